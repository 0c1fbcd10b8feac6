/*
 * Runs a column of 16 matrix send controls, in which the second send of a linked pair serves as
 * the pair's pan knob. The constructors make and place the controls, and CreateWnd arms them for
 * use. SetChData then takes a record through three stages: pair flags, layout, values. The stored
 * flags tie the last two together, since RefreshCmp picks a level or pan knob from them and
 * SetMtxExData picks the matching number.
 */
#include "Auxmixpanel.h"

#include <cstring>

#include "Consolecolor.h"

namespace {

constexpr TColor kArc = kConsoleAmber;

// The same rows in every Type.
constexpr auto kSendRows = [] {
    struct {
        TPanelLabelRow v[TAuxMixPanel::kSends];
    } t{};
    for (int n = 0; n < TAuxMixPanel::kSends; ++n) {
        t.v[n].Left = 15;
        t.v[n].Top = 15 + 25 * n;
        PutRowText(t.v[n].Text, {"MTX", kPanelNumbers[n], "/LVL"});
    }
    return t;
}();

// Whether a Type shows the sends (all parts of all of them alike); no Type
// shows the OPT switch.
constexpr unsigned char kSendsShown[3] = {1, 0, 1};
constexpr unsigned char kOptShown = 0;

constexpr TPanelRectRow kOptRect{210, 2, 45, 20};
constexpr TPanelSwPanelRow kOptRow{210, 2, 45, 20, kPanelTextColor, "OPT>>", "<<OPT"};

constexpr TPnlTypeIni kLevelOld{0, 300, 0, 240, 1, 3.3f, 0, TKnobImage::kGraySmall, kArc, kArc, kArc};
constexpr TPnlTypeIni kLevel470{0, 255, 0, 240, 1, 3.3f, 0, TKnobImage::kGraySmall, kArc, kArc, kArc};
constexpr TPnlTypeIni kPan{0, 32, 16, -1, 1, 3.3f, 0, TKnobImage::kGraySmall, kArc, kArc, kArc};

// A Type outside 0 to 2 falls back to row 1, where the sends are hidden, so the table index stays
// in range.
int RowOf(int type) { return type >= 0 && type < 3 ? type : 1; }

}  // namespace

TAuxMixPanel::TAuxMixPanel(TComponent* owner) : TParamPanel(owner, "TAuxMixPanel::Paint", 300, 477, kPanelColor, 0, 1) {
    Init(false);
}

TAuxMixPanel::TAuxMixPanel(TComponent* owner, unsigned char simpleMode)
    : TParamPanel(owner, "TAuxMixPanel::Paint", 300, 477, kPanelColor, 0, simpleMode) {
    Init(true);
}

void TAuxMixPanel::Init(bool withSimpleMode) {
    if (withSimpleMode) opt_ = NewSwPanel(kOptRect);
    for (int n = 0; n < kSends; ++n) {
        const TPanelLabelRow& row = kSendRows.v[n];
        MixEx[n] = new TMixEx(this, n, SimpleMode);
        MixEx[n]->SetBounds(row.Left, row.Top, MixEx[n]->Width(), MixEx[n]->Height());
        MixEx[n]->SetLabel(RowText(row.Text));
        // The numbers run from 162 to 177, directly after the 143 to 161 of the bus send panel.
        if (withSimpleMode) MixEx[n]->SetCOMPENTTYPE(162 + n);
        MixEx[n]->SetParent(this);
    }
}

TAuxMixPanel::~TAuxMixPanel() = default;

void TAuxMixPanel::CreateWnd() {
    TParamPanel::CreateWnd();
    SetColor(Color());
    ArmSends(MixEx, kSends, Color());
    if (opt_) ArmSwPanel(opt_, kOptRow, [this](TObject* s, bool state) { BtnOptChange(s, state); });
    RefreshCmpImg(nullptr);
}

void TAuxMixPanel::RefreshBack() {
    TCanvas* c = FillBack(Color());
    if (c && Type() != 1) DrawPanelTitle(c, 20, 2, "MATRIX SEND");
}

void TAuxMixPanel::MouseMoveProcess() {
    if (OnMouseMove) OnMouseMove(this);
}

void TAuxMixPanel::ColorFollowers(TColor c) {
    for (TMixEx* m : MixEx) m->SetColor(c);
}

void TAuxMixPanel::HideEditBox() {
    for (TMixEx* m : MixEx) m->HideEditBox();
}

void TAuxMixPanel::SetChData(int ch, int type, GST_CMN_DSPCTL_ASSIGN_INFO_HV470& info, const unsigned char* pairFlags) {
    // A pointer that is not null must lead to at least 16 bytes; null clears the flags, so no pair
    // stays linked from the previous channel.
    if (pairFlags) std::memcpy(pairFlags_, pairFlags, sizeof pairFlags_);
    else std::memset(pairFlags_, 0, sizeof pairFlags_);
    SetTypeValue(type);
    SetChNumber(ch);
    // The layout has to follow the flags and the Type, which it reads, and the values come last so
    // that they land on knobs already set to the right range.
    RefreshModule();
    SetMtxExData(ch, type, info);
}

void TAuxMixPanel::RefreshCmp() {
    const int t = RowOf(Type());
    const TPnlTypeIni& level = SimpleMode == 3 ? kLevel470 : kLevelOld;
    for (int n = 0; n < kSends; ++n)
        LaySend(MixEx[n], kSendRows.v[n], level, kPan, IsPanSend(n, pairFlags_), kSendsShown[t] != 0);
    if (opt_) opt_->SetVisible(kOptShown != 0);
    Redraw();
}

void TAuxMixPanel::SetMtxExData(int, int, GST_CMN_DSPCTL_ASSIGN_INFO_HV470& info) {
    for (int n = 0; n < kSends; ++n) {
        MixEx[n]->SetBtnState((info.MtxSwMask >> n) & 1);
        // Both sends of a pair share one pan entry: with sends 4 and 5 linked, send 5 shows
        // MtxSendPan[2], while send 4 still shows its own level.
        MixEx[n]->SetKnobPos(IsPanSend(n, pairFlags_)
                                 ? info.MtxSendPan[n / 2]
                                 : MixEx[n]->KnobLv3ToKnobPos(static_cast<std::uint16_t>(info.MtxSendLevel[n])));
    }
}

void TAuxMixPanel::BtnOptChange(TObject*, bool state) { RaiseSwitch(OnOptSwitchChange, state); }
