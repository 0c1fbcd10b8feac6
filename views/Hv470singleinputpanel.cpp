/*
 * Shows one input channel as a header and a set of parameter panels. A load keeps the record
 * addresses, works out the channel's number within its kind and refreshes the header; RefreshPanel
 * then takes a local copy of the channel's DSP record and hands it to the feed methods, panel by
 * panel. The draw methods repeat a single feed when their channel is the one shown. A channel
 * picked with the spin changes both channel numbers together, refreshes the header and then
 * reports the choice through ChannelChosen.
 */
#include "Hv470singleinputpanel.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Chmap.h"
#include "Chnumber.h"
#include "Getdata.h"
#include "Stripview.h"

namespace {

constexpr int kInputCount = 48;
// The console channels of the bus sends' targets: BUS 1-16, then REV 1/2.
constexpr int kBusTargets[18] = {48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65};
constexpr int kMatrixTargets[16] = {67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81, 82};

bool IsConsoleCh(int ch) { return ch >= 0 && ch < kHv470ConsoleChCount; }

}  // namespace

char TFmHV470SingleInputPanel::InputNames[48][32];

void TFmHV470SingleInputPanel::ResetInputNames() {
    std::memset(InputNames, 0, sizeof InputNames);
    // Numbers run through all 48 entries with one prefix, so entry 32 is "IN33" here, while the
    // custom view's table calls the same channel "INT33".
    for (int i = 0; i < kInputCount; ++i) std::snprintf(InputNames[i], sizeof InputNames[i], "IN%d", i + 1);
}

namespace {
// The names start as "IN1" to "IN48" with the program.
const bool namesReady = (TFmHV470SingleInputPanel::ResetInputNames(), true);
}  // namespace

TFmHV470SingleInputPanel::TFmHV470SingleInputPanel(TComponent* owner)
    : TChannelViewBase(owner, "TFmHV470SingleInputPanel::Paint", 0, true) {
    (void)namesReady;

    GainPanel = AddPanel(new TGainPanel(this, simpleMode_), 0, 44);

    DynPanel = AddPanel(new TDynPanel(this, simpleMode_), 149, 44);
    DynPanel->Meter->SetMin(-40);
    DynPanel->Meter->SetMax(0);

    EqPanel = AddPanel(new TEqPanel(this, simpleMode_), 445, 44);

    DlyPanel = AddPanel(new TDlyPanel(this, simpleMode_), 885, 358);
    DlyPanel->SetHeight(163);
    DlyPanel->SetCOMPENTTYPE(142);

    AuxPanel = AddPanel(new TAuxPanel(this, simpleMode_), 1003, 44);
    AuxPanel->SetWidth(280);
    for (TMixEx* send : AuxPanel->MixEx) send->SetEditMaxLength(6);

    // The send panels stand side by side: the first starts at 1003 and is 280 wide, so it ends at
    // 1283, four pixels before this one.
    AuxMixPanel = AddPanel(new TAuxMixPanel(this, simpleMode_), 1287, 44);
    AuxMixPanel->SimpleMode = 3;
    AuxMixPanel->SetWidth(280);
    for (TMixEx* send : AuxMixPanel->MixEx) send->SetEditMaxLength(6);

    DNotchPanel = AddPanel(new TDNotchPanel(this), 885, 44);
    DNotchPanel->SetHeight(150);

    BuildHeader();
    WireSpin(1, 32, kindChNum_);
    ChNameLabel->SetCaption(ShownName());

    InPatchLabel = NewPatchLabel(12);
    OutPatchLabel = NewPatchLabel(25);
    ChKindLabel = NewKindLabel("Input Ch.");
    ChKindLabel->SetVisible(false);
}

// Closes open edit boxes while the panels that hold them still exist.
TFmHV470SingleInputPanel::~TFmHV470SingleInputPanel() { ExitEdit(); }

// --- Loading a channel ----------------------------------------------------------------------

