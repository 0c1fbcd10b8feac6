/*
 * Shows one bus or the oscillator at a time, with a header to choose it and panels for its
 * settings. SetBusChData is the way in: it stores the channel and the record pointers, works out
 * the kind index and spin position, then runs Refresh for the header and RefreshPanel for the
 * panels. The spin, its edit box and the kind combo go the other way, from a position or kind to a
 * channel, and raise OnChNumChange. chNum_, kindIndex_ and kindChNum_ describe the same channel,
 * so a change to one has to carry the others along.
 */
#include "Hv470singlebuspanel.h"

#include <algorithm>
#include <cstring>

#include "Chmap.h"
#include "Chnumber.h"
#include "Consolecolor.h"
#include "Getdata.h"
#include "Stripview.h"

namespace {

constexpr int kBusCount = 16;
constexpr int kOscCh = Hv470Ch::TbOsc;
// The oscillator's spin position comes right after the 16 buses, so one spin range of 1-17 covers
// both kinds.
constexpr int kOscKindChNum = 17;
constexpr int kNameCount = 22;
// The protocol channel kinds of the kind combo's items: bus, talkback/oscillator.
constexpr int BusKindTable[2] = {2, 6};
// Entry i is the channel behind flag i of the panel, so the order here must stay that of the
// flags.
constexpr int kBusTargets[16] = {48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63};
constexpr int kMatrixTargets[16] = {67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81, 82};

bool IsBusCh(int ch) { return Hv470Ch::Bus.Holds(ch); }

}  // namespace

char TFmHV470SingleBusPanel::BusNames[22][32];

// Spin position n reads entry n - 1: position 5 gives entry 4, "BUS 5", and position 17 gives
// entry 16, "OSC". The tail therefore has to start right behind the buses.
void TFmHV470SingleBusPanel::ResetBusNames() {
    static const char* const kTail[6] = {"OSC", "MAIN LR", "MAIN LR", "REV1", "REV2", "MONITOR"};
    std::memset(BusNames, 0, sizeof BusNames);
    for (int i = 0; i < kBusCount; ++i) std::snprintf(BusNames[i], sizeof BusNames[i], "BUS%2d", i + 1);
    for (int i = 0; i < 6; ++i) std::snprintf(BusNames[kBusCount + i], sizeof BusNames[0], "%s", kTail[i]);
}

namespace {
// Fills the table during static initialization, so a view built after start-up finds a name for
// its header.
const bool busNamesReady = (TFmHV470SingleBusPanel::ResetBusNames(), true);
}  // namespace

TFmHV470SingleBusPanel::TFmHV470SingleBusPanel(TComponent* owner)
    : TChannelViewBase(owner, "TFmHV470SingleBusPanel::Paint", 48, true) {
    (void)busNamesReady;

    GainPanel = AddPanel(new TGainPanel(this, 3), 0, 44);

    DlyPanel = AddPanel(new TDlyPanel(this, 3), 885, 257);

    OscFreqPanel = AddPanel(new TOscFreqPanel(this, 3), 885, 44);

    AuxPanel = AddPanel(new TAuxPanel(this, 3), 1003, 44);
    AuxPanel->SimpleMode = 3;
    AuxPanel->SetWidth(280);
    for (TMixEx* send : AuxPanel->MixEx) send->SetEditMaxLength(6);

    AuxMixPanel = AddPanel(new TAuxMixPanel(this, 3), 1287, 44);
    AuxMixPanel->SimpleMode = 3;
    AuxMixPanel->SetWidth(280);
    for (TMixEx* send : AuxMixPanel->MixEx) send->SetEditMaxLength(6);

    BuildHeader();
    WireSpin(1, 17, kindChNum_);
    ChNameLabel->SetCaption(ShownName());

    InPatchLabel = NewPatchLabel(12);
    OutPatchLabel = NewPatchLabel(25);

    ChKindCombo = new TComboControl(this);
    ChKindCombo->SetBounds(2, 7, 102, 24);
    ChKindCombo->SetVisible(false);
    ChKindCombo->OnChange = [this](TObject* s) { OnChKindComboChange(s); };
    ChKindCombo->OnEnter = [this](TObject* s) { OnEnterComboBox(s); };
    ChKindCombo->SetParent(this);
}

