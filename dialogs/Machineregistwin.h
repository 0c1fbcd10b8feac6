// The external devices (up to 8, reached over the network, such as
// projectors driven by PJLink) and the external control commands (up to 16)
// that the mixer drives. One grid shows one list at a time; the other waits
// parked as texts. OK writes both lists packed into the settings record and,
// online, sends them to the mixer with the system data. The command list can
// be written to and read from a command list file (".edc").
//
// PJLink passwords stay out of the grid's texts: a row carries a key into
// the window's own store, which is wiped when the window goes.
#pragma once

#include <string>
#include <vector>

#include "Appcfg.h"
#include "Buttons.h"
#include "Forms.h"
#include "Grids.h"
#include "Gridsecrets.h"
#include "StdCtrls.h"

// The command list file: UTF-7, CR LF after every line, three lines per
// command (number, name, command text).
struct TEdcCommand {
    UnicodeString No, Name, Command;
};
std::string EdcFileBytes(const std::vector<TEdcCommand>& commands);
// The commands of a file's bytes; one or two lines left over are ignored.
std::vector<TEdcCommand> ParseEdcBytes(const std::string& bytes);

class TFmMachineRegistWin : public TForm {
public:
    explicit TFmMachineRegistWin(TComponent* owner);

    TSpeedButton* CtlBtnMechList;
    TSpeedButton* CtlBtnCmdRegist;
    TLabel* LabelMechList;
    TLabel* LabelCmdRegist;
    TStringGrid* CtlGridMixer;
    TButton* CtlBtnAdd;
    TButton* CtlBtnEdit;
    TButton* CtlBtnDelete;
    TButton* CtlBtnImport;
    TButton* CtlBtnExport;
    TLabel* LabelImport;
    TLabel* LabelExport;
    TLabel* LavelIpAddr;
    TLabel* ViewTxtIpAddr;
    TButton* CtlBtnOK;
    TButton* CtlButtonCancel;

    enum : int {
        COL_NO = 0,
        COL_NAME = 1,
        COL_ADDR = 2,  // device: dotted address; command: the command text
        COL_PJLINK = 3,
        COL_PORT = 4,
        COL_IP = 5,      // the address as one number, first octet in the top byte
        COL_SECRET = 6,  // the key of the row's PJLink password in the store
        COL_COUNT = 11,
    };
    static constexpr int kMaxDevices = 8;
    static constexpr int kMaxCommands = 16;

    void FormCreate(TObject* Sender);
    void CtlBtnMechListClick(TObject*) { ShowView(false); }
    void CtlBtnCmdRegistClick(TObject*) { ShowView(true); }
    void CtlBtnAddClick(TObject* Sender);
    void CtlBtnEditClick(TObject* Sender);
    void CtlBtnDeleteClick(TObject* Sender);
    void CtlBtnImportClick(TObject* Sender);
    void CtlBtnExportClick(TObject* Sender);
    void CtlBtnOKClick(TObject* Sender);
    void CtlGridMixerSelectCell(TObject* Sender, int ACol, int ARow, bool& CanSelect);
    void CtlGridMixerMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void SortByColumn(int col);

    // Whether another device row holds this address (first octet in the top
    // byte): a row other than the selected one while an existing device is
    // edited, any row otherwise.
    bool IsDeviceIpUsed(DWORD ip) const;

    bool CommandView() const { return commandView_; }
    int DeviceCount() const { return deviceCount_; }
    int CommandCount() const { return commandCount_; }
    // The PJLink password of a device row in the shown device view.
    UnicodeString RowPassword(int row) const;

protected:
    // Opens the editor on a new device or command or on the selected row.
    // The editor shows modally; tests replace this step.
    virtual bool RunEditor(class TFmMachineConfigWin* editor);

private:
    using Texts = std::vector<UnicodeString>;
    void ShowView(bool commands);
    void ParkShown();
    void FillGrid(const std::vector<Texts>& rows, int columns);
    void SetViewColumns();
    void LoadCommandsFromRecord();
    std::vector<Texts> ShownRows(int columns) const;
    void SetRowCountFor(int count);
    void UpdateEditButtons();
    void UpdateAddButton();
    int ShownCount() const { return commandView_ ? commandCount_ : deviceCount_; }
    void WriteDeviceRow(int row, const UnicodeString& name, DWORD ip, const UnicodeString& port, bool pjLink,
                        const UnicodeString& password);

    bool commandView_ = false;
    int deviceCount_ = 0;
    int commandCount_ = 0;
    std::vector<Texts> parkedDevices_;
    std::vector<Texts> parkedCommands_;
    bool editing_ = false;
    int sortedCol_ = -1;
    TGridSecrets secrets_;
};
