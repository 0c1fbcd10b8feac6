// The connection workflow around the login: the mixer selection's loop, the
// mode changes of the PC and of other parties, the loss of the connection
// (also while the wait window is up), the factory password warning, and the
// online and offline commands at each state.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QFile>

#include <vector>

#include "Datapath.h"
#include "Maintoolpnl.h"
#include "Mxrregistwin.h"
#include "OnlineFixture.h"

using namespace onlinetest;

namespace {

class Connecting : public OnlineTest {
protected:
    // Posts a message to the window and runs it (and any modal show it opens).
    void Run(UINT msg, WPARAM w, LPARAM l) {
        // Posting only queues the message; the handler runs inside the pump. A modal wait window
        // runs its own loop there, so code that must act while it is up has to be scheduled before
        // this call.
        PostMessage(main->Form()->Handle(), msg, w, l);
        hvtest::Pump(30);
    }
    std::vector<std::string> BoxTexts() {
        std::vector<std::string> texts;
        for (const auto& b : anyBox.boxes) texts.push_back(b.text);
        return texts;
    }
};

// A loopback port where nothing listens.
std::uint16_t ClosedPort() {
    // The port stays 0 in the zeroed address, so the system picks a free one at the bind and
    // getsockname reads it back. Nothing calls listen on the socket, and it is closed before the
    // number is returned.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t n = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
    ::close(fd);
    return ntohs(a.sin_port);
}

}  // namespace

// Plays the mixer's side with posted messages: one starts the mode change, the other ends it. The
// rows vary who made the change, the mode and the operation in progress.
TEST_F(Connecting, ModeChangesShowTheWaitWindowAndReportInterruptedOperations) {
    GoOnline();
    struct Case {
        const char* name;
        BOOL other;
        WORD mode;
        int running;
        bool waits;
        int box;  // 0 none
    } cases[] = {
        {"own mode change during a library read", 0, 2, 2, true, 0},
        {"other party during an EQ library read", 1, 2, 2, true, 7103},
        {"other party during a dynamics library operation", 1, 8, 3, true, 7103},
        {"other party during a pattern transfer", 1, 9, 1, true, 7093},
        {"other party, nothing running", 1, 2, 0, true, 0},
        {"other party's connection: no wait window", 1, 1, 2, false, 7103},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        anyBox.boxes.clear();
        main->RunningOperation() = c.running;
        bool waited = false;
        std::vector<std::string> boxesWhileWaiting;
        // Set up before the message is posted, since the wait window blocks inside Run. The
        // QPointer turns null if the timer is deleted meanwhile, and deleting null does nothing.
        QPointer<QTimer> answer = WhenModal(notice.get(), [&] {
            waited = true;
            boxesWhileWaiting = BoxTexts();
            // The mixer reports the end of the mode change.
            PostMessage(main->Form()->Handle(), WM_APP + 103, WPARAM(c.mode) << 16, 0);
        });
        // The mode travels in the high word: mode 2 is sent as 0x20000. The last argument tells
        // whether another party made the change.
        Run(WM_APP + 102, WPARAM(c.mode) << 16, c.other);
        // In the row without a wait window the callback has not run, and a timer left over could
        // fire after the locals it refers to are gone.
        delete answer.data();
        EXPECT_EQ(waited, c.waits);
        EXPECT_TRUE(boxesWhileWaiting.empty()) << "the message follows the wait";
        EXPECT_EQ(BoxTexts(),
                  c.box ? std::vector<std::string>{LoadResStr(c.box).ToUtf8()} : std::vector<std::string>{});
        EXPECT_FALSE(notice->Visible());
        EXPECT_EQ(GetAppData()->ConnectMode, CONNECT_MODE_ONLINE);
        // The end message is posted only from the wait window's callback, so a row that does not
        // wait has no end to check.
        if (c.waits) {
            EXPECT_EQ(main->RunningOperation(), 0) << "the end of a mode change ends the PC's operation";
        }
    }
}

TEST_F(Connecting, LostConnectionGoesOfflineWithTheImageKept) {
    GoOnline();
    // Removed first so that finding the file at the end proves this loss wrote it.
    QFile::remove(GetUnitDataPath(1, UNIT_DATA_KIND).Q());
    std::vector<BYTE> before(reinterpret_cast<BYTE*>(GetAppData2()),
                             reinterpret_cast<BYTE*>(GetAppData2()) + MIXER_DATA_AREA_SIZE);
    mixer.CloseConnection();
    ASSERT_TRUE(hvtest::PumpUntil([&] { return GetAppData()->ConnectMode == CONNECT_MODE_OFFLINE; }, 5000));
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{LoadResStr(7001).ToUtf8()});
    EXPECT_EQ(main->Connected(), 0);
    EXPECT_FALSE(GetMixerComm()->IsTcpOpen());
    EXPECT_EQ(main->ToolBar()->Online, 0);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), reinterpret_cast<BYTE*>(GetAppData2())))
        << "the mixer's image stays on screen";
    EXPECT_TRUE(QFile::exists(GetUnitDataPath(1, UNIT_DATA_KIND).Q())) << "the image is written to the unit data file";
}

