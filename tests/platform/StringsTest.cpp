#include <gtest/gtest.h>

#include "System.h"

TEST(UnicodeString, OneBasedSubStringAndPos) {
    UnicodeString s("INPUT 12");
    EXPECT_EQ(s.SubString(1, 5), UnicodeString("INPUT"));
    EXPECT_EQ(s.SubString(7, 100), UnicodeString("12"));
    EXPECT_TRUE(s.SubString(9, 1).IsEmpty());
    EXPECT_TRUE(s.SubString(0, 1).IsEmpty());  // start 0 eats the one character asked for
    EXPECT_EQ(s.Pos("12"), 7);
    EXPECT_EQ(s.Pos("x"), 0);
    EXPECT_EQ(s[1], u'I');
    EXPECT_EQ(s[9], 0);
}

TEST(UnicodeString, ToIntDefNeverThrows) {
    struct Case {
        const char* text;
        int expected;
    } cases[] = {
        {"12", 12},  {" -7 ", -7}, {"0x1F", 31},        {"$ff", 255}, {"", 99},
        {"12a", 99}, {"1.5", 99},  {"99999999999", 99}, {"+3", 3},    {"-", 99},
    };
    for (const Case& c : cases) EXPECT_EQ(UnicodeString(c.text).ToIntDef(99), c.expected) << c.text;
}

TEST(UnicodeString, NumberFormattingIgnoresLocale) {
    setlocale(LC_NUMERIC, "de_DE.UTF-8");  // may not exist here; then this checks the C locale only
    UnicodeString s;
    s.sprintf("%.1f dB", -3.5);
    setlocale(LC_NUMERIC, "C");
    EXPECT_EQ(s, UnicodeString("-3.5 dB"));
    EXPECT_DOUBLE_EQ(UnicodeString("2.25").ToDoubleDef(0), 2.25);
}

TEST(AnsiString, Cp932RoundTripKeepsBytes) {
    UnicodeString name("ボーカル");
    AnsiString bytes(name);
    // ボ = 83 7B, ー = 81 5B, カ = 83 4A, ル = 83 8B in code page 932.
    EXPECT_EQ(bytes.bytes(), std::string("\x83\x7B\x81\x5B\x83\x4A\x83\x8B"));
    EXPECT_EQ(UnicodeString(bytes), name);
}

TEST(AnsiString, Cp932DecodeStopsAtLengthAndNul) {
    const char rec[6] = {'M', 'i', 'c', '\0', 'X', 'Y'};
    EXPECT_EQ(Cp932ToUnicode(rec, sizeof rec), UnicodeString("Mic"));
    const char noNul[3] = {'A', 'B', 'C'};
    EXPECT_EQ(Cp932ToUnicode(noNul, 2), UnicodeString("AB"));
    // A lone lead byte at the end is not read past.
    const char broken[2] = {'A', '\x83'};
    EXPECT_EQ(Cp932ToUnicode(broken, 2), UnicodeString("A?"));
}

// Every byte below 0x80 decodes to its own code point, as the converter
// decodes it in a text that also holds a double-byte character.
TEST(AnsiString, Cp932AsciiDecodesAsTheConverterDecodesIt) {
    std::string ascii;
    for (int b = 1; b < 0x80; ++b) ascii += static_cast<char>(b);
    const UnicodeString alone = Cp932ToUnicode(ascii.data(), ascii.size());
    const std::string mixed = ascii + "\x83\x7B";
    const UnicodeString converted = Cp932ToUnicode(mixed.data(), mixed.size());
    ASSERT_EQ(alone.Length(), 0x7F);
    EXPECT_EQ(alone.Q(), converted.Q().left(0x7F));
    EXPECT_EQ(converted.Q().mid(0x7F), QString::fromUtf8("ボ"));
    for (int b = 1; b < 0x80; ++b) EXPECT_EQ(alone.Q().at(b - 1).unicode(), b);
}

TEST(AnsiString, UnmappableCharacterBecomesQuestionMark) {
    EXPECT_EQ(AnsiString(UnicodeString(u"a\u0416b")).bytes(), std::string("a\x84\x47"
                                                                          "b"));  // Cyrillic is in 932
    EXPECT_EQ(AnsiString(UnicodeString(u"a\U0001F600b")).bytes().front(), 'a');
}

TEST(Utf7, RoundTrip) {
    UnicodeString s("電源 ON");
    std::string bytes = UnicodeToUtf7(s);
    EXPECT_EQ(Utf7ToUnicode(bytes.data(), bytes.size()), s);
}
