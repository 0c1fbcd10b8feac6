// The operation unit registration window and its network settings dialog,
// against fake units answering the device search: the rows of the unit
// table and of the search, the state texts from the unit-state record, the
// missing rule, the write of the table (deleted and absent numbers cleared,
// passwords enciphered, never in a log line or a cell text), the settings
// dialog's checks and its report after a refused change.
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <functional>

#include "DeviceNetFixture.h"
#include "Getdata.h"
#include "GuiInput.h"
#include "Hvcommon.h"
#include "Hvcrypt.h"
#include "Mxrunitconfigwin.h"
#include "Mxrunitregistwin.h"
#include "TextFitGrab.h"

using namespace dialogtest;
using W = TFmMxrUnitRegistWin;

namespace {

// Handed to the window's constructor as the factory password. A row whose password equals it shows
// text 3427 instead of "OK".
constexpr char kFactory[] = "Pilot27395";
constexpr DWORD kPcIp = 0x0A000001;  // 10.0.0.1
std::string Text(int id) { return LoadResStr(id).ToUtf8(); }

void Encipher(const char* password, BYTE* block) {
    // The whole block is zeroed first, so the bytes behind the password are zero and Decipher can
    // find its end. The password must fit into these 32 bytes.
    BYTE plain[32] = {};
    std::memcpy(plain, password, std::strlen(password));
    ASSERT_EQ(AesEncrypt(plain, 32, block, nullptr, 32), 32);
}

std::string Decipher(const BYTE* block) {
    BYTE plain[32];
    // EXPECT and not ASSERT, because a failing ASSERT returns without a value and cannot be used
    // in a function that returns a string. The length is bounded below since a password of 32
    // characters has no zero behind it.
    EXPECT_EQ(AesDecrypt(block, 32, plain, nullptr, 32), 32);
    return std::string(reinterpret_cast<char*>(plain), strnlen(reinterpret_cast<char*>(plain), 32));
}

// A unit of the fake network with MAC ending in `last`.
hvtest::FakeDevice Unit(BYTE last, DWORD ip, const char* name = "Desk") {
    auto d = Device(last, ip, "ZQ-RB330", name);
    // The port goes high byte first: 0x27 * 256 + 0x10 = 9984 + 16.
    d.port[0] = 0x27;
    d.port[1] = 0x10;  // 10000
    d.mask = 0xFFFFFF00;
    return d;
}

// The window with its two dialogs answered by the test.
class ScriptedUnitWindow : public TFmMxrUnitRegistWin {
public:
    using TFmMxrUnitRegistWin::TFmMxrUnitRegistWin;
    std::function<void(TFmMxrUnitConfigWin&)> settings;
    std::function<void(TFmConfigUnitPasswdWin&)> passwords;

protected:
    void RunSettingsDialog(TFmMxrUnitConfigWin* d) override {
        // Calling an empty std::function throws, so a test that sets no callback must not get that
        // far.
        if (settings) settings(*d);
    }
    void RunPasswordDialog(TFmConfigUnitPasswdWin* d) override {
        if (passwords) passwords(*d);
    }
};

class UnitRegistTest : public DeviceNetTest {
protected:
    void SetUp() override {
        DeviceNetTest::SetUp();
        // The last-seen times are global and outlive the window, so times left by one test would
        // decide which units count as missing in the next.
        UnitSearchMemory().Clear();
        SetPcAddress(kPcIp, 0xFFFFFF00);
        // Entry 1: a unit on the factory password; entry 4 with its own; entry
        // 2 carries another number and entry 3 no address: neither is listed.
        PutEntry(1, 1, 0x01, 0x0A00000B, "Desk", kFactory);
        PutEntry(2, 5, 0x02, 0x0A00000C, "Stray", "Other#123");
        PutEntry(3, 3, 0x03, 0, "NoAddress", "Other#123");
        PutEntry(4, 4, 0x04, 0x0A00000E, "Booth", "Booth#4321");
    }
    void TearDown() override {
        delete window;
        UnitSearchMemory().Clear();
        DeviceNetTest::TearDown();
    }
    // `n` is the place in the table, counted from 1, and `number` the unit number written there.
    // They are separate so that a stray entry can be made, such as place 2 carrying number 5.
    static void PutEntry(int n, int number, BYTE last, DWORD ip, const char* name, const char* password) {
        UNIT_INFO_HV470& e = GetCurDataHv470()->PatchUnit.UnitInfo[n - 1];
        std::memset(&e, 0, sizeof e);
        std::strcpy(e.ProductCode, "ZQ-RB330");
        const BYTE mac[6] = {0x00, 0x11, 0x22, 0x33, 0x44, last};
        std::memcpy(e.MacAddr, mac, 6);
        e.UnitNo = static_cast<BYTE>(number);
        // The highest byte comes first: 0x0A00000B shifted by 24, 16, 8 and 0 gives 10, 0, 0, 11.
        for (int b = 0; b < 4; ++b) e.IpAddr[b] = static_cast<BYTE>(ip >> (24 - 8 * b));
        std::strcpy(e.PortText, "10000");
        Encipher(password, e.Password);
        std::strcpy(e.Name, name);
        e.Reserved23 = 0xA5;  // a byte the window never writes
    }
    // Writes only the shared state record. The rows keep their old texts until the window reads
    // the record again, so the tests call UpdateAuthState before they look at the cells.
    static void SetState(int n, uint32_t connected, uint8_t state) {
        FADER_UNIT_ENTRY& u = GetMeterDataHv470()->FaderUnitState.Unit[n - 1];
        u.Connected = connected;
        u.AuthState = state;
    }
    void Open() {
        window = new ScriptedUnitWindow(owner.get(), 0, kFactory);
        window->AfterConstruction();
        ASSERT_TRUE(hvtest::PumpUntil([&] { return !window->Searching(); }, 5000));
    }
    UnicodeString Cell(int col, int row) const { return window->CtlGridMixer->Cells(col, row); }
    int RowOfName(const char* name) const {
        // UnitRowEnd is one past the last unit and at the same time the index of the empty row, so
        // the loop must stay below it. The result 0 is the header and means that no row has the
        // name.
        for (int r = 1; r < window->UnitRowEnd(); ++r)
            if (Cell(W::COL_UNITNAME, r) == UnicodeString(name)) return r;
        return 0;
    }
    // Every box raised by the click gets the same answer. The texts come back in the order in
    // which they appeared.
    std::vector<std::string> Press(TButton* b, int answer = mrOk) {
        hvtest::BoxRecorder boxes(answer);
        b->Click();
        std::vector<std::string> texts;
        for (const auto& box : boxes.boxes) texts.push_back(box.text);
        return texts;
    }

