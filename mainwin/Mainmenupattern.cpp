// The Pattern menu's table and its commands: recalling and storing pattern
// memories, each through its dialog, which does the transfer.
#include "Main.h"
#include "Permission.h"
#include "Ptnreadwin.h"
#include "Ptnwritewin.h"

namespace {

// clang-format off
const TMenuRow kPatternMenu[] = {
    {.depth = 0, .name = "UIMenuPattern", .text = 1833, .run = Command<&TFmMain::UIMenuPatternClick>},
    {.depth = 1, .name = "UIMenuPatternRead", .text = 1834, .run = Command<&TFmMain::UIMenuPatternReadClick>, .enable = EnabledBy(kOpPatternRead)},
    {.depth = 1, .name = "UIMenuPatternWrite", .text = 1835, .run = Command<&TFmMain::UIMenuPatternWriteClick>, .enable = EnabledBy(kOpPatternWrite)},
};
// clang-format on

}  // namespace

std::span<const TMenuRow> PatternMenuRows() { return kPatternMenu; }

void TFmMain::UIMenuPatternClick(TObject*) { Menus.Open(*this, kPatternMenu); }

void TFmMain::UIMenuPatternReadClick(TObject*) {
    PtnReadWindow = NewForm<TFmPtnReadWin>(this);
    PtnReadWindow->ShowModal();
    FreeWindow(PtnReadWindow);
}

void TFmMain::MnView_PatternReadClick(TObject* Sender) {
    // The label runs the menu's command only while its item could: the
    // same right, checked now as the menu's opening would.
    if (CheckPermission(kOpPatternRead) != 0) UIMenuPatternReadClick(Sender);
}

void TFmMain::UIMenuPatternWriteClick(TObject*) {
    PtnWriteWindow = NewForm<TFmPtnWriteWin>(this);
    PtnWriteWindow->ShowModal();
    FreeWindow(PtnWriteWindow);
}
