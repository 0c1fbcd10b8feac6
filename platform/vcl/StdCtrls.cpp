#include "StdCtrls.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStyledItemDelegate>
#include <QValidator>

#include <algorithm>
#include <map>
#include <unordered_map>

#include "DeviceContext.h"
#include "ErrorBarrier.h"
#include "TextDrawWatch.h"
#include "WidgetHost.h"

namespace {

void* ObjectOf(const QVariant& v) { return reinterpret_cast<void*>(v.value<quintptr>()); }
QVariant VariantOf(void* object) { return QVariant::fromValue(reinterpret_cast<quintptr>(object)); }

// Marks what the program changes in its scope, through a control's flag, so
// that the widget's notices of those changes raise no event. Nests.
class ByProgram {
public:
    explicit ByProgram(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
    ~ByProgram() { flag_ = was_; }
    ByProgram(const ByProgram&) = delete;
    ByProgram& operator=(const ByProgram&) = delete;

private:
    bool& flag_;
    bool was_;
};

// Sets a palette role pair (background and text) of a widget from the
// control's colour and font colour.
void ApplyColours(QWidget* w, QPalette::ColorRole background, TColor color, TColor text) {
    QPalette pal = w->palette();
    pal.setColor(background, ToQColor(color));
    pal.setColor(QPalette::Active, QPalette::Text, ToQColor(text));
    pal.setColor(QPalette::Inactive, QPalette::Text, ToQColor(text));
    pal.setColor(QPalette::Active, QPalette::WindowText, ToQColor(text));
    pal.setColor(QPalette::Inactive, QPalette::WindowText, ToQColor(text));
    pal.setColor(QPalette::Disabled, QPalette::Text, ToQColor(clGrayText));
    pal.setColor(QPalette::Disabled, QPalette::WindowText, ToQColor(clGrayText));
    pal.setColor(QPalette::Disabled, background, ToQColor(clBtnFace));
    // Setting a palette sends the widget and its children change events and
    // polishes it again: an edit box gets its colours several times while it
    // is built, mostly the same ones.
    if (w->testAttribute(Qt::WA_SetPalette) && pal == w->palette()) return;
    w->setPalette(pal);
}

}  // namespace

// --- Item strings -----------------------------------------------------------------------

UnicodeString TItemStrings::Strings(int index) const { return Valid(index) ? DoGet(index) : UnicodeString(); }

void TItemStrings::SetStrings(int index, const UnicodeString& s) {
    if (Valid(index)) DoSet(index, s);
}

void* TItemStrings::Objects(int index) const { return Valid(index) ? DoGetObject(index) : nullptr; }

void TItemStrings::SetObjects(int index, void* object) {
    if (Valid(index)) DoSetObject(index, object);
}

int TItemStrings::AddObject(const UnicodeString& s, void* object) {
    int index = Count();
    DoInsert(index, s, object);
    return index;
}

void TItemStrings::InsertObject(int index, const UnicodeString& s, void* object) {
    if (index < 0 || index > Count()) return;
    DoInsert(index, s, object);
}

void TItemStrings::Delete(int index) {
    if (Valid(index)) DoDelete(index);
}

int TItemStrings::IndexOf(const UnicodeString& s) const {
    for (int i = 0; i < Count(); ++i)
        if (DoGet(i).CompareIC(s) == 0) return i;
    return -1;
}

int TItemStrings::IndexOfObject(const void* object) const {
    for (int i = 0; i < Count(); ++i)
        if (DoGetObject(i) == object) return i;
    return -1;
}

void TItemStrings::Assign(const TStringList& list) {
    DoClear();
    AddStrings(list);
}

void TItemStrings::AddStrings(const TStringList& list) { DoInsertList(Count(), list); }

void TItemStrings::DoInsertList(int index, const TStringList& list) {
    for (int i = 0; i < list.Count(); ++i) DoInsert(index + i, list.Strings(i), list.Objects(i));
}

UnicodeString TItemStrings::Text() const {
    TStringList lines;
    for (int i = 0; i < Count(); ++i) lines.Add(DoGet(i));
    return lines.Text();
}

void TItemStrings::SetText(const UnicodeString& text) {
    TStringList lines;
    lines.SetText(text);
    Assign(lines);
}

// --- Label --------------------------------------------------------------------------------

TCustomLabel::TCustomLabel(TComponent* owner) : TGraphicControl(owner) {
    ControlStyle << csOpaque;
    SetBounds(0, 0, 65, 17);
    SetAutoSize(true);
}

void TCustomLabel::SetAlignment(TAlignment a) {
    if (a == alignment_) return;
    alignment_ = a;
    Invalidate();
}

void TCustomLabel::SetLayout(TTextLayout l) {
    if (l == layout_) return;
    layout_ = l;
    Invalidate();
}

void TCustomLabel::SetTransparent(bool t) {
    if (t == transparent_) return;
    transparent_ = t;
    if (t) ControlStyle >> csOpaque;
    else ControlStyle << csOpaque;
    Invalidate();
}

void TCustomLabel::SetWordWrap(bool w) {
    if (w == wordWrap_) return;
    wordWrap_ = w;
    AdjustBounds();
    Invalidate();
}

void TCustomLabel::SetShowAccelChar(bool s) {
    if (s == showAccelChar_) return;
    showAccelChar_ = s;
    AdjustBounds();
    Invalidate();
}

void TCustomLabel::SetAutoSize(bool v) {
    if (v == AutoSize()) return;
    TGraphicControl::SetAutoSize(v);
    AdjustBounds();
}

void TCustomLabel::TextChanged() {
    AdjustBounds();
    Invalidate();
}

void TCustomLabel::FontChanged() {
    TGraphicControl::FontChanged();
    AdjustBounds();
}

UINT TCustomLabel::DrawFlags() const {
    UINT flags = DT_EXPANDTABS;
    if (wordWrap_) flags |= DT_WORDBREAK;
    if (alignment_ == taCenter) flags |= DT_CENTER;
    else if (alignment_ == taRightJustify) flags |= DT_RIGHT;
    if (!showAccelChar_) flags |= DT_NOPREFIX;
    return flags;
}

namespace {

// The size of a label's text, measured as its drawing measures it. The last
// measurement is kept: every new label measures the same empty caption in
// the same font, and a view builds hundreds of labels. (Kept until the
// process ends: a font must not be freed after the application object.)
TRect MeasuredText(const QFont& font, const UnicodeString& text, int width, UINT flags) {
    struct Measured {
        QFont font;
        UnicodeString text;
        int width = -1;
        UINT flags = 0;
        TRect size;
    };
    static Measured* last = new Measured;
    if (width == last->width && flags == last->flags && text == last->text && font == last->font) return last->size;
    TDeviceContext dc;
    dc.font = font;
    TRect r(0, 0, width, 0);
    DrawText(&dc, text.c_str(), -1, &r, flags | DT_CALCRECT);
    *last = {font, text, width, flags, r};
    return r;
}

// How far the first and the last letter of a line reach past its advance
// (a letter may draw left of its origin or right of its advance).
int Overhang(const QFontMetrics& fm, const QString& line) {
    if (line.isEmpty()) return 0;
    return std::max(0, -fm.leftBearing(line.front())) + std::max(0, -fm.rightBearing(line.back()));
}

// The caption's lines as the label draws them.
QStringList CaptionLines(const UnicodeString& caption, bool showAccelChar) {
    QString text = caption.Q();
    if (showAccelChar) {
        QString out;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i] == u'&' && i + 1 < text.size()) ++i;
            else if (text[i] == u'&') continue;
            out += text[i];
        }
        text = out;
    }
    QStringList lines = text.split(u'\n');
    for (QString& l : lines) l.remove(u'\r');
    return lines;
}

