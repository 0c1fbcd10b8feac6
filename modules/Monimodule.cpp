/*
 * Implements the monitor block in two layers. TMoniSelectorModule holds what both widths share:
 * the coloured squares, the switch set-up, the source bit test and the choice of event for the
 * first four switches. TMoniModule adds the PFL and monitor faders, 24 switches and 14 labels: its
 * constructors make them, CreateWnd places and connects the switches, and SetMoniData refreshes
 * everything from a table. The switch rows, the handler table and the older source bits are
 * parallel arrays, so an index must mean the same switch in each. LabelSet chooses rows and
 * squares, FaderRowPair the fader set-up.
 */
#include "Monimodule.h"

#include <array>

#include "Consolecolor.h"
#include "Meterstmodule.h"
#include "Striprows.h"

namespace {

constexpr TColor kSqColor = kMeterWellColor;
// The PFL and the monitor fader: [0] SimpleMode 1 and 2 (presets A and C),
// [1] SimpleMode 3 (levels 0..1023; the reference stays at 205).
constexpr TModuleFaderRow kPflRows[2] = {
    FaderRowAt(0, kFaderPresetA),
    FaderRowAt(0, {0, 1023, 205, true, kFaderBarColor, 0.118f, true, false}),
};
constexpr TModuleFaderRow kMoniRows[2] = {
    FaderRowAt(49, kFaderPresetC),
    FaderRowAt(49, {0, 1023, 205, true, kFaderBarColor, 0.118f, false, false}),
};

// Every switch of the block has Type 3, orange, so the macro fixes it and leaves only place and
// caption to the rows.
#define HV_MONI_SW(l, t, cap) SwitchRow(l, t, 3, cap)
// The index is the switch's identity throughout: 0 to 13 are the numbered sources, 14 LR, 15 and
// 16 the two EXT, 17 AIR, 18 PFL clear, 19 to 21 the PFL mono, solo and mix switches, 22 PFL safe
// and 23 the monitor's mono.
constexpr std::array<TModuleSwitchRow, 24> kOlderSwitchRows = {{
    HV_MONI_SW(67, 169, "1"),  HV_MONI_SW(90, 169, "2"),  HV_MONI_SW(67, 184, "3"),  HV_MONI_SW(90, 184, "4"),
    HV_MONI_SW(67, 199, "5"),  HV_MONI_SW(90, 199, "6"),  HV_MONI_SW(67, 214, "7"),  HV_MONI_SW(90, 214, "8"),
    HV_MONI_SW(67, 229, "9"),  HV_MONI_SW(90, 229, "10"), HV_MONI_SW(67, 244, "11"), HV_MONI_SW(90, 244, "12"),
    HV_MONI_SW(67, 259, "13"), HV_MONI_SW(90, 259, "14"), HV_MONI_SW(78, 277, "LR"), HV_MONI_SW(67, 298, "1"),
    HV_MONI_SW(90, 298, "2"),  HV_MONI_SW(78, 320, ""),   HV_MONI_SW(28, 377, ""),   HV_MONI_SW(28, 417, ""),
    HV_MONI_SW(28, 452, ""),   HV_MONI_SW(28, 470, ""),   HV_MONI_SW(101, 377, ""),  HV_MONI_SW(101, 417, ""),
}};
#undef HV_MONI_SW

// The HV470 set: no captions, and the four sources one under the other
// beside their labels; the other switches keep their places.
constexpr std::array<TModuleSwitchRow, 24> Hv470SwitchRows() {
    std::array<TModuleSwitchRow, 24> rows = kOlderSwitchRows;
    // A NUL in the first place is enough for an empty caption, since RowText stops at the first
    // one; the characters after it stay in the row unread.
    for (TModuleSwitchRow& row : rows) row.Caption[0] = 0;
    const int tops[4] = {187, 223, 259, 295};
    // Only rows 0 to 3 move, for example row 2 from 67, 184 to 80, 259. Rows 4 to 17 keep their
    // older places and would overlap these, but Build hides those switches in SimpleMode 3.
    for (int i = 0; i < 4; ++i) rows[i].Place = {80, tops[i], 19, 13};
    return rows;
}
constexpr std::array<TModuleSwitchRow, 24> kSwitchRows[2] = {kOlderSwitchRows, Hv470SwitchRows()};

constexpr std::array<TModuleLabelRow, 14> kOlderLabelRows = {{
    {34, 152, "MONITOR SEL", 8, false},
    {38, 169, "BUS", 8, false},
    {38, 276, "MAIN", 8, false},
    {40, 297, "EXT", 8, false},
    {40, 318, "AIR", 8, false},
    {2, 363, "PFLClear", 8, false},
    {2, 396, "MONO", 8, false},
    {2, 407, "MIX", 8, false},
    {2, 437, "MODE", 8, false},
    {2, 450, "SOLO", 8, false},
    {2, 468, "MIX", 8, false},
    {73, 362, "PFLSAFE", 8, false},
    {73, 396, "MONO", 8, false},
    {73, 407, "MIX", 8, false},
}};

// The HV470 set names its four sources; the PFL rows are the same.
constexpr std::array<TModuleLabelRow, 14> Hv470LabelRows() {
    // Row 0 and rows 5 to 13 are taken over unchanged, so an edit to them in the older table shows
    // in both layouts.
    std::array<TModuleLabelRow, 14> rows = kOlderLabelRows;
    rows[1] = {38, 169, "MAINLR", 8, false};
    rows[2] = {38, 205, "INPUT 13/14", 8, false};
    rows[3] = {38, 241, "INPUT 15/16", 8, false};
    rows[4] = {38, 277, "MONITOR MIX", 8, false};
    return rows;
}
constexpr std::array<TModuleLabelRow, 14> kLabelRows[2] = {kOlderLabelRows, Hv470LabelRows()};

// Each set must have exactly the seven entries RefreshBack walks through. The second set needs one
// source box instead of four, so it repeats the same rectangle to fill the places.
constexpr TModulePlace kSquares[2][7] = {
    {{30, 151, 86, 16},
     {30, 168, 86, 104},
     {30, 274, 86, 16},
     {30, 295, 86, 16},
     {30, 317, 86, 16},
     {1, 360, 46, 125},
     {66, 360, 65, 74}},
    {{30, 151, 86, 16},
     {30, 168, 86, 152},
     {30, 168, 86, 152},
     {30, 168, 86, 152},
     {30, 168, 86, 152},
     {1, 360, 46, 125},
     {66, 360, 65, 74}},
};

// The switches of the PFL box and PFL safe, which lock with the faders.
constexpr int kFirstPflSwitch = 18;
constexpr int kSoloSwitch = 20;
constexpr int kMixSwitch = 21;

// The bit of MoniSource (a 24-bit field) that each older source switch shows.
constexpr int kOldSourceBit[18] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 17, 14, 15, 16};

}  // namespace

