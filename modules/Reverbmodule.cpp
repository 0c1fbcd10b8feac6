/*
 * Shows one of five reverb types on a row of switches and raises a separate event for each type.
 * Build makes the children and CreateWnd places the switches and binds their handlers. Stored data
 * comes in through SetReverbData and clicks through BtnTypeChange, and the type number 0 to 4 is
 * the index into every switch table on both paths.
 */
#include "Reverbmodule.h"

#include "Compositeparts.h"
#include "Consolecolor.h"
#include "Striprows.h"

namespace {

constexpr TColor kSelectorColor = kMeterWellColor;

constexpr TModuleSwitchRow kSwitchRows[5] = {SwitchRow(13, 40, 3, ""), SwitchRow(13, 69, 3, ""),
                                             SwitchRow(13, 98, 3, ""), SwitchRow(13, 127, 3, ""),
                                             SwitchRow(13, 156, 3, "")};

constexpr TModuleLabelRow kLabelRows[6] = {
    {5, 10, "TYPE", 8, false}, {5, 26, "ECHO1", 8, false}, {5, 55, "ECHO2", 8, false},
    {5, 84, "HALL", 8, false}, {5, 113, "ROOM", 8, false}, {5, 142, "PLATE", 8, false},
};

// The last stored type that names no switch: every type dark.
constexpr int kNoType = 5;

}  // namespace

TReverbModule::TReverbModule(TComponent* owner) : TStripModule(owner, 1, 47, 217, "TReverbModule::Paint") { Build(); }

TReverbModule::TReverbModule(TComponent* owner, unsigned char simpleMode)
    : TStripModule(owner, simpleMode, 47, 217, "TReverbModule::Paint") {
    Build();
}

void TReverbModule::Build() {
    // Set first because the labels below are made with Color(). The base setter is called
    // directly, since this class's SetColor would run ColorChildren over labels that do not exist
    // yet.
    TControl::SetColor(kSelectorColor);
    for (TSwitchBtnSmall*& sw : Switches) sw = NewModuleSwitch(this);
    for (int i = 0; i < 6; ++i) Labels[i] = NewRowLabel(this, kLabelRows[i], Color());
    CaptionLabel = NewSilverLabel(this, Bounds(2, 204, 42, 14), Color(), taCenter, 10);
}

void TReverbModule::CreateWnd() {
    TStripModule::CreateWnd();
    using Handler = void (TReverbModule::*)(TObject*, bool);
    // In the order of Switches and kSwitchRows; an entry moved in one table alone would tie a
    // switch to another type.
    static constexpr Handler kHandlers[5] = {&TReverbModule::BtnEcho1Change, &TReverbModule::BtnEcho2Change,
                                             &TReverbModule::BtnHallChange, &TReverbModule::BtnRoomChange,
                                             &TReverbModule::BtnPlateChange};
    for (int i = 0; i < 5; ++i) {
        Handler h = kHandlers[i];
        ApplySwitchRow(Switches[i], kSwitchRows[i], [this, h](TObject* s, bool state) { (this->*h)(s, state); });
    }
    RefreshCmpImg(nullptr);
}

// The colour passed in is ignored in favour of Color(), so SetColor must store the new colour
// before it calls this.
void TReverbModule::ColorChildren(TColor) {
    for (TLabel* l : Labels) l->SetColor(Color());
    CaptionLabel->SetColor(Color());
}

void TReverbModule::SetColor(TColor c) {
    if (c == Color()) return;
    TControl::SetColor(c);
    ColorChildren(c);
    Redraw();
}

void TReverbModule::SetChNumber(int ch) {
    if (ch == chNumber_) return;
    chNumber_ = ch;
    SetCH(ch);
}

void TReverbModule::SetCaption(const AnsiString& text) {
    if (text == caption_) return;
    caption_ = text;
    CaptionLabel->SetCaption(UnicodeString(text));
    // The text is seen only once it is in the image: the label alone is
    // composed again; the rules above it follow at the module's next
    // rebuild, which must therefore draw its face.
    MarkFaceChanged();
    RefreshCmpImg(CaptionLabel);
    InvalidateRect(CaptionLabel->BoundsRect());
}

void TReverbModule::SetReverbData(const GST_CMN_DSPCTL_REVERB_INFO& info) {
    const int type = info.RevType;
    // Values above 5 leave before a switch is touched. The value 5 goes on but equals no index, so
    // the loop darkens all five; 2 lights HALL alone.
    if (type > kNoType) return;
    for (int i = 0; i < 5; ++i) Switches[i]->SetBtnState(i == type);
}

void TReverbModule::BtnTypeChange(int type, bool BtnState) {
    if (BtnState)
        for (int i = 0; i < 5; ++i)
            if (i != type) Switches[i]->SetBtnState(false);
    const TModuleSwitchEvent* events[5] = {&OnEcho1Change, &OnEcho2Change, &OnHallChange, &OnRoomChange,
                                           &OnPlateChange};
    Raise(*events[type], BtnState);
}

void TReverbModule::RefreshBack() {
    TBitmap* image = GetDBuf();
    // Without an image there is nothing to paint on.
    if (!image) return;
    TCanvas* c = image->Canvas();
    c->Brush()->SetColor(Color());
    c->FillRect(Rect(0, 0, Width(), Height()));
    // The two rules lie on rows 202 and 203, just above the caption's top at 204. The whole face
    // is filled first, so they vanish at the next rebuild once the caption is empty.
    if (CaptionLabel && !CaptionLabel->Caption().IsEmpty()) {
        DrawRule(c, 0, 202, 47, 202, 1);
        DrawRule(c, 0, 203, 47, 203, 1);
    }
}
