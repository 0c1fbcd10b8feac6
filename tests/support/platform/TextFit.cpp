#include "TextFit.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <typeinfo>

#include "Buttons.h"
#include "ComCtrls.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "Grids.h"
#include "StdCtrls.h"

namespace hvtest {

namespace {

// A static text keeps this much clear between the line of its frame and its text.
constexpr int kFrameMargin = 1;
// The edit line keeps this much between its frame and its text (Qt's own).
constexpr int kEditMargin = 2;
// Wide enough that no style's least width for a control counts: what a
// style adds to a text this wide is its margin alone.
constexpr int kWideText = 1000;

std::string ClassName(const TControl* control) {
    const char* mangled = typeid(*control).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && name ? name.get() : mangled;
}

// What a caption shows of its accelerator marks: "&&" is one "&", any other
// "&" marks the next character and is not drawn.
QString WithoutAccelerators(const QString& text) {
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size()) ++i;
        else if (text[i] == u'&') continue;
        out += text[i];
    }
    return out;
}

// The lines a text is drawn in: one per line break, each wrapped at
// `width` when `wrap`, as the window layer's DrawText breaks them.
QStringList Lines(const QString& text, const QFontMetrics& fm, bool wrap, int width) {
    QStringList lines;
    for (QString para : text.split(u'\n')) {
        para.remove(u'\r');
        if (wrap) lines << WrapLine(para, fm, width);
        else lines << para;
    }
    return lines;
}

// The pixels of a line drawn with its top left at `at` that its letters
// cover half of or more.
QRect Glyphs(const QString& line, const QFont& font, QPoint at) { return LetterPixels(font, line).translated(at); }

// Where a text placed in `box` by the alignment and the layout puts its
// pixels, and whether they all lie in `room`; `why` says how they do not.
bool TextInside(const QString& text, const QFont& font, const QRect& box, TAlignment align, TTextLayout layout,
                bool wrap, const QRect& room, std::string& why) {
    const QFontMetrics fm(font);
    const QStringList lines = Lines(text, fm, wrap, box.width());
    const int lineHeight = fm.height();
    const int height = lineHeight * static_cast<int>(lines.size());
    int y = box.top();
    if (layout == tlCenter) y += (box.height() - height) / 2;
    else if (layout == tlBottom) y += box.height() - height;
    for (const QString& line : lines) {
        const int advance = fm.horizontalAdvance(line);
        int x = box.left();
        if (align == taCenter) x += (box.width() - advance) / 2;
        else if (align == taRightJustify) x += box.width() - advance;
        const QRect ink = Glyphs(line, font, QPoint(x, y));
        y += lineHeight;
        if (ink.isEmpty() || room.contains(ink)) continue;
        std::ostringstream s;
        s << "its glyphs lie at " << ink.left() << ".." << ink.right() << " x " << ink.top() << ".." << ink.bottom()
          << " (\"" << line.toStdString() << "\", " << advance << " px wide) leave its room " << room.left() << ".."
          << room.right() << " x " << room.top() << ".." << room.bottom();
        why = s.str();
        return false;
    }
    return true;
}

// The part of a control's parent that shows it, in the control's own
// coordinates, across: a control past its parent's edge is cut there. A
// control wholly outside (parked by a view that lent it) is not placed, and
// keeps its own room; up and down a scroll box moves it, so only across.
QRect ShownAcross(const TControl* control, const QRect& own) {
    const TWinControl* parent = control->Parent();
    if (!parent) return own;
    const int width = parent->ClientWidth();
    if (control->Left() >= width || control->Left() + control->Width() <= 0) return own;
    return own & QRect(-control->Left(), own.top(), width, own.height());
}

// What the style adds across to a text for a control of `type`: the frame,
// the margins and, beside the text, the box of a check box or the button of
// a combo box. A text fits when the control is as wide as the text and this.
int StyleMargin(QStyle::ContentsType type, const QStyleOption& option, const QWidget* widget) {
    const QStyle* style = widget ? widget->style() : QApplication::style();
    const int height = option.fontMetrics.height();
    return style->sizeFromContents(type, &option, QSize(kWideText, height), widget).width() - kWideText;
}

// The margin a push button's style keeps each side of its caption, to
// which a speed button, a button the window layer draws itself, is held too.
int ButtonMarginEachSide() {
    QStyleOptionButton option;
    option.fontMetrics = QFontMetrics(QApplication::font());
    return StyleMargin(QStyle::CT_PushButton, option, nullptr) / 2;
}

// How far a text aligned to a side of its frame keeps from it, as Qt's
// label indents one: half an "x" of its font, and never less than the pixel
// of the other sides.
int FramedTextIndent(const QFont& font) {
    return std::max(kFrameMargin, QFontMetrics(font).horizontalAdvance(u'x') / 2);
}

std::string Needs(int needs, int has) {
    return std::to_string(needs) + " px wide, its room " + std::to_string(has) + " px";
}

