/*
 * Builds the settings window's pages in code, fills them from the current, system and application
 * data, keeps exclusive drop-downs consistent during editing, and copies the choices back into a
 * settings image. Controls are created under fixed names, and SetCaptions finds many of them again
 * by those names. LoadData and ReadBack mirror each other for the console's settings, so a setting
 * added to one belongs in the other with the same field and item order. AfterStore then runs the
 * setters for the links and inserts that depend on what was stored.
 */
#include "Utilitywin.h"

#include <algorithm>
#include <cstring>

#include "Chnumber.h"
#include "Chtopology.h"
#include "Gdataram.h"
#include "Getdata.h"
#include "Hvcommon.h"
#include "Setdata.h"

namespace {

constexpr int kClientWidth = 932;
constexpr int kClientHeight = 652;
constexpr int kSysRange = 3100;
constexpr int kAudioRange = 900;
// Values of a slot's input function, SlotFunc[slot][0]. AfterStore switches off the inserts of a
// group of 16 inputs when no slot holds the value for that group.
constexpr BYTE kInsReturn1To16 = 3;
constexpr BYTE kInsReturn17To32 = 2;
constexpr BYTE kLineInputCard = 1;
constexpr BYTE kFaderLink = 1;

// MATRIX 13, the first of the four matrices whose EQ mode the audio page sets.
constexpr int kMatrix13 = OldCh::Matrix.First + 12;

}  // namespace

TFmUtilityWin::TFmUtilityWin(TComponent* owner) : TFmUtilityWinOld(owner) {
    Name = "FmUtilityWin";
    SetBorderStyle(bsDialog);
    BuildFrame(kClientWidth, kClientHeight);
    SetModelKind(1);
    BuildPages(kSysRange, kAudioRange);
    // The page builders add their rows to the scroll boxes, so those have to exist by now.
    BuildSystemPage();
    BuildIoPage();
    BuildAudioPage();
    // SetCaptions looks controls up by name and uses the pointer arrays, so it may only run once
    // the page builders are done.
    OnCreate = [this](TObject*) { SetCaptions(); };
}

// --- design ------------------------------------------------------------------------------------

