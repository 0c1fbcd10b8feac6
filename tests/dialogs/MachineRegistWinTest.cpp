// The external device and command editor and the registration window that
// uses it: the editor's field rules and Save checks with their messages,
// the window's views, renumbering, deletion and sorting, the tables written
// packed with the PJLink password enciphered, and the command list file
// written and read byte for byte.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <cstring>
#include <deque>
#include <functional>
#include <string>

#include "BoxRecorder.h"
#include "Datafolder.h"
#include "Dialogfolder.h"
#include "Dialogs.h"
#include "Gdataram.h"
#include "GuiInput.h"
#include "Hvcommon.h"
#include "Hvcrypt.h"
#include "Machineconfigwin.h"
#include "Machineregistwin.h"
#include "TestSupport.h"
#include "TextFitGrab.h"

namespace {

using W = TFmMachineRegistWin;

// Reads a fixed-width text field of a record. strnlen stops at the first NUL or after n bytes, so
// a field filled to its last byte without a terminator is not read past its end.
std::string Field(const char* f, size_t n) { return std::string(f, strnlen(f, n)); }

// Fills the four octets left to right as typed text rather than as a number, so a test can also
// leave one blank or enter something that is no octet.
void SetOctets(TFmMachineConfigWin& d, const char* a, const char* b, const char* c, const char* e) {
    d.CtlEditIpAddr1->SetText(a);
    d.CtlEditIpAddr2->SetText(b);
    d.CtlEditIpAddr3->SetText(c);
    d.CtlEditIpAddr4->SetText(e);
}

// Each test gets its own settings record, so slots filled by one test do not show up in the next.
// A pointer from GetAppData is good only between SetUp and TearDown, and must be fetched inside
// the test body.
class MachineTest : public ::testing::Test {
protected:
    void SetUp() override { AllocGlobalData(); }
    void TearDown() override { FreeGlobalData(); }
    // A device slot as the window writes it.
    static void PutDevice(MIXER_REGIST_INFO& slot, int no, const char* name, DWORD ip, DWORD port,
                          const char* password = nullptr) {
        // Clearing the whole slot first leaves PjLink at 0 and the password bytes at zero when no
        // password is given.
        slot = MIXER_REGIST_INFO{};
        slot.RegistNo = static_cast<BYTE>(no);
        std::strcpy(slot.Name, name);
        // The most significant byte goes first: 0xC0A80101 shifted by 24, 16, 8 and 0 gives 192,
        // 168, 1, 1.
        for (int b = 0; b < 4; ++b) slot.IpAddr[b] = static_cast<BYTE>(ip >> (24 - 8 * b));
        slot.TcpPort = port;
        if (password) {
            // The plain text is always 32 bytes, padded with zeros. A password of 32 characters
            // fills it with no terminator, and a longer one would overrun it, so callers must stay
            // within 32.
            BYTE plain[32] = {};
            std::memcpy(plain, password, std::strlen(password));
            slot.PjLink = 1;
            // An ASSERT in a helper leaves only the helper: the failure is recorded, but the
            // calling test runs on with the slot as it is.
            ASSERT_EQ(AesEncrypt(plain, 32, slot.PjLinkPassword, nullptr, 32), 32);
        }
    }
    // Writes a command slot as if stored earlier. The number is free of the slot's index, so a
    // test can leave gaps; a number of 0 is what an unused slot holds.
    static void PutCommand(EXT_COMMAND_INFO& slot, int no, const char* name, const char* command) {
        slot = EXT_COMMAND_INFO{};
        slot.No = static_cast<BYTE>(no);
        std::strcpy(slot.Name, name);
        std::strcpy(slot.Command, command);
    }
};

// --- the editor -------------------------------------------------------------------------------

TEST_F(MachineTest, NewDeviceOpensEmptyAndSaveWaitsForAPortAndAnAddress) {
    // The second argument picks the mode: 0 edits a device, 1 edits a command.
    TFmMachineConfigWin d(nullptr, 0);
    EXPECT_EQ(d.Caption(), LoadResStr(3443));
    d.SetDeviceInfo(100, 200, "", 0, 0, false, "");
    // The editor opens offset from the position handed in, by 50 across and 150 down: 100 becomes
    // 150 and 200 becomes 350.
    EXPECT_EQ(d.Left(), 150);
    EXPECT_EQ(d.Top(), 350);
    // An address and a port of 0 stand for a new device and show as blank fields, not as the digit
    // 0.
    EXPECT_TRUE(d.CtlEditIpAddr1->GetText().IsEmpty());
    EXPECT_TRUE(d.CtrlEditPort->GetText().IsEmpty());
    // In this list index 0 is ON and index 1 is OFF; the password field follows it.
    EXPECT_EQ(d.CtlCmbRegNo->ItemIndex(), 1) << "PJLink OFF";
    EXPECT_FALSE(d.CtlEditPWD->Enabled());
    d.CtlEditName->SetText("Projector");
    EXPECT_FALSE(d.CtlBtnSave->Enabled()) << "a name alone";
    d.CtrlEditPort->SetText("4352");
    EXPECT_FALSE(d.CtlBtnSave->Enabled()) << "no address yet";
    // The last two octets stay blank here, and blanks do not hold Save back.
    SetOctets(d, "10", "0", "", "");
    EXPECT_TRUE(d.CtlBtnSave->Enabled()) << "a second octet of 0 is an address a device can have";
    d.CtlEditIpAddr3->SetText("256");
    EXPECT_FALSE(d.CtlBtnSave->Enabled()) << "an octet above 255";
    d.CtlEditIpAddr3->SetText("-1");
    EXPECT_FALSE(d.CtlBtnSave->Enabled()) << "a negative octet";
    d.CtlEditIpAddr3->SetText("x");
    EXPECT_TRUE(d.CtlBtnSave->Enabled()) << "a text that is not a number reads as 0";
}

// Each refused row breaks one rule while its other values are good, so the box that appears tells
// which check fired. The port rows sit at the edges: 1023 and 70000 are refused, 1024 and 65535
// are saved.
TEST_F(MachineTest, DeviceSaveChecksInOrderWithTheirMessages) {
    const struct {
        const char* octets[4];
        const char* port;
        int message;  // 0 saved
    } cases[] = {
        {{"255", "1", "1", "1"}, "4352", 7094},
        {{"0", "1", "1", "1"}, "4352", -1},  // not an address: Save does nothing
        {{"192", "168", "0", "9"}, "1023", 3420},
        {{"192", "168", "0", "9"}, "70000", 3420},
        {{"192", "168", "0", "9"}, "65535", 0},
        {{"192", "168", "0", "9"}, "1024", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.octets[0]) + " port " + c.port);
        // A recorder for each case keeps the box count to that case alone.
        hvtest::BoxRecorder boxes;
        TFmMachineConfigWin d(nullptr, 0);
        d.SetDeviceInfo(0, 0, "PJ", 0x0A000001, 5000, false, "");
        SetOctets(d, c.octets[0], c.octets[1], c.octets[2], c.octets[3]);
        d.CtrlEditPort->SetText(c.port);
        d.CtlBtnSaveClick(nullptr);
        if (c.message > 0) {
            ASSERT_EQ(boxes.boxes.size(), 1u);
            EXPECT_EQ(boxes.boxes[0].text, LoadResStr(c.message).ToUtf8());
        } else {
            EXPECT_TRUE(boxes.boxes.empty());
        }
        // A refusal with a message and a silent one both leave OkResult false; it turns true when
        // the case is saved.
        EXPECT_EQ(d.OkResult(), c.message == 0);
    }
}

