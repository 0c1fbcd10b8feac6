// The mixer data file ".vmx" and the unit data file of the registered mixer.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <string>
#include <vector>

#include "Datapath.h"
#include "FileTestSupport.h"
#include "Fileiocommon.h"
#include "Gdataram.h"
#include "Gload.h"
#include "Gsave.h"

using namespace filetest;
using ::testing::ElementsAre;

namespace {

constexpr size_t kBlockOffset = 2118941;
constexpr size_t kBlockSize = 2453783;
constexpr size_t kBodyRaised = 2459376;
constexpr size_t kShortRaised = 2456896;

class MixerFileTest : public FileTest {
protected:
    void SetUp() override {
        FileTest::SetUp();
        Fill(Image(), sizeof(MIXER_DATA_AREA), 1);
        Fill(Cfg(), sizeof(APP_CONFIG_DATA), 2);
        Cfg()->ModelKind = MODEL_KIND_HV470;
        Cfg()->ConnectNo = 1;
        Fill(GetAppData3(), sizeof(GLOBAL_DAT_DATA), 3);
    }

    Bytes Block() { return Bytes(ImageBytes() + kBlockOffset, ImageBytes() + kBlockOffset + kBlockSize); }

    // The plain body the layout gives for the image and the settings record:
    // the HV470 block, zero, the mixer number, zeros, the registration entry,
    // zeros, the project information, the (withheld) global.dat digest, the
    // device and command tables.
    Bytes ExpectedBody() {
        Bytes b(kBodyRaised, 0);
        const BYTE* cfg = CfgBytes();
        std::memcpy(&b[0], ImageBytes() + kBlockOffset, kBlockSize);
        b[2453784] = cfg[14339];
        std::memcpy(&b[2453788], cfg + 14344, 180);
        std::memcpy(&b[2454688], cfg + 14524, 2144);
        std::memcpy(&b[2456896], cfg + 16668, 1440);
        std::memcpy(&b[2458336], cfg + 18108, 1040);
        return b;
    }

    // A staging image as the main window passes it: a settings record and an
    // HV470 block, both filled with a pattern of their own.
    struct Staging {
        Staging() : block(kBlockSize) {
            Fill(&cfg, sizeof cfg, 40);
            Fill(block.data(), block.size(), 41);
        }
        APP_CONFIG_DATA cfg;
        Bytes block;
        Bytes CfgBytes() const {
            auto* p = reinterpret_cast<const BYTE*>(&cfg);
            return Bytes(p, p + sizeof cfg);
        }
    };

    int Load(const UnicodeString& name, Staging& s) { return LoadMixerFile(Folder(), name, &s.cfg, s.block.data()); }
};

}  // namespace

TEST_F(MixerFileTest, TheSavedFileIsTheHeaderAndTheLayoutEncipheredWithTheDefaultKey) {
    ASSERT_EQ(SaveMixerFile(Folder(), "proj", Cfg(), Image()), 0);
    std::vector<QString> texts;
    EXPECT_THAT(TakeEvents(&texts), ElementsAre(0x91210103));
    EXPECT_EQ(texts.at(0).toStdString(), "ファイル書込に成功 proj.vmx");

    const Bytes file = ReadBytes(Path("proj.vmx"));
    ASSERT_EQ(file.size(), 2459472u);
    EXPECT_EQ(Bytes(file.begin(), file.begin() + 96), TodayHead(2459375, 3));
    const Bytes body(file.begin() + 96, file.end());
    const Bytes expected = ExpectedBody();
    EXPECT_TRUE(OpensslAes(true, body) == expected) << "openssl enc -d -aes-128-cbc -nopad";
    EXPECT_TRUE(body == OpensslAes(false, expected));
}

TEST_F(MixerFileTest, LoadingTakesTheBlockAndTheDataPartsOfTheSettingsRecord) {
    ASSERT_EQ(SaveMixerFile(Folder(), "proj", Cfg(), Image()), 0);
    const auto* digest = reinterpret_cast<const BYTE*>(GetAppData3());
    const Bytes digestBefore(digest, digest + 64);
    TakeEvents();

    Staging s;
    Bytes expectedCfg = s.CfgBytes();
    const BYTE* cfg = CfgBytes();
    expectedCfg[14339] = cfg[14339];
    expectedCfg[14340] = 3;
    std::memcpy(&expectedCfg[14344], cfg + 14344, 180 + 2144 + 1440 + 1040);  // registration .. command table
    ASSERT_EQ(Load("proj", s), 0);
    EXPECT_TRUE(s.block == Block());
    EXPECT_EQ(s.CfgBytes(), expectedCfg);
    EXPECT_EQ(Bytes(digest, digest + 64), digestBefore);  // never read back
    std::vector<QString> texts;
    EXPECT_THAT(TakeEvents(&texts), ElementsAre(0x91210102));
    EXPECT_EQ(texts.at(0).toStdString(), "ファイル読込に成功 proj.vmx");
}

