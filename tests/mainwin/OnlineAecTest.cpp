// The AEC view online, from the link to the screen: the fake mixer's AEC
// card and the channels of its units come with the synchronisation, its
// meters as datagrams to the link's port, and the main window's AEC view
// shows both.
#include <QColor>
#include <QImage>

#include <array>
#include <string>

#include "Aecpanel.h"
#include "GuiInput.h"
#include "Hv470aecpanel.h"
#include "Hvcontroller.h"
#include "Mainviewhost.h"
#include "Mainviewslots.h"
#include "OnlineFixture.h"
#include "ScreenMain.h"

using namespace onlinetest;

namespace {

using OnlineAec = OnlineTest;

// Rows top to bottom - 1 of column x of the picture that are not black: the
// lit part of a meter's bar.
int LitRows(const QImage& picture, int x, int top, int bottom) {
    int lit = 0;
    for (int y = top; y < bottom; ++y) lit += QColor(picture.pixel(x, y)) != QColor(Qt::black);
    return lit;
}

// True when the picture's rectangle holds one colour only.
bool Plain(const QImage& picture, const QRect& r) {
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (picture.pixel(x, y) != picture.pixel(r.left(), r.top())) return false;
    return true;
}

int Sign(int v) { return (v > 0) - (v < 0); }

}  // namespace

