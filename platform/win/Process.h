// Running a system tool: the program is started directly by its absolute
// path with an argument list, never through a shell, so neither the search
// path nor shell syntax can change what runs.
#pragma once

#include <string>
#include <vector>

#include "Windows.h"

// Starts `path` with `args`, output discarded, and waits up to `waitMs` for it
// to end; a program still running then is ended. Returns the exit status, or
// -1 when `path` is not absolute, not executable or could not be started,
// and -2 when it had to be ended.
int RunSystemTool(const std::string& path, const std::vector<std::string>& args, DWORD waitMs);
