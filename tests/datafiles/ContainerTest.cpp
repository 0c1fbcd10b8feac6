// The record file container: header, plain and enciphered bodies, the shared
// load and save steps, and their result codes and events.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

#include "Classes.h"
#include "FileTestSupport.h"
#include "Fileiocommon.h"
#include "Filerecords.h"
#include "Gdataram.h"
#include "Gload.h"
#include "Gsave.h"
#include "SysUtils.h"

using namespace filetest;
using ::testing::ElementsAre;

namespace {

// Builds DSP export files, a 96-byte header followed by the body, and loads them. The body size
// can differ from the length given in the header, which is how the tests make files that are too
// short.
class ContainerTest : public FileTest {
protected:
    // A DSP export file image with the given header and a patterned body.
    static Bytes DspFile(const Bytes& head, size_t bodyBytes = DSP_EXPORT_BODY_LENGTH) {
        Bytes body(bodyBytes);
        Fill(body.data(), body.size(), 7);
        return Cat(head, body);
    }
    // Loads "x.eql" into a buffer prefilled with 0xEE.
    int LoadDsp(Bytes& dest) {
        // The prefill shows whether a load wrote to the caller's buffer: after a refused load
        // every byte must still be 0xEE.
        dest.assign(sizeof(FILE_EXPORT_DSP_HV470), 0xEE);
        return LoadDspExport(Folder(), "x.eql", dest.data());
    }
};

}  // namespace

TEST_F(ContainerTest, MakeFileHeadFillsTheLayoutWithTheOpenModelKind) {
    GetAppData()->ModelKind = MODEL_KIND_HV180;
    FILE_HEAD head;
    // Filled with a pattern first, so that a byte MakeFileHead leaves unset would show up when all
    // 96 bytes are compared. The model kind isn't passed in; it comes from the application data
    // set above.
    std::memset(&head, 0xAB, sizeof head);
    MakeFileHead(&head, 2459375);
    const auto* b = reinterpret_cast<const BYTE*>(&head);
    EXPECT_EQ(Bytes(b, b + 96), TodayHead(2459375, 2));
}

TEST_F(ContainerTest, CheckFileHeadAcceptsVersionsOneToFourAndTheExpectedLengthOnly) {
    // Each refused row breaks one thing only: a version just outside 1 to 4, the case of the first
    // tag, the last byte of the second, or a length that is off by one.
    struct Case {
        DWORD version;
        const char* tag;
        const char* dataTag;
        DWORD length;
        bool ok;
    } cases[] = {
        {1, "fmt ", "data", 472, true},  {2, "fmt ", "data", 472, true},   {3, "fmt ", "data", 472, true},
        {4, "fmt ", "data", 472, true},  {0, "fmt ", "data", 472, false},  {5, "fmt ", "data", 472, false},
        {4, "FMT ", "data", 472, false}, {4, "fmt ", "dat\0", 472, false}, {4, "fmt ", "data", 473, false},
    };
    for (const Case& c : cases) {
        Bytes h = HeadBytes(c.version, 2024, 5, 6, c.length, 3);
        // Exactly four bytes are copied, without the terminator, so the row with "dat\0" really
        // puts a zero into the last byte of the tag at offset 80.
        std::memcpy(&h[0], c.tag, 4);
        std::memcpy(&h[80], c.dataTag, 4);
        EXPECT_EQ(CheckFileHead(reinterpret_cast<const FILE_HEAD*>(h.data()), 472), c.ok)
            << c.version << " " << c.tag << " " << c.length;
    }
    for (int kind = 0; kind <= 5; ++kind)
        EXPECT_EQ(IsFileModelOk(static_cast<BYTE>(kind)), kind >= 1 && kind <= 3 ? 0 : 21);
}

