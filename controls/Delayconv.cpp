#include "Delayconv.h"

#include <charconv>
#include <cmath>

#include "Levelparse.h"

// Every constant is a 32-bit float and every product, quotient and
// difference is rounded to a 32-bit float before it is used further; a
// product of two factors (level x 0.0208 x 0.34) is rounded once, after both
// multiplications.

namespace {

constexpr float kSamplePeriodMs = 0.0208f;
constexpr float kMetresPerMs = 0.34f;
constexpr float kCentimetresPerHundredth = 0.07072f;  // 0.0208 x 0.34 x 10, times the 0.1 below
constexpr float kFramesPerHundredth = 0.00624f;       // 0.0208 x 0.3, times the 0.1 below
constexpr float kTenth = 0.1f;

constexpr int kOlderMax = 28847;
constexpr int kHv470Periods = 14400;
constexpr int kHv470Max = 1440000;

// The largest level's value, cut (not rounded).
constexpr float kOlderMsMax = 600.01f;
constexpr float kOlderMetresMax = 204.00f;
constexpr float kHv470MsMax = 300.0f;
constexpr float kHv470MetresMax = 101.8368f;
constexpr float kHv470FramesMax = 8.9856f;

float Product(int level, float a, float b) {
    return static_cast<float>(static_cast<double>(level) * static_cast<double>(a) * static_cast<double>(b));
}

float Limit(float value, float max) { return value < 0.0f ? 0.0f : value > max ? max : value; }

// A fraction above one half goes up to the next whole number; one half or
// less stays as it is.
float RoundUpAboveHalf(float value) {
    float whole = std::floor(value);
    float fraction = value - whole;
    return fraction > 0.5f ? whole + 1.0f : value;
}

// printf's "%.0Nf" of the value widened to a double, '.' whatever the locale.
AnsiString Fixed(float value, int decimals) {
    char text[64];
    auto [end, ec] =
        std::to_chars(text, text + sizeof text, static_cast<double>(value), std::chars_format::fixed, decimals);
    if (ec != std::errc()) return AnsiString("err");
    return AnsiString(text, static_cast<int>(end - text));
}

// The HV470 metre and frame texts: the maximum itself is written whole.
AnsiString Hv470Text(int level, float hundredthsFactor, float max) {
    if (level < 0 || level > kHv470Max) return AnsiString("err");
    float hundredths = RoundUpAboveHalf(Product(level, hundredthsFactor, kTenth));
    float value = Limit(hundredths / 100.0f, max);
    return value == max ? Fixed(value, 0) : Fixed(value, 2);
}

int Clamp(long long value, int lo, int hi) { return value < lo ? lo : value > hi ? hi : static_cast<int>(value); }

// HV470 metres and frames: floor(100 x ((v / 0.1) / factor)).
int Hv470TextToLevel(const AnsiString& text, float hundredthsFactor) {
    float v;
    if (!TryParseFloat(text, v)) return -1;
    float tenfold = v / kTenth;
    float periods = tenfold / hundredthsFactor;
    float hundredths = 100.0f * periods;
    return Clamp(FloorToInt(hundredths), 0, kHv470Max);
}

// Older family: floor(v / 0.0208), metres first turned into milliseconds.
int OlderTextToLevel(const AnsiString& text, bool metres) {
    float v;
    if (!TryParseFloat(text, v)) return -1;
    float ms = metres ? v / kMetresPerMs : v;
    float periods = ms / kSamplePeriodMs;
    return Clamp(FloorToInt(periods), 0, kOlderMax);
}

}  // namespace

AnsiString DelayLevelToText1(int level) {
    if (level < 0 || level > kOlderMax) return AnsiString("err");
    float ms = static_cast<float>(level) * kSamplePeriodMs;
    return Fixed(Limit(ms, kOlderMsMax), 2);
}

AnsiString DelayLevelToText3(int level) {
    if (level < 0 || level > kOlderMax) return AnsiString("err");
    return Fixed(Limit(Product(level, kSamplePeriodMs, kMetresPerMs), kOlderMetresMax), 2);
}

AnsiString DelayLevelToText2(int level) {
    int periods = level / 100;  // truncated toward zero: -99 .. -1 still show 0
    if (periods < 0 || periods > kHv470Periods) return AnsiString("err");
    float ms = static_cast<float>(periods) * kSamplePeriodMs;
    return Fixed(Limit(ms, kHv470MsMax), 2);
}

AnsiString DelayLevelToText4(int level) { return Hv470Text(level, kCentimetresPerHundredth, kHv470MetresMax); }
AnsiString DelayLevelToText5(int level) { return Hv470Text(level, kFramesPerHundredth, kHv470FramesMax); }

int DelayTextToLevel1(const AnsiString& text) { return OlderTextToLevel(text, false); }
int DelayTextToLevel3(const AnsiString& text) { return OlderTextToLevel(text, true); }

int DelayTextToLevel2(const AnsiString& text) {
    float v;
    if (!TryParseFloat(text, v)) return -1;
    float periods = v / kSamplePeriodMs;
    float whole = std::floor(periods);
    long long n = FloorToInt(periods);
    float fraction = periods - whole;
    if (fraction > 0.5f) ++n;
    return Clamp(n, 0, kHv470Periods) * 100;
}

int DelayTextToLevel4(const AnsiString& text) { return Hv470TextToLevel(text, kCentimetresPerHundredth); }
int DelayTextToLevel5(const AnsiString& text) { return Hv470TextToLevel(text, kFramesPerHundredth); }
