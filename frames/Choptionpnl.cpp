/*
 * Builds the option rows, lays them out by type, fills them from the current data and turns the
 * operator's choices into events. The attach calls leave the frame closed at height 0 with
 * FullHeight as its opening height, while the SetLayout calls change the height at once. The fill
 * calls remember the channel in CurCh; the MONO/ST handler later uses it with SimpleMode to look
 * up the pair mode again, so SimpleMode has to fit the data family last shown. The filter combos
 * get their entries only from the HV470 fill.
 */
#include "Choptionpnl.h"

#include "Chnumber.h"
#include "Chtopology.h"
#include "Getdata.h"

namespace {

constexpr int kWidth = 246, kDesignHeight = 368, kTitleHeight = 20;
constexpr int kComboLeft = 90, kComboWidth = 140, kComboHeight = 24;

// The rows' designed tops.
constexpr int kMonoStTop = 20;
constexpr int kHpfTop = 60, kHpfSlopeTop = 80, kHpfTypeTop = 110;
constexpr int kLpfTop = 140, kLpfSlopeTop = 160, kLpfTypeTop = 190;
constexpr int kManuTop = 230;

// Where each layout type puts the filter blocks and MANU, and how high it opens.
struct RowLayout {
    bool hpf;
    int hpfTop;  // heading; slope +20, kind +50
    bool lpf;
    int lpfTop;
    int manuTop;
    int fullHeight;
};
// Indexed directly by the row type, so the order must follow kRowsManu to kRowsLpf. Type 3, for
// example, puts the HPF heading at 60, its slope at 80 and kind at 110, MANU at 160, and opens to
// 240. A top of 0 belongs to a block that is not shown and is never used.
constexpr RowLayout kLayouts[] = {
    {false, 0, false, 0, 30, 85},     // MANU
    {false, 0, false, 0, 60, 125},    // MONO/ST
    {true, 60, true, 140, 230, 310},  // MONO/ST, HPF, LPF
    {true, 60, false, 0, 160, 240},   // MONO/ST, HPF
    {false, 0, true, 60, 160, 240},   // MONO/ST, LPF
};

// The position in each list is the value stored in the DSP record and reported by the filter
// events, so entries must not be reordered: a stored slope of 2 is "-18".
const char* const kSlopes[] = {"-6", "-12", "-18", "-24"};
const char* const kFilterKinds[] = {"Butterworth", "Bessel", "Linkwitz-Riley"};
// The entry a stored value beyond the list selects.
constexpr int kSlopeOutOfRange = 1, kKindOutOfRange = 1;

constexpr TColor kManuDownColor = static_cast<TColor>(RGB(242, 196, 9));
constexpr TColor kManuDownFont = static_cast<TColor>(RGB(143, 77, 16));

// The pair mode of a HV470 channel's group; -1 for a channel whose group has none.
int PairModeHv470(int ch, const GST_CMN_CURRENT_DATA_FMT_HV470& cur) {
    if (Hv470Ch::Input1To32.Holds(ch)) return cur.Console.InputPairMode;
    if (Hv470Ch::Bus.Holds(ch)) return cur.Console.SysBusPairMode;
    if (IsMatrixCh(ch)) return cur.Console.SysMatrixPairMode;
    // The callers test for a mode above 0, so -1 and a pair mode of 0 both lead to the "ST"
    // reading.
    return -1;
}

// Older family: INPUT 1-24 are the channels that pair by fader link.
int PairModeOld(int ch, const GST_CMN_CURRENT_DATA_FMT& cur) {
    return OldCh::MonoInput.Holds(ch) ? cur.Console.InputPairMode : -1;
}

void FillCombo(TComboControl* combo, const char* const* entries, int count, int selected) {
    combo->Items()->Clear();
    for (int i = 0; i < count; ++i) combo->Items()->Add(entries[i]);
    // Selected last, because the index refers to the entries just added.
    combo->SetItemIndex(selected);
}

}  // namespace

