/*
 * Builds one row of the mixer: an on/off switch, a caption, a knob and a value text that turns
 * into an edit box on a double click. Data enters through SetKnobPos and SetBtnState, while the
 * operator's input arrives in BtnChange, KnobChange and OnKnobExEditExit, which update the display
 * first and raise the owner's event last. Two members steer the conversions: SimpleMode 3 picks
 * the HV470 send tables, anything else the older ones, and a nonzero pan_ makes the knob position
 * itself the level. knobPos_ and editOpen_ are shared by these paths, to drop repeated positions
 * and to accept a typed value once.
 */
#include "Mixex.h"

#include <array>
#include <cstdint>

#include "Compositeparts.h"
#include "Hvcommon.h"
#include "Levelparse.h"
#include "Leveltable.h"
#include "Switchbtnbig.h"

namespace {

// Older models: the send level of every knob position 0..300.
constexpr auto kSendKnobLevels = [] {
    std::array<std::int32_t, 301> t{};
    // Spreads 301 positions over levels 0 .. 127 in integer division: position 1 gives 253 / 300 =
    // 0, position 2 gives 380 / 300 = 1, position 150 gives 63 and position 300 gives 127.
    for (int p = 0; p < 301; ++p) t[p] = (127 * (p + 1) - 1) / 300;
    return t;
}();

// HV470: the send level of every knob position 0..1023.
constexpr auto kSend3KnobLevels = [] {
    std::array<std::int32_t, 1024> t{};
    for (int p = 0; p < 1024; ++p) t[p] = p;
    return t;
}();

// The value text font: 10 points below five characters, else 8.
int ValueFontSize(const UnicodeString& text) { return text.Length() < 5 ? 10 : 8; }

}  // namespace

// A position outside 0 .. 300 yields element 0, which is level 0, and not an error value.
int SendKnobPosToLevel(int position) {
    return IntTableAt(kSendKnobLevels.data(), static_cast<int>(kSendKnobLevels.size()), position);
}

// Reads the position from the table row instead of inverting the formula above; a level outside 0
// .. 127 gives -1.
int SendLevelToKnobPos(int level) { return TablePosOf(SendTable.data(), static_cast<int>(SendTable.size()), level); }

int SendKnobPosToLevel3(int position) {
    return IntTableAt(kSend3KnobLevels.data(), static_cast<int>(kSend3KnobLevels.size()), position);
}

int SendLevel3ToKnobPos(int level) {
    int position = TablePosOf(Send3Table.data(), static_cast<int>(Send3Table.size()), level);
    // Send3Table ends at level 255, but the knob table runs to 1023 with position equal to level,
    // so a level such as 300 maps to position 300. Negative levels and those from 1024 up stay -1.
    if (position == -1 && level >= 0 && level < static_cast<int>(kSend3KnobLevels.size())) position = level;
    return position;
}

TMixEx::TMixEx(TComponent* owner, int mixNum) : THvCustomControl(owner) { Init(mixNum, 1, false); }

TMixEx::TMixEx(TComponent* owner, int mixNum, unsigned char simpleMode) : THvCustomControl(owner) {
    Init(mixNum, simpleMode, true);
}

