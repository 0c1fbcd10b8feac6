/*
 * Lists the operation units from the registration table and from a network search, lets the user
 * number, protect or delete them, and writes the result back to the table. A search loads the
 * table into an empty grid, then merges each answer by MAC or address, and its end marks units not
 * seen. The settings and password dialogs change only grid rows; CtlBtnConnectClick rewrites the
 * table from them and hands it on through OnChangeMixer. Each row carries two numbers, COL_TABLENO
 * from the table and COL_REGNO as chosen, and UpdateAuthState reconciles them. The delete boxes
 * lie parallel to the rows, so whatever adds, sorts or clears rows must treat the boxes alike.
 */
#include "Mxrunitregistwin.h"

#include <QCollator>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

#include "Dialogparts.h"
#include "Dialogs.h"
#include "Dialogstyle.h"
#include "Gdataram.h"
#include "Getdata.h"
#include "Hvcommon.h"
#include "Hvmixercomm.h"
#include "Log.h"
#include "Logcodes.h"
#include "Mxrunitconfigwin.h"
#include "Registfields.h"
#include "Searchparts.h"

namespace {

// The comparison with a found device uses sizeof, which includes the closing zero, so a longer
// model name that merely begins with this text does not match.
constexpr char kUnitCode[] = "ZQ-RB330";
constexpr int kNameField = 64;  // the table's name field, from byte 104 to the entry's end
static_assert(offsetof(UNIT_INFO_HV470, Name) + kNameField == sizeof(UNIT_INFO_HV470));

// Numbers run from 1 to 8 while the arrays start at 0, here and in TableEntry. Neither checks the
// range, so callers must rule out 0 and numbers above 8 first.
const FADER_UNIT_ENTRY& UnitState(int number) { return GetMeterDataHv470()->FaderUnitState.Unit[number - 1]; }

UNIT_INFO_HV470& TableEntry(int number) { return GetCurDataHv470()->PatchUnit.UnitInfo[number - 1]; }

}  // namespace

TUnitSearchMemory& UnitSearchMemory() {
    // The memory is static, not a member, so the last-seen times outlive the window and the next
    // one opened can still compare against them.
    static TUnitSearchMemory memory;
    return memory;
}

TFmMxrUnitRegistWin::TFmMxrUnitRegistWin(TComponent* owner, int mode, const std::string& factoryPassword)
    : TForm(owner) {
    // The block is ready before any table row is loaded, because LoadUnitTable compares stored
    // passwords with it.
    MakeFactoryBlock(factoryPassword);
    Name = "FmMxrUnitRegistWin";
    SetBorderStyle(bsDialog);
    SetClientWidth(824);
    SetClientHeight(310);
    SetCaption(LoadResStr(3319));
    if (mode == 1) SetPosition(poScreenCenter);
    StyleDialog(*this, {.fontPixels = 13, .fromOwner = mode == 1 ? std::nullopt : std::optional(TPoint(250, 80))});

    LabelTitle = MakeDialogLabel(this, "LabelTitle", 3320, Bounds(6, 8, 300, 17));
    CtlGridMixer = MakeRegistGrid(this, Bounds(4, 28, 816, 212), COL_COUNT);
    CtlGridMixer->Font()->SetName("Tahoma");
    CtlGridMixer->Font()->SetHeight(-11);
    const struct {
        int width, textId;
    } cols[] = {{60, 3403},  {80, 3401}, {110, 3402}, {110, 3404}, {60, 3417},
                {180, 3406}, {75, 3426}, {75, 3422},  {40, 3436}};
    // Columns up to COL_DELETE are visible and take their width and heading from cols, which needs
    // one entry for each of them in column order. The later columns hold row data and are hidden
    // by the width -1.
    for (int c = 0; c < COL_COUNT; ++c) {
        if (c <= COL_DELETE) {
            CtlGridMixer->SetColWidths(c, cols[c].width);
            CtlGridMixer->SetCells(c, 0, LoadResStr(cols[c].textId));
        } else {
            CtlGridMixer->SetColWidths(c, -1);
        }
    }

    MakePcAddressPanel(this, BevelView, LavelIpAddr, ViewTxtIpAddr);

    // The password button is wider, for its caption and a button's margins;
    // the buttons left of it move over, the row keeping its right edge.
    auto button = [this](const char* name, int textId, int left, int width = 96) {
        return MakeDialogButton(this, name, textId, Bounds(left, 262, width, 27));
    };
    CtlBtnSearch = button("CtlBtnSearch", 3310, 313);
    CtlBtnSearch->SetDefault(true);
    CtlBtnSetting = button("CtlBtnSetting", 3311, 415);
    CtlBtnSetPwd = button("CtlBtnSetPwd", 3428, 517, 99);
    CtlBtnConnect = button("CtlBtnConnect", 3318, 622);
    CtlButtonClose = button("CtlButtonClose", 3312, 724);
    CtlButtonClose->SetCancel(true);
    CtlButtonClose->SetModalResult(mrCancel);
    CtlBtnSetting->SetEnabled(false);
    CtlBtnConnect->SetEnabled(false);

    CtlBtnSearch->OnClick = [this](TObject* s) { CtlBtnSearchClick(s); };
    CtlBtnSetting->OnClick = [this](TObject* s) { CtlBtnSettingClick(s); };
    CtlBtnSetPwd->OnClick = [this](TObject* s) { CtlBtnSetPwdClick(s); };
    CtlBtnConnect->OnClick = [this](TObject* s) { CtlBtnConnectClick(s); };
    BindSearchWindow(this);
}

