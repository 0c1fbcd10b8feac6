// The HV470 settings window: loading and saving through the item setters,
// and the pages' editing rules.
#include "SettingsFixture.h"

#include <cstring>
#include <functional>

#include "Chtopology.h"
#include "Gdataram.h"
#include "GuiInput.h"
#include "Hvcommon.h"
#include "RecordingLink.h"
#include "Setdata.h"
#include "Syncpacket.h"
#include "Utilitywinhv470.h"

using namespace settingstest;

namespace {

// The records a save may change, as bytes.
struct Image {
    std::vector<BYTE> cur, sys, wire;
    BYTE boot = 0;
    // Copies the live records by value, so an image stays as it was whatever a window or a setter
    // does afterwards.
    static Image Take() {
        Image i;
        i.cur = Bytes(*GetCurDataHv470());
        i.sys = Bytes(*GetSysDataHv470());
        const auto* w = reinterpret_cast<const BYTE*>(GetAppData8());
        // The same number of bytes is taken here as Restore writes back; the two have to stay in
        // step.
        i.wire.assign(w, w + SYSDATA_PACKET_HV470_SIZE);
        i.boot = GetAppData()->AutoConnect;
        return i;
    }
    // Writes into the live records in place, so references to them that a test already holds
    // remain valid. The connect mode is not part of an image, and each test sets it itself.
    void Restore() const {
        std::memcpy(GetCurDataHv470(), cur.data(), cur.size());
        std::memcpy(GetSysDataHv470(), sys.data(), sys.size());
        std::memcpy(GetAppData8(), wire.data(), wire.size());
        GetAppData()->AutoConnect = boot;
    }
    // Compares all four members, so one differing byte in any of the records makes two images
    // unequal.
    bool operator==(const Image&) const = default;
};

// Builds an HV470 image with known settings and a window that is not loaded yet. A test first
// changes the records it needs, then calls Load, or Show when lists have to open or the focus has
// to move.
class Hv470WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitCmbItemCache();
        hvtest::MakeHv470Image(CONNECT_MODE_OFFLINE);
        // The test settings are laid over the fresh image, so they must follow its making.
        Fixture();
        window = MakeWindow<TFmUtilityWinHv470>(host);
    }
    void TearDown() override { window.reset(); }

    // Settings that differ from the defaults, so a wrong offset shows.
    static void Fixture() {
        auto& cur = hvtest::Cur470();
        cur.Settings.LevelPeakHold = 1;
        cur.Settings.LcdDelayUnit = 2;
        // Channel ids in these records: IN n is n - 1, BUS n is n + 47 and MTX n is n + 66. So 50
        // is BUS 3, 70 is MTX 4, and the highest, 82, is MTX 16.
        cur.CustomLayerCh[0][0] = 4;   // IN 5
        cur.CustomLayerCh[0][1] = 0;   // IN 1
        cur.CustomLayerCh[0][2] = 50;  // BUS 3
        cur.CustomLayerCh[0][5] = 70;  // MTX 4
        // Sets every other fader of both layers to 255, which shows as OFF, sparing the four of
        // the first layer assigned above.
        for (int f = 0; f < 16; ++f)
            for (int l = 0; l < 2; ++l)
                if (!(l == 0 && (f == 0 || f == 1 || f == 2 || f == 5))) cur.CustomLayerCh[l][f] = 255;
        // Has to follow the loop, which writes 255 to this fader too.
        cur.CustomLayerCh[1][0] = 1;  // IN 2
        std::memcpy(cur.Console.CustomLayerName[0], "STAGE", 6);
        std::memcpy(cur.Console.CustomLayerName[1], "FOH", 4);
        for (int s = 0; s < 16; ++s) cur.PatchUnit.AutoMixerCh[s] = 255;
        for (int d = 0; d < 16; ++d) cur.PatchUnit.DnotchAssign[d] = 255;
        cur.PatchUnit.ConInput[0].Function = 1;   // VCA
        // A channel id like those of the layers, and not a row number: the list selects it by
        // value.
        cur.PatchUnit.ConInput[0].Setting = 69;   // MTX 3
        cur.PatchUnit.ConOutput[3].Function = 1;  // pattern state
        cur.PatchUnit.ConOutput[3].Setting = 16;  // "17"
        GetSysDataHv470()->StartPatternMem = 3;
    }
    // The two calls of an opening, in their order: pages and scroll positions are reset first,
    // then the records are read into the controls.
    void Load() {
        window->SetInitActiveSheet();
        window->LoadData();
    }
    void Show() {
        Load();
        hvtest::ShowActive(window.get());
    }

    // Destroyed after the window, which refers to it.
    Host host;
    std::unique_ptr<TFmUtilityWinHv470> window;
};

}  // namespace

TEST_F(Hv470WindowTest, SavingAnUnchangedWindowChangesNoByteAndCallsNoSetter) {
    for (BYTE mode : {CONNECT_MODE_OFFLINE, CONNECT_MODE_ONLINE}) {
        GetAppData()->ConnectMode = mode;
        // Taken before the load, so a byte changed by loading would be found as well as one
        // changed by saving.
        const Image before = Image::Take();
        Load();
        // Made after the load, so that its counts belong to the save alone.
        hvtest::RecordingLink link;
        EXPECT_EQ(window->SaveData(), 0);
        EXPECT_EQ(link.Releases(), 0) << "no setter wrote";
        EXPECT_EQ(link.Count(), 0u);
        EXPECT_TRUE(Image::Take() == before);
        // With nothing changed there is nothing to send, so this succeeds online too, without any
        // connection.
        EXPECT_TRUE(window->ApplyAndTransfer());
        EXPECT_TRUE(host.calls.empty());
    }
}