TEST_F(MixerFileTest, AShortFormFileLeavesTheDeviceAndCommandTablesAndAnOlderVersionIsConverted) {
    // Written by an earlier version: body 2,456,895 bytes, format version 2.
    Bytes plain = ExpectedBody();
    plain.resize(kShortRaised);
    WriteBytes(Path("old.vmx"), Cat(HeadBytes(2, 2015, 7, 1, 2456895, 3), OpensslAes(false, plain)));

    Staging s;
    Bytes expectedCfg = s.CfgBytes();
    const BYTE* cfg = CfgBytes();
    expectedCfg[14339] = cfg[14339];
    expectedCfg[14340] = 3;
    std::memcpy(&expectedCfg[14344], cfg + 14344, 180 + 2144);
    EXPECT_EQ(Load("old", s), 22);
    EXPECT_TRUE(s.block == Block());
    EXPECT_EQ(s.CfgBytes(), expectedCfg);
    EXPECT_THAT(TakeEvents(), ElementsAre(0x91210102, 0x11150104));
}

TEST_F(MixerFileTest, ARefusedFileChangesNothingOfTheStagingImage) {
    ASSERT_EQ(SaveMixerFile(Folder(), "good", Cfg(), Image()), 0);
    const Bytes good = ReadBytes(Path("good.vmx"));
    TakeEvents();
    const std::vector<DWORD> refused{0x91210102, 0x12150202, 0x12150201};
    struct Case {
        const char* what;
        size_t offset;
        BYTE value;
        int result;
        std::vector<DWORD> events;
    } cases[] = {
        // A body length of 2,459,376 is no length of this file: refused unread.
        {"body length", 84, 0xF0, 8, {0x12150202, 0x12150201}},
        {"tag", 80, 'D', 8, refused},
        {"version", 4, 9, 8, refused},
        {"model kind 0", 88, 0, 21, refused},
        {"model kind 4", 88, 4, 21, refused},
    };
    for (const Case& c : cases) {
        Bytes bad = good;
        bad[c.offset] = c.value;
        WriteBytes(Path("bad.vmx"), bad);
        Staging s;
        const Staging before = s;
        EXPECT_EQ(Load("bad", s), c.result) << c.what;
        EXPECT_EQ(s.CfgBytes(), before.CfgBytes()) << c.what;
        EXPECT_TRUE(s.block == before.block) << c.what;
        EXPECT_EQ(TakeEvents(), c.events) << c.what;
    }
    WriteBytes(Path("bad.vmx"), Bytes(good.begin(), good.end() - 1));
    Staging s;
    const Staging before = s;
    EXPECT_EQ(Load("bad", s), 19);
    EXPECT_TRUE(s.block == before.block);
    EXPECT_THAT(TakeEvents(), ElementsAre(0x12150202));
}

// A header of model kind 1 or 2 passes: the body is HV470 data all the same,
// and the settings record takes the header's model kind.
TEST_F(MixerFileTest, AFileOfAnOlderModelLoadsItsBodyAsHv470DataAndItsModelKind) {
    ASSERT_EQ(SaveMixerFile(Folder(), "proj", Cfg(), Image()), 0);
    const Bytes good = ReadBytes(Path("proj.vmx"));
    for (BYTE kind : {MODEL_KIND_HV680, MODEL_KIND_HV180}) {
        SCOPED_TRACE(int(kind));
        Bytes file = good;
        file[88] = kind;
        WriteBytes(Path("older.vmx"), file);
        Staging s;
        ASSERT_EQ(Load("older", s), 0);
        EXPECT_TRUE(s.block == Block());
        EXPECT_EQ(s.cfg.ModelKind, kind);
        EXPECT_EQ(s.cfg.ConnectNo, CfgBytes()[14339]);
    }
}

