// The class of the main window with its calls into view hosting recorded,
// for the tests that subclass it or reach the window's own members (and so
// include its class); a test that needs only the window takes it from
// HostingMain.h, and its parts through Mainform.h.
#pragma once

#include <string>

#include "Main.h"
#include "MainTestSupport.h"

namespace maintest {

// The main window with its calls into view hosting recorded.
class TestMain : public TFmMain {
public:
    explicit TestMain(Calls* calls) : TFmMain(nullptr), calls_(calls) {}
    using TFmMain::Dispatch;

protected:
    void ShowInputView(int tab) override { calls_->push_back("Main.ShowInputView(" + std::to_string(tab) + ")"); }
    void ShowHv180View() override { calls_->push_back("Main.ShowHv180View()"); }
    void SetSingleChData(int ch) override { calls_->push_back("Main.SetSingleChData(" + std::to_string(ch) + ")"); }
    void SetActChNum() override { calls_->push_back("Main.SetActChNum()"); }
    void CheckMenuItem(TMenuItem* item) override { calls_->push_back("Main.CheckMenuItem()"); }

private:
    Calls* calls_;
};

}  // namespace maintest
