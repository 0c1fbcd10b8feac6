// The File menu's import and export commands: the EQ and dynamics library
// files of the active channel and the pattern memory files, written and
// loaded back through the commands and their file dialogs.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "BoxRecorder.h"
#include "CommandMain.h"
#include "Datafolder.h"
#include "Dialogs.h"
#include "Filerecords.h"
#include "Getdata.h"
#include "Gload.h"
#include "Hvclipboard.h"
#include "Hvcommon.h"
#include "Hvmixercomm.h"
#include "MainTestSupport.h"
#include "MainWindowFixture.h"
#include "Mainviewstate.h"
#include "SetterImage.h"
#include "TestSupport.h"

using hvtest::Dsp470OfCh;

namespace {

// Fixture for the tests below: each starts offline with a new main form and an emptied export
// folder. The tests append bare file names to folder, so it has to end in a slash.
class ImportExport : public hvtest::MainFormTest<> {
protected:
    void SetUp() override {
        hvtest::MakeHv470Image(CONNECT_MODE_OFFLINE);
        folder = GetDataFolder() + "exports/";
        // Emptied before every test, because a file left by an earlier one would upset the checks
        // on which files exist.
        QDir(folder.Q()).removeRecursively();
        QDir().mkpath(folder.Q());
        main = NewMainForm();
        Cmd().Clipboard() = new THvClipboard();
        ViewStateOf(*main).SetViewMode(0);
        ViewStateOf(*main).SetViewTab(0);
        // Tab 0 with channel 4 active. The library commands take no channel argument and work on
        // this one, so a test changes channel by calling this setter again.
        ViewStateOf(*main).SetTabActChNum(0, 4);
    }
    maintest::TCommandMain Cmd() { return maintest::TCommandMain(*main); }
    UnicodeString folder;
};

// Bounded to 16 because a name that fills the field has no terminating zero.
std::string PatternName(int slot) {
    const char* n = GetPatternDataHv470(slot)->PatternName;
    return std::string(n, strnlen(n, 16));
}
// Clears all 16 bytes first, so a shorter name leaves no tail of the old one. The name may have at
// most 16 characters, as the copy does not check its length.
void SetPatternName(int slot, const char* name) {
    char* n = GetPatternDataHv470(slot)->PatternName;
    std::memset(n, 0, 16);
    std::memcpy(n, name, std::strlen(name));
}

}  // namespace

TEST_F(ImportExport, LibraryFilesOfTheActiveChannelLoadBack) {
    // Both values differ from the 0 and 1 that the import loop resets to, so a loaded part can be
    // told from an untouched one.
    Dsp470OfCh(4).Eq.EqBand[1].Gain = 40;
    Dsp470OfCh(4).Dynamics.DynCompRatio = 7;
    {
        // The answer has no extension, and the file is then looked for as vocal.eql, so the export
        // has to add the default one.
        maintest::FileAnswers dialog({folder + "vocal"});
        EXPECT_TRUE(Cmd().ExportDspLibrary(1));
        ASSERT_EQ(dialog.requests.size(), 1u);
        EXPECT_EQ(dialog.requests[0].defaultExt, "eql");
        EXPECT_EQ(dialog.requests[0].filter, LoadResStr(1008));
    }
    ASSERT_TRUE(QFile::exists((folder + "vocal.eql").Q()));
    {
        maintest::FileAnswers dialog({folder + "vocal.dyn"});
        EXPECT_TRUE(Cmd().ExportDspLibrary(0)) << "the DYNAMICS export";
    }
    QFile eql((folder + "vocal.eql").Q()), dyn((folder + "vocal.dyn").Q());
    ASSERT_TRUE(eql.open(QIODevice::ReadOnly) && dyn.open(QIODevice::ReadOnly));
    // With equal bytes, the content cannot tell an EQ file from a dynamics file.
    EXPECT_EQ(eql.readAll(), dyn.readAll()) << "both write the channel's whole record";

    // Import onto another channel: the extension decides the part.
    ViewStateOf(*main).SetTabActChNum(0, 6);
    // eq and dyn say which part should arrive. For vocal.dyn answered Yes, the gain stays 0 while
    // the ratio goes from 1 to 7.
    struct Case {
        const char* file;
        int answer;
        bool eq, dyn;
    } cases[] = {
        {"vocal.eql", mrNo, false, false},
        {"vocal.eql", mrYes, true, false},
        {"vocal.dyn", mrYes, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.file << " " << c.answer);
        // Reset for each row: the second loads a gain of 40, which the third would otherwise
        // mistake for its own result.
        Dsp470OfCh(6).Eq.EqBand[1].Gain = 0;
        Dsp470OfCh(6).Dynamics.DynCompRatio = 1;
        maintest::FileAnswers dialog({folder + c.file});
        hvtest::BoxRecorder boxes(c.answer);
        EXPECT_EQ(Cmd().ImportDspLibrary(1), c.answer == mrYes) << "through the EQUALIZER item, whatever the file";
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].text, LoadResStr(7042).ToUtf8());
        EXPECT_EQ(Dsp470OfCh(6).Eq.EqBand[1].Gain == 40, c.eq);
        EXPECT_EQ(Dsp470OfCh(6).Dynamics.DynCompRatio == 7, c.dyn);
    }
}

