// The mixer network settings dialog: the octet entry, the Save button and
// the checks of Save in their order, the change sent through the link to a
// fake device and reported to the owner, its failures, and the window
// staying alive while the new address is checked.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "Chgip.h"
#include "DeviceNetFixture.h"
#include "GuiInput.h"
#include "Hvcommon.h"
#include "Mxrconfigwin.h"

using namespace dialogtest;

namespace {

// The tests open the settings dialog on a fake device, edit its controls and press Save, then look
// at the boxes shown, the change request the device received and the report given to the owner.
// The device is added and searched for before the dialog opens, and the dialog is deleted before
// the base fixture takes down what it works on. Save returns when the whole exchange is over, so
// results can be read right after it; work needed during the exchange has to run from a timer or
// in the ping hook. A derived fixture sends real key events to test the octet entry.
constexpr DWORD kIp = 0xC0A8010A;  // 192.168.1.10
constexpr DWORD kMask = 0xFFFFFF00;
constexpr DWORD kGateway = 0xC0A80101;

std::string Text(int id) { return LoadResStr(id).ToUtf8(); }

class MxrConfigWinTest : public DeviceNetTest {
protected:
    void SetUp() override {
        DeviceNetTest::SetUp();
        net.Add(Device(0x01, kIp));
        SearchOnLink();
    }
    void TearDown() override {
        // Deleting null does nothing, so tests that never open the dialog need no special case.
        delete dialog;
        DeviceNetTest::TearDown();
    }
    // Opens the dialog on the listed device as the registration window does.
    void Open(BYTE fixed = 3, DWORD ip = kIp, DWORD mask = kMask, DWORD gateway = kGateway, int registNo = 1) {
        // Lets one test open several dialogs in turn. Reports are kept across openings, so a test
        // that counts them per dialog clears them itself.
        delete dialog;
        dialog = new TFmMxrConfigWin(owner.get());
        // The last byte matches the 0x01 the device was added with, and ChangeSent looks for the
        // same address. If these drift apart, the change does not reach the device the tests look
        // at.
        const BYTE mac[6] = {0x00, 0x11, 0x22, 0x33, 0x44, 0x01};
        // The high byte comes first: 0x1388 is 5000.
        const BYTE port[2] = {0x13, 0x88};
        dialog->SetDeviceInfo(100, 60, "ZQ-HV470", mac, fixed, ip, mask, "Hall A", registNo, 0, 3, port, gateway);
        dialog->OnChangeMixer = [this](TObject* sender, int pre, int post, int type, MIXER_REGIST_INFO* info) {
            EXPECT_EQ(sender, dialog);
            // The entry is copied out of the pointer, so the tests can examine it after the
            // handler has returned.
            reports.push_back({pre, post, type, *info});
            return true;
        };
    }
    void SetOctets(TEdit* const (&edits)[4], const char* a, const char* b, const char* c, const char* d) {
        const char* texts[] = {a, b, c, d};
        for (int i = 0; i < 4; ++i) edits[i]->SetText(texts[i]);
    }
    // Presses Save; the texts of the boxes it brought.
    std::vector<std::string> Save() {
        // The recorder lives for one press, so the result holds this Save's boxes alone. An empty
        // result means that no message appeared.
        hvtest::BoxRecorder boxes;
        dialog->CtlBtnSave->Click();
        std::vector<std::string> texts;
        for (const auto& b : boxes.boxes) texts.push_back(b.text);
        return texts;
    }
    // Finds the request by the MAC address, which stays the same when the IP address is what
    // changes. `change` is worth reading only after a true result.
    bool ChangeSent(hvtest::FakeChange* change) {
        const BYTE mac[6] = {0x00, 0x11, 0x22, 0x33, 0x44, 0x01};
        return net.ChangeOf(mac, change);
    }