void TMixEx::Init(int mixNum, unsigned char simpleMode, bool withSimpleMode) {
    SimpleMode = simpleMode;
    SetBounds(Left(), Top(), 250, 38);
    mixNum_ = mixNum;
    // The base setter is called directly because this class's own SetColor passes the colour to
    // child controls that are not created yet.
    TControl::SetColor(kCompositeColor);
    // Only the children and the send line are seen: the parent's image shows
    // through the rest.
    KeyOutImage(GetDBuf(), Width(), Height());

    switch_ = new TSwitchBtnBig(this);
    switch_->SetAutoSize(false);
    switch_->SetLeft(70);
    switch_->SetTop(9);
    switch_->SetCaption("ON");
    switch_->OnChange = [this](TObject* s, bool state) { BtnChange(s, state); };
    switch_->SetParent(this);

    captionLabel_ = NewSilverLabel(this, Bounds(1, 11, 65, 16), kCompositeColor, taLeftJustify, 10);
    // The unit label is placed 30 wide at 230, past the control's right
    // edge, its text centred: in the face here, wider, that edge cut the
    // text. It ends at the edge instead, in the 20 pixels that show, where
    // the text stands a pixel left of where it was centred (no further: the
    // value box ends at 235).
    unitLabel_ = NewSilverLabel(this, Bounds(230, 11, Width() - 230, 16), kCompositeColor, taRightJustify, 8);
    unitLabel_->SetCaption("dB");

    knob_ = withSimpleMode ? new TKnobEdit(this, simpleMode) : new TKnobEdit(this);
    knob_->SetLeft(110);
    knob_->SetTop(0);
    knob_->SetKnobImage(TKnobImage::kGraySmall);
    knob_->SetEnabled(true);
    knob_->SetDirection(1);
    knob_->SetMin(0);
    knob_->SetMax(300);
    knob_->SetColor(kCompositeColor);
    // KnobChange writes to valueLabel_, which is created further down, so the knob must not report
    // a change before Init is through.
    knob_->OnChange = [this](TObject* s, int position) { KnobChange(s, position); };
    knob_->SetParent(this);

    // The handlers are attached in a callback that receives the box, so they are in place whenever
    // one is made; the destructor asks Made() and accepts that there may be none.
    edit_.emplace(this, Bounds(200, 9, 35, 18), 5, [this](TEdit* edit) {
        edit->OnKeyDown = [this](TObject* s, WORD& key, TShiftState shift) { OnKnobExEditKeyDown(s, key, shift); };
        edit->OnExit = [this](TObject* s) { OnKnobExEditExit(s); };
        edit->OnKeyPress = [this](TObject* s, char16_t& key) { OnEditKeyPress(s, key); };
        edit->OnEnter = [this](TObject* s) { OnEditEnter(s); };
    });

    valueLabel_ = NewValueLabel(this, Bounds(200, 9, 35, 18), tlBottom, [this] { LabelDblClick(); });
    // Every mode sizes the first text by its length.
    valueLabel_->SetCaption(UnicodeString(PositionText(knob_->Position())));
    valueLabel_->Font()->SetSize(ValueFontSize(valueLabel_->Caption()));
    // Takes over the switch's real state, since SetBtnState ignores a call that matches btnState_.
    btnState_ = switch_->BtnState();
}

TMixEx::~TMixEx() {
    // A focused box loses the focus while the control goes; nothing is accepted then.
    if (TEdit* edit = edit_->Made()) {
        edit->OnExit = nullptr;
        edit->OnEnter = nullptr;
    }
}

void TMixEx::Redraw() {
    RefreshCmpImg(nullptr);
    Invalidate();
}

AnsiString TMixEx::TransFaderLevelStr(const AnsiString& text) const { return NormaliseLevelText(text); }

AnsiString TMixEx::LevelText(int level) const {
    return TransFaderLevelStr(SimpleMode == 3 ? SendLevel3ToText(level) : SendLevelToText(level));
}

// In pan mode the position goes straight to the pan table. Otherwise it is first turned into a
// send level: on the older models position 150 shows the text of level 63.
AnsiString TMixEx::PositionText(int position) const {
    if (pan_) return TransFaderLevelStr(PanLevelToText(position));
    return LevelText(SimpleMode == 3 ? SendKnobPosToLevel3(position) : SendKnobPosToLevel(position));
}

void TMixEx::ShowValue(const AnsiString& text) {
    valueLabel_->SetCaption(UnicodeString(text));
    // The older models keep the size the first text had.
    if (SimpleMode == 3) valueLabel_->Font()->SetSize(ValueFontSize(valueLabel_->Caption()));
}

