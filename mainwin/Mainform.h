// The main window made, reached and freed without its class declaration.
//
// What only makes the window, shows it or works on one of its parts (the
// views, the view state, the edit handlers, the command windows, the status
// texts, the menus) includes this header and the part's own, not Main.h, so
// an edit to the window's class recompiles the window's own units and not
// every user of it. A pointer to the window is a TFmMain* of an incomplete
// class here; the functions below give out its parts.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Windows.h"

class TCommandMenus;
class TCommandWindows;
class TComponent;
class TConsoleViews;
class TFmMain;
class TForm;
class IHvFrame;
class TScrollBox;
class TMainEditHandlers;
class TMainStatusTexts;
class TMainViewState;

// Frees a main window (its class's destructor is virtual, so a subclass's
// runs too).
struct TFmMainDelete {
    void operator()(TFmMain* main) const;
};
// A main window owned by its maker.
using TMainFormPtr = std::unique_ptr<TFmMain, TFmMainDelete>;

// A main window owned by `owner` (or by the returned pointer alone), built
// but neither raised nor shown: what its constructor builds, as a test or a
// benchmark makes it.
TMainFormPtr NewMainForm(TComponent* owner = nullptr);
// The program's main window: made by the application (`FmMain`), which
// raises its OnCreate and frees it at the end.
TFmMain* CreateMainForm();
// The window's steps for the program's idle time after its start
// (TFmMain::ShowPreparingSteps).
std::vector<std::function<void()>> ShowPreparingStepsOf(TFmMain& main);

// The window's parts.
TForm& FormOf(TFmMain& main);
TConsoleViews& ViewsOf(TFmMain& main);
TMainViewState& ViewStateOf(TFmMain& main);
TMainEditHandlers& HandlersOf(TFmMain& main);
TCommandWindows& WindowsOf(TFmMain& main);
TMainStatusTexts& StatusTextsOf(TFmMain& main);
TCommandMenus& MenusOf(TFmMain& main);

// The client area and the channel option frame, where the option frames open.
TScrollBox* ClientAreaOf(TFmMain& main);
IHvFrame* ChOptionFrameOf(TFmMain& main);

// The window's fields that are no part of their own yet, for its tests.
class TFmMainTabPnl;
class TFmMainToolPnl;
class TLabel;
class TStatusBar;
class TTimer;
TTimer* PaintTimerOf(TFmMain& main);
class TStoredImage;
TStoredImage& MixerImageOf(TFmMain& main);
BYTE* UnitStagingOf(TFmMain& main);
TLabel* MixerNameLabelOf(TFmMain& main);
TStatusBar* StatusBarOf(TFmMain& main);
TFmMainToolPnl* ToolBarOf(TFmMain& main);
TFmMainTabPnl* TabBarOf(TFmMain& main);
IHvFrame* ProjectFrameOf(TFmMain& main);
BYTE StartupDoneOf(TFmMain& main);
BYTE& HasDataOf(TFmMain& main);
