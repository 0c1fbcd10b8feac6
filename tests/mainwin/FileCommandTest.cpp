// The File menu's commands on the real main window: new data, open, save,
// save as and quit offline against the data folder, with the offer to save
// edited data; and online against the fake mixer, where a load asks first
// and holds the mute flag only while it runs.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QWidget>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "BoxRecorder.h"
#include "Chtopology.h"
#include "CommandMain.h"
#include "Datafolder.h"
#include "Datapath.h"
#include "Dialogs.h"
#include "Fileiocommon.h"
#include "Filerecords.h"
#include "Getdata.h"
#include "Gsave.h"
#include "HostingMain.h"
#include "Hvcommon.h"
#include "Hvcrypt.h"
#include "Hvmixercomm.h"
#include "Initdata.h"
#include "MainTestSupport.h"
#include "MainWindowFixture.h"
#include "Mainform.h"
#include "Mainmenu.h"
#include "Maintoolpnl.h"
#include "Mainviewslots.h"
#include "OnlineFixture.h"
#include "ScreenMain.h"
#include "Setdata.h"
#include "Storedimage.h"
#include "TestSupport.h"

namespace {

UnicodeString Folder() {
    const UnicodeString folder = GetDataFolder() + "shows/";
    QDir().mkpath(folder.Q());
    return folder;
}

QByteArray FileBytes(const UnicodeString& path) {
    QFile f(path.Q());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

std::string ChName(int ch) {
    const char* n = GetCurDataHv470()->ChName[ch];
    return std::string(n, strnlen(n, 8));
}
void SetChName(int ch, const char* name) {
    std::memset(GetCurDataHv470()->ChName[ch], 0, 8);
    std::memcpy(GetCurDataHv470()->ChName[ch], name, std::strlen(name));
}

class FileCommands : public hvtest::MainFormTest<> {
protected:
    void SetUp() override {
        AllocGlobalData();
        QDir(Folder().Q()).removeRecursively();
        main = maintest::NewHostingMain(&calls);
        FormOf(*main).AfterConstruction();
        HasDataOf(*main) = 1;
    }
    maintest::TCommandMain Cmd() { return maintest::TCommandMain(*main); }
    maintest::TScreenMain Screen() { return maintest::TScreenMain(*main); }
    maintest::Calls calls;
};

}  // namespace

TEST_F(FileCommands, SaveAsSaveNewAndOpenMakeARoundTrip) {
    const UnicodeString folder = Folder();
    SetChName(3, "VOCAL");
    {
        maintest::FileAnswers dialog({folder + "show"});
        hvtest::BoxRecorder boxes;
        Cmd().UIMenuFileSaveAsClick(nullptr);
        ASSERT_EQ(dialog.requests.size(), 1u);
        EXPECT_TRUE(dialog.requests[0].save);
        EXPECT_EQ(dialog.requests[0].defaultExt, "vmx");
        EXPECT_EQ(dialog.requests[0].filter, LoadResStr(1001));
        EXPECT_TRUE(dialog.requests[0].fileName.IsEmpty());
        EXPECT_TRUE(boxes.boxes.empty());
    }
    ASSERT_TRUE(QFile::exists((folder + "show.vmx").Q())) << "the dialog's default extension";
    EXPECT_EQ(Cmd().CurrentFileName(), "show");
    EXPECT_EQ(Cmd().CurrentFileDir(), folder);
    EXPECT_NE(FormOf(*main).Caption().Pos("show"), 0);
    EXPECT_EQ(Cmd().ConfirmSave(), 0) << "saved data is not offered again";

    // Save writes the same file again, without a dialog.
    SetChName(3, "CHOIR");
    {
        maintest::FileAnswers dialog({});
        Cmd().UIMenuFileSaveClick(nullptr);
        EXPECT_TRUE(dialog.requests.empty());
    }
    EXPECT_EQ(Cmd().ConfirmSave(), 0);

    // New: nothing to offer; the name goes, the folder stays; Save then asks for a name.
    Cmd().UIMenuFileNewClick(nullptr);
    EXPECT_NE(ChName(3), "CHOIR");
    EXPECT_TRUE(Cmd().CurrentFileName().IsEmpty());
    EXPECT_EQ(Cmd().CurrentFileDir(), folder);
    {
        maintest::FileAnswers dialog({""});
        Cmd().UIMenuFileSaveClick(nullptr);
        EXPECT_EQ(dialog.requests.size(), 1u) << "Save of unnamed data is Save As";
    }

    // Open brings the saved data back.
    {
        maintest::FileAnswers dialog({folder + "show.vmx"});
        hvtest::BoxRecorder boxes;
        Cmd().UIMenuFileOpenClick(nullptr);
        ASSERT_EQ(dialog.requests.size(), 1u);
        EXPECT_FALSE(dialog.requests[0].save);
        EXPECT_TRUE(boxes.boxes.empty());
    }
    EXPECT_EQ(ChName(3), "CHOIR");
    EXPECT_EQ(Cmd().CurrentFileName(), "show");
    EXPECT_EQ(Cmd().ConfirmSave(), 0);
}

TEST_F(FileCommands, TheSaveOfferHasThreeAnswers) {
    const UnicodeString folder = Folder();
    struct Case {
        const char* name;
        int answer;
        std::vector<UnicodeString> dialog;
        bool newData, written;
    } cases[] = {
        {"No makes new data without saving", mrNo, {}, true, false},
        {"a closed box keeps the data", mrCancel, {}, false, false},
        {"Yes saves, then makes new data", mrYes, {folder + "offer.vmx"}, true, true},
        {"Yes with the save cancelled keeps the data", mrYes, {""}, false, false},
        {"Yes with a name that is no data file keeps the data", mrYes, {folder + "offer.txt"}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove((folder + "offer.vmx").Q());
        {
            hvtest::BoxRecorder fresh(mrNo);
            Cmd().UIMenuFileNewClick(nullptr);
        }
        SetChName(3, "EDITED");
        maintest::FileAnswers dialog(c.dialog);
        hvtest::BoxRecorder boxes(c.answer);
        Cmd().UIMenuFileNewClick(nullptr);
        ASSERT_FALSE(boxes.boxes.empty());
        EXPECT_EQ(boxes.boxes[0].text, LoadResStr(7040).ToUtf8());
        EXPECT_EQ(boxes.boxes[0].buttons, TMsgDlgButtons() << mbYes << mbNo);
        EXPECT_EQ(ChName(3) != "EDITED", c.newData);
        EXPECT_EQ(QFile::exists((folder + "offer.vmx").Q()), c.written);
        EXPECT_FALSE(QFile::exists((folder + "offer.txt").Q()));
    }
}

TEST_F(FileCommands, SaveAsStripsTrailingDataExtensionsAsTyped) {
    const UnicodeString folder = Folder();
    struct Case {
        const char* typed;
        const char* written;
        const char* current;
    } cases[] = {
        {"a.vmx.vmx", "a.vmx", "a"},
        {"b.VMX", "b.VMX.vmx", "b.VMX"},  // accepted, but only ".vmx" is stripped
        {".vmx", ".vmx.vmx", ".vmx"},     // nothing would be left
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        maintest::FileAnswers dialog({folder + c.typed});
        EXPECT_EQ(Cmd().SaveFileAs(), 1);
        EXPECT_TRUE(QFile::exists((folder + c.written).Q()));
        EXPECT_EQ(Cmd().CurrentFileName(), c.current);
    }
}

TEST_F(FileCommands, AFailedOpenKeepsTheCurrentFileAndTheData) {
    const UnicodeString folder = Folder();
    SetChName(3, "KEEP");
    {
        maintest::FileAnswers dialog({folder + "mine.vmx"});
        ASSERT_EQ(Cmd().SaveFileAs(), 1);
    }
    QFile bad((folder + "broken.vmx").Q());
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write(QByteArray(300, 'x'));
    bad.close();
    for (const char* name : {"broken.vmx", "missing.vmx", "notes.txt"}) {
        SCOPED_TRACE(name);
        maintest::FileAnswers dialog({folder + name});
        hvtest::BoxRecorder boxes;
        EXPECT_FALSE(Cmd().OpenFile(1));
        EXPECT_EQ(ChName(3), "KEEP");
        EXPECT_EQ(Cmd().CurrentFileName(), "mine") << "a later Save must not write another file";
        EXPECT_EQ(boxes.boxes.size(), std::string(name) == "notes.txt" ? 0u : 1u) << "a file that fails is reported";
    }
    EXPECT_EQ(bad.size(), 300) << "the broken file was left alone";
}

// A file of the earlier, shorter form carries no external devices and
// commands: those stay the PC's own, while a file of the whole form brings
// its own.
TEST_F(FileCommands, AFileOfTheShorterFormKeepsThePcsDevicesAndCommands) {
    const UnicodeString folder = Folder();
    SetChName(3, "SHORT");
    const BYTE* block = reinterpret_cast<const BYTE*>(GetAppData2()) + kHv470BlockOffset;
    ASSERT_EQ(SaveRecordFile(folder, "short.vmx", MIXER_FILE_SHORT_BODY_LENGTH, true, MODEL_KIND_HV470,
                             [&](BYTE* record) {
                                 auto* file = reinterpret_cast<FILE_MIXER_HV470*>(record);
                                 file->Head.ModelKind = MODEL_KIND_HV470;
                                 std::memcpy(file->Hv470Block, block, kHv470BlockSize);
                                 file->MixerNo = 1;
                             }),
              FILE_RES_OK);
    APP_CONFIG_DATA* cfg = GetAppData();
    std::strcpy(cfg->ExtDevice[2].Name, "WHOLE");
    std::strcpy(cfg->ExtCommand[3].Name, "WHOLE");
    {
        maintest::FileAnswers dialog({folder + "whole.vmx"});
        ASSERT_EQ(Cmd().SaveFileAs(), 1);
    }
    for (const auto& [file, kept] : {std::pair{"short.vmx", "PC"}, std::pair{"whole.vmx", "WHOLE"}}) {
        SCOPED_TRACE(file);
        SetChName(3, "OTHER");
        std::strcpy(cfg->ExtDevice[2].Name, "PC");
        std::strcpy(cfg->ExtCommand[3].Name, "PC");
        maintest::FileAnswers dialog({folder + file});
        hvtest::BoxRecorder boxes;
        ASSERT_TRUE(Cmd().OpenFile(1));
        EXPECT_TRUE(boxes.boxes.empty());
        EXPECT_EQ(ChName(3), "SHORT");
        EXPECT_STREQ(cfg->ExtDevice[2].Name, kept);
        EXPECT_STREQ(cfg->ExtCommand[3].Name, kept);
    }
}

TEST_F(FileCommands, TheStoredLoginPasswordStaysOutOfTheFile) {
    const UnicodeString folder = Folder();
    BYTE cipher[32];
    BYTE plain[32] = "Secret#42";
    ASSERT_EQ(AesEncrypt(plain, 32, cipher, nullptr, 32), 32);
    SetStoredPassword(SETTER_WRITE, cipher);
    std::memcpy(GetPatternDataHv470(7)->SysData.StoredPassword, cipher, 32);
    {
        maintest::FileAnswers dialog({folder + "pass.vmx"});
        ASSERT_EQ(Cmd().SaveFileAs(), 1);
    }
    const QByteArray file = FileBytes(folder + "pass.vmx");
    ASSERT_FALSE(file.isEmpty());
    EXPECT_EQ(file.indexOf(QByteArray(reinterpret_cast<const char*>(cipher), 32)), -1);
    EXPECT_EQ(std::memcmp(GetSysDataHv470()->StoredPassword, cipher, 32), 0) << "the PC keeps its own";
    EXPECT_EQ(Cmd().ConfirmSave(), 0) << "the data counts as saved";

    // A load leaves the PC's stored password as it is.
    BYTE other[32] = {1, 2, 3};
    SetStoredPassword(SETTER_WRITE, other);
    maintest::FileAnswers dialog({folder + "pass.vmx"});
    ASSERT_TRUE(Cmd().OpenFile(1));
    EXPECT_EQ(std::memcmp(GetSysDataHv470()->StoredPassword, other, 32), 0);
    EXPECT_EQ(std::memcmp(GetPatternDataHv470(7)->SysData.StoredPassword, cipher, 32), 0);
}

TEST_F(FileCommands, QuitOffersToSaveAndAClosedBoxKeepsTheWindow) {
    SetChName(3, "EDITED");
    hvtest::BoxRecorder boxes(mrCancel);
    TCloseAction action = caHide;
    FormOf(*main).OnClose(&FormOf(*main), action);
    EXPECT_EQ(action, caNone);
    Cmd().UIMenuFileQuitClick(nullptr);
    ASSERT_EQ(boxes.boxes.size(), 2u) << "Quit closes the window through its close handler";
    EXPECT_EQ(boxes.boxes[1].text, LoadResStr(7040).ToUtf8());
    EXPECT_EQ(ChName(3), "EDITED");
}

// --- online -------------------------------------------------------------------------------------

namespace {

class OnlineFileCommands : public onlinetest::OnlineTest {
protected:
    // Each test starts from an empty folder, as the offline ones do: a file
    // an earlier test saved there would turn a Save As into an overwrite.
    void SetUp() override {
        QDir(Folder().Q()).removeRecursively();
        onlinetest::OnlineTest::SetUp();
    }
    maintest::TCommandMain Cmd() { return maintest::TCommandMain(main->Window()); }
};

}  // namespace

TEST_F(OnlineFileCommands, AnOnlineLoadAsksFirstAndMutesOnlyWhileItRuns) {
    const UnicodeString folder = Folder();
    GoOnline();
    ASSERT_EQ(GetAppData()->MuteFlag, 0);
    APP_CONFIG_DATA saved = *GetAppData();
    {
        // A file of another mixer (another product code): its load is refused
        // by the registration check, whose message shows while the load runs.
        APP_CONFIG_DATA cfg = saved;
        cfg.MixerRegist.RegistNo = 1;
        cfg.MixerRegist.ModelKind = MODEL_KIND_HV470;
        std::memcpy(cfg.MixerRegist.ProductCode, "ZQ-OTHER", 8);
        ASSERT_EQ(SaveMixerFile(folder, "other", &cfg, GetAppData2()), 0);
    }

    // Cancel at the question: nothing read.
    {
        maintest::FileAnswers dialog({folder + "other.vmx"});
        hvtest::BoxRecorder boxes(mrCancel);
        EXPECT_FALSE(Cmd().OpenFile(1));
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].text, LoadResStr(1999).ToUtf8());
        EXPECT_EQ(boxes.boxes[0].buttons, TMsgDlgButtons() << mbOK << mbCancel);
    }
    // OK: the load runs muted; the check refuses the other mixer's file.
    std::vector<int> muteAtBox;
    auto previous = SetMessageDlgHook([&](const UnicodeString&, TMsgDlgType, TMsgDlgButtons) {
        muteAtBox.push_back(GetAppData()->MuteFlag);
        return mrOk;
    });
    {
        maintest::FileAnswers dialog({folder + "other.vmx"});
        EXPECT_FALSE(Cmd().OpenFile(1));
    }
    SetMessageDlgHook(previous);
    EXPECT_EQ(muteAtBox, (std::vector<int>{0, 1})) << "the question unmuted, the load's message muted";
    EXPECT_EQ(GetAppData()->MuteFlag, 0);
    EXPECT_EQ(GetAppData()->ConnectMode, CONNECT_MODE_ONLINE);

