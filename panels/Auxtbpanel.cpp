/*
 * Shows where one channel is sent, as fifteen on/off switches, and passes the operator's clicks to
 * the owner. Init creates switches and captions from tables built at compile time, and CreateWnd
 * gives each switch its handler. SetChData applies the layout first, then shows the record through
 * SetBtnData and ShowBits. A click goes the other way, through BtnMixChange to that destination's
 * event. The index n, 0 to 14, ties tables, arrays, bits and events together.
 */
#include "Auxtbpanel.h"

namespace {

constexpr int kTypes = 5;

// The switch rows are the same in every Type.
constexpr auto kSwitchRows = [] {
    struct {
        TPanelSwitchRow v[TAuxTbPanel::kDestinations];
    } t{};
    for (int n = 0; n < TAuxTbPanel::kDestinations; ++n) {
        // The buses form one column in steps of 25, so n = 13 lands at 22 + 25 * 13 = 347; the
        // matrix, n = 14, starts a second column at 216, 22.
        t.v[n] = {n < 14 ? 66 : 216, n < 14 ? 22 + 25 * n : 22, 34, 21, 3, {}};
        PutRowText(t.v[n].Caption, {"ON"});
    }
    return t;
}();

// The caption rows of a Type: buses 13 and 14 become the reverb sends in
// Types 1 to 3.
constexpr auto kLabelRows = [] {
    struct {
        TPanelLabelRow v[kTypes][TAuxTbPanel::kDestinations];
    } t{};
    for (int type = 0; type < kTypes; ++type) {
        for (int n = 0; n < 14; ++n) {
            t.v[type][n] = {17, 23 + 25 * n, {}, 10, 0};
            PutRowText(t.v[type][n].Text, {"BUS", kPanelNumbers[n]});
        }
        t.v[type][14] = {159, 23, {}, 10, 0};
        PutRowText(t.v[type][14].Text, {"MATRIX"});
    }
    // Index 12 is bus 13 and index 13 is bus 14: Type 1 renames only the first, Type 2 only the
    // second, Type 3 both.
    PutRowText(t.v[1][12].Text, {"REV1 "});
    PutRowText(t.v[2][13].Text, {"REV2 "});
    PutRowText(t.v[3][12].Text, {"REV1 "});
    PutRowText(t.v[3][13].Text, {"REV2 "});
    return t;
}();

// Types 0 to 3 show every switch and caption, Type 4 none.
bool Shown(int type) { return type >= 0 && type <= 3; }
// A Type outside the table, such as -1 or 7, takes row 4, for which Shown is false.
int RowOf(int type) { return type >= 0 && type < kTypes ? type : 4; }

}  // namespace

TAuxTbPanel::TAuxTbPanel(TComponent* owner) : TParamPanel(owner, "TAuxTbPanel::Paint", 563, 477, kPanelColor, 0, 1) {
    Init();
}

TAuxTbPanel::TAuxTbPanel(TComponent* owner, unsigned char simpleMode)
    : TParamPanel(owner, "TAuxTbPanel::Paint", 563, 477, kPanelColor, 0, simpleMode) {
    Init();
}

void TAuxTbPanel::Init() {
    for (int n = 0; n < kDestinations; ++n) {
        switches_[n] = NewBigSwitch(kSwitchRows.v[n], false);
        switches_[n]->SetBtnEnabled(true);
        labels_[n] = NewCaptionLabel(kLabelRows.v[0][n], 49, 16, kLabelRows.v[0][n].FontSize, false);
        labels_[n]->SetAlignment(taLeftJustify);
    }
}

TAuxTbPanel::~TAuxTbPanel() = default;

void TAuxTbPanel::CreateWnd() {
    TParamPanel::CreateWnd();
    SetColor(Color());
    // n is captured by value, so each handler keeps its own destination after the loop has moved
    // on.
    for (int n = 0; n < kDestinations; ++n)
        ArmBigSwitch(switches_[n], kSwitchRows.v[n], [this, n](TObject*, bool state) { BtnMixChange(n, state); });
    RefreshCmpImg(nullptr);
}

void TAuxTbPanel::RefreshBack() {
    TCanvas* c = FillBack(Color());
    if (!c || Type() == 4) return;
    DrawPanelTitle(c, 40, 2, "BUS SEND", "Arial");
    DrawPanelTitle(c, 180, 2, "MATRIX SEND", "Arial");
    Rule(c, 144, 26, 471);
}

void TAuxTbPanel::ColorFollowers(TColor c) {
    for (TLabel* l : labels_) l->SetColor(c);
}

void TAuxTbPanel::SetChData(int ch, int type, GST_CMN_DSPCTL_ASSIGN_INFO& info) {
    LayoutOnChange(ch, type);
    SetBtnData(ch, type, info);
}

void TAuxTbPanel::SetChData(int ch, int type, GST_CMN_DSPCTL_ASSIGN_INFO_HV470& info) {
    LayoutOnChange(ch, type);
    SetBtnData(ch, type, info);
}

void TAuxTbPanel::SetBtnData(int, int, GST_CMN_DSPCTL_ASSIGN_INFO& info) {
    ShowBits(info.MixSwMask, info.TbMtxSw == 1);
}

void TAuxTbPanel::SetBtnData(int, int, GST_CMN_DSPCTL_ASSIGN_INFO_HV470& info) {
    ShowBits(info.MixSwMask, info.TbMtxSw == 1);
}

void TAuxTbPanel::ShowBits(unsigned bits, bool matrixOn) {
    // Bits 14 and up are ignored: 0x2001 turns on n = 0 and n = 13, buses 1 and 14, and turns the
    // other buses off.
    for (int n = 0; n < 14; ++n) switches_[n]->SetBtnState((bits >> n) & 1);
    switches_[14]->SetBtnState(matrixOn);
}

void TAuxTbPanel::RefreshCmp() {
    const int t = RowOf(Type());
    for (int n = 0; n < kDestinations; ++n) {
        PlaceBigSwitch(switches_[n], kSwitchRows.v[n], Shown(t));
        PlaceLabel(labels_[n], kLabelRows.v[t][n], Shown(t));
    }
    Redraw();
}

void TAuxTbPanel::BtnMixChange(int n, bool state) {
    // The order must follow the destination index, since n picks the event and also goes out as
    // its number. n must be 0 to 14, which the handlers armed in CreateWnd keep.
    const TPanelSwitchNumEvent* events[kDestinations] = {
        &OnMix1SwitchChange,  &OnMix2SwitchChange,  &OnMix3SwitchChange,  &OnMix4SwitchChange,  &OnMix5SwitchChange,
        &OnMix6SwitchChange,  &OnMix7SwitchChange,  &OnMix8SwitchChange,  &OnMix9SwitchChange,  &OnMix10SwitchChange,
        &OnMix11SwitchChange, &OnMix12SwitchChange, &OnMix13SwitchChange, &OnMix14SwitchChange, &OnMatrixSwitchChange};
    RaiseSwitch(*events[n], state, n);
}
