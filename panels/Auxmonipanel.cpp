/*
 * Shows the monitor control table on switches and lists, and turns clicks and choices back into
 * the panel's events. Init makes the controls, and CreateWnd binds their handlers and shows them.
 * From then on SetChData lays the panel out when needed and passes the table to SetBtnData and
 * SetTbDimData, which read it as raw bytes at the offsets below. The small switches are known by
 * one index throughout, so the layout table, the enum and the event list must keep the same order.
 */
#include "Auxmonipanel.h"

#include "Consolecolor.h"

namespace {

// Bytes of the monitor control table.
constexpr int kSourceBits = 2;  // bit 1 MAIN LR, 2 INPUT13/14, 3 INPUT15/16, 4 MONITOR MIX
constexpr int kMono = 4;
constexpr int kSafe = 5;
constexpr int kMeterPosition = 7;  // 0 PRE, any other POST
constexpr int kDimmer = 10;
constexpr int kSelectorOn = 15;      // + 2k
constexpr int kSelectorSource = 16;  // + 2k
constexpr int kMode = 32;            // 1 SOLO, any other MIX
constexpr int kModeMono = 33;

// The position in this list is the source value in the table: 0 is OFF and 4 is BUS 1/2.
// Reordering the texts would change what a stored byte shows and what a choice reports.
constexpr const char* kSources[20] = {"OFF",       "INPUT13/14", "INPUT15/16", "MAIN L/R",  "BUS 1/2",
                                      "BUS 3/4",   "BUS 5/6",    "BUS 7/8",    "BUS 9/10",  "BUS 11/12",
                                      "BUS 13/14", "BUS 15/16",  "MTX 1/2",    "MTX 3/4",   "MTX 5/6",
                                      "MTX 7/8",   "MTX 9/10",   "MTX 11/12",  "MTX 13/14", "MTX 15/16"};
// Indexed by the dimmer byte, so a 2 shows -20dB.
constexpr const char* kDimmerTexts[5] = {"0dB", "-10dB", "-20dB", "-30dB", "inf"};

// Selector k (0 to 7) stands at 27 + 25 (k + 1).
constexpr int SelectorTop(int k) { return 27 + 25 * (k + 1); }
constexpr TPanelSwitchRow MixSwitchRow(int k) { return {80, SelectorTop(k), 34, 21, 3, "ON"}; }

// One small switch with its caption: the label row holds its own position, the other fields place
// the switch and choose its image.
struct TSmallRow {
    TPanelLabelRow Label;
    int SwitchLeft, SwitchTop;
    int ImageKind;
};
constexpr TSmallRow kSmallRows[12] = {
    {{350, 40, "MAIN LR", 8, 1}, 380, 60, 3},      {{350, 80, "INPUT13/14", 8, 1}, 380, 100, 3},
    {{350, 120, "INPUT15/16", 8, 1}, 380, 140, 3}, {{350, 160, "MONITOR MIX", 8, 1}, 380, 180, 3},
    {{290, 250, "PFLClear", 8, 1}, 330, 270, 3},   {{290, 290, "MONO MIX", 8, 1}, 330, 310, 3},
    {{290, 350, "SOLO", 8, 1}, 330, 350, 3},       {{290, 380, "MIX", 8, 1}, 330, 380, 3},
    {{390, 250, "PFLSAFE", 8, 1}, 450, 270, 3},    {{390, 290, "MONO MIX", 8, 1}, 450, 310, 3},
    {{390, 350, "PRE", 8, 1}, 450, 350, 3},        {{390, 380, "POST", 8, 1}, 450, 380, 3},
};
// Indexes into kSmallRows, smallSwitches_ and smallLabels_, and into the event list of
// BtnSmallChange. A switch inserted in one place has to be inserted at the same place in the
// others.
enum {
    kMainLr,
    kInput1314,
    kInput1516,
    kMonitorMix,
    kPflClear,
    kModeMonoSw,
    kSolo,
    kMix,
    kPflSafe,
    kMonoSw,
    kPre,
    kPost
};

// Type 0 shows every switch and label, Type 1 none; the lists show in both.
bool Shown(int type) { return type == 0; }

// The labels fit their texts, left-justified.
void FitLabel(TLabel* label) {
    label->SetAlignment(taLeftJustify);
    label->SetAutoSize(true);
}

void FillList(TComboControl* combo, const char* const* texts, int count) {
    TItemStrings* items = combo->Items();
    // Layouts repeat, so the old items must go first; without this a second layout would leave 40
    // sources instead of 20.
    items->Clear();
    for (int i = 0; i < count; ++i) items->Add(texts[i]);
}

}  // namespace