void TMixEx::MakeCmpImg() {
    TBitmap* image = GetDBuf();
    if (!image) return;
    KeyOutImage(image, Width(), Height());
    TCanvas* c = image->Canvas();
    // Only the value 1 hides the unit here, whereas the conversions treat any nonzero pan_ as pan.
    if (pan_ == 1) unitLabel_->SetVisible(false);
    if (knob_->Visible()) {
        // The send line from under the knob towards the value.
        c->Pen()->SetStyle(psSolid);
        c->Pen()->SetWidth(2);
        c->Pen()->SetColor(clBlack);
        c->MoveTo(105, 19);
        c->LineTo(195, 19);
    }
}

void TMixEx::MouseMoveProcess() {
    if (OnMouseMove) OnMouseMove(this);
}

void TMixEx::CreateWnd() {
    THvCustomControl::CreateWnd();
    switch_->SetBtnCode(csLOrange);
    switch_->SetBtnEnabled(true);
    captionLabel_->SetColor(Color());
    knob_->SetColor(Color());
    unitLabel_->SetColor(Color());
    RefreshCmpImg(nullptr);
}

void TMixEx::Paint() {
    FuncTracer trace("TMixEx::Paint");
    THvCustomControl::Paint();
}

// Call this before SetKnobPos: the position is read according to pan_, and SetKnobPos skips a
// position it already holds, so repeating it would not renew the text. A null row changes the mode
// alone.
void TMixEx::SetKnobParam(const TPnlTypeIni* row, int pan) {
    pan_ = pan;
    // The send knob stays the small grey one whatever the row names.
    if (row) ApplyKnobRow(knob_, *row, false);
}

void TMixEx::SetVisible(bool knob, bool valueText, bool onSwitch, bool caption, bool unitLabel) {
    bool changed = false;
    // Counts real changes only, so that the image, whose send line depends on the knob being
    // visible, is rebuilt once at the end or not at all.
    auto show = [&changed](TControl* part, bool v) {
        if (part->Visible() == v) return;
        part->SetVisible(v);
        changed = true;
    };
    show(knob_, knob);
    show(valueLabel_, valueText);
    show(switch_, onSwitch);
    show(captionLabel_, caption);
    show(unitLabel_, unitLabel);
    if (changed) Redraw();
}

void TMixEx::SetKnobPos(int position) {
    if (position == knobPos_) return;
    knobPos_ = position;
    knob_->SetPosition(position);
    // The text is taken from the position the knob reports back, so it agrees with the knob even
    // if that differs from the requested one.
    ShowValue(PositionText(knob_->Position()));
    if (editOpen_) {
        // An open box follows the data.
        if (SimpleMode == 3) EditBox()->Font()->SetSize(ValueFontSize(valueLabel_->Caption()));
        OpenValueEdit(EditBox(), valueLabel_->Caption());
    }
    Redraw();
}

void TMixEx::SetLabel(const AnsiString& text) {
    if (text == label_) return;
    label_ = text;
    captionLabel_->SetCaption(UnicodeString(text));
    captionLabel_->Invalidate();
    Redraw();
}

void TMixEx::SetColor(TColor c) {
    if (c == Color()) return;
    TControl::SetColor(c);
    captionLabel_->SetColor(c);
    knob_->SetColor(c);
    unitLabel_->SetColor(c);
    Redraw();
}

void TMixEx::SetEven(bool v) {
    if (v == even_) return;
    // The knob stands at 110 when even and 40 pixels further right otherwise; the value text keeps
    // its place at 200.
    even_ = v;
    knob_->SetLeft(v ? 110 : 150);
    Redraw();
}

void TMixEx::SetBtnState(bool v) {
    if (v == btnState_) return;
    btnState_ = v;
    switch_->SetBtnState(v);
    switch_->Invalidate();
    RefreshCmpImg(nullptr);
}

