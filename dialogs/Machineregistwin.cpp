/*
 * Lists the external devices and external commands in one grid, edits them, and writes both lists
 * to the application record on OK. The grid shows one list at a time; ShowView parks the shown
 * rows in parkedDevices_ or parkedCommands_ and fills the grid from the other. Grid cells are the
 * working data: hidden columns carry the numeric address and a key under which secrets_ holds the
 * password. FormCreate loads from the record, the buttons change the grid and the counts, and OK
 * rebuilds the record from grid and parked rows, then calls the mixer when online.
 */
#include "Machineregistwin.h"

#include <QCollator>

#include <algorithm>
#include <cstring>

#include "Commmsg.h"
#include "Dialogfolder.h"
#include "Dialogparts.h"
#include "Dialogs.h"
#include "Dialogstyle.h"
#include "Errorbox.h"
#include "Gdataram.h"
#include "Hvcommon.h"
#include "Hvmixercomm.h"
#include "Log.h"
#include "Logcodes.h"
#include "Machineconfigwin.h"
#include "Registfields.h"

namespace {

// The ConnectMode value in which OK also goes to the mixer.
constexpr BYTE kOnline = 19;
constexpr int kTextMax = 16;  // characters of a stored name or command text
constexpr int kSideLeft = 614;
constexpr int kSideWidth = 98;
const char16_t kCheckMark[] = u"\u2713";

// The low byte of each of the first 16 UTF-16 units, up to a zero unit; the
// editor lets only ASCII through.
void PutSingleByteText(char* field, size_t size, const UnicodeString& text) {
    // Clearing first zero-fills the rest of the field. A text as long as the field leaves no
    // closing zero, so readers need the field's size, as FieldText is given.
    std::memset(field, 0, size);
    const int n = std::min({text.Length(), kTextMax, static_cast<int>(size)});
    for (int i = 0; i < n; ++i) {
        const char16_t c = text[i + 1];
        if (c == 0) break;
        field[i] = static_cast<char>(c & 0xFF);
    }
}

// "a.b.c.d" split at the dots, a part that is not a number counting as 0.
DWORD ParseDottedText(const UnicodeString& text) {
    DWORD a = 0;
    const QStringList parts = text.Q().split('.');
    for (int i = 0; i < 4; ++i) {
        const int v = i < parts.size() ? parts[i].toInt() : 0;
        a = (a << 8) | (static_cast<DWORD>(v) & 0xFF);
    }
    return a;
}

void Warn(const UnicodeString& text) { MessageDlg(text, mtWarning, TMsgDlgButtons() << mbOK, 0); }

}  // namespace

// --- the command list file -------------------------------------------------------------------

std::string EdcFileBytes(const std::vector<TEdcCommand>& commands) {
    // Three lines per command, each closed by CR LF: number, name, command text. The text is
    // encoded as UTF-7, which ParseEdcBytes reverses.
    UnicodeString text;
    const UnicodeString end(u"\r\n");
    for (const TEdcCommand& c : commands) text += c.No + end + c.Name + end + c.Command + end;
    return UnicodeToUtf7(text);
}

std::vector<TEdcCommand> ParseEdcBytes(const std::string& bytes) {
    // Splits the decoded text at CR, LF or CR LF. Empty lines are kept, because a command with an
    // empty name still takes three lines and dropping one would shift the rest.
    const QString text = Utf7ToUnicode(bytes.data(), bytes.size()).Q();
    std::vector<UnicodeString> lines;
    QString line;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == '\r' || c == '\n') {
            lines.emplace_back(line);
            line.clear();
            // Takes CR LF as one break; as two it would add an empty line after each real one.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            line += c;
        }
    }
    if (!line.isEmpty()) lines.emplace_back(line);
    std::vector<TEdcCommand> commands;
    // Lines left over from an incomplete group are dropped: 7 lines give 2 commands.
    for (size_t i = 0; i + 3 <= lines.size(); i += 3) commands.push_back({lines[i], lines[i + 1], lines[i + 2]});
    return commands;
}

