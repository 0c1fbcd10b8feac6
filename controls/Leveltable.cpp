/*
 * Turns a parameter's level into the text shown for it, and supplies the numeric columns that the
 * parsers in Levelparse.cpp use to get from typed text back to a level. Text builders fill the
 * tables first and text readers then derive columns from some of them, so a table must be defined
 * ahead of whatever reads it. The results are copied into named constants that other files can
 * use. At run time a level goes through TextAt, which subtracts the parameter's lowest level and
 * rejects what falls outside the table, and then through TableLevelToText, which makes the string.
 * Nothing here changes after the build, so the functions share no mutable state.
 */
#include "Leveltable.h"

#include <climits>
#include <cstring>

// The tables are built by the compiler (every definition below is constant
// initialised, so it sits in read-only data). Regular scales are written as
// their rule, irregular ones as their texts; the numeric columns are read
// from the texts themselves, so a column can never disagree with its table.
// A text that does not fit a row, or a column that is not ascending, stops
// the build.

namespace {

// ----------------------------------------------------------- text building

struct Text8 {
    // Starts as all NULs, and Put fills at most the first seven places, so the text is always
    // terminated.
    char c[8] = {};
    int n = 0;

    constexpr void Put(char ch) {
        // A throw reached during constant evaluation is not a constant expression, so an overlong
        // text becomes a compile error and never a run-time exception.
        if (n >= 7) throw "a value text has at most 7 characters";
        c[n++] = ch;
    }
    constexpr void PutText(const char* s) {
        while (*s) Put(*s++);
    }
    // Digits come out lowest first and are put back in reverse. The do-while runs once even for 0,
    // which therefore gives "0" and not an empty text. Ten places hold the largest 32-bit unsigned
    // value.
    constexpr void PutUnsigned(unsigned v) {
        char digits[10] = {};
        int k = 0;
        do {
            digits[k++] = static_cast<char>('0' + v % 10);
            v /= 10;
        } while (v);
        while (k) Put(digits[--k]);
    }
};

constexpr Text8 Literal(const char* s) {
    Text8 t;
    t.PutText(s);
    return t;
}

constexpr Text8 Prefixed(const char* prefix, unsigned value) {
    Text8 t;
    t.PutText(prefix);
    t.PutUnsigned(value);
    return t;
}

enum class Decimals {
    One,        // always one decimal: "-15.0", "0.5"
    TrimWhole,  // whole numbers without decimals: "-36", "-35.5", "0"
};

// A value given in tenths as a decimal text.
constexpr Text8 Tenths(int tenths, Decimals decimals, bool plusSign = false) {
    Text8 t;
    // The sign is written apart from the digits because dividing by ten loses it for small values:
    // -5 has the whole part 0 and must still read "-0.5". Zero gets no sign, even with plusSign.
    if (tenths < 0) t.Put('-');
    else if (plusSign && tenths > 0) t.Put('+');
    unsigned a = tenths < 0 ? static_cast<unsigned>(-tenths) : static_cast<unsigned>(tenths);
    t.PutUnsigned(a / 10);
    // With -150, One gives "-15.0" and TrimWhole gives "-15"; with -355 both give "-35.5".
    if (decimals == Decimals::One || a % 10 != 0) {
        t.Put('.');
        t.Put(static_cast<char>('0' + a % 10));
    }
    return t;
}

// Goes through tenths so that the sign handling is shared; the value times ten must fit an int.
constexpr Text8 Whole(int value) { return Tenths(value * 10, Decimals::TrimWhole); }

// A frequency given in tenths of a hertz: the plain number below 1000 Hz,
// kilohertz with two decimals and "k" from there.
constexpr Text8 FrequencyText(int tenthsHz) {
    if (tenthsHz < 10000) return Tenths(tenthsHz, Decimals::TrimWhole);
    // The last digit pair would be lost in the division by 100, so a frequency that is not a
    // multiple of 10 Hz stops the build instead of being shown rounded.
    if (tenthsHz % 100 != 0) throw "a kilohertz text has two decimals";
    // For example 10500 tenths give 105 here and the text "1.05k"; 200000 give 2000 and "20.00k".
    unsigned h = static_cast<unsigned>(tenthsHz / 100);  // hundredths of a kilohertz
    Text8 t;
    t.PutUnsigned(h / 100);
    t.Put('.');
    t.Put(static_cast<char>('0' + h / 10 % 10));
    t.Put(static_cast<char>('0' + h % 10));
    t.Put('k');
    return t;
}

// Copies all eight characters, including the NULs after the text, so the lookups can find the end
// with strnlen.
constexpr TLevelTextRow Row(int position, const Text8& text) {
    TLevelTextRow row{position, {}};
    for (int i = 0; i < 8; ++i) row.text[i] = text.c[i];
    return row;
}

// Calls rowOf once for each row number from 0 to N - 1; the row number is what the lookups later
// use as the index, so row order is part of each table's meaning.
template <std::size_t N, class RowOf>
constexpr TLevelTable<N> Build(RowOf rowOf) {
    TLevelTable<N> table{};
    for (std::size_t r = 0; r < N; ++r) table[r] = rowOf(static_cast<int>(r));
    return table;
}

// N is given by the caller and not deduced. With fewer texts than N the remaining pointers are
// null, and reading one in Literal stops the build, so a dropped entry cannot go unnoticed.
template <std::size_t N, class PositionOf>
constexpr TLevelTable<N> FromTexts(const std::array<const char*, N>& texts, PositionOf positionOf) {
    return Build<N>([&](int r) { return Row(positionOf(r), Literal(texts[static_cast<std::size_t>(r)])); });
}

constexpr int RowPosition(int r) { return r; }

// ----------------------------------------------------------- text reading

struct Decimal {
    // A number text taken apart without rounding: "-35.5" gives negative, digits 355 and decimals
    // 1, while "1.05k" gives digits 105, decimals 2 and kilo.
    bool negative = false;
    long long digits = 0;  // all digits, the point removed
    int decimals = 0;      // digits after the point
    bool kilo = false;     // a trailing "k"
};

// Accepts an optional sign, digits with at most one point, and a "k" only as the last character.
// Words such as "inf" or "SHL" end in the throw, so columns have to skip the rows that hold them.
constexpr Decimal ReadDecimal(const char* s) {
    Decimal d;
    bool point = false;
    bool any = false;
    // The comparison sees the sign character itself, and the increment then steps past it; a plus
    // sign is skipped and leaves negative false.
    if (*s == '-' || *s == '+') d.negative = (*s++ == '-');
    for (; *s; ++s) {
        if (*s >= '0' && *s <= '9') {
            d.digits = d.digits * 10 + (*s - '0');
            if (point) ++d.decimals;
            any = true;
        } else if (*s == '.' && !point) {
            point = true;
        } else if (*s == 'k' && s[1] == '\0') {
            d.kilo = true;
        } else {
            throw "not a number text";
        }
    }
    // Catches texts that pass the loop without a single digit, such as the empty text, a lone
    // sign, "." or "k".
    if (!any) throw "not a number text";
    return d;
}

// A negative exponent gives 1 and no error, so callers whose exponent could drop below zero check
// that themselves.
constexpr long long Pow10(int e) {
    long long p = 1;
    while (e-- > 0) p *= 10;
    return p;
}

// The value of a number text as a 32-bit float, exactly as reading the text
// as a double and narrowing it gives: the digits and the power of ten are
// exact doubles, so their quotient is the correctly rounded double.
constexpr float TextFloat(const char* s) {
    Decimal d = ReadDecimal(s);
    // The factor of a thousand is not applied in this function, so a "k" text would come out a
    // thousand times too small.
    if (d.kilo) throw "no kilohertz text here";
    double v = static_cast<double>(d.digits) / static_cast<double>(Pow10(d.decimals));
    return static_cast<float>(d.negative ? -v : v);
}

// The value of a text in tenths (at most one decimal).
constexpr int TextTenths(const char* s) {
    Decimal d = ReadDecimal(s);
    if (d.kilo || d.decimals > 1) throw "not a text in tenths";
    // "-90.0" has one decimal and gives 900 * 1, negated to -900; a text without decimals, such as
    // "5", is scaled by ten to 50.
    long long v = d.digits * Pow10(1 - d.decimals);
    return static_cast<int>(d.negative ? -v : v);
}

// A frequency text ("22.4", "1.05k", "10.1k") in tenths of a hertz.
constexpr std::int32_t TextTenthsHz(const char* s) {
    Decimal d = ReadDecimal(s);
    // One power for the tenths, three for the "k", less the decimals already in the digits. "22.4"
    // gives 0 and so 224, "1.05k" gives 2 and so 105 * 100 = 10500, "10.1k" gives 3 and so 101000.
    int exponent = 1 + (d.kilo ? 3 : 0) - d.decimals;
    // A negative exponent means the text is finer than a tenth of a hertz and could not be held in
    // whole tenths.
    if (d.negative || exponent < 0) throw "not a frequency text";
    return static_cast<std::int32_t>(d.digits * Pow10(exponent));
}

// Compares neighbours from index `from` on and ignores the entries before it. Equal neighbours
// fail too, so two rows cannot stand for the same value in the checked part.
template <class T, std::size_t N>
constexpr bool StrictlyAscending(const std::array<T, N>& column, std::size_t from = 0) {
    for (std::size_t i = from + 1; i < N; ++i)
        if (!(column[i - 1] < column[i])) return false;
    return true;
}

// Rows before `from` stay 0 and their texts are not read, which is how rows with a word in place
// of a number are kept away from TextFloat.
template <std::size_t N>
constexpr std::array<float, N> FloatColumn(const TLevelTable<N>& table, std::size_t from = 0) {
    std::array<float, N> column{};
    for (std::size_t i = from; i < N; ++i) column[i] = TextFloat(table[i].text);
    return column;
}

// ----------------------------------------------------------- the tables

constexpr auto kInGainTable = Build<121>([](int r) { return Row(r, Tenths(-360 + 5 * r, Decimals::TrimWhole)); });

// Row 1 is "-90" and row 51 is "-40", which agrees with the parser's value + 91. The integer
// division spreads the positions over 0 to 300, with row 51 landing exactly on 300.
constexpr auto kExpGateThTable =
    Build<52>([](int r) { return Row(r * 300 / 51, r == 0 ? Literal("OFF") : Whole(r - 91)); });

constexpr auto kPreDelayTable = Build<241>([](int r) { return Row(r, Whole(r)); });
constexpr auto kRevDecayTable = Build<100>([](int r) { return Row(r, Whole(r)); });
// Row r shows 10 * r, up to "2400"; the parser divides by 10 to get back, so the two factors must
// stay equal.
constexpr auto kReverbTimeTable = Build<241>([](int r) { return Row(r, Whole(10 * r)); });

// Serves attack and release alike, so a change of a text here alters both parameters and the
// column their parsers search.
constexpr auto kDynTimeTable = FromTexts<31>(
    {"0",  "0.25", "0.5", "0.7", "0.8", "1",   "1.5", "2",   "3",   "4",   "5",   "7",   "10",   "12",   "17",  "22",
     "30", "41",   "55",  "75",  "100", "140", "180", "250", "340", "450", "600", "800", "1000", "1500", "2000"},
    [](int r) { return r * 10; });

// Runs downwards from "24" to "-36". The parser computes 24 - value directly, so there is no
// ascending column for this table.
constexpr auto kCompThTable = Build<61>([](int r) { return Row(r * 5, Whole(24 - r)); });

// These texts carry ":1", which ReadDecimal refuses, so they are for display and no column is made
// from them.
constexpr auto kCompRatioTable = FromTexts<31>(
    {"1.00:1", "1.05:1", "1.11:1", "1.17:1", "1.23:1", "1.30:1", "1.38:1", "1.46:1", "1.54:1", "1.63:1", "1.73:1",
     "1.84:1", "1.96:1", "2.10:1", "2.25:1", "2.41:1", "2.61:1", "2.82:1", "3.08:1", "3.38:1", "3.73:1", "4.17:1",
     "4.70:1", "5.40:1", "6.31:1", "7.60:1", "10.0:1", "13.0:1", "20.0:1", "40.0:1", "inf:1"},
    [](int r) { return r * 10; });

// "S10" .. "S1", "N", "H1" .. "H10".
constexpr auto kCompDepthTable = Build<21>([](int r) {
    // Row 0 is "S10", row 9 "S1", row 10 "N" and row 20 "H10". The parser upper-cases the typed
    // text and then compares it with the whole row text, so a lower-case letter here could never
    // be matched.
    return Row(r * 15, r < 10 ? Prefixed("S", 10 - r) : r == 10 ? Literal("N") : Prefixed("H", r - 10));
});

// "D99" .. "D1", "0", "R1" .. "R99".
constexpr auto kDlyRevBalTable = Build<199>([](int r) {
    // The centre is row 99, with 99 rows on either side; the letters have to be capitals because
    // this table is also matched by upper-cased text.
    return Row(r, r < 99 ? Prefixed("D", 99 - r) : r == 99 ? Literal("0") : Prefixed("R", r - 99));
});

// Half steps from "0.0" to "12.0". Multiplying before halving keeps the positions within one of
// the exact 12.5 step: 0, 12, 25, up to 300.
constexpr auto kCompGainTable = Build<25>([](int r) { return Row(r * 25 / 2, Tenths(5 * r, Decimals::One)); });

// One decade of the 1/12-octave scale, in tenths of a hertz.
constexpr std::array<int, 40> kEqFDecade = {
    200, 210, 224, 240, 250, 270, 280, 300, 315,  340,  355,  380,  400,  430,  450,  480,  500,  530,  560,  600,
    630, 680, 710, 760, 800, 850, 900, 960, 1000, 1050, 1120, 1200, 1250, 1360, 1400, 1520, 1600, 1700, 1800, 1920};

constexpr auto kEqFTable = Build<121>([](int r) {
    // The row number splits into a place in the decade (r % 40) and a power of ten (r / 40). Row
    // 45 gives 270 * 10 = 2700 tenths, shown as "270"; row 83 gives 240 * 100 = 24000, shown as
    // "2.40k".
    int tenthsHz = r == 120 ? 200000 : kEqFDecade[static_cast<std::size_t>(r % 40)] * static_cast<int>(Pow10(r / 40));
    return Row(r * 5 / 2, FrequencyText(tenthsHz));
});

// The row index is the level itself, so inserting, removing or moving a text renumbers the levels
// after it. From 10 kHz the texts have one decimal where the lower kilohertz ones have two; the
// frequency column reads both forms. Positions start at 1, not 0.
constexpr auto kEqFFineTable = FromTexts<481>(
    {"20",    "20.3",  "20.5",  "20.7",  "21",    "21.3",  "21.5",  "21.7",  "22",    "22.5",  "23",    "23.5",
     "24",    "24.2",  "24.5",  "24.7",  "25",    "25.5",  "26",    "26.5",  "27",    "27.2",  "27.5",  "27.7",
     "28",    "28.5",  "29",    "29.5",  "30",    "30.5",  "31",    "31.2",  "31.5",  "32",    "33",    "33.5",
     "34",    "34.5",  "35",    "35.5",  "36",    "36.5",  "37",    "37.5",  "38",    "38.5",  "39",    "39.5",
     "40",    "40.5",  "41",    "42",    "43",    "43.5",  "44",    "44.5",  "45",    "45.5",  "46",    "47",
     "48",    "48.5",  "49",    "49.5",  "50",    "50.5",  "51",    "52",    "53",    "53.5",  "54",    "55",
     "56",    "57",    "58",    "59",    "60",    "60.5",  "61",    "62",    "63",    "64",    "65",    "67",
     "68",    "68.5",  "69",    "70",    "71",    "72",    "73",    "75",    "76",    "77",    "78",    "79",
     "80",    "81",    "82",    "83",    "85",    "86",    "87",    "89",    "90",    "92",    "93",    "95",
     "96",    "97",    "98",    "99",    "100",   "101",   "102",   "103",   "105",   "106",   "107",   "108",
     "110",   "112",   "115",   "118",   "120",   "121",   "122",   "123",   "125",   "127",   "130",   "133",
     "136",   "137",   "138",   "139",   "140",   "143",   "146",   "149",   "152",   "154",   "156",   "158",
     "160",   "162",   "165",   "167",   "170",   "172",   "175",   "177",   "180",   "183",   "186",   "189",
     "192",   "194",   "196",   "198",   "200",   "203",   "205",   "207",   "210",   "213",   "217",   "220",
     "224",   "228",   "232",   "236",   "240",   "242",   "245",   "247",   "250",   "255",   "260",   "265",
     "270",   "272",   "275",   "278",   "280",   "285",   "290",   "295",   "300",   "304",   "307",   "311",
     "315",   "321",   "327",   "333",   "340",   "344",   "347",   "351",   "355",   "361",   "367",   "374",
     "380",   "385",   "390",   "395",   "400",   "408",   "415",   "422",   "430",   "435",   "440",   "445",
     "450",   "457",   "465",   "472",   "480",   "485",   "490",   "495",   "500",   "507",   "515",   "522",
     "530",   "538",   "545",   "552",   "560",   "570",   "580",   "590",   "600",   "608",   "615",   "623",
     "630",   "642",   "655",   "667",   "680",   "687",   "695",   "703",   "710",   "722",   "735",   "747",
     "760",   "770",   "780",   "790",   "800",   "812",   "825",   "837",   "850",   "862",   "875",   "887",
     "900",   "915",   "930",   "945",   "960",   "970",   "980",   "990",   "1.00k", "1.01k", "1.02k", "1.03k",
     "1.05k", "1.07k", "1.08k", "1.10k", "1.12k", "1.14k", "1.16k", "1.18k", "1.20k", "1.21k", "1.22k", "1.24k",
     "1.25k", "1.28k", "1.30k", "1.33k", "1.36k", "1.37k", "1.38k", "1.39k", "1.40k", "1.43k", "1.46k", "1.49k",
     "1.52k", "1.54k", "1.56k", "1.58k", "1.60k", "1.63k", "1.65k", "1.68k", "1.70k", "1.73k", "1.75k", "1.78k",
     "1.80k", "1.83k", "1.86k", "1.89k", "1.92k", "1.94k", "1.96k", "1.98k", "2.00k", "2.03k", "2.05k", "2.08k",
     "2.10k", "2.14k", "2.17k", "2.20k", "2.24k", "2.28k", "2.32k", "2.36k", "2.40k", "2.43k", "2.45k", "2.47k",
     "2.50k", "2.55k", "2.60k", "2.65k", "2.70k", "2.73k", "2.75k", "2.77k", "2.80k", "2.85k", "2.90k", "2.95k",
     "3.00k", "3.04k", "3.07k", "3.11k", "3.15k", "3.21k", "3.27k", "3.34k", "3.40k", "3.44k", "3.47k", "3.51k",
     "3.55k", "3.61k", "3.67k", "3.75k", "3.80k", "3.85k", "3.90k", "3.95k", "4.00k", "4.07k", "4.15k", "4.22k",
     "4.30k", "4.35k", "4.40k", "4.45k", "4.50k", "4.57k", "4.65k", "4.73k", "4.80k", "4.85k", "4.90k", "4.95k",
     "5.00k", "5.08k", "5.15k", "5.22k", "5.30k", "5.38k", "5.45k", "5.53k", "5.60k", "5.70k", "5.80k", "5.90k",
     "6.00k", "6.08k", "6.15k", "6.23k", "6.30k", "6.42k", "6.55k", "6.67k", "6.80k", "6.88k", "6.95k", "7.03k",
     "7.10k", "7.22k", "7.35k", "7.47k", "7.60k", "7.70k", "7.80k", "7.90k", "8.00k", "8.12k", "8.25k", "8.37k",
     "8.50k", "8.62k", "8.75k", "8.87k", "9.00k", "9.15k", "9.30k", "9.45k", "9.60k", "9.70k", "9.80k", "9.90k",
     "10.0k", "10.1k", "10.3k", "10.4k", "10.5k", "10.7k", "10.9k", "11.1k", "11.2k", "11.4k", "11.6k", "11.8k",
     "12.0k", "12.2k", "12.3k", "12.4k", "12.5k", "12.8k", "13.0k", "13.3k", "13.6k", "13.7k", "13.8k", "13.9k",
     "14.0k", "14.3k", "14.6k", "14.9k", "15.2k", "15.4k", "15.6k", "15.8k", "16.0k", "16.3k", "16.5k", "16.8k",
     "17.0k", "17.3k", "17.5k", "17.8k", "18.0k", "18.3k", "18.6k", "18.9k", "19.2k", "19.4k", "19.6k", "19.8k",
     "20.0k"},
    [](int r) { return r + 1; });

// Also the source of the Q rows in both shelving tables below, so a change here reaches three
// tables and their columns.
constexpr auto kEqQTable =
    FromTexts<31>({"0.30", "0.35", "0.41", "0.47", "0.55", "0.64", "0.75", "0.87", "1.0", "1.2", "1.4",
                   "1.6",  "1.9",  "2.2",  "2.5",  "3.0",  "3.5",  "4.0",  "4.5",  "5.0", "6.0", "7.0",
                   "8.4",  "10.0", "12.0", "14.0", "16.0", "19.0", "22.0", "25.0", "30.0"},
                  [](int r) { return r * 10; });

// The lowest and highest bands: two shelving rows before the Q rows.
constexpr TLevelTable<33> ShelfQTable(const char* shelf) {
    return Build<33>([shelf](int r) {
        // Both shelving rows sit at position 0. The Q rows then run from 300 / 31 = 9 at row 2 to
        // exactly 300 at row 32.
        int position = r == 0 ? 0 : (r - 1) * 300 / 31;
        // Rows 0 and 1 show the same word, and row r from 2 on shows Q row r - 2, which is why the
        // table has two rows more than kEqQTable.
        return Row(position, r < 2 ? Literal(shelf) : Literal(kEqQTable[static_cast<std::size_t>(r - 2)].text));
    });
}

// The word must equal the keyword that Eq1QTextToLevel compares with, in capitals, or the text
// shown could not be typed back; the same holds for "SHH" and Eq8QTextToLevel.
constexpr auto kEq1QTable = ShelfQTable("SHL");
constexpr auto kEq8QTable = ShelfQTable("SHH");

// From "-15.0" to "15.0" in half steps, so row 30 is "0.0". The parser repeats this rule as (value
// + 15) / 0.5.
constexpr auto kEqGainTable = Build<61>([](int r) { return Row(r * 5, Tenths(-150 + 5 * r, Decimals::One)); });
// The same range in tenths, row 150 being "0". Whole values lose their decimal here, unlike in the
// coarser table.
constexpr auto kEqGainFineTable = Build<301>([](int r) { return Row(r, Tenths(-150 + r, Decimals::TrimWhole)); });

// "L16" .. "L1", "C", "R1" .. "R16".
constexpr auto kPanTable = Build<33>([](int r) {
    // Row 16 is the centre "C" and falls exactly on position 150, half of the 0 to 300 span. The
    // letters are capitals for the same whole-text match as the other lettered scales.
    return Row(r * 300 / 32, r < 16 ? Prefixed("L", 16 - r) : r == 16 ? Literal("C") : Prefixed("R", r - 16));
});

// Older family's send scale in tenths of a dB (row 0 is "inf"): 2 dB steps
// from row 3, 1 dB steps from row 18, half-dB steps from row kHalfDbRow.
constexpr int kHalfDbRow = 48;
// Rows 1 and 2 are both -900. The later pieces meet without a gap: row 17 is -600 and row 18 -590,
// row 47 is -300 and row 48 -295, and row 127 ends at 100.
constexpr int SendTenths(int r) {
    if (r <= 2) return -900;
    if (r <= 17) return -880 + 20 * (r - 3);
    if (r < kHalfDbRow) return -590 + 10 * (r - 18);
    return -295 + 5 * (r - kHalfDbRow);
}

// Row 0 is replaced by "inf" before SendTenths is asked, so the -900 that function would give for
// it does not appear there.
constexpr auto kSendTable = Build<128>(
    [](int r) { return Row(r * 300 / 127, r == 0 ? Literal("inf") : Tenths(SendTenths(r), Decimals::One)); });

// The HV470's fader and send scale in tenths of a dB (row 0 is "inf"):
// 0.4 dB steps from row kFourTenthsRow to row 105.
constexpr int kFourTenthsRow = 31;
// Not meant for row 0, which the callers turn into "inf" first. The pieces join in order: row 6 is
// -840 and row 7 -800, row 30 is -500 and row 31 -496, row 105 is -200 and row 106 -198. From
// there 0.2 steps lead to 100 at row 255.
constexpr int Fader3Tenths(int r) {
    if (r == 1) return -1170;
    if (r == 2) return -1080;
    if (r <= 6) return -990 + 50 * (r - 3);
    if (r <= 17) return -800 + 20 * (r - 7);
    if (r <= 26) return -592 + 8 * (r - 18);
    if (r < kFourTenthsRow) return -521 + 7 * (r - 27);
    if (r <= 105) return -496 + 4 * (r - kFourTenthsRow);
    return -198 + 2 * (r - 106);
}

constexpr auto kFader3Table =
    Build<256>([](int r) { return Row(r, r == 0 ? Literal("inf") : Tenths(Fader3Tenths(r), Decimals::TrimWhole)); });

// The same scale as kFader3Table with "+" before values above zero. The difference is only in the
// display: the send parser searches the fader's column.
constexpr auto kSend3Table = Build<256>(
    [](int r) { return Row(r, r == 0 ? Literal("inf") : Tenths(Fader3Tenths(r), Decimals::TrimWhole, true)); });

// Falls from "4.0" at row 0 to "-60.0" at row 64, matching the parser's 64 - floor(value + 60).
constexpr auto kInputTable = Build<65>([](int r) { return Row(r * 300 / 64, Tenths(40 - 10 * r, Decimals::One)); });
// The same fall 10 lower, from "-6.0" to "-70.0", which is why its parser adds 70.
constexpr auto kInput2Table = Build<65>([](int r) { return Row(r * 300 / 64, Tenths(-60 - 10 * r, Decimals::One)); });

// The row index is the level: "0.0" is level 200 and "10.0" level 255. The numbers must rise from
// row to row, since the column made from them is searched by halving.
constexpr auto kFaderTable = FromTexts<256>(
    {"inf",   "-90.0", "-85.0", "-80.0", "-75.0", "-70.0", "-65.0", "-62.5", "-60.0", "-57.8", "-55.5", "-53.8",
     "-52.0", "-50.0", "-48.0", "-46.0", "-44.0", "-42.0", "-40.0", "-39.5", "-39.0", "-38.7", "-38.3", "-37.8",
     "-37.3", "-36.9", "-36.5", "-36.1", "-35.7", "-35.4", "-35.0", "-34.6", "-34.2", "-33.8", "-33.4", "-33.0",
     "-32.6", "-32.3", "-32.0", "-31.7", "-31.3", "-31.0", "-30.7", "-30.4", "-30.0", "-29.8", "-29.6", "-29.4",
     "-29.2", "-29.0", "-28.8", "-28.6", "-28.4", "-28.2", "-28.0", "-27.8", "-27.6", "-27.4", "-27.2", "-27.0",
     "-26.8", "-26.6", "-26.4", "-26.2", "-26.0", "-25.8", "-25.6", "-25.5", "-25.3", "-25.2", "-25.0", "-24.9",
     "-24.7", "-24.6", "-24.4", "-24.2", "-24.0", "-23.8", "-23.6", "-23.4", "-23.2", "-23.0", "-22.8", "-22.6",
     "-22.4", "-22.2", "-22.0", "-21.8", "-21.6", "-21.4", "-21.2", "-21.1", "-20.9", "-20.7", "-20.5", "-20.3",
     "-20.0", "-19.9", "-19.7", "-19.6", "-19.4", "-19.2", "-19.0", "-18.9", "-18.7", "-18.5", "-18.3", "-18.2",
     "-18.0", "-17.8", "-17.5", "-17.3", "-17.1", "-16.9", "-16.7", "-16.6", "-16.4", "-16.2", "-16.0", "-15.8",
     "-15.5", "-15.3", "-15.0", "-14.8", "-14.6", "-14.5", "-14.3", "-14.2", "-14.0", "-13.8", "-13.5", "-13.3",
     "-13.1", "-12.9", "-12.7", "-12.5", "-12.3", "-12.2", "-12.0", "-11.8", "-11.6", "-11.4", "-11.2", "-11.0",
     "-10.8", "-10.6", "-10.4", "-10.2", "-10.0", "-9.8",  "-9.6",  "-9.4",  "-9.2",  "-9.0",  "-8.8",  "-8.6",
     "-8.4",  "-8.2",  "-8.0",  "-7.8",  "-7.6",  "-7.4",  "-7.2",  "-7.0",  "-6.8",  "-6.6",  "-6.4",  "-6.2",
     "-6.0",  "-5.8",  "-5.6",  "-5.4",  "-5.2",  "-5.0",  "-4.8",  "-4.6",  "-4.4",  "-4.2",  "-4.0",  "-3.8",
     "-3.6",  "-3.4",  "-3.2",  "-3.0",  "-2.8",  "-2.6",  "-2.4",  "-2.2",  "-2.0",  "-1.9",  "-1.7",  "-1.5",
     "-1.3",  "-1.2",  "-1.0",  "-0.9",  "-0.7",  "-0.6",  "-0.4",  "-0.2",  "0.0",   "0.2",   "0.4",   "0.6",
     "0.7",   "0.9",   "1.0",   "1.2",   "1.3",   "1.5",   "1.6",   "1.8",   "2.0",   "2.2",   "2.3",   "2.5",
     "2.6",   "2.8",   "3.0",   "3.2",   "3.3",   "3.5",   "3.6",   "3.8",   "4.0",   "4.2",   "4.4",   "4.6",
     "4.7",   "4.9",   "5.0",   "5.2",   "5.4",   "5.5",   "5.6",   "5.8",   "6.0",   "6.2",   "6.3",   "6.5",
     "6.6",   "6.8",   "7.0",   "7.2",   "7.3",   "7.5",   "7.7",   "7.9",   "8.0",   "8.3",   "8.5",   "8.9",
     "9.2",   "9.6",   "9.8",   "10.0"},
    [](int r) { return r * 120 / 255; });  // the position of this table is read by no one

constexpr auto kDNotchTable = FromTexts<2>({"30", "60"}, RowPosition);
// Steps of 3 downwards from "0.0" to "-15.0"; these are display texts with no numeric column.
constexpr auto kDNotch2Table = Build<6>([](int r) { return Row(r, Tenths(-30 * r, Decimals::One)); });

// ----------------------------------------------------------- numeric columns

constexpr auto kInGainValues = FloatColumn(kInGainTable);
constexpr auto kDynTimeValues = FloatColumn(kDynTimeTable);
constexpr auto kEqQValues = FloatColumn(kEqQTable);
constexpr auto kEq1QValues = FloatColumn(kEq1QTable, 2);  // the shelving rows count as 0
constexpr auto kEq8QValues = FloatColumn(kEq8QTable, 2);

// Row 0 holds "inf", which is not a number text, so it is left out of the reading and given
// infRow. That number must lie below row 1 for the column to stay ascending.
template <std::size_t N>
constexpr std::array<float, N> DbColumn(const TLevelTable<N>& table, float infRow) {
    std::array<float, N> column = FloatColumn(table, 1);
    column[0] = infRow;
    return column;
}

// With -100 for "inf" and -90 for row 1, the nearest-row search changes over around -95: a typed
// -96 gives level 0 and -94 gives level 1.
constexpr auto kFaderDbValues = DbColumn(kFaderTable, -100.0f);
// The first number row here is -117, so the change-over to "inf" lies around -119.25.
constexpr auto kFader3DbValues = DbColumn(kFader3Table, -121.5f);

// Whole tenths of a hertz hold values such as "20.3" exactly as 203, so the search compares
// integers and has no rounding at its ties.
template <std::size_t N>
constexpr std::array<std::int32_t, N> FrequencyColumn(const TLevelTable<N>& table) {
    std::array<std::int32_t, N> column{};
    for (std::size_t i = 0; i < N; ++i) column[i] = TextTenthsHz(table[i].text);
    return column;
}

constexpr auto kEqFFreqValues = FrequencyColumn(kEqFTable);
constexpr auto kEqFFineFreqValues = FrequencyColumn(kEqFFineTable);

// The send rows 2..127 in tenths of a decibel, ascending (checked below).
constexpr auto kSendRowTenths = [] {
    // Entries 0 and 1 stay 0: row 0 is "inf", and row 1 repeats the value of row 2. The pass that
    // uses this array first looks at index 2, so those zeros are not compared.
    std::array<int, 128> tenths{};
    for (std::size_t k = 2; k < 128; ++k) tenths[k] = TextTenths(kSendTable[k].text);
    return tenths;
}();
static_assert(StrictlyAscending(kSendRowTenths, 2));

// Entry i: the highest send row at or below (i - 901) + 2 tenths. The limit
// rises with i, so the row only moves up: one pass over both (which also
// keeps the constant evaluation within every compiler's step limit).
constexpr auto kSendTenthsTable = [] {
    // Entry 0 keeps its 0, the "inf" level. SendTextToLevel clamps to -901 tenths and adds 901, so
    // values below -90.0 arrive there.
    std::array<std::int32_t, 1002> entries{};
    int level = 1;  // below the first send row
    for (int i = 1; i < 1002; ++i) {
        // The extra 2 lets a value up to 0.2 below a row already take that row. For i = 899, that
        // is -2 tenths, the limit is 0 and the level is 107 (0.0); for i = 898 the limit is -1 and
        // it stays at 106 (-0.5).
        const int limit = (i - 901) + 2;
        while (level < 127 && kSendRowTenths[static_cast<std::size_t>(level) + 1] <= limit) ++level;
        // At i = 1 the limit is -898 and row 2 (-900) is reached at once. Should the scale's
        // lowest value be raised past that limit, the build stops here.
        if (level < 2) throw "every value above inf has a send row";
        entries[static_cast<std::size_t>(i)] = level;
    }
    return entries;
}();

// The nearest-row searches halve the range and rely on this order; an unsorted column would give
// wrong levels without any error at run time.
static_assert(StrictlyAscending(kInGainValues));
static_assert(StrictlyAscending(kDynTimeValues));
static_assert(StrictlyAscending(kEqQValues));
// The two shelving rows are equal on purpose, so the strict check begins at index 1 and the
// equality is asserted separately.
static_assert(StrictlyAscending(kEq1QValues, 1) && kEq1QValues[0] == kEq1QValues[1]);
static_assert(StrictlyAscending(kEq8QValues, 1) && kEq8QValues[0] == kEq8QValues[1]);
// This also proves that the number given to the "inf" row lies below the first real row.
static_assert(StrictlyAscending(kFaderDbValues));
static_assert(StrictlyAscending(kFader3DbValues));
static_assert(StrictlyAscending(kEqFFreqValues));
static_assert(StrictlyAscending(kEqFFineFreqValues));

template <std::size_t N>
AnsiString TextAt(const TLevelTable<N>& table, int level, int offset = 0) {
    // The subtraction is done in long long so that a level near the lowest int cannot overflow
    // before the range test sees it.
    long long row = static_cast<long long>(level) - offset;
    // With offset 3, for example, level 2 gives row -1 and therefore "err", while level 3 gives
    // row 0.
    if (row < 0 || row >= static_cast<long long>(N)) return AnsiString("err");
    return TableLevelToText(table.data(), static_cast<int>(N), static_cast<int>(row));
}

}  // namespace