    ScriptedUnitWindow* window = nullptr;
};

TEST_F(UnitRegistTest, ListsTableEntriesAndFoundUnitsWithTheirStates) {
    // This unit answers for table entry 1. Entry 4 has no device behind it, so it stays listed as
    // registered but not found.
    net.Add(Unit(0x01, 0x0A00000B, "Desk"));
    net.Add(Unit(0x09, 0x0A000019, "NewOne"));
    net.Add(Device(0x0A, 0x0A00001A, "ZQ-HV470", "Mixer"));
    Open();
    EXPECT_EQ(window->Caption(), LoadResStr(3319));
    ASSERT_EQ(window->UnitRowEnd() - 1, 3) << "entries 1 and 4 and the new unit; no mixer, no stray entries";
    const int desk = RowOfName("Desk"), booth = RowOfName("Booth"), fresh = RowOfName("NewOne");
    ASSERT_TRUE(desk && booth && fresh);
    EXPECT_EQ(Cell(W::COL_NO, desk), UnicodeString("1"));
    EXPECT_EQ(Cell(W::COL_PASSWORD, desk), LoadResStr(3427)) << "the factory password";
    EXPECT_EQ(Cell(W::COL_NO, booth), UnicodeString("4(") + LoadResStr(3316) + UnicodeString(")"));
    EXPECT_EQ(Cell(W::COL_PASSWORD, booth), UnicodeString("OK"));
    EXPECT_EQ(Cell(W::COL_NO, fresh), LoadResStr(3315));
    EXPECT_EQ(Cell(W::COL_PASSWORD, fresh), UnicodeString(" ")) << "drawn as the red marker";
    EXPECT_EQ(Cell(W::COL_IPTEXT, fresh), UnicodeString("10.0.0.25"));
    EXPECT_EQ(Cell(W::COL_PORT, fresh), UnicodeString("10000"));
    EXPECT_TRUE(window->DeleteBox(desk)->Enabled());
    EXPECT_FALSE(window->DeleteBox(fresh)->Enabled());
    EXPECT_TRUE(window->CanOpenUnitSettings(desk));
    EXPECT_FALSE(window->CanOpenUnitSettings(booth)) << "a registered unit that does not answer";
    EXPECT_EQ(window->RowPassword(booth), UnicodeString("Booth#4321"));
    for (int r = 1; r < window->UnitRowEnd(); ++r)
        for (int c = 0; c < W::COL_COUNT; ++c) {
            // Pos counts from 1 and gives 0 when the text does not occur. The hidden columns are
            // searched too, because a password belongs to RowPassword and not to the grid.
            EXPECT_EQ(Cell(c, r).Pos("Booth#"), 0) << "no password in cell " << c << "," << r;
            EXPECT_EQ(Cell(c, r).Pos(kFactory), 0) << "no password in cell " << c << "," << r;
        }

    // A connected unit with state 0 reads as accepted and one with state 3 as refused, which the
    // connection column shows as "OK" and "NG".
    SetState(1, 1, 0);
    SetState(4, 1, 3);
    window->UpdateAuthState();
    EXPECT_EQ(Cell(W::COL_CONNECT, desk), UnicodeString("OK"));
    EXPECT_EQ(Cell(W::COL_PASSWORD, desk), LoadResStr(3427)) << "connected, still on the factory password";
    EXPECT_EQ(Cell(W::COL_NO, booth), UnicodeString("4(") + LoadResStr(3329) + UnicodeString(")"));
    EXPECT_EQ(Cell(W::COL_CONNECT, booth), UnicodeString("NG"));
    // Not connected and in state 2, the unit falls back to an unregistered row. It loses its
    // number, its password and the delete box together, so that no part of the old registration
    // stays behind in the row.
    SetState(4, 0, 2);
    window->UpdateAuthState();
    EXPECT_EQ(Cell(W::COL_NO, booth), LoadResStr(3315)) << "the mixer does not know the unit";
    EXPECT_EQ(Cell(W::COL_REGNO, booth), UnicodeString("0"));
    EXPECT_TRUE(window->RowPassword(booth).IsEmpty());
    EXPECT_FALSE(window->DeleteBox(booth)->Enabled());
}

TEST_F(UnitRegistTest, WriteClearsDeletedAndAbsentNumbersAndEnciphersThePasswords) {
    net.Add(Unit(0x01, 0x0A00000B, "Desk"));
    Open();
    const int desk = RowOfName("Desk"), booth = RowOfName("Booth");
    // A new password for the desk unit through the password dialog.
    SetState(1, 1, 0);
    window->passwords = [](TFmConfigUnitPasswdWin& d) {
        // The dialog's arrays count from 0, so index 0 is unit number 1, the desk unit.
        d.EditOldPass[0]->SetText(kFactory);
        d.EditNewPass[0]->SetText("Fresh#2024");
        d.EditRePass[0]->SetText("Fresh#2024");
        d.CtlBtnOKClick(nullptr);
    };
    window->CtlBtnSetPwdClick(nullptr);
    // The new password waits beside the current one in the row. The table takes it over only with
    // the write below.
    EXPECT_EQ(window->RowNewPassword(desk), UnicodeString("Fresh#2024"));
    window->DeleteBox(booth)->SetChecked(true);
    ASSERT_TRUE(window->CanUpdateRegistration());

    std::vector<int> kinds;
    // The write concerns the whole table and no single mixer. It is reported as kind 5 with both
    // numbers 0 and a zeroed info block, so a handler must not read a mixer out of it.
    window->OnChangeMixer = [&](TObject* s, int pre, int post, int kind, MIXER_REGIST_INFO* info) {
        EXPECT_EQ(s, window);
        EXPECT_EQ(pre + post, 0);
        const BYTE* b = reinterpret_cast<const BYTE*>(info);
        EXPECT_TRUE(std::all_of(b, b + sizeof *info, [](BYTE x) { return x == 0; }));
        kinds.push_back(kind);
        return true;
    };
    const auto boxes = Press(window->CtlBtnConnect);
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back(), Text(3424));
    EXPECT_EQ(kinds, std::vector<int>{5});

