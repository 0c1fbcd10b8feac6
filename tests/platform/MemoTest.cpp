// Memos: lines, positions that count a line break as two characters, the
// edit messages and redraw switched off around updates.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>

#include "Forms.h"
#include "GuiInput.h"
#include "StdCtrls.h"
#include "TestSupport.h"

namespace {

class MemoTest : public ::testing::Test {
protected:
    void SetUp() override {
        form = new TForm(nullptr);
        form->SetBounds(0, 0, 300, 200);
        memo = new TMemo(form);
        memo->SetBounds(10, 10, 200, 100);
        memo->SetParent(form);
        memo->OnChange = [this](TObject*) { ++changes; };
        hvtest::ShowActive(form);
    }
    void TearDown() override { delete form; }
    LRESULT Send(UINT msg, WPARAM w = 0, LPARAM l = 0) { return SendMessage(memo->Handle(), msg, w, l); }
    TForm* form = nullptr;
    TMemo* memo = nullptr;
    int changes = 0;
};

}  // namespace

TEST_F(MemoTest, LinesAreAddedInsertedAndDeletedAsTheClassLibraryKeepsThem) {
    TMemoStrings* lines = memo->Lines();
    EXPECT_EQ(lines->Count(), 0);
    EXPECT_EQ(lines->Add("one"), 0);
    EXPECT_EQ(lines->Add("two"), 1);
    EXPECT_EQ(memo->Text(), "one\r\ntwo\r\n");  // each added line ends with its line break
    EXPECT_EQ(lines->Count(), 2);
    lines->Insert(1, "between");
    lines->Insert(0, "first");
    EXPECT_EQ(memo->Text(), "first\r\none\r\nbetween\r\ntwo\r\n");
    lines->Delete(2);
    lines->SetStrings(0, "FIRST");
    EXPECT_EQ(lines->Strings(0), "FIRST");
    EXPECT_EQ((*lines)[2], "two");
    EXPECT_EQ(lines->Strings(3), "");  // out of range: nothing
    EXPECT_EQ(lines->IndexOf("TWO"), 2);
    lines->Insert(7, "nowhere");  // past the end: nothing
    EXPECT_EQ(lines->Count(), 3);
    // A text whose last line has no line break: the next line goes after one.
    memo->SetText("a\nb");
    EXPECT_EQ(memo->Text(), "a\r\nb");
    EXPECT_EQ(lines->Count(), 2);
    lines->Add("c");
    EXPECT_EQ(memo->Text(), "a\r\nb\r\nc");
    lines->Delete(2);  // the last line leaves the break before it
    EXPECT_EQ(memo->Text(), "a\r\nb\r\n");
    TStringList list;
    list.Add("x");
    list.Add("y");
    lines->Assign(list);
    EXPECT_EQ(memo->Text(), "x\r\ny\r\n");
    TStringList back;
    back.Add("old");
    lines->AssignTo(back);
    EXPECT_EQ(back.Text(), "x\ny\n");
    lines->Clear();
    EXPECT_EQ(memo->Text(), "");
    EXPECT_GT(changes, 0);  // text changed by program raises OnChange
    int before = changes;
    memo->SetText("");  // the same text: nothing
    EXPECT_EQ(changes, before);
}