    // Save does nothing online; Save As asks first.
    {
        maintest::FileAnswers dialog({folder + "online.vmx"});
        hvtest::BoxRecorder boxes(mrCancel);
        EXPECT_FALSE(Cmd().SaveFile()) << "online the data lives in the mixer";
        EXPECT_TRUE(dialog.requests.empty());
        EXPECT_EQ(Cmd().SaveFileAs(), 0);
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].text, LoadResStr(2007).ToUtf8());
        EXPECT_FALSE(QFile::exists((folder + "online.vmx").Q()));
    }
}

TEST_F(OnlineFileCommands, SaveAsOnlineTakesTheMixersDataFirstAndWritesItMuted) {
    const UnicodeString folder = Folder();
    GoOnline();
    std::vector<int> mute;
    WhenModal(notice.get(), [&] { mute.push_back(GetAppData()->MuteFlag); });
    maintest::FileAnswers dialog({folder + "online.vmx"});
    hvtest::BoxRecorder boxes(mrOk);
    EXPECT_EQ(Cmd().SaveFileAs(), 1);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, LoadResStr(2007).ToUtf8());
    EXPECT_TRUE(QFile::exists((folder + "online.vmx").Q()));
    EXPECT_EQ(mute, std::vector<int>{1}) << "muted while the mixer's data comes over";
    EXPECT_EQ(GetAppData()->MuteFlag, 0);
    EXPECT_EQ(Cmd().CurrentFileName(), "online");
}