TFmMxrUnitRegistWin::~TFmMxrUnitRegistWin() {
    // The dialogs go first, as they are owned by this window. The pointers are cleared so that
    // nothing later in the teardown can use them.
    delete settingWin_;
    settingWin_ = nullptr;
    delete passwdWin_;
    passwdWin_ = nullptr;
    for (TCheckBox* box : deleteBoxes_) delete box;
    deleteBoxes_.clear();
    DropSearchEvents(searching_ != 0);
}

void TFmMxrUnitRegistWin::FormCreate(TObject*) {
    // The PC's address must be known before the registration is updated, where it is compared with
    // the units' networks. The search is started through the button, so it takes the same path as
    // a user's click.
    ReadPcAddress(pcIp_, pcMask_);
    CtlBtnSearch->Click();
}

// --- rows --------------------------------------------------------------------------------------

int TFmMxrUnitRegistWin::Number(int col, int row) const {
    return static_cast<int>(CellNumber(CtlGridMixer->Cells(col, row)));
}

TCheckBox* TFmMxrUnitRegistWin::DeleteBox(int row) const {
    // Box i belongs to row i + 1, because row 0 is the heading. Rows without a box, such as the
    // empty last one, give nullptr, which callers must test.
    return row >= 1 && row <= static_cast<int>(deleteBoxes_.size()) ? deleteBoxes_[static_cast<size_t>(row - 1)]
                                                                    : nullptr;
}

UnicodeString TFmMxrUnitRegistWin::NumberText(int number, int textId) const {
    // Builds texts such as "3(...)". The number has to come first, since IsRegNumFree reads it
    // back from the first character.
    return UnicodeString().sprintf("%d(", number) + LoadResStr(textId) + UnicodeString(")");
}

// Gives 0 when no unit is listed, so loops that start at row 1 do not run.
int TFmMxrUnitRegistWin::LastFilledRow() const { return UnitRowEnd() - 1; }

// Keeps one empty row at the end of the grid. AddUnitRow fills the old empty row after this has
// added its successor.
void TFmMxrUnitRegistWin::AppendEmptyRow() {
    TStringGrid* g = CtlGridMixer;
    g->SetRowCount(g->RowCount() + 1);
    for (int c = 0; c < COL_COUNT; ++c) g->SetCells(c, g->RowCount() - 1, UnicodeString());
    SetScrollRange();
}

void TFmMxrUnitRegistWin::SetScrollRange() {
    const int rows = CtlGridMixer->RowCount();
    // Ten rows of 32 fit without scrolling. Twelve rows give 12 * 32 - 320 = 64.
    if (rows > 10) CtlGridMixer->SetVertScrollRange(0, rows * 32 - 320);
    else CtlGridMixer->SetVertScrollRange(0, 0);
}

// Must be called once for each row added, in row order, since the box's place in deleteBoxes_ is
// its only link to the row. A new box stays hidden until PlaceDeleteBoxes finds its row in view.
TCheckBox* TFmMxrUnitRegistWin::NewDeleteBox(bool enabled) {
    auto* box = new TCheckBox(this);
    box->Name = UnicodeString().sprintf("CtlChkDelete%d", static_cast<int>(deleteBoxes_.size()) + 1);
    box->SetParent(this);
    box->SetBounds(0, 0, 12, 12);
    box->SetEnabled(enabled);
    box->SetVisible(false);
    deleteBoxes_.push_back(box);
    PlaceDeleteBoxes();
    return box;
}

void TFmMxrUnitRegistWin::PlaceDeleteBoxes() {
    // The boxes are not part of the grid's cells, so they have to be moved after scrolling,
    // sorting or adding rows. With top row 3, rows 3 to 11 can show their boxes; the others are
    // hidden.
    const int top = CtlGridMixer->TopRow();
    for (size_t i = 0; i < deleteBoxes_.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        TCheckBox* box = deleteBoxes_[i];
        const bool shown = row >= top && row <= top + 8 && row < CtlGridMixer->RowCount();
        if (shown) {
            const TRect cell = CtlGridMixer->CellRect(COL_DELETE, row);
            const int left = CtlGridMixer->Left() + cell.Left + 16, top = CtlGridMixer->Top() + cell.Top + 6;
            // This also runs while the grid is drawing, so bounds and visibility are set only when
            // they differ; setting them each time would cause needless repaints.
            if (box->Left() != left || box->Top() != top) box->SetBounds(left, top, 12, 12);
        }
        if (box->Visible() != shown) box->SetVisible(shown);
    }
}

void TFmMxrUnitRegistWin::MakeFactoryBlock(const std::string& password) {
    // Enciphers the factory password once, so that a table entry can be checked by comparing
    // blocks, without deciphering it.
    EncipherPasswordBlock(UnicodeString(AnsiString(password.c_str(), static_cast<int>(password.size()))),
                          factoryBlock_);
}

bool TFmMxrUnitRegistWin::IsFactoryBlock(const BYTE* block) const {
    return std::memcmp(block, factoryBlock_, sizeof factoryBlock_) == 0;
}

