// The mixer search and registration window against fake devices: the
// search on opening, the list and its hidden data, the row rules, the marks
// of the mixer in use and of the one connected last, Connect and the
// registration it leaves, the header sort, the settings dialog opened from a
// row, and the failures.
#include <gtest/gtest.h>

#include <QTimer>
#include <QWidget>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <memory>
#include <set>
#include <utility>

#include "BoardFixture.h"
#include "DeviceNetFixture.h"
#include "GuiInput.h"
#include "Hvcommon.h"
#include "Mxrregistwin.h"
#include "TextFitGrab.h"

using namespace dialogtest;
using W = TFmMxrRegistWin;

namespace {

// In host byte order with the first octet on top, so its decimal text in the hidden address column
// is 3232235786.
constexpr DWORD kIp = 0xC0A8010A;  // 192.168.1.10

// Each test leaves its window in `window`, and TearDown deletes what is still there. A test that
// deletes the window earlier has to set the pointer to null, or it would be freed twice.
class MxrRegistWinTest : public DeviceNetTest {
protected:
    void SetUp() override {
        DeviceNetTest::SetUp();
        // The remembered MAC is a global that outlives the window, so it is cleared before and
        // after each test. Otherwise a mixer remembered by one test could be marked in the list of
        // the next.
        std::memset(LastMixerMac, 0, sizeof LastMixerMac);
    }
    void TearDown() override {
        // The window goes before the base fixture is torn down, because its destructor still works
        // on the link: it clears the search handlers there, as the last test checks. Deleting a
        // null pointer does nothing.
        delete window;
        std::memset(LastMixerMac, 0, sizeof LastMixerMac);
        DeviceNetTest::TearDown();
    }
    // Opens the window as its opener does, and waits for the first search's end.
    void Open(int mode) {
        window = new TFmMxrRegistWin(owner.get(), mode);
        window->AfterConstruction();
        // A failed ASSERT leaves only this helper, not the test that called it. After a timeout
        // the test is marked as failed but still runs on with a window that is searching.
        ASSERT_TRUE(hvtest::PumpUntil([&] { return !window->Searching(); }, 5000));
    }
    // The grid holds two rows that are no devices, the header at index 0 and the hidden empty row
    // at the end. With one device RowCount is 3 and the result 1, which is also the index of the
    // last device row.
    int Rows() const { return window->CtlGridMixer->RowCount() - 2; }
    UnicodeString Cell(int col, int row) const { return window->CtlGridMixer->Cells(col, row); }
    // The row of a MAC ending in `last`, 0 when not listed.
    int RowOf(BYTE last) const {
        // SubString counts from 1. In "00-11-22-33-44-01" the last dash is character 15, so three
        // characters from there give "-01". The hex digits must be lower case, as the cell writes
        // them.
        const UnicodeString end = UnicodeString().sprintf("-%02x", last);
        for (int r = 1; r <= Rows(); ++r)
            if (Cell(W::COL_MAC, r).SubString(15, 3) == end) return r;
        // Row 0 is the header, so 0 can never be the row of a device.
        return 0;
    }
    // Online with mixer number 1 registered at 192.168.1.10 and `port`.
    APP_CONFIG_DATA* OnlineWithMixerAt(DWORD port) {
        // The MAC is not set here. A test that marks by MAC has to fill it in, and the refresh
        // test relies on the window taking it from an answer. The entry is returned so that a test
        // can go on changing it.
        APP_CONFIG_DATA* app = GetAppData();
        const BYTE ip[4] = {192, 168, 1, 10};
        std::memcpy(app->MixerRegist.IpAddr, ip, 4);
        app->MixerRegist.RegistNo = 1;
        app->MixerRegist.TcpPort = port;
        app->ConnectMode = 19;
        app->ConnectNo = 1;
        return app;
    }
    // Moves to a row as a click would (asking the select-cell rule).
    void Select(int row) { window->CtlGridMixer->SetRow(row); }

