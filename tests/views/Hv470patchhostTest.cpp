// The five HV470 patch and send page hosts, each with a small test frame in
// place of its editor frame.
#include <gtest/gtest.h>

#include <memory>

#include "ExtCtrls.h"
#include "Getdata.h"
#include "Hv470inputpatchpanel.h"
#include "Hv470insertpatchpanel.h"
#include "Hv470outputpatchpanel.h"
#include "Hv470sendbuspanel.h"
#include "Hv470sendmtxpanel.h"
#include "Hvcontroller.h"
#include "ViewFixture.h"
#include "ViewImage.h"

using namespace hvtest;

namespace {

// A frame that counts what its host asks of it.
class CountingFrame : public TPanel, public IPatchFrame {
public:
    explicit CountingFrame(TComponent* owner) : TPanel(owner) { SetBounds(7, 7, 1400, 500); }
    TWinControl* FrameControl() override { return this; }
    void UpdatePermit() override { ++permits; }
    void SetCurData(const GST_CMN_CURRENT_DATA_FMT_HV470* data) override {
        lastData = data;
        ++fills;
    }
    void CancelEdit() override { ++cancels; }

    int permits = 0, fills = 0, cancels = 0, paints = 0;
    const GST_CMN_CURRENT_DATA_FMT_HV470* lastData = nullptr;

protected:
    void Paint() override {
        ++paints;
        TPanel::Paint();
    }
};

constexpr TPatchFrameKind kKinds[] = {TPatchFrameKind::InPatch, TPatchFrameKind::InsPatch, TPatchFrameKind::OutPatch,
                                      TPatchFrameKind::SendBus, TPatchFrameKind::SendMtx};

class PatchHostTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        MakeHv470ViewImage(1);
        for (TPatchFrameKind kind : kKinds)
            SetPatchFrameFactory(kind, [this](TComponent* owner) {
                auto* f = new CountingFrame(owner);
                frames.push_back(f);
                return f;
            });
    }
    void TearDown() override {
        for (TPatchFrameKind kind : kKinds) SetPatchFrameFactory(kind, {});
        ViewTest::TearDown();
    }
    CountingFrame* FrameOf(THv470PatchHost* host) { return host->FrameAs<CountingFrame>(); }

    std::vector<CountingFrame*> frames;
};

// Sets the main window of a host that has one, through the host's own type.
static void SetMainForm(THv470PatchHost* host, TForm* main) {
    if (auto* p = dynamic_cast<TFmHV470InputPatchPanel*>(host)) p->MainForm = main;
    if (auto* p = dynamic_cast<TFmHV470OutputPatchPanel*>(host)) p->MainForm = main;
    if (auto* p = dynamic_cast<TFmHV470SendBusPanel*>(host)) p->MainForm = main;
    if (auto* p = dynamic_cast<TFmHV470SendMtxPanel*>(host)) p->MainForm = main;
}

TEST_F(PatchHostTest, EachHostIsSizedAndHoldsItsFrameAtTheTopLeft) {
    const struct {
        THv470PatchHost* host;
        int height;
        bool mainForm;
    } hosts[] = {
        {new TFmHV470InputPatchPanel(form), 676, true},  {new TFmHV470InsertPatchPanel(form), 748, false},
        {new TFmHV470OutputPatchPanel(form), 604, true}, {new TFmHV470SendBusPanel(form), 748, true},
        {new TFmHV470SendMtxPanel(form), 748, true},
    };
    for (const auto& h : hosts) {
        EXPECT_EQ(h.host->Width(), 1568);
        EXPECT_EQ(h.host->Height(), h.height);
        EXPECT_EQ(h.host->Color(), clBlack);
        CountingFrame* f = FrameOf(h.host);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->Owner(), h.host);
        EXPECT_EQ(f->Parent(), h.host);
        EXPECT_EQ(f->Left(), 0);
        EXPECT_EQ(f->Top(), 0);
        EXPECT_EQ(f->Width(), 1400);  // the frame keeps its own size
        EXPECT_TRUE(f->Visible());
        EXPECT_EQ(f->permits, 1);
        EXPECT_EQ(f->fills, 0);
        EXPECT_EQ(h.host->CurData, nullptr);
        // The main window, where the page has one, is the one the frame tells.
        if (h.mainForm) SetMainForm(h.host, form);
        EXPECT_EQ(h.host->GetMainForm(), h.mainForm ? form : nullptr);
    }
}