    const auto& units = GetCurDataHv470()->PatchUnit.UnitInfo;
    EXPECT_EQ(units[0].UnitNo, 1);
    EXPECT_EQ(Decipher(units[0].Password), "Fresh#2024") << "the new password is registered";
    EXPECT_EQ(std::string(units[0].PortText), "10000");
    EXPECT_EQ(std::string(units[0].Name), "Desk");
    EXPECT_EQ(units[0].Reserved23, 0xA5) << "bytes the window does not write keep their values";
    // Entries 2 and 3 never had a row and entry 4 was marked for deletion. All three are zeroed
    // completely, including the reserved byte that entry 1 keeps.
    for (int n : {2, 3, 4}) {
        const BYTE* b = reinterpret_cast<const BYTE*>(&units[n - 1]);
        EXPECT_TRUE(std::all_of(b, b + sizeof(UNIT_INFO_HV470), [](BYTE x) { return x == 0; })) << "entry " << n;
    }
    const std::string log = commtest::EventLogLines::Instance().Text();
    // The new, the replaced and the deleted password were all in the window's hands during this
    // write, and none of them may be readable in the log.
    for (const char* secret : {"Fresh#2024", kFactory, "Booth#4321"}) EXPECT_EQ(log.find(secret), std::string::npos);
    EXPECT_TRUE(hvtest::PumpUntil([&] { return !window->Searching(); }, 5000)) << "the list is searched afresh";
    EXPECT_EQ(Cell(W::COL_UNITNAME, 1), UnicodeString("Desk"));