// constinit makes the build fail if one of these would need run-time initialisation, so static
// objects in other files can use the tables regardless of initialisation order.
constinit const TLevelTable<121> InGainTable = kInGainTable;
constinit const TLevelTable<52> ExpGateThTable = kExpGateThTable;
constinit const TLevelTable<241> PreDelayTable = kPreDelayTable;
constinit const TLevelTable<100> RevDecayTable = kRevDecayTable;
constinit const TLevelTable<241> ReverbTimeTable = kReverbTimeTable;
constinit const TLevelTable<31> DynTimeTable = kDynTimeTable;
constinit const TLevelTable<61> CompThTable = kCompThTable;
constinit const TLevelTable<31> CompRatioTable = kCompRatioTable;
// Both depth parameters copy one scale, yet each has an object of its own.
constinit const TLevelTable<21> CompDepth1Table = kCompDepthTable;
constinit const TLevelTable<21> CompDepth2Table = kCompDepthTable;
constinit const TLevelTable<199> DlyRevBalTable = kDlyRevBalTable;
constinit const TLevelTable<25> CompGainTable = kCompGainTable;
constinit const TLevelTable<121> EqFTable = kEqFTable;
constinit const TLevelTable<481> EqFFineTable = kEqFFineTable;
constinit const TLevelTable<31> EqQTable = kEqQTable;
constinit const TLevelTable<33> Eq1QTable = kEq1QTable;
constinit const TLevelTable<33> Eq8QTable = kEq8QTable;
constinit const TLevelTable<61> EqGainTable = kEqGainTable;
constinit const TLevelTable<301> EqGainFineTable = kEqGainFineTable;
constinit const TLevelTable<33> PanTable = kPanTable;
constinit const TLevelTable<128> SendTable = kSendTable;
constinit const TLevelTable<256> Send3Table = kSend3Table;
constinit const TLevelTable<65> InputTable = kInputTable;
constinit const TLevelTable<65> Input2Table = kInput2Table;
constinit const TLevelTable<256> FaderTable = kFaderTable;
constinit const TLevelTable<256> Fader3Table = kFader3Table;
constinit const TLevelTable<2> DNotchTable = kDNotchTable;
constinit const TLevelTable<6> DNotch2Table = kDNotch2Table;

