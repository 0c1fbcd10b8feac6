/*
 * Searches the network for mixers, lists them in a grid and lets the user change one's settings or
 * choose it for connection. Each answer adds a row or updates the row with the same MAC address.
 * The grid is the only store for the devices: hidden columns hold the raw values as text, and
 * ReadRow turns them back into numbers. The application's single MixerRegist entry is refreshed by
 * answers from the registered mixer and filled anew by Connect, whose choice the caller then reads
 * with GetSelectedMixer.
 */
#include "Mxrregistwin.h"

#include <QCollator>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <vector>

#include "Dialogparts.h"
#include "Dialogs.h"
#include "Dialogstyle.h"
#include "Gdataram.h"
#include "Hvcommon.h"
#include "Hvmixercomm.h"
#include "Log.h"
#include "Logcodes.h"
#include "Registfields.h"
#include "Searchparts.h"

// StartSearch fills this from the stored registration. All zeros means that no mixer is known yet,
// and MarkState then marks none in mode 1.
BYTE LastMixerMac[6] = {};

namespace {

constexpr BYTE kOnline = 19;
const char* const kHv470Codes[] = {"ZQ-HV470", "ZQ-HV470VOK"};
// The mixers the console connects to: the HV470 family and the older one,
// whose consoles it carries too. Only the HV470's network settings are
// changed here.
const char* const kMixerCodes[] = {"ZQ-HV470", "ZQ-HV470VOK", "ZQ-HV680", "ZQ-HV180"};
// The control port of a mixer whose answer names none: the older family's
// answers never carry the port item.
constexpr DWORD kDefaultControlPort = 5000;

// The whole code has to match, which is why "ZQ-HV470VOK" needs an entry of its own beside
// "ZQ-HV470".
template <size_t N>
bool IsCodeOf(const char* const (&codes)[N], const UnicodeString& code) {
    return std::any_of(std::begin(codes), std::end(codes), [&](const char* c) { return code == UnicodeString(c); });
}
bool IsHv470Code(const UnicodeString& code) { return IsCodeOf(kHv470Codes, code); }
bool IsMixerCode(const UnicodeString& code) { return IsCodeOf(kMixerCodes, code); }

bool IsZeroMac(const BYTE* mac) {
    return std::all_of(mac, mac + 6, [](BYTE b) { return b == 0; });
}

}  // namespace

TFmMxrRegistWin::TFmMxrRegistWin(TComponent* owner, int mode) : TForm(owner), mode_(mode) {
    Name = "FmMxrRegistWin";
    SetBorderStyle(bsDialog);
    SetClientWidth(670);
    SetClientHeight(310);
    // Mode 1 differs in its caption, its position and the last shown heading, and in what the
    // state column marks (see MarkState).
    SetCaption(LoadResStr(mode == 1 ? 3314 : 3300));
    if (mode == 1) SetPosition(poScreenCenter);
    StyleDialog(*this, {.fontPixels = 13, .fromOwner = mode == 1 ? std::nullopt : std::optional(TPoint(250, 80))});

    LabelTitle = MakeDialogLabel(this, "LabelTitle", 3301, Bounds(6, 8, 300, 17));

    CtlGridMixer = MakeRegistGrid(this, Bounds(4, 28, 662, 212), COL_COUNT);  // room for the six shown columns
    CtlGridMixer->Font()->SetName("Tahoma");
    CtlGridMixer->Font()->SetHeight(-11);
    const struct {
        int width;
        int textId;  // 0: the text below
        const char* text;
    } cols[] = {{30, 0, "No."},       {110, 3401, nullptr}, {110, 3402, nullptr},
                {110, 3404, nullptr}, {180, 3406, nullptr}, {110, mode == 1 ? 3418 : 3414, nullptr}};
    for (int c = 0; c < COL_COUNT; ++c) {
        // The table above has six entries, so this test also keeps the index inside it. The
        // remaining columns get the width -1, which hides them while their cells stay usable as
        // storage.
        if (c < 6) {
            CtlGridMixer->SetColWidths(c, cols[c].width);
            CtlGridMixer->SetCells(c, 0, cols[c].textId ? LoadResStr(cols[c].textId) : UnicodeString(cols[c].text));
        } else {
            CtlGridMixer->SetColWidths(c, -1);
        }
    }
    // The grid ends in one hidden, empty row that the next device will take; here that is row 1.
    // AddDeviceRow and ClearGrid keep it so.
    CtlGridMixer->SetRowHeights(1, -1);

    MakePcAddressPanel(this, BevelView, LavelIpAddr, ViewTxtIpAddr);

    auto button = [this](const char* name, int textId, int left) {
        return MakeDialogButton(this, name, textId, Bounds(left, 262, 80, 27));
    };
    CtlBtnSearch = button("CtlBtnSearch", 3310, 326);
    CtlBtnSearch->SetDefault(true);
    CtlBtnSetting = button("CtlBtnSetting", 3311, 410);
    CtlBtnConnect = button("CtlBtnConnect", 3313, 494);
    CtlButtonClose = button("CtlButtonClose", 3312, 582);
    CtlButtonClose->SetCancel(true);
    CtlBtnSetting->SetEnabled(false);
    CtlBtnConnect->SetVisible(true);
    CtlBtnConnect->SetEnabled(false);

    CtlBtnSearch->OnClick = [this](TObject* s) { CtlBtnSearchClick(s); };
    CtlBtnSetting->OnClick = [this](TObject* s) { CtlBtnSettingClick(s); };
    CtlBtnConnect->OnClick = [this](TObject* s) { CtlBtnConnectClick(s); };
    CtlButtonClose->OnClick = [this](TObject* s) { CtlButtonCloseClick(s); };
    BindSearchWindow(this);
}

