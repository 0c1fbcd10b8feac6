/*
 * Builds main windows for the window tests and gives those tests a way to call the window's own
 * routines. The factories return either a plain window, brought up step by step on an offline
 * HV470 image and shown, or a subclass that records or suppresses one or two overridden calls. The
 * forwarders then act on whichever window TScreenMain was given, so overrides in a subclass still
 * take effect. Public routines are called directly, protected ones through member pointers named
 * by way of Opened. The counters and lists that the subclasses fill belong to the test.
 */
#include "ScreenMain.h"

#include <QFile>

#include "Datapath.h"
#include "EditTestSupport.h"
#include "Gdataram.h"
#include "Main.h"
#include "Mainviews.h"
#include "Mainviewstate.h"
#include "TestSupport.h"
#include "ViewImage.h"

namespace maintest {

namespace {

// The window's protected routines these tests call, named through a class
// that may name them; they run on any window, a subclass too.
class Opened : public TFmMain {
public:
    using TFmMain::FreeAllViews;
    using TFmMain::FreeHv470Views;
    using TFmMain::FreeViews;
    using TFmMain::NotifyActiveChannel;
    using TFmMain::PaintFader;
    using TFmMain::PaintMeter;
    using TFmMain::SetActChNum;
    using TFmMain::SetSingleChData;
    using TFmMain::ShowInputView;
};

// Counts fills of the single view while keeping the real behaviour, so a test can check how often
// the view is refilled and still look at what it shows.
class SingleCountingMain : public TFmMain {
public:
    // The pointer is kept, not the number, so the test's int must be set to its starting value
    // beforehand and must outlive the window. Nothing here resets it.
    explicit SingleCountingMain(int* fills) : TFmMain(nullptr), fills_(fills) {}

protected:
    void SetSingleChData(int ch) override {
        // Counted before the base routine runs, so a call is recorded whatever the base then does
        // with the channel. With the counter at 2, a call for channel 5 makes it 3 and then fills
        // the view with channel 5.
        ++*fills_;
        TFmMain::SetSingleChData(ch);
    }

private:
    int* fills_;
};

class NoStatusNameMain : public TFmMain {
public:
    NoStatusNameMain() : TFmMain(nullptr) {}

protected:
    // The base routine is deliberately not called, so whatever the status bar already shows as the
    // channel name stays.
    void SetStatusChName(int) override {}
};

// Records two kinds of call, and treats them differently: naming a channel is only noted, while a
// view right is counted and still answered by the program's own rule.
class RightsCountingMain : public TFmMain {
public:
    // Both containers stay with the test and must outlive the window, since the overrides write to
    // them on every call. A call made while TFmMain's constructor is running would reach TFmMain's
    // own version and not be recorded.
    RightsCountingMain(std::vector<int>* statusNames, std::map<int, int>* rightsAsked)
        : TFmMain(nullptr), statusNames_(statusNames), rightsAsked_(rightsAsked) {}

protected:
    // Keeps the order of the requests and any repeats: naming channels 3, 3 and 7 leaves exactly
    // those three entries.
    void SetStatusChName(int ch) override { statusNames_->push_back(ch); }
    int ViewRight(int op) override {
        // The map's operator[] starts a missing right at 0, so the first question about a right
        // leaves 1 and the second 2. A right that was not asked has no entry.
        ++(*rightsAsked_)[op];
        return TFmMain::ViewRight(op);
    }

private:
    std::vector<int>* statusNames_;
    std::map<int, int>* rightsAsked_;
};

}  // namespace

// Only constructs the window. Unlike NewShownMainForm, it neither calls AfterConstruction nor
// shows the form, nor does it prepare the global data, so the caller does what its test needs.
TMainFormPtr NewRightsCountingMain(std::vector<int>* statusNames, std::map<int, int>* rightsAsked) {
    return TMainFormPtr(new RightsCountingMain(statusNames, rightsAsked));
}

TMainFormPtr NewNoStatusNameMain() { return TMainFormPtr(new NoStatusNameMain); }

TMainFormPtr NewSingleCountingMain(int* fills) { return TMainFormPtr(new SingleCountingMain(fills)); }

// The order matters: the global data, the removal of the settings file and the view image come
// before the window is made, so that it starts from known state and not from what an earlier test
// left.
TMainFormPtr NewShownMainForm(int viewMode) {
    AllocGlobalData();
    QFile::remove(GetIniFilePath().Q());
    hvtest::MakeHv470ViewImage(CONNECT_MODE_OFFLINE);
    TMainFormPtr main = NewMainForm();
    main->AfterConstruction();
    // Has to be cleared before Show below, which would otherwise run the handler.
    main->OnShow = nullptr;  // no start-up dialog
    main->SetBounds(0, 0, 1600, 900);
    // The default of -1 fails this test and leaves the mode the window started in, while 0 passes
    // it and is set as a mode of its own.
    if (viewMode >= 0) main->ViewState.SetViewMode(viewMode);
    // ShowInputView is protected in TFmMain, so even this function goes through the wrapper. The
    // temporary holds just a pointer to the window and can be dropped at once.
    TScreenMain(*main).ShowInputView(0);
    main->Show();
    // Runs the events that showing the form has queued, so the caller gets a window that has
    // already handled them.
    hvtest::Pump();
    return main;
}

// The wrapper keeps a bare pointer to the window and no other state, so the window must outlive
// it, and several wrappers may serve one window.
void TScreenMain::InitModelData(BYTE kind) { window_->InitModelData(kind); }
void TScreenMain::ChangeModel() { window_->ChangeModel(); }
void TScreenMain::BuildOlderViews() { window_->BuildOlderViews(); }
void TScreenMain::UpdateModeView() { window_->UpdateModeView(); }
void TScreenMain::UpdateCaption() { window_->UpdateCaption(); }
void TScreenMain::ShowSingleInputView(int part) { window_->ShowSingleInputView(part); }
void TScreenMain::SetPatchTab(int tab) { window_->SetPatchTab(tab); }
void TScreenMain::SetSendTab(int tab) { window_->SetSendTab(tab); }
void TScreenMain::SetOffline() { window_->SetOffline(); }
void TScreenMain::SetPermit() { window_->SetPermit(); }
IHvView* TScreenMain::Hv470SingleInputViewBuilt() { return window_->Hv470SingleInputViewBuilt(); }
IHvView* TScreenMain::Hv470SingleBusViewBuilt() { return window_->Hv470SingleBusViewBuilt(); }
IHvView* TScreenMain::Hv470SingleMatrixViewBuilt() { return window_->Hv470SingleMatrixViewBuilt(); }
IHvView* TScreenMain::Hv470SingleCustomViewBuilt() { return window_->Hv470SingleCustomViewBuilt(); }
// The using-declaration in Opened makes the name accessible, but the pointer's type is still that
// of a TFmMain member, so it applies to any TFmMain without a cast. Writing
// &TFmMain::ShowInputView here would not compile.
void TScreenMain::ShowInputView(int tab) { (window_->*&Opened::ShowInputView)(tab); }
void TScreenMain::ShowBusView() { window_->ShowBusView(); }
void TScreenMain::ShowMatrixView() { window_->ShowMatrixView(); }
void TScreenMain::ShowCustomView() { window_->ShowCustomView(); }
void TScreenMain::ShowInputViewInMeterMode(int tab) { window_->ShowInputViewInMeterMode(tab); }
void TScreenMain::ShowBusViewInMeterMode() { window_->ShowBusViewInMeterMode(); }
void TScreenMain::ShowMeterView() { window_->ShowMeterView(); }
void TScreenMain::ShowAecView() { window_->ShowAecView(); }
void TScreenMain::MnView_MultiClick(TObject* sender) { window_->MnView_MultiClick(sender); }
void TScreenMain::MnView_SingleClick(TObject* sender) { window_->MnView_SingleClick(sender); }
void TScreenMain::MnView_InputClick(TObject* sender) { window_->MnView_InputClick(sender); }
void TScreenMain::MnView_MixClick(TObject* sender) { window_->MnView_MixClick(sender); }
void TScreenMain::MnView_MatrixClick(TObject* sender) { window_->MnView_MatrixClick(sender); }
void TScreenMain::MnView_CustomClick(TObject* sender) { window_->MnView_CustomClick(sender); }
void TScreenMain::MnView_Custom2Click(TObject* sender) { window_->MnView_Custom2Click(sender); }
void TScreenMain::MnView_MeterClick(TObject* sender) { window_->MnView_MeterClick(sender); }
void TScreenMain::MnView_PatchClick(TObject* sender) { window_->MnView_PatchClick(sender); }
// The sender is ignored: the grid is chosen by its view id, and the row found for that id is what
// the window's handler receives. RowOf's result is dereferenced unchecked, so the id must have a
// row.
void TScreenMain::MnView_InPatchClick(TObject*) { window_->GridTabClick(*RowOf(TViewId::Hv470InPatchView)); }
void TScreenMain::MnView_SendClick(TObject* sender) { window_->MnView_SendClick(sender); }
void TScreenMain::MnView_SendBusClick(TObject*) { window_->GridTabClick(*RowOf(TViewId::Hv470SendBusView)); }
void TScreenMain::MnView_SendMtxClick(TObject*) { window_->GridTabClick(*RowOf(TViewId::Hv470SendMtxView)); }
void TScreenMain::UIMenuViewPatchInsClick(TObject*) {
    // Passes the menu item looked up by name in place of the caller's sender, so a test may pass
    // anything here.
    window_->UIMenuViewGridClick(window_->Menus.Item("UIMenuViewPatchIns"));
}
// Goes to the same handler as the IN-PATCH menu command above, but with the caller's sender, so
// the test must supply the proper menu item itself.
void TScreenMain::UIMenuViewSendMtxClick(TObject* sender) { window_->UIMenuViewGridClick(sender); }
bool TScreenMain::RunsInPatchLabelCommand(const TNotifyEvent& event) const {
    // The handler is a template argument, so renaming it in TFmMain breaks the build here and
    // cannot leave a test comparing against a stale name.
    return edittest::BoundTo<&TFmMain::MnView_InPatchLblDblClick>(event, window_);
}
bool TScreenMain::RunsOutPatchLabelCommand(const TNotifyEvent& event) const {
    return edittest::BoundTo<&TFmMain::MnView_OutPatchLblDblClick>(event, window_);
}
void TScreenMain::UIMenuViewAecClick(TObject* sender) { window_->UIMenuViewAecClick(sender); }
void TScreenMain::UIPopupMenuPopup(TObject* sender) { window_->UIPopupMenuPopup(sender); }
void TScreenMain::MnView_MuteClick(TObject* sender) { window_->MnView_MuteClick(sender); }
void TScreenMain::SetActChNum() { (window_->*&Opened::SetActChNum)(); }
// A call through a member pointer still dispatches virtually, so on a window from
// NewSingleCountingMain this reaches the counting override first.
void TScreenMain::SetSingleChData(int ch) { (window_->*&Opened::SetSingleChData)(ch); }
void TScreenMain::NotifyActiveChannel() { (window_->*&Opened::NotifyActiveChannel)(); }
void TScreenMain::EvtActChChange(IHvBase* sender) { window_->EvtActChChange(sender); }
void TScreenMain::EvtGrafDblClick(IHvBase* sender) { window_->EvtGrafDblClick(sender); }
void TScreenMain::EvtSngGeqSwitchChange(IHvBase* sender, bool state) { window_->EvtSngGeqSwitchChange(sender, state); }
void TScreenMain::GeqFaderChange(TObject* sender, int position, int geqNum) {
    window_->GeqFaderChange(sender, position, geqNum);
}
void TScreenMain::GeqOnSwitchChange(TObject* sender, bool state) { window_->GeqOnSwitchChange(sender, state); }
void TScreenMain::BindHv470InputPanelEvents() { window_->BindHv470InputPanelEvents(); }
void TScreenMain::BindHv470BusPanelEvents() { window_->BindHv470BusPanelEvents(); }
void TScreenMain::BindHv470MeterPanelEvents() { window_->BindHv470MeterPanelEvents(); }
void TScreenMain::BindHv470AecPanelEvents() { window_->BindHv470AecPanelEvents(); }
void TScreenMain::BindHv470SingleInputPanelEvents() { window_->BindHv470SingleInputPanelEvents(); }
void TScreenMain::CreateProjectFrame() { window_->CreateProjectFrame(); }
void TScreenMain::BindProjectFrameEvents() { window_->BindProjectFrameEvents(); }
void TScreenMain::EvtPrjDateTimeChange(TDateTime dt) { window_->EvtPrjDateTimeChange(dt); }
void TScreenMain::EvtPrjNameChange(AnsiString text) { window_->EvtPrjNameChange(text); }
void TScreenMain::EvtPrjNoteChange(AnsiString text) { window_->EvtPrjNoteChange(text); }
void TScreenMain::EvtPrjDownloadClick(TObject* sender) { window_->EvtPrjDownloadClick(sender); }
void TScreenMain::EventMuteGrpChange(int channel, int group, bool selected) {
    window_->EventMuteGrpChange(channel, group, selected);
}
void TScreenMain::EventFaderGrpChange(int channel, int group, bool selected) {
    window_->EventFaderGrpChange(channel, group, selected);
}
void TScreenMain::EventMuteGrpNameChange(int group, AnsiString name) { window_->EventMuteGrpNameChange(group, name); }
void TScreenMain::EventFaderGrpNameChange(int group, AnsiString name) { window_->EventFaderGrpNameChange(group, name); }
// Runs the timer's handler directly in the caller, so a test can make a repaint step happen
// without waiting for a tick.
void TScreenMain::TimerPaintTimer(TObject* sender) { window_->TimerPaintTimer(sender); }
void TScreenMain::StopPaintThrottle() { window_->StopPaintThrottle(); }
void TScreenMain::PaintFader(int ch) { (window_->*&Opened::PaintFader)(ch); }
void TScreenMain::PaintMeter() { (window_->*&Opened::PaintMeter)(); }
void TScreenMain::PaintMeterClear() { window_->PaintMeterClear(); }
void TScreenMain::StoreMixerImage(int registNo) { window_->StoreMixerImage(registNo); }
void TScreenMain::RestoreMixerImage(int registNo) { window_->RestoreMixerImage(registNo); }
void TScreenMain::SaveToStaging() { window_->SaveToStaging(); }
void TScreenMain::LoadFromStaging() { window_->LoadFromStaging(); }
bool TScreenMain::SaveMixerData(bool stopAtFirstError) { return window_->SaveMixerData(stopAtFirstError); }
bool TScreenMain::LoadMixerData(bool report) { return window_->LoadMixerData(report); }
void TScreenMain::ValidateMixer(int registNo, bool synchronise) { window_->ValidateMixer(registNo, synchronise); }
// The wrapper stores no view pointers, so nothing in it needs resetting after views are freed;
// later calls ask the window again.
void TScreenMain::FreeViews() { (window_->*&Opened::FreeViews)(); }
void TScreenMain::FreeHv470Views() { (window_->*&Opened::FreeHv470Views)(); }
void TScreenMain::FreeAllViews() { (window_->*&Opened::FreeAllViews)(); }

}  // namespace maintest
