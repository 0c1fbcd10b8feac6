// The program's own string table (resources/strings.tsv, compiled in).
#pragma once

#include "Library.h"

// Parsed once, on first use; safe from any thread.
const TStringResources& ProgramStringTable();

// The language of the table's texts.
inline constexpr char16_t kProgramStringTableLanguage[] = u"ja";
