// Saving the record files, global.dat and the mixer-log export.
//
// A save never loses the previous file: the new one is written beside it and
// renamed over it only when complete. A failed save returns its result code
// and leaves the old file as it was.
#pragma once

#include "Appcfg.h"
#include "Mixerdata.h"
#include "System.h"

// Writes folder + name + ".vmx" (the name comes without extension) from the
// HV470 block of `image` and the data's parts of `cfg`. The file exists only
// for HV470 data: while a model of the older family is open nothing is
// written and the result is that of the path checks alone (0 for a usable
// path).
int SaveMixerFile(const UnicodeString& folder, const UnicodeString& name, const APP_CONFIG_DATA* cfg,
                  const MIXER_DATA_AREA* image);
// Writes the unit data file of the registered mixer `mixerNo`, making its
// folder when needed.
int SaveUnitData(const APP_CONFIG_DATA* cfg, const MIXER_DATA_AREA* image, int mixerNo);

// Writes a pattern export file (name with extension) holding all 32 pattern
// slots of `image`, with the present flag of `index` set, or of all 32 for
// PATTERN_ALL.
int SavePatternExport(const UnicodeString& folder, const UnicodeString& fileName, const MIXER_DATA_AREA* image,
                      int index);
// Writes a DSP export file of one channel's record; HV470 only (otherwise
// FILE_RES_MODEL and no file).
int SaveDspExport(const UnicodeString& folder, const UnicodeString& fileName, WORD chNo,
                  const GST_CMN_DSPCTL_DSP_INFO_HV470* dsp);

// Writes global.dat (64 bytes, no header), making the data folder when needed.
int SaveGlobalDat(const GLOBAL_DAT_DATA* src);

// Writes the downloaded mixer log as UTF-8 text lines to data folder + "Log/"
// + name + ".txt", replacing that file: one line per entry up to the first
// with event code 0, at most 700. The name must be a plain file name (else
// FILE_RES_PATH). 0, 2 (no Log folder), 7 (path too long) or 14 (not written;
// an old file stays).
int ExportLogFile(const UnicodeString& name);
