/*
 * Sixteen send controls are created, laid out and filled here from one of two record forms. The
 * constructors fix the Type and let Init place the sends from a compile-time table; CreateWnd
 * later gives them their colour. SetChData repeats the layout only for a channel other than the
 * stored one, then passes the record to the matching SetMixExData, which sets switches and knobs.
 * The record itself is not kept.
 */
#include "Matrixpanel.h"

#include "Chnumber.h"
#include "Consolecolor.h"

namespace {

constexpr TColor kArc = kConsoleAmber;

// Type 0: buses 1 to 14, then MAIN L and MAIN R beside them; Type 1: buses 1 to 16.
constexpr auto kSendRows = [] {
    // The struct wraps the array because a function cannot return a plain array.
    struct {
        TPanelLabelRow v[2][TMatrixPanel::kSends];
    } t{};
    for (int type = 0; type < 2; ++type) {
        for (int n = 0; n < TMatrixPanel::kSends; ++n) {
            t.v[type][n].Left = 15;
            // Rows stand 25 pixels apart: send 0 at 20, send 15 at 20 + 25 * 15 = 395.
            t.v[type][n].Top = 20 + 25 * n;
            PutRowText(t.v[type][n].Text, {"BUS", kPanelNumbers[n], "/LVL"});
        }
    }
    // Type 0 replaces the last two rows of the loop, so its left column ends with send 13 at 345.
    t.v[0][14] = {295, 20, {}, 0, 0};
    PutRowText(t.v[0][14].Text, {"MAIN L/LVL"});
    t.v[0][15] = {295, 45, {}, 0, 0};
    PutRowText(t.v[0][15].Text, {"MAIN R/LVL"});
    return t;
}();

// Both Types show every send.
constexpr TPnlTypeIni kLevelRows[2] = {
    {0, 300, 0, 240, 1, 3.3f, 0, TKnobImage::kGraySmall, kArc, kArc, kArc},
    {0, 255, 0, 240, 1, 3.3f, 0, TKnobImage::kGraySmall, kArc, kArc, kArc},
};

}  // namespace

// The owner-only constructor gives the older family's Type 0, the SimpleMode
// constructor the HV470's Type 1; neither changes afterwards.
TMatrixPanel::TMatrixPanel(TComponent* owner) : TParamPanel(owner, "TMatrixPanel::Paint", 563, 477, kPanelColor, 0, 1) {
    Init(false);
}

TMatrixPanel::TMatrixPanel(TComponent* owner, unsigned char simpleMode)
    : TParamPanel(owner, "TMatrixPanel::Paint", 563, 477, kPanelColor, 1, simpleMode) {
    Init(true);
}

void TMatrixPanel::Init(bool withSimpleMode) {
    for (int n = 0; n < kSends; ++n) {
        const TPanelLabelRow& row = kSendRows.v[Type()][n];
        MixEx[n] = withSimpleMode ? new TMixEx(this, n, SimpleMode) : new TMixEx(this, n);
        MixEx[n]->SetBounds(row.Left, row.Top, MixEx[n]->Width(), MixEx[n]->Height());
        MixEx[n]->SetLabel(RowText(row.Text));
        if (withSimpleMode) MixEx[n]->SetCOMPENTTYPE(178 + n);
        MixEx[n]->SetParent(this);
    }
}

TMatrixPanel::~TMatrixPanel() = default;

void TMatrixPanel::CreateWnd() {
    TParamPanel::CreateWnd();
    SetColor(Color());
    // ArmSends hands over the colour itself, since SetColor returns early for the colour the panel
    // already has.
    ArmSends(MixEx, kSends, Color());
    RefreshCmpImg(nullptr);
}

void TMatrixPanel::RefreshBack() {
    TCanvas* c = FillBack(Color());
    if (!c) return;
    DrawPanelTitle(c, 220, 2, "MATRIX MIXING");
    Rule(c, 280, 30, 420);
}

void TMatrixPanel::ColorFollowers(TColor c) {
    for (TMixEx* m : MixEx) m->SetColor(c);
}

void TMatrixPanel::HideEditBox() {
    for (TMixEx* m : MixEx) m->HideEditBox();
}

void TMatrixPanel::SetChData(int ch, GST_CMN_DSPCTL_ASSIGN_INFO& info) {
    // The stored channel starts at 255, so the first real channel always gets a layout.
    if (ch != ChNumber()) {
        SetChNumber(ch);
        RefreshModule();
    }
    SetMixExData(ch, info);
}

void TMatrixPanel::SetChData(int ch, GST_CMN_CURRENT_DATA_FMT_HV470& cur) {
    if (ch != ChNumber()) {
        SetChNumber(ch);
        RefreshModule();
    }
    SetMixExData(ch, cur);
}

void TMatrixPanel::RefreshCmp() {
    const int t = Type() == 1 ? 1 : 0;
    // With asPan false only the level row is used, so the same row can fill both places.
    for (int n = 0; n < kSends; ++n) LaySend(MixEx[n], kSendRows.v[t][n], kLevelRows[t], kLevelRows[t], false, true);
    Redraw();
}

void TMatrixPanel::SetMixExData(int, GST_CMN_DSPCTL_ASSIGN_INFO& info) {
    for (int n = 0; n < 14; ++n) {
        // Bit n belongs to send n: a mask of 5 turns on sends 0 and 2 only.
        MixEx[n]->SetBtnState((info.MixSwMask >> n) & 1);
        MixEx[n]->SetKnobPos(MixEx[n]->KnobLvlToKnobPos(info.AuxSendLevel[n]));
    }
    MixEx[14]->SetKnobPos(MixEx[14]->KnobLvlToKnobPos(info.MainLMtxLevel));
    MixEx[14]->SetBtnState(info.MainLAssign == 1);
    MixEx[15]->SetKnobPos(MixEx[15]->KnobLvlToKnobPos(info.MainRMtxLevel));
    MixEx[15]->SetBtnState(info.MainRAssign == 1);
}

void TMatrixPanel::SetMixExData(int ch, GST_CMN_CURRENT_DATA_FMT_HV470& cur) {
    // Only a MATRIX channel has sends into a matrix to show.
    if (!IsMatrixCh(ch)) return;
    // The same m picks the switch bit and the level entry in each bus's record.
    const int m = Hv470Ch::Matrix.IndexOf(ch);
    constexpr int kDspChannels = sizeof cur.DspInfo / sizeof cur.DspInfo[0];
    for (int n = 0; n < kSends; ++n) {
        // Each bus's own record holds its send into the matrix; a bus without
        // a record of its own keeps what it showed.
        const int d = cur.ChStatus[Hv470Ch::Bus.At(n)].DspCh;
        if (d >= kDspChannels) continue;
        const GST_CMN_DSPCTL_ASSIGN_INFO_HV470& a = cur.DspInfo[d].Assign;
        MixEx[n]->SetBtnState((a.MtxSwMask >> m) & 1);
        // The cast keeps a level with its top bit set positive: -1 becomes 65535.
        MixEx[n]->SetKnobPos(MixEx[n]->KnobLv3ToKnobPos(static_cast<std::uint16_t>(a.MtxSendLevel[m])));
    }
}