    TFmMxrRegistWin* window = nullptr;
};

TEST_F(MxrRegistWinTest, OpeningSearchesAtOnceAndListsEachDeviceOnce) {
    net.Add(Device(0x01, kIp, "ZQ-HV470", "Hall A"));
    window = new TFmMxrRegistWin(owner.get(), 0);
    EXPECT_EQ(window->Caption(), LoadResStr(3300));
    // Opened by hand rather than through Open, which returns only when the search is over. The
    // locked controls can be seen only between this call and that moment.
    window->AfterConstruction();
    EXPECT_TRUE(window->Searching());
    EXPECT_FALSE(window->CtlGridMixer->Enabled());
    EXPECT_FALSE(window->CtlBtnSearch->Enabled());
    EXPECT_FALSE(window->CtlBtnSetting->Enabled());
    EXPECT_FALSE(window->CtlBtnConnect->Enabled());
    EXPECT_EQ(window->ViewTxtIpAddr->Caption(), UnicodeString("127.0.0.1"));
    ASSERT_TRUE(hvtest::PumpUntil([&] { return !window->Searching(); }, 5000));
    EXPECT_TRUE(window->CtlGridMixer->Enabled());
    EXPECT_TRUE(window->CtlBtnSearch->Enabled());

    // At least two requests must have reached the device, or the single row below would not show
    // that repeated answers are merged into one.
    EXPECT_GE(net.ReceivedOf(13).size(), 2u) << "the device answered more than once";
    ASSERT_EQ(Rows(), 1);
    EXPECT_EQ(window->CtlGridMixer->RowHeights(2), -1) << "the empty row at the end stays hidden";
    EXPECT_EQ(window->CtlGridMixer->ColWidths(W::COL_IP), -1);
    const UnicodeString expected[] = {"1",
                                      "ZQ-HV470",
                                      "00-11-22-33-44-01",
                                      "192.168.1.10",
                                      "Hall A",
                                      "",
                                      "3232235786",
                                      "4294967040",
                                      "0",
                                      "1",
                                      "0",
                                      "3",
                                      "5000",
                                      "3232235777",
                                      "3",
                                      "0"};
    for (int c = 0; c < W::COL_COUNT; ++c) EXPECT_EQ(Cell(c, 1), expected[c]) << "column " << c;
    EXPECT_TRUE(commtest::EventLogLines::Instance().WaitFor("11170203"));
}

TEST_F(MxrRegistWinTest, OnlyUniqueMixersCanBeConnectedAndOnlyReadyHv470sSet) {
    auto statusOne = Device(0x02, 0xC0A80102, "ZQ-HV470VOK");
    // The second byte of pairB4 is the status. The Connect test below sends 7 here and finds it
    // again in the Status field of the registration.
    statusOne.pairB4[1] = 1;
    net.Add(Device(0x01, 0xC0A80101, "ZQ-HV470"));
    net.Add(statusOne);
    net.Add(Device(0x03, 0xC0A80103, "ZQ-HV680"));
    net.Add(Device(0x04, 0xC0A80104, "ZQ-RB330"));
    net.Add(Device(0x05, 0xC0A80105, "zq-hv470"));
    net.Add(Device(0x06, 0xC0A80106, "ZQ-HV470"));
    // Same address as the device before but another MAC. Rows are told apart by MAC, so both are
    // listed, which makes eight rows.
    net.Add(Device(0x07, 0xC0A80106, "ZQ-HV470"));
    net.Add(Device(0x08, 0xC0A80108, "ZQ-HV180"));
    Open(1);
    // The two buttons follow separate rules. Settings asks for the exact product code and the
    // status, Connect for a mixer whose address no other row has. So a doubled address blocks only
    // Connect, and status 1 blocks only the settings.
    const struct {
        BYTE mac;
        bool settings, connect;
        const char* why;
    } cases[] = {
        {0x01, true, true, "an HV470"},
        {0x02, false, true, "status 1: connect only"},
        {0x03, false, true, "an HV680: connected, its network settings never changed here"},
        {0x08, false, true, "an HV180 likewise"},
        {0x04, false, false, "an operation unit"},
        {0x05, false, false, "the product code compares case-sensitively"},
        {0x06, true, false, "its address is listed twice"},
        {0x07, true, false, "its address is listed twice"},
    };
    ASSERT_EQ(Rows(), 8);
    for (const auto& c : cases) {
        const int row = RowOf(c.mac);
        // Row 0 would select the header and say nothing about the device, so the test stops here
        // if one is not listed.
        ASSERT_GT(row, 0) << c.why;
        Select(row);
        EXPECT_EQ(window->CtlBtnSetting->Enabled(), c.settings) << c.why;
        EXPECT_EQ(window->CtlBtnConnect->Enabled(), c.connect) << c.why;
    }
    EXPECT_TRUE(commtest::EventLogLines::Instance().WaitFor("12170402")) << "two rows share an address";
}

// Registration mode while online: the mixer in use carries the dot, its
// registration number and the stored port, and cannot be connected again.
// Selection mode marks the mixer connected last instead.
TEST_F(MxrRegistWinTest, MarksTheMixerInUseOrTheOneConnectedLast) {
    net.Add(Device(0x01, kIp));
    net.Add(Device(0x02, 0xC0A8010B));
    // The stored port differs from the 5000 that an unregistered row lists, so the port column
    // shows which of the two the window took.
    APP_CONFIG_DATA* app = OnlineWithMixerAt(6000);
    app->MixerRegist.ModelKind = 3;

    Open(0);
    int inUse = RowOf(0x01);
    // A single space is the mark. The dot is painted and not written as text, and an unmarked row
    // holds an empty string, so code that trims this cell would lose the difference.
    EXPECT_EQ(Cell(W::COL_STATE, inUse), UnicodeString(" "));
    EXPECT_EQ(Cell(W::COL_REGNO, inUse), UnicodeString("1"));
    EXPECT_EQ(Cell(W::COL_PORT, inUse), UnicodeString("6000"));
    EXPECT_EQ(Cell(W::COL_STATE, RowOf(0x02)), UnicodeString(""));
    EXPECT_EQ(window->CtlGridMixer->Row(), inUse) << "the mixer in use is selected";
    EXPECT_FALSE(window->CtlBtnConnect->Enabled());
    EXPECT_TRUE(window->CtlBtnSetting->Enabled());
    EXPECT_EQ(Cell(W::COL_STATE, 0), LoadResStr(3414));
    delete window;
    window = nullptr;

    // The entry now gets the MAC of the second device but keeps the address of the first. That the
    // mark moves to the second row shows that selection mode compares the MAC and not the address.
    app->ConnectMode = 1;
    const BYTE mac[6] = {0x00, 0x11, 0x22, 0x33, 0x44, 0x02};
    std::memcpy(app->MixerRegist.MacAddr, mac, 6);
    Open(1);
    EXPECT_EQ(window->Caption(), LoadResStr(3314));
    EXPECT_EQ(Cell(W::COL_STATE, 0), LoadResStr(3418));
    EXPECT_EQ(Cell(W::COL_STATE, RowOf(0x01)), UnicodeString(""));
    EXPECT_EQ(Cell(W::COL_STATE, RowOf(0x02)), UnicodeString(" "));
    EXPECT_EQ(window->CtlGridMixer->Row(), RowOf(0x02));
    EXPECT_TRUE(window->CtlBtnConnect->Enabled()) << "selection mode has no state condition";
    // SetUp had zeroed this global, so by now the window has taken the MAC over from the stored
    // entry.
    EXPECT_EQ(std::memcmp(LastMixerMac, mac, 6), 0);
}

// A later answer of the mixer in use refreshes the stored entry, but never
// moves it to another address.
TEST_F(MxrRegistWinTest, AnswersRefreshTheStoredEntryButNotItsAddress) {
    net.Add(Device(0x01, kIp, "ZQ-HV470", "Old Name"));
    APP_CONFIG_DATA* app = OnlineWithMixerAt(5000);
    const BYTE ip[4] = {192, 168, 1, 10};
    link->HoldSearch(true);  // the device moves between the first request and the next
    window = new TFmMxrRegistWin(owner.get(), 0);
    window->AfterConstruction();
    // The answer with the old name has to be in the list before the network is emptied. Otherwise
    // only the moved device would ever answer, and nothing would be refreshed.
    ASSERT_TRUE(hvtest::PumpUntil([&] { return Rows() == 1; }, 5000));
    net.Clear();
    // Same MAC, but at 10.0.0.1. The MAC is all that still ties this answer to the row already
    // listed.
    auto moved = Device(0x01, 0x0A000001, "ZQ-HV470", "New Name");
    net.Add(moved);
    link->HoldSearch(false);
    ASSERT_TRUE(hvtest::PumpUntil([&] { return !window->Searching(); }, 5000));
    EXPECT_EQ(std::string(app->MixerRegist.Name), "New Name");
    EXPECT_EQ(app->MixerRegist.MacAddr[5], 0x01);
    EXPECT_EQ(std::memcmp(app->MixerRegist.IpAddr, ip, 4), 0) << "the registered address stays";
}

TEST_F(MxrRegistWinTest, ConnectRegistersAnUnregisteredMixerAsNumberOne) {
    const std::string longName(60, 'N');
    auto d = Device(0x01, kIp, "ZQ-HV470VOK", longName.c_str());
    d.pairB4[1] = 7;
    net.Add(d);
    Open(1);
    Select(1);
    ASSERT_TRUE(window->CtlBtnConnect->Enabled());
    // The recorder catches and answers message boxes for as long as it lives, so it has to stand
    // before the click that may raise one.
    hvtest::BoxRecorder boxes;
    window->CtlBtnConnect->Click();
    EXPECT_TRUE(boxes.boxes.empty()) << "no adapter information: no network check";
    int number = 0;
    // The result is 0 until a mixer has been chosen, as the test with the other network shows. The
    // registration number comes back through the argument, which starts at 0 here so that the 1
    // must have been written.
    EXPECT_EQ(window->GetSelectedMixer(number), 1);
    EXPECT_EQ(number, 1);
    EXPECT_EQ(window->ModalResult(), mrOk);
    EXPECT_TRUE(ownerMessages.empty()) << "offline: nothing to drop";

    // Compared below as raw bytes. The structure starts zeroed, so the bytes behind the product
    // code and the 60-character name must be zero in the real entry too, and a field the window
    // fills but this test does not name makes it fail.
    MIXER_REGIST_INFO expected{};
    std::memcpy(expected.ProductCode, "ZQ-HV470VOK", 11);
    const BYTE mac[6] = {0x00, 0x11, 0x22, 0x33, 0x44, 0x01};
    std::memcpy(expected.MacAddr, mac, 6);
    expected.AddrMode = 3;
    expected.Status = 7;
    const BYTE ip[4] = {192, 168, 1, 10}, mask[4] = {255, 255, 255, 0}, gw[4] = {192, 168, 1, 1};
    std::memcpy(expected.IpAddr, ip, 4);
    std::memcpy(expected.SubnetMask, mask, 4);
    std::memcpy(expected.Gateway, gw, 4);
    std::memcpy(expected.Name, longName.data(), longName.size());
    expected.RegistNo = 1;
    expected.ModelKind = 3;
    expected.TcpPort = 5000;
    EXPECT_EQ(std::memcmp(&GetAppData()->MixerRegist, &expected, sizeof expected), 0);
    EXPECT_TRUE(commtest::EventLogLines::Instance().WaitFor("11170101"));
}

// The older family's devices answer the search without a control port: the
// registration takes the mixers' default one, and the model of the answer.
TEST_F(MxrRegistWinTest, AnOlderMixerIsRegisteredWithItsModelAndTheDefaultControlPort) {
    for (auto [model, kind] : {std::pair{"ZQ-HV680", 1}, std::pair{"ZQ-HV180", 2}}) {
        SCOPED_TRACE(model);
        // Both rounds use the same MAC and address. Without clearing the entry and the network,
        // the second model would meet the registration and the device of the first.
        GetAppData()->MixerRegist = MIXER_REGIST_INFO{};
        net.Clear();
        auto d = Device(0x01, kIp, model);
        d.port[0] = 0x17, d.port[1] = 0x71;  // 6001: never in the answer of this family
        net.Add(d);
        Open(1);
        Select(1);
        ASSERT_TRUE(window->CtlBtnConnect->Enabled());
        window->CtlBtnConnect->Click();
        int number = 0;
        EXPECT_EQ(window->GetSelectedMixer(number), 1);
        const MIXER_REGIST_INFO& e = GetAppData()->MixerRegist;
        // The unary plus makes an int of the field, so it is compared and printed as a number.
        EXPECT_EQ(+e.ModelKind, kind);
        EXPECT_EQ(+e.RegistNo, 1);
        EXPECT_EQ(e.TcpPort, 5000u);
        EXPECT_STREQ(e.ProductCode, model);
        delete window;
        window = nullptr;
    }
}

TEST_F(MxrRegistWinTest, AnotherNetworkIsAskedAboutAndOnlineTheConnectionIsDroppedFirst) {
    net.Add(Device(0x01, kIp));
    SetPcAddress(0x0A000005, 0xFF000000);
    GetAppData()->ConnectMode = 19;
    Open(1);
    Select(1);
    {
        hvtest::BoxRecorder cancel(mrCancel);
        window->CtlBtnConnect->Click();
        ASSERT_EQ(cancel.boxes.size(), 1u);
        EXPECT_EQ(cancel.boxes[0].text, LoadResStr(7000).ToUtf8());
        EXPECT_TRUE(cancel.boxes[0].buttons.Contains(mbOK) && cancel.boxes[0].buttons.Contains(mbCancel));
    }
    int number = 0;
    // Cancel leaves no trace: no mixer is chosen and the entry keeps registration number 0. The
    // window stays usable, so the same button can be pressed again below.
    EXPECT_EQ(window->GetSelectedMixer(number), 0);
    EXPECT_EQ(GetAppData()->MixerRegist.RegistNo, 0);
    {
        hvtest::BoxRecorder ok(mrOk);
        window->CtlBtnConnect->Click();
    }
    EXPECT_EQ(window->GetSelectedMixer(number), 1);
    hvtest::Pump(0);
    // Counted over both clicks, so exactly one message also shows that the cancelled click did not
    // drop the connection. The messages are pumped first, so that one still waiting in the queue
    // is counted.
    EXPECT_EQ(std::count(ownerMessages.begin(), ownerMessages.end(), WM_APP + 104), 1);
}

// A click on a header sorts by it: text order for the address (so .10
// before .9), reversed by a second click; the hidden data moves with its row.
TEST_F(MxrRegistWinTest, HeaderClicksSortTheRows) {
    net.Add(Device(0x01, 0xC0A80009));
    net.Add(Device(0x02, 0xC0A8000A));
    net.Add(Device(0x03, 0xC0A80064));
    Open(1);
    hvtest::ShowActive(window);
    const TRect header = window->CtlGridMixer->CellRect(W::COL_IPTEXT, 0);
    auto order = [&] {
        std::vector<std::string> v;
        for (int r = 1; r <= Rows(); ++r) {
            v.push_back(Cell(W::COL_IPTEXT, r).ToUtf8());
            // The low byte of the hidden number has to match the last octet of the visible text.
            // "192.168.0." is ten characters long, so that octet starts at 11; this holds only
            // while the test's addresses begin that way. A text that is no number gives -1 and
            // fails.
            const DWORD ip = static_cast<DWORD>(Cell(W::COL_IP, r).Q().toULongLong());
            EXPECT_EQ(ip & 0xFF, Cell(W::COL_IPTEXT, r).SubString(11, 3).ToIntDef(-1)) << "hidden columns moved along";
        }
        return v;
    };
    hvtest::MouseClick(window->CtlGridMixer, header.Left + 5, header.Top + 5);
    // The eleventh character decides: "1" comes before "9", and "10" before the longer "100".
    // Sorted as numbers the list would start with .9.
    EXPECT_EQ(order(), (std::vector<std::string>{"192.168.0.10", "192.168.0.100", "192.168.0.9"}));
    hvtest::MouseClick(window->CtlGridMixer, header.Left + 5, header.Top + 5);
    EXPECT_EQ(order(), (std::vector<std::string>{"192.168.0.9", "192.168.0.100", "192.168.0.10"}));
    hvtest::MouseClick(window->CtlGridMixer, header.Left + 5, header.Top + 5);
    EXPECT_EQ(order(), (std::vector<std::string>{"192.168.0.10", "192.168.0.100", "192.168.0.9"}));
}

// A search whose channel cannot open ends at once as a failed search: the
// list and Search come back instead of staying locked.
TEST_F(MxrRegistWinTest, ASearchThatCannotStartIsReportedAndReleasesTheList) {
    net.Add(Device(0x01, kIp));
    // The search's port is taken.
    const int taken = ::socket(AF_INET, SOCK_DGRAM, 0);
    // The port stays 0, so bind picks a free one and getsockname reads back which. The socket must
    // stay open until the window has tried to search, or the port would be free again.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(taken, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    socklen_t len = sizeof a;
    ::getsockname(taken, reinterpret_cast<sockaddr*>(&a), &len);
    THvCommSettings s = link->Settings;
    s.DeviceSearchLocalPort = ntohs(a.sin_port);
    auto blocked = std::make_unique<ScriptedPingLink>(s, net);
    blocked->LocalIPAddr = 0x7F000001;
    // Taken before the move, because the unique_ptr is empty afterwards. The fixture's pointer
    // then refers to the link that is really installed.
    link = blocked.get();
    InstallMixerComm(std::move(blocked));

    // The failure is reported while the window opens, so the recorder has to be there before Open.
    hvtest::BoxRecorder boxes;
    Open(1);
    ::close(taken);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, LoadResStr(7070).ToUtf8());
    EXPECT_EQ(Rows(), 0);
    EXPECT_TRUE(window->CtlGridMixer->Enabled());
    EXPECT_TRUE(window->CtlBtnSearch->Enabled());
    EXPECT_FALSE(window->CtlBtnConnect->Enabled());
}