    struct Report {
        int pre, post, type;
        MIXER_REGIST_INFO info;
    };
    TFmMxrConfigWin* dialog = nullptr;
    std::vector<Report> reports;
};

TEST_F(MxrConfigWinTest, ShowsTheDeviceAndSaveFollowsTheDifferences) {
    Open();
    EXPECT_EQ(dialog->Caption(), LoadResStr(3400));
    // The dialog opens 50 to the right of and 150 below the position it is given, here 100 and 60.
    EXPECT_EQ(dialog->Left(), 150);
    EXPECT_EQ(dialog->Top(), 210);
    EXPECT_EQ(dialog->ViewTxtMac->Caption(), UnicodeString("00-11-22-33-44-01"));
    EXPECT_EQ(dialog->CtlEditIpAddr1->Text(), UnicodeString("192"));
    EXPECT_EQ(dialog->CtlEditNetMask4->Text(), UnicodeString("0"));
    EXPECT_EQ(dialog->CtlEditPort->Text(), UnicodeString("5000"));
    // The list order differs from the mode numbers: mode 3, the fixed address, is item 0, and mode
    // 0, DHCP, is item 1.
    EXPECT_EQ(dialog->CtlCmbCntMod->ItemIndex(), 0);
    EXPECT_EQ(dialog->CtlCmbCntMod->Items()->Strings(0), LoadResStr(3413));
    EXPECT_FALSE(dialog->CtlBtnSave->Enabled());
    EXPECT_FALSE(dialog->IsChanged());

    dialog->CtlEditName->SetText("Hall B");
    EXPECT_TRUE(dialog->CtlBtnSave->Enabled());
    dialog->CtlEditName->SetText("Hall A");
    // Save depends on a comparison with the opened values and not on whether something was typed,
    // so undoing an edit by hand disables it again.
    EXPECT_FALSE(dialog->CtlBtnSave->Enabled()) << "back to the opened name";
    dialog->CtlEditGatewareMask4->SetText("2");
    EXPECT_TRUE(dialog->CtlBtnSave->Enabled());
    // Takes the gateway back to its opened value, so that the port alone has to enable Save in the
    // next step.
    dialog->CtlEditGatewareMask4->SetText("1");
    dialog->CtlEditPort->SetText("5001");
    EXPECT_TRUE(dialog->CtlBtnSave->Enabled());
}

// A device opened in DHCP mode may carry zero addresses: they show as they
// are, greyed, without the range message.
TEST_F(MxrConfigWinTest, OpeningShowsAddressesAsTheyAreWithoutChecks) {
    // Must exist before Open, because a range message would appear while the fields are being
    // filled.
    hvtest::BoxRecorder boxes;
    Open(0, 0, 0, 0);
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(dialog->CtlEditIpAddr1->Text(), UnicodeString("0"));
    EXPECT_EQ(dialog->CtlCmbCntMod->ItemIndex(), 1);
    EXPECT_FALSE(dialog->CtlEditIpAddr1->Enabled());
    EXPECT_EQ(dialog->CtlEditGatewareMask4->Color(), clBtnFace);
    EXPECT_FALSE(dialog->CtlBtnSave->Enabled());
}

TEST_F(MxrConfigWinTest, SaveRefusesInOrderAndSendsWhatPasses) {
    const std::string port = Text(3420), badIp = Text(7094), badMask = Text(7078);
    const struct {
        const char* why;
        BYTE mode;
        // The bad address is given at opening, which shows values as they are. Typed into the
        // first octet, a 0 would be corrected to 1 and never reach the check of Save. 0x00010203
        // stands for 0.1.2.3.
        DWORD ip;
        std::function<void(TFmMxrConfigWin*)> edit;
        std::string message;  // empty: the change is sent
    } cases[] = {
        {"port 1023", 3, kIp, [](auto* d) { d->CtlEditPort->SetText("1023"); }, port},
        {"port 65536", 3, kIp, [](auto* d) { d->CtlEditPort->SetText("65536"); }, port},
        {"an empty port reads as 0", 3, kIp, [](auto* d) { d->CtlEditPort->SetText(""); }, port},
        {"port 1024", 3, kIp, [](auto* d) { d->CtlEditPort->SetText("1024"); }, ""},
        {"port 65535", 3, kIp, [](auto* d) { d->CtlEditPort->SetText("65535"); }, ""},
        {"an address of 0.x.x.x", 3, 0x00010203, [](auto* d) { d->CtlEditName->SetText("X"); }, badIp},
        {"netmask 255.0.255.0", 3, kIp,
         [](auto* d) {
             d->CtlEditNetMask2->SetText("0");
             d->CtlEditNetMask3->SetText("255");
         },
         badMask},
        {"netmask 0.0.0.0", 3, kIp,
         [](auto* d) {
             // The fourth octet is already 0 in the opened mask, so three edits make it all zero.
             for (TEdit* e : {d->CtlEditNetMask1, d->CtlEditNetMask2, d->CtlEditNetMask3}) e->SetText("0");
         },
         badMask},
        {"gateway ending in 0", 3, kIp, [](auto* d) { d->CtlEditGatewareMask4->SetText("0"); }, badIp},
        {"gateway starting with 0", 3, kIp, [](auto* d) { d->CtlEditGatewareMask1->SetText("0"); }, badIp},
        {"DHCP skips the address checks, zero octets and all", 0, 0, [](auto* d) { d->CtlEditName->SetText("X"); }, ""},
    };
    for (const auto& c : cases) {
        // A row that passes changes the device, so each row gets a new one with the original
        // address.
        net.Clear();
        net.Add(Device(0x01, kIp));
        reports.clear();
        // A DHCP row opens with zero mask and gateway as well, so it would fail if Save applied
        // the address checks to it.
        Open(c.mode, c.ip, c.mode ? kMask : 0, c.mode ? kGateway : 0);
        c.edit(dialog);
        // Compared as a difference, so the requests of earlier rows do not count. A passing row
        // must only raise the number, since how many requests one Save makes is not what is tested
        // here.
        const size_t changesBefore = net.ReceivedOf(2).size();
        const auto boxes = Save();
        if (!c.message.empty()) {
            ASSERT_EQ(boxes.size(), 1u) << c.why;
            EXPECT_EQ(boxes[0], c.message) << c.why;
            EXPECT_EQ(net.ReceivedOf(2).size(), changesBefore) << "nothing sent: " << c.why;
            EXPECT_TRUE(reports.empty()) << c.why;
            // mrNone means that a modal dialog would stay open for a correction, while mrOk below
            // closes it.
            EXPECT_EQ(dialog->ModalResult(), mrNone) << c.why;
        } else {
            EXPECT_TRUE(boxes.empty()) << c.why;
            EXPECT_GT(net.ReceivedOf(2).size(), changesBefore) << c.why;
            EXPECT_TRUE(dialog->IsChanged()) << c.why;
            EXPECT_EQ(reports.size(), 1u) << c.why;
            EXPECT_EQ(dialog->ModalResult(), mrOk) << c.why;
        }
    }
}

// Only the name changed: the change request carries it, and the owner gets
// the whole new entry.
TEST_F(MxrConfigWinTest, ANameChangeIsSentAndReportedAsTheNewEntry) {
    Open();
    dialog->CtlEditName->SetText("Stage Left");
    EXPECT_TRUE(Save().empty());
    hvtest::FakeChange change;
    ASSERT_TRUE(ChangeSent(&change));
    EXPECT_EQ(change.name, "Stage Left");
    EXPECT_EQ(change.address, kIp);
    EXPECT_EQ(change.connectMode, 3);
    // The request carries the port as two bytes, high byte first.
    EXPECT_EQ(change.port[0] << 8 | change.port[1], 5000);

    ASSERT_EQ(reports.size(), 1u);
    const Report& r = reports[0];
    EXPECT_EQ(r.pre, 1);
    EXPECT_EQ(r.post, 1);
    EXPECT_EQ(r.type, 3);
    // Starts from zeros and is filled field by field for the comparison of the whole structure, so
    // a leftover byte behind a short name or product code fails the test.
    MIXER_REGIST_INFO expected{};
    std::memcpy(expected.ProductCode, "ZQ-HV470", 8);
    const BYTE mac[6] = {0x00, 0x11, 0x22, 0x33, 0x44, 0x01};
    std::memcpy(expected.MacAddr, mac, 6);
    expected.AddrMode = 3;
    // The entry keeps addresses as four bytes in written order, unlike the numbers passed to
    // SetDeviceInfo. Copying kIp itself would reverse them on a little-endian machine.
    const BYTE ip[4] = {192, 168, 1, 10}, mask[4] = {255, 255, 255, 0}, gw[4] = {192, 168, 1, 1};
    std::memcpy(expected.IpAddr, ip, 4);
    std::memcpy(expected.SubnetMask, mask, 4);
    std::memcpy(expected.Gateway, gw, 4);
    std::memcpy(expected.Name, "Stage Left", 10);
    expected.RegistNo = 1;
    expected.ModelKind = 3;
    expected.TcpPort = 5000;
    EXPECT_EQ(std::memcmp(&r.info, &expected, sizeof expected), 0) << "every other byte stays zero";
    EXPECT_TRUE(ownerMessages.empty()) << "no new search without a switch to DHCP";
    EXPECT_TRUE(commtest::EventLogLines::Instance().WaitFor("11170303"));
}

TEST_F(MxrConfigWinTest, ARegistrationNumberAboveOneCountsAsNone) {
    Open(3, kIp, kMask, kGateway, 2);
    // Some difference is needed, because Save stays disabled without one.
    dialog->CtlEditName->SetText("X");
    Save();
    ASSERT_EQ(reports.size(), 1u);
    // Opened with 2, the report and the entry both carry 0, whereas the name test above shows that
    // 1 is passed through.
    EXPECT_EQ(reports[0].pre, 0);
    EXPECT_EQ(reports[0].info.RegistNo, 0);
}

TEST_F(MxrConfigWinTest, TheConnectModeQuestion) {
    Open();
    {
        hvtest::BoxRecorder no(mrNo);
        dialog->CtlCmbCntMod->SetItemIndex(1);
        // The handler is called directly after the index is set, standing in for the user's choice
        // from the list.
        dialog->CtlCmbCntModChange(dialog->CtlCmbCntMod);
        ASSERT_EQ(no.boxes.size(), 1u);
        EXPECT_EQ(no.boxes[0].text, Text(3419));
        EXPECT_TRUE(no.boxes[0].buttons.Contains(mbYes) && no.boxes[0].buttons.Contains(mbNo));
    }
    EXPECT_EQ(dialog->CtlCmbCntMod->ItemIndex(), 0) << "No keeps the previous mode";
    EXPECT_TRUE(dialog->CtlEditIpAddr1->Enabled());
    // The restored mode equals the opened one, so no difference is left to save.
    EXPECT_FALSE(dialog->CtlBtnSave->Enabled());
    {
        hvtest::BoxRecorder yes(mrYes);
        dialog->CtlCmbCntMod->SetItemIndex(1);
        dialog->CtlCmbCntModChange(dialog->CtlCmbCntMod);
    }
    EXPECT_FALSE(dialog->CtlEditIpAddr1->Enabled());
    EXPECT_EQ(dialog->CtlEditNetMask2->Color(), clBtnFace);
    EXPECT_EQ(dialog->CtlEditIpAddr1->Color(), clBtnFace);
    ASSERT_TRUE(dialog->CtlBtnSave->Enabled());
    // Saved in DHCP mode: the owner is asked for a new search.
    EXPECT_TRUE(Save().empty());
    hvtest::FakeChange change;
    ASSERT_TRUE(ChangeSent(&change));
    EXPECT_EQ(change.connectMode, 0);
    // The owner's message has to be delivered before it can be counted, so pending events run
    // first.
    hvtest::Pump(0);
    EXPECT_EQ(std::count(ownerMessages.begin(), ownerMessages.end(), WM_APP + 3), 1);
}

TEST_F(MxrConfigWinTest, TheNameTakesPrintableAsciiUpToSixteenCharacters) {
    Open();
    // Differs from the opened "Hall A", so the checks below can tell a return to the last accepted
    // text from a return to the opened one.
    dialog->CtlEditName->SetText("Hall C");
    // The whole new text is refused and the last accepted one comes back; the bad character is not
    // just removed. The tilde and the double quote are refused although both are ASCII, and so is
    // a letter beyond ASCII.
    dialog->CtlEditName->SetText("Hall ~C");
    EXPECT_EQ(dialog->CtlEditName->Text(), UnicodeString("Hall C"));
    dialog->CtlEditName->SetText("\"Hall\"");
    EXPECT_EQ(dialog->CtlEditName->Text(), UnicodeString("Hall C"));
    dialog->CtlEditName->SetText(UnicodeString(u"Hall \u00E9"));
    EXPECT_EQ(dialog->CtlEditName->Text(), UnicodeString("Hall C"));
    dialog->CtlEditName->SetText("0123456789abcdef");
    EXPECT_EQ(dialog->CtlEditName->Text(), UnicodeString("0123456789abcdef"));
    // Cutting the seventeenth character and going back to the previous text give the same result
    // here, so the test accepts either.
    dialog->CtlEditName->SetText("0123456789abcdefg");
    EXPECT_EQ(dialog->CtlEditName->Text(), UnicodeString("0123456789abcdef"));
}

// A change the device never answers fails with 7075 and leaves the dialog
// open, so Save can be tried again; an address that answers is in use.
TEST_F(MxrConfigWinTest, FailedChangesKeepTheDialogOpenForAnotherTry) {
    Open();
    // The device stays on the net but leaves change requests unanswered, so Save has to give up by
    // itself.
    net.SetAnswersChange(0, false);
    dialog->CtlEditName->SetText("Stage");
    auto boxes = Save();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], Text(7075));
    EXPECT_FALSE(dialog->IsChanged());
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(dialog->ModalResult(), mrNone);
    EXPECT_EQ(dialog->ChangeNotice(), nullptr) << "the notice is gone";
    EXPECT_TRUE(commtest::EventLogLines::Instance().WaitFor("12170301"));

    net.SetAnswersChange(0, true);
    // Pressed again without another edit: the failure must leave both the typed name and the
    // enabled button in place.
    EXPECT_TRUE(Save().empty());
    EXPECT_TRUE(dialog->IsChanged());

    Open();
    link->ping = [](DWORD) { return CHvIpConfig::TPingResult::Answers; };
    // Moves the device to 192.168.1.77. The hook makes that address answer, which Save takes as
    // already in use and reports with 7074.
    dialog->CtlEditIpAddr4->SetText("77");
    boxes = Save();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], Text(7074));
    EXPECT_EQ(dialog->ModalResult(), mrNone);
}

