/*
 * Base behaviour for panels that show one channel's block: the stored channel and Type, the
 * background fill, and helpers for child controls. The helpers fall into stages: the New functions
 * create children, the Arm functions set their looks and handlers once the window exists, and the
 * Place functions apply a table row during a layout. RefreshModule runs the derived panel's
 * RefreshCmp, which reads the stored Type, so the Type has to be set first.
 */
#include "Parampanel.h"

#include "Hvcommon.h"

TEnumBigImage BigImageOfKind(int kind) {
    switch (kind) {
        case 1: return csLGreen;
        case 2: return csLRed;
        default: return csLOrange;
    }
}

// Only the pointer to paintTrace is kept, so the text must outlive the panel, as a string literal
// does.
TParamPanel::TParamPanel(TComponent* owner, const char* paintTrace, int width, int height, TColor colour, int type,
                         unsigned char simpleMode)
    : THvCustomControl(owner), paintTrace_(paintTrace), type_(type) {
    SimpleMode = simpleMode;
    SetBounds(Left(), Top(), width, height);
    // The base setter is called directly because the panel's own SetColor would also address
    // followers and redraw, and no children exist yet.
    TControl::SetColor(colour);
}

TParamPanel::~TParamPanel() = default;

void TParamPanel::SetChNumber(int ch) {
    if (ch != chNumber_) chNumber_ = ch;
}

void TParamPanel::SetColor(TColor c) {
    if (c == Color()) return;
    TControl::SetColor(c);
    ColorFollowers(c);
    Redraw();
}

void TParamPanel::Redraw() {
    // Invalidate only asks for a later paint, so the image is refreshed before it.
    RefreshCmpImg(nullptr);
    Invalidate();
}

void TParamPanel::LayoutOnChange(int ch, int type) {
    if (ch != chNumber_) {
        // The Type is stored ahead of the layout, which reads it.
        type_ = type;
        SetChNumber(ch);
        RefreshModule();
    } else if (type != type_) {
        type_ = type;
        RefreshModule();
    }
}

void TParamPanel::CreateWnd() {
    THvCustomControl::CreateWnd();
    bevelOuter_ = bvRaised;
}

void TParamPanel::Paint() {
    FuncTracer trace(paintTrace_);
    THvCustomControl::Paint();
}

TCanvas* TParamPanel::FillBack(TColor colour) {
    // Without an image there is nothing to draw on; callers that go on drawing must test for the
    // null result.
    TBitmap* image = GetDBuf();
    if (!image) return nullptr;
    TCanvas* c = image->Canvas();
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(colour);
    c->FillRect(Rect(0, 0, Width(), Height()));
    return c;
}

void TParamPanel::RefreshBack() { FillBack(Color()); }

void TParamPanel::Rule(TCanvas* c, int x, int top, int bottom) {
    c->Pen()->SetStyle(psSolid);
    c->Pen()->SetColor(clBlack);
    c->Pen()->SetWidth(2);
    c->MoveTo(x, top);
    c->LineTo(x, bottom);
}

TSwitchBtnBig* TParamPanel::NewBigSwitch(const TPanelSwitchRow& row, bool withSize) {
    auto* sw = new TSwitchBtnBig(this);
    // Without withSize the row gives only the place, and the switch keeps the size it was created
    // with.
    if (withSize) sw->SetBounds(row.Left, row.Top, row.Width, row.Height);
    else sw->SetBounds(row.Left, row.Top, sw->Width(), sw->Height());
    sw->SetParent(this);
    return sw;
}

void TParamPanel::ArmBigSwitch(TSwitchBtnBig* sw, const TPanelSwitchRow& row, TSwitchChangeEvent handler) {
    sw->SetAutoSize(false);
    sw->SetCaption(row.Caption);
    sw->SetBtnCode(BigImageOfKind(row.Kind));
    sw->SetBtnEnabled(true);
    sw->OnChange = std::move(handler);
}

namespace {

bool Moved(TControl* c, int left, int top) { return c->Left() != left || c->Top() != top; }

// Whether a knob holds a set-up row already, as its setters would store it.
bool HoldsRow(const TKnobEdit* k, const TPnlTypeIni& row) {
    // Min may be the larger end of the range, so the bounds are sorted before Ref is clamped: with
    // 0 and 255, a Ref of 300 is compared as 255.
    const int low = row.Min < row.Max ? row.Min : row.Max;
    const int high = row.Min < row.Max ? row.Max : row.Min;
    const int ref = row.Ref < low ? low : (row.Ref > high ? high : row.Ref);
    // A Response of 0 is compared as 1.0, and a Direction outside 0 to 1 or a Type outside 0 to 3
    // is left out of the comparison; otherwise such a row would count as changed at every layout.
    return k->Min() == row.Min && k->Max() == row.Max && k->Ref() == ref && k->Nominal() == row.Nominal &&
           (row.Direction < 0 || row.Direction > 1 || k->Direction() == row.Direction) &&
           k->Response() == (row.Response == 0 ? 1.0f : row.Response) &&
           (row.Type < 0 || row.Type > 3 || k->Type() == row.Type) && k->KnobImage() == row.KnobImage &&
           k->UpperColor() == row.UpperColor && k->LowerColor() == row.LowerColor && k->StartColor() == row.StartColor;
}

}  // namespace

