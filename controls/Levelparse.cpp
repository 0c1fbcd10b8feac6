#include "Levelparse.h"

#include <locale.h>
#include <stdlib.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>
#include <string>
#include <type_traits>

#include "Leveltable.h"

// Arithmetic note: the typed value is a 32-bit float, and every sum, product
// or quotient that a formula floors is first rounded to a 32-bit float, so
// each step below is written into a float of its own.

namespace {

locale_t CLocale() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return c;
}

// What a decimal number may be made of once the C library has read it; the
// words for infinity and not-a-number and hexadecimal numbers are left out.
bool OnlyDecimalCharacters(const char* begin, const char* end) {
    for (const char* p = begin; p != end; ++p) {
        char c = *p;
        bool ok = (c >= '0' && c <= '9') || c == '.' || c == '+' || c == '-' || c == 'e' || c == 'E' || c == ' ' ||
                  c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
        if (!ok) return false;
    }
    return true;
}

// `text` is NUL-terminated at text.size() (std::string guarantees it), so the
// C library cannot read past it; a NUL inside the text leaves characters
// unread and so fails the reading.
bool ReadFloat(const std::string& text, float& value) {
    const char* begin = text.c_str();
    const char* wanted = begin + text.size();
    char* end = nullptr;
    errno = 0;
    double v = CLocale() ? strtod_l(begin, &end, CLocale()) : strtod(begin, &end);
    if (errno == ERANGE || end != wanted || !OnlyDecimalCharacters(begin, end)) return false;
    value = static_cast<float>(v);
    return true;
}

bool ReadInt(const std::string& text, int& value) {
    const char* begin = text.c_str();
    const char* wanted = begin + text.size();
    char* end = nullptr;
    errno = 0;
    long v = CLocale() ? strtol_l(begin, &end, 10, CLocale()) : strtol(begin, &end, 10);
    if (errno == ERANGE || end != wanted || v < INT_MIN || v > INT_MAX) return false;
    value = static_cast<int>(v);
    return true;
}

std::string Upper(const AnsiString& text) {
    std::string s = text.bytes();
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

int Clamp(long long value, int lo, int hi) { return value < lo ? lo : value > hi ? hi : static_cast<int>(value); }

// The row whose text is the whole of `text`, or -1.
template <std::size_t N>
int MatchRowText(const TLevelTable<N>& table, const std::string& text) {
    for (std::size_t r = 0; r < N; ++r) {
        const char* rowText = table[r].text;
        std::size_t length = strnlen(rowText, sizeof table[r].text);
        if (text.size() == length && std::memcmp(text.data(), rowText, length) == 0) return static_cast<int>(r);
    }
    return -1;
}

template <std::size_t N>
int Nearest(const std::array<float, N>& column, float value) {
    return NearestFloatIndex(column.data(), static_cast<int>(N), value);
}

template <std::size_t N>
int Nearest(const std::array<std::int32_t, N>& column, long long value) {
    std::int32_t v = static_cast<std::int32_t>(Clamp(value, INT32_MIN, INT32_MAX));
    return NearestIntIndex(column.data(), static_cast<int>(N), v);
}

// A real number, nearest row of a column.
template <std::size_t N>
int NearestRowOf(const std::string& text, const std::array<float, N>& column) {
    float v;
    if (!ReadFloat(text, v)) return -1;
    return Nearest(column, v);
}

// Fader and send texts: " " and "INF" are the "inf" row, anything else is
// read as dB and matched to the nearest row.
template <std::size_t N>
int DbTextToLevel(const AnsiString& text, const std::array<float, N>& column) {
    std::string s = Upper(text);
    if (s == " " || s == "INF") return 0;
    return NearestRowOf(s, column);
}

// A frequency text with an optional trailing "K" (kilohertz), as a float in
// hertz. The empty text and a lone "K" are no frequency.
bool ReadFrequency(const AnsiString& text, float& hz) {
    if (text.IsEmpty()) return false;
    std::string s = Upper(text);
    bool kilo = s.back() == 'K';
    if (kilo) {
        if (s.size() == 1) return false;
        s.pop_back();
    }
    if (!ReadFloat(s, hz)) return false;
    if (kilo) hz = hz * 1000.0f;
    return true;
}

// Both nearest-row searches follow the same steps; only the tie test differs.
template <class T>
int SearchNearest(const T* column, int count, T value) {
    if (!column || count <= 0) return 0;
    if (value <= column[0]) return 0;
    if (value >= column[count - 1]) return count - 1;
    int lo = 0;
    int hi = count - 1;
    while (lo <= hi) {
        int mid = (lo + hi) / 2;
        if (column[mid] == value) return mid;
        if (column[mid] < value) lo = mid + 1;
        else hi = mid - 1;
    }
    // Now column[hi] < value < column[lo] and hi == lo - 1.
    if constexpr (std::is_same_v<T, float>) {
        float above = std::fabs(column[lo] - value);
        float below = std::fabs(value - column[hi]);
        float lead = above - below;
        return lead > 0.0001 ? hi : lo;
    } else {
        long long above = std::llabs(static_cast<long long>(column[lo]) - value);
        long long below = std::llabs(static_cast<long long>(value) - column[hi]);
        return above - below > 0 ? hi : lo;
    }
}

}  // namespace

