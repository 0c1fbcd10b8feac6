/*
 * Builds and runs an equaliser panel: band knobs, THRU and page switches, crossover filter lists
 * and a response graph. A record enters through SetChData, which stores channel, Type and page,
 * has LayOut show the children named by a table row, and for the HV470 record then has SetEqData
 * fill in the values and the graph. Operator input goes the other way, from the child's closure
 * through a Btn or Combo handler to the owner's event. The steps share the stored page, the row
 * last laid out and the page switches' states, so layout comes before values and page switches
 * before THRU.
 */
#include "Eqpanel.h"

#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "Chnumber.h"
#include "Consolecolor.h"
#include "Hvcommon.h"
#include "Levelparse.h"
#include "Leveltable.h"

namespace {

constexpr TColor kPanelColor = kEqPanelColor;
constexpr TColor kArc = kConsoleAmber;

// --- layout ---------------------------------------------------------------------------

constexpr TPanelSwitchRow kSwitchRows[TEqPanel::kSwitches] = {
    {297, 456, 34, 16, 3, "ON"},   {28, 456, 34, 15, 3, "1-4"},   {77, 456, 34, 15, 3, "5-8"},
    {127, 456, 34, 15, 3, "9-12"}, {55, 432, 34, 16, 3, "THRU"},  {151, 432, 34, 16, 3, "THRU"},
    {247, 432, 34, 16, 3, "THRU"}, {343, 432, 34, 16, 3, "THRU"}, {177, 456, 34, 16, 3, "XOVER"},
    {100, 432, 34, 16, 3, "THRU"}, {325, 432, 34, 16, 3, "THRU"},
};

// Knobs 0 to 11 stand in threes, Q, FREQ and GAIN for each of four bands, so band k starts at knob
// 3 * k. SetEqData and GetBand count on that order. Knobs 12 and 13 are the HPF and LPF crossover
// frequencies.
constexpr TPanelKnobRow kKnobRows[TEqPanel::kKnobs] = {
    {35, 117, "Q", ""},       {35, 219, "FREQ", "Hz"},  {35, 320, "GAIN", "dB"},  {131, 117, "Q", ""},
    {131, 219, "FREQ", "Hz"}, {131, 320, "GAIN", "dB"}, {227, 117, "Q", ""},      {227, 219, "FREQ", "Hz"},
    {227, 320, "GAIN", "dB"}, {323, 117, "Q", ""},      {323, 219, "FREQ", "Hz"}, {323, 320, "GAIN", "dB"},
    {80, 219, "FREQ", "Hz"},  {305, 219, "FREQ", "Hz"},
};

// Several captions share a place: 0 to 3 name the bands, 6 to 17 number them in three groups of
// four over the same columns. A Type row must therefore choose one group; Type 8, for instance,
// takes labels 10 to 13, the numbers 5 to 8.
constexpr TPanelLabelRow kLabelRows[TEqPanel::kLabels] = {
    {35, 112, "LOW", 10, 0},   {131, 112, "LOW MID", 10, 0}, {227, 112, "HIGH MID", 10, 0}, {323, 112, "HIGH", 10, 0},
    {75, 112, "HPF", 10, 0},   {300, 112, "LPF", 10, 0},     {35, 112, "1", 8, 0},          {131, 112, "2", 8, 0},
    {227, 112, "3", 8, 0},     {323, 112, "4", 8, 0},        {35, 112, "5", 8, 0},          {131, 112, "6", 8, 0},
    {227, 112, "7", 8, 0},     {323, 112, "8", 8, 0},        {35, 112, "9", 8, 0},          {131, 112, "10", 8, 0},
    {227, 112, "11", 8, 0},    {323, 112, "12", 8, 0},       {80, 269, "XOVER", 8, 0},      {180, 269, "XOVER", 8, 0},
    {275, 269, "XOVER", 8, 0}, {5, 339, "SLOPE", 8, 0},      {5, 369, "TYPE", 8, 0},        {235, 339, "SLOPE", 8, 0},
    {235, 369, "TYPE", 8, 0},
};

constexpr TPanelRectRow kComboRows[4] = {
    {70, 339, 120, 20}, {70, 369, 120, 20}, {300, 339, 120, 20}, {300, 369, 120, 20}};
constexpr TPanelRectRow kGrafRow = {0, 2, 435, 110};
constexpr TPanelSwPanelRow kSwPanelRows[2] = {
    {280, 448, 45, 20, kPanelTextColor, "LIB>>", "<<LIB"},
    {230, 280, 80, 20, kPanelTextColor, "GEQ...", "GEQ..."},
};

constexpr const char* kFilterTypes[3] = {"Butterworth", "Bessel", "Linkwitz-Riley"};
// In this list the item's index is the record's slope code, 0 to 3. The two-entry list below keeps
// the same codes for the same slopes, so its item 0 means code 1 and its item 1 means code 3.
constexpr const char* kSlopes4[4] = {"-6", "-12", "-18", "-24"};
constexpr const char* kSlopes2[2] = {"-12", "-24"};

// Knob set-up rows: five sets of fourteen, differing in the lowest Q of the
// page's first and last band (4 low shelf, 5 high shelf) and the FREQ
// references. Set 0: inputs and the 4-band pages of 75..82; 1 to 3: the
// band pages of 67..74; 4: the crossover page.
constexpr TPnlTypeIni KnobRow(int min, int max, int ref, float response, int type, TColor start) {
    // The minimum, maximum, reference, response, type and starting colour vary between the panel's
    // knobs; the remaining columns are the same for each of them.
    return {min, max, ref, -1, 1, response, type, TKnobImage::kBlue, kArc, kArc, start};
}

constexpr std::array<std::array<TPnlTypeIni, TEqPanel::kKnobs>, 5> kSetups = [] {
    // These minima have to agree with the Q conversions that SetEqData installs: a first band that
    // starts at 4 gets the Eq1Q pair, a last band that starts at 5 gets Eq8Q, and a band that
    // starts at 6 gets EqQ.
    constexpr int qMin[5][4] = {{4, 6, 6, 5}, {4, 6, 6, 6}, {6, 6, 6, 6}, {6, 6, 6, 5}, {4, 6, 6, 5}};
    constexpr int freqRef[5][4] = {
        {80, 128, 176, 224}, {80, 128, 176, 224}, {240, 320, 320, 320}, {320, 320, 320, 320}, {320, 320, 320, 320}};
    std::array<std::array<TPnlTypeIni, TEqPanel::kKnobs>, 5> sets{};
    // The table is filled at compile time. Each pass writes the twelve band knobs in Q, FREQ, GAIN
    // order and then the two crossover knobs, which have the same row in each set.
    for (int s = 0; s < 5; ++s) {
        for (int k = 0; k < 4; ++k) {
            sets[s][3 * k] = KnobRow(qMin[s][k], 36, 21, 6.0f, 2, kArc);
            sets[s][3 * k + 1] = KnobRow(0, 480, freqRef[s][k], 1.1f, 1, kArc);
            sets[s][3 * k + 2] = KnobRow(0, 300, 150, 3.3f, 0, static_cast<TColor>(0xFFFFFF));
        }
        sets[s][12] = KnobRow(0, 480, 96, 1.1f, 1, kArc);
        sets[s][13] = KnobRow(0, 480, 96, 1.1f, 1, kArc);
    }
    return sets;
}();

// Type rows: one visibility byte per child in the order knobs 0..13,
// switches 0..10, labels 0..24, switch panels 0 and 1, combos 0..3, graph.
constexpr int kKnobByte = 0, kSwitchByte = 14, kLabelByte = 25, kSwPanelByte = 50, kComboByte = 52, kGrafByte = 56;
using TypeRow = std::array<unsigned char, 57>;

struct Run {
    int from, to;  // inclusive
};

// The row starts as zeros, so a child that isn't named is hidden. An index is added to its group's
// offset without a check against the group's size: label 25 would land on byte 50, which belongs
// to the first switch panel. The two switch panel bytes are never set here, so LayOut decides on
// the GEQ switch by a separate rule.
constexpr TypeRow MakeRow(std::initializer_list<Run> knobs, std::initializer_list<int> switches,
                          std::initializer_list<Run> labels, std::initializer_list<Run> combos, bool graph = true) {
    TypeRow row{};
    for (Run r : knobs)
        for (int i = r.from; i <= r.to; ++i) row[kKnobByte + i] = 1;
    for (int s : switches) row[kSwitchByte + s] = 1;
    for (Run r : labels)
        for (int i = r.from; i <= r.to; ++i) row[kLabelByte + i] = 1;
    for (Run r : combos)
        for (int i = r.from; i <= r.to; ++i) row[kComboByte + i] = 1;
    row[kGrafByte] = graph ? 1 : 0;
    return row;
}

// T2 to T4 take their values by counting on from T1, so the four band THRU switches must stay
// consecutive in the panel's numbering. SetEqData relies on the same thing when it adds 0 to 3 to
// kThru1.
enum {
    ON = TEqPanel::kOn,
    P1 = TEqPanel::kPage1,
    P5 = TEqPanel::kPage5,
    P9 = TEqPanel::kPage9,
    PX = TEqPanel::kPageXover,
    T1 = TEqPanel::kThru1,
    T2,
    T3,
    T4,
    TH = TEqPanel::kThruHpf,
    TL = TEqPanel::kThruLpf
};

// The Type is the index into this table, and RefreshBack tests the same numbers when it draws the
// column rules, so moving a row means changing both. Type 1, for example, shows knobs 0 to 5 for
// two bands with the XOVER caption at the right, and Type 2 mirrors it with knobs 6 to 11. Types
// 10 to 15 are the crossover pages, and the last row hides everything, the graph included.
constexpr TypeRow kTypeRows[TEqPanel::kTypes] = {
    MakeRow({{0, 11}}, {ON, T1, T2, T3, T4}, {{0, 3}}, {}),
    MakeRow({{0, 5}}, {ON, P1, T1, T2, PX}, {{0, 1}, {20, 20}}, {}),
    MakeRow({{6, 11}}, {ON, P1, T3, T4, PX}, {{2, 3}, {18, 18}}, {}),
    MakeRow({}, {ON, P1, PX}, {{19, 19}}, {}),
    MakeRow({{0, 11}}, {ON, P1, P5, P9, T1, T2, T3, T4}, {{6, 9}}, {}),
    MakeRow({{0, 5}}, {ON, P1, P5, P9, T1, T2, PX}, {{6, 7}, {20, 20}}, {}),
    MakeRow({{6, 11}}, {ON, P1, P5, P9, T3, T4, PX}, {{8, 9}, {18, 18}}, {}),
    MakeRow({}, {ON, P1, P5, P9, PX}, {{19, 19}}, {}),
    MakeRow({{0, 11}}, {ON, P1, P5, P9, T1, T2, T3, T4}, {{10, 13}}, {}),
    MakeRow({{0, 11}}, {ON, P1, P5, P9, T1, T2, T3, T4}, {{14, 17}}, {}),
    MakeRow({{13, 13}}, {ON, P1, PX, TL}, {{5, 5}, {23, 24}}, {{2, 3}}),
    MakeRow({{12, 12}}, {ON, P1, PX, TH}, {{4, 4}, {21, 22}}, {{0, 1}}),
    MakeRow({{12, 13}}, {ON, P1, PX, TH, TL}, {{4, 5}, {21, 24}}, {{0, 3}}),
    MakeRow({{13, 13}}, {ON, P1, P5, P9, PX, TL}, {{5, 5}, {23, 24}}, {{2, 3}}),
    MakeRow({{12, 12}}, {ON, P1, P5, P9, PX, TH}, {{4, 4}, {21, 22}}, {{0, 1}}),
    MakeRow({{12, 13}}, {ON, P1, P5, P9, PX, TH, TL}, {{4, 5}, {21, 24}}, {{0, 3}}),
    MakeRow({{0, 11}}, {ON, P1, P5, P9, T1, T2, T3, T4, PX}, {{10, 13}}, {}),
    MakeRow({{0, 11}}, {ON, P1, P5, P9, T1, T2, T3, T4, PX}, {{14, 17}}, {}),
    MakeRow({}, {}, {}, {}, false),
};

// The GEQ switch, which opens the graphic EQ window, stands in the right half
// of the band page: it shows on a graphic-EQ matrix's page whose knobs leave
// that half free (the band page "1-4" of the two bands and the crossover).
bool ShowsGeqSwitch(const TypeRow& row, bool graphicEq) {
    if (!graphicEq) return false;
    // Knobs 6 to 13 cover the third and fourth band columns and both crossover knobs, so a single
    // visible one rules the switch out. The graph test that follows rejects the empty row, which
    // has no knobs either.
    for (int k = 6; k < TEqPanel::kKnobs; ++k)
        if (row[kKnobByte + k] != 0) return false;
    return row[kGrafByte] != 0;
}

bool IsInput(int ch) { return Hv470Ch::Input1To32.Holds(ch); }
bool IsTwelveBand(int ch) { return Hv470Ch::Matrix1To8.Holds(ch); }
bool IsFourBandXover(int ch) { return Hv470Ch::Matrix9To16.Holds(ch); }
// Only the channels with a crossover have band pages to switch.
bool HasPages(int ch) { return IsMatrixCh(ch); }
bool IsPageSwitch(int sw) {
    return sw == TEqPanel::kPage1 || sw == TEqPanel::kPage5 || sw == TEqPanel::kPage9 || sw == TEqPanel::kPageXover;
}

void Fill(TComboControl* combo, std::initializer_list<const char*> texts) {
    TItemStrings* items = combo->Items();
    items->Clear();
    for (const char* t : texts) items->Add(t);
}

// Afterwards the list has two or four entries, and its length is how ShowFilter and
// ComboTypeChange tell which set is loaded. A caller that wants to keep the chosen slope has to
// read it before the refill.
void FillSlopes(TComboControl* slope, bool linkwitzRiley) {
    if (linkwitzRiley) Fill(slope, {kSlopes2[0], kSlopes2[1]});
    else Fill(slope, {kSlopes4[0], kSlopes4[1], kSlopes4[2], kSlopes4[3]});
}

// Packs type and slope into one curve number for the graph: types 0 and 1 give 0 to 3 and 4 to 7,
// and type 2 gives 8 or 9 for its two slopes. Type 1 with slope 2 becomes 4 * 1 + 2 = 6. Any other
// pair falls back to 0, the number of type 0 with slope 0.
int FilterMode(int type, int slope) {
    if ((type == 0 || type == 1) && slope >= 0 && slope <= 3) return 4 * type + slope;
    if (type == 2 && slope == 1) return 8;
    if (type == 2 && slope == 3) return 9;
    return 0;
}

}  // namespace