void TFmMxrUnitRegistWin::LoadUnitTable() {
    // Fills the grid from the registration table. The rows start as not found and not pending;
    // search answers and UpdateAuthState refine them afterwards.
    TStringGrid* g = CtlGridMixer;
    int listed = 0;
    for (int n = 1; n <= 8; ++n) {
        const UNIT_INFO_HV470& e = TableEntry(n);
        // A slot counts as used only when it carries its own number and an address, so zeroed
        // entries are passed over. Rows are therefore packed: with slots 2 and 5 used, they become
        // rows 1 and 2.
        if (e.UnitNo != n || AddressOfBytes(e.IpAddr) == 0) continue;
        const int row = ++listed;
        // Heading, listed rows and one empty row: the first unit takes row 1 and makes the row
        // count 3. The new last row is blanked, as the row loops depend on it being empty.
        g->SetRowCount(row + 2);
        for (int c = 0; c < COL_COUNT; ++c) g->SetCells(c, row + 1, UnicodeString());
        const DWORD ip = AddressOfBytes(e.IpAddr);
        const UnicodeString name =
            FieldText(reinterpret_cast<const char*>(&e) + offsetof(UNIT_INFO_HV470, Name), kNameField);
        g->SetCells(COL_PRODUCT, row, FieldText(e.ProductCode, sizeof e.ProductCode));
        g->SetCells(COL_MAC, row, MacText(e.MacAddr));
        g->SetCells(COL_IPTEXT, row, DottedText(ip));
        g->SetCells(COL_IP, row, UnicodeString(static_cast<unsigned>(ip)));
        g->SetCells(COL_PORT, row, FieldText(e.PortText, sizeof e.PortText));
        g->SetCells(COL_NAME, row, name);
        g->SetCells(COL_UNITNAME, row, name);
        g->SetCells(COL_NO, row, NumberText(n, 3316));
        g->SetCells(COL_PASSWORD, row, IsFactoryBlock(e.Password) ? LoadResStr(3427) : UnicodeString("OK"));
        g->SetCells(COL_TABLENO, row, UnicodeString(n));
        g->SetCells(COL_REGNO, row, UnicodeString(n));
        g->SetCells(COL_FOUND, row, "0");
        g->SetCells(COL_PENDING, row, "0");
        // The cells receive the key that Keep returns, not the password. Current and new start
        // with the same key, which means no password change is waiting.
        const UnicodeString key = secrets_.Keep(DecipherPasswordBlock(e.Password));
        g->SetCells(COL_CURPWD, row, key);
        g->SetCells(COL_NEWPWD, row, key);
        NewDeleteBox(true)->SetChecked(false);
    }
    if (listed == 0) g->SetSelection(TGridRect(0, 0, COL_DELETE, 0));
    else g->SetRowCount(listed + 2);
    SetScrollRange();
    // Needs the finished rows, since it replaces their number, connection and password cells
    // according to the mixer's state.
    UpdateAuthState();
}

void TFmMxrUnitRegistWin::ClearList() {
    // The texts are wiped before the row count drops to the heading and one empty row. Boxes and
    // kept passwords go along with the rows, since they would otherwise stand beside units loaded
    // later.
    TStringGrid* g = CtlGridMixer;
    for (int r = 1; r < g->RowCount(); ++r)
        for (int c = 0; c < COL_COUNT; ++c) g->SetCells(c, r, UnicodeString());
    g->SetRowCount(2);
    SetScrollRange();
    sortedCol_ = -1;
    for (TCheckBox* box : deleteBoxes_) delete box;
    deleteBoxes_.clear();
    secrets_.Clear();
}

// --- the search ---------------------------------------------------------------------------------

void TFmMxrUnitRegistWin::CtlBtnSearchClick(TObject*) {
    if (searching_) return;
    WriteLog(EV_MIXER_SEARCH_START, LOG_CAT_UI);
    searching_ = 1;
    // The table is loaded only when the first row has no address. A repeated search thus keeps the
    // rows and any edits not yet written to the table, and just updates them.
    const UnicodeString first = CtlGridMixer->Cells(COL_IPTEXT, 1);
    if (first.IsEmpty() || first == UnicodeString("0")) LoadUnitTable();
    StartDeviceSearch(Handle(), CtlGridMixer, {CtlBtnSearch, CtlBtnSetting, CtlBtnConnect});
}

void TFmMxrUnitRegistWin::OnSearchResult(TMessage& m) {
    // Counted before the searching_ test, so a message arriving outside a search counts as well.
    // OnSearchEnd uses the count to tell whether anything was heard at all.
    ++UnitSearchMemory().MessagesSinceEnd;
    if (!searching_) return;
    WriteLog(EV_MIXER_FOUND, LOG_CAT_UI);
    const WORD index = static_cast<WORD>(m.LParam);
    CHvIpConfig::DeviceInfo d{};
    GetMixerComm()->GetFoundDevice(index, &d);
    if (std::memcmp(d.ModelName, kUnitCode, sizeof kUnitCode) != 0) return;  // the ninth byte zero too

    MIXER_REGIST_INFO info = FoundDeviceEntry(d);
    // The number comes from the table by MAC, so a registered unit is recognised even after its
    // address has changed. Without a match the number set by FoundDeviceEntry stays.
    for (int n = 1; n <= 8; ++n)
        if (std::memcmp(TableEntry(n).MacAddr, d.Mac, 6) == 0) {
            info.RegistNo = static_cast<BYTE>(n);
            break;
        }
    info.ModelKind = 5;

    const int row = FindUnitRow(info);
    if (row < 0) {
        AddUnitRow(info, index);
        // Selects the first unit when only the heading was selected; a selection the user already
        // made is left alone.
        if (CtlGridMixer->Row() < 1) CtlGridMixer->SetSelection(TGridRect(0, 1, COL_DELETE, 1));
    } else {
        UpdateUnitRow(row, info, index);
    }
}

int TFmMxrUnitRegistWin::FindUnitRow(const MIXER_REGIST_INFO& info) const {
    const UnicodeString mac = MacText(info.MacAddr);
    const UnicodeString ip(static_cast<unsigned>(AddressOfBytes(info.IpAddr)));
    const UnicodeString noMac("00-00-00-00-00-00");
    // A row with a usable MAC is matched by MAC alone, and only one without is matched by address.
    // Two devices with different MACs on the same address therefore get separate rows, which lets
    // the duplicate be noticed.
    for (int r = 1; r < UnitRowEnd(); ++r) {
        const UnicodeString rowMac = CtlGridMixer->Cells(COL_MAC, r);
        const bool usable = !rowMac.IsEmpty() && rowMac != noMac;
        if (usable ? rowMac == mac : CtlGridMixer->Cells(COL_IP, r) == ip) return r;
    }
    return -1;
}

