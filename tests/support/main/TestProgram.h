// What the main of every test program does: an offscreen Qt application (so
// posted messages, timers and widgets work), Qt's own event loop as the
// program uses, a temporary data folder reached through %PUBLIC%, and the
// tests. `before` runs once GoogleTest is set up, `after` once the tests have
// run, both while the application object lives.
#pragma once

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <functional>

namespace hvtest {

inline int RunTestProgram(int argc, char** argv, const std::function<void()>& before = {},
                          const std::function<void()>& after = {}) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Qt's own event loop, as the program uses: it skips the wake-up write
    // when one is already pending, which keeps message posting cheap.
    setenv("QT_NO_GLIB", "1", 1);
    QTemporaryDir publicDir(QDir::tempPath() + "/hv470-test-XXXXXX");
    setenv("PUBLIC", publicDir.path().toLocal8Bit().constData(), 1);

    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    ::testing::InitGoogleTest(&argc, argv);
    if (before) before();
    const int result = RUN_ALL_TESTS();
    if (after) after();
    return result;
}

}  // namespace hvtest