TEST_F(MachineTest, TextsOutsideAsciiOrTheirLengthFallBackToTheLastAcceptedOne) {
    TFmMachineConfigWin d(nullptr, 0);
    // The password starts one character short of the limit, so the next two steps test 32 and 33,
    // either side of it.
    d.SetDeviceInfo(0, 0, "PJ", 0xC0A80009, 4352, true, std::string(31, 'p').c_str());
    EXPECT_TRUE(d.CtlEditPWD->Enabled()) << "PJLink ON";
    d.CtlEditPWD->SetText(QString(32, 'p'));
    EXPECT_EQ(d.CtlEditPWD->GetText().Length(), 32) << "32 characters are taken";
    d.CtlEditPWD->SetText(QString(33, 'p'));
    EXPECT_EQ(d.CtlEditPWD->GetText().Length(), 32) << "a 33rd is refused";
    // This text is only six characters long. A length still at 32 shows that the whole entry was
    // thrown out and the earlier text put back, not that the foreign character was stripped.
    d.CtlEditPWD->SetText(QString(5, QChar(0x70)) + QString::fromUtf8("あ"));
    EXPECT_EQ(d.CtlEditPWD->GetText().Length(), 32);
    d.CtlEditName->SetText("PJ~\"1");
    EXPECT_EQ(d.CtlEditName->GetText(), UnicodeString("PJ~\"1")) << "~ and the double quote pass";
    d.CtlEditName->SetText("PJ~\"1かな");
    EXPECT_EQ(d.CtlEditName->GetText(), UnicodeString("PJ~\"1"));

    d.CtlCmbRegNo->SetItemIndex(1);
    // The change handler is run by hand after the index is set, because it has to have run before
    // the password field's state is checked.
    d.CtlCmbRegNoChange(nullptr);
    EXPECT_FALSE(d.CtlEditPWD->Enabled());
    UnicodeString name, password, port;
    // The address and the flag start with values opposite to the expected ones, so the checks
    // below fail if GetDeviceInfo leaves them untouched.
    DWORD ip = 0;
    bool pj = true;
    d.GetDeviceInfo(name, ip, password, pj, port);
    EXPECT_TRUE(password.IsEmpty()) << "OFF hands back no password";
    EXPECT_FALSE(pj);
    EXPECT_EQ(ip, 0xC0A80009u);
    EXPECT_EQ(port, UnicodeString("4352"));
}