TAuxMoniPanel::TAuxMoniPanel(TComponent* owner)
    : TParamPanel(owner, "TAuxMoniPanel::Paint", 863, 477, kPanelColor, 0, 1) {
    Init();
}

TAuxMoniPanel::TAuxMoniPanel(TComponent* owner, unsigned char simpleMode)
    : TParamPanel(owner, "TAuxMoniPanel::Paint", 863, 477, kPanelColor, 0, simpleMode) {
    Init();
}

// Shared by both constructors. No handler is bound here, so the controls report nothing to the
// panel until CreateWnd has run.
void TAuxMoniPanel::Init() {
    for (int k = 0; k < 8; ++k) {
        mixSwitches_[k] = NewBigSwitch(MixSwitchRow(k), false);
        mixSwitches_[k]->SetAutoSize(false);
        mixSwitches_[k]->SetBtnEnabled(true);
        // The text starts empty because the caption is the selector's number, put into the row on
        // the next line.
        TPanelLabelRow number{50, SelectorTop(k), {}, 10, 1};
        PutRowText(number.Text, {kPanelNumbers[k]});
        mixLabels_[k] = NewCaptionLabel(number, 65, 16, number.FontSize, true);
        FitLabel(mixLabels_[k]);
        mixCombos_[k] = new TComboControl(this);
        mixCombos_[k]->SetBounds(130, SelectorTop(k), 102, 24);
        // The lists stay hidden until CreateWnd shows them.
        mixCombos_[k]->SetVisible(false);
        mixCombos_[k]->SetParent(this);
    }
    for (int i = 0; i < 12; ++i) {
        const TSmallRow& row = kSmallRows[i];
        auto* sw = new TSwitchBtnSmall(this);
        sw->SetBounds(row.SwitchLeft, row.SwitchTop, sw->Width(), sw->Height());
        sw->SetAutoSize(false);
        sw->SetBtnEnabled(true);
        sw->SetParent(this);
        smallSwitches_[i] = sw;
        smallLabels_[i] = NewCaptionLabel(row.Label, 65, 16, row.Label.FontSize, true);
        FitLabel(smallLabels_[i]);
    }
    dimmer_ = new TComboControl(this);
    dimmer_->SetBounds(420, 415, 60, 24);
    dimmer_->SetVisible(false);
    dimmer_->SetParent(this);
}

TAuxMoniPanel::~TAuxMoniPanel() = default;

void TAuxMoniPanel::CreateWnd() {
    TParamPanel::CreateWnd();
    SetColor(Color());
    for (int k = 0; k < 8; ++k) {
        // The lambda captures k by value, so each switch keeps reporting its own selector after
        // the loop has ended.
        ArmBigSwitch(mixSwitches_[k], MixSwitchRow(k), [this, k](TObject*, bool state) { BtnMixSelChange(k, state); });
        mixCombos_[k]->SetVisible(true);
        mixCombos_[k]->OnChange = [this, k](TObject*) { OnMixOptComboChangeOf(k); };
    }
    for (int i = 0; i < 12; ++i) {
        TSwitchBtnSmall* sw = smallSwitches_[i];
        sw->SetAutoSize(true);
        sw->SetCaption("");
        sw->SetBtnCode(SmallImageOfKind(kSmallRows[i].ImageKind));
        // The data makes them clickable.
        sw->SetBtnEnabled(false);
        sw->SetVisible(true);
        sw->OnChange = [this, i](TObject*, bool state) { BtnSmallChange(i, state); };
    }
    dimmer_->SetVisible(true);
    dimmer_->OnChange = [this](TObject* s) { OnTbDimmerComboChange(s); };
    RefreshCmpImg(nullptr);
}

