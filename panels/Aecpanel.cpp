/*
 * Builds one panel of knobs, switches, labels and meters from constant tables, then fills it from
 * the console's records. Construction only creates the children; their closures and click handlers
 * are attached when the window is created. After that SetChData is the way in: it settles the
 * layout for the channel and Type first and then copies the record into the children, an order
 * that matters because a layout writes placeholder texts over the labels. Clicks travel the other
 * way, from a switch through its handler to the panel's event.
 */
#include "Aecpanel.h"

#include <cstring>

#include "Chnumber.h"
#include "Consolecolor.h"
#include "Levelparse.h"
#include "Leveltable.h"

namespace {

constexpr TColor kArc = kConsoleAmber;

// The index is shared with switches_, with the handler table in CreateWnd and with the numbers
// used in SetAecData, so a row can only be moved together with all of them.
constexpr TPanelSwitchRow kSwitchRows[8] = {
    {70, 107, 34, 21, 3, ""},       // module through
    {119, 380, 34, 21, 3, "AUTO"},  // automatic reference level
    {31, 419, 34, 21, 3, "LOW"},    // suppressor strength
    {75, 419, 34, 21, 3, "MID"},   {119, 419, 34, 21, 3, "HIGH"}, {119, 461, 34, 21, 3, "ON"},  // AEC
    {119, 600, 34, 21, 3, "ON"},                                                                // DNR
    {119, 647, 34, 21, 3, "ON"},                                                                // AGC
};

constexpr TPanelKnobRow kKnobRows[3] = {{15, 266, "", "dB"}, {95, 266, "", "dB"}, {49, 490, "", "dB"}};
// One knob step is half a dB counted from -36 dB, so position 120 is -36 + 60 = +24 dB. The third
// knob uses a slice of the same scale: 32 gives -36 + 16 = -20 dB and 60 gives -36 + 30 = -6 dB,
// which is why it can share the text conversion of the other two.
constexpr TPnlTypeIni kKnobSetups[3] = {
    {0, 120, 0, -1, 1, 0.8f, 0, TKnobImage::kGrayL, kArc, kArc, kArc},   // IN LEVEL -36..+24 dB
    {0, 120, 0, -1, 1, 0.8f, 0, TKnobImage::kGrayL, kArc, kArc, kArc},   // REF LEVEL
    {32, 60, 32, -1, 1, 0.8f, 0, TKnobImage::kGrayL, kArc, kArc, kArc},  // REDUCTION LEVEL -20..-6 dB
};

// Labels: left, top, placeholder text, font size, AutoSize flag; then the
// width and whether the label is a dark (black) field.
struct TAecLabelRow {
    TPanelLabelRow Row;
    int Width;
    bool Dark;
};
// SetAecData writes rows 1, 2, 4, 5 and 16 by index and kRefLevelLabel points at row 19, so new
// labels must not shift these.
constexpr TAecLabelRow kLabelRows[20] = {
    {{64, 2, "AEC", 10, 0}, 50, false},    // title; the number is added
    {{15, 23, "IN1", 10, 0}, 50, true},    // port of the source
    {{75, 23, "MIC1", 10, 0}, 104, true},  // name of the source (50 wide until laid out)
    {{15, 40, "ASSIGNED CH", 10, 0}, 150, false},
    {{15, 65, "IN5", 10, 0}, 50, true},    // port of the reference
    {{75, 65, "REF1", 10, 0}, 104, true},  // name of the reference (50 wide until laid out)
    {{66, 83, "REF CH", 10, 0}, 50, false},
    {{19, 131, "MODULE THRU", 10, 0}, 150, false},
    {{2, 151, "IN", 10, 0}, 50, false},
    {{44, 151, "REF", 10, 0}, 50, false},
    {{84, 151, "OUT", 10, 0}, 50, false},
    {{124, 151, "ERL", 10, 0}, 50, false},
    {{10, 442, "ECHO SUPPRESSOR", 10, 0}, 150, false},
    {{65, 476, "AEC", 10, 0}, 50, false},
    {{65, 620, "DNR", 10, 0}, 50, false},
    {{65, 668, "AGC", 10, 0}, 50, false},
    {{115, 83, "1", 10, 0}, 15, true},  // which reference, "1" or "2"
    {{14, 581, "REDUCTION LEVEL", 10, 0}, 150, false},
    {{29, 357, "IN LEVEL", 10, 0}, 50, false},
    {{100, 357, "REF LEVEL", 10, 0}, 70, false},
};
constexpr int kRefLevelLabel = 19;

struct TMeterRow {
    int Left, Top;
    const char* Id;
};
constexpr TMeterRow kMeterRows[4] = {{12, 168, "in"}, {54, 168, "ref"}, {94, 168, "out"}, {134, 168, "erl"}};

// Visibility by Type, in the order knobs 0 to 2, switches 0 to 7, labels 0 to
// 19, meters 0 to 3: Type 0 shows every child, Type 1 the title only.
constexpr int kChildren = 3 + 8 + 20 + 4;
// Filled at compile time. Row 1 starts all zero and gets a single 1 at index 11, the first label
// after three knobs and eight switches.
constexpr auto kTypeRows = [] {
    struct {
        unsigned char v[2][kChildren];
    } t{};
    for (int i = 0; i < kChildren; ++i) t.v[0][i] = 1;
    t.v[1][3 + 8] = 1;  // the title
    return t;
}();
// Where each group starts in a visibility row: knobs 0 to 2, switches 3 to 10, labels 11 to 30,
// meters 31 to 34. They must follow any change in the number of children.
constexpr int kKnobAt = 0, kSwitchAt = 3, kLabelAt = 11, kMeterAt = 31;

// Any Type other than 0 falls back to the title-only row, so an unknown value cannot index past
// the two rows.
int RowOf(int type) { return type == 0 ? 0 : 1; }

// The text of a channel's name field: 32 bytes, ended early by a zero.
AnsiString ChannelName(const GST_CMN_CURRENT_DATA_FMT_HV470& cur, int ch) {
    // A channel outside the name table, such as 255, gives an empty text instead of a read beyond
    // the array.
    if (ch < 0 || ch >= Hv470Ch::Count) return AnsiString();
    const char* field = cur.ChEditName[ch];
    // strnlen stops at the field size, because a name that uses all 32 bytes has no terminating
    // zero.
    return AnsiString(field, static_cast<int>(strnlen(field, sizeof cur.ChEditName[ch])));
}

}  // namespace

