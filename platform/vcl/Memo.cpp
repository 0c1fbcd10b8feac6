// Memos: text boxes of several lines on Qt's plain text edit, counting
// positions as the class library does (a line break is two characters).
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>

#include "ErrorBarrier.h"
#include "StdCtrls.h"
#include "WidgetHost.h"

class TCustomMemo::Impl {
public:
    TWidgetHost<QPlainTextEdit>* edit;
    // True while code changes the text, which lets it pass the MaxLength check. OnChange is raised
    // either way.
    bool byProgram = false;
    QTextDocument* Doc() const { return edit->document(); }
};

namespace {

class ByProgram {
public:
    explicit ByProgram(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
    ~ByProgram() { flag_ = was_; }

private:
    bool& flag_;
    bool was_;
};

// Line breaks of any kind (CR LF, LF, CR) as the widget keeps them.
QString ToDocument(const QString& text) {
    QString s = text;
    // CR LF goes first: replacing single CRs before it would turn one break into two, adding an
    // empty line.
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

}  // namespace

TCustomMemo::TCustomMemo(TComponent* owner)
    : TWinControl(owner, NewHost<QPlainTextEdit>(false)),
      impl_(new Impl{static_cast<TWidgetHost<QPlainTextEdit>*>(Host())}) {
    ControlStyle = TControlStyle{csClickEvents, csSetCaption, csDoubleClicks};
    SetBounds(0, 0, 185, 89);
    SetColor(clWindow);
    SetTabStop(true);
    QPlainTextEdit* e = impl_->edit;
    e->setUndoRedoEnabled(true);
    ApplyWrap();
    // Cuts the end of what was just put in. With MaxLength 10, pasting 5 characters into 8 gives
    // length 13, so over is 3 and the last 3 of the added range are removed, leaving 2. The flag
    // is set because the removal makes the document send this signal again. An edit that adds no
    // more than it removes is let through.
    QObject::connect(e->document(), &QTextDocument::contentsChange, e,
                     GuardedSlot([this](int pos, int removed, int added) {
                         // The operator's input stops at MaxLength; the program's does not.
                         if (impl_->byProgram || maxLength_ <= 0 || added <= removed) return;
                         // characterCount includes the final paragraph separator, hence the - 1.
                         int over = FromQt(impl_->Doc()->characterCount() - 1) - maxLength_;
                         if (over <= 0) return;
                         ByProgram p(impl_->byProgram);
                         QTextCursor c(impl_->Doc());
                         int cut = std::min(over, added);
                         c.setPosition(pos + added - cut);
                         c.setPosition(pos + added, QTextCursor::KeepAnchor);
                         c.removeSelectedText();
                     }));
    QObject::connect(e, &QPlainTextEdit::textChanged, e, GuardedSlot([this] { Change(); }));
    ApplyWidgetStyle();
}

// The lambdas use impl_, so the signals must be cut before it is deleted.
TCustomMemo::~TCustomMemo() {
    QObject::disconnect(impl_->edit->document(), nullptr, impl_->edit, nullptr);
    QObject::disconnect(impl_->edit, nullptr, impl_->edit, nullptr);
    delete impl_;
}

// Adds one for each line break before the position, which is the block number. With lines "ab" and
// "cd", Qt puts c at 3 in block 1, so it becomes 4. A position without a block is counted as in
// the last line.
int TCustomMemo::FromQt(int pos) const {
    QTextBlock b = impl_->Doc()->findBlock(pos);
    return pos + (b.isValid() ? b.blockNumber() : impl_->Doc()->blockCount() - 1);
}

// The inverse of FromQt. Lines "ab" and "cd" start at 0 and 4, so position 4 gives block 1 and Qt
// position 3. Position 3 lies inside the line break: it stays in block 0 and the offset is cut to
// 2, the end of that line. Positions past the text end up at its end in the same way.
int TCustomMemo::ToQt(int pos) const {
    QTextDocument* d = impl_->Doc();
    if (pos <= 0) return 0;
    // The last line starting at or before `pos` (a line starts at its
    // position plus one extra character for each line break before it).
    int lo = 0, hi = d->blockCount() - 1;
    while (lo < hi) {
        // Rounded up, or lo = mid would not advance once hi is lo + 1.
        int mid = (lo + hi + 1) / 2;
        if (d->findBlockByNumber(mid).position() + mid <= pos) lo = mid;
        else hi = mid - 1;
    }
    QTextBlock b = d->findBlockByNumber(lo);
    int offset = std::min(pos - (b.position() + lo), b.length() - 1);
    return b.position() + offset;
}

int TCustomMemo::LineCount() const { return impl_->Doc()->blockCount(); }

UnicodeString TCustomMemo::GetText() const {
    QString t = impl_->edit->toPlainText();
    t.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return UnicodeString(t);
}

void TCustomMemo::SetText(const UnicodeString& text) {
    QString doc = ToDocument(text.Q());
    // setPlainText resets the caret and the undo history, so an equal text is left alone.
    if (doc == impl_->edit->toPlainText()) return;
    ByProgram p(impl_->byProgram);
    impl_->edit->setPlainText(doc);
}

// Both positions are in the library's counting. Inserting over the selection replaces it, and an
// empty text just deletes. The caret ends up after the new text and is scrolled into view.
void TCustomMemo::Replace(int from, int to, const QString& text) {
    ByProgram p(impl_->byProgram);
    QTextCursor c(impl_->Doc());
    c.setPosition(ToQt(from));
    c.setPosition(ToQt(to), QTextCursor::KeepAnchor);
    c.insertText(ToDocument(text));
    impl_->edit->setTextCursor(c);
    impl_->edit->ensureCursorVisible();
}

bool TCustomMemo::ReadOnly() const { return impl_->edit->isReadOnly(); }
void TCustomMemo::SetReadOnly(bool v) { impl_->edit->setReadOnly(v); }

void TCustomMemo::SetScrollBars(TScrollStyle s) {
    scrollBars_ = s;
    bool h = s == ssHorizontal || s == ssBoth, v = s == ssVertical || s == ssBoth;
    impl_->edit->setHorizontalScrollBarPolicy(h ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    impl_->edit->setVerticalScrollBarPolicy(v ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    ApplyWrap();
}

void TCustomMemo::SetWordWrap(bool v) {
    wordWrap_ = v;
    ApplyWrap();
}

// A horizontal scroll bar rules out wrapping whatever wordWrap_ says, so a change to either
// setting has to come through here.
void TCustomMemo::ApplyWrap() {
    bool wrap = wordWrap_ && scrollBars_ != ssHorizontal && scrollBars_ != ssBoth;
    impl_->edit->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

void TCustomMemo::SetAlignment(TAlignment a) {
    alignment_ = a;
    Qt::Alignment q = a == taCenter ? Qt::AlignHCenter : a == taRightJustify ? Qt::AlignRight : Qt::AlignLeft;
    QTextOption o = impl_->Doc()->defaultTextOption();
    o.setAlignment(q);
    impl_->Doc()->setDefaultTextOption(o);
}

int TCustomMemo::SelStart() const { return FromQt(impl_->edit->textCursor().selectionStart()); }

void TCustomMemo::SetSelStart(int v) {
    QTextCursor c = impl_->edit->textCursor();
    c.setPosition(ToQt(v));
    impl_->edit->setTextCursor(c);
}

// Converts both ends before subtracting, so a break inside the selection counts as two: with lines
// "ab" and "cd", selecting from b through c runs from 1 to 5, a length of 4.
int TCustomMemo::SelLength() const {
    QTextCursor c = impl_->edit->textCursor();
    return FromQt(c.selectionEnd()) - FromQt(c.selectionStart());
}

// Keeps the present start. A negative length counts as 0, and ToQt stops one that is too large at
// the end of the text.
void TCustomMemo::SetSelLength(int v) {
    int start = SelStart();
    QTextCursor c = impl_->edit->textCursor();
    c.setPosition(ToQt(start));
    c.setPosition(ToQt(start + std::max(0, v)), QTextCursor::KeepAnchor);
    impl_->edit->setTextCursor(c);
    impl_->edit->ensureCursorVisible();
}

UnicodeString TCustomMemo::SelText() const {
    QString t = impl_->edit->textCursor().selectedText();
    // Qt separates lines in selectedText with U+2029, not with a line feed.
    t.replace(QChar::ParagraphSeparator, QLatin1String("\r\n"));
    return UnicodeString(t);
}

void TCustomMemo::SetSelText(const UnicodeString& text) {
    QTextCursor c = impl_->edit->textCursor();
    Replace(FromQt(c.selectionStart()), FromQt(c.selectionEnd()), text.Q());
}

void TCustomMemo::SelectAll() { impl_->edit->selectAll(); }

TPoint TCustomMemo::CaretPos() const {
    QTextCursor c = impl_->edit->textCursor();
    return TPoint(c.positionInBlock(), c.blockNumber());
}

bool TCustomMemo::CanUndo() const { return impl_->Doc()->isUndoAvailable(); }
void TCustomMemo::Undo() { impl_->edit->undo(); }
void TCustomMemo::CutToClipboard() { impl_->edit->cut(); }
void TCustomMemo::CopyToClipboard() { impl_->edit->copy(); }
void TCustomMemo::PasteFromClipboard() { impl_->edit->paste(); }

void TCustomMemo::Change() {
    if (OnChange && !InTeardown()) OnChange(this);
}

void TCustomMemo::ApplyWidgetStyle() {
    impl_->edit->setFont(Font()->Q());
    QPalette pal = impl_->edit->palette();
    pal.setColor(QPalette::Base, ToQColor(Color()));
    pal.setColor(QPalette::Text, ToQColor(Font()->Color()));
    // Must follow the line for Text above, which sets that colour for every group, the disabled
    // one included.
    pal.setColor(QPalette::Disabled, QPalette::Text, ToQColor(clGrayText));
    impl_->edit->setPalette(pal);
}

void TCustomMemo::DefaultHandler(TMessage& m) {
    QTextDocument* d = impl_->Doc();
    auto lineOf = [&](int pos) { return d->findBlock(ToQt(pos)).blockNumber(); };
    switch (m.Msg) {
        case EM_GETSEL: {
            int start = SelStart(), end = start + SelLength();
            if (m.WParam) *reinterpret_cast<DWORD*>(m.WParam) = static_cast<DWORD>(start);
            if (m.LParam) *reinterpret_cast<DWORD*>(m.LParam) = static_cast<DWORD>(end);
            // The packed result has 16 bits for each end; the full values go through the pointers
            // when these are given.
            m.Result = MAKELONG(static_cast<WORD>(start), static_cast<WORD>(end));
            return;
        }
        case EM_SETSEL: {
            int length = FromQt(d->characterCount() - 1);
            int from = static_cast<int>(m.WParam), to = static_cast<int>(m.LParam);
            if (from < 0) {  // -1 removes the selection
                SetSelStart(SelStart());
                return;
            }
            // A negative or too large end means the end of the text, so 0 and -1 select
            // everything.
            if (to < 0 || to > length) to = length;
            from = std::min(from, length);
            QTextCursor c = impl_->edit->textCursor();
            c.setPosition(ToQt(from));
            c.setPosition(ToQt(to), QTextCursor::KeepAnchor);
            impl_->edit->setTextCursor(c);
            return;
        }
        case EM_SCROLLCARET: impl_->edit->ensureCursorVisible(); return;
        case EM_LINESCROLL: {
            QScrollBar* v = impl_->edit->verticalScrollBar();
            v->setValue(v->value() + static_cast<int>(m.LParam));
            QScrollBar* h = impl_->edit->horizontalScrollBar();
            // The vertical bar counts lines but the horizontal one pixels, so columns are
            // multiplied by the character width.
            h->setValue(h->value() + static_cast<int>(m.WParam) * impl_->edit->fontMetrics().averageCharWidth());
            m.Result = 1;
            return;
        }
        case EM_GETLINECOUNT: m.Result = LineCount(); return;
        case EM_LINEINDEX: {
            int line = static_cast<int>(m.WParam);
            if (line < 0) line = impl_->edit->textCursor().blockNumber();
            QTextBlock b = d->findBlockByNumber(line);
            m.Result = b.isValid() ? b.position() + line : -1;
            return;
        }
        case EM_LINELENGTH: {
            int pos = static_cast<int>(m.WParam);
            if (pos < 0) {
                // The unselected rest of the lines the selection touches.
                QTextCursor c = impl_->edit->textCursor();
                QTextBlock first = d->findBlock(c.selectionStart()), last = d->findBlock(c.selectionEnd());
                // On a first line of 10 characters with 3 to 7 selected this is 3 + (11 - 1 - 7) =
                // 6; a block's length includes its separator.
                m.Result =
                    (c.selectionStart() - first.position()) + (last.position() + last.length() - 1 - c.selectionEnd());
                return;
            }
            QTextBlock b = d->findBlock(ToQt(pos));
            m.Result = b.isValid() ? b.length() - 1 : 0;
            return;
        }
        case EM_LINEFROMCHAR: {
            // -1 asks for the line of the selection's start.
            int pos = static_cast<int>(m.WParam);
            m.Result = pos < 0 ? d->findBlock(impl_->edit->textCursor().selectionStart()).blockNumber() : lineOf(pos);
            return;
        }
        case EM_GETFIRSTVISIBLELINE: m.Result = impl_->edit->cursorForPosition(QPoint(0, 0)).blockNumber(); return;
        default: TWinControl::DefaultHandler(m); return;
    }
}

// --- Lines ----------------------------------------------------------------------------------

int TMemoStrings::Count() const {
    QTextDocument* d = memo_->impl_->Doc();
    int n = d->blockCount();
    // Qt has one block even for an empty text, which thus counts 0. A lone "a" counts 1, and so
    // does "a" followed by a break, which makes two blocks.
    return d->lastBlock().length() <= 1 ? n - 1 : n;  // a last empty line does not count
}

UnicodeString TMemoStrings::Strings(int index) const {
    if (index < 0 || index >= Count()) return UnicodeString();
    return UnicodeString(memo_->impl_->Doc()->findBlockByNumber(index).text());
}

void TMemoStrings::SetStrings(int index, const UnicodeString& s) {
    if (index < 0 || index >= Count()) return;
    QTextBlock b = memo_->impl_->Doc()->findBlockByNumber(index);
    int start = memo_->FromQt(b.position());
    // The block length less 1 leaves out the line break, which therefore stays.
    memo_->Replace(start, start + b.length() - 1, s.Q());
}

int TMemoStrings::Add(const UnicodeString& s) {
    int index = Count();
    Insert(index, s);
    return index;
}

// Where the text ends decides where the new break goes. If "a" is followed by a break there are
// two blocks, so index 1 hits the empty one and inserts the text plus a break. After plain "a"
// there is no block 1, so the break comes first and the new last line ends without one. An index
// outside 0 to Count() is ignored.
void TMemoStrings::Insert(int index, const UnicodeString& s) {
    QTextDocument* d = memo_->impl_->Doc();
    if (index < 0 || index > Count()) return;
    if (index < d->blockCount()) {
        // Before an existing line (also the empty one after a last line break).
        int start = memo_->FromQt(d->findBlockByNumber(index).position());
        memo_->Replace(start, start, s.Q() + '\n');
    } else {
        // After a last line without its line break.
        QTextBlock last = d->findBlockByNumber(index - 1);
        int end = memo_->FromQt(last.position() + last.length() - 1);
        memo_->Replace(end, end, '\n' + s.Q());
    }
}

// Takes the line's own break along by cutting up to the next block. A last line has no break of
// its own, so only its text goes and the break before it stays.
void TMemoStrings::Delete(int index) {
    QTextDocument* d = memo_->impl_->Doc();
    if (index < 0 || index >= Count()) return;
    QTextBlock b = d->findBlockByNumber(index);
    int start = memo_->FromQt(b.position());
    QTextBlock next = b.next();
    int end = next.isValid() ? memo_->FromQt(next.position()) : start + b.length() - 1;
    memo_->Replace(start, end, QString());
}

void TMemoStrings::Clear() { memo_->SetText(UnicodeString()); }

int TMemoStrings::IndexOf(const UnicodeString& s) const {
    for (int i = 0; i < Count(); ++i)
        if (Strings(i).CompareIC(s) == 0) return i;
    return -1;
}

UnicodeString TMemoStrings::Text() const { return memo_->GetText(); }

void TMemoStrings::SetText(const UnicodeString& text) { memo_->SetText(text); }

// Every line gets a break, also the last, which Count does not take for a further line. Setting
// the joined text once avoids a separate edit for each line.
void TMemoStrings::Assign(const TStringList& list) {
    QString text;
    for (int i = 0; i < list.Count(); ++i) text += list.Strings(i).Q() + '\n';
    memo_->SetText(UnicodeString(text));
}

void TMemoStrings::AddStrings(const TStringList& list) {
    BeginUpdate();
    for (int i = 0; i < list.Count(); ++i) Add(list.Strings(i));
    EndUpdate();
}

void TMemoStrings::AssignTo(TStringList& list) const {
    list.Clear();
    for (int i = 0; i < Count(); ++i) list.Add(Strings(i));
}

void TMemoStrings::BeginUpdate() {
    if (updates_++ == 0) memo_->Perform(WM_SETREDRAW, FALSE, 0);
}

// The repaint is needed because drawing was off since the first BeginUpdate. Only the call that
// brings the count back to 0 gets that far.
void TMemoStrings::EndUpdate() {
    if (updates_ == 0 || --updates_ > 0) return;
    memo_->Perform(WM_SETREDRAW, TRUE, 0);
    memo_->Invalidate();
}
