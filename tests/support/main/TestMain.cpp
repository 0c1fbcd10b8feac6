// Test entry of the tests above the platform: the application and data folder
// of every test program, the program's error boxes, a fresh event log for
// each test, and every rebuild of a control's image checked.
#include "Errorbox.h"
#include "Errorboxes.h"
#include "Hvcontroller.h"
#include "Log.h"
#include "TestProgram.h"

namespace {

// The event log is the one program-wide worker every layer records into, so
// each test ends by dropping it: what a test recorded, started or installed
// there never reaches a later test's day file or window.
class FreshEventLogPerTest : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override { ResetLog(); }
};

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

}  // namespace

int main(int argc, char** argv) {
    // The boxes the program installs at its start; a test catches what they
    // show at the message box (hvtest::BoxRecorder).
    TErrorBoxes errorBoxes;
    return hvtest::RunTestProgram(
        argc, argv,
        [&] {
            SetErrorBoxes(&errorBoxes);
            ::testing::UnitTest::GetInstance()->listeners().Append(new FreshEventLogPerTest);
            THvController::SetImageCheckHook(FailOnStaleImage);
        },
        [&] {
            // As the program does at shut-down: the event log's writer must
            // not be writing while the process tears its statics down.
            ResetLog();
            ClearErrorBoxes(&errorBoxes);
        });
}