TAecPanel::TAecPanel(TComponent* owner, unsigned char aecNumber)
    : TParamPanel(owner, "TAecPanel::Paint", 192, 730, kPanelColor, 0, 3) {
    Init(aecNumber, true);
}

TAecPanel::TAecPanel(TComponent* owner) : TParamPanel(owner, "TAecPanel::Paint", 192, 730, kPanelColor, 0, 3) {
    Init(0, false);
}

// Creates the children in the order of their tables. The flag marks the AEC view's form: it is
// handed on to the knobs and gives a bold title counted from one, so AEC number 0 reads "AEC1" and
// 7 reads "AEC8".
void TAecPanel::Init(unsigned char aecNumber, bool withSimpleMode) {
    aecNo_ = aecNumber;
    for (int i = 0; i < 3; ++i) KnobEx[i] = NewKnob(0, kKnobRows[i], withSimpleMode);
    for (int i = 0; i < 20; ++i) {
        const TAecLabelRow& r = kLabelRows[i];
        // The name fields are 50 wide until the first layout.
        labels_[i] = NewCaptionLabel(r.Row, i == 2 || i == 5 ? 50 : r.Width, 16, r.Row.FontSize, !r.Dark);
        if (r.Dark) labels_[i]->SetColor(clBlack);
    }
    AnsiString title = "AEC";
    if (withSimpleMode) {
        title.cat_sprintf("%u", static_cast<unsigned>(aecNo_) + 1);
        // The bold face of Tahoma.
        labels_[0]->Font()->SetStyle(TFontStyles{fsBold});
    } else {
        title += "0";
    }
    labels_[0]->SetCaption(UnicodeString(title));
    for (int i = 0; i < 8; ++i) switches_[i] = NewBigSwitch(kSwitchRows[i], false);
    for (int i = 0; i < 4; ++i) {
        meters_[i] = new TAECmeter(this);
        meters_[i]->SetBounds(kMeterRows[i].Left, kMeterRows[i].Top, meters_[i]->Width(), meters_[i]->Height());
        meters_[i]->Id = kMeterRows[i].Id;
        meters_[i]->SetParent(this);
    }
}

TAecPanel::~TAecPanel() = default;

// Attaches the knobs' text closures and the switches' handlers once the base class has created the
// window. The closures capture this, so they rely on the panel outliving its knobs and switches.
void TAecPanel::CreateWnd() {
    TParamPanel::CreateWnd();
    SetColor(Color());
    for (TKnobEditEx* k : KnobEx) {
        k->SetColor(Color());
        k->SetEnabled(true);
    }
    for (TKnobEditEx* k : KnobEx) {
        k->SetLevelToString([this](int level) { return TransInLevelToString(level); });
        k->SetStringToLevel([this](const AnsiString& t) { return TransInStringToLevel(t); });
    }
    using Handler = void (TAecPanel::*)(TObject*, bool);
    static constexpr Handler kHandlers[8] = {
        &TAecPanel::BtnThruSwitchChange, &TAecPanel::BtnAutoSwitchChange, &TAecPanel::BtnLowSwitchChange,
        &TAecPanel::BtnMidSwitchChange,  &TAecPanel::BtnHighSwitchChange, &TAecPanel::BtnAecSwitchChange,
        &TAecPanel::BtnDnrSwitchChange,  &TAecPanel::BtnAgcSwitchChange,
    };
    for (int i = 0; i < 8; ++i) {
        // A copy for this pass of the loop; each closure captures its own handler by value.
        Handler h = kHandlers[i];
        ArmBigSwitch(switches_[i], kSwitchRows[i], [this, h](TObject* s, bool state) { (this->*h)(s, state); });
    }
    RefreshCmpImg(nullptr);
}

