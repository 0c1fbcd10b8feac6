// Channel maps and names: the fixed tables that turn a console channel into
// its protocol pair (type, number) and back, per model kind, and the fixed
// channel names. Constant data; the functions are pure and need no lock.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "Chnumber.h"

// The protocol pair of console channel `index` under model kind `kind`
// (3 HV470, 2 HV180, any other the HV680 table). A channel the model lacks,
// or an index outside the table, gives (127, 127). Either out-parameter may
// be null. The pair is also the result: type in the high 32 bits, number in
// the low 32 bits.
uint64_t ChIndexToTypeNo(int index, unsigned char kind, int* type = nullptr, int* number = nullptr);

// The protocol type of console channel `index` under model kind `kind`
// (127 for a channel the model lacks).
int ChTypeOf(int index, unsigned char kind);

// Whether a protocol type is one of `types`.
bool ChTypeIn(int type, std::initializer_list<int> types);

// The console channel of a protocol pair under model kind `kind`, or 127
// when the pair names none. Deliberately not the inverse of ChIndexToTypeNo:
// on the HV470 type 17 (INPUT 33-48) has no way back (those inputs come back
// as type 1); on the HV180 type 8 numbers count stereo pairs (0 gives 8, 1
// gives 10); types 3 (HV680), 10 and 12 give the first channel of their pair.
int ChTypeNoToIndex(int type, int number, unsigned char kind);

// The name of a console channel of the 77-channel layout, or
// "[Invalid channel]" outside 0..76.
const char* GetChName(int index);

// The name under model kind `kind`: the 86-channel layout for kind 3
// (0..85), the 77-channel layout otherwise; "[Invalid channel]" outside.
const char* GetChNameByModel(int index, unsigned char kind);
