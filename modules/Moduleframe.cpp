/*
 * Provides the common base of the strip modules and the helpers that make their child controls
 * from table rows. The base keeps a normal and an active colour, passes the one in use to the
 * children through ColorChildren, and redraws after each change. Derived strips start their
 * background with FillBack and add lines with DrawRule. Switches are made in two steps,
 * NewModuleSwitch and then ApplySwitchRow, while labels and bars are finished in one call.
 */
#include "Moduleframe.h"

#include <cstring>

#include "Databar.h"
#include "Hvcommon.h"

// Type 3 and any unlisted number give orange. Type 4 is blue here, whereas the big switches show
// it as orange.
TEnumImage SwitchCodeOfType(int type) {
    switch (type) {
        case 1: return csSGreen;
        case 2: return csSRed;
        case 4: return csSBlue;
        default: return csSOrange;
    }
}

AnsiString RowText(const char* field, std::size_t size) {
    // The search stops at the field's size, so a text that fills its field needs no terminating
    // zero: "PRE" in 8 bytes gives length 3, eight letters give 8.
    const void* end = std::memchr(field, 0, size);
    std::size_t n = end ? static_cast<std::size_t>(static_cast<const char*>(end) - field) : size;
    return AnsiString(field, static_cast<int>(n));
}

void MoveChild(TControl* child, const TModulePlace& at) {
    // Only the position comes from the row; its width and height are ignored and the child keeps
    // its own size.
    child->SetBounds(at.Left, at.Top, child->Width(), child->Height());
}

void ApplyLabelRow(TLabel* label, const TModuleLabelRow& row) {
    label->Font()->SetSize(row.FontSize);
    // The style is built from an empty set, so a row that is not bold also clears a bold style set
    // earlier.
    TFontStyles style;
    if (row.Bold) style << fsBold;
    label->Font()->SetStyle(style);
    label->SetTop(row.Top);
    label->SetLeft(row.Left);
    label->SetCaption(UnicodeString(RowText(row.Text)));
}

// --- TStripModule ---------------------------------------------------------------------------

TStripModule::TStripModule(TComponent* owner, unsigned char simpleMode, int width, int height, const char* traceName)
    : THvCustomControl(owner), SimpleMode(simpleMode), traceName_(traceName) {
    SetBounds(Left(), Top(), width, height);
    // The qualified call only stores the colour; it skips ColorChildren and Redraw, since a
    // derived strip has no children yet.
    TControl::SetColor(kStripColor);
}

TStripModule::~TStripModule() = default;

void TStripModule::Redraw() {
    RefreshCmpImg(nullptr);
    Invalidate();
}

void TStripModule::SetColor(TColor c) {
    if (c == Color()) return;
    TControl::SetColor(c);
    // While the strip is active its children keep the active colour; the new one is only stored
    // and reaches them when SetActive(false) is called.
    if (!active_) ColorChildren(c);
    Redraw();
}

void TStripModule::SetActColor(TColor c) {
    if (c == actColor_) return;
    actColor_ = c;
    // The reverse of SetColor: an inactive strip stores the colour and passes it on once it
    // becomes active.
    if (active_) ColorChildren(c);
    Redraw();
}

void TStripModule::SetActive(bool v) {
    if (v == active_) return;
    // The flag changes before ShownColor() is asked, so the children get the colour of the new
    // state.
    active_ = v;
    ColorChildren(ShownColor());
    Redraw();
}

void TStripModule::CreateWnd() {
    THvCustomControl::CreateWnd();
    SetColor(Color());
}

void TStripModule::Paint() {
    // The tracer is a local object, so it lives until the base class has finished painting.
    FuncTracer trace(traceName_);
    THvCustomControl::Paint();
}

TCanvas* TStripModule::FillBack() {
    TBitmap* image = GetDBuf();
    // Callers may get null here and can hand it straight to DrawRule, which accepts it.
    if (!image) return nullptr;
    TCanvas* c = image->Canvas();
    c->Brush()->SetColor(ShownColor());
    c->FillRect(Rect(0, 0, Width(), Height()));
    return c;
}