    // The table is not the only thing that has to succeed: when the handler returns false, the
    // window reports text 3425 instead of 3424.
    window->OnChangeMixer = [](TObject*, int, int, int, MIXER_REGIST_INFO*) { return false; };
    const auto failed = Press(window->CtlBtnConnect);
    ASSERT_FALSE(failed.empty());
    EXPECT_EQ(failed.back(), Text(3425));
}

TEST_F(UnitRegistTest, AnotherNetworkAsksAndCancelWritesNothing) {
    PutEntry(4, 4, 0x04, 0xC0A8000E, "Booth", "Booth#4321");
    net.Add(Unit(0x04, 0xC0A8000E, "Booth"));
    Open();
    // Entry 2 is the stray one, which a write would have zeroed. Finding it unchanged shows that
    // Cancel came before any part of the table was touched.
    const UNIT_INFO_HV470 before = GetCurDataHv470()->PatchUnit.UnitInfo[1];
    const auto boxes = Press(window->CtlBtnConnect, mrCancel);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], Text(7000));
    EXPECT_EQ(std::memcmp(&before, &GetCurDataHv470()->PatchUnit.UnitInfo[1], sizeof before), 0);
}

TEST_F(UnitRegistTest, MissingUnitsByTheTenSecondRuleAndASilentSearch) {
    net.Add(Unit(0x01, 0x0A00000B, "Desk"));
    TUnitSearchMemory& memory = UnitSearchMemory();
    const std::time_t now = std::time(nullptr);
    // The times are indexed by unit number and must be set before Open, since the search on
    // opening judges by them. The booth lies 55 seconds behind unit 1, and about 60 once unit 1
    // has answered, both more than ten.
    memory.LastSeen[1] = now - 5;
    memory.LastSeen[4] = now - 60;  // seen long before unit 1 last was
    Open();
    const int booth = RowOfName("Booth");
    EXPECT_EQ(Cell(W::COL_FOUND, booth), UnicodeString("0"));
    EXPECT_EQ(Cell(W::COL_NO, booth), UnicodeString("4(") + LoadResStr(3316) + UnicodeString(")"));
    // `now` was read before the search and the clock counts whole seconds, so an equal value is
    // right as well.
    EXPECT_GE(memory.LastSeen[1], now) << "unit 1 seen now";

    net.Clear();
    window->CtlBtnSearch->Click();
    ASSERT_TRUE(hvtest::PumpUntil([&] { return !window->Searching(); }, 5000));
    // Unit 1 had been seen in the search just before. Zero for it too shows that the times are
    // dropped and not left to grow old.
    EXPECT_TRUE(std::all_of(std::begin(memory.LastSeen), std::end(memory.LastSeen), [](std::time_t t) {
        return t == 0;
    })) << "a search nobody answered clears every last-seen time";
}