void TAuxMoniPanel::RefreshBack() {
    TCanvas* c = FillBack(Color());
    if (!c) return;
    if (Type() != 0) {
        // Paints over the panel colour just laid down; the boxes and titles are left out because
        // the switches they surround are hidden in these Types.
        FillBack(clBlack);
        return;
    }
    c->Brush()->SetColor(kMeterWellColor);
    for (TRect r : {Rect(10, 10, 270, 280), Rect(330, 10, 430, 160), Rect(290, 250, 360, 400), Rect(385, 250, 485, 450),
                    Rect(270, 160, 430, 200)})
        c->FillRect(r);
    c->Brush()->SetColor(Color());
    c->Font()->SetName("Tahoma");
    c->Font()->SetSize(8);
    c->Font()->SetStyle(TFontStyles{fsBold});
    c->Font()->SetColor(kPanelTextColor);
    c->Font()->SetCharset(ANSI_CHARSET);
    // A clear brush lets the box colour show through behind the titles; a solid one would put a
    // patch of panel colour behind each text.
    c->Brush()->SetStyle(bsClear);
    c->TextOut(40, 17, "MONITOR MIX SELECT");
    c->TextOut(340, 17, "MONITOR OUT");
    c->TextOut(290, 330, "MODE");
    c->TextOut(390, 330, "METER POSITION");
    c->TextOut(390, 400, "TB Dimmer");
    c->Brush()->SetStyle(bsSolid);
    c->Pen()->SetColor(clWhite);
    c->Pen()->SetWidth(2);
    c->Pen()->SetStyle(psSolid);
    // Each entry is a line from (x1, y1) to (x2, y2). The right edge of the selector box is drawn
    // in two pieces, 10 to 160 and 200 to 280, which leaves it open to the band that runs right to
    // 430.
    const int lines[][4] = {{10, 10, 270, 10},    {10, 10, 10, 280},    {10, 280, 270, 280},  {270, 10, 270, 160},
                            {270, 200, 270, 280}, {270, 200, 430, 200}, {270, 160, 430, 160}, {430, 160, 430, 200}};
    for (const auto& l : lines) {
        c->MoveTo(l[0], l[1]);
        c->LineTo(l[2], l[3]);
    }
}

void TAuxMoniPanel::ColorFollowers(TColor c) {
    for (TLabel* l : mixLabels_) l->SetColor(c);
    for (TLabel* l : smallLabels_) l->SetColor(c);
}

// Refills the lists as well as placing the controls, so the chosen items have to be shown again
// afterwards, as SetChData does.
void TAuxMoniPanel::RefreshCmp() {
    const bool shown = Shown(Type());
    for (int k = 0; k < 8; ++k) {
        mixSwitches_[k]->SetCaption(MixSwitchRow(k).Caption);
        mixSwitches_[k]->SetVisible(shown);
        mixLabels_[k]->SetCaption(kPanelNumbers[k]);
        mixLabels_[k]->SetVisible(shown);
        mixCombos_[k]->SetVisible(true);
        FillList(mixCombos_[k], kSources, 20);
    }
    for (int i = 0; i < 12; ++i) {
        smallSwitches_[i]->SetCaption("");
        smallSwitches_[i]->SetVisible(shown);
        smallLabels_[i]->SetCaption(UnicodeString(RowText(kSmallRows[i].Label.Text)));
        smallLabels_[i]->SetVisible(shown);
    }
    dimmer_->SetVisible(true);
    FillList(dimmer_, kDimmerTexts, 5);
    Redraw();
}

// The layout runs for a new channel or Type, the data on every call. The order matters: a layout
// replaces the list items that the data then selects from.
void TAuxMoniPanel::SetChData(int ch, int type, GST_CMN_MTRCTL_TBL_HV470& table, unsigned char pfl) {
    LayoutOnChange(ch, type);
    SetBtnData(ch, type, table, pfl);
    SetTbDimData(ch, type, table);
}

// Sets state and clickability together, for table data and for clicks alike. Afterwards one switch
// of the pair is on and the other is the one that can be clicked, so a click can move the choice
// but not clear it.
void TAuxMoniPanel::SelectOfPair(int on, int off) {
    smallSwitches_[on]->SetBtnState(true);
    smallSwitches_[on]->SetBtnEnabled(false);
    smallSwitches_[off]->SetBtnState(false);
    smallSwitches_[off]->SetBtnEnabled(true);
}

