// The text of a layout row's fixed-size field, which a zero ends early: the
// one reading that the panels' and the strip modules' tables share.
#pragma once

#include <cstddef>
#include <cstring>

#include "System.h"

template <std::size_t N>
AnsiString RowText(const char (&field)[N]) {
    return AnsiString(field, static_cast<int>(strnlen(field, N)));
}
