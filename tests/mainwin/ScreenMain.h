// The main window's own routines that the tests of its screens, views,
// view hosting, repaint, mixer image and bound views drive, reached without
// its class: one forwarding line each in ScreenMain.cpp, which alone
// includes Main.h (a new one is a line in each). The window's parts come
// through Mainform.h, its fields that are no part yet through the getters
// there.
#pragma once

#include <map>
#include <vector>

#include "Hvcontroller.h"
#include "Hvview.h"
#include "Mainform.h"
#include "Windows.h"

namespace maintest {

// A window on the screen as the program shows it, on a fresh HV470 view
// image offline (the data store made afresh, no settings file): after its
// AfterConstruction, without the start-up dialog, 1600 x 900, the INPUT1
// view shown, then the form shown and the events run. A fresh settings file
// starts in the single mode; viewMode 0 starts in the multi mode instead.
TMainFormPtr NewShownMainForm(int viewMode = -1);
// A window that counts into `fills` each time it fills the single view with
// a channel (SetSingleChData), which it then does as the program's does.
TMainFormPtr NewSingleCountingMain(int* fills);
// A window that leaves the status bar's channel name as it is
// (SetStatusChName does nothing).
TMainFormPtr NewNoStatusNameMain();
// A window that records the console channels its status bar is asked to
// name (SetStatusChName, which then names none) and counts each view right
// asked, by right (ViewRight, which then answers as the program's).
TMainFormPtr NewRightsCountingMain(std::vector<int>* statusNames, std::map<int, int>* rightsAsked);

class TScreenMain {
public:
    explicit TScreenMain(TFmMain& window) : window_(&window) {}

    TFmMain& Window() const { return *window_; }

    // The model and the screens.
    void InitModelData(BYTE kind);
    void ChangeModel();
    void BuildOlderViews();
    void UpdateModeView();
    void UpdateCaption();
    void ShowSingleInputView(int part);
    void SetPatchTab(int tab);
    void SetSendTab(int tab);
    void SetOffline();
    void SetPermit();
    // The HV470's single views, built on first asking.
    IHvView* Hv470SingleInputViewBuilt();
    IHvView* Hv470SingleBusViewBuilt();
    IHvView* Hv470SingleMatrixViewBuilt();
    IHvView* Hv470SingleCustomViewBuilt();
    void ShowInputView(int tab);
    void ShowBusView();
    void ShowMatrixView();
    void ShowCustomView();
    void ShowInputViewInMeterMode(int tab);
    void ShowBusViewInMeterMode();
    void ShowMeterView();
    void ShowAecView();

    // View commands.
    void MnView_MultiClick(TObject* sender);
    void MnView_SingleClick(TObject* sender);
    void MnView_InputClick(TObject* sender);
    void MnView_MixClick(TObject* sender);
    void MnView_MatrixClick(TObject* sender);
    void MnView_CustomClick(TObject* sender);
    void MnView_Custom2Click(TObject* sender);
    void MnView_MeterClick(TObject* sender);
    void MnView_PatchClick(TObject* sender);
    void MnView_InPatchClick(TObject* sender);
    void MnView_SendClick(TObject* sender);
    void MnView_SendBusClick(TObject* sender);
    void MnView_SendMtxClick(TObject* sender);
    void UIMenuViewPatchInsClick(TObject* sender);
    void UIMenuViewSendMtxClick(TObject* sender);
    // Whether `event` runs the window's patch label command (a double click
    // on the IN-PATCH or OUT-PATCH label of a single view).
    bool RunsInPatchLabelCommand(const TNotifyEvent& event) const;
    bool RunsOutPatchLabelCommand(const TNotifyEvent& event) const;
    void UIMenuViewAecClick(TObject* sender);
    void UIPopupMenuPopup(TObject* sender);
    // The tool bar's mute-group master buttons.
    void MnView_MuteClick(TObject* sender);

    // The active channel: the console's selection followed, a channel shown
    // in the single view, the PC's selection written for the console.
    void SetActChNum();
    void SetSingleChData(int ch);
    void NotifyActiveChannel();

    // The window's own handlers.
    void EvtActChChange(IHvBase* sender);
    void EvtGrafDblClick(IHvBase* sender);
    // The graphic EQ window: the GEQ switch, a band, the ON switch.
    void EvtSngGeqSwitchChange(IHvBase* sender, bool state);
    void GeqFaderChange(TObject* sender, int position, int geqNum);
    void GeqOnSwitchChange(TObject* sender, bool state);

    // The bind routines of the HV470 views a test makes itself.
    void BindHv470InputPanelEvents();
    void BindHv470BusPanelEvents();
    void BindHv470MeterPanelEvents();
    void BindHv470AecPanelEvents();
    void BindHv470SingleInputPanelEvents();

    // The project frame and its handlers.
    void CreateProjectFrame();
    void BindProjectFrameEvents();
    void EvtPrjDateTimeChange(TDateTime dt);
    void EvtPrjNameChange(AnsiString text);
    void EvtPrjNoteChange(AnsiString text);
    void EvtPrjDownloadClick(TObject* sender);
    void EventMuteGrpChange(int channel, int group, bool selected);
    void EventFaderGrpChange(int channel, int group, bool selected);
    void EventMuteGrpNameChange(int group, AnsiString name);
    void EventFaderGrpNameChange(int group, AnsiString name);

    // The repaint.
    void TimerPaintTimer(TObject* sender);
    void StopPaintThrottle();
    void PaintFader(int ch);
    void PaintMeter();
    void PaintMeterClear();

    // The mixer image, the staging area and the data files.
    void StoreMixerImage(int registNo);
    void RestoreMixerImage(int registNo);
    void SaveToStaging();
    void LoadFromStaging();
    bool SaveMixerData(bool stopAtFirstError);
    bool LoadMixerData(bool report);
    void ValidateMixer(int registNo, bool synchronise);

    // The freeing of the views.
    void FreeViews();
    void FreeHv470Views();
    void FreeAllViews();

private:
    TFmMain* window_;
};

}  // namespace maintest