TEST_F(MachineTest, CommandModeTakesANameAndAnEmptyCommand) {
    // Command mode reuses the password field for the command text, which is why the mask and the
    // length limit, 16 here against 32 for a password, are checked on CtlEditPWD.
    TFmMachineConfigWin d(nullptr, 1);
    EXPECT_EQ(d.Caption(), LoadResStr(3449));
    EXPECT_FALSE(d.CtrlEditPort->Visible());
    EXPECT_EQ(d.CtlEditPWD->PasswordChar(), 0) << "the command shows in clear";
    d.SetCommandInfo(0, 0, "", "");
    EXPECT_FALSE(d.CtlBtnSave->Enabled());
    d.CtlEditName->SetText("PowerOn");
    EXPECT_TRUE(d.CtlBtnSave->Enabled());
    d.CtlEditPWD->SetText(QString(17, 'c'));
    // The last accepted text was the empty one, so the refusal falls back to empty, and the Save
    // that follows proves that a command may be empty.
    EXPECT_TRUE(d.CtlEditPWD->GetText().IsEmpty()) << "a 17th character is refused";
    d.CtlBtnSaveClick(nullptr);
    EXPECT_TRUE(d.OkResult());
}

// --- the registration window ---------------------------------------------------------------------

// The window with the editor answered by the test: each answer fills the
// editor as the operator would and returns whether Save passed.
class ScriptedWindow : public TFmMachineRegistWin {
public:
    using TFmMachineRegistWin::TFmMachineRegistWin;
    // One answer is used for each opening of the editor, oldest first. Returning false from an
    // answer, or having none left, counts as Cancel.
    std::deque<std::function<bool(TFmMachineConfigWin&)>> answers;
    std::vector<UnicodeString> openedPasswords;

protected:
    bool RunEditor(TFmMachineConfigWin* editor) override {
        // Taken before the answer touches the fields, so it shows what the window loaded into the
        // editor, even when the editing is then cancelled.
        openedPasswords.push_back(editor->CtlEditPWD->GetText());
        if (answers.empty()) return false;
        // Copied out first, since pop_front destroys the queued function and a reference to it
        // would dangle.
        auto a = answers.front();
        answers.pop_front();
        if (!a(*editor)) return false;
        // The editor's real Save checks still apply: an answer that fills in a bad port makes this
        // return false, just as a cancel does.
        editor->CtlBtnSaveClick(nullptr);
        return editor->OkResult();
    }
};

// The slots of the settings record must be filled before this is called, because the tests expect
// the lists to be loaded when it returns.
std::unique_ptr<ScriptedWindow> Open() {
    auto w = std::make_unique<ScriptedWindow>(nullptr);
    w->AfterConstruction();
    return w;
}

