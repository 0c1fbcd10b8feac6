// What the main window's source files share: the events it records and the
// live data image as bytes.
#pragma once

#include "Dialogs.h"
#include "Gdataram.h"
#include "Mainfamily.h"
#include "System.h"
#include "Windows.h"

namespace mainwin {

// The digest global.dat keeps of a version-up password: the hexadecimal
// SHA-256 of its 8-bit text at the start of 16 zero bytes (a longer text
// counts by its first 16 bytes).
void VerupDigest(const UnicodeString& text, char (&digest)[64]);

inline BYTE* LiveImage() { return reinterpret_cast<BYTE*>(GetAppData2()); }

// Whether the open data can be written to a mixer data file: the file holds
// HV470 data only, so nothing of an older model's console is ever written,
// and what cannot be written is not offered (the save items, the tool bar's
// save button, the question whether to save).
inline bool DataFileWritable() { return OpenFamily().keptInFiles; }

// The mute flag of the settings record while a whole-data load, save or
// import runs online: parameter changes built meanwhile carry the mute
// byte. Reset on every way out.
class TMuteFlagScope {
public:
    TMuteFlagScope() { GetAppData()->MuteFlag = 1; }
    ~TMuteFlagScope() { GetAppData()->MuteFlag = 0; }
    TMuteFlagScope(const TMuteFlagScope&) = delete;
    TMuteFlagScope& operator=(const TMuteFlagScope&) = delete;
};

// A file the operator chose in one of the main window's file dialogs.
struct TChosenFile {
    UnicodeString folder;    // with its trailing separator
    UnicodeString fileName;  // with its extension
    UnicodeString ext;       // lower case, with its dot
    // The name without its extension.
    UnicodeString Stem() const { return fileName.SubString(1, fileName.Length() - ext.Length()); }
};
// Shows `dialog` with no file name, the default extension and the filter of
// string `filterId`; false when cancelled.
bool ChooseFile(TOpenDialog* dialog, const char* defaultExt, int filterId, TChosenFile& chosen);

}  // namespace mainwin