TEST_F(OnlineAec, TheAecViewShowsTheMixersUnitsAndFollowsItsMeters) {
    // The mixer's memory: named channels, and the AEC card with seven of its
    // units at work; AEC 8 has no channel. The console knows none of it.
    struct Named {
        int ch;
        const char* name;
    } const named[] = {{0, "Lectern"}, {1, "Table L"}, {2, "Table R"}, {3, "Chair"}, {4, "Podium"},
                       {8, "Far end"}, {48, "Zoom"},   {49, "Phone"},  {50, "Hall"}};
    for (const Named& n : named) ASSERT_EQ(SetCheditName(SETTER_WRITE, n.ch, n.name), SETTER_OK);
    commtest::LoadMixerMemory(mixer, commtest::BuildMixerMemory());
    commtest::MakeDefaultHv470Image();
    FakeMixer::AecCard card;
    card.unitCh = {0, 1, 2, 3, 48, 49, 4, 255};
    card.unitRef = {0, 1, 0, 1, 0, 1, 0, 0};
    card.ref1Ch = 8;   // INPUT 9
    card.ref2Ch = 50;  // BUS 3
    ASSERT_TRUE(mixer.FitAecCard(card));

    GoOnline();
    {
        TDataCriticalSection scope(false);
        const GST_CMN_CURRENT_DATA_FMT_HV470& cur = *GetCurDataHv470();
        EXPECT_EQ(GetSysDataHv470()->SlotCard, 1) << "the card is fitted";
        for (int u = 0; u < 8; ++u) {
            EXPECT_EQ(cur.PatchUnit.AecAssign[u].InputCh, card.unitCh[u]) << "AEC " << u + 1;
            EXPECT_EQ(cur.PatchUnit.AecAssign[u].RefSel, card.unitRef[u] ? 205 : 204) << "AEC " << u + 1;
        }
        EXPECT_EQ(cur.PatchUnit.AecAssign[8].InputCh, 8);
        EXPECT_EQ(cur.PatchUnit.AecAssign[9].InputCh, 50);
    }

    // The window on the screen, its AEC view chosen.
    TForm* form = main->Form();
    form->OnShow = nullptr;  // no start-up dialog
    form->SetBounds(0, 0, 1600, 900);
    form->Show();
    maintest::TScreenMain(main->Window()).UIMenuViewAecClick(nullptr);
    hvtest::Pump();
    auto* view = dynamic_cast<TFmHV470AecPanel*>(ViewsOf(main->Window())[TViewId::Hv470AecView]);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->Visible());

    // Two meter frames of the mixer, each shown in turn.
    const auto showing = [&](unsigned frame) {
        for (int u = 0; u < 8; ++u)
            for (int k = 0; k < 4 && card.unitCh[u] != 255; ++k)
                if (view->AecPanels[u]->Meter(k)->Position() != FakeMixer::AecMeterLevel(frame, u, k)) return false;
        return true;
    };
    const unsigned frames[] = {0, 30};
    std::array<QImage, 2> pictures;
    for (int f = 0; f < 2; ++f) {
        ASSERT_TRUE(mixer.SendUdp(GetMixerComm()->UdpLocalPort(), FakeMixer::MeterPacket(frames[f])));
        ASSERT_TRUE(hvtest::PumpUntil([&] { return showing(frames[f]); }, 5000)) << "frame " << frames[f];
        hvtest::Pump();
        pictures[f] = hvtest::Grab(view);
    }
    EXPECT_TRUE(pictures[1].save(hvtest::BuildFilePath("online-aec.png")));

    for (int u = 0; u < 8; ++u) {
        SCOPED_TRACE("AEC " + std::to_string(u + 1));
        const TAecPanel* panel = view->AecPanels[u];
        const int ch = card.unitCh[u];
        if (ch == 255) {
            // Only the title on the plain background: no meter is drawn.
            EXPECT_EQ(panel->Type(), 1);
            const TAECmeter* first = panel->Meter(0);
            const TAECmeter* last = panel->Meter(3);
            const QRect meters(panel->Left() + first->Left(), panel->Top() + first->Top(),
                               last->Left() + last->Width() - first->Left(), first->Height());
            EXPECT_TRUE(Plain(pictures[1], meters));
            continue;
        }
        EXPECT_EQ(panel->Type(), 0);
        const auto name = [&](int c) {
            for (const Named& n : named)
                if (n.ch == c) return std::string(n.name);
            return std::string();
        };
        const int ref = card.unitRef[u] ? card.ref2Ch : card.ref1Ch;
        EXPECT_EQ(panel->Label(1)->Caption().ToUtf8(), TAecPanel::PortName(ch).bytes());
        EXPECT_EQ(panel->Label(2)->Caption().ToUtf8(), name(ch));
        EXPECT_EQ(panel->Label(4)->Caption().ToUtf8(), TAecPanel::PortName(ref).bytes());
        EXPECT_EQ(panel->Label(5)->Caption().ToUtf8(), name(ref));
        EXPECT_EQ(panel->Label(16)->Caption().ToUtf8(), card.unitRef[u] ? "2" : "1");
        // The settings of a new unit: 0 dB, 0 dB, -10 dB.
        EXPECT_EQ(panel->KnobEx[0]->KnobPos(), 72);
        EXPECT_EQ(panel->KnobEx[1]->KnobPos(), 72);
        EXPECT_EQ(panel->KnobEx[2]->KnobPos(), 52);
        // The input, reference and output bars (each dB a row or more) rise
        // and fall with the mixer's levels from one frame to the next.
        for (int k = 0; k < 3; ++k) {
            const TAECmeter* m = panel->Meter(k);
            const int x = panel->Left() + m->Left() + 21;
            const int top = panel->Top() + m->Top();
            const int rows[2] = {LitRows(pictures[0], x, top, top + m->Height()),
                                 LitRows(pictures[1], x, top, top + m->Height())};
            const int moved = FakeMixer::AecMeterLevel(frames[1], u, k) - FakeMixer::AecMeterLevel(frames[0], u, k);
            EXPECT_EQ(Sign(rows[1] - rows[0]), Sign(moved)) << "meter " << k << ": " << rows[0] << " then " << rows[1];
        }
    }
    // What the picture shows is what the view's data draws.
    const QImage shown = hvtest::Grab(view);
    THvController::SetRebuildAll(true);
    HvBaseOf(view)->RefreshCmpImg(nullptr);
    THvController::SetRebuildAll(false);
    EXPECT_TRUE(HvBaseOf(view)->GetDBuf()->Image() == shown);
}
