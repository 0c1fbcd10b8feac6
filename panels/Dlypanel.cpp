#include "Dlypanel.h"

#include "Delayconv.h"
#include "Hvcommon.h"
#include "Levelparse.h"
#include "Leveltable.h"

namespace {

constexpr int kTypes = 11;
constexpr TColor kArc = static_cast<TColor>(0x158FE7);

// Knob rows by Type: [Type][knob], knob 0 the delay time, 1 pan or balance.
constexpr TPnlKnobRow kKnobRows[kTypes][2] = {
    {{16, 20, "", "ms"}, {16, 20, "PAN", ""}},  // 0 older family, ms
    {{16, 20, "", "m"}, {16, 20, "PAN", ""}},   // 1 older family, m
    {{16, 20, "", "ms"}, {16, 20, "PAN", ""}},  // 2 pan
    {{16, 20, "", "ms"}, {16, 20, "BAL", ""}},  // 3 balance
    {{16, 20, "", "ms"}, {16, 20, "PAN", ""}},  // 4 nothing
    {{16, 20, "", "ms"}, {16, 20, "PAN", ""}},  // 5 HV470 SECOND
    {{16, 20, "", "m"}, {16, 20, "PAN", ""}},   // 6 HV470 METER
    {{16, 20, "", "f"}, {16, 20, "PAN", ""}},   // 7 HV470 FRAME
    {{5, 2, "", "ms"}, {16, 20, "PAN", ""}},    // 8 patch pop-up, ms
    {{5, 2, "", "m"}, {16, 20, "PAN", ""}},     // 9 patch pop-up, m
    {{5, 2, "", "f"}, {16, 20, "PAN", ""}},     // 10 patch pop-up, frames
};

constexpr TPnlTypeIni kDelayOld{0, 28847, 0, -1, 1, 0.01f, 0, TKnobImage::kGrayL, kArc, kArc, kArc};
constexpr TPnlTypeIni kDelay470{0, 1440000, 0, -1, 1, 0.0001f, 0, TKnobImage::kGrayL, kArc, kArc, kArc};
constexpr TPnlTypeIni kPan{0, 32, 16, -1, 1, 5.0f, 1, TKnobImage::kWhite, kArc, kArc, static_cast<TColor>(0xFFFFFF)};

constexpr const TPnlTypeIni* KnobSetup(int type, int knob) {
    if (knob == 1) return &kPan;
    return type <= 4 ? &kDelayOld : &kDelay470;
}

constexpr TPnlSwitchRow kSwitchRow{40, 114, 34, 21, 3, "ON"};
constexpr TPnlLabelRow kLabelRow{25, 136, "DELAY", 10, 0};

// Visibility by Type: delay knob, pan knob, switch, label.
constexpr unsigned char kTypeRows[kTypes][4] = {
    {1, 0, 1, 1}, {1, 0, 1, 1}, {0, 1, 0, 0}, {0, 1, 0, 0}, {0, 0, 0, 0}, {1, 0, 1, 1},
    {1, 0, 1, 1}, {1, 0, 1, 1}, {1, 0, 0, 0}, {1, 0, 0, 0}, {1, 0, 0, 0},
};

// The rows of a Type; the owners pass only Types of the table, anything else
// takes the empty layout.
int RowOf(int type) { return type >= 0 && type < kTypes ? type : 4; }

}  // namespace

TDlyPanel::TDlyPanel(TComponent* owner) : THvCustomControl(owner) { Init(false); }

TDlyPanel::TDlyPanel(TComponent* owner, unsigned char simpleMode) : THvCustomControl(owner) {
    SimpleMode = simpleMode;
    Init(true);
}

void TDlyPanel::Init(bool withSimpleMode) {
    SetBounds(Left(), Top(), 114, 170);
    TControl::SetColor(kPanelColor);
    for (int i = 0; i < 2; ++i) {
        KnobEx[i] = withSimpleMode ? new TKnobEditEx(this, 0, SimpleMode) : new TKnobEditEx(this, 0);
        KnobEx[i]->SetParent(this);
        KnobEx[i]->SetBounds(kKnobRows[0][i].Left, kKnobRows[0][i].Top, KnobEx[i]->Width(), KnobEx[i]->Height());
    }
    // Fine adjustment with Ctrl for the delay time only.
    KnobEx[0]->Knob()->Adjustable = true;
    label_ = NewPanelLabel(this, Bounds(kLabelRow.Left, kLabelRow.Top, 65, 16), kLabelRow.Text, kLabelRow.FontSize,
                           Color(), taCenter, false);
    switch_ = NewPanelSwitch(this, kSwitchRow, false);
}

TDlyPanel::~TDlyPanel() = default;

