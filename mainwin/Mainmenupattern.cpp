// The Pattern menu's table: reading and writing pattern memories, each
// through its dialog. Until the dialogs are in the program the rows have no
// command, and the menu stays hidden.
#include "Main.h"
#include "Permission.h"

namespace {

// clang-format off
const TMenuRow kPatternMenu[] = {
    {.depth = 0, .name = "UIMenuPattern", .text = 1833, .run = Command<&TFmMain::UIMenuPatternClick>},
    {.depth = 1, .name = "UIMenuPatternRead", .text = 1834, .enable = EnabledBy(kOpPatternRead)},
    {.depth = 1, .name = "UIMenuPatternWrite", .text = 1835, .enable = EnabledBy(kOpPatternWrite)},
};
// clang-format on

}  // namespace

std::span<const TMenuRow> PatternMenuRows() { return kPatternMenu; }

void TFmMain::UIMenuPatternClick(TObject*) { Menus.Open(*this, kPatternMenu); }