void TFmUtilityWin::BuildSystemPage() {
    TScrollBox* box = ScrollBoxSys;
    // y is the top of the next row. AddHeading and AddComboRow move it on themselves; after
    // AddRowCheck, AddRowLabel, AddRowCombo, AddRowEdit and AddRowText the caller adds kRowHeight,
    // otherwise the next row lands on the same line. The extra 10 separates groups.
    int y = 55;
    SysClockCateLabel = AddHeading(box, "SysClockCateLabel", y);
    SysClockItemCtlCmb = AddComboRow(box, "SysClockItemLabel", "SysClockItemCtlCmb", y, &SysClockItemLabel);
    // LoadData selects by position and passes the item count as a limit, here 5. The order of the
    // lines is thus the meaning of the stored byte, and a new line needs the limit raised too. The
    // same holds for the other fixed lists.
    SysClockItemCtlCmb->Items()->SetText("INT48K\nWCK IN\nSLOT1\nSLOT2\nSLOT3");
    y += 10;
    AddHeading(box, "SysLcdCateLabel", y);
    SysLcdItemAutoDispCtlChk = AddRowCheck(box, "SysLcdItemAutoDispCtlChk", y);
    y += kRowHeight;
    SysLcdItemAutoHomeCtlCmb = AddComboRow(box, "SysLcdItemAutoHomeLabel", "SysLcdItemAutoHomeCtlCmb", y);
    SysLcdItemAutoHomeCtlCmb->Items()->SetText("OFF\n3min\n5min");
    SysLcdItemHomeDispCtlCmb = AddComboRow(box, "SysLcdItemHomeDispLabel", "SysLcdItemHomeDispCtlCmb", y);
    SysLcdItemHomeDispCtlCmb->Items()->SetText("SINGLE\nMULTI\nMETER MONITOR");
    SysLcdItemDeleyCtlCmb = AddComboRow(box, "SysLcdItemDeleyLabel", "SysLcdItemDeleyCtlCmb", y);
    SysLcdItemDeleyCtlCmb->Items()->SetText("SECOND\nMETER");
    y += 10;
    AddHeading(box, "SysAccSwCateLabel", y);
    SysAccSwItemMonoStCtlChk = AddRowCheck(box, "SysAccSwItemMonoStCtlChk", y);
    y += kRowHeight;
    SysAccSwItemPcLinkCtlChk = AddRowCheck(box, "SysAccSwItemPcLinkCtlChk", y);
    y += kRowHeight;
    TLabel* pairLabel = nullptr;
    SysAccSwItemInputPairModeCtlCmb =
        AddComboRow(box, "SysAccSwItemInputPairModeLabel", "SysAccSwItemInputPairModeCtlCmb", y, &pairLabel);
    // Set here because SetCaptions has no string for this label.
    pairLabel->SetCaption(u"INPUTペアモード");
    y += 10;
    AddHeading(box, "SysMoniCateLabel", y);
    SysMoniItemMuteCtlCmb = AddComboRow(box, "SysMoniItemMuteLabel", "SysMoniItemMuteCtlCmb", y);
    SysMoniItemMuteCtlCmb->Items()->SetText(u"-20dB\n-30dB\n-40dB\n-50dB\n-∞");
    y += 10;
    AddHeading(box, "SysLevelCateLabel", y);
    SysLevelItemPeakCtlCmb = AddComboRow(box, "SysLevelItemPeakLabel", "SysLevelItemPeakCtlCmb", y);
    SysLevelItemPeakCtlCmb->Items()->SetText("OFF\n2sec\ninf");
    y += 10;
    AddHeading(box, "SysManualCateLabel", y);
    AddRowLabel(box, "SysManualItemSelLabel", y);
    // Stays empty for now: its two items are string resources and are added by SetCaptions.
    SysManualItemSelCtlCmb = AddRowCombo(box, "SysManualItemSelCtlCmb", y);
    y += kRowHeight + 10;
    AddHeading(box, "SysDimmerCateLabel", y);
    // The order matters twice: the index is the one used for Settings.DimmerLevel, and SetCaptions
    // lists the labels in the same order.
    const char* dimmers[] = {"OnPanel", "OnLcd", "OnLight", "OffPanel", "OffLcd", "OffLight"};
    for (int i = 0; i < 6; ++i) {
        const std::string stem = std::string("SysDimmerItem") + dimmers[i];
        DimmerCmbs[i] = AddComboRow(box, (stem + "Label").c_str(), (stem + "CtlCmb").c_str(), y);
        DimmerCmbs[i]->Items()->SetText("1\n2\n3\n4\n5\n6\n7\n8");
    }
    y += 10;
    SysRemoteCateLabel = AddHeading(box, "SysRemoteCateLabel", y);
    // The box and its label share one row, so y moves on only after both are in place.
    SysRemoteItemIn8CtlCmb = AddRowCombo(box, "SysRemoteItemIn8CtlCmb", y);
    AddRowLabel(box, "SysRemoteItemIn8Label", y);
    y += kRowHeight;
    SysRemoteItemVca1CtlCmb =
        AddComboRow(box, "SysRemoteItemVca1Label", "SysRemoteItemVca1CtlCmb", y, &SysRemoteItemVca1Label);
    SysRemoteItemVca2CtlCmb =
        AddComboRow(box, "SysRemoteItemVca2Label", "SysRemoteItemVca2CtlCmb", y, &SysRemoteItemVca2Label);
    y += 10;
    AddHeading(box, "SysUserCateLabel", y);
    // Pointers to the members let one loop create the three boxes and still leave each in its own
    // named field.
    TComboBox** users[] = {&SysUserItemOperatorCtlCmb, &SysUserItemEngineerCtlCmb, &SysUserItemAdminCtlCmb};
    const char* userNames[] = {"Operator", "Engineer", "Admin"};
    for (int i = 0; i < 3; ++i) {
        const std::string stem = std::string("SysUserItem") + userNames[i];
        *users[i] = AddComboRow(box, (stem + "Label").c_str(), (stem + "CtlCmb").c_str(), y);
        (*users[i])->Items()->Add("OFF");
        // "OFF", 32 channels and the main entry make 34 items, the limit LoadData uses. The item
        // index equals the channel number from 1 to 32, and 33 stands for the main entry.
        for (int n = 1; n <= 32; ++n) (*users[i])->Items()->Add(Format("UTILITY+CH %d ACC", n));
        (*users[i])->Items()->Add("UTILITY+MAIN ACC");
    }
    const char* rights[] = {"FadMoni", "Param", "PtnMem", "Grp", "Util", "Remote"};
    for (int i = 0; i < 6; ++i) {
        // The position in this array is the index into the stored rights, so the names must keep
        // the order of the stored bytes. The engineer's boxes below follow the same order.
        OperatorRightChks[i] = AddRowCheck(box, (std::string("SysUserItemOpe") + rights[i] + "CtlChk").c_str(), y);
        y += kRowHeight;
    }
    for (int i = 0; i < 6; ++i) {
        EngineerRightChks[i] = AddRowCheck(box, (std::string("SysUserItemEng") + rights[i] + "CtlChk").c_str(), y);
        y += kRowHeight;
    }
    y += 10;
    AddHeading(box, "SysCustomCateLabel", y);
    SysCustomItemCtlChk = AddRowCheck(box, "SysCustomItemCtlChk", y);
    y += kRowHeight;
    AddRowLabel(box, "SysCustomItemNameLabel", y);
    SysCustomItemNameEdit = AddRowEdit(box, "SysCustomItemNameEdit", y, 8);
    y += kRowHeight;
    for (int i = 0; i < 32; ++i) {
        CustomFaderCmbs[i] = AddComboRow(box, NumberedName("SysCustomItemFader", i + 1, "Label").c_str(),
                                         NumberedName("SysCustomItemFader", i + 1, "CtlCmb").c_str(), y);
        // Each source may be used by one fader only, so a change in one box has to rebuild the
        // lists of all 32.
        CustomFaderCmbs[i]->OnChange = [this](TObject* s) { SysCustomItemFaderCtlCmbChange(s); };
    }
    y += 10;
    AddHeading(box, "SysDelayCateLabel", y);
    for (int i = 0; i < 16; ++i) {
        DelayAssignCmbs[i] = AddComboRow(box, NumberedName("SysDelayItemAssign", i + 1, "Label").c_str(),
                                         NumberedName("SysDelayItemAssign", i + 1, "CtlCmb").c_str(), y);
        DelayAssignCmbs[i]->OnChange = [this](TObject* s) { SysDelayItemAssignCmbChange(s); };
    }
}

