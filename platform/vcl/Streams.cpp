/*
 * Byte streams over a POSIX file descriptor and over a growable memory buffer. The shared base
 * methods are built on each stream's own Read, Write and Seek, whose short counts ReadBuffer and
 * WriteBuffer turn into exceptions. Each transfer moves the one position that reads and writes
 * share, so callers seek before switching between them. Loading and saving a memory stream go
 * through the same base calls, with a temporary file stream when a file is named.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "Classes.h"

// Measures by seeking to the end and then back to where the caller was, so it works only on a
// stream that can seek.
INT64 TStream::Size() {
    INT64 pos = Seek(0, soCurrent);
    INT64 size = Seek(0, soEnd);
    Seek(pos, soBeginning);
    return size;
}

void TStream::ReadBuffer(void* buffer, int count) {
    if (count > 0 && Read(buffer, count) != count) throw EReadError("Stream read error");
}

void TStream::WriteBuffer(const void* buffer, int count) {
    if (count > 0 && Write(buffer, count) != count) throw EWriteError("Stream write error");
}

// A count of 0 copies the whole source from its start; a positive one copies from the source's
// current position. For example, 150000 bytes go in blocks of 65536, 65536 and 18928.
INT64 TStream::CopyFrom(TStream* source, INT64 count) {
    if (count == 0) {
        source->SetPosition(0);
        count = source->Size();
    }
    INT64 left = count;
    BYTE buf[65536];
    while (left > 0) {
        int n = static_cast<int>(std::min<INT64>(left, sizeof buf));
        source->ReadBuffer(buf, n);
        WriteBuffer(buf, n);
        left -= n;
    }
    return count;
}

// ------------------------------------------------------------- TFileStream

TFileStream::TFileStream(const UnicodeString& fileName, WORD mode) : fileName_(fileName) {
    std::string name = fileName.Q().toLocal8Bit().toStdString();
    if ((mode & 0xFF00) == fmCreate) {
        fd_ = ::open(name.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd_ < 0)
            throw EFCreateError(
                Format("Cannot create file \"%s\". %s", fileName.ToUtf8().c_str(), std::strerror(errno)));
        return;
    }
    int access = (mode & 3) == fmOpenWrite ? O_WRONLY : (mode & 3) == fmOpenReadWrite ? O_RDWR : O_RDONLY;
    fd_ = name.empty() ? -1 : ::open(name.c_str(), access | O_CLOEXEC);
    struct stat st;
    // A directory can be opened for reading, so it is refused here. errno is set after the close,
    // which could otherwise overwrite the reason put in the message.
    if (fd_ >= 0 && (fstat(fd_, &st) != 0 || S_ISDIR(st.st_mode))) {
        ::close(fd_);
        fd_ = -1;
        errno = EISDIR;
    }
    if (fd_ < 0)
        throw EFOpenError(Format("Cannot open file \"%s\". %s", fileName.ToUtf8().c_str(), std::strerror(errno)));
}

TFileStream::~TFileStream() {
    if (fd_ >= 0) ::close(fd_);
}

// One read may deliver less than asked, so it repeats until the count is met. End of file and an
// error both end it with a short count.
int TFileStream::Read(void* buffer, int count) {
    int done = 0;
    while (done < count) {
        ssize_t n = ::read(fd_, static_cast<char*>(buffer) + done, static_cast<size_t>(count - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<int>(n);
    }
    return done;
}

int TFileStream::Write(const void* buffer, int count) {
    int done = 0;
    while (done < count) {
        ssize_t n = ::write(fd_, static_cast<const char*>(buffer) + done, static_cast<size_t>(count - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<int>(n);
    }
    return done;
}

INT64 TFileStream::Seek(INT64 offset, TSeekOrigin origin) {
    int whence = origin == soBeginning ? SEEK_SET : origin == soCurrent ? SEEK_CUR : SEEK_END;
    off_t r = ::lseek(fd_, static_cast<off_t>(offset), whence);
    return r < 0 ? -1 : static_cast<INT64>(r);
}

void TFileStream::SetSize(INT64 size) {
    if (::ftruncate(fd_, static_cast<off_t>(size)) != 0) throw EStreamError("Stream size error");
    // ftruncate leaves the file offset alone, so a position beyond the new end is pulled back to
    // it.
    if (Position() > size) Seek(size, soBeginning);
}

// ----------------------------------------------------------- TMemoryStream

int TMemoryStream::Read(void* buffer, int count) {
    // Seek may leave the position beyond the end; stopping here keeps the remaining length below
    // positive.
    if (count <= 0 || pos_ >= static_cast<INT64>(data_.size())) return 0;
    int n = static_cast<int>(std::min<INT64>(count, static_cast<INT64>(data_.size()) - pos_));
    std::memcpy(buffer, data_.data() + pos_, static_cast<size_t>(n));
    pos_ += n;
    return n;
}

int TMemoryStream::Write(const void* buffer, int count) {
    if (count <= 0) return 0;
    // Only the part past the end grows the buffer: with 10 bytes held and the position at 8,
    // writing 4 makes it 12.
    if (pos_ + count > static_cast<INT64>(data_.size())) data_.resize(static_cast<size_t>(pos_ + count));
    std::memcpy(data_.data() + pos_, buffer, static_cast<size_t>(count));
    pos_ += count;
    return count;
}

INT64 TMemoryStream::Seek(INT64 offset, TSeekOrigin origin) {
    INT64 base = origin == soBeginning ? 0 : origin == soCurrent ? pos_ : static_cast<INT64>(data_.size());
    INT64 p = base + offset;
    // A target before the start is ignored and the old position returned, where a file stream
    // returns -1.
    if (p >= 0) pos_ = p;
    return pos_;
}

void TMemoryStream::SetSize(INT64 size) {
    data_.resize(static_cast<size_t>(size < 0 ? 0 : size));
    if (pos_ > size) pos_ = size;
}

void TMemoryStream::Clear() {
    data_.clear();
    pos_ = 0;
}

void TMemoryStream::LoadFromStream(TStream* stream) {
    stream->SetPosition(0);
    INT64 size = stream->Size();
    data_.resize(static_cast<size_t>(size));
    if (size > 0) stream->ReadBuffer(data_.data(), static_cast<int>(size));
    pos_ = 0;
}

// Writes the whole buffer whatever the position, which stays as it was.
void TMemoryStream::SaveToStream(TStream* stream) {
    if (!data_.empty()) stream->WriteBuffer(data_.data(), static_cast<int>(data_.size()));
}

void TMemoryStream::LoadFromFile(const UnicodeString& fileName) {
    TFileStream f(fileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(&f);
}

void TMemoryStream::SaveToFile(const UnicodeString& fileName) {
    TFileStream f(fileName, fmCreate);
    SaveToStream(&f);
}
