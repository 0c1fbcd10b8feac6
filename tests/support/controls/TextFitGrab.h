// A picture of a window whose every text must be shown whole (TextFit.h):
// its composited controls draw their faces again whole, the window is
// painted, and its controls are walked, under one check.
#pragma once

#include <gtest/gtest.h>

#include <QImage>

#include <optional>
#include <string>

#include "Controls.h"
#include "GuiInput.h"
#include "Hvcontroller.h"
#include "TestSupport.h"
#include "TextFit.h"

namespace hvtest {

// Draws again whole every composited tree in `control` (its topmost IHvBase
// controls), so that a text check standing meanwhile sees each face drawn.
inline void RedrawCompositedWhole(TControl* control) {
    if (!control) return;
    if (IHvBase* hv = HvBaseOf(control)) {
        THvController::SetRebuildAll(true);
        hv->RefreshCmpImg(nullptr);
        THvController::SetRebuildAll(false);
        return;
    }
    if (auto* w = dynamic_cast<TWinControl*>(control))
        for (int i = 0; i < w->ControlCount(); ++i) RedrawCompositedWhole(w->Controls(i));
}

// The window's picture, every text of it checked; `check` when one stands
// already (made before the window, so that it saw the faces drawn as the
// window was made).
inline QImage GrabTextsWhole(TWinControl* window, const std::string& name, TTextFitCheck* check = nullptr) {
    std::optional<TTextFitCheck> own;
    if (!check) own.emplace(name);
    TTextFitCheck& fit = check ? *check : *own;
    Pump();
    RedrawCompositedWhole(window);
    QImage shot = Grab(window);
    fit.Walk(window);
    EXPECT_TRUE(fit.Faults().empty()) << name << ":\n" << fit.Report();
    return shot;
}

}  // namespace hvtest
