// Fixtures of the file tests: a fresh data image and settings record, a
// folder of the test's own, the events the operations recorded, byte images
// built from the file layouts, and the openssl command line.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "Appcfg.h"
#include "Mixerdata.h"
#include "System.h"
#include "Windows.h"

namespace filetest {

using Bytes = std::vector<BYTE>;

// Event codes written to the event log since the last call, in order; waits
// until the log writer has written them to the day file. With `texts`, also
// the text of each line after the code and category.
std::vector<DWORD> TakeEvents(std::vector<QString>* texts = nullptr);

// Fills bytes with a pattern of the seed that shows any shift or swap.
void Fill(void* p, size_t n, unsigned seed);

Bytes ReadBytes(const QString& path);
void WriteBytes(const QString& path, const Bytes& bytes);
QString ReadText(const QString& path);
void WriteText(const QString& path, const QString& text);
// Names in the folder, hidden ones included.
QStringList FolderEntries(const QString& folder);

// AES-128-CBC without padding through the openssl command line, with the
// default data-file key "f3a90c7e15bd6428" as key and vector.
Bytes OpensslAes(bool decipher, const Bytes& in);

// The header as the layout gives it: "fmt ", version, date, "data", body
// length, model kind, zeros elsewhere.
Bytes HeadBytes(DWORD version, WORD year, WORD month, WORD day, DWORD bodyLength, BYTE modelKind);
// The header MakeFileHead writes today.
Bytes TodayHead(DWORD bodyLength, BYTE modelKind);

Bytes Cat(const Bytes& a, const Bytes& b);

// While it lives, writing a file beyond `bytes` fails (as on a full disk).
// It holds for the whole process: keep `bytes` above the event log's day file.
class FileSizeLimit {
public:
    explicit FileSizeLimit(size_t bytes);
    ~FileSizeLimit();

private:
    unsigned long long soft_ = 0;
};

// Points %PUBLIC% elsewhere while it lives (in a FileTest, whose event log
// runs). The log's writer reads %PUBLIC% for every line it appends, and the
// program sets its environment only before any thread runs: so the writer
// is ended (after writing what was recorded) before each change and a fresh
// log started after it, and no other thread runs while the variable changes.
class ScopedPublic {
public:
    explicit ScopedPublic(const std::string& value);
    ~ScopedPublic();

private:
    static void Set(const std::string& value);
    std::string old_;
};

class FileTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A folder of this test's own (exists).
    const UnicodeString& Folder() const { return folder_; }
    QString Path(const QString& name) const { return folder_.Q() + "/" + name; }
    // The data folder of the test run, "<PUBLIC>/Documents/Quellorix/ZQ-HV470/".
    static QString DataFolder();
    // Makes a folder whose path has exactly `length` characters (removed
    // when the test ends).
    QString FolderOfLength(int length);

    APP_CONFIG_DATA* Cfg() { return cfg_.get(); }
    MIXER_DATA_AREA* Image() { return image_.get(); }
    BYTE* ImageBytes() { return reinterpret_cast<BYTE*>(image_.get()); }
    BYTE* CfgBytes() { return reinterpret_cast<BYTE*>(cfg_.get()); }

private:
    UnicodeString folder_;
    std::vector<QString> madeFolders_;
    std::unique_ptr<APP_CONFIG_DATA> cfg_;
    std::unique_ptr<MIXER_DATA_AREA> image_;
};

}  // namespace filetest
