/*
 * Six switch and caption pairs show single bits of a channel's assign mask. Init creates them,
 * CreateWnd binds each switch to BtnAssignChange with its index, and RefreshCmp shows or hides
 * each pair by Type. SetChData lays out first and then sets the switch states; a click goes out
 * through the event for its destination, and the mask is not written here.
 */
#include "Outputpanel.h"

namespace {

constexpr TPanelSwitchRow kSwitchRows[TOutputPanel::kDestinations] = {
    {65, 22, 34, 21, 3, "ON"},  {65, 55, 34, 21, 3, "ON"},  {65, 88, 34, 21, 3, "ON"},
    {65, 118, 34, 21, 3, "ON"}, {65, 151, 34, 21, 3, "ON"}, {65, 184, 34, 21, 3, "ON"},
};
// Index n must mean the same destination here, in the switch rows, kBits, kTypeRows and the event
// list of BtnAssignChange; reordering one means reordering all.
constexpr TPanelLabelRow kLabelRows[TOutputPanel::kDestinations] = {
    {1, 23, "MAIN1", 10, 0},  {1, 56, "MONO1", 10, 0}, {1, 89, "MAIN2", 10, 0},
    {1, 119, "MONO2", 10, 0}, {1, 152, "REV", 10, 0},  {1, 185, "SUB", 10, 0},
};
// The bit of the assign byte that each destination shows.
constexpr int kBits[TOutputPanel::kDestinations] = {0, 2, 4, 6, 7, 3};

// Which destinations a Type shows (switch and caption alike): 0 all, 1 all
// but REV, 2 the MAIN and MONO pairs, 3 none.
constexpr unsigned char kTypeRows[4][TOutputPanel::kDestinations] = {
    {1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 0, 1}, {1, 1, 1, 1, 0, 0}, {0, 0, 0, 0, 0, 0}};

// A Type outside 0 to 3 uses the row that hides everything, so the table is never read out of
// range: -1 and 7 both give 3.
int RowOf(int type) { return type >= 0 && type < 4 ? type : 3; }

}  // namespace

TOutputPanel::TOutputPanel(TComponent* owner) : TParamPanel(owner, "TOutputPanel::Paint", 560, 478, kPanelColor, 0, 1) {
    Init();
}

TOutputPanel::TOutputPanel(TComponent* owner, unsigned char simpleMode)
    : TParamPanel(owner, "TOutputPanel::Paint", 560, 478, kPanelColor, 0, simpleMode) {
    Init();
}

void TOutputPanel::Init() {
    for (int n = 0; n < kDestinations; ++n) {
        switches_[n] = NewBigSwitch(kSwitchRows[n], false);
        labels_[n] = NewCaptionLabel(kLabelRows[n], 65, 16, kLabelRows[n].FontSize, false);
    }
}

TOutputPanel::~TOutputPanel() = default;

void TOutputPanel::CreateWnd() {
    TParamPanel::CreateWnd();
    SetColor(Color());
    for (int n = 0; n < kDestinations; ++n)
        ArmBigSwitch(switches_[n], kSwitchRows[n], [this, n](TObject*, bool state) { BtnAssignChange(n, state); });
    RefreshCmpImg(nullptr);
}

void TOutputPanel::RefreshBack() {
    TCanvas* c = FillBack(Color());
    if (c && Type() != 3) DrawPanelTitle(c, 20, 2, "OUTPUT ASSIGN");
}

void TOutputPanel::ColorFollowers(TColor c) {
    for (TLabel* l : labels_) l->SetColor(c);
}

void TOutputPanel::SetChData(int ch, int type, GST_CMN_DSPCTL_ASSIGN_INFO& info) {
    // The Type must be stored before RefreshModule, because RefreshCmp picks its visibility row by
    // it.
    SetTypeValue(type);
    SetChNumber(ch);
    RefreshModule();
    SetBtnData(ch, info);
}

void TOutputPanel::SetBtnData(int, GST_CMN_DSPCTL_ASSIGN_INFO& info) {
    const unsigned bits = info.MixSwMask & 0xFF;
    // A mask of 0x144 is cut to 0x44, bits 2 and 6, which turns on switches 1 and 3, MONO1 and
    // MONO2.
    for (int n = 0; n < kDestinations; ++n) switches_[n]->SetBtnState((bits >> kBits[n]) & 1);
}

void TOutputPanel::RefreshCmp() {
    const int t = RowOf(Type());
    for (int n = 0; n < kDestinations; ++n) {
        PlaceBigSwitch(switches_[n], kSwitchRows[n], kTypeRows[t][n] != 0);
        PlaceLabel(labels_[n], kLabelRows[n], kTypeRows[t][n] != 0);
    }
    Redraw();
}

void TOutputPanel::BtnAssignChange(int n, bool state) {
    // Pointers spare copying the event functions; n also goes out as the event's number.
    const TPanelSwitchNumEvent* events[kDestinations] = {&OnMain1SwitchChange, &OnMono1SwitchChange,
                                                         &OnMain2SwitchChange, &OnMono2SwitchChange,
                                                         &OnRevSwitchChange,   &OnSubSwitchChange};
    RaiseSwitch(*events[n], state, n);
}
