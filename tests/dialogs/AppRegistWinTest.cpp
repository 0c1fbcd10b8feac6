// The external program list and its entry dialog: the OK rule of the entry
// dialog, the checks of the program file and the working folder with their
// messages, the fields written (cut and zero-filled), the list's buttons,
// moves and deletions, and the entries stored packed when the list closes.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <cstring>
#include <deque>
#include <functional>
#include <string>

#include "Appregisteditwin.h"
#include "Appregistwin.h"
#include "BoxRecorder.h"
#include "Gdataram.h"
#include "GuiInput.h"
#include "Hvcommon.h"
#include "TestSupport.h"
#include "TextFitGrab.h"

namespace {

// Stops at the field's end when there is no zero byte, as a text may fill its field completely.
std::string Field(const char* f, size_t n) { return std::string(f, strnlen(f, n)); }

// Clears the whole entry first, so no bytes of an earlier text remain behind the new ones. The
// texts are copied without a length check and must be shorter than their fields.
void Fill(EXT_APP_DATA& e, const char* title, const char* app = "/bin/true", const char* dir = "",
          const char* args = "") {
    e = EXT_APP_DATA{};
    std::strcpy(e.Title, title);
    std::strcpy(e.App, app);
    std::strcpy(e.Dir, dir);
    std::strcpy(e.Args, args);
}

class AppRegistTest : public ::testing::Test {
protected:
    // Every test gets its own global data and a real program file to point at. The file has no
    // execute permission, so the accepted case in the checks below rests on the file being there.
    // It is closed, and so written out, when f leaves this function.
    void SetUp() override {
        AllocGlobalData();
        folder = hvtest::PublicFolder() + "/apps";
        QDir().mkpath(folder);
        program = folder + "/tool.sh";
        QFile f(program);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n");
    }
    void TearDown() override { FreeGlobalData(); }
    QString folder, program;
};

// The entry dialog with its OK button read after each change.
TEST_F(AppRegistTest, OkIsEnabledOnlyForATitleAndAChangeFromTheOpenedTexts) {
    // The dialog writes back into this entry on OK, so the entry is declared first and outlives
    // the dialog.
    EXT_APP_DATA entry;
    Fill(entry, "Viewer", program.toUtf8().constData());
    TFmAppRegistEditWin dialog(nullptr);
    EXPECT_FALSE(dialog.CtlBtnOK->Enabled()) << "disabled on creation";
    dialog.SetEntry(10, 20, &entry);
    EXPECT_EQ(dialog.Left(), 10);
    EXPECT_EQ(dialog.EditProgram->GetText().Q(), program);
    EXPECT_FALSE(dialog.CtlBtnOK->Enabled()) << "nothing changed yet";
    dialog.EditArgument->SetText("-x");
    EXPECT_TRUE(dialog.CtlBtnOK->Enabled());
    // The texts are compared with the ones the dialog opened with. Typing "-x" and removing it
    // again therefore counts as no change, which a simple changed mark would miss.
    dialog.EditArgument->SetText("");
    EXPECT_FALSE(dialog.CtlBtnOK->Enabled()) << "back to the opened text";
    // The folder is a real change, so the disabled button below can come from the empty title
    // alone.
    dialog.EditWork->SetText("/tmp");
    dialog.EditTitle->SetText("");
    EXPECT_FALSE(dialog.CtlBtnOK->Enabled()) << "no title";
}

TEST_F(AppRegistTest, ProgramAndFolderChecksRefuseWithTheirMessages) {
    const QString missing = folder + "/none.sh";
    // The order of the checks matters where a path is wrong in two ways. The name with the control
    // character does not exist either, yet it gets 7124 and not 7125; the folder with one gets
    // 7126 and not 7127. An empty working folder is allowed. The folder rows use a good program,
    // as the program is checked first.
    const struct {
        QString program, work;
        int message;  // 0 passes
    } cases[] = {
        {"", "", 7121},
        {folder + "/", "", 7122},
        {"tool.sh", "", 7123},
        {folder + "/to\x01ol.sh", "", 7124},
        {missing, "", 7125},
        {program, "", 0},
        {program, folder + "/\x02", 7126},
        {program, folder + "/nowhere", 7127},
        {program, folder, 0},
    };
    for (const auto& c : cases) {
        hvtest::BoxRecorder boxes;
        EXT_APP_DATA entry{};
        TFmAppRegistEditWin dialog(nullptr);
        dialog.SetEntry(0, 0, &entry);
        // A title keeps message 7120 out of these cases; it is tested on its own after the loop.
        dialog.EditTitle->SetText("T");
        dialog.EditProgram->SetText(c.program);
        dialog.EditWork->SetText(c.work);
        dialog.CtlBtnOK->Click();
        SCOPED_TRACE(c.program.toStdString() + " | " + c.work.toStdString());
        if (c.message == 0) {
            EXPECT_TRUE(boxes.boxes.empty());
            EXPECT_EQ(dialog.ModalResult(), mrOk);
            EXPECT_EQ(Field(entry.App, sizeof entry.App), c.program.toStdString());
        } else {
            ASSERT_EQ(boxes.boxes.size(), 1u);
            EXPECT_EQ(boxes.boxes[0].text, LoadResStr(c.message).ToUtf8());
            EXPECT_EQ(boxes.boxes[0].type, mtWarning);
            EXPECT_NE(dialog.ModalResult(), mrOk) << "the dialog stays open";
            EXPECT_EQ(entry.App[0], 0) << "nothing stored";
        }
    }
    hvtest::BoxRecorder boxes;
    EXT_APP_DATA entry{};
    TFmAppRegistEditWin dialog(nullptr);
    dialog.SetEntry(0, 0, &entry);
    dialog.EditProgram->SetText(program);
    // The button is disabled without a title, but Click() still reaches the handler, which checks
    // the title again by itself.
    dialog.CtlBtnOK->Click();
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, LoadResStr(7120).ToUtf8()) << "an empty title";
}

