/*
 * Shows the state of four notches as numbered lamps beside an ON and an OPT switch, and reports
 * clicks on the two switches to the owner. Both forms of SetChData apply the layout if needed and
 * then reduce their record to four state bytes, so that ShowNotches alone decides the lamp
 * colours. ShowNotches repaints only lamps whose colour changes, which keeps frequent calls cheap.
 * The font colour of a lamp is itself the memory of what was last shown.
 */
#include "Dnotchpanel.h"

#include "Consolecolor.h"

namespace {

constexpr TColor kLampInitial = kConsoleOrange;
constexpr TColor kLampLit = kConsoleAmber;
constexpr TColor kLampDark = static_cast<TColor>(0x808080);

// The rows are the same in both Types.
constexpr TPanelSwitchRow kSwitchRow{45, 21, 34, 21, 3, "ON"};
constexpr TPanelLabelRow kLabelRow{25, 55, "D-NOTCH", 10, 0};
constexpr TPanelLabelRow kLampRows[4] = {
    {14, 80, "1", 10, 0}, {38, 80, "2", 10, 0}, {62, 80, "3", 10, 0}, {86, 80, "4", 10, 0}};
// The same rectangle appears in kOptRow: this one creates the switch, the other arms it in
// CreateWnd. Change both together.
constexpr TPanelRectRow kOptRect{38, 108, 45, 20};
constexpr TPanelSwPanelRow kOptRow{38, 108, 45, 20, kPanelTextColor, "OPT>>", "<<OPT"};

// Visibility by Type: ON switch, caption, OPT switch, lamps 0 to 3.
constexpr unsigned char kTypeRows[2][7] = {{1, 1, 1, 1, 1, 1, 1}, {0, 0, 0, 0, 0, 0, 0}};

// Type 0 shows everything; any other value, negative ones included, takes the row that hides
// everything.
int RowOf(int type) { return type == 0 ? 0 : 1; }

}  // namespace

TDNotchPanel::TDNotchPanel(TComponent* owner) : TParamPanel(owner, "TDNotchPanel::Paint", 114, 206, kPanelColor, 0, 1) {
    Init();
}

TDNotchPanel::TDNotchPanel(TComponent* owner, unsigned char simpleMode)
    : TParamPanel(owner, "TDNotchPanel::Paint", 114, 206, kPanelColor, 0, simpleMode) {
    Init();
}

void TDNotchPanel::Init() {
    for (int i = 0; i < 4; ++i) {
        lamps_[i] = NewCaptionLabel(kLampRows[i], 20, 18, 10, false);
        lamps_[i]->Font()->SetStyle(TFontStyles{fsBold});
        lamps_[i]->Font()->SetColor(kLampInitial);
        // The lamp is a black field with a coloured digit: only the font colour changes later, in
        // ShowNotches.
        lamps_[i]->SetColor(clBlack);
    }
    switch_ = NewBigSwitch(kSwitchRow, false);
    label_ = NewCaptionLabel(kLabelRow, 65, 16, kLabelRow.FontSize, false);
    opt_ = NewSwPanel(kOptRect);
}

TDNotchPanel::~TDNotchPanel() = default;

void TDNotchPanel::CreateWnd() {
    TParamPanel::CreateWnd();
    SetColor(Color());
    ArmBigSwitch(switch_, kSwitchRow, [this](TObject* s, bool state) { BtnDNotchChange(s, state); });
    ArmSwPanel(opt_, kOptRow, [this](TObject* s, bool state) { BtnOptChange(s, state); });
    RefreshCmpImg(nullptr);
}

// The lamps keep their black.
void TDNotchPanel::ColorFollowers(TColor c) { label_->SetColor(c); }

// The owner passes the channel on every meter repaint: the layout is applied
// again only when the channel or the Type changes, so an unchanged panel is
// not drawn again.
void TDNotchPanel::Relayout(int ch, int type) { LayoutOnChange(ch, type); }

void TDNotchPanel::SetChData(int ch, int type, GST_CMN_DSPCTL_D_NOTCH_INFO& notchInfo,
                             GST_CMN_D_NOTCH_DATA_INFO (&data)[4]) {
    Relayout(ch, type);
    SetDNotchData(ch, notchInfo, data);
}

void TDNotchPanel::SetChData(int ch, int type, GST_CMN_DSPCTL_D_NOTCH_INFO& notchInfo,
                             GST_CMN_D_NOTCH_DATA_INFO_HV470 (&data)[4]) {
    Relayout(ch, type);
    SetDNotchData(ch, notchInfo, data);
}

void TDNotchPanel::SetDNotchData(int, GST_CMN_DSPCTL_D_NOTCH_INFO& notchInfo, GST_CMN_D_NOTCH_DATA_INFO (&data)[4]) {
    // The two record families differ in type but both carry DNotchState, so each overload copies
    // the four bytes into one common form.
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
        // With DnotchSw at 1, the states 0, 1, 2, 3 give dark, lit, lit, dark. With any other
        // DnotchSw all four lamps go dark, whatever their states.
        const bool active = states[i] == 1 || states[i] == 2;
        const TColor colour = on && active ? kLampLit : kLampDark;
        TLabel* lamp = lamps_[i];
        if (lamp->Font()->Color() == colour) continue;
        lamp->Font()->SetColor(colour);
        RefreshCmpImg(lamp);
        Invalidate();
    }
    // Set outside the loop, because the switch can change while no lamp does, for example when
    // D-NOTCH goes on with no notch active.
    switch_->SetBtnState(on);
}

void TDNotchPanel::RefreshCmp() {
    const int t = RowOf(Type());
    // Columns 3 to 6 of the visibility row belong to lamps 0 to 3, hence the offset.
    for (int i = 0; i < 4; ++i) PlaceLabel(lamps_[i], kLampRows[i], kTypeRows[t][3 + i] != 0);
    PlaceLabel(label_, kLabelRow, kTypeRows[t][1] != 0);
    PlaceBigSwitch(switch_, kSwitchRow, kTypeRows[t][0] != 0);
    // Only the visibility is set here; the position comes from kOptRect and kOptRow.
    opt_->SetVisible(kTypeRows[t][2] != 0);
    Redraw();
}

void TDNotchPanel::BtnDNotchChange(TObject*, bool btnState) { RaiseSwitch(OnDNotchSwitchChange, btnState); }

void TDNotchPanel::BtnOptChange(TObject*, bool btnState) { RaiseSwitch(OnOptSwitchChange, btnState); }
