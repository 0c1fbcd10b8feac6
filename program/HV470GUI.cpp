// The entry routine of HV470GUI: one instance at a time, the splash, the
// program-wide services up in order, the main window and the resident
// windows, the message loop, and the services down again in reverse order.
#include <QApplication>

#include <chrono>
#include <clocale>
#include <cstdlib>
#include <functional>
#include <thread>
#include <utility>
#include <vector>

#include "Apppasswdinputwin.h"
#include "Cmbitem.h"
#include "Colorpickerwin.h"
#include "Commmsg.h"
#include "Commwin.h"
#include "Dialogs.h"
#include "Dnotchwin.h"
#include "Dumpwin.h"
#include "Errorbox.h"
#include "Errorboxes.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "Gdataram.h"
#include "Geqwin.h"
#include "Hvcommon.h"
#include "Hvmixercomm.h"
#include "IdleSteps.h"
#include "Instance.h"
#include "Log.h"
#include "Logcodes.h"
#include "Logthread.h"
#include "Mainform.h"
#include "Patchframes.h"
#include "Sendframes.h"
#include "Singleview.h"
#include "Splashwin.h"
#include "SysUtils.h"
#include "Utilitychoice.h"
#include "Windows.h"

TFmDumpWin* FmDumpWin = nullptr;

namespace {

const char16_t kMutexName[] = u"HV470GUIProgram";
const char16_t kMainClass[] = u"TFmMain";

// The second start's one event must reach the day's file before the process
// ends: the writer runs until its record is written (a few seconds at most).
void LogSecondStart() {
    StartLog();
    WriteLog(EV_SECOND_START, LOG_CAT_UI);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (GetLog()->FreeCount() < THvLog::kPoolSize && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    StopLog();
}

}  // namespace

int main(int argc, char** argv) {
    // Qt's own event loop, and layouts in pixels at 96 DPI whatever the screen.
    setenv("QT_NO_GLIB", "1", 1);
    setenv("QT_ENABLE_HIGHDPI_SCALING", "0", 1);
    setenv("QT_FONT_DPI", "96", 1);
    QApplication qt(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    // Before the first window: the file dialogs' icons are then made once.
    KeepStandardIcons();

    if (HANDLE running = OpenMutexW(MUTEX_ALL_ACCESS, FALSE, kMutexName)) {
        if (HWND window = FindWindowW(kMainClass, nullptr)) SetForegroundWindow(window);
        LogSecondStart();
        CloseHandle(running);
        return 0;
    }
    // Without the guard the program still runs.
    HANDLE guard = CreateMutexW(nullptr, TRUE, kMutexName);
    // Every layer shows its error boxes through these, for as long as a
    // window may report one (closing forms included).
    TErrorBoxes errorBoxes;
    SetErrorBoxes(&errorBoxes);
    // The windows the main window makes through makers (a static library
    // would drop a registration nobody references).
    RegisterGeqWindow();
    RegisterDnotchWindow();

    // The default image of the data (4.6 MB) is read only by the data
    // operations (new data, clears, resets, patterns and libraries), none of
    // which turns the event loop while it reads: made when one asks for it,
    // it is freed once it has rested a second.
    TTimer defaultsRest(nullptr);
    defaultsRest.SetEnabled(false);
    defaultsRest.SetInterval(1000);
    defaultsRest.OnTimer = [&defaultsRest](TObject*) {
        defaultsRest.SetEnabled(false);
        ReleaseDefaultDataArea();
    };
    SetDefaultDataMadeHook([&defaultsRest] {
        defaultsRest.SetEnabled(false);
        defaultsRest.SetEnabled(true);
    });

    try {
        Application->Initialize();
        Application->SetMainFormOnTaskBar(true);
        TFmSplashWin* splash = NewForm<TFmSplashWin>(Application);
        splash->Show();
        splash->Update();

        AllocGlobalData();
        InitCmbItemCache();
        InitChoiceLists();
        // The patch pages make their grids through these factories.
        RegisterPatchFrames();
        StartLog();
        GetMixerComm();
        LoadLanguageDll();
        // The grid frames of the patch and send pages, which the pages make
        // through factories (nothing would register them otherwise).
        RegisterSendFrames();

        TFmMain* mainWindow = CreateMainForm();
        TForm* main = &FormOf(*mainWindow);
        Application->CreateForm(FmDumpWin);
        Application->CreateForm(FmCommWin);
        Application->CreateForm(FmCommMsg);
        FmCommMsg->PlaceBeside(main);
        // The password entry is the main window's and lives as long as it does.
        NewForm<TFmAppPasswdInputWin>(main);
        // The colour picker of the label editor, the application's for the whole run.
        Application->CreateForm(FmColorPickerWin);

        splash->HandOver();
        // Once the main window shows: what the first show of a single view
        // would load first, so that the show finds it loaded, then the views
        // the first shows of the BUS screen and the single INPUT view build.
        static TIdleSteps idleSteps;
        std::vector<std::function<void()>> steps = SingleViewPreparingSteps();
        for (std::function<void()>& step : ShowPreparingStepsOf(*mainWindow)) steps.push_back(std::move(step));
        idleSteps.Start(std::move(steps));
        Application->Run();
    } catch (Exception& e) {
        Application->ShowException(&e);
    } catch (...) {
        Exception e{UnicodeString()};
        Application->ShowException(&e);
    }

    SetDefaultDataMadeHook(nullptr);
    FreeMixerComm();
    FreeGlobalData();
    StopLog();
    ReleaseMutex(guard);
    CloseHandle(guard);
    // The application object's forms go while the windowing system still
    // runs, as they would with the application object itself.
    while (Application->ComponentCount() > 0) delete Application->Components(Application->ComponentCount() - 1);
    // The settings windows have gone with the main window.
    FreeChoiceLists();
    FreeCmbItemCache();
    ClearErrorBoxes(&errorBoxes);
    return 0;
}
