/*
 * Gives the file tests a disposable environment and independent means to check what was written.
 * The fixture's set-up allocates the global data, starts a log and makes a numbered folder below
 * the run's %PUBLIC% folder; its tear-down deletes what the test left there. TakeEvents keeps a
 * count of day-file lines across calls and tests, so set-up calls it once to skip older lines. The
 * byte builders compose expected files by hand from the layout. Two scope guards change
 * process-wide state, the file size limit and %PUBLIC%, until they are destroyed.
 */
#include "FileTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <cstring>

#include "ChildProgram.h"
#include "Datafolder.h"
#include "DayFile.h"
#include "Gdataram.h"
#include "Log.h"
#include "Logthread.h"
#include "SysUtils.h"
#include "TestSupport.h"

namespace filetest {

namespace {

int g_linesSeen = 0;
int g_folderCount = 0;

// %PUBLIC% as the test main set it, before any test moved it.
const QString& RunPublicFolder() {
    // The value is fixed by the first call, which must come before %PUBLIC% moves; SetUp begins
    // with it, and ScopedPublic calls it before Set.
    static const QString folder = hvtest::PublicFolder();
    return folder;
}

}  // namespace

std::vector<DWORD> TakeEvents(std::vector<QString>* texts) {
    THvLog* log = GetLog();
    // An empty queue is not enough: an entry neither waiting nor back in the pool may still be on
    // its way to the file.
    EXPECT_TRUE(
        hvtest::PumpUntil([&] { return log->PendingCount() == 0 && log->FreeCount() == THvLog::kPoolSize; }, 5000));
    static const QRegularExpression line("^ \\d\\d:\\d\\d:\\d\\d PC  ([0-9A-F]{8}) \\S+ ?(.*)$");
    const QStringList lines = hvtest::DayFileLines();
    std::vector<DWORD> codes;
    for (int i = g_linesSeen; i < lines.size(); ++i) {
        QRegularExpressionMatch m = line.match(lines[i]);
        if (!m.hasMatch()) continue;
        codes.push_back(m.captured(1).toUInt(nullptr, 16));
        if (texts) texts->push_back(m.captured(2));
    }
    // Lines that did not match count as seen too, so the next call starts behind them.
    g_linesSeen = static_cast<int>(lines.size());
    return codes;
}

void Fill(void* p, size_t n, unsigned seed) {
    auto* b = static_cast<BYTE*>(p);
    uint32_t x = seed * 2654435761u + 1;
    for (size_t i = 0; i < n; ++i) {
        x = x * 1103515245u + 12345u;
        // The upper bits are taken because the low bits of such a generator repeat after a short
        // period.
        b[i] = static_cast<BYTE>(x >> 16);
    }
}

Bytes ReadBytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray a = f.readAll();
    return Bytes(a.begin(), a.end());
}

void WriteBytes(const QString& path, const Bytes& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size())),
              static_cast<qint64>(bytes.size()));
}