// Records as the mixer may give them, each with a value the window cannot
// show as it is stored: loaded after an opening of other data, OK with
// nothing edited keeps every byte and transfers nothing.
TEST_F(Hv470WindowTest, OkWithNothingEditedKeepsEveryByteOfWhatTheMixerGave) {
    using Cur = GST_CMN_CURRENT_DATA_FMT_HV470;
    // Each case changes the live record between two openings. The text names it in the failure
    // messages.
    struct Case {
        const char* what;
        std::function<void(Cur&)> record;
    };
    const Case cases[] = {
        {"a key label ending in a lone lead byte",
         [](Cur& c) { std::memcpy(c.PatchUnit.UnitKey[2][5].Label, "KEY", 5); }},
        {"a key label holding 0x80",
         [](Cur& c) {
             std::memcpy(c.PatchUnit.UnitKey[7][0].Label,
                         "A"
                         "B",
                         4);
         }},
        {"a layer name of nine characters", [](Cur& c) { std::memcpy(c.Console.CustomLayerName[0], "ABCDEFGHI", 9); }},
        {"a layer name outside ASCII", [](Cur& c) { std::memcpy(c.Console.CustomLayerName[1], "AC", 5); }},
        {"a contact input mode of 7",
         [](Cur& c) {
             // Both bytes are set, because the setting has to survive along with the mode that the
             // list cannot show.
             c.PatchUnit.ConInput[0].Function = 7;
             c.PatchUnit.ConInput[0].Setting = 3;
         }},
        {"a VCA contact input on a channel the list lacks", [](Cur& c) { c.PatchUnit.ConInput[0].Setting = 40; }},
        {"a contact output mode of 9", [](Cur& c) { c.PatchUnit.ConOutput[1].Function = 9; }},
        {"an AEC reference source on OSC", [](Cur& c) { c.PatchUnit.AecAssign[8].InputCh = 66; }},
        {"an AEC reference source of 200", [](Cur& c) { c.PatchUnit.AecAssign[9].InputCh = 200; }},
        {"an AEC reference choice of 0", [](Cur& c) { c.PatchUnit.AecAssign[2].RefSel = 0; }},
        {"a stereo matrix pair with two EQ modes",
         [](Cur& c) {
             // The stereo mark lies in the DSP record, which is found through the channel's DspCh
             // and not by the channel id. Ids 69 and 70 are MTX 3 and 4; their modes are made to
             // differ although an edit in the window would keep them alike.
             for (int ch : {69, 70}) c.DspInfo[c.ChStatus[ch].DspCh].ChLink = 1;
             c.DspInfo[c.ChStatus[69].DspCh].Eq.EqMode = 1;
             c.DspInfo[c.ChStatus[70].DspCh].Eq.EqMode = 3;
         }},
        {"inputs in FADER LINK marked stereo but not linked",
         [](Cur& c) {
             // The mode says FADER LINK and the halves carry the stereo mark, but their link flags
             // are not set.
             c.Console.InputPairMode = 1;
             for (int ch : {2, 3}) c.DspInfo[c.ChStatus[ch].DspCh].ChLink = 1;
             // A level of its own for the second half: if the save brought the pair into line,
             // this would show as a changed byte.
             c.DspInfo[c.ChStatus[3].DspCh].FaderLevel = 100;
         }},
        {"inputs in ST linked but not stereo",
         [](Cur& c) {
             // The reverse of the case before: link flags set, no stereo mark, and again a level
             // that would betray an alignment of the pair.
             for (int ch : {4, 5}) c.ChStatus[ch].LinkFlag = 1;
             c.DspInfo[c.ChStatus[5].DspCh].FaderLevel = 100;
         }},
    };
    GetAppData()->ConnectMode = CONNECT_MODE_ONLINE;
    GetSysDataHv470()->SlotCard = 1;  // the AEC card, so the AEC rows count
    // Gives the eight AEC channels one common choice; the case with a choice of 0 then differs in
    // a single row. Entries 8 and 9 are the two reference sources and are left alone.
    for (int n = 0; n < 8; ++n) hvtest::Cur470().PatchUnit.AecAssign[n].RefSel = 204;
    // Taken after the card and the choices are set, so every case starts with them in place.
    const Image start = Image::Take();
    for (const Case& c : cases) {
        // An opening of other data first: its choices must not leak.
        start.Restore();
        // This reference stays good through the later Restore, which copies into the same record.
        auto& cur = hvtest::Cur470();
        cur.PatchUnit.ConInput[0].Function = 0;  // pattern recall
        std::memcpy(cur.Console.CustomLayerName[0], "EARLIER", 8);
        std::memcpy(cur.Console.CustomLayerName[1], "OLDER", 6);
        Load();

        // Removes the other data again, so that the record differs from the start by this case
        // alone, while the window still remembers its earlier opening.
        start.Restore();
        c.record(hvtest::Cur470());
        // Taken before the second load, so loading is held to the same rule as saving.
        const Image given = Image::Take();
        Load();
        hvtest::RecordingLink link;
        hvtest::BoxRecorder boxes;
        hvtest::ErrorBoxRecorder errors;
        // The case before left mrOk here. Without the reset, an OK that did not close the window
        // would pass unnoticed.
        window->SetModalResult(0);
        window->CtlBtnOK->Click();
        EXPECT_EQ(window->ModalResult(), mrOk) << c.what;
        const Image after = Image::Take();
        // Lists the offsets that differ, which says more on a failure than the comparison after
        // it. That one adds the system data, the wire record and the start-up byte.
        EXPECT_EQ(Diff(given.cur, after.cur), std::vector<size_t>{}) << c.what;
        EXPECT_TRUE(after == given) << c.what;
        EXPECT_EQ(link.Count(), 0u) << c.what;
        EXPECT_TRUE(boxes.boxes.empty()) << c.what << ": no transfer was asked for";
        EXPECT_TRUE(errors.calls.empty()) << c.what << ": no transfer was asked for";
        EXPECT_TRUE(host.calls.empty()) << c.what;
    }
}