// --- construction ------------------------------------------------------------------------

TEqPanel::TEqPanel(TComponent* owner) : TParamPanel(owner, "TEqPanel::Paint", 435, 477, kPanelColor, 0, 1) {
    Build(false);
}

TEqPanel::TEqPanel(TComponent* owner, unsigned char simpleMode)
    : TParamPanel(owner, "TEqPanel::Paint", 435, 477, kPanelColor, 0, simpleMode) {
    Build(true);
}

// Creates the children without handlers, which CreateWnd attaches later. The flag selects how
// switches, knobs and graph are constructed, with or without the panel's SimpleMode.
void TEqPanel::Build(bool withSimpleMode) {
    for (int i = 0; i < kSwitches; ++i) Switches[i] = NewBigSwitch(kSwitchRows[i], withSimpleMode);
    for (int i = 0; i < kKnobs; ++i) Knobs[i] = NewKnob(0, kKnobRows[i], withSimpleMode);
    for (int i = 0; i < kLabels; ++i) Labels[i] = NewCaptionLabel(kLabelRows[i], 80, 16, kLabelRows[i].FontSize, false);
    Graf = withSimpleMode ? new TEqGraf(this, SimpleMode) : new TEqGraf(this);
    Graf->SetBounds(kGrafRow.Left, kGrafRow.Top, kGrafRow.Width, kGrafRow.Height);
    Graf->SetColor(Color());
    Graf->SetParent(this);
    for (int i = 0; i < 2; ++i)
        SwPanels[i] =
            NewSwPanel({kSwPanelRows[i].Left, kSwPanelRows[i].Top, kSwPanelRows[i].Width, kSwPanelRows[i].Height});
    for (int i = 0; i < 4; ++i) {
        Combos[i] = new TComboControl(this);
        Combos[i]->SetBounds(kComboRows[i].Left, kComboRows[i].Top, kComboRows[i].Width, kComboRows[i].Height);
        Combos[i]->SetParent(this);
    }
}

