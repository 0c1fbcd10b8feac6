/*
 * Captures trace lines and answers message boxes through global hooks, filters recorded calls by
 * prefix, and puts the global data into the state of an online user. Each recorder saves the hook
 * it replaces and puts it back when destroyed, so nested recorders must end in reverse order.
 */
#include "MainTestSupport.h"

#include <cstring>

#include "Appcfg.h"
#include "Getdata.h"

namespace maintest {

TraceCapture::TraceCapture() {
    previous_ = SetDebugOutputHook([this](const char* utf8) {
        std::string line(utf8);
        // Drop the "seconds.milliseconds " prefix.
        const size_t space = line.find(' ');
        // "12.345 TFmMain::PaintCh start" is kept as "TFmMain::PaintCh start"; a line without a
        // space is kept whole.
        lines.push_back(space == std::string::npos ? line : line.substr(space + 1));
    });
}

TraceCapture::~TraceCapture() { SetDebugOutputHook(previous_); }

std::vector<std::string> TraceCapture::Started() const {
    std::vector<std::string> started;
    const std::string suffix = " start";
    for (const std::string& l : lines)
        if (l.size() > suffix.size() && l.compare(l.size() - suffix.size(), suffix.size(), suffix) == 0)
            started.push_back(l.substr(0, l.size() - suffix.size()));
    return started;
}

BoxRecorder::BoxRecorder(int a) : answer(a) {
    previous_ = SetMessageDlgHook([this](const UnicodeString& msg, TMsgDlgType, TMsgDlgButtons) {
        texts.push_back(msg.ToUtf8());
        return answer;
    });
}

BoxRecorder::~BoxRecorder() { SetMessageDlgHook(previous_); }

Calls Only(const Calls& calls, const std::string& prefix) {
    Calls out;
    for (const std::string& c : calls)
        if (c.compare(0, prefix.size(), prefix) == 0) out.push_back(c);
    return out;
}

void OnlineUser(BYTE level, std::initializer_list<int> rightsBytes) {
    GetAppData()->ConnectMode = CONNECT_MODE_ONLINE;
    GST_CMN_SETTING_DATA_HV470& s = GetCurDataHv470()->Settings;
    s.UserLevel = level;
    // Level 1 selects UserRight1, another level UserRight2. The bytes are zeroed first, so just
    // the listed indexes grant a right.
    BYTE* rights = level == 1 ? s.UserRight1 : s.UserRight2;
    std::memset(rights, 0, sizeof s.UserRight2);
    for (int b : rightsBytes) rights[b] = 1;
    GetAppData2()->SysDataHv470.RightsFlag = 1;
}

}  // namespace maintest
