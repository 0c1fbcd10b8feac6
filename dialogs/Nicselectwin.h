// The choice of the PC's network adapter (by one of its IPv4 addresses)
// through which the program talks to the mixer: one row per address of each
// adapter, the first adapter in a remembered address's subnet preselected.
#pragma once

#include <functional>

#include "Adapters.h"
#include "Forms.h"
#include "Grids.h"
#include "StdCtrls.h"

class TFmNicSelectWin : public TForm {
public:
    explicit TFmNicSelectWin(TComponent* owner);

    TStringGrid* NicStringGrid;
    TButton* BtnSearch;
    TButton* BtnOK;
    TButton* BtnCancel;

    // The chosen address (dotted): the current row's when a row is chosen
    // and OK can be pressed, else "0".
    UnicodeString GetSelIP() const;
    // Remembers the address and selects the first adapter in its subnet.
    void SetSelIP(const UnicodeString& address);

    void BtnSearchClick(TObject* Sender) { SearchAdapters(); }
    void SearchAdapters();
    // Selects the first row in the subnet of `address`; without one, tries
    // `fallback` (unless "0"), else tells so and takes the first row.
    void SelectAdapterByIP(const UnicodeString& address, const UnicodeString& fallback);
    void NicStringGridSelectCell(TObject* Sender, int ACol, int ARow, bool& CanSelect);

    // How the adapter list is read (the system's by default); tests give
    // their own list and restore this.
    using TAdapterQuery = std::function<ULONG(IP_ADAPTER_INFO* info, ULONG* size)>;
    static TAdapterQuery AdapterQuery;

private:
    // Leaves the caption row and one empty row, with OK disabled.
    void CutToEmptyList();
    // Whether the row lists an adapter address (not the caption or an empty row).
    bool HasAddress(int row) const;
    UnicodeString selIP_ = "0";
};