void TFmHV470SingleInputPanel::SetInputChData(int ch, GST_CMN_CURRENT_DATA_FMT_HV470& cur,
                                              GST_PKT_METER_DISTRIBUTION_FMT_HV470& meter,
                                              GST_CMN_SYSTEM_DATA_FMT_HV470& sys,
                                              GST_CMN_SYSTEM_DATA_2_FMT_HV470& sys2) {
    SetChNum(ch);
    CurData = &cur;
    MeterData = &meter;
    SysData = &sys;
    SysData2 = &sys2;
    ChKindLabel->SetVisible(true);

    int number = 0;
    ChIndexToTypeNo(chNum_, simpleMode_, nullptr, &number);
    // The lookup counts from 0 and kindChNum_ from 1: a result of 4 becomes 5, and ShownName goes
    // back to entry 4. It must be set before Refresh, which takes the spin position and the name
    // from it.
    kindChNum_ = number + 1;
    GainPanel->SetInsEnable(insEnable_);

    // The range test guards the table index; a channel outside the console counts as patch 0.
    patchInFocusIoNum_ = IsConsoleCh(chNum_) ? cur.PatchUnit.InputPatch[chNum_] : 0;
    InPatchLabel->SetCaption(UnicodeString(InPatchText(patchInFocusIoNum_)));
    OutPatchLabel->SetEnabled(false);
    OutPatchLabel->SetColor(clGray);

    Refresh();
    RefreshPanel();
}

void TFmHV470SingleInputPanel::DrawModule(int ch) {
    if (ch != GetCH() || !Loaded()) return;
    SetInputChData(ch, *CurData, *MeterData, *SysData, *SysData2);
}

void TFmHV470SingleInputPanel::RefreshPanel() {
    if (!Loaded()) return;
    // If this is still negative after Record, there is no meter entry to read and FeedDyn passes
    // zeros.
    int dsp = -1;
    GST_CMN_DSPCTL_DSP_INFO_HV470 d = Record(dsp);
    FeedGain(d);
    FeedDyn(chNum_, d, dsp);
    EqPanel->SetChData(chNum_, 0, d.Eq, 0);
    FeedDelay(d);
    FeedSends(d);
    FeedDNotch(chNum_, d);
}

void TFmHV470SingleInputPanel::FeedGain(const GST_CMN_DSPCTL_DSP_INFO_HV470& d) {
    const int p = StorePatch();
    // Patches 1-8 pass 0, 9-16 pass 8 and the rest, 0 included, pass 1: patch 5 gives 0, patch 12
    // gives 8, patch 40 gives 1.
    FeedGainPanel(p >= 1 && p <= 8 ? 0 : p >= 9 && p <= 16 ? 8 : 1, d);
}

void TFmHV470SingleInputPanel::FeedDyn(int ch, const GST_CMN_DSPCTL_DSP_INFO_HV470& d, int dsp) {
    const unsigned char page = CurData->Settings.SngDynPage;
    // Just the first eight channels depend on the page: channel 3 gets 14 on page 0 and 1 on
    // another page, while channel 8 gets 16 on either.
    int type = ch >= 8 ? 16 : page != 0 ? 1 : 14;
    int comp = 0;
    int gate = 0;
    if (dsp >= 0) {
        comp = MeterData->ChMeter[dsp].Dyn2;
        gate = MeterData->ChMeter[dsp].Dyn1;
    }
    DynPanel->SetChData(ch, type, d.Dynamics, page, comp, gate);
}

void TFmHV470SingleInputPanel::FeedDelay(GST_CMN_DSPCTL_DSP_INFO_HV470& d) {
    // Stays 4 for a channel without an assigned delay. Otherwise the display unit picks the type:
    // 0 gives 5, 1 gives 6, and anything above gives 7.
    int type = 4;
    if (IsDelayAssign(chNum_)) {
        const unsigned char unit = CurData->Settings.LcdDelayUnit;
        type = unit == 0 ? 5 : unit == 1 ? 6 : 7;
    }
    DlyPanel->SetChData(chNum_, type, d.Delay, static_cast<char>(d.DlyPanBal));
}

void TFmHV470SingleInputPanel::FeedSends(const GST_CMN_DSPCTL_DSP_INFO_HV470& d) {
    const bool input = Hv470Ch::Input.Holds(chNum_);
    AuxPanel->SetVisible(true);
    // A copy, because the merging below changes its masks; the matrix part takes a fresh copy from
    // the record for the same reason.
    GST_CMN_DSPCTL_ASSIGN_INFO_HV470 a = d.Assign;
    // One entry longer than the target list, so the last flag stays 0.
    unsigned char flags[19] = {};
    for (int i = 0; i < 18; ++i) flags[i] = IsStereoConsoleCh(*CurData, kBusTargets[i]) ? 1 : 0;
    // The target list is split in two: entries 0-15 go with the bus mask, entries 16 and 17 with
    // the REV mask.
    a.MixSwMask = MergePairBits(*CurData, chNum_, a.MixSwMask, kBusTargets, 16);
    a.RevSwMask = MergePairBits(*CurData, chNum_, a.RevSwMask, kBusTargets + 16, 2);
    AuxPanel->SetChData(chNum_, input ? 7 : 6, a, flags);

    AuxMixPanel->SetVisible(true);
    GST_CMN_DSPCTL_ASSIGN_INFO_HV470 m = d.Assign;
    unsigned char mtxFlags[16] = {};
    for (int i = 0; i < 16; ++i) mtxFlags[i] = IsStereoConsoleCh(*CurData, kMatrixTargets[i]) ? 1 : 0;
    m.MtxSwMask = MergePairBits(*CurData, chNum_, m.MtxSwMask, kMatrixTargets, 16);
    AuxMixPanel->SetChData(chNum_, input ? 0 : 1, m, mtxFlags);
}