// --- TMoniSelectorModule --------------------------------------------------------------------

TMoniSelectorModule::TMoniSelectorModule(TComponent* owner, unsigned char simpleMode, int width, const char* traceName,
                                         const TModulePlace (*squares)[7])
    : TStripModule(owner, simpleMode, width, 748, traceName),
      LabelSet(simpleMode == 3 ? 1 : 0),
      squares_(squares),
      sqColor_(kSqColor) {}

// A repeated number stops here and does not reach SetCH. The new number is stored before the call,
// so code run by SetCH already finds it.
void TMoniSelectorModule::SetChNumber(int ch) {
    if (ch == chNumber_) return;
    chNumber_ = ch;
    SetCH(ch);
}

// Calls TControl's version and not TStripModule's: the faders and labels are not recoloured here,
// only the background is redrawn.
void TMoniSelectorModule::SetColor(TColor c) {
    if (c == Color()) return;
    TControl::SetColor(c);
    Redraw();
}

// The labels lie on the squares, so they take the new colour together with them. ColorLabels is
// the derived class's and uses its labels unchecked, so this may be called only once they have
// been made.
void TMoniSelectorModule::SetSqColor(TColor c) {
    if (c == sqColor_) return;
    sqColor_ = c;
    ColorLabels(c);
    Redraw();
}

// The base class owns neither faders nor labels and leaves both to the derived class's overrides.
void TMoniSelectorModule::ColorChildren(TColor c) {
    ColorFaders(c);
    ColorLabels(c);
}