// --- the window -----------------------------------------------------------------------------------

TFmMachineRegistWin::TFmMachineRegistWin(TComponent* owner) : TForm(owner) {
    Name = "FmMachineRegistWin";
    SetBorderStyle(bsDialog);
    SetClientWidth(720);
    SetClientHeight(380);
    StyleDialog(*this, {.fontPixels = 13, .fromOwner = TPoint(250, 80)});
    SetCaption(LoadResStr(3430));

    // Makes one of the two view tabs: an opaque label under a flat speed button. SetViewColumns
    // colours the label to show which view is on.
    auto tab = [this](const char* name, const char* labelName, int textId, int left, TLabel*& label) {
        label = MakeDialogLabel(this, labelName, 0, Bounds(left, 8, 150, 26));
        label->SetTransparent(false);
        auto* b = new TSpeedButton(this);
        b->Name = name;
        b->SetParent(this);
        b->SetBounds(left, 8, 150, 26);
        b->SetFlat(true);
        b->SetCaption(LoadResStr(textId));
        return b;
    };
    CtlBtnMechList = tab("CtlBtnMechList", "LabelMechList", 3431, 8, LabelMechList);
    CtlBtnCmdRegist = tab("CtlBtnCmdRegist", "LabelCmdRegist", 3432, 160, LabelCmdRegist);

    CtlGridMixer = MakeRegistGrid(this, Bounds(8, 38, 600, 256), COL_COUNT);

    // The column of buttons beside the grid is as wide as "コマンド追加..."
    // and a button's margins, its right edge that of OK and Cancel.
    auto side = [this](const char* name, int textId, int top) {
        return MakeDialogButton(this, name, textId, Bounds(kSideLeft, top, kSideWidth, 27));
    };
    CtlBtnAdd = side("CtlBtnAdd", 3433, 38);
    CtlBtnEdit = side("CtlBtnEdit", 3435, 70);
    CtlBtnDelete = side("CtlBtnDelete", 3436, 102);
    CtlBtnImport = side("CtlBtnImport", 3437, 180);
    CtlBtnExport = side("CtlBtnExport", 3438, 232);
    LabelImport = MakeDialogLabel(this, "LabelImport", 0, Bounds(kSideLeft, 162, kSideWidth, 17));
    LabelImport->SetCaption("(*.edc)");
    LabelExport = MakeDialogLabel(this, "LabelExport", 0, Bounds(kSideLeft, 214, kSideWidth, 17));
    LabelExport->SetCaption("(*.edc)");

    LavelIpAddr = MakeDialogLabel(this, "LavelIpAddr", 3302, Bounds(12, 310, 200, 17));
    ViewTxtIpAddr = MakeDialogLabel(this, "ViewTxtIpAddr", 0, Bounds(30, 332, 200, 17));
    CtlBtnOK = MakeDialogButton(this, "CtlBtnOK", 5000, Bounds(530, 340, 88, 27));
    CtlBtnOK->SetDefault(true);
    CtlButtonCancel = MakeDialogButton(this, "CtlButtonCancel", 5001, Bounds(624, 340, 88, 27));
    CtlButtonCancel->SetCancel(true);
    // Closes without a handler, since edits stay in the grid until OK and nothing needs to be
    // undone.
    CtlButtonCancel->SetModalResult(mrCancel);

    // The file controls belong to the command view; ShowView shows them there.
    for (TControl* c : std::initializer_list<TControl*>{CtlBtnImport, CtlBtnExport, LabelImport, LabelExport})
        c->SetVisible(false);
    SetViewColumns();

    CtlBtnMechList->OnClick = [this](TObject* s) { CtlBtnMechListClick(s); };
    CtlBtnCmdRegist->OnClick = [this](TObject* s) { CtlBtnCmdRegistClick(s); };
    CtlBtnAdd->OnClick = [this](TObject* s) { CtlBtnAddClick(s); };
    CtlBtnEdit->OnClick = [this](TObject* s) { CtlBtnEditClick(s); };
    CtlBtnDelete->OnClick = [this](TObject* s) { CtlBtnDeleteClick(s); };
    CtlBtnImport->OnClick = [this](TObject* s) { CtlBtnImportClick(s); };
    CtlBtnExport->OnClick = [this](TObject* s) { CtlBtnExportClick(s); };
    CtlBtnOK->OnClick = [this](TObject* s) { CtlBtnOKClick(s); };
    CtlGridMixer->OnSelectCell = [this](TObject* s, int c, int r, bool& can) { CtlGridMixerSelectCell(s, c, r, can); };
    CtlGridMixer->OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        CtlGridMixerMouseUp(s, b, sh, x, y);
    };
    CtlGridMixer->OnDblClick = [this](TObject* s) {
        // A double click follows the Edit button's state, so it does nothing where that is
        // disabled.
        if (CtlBtnEdit->Enabled()) CtlBtnEditClick(s);
    };
    OnCreate = [this](TObject* s) { FormCreate(s); };
}