// Such a value is kept when the operator edits another field, and replaced
// when the operator edits that very field.
TEST_F(Hv470WindowTest, AnUnshowableValueIsKeptUnlessItsOwnFieldIsEdited) {
    auto& cur = hvtest::Cur470();
    std::memcpy(cur.PatchUnit.UnitKey[2][5].Label, "KEY", 5);
    std::memcpy(cur.Console.CustomLayerName[0], "ABCDEFGHI", 9);
    cur.PatchUnit.ConInput[2].Function = 7;
    cur.PatchUnit.AutoMixerSel[1] = 7;
    GetAppData()->ConnectMode = CONNECT_MODE_OFFLINE;
    Load();
    // The eight keys of a unit are saved together once one of them changes. Key 5 is therefore
    // stored again with its neighbour, and its label must come through unaltered.
    window->KeyNameEdits[2][1]->SetText("NEW");        // another key of the unit
    window->SysCustom2ItemNameEdit->SetText("DELAY");  // the other layer
    window->ConInput[1]->SetItemIndex(0);              // another contact input
    window->AudioMixer1->SetItemIndex(1);              // the other mixer
    window->SaveData();
    EXPECT_EQ(std::string(cur.PatchUnit.UnitKey[2][1].Label), "NEW");
    EXPECT_EQ(std::string(cur.PatchUnit.UnitKey[2][5].Label), "KEY");
    // The explicit length limits the comparison to the nine characters, whatever byte follows
    // them.
    EXPECT_EQ(std::string(cur.Console.CustomLayerName[0], 9), "ABCDEFGHI");
    EXPECT_EQ(std::string(cur.Console.CustomLayerName[1]), "DELAY");
    // Item 0 is OFF and is stored as 255. The plus sign turns the byte into an int, so a failure
    // prints a number and not a character.
    EXPECT_EQ(+cur.PatchUnit.ConInput[1].Function, 255);
    EXPECT_EQ(+cur.PatchUnit.ConInput[2].Function, 7);
    EXPECT_EQ(+cur.PatchUnit.AutoMixerSel[0], 1);
    EXPECT_EQ(+cur.PatchUnit.AutoMixerSel[1], 7);

    // A fresh opening, so the choices of the first save play no part in what follows.
    Load();
    window->KeyNameEdits[2][5]->SetText("KEY");
    window->SysCustom1ItemNameEdit->SetText("SHORT");
    // The rows are one ahead of the stored modes because OFF comes first: item 2 stores mode 1,
    // VCA.
    window->ConInput[2]->SetItemIndex(2);
    window->SaveData();
    EXPECT_EQ(std::string(cur.PatchUnit.UnitKey[2][5].Label), "KEY");
    EXPECT_EQ(std::string(cur.Console.CustomLayerName[0]), "SHORT");
    EXPECT_EQ(+cur.PatchUnit.ConInput[2].Function, 1);
}

// The pairs follow a pair mode that OK stores, in that group only.
TEST_F(Hv470WindowTest, APairModeStoredByOkTurnsItsGroupsStereoPairsIntoLinks) {
    // Two stereo pairs in different groups. Only the inputs' mode is changed below, and the bus
    // pair serves as the control.
    hvtest::MakeStereo470(2);   // IN 3/4
    hvtest::MakeStereo470(50);  // BUS 3/4
    GetAppData()->ConnectMode = CONNECT_MODE_OFFLINE;
    Load();
    window->SysInputPairMode->SetItemIndex(1);  // FADER LINK
    window->SaveData();
    const auto& cur = hvtest::Cur470();
    EXPECT_EQ(+cur.Console.InputPairMode, 1);
    // Both halves have to carry the flag; the operator changed only the group's mode and neither
    // channel.
    EXPECT_EQ(+cur.ChStatus[2].LinkFlag, 1);
    EXPECT_EQ(+cur.ChStatus[3].LinkFlag, 1);
    EXPECT_EQ(+cur.ChStatus[50].LinkFlag, 0) << "the buses' pair mode stayed";
}

// One change at a time: the save calls exactly the setters the item has (the
// same calls made by hand give the same bytes and as many writing scopes),
// sends nothing itself, and the bytes land at the record's offsets.
TEST_F(Hv470WindowTest, OneChangeStoresExactlyItsSetterCallsAtTheRecordsOffsets) {
    auto& w = *window;
    struct Case {
        const char* what;
        std::function<void()> change;
        std::function<void()> setters;
        // For a channel setting the offset is worked out from the DSP channel: 2656, plus 469 for
        // each channel before it, plus the place within the channel. For DSP channel 2 and place
        // 14 that is 2656 + 938 + 14 = 3608.
        size_t offset;  // in the current data, or in the system data when `system`
        bool system;
        // The one byte expected at the offset. For a name it is the first letter; the rest is
        // covered by comparing the whole images.
        BYTE value;
    };
    // Id 67 is MTX 1. The setter and the offset both need its DSP channel, which has to be looked
    // up.
    const int dspMtx1 = GetDspCh(67);
    const Case cases[] = {
        {"peak hold", [&] { w.SysLevelItemPeakCtlCmb->SetItemIndex(2); }, [] { SetSysLevelPeakHold(1, 2); }, 52771,
         false, 2},
        {"manual scope", [&] { w.SysManualItemSelCtlCmb->SetItemIndex(1); }, [] { SetSysManualItemSel(1, 1); }, 52775,
         false, 1},
        {"delay unit", [&] { w.SysLcdItemDeleyCtlCmb->SetItemIndex(0); }, [] { SetSysLcdDelayUnit(1, 0); }, 52754,
         false, 0},
        {"backlight", [&] { w.SysBackLightAutoSet->SetItemIndex(1); }, [] { SetSysBackLightAuto(1, 1); }, 52756, false,
         1},
        {"start pattern", [&] { w.SysStartPatternMem->SetItemIndex(5); }, [] { SetSysStartPatternMem(1, 5); }, 61, true,
         5},
        {"fader read-in", [&] { w.ReadFaderValue->SetItemIndex(1); }, [] { SetSysReadFaderValue(1, 1); }, 62, true, 1},
        {"auto mixer 2", [&] { w.AudioMixer2->SetItemIndex(1); }, [] { SetAudioMixerSel(1, 0, 0, 1); }, 53798, false,
         1},
        {"matrix 1 EQ", [&] { w.AudioGeqCmbs[0]->SetItemIndex(2); }, [&] { SetEqXoverMode(1, 0, dspMtx1, 2, 1); },
         2656 + 469u * dspMtx1 + 14, false, 2},
        {"bus 3 post", [&] { w.AudioMixItemAssignCmbs[2]->SetItemIndex(1); },
         [] { SetMixAssignPrePost(1, 0, GetDspCh(50), 1); }, 2656 + 469u * GetDspCh(50) + 429, false, 1},
        {"contact output 2", [&] { w.ConOutput[1]->SetItemIndex(2); }, [] { SetConOutput(1, 0, 1, 2); }, 57205, false,
         2},
        {"layer 2 name", [&] { w.SysCustom2ItemNameEdit->SetText("DELAY"); }, [] { SetCustomLayerName(1, 1, "DELAY"); },
         49099, false, 'D'},
    };
    // Offline a save also stores the changed record whole, which would add a writing scope that
    // the setters called by hand do not have.
    GetAppData()->ConnectMode = CONNECT_MODE_ONLINE;
    const Image start = Image::Take();
    for (const Case& c : cases) {
        start.Restore();
        Load();
        c.change();
        // Opened after the edit, so that only what the save itself does is counted.
        hvtest::RecordingLink byWindow;
        EXPECT_EQ(window->SaveData(), 1) << c.what;
        const Image saved = Image::Take();
        // Read before the setters are called by hand, so that their scopes cannot be mixed into
        // this number.
        const int scopes = byWindow.Releases();
        EXPECT_EQ(byWindow.Count(), 0u) << c.what << ": the setters do not send";

        // Both ways must begin from the same bytes, or the two images could not be compared.
        start.Restore();
        hvtest::RecordingLink byHand;
        c.setters();
        EXPECT_TRUE(saved == Image::Take()) << c.what;
        EXPECT_EQ(scopes, byHand.Releases()) << c.what;
        const std::vector<BYTE>& record = c.system ? saved.sys : saved.cur;
        EXPECT_EQ(record[c.offset], c.value) << c.what;
        // If a case chose the value that was there already, the check of the offset would pass
        // with nothing written. At least one byte must differ from the start.
        EXPECT_TRUE(Diff(c.system ? start.sys : start.cur, record).size() >= 1) << c.what;
    }
}