// Whether each line, placed in `width` as the alignment places it, shows
// whole: at once when it lies within by its advance and its letters' reach,
// else when what its letters cover does.
bool LinesFit(const QFont& font, const QStringList& lines, int width, TAlignment alignment) {
    const QFontMetrics fm(font);
    for (const QString& l : lines) {
        const int advance = MeasureTextLine(font, l).width();
        if (advance + Overhang(fm, l) <= width) continue;
        const QRect ink = LetterPixels(font, l);
        if (ink.isEmpty()) continue;
        int x = 0;
        if (alignment == taCenter) x = (width - advance) / 2;
        else if (alignment == taRightJustify) x = width - advance;
        if (x + ink.left() < 0 || x + ink.right() >= width) return false;
    }
    return true;
}

// The pixel size a caption is drawn in, placed in a width by an alignment.
int FittingPixelSize(const QFont& font, const QStringList& lines, int width, TAlignment alignment) {
    if (LinesFit(font, lines, width, alignment)) return font.pixelSize();
    QFont smaller = font;
    for (int px = font.pixelSize() - 1; px >= (font.pixelSize() * 3 + 3) / 4 && px > 0; --px) {
        smaller.setPixelSize(px);
        if (LinesFit(smaller, lines, width, alignment)) return px;
    }
    return font.pixelSize();
}

}  // namespace

QFont TCustomLabel::TextFont() const {
    const QFont& font = Font()->Q();
    if (AutoSize() || wordWrap_ || Caption().IsEmpty()) return font;
    const int px = FittingPixelSize(font, CaptionLines(Caption(), showAccelChar_), Width(), alignment_);
    if (px == font.pixelSize()) return font;
    QFont smaller = font;
    smaller.setPixelSize(px);
    return smaller;
}

void TCustomLabel::AdjustBounds() {
    if (!AutoSize()) return;
    UnicodeString text = Caption();
    if (text.IsEmpty()) text = " ";
    const TRect r = MeasuredText(Font()->Q(), text, wordWrap_ ? Width() : 0, DrawFlags());
    int left = Left();
    if (alignment_ == taRightJustify) left += Width() - r.Width();
    SetBounds(left, Top(), r.Width(), r.Height());
}

namespace {

// What an opaque label's face is drawn from: its caption, fonts, colours,
// size, text placement and state.
struct LabelLook {
    QString caption;
    QString family;
    int fontHeight;
    int fontStyle;
    TColor fontColor;
    TColor color;
    int width;
    int height;
    UINT flags;
    TTextLayout layout;
    bool enabled;
    bool autoSize;
    bool operator==(const LabelLook& o) const {
        return width == o.width && height == o.height && fontHeight == o.fontHeight && fontStyle == o.fontStyle &&
               fontColor == o.fontColor && color == o.color && flags == o.flags && layout == o.layout &&
               enabled == o.enabled && autoSize == o.autoSize && caption == o.caption && family == o.family;
    }
};

struct LabelLookHash {
    size_t operator()(const LabelLook& k) const {
        const size_t shape =
            static_cast<size_t>(static_cast<unsigned>(k.width) << 20 ^ static_cast<unsigned>(k.height) << 10 ^
                                static_cast<unsigned>(k.fontHeight + 64) ^ k.flags << 24) ^
            static_cast<size_t>(static_cast<unsigned>(k.color)) << 32 ^
            static_cast<size_t>(static_cast<unsigned>(k.fontColor)) << 8;
        return qHash(k.caption) ^ (static_cast<size_t>(qHash(k.family)) << 16) ^ shape * 0x9E3779B97F4A7C15ull;
    }
};

// The faces of opaque labels drawn lately into bitmaps, as pictures: a
// level text under a fader is drawn again at each move of the mixer's data,
// and its few hundred texts come round again and again, each laid out and
// its letters drawn anew. Small labels only; bounded by starting over when
// full. UI thread only, as all painting; pictures hold no font, so the cache
// may outlive the application object.
constexpr int kMostPicturePixels = 64 * 32;
constexpr size_t kMostPictures = 2048;
std::unordered_map<LabelLook, QImage, LabelLookHash>& LabelPictures() {
    static auto* pictures = new std::unordered_map<LabelLook, QImage, LabelLookHash>;
    return *pictures;
}

}  // namespace