TEST_F(Connecting, LossWhileTheWaitWindowIsUpIsHandledAfterItCloses) {
    GoOnline();
    std::vector<std::string> boxesWhileWaiting;
    // Cuts the connection from inside the modal loop. The boxes are noted first, so that list
    // covers the time before the loss.
    WhenModal(notice.get(), [&] {
        boxesWhileWaiting = BoxTexts();
        mixer.CloseConnection();
    });
    std::vector<std::pair<std::string, bool>> shown;  // text, wait window up
    // Notes with each message whether the wait window is still visible. The hook refers to locals,
    // so it must not outlast the test.
    const TMessageDlgHook previous = SetMessageDlgHook([&](const UnicodeString& text, TMsgDlgType, TMsgDlgButtons) {
        shown.push_back({text.ToUtf8(), notice->Visible()});
        return int(mrOk);
    });
    // The window's own mode change: the wait window stays until the mode
    // ends, or, as here, the connection is lost.
    PostMessage(main->Form()->Handle(), WM_APP + 102, WPARAM(2) << 16, 0);
    const bool offline = hvtest::PumpUntil([&] { return GetAppData()->ConnectMode == CONNECT_MODE_OFFLINE; }, 5000);
    // Put back before the ASSERT below, which on failure would leave the test with the hook still
    // set.
    SetMessageDlgHook(previous);
    ASSERT_TRUE(offline);
    EXPECT_TRUE(boxesWhileWaiting.empty());
    EXPECT_EQ(shown, (std::vector<std::pair<std::string, bool>>{{LoadResStr(7001).ToUtf8(), false}}))
        << "one message, after the window closed";
    EXPECT_EQ(main->Connected(), 0);
    EXPECT_FALSE(notice->Visible());
}

// Each row rebuilds the unit table, connects and goes offline again. The first one has the factory
// password at positions 2 and 5 and expects a single warning naming unit 3, counted from 1.
TEST_F(Connecting, UnitsStillOnTheFactoryPasswordAreReported) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, std::string>> units;  // registered: position 0-7 and password
        int unregisteredFactory;                         // an empty entry holding the factory password, -1 none
        int warned;                                      // position 1-8, 0 none
        // Rows that leave this out get the default. The last row sets another one, so a unit
        // holding the default passes while the matching unit at position 3 is reported as 4.
        const char* factory = "Pilot27395";              // the setting
    } cases[] = {
        {"first match of two", {{0, "Own#pass1"}, {2, "Pilot27395"}, {5, "Pilot27395"}}, -1, 3},
        {"all eight with their own",
         {{0, "Own#1"},
          {1, "Own#2"},
          {2, "Own#3"},
          {3, "Own#4"},
          {4, "Own#5"},
          {5, "Own#6"},
          {6, "Own#7"},
          {7, "Own#8"}},
         -1,
         0},
        {"the factory password on an empty entry", {{0, "Own#1"}}, 4, 0},
        {"another factory password set", {{0, "Pilot27395"}, {3, "Plant#24"}}, -1, 4, "Plant#24"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        anyBox.boxes.clear();
        main->FactoryUnitPassword() = c.factory;
        auto& units = GetCurDataHv470()->PatchUnit.UnitInfo;
        for (auto& u : units) u = UNIT_INFO_HV470{};
        for (const auto& [pos, pass] : c.units) {
            // An address makes the entry count as registered; the unregistered entry below gets a
            // password alone and expects no warning.
            units[pos].IpAddr[0] = 10;
            units[pos].IpAddr[3] = static_cast<BYTE>(pos + 1);
            const auto cipher = Enciphered(pass);
            std::memcpy(units[pos].Password, cipher.data(), 32);
        }
        if (c.unregisteredFactory >= 0)
            std::memcpy(units[c.unregisteredFactory].Password, Enciphered("Pilot27395").data(), 32);
        commtest::LoadMixerMemory(mixer, commtest::BuildMixerMemory());
        GoOnline();
        EXPECT_EQ(BoxTexts(), c.warned ? std::vector<std::string>{FormatResStr(1997, c.warned).ToUtf8()}
                                       : std::vector<std::string>{});
        // The next row needs a fresh connection, because going online while online opens none, as
        // the next test shows.
        main->SetOffline();
        ASSERT_EQ(GetAppData()->ConnectMode, CONNECT_MODE_OFFLINE);
    }
}