// Index i of a column belongs to row i of its table, so the index a search returns is a row
// number; parsers for parameters whose levels do not start at 0 add the offset afterwards.
constinit const std::array<float, 121> InGainValues = kInGainValues;
constinit const std::array<float, 31> DynTimeValues = kDynTimeValues;
constinit const std::array<float, 31> EqQValues = kEqQValues;
constinit const std::array<float, 33> Eq1QValues = kEq1QValues;
constinit const std::array<float, 33> Eq8QValues = kEq8QValues;
constinit const std::array<float, 256> FaderDbValues = kFaderDbValues;
constinit const std::array<float, 256> Fader3DbValues = kFader3DbValues;
constinit const std::array<std::int32_t, 121> EqFFreqValues = kEqFFreqValues;
constinit const std::array<std::int32_t, 481> EqFFineFreqValues = kEqFFineFreqValues;
// Indexed by tenths of a dB plus 901, and its entries are levels, so the send parser needs no
// search.
constinit const std::array<std::int32_t, 1002> SendTenthsTable = kSendTenthsTable;

// ----------------------------------------------------------- generic lookups

AnsiString TableLevelToText(const TLevelTextRow* table, int count, int row) {
    // A null table and a row outside it give the visible text "err" and no exception.
    if (!table || row < 0 || row >= count) return AnsiString("err");
    const char* text = table[row].text;
    // The search for the end stops at the field's size, so a row without a NUL would still not be
    // read past its text.
    return AnsiString(text, static_cast<int>(strnlen(text, sizeof table[row].text)));
}