TEqPanel::~TEqPanel() {
    for (auto* k : Knobs) delete k;
    for (auto* s : Switches) delete s;
    for (auto* l : Labels) delete l;
    delete Graf;
    for (auto* s : SwPanels) delete s;
    for (auto* c : Combos) {
        // The handler is cleared first so that a change raised while the list is being destroyed
        // can't call back into the panel, where both combo handlers also read the companion list.
        c->OnChange = nullptr;
        delete c;
    }
}

// Attaches the handlers once the base class has done its own window set-up. The slope lists are
// left unfilled here; ShowFilter loads them with the first HV470 record, because their entries
// depend on the filter type.
void TEqPanel::CreateWnd() {
    TParamPanel::CreateWnd();
    Graf->Setdtl(false);
    // Each closure keeps its own page or THRU number by value, so one handler can serve several
    // switches.
    auto page = [this](int p) { return [this, p](TObject*, bool state) { BtnEqPageChange(p, state); }; };
    auto thru = [this](int t) { return [this, t](TObject*, bool state) { BtnEqBANDSwitchChange(t, state); }; };
    // The order must match kSwitchRows, since both are indexed by switch number. XOVER is switch 8
    // but page 3, and the THRU switches of the HPF and LPF, 9 and 10, carry the THRU numbers 4 and
    // 5.
    const TSwitchChangeEvent handlers[kSwitches] = {
        [this](TObject* s, bool state) { BtnEqSwitchChange(s, state); },
        page(0),
        page(1),
        page(2),
        thru(0),
        thru(1),
        thru(2),
        thru(3),
        page(3),
        thru(4),
        thru(5),
    };
    for (int i = 0; i < kSwitches; ++i) ArmBigSwitch(Switches[i], kSwitchRows[i], handlers[i]);
    for (auto* k : Knobs) {
        k->SetColor(Color());
        k->SetEnabled(true);
    }
    ArmSwPanel(SwPanels[0], kSwPanelRows[0], [this](TObject* s, bool state) { BtnLibChange(s, state); });
    ArmSwPanel(SwPanels[1], kSwPanelRows[1], [this](TObject* s, bool state) { BtnGeqChange(s, state); });
    Fill(Combos[kHpfType], {kFilterTypes[0], kFilterTypes[1], kFilterTypes[2]});
    Fill(Combos[kLpfType], {kFilterTypes[0], kFilterTypes[1], kFilterTypes[2]});
    Combos[kHpfSlope]->OnChange = [this](TObject*) { ComboSlopeChange(0); };
    Combos[kHpfType]->OnChange = [this](TObject*) { ComboTypeChange(0); };
    Combos[kLpfSlope]->OnChange = [this](TObject*) { ComboSlopeChange(1); };
    Combos[kLpfType]->OnChange = [this](TObject*) { ComboTypeChange(1); };
    RefreshCmpImg(nullptr);
}