// The address check waits for echoes; the window goes on meanwhile: the
// change notice is up and paints while the check is still waiting, which
// the check only ends once the UI thread has seen that.
TEST_F(MxrConfigWinTest, TheWindowStaysAliveWhileTheNewAddressIsChecked) {
    Open();
    std::mutex m;
    std::condition_variable cv;
    bool seenByUi = false;
    // Atomic because the ping hook sets them on the checking thread while the UI thread reads
    // them.
    std::atomic<bool> checking{false}, ranOut{false};
    link->ping = [&](DWORD address) {
        EXPECT_EQ(address, 0xC0A80163u);
        checking = true;
        std::unique_lock<std::mutex> lock(m);
        // The limit of two seconds makes a blocked window fail the test instead of hanging it. The
        // condition is tested under the lock, so a signal given before the wait begins is not
        // lost.
        if (!cv.wait_for(lock, std::chrono::seconds(2), [&] { return seenByUi; })) ranOut = true;
        return CHvIpConfig::TPingResult::Silent;
    };
    int paints = 0;
    struct PaintCounter : QObject {
        int* n;
        explicit PaintCounter(int* count) : n(count) {}
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) ++*n;
            // False passes the event on, so the notice still paints itself and is merely counted.
            return false;
        }
    } counter(&paints);
    QTimer watcher;
    bool noticeShown = false;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        TFmChgIp* notice = dialog->ChangeNotice();
        // The notice exists only while a change runs, and the timer can fire before the check has
        // started, so such ticks do nothing.
        if (!checking || !notice) return;
        if (!noticeShown) {
            noticeShown = notice->Visible();
            // The first tick that finds the notice starts counting and asks for a repaint. A later
            // tick must then find a paint, which proves that the event loop delivered it while the
            // check was still waiting.
            notice->Widget()->installEventFilter(&counter);
            notice->Invalidate();
            return;
        }
        if (paints == 0) return;
        // The flag is set under the mutex the checking thread waits with, so the change cannot
        // slip in between its test and its sleep.
        std::lock_guard<std::mutex> lock(m);
        seenByUi = true;
        cv.notify_all();
    });
    // Save does not return until the check ends, so these ticks can only run from the event loop
    // that Save keeps going.
    watcher.start(5);
    dialog->CtlEditIpAddr4->SetText("99");
    const auto boxes = Save();
    watcher.stop();
    EXPECT_TRUE(noticeShown);
    EXPECT_GT(paints, 0);
    EXPECT_FALSE(ranOut) << "the check ran out instead of being released by the UI thread";
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(dialog->IsChanged());
    hvtest::FakeChange change;
    ASSERT_TRUE(ChangeSent(&change));
    EXPECT_EQ(change.address, 0xC0A80163u);
}