void TFmMxrUnitRegistWin::WriteFoundCells(int row, const MIXER_REGIST_INFO& info, WORD index) {
    // Writes only what an answer reports. The numbers, pending mark, connection state and
    // passwords are left alone, so a repeated answer does not undo the user's choices.
    TStringGrid* g = CtlGridMixer;
    const DWORD ip = AddressOfBytes(info.IpAddr);
    const UnicodeString name = FieldText(info.Name, sizeof info.Name);
    g->SetCells(COL_PRODUCT, row, FieldText(info.ProductCode, sizeof info.ProductCode));
    g->SetCells(COL_MAC, row, MacText(info.MacAddr));
    g->SetCells(COL_IPTEXT, row, DottedText(ip));
    g->SetCells(COL_PORT, row, UnicodeString(static_cast<unsigned>(info.TcpPort)));
    g->SetCells(COL_NAME, row, name);
    g->SetCells(COL_UNITNAME, row, name);
    g->SetCells(COL_MASK, row, UnicodeString(static_cast<unsigned>(AddressOfBytes(info.SubnetMask))));
    g->SetCells(COL_GATEWAY, row, UnicodeString(static_cast<unsigned>(AddressOfBytes(info.Gateway))));
    g->SetCells(COL_ADDRMODE, row, UnicodeString(static_cast<unsigned>(info.AddrMode)));
    g->SetCells(COL_IP, row, UnicodeString(static_cast<unsigned>(ip)));
    g->SetCells(COL_STATUS, row, UnicodeString().sprintf("%hd", info.Status));
    g->SetCells(COL_INDEX, row, UnicodeString(static_cast<unsigned>(index)));
    g->SetCells(COL_KIND, row, UnicodeString(static_cast<unsigned>(info.ModelKind)));
}

void TFmMxrUnitRegistWin::AddUnitRow(const MIXER_REGIST_INFO& info, WORD index) {
    TStringGrid* g = CtlGridMixer;
    // The current empty row becomes the unit's row: with a row count of 2 the unit goes into row
    // 1, and the appended row 2 is the new empty one. Reading the row after appending would point
    // at the wrong one.
    const int row = g->RowCount() - 1;
    AppendEmptyRow();
    WriteFoundCells(row, info, index);
    const int n = info.RegistNo;
    g->SetCells(COL_PENDING, row, "0");
    // A single space is a marker, not text: CtlGridMixerDrawCell draws a red notice over such a
    // cell, and CtlBtnSetPwdClick clears it once a password is given.
    g->SetCells(COL_PASSWORD, row, " ");
    g->SetCells(COL_NO, row, n >= 1 && n <= 8 ? UnicodeString(n) : LoadResStr(3315));
    g->SetCells(COL_FOUND, row, "1");
    g->SetCells(COL_TABLENO, row, UnicodeString(n));
    g->SetCells(COL_REGNO, row, UnicodeString(n));
    g->SetCells(COL_CURPWD, row, UnicodeString());
    g->SetCells(COL_NEWPWD, row, UnicodeString());
    NewDeleteBox(false);
    // A unit that answers is seen now, so the search's end does not mark it missing.
    if (n >= 1 && n <= 8) MarkUnitFound(row, n);
}

void TFmMxrUnitRegistWin::UpdateUnitRow(int row, const MIXER_REGIST_INFO& info, WORD index) {
    const int m = Number(COL_TABLENO, row);
    // An answer takes back an earlier missing text: "3(...)" becomes plain "3", or keeps a bracket
    // if a chosen number is still pending. Rows with table number 0 keep their text.
    if (m > 0)
        CtlGridMixer->SetCells(
            COL_NO, row,
            CtlGridMixer->Cells(COL_PENDING, row) == UnicodeString("1") ? NumberText(m, 3411) : UnicodeString(m));
    MarkUnitFound(row, m);
    WriteFoundCells(row, info, index);
}

void TFmMxrUnitRegistWin::MarkMissing(int row, int number) {
    // Setting found to "0" also closes the row to the settings dialog, because CanOpenUnitSettings
    // tests this cell.
    CtlGridMixer->SetCells(COL_FOUND, row, "0");
    CtlGridMixer->SetCells(COL_NO, row, NumberText(number, 3316));
}

void TFmMxrUnitRegistWin::MarkUnitFound(int row, int m) {
    CtlGridMixer->SetCells(COL_FOUND, row, "1");
    if (m < 1 || m > 8) return;
    TUnitSearchMemory& memory = UnitSearchMemory();
    // The stored time is from this unit's previous answer, so the loop judges the others by that
    // earlier round. If this unit was last seen at 1000 and another at 985, the gap of 15 seconds
    // marks the other missing; one seen at 995 stays.
    if (const std::time_t t = memory.LastSeen[m]) {
        for (int r = 1; r < UnitRowEnd(); ++r) {
            if (r == row || CtlGridMixer->Cells(COL_NO, r).IsEmpty()) continue;
            const int k = Number(COL_TABLENO, r);
            if (k < 1 || k > 8) continue;
            const std::time_t tk = memory.LastSeen[k];
            if (tk != 0 && tk < t && t - tk > 10) MarkMissing(r, k);
        }
    }
    // Stamped after the loop, since the comparison above needs the old time. Stamping first would
    // make units that are merely slower to answer look 10 seconds behind.
    memory.LastSeen[m] = std::time(nullptr);
}

