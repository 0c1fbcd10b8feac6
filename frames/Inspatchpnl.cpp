/*
 * Edits the six inserts of the HV470, one row each: enabled channel, send, return and PRE/POST
 * point. SetCurData turns the stored bytes into cell texts. A click or Space lays one shared list
 * over a cell; leaving it or pressing Enter runs OnComboBoxExit, which checks the choice, asks
 * before taking a port or source in use, and raises OnInsGrpChange. EditCol and EditRow hold the
 * cell under edit, -1 for none, and removing the list's OnExit ends an edit without a commit.
 * EndEdit parks the owner's event until RestoreEvent brings it back.
 */
#include "Inspatchpnl.h"

#include <algorithm>

#include "Chnumber.h"
#include "Dialogs.h"
#include "Getdata.h"
#include "Hvcommon.h"
#include "Permission.h"
#include "Setdata.h"

namespace {

// The settings fill columns 2-5 of rows 2-7; the rest of the grid is blank surface.
constexpr int kCols = 62, kRows = 32;
constexpr int kEnableCol = 2, kSendCol = 3, kReturnCol = 4, kPrePostCol = 5;
constexpr int kFirstRow = 2, kLastRow = 7;
constexpr int kInserts = 6;
constexpr int kOff = 255;      // ENABLE CH switched off, as the frame stores it
constexpr int kChannels = 32;  // CH1..CH32
constexpr int kAnalog = 16, kUsb = 32, kDante = 32;
// The stored values run on from group to group: analog 1-16, USB 17-48, Dante 49-80. Each base is
// the last value of the group before, and 80 is the upper limit that SetCurData tests.
constexpr int kUsbBase = 16, kDanteBase = 48;  // stored values before USB-1 and Dante-1
constexpr int kOutputPorts = 50;               // the output patch entries of the data image
constexpr int kConsoleChannels = 86;

// Takes column before row, unlike CanEditCell. It also rejects -1, which is how OnComboBoxExit
// notices that no edit is open.
bool EditableCell(int col, int row) {
    return col >= kEnableCol && col <= kPrePostCol && row >= kFirstRow && row <= kLastRow;
}

// A card in an option slot that brings the ports (1 or 3).
bool SlotListed(BYTE kind) { return kind == 1 || kind == 3; }

UnicodeString SourceName(const char* group, int n) { return UnicodeString().sprintf("%s%d", group, n); }

}  // namespace

