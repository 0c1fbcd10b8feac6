// Starting another program for the operator, and opening a document with the
// desktop's viewer, as the shell's "open" verb does.
//
// The program runs detached: it is not a child of ours (it is started through
// an intermediate process that ends at once), it has a session of its own, and
// it neither inherits our open files nor reads our input. Nothing goes through
// a shell: the arguments reach the program exactly as given, so quotes,
// blanks, "$", ";" or "*" in them are only text.
#pragma once

#include <vector>

#include "System.h"

// Splits a program's argument text (as one line of a command line) into its
// arguments, by the rule of the Windows C runtime:
//  - blanks (space, tab) outside double quotes separate arguments; runs of
//    them count as one;
//  - a double quote starts or ends a quoted part, which keeps its blanks; it
//    can sit inside an argument ("a b"c is one argument, a bc); inside a
//    quoted part two double quotes give one literal double quote;
//  - backslashes are literal, except before a double quote: 2n of them and a
//    quote give n backslashes and the quote's usual meaning, 2n + 1 of them
//    and a quote give n backslashes and a literal double quote;
//  - "" alone is an empty argument; an unclosed quote runs to the end.
// So C:\Program Files\x needs no doubling, and "C:\dir\\" ends in one backslash.
std::vector<UnicodeString> SplitArgumentText(const UnicodeString& text);

// Starts `program` with `args` in the folder `folder`, detached (see above).
// A program name without "/" is looked up in the absolute folders of PATH; a relative
// path with "/" is taken from `folder`. An empty folder keeps ours.
// 0 when the program runs; otherwise the error number (errno) of what failed:
// ENOENT for an empty or unknown program or a missing folder, EACCES for a
// program that may not be run, and so on. Nothing is started then.
int StartDetached(const UnicodeString& program, const UnicodeString& folder, const std::vector<UnicodeString>& args);

// Opens the file at `path` with the desktop's viewer for its kind (the
// program xdg-open, looked up in PATH, with the path as its one argument),
// detached, in `folder`. 0 or the error number of StartDetached (ENOENT also
// when the desktop has no xdg-open).
int OpenWithDesktopViewer(const UnicodeString& path, const UnicodeString& folder);