void TAuxMoniPanel::SetBtnData(int, int, GST_CMN_MTRCTL_TBL_HV470& table, unsigned char pfl) {
    // The offsets count bytes from the start of the record, so they hold only as long as its
    // layout does.
    const auto* b = reinterpret_cast<const unsigned char*>(&table);
    for (int k = 0; k < 8; ++k) {
        mixSwitches_[k]->SetBtnEnabled(true);
        // Switch and source bytes alternate: selector 3 has its switch in byte 21 and its source
        // in byte 22. Only the value 1 counts as on.
        mixSwitches_[k]->SetBtnState(b[kSelectorOn + 2 * k] == 1);
    }
    for (int i = kMainLr; i <= kMonitorMix; ++i) {
        smallSwitches_[i]->SetBtnEnabled(true);
        // Bit 0 is skipped, so switch i reads bit i + 1. A byte of 0x0A has bits 1 and 3 set and
        // lights MAIN LR and INPUT15/16.
        smallSwitches_[i]->SetBtnState((b[kSourceBits] >> (i + 1)) & 1);
    }
    smallSwitches_[kPflClear]->SetBtnState(pfl == 1);
    // With nothing to clear the switch is dark and cannot be clicked.
    smallSwitches_[kPflClear]->SetBtnEnabled(pfl == 1);
    smallSwitches_[kModeMonoSw]->SetBtnEnabled(true);
    smallSwitches_[kModeMonoSw]->SetBtnState(b[kModeMono] == 1);
    if (b[kMode] == 1) SelectOfPair(kSolo, kMix);
    else SelectOfPair(kMix, kSolo);
    smallSwitches_[kPflSafe]->SetBtnEnabled(true);
    smallSwitches_[kPflSafe]->SetBtnState(b[kSafe] == 1);
    smallSwitches_[kMonoSw]->SetBtnEnabled(true);
    smallSwitches_[kMonoSw]->SetBtnState(b[kMono] == 1);
    if (b[kMeterPosition] == 0) SelectOfPair(kPre, kPost);
    else SelectOfPair(kPost, kPre);
    // The source byte is used directly as the list position, so the lists must have been filled by
    // a layout before this.
    for (int k = 0; k < 8; ++k) ShowItem(mixCombos_[k], b[kSelectorSource + 2 * k]);
}

void TAuxMoniPanel::SetTbDimData(int, int, GST_CMN_MTRCTL_TBL_HV470& table) {
    ShowItem(dimmer_, reinterpret_cast<const unsigned char*>(&table)[kDimmer]);
}

void TAuxMoniPanel::BtnMixSelChange(int k, bool state) {
    // Pointers to the events, in selector order, let one handler serve all eight switches without
    // copying the callbacks. k must be 0 to 7; it is not checked.
    const TPanelSwitchEvent* events[8] = {&OnMixSel1SwitchChange, &OnMixSel2SwitchChange, &OnMixSel3SwitchChange,
                                          &OnMixSel4SwitchChange, &OnMixSel5SwitchChange, &OnMixSel6SwitchChange,
                                          &OnMixSel7SwitchChange, &OnMixSel8SwitchChange};
    RaiseSwitch(*events[k], state);
}

void TAuxMoniPanel::BtnSmallChange(int i, bool state) {
    // The mode and the meter position are radio pairs: the other one goes
    // off and clickable, the one clicked can no longer be clicked off.
    switch (i) {
        case kSolo: SelectOfPair(kSolo, kMix); break;
        case kMix: SelectOfPair(kMix, kSolo); break;
        case kPre: SelectOfPair(kPre, kPost); break;
        case kPost: SelectOfPair(kPost, kPre); break;
        default: break;
    }
    // In the order of the enum: index 4 is kPflClear and raises OnPflClearChange. The pair has
    // already been updated by now, so an owner that reads the switches from its handler sees the
    // new choice.
    const TPanelSwitchEvent* events[12] = {&OnMasterLRSelChange,   &OnInput1314SelChange, &OnInput1516SelChange,
                                           &OnMonitorMixSelChange, &OnPflClearChange,     &OnModeMonoChange,
                                           &OnModeSoloChange,      &OnModeMixChange,      &OnSafeChange,
                                           &OnMonoChange,          &OnMeterPosiPreChange, &OnMeterPosiPostChange};
    RaiseSwitch(*events[i], state);
}

void TAuxMoniPanel::OnMixOptComboChangeOf(int k) {
    // Selectors are reported from 1 but items from 0: choosing BUS 1/2 on the third selector
    // raises the event with 3 and 4.
    if (OnMixOptComboChange) OnMixOptComboChange(this, k + 1, mixCombos_[k]->ItemIndex());
}

void TAuxMoniPanel::OnTbDimmerComboChange(TObject*) {
    if (OnTbDimComboChange) OnTbDimComboChange(this, dimmer_->ItemIndex());
}
