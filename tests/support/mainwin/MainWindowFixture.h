// The fixture base of the main window's tests: `main` holds the window under
// test (TFmMain or a test's own subclass of it), made by the fixture's SetUp
// as its tests need. TearDown frees it, runs what it left posted, lets the
// link object go as the program lets it go (before the statics) and makes the
// data store afresh, so the next test starts from the program's start state.
// A fixture with more to undo does it in its own TearDown and then calls this
// one; `Base` is ::testing::TestWithParam<T> for a parameterised fixture.
// `MainFormTest` holds the window as Mainform.h makes it (a TMainFormPtr),
// for the tests that reach it without its class.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "Mainform.h"

namespace hvtest {

// What every main-window test ends with once its window is freed: the
// window's posted messages run, the link object freed, the data store made
// afresh.
void EndMainWindowTest();

template <class Main = TFmMain, class Base = ::testing::Test, class Held = std::unique_ptr<Main>>
class MainWindowTest : public Base {
protected:
    void TearDown() override {
        main.reset();
        EndMainWindowTest();
    }

    Held main;
};

template <class Base = ::testing::Test>
using MainFormTest = MainWindowTest<TFmMain, Base, TMainFormPtr>;

}  // namespace hvtest