TEST_F(MemoTest, PositionsAndLineMessagesCountALineBreakAsTwoCharacters) {
    memo->SetText("ab\r\ncde\r\n\r\nf");
    // Line starts: 0, 4, 9, 11.
    struct Case {
        UINT msg;
        WPARAM w;
        LRESULT want;
    };
    const Case cases[] = {
        {EM_GETLINECOUNT, 0, 4}, {EM_LINEINDEX, 0, 0},    {EM_LINEINDEX, 1, 4},    {EM_LINEINDEX, 2, 9},
        {EM_LINEINDEX, 3, 11},   {EM_LINEINDEX, 4, -1},   {EM_LINEFROMCHAR, 0, 0}, {EM_LINEFROMCHAR, 3, 0},
        {EM_LINEFROMCHAR, 4, 1}, {EM_LINEFROMCHAR, 8, 1}, {EM_LINEFROMCHAR, 9, 2}, {EM_LINEFROMCHAR, 12, 3},
        {EM_LINELENGTH, 5, 3},   {EM_LINELENGTH, 9, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(Send(c.msg, c.w), c.want) << std::hex << c.msg << " " << std::dec << c.w;
    memo->SetSelStart(5);   // in "cde", after the c
    memo->SetSelLength(6);  // "de", the break, the empty line's break
    EXPECT_EQ(memo->SelStart(), 5);
    EXPECT_EQ(memo->SelLength(), 6);
    EXPECT_EQ(memo->SelText(), "de\r\n\r\n");
    EXPECT_EQ(memo->CaretPos(), TPoint(0, 3));
    EXPECT_EQ(Send(EM_LINEFROMCHAR, static_cast<WPARAM>(-1)), 1);  // the selection's start
    DWORD from = 0, to = 0;
    Send(EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    EXPECT_EQ(from, 5u);
    EXPECT_EQ(to, 11u);
    Send(EM_SETSEL, 9, 100);  // past the end: up to the end
    EXPECT_EQ(memo->SelText(), "\r\nf");
    memo->SetSelText("X");
    EXPECT_EQ(memo->Text(), "ab\r\ncde\r\nX");
    EXPECT_EQ(memo->SelStart(), 10);  // after the new text
}

TEST_F(MemoTest, AddingLeavesTheCaretAfterTheNewLineAndAProgramSelectionCanBePutBack) {
    for (int i = 0; i < 5; ++i) memo->Lines()->Add("line " + IntToStr(i));
    int end = memo->Text().Length();
    EXPECT_EQ(memo->SelStart(), end);  // the memo follows the new text
    memo->SetSelStart(10);             // "ne" of the second line
    memo->SetSelLength(2);
    // Appending with redraw off, then the reader's selection back.
    int start = memo->SelStart(), length = memo->SelLength();
    memo->Lines()->BeginUpdate();
    memo->Lines()->Add("new");
    EXPECT_EQ(memo->SelStart(), memo->Text().Length());
    memo->SetSelStart(start);
    memo->SetSelLength(length);
    memo->Lines()->EndUpdate();
    EXPECT_EQ(memo->SelStart(), 10);
    EXPECT_EQ(memo->SelText(), "ne");
}

TEST_F(MemoTest, UpdatesSwitchRedrawOffUntilTheLastEndAndLinesScroll) {
    QWidget* viewport = static_cast<QAbstractScrollArea*>(memo->ClientWidget())->viewport();
    memo->Lines()->BeginUpdate();
    memo->Lines()->BeginUpdate();
    EXPECT_FALSE(viewport->updatesEnabled());
    memo->Lines()->EndUpdate();
    EXPECT_FALSE(viewport->updatesEnabled());
    memo->Lines()->EndUpdate();
    EXPECT_TRUE(viewport->updatesEnabled());
    memo->Lines()->EndUpdate();  // one too many: nothing
    EXPECT_TRUE(viewport->updatesEnabled());
    Send(WM_SETREDRAW, FALSE);
    EXPECT_FALSE(viewport->updatesEnabled());
    Send(WM_SETREDRAW, TRUE);
    EXPECT_TRUE(viewport->updatesEnabled());

    memo->SetScrollBars(ssBoth);
    QString text;
    for (int i = 0; i < 100; ++i) text += QStringLiteral("line %1\n").arg(i);
    memo->SetText(UnicodeString(text));
    hvtest::Pump();
    EXPECT_EQ(Send(EM_GETFIRSTVISIBLELINE), 0);
    Send(EM_LINESCROLL, 0, 10);
    EXPECT_EQ(Send(EM_GETFIRSTVISIBLELINE), 10);
    Send(EM_LINESCROLL, 0, -4);
    EXPECT_EQ(Send(EM_GETFIRSTVISIBLELINE), 6);
}

TEST_F(MemoTest, MaxLengthHoldsForTheOperatorNotForTheProgram) {
    memo->SetMaxLength(5);
    memo->SetText("abcdefgh");  // the program may go beyond
    EXPECT_EQ(memo->Text(), "abcdefgh");
    memo->Clear();
    memo->SetFocus();
    hvtest::Pump();
    hvtest::TypeText(memo, "abc");
    hvtest::KeyClick(memo, Qt::Key_Return, "\r");  // a line break is two of the five
    hvtest::TypeText(memo, "de");
    EXPECT_EQ(memo->Text(), "abc\r\n");
}

TEST_F(MemoTest, ClipboardAndUndoWorkOnTheSelection) {
    memo->SetText("hello world");
    EXPECT_FALSE(memo->CanUndo());
    memo->SetSelStart(6);
    memo->SetSelLength(5);
    memo->CopyToClipboard();
    EXPECT_EQ(QApplication::clipboard()->text(), "world");
    memo->CutToClipboard();
    EXPECT_EQ(memo->Text(), "hello ");
    EXPECT_TRUE(memo->CanUndo());
    memo->Undo();
    EXPECT_EQ(memo->Text(), "hello world");
    memo->SetSelStart(0);
    memo->PasteFromClipboard();
    EXPECT_EQ(memo->Text(), "worldhello world");
    memo->SetReadOnly(true);
    memo->SelectAll();
    memo->PasteFromClipboard();  // read-only: nothing changes
    EXPECT_EQ(memo->Text(), "worldhello world");
}
