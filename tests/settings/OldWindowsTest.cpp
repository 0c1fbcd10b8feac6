// The HV680 and HV180 settings windows: their editing rules, and saves that
// read every control back against the stored bytes and store whole records.
#include "SettingsFixture.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "Chtopology.h"
#include "GuiInput.h"
#include "RecordingLink.h"
#include "Setdata.h"
#include "Utilitywin.h"
#include "Utilitywinhv180.h"

using namespace settingstest;

namespace {

// Builds a record image in memory, opens a settings window on it, changes controls as an operator
// would and then checks the lists, the return value of SaveData and the stored bytes. The path is
// records to LoadData to controls to SaveData and back to records. The records are global, so a
// test sets its odd bytes after MakeOldImage and before the load. SaveData answers 0 when nothing
// differed, 1 when a mixer setting was stored and 2 when the start-up mode alone changed. The
// fixture prepares an HV680 whose controls agree with the records; the two tests at the end make
// their own images.
class Hv680WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitCmbItemCache();
        hvtest::MakeOldImage(MODEL_KIND_HV680, CONNECT_MODE_OFFLINE);
        auto& cur = hvtest::CurOld();
        // 255 is the stored form of "OFF", the one value that several faders may share. Two faders
        // on any real source would load without a choice.
        std::fill(std::begin(cur.CustomLayerCh), std::end(cur.CustomLayerCh), BYTE(255));
        std::fill(std::begin(GetSysData2()->DelaySource), std::end(GetSysData2()->DelaySource), BYTE(255));
        // Brightness 1 to 8: a byte of 0 would be stored as the "1" shown.
        std::fill(std::begin(cur.Settings.DimmerLevel), std::end(cur.Settings.DimmerLevel), BYTE(3));
        // Card type 3 leaves both boxes of a slot enabled, and function 0 is shown as "NO ASSIGN".
        // Tests that need another card overwrite SlotCard before Show, because the lists are built
        // from it during the load.
        for (int s = 0; s < 3; ++s) {
            GetSysData()->SlotCard[s] = 3;
            cur.Console.SlotFunc[s][0] = cur.Console.SlotFunc[s][1] = 0;
        }
        window = MakeWindow<TFmUtilityWin>(host);
    }
    void TearDown() override { window.reset(); }
    // Changes to the records that a test wants shown must come before this call; later ones stay
    // unseen until the next LoadData.
    void Show() {
        window->SetInitActiveSheet();
        window->LoadData();
        hvtest::ShowActive(window.get());
    }
    static std::vector<std::string> Offered(TComboBox* box) { return Texts(box); }
    static bool Offers(TComboBox* box, const std::string& text) {
        const auto t = Texts(box);
        return std::find(t.begin(), t.end(), text) != t.end();
    }
    // Declared before the window, so that it is destroyed after it.
    Host host;
    std::unique_ptr<TFmUtilityWin> window;
};

}  // namespace

TEST_F(Hv680WindowTest, SavingAWindowWhoseDataAgreesWithItStoresNothing) {
    // The copies are taken before Show, so the comparison also catches a load that alters the
    // records, not just a save that does.
    const auto cur = Bytes(*GetCurData()), sys = Bytes(*GetSysData());
    Show();
    hvtest::RecordingLink link;
    EXPECT_EQ(window->SaveData(), 0);
    // A release marks the end of a writing scope. Zero means that the save did not store the same
    // bytes again either.
    EXPECT_EQ(link.Releases(), 0);
    EXPECT_TRUE(Bytes(*GetCurData()) == cur);
    EXPECT_TRUE(Bytes(*GetSysData()) == sys);
}