void TFmMxrUnitRegistWin::OnSearchEnd(TMessage& m) {
    // Cleared first, because UpdateButtons below keeps the buttons disabled while a search is
    // running.
    searching_ = 0;
    TUnitSearchMemory& memory = UnitSearchMemory();
    // A time of 0 means the unit has not been seen, so its row is marked missing. Units seen
    // earlier keep their state here; MarkUnitFound handles those by their time gap.
    for (int r = 1; r < UnitRowEnd(); ++r) {
        const int n = Number(COL_TABLENO, r);
        if (n >= 1 && n <= 8 && memory.LastSeen[n] == 0) MarkMissing(r, n);
    }
    // When no message has come since the last end, the times are forgotten. This follows the
    // marking above, so it affects the end of the next search, for units that have not answered by
    // then.
    if (memory.MessagesSinceEnd > 0) memory.MessagesSinceEnd = 0;
    else std::fill(std::begin(memory.LastSeen), std::end(memory.LastSeen), 0);
    if (!EndDeviceSearch(this, m)) return;
    UpdateButtons(CtlGridMixer->Row());
    bool duplicate = false;
    // Compares each pair of rows once and only logs the result. It is CanUpdateRegistration that
    // blocks the update when a unit to be registered shares its address.
    for (int a = 1; a < UnitRowEnd() && !duplicate; ++a)
        for (int b = a + 1; b < UnitRowEnd(); ++b)
            if (CtlGridMixer->Cells(COL_IP, a) == CtlGridMixer->Cells(COL_IP, b)) duplicate = true;
    if (duplicate) WriteLog(EV_DUPLICATE_IP, LOG_CAT_UI);
    WriteLog(EV_MIXER_SEARCH_END, LOG_CAT_UI);
}

// --- states ---------------------------------------------------------------------------------------

void TFmMxrUnitRegistWin::UpdateAuthState() {
    // Brings the rows in line with the state the mixer reports. The table number decides which
    // state is read, so the two numbers are reconciled before the switch.
    TStringGrid* g = CtlGridMixer;
    for (int r = 1; r < UnitRowEnd(); ++r) {
        const int a = Number(COL_TABLENO, r);
        const int b = Number(COL_REGNO, r);
        int number = a;
        // A newly chosen number takes effect once the mixer shows it as connected: with table
        // number 2 and chosen number 5, the row becomes unit 5 when unit 5 is connected. Until
        // then the state of unit 2 is shown.
        if (a != b && b >= 1 && b <= 8 && UnitState(b).Connected != 0) {
            g->SetCells(COL_TABLENO, r, UnicodeString(b));
            g->SetCells(COL_NO, r, UnicodeString(b));
            number = b;
        }
        if (number < 1 || number > 8) continue;
        TCheckBox* box = DeleteBox(r);
        const bool found = g->Cells(COL_FOUND, r) != UnicodeString("0");
        // Not found takes precedence over pending, and the bare number is left for a unit that is
        // present with nothing pending.
        const UnicodeString plain = !found                                           ? NumberText(number, 3316)
                                    : g->Cells(COL_PENDING, r) == UnicodeString("1") ? NumberText(number, 3411)
                                                                                     : UnicodeString(number);
        switch (UnitState(number).AuthState) {
            case 0:
                g->SetCells(COL_CONNECT, r, "OK");
                g->SetCells(COL_PASSWORD, r,
                            IsFactoryBlock(TableEntry(number).Password) ? LoadResStr(3427) : UnicodeString("OK"));
                // The unit has accepted its password, so the new one is now the current one.
                // RowNewPassword and RowPassword agree from here on, and the next update sends no
                // change.
                g->SetCells(COL_CURPWD, r, g->Cells(COL_NEWPWD, r));
                g->SetCells(COL_NO, r, plain);
                if (box) box->SetEnabled(true);
                break;
            case 1:
                g->SetCells(COL_CONNECT, r, "NG");
                g->SetCells(COL_NO, r, plain);
                if (box) box->SetEnabled(true);
                break;
            case 2:
                g->SetCells(COL_CONNECT, r, UnicodeString());
                // Without a pending renumbering, the row loses its registration: both numbers, the
                // passwords and the delete mark are reset. If another number has been chosen, that
                // choice is kept and only the text changes.
                if (number == b) {
                    g->SetCells(COL_NO, r, LoadResStr(3315));
                    g->SetCells(COL_TABLENO, r, "0");
                    g->SetCells(COL_REGNO, r, "0");
                    g->SetCells(COL_CURPWD, r, UnicodeString());
                    g->SetCells(COL_NEWPWD, r, UnicodeString());
                    if (box) {
                        box->SetChecked(false);
                        box->SetEnabled(false);
                    }
                } else {
                    g->SetCells(COL_NO, r, NumberText(b, 3315));
                }
                break;
            case 3:
                g->SetCells(COL_NO, r, NumberText(b, 3329));
                g->SetCells(COL_CONNECT, r, "NG");
                if (box) box->SetEnabled(true);
                break;
            default: break;
        }
    }
}

// --- row rules ------------------------------------------------------------------------------------

bool TFmMxrUnitRegistWin::CanOpenUnitSettings(int row) const {
    // The heading and the empty last row are excluded, and so are units that did not answer: rows
    // loaded from the table start with "0" until a search answer arrives.
    if (row < 1 || row >= UnitRowEnd()) return false;
    const UnicodeString found = CtlGridMixer->Cells(COL_FOUND, row);
    return !found.IsEmpty() && found != UnicodeString("0");
}