TEST_F(Hv470WindowTest, OfflineTheChangedRecordsAreAppliedWholeAndOnlineThePcSettingSendsNothing) {
    GetAppData()->ConnectMode = CONNECT_MODE_OFFLINE;
    Load();
    window->SysStartPatternMem->SetItemIndex(7);
    hvtest::RecordingLink link;
    EXPECT_EQ(window->SaveData(), 0) << "the whole-record store's result";
    EXPECT_EQ(GetSysDataHv470()->StartPatternMem, 7);
    EXPECT_EQ(link.Releases(), 2) << "the item's setter, then the system record whole";

    // The start-up method is this program's own: no mark, so no transfer.
    GetAppData()->ConnectMode = CONNECT_MODE_ONLINE;
    Load();
    window->AppBootItemCtlCmb->SetItemIndex(1);
    // The result 0 means that no transfer is due, not that nothing was stored: the next check
    // finds the new value.
    EXPECT_EQ(window->SaveData(), 0);
    EXPECT_EQ(GetAppData()->AutoConnect, 1);
}

TEST_F(Hv470WindowTest, TheCommandAuthenticationGoesIntoTheSystemDataAndItsWireRecord) {
    GetAppData()->ConnectMode = CONNECT_MODE_ONLINE;
    Show();
    // The click on the page's button sets which controls are enabled, according to the connect
    // mode at that moment. That is why the button is clicked again after the mode changes below.
    window->CtlSpBtnAuth->Click();
    EXPECT_TRUE(window->ExternCmdAuthCom->Enabled());
    EXPECT_TRUE(window->CtlBtnChgPasswd->Enabled());
    window->ExternCmdAuthCom->SetItemIndex(1);
    EXPECT_EQ(window->SaveData(), 1);
    // The setting is held twice, in the system data and in the record that is sent. A save that
    // updated one of them alone would leave the two at odds.
    EXPECT_EQ(GetSysDataHv470()->SysSetting63, 1);
    EXPECT_EQ(GetAppData8()->Settings.SysSetting63, 1);
    // Offline the mixer's own authentication settings cannot be changed.
    GetAppData()->ConnectMode = CONNECT_MODE_OFFLINE;
    window->CtlSpBtnAuth->Click();
    EXPECT_FALSE(window->CtlBtnChgPasswd->Enabled());
    EXPECT_FALSE(window->ExternCmdAuthCom->Enabled());
    EXPECT_TRUE(window->CtlBtnChgVerupPasswd->Enabled());
    window->CtlBtnChgVerupPasswd->Click();
    // The whole list is compared, so this also shows that the page clicks and the save before it
    // called nothing on the host.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"verup 1"}));
}

// A value the mixer changed while the window was open stays: the save
// writes only what the operator changed.
TEST_F(Hv470WindowTest, AValueTheMixerChangedMeanwhileIsNotWrittenBack) {
    GetAppData()->ConnectMode = CONNECT_MODE_ONLINE;
    Load();
    // The window was loaded with 1 and its box still shows that. If the save compared the box with
    // the live record, it would take the 1 for an edit and undo the mixer's change.
    hvtest::Cur470().Settings.LevelPeakHold = 0;  // a notice arrives
    window->SysManualItemSelCtlCmb->SetItemIndex(1);
    // The 1 comes from the manual scope alone, the one item whose box differs from what was
    // loaded.
    EXPECT_EQ(window->SaveData(), 1);
    EXPECT_EQ(hvtest::Cur470().Settings.LevelPeakHold, 0);
    EXPECT_EQ(hvtest::Cur470().Settings.ManualItemSel, 1);
}

TEST_F(Hv470WindowTest, LoadingShowsTheStoredSettings) {
    GetSysDataHv470()->SlotCard = 2;
    Load();
    EXPECT_EQ(Shown(window->SysLevelItemPeakCtlCmb), "2s");
    EXPECT_EQ(Shown(window->SysLcdItemDeleyCtlCmb), "FRAME");
    EXPECT_EQ(Shown(window->SysStartPatternMem), "3");
    EXPECT_EQ(window->SysSlotSet->Caption().ToUtf8(), " AECカード(ZQ-OC330) ");
    EXPECT_FALSE(window->AudioAECCmbs[0]->Visible()) << "only card 1 is the AEC card";
    EXPECT_EQ(window->ScrollBoxAudio->VertScrollBar()->Range(), 2010);
    // Until it is opened a fader box holds just its own channel; the full list is made when it
    // drops down.
    EXPECT_EQ(Texts(window->CustomFaderCmbs[0][0]), (std::vector<std::string>{"IN 5"}));
    EXPECT_EQ(window->SysCustom1ItemNameEdit->Text(), "STAGE");
    EXPECT_EQ(Shown(window->ConInput[0]), "VCA");
    EXPECT_EQ(Shown(window->ConInputParam[0]), "MTX 3");
    // The row is not the id: the setting is 69, and the list has no rows for some of the lower
    // ids, so MTX 3 stands at 51.
    EXPECT_EQ(window->ConInputParam[0]->ItemIndex(), 51);
    // The stored setting is 16, and the patterns are shown counting from one.
    EXPECT_EQ(Shown(window->ConOutputParam[3]), "17");
    // The same window is loaded again with the AEC card: the AEC rows appear and the scroll range
    // grows by 370, from 2010 to 2380.
    GetSysDataHv470()->SlotCard = 1;
    Load();
    EXPECT_TRUE(window->AudioAECCmbs[0]->Visible());
    EXPECT_EQ(window->ScrollBoxAudio->VertScrollBar()->Range(), 2380);
}