void TCustomLabel::Paint() {
    TCanvas* c = Canvas();
    HDC dc = c->Handle();
    // Kept only for a face drawn into a bitmap (a composited control's
    // image), which the control's own pixels cover whole.
    if (transparent_ || !dc || !dc->image || TextDrawWatched() || Width() <= 0 || Height() <= 0 ||
        Width() * Height() > kMostPicturePixels)
        return PaintFace(c);
    const TFont* font = Font();
    const TFontStyles style = font->Style();
    const int fontStyle = (style.Contains(fsBold) ? 1 : 0) | (style.Contains(fsItalic) ? 2 : 0) |
                          (style.Contains(fsUnderline) ? 4 : 0) | (style.Contains(fsStrikeOut) ? 8 : 0);
    LabelLook look{Caption().Q(), font->Name().Q(), font->Height(), fontStyle, font->Color(), Color(),
                   Width(),       Height(),         DrawFlags(),    layout_,   Enabled(),     AutoSize()};
    auto& pictures = LabelPictures();
    auto it = pictures.find(look);
    if (it == pictures.end()) {
        TBitmap face(Width(), Height());
        PaintFace(face.Canvas());
        if (pictures.size() >= kMostPictures) pictures.clear();
        it = pictures.emplace(std::move(look), face.Image().copy()).first;
    }
    const TCopyMode mode = c->CopyMode();
    c->SetCopyMode(cmSrcCopy);
    c->DrawPicture(0, 0, it->second);
    c->SetCopyMode(mode);
}

void TCustomLabel::PaintFace(TCanvas* c) {
    TRect r = ClientRect();
    if (!transparent_) {
        c->Brush()->SetColor(Color());
        c->Brush()->SetStyle(bsSolid);
        c->FillRect(r);
    }
    c->Brush()->SetStyle(bsClear);
    c->SetFont(Font());
    const QFont font = TextFont();
    if (font.pixelSize() != Font()->Q().pixelSize()) c->Font()->SetHeight(-font.pixelSize());
    UINT flags = DrawFlags();
    UnicodeString text = Caption();
    if (layout_ != tlTop) {
        TRect calc = r;
        TDeviceContext measure;
        measure.font = font;
        DrawText(&measure, text.c_str(), -1, &calc, flags | DT_CALCRECT);
        int dy = layout_ == tlBottom ? Height() - calc.Bottom : (Height() - calc.Bottom) / 2;
        r.Offset(0, dy);
        // The text moved down is cut by the label's own edges, not by the
        // moved box: a face's letters may reach above its line.
        flags |= DT_NOCLIP;
    }
    if (!Enabled()) {
        TRect shadow = r;
        shadow.Offset(1, 1);
        c->Font()->SetColor(clBtnHighlight);
        DrawText(c->Handle(), text.c_str(), -1, &shadow, flags);
        c->Font()->SetColor(clBtnShadow);
    }
    DrawText(c->Handle(), text.c_str(), -1, &r, flags);
}

// --- Edit box ----------------------------------------------------------------------------

// The length limit of an edit holds for what the operator types or pastes,
// not for a text set by program (which may be longer): an input that would
// lengthen the text beyond the limit is refused, one that shortens it is not.
class EditLengthLimit : public QValidator {
public:
    explicit EditLengthLimit(QObject* parent) : QValidator(parent) {}
    // The line edit asks with its new text; `length` is the text it had.
    State validate(QString& input, int&) const override {
        if (byProgram || limit <= 0 || input.size() <= limit || input.size() <= length) return Acceptable;
        return Invalid;
    }
    int limit = 0;   // 0: none
    int length = 0;  // the length of the text taken last
    bool byProgram = false;
};

// The look of the application's style, but with the edit's own password
// character in place of Qt's bullet, shown at once for each typed character.
class PasswordStyle : public QProxyStyle {
public:
    explicit PasswordStyle(char16_t c) : mask_(c) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_LineEdit_PasswordCharacter) return mask_;
        if (hint == SH_LineEdit_PasswordMaskDelay) return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

    // One style per character, shared by the edits that mask with it and
    // freed with the application (widgets do not own their style).
    static QStyle* For(char16_t c) {
        static QHash<char16_t, QPointer<PasswordStyle>> styles;
        QPointer<PasswordStyle>& style = styles[c];
        if (!style) {
            style = new PasswordStyle(c);
            style->setParent(QCoreApplication::instance());
        }
        return style;
    }

private:
    char16_t mask_;
};

class TCustomEdit::Impl {
public:
    TWidgetHost<QLineEdit>* edit;
    EditLengthLimit* limit;
};

TCustomEdit::TCustomEdit(TComponent* owner)
    : TWinControl(owner, NewHost<QLineEdit>(false)), impl_(new Impl{static_cast<TWidgetHost<QLineEdit>*>(Host())}) {
    ControlStyle = TControlStyle{csClickEvents, csSetCaption, csDoubleClicks, csFixedHeight};
    SetBounds(0, 0, 121, 21);
    SetColor(clWindow);
    SetTabStop(true);
    impl_->edit->setMaxLength(32767);
    impl_->limit = new EditLengthLimit(impl_->edit);
    impl_->edit->setValidator(impl_->limit);
    QObject::connect(impl_->edit, &QLineEdit::textChanged, impl_->edit, GuardedSlot([this](const QString& text) {
                         impl_->limit->length = static_cast<int>(text.size());
                         Change();
                     }));
    ApplyWidgetStyle();
}