TEST_F(ImportExport, AStereoChannelExportsThePairsFirstChannel) {
    Dsp470OfCh(4).ChLink = 1;
    Dsp470OfCh(5).ChLink = 1;
    ViewStateOf(*main).SetTabActChNum(0, 5);
    maintest::FileAnswers dialog({folder + "pair.eql"});
    ASSERT_TRUE(Cmd().ExportDspLibrary(1));
    FILE_EXPORT_DSP_HV470 file{};
    ASSERT_EQ(LoadDspExport(folder, "pair.eql", reinterpret_cast<BYTE*>(&file)), 0);
    EXPECT_EQ(+file.ChNo, 4);
}

TEST_F(ImportExport, FilesThatCannotBeWrittenOrReadAreReported) {
    // One recorder spans the whole test, so the expected counts are running totals: 1, 3, 4 and 4
    // again. Its Yes also lets the library import get past its question to the read.
    hvtest::BoxRecorder boxes(mrYes);
    {
        // SetUp makes only the export folder, not these subfolders, so the file cannot be created.
        maintest::FileAnswers dialog({folder + "missing/deeper/x.eql"});
        Cmd().ExportDspLibrary(1);
    }
    EXPECT_EQ(boxes.boxes.size(), 1u) << "the export that could not be written";
    {
        maintest::FileAnswers dialog({folder + "absent.eql"});
        Cmd().ImportDspLibrary(1);
    }
    EXPECT_EQ(boxes.boxes.size(), 3u) << "the question, then the file that could not be read";
    {
        maintest::FileAnswers dialog({folder + "absent.pal"});
        // Offline, a pattern import asks nothing first, so the failed read adds a single box.
        Cmd().ImportPattern(PATTERN_ALL);
    }
    EXPECT_EQ(boxes.boxes.size(), 4u);
    // Another extension writes nothing and says nothing.
    {
        maintest::FileAnswers dialog({folder + "notes.txt"});
        // True although no file is written: the result does not prove that an export took place.
        EXPECT_TRUE(Cmd().ExportPattern(3));
    }
    EXPECT_EQ(boxes.boxes.size(), 4u);
    EXPECT_FALSE(QFile::exists((folder + "notes.txt").Q()));
    // A cancelled dialog is a command not done.
    maintest::FileAnswers cancel({""});
    EXPECT_FALSE(Cmd().ExportPattern(3));
    EXPECT_FALSE(Cmd().ImportDspLibrary(0));
}