void TMixEx::SetEditMaxLength(int n) {
    // Zero or a negative number leaves the present limit in force.
    if (n > 0) edit_->SetMaxLength(n);
}

void TMixEx::HideEditBox() {
    if (!editOpen_) return;
    // Cleared before hiding, so that an exit event raised by the hiding returns at once from
    // OnKnobExEditExit and the typed text is dropped.
    editOpen_ = false;
    EditBox()->SetVisible(false);
}

void TMixEx::BtnChange(TObject*, bool state) {
    btnState_ = state;
    if (OnSwitchChange) OnSwitchChange(this, state, mixNum_);
}

// Handles a turn of the knob. The event carries the level, not the position: position 300 on an
// older model is reported as 127, while in pan mode both are the same number.
void TMixEx::KnobChange(TObject*, int position) {
    knobPos_ = position;
    int level = position;
    if (!pan_) level = SimpleMode == 3 ? SendKnobPosToLevel3(position) : SendKnobPosToLevel(position);
    ShowValue(pan_ ? TransFaderLevelStr(PanLevelToText(position)) : LevelText(level));
    valueLabel_->Invalidate();
    Redraw();
    const TMixExLevelEvent& event = pan_ ? OnKnobPanChange : OnKnobChange;
    if (event) event(this, level, mixNum_);
}

void TMixEx::LabelDblClick() {
    // A locked control ignores the double click, so no value can be typed.
    if (GetLocked()) return;
    editOpen_ = true;
    UnicodeString text = valueLabel_->Caption();
    EditBox()->Font()->SetSize(ValueFontSize(text));
    OpenValueEdit(EditBox(), text);
    if (OnEditClick) OnEditClick(this);
}

void TMixEx::OnEditEnter(TObject*) { CloseInputMethod(this); }

void TMixEx::OnEditKeyPress(TObject*, char16_t& Key) { SwallowEnter(Key); }

void TMixEx::OnKnobExEditKeyDown(TObject*, WORD& Key, TShiftState) {
    // The accept action runs the same routine as leaving the box, so a typed value is taken over
    // in one place.
    ValueEditKeyDown(Key, editOpen_, EditBox(), [this] { OnKnobExEditExit(EditBox()); });
}

void TMixEx::OnKnobExEditExit(TObject*) {
    if (!editOpen_) return;
    // Cleared first, so that a second exit, raised while the value is handled or the box is
    // hidden, does not accept the text again.
    editOpen_ = false;
    // An event handler below may destroy this control. The locked token outlives it and tells at
    // the end whether the members may still be touched.
    auto alive = AliveToken().lock();
    if (pan_) {
        int level = TypedLevel(EditBox()->Text(), PanTextToLevel);
        // -1 means the text gave no level: the value, the knob and the owner stay as they were and
        // the box just closes.
        if (level != -1) {
            valueLabel_->SetCaption(UnicodeString(TransFaderLevelStr(PanLevelToText(level))));
            valueLabel_->Invalidate();
            knob_->SetPosition(level);
            knob_->Invalidate();
            knobPos_ = knob_->Position();
            Redraw();
            if (OnEditPanChange) OnEditPanChange(this, level, mixNum_);
        }
    } else {
        int level = TypedLevel(EditBox()->Text(), SimpleMode == 3 ? SendTextToLevel2 : SendTextToLevel);
        if (level != -1) {
            ShowValue(LevelText(level));
            valueLabel_->Invalidate();
            knob_->SetPosition(SimpleMode == 3 ? SendLevel3ToKnobPos(level) : SendLevelToKnobPos(level));
            knob_->Invalidate();
            // Read back from the knob, so that the next SetKnobPos compares with where the knob
            // really stands.
            knobPos_ = knob_->Position();
            Redraw();
            // Reports the typed level itself, not one worked out again from the knob position.
            if (OnEditChange) OnEditChange(this, level, mixNum_);
        }
    }
    if (*alive) EditBox()->SetVisible(false);
}
