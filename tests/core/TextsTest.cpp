/*
 * Checks the text lookup and formatting, the log line layout and small text helpers such as the
 * CRC. Tests on the Texts fixture first get fresh global data and then look texts up by number,
 * either in the program's own table or, once a language module is set, in that module alone. Since
 * the module handle and Qt's translation outlive a test, the fixture puts both back afterwards.
 * The remaining tests call pure functions and need no setup.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include <QCoreApplication>

#include <string>
#include <vector>

#include "Dialogs.h"
#include "Gdataram.h"
#include "Hvcommon.h"
#include "Library.h"
#include "Log.h"
#include "Logthread.h"

namespace {

class Texts : public ::testing::Test {
protected:
    void SetUp() override { AllocGlobalData(); }
    void TearDown() override {
        SetStandardTextsLanguage(UnicodeString());  // as LoadLanguageDll found them
        if (HMODULE m = GetLanguageModule()) {
            // The handle is cleared before the library is freed, so no lookup can reach an
            // unloaded module.
            SetLanguageModule(nullptr);
            FreeLibrary(m);
        }
    }
    // A failed ASSERT_NE returns from this helper only; the calling test runs on, still with the
    // program's own table.
    static void LoadTestLanguage() {
        HMODULE m = LoadLibrary(HV_TEST_LANGUAGE_MODULE);
        ASSERT_NE(m, nullptr);
        SetLanguageModule(m);
    }
};

}  // namespace

TEST_F(Texts, OwnTableGivesTheTextsAndEmptyForAMissingId) {
    EXPECT_EQ(LoadResStr(7990).ToUtf8(), "システムエラー[%s] (コード：%d)");
    EXPECT_EQ(LoadResStr(8906).ToUtf8(), "UI  ");
    EXPECT_EQ(LoadResStr(8903).ToUtf8(), "PC ");
    EXPECT_EQ(LoadResStr(7001).ToUtf8(), "接続処理でエラーが発生しました。\nオフラインモードへ移行します。");
    EXPECT_TRUE(LoadResStr(999).IsEmpty());
    EXPECT_TRUE(LoadResStr(8913).IsEmpty());
}

TEST_F(Texts, LanguageModuleTextsWinAndAMissingIdIsEmptyWithoutFallBack) {
    LoadTestLanguage();
    EXPECT_EQ(LoadResStr(1800).ToUtf8(), "&File");
    EXPECT_EQ(LoadResStr(8906).ToUtf8(), "UI-L");
    EXPECT_TRUE(LoadResStr(8907).IsEmpty());  // in the program's table, not in the module
    EXPECT_TRUE(LoadResStr(7001).IsEmpty());
}

// A module text is filled only if its arguments match those of the program's text. 7990 takes a
// string and a number in both, so it is filled; 8201 is given a string but the module's text has
// %d, so it appears raw.
TEST_F(Texts, LanguageTextWithOtherArgumentsIsShownUnfilled) {
    LoadTestLanguage();
    EXPECT_EQ(FormatResStr(7990, "COMM", 5).ToUtf8(), "System error: COMM / 5");
    EXPECT_EQ(FormatResStr(8201, "TFmMain::X()").ToUtf8(), "Setter failed: %d");
}

TEST_F(Texts, LogLinesTakeCategoryAndSourceFromTheModuleAndTheFormatFromTheProgram) {
    LoadTestLanguage();
    THvLog log;
    LOG_RECORD rec{};
    rec.Kind = LOG_KIND_EVENT;
    rec.Code = 0x12010101;
    rec.Category = LOG_CAT_DATA;  // the module lacks 8907
    // Time counts in days, so 0.5 is noon and prints as 12:00:00.
    rec.Time = 0.5;
    std::snprintf(rec.Text, sizeof rec.Text, "x");
    // An empty category still keeps the blanks on both sides, hence two spaces before the x.
    EXPECT_EQ(log.BuildLine(rec).ToUtf8(), " 12:00:00 LANG 12010101  x");
    rec.Category = LOG_CAT_UI;
    EXPECT_EQ(log.BuildLine(rec).ToUtf8(), " 12:00:00 LANG 12010101 UI-L x");
}

TEST(Formats, ArgumentsAreComparedByKindAndOrder) {
    EXPECT_TRUE(SameFormatArguments("a %s b %d", "%s: %i"));
    EXPECT_TRUE(SameFormatArguments("%08lX", "%lx"));
    EXPECT_TRUE(SameFormatArguments("no args %%", ""));
    EXPECT_FALSE(SameFormatArguments("%s", "%d"));
    EXPECT_FALSE(SameFormatArguments("%d %s", "%s %d"));
    // The length modifier counts as part of the kind, while width, zero padding and letter case do
    // not.
    EXPECT_FALSE(SameFormatArguments("%lX", "%X"));
    // %n is refused even against itself, because it writes through its argument.
    EXPECT_FALSE(SameFormatArguments("%n", "%n"));
    EXPECT_FALSE(SameFormatArguments("%.2f", "%d"));
    // The star takes an int of its own, so %*d consumes two ints, just like "%d %d".
    EXPECT_TRUE(SameFormatArguments("%*d", "%d %d"));
}

TEST(Crc32, EqualsZlib) {
    const std::string inputs[] = {"abc", "a", std::string(1000, '\xA5'), "The quick brown fox jumps over the lazy dog"};
    for (const std::string& s : inputs) {
        uLong expected = crc32(0L, reinterpret_cast<const Bytef*>(s.data()), static_cast<uInt>(s.size()));
        EXPECT_EQ(Crc32(s.data(), static_cast<int>(s.size())), static_cast<DWORD>(expected));
    }
    EXPECT_EQ(Crc32("abc", 3), 0x352441C2u);
    // Zero or negative length yields the start value, where zlib gives 0 for no bytes; so an empty
    // string can't join the inputs above.
    EXPECT_EQ(Crc32("abc", 0), 0xFFFFFFFFu);
    EXPECT_EQ(Crc32(nullptr, -5), 0xFFFFFFFFu);
}

TEST(TextChecks, IsAsciiText) {
    EXPECT_TRUE(IsAsciiText(UnicodeString(u"abc\u0080"), false));
    EXPECT_FALSE(IsAsciiText(UnicodeString(u"abc\u0081"), false));
    EXPECT_FALSE(IsAsciiText("日本", false));
    EXPECT_TRUE(IsAsciiText("a~b", false));
    EXPECT_FALSE(IsAsciiText("a~b", true));
    EXPECT_FALSE(IsAsciiText("say \"hi\"", true));
    EXPECT_TRUE(IsAsciiText("plain text 123", true));
    EXPECT_TRUE(IsAsciiText("", true));
}

TEST(TextChecks, FloatTextWithPoint) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Only plain digits, with or without a sign, would be the simple case; "1e5" gains ".0" as
    // well, while "1." already has its point and text such as "12a" passes unchanged.
    const Case cases[] = {{"12", "12.0"}, {"12.5", "12.5"}, {"abc", "abc"}, {"-3", "-3.0"},
                          {"", ""},       {"1e5", "1e5.0"}, {"1.", "1."},   {"12a", "12a"}};
    for (const Case& c : cases) EXPECT_EQ(FloatTextWithPoint(c.in), AnsiString(c.out)) << c.in;
}

TEST_F(Texts, WithoutLanguageModuleNextToTheProgramTheOwnTableServes) {
    LoadLanguageDll();  // the test program's folder holds no Language.so
    EXPECT_EQ(GetLanguageModule(), nullptr);
    EXPECT_EQ(LoadResStr(1800).ToUtf8(), "ファイル(&F)");
    // Qt's own texts of the standard dialogs and boxes speak the table's
    // language too (from Qt's translations, qt6-translations-l10n).
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "File &name:").toStdString(), "ファイル名(&N):");
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel").toStdString(), "キャンセル");
    SetStandardTextsLanguage(UnicodeString());
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "File &name:").toStdString(), "File &name:");
}