// --- custom layers ---------------------------------------------------------------------------------

TEST_F(Hv470WindowTest, AFaderBoxOffersWhatNoOtherFaderOfItsLayerHolds) {
    Show();
    struct Case {
        int layer, fader;
        size_t items;
        const char* selected;
        int index;
        std::vector<std::string> missing;
    };
    // The complete list has 66 rows. The first fader loses the three channels its layer's other
    // faders hold, leaving 63, and keeps its own. The fourth holds nothing and loses all four,
    // leaving 62. BUS 3 stands at 33: OFF, the 30 inputs left, and two buses come before it.
    const Case cases[] = {
        {0, 0, 63, "IN 5", 4, {"IN 1", "BUS 3", "MTX 4"}},
        {0, 2, 63, "BUS 3", 33, {"IN 1", "IN 5", "MTX 4"}},
        {0, 3, 62, "OFF", 0, {"IN 1", "IN 5", "BUS 3", "MTX 4"}},
        {1, 3, 65, "OFF", 0, {"IN 2"}},
    };
    for (const Case& c : cases) {
        TComboBox* box = window->CustomFaderCmbs[c.layer][c.fader];
        // The opening makes the list from the assignments of that moment, so the rows can be
        // checked only after it.
        OpenAndClose(box);
        const auto items = Texts(box);
        EXPECT_EQ(items.size(), c.items) << c.layer << "/" << c.fader;
        EXPECT_EQ(Shown(box), c.selected);
        EXPECT_EQ(box->ItemIndex(), c.index);
        for (const std::string& m : c.missing) EXPECT_EQ(std::count(items.begin(), items.end(), m), 0) << m;
        EXPECT_EQ(std::count(items.begin(), items.end(), "IN 2"), c.layer == 0 ? 1 : 0)
            << "the other layer's channels are offered";
    }
    EXPECT_EQ(window->CustomFaderAssign[0][0], 4) << "opening and closing changes nothing";
}

TEST_F(Hv470WindowTest, AChosenChannelIsTakenAtOnceAndFreedByOff) {
    Show();
    Pick(window->CustomFaderCmbs[0][8], "MTX 16");
    // The window's own assignment changes with the choice, before any save; the lists of the other
    // faders are made from it.
    EXPECT_EQ(window->CustomFaderAssign[0][8], 82);
    // The neighbour's list has to be opened afresh to reflect the choice, here and again after the
    // channel is freed.
    OpenAndClose(window->CustomFaderCmbs[0][9]);
    auto items = Texts(window->CustomFaderCmbs[0][9]);
    EXPECT_EQ(std::count(items.begin(), items.end(), "MTX 16"), 0);
    Pick(window->CustomFaderCmbs[0][8], "OFF");
    EXPECT_EQ(window->CustomFaderAssign[0][8], 255);
    OpenAndClose(window->CustomFaderCmbs[0][9]);
    items = Texts(window->CustomFaderCmbs[0][9]);
    EXPECT_EQ(std::count(items.begin(), items.end(), "MTX 16"), 1);
    // The layer is saved as its 16 ids.
    Pick(window->CustomFaderCmbs[0][3], "OSC");
    // Switched late, so that the save is counted without the whole-record store that belongs to
    // the offline mode.
    GetAppData()->ConnectMode = CONNECT_MODE_ONLINE;
    hvtest::RecordingLink link;
    EXPECT_EQ(window->SaveData(), 1);
    EXPECT_EQ(hvtest::Cur470().CustomLayerCh[0][3], 66);
    // Two faders were touched, but a layer is stored by one call with all 16 ids.
    EXPECT_EQ(link.Releases(), 1) << "one SetCustomLayerChList";
}

TEST_F(Hv470WindowTest, ALastFaderSelectsTheLastItem) {
    auto& cur = hvtest::Cur470();
    for (int f = 0; f < 16; ++f) cur.CustomLayerCh[1][f] = 255;
    // MTX 16 is the last of the 66 rows. OSC and BUS 1, held by two other faders, both come before
    // it and are left out, so 64 rows remain and it moves from 65 to 63.
    cur.CustomLayerCh[1][8] = 82;
    cur.CustomLayerCh[1][0] = 66;
    cur.CustomLayerCh[1][15] = 48;
    Show();
    TComboBox* box = window->CustomFaderCmbs[1][8];
    OpenAndClose(box);
    EXPECT_EQ(box->Items()->Count(), 64);
    EXPECT_EQ(box->ItemIndex(), 63);
    EXPECT_EQ(Shown(box), "MTX 16");
}

TEST_F(Hv470WindowTest, TheNameRuleRevertsTheWholeName) {
    Load();
    TEdit* edit = window->SysCustom1ItemNameEdit;
    struct Case {
        const char16_t* typed;
        const char* shown;
    };
    // The order of the rows matters, because a refused name brings back the last accepted one. The
    // final two are refused and both return to the name accepted just before them.
    const Case cases[] = {
        {u"ABCD1234", "ABCD1234"},   // eight letters or digits
        {u"ABCD12345", "ABCD1234"},  // nine characters set by code: refused whole
        {u"", ""},                   // empty is accepted
        {u"A~\"B", "A~\"B"},         // the tilde and the quote are accepted
        {u"Caf\u00e9", "A~\"B"},     // above code 128: the last accepted name, whole
        {u"ステージ", "A~\"B"},
    };
    for (const Case& c : cases) {
        edit->SetText(UnicodeString(c.typed));
        EXPECT_EQ(edit->Text().ToUtf8(), c.shown) << UnicodeString(c.typed).ToUtf8();
    }
    // The window's memory of the last accepted name, from which a refusal restores the edit.
    EXPECT_EQ(window->CustomLayerNameKept[0].ToUtf8(), "A~\"B");
}

// --- operation units -----------------------------------------------------------------------------

