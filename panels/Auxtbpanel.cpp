#include "Auxtbpanel.h"

#include "Hvcommon.h"

namespace {

constexpr int kTypes = 5;

// The switch rows are the same in every Type.
constexpr auto kSwitchRows = [] {
    struct {
        TPnlSwitchRow v[TAuxTbPanel::kDestinations];
    } t{};
    for (int n = 0; n < TAuxTbPanel::kDestinations; ++n) {
        t.v[n] = {n < 14 ? 66 : 216, n < 14 ? 22 + 25 * n : 22, 34, 21, 3, {}};
        PutRowText(t.v[n].Caption, {"ON"});
    }
    return t;
}();

// The caption rows of a Type: buses 13 and 14 become the reverb sends in
// Types 1 to 3.
constexpr auto kLabelRows = [] {
    struct {
        TPnlLabelRow v[kTypes][TAuxTbPanel::kDestinations];
    } t{};
    for (int type = 0; type < kTypes; ++type) {
        for (int n = 0; n < 14; ++n) {
            t.v[type][n] = {17, 23 + 25 * n, {}, 10, 0};
            PutRowText(t.v[type][n].Text, {"BUS", kPanelNumbers[n]});
        }
        t.v[type][14] = {159, 23, {}, 10, 0};
        PutRowText(t.v[type][14].Text, {"MATRIX"});
    }
    PutRowText(t.v[1][12].Text, {"REV1 "});
    PutRowText(t.v[2][13].Text, {"REV2 "});
    PutRowText(t.v[3][12].Text, {"REV1 "});
    PutRowText(t.v[3][13].Text, {"REV2 "});
    return t;
}();

// Types 0 to 3 show every switch and caption, Type 4 none.
bool Shown(int type) { return type >= 0 && type <= 3; }
int RowOf(int type) { return type >= 0 && type < kTypes ? type : 4; }

}  // namespace

TAuxTbPanel::TAuxTbPanel(TComponent* owner) : THvCustomControl(owner) { Init(); }

TAuxTbPanel::TAuxTbPanel(TComponent* owner, unsigned char simpleMode) : THvCustomControl(owner) {
    SimpleMode = simpleMode;
    Init();
}

void TAuxTbPanel::Init() {
    SetBounds(Left(), Top(), 563, 477);
    TControl::SetColor(kPanelColor);
    for (int n = 0; n < kDestinations; ++n) {
        switches_[n] = NewPanelSwitch(this, kSwitchRows.v[n], false);
        switches_[n]->SetBtnEnabled(true);
        const TPnlLabelRow& row = kLabelRows.v[0][n];
        labels_[n] = NewPanelLabel(this, Bounds(row.Left, row.Top, 49, 16), RowText(row.Text), row.FontSize, Color(),
                                   taLeftJustify, false);
    }
}

TAuxTbPanel::~TAuxTbPanel() = default;

void TAuxTbPanel::CreateWnd() {
    THvCustomControl::CreateWnd();
    SetColor(Color());
    for (int n = 0; n < kDestinations; ++n)
        ArmPanelSwitch(switches_[n], kSwitchRows.v[n], [this, n](TObject*, bool state) { BtnMixChange(n, state); });
    RefreshCmpImg(nullptr);
}

void TAuxTbPanel::Paint() {
    FuncTracer trace("TAuxTbPanel::Paint");
    THvCustomControl::Paint();
}

void TAuxTbPanel::RefreshBack() {
    FillPanelImage(this, Width(), Height(), Color());
    if (type_ == 4) return;
    TBitmap* image = GetDBuf();
    if (!image) return;
    TCanvas* c = image->Canvas();
    DrawPanelTitle(c, 40, 2, "BUS SEND", "Arial");
    DrawPanelTitle(c, 180, 2, "MATRIX SEND", "Arial");
    c->Pen()->SetColor(clBlack);
    c->Pen()->SetWidth(2);
    c->Pen()->SetStyle(psSolid);
    c->MoveTo(144, 26);
    c->LineTo(144, 471);
}

void TAuxTbPanel::SetChNumber(int ch) {
    if (ch != chNumber_) chNumber_ = ch;
}

void TAuxTbPanel::SetColor(TColor c) {
    if (c == Color()) return;
    TControl::SetColor(c);
    for (TLabel* l : labels_) l->SetColor(c);
    RefreshCmpImg(nullptr);
    Invalidate();
}

void TAuxTbPanel::SetChData(int ch, int type, GST_CMN_DSPCTL_ASSIGN_INFO& info) {
    if (ch != chNumber_) {
        type_ = type;
        SetChNumber(ch);
        RefreshModule();
    } else if (type != type_) {
        type_ = type;
        RefreshModule();
    }
    SetBtnData(ch, type, info);
}

void TAuxTbPanel::SetChData(int ch, int type, GST_CMN_DSPCTL_ASSIGN_INFO_HV470& info) {
    if (ch != chNumber_) {
        type_ = type;
        SetChNumber(ch);
        RefreshModule();
    } else if (type != type_) {
        type_ = type;
        RefreshModule();
    }
    SetBtnData(ch, type, info);
}

void TAuxTbPanel::SetBtnData(int, int, GST_CMN_DSPCTL_ASSIGN_INFO& info) {
    ShowBits(info.MixSwMask, info.TbMtxSw == 1);
}

void TAuxTbPanel::SetBtnData(int, int, GST_CMN_DSPCTL_ASSIGN_INFO_HV470& info) {
    ShowBits(info.MixSwMask, info.TbMtxSw == 1);
}

void TAuxTbPanel::ShowBits(unsigned bits, bool matrixOn) {
    for (int n = 0; n < 14; ++n) switches_[n]->SetBtnState((bits >> n) & 1);
    switches_[14]->SetBtnState(matrixOn);
}

void TAuxTbPanel::RefreshCmp() {
    const int t = RowOf(type_);
    for (int n = 0; n < kDestinations; ++n) {
        ApplySwitchRow(switches_[n], kSwitchRows.v[n]);
        switches_[n]->SetVisible(Shown(t));
        const TPnlLabelRow& row = kLabelRows.v[t][n];
        labels_[n]->SetBounds(row.Left, row.Top, labels_[n]->Width(), labels_[n]->Height());
        labels_[n]->SetCaption(UnicodeString(RowText(row.Text)));
        labels_[n]->SetVisible(Shown(t));
    }
    RefreshCmpImg(nullptr);
    Invalidate();
}

void TAuxTbPanel::BtnMixChange(int n, bool state) {
    const TPnlSwitchNumEvent* events[kDestinations] = {
        &OnMix1SwitchChange,  &OnMix2SwitchChange,  &OnMix3SwitchChange,  &OnMix4SwitchChange,  &OnMix5SwitchChange,
        &OnMix6SwitchChange,  &OnMix7SwitchChange,  &OnMix8SwitchChange,  &OnMix9SwitchChange,  &OnMix10SwitchChange,
        &OnMix11SwitchChange, &OnMix12SwitchChange, &OnMix13SwitchChange, &OnMix14SwitchChange, &OnMatrixSwitchChange};
    if (*events[n]) (*events[n])(this, state, n);
}