TEST_F(UnitRegistTest, SortsByPortAsNumbersAndDeleteMarksTravelWithTheirUnits) {
    net.Add(Unit(0x01, 0x0A00000B, "Desk"));
    auto fast = Unit(0x09, 0x0A000019, "Fast");
    // As texts "10000" would come before "1024", because the third character decides. Only a
    // comparison as numbers puts this unit first.
    fast.port[0] = 0x04;
    fast.port[1] = 0x00;  // 1024
    net.Add(fast);
    Open();
    // Set before sorting. The booth changes its row, so the mark has to move with the unit and
    // must not stay at the old position.
    window->DeleteBox(RowOfName("Booth"))->SetChecked(true);
    window->SortByColumn(W::COL_PORT);
    EXPECT_EQ(Cell(W::COL_UNITNAME, 1), UnicodeString("Fast")) << "1024 before 10000";
    EXPECT_TRUE(window->DeleteBox(RowOfName("Booth"))->Checked());
    EXPECT_FALSE(window->DeleteBox(RowOfName("Desk"))->Checked());
    EXPECT_TRUE(window->CtlGridMixer->Cells(W::COL_NO, window->UnitRowEnd()).IsEmpty()) << "the empty row stays last";
    window->SortByColumn(W::COL_IPTEXT);
    EXPECT_EQ(Cell(W::COL_IPTEXT, 1), UnicodeString("10.0.0.11")) << "addresses sort as text";
}

// More than ten rows scroll over a range of their own: 32 per row beyond ten.
TEST_F(UnitRegistTest, ALongListScrollsOverItsOwnRange) {
    for (BYTE i = 0; i < 11; ++i) net.Add(Unit(static_cast<BYTE>(0x20 + i), 0x0A000020 + i, "Many"));
    Open();
    const int rows = window->CtlGridMixer->RowCount();
    ASSERT_EQ(rows, 1 + 2 + 11 + 1) << "header, two table units, eleven found, the empty row";
    int min = -1, max = -1;
    // Both values start at -1, so a range that was never filled in cannot pass for the expected
    // one.
    window->CtlGridMixer->GetVertScrollRange(min, max);
    EXPECT_EQ(min, 0);
    // With 15 rows this is 480 - 320 = 160, the height of the five rows beyond ten.
    EXPECT_EQ(max, rows * 32 - 320);
    EXPECT_TRUE(window->CtlGridMixer->Cells(W::COL_NO, rows - 1).IsEmpty()) << "the last row stays empty";
}