TFmChOptionPnl::TFmChOptionPnl(TComponent* owner) : TSlideFrame(owner) {
    Name = "FmChOptionPnl";
    SetBounds(0, 0, kWidth, kDesignHeight);
    ViewTitle = MakeTitle("ViewTitle", kTitleHeight, "Ch Option Parameter", clBlack);
    Panel1 = MakeClientPanel("Panel1");

    const auto combo = [this](const char* name, int top) {
        // The frame owns the combo and frees it; Panel1 is only the parent it is drawn in.
        auto* c = new TComboControl(this);
        c->Name = name;
        c->SetParent(Panel1);
        c->SetBounds(kComboLeft, top, kComboWidth, kComboHeight);
        c->SetFontSize(10);
        c->TextLabel()->SetAlignment(taLeftJustify);
        return c;
    };
    LabelMonoSt = MakeLabel(Panel1, "LabelMonoSt", 10, kMonoStTop, 75, 16, "MONO/ST");
    CtlCmbMonoSt = combo("CtlCmbMonoSt", kMonoStTop);
    LabelHpf = MakeLabel(Panel1, "LabelHpf", 10, kHpfTop, 40, 16, "HPF");
    LabelHpfSlope = MakeLabel(Panel1, "LabelHpfSlope", 15, kHpfSlopeTop, 60, 16, "SLOPE");
    CtlCmbHpfType = combo("CtlCmbHpfType", kHpfSlopeTop);
    LabelHpfType = MakeLabel(Panel1, "LabelHpfType", 15, kHpfTypeTop, 60, 16, "TYPE");
    CtlCmbHpfTypeEx = combo("CtlCmbHpfTypeEx", kHpfTypeTop);
    LabelLpf = MakeLabel(Panel1, "LabelLpf", 10, kLpfTop, 40, 16, "LPF");
    LabelLpfSlope = MakeLabel(Panel1, "LabelLpfSlope", 15, kLpfSlopeTop, 60, 16, "SLOPE");
    CtlCmbLpfType = combo("CtlCmbLpfType", kLpfSlopeTop);
    LabelLpfType = MakeLabel(Panel1, "LabelLpfType", 15, kLpfTypeTop, 60, 16, "TYPE");
    CtlCmbLpfTypeEx = combo("CtlCmbLpfTypeEx", kLpfTypeTop);
    LabelManual = MakeLabel(Panel1, "LabelManual", 10, kManuTop, 60, 16, "MANU");

    CfBtnManual = new TColorFocusBtn(this);
    CfBtnManual->Name = "CfBtnManual";
    CfBtnManual->SetParent(Panel1);
    CfBtnManual->SetBounds(kComboLeft, kManuTop, 84, 27);
    CfBtnManual->SetCaption("OFF");
    CfBtnManual->SetColor(kFrameButtonColor);
    CfBtnManual->SetDownColor(kManuDownColor);
    CfBtnManual->SetDownFontColor(kManuDownFont);
    CfBtnManual->Font()->SetName("Tahoma");
    CfBtnManual->Font()->SetHeight(-13);
    CfBtnManual->Font()->SetColor(clWhite);
    CfBtnManual->SetTabStop(true);
    // A switching button toggles itself on a click, which CfBtnManualClick relies on when it reads
    // the state.
    CfBtnManual->SetSwitching(true);

    CtlCmbMonoSt->OnChange = [this](TObject* s) { CtlCmbMonoStChange(s); };
    CtlCmbHpfType->OnChange = [this](TObject* s) { CtlCmbHpfTypeChange(s); };
    CtlCmbHpfTypeEx->OnChange = [this](TObject* s) { CtlCmbHpfTypeExChange(s); };
    CtlCmbLpfType->OnChange = [this](TObject* s) { CtlCmbLpfTypeChange(s); };
    CtlCmbLpfTypeEx->OnChange = [this](TObject* s) { CtlCmbLpfTypeExChange(s); };
    CfBtnManual->OnClick = [this](TObject* s) { CfBtnManualClick(s); };
}

// --- layout ----------------------------------------------------------------------------------------

void TFmChOptionPnl::AttachCommon(TWinControl* parent, int left, int top) {
    PlaceOn(parent, left, top);
    // The frame starts closed. SlideState is reset by the two callers after they have laid out the
    // rows.
    SetHeight(0);
    StopTimer();
}

