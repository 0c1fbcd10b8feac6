// Fixtures of the main window tests: views and frames that record what the
// main window asks of them, a capture of the trace lines, the message boxes
// and file dialogs answered. They need no more of the window than its name;
// the window with its calls into view hosting recorded is HostingMain.h's.
#pragma once

#include <gtest/gtest.h>

#include <QTimer>

#include <functional>
#include <string>
#include <vector>

#include "Dialogs.h"
#include "Gdataram.h"
#include "Hvcustomcontrol.h"
#include "Hvframe.h"
#include "Hvview.h"
#include "Paintmsg.h"
#include "SetterImage.h"
#include "Windows.h"

namespace maintest {

using Calls = std::vector<std::string>;

// A view that writes "Name.Operation(args)" into a shared list.
class RecordingView : public THvCustomControl, public IHvView {
public:
    RecordingView(TComponent* owner, std::string name, Calls* calls, bool single = false)
        : THvCustomControl(owner), name_(std::move(name)), calls_(calls), single_(single) {}

    bool shown = true;
    int act = 256;
    int displayPart = 1;

    TControl* ViewControl() override { return this; }
    bool IsViewShown() override { return single_ ? shown : Visible(); }

    void SetTickTime(DWORD tick) override {
        THvCustomControl::SetTickTime(tick);
        Rec("SetTickTime", tick == 0 ? "0" : "t");
    }
    void RefreshCmpImg(TControl* child) override { Rec("RefreshCmpImg"); }
    void MakeCmpImg() override {}
    void SetLocked(int locked) override {
        THvCustomControl::SetLocked(locked);
        Rec("SetLocked", std::to_string(locked));
    }
    void SetFaderLocked(int locked) override { Rec("SetFaderLocked", std::to_string(locked)); }

