/*
 * Shows one switch with up to two captions and lets the Type decide where they stand and which are
 * visible, so the same panel serves as MAIN assign, P-NOTCH START or AEC RESET. SetChData applies
 * the Type, then the channel, then the switch state. Setters compare with the current value first
 * and lay the panel out again only on a change, while a click is passed straight to
 * OnMainSwitchChange.
 */
#include "Assignpanel.h"

namespace {

constexpr int kTypes = 5;

constexpr TPanelSwitchRow kSwitchRows[kTypes] = {
    {40, 35, 34, 21, 3, "ON"},  // 0 MAIN assign
    {40, 35, 34, 21, 3, "ON"},  // 1 nothing
    {70, 5, 34, 21, 3, "ON"},   // 2 MAIN assign, flat
    {40, 35, 34, 21, 3, ""},    // 3 P-NOTCH START
    {764, 5, 34, 21, 3, ""},    // 4 AEC RESET
};
constexpr TPanelLabelRow kLabelRows[kTypes][2] = {
    {{25, 55, "MAIN", 10, 0}, {27, 80, "", 10, 0}},       {{25, 55, "MAIN", 10, 0}, {27, 80, "", 10, 0}},
    {{0, 5, "MAIN", 10, 0}, {27, 80, "", 10, 0}},         {{25, 65, "P-NOTCH", 10, 0}, {27, 80, "START", 10, 0}},
    {{749, 30, "AEC RESET", 10, 0}, {27, 80, "", 10, 0}},
};
// Visibility by Type: switch, caption 0, caption 1.
constexpr unsigned char kTypeRows[kTypes][3] = {{1, 1, 0}, {0, 0, 0}, {1, 1, 0}, {1, 1, 1}, {1, 1, 0}};

// A Type outside 0 to 4, such as -1 or 5, is treated as 1, the row in which everything is hidden.
int RowOf(int type) { return type >= 0 && type < kTypes ? type : 1; }

}  // namespace

TAssignPanel::TAssignPanel(TComponent* owner) : TParamPanel(owner, "TAssignPanel::Paint", 114, 86, kPanelColor, 0, 1) {
    Init(1);
}

TAssignPanel::TAssignPanel(TComponent* owner, unsigned char simpleMode)
    : TParamPanel(owner, "TAssignPanel::Paint", 114, 86, kPanelColor, 0, simpleMode) {
    Init(2);
}

// The older form creates one label and the other form two, so code that walks labels_ has to allow
// for a null second entry. The first always exists, which SetCaption relies on.
void TAssignPanel::Init(int labelCount) {
    MainSwitch = NewBigSwitch(kSwitchRows[0], false);
    for (int i = 0; i < labelCount; ++i) labels_[i] = NewCaptionLabel(kLabelRows[0][i], 65, 16, 10, false);
}

TAssignPanel::~TAssignPanel() = default;

void TAssignPanel::CreateWnd() {
    TParamPanel::CreateWnd();
    SetColor(Color());
    ArmBigSwitch(MainSwitch, kSwitchRows[RowOf(Type())], [this](TObject* s, bool state) { BtnMainChange(s, state); });
    RefreshModule();
}

void TAssignPanel::SetColor(TColor c) {
    if (c == Color()) return;
    TControl::SetColor(c);
    for (TLabel* l : labels_)
        if (l) l->SetColor(c);
    RefreshModule();
}

void TAssignPanel::SetType(int type) {
    if (type == Type()) return;
    SetTypeValue(type);
    RefreshModule();
}

void TAssignPanel::SetCaption(const AnsiString& text) {
    if (text == caption_) return;
    caption_ = text;
    labels_[0]->SetCaption(UnicodeString(text));
    RefreshCmpImg(labels_[0]);
    Invalidate();
}

void TAssignPanel::SetChData(int ch, int type, unsigned char value) {
    SetType(type);
    SetChNumber(ch);
    SetBtnData(ch, value);
}

void TAssignPanel::SetBtnData(int, unsigned char value) {
    // Only the value 1 means on; 0, 2 or 255 all show the switch as off.
    const bool on = value == 1;
    if (on == MainSwitch->BtnState()) return;
    MainSwitch->SetBtnState(on);
    RefreshModule();
}

// Moves the children to the row of the current Type. A panel built with one label simply skips the
// second caption, so "START" of Type 3 appears only in the two-label form.
void TAssignPanel::RefreshCmp() {
    const int t = RowOf(Type());
    PlaceBigSwitch(MainSwitch, kSwitchRows[t], kTypeRows[t][0] != 0);
    for (int i = 0; i < 2; ++i)
        if (labels_[i]) PlaceLabel(labels_[i], kLabelRows[t][i], kTypeRows[t][1 + i] != 0);
    Redraw();
}

void TAssignPanel::BtnMainChange(TObject*, bool state) { RaiseSwitch(OnMainSwitchChange, state); }
