// The external programs' start: the operator sees an entry's whole command
// line before it first runs and whenever the entry changed since, per entry,
// and a refused line starts nothing and is asked again.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <cstring>
#include <string>

#include "BoxRecorder.h"
#include "Datafolder.h"
#include "Gdataram.h"
#include "MainWindowFixture.h"
#include "Mainrunapp.h"
#include "SetterImage.h"
#include "TestSupport.h"

namespace {

class ExternalPrograms : public ::testing::Test {
protected:
    void SetUp() override {
        hvtest::MakeHv470Image(CONNECT_MODE_OFFLINE);
        folder_ = (GetDataFolder() + "runonce/").ToUtf8();
        QDir().mkpath(QString::fromStdString(folder_));
    }
    void TearDown() override { hvtest::EndMainWindowTest(); }

    // Entry `entry` touches the file `name` in the test's folder.
    std::string Touching(int entry, const std::string& name) {
        const std::string marker = folder_ + name;
        QFile::remove(QString::fromStdString(marker));
        EXT_APP_DATA& a = GetAppData()->ExtApp[entry];
        std::memset(&a, 0, sizeof a);
        std::strcpy(a.Title, "Touch");
        std::strcpy(a.App, "touch");
        std::strcpy(a.Args, ("\"" + marker + "\"").c_str());
        return marker;
    }
    static bool Exists(const std::string& path) { return QFile::exists(QString::fromStdString(path)); }

    TExternalPrograms programs;
    std::string folder_;
};

TEST_F(ExternalPrograms, AConfirmedLineRunsUnaskedUntilItsEntryChanges) {
    hvtest::BoxRecorder yes(mrYes);
    const std::string first = Touching(0, "first");
    programs.Run(0);
    ASSERT_EQ(yes.boxes.size(), 1u);
    EXPECT_NE(yes.boxes[0].text.find(first), std::string::npos) << yes.boxes[0].text;
    EXPECT_TRUE(hvtest::PumpUntil([&] { return Exists(first); }, 10000));

    // The same line again: it runs without a question.
    QFile::remove(QString::fromStdString(first));
    programs.Run(0);
    EXPECT_EQ(yes.boxes.size(), 1u);
    EXPECT_TRUE(hvtest::PumpUntil([&] { return Exists(first); }, 10000));

    // The entry changed: the new line is shown before it runs.
    const std::string second = Touching(0, "second");
    programs.Run(0);
    ASSERT_EQ(yes.boxes.size(), 2u);
    EXPECT_NE(yes.boxes[1].text.find(second), std::string::npos) << yes.boxes[1].text;
    EXPECT_TRUE(hvtest::PumpUntil([&] { return Exists(second); }, 10000));

    // Another entry with a line confirmed for the first one is asked anew.
    Touching(1, "second");
    programs.Run(1);
    EXPECT_EQ(yes.boxes.size(), 3u);
}

TEST_F(ExternalPrograms, ARefusedLineIsAskedAgainAtItsNextStart) {
    hvtest::BoxRecorder no(mrNo);
    Touching(2, "refused");
    programs.Run(2);
    programs.Run(2);
    EXPECT_EQ(no.boxes.size(), 2u);
}

}  // namespace
