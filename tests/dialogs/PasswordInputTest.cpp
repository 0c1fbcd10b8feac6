// The password entry dialog: the password rule, the OK checks of each mode
// in their order, the rows each mode shows, and the modal use.
#include <gtest/gtest.h>

#include <QTimer>

#include <memory>

#include "Apppasswdinputwin.h"
#include "BoxRecorder.h"
#include "GuiInput.h"
#include "Hvcommon.h"
#include "TestSupport.h"

namespace {

// Drives the password dialog and its rule through tables of inputs, each row naming why its
// outcome is expected. The rule is called directly with raw text; the dialog is filled by code or
// by simulated keys and then judged by its modal result, its getters and the message boxes
// recorded. One dialog serves all rows of a table, so state left by one row would reach the next.
// UpdateShow therefore comes first for each row: it sets the mode and empties the edits that mode
// shows, so text has to be entered after it.
TEST(PasswordRuleTest, CountsCharactersBytesAndClasses) {
    const struct {
        const char16_t* text;
        bool accepted;
        const char* why;
    } cases[] = {
        {u"Abcdefg1", true, "upper, lower and a digit in 8 characters"},
        {u"abcdefg1", false, "two classes only"},
        {u"Abc defg1", false, "an inner space"},
        {u"Abcdefg", false, "7 characters"},
        {u"Abcdefghijklmno12", false, "17 characters"},
        {u"123456789!#$%&*A", true, "16 characters of digits and symbols with one upper-case letter"},
        {u"Abcdef\u6F22\u5B571", false, "kanji take two bytes in the code page"},
        {u"Abcdef\uFF71\uFF721", true, "half-width katakana are one byte each and count as other (with upper, lower)"},
        {u"abcdef\uFF71\uFF72", false, "half-width katakana and lower case: two classes"},
        {u"Abcd\u00E9fg1", false, "a character the code page lacks would be sent as '?'"},
    };
    for (const auto& c : cases) EXPECT_EQ(CheckPasswordRule(UnicodeString(c.text)), c.accepted) << c.why;
}

// Each test gets a new main form and a new dialog. The dialog pointer does not own its object and
// dangles once main is reset.
class PasswordDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        main = std::make_unique<TForm>(nullptr);
        // Set before the dialog is built: the placement test expects its Left of 700 and Top of
        // 330 with these bounds.
        main->SetBounds(100, 50, 800, 600);
        dialog = new TFmAppPasswdInputWin(main.get());
    }
    void TearDown() override {
        main.reset();  // frees the dialog it owns
        hvtest::Pump(0);
    }
    // Fills the edits of a prepared mode and presses OK; the boxes it brought.
    std::vector<std::string> PressOk(int mode, const char16_t* old, const char16_t* next, const char16_t* again) {
        dialog->UpdateShow(static_cast<unsigned char>(mode));
        // Clears the result of the previous row. Without it an mrOk from an accepted password
        // would still stand when the next one is refused.
        dialog->SetModalResult(mrNone);
        dialog->EditOldPasswd->SetText(UnicodeString(old));
        dialog->EditPasswd->SetText(UnicodeString(next));
        dialog->EditRePasswd->SetText(UnicodeString(again));
        // Starts recording just before the click, so the boxes returned are those of the OK press.
        hvtest::BoxRecorder boxes;
        dialog->CtlBtnOK->Click();
        std::vector<std::string> texts;
        for (const auto& b : boxes.boxes) {
            EXPECT_EQ(b.type, mtWarning);
            texts.push_back(b.text);
        }
        return texts;
    }

    std::unique_ptr<TForm> main;
    TFmAppPasswdInputWin* dialog = nullptr;
};