TFmMxrRegistWin::~TFmMxrRegistWin() {
    delete settingWin_;
    settingWin_ = nullptr;
    DropSearchEvents(searching_ != 0);
}

void TFmMxrRegistWin::FormCreate(TObject*) {
    // Read once for the window's life; Connect uses it to warn about a mixer in another subnet.
    ReadPcAddress(pcIp_, pcMask_);
    CtlBtnSearch->Click();
}

int TFmMxrRegistWin::GetSelectedMixer(int& number) const {
    // Without a choice `number` is left untouched, so the return value must be looked at first.
    if (!selected_) return 0;
    number = selectedNo_;
    return 1;
}

// Posted rather than called, so the search starts from the message loop after the present handler
// has returned.
void TFmMxrRegistWin::RequestSearch() { PostMessage(Handle(), WM_APP + 3, 0, 0); }

// --- the search -------------------------------------------------------------------------------

void TFmMxrRegistWin::StartSearch() {
    // A second request during a search is dropped, which keeps the rows already found.
    if (searching_) return;
    WriteLog(EV_MIXER_SEARCH_START, LOG_CAT_UI);
    searching_ = 1;
    ClearGrid();
    const MIXER_REGIST_INFO& stored = GetAppData()->MixerRegist;
    // Done before the first answer can be handled, because MarkState compares every new row with
    // it. Only an HV470 entry, kind 3, replaces the remembered address.
    if (stored.ModelKind == 3) std::memcpy(LastMixerMac, stored.MacAddr, 6);
    StartDeviceSearch(Handle(), CtlGridMixer, {CtlBtnSearch, CtlBtnSetting, CtlBtnConnect});
}

void TFmMxrRegistWin::ClearGrid() {
    // Starts at row 1, as row 0 holds the headings. The hidden columns are emptied too, so no old
    // value turns up in a row used again.
    for (int r = 1; r < CtlGridMixer->RowCount(); ++r)
        for (int c = 0; c < COL_COUNT; ++c) CtlGridMixer->SetCells(c, r, UnicodeString());
    CtlGridMixer->SetRowCount(2);
    CtlGridMixer->SetRowHeights(1, -1);
    // With no sorted column, the next click on any heading sorts upwards.
    sortedCol_ = -1;
}

