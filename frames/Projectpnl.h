// The project frame beside the matrix view (HV470, HV680) or the HV180
// view: the mute-group and fader-group assignment of the matrix channels
// (older family: the input channels) with the group names, the project
// information saved with the mixer data file (name, date and time,
// comment), the recent system messages of the event log and the button of
// the operation-log download.
//
// The frame touches no setter: every edit goes out through its events,
// which the main window binds; it reads the data image and the settings
// record only to fill itself (Refresh).
#pragma once

#include <functional>
#include <memory>

#include "ComCtrls.h"
#include "Dialogs.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "Grids.h"
#include "Hvframe.h"
#include "Imagebtn.h"
#include "StdCtrls.h"
#include "SysUtils.h"

// A group cell was set or cleared: column index 0.. (channel), group index 0...
using TGrpChangeEvent = std::function<void(int channel, int group, bool selected)>;
// A group name edit ended with the 8-bit name.
using TGrpNameChangeEvent = std::function<void(int group, AnsiString name)>;
using TPrjDateTimeEvent = std::function<void(TDateTime dt)>;
using TPrjTextEvent = std::function<void(AnsiString text)>;

class TFmProjectPnl : public TFrame, public IHvFrame {
public:
    explicit TFmProjectPnl(TComponent* owner);
    ~TFmProjectPnl() override;

    // The longest list of system messages the timer leaves.
    static constexpr int kSysMsgLines = 1000;

    TStaticText* LblMuteGrp;
    TStringGrid* GridTitle;
    TStringGrid* GridMuteGrp;
    TStringGrid* GridFaderGrp;
    TEdit* EditMuteGrp;
    TEdit* EditFaderGrp;
    TStaticText* LblSysMsg;
    TMemo* EdtSysMsg;
    TTimer* TimerSysMsg;
    TStaticText* LblDataSave;
    TImageBtn* BtnLoad;
    TImageBtn* BtnSave;
    TImageBtn* BtnClear;
    TImageBtn* BtnDownload;
    TStaticText* LblPrjInf;
    TLabel* LblPrjName;
    TEdit* EdtPrjName;
    TLabel* LblPrjDate;
    TDateTimePicker* PrjDate;
    TDateTimePicker* PrjTime;
    TLabel* LblPrjNote;
    TMemo* EdtPrjNote;
    TOpenDialog* LoadDialog;
    TSaveDialog* SaveDialog;

    // Layout: 3 HV470, 2 HV180, any other value the HV680.
    BYTE SimpleMode = 1;
    TGrpChangeEvent OnMuteGrpChange;
    TGrpChangeEvent OnFaderGrpChange;
    TGrpNameChangeEvent OnMuteGrpNameChange;
    TGrpNameChangeEvent OnFaderGrpNameChange;
    TPrjDateTimeEvent OnDateTimeChange;
    TPrjTextEvent OnNameChange;
    TPrjTextEvent OnNoteChange;
    TNotifyEvent OnDownloadClick;

    // The group whose name edit is open, -1 none.
    int MuteEditGroup = -1;
    int FaderEditGroup = -1;
    // The lines of the system messages while the timer trims them.
    std::unique_ptr<TStringList> SysMsgList;

    // --- IHvFrame ---
    TControl* FrameControl() override { return this; }
    void SetSimpleMode(int mode) override;
    // Fills the grids and the project fields from the data.
    void Refresh() override;
    void AddSysMsg(const AnsiString& line) override;
    void UpdatePermit() override;
    // Closes an open name edit without a report.
    void EndNameEdit();

    // --- handlers ---
    void GridMuteGrpMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void GridFaderGrpMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void GridMuteGrpDblClick(TObject* Sender);
    void GridFaderGrpDblClick(TObject* Sender);
    void CtlEditMuteGrpNameChange(TObject* Sender);
    void CtlEditFaderGrpNameChange(TObject* Sender);
    void EditMuteGrpExit(TObject* Sender);
    void EditFaderGrpExit(TObject* Sender);
    void GridDrawCell(TObject* Sender, int ACol, int ARow, TRect Rect, TGridDrawState State);
    void TimerSysMsgTimer(TObject* Sender);
    void PrjDateChange(TObject* Sender);
    void EdtPrjNameChange(TObject* Sender);
    void EdtPrjNoteChange(TObject* Sender);
    void BtnDownloadClick(TObject* Sender);

private:
    // One of the two group grids with its name edit and its state.
    struct TGroupSide {
        TStringGrid* grid;
        TEdit* edit;
        int* editGroup;
        UnicodeString opened, lastValid;
        TPoint lastPress;
        bool fader;
    };
    void ToggleCell(TGroupSide& side, int X, int Y);
    void OpenNameEdit(TGroupSide& side);
    void NameEditChanged(TGroupSide& side);
    void NameEditExit(TGroupSide& side);
    void NameEditKeyDown(TGroupSide& side, WORD& Key);
    // The stored name of a group, as the name edit opens it.
    UnicodeString StoredGroupName(bool fader, int group) const;
    void LayOutGrids(int columns, int firstWidth, int otherWidth, int rows);
    void ShowDateTime(TDateTime dt);

    TGroupSide mute_, fader_;
    // The design's measures, which the layouts start from.
    struct TDesign {
        int sysMsgTop, sysMsgEditTop, sysMsgEditHeight, faderTop, gridHeight;
        int sysMsgWidth, dataSaveWidth, prjInfWidth, sysMsgEditWidth, prjNameWidth, prjNoteWidth;
    } design_{};
};