void TFmUtilityWin::BuildIoPage() {
    TScrollBox* box = ScrollBoxIO;
    int y = 55;
    AddHeading(box, "IoOutputCateLabel", y);
    // SetCaptions finds the label by exactly this spelling. A name changed in one place only would
    // leave the label without its caption, and nothing would report it.
    IoOutputItemCtlCmb = AddComboRow(box, "IoOutputItemLabe", "IoOutputItemCtlCmb", y);
    IoOutputItemCtlCmb->Items()->SetText("MATRIX OUT\nBUS OUT");
    y += 10;
    IoExtSlotCateLabel = AddHeading(box, "IoExtSlotCateLabel", y);
    for (int s = 0; s < 3; ++s) {
        // Each slot gets three rows, the card's name, its input function and its output function,
        // all named from this stem, which SetCaptions builds again in the same way.
        const std::string stem = NumberedName("IoSlot", s + 1, "Item");
        AddRowLabel(box, (stem + "NameLabel").c_str(), y);
        IoSlotNameViews[s] = AddRowText(box, (stem + "NameView").c_str(), y);
        y += kRowHeight;
        IoSlotInputCmbs[s] = AddComboRow(box, (stem + "InputLabel").c_str(), (stem + "InputCtlCmb").c_str(), y);
        IoSlotOutputCmbs[s] = AddComboRow(box, (stem + "OutputLabel").c_str(), (stem + "OutputCtlCmb").c_str(), y);
        IoSlotInputCmbs[s]->SetWidth(250);
        IoSlotOutputCmbs[s]->SetWidth(250);
        IoSlotInputCmbs[s]->OnChange = [this](TObject* o) { IoSlotItemInputCtlCmbChange(o); };
        IoSlotOutputCmbs[s]->OnChange = [this](TObject* o) { IoSlotItemOutputCtlCmbChange(o); };
        y += 10;
    }
}

void TFmUtilityWin::BuildAudioPage() {
    TScrollBox* box = ScrollBoxAudio;
    int y = 55;
    AddHeading(box, "AudioMixCateLabel", y);
    for (int n = 0; n < 14; ++n) {
        AudioMixItemAssignCmbs[n] = AddComboRow(box, NumberedName("AudioMixItemAssign", n + 1, "Label").c_str(),
                                                NumberedName("AudioMixItemAssign", n + 1, "CtlCmb").c_str(), y);
        AudioMixItemAssignCmbs[n]->Items()->SetText("PRE\nPOST");
        // The handler needs the bus number rather than the sender, so n is captured by value and
        // passed on counted from 1.
        AudioMixItemAssignCmbs[n]->OnChange = [this, n](TObject*) { AudioMixItemAssignCtlCmbChange(n + 1); };
    }
    y += 10;
    AddHeading(box, "AudioReverbCateLabel", y);
    AudioReberbItem1CtlChk = AddRowCheck(box, "AudioReberbItem1CtlChk", y);
    y += kRowHeight;
    AudioReberbItem2CtlChk = AddRowCheck(box, "AudioReberbItem2CtlChk", y);
    y += kRowHeight + 10;
    AudioDnotchCateLabel = AddHeading(box, "AudioDnotchCateLabel", y);
    AudioDnotchItemRespCtlCmb =
        AddComboRow(box, "AudioDnotchItemRespLabel", "AudioDnotchItemRespCtlCmb", y, &AudioDnotchItemRespLabel);
    AudioDnotchItemSenseCtlCmb =
        AddComboRow(box, "AudioDnotchItemSenseLabel", "AudioDnotchItemSenseCtlCmb", y, &AudioDnotchItemSenseLabel);
    y += 10;
    AddHeading(box, "AudioGepPeqCateLabel", y);
    for (int m = 0; m < 4; ++m) {
        // The array index runs from 0 to 3, while the names carry the matrix number: index 0 is
        // MATRIX 13 and index 3 is MATRIX 16.
        AudioGeqPeqCmbs[m] = AddComboRow(box, NumberedName("AudioGeq", m + 13, "PeqItemSelLabel").c_str(),
                                         NumberedName("AudioGeq", m + 13, "PeqItemSelCtlCmb").c_str(), y);
        AudioGeqPeqCmbs[m]->Items()->SetText("PEQ\nGEQ");
    }
}