TEST_F(MachineTest, OpeningNumbersTheFilledSlotsAndOkStoresThemPacked) {
    APP_CONFIG_DATA* app = GetAppData();
    // The filled slots leave gaps at 0 and 2, and the command sits alone in slot 6 as number 7, so
    // that renumbering and packing have something to change.
    PutDevice(app->ExtDevice[1], 2, "Left", 0xC0A80101, 4352, std::string(32, 'k').c_str());
    PutDevice(app->ExtDevice[3], 4, "Right", 0xC0A80102, 4353);
    PutDevice(app->ExtDevice[4], 5, "ABCDEFGHIJKLMNOP", 0x0A000005, 4354);
    PutCommand(app->ExtCommand[6], 7, "PowerOn", "%1POWR 1");
    auto w = Open();
    EXPECT_EQ(w->DeviceCount(), 3);
    EXPECT_EQ(w->CommandCount(), 1);
    for (int r = 1; r <= 3; ++r) EXPECT_EQ(w->CtlGridMixer->Cells(W::COL_NO, r), UnicodeString(r));
    EXPECT_EQ(w->CtlGridMixer->Cells(W::COL_ADDR, 1), UnicodeString("192.168.1.1"));
    EXPECT_EQ(w->CtlGridMixer->Cells(W::COL_PJLINK, 1), UnicodeString(u"\u2713"));
    EXPECT_EQ(w->RowPassword(1), UnicodeString(std::string(32, 'k'))) << "32 characters read back whole";
    // Pos counts from 1 and gives 0 when nothing is found. Searching for four letters of the
    // password also catches a part of it showing in a cell.
    for (int c = 0; c < W::COL_COUNT; ++c)
        EXPECT_EQ(w->CtlGridMixer->Cells(c, 1).Pos("kkkk"), 0) << "no password in the grid's texts, column " << c;
    EXPECT_EQ(w->CtlGridMixer->Cells(W::COL_NAME, 3), UnicodeString("ABCDEFGHIJKLMNOP"));

    w->CtlBtnOKClick(nullptr);
    EXPECT_EQ(w->ModalResult(), mrOk);
    // The devices move from slots 1, 3 and 4 to 0, 1 and 2. Slots 3 and 4 held devices before, so
    // they must be emptied or those devices would be listed twice.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(app->ExtDevice[i].RegistNo, i + 1);
    for (int i = 3; i < 8; ++i) EXPECT_EQ(app->ExtDevice[i].RegistNo, 0);
    const MIXER_REGIST_INFO& first = app->ExtDevice[0];
    EXPECT_EQ(Field(first.Name, sizeof first.Name), "Left");
    EXPECT_EQ(first.IpAddr[0], 192);
    EXPECT_EQ(first.IpAddr[3], 1);
    // Unary plus makes a temporary value, so EXPECT_EQ, which takes its arguments by reference,
    // does not bind to the record's own field.
    EXPECT_EQ(+first.TcpPort, 4352u);
    EXPECT_EQ(first.PjLink, 1);
    BYTE plain[32];
    // The stored bytes are deciphered rather than compared, and 32 bytes come back for 32 put in.
    // The second half of the field must then be zero.
    ASSERT_EQ(AesDecrypt(first.PjLinkPassword, 32, plain, nullptr, 32), 32);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(plain), 32), std::string(32, 'k'));
    EXPECT_TRUE(std::all_of(first.PjLinkPassword + 32, first.PjLinkPassword + 64, [](BYTE b) { return b == 0; }));
    // Seventeen characters are read on purpose: the sixteen letters and the NUL that has to follow
    // them.
    EXPECT_EQ(std::string(app->ExtDevice[2].Name, 17), std::string("ABCDEFGHIJKLMNOP") + '\0');
    EXPECT_EQ(app->ExtDevice[1].PjLink, 0);
    // A device with PJLink off must leave no password bytes behind. This slot was empty before,
    // but the device came from another one.
    EXPECT_TRUE(std::all_of(app->ExtDevice[1].PjLinkPassword, app->ExtDevice[1].PjLinkPassword + 64,
                            [](BYTE b) { return b == 0; }));
    EXPECT_EQ(app->ExtCommand[0].No, 1) << "the commands renumbered from 1";
    EXPECT_EQ(Field(app->ExtCommand[0].Command, 32), "%1POWR 1");
    EXPECT_EQ(app->ExtCommand[6].No, 0);
}