TEST_F(Hv680WindowTest, AChangeLandsAtItsOffsetAndAValueChangedMeanwhileGetsWhatTheWindowShows) {
    GetAppData()->ConnectMode = CONNECT_MODE_ONLINE;
    Show();
    // Read after the load and before the next line overwrites it: this is the value the control
    // holds, and the one the save must put back.
    const BYTE shownAutoHome = hvtest::CurOld().Settings.LcdAutoHome;
    hvtest::CurOld().Settings.LcdAutoHome = 2;  // a change while the window is open
    window->SysLcdItemHomeDispCtlCmb->SetItemIndex(2);
    window->SysClockItemCtlCmb->SetItemIndex(4);
    EXPECT_EQ(window->SaveData(), 1);
    // Raw offsets are used instead of field names so that a shift in the record layout fails here,
    // even if the window and the struct still agree with each other.
    const auto* cur = reinterpret_cast<const BYTE*>(GetCurData());
    EXPECT_EQ(cur[19209], 2) << "home screen";
    EXPECT_EQ(cur[19208], shownAutoHome) << "the records hold what the window shows";
    EXPECT_EQ(reinterpret_cast<const BYTE*>(GetSysData())[11], 4) << "clock";
    // A second save with nothing new stores nothing.
    EXPECT_EQ(window->SaveData(), 0);
}

TEST_F(Hv680WindowTest, SlotsNeverShareAFunctionButNoAssign) {
    Show();
    auto& in = window->IoSlotInputCmbs;
    Pick(in[0], "INPUT 25-32");
    EXPECT_FALSE(Offers(in[1], "INPUT 25-32"));
    EXPECT_FALSE(Offers(in[2], "INPUT 25-32"));
    // A box's own choice must stay in its own list, or the refill would lose the selection.
    EXPECT_TRUE(Offers(in[0], "INPUT 25-32"));
    Pick(in[1], "INPUT 1-16 INS RETURN");
    EXPECT_FALSE(Offers(in[0], "INPUT 1-16 INS RETURN"));
    // Giving up a function returns it to the other lists at once, without a save or a reload.
    Pick(in[0], "NO ASSIGN");
    EXPECT_TRUE(Offers(in[1], "INPUT 25-32"));
    EXPECT_TRUE(Offers(in[2], "INPUT 25-32"));
    EXPECT_EQ(Shown(in[1]), "INPUT 1-16 INS RETURN") << "each box keeps its own choice";
    EXPECT_EQ(Shown(in[2]), "NO ASSIGN");
    auto& out = window->IoSlotOutputCmbs;
    Pick(out[2], "BUS OUT");
    EXPECT_FALSE(Offers(out[0], "BUS OUT"));
}

TEST_F(Hv680WindowTest, ALineCardInSlot3KeepsInput25To32OffTheOtherSlots) {
    // Card type 1 fixes the slot's input: its list has a single row although the stored function
    // is still 0, and its output box is disabled. The other slots must treat that row as taken,
    // even though its text differs from their "INPUT 25-32".
    GetSysData()->SlotCard[2] = 1;
    Show();
    auto& in = window->IoSlotInputCmbs;
    EXPECT_EQ(Texts(in[2]), (std::vector<std::string>{"INPUT 25-32/EXTIN"}));
    EXPECT_FALSE(Offers(in[0], "INPUT 25-32"));
    EXPECT_FALSE(Offers(in[1], "INPUT 25-32"));
    EXPECT_FALSE(window->IoSlotOutputCmbs[2]->Enabled());
}

// Two slots stored with one function show nothing; a change of another slot
// keeps them without a choice instead of giving both the first function.
TEST_F(Hv680WindowTest, AStoredDoubleFunctionIsNotTurnedIntoAnotherByARefill) {
    hvtest::CurOld().Console.SlotFunc[0][0] = 2;
    hvtest::CurOld().Console.SlotFunc[1][0] = 2;
    Show();
    auto& in = window->IoSlotInputCmbs;
    EXPECT_EQ(in[0]->ItemIndex(), -1);
    EXPECT_EQ(in[1]->ItemIndex(), -1);
    Pick(in[2], "INPUT 25-32");
    EXPECT_EQ(in[0]->ItemIndex(), -1);
    EXPECT_EQ(in[1]->ItemIndex(), -1);
    GetAppData()->ConnectMode = CONNECT_MODE_ONLINE;
    // A box without a choice is skipped by the save, so both slots keep their 2, while the slot
    // that was picked stores 4 for "INPUT 25-32".
    window->SaveData();
    EXPECT_EQ(hvtest::CurOld().Console.SlotFunc[0][0], 2);
    EXPECT_EQ(hvtest::CurOld().Console.SlotFunc[1][0], 2);
    EXPECT_EQ(hvtest::CurOld().Console.SlotFunc[2][0], 4);
}