TCustomEdit::~TCustomEdit() {
    QObject::disconnect(impl_->edit, nullptr, impl_->edit, nullptr);
    delete impl_;
}

UnicodeString TCustomEdit::GetText() const { return UnicodeString(impl_->edit->text()); }

void TCustomEdit::SetText(const UnicodeString& text) {
    // The edit raises its change notice when the text differs.
    impl_->limit->byProgram = true;
    impl_->edit->setText(text.Q());
    impl_->limit->byProgram = false;
}

void TCustomEdit::SetMaxLength(int n) {
    maxLength_ = n < 0 ? 0 : n;
    impl_->limit->limit = maxLength_;
}

bool TCustomEdit::ReadOnly() const { return impl_->edit->isReadOnly(); }
void TCustomEdit::SetReadOnly(bool v) { impl_->edit->setReadOnly(v); }

void TCustomEdit::SetBorderStyle(TBorderStyle s) {
    borderStyle_ = s;
    impl_->edit->setFrame(s != bsNone);
}

void TCustomEdit::SetAlignment(TAlignment a) {
    alignment_ = a;
    Qt::Alignment h = a == taCenter ? Qt::AlignHCenter : a == taRightJustify ? Qt::AlignRight : Qt::AlignLeft;
    impl_->edit->setAlignment(h | Qt::AlignVCenter);
}

void TCustomEdit::SetPasswordChar(char16_t c) {
    if (c == passwordChar_) return;
    passwordChar_ = c;
    // Qt masks with its style's bullet; the class library shows this character.
    impl_->edit->setStyle(c ? PasswordStyle::For(c) : nullptr);
    impl_->edit->setEchoMode(c ? QLineEdit::Password : QLineEdit::Normal);
}

int TCustomEdit::SelStart() const {
    return impl_->edit->hasSelectedText() ? impl_->edit->selectionStart() : impl_->edit->cursorPosition();
}

void TCustomEdit::SetSelStart(int v) { impl_->edit->setCursorPosition(v); }

int TCustomEdit::SelLength() const { return static_cast<int>(impl_->edit->selectedText().size()); }

void TCustomEdit::SetSelLength(int v) { impl_->edit->setSelection(SelStart(), v); }

void TCustomEdit::SelectAll() { impl_->edit->selectAll(); }

bool TCustomEdit::CanUndo() const { return !ReadOnly() && impl_->edit->isUndoAvailable(); }

void TCustomEdit::Undo() {
    if (!ReadOnly()) impl_->edit->undo();
}

void TCustomEdit::CutToClipboard() {
    if (passwordChar_) return;  // a masked text never leaves the box
    if (ReadOnly()) CopyToClipboard();
    else impl_->edit->cut();
}

void TCustomEdit::CopyToClipboard() { impl_->edit->copy(); }

// The first line of the clipboard's text replaces the selection, cut to what
// MaxLength leaves room for.
void TCustomEdit::PasteFromClipboard() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (ReadOnly() || !clipboard) return;
    QString text = clipboard->text();
    text = text.left(text.indexOf(QRegularExpression(QStringLiteral("[\\r\\n]"))));
    QLineEdit* e = impl_->edit;
    if (maxLength_ > 0) {
        const qsizetype room = maxLength_ - (e->text().size() - e->selectedText().size());
        text.truncate(std::max<qsizetype>(0, room));
    }
    if (!text.isEmpty() || e->hasSelectedText()) e->insert(text);
}

void TCustomEdit::Change() {
    if (OnChange && !InTeardown()) OnChange(this);
}

void TCustomEdit::DoEnter() {
    if (autoSelect_ && !FocusCameByMouse()) SelectAll();
    TWinControl::DoEnter();
}

void TCustomEdit::ApplyWidgetStyle() {
    impl_->edit->setFont(Font()->Q());
    ApplyColours(impl_->edit, QPalette::Base, Color(), Font()->Color());
}

// --- List box ----------------------------------------------------------------------------

class TCustomListBox::Impl {
public:
    TWidgetHost<QListWidget>* list;
    bool byProgram = false;  // selection changes made by the program raise nothing
};

class TCustomListBox::ItemList : public TItemStrings {
public:
    explicit ItemList(TCustomListBox* box) : box_(box) {}

protected:
    QListWidget* L() const { return box_->impl_->list; }
    int DoCount() const override { return L()->count(); }
    UnicodeString DoGet(int i) const override { return UnicodeString(L()->item(i)->text()); }
    void DoSet(int i, const UnicodeString& s) override { L()->item(i)->setText(s.Q()); }
    void* DoGetObject(int i) const override { return ObjectOf(L()->item(i)->data(Qt::UserRole)); }
    void DoSetObject(int i, void* o) override { L()->item(i)->setData(Qt::UserRole, VariantOf(o)); }
    void DoInsert(int i, const UnicodeString& s, void* o) override {
        ByProgram p(box_->impl_->byProgram);
        auto* item = new QListWidgetItem(s.Q());
        item->setData(Qt::UserRole, VariantOf(o));
        item->setSizeHint(QSize(0, box_->ItemHeight()));
        L()->insertItem(i, item);
    }
    void DoDelete(int i) override {
        ByProgram p(box_->impl_->byProgram);
        bool wasSelected = box_->ItemIndex() == i;
        delete L()->takeItem(i);
        if (wasSelected) box_->SetItemIndex(-1);
    }
    void DoClear() override {
        ByProgram p(box_->impl_->byProgram);
        L()->clear();
    }

private:
    TCustomListBox* box_;
};

