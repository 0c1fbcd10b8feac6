// Delay values: texts in milliseconds, metres and frames.
//
// The channel delay has no value table: its level counts sample periods of
// 0.0208 ms. The older family (HV680, HV180) stores whole periods, 0 .. 28847
// (about 600 ms); the HV470 stores hundredths of a period, 0 .. 1440000
// (14400 periods, about 300 ms). Metres are 0.34 per millisecond, frames 0.03
// per millisecond (HV470 only). The caller picks the pair by model kind and
// the unit the operator chose; nothing here looks at either.
//
// A level outside its range gives "err"; a text that is not a number gives
// -1; a number beyond the range gives the end level.
#pragma once

#include "System.h"

AnsiString DelayLevelToText1(int level);  // older family, ms
AnsiString DelayLevelToText3(int level);  // older family, m
AnsiString DelayLevelToText2(int level);  // HV470, ms
AnsiString DelayLevelToText4(int level);  // HV470, m
AnsiString DelayLevelToText5(int level);  // HV470, frames

int DelayTextToLevel1(const AnsiString& text);  // older family, ms
int DelayTextToLevel3(const AnsiString& text);  // older family, m
int DelayTextToLevel2(const AnsiString& text);  // HV470, ms: whole sample periods (multiples of 100)
int DelayTextToLevel4(const AnsiString& text);  // HV470, m
int DelayTextToLevel5(const AnsiString& text);  // HV470, frames