void TFmMxrRegistWin::OnSearchResult(TMessage& m) {
    // An answer still in the message queue after the end of a search is dropped.
    if (!searching_) return;
    WriteLog(EV_MIXER_FOUND, LOG_CAT_UI);
    const WORD index = static_cast<WORD>(m.LParam);
    CHvIpConfig::DeviceInfo d;
    GetMixerComm()->GetFoundDevice(index, &d);

    MIXER_REGIST_INFO info = FoundDeviceEntry(d);
    if (info.TcpPort == 0) info.TcpPort = kDefaultControlPort;
    info.ModelKind = d.ClassB;

    APP_CONFIG_DATA* app = GetAppData();
    MIXER_REGIST_INFO& stored = app->MixerRegist;
    // While connected, an answer from the connected address is that mixer: it takes the
    // connection's number, and the port in use replaces the answer's own or the default.
    if (app->ConnectMode == kOnline && std::memcmp(info.IpAddr, stored.IpAddr, 4) == 0) {
        info.RegistNo = app->ConnectNo;
        info.TcpPort = stored.TcpPort;
    }

    // The MAC address identifies a device, so a second answer, even from a new IP address, updates
    // the existing row.
    const int row = FindRowByMac(info.MacAddr);
    if (row < 0) {
        AddDeviceRow(info, index);
        return;
    }
    UpdateDeviceRow(row, info, index);
    // Read back from the grid because the update leaves the row's registration number alone; that
    // number, not the one in this answer, decides whether the settings record follows.
    const Row r = ReadRow(row);
    if (r.registNo != 1) return;  // the settings record keeps number 1 only
    PutFieldText(stored.ProductCode, sizeof stored.ProductCode, r.productCode);
    std::memcpy(stored.MacAddr, r.mac, 6);
    PutFieldText(stored.Name, sizeof stored.Name, r.name);
    // An answer never moves the registered mixer to another address: the
    // search has no authentication, and registering again does that.
    PutAddressBytes(stored.SubnetMask, r.mask);
    stored.ModelKind = static_cast<BYTE>(r.kind);
    stored.AddrMode = info.AddrMode;
    std::memcpy(stored.Gateway, info.Gateway, 4);
    stored.TcpPort = info.TcpPort;
}

void TFmMxrRegistWin::OnSearchEnd(TMessage& m) {
    // Cleared before the result is looked at, so a new search can start even when the end handling
    // returns false.
    searching_ = 0;
    if (!EndDeviceSearch(this, m)) return;
    if (HasDuplicateIp()) WriteLog(EV_DUPLICATE_IP, LOG_CAT_UI);
    WriteLog(EV_MIXER_SEARCH_END, LOG_CAT_UI);
}

// --- rows ----------------------------------------------------------------------------------

int TFmMxrRegistWin::FindRowByMac(const BYTE* mac) const {
    // The cells were written with MacText too, so equal addresses give equal texts.
    const UnicodeString text = MacText(mac);
    for (int r = 1; r < DeviceRowEnd(); ++r)
        if (CtlGridMixer->Cells(COL_MAC, r) == text) return r;
    return -1;
}

// In mode 1 the mark shows the mixer used last, otherwise the one connected now. The second case
// reads the registration number from the grid, so that cell must be written before the call.
bool TFmMxrRegistWin::MarkState(int row, const MIXER_REGIST_INFO& info) {
    bool mark;
    if (mode_ == 1) {
        // Without the zero test, a device that reports an all-zero address would match an unset
        // LastMixerMac.
        mark = !IsZeroMac(LastMixerMac) && std::memcmp(info.MacAddr, LastMixerMac, 6) == 0;
    } else {
        const APP_CONFIG_DATA* app = GetAppData();
        const int number = static_cast<int>(CellNumber(CtlGridMixer->Cells(COL_REGNO, row)));
        mark = app->ConnectMode == kOnline && number != 0 && number == app->ConnectNo;
    }
    // A single blank is the mark: it shows nothing as text, CtlGridMixerDrawCell paints a dot for
    // it, and IsConnectableMixer tests for an empty cell.
    CtlGridMixer->SetCells(COL_STATE, row, mark ? UnicodeString(" ") : UnicodeString());
    return mark;
}

void TFmMxrRegistWin::SelectRow(int row) { CtlGridMixer->SetSelection(TGridRect(0, row, COL_STATE, row)); }