// The cell holds what secrets_.Keep returned, not the password. Command rows carry none.
UnicodeString TFmMachineRegistWin::RowPassword(int row) const {
    return commandView_ ? UnicodeString() : secrets_.Get(CtlGridMixer->Cells(COL_SECRET, row));
}

void TFmMachineRegistWin::FormCreate(TObject*) {
    NIC_INFO nic{};
    GetMixerComm()->GetNicInfo(&nic);
    ViewTxtIpAddr->SetCaption(DottedText(nic.IpAddress));

    const APP_CONFIG_DATA* app = GetAppData();
    std::vector<Texts> devices;
    for (const MIXER_REGIST_INFO& slot : app->ExtDevice) {
        // RegistNo 0 marks a free slot. Rows are numbered by their place among the used slots, so
        // used slots 1 and 3 show as 1 and 2.
        if (slot.RegistNo == 0) continue;
        Texts t(COL_COUNT);
        const DWORD ip = AddressOfBytes(slot.IpAddr);
        t[COL_NO] = UnicodeString(static_cast<int>(devices.size()) + 1);
        t[COL_NAME] = FieldText(slot.Name, sizeof slot.Name);
        t[COL_ADDR] = DottedText(ip);
        // The address as one number in a hidden column, for IsDeviceIpUsed and OK.
        t[COL_IP] = UnicodeString(static_cast<unsigned>(ip));
        t[COL_PORT] = UnicodeString(static_cast<unsigned>(slot.TcpPort));
        // Without PJLink the secret cell stays empty, as WriteDeviceRow also leaves it.
        if (slot.PjLink == 1) {
            t[COL_PJLINK] = UnicodeString(kCheckMark);
            t[COL_SECRET] = secrets_.Keep(DecipherPasswordBlock(slot.PjLinkPassword));
        }
        devices.push_back(std::move(t));
    }
    deviceCount_ = static_cast<int>(devices.size());
    FillGrid(devices, COL_COUNT);
    LoadCommandsFromRecord();
    UpdateAddButton();
    CtlBtnOK->SetEnabled(true);
    UpdateEditButtons();
}

void TFmMachineRegistWin::LoadCommandsFromRecord() {
    // Fills the parked rows and the count, not the grid, so it can run while devices are shown.
    // The three texts stand at COL_NO, COL_NAME and COL_ADDR.
    parkedCommands_.clear();
    for (const EXT_COMMAND_INFO& slot : GetAppData()->ExtCommand) {
        if (slot.No == 0) continue;
        parkedCommands_.push_back({UnicodeString(static_cast<unsigned>(slot.No)),
                                   FieldText(slot.Name, sizeof slot.Name),
                                   FieldText(slot.Command, sizeof slot.Command)});
    }
    commandCount_ = static_cast<int>(parkedCommands_.size());
}

