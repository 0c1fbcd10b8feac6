// Trace lines go to the debugger output, which the platform writes to
// standard error once HV_DEBUG_OUTPUT is set; it is set before main here, so
// the first trace of the process already sees it.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <cstdlib>
#include <thread>

#include "CoreTestSupport.h"
#include "Gdataram.h"
#include "Hvcommon.h"
#include "Paintmsg.h"

namespace {
const bool kDebugOutputOn = (setenv("HV_DEBUG_OUTPUT", "1", 1), true);

// "<seconds within the hour>.<milliseconds> " then `rest`.
bool IsTrace(const QString& line, const QString& rest) {
    static const QRegularExpression head("^([0-9]+)\\.[0-9]{3} ");
    QRegularExpressionMatch m = head.match(line);
    return m.hasMatch() && m.captured(1).toInt() < 3600 && line.mid(m.capturedLength()) == rest;
}

QStringList Lines(const std::string& text) {
    QStringList lines = QString::fromStdString(text).split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}
}  // namespace

TEST(Trace, FuncTracerWritesStartAndEndLines) {
    ASSERT_TRUE(kDebugOutputOn);
    testing::internal::CaptureStderr();
    { FuncTracer trace("TFmMain::PaintAll"); }
    QStringList lines = Lines(testing::internal::GetCapturedStderr());
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(IsTrace(lines[0], "TFmMain::PaintAll start")) << lines[0].toStdString();
    EXPECT_TRUE(IsTrace(lines[1], "TFmMain::PaintAll end")) << lines[1].toStdString();
    EXPECT_TRUE(IsTrace(QString(FuncTracerTime().c_str()), ""));
}

using TraceOfPaint = coretest::DataAreasTest;

TEST_F(TraceOfPaint, SkippedRepaintOfAnotherThreadLeavesTwoTraceLines) {
    SetPaintMsgThread(GetCurrentThreadId());
    testing::internal::CaptureStderr();
    std::thread other([] { TDataCriticalSection w(true); });
    other.join();
    QStringList lines = Lines(testing::internal::GetCapturedStderr());
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(IsTrace(lines[0], "EnablePaintMsg Paint skipped, because invalid thread. start"))
        << lines[0].toStdString();
    EXPECT_TRUE(IsTrace(lines[1], "EnablePaintMsg Paint skipped, because invalid thread. end"))
        << lines[1].toStdString();
}