void TFmUtilityWin::SetCaptions() {
    SetCaption(LoadResStr(3500));
    // A name that finds no component is skipped silently, so a caption that stays unchanged points
    // to a mismatch between the name here and the one in the builder.
    const auto text = [this](const char* name, int id) {
        if (auto* c = (FindComponent(name))) c->SetCaption(LoadResStr(id));
    };
    const char* buttons[] = {"CtlSpBtnSys", "CtlSpBtnIO", "CtlSpBtnAudio", "CtlSpBtnApp"};
    // The string ids are consecutive, so the order of the array decides which text each control
    // gets; the loops below work the same way. Inserting a name in the middle shifts all the
    // captions after it.
    for (int i = 0; i < 4; ++i) text(buttons[i], 3501 + i);
    text("SysTitleLabel", 3505);
    text("SysClockCateLabel", 3507), text("SysClockItemLabel", 3508);
    const char* lcd[] = {"SysLcdCateLabel",          "SysLcdItemAutoDispCtlChk", "SysLcdItemAutoHomeLabel",
                         "SysLcdItemHomeDispLabel",  "SysLcdItemDeleyLabel",     "SysAccSwCateLabel",
                         "SysAccSwItemMonoStCtlChk", "SysAccSwItemPcLinkCtlChk", "SysMoniCateLabel",
                         "SysMoniItemMuteLabel",     "SysLevelCateLabel",        "SysLevelItemPeakLabel",
                         "SysManualCateLabel",       "SysManualItemSelLabel"};
    // Runs from 3509 to 3522. The next two ids, 3523 and 3524, are the items of the manual box
    // filled further down, so the dimmer labels start at 3525.
    for (int i = 0; i < 14; ++i) text(lcd[i], 3509 + i);
    const char* dimmer[] = {"SysDimmerCateLabel",        "SysDimmerItemOnPanelLabel",  "SysDimmerItemOnLcdLabel",
                            "SysDimmerItemOnLightLabel", "SysDimmerItemOffPanelLabel", "SysDimmerItemOffLcdLabel",
                            "SysDimmerItemOffLightLabel"};
    for (int i = 0; i < 7; ++i) text(dimmer[i], 3525 + i);
    text("SysRemoteCateLabel", 3532), text("SysRemoteItemIn8Label", 3533);
    text("SysRemoteItemVca1Label", 3536), text("SysRemoteItemVca2Label", 3537);
    const char* user[] = {"SysUserCateLabel", "SysUserItemOperatorLabel", "SysUserItemEngineerLabel",
                          "SysUserItemAdminLabel"};
    for (int i = 0; i < 4; ++i) text(user[i], 3538 + i);
    for (int i = 0; i < 6; ++i) {
        // The operator's six captions are 3542 to 3547 and the engineer's 3548 to 3553, in the
        // order in which the boxes were created.
        OperatorRightChks[i]->SetCaption(LoadResStr(3542 + i));
        EngineerRightChks[i]->SetCaption(LoadResStr(3548 + i));
    }
    text("SysCustomCateLabel", 3590), text("SysCustomItemCtlChk", 3591), text("SysCustomItemNameLabel", 3592);
    // One string serves all 32 labels, with the number put in by FormatResStr; the delay and mix
    // labels do the same.
    for (int i = 0; i < 32; ++i)
        if (auto* l = (FindComponent(NumberedName("SysCustomItemFader", i + 1, "Label").c_str())))
            l->SetCaption(FormatResStr(3593, i + 1));
    text("SysDelayCateLabel", 3594);
    for (int i = 0; i < 16; ++i)
        if (auto* l = (FindComponent(NumberedName("SysDelayItemAssign", i + 1, "Label").c_str())))
            l->SetCaption(FormatResStr(3595, i + 1));
    text("IoTitleLabel", 3554), text("IoOutputCateLabel", 3555), text("IoOutputItemLabe", 3556);
    text("IoExtSlotCateLabel", 3557);
    for (int s = 0; s < 3; ++s) {
        const std::string stem = NumberedName("IoSlot", s + 1, "Item");
        // Three ids for each slot, name, input and output: slot 1 takes 3558 to 3560, slot 2 takes
        // 3561 to 3563 and slot 3 takes 3564 to 3566.
        text((stem + "NameLabel").c_str(), 3558 + 3 * s);
        text((stem + "InputLabel").c_str(), 3559 + 3 * s);
        text((stem + "OutputLabel").c_str(), 3560 + 3 * s);
    }
    text("AudioTitleLabel", 3567), text("AudioMixCateLabel", 3568);
    for (int n = 0; n < 14; ++n)
        if (auto* l = (FindComponent(NumberedName("AudioMixItemAssign", n + 1, "Label").c_str())))
            l->SetCaption(FormatResStr(3569, n + 1));
    const char* audio[] = {"AudioReverbCateLabel", "AudioReberbItem1CtlChk",   "AudioReberbItem2CtlChk",
                           "AudioDnotchCateLabel", "AudioDnotchItemRespLabel", "AudioDnotchItemSenseLabel"};
    for (int i = 0; i < 6; ++i) text(audio[i], 3575 + i);
    text("AudioGepPeqCateLabel", 3581);
    for (int m = 0; m < 4; ++m) text(NumberedName("AudioGeq", m + 13, "PeqItemSelLabel").c_str(), 3582 + m);
    text("AppTitleLabel", 3570), text("AppBootCateLabel", 3571), text("AppBootItemLabel", 3572);

    // Replaces both items and selects the first, so a stored choice has to be selected after this
    // has run, as LoadData does.
    const auto fill = [](TComboBox* box, int first, int second) {
        box->Items()->Clear();
        box->Items()->Add(LoadResStr(first));
        box->Items()->Add(LoadResStr(second));
        box->SetItemIndex(0);
    };
    fill(SysManualItemSelCtlCmb, 3523, 3524);
    FitComboToItems(SysManualItemSelCtlCmb);
    fill(SysRemoteItemIn8CtlCmb, 3534, 3535);
    FitComboToItems(SysRemoteItemIn8CtlCmb);
    fill(AppBootItemCtlCmb, 3573, 3574);
    FinishPages();
    ScrollBoxSys->VertScrollBar()->SetPosition(0);
}

// --- loading ------------------------------------------------------------------------------------