TFmInsPatchPnl::TFmInsPatchPnl(TComponent* owner) : TPatchGridFrame(owner, "FmInsPatchPnl", 1565, 748) {
    Padding()->SetLeft(30);
    LblInsPatch = MakeCaption("LblInsPatch", 5, 1560, " INSERTION");
    CtlGridPtn = MakeGrid("CtlGridPtn", 1563, 697, kCols, kRows, 2,
                          TGridOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine});
    TStringGrid* g = CtlGridPtn;
    g->Font()->SetHeight(-11);
    g->Font()->SetColor(clSilver);
    const int widths[] = {100, 20, 76, 76, 76, 84};
    for (int c = 0; c < kCols; ++c) g->SetColWidths(c, c < 6 ? widths[c] : 20);
    for (int r = 0; r < kRows; ++r) g->SetRowHeights(r, r < 2 ? 17 : 21);

    ComboBox1 = new TComboBox(this);
    ComboBox1->Name = "ComboBox1";
    // The list is a child of the grid, so ShowCombo can use the rectangle from CellRect as its
    // bounds without converting it.
    ComboBox1->SetParent(g);
    ComboBox1->SetBounds(23, 350, 79, 21);
    ComboBox1->Font()->SetColor(clBlack);
    ComboBox1->SetVisible(false);
    ComboBox1->OnKeyPress = [this](TObject* s, char16_t& k) { ComboBox1KeyPress(s, k); };
    ComboBox1->OnKeyDown = [this](TObject* s, WORD& k, TShiftState sh) { ComboBox1KeyDown(s, k, sh); };

    g->SetCells(2, 0, LoadResStr(5013));
    // Columns 2-5 take the strings 5014-5017.
    for (int c = kEnableCol; c <= kPrePostCol; ++c) g->SetCells(c, 1, LoadResStr(5014 + c - kEnableCol));
    g->SetCells(0, 2, LoadResStr(5012));
    for (int i = 0; i < kInserts; ++i) g->SetCells(1, kFirstRow + i, UnicodeString().sprintf("%d", i + 1));

    // The choice lists, from the link state and the option slots of now.
    EnableChItems.push_back("OFF");
    // The position in this list equals the channel number and the stored byte is one less: "CH5"
    // is at position 5 and stored as 4.
    for (int ch = 1; ch <= kChannels; ++ch) EnableChItems.push_back(UnicodeString().sprintf("CH%d", ch));
    const bool offline = GetAppData()->ConnectMode == 1;
    const auto* sys = reinterpret_cast<const BYTE*>(GetSysDataHv470());
    // Appends to two lists in step, so that one position gives both the text and the stored value.
    // With base 16 the first USB entry gets the value 17.
    auto addGroup = [this](int textId, int count, int base) {
        const std::string name = LoadResStr(textId).ToUtf8();
        for (int k = 1; k <= count; ++k) {
            SendReturnItems.push_back(UnicodeString().sprintf("%s-%d", name.c_str(), k));
            sendReturnValues_.push_back(base + k);
        }
    };
    // "OFF" has to come first: position 0 stands for it in SendReturnValue, SetCurData and
    // OnComboBoxExit.
    SendReturnItems.push_back("OFF");
    sendReturnValues_.push_back(0);
    addGroup(5007, kAnalog, 0);
    // Offline both groups are offered; online a group appears if its slot byte names a fitting
    // card.
    if (offline || SlotListed(sys[8])) addGroup(5008, kUsb, kUsbBase);
    if (offline || SlotListed(sys[12])) addGroup(5030, kDante, kDanteBase);
    SendReturnCount = static_cast<int>(SendReturnItems.size());
    // The way back from stored value to position, needed because a group that is left out moves
    // the later ones up. Dante-1 (value 49) is at position 49 with all groups listed, but at 17
    // without USB.
    for (int pos = 0; pos < SendReturnCount; ++pos) SendReturnIndex[sendReturnValues_[static_cast<size_t>(pos)]] = pos;
    PrePostItems = {"PRE", "POST"};

    g->OnDrawCell = [this](TObject* s, int c, int r, TRect rect, TGridDrawState st) {
        CtlGridPtnDrawCell(s, c, r, rect, st);
    };
    g->OnSelectCell = [this](TObject* s, int c, int r, bool& can) { CtlGridPtnSelectCell(s, c, r, can); };
    g->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        CtlGridPtnMouseDown(s, b, sh, x, y);
    };
    g->OnKeyDown = [this](TObject* s, WORD& k, TShiftState sh) { CtlGridPtnKeyDown(s, k, sh); };
}

void TFmInsPatchPnl::UpdatePermit() {
    Permitted = CheckPermission(kOpInsertPatch) != 0;
    // An edit that is open when the right is lost is dropped, not committed.
    if (!Permitted) CancelEdit();
}

// Ends an edit without storing it. OnExit goes first, because hiding a list that has the focus
// could otherwise run the commit. The focus moves to the grid just when the list was open, so that
// a call at rest does not take it from another control.
void TFmInsPatchPnl::CancelEdit() {
    const bool open = ComboBox1->Visible();
    ComboBox1->OnExit = nullptr;
    ComboBox1->SetVisible(false);
    EditCol = EditRow = -1;
    if (open && CtlGridPtn->CanFocus()) CtlGridPtn->SetFocus();
}

// Positions outside the list, such as -1 for no choice, count as 0, which is OFF.
int TFmInsPatchPnl::SendReturnValue(int position) const {
    return position >= 0 && position < SendReturnCount ? sendReturnValues_[static_cast<size_t>(position)] : 0;
}

// Maps a stored send value to its index in the output patch: value 49 (Dante-1) gives 49 - 48 + 17
// = 18. USB-3 to USB-32 and Dante-17 to Dante-32 have no entry there and give -1.
int TFmInsPatchPnl::SendPort(int value) {
    if (value >= 1 && value <= kAnalog) return value - 1;                                // Analog 1-16: ports 0-15
    if (value == kUsbBase + 1 || value == kUsbBase + 2) return value - 1;                // USB L and R: ports 16, 17
    if (value > kDanteBase && value <= kDanteBase + 16) return value - kDanteBase + 17;  // Dante 1-16: 18-33
    return -1;
}