QString ReadText(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

void WriteText(const QString& path, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    WriteBytes(path, Bytes(utf8.begin(), utf8.end()));
}

QStringList FolderEntries(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

Bytes OpensslAes(bool decipher, const Bytes& in) {
    QTemporaryDir dir;
    const QString src = dir.path() + "/in", dst = dir.path() + "/out";
    WriteBytes(src, in);
    // The options -K and -iv take hexadecimal digits: 16 characters become 32 digits, the 128 bits
    // of the key. Without padding the input must be a multiple of 16 bytes long.
    const QString keyHex = QByteArray("f3a90c7e15bd6428").toHex();
    const hvtest::ChildResult r = hvtest::RunChild(
        "openssl", {"enc", decipher ? "-d" : "-e", "-aes-128-cbc", "-nopad", "-K", keyHex.toStdString(), "-iv",
                    keyHex.toStdString(), "-in", src.toStdString(), "-out", dst.toStdString()});
    EXPECT_EQ(r.ExitCode, 0) << r.Errors;
    return ReadBytes(dst);
}

Bytes HeadBytes(DWORD version, WORD year, WORD month, WORD day, DWORD bodyLength, BYTE modelKind) {
    Bytes h(96, 0);
    std::memcpy(&h[0], "fmt ", 4);
    // Low byte first whatever the host's order: 2322592 is 0x2370A0 and gives A0 70 23 00.
    auto put = [&](size_t at, uint32_t v, int n) {
        for (int i = 0; i < n; ++i) h[at + i] = static_cast<BYTE>(v >> (8 * i));
    };
    put(4, version, 4);
    put(8, year, 2);
    put(10, month, 2);
    put(12, day, 2);
    std::memcpy(&h[80], "data", 4);
    put(84, bodyLength, 4);
    h[88] = modelKind;
    return h;
}

Bytes TodayHead(DWORD bodyLength, BYTE modelKind) {
    WORD y, m, d;
    DecodeDate(Now(), y, m, d);
    return HeadBytes(4, y, m, d, bodyLength, modelKind);
}

Bytes Cat(const Bytes& a, const Bytes& b) {
    Bytes r = a;
    r.insert(r.end(), b.begin(), b.end());
    return r;
}

FileSizeLimit::FileSizeLimit(size_t bytes) {
    // The default action of SIGXFSZ ends the process; with the signal ignored, a write past the
    // limit fails with an error instead.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit r;
    getrlimit(RLIMIT_FSIZE, &r);
    // Only the soft limit moves, since an unprivileged process could not raise a lowered hard
    // limit again.
    soft_ = r.rlim_cur;
    r.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &r);
}

FileSizeLimit::~FileSizeLimit() {
    rlimit r;
    getrlimit(RLIMIT_FSIZE, &r);
    r.rlim_cur = soft_;
    setrlimit(RLIMIT_FSIZE, &r);
}

ScopedPublic::ScopedPublic(const std::string& value) : old_(RunPublicFolder().toStdString()) { Set(value); }

ScopedPublic::~ScopedPublic() { Set(old_); }

void ScopedPublic::Set(const std::string& value) {
    ResetLog();
    setenv("PUBLIC", value.c_str(), 1);
    StartLog();
}

void FileTest::SetUp() {
    // TearDown deletes below this folder, so a relative path or the root stops the test here;
    // TearDown still runs then and tests it again.
    ASSERT_TRUE(QDir::isAbsolutePath(RunPublicFolder()) && RunPublicFolder().size() > 1);
    AllocGlobalData();
    GetAppData()->ModelKind = MODEL_KIND_HV470;
    // Every test records into a log of its own (the test main drops it when
    // the test ends). The year folder is made first, so that its creation is
    // not among the test's events.
    EnsureFolder(GetLogFilePath());
    StartLog();
    TakeEvents();
    folder_ = UnicodeString(RunPublicFolder() + QString("/files%1").arg(++g_folderCount));
    ASSERT_TRUE(QDir().mkpath(folder_.Q()));
    cfg_ = std::make_unique<APP_CONFIG_DATA>();
    image_ = std::make_unique<MIXER_DATA_AREA>();
    std::memset(cfg_.get(), 0, sizeof *cfg_);
    std::memset(image_.get(), 0, sizeof *image_);
}

void FileTest::TearDown() {
    // Only ever below the test run's own temporary %PUBLIC% folder.
    const QString root = RunPublicFolder();
    if (!QDir::isAbsolutePath(root) || root.size() < 2) return;
    if (folder_.Q().startsWith(root + "/")) QDir(folder_.Q()).removeRecursively();
    for (const QString& made : madeFolders_)
        if (made.startsWith(root + "/")) QDir(made).removeRecursively();
    madeFolders_.clear();
    // What the test left in the data folder, but the event log's year folders.
    static const QRegularExpression year("^\\d{4}$");
    const QString data = DataFolder();
    for (const QString& name : FolderEntries(data)) {
        if (year.match(name).hasMatch()) continue;
        const QFileInfo fi(data + name);
        if (fi.isDir()) QDir(fi.filePath()).removeRecursively();
        else QFile::remove(fi.filePath());
    }
}

QString FileTest::DataFolder() { return RunPublicFolder() + "/Documents/Quellorix/ZQ-HV470/"; }

QString FileTest::FolderOfLength(int length) {
    QString folder = RunPublicFolder() + "/";
    // Components of 199 characters stay below the usual limit of 255 for one name. With 450
    // characters to add, two of them with their slashes take 400 and the last one gets 50.
    const int top = folder.size();
    while (length - folder.size() > 200) folder += QString(199, 'f') + "/";
    folder += QString(length - folder.size(), 'f');
    // Only the topmost new folder is noted; removing it takes the nested ones along.
    madeFolders_.push_back(folder.left(folder.indexOf('/', top) < 0 ? folder.size() : folder.indexOf('/', top)));
    EXPECT_TRUE(QDir().mkpath(folder));
    EXPECT_EQ(folder.size(), length);
    return folder;
}

}  // namespace filetest
