/*
 * Converts between day-count values and calendar or clock fields, tests and splits file paths, and
 * reads dates and floating-point numbers from text. A date is the whole days since kEpoch and the
 * time of day is the fraction, so a full value is the sum of EncodeDate and EncodeTime. The two
 * text readers check the whole text first and write their result last, so a refused text leaves
 * the caller's variable alone. The path splitters build on LastDelimiter, whose positions start at
 * 1 and whose 0 means none found.
 */
#include "SysUtils.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTime>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <ctime>

namespace {

// Day 0; 1900-01-01 is therefore day 2.
const QDate kEpoch(1899, 12, 30);
constexpr double kMsPerDay = 86400000.0;

// Milliseconds of the day in [0, 86400000), rounded as the class library does.
qint64 MsOfDay(double val) {
    // The fraction counts forward from midnight for negative values too: -1.25 is 06:00 on day -1,
    // 1899-12-29.
    double frac = std::fabs(val - std::trunc(val));
    qint64 ms = static_cast<qint64>(std::llround(frac * kMsPerDay));
    // A fraction just below 1 can round to the full 86400000, which would decode as hour 24. It is
    // held at 23:59:59.999 instead.
    return ms >= 86400000 ? 86399999 : ms;
}

}  // namespace

TDateTime Now() {
    // The C library reads the time zone once; Qt's current local time reads
    // its file again on every call, which every line of the event log would
    // pay for.
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    tm local{};
    localtime_r(&ts.tv_sec, &local);
    const double days =
        static_cast<double>(kEpoch.daysTo(QDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday)));
    // tm_sec can be 60 in a leap second; capping it at 59 keeps the time from running into the
    // next minute or day.
    const double ms = ((local.tm_hour * 60.0 + local.tm_min) * 60.0 + std::min(local.tm_sec, 59)) * 1000.0 +
                      static_cast<double>(ts.tv_nsec / 1000000);
    return TDateTime(days + ms / kMsPerDay);
}

TDateTime EncodeDate(WORD year, WORD month, WORD day) {
    QDate d(year, month, day);
    // An invalid date gives 0.0, the same value as kEpoch itself, so a caller who must tell them
    // apart has to check the fields first, as TryStrToDateTime does.
    return TDateTime(d.isValid() ? static_cast<double>(kEpoch.daysTo(d)) : 0.0);
}

TDateTime EncodeTime(WORD hour, WORD min, WORD sec, WORD msec) {
    // No range check: hour 6 gives 0.25, and hour 24 gives 1.0, a whole day.
    return TDateTime(((hour * 60.0 + min) * 60.0 + sec) * 1000.0 / kMsPerDay + msec / kMsPerDay);
}

void DecodeDate(const TDateTime& dt, WORD& year, WORD& month, WORD& day) {
    QDate d = kEpoch.addDays(static_cast<qint64>(std::trunc(dt.Val)));
    // A time that rounds up to midnight does not move the date; the class library agrees.
    year = static_cast<WORD>(d.year());
    month = static_cast<WORD>(d.month());
    day = static_cast<WORD>(d.day());
}

void DecodeTime(const TDateTime& dt, WORD& hour, WORD& min, WORD& sec, WORD& msec) {
    // For 0.75 this is 64800000 ms, which splits into 18:00:00.000.
    qint64 ms = MsOfDay(dt.Val);
    hour = static_cast<WORD>(ms / 3600000);
    min = static_cast<WORD>(ms / 60000 % 60);
    sec = static_cast<WORD>(ms / 1000 % 60);
    msec = static_cast<WORD>(ms % 1000);
}

bool TryStrToDateTime(const UnicodeString& text, TDateTime& value) {
    const QString t = text.Trim().Q();
    const int n = static_cast<int>(t.size());
    // All calls of field share this position, so they must run in the order of the text.
    int i = 0;
    // A run of 1 to `most` digits, then (unless it ends the text) `sep`.
    const auto field = [&](int most, QChar sep, bool last, int& out) {
        int digits = 0;
        out = 0;
        // isDigit also accepts digits of other scripts, for which subtracting '0' would give a
        // wrong number; hence the ASCII test.
        while (i < n && t.at(i).isDigit() && t.at(i).unicode() < 128) {
            if (++digits > most) return false;
            out = out * 10 + (t.at(i).unicode() - '0');
            ++i;
        }
        if (digits == 0) return false;
        if (last) return i == n;
        if (i == n || t.at(i) != sep) return false;
        ++i;
        return true;
    };
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    // The blank decides whether the day must end the text. "2024/2/29 7:05" has one, and a single
    // ':' makes the minute the last field, with seconds left at 0.
    const bool hasTime = t.contains(QLatin1Char(' '));
    if (!field(4, QLatin1Char('/'), false, y) || !field(2, QLatin1Char('/'), false, mo)) return false;
    if (!field(2, QLatin1Char(' '), !hasTime, d)) return false;
    if (hasTime) {
        const bool hasSeconds = t.count(QLatin1Char(':')) == 2;
        if (!field(2, QLatin1Char(':'), false, h) || !field(2, QLatin1Char(':'), !hasSeconds, mi)) return false;
        if (hasSeconds && !field(2, QLatin1Char(':'), true, s)) return false;
    }
    if (y < 1 || !QDate(y, mo, d).isValid() || h > 23 || mi > 59 || s > 59) return false;
    value = TDateTime(EncodeDate(static_cast<WORD>(y), static_cast<WORD>(mo), static_cast<WORD>(d)).Val +
                      EncodeTime(static_cast<WORD>(h), static_cast<WORD>(mi), static_cast<WORD>(s), 0).Val);
    return true;
}