void TFmChOptionPnl::HideFilterRows() {
    // The casts are needed because a braced list must have one element type, and labels and combos
    // would give two. The MONO/ST row has its own switch in ShowMonoStRow, and MANU is left alone
    // since it shows in every layout.
    for (TControl* c : {static_cast<TControl*>(LabelHpf), static_cast<TControl*>(LabelHpfSlope),
                        static_cast<TControl*>(CtlCmbHpfType), static_cast<TControl*>(LabelHpfType),
                        static_cast<TControl*>(CtlCmbHpfTypeEx), static_cast<TControl*>(LabelLpf),
                        static_cast<TControl*>(LabelLpfSlope), static_cast<TControl*>(CtlCmbLpfType),
                        static_cast<TControl*>(LabelLpfType), static_cast<TControl*>(CtlCmbLpfTypeEx)})
        c->SetVisible(false);
}

void TFmChOptionPnl::ShowMonoStRow(bool show) {
    LabelMonoSt->SetVisible(show);
    CtlCmbMonoSt->SetVisible(show);
}

void TFmChOptionPnl::PlaceManu(int top, int buttonTop) {
    LabelManual->SetTop(top);
    CfBtnManual->SetTop(buttonTop);
}

void TFmChOptionPnl::Attach(TWinControl* parent, int left, int top, bool monoStRow) {
    AttachCommon(parent, left, top);
    HideFilterRows();
    ShowMonoStRow(monoStRow);
    // MANU moves up into the place of a hidden MONO/ST row. With that row at its top of 20, the
    // MANU label goes to 60 and its button to 55 when the row shows, or to 20 and 15 when it does
    // not.
    const int manu = LabelMonoSt->Top() + (monoStRow ? 40 : 0);
    FullHeight = monoStRow ? 125 : 85;
    PlaceManu(manu, manu - 5);
    SlideState = 0;
}

bool TFmChOptionPnl::LayOutRows(int rowType) {
    ShowMonoStRow(false);
    HideFilterRows();
    // Tested after the hiding, so an unknown type still clears the MONO/ST and filter rows; it
    // also keeps the table index below in range.
    if (rowType < kRowsManu || rowType > kRowsLpf) return false;
    const RowLayout& l = kLayouts[rowType];
    if (rowType != kRowsManu) {
        LabelMonoSt->SetTop(kMonoStTop);
        CtlCmbMonoSt->SetTop(kMonoStTop);
        ShowMonoStRow(true);
    }
    // Places the five controls of one filter relative to its heading and shows them again after
    // HideFilterRows. The LPF block at 140 gets its slope at 160 and its kind at 190; without an
    // HPF block above it, it starts at 60 and gets 80 and 110.
    const auto block = [](int top, TLabel* heading, TLabel* slopeLabel, TComboControl* slope, TLabel* kindLabel,
                          TComboControl* kind) {
        heading->SetTop(top);
        slopeLabel->SetTop(top + 20);
        slope->SetTop(top + 20);
        kindLabel->SetTop(top + 50);
        kind->SetTop(top + 50);
        for (TControl* c :
             {static_cast<TControl*>(heading), static_cast<TControl*>(slopeLabel), static_cast<TControl*>(slope),
              static_cast<TControl*>(kindLabel), static_cast<TControl*>(kind)})
            c->SetVisible(true);
    };
    if (l.hpf) block(l.hpfTop, LabelHpf, LabelHpfSlope, CtlCmbHpfType, LabelHpfType, CtlCmbHpfTypeEx);
    if (l.lpf) block(l.lpfTop, LabelLpf, LabelLpfSlope, CtlCmbLpfType, LabelLpfType, CtlCmbLpfTypeEx);
    // Here the label and the button share one top, unlike Attach and SetLayout, which raise the
    // button by 5.
    PlaceManu(l.manuTop, l.manuTop);
    FullHeight = l.fullHeight;
    return true;
}

void TFmChOptionPnl::AttachEx(TWinControl* parent, int left, int top, int rowType) {
    AttachCommon(parent, left, top);
    // The result can be ignored here: for an unknown type FullHeight keeps its earlier value and
    // the height is 0 already.
    LayOutRows(rowType);
    SlideState = 0;
}

