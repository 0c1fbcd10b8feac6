/*
 * Expands %NAME% references in one left-to-right pass, taking values from the process environment.
 * ExpandEnvironmentText does the scanning and asks Lookup for each name; ExpandEnvironmentStrings
 * wraps it for callers with a fixed buffer. Inserted values are not scanned again, so a percent
 * sign inside a value stays literal.
 */
#include "Environment.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace {

QString HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return QString::fromLocal8Bit(home);
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return QString::fromLocal8Bit(pw->pw_dir);
    return QString();
}

bool Lookup(const QString& name, QString& value) {
    // A variable set to an empty text counts as found, so its reference disappears from the
    // result.
    if (const char* v = std::getenv(name.toLocal8Bit().constData())) {
        value = QString::fromLocal8Bit(v);
        return true;
    }
    // Windows names this folder; here the user's home folder stands in for it.
    if (name.compare(QLatin1String("PUBLIC"), Qt::CaseInsensitive) == 0) {
        value = HomeFolder();
        return !value.isEmpty();
    }
    return false;
}

}  // namespace

UnicodeString ExpandEnvironmentText(const UnicodeString& source) {
    const QString& s = source.Q();
    QString out;
    qsizetype i = 0;
    while (i < s.size()) {
        if (s.at(i) == QLatin1Char('%')) {
            qsizetype close = s.indexOf(QLatin1Char('%'), i + 1);
            // "%%" encloses no name: the first sign is copied and the second may still open a
            // reference.
            if (close > i + 1) {
                QString value;
                if (Lookup(s.mid(i + 1, close - i - 1), value)) {
                    out += value;
                    i = close + 1;
                    continue;
                }
                // Not set: keep "%NAME" and go on from the closing sign.
                out += s.mid(i, close - i);
                // In "%NOPE%HOME%" with NOPE unset, "%NOPE" is kept and the second sign then opens
                // %HOME%.
                i = close;
                continue;
            }
        }
        out += s.at(i);
        ++i;
    }
    return UnicodeString(out);
}

DWORD ExpandEnvironmentStrings(const char16_t* source, char16_t* dest, DWORD size) {
    if (!source) return 0;
    UnicodeString result = ExpandEnvironmentText(UnicodeString(source));
    DWORD needed = static_cast<DWORD>(result.Length()) + 1;
    if (dest && needed <= size) {
        std::memcpy(dest, result.c_str(), needed * sizeof(char16_t));
    }
    return needed;
}
