#include "Dlypanel.h"

#include "Consolecolor.h"
#include "Delayconv.h"
#include "Levelparse.h"
#include "Leveltable.h"

namespace {

constexpr int kTypes = 11;
constexpr TColor kArc = kConsoleAmber;

// Knob rows by Type: [Type][knob], knob 0 the delay time, 1 pan or balance.
constexpr TPanelKnobRow kKnobRows[kTypes][2] = {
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

const TPnlTypeIni& KnobSetup(int type, int knob) {
    if (knob == 1) return kPan;
    return type <= 4 ? kDelayOld : kDelay470;
}

constexpr TPanelSwitchRow kSwitchRow{40, 114, 34, 21, 3, "ON"};
constexpr TPanelLabelRow kLabelRow{25, 136, "DELAY", 10, 0};

// Visibility by Type: delay knob, pan knob, switch, label.
constexpr unsigned char kTypeRows[kTypes][4] = {
    {1, 0, 1, 1}, {1, 0, 1, 1}, {0, 1, 0, 0}, {0, 1, 0, 0}, {0, 0, 0, 0}, {1, 0, 1, 1},
    {1, 0, 1, 1}, {1, 0, 1, 1}, {1, 0, 0, 0}, {1, 0, 0, 0}, {1, 0, 0, 0},
};

// The rows of a Type; the owners pass only Types of the table, anything else
// takes the empty layout.
int RowOf(int type) { return type >= 0 && type < kTypes ? type : 4; }

}  // namespace

TDlyPanel::TDlyPanel(TComponent* owner) : TParamPanel(owner, "TDlyPanel::Paint", 114, 170, kPanelColor, 0, 1) {
    Init(false);
}

TDlyPanel::TDlyPanel(TComponent* owner, unsigned char simpleMode)
    : TParamPanel(owner, "TDlyPanel::Paint", 114, 170, kPanelColor, 0, simpleMode) {
    Init(true);
}

void TDlyPanel::Init(bool withSimpleMode) {
    for (int i = 0; i < 2; ++i) KnobEx[i] = NewKnob(0, kKnobRows[0][i], withSimpleMode);
    // Fine adjustment with Ctrl for the delay time only.
    KnobEx[0]->Knob()->Adjustable = true;
    label_ = NewCaptionLabel(kLabelRow, 65, 16, kLabelRow.FontSize, false);
    switch_ = NewBigSwitch(kSwitchRow, false);
}

TDlyPanel::~TDlyPanel() = default;

void TDlyPanel::CreateWnd() {
    TParamPanel::CreateWnd();
    SetColor(Color());
    for (TKnobEditEx* k : KnobEx) {
        k->SetColor(Color());
        k->SetEnabled(true);
    }
    KnobEx[0]->SetStringToLevel([this](const AnsiString& t) { return TransDelayStringToLevel(t); });
    KnobEx[0]->SetLevelToString([this](int level) { return TransDelayLevelToString(level); });
    KnobEx[1]->SetStringToLevel([this](const AnsiString& t) { return TransPanStringToLevel(t); });
    KnobEx[1]->SetLevelToString([this](int level) { return TransPanLevelToString(level); });
    ArmBigSwitch(switch_, kSwitchRow, [this](TObject* s, bool state) { BtnDelaySwitchChange(s, state); });
    RefreshCmpImg(nullptr);
}

// The caption keeps the colour it was made with.
void TDlyPanel::ColorFollowers(TColor c) {
    for (TKnobEditEx* k : KnobEx) k->SetColor(c);
}

void TDlyPanel::SetChData(int ch, int type, GST_CMN_DSPCTL_DELAY_INFO& info, char pan) {
    LayoutOnChange(ch, type);
    SetKnobExData(ch, info, pan);
}

void TDlyPanel::SetKnobExData(int, GST_CMN_DSPCTL_DELAY_INFO& info, char pan) {
    KnobEx[0]->SetKnobPos(info.DlyTime);
    // A pan byte of 128 or more is a negative level, which shows "err".
    KnobEx[1]->SetKnobPos(static_cast<signed char>(pan));
    switch_->SetBtnState(info.DlySw == 1);
}

void TDlyPanel::RefreshCmp() {
    const int t = RowOf(Type());
    for (int i = 0; i < 2; ++i) {
        PlaceKnob(KnobEx[i], kKnobRows[t][i], kTypeRows[t][i] != 0, &KnobSetup(t, i));
        // A new Type can change the conversion under an unchanged level.
        KnobEx[i]->SetPLabelVal(KnobEx[i]->KnobPos());
    }
    PlaceBigSwitch(switch_, kSwitchRow, kTypeRows[t][2] != 0);
    PlaceLabel(label_, kLabelRow, kTypeRows[t][3] != 0);
    label_->Font()->SetSize(kLabelRow.FontSize);
    Redraw();
}

void TDlyPanel::HideEditBox() {
    for (TKnobEditEx* k : KnobEx) k->HideEditBox();
}

void TDlyPanel::BtnDelaySwitchChange(TObject*, bool btnState) { RaiseSwitch(OnDelaySwitchChange, btnState); }

int TDlyPanel::DelayVariant() const {
    const int type = Type();
    if (SimpleMode == 3) {
        if (type == 6 || type == 9) return 4;
        if (type == 5 || type == 8) return 2;
        return 5;
    }
    return type == 1 ? 3 : 1;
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