// A widget's texts against one width of room.
template <class Add>
void FitsAcross(const QFont& font, const QStringList& texts, int room, Add add) {
    const QFontMetrics fm(font);
    for (const QString& text : texts) {
        const int needs = fm.horizontalAdvance(text);
        if (!text.isEmpty() && needs > room) add(text, Needs(needs, room));
    }
}

}  // namespace

std::string DescribeControl(const TControl* control) {
    std::ostringstream s;
    if (!control) return "(no control)";
    if (!control->Name.IsEmpty()) s << control->Name.ToUtf8() << " ";
    s << ClassName(control) << " at " << control->Left() << "," << control->Top() << " " << control->Width() << "x"
      << control->Height();
    for (const TControl* p = control->Parent(); p; p = p->Parent()) {
        if (!p->Name.IsEmpty()) {
            s << " in " << p->Name.ToUtf8();
            break;
        }
        s << " in " << ClassName(p);
    }
    return s.str();
}

TTextFitCheck::TTextFitCheck(std::string window) : window_(std::move(window)) {
    previous_ = SetTextDrawWatch([this](const TDrawnText& drawn) {
        // A grid's cells show whatever their data holds, cut to the cell.
        for (TControl* c = drawn.control; c; c = c->Parent())
            if (dynamic_cast<TCustomGrid*>(c)) return;
        TDrawing& d = drawings_[{drawn.control, drawn.text}];
        if (d.control.empty()) d.control = DescribeControl(drawn.control);
        const QRect ink = Glyphs(drawn.text, drawn.font, drawn.at);
        // A control draws in its own coordinates: its room is its own
        // rectangle, within the picture it draws on and the box the drawing
        // call clips to; what its parent's paint pass leaves out (a scroll
        // box's view) cuts no text of it.
        QRect room = drawn.room;
        if (drawn.control) {
            room = QRect(0, 0, drawn.control->Width(), drawn.control->Height());
            if (dynamic_cast<TSpeedButton*>(drawn.control)) {
                const int margin = ButtonMarginEachSide();
                room.adjust(margin, 0, -margin, 0);
            }
            if (!drawn.surface.isNull()) room &= drawn.surface;
            if (!drawn.box.isNull()) room &= drawn.box;
        }
        if (ink.isEmpty() || room.contains(ink)) {
            d.whole = true;
            return;
        }
        if (!d.why.empty()) return;
        std::ostringstream s;
        s << "drawn with its glyphs at " << ink.left() << ".." << ink.right() << " x " << ink.top() << ".."
          << ink.bottom() << " where its room is " << room.left() << ".." << room.right() << " x " << room.top() << ".."
          << room.bottom() << " (" << drawn.font.family().toStdString() << " " << drawn.font.pixelSize() << " px)";
        d.why = s.str();
    });
}

TTextFitCheck::~TTextFitCheck() { SetTextDrawWatch(std::move(previous_)); }

void TTextFitCheck::Add(TControl* control, const QString& text, const std::string& why) {
    TTextFault fault{DescribeControl(control), text.toStdString(), why};
    for (const TTextFault& f : faults_)
        if (f.control == fault.control && f.text == fault.text) return;
    faults_.push_back(std::move(fault));
}

std::vector<TTextFault> TTextFitCheck::Faults() const {
    std::vector<TTextFault> faults = faults_;
    for (const auto& [key, d] : drawings_) {
        if (d.whole) continue;
        TTextFault fault{d.control, key.second.toStdString(), d.why};
        bool known = false;
        for (const TTextFault& f : faults) known = known || (f.control == fault.control && f.text == fault.text);
        if (!known) faults.push_back(std::move(fault));
    }
    return faults;
}

void TTextFitCheck::Walk(TControl* root) {
    // A page of a page control is hidden while another is shown.
    if (!root || (!root->Visible() && !dynamic_cast<TTabSheet*>(root))) return;
    Check(root);
    if (auto* w = dynamic_cast<TWinControl*>(root))
        for (int i = 0; i < w->ControlCount(); ++i) Walk(w->Controls(i));
}