TEST_F(ImportExport, PatternFilesLoadBackIntoTheChosenSlots) {
    for (int i = 0; i < kPatternSlotCount; ++i) SetPatternName(i, ("P" + std::to_string(i)).c_str());
    {
        // The answers are used in order: one.pal for slot 3, then all, which gains its extension
        // and is read back below as all.pal.
        maintest::FileAnswers dialog({folder + "one.pal", folder + "all"});
        EXPECT_TRUE(Cmd().ExportPattern(3)) << "either pattern extension serves either choice";
        EXPECT_TRUE(Cmd().ExportPattern(PATTERN_ALL));
        ASSERT_EQ(dialog.requests.size(), 2u);
        EXPECT_EQ(dialog.requests[0].defaultExt, "ptn");
        EXPECT_EQ(dialog.requests[0].filter, LoadResStr(1011));
        EXPECT_EQ(dialog.requests[1].defaultExt, "pal");
        EXPECT_EQ(dialog.requests[1].filter, LoadResStr(1010));
    }
    auto file = std::make_unique<FILE_EXPORT_PATTERN_HV470>();
    ASSERT_EQ(LoadPatternExport(folder, "one.pal", reinterpret_cast<BYTE*>(file.get())), 0);
    // The single pattern keeps its own index in the file and is not moved to the front.
    for (int i = 0; i < kPatternSlotCount; ++i) EXPECT_EQ(file->Present[i] != 0, i == 3) << i;

    // Blanked so that a name found later can only have come from a file.
    for (int i = 0; i < kPatternSlotCount; ++i) SetPatternName(i, "");
    {
        // One slot chosen: the file's first present pattern goes there.
        maintest::FileAnswers dialog({folder + "one.pal"});
        EXPECT_TRUE(Cmd().ImportPattern(10));
    }
    EXPECT_EQ(PatternName(10), "P3");
    EXPECT_EQ(PatternName(3), "") << "not its own slot";
    {
        maintest::FileAnswers dialog({folder + "all.pal"});
        EXPECT_TRUE(Cmd().ImportPattern(PATTERN_ALL));
    }
    // Slot 3 was still blank after the single import, so its name shows that this file fills each
    // slot from its own index.
    for (int i : {0, 3, 31}) EXPECT_EQ(PatternName(i), "P" + std::to_string(i));
}

TEST_F(ImportExport, AnOnlinePatternImportAsksFirstAndMutesWhileItRuns) {
    for (int i = 0; i < kPatternSlotCount; ++i) SetPatternName(i, ("P" + std::to_string(i)).c_str());
    {
        maintest::FileAnswers dialog({folder + "one.ptn"});
        // Exported while still offline, so the boxes counted later belong to the imports alone.
        ASSERT_TRUE(Cmd().ExportPattern(3));
    }
    SetPatternName(10, "");
    GetAppData()->ConnectMode = CONNECT_MODE_ONLINE;
    {
        maintest::FileAnswers dialog({folder + "one.ptn"});
        hvtest::BoxRecorder cancel(mrCancel);
        EXPECT_FALSE(Cmd().ImportPattern(10));
        ASSERT_EQ(cancel.boxes.size(), 1u);
        EXPECT_EQ(cancel.boxes[0].text, LoadResStr(1999).ToUtf8());
        EXPECT_EQ(PatternName(10), "") << "Cancel reads nothing";
    }
    // OK: the pattern is taken while muted. No link is here to synchronise the
    // mixer, which is reported, inside the import.
    std::vector<int> muteAtBox;
    // The flag is sampled as each box opens, because it is back to 0 once the command returns.
    auto previous = SetMessageDlgHook([&](const UnicodeString&, TMsgDlgType, TMsgDlgButtons) {
        muteAtBox.push_back(GetAppData()->MuteFlag);
        return mrOk;
    });
    maintest::FileAnswers dialog({folder + "one.ptn"});
    EXPECT_TRUE(Cmd().ImportPattern(10));
    // Restored before the assertions: a failing ASSERT leaves the test at once, and the hook
    // refers to the local vector.
    SetMessageDlgHook(previous);
    EXPECT_EQ(PatternName(10), "P3");
    ASSERT_EQ(muteAtBox.size(), 2u);
    EXPECT_EQ(muteAtBox[0], 0) << "the question";
    EXPECT_EQ(muteAtBox[1], 1) << "the failed synchronisation, during the import";
    // The mute is lifted even though the synchronisation failed.
    EXPECT_EQ(GetAppData()->MuteFlag, 0);
}