int TablePosOf(const TLevelTextRow* table, int count, int row) {
    // -1 cannot be mistaken for a position from the tables here, which are all 0 or more.
    if (!table || row < 0 || row >= count) return -1;
    return table[row].position;
}

// Unlike the two lookups above, a bad index is not reported: it gives the first entry, and 0 comes
// back only for a null or empty table.
int IntTableAt(const std::int32_t* table, int count, int index) {
    if (!table || count <= 0) return 0;
    if (index < 0 || index >= count) return table[0];
    return table[index];
}

// ----------------------------------------------------------- level to text

AnsiString InGainLevelToText(int level) { return TextAt(InGainTable, level); }
AnsiString ExpGateThLevelToText(int level) { return TextAt(ExpGateThTable, level); }
AnsiString PreDelayLevelToText(int level) { return TextAt(PreDelayTable, level); }
AnsiString RevDecayLevelToText(int level) { return TextAt(RevDecayTable, level); }
AnsiString ReverbTimeLevelToText(int level) { return TextAt(ReverbTimeTable, level); }
// Attack and release read one table, so the same level shows the same time for both.
AnsiString DynAtkLevelToText(int level) { return TextAt(DynTimeTable, level); }
AnsiString DynRlsLevelToText(int level) { return TextAt(DynTimeTable, level); }
AnsiString CompThLevelToText(int level) { return TextAt(CompThTable, level); }
AnsiString CompRatioLevelToText(int level) { return TextAt(CompRatioTable, level); }
// Levels 2 to 22 map to rows 0 to 20; CompDepth1TextToLevel adds the same 2 on the way back, so
// both must change together.
AnsiString CompDepth1LevelToText(int level) { return TextAt(CompDepth1Table, level, 2); }
AnsiString CompDepth2LevelToText(int level) { return TextAt(CompDepth2Table, level, 2); }
// The same texts with levels counted from 0, so "N" is level 10 here and level 12 in the variant
// with the offset.
AnsiString CompDepth1LevelToText2(int level) { return TextAt(CompDepth1Table, level); }
AnsiString CompDepth2LevelToText2(int level) { return TextAt(CompDepth2Table, level); }
AnsiString DlyRevBalLevelToText(int level) { return TextAt(DlyRevBalTable, level); }
AnsiString CompGainLevelToText(int level) { return TextAt(CompGainTable, level); }
// Levels 3 to 123 are valid, and the 3 must equal the one EqFTextToLevel adds to the row it finds.
AnsiString EqFLevelToText(int level) { return TextAt(EqFTable, level, 3); }
AnsiString EqFFineLevelToText(int level) { return TextAt(EqFFineTable, level); }
AnsiString EqQLevelToText(int level) { return TextAt(EqQTable, level, 6); }
// The offset is 4 and not 6 because of the two shelving rows: levels 4 and 5 show the shelving
// word, and level 6 shows "0.30" just as in EqQLevelToText.
AnsiString Eq1QLevelToText(int level) { return TextAt(Eq1QTable, level, 4); }
AnsiString Eq8QLevelToText(int level) { return TextAt(Eq8QTable, level, 4); }
AnsiString EqGainLevelToText(int level) { return TextAt(EqGainTable, level); }
AnsiString EqGainFineLevelToText(int level) { return TextAt(EqGainFineTable, level); }
AnsiString PanLevelToText(int level) { return TextAt(PanTable, level); }
AnsiString SendLevelToText(int level) { return TextAt(SendTable, level); }
AnsiString SendLevel3ToText(int level) { return TextAt(Send3Table, level); }
AnsiString InputLevelToText(int level) { return TextAt(InputTable, level); }
AnsiString Input2LevelToText(int level) { return TextAt(Input2Table, level); }
AnsiString FaderLevelToText(int level) { return TextAt(FaderTable, level); }
AnsiString FaderLevel3ToText(int level) { return TextAt(Fader3Table, level); }
AnsiString DNotchLevelToText(int level) { return TextAt(DNotchTable, level); }
// Borrows the fine EQ frequency scale, so levels 0 to 480 are valid and edits to that table show
// up here as well.
AnsiString DNotchFreqLevelToText(int level) { return TextAt(EqFFineTable, level); }
AnsiString DNotchLevelToText2(int level) { return TextAt(DNotch2Table, level); }