void TEqPanel::ColorFollowers(TColor c) {
    Graf->SetColor(c);
    for (auto* l : Labels) l->SetColor(c);
}

// --- data in ------------------------------------------------------------------------------

void TEqPanel::SetChData(int ch, int type, const GST_CMN_DSPCTL_EQ_INFO_HV470& rec, unsigned char page) {
    // The order below matters: the graphic EQ flag, Type, channel and page are all read by the
    // layout, so they are stored first. The values come last, when the page's knobs and switches
    // are in place.
    olderRecord_ = false;
    graphicEq_ = IsMatrixCh(ch) && rec.EqMode == 1;
    SetTypeValue(type);
    SetChNumber(ch);
    SetCompentType(page);
    RefreshModule(rec, page);
    SetEqData(ch, rec, page);
}

// The older record's path stores the page directly instead of calling SetCompentType, so the
// knobs' component types stay as they are. The channel has to be set before RefreshModule, which
// reads it back to decide on the graphic EQ flag.
void TEqPanel::SetChData(int ch, int type, const GST_CMN_DSPCTL_EQ_INFO& rec, unsigned char page) {
    SetTypeValue(type);
    page_ = page;
    SetChNumber(ch);
    RefreshModule(rec, page);
}

void TEqPanel::RefreshModule(const GST_CMN_DSPCTL_EQ_INFO_HV470&, unsigned char) {
    // The layout follows the Type, the channel and the stored page; the
    // record itself is not read. An unchanged layout needs no repaint.
    RefreshCmp();
}

void TEqPanel::RefreshModule(const GST_CMN_DSPCTL_EQ_INFO& rec, unsigned char) {
    // The Type row alone places the children: the set-up rows, page rules
    // and Q closures belong to the HV470's channel numbering, and no value of
    // the record is shown. A Type beyond the rows shows an empty panel rather
    // than every child at once, which is how the panel stands before its
    // first layout.
    graphicEq_ = OldCh::Matrix.Holds(GetCH()) && rec.EqMode == 1;
    LayOut(Type() >= 0 && Type() < kTypes ? Type() : kEmptyType, nullptr, true);
    // From here on the page and THRU handlers treat clicks by the older consoles' rules, until an
    // HV470 record clears the flag again.
    olderRecord_ = true;
    ShowOlderSwitches(rec.EqSw == 1);
}

// Besides showing a new record, this puts the switches back after a click that the older record
// can't hold. Those callers pass the ON switch's present state so that it doesn't change. A stored
// page of 1 selects 5-8 and any other value selects 1-4.
void TEqPanel::ShowOlderSwitches(bool on) {
    // The older record holds the EQ switch and the one band page of the
    // console (0 bands 1-4, 1 bands 5-8); it has no THRU bits and no
    // crossover page, so those switches stay off whatever is clicked.
    Switches[kOn]->SetBtnState(on);
    TSwitchBtnBig* p1 = Switches[kPage1];
    TSwitchBtnBig* p5 = Switches[kPage5];
    TSwitchBtnBig* p9 = Switches[kPage9];
    TSwitchBtnBig* px = Switches[kPageXover];
    if (page_ == 1) SelectOne(p5, {p1, p9, px});
    else SelectOne(p1, {p5, p9, px});
    for (int t = kThru1; t <= kThru4; ++t) Switches[t]->SetBtnState(false);
    Switches[kThruHpf]->SetBtnState(false);
    Switches[kThruLpf]->SetBtnState(false);
}

// A repeated channel number does nothing. For a new one the base class's number and the one read
// through GetCH are set together, because the layout uses GetCH while the THRU handler uses
// ChNumber.
void TEqPanel::SetChNumber(int ch) {
    if (ch == ChNumber()) return;
    TParamPanel::SetChNumber(ch);
    SetCH(ch);
}

// Gives the visible page's knobs their component types, counted up from a base: page 1 gives knobs
// 0 to 11 the types 129 to 140. The crossover page changes knobs 12 and 13 alone. An unknown page
// is still stored, but the types stay as they were.
void TEqPanel::SetCompentType(unsigned char page) {
    page_ = page;
    int base;
    switch (page) {
        case 0: base = 117; break;
        case 1: base = 129; break;
        case 2: base = 199; break;
        case 3:
            Knobs[12]->SetCOMPENTTYPE(211);
            Knobs[13]->SetCOMPENTTYPE(212);
            return;
        default: return;
    }
    for (int i = 0; i < 12; ++i) Knobs[i]->SetCOMPENTTYPE(base + i);
}

