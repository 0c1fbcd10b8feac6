// The registry of the command windows: a row per window field, and the
// loops of the main window's destructor, rights refresh and lost connection.
#include "Mainwindows.h"

#include "Logdownloadwin.h"
#include "Mixerdata.h"
#include "Upgradewin.h"
#include "Versionwin.h"
#include "Windowmakers.h"

namespace {

using W = TCommandWindows;

// A lost connection ends a running firmware transfer first (its error box
// shows), then closes the window.
void AbortUpgradeAndClose(TCustomForm& window) {
    if (auto* upgrade = dynamic_cast<TFmUpgradeWin*>(&window); upgrade && upgrade->IsUpgrading())
        upgrade->AbortUpgrade();
    CloseWhenShown(window);
}

// The P-NOTCH dialog's timer stops before it closes.
void StopPnotchAndClose(TCustomForm& window) {
    if (IHvDnotchWindow* d = DnotchWindowOf(&window)) d->StopOpenTimer();
    CloseWhenShown(window);
}

// In the order of the fields. The update and P-NOTCH windows close when the
// connection they serve is lost.
const TCommandWindowRow kRows[] = {
    CommandWindow<&W::AppRegistWindow>({.right = kOpAppRegist}),
    CommandWindow<&W::ClearWindow>({.right = kOpClear}),
    CommandWindow<&W::MtxLabelWindow>({.right = kOpMatrixLabels, .models = TWindowModels::NotHv470}),
    CommandWindow<&W::Hv470MtxLabelWindow>({.right = kOpMatrixLabels, .models = TWindowModels::Hv470}),
    CommandWindow<&W::MxrRegistWindow>({.right = kOpDeviceRegist}),
    CommandWindow<&W::MxrUnitRegistWindow>(),
    CommandWindow<&W::MachineRegistWindow>(),
    CommandWindow<&W::PasteWindow>({.right = kOpPasteSpecial}),
    CommandWindow<&W::PtnReadWindow>({.right = kOpPatternRead}),
    CommandWindow<&W::PtnWriteWindow>({.right = kOpPatternWrite}),
    CommandWindow<&W::UpgradeWindow>({.linkLoss = AbortUpgradeAndClose}),
    CommandWindow<&W::PtnExportWindow>(),
    CommandWindow<&W::PtnImportWindow>(),
    CommandWindow<&W::UtilityWindow>({.right = kOpSystemSettings}),
    CommandWindow<&W::VersionWindow>(),
    CommandWindow<&W::DnotchWindow>({.linkLoss = StopPnotchAndClose}),
    // The rights refresh frees the graphic EQ window itself (ApplyGeqRights).
    CommandWindow<&W::GeqWindow>(),
    CommandWindow<&W::LogDownloadWindow>(),
};

bool ServesModel(TWindowModels models, BYTE kind) {
    switch (models) {
        case TWindowModels::Hv470: return kind == MODEL_KIND_HV470;
        case TWindowModels::NotHv470: return kind != MODEL_KIND_HV470;
        default: return true;
    }
}

}  // namespace

std::span<const TCommandWindowRow> CommandWindowRows() { return kRows; }

void CloseWhenShown(TCustomForm& window) {
    if (window.Visible()) window.Close();
}

void TCommandWindows::FreeCommandWindows() {
    for (const TCommandWindowRow& row : kRows) {
        delete row.window(*this);
        row.forget(*this);
    }
}

void TCommandWindows::CloseWindowsWithoutRight(BYTE modelKind) {
    for (const TCommandWindowRow& row : kRows) {
        TCustomForm* window = row.window(*this);
        if (!window || row.keep.right == kNoRight || !ServesModel(row.keep.models, modelKind)) continue;
        if (CheckPermission(row.keep.right) != 0) continue;
        if (row.keep.rightLoss == TRightLoss::Free) {
            delete window;
            row.forget(*this);
        } else {
            window->Close();
        }
    }
}

void TCommandWindows::CloseWindowsOnLinkLoss() {
    for (const TCommandWindowRow& row : kRows)
        if (TCustomForm* window = row.window(*this); window && row.keep.linkLoss) row.keep.linkLoss(*window);
}