void TFmHV470SingleInputPanel::FeedDNotch(int ch, GST_CMN_DSPCTL_DSP_INFO_HV470& d) {
    // Live notch data is passed when SysDefault19 is 0, a unit is assigned to the channel and the
    // channel is among inputs 1-32. Otherwise the panel gets type 1 and four cleared notches:
    // channel 40 gets them even if a unit lists it.
    bool served = false;
    if (GetSysDataHv470()->SysDefault19 == 0)
        for (uint8_t unitCh : CurData->PatchUnit.DnotchAssign) served |= unitCh == ch;
    GST_CMN_D_NOTCH_DATA_INFO_HV470 notches[4];
    std::memset(notches, 0, sizeof notches);
    int type = 1;
    if (served && Hv470Ch::Input1To32.Holds(ch)) {
        type = 0;
        std::memcpy(notches, MeterData->DNotchData[ch], sizeof notches);
    }
    DNotchPanel->SetChData(ch, type, d.DNotch, notches);
}

// Repeats the EQ step of RefreshPanel alone, from a fresh copy of the record, and leaves the other
// panels untouched.
void TFmHV470SingleInputPanel::DrawEqPanel(int ch) {
    if (ch != GetCH() || !Loaded()) return;
    int dsp = -1;
    GST_CMN_DSPCTL_DSP_INFO_HV470 d = Record(dsp);
    EqPanel->SetChData(ch, 0, d.Eq, 0);
}

void TFmHV470SingleInputPanel::DrawDynPanel(int ch) {
    if (ch != GetCH() || !Loaded()) return;
    int dsp = -1;
    GST_CMN_DSPCTL_DSP_INFO_HV470 d = Record(dsp);
    FeedDyn(ch, d, dsp);
}

void TFmHV470SingleInputPanel::DrawDNotchPanel(int ch) {
    if (ch != GetCH() || !Loaded()) return;
    int dsp = -1;
    GST_CMN_DSPCTL_DSP_INFO_HV470 d = Record(dsp);
    FeedDNotch(ch, d);
}

bool TFmHV470SingleInputPanel::IsDelayAssign(int ch) {
    // Without the system record no channel counts as having a delay, so FeedDelay passes type 4.
    if (!SysData2) return false;
    for (uint8_t assigned : SysData2->DelayAssign)
        if (assigned == ch) return true;
    return false;
}

// --- Names ------------------------------------------------------------------------------------

void TFmHV470SingleInputPanel::SetChName(const GST_CMN_CURRENT_DATA_FMT_HV470& cur) {
    LoadNames(NameTableOf(InputNames), 0, kInputCount, cur, 0, 17);
    Refresh();
}

UnicodeString TFmHV470SingleInputPanel::ShownName() const {
    return UnicodeString(NameOf(NameTableOf(InputNames), kindChNum_ - 1));
}

void TFmHV470SingleInputPanel::NameCommitted(const AnsiString& name) {
    CommitName(NameTableOf(InputNames), kindChNum_ - 1, name);
}

// --- Header --------------------------------------------------------------------------------

void TFmHV470SingleInputPanel::Refresh() {
    if (!ChSpin->Parent()) {
        // Lent to the single custom view, which shows its own header.
        RefreshCmpImg(InPatchLabel);
        RefreshCmpImg(OutPatchLabel);
        RefreshCmpImg(nullptr);
        Invalidate();
        return;
    }
    ChSpin->SetPosition(static_cast<short>(kindChNum_));
    // Read before the caption changes, because FollowNameInEdit needs the old text.
    UnicodeString before = ChNameLabel->Caption();
    ChSpin->SetEditstr("");
    ChNameLabel->SetCaption(ShownName());
    FollowNameInEdit(before);
    RefreshCmpImg(nullptr);
}

