#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QTemporaryDir>

#include <vector>

#include "SysUtils.h"
#include "TestSupport.h"

TEST(TDateTime, EncodesAndDecodesDaysSince1899) {
    EXPECT_EQ(EncodeDate(1899, 12, 30).Val, 0.0);
    EXPECT_EQ(EncodeDate(1900, 1, 1).Val, 2.0);
    EXPECT_EQ(EncodeDate(2024, 2, 29).Val, 45351.0);
    TDateTime t = EncodeDate(2024, 12, 31) + EncodeTime(23, 59, 59, 999);
    WORD y, mo, d, h, mi, s, ms;
    DecodeDate(t, y, mo, d);
    DecodeTime(t, h, mi, s, ms);
    EXPECT_EQ((std::vector<int>{y, mo, d, h, mi, s, ms}), (std::vector<int>{2024, 12, 31, 23, 59, 59, 999}));
    DecodeTime(TDateTime(0.5), h, mi, s, ms);
    EXPECT_EQ((std::vector<int>{h, mi, s, ms}), (std::vector<int>{12, 0, 0, 0}));
}

TEST(TDateTime, NowIsToday) {
    WORD y, mo, d;
    DecodeDate(Now(), y, mo, d);
    QDate today = QDate::currentDate();
    EXPECT_EQ(QDate(y, mo, d), today);
}

TEST(TryStrToFloat, AcceptsTheClassLibraryForms) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    const Case cases[] = {
        {"12", true, 12},     {" -1.5 ", true, -1.5}, {"+3.", true, 3},     {".5", true, 0.5},
        {"1e3", true, 1000},  {"2E-2", true, 0.02},   {"abc", false, 0},    {"", false, 0},
        {"1,5", false, 0},    {"1e", false, 0},       {"12a", false, 0},    {".", false, 0},
        {"inf", false, 0},    {"nan", false, 0},      {"0x10", false, 0},
    };
    for (const Case& c : cases) {
        double v = -99;
        EXPECT_EQ(TryStrToFloat(c.text, v), c.ok) << c.text;
        if (c.ok) EXPECT_DOUBLE_EQ(v, c.value) << c.text;
        else EXPECT_EQ(v, -99) << c.text;
    }
}

TEST(FileNames, SplitAndChange) {
    EXPECT_EQ(ExtractFilePath("/a/b/c.txt").ToUtf8(), "/a/b/");
    EXPECT_EQ(ExtractFileName("/a/b/c.txt").ToUtf8(), "c.txt");
    EXPECT_EQ(ExtractFileExt("/a/b.d/c.txt").ToUtf8(), ".txt");
    EXPECT_EQ(ExtractFileExt("/a/b.d/c").ToUtf8(), "");
    EXPECT_EQ(ChangeFileExt("/a/b.d/c", ".ini").ToUtf8(), "/a/b.d/c.ini");
    EXPECT_EQ(ChangeFileExt("/a/c.exe", ".ini").ToUtf8(), "/a/c.ini");
}

TEST(Files, ForceDirectoriesAndExistence) {
    QTemporaryDir root(hvtest::PublicFolder() + "/force-XXXXXX");  // gone when the test ends
    ASSERT_TRUE(root.isValid());
    UnicodeString deep(root.path() + "/x/y/z/");
    EXPECT_FALSE(DirectoryExists(deep));
    EXPECT_TRUE(ForceDirectories(deep));
    EXPECT_TRUE(DirectoryExists(deep));
    EXPECT_FALSE(FileExists(deep));
    EXPECT_FALSE(ForceDirectories(""));
}