void TEqPanel::RefreshCmp() {
    // A Type outside the rows leaves the layout as it is.
    if (Type() < 0 || Type() >= kTypes) return;
    const int ch = GetCH();
    const std::array<TPnlTypeIni, kKnobs>* setup = nullptr;
    // Chooses the set-up rows by channel and page: a 12-band channel on page 2 takes set 3, and on
    // page 3 the crossover set 4. The limit on the page keeps that index inside the five sets. A
    // channel of no known kind leaves the pointer null, and the knobs are then placed without a
    // set-up row.
    if (IsInput(ch)) setup = &kSetups[0];
    else if (IsTwelveBand(ch) && page_ <= 3) setup = &kSetups[1 + page_];
    else if (IsFourBandXover(ch)) setup = &kSetups[page_ == 3 ? 4 : 0];
    // A channel without band pages hides the page switches whatever the row
    // says.
    LayOut(Type(), setup, HasPages(ch));
}

// Expects a type that is a valid row index; both callers check it beforehand. A null setup places
// the knobs by the row alone, and pageSwitches set to false hides the four page switches even
// where the row shows them.
void TEqPanel::LayOut(int type, const std::array<TPnlTypeIni, kKnobs>* setup, bool pageSwitches) {
    const TypeRow& row = kTypeRows[type];
    // Only a change of the layout redraws the panel; the rules of the
    // background follow the row laid out.
    bool changed = type != rowShown_;
    rowShown_ = type;
    changed |= NewLayoutType();
    // The results are gathered with |= so that each child is placed even after a change has been
    // found. A short-circuiting || would skip the remaining children.
    for (int i = 0; i < kKnobs; ++i)
        changed |= PlaceKnob(Knobs[i], kKnobRows[i], row[kKnobByte + i] != 0, setup ? &(*setup)[i] : nullptr);
    // Laying a hidden page switch out shown would leave it in the panel's picture.
    for (int i = 0; i < kSwitches; ++i)
        changed |= PlaceBigSwitch(Switches[i], kSwitchRows[i],
                                  row[kSwitchByte + i] != 0 && (pageSwitches || !IsPageSwitch(i)));
    for (int i = 0; i < kLabels; ++i) {
        if (Labels[i]->Font()->Size() != kLabelRows[i].FontSize) {
            Labels[i]->Font()->SetSize(kLabelRows[i].FontSize);
            changed = true;
        }
        changed |= PlaceLabel(Labels[i], kLabelRows[i], row[kLabelByte + i] != 0);
    }
    for (int i = 0; i < 2; ++i)
        changed |= ShowChild(SwPanels[i], row[kSwPanelByte + i] != 0 || (i == 1 && ShowsGeqSwitch(row, graphicEq_)));
    changed |= ShowChild(Graf, row[kGrafByte] != 0);
    for (int i = 0; i < 4; ++i) changed |= ShowChild(Combos[i], row[kComboByte + i] != 0);
    if (changed) Redraw();
}

// Gives the zero-based first band of the page by reading the switches, not the stored page, so the
// page switches must be up to date before it is called. With 5-8 on it returns 4; the crossover
// page and no page at all both give 0.
int TEqPanel::PageBandBase() const {
    if (Switches[kPage1]->BtnState()) return 0;
    if (Switches[kPage5]->BtnState()) return 4;
    if (Switches[kPage9]->BtnState()) return 8;
    return 0;
}

// conv_ remembers which pair each knob holds. A pair set on a knob without going through here
// would leave that record stale, and a later call could then wrongly skip its work.
void TEqPanel::SetConv(int knob, Conv conv) {
    // Handing a knob the pair it holds already would only redraw it.
    if (conv_[knob] == conv) return;
    conv_[knob] = conv;
    TKnobEditEx* k = Knobs[knob];
    switch (conv) {
        case Conv::EqF:
            k->SetLevelToString([this](int l) { return TransEqFLevelToString(l); });
            k->SetStringToLevel([this](const AnsiString& t) { return TransEqFStringToLevel(t); });
            break;
        case Conv::Eq1Q:
            k->SetLevelToString([this](int l) { return TransEq1QLevelToString(l); });
            k->SetStringToLevel([this](const AnsiString& t) { return TransEq1QStringToLevel(t); });
            break;
        case Conv::Eq8Q:
            k->SetLevelToString([this](int l) { return TransEq8QLevelToString(l); });
            k->SetStringToLevel([this](const AnsiString& t) { return TransEq8QStringToLevel(t); });
            break;
        case Conv::EqQ:
            k->SetLevelToString([this](int l) { return TransEqQLevelToString(l); });
            k->SetStringToLevel([this](const AnsiString& t) { return TransEqQStringToLevel(t); });
            break;
        case Conv::EqGain:
            k->SetLevelToString([this](int l) { return TransEqGainLevelToString(l); });
            k->SetStringToLevel([this](const AnsiString& t) { return TransEqGainStringToLevel(t); });
            break;
        case Conv::None: break;
    }
}

// For type 2 the slope list has two entries, so code 1 shows item 0 and any other code shows item
// 1. For the other types the code is the item index. The list is refilled only when its length is
// wrong, which also covers the empty list before the first record.
void TEqPanel::ShowFilter(TComboControl* type, TComboControl* slope, int typeCode, int slopeCode) {
    ShowItem(type, typeCode);
    if (typeCode == 2) {
        if (slope->Items()->Count() != 2) FillSlopes(slope, true);
        ShowItem(slope, slopeCode == 1 ? 0 : 1);
    } else {
        if (slope->Items()->Count() != 4) FillSlopes(slope, false);
        ShowItem(slope, slopeCode);
    }
}