bool TFmMxrUnitRegistWin::CanUpdateRegistration() const {
    const TStringGrid* g = CtlGridMixer;
    bool any = false;
    for (int r = 1; r <= LastFilledRow(); ++r) {
        const UnicodeString regNo = g->Cells(COL_REGNO, r);
        if (!regNo.IsEmpty() && regNo != UnicodeString("0")) {
            // One incomplete row blocks the whole update, because all eight table entries are
            // written together. A unit to be registered needs an address, a port and a current
            // password.
            if (g->Cells(COL_IPTEXT, r).IsEmpty() || g->Cells(COL_PORT, r).IsEmpty() ||
                g->Cells(COL_CURPWD, r).IsEmpty())
                return false;
            // The address must differ from that of every other listed row, including units that
            // are not being registered.
            for (int o = 1; o <= LastFilledRow(); ++o)
                if (o != r && g->Cells(COL_IP, o) == g->Cells(COL_IP, r)) return false;
            any = true;
        }
        // A row whose chosen number is now 0 but whose table number is 3 still allows the update;
        // otherwise the last unit could not be unregistered.
        const UnicodeString tableNo = g->Cells(COL_TABLENO, r);
        if (!tableNo.IsEmpty() && tableNo != UnicodeString("0")) any = true;
    }
    return any;
}

void TFmMxrUnitRegistWin::UpdateButtons(int row) {
    // The row is a parameter because CtlGridMixerSelectCell calls this before the grid has moved
    // its selection.
    CtlBtnSetting->SetEnabled(!searching_ && CanOpenUnitSettings(row));
    CtlBtnConnect->SetEnabled(!searching_ && CanUpdateRegistration());
}

bool TFmMxrUnitRegistWin::GetUnitPassword(int number, UnicodeString& password) const {
    // Searches by chosen number, not table number, so a unit renumbered in the settings is found
    // under its new number. When nothing matches, the password argument is left untouched.
    for (int r = 1; r < UnitRowEnd(); ++r)
        if (Number(COL_REGNO, r) == number && !CtlGridMixer->Cells(COL_REGNO, r).IsEmpty()) {
            password = RowPassword(r);
            return true;
        }
    return false;
}

bool TFmMxrUnitRegistWin::IsRegNumFree(int number) const {
    // Any number of units may be unregistered, so 0 is always free.
    if (number == 0) return true;
    // The current row is the one open in the settings dialog; it is skipped so that a unit can
    // keep its own number.
    const int current = CtlGridMixer->Row();
    for (int r = 1; r < CtlGridMixer->RowCount(); ++r) {
        const UnicodeString text = CtlGridMixer->Cells(COL_NO, r);
        if (text.IsEmpty()) break;
        if (r == current) continue;
        // One digit is enough, as numbers end at 8: both "3" and "3(...)" reserve 3. The index is
        // 1 because UnicodeString counts from there.
        if (text[1] >= u'0' && text[1] <= u'9' && text[1] - u'0' == number) return false;
    }
    return true;
}

// --- grid events ----------------------------------------------------------------------------------

void TFmMxrUnitRegistWin::CtlGridMixerSelectCell(TObject*, int, int ARow, bool& CanSelect) {
    // Refuses the heading and the empty last row, whose number cell is blank.
    CanSelect = ARow > 0 && !CtlGridMixer->Cells(COL_NO, ARow).IsEmpty();
    if (CanSelect) UpdateButtons(ARow);
}

void TFmMxrUnitRegistWin::CtlGridMixerDblClick(TObject*) {
    if (CanOpenUnitSettings(CtlGridMixer->Row())) CtlBtnSetting->Click();
}

