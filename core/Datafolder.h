// The data folder and the text files the program keeps there for itself.
//
// Paths are at most 260 characters; a path function gives an empty text
// instead of a longer path, and every caller treats an empty text as no path.
#pragma once

#include "System.h"

// "%PUBLIC%/Documents/Quellorix/ZQ-HV470/" expanded; ends with '/'.
UnicodeString GetDataFolder();
// The event-log file of today: data folder + "%04u/D%02u%02u.txt" (year,
// month, day of the local date now).
UnicodeString GetLogFilePath();
// The same file in another data folder (ending with '/'), as another
// process of the program writes it there.
UnicodeString LogFilePathIn(const UnicodeString& folder);

// Makes sure the folder part of `path` exists, creating it with all missing
// parents (then records event EV_FOLDER_CREATED). 0 when it exists, 18 when it
// cannot be made or the path has no folder part.
int EnsureFolder(const UnicodeString& path);

// Appends `text` and a line end, UTF-8, to the file, creating it when missing.
// 0 written, 3 the file cannot be created, 4 it cannot be opened or written.
// With `log`, an existing (or read-only) file and each failure are recorded.
int WriteTextFile(const UnicodeString& path, const UnicodeString& text, bool log);

// Appends one line to today's event-log file: 0 written, 1 no path, 2 the
// folder is missing and cannot be created (event EV_FILE_FOLDER_NG with the path),
// 3 or 4 as WriteTextFile, which records nothing here.
int AppendLogLine(const UnicodeString& line);