TEST_F(Hv680WindowTest, ASlotBoxDisabledForAnEmptySlotIsEnabledWhenACardComes) {
    GetSysData()->SlotCard[1] = 0;
    Show();
    EXPECT_FALSE(window->IoSlotInputCmbs[1]->Enabled());
    GetSysData()->SlotCard[1] = 3;
    // The same window is loaded again, so the load has to enable boxes as well as disable them;
    // state left from the earlier load would keep slot 2 locked.
    window->LoadData();
    EXPECT_TRUE(window->IoSlotInputCmbs[1]->Enabled());
    EXPECT_TRUE(window->IoSlotOutputCmbs[1]->Enabled());
}

TEST_F(Hv680WindowTest, CustomLayerAndDelaySourcesStayUniqueThroughRefills) {
    Show();
    int changesOfOthers = 0;
    // The original handler is kept and called from the counting one, so fader 8 still behaves
    // normally if its event does fire.
    const auto prior = window->CustomFaderCmbs[7]->OnChange;
    window->CustomFaderCmbs[7]->OnChange = [&](TObject* s) {
        ++changesOfOthers;
        prior(s);
    };
    Pick(window->CustomFaderCmbs[4], "BUS 3");
    EXPECT_EQ(changesOfOthers, 0) << "the refills raise no change event";
    for (int i = 0; i < 32; ++i) EXPECT_EQ(Offers(window->CustomFaderCmbs[i], "BUS 3"), i == 4) << i;
    // 64 rows is the list with "BUS 3" withheld; "OFF" is among them and is never withheld.
    EXPECT_EQ(window->CustomFaderCmbs[0]->Items()->Count(), 64);
    Pick(window->CustomFaderCmbs[4], "OFF");
    for (int i = 0; i < 32; ++i) EXPECT_TRUE(Offers(window->CustomFaderCmbs[i], "BUS 3")) << i;
    Pick(window->DelayAssignCmbs[2], "MATRIX 5");
    EXPECT_FALSE(Offers(window->DelayAssignCmbs[0], "MATRIX 5"));
    GetAppData()->ConnectMode = CONNECT_MODE_ONLINE;
    // Fader 5 is back on "OFF", which equals its stored 255, so the delay source is the change
    // that makes this 1. "MATRIX 5" is stored as 52.
    EXPECT_EQ(window->SaveData(), 1);
    EXPECT_EQ(GetSysData2()->DelaySource[2], 52);
}

TEST_F(Hv680WindowTest, TwoFadersStoredOnOneSourceShowNothingUntilAnotherFaderChanges) {
    hvtest::CurOld().CustomLayerCh[0] = 7;
    hvtest::CurOld().CustomLayerCh[1] = 7;
    Show();
    EXPECT_EQ(window->CustomFaderCmbs[0]->ItemIndex(), -1);
    EXPECT_EQ(window->CustomFaderCmbs[1]->ItemIndex(), -1);
    GetAppData()->ConnectMode = CONNECT_MODE_ONLINE;
    // Both boxes are empty, and an empty box stores nothing, so the double 7 survives an OK.
    EXPECT_EQ(window->SaveData(), 0);
    EXPECT_EQ(hvtest::CurOld().CustomLayerCh[0], 7);
    // The refill after a pick settles the double by setting both faders to "OFF". This differs
    // from the slot boxes, which stay empty after a refill.
    Pick(window->CustomFaderCmbs[9], "INPUT 2");
    EXPECT_EQ(Shown(window->CustomFaderCmbs[0]), "OFF");
    EXPECT_EQ(Shown(window->CustomFaderCmbs[1]), "OFF");
}