TEST_F(MachineTest, AddEditDeleteRenumberAndTheDeviceLimit) {
    APP_CONFIG_DATA* app = GetAppData();
    for (int i = 0; i < 7; ++i)
        PutDevice(app->ExtDevice[i], i + 1, ("D" + std::to_string(i + 1)).c_str(), 0x0A000001 + i, 4352);
    auto w = Open();
    EXPECT_TRUE(w->CtlBtnAdd->Enabled());
    w->answers.push_back([](TFmMachineConfigWin& e) {
        e.CtlEditName->SetText("D8");
        SetOctets(e, "10", "0", "0", "1");  // the address of D1
        e.CtrlEditPort->SetText("4352");
        return true;
    });
    hvtest::BoxRecorder boxes;
    // The queue is empty after this answer, so if the editor were opened again after the refusal
    // it would count as cancelled.
    w->CtlBtnAddClick(nullptr);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, LoadResStr(7074).ToUtf8()) << "an address another device has";
    EXPECT_EQ(w->DeviceCount(), 7);
    w->answers.push_back([](TFmMachineConfigWin& e) {
        e.CtlEditName->SetText("D8");
        SetOctets(e, "10", "0", "0", "8");
        e.CtrlEditPort->SetText("4352");
        // PJLink is switched on before the password is typed, since the field is disabled while it
        // is off.
        e.CtlCmbRegNo->SetItemIndex(0);
        e.CtlCmbRegNoChange(nullptr);
        e.CtlEditPWD->SetText("secret");
        return true;
    });
    w->CtlBtnAddClick(nullptr);
    EXPECT_EQ(w->DeviceCount(), 8);
    EXPECT_EQ(w->CtlGridMixer->Cells(W::COL_NO, 8), UnicodeString("8"));
    EXPECT_FALSE(w->CtlBtnAdd->Enabled()) << "eight devices";

    // Editing keeps the device's own address out of the duplicate test.
    w->CtlGridMixer->SetRow(8);
    w->answers.push_back([](TFmMachineConfigWin& e) {
        e.CtrlEditPort->SetText("4400");
        return true;
    });
    w->CtlBtnEditClick(nullptr);
    EXPECT_EQ(w->openedPasswords.back(), UnicodeString("secret"));
    EXPECT_EQ(w->CtlGridMixer->Cells(W::COL_PORT, 8), UnicodeString("4400"));

    // The command view keeps the device count for the Add button on return.
    w->CtlBtnCmdRegistClick(nullptr);
    // The limit belongs to the view: with no commands listed Add is enabled here, and it is
    // disabled again once the eight devices are back.
    EXPECT_TRUE(w->CtlBtnAdd->Enabled());
    EXPECT_TRUE(w->CtlBtnImport->Visible());
    w->CtlBtnMechListClick(nullptr);
    EXPECT_FALSE(w->CtlBtnAdd->Enabled());
    EXPECT_FALSE(w->CtlBtnImport->Visible());

    hvtest::BoxRecorder yes(mrYes);
    // Removing D1 moves D2 to D8 up to rows 1 to 7, so the password of D8 has to be found at row 7
    // afterwards.
    w->CtlGridMixer->SetRow(1);
    w->CtlBtnDeleteClick(nullptr);
    ASSERT_EQ(yes.boxes.size(), 1u);
    EXPECT_EQ(yes.boxes[0].text, LoadResStr(7089).ToUtf8());
    EXPECT_EQ(w->DeviceCount(), 7);
    EXPECT_TRUE(w->CtlBtnAdd->Enabled());
    for (int r = 1; r <= 7; ++r) EXPECT_EQ(w->CtlGridMixer->Cells(W::COL_NO, r), UnicodeString(r));
    EXPECT_EQ(w->CtlGridMixer->Cells(W::COL_NAME, 1), UnicodeString("D2"));
    EXPECT_EQ(w->RowPassword(7), UnicodeString("secret")) << "the password moved up with its row";
    w->CtlGridMixer->SetRow(7);
    w->CtlBtnDeleteClick(nullptr);
    EXPECT_EQ(w->CtlGridMixer->Row(), 6) << "the row above the removed last one";
    // The count includes row 0 above the entries: six devices make seven rows.
    EXPECT_EQ(w->CtlGridMixer->RowCount(), 7);
}

