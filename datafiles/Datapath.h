// Paths of the program's own files in the data folder. Each gives an empty
// text when the data folder is unknown or the path would be longer than 260
// characters; callers treat an empty text as no path.
#pragma once

#include "System.h"

// data folder + the program file's name without extension + ".ini"
UnicodeString GetIniFilePath();
// data folder + "global.dat"
UnicodeString GetGlobalDatPath();
// The unit data file of a registered mixer: data folder + "UnitData/" + base
// + "_mix<n>.vmx", or base + ".prj" for mixer number 0. The base is
// "UnitData" for kind 1, "UnitData2" for kind 2, "UnitData3" for any other.
UnicodeString GetUnitDataPath(unsigned mixerNo, int kind);
// data folder + "Log/" + name + ".txt", however long.
UnicodeString GetLogExportPath(const UnicodeString& name);

// The kind of unit data file the program keeps for the registered mixer.
constexpr int UNIT_DATA_KIND = 4;
