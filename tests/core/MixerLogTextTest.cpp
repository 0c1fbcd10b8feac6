// Lines of the mixer's operation log: which text each entry kind gets, how
// its fields are filled, the time prefix, and entries no text matches.
#include <gtest/gtest.h>

#include <string>

#include "Mixerlogtext.h"

namespace {

constexpr uint8_t X = 0x7F;  // a data byte no row looks at

struct Entry {
    uint32_t code;
    uint8_t data[8];
};

std::string Utf8(const UnicodeString& s) { return s.ToUtf8(); }

}  // namespace

// The text depends on the code and, for some codes, on data bytes 0 and 1. 0x01010900 needs the
// pair: (1, 1) gives 8752, (0, 1) gives 0, which means no match. Some rows leave the code's low
// byte open: 0x01010500 and 0x010105FF with byte 0 at 0 both give 8744.
TEST(MixerLogText, EachEntryKindFindsItsText) {
    struct Case {
        uint32_t code;
        uint8_t d0, d1;
        int id;
    } cases[] = {
        {0x01010100, X, X, 8720},
        {0x01010200, X, X, 8721},
        {0x01010301, X, X, 8722},
        {0x01010302, 0, X, 8723},
        {0x01010302, 1, X, 8724},
        {0x01010302, 2, X, 8725},
        {0x01010302, 3, X, 8726},
        {0x01010302, 4, X, 8727},
        {0x01010303, 0, X, 8728},
        {0x01010303, 2, X, 8729},
        {0x01010304, X, X, 8730},
        {0x01010305, 0, 0, 8731},
        {0x01010305, 0, 1, 8732},
        {0x01010401, X, X, 8733},
        {0x01010402, 0, X, 8734},
        {0x01010402, 1, X, 8735},
        {0x01010402, 2, X, 8736},
        {0x01010402, 3, X, 8737},
        {0x01010402, 4, X, 8738},
        {0x01010403, 0, X, 8739},
        {0x01010403, 2, X, 8740},
        {0x01010404, X, X, 8741},
        {0x01010405, 0, 0, 8742},
        {0x01010405, 0, 1, 8743},
        {0x01010500, 0, X, 8744},
        {0x010105FF, 0, X, 8744},
        {0x01010507, 1, X, 8745},
        {0x01010601, X, X, 8746},
        {0x01010600, X, X, 8747},
        {0x01010701, 0, X, 8748},
        {0x01010701, 1, X, 8749},
        {0x01010800, X, X, 8750},
        {0x01010900, 0, 0, 8751},
        {0x01010900, 1, 1, 8752},
        {0x01010900, 1, 2, 8753},
        {0x01010901, 0, 0, 8754},
        {0x01010901, 1, 1, 8755},
        {0x01010901, 1, 2, 8756},
        {0x01010902, 0, 0, 8757},
        {0x01010902, 1, 1, 8758},
        {0x01010902, 1, 2, 8759},
        {0x01020100, X, X, 8760},
        {0x01020200, X, X, 8761},
        {0x01020201, X, X, 8762},
        {0x0102021F, X, X, 8762},
        {0x01020300, X, X, 8763},
        {0x01030100, X, X, 8764},
        {0x01030200, X, X, 8765},
        {0x01030300, X, X, 8766},
        {0x01030400, X, X, 8767},
        {0x01030500, X, X, 8768},
        {0x01100100, 0, X, 8769},
        {0x01100100, 1, X, 8770},
        {0x01100200, X, X, 8771},
        {0x01100300, X, X, 8772},
        {0x02210101, X, X, 8773},
        {0x02210201, X, X, 8774},
        {0x02220100, 0, X, 8775},
        {0x02220100, 1, X, 8776},
        {0x02220101, 0, X, 8777},
        {0x02220101, 1, X, 8778},
        {0x02220000, X, X, 8779},
        {0x02220001, X, X, 8780},
        {0x02230100, X, X, 8781},
        {0x02230101, X, X, 8782},
        {0x02230200, X, X, 8783},
        {0x02230201, X, X, 8784},
        {0x02240101, X, X, 8785},
        {0x02240102, X, X, 8786},
        {0x02250101, X, X, 8787},
        {0x02250102, X, X, 8788},
        {0x02260100, X, X, 8789},
        {0x02260000, X, X, 8790},
        {0x02270100, X, X, 8791},
        {0x02270101, X, X, 8792},
        {0x02270102, X, X, 8793},
        {0x02270200, X, X, 8794},
        {0x02270201, X, X, 8795},
        {0x02270202, X, X, 8796},
        {0x02270300, X, X, 8797},
        {0x02270301, X, X, 8798},
        {0x02270302, X, X, 8799},
        {0x02280000, X, X, 8800},
        {0x02290100, X, X, 8801},
        {0x02290200, X, X, 8802},
        {0x02290300, X, X, 8803},
        // no text: a value no row names, or an unknown code
        {0x01010302, 5, X, 0},
        {0x01010303, 1, X, 0},
        {0x01010305, 0, 2, 0},
        {0x01010305, 1, 0, 0},
        {0x01010900, 0, 1, 0},
        {0x01010900, 2, 2, 0},
        {0x010105FF, 2, X, 0},
        {0x01010602, X, X, 0},
        {0x01020400, X, X, 0},
        {0x02220102, 0, X, 0},
        {0x03000000, X, X, 0},
        {0, 0, 0, 0},
        {0xFFFFFFFF, X, X, 0},
    };
    for (const Case& c : cases) {
        // Bytes 2 to 7 hold the filler, so a row that came to depend on them would fail here.
        const uint8_t data[8] = {c.d0, c.d1, X, X, X, X, X, X};
        // The bytes are cast to int because a uint8_t streams as a character; std::hex stays in
        // force, so they print in hex too.
        EXPECT_EQ(FindMixerLogTextId(c.code, data), c.id) << std::hex << c.code << " " << int(c.d0) << " " << int(c.d1);
    }
    // This code finds 8720 whatever its data bytes hold, yet a null pointer gives 0: absent data
    // counts as no match.
    EXPECT_EQ(FindMixerLogTextId(0x01010100, nullptr), 0);
}

