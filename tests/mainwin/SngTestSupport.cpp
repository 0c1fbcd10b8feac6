/*
 * Recorders and a fixture with which routing tests check what the handlers ask of views, frames
 * and the main window. Each recorder appends a line such as "Name.Operation(args)" to one borrowed
 * Calls vector, so calls to different objects can be compared in a single order. SetUp makes the
 * global image before the link and the main window, then keeps pointers to that window's parts.
 * TearDown destroys the window first and the global data last.
 */
#include "SngTestSupport.h"

#include "Appcfg.h"
#include "Gdataram.h"
#include "Log.h"
#include "Logthread.h"
#include "Mainviewstate.h"
#include "Paintmsg.h"
#include "RecordingMain.h"
#include "SetterImage.h"
#include "TestSupport.h"

namespace sngtest {

ViewHandle::ViewHandle(std::string name, Calls* calls, TControl* view)
    : name_(std::move(name)), calls_(calls), view_(view) {
    // Without a view the handle makes a bare control and marks it as its own, so the destructor
    // deletes just that one. A view passed in stays the caller's to delete.
    if (!view_) {
        view_ = new TControl(nullptr);
        ownsView_ = true;
    }
}

ViewHandle::~ViewHandle() {
    if (ownsView_) delete view_;
}

void ViewHandle::SetActChNum(int ch) {
    act = ch;
    calls_->push_back(name_ + ".SetActChNum(" + std::to_string(ch) + ")");
}

RecordingFrame::RecordingFrame(std::string name, Calls* calls, int width)
    : name_(std::move(name)), calls_(calls), control_(nullptr) {
    control_.SetWidth(width);
}

void RecordingFrame::Attach(TWinControl* p, int left, int top, bool monoStRow) {
    parent = p;
    Rec("Attach", std::to_string(left) + "," + std::to_string(top) + ",row=" + (monoStRow ? "1" : "0"));
}

void RecordingFrame::AttachEx(TWinControl* p, int left, int top, int rowType) {
    parent = p;
    Rec("AttachEx", std::to_string(left) + "," + std::to_string(top) + ",type=" + std::to_string(rowType));
}

void RecordingFrame::AttachLibrary(TWinControl* p, int left, int top, int kind, int ch) {
    parent = p;
    Rec("AttachLibrary", std::to_string(left) + "," + std::to_string(top) + ",kind=" + std::to_string(kind) +
                             ",ch=" + std::to_string(ch));
}

void RecordingFrame::Attach(TWinControl* p, int left, int top) {
    parent = p;
    Rec("Attach", std::to_string(left) + "," + std::to_string(top));
}

void RecordingFrame::SetCurDataHv470(int ch, const GST_PKT_METER_DISTRIBUTION_FMT_HV470*, bool on) {
    Rec("SetCurDataHv470", std::to_string(ch) + "," + (on ? "1" : "0"));
}

RecordingGeqWindow::RecordingGeqWindow(TComponent* owner, Calls* calls) : TForm(owner), calls_(calls) { Rec("Made"); }

RecordingGeqWindow::~RecordingGeqWindow() { Rec("Freed"); }

void SngTest::SetUp() {
    hvtest::MakeHv470Image(CONNECT_MODE_OFFLINE);
    link = std::make_unique<hvtest::RecordingLink>();
    main = hvtest::NewSingleRoutingMain(&calls);
    handlers = &HandlersOf(*main);
    views = &ViewsOf(*main);
    state = &ViewStateOf(*main);
}

void SngTest::TearDown() {
    // The window goes while the senders, the link and the global image still exist. The handlers,
    // views and state pointers lead to its parts and must not be used afterwards.
    main.reset();
    senders_.clear();
    link.reset();
    SetPaintMsgThread(0);
    FreeGlobalData();
}

IHvBase* SngTest::Ch(int ch) {
    // A new sender is made even for a repeated channel. Holding them by unique_ptr keeps earlier
    // returned pointers valid when the vector grows.
    senders_.push_back(std::make_unique<ChSender>(ch));
    return senders_.back().get();
}

void SngTest::Online(bool on) { GetAppData()->ConnectMode = on ? CONNECT_MODE_ONLINE : CONNECT_MODE_OFFLINE; }

void SngTest::SetViewTab(int tab) { state->SetViewTab(tab); }

std::vector<DWORD> SngTest::TakeIds() {
    std::vector<DWORD> ids;
    for (const hvtest::ParamEntry& e : link->Entries()) ids.push_back(e.Id);
    // Emptying the link after copying limits the next call to newer entries.
    link->Clear();
    return ids;
}

}  // namespace sngtest