TEST_F(UnitRegistTest, ASearchThatCannotStartIsReportedAndTheListComesBack) {
    // Built but not yet started: the search begins in AfterConstruction, and the test has to
    // occupy the link before that.
    auto* w = new ScriptedUnitWindow(owner.get(), 0, kFactory);
    window = w;
    link->IpConfSearchStop();
    hvtest::BoxRecorder boxes;
    // Opening while a search of another window runs: the link refuses it.
    ASSERT_EQ(link->IpConfSearchStart(), 0u);
    w->AfterConstruction();
    ASSERT_TRUE(hvtest::PumpUntil([&] { return !w->Searching(); }, 5000));
    ASSERT_FALSE(boxes.boxes.empty());
    EXPECT_EQ(boxes.boxes[0].text, Text(7070));
    EXPECT_TRUE(w->CtlBtnSearch->Enabled());
    EXPECT_TRUE(w->CtlGridMixer->Enabled());
    // The running search was started by the test and not by the window, so the test also ends it.
    link->IpConfSearchStop();
}

// --- the unit's network settings ------------------------------------------------------------------

class UnitConfigTest : public UnitRegistTest {
protected:
    void OpenDialog(TFmMxrUnitConfigWin& d, const char* lock, WORD port = 10000) {
        const BYTE mac[6] = {0x00, 0x11, 0x22, 0x33, 0x44, 0x01};
        d.SetDeviceInfo(0, 0, "ZQ-RB330", mac, 3, 0x0A00000B, 0xFFFFFF00, "Desk", 1, 0, 5, port, 0x0A000001, lock);
        d.OnChangeMixer = [this](TObject*, int pre, int post, int kind, MIXER_REGIST_INFO* info) {
            // The info block is copied and not kept as a pointer, because the tests look at it
            // after the call has returned.
            reports.push_back({pre, post, kind, *info});
            return true;
        };
    }
    std::vector<std::string> Save(TFmMxrUnitConfigWin& d) {
        hvtest::BoxRecorder boxes;
        // The handler is called directly, so it runs even while the button is disabled. Tests that
        // care about the button check Enabled on their own.
        d.CtlBtnSaveClick(nullptr);
        std::vector<std::string> texts;
        for (const auto& b : boxes.boxes) texts.push_back(b.text);
        return texts;
    }
    struct Report {
        int pre, post, kind;
        MIXER_REGIST_INFO info;
    };
    std::vector<Report> reports;
};

TEST_F(UnitConfigTest, PortRangeAndALockedRowThatOnlyChangesItsNumber) {
    TFmMxrUnitConfigWin d(nullptr);
    EXPECT_EQ(d.Caption(), LoadResStr(3421));
    OpenDialog(d, "0", 80);
    EXPECT_EQ(d.CtlEditPort->GetText(), UnicodeString("1024")) << "a port below 1024 opens as 1024";
    // Too high a port is treated differently from too low a one: 80 was raised to 1024 on opening,
    // while 70000, above the largest port 65535, is refused with a message when saving.
    d.CtlEditPort->SetText("70000");
    EXPECT_EQ(Save(d), std::vector<std::string>{Text(3420)});

    TFmMxrUnitConfigWin locked(nullptr);
    OpenDialog(locked, "1");
    for (TWinControl* c :
         {static_cast<TWinControl*>(locked.CtlEditIpAddr1), static_cast<TWinControl*>(locked.CtlEditPort),
          static_cast<TWinControl*>(locked.CtlEditName), static_cast<TWinControl*>(locked.CtlCmbCntMod)})
        EXPECT_FALSE(c->Enabled()) << c->Name.ToUtf8();
    EXPECT_TRUE(locked.CtlCmbRegNo->Enabled());
    EXPECT_FALSE(locked.CtlBtnSave->Enabled());
    // The item index is the number itself, with 0 for not registered. Nothing had changed before
    // this, so Save was still disabled.
    locked.CtlCmbRegNo->SetItemIndex(3);
    locked.UpdateSaveButton();
    EXPECT_TRUE(locked.CtlBtnSave->Enabled());
    EXPECT_TRUE(Save(locked).empty());
    EXPECT_TRUE(locked.IsChanged());
    EXPECT_EQ(locked.ModalResult(), mrOk);
    ASSERT_EQ(reports.size(), 1u);
    // The report carries the old and the new number, so the receiver can tell which registration
    // moved. The number belongs to the mixer's table, so the unit does not have to be asked.
    EXPECT_EQ(reports[0].pre, 1);
    EXPECT_EQ(reports[0].post, 3);
    EXPECT_EQ(reports[0].info.RegistNo, 3);
    EXPECT_TRUE(net.ReceivedOf(2).empty()) << "no change request was needed";
}