TEST_F(MachineTest, SortedCommandsAreStoredInTheSortedOrderRenumbered) {
    APP_CONFIG_DATA* app = GetAppData();
    PutCommand(app->ExtCommand[0], 1, "power", "%1POWR 1");
    PutCommand(app->ExtCommand[1], 2, "Alpha", "%1AVMT 31");
    PutCommand(app->ExtCommand[2], 3, "mute", "%1AVMT 30");
    auto w = Open();
    w->CtlBtnCmdRegistClick(nullptr);
    w->SortByColumn(W::COL_NAME);
    EXPECT_EQ(w->CtlGridMixer->Cells(W::COL_NAME, 1), UnicodeString("Alpha"));
    // Alpha was stored as number 2 and keeps it in row 1; new numbers come with OK.
    EXPECT_EQ(w->CtlGridMixer->Cells(W::COL_NO, 1), UnicodeString("2")) << "sorting does not renumber";
    w->SortByColumn(W::COL_NAME);
    EXPECT_EQ(w->CtlGridMixer->Cells(W::COL_NAME, 1), UnicodeString("power")) << "the second click descends";
    // The direction flips with each click on the same column, so this third click also sets the
    // ascending order that OK stores below.
    w->SortByColumn(W::COL_NAME);
    EXPECT_EQ(w->CtlGridMixer->Cells(W::COL_NAME, 1), UnicodeString("Alpha")) << "the third ascends again";
    w->CtlBtnOKClick(nullptr);
    // Storing follows the rows as shown: Alpha goes from number 2 to 1, mute from 3 to 2 and power
    // from 1 to 3.
    const char* expected[] = {"Alpha", "mute", "power"};
    for (int j = 0; j < 3; ++j) {
        EXPECT_EQ(app->ExtCommand[j].No, j + 1);
        EXPECT_EQ(Field(app->ExtCommand[j].Name, 32), expected[j]);
    }
}

TEST_F(MachineTest, EmptiedCommandListComesBackFromTheRecordOnReturn) {
    APP_CONFIG_DATA* app = GetAppData();
    PutCommand(app->ExtCommand[0], 1, "A", "a");
    PutCommand(app->ExtCommand[1], 2, "B", "b");
    auto w = Open();
    w->CtlBtnCmdRegistClick(nullptr);
    hvtest::BoxRecorder yes(mrYes);
    w->CtlGridMixer->SetRow(1);
    w->CtlBtnDeleteClick(nullptr);
    EXPECT_EQ(yes.boxes.back().text, LoadResStr(7088).ToUtf8());
    EXPECT_EQ(w->CtlGridMixer->Cells(W::COL_NO, 1), UnicodeString("1")) << "renumbered";
    // The selection is still on row 1, where B has moved up, so this removes the last command.
    w->CtlBtnDeleteClick(nullptr);
    EXPECT_EQ(w->CommandCount(), 0);
    w->CtlBtnMechListClick(nullptr);
    w->CtlBtnCmdRegistClick(nullptr);
    // The deletions touched only the window's list. The record changes on OK, which was not
    // pressed, so both commands are still there to be read.
    EXPECT_EQ(w->CommandCount(), 2) << "read again from the settings record";
}

// --- the command list file -----------------------------------------------------------------------