TEST_F(Hv470WindowTest, AUnitFaderListHidesLinkedSecondHalvesAndWhatTheUnitsOtherFadersHold) {
    auto& cur = hvtest::Cur470();
    // Empties the unit's sixteen faders, so that just the assignments made below take channels out
    // of its lists.
    for (int f = 0; f < 16; ++f) cur.PatchUnit.UnitFaderCh[0][f] = 255;
    hvtest::MakeStereo470(0);             // IN 1/2
    hvtest::MakeStereo470(81);            // MTX 15/16
    cur.PatchUnit.UnitFaderCh[0][3] = 1;  // stored on IN 2
    Load();
    // Asks for the list directly, without opening a box. It is made anew at each call, so a change
    // of the assignments counts at once.
    const auto list = [&](int fader) {
        std::vector<std::string> out;
        for (const UnicodeString& s : window->BuildOpUnitFaderList(0, fader)) out.push_back(s.ToUtf8());
        return out;
    };
    auto items = list(0);
    EXPECT_EQ(std::count(items.begin(), items.end(), "IN 2"), 0);
    EXPECT_EQ(std::count(items.begin(), items.end(), "IN 1"), 1);
    // MTX 16 is the second half of a pair and has no row, so the list ends one earlier.
    EXPECT_EQ(items.back(), "MTX 15");
    window->OpUnitFaderAssign[0][1] = 0;  // another fader on IN 1
    items = list(0);
    EXPECT_EQ(std::count(items.begin(), items.end(), "IN 1"), 0);
    window->OpUnitFaderAssign[0][2] = 82;  // another on MTX 16
    items = list(0);
    // The other fader holds the second half, and that takes the first half out of this list as
    // well: MTX 15 goes and MTX 14 is last.
    EXPECT_EQ(items.back(), "MTX 14");
    // The stored IN 2 beside IN 1 shows as OFF and keeps its id.
    window->SetOpUnitFaderCmb(window->FdFaderCmbs[0][3], 1, 0);
    EXPECT_EQ(Shown(window->FdFaderCmbs[0][3]), "OFF");
    EXPECT_EQ(window->OpUnitFaderAssign[0][3], 1);
}

TEST_F(Hv470WindowTest, AKeysFunctionSetsItsListsAndAllEightKeysOfTheUnitAreSaved) {
    GetAppData()->ConnectMode = CONNECT_MODE_ONLINE;
    Show();
    Pick(window->KeyFuncCmbs[2][1], "パターンメモリー呼び出し");
    EXPECT_EQ(window->KeyParamCmbs[2][1]->Items()->Count(), 32);
    EXPECT_EQ(Shown(window->KeyParamCmbs[2][1]), "1");
    // The first code is the chosen function and the second its parameter, reset to the first row.
    EXPECT_EQ(window->OpUnitKeyAssign[2][1].Code[0], 2);
    EXPECT_EQ(window->OpUnitKeyAssign[2][1].Code[1], 0);
    Pick(window->KeyFuncCmbs[2][1], "ミュートグループON/OFF");
    EXPECT_EQ(Texts(window->KeyTypeCmbs[2][1]), (std::vector<std::string>{"短押し"}));
    // OFF needs neither parameter nor data, so the rows left by the functions before it have to
    // go.
    Pick(window->KeyFuncCmbs[2][1], "OFF");
    EXPECT_EQ(window->KeyParamCmbs[2][1]->Items()->Count(), 0);
    EXPECT_EQ(window->KeyDataCmbs[2][1]->Items()->Count(), 0);
    // Another key of the same unit, so the save has two edited keys but one changed unit.
    window->KeyNameEdits[2][5]->SetText(u"ステージ左");
    hvtest::RecordingLink link;
    EXPECT_EQ(window->SaveData(), 1);
    EXPECT_EQ(link.Releases(), 8) << "the unit's eight keys, no other unit's";
    // The edit holds Unicode text and the record code page 932 bytes, so the expected name is
    // converted before comparing.
    EXPECT_EQ(std::string(hvtest::Cur470().PatchUnit.UnitKey[2][5].Label), UnicodeToCp932(u"ステージ左"));
}

TEST_F(Hv470WindowTest, AKeyNameOfSixteenDoubleByteCharactersTakesThirtyTwoBytesAndItsTerminator) {
    Load();
    UnicodeString name;
    // Sixteen characters of two bytes each make 32, and the terminator needs a place after them.
    for (int i = 0; i < 16; ++i) name += u'あ';
    window->KeyNameEdits[0][0]->SetText(name);
    // The window is loaded but not shown, so the focus cannot leave the edit; its exit handler is
    // called directly.
    window->FdAssKeyTxtExit(window->KeyNameEdits[0][0]);
    const KEY_ASSIGN_RECORD& r = window->OpUnitKeyAssign[0][0];
    EXPECT_EQ(std::strlen(r.Label), 32u);
    EXPECT_EQ(window->OpUnitKeyChanged[0], 1);
    // The mark is cleared by hand. The second exit then shows whether the handler compares the
    // bytes or marks the unit each time.
    window->OpUnitKeyChanged[0] = 0;
    window->FdAssKeyTxtExit(window->KeyNameEdits[0][0]);
    EXPECT_EQ(window->OpUnitKeyChanged[0], 0) << "the same bytes mark nothing";
}

// --- audio -----------------------------------------------------------------------------------------

TEST_F(Hv470WindowTest, TheExclusiveListsOfTheAudioPage) {
    auto& cur = hvtest::Cur470();
    // The slots of both mixers lie in one array, eight to a mixer: index 12 is 8 + 4, the fifth
    // slot of the second.
    cur.PatchUnit.AutoMixerCh[9 + 3] = 6;  // mixer 2 slot 5 on IN 7
    cur.PatchUnit.AutoMixerCh[1] = 2;      // mixer 1 slot 2 on IN 3
    cur.PatchUnit.AutoMixerCh[5] = 8;      // mixer 1 slot 6 on IN 9
    GetSysDataHv470()->SlotCard = 1;
    cur.PatchUnit.AecAssign[2].InputCh = 49;  // AEC3 on BUS 2
    cur.PatchUnit.AecAssign[0].InputCh = 4;   // AEC1 on IN 5
    cur.PatchUnit.AecAssign[7].InputCh = 48;  // AEC8 on BUS 1
    // The remaining AEC channels are freed, so that the rows missing from the list below are
    // exactly those set here.
    for (int n : {1, 3, 4, 5, 6}) cur.PatchUnit.AecAssign[n].InputCh = 255;
    Show();
    TComboBox* am = window->AudioMixerAMCmbs[12];
    OpenAndClose(am);
    // OFF and 32 inputs make 33, less IN 3 and IN 9, which slots of the other mixer hold: 31. IN 3
    // lies before IN 7, so IN 7 moves from row 7 to 6.
    EXPECT_EQ(am->Items()->Count(), 31);
    EXPECT_EQ(am->ItemIndex(), 6);
    EXPECT_EQ(Shown(am), "IN 7");
    TComboBox* aec = window->AudioAECCmbs[2];
    OpenAndClose(aec);
    auto items = Texts(aec);
    // OFF, the inputs without IN 5 and the buses without BUS 1. BUS 2 therefore follows directly
    // on the 31 inputs, at row 32.
    EXPECT_EQ(items.size(), 1u + 31u + 15u);
    EXPECT_EQ(aec->ItemIndex(), 32);
    EXPECT_EQ(Shown(aec), "BUS 2");
    EXPECT_EQ(std::count(items.begin(), items.end(), "IN 5"), 0);
    // A D-NOTCH choice is taken at once and no longer offered to the others.
    Pick(window->AudioDnotchCmbs[1], "IN 12");
    EXPECT_EQ(window->AudioDnotchAssign[1], 11);
    OpenAndClose(window->AudioDnotchCmbs[0]);
    items = Texts(window->AudioDnotchCmbs[0]);
    EXPECT_EQ(std::count(items.begin(), items.end(), "IN 12"), 0);
    // A freed channel is offered again.
    Pick(window->AudioMixerAMCmbs[1], "IN 4");
    OpenAndClose(window->AudioMixerAMCmbs[8]);
    items = Texts(window->AudioMixerAMCmbs[8]);
    EXPECT_EQ(std::count(items.begin(), items.end(), "IN 3"), 1);
    EXPECT_EQ(std::count(items.begin(), items.end(), "IN 4"), 0);
}