TEST_F(MxrConfigWinTest, TheChangeNoticeClosesOnlyWhenFinished) {
    TFmChgIp notice(nullptr);
    EXPECT_EQ(notice.Label1->Caption(), LoadResStr(7073));
    EXPECT_EQ(notice.ClientWidth(), 215);
    EXPECT_EQ(notice.ClientHeight(), 59);
    // Queued before ShowModal blocks, so it runs inside the modal loop. The close request must
    // leave the notice visible; Finish is what ends the loop, with mrOk.
    QTimer::singleShot(0, [&] {
        notice.Widget()->close();  // the window system's close request
        hvtest::Pump(10);
        EXPECT_TRUE(notice.Visible());
        notice.Finish();
    });
    EXPECT_EQ(notice.ShowModal(), mrOk);
}

// --- the octet entry, typed --------------------------------------------------------------------

class OctetEntryTest : public MxrConfigWinTest {
protected:
    void SetUp() override {
        MxrConfigWinTest::SetUp();
        Open();
        // The tests ask which octet has the focus, which needs an active window.
        hvtest::ShowActive(dialog);
    }
    // Focuses the edit with the caret at `caret` (all selected when -1).
    void FocusAt(TEdit* e, int caret) {
        // Focus comes first and its events are run, because entering an octet can select its text.
        // A caret set earlier could be lost to that.
        e->SetFocus();
        hvtest::Pump();
        if (caret < 0) {
            e->SelectAll();
        } else {
            e->SetSelStart(caret);
            e->SetSelLength(0);
        }
    }
};

