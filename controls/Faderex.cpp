/*
 * Combines a fader, a level meter, a value label and an edit box lying over that label into one
 * level strip. Operator moves arrive from the fader through FaderChange and typed levels through
 * OnFaderExEditExit; both end in OnChange, while SetFaderLevel brings the owner's value down
 * without raising it. The flag editOpen_ says whether the box is in use, and dragging_ pairs the
 * drag events passed to the owner. The two derived classes supply their own bitmap store and paint
 * the background behind the parts.
 */
#include "Faderex.h"

#include "Bitmaps.h"
#include "Compositeparts.h"
#include "Consolecolor.h"
#include "Fader.h"
#include "Hvcommon.h"
#include "Levelmeter.h"
#include "Levelparse.h"
#include "Leveltable.h"

// The knob and scale bitmaps of one strip class, loaded by its first strip
// and kept for the rest of the run; the faders do not own them.
struct TFaderArt {
    TBitmap* knob = nullptr;
    TBitmap* scale = nullptr;
};

namespace {

constexpr TColor kMeterColor = kMeterWellColor;
constexpr TColor kActiveMeterColor = static_cast<TColor>(0x3F3D3B);
// The meter's well: the meter's place beside the fader.
constexpr TRect kMeterWell(0, 16, 20, 158);

// One store per strip class: each loads its own copy of the same two resources.
TFaderArt faderExArt;
TFaderArt faderSTExArt;

// The caller keeps the returned bitmap; it must outlive the faders that point to it.
TBitmap* LoadArt(const char* name) {
    auto* bitmap = new TBitmap;
    bitmap->LoadFromResourceName(HInstance, name);
    return bitmap;
}

}  // namespace

TFaderStrip::TFaderStrip(TComponent* owner, unsigned char simpleMode, bool withSimpleMode, TFaderArt& art,
                         const char* traceName)
    : THvCustomControl(owner),
      SimpleMode(simpleMode),
      traceName_(traceName),
      edit_(this, Bounds(0, 158, 44, 16), 5, [this](TEdit* edit) {
          edit->OnKeyDown = [this](TObject* s, WORD& key, TShiftState shift) { OnFaderExEditKeyDown(s, key, shift); };
          edit->OnExit = [this](TObject* s) { OnFaderExEditExit(s); };
          edit->OnKeyPress = [this](TObject* s, char16_t& key) { OnEditKeyPress(s, key); };
          edit->OnEnter = [this](TObject* s) { OnEditEnter(s); };
      }) {
    SetBounds(Left(), Top(), 44, 174);
    // Called on the base because the strip's own SetColor also recolours fader_ and meter_, which
    // are not made yet.
    TControl::SetColor(kCompositeColor);
    if (!art.knob) art.knob = LoadArt("Fader_Knob");
    if (!art.scale) art.scale = LoadArt("Fader_Scale");

    fader_ = withSimpleMode ? new TFader(this, simpleMode) : new TFader(this);
    fader_->SetLeft(20);
    fader_->SetTop(0);
    // Each glyph setter resizes the fader to its bitmap, so the scale has to come after the knob
    // for the fader to end up with the scale's size.
    fader_->SetKnobGlyph(art.knob);
    fader_->SetScaleGlyph(art.scale);
    fader_->SetColor(kCompositeColor);
    fader_->OnChange = [this](TObject* s, int position) { FaderChange(s, position); };
    fader_->OnKnobMouseDown = [this](IHvBase* s) { KnobMouseDown(s); };
    fader_->OnKnobMouseUp = [this](IHvBase* s) { KnobMouseUp(s); };
    fader_->SetParent(this);

    meter_ = withSimpleMode ? new TLevelmeter(this, simpleMode) : new TLevelmeter(this);
    meter_->SetLeft(kMeterWell.Left);
    meter_->SetTop(kMeterWell.Top);
    meter_->SetColor(kMeterColor);
    meter_->SetParent(this);

    label_ = NewValueLabel(this, Bounds(0, 158, 44, 16), tlBottom, [this] { LabelDblClick(); });

    // Needs the fader in place, since the first caption is the text of its starting position.
    label_->SetCaption(UnicodeString(ValueText(fader_->Position())));
}

