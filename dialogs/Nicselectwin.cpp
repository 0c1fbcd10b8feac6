/*
 * Fills a grid with one row per IPv4 address of the PC's adapters and lets the user pick one. A
 * search rebuilds the rows, then a subnet comparison looks for the row to select. The selected
 * grid row and the enabled state of OK together form the choice, so code that changes one has to
 * keep the other in step. GetSelIP reads both and answers "0" when there is no choice.
 */
#include "Nicselectwin.h"

#include <arpa/inet.h>

#include <vector>

#include "Dialogparts.h"
#include "Dialogs.h"
#include "Dialogstyle.h"
#include "Hvcommon.h"

TFmNicSelectWin::TAdapterQuery TFmNicSelectWin::AdapterQuery = [](IP_ADAPTER_INFO* info, ULONG* size) {
    return GetAdaptersInfo(info, size);
};

namespace {

// Gives the address in network byte order. Masking and comparing work without conversion because
// both sides have the same order.
in_addr_t Address(const UnicodeString& dotted) { return inet_addr(dotted.ToUtf8().c_str()); }

}  // namespace

TFmNicSelectWin::TFmNicSelectWin(TComponent* owner) : TForm(owner) {
    Name = "FmNicSelectWin";
    SetBorderStyle(bsDialog);
    SetPosition(poMainFormCenter);
    StyleDialog(*this, {.fontPixels = 11});
    SetClientWidth(550);
    SetClientHeight(272);
    SetCaption(LoadResStr(3810));

    NicStringGrid = new TStringGrid(this);
    NicStringGrid->Name = "NicStringGrid";
    NicStringGrid->SetParent(this);
    NicStringGrid->SetBounds(8, 8, 534, 218);
    NicStringGrid->SetColCount(3);
    NicStringGrid->SetRowCount(2);
    NicStringGrid->SetFixedCols(0);
    NicStringGrid->SetFixedRows(0);
    NicStringGrid->SetColWidths(0, 227);
    NicStringGrid->SetColWidths(1, 140);
    NicStringGrid->SetColWidths(2, 140);
    NicStringGrid->SetOptions(
        TGridOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRowSelect, goColSizing});
    NicStringGrid->SetTabStop(true);
    NicStringGrid->SetCells(0, 0, LoadResStr(3811));
    NicStringGrid->SetCells(1, 0, LoadResStr(3812));
    NicStringGrid->SetCells(2, 0, LoadResStr(3813));

    BtnSearch = MakeDialogButton(this, "BtnSearch", 3816, Bounds(8, 236, 90, 27));
    BtnOK = MakeDialogButton(this, "BtnOK", 3814, Bounds(354, 236, 90, 27));
    BtnOK->SetDefault(true);
    BtnOK->SetModalResult(mrOk);
    BtnOK->SetEnabled(false);
    BtnCancel = MakeDialogButton(this, "BtnCancel", 3815, Bounds(452, 236, 90, 27));
    BtnCancel->SetCancel(true);
    BtnCancel->SetModalResult(mrCancel);

    BtnSearch->OnClick = [this](TObject* s) { BtnSearchClick(s); };
    NicStringGrid->OnSelectCell = [this](TObject* s, int c, int r, bool& can) {
        NicStringGridSelectCell(s, c, r, can);
    };

    // The search may disable BtnOK and writes into the grid, so both must exist by now. Clearing
    // the selection afterwards leaves no adapter chosen until SetSelIP or a click picks one.
    SearchAdapters();
    NicStringGrid->SetSelection(TGridRect(-1, -1, -1, -1));
}

UnicodeString TFmNicSelectWin::GetSelIP() const {
    const int row = NicStringGrid->Row();
    // The row alone is not enough: after CutToEmptyList it can still be 1, which is then an empty
    // row, and only the disabled OK tells the difference.
    if (row > 0 && BtnOK->Enabled()) return NicStringGrid->Cells(1, row);
    return "0";
}

void TFmNicSelectWin::SetSelIP(const UnicodeString& address) {
    selIP_ = address;
    SelectAdapterByIP(address, "0");
}

void TFmNicSelectWin::CutToEmptyList() {
    NicStringGrid->SetRowCount(2);
    for (int c = 0; c < 3; ++c) NicStringGrid->SetCells(c, 1, UnicodeString());
    BtnOK->SetEnabled(false);
}

