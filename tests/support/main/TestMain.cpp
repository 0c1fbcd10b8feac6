// Test entry of the tests above the platform: the application and data folder
// of every test program and a fresh event log for each test; from the
// controls up (HV_TEST_CONTROLS) every rebuild of a control's image checked;
// from the dialogs up (HV_TEST_DIALOGS) the program's error boxes. Each test
// program links the entry of its own layer, so it links nothing above it.
#include "Log.h"
#include "TestProgram.h"
#if HV_TEST_CONTROLS
#include "Hvcontroller.h"
#endif
#if HV_TEST_DIALOGS
#include "Errorbox.h"
#include "Errorboxes.h"
#endif

namespace {

// The event log is the one program-wide worker every layer records into, so
// each test ends by dropping it: what a test recorded, started or installed
// there never reaches a later test's day file or window.
class FreshEventLogPerTest : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override { ResetLog(); }
};

#if HV_TEST_CONTROLS
// A control's image is rebuilt in part: only what changed since it was last
// made. Every rebuild in every test is checked against a rebuild of
// everything, so that a change that a control's class forgets to mark shows
// up as the test that made it fails.
void FailOnStaleImage(TControl* control) {
    const TRect b = control->BoundsRect();
    ADD_FAILURE() << "the image of a " << AnsiString(control->ClassName()).c_str() << " at (" << b.Left << "," << b.Top
                  << ") " << b.Width() << "x" << b.Height()
                  << " after a rebuild of what changed differs from a rebuild of everything";
}
#endif

}  // namespace

int main(int argc, char** argv) {
#if HV_TEST_DIALOGS
    // The boxes the program installs at its start; a test catches what they
    // show at the message box (hvtest::BoxRecorder). Below the dialogs no
    // boxes are installed: a test there records the calls themselves
    // (hvtest::ErrorBoxRecorder).
    TErrorBoxes errorBoxes;
#endif
    return hvtest::RunTestProgram(
        argc, argv,
        [&] {
#if HV_TEST_DIALOGS
            SetErrorBoxes(&errorBoxes);
#endif
            ::testing::UnitTest::GetInstance()->listeners().Append(new FreshEventLogPerTest);
#if HV_TEST_CONTROLS
            THvController::SetImageCheckHook(FailOnStaleImage);
#endif
        },
        [&] {
            // As the program does at shut-down: the event log's writer must
            // not be writing while the process tears its statics down.
            ResetLog();
#if HV_TEST_DIALOGS
            ClearErrorBoxes(&errorBoxes);
#endif
        });
}