TEST_F(MachineTest, CommandFileIsUtf7WithCrLfAndReadsBackByteForByte) {
    // Each command takes three lines in the file: number, name, command. The second name is
    // outside ASCII to force the encoded form.
    const std::vector<TEdcCommand> commands = {{"1", "Power On", "%1POWR 1"}, {"2", "入力", "%1INPT 31"}};
    const std::string bytes = EdcFileBytes(commands);
    // Thirteen bytes: the number and its line end make 3, the eight letters of the name and theirs
    // make 10.
    EXPECT_EQ(bytes.substr(0, 13), "1\r\nPower On\r\n");
    EXPECT_EQ(bytes.back(), '\n');
    EXPECT_EQ(bytes[bytes.size() - 2], '\r');
    // Both characters of the second name begin with the byte E5 in UTF-8, so finding it would mean
    // the text was written as UTF-8.
    EXPECT_EQ(bytes.find("\xE5"), std::string::npos) << "no 8-bit bytes: the kana go in base64";
    // The two characters are U+5165 and U+529B, in UTF-16 the bytes 51 65 52 9B, which are UWVSmw
    // in base64; the plus sign opens the run.
    EXPECT_NE(bytes.find("2\r\n+UWVSmw"), std::string::npos);
    const std::vector<TEdcCommand> back = ParseEdcBytes(bytes);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1].Name, UnicodeString("入力"));
    EXPECT_EQ(EdcFileBytes(back), bytes);

    // The lines are 1, a, b, then 2, c, d, then 7. Two full groups of three are read and the
    // single line at the end is dropped.
    EXPECT_EQ(ParseEdcBytes("1\na\nb\r2\r\nc\r\nd\r\n7\n").size(), 2u) << "lone CR or LF, a line left over";
    // "%" may come directly or in base64.
    for (const char* file : {"1\r\nOn\r\n%1POWR 1\r\n", "1\r\nOn\r\n+ACU-1POWR 1\r\n"}) {
        // In the second file +ACU- is the percent sign, U+0025. The hyphen closes the run; without
        // it the digit 1 that follows would be read as more base64.
        const auto read = ParseEdcBytes(file);
        ASSERT_EQ(read.size(), 1u);
        EXPECT_EQ(read[0].Command, UnicodeString("%1POWR 1"));
    }
    EXPECT_TRUE(ParseEdcBytes("1\r\na\r\n").empty());
}

TEST_F(MachineTest, ExportAndImportThroughTheWindowKeepTheFileAndCapImportsAt16) {
    APP_CONFIG_DATA* app = GetAppData();
    PutCommand(app->ExtCommand[0], 1, "On", "%1POWR 1");
    // Slot 3 with number 4 leaves a gap, which shows that the export writes the numbers as listed
    // and does not count afresh.
    PutCommand(app->ExtCommand[3], 4, "Off", "%1POWR 0");
    auto w = Open();
    w->CtlBtnCmdRegistClick(nullptr);
    const QString folder = hvtest::PublicFolder();
    QString chosen = folder + "/list";
    // The hook holds chosen by reference, so assigning a new path redirects the next dialog. It
    // must be removed before the test returns, as it refers to local variables.
    auto previous = SetFileDialogHook([&](const TFileDialogRequest&, UnicodeString& name, int&) {
        name = chosen;
        return true;
    });
    w->CtlBtnExportClick(nullptr);
    QFile written(folder + "/list.edc");
    ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << "the extension is added";
    const std::string file = written.readAll().toStdString();
    EXPECT_EQ(file, EdcFileBytes({{"1", "On", "%1POWR 1"}, {"4", "Off", "%1POWR 0"}}))
        << "the listed numbers, in order";
    EXPECT_EQ(file.substr(0, 7), "1\r\nOn\r\n");
    chosen = folder + "/old.edc.bak";
    w->CtlBtnExportClick(nullptr);
    EXPECT_TRUE(QFile::exists(folder + "/old.edc.bak")) << "a name holding .edc is kept";

    std::vector<TEdcCommand> many;
    for (int i = 1; i <= 18; ++i) many.push_back({UnicodeString(i), UnicodeString().sprintf("C%d", i), "x"});
    QFile big(folder + "/many.edc");
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    big.write(QByteArray::fromStdString(EdcFileBytes(many)));
    // Closing flushes the data, so the import below reads a complete file.
    big.close();
    chosen = folder + "/many.edc";
    {
        // Of 18 commands 16 fit, so the second box reports 2. The first asks whether to go on, and
        // the Yes answers it.
        hvtest::BoxRecorder yes(mrYes);
        w->CtlBtnImportClick(nullptr);
        ASSERT_EQ(yes.boxes.size(), 2u);
        EXPECT_EQ(yes.boxes[0].text, LoadResStr(3442).ToUtf8());
        EXPECT_EQ(yes.boxes[1].text, FormatResStr(9102, 2).ToUtf8()) << "the surplus is reported";
    }
    // The import replaces the list: added behind On and Off, the commands would have put C14 in
    // row 16, not C16.
    EXPECT_EQ(w->CommandCount(), 16);
    EXPECT_FALSE(w->CtlBtnAdd->Enabled());
    EXPECT_EQ(w->CtlGridMixer->Cells(W::COL_NAME, 16), UnicodeString("C16"));
    w->CtlBtnOKClick(nullptr);
    EXPECT_EQ(app->ExtCommand[15].No, 16);

    // This file holds two commands, so a count that stays at 16 proves that nothing was taken from
    // it.
    chosen = folder + "/list.edc";
    {
        hvtest::BoxRecorder no(mrNo);
        w->CtlBtnImportClick(nullptr);
    }
    EXPECT_EQ(w->CommandCount(), 16) << "No ends the import";
    SetFileDialogHook(previous);
}