// The settings dialog opened from a row: the owner's duplicate test refuses
// another row's address; a saved change updates the row and reaches the
// window's owner through OnChangeMixer.
TEST_F(MxrRegistWinTest, TheSettingsOfARowAreChangedThroughTheDialog) {
    net.Add(Device(0x01, kIp, "ZQ-HV470", "Hall A"));
    net.Add(Device(0x02, 0xC0A8010B, "ZQ-HV470", "Hall B"));
    Open(0);
    std::vector<int> kinds;
    // Returning true tells the window that its owner accepted the change.
    window->OnChangeMixer = [&](TObject*, int, int, int type, MIXER_REGIST_INFO*) {
        kinds.push_back(type);
        return true;
    };
    const int row = RowOf(0x01);
    Select(row);
    std::vector<std::string> boxes;
    // The double click runs the dialog modally and returns only when it closes. The steps are
    // therefore queued beforehand and run inside the dialog's own event loop.
    QTimer::singleShot(0, [&] {
        TFmMxrConfigWin* d = window->SettingsDialog();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->Owner(), window);
        hvtest::BoxRecorder recorder;
        d->CtlEditIpAddr4->SetText("11");
        d->CtlBtnSave->Click();
        for (const auto& b : recorder.boxes) boxes.push_back(b.text);
        d->CtlEditIpAddr4->SetText("12");
        d->CtlEditName->SetText("Hall C");
        // This save succeeds and closes the dialog, which ends the modal loop and lets the
        // double-click call below return.
        d->CtlBtnSave->Click();
    });
    window->CtlGridMixerDblClick(window->CtlGridMixer);
    EXPECT_EQ(boxes, std::vector<std::string>{LoadResStr(7074).ToUtf8()});
    EXPECT_EQ(window->SettingsDialog(), nullptr) << "freed after use";
    EXPECT_EQ(kinds, std::vector<int>{3});
    EXPECT_EQ(Cell(W::COL_IPTEXT, row), UnicodeString("192.168.1.12"));
    // The hidden number has to follow the visible text: 3232235786 was .10, so two more is .12.
    EXPECT_EQ(Cell(W::COL_IP, row), UnicodeString("3232235788"));
    EXPECT_EQ(Cell(W::COL_NAME, row), UnicodeString("Hall C"));
}