TLabel* TMoniSelectorModule::NewMoniLabel(const TModuleLabelRow& row, bool transparent) {
    TLabel* l = NewRowLabel(this, row, sqColor_);
    l->SetTransparent(transparent);
    return l;
}

// Unlike ApplySwitchRow this leaves the enabled state alone; the data refresh decides it from the
// table.
void TMoniSelectorModule::PlaceMoniSwitch(TSwitchBtnSmall* sw, const TModuleSwitchRow& row,
                                          TSwitchChangeEvent onChange) {
    sw->SetBounds(row.Place.Left, row.Place.Top, row.Place.Width, row.Place.Height);
    sw->Font()->SetSize(6);
    sw->SetCaption(RowText(row.Caption));
    sw->SetBtnCode(SwitchCodeOfType(row.Type));
    sw->OnChange = std::move(onChange);
}

// The mask drops whatever lies above the 24-bit field, so a bit number from 24 to 31 gives false.
// For example 0x20000 is true for bit 17 and false for bit 16.
bool TMoniSelectorModule::SourceOn(std::uint32_t moniSource, int bit) { return ((moniSource & 0xFFFFFF) >> bit) & 1; }

// The reference points into a constant table, so callers may keep it.
const TFaderExParam& TMoniSelectorModule::MoniFaderParam() const { return kMoniRows[FaderRowPair()].Param; }

// The same switch raises a different event in each layout: i = 1 raises OnBus2SelChange in the
// older one and OnInput1314SelChange in SimpleMode 3. i must be 0 to 3, and an event with no
// handler is passed over by Raise.
void TMoniSelectorModule::RaiseMix(int i, bool BtnState) {
    TModuleSwitchEvent* const older[4] = {&OnBus1SelChange, &OnBus2SelChange, &OnBus3SelChange, &OnBus4SelChange};
    TModuleSwitchEvent* const hv470[4] = {&OnMasterLRSelChange, &OnInput1314SelChange, &OnInput1516SelChange,
                                          &OnMonitorMixSelChange};
    Raise(SimpleMode == 3 ? *hv470[i] : *older[i], BtnState);
}

void TMoniSelectorModule::RefreshBack() {
    // The order is the layering: strip colour, then squares, then rules on top. Without a canvas
    // there is nothing to draw on.
    TCanvas* c = FillBack();
    if (!c) return;
    c->Brush()->SetColor(sqColor_);
    // Rows store width and height while Rect takes right and bottom, so the square 1, 360, 46, 125
    // becomes 1, 360, 47, 485.
    for (const TModulePlace& sq : squares_[LabelSet])
        c->FillRect(Rect(sq.Left, sq.Top, sq.Left + sq.Width, sq.Top + sq.Height));
    // The narrow variant shares these rules: the vertical one at 48 falls outside its 47 pixels,
    // and the horizontal one is cut at its edge.
    DrawRule(c, 48, 360, 48, 748, 2);
    DrawRule(c, 0, 527, 144, 527, 5);
}

// --- TMoniModule ----------------------------------------------------------------------------

TMoniModule::TMoniModule(TComponent* owner) : TMoniSelectorModule(owner, 1, 144, "TMoniModule::Paint", kSquares) {
    Build(false);
}

TMoniModule::TMoniModule(TComponent* owner, unsigned char simpleMode)
    : TMoniSelectorModule(owner, simpleMode, 144, "TMoniModule::Paint", kSquares) {
    Build(true);
}

// withMode selects the constructors of the two faders and also makes the labels transparent.
// CreateWnd and the refresh use these children unchecked, so all of them must be made here.
void TMoniModule::Build(bool withMode) {
    const int r = FaderRowPair();
    PflMeterModule = withMode ? new TMeterModule(this, SimpleMode) : new TMeterModule(this);
    MoniMeterModule = withMode ? new TMeterSTModule(this, SimpleMode) : new TMeterSTModule(this);
    PlaceChild(this, PflMeterModule, kPflRows[r].Place);
    PlaceChild(this, MoniMeterModule, kMoniRows[r].Place);
    for (TSwitchBtnSmall*& sw : Switches) sw = NewModuleSwitch(this);
    // This layout has four sources only. The remaining source switches are still created, so the
    // indices from 18 on stay the same in both layouts.
    if (SimpleMode == 3)
        for (int i = 4; i <= 17; ++i) Switches[i]->SetVisible(false);
    for (int i = 0; i < 14; ++i) Labels[i] = NewMoniLabel(kLabelRows[LabelSet][i], withMode);
}

