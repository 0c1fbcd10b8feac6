// The Tool menu's table: the registration windows of the operation units
// and of the external devices, the external program list and the eight
// program items, whose captions come from the program entries at each
// opening.
#include "Main.h"
#include "Permission.h"

namespace {

// clang-format off
const TMenuRow kToolMenu[] = {
    {.depth = 0, .name = "UIMenuTool", .text = 1836, .run = Command<&TFmMain::UIMenuToolClick>},
    {.depth = 1, .name = "UIMenuToolRegDevice", .text = 1837, .enable = EnabledBy(kOpDeviceRegist)},
    {.depth = 2, .name = "UIMenuToolRegFaderUnit", .text = 1856, .run = Command<&TFmMain::UIMenuToolRegFaderUnitClick>},
    {.depth = 2, .name = "UIMenuToolRegExternalDevice", .text = 1857, .run = Command<&TFmMain::UIMenuToolRegExternalDeviceClick>},
    Separator(1, "N9"),
    {.depth = 1, .name = "UIMenuToolRegapp", .text = 1844, .run = Command<&TFmMain::UIMenuToolRegappClick>, .enable = EnabledBy(kOpAppRegist)},
    Separator(1, "N10"),
    {.depth = 1, .name = "UIMenuToolRunApp1", .design = "app1", .run = Command<&TFmMain::UIMenuToolRunApp1Click>},
    {.depth = 1, .name = "UIMenuToolRunApp2", .design = "app2", .run = Command<&TFmMain::UIMenuToolRunApp2Click>},
    {.depth = 1, .name = "UIMenuToolRunApp3", .design = "app3", .run = Command<&TFmMain::UIMenuToolRunApp3Click>},
    {.depth = 1, .name = "UIMenuToolRunApp4", .design = "app4", .run = Command<&TFmMain::UIMenuToolRunApp4Click>},
    {.depth = 1, .name = "UIMenuToolRunApp5", .design = "app5", .run = Command<&TFmMain::UIMenuToolRunApp5Click>},
    {.depth = 1, .name = "UIMenuToolRunApp6", .design = "app6", .run = Command<&TFmMain::UIMenuToolRunApp6Click>},
    {.depth = 1, .name = "UIMenuToolRunApp7", .design = "app7", .run = Command<&TFmMain::UIMenuToolRunApp7Click>},
    {.depth = 1, .name = "UIMenuToolRunApp8", .design = "app8", .run = Command<&TFmMain::UIMenuToolRunApp8Click>},
};
// clang-format on

}  // namespace

std::span<const TMenuRow> ToolMenuRows() { return kToolMenu; }

void TFmMain::UIMenuToolClick(TObject*) {
    Menus.Open(*this, kToolMenu);
    UpdateRunAppItems();
}
