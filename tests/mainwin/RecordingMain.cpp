/*
 * Two subclasses of TFmMain override a handful of its hand-off methods, so that a call appends one
 * line of text to a vector and the window's own version does not run. The factories build them
 * with no owner and return them as TMainFormPtr, which keeps the subclasses private to this
 * translation unit. The vector stays with the caller and is held by raw pointer, so it must
 * outlive the window.
 */
#include "RecordingMain.h"

#include "Main.h"

namespace hvtest {

namespace {

using Calls = std::vector<std::string>;

class RoutingMain : public TFmMain {
public:
    explicit RoutingMain(Calls* calls) : TFmMain(nullptr), calls_(calls) {}

protected:
    void SetStatusChName(int ch) override { Rec("SetStatusChName", ch); }
    void SetSingleChData(int ch) override { Rec("SetSingleChData", ch); }
    void NotifyActiveChannel() override { calls_->push_back("NotifyActiveChannel()"); }
    void MnView_SingleClick(TObject*) override { calls_->push_back("MnView_SingleClick()"); }
    // The flag passes through Rec's int parameter and is logged as 1 or 0, for example
    // ShowInputChOption(1). The IHvBase argument is left out of the line.
    void ShowInputChOption(IHvBase*, bool on) override { Rec("ShowInputChOption", on); }
    void ShowMatrixChOption(IHvBase*, bool on) override { Rec("ShowMatrixChOption", on); }
    void ShowBusChOption(IHvBase*, bool on) override { Rec("ShowBusChOption", on); }

private:
    void Rec(const char* name, int arg) { calls_->push_back(std::string(name) + "(" + std::to_string(arg) + ")"); }
    Calls* calls_;
};

class SingleRoutingMain : public TFmMain {
public:
    explicit SingleRoutingMain(Calls* calls) : TFmMain(nullptr), calls_(calls) {}

protected:
    void SetStatusChName(int ch) override { calls_->push_back("Main.SetStatusChName(" + std::to_string(ch) + ")"); }
    void NotifyActiveChannel() override { calls_->push_back("Main.NotifyActiveChannel()"); }
    void SetSingleChData(int ch) override { calls_->push_back("Main.SetSingleChData(" + std::to_string(ch) + ")"); }
    // Both numbers are joined by a comma without a space, so type 2 on channel 5 gives
    // Main.ControlPnotch(2,5).
    void ControlPnotch(int type, int ch) override {
        calls_->push_back("Main.ControlPnotch(" + std::to_string(type) + "," + std::to_string(ch) + ")");
    }

private:
    Calls* calls_;
};

}  // namespace

TMainFormPtr NewRoutingMain(Calls* calls) { return TMainFormPtr(new RoutingMain(calls)); }

TMainFormPtr NewSingleRoutingMain(Calls* calls) { return TMainFormPtr(new SingleRoutingMain(calls)); }

}  // namespace hvtest
