#include "Outputpanel.h"

#include "Hvcommon.h"

namespace {

constexpr TPnlSwitchRow kSwitchRows[TOutputPanel::kDestinations] = {
    {65, 22, 34, 21, 3, "ON"},  {65, 55, 34, 21, 3, "ON"},  {65, 88, 34, 21, 3, "ON"},
    {65, 118, 34, 21, 3, "ON"}, {65, 151, 34, 21, 3, "ON"}, {65, 184, 34, 21, 3, "ON"},
};
constexpr TPnlLabelRow kLabelRows[TOutputPanel::kDestinations] = {
    {1, 23, "MAIN1", 10, 0}, {1, 56, "MONO1", 10, 0}, {1, 89, "MAIN2", 10, 0},
    {1, 119, "MONO2", 10, 0}, {1, 152, "REV", 10, 0}, {1, 185, "SUB", 10, 0},
};
// The bit of the assign byte that each destination shows.
constexpr int kBits[TOutputPanel::kDestinations] = {0, 2, 4, 6, 7, 3};

// Which destinations a Type shows (switch and caption alike): 0 all, 1 all
// but REV, 2 the MAIN and MONO pairs, 3 none.
constexpr unsigned char kTypeRows[4][TOutputPanel::kDestinations] = {
    {1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 0, 1}, {1, 1, 1, 1, 0, 0}, {0, 0, 0, 0, 0, 0}};

int RowOf(int type) { return type >= 0 && type < 4 ? type : 3; }

}  // namespace

TOutputPanel::TOutputPanel(TComponent* owner) : THvCustomControl(owner) { Init(); }

TOutputPanel::TOutputPanel(TComponent* owner, unsigned char simpleMode) : THvCustomControl(owner) {
    SimpleMode = simpleMode;
    Init();
}

void TOutputPanel::Init() {
    SetBounds(Left(), Top(), 560, 478);
    TControl::SetColor(kPanelColor);
    for (int n = 0; n < kDestinations; ++n) {
        switches_[n] = NewPanelSwitch(this, kSwitchRows[n], false);
        const TPnlLabelRow& row = kLabelRows[n];
        labels_[n] = NewPanelLabel(this, Bounds(row.Left, row.Top, 65, 16), row.Text, row.FontSize, Color(), taCenter,
                                   false);
    }
}

TOutputPanel::~TOutputPanel() = default;

void TOutputPanel::CreateWnd() {
    THvCustomControl::CreateWnd();
    SetColor(Color());
    for (int n = 0; n < kDestinations; ++n)
        ArmPanelSwitch(switches_[n], kSwitchRows[n], [this, n](TObject*, bool state) { BtnAssignChange(n, state); });
    RefreshCmpImg(nullptr);
}

void TOutputPanel::Paint() {
    FuncTracer trace("TOutputPanel::Paint");
    THvCustomControl::Paint();
}

void TOutputPanel::RefreshBack() {
    FillPanelImage(this, Width(), Height(), Color());
    if (type_ == 3) return;
    if (TBitmap* image = GetDBuf()) DrawPanelTitle(image->Canvas(), 20, 2, "OUTPUT ASSIGN");
}

void TOutputPanel::SetChNumber(int ch) {
    if (ch != chNumber_) chNumber_ = ch;
}

void TOutputPanel::SetColor(TColor c) {
    if (c == Color()) return;
    TControl::SetColor(c);
    for (TLabel* l : labels_) l->SetColor(c);
    RefreshCmpImg(nullptr);
    Invalidate();
}

void TOutputPanel::SetChData(int ch, int type, GST_CMN_DSPCTL_ASSIGN_INFO& info) {
    type_ = type;
    SetChNumber(ch);
    RefreshModule();
    SetBtnData(ch, info);
}

void TOutputPanel::SetBtnData(int, GST_CMN_DSPCTL_ASSIGN_INFO& info) {
    const unsigned bits = info.MixSwMask & 0xFF;
    for (int n = 0; n < kDestinations; ++n) switches_[n]->SetBtnState((bits >> kBits[n]) & 1);
}

void TOutputPanel::RefreshCmp() {
    const int t = RowOf(type_);
    for (int n = 0; n < kDestinations; ++n) {
        ApplySwitchRow(switches_[n], kSwitchRows[n]);
        switches_[n]->SetVisible(kTypeRows[t][n] != 0);
        const TPnlLabelRow& row = kLabelRows[n];
        labels_[n]->SetBounds(row.Left, row.Top, labels_[n]->Width(), labels_[n]->Height());
        labels_[n]->SetCaption(UnicodeString(RowText(row.Text)));
        labels_[n]->SetVisible(kTypeRows[t][n] != 0);
    }
    RefreshCmpImg(nullptr);
    Invalidate();
}

void TOutputPanel::BtnAssignChange(int n, bool state) {
    const TPnlSwitchNumEvent* events[kDestinations] = {&OnMain1SwitchChange, &OnMono1SwitchChange,
                                                       &OnMain2SwitchChange, &OnMono2SwitchChange,
                                                       &OnRevSwitchChange,   &OnSubSwitchChange};
    if (*events[n]) (*events[n])(this, state, n);
}