// The command list dialogs, import and export alike, open in the data folder
// (not where the program was started), then where the last list was chosen.
TEST_F(MachineTest, TheCommandListDialogsOpenInTheDataFolderOrWhereTheLastListWas) {
    // The dialogs remember their last folder across windows, so a folder left by another test
    // would change the first answer. The second call further down keeps this test's folder from
    // reaching later ones.
    ForgetFileDialogFolders();
    const QString elsewhere = hvtest::PublicFolder() + "/lists";
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    auto w = Open();
    w->CtlBtnCmdRegistClick(nullptr);
    std::vector<std::string> asked;
    auto previous = SetFileDialogHook([&](const TFileDialogRequest& r, UnicodeString& name, int&) {
        // The starting folder is noted before the hook answers, so each entry shows what the
        // window asked for, not what was chosen.
        asked.push_back(r.initialDir.ToUtf8());
        name = UnicodeString(elsewhere + "/out.edc");
        return true;
    });
    w->CtlBtnExportClick(nullptr);
    {
        // The import has asked for its file by the time this No is given, so the list stays as it
        // was and the folder is still recorded.
        hvtest::BoxRecorder no(mrNo);
        w->CtlBtnImportClick(nullptr);
    }
    SetFileDialogHook(previous);
    ForgetFileDialogFolders();
    // The export comes first and starts in the data folder; the import then starts where the
    // export was saved. The remembered folder ends in a slash.
    EXPECT_EQ(asked, (std::vector<std::string>{GetDataFolder().ToUtf8(), (elsewhere + "/").toStdString()}));
}

TEST_F(MachineTest, GalleryDeviceAndCommandViewsAndTheEditor) {
    APP_CONFIG_DATA* app = GetAppData();
    // One device has a password and one has none, so the picture shows the PJLink column both
    // ticked and blank.
    PutDevice(app->ExtDevice[0], 1, "Projector L", 0xC0A8000B, 4352, "pjpass");
    PutDevice(app->ExtDevice[1], 2, "Projector R", 0xC0A8000C, 4352);
    PutCommand(app->ExtCommand[0], 1, "PowerOn", "%1POWR 1");
    PutCommand(app->ExtCommand[1], 2, "PowerOff", "%1POWR 0");
    auto w = Open();
    // The window is shown once and stays up for both grabs; only the view changes between them.
    hvtest::ShowActive(w.get());
    std::vector<QImage> shots{hvtest::GrabTextsWhole(w.get(), "MachineRegistWinTest w")};
    w->CtlBtnCmdRegistClick(nullptr);
    shots.push_back(hvtest::GrabTextsWhole(w.get(), "MachineRegistWinTest w"));
    w->Hide();
    ASSERT_TRUE(hvtest::SideBySide(shots).save(hvtest::BuildFilePath("dialogs-machine-regist.png")));
    std::vector<QImage> editors;
    for (int mode : {0, 1}) {
        // A new editor for each mode, since the mode is fixed at construction. The picture is
        // taken before it goes out of scope.
        TFmMachineConfigWin e(nullptr, mode);
        // The two calls order their texts differently: SetDeviceInfo takes the name first,
        // SetCommandInfo takes the command and then the name.
        if (mode == 0) e.SetDeviceInfo(0, 0, "Projector L", 0xC0A8000B, 4352, true, "pjpass");
        else e.SetCommandInfo(0, 0, "%1POWR 1", "PowerOn");
        hvtest::ShowActive(&e);
        editors.push_back(hvtest::GrabTextsWhole(&e, "MachineRegistWinTest e"));
    }
    ASSERT_TRUE(hvtest::SideBySide(editors).save(hvtest::BuildFilePath("dialogs-machine-config.png")));
}

}  // namespace