void TAecPanel::RefreshBack() {
    TCanvas* c = FillBack(Type() == 1 ? kPanelColor : Color());
    // Without a canvas there is nothing to draw the three rules on.
    if (!c) return;
    c->Pen()->SetColor(clBlack);
    c->Pen()->SetWidth(2);
    c->Pen()->SetStyle(psSolid);
    for (int y : {410, 494, 642}) {
        c->MoveTo(21, y);
        c->LineTo(163, y);
    }
}

// The early return keeps the repeated calls from SetAecData from passing an unchanged channel on
// again.
void TAecPanel::SetChNumber(int ch) {
    if (ch == ChNumber()) return;
    TParamPanel::SetChNumber(ch);
    SetCH(ch);
}

// Every label, the dark fields too, until the next layout gives them their
// black back; the knobs keep theirs.
void TAecPanel::ColorFollowers(TColor c) {
    for (TLabel* l : labels_) l->SetColor(c);
}

void TAecPanel::HideEditBox() {
    for (TKnobEditEx* k : KnobEx) k->HideEditBox();
}

void TAecPanel::SetChData(int ch, int type, const GST_CMN_CURRENT_DATA_FMT_HV470* cur,
                          const GST_CMN_DSPCTL_DSP_INFO_HV470* dsp) {
    // The layout has to come first: RefreshCmp puts the placeholder captions back and shows the
    // REF LEVEL knob, and SetAecData then replaces both with the real state.
    LayoutOnChange(ch, type);
    SetAecData(ch, cur, dsp);
}

// Places every child by the row of the current Type. It knows nothing of the record, so whatever
// depends on data, such as names or the REF LEVEL knob hidden by AUTO, must be set again
// afterwards.
void TAecPanel::RefreshCmp() {
    const int t = RowOf(Type());
    for (int i = 0; i < 3; ++i) PlaceKnob(KnobEx[i], kKnobRows[i], kTypeRows.v[t][kKnobAt + i] != 0, &kKnobSetups[i]);
    for (int i = 0; i < 8; ++i) PlaceBigSwitch(switches_[i], kSwitchRows[i], kTypeRows.v[t][kSwitchAt + i] != 0);
    // Starts at 1 because the title's caption was composed in Init; the row's plain "AEC" would
    // wipe out its number.
    for (int i = 1; i < 20; ++i) {
        const TAecLabelRow& r = kLabelRows[i];
        TLabel* l = labels_[i];
        l->SetAutoSize(r.Row.Flag != 0);
        if (r.Dark) {
            l->SetColor(clBlack);
            l->SetTransparent(false);
        }
        l->SetBounds(r.Row.Left, r.Row.Top, r.Width, 16);
        l->SetCaption(UnicodeString(r.Row.Text));
        l->SetVisible(kTypeRows.v[t][kLabelAt + i] != 0);
    }
    for (int i = 0; i < 4; ++i) meters_[i]->SetVisible(kTypeRows.v[t][kMeterAt + i] != 0);
    Redraw();
}

// Ports are counted from one within their group, so the first bus channel reads "BUS1". A channel
// in neither range leaves the name empty.
AnsiString TAecPanel::PortName(int ch) {
    AnsiString name;
    if (Hv470Ch::Input.Holds(ch)) name.sprintf("IN%d", ch + 1);
    else if (Hv470Ch::Bus.Holds(ch)) name.sprintf("BUS%d", Hv470Ch::Bus.IndexOf(ch) + 1);
    return name;
}

void TAecPanel::SetLabelText(TLabel* label, const AnsiString& text) {
    UnicodeString shown(text);
    // Data arrives repeatedly with mostly the same texts; comparing first avoids redrawing the
    // label's image and the panel each time.
    if (label->Caption() == shown) return;
    label->SetCaption(shown);
    RefreshCmpImg(label);
    Invalidate();
}

void TAecPanel::ShowRefLevel(bool v) {
    // Both the knob and its caption must already match, so a pair that has got out of step is
    // still corrected.
    if (KnobEx[1]->Visible() == v && labels_[kRefLevelLabel]->Visible() == v) return;
    KnobEx[1]->SetVisible(v);
    labels_[kRefLevelLabel]->SetVisible(v);
    Redraw();
}