void TFmUtilityWin::LoadData() {
    const GST_CMN_SYSTEM_DATA_FMT& sys = *GetSysData();
    const GST_CMN_CURRENT_DATA_FMT& cur = *GetCurData();
    const GST_CMN_SYSTEM_DATA_2_FMT& sys2 = *GetSysData2();
    const GST_CMN_SETTING_DATA& s = cur.Settings;

    SetCmbIndex(SysClockItemCtlCmb, sys.ClockSource, 5);
    SetChkState(SysLcdItemAutoDispCtlChk, s.LcdAutoDisp);
    SetCmbIndex(SysLcdItemAutoHomeCtlCmb, s.LcdAutoHome, 3);
    SetCmbIndex(SysLcdItemHomeDispCtlCmb, s.LcdHomeDisp, 3);
    SetCmbIndex(SysLcdItemDeleyCtlCmb, s.LcdDelayUnit, 2);
    SetChkState(SysAccSwItemMonoStCtlChk, s.AccSwMonoSt);
    SetPairModeCmb(SysAccSwItemInputPairModeCtlCmb, cur.Console.InputPairMode);
    SetChkState(SysAccSwItemPcLinkCtlChk, s.AccSwPcLink);
    SetCmbIndex(SysMoniItemMuteCtlCmb, cur.MoniCtl.SysMoniMute, 5);
    SetCmbIndex(SysLevelItemPeakCtlCmb, s.LevelPeakHold, 3);
    SetCmbIndex(SysManualItemSelCtlCmb, s.ManualItemSel, 2);
    // These levels are stored counting from 1, unlike the plain index lists, and ReadBack uses the
    // matching GetCmbIndexFromOne. Mixing the two kinds of helper would shift every level by one.
    for (int i = 0; i < 6; ++i) SetCmbIndexFromOne(DimmerCmbs[i], s.DimmerLevel[i], 8);
    SetCmbIndex(SysRemoteItemIn8CtlCmb, s.RemoteIn8, 2);
    SetVcaChannelCmb(SysRemoteItemVca1CtlCmb, s.RemoteVca[0]);
    SetVcaChannelCmb(SysRemoteItemVca2CtlCmb, s.RemoteVca[1]);
    SetCmbIndex(SysUserItemOperatorCtlCmb, s.UserSwitch[0], 34);
    SetCmbIndex(SysUserItemEngineerCtlCmb, s.UserSwitch[1], 34);
    SetCmbIndex(SysUserItemAdminCtlCmb, s.UserSwitch[2], 34);
    for (int i = 0; i < 6; ++i) {
        // The operator's rights are kept in UserRight2 and the engineer's in UserRight1. ReadBack
        // uses the same pairing, so the two places can only be changed together.
        SetChkState(OperatorRightChks[i], s.UserRight2[i]);
        SetChkState(EngineerRightChks[i], s.UserRight1[i]);
    }
    SetChkState(SysCustomItemCtlChk, cur.Console.CustomLayerOn);
    SetEditName(SysCustomItemNameEdit, cur.Console.CustomLayerName, 8);

    BYTE faders[32];
    // First each box is set up with its own source, and only then are the sources in use taken out
    // of the other boxes. Excluding inside this loop would miss the boxes that have not been
    // filled yet. The array keeps the sources for that second pass, and the delay boxes below work
    // the same way.
    for (int i = 0; i < 32; ++i) SetCustomFaderCmb(CustomFaderCmbs[i], faders[i] = cur.CustomLayerCh[i]);
    ExcludeAssignedCustomFaderSources(faders);
    BYTE delays[16];
    for (int i = 0; i < 16; ++i) SetDelayAssignCmb(DelayAssignCmbs[i], delays[i] = sys2.DelaySource[i]);
    ExcludeAssignedDelaySources(delays);

    SetCmbIndex(IoOutputItemCtlCmb, cur.Console.IoOutputItem, 2);
    BYTE cards[3], inputs[3], outputs[3];
    for (int s3 = 0; s3 < 3; ++s3) {
        cards[s3] = sys.SlotCard[s3];
        SetSlotCardName(IoSlotNameViews[s3], cards[s3]);
        // Index 0 of a slot's function pair is the input side and index 1 the output side.
        inputs[s3] = cur.Console.SlotFunc[s3][0];
        outputs[s3] = cur.Console.SlotFunc[s3][1];
    }
    UpdateSlotInputCmbs(cards, inputs);
    UpdateSlotOutputCmbs(cards, outputs);

    // The page shows one PRE/POST word and one notch setting for the whole console and takes them
    // from INPUT 1. ReadBack writes them to many inputs, so a differing value in another input's
    // record is not visible here.
    const GST_CMN_DSPCTL_DSP_INFO* input1 = DspRecord(cur, 0);
    SetBusPrePostCmbs(input1 ? static_cast<WORD>(input1->Assign.AuxPrePost) : 0);
    const GST_CMN_DSPCTL_DSP_INFO* bus13 = DspRecord(cur, OldCh::Rev1Bus);
    const GST_CMN_DSPCTL_DSP_INFO* bus14 = DspRecord(cur, OldCh::Rev2Bus);
    // Each reverb's switch is read from the record of its own bus and from its own entry there:
    // entry 0 on bus 13, entry 1 on bus 14. A missing record shows as off.
    SetChkState(AudioReberbItem1CtlChk, bus13 ? bus13->Reverb[0].RevSw == 1 : 0);
    SetChkState(AudioReberbItem2CtlChk, bus14 ? bus14->Reverb[1].RevSw == 1 : 0);
    SetDnotchRespCmb(AudioDnotchItemRespCtlCmb, input1 ? input1->DNotch.DnotchResponse : 0);
    SetDnotchSenseCmb(AudioDnotchItemSenseCtlCmb, input1 ? input1->DNotch.DnotchSense : 0);
    for (int m = 0; m < 4; ++m) {
        const GST_CMN_DSPCTL_DSP_INFO* matrix = DspRecord(cur, kMatrix13 + m);
        SetCmbIndex(AudioGeqPeqCmbs[m], matrix ? matrix->Eq.EqMode : 0, 2);
    }
    // This choice comes from the application's data, not from the console's, which is why ReadBack
    // does not touch it.
    SetCmbIndex(AppBootItemCtlCmb, GetAppData()->AutoConnect, 2);
}

// --- the editing rules ---------------------------------------------------------------------------

void TFmUtilityWin::SetBusPrePostCmbs(WORD word) {
    // Bit n - 1 belongs to bus n, and its value is the item index, 0 for PRE and 1 for POST. The
    // word 0x0005 shows buses 1 and 3 as POST and the other twelve as PRE.
    for (int n = 1; n <= 14; ++n) AudioMixItemAssignCmbs[n - 1]->SetItemIndex((word >> (n - 1)) & 1);
}

