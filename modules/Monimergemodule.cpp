/*
 * Runs a narrow monitor strip: one stereo fader and four source switches with their labels. Both
 * constructors end in Build, which makes the children; CreateWnd then places the switches and ties
 * them to the base class's mix handlers. After that each SetMoniData call copies a table into the
 * switches and, through ShowMonitor, into the fader. LabelSet, fixed by the base class at
 * construction, picks the row set in each table here.
 */
#include "Monimergemodule.h"

#include "Meterstmodule.h"

namespace {

// The monitor fader's place; its set-up is the monitor block's.
constexpr TModulePlace kMoniPlace = {0, 532, 0, 0};

// The older rows lie beyond the strip's width, where they are clipped.
constexpr TModuleSwitchRow kSwitchRows[2][4] = {
    {{{67, 169, 19, 13}, 3, "1"},
     {{90, 169, 19, 13}, 3, "2"},
     {{67, 184, 19, 13}, 3, "3"},
     {{90, 184, 19, 13}, 3, "4"}},
    {{{20, 187, 19, 13}, 3, ""}, {{20, 223, 19, 13}, 3, ""}, {{20, 259, 19, 13}, 3, ""}, {{20, 295, 19, 13}, 3, ""}},
};
constexpr TModuleLabelRow kLabelRows[2][4] = {
    {{38, 169, "BUS", 8, false}, {38, 276, "MAIN", 8, false}, {40, 297, "EXT", 8, false}, {40, 318, "AIR", 8, false}},
    {{2, 169, "MAIN", 8, false},
     {2, 205, "IN 13/14", 8, false},
     {2, 241, "IN 15/16", 8, false},
     {2, 277, "MIX", 8, false}},
};
// The base class keeps a pointer to this table and fills all seven entries at every background
// rebuild, so the table must outlive the modules. Empty entries have no area and paint nothing;
// the repeated rectangles in the second set simply paint one box from 168 to 320 again.
constexpr TModulePlace kSquares[2][7] = {
    {{30, 168, 86, 104}, {30, 274, 86, 16}, {30, 295, 86, 16}, {30, 317, 86, 16}, {}, {}, {}},
    {{0, 168, 47, 152}, {0, 168, 47, 152}, {0, 168, 47, 152}, {0, 168, 47, 152}, {}, {}, {}},
};

// The narrow stereo fader: 47 wide, fader at 2, CH switch at 6.
constexpr int kNarrowWidth = 47;
constexpr int kNarrowFaderLeft = 2;
constexpr int kNarrowSwitchLeft = 6;

}  // namespace

TMoniMergeModule::TMoniMergeModule(TComponent* owner)
    : TMoniSelectorModule(owner, 1, 47, "TMoniMergeModule::Paint", kSquares) {
    Build(false);
}

TMoniMergeModule::TMoniMergeModule(TComponent* owner, unsigned char simpleMode)
    : TMoniSelectorModule(owner, simpleMode, 47, "TMoniMergeModule::Paint", kSquares) {
    // This form makes the labels transparent whatever the mode, so passing simpleMode 1 is not the
    // same as using the owner-only constructor.
    Build(true);
}

// CreateWnd uses the fader and the switches without a null check, so they must all be made here,
// before the window is created.
void TMoniMergeModule::Build(bool transparentLabels) {
    // The strip is narrow in both forms, so the fader is the narrow one in both.
    MeterModule = new TMeterSTModule(this, SimpleMode, kNarrowWidth, kNarrowFaderLeft, kNarrowSwitchLeft);
    // Only Left and Top of the place are read, which is why its width and height can be 0.
    PlaceChild(this, MeterModule, kMoniPlace);
    for (TSwitchBtnSmall*& sw : Switches) sw = NewModuleSwitch(this);
    for (int i = 0; i < 4; ++i) Labels[i] = NewMoniLabel(kLabelRows[LabelSet][i], transparentLabels);
}

void TMoniMergeModule::CreateWnd() {
    TStripModule::CreateWnd();
    MeterModule->SetBtnVisible(false);
    using Handler = void (TMoniSelectorModule::*)(TObject*, bool);
    // The order matters: entry i serves Switches[i] and row i of the switch table.
    static constexpr Handler kHandlers[4] = {
        &TMoniSelectorModule::BtnMix1SelChange, &TMoniSelectorModule::BtnMix2SelChange,
        &TMoniSelectorModule::BtnMix3SelChange, &TMoniSelectorModule::BtnMix4SelChange};
    for (int i = 0; i < 4; ++i) {
        Handler h = kHandlers[i];
        // The handler pointer is captured by value because h ends with each loop pass. The module
        // is captured as a bare pointer, so the switch must not report after the module is gone.
        PlaceMoniSwitch(Switches[i], kSwitchRows[LabelSet][i], [this, h](TObject* s, bool v) { (this->*h)(s, v); });
    }
    RefreshCmpImg(nullptr);
}

void TMoniMergeModule::ColorLabels(TColor c) {
    for (TLabel* l : Labels) l->SetColor(c);
}

void TMoniMergeModule::ColorFaders(TColor c) { MeterModule->SetColor(c); }

void TMoniMergeModule::ShowMonitor(int level, bool on, bool switchEnabled, int MeterA, int MeterB) {
    // The range goes in before the level that is measured against it.
    MeterModule->SetFaderExParam(MoniFaderParam());
    MeterModule->CHSwitch->SetEnabled(switchEnabled);
    MeterModule->SetChData(static_cast<unsigned short>(level), on, MeterA, MeterB);
}

void TMoniMergeModule::SetMoniData(const GST_CMN_MTRCTL_TBL& tbl, unsigned char, int MeterA, int MeterB,
                                   unsigned char MoniOnForced) {
    for (int i = 0; i < 4; ++i) {
        Switches[i]->SetBtnEnabled(true);
        Switches[i]->SetBtnState(SourceOn(tbl.MoniSel, i));
    }
    // Only the value 1 forces the monitor on; it also disables the CH switch. Otherwise a nonzero
    // MoniMute means on, so MoniMute 1 shows the monitor as on and 0 as off.
    const bool forced = MoniOnForced == 1;
    ShowMonitor(tbl.MoniFader, forced || tbl.MoniMute != 0, !forced, MeterA, MeterB);
}

void TMoniMergeModule::SetMoniData(const GST_CMN_MTRCTL_TBL_HV470& tbl, unsigned char, int MeterA, int MeterB,
                                   unsigned char MoniOnForced) {
    for (int i = 0; i < 4; ++i) {
        Switches[i]->SetBtnEnabled(true);
        // The four sources of this table are bits 17 to 20, where the older table uses bits 0 to
        // 3.
        Switches[i]->SetBtnState(SourceOn(tbl.MoniSel, 17 + i));
    }
    ShowMonitor(static_cast<std::uint16_t>(tbl.MoniFader), MoniOnForced != 0, false, MeterA, MeterB);
}
