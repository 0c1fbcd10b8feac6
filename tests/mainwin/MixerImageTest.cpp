// The PC-side image of the registered mixer and its unit data file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTimer>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "Appcfg.h"
#include "Datapath.h"
#include "Fileiocommon.h"
#include "Gdataram.h"
#include "Getdata.h"
#include "Gload.h"
#include "HostingMain.h"
#include "Hvcommon.h"
#include "Hvmixercomm.h"
#include "LinkTestSupport.h"
#include "Log.h"
#include "Logcodes.h"
#include "MainWindowFixture.h"
#include "Mainshared.h"
#include "ScreenMain.h"
#include "SetterImage.h"
#include "StdCtrls.h"
#include "Storedimage.h"

using namespace maintest;

namespace {

// These tests drive TScreenMain on a hosted, offline main window and compare the copies of the
// mixer's data: the live data, the window's image of it, a staging area and the unit data file of
// registration number 1. Storing takes the live data into the image and restoring brings it back;
// saving writes the file, and loading reads it through the staging area into both. Most tests put
// a different channel name into each copy, so the name found afterwards tells where the data came
// from. Each test starts and ends without a unit data file, since one left behind would change
// what the next load finds.
class MixerImage : public hvtest::MainFormTest<> {
protected:
    void SetUp() override {
        hvtest::MakeHv470Image(CONNECT_MODE_OFFLINE);
        GetAppData()->ConnectNo = 1;
        main = NewHostingMain(&calls);
        QFile::remove(UnitFile());
    }
    void TearDown() override {
        // The window goes first, so it cannot write the file again after the removal.
        main.reset();
        QFile::remove(UnitFile());
        MainWindowTest::TearDown();
    }
    static QString UnitFile() { return GetUnitDataPath(1, UNIT_DATA_KIND).Q(); }
    BYTE* Live() { return reinterpret_cast<BYTE*>(GetAppData2()); }
    // The window's image, read out plain.
    std::vector<BYTE> Image() {
        std::vector<BYTE> image(MIXER_DATA_AREA_SIZE);
        MixerImageOf(*main).CopyTo(image.data());
        return image;
    }
    // The buffer handed to Take must hold MIXER_DATA_AREA_SIZE bytes. A uniform value makes bytes
    // that a later copy did or did not reach easy to tell apart.
    void FillImage(BYTE value) {
        const std::vector<BYTE> image(MIXER_DATA_AREA_SIZE, value);
        MixerImageOf(*main).Take(image.data());
    }
    // A name that shows which image a channel's record came from.
    static void Name(GST_CMN_CURRENT_DATA_FMT_HV470* cur, const char* name) {
        // Clearing the field first keeps the tail of a longer name from showing: "NEW" over
        // "SAVED" would otherwise read "NEWED". The length is not checked here, so callers pass
        // names that fit the field.
        std::memset(cur->ChName[3], 0, sizeof cur->ChName[3]);
        std::memcpy(cur->ChName[3], name, std::strlen(name));
    }
    static std::string NameOf(const BYTE* image) {
        const auto* area = reinterpret_cast<const MIXER_DATA_AREA*>(image);
        // The scan stops after 8 bytes, so a field without an ending zero still gives a name.
        return std::string(area->CurDataHv470.ChName[3], strnlen(area->CurDataHv470.ChName[3], 8));
    }

    Calls calls;
};

}  // namespace

TEST_F(MixerImage, OnlyRegistrationNumberOneHasAnImage) {
    Name(GetCurDataHv470(), "LIVE");
    // With a zeroed image, an empty name after StoreMixerImage(2) shows that nothing was stored,
    // and "LIVE" surviving RestoreMixerImage(0) shows that the zeros were not copied back.
    FillImage(0);
    TScreenMain(*main).StoreMixerImage(2);
    EXPECT_EQ(NameOf(Image().data()), "");
    TScreenMain(*main).RestoreMixerImage(0);
    EXPECT_EQ(NameOf(Live()), "LIVE");

    TScreenMain(*main).StoreMixerImage(1);
    EXPECT_EQ(NameOf(Image().data()), "LIVE");
    // Only the live data changes here, so "LIVE" can return from nowhere but the image.
    Name(GetCurDataHv470(), "EDITED");
    TScreenMain(*main).RestoreMixerImage(1);
    EXPECT_EQ(NameOf(Live()), "LIVE");
}

