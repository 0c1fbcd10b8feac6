/*
 * Builds the paths of the program's own files by appending fixed names to the data folder. Every
 * function here asks GetDataFolder again on each call and returns an empty text when the folder is
 * unknown. All but the log export path then pass the joined text through a length limit.
 */
#include "Datapath.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "Datafolder.h"
#include "Fileiocommon.h"

namespace {

// A path of exactly MAX_FILE_PATH characters still passes; a longer one becomes empty rather than
// being cut, since a cut path would name another file.
UnicodeString Limited(const UnicodeString& path) { return path.Length() > MAX_FILE_PATH ? UnicodeString() : path; }

// The program file's name without extension; the program's own name where
// no application object tells it.
UnicodeString ProgramBaseName() {
    QString base;
    if (QCoreApplication::instance()) base = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    return base.isEmpty() ? UnicodeString("HV470GUI") : UnicodeString(base);
}

}  // namespace

UnicodeString GetIniFilePath() {
    UnicodeString folder = GetDataFolder();
    if (folder.IsEmpty()) return {};
    return Limited(folder + ProgramBaseName() + ".ini");
}

UnicodeString GetGlobalDatPath() {
    UnicodeString folder = GetDataFolder();
    if (folder.IsEmpty()) return {};
    return Limited(folder + "global.dat");
}

UnicodeString GetUnitDataPath(unsigned mixerNo, int kind) {
    UnicodeString folder = GetDataFolder();
    if (folder.IsEmpty()) return {};
    // UNIT_DATA_KIND is 4 and so falls to the last base: mixer 5 gives
    // "UnitData/UnitData3_mix5.vmx".
    const char* base = kind == 1 ? "UnitData" : kind == 2 ? "UnitData2" : "UnitData3";
    UnicodeString name = mixerNo != 0 ? Format("%s_mix%u.vmx", base, mixerNo) : Format("%s.prj", base);
    return Limited(folder + "UnitData/" + name);
}

UnicodeString GetLogExportPath(const UnicodeString& name) {
    UnicodeString folder = GetDataFolder();
    if (folder.IsEmpty()) return {};
    return folder + "Log/" + name + ".txt";
}