TCustomListBox::TCustomListBox(TComponent* owner)
    : TWinControl(owner, NewHost<QListWidget>(false)),
      impl_(new Impl{static_cast<TWidgetHost<QListWidget>*>(Host())}),
      items_(std::make_unique<ItemList>(this)) {
    ControlStyle = TControlStyle{csSetCaption, csDoubleClicks};
    SetBounds(0, 0, 121, 97);
    SetColor(clWindow);
    SetTabStop(true);
    QListWidget* l = impl_->list;
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    l->setUniformItemSizes(true);
    l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QObject::connect(l, &QListWidget::itemClicked, l, GuardedSlot([this](QListWidgetItem*) {
                         if (!impl_->byProgram) Click();
                     }));
    QObject::connect(l, &QListWidget::itemSelectionChanged, l, GuardedSlot([this] {
                         // A press moves the selection too; its click follows on release.
                         if (!impl_->byProgram && QGuiApplication::mouseButtons() == Qt::NoButton) Click();
                     }));
    ApplyWidgetStyle();
}

TCustomListBox::~TCustomListBox() {
    impl_->byProgram = true;
    QObject::disconnect(impl_->list, nullptr, impl_->list, nullptr);
    delete impl_;
}

int TCustomListBox::ItemIndex() const {
    const QList<QListWidgetItem*> sel = impl_->list->selectedItems();
    return sel.isEmpty() ? -1 : impl_->list->row(sel.first());
}

void TCustomListBox::SetItemIndex(int index) {
    ByProgram p(impl_->byProgram);
    QListWidget* l = impl_->list;
    if (index < 0 || index >= l->count()) {
        l->clearSelection();
        l->setCurrentRow(-1);
    } else {
        l->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    }
}

void TCustomListBox::SetItemHeight(int h) {
    itemHeightSet_ = true;
    itemHeight_ = h > 0 ? h : 1;
    for (int i = 0; i < impl_->list->count(); ++i) impl_->list->item(i)->setSizeHint(QSize(0, itemHeight_));
}

int TCustomListBox::TopIndex() const {
    QListWidgetItem* top = impl_->list->itemAt(0, 0);
    return top ? impl_->list->row(top) : 0;
}

void TCustomListBox::SetTopIndex(int index) {
    if (QListWidgetItem* item = impl_->list->item(index))
        impl_->list->scrollToItem(item, QAbstractItemView::PositionAtTop);
}

void TCustomListBox::ApplyWidgetStyle() {
    impl_->list->setFont(Font()->Q());
    ApplyColours(impl_->list, QPalette::Base, Color(), Font()->Color());
    if (!itemHeightSet_) {
        itemHeight_ = QFontMetrics(Font()->Q()).height();
        for (int i = 0; i < impl_->list->count(); ++i) impl_->list->item(i)->setSizeHint(QSize(0, itemHeight_));
    }
}

// --- Combo box --------------------------------------------------------------------------------

namespace {

// The rows of a simple-style box's list: one line of the list's font each,
// whatever the texts' glyphs would ask (a Japanese text asks a pixel more
// than a Latin one, so rows of mixed texts would not line up).
class SimpleListRows : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), QFontMetrics(option.font).height());
    }
};

class DropDownCombo : public QComboBox {
public:
    std::function<void()> onDropDown;
    std::function<void()> onCloseUp;
    // The simple style's list: always open below the edit line, as far as
    // the box's height reaches (none without the style). It lies in the
    // box's parent, in front of the box's siblings, as a dropped-down list
    // lies in front of its window: a text placed after the box below its edit
    // line, or a panel laid over the edit line, never covers the rows.
    QPointer<QListView> simpleList;

    ~DropDownCombo() override { delete simpleList; }

    void showPopup() override {
        if (simpleList) return;
        if (onDropDown) onDropDown();
        Popup();
        QComboBox::showPopup();
    }
    // The list's popup, made now when missing, as Qt would have made it for
    // a box that is editable first and then a drop-down list (as every box
    // once was): in the box's font, with the scroll bar that the editable
    // style gives the list. Qt makes the popup at a box's first change of
    // font; a drop-down list box goes without it until its list first opens
    // (a settings window holds hundreds of boxes, and a popup is costly).
    QAbstractItemView* Popup() {
        const bool made = HasPopup();
        QAbstractItemView* list = view();
        if (!made) {
            QStyleOptionComboBox option;
            initStyleOption(&option);
            option.editable = false;
            if (style()->styleHint(QStyle::SH_ComboBox_Popup, &option, this))
                list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
            option.editable = true;
            if (style()->styleHint(QStyle::SH_ComboBox_Popup, &option, this))
                list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            list->window()->setFont(font());
            list->doItemsLayout();
        }
        return list;
    }
    bool HasPopup() const {
        for (QObject* child : children())
            if (child->isWidgetType() && static_cast<QWidget*>(child)->isWindow()) return true;
        return false;
    }
    void hidePopup() override {
        // Qt also calls this for a box that is being hidden: only a list that
        // was open closes up.
        const bool open = view() && view()->isVisible();
        QComboBox::hidePopup();
        if (open && onCloseUp) onCloseUp();
    }
    // The edit line of the simple style: one line of the font.
    int EditHeight() const { return std::min(height(), fontMetrics().height() + 8); }
    // The simple style's list as a list of the box: in the box's font and
    // colours, enabled with it, over the box's area below the edit line,
    // shown while the box is and has room for a whole row (a box one line
    // high has none).
    void LayOutSimple() {
        if (!simpleList) return;
        const int edit = EditHeight();
        if (QLineEdit* line = lineEdit()) line->setGeometry(3, 3, std::max(width() - 6, 0), std::max(edit - 6, 0));
        // Without a parent the list stays with the box, hidden: it would
        // otherwise be a window of its own.
        QWidget* parent = parentWidget();
        QWidget* home = parent ? parent : this;
        if (simpleList->parentWidget() != home) simpleList->setParent(home);
        simpleList->setFont(font());
        simpleList->setPalette(palette());
        simpleList->setEnabled(isEnabled());
        const bool open = parent && !isHidden() && height() - edit >= fontMetrics().height() + 2;
        if (open) {
            simpleList->setGeometry(x(), y() + edit, width(), height() - edit);
            simpleList->raise();
        }
        simpleList->setVisible(open);
    }

protected:
    bool event(QEvent* e) override {
        const bool done = QComboBox::event(e);
        if (e->type() == QEvent::ParentChange) LayOutSimple();
        return done;
    }
    void resizeEvent(QResizeEvent* e) override {
        QComboBox::resizeEvent(e);
        LayOutSimple();
    }
    void moveEvent(QMoveEvent* e) override {
        QComboBox::moveEvent(e);
        LayOutSimple();
    }
    void showEvent(QShowEvent* e) override {
        QComboBox::showEvent(e);
        LayOutSimple();
    }
    void hideEvent(QHideEvent* e) override {
        QComboBox::hideEvent(e);
        LayOutSimple();
    }
    void changeEvent(QEvent* e) override {
        // A new font for a box without its popup and edit line: what Qt does
        // besides making the popup (the popup takes the font when made).
        if (e->type() == QEvent::FontChange && !lineEdit() && !HasPopup()) QWidget::changeEvent(e);
        else QComboBox::changeEvent(e);
        LayOutSimple();
    }
    void paintEvent(QPaintEvent* e) override {
        if (!simpleList) {
            QComboBox::paintEvent(e);
            return;
        }
        // An edit box's frame around the edit line, no drop button.
        QPainter p(this);
        QStyleOptionFrame frame;
        frame.initFrom(this);
        frame.rect = QRect(0, 0, width(), EditHeight());
        frame.lineWidth = 1;
        frame.state |= QStyle::State_Sunken;
        style()->drawPrimitive(QStyle::PE_PanelLineEdit, &frame, &p, this);
    }
};

}  // namespace