TEST_F(Connecting, OnlineAndOfflineCommandsAtEachState) {
    GoOnline();
    const int connections = mixer.Connections();
    EXPECT_EQ(main->SetOnline(), CONNECT_MODE_ONLINE);
    EXPECT_EQ(mixer.Connections(), connections);
    EXPECT_EQ(GetAppData()->ConnectMode, CONNECT_MODE_ONLINE);

    // Drops the calls made while connecting, so the check for ShowInputView sees just those that
    // follow.
    calls.clear();
    main->SetOffline();
    EXPECT_EQ(GetAppData()->ConnectMode, CONNECT_MODE_OFFLINE);
    EXPECT_EQ(main->Connected(), 0);
    EXPECT_FALSE(GetMixerComm()->IsTcpOpen());
    // The command reaches the mixer over the connection, so the test waits for it rather than
    // looking at once.
    EXPECT_TRUE(mixer.WaitForCount(0x2091, 1)) << "the level meters are stopped";
    EXPECT_EQ(main->ToolBar()->Online, 0);
    EXPECT_TRUE(anyBox.boxes.empty());
    EXPECT_TRUE(maintest::Only(calls, "Main.ShowInputView").empty());

    // Offline already, no console view on show: only the views come up.
    main->SetOffline();
    EXPECT_EQ(maintest::Only(calls, "Main.ShowInputView"), maintest::Calls{"Main.ShowInputView(0)"});
}

TEST_F(Connecting, UnreachableMixerOffersTheSelectionAgain) {
    // The mixer the search finds answers on a port where nothing listens.
    const std::uint16_t port = ClosedPort();
    hvtest::FakeDevice device;
    device.address = 0x7F000001;
    // High byte first: port 50000 is 0xC350, giving 0xC3 and 0x50.
    device.port[0] = static_cast<std::uint8_t>(port >> 8);
    device.port[1] = static_cast<std::uint8_t>(port);
    net.Add(device);
    // Emptied so that the port found here at the end must come from the selection.
    GetAppData()->MixerRegist = MIXER_REGIST_INFO{};

    // Each selection picks the found mixer; the question to choose again is
    // answered Yes, then No.
    int selections = 0;
    // SelectMixer blocks while the dialog is up, so a timer polls from within its loop and acts as
    // the operator.
    auto* picker = new QTimer;
    QObject::connect(picker, &QTimer::timeout, [&] {
        for (int i = 0; i < main->Form()->ComponentCount(); ++i) {
            auto* d = dynamic_cast<TFmMxrRegistWin*>(main->Form()->Components(i));
            // Waits until the dialog is modal, the search is over and row 1 has text; clicking
            // earlier would find no mixer to select.
            if (!d || !d->Modal() || d->Searching() || d->CtlGridMixer->Cells(0, 1).IsEmpty()) continue;
            ++selections;
            d->CtlGridMixer->SetRow(1);
            d->CtlBtnConnect->Click();
            return;
        }
    });
    picker->start(5);
    std::vector<int> answers = {mrYes, mrNo};
    std::vector<std::string> asked;
    const TMessageDlgHook previous = SetMessageDlgHook([&](const UnicodeString& text, TMsgDlgType, TMsgDlgButtons) {
        if (text != LoadResStr(7002)) return int(mrOk);  // the other-network notice
        asked.push_back(text.ToUtf8());
        const int a = answers.front();
        answers.erase(answers.begin());
        return a;
    });
    const int r = main->SelectMixer(0);
    SetMessageDlgHook(previous);
    delete picker;

    EXPECT_EQ(r, 2) << "the operator gave up";
    EXPECT_EQ(selections, 2);
    EXPECT_EQ(asked.size(), 2u);
    // Giving up must leave no open connection, busy mark or painting thread id behind.
    EXPECT_EQ(GetMixerComm()->IsTcpOpen(), false);
    EXPECT_EQ(main->Connected(), 0);
    EXPECT_EQ(notice->ConnectBusy, 0);
    EXPECT_EQ(GetAppData4()->PaintThreadId, 0u);
    EXPECT_EQ(GetAppData()->MixerRegist.TcpPort, port) << "the found mixer was registered";
}