TEST_F(OctetEntryTest, TypedValuesAreCleanedAndKeptInRange) {
    const struct {
        // A pointer to member lets the table name the edit, which is then looked up in the dialog
        // opened for this test.
        TEdit* TFmMxrConfigWin::*edit;
        const char* typed;
        const char* left;
        std::string message;
    } cases[] = {
        {&TFmMxrConfigWin::CtlEditIpAddr2, "07", "0", ""},
        {&TFmMxrConfigWin::CtlEditIpAddr2, "300", "255", "300は設定できません。範囲[0-255]"},
        {&TFmMxrConfigWin::CtlEditIpAddr1, "0", "1", "0は設定できません。範囲[1-223]"},
        {&TFmMxrConfigWin::CtlEditIpAddr1, "224", "223", "224は設定できません。範囲[1-223]"},
        {&TFmMxrConfigWin::CtlEditNetMask3, "2.5", "25", ""},
        {&TFmMxrConfigWin::CtlEditGatewareMask4, "x9", "9", ""},
    };
    for (const auto& c : cases) {
        TEdit* e = dialog->*c.edit;
        // With everything selected, the first typed character replaces the opened value. "07" then
        // leaves 0, as the 7 after a leading zero is dropped, and "2.5" leaves 25, as the period
        // never enters the text.
        FocusAt(e, -1);
        hvtest::BoxRecorder boxes;
        hvtest::TypeText(e, c.typed);
        EXPECT_EQ(e->Text(), UnicodeString(c.left)) << c.typed;
        if (c.message.empty()) {
            EXPECT_TRUE(boxes.boxes.empty()) << c.typed;
        } else {
            // Exactly one box: putting the limit into the field must not start a second check with
            // its own message.
            ASSERT_EQ(boxes.boxes.size(), 1u) << c.typed;
            EXPECT_EQ(boxes.boxes[0].text, c.message);
            EXPECT_EQ(boxes.boxes[0].type, mtWarning);
        }
    }
}