// The dot of the marked row is drawn in its cell; closing frees the link's
// search events and stops a search that still runs.
TEST_F(MxrRegistWinTest, DrawsTheDotAndLetsGoOfTheLinkWhenClosed) {
    net.Add(Device(0x01, kIp, "ZQ-HV470", "Hall A"));
    net.Add(Device(0x02, 0xC0A8010B, "ZQ-HV680", "Stage"));
    net.Add(Device(0x03, 0xC0A8010C, "ZQ-HV470VOK", "Foyer"));
    const BYTE mac[6] = {0x00, 0x11, 0x22, 0x33, 0x44, 0x01};
    std::memcpy(GetAppData()->MixerRegist.MacAddr, mac, 6);
    GetAppData()->MixerRegist.ModelKind = 3;
    Open(1);
    hvtest::ShowActive(window);
    const QImage shot = hvtest::GrabTextsWhole(window, "MxrRegistWinTest window");
    shot.save(hvtest::BuildFilePath("dialogs-mixer-registration.png"));
    const int row = RowOf(0x01);
    const TRect cell = window->CtlGridMixer->CellRect(W::COL_STATE, row);
    // CellRect counts from the grid's corner, the picture from the window's, so the point is
    // mapped from one to the other before a pixel is read.
    const QPoint dot = window->CtlGridMixer->Widget()->mapTo(window->Widget(), QPoint(cell.Left + 30, cell.Top + 10));
    EXPECT_LT(qGray(shot.pixel(dot)), 60) << "a dark dot in the middle of its square";
    // The same spot in a row without the mark. Without this comparison, a cell that is dark for
    // another reason would pass as a dot.
    const TRect other = window->CtlGridMixer->CellRect(W::COL_STATE, RowOf(0x03));
    const QPoint none =
        window->CtlGridMixer->Widget()->mapTo(window->Widget(), QPoint(other.Left + 30, other.Top + 10));
    EXPECT_GT(qGray(shot.pixel(none)), 150) << "no dot for an unmarked row";

    // A second search is started so that the window is deleted in the middle of one.
    window->CtlBtnSearch->Click();
    ASSERT_TRUE(window->Searching());
    delete window;
    window = nullptr;
    // The link outlives the window. A handler left in place would be called for a later answer and
    // reach into the deleted window.
    EXPECT_FALSE(static_cast<bool>(link->OnMxrSearchDevice));
    EXPECT_FALSE(static_cast<bool>(link->OnMxrSearchResult));
    EXPECT_FALSE(static_cast<bool>(link->OnMxrChangeResult));
    EXPECT_EQ(link->IpConfig, nullptr) << "the running search was stopped";
}

}  // namespace