class TCustomComboBox::Impl {
public:
    TWidgetHost<DropDownCombo>* combo;
    bool byProgram = false;
    // A new box has the editable style, but Qt builds its edit line (with a
    // completer and the list's popup) only when the box is first used or
    // placed: most boxes are made drop-down lists at once, and a settings
    // window builds hundreds of them.
    bool editPending = true;
};

class TCustomComboBox::ItemList : public TItemStrings {
public:
    explicit ItemList(TCustomComboBox* box) : box_(box) {}

protected:
    QComboBox* C() const { return box_->Combo(); }
    int DoCount() const override { return C()->count(); }
    UnicodeString DoGet(int i) const override { return UnicodeString(C()->itemText(i)); }
    void DoSet(int i, const UnicodeString& s) override { C()->setItemText(i, s.Q()); }
    void* DoGetObject(int i) const override { return ObjectOf(C()->itemData(i)); }
    void DoSetObject(int i, void* o) override { C()->setItemData(i, VariantOf(o)); }
    void DoInsert(int i, const UnicodeString& s, void* o) override {
        ByProgram p(box_->impl_->byProgram);
        int before = box_->ItemIndex();
        QString text = C()->currentText();
        C()->insertItem(i, s.Q(), VariantOf(o));
        // Qt selects the first item added to an empty list; the class library does not.
        if (before < 0) {
            C()->setCurrentIndex(-1);
            if (C()->isEditable()) C()->setEditText(text);
        }
    }
    // Qt's box takes a run of items as one insertion of rows: one change of
    // its list, not one per item (a settings window fills boxes of 60 items).
    void DoInsertList(int i, const TStringList& list) override {
        auto* model = qobject_cast<QStandardItemModel*>(C()->model());
        if (!model || list.Count() == 0) return TItemStrings::DoInsertList(i, list);
        ByProgram p(box_->impl_->byProgram);
        int before = box_->ItemIndex();
        QString text = C()->currentText();
        QList<QStandardItem*> items;
        items.reserve(list.Count());
        for (int n = 0; n < list.Count(); ++n) {
            auto* item = new QStandardItem(list.Strings(n).Q());
            item->setData(VariantOf(list.Objects(n)), Qt::UserRole);
            items.append(item);
        }
        model->invisibleRootItem()->insertRows(i, items);
        if (before < 0) {
            C()->setCurrentIndex(-1);
            if (C()->isEditable()) C()->setEditText(text);
        }
    }
    void DoDelete(int i) override {
        ByProgram p(box_->impl_->byProgram);
        bool wasSelected = box_->ItemIndex() == i;
        C()->removeItem(i);
        if (wasSelected) C()->setCurrentIndex(-1);
    }
    void DoClear() override {
        ByProgram p(box_->impl_->byProgram);
        C()->clear();
    }

private:
    TCustomComboBox* box_;
};

TCustomComboBox::TCustomComboBox(TComponent* owner)
    : TWinControl(owner, NewHost<DropDownCombo>(false)),
      impl_(new Impl{static_cast<TWidgetHost<DropDownCombo>*>(Host())}),
      items_(std::make_unique<ItemList>(this)) {
    ControlStyle = TControlStyle{csCaptureMouse, csSetCaption, csDoubleClicks, csFixedHeight};
    SetBounds(0, 0, 145, 21);
    SetColor(clWindow);
    SetTabStop(true);
    DropDownCombo* c = impl_->combo;
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setMaxVisibleItems(dropDownCount_);
    c->onDropDown = [this] {
        if (OnDropDown && !InTeardown()) OnDropDown(this);
    };
    c->onCloseUp = [this] {
        if (OnCloseUp && !InTeardown()) OnCloseUp(this);
    };
    // `activated` comes from the operator only, also for the item already selected.
    QObject::connect(c, &QComboBox::activated, c, GuardedSlot([this](int) {
                         if (impl_->byProgram) return;
                         auto alive = AliveToken().lock();
                         if (OnSelect && !InTeardown()) OnSelect(this);
                         if (*alive && OnChange && !InTeardown()) OnChange(this);
                     }));
    QObject::connect(c, &QComboBox::editTextChanged, c, GuardedSlot([this](const QString&) {
                         if (impl_->byProgram || !impl_->combo->lineEdit() || !impl_->combo->lineEdit()->isModified())
                             return;
                         impl_->combo->lineEdit()->setModified(false);
                         if (OnChange && !InTeardown()) OnChange(this);
                     }));
    ApplyWidgetStyle();
}