void TStripModule::RefreshBack() { FillBack(); }

void TStripModule::DrawRule(TCanvas* c, int x1, int y1, int x2, int y2, int width) {
    if (!c) return;
    // Colour, style and width are all set on each call, so a rule does not depend on what the pen
    // drew before.
    c->Pen()->SetColor(clBlack);
    c->Pen()->SetStyle(psSolid);
    c->Pen()->SetWidth(width);
    c->MoveTo(x1, y1);
    c->LineTo(x2, y2);
}

// --- Children made from rows ---------------------------------------------------------------

TLabel* NewRowLabel(TWinControl* parent, const TModuleLabelRow& row, TColor colour) {
    // The parent is passed as owner too, so it frees the label; callers must not delete it.
    auto* label = new TLabel(parent);
    label->SetAutoSize(true);
    label->SetAlignment(taCenter);
    label->SetLayout(tlCenter);
    label->SetParentColor(false);
    label->SetColor(colour);
    label->SetTransparent(false);
    label->Font()->SetName("Tahoma");
    label->Font()->SetSize(row.FontSize);
    label->Font()->SetColor(clSilver);
    label->Font()->SetCharset(ANSI_CHARSET);
    TFontStyles style;
    if (row.Bold) style << fsBold;
    label->Font()->SetStyle(style);
    label->SetCaption(UnicodeString(RowText(row.Text)));
    label->SetLeft(row.Left);
    label->SetTop(row.Top);
    label->SetParent(parent);
    return label;
}

TSwitchBtnSmall* NewModuleSwitch(TWinControl* parent) {
    auto* sw = new TSwitchBtnSmall(parent);
    sw->SetParent(parent);
    return sw;
}

void ApplySwitchRow(TSwitchBtnSmall* sw, const TModuleSwitchRow& row, TSwitchChangeEvent onChange) {
    // Automatic sizing is switched off first so that the caption set below cannot change the row's
    // size.
    sw->SetAutoSize(false);
    sw->SetBounds(row.Place.Left, row.Place.Top, row.Place.Width, row.Place.Height);
    sw->Font()->SetSize(6);
    sw->SetCaption(RowText(row.Caption));
    sw->SetBtnCode(SwitchCodeOfType(row.Type));
    sw->SetBtnEnabled(true);
    sw->OnChange = std::move(onChange);
}

TDataBarEx* NewRowBar(TWinControl* parent, const TDataBarExAcc& row, bool withMode, unsigned char simpleMode) {
    // The mode number is used only when withMode is true; otherwise the bar's own default applies.
    auto* bar = withMode ? new TDataBarEx(parent, simpleMode) : new TDataBarEx(parent);
    bar->SetBounds(row.Left, row.Top, row.Width, row.Height);
    bar->SetParam(row);
    bar->SetParent(parent);
    return bar;
}

TLabel* NewIndicatorLabel(TWinControl* parent, int left, int top, const char* text) {
    auto* label = new TLabel(parent);
    // The label keeps its fixed 9 by 10 box whatever text it is given.
    label->SetAutoSize(false);
    label->SetBounds(left, top, 9, 10);
    label->SetAlignment(taCenter);
    label->SetLayout(tlCenter);
    label->SetParentColor(false);
    label->SetColor(clBlack);
    label->SetTransparent(false);
    label->Font()->SetName("Tahoma");
    label->Font()->SetSize(7);
    label->Font()->SetColor(kIndicatorColor);
    label->Font()->SetCharset(ANSI_CHARSET);
    label->SetCaption(text);
    label->SetParent(parent);
    return label;
}

bool ShowChild(TControl* c, bool visible) {
    // The result tells the caller whether anything changed: showing a control that is already
    // visible returns false and leaves it untouched.
    if (c->Visible() == visible) return false;
    c->SetVisible(visible);
    return true;
}