TEST_F(Hv470WindowTest, TheTwoAecReferenceSourcesExcludeEachOther) {
    GetSysDataHv470()->SlotCard = 1;
    hvtest::Cur470().PatchUnit.AecAssign[9].InputCh = 51;  // REF2 on BUS 4
    hvtest::Cur470().PatchUnit.AecAssign[8].InputCh = 2;   // REF1 on IN 3
    Show();
    window->AudioAECREF1->SetDroppedDown(true);
    // The event loop has to run before the list is read, after opening and again after closing.
    hvtest::Pump();
    auto items = Texts(window->AudioAECREF1);
    // OFF, 32 inputs and 16 buses make 49, less the one the other source holds. Closing brings the
    // full 49 rows back, and the selection has to survive both refills.
    EXPECT_EQ(items.size(), 48u);
    EXPECT_EQ(std::count(items.begin(), items.end(), "BUS 4"), 0);
    EXPECT_EQ(Shown(window->AudioAECREF1), "IN 3");
    window->AudioAECREF1->SetDroppedDown(false);
    hvtest::Pump();
    EXPECT_EQ(window->AudioAECREF1->Items()->Count(), 49);
    EXPECT_EQ(Shown(window->AudioAECREF1), "IN 3");
    // Choosing OFF for an AEC channel keeps its reference choice.
    window->AudioAECREFCmbs[0]->SetItemIndex(1);
    Pick(window->AudioAECCmbs[0], "OFF");
    EXPECT_EQ(Shown(window->AudioAECREFCmbs[0]), "AEC REF2");
}

TEST_F(Hv470WindowTest, AStereoMatrixPairKeepsOneEqType) {
    // Ids 69 and 70, whose boxes are numbers 2 and 3. The choice below is made on the second half
    // and has to reach the first.
    hvtest::MakeStereo470(69);  // MTX 3/4
    Show();
    Pick(window->AudioGeqCmbs[3], "PEQ+XOVER(HPF)");
    EXPECT_EQ(Shown(window->AudioGeqCmbs[2]), "PEQ+XOVER(HPF)");
    // MTX 5 and 6 are not a pair, so the box of the sixth must keep what it showed when the fifth
    // is changed.
    const std::string sixth = Shown(window->AudioGeqCmbs[5]);
    Pick(window->AudioGeqCmbs[4], "PEQ+XOVER(LPF)");
    EXPECT_EQ(Shown(window->AudioGeqCmbs[5]), sixth);
}

TEST_F(Hv470WindowTest, DNotchUnitsTakenOffCloseTheOptionFrameOnce) {
    auto& cur = hvtest::Cur470();
    // The test settings leave every D-NOTCH unit without a channel, so two have to be given one
    // before they can be taken off.
    cur.PatchUnit.DnotchAssign[2] = 3;
    cur.PatchUnit.DnotchAssign[4] = 5;
    GetAppData()->ConnectMode = CONNECT_MODE_ONLINE;
    Show();
    Pick(window->AudioDnotchCmbs[2], "OFF");
    Pick(window->AudioDnotchCmbs[4], "OFF");
    EXPECT_EQ(window->SaveData(), 1);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"dnotch"}));
    EXPECT_EQ(cur.PatchUnit.DnotchAssign[2], 255);
}

// --- contacts -------------------------------------------------------------------------------------

TEST_F(Hv470WindowTest, AContactModeRefillsItsParameterFromTheFirstItem) {
    Show();
    const std::string third = Shown(window->ConInput[2]);
    struct Case {
        TComboBox* mode;
        TComboBox* param;
        const char* choice;
        size_t items;
        const char* selected;
    };
    // The rows run in order on the same window. Contact 1 starts as VCA on MTX 3; after OFF has
    // emptied its parameter, choosing VCA again has to begin at IN 1 and not return to the old
    // channel.
    const Case cases[] = {
        {window->ConInput[0], window->ConInputParam[0], "OFF", 0, ""},
        {window->ConInput[0], window->ConInputParam[0], "VCA", 65, "IN 1"},
        {window->ConInput[1], window->ConInputParam[1], "パターンメモリー呼び出し", 32, "1"},
        {window->ConOutput[3], window->ConOutputParam[3], "外部機器制御", 2, "ワンショット(500ms)"},
        {window->ConOutput[3], window->ConOutputParam[3], "常時ブレイク", 0, ""},
    };
    for (const Case& c : cases) {
        Pick(c.mode, c.choice);
        EXPECT_EQ(static_cast<size_t>(c.param->Items()->Count()), c.items) << c.choice;
        EXPECT_EQ(Shown(c.param), c.selected) << c.choice;
    }
    EXPECT_EQ(Shown(window->ConInput[2]), third) << "rows are independent";
}

// --- pages -----------------------------------------------------------------------------------------