void TFmChOptionPnl::SetLayout(bool showMonoSt, bool enableMonoSt) {
    LabelHpfType->SetVisible(false);
    CtlCmbHpfType->SetVisible(false);
    ShowMonoStRow(showMonoSt);
    const int manu = LabelMonoSt->Top() + (showMonoSt ? 40 : 0);
    PlaceManu(manu, manu - 5);
    // The same heights that Attach stores as FullHeight for the two cases.
    SetHeight(showMonoSt ? 125 : 85);
    // With the row hidden, the combo keeps its earlier enabled state.
    if (showMonoSt) CtlCmbMonoSt->SetEnabled(enableMonoSt);
}

void TFmChOptionPnl::SetLayoutEx(int rowType, bool enableMonoSt) {
    // An unknown type leaves the present height, since FullHeight was not set for it.
    if (LayOutRows(rowType)) SetHeight(FullHeight);
    CtlCmbMonoSt->SetEnabled(enableMonoSt);
}

// --- data -------------------------------------------------------------------------------------------

void TFmChOptionPnl::FillMonoSt(bool faderLinkMode, bool pairedNow) {
    CtlCmbMonoSt->Items()->Clear();
    CtlCmbMonoSt->Items()->Add("MONO");
    // CtlCmbMonoStChange recognises the choice by these exact texts, so a change of wording has to
    // be made there too.
    CtlCmbMonoSt->Items()->Add(faderLinkMode ? "FADER LINK" : "ST");
    CtlCmbMonoSt->SetItemIndex(pairedNow ? 1 : 0);
}

void TFmChOptionPnl::FillFilters(const GST_CMN_DSPCTL_DSP_INFO_HV470* dsp) {
    const auto pick = [](int stored, int count, int outOfRange) { return stored < count ? stored : outOfRange; };
    // Without a DSP record 255 stands for each value; it lies beyond both lists, so pick falls
    // back to entry 1, "-12" for the slope and "Bessel" for the kind. A stored slope of 3 is still
    // taken as it is, and 4 falls back.
    const int hpf = dsp ? dsp->Eq.HpfType : 255, lpf = dsp ? dsp->Eq.LpfType : 255;
    const int hpfKind = dsp ? dsp->Eq.HpfTypeEx : 255, lpfKind = dsp ? dsp->Eq.LpfTypeEx : 255;
    FillCombo(CtlCmbHpfType, kSlopes, 4, pick(hpf, 4, kSlopeOutOfRange));
    FillCombo(CtlCmbLpfType, kSlopes, 4, pick(lpf, 4, kSlopeOutOfRange));
    FillCombo(CtlCmbHpfTypeEx, kFilterKinds, 3, pick(hpfKind, 3, kKindOutOfRange));
    FillCombo(CtlCmbLpfTypeEx, kFilterKinds, 3, pick(lpfKind, 3, kKindOutOfRange));
}

void TFmChOptionPnl::ShowManu(bool on) {
    // The caption is separate from the pressed state, so both are set together here, and the click
    // handler renews the caption itself.
    CfBtnManual->SetCaption(on ? "ON" : "OFF");
    CfBtnManual->SetDown(on);
}

void TFmChOptionPnl::SetCurData(int ch, const GST_CMN_CURRENT_DATA_FMT_HV470* cur) {
    // Stored even when there is no data: the rows then keep what they showed, but a later MONO/ST
    // choice is read for the new channel.
    CurCh = ch;
    if (!cur) return;
    const int dsp = GetDspChHv470(ch, cur);
    // A null record stands for a channel without a valid DSP channel; the stereo test and the
    // filter fill below both depend on it.
    const GST_CMN_DSPCTL_DSP_INFO_HV470* record = IsValidDspCh(dsp) ? &cur->DspInfo[dsp] : nullptr;
    const int mode = PairModeHv470(ch, *cur);
    // In a group that pairs by fader link the console channel's own link flag decides; otherwise
    // the DSP channel's stereo state does. ChStatus is indexed only when the mode is above 0,
    // which requires the channel to lie in one of the pairing groups.
    if (mode > 0) FillMonoSt(true, cur->ChStatus[ch].LinkFlag == 1);
    else FillMonoSt(false, record && IsStereoChHv470(dsp, cur));
    FillFilters(record);
    // The range test must come first, because it guards the index into ChOptManuSw. Only a stored
    // 1 counts as on.
    ShowManu(IsValidConsoleCh(ch, MODEL_KIND_HV470) && cur->ChOptManuSw[ch] == 1);
}