// The reverse of SetBusPrePostCmbs. The word is built from zero, so bits 14 and 15, which have no
// box, come out as 0. *word is written, and 1 returned, only when the result differs from what it
// held.
int TFmUtilityWin::GetBusPrePostBits(WORD* word) {
    WORD next = 0;
    for (int n = 1; n <= 14; ++n)
        if (AudioMixItemAssignCmbs[n - 1]->ItemIndex() != 0) next |= static_cast<WORD>(1u << (n - 1));
    if (next == *word) return 0;
    *word = next;
    return 1;
}

// Takes the bus number counted from 1. On a stereo bus the new choice is copied to the other half
// of the pair; a mono bus keeps its choice to itself.
void TFmUtilityWin::AudioMixItemAssignCtlCmbChange(int bus) {
    // A stereo bus pair has one pick-off point.
    if (!IsStereoCh(GetDspCh(OldCh::Bus.At(bus - 1)))) return;
    // Pairs start on odd numbers: bus 5 gives 6 and bus 6 gives 5. With 14 buses the partner is
    // always one that has a box.
    const int partner = bus & 1 ? bus + 1 : bus - 1;
    AudioMixItemAssignCmbs[partner - 1]->SetItemIndex(AudioMixItemAssignCmbs[bus - 1]->ItemIndex());
}

// Rebuilds the three boxes of one direction from the cards and the wanted functions, then makes
// the choices exclusive. It works in two passes because a box may end up showing something other
// than the function asked for, and only what is really shown may be removed from its neighbours.
void TFmUtilityWin::RefillSlots(std::array<TComboBox*, 3>& boxes, bool inputs, const BYTE (&card)[3],
                                const BYTE (&function)[3]) {
    for (TComboBox* box : boxes) box->Items()->Clear();
    for (int s = 0; s < 3; ++s) {
        if (inputs) SetSlotInputFuncCmb(boxes[s], card[s], function[s]);
        else SetSlotOutputFuncCmb(boxes[s], card[s], function[s]);
        // A box without a choice stays without one: a list's cap must not
        // pick a function that another slot holds.
        if (function[s] == 255) boxes[s]->SetItemIndex(-1);
    }
    // What each box shows (after the caps) is taken out of the others; a
    // slot beside a line input card in slot 3 never offers its inputs.
    BYTE shown[3];
    // Read after all three boxes are filled and before anything is removed, so the removals below
    // work from one consistent picture.
    for (int s = 0; s < 3; ++s) shown[s] = GetCmbItemValue(boxes[s]);
    // With this card in slot 3, the exclusion runs between slots 1 and 2 only. The third box keeps
    // its list, and what it shows is not removed from the others; instead value 4 is removed from
    // the first two in every case.
    if (inputs && card[2] == kLineInputCard) {
        if (shown[0] != 0 && shown[0] != 255) RemoveCmbItemByValue(boxes[1], shown[0]);
        if (shown[1] != 0 && shown[1] != 255) RemoveCmbItemByValue(boxes[0], shown[1]);
        RemoveCmbItemByValue(boxes[0], 4);
        RemoveCmbItemByValue(boxes[1], 4);
        return;
    }
    for (int s = 0; s < 3; ++s) {
        // 0 and 255 are not exclusive, so several slots may show them at once. If the boxes show
        // 3, 2 and 0, then 3 leaves the second and third boxes, 2 leaves the first and third, and
        // 0 stays in all of them.
        if (shown[s] == 0 || shown[s] == 255) continue;
        for (int other = 0; other < 3; ++other)
            if (other != s) RemoveCmbItemByValue(boxes[other], shown[s]);
    }
}

void TFmUtilityWin::UpdateSlotInputCmbs(const BYTE (&card)[3], const BYTE (&function)[3]) {
    RefillSlots(IoSlotInputCmbs, true, card, function);
}

void TFmUtilityWin::UpdateSlotOutputCmbs(const BYTE (&card)[3], const BYTE (&function)[3]) {
    RefillSlots(IoSlotOutputCmbs, false, card, function);
}

// Rebuilds all three boxes, not just the changed one, because a function the user has just given
// up must be offered again in the other two. The cards come from the system data, the functions
// from what the boxes show now.
void TFmUtilityWin::IoSlotItemInputCtlCmbChange(TObject*) {
    BYTE card[3], function[3];
    for (int s = 0; s < 3; ++s) {
        card[s] = GetSysData()->SlotCard[s];
        function[s] = GetCmbItemValue(IoSlotInputCmbs[s]);
    }
    UpdateSlotInputCmbs(card, function);
}

void TFmUtilityWin::IoSlotItemOutputCtlCmbChange(TObject*) {
    BYTE card[3], function[3];
    for (int s = 0; s < 3; ++s) {
        card[s] = GetSysData()->SlotCard[s];
        function[s] = GetCmbItemValue(IoSlotOutputCmbs[s]);
    }
    UpdateSlotOutputCmbs(card, function);
}

// 255 means no source and stays in every list, so any number of faders can be left unassigned. The
// box that holds a source is spared, since removing the item there would lose its own selection.
void TFmUtilityWin::ExcludeAssignedCustomFaderSources(const BYTE (&sources)[32]) {
    for (int i = 0; i < 32; ++i) {
        if (sources[i] == 255) continue;
        for (int j = 0; j < 32; ++j)
            if (j != i) RemoveCmbItemByValue(CustomFaderCmbs[j], sources[i]);
    }
}

void TFmUtilityWin::ExcludeAssignedDelaySources(const BYTE (&sources)[16]) {
    for (int i = 0; i < 16; ++i) {
        if (sources[i] == 255) continue;
        for (int j = 0; j < 16; ++j)
            if (j != i) RemoveCmbItemByValue(DelayAssignCmbs[j], sources[i]);
    }
}