TEST_F(MixerImage, StagingKeepsTheCommunicationLogSwitch) {
    APP_CONFIG_DATA* cfg = GetAppData();
    cfg->DebugFlag = 1;
    TScreenMain(*main).SaveToStaging();
    // The area is null until something stages data, so the pointer is fetched after SaveToStaging.
    // The configuration record lies at its start.
    auto* staged = reinterpret_cast<APP_CONFIG_DATA*>(UnitStagingOf(*main));
    staged->DebugFlag = 0;
    // This second change shows that the staged record really is taken over, and that DebugFlag is
    // held back on purpose.
    staged->AutoConnect = 1;
    TScreenMain(*main).LoadFromStaging();
    EXPECT_EQ(cfg->DebugFlag, 1);
    EXPECT_EQ(cfg->AutoConnect, 1);
}

TEST_F(MixerImage, StagedRecordOfAnotherModelLeavesTheImage) {
    FillImage(0x5A);
    TScreenMain(*main).SaveToStaging();
    auto* staged = reinterpret_cast<APP_CONFIG_DATA*>(UnitStagingOf(*main));
    staged->ModelKind = MODEL_KIND_HV680;
    // The data block follows the configuration record in the staging area. Its zeros differ from
    // the 0x5A in the image, so a copy would show at kHv470BlockOffset.
    std::memset(UnitStagingOf(*main) + APP_CONFIG_DATA_SIZE, 0, 16);
    TScreenMain(*main).LoadFromStaging();
    EXPECT_EQ(GetAppData()->ModelKind, MODEL_KIND_HV680);
    EXPECT_EQ(Image()[0], 0x5A);
    EXPECT_EQ(Image()[kHv470BlockOffset], 0x5A);

    // Only the model changes; the staged zeros are still there because LoadFromStaging leaves the
    // area in place. Now byte 0 of the image becomes the model kind and the block's first byte
    // goes from 0x5A to 0.
    staged->ModelKind = MODEL_KIND_HV470;
    TScreenMain(*main).LoadFromStaging();
    EXPECT_EQ(Image()[0], MODEL_KIND_HV470);
    EXPECT_EQ(Image()[kHv470BlockOffset], 0);
}