// Uses the channel stored by SetChNumber, not the unnamed argument, so the channel must be set
// beforehand. The page argument selects which four bands reach the knobs, while the graph at the
// end gets the bands of the whole record.
void TEqPanel::SetEqData(int, const GST_CMN_DSPCTL_EQ_INFO_HV470& rec, unsigned char page) {
    const int ch = GetCH();
    Switches[kOn]->SetBtnState(rec.EqSw == 1);

    // Page switches: the page's switch on and disabled, its partners off and
    // enabled; an open value box is closed when the page changes (on a
    // 12-band channel on every call).
    TSwitchBtnBig* p1 = Switches[kPage1];
    TSwitchBtnBig* p5 = Switches[kPage5];
    TSwitchBtnBig* p9 = Switches[kPage9];
    TSwitchBtnBig* px = Switches[kPageXover];
    if (IsTwelveBand(ch)) {
        HideEditBox();
        switch (page) {
            case 0: SelectOne(p1, {p5, p9, px}); break;
            case 1: SelectOne(p5, {p1, p9, px}); break;
            case 2: SelectOne(p9, {p1, p5, px}); break;
            case 3: SelectOne(px, {p1, p5, p9}); break;
            default: break;
        }
    } else if (IsFourBandXover(ch)) {
        if (page == 0 || page == 3) {
            TSwitchBtnBig* chosen = page == 0 ? p1 : px;
            // The switch's state is tested before SelectOne turns it on; afterwards a page change
            // could no longer be told from a repeat of the same page, and a value box open on an
            // unchanged page would be closed.
            if (!chosen->BtnState()) HideEditBox();
            SelectOne(chosen, {page == 0 ? px : p1});
        }
    } else {
        // An input has no pages, so its page switches are hidden, and the panel is redrawn only if
        // one of them was still visible.
        bool hidden = false;
        for (auto* sw : {p1, p5, p9, px}) hidden |= ShowChild(sw, false);
        if (hidden) Redraw();
    }

    // THRU switches of the page's bands and of the crossover filters.
    const unsigned thruBits = static_cast<std::uint16_t>(rec.EqBandSw);
    // The bits follow the band numbers from zero: 0 to 11 for the bands, 12 for the HPF and 13 for
    // the LPF. On page 5-8 the base is 4, so the third THRU switch shows bit 6, which is band 7.
    // The page switches were set above because PageBandBase reads them.
    const int base = HasPages(ch) ? PageBandBase() : 0;
    for (int i = 0; i < 4; ++i) Switches[kThru1 + i]->SetBtnState(((thruBits >> (base + i)) & 1) != 0);
    Switches[kThruHpf]->SetBtnState((thruBits >> 12) & 1);
    Switches[kThruLpf]->SetBtnState((thruBits >> 13) & 1);

    // Crossover filters: the slope byte precedes the type byte in the record.
    ShowFilter(Combos[kHpfType], Combos[kHpfSlope], rec.HpfTypeEx, rec.HpfType);
    ShowFilter(Combos[kLpfType], Combos[kLpfSlope], rec.LpfTypeEx, rec.LpfType);

    // Q conversions of the page's first and last band: a shelf where the
    // band can be one.
    const int mode = rec.EqMode;
    // A mode that isn't named in a branch leaves the knob's present pair in place. The fourth band
    // differs between the matrix kinds: on a 4-band channel it is the last band and can be a
    // shelf, while on page 0 of a 12-band channel it is an inner band and takes the plain Q pair.
    if (IsInput(ch)) {
        SetConv(0, Conv::Eq1Q);
        SetConv(9, Conv::Eq8Q);
    } else if (IsFourBandXover(ch)) {
        if (mode == 0 || mode == 1) SetConv(0, Conv::Eq1Q);
        if (mode == 0 || mode == 2) SetConv(9, Conv::Eq8Q);
    } else if (IsTwelveBand(ch)) {
        if (page == 0) {
            if (mode == 0 || mode == 1) SetConv(0, Conv::Eq1Q);
            if (mode == 0 || mode == 2) SetConv(9, Conv::EqQ);
        } else if (page == 1) {
            SetConv(0, Conv::EqQ);
            SetConv(9, Conv::EqQ);
        } else if (page == 2) {
            SetConv(0, Conv::EqQ);
            SetConv(9, Conv::Eq8Q);
        }
    }
    for (int k : {1, 4, 7, 10, 12, 13}) SetConv(k, Conv::EqF);
    for (int k : {2, 5, 8, 11}) SetConv(k, Conv::EqGain);
    SetConv(3, Conv::EqQ);
    SetConv(6, Conv::EqQ);

    // Knob positions: the page's four bands, and the crossover frequencies.
    if (page <= 2) {
        for (int k = 0; k < 4; ++k) {
            const GST_CMN_DSPCTL_EQ_BAND_HV470& band = rec.EqBand[4 * page + k];
            Knobs[3 * k]->SetKnobPos(band.Q);
            Knobs[3 * k + 1]->SetKnobPos(static_cast<std::uint16_t>(band.Freq));
            Knobs[3 * k + 2]->SetKnobPos(static_cast<std::uint16_t>(band.Gain));
        }
    }
    Knobs[12]->SetKnobPos(static_cast<std::uint16_t>(rec.XoverHpfFreq));
    Knobs[13]->SetKnobPos(static_cast<std::uint16_t>(rec.XoverLpfFreq));

    ShowGraph(ch, rec);
}

