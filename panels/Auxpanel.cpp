/*
 * Runs a column of bus send controls for two record families, with tables deciding by Type which
 * sends show and what they are called. All 19 controls are made whatever the family, but
 * SendsInUse limits which are armed, coloured and told to hide their input box. Each SetChData
 * form stores the pair flags, lays the panel out and then shows its record, in that order. The
 * flags are shared between the last two steps, where they decide whether a send is a level or the
 * pair's pan.
 */
#include "Auxpanel.h"

#include <cstring>

#include "Consolecolor.h"

namespace {

constexpr int kTypes = 10;
constexpr TColor kArc = kConsoleAmber;

// The send rows of a Type.
constexpr auto kSendRows = [] {
    struct {
        TPanelLabelRow v[kTypes][TAuxPanel::kSends];
    } t{};
    for (int type = 0; type < kTypes; ++type) {
        const bool tight = type >= 7;  // the HV470 layouts start 5 higher
        for (int n = 0; n < 16; ++n) {
            TPanelLabelRow& r = t.v[type][n];
            r.Left = 15;
            // Send 15 ends up at 390 in the tight layouts and at 395 in the others.
            r.Top = (tight ? 15 : 20) + 25 * n;
            PutRowText(r.Text, {"BUS", kPanelNumbers[n], "/LVL"});
        }
        // Replaces a row's position and text; used after the general loop, so a later call for the
        // same send wins.
        auto set = [&](int n, int top, const char* text) {
            TPanelLabelRow& r = t.v[type][n];
            r.Left = 15;
            r.Top = top;
            PutRowText(r.Text, {text});
        };
        set(16, tight ? 415 : 420, "REV1/LVL");
        set(17, tight ? 440 : 445, "REV2/LVL");
        set(18, type == 8 ? 460 : 465, "MASTER/LVL");
        // Overrides the row set just above for this Type, both its height and its shorter text.
        if (type == 9) set(18, 415, "MAST/LVL");
        // Types 4 and 5 keep the regular height of the row and change its text alone: 20 + 25 * 13
        // is the same 345 the loop gave it.
        if (type == 4) set(13, 20 + 25 * 13, "REV2/LVL");
        if (type == 5) set(12, 20 + 25 * 12, "REV1/LVL");
    }
    return t;
}();

// The sends each Type shows (all five parts of a send alike), then the OPT
// switch, which no Type shows.
constexpr auto kTypeRows = [] {
    struct {
        unsigned char v[kTypes][TAuxPanel::kSends + 1];
    } t{};
    // Both ends are included, so (0, 13) shows 14 sends.
    auto show = [&](int type, int from, int to) {
        for (int n = from; n <= to; ++n) t.v[type][n] = 1;
    };
    // Type 6 is never named here, so its row stays all zero and hides everything. Type 2 leaves a
    // gap at send 12.
    for (int type : {0, 4, 5}) show(type, 0, 13);
    show(1, 0, 12);
    show(2, 0, 11);
    show(2, 13, 13);
    show(3, 0, 11);
    for (int type : {7, 8, 9}) show(type, 0, 15);
    return t;
}();
// The cell after the last send. No call to show reaches it, so it stays 0.
constexpr int kOptAt = TAuxPanel::kSends;

constexpr TPanelRectRow kOptRect{210, 2, 45, 20};
constexpr TPanelSwPanelRow kOptRow{210, 2, 45, 20, kPanelTextColor, "OPT>>", "<<OPT"};

constexpr TPnlTypeIni kLevelOld{0, 300, 0, 240, 1, 3.3f, 0, TKnobImage::kGraySmall, kArc, kArc, kArc};
constexpr TPnlTypeIni kLevel470{0, 255, 0, 240, 1, 3.3f, 0, TKnobImage::kGraySmall, kArc, kArc, kArc};
constexpr TPnlTypeIni kPan{0, 32, 16, -1, 1, 3.3f, 0, TKnobImage::kGraySmall, kArc, kArc, kArc};

// The REV and master sends keep to the 256 levels of the HV470 send table as
// the bus sends do, and their pan rows are pan rows.
const TPnlTypeIni& LevelRow(unsigned char simpleMode) { return simpleMode == 3 ? kLevel470 : kLevelOld; }

// An unknown Type uses row 6, the one that shows no sends.
int RowOf(int type) { return type >= 0 && type < kTypes ? type : 6; }

}  // namespace

