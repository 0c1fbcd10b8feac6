/*
 * Shows and edits the dynamics of one channel: gate or compressor knobs, a curve, a reduction
 * meter and a gate lamp. The Type picks a row of kTypeRows, and RefreshCmp shows or hides each
 * child by it. SetChData sets the Type first and then calls SetDynData, which reads the Type to
 * choose the ON flag and moves the record into knobs, meter, lamp and graph. The Trans methods
 * turn knob levels into text and back, and clicks leave through the switch events. The compressor
 * threshold is mirrored between record and knob, and that rule must hold in every place that
 * touches it.
 */
#include "Dynpanel.h"

#include "Consolecolor.h"
#include "Hvcommon.h"
#include "Levelparse.h"
#include "Leveltable.h"

namespace {

constexpr TColor kPanelColor = kDynPanelColor;
// The dark field of the reduction section behind the meter.
constexpr TColor kReductionColor = kMeterWellColor;
constexpr TColor kLampOff = static_cast<TColor>(0);
constexpr TColor kLampOn = kLampAmber;
constexpr TColor kArc = kConsoleAmber;
// The gate lamp lights for a gate reduction deeper than this.
constexpr int kGateLampThreshold = -40;

// The index is the knob number used by Knobs, kSetup and the first nine bytes of a Type row. Gate
// knobs 0, 1 and 2 share their places with compressor knobs 3, 5 and 6, so a Type row must not
// show both of a pair.
constexpr TPanelKnobRow kKnobRows[9] = {
    {106, 336, "TH LEVEL", "dB"}, {14, 228, "ATTACK", "ms"}, {106, 228, "RELEASE", "ms"},
    {106, 336, "TH LEVEL", "dB"}, {14, 336, "RATIO", ""},    {14, 228, "ATTACK", "ms"},
    {106, 228, "RELEASE", "ms"},  {14, 120, "DEPTH", ""},    {198, 336, "GAIN", "dB"},
};

constexpr TPnlTypeIni KnobRow(int min, int max, int ref, float response, int type, TKnobImage image) {
    return {min, max, ref, -1, 1, response, type, image, kArc, kArc, kArc};
}

// The attack knobs stop at 250 ms (row 23 of the time table), the release
// knobs start at 5 ms (row 10).
constexpr TPnlTypeIni kSetup[9] = {
    KnobRow(0, 51, 0, 3.3f, 0, TKnobImage::kGreenL),   KnobRow(0, 23, 0, 10.0f, 0, TKnobImage::kGreenL),
    KnobRow(10, 30, 0, 10.0f, 0, TKnobImage::kGreenL), KnobRow(0, 60, 0, 3.3f, 0, TKnobImage::kGreenL),
    KnobRow(0, 30, 0, 10.0f, 0, TKnobImage::kGreenL),  KnobRow(0, 23, 0, 10.0f, 0, TKnobImage::kGreenL),
    KnobRow(10, 30, 0, 10.0f, 0, TKnobImage::kGreenL), KnobRow(0, 20, 10, 10.0f, 1, TKnobImage::kGreen),
    KnobRow(0, 24, 0, 3.3f, 0, TKnobImage::kGreenL),
};

// The page switches carry their captions only in the Types that show them.
bool PagesNamed(int type) { return (type >= 0 && type <= 3) || type == 14 || type == 15; }

// A function and not a table, because the captions of the page switches depend on the Type.
// CreateWnd and RefreshCmp both ask it again with the current Type, so a caption follows a change
// of Type.
TPanelSwitchRow SwitchRow(int sw, int type) {
    switch (sw) {
        case TDynPanel::kOn: return {226, 447, 34, 21, 3, "ON"};
        case TDynPanel::kGate:
            return PagesNamed(type) ? TPanelSwitchRow{16, 447, 34, 21, 3, "GATE"}
                                    : TPanelSwitchRow{16, 447, 34, 21, 3, ""};
        default:
            return PagesNamed(type) ? TPanelSwitchRow{63, 447, 34, 21, 3, "COMP"}
                                    : TPanelSwitchRow{63, 447, 34, 21, 3, ""};
    }
}

constexpr TPanelLabelRow kLabelRows[3] = {
    {190, 112, "GAIN REDUCTION", 10, 0},
    {190, 130, "GATE", 10, 0},
    {190, 160, "COMP", 10, 0},
};
constexpr TPanelRectRow kLibRow = {165, 448, 45, 20};
constexpr TPanelSwPanelRow kLibFace = {165, 448, 45, 20, kPanelTextColor, "LIB>>", "<<LIB"};

// Type rows: knobs 0..8, switches ON, GATE, COMP, the LIB switch, the three
// captions, graph, gate lamp, meter.
constexpr int kSwitchByte = 9, kLibByte = 12, kLabelByte = 13, kGrafByte = 16, kLampByte = 17, kMeterByte = 18;
using TypeRow = std::array<unsigned char, 19>;
//                                 knobs 0..8                  ON G  C  LIB captions  graf lamp meter
// The LIB switch (which opens the dynamics library) goes with the dynamics
// pages; the reverb forms have nothing to store.
constexpr TypeRow kCompPage = {0, 0, 0, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
// The gate page shows knobs 0 to 2 where the compressor page shows 3 to 6 and 8; the other bytes
// of the two rows are equal.
constexpr TypeRow kGatePage = {1, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
// Without the page switches there is no gate section beside the compressor: the GATE caption and
// the gate lamp are off too.
constexpr TypeRow kCompOnly = {0, 0, 0, 1, 1, 1, 1, 0, 1, 1, 0, 0, 1, 1, 0, 1, 1, 0, 1};
constexpr TypeRow kGateOnly = {1, 1, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1, 1, 0, 1, 1, 0, 1};
constexpr TypeRow kSwitchOnly = {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
constexpr TypeRow kNothing = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
// The Type is the index, so the order is fixed: Type 4 looks like Type 2, Type 13 is empty and
// Type 14 looks like Type 0.
constexpr TypeRow kTypeRows[TDynPanel::kTypes] = {
    kCompPage,   kGatePage,   kCompOnly,   kGateOnly,   kCompOnly,  // 0 .. 4
    kSwitchOnly, kSwitchOnly, kSwitchOnly, kSwitchOnly,             // 5 .. 8 (reverb)
    kSwitchOnly, kSwitchOnly, kSwitchOnly, kSwitchOnly,             // 9 .. 12 (reverb)
    kNothing,    kCompPage,   kCompOnly,   kCompOnly,               // 13 .. 16
};

// Must stay in step with the kSwitchOnly rows of kTypeRows: RefreshBack, BtnOnOffChange and the
// reverb form of SetChData all rely on this range.
bool IsReverbType(int type) { return type >= 5 && type <= 12; }

}  // namespace

TDynPanel::TDynPanel(TComponent* owner) : TParamPanel(owner, "TDynPanel::Paint", 291, 477, kPanelColor, 0, 1) {
    Build(false);
}

TDynPanel::TDynPanel(TComponent* owner, unsigned char simpleMode)
    : TParamPanel(owner, "TDynPanel::Paint", 291, 477, kPanelColor, 14, simpleMode) {
    Build(true);
}

// Creates the children once for every Type; a later change of Type only places, shows or hides
// them. The flag is set by the constructor that takes a simpleMode, and adds the knob numbering
// and the meter range of -40 to 0.
void TDynPanel::Build(bool withSimpleMode) {
    for (int i = 0; i < 3; ++i) Switches[i] = NewBigSwitch(SwitchRow(i, Type()), false);
    for (int i = 0; i < 9; ++i) {
        // The ratio knob is made as another kind than the rest, since its value is picked from a
        // list.
        Knobs[i] = NewKnob(i == kRatio ? 1 : 0, kKnobRows[i], withSimpleMode);
        if (withSimpleMode) Knobs[i]->SetCOMPENTTYPE(i + 3);
    }
    for (int i = 0; i < 3; ++i) Labels[i] = NewCaptionLabel(kLabelRows[i], 100, 16, 10, false);
    LibSwitch = NewSwPanel(kLibRow);
    Graf = new TDynGraf(this);
    Graf->SetBounds(0, 2, 291, 110);
    Graf->SetColor(Color());
    Graf->SetParent(this);
    Meter = new TVmeter(this);
    Meter->SetBounds(208, 180, Meter->Width(), Meter->Height());
    if (withSimpleMode) {
        Meter->SetMin(-40);
        Meter->SetMax(0);
    }
    Meter->SetParent(this);
    GateLamp = new TLabel(this);
    // The lamp has no text, so automatic sizing must be off for it to keep its 14 by 6 field.
    GateLamp->SetAutoSize(false);
    GateLamp->SetBounds(235, 146, 14, 6);
    GateLamp->SetParentColor(false);
    GateLamp->SetColor(kLampOff);
    GateLamp->SetTransparent(false);
    GateLamp->SetParent(this);
    // The position in the list is the ratio level, so the entries run from 0 to 30 in order, the
    // same range as the ratio row of kSetup.
    for (int level = 0; level <= 30; ++level) ratioItems_.Add(UnicodeString(TransCompRatioLevelToString(level)));
}

TDynPanel::~TDynPanel() {
    // The ratio knob holds a pointer to ratioItems_, so the list is detached before the knob is
    // deleted. Members are destroyed only after this body ends, so the list still exists here.
    for (auto* k : Knobs) {
        k->SetComboItems(nullptr);
        delete k;
    }
    for (auto* s : Switches) delete s;
    for (auto* l : Labels) delete l;
    delete LibSwitch;
    delete Meter;
    delete Graf;
    delete GateLamp;
}

void TDynPanel::CreateWnd() {
    TParamPanel::CreateWnd();
    Graf->Setdtl(false);
    ArmBigSwitch(Switches[kOn], SwitchRow(kOn, Type()), [this](TObject* s, bool v) { BtnOnOffChange(s, v); });
    ArmBigSwitch(Switches[kGate], SwitchRow(kGate, Type()), [this](TObject* s, bool v) { BtnGateChange(s, v); });
    ArmBigSwitch(Switches[kComp], SwitchRow(kComp, Type()), [this](TObject* s, bool v) { BtnCompChange(s, v); });
    for (auto* k : Knobs) {
        k->SetColor(Color());
        k->SetEnabled(true);
    }
    ArmSwPanel(LibSwitch, kLibFace, [this](TObject* s, bool v) { BtnLibChange(s, v); });
    // The same colour as the field that RefreshBack paints behind the meter, so the two blend.
    Meter->SetColor(kReductionColor);
    RefreshCmpImg(nullptr);
}

// The meter and the gate lamp are left out on purpose of the layout: they lie on the dark field
// and keep their own colours.
void TDynPanel::ColorFollowers(TColor c) {
    Graf->SetColor(c);
    for (auto* l : Labels) l->SetColor(c);
}

// --- data in ------------------------------------------------------------------------------

void TDynPanel::SetChData(int ch, int type, const GST_CMN_DSPCTL_DYNAMICS_INFO& info, unsigned char gatePage,
                          int compReduction, int gateReduction) {
    // The layout goes first, because SetDynData reads Type() to decide which ON flag to show.
    LayoutOnChange(ch, type);
    SetDynData(ch, info, gatePage, compReduction, gateReduction);
}

// The record is not read: this form only stores Type and channel and refreshes the panel, so the
// ON switch keeps its state. A Type outside 5 to 12 is ignored and the panel stays with its former
// channel.
void TDynPanel::SetChData(int ch, int type, const GST_CMN_DSPCTL_REVERB_INFO_HV470&) {
    if (!IsReverbType(type)) return;
    SetTypeValue(type);
    SetChNumber(ch);
    RefreshModule();
}

void TDynPanel::AssignConversions() {
    // The pairs never change; handing a knob its pair again would only redraw it.
    if (conversionsSet_) return;
    conversionsSet_ = true;
    auto pair = [](TKnobEditEx* k, auto toText, auto toLevel) {
        k->SetLevelToString(toText);
        k->SetStringToLevel(toLevel);
    };
    // The closures go through the Trans methods and hold this, so they are valid only as long as
    // the panel is.
    pair(
        Knobs[kGateTh], [this](int l) { return TransExpGateThLevelToString(l); },
        [this](const AnsiString& t) { return TransExpGateThStringToLevel(t); });
    // Gate and compressor share one attack conversion, and one release conversion below, so equal
    // levels read the same on both pages.
    for (int k : {kGateAtt, kCompAtt})
        pair(
            Knobs[k], [this](int l) { return TransDynAtkLevelToString(l); },
            [this](const AnsiString& t) { return TransDynAtkStringToLevel(t); });
    for (int k : {kGateRls, kCompRls})
        pair(
            Knobs[k], [this](int l) { return TransDynRlsLevelToString(l); },
            [this](const AnsiString& t) { return TransDynRlsStringToLevel(t); });
    pair(
        Knobs[kCompTh], [this](int l) { return TransCompThLevelToString(l); },
        [this](const AnsiString& t) { return TransCompThStringToLevel(t); });
    // The ratio is picked from its list, not typed.
    Knobs[kRatio]->SetLevelToString([this](int l) { return TransCompRatioLevelToString(l); });
    Knobs[kRatio]->SetStringToLevel(nullptr);
    // Passed by address: the list must outlive the knob's use of it, which the destructor ensures.
    Knobs[kRatio]->SetComboItems(&ratioItems_);
    pair(
        Knobs[kGain], [this](int l) { return TransCompGainLevelToString(l); },
        [this](const AnsiString& t) { return TransCompGainStringToLevel(t); });
}

// Names the chosen page switch first and the other one as its rival, so the pair acts as a choice
// of one.
void TDynPanel::ShowPage(bool gatePage) {
    if (gatePage) SelectOne(Switches[kGate], {Switches[kComp]});
    else SelectOne(Switches[kComp], {Switches[kGate]});
}

void TDynPanel::SetDynData(int, const GST_CMN_DSPCTL_DYNAMICS_INFO& info, unsigned char gatePage, int compReduction,
                           int gateReduction) {
    const int type = Type();
    // ON stands for the gate in Types 1 and 3 and for the compressor in Types 0, 2 and 14 to 16.
    // In other Types the switch is not touched.
    if (type == 1 || type == 3) Switches[kOn]->SetBtnState(info.DynGateSw == 1);
    else if (type == 0 || type == 2 || (type >= 14 && type <= 16)) Switches[kOn]->SetBtnState(info.DynCompSw == 1);
    ShowPage(gatePage != 0);
    // The meter takes only the compressor's reduction; the gate's reduction drives nothing but the
    // lamp below.
    Meter->SetPosition(compReduction);
    AssignConversions();

    // Both sets of knobs are filled whatever the page, so hidden knobs already hold the record's
    // values when the page changes.
    Knobs[kGateTh]->SetKnobPos(info.DynGateTh);
    Knobs[kGateAtt]->SetKnobPos(info.DynGateAtt);
    Knobs[kGateRls]->SetKnobPos(info.DynGateRls);
    // The knob runs against the table row: row 24 sets level 36, and TransCompThLevelToString(36)
    // goes back to row 24 for the text.
    Knobs[kCompTh]->SetKnobPos(60 - info.DynCompTh);
    Knobs[kRatio]->SetKnobPos(info.DynCompRatio);
    Knobs[kCompAtt]->SetKnobPos(info.DynCompAtt);
    Knobs[kCompRls]->SetKnobPos(info.DynCompRls);
    Knobs[kGain]->SetKnobPos(info.DynCompGain);

    // The comparison is strict: -40 leaves the lamp dark, -41 lights it.
    const TColor lamp = gateReduction < kGateLampThreshold ? kLampOn : kLampOff;
    // Repaints only when the colour changes, so repeated calls with the same state do not redraw
    // the lamp.
    if (GateLamp->Color() != lamp) {
        GateLamp->SetColor(lamp);
        RefreshCmpImg(GateLamp);
        Invalidate(GateLamp);
    }

    // Starts with every flag false, which is how the graph is told that both are off. At most one
    // of the three flags becomes true.
    TDynGrafAcc acc{};
    const bool gateOn = info.DynGateSw != 0, compOn = info.DynCompSw != 0;
    acc.BothOn = gateOn && compOn;
    acc.GateOnly = gateOn && !compOn;
    acc.CompOnly = !gateOn && compOn;
    acc.GateThresholdPos = info.DynGateTh;
    // The helper gets the knob level and not the stored row, for example 36 for row 24.
    acc.CompThresholdPos = GetDynGrafValue2(60 - info.DynCompTh);
    acc.CompRatioPos = GetDynGrafValue(info.DynCompRatio);
    Graf->SetDynData(acc);
}

void TDynPanel::RefreshCmp() {
    // A Type outside the rows leaves the layout as it is.
    if (Type() < 0 || Type() >= kTypes) return;
    const TypeRow& row = kTypeRows[Type()];
    bool changed = NewLayoutType();
    // The |= matters: it calls the placing function every time, whereas a short-circuit || would
    // skip the remaining children after the first change.
    changed |= ShowChild(LibSwitch, row[kLibByte] != 0);
    changed |= ShowChild(GateLamp, row[kLampByte] != 0);
    changed |= ShowChild(Meter, row[kMeterByte] != 0);
    changed |= ShowChild(Graf, row[kGrafByte] != 0);
    for (int i = 0; i < 9; ++i) changed |= PlaceKnob(Knobs[i], kKnobRows[i], row[i] != 0, &kSetup[i]);
    for (int i = 0; i < 3; ++i) changed |= PlaceLabel(Labels[i], kLabelRows[i], row[kLabelByte + i] != 0);
    for (int i = 0; i < 3; ++i) changed |= PlaceBigSwitch(Switches[i], SwitchRow(i, Type()), row[kSwitchByte + i] != 0);
    // An unchanged layout is not drawn again.
    if (changed) Redraw();
}

void TDynPanel::HideEditBox() {
    for (auto* k : Knobs) k->HideEditBox();
}

void TDynPanel::RefreshBack() {
    // The background is filled before the Type is tested, so the empty Type 13 still gets its
    // plain surface. Without a canvas nothing more is drawn.
    TCanvas* c = FillBack(Color());
    const int t = Type();
    if (!c || t == 13) return;
    if (IsReverbType(t)) {
        // The reverb Types have no graph, so their rules start at 27; the others start at 127,
        // below the graph, which ends at 2 + 110 = 112.
        Rule(c, 100, 27, 445);
        Rule(c, 196, 27, 445);
        return;
    }
    // The field spans 208 to 276 across and 128 to 320 down, and so lies behind the lamp at 235,
    // 146 and the meter at 208, 180. Move them together.
    c->Brush()->SetColor(kReductionColor);
    c->FillRect(Rect(208, 128, 276, 320));
    Rule(c, 100, 127, 445);
    Rule(c, 196, 127, 445);
}

// --- operator input -------------------------------------------------------------------------

void TDynPanel::BtnOnOffChange(TObject*, bool btnState) {
    if (SimpleMode != 3) {
        // The older family's views listen to this event alone.
        RaiseSwitch(OnOnOffSwitchChange, btnState);
    } else if (IsReverbType(Type())) {
        RaiseSwitch(OnOnOffReverbSwitchChange, btnState);
    } else {
        // The Type goes along because the same switch means gate or compressor depending on it, as
        // SetDynData shows.
        RaiseSwitch(OnSWOnOffSwitchChange, btnState, Type());
    }
}

void TDynPanel::BtnGateChange(TObject*, bool btnState) {
    // Switching GATE off selects the compressor page, so one of the two pages is chosen after each
    // click. The page switches are set before the owner hears of the click.
    ShowPage(btnState);
    RaiseSwitch(OnGateSwitchChange, btnState);
}

void TDynPanel::BtnCompChange(TObject*, bool btnState) {
    // The mirror of BtnGateChange: COMP on gives false, the compressor page, and COMP off gives
    // true, the gate page.
    ShowPage(!btnState);
    RaiseSwitch(OnCompSwitchChange, btnState);
}

void TDynPanel::BtnLibChange(TObject*, bool btnState) { RaiseSwitch(OnLibSwitchChange, btnState); }

// --- conversions ----------------------------------------------------------------------------

AnsiString TDynPanel::TransExpGateThLevelToString(int level) { return ExpGateThLevelToText(level); }
int TDynPanel::TransExpGateThStringToLevel(const AnsiString& text) { return ExpGateThTextToLevel(text); }
AnsiString TDynPanel::TransDynAtkLevelToString(int level) { return DynAtkLevelToText(level); }
int TDynPanel::TransDynAtkStringToLevel(const AnsiString& text) { return DynAtkTextToLevel(text); }
AnsiString TDynPanel::TransDynRlsLevelToString(int level) { return DynRlsLevelToText(level); }
int TDynPanel::TransDynRlsStringToLevel(const AnsiString& text) { return DynRlsTextToLevel(text); }

// The record and the graph hold the threshold's table row (row 0 = +24 dB);
// the knob turns the other way, so its level is 60 - the row. Both families
// store it so.
AnsiString TDynPanel::TransCompThLevelToString(int level) { return CompThLevelToText(60 - level); }

int TDynPanel::TransCompThStringToLevel(const AnsiString& text) {
    const int row = CompThTextToLevel(text);
    // -1 is the converter's mark for no row and must pass unchanged: mirrored, it would become 61,
    // one past the knob's top level of 60. A real row such as 24 becomes level 36.
    return row == -1 ? -1 : 60 - row;
}

// Serves both the knob's text and the list entries made in Build, so the two agree.
AnsiString TDynPanel::TransCompRatioLevelToString(int level) { return CompRatioLevelToText(level); }
AnsiString TDynPanel::TransCompGainLevelToString(int level) { return CompGainLevelToText(level); }
int TDynPanel::TransCompGainStringToLevel(const AnsiString& text) { return CompGainTextToLevel(text); }

// SimpleMode 3 has its own depth tables. The text-to-level partner must test the same condition,
// or typed text would be read with the other table; the second depth pair follows the same rule.
AnsiString TDynPanel::TransCompDepth1LevelToString(int level) {
    return SimpleMode == 3 ? CompDepth1LevelToText2(level) : CompDepth1LevelToText(level);
}
int TDynPanel::TramsCompDepth1StringToLevel(const AnsiString& text) {
    return SimpleMode == 3 ? CompDepth1TextToLevel2(text) : CompDepth1TextToLevel(text);
}
AnsiString TDynPanel::TransCompDepth2LevelToString(int level) {
    return SimpleMode == 3 ? CompDepth2LevelToText2(level) : CompDepth2LevelToText(level);
}
int TDynPanel::TramsCompDepth2StringToLevel(const AnsiString& text) {
    return SimpleMode == 3 ? CompDepth2TextToLevel2(text) : CompDepth2TextToLevel(text);
}
// From here on the conversions do not depend on SimpleMode or Type.
AnsiString TDynPanel::TransPreDelayLevelToString(int level) { return PreDelayLevelToText(level); }
int TDynPanel::TransPreDelayStringToLevel(const AnsiString& text) { return PreDelayTextToLevel(text); }
AnsiString TDynPanel::TransRevDecayLevelToString(int level) { return RevDecayLevelToText(level); }
int TDynPanel::TransRevDecayStringToLevel(const AnsiString& text) { return RevDecayTextToLevel(text); }
AnsiString TDynPanel::TransReverbTimeLevelToString(int level) { return ReverbTimeLevelToText(level); }
int TDynPanel::TransReverbTimeStringToLevel(const AnsiString& text) { return ReverbTimeTextToLevel(text); }
AnsiString TDynPanel::TransDlyRevBalLevelToString(int level) { return DlyRevBalLevelToText(level); }
int TDynPanel::TransDlyRevBalStringToLevel(const AnsiString& text) { return DlyRevBalTextToLevel(text); }