void TEqPanel::ShowGraph(int ch, const GST_CMN_DSPCTL_EQ_INFO_HV470& rec) {
    TEqGrafAcc acc;
    // Clearing the structure first means that whatever a branch doesn't set reaches the graph as
    // zero, such as the crossover filters of an input.
    std::memset(&acc, 0, sizeof acc);
    acc.EqOnFlag = rec.EqSw == 1 ? 1 : 0;
    const int mode = rec.EqMode;
    // These helpers take band numbers from 1, unlike the record's array. A Q value of 4 marks a
    // low shelf and is reported as 1; a value of 5 marks a high shelf and is reported as 2.
    auto q = [&rec](int band) { return static_cast<int>(rec.EqBand[band - 1].Q); };
    auto lowShelf = [&q](int band) { return q(band) == 4 ? 1 : 0; };
    auto highShelf = [&q](int band) { return q(band) == 5 ? 2 : 0; };
    bool hpf = false, lpf = false;
    if (IsInput(ch)) {
        // An input's high-pass filter comes from the Peq part of the record and its frequency is
        // handed over as it stands, whereas the crossover frequencies further down are first
        // converted by GetEqGrafValue.
        acc.HpfOnFlag = rec.Peq.HpfSw;
        acc.HpfFreqPos = rec.Peq.HpfFreq;
        acc.InputFilter = 1;
        acc.FilterKind = 1;
        acc.BandCount = 4;
        acc.LowShelf1 = lowShelf(1);
        acc.HighShelf1 = highShelf(4);
    } else if (IsFourBandXover(ch) || IsTwelveBand(ch)) {
        const bool twelve = IsTwelveBand(ch);
        acc.BandCount = twelve ? 12 : 4;
        // The mode says which ends of the four bands carry crossover filters. Mode 0 has none and
        // allows both shelves, mode 1 puts the LPF in place of the high shelf, mode 2 puts the HPF
        // in place of the low shelf, and any other value uses both filters and neither shelf.
        switch (mode) {
            case 0:
                acc.FilterKind = 2;
                acc.LowShelf1 = lowShelf(1);
                acc.HighShelf1 = highShelf(4);
                break;
            case 1:
                acc.FilterKind = 3;
                acc.LowShelf1 = lowShelf(1);
                lpf = true;
                break;
            case 2:
                acc.FilterKind = 4;
                acc.HighShelf1 = highShelf(4);
                hpf = true;
                break;
            default:
                acc.FilterKind = 5;
                hpf = lpf = true;
                break;
        }
        if (twelve) {
            // Bands 5 and 12 are the outer bands of the group 5 to 12, and their shelves don't
            // depend on the mode.
            acc.LowShelf2 = lowShelf(5);
            acc.HighShelf2 = highShelf(12);
        }
    }
    if (hpf) {
        acc.HpfFreqPos = GetEqGrafValue(static_cast<std::uint16_t>(rec.XoverHpfFreq));
        acc.HpfCurve = GetHPFFileterMode(rec);
    }
    if (lpf) {
        acc.LpfFreqPos = GetEqGrafValue(static_cast<std::uint16_t>(rec.XoverLpfFreq));
        acc.LpfCurve = GetLPFFileterMode(rec);
    }
    const unsigned thruBits = static_cast<std::uint16_t>(rec.EqBandSw);
    // Covers the twelve bands and then the HPF and LPF in the record's bit order, so a set THRU
    // bit becomes an off flag at the same index.
    for (int i = 0; i < 14; ++i) acc.BandOff[i] = (thruBits >> i) & 1;
    for (int b = 0; b < 12; ++b) {
        acc.BandType[b] = rec.EqBand[b].Q;
        acc.BandFreq[b] = GetEqGrafValue(static_cast<std::uint16_t>(rec.EqBand[b].Freq));
        acc.BandGain[b] = GetEqGrafValue2(static_cast<std::uint16_t>(rec.EqBand[b].Gain));
    }
    Graf->SetEqData(acc);
}

// HpfTypeEx supplies the type and HpfType the slope, the same pairing that SetEqData gives to
// ShowFilter. Values 1 and 3 therefore give curve 7.
int TEqPanel::GetHPFFileterMode(const GST_CMN_DSPCTL_EQ_INFO_HV470& rec) {
    return FilterMode(rec.HpfTypeEx, rec.HpfType);
}

int TEqPanel::GetLPFFileterMode(const GST_CMN_DSPCTL_EQ_INFO_HV470& rec) {
    return FilterMode(rec.LpfTypeEx, rec.LpfType);
}

void TEqPanel::HideEditBox() {
    for (auto* k : Knobs) k->HideEditBox();
}

// Translates a knob into a zero-based band number, or -1 if SimpleMode isn't 3 or the knob isn't
// one of the panel's. With page 9-12 on, knob 7 gives 8 + 7 / 3 = 10. The crossover knobs return
// their own index, 12 or 13, which matches the THRU numbering, so no base is added.
int TEqPanel::GetBand(IHvBase* knob) {
    if (SimpleMode != 3 || !knob) return -1;
    int base = 0;
    if (IsTwelveBand(GetCH())) {
        if (Switches[kPage5]->BtnState()) base = 4;
        if (Switches[kPage9]->BtnState()) base = 8;
        if (Switches[kPageXover]->BtnState()) base = 12;
    }
    for (int i = 0; i < kKnobs; ++i) {
        if (!Knobs[i]) return -1;
        if (static_cast<IHvBase*>(Knobs[i]) != knob) continue;
        if (i < 12) return base + i / 3;
        return i;
    }
    return -1;
}

void TEqPanel::RefreshBack() {
    TCanvas* c = FillBack(Color());
    // The row really laid out takes precedence over the Type, because an older Type beyond the
    // table is shown as the empty row. Before the first layout rowShown_ is negative and the Type
    // is used.
    const int t = rowShown_ >= 0 ? rowShown_ : Type();
    if (!c || t == kEmptyType) return;
    const bool crossoverPage = t >= 10 && t <= 15;
    // The three rules separate the four knob columns, and each is left out where the Type has no
    // columns on both sides to divide. Type 1 keeps the first two, Type 2 the last two, and a
    // crossover page only the middle one between its filters.
    if (!(t == 2 || t == 3 || t == 6 || t == 7 || crossoverPage)) Rule(c, 122, 128, 446);
    if (!(t == 3 || t == 7)) Rule(c, 218, 127, 445);
    if (!(t == 1 || t == 3 || t == 5 || t == 7 || crossoverPage)) Rule(c, 314, 128, 446);
}

// --- operator input -------------------------------------------------------------------------

void TEqPanel::BtnEqSwitchChange(TObject*, bool state) { RaiseSwitch(OnEqSwitchChange, state); }

