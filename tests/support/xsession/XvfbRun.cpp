// Runs the console on a virtual display when there is no screen: starts the
// program the build made, chooses offline work with new data in the start-up
// dialogs, saves a picture of its main window and closes the console again.
// Ends with 0 only when that picture was saved.
//   hv_xvfb_run <picture.png>
#include <cstdio>

#include "XSession.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <picture.png>\n", argv[0]);
        return 2;
    }
    const char* const path = HV_PROGRAM;
    const char* const picture = argv[1];
    xsession::Display display;
    if (!display.Start(1920, 1080)) {
        std::fprintf(stderr, "Xvfb could not be started\n");
        return 1;
    }
    xsession::Process program;
    if (!program.Start(path, {{"DISPLAY", display.Name()}, {"QT_QPA_PLATFORM", "xcb"}})) {
        std::fprintf(stderr, "%s could not be started\n", path);
        return 1;
    }
    // The start-up and offline choices (the splash is taller, the console larger).
    const auto dialog = [](const xsession::Window& w) { return w.geometry.width() < 500 && w.geometry.height() < 300; };
    xsession::Window choice = display.WaitForWindow(program.Pid(), dialog, 20000);
    if (!choice.id) {
        std::fprintf(stderr, "the start-up choice did not appear\n");
        return 1;
    }
    display.Click(choice, xsession::kOfflineRadio.x(), xsession::kOfflineRadio.y());
    display.Click(choice, xsession::kChoiceOk.x(), xsession::kChoiceOk.y());
    xsession::Window offline = display.WaitForWindow(
        program.Pid(), [&](const xsession::Window& w) { return dialog(w) && w.id != choice.id; }, 10000);
    // New data is the offline choice's first item.
    if (offline.id) display.Click(offline, xsession::kChoiceOk.x(), xsession::kChoiceOk.y());
    const auto main = [](const xsession::Window& w) { return w.geometry.width() > 800; };
    const xsession::Window console = display.WaitForWindow(program.Pid(), main, 10000);
    if (!console.id) {
        std::fprintf(stderr, "the console's main window did not appear\n");
        program.Kill();
        return 1;
    }
    // Let it paint.
    display.WaitForWindow(
        program.Pid(), [](const xsession::Window&) { return false; }, 1500);
    const bool saved = display.Grab(console).save(picture, "PNG");
    display.Close(console);
    int status = 0;
    if (!program.Wait(10000, &status)) program.Kill();
    if (!saved) {
        std::fprintf(stderr, "the picture could not be saved to %s\n", picture);
        return 1;
    }
    std::printf("Saved a picture of the console on a virtual display to %s\n", picture);
    return 0;
}