TAuxPanel::TAuxPanel(TComponent* owner) : TParamPanel(owner, "TAuxPanel::Paint", 300, 477, kPanelColor, 0, 1) {
    Init(false);
}

TAuxPanel::TAuxPanel(TComponent* owner, unsigned char simpleMode)
    : TParamPanel(owner, "TAuxPanel::Paint", 300, 477, kPanelColor, 0, simpleMode) {
    Init(true);
}

void TAuxPanel::Init(bool withSimpleMode) {
    if (withSimpleMode) opt_ = NewSwPanel(kOptRect);
    for (int n = 0; n < kSends; ++n) {
        const TPanelLabelRow& row = kSendRows.v[0][n];
        MixEx[n] = new TMixEx(this, n, SimpleMode);
        MixEx[n]->SetBounds(row.Left, row.Top, MixEx[n]->Width(), MixEx[n]->Height());
        MixEx[n]->SetLabel(RowText(row.Text));
        // Gives 143 to 161 for the 19 sends; the matrix send panel goes on from 162, so the two
        // ranges do not meet.
        if (withSimpleMode) MixEx[n]->SetCOMPENTTYPE(143 + n);
        MixEx[n]->SetParent(this);
    }
}

TAuxPanel::~TAuxPanel() = default;

void TAuxPanel::CreateWnd() {
    TParamPanel::CreateWnd();
    SetColor(Color());
    ArmSends(MixEx, SendsInUse(), Color());
    // The switch exists for every SimpleMode given to the second constructor, but it is armed for
    // 3 only; RefreshCmp tests the same condition before touching it.
    if (opt_ && SimpleMode == 3) ArmSwPanel(opt_, kOptRow, [this](TObject* s, bool state) { BtnOptChange(s, state); });
    RefreshCmpImg(nullptr);
}

void TAuxPanel::RefreshBack() {
    TCanvas* c = FillBack(Color());
    if (c && Type() != 6) DrawPanelTitle(c, SimpleMode == 3 ? 20 : 80, 2, "BUS SEND");
}

void TAuxPanel::MouseMoveProcess() {
    if (OnMouseMove) OnMouseMove(this);
}

void TAuxPanel::ColorFollowers(TColor c) {
    for (int n = 0; n < SendsInUse(); ++n) MixEx[n]->SetColor(c);
}

void TAuxPanel::HideEditBox() {
    for (int n = 0; n < SendsInUse(); ++n) MixEx[n]->HideEditBox();
}

// The count must not exceed kSends, and an array passed in must hold that many bytes. With 14,
// flags 14 to 18 keep their earlier values.
void TAuxPanel::TakePairFlags(const unsigned char* pairFlags, int count) {
    if (pairFlags) std::memcpy(pairFlags_, pairFlags, static_cast<size_t>(count));
    else std::memset(pairFlags_, 0, static_cast<size_t>(count));
}

// The Type is stored before the layout because RefreshCmp selects its rows by it. The pair flags
// must already be taken.
void TAuxPanel::Relayout(int ch, int type) {
    SetTypeValue(type);
    SetChNumber(ch);
    RefreshModule();
}

void TAuxPanel::SetChData(int ch, int type, GST_CMN_DSPCTL_ASSIGN_INFO& info, const unsigned char* pairFlags) {
    TakePairFlags(pairFlags, 14);
    Relayout(ch, type);
    SetMixExData(ch, type, info);
}

