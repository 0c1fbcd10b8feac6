// The settings file: an ini file in UTF-8 in the data folder, named after the
// program, with the sections "Utility", "ExtApp1" to "ExtApp8" and "MainWnd".
// Sections and keys the program does not know stay in the file.
#pragma once

#include "Appcfg.h"
#include "Windows.h"

// The main window's placement as the settings file keeps it.
struct TWindowPlacement {
    INT Left;
    INT Top;
    INT Width;
    INT Height;
    INT State;  // 0 normal, 1 minimised (read as normal), 2 maximised
};

constexpr INT DEFAULT_WINDOW_WIDTH = 1600;
constexpr INT DEFAULT_WINDOW_HEIGHT = 900;
constexpr INT WINDOW_STATE_MINIMIZED = 1;
constexpr INT WINDOW_STATE_MAXIMIZED = 2;

// Reads the start-up item, the communication-log switch, the eight external
// programs and the window placement, with their defaults and corrections; a
// missing file is written at once with what was read. 0, 1 (no settings
// path) or 4 (the file cannot be read; the defaults stay).
int LoadAppIni(APP_CONFIG_DATA* cfg, TWindowPlacement* placement);
// Writes the start-up item, the link state, the mixer number, the external
// programs and the placement into the settings file. 0, 1 (no settings
// path), 2 (the folder cannot be made), 3 (the file is read-only), 4 (it
// cannot be read) or 20 (it cannot be written; the old file stays).
int SaveAppIni(const APP_CONFIG_DATA* cfg, const TWindowPlacement* placement);
