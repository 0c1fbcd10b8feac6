/*
 * Checks date and time encoding, the local clock, the parsers for dates and numbers, file-name
 * splitting and folder creation. The parser tests run tables of texts and preset the output to a
 * value no accepted row yields, so a refused text must both return false and leave that value
 * alone. The clock test changes the time zone of the whole process, so its restoring steps matter
 * to whatever runs after it.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QTemporaryDir>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "SysUtils.h"
#include "TestSupport.h"

TEST(TDateTime, EncodesAndDecodesDaysSince1899) {
    // Day zero is 30 December 1899, so 1 January 1900 is two days later, 2.0.
    EXPECT_EQ(EncodeDate(1899, 12, 30).Val, 0.0);
    EXPECT_EQ(EncodeDate(1900, 1, 1).Val, 2.0);
    EXPECT_EQ(EncodeDate(2024, 2, 29).Val, 45351.0);
    // The date is the whole part and the time the fraction, so they can be added. One millisecond
    // before midnight is the hard case: rounding up while decoding would spill into the next day.
    TDateTime t = EncodeDate(2024, 12, 31) + EncodeTime(23, 59, 59, 999);
    WORD y, mo, d, h, mi, s, ms;
    DecodeDate(t, y, mo, d);
    DecodeTime(t, h, mi, s, ms);
    EXPECT_EQ((std::vector<int>{y, mo, d, h, mi, s, ms}), (std::vector<int>{2024, 12, 31, 23, 59, 59, 999}));
    DecodeTime(TDateTime(0.5), h, mi, s, ms);
    EXPECT_EQ((std::vector<int>{h, mi, s, ms}), (std::vector<int>{12, 0, 0, 0}));
}

TEST(TDateTime, NowIsTheLocalTimeToTheMillisecond) {
    // In a zone nine hours from UTC, so that universal time would show; the
    // process's zone is restored at the end.
    const char* old = std::getenv("TZ");
    // Copied because setenv may invalidate the pointer getenv returned; the empty optional keeps
    // "not set" apart from "set to nothing".
    const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
    // POSIX zone strings count westward, so -9 means nine hours ahead of UTC.
    setenv("TZ", "JST-9", 1);
    tzset();
    // Read between two readings of Qt's local time, to the millisecond.
    auto asDateTime = [](const QDateTime& t) -> double {
        // Built with the same encoders the tests use elsewhere, so both sides of the comparison
        // are day counts.
        return EncodeDate(WORD(t.date().year()), WORD(t.date().month()), WORD(t.date().day())) +
               EncodeTime(WORD(t.time().hour()), WORD(t.time().minute()), WORD(t.time().second()),
                          WORD(t.time().msec()));
    };
    const QDateTime before = QDateTime::currentDateTime();
    const TDateTime now = Now();
    const QDateTime after = QDateTime::currentDateTime();
    const double msPerDay = 86400000.0;
    // Half a millisecond of slack absorbs floating-point rounding: near day 45000 a double steps
    // by about 7e-12 days, while half a millisecond is about 6e-9.
    EXPECT_GE(now.Val, asDateTime(before) - 0.5 / msPerDay);
    EXPECT_LE(now.Val, asDateTime(after) + 0.5 / msPerDay);
    WORD y, mo, d;
    DecodeDate(now, y, mo, d);
    // Midnight may pass between the two readings, so either date is accepted.
    EXPECT_TRUE(QDate(y, mo, d) == before.date() || QDate(y, mo, d) == after.date());
    // A variable that was absent must be removed again, since an empty TZ is not the same as none;
    // tzset then makes the C library reread it.
    if (saved) setenv("TZ", saved->c_str(), 1);
    else unsetenv("TZ");
    tzset();
}

TEST(TryStrToDateTime, ReadsTheShortFormAndRefusesTheRest) {
    struct Case {
        const char* text;
        bool ok;
        // Left empty for refused texts, where it is not compared.
        std::vector<int> fields;  // year, month, day, hour, minute, second
    };
    const Case cases[] = {
        {"2024/02/29 13:05:09", true, {2024, 2, 29, 13, 5, 9}},
        {" 2024/2/3 4:05 ", true, {2024, 2, 3, 4, 5, 0}},
        {"1999/12/31", true, {1999, 12, 31, 0, 0, 0}},
        {"9999/12/31 23:59:59", true, {9999, 12, 31, 23, 59, 59}},
        {"2023/02/29 00:00:00", false, {}},  // no such day
        {"2024/13/01 00:00:00", false, {}},
        {"2024/00/10 00:00:00", false, {}},
        {"0000/01/01 00:00:00", false, {}},
        {"2024/01/01 24:00:00", false, {}},
        {"2024/01/01 10:60:00", false, {}},
        {"2024/01/01 10:00:60", false, {}},
        {"2024-01-01 10:00:00", false, {}},
        {"2024/01/01  10:00:00", false, {}},  // two blanks
        {"2024/01/01 10:00:", false, {}},
        {"2024/01/01 10", false, {}},
        {"20240101103000", false, {}},
        {"2024/01/01x", false, {}},
        {"", false, {}},
        {"00/00/00 00:00:00", false, {}},
    };
    for (const Case& c : cases) {
        TDateTime v(-7.0);
        EXPECT_EQ(TryStrToDateTime(c.text, v), c.ok) << c.text;
        if (!c.ok) {
            EXPECT_EQ(v.Val, -7.0) << c.text << ": a refused text leaves the value";
            continue;
        }
        WORD y, mo, d, h, mi, s, ms;
        DecodeDate(v, y, mo, d);
        DecodeTime(v, h, mi, s, ms);
        EXPECT_EQ((std::vector<int>{y, mo, d, h, mi, s}), c.fields) << c.text;
    }
}

TEST(TryStrToFloat, AcceptsTheClassLibraryForms) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    // A point needs a digit on at least one side, so "+3." and ".5" pass and "." fails. "inf",
    // "nan" and "0x10" are refused although the C library's strtod would take them.
    const Case cases[] = {
        {"12", true, 12},     {" -1.5 ", true, -1.5}, {"+3.", true, 3},  {".5", true, 0.5}, {"1e3", true, 1000},
        {"2E-2", true, 0.02}, {"abc", false, 0},      {"", false, 0},    {"1,5", false, 0}, {"1e", false, 0},
        {"12a", false, 0},    {".", false, 0},        {"inf", false, 0}, {"nan", false, 0}, {"0x10", false, 0},
    };
    for (const Case& c : cases) {
        double v = -99;
        EXPECT_EQ(TryStrToFloat(c.text, v), c.ok) << c.text;
        if (c.ok) EXPECT_DOUBLE_EQ(v, c.value) << c.text;
        else EXPECT_EQ(v, -99) << c.text;
        // StrToFloat reads the same; what it refuses raises the conversion
        // error with the text in the class library's words.
        if (c.ok) {
            EXPECT_DOUBLE_EQ(StrToFloat(c.text), c.value) << c.text;
            continue;
        }
        // Caught by hand because the message is compared as well as the type.
        try {
            StrToFloat(c.text);
            ADD_FAILURE() << c.text << " raised nothing";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message.ToUtf8(), "'" + std::string(c.text) + "' is not a valid floating point value");
        }
    }
}

TEST(FileNames, SplitAndChange) {
    EXPECT_EQ(ExtractFilePath("/a/b/c.txt").ToUtf8(), "/a/b/");
    EXPECT_EQ(ExtractFileName("/a/b/c.txt").ToUtf8(), "c.txt");
    // Only a dot in the last path component starts an extension; the one in "b.d" is ignored.
    EXPECT_EQ(ExtractFileExt("/a/b.d/c.txt").ToUtf8(), ".txt");
    EXPECT_EQ(ExtractFileExt("/a/b.d/c").ToUtf8(), "");
    // With no extension to replace, the new one is appended.
    EXPECT_EQ(ChangeFileExt("/a/b.d/c", ".ini").ToUtf8(), "/a/b.d/c.ini");
    EXPECT_EQ(ChangeFileExt("/a/c.exe", ".ini").ToUtf8(), "/a/c.ini");
}

TEST(Files, ForceDirectoriesAndExistence) {
    QTemporaryDir root(hvtest::PublicFolder() + "/force-XXXXXX");  // gone when the test ends
    ASSERT_TRUE(root.isValid());
    // Only the root exists, so three levels have to be made, and the trailing slash must not upset
    // either call.
    UnicodeString deep(root.path() + "/x/y/z/");
    EXPECT_FALSE(DirectoryExists(deep));
    EXPECT_TRUE(ForceDirectories(deep));
    EXPECT_TRUE(DirectoryExists(deep));
    // A folder does not count as a file.
    EXPECT_FALSE(FileExists(deep));
    EXPECT_FALSE(ForceDirectories(""));
}