TFmHV470SingleBusPanel::~TFmHV470SingleBusPanel() {
    // The handlers go first, so that closing the edit boxes cannot call back through the combo
    // into a view being destroyed.
    ChKindCombo->OnChange = nullptr;
    ChKindCombo->OnEnter = nullptr;
    ExitEdit();
}

// The inverse of BusKindTable for indices 0 and 1. The kind combo has no items for 2 to 4, and -1
// marks an unknown kind.
int TFmHV470SingleBusPanel::TransKindToIndex(int kind) {
    switch (kind) {
        case 2: return 0;
        case 6: return 1;
        case 3: return 2;
        case 14: return 3;
        case 16: return 4;
        default: return -1;
    }
}

// --- Loading a channel ----------------------------------------------------------------------

void TFmHV470SingleBusPanel::SetBusChData(int ch, GST_CMN_CURRENT_DATA_FMT_HV470& cur,
                                          GST_PKT_METER_DISTRIBUTION_FMT_HV470& meter) {
    SetChNum(ch);
    int kind = 0;
    int number = 0;
    // The number counts from 0 and the spin from 1: channel 52 is bus number 4 and spin position
    // 5. The oscillator's number 0 becomes position 17.
    ChIndexToTypeNo(chNum_, 3, &kind, &number);
    kindIndex_ = TransKindToIndex(kind);
    if (kindIndex_ == 0) kindChNum_ = number + 1;
    else if (kindIndex_ == 1) kindChNum_ = number + kOscKindChNum;
    CurData = &cur;
    MeterData = &meter;

    if (IsBusCh(chNum_)) {
        patchInFocusIoNum_ = cur.PatchUnit.InputPatch[chNum_];
        InPatchLabel->SetCaption(UnicodeString(InPatchText(patchInFocusIoNum_)));
    } else {
        InPatchLabel->SetCaption("---");
    }
    InPatchLabel->SetEnabled(true);
    OutPatchLabel->SetCaption(UnicodeString(OutPatchText(cur.PatchUnit.OutputPatch, chNum_)));
    OutPatchLabel->SetEnabled(true);
    // The oscillator shows no patch labels; RefreshBack leaves out their captions by the same
    // test, so the two must stay in step.
    InPatchLabel->SetVisible(kindIndex_ != 1);
    OutPatchLabel->SetVisible(kindIndex_ != 1);

    Refresh();
    RefreshPanel();
}

void TFmHV470SingleBusPanel::DrawModule(int ch) {
    if (ch != GetCH() || !CurData || !MeterData) return;
    SetBusChData(ch, *CurData, *MeterData);
}

void TFmHV470SingleBusPanel::FeedGain(const GST_CMN_DSPCTL_DSP_INFO_HV470& d) {
    GainPanel->SetInsEnable(false);
    FeedGainPanel(chNum_ == kOscCh ? 4 : OutputGainType(StorePatch()), d);
}

void TFmHV470SingleBusPanel::DrawGainPanel(int ch) {
    if (ch != GetCH() || !CurData) return;
    int dsp = -1;
    FeedGain(Record(dsp));
}

void TFmHV470SingleBusPanel::RefreshPanel() {
    if (!CurData || !MeterData) return;
    int dsp = -1;
    // This copy, and the assign copies made from it below, keep the mask merged for display out of
    // the mixer record.
    GST_CMN_DSPCTL_DSP_INFO_HV470 d = Record(dsp);
    const int ch = chNum_;
    const bool rev = IsRevCh(ch);
    FeedGain(d);

    OscFreqPanel->SetChData(ch, ch == kOscCh ? 0 : 1, d);

    // A stereo bus gets type 3; a mono bus and the oscillator keep 4.
    int delayType = 4;
    if (IsBusCh(ch)) delayType = IsStereoConsoleCh(*CurData, ch) ? 3 : 4;
    else if (rev || Hv470Ch::Main.Holds(ch)) delayType = 3;
    DlyPanel->SetChData(ch, delayType, d.Delay, static_cast<char>(d.DlyPanBal));

    GST_CMN_DSPCTL_ASSIGN_INFO_HV470 a = d.Assign;
    unsigned char flags[19] = {};
    for (int i = 0; i < kBusCount; ++i) flags[i] = IsStereoConsoleCh(*CurData, kBusTargets[i]) ? 1 : 0;
    a.MixSwMask = MergePairBits(*CurData, ch, a.MixSwMask, kBusTargets, kBusCount);
    AuxPanel->SetChData(ch, ch == kOscCh ? 7 : rev ? 9 : 6, a, flags);

    GST_CMN_DSPCTL_ASSIGN_INFO_HV470 m = d.Assign;
    unsigned char mtxFlags[16] = {};
    for (int i = 0; i < 16; ++i) mtxFlags[i] = IsStereoConsoleCh(*CurData, kMatrixTargets[i]) ? 1 : 0;
    // Both kinds the header can choose, bus and oscillator, get type 2; type 1 is left for other
    // channels handed to SetBusChData.
    const bool mtxType2 = IsBusCh(ch) || ch == kOscCh || rev || Hv470Ch::Main.Holds(ch);
    AuxMixPanel->SetChData(ch, mtxType2 ? 2 : 1, m, mtxFlags);

    OptSwitch->SetPanelVisible(ch != kOscCh && ch != Hv470Ch::Ch85);
}