TEST_F(ContainerTest, HeaderAndModelTestsDecideWhetherTheDataIsTaken) {
    // Result 22 still counts as a load: the data of an older version is taken, with an event to
    // say so. Results 8 (header) and 21 (model kind) leave the buffer alone.
    struct Case {
        const char* what;
        DWORD version;
        BYTE kind;
        bool badTag;
        int result;
        bool taken;
        std::vector<DWORD> events;  // after the read event
    } cases[] = {
        {"current version", 4, 3, false, 0, true, {}},          {"version 1", 1, 3, false, 22, true, {0x11150104}},
        {"version 3", 3, 1, false, 22, true, {0x11150104}},     {"version 0", 0, 3, false, 8, false, {0x12150202}},
        {"version 5", 5, 3, false, 8, false, {0x12150202}},     {"tag", 4, 3, true, 8, false, {0x12150202}},
        {"model kind 0", 4, 0, false, 21, false, {0x12150202}}, {"model kind 4", 4, 4, false, 21, false, {0x12150202}},
    };
    for (const Case& c : cases) {
        Bytes head = HeadBytes(c.version, 2020, 1, 2, DSP_EXPORT_BODY_LENGTH, c.kind);
        // Turns the last byte of the tag "fmt " into an X.
        if (c.badTag) head[3] = 'X';
        const Bytes file = DspFile(head);
        WriteBytes(Path("x.eql"), file);
        Bytes dest;
        EXPECT_EQ(LoadDsp(dest), c.result) << c.what;
        EXPECT_EQ(dest, c.taken ? file : Bytes(file.size(), 0xEE)) << c.what;
        std::vector<QString> texts;
        // The length is right in all these files, so the body is read, and its event recorded,
        // before version, tag and kind are judged. The data therefore may not reach the caller's
        // buffer until those tests are over.
        std::vector<DWORD> expected{0x91210102};
        expected.insert(expected.end(), c.events.begin(), c.events.end());
        EXPECT_EQ(TakeEvents(&texts), expected) << c.what;
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts.front().toStdString(), "ファイル読込に成功 x.eql");
    }
}

TEST_F(ContainerTest, ABodyLengthNoKindAcceptsIsRefusedBeforeTheBodyIsRead) {
    // The file itself has a normal body; only the length in its header is wrong. The largest value
    // would wrap if the 96 header bytes were added in 32 bits: 0xFFFFFFF0 + 96 gives 80, which
    // looks like a small file.
    for (DWORD length : {DWORD{473}, DWORD{471}, DWORD{0}, DWORD{0xFFFFFFF0}}) {
        WriteBytes(Path("x.eql"), DspFile(HeadBytes(4, 2020, 1, 2, length, 3)));
        Bytes dest;
        EXPECT_EQ(LoadDsp(dest), 8) << length;
        EXPECT_EQ(dest, Bytes(dest.size(), 0xEE));
        EXPECT_THAT(TakeEvents(), ElementsAre(0x12150202)) << length;  // no read event: the body was not read
    }
}

TEST_F(ContainerTest, AShortFileGivesAReadFailureAndChangesNothing) {
    // One byte too few and no body at all both give result 19, as the header is good and only the
    // read falls short.
    for (size_t body : {size_t{471}, size_t{0}}) {
        WriteBytes(Path("x.eql"), DspFile(HeadBytes(4, 2020, 1, 2, DSP_EXPORT_BODY_LENGTH, 3), body));
        Bytes dest;
        EXPECT_EQ(LoadDsp(dest), 19);
        EXPECT_EQ(dest, Bytes(dest.size(), 0xEE));
        EXPECT_THAT(TakeEvents(), ElementsAre(0x12150202));
    }
    WriteBytes(Path("x.eql"), Bytes(95, 0));  // not even a header
    Bytes dest;
    EXPECT_EQ(LoadDsp(dest), 19);
    EXPECT_THAT(TakeEvents(), ElementsAre(0x12150202));
}