// No body of the older family is laid out in the file: with one of its
// models open a save writes nothing and says so only for a path it cannot
// use.
TEST_F(MixerFileTest, NoFileIsWrittenWhileAnOlderModelIsOpen) {
    for (BYTE kind : {MODEL_KIND_HV680, MODEL_KIND_HV180}) {
        SCOPED_TRACE(int(kind));
        GetAppData()->ModelKind = kind;
        EXPECT_EQ(SaveMixerFile(Folder(), "proj", Cfg(), Image()), 0);
        EXPECT_FALSE(QFile::exists(Path("proj.vmx")));
        EXPECT_EQ(SaveMixerFile(Folder() + "missing/", "proj", Cfg(), Image()), 6);
        EXPECT_EQ(SaveUnitData(Cfg(), Image(), 1), 0);
        EXPECT_FALSE(QFile::exists(GetUnitDataPath(1, UNIT_DATA_KIND).Q()));
    }
}

TEST_F(MixerFileTest, TheNameAlwaysGetsTheExtension) {
    ASSERT_EQ(SaveMixerFile(Folder(), "a.vmx", Cfg(), Image()), 0);
    EXPECT_TRUE(QFile::exists(Path("a.vmx.vmx")));
    Staging s;
    EXPECT_EQ(Load("a.vmx", s), 0);
    EXPECT_EQ(Load("a", s), 5);
}

TEST_F(MixerFileTest, AFailedSaveKeepsThePreviousFile) {
    ASSERT_EQ(SaveMixerFile(Folder(), "proj", Cfg(), Image()), 0);
    const Bytes before = ReadBytes(Path("proj.vmx"));
    Fill(Image(), sizeof(MIXER_DATA_AREA), 99);
    TakeEvents();
    {
        FileSizeLimit limit(1 << 20);
        EXPECT_EQ(SaveMixerFile(Folder(), "proj", Cfg(), Image()), 20);
    }
    EXPECT_TRUE(ReadBytes(Path("proj.vmx")) == before);
    EXPECT_EQ(FolderEntries(Folder().Q()), QStringList{"proj.vmx"});
    EXPECT_THAT(TakeEvents(), ElementsAre(0x12210206));
}

TEST_F(MixerFileTest, ReadMixerFileHeadReadsTheHeaderWithoutTestingIt) {
    const Bytes head = HeadBytes(9, 1999, 12, 31, 5, 7);
    WriteBytes(Path("h.vmx"), head);
    FILE_HEAD out;
    EXPECT_EQ(ReadMixerFileHead(Folder(), "h", &out), 0);
    EXPECT_EQ(std::memcmp(&out, head.data(), 96), 0);
    EXPECT_EQ(ReadMixerFileHead(Folder(), "none", &out), 5);
    EXPECT_EQ(ReadMixerFileHead(Folder() + "/none", "h", &out), 6);
    WriteBytes(Path("h.vmx"), Bytes(head.begin(), head.begin() + 95));
    EXPECT_EQ(ReadMixerFileHead(Folder(), "h", &out), 19);
}

TEST_F(MixerFileTest, UnitDataPaths) {
    const QString data = DataFolder();
    EXPECT_EQ(GetUnitDataPath(1, 4).Q(), data + "UnitData/UnitData3_mix1.vmx");
    EXPECT_EQ(GetUnitDataPath(2, 1).Q(), data + "UnitData/UnitData_mix2.vmx");
    EXPECT_EQ(GetUnitDataPath(3, 2).Q(), data + "UnitData/UnitData2_mix3.vmx");
    EXPECT_EQ(GetUnitDataPath(0, 4).Q(), data + "UnitData/UnitData3.prj");
    EXPECT_EQ(GetUnitDataPath(12, 7).Q(), data + "UnitData/UnitData3_mix12.vmx");
}

TEST_F(MixerFileTest, UnitDataIsAMixerDataFileInTheUnitDataFolder) {
    ASSERT_EQ(SaveUnitData(Cfg(), Image(), 1), 0);
    const QString path = GetUnitDataPath(1, UNIT_DATA_KIND).Q();
    EXPECT_THAT(TakeEvents(), ElementsAre(0x91210201, 0x91210103));
    EXPECT_EQ(ReadBytes(path).size(), 2459472u);

    ASSERT_EQ(SaveUnitData(Cfg(), Image(), 1), 0);
    std::vector<QString> texts;
    EXPECT_THAT(TakeEvents(&texts), ElementsAre(0x12210206, 0x12210206, 0x91210103));
    EXPECT_EQ(texts.at(2).toStdString(), "ファイル書込に成功 UnitData3_mix1.vmx");

    Staging s;
    EXPECT_EQ(LoadUnitData(&s.cfg, s.block.data(), 1), 0);
    EXPECT_TRUE(s.block == Block());
    EXPECT_EQ(LoadUnitData(&s.cfg, s.block.data(), 2), 5);

    // Mixer number 0 names a ".prj" file, but the mixer data file is ".vmx".
    ASSERT_EQ(SaveUnitData(Cfg(), Image(), 0), 0);
    EXPECT_TRUE(QFile::exists(QFileInfo(path).path() + "/UnitData3.vmx"));
    EXPECT_EQ(LoadUnitData(&s.cfg, s.block.data(), 0), 0);
}

