#include "Mainform.h"

#include "Main.h"

void TFmMainDelete::operator()(TFmMain* main) const { delete main; }

TMainFormPtr NewMainForm(TComponent* owner) { return TMainFormPtr(new TFmMain(owner)); }

TFmMain* CreateMainForm() {
    Application->CreateForm(FmMain);
    return FmMain;
}

TForm& FormOf(TFmMain& main) { return main; }
TConsoleViews& ViewsOf(TFmMain& main) { return main; }
TMainViewState& ViewStateOf(TFmMain& main) { return main.ViewState; }
TMainEditHandlers& HandlersOf(TFmMain& main) { return main; }
TCommandWindows& WindowsOf(TFmMain& main) { return main; }
TMainStatusTexts& StatusTextsOf(TFmMain& main) { return main; }
TCommandMenus& MenusOf(TFmMain& main) { return main.Menus; }

TScrollBox* ClientAreaOf(TFmMain& main) { return main.ClientArea; }
IHvFrame* ChOptionFrameOf(TFmMain& main) { return main.ChOptionFrame; }