void TFmChOptionPnl::SetCurDataOld(int ch, const GST_CMN_CURRENT_DATA_FMT* cur) {
    CurCh = ch;
    if (!cur) return;
    const int dsp = GetDspChOld(ch, cur);
    // Same decision as for the HV470, but only the INPUT 1-24 channels can take the fader-link
    // branch. The validity test keeps an invalid DSP channel from reaching IsStereoChOld.
    if (PairModeOld(ch, *cur) > 0) FillMonoSt(true, cur->ChStatus[ch].LinkFlag == 1);
    else FillMonoSt(false, IsValidDspCh(dsp) && IsStereoChOld(dsp, cur));
    ShowManu(IsValidConsoleCh(ch, MODEL_KIND_HV680) && cur->ChOptManuSw[ch] == 1);
}

// --- the operator's choices ------------------------------------------------------------------------

void TFmChOptionPnl::CtlCmbMonoStChange(TObject* Sender) {
    // With no listener nothing is looked up, and the combo just keeps the new choice.
    if (!OnMonoSTChange) return;
    const UnicodeString text = CtlCmbMonoSt->GetText();
    // The reading follows the pair mode as the fill does: a group that pairs
    // by fader link lists "FADER LINK".
    const int mode = SimpleMode == 3 ? PairModeHv470(CurCh, *GetCurDataHv470()) : PairModeOld(CurCh, *GetCurData());
    int mono = -1, faderLink = -1;
    // With SimpleMode 3, an input in the range Input1To32 and a pair mode of 1, "FADER LINK" sends
    // Mono -1 and FaderLinkStatus 1. With a pair mode of 0, "ST" sends 1 and -1. "MONO" matches
    // neither text and so gives 0 in the reading that applies.
    if (mode > 0) faderLink = text == "FADER LINK" ? 1 : 0;
    else mono = text == "ST" ? 1 : 0;
    OnMonoSTChange(Sender, mono, faderLink);
}

void TFmChOptionPnl::RaiseFilter(const TFilterTypeChangeEvent& event, TObject* Sender, TComboControl* combo, int last) {
    if (!event) return;
    const int i = combo->ItemIndex();
    // Anything outside 0 to last is reported as -1, including the -1 of a combo with no selection.
    event(Sender, i >= 0 && i <= last ? i : -1);
}

// The combos without Ex hold the slopes and those with Ex the filter kinds. The last argument is
// the highest index of the list, 3 for four slopes and 2 for three kinds, and must grow with it.
void TFmChOptionPnl::CtlCmbHpfTypeChange(TObject* Sender) { RaiseFilter(OnHpfTypeChange, Sender, CtlCmbHpfType, 3); }
void TFmChOptionPnl::CtlCmbLpfTypeChange(TObject* Sender) { RaiseFilter(OnLpfTypeChange, Sender, CtlCmbLpfType, 3); }
void TFmChOptionPnl::CtlCmbHpfTypeExChange(TObject* Sender) {
    RaiseFilter(OnHpfTypeExChange, Sender, CtlCmbHpfTypeEx, 2);
}
void TFmChOptionPnl::CtlCmbLpfTypeExChange(TObject* Sender) {
    RaiseFilter(OnLpfTypeExChange, Sender, CtlCmbLpfTypeEx, 2);
}

void TFmChOptionPnl::CfBtnManualClick(TObject* Sender) {
    // The click has toggled the button already.
    const bool down = CfBtnManual->Down();
    // Renewed before the event and even without a listener, so the caption always agrees with the
    // button.
    CfBtnManual->SetCaption(down ? "ON" : "OFF");
    if (OnManuChange) OnManuChange(Sender, down);
}