void TFmNicSelectWin::SearchAdapters() {
    int rememberedRow = -1;
    UnicodeString rememberedIp;
    // Taken before the rows are rebuilt. The address is kept because an adapter can land on
    // another row in the new list.
    if (NicStringGrid->Selection().Top >= 0) {
        rememberedRow = NicStringGrid->Selection().Top;
        rememberedIp = NicStringGrid->Cells(1, rememberedRow);
    }
    ULONG size = sizeof(IP_ADAPTER_INFO);
    // Called without a buffer, the query only reports the size needed, so the overflow result is
    // expected here.
    ULONG r = AdapterQuery(nullptr, &size);
    if (r != ERROR_SUCCESS && r != ERROR_BUFFER_OVERFLOW) return CutToEmptyList();
    // Whole records, so the chain can be read as records.
    std::vector<IP_ADAPTER_INFO> buffer((size + sizeof(IP_ADAPTER_INFO) - 1) / sizeof(IP_ADAPTER_INFO));
    size = static_cast<ULONG>(buffer.size() * sizeof(IP_ADAPTER_INFO));
    r = AdapterQuery(buffer.data(), &size);
    if (r != ERROR_SUCCESS || buffer[0].IpAddressList.IpAddress.String[0] == 0) return CutToEmptyList();

    NicStringGrid->SetRowCount(1);
    auto addRow = [this](const IP_ADAPTER_INFO& a, const IP_ADDR_STRING& address) {
        if (std::strcmp(address.IpAddress.String, "0.0.0.0") == 0) return;
        const int row = NicStringGrid->RowCount();
        NicStringGrid->SetRowCount(row + 1);
        NicStringGrid->SetCells(0, row, UnicodeString(a.AdapterName));
        NicStringGrid->SetCells(1, row, UnicodeString(address.IpAddress.String));
        NicStringGrid->SetCells(2, row, UnicodeString(address.IpMask.String));
    };
    for (const IP_ADAPTER_INFO* a = buffer.data(); a; a = a->Next)
        for (const IP_ADDR_STRING* address = &a->IpAddressList; address; address = address->Next) addRow(*a, *address);
    // Row 0 is the caption, so a search without an earlier choice selects nothing and shows no
    // message.
    if (rememberedRow > 0) SelectAdapterByIP(rememberedIp, selIP_);
}

void TFmNicSelectWin::SelectAdapterByIP(const UnicodeString& address, const UnicodeString& fallback) {
    if (address.IsEmpty() || address == UnicodeString("0")) return;
    const in_addr_t wanted = Address(address);
    for (int row = 1; row < NicStringGrid->RowCount(); ++row) {
        if (!HasAddress(row)) continue;
        const in_addr_t mask = Address(NicStringGrid->Cells(2, row));
        if ((Address(NicStringGrid->Cells(1, row)) & mask) != (wanted & mask)) continue;
        NicStringGrid->SetSelection(TGridRect(0, row, 2, row));
        BtnOK->SetEnabled(true);
        return;
    }
    // Passing "0" as the next fallback ends the recursion after one further try.
    if (fallback != UnicodeString("0")) return SelectAdapterByIP(fallback, "0");
    BtnOK->SetEnabled(false);
    // A list that could not be read has no first adapter to fall back on
    // (its one row is empty): nothing is chosen and OK stays disabled.
    if (!HasAddress(1)) return;
    MessageDlg(LoadResStr(7188), mtInformation, TMsgDlgButtons() << mbOK, 0);
    BtnOK->SetEnabled(true);
    NicStringGrid->SetSelection(TGridRect(0, 1, 2, 1));
}

bool TFmNicSelectWin::HasAddress(int row) const {
    return row >= 1 && row < NicStringGrid->RowCount() && !NicStringGrid->Cells(1, row).IsEmpty();
}

// Clearing CanSelect makes the grid refuse the move and keep its current row.
void TFmNicSelectWin::NicStringGridSelectCell(TObject*, int, int ARow, bool& CanSelect) {
    // The caption row and the empty row of an unreadable list are no choice.
    CanSelect = HasAddress(ARow);
    // A click on a listed address makes it the choice at once, also the
    // first click after an opening without a preselected adapter.
    if (CanSelect) BtnOK->SetEnabled(true);
}