int TFmMxrRegistWin::AddDeviceRow(const MIXER_REGIST_INFO& info, WORD index) {
    TStringGrid* g = CtlGridMixer;
    // Takes the hidden last row and adds a new one behind it. With the headings and one spare row
    // the count is 2: the device goes into row 1, the count becomes 3 and row 2 is the new spare.
    const int row = g->RowCount() - 1;
    g->SetRowHeights(row, g->DefaultRowHeight());
    g->SetRowCount(row + 2);
    g->SetRowHeights(row + 1, -1);
    for (int c = 0; c < COL_COUNT; ++c) g->SetCells(c, row + 1, UnicodeString());

    g->SetCells(COL_NO, row, UnicodeString().sprintf("%d", row));
    WriteDeviceCells(row, info);
    g->SetCells(COL_REGNO, row, UnicodeString(static_cast<unsigned>(info.RegistNo)));
    g->SetCells(COL_FOUND, row, "1");
    g->SetCells(COL_INDEX, row, UnicodeString(static_cast<unsigned>(index)));
    g->SetCells(COL_KIND, row, UnicodeString(static_cast<unsigned>(info.ModelKind)));
    g->SetCells(COL_ADDRMODE, row, UnicodeString(static_cast<unsigned>(info.AddrMode)));
    g->SetCells(COL_STATUS, row, UnicodeString().sprintf("%hd", info.Status));
    // Comes last because MarkState needs the registration number written above. A marked device is
    // selected at once.
    if (MarkState(row, info)) SelectRow(row);
    return row;
}

// The row number, the registration number and the selection stay as they are; only what the device
// reported is refreshed.
void TFmMxrRegistWin::UpdateDeviceRow(int row, const MIXER_REGIST_INFO& info, WORD index) {
    TStringGrid* g = CtlGridMixer;
    g->SetCells(COL_FOUND, row, "1");
    MarkState(row, info);
    WriteDeviceCells(row, info);
    g->SetCells(COL_INDEX, row, UnicodeString(static_cast<unsigned>(index)));
    g->SetCells(COL_KIND, row, UnicodeString(static_cast<unsigned>(info.ModelKind)));
}

void TFmMxrRegistWin::WriteDeviceCells(int row, const MIXER_REGIST_INFO& info) {
    CtlGridMixer->SetCells(COL_PRODUCT, row, FieldText(info.ProductCode, sizeof info.ProductCode));
    WriteNetworkCells(row, info);
}

// Shared by search answers and by ApplyRegistInfo. The product code is left out, as a settings
// change does not alter it.
void TFmMxrRegistWin::WriteNetworkCells(int row, const MIXER_REGIST_INFO& info) {
    TStringGrid* g = CtlGridMixer;
    const DWORD ip = AddressOfBytes(info.IpAddr);
    g->SetCells(COL_MAC, row, MacText(info.MacAddr));
    g->SetCells(COL_IPTEXT, row, DottedText(ip));
    g->SetCells(COL_IP, row, UnicodeString(static_cast<unsigned>(ip)));
    g->SetCells(COL_NAME, row, FieldText(info.Name, sizeof info.Name));
    g->SetCells(COL_MASK, row, UnicodeString(static_cast<unsigned>(AddressOfBytes(info.SubnetMask))));
    g->SetCells(COL_PORT, row, UnicodeString(static_cast<unsigned>(info.TcpPort)));
    g->SetCells(COL_GATEWAY, row, UnicodeString(static_cast<unsigned>(AddressOfBytes(info.Gateway))));
}