void TDlyPanel::CreateWnd() {
    THvCustomControl::CreateWnd();
    SetColor(Color());
    for (TKnobEditEx* k : KnobEx) {
        k->SetColor(Color());
        k->SetEnabled(true);
    }
    KnobEx[0]->SetStringToLevel([this](const AnsiString& t) { return TransDelayStringToLevel(t); });
    KnobEx[0]->SetLevelToString([this](int level) { return TransDelayLevelToString(level); });
    KnobEx[1]->SetStringToLevel([this](const AnsiString& t) { return TransPanStringToLevel(t); });
    KnobEx[1]->SetLevelToString([this](int level) { return TransPanLevelToString(level); });
    ArmPanelSwitch(switch_, kSwitchRow, [this](TObject* s, bool state) { BtnDelaySwitchChange(s, state); });
    RefreshCmpImg(nullptr);
}

void TDlyPanel::Paint() {
    FuncTracer trace("TDlyPanel::Paint");
    THvCustomControl::Paint();
}

void TDlyPanel::RefreshBack() { FillPanelImage(this, Width(), Height(), Color()); }

void TDlyPanel::SetChNumber(int ch) {
    if (ch != chNumber_) chNumber_ = ch;
}

void TDlyPanel::SetColor(TColor c) {
    if (c == Color()) return;
    TControl::SetColor(c);
    for (TKnobEditEx* k : KnobEx) k->SetColor(c);
    RefreshCmpImg(nullptr);
    Invalidate();
}

void TDlyPanel::SetChData(int ch, int type, GST_CMN_DSPCTL_DELAY_INFO& info, char pan) {
    if (ch != chNumber_) {
        type_ = type;
        SetChNumber(ch);
        RefreshModule();
    } else if (type != type_) {
        type_ = type;
        RefreshModule();
    }
    SetKnobExData(ch, info, pan);
}

void TDlyPanel::SetKnobExData(int, GST_CMN_DSPCTL_DELAY_INFO& info, char pan) {
    KnobEx[0]->SetKnobPos(info.DlyTime);
    KnobEx[1]->SetKnobPos(static_cast<signed char>(pan));
    switch_->SetBtnState(info.DlySw == 1);
}

void TDlyPanel::RefreshCmp() {
    const int t = RowOf(type_);
    for (int i = 0; i < 2; ++i) {
        LayKnob(KnobEx[i], kKnobRows[t][i], *KnobSetup(t, i), kTypeRows[t][i] != 0);
        // A new Type can change the conversion under an unchanged level.
        KnobEx[i]->SetPLabelVal(KnobEx[i]->KnobPos());
    }
    ApplySwitchRow(switch_, kSwitchRow);
    switch_->SetVisible(kTypeRows[t][2] != 0);
    label_->SetBounds(kLabelRow.Left, kLabelRow.Top, label_->Width(), label_->Height());
    label_->SetCaption(UnicodeString(kLabelRow.Text));
    label_->Font()->SetSize(kLabelRow.FontSize);
    label_->SetVisible(kTypeRows[t][3] != 0);
    RefreshCmpImg(nullptr);
    Invalidate();
}

void TDlyPanel::HideEditBox() {
    for (TKnobEditEx* k : KnobEx) k->HideEditBox();
}

void TDlyPanel::BtnDelaySwitchChange(TObject*, bool btnState) {
    if (OnDelaySwitchChange) OnDelaySwitchChange(this, btnState);
}

int TDlyPanel::DelayVariant() const {
    if (SimpleMode == 3) {
        if (type_ == 6 || type_ == 9) return 4;
        if (type_ == 5 || type_ == 8) return 2;
        return 5;
    }
    return type_ == 1 ? 3 : 1;
}

AnsiString TDlyPanel::TransDelayLevelToString(int level) {
    switch (DelayVariant()) {
        case 2: return DelayLevelToText2(level);
        case 3: return DelayLevelToText3(level);
        case 4: return DelayLevelToText4(level);
        case 5: return DelayLevelToText5(level);
        default: return DelayLevelToText1(level);
    }
}

int TDlyPanel::TransDelayStringToLevel(const AnsiString& text) {
    switch (DelayVariant()) {
        case 2: return DelayTextToLevel2(text);
        case 3: return DelayTextToLevel3(text);
        case 4: return DelayTextToLevel4(text);
        case 5: return DelayTextToLevel5(text);
        default: return DelayTextToLevel1(text);
    }
}

AnsiString TDlyPanel::TransPanLevelToString(int level) { return PanLevelToText(level); }

int TDlyPanel::TransPanStringToLevel(const AnsiString& text) { return PanTextToLevel(text); }