// The same mapping for the input patch, whose sources count from 1 because 0 means none. The
// result is thus one above SendPort for the same value: 49 gives 19.
int TFmInsPatchPnl::ReturnSource(int value) {
    if (value >= 1 && value <= kAnalog) return value;                  // Analog mono 1-8, stereo 1L-4R
    if (value == kUsbBase + 1 || value == kUsbBase + 2) return value;  // USB L and R: 17, 18
    if (value > kDanteBase && value <= kDanteBase + 16) return value - kDanteBase + 18;  // Dante 1-16: 19-34
    return 0;
}

// The four bytes of an insert are channel, send, return and point. A null record leaves the cells
// as they are.
void TFmInsPatchPnl::SetCurData(const GST_CMN_CURRENT_DATA_FMT_HV470* Data) {
    if (!Data) return;
    TStringGrid* g = CtlGridPtn;
    for (int i = 0; i < kInserts; ++i) {
        const int row = kFirstRow + i;
        const BYTE* e = Data->PatchUnit.InsPatch[i];
        // Channels are stored from 0, so byte 4 reads entry 5, "CH5". Bytes from 32 up, kOff among
        // them, show as OFF.
        g->SetCells(kEnableCol, row, e[0] >= kChannels ? UnicodeString("OFF") : EnableChItems[e[0] + 1u]);
        g->SetCells(kSendCol, row,
                    e[1] == 0 || e[1] > 80 ? UnicodeString("OFF") : SendReturnItems[SendReturnIndex[e[1]]]);
        g->SetCells(kReturnCol, row, e[2] > 80 ? UnicodeString("OFF") : SendReturnItems[SendReturnIndex[e[2]]]);
        // 0 is PRE and 1 is POST; other values leave the cell empty.
        g->SetCells(kPrePostCol, row, e[3] <= 1 ? PrePostItems[e[3]] : UnicodeString());
    }
    Repaint();
}

// Send, return and point need a text in the ENABLE CH cell of their row. "OFF" is a text as well,
// so a switched-off insert can still be edited.
bool TFmInsPatchPnl::CanEditCell(int row, int col) const {
    return col <= kEnableCol || !CtlGridPtn->Cells(kEnableCol, row).IsEmpty();
}

void TFmInsPatchPnl::CtlGridPtnDrawCell(TObject*, int ACol, int ARow, TRect Rect, TGridDrawState State) {
    TStringGrid* g = CtlGridPtn;
    TCanvas* c = g->Canvas();
    const UnicodeString text = g->Cells(ACol, ARow);
    const int h = Rect.Height();
    if (ARow == 0 && ACol <= 1) Rect.Bottom += h + 1;
    if (ARow == 0 && ACol == 0) Rect.Right += 20;
    // The caption of the insert rows reaches over five more rows of 21 pixels and a grid line, 5 *
    // 22 = 110, and so covers rows 2-7.
    if (ARow == 2 && ACol == 0) Rect.Bottom += 5 * (h + 1);
    if (ARow == 5 && ACol == 0) Rect.Bottom += 41 * (h + 1);
    if (ARow == 0 && ACol == 2) Rect.Right += 160;
    if (ARow == 0 && ACol == 5) Rect.Right += 58 * g->ColWidths(5);

    if (State.Contains(gdFixed) || ACol < 2 || ARow < 2) {
        const bool left = ARow == 0 && ACol >= 1;
        DrawFixedText(g, Rect, !left, left ? Rect.Left + 10 : (Rect.Left + Rect.Right) / 2, Rect.Top, text);
    } else {
        c->Brush()->SetColor(g->Color());
        c->Brush()->SetStyle(bsSolid);
        c->Font()->SetName("Tahoma");
        c->Font()->SetHeight(g->Font()->Height());
        c->Font()->SetColor(clBlack);
        // Cells outside the settings block are painted as plain background, whatever text they
        // hold.
        const bool setting = EditableCell(ACol, ARow);
        SetTextAlign(c->Handle(), TA_CENTER);
        c->TextRect(Rect, (Rect.Left + Rect.Right) / 2, Rect.Top + 2, setting ? text : UnicodeString());
        // The alignment belongs to the device context, not to this call, so it has to be put back
        // or later text would be centred too.
        SetTextAlign(c->Handle(), TA_LEFT);
    }

    if ((ACol == 1 && ARow >= 2) || ARow == 1 || (ARow == 0 && ACol >= 2) || ARow == 7)
        Line(c, Rect.Left, Rect.Bottom, Rect.Right, Rect.Bottom);
    if (ARow == 1 && ACol >= 2) Line(c, Rect.Right, Rect.Top, Rect.Right, Rect.Bottom);
    if (ACol == 5) Line(c, Rect.Right, Rect.Top, Rect.Right, Rect.Bottom + 1);
    // The lines lie on the grid lines after column 0 (100 wide) and column 1 (100 + 1 + 20 = 121).
    // They are drawn with the cells of a column, so a partial repaint restores them.
    if (ACol == 0) Line(c, 100, 35, 100, 816);
    if (ACol == 2) Line(c, 121, 0, 121, 850);
}