TCustomComboBox::~TCustomComboBox() {
    impl_->byProgram = true;
    impl_->combo->onDropDown = nullptr;
    impl_->combo->onCloseUp = nullptr;
    QObject::disconnect(impl_->combo, nullptr, impl_->combo, nullptr);
    delete impl_;
}

// The box as its style makes it: the edit line of the editable styles is
// built here when it is still missing, as the box then had it from the
// start. Every use of the Qt box but its font and colours goes through here.
QComboBox* TCustomComboBox::Combo() const {
    DropDownCombo* c = impl_->combo;
    if (impl_->editPending) {
        impl_->editPending = false;
        c->setEditable(true);
    }
    return c;
}

void TCustomComboBox::CreateWnd() {
    Combo();
    TWinControl::CreateWnd();
}

int TCustomComboBox::ItemIndex() const { return Combo()->currentIndex(); }

void TCustomComboBox::SetItemIndex(int index) {
    ByProgram p(impl_->byProgram);
    QComboBox* c = Combo();
    c->setCurrentIndex(index >= 0 && index < c->count() ? index : -1);
}

void TCustomComboBox::SetStyle(TComboBoxStyle s) {
    style_ = s;
    ByProgram p(impl_->byProgram);
    DropDownCombo* c = impl_->combo;
    // A box made a drop-down list before its first use never builds the edit line.
    if (s == csDropDownList) impl_->editPending = false;
    else Combo();
    c->setEditable(s != csDropDownList);
    if (c->isEditable()) c->setInsertPolicy(QComboBox::NoInsert);
    if (s == csSimple && !c->simpleList) {
        c->hidePopup();
        auto* list = new QListView(c);
        list->hide();
        list->setModel(c->model());
        list->setItemDelegate(new SimpleListRows(list));
        list->setUniformItemSizes(true);
        list->setEditTriggers(QAbstractItemView::NoEditTriggers);
        list->setFocusPolicy(Qt::NoFocus);
        // Opaque, frame included, in the box's colour.
        list->setBackgroundRole(QPalette::Base);
        list->setAutoFillBackground(true);
        c->simpleList = list;
        // The list marks the chosen row, however the choice changes (none
        // marked without one).
        auto mark = [c, list](int i) {
            const QModelIndex row = c->model()->index(i, c->modelColumn());
            list->selectionModel()->setCurrentIndex(row, QItemSelectionModel::ClearAndSelect);
            if (!row.isValid()) list->selectionModel()->clearSelection();
        };
        mark(c->currentIndex());
        QObject::connect(c, &QComboBox::currentIndexChanged, list, mark);
        // A click on an item picks it as a pick from the drop-down list does.
        QObject::connect(list, &QListView::clicked, c, GuardedSlot([this](const QModelIndex& index) {
                             {
                                 ByProgram pick(impl_->byProgram);
                                 impl_->combo->setCurrentIndex(index.row());
                             }
                             Q_EMIT impl_->combo->activated(index.row());
                         }));
        c->LayOutSimple();
    } else if (s != csSimple && c->simpleList) {
        delete c->simpleList;
        c->simpleList = nullptr;
        c->updateGeometry();
    }
    ApplyWidgetStyle();
}

void TCustomComboBox::SetDropDownCount(int n) {
    dropDownCount_ = n;
    impl_->combo->setMaxVisibleItems(n);
}

bool TCustomComboBox::DroppedDown() const {
    Combo();
    return impl_->combo->HasPopup() && impl_->combo->Popup()->isVisible();
}

void TCustomComboBox::SetDroppedDown(bool v) {
    if (v) Combo()->showPopup();
    else Combo()->hidePopup();
}

int TCustomComboBox::WidthForItems() const {
    QComboBox* q = Combo();
    int room = 0;
    if (style_ == csSimple) {
        room = q->width() - 6 - 4;  // the edit line, three pixels in, and its own margins
    } else {
        QStyleOptionComboBox option;
        option.initFrom(q);
        option.editable = style_ == csDropDown;
        option.frame = q->hasFrame();
        option.subControls = QStyle::SC_All;
        const QRect field = q->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, q);
        // The closed text keeps a pixel from each side of its field; the
        // edit line of an editable box keeps two.
        room = field.width() - (option.editable ? 4 : 2);
    }
    const QFontMetrics fm(q->font());
    int widest = 0;
    for (int i = 0; i < q->count(); ++i) widest = std::max(widest, fm.horizontalAdvance(q->itemText(i)));
    return Width() + std::max(0, widest - room);
}

UnicodeString TCustomComboBox::GetText() const { return UnicodeString(Combo()->currentText()); }

void TCustomComboBox::SetText(const UnicodeString& text) {
    ByProgram p(impl_->byProgram);
    QComboBox* c = Combo();
    int i = c->findText(text.Q(), Qt::MatchFixedString);
    if (c->isEditable()) {
        c->setCurrentIndex(i);
        c->setEditText(text.Q());
    } else if (i >= 0) {
        c->setCurrentIndex(i);
    }
}

void TCustomComboBox::ApplyWidgetStyle() {
    impl_->combo->setFont(Font()->Q());
    ApplyColours(impl_->combo, QPalette::Base, Color(), Font()->Color());
}

// --- Check box ------------------------------------------------------------------------------------