void TFmMachineRegistWin::SetRowCountFor(int count) {
    // One header row plus at least one more: 3 entries give 4 rows, none gives 2. The spare row is
    // blanked so that its empty No. cell marks it as no entry.
    CtlGridMixer->SetRowCount(std::max(count, 1) + 1);
    if (count == 0)
        for (int c = 0; c < COL_COUNT; ++c) CtlGridMixer->SetCells(c, 1, UnicodeString());
}

void TFmMachineRegistWin::FillGrid(const std::vector<Texts>& rows, int columns) {
    TStringGrid* g = CtlGridMixer;
    // Clears the hidden columns too, while the old rows still exist; three-column command rows
    // would otherwise leave a device's address and secret behind.
    for (int r = 1; r < g->RowCount(); ++r)
        for (int c = 0; c < COL_COUNT; ++c) g->SetCells(c, r, UnicodeString());
    SetRowCountFor(static_cast<int>(rows.size()));
    for (size_t r = 0; r < rows.size(); ++r)
        for (int c = 0; c < columns && c < static_cast<int>(rows[r].size()); ++c)
            g->SetCells(c, static_cast<int>(r) + 1, rows[r][static_cast<size_t>(c)]);
    // An empty list selects no row: the empty one below the header is not an entry.
    if (rows.empty()) g->SetSelection(TGridRect(0, 0, COL_COUNT - 1, 0));
    else g->SetRow(1);
}

std::vector<TFmMachineRegistWin::Texts> TFmMachineRegistWin::ShownRows(int columns) const {
    std::vector<Texts> rows;
    // Stops at the entry count, so the blank row of an empty list is not returned.
    for (int r = 1; r <= ShownCount() && r < CtlGridMixer->RowCount(); ++r) {
        Texts t;
        for (int c = 0; c < columns; ++c) t.push_back(CtlGridMixer->Cells(c, r));
        rows.push_back(std::move(t));
    }
    return rows;
}

void TFmMachineRegistWin::SetViewColumns() {
    TStringGrid* g = CtlGridMixer;
    for (int c = 0; c < COL_COUNT; ++c) {
        // Width -1 hides a column. The ones not given a width below stay hidden, which keeps
        // COL_IP and COL_SECRET out of sight.
        g->SetColWidths(c, -1);
        g->SetCells(c, 0, UnicodeString());
    }
    g->SetColWidths(COL_NO, 30);
    g->SetCells(COL_NO, 0, "No.");
    g->SetColWidths(COL_NAME, 110);
    g->SetCells(COL_NAME, 0, LoadResStr(3439));
    if (commandView_) {
        // In the command view this column carries the command text.
        g->SetColWidths(COL_ADDR, 410);
        g->SetCells(COL_ADDR, 0, LoadResStr(3445));
    } else {
        g->SetColWidths(COL_ADDR, 210);
        g->SetCells(COL_ADDR, 0, LoadResStr(3440));
        g->SetColWidths(COL_PJLINK, 110);
        g->SetCells(COL_PJLINK, 0, "PJLink");
        g->SetColWidths(COL_PORT, 110);
        g->SetCells(COL_PORT, 0, LoadResStr(3441));
    }
    LabelMechList->SetColor(commandView_ ? clBtnShadow : clHighlight);
    LabelCmdRegist->SetColor(commandView_ ? clHighlight : clBtnShadow);
    CtlBtnAdd->SetCaption(LoadResStr(commandView_ ? 3434 : 3433));
}

void TFmMachineRegistWin::ParkShown() {
    // Picks the list by commandView_, so it has to run before the flag changes.
    if (commandView_) parkedCommands_ = ShownRows(3);
    else parkedDevices_ = ShownRows(COL_COUNT);
}

void TFmMachineRegistWin::ShowView(bool commands) {
    // Clicking the tab already shown changes nothing and keeps the sort state.
    if (commands == commandView_) return;
    ParkShown();
    commandView_ = commands;
    for (TControl* c : std::initializer_list<TControl*>{CtlBtnImport, CtlBtnExport, LabelImport, LabelExport})
        c->SetVisible(commands);
    // The next header click sorts ascending again.
    sortedCol_ = -1;
    SetViewColumns();
    CtlBtnOK->SetEnabled(true);
    if (commands) {
        if (parkedCommands_.empty()) LoadCommandsFromRecord();
        FillGrid(parkedCommands_, 3);
    } else {
        FillGrid(parkedDevices_, COL_COUNT);
    }
    UpdateAddButton();
    UpdateEditButtons();
}