// Stores the channel even when there is nothing to show. With channel 255 or a missing record it
// then stops, and the children keep what the layout gave them.
void TAecPanel::SetAecData(int ch, const GST_CMN_CURRENT_DATA_FMT_HV470* cur,
                           const GST_CMN_DSPCTL_DSP_INFO_HV470* dsp) {
    SetChNumber(ch);
    if (ch == 255 || !cur || !dsp) return;

    SetLabelText(labels_[1], PortName(ch));
    SetLabelText(labels_[2], ChannelName(*cur, ch));

    // Entries 8 and 9 of the source table name the channels of AEC REF1 and REF2.
    const auto& sources = cur->PatchUnit.AecAssign;
    // Entries 0 to 7 belong to the cancellers, so the number is checked before it is used as an
    // index. With AEC number 2 and entry 2 holding 204, the reference comes from entry 8; if that
    // names channel 4, the fields show "IN5" and "1". Any other RefSel takes entry 9 and shows
    // "2".
    const bool ref1 = aecNo_ < 8 && sources[aecNo_].RefSel == 204;
    const int r = sources[ref1 ? 8 : 9].InputCh;
    // 255 marks a reference without a channel. It is caught here so that the fields read "OFF" and
    // not the empty texts PortName and ChannelName would return.
    if (r == 255) {
        SetLabelText(labels_[4], "OFF");
        SetLabelText(labels_[5], "OFF");
        SetLabelText(labels_[16], " ");
    } else {
        SetLabelText(labels_[4], PortName(r));
        SetLabelText(labels_[5], ChannelName(*cur, r));
        SetLabelText(labels_[16], ref1 ? "1" : "2");
    }

    const bool thru = dsp->AecThru != 0;
    switches_[0]->SetBtnState(thru);
    switches_[1]->SetBtnState(dsp->AecAuto != 0);
    ShowRefLevel(dsp->AecAuto == 0);

    // The suppressor strength is a radio group: the switch that is on cannot
    // be clicked off. A value outside the group changes nothing.
    switch (dsp->AecEq) {
        case 0: SelectOne(switches_[2], {switches_[3], switches_[4]}); break;
        case 1: SelectOne(switches_[3], {switches_[2], switches_[4]}); break;
        case 2: SelectOne(switches_[4], {switches_[2], switches_[3]}); break;
        default: break;
    }

    switches_[5]->SetBtnState(dsp->AecSw != 0);
    switches_[6]->SetBtnState(dsp->DnrSw != 0);
    switches_[7]->SetBtnState(dsp->AgcSw != 0);

    KnobEx[0]->SetKnobPos(static_cast<std::uint16_t>(dsp->AecInLevel));
    KnobEx[1]->SetKnobPos(static_cast<std::uint16_t>(dsp->AecRefLevel));
    KnobEx[2]->SetKnobPos(static_cast<std::uint16_t>(dsp->AecRedu));

    // While the module is switched through, the readings in the record are ignored and all four
    // meters are held at -48.
    for (int i = 0; i < 4; ++i) meters_[i]->SetPosition(thru ? -48 : dsp->GetAecMeter(i));
}

void TAecPanel::BtnThruSwitchChange(TObject*, bool state) { RaiseSwitch(OnThruSwitchChange, state); }

void TAecPanel::BtnAutoSwitchChange(TObject*, bool state) {
    // Follows the click at once, without waiting for the next record; SetAecData later applies the
    // same rule from the stored AUTO state.
    ShowRefLevel(!state);
    RaiseSwitch(OnAutoSwitchChange, state);
}

// The LOW, MID and HIGH handlers only report the click. The other two switches are released by
// SelectOne when SetAecData next runs with the new strength in the record.
void TAecPanel::BtnLowSwitchChange(TObject*, bool state) { RaiseSwitch(OnLowSwitchChange, state); }

void TAecPanel::BtnMidSwitchChange(TObject*, bool state) { RaiseSwitch(OnMidSwitchChange, state); }

void TAecPanel::BtnHighSwitchChange(TObject*, bool state) { RaiseSwitch(OnHighSwitchChange, state); }

void TAecPanel::BtnAecSwitchChange(TObject*, bool state) { RaiseSwitch(OnAecSwitchChange, state); }

void TAecPanel::BtnDnrSwitchChange(TObject*, bool state) { RaiseSwitch(OnDnrSwitchChange, state); }

void TAecPanel::BtnAgcSwitchChange(TObject*, bool state) { RaiseSwitch(OnAgcSwitchChange, state); }

AnsiString TAecPanel::TransInLevelToString(int level) { return InGainLevelToText(level); }

int TAecPanel::TransInStringToLevel(const AnsiString& text) { return InGainTextToLevel(text); }