void TEqPanel::BtnEqPageChange(int page, bool state) {
    if (olderRecord_ && page >= 2) {
        // No third page and no crossover on the older consoles.
        ShowOlderSwitches(Switches[kOn]->BtnState());
        return;
    }
    TSwitchBtnBig* pages[4] = {Switches[kPage1], Switches[kPage5], Switches[kPage9], Switches[kPageXover]};
    // The switches are changed here before the event goes out, so a receiver that leads back to
    // PageBandBase finds the new page. The chosen switch is disabled, which keeps a second click
    // from turning the page off.
    if (state) {
        pages[page]->SetEnabled(false);
        pages[page]->SetBtnState(true);
        for (int p = 0; p < 4; ++p) {
            if (p == page) continue;
            pages[p]->SetEnabled(true);
            pages[p]->SetBtnState(false);
        }
    }
    // The order follows the page numbers 0 to 3, and pointers are kept so that the handlers
    // themselves aren't copied.
    const TPanelSwitchEvent* events[4] = {&OnEqBand1Change, &OnEqBand5Change, &OnEqBand9Change, &OnEqBandXoverChange};
    RaiseSwitch(*events[page], state);
}

void TEqPanel::BtnEqBANDSwitchChange(int thru, bool state) {
    if (olderRecord_) {
        ShowOlderSwitches(Switches[kOn]->BtnState());
        return;
    }
    int band;
    // Turns the switch's place on the page into the band number used by the record's THRU bits. On
    // page 9-12 the second switch gives 8 + 1 = 9, while the filters are fixed at 12 and 13
    // whatever the page.
    if (thru < 4) {
        const int ch = ChNumber();
        band = (IsMatrixCh(ch) ? PageBandBase() : 0) + thru;
    } else {
        band = thru == 4 ? 12 : 13;
    }
    RaiseSwitch(OnEqBANDSwitchChange, state, band);
}

void TEqPanel::BtnLibChange(TObject* sender, bool state) {
    if (OnLibSwitchChange) OnLibSwitchChange(sender, state);
}

void TEqPanel::BtnGeqChange(TObject*, bool state) { RaiseSwitch(OnGeqSwitchChange, state); }

void TEqPanel::ComboSlopeChange(int filter) {
    TComboControl* type = Combos[filter == 0 ? kHpfType : kLpfType];
    TComboControl* slope = Combos[filter == 0 ? kHpfSlope : kLpfSlope];
    int code = slope->ItemIndex();
    // With Linkwitz-Riley chosen the list has two entries, so the item is turned back into the
    // record's code, 0 to 1 and 1 to 3. This is the reverse of the mapping in ShowFilter.
    if (type->ItemIndex() == 2) code = code == 0 ? 1 : 3;
    if (OnEqTypeSlopeChange) OnEqTypeSlopeChange(this, filter, type->ItemIndex(), code);
}

// Reports the new type together with a slope that exists for it. Between types 0 and 1 the list
// stays and the code passes unchanged; a switch to or from type 2 replaces the list and carries
// the slope over by its decibel value where it can.
void TEqPanel::ComboTypeChange(int filter) {
    TComboControl* type = Combos[filter == 0 ? kHpfType : kLpfType];
    TComboControl* slope = Combos[filter == 0 ? kHpfSlope : kLpfSlope];
    const int typeItem = type->ItemIndex();
    int code = slope->ItemIndex();
    if (typeItem == 2) {
        if (slope->Items()->Count() != 2) {
            // The nearest of the two Linkwitz-Riley slopes: -24 stays, any other becomes -12.
            const int was = slope->ItemIndex();
            FillSlopes(slope, true);
            slope->SetItemIndex(was == 3 ? 1 : 0);
        }
        code = slope->ItemIndex() == 0 ? 1 : 3;
    } else if (slope->Items()->Count() != 4) {
        const int was = slope->ItemIndex();
        FillSlopes(slope, false);
        // Going back to four slopes, item 0 was -12 and becomes item 1, and otherwise -24 becomes
        // item 3. The old item has to be read before the refill, since the same index means
        // another slope in the longer list.
        slope->SetItemIndex(was == 0 ? 1 : 3);
        code = slope->ItemIndex();
    }
    if (OnEqTypeSlopeChange) OnEqTypeSlopeChange(this, filter, typeItem, code);
}

// --- conversions ----------------------------------------------------------------------------

AnsiString TEqPanel::TransEqFLevelToString(int level) {
    // SimpleMode 3 selects the fine frequency table. The reverse conversion below must make the
    // same choice, or a typed frequency would be looked up in a different scale from the one
    // shown.
    return SimpleMode == 3 ? EqFFineLevelToText(level) : EqFLevelToText(level);
}

int TEqPanel::TransEqFStringToLevel(const AnsiString& text) {
    return SimpleMode == 3 ? EqFFineTextToLevel(text) : EqFTextToLevel(text);
}

AnsiString TEqPanel::TransEq1QLevelToString(int level) { return Eq1QLevelToText(level); }
int TEqPanel::TransEq1QStringToLevel(const AnsiString& text) { return Eq1QTextToLevel(text); }
AnsiString TEqPanel::TransEq8QLevelToString(int level) { return Eq8QLevelToText(level); }
int TEqPanel::TransEq8QStringToLevel(const AnsiString& text) { return Eq8QTextToLevel(text); }
AnsiString TEqPanel::TransEqQLevelToString(int level) { return EqQLevelToText(level); }
int TEqPanel::TransEqQStringToLevel(const AnsiString& text) { return EqQTextToLevel(text); }

AnsiString TEqPanel::TransEqGainLevelToString(int level) {
    // The fine table writes whole decibels without a point; the knob shows "-15.0".
    return SimpleMode == 3 ? FloatTextWithPoint(EqGainFineLevelToText(level)) : EqGainLevelToText(level);
}

// Takes the level from the same gain table that the display uses for this SimpleMode, so that text
// and knob position keep to one scale.
int TEqPanel::TransEqGainStringToLevel(const AnsiString& text) {
    return SimpleMode == 3 ? EqGainFineTextToLevel(text) : EqGainTextToLevel(text);
}
