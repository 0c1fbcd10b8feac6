// Test entry: an offscreen Qt application (so posted messages, timers and
// widgets work) and a temporary data folder reached through %PUBLIC%.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "Hvcontroller.h"
#include "Log.h"

#include <clocale>
#include <cstdlib>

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
    ADD_FAILURE() << "the image of a " << AnsiString(control->ClassName()).c_str() << " at (" << b.Left << "," << b.Top << ") "
                  << b.Width() << "x" << b.Height()
                  << " after a rebuild of what changed differs from a rebuild of everything";
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Qt's own event loop, as the program uses: it skips the wake-up write
    // when one is already pending, which keeps message posting cheap.
    setenv("QT_NO_GLIB", "1", 1);
    QTemporaryDir publicDir(QDir::tempPath() + "/hv470-test-XXXXXX");
    setenv("PUBLIC", publicDir.path().toLocal8Bit().constData(), 1);

    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshEventLogPerTest);
    THvController::SetImageCheckHook(FailOnStaleImage);
    const int result = RUN_ALL_TESTS();
    // As the program does at shut-down: the event log's writer must not be
    // writing while the process tears its statics down.
    ResetLog();
    return result;
}