// --- Names ------------------------------------------------------------------------------------

void TFmHV470SingleBusPanel::SetChName(const GST_CMN_CURRENT_DATA_FMT_HV470& cur) {
    // Starts at entry 0 with channel 48, so entry 4 belongs to channel 52, the same entry that
    // spin position 5 reads.
    LoadNames(NameTableOf(BusNames), 0, kBusCount, cur, 48, 17);
    Refresh();
}

UnicodeString TFmHV470SingleBusPanel::ShownName() const {
    return UnicodeString(NameOf(NameTableOf(BusNames), kindChNum_ - 1));
}

void TFmHV470SingleBusPanel::NameCommitted(const AnsiString& name) {
    // Into the entry the header reads the name from.
    CommitName(NameTableOf(BusNames), kindChNum_ - 1, name);
}

// --- Header --------------------------------------------------------------------------------

AnsiString TFmHV470SingleBusPanel::SpinText() const {
    switch (kindIndex_) {
        case 0: return StripNumber(kindChNum_);
        case 2: return kindChNum_ == 19 ? "L" : kindChNum_ == 20 ? "R" : "-";
        case 3: return StripNumber(kindChNum_ - 18);
        default: return "-";
    }
}

void TFmHV470SingleBusPanel::Refresh() {
    // Without a parent for the spin there is no header to update here, so the spin, combo and name
    // are left as they are.
    if (!ChSpin->Parent()) {
        RefreshCmpImg(InPatchLabel);
        RefreshCmpImg(OutPatchLabel);
        RefreshCmpImg(nullptr);
        Invalidate();
        return;
    }
    ChSpin->SetPosition(static_cast<short>(kindChNum_));
    // Has to be read before the caption is set below, because FollowNameInEdit needs the old name.
    UnicodeString before = ChNameLabel->Caption();
    ChKindCombo->GetItems()->Clear();
    ChKindCombo->GetItems()->Add("BUS");
    ChKindCombo->GetItems()->Add("OSC");
    ChKindCombo->SetItemIndex(kindIndex_);
    ChNameLabel->SetCaption(ShownName());
    ChSpin->SetEditstr(SpinText());
    FollowNameInEdit(before);
    RefreshCmpImg(nullptr);
}

void TFmHV470SingleBusPanel::SetEnabledActCh(bool v) {
    if (v == EnabledActCh()) return;
    TSingleViewBase::SetEnabledActCh(v);
    ChKindCombo->SetEnabled(v);
}

void TFmHV470SingleBusPanel::SetVisible(bool v) {
    if (!SwitchVisible(v)) return;
    AuxPanel->SetVisible(v);
    AuxMixPanel->SetVisible(v);
    if (ChSpin->Parent() == this) OptSwitch->SetBtnState(false);
    RefreshCmpImg(nullptr);
    Invalidate();
}

void TFmHV470SingleBusPanel::ExitEdit() {
    GainPanel->HideEditBox();
    DlyPanel->HideEditBox();
    OscFreqPanel->HideEditBox();
    AuxPanel->HideEditBox();
    AuxMixPanel->HideEditBox();
    CloseNameEdit();
}