TEST_F(Hv680WindowTest, PrePostFollowsAStereoBusPair) {
    // BUS 3 and 4 (console 34 and 35) a stereo pair.
    hvtest::CurOld().DspInfo[GetDspCh(34)].ChLink = 1;
    hvtest::CurOld().DspInfo[GetDspCh(35)].ChLink = 1;
    Show();
    Pick(window->AudioMixItemAssignCmbs[2], "POST");
    EXPECT_EQ(Shown(window->AudioMixItemAssignCmbs[3]), "POST");
    Pick(window->AudioMixItemAssignCmbs[5], "POST");
    EXPECT_EQ(Shown(window->AudioMixItemAssignCmbs[4]), "PRE") << "BUS 5/6 is no pair";
    GetAppData()->ConnectMode = CONNECT_MODE_ONLINE;
    EXPECT_EQ(window->SaveData(), 1);
    // One bit per bus, set for "POST": indexes 2, 3 and 5 give 0x04 + 0x08 + 0x20 = 0x2C. The
    // window has one set of boxes, and the save writes its word to all 32 inputs.
    for (int ch = 0; ch < 32; ++ch)
        EXPECT_EQ(static_cast<WORD>(hvtest::CurOld().DspInfo[GetDspCh(ch)].Assign.AuxPrePost), 0x002C) << ch;
}

// In pair mode "ST" every OK that stores anything clears the fader links of
// the pairs INPUT 1/2 to 23/24; an OK that stores nothing leaves them.
TEST_F(Hv680WindowTest, InModeStEveryStoringOkClearsTheInputPairsFaderLinks) {
    auto& cur = hvtest::CurOld();
    cur.Console.InputPairMode = 0;
    SetChMonoSt(SETTER_WRITE, 0, 2, 1);  // INPUT 3/4 stereo
    // Stops the test here if the pair was not linked, since the later checks for 0 would then
    // prove nothing.
    ASSERT_EQ(+cur.ChStatus[2].LinkFlag, 1);
    Show();
    EXPECT_EQ(window->SaveData(), 0);
    EXPECT_EQ(+cur.ChStatus[2].LinkFlag, 1) << "nothing stored, nothing reset";
    // Any mixer setting will do; this one has nothing to do with pairs, which shows that the reset
    // hangs on the store and not on what was changed.
    window->SysLcdItemAutoHomeCtlCmb->SetItemIndex(1);
    EXPECT_EQ(window->SaveData(), 1);
    EXPECT_EQ(+cur.ChStatus[2].LinkFlag, 0);
    EXPECT_EQ(+cur.ChStatus[3].LinkFlag, 0);
}

// The start-up mode alone is a change too: the three records are stored
// again and the steps after a store run, but nothing goes to the mixer.
TEST_F(Hv680WindowTest, AChangeOfTheStartUpModeAloneStoresTheRecordsAndRunsTheStepsAfterAStore) {
    auto& cur = hvtest::CurOld();
    cur.Console.InputPairMode = 0;
    SetChMonoSt(SETTER_WRITE, 0, 2, 1);  // INPUT 3/4 stereo
    const int input5 = GetDspCh(4);
    // With every slot on "NO ASSIGN" there is no insert return, so the steps after a store must
    // switch this insert off. It serves as a second sign, beside the pair reset, that those steps
    // ran.
    cur.DspInfo[input5].InsSw = 1;  // no slot returns its insert
    GetAppData()->ConnectMode = CONNECT_MODE_ONLINE;
    Show();
    window->AppBootItemCtlCmb->SetItemIndex(1);
    hvtest::RecordingLink link;
    // 2 keeps this case apart from 1, so that the caller can skip the transfer although records
    // were stored.
    EXPECT_EQ(window->SaveData(), 2);
    EXPECT_EQ(GetAppData()->AutoConnect, 1);
    EXPECT_EQ(link.Releases(), 1) << "the records were stored, in one writing scope";
    EXPECT_EQ(+cur.ChStatus[2].LinkFlag, 0) << "pair reset";
    EXPECT_EQ(+cur.DspInfo[input5].InsSw, 0) << "inserts";
    EXPECT_TRUE(link.ModeChgCalls().empty());
    // OK with only the start-up mode changed transfers nothing (online, a
    // transfer would fail here: no mixer is connected).
    window->AppBootItemCtlCmb->SetItemIndex(0);
    hvtest::BoxRecorder boxes;
    hvtest::ErrorBoxRecorder errors;
    EXPECT_TRUE(window->ApplyAndTransfer());
    EXPECT_EQ(GetAppData()->AutoConnect, 0);
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_TRUE(errors.calls.empty());
}