// Texts are written in the code page, zero-filled, and cut at the field's end.
TEST_F(AppRegistTest, StoredTextsFillTheirFieldsAndAreCutAtTheEnd) {
    EXT_APP_DATA entry;
    // Old bytes in every field, so anything the dialog fails to overwrite shows up in the checks
    // for zeros.
    std::memset(&entry, 'x', sizeof entry);
    TFmAppRegistEditWin dialog(nullptr);
    dialog.SetEntry(0, 0, &entry);
    dialog.EditTitle->SetText("ビューア");
    dialog.EditProgram->SetText(program);
    dialog.EditWork->SetText("");
    dialog.EditArgument->SetText(QString(255, 'a'));
    dialog.StoreEntry();
    // Four characters of two bytes each, eight in all, which is why the zeros are expected from
    // byte 8 on. Two of the second bytes are plain ASCII characters, r and the bracket. The last
    // is written as a number because a letter A would be read as part of the escape before it.
    EXPECT_EQ(Field(entry.Title, sizeof entry.Title), std::string("\x83r\x83\x85\x81[\x83\x41"));
    EXPECT_TRUE(std::all_of(entry.Title + 8, entry.Title + 256, [](char c) { return c == 0; })) << "zero-filled";
    EXPECT_TRUE(std::all_of(entry.Dir, entry.Dir + 512, [](char c) { return c == 0; }));
    EXPECT_EQ(Field(entry.Args, sizeof entry.Args), std::string(255, 'a'));

    char small[4];
    PutEntryText(small, sizeof small, "abcdef");
    EXPECT_EQ(std::string(small, 4), "abcd") << "as long as the field: no terminator";
    EXPECT_EQ(EntryText(small, sizeof small), UnicodeString("abcd")) << "read to the field's end";
}

// The list window with its entry dialog replaced by a script of answers.
class ScriptedList : public TFmAppRegistWin {
public:
    using TFmAppRegistWin::TFmAppRegistWin;
    std::deque<std::function<bool(EXT_APP_DATA&)>> answers;
    // Each call uses up one answer, and a call without an answer counts as cancelled. The answer
    // is copied before pop_front, which destroys the stored one.
    bool EditEntry(EXT_APP_DATA& entry) override {
        if (answers.empty()) return false;
        auto a = answers.front();
        answers.pop_front();
        return a(entry);
    }
};