// File > Open of a file of the other family builds its console's view at
// once and shows it at the next turn of the loop, the client area keeping
// its picture meanwhile; a file of the same family shows at once.
TEST_F(FileCommands, AFileOfTheOtherFamilyShowsItsConsoleAtTheNextTurn) {
    const UnicodeString folder = Folder();
    GetAppData()->ConnectNo = 1;
    {
        maintest::FileAnswers dialog({folder + "hv470.vmx"});
        ASSERT_EQ(Cmd().SaveFileAs(), 1);
    }
    QByteArray file = FileBytes(folder + "hv470.vmx");
    ASSERT_FALSE(file.isEmpty());
    file[88] = static_cast<char>(MODEL_KIND_HV680);  // the header's model kind
    QFile older((folder + "older.vmx").Q());
    ASSERT_TRUE(older.open(QIODevice::WriteOnly));
    older.write(file);
    older.close();
    QWidget* client = ClientAreaOf(*main)->ClientWidget();
    // Each File > Open: the shows of the input screen it asked for at once,
    // and those after the events ran.
    const auto open = [&](const char* name) {
        calls.clear();
        {
            maintest::FileAnswers dialog({folder + name});
            Cmd().UIMenuFileOpenClick(nullptr);
        }
        const bool held = !client->updatesEnabled();
        const size_t atOnce = maintest::Only(calls, "Main.ShowInputView").size();
        hvtest::PumpUntil(
            [&] { return !maintest::Only(calls, "Main.ShowInputView").empty() && client->updatesEnabled(); });
        return std::tuple{atOnce, maintest::Only(calls, "Main.ShowInputView").size(), held};
    };

    for (const auto& [name, kind, input] : {std::tuple{"older.vmx", MODEL_KIND_HV680, TViewId::InputView},
                                            std::tuple{"hv470.vmx", MODEL_KIND_HV470, TViewId::Hv470InputView}}) {
        SCOPED_TRACE(name);
        const auto [atOnce, after, held] = open(name);
        EXPECT_EQ(GetAppData()->ModelKind, kind);
        EXPECT_TRUE(ViewsOf(*main)[input]) << "its first screen's view built at once";
        EXPECT_EQ(atOnce, 0u) << "shown at the next turn";
        EXPECT_EQ(after, 1u);
        EXPECT_TRUE(held) << "the client area keeps its picture meanwhile";
        EXPECT_TRUE(client->updatesEnabled());
    }
    const auto [atOnce, after, held] = open("hv470.vmx");
    EXPECT_EQ(atOnce, 1u) << "a file of the same family shows at once";
    EXPECT_EQ(after, 1u);
    EXPECT_FALSE(held);
}