void TFmMachineRegistWin::UpdateAddButton() {
    CtlBtnAdd->SetEnabled(commandView_ ? commandCount_ < kMaxCommands : deviceCount_ < kMaxDevices);
}

void TFmMachineRegistWin::UpdateEditButtons() {
    const int row = CtlGridMixer->Row();
    // The No. cell tells an entry from the blank row kept for an empty list.
    const bool on = row >= 1 && row <= ShownCount() && !CtlGridMixer->Cells(COL_NO, row).IsEmpty();
    CtlBtnEdit->SetEnabled(on);
    CtlBtnDelete->SetEnabled(on);
}

void TFmMachineRegistWin::CtlGridMixerSelectCell(TObject*, int, int ARow, bool& CanSelect) {
    // Uses ARow, because the grid's own Row still names the old row while the grid asks.
    CanSelect = ARow >= 1 && !CtlGridMixer->Cells(COL_NO, ARow).IsEmpty();
    if (!CanSelect) return;
    const bool on = ARow <= ShownCount();
    CtlBtnEdit->SetEnabled(on);
    CtlBtnDelete->SetEnabled(on);
}

bool TFmMachineRegistWin::RunEditor(TFmMachineConfigWin* editor) {
    // The modal result is not needed: OkResult turns true only in Save.
    editor->ShowModal();
    return editor->OkResult();
}

void TFmMachineRegistWin::WriteDeviceRow(int row, const UnicodeString& name, DWORD ip, const UnicodeString& port,
                                         bool pjLink, const UnicodeString& password) {
    // Writes the visible address and the hidden number together, since the editor is filled from
    // one and IsDeviceIpUsed reads the other. COL_NO is left alone, so an edited row keeps its
    // number.
    TStringGrid* g = CtlGridMixer;
    g->SetCells(COL_NAME, row, name);
    g->SetCells(COL_ADDR, row, DottedText(ip));
    g->SetCells(COL_IP, row, UnicodeString(static_cast<unsigned>(ip)));
    // Normalises the text: 08000 is stored as 8000.
    g->SetCells(COL_PORT, row, UnicodeString(port.ToIntDef(0)));
    g->SetCells(COL_PJLINK, row, pjLink ? UnicodeString(kCheckMark) : UnicodeString());
    g->SetCells(COL_SECRET, row, pjLink ? secrets_.Keep(password) : UnicodeString());
}

void TFmMachineRegistWin::CtlBtnAddClick(TObject*) {
    if (commandView_ ? commandCount_ >= kMaxCommands : deviceCount_ >= kMaxDevices) return;
    TStringGrid* g = CtlGridMixer;
    if (!commandView_) {
        // A new device has no row yet, so IsDeviceIpUsed must compare with every row.
        editing_ = false;
        TFmMachineConfigWin editor(this, 0);
        editor.SetDeviceInfo(Left(), Top(), UnicodeString(), 0, 0, false, UnicodeString());
        if (RunEditor(&editor)) {
            UnicodeString name, password, port;
            DWORD ip = 0;
            bool pjLink = false;
            editor.GetDeviceInfo(name, ip, password, pjLink, port);
            // Row 0 is the header, so the new count is also the new row.
            const int row = ++deviceCount_;
            SetRowCountFor(deviceCount_);
            g->SetCells(COL_NO, row, UnicodeString(row));
            WriteDeviceRow(row, name, ip, port, pjLink, password);
        }
    } else {
        TFmMachineConfigWin editor(this, 1);
        editor.SetCommandInfo(Left(), Top(), UnicodeString(), UnicodeString());
        if (RunEditor(&editor)) {
            UnicodeString name, command;
            editor.GetCommandInfo(name, command);
            const int row = ++commandCount_;
            SetRowCountFor(commandCount_);
            g->SetCells(COL_NO, row, UnicodeString(row));
            g->SetCells(COL_NAME, row, name);
            g->SetCells(COL_ADDR, row, command);
        }
    }
    UpdateAddButton();
    CtlBtnOK->SetEnabled(true);
    UpdateEditButtons();
}