void TFmUtilityWin::SysCustomItemFaderCtlCmbChange(TObject*) {
    // Opens the bracket that EndCmbUpdate closes at the bottom; a return added in between would
    // leave it open.
    BeginCmbUpdate();
    BYTE sources[32];
    // Starting from 255 makes a box from which no value is read count as unassigned, instead of
    // leaving an undefined byte in the array.
    std::fill(std::begin(sources), std::end(sources), BYTE(255));
    for (int i = 0; i < 32; ++i) {
        // Each box is read before it is filled again, as filling replaces the items the value is
        // read from. If fader 1 goes from source 5 to 7, the refill offers 5 to the others again
        // and the exclusion afterwards takes 7 away from them.
        GetCmbValue(CustomFaderCmbs[i], &sources[i]);
        SetCustomFaderCmb(CustomFaderCmbs[i], sources[i]);
    }
    ExcludeAssignedCustomFaderSources(sources);
    EndCmbUpdate();
}

// The same rebuild as for the custom faders, for the 16 delay boxes and their own list of sources.
void TFmUtilityWin::SysDelayItemAssignCmbChange(TObject*) {
    BeginCmbUpdate();
    BYTE sources[16];
    std::fill(std::begin(sources), std::end(sources), BYTE(255));
    for (int i = 0; i < 16; ++i) {
        GetCmbValue(DelayAssignCmbs[i], &sources[i]);
        SetDelayAssignCmb(DelayAssignCmbs[i], sources[i]);
    }
    ExcludeAssignedDelaySources(sources);
    EndCmbUpdate();
}

// --- saving -----------------------------------------------------------------------------------------

int TFmUtilityWin::ReadBack(TOldSettingsImage& image) {
    GST_CMN_CURRENT_DATA_FMT& cur = image.Cur;
    GST_CMN_SETTING_DATA& s = cur.Settings;
    // Collects the helpers' results with |=, which always evaluates its right side. A logical or
    // would stop at the first change and leave the remaining controls unread.
    int changed = 0;
    changed |= GetCmbValue(SysClockItemCtlCmb, &image.Sys.ClockSource);
    changed |= GetChkState(SysLcdItemAutoDispCtlChk, &s.LcdAutoDisp);
    changed |= GetCmbValue(SysLcdItemAutoHomeCtlCmb, &s.LcdAutoHome);
    changed |= GetCmbValue(SysLcdItemHomeDispCtlCmb, &s.LcdHomeDisp);
    changed |= GetCmbValue(SysLcdItemDeleyCtlCmb, &s.LcdDelayUnit);
    changed |= GetChkState(SysAccSwItemMonoStCtlChk, &s.AccSwMonoSt);
    changed |= GetChkState(SysAccSwItemPcLinkCtlChk, &s.AccSwPcLink);
    changed |= GetCmbValue(SysMoniItemMuteCtlCmb, &cur.MoniCtl.SysMoniMute);
    changed |= GetCmbValue(SysLevelItemPeakCtlCmb, &s.LevelPeakHold);
    changed |= GetCmbValue(SysManualItemSelCtlCmb, &s.ManualItemSel);
    for (int i = 0; i < 6; ++i) changed |= GetCmbIndexFromOne(DimmerCmbs[i], &s.DimmerLevel[i]);
    changed |= GetCmbValue(SysRemoteItemIn8CtlCmb, &s.RemoteIn8);
    changed |= GetCmbValue(SysRemoteItemVca1CtlCmb, &s.RemoteVca[0]);
    changed |= GetCmbValue(SysRemoteItemVca2CtlCmb, &s.RemoteVca[1]);
    changed |= GetCmbValue(SysUserItemOperatorCtlCmb, &s.UserSwitch[0]);
    changed |= GetCmbValue(SysUserItemEngineerCtlCmb, &s.UserSwitch[1]);
    changed |= GetCmbValue(SysUserItemAdminCtlCmb, &s.UserSwitch[2]);
    // The crossed pairing of LoadData again: operator with UserRight2, engineer with UserRight1.
    for (int i = 0; i < 6; ++i) changed |= GetChkState(OperatorRightChks[i], &s.UserRight2[i]);
    for (int i = 0; i < 6; ++i) changed |= GetChkState(EngineerRightChks[i], &s.UserRight1[i]);
    changed |= GetChkState(SysCustomItemCtlChk, &cur.Console.CustomLayerOn);
    changed |= GetEditName(SysCustomItemNameEdit, cur.Console.CustomLayerName, 8);
    for (int i = 0; i < 32; ++i) changed |= GetCmbValue(CustomFaderCmbs[i], &cur.CustomLayerCh[i]);
    // The image keeps the second system block as raw bytes, so the field is reached by its offset
    // instead of by a member name.
    BYTE* delays = image.Sys2Head + offsetof(GST_CMN_SYSTEM_DATA_2_FMT, DelaySource);
    for (int i = 0; i < 16; ++i) changed |= GetCmbValue(DelayAssignCmbs[i], &delays[i]);
    changed |= GetCmbValue(SysAccSwItemInputPairModeCtlCmb, &cur.Console.InputPairMode);
    changed |= GetCmbValue(IoOutputItemCtlCmb, &cur.Console.IoOutputItem);
    for (int slot = 0; slot < 3; ++slot) {
        changed |= GetCmbValue(IoSlotInputCmbs[slot], &cur.Console.SlotFunc[slot][0]);
        changed |= GetCmbValue(IoSlotOutputCmbs[slot], &cur.Console.SlotFunc[slot][1]);
    }
    // The one set of PRE/POST choices goes into all 32 input records. Each record is compared with
    // its own old word, so an input that differed from INPUT 1 is brought into line and counts as
    // a change even if the user touched nothing.
    for (int ch = 0; ch < 32; ++ch) {
        GST_CMN_DSPCTL_DSP_INFO* r = DspRecord(cur, ch);
        if (!r) continue;
        // Works on an unsigned copy, because the record's field is a signed 16-bit number and
        // GetBusPrePostBits takes a WORD.
        WORD word = static_cast<WORD>(r->Assign.AuxPrePost);
        if (GetBusPrePostBits(&word)) {
            r->Assign.AuxPrePost = static_cast<int16_t>(word);
            changed = 1;
        }
    }
    if (GST_CMN_DSPCTL_DSP_INFO* r = DspRecord(cur, OldCh::Rev1Bus))
        changed |= GetChkState(AudioReberbItem1CtlChk, &r->Reverb[0].RevSw);
    if (GST_CMN_DSPCTL_DSP_INFO* r = DspRecord(cur, OldCh::Rev2Bus))
        changed |= GetChkState(AudioReberbItem2CtlChk, &r->Reverb[1].RevSw);
    // The notch response and sensitivity are written to the first 24 inputs only, although
    // LoadData reads them from INPUT 1 alone.
    for (int ch = 0; ch < 24; ++ch) {
        GST_CMN_DSPCTL_DSP_INFO* r = DspRecord(cur, ch);
        if (!r) continue;
        changed |= GetCmbValue(AudioDnotchItemRespCtlCmb, &r->DNotch.DnotchResponse);
        changed |= GetCmbValue(AudioDnotchItemSenseCtlCmb, &r->DNotch.DnotchSense);
    }
    for (int m = 0; m < 4; ++m)
        if (GST_CMN_DSPCTL_DSP_INFO* r = DspRecord(cur, kMatrix13 + m))
            changed |= GetCmbValue(AudioGeqPeqCmbs[m], &r->Eq.EqMode);
    return changed;
}