// Fields are cut from the data or the code. For 0x01010302 with {2, 0, 1, 2, 10, 0, 0, 7}, byte 0
// picks the PC trigger, bytes 2 and 3 give the pattern number high byte first, 1 * 256 + 2 = 258,
// and bytes 4 to 7 the IP. The Flash and FeRAM offsets run low byte first, so {0x78, 0x56, 0x34,
// 0x12} shows as 12345678. The ID of an RB330 line is the code's low byte.
TEST(MixerLogText, LinesWithTheirFields) {
    struct Case {
        uint32_t time;
        Entry e;
        // The version text ends at the first zero byte, so the Z bytes behind 1.02 are left out;
        // without a zero it ends after the eighth byte.
        const char* line;
    } cases[] = {
        {12345,
         {0x01010301, {192, 168, 0, 10}},
         "[12.345s] 運用ログ HV470 モード切替開始(リモコン接続) IP：192.168.0.10"},
        {1000,
         {0x01010302, {2, 0, 0x01, 0x02, 10, 0, 0, 7}},
         "[1.000s] 運用ログ HV470 モード切替開始(パターンリード) トリガー：PC パターン番号：258 IP：10.0.0.7"},
        {60000, {0x010105FF, {0, 0, 0, 0, 172, 16, 1, 2}}, "[60.000s] 運用ログ HV470 RB330接続 ID：255 IP：172.16.1.2"},
        {2500, {0x01010503, {1, 0, 0, 0, 1, 2, 3, 4}}, "[2.500s] 運用ログ HV470 RB330切断 ID：3 IP：1.2.3.4"},
        {7,
         {0x02240101, {0x78, 0x56, 0x34, 0x12}},
         "[0.007s] エラーログ Flash デバイスエラー発生 書込みNG offset：12345678"},
        {7, {0x02250102, {0x0A, 0, 0, 0}}, "[0.007s] エラーログ FeRAM デバイスエラー発生 読込みNG offset：0000000A"},
        {0, {0x01010100, {'1', '.', '0', '2', 0, 'Z', 'Z', 'Z'}}, "[0.000s] 運用ログ HV470 起動 バージョン：1.02"},
        {0,
         {0x01010100, {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H'}},
         "[0.000s] 運用ログ HV470 起動 バージョン：ABCDEFGH"},
        // The mixer's text cannot break the line: control characters show as '?'.
        {0,
         {0x01010100, {'1', '\n', '[', '\r', 0x7F, 0x1B, '\t', 'x'}},
         "[0.000s] 運用ログ HV470 起動 バージョン：1?[????x"},
        {99,
         {0x02220101, {1, 0, 3, 200}},
         "[0.099s] エラーログ DSP 通信エラー発生(運用) AEC-DSP エラー番号：3 エラー要因：200"},
        {1, {0x01010601, {}}, "[0.001s] 運用ログ HV470 HV470ロック"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utf8(FormatMixerLogText(c.time, c.e.code, c.e.data)), c.line) << std::hex << c.e.code;
}

// The time is in milliseconds: 12345 splits into 12 and 345. The largest 32-bit value must read
// 4294967.295, which fails if the time passes through a signed 32-bit number.
TEST(MixerLogText, TimePrefixKeepsItsLeadingZero) {
    // Below one second the seconds read 0 and the milliseconds keep three digits.
    const uint8_t data[8] = {};
    struct Case {
        uint32_t time;
        const char* prefix;
    } cases[] = {
        {0, "[0.000s] "},
        {5, "[0.005s] "},
        {50, "[0.050s] "},
        {999, "[0.999s] "},
        {1000, "[1.000s] "},
        {12345, "[12.345s] "},
        {4294967295u, "[4294967.295s] "},
    };
    for (const Case& c : cases) {
        // The text of 0x01010800 has no fields, so only the prefix changes between the cases.
        const std::string line = Utf8(FormatMixerLogText(c.time, 0x01010800, data));
        EXPECT_EQ(line, std::string(c.prefix) + "運用ログ HV470 P-Fail発生") << c.time;
    }
}

// Without a match the result is empty, with not even the time prefix. 0x7F000000 is in no row,
// while 0x01010302 is a known code whose byte 0, here 9, no row names.
TEST(MixerLogText, UnknownCodesGiveNoLine) {
    const uint8_t data[8] = {9, 9, 9, 9, 9, 9, 9, 9};
    EXPECT_TRUE(FormatMixerLogText(5, 0x7F000000, data).IsEmpty());
    EXPECT_TRUE(FormatMixerLogText(5, 0x01010302, data).IsEmpty());
    EXPECT_TRUE(FormatLogParamText(5, 0, data).IsEmpty());
}

TEST(MixerLogText, EightBitLineIsTheCodePageForm) {
    const uint8_t data[8] = {};
    // Converting the 8-bit line back must give the wide line again, so no character may be lost on
    // the way. The prefix is plain ASCII and takes one byte per character, nine in all.
    const AnsiString line = FormatLogParamText(5, 0x01030100, data);
    EXPECT_EQ(UnicodeString(line), FormatMixerLogText(5, 0x01030100, data));
    EXPECT_EQ(line.bytes().substr(0, 9), "[0.005s] ");
}

// A field is a percent sign, a source digit (0 the code, 1 the data), a start byte, for numbers a
// byte count, then printf-style flags, width and conversion. %122lld reads two data bytes from
// byte 2, 3 and 4, and gives 3 * 256 + 4 = 772. Two bytes are taken high byte first, four low byte
// first.
TEST(MixerLogText, FieldsThatDoNotReadAsFieldsStayAsTheyAre) {
    // Rising values show which byte a field read: %174d starts at byte 7, finds one of its four
    // bytes and gives 8.
    const uint8_t data[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    struct Case {
        // The expected text is a std::string so that padding can be computed: width 9999999 is
        // held to 64, 63 spaces and the digit.
        std::string tmpl, out;
    } cases[] = {
        {"no fields", "no fields"},
        {"100%", "100%"},
        {"%%", "%%"},
        {"a%1", "a%1"},
        {"%29d", "%29d"},    // source 2 does not exist
        {"%1x1d", "%1x1d"},  // offset not a digit
        {"%109d", "%109d"},  // more than eight bytes
        {"%101n", "%101n"},  // only number and text conversions are filled
        {"%101*d", "%101*d"},
        {"%101d%111d", "12"},
        {"%101 5d|", "    1|"},
        {"%101-4d|", "1   |"},
        {"%1719999999d|", std::string(63, ' ') + "8|"},  // width bounded
        {"%184d", "0"},                                  // past the data: nothing is read
        {"%174d", "8"},                                  // only the byte inside the data
        {"%004X", "4030201"},                            // the code, four bytes least significant first
        {"%024X", "403"},                                // only the bytes inside the code
        {"%002d", "258"},                                // two code bytes most significant first
        {"%15s.", "???."},  // text from data byte 5 to the end (control characters show as '?')
        {"%18s|", "|"},     // text from beyond the data: empty
        {"%10s|", "????????|"},
        {"%122lld", "772"},  // length modifiers are the value's business
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utf8(ExpandLogTemplate(UnicodeString(c.tmpl), 0x01020304, data)), c.out) << c.tmpl;
}