    void SetLevelMeterData(const GST_PKT_METER_DISTRIBUTION_FMT_HV470*) override { Rec("SetLevelMeterData"); }
    void SetSystemData(const GST_CMN_SYSTEM_DATA_FMT_HV470*, const GST_CMN_SYSTEM_DATA_2_FMT_HV470*) override {
        Rec("SetSystemData", "sys,sys2");
    }
    void SetSystemData(const GST_CMN_SYSTEM_DATA_FMT_HV470*) override { Rec("SetSystemData", "sys"); }
    void SetSystemData(const GST_CMN_SYSTEM_DATA_2_FMT_HV470*) override { Rec("SetSystemData", "sys2"); }
    void SetCurData(const GST_CMN_CURRENT_DATA_FMT_HV470*, int actCh) override {
        Rec("SetCurData", std::to_string(actCh));
    }
    void SetCurData(const GST_CMN_CURRENT_DATA_FMT_HV470*) override { Rec("SetCurData"); }
    void SetChData(int actCh, const GST_CMN_CURRENT_DATA_FMT_HV470*, const GST_PKT_METER_DISTRIBUTION_FMT_HV470*,
                   const GST_CMN_SYSTEM_DATA_FMT_HV470*, const GST_CMN_SYSTEM_DATA_2_FMT_HV470*) override {
        Rec("SetChData", std::to_string(actCh));
    }
    void SetChName(const GST_CMN_CURRENT_DATA_FMT_HV470*) override { Rec("SetChName"); }
    void SetLevelMeterData(const GST_PKT_METER_DISTRIBUTION_FMT*) override { Rec("SetLevelMeterData"); }
    void SetSystemData(const GST_CMN_SYSTEM_DATA_FMT*, const GST_CMN_SYSTEM_DATA_2_FMT*) override {
        Rec("SetSystemData", "sys,sys2");
    }
    void SetSystemData(const GST_CMN_SYSTEM_DATA_FMT*) override { Rec("SetSystemData", "sys"); }
    void SetSystemData(const GST_CMN_SYSTEM_DATA_2_FMT*) override { Rec("SetSystemData", "sys2"); }
    void SetCurData(const GST_CMN_CURRENT_DATA_FMT*, int actCh) override { Rec("SetCurData", std::to_string(actCh)); }
    void SetChData(int actCh, const GST_CMN_CURRENT_DATA_FMT*, const GST_PKT_METER_DISTRIBUTION_FMT*,
                   const GST_CMN_SYSTEM_DATA_FMT*, const GST_CMN_SYSTEM_DATA_2_FMT*) override {
        Rec("SetChData", std::to_string(actCh));
    }
    void SetChName(const GST_CMN_CURRENT_DATA_FMT*) override { Rec("SetChName"); }
    void Refresh() override { Rec("Refresh"); }
    void RefreshBus() override { Rec("RefreshBus"); }
    void RefreshMatrix() override { Rec("RefreshMatrix"); }
    void RefreshInput() override { Rec("RefreshInput"); }
    void RefreshMeter() override { Rec("RefreshMeter"); }
    void RefreshAec() override { Rec("RefreshAec"); }
    void DrawModule(int ch, int left) override { Rec("DrawModule", std::to_string(ch) + "," + std::to_string(left)); }
    void DrawModule(int ch) override { Rec("DrawModule", std::to_string(ch)); }
    void DrawFader(int ch) override { Rec("DrawFader", std::to_string(ch)); }
    void DrawEqGraph(int ch) override { Rec("DrawEqGraph", std::to_string(ch)); }
    void DrawDynGraph(int ch) override { Rec("DrawDynGraph", std::to_string(ch)); }
    void DrawLevelMeter(int peakHold) override { Rec("DrawLevelMeter", std::to_string(peakHold)); }
    void DrawPflFader() override { Rec("DrawPflFader"); }
    void DrawMoniFader() override { Rec("DrawMoniFader"); }
    void DrawPflMonitor() override { Rec("DrawPflMonitor"); }
    void DrawReverb() override { Rec("DrawReverb"); }
    void DrawEqPanel(int ch) override { Rec("DrawEqPanel", std::to_string(ch)); }
    void DrawDynPanel(int ch) override { Rec("DrawDynPanel", std::to_string(ch)); }
    void DrawDNotchPanel(int ch) override { Rec("DrawDNotchPanel", std::to_string(ch)); }
    void DrawGainPanel(int ch) override { Rec("DrawGainPanel", std::to_string(ch)); }
    int GetActChNum() override { return act; }
    int DisplayPart() override { return displayPart; }
    void SetEnabledActCh(bool enabled) override { Rec("SetEnabledActCh", enabled ? "1" : "0"); }
    void ExitEdit() override { Rec("ExitEdit"); }
    void SetControlUnit(bool on) override { Rec("SetControlUnit", on ? "1" : "0"); }

private:
    void Rec(const char* op, const std::string& args = "") {
        if (calls_) calls_->push_back(name_ + "." + op + "(" + args + ")");
    }
    std::string name_;
    Calls* calls_;
    bool single_;
};

// A frame that records the main window's calls.
class RecordingFrame : public IHvFrame {
public:
    RecordingFrame(std::string name, Calls* calls) : name_(std::move(name)), calls_(calls), control_(nullptr) {}
    TControl* FrameControl() override { return &control_; }
    void Hide() override { Rec("Hide"); }
    void SetCurData(int ch, const GST_CMN_CURRENT_DATA_FMT_HV470*) override { Rec("SetCurData", std::to_string(ch)); }
    void SetCurDataOld(int ch, const GST_CMN_CURRENT_DATA_FMT*) override { Rec("SetCurDataOld", std::to_string(ch)); }
    void SetCurDataHv470(int ch, const GST_PKT_METER_DISTRIBUTION_FMT_HV470*, bool on) override {
        Rec("SetCurDataHv470", std::to_string(ch) + "," + (on ? "1" : "0"));
    }
    void SetCurData(int ch, const GST_PKT_METER_DISTRIBUTION_FMT*) override {
        Rec("SetCurDataMeter", std::to_string(ch));
    }
    void Refresh() override { Rec("Refresh"); }
    void UpdatePermit() override { Rec("UpdatePermit"); }
    void SetSimpleMode(int mode) override { Rec("SetSimpleMode", std::to_string(mode)); }
    void AddSysMsg(const AnsiString& line) override { Rec("AddSysMsg", line.bytes()); }

private:
    void Rec(const char* op, const std::string& args = "") { calls_->push_back(name_ + "." + op + "(" + args + ")"); }
    std::string name_;
    Calls* calls_;
    TControl control_;
};

// The trace lines written while it lives, without their time prefix.
class TraceCapture {
public:
    TraceCapture();
    ~TraceCapture();
    std::vector<std::string> lines;
    // The routines that started, in order ("TFmMain::PaintCh" ...).
    std::vector<std::string> Started() const;

private:
    TDebugOutputHook previous_;
};

// Receives the message boxes while it lives: records their texts (UTF-8)
// and answers each with `answer`.
class BoxRecorder {
public:
    explicit BoxRecorder(int answer = mrOk);
    ~BoxRecorder();
    std::vector<std::string> texts;
    int answer;

private:
    TMessageDlgHook previous_;
};

// The file dialogs answered, while it lives, with the next names in turn
// (an empty name, or none left, cancels); each request is kept.
class FileAnswers {
public:
    explicit FileAnswers(std::vector<UnicodeString> names) : names_(std::move(names)) {
        previous_ = SetFileDialogHook([this](const TFileDialogRequest& r, UnicodeString& name, int&) {
            requests.push_back(r);
            if (next_ >= names_.size()) return false;
            name = names_[next_++];
            return !name.IsEmpty();
        });
    }
    ~FileAnswers() { SetFileDialogHook(previous_); }
    FileAnswers(const FileAnswers&) = delete;
    FileAnswers& operator=(const FileAnswers&) = delete;
    std::vector<TFileDialogRequest> requests;

private:
    std::vector<UnicodeString> names_;
    size_t next_ = 0;
    TFileDialogHook previous_;
};

// The calls of `calls` that start with `prefix`.
Calls Only(const Calls& calls, const std::string& prefix);

// Online with HV470 data, as a user of `level` (1 or 2) whose category
// rights are the setting bytes `rightsBytes`; the rights flag is set.
void OnlineUser(BYTE level, std::initializer_list<int> rightsBytes);

// Answers the next modal dialog of type T that `owner` shows, once.
template <class T>
void AnswerModal(TComponent* owner, std::function<void(T*)> answer) {
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, owner, answer] {
        for (int i = 0; i < owner->ComponentCount(); ++i) {
            auto* dialog = dynamic_cast<T*>(owner->Components(i));
            if (!dialog || !dialog->Modal()) continue;
            timer->stop();
            timer->deleteLater();
            answer(dialog);
            return;
        }
    });
    timer->start(5);
}

}  // namespace maintest
