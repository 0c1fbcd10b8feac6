// The D-NOTCH panel: both Types, the four lamps from the notch states of
// either family, the ON switch from the record, and the ON and OPT switches
// reported with the panel as Sender.
#include <gtest/gtest.h>

#include <utility>

#include "Board.h"
#include "Dnotchpanel.h"
#include "PanelEvents.h"

namespace {

using hvtest::Events;

constexpr TColor kLit = static_cast<TColor>(0x158FE7);
constexpr TColor kGrey = static_cast<TColor>(0x808080);

// A board that counts what its children invalidate.
class InvalidationLog : public hvtest::Board {
public:
    using hvtest::Board::Board;
    void InvalidateRect(TRect r) override {
        ++invalidated;
        Board::InvalidateRect(r);
    }
    int invalidated = 0;
};

class DNotchPanelTest : public hvtest::PanelBoardTest {
protected:
    void SetUp() override {
        PanelBoardTest::SetUp();
        panel = Place(new TDNotchPanel(form), 10, 10);
        panel->OnDNotchSwitchChange = Log(panel, "dnotch");
        panel->OnOptSwitchChange = Log(panel, "opt");
    }
    TDNotchPanel* panel = nullptr;
};

TEST_F(DNotchPanelTest, TypeZeroShowsEveryChildInItsPlaceAndTypeOneNone) {
    EXPECT_EQ(panel->ChNumber(), 255);
    EXPECT_EQ(panel->SimpleMode, 1);
    EXPECT_EQ(panel->BoundsRect(), Bounds(10, 10, 114, 206));
    // Lamps in their initial colour until the first data.
    EXPECT_EQ(panel->Lamp(0)->Font()->Color(), static_cast<TColor>(0x277FFF));

    GST_CMN_DSPCTL_D_NOTCH_INFO on{};
    GST_CMN_D_NOTCH_DATA_INFO data[4] = {};
    for (int type : {0, 1, 0}) {
        SCOPED_TRACE(type);
        panel->SetChData(2, type, on, data);
        const bool shown = type == 0;
        EXPECT_EQ(panel->Type(), type);
        EXPECT_EQ(panel->OnSwitch()->Visible(), shown);
        EXPECT_EQ(panel->CaptionLabel()->Visible(), shown);
        EXPECT_EQ(panel->OptSwitch()->Visible(), shown);
        for (int i = 0; i < 4; ++i) {
            TLabel* lamp = panel->Lamp(i);
            EXPECT_EQ(lamp->Visible(), shown);
            EXPECT_EQ(lamp->BoundsRect(), Bounds(14 + 24 * i, 80, 20, 18));
            EXPECT_EQ(lamp->Caption(), UnicodeString(AnsiString().sprintf("%d", i + 1)));
            EXPECT_EQ(lamp->Color(), clBlack);
            EXPECT_TRUE(lamp->Font()->Style().Contains(fsBold));
        }
        EXPECT_EQ(panel->OnSwitch()->BoundsRect(), Bounds(45, 21, 38, 23));
        EXPECT_EQ(panel->OnSwitch()->GetCaption(), "ON");
        EXPECT_EQ(panel->CaptionLabel()->BoundsRect(), Bounds(25, 55, 65, 16));
        EXPECT_EQ(panel->CaptionLabel()->Caption(), "D-NOTCH");
        EXPECT_EQ(panel->OptSwitch()->BoundsRect(), Bounds(38, 108, 45, 20));
        EXPECT_EQ(panel->OptSwitch()->Label()->Caption(), "<<OPT");
    }
    panel->SetChData(2, 1, on, data);
    EXPECT_EQ(hvtest::PixelOf(panel, 60, 118), static_cast<TColor>(0x343431));
}

TEST_F(DNotchPanelTest, TheSameChannelTypeAndNotchesAgainDrawNothing) {
    // The single input view passes them on every meter repaint. The panel
    // sits in a holder that writes down what its children invalidate.
    auto* holder = new InvalidationLog(form);
    holder->SetBounds(0, 0, 200, 260);
    holder->SetParent(board);
    panel->SetParent(holder);
    board->GetCmpImg(nullptr, nullptr);
    GST_CMN_DSPCTL_D_NOTCH_INFO on{};
    on.DnotchSw = 1;
    GST_CMN_D_NOTCH_DATA_INFO_HV470 data[4] = {};
    data[1].DNotchState = 2;
    panel->SetChData(4, 0, on, data);
    holder->invalidated = 0;
    panel->SetChData(4, 0, on, data);
    EXPECT_EQ(holder->invalidated, 0);
    // A lamp that changes, another channel, another Type: drawn again.
    data[2].DNotchState = 1;
    panel->SetChData(4, 0, on, data);
    EXPECT_GT(holder->invalidated, 0);
    EXPECT_EQ(panel->Lamp(2)->Font()->Color(), kLit);
    for (auto [ch, type] : {std::pair(5, 0), std::pair(5, 1)}) {
        holder->invalidated = 0;
        panel->SetChData(ch, type, on, data);
        EXPECT_GT(holder->invalidated, 0) << ch << " " << type;
        EXPECT_EQ(panel->Type(), type);
    }
}

TEST_F(DNotchPanelTest, ALampLightsWhileDNotchIsOnAndItsNotchIsActive) {
    struct Case {
        unsigned char on;
        unsigned char states[4];
        TColor lamps[4];
        bool switchOn;
    };
    const Case cases[] = {
        {0, {1, 2, 1, 2}, {kGrey, kGrey, kGrey, kGrey}, false},
        {1, {2, 3, 1, 0}, {kLit, kGrey, kLit, kGrey}, true},
        {1, {0, 1, 2, 3}, {kGrey, kLit, kLit, kGrey}, true},
        {2, {1, 1, 1, 1}, {kGrey, kGrey, kGrey, kGrey}, false},  // only 1 is on
        {1, {4, 255, 2, 1}, {kGrey, kGrey, kLit, kLit}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << int(c.on) << ": " << int(c.states[0]) << int(c.states[1])
                                          << int(c.states[2]) << int(c.states[3]));
        GST_CMN_DSPCTL_D_NOTCH_INFO info{};
        info.DnotchSw = c.on;
        // The older family's 4-byte entries and the HV470's 16-byte entries.
        GST_CMN_D_NOTCH_DATA_INFO older[4] = {};
        GST_CMN_D_NOTCH_DATA_INFO_HV470 hv470[4] = {};
        for (int i = 0; i < 4; ++i) {
            older[i].DNotchState = c.states[i];
            hv470[i].DNotchState = c.states[i];
            hv470[i].Value[0] = 1;  // other bytes of an entry do not count
        }
        panel->SetChData(0, 0, info, older);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(panel->Lamp(i)->Font()->Color(), c.lamps[i]) << "older, lamp " << i;
        EXPECT_EQ(panel->OnSwitch()->BtnState(), c.switchOn);
        panel->SetChData(0, 0, info, hv470);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(panel->Lamp(i)->Font()->Color(), c.lamps[i]) << "HV470, lamp " << i;
        EXPECT_EQ(panel->OnSwitch()->BtnState(), c.switchOn);
    }
    // A lit lamp is in the panel's image.
    GST_CMN_DSPCTL_D_NOTCH_INFO info{};
    info.DnotchSw = 1;
    GST_CMN_D_NOTCH_DATA_INFO_HV470 hv470[4] = {};
    hv470[1].DNotchState = 2;
    panel->SetChData(0, 0, info, hv470);
    bool litPixel = false;
    for (int x = 38; x < 58; ++x)
        for (int y = 80; y < 98; ++y) litPixel = litPixel || hvtest::PixelOf(panel, x, y) == kLit;
    EXPECT_TRUE(litPixel);
    EXPECT_TRUE(Take().empty());
}

TEST_F(DNotchPanelTest, TheOnAndOptSwitchesRaiseTheirEventsAlsoWhenTurnedOff) {
    GST_CMN_DSPCTL_D_NOTCH_INFO info{};
    info.DnotchSw = 1;
    GST_CMN_D_NOTCH_DATA_INFO_HV470 data[4] = {};
    panel->SetChData(5, 0, info, data);
    hvtest::MouseClick(panel->OnSwitch(), 10, 10);
    hvtest::MouseClick(panel->OptSwitch()->Label(), 10, 10);
    hvtest::MouseClick(panel->OptSwitch()->Label(), 10, 10);
    EXPECT_EQ(Take(), (Events{"dnotch off", "opt on", "opt off"}));
    // The OPT switch keeps its own state across a new channel.
    hvtest::MouseClick(panel->OptSwitch()->Label(), 10, 10);
    panel->SetChData(6, 0, info, data);
    EXPECT_TRUE(panel->OptSwitch()->BtnState());
    EXPECT_EQ(panel->OptSwitch()->Label()->Caption(), "OPT>>");
}

}  // namespace