TEST_F(Hv680WindowTest, TheWheelScrollsOnlyTheActivePage) {
    Show();
    window->SetActiveControl(window->ScrollBoxSys);
    bool handled = false;
    // Two wheel notches of 120 towards the user: a delta of -240 moves the bar down by 240.
    window->FormMouseWheel(window.get(), TShiftState(), -240, TPoint(), handled);
    EXPECT_TRUE(handled);
    EXPECT_EQ(window->ScrollBoxSys->VertScrollBar()->Position(), 240);
    window->SetActiveControl(window->SysClockItemCtlCmb);
    // Set back to false, because the first call left it true and the check below would otherwise
    // test the old value.
    handled = false;
    window->FormMouseWheel(window.get(), TShiftState(), -120, TPoint(), handled);
    EXPECT_FALSE(handled) << "a focused box keeps the wheel";
    // Choosing the initial sheet also returns the scrolled page to the top.
    window->SetInitActiveSheet();
    EXPECT_EQ(window->ScrollBoxSys->VertScrollBar()->Position(), 0);
}

TEST(Hv180Window, ItsSettingsLoadAndSaveAndTheDnotchPairGoesIntoInputs1To8) {
    InitCmbItemCache();
    hvtest::MakeOldImage(MODEL_KIND_HV180, CONNECT_MODE_ONLINE);
    GetSysData()->SlotCard[0] = 3;
    hvtest::CurOld().Settings.RemoteVca[0] = 10;  // no row: shown as nothing, kept
    Host host;
    auto window = MakeWindow<TFmUtilityWinHv180>(host);
    // The window is loaded twice because a load that appended to the lists would show each row
    // double the second time; the exact list below catches that.
    for (int opening = 0; opening < 2; ++opening) {
        window->SetInitActiveSheet();
        window->LoadData();
    }
    EXPECT_EQ(Texts(window->IoSlot1ItemOutputCtlCmb),
              (std::vector<std::string>{"OUTPUT", "INPUT THRU OUT", "NO ASSIGN"}));
    // 10 matches no row, so the box stays empty, and the save leaves the byte alone even when
    // another setting is stored later.
    EXPECT_EQ(window->SysRemoteItemVca1CtlCmb->ItemIndex(), -1);
    EXPECT_EQ(window->SaveData(), 0);
    hvtest::ShowActive(window.get());
    Pick(window->AudioDnotchItemRespCtlCmb, "FAST");
    EXPECT_EQ(window->SaveData(), 1);
    for (int ch = 0; ch < 8; ++ch) EXPECT_EQ(hvtest::CurOld().DspInfo[GetDspCh(ch)].DNotch.DnotchResponse, 1) << ch;
    EXPECT_EQ(hvtest::CurOld().Settings.RemoteVca[0], 10);
    // Destroying the window empties the shared item cache, so the window has to go before the
    // count is read. Each test here calls InitCmbItemCache before it makes a window.
    window.reset();
    EXPECT_EQ(CmbItemCacheCount(), 0u);
}

