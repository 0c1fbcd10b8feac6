// Expansion of %NAME% references from the environment.
#pragma once

#include "System.h"
#include "Windows.h"

// Replaces every %NAME% of `source` by the value of the environment variable
// NAME. A name that is not set stays as written, with its percent signs,
// except PUBLIC, which falls back to the user's home folder. Writes the result
// and a terminating zero into `dest` when it fits into `size` characters and
// returns the number of characters the result needs with its terminator (so a
// result above `size` means nothing was written); 0 when `source` is null.
DWORD ExpandEnvironmentStrings(const char16_t* source, char16_t* dest, DWORD size);

// The same expansion into a string, without a length limit.
UnicodeString ExpandEnvironmentText(const UnicodeString& source);