void TTextFitCheck::Check(TControl* control) {
    auto add = [&](const QString& text, const std::string& why) { Add(control, text, why); };
    std::string why;
    if (auto* label = dynamic_cast<TCustomLabel*>(control)) {
        QString text = control->Caption().Q();
        if (label->ShowAccelChar()) text = WithoutAccelerators(text);
        const QRect own(0, 0, control->Width(), control->Height());
        if (!text.isEmpty() && !TextInside(text, label->TextFont(), own, label->Alignment(), label->Layout(),
                                           label->WordWrap(), ShownAcross(control, own), why))
            add(text, why);
        return;
    }
    if (auto* st = dynamic_cast<TStaticText*>(control)) {
        QString text = control->Caption().Q();
        if (st->ShowAccelChar()) text = WithoutAccelerators(text);
        const TRect r = st->TextRect();
        const QRect box(r.Left, r.Top, r.Width(), r.Height());
        // Inside the frame: the border, then the outer and the inner bevel.
        int frame = st->BorderStyle() != sbsNone ? 1 : 0;
        bool lineInside = frame > 0;
        if (st->BevelKind() != bkNone)
            for (TBevelCut cut : {st->BevelOuter(), st->BevelInner()}) {
                if (cut == bvNone) continue;
                frame += st->BevelWidth();
                lineInside = cut != bvSpace;
            }
        // Inside a line drawn the text keeps a pixel clear of it, and on the
        // side it is aligned to the indent Qt gives a text in a frame.
        QRect room = QRect(0, 0, st->Width(), st->Height()).adjusted(frame, frame, -frame, -frame);
        if (lineInside) {
            const int indent = FramedTextIndent(control->Font()->Q());
            room.adjust(st->Alignment() == taLeftJustify ? indent : kFrameMargin, kFrameMargin,
                        st->Alignment() == taRightJustify ? -indent : -kFrameMargin, -kFrameMargin);
        }
        if (!text.isEmpty() &&
            !TextInside(text, control->Font()->Q(), box, st->Alignment(), tlTop, true, ShownAcross(control, room), why))
            add(text, why);
        return;
    }
    if (auto* group = dynamic_cast<TGroupBox*>(control)) {
        const QString text = control->Caption().Q();
        const QFontMetrics fm(control->Font()->Q());
        const QRect room(8, 0, std::max(0, group->Width() - 16), fm.height());
        if (!text.isEmpty() && !TextInside(text, control->Font()->Q(), QRect(9, 0, room.width(), fm.height()),
                                           taLeftJustify, tlTop, false, room, why))
            add(text, why);
        return;
    }
    auto* win = dynamic_cast<TWinControl*>(control);
    if (!win) return;
    QWidget* widget = win->Widget();
    QStyle* style = widget->style();
    // A button's label needs the room its style asks for it: inside the
    // bevel and the margins of a push button, beside the box of a check box
    // or radio button and clear of the focus frame drawn round it.
    if (auto* b = qobject_cast<QAbstractButton*>(widget)) {
        QStyleOptionButton option;
        option.initFrom(b);
        option.text = b->text();
        QStyle::ContentsType type = QStyle::CT_PushButton;
        if (qobject_cast<QCheckBox*>(b)) type = QStyle::CT_CheckBox;
        else if (qobject_cast<QRadioButton*>(b)) type = QStyle::CT_RadioButton;
        else if (auto* push = qobject_cast<QPushButton*>(b); push && push->isDefault())
            option.features = QStyleOptionButton::DefaultButton;
        FitsAcross(b->font(), {WithoutAccelerators(b->text())}, b->width() - StyleMargin(type, option, b), add);
        return;
    }
    if (auto* combo = dynamic_cast<TCustomComboBox*>(control)) {
        auto* q = qobject_cast<QComboBox*>(widget);
        if (!q) q = widget->findChild<QComboBox*>();
        if (!q) return;
        QStringList texts;
        for (int i = 0; i < combo->Items()->Count(); ++i) texts << combo->Items()->Strings(i).Q();
        if (combo->Style() != csDropDownList) texts << combo->GetText().Q();
        int room = 0;
        if (combo->Style() == csSimple) {
            // The simple style's edit line spans the box less three pixels a side.
            room = q->width() - 6 - 2 * kEditMargin;
        } else {
            QStyleOptionComboBox option;
            option.initFrom(q);
            option.editable = combo->Style() == csDropDown;
            option.frame = q->hasFrame();
            option.subControls = QStyle::SC_All;
            const QRect field = style->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, q);
            room = field.width() - (option.editable ? 2 * kEditMargin : 2);
        }
        FitsAcross(q->font(), texts, room, add);
        return;
    }
    if (auto* edit = dynamic_cast<TCustomEdit*>(control)) {
        auto* line = qobject_cast<QLineEdit*>(widget);
        if (!line) line = widget->findChild<QLineEdit*>();
        if (!line) return;
        QString text = line->text();
        if (line->echoMode() == QLineEdit::Password && edit->PasswordChar())
            text = QString(text.size(), QChar(edit->PasswordChar()));
        QStyleOptionFrame option;
        option.initFrom(line);
        option.rect = line->rect();
        option.lineWidth = line->hasFrame() ? style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, line) : 0;
        option.midLineWidth = 0;
        option.state |= QStyle::State_Sunken;
        const QRect contents = style->subElementRect(QStyle::SE_LineEditContents, &option, line);
        const QMargins margins = line->textMargins();
        const int room = contents.width() - margins.left() - margins.right() - 2 * kEditMargin;
        FitsAcross(line->font(), {text}, room, add);
        return;
    }
}

std::string TTextFitCheck::Report() const {
    std::ostringstream s;
    for (const TTextFault& f : Faults())
        s << window_ << ": " << f.control << ": \"" << f.text << "\": " << f.why << "\n";
    return s.str();
}

void ExpectTextsFit(TControl* root, const std::string& window, const std::function<void()>& draw) {
    TTextFitCheck check(window);
    if (draw) draw();
    check.Walk(root);
    EXPECT_TRUE(check.Faults().empty()) << check.Report();
}

}  // namespace hvtest