// ------------------------------------------------------------ shared steps

bool TryParseFloat(const AnsiString& text, float& value) { return ReadFloat(text.bytes(), value); }

bool TryParseInt(const AnsiString& text, int& value) { return ReadInt(text.bytes(), value); }

int FloorToInt(float value) {
    double f = std::floor(static_cast<double>(value));
    if (std::isnan(f)) return 0;
    if (f >= static_cast<double>(INT32_MAX)) return INT32_MAX;
    if (f <= static_cast<double>(INT32_MIN)) return INT32_MIN;
    return static_cast<int>(f);
}

int NearestFloatIndex(const float* column, int count, float value) {
    if (std::isnan(value)) return 0;
    return SearchNearest(column, count, value);
}

int NearestIntIndex(const std::int32_t* column, int count, std::int32_t value) {
    return SearchNearest(column, count, value);
}

// ---------------------------------------------------------------- parsers

int InGainTextToLevel(const AnsiString& text) { return NearestRowOf(text.bytes(), InGainValues); }

int ExpGateThTextToLevel(const AnsiString& text) {
    std::string s = Upper(text);
    if (s == " " || s == "OFF") return 0;
    int v;
    if (!ReadInt(s, v)) return -1;
    return Clamp(static_cast<long long>(v) + 91, 0, 51);
}

int DynAtkTextToLevel(const AnsiString& text) { return NearestRowOf(text.bytes(), DynTimeValues); }
int DynRlsTextToLevel(const AnsiString& text) { return NearestRowOf(text.bytes(), DynTimeValues); }

int PreDelayTextToLevel(const AnsiString& text) {
    int v;
    return ReadInt(text.bytes(), v) ? Clamp(v, 0, 240) : -1;
}

int RevDecayTextToLevel(const AnsiString& text) {
    int v;
    return ReadInt(text.bytes(), v) ? Clamp(v, 0, 99) : -1;
}

int ReverbTimeTextToLevel(const AnsiString& text) {
    int v;
    return ReadInt(text.bytes(), v) ? Clamp(v / 10, 0, 240) : -1;  // truncated toward zero
}

int CompThTextToLevel(const AnsiString& text) {
    int v;
    return ReadInt(text.bytes(), v) ? Clamp(24LL - v, 0, 60) : -1;
}

int CompDepth1TextToLevel(const AnsiString& text) {
    int r = MatchRowText(CompDepth1Table, Upper(text));
    return r < 0 ? -1 : r + 2;
}

int CompDepth2TextToLevel(const AnsiString& text) {
    int r = MatchRowText(CompDepth2Table, Upper(text));
    return r < 0 ? -1 : r + 2;
}

int CompDepth1TextToLevel2(const AnsiString& text) { return MatchRowText(CompDepth1Table, Upper(text)); }
int CompDepth2TextToLevel2(const AnsiString& text) { return MatchRowText(CompDepth2Table, Upper(text)); }
int DlyRevBalTextToLevel(const AnsiString& text) { return MatchRowText(DlyRevBalTable, Upper(text)); }
int PanTextToLevel(const AnsiString& text) { return MatchRowText(PanTable, Upper(text)); }