TEST_F(UnitConfigTest, ARefusedChangeReportsTheNumberWithTheNetworkValuesTheUnitKept) {
    net.Add(Unit(0x01, 0x0A00000B, "Desk"));
    SearchOnLink();
    // Makes the change request to the fake unit fail. The two edits below then part ways: the
    // number needs no consent from the unit and is still reported, while the mask is not taken
    // over.
    net.SetAnswersChange(0, false);
    TFmMxrUnitConfigWin d(nullptr);
    OpenDialog(d, "0");
    d.CtlCmbRegNo->SetItemIndex(2);
    d.CtlEditNetMask4->SetText("128");
    d.UpdateSaveButton();
    EXPECT_TRUE(d.CtlBtnSave->Enabled()) << "the netmask alone";
    EXPECT_EQ(Save(d), std::vector<std::string>{Text(7075)});
    EXPECT_EQ(d.ModalResult(), mrNone) << "the dialog stays open";
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].post, 2);
    EXPECT_EQ(reports[0].info.SubnetMask[3], 0) << "the mask the unit kept, not the refused one";
    // The dialog itself must also hold the values the unit kept, since its caller reads them from
    // here.
    MIXER_REGIST_INFO info{};
    d.GetRegistInfo(info);
    EXPECT_EQ(info.IpAddr[3], 11);
    d.CtlBtnCloseClick(nullptr);
    // The new number has already gone out through OnChangeMixer, so closing has nothing further to
    // report.
    EXPECT_FALSE(d.IsChanged()) << "a later Close reports no change";
}

TEST_F(UnitConfigTest, ANumberAnotherRowUsesIsRefused) {
    net.Add(Unit(0x01, 0x0A00000B, "Desk"));
    Open();
    const int desk = RowOfName("Desk");
    window->CtlGridMixer->SetRow(desk);
    std::vector<std::string> seen;
    window->settings = [&](TFmMxrUnitConfigWin& d) {
        // The booth did not answer the search, yet its number is refused: a registered row keeps
        // its number whether or not the unit was found.
        d.CtlCmbRegNo->SetItemIndex(4);  // Booth's number
        d.UpdateSaveButton();
        seen = Save(d);
        d.CtlCmbRegNo->SetItemIndex(0);  // not registered is never in use
        d.UpdateSaveButton();
        EXPECT_TRUE(Save(d).empty());
    };
    window->CtlBtnSettingClick(nullptr);
    EXPECT_EQ(seen, std::vector<std::string>{FormatResStr(7077, 4).ToUtf8()});
    EXPECT_EQ(Cell(W::COL_NO, desk), LoadResStr(3315)) << "the row now unregistered";
    EXPECT_EQ(Cell(W::COL_REGNO, desk), UnicodeString("0"));
}

