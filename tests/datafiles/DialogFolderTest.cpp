// The folders the file dialogs open in: the data folder, then the folder of
// the last file of the dialog's kind; a cancelled dialog changes nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Datafolder.h"
#include "Dialogfolder.h"
#include "Dialogs.h"

namespace {

TEST(DialogFolder, EachKindOpensInTheDataFolderThenWhereItsLastFileWas) {
    ForgetFileDialogFolders();
    std::vector<std::string> asked;
    UnicodeString answer;
    auto previous = SetFileDialogHook([&](const TFileDialogRequest& r, UnicodeString& name, int&) {
        asked.push_back(r.initialDir.ToUtf8());
        name = answer;
        return !answer.IsEmpty();
    });
    const std::string data = GetDataFolder().ToUtf8();
    const struct {
        const char* kind;
        const char* chosen;  // empty: cancelled
        const char* opensIn;
        const char* after;  // the kind's folder afterwards
    } steps[] = {
        {"edc", "/srv/lists/a.edc", data.c_str(), "/srv/lists/"},
        {"edc", "", "/srv/lists/", "/srv/lists/"},
        {"edc", "/srv/more/b.edc", "/srv/lists/", "/srv/more/"},
        {"vmx", "", data.c_str(), data.c_str()},
        {"edc", "", "/srv/more/", "/srv/more/"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(std::string(s.kind) + " " + s.chosen);
        asked.clear();
        answer = s.chosen;
        TSaveDialog dialog(nullptr);
        EXPECT_EQ(ExecuteFileDialog(dialog, s.kind), *s.chosen != 0);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0], s.opensIn);
        EXPECT_EQ(FileDialogFolder(s.kind).ToUtf8(), s.after);
    }
    ForgetFileDialogFolders();
    EXPECT_EQ(FileDialogFolder("edc").ToUtf8(), data);
    SetFileDialogHook(previous);
}

}  // namespace