TEST_F(ContainerTest, PathChecksOfLoadingAndSaving) {
    GST_CMN_DSPCTL_DSP_INFO_HV470 dsp{};
    Bytes dest(sizeof(FILE_EXPORT_DSP_HV470));
    const UnicodeString missing = Folder() + "/none";

    // The folder is tested before the file: a missing folder gives 6, while a missing file in an
    // existing folder gives 5.
    EXPECT_EQ(LoadDspExport(missing, "x.eql", dest.data()), 6);
    EXPECT_THAT(TakeEvents(), ElementsAre(0x12210102));
    EXPECT_EQ(LoadDspExport(Folder(), "x.eql", dest.data()), 5);
    EXPECT_THAT(TakeEvents(), ElementsAre(0x12210101));
    EXPECT_EQ(SaveDspExport(missing, "x.eql", 0, &dsp), 6);
    EXPECT_THAT(TakeEvents(), ElementsAre(0x12210202));
    EXPECT_FALSE(QDir(missing.Q()).exists());  // saving makes no folder
}

TEST_F(ContainerTest, APathOf260CharactersIsTakenAnd261GiveResult7) {
    GST_CMN_DSPCTL_DSP_INFO_HV470 dsp{};
    Fill(&dsp, sizeof dsp, 3);
    const QString folder = FolderOfLength(200);
    // The folder takes 200 characters, the slash one and the extension four. That leaves 55 for
    // the first name, for a path of 260, and 56 for the second.
    const QString name260(260 - 201 - 4, 'n'), name261(261 - 201 - 4, 'n');
    Bytes dest(sizeof(FILE_EXPORT_DSP_HV470));

    EXPECT_EQ(SaveDspExport(folder, name260 + ".eql", 5, &dsp), 0);
    EXPECT_EQ((folder + "/" + name260 + ".eql").size(), 260);
    EXPECT_EQ(LoadDspExport(folder, name260 + ".eql", dest.data()), 0);
    TakeEvents();

    EXPECT_EQ(SaveDspExport(folder, name261 + ".eql", 5, &dsp), 7);
    EXPECT_THAT(TakeEvents(), ElementsAre(0x12210201));
    EXPECT_FALSE(QFile::exists(folder + "/" + name261 + ".eql"));
    // Puts a real file at the longer path. Without it, a load that ignored the limit would fail
    // just because the file is missing, with result 5 instead of 7.
    QFile::copy(folder + "/" + name260 + ".eql", folder + "/" + name261 + ".eql");
    EXPECT_EQ(LoadDspExport(folder, name261 + ".eql", dest.data()), 7);
    EXPECT_THAT(TakeEvents(), ElementsAre(0x12210101));
}

TEST_F(ContainerTest, SomethingThatIsNoFileInTheFilesPlaceCannotBeOpened) {
    // Opening a FIFO for reading normally waits until a writer appears, so the load has to notice
    // that this is no regular file.
    ASSERT_EQ(mkfifo(Path("x.eql").toLocal8Bit().constData(), 0644), 0);
    Bytes dest;
    EXPECT_EQ(LoadDsp(dest), 4);  // and does not hang
    EXPECT_THAT(TakeEvents(), ElementsAre(0x12210103));

    ASSERT_TRUE(QDir().mkpath(Path("y.eql")));
    GST_CMN_DSPCTL_DSP_INFO_HV470 dsp{};
    EXPECT_EQ(SaveDspExport(Folder(), "y.eql", 0, &dsp), 4);
    EXPECT_THAT(TakeEvents(), ElementsAre(0x12210203));
    EXPECT_TRUE(QFileInfo(Path("y.eql")).isDir());
}

TEST_F(ContainerTest, AnEncipheredBodyIsRaisedTo16WithTheRecordsOwnBytes) {
    // A body of 100 bytes is enciphered over 112, taking the record's bytes
    // 100 to 111 as they are.
    Bytes record = Cat(HeadBytes(4, 2021, 3, 4, 100, 3), Bytes(112));
    Fill(record.data() + 96, 112, 11);
    const UnicodeString path = Path("enc.bin");
    // The length passed is 196, but the record must have 208 readable bytes, because the cipher
    // works in blocks of 16 and the 100 body bytes are rounded up to 112.
    ASSERT_EQ(WriteDataFile(path, record.data(), 96 + 100, true, false), 0);

    const Bytes file = ReadBytes(path.Q());
    ASSERT_EQ(file.size(), 96u + 112u);
    // The header stays in plain form; only the body is enciphered. It is compared with what
    // OpenSSL makes of the same 112 bytes.
    EXPECT_EQ(Bytes(file.begin(), file.begin() + 96), Bytes(record.begin(), record.begin() + 96));
    EXPECT_EQ(Bytes(file.begin() + 96, file.end()), OpensslAes(false, Bytes(record.begin() + 96, record.end())));

    // The buffer needs room for the rounded length as well: reading with a length of 196 fills all
    // 208 bytes, including body bytes 100 to 111.
    Bytes back(96 + 112, 0);
    EXPECT_EQ(ReadDataFile(path, back.data(), 96 + 100, true), 0);
    EXPECT_EQ(back, record);
}

