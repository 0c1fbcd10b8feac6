// The operation unit password dialog: rows enabled by the units' states,
// the checks of OK in row order with their messages, the texts trimmed, and
// characters outside ASCII emptying their edit.
#include <gtest/gtest.h>

#include <map>

#include "BoxRecorder.h"
#include "Configunitpasswdwin.h"
#include "Gdataram.h"
#include "Getdata.h"
#include "Hvcommon.h"

namespace {

// An owner that lists units with their current passwords.
class UnitOwner : public TForm, public IUnitPasswordOwner {
public:
    UnitOwner() : TForm(nullptr) {}
    // Keyed by unit number, counted from 1, whereas the dialog's edit arrays count from 0:
    // units[3] belongs to EditOldPass[2].
    std::map<int, UnicodeString> units;
    bool GetUnitPassword(int n, UnicodeString& password) const override {
        const auto it = units.find(n);
        // An unlisted unit gives false and leaves the password as it was. The dialog treats such a
        // unit differently, as row 4 of the first test shows.
        if (it == units.end()) return false;
        password = it->second;
        return true;
    }
};

class UnitPasswdTest : public ::testing::Test {
protected:
    void SetUp() override { AllocGlobalData(); }
    void TearDown() override {
        // The dialog goes before the global data and before its owner, which is a member and
        // outlives TearDown.
        delete dialog;
        FreeGlobalData();
    }
    void Open(std::initializer_list<BYTE> states) {
        int i = 0;
        // The states have to be in place before InitUnitRows, which sets up the rows from them.
        // The position in the list is the unit's index.
        for (BYTE s : states) GetMeterDataHv470()->FaderUnitState.Unit[i++].AuthState = s;
        dialog = new TFmConfigUnitPasswdWin(&owner);
        dialog->InitUnitRows();
    }
    // The message of OK, empty when it passed.
    std::string Ok() {
        // The recorder must exist before the click so that it catches the message box. Of several
        // boxes the first one's text is returned.
        hvtest::BoxRecorder boxes;
        dialog->CtlBtnOKClick(nullptr);
        return boxes.boxes.empty() ? std::string() : boxes.boxes[0].text;
    }
    static std::string Text(int id) { return LoadResStr(id).ToUtf8(); }

    UnitOwner owner;
    TFmConfigUnitPasswdWin* dialog = nullptr;
};

TEST_F(UnitPasswdTest, RowsFollowTheUnitStates) {
    owner.units[3] = "Abcdefg1";
    Open({0, 1, 2, 2, 3, 9, 0, 0});
    // Rows count from 1. State 0 opens all three edits, and states 1 and 3 only the current
    // password. Rows 3 and 4 both have state 2: the first is listed by the owner and takes the
    // current password, the second is not and stays closed.
    const struct {
        int n;
        bool old, fresh;
    } rows[] = {{1, true, true}, {2, true, false}, {3, true, false}, {4, false, false}, {5, true, false}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.n);
        EXPECT_EQ(dialog->EditOldPass[r.n - 1]->Enabled(), r.old);
        EXPECT_EQ(dialog->EditNewPass[r.n - 1]->Enabled(), r.fresh);
        EXPECT_EQ(dialog->EditRePass[r.n - 1]->Enabled(), r.fresh);
        EXPECT_EQ(dialog->EditNewPass[r.n - 1]->Color(), r.fresh ? clWindow : clGray);
    }
    EXPECT_EQ(dialog->EditOldPass[3]->Color(), clGray) << "state 2 without a listed unit";
    EXPECT_EQ(dialog->Caption(), LoadResStr(3428));
    EXPECT_EQ(dialog->EditOldPass[0]->MaxLength(), 16);
}

TEST_F(UnitPasswdTest, OkChecksEachRowInOrder) {
    owner.units[1] = "Current1";
    // 7170 answers a missing new password as well as a current or new one of unfit form ("short",
    // "newpass"). 7171 stands for an empty current password beside a new one, 7172 for a repeat
    // that differs, and 7176 for a well-formed current password other than the owner's.
    const struct {
        const char *old, *fresh, *again;
        int message;  // 0 passes
    } cases[] = {
        {"", "", "", 0},
        {"Current1", "", "", 7170},
        {"", "Newpass1", "Newpass1", 7171},
        {"short", "Newpass1", "Newpass1", 7170},
        {"Current1", "newpass", "newpass", 7170},
        {"Current1", "Newpass1", "Newpass2", 7172},
        {"Current9", "Newpass1", "Newpass1", 7176},
        {"  Current1 ", " Newpass1", "Newpass1  ", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.old) + "/" + c.fresh + "/" + c.again);
        // Open overwrites the pointer, so the dialog of the case before has to be deleted first.
        // In the first round it is null, which delete accepts.
        delete dialog;
        Open({0, 1, 1, 1, 1, 1, 1, 1});
        dialog->EditOldPass[0]->SetText(c.old);
        dialog->EditNewPass[0]->SetText(c.fresh);
        dialog->EditRePass[0]->SetText(c.again);
        EXPECT_EQ(Ok(), c.message ? Text(c.message) : std::string());
        // True for the all-empty case too: it tells that OK passed, not that something was typed.
        EXPECT_EQ(dialog->IsChanged(), c.message == 0);
        if (c.message) {
            EXPECT_NE(dialog->ModalResult(), mrOk);
            EXPECT_EQ(dialog->EditOldPass[0]->GetText(), UnicodeString(c.old)) << "texts kept";
        }
    }
    // Looks at the dialog of the last case, the one with spaces around its texts, so that case
    // must stay last in the table.
    EXPECT_EQ(dialog->GetUnitOldPasswd(1), UnicodeString("Current1")) << "trimmed";
    EXPECT_EQ(dialog->GetUnitNewPasswd(1), UnicodeString("Newpass1"));
}

TEST_F(UnitPasswdTest, FailedUnitsTakeOnlyTheCurrentPasswordAndTheFirstFailureWins) {
    // The owner lists no units here, so there is no known password to compare with and only the
    // form of the text counts.
    Open({1, 3, 1, 1, 1, 1, 1, 1});
    dialog->EditOldPass[1]->SetText("weak");
    dialog->EditOldPass[4]->SetText("Valid#123");
    EXPECT_EQ(Ok(), Text(7170)) << "row 2's message although row 5 is valid";
    // The same dialog is used again: a refused OK leaves it ready for a corrected text and another
    // try.
    dialog->EditOldPass[1]->SetText("Valid#123");
    EXPECT_EQ(Ok(), std::string()) << "a current password alone";
    EXPECT_TRUE(dialog->IsChanged());
    EXPECT_EQ(dialog->ModalResult(), mrOk);
}

TEST_F(UnitPasswdTest, KanaEmptiesTheEdit) {
    Open({0, 0, 0, 0, 0, 0, 0, 0});
    for (TEdit* e : {dialog->EditOldPass[0], dialog->EditNewPass[3], dialog->EditRePass[7]}) {
        e->SetText("Abc");
        // One character outside ASCII empties the whole edit at once, without OK; the "Abc" before
        // it does not survive either. The three edits cover each column, in rows 1, 4 and 8.
        e->SetText("Abcか");
        EXPECT_TRUE(e->GetText().IsEmpty()) << e->Name.ToUtf8();
    }
}

}  // namespace