TFaderStrip::~TFaderStrip() {
    // A focused box loses the focus while the strip goes; nothing is accepted then.
    if (TEdit* edit = edit_.Made()) {
        edit->OnExit = nullptr;
        edit->OnEnter = nullptr;
    }
}

void TFaderStrip::Redraw() {
    RefreshCmpImg(nullptr);
    Invalidate();
}

AnsiString TFaderStrip::TransFaderLevelStr(const AnsiString& text) const { return NormaliseLevelText(text); }

// Mode 3 has its own level table. The choice made here must match the parser chosen in
// OnFaderExEditExit, or a text shown would be read back as a different level.
AnsiString TFaderStrip::ValueText(int level) const {
    return TransFaderLevelStr(SimpleMode == 3 ? FaderLevel3ToText(level) : FaderLevelToText(level));
}

void TFaderStrip::SetFaderExParam(const TFaderExParam& param) {
    // Min goes in first and is tested against the Max still in force: with a range of 0 to 120, a
    // new Min of 10 is taken, but one of 120 or more is ignored.
    fader_->SetMin(param.Min);
    fader_->SetMax(param.Max);
    fader_->SetKnobShow(param.KnobShow);
    fader_->SetDataBarColor(param.DataBarColor);
    fader_->SetRef(param.Ref);
    fader_->SetResponse(param.Response);
    meter_->SetMono(param.Mono);
    meter_->SetIsDataValue(param.IsDataValue);
}

void TFaderStrip::SetFaderLevel(int level) {
    if (level == fader_->Position()) return;
    // The fader repaints what moved into the strip's image and on up; of the
    // rest only the level text may change, and only then is it composed again.
    fader_->SetPosition(level);
    const UnicodeString text(ValueText(level));
    if (text != label_->Caption()) {
        label_->SetCaption(text);
        RefreshCmpImg(label_);
        Invalidate(label_);
    }
    // An open box follows the data.
    if (editOpen_) OpenValueEdit(edit_.Box(), label_->Caption());
}

void TFaderStrip::SetLevelMeterPos(int value1, int value2, int peakHold) {
    meter_->SetLevels(value1, value2, peakHold);
}

void TFaderStrip::SetLevelMeterPos(int value1, int value2, int peakHold, DWORD now) {
    meter_->SetLevelsAt(value1, value2, peakHold, now);
}

void TFaderStrip::SetColor(TColor c) {
    if (c == Color()) return;
    TControl::SetColor(c);
    // Only the active strip colour gives the meter its active shade; any other colour brings back
    // the normal one.
    meter_->SetColor(c == kActiveStripColor ? kActiveMeterColor : kMeterColor);
    fader_->SetColor(c);
    Redraw();
}

void TFaderStrip::SetFaderLocked(int locked) {
    SetLocked(locked);
    THvCustomControl::SetFaderLocked(locked);
}

void TFaderStrip::ExitMouseDrag() {
    if (!dragging_) return;
    dragging_ = false;
    // The fader ends its drag as on a release, and its knob-up finds the
    // strip's flag clear already, so the owner hears nothing.
    fader_->Perform(WM_LBUTTONUP, MK_LBUTTON, MAKELPARAM(0, 0));
}

void TFaderStrip::HideEditBox() {
    if (!editOpen_) return;
    // Cleared before the box is hidden, so that an exit event caused by the hiding finds the flag
    // down and the typed text is dropped.
    editOpen_ = false;
    edit_.Box()->SetVisible(false);
}

void TFaderStrip::CreateWnd() {
    THvCustomControl::CreateWnd();
    // A fader starts with its knob hidden; it appears once the strip has a window.
    fader_->SetKnobShow(true);
    fader_->SetEnabled(true);
    RefreshCmpImg(nullptr);
}

void TFaderStrip::Paint() {
    FuncTracer trace(traceName_);
    THvCustomControl::Paint();
}

// The label is brought up to date before the owner is told, so a handler finds the strip already
// showing the new level.
void TFaderStrip::FaderChange(TObject*, int position) {
    label_->SetCaption(UnicodeString(ValueText(position)));
    label_->Invalidate();
    Redraw();
    if (OnChange) OnChange(this, position);
}