TEST_F(PatchHostTest, RefreshHandsTheRecordToTheFrameOnlyOnceItIsSet) {
    auto* host = Show(new TFmHV470InputPatchPanel(form));
    CountingFrame* f = FrameOf(host);
    host->Refresh();
    EXPECT_EQ(f->fills, 0);
    host->SetCurData(GetCurDataHv470());
    EXPECT_EQ(f->fills, 0);  // storing draws nothing
    host->Refresh();
    EXPECT_EQ(f->fills, 1);
    EXPECT_EQ(f->lastData, GetCurDataHv470());
    // A locked host still feeds its frame, and the frame takes the permission anew.
    host->SetLocked(1);
    EXPECT_EQ(f->permits, 2);
    host->Refresh();
    EXPECT_EQ(f->fills, 2);
}

TEST_F(PatchHostTest, AFrameThatChangesAfterThePageIsShownShowsItsChangeOnTheScreen) {
    // The page paints only its black: what its frame paints is not taken
    // over by a picture the page made of it before.
    auto* host = Show(new TFmHV470InputPatchPanel(form));
    CountingFrame* f = FrameOf(host);
    f->SetColor(clRed);
    Pump();
    const QImage before = Grab(form);
    EXPECT_EQ(QColor(before.pixel(10 + 7 + 100, 10 + 7 + 100)), QColor(Qt::red));
    f->SetColor(clBlue);
    Pump();
    const QImage after = Grab(form);
    EXPECT_EQ(QColor(after.pixel(10 + 7 + 100, 10 + 7 + 100)), QColor(Qt::blue));
    EXPECT_EQ(QColor(after.pixel(10 + 1500, 10 + 600)), QColor(Qt::black)) << "the page around it";
}

TEST_F(PatchHostTest, AHoldOnAPageWithAFrameComposesNoPictureOfTheFrame) {
    // A page's show holds its images. The release must rebuild the page as
    // the page itself does, which keeps no picture of its frame: drawing the
    // frame (a grid of thousands of cells) into the page's image would paint
    // it twice, once there and once on the screen.
    for (THv470PatchHost* host : {static_cast<THv470PatchHost*>(new TFmHV470InputPatchPanel(form)),
                                  static_cast<THv470PatchHost*>(new TFmHV470SendBusPanel(form))}) {
        Show(host);
        CountingFrame* f = FrameOf(host);
        f->paints = 0;
        { THvImageHold hold(host); }
        EXPECT_EQ(f->paints, 0) << "the release drew the frame off the screen";
        f->SetColor(clRed);
        Pump();
        EXPECT_EQ(QColor(Grab(form).pixel(10 + 7 + 100, 10 + 7 + 100)), QColor(Qt::red));
        host->SetVisible(false);
    }
}

TEST_F(PatchHostTest, TheSendHostsCloseTheFramesEditor) {
    auto* bus = new TFmHV470SendBusPanel(form);
    auto* mtx = new TFmHV470SendMtxPanel(form);
    bus->ExitEdit();
    mtx->ExitEdit();
    mtx->ExitEdit();
    EXPECT_EQ(FrameOf(bus)->cancels, 1);
    EXPECT_EQ(FrameOf(mtx)->cancels, 2);
}

TEST_F(PatchHostTest, DestroyingAHostDestroysItsFrame) {
    auto* host = new TFmHV470OutputPatchPanel(form);
    std::weak_ptr<bool> frameAlive = FrameOf(host)->AliveToken();
    delete host;
    EXPECT_TRUE(frameAlive.expired());
}

TEST_F(PatchHostTest, WithoutAFrameTheHostIsAnEmptyBlackPage) {
    SetPatchFrameFactory(TPatchFrameKind::SendBus, {});
    auto* host = Show(new TFmHV470SendBusPanel(form));
    EXPECT_EQ(host->Frame, nullptr);
    host->SetCurData(GetCurDataHv470());
    host->Refresh();
    host->ExitEdit();
    host->SetLocked(1);
    EXPECT_EQ(PixelOf(host, 700, 300), clBlack);
}

TEST_F(PatchHostTest, APressOnTheHostOnlyRaisesItsMouseEvent) {
    auto* host = Show(new TFmHV470InsertPatchPanel(form));
    host->SetBounds(10, 10, 1568, 748);
    FrameOf(host)->SetBounds(0, 0, 200, 200);
    int presses = 0;
    host->OnMouseDown = [&](TObject* sender, TMouseButton b, TShiftState, int x, int y) {
        EXPECT_EQ(sender, host);
        EXPECT_EQ(b, mbLeft);
        EXPECT_EQ(x, 600);
        EXPECT_EQ(y, 400);
        ++presses;
    };
    MouseClick(host, 600, 400);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(host->ActChNum(), 0);
}

}  // namespace