bool FileExists(const UnicodeString& path) {
    QFileInfo fi(path.Q());
    return !path.IsEmpty() && fi.exists() && !fi.isDir();
}

bool DirectoryExists(const UnicodeString& path) { return !path.IsEmpty() && QFileInfo(path.Q()).isDir(); }

bool ForceDirectories(const UnicodeString& path) {
    if (path.IsEmpty()) return false;
    return QDir().mkpath(path.Q()) && QFileInfo(path.Q()).isDir();
}

bool FileIsReadOnly(const UnicodeString& path) {
    if (!FileExists(path)) return false;
    // A failure of access() for whatever reason counts as read-only; a missing file has already
    // returned false.
    return access(path.Q().toLocal8Bit().constData(), W_OK) != 0;
}

bool DeleteFile(const UnicodeString& path) { return FileExists(path) && QFile::remove(path.Q()); }

UnicodeString ExtractFilePath(const UnicodeString& path) {
    // For "a/b.txt" p is 2, giving "a/"; without a '/' it is 0 and the result is empty.
    int p = path.LastDelimiter("/");
    return path.SubString(1, p);
}

UnicodeString ExtractFileName(const UnicodeString& path) {
    int p = path.LastDelimiter("/");
    return path.SubString(p + 1, path.Length() - p);
}

UnicodeString ExtractFileExt(const UnicodeString& path) {
    // Searching for both characters keeps a dot in a folder name out: in "a.b/c" the '/' is found
    // last, so there is no extension.
    int p = path.LastDelimiter("/.");
    if (p > 0 && path[p] == u'.') return path.SubString(p, path.Length() - p + 1);
    return {};
}

UnicodeString ChangeFileExt(const UnicodeString& path, const UnicodeString& ext) {
    int p = path.LastDelimiter("/.");
    // Without an extension the cut goes past the end, so ext is appended; it must bring its own
    // '.'.
    if (p == 0 || path[p] != u'.') p = path.Length() + 1;
    return path.SubString(1, p - 1) + ext;
}

bool TryStrToFloat(const UnicodeString& text, double& value) {
    QString t = text.Trim().Q();
    int i = 0;
    const int n = static_cast<int>(t.size());
    auto isDigit = [&](int k) { return k < n && t.at(k) >= QLatin1Char('0') && t.at(k) <= QLatin1Char('9'); };
    if (i < n && (t.at(i) == QLatin1Char('+') || t.at(i) == QLatin1Char('-'))) ++i;
    int digits = 0;
    while (isDigit(i)) {
        ++i;
        ++digits;
    }
    if (i < n && t.at(i) == QLatin1Char('.')) {
        ++i;
        while (isDigit(i)) {
            ++i;
            ++digits;
        }
    }
    // Digits on either side of the '.' are enough: ".5" and "5." pass, "." does not.
    if (digits == 0) return false;
    if (i < n && (t.at(i) == QLatin1Char('e') || t.at(i) == QLatin1Char('E'))) {
        ++i;
        if (i < n && (t.at(i) == QLatin1Char('+') || t.at(i) == QLatin1Char('-'))) ++i;
        if (!isDigit(i)) return false;
        while (isDigit(i)) ++i;
    }
    if (i != n) return false;
    bool ok = false;
    double v = t.toDouble(&ok);  // locale-independent
    // A well-formed number too large for a double, such as "1e999", is refused here.
    if (!ok || !std::isfinite(v)) return false;
    value = v;
    return true;
}

double StrToFloat(const UnicodeString& text) {
    double value = 0;
    if (!TryStrToFloat(text, value))
        throw EConvertError(UnicodeString(u"'") + text + UnicodeString(u"' is not a valid floating point value"));
    return value;
}
