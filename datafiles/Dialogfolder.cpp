/*
 * Remembers the folder of the last chosen file for each dialog kind, in one map that lives as long
 * as the program and is not locked.
 */
#include "Dialogfolder.h"

#include <map>
#include <string>

#include "Datafolder.h"
#include "SysUtils.h"

namespace {

std::map<std::string, UnicodeString>& Folders() {
    static std::map<std::string, UnicodeString> folders;
    return folders;
}

}  // namespace

UnicodeString FileDialogFolder(const char* kind) {
    const auto it = Folders().find(kind ? kind : "");
    return it != Folders().end() ? it->second : GetDataFolder();
}

bool ExecuteFileDialog(TOpenDialog& dialog, const char* kind) {
    dialog.InitialDir = FileDialogFolder(kind);
    // A cancelled dialog leaves the kind's remembered folder as it was.
    if (!dialog.Execute()) return false;
    const UnicodeString folder = ExtractFilePath(dialog.FileName);
    if (!folder.IsEmpty()) Folders()[kind ? kind : ""] = folder;
    return true;
}

void ForgetFileDialogFolders() { Folders().clear(); }
