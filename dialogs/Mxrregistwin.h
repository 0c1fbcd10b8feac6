// The mixer search and registration window: it searches the network for
// devices as soon as it opens, lists every device that answers, opens the
// network settings of a listed HV470 and picks the mixer to connect to,
// registering it as mixer number 1 when it is not registered yet.
//
// Mode 0 is the registration from the Tool menu, mode 1 the selection when
// going online. The device list keeps each row's data as decimal text in
// hidden columns, with one hidden empty row at the end. The link's search
// events arrive on its listener thread and only post the device's index;
// the window copies the device's record on the UI thread.
#pragma once

#include "Appcfg.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "Grids.h"
#include "Mxrconfigwin.h"
#include "StdCtrls.h"

// The MAC of the mixer connected last (from the stored registration entry
// at each search start); all zero at program start.
extern BYTE LastMixerMac[6];

class TFmMxrRegistWin : public TForm {
public:
    TFmMxrRegistWin(TComponent* owner, int mode);
    ~TFmMxrRegistWin() override;

    TLabel* LabelTitle;
    TBevel* BevelView;
    TLabel* LavelIpAddr;
    TLabel* ViewTxtIpAddr;
    TStringGrid* CtlGridMixer;
    TButton* CtlBtnSearch;
    TButton* CtlBtnSetting;
    TButton* CtlButtonClose;
    TButton* CtlBtnConnect;

    TChangeMixConfigEvent OnChangeMixer;

    // The main window's connection-record table, handed to the settings dialog.
    void SetConnectInfo(void* table) { connectInfo_ = table; }
    // 1 and the registration number when Connect chose a mixer, else 0.
    int GetSelectedMixer(int& number) const;

    // --- for the settings dialog ---
    // Whether a device row other than the current one has this address
    // (first octet most significant).
    bool IsIpInOtherRow(DWORD ip) const;
    // Posts the message that starts a new search.
    void RequestSearch();

    // --- handlers ---
    void FormCreate(TObject* Sender);
    void StartSearch();
    void CtlBtnSearchClick(TObject* Sender) { StartSearch(); }
    void CtlBtnSettingClick(TObject* Sender);
    void CtlBtnConnectClick(TObject* Sender);
    void CtlButtonCloseClick(TObject* Sender);
    void CtlGridMixerSelectCell(TObject* Sender, int ACol, int ARow, bool& CanSelect);
    void CtlGridMixerDblClick(TObject* Sender);
    void CtlGridMixerDrawCell(TObject* Sender, int ACol, int ARow, TRect Rect, TGridDrawState State);
    void CtlGridMixerMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void SortByColumn(int col);
    void UpdateButtons(int row);

    // Row rules.
    bool IsSelectableMixer(int row) const;
    bool IsConnectableMixer(int row) const;

    // Grid columns.
    enum : int {
        COL_NO = 0,
        COL_PRODUCT = 1,
        COL_MAC = 2,
        COL_IPTEXT = 3,
        COL_NAME = 4,
        COL_STATE = 5,
        COL_IP = 6,
        COL_MASK = 7,
        COL_REGNO = 8,
        COL_FOUND = 9,
        COL_INDEX = 10,
        COL_KIND = 11,
        COL_PORT = 12,
        COL_GATEWAY = 13,
        COL_ADDRMODE = 14,
        COL_STATUS = 15,
        COL_COUNT = 16,
    };

    HV_BEGIN_MESSAGE_MAP
    HV_MESSAGE_HANDLER(WM_APP + 1, OnSearchResult)
    HV_MESSAGE_HANDLER(WM_APP + 2, OnSearchEnd)
    HV_MESSAGE_HANDLER(WM_APP + 3, WMStartSearch)
    HV_END_MESSAGE_MAP(TForm)

    bool Searching() const { return searching_ != 0; }
    TFmMxrConfigWin* SettingsDialog() const { return settingWin_; }

private:
    // One row read back from its columns.
    struct Row {
        UnicodeString productCode, name;
        BYTE mac[6] = {};
        DWORD ip = 0, mask = 0, gateway = 0;
        int registNo = 0, kind = 0, port = 0, addrMode = 0, status = 0;
        WORD index = 0;
        bool found = false;
    };
    void OnSearchResult(TMessage& m);
    void OnSearchEnd(TMessage& m);
    void WMStartSearch(TMessage&) { StartSearch(); }
    void ClearGrid();
    // The row of a MAC (as its column text), -1 when none.
    int FindRowByMac(const BYTE* mac) const;
    int AddDeviceRow(const MIXER_REGIST_INFO& info, WORD index);
    void UpdateDeviceRow(int row, const MIXER_REGIST_INFO& info, WORD index);
    // The columns a search answer names: product code and the network ones.
    void WriteDeviceCells(int row, const MIXER_REGIST_INFO& info);
    // MAC, address (both forms), name, mask, port and gateway.
    void WriteNetworkCells(int row, const MIXER_REGIST_INFO& info);
    // The state column of a row by the mode's rule; true when it is marked.
    bool MarkState(int row, const MIXER_REGIST_INFO& info);
    Row ReadRow(int row) const;
    void ApplyRegistInfo(int row, const MIXER_REGIST_INFO& info);
    bool HasDuplicateIp() const;
    // Rows that hold devices: 1 .. DeviceRowEnd() - 1 (the last row is the hidden one).
    int DeviceRowEnd() const { return CtlGridMixer->RowCount() - 1; }
    void SelectRow(int row);

    TFmMxrConfigWin* settingWin_ = nullptr;
    int selected_ = 0;
    int selectedNo_ = 0;
    BYTE searching_ = 0;
    DWORD pcIp_ = 0;
    DWORD pcMask_ = 0;
    int sortedCol_ = -1;
    int mode_ = 0;
    void* connectInfo_ = nullptr;
};