class TCheckBox::Impl {
public:
    TWidgetHost<QCheckBox>* box;
};

TCheckBox::TCheckBox(TComponent* owner)
    : TWinControl(owner, NewHost<QCheckBox>(false)), impl_(new Impl{static_cast<TWidgetHost<QCheckBox>*>(Host())}) {
    // The click comes from the box itself, not from the mouse release.
    ControlStyle = TControlStyle{csSetCaption, csDoubleClicks};
    SetBounds(0, 0, 97, 17);
    SetTabStop(true);
    QObject::connect(impl_->box, &QCheckBox::clicked, impl_->box, GuardedSlot([this](bool) { Click(); }));
    ApplyWidgetStyle();
}

TCheckBox::~TCheckBox() {
    QObject::disconnect(impl_->box, nullptr, impl_->box, nullptr);
    delete impl_;
}

bool TCheckBox::Checked() const { return impl_->box->checkState() == Qt::Checked; }

void TCheckBox::SetChecked(bool v) { SetState(v ? cbChecked : cbUnchecked); }

TCheckBoxState TCheckBox::State() const {
    switch (impl_->box->checkState()) {
        case Qt::Checked: return cbChecked;
        case Qt::PartiallyChecked: return cbGrayed;
        default: return cbUnchecked;
    }
}

void TCheckBox::SetState(TCheckBoxState s) {
    if (s == State()) return;
    Qt::CheckState q = s == cbChecked ? Qt::Checked : s == cbGrayed ? Qt::PartiallyChecked : Qt::Unchecked;
    impl_->box->setCheckState(q);
    Click();
}

void TCheckBox::SetAllowGrayed(bool v) {
    allowGrayed_ = v;
    impl_->box->setTristate(v);
}

void TCheckBox::TextChanged() { impl_->box->setText(Caption().Q()); }

void TCheckBox::ApplyWidgetStyle() {
    impl_->box->setFont(Font()->Q());
    ApplyColours(impl_->box, QPalette::Window, Color(), Font()->Color());
}

// --- Scroll bar -----------------------------------------------------------------------------------

class TScrollBar::Impl {
public:
    TWidgetHost<QScrollBar>* bar;
    bool byProgram = false;
    int pageSize = 0;
    int max = 100;
};

TScrollBar::TScrollBar(TComponent* owner)
    : TWinControl(owner, NewHost<QScrollBar>(false)), impl_(new Impl{static_cast<TWidgetHost<QScrollBar>*>(Host())}) {
    ControlStyle = TControlStyle{csFramed, csDoubleClicks};
    SetBounds(0, 0, 121, 17);
    SetTabStop(true);
    QScrollBar* b = impl_->bar;
    b->setOrientation(Qt::Horizontal);
    b->setRange(0, 100);
    b->setSingleStep(1);
    b->setPageStep(1);
    QObject::connect(b, &QScrollBar::actionTriggered, b, GuardedSlot([this](int action) {
                         if (impl_->byProgram || !OnScroll || InTeardown()) return;
                         TScrollCode code = scPosition;
                         switch (action) {
                             case QAbstractSlider::SliderSingleStepAdd: code = scLineDown; break;
                             case QAbstractSlider::SliderSingleStepSub: code = scLineUp; break;
                             case QAbstractSlider::SliderPageStepAdd: code = scPageDown; break;
                             case QAbstractSlider::SliderPageStepSub: code = scPageUp; break;
                             case QAbstractSlider::SliderToMinimum: code = scTop; break;
                             case QAbstractSlider::SliderToMaximum: code = scBottom; break;
                             case QAbstractSlider::SliderMove: code = scTrack; break;
                             default: break;
                         }
                         int pos = impl_->bar->sliderPosition();
                         OnScroll(this, code, pos);
                         if (pos != impl_->bar->sliderPosition()) impl_->bar->setSliderPosition(pos);
                     }));
    QObject::connect(b, &QScrollBar::valueChanged, b, GuardedSlot([this](int) {
                         if (!impl_->byProgram && OnChange && !InTeardown()) OnChange(this);
                     }));
}

TScrollBar::~TScrollBar() {
    QObject::disconnect(impl_->bar, nullptr, impl_->bar, nullptr);
    delete impl_;
}

void TScrollBar::SetKind(TScrollBarKind k) {
    kind_ = k;
    impl_->bar->setOrientation(k == sbHorizontal ? Qt::Horizontal : Qt::Vertical);
}

int TScrollBar::Min() const { return impl_->bar->minimum(); }
int TScrollBar::Max() const { return impl_->max; }
int TScrollBar::Position() const { return impl_->bar->value(); }

void TScrollBar::SetParams(int position, int min, int max) {
    if (max < min) max = min;
    ByProgram p(impl_->byProgram);
    impl_->max = max;
    int top = std::max(min, max - std::max(impl_->pageSize - 1, 0));
    impl_->bar->setRange(min, top);
    impl_->bar->setValue(std::clamp(position, min, top));
}

void TScrollBar::SetMin(int v) { SetParams(Position(), v, Max()); }
void TScrollBar::SetMax(int v) { SetParams(Position(), Min(), v); }
void TScrollBar::SetPosition(int v) { SetParams(v, Min(), Max()); }
int TScrollBar::SmallChange() const { return impl_->bar->singleStep(); }
void TScrollBar::SetSmallChange(int v) { impl_->bar->setSingleStep(v); }
int TScrollBar::LargeChange() const { return impl_->bar->pageStep(); }
void TScrollBar::SetLargeChange(int v) { impl_->bar->setPageStep(v); }
int TScrollBar::PageSize() const { return impl_->pageSize; }

void TScrollBar::SetPageSize(int v) {
    impl_->pageSize = v < 0 ? 0 : v;
    SetParams(Position(), Min(), Max());
}
