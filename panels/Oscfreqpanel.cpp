#include "Oscfreqpanel.h"

#include "Hvcommon.h"
#include "Levelparse.h"
#include "Leveltable.h"

namespace {

// The rows are the same for every Type.
constexpr TPnlSwitchRow kSwitchRows[2] = {{70, 20, 34, 21, 3, "ON"}, {70, 48, 34, 21, 3, "ON"}};
// The flag is the label's AutoSize.
constexpr TPnlLabelRow kLabelRows[3] = {
    {0, 0, "OSCILLATOR", 10, 1}, {-3, 20, "PINK", 9, 0}, {-3, 47, "1K", 9, 0}};

// Visibility by Type: switches 0 and 1, labels 0 to 2.
constexpr unsigned char kTypeRows[2][5] = {{1, 1, 1, 1, 1}, {0, 0, 0, 0, 0}};

int RowOf(int type) { return type == 0 ? 0 : 1; }

}  // namespace

TOscFreqPanel::TOscFreqPanel(TComponent* owner) : THvCustomControl(owner) { Init(false); }

TOscFreqPanel::TOscFreqPanel(TComponent* owner, unsigned char simpleMode) : THvCustomControl(owner) {
    SimpleMode = simpleMode;
    Init(true);
}

void TOscFreqPanel::Init(bool withSize) {
    SetBounds(Left(), Top(), 114, 206);
    TControl::SetColor(kPanelColor);
    for (int i = 0; i < 3; ++i) {
        const TPnlLabelRow& row = kLabelRows[i];
        auto* label = new TLabel(this);
        label->SetAutoSize(row.Flag != 0);
        label->SetAlignment(taCenter);
        label->SetLayout(tlCenter);
        label->SetParentColor(false);
        label->Font()->SetName("Tahoma");
        label->Font()->SetCharset(ANSI_CHARSET);
        label->Font()->SetColor(kPanelTextColor);
        label->Font()->SetSize(10);
        label->SetColor(Color());
        label->SetTransparent(true);
        label->SetBounds(row.Left, row.Top, 65, 16);
        label->SetCaption(UnicodeString(row.Text));
        label->SetParent(this);
        labels_[i] = label;
    }
    for (int i = 0; i < 2; ++i) switches_[i] = NewPanelSwitch(this, kSwitchRows[i], withSize);
}

TOscFreqPanel::~TOscFreqPanel() = default;

void TOscFreqPanel::CreateWnd() {
    THvCustomControl::CreateWnd();
    SetColor(Color());
    ArmPanelSwitch(switches_[0], kSwitchRows[0], [this](TObject* s, bool state) { BtnPinkChange(s, state); });
    ArmPanelSwitch(switches_[1], kSwitchRows[1], [this](TObject* s, bool state) { BtnOneKChange(s, state); });
    RefreshCmpImg(nullptr);
}

void TOscFreqPanel::Paint() {
    FuncTracer trace("TOscFreqPanel::Paint");
    THvCustomControl::Paint();
}

void TOscFreqPanel::RefreshBack() { FillPanelImage(this, Width(), Height(), Color()); }

void TOscFreqPanel::SetChNumber(int ch) {
    if (ch != chNumber_) chNumber_ = ch;
}

void TOscFreqPanel::SetColor(TColor c) {
    if (c == Color()) return;
    TControl::SetColor(c);
    RefreshCmpImg(nullptr);
    Invalidate();
}

void TOscFreqPanel::SetChData(int ch, int type, GST_CMN_DSPCTL_DSP_INFO_HV470& dsp) {
    if (ch != chNumber_) {
        type_ = type;
        SetChNumber(ch);
    } else if (type != type_) {
        type_ = type;
    }
    SetOscFreqData(dsp);
}

void TOscFreqPanel::SetOscFreqData(GST_CMN_DSPCTL_DSP_INFO_HV470& dsp) {
    switches_[0]->SetBtnState(dsp.OscSel == 1);
    switches_[1]->SetBtnState(dsp.OscSel == 2);
    RefreshModule();
}

void TOscFreqPanel::RefreshCmp() {
    const int t = RowOf(type_);
    for (int i = 0; i < 2; ++i) {
        ApplySwitchRow(switches_[i], kSwitchRows[i]);
        switches_[i]->SetVisible(kTypeRows[t][i] != 0);
    }
    for (int i = 0; i < 3; ++i) {
        const TPnlLabelRow& row = kLabelRows[i];
        TLabel* label = labels_[i];
        label->SetBounds(row.Left, row.Top, label->Width(), label->Height());
        label->SetCaption(UnicodeString(row.Text));
        label->Font()->SetSize(row.FontSize);
        label->SetVisible(kTypeRows[t][2 + i] != 0);
    }
    RefreshCmpImg(nullptr);
    Invalidate();
}

void TOscFreqPanel::BtnPinkChange(TObject*, bool btnState) {
    if (OnPinkSwitchChange) OnPinkSwitchChange(this, btnState);
}

void TOscFreqPanel::BtnOneKChange(TObject*, bool btnState) {
    if (OnOneKSwitchChange) OnOneKSwitchChange(this, btnState);
}

void TOscFreqPanel::BtnDelaySwitchChange(TObject*, bool btnState) {
    if (OnDelaySwitchChange) OnDelaySwitchChange(this, btnState);
}

AnsiString TOscFreqPanel::TransPanLevelToString(int level) { return PanLevelToText(level); }

int TOscFreqPanel::TransPanStringToLevel(const AnsiString& text) { return PanTextToLevel(text); }