void TAuxPanel::SetChData(int ch, int type, GST_CMN_DSPCTL_ASSIGN_INFO_HV470& info, const unsigned char* pairFlags) {
    TakePairFlags(pairFlags, kSends);
    Relayout(ch, type);
    SetMixExData(ch, type, info);
}

void TAuxPanel::SetChData(int ch, int type, GST_CMN_DSPCTL_ASSIGN_INFO_HV470& info, const unsigned char* pairFlags,
                          GST_CMN_DSPCTL_REVERB_INFO_HV470& reverb) {
    TakePairFlags(pairFlags, kSends);
    Relayout(ch, type);
    SetMixExData(ch, type, info, reverb);
}

// Lays out all 19 sends, not just those in use, so that the ones the Type does not show are hidden
// too.
void TAuxPanel::RefreshCmp() {
    const int t = RowOf(Type());
    const TPnlTypeIni& level = LevelRow(SimpleMode);
    for (int n = 0; n < kSends; ++n)
        LaySend(MixEx[n], kSendRows.v[t][n], level, kPan, IsPanSend(n, pairFlags_), kTypeRows.v[t][n] != 0);
    if (opt_ && SimpleMode == 3) opt_->SetVisible(kTypeRows.v[t][kOptAt] != 0);
    Redraw();
}

void TAuxPanel::SetMixExData(int, int, GST_CMN_DSPCTL_ASSIGN_INFO& info) {
    for (int n = 0; n < 14; ++n) {
        MixEx[n]->SetBtnState((info.MixSwMask >> n) & 1);
        // A linked pair has one pan entry: send 7 as a pan shows AuxSendPan[3]. A level goes
        // through the older family's conversion, whereas the HV470 forms use KnobLv3ToKnobPos.
        MixEx[n]->SetKnobPos(IsPanSend(n, pairFlags_) ? info.AuxSendPan[n / 2]
                                                      : MixEx[n]->KnobLvlToKnobPos(info.AuxSendLevel[n]));
    }
}

void TAuxPanel::SetMixExData(int, int, GST_CMN_DSPCTL_ASSIGN_INFO_HV470& info) {
    for (int n = 0; n < 16; ++n) {
        MixEx[n]->SetBtnState((info.MixSwMask >> n) & 1);
        MixEx[n]->SetKnobPos(IsPanSend(n, pairFlags_)
                                 ? info.AuxSendPan[n / 2]
                                 : MixEx[n]->KnobLv3ToKnobPos(static_cast<std::uint16_t>(info.AuxSendLevel[n])));
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(&info);
    // The two REV sends have their own mask, bit 0 for REV1 and bit 1 for REV2, and lie outside
    // the bus arrays, so the loop above cannot cover them. REV1 is shown as a level whatever the
    // flags say.
    MixEx[16]->SetBtnState(info.RevSwMask & 1);
    MixEx[16]->SetKnobPos(MixEx[16]->KnobLv3ToKnobPos(static_cast<std::uint16_t>(info.RevSendLevel[0])));
    MixEx[17]->SetBtnState((info.RevSwMask >> 1) & 1);
    // The pan of the REV pair lies after the two REV levels.
    MixEx[17]->SetKnobPos(
        pairFlags_[17] ? bytes[72] : MixEx[17]->KnobLv3ToKnobPos(static_cast<std::uint16_t>(info.RevSendLevel[1])));
}

void TAuxPanel::SetMixExData(int ch, int type, GST_CMN_DSPCTL_ASSIGN_INFO_HV470& info,
                             GST_CMN_DSPCTL_REVERB_INFO_HV470& reverb) {
    SetMixExData(ch, type, info);
    // Only the knob is set: the master send takes no switch state from either record.
    MixEx[18]->SetKnobPos(MixEx[18]->KnobLv3ToKnobPos(static_cast<std::uint16_t>(reverb.SngAuxLevel)));
}

void TAuxPanel::BtnOptChange(TObject*, bool state) { RaiseSwitch(OnOptSwitchChange, state); }
