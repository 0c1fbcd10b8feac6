/*
 * Works out the path of the day's event-log file and appends UTF-8 lines to text files.
 * AppendLogLine takes the whole route: expand the data folder, add the year folder and day file,
 * create missing folders, then open, write and close. Nothing stays open between calls.
 */
#include "Datafolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "Environment.h"
#include "Log.h"
#include "Logcodes.h"
#include "SysUtils.h"

namespace {

constexpr int kMaxPath = 260;  // a path of 261 characters or more counts as none
const char16_t kDataFolder[] = u"%PUBLIC%/Documents/Quellorix/ZQ-HV470/";

constexpr int kFileCreateError = 3;
constexpr int kFileOpenError = 4;
constexpr int kFolderError = 18;

bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        // A signal that interrupts the call before a byte is written is no failure, so the same
        // remainder is tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

UnicodeString GetDataFolder() {
    char16_t buf[kMaxPath + 1];
    DWORD needed = ExpandEnvironmentStrings(kDataFolder, buf, kMaxPath + 1);
    if (needed == 0 || needed > kMaxPath + 1) return {};
    return UnicodeString(buf);
}

UnicodeString GetLogFilePath() { return LogFilePathIn(GetDataFolder()); }

UnicodeString LogFilePathIn(const UnicodeString& folder) {
    if (folder.IsEmpty()) return {};
    WORD y, m, d;
    DecodeDate(Now(), y, m, d);
    // 5 March 2024 gives 2024/D0305.txt, 14 characters, so a folder of 246 characters still fits
    // and one of 247 gives an empty path.
    UnicodeString path = folder + Format("%04u/D%02u%02u.txt", unsigned{y}, unsigned{m}, unsigned{d});
    return path.Length() > kMaxPath ? UnicodeString() : path;
}

int EnsureFolder(const UnicodeString& path) {
    UnicodeString folder = ExtractFilePath(path);
    if (folder.IsEmpty()) return kFolderError;
    if (DirectoryExists(folder)) return 0;
    if (!ForceDirectories(folder)) return kFolderError;
    WriteLog(EV_FOLDER_CREATED, LOG_CAT_FILE);
    return 0;
}

int WriteTextFile(const UnicodeString& path, const UnicodeString& text, bool log) {
    bool existed = FileExists(path);
    if (log && existed) {
        WriteLog(EV_FILE_WRITE_EXISTS, LOG_CAT_FILE);
        if (FileIsReadOnly(path)) WriteLog(EV_FILE_WRITE_READ_ONLY, LOG_CAT_FILE);
    }
    std::string name = path.Q().toLocal8Bit().toStdString();
    int fd = path.IsEmpty() ? -1 : ::open(name.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
        // A file that was missing before the open and is still missing gives 3, otherwise the
        // result is 4.
        bool created = !existed && !FileExists(path);
        if (log) WriteLog(created ? EV_FILE_WRITE_NO_FOLDER : EV_FILE_WRITE_OPEN_ERROR, LOG_CAT_FILE);
        return created ? kFileCreateError : kFileOpenError;
    }
    // One write call per line, so lines from two writers never interleave.
    bool ok = WriteAll(fd, text.ToUtf8() + "\n");
    // The close stands first in the expression so that it also runs after a failed write; an error
    // reported only at close counts too.
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        if (log) WriteLog(EV_FILE_WRITE_NG, LOG_CAT_FILE);
        return kFileOpenError;
    }
    return 0;
}

int AppendLogLine(const UnicodeString& line) {
    UnicodeString path = GetLogFilePath();
    if (path.IsEmpty()) return 1;
    // Opening can create the file but not its folder, which is missing for the first line of a new
    // year.
    if (EnsureFolder(path) != 0) {
        std::string p = path.ToUtf8();
        WriteLog(EV_FILE_FOLDER_NG, LOG_CAT_FILE, p.c_str());
        return 2;
    }
    return WriteTextFile(path, line, false);
}