TEST_F(Hv470WindowTest, PagesKeepTheirScrollAndEveryOpeningStartsAtTheTop) {
    Show();
    window->CtlSpBtnAudio->Click();
    window->ScrollBoxAudio->VertScrollBar()->SetPosition(400);
    window->CtlSpBtnKey->Click();
    EXPECT_EQ(window->CtlPage->ActivePageIndex(), 1);
    window->CtlSpBtnAudio->Click();
    EXPECT_EQ(window->ScrollBoxAudio->VertScrollBar()->Position(), 400);
    // The page takes the focus when it is shown, so that the keys and the wheel reach its scroll
    // box.
    EXPECT_EQ(window->ActiveControl(), window->ScrollBoxAudio);
    bool handled = false;
    // One notch of the wheel towards the operator is -120 and moves the page down by 120, from 400
    // to 520.
    window->FormMouseWheel(window.get(), TShiftState(), -120, TPoint(), handled);
    EXPECT_TRUE(handled);
    EXPECT_EQ(window->ScrollBoxAudio->VertScrollBar()->Position(), 520);
    // The remembered position has to follow the wheel as well, or returning to the page would
    // bring back 400.
    EXPECT_EQ(window->AudioScrollPos, 520);
    window->SetInitActiveSheet();
    EXPECT_EQ(window->CtlPage->ActivePageIndex(), 0);
    EXPECT_TRUE(window->CtlSpBtnSys->Down());
    EXPECT_EQ(window->ScrollBoxAudio->VertScrollBar()->Position(), 0);
}

// OK online: a refused transfer shows the error, keeps the window open and
// the next OK transfers again.
TEST_F(Hv470WindowTest, ARefusedTransferKeepsTheWindowAndTheNextOkTransfersAgain) {
    GetAppData()->ConnectMode = CONNECT_MODE_ONLINE;  // the link itself has no connection
    Load();
    window->SysLevelItemPeakCtlCmb->SetItemIndex(0);
    hvtest::ErrorBoxRecorder boxes;
    window->CtlBtnOK->Click();
    // The refusal is reported once. The changed byte is already in the image by then; what failed
    // is the sending.
    EXPECT_EQ(boxes.calls, std::vector<std::string>{"comm 3"});
    EXPECT_EQ(window->ModalResult(), 0);
    EXPECT_TRUE(window->TransferPending());
    // This save finds no new edit. The pending mark left by the refusal is what makes it ask for
    // the transfer again.
    window->CtlBtnOK->Click();
    EXPECT_EQ(boxes.calls.size(), 2u) << "nothing changed, and still the transfer is asked for";
    // Offline the changes stay in the image and the window closes.
    GetAppData()->ConnectMode = CONNECT_MODE_OFFLINE;
    // Offline a pending transfer does not hold the window open, and no further error box appears.
    window->CtlBtnOK->Click();
    EXPECT_EQ(window->ModalResult(), mrOk);
    EXPECT_EQ(boxes.calls.size(), 2u);
}

// The window the main window makes builds its operation units one a turn of
// the event loop once it is open. Before they are made, OK writes nothing;
// once made, by those turns or at once by the page's button, the page looks
// to the pixel as the page of a window made at once, and the same edits save
// the same bytes.
TEST_F(Hv470WindowTest, OperationUnitsMadeWhileOpenShowAndSaveAsUnitsMadeAtOnce) {
    auto& cur = hvtest::Cur470();
    std::memcpy(cur.PatchUnit.UnitInfo[3].Name, "RB330-FOH", 10);
    cur.PatchUnit.UnitKey[2][1].Code[0] = 3;
    cur.PatchUnit.UnitKey[2][1].Code[1] = 2;
    cur.PatchUnit.UnitKey[2][1].Code[2] = 5;
    std::memcpy(cur.PatchUnit.UnitKey[2][1].Label, "PJ ON", 6);
    cur.PatchUnit.UnitFaderCh[1][4] = 50;
    // Taken with the unit's name, key and fader in place, so that every window below loads the
    // same units.
    const Image before = Image::Take();
    // An operator's edits on the unit page; the records as OK leaves them.
    const auto edited = [&](TFmUtilityWinHv470* w) {
        // Restored before and after, so that each window is edited from the same bytes and leaves
        // the records as it found them for the next.
        before.Restore();
        w->SetInitActiveSheet();
        w->LoadData();
        w->CtlSpBtnKey->Click();
        Pick(w->KeyFuncCmbs[2][1], "パターンメモリー呼び出し");
        w->KeyNameEdits[5][0]->SetText("KEY");
        w->SaveData();
        const Image after = Image::Take();
        before.Restore();
        return after;
    };
    for (const bool byButton : {false, true}) {
        SCOPED_TRACE(byButton ? "made by the page's button" : "made by the turns of the loop");
        // The second argument asks for the operation units to be made later, which the check of
        // UnitsBuilt below confirms.
        std::unique_ptr<TFmUtilityWinHv470> later(new TFmUtilityWinHv470(&host, true));
        later->AfterConstruction();
        later->SetInitActiveSheet();
        later->LoadData();
        EXPECT_FALSE(later->UnitsBuilt());
        hvtest::RecordingLink link;
        // The controls of the units do not exist yet. A save at this point must not take their
        // absence for an edit and overwrite the stored units.
        EXPECT_EQ(later->SaveData(), 0);
        EXPECT_EQ(link.Count(), 0u);
        EXPECT_TRUE(Image::Take() == before);

        Show();
        hvtest::ShowActive(later.get());
        if (!byButton) {
            EXPECT_TRUE(hvtest::PumpUntil([&] { return later->UnitsBuilt(); }));
        }
        // The click has to make whatever units are still missing before it returns: the check
        // after it comes without another turn of the event loop.
        later->CtlSpBtnKey->Click();
        EXPECT_TRUE(later->UnitsBuilt());
        window->CtlSpBtnKey->Click();
        // The last position asks for more than the page has, so that the bottom end is compared
        // too.
        for (int at : {0, 1400, 3000, 100000}) {
            window->ScrollBoxKey->VertScrollBar()->SetPosition(at);
            later->ScrollBoxKey->VertScrollBar()->SetPosition(at);
            // Lets both windows repaint at the new position before their pictures are taken.
            hvtest::Pump();
            EXPECT_EQ(hvtest::Grab(later.get()), hvtest::Grab(window.get())) << "scrolled to " << at;
        }
        const Image saved = edited(window.get());
        // Without this, two saves that both changed nothing would pass as equal.
        EXPECT_FALSE(saved == before);
        EXPECT_TRUE(edited(later.get()) == saved);
    }
}
