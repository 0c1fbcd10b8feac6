/*
 * Handles the fader block's CH switch, its channel name and the in-place name edit, and passes
 * levels and meter values on to the fader strip. A subclass constructor makes its own strip and
 * hands it to BuildParts, which must happen before any setter runs because they use the strip
 * without a null test. The editing_ flag ties the name edit together: opening the box sets it, and
 * each way of closing clears it before the box is hidden, so the focus loss this causes is not
 * taken as a second entry.
 */
#include "Metermodule.h"

#include "Chnumber.h"
#include "Compositeparts.h"
#include "Windows.h"

namespace {

// The fader's component type on the HV470 page: the main window's drag
// handlers mark the control being dragged by its channel and this type.
constexpr int kFaderComponentType = 198;
// The name label of TMeterModule starts at 200 and is 16 high, so it ends at 216 and leaves 3
// pixels below it.
constexpr int kSubmoduleHeight = 219;

}  // namespace

// --- TFaderModuleBase ----------------------------------------------------------------------

TFaderModuleBase::TFaderModuleBase(TComponent* owner, unsigned char simpleMode, int width, const char* traceName)
    : TStripModule(owner, simpleMode, width, kSubmoduleHeight, traceName) {}

TFaderModuleBase::~TFaderModuleBase() {
    // The box may hold the focus; its loss while the module goes takes nothing.
    editing_ = false;
}

// Only the left and top of switchAt are used, because the switch keeps its own size; a caller can
// therefore pass zero for width and height.
void TFaderModuleBase::BuildParts(TFaderStrip* strip, TRect switchAt, TRect labelAt, TRect editAt, bool showAccel) {
    strip_ = strip;
    CHSwitch = new TSwitchBtnBig(this);
    CHSwitch->SetBounds(switchAt.Left, switchAt.Top, CHSwitch->Width(), CHSwitch->Height());
    CHSwitch->SetParent(this);

    NameLabel = new TLabel(this);
    NameLabel->SetAutoSize(false);
    NameLabel->SetBoundsRect(labelAt);
    NameLabel->SetAlignment(taCenter);
    NameLabel->SetLayout(tlCenter);
    NameLabel->SetParentColor(false);
    NameLabel->SetColor(Color());
    NameLabel->Font()->SetName("Tahoma");
    NameLabel->Font()->SetSize(8);
    NameLabel->Font()->SetColor(clSilver);
    NameLabel->Font()->SetCharset(ANSI_CHARSET);
    NameLabel->SetTransparent(false);
    // When showAccel is false, an "&" in a channel name is drawn as it is instead of underlining
    // the next letter.
    NameLabel->SetShowAccelChar(showAccel);
    NameLabel->OnDblClick = [this](TObject* s) { LabelDblClick(s); };
    NameLabel->SetParent(this);

    NameEdit = new TEdit(this);
    NameEdit->SetBoundsRect(editAt);
    NameEdit->Font()->SetName("Tahoma");
    NameEdit->Font()->SetSize(8);
    NameEdit->SetAlignment(taCenter);
    NameEdit->SetMaxLength(5);
    NameEdit->SetImeMode(imDisable);
    NameEdit->SetVisible(false);
    NameEdit->OnKeyDown = [this](TObject* s, WORD& key, TShiftState shift) { OnChNameEditKeyDown(s, key, shift); };
    NameEdit->OnExit = [this](TObject* s) { OnChNameEditExit(s); };
    NameEdit->OnKeyPress = [this](TObject* s, char16_t& key) { OnEditKeyPress(s, key); };
    NameEdit->OnEnter = [this](TObject* s) { OnEditEnter(s); };
    NameEdit->SetParent(this);
}

void TFaderModuleBase::CreateWnd() {
    TStripModule::CreateWnd();
    CHSwitch->SetAutoSize(false);
    // The colour is chosen from the channel the module has when its window is created.
    CHSwitch->SetBtnCode(OrangeSwitch() ? csLOrange : csLRed);
    CHSwitch->SetBtnEnabled(true);
    CHSwitch->OnChange = [this](TObject* s, bool state) { BtnCHChange(s, state); };
    RefreshCmpImg(nullptr);
}

void TFaderModuleBase::ColorChildren(TColor c) {
    NameLabel->SetColor(c);
    strip_->SetColor(c);
}

void TFaderModuleBase::SetChData(unsigned short level, bool on, int meter) {
    strip_->SetFaderLevel(level);
    CHSwitch->SetBtnState(on);
    // Without meterOfThree_ the meter argument is dropped and the bars keep their last position.
    // TMeterModule sets the flag in Build.
    if (meterOfThree_) strip_->SetLevelMeterPos(meter, 0, 0);
}

void TFaderModuleBase::SetChData(unsigned short level, bool on, int meter1, int meter2) {
    strip_->SetFaderLevel(level);
    CHSwitch->SetBtnState(on);
    strip_->SetLevelMeterPos(meter1, meter2, 0);
}

void TFaderModuleBase::DrawModule(unsigned short level, bool on) {
    CHSwitch->SetBtnState(on);
    strip_->SetFaderLevel(level);
}

void TFaderModuleBase::CloseBox() {
    // Cleared first, because hiding a focused box raises its exit event, and OnChNameEditExit
    // would then take the text that is being dropped.
    editing_ = false;
    NameEdit->SetVisible(false);
}

