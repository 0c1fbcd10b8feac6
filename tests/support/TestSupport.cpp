#include "TestSupport.h"

#include <QFile>

#include <cstdlib>

#include "Datafolder.h"

namespace hvtest {

QString PublicFolder() {
    const char* p = std::getenv("PUBLIC");
    return p ? QString::fromLocal8Bit(p) : QString();
}

QStringList DayFileLines() {
    QFile f(GetLogFilePath().Q());
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList lines = QString::fromUtf8(f.readAll()).split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

}  // namespace hvtest