// Asking also records the Type, so a second call without a Type change answers false. The initial
// -1 makes the first call answer true for Type 0 too.
bool TParamPanel::NewLayoutType() {
    if (layoutType_ == type_) return false;
    layoutType_ = type_;
    return true;
}

bool TParamPanel::ShowChild(TControl* child, bool visible) {
    if (child->Visible() == visible) return false;
    child->SetVisible(visible);
    return true;
}

bool TParamPanel::PlaceBigSwitch(TSwitchBtnBig* sw, const TPanelSwitchRow& row, bool visible) {
    // The comparison has to come before the setters, since afterwards the child would match the
    // row.
    const bool changed = Moved(sw, row.Left, row.Top) || sw->GetCaption() != row.Caption ||
                         sw->BtnCode() != BigImageOfKind(row.Kind) || sw->Visible() != visible;
    sw->SetBounds(row.Left, row.Top, sw->Width(), sw->Height());
    sw->SetCaption(row.Caption);
    sw->SetBtnCode(BigImageOfKind(row.Kind));
    sw->SetVisible(visible);
    return changed;
}

TKnobEditEx* TParamPanel::NewKnob(int form, const TPanelKnobRow& row, bool withSimpleMode) {
    auto* knob = withSimpleMode ? new TKnobEditEx(this, form, SimpleMode) : new TKnobEditEx(this, form);
    knob->SetBounds(row.Left, row.Top, knob->Width(), knob->Height());
    knob->SetParent(this);
    return knob;
}

bool TParamPanel::PlaceKnob(TKnobEditEx* knob, const TPanelKnobRow& row, bool visible, const TPnlTypeIni* setup) {
    // A null setup leaves the knob's parameters alone and out of the comparison.
    const bool changed = Moved(knob, row.Left, row.Top) || knob->Visible() != visible || knob->Label() != row.Caption ||
                         knob->Unit() != row.Unit || (setup && !HoldsRow(knob->Knob(), *setup));
    knob->SetBounds(row.Left, row.Top, knob->Width(), knob->Height());
    knob->SetVisible(visible);
    knob->SetLabel(row.Caption);
    knob->SetUnit(row.Unit);
    if (setup) knob->SetKnobParam(setup);
    return changed;
}

TLabel* TParamPanel::NewCaptionLabel(const TPanelLabelRow& row, int width, int height, int fontSize, bool transparent) {
    auto* label = new TLabel(this);
    // Automatic size goes off first, so that the label keeps the width and height given below.
    label->SetAutoSize(false);
    label->SetAlignment(taCenter);
    label->SetLayout(tlCenter);
    label->SetParentColor(false);
    label->SetParentFont(false);
    label->Font()->SetColor(kPanelTextColor);
    label->Font()->SetCharset(0);
    label->Font()->SetName("Tahoma");
    label->Font()->SetSize(fontSize);
    label->SetBounds(row.Left, row.Top, width, height);
    label->SetCaption(row.Text);
    // This takes the colour of the moment; later changes reach the label only if the panel's
    // ColorFollowers passes them on.
    label->SetColor(Color());
    label->SetTransparent(transparent);
    label->SetParent(this);
    return label;
}

bool TParamPanel::PlaceLabel(TLabel* label, const TPanelLabelRow& row, bool visible) {
    const bool changed =
        Moved(label, row.Left, row.Top) || label->Caption() != UnicodeString(row.Text) || label->Visible() != visible;
    label->SetBounds(row.Left, row.Top, label->Width(), label->Height());
    label->SetCaption(row.Text);
    label->SetVisible(visible);
    return changed;
}

TSwPanel* TParamPanel::NewSwPanel(const TPanelRectRow& rect) {
    auto* sw = new TSwPanel(this);
    sw->SetBounds(rect.Left, rect.Top, rect.Width, rect.Height);
    sw->SetParent(this);
    return sw;
}

void TParamPanel::ArmSwPanel(TSwPanel* sw, const TPanelSwPanelRow& row, TSwitchChangeEvent handler) {
    sw->Font()->SetColor(row.FontColor);
    sw->SetTrueStr(row.OnText);
    sw->SetFalseStr(row.OffText);
    // The state is set before the handler is attached, so this reset cannot reach the new handler.
    sw->SetBtnState(false);
    sw->SetColor(kSwPanelColor);
    sw->OnChange = std::move(handler);
}

// The chosen switch must not be among the others, or the loop would turn it off and enable it
// again.
void TParamPanel::SelectOne(TSwitchBtnBig* chosen, std::initializer_list<TSwitchBtnBig*> others) {
    chosen->SetBtnState(true);
    chosen->SetEnabled(false);
    for (TSwitchBtnBig* sw : others) {
        sw->SetBtnState(false);
        sw->SetEnabled(true);
    }
}

void TParamPanel::ShowItem(TComboControl* combo, int index) {
    // With four items, 0 to 3 are selected, while -1 and 4 fall through to the blank display.
    if (index >= 0 && index < combo->Items()->Count()) {
        combo->SetItemIndex(index);
        return;
    }
    // A combo that is already blank is left alone, which spares a repaint.
    if (combo->ItemIndex() == -1 && combo->TextLabel()->Caption().IsEmpty()) return;
    combo->ListBox()->SetItemIndex(-1);
    combo->TextLabel()->SetCaption(UnicodeString());
    combo->Invalidate();
}