TEST_F(ContainerTest, AFailedWriteKeepsTheOldFileAndLeavesNoTemporaryFile) {
    const UnicodeString path = Path("keep.bin");
    const Bytes old(3000, 0x5A);
    WriteBytes(path.Q(), old);
    chmod(path.Q().toLocal8Bit().constData(), 0640);
    // 2 MiB against a limit of 1 MiB makes the write fail halfway, after data has already gone to
    // the disk. The limit ends with the block, so the same save succeeds afterwards.
    Bytes big(2 << 20);
    Fill(big.data(), big.size(), 9);
    {
        FileSizeLimit limit(1 << 20);
        EXPECT_EQ(WriteDataFile(path, big.data(), static_cast<DWORD>(big.size()), false, true), 20);
    }
    EXPECT_EQ(ReadBytes(path.Q()), old);
    // The old file is whole and alone in the folder, so the partial data was written under another
    // name and has been removed.
    EXPECT_EQ(FolderEntries(Folder().Q()), QStringList{"keep.bin"});
    EXPECT_THAT(TakeEvents(), ElementsAre(0x12210206));  // a write failure itself records nothing

    EXPECT_EQ(WriteDataFile(path, big.data(), static_cast<DWORD>(big.size()), false, true), 0);
    EXPECT_EQ(ReadBytes(path.Q()), big);
    EXPECT_EQ(FolderEntries(Folder().Q()), QStringList{"keep.bin"});
    struct stat st;
    ASSERT_EQ(stat(path.Q().toLocal8Bit().constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);  // the replaced file keeps its permissions
}

TEST_F(ContainerTest, ASaveKilledMidwayLeavesATemporaryFileThatTheNextSaveOfItsTargetRemoves) {
    const UnicodeString path = Path("big.bin");
    Bytes big(2 << 20);
    Fill(big.data(), big.size(), 5);
    // A save whose process is killed while it writes: past its file size
    // limit, the system ends it.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const rlimit limit{1 << 20, 1 << 20};
        setrlimit(RLIMIT_FSIZE, &limit);
        // With the default action the signal kills the process. If it were ignored, the write
        // would merely fail and the save could tidy up after itself.
        signal(SIGXFSZ, SIG_DFL);
        WriteDataFile(path, big.data(), static_cast<DWORD>(big.size()), false, false);
        // Reached only if the save wasn't killed. It leaves at once, without running the parent's
        // remaining tests or exit handlers in the child, and the WIFSIGNALED check then fails.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the save was not killed midway";
    const QStringList left = FolderEntries(Folder().Q());
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(QFileInfo(Path(left[0])).size(), 1 << 20);

    // A save of another target leaves it; so does one of the same target
    // while a running save holds it.
    const Bytes small(100, 3);
    ASSERT_EQ(WriteDataFile(Path("other.bin"), small.data(), 100, false, false), 0);
    EXPECT_TRUE(FolderEntries(Folder().Q()).contains(left[0]));
    {
        // An flock belongs to one opening of a file, so this lock also stands against a save in
        // the same process. It plays the part of a running save, whose temporary file must not be
        // removed; closing the descriptor gives the lock up.
        const int held = ::open(Path(left[0]).toLocal8Bit().constData(), O_RDONLY);
        ASSERT_GE(held, 0);
        ASSERT_EQ(flock(held, LOCK_EX), 0);
        ASSERT_EQ(WriteDataFile(path, small.data(), 100, false, false), 0);
        EXPECT_TRUE(FolderEntries(Folder().Q()).contains(left[0]));
        ::close(held);
    }
    // The next save of the same target removes what the killed one left.
    ASSERT_EQ(WriteDataFile(path, big.data(), static_cast<DWORD>(big.size()), false, false), 0);
    EXPECT_EQ(FolderEntries(Folder().Q()), QStringList({"big.bin", "other.bin"}));
    EXPECT_EQ(ReadBytes(path.Q()), big);
}

TEST_F(ContainerTest, AReadOnlyFileIsNeverReplaced) {
    const UnicodeString path = Path("ro.bin");
    const Bytes old(10, 1);
    WriteBytes(path.Q(), old);
    chmod(path.Q().toLocal8Bit().constData(), 0444);
    const Bytes fresh(20, 2);
    // Replacing a file by renaming needs write permission on the folder only, so result 3 has to
    // come from looking at the old file's own permissions.
    EXPECT_EQ(WriteDataFile(path, fresh.data(), 20, false, true), 3);
    EXPECT_EQ(ReadBytes(path.Q()), old);
    EXPECT_THAT(TakeEvents(), ElementsAre(0x12210206, 0x12210205, 0x12210207));
}

TEST_F(ContainerTest, ALengthOfZeroOpensOnlyOrLeavesTheFileEmpty) {
    const UnicodeString path = Path("z.bin");
    WriteBytes(path.Q(), Bytes(5, 7));
    BYTE untouched = 0x11;
    // A length of 0 succeeds without touching the buffer. Writing with length 0 accepts a null
    // pointer and cuts the five-byte file down to nothing.
    EXPECT_EQ(ReadDataFile(path, &untouched, 0, false), 0);
    EXPECT_EQ(untouched, 0x11);
    EXPECT_EQ(WriteDataFile(path, nullptr, 0, false, false), 0);
    EXPECT_EQ(QFileInfo(path.Q()).size(), 0);
    EXPECT_EQ(ReadDataFile("", &untouched, 1, false), 4);
    EXPECT_EQ(WriteDataFile("", &untouched, 1, false, true), 4);
    // Both events come from the calls with an empty path; the two calls with length 0 record none.
    EXPECT_THAT(TakeEvents(), ElementsAre(0x12210101, 0x12210207));
}

TEST_F(ContainerTest, WriteStreamDataWritesToTheCallersStream) {
    const Bytes data{1, 2, 3, 4};
    EXPECT_EQ(WriteStreamData(nullptr, Path("s.bin"), data.data(), false, true, 4), 4);
    EXPECT_THAT(TakeEvents(), ElementsAre(0x12210207));

    TMemoryStream memory;
    // The first flag says whether the stream is freed after a successful write. This stream lives
    // on the stack and is read below, so the flag must be false.
    EXPECT_EQ(WriteStreamData(&memory, Path("s.bin"), data.data(), false, false, 4), 0);
    ASSERT_EQ(memory.Size(), 4);
    EXPECT_EQ(std::memcmp(memory.Memory(), data.data(), 4), 0);

    WriteBytes(Path("s.bin"), data);
    auto* readOnly = new TFileStream(Path("s.bin"), fmOpenRead);
    // A stream opened for reading can't be written, which gives result 20. Although the flag asks
    // for the stream to be freed, it stays with the caller after a failure.
    EXPECT_EQ(WriteStreamData(readOnly, Path("s.bin"), data.data(), true, true, 4), 20);
    delete readOnly;  // not freed after a failure
    EXPECT_THAT(TakeEvents(), ElementsAre(0x12210206));

    auto* stream = new TFileStream(Path("t.bin"), fmCreate);
    EXPECT_EQ(WriteStreamData(stream, Path("t.bin"), data.data(), true, false, 4), 0);  // freed: closed
    EXPECT_EQ(ReadBytes(Path("t.bin")), data);
}