void TFmMxrUnitRegistWin::CtlGridMixerDrawCell(TObject*, int ACol, int ARow, TRect Rect, TGridDrawState) {
    // Scrolling redraws the delete column, which makes this the point where the boxes catch up
    // with their rows.
    if (ACol == COL_DELETE) PlaceDeleteBoxes();
    if (ACol != COL_PASSWORD || ARow < 1 || CtlGridMixer->Cells(ACol, ARow) != UnicodeString(" ")) return;
    TCanvas* c = CtlGridMixer->Canvas();
    c->Font()->SetColor(clRed);
    c->Brush()->SetStyle(bsClear);
    TRect r(Rect.Left + 5, Rect.Top, Rect.Left + 55, Rect.Bottom);
    const UnicodeString text = LoadResStr(3429);
    DrawText(c->Handle(), text.c_str(), -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void TFmMxrUnitRegistWin::CtlGridMixerMouseUp(TObject*, TMouseButton, TShiftState, int X, int Y) {
    int col = -1, row = -1;
    // The cell stays at -1 for a click outside the cells, so only a click on a heading sorts.
    CtlGridMixer->MouseToCell(X, Y, col, row);
    if (row == 0 && col >= 0) SortByColumn(col);
}

void TFmMxrUnitRegistWin::SortByColumn(int col) {
    TStringGrid* g = CtlGridMixer;
    struct Row {
        std::array<UnicodeString, COL_COUNT> cells;
        TCheckBox* box;
    };
    // The rows are copied out complete with hidden columns and box, sorted, and written back. The
    // empty last row is left out and so keeps its place.
    std::vector<Row> rows;
    for (int r = 1; r < UnitRowEnd(); ++r) {
        Row row{{}, DeleteBox(r)};
        for (int c = 0; c < COL_COUNT; ++c) row.cells[static_cast<size_t>(c)] = g->Cells(c, r);
        rows.push_back(std::move(row));
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    const auto c = static_cast<size_t>(col);
    auto compare = [&](const Row& a, const Row& b) {
        // Ports compare as numbers, so 9000 comes before 10000; as text it would come after.
        if (col != COL_PORT) return collator.compare(a.cells[c].Q(), b.cells[c].Q());
        const long long x = a.cells[c].Q().toLongLong(), y = b.cells[c].Q().toLongLong();
        return x < y ? -1 : x > y ? 1 : 0;
    };
    // The first click on a heading sorts ascending and remembers the column, the second sorts
    // descending and forgets it, so the third ascends again.
    const bool ascending = col != sortedCol_;
    // Descending swaps the operands instead of negating the result, so equal rows never compare as
    // less and keep their order.
    std::stable_sort(rows.begin(), rows.end(),
                     [&](const Row& a, const Row& b) { return ascending ? compare(a, b) < 0 : compare(b, a) < 0; });
    sortedCol_ = ascending ? col : -1;
    // A delete mark belongs to its unit: the boxes move with their rows.
    for (size_t i = 0; i < rows.size(); ++i) {
        for (int cc = 0; cc < COL_COUNT; ++cc)
            g->SetCells(cc, static_cast<int>(i) + 1, rows[i].cells[static_cast<size_t>(cc)]);
        if (i < deleteBoxes_.size()) deleteBoxes_[i] = rows[i].box;
    }
    PlaceDeleteBoxes();
    // The selection stays at its row index, where a different unit may now stand, so the buttons
    // are judged again.
    UpdateButtons(g->Row());
}

// --- buttons --------------------------------------------------------------------------------------

void TFmMxrUnitRegistWin::RunSettingsDialog(TFmMxrUnitConfigWin* dialog) { dialog->ShowModal(); }
void TFmMxrUnitRegistWin::RunPasswordDialog(TFmConfigUnitPasswdWin* dialog) { dialog->ShowModal(); }

void TFmMxrUnitRegistWin::CtlBtnSettingClick(TObject*) {
    const int row = CtlGridMixer->Row();
    if (!CanOpenUnitSettings(row)) return;
    // This window must be the owner, because the dialog reaches IsRegNumFree through its Owner().
    if (!settingWin_) settingWin_ = new TFmMxrUnitConfigWin(this);
    TStringGrid* g = CtlGridMixer;
    BYTE mac[6] = {};
    ParseMac(g->Cells(COL_MAC, row), mac);
    // The last argument locks the network values when the connection cell holds "OK" or "NG". The
    // address survives the trip through int, as the cast back to DWORD restores its bits.
    settingWin_->SetDeviceInfo(Left(), Top() + 50, g->Cells(COL_PRODUCT, row), mac,
                               static_cast<BYTE>(Number(COL_ADDRMODE, row)), static_cast<DWORD>(Number(COL_IP, row)),
                               static_cast<DWORD>(CellNumber(g->Cells(COL_MASK, row))), g->Cells(COL_UNITNAME, row),
                               Number(COL_REGNO, row), static_cast<WORD>(Number(COL_INDEX, row)),
                               static_cast<BYTE>(Number(COL_KIND, row)), static_cast<WORD>(Number(COL_PORT, row)),
                               static_cast<DWORD>(CellNumber(g->Cells(COL_GATEWAY, row))),
                               g->Cells(COL_CONNECT, row).IsEmpty() ? UnicodeString("0") : UnicodeString("1"));
    RunSettingsDialog(settingWin_);
    // The record has to be fetched before the dialog is deleted. The row number taken at the start
    // still applies, since the dialog is modal.
    if (settingWin_->IsChanged()) {
        MIXER_REGIST_INFO info{};
        settingWin_->GetRegistInfo(info);
        ApplyUnitConfig(row, info);
    }
    delete settingWin_;
    settingWin_ = nullptr;
    UpdateButtons(CtlGridMixer->Row());
}

void TFmMxrUnitRegistWin::ApplyUnitConfig(int row, const MIXER_REGIST_INFO& info) {
    // Puts the dialog's record into the row. COL_TABLENO is deliberately not written here: its
    // difference from COL_REGNO is what tells UpdateAuthState that a number change is waiting.
    TStringGrid* g = CtlGridMixer;
    const DWORD ip = AddressOfBytes(info.IpAddr);
    const UnicodeString name = FieldText(info.Name, sizeof info.Name);
    const int n = info.RegistNo;
    const bool found = g->Cells(COL_FOUND, row) == UnicodeString("1");
    g->SetCells(COL_MAC, row, MacText(info.MacAddr));
    g->SetCells(COL_IPTEXT, row, DottedText(ip));
    g->SetCells(COL_IP, row, UnicodeString(static_cast<unsigned>(ip)));
    g->SetCells(COL_ADDRMODE, row, UnicodeString(static_cast<unsigned>(info.AddrMode)));
    g->SetCells(COL_PORT, row, UnicodeString(static_cast<unsigned>(info.TcpPort)));
    g->SetCells(COL_UNITNAME, row, name);
    g->SetCells(COL_NAME, row, name);
    g->SetCells(COL_MASK, row, UnicodeString(static_cast<unsigned>(AddressOfBytes(info.SubnetMask))));
    g->SetCells(COL_GATEWAY, row, UnicodeString(static_cast<unsigned>(AddressOfBytes(info.Gateway))));
    g->SetCells(COL_REGNO, row, UnicodeString(n));
    g->SetCells(COL_KIND, row, UnicodeString(static_cast<unsigned>(info.ModelKind)));
    // Number 0 unregisters the unit in the list only; the table entry is cleared when the
    // registration is updated. Emptying the connection cell also unlocks the network values at the
    // next opening.
    if (n == 0) {
        g->SetCells(COL_NO, row, LoadResStr(found ? 3315 : 3316));
        g->SetCells(COL_CONNECT, row, UnicodeString());
    } else if (found) {
        g->SetCells(COL_NO, row, NumberText(n, 3411));
        g->SetCells(COL_PENDING, row, "1");
    } else {
        g->SetCells(COL_NO, row, NumberText(n, 3316));
    }
}

void TFmMxrUnitRegistWin::CtlBtnSetPwdClick(TObject*) {
    if (!passwdWin_) passwdWin_ = new TFmConfigUnitPasswdWin(this);
    passwdWin_->SetBounds(Left() + 50, Top() + 200, passwdWin_->Width(), passwdWin_->Height());
    passwdWin_->InitUnitRows();
    RunPasswordDialog(passwdWin_);
    if (passwdWin_->IsChanged()) {
        TStringGrid* g = CtlGridMixer;
        for (int r = 1; r < UnitRowEnd(); ++r) {
            const int n = Number(COL_REGNO, r);
            if (n < 1 || n > 8) continue;
            // Both "0" and an empty text leave the row's passwords as they are. The lookup goes by
            // chosen number, so rows with number 0 are skipped.
            const UnicodeString current = passwdWin_->GetUnitOldPasswd(n);
            const UnicodeString zero("0");
            if (g->Cells(COL_PASSWORD, r) == UnicodeString(" ") && current != zero)
                g->SetCells(COL_PASSWORD, r, UnicodeString());
            if (current != zero && !current.IsEmpty()) {
                g->SetCells(COL_CURPWD, r, secrets_.Keep(current));
                g->SetCells(COL_NEWPWD, r, secrets_.Keep(passwdWin_->GetUnitNewPasswd(n)));
            }
        }
    }
    delete passwdWin_;
    passwdWin_ = nullptr;
    UpdateButtons(CtlGridMixer->Row());
}

void TFmMxrUnitRegistWin::CtlBtnConnectClick(TObject*) {
    TStringGrid* g = CtlGridMixer;
    // Returns 0 when no row has the number; row 0 is the heading, so it cannot be mistaken for a
    // unit.
    auto rowOf = [&](int n) {
        for (int r = 1; r < UnitRowEnd(); ++r)
            if (Number(COL_REGNO, r) == n && !g->Cells(COL_REGNO, r).IsEmpty()) return r;
        return 0;
    };
    // A missing row and a row marked for deletion are treated alike, which is how a delete mark
    // ends in a cleared table entry.
    auto kept = [&](int r) { return r > 0 && !(DeleteBox(r) && DeleteBox(r)->Checked()); };

    bool otherNetwork = false, undetected = false;
    if (pcIp_ != 0 && pcMask_ != 0)
        for (int n = 1; n <= 8; ++n) {
            const int r = rowOf(n);
            if (!kept(r)) continue;
            const DWORD mask = static_cast<DWORD>(CellNumber(g->Cells(COL_MASK, r)));
            const DWORD ip = static_cast<DWORD>(CellNumber(g->Cells(COL_IP, r)));
            if (mask == 0) undetected = true;
            else if ((ip & mask) != (pcIp_ & pcMask_)) otherNetwork = true;
        }
    // Asked before the table is touched, so Cancel leaves the registration as it was. The message
    // about undetected units only informs.
    if (otherNetwork && MessageDlg(LoadResStr(7000), mtWarning, TMsgDlgButtons() << mbOK << mbCancel, 0) != mrOk)
        return;
    if (undetected) MessageDlg(LoadResStr(7006), mtWarning, TMsgDlgButtons() << mbOK, 0);

    // Goes by slot, not by row, so a renumbered unit moves: its new slot is filled and the old one
    // is cleared unless another row has taken that number.
    for (int n = 1; n <= 8; ++n) {
        UNIT_INFO_HV470& e = TableEntry(n);
        const int r = rowOf(n);
        if (!kept(r)) {
            std::memset(&e, 0, sizeof e);
            continue;
        }
        PutFieldText(e.ProductCode, sizeof e.ProductCode, g->Cells(COL_PRODUCT, r));
        ParseMac(g->Cells(COL_MAC, r), e.MacAddr);
        e.UnitNo = static_cast<BYTE>(n);
        PutAddressBytes(e.IpAddr, static_cast<DWORD>(CellNumber(g->Cells(COL_IP, r))));
        std::memset(e.PortText, 0, sizeof e.PortText);
        std::snprintf(e.PortText, sizeof e.PortText, "%d", g->Cells(COL_PORT, r).ToIntDef(0));
        const UnicodeString fresh = RowNewPassword(r);
        const UnicodeString current = RowPassword(r);
        // The new password is stored only if it is given and differs from the current one; an
        // empty text or "0" falls back to the current password.
        const bool useFresh = !fresh.IsEmpty() && fresh != UnicodeString("0") && fresh != current;
        EncipherPasswordBlock(useFresh ? fresh : current, e.Password);
        PutFieldText(reinterpret_cast<char*>(&e) + offsetof(UNIT_INFO_HV470, Name), kNameField,
                     g->Cells(COL_UNITNAME, r));
    }

    bool ok = true;
    // The numbers are 0 and the record is empty because the changes are already in the table
    // filled above. With no handler set, the update counts as successful.
    if (OnChangeMixer) {
        MIXER_REGIST_INFO none{};
        ok = OnChangeMixer(this, 0, 0, 5, &none);
    }
    if (!ok) {
        // The list is kept on failure, so the user's choices are still there for another attempt.
        MessageDlg(LoadResStr(3425), mtWarning, TMsgDlgButtons() << mbOK, 0);
        return;
    }
    MessageDlg(LoadResStr(3424), mtInformation, TMsgDlgButtons() << mbOK, 0);
    // Must come before the search: CtlBtnSearchClick reloads the table only when the first row has
    // no address, so without the clearing the old rows, pending marks and delete marks would
    // remain.
    ClearList();
    CtlBtnSearchClick(CtlBtnSearch);
}