void TFmMachineRegistWin::CtlBtnEditClick(TObject*) {
    const int row = CtlGridMixer->Row();
    if (row < 1 || row > ShownCount()) return;
    TStringGrid* g = CtlGridMixer;
    if (!commandView_) {
        // Makes IsDeviceIpUsed pass over the selected row while the editor is open; otherwise
        // saving a device with its address unchanged would be refused as a duplicate.
        editing_ = true;
        TFmMachineConfigWin editor(this, 0);
        editor.SetDeviceInfo(Left(), Top(), g->Cells(COL_NAME, row), ParseDottedText(g->Cells(COL_ADDR, row)),
                             g->Cells(COL_PORT, row).ToIntDef(0),
                             g->Cells(COL_PJLINK, row) == UnicodeString(kCheckMark), RowPassword(row));
        if (RunEditor(&editor)) {
            UnicodeString name, password, port;
            DWORD ip = 0;
            bool pjLink = false;
            editor.GetDeviceInfo(name, ip, password, pjLink, port);
            WriteDeviceRow(row, name, ip, port, pjLink, password);
        }
        editing_ = false;
    } else {
        TFmMachineConfigWin editor(this, 1);
        editor.SetCommandInfo(Left(), Top(), g->Cells(COL_ADDR, row), g->Cells(COL_NAME, row));
        if (RunEditor(&editor)) {
            UnicodeString name, command;
            editor.GetCommandInfo(name, command);
            g->SetCells(COL_NAME, row, name);
            g->SetCells(COL_ADDR, row, command);
        }
    }
    UpdateEditButtons();
}

void TFmMachineRegistWin::CtlBtnDeleteClick(TObject*) {
    TStringGrid* g = CtlGridMixer;
    const int row = g->Row();
    const int count = ShownCount();
    if (row < 1 || row > count) return;
    if (MessageDlg(LoadResStr(commandView_ ? 7088 : 7089), mtWarning, TMsgDlgButtons() << mbYes << mbNo, 0) != mrYes)
        return;
    // Moves the rows below up by one, hidden columns included, so a password key stays with its
    // device. Deleting row 2 of 5 copies rows 3 to 5 to 2 to 4 and blanks row 5.
    for (int r = row; r < count; ++r) {
        for (int c = 0; c < COL_COUNT; ++c) g->SetCells(c, r, g->Cells(c, r + 1));
        g->SetCells(COL_NO, r, UnicodeString(r));
    }
    for (int c = 0; c < COL_COUNT; ++c) g->SetCells(c, count, UnicodeString());
    (commandView_ ? commandCount_ : deviceCount_) = count - 1;
    SetRowCountFor(count - 1);
    // After the last of several rows is deleted, the one above becomes current.
    if (row == count && row > 1) g->SetRow(row - 1);
    UpdateAddButton();
    UpdateEditButtons();
}

bool TFmMachineRegistWin::IsDeviceIpUsed(DWORD ip) const {
    if (commandView_) return false;
    const int selected = CtlGridMixer->Row();
    for (int r = 1; r <= deviceCount_; ++r) {
        // The device being edited may keep its own address.
        if (editing_ && r == selected) continue;
        const UnicodeString cell = CtlGridMixer->Cells(COL_IP, r);
        if (!cell.IsEmpty() && static_cast<DWORD>(cell.Q().toULongLong()) == ip) return true;
    }
    return false;
}

void TFmMachineRegistWin::CtlGridMixerMouseUp(TObject*, TMouseButton, TShiftState, int X, int Y) {
    int col = -1, row = -1;
    CtlGridMixer->MouseToCell(X, Y, col, row);
    if (row == 0 && col >= 0) SortByColumn(col);
}

