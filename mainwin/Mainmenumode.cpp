// The Mode menu's table and its commands: going online and offline.
#include "Main.h"
#include "Permission.h"

namespace {

// clang-format off
const TMenuRow kModeMenu[] = {
    {.depth = 0, .name = "UIMenuMode", .text = 1830, .run = Command<&TFmMain::UIMenuModeClick>},
    {.depth = 1, .name = "UIMenuModeOnline", .text = 1831, .run = Command<&TFmMain::UIMenuModeOnlineClick>, .enable = EnabledBy(kOpGoOnline)},
    {.depth = 1, .name = "UIMenuModeOffline", .text = 1832, .run = Command<&TFmMain::UIMenuModeOfflineClick>, .enable = EnabledBy(kOpGoOffline)},
};
// clang-format on

}  // namespace

std::span<const TMenuRow> ModeMenuRows() { return kModeMenu; }

void TFmMain::UIMenuModeClick(TObject*) { Menus.Open(*this, kModeMenu); }

void TFmMain::UIMenuModeOnlineClick(TObject*) { SetOnline(); }

void TFmMain::UIMenuModeOfflineClick(TObject*) { SetOffline(); }
