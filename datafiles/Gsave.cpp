/*
 * Writes record files, global.dat and the text export of the mixer log. The record savers give
 * SaveRecordFile a body length, a model condition and a fill step that lays the data into a zeroed
 * record. Where the program makes the path itself, the folder is prepared first and the write
 * comes after. SaveUnitData ends in SaveMixerFile, so the model family test there covers both.
 */
#include "Gsave.h"

#include <cstring>

#include "Datafolder.h"
#include "Datapath.h"
#include "Filerecords.h"
#include "Gdataram.h"
#include "Hvfamily.h"
#include "Logcodes.h"
#include "Mixerlogtext.h"
#include "SysUtils.h"

int SaveMixerFile(const UnicodeString& folder, const UnicodeString& name, const APP_CONFIG_DATA* cfg,
                  const MIXER_DATA_AREA* image) {
    // No body of the older family's data is laid out in this file: while
    // one of its models is open a save checks its path and writes nothing.
    if (!OpenHvFamily().KeptInFiles) return CheckSavePath(folder, JoinFilePath(folder, name + ".vmx"));
    // The block is copied as raw bytes from its place inside the image, so its layout in memory
    // and in the file must stay the same.
    const auto* block = reinterpret_cast<const BYTE*>(image) + kHv470BlockOffset;
    return SaveRecordFile(folder, name + ".vmx", MIXER_FILE_BODY_LENGTH, true, MODEL_KIND_HV470, [&](BYTE* record) {
        auto* file = reinterpret_cast<FILE_MIXER_HV470*>(record);
        // MakeFileHead has already entered the kind of the application settings record; the kind
        // of the cfg being saved replaces it.
        file->Head.ModelKind = cfg->ModelKind;
        std::memcpy(file->Hv470Block, block, kHv470BlockSize);
        file->MixerNo = cfg->ConnectNo;
        file->MixerRegist = cfg->MixerRegist;
        std::memcpy(file->ProjectName, cfg->ProjectName, sizeof file->ProjectName);
        std::memcpy(file->ProjectDate, cfg->ProjectDate, sizeof file->ProjectDate);
        std::memcpy(file->ProjectComment, cfg->ProjectComment, sizeof file->ProjectComment);
        // The version-up password digest stays out of project files: it is
        // never read back, and a file passed around would carry it.
        std::memcpy(file->ExtDevice, cfg->ExtDevice, sizeof file->ExtDevice);
        std::memcpy(file->ExtCommand, cfg->ExtCommand, sizeof file->ExtCommand);
    });
}

int SaveUnitData(const APP_CONFIG_DATA* cfg, const MIXER_DATA_AREA* image, int mixerNo) {
    const UnicodeString path = GetUnitDataPath(static_cast<unsigned>(mixerNo), UNIT_DATA_KIND);
    // Must come before the save, because SaveRecordFile refuses a folder that does not exist.
    if (const int rc = PrepareSavePath(path)) return rc;
    LogWriteTarget(path);
    return SaveMixerFile(ExtractFilePath(path), ChangeFileExt(ExtractFileName(path), ""), cfg, image);
}

int SavePatternExport(const UnicodeString& folder, const UnicodeString& fileName, const MIXER_DATA_AREA* image,
                      int index) {
    // The 0 switches off the open-model test, so this export is not refused because of the model
    // that is open.
    return SaveRecordFile(folder, fileName, PATTERN_EXPORT_BODY_LENGTH, false, 0, [&](BYTE* record) {
        auto* file = reinterpret_cast<FILE_EXPORT_PATTERN_HV470*>(record);
        // The record arrives zeroed, so just the chosen flags need setting: index 5 sets
        // Present[5] alone, and 32 sets all of them. Any other index leaves the flags at 0, and
        // the slots are still written.
        if (index == PATTERN_ALL) std::memset(file->Present, 1, sizeof file->Present);
        else if (index >= 0 && index < kPatternSlotCount) file->Present[index] = 1;
        std::memcpy(file->Slot, image->PatternDataHv470, sizeof file->Slot);
    });
}

int SaveDspExport(const UnicodeString& folder, const UnicodeString& fileName, WORD chNo,
                  const GST_CMN_DSPCTL_DSP_INFO_HV470* dsp) {
    return SaveRecordFile(folder, fileName, DSP_EXPORT_BODY_LENGTH, false, MODEL_KIND_HV470, [&](BYTE* record) {
        auto* file = reinterpret_cast<FILE_EXPORT_DSP_HV470*>(record);
        file->ChNo = chNo;
        file->Dsp = *dsp;
    });
}

int SaveGlobalDat(const GLOBAL_DAT_DATA* src) {
    const UnicodeString path = GetGlobalDatPath();
    if (const int rc = PrepareSavePath(path)) return rc;
    return WriteDataFile(path, src, sizeof *src, false, true);
}

namespace {

// A name that stays inside the Log folder: no folder separators, not "." or "..".
bool IsPlainFileName(const UnicodeString& name) {
    return !name.IsEmpty() && name != "." && name != ".." && name.Pos("/") == 0 && name.Pos("\\") == 0;
}

}  // namespace

int ExportLogFile(const UnicodeString& name) {
    // The name becomes part of a path, so this test runs before a folder is made or a file
    // touched.
    if (!IsPlainFileName(name)) {
        FileLog(EV_FILE_WRITE_PATH);
        return FILE_RES_PATH;
    }
    const UnicodeString path = GetLogExportPath(name);
    if (EnsureFolder(path) != 0) {
        FileLog(EV_FILE_FOLDER_NG, path);
        return FILE_RES_FOLDER_CREATE;
    }
    if (path.Length() > MAX_FILE_PATH) {
        FileLog(EV_FILE_WRITE_PATH);
        return FILE_RES_PATH;
    }
    LogWriteTarget(path);

    std::string text;
    if (const auto* entries = reinterpret_cast<const MIXER_LOG_ENTRY*>(GetAppData6())) {
        // Code 0 marks the end of the used entries; a full table has no such entry and ends at the
        // count.
        for (size_t i = 0; i < MIXER_LOG_ENTRY_COUNT && entries[i].Code != 0; ++i) {
            const MIXER_LOG_ENTRY& e = entries[i];
            const UnicodeString line = FormatMixerLogText(e.Time, e.Code, e.Data);
            // An empty text or "0" gives no line, but the entries after it are still exported.
            if (line.IsEmpty() || line == "0") continue;
            text += line.ToUtf8();
            text += '\n';
        }
    }
    // The target was already recorded by LogWriteTarget, so logging is off here to avoid a second
    // set of events. Whatever step of the write fails, the caller gets the one export code.
    if (WriteDataFile(path, text.data(), static_cast<DWORD>(text.size()), false, false) != FILE_RES_OK)
        return FILE_RES_LOG_EXPORT;
    FileLog(EV_FILE_WRITE_OK, name + ".txt");
    return FILE_RES_OK;
}