TEST_F(PasswordDialogTest, OkChecksInOrderAndTheFirstFailureDecides) {
    const std::string noPassword = LoadResStr(7171).ToUtf8(), rule = LoadResStr(7170).ToUtf8(),
                      mismatch = LoadResStr(7172).ToUtf8();
    const struct {
        int mode;
        const char16_t *old, *next, *again;
        std::string message;  // empty: OK closes the dialog
        const char* why;
    } cases[] = {
        {0, u"", u"x", u"", "", "mode 0 takes any non-empty text"},
        {0, u"", u"  \t", u"", noPassword, "a text of spaces trims to nothing"},
        {1, u"", u"", u"", noPassword, "an empty new password"},
        {1, u"", u"abcdefgh", u"abcdefgh", rule, "the rule in mode 1"},
        {1, u"", u"Abcdefg1", u"", mismatch, "an empty re-entry after a valid password"},
        {1, u"", u"Abcdefg1", u"abcdefg1", mismatch, "the re-entry compares case-sensitively"},
        {1, u"", u"  Abcdefg1 ", u" Abcdefg1\t", "", "both are trimmed before the comparison"},
        {2, u"Current1", u"", u"", noPassword, "an empty new password before anything else"},
        {2, u" 0 ", u"Abcdefg1", u"Abcdefg1", rule, "a current password of \"0\" in mode 2"},
        {2, u"", u"Abcdefg1", u"Abcdefg1", noPassword, "an empty current password"},
        {2, u"Current1", u"Abcdefg1", u"Abcdefg1", "", "a change"},
        {3, u"Current1", u"abc", u"abc", rule, "the rule in mode 3"},
        {3, u"0", u"Abcdefg1", u"Abcdefg1", "", "only mode 2 refuses the current password \"0\""},
    };
    for (const auto& c : cases) {
        // All three texts are set even where the mode hides the row, so the same call fits every
        // mode.
        const auto boxes = PressOk(c.mode, c.old, c.next, c.again);
        if (c.message.empty()) {
            EXPECT_TRUE(boxes.empty()) << c.why;
            EXPECT_EQ(dialog->ModalResult(), mrOk) << c.why;
        } else {
            ASSERT_EQ(boxes.size(), 1u) << c.why;
            EXPECT_EQ(boxes[0], c.message) << c.why;
            EXPECT_EQ(dialog->ModalResult(), mrNone) << c.why;
            // Compared with the text as typed, not trimmed: after the refusal of "  \t" the edit
            // must still hold those three characters.
            EXPECT_EQ(dialog->EditPasswd->Text(), UnicodeString(c.next)) << "the typed texts stay: " << c.why;
        }
    }
    // Here the getter has to return the trimmed text, although the edit was given spaces around
    // it.
    PressOk(1, u"", u"  Abcdefg1 ", u"Abcdefg1");
    EXPECT_EQ(dialog->GetPasswd(), UnicodeString("Abcdefg1"));
}

TEST_F(PasswordDialogTest, EachModeShowsItsRowsCaptionsAndEdgeAndClearsTheEdits) {
    // The order 0, 2, 1, 3 makes the left edge change at every step (100, 200, 100, 200), so edits
    // that stayed where the previous mode put them would fail.
    const struct {
        int mode;
        bool oldRow, reRow;
        int left;
        int title, passwd;
    } cases[] = {
        {0, false, false, 100, 4502, 4510},
        {2, true, true, 200, 4504, 4506},
        {1, false, true, 100, 4501, 4510},
        {3, true, true, 200, 4504, 4506},
    };
    for (const auto& c : cases) {
        // Filled beforehand, so that an empty edit below shows that UpdateShow cleared it.
        dialog->EditOldPasswd->SetText("old");
        dialog->EditPasswd->SetText("new");
        dialog->EditRePasswd->SetText("again");
        dialog->UpdateShow(static_cast<unsigned char>(c.mode));
        EXPECT_EQ(dialog->Mode(), c.mode);
        EXPECT_EQ(dialog->LabelTitle->Caption(), LoadResStr(c.title)) << c.mode;
        EXPECT_EQ(dialog->LabelPasswd->Caption(), LoadResStr(c.passwd)) << c.mode;
        EXPECT_EQ(dialog->EditOldPasswd->Visible(), c.oldRow) << c.mode;
        EXPECT_EQ(dialog->LabelOldPasswd->Visible(), c.oldRow) << c.mode;
        EXPECT_EQ(dialog->EditRePasswd->Visible(), c.reRow) << c.mode;
        EXPECT_EQ(dialog->LabelRePasswd->Visible(), c.reRow) << c.mode;
        EXPECT_EQ(dialog->EditPasswd->Left(), c.left) << c.mode;
        EXPECT_TRUE(dialog->EditPasswd->Text().IsEmpty()) << c.mode;
        // The re-entry edit is checked for position and emptiness only where it is shown, since a
        // hidden row may keep its old text.
        if (c.reRow) {
            EXPECT_EQ(dialog->EditRePasswd->Left(), c.left) << c.mode;
            EXPECT_TRUE(dialog->EditRePasswd->Text().IsEmpty()) << c.mode;
        }
        if (c.oldRow) {
            EXPECT_EQ(dialog->EditOldPasswd->Left(), c.left) << c.mode;
            EXPECT_TRUE(dialog->EditOldPasswd->Text().IsEmpty()) << c.mode;
            EXPECT_EQ(dialog->LabelRePasswd->Caption(), LoadResStr(4507));
        }
        // A label never reaches into its edit.
        EXPECT_LE(dialog->LabelPasswd->Left() + dialog->LabelPasswd->Width(), c.left) << c.mode;
    }
    // Mode 0 leaves the hidden rows' texts alone.
    dialog->UpdateShow(2);
    // Entered after the switch to mode 2, which would have emptied this edit.
    dialog->EditOldPasswd->SetText("kept");
    dialog->UpdateShow(0);
    EXPECT_EQ(dialog->EditOldPasswd->Text(), UnicodeString("kept"));
    EXPECT_EQ(dialog->EditPasswd->PasswordChar(), u'*');
}