void TFaderStrip::KnobMouseDown(IHvBase* Sender) {
    if (dragging_) return;
    dragging_ = true;
    // Sender is the fader here, whereas OnChange passes the strip itself.
    if (OnFaderMouseDown) OnFaderMouseDown(Sender);
}

void TFaderStrip::KnobMouseUp(IHvBase* Sender) {
    if (!dragging_) return;
    dragging_ = false;
    if (OnFaderMouseUp) OnFaderMouseUp(Sender);
}

void TFaderStrip::LabelDblClick() {
    if (editOpen_ || GetLocked()) return;
    editOpen_ = true;
    OpenValueEdit(edit_.Box(), label_->Caption());
}

void TFaderStrip::OnEditEnter(TObject*) { CloseInputMethod(this); }

void TFaderStrip::OnEditKeyPress(TObject*, char16_t& Key) { SwallowEnter(Key); }

void TFaderStrip::OnFaderExEditKeyDown(TObject*, WORD& Key, TShiftState) {
    // The callback takes the same path as leaving the box, so a level accepted by key and one
    // accepted by losing the focus are treated alike.
    ValueEditKeyDown(Key, editOpen_, edit_.Box(), [this] { OnFaderExEditExit(edit_.Box()); });
}

void TFaderStrip::OnFaderExEditExit(TObject*) {
    if (!editOpen_) return;
    // Cleared first so that a second exit event, such as one raised by hiding the box below,
    // returns at once and does not report the level twice.
    editOpen_ = false;
    int level = TypedLevel(edit_.Box()->Text(), SimpleMode == 3 ? FaderTextToLevel2 : FaderTextToLevel);
    // Taken before the owner's handler runs, because that handler may destroy the strip. The held
    // token can still be read afterwards, and no member may be touched once it says false.
    auto alive = AliveToken().lock();
    // A result of -1 means no level was obtained: label, fader and owner keep the old value and
    // the box just closes.
    if (level != -1) {
        label_->SetCaption(UnicodeString(ValueText(level)));
        label_->Invalidate();
        fader_->SetPosition(level);
        fader_->Invalidate();
        // Raised by hand, as the fader's SetPosition never reports a change.
        if (OnChange) OnChange(this, level);
        if (!*alive) return;
    }
    edit_.Box()->SetVisible(false);
    Redraw();
}

// --- TFaderEx -----------------------------------------------------------------------------

TFaderEx::TFaderEx(TComponent* owner) : TFaderStrip(owner, 1, false, faderExArt, "TFaderEx::Paint") {}

TFaderEx::TFaderEx(TComponent* owner, unsigned char simpleMode)
    : TFaderStrip(owner, simpleMode, true, faderExArt, "TFaderEx::Paint") {}

void TFaderEx::SetLevelVisible(bool v) {
    if (v == levelVisible_) return;
    levelVisible_ = v;
    // With the meter hidden, the well painted by MakeCmpImg shows in its place.
    LevelMeter()->SetVisible(v);
    RefreshCmpImg(nullptr);
    Invalidate();
}

void TFaderEx::MakeCmpImg() {
    TBitmap* image = GetDBuf();
    if (!image) return;
    TCanvas* c = image->Canvas();
    c->Brush()->SetColor(Color());
    c->FillRect(Rect(0, 0, Width(), Height()));
    c->Brush()->SetColor(kMeterColor);
    // The well is 20 pixels wide and ends where the fader begins, at x = 20.
    c->FillRect(kMeterWell);
}

// --- TFaderSTEx ---------------------------------------------------------------------------

TFaderSTEx::TFaderSTEx(TComponent* owner) : TFaderStrip(owner, 1, false, faderSTExArt, "TFaderSTEx::Paint") {}

TFaderSTEx::TFaderSTEx(TComponent* owner, unsigned char simpleMode)
    : TFaderStrip(owner, simpleMode, true, faderSTExArt, "TFaderSTEx::Paint") {}

// The always visible meter covers its own place; no separate well.
void TFaderSTEx::MakeCmpImg() {
    TBitmap* image = GetDBuf();
    if (!image) return;
    image->Canvas()->Brush()->SetColor(Color());
    image->Canvas()->FillRect(Rect(0, 0, Width(), Height()));
}