// A data file whose header names an older model opens that model's console
// with its default data and the file's registration entry: its body is HV470
// data, which such a console does not show. Nothing of that console can be
// written to a file, so the save items, the tool bar's save button and the
// question whether to save are not offered there.
TEST_F(FileCommands, AnOlderModelsFileOpensItsConsoleWhereNothingIsOfferedThatCannotBeWritten) {
    const UnicodeString folder = Folder();
    GetAppData()->ConnectNo = 1;
    GetAppData()->MixerRegist.RegistNo = 1;
    GetAppData()->MixerRegist.ModelKind = MODEL_KIND_HV680;
    GetAppData()->MixerRegist.TcpPort = 5000;
    {
        maintest::FileAnswers dialog({folder + "hv470.vmx"});
        ASSERT_EQ(Cmd().SaveFileAs(), 1);
    }
    for (BYTE kind : {MODEL_KIND_HV680, MODEL_KIND_HV180}) {
        SCOPED_TRACE(int(kind));
        QByteArray file = FileBytes(folder + "hv470.vmx");
        ASSERT_FALSE(file.isEmpty());
        file[88] = static_cast<char>(kind);  // the header's model kind
        QFile older((folder + "older.vmx").Q());
        ASSERT_TRUE(older.open(QIODevice::WriteOnly));
        older.write(file);
        older.close();
        GetAppData()->MixerRegist = MIXER_REGIST_INFO{};

        hvtest::BoxRecorder boxes;
        {
            maintest::FileAnswers dialog({folder + "older.vmx"});
            ASSERT_TRUE(Cmd().OpenFile(1));
        }
        EXPECT_TRUE(boxes.boxes.empty());
        EXPECT_EQ(GetAppData()->ModelKind, kind);
        EXPECT_EQ(GetAppData2()->ModelKind, kind);
        EXPECT_TRUE(ViewsOf(*main)[TViewId::InputView]) << "the older family's views";
        EXPECT_EQ(GetAppData()->MixerRegist.ModelKind, MODEL_KIND_HV680) << "the file's registration entry";
        InitMixerData(kind, 1);
        EXPECT_EQ(
            std::memcmp(&GetAppData2()->CurData, &GetDefaultDataArea()->CurData, sizeof(GST_CMN_CURRENT_DATA_FMT)), 0)
            << "the defaults of the model";

        MenusOf(*main).Open(*main, FileMenuRows());
        EXPECT_FALSE(MenusOf(*main).Item("UIMenuFileSave")->Enabled());
        EXPECT_FALSE(MenusOf(*main).Item("UIMenuFileSaveAs")->Enabled());
        EXPECT_TRUE(MenusOf(*main).Item("UIMenuFileOpen")->Enabled());
        Screen().SetPermit();
        EXPECT_EQ(ToolBarOf(*main)->ImBtnSave->GetLocked(), 1);

        // An edit: going on discards it without a question that would offer
        // a save that cannot be made.
        hvtest::CurOld().DspInfo[GetDspCh(2)].FaderLevel = 17;
        EXPECT_EQ(Cmd().ConfirmSave(), 2);
        EXPECT_TRUE(boxes.boxes.empty());
    }
    // Back on HV470 data, everything is offered again.
    Screen().InitModelData(MODEL_KIND_HV470);
    MenusOf(*main).Open(*main, FileMenuRows());
    EXPECT_TRUE(MenusOf(*main).Item("UIMenuFileSaveAs")->Enabled());
    Screen().SetPermit();
    EXPECT_EQ(ToolBarOf(*main)->ImBtnSave->GetLocked(), 0);
}

// Leaving a registered older mixer keeps its console's data in the PC-side
// image and writes no unit data file (none is laid out for that family),
// without an error box.
TEST_F(FileCommands, LeavingAnOlderMixerKeepsItsImageAndWritesNoUnitDataFile) {
    hvtest::MakeOldImage(MODEL_KIND_HV680, CONNECT_MODE_ONLINE);
    GetAppData()->ConnectNo = 1;
    hvtest::CurOld().DspInfo[GetDspCh(4)].FaderLevel = 99;
    const UnicodeString unit = GetUnitDataPath(1, UNIT_DATA_KIND);
    const bool existed = QFile::exists(unit.Q());
    const QByteArray before = FileBytes(unit);  // a file an earlier HV470 session left stays as it is
    hvtest::BoxRecorder boxes;
    EXPECT_TRUE(Screen().SaveMixerData(false));
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(QFile::exists(unit.Q()), existed);
    EXPECT_EQ(FileBytes(unit), before);
    EXPECT_TRUE(MixerImageOf(*main).Same(reinterpret_cast<const BYTE*>(GetAppData2()))) << "the image took the data";
    EXPECT_EQ(Cmd().ConfirmSave(), 0) << "online the store succeeds";
}
