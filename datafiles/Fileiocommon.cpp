#include "Fileiocommon.h"

#include <QFile>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "Classes.h"
#include "Datafolder.h"
#include "Gdataram.h"
#include "Hvcrypt.h"
#include "Log.h"
#include "Logcodes.h"
#include "SysUtils.h"

namespace {

constexpr char kHeadTag[4] = {'f', 'm', 't', ' '};
constexpr char kDataTag[4] = {'d', 'a', 't', 'a'};

std::string NativePath(const UnicodeString& path) { return QFile::encodeName(path.Q()).toStdString(); }

// Closes a descriptor when its scope ends.
class TFd {
public:
    explicit TFd(int fd) : fd_(fd) {}
    ~TFd() { Close(); }
    TFd(const TFd&) = delete;
    TFd& operator=(const TFd&) = delete;
    int Get() const { return fd_; }
    bool Close() {
        if (fd_ < 0) return true;
        int r = ::close(fd_);
        fd_ = -1;
        return r == 0;
    }

private:
    int fd_;
};

bool ReadAll(int fd, BYTE* buf, size_t count) {
    while (count > 0) {
        ssize_t n = ::read(fd, buf, count);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        buf += n;
        count -= static_cast<size_t>(n);
    }
    return true;
}

bool WriteAll(int fd, const BYTE* buf, size_t count) {
    while (count > 0) {
        ssize_t n = ::write(fd, buf, count);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        buf += n;
        count -= static_cast<size_t>(n);
    }
    return true;
}

// Read-only as the operator sees it: no write permission bit, or no right to
// write it (root ignores the bits, so they are looked at too).
bool IsReadOnly(const std::string& name, const struct stat& st) {
    return (st.st_mode & 0222) == 0 || ::access(name.c_str(), W_OK) != 0;
}

// The temporary files of a save are named after their target:
// ".~hv<key of the target's name>-<random>.tmp" in the target's folder, so
// that a later save of the same target knows what an earlier one left
// behind. A save holds an exclusive lock on its temporary file while it
// writes; a file whose lock is free belongs to a save that ended without
// finishing (the process was killed), and the next save removes it.
constexpr char kTempHead[] = ".~hv";
constexpr char kTempTail[] = ".tmp";

std::string FolderOf(const std::string& name) {
    std::string::size_type slash = name.rfind('/');
    return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

// The part of a temporary name that stands for its target: 16 hex digits of
// the FNV-1a hash of the target's file name (a fixed length, whatever the
// name's).
std::string TempKeyOf(const std::string& name) {
    std::string::size_type slash = name.rfind('/');
    uint64_t h = 0xCBF29CE484222325ull;
    for (size_t i = slash == std::string::npos ? 0 : slash + 1; i < name.size(); ++i) {
        h ^= static_cast<unsigned char>(name[i]);
        h *= 0x100000001B3ull;
    }
    char key[40];
    std::snprintf(key, sizeof key, "%s%016llx-", kTempHead, static_cast<unsigned long long>(h));
    return key;
}

// Removes the temporary files that unfinished saves of `name` left in its
// folder. One that a running save holds stays.
void RemoveLeftTemps(const std::string& name) {
    const std::string folder = FolderOf(name);
    const std::string key = TempKeyOf(name);
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return;
    std::vector<std::string> left;
    while (const dirent* e = ::readdir(dir)) {
        const std::string entry = e->d_name;
        if (entry.size() > key.size() + std::strlen(kTempTail) && entry.compare(0, key.size(), key) == 0 &&
            entry.compare(entry.size() - std::strlen(kTempTail), std::string::npos, kTempTail) == 0)
            left.push_back(folder + entry);
    }
    ::closedir(dir);
    for (const std::string& path : left) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st;
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0) ::unlink(path.c_str());
        ::close(fd);
    }
}