// Decisions are taken from the stored image, while the changes go through the setters into the
// current data. The link and insert steps apply in every connection mode; the reverb step at the
// end applies offline only.
void TFmUtilityWin::AfterStore(const TOldSettingsImage& stored) {
    const GST_CMN_CURRENT_DATA_FMT& cur = stored.Cur;
    // Every store clears the fader links of the pairs INPUT 1/2 to 23/24. In
    // "ST" the pair setter writes the link byte only, so a stereo pair stays
    // stereo; in "FADER LINK" the link setter, which this family lacks,
    // refuses and changes nothing.
    for (int ch = 0; ch <= 22; ch += 2) {
        // The two setters number channels differently: ChangeChLink takes the DSP channel, looked
        // up in the stored data, while SetChMonoSt takes the console channel itself.
        if (cur.Console.InputPairMode == kFaderLink)
            ChangeChLink(SETTER_WRITE, SETTER_TARGET_CURRENT, GetDspChOld(ch, &cur), 0);
        else SetChMonoSt(SETTER_WRITE, SETTER_TARGET_CURRENT, ch, 0);
    }
    // An insert needs a slot that returns it.
    const auto slotHas = [&cur](BYTE function) {
        // Only index 0, the input side, is searched, since an insert comes back through a slot's
        // inputs.
        for (int s = 0; s < 3; ++s)
            if (cur.Console.SlotFunc[s][0] == function) return true;
        return false;
    };
    // Both ends are included and count from 0, so 0 to 15 means INPUT 1 to 16. Channels without a
    // valid DSP channel are passed over.
    const auto insertsOff = [&cur](int first, int last) {
        for (int ch = first; ch <= last; ++ch) {
            const int dsp = GetDspChOld(ch, &cur);
            if (IsValidDspCh(dsp)) SetIns(SETTER_WRITE, SETTER_TARGET_CURRENT, dsp, 0);
        }
    };
    // The two halves are judged separately. If the slots hold 3, 0 and 0, the inserts of INPUT 1
    // to 16 stay as they are and those of INPUT 17 to 32 are switched off.
    if (!slotHas(kInsReturn1To16)) insertsOff(0, 15);
    if (!slotHas(kInsReturn17To32)) insertsOff(16, 31);
    if (GetAppData()->ConnectMode != CONNECT_MODE_OFFLINE) return;
    // Offline, the reverb returns INPUT 29/30 and 31/32 become linked pairs
    // and BUS 13/14 a single pair no more.
    const int d29 = GetDspChOld(OldCh::Rev1Return.First, &cur), d31 = GetDspChOld(OldCh::Rev2Return.First, &cur);
    const int b13 = GetDspChOld(OldCh::Rev1Bus, &cur);
    // Taken from the check boxes, so the window's controls must still show the choices that were
    // stored.
    const bool rev1 = AudioReberbItem1CtlChk->Checked(), rev2 = AudioReberbItem2CtlChk->Checked();
    // The pair is linked only if it is not stereo yet and its reverb is on. Switching a reverb off
    // does not undo the link here.
    if (IsValidDspCh(d29) && !IsStereoChOld(d29, &cur) && rev1)
        ChangeChLink(SETTER_WRITE, SETTER_TARGET_CURRENT, d29, 1);
    if (IsValidDspCh(d31) && !IsStereoChOld(d31, &cur) && rev2)
        ChangeChLink(SETTER_WRITE, SETTER_TARGET_CURRENT, d31, 1);
    // Either reverb is enough to split the pair, since the two buses belong to different reverbs
    // and must then be usable on their own.
    if (IsValidDspCh(b13) && IsStereoChOld(b13, &cur) && (rev1 || rev2))
        ChangeChLink(SETTER_WRITE, SETTER_TARGET_CURRENT, b13, 0);
}