TEST_F(PasswordDialogTest, SitsBesideTheMainWindowOrCentredOnItWhenMaximised) {
    // Read before any UpdateShow, so this is the place given at construction.
    EXPECT_EQ(dialog->Left(), 700);
    EXPECT_EQ(dialog->Top(), 330);
    EXPECT_EQ(dialog->ClientWidth(), 485);
    EXPECT_EQ(dialog->ClientHeight(), 214);
    dialog->UpdateShow(0);
    EXPECT_EQ(dialog->Left(), 700) << "not maximised: the place stays";
    main->Show();
    main->SetWindowState(wsMaximized);
    hvtest::Pump(20);
    // Where the window state does not take effect, the centred position cannot be tested, so the
    // rest is skipped.
    if (main->WindowState() != wsMaximized) GTEST_SKIP() << "this platform does not maximise";
    dialog->UpdateShow(0);
    // The two halves are cut to whole numbers separately: a main width of 1920 gives 960 - 242 =
    // 718, whereas (1920 - 485) / 2 would give 717.
    EXPECT_EQ(dialog->Left(), main->Width() / 2 - 485 / 2);
    EXPECT_EQ(dialog->Top(), main->Height() / 2 - 214 / 2);
}

// Typed in the open dialog: Enter presses OK, Escape cancels with 2, and a
// result set from outside (the connection lost) ends it too.
TEST_F(PasswordDialogTest, ModalUseByKeyboardAndFromOutside) {
    main->Show();
    dialog->UpdateShow(2);
    // ShowModal blocks until the dialog closes, so the typing is queued first and runs from the
    // modal event loop. Return has to be the last key, as it presses OK on whatever has been
    // entered by then.
    QTimer::singleShot(0, [&] {
        hvtest::ShowActive(dialog);
        EXPECT_TRUE(dialog->EditOldPasswd->Focused()) << "modes 2 and 3 start in the current password";
        hvtest::TypeText(dialog->EditOldPasswd, "Current1");
        dialog->EditPasswd->SetFocus();
        hvtest::TypeText(dialog->EditPasswd, "Abcdefg1");
        dialog->EditRePasswd->SetFocus();
        hvtest::TypeText(dialog->EditRePasswd, "Abcdefg1");
        hvtest::KeyClick(dialog->EditRePasswd, Qt::Key_Return);
    });
    EXPECT_EQ(dialog->ShowModal(), mrOk);
    EXPECT_EQ(dialog->GetOldPasswd(), UnicodeString("Current1"));
    EXPECT_EQ(dialog->GetPasswd(), UnicodeString("Abcdefg1"));

    dialog->UpdateShow(0);
    QTimer::singleShot(0, [&] {
        hvtest::ShowActive(dialog);
        EXPECT_TRUE(dialog->EditPasswd->Focused());
        hvtest::KeyClick(dialog->EditPasswd, Qt::Key_Escape);
    });
    EXPECT_EQ(dialog->ShowModal(), mrCancel);

    dialog->UpdateShow(0);
    // The password edit is empty here, which the OK button would refuse in mode 0. A result set
    // directly skips those checks, and ShowModal still returns it.
    QTimer::singleShot(0, [&] { dialog->SetModalResult(mrOk); });
    EXPECT_EQ(dialog->ShowModal(), mrOk);
    EXPECT_FALSE(dialog->Visible());
}

}  // namespace
