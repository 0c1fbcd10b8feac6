#include "Mainform.h"

#include "Main.h"

void TFmMainDelete::operator()(TFmMain* main) const { delete main; }

TMainFormPtr NewMainForm(TComponent* owner) { return TMainFormPtr(new TFmMain(owner)); }

TFmMain* CreateMainForm() {
    Application->CreateForm(FmMain);
    return FmMain;
}

std::vector<std::function<void()>> ShowPreparingStepsOf(TFmMain& main) { return main.ShowPreparingSteps(); }

TForm& FormOf(TFmMain& main) { return main; }
TConsoleViews& ViewsOf(TFmMain& main) { return main.Views; }
TMainViewState& ViewStateOf(TFmMain& main) { return main.ViewState; }
TMainEditHandlers& HandlersOf(TFmMain& main) { return main; }
TCommandWindows& WindowsOf(TFmMain& main) { return main; }
TMainStatusTexts& StatusTextsOf(TFmMain& main) { return main; }
TCommandMenus& MenusOf(TFmMain& main) { return main.Menus; }

TScrollBox* ClientAreaOf(TFmMain& main) { return main.ClientArea; }
IHvFrame* ChOptionFrameOf(TFmMain& main) { return main.ChOptionFrame; }

// The window's fields that are no part of their own yet, for its tests.
TTimer* PaintTimerOf(TFmMain& main) { return main.TimerPaint; }
BYTE* MixerImageOf(TFmMain& main) { return main.MixerImage; }
BYTE* UnitStagingOf(TFmMain& main) { return main.UnitStaging; }
TLabel* MixerNameLabelOf(TFmMain& main) { return main.LabelMixerName; }
TStatusBar* StatusBarOf(TFmMain& main) { return main.StatusBar; }
TFmMainToolPnl* ToolBarOf(TFmMain& main) { return main.ToolBar; }
TFmMainTabPnl* TabBarOf(TFmMain& main) { return main.TabBar; }
IHvFrame* ProjectFrameOf(TFmMain& main) { return main.ProjectFrame; }
BYTE StartupDoneOf(TFmMain& main) { return main.StartupDone; }
BYTE& HasDataOf(TFmMain& main) { return main.HasData; }
