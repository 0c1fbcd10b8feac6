// The File menu's table, its opening rule and the commands that are not the
// file routines of Mainfile.cpp: new data, save and quit. Open and Save As
// are there, the import and export commands in Mainimport.cpp.
#include "Chmap.h"
#include "Hvcommon.h"
#include "Main.h"
#include "Mainshared.h"
#include "Mainviewstate.h"
#include "Permission.h"

namespace {

// New data is not offered while the open data belongs to a registered mixer
// (the settings record holds the entry of mixer number 1 only).
bool NotRegisteredMixer(TFmMain&) {
    const APP_CONFIG_DATA* cfg = GetAppData();
    return cfg->ConnectNo == 0 || cfg->MixerRegist.RegistNo == 0;
}

bool Writable(TFmMain&) { return mainwin::DataFileWritable(); }

// The EQ and dynamics library files belong to an input of 1 to 32 or a
// matrix: the INPUT1 and MATRIX tabs, and the CUSTOM1 and CUSTOM2 tabs while
// their active channel is one, in the multi- and single-channel views.
bool LibraryChannel(TFmMain& f) {
    if (f.ViewState.ViewMode() != 0 && f.ViewState.ViewMode() != 1) return false;
    if (f.ViewState.ViewTab() == 0 || f.ViewState.ViewTab() == 3) return true;
    if (f.ViewState.ViewTab() != 4 && f.ViewState.ViewTab() != 5) return false;
    const int type = ChTypeOf(f.ViewState.TabActChNum(f.ViewState.ViewTab()), MODEL_KIND_HV470);
    return type == 1 || type == 7;
}

// clang-format off
const TMenuRow kFileMenu[] = {
    {.depth = 0, .name = "UIMenuFile", .text = 1800, .run = Command<&TFmMain::UIMenuFileClick>},
    {.depth = 1, .name = "UIMenuFileNew", .text = 1801, .shortCut = scCtrl | 'N', .run = Command<&TFmMain::UIMenuFileNewClick>, .enable = EnabledBy(kOpNewData, NotRegisteredMixer)},
    {.depth = 1, .name = "UIMenuFileOpen", .text = 1802, .shortCut = scCtrl | 'O', .run = Command<&TFmMain::UIMenuFileOpenClick>, .enable = EnabledBy(kOpOpen)},
    Separator(1, "N1"),
    {.depth = 1, .name = "UIMenuFileSave", .text = 1803, .shortCut = scCtrl | 'S', .run = Command<&TFmMain::UIMenuFileSaveClick>, .enable = EnabledBy(kOpSave, Writable)},
    {.depth = 1, .name = "UIMenuFileSaveAs", .text = 1804, .run = Command<&TFmMain::UIMenuFileSaveAsClick>, .enable = EnabledBy(kOpSaveAs, Writable)},
    Separator(1, "N2"),
    {.depth = 1, .name = "UIMenuFileImport", .text = 1852},
    {.depth = 2, .name = "UIMenuFileImportPatternMemory", .text = 1859, .run = Command<&TFmMain::UIMenuFileImportPatternMemoryClick>},
    {.depth = 2, .name = "UIMenuFileImportEqualizer", .text = 1860, .run = Command<&TFmMain::UIMenuFileImportEqualizerClick>, .enable = EnabledWhen(LibraryChannel)},
    {.depth = 2, .name = "UIMenuFileImportDynamics", .text = 1861, .run = Command<&TFmMain::UIMenuFileImportDynamicsClick>, .enable = EnabledWhen(LibraryChannel)},
    {.depth = 1, .name = "UIMenuFileExport", .text = 1853},
    {.depth = 2, .name = "UIMenuFileExportPatternMemory", .text = 1862, .run = Command<&TFmMain::UIMenuFileExportPatternMemoryClick>},
    {.depth = 2, .name = "UIMenuFileExportEqualizer", .text = 1863, .run = Command<&TFmMain::UIMenuFileExportEqualizerClick>, .enable = EnabledWhen(LibraryChannel)},
    {.depth = 2, .name = "UIMenuFileExportDynamics", .text = 1864, .run = Command<&TFmMain::UIMenuFileExportDynamicsClick>, .enable = EnabledWhen(LibraryChannel)},
    Separator(1, "N13"),
    {.depth = 1, .name = "UIMenuFileQuit", .text = 1805, .run = Command<&TFmMain::UIMenuFileQuitClick>},
};
// clang-format on

}  // namespace

std::span<const TMenuRow> FileMenuRows() { return kFileMenu; }

void TFmMain::UIMenuFileClick(TObject*) { Menus.Open(*this, kFileMenu); }

void TFmMain::UIMenuFileNewClick(TObject*) {
    if (ConfirmSave() == 1) return;
    NewData();
    InitModelData(MODEL_KIND_HV470);
    UpdateModeView();
    CurrentFileName = UnicodeString();
    UpdateCaption();
}

void TFmMain::UIMenuFileSaveClick(TObject*) { SaveFile(); }

// The close handler offers to save and keeps the window when that is cancelled.
void TFmMain::UIMenuFileQuitClick(TObject*) { Close(); }