// What a window shows of a byte that its list or INPUT 1 gives another value
// is what OK stores, though the operator touched nothing: every control is
// compared with the byte it stands for.
TEST(OldWindows, OkStoresWhatTheWindowShowsOfBytesItCannotShowAsStored) {
    // The odd byte is written by a function and not held as a value, because it can go in only
    // after the loop has built that case's image.
    struct Case {
        const char* what;
        BYTE model;
        std::function<void()> store;   // the odd byte
        std::function<bool()> stored;  // what OK leaves
    };
    // Looks the record up at each call, so it stays right when the loop replaces the image between
    // cases.
    const auto dsp = [](int ch) -> GST_CMN_DSPCTL_DSP_INFO& { return hvtest::CurOld().DspInfo[GetDspCh(ch)]; };
    const Case cases[] = {
        {"HV680 dimmer byte 0, shown \"1\"", MODEL_KIND_HV680, [] { hvtest::CurOld().Settings.DimmerLevel[4] = 0; },
         [] { return hvtest::CurOld().Settings.DimmerLevel[4] == 1; }},
        {"HV680 PRE/POST word of INPUT 7 other than INPUT 1's", MODEL_KIND_HV680,
         [&] {
             // All inputs start alike, so INPUT 7 is the one that disagrees. The window shows
             // INPUT 1's 0x0005, and OK must spread that over the 0x0100.
             for (int ch = 0; ch < 32; ++ch) dsp(ch).Assign.AuxPrePost = 0x0005;
             dsp(6).Assign.AuxPrePost = 0x0100;
         },
         [&] {
             for (int ch = 0; ch < 32; ++ch)
                 if (static_cast<WORD>(dsp(ch).Assign.AuxPrePost) != 0x0005) return false;
             return true;
         }},
        {"HV680 D-NOTCH sense of INPUT 20 other than INPUT 1's", MODEL_KIND_HV680,
         [&] {
             // The 24 inputs share sense 1 except channel 19, which is INPUT 20; the save compares
             // each of them with the control, not INPUT 1 alone.
             for (int ch = 0; ch < 24; ++ch) dsp(ch).DNotch.DnotchSense = 1;
             dsp(19).DNotch.DnotchSense = 2;
         },
         [&] { return dsp(19).DNotch.DnotchSense == 1; }},
        {"HV680 custom fader source MAIN L, shown \"OFF\"", MODEL_KIND_HV680,
         [] { hvtest::CurOld().CustomLayerCh[4] = 46; }, [] { return hvtest::CurOld().CustomLayerCh[4] == 255; }},
        {"HV180 clock byte 3, shown \"SLOT\"", MODEL_KIND_HV180, [] { GetSysData()->ClockSource = 3; },
         [] { return GetSysData()->ClockSource == 2; }},
        {"HV180 D-NOTCH response of channel 5 other than channel 0's", MODEL_KIND_HV180,
         [&] {
             for (int ch = 0; ch < 8; ++ch) dsp(ch).DNotch.DnotchResponse = 0;
             dsp(5).DNotch.DnotchResponse = 1;
         },
         [&] {
             for (int ch = 0; ch < 8; ++ch)
                 if (dsp(ch).DNotch.DnotchResponse != 0) return false;
             return true;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InitCmbItemCache();
        hvtest::MakeOldImage(c.model, CONNECT_MODE_OFFLINE);
        auto& cur = hvtest::CurOld();
        std::fill(std::begin(cur.CustomLayerCh), std::end(cur.CustomLayerCh), BYTE(255));
        std::fill(std::begin(GetSysData2()->DelaySource), std::end(GetSysData2()->DelaySource), BYTE(255));
        // Must run after the image and the 255 fills, which would overwrite the odd byte, and
        // before LoadData, which reads it.
        c.store();
        Host host;
        // Both models are driven through the common base class, so one sequence of load and save
        // serves all cases.
        std::unique_ptr<TFmUtilityWinOld> window;
        if (c.model == MODEL_KIND_HV680) window = MakeWindow<TFmUtilityWin>(host);
        else window = MakeWindow<TFmUtilityWinHv180>(host);
        window->SetInitActiveSheet();
        window->LoadData();
        EXPECT_EQ(window->SaveData(), 1) << "a mixer setting changed";
        EXPECT_TRUE(c.stored());
        // The second save shows that the first one settled the difference; a value that was stored
        // but loaded or compared differently would report a change on every OK.
        EXPECT_EQ(window->SaveData(), 0) << "the records now agree with the window";
    }
}