void TFmInsPatchPnl::CtlGridPtnSelectCell(TObject*, int ACol, int ARow, bool& CanSelect) {
    if (!Permitted) {
        CanSelect = false;
        return;
    }
    CanSelect = EditableCell(ACol, ARow);
    CellPicked = CanSelect;
    // Moving to a cell without a setting puts the list away.
    if (!CanSelect) ComboBox1->SetVisible(false);
}

// Lays the shared list over a cell and starts an edit. EditRow and EditCol must be set before the
// focus moves, because OnComboBoxExit takes the cell to store from them.
void TFmInsPatchPnl::ShowCombo(int row, int col) {
    TComboBox* box = ComboBox1;
    // The entries are kept while the same column is edited again. The test needs the old EditCol,
    // so it comes before the new cell is noted.
    if (box->Items()->Count() == 0 || col != EditCol) {
        box->Items()->Clear();
        if (col == kEnableCol)
            for (const UnicodeString& s : EnableChItems) box->Items()->Add(s);
        else if (col == kSendCol || col == kReturnCol)
            for (int i = 0; i < SendReturnCount; ++i) box->Items()->Add(SendReturnItems[static_cast<size_t>(i)]);
        else
            for (const UnicodeString& s : PrePostItems) box->Items()->Add(s);
    }
    EditRow = static_cast<short>(row);
    EditCol = static_cast<short>(col);
    const UnicodeString text = CtlGridPtn->Cells(col, row);
    // An empty cell preselects the first entry. A text that is not in the list gives -1, and
    // leaving the list like that stores nothing.
    box->SetItemIndex(text.IsEmpty() ? 0 : box->Items()->IndexOf(text));
    const TRect r = CtlGridPtn->CellRect(col, row);
    box->SetBounds(r.Left, r.Top, r.Width(), box->Height());
    box->SetVisible(true);
    // Connected afresh for each edit, since CancelEdit, Enter, Escape and typing in the point
    // column take it away.
    box->OnExit = [this](TObject* s) { OnComboBoxExit(s); };
    box->SetFocus();
}

void TFmInsPatchPnl::EndEdit() {
    EditCol = EditRow = -1;
    ComboBox1->SetItemIndex(-1);
    // The test keeps a second EndEdit from overwriting the parked event with an empty one. Until
    // RestoreEvent runs, Raise does nothing.
    if (OnInsGrpChange) {
        SavedInsGrpChange = std::move(OnInsGrpChange);
        OnInsGrpChange = nullptr;
    }
}

// Copies the parked event, so it can be restored again later. An event the owner has set meanwhile
// takes precedence.
void TFmInsPatchPnl::RestoreEvent() {
    if (!OnInsGrpChange) OnInsGrpChange = SavedInsGrpChange;
}

void TFmInsPatchPnl::CtlGridPtnMouseDown(TObject*, TMouseButton Button, TShiftState, int X, int Y) {
    if (!Permitted || Button != mbLeft) return;
    int col = -1, row = -1;
    CtlGridPtn->MouseToCell(X, Y, col, row);
    if (!EditableCell(col, row)) return;
    if (!CellPicked) {
        EndEdit();
        return;
    }
    col = CtlGridPtn->Col();
    row = CtlGridPtn->Row();
    // While EditCol is not -1 a click just ends the edit, and the next one opens a list.
    // OnComboBoxExit leaves EditCol set, so the click after a commit by leaving the list ends here
    // too.
    if (!CanEditCell(row, col) || (col == EditCol && row == EditRow) || EditCol != -1) {
        EndEdit();
        return;
    }
    ShowCombo(row, col);
    RestoreEvent();
}

// Converts to the owner's numbering: insert 0-5 and setting 0-3 for channel, send, return and
// point. Row 4 is insert 2. The mask keeps the value to one byte, so kOff passes as 255.
void TFmInsPatchPnl::Raise(int row, int setting, int value, bool committed) {
    if (OnInsGrpChange)
        OnInsGrpChange(static_cast<WORD>(row - kFirstRow), static_cast<WORD>(setting), static_cast<WORD>(value & 0xFF),
                       committed);
}