TFmMxrRegistWin::Row TFmMxrRegistWin::ReadRow(int row) const {
    const TStringGrid* g = CtlGridMixer;
    Row r;
    r.productCode = g->Cells(COL_PRODUCT, row);
    r.name = g->Cells(COL_NAME, row);
    ParseMac(g->Cells(COL_MAC, row), r.mac);
    r.ip = static_cast<DWORD>(CellNumber(g->Cells(COL_IP, row)));
    r.mask = static_cast<DWORD>(CellNumber(g->Cells(COL_MASK, row)));
    r.gateway = static_cast<DWORD>(CellNumber(g->Cells(COL_GATEWAY, row)));
    r.registNo = static_cast<int>(CellNumber(g->Cells(COL_REGNO, row)));
    r.kind = static_cast<int>(CellNumber(g->Cells(COL_KIND, row)));
    r.port = static_cast<int>(CellNumber(g->Cells(COL_PORT, row)));
    r.addrMode = static_cast<int>(CellNumber(g->Cells(COL_ADDRMODE, row)));
    // An empty or unreadable status counts as 0.
    r.status = g->Cells(COL_STATUS, row).ToIntDef(0);
    r.index = static_cast<WORD>(CellNumber(g->Cells(COL_INDEX, row)));
    r.found = g->Cells(COL_FOUND, row) == UnicodeString("1");
    return r;
}

void TFmMxrRegistWin::ApplyRegistInfo(int row, const MIXER_REGIST_INFO& info) {
    const UnicodeString mac = MacText(info.MacAddr);
    // The row number was taken before the settings dialog opened, so it is trusted only while it
    // still shows the same MAC address. Otherwise the device is looked up again, and the change is
    // dropped when it is no longer listed.
    if (row < 1 || row >= DeviceRowEnd() || CtlGridMixer->Cells(COL_MAC, row) != mac) row = FindRowByMac(info.MacAddr);
    if (row < 0) return;
    TStringGrid* g = CtlGridMixer;
    WriteNetworkCells(row, info);
    g->SetCells(COL_ADDRMODE, row, UnicodeString(static_cast<unsigned>(info.AddrMode)));
    g->SetCells(COL_REGNO, row, UnicodeString(static_cast<unsigned>(info.RegistNo)));
    g->SetCells(COL_KIND, row, UnicodeString(static_cast<unsigned>(info.ModelKind)));
}

// Compares each pair of rows once. Equal addresses have equal texts because all of these cells are
// written in the same way.
bool TFmMxrRegistWin::HasDuplicateIp() const {
    for (int a = 1; a < DeviceRowEnd(); ++a)
        for (int b = a + 1; b < DeviceRowEnd(); ++b)
            if (CtlGridMixer->Cells(COL_IP, a) == CtlGridMixer->Cells(COL_IP, b)) return true;
    return false;
}

bool TFmMxrRegistWin::IsIpInOtherRow(DWORD ip) const {
    for (int r = 1; r < DeviceRowEnd(); ++r) {
        // The selected row is the mixer being edited, whose own address must not count as taken.
        if (r == CtlGridMixer->Row()) continue;
        if (static_cast<DWORD>(CellNumber(CtlGridMixer->Cells(COL_IP, r)) & 0xFFFFFFFFu) == ip) return true;
    }
    return false;
}

bool TFmMxrRegistWin::IsSelectableMixer(int row) const {
    if (row < 1 || row >= DeviceRowEnd()) return false;
    const Row r = ReadRow(row);
    // Only the HV470 codes pass here, while IsConnectableMixer accepts the wider list. A status of
    // 1 also rules the row out.
    return r.found && IsHv470Code(r.productCode) && r.status != 1;
}

bool TFmMxrRegistWin::IsConnectableMixer(int row) const {
    if (row < 1 || row >= DeviceRowEnd()) return false;
    const Row r = ReadRow(row);
    if (!r.found || !IsMixerCode(r.productCode)) return false;
    // While online, a row that carries a registration number cannot be connected once more.
    if (GetAppData()->ConnectMode == kOnline && r.registNo != 0) return false;
    const UnicodeString ip = CtlGridMixer->Cells(COL_IP, row);
    for (int other = 1; other < DeviceRowEnd(); ++other)
        if (other != row && CtlGridMixer->Cells(COL_IP, other) == ip) return false;
    // In mode 1 the mark only recalls the last mixer and must not block it; otherwise it means
    // already connected.
    return mode_ == 1 || CtlGridMixer->Cells(COL_STATE, row).IsEmpty();
}