TEST_F(AppRegistTest, ListShowsFilledEntriesAndStoresThemPackedInListOrderOnClose) {
    APP_CONFIG_DATA* app = GetAppData();
    // Slots 0, 2 and 5 leave gaps, so the list shows three rows whose positions differ from their
    // slots.
    Fill(app->ExtApp[0], "First");
    Fill(app->ExtApp[2], "Second", "/bin/echo", "/tmp", "a b");
    Fill(app->ExtApp[5], "Third");
    auto* list = new ScriptedList(nullptr);
    ASSERT_EQ(list->AppListView->Count(), 3);
    EXPECT_EQ(list->AppListView->Items()->Strings(1), UnicodeString("Second"));
    EXPECT_FALSE(list->CtlBtnEdit->Enabled()) << "nothing selected";
    EXPECT_TRUE(list->CtlBtnAdd->Enabled());

    list->AppListView->SetItemIndex(2);
    // Setting the index does not raise the click event, so the handler that updates the buttons is
    // called by hand.
    list->AppListViewClick(list->AppListView);
    EXPECT_TRUE(list->CtlBtnUp->Enabled());
    EXPECT_FALSE(list->CtlBtnDown->Enabled()) << "the last item";
    // Swaps Third with Second, giving First, Third, Second; the selection moves along with Third.
    list->CtlBtnUp->Click();
    EXPECT_EQ(list->AppListView->ItemIndex(), 1) << "stays selected";
    EXPECT_EQ(list->AppListView->Items()->Strings(1), UnicodeString("Third"));

    list->answers.push_back([](EXT_APP_DATA& e) {
        Fill(e, "Added", "/bin/ls");
        return true;
    });
    list->CtlBtnAdd->Click();
    EXPECT_EQ(list->AppListView->ItemIndex(), 3) << "the new item is selected";
    list->answers.push_back([](EXT_APP_DATA&) { return false; });
    list->CtlBtnAdd->Click();
    EXPECT_EQ(list->AppListView->Count(), 4) << "a cancelled entry is not added";

    // Overwrites the stored entries while the list is open. The right texts can come back on
    // closing only if the list works on its own copies and writes all eight slots.
    std::memset(app->ExtApp, 0x55, sizeof app->ExtApp);
    list->Close();
    EXPECT_EQ(Field(app->ExtApp[0].Title, 256), "First");
    EXPECT_EQ(Field(app->ExtApp[1].Title, 256), "Third");
    EXPECT_EQ(Field(app->ExtApp[2].Title, 256), "Second");
    EXPECT_EQ(Field(app->ExtApp[2].Args, 512), "a b");
    EXPECT_EQ(Field(app->ExtApp[3].Title, 256), "Added");
    // Four entries are left, so the slots behind them must be zero to the last byte or they would
    // show up as entries the next time.
    for (int i = 4; i < 8; ++i) {
        const BYTE* b = reinterpret_cast<const BYTE*>(&app->ExtApp[i]);
        EXPECT_TRUE(std::all_of(b, b + sizeof(EXT_APP_DATA), [](BYTE x) { return x == 0; })) << "entry " << i;
    }
    // Closing stores the entries but leaves the window object to the test.
    delete list;
}

TEST_F(AppRegistTest, EightEntriesDisableAddAndADeletionLeavesNoSelection) {
    APP_CONFIG_DATA* app = GetAppData();
    for (int i = 0; i < 8; ++i) Fill(app->ExtApp[i], ("App" + std::to_string(i)).c_str());
    ScriptedList list(nullptr);
    EXPECT_FALSE(list.CtlBtnAdd->Enabled());
    list.AppListView->SetItemIndex(4);
    list.AppListViewClick(nullptr);
    {
        // The recorder gives the answer to the question. It has its own block so that it is gone
        // before the next one takes over with OK.
        hvtest::BoxRecorder cancel(mrCancel);
        list.CtlBtnDelete->Click();
        EXPECT_EQ(list.AppListView->Count(), 8) << "cancelled";
        ASSERT_EQ(cancel.boxes.size(), 1u);
        EXPECT_EQ(cancel.boxes[0].text, LoadResStr(7194).ToUtf8());
    }
    hvtest::BoxRecorder ok(mrOk);
    list.CtlBtnDelete->Click();
    EXPECT_EQ(list.AppListView->Count(), 7);
    EXPECT_EQ(list.AppListView->ItemIndex(), -1);
    EXPECT_TRUE(list.CtlBtnAdd->Enabled());
    for (TButton* b : {list.CtlBtnEdit, list.CtlBtnDelete, list.CtlBtnUp, list.CtlBtnDown}) EXPECT_FALSE(b->Enabled());
    // App4 was removed at position 4, so App5 has moved up into its place.
    EXPECT_EQ(list.AppListView->Items()->Strings(4), UnicodeString("App5"));
}

TEST_F(AppRegistTest, GalleryListAndEntry) {
    APP_CONFIG_DATA* app = GetAppData();
    Fill(app->ExtApp[0], "Projector control", "/opt/pj/pjctl", "/opt/pj", "--all");
    Fill(app->ExtApp[1], "Recorder");
    // The real window and not the scripted one, as no button here opens the entry dialog.
    TFmAppRegistWin list(nullptr);
    list.AppListView->SetItemIndex(0);
    list.AppListViewClick(nullptr);
    hvtest::ShowActive(&list);
    std::vector<QImage> shots{hvtest::GrabTextsWhole(&list, "AppRegistWinTest list")};
    // A copy, so that the dialog works apart from the entry shown in the list.
    EXT_APP_DATA entry = app->ExtApp[0];
    TFmAppRegistEditWin dialog(nullptr);
    dialog.SetEntry(0, 0, &entry);
    // A change from the opened text, so the picture shows the OK button enabled.
    dialog.EditArgument->SetText("--all --quiet");
    hvtest::ShowActive(&dialog);
    shots.push_back(hvtest::GrabTextsWhole(&dialog, "AppRegistWinTest dialog"));
    ASSERT_TRUE(hvtest::SideBySide(shots).save(hvtest::BuildFilePath("dialogs-app-regist.png")));
    list.Hide();
}

}  // namespace
