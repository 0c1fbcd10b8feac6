/*
 * Brings record files and global.dat into buffers that the caller owns. Each record loader hands
 * LoadRecordFile a rule with the accepted body lengths and a copy step that fills the
 * destinations. LoadUnitData turns a mixer number into a path and then goes through LoadMixerFile.
 * The header peek and global.dat use ReadDataFile directly, so no header test is applied to them.
 */
#include "Gload.h"

#include <cstring>

#include "Datapath.h"
#include "Filerecords.h"
#include "Logcodes.h"
#include "SysUtils.h"

int LoadMixerFile(const UnicodeString& folder, const UnicodeString& name, APP_CONFIG_DATA* cfg, BYTE* hv470Block) {
    // Every model kind (1 to 3) loads: the body is always laid out as HV470
    // data, and the settings record takes the header's model kind. What the
    // main window makes of an older model's file is its own business.
    const TRecordFileRule rule{{MIXER_FILE_BODY_LENGTH, MIXER_FILE_SHORT_BODY_LENGTH}, true, true};
    const UnicodeString fileName = FindFileName(folder, name, ".vmx");
    return LoadRecordFile(folder, fileName, rule, [&](const FILE_HEAD& head, const BYTE* record) {
        const auto* file = reinterpret_cast<const FILE_MIXER_HV470*>(record);
        std::memcpy(hv470Block, file->Hv470Block, sizeof file->Hv470Block);
        cfg->ConnectNo = file->MixerNo;
        cfg->ModelKind = head.ModelKind;
        cfg->MixerRegist = file->MixerRegist;
        std::memcpy(cfg->ProjectName, file->ProjectName, sizeof cfg->ProjectName);
        std::memcpy(cfg->ProjectDate, file->ProjectDate, sizeof cfg->ProjectDate);
        std::memcpy(cfg->ProjectComment, file->ProjectComment, sizeof cfg->ProjectComment);
        // A short body of 2456895 bytes is raised to 2456896, exactly the body offset of
        // ExtDevice. The record of such a file ends there, so reading the tables would run past
        // it; cfg keeps the tables it had.
        if (head.DataLength == MIXER_FILE_BODY_LENGTH) {
            std::memcpy(cfg->ExtDevice, file->ExtDevice, sizeof cfg->ExtDevice);
            std::memcpy(cfg->ExtCommand, file->ExtCommand, sizeof cfg->ExtCommand);
        }
    });
}

int ReadMixerFileHead(const UnicodeString& folder, const UnicodeString& name, FILE_HEAD* head) {
    const UnicodeString path = JoinFilePath(folder, FindFileName(folder, name, ".vmx"));
    if (int r = CheckLoadPath(folder, path)) return r;
    // With a total of 96 bytes there is no body to decipher, so a plain read suits the enciphered
    // file too.
    return ReadDataFile(path, head, FILE_HEAD_SIZE, false);
}

int LoadUnitData(APP_CONFIG_DATA* cfg, BYTE* hv470Block, int mixerNo) {
    const UnicodeString path = GetUnitDataPath(static_cast<unsigned>(mixerNo), UNIT_DATA_KIND);
    if (path.IsEmpty()) {
        FileLog(EV_FILE_READ_NG);
        return FILE_RES_ALLOC;
    }
    // The mixer data file always carries ".vmx", whatever the path names.
    return LoadMixerFile(ExtractFilePath(path), ChangeFileExt(ExtractFileName(path), ""), cfg, hv470Block);
}

int LoadPatternExport(const UnicodeString& folder, const UnicodeString& fileName, BYTE* dest) {
    const TRecordFileRule rule{{PATTERN_EXPORT_BODY_LENGTH}};
    // dest receives the header as well, 96 + 2322592 = 2322688 bytes, so the slots start at offset
    // 128 of the buffer.
    return LoadRecordFile(folder, fileName, rule, [&](const FILE_HEAD&, const BYTE* record) {
        std::memcpy(dest, record, sizeof(FILE_EXPORT_PATTERN_HV470));
    });
}

int LoadDspExport(const UnicodeString& folder, const UnicodeString& fileName, BYTE* dest) {
    const TRecordFileRule rule{{DSP_EXPORT_BODY_LENGTH}};
    return LoadRecordFile(folder, fileName, rule, [&](const FILE_HEAD&, const BYTE* record) {
        std::memcpy(dest, record, sizeof(FILE_EXPORT_DSP_HV470));
    });
}

int LoadGlobalDat(GLOBAL_DAT_DATA* dest) {
    const UnicodeString path = GetGlobalDatPath();
    if (path.IsEmpty()) return FILE_RES_ALLOC;
    // Tested first because ReadDataFile would answer a missing file with FILE_RES_OPEN. A result
    // of 0 therefore does not tell the caller whether dest was filled.
    if (!FileExists(path)) return FILE_RES_OK;
    return ReadDataFile(path, dest, sizeof *dest, false);
}
