/*
 * Reaches into the window's class for callers that hold it only as an incomplete type. Parts are
 * handed out as references or pointers into the live window, so none may be used after it is
 * freed. The accessors take no lock and check nothing: those that dereference EditHandlers or
 * MixerImage need that object to exist already.
 */
#include "Mainform.h"

#include "Main.h"
#include "Mainbind.h"
#include "Mainedithandlers.h"

// The delete has to stand where the class is complete; with only the forward declaration the
// destructor would not run.
void TFmMainDelete::operator()(TFmMain* main) const { delete main; }

TMainFormPtr NewMainForm(TComponent* owner) { return TMainFormPtr(new TFmMain(owner)); }

TFmMain* CreateMainForm() {
    // CreateForm fills FmMain. The pointer returned does not own the window, so wrapping it in a
    // TMainFormPtr would free it twice.
    Application->CreateForm(FmMain);
    return FmMain;
}

std::vector<std::function<void()>> ShowPreparingStepsOf(TFmMain& main) { return main.ShowPreparingSteps(); }

TForm& FormOf(TFmMain& main) { return main; }
TConsoleViews& ViewsOf(TFmMain& main) { return main.Views; }
TMainViewState& ViewStateOf(TFmMain& main) { return main.ViewState; }
TMainEditHandlers& HandlersOf(TFmMain& main) { return *main.EditHandlers; }

// Each view's edit handlers: the window's part of that class.
template <class Part>
Part& PartOf(TFmMain& main) {
    return *main.EditHandlers;
}
// The template's body is visible only in this unit, so other units link against just these
// instantiations; a further part needs its own line here.
template TSngInputEditHandlers& PartOf(TFmMain&);
template TSngPanelEditHandlers& PartOf(TFmMain&);
template TSngMatrixEditHandlers& PartOf(TFmMain&);
template TSendEditHandlers& PartOf(TFmMain&);
template TBusEditHandlers& PartOf(TFmMain&);
template TInputEditHandlers& PartOf(TFmMain&);
template TPatchEditHandlers& PartOf(TFmMain&);
template TMatrixEditHandlers& PartOf(TFmMain&);
template TPrePostEditHandlers& PartOf(TFmMain&);
template TAecEditHandlers& PartOf(TFmMain&);
template TSimpleInputEditHandlers& PartOf(TFmMain&);
TCommandWindows& WindowsOf(TFmMain& main) { return main; }
TMainStatusTexts& StatusTextsOf(TFmMain& main) { return main; }
TCommandMenus& MenusOf(TFmMain& main) { return main.Menus; }

TScrollBox* ClientAreaOf(TFmMain& main) { return main.ClientArea; }
IHvFrame* ChOptionFrameOf(TFmMain& main) { return main.ChOptionFrame; }

// The window's fields that are no part of their own yet, for its tests.
TTimer* PaintTimerOf(TFmMain& main) { return main.TimerPaint; }
TStoredImage& MixerImageOf(TFmMain& main) { return *main.MixerImage; }
BYTE* UnitStagingOf(TFmMain& main) { return main.UnitStaging; }
TLabel* MixerNameLabelOf(TFmMain& main) { return main.LabelMixerName; }
TStatusBar* StatusBarOf(TFmMain& main) { return main.StatusBar; }
TFmMainToolPnl* ToolBarOf(TFmMain& main) { return main.ToolBar; }
TFmMainTabPnl* TabBarOf(TFmMain& main) { return main.TabBar; }
IHvFrame* ProjectFrameOf(TFmMain& main) { return main.ProjectFrame; }
BYTE StartupDoneOf(TFmMain& main) { return main.StartupDone; }
// Handed out by reference, so a caller can set it as well as read it.
BYTE& HasDataOf(TFmMain& main) { return main.HasData; }