void TFmInsPatchPnl::CtlGridPtnKeyDown(TObject*, WORD& Key, TShiftState) {
    if (!Permitted) return;
    const int col = CtlGridPtn->Col(), row = CtlGridPtn->Row();
    if (!EditableCell(col, row)) return;
    TStringGrid* g = CtlGridPtn;
    if (Key == VK_SPACE) {
        // Takes row before column.
        if (!CanEditCell(row, col)) return;
        RestoreEvent();
        ShowCombo(row, col);
        return;
    }
    if (Key != VK_DELETE) return;
    const UnicodeString off = col == kPrePostCol ? UnicodeString() : UnicodeString("OFF");
    // Nothing to clear, so no event goes out.
    if (g->Cells(col, row) == off) return;
    RestoreEvent();
    if (col == kSendCol || col == kReturnCol) {
        g->SetCells(col, row, "OFF");
        Raise(row, col - kEnableCol, 0, false);
    } else if (col == kEnableCol) {
        // The insert off, and with it its send, return and point.
        g->SetCells(col, row, "OFF");
        // The channel goes out first and as committed, the settings that depend on it follow
        // uncommitted. Those already showing "OFF" raise nothing.
        Raise(row, 0, kOff, true);
        for (int c = kSendCol; c <= kPrePostCol; ++c) {
            if (g->Cells(c, row) == "OFF") continue;
            g->SetCells(c, row, "OFF");
            Raise(row, c - kEnableCol, 0, false);
        }
    } else if (g->Cells(kEnableCol, row).IsEmpty()) {
        g->SetCells(col, row, UnicodeString());
        Raise(row, 3, kOff, false);
    }
}

void TFmInsPatchPnl::ComboBox1KeyPress(TObject*, char16_t& Key) {
    if (Key == u'\r') {
        // Leaving the list commits its choice.
        TNotifyEvent exit = std::move(ComboBox1->OnExit);
        // Removed before it is called: OnComboBoxExit moves the focus to the grid, which would
        // otherwise run it a second time.
        ComboBox1->OnExit = nullptr;
        // Empty if typing or Delete in the point column has removed the handler; Enter then closes
        // the list and stores nothing.
        if (exit) exit(ComboBox1);
        // Needed although OnComboBoxExit hides the list itself, because a refused question or a
        // channel in use makes it return early. EditCol and EditRow are reset after the call,
        // which still reads them.
        ComboBox1->SetVisible(false);
        EditCol = EditRow = -1;
        CtlGridPtn->SetFocus();
    } else if (Key == 27) {
        ComboBox1->OnExit = nullptr;
        ComboBox1->SetVisible(false);
        EditCol = EditRow = -1;
        CtlGridPtn->SetFocus();
    } else if (CtlGridPtn->Col() == kPrePostCol && !CtlGridPtn->Cells(kEnableCol, CtlGridPtn->Row()).IsEmpty()) {
        // A point is picked, not typed: what is typed is not committed.
        ComboBox1->OnExit = nullptr;
    }
}

// Delete produces no character and does not reach ComboBox1KeyPress, so the point column needs the
// same rule here.
void TFmInsPatchPnl::ComboBox1KeyDown(TObject*, WORD& Key, TShiftState) {
    if (Key == VK_DELETE && CtlGridPtn->Col() == kPrePostCol &&
        !CtlGridPtn->Cells(kEnableCol, CtlGridPtn->Row()).IsEmpty())
        ComboBox1->OnExit = nullptr;
}

// True if the send may be stored: it has no output port, the port is free, or the operator gives
// it up. After Yes the port is cleared. Value 49 looks at port 18.
bool TFmInsPatchPnl::ConfirmSend(int value) {
    const int port = SendPort(value);
    if (port < 0 || port >= kOutputPorts) return true;
    const BYTE* patch = GetCurDataHv470()->PatchUnit.OutputPatch;
    const int entry = patch[port];
    if (entry == 0) return true;
    UnicodeString name;
    if (IsMatrixCh(entry)) name = SourceName("MTX", Hv470Ch::Matrix.IndexOf(entry) + 1);
    else if (Hv470Ch::Bus.Holds(entry)) name = SourceName("BUS", Hv470Ch::Bus.IndexOf(entry) + 1);
    else if (entry == Hv470Ch::MainL) name = "Main L";
    else if (entry == Hv470Ch::MainR) name = "Main R";
    const std::string choice = ComboBox1->GetText().ToUtf8(), other = name.ToUtf8();
    if (MessageDlg(FormatResStr(7180, choice.c_str(), other.c_str()), mtConfirmation, TMsgDlgButtons() << mbYes << mbNo,
                   0) != mrYes)
        return false;
    // Written only, as the insert itself is: no parameter carries an insert,
    // so sending the freed port alone would silence the mixer's output.
    SetOutputPatch(SETTER_WRITE, port, 0);
    return true;
}

