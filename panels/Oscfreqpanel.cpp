/*
 * Two switches show one mode field, and their clicks leave as separate events. SetChData stores
 * the channel and Type, then SetOscFreqData sets both switches and runs the layout, on each call.
 * A click only raises an event: nothing here changes the mode or turns the other switch off, so
 * the owner has to hand in the record again.
 */
#include "Oscfreqpanel.h"

#include "Levelparse.h"
#include "Leveltable.h"

namespace {

// The rows are the same for every Type.
constexpr TPanelSwitchRow kSwitchRows[2] = {{70, 20, 34, 21, 3, "ON"}, {70, 48, 34, 21, 3, "ON"}};
// The flag is the label's AutoSize.
constexpr TPanelLabelRow kLabelRows[3] = {{0, 0, "OSCILLATOR", 10, 1}, {-3, 20, "PINK", 9, 0}, {-3, 47, "1K", 9, 0}};

// Visibility by Type: switches 0 and 1, labels 0 to 2.
constexpr unsigned char kTypeRows[2][5] = {{1, 1, 1, 1, 1}, {0, 0, 0, 0, 0}};

// Any Type but 0, negative ones included, takes the second row, which hides all switches and
// labels.
int RowOf(int type) { return type == 0 ? 0 : 1; }

}  // namespace

TOscFreqPanel::TOscFreqPanel(TComponent* owner)
    : TParamPanel(owner, "TOscFreqPanel::Paint", 114, 206, kPanelColor, 0, 3) {
    Init(false);
}

TOscFreqPanel::TOscFreqPanel(TComponent* owner, unsigned char simpleMode)
    : TParamPanel(owner, "TOscFreqPanel::Paint", 114, 206, kPanelColor, 0, simpleMode) {
    Init(true);
}

void TOscFreqPanel::Init(bool withSize) {
    for (int i = 0; i < 3; ++i) {
        // Made at 10 points; the first layout gives them their rows' size.
        labels_[i] = NewCaptionLabel(kLabelRows[i], 65, 16, 10, true);
        // NewCaptionLabel turns automatic size off; only the title's row, with Flag 1, turns it
        // back on.
        labels_[i]->SetAutoSize(kLabelRows[i].Flag != 0);
    }
    for (int i = 0; i < 2; ++i) switches_[i] = NewBigSwitch(kSwitchRows[i], withSize);
}

TOscFreqPanel::~TOscFreqPanel() = default;

void TOscFreqPanel::CreateWnd() {
    TParamPanel::CreateWnd();
    SetColor(Color());
    ArmBigSwitch(switches_[0], kSwitchRows[0], [this](TObject* s, bool state) { BtnPinkChange(s, state); });
    ArmBigSwitch(switches_[1], kSwitchRows[1], [this](TObject* s, bool state) { BtnOneKChange(s, state); });
    RefreshCmpImg(nullptr);
}

void TOscFreqPanel::SetChData(int ch, int type, GST_CMN_DSPCTL_DSP_INFO_HV470& dsp) {
    if (ch != ChNumber()) {
        // This only stores the Type; the layout that reads it runs at the end of SetOscFreqData.
        SetTypeValue(type);
        SetChNumber(ch);
    } else if (type != Type()) {
        SetTypeValue(type);
    }
    SetOscFreqData(dsp);
}

void TOscFreqPanel::SetOscFreqData(GST_CMN_DSPCTL_DSP_INFO_HV470& dsp) {
    switches_[0]->SetBtnState(dsp.OscSel == 1);
    switches_[1]->SetBtnState(dsp.OscSel == 2);
    RefreshModule();
}

void TOscFreqPanel::RefreshCmp() {
    const int t = RowOf(Type());
    for (int i = 0; i < 2; ++i) PlaceBigSwitch(switches_[i], kSwitchRows[i], kTypeRows[t][i] != 0);
    for (int i = 0; i < 3; ++i) {
        // Label flags follow the two switch flags, so label 2 reads column 4.
        PlaceLabel(labels_[i], kLabelRows[i], kTypeRows[t][2 + i] != 0);
        // PlaceLabel leaves the font alone, so the row's size is applied here.
        labels_[i]->Font()->SetSize(kLabelRows[i].FontSize);
    }
    Redraw();
}

void TOscFreqPanel::BtnPinkChange(TObject*, bool btnState) { RaiseSwitch(OnPinkSwitchChange, btnState); }

void TOscFreqPanel::BtnOneKChange(TObject*, bool btnState) { RaiseSwitch(OnOneKSwitchChange, btnState); }

void TOscFreqPanel::BtnDelaySwitchChange(TObject*, bool btnState) { RaiseSwitch(OnDelaySwitchChange, btnState); }

AnsiString TOscFreqPanel::TransPanLevelToString(int level) { return PanLevelToText(level); }

int TOscFreqPanel::TransPanStringToLevel(const AnsiString& text) { return PanTextToLevel(text); }