// A found unit given another number in its settings is written under that
// number; an undetected registered unit is reported and still written.
TEST_F(UnitConfigTest, ANewNumberFromTheSettingsIsWrittenUnderThatNumber) {
    net.Add(Unit(0x01, 0x0A00000B, "Desk"));
    Open();
    const int desk = RowOfName("Desk");
    window->CtlGridMixer->SetRow(desk);
    window->settings = [&](TFmMxrUnitConfigWin& d) {
        // Place 2 of the table holds the stray entry, but that has no row, so the number counts as
        // free. The write below puts the desk unit over it.
        d.CtlCmbRegNo->SetItemIndex(2);
        d.UpdateSaveButton();
        EXPECT_TRUE(Save(d).empty());
    };
    window->CtlBtnSettingClick(nullptr);
    EXPECT_EQ(Cell(W::COL_NO, desk), UnicodeString("2(") + LoadResStr(3411) + UnicodeString(")"));
    // Marks a number that is chosen but not yet in the table. The text in brackets behind the
    // number tells the user the same.
    EXPECT_EQ(Cell(W::COL_PENDING, desk), UnicodeString("1"));
    EXPECT_EQ(Cell(W::COL_REGNO, desk), UnicodeString("2"));

    window->OnChangeMixer = [](TObject*, int, int, int, MIXER_REGIST_INFO*) { return true; };
    // Every box is answered with OK, so the warning about the silent unit is confirmed and the
    // write goes on to its closing message.
    const auto boxes = Press(window->CtlBtnConnect);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0], Text(7006)) << "Booth did not answer";
    EXPECT_EQ(boxes[1], Text(3424));
    const auto& units = GetCurDataHv470()->PatchUnit.UnitInfo;
    EXPECT_EQ(units[0].UnitNo, 0) << "number 1 has no row now";
    EXPECT_EQ(units[1].UnitNo, 2);
    EXPECT_EQ(std::string(units[1].Name), "Desk");
    // No new password was entered, so the row's current one has to survive the move from entry 1
    // to entry 2.
    EXPECT_EQ(Decipher(units[1].Password), kFactory) << "the current password, deciphered and enciphered again";
    EXPECT_EQ(units[3].UnitNo, 4) << "the undetected unit stays registered";
    EXPECT_EQ(Decipher(units[3].Password), "Booth#4321");
    ASSERT_TRUE(hvtest::PumpUntil([&] { return !window->Searching(); }, 5000));
}

TEST_F(UnitRegistTest, GalleryRegistrationSettingsAndPasswords) {
    net.Add(Unit(0x01, 0x0A00000B, "Desk"));
    net.Add(Unit(0x09, 0x0A000019, "NewOne"));
    // One accepted and one refused unit, a found unit without a number and a ticked delete box
    // bring the different looks of a row into one picture.
    SetState(1, 1, 0);
    SetState(4, 1, 3);
    Open();
    window->UpdateAuthState();
    window->DeleteBox(RowOfName("Booth"))->SetChecked(true);
    hvtest::ShowActive(window);
    hvtest::Pump(20);
    std::vector<QImage> shots{hvtest::GrabTextsWhole(window, "MxrUnitRegistWinTest window")};
    window->Hide();
    ASSERT_TRUE(hvtest::SideBySide(shots).save(hvtest::BuildFilePath("dialogs-unit-regist.png")));

    std::vector<QImage> dialogs;
    // Both dialogs name the window as their owner but live on the stack. They are destroyed when
    // the test body ends, before TearDown deletes the window.
    TFmMxrUnitConfigWin settings(window);
    const BYTE mac[6] = {0x00, 0x11, 0x22, 0x33, 0x44, 0x01};
    settings.SetDeviceInfo(0, 0, "ZQ-RB330", mac, 3, 0x0A00000B, 0xFFFFFF00, "Desk", 1, 0, 5, 10000, 0x0A000001, "0");
    hvtest::ShowActive(&settings);
    dialogs.push_back(hvtest::GrabTextsWhole(&settings, "MxrUnitRegistWinTest settings"));
    settings.Hide();
    TFmConfigUnitPasswdWin passwords(window);
    // The dialog is not opened through the window here, so its rows are set up by hand before a
    // field is filled.
    passwords.InitUnitRows();
    passwords.EditOldPass[0]->SetText("Abc#1234");
    hvtest::ShowActive(&passwords);
    dialogs.push_back(hvtest::GrabTextsWhole(&passwords, "MxrUnitRegistWinTest passwords"));
    passwords.Hide();
    ASSERT_TRUE(hvtest::SideBySide(dialogs).save(hvtest::BuildFilePath("dialogs-unit-settings.png")));
}

}  // namespace