int CompGainTextToLevel(const AnsiString& text) {
    float v;
    if (!ReadFloat(text.bytes(), v)) return -1;
    float steps = v / 0.5f;
    return Clamp(FloorToInt(steps), 0, 24);
}

int EqFTextToLevel(const AnsiString& text) {
    float hz;
    if (!ReadFrequency(text, hz)) return -1;
    return Nearest(EqFFreqValues, static_cast<long long>(FloorToInt(hz)) * 10) + 3;
}

int EqFFineTextToLevel(const AnsiString& text) {
    float hz;
    if (!ReadFrequency(text, hz)) return -1;
    float tenths = hz * 10.0f;
    return Nearest(EqFFineFreqValues, FloorToInt(tenths));
}

int EqQTextToLevel(const AnsiString& text) {
    int r = NearestRowOf(text.bytes(), EqQValues);
    return r < 0 ? -1 : r + 6;
}

namespace {

// The lowest and highest bands: the keyword or a Q nearer to 0 than to the
// first Q row gives the band's shelving level.
int ShelfQTextToLevel(const AnsiString& text, const char* keyword, int shelfLevel,
                      const std::array<float, 33>& column) {
    std::string s = Upper(text);
    if (s == keyword) return shelfLevel;
    int r = NearestRowOf(s, column);
    if (r < 0) return -1;
    return r < 2 ? shelfLevel : r + 4;
}

}  // namespace

int Eq1QTextToLevel(const AnsiString& text) { return ShelfQTextToLevel(text, "SHL", 4, Eq1QValues); }
int Eq8QTextToLevel(const AnsiString& text) { return ShelfQTextToLevel(text, "SHH", 5, Eq8QValues); }

int EqGainTextToLevel(const AnsiString& text) {
    float v;
    if (!ReadFloat(text.bytes(), v)) return -1;
    float shifted = v + 15.0f;
    float steps = shifted / 0.5f;
    return Clamp(FloorToInt(steps), 0, 60);
}

int EqGainFineTextToLevel(const AnsiString& text) {
    float v;
    if (!ReadFloat(text.bytes(), v)) return -1;
    // The product is exact in a double (24 + 7 significant bits) and is
    // truncated as it is: 1.26 is held as 1.2599999..., so it gives 125.
    double hundredths = std::trunc(static_cast<double>(v) * 100.0);
    if (hundredths > 1e9) hundredths = 1e9;
    if (hundredths < -1e9) hundredths = -1e9;
    long long h = static_cast<long long>(hundredths) + 1500;
    long long level = h / 10;
    long long rest = h % 10;
    if (rest >= 6 && rest <= 9) ++level;
    return Clamp(level, 0, 300);
}

int InputTextToLevel(const AnsiString& text) {
    float v;
    if (!ReadFloat(text.bytes(), v)) return -1;
    float shifted = v + 60.0f;
    return Clamp(64LL - FloorToInt(shifted), 0, 64);
}

int Input2TextToLevel(const AnsiString& text) {
    float v;
    if (!ReadFloat(text.bytes(), v)) return -1;
    float shifted = v + 70.0f;
    return Clamp(64LL - FloorToInt(shifted), 0, 64);
}

int SendTextToLevel(const AnsiString& text) {
    std::string s = Upper(text);
    if (s == " " || s == "INF") return 0;
    float v;
    if (!ReadFloat(s, v)) return -1;
    float tenths = v * 10.0f;
    int t = Clamp(FloorToInt(tenths), -901, 100);
    return SendTenthsTable[static_cast<std::size_t>(t + 901)];
}

int FaderTextToLevel(const AnsiString& text) { return DbTextToLevel(text, FaderDbValues); }
int FaderTextToLevel2(const AnsiString& text) { return DbTextToLevel(text, Fader3DbValues); }

// The HV470 send table shares the fader's dB scale.
int SendTextToLevel2(const AnsiString& text) { return FaderTextToLevel2(text); }
