// Typed text to parameter level.
//
// Each parser takes the text the operator typed and gives the parameter's
// level, or -1 when the text is not a value of the parameter; a number beyond
// the parameter's range gives the end level. Parsers are pure functions over
// the constant columns of Leveltable.h: they work on their own copy of the
// text, never throw, never read past the text, and read numbers with '.' as
// the decimal point whatever the process locale says.
#pragma once

#include <cstdint>

#include "System.h"

// ------------------------------------------------------------ shared steps

// The whole text as one decimal number (leading white space, optional sign,
// digits with an optional point, optional exponent), narrowed to a 32-bit
// float. Fails on anything left after the number (trailing white space too),
// on white space alone, on a magnitude beyond a double and on the words for
// infinity and not-a-number; the empty text reads as 0.
bool TryParseFloat(const AnsiString& text, float& value);
// The same for a decimal int32; "12.5", "1e3" and values beyond int32 fail.
bool TryParseInt(const AnsiString& text, int& value);
// The floor of the value; beyond the int32 range it saturates at the end.
int FloorToInt(float value);
// The row nearest to the value in an ascending column. A value half-way
// between two rows, or nearer to the lower by at most 0.0001, takes the upper.
int NearestFloatIndex(const float* column, int count, float value);
// The same on int32; ties take the upper row.
int NearestIntIndex(const std::int32_t* column, int count, std::int32_t value);

// ---------------------------------------------------------------- parsers

int InGainTextToLevel(const AnsiString& text);
int ExpGateThTextToLevel(const AnsiString& text);
int DynAtkTextToLevel(const AnsiString& text);
int DynRlsTextToLevel(const AnsiString& text);
int PreDelayTextToLevel(const AnsiString& text);
int RevDecayTextToLevel(const AnsiString& text);
int ReverbTimeTextToLevel(const AnsiString& text);
int CompThTextToLevel(const AnsiString& text);
int CompDepth1TextToLevel(const AnsiString& text);   // older family: 2 .. 22
int CompDepth2TextToLevel(const AnsiString& text);   // older family: 2 .. 22
int CompDepth1TextToLevel2(const AnsiString& text);  // HV470: 0 .. 20
int CompDepth2TextToLevel2(const AnsiString& text);  // HV470: 0 .. 20
int DlyRevBalTextToLevel(const AnsiString& text);
int PanTextToLevel(const AnsiString& text);
int CompGainTextToLevel(const AnsiString& text);
int EqFTextToLevel(const AnsiString& text);      // 3 .. 123
int EqFFineTextToLevel(const AnsiString& text);  // 0 .. 480
int EqQTextToLevel(const AnsiString& text);      // 6 .. 36
int Eq1QTextToLevel(const AnsiString& text);     // 4 (shelving), 6 .. 36
int Eq8QTextToLevel(const AnsiString& text);     // 5 (shelving), 6 .. 36
int EqGainTextToLevel(const AnsiString& text);
int EqGainFineTextToLevel(const AnsiString& text);
int InputTextToLevel(const AnsiString& text);
int Input2TextToLevel(const AnsiString& text);
int SendTextToLevel(const AnsiString& text);    // older family
int FaderTextToLevel(const AnsiString& text);   // older family
int FaderTextToLevel2(const AnsiString& text);  // HV470
int SendTextToLevel2(const AnsiString& text);   // HV470