void TFmMxrRegistWin::UpdateButtons(int row) {
    // Both buttons stay off during a search, whatever the row allows.
    CtlBtnSetting->SetEnabled(!searching_ && IsSelectableMixer(row));
    CtlBtnConnect->SetEnabled(!searching_ && IsConnectableMixer(row));
}

// --- grid events ---------------------------------------------------------------------------------

void TFmMxrRegistWin::CtlGridMixerSelectCell(TObject*, int, int ARow, bool& CanSelect) {
    // Only device rows have a number, so this keeps the selection off the hidden spare row.
    if (CtlGridMixer->Cells(COL_NO, ARow).IsEmpty()) {
        CanSelect = false;
        return;
    }
    CanSelect = true;
    // The row comes from the event because the grid's Row() still names the old one at this point.
    UpdateButtons(ARow);
}

void TFmMxrRegistWin::CtlGridMixerDblClick(TObject*) {
    if (IsSelectableMixer(CtlGridMixer->Row())) CtlBtnSettingClick(CtlBtnSetting);
}

void TFmMxrRegistWin::CtlGridMixerDrawCell(TObject*, int ACol, int ARow, TRect Rect, TGridDrawState) {
    if (ACol != COL_STATE || CtlGridMixer->Cells(ACol, ARow) != UnicodeString(" ")) return;
    TCanvas* c = CtlGridMixer->Canvas();
    c->Font()->SetName("Tahoma");
    c->Font()->SetSize(15);
    c->Font()->SetColor(clBlack);
    // The clear brush leaves the cell's own background visible around the dot.
    c->Brush()->SetStyle(bsClear);
    TRect r(Rect.Left + 20, Rect.Top, Rect.Left + 40, Rect.Top + 20);
    DrawText(c->Handle(), u"\u25CF", -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void TFmMxrRegistWin::CtlGridMixerMouseUp(TObject*, TMouseButton, TShiftState, int X, int Y) {
    int col = -1, row = -1;
    CtlGridMixer->MouseToCell(X, Y, col, row);
    // Row 0 is the headings; a click outside the cells leaves a negative column and sorts nothing.
    if (row == 0 && col >= 0) SortByColumn(col);
}

void TFmMxrRegistWin::SortByColumn(int col) {
    TStringGrid* g = CtlGridMixer;
    std::vector<std::array<UnicodeString, COL_COUNT>> rows;
    for (int r = 1; r < DeviceRowEnd(); ++r) {
        std::array<UnicodeString, COL_COUNT> cells;
        // Hidden columns are copied as well, so each device's raw values move together with its
        // visible ones.
        for (int c = 0; c < COL_COUNT; ++c) cells[static_cast<size_t>(c)] = g->Cells(c, r);
        rows.push_back(std::move(cells));
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    const auto c = static_cast<size_t>(col);
    // <0, 0, >0 as the first row sorts before, with or after the second.
    auto compare = [&](const auto& a, const auto& b) {
        // The number column is compared as integers, so 2 comes before 10. All others go by the
        // collator's text order, addresses included.
        if (col != COL_NO) return collator.compare(a[c].Q(), b[c].Q());
        bool okA = false, okB = false;
        const int x = a[c].Q().toInt(&okA), y = b[c].Q().toInt(&okB);
        if (!okA || !okB) return -1;
        return x < y ? -1 : x > y ? 1 : 0;
    };
    // A second click on the same heading sorts downwards and then forgets the column, so a third
    // sorts upwards again.
    const bool ascending = col != sortedCol_;
    try {
        std::stable_sort(rows.begin(), rows.end(), [&](const auto& a, const auto& b) {
            // Downward order swaps the arguments instead of negating the result, so equal rows
            // still compare as not less and keep their relative order.
            return ascending ? compare(a, b) < 0 : compare(b, a) < 0;
        });
    } catch (...) {
        OutputDebugString("ERROR");
        throw;
    }
    sortedCol_ = ascending ? col : -1;
    for (size_t i = 0; i < rows.size(); ++i)
        for (int cc = 0; cc < COL_COUNT; ++cc)
            g->SetCells(cc, static_cast<int>(i) + 1, rows[i][static_cast<size_t>(cc)]);
    // The selection stays at its grid position, where another device may now stand, so the buttons
    // are worked out again.
    UpdateButtons(g->Row());
}

// --- buttons ----------------------------------------------------------------------------------

void TFmMxrRegistWin::CtlBtnSettingClick(TObject*) {
    if (!settingWin_) {
        settingWin_ = new TFmMxrConfigWin(this);
        settingWin_->SetConnectInfo(connectInfo_);
        settingWin_->SetBounds(Left() + 50, Top() + 200, settingWin_->Width(), settingWin_->Height());
    }
    const int row = CtlGridMixer->Row();
    const Row r = ReadRow(row);
    // High byte first, as SetDeviceInfo expects: port 5000 becomes 0x13, 0x88.
    const BYTE port[2] = {static_cast<BYTE>(r.port >> 8), static_cast<BYTE>(r.port)};
    settingWin_->SetDeviceInfo(Left(), Top(), r.productCode, r.mac, static_cast<BYTE>(r.addrMode), r.ip, r.mask, r.name,
                               r.registNo, r.index, static_cast<BYTE>(r.kind), port, r.gateway);
    if (OnChangeMixer) settingWin_->OnChangeMixer = OnChangeMixer;
    settingWin_->ShowModal();
    // Only a change the mixer accepted reaches the grid; after Cancel or a failed request the row
    // keeps its old values.
    if (settingWin_->IsChanged()) {
        // Zeroed because GetRegistInfo writes its texts without a terminator.
        MIXER_REGIST_INFO info{};
        settingWin_->GetRegistInfo(info);
        ApplyRegistInfo(row, info);
    }
    delete settingWin_;
    settingWin_ = nullptr;
    UpdateButtons(CtlGridMixer->Row());
}

void TFmMxrRegistWin::CtlBtnConnectClick(TObject*) {
    const int row = CtlGridMixer->Row();
    if (row < 1 || row >= DeviceRowEnd()) return;
    const Row r = ReadRow(row);
    if (!r.found) return;
    if (pcIp_ != 0 && pcMask_ != 0 && (r.ip & r.mask) != (pcIp_ & pcMask_)) {
        if (MessageDlg(LoadResStr(7000), mtWarning, TMsgDlgButtons() << mbOK << mbCancel, 0) != mrOk) return;
    }
    APP_CONFIG_DATA* app = GetAppData();
    if (app->ConnectMode == kOnline) {
        // The main window drops the present connection first.
        auto* main = dynamic_cast<TWinControl*>(Owner());
        if (!main) main = Application->MainForm();
        if (main) PostMessage(main->Handle(), WM_APP + 104, 0, 0);
    }
    int number = r.registNo;
    // A mixer that already has a number is chosen as it stands. One without takes over the single
    // registration entry as number 1, replacing what was there.
    if (number == 0) {
        MIXER_REGIST_INFO& e = app->MixerRegist;
        // Emptied first so that nothing of the previous mixer remains in a field not set below.
        e = MIXER_REGIST_INFO{};
        PutFieldText(e.ProductCode, sizeof e.ProductCode, r.productCode);
        std::memcpy(e.MacAddr, r.mac, 6);
        e.AddrMode = static_cast<BYTE>(r.addrMode);
        e.Status = static_cast<SHORT>(r.status);
        PutAddressBytes(e.Gateway, r.gateway);
        e.TcpPort = static_cast<DWORD>(r.port);
        e.RegistNo = 1;
        e.ModelKind = static_cast<BYTE>(r.kind);
        PutFieldText(e.Name, sizeof e.Name, r.name);
        PutAddressBytes(e.SubnetMask, r.mask);
        PutAddressBytes(e.IpAddr, r.ip);
        WriteLog(EV_MIXER_NUMBER_CHANGE, LOG_CAT_UI);
        number = 1;
    }
    // Set before the dialog closes, so GetSelectedMixer can give the number to the caller
    // afterwards.
    selected_ = 1;
    selectedNo_ = number;
    SetModalResult(mrOk);
}

void TFmMxrRegistWin::CtlButtonCloseClick(TObject*) { SetModalResult(mrCancel); }
