#include "Dnotchpanel.h"

#include "Hvcommon.h"

namespace {

constexpr TColor kLampInitial = static_cast<TColor>(0x277FFF);
constexpr TColor kLampLit = static_cast<TColor>(0x158FE7);
constexpr TColor kLampDark = static_cast<TColor>(0x808080);

// The rows are the same in both Types.
constexpr TPnlSwitchRow kSwitchRow{45, 21, 34, 21, 3, "ON"};
constexpr TPnlLabelRow kLabelRow{25, 55, "D-NOTCH", 10, 0};
constexpr TPnlLabelRow kLampRows[4] = {
    {14, 80, "1", 10, 0}, {38, 80, "2", 10, 0}, {62, 80, "3", 10, 0}, {86, 80, "4", 10, 0}};

// Visibility by Type: ON switch, caption, OPT switch, lamps 0 to 3.
constexpr unsigned char kTypeRows[2][7] = {{1, 1, 1, 1, 1, 1, 1}, {0, 0, 0, 0, 0, 0, 0}};

int RowOf(int type) { return type == 0 ? 0 : 1; }

}  // namespace

TDNotchPanel::TDNotchPanel(TComponent* owner) : THvCustomControl(owner) { Init(); }

TDNotchPanel::TDNotchPanel(TComponent* owner, unsigned char simpleMode) : THvCustomControl(owner) {
    SimpleMode = simpleMode;
    Init();
}

void TDNotchPanel::Init() {
    SetBounds(Left(), Top(), 114, 206);
    TControl::SetColor(kPanelColor);
    for (int i = 0; i < 4; ++i) {
        const TPnlLabelRow& row = kLampRows[i];
        lamps_[i] = NewPanelLabel(this, Bounds(row.Left, row.Top, 20, 18), row.Text, 10, clBlack, taCenter, false);
        lamps_[i]->Font()->SetStyle(TFontStyles{fsBold});
        lamps_[i]->Font()->SetColor(kLampInitial);
    }
    switch_ = NewPanelSwitch(this, kSwitchRow, false);
    label_ = NewPanelLabel(this, Bounds(kLabelRow.Left, kLabelRow.Top, 65, 16), kLabelRow.Text, kLabelRow.FontSize,
                           Color(), taCenter, false);
    opt_ = NewOptSwitch(this, 38, 108);
}

TDNotchPanel::~TDNotchPanel() = default;

void TDNotchPanel::CreateWnd() {
    THvCustomControl::CreateWnd();
    SetColor(Color());
    ArmPanelSwitch(switch_, kSwitchRow, [this](TObject* s, bool state) { BtnDNotchChange(s, state); });
    ArmOptSwitch(opt_, [this](TObject* s, bool state) { BtnOptChange(s, state); });
    RefreshCmpImg(nullptr);
}

void TDNotchPanel::Paint() {
    FuncTracer trace("TDNotchPanel::Paint");
    THvCustomControl::Paint();
}

void TDNotchPanel::RefreshBack() { FillPanelImage(this, Width(), Height(), Color()); }

void TDNotchPanel::SetChNumber(int ch) {
    if (ch != chNumber_) chNumber_ = ch;
}

void TDNotchPanel::SetColor(TColor c) {
    if (c == Color()) return;
    TControl::SetColor(c);
    label_->SetColor(c);
    RefreshCmpImg(nullptr);
    Invalidate();
}

void TDNotchPanel::SetChData(int ch, int type, GST_CMN_DSPCTL_D_NOTCH_INFO& notchInfo,
                             GST_CMN_D_NOTCH_DATA_INFO (&data)[4]) {
    type_ = type;
    SetChNumber(ch);
    RefreshModule();
    SetDNotchData(ch, notchInfo, data);
}

void TDNotchPanel::SetChData(int ch, int type, GST_CMN_DSPCTL_D_NOTCH_INFO& notchInfo,
                             GST_CMN_D_NOTCH_DATA_INFO_HV470 (&data)[4]) {
    type_ = type;
    SetChNumber(ch);
    RefreshModule();
    SetDNotchData(ch, notchInfo, data);
}

void TDNotchPanel::SetDNotchData(int, GST_CMN_DSPCTL_D_NOTCH_INFO& notchInfo, GST_CMN_D_NOTCH_DATA_INFO (&data)[4]) {
    const unsigned char states[4] = {data[0].DNotchState, data[1].DNotchState, data[2].DNotchState,
                                     data[3].DNotchState};
    ShowNotches(notchInfo, states);
}

void TDNotchPanel::SetDNotchData(int, GST_CMN_DSPCTL_D_NOTCH_INFO& notchInfo,
                                 GST_CMN_D_NOTCH_DATA_INFO_HV470 (&data)[4]) {
    const unsigned char states[4] = {data[0].DNotchState, data[1].DNotchState, data[2].DNotchState,
                                     data[3].DNotchState};
    ShowNotches(notchInfo, states);
}

void TDNotchPanel::ShowNotches(const GST_CMN_DSPCTL_D_NOTCH_INFO& notchInfo, const unsigned char (&states)[4]) {
    const bool on = notchInfo.DnotchSw == 1;
    for (int i = 0; i < 4; ++i) {
        const bool active = states[i] == 1 || states[i] == 2;
        const TColor colour = on && active ? kLampLit : kLampDark;
        TLabel* lamp = lamps_[i];
        if (lamp->Font()->Color() == colour) continue;
        lamp->Font()->SetColor(colour);
        RefreshCmpImg(lamp);
        Invalidate();
    }
    switch_->SetBtnState(on);
}

void TDNotchPanel::RefreshCmp() {
    const int t = RowOf(type_);
    for (int i = 0; i < 4; ++i) {
        const TPnlLabelRow& row = kLampRows[i];
        lamps_[i]->SetBounds(row.Left, row.Top, lamps_[i]->Width(), lamps_[i]->Height());
        lamps_[i]->SetCaption(UnicodeString(row.Text));
        lamps_[i]->SetVisible(kTypeRows[t][3 + i] != 0);
    }
    label_->SetBounds(kLabelRow.Left, kLabelRow.Top, label_->Width(), label_->Height());
    label_->SetCaption(UnicodeString(kLabelRow.Text));
    label_->SetVisible(kTypeRows[t][1] != 0);
    ApplySwitchRow(switch_, kSwitchRow);
    switch_->SetVisible(kTypeRows[t][0] != 0);
    opt_->SetVisible(kTypeRows[t][2] != 0);
    RefreshCmpImg(nullptr);
    Invalidate();
}

void TDNotchPanel::BtnDNotchChange(TObject*, bool btnState) {
    if (OnDNotchSwitchChange) OnDNotchSwitchChange(this, btnState);
}

void TDNotchPanel::BtnOptChange(TObject*, bool btnState) {
    if (OnOptSwitchChange) OnOptSwitchChange(this, btnState);
}
