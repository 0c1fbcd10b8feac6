// Loading the record files and global.dat.
//
// Every loader checks the whole file before it writes its destinations: a
// file that fails a test leaves them untouched and returns its result code.
// FILE_RES_OLD_VERSION (22) means the data was taken from an older format.
// None of them locks: the main window loads into a staging image and copies
// it into the data store under the data lock.
#pragma once

#include "Appcfg.h"
#include "Fileiocommon.h"
#include "System.h"

// Loads folder + name + ".vmx" (the name comes without extension; the file
// may carry the extension in any case, see FindFileName). Takes the HV470
// block (2,453,783 bytes), the mixer number, the model kind, the registration
// entry and the project information, and from a full-form file also the
// external device and command tables.
int LoadMixerFile(const UnicodeString& folder, const UnicodeString& name, APP_CONFIG_DATA* cfg, BYTE* hv470Block);
// Reads the header of the file LoadMixerFile reads, without testing it.
int ReadMixerFileHead(const UnicodeString& folder, const UnicodeString& name, FILE_HEAD* head);
// Loads the unit data file of the registered mixer `mixerNo`.
int LoadUnitData(APP_CONFIG_DATA* cfg, BYTE* hv470Block, int mixerNo);

// Loads a pattern export file (name with extension) into a buffer of
// sizeof(FILE_EXPORT_PATTERN_HV470): header, 32 present flags, 32 slots.
int LoadPatternExport(const UnicodeString& folder, const UnicodeString& fileName, BYTE* dest);
// Loads a DSP export file into a buffer of sizeof(FILE_EXPORT_DSP_HV470).
int LoadDspExport(const UnicodeString& folder, const UnicodeString& fileName, BYTE* dest);

// Reads global.dat (64 bytes, no header) when it exists; a missing file is
// no failure and leaves the destination as it was.
int LoadGlobalDat(GLOBAL_DAT_DATA* dest);
