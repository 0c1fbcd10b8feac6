/*
 * Reads a log file whole and splits it at line feeds, for this program or for another data folder.
 */
#include "DayFile.h"

#include <QFile>

#include "Datafolder.h"

namespace hvtest {

namespace {

QStringList LinesOf(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList lines = QString::fromUtf8(f.readAll()).split('\n');
    // Splitting "a\n" gives "a" and "", so the one trailing empty piece goes.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

}  // namespace

QStringList DayFileLines() { return LinesOf(GetLogFilePath().Q()); }

QStringList DayFileLines(const QString& folder) { return LinesOf(LogFilePathIn(UnicodeString(folder + '/')).Q()); }

}  // namespace hvtest
