// Spin edits: a number edit with arrows.
#include <QLineEdit>
#include <QToolButton>

#include "ErrorBarrier.h"
#include "Spin.h"

namespace {
// Keeps a number purely as the edit's text: Value parses it and SetValue writes it back, both
// through CheckValue. The arrow buttons and the Up and Down keys share UpClick and DownClick,
// which do nothing when the box is read-only. The buttons are children of the line edit, placed
// again at each resize.
constexpr int kButtonWidth = 15;
}

TSpinEdit::TSpinEdit(TComponent* owner) : TCustomEdit(owner) {
    auto* edit = static_cast<QLineEdit*>(ClientWidget());
    auto make = [&](Qt::ArrowType arrow) {
        auto* b = new QToolButton(edit);
        b->setArrowType(arrow);
        // Clicking an arrow leaves the focus in the edit.
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRepeat(true);
        b->setCursor(Qt::ArrowCursor);
        b->show();
        return b;
    };
    up_ = make(Qt::UpArrow);
    down_ = make(Qt::DownArrow);
    QObject::connect(up_, &QToolButton::clicked, up_, GuardedSlot([this] { UpClick(); }));
    QObject::connect(down_, &QToolButton::clicked, down_, GuardedSlot([this] { DownClick(); }));
    SetText("0");
    PlaceButtons();
}

TSpinEdit::~TSpinEdit() {
    // The slots capture this, so they are cut off before the object goes.
    QObject::disconnect(up_, nullptr, up_, nullptr);
    QObject::disconnect(down_, nullptr, down_, nullptr);
}

int TSpinEdit::CheckValue(int v) const {
    if (maxValue_ == minValue_) return v;
    if (v < minValue_) return minValue_;
    if (v > maxValue_) return maxValue_;
    return v;
}

int TSpinEdit::Value() const {
    bool ok = false;
    int v = Text().Q().trimmed().toInt(&ok);
    // With limits 5 and 10, the text "12" gives 10 and "abc" gives 5.
    return CheckValue(ok ? v : minValue_);
}

void TSpinEdit::SetValue(int v) { SetText(IntToStr(CheckValue(v))); }

void TSpinEdit::UpClick() {
    if (!ReadOnly()) SetValue(Value() + increment_);
}

void TSpinEdit::DownClick() {
    if (!ReadOnly()) SetValue(Value() - increment_);
}

void TSpinEdit::KeyDown(WORD& key, TShiftState shift) {
    // A step changes the text and so raises OnChange, whose handler may free this control.
    auto alive = AliveToken().lock();
    if (key == VK_UP) UpClick();
    else if (key == VK_DOWN) DownClick();
    if (*alive) TCustomEdit::KeyDown(key, shift);
}

void TSpinEdit::KeyPress(char16_t& key) {
    // Codes below 32 let Backspace and the clipboard keys through; Return is swallowed.
    bool valid = (key >= u'0' && key <= u'9') || key == u'-' || key == u'+' || (key < 32 && key != VK_RETURN);
    if (!editorEnabled_ && key >= 32) valid = false;
    if (!valid) key = 0;
    if (key) TCustomEdit::KeyPress(key);
}

void TSpinEdit::Resize() {
    PlaceButtons();
    TCustomEdit::Resize();
}

void TSpinEdit::PlaceButtons() {
    if (!up_) return;
    auto* edit = static_cast<QLineEdit*>(ClientWidget());
    // The lower arrow takes the odd pixel: a height of 21 gives 9 and 10.
    int h = Height(), half = h / 2;
    up_->setGeometry(Width() - kButtonWidth - 2, 1, kButtonWidth, half - 1);
    down_->setGeometry(Width() - kButtonWidth - 2, half, kButtonWidth, h - half - 1);
    edit->setTextMargins(0, 0, kButtonWidth + 2, 0);
}
