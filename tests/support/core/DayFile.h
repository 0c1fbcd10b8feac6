// The event log's day file, read back by the tests.
#pragma once

#include <QString>
#include <QStringList>

namespace hvtest {

// The lines of today's log file, without the empty one after the last line
// break; none when the file cannot be read.
QStringList DayFileLines();
// The same, of a program whose data folder is `folder` (another process).
QStringList DayFileLines(const QString& folder);

}  // namespace hvtest