void TMoniModule::CreateWnd() {
    TStripModule::CreateWnd();
    PflMeterModule->SetBtnVisible(false);
    if (SimpleMode == 3) {
        MoniMeterModule->SetBtnVisible(false);
        PflMeterModule->SetLevelVisible(true);
    } else {
        PflMeterModule->SetLevelVisible(false);
    }
    using Handler = void (TMoniModule::*)(TObject*, bool);
    // Entry i is the handler of Switches[i] and must follow the order of the switch rows; swapping
    // two entries would make a switch raise another one's event.
    static constexpr Handler kHandlers[24] = {
        &TMoniModule::BtnMix1SelChange,  &TMoniModule::BtnMix2SelChange,  &TMoniModule::BtnMix3SelChange,
        &TMoniModule::BtnMix4SelChange,  &TMoniModule::BtnMix5SelChange,  &TMoniModule::BtnMix6SelChange,
        &TMoniModule::BtnMix7SelChange,  &TMoniModule::BtnMix8SelChange,  &TMoniModule::BtnMix9SelChange,
        &TMoniModule::BtnMix10SelChange, &TMoniModule::BtnMix11SelChange, &TMoniModule::BtnMix12SelChange,
        &TMoniModule::BtnMix13SelChange, &TMoniModule::BtnMix14SelChange, &TMoniModule::BtnMasterLRSelChange,
        &TMoniModule::BtnExt1SelChange,  &TMoniModule::BtnExt2SelChange,  &TMoniModule::BtnAirSelChange,
        &TMoniModule::BtnPflClearChange, &TMoniModule::BtnModeMonoChange, &TMoniModule::BtnModeSoloChange,
        &TMoniModule::BtnModeMixChange,  &TMoniModule::BtnSafeChange,     &TMoniModule::BtnMonoChange};
    for (int i = 0; i < 24; ++i) {
        Handler h = kHandlers[i];
        PlaceMoniSwitch(Switches[i], kSwitchRows[LabelSet][i], [this, h](TObject* s, bool v) { (this->*h)(s, v); });
    }
    RefreshCmpImg(nullptr);
}

void TMoniModule::ColorLabels(TColor c) {
    for (TLabel* l : Labels) l->SetColor(c);
}

void TMoniModule::ColorFaders(TColor c) {
    PflMeterModule->SetColor(c);
    MoniMeterModule->SetColor(c);
}

void TMoniModule::ShowPfl(unsigned char PflLit, std::uint8_t monoMix, std::uint8_t mode, std::uint8_t safe,
                          std::uint8_t moniMono, int pflLevel) {
    // PFL clear: lit and clickable only while some PFL is on. Its own
    // enabled flag follows the lock alone.
    Switches[18]->SetBtnState(PflLit == 1);
    Switches[18]->SetEnabled(PflLit == 1);
    Switches[19]->SetBtnEnabled(true);
    Switches[19]->SetBtnState(monoMix == 1);
    // Mode 1 is solo and every other value is mix, so exactly one of the two is lit. The lit one
    // cannot be clicked, which leaves a click only one meaning, a change to the other mode: with
    // mode 0, mix is lit and disabled while solo can be clicked.
    const bool solo = mode == 1;
    Switches[kSoloSwitch]->SetBtnState(solo);
    Switches[kSoloSwitch]->SetBtnEnabled(!solo);
    Switches[kMixSwitch]->SetBtnState(!solo);
    Switches[kMixSwitch]->SetBtnEnabled(solo);
    Switches[22]->SetBtnEnabled(true);
    Switches[22]->SetBtnState(safe == 1);
    Switches[23]->SetBtnEnabled(true);
    Switches[23]->SetBtnState(moniMono == 1);
    // The PFL fader is always shown as on, with both meter values at 0.
    PflMeterModule->SetChData(static_cast<unsigned short>(pflLevel), true, 0, 0);
}