// Creates a new, empty file next to `name` that no one else has open, and
// holds its lock (until the descriptor is closed).
int CreateTempBeside(const std::string& name, std::string& tempName) {
    static std::atomic<unsigned> counter{0};
    RemoveLeftTemps(name);
    const std::string head = FolderOf(name) + TempKeyOf(name);
    std::random_device rd;
    for (int attempt = 0; attempt < 16; ++attempt) {
        char suffix[40];
        std::snprintf(suffix, sizeof suffix, "%08x%04x%s", rd(), counter++ & 0xFFFFu, kTempTail);
        tempName = head + suffix;
        int fd = ::open(tempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return fd;
        }
        // Another save's clean-up may have taken the fresh file for a
        // leftover between its creation and the lock: then it is gone.
        struct stat st;
        if (::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &st) == 0 && st.st_nlink > 0) return fd;
        ::close(fd);
    }
    return -1;
}

void SyncFolderOf(const std::string& name) {
    std::string::size_type slash = name.rfind('/');
    std::string folder = slash == std::string::npos ? std::string(".") : name.substr(0, slash + 1);
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

void FileLog(TEventCode code) { WriteLog(code, LOG_CAT_FILE); }

void FileLog(TEventCode code, const UnicodeString& text) {
    std::string utf8 = text.ToUtf8();
    WriteLog(code, LOG_CAT_FILE, utf8.c_str());
}

void MakeFileHead(FILE_HEAD* head, DWORD bodyLength) {
    std::memset(head, 0, sizeof *head);
    std::memcpy(head->Tag, kHeadTag, 4);
    head->Version = FILE_FORMAT_VERSION;
    WORD y, m, d;
    DecodeDate(Now(), y, m, d);
    head->Year = y;
    head->Month = m;
    head->Day = d;
    std::memcpy(head->DataTag, kDataTag, 4);
    head->DataLength = bodyLength;
    head->ModelKind = GetAppData()->ModelKind;
}

bool CheckFileHead(const FILE_HEAD* head, DWORD expectedLength) {
    return std::memcmp(head->Tag, kHeadTag, 4) == 0 && head->Version >= 1 && head->Version <= FILE_FORMAT_VERSION &&
           std::memcmp(head->DataTag, kDataTag, 4) == 0 && head->DataLength == expectedLength;
}

int IsFileModelOk(BYTE kind) { return kind >= 1 && kind <= 3 ? FILE_RES_OK : FILE_RES_MODEL; }

namespace {

// The size a read or write of `totalLength` moves: the header and the body,
// raised to a multiple of 16 when enciphered.
size_t StoredSize(DWORD totalLength, bool enciphered) {
    return enciphered ? FILE_HEAD_SIZE + RaiseTo16(totalLength - FILE_HEAD_SIZE) : totalLength;
}

// Reads the stored bytes of a file into `buf` (StoredSize bytes) and
// deciphers the body in place. On failure `buf` holds whatever was read.
int ReadInto(const UnicodeString& path, BYTE* buf, DWORD totalLength, bool enciphered) {
    if (path.IsEmpty()) {
        FileLog(EV_FILE_READ_NG);
        return FILE_RES_OPEN;
    }
    const std::string name = NativePath(path);
    // Non-blocking, so that a FIFO in the file's place cannot stall the open.
    TFd fd(::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat st;
    if (fd.Get() < 0 || ::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        FileLog(EV_FILE_READ_OPEN_ERROR);
        return FILE_RES_OPEN;
    }
    if (totalLength == 0) return FILE_RES_OK;
    if (enciphered && totalLength < FILE_HEAD_SIZE) {
        FileLog(EV_FILE_CHECK_NG);
        return FILE_RES_READ;
    }
    const size_t size = StoredSize(totalLength, enciphered);
    if (!ReadAll(fd.Get(), buf, size)) {
        FileLog(EV_FILE_CHECK_NG);
        return FILE_RES_READ;
    }
    const int body = static_cast<int>(size - FILE_HEAD_SIZE);
    if (enciphered && body > 0 && AesDecrypt(buf + FILE_HEAD_SIZE, body, buf + FILE_HEAD_SIZE, nullptr, 16) != body) {
        FileLog(EV_FILE_CHECK_NG);
        return FILE_RES_READ;
    }
    return FILE_RES_OK;
}

// Replaces the file at `path` by `size` bytes: written to a new file beside
// it, flushed to disk, then renamed over it, so the old file stays whole
// until the new one is. The existence and failure events as WriteDataFile.
int ReplaceFile(const UnicodeString& path, const BYTE* bytes, size_t size, bool log) {
    const std::string name = NativePath(path);
    struct stat st;
    const bool exists = !path.IsEmpty() && ::stat(name.c_str(), &st) == 0;
    if (log && exists && S_ISREG(st.st_mode)) {
        FileLog(EV_FILE_WRITE_EXISTS);
        if (IsReadOnly(name, st)) FileLog(EV_FILE_WRITE_READ_ONLY);
    }
    if (path.IsEmpty()) {
        if (log) FileLog(EV_FILE_WRITE_NG);
        return FILE_RES_OPEN;
    }
    if (exists && !S_ISREG(st.st_mode)) {  // a folder or device in the file's place
        if (log) FileLog(EV_FILE_WRITE_OPEN_ERROR);
        return FILE_RES_OPEN;
    }
    if (exists && IsReadOnly(name, st)) {  // never replace a file the operator protected
        if (log) FileLog(EV_FILE_WRITE_NG);
        return FILE_RES_CREATE;
    }
    std::string tempName;
    TFd fd(CreateTempBeside(name, tempName));
    if (fd.Get() < 0) {
        if (log) FileLog(EV_FILE_WRITE_NG);
        return FILE_RES_CREATE;
    }
    if (exists) ::fchmod(fd.Get(), st.st_mode & 07777);
    // Renamed while its lock is held, so that no other save takes it for a
    // leftover; the data is on disk once fsync has succeeded.
    const bool ok =
        WriteAll(fd.Get(), bytes, size) && ::fsync(fd.Get()) == 0 && ::rename(tempName.c_str(), name.c_str()) == 0;
    if (!ok) {
        ::unlink(tempName.c_str());
        return FILE_RES_WRITE;
    }
    fd.Close();
    SyncFolderOf(name);
    return FILE_RES_OK;
}

// Enciphers the body of a record in place (the header stays plain).
bool EncipherBody(BYTE* record, size_t storedSize) {
    const int body = static_cast<int>(storedSize - FILE_HEAD_SIZE);
    return body == 0 || AesEncrypt(record + FILE_HEAD_SIZE, body, record + FILE_HEAD_SIZE, nullptr, 16) == body;
}

}  // namespace

int ReadDataFile(const UnicodeString& path, void* dest, DWORD totalLength, bool enciphered) {
    // Read into a scratch buffer, so that a failed read leaves `dest` alone.
    std::unique_ptr<BYTE[]> work;
    try {
        work.reset(new BYTE[totalLength == 0 ? 1 : StoredSize(std::max(totalLength, FILE_HEAD_SIZE), enciphered)]);
    } catch (const std::bad_alloc&) {
        return FILE_RES_ALLOC;
    }
    if (int r = ReadInto(path, work.get(), totalLength, enciphered)) return r;
    if (totalLength != 0) std::memcpy(dest, work.get(), StoredSize(totalLength, enciphered));
    return FILE_RES_OK;
}

int WriteDataFile(const UnicodeString& path, const void* src, DWORD totalLength, bool encipher, bool log) {
    const auto* bytes = static_cast<const BYTE*>(src);
    if (!encipher || totalLength == 0) return ReplaceFile(path, bytes, totalLength, log);
    if (totalLength < FILE_HEAD_SIZE) return FILE_RES_WRITE;
    const size_t size = StoredSize(totalLength, true);
    std::unique_ptr<BYTE[]> work;
    try {
        work.reset(new BYTE[size]);
    } catch (const std::bad_alloc&) {
        return FILE_RES_ALLOC;
    }
    // The body is enciphered from the caller's record straight into the work
    // record; only the plain header is copied.
    std::memcpy(work.get(), bytes, FILE_HEAD_SIZE);
    const int body = static_cast<int>(size - FILE_HEAD_SIZE);
    if (body > 0 && AesEncrypt(bytes + FILE_HEAD_SIZE, body, work.get() + FILE_HEAD_SIZE, nullptr, 16) != body)
        return FILE_RES_WRITE;
    return ReplaceFile(path, work.get(), size, log);
}

int WriteStreamData(TStream* stream, const UnicodeString& path, const void* src, bool freeStream, bool log,
                    DWORD length) {
    if (!stream) {
        if (log) FileLog(EV_FILE_WRITE_NG);
        return FILE_RES_OPEN;
    }
    if (log) LogWriteTarget(path);
    try {
        if (length != 0) stream->WriteBuffer(src, static_cast<int>(length));
    } catch (const std::exception&) {
        return FILE_RES_WRITE;
    }
    if (freeStream) delete stream;
    return FILE_RES_OK;
}

UnicodeString JoinFilePath(const UnicodeString& folder, const UnicodeString& name) {
    if (folder.IsEmpty() || folder[folder.Length()] == u'/') return folder + name;
    return folder + "/" + name;
}

UnicodeString FindFileName(const UnicodeString& folder, const UnicodeString& stem, const char* ext) {
    const UnicodeString written = stem + ext;
    if (FileExists(JoinFilePath(folder, written)) || !DirectoryExists(folder)) return written;
    // Another program, or a copy from a file system that ignores case, may
    // have written the extension in capitals.
    const std::string dirName = NativePath(folder);
    const std::string stemName = NativePath(stem);
    const size_t extLength = std::strlen(ext);
    auto sameExt = [&](const char* tail) {
        for (size_t i = 0; i < extLength; ++i) {
            const unsigned char c = static_cast<unsigned char>(tail[i]);
            if ((c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c) != static_cast<unsigned char>(ext[i])) return false;
        }
        return true;
    };
    DIR* dir = ::opendir(dirName.c_str());
    if (!dir) return written;
    std::string found;
    while (const dirent* e = ::readdir(dir)) {
        const std::string entry = e->d_name;
        if (entry.size() != stemName.size() + extLength || entry.compare(0, stemName.size(), stemName) != 0 ||
            !sameExt(entry.c_str() + stemName.size()) || (!found.empty() && entry >= found))
            continue;
        struct stat st;
        const std::string path = dirName + "/" + entry;
        if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) found = entry;
    }
    ::closedir(dir);
    return found.empty() ? written : stem + UnicodeString(found.substr(stemName.size()).c_str());
}

int CheckLoadPath(const UnicodeString& folder, const UnicodeString& path) {
    if (!DirectoryExists(folder)) {
        FileLog(EV_FILE_READ_NO_FOLDER);
        return FILE_RES_NO_FOLDER;
    }
    if (path.Length() > MAX_FILE_PATH) {
        FileLog(EV_FILE_READ_NG);
        return FILE_RES_PATH;
    }
    if (!FileExists(path)) {
        FileLog(EV_FILE_READ_NG);
        return FILE_RES_NO_FILE;
    }
    return FILE_RES_OK;
}

int CheckSavePath(const UnicodeString& folder, const UnicodeString& path) {
    if (!DirectoryExists(folder)) {
        FileLog(EV_FILE_WRITE_NO_FOLDER);
        return FILE_RES_NO_FOLDER;
    }
    if (path.Length() > MAX_FILE_PATH) {
        FileLog(EV_FILE_WRITE_PATH);
        return FILE_RES_PATH;
    }
    return FILE_RES_OK;
}

int PrepareSavePath(const UnicodeString& path) {
    if (path.IsEmpty()) {
        FileLog(EV_FILE_WRITE_NG);
        return FILE_RES_ALLOC;
    }
    if (EnsureFolder(path) != 0) {
        FileLog(EV_FILE_FOLDER_NG, path);
        return FILE_RES_FOLDER_CREATE;
    }
    return FILE_RES_OK;
}

bool IsReadOnlyFile(const UnicodeString& path) {
    std::string name = NativePath(path);
    struct stat st;
    return !path.IsEmpty() && ::stat(name.c_str(), &st) == 0 && S_ISREG(st.st_mode) && IsReadOnly(name, st);
}

void LogWriteTarget(const UnicodeString& path) {
    std::string name = NativePath(path);
    struct stat st;
    if (path.IsEmpty() || ::stat(name.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
    FileLog(EV_FILE_WRITE_EXISTS);
    if (IsReadOnly(name, st)) FileLog(EV_FILE_WRITE_READ_ONLY);
}

int LoadRecordFile(const UnicodeString& folder, const UnicodeString& fileName, const TRecordFileRule& rule,
                   const TRecordCopy& copy) {
    const UnicodeString path = JoinFilePath(folder, fileName);
    if (int r = CheckLoadPath(folder, path)) return r;

    auto headerFailed = [&](int result) {
        FileLog(EV_FILE_CHECK_NG);
        if (rule.MixerFile) FileLog(EV_FILE_MIXER_CHECK_NG);
        return result;
    };

    FILE_HEAD head;
    if (int r = ReadDataFile(path, &head, FILE_HEAD_SIZE, false)) return r;
    const auto& lengths = rule.Lengths;
    if (std::find(lengths.begin(), lengths.end(), head.DataLength) == lengths.end())
        return headerFailed(FILE_RES_HEADER);

    // The body goes into a work record first; the destinations see it only
    // after every test has passed.
    const DWORD longest = *std::max_element(lengths.begin(), lengths.end());
    const size_t workSize = StoredSize(FILE_HEAD_SIZE + longest, rule.Enciphered);
    const size_t readSize = StoredSize(FILE_HEAD_SIZE + head.DataLength, rule.Enciphered);
    std::unique_ptr<BYTE[]> buffer;
    try {
        buffer.reset(new BYTE[workSize]);
    } catch (const std::bad_alloc&) {
        return FILE_RES_ALLOC;
    }
    BYTE* work = buffer.get();
    std::memset(work + readSize, 0, workSize - readSize);  // a shorter form leaves zeros behind its end
    if (int r = ReadInto(path, work, FILE_HEAD_SIZE + head.DataLength, rule.Enciphered)) return r;
    FileLog(EV_FILE_READ_OK, fileName);

    // The header of the work record is the one that came with the body; it
    // must still announce the length the first read found.
    FILE_HEAD checked;
    std::memcpy(&checked, work, FILE_HEAD_SIZE);
    if (!CheckFileHead(&checked, head.DataLength)) return headerFailed(FILE_RES_HEADER);
    if (IsFileModelOk(checked.ModelKind) != FILE_RES_OK ||
        (rule.RequiredModelKind != 0 && checked.ModelKind != rule.RequiredModelKind))
        return headerFailed(FILE_RES_MODEL);

    copy(checked, work);

    if (checked.Version != FILE_FORMAT_VERSION) {
        FileLog(EV_FILE_OLD_VERSION);
        return FILE_RES_OLD_VERSION;
    }
    return FILE_RES_OK;
}

int SaveRecordFile(const UnicodeString& folder, const UnicodeString& fileName, DWORD bodyLength, bool encipher,
                   BYTE openModelKind, const TRecordFill& fill) {
    const UnicodeString path = JoinFilePath(folder, fileName);
    if (int r = CheckSavePath(folder, path)) return r;
    if (openModelKind != 0 && GetAppData()->ModelKind != openModelKind) return FILE_RES_MODEL;
    const size_t size = StoredSize(FILE_HEAD_SIZE + bodyLength, encipher);
    std::unique_ptr<BYTE[]> record;
    try {
        record.reset(new BYTE[size]());
    } catch (const std::bad_alloc&) {
        return FILE_RES_ALLOC;
    }
    MakeFileHead(reinterpret_cast<FILE_HEAD*>(record.get()), bodyLength);
    fill(record.get());
    if (encipher && !EncipherBody(record.get(), size)) return FILE_RES_WRITE;
    int r = ReplaceFile(path, record.get(), size, true);
    if (r == FILE_RES_OK) FileLog(EV_FILE_WRITE_OK, fileName);
    return r;
}
