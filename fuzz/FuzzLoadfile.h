// One input of the record-file loaders, shared by the fuzz target and the
// test that replays the kept inputs.
//
// Byte 0 chooses the loader (bits 0-2) and whether the file is padded with
// zero bytes to the length its header announces (bit 7), so that inputs can
// reach the steps behind the length test. The rest is the file. After each
// load the destinations must be untouched unless the loader took the data.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Appini.h"
#include "Datapath.h"
#include "Filerecords.h"
#include "FuzzCommon.h"
#include "Gdataram.h"
#include "Gload.h"
#include "SysUtils.h"

namespace hvfuzz {

// The loaders' destinations, with a known fill before each load.
struct TStaging {
    APP_CONFIG_DATA cfg;
    std::vector<BYTE> block = std::vector<BYTE>(kHv470BlockSize);
    std::vector<BYTE> pattern = std::vector<BYTE>(sizeof(FILE_EXPORT_PATTERN_HV470));
    std::vector<BYTE> dsp = std::vector<BYTE>(sizeof(FILE_EXPORT_DSP_HV470));
    FILE_HEAD head;
    GLOBAL_DAT_DATA global;
    TWindowPlacement placement;

    void Reset() {
        std::memset(&cfg, 0xA5, sizeof cfg);
        std::memset(block.data(), 0xA5, block.size());
        std::memset(pattern.data(), 0xA5, pattern.size());
        std::memset(dsp.data(), 0xA5, dsp.size());
        std::memset(&head, 0xA5, sizeof head);
        std::memset(&global, 0xA5, sizeof global);
    }
    // True when the bytes still hold the fill (compared in blocks, so that the
    // check costs little next to the load).
    static bool Untouched(const void* p, size_t n) {
        static const std::vector<BYTE> fill(65536, 0xA5);
        const auto* b = static_cast<const BYTE*>(p);
        for (size_t at = 0; at < n; at += fill.size())
            if (std::memcmp(b + at, fill.data(), std::min(fill.size(), n - at)) != 0) return false;
        return true;
    }
};

// Runs one input against the loaders; `folder` is an existing folder for the
// record files, the data folder comes from %PUBLIC%.
inline void RunLoadInput(const uint8_t* data, size_t size, const std::string& folder) {
    static TStaging* s = new TStaging;
    if (size < 1) return;
    const int which = data[0] & 7;
    const bool pad = (data[0] & 0x80) != 0;
    std::vector<BYTE> file(data + 1, data + size);
    if (pad && file.size() >= FILE_HEAD_SIZE) {
        DWORD length;
        std::memcpy(&length, file.data() + offsetof(FILE_HEAD, DataLength), sizeof length);
        const size_t want = FILE_HEAD_SIZE + static_cast<size_t>(std::min<DWORD>(length, 2459392));
        if (file.size() < want) file.resize(RaiseTo16(static_cast<DWORD>(want)), 0);
    }
    s->Reset();
    const UnicodeString dir(folder);
    int r = 0;
    switch (which) {
        case 0:
        case 6: {
            const bool unit = which == 6;
            const UnicodeString path = unit ? GetUnitDataPath(1, UNIT_DATA_KIND) : dir + "/f.vmx";
            if (unit) ForceDirectories(ExtractFilePath(path));
            if (!WriteWhole(path.ToUtf8(), file)) return;
            r = unit ? LoadUnitData(&s->cfg, s->block.data(), 1) : LoadMixerFile(dir, "f", &s->cfg, s->block.data());
            const bool taken = r == 0 || r == 22;
            Check(taken || (TStaging::Untouched(&s->cfg, sizeof s->cfg) &&
                            TStaging::Untouched(s->block.data(), s->block.size())));
            break;
        }
        case 1:
            if (!WriteWhole(folder + "/f.ptn", file)) return;
            r = LoadPatternExport(dir, "f.ptn", s->pattern.data());
            Check(r == 0 || r == 22 || TStaging::Untouched(s->pattern.data(), s->pattern.size()));
            break;
        case 2:
            if (!WriteWhole(folder + "/f.eql", file)) return;
            r = LoadDspExport(dir, "f.eql", s->dsp.data());
            Check(r == 0 || r == 22 || TStaging::Untouched(s->dsp.data(), s->dsp.size()));
            break;
        case 3:
            if (!WriteWhole(folder + "/f.vmx", file)) return;
            r = ReadMixerFileHead(dir, "f", &s->head);
            Check(r == 0 || TStaging::Untouched(&s->head, sizeof s->head));
            break;
        case 4:
            ForceDirectories(ExtractFilePath(GetGlobalDatPath()));
            if (!WriteWhole(GetGlobalDatPath().ToUtf8(), file)) return;
            r = LoadGlobalDat(&s->global);
            Check(r == 0 || TStaging::Untouched(&s->global, sizeof s->global));
            break;
        default: {
            ForceDirectories(ExtractFilePath(GetIniFilePath()));
            if (!WriteWhole(GetIniFilePath().ToUtf8(), file)) return;
            r = LoadAppIni(&s->cfg, &s->placement);
            const TWindowPlacement& p = s->placement;
            Check(r != 0 || (p.Width > 0 && p.Height > 0 && (p.State == 0 || p.State == 2) && s->cfg.AutoConnect <= 1));
            for (const EXT_APP_DATA& e : s->cfg.ExtApp)
                Check(r != 0 || (e.Title[255] == 0 && e.App[511] == 0 && e.Dir[511] == 0 && e.Args[511] == 0));
            break;
        }
    }
}

}  // namespace hvfuzz