void TFaderModuleBase::ExitEdit() {
    if (editing_) CloseBox();
    strip_->HideEditBox();
}

void TFaderModuleBase::SetBtnCaption(const AnsiString& text) {
    if (text == btnCaption_) return;
    btnCaption_ = text;
    CHSwitch->SetCaption(text);
    CHSwitch->RefreshCmpImg(nullptr);
    CHSwitch->Invalidate();
}

void TFaderModuleBase::SetCaption(const AnsiString& text) {
    // An unchanged name stops here, so repeated refreshes neither repaint the label nor overwrite
    // what the user is typing. Only a different name reaches the open box.
    if (text == caption_) return;
    caption_ = text;
    NameLabel->SetCaption(UnicodeString(text));
    RefreshCmpImg(NameLabel);
    Invalidate(NameLabel);
    if (editing_) OpenValueEdit(NameEdit, NameLabel->Caption());
}

void TFaderModuleBase::SetBtnVisible(bool v) {
    if (v == btnVisible_) return;
    btnVisible_ = v;
    CHSwitch->SetVisible(v);
    Redraw();
}

void TFaderModuleBase::SetFaderLocked(int locked) {
    CHSwitch->SetLocked(locked);
    TStripModule::SetFaderLocked(locked);
}

void TFaderModuleBase::LabelDblClick(TObject*) {
    if (!chNameEdit_ || GetLocked() || editing_) return;
    editing_ = true;
    // Kept so that a refused entry can be put back.
    savedName_ = NameLabel->Caption();
    OpenValueEdit(NameEdit, savedName_);
}

void TFaderModuleBase::OnEditEnter(TObject*) { CloseInputMethod(this); }

// Enter has already been dealt with on key down, so its character has no more work to do in the
// box.
void TFaderModuleBase::OnEditKeyPress(TObject*, char16_t& Key) { SwallowEnter(Key); }

void TFaderModuleBase::OnChNameEditKeyDown(TObject*, WORD& Key, TShiftState) {
    // Enter takes the same path as losing the focus, so both apply the same checks and report the
    // name in the same way.
    if (Key == VK_RETURN) OnChNameEditExit(NameEdit);
    else if (Key == VK_ESCAPE) CloseBox();
}

void TFaderModuleBase::OnChNameEditExit(TObject*) {
    // Stops the exit event that follows Escape, ExitEdit or an accepted Enter, all of which have
    // cleared the flag by then.
    if (!editing_) return;
    UnicodeString text = NameEdit->Text();
    // VCL strings count from 1. For "Vox~1" the loop stops at i = 4, restores the saved name and
    // returns with editing_ still set, so the box stays open. An empty text skips the loop and is
    // accepted as an empty name.
    for (int i = 1; i <= text.Length(); ++i) {
        char16_t c = text[i];
        if (c > 128 || c == u'~') {
            NameEdit->SetText(savedName_);
            return;
        }
    }
    savedName_ = text;
    // Cleared before the event goes out, since a handler that moves the focus would otherwise
    // enter this method again and report the name twice.
    editing_ = false;
    AnsiString name(text);
    NameLabel->SetCaption(UnicodeString(name));
    RefreshCmpImg(NameLabel);
    // The name is also what the strip now holds, so that a following refresh
    // with the data's old name (the edit was not taken) shows that name again.
    caption_ = name;
    // The handler may delete this module, for example by rebuilding the view. The token tells
    // whether it still exists, and after an expired one no member may be touched, including
    // NameEdit.
    auto alive = AliveToken();
    if (OnChNameChange) OnChNameChange(this, name);
    if (alive.expired()) return;
    NameEdit->SetVisible(false);
    Redraw();
}

void TFaderModuleBase::BtnCHChange(TObject*, bool BtnState) { Raise(OnCHOnOffChange, BtnState); }

// --- TMeterModule ---------------------------------------------------------------------------

TMeterModule::TMeterModule(TComponent* owner) : TFaderModuleBase(owner, 1, 47, "TMeterModule::Paint") { Build(false); }

TMeterModule::TMeterModule(TComponent* owner, unsigned char simpleMode)
    : TFaderModuleBase(owner, simpleMode, 47, "TMeterModule::Paint") {
    Build(true);
}

void TMeterModule::Build(bool withMode) {
    meterOfThree_ = true;
    Fader = withMode ? new TFaderEx(this, SimpleMode) : new TFaderEx(this);
    Fader->SetLeft(1);
    Fader->SetTop(26);
    if (withMode) Fader->SetCOMPENTTYPE(kFaderComponentType);
    Fader->SetParent(this);
    // The label and the edit box get the same rectangle, so the box covers the name while it is
    // being edited.
    BuildParts(Fader, Bounds(6, 2, 0, 0), Bounds(0, 200, 47, 16), Bounds(0, 200, 47, 16), false);
}

// Channel -1 gives orange in every mode, while channel 85 does so only in mode 3; in mode 1 it
// stays red.
bool TMeterModule::OrangeSwitch() { return (SimpleMode == 3 && GetCH() == Hv470Ch::Ch85) || GetCH() == -1; }

void TMeterModule::SetLevelVisible(bool v) {
    if (v == levelVisible_) return;
    levelVisible_ = v;
    Fader->SetLevelVisible(v);
}