void TMoniModule::SetMoniData(const GST_CMN_MTRCTL_TBL& tbl, unsigned char PflLit, int MeterA, int MeterB,
                              unsigned char MoniOnForced) {
    const int r = FaderRowPair();
    PflMeterModule->SetFaderExParam(kPflRows[r].Param);
    MoniMeterModule->SetFaderExParam(MoniFaderParam());
    for (int i = 0; i < 18; ++i) {
        Switches[i]->SetBtnEnabled(true);
        // The switch order is not the bit order: LR, switch 14, shows bit 17, and switches 15 to
        // 17 show bits 14 to 16. A MoniSel of 0x20001 therefore lights switches 0 and 14.
        Switches[i]->SetBtnState(SourceOn(tbl.MoniSel, kOldSourceBit[i]));
    }
    ShowPfl(PflLit, tbl.MoniModeMono, tbl.BusMoniMode, tbl.MoniSafe, tbl.MoniMono, tbl.PflFader);
    // Forcing takes exactly the value 1. It disables the CH switch and overrides MoniMute, which
    // otherwise counts as on when it is nonzero.
    const bool forced = MoniOnForced == 1;
    MoniMeterModule->CHSwitch->SetEnabled(!forced);
    const bool on = forced || tbl.MoniMute != 0;
    MoniMeterModule->SetChData(tbl.MoniFader, on, MeterA, MeterB);
}

void TMoniModule::SetMoniData(const GST_CMN_MTRCTL_TBL_HV470& tbl, unsigned char PflLit, int MeterA, int MeterB,
                              unsigned char MoniOnForced) {
    const int r = FaderRowPair();
    PflMeterModule->SetFaderExParam(kPflRows[r].Param);
    MoniMeterModule->SetFaderExParam(MoniFaderParam());
    // Only the four visible source switches are refreshed, from bits 17 to 20. Here any nonzero
    // MoniOnForced shows the monitor as on.
    for (int i = 0; i < 4; ++i) {
        Switches[i]->SetBtnEnabled(true);
        Switches[i]->SetBtnState(SourceOn(tbl.MoniSel, 17 + i));
    }
    ShowPfl(PflLit, tbl.MoniModeMono, tbl.BusMoniMode, tbl.MoniSafe, tbl.MoniMono,
            static_cast<std::uint16_t>(tbl.PflFader));
    // The HV470's monitor has no on switch of its own.
    MoniMeterModule->CHSwitch->SetEnabled(false);
    MoniMeterModule->SetChData(static_cast<std::uint16_t>(tbl.MoniFader), MoniOnForced != 0, MeterA, MeterB);
}

// Brings the pair to its new state at once, without waiting for the next refresh, and does so
// before raising the event, so the receiver finds mix unlit and clickable. The clicked switch's
// own lit state is not set here.
void TMoniModule::BtnModeSoloChange(TObject*, bool BtnState) {
    Switches[kMixSwitch]->SetBtnState(false);
    Switches[kSoloSwitch]->SetBtnEnabled(false);
    Switches[kMixSwitch]->SetBtnEnabled(true);
    Raise(OnModeSoloChange, BtnState);
}

// The mirror image of the solo handler; the two must be changed together or the pair can end with
// both modes lit.
void TMoniModule::BtnModeMixChange(TObject*, bool BtnState) {
    Switches[kSoloSwitch]->SetBtnState(false);
    Switches[kSoloSwitch]->SetBtnEnabled(true);
    Switches[kMixSwitch]->SetBtnEnabled(false);
    Raise(OnModeMixChange, BtnState);
}

void TMoniModule::LockLitMode() {
    const bool solo = Switches[kSoloSwitch]->BtnState();
    const bool mix = Switches[kMixSwitch]->BtnState();
    // When both or neither are lit there is no single active mode, so the enabled flags are left
    // as they are.
    if (solo != mix) Switches[solo ? kSoloSwitch : kMixSwitch]->SetBtnEnabled(false);
}

void TMoniModule::SetFaderLocked(int locked) {
    // Only switches 18 to 23 take the lock here; the source switches 0 to 17 are left out of this
    // loop.
    for (int i = kFirstPflSwitch; i < 24; ++i) Switches[i]->SetLocked(locked);
    TMoniSelectorModule::SetFaderLocked(locked);
    // Unlocking enables the whole PFL box; the lit mode stays unclickable,
    // as the data refresh leaves it.
    if (!locked) LockLitMode();
}