// The counterpart for returns. Unlike a port, one source can feed several channels: the question
// names the first one found, and Yes clears the source from all 86 entries.
bool TFmInsPatchPnl::ConfirmReturn(int value) {
    const int source = ReturnSource(value);
    // Must return here: 0 marks unrouted channels in the patch, so a search for it would hit
    // those.
    if (source == 0) return true;
    const BYTE* patch = GetCurDataHv470()->PatchUnit.InputPatch;
    int first = -1;
    for (int ch = 0; ch < kConsoleChannels && first < 0; ++ch)
        if (patch[ch] == source) first = ch;
    if (first < 0) return true;
    UnicodeString name;
    if (Hv470Ch::Input.Holds(first)) name = SourceName("INPUT", first + 1);
    else if (Hv470Ch::Bus.Holds(first)) name = SourceName("BUS", Hv470Ch::Bus.IndexOf(first) + 1);
    else if (first == Hv470Ch::TbOsc) name = "Input TB";
    else if (IsMatrixCh(first)) name = SourceName("MTX", Hv470Ch::Matrix.IndexOf(first) + 1);
    else if (first == Hv470Ch::MainL) name = "Main L";
    else if (first == Hv470Ch::MainR) name = "Main R";
    const std::string choice = ComboBox1->GetText().ToUtf8(), other = name.ToUtf8();
    if (MessageDlg(FormatResStr(7180, choice.c_str(), other.c_str()), mtConfirmation, TMsgDlgButtons() << mbYes << mbNo,
                   0) != mrYes)
        return false;
    // Written only, like the insert (see ConfirmSend).
    for (int ch = 0; ch < kConsoleChannels; ++ch)
        if (GetCurDataHv470()->PatchUnit.InputPatch[ch] == source) SetInputPatch(SETTER_WRITE, ch, 0);
    return true;
}

// Commits the list's choice, on leaving the list or on Enter. With no edit open, -1 fails the
// first test and nothing happens.
void TFmInsPatchPnl::OnComboBoxExit(TObject*) {
    const int index = ComboBox1->ItemIndex();
    // Copied to locals so that the rest keeps working on this cell while questions and focus
    // changes run.
    const int col = EditCol, row = EditRow;
    if (!EditableCell(col, row)) return;
    if (index < 0) {
        // A typed text that names no entry is no choice: nothing is stored.
        ComboBox1->SetVisible(false);
        CtlGridPtn->SetFocus();
        return;
    }
    // The position itself is the stored value of a point (PRE 0, POST 1); the other columns
    // replace it below.
    int value = index;
    bool committed = false;
    // Position 0 is a full choice for ENABLE CH alone. In the other columns it skips the block: no
    // question, no cell text, and the event goes out with value 0 and committed false.
    const int firstValid = col == kEnableCol ? 0 : 1;
    if (index >= firstValid) {
        if (col == kSendCol || col == kReturnCol) {
            value = SendReturnValue(index);
            // On No the cell keeps its old text and no event is raised.
            if (!(col == kSendCol ? ConfirmSend(value) : ConfirmReturn(value))) return;
        } else if (col == kEnableCol) {
            // A channel enables one insert; "OFF" may stand on several.
            const UnicodeString text = ComboBox1->GetText();
            if (index != 0)
                for (int r = kFirstRow; r <= kLastRow; ++r)
                    if (CtlGridPtn->Cells(kEnableCol, r) == text) return;
            // The search above includes the row's own cell, so choosing the channel it already
            // shows also ends without an event. "CH5" at position 5 is stored as 4.
            value = index == 0 ? kOff : index - 1;
        }
        CtlGridPtn->SetCells(col, row, ComboBox1->GetText());
        committed = true;
    }
    ComboBox1->SetVisible(false);
    CtlGridPtn->SetFocus();
    // An edit the operator makes in the list always reaches the owner.
    RestoreEvent();
    Raise(row, col - kEnableCol, value, committed);
}