void TFmHV470SingleBusPanel::CreateWnd() {
    TSingleViewBase::CreateWnd();
    GainPanel->SetEnabled(true);
    GainPanel->SetVisible(true);
    GainPanel->SetInsEnable(insEnable_);
    // The delay panel stays hidden and disabled, although RefreshPanel still feeds it; RefreshBack
    // paints a plain field at its place.
    DlyPanel->SetEnabled(false);
    DlyPanel->SetVisible(false);
    for (TControl* panel : std::initializer_list<TControl*>{OscFreqPanel, AuxPanel, AuxMixPanel}) {
        panel->SetEnabled(true);
        panel->SetVisible(true);
    }
    ChSpin->SetVisible(true);
    ChKindCombo->SetVisible(true);
    OptSwitch->SetVisible(true);
    RefreshCmpImg(nullptr);
}

void TFmHV470SingleBusPanel::RefreshBack() {
    // Painted from back to front: black over the whole view, then the fields, with the patch
    // captions after the header field that would otherwise cover them.
    FillBackRect(TRect(0, 0, Width(), Height()), clBlack);
    // Where the input view has its dynamics and EQ panels.
    FillBackRect(TRect(149, 44, 440, 521), kDynPanelColor);
    FillBackRect(TRect(445, 44, 879, 521), kEqPanelColor);
    FillBackRect(TRect(885, 257, 999, 427), kHeaderColor);
    FillBackRect(TRect(0, 0, Width() - 2, kHeaderBottom), kHeaderColor);
    if (kindIndex_ != 1) DrawPatchCaptions();
    FillBackRect(TRect(885, 435, 999, 521), kHeaderColor);
}

// --- Choosing a channel ----------------------------------------------------------------------

void TFmHV470SingleBusPanel::RaiseChNum() {
    if (OnChNumChange) OnChNumChange(this, chNum_);
}

void TFmHV470SingleBusPanel::SpinPosChange(IHvBase*, int Pos) {
    // Open edits are closed while the old channel is still selected, so no box stays open over
    // another channel's value.
    ExitEdit();
    if (Pos >= 1 && Pos <= kBusCount) kindIndex_ = 0;
    else if (Pos == kOscKindChNum) kindIndex_ = 1;
    ChKindCombo->SetItemIndex(kindIndex_);
    const bool valid = (kindIndex_ == 0 && Pos >= 1 && Pos <= kBusCount) || (kindIndex_ == 1 && Pos == kOscKindChNum);
    if (!valid || Pos == kindChNum_) return;
    kindChNum_ = Pos;
    // Position 5 gives kind 2 with number 4, channel 52; position 17 gives kind 6 with number 0,
    // the oscillator. Just the header is refreshed afterwards, so the panels keep the old values
    // until RefreshPanel runs.
    const int number = kindIndex_ == 0 ? Pos - 1 : 0;
    SetChNum(ChTypeNoToIndex(BusKindTable[kindIndex_], number, 3));
    Refresh();
    RaiseChNum();
}

void TFmHV470SingleBusPanel::OnEditChNumChange(IHvBase*) {
    int pos = ChSpin->Position();
    // A typed number can choose only a bus. With the oscillator selected, or for a number outside
    // 1-16, the spin goes back to the current position and no change is raised.
    if (kindIndex_ != 0 || pos < 1 || pos > kBusCount) {
        ChSpin->SetPosition(static_cast<short>(kindChNum_));
        return;
    }
    if (pos == kindChNum_) return;
    kindChNum_ = pos;
    SetChNum(Hv470Ch::Bus.At(pos - 1));
    ChSpin->SetPosition(static_cast<short>(kindChNum_));
    Refresh();
    RaiseChNum();
}

void TFmHV470SingleBusPanel::OnChKindComboChange(TObject*) {
    kindIndex_ = ChKindCombo->GetItemIndex();
    if (kindIndex_ == 0) {
        // Returning to the buses starts at the first one, not at the bus shown before.
        SetChNum(48);
        kindChNum_ = 1;
    } else if (kindIndex_ == 1) {
        SetChNum(kOscCh);
        kindChNum_ = kOscKindChNum;
    }
    ChSpin->SetPosition(static_cast<short>(kindChNum_));
    RaiseChNum();
    Refresh();
    RefreshPanel();
}

void TFmHV470SingleBusPanel::OnEnterComboBox(TObject*) {
    // The number in the spin is taken over first, then the open edits are closed.
    OnEditChNumChange(this);
    ExitEdit();
}
