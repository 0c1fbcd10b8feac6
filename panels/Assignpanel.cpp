#include "Assignpanel.h"

#include "Hvcommon.h"

namespace {

constexpr int kTypes = 5;

constexpr TPnlSwitchRow kSwitchRows[kTypes] = {
    {40, 35, 34, 21, 3, "ON"},  // 0 MAIN assign
    {40, 35, 34, 21, 3, "ON"},  // 1 nothing
    {70, 5, 34, 21, 3, "ON"},   // 2 MAIN assign, flat
    {40, 35, 34, 21, 3, ""},    // 3 P-NOTCH START
    {764, 5, 34, 21, 3, ""},    // 4 AEC RESET
};
constexpr TPnlLabelRow kLabelRows[kTypes][2] = {
    {{25, 55, "MAIN", 10, 0}, {27, 80, "", 10, 0}},
    {{25, 55, "MAIN", 10, 0}, {27, 80, "", 10, 0}},
    {{0, 5, "MAIN", 10, 0}, {27, 80, "", 10, 0}},
    {{25, 65, "P-NOTCH", 10, 0}, {27, 80, "START", 10, 0}},
    {{749, 30, "AEC RESET", 10, 0}, {27, 80, "", 10, 0}},
};
// Visibility by Type: switch, caption 0, caption 1.
constexpr unsigned char kTypeRows[kTypes][3] = {{1, 1, 0}, {0, 0, 0}, {1, 1, 0}, {1, 1, 1}, {1, 1, 0}};

int RowOf(int type) { return type >= 0 && type < kTypes ? type : 1; }

}  // namespace

TAssignPanel::TAssignPanel(TComponent* owner) : THvCustomControl(owner) { Init(1); }

TAssignPanel::TAssignPanel(TComponent* owner, unsigned char simpleMode) : THvCustomControl(owner) {
    SimpleMode = simpleMode;
    Init(2);
}

void TAssignPanel::Init(int labelCount) {
    SetBounds(Left(), Top(), 114, 86);
    TControl::SetColor(kPanelColor);
    MainSwitch = NewPanelSwitch(this, kSwitchRows[0], false);
    for (int i = 0; i < labelCount; ++i) {
        const TPnlLabelRow& row = kLabelRows[0][i];
        labels_[i] = NewPanelLabel(this, Bounds(row.Left, row.Top, 65, 16), RowText(row.Text), row.FontSize, Color(),
                                   taCenter, false);
    }
}

TAssignPanel::~TAssignPanel() = default;

void TAssignPanel::CreateWnd() {
    THvCustomControl::CreateWnd();
    SetColor(Color());
    ArmPanelSwitch(MainSwitch, kSwitchRows[RowOf(type_)], [this](TObject* s, bool state) { BtnMainChange(s, state); });
    RefreshModule();
}

void TAssignPanel::Paint() {
    FuncTracer trace("TAssignPanel::Paint");
    THvCustomControl::Paint();
}

void TAssignPanel::RefreshBack() { FillPanelImage(this, Width(), Height(), Color()); }

void TAssignPanel::SetChNumber(int ch) {
    if (ch != chNumber_) chNumber_ = ch;
}

void TAssignPanel::SetColor(TColor c) {
    if (c == Color()) return;
    TControl::SetColor(c);
    for (TLabel* l : labels_)
        if (l) l->SetColor(c);
    RefreshModule();
}

void TAssignPanel::SetType(int type) {
    if (type == type_) return;
    type_ = type;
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
    const bool on = value == 1;
    if (on == MainSwitch->BtnState()) return;
    MainSwitch->SetBtnState(on);
    RefreshModule();
}

void TAssignPanel::RefreshCmp() {
    const int t = RowOf(type_);
    ApplySwitchRow(MainSwitch, kSwitchRows[t]);
    MainSwitch->SetVisible(kTypeRows[t][0] != 0);
    for (int i = 0; i < 2; ++i) {
        TLabel* l = labels_[i];
        if (!l) continue;
        const TPnlLabelRow& row = kLabelRows[t][i];
        l->SetBounds(row.Left, row.Top, l->Width(), l->Height());
        l->SetCaption(UnicodeString(RowText(row.Text)));
        l->SetVisible(kTypeRows[t][1 + i] != 0);
    }
    RefreshCmpImg(nullptr);
    Invalidate();
}

void TAssignPanel::BtnMainChange(TObject*, bool state) {
    if (OnMainSwitchChange) OnMainSwitchChange(this, state);
}