void TFmMachineRegistWin::SortByColumn(int col) {
    TStringGrid* g = CtlGridMixer;
    std::vector<Texts> rows;
    // Takes whole rows, hidden columns included, so that address and password key move with their
    // entry.
    for (int r = 1; r < g->RowCount(); ++r) {
        if (g->Cells(COL_NO, r).IsEmpty()) continue;
        Texts t;
        for (int c = 0; c < COL_COUNT; ++c) t.push_back(g->Cells(c, r));
        rows.push_back(std::move(t));
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    const auto c = static_cast<size_t>(col);
    // Numbers of the "No." column in their order, before any text that is
    // not a number (an imported file may carry one there), texts among
    // themselves by the collator.
    auto compare = [&](const Texts& a, const Texts& b) {
        if (col == COL_NO) {
            bool okA = false, okB = false;
            const long long x = a[c].Q().trimmed().toLongLong(&okA), y = b[c].Q().trimmed().toLongLong(&okB);
            // Compares by value, so 2 comes before 10.
            if (okA && okB) return x < y ? -1 : x > y ? 1 : 0;
            if (okA != okB) return okA ? -1 : 1;
        }
        return collator.compare(a[c].Q(), b[c].Q());
    };
    // The first click on a column sorts ascending, the second descending; that sets sortedCol_ to
    // -1, so a third is ascending again.
    const bool ascending = col != sortedCol_;
    // Descending swaps the arguments instead of reversing the result, so equal rows keep their
    // order both ways.
    std::stable_sort(rows.begin(), rows.end(),
                     [&](const Texts& a, const Texts& b) { return ascending ? compare(a, b) < 0 : compare(b, a) < 0; });
    sortedCol_ = ascending ? col : -1;
    for (size_t i = 0; i < rows.size(); ++i)
        for (int cc = 0; cc < COL_COUNT; ++cc)
            g->SetCells(cc, static_cast<int>(i) + 1, rows[i][static_cast<size_t>(cc)]);
    // The selection stays on its row number, which may now hold another entry.
    UpdateEditButtons();
}

void TFmMachineRegistWin::CtlBtnImportClick(TObject*) {
    if (!commandView_) return;
    TOpenDialog dialog(this);
    dialog.Filter = "*.edc|*.edc";
    if (!ExecuteFileDialog(dialog, "edc")) return;
    // The import replaces the whole list in the grid, hence the question; the record changes at
    // OK.
    if (MessageDlg(LoadResStr(3442), mtWarning, TMsgDlgButtons() << mbYes << mbNo, 0) != mrYes) return;
    std::string bytes;
    {
        // The inner scope closes the file before the bytes are parsed.
        TFileStream file(dialog.FileName, fmOpenRead);
        char buffer[4096];
        for (int n; (n = file.Read(buffer, sizeof buffer)) > 0;) bytes.append(buffer, static_cast<size_t>(n));
    }
    std::vector<TEdcCommand> commands = ParseEdcBytes(bytes);
    // The mixer keeps 16 commands: the file's first 16 are taken and the
    // operator is told how many were left out.
    if (commands.size() > static_cast<size_t>(kMaxCommands)) {
        // Counted before the resize: 20 commands report 4 left out.
        Warn(FormatResStr(9102, static_cast<int>(commands.size()) - kMaxCommands));
        commands.resize(kMaxCommands);
    }
    std::vector<Texts> rows;
    for (const TEdcCommand& c : commands) rows.push_back({c.No, c.Name, c.Command});
    commandCount_ = static_cast<int>(rows.size());
    sortedCol_ = -1;
    FillGrid(rows, 3);
    UpdateAddButton();
    if (commandCount_ > 0) {
        CtlBtnOK->SetEnabled(true);
        // Set directly, as UpdateEditButtons would leave them off for an imported row with an
        // empty No.
        CtlBtnEdit->SetEnabled(true);
        CtlBtnDelete->SetEnabled(true);
    } else {
        UpdateEditButtons();
    }
}

void TFmMachineRegistWin::CtlBtnExportClick(TObject*) {
    if (!commandView_) return;
    TSaveDialog dialog(this);
    dialog.Filter = "*.edc|*.edc";
    if (!ExecuteFileDialog(dialog, "edc")) return;
    UnicodeString name = dialog.FileName;
    if (name.Pos(".edc") == 0) name += ".edc";
    std::vector<TEdcCommand> commands;
    // Rows go out in the order shown, so a sort carries over to the file.
    for (const Texts& t : ShownRows(3)) commands.push_back({t[0], t[1], t[2]});
    const std::string bytes = EdcFileBytes(commands);
    TFileStream file(name, fmCreate);
    file.Write(bytes.data(), static_cast<int>(bytes.size()));
}

void TFmMachineRegistWin::CtlBtnOKClick(TObject*) {
    APP_CONFIG_DATA* app = GetAppData();
    // The shown list is read from the grid and the other from its parked rows, which ShowView
    // stored on leaving that view or, for commands not yet shown, FormCreate loaded from the
    // record.
    const std::vector<Texts> devices = commandView_ ? parkedDevices_ : ShownRows(COL_COUNT);
    const std::vector<Texts> commands = commandView_ ? ShownRows(3) : parkedCommands_;
    // Cleared first, so slots of deleted devices read as free (RegistNo 0) and no old password
    // remains in them.
    std::memset(app->ExtDevice, 0, sizeof app->ExtDevice);
    for (size_t i = 0; i < devices.size() && i < static_cast<size_t>(kMaxDevices); ++i) {
        const Texts& t = devices[i];
        WriteLog(EV_DEVICE_REGIST, LOG_CAT_UI, static_cast<int>(i) + 1);
        MIXER_REGIST_INFO& slot = app->ExtDevice[i];
        PutSingleByteText(slot.Name, sizeof slot.Name, t[COL_NAME]);
        const DWORD ip = static_cast<DWORD>(t[COL_IP].Q().toULongLong());
        // First octet to byte 0: 0xC0A8000A becomes 192, 168, 0, 10.
        for (int b = 0; b < 4; ++b) slot.IpAddr[b] = static_cast<BYTE>(ip >> (24 - 8 * b));
        slot.TcpPort = static_cast<DWORD>(t[COL_PORT].ToIntDef(0));
        if (!t[COL_PJLINK].IsEmpty()) {
            slot.PjLink = 1;
            UnicodeString password = secrets_.Get(t[COL_SECRET]);
            EncipherPasswordBlock(password, slot.PjLinkPassword);
        }
        // Numbered by position from 1, not from the No. column, so the order shown is the order
        // stored.
        slot.RegistNo = static_cast<BYTE>(i + 1);
    }
    std::memset(app->ExtCommand, 0, sizeof app->ExtCommand);
    for (size_t j = 0; j < commands.size() && j < static_cast<size_t>(kMaxCommands); ++j) {
        EXT_COMMAND_INFO& slot = app->ExtCommand[j];
        // Commands are numbered by position as well, whatever number an imported file gave.
        slot.No = static_cast<BYTE>(j + 1);
        PutSingleByteText(slot.Name, sizeof slot.Name, commands[j][COL_NAME]);
        PutSingleByteText(slot.Command, sizeof slot.Command, commands[j][COL_ADDR]);
    }
    if (app->ConnectMode == kOnline) {
        const DWORD result = GetMixerComm()->ModeChgSystemData(0);
        // A nonzero result is an error: it is logged and shown, and the window stays open.
        if (result != 0) {
            WriteLog(EV_DEVICE_REGIST_NG, LOG_CAT_UI);
            ShowCommError(static_cast<int>(result));
            return;
        }
        WriteLog(EV_DEVICE_REGIST_OK, LOG_CAT_UI);
        WaitCommIdle();
    }
    SetModalResult(mrOk);
}