TEST_F(MixerImage, UnitDataFileIsWrittenAtDisconnectAndReadAtStart) {
    Name(GetCurDataHv470(), "SAVED");
    ASSERT_TRUE(TScreenMain(*main).SaveMixerData(false));
    ASSERT_TRUE(QFile::exists(UnitFile()));

    // The next run: new data, then the unit data file of the registered mixer.
    main.reset();
    hvtest::MakeHv470Image(CONNECT_MODE_OFFLINE);
    GetAppData()->ConnectNo = 1;
    main = NewHostingMain(&calls);
    // The live data now differs from the file, so "SAVED" below must have been read from it.
    Name(GetCurDataHv470(), "NEW");
    BoxRecorder boxes;
    ASSERT_TRUE(TScreenMain(*main).LoadMixerData(true));
    EXPECT_EQ(NameOf(Live()), "SAVED");
    EXPECT_EQ(NameOf(Image().data()), "SAVED");
    EXPECT_EQ(GetAppData()->ConnectNo, 1);
    EXPECT_EQ(GetAppData()->ModelKind, MODEL_KIND_HV470);
    EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(MixerImage, TheStagingAreaIsHeldOnlyWhileAReadRuns) {
    EXPECT_EQ(UnitStagingOf(*main), nullptr) << "no read has run";
    Name(GetCurDataHv470(), "SAVED");
    ASSERT_TRUE(TScreenMain(*main).SaveMixerData(false));
    ASSERT_TRUE(TScreenMain(*main).LoadMixerData(true));
    EXPECT_EQ(NameOf(Live()), "SAVED");
    EXPECT_EQ(UnitStagingOf(*main), nullptr) << "a read frees it when it ends";

    // A read that runs while another's message box shows shares the area and
    // leaves it to the outer read, which is still staging its data.
    QFile::remove(UnitFile());
    BYTE* outer = nullptr;
    bool sharedAndKept = false;
    int boxes = 0;
    const TMessageDlgHook previous = SetMessageDlgHook([&](const UnicodeString&, TMsgDlgType, TMsgDlgButtons) {
        // The outer load finds no file and shows box 1; the load started here shows box 2, where
        // the count stops a further nesting. Both return false, and the count ends at 2.
        if (++boxes == 1) {
            outer = UnitStagingOf(*main);
            EXPECT_FALSE(TScreenMain(*main).LoadMixerData(true));
            // The null test matters: without it, two null pointers would count as a shared area.
            sharedAndKept = outer && UnitStagingOf(*main) == outer;
        }
        return static_cast<int>(mrOk);
    });
    EXPECT_FALSE(TScreenMain(*main).LoadMixerData(true));
    // The hook refers to locals of this test, so it must not outlive them.
    SetMessageDlgHook(previous);
    EXPECT_EQ(boxes, 2);
    EXPECT_TRUE(sharedAndKept);
    EXPECT_EQ(UnitStagingOf(*main), nullptr);
}

TEST_F(MixerImage, FileWrittenAtTheDropIsTheImageOfThatMoment) {
    Name(GetCurDataHv470(), "ATDROP");
    std::vector<BYTE> atDrop(Live(), Live() + MIXER_DATA_AREA_SIZE);
    // The write runs while the event loop turns: a notice applied meanwhile
    // changes the live data and the image, not what is being written.
    bool applied = false;
    // A zero timer fires only when the event loop turns, and the first turn after this line is
    // inside SaveMixerData.
    QTimer::singleShot(0, [&] {
        TDataCriticalSection scope(true);
        Name(GetCurDataHv470(), "LATER");
        std::vector<BYTE> image = Image();
        Name(&reinterpret_cast<MIXER_DATA_AREA*>(image.data())->CurDataHv470, "LATER");
        // The end of the block changes too, so a writer still reading from the image would be
        // caught even if the name had already gone out.
        std::memset(image.data() + kHv470BlockOffset + kHv470BlockSize - 64, 0xA5, 64);
        MixerImageOf(*main).Take(image.data());
        applied = true;
    });
    ASSERT_TRUE(TScreenMain(*main).SaveMixerData(false));
    EXPECT_TRUE(applied) << "the loop turned during the write";

    APP_CONFIG_DATA cfg{};
    std::vector<BYTE> block(kHv470BlockSize);
    // The file is read into separate buffers, which leaves the live data and the image as the
    // notice made them.
    ASSERT_EQ(LoadUnitData(&cfg, block.data(), 1), FILE_RES_OK);
    EXPECT_TRUE(std::equal(block.begin(), block.end(), atDrop.begin() + kHv470BlockOffset));
    EXPECT_EQ(NameOf(Live()), "LATER");
}

TEST_F(MixerImage, ConvertedFileIsReportedAfterTheDataIsOpen) {
    Name(GetCurDataHv470(), "OLDFMT");
    ASSERT_TRUE(TScreenMain(*main).SaveMixerData(false));
    // An older format version in the header: loaded and converted.
    QFile file(UnitFile());
    // ReadWrite keeps the existing contents, so only the four version bytes at offset 4 change;
    // WriteOnly would empty the file.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const DWORD version = 3;
    file.seek(4);
    file.write(reinterpret_cast<const char*>(&version), sizeof version);
    file.close();

    Name(GetCurDataHv470(), "OTHER");
    BoxRecorder boxes;
    ASSERT_TRUE(TScreenMain(*main).LoadMixerData(true));
    EXPECT_EQ(NameOf(Live()), "OLDFMT");
    EXPECT_EQ(boxes.texts, std::vector<std::string>{LoadResStr(7052).ToUtf8()});
}

TEST_F(MixerImage, MissingUnitFileIsReportedOnlyWhenAsked) {
    Name(GetCurDataHv470(), "KEEP");
    {
        // The first recorder ends with this scope, so the boxes of the two loads are counted
        // apart.
        BoxRecorder boxes;
        EXPECT_FALSE(TScreenMain(*main).LoadMixerData(false));
        EXPECT_TRUE(boxes.texts.empty());
    }
    BoxRecorder boxes;
    EXPECT_FALSE(TScreenMain(*main).LoadMixerData(true));
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(NameOf(Live()), "KEEP") << "a failed load changes nothing";
}

TEST_F(MixerImage, UnwritableUnitFileIsShownAndReportedAsFailure) {
    // A folder where the file should be makes the write fail.
    QDir().mkpath(UnitFile());
    BoxRecorder boxes;
    EXPECT_FALSE(TScreenMain(*main).SaveMixerData(false));
    EXPECT_EQ(boxes.texts.size(), 1u);
    // QFile::remove in TearDown does not delete a folder, so it has to go here or later tests
    // could not write their file.
    QDir(UnitFile()).removeRecursively();
}

TEST_F(MixerImage, ValidateMixerOpensTheImageForItsModel) {
    std::vector<BYTE> image = Image();
    Name(&reinterpret_cast<MIXER_DATA_AREA*>(image.data())->CurDataHv470, "IMAGE");
    // Byte 0 of the image holds the model kind, by which ValidateMixer opens it.
    image[0] = MODEL_KIND_HV470;
    MixerImageOf(*main).Take(image.data());
    // Starting from 0 shows that ValidateMixer itself sets the number to 1.
    GetAppData()->ConnectNo = 0;
    TScreenMain(*main).ValidateMixer(1, false);
    EXPECT_EQ(NameOf(Live()), "IMAGE");
    EXPECT_EQ(GetAppData()->ConnectNo, 1);
    EXPECT_EQ(MixerNameLabelOf(*main)->Caption(), LoadResStr(1007));
}

// The day log tells of a unit data file only when one was written: the
// older family's data has no such file, so leaving an older mixer writes
// neither the file nor the line.
TEST_F(MixerImage, TheDayLogTellsOfAUnitDataWriteOnlyWhenAFileWasWritten) {
    auto& log = commtest::EventLogLines::Instance();
    for (const BYTE kind : {MODEL_KIND_HV470, MODEL_KIND_HV680, MODEL_KIND_HV180}) {
        SCOPED_TRACE(int(kind));
        if (kind == MODEL_KIND_HV470) hvtest::MakeHv470Image(CONNECT_MODE_OFFLINE);
        else hvtest::MakeOldImage(kind, CONNECT_MODE_OFFLINE);
        GetAppData()->ConnectNo = 1;
        // The first round leaves a file behind, which would make the older models' rounds look as
        // if they had written one.
        QFile::remove(UnitFile());
        log.Start();
        BoxRecorder boxes;
        EXPECT_TRUE(TScreenMain(*main).SaveMixerData(false));
        WriteLog(EV_MIXER_DISCONNECT, LOG_CAT_UI);  // a line after the save, to know the log has caught up
        ASSERT_TRUE(log.WaitFor("11220102", 5000)) << log.Text();
        const bool written = kind == MODEL_KIND_HV470;
        EXPECT_EQ(QFile::exists(UnitFile()), written);
        // Since the later line has already arrived, a missing line here means it was not written,
        // not that it is still on its way.
        EXPECT_EQ(log.Has("11020202"), written) << log.Text();
        EXPECT_TRUE(boxes.texts.empty());
        EXPECT_EQ(Image()[0], kind) << "the image keeps the console's data all the same";
    }
}
