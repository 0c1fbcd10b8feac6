// The remote operation units ZQ-RB330 of an HV470 mixer: the units of the
// unit registration table in the current data together with those that
// answer a device search, each with its number, network values, connection
// and password state. The operator opens a unit's network settings, enters
// unit passwords, marks registered units for deletion and writes the
// registrations 1 to 8 back into the table, which the main window then
// transfers (OnChangeMixer with device kind 5).
//
// Each row keeps its data as text in hidden columns; the passwords there
// are only keys into the window's own store. A delete box belongs to its
// unit and moves with it when the list is sorted.
#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "Appcfg.h"
#include "Configunitpasswdwin.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "Grids.h"
#include "Gridsecrets.h"
#include "Mixerdatahv470.h"
#include "Mxrconfigwin.h"
#include "StdCtrls.h"

class TFmMxrUnitConfigWin;

// What the window remembers between its openings: per registration number 1
// to 8 when the unit was last seen (seconds since 1970, 0 not seen), and the
// found-device messages since the last search end.
struct TUnitSearchMemory {
    std::time_t LastSeen[9] = {};
    int MessagesSinceEnd = 0;
    void Clear() { *this = TUnitSearchMemory{}; }
};
TUnitSearchMemory& UnitSearchMemory();

class TFmMxrUnitRegistWin : public TForm, public IUnitPasswordOwner {
public:
    // `factoryPassword`: the units' factory password (a setting of the
    // opener). A unit whose stored block is this password enciphered shows
    // "初期状態"; the window has it before it lists anything.
    TFmMxrUnitRegistWin(TComponent* owner, int mode, const std::string& factoryPassword);
    ~TFmMxrUnitRegistWin() override;

    TLabel* LabelTitle;
    TBevel* BevelView;
    TLabel* LavelIpAddr;
    TLabel* ViewTxtIpAddr;
    TStringGrid* CtlGridMixer;
    TButton* CtlBtnSearch;
    TButton* CtlBtnSetting;
    TButton* CtlButtonClose;
    TButton* CtlBtnConnect;
    TButton* CtlBtnSetPwd;

    TChangeMixConfigEvent OnChangeMixer;

    // --- for the dialogs ---
    bool GetUnitPassword(int number, UnicodeString& password) const override;
    bool IsRegNumFree(int number) const;
    // Refreshes the state columns from the unit-state record.
    void UpdateAuthState();

    // --- handlers ---
    void FormCreate(TObject* Sender);
    void CtlBtnSearchClick(TObject* Sender);
    void CtlBtnSettingClick(TObject* Sender);
    void CtlBtnSetPwdClick(TObject* Sender);
    void CtlBtnConnectClick(TObject* Sender);
    void CtlGridMixerSelectCell(TObject* Sender, int ACol, int ARow, bool& CanSelect);
    void CtlGridMixerDblClick(TObject* Sender);
    void CtlGridMixerDrawCell(TObject* Sender, int ACol, int ARow, TRect Rect, TGridDrawState State);
    void CtlGridMixerMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void SortByColumn(int col);
    void UpdateButtons(int row);
    bool CanOpenUnitSettings(int row) const;
    bool CanUpdateRegistration() const;

    enum : int {
        COL_NO = 0,
        COL_PRODUCT = 1,
        COL_MAC = 2,
        COL_IPTEXT = 3,
        COL_PORT = 4,
        COL_NAME = 5,
        COL_CONNECT = 6,
        COL_PASSWORD = 7,
        COL_DELETE = 8,
        COL_CURPWD = 9,  // key of the unit's current password
        COL_MASK = 10,
        COL_TABLENO = 11,
        COL_FOUND = 12,
        COL_INDEX = 13,
        COL_KIND = 14,
        COL_GATEWAY = 15,
        COL_ADDRMODE = 16,
        COL_PENDING = 17,
        COL_IP = 18,
        COL_NEWPWD = 19,  // key of the password to register
        COL_STATUS = 20,
        COL_UNITNAME = 21,
        COL_REGNO = 22,
        COL_COUNT = 23,
    };

    HV_BEGIN_MESSAGE_MAP
    HV_MESSAGE_HANDLER(WM_APP + 1, OnSearchResult)
    HV_MESSAGE_HANDLER(WM_APP + 2, OnSearchEnd)
    HV_END_MESSAGE_MAP(TForm)

    bool Searching() const { return searching_ != 0; }
    // Rows that hold units: 1 .. UnitRowEnd() - 1 (the last row is the empty one).
    int UnitRowEnd() const { return CtlGridMixer->RowCount() - 1; }
    // The delete box of a unit row.
    TCheckBox* DeleteBox(int row) const;
    // The current password and the one to register of a row.
    UnicodeString RowPassword(int row) const { return secrets_.Get(CtlGridMixer->Cells(COL_CURPWD, row)); }
    UnicodeString RowNewPassword(int row) const { return secrets_.Get(CtlGridMixer->Cells(COL_NEWPWD, row)); }

protected:
    // The two dialogs show modally; tests replace these steps.
    virtual void RunSettingsDialog(TFmMxrUnitConfigWin* dialog);
    virtual void RunPasswordDialog(TFmConfigUnitPasswdWin* dialog);

private:
    void OnSearchResult(TMessage& m);
    void OnSearchEnd(TMessage& m);
    void LoadUnitTable();
    void MakeFactoryBlock(const std::string& password);
    int FindUnitRow(const MIXER_REGIST_INFO& info) const;
    void AddUnitRow(const MIXER_REGIST_INFO& info, WORD index);
    void UpdateUnitRow(int row, const MIXER_REGIST_INFO& info, WORD index);
    void WriteFoundCells(int row, const MIXER_REGIST_INFO& info, WORD index);
    void MarkUnitFound(int row, int number);
    void MarkMissing(int row, int number);
    void ApplyUnitConfig(int row, const MIXER_REGIST_INFO& info);
    void ClearList();
    void AppendEmptyRow();
    void SetScrollRange();
    TCheckBox* NewDeleteBox(bool enabled);
    void PlaceDeleteBoxes();
    int Number(int col, int row) const;
    bool IsFactoryBlock(const BYTE* block) const;
    UnicodeString NumberText(int number, int textId) const;
    int LastFilledRow() const;

    TFmMxrUnitConfigWin* settingWin_ = nullptr;
    TFmConfigUnitPasswdWin* passwdWin_ = nullptr;
    BYTE searching_ = 0;
    DWORD pcIp_ = 0;
    DWORD pcMask_ = 0;
    int sortedCol_ = -1;
    BYTE factoryBlock_[32] = {};
    // The n-th box belongs to grid row n + 1.
    std::vector<TCheckBox*> deleteBoxes_;
    TGridSecrets secrets_;
};
