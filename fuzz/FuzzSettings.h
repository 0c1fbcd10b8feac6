// Inputs of the settings reader, shared by the fuzz target and the test that
// replays the kept inputs: the bytes of the settings file.
//
// Whatever the file holds, the reader gives usable values (a window of some
// size in a known state, a start-up item of 0 or 1, terminated texts), and
// what it read survives a save and a second read unchanged. The cipher keys
// a file may name are put back to the built-in ones after each input.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "Appini.h"
#include "Datapath.h"
#include "FuzzCommon.h"
#include "Gdataram.h"
#include "Hvcrypt.h"
#include "SysUtils.h"

namespace hvfuzz {

// %PUBLIC% must point at a folder of the caller's own.
inline void RunSettingsInput(const uint8_t* data, size_t size) {
    if (!GetAppData6()) AllocGlobalData();
    const UnicodeString path = GetIniFilePath();
    ForceDirectories(ExtractFilePath(path));
    if (!WriteWhole(path.ToUtf8(), std::vector<uint8_t>(data, data + size))) return;

    struct Read {
        APP_CONFIG_DATA cfg;
        TWindowPlacement placement;
    };
    auto read = [](Read& r) {
        std::memset(&r, 0xA5, sizeof r);
        return LoadAppIni(&r.cfg, &r.placement);
    };
    static Read* first = new Read;
    static Read* second = new Read;
    struct BuiltInKeysAfterwards {
        ~BuiltInKeysAfterwards() { Check(SetCipherKeys(TCipherKeys{})); }
    } keys;
    if (read(*first) != 0) return;
    const TWindowPlacement& p = first->placement;
    Check(p.Width > 0 && p.Height > 0 && (p.State == 0 || p.State == WINDOW_STATE_MAXIMIZED), "placement");
    Check(first->cfg.AutoConnect <= 1, "start-up item");
    for (const EXT_APP_DATA& e : first->cfg.ExtApp)
        Check(e.Title[255] == 0 && e.App[511] == 0 && e.Dir[511] == 0 && e.Args[511] == 0, "texts terminated");

    Check(SaveAppIni(&first->cfg, &first->placement) == 0, "saved");
    Check(read(*second) == 0, "read again");
    Check(first->cfg.AutoConnect == second->cfg.AutoConnect, "start-up item read again");
    Check(std::memcmp(first->cfg.ExtApp, second->cfg.ExtApp, sizeof first->cfg.ExtApp) == 0, "programs read again");
    Check(std::memcmp(&first->placement, &second->placement, sizeof first->placement) == 0, "placement read again");
}

}  // namespace hvfuzz