void TFmHV470SingleInputPanel::SetVisible(bool v) {
    if (!SwitchVisible(v)) return;
    AuxPanel->SetVisible(v);
    AuxMixPanel->SetVisible(v);
    // The switches are reset while the header is this view's own. The custom view lends and
    // returns this view with the spin detached, so its hiding and showing leave them as they are.
    if (ChSpin->Parent() == this) {
        OptSwitch->SetBtnState(false);
        DNotchPanel->OptSwitch()->SetBtnState(false);
        EqPanel->SwPanels[0]->SetBtnState(false);
        EqPanel->SwPanels[1]->SetBtnState(false);
    }
    RefreshCmpImg(nullptr);
    Invalidate();
}

// Part 1 covers 1-32, any other part 33-48. The order keeps the limits from crossing: leaving
// 1-32, the maximum rises to 48 before the minimum goes to 33; on the way back the minimum drops
// to 1 first.
void TFmHV470SingleInputPanel::SetDisplayPart(int part) {
    displayPart_ = part;
    if (part == 1) {
        ChSpin->SetMin(1);
        ChSpin->SetMax(32);
    } else {
        ChSpin->SetMax(48);
        ChSpin->SetMin(33);
    }
}

void TFmHV470SingleInputPanel::ExitEdit() {
    GainPanel->HideEditBox();
    DynPanel->HideEditBox();
    EqPanel->HideEditBox();
    DlyPanel->HideEditBox();
    AuxPanel->HideEditBox();
    AuxMixPanel->HideEditBox();
    CloseNameEdit();
}

void TFmHV470SingleInputPanel::CreateWnd() {
    TSingleViewBase::CreateWnd();
    GainPanel->SetEnabled(true);
    GainPanel->SetVisible(true);
    GainPanel->SetInsEnable(insEnable_);
    for (TControl* panel :
         std::initializer_list<TControl*>{DynPanel, EqPanel, DlyPanel, AuxPanel, AuxMixPanel, DNotchPanel}) {
        panel->SetEnabled(true);
        panel->SetVisible(true);
    }
    ChSpin->SetVisible(true);
    ChKindLabel->SetVisible(true);
    OptSwitch->SetVisible(true);
    RefreshCmpImg(nullptr);
}

void TFmHV470SingleInputPanel::RefreshBack() {
    // The black fill covers the whole view, so it has to come before the bands and captions.
    FillBackRect(TRect(0, 0, Width(), Height()), clBlack);
    FillBackRect(TRect(0, 0, Width() - 2, kHeaderBottom), kHeaderColor);
    DrawPatchCaptions();
    // Fills the gap between two panels: the notch panel ends at 44 + 150 = 194 and the delay panel
    // starts at 358.
    FillBackRect(TRect(885, 200, 999, 350), kHeaderColor);
}

// --- Choosing a channel ----------------------------------------------------------------------

void TFmHV470SingleInputPanel::ChooseChannel(int pos) {
    // Keeps the two numbers in step: the shown one counts from 1, the lookup from 0. No data is
    // loaded here.
    kindChNum_ = pos;
    SetChNum(ChTypeNoToIndex(1, pos - 1, simpleMode_));
}

void TFmHV470SingleInputPanel::SpinPosChange(IHvBase*, int Pos) {
    // Edits close even when the position is then refused, and before kindChNum_ changes, since
    // NameCommitted uses it to find the name's row.
    ExitEdit();
    if (Pos < 1 || Pos > kInputCount || Pos == kindChNum_) return;
    ChooseChannel(Pos);
    Refresh();
    ChannelChosen();
}

void TFmHV470SingleInputPanel::OnEditChNumChange(IHvBase*) {
    int pos = ChSpin->Position();
    // A number such as 0 or 49 is refused and the spin goes back to the channel shown. The test
    // spans all 48 inputs, not the part's half.
    if (pos < 1 || pos > kInputCount) {
        ChSpin->SetPosition(static_cast<short>(kindChNum_));
        return;
    }
    if (pos == kindChNum_) return;
    ExitEdit();
    ChooseChannel(pos);
    ChSpin->SetPosition(static_cast<short>(kindChNum_));
    Refresh();
    ChannelChosen();
}

void TFmHV470SingleInputPanel::OnEnterComboBox(TObject*) {
    OnEditChNumChange(this);
    // Needed as well, because the call above returns without closing the edits when the number is
    // refused or unchanged.
    ExitEdit();
}

void TFmHV470SingleInputPanel::BtnInsChange(TObject*, bool BtnState) {
    // Hands on the console channel, counted from 0, not the number shown in the spin.
    if (OnInsSwitchChange) OnInsSwitchChange(this, BtnState, chNum_);
}