TEST_F(OctetEntryTest, TheCaretMovesBetweenTheOctets) {
    // Three digits move on, and select the next octet to type over.
    FocusAt(dialog->CtlEditIpAddr1, -1);
    hvtest::TypeText(dialog->CtlEditIpAddr1, "172");
    EXPECT_TRUE(dialog->CtlEditIpAddr2->Focused());
    // The opened second octet is 168, so a selection of three is all of it.
    EXPECT_EQ(dialog->CtlEditIpAddr2->SelLength(), 3);
    // Two digits do not move on by themselves, which leaves the focus here for the period.
    hvtest::TypeText(dialog->CtlEditIpAddr2, "16");
    // The period jumps on after a digit and never enters the text.
    hvtest::KeyClick(dialog->CtlEditIpAddr2, Qt::Key_Period, ".");
    EXPECT_EQ(dialog->CtlEditIpAddr2->Text(), UnicodeString("16"));
    EXPECT_TRUE(dialog->CtlEditIpAddr3->Focused());
    EXPECT_EQ(dialog->CtlEditIpAddr3->SelStart(), 0);
    // The third octet is the single digit 1, so a length of one again means that all of it is
    // selected.
    EXPECT_EQ(dialog->CtlEditIpAddr3->SelLength(), 1);
    // The 5 replaces the selected 1 and leaves the caret at the end, where Right has to be for the
    // jump.
    hvtest::TypeText(dialog->CtlEditIpAddr3, "5");
    // Right at the end moves on with the caret at the start.
    hvtest::KeyClick(dialog->CtlEditIpAddr3, Qt::Key_Right);
    EXPECT_TRUE(dialog->CtlEditIpAddr4->Focused());
    EXPECT_EQ(dialog->CtlEditIpAddr4->SelStart(), 0);
    // The fourth octet keeps the focus after three digits.
    dialog->CtlEditIpAddr4->SelectAll();
    hvtest::TypeText(dialog->CtlEditIpAddr4, "254");
    EXPECT_TRUE(dialog->CtlEditIpAddr4->Focused());
    EXPECT_EQ(dialog->CtlEditIpAddr4->Text(), UnicodeString("254"));
    // Left at the start goes back with the caret at the end.
    FocusAt(dialog->CtlEditIpAddr4, 0);
    hvtest::KeyClick(dialog->CtlEditIpAddr4, Qt::Key_Left);
    EXPECT_TRUE(dialog->CtlEditIpAddr3->Focused());
    // The third octet now holds "5", so position 1 is its end.
    EXPECT_EQ(dialog->CtlEditIpAddr3->SelStart(), 1);
    // Backspace in an empty octet goes back and deletes there.
    dialog->CtlEditIpAddr3->SetText("");
    FocusAt(dialog->CtlEditIpAddr3, 0);
    hvtest::KeyClick(dialog->CtlEditIpAddr3, Qt::Key_Backspace);
    EXPECT_TRUE(dialog->CtlEditIpAddr2->Focused());
    // The Backspace works on the octet it moves to: "16" loses its 6, and the caret stays behind
    // the 1.
    EXPECT_EQ(dialog->CtlEditIpAddr2->Text(), UnicodeString("1"));
    EXPECT_EQ(dialog->CtlEditIpAddr2->SelStart(), 1);
    // A period with the caret at the start moves nothing.
    FocusAt(dialog->CtlEditIpAddr2, 0);
    hvtest::KeyClick(dialog->CtlEditIpAddr2, Qt::Key_Period, ".");
    EXPECT_TRUE(dialog->CtlEditIpAddr2->Focused());
    EXPECT_EQ(dialog->CtlEditIpAddr2->Text(), UnicodeString("1"));
    // The period at the start did not go backwards either, and the first octet still holds what
    // was typed at the beginning.
    EXPECT_EQ(dialog->CtlEditIpAddr1->Text(), UnicodeString("172"));
}

TEST_F(OctetEntryTest, APasteKeepsTheDigitsAndStepsTheCaretBack) {
    FocusAt(dialog->CtlEditNetMask3, -1);
    QApplication::clipboard()->setText("1a2");
    // A real Ctrl+V goes through the edit's own paste, which inserts the three characters at once
    // instead of one key at a time.
    hvtest::KeyClick(dialog->CtlEditNetMask3, Qt::Key_V, QString(), Qt::ControlModifier);
    EXPECT_EQ(dialog->CtlEditNetMask3->Text(), UnicodeString("12"));
    // The caret stood at 3 after the paste, and removing the letter before it brings it to 2. Left
    // at 3, it would lie beyond the text.
    EXPECT_EQ(dialog->CtlEditNetMask3->SelStart(), 2);
    // Three characters were pasted but only two digits remain, so the jump to the next octet must
    // not happen.
    EXPECT_TRUE(dialog->CtlEditNetMask3->Focused());
}

}  // namespace