TEST_F(MixerFileTest, UnitDataWithoutAFolderOrAPath) {
    ASSERT_TRUE(QDir().mkpath(DataFolder()));
    WriteBytes(DataFolder() + "UnitData", Bytes(1, 0));  // a file where the folder belongs
    EXPECT_EQ(SaveUnitData(Cfg(), Image(), 1), 2);
    std::vector<QString> texts;
    EXPECT_THAT(TakeEvents(&texts), ElementsAre(0x12210402));
    EXPECT_EQ(texts.at(0), "フォルダ生成 アクセス権なし " + GetUnitDataPath(1, UNIT_DATA_KIND).Q());

    ScopedPublic longPublic("/tmp/" + std::string(240, 'p'));  // the path grows past 260
    Staging s;
    EXPECT_EQ(LoadUnitData(&s.cfg, s.block.data(), 1), 1);
    EXPECT_EQ(SaveUnitData(Cfg(), Image(), 1), 1);
}

// The main window opens a file chosen in its dialog by the folder and the
// name without the extension, whatever the case of the extension: a file
// named elsewhere may carry ".VMX". The console's own lower-case file comes
// first where both are; the stem is taken as it is, and nothing but a
// mixer data file is opened.
TEST_F(MixerFileTest, AMixerDataFileOpensWhateverTheCaseOfItsExtension) {
    const struct {
        const char* what;
        std::vector<const char*> files;  // the first holds project "first", the next "second"
        const char* name;                // as the main window passes it
        int result;
        const char* read;     // the file the load names in its log
        const char* project;  // and the project it takes
    } cases[] = {
        {"lower case", {"show.vmx"}, "show", 0, "show.vmx", "first"},
        {"upper case", {"SHOW.VMX"}, "SHOW", 0, "SHOW.VMX", "first"},
        {"mixed case", {"Show.VmX"}, "Show", 0, "Show.VmX", "first"},
        {"a stem that ends in the extension", {"a.vmx.VMX"}, "a.vmx", 0, "a.vmx.VMX", "first"},
        {"both cases: the console's own", {"show.VMX", "show.vmx"}, "show", 0, "show.vmx", "second"},
        {"no extension", {"show"}, "show", FILE_RES_NO_FILE, nullptr, nullptr},
        {"a project file", {"show.prj"}, "show", FILE_RES_NO_FILE, nullptr, nullptr},
        {"the stem in another case", {"SHOW.VMX"}, "show", FILE_RES_NO_FILE, nullptr, nullptr},
    };
    const char* projects[] = {"first", "second"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(Folder().Q()).removeRecursively();
        QDir().mkpath(Folder().Q());
        for (size_t i = 0; i < c.files.size(); ++i) {
            std::memset(Cfg()->ProjectName, 0, sizeof Cfg()->ProjectName);
            std::strcpy(Cfg()->ProjectName, projects[i]);
            ASSERT_EQ(SaveMixerFile(Folder(), "made", Cfg(), Image()), 0);
            ASSERT_TRUE(QFile::rename(Path("made.vmx"), Path(c.files[i])));
        }
        TakeEvents();
        FILE_HEAD head{};
        EXPECT_EQ(ReadMixerFileHead(Folder(), c.name, &head), c.result);
        Staging s;
        const Bytes untouched = s.CfgBytes();
        EXPECT_EQ(Load(c.name, s), c.result);
        std::vector<QString> texts;
        TakeEvents(&texts);
        if (c.result != 0) {
            EXPECT_EQ(s.CfgBytes(), untouched);
            continue;
        }
        EXPECT_EQ(+head.DataLength, 2459375u);
        EXPECT_STREQ(s.cfg.ProjectName, c.project);
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts.back().toStdString(), std::string("ファイル読込に成功 ") + c.read);
        EXPECT_EQ(FolderEntries(Folder().Q()).size(), static_cast<int>(c.files.size())) << "nothing written";
    }
}
