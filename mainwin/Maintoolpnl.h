// The tool bar of the main window: the online button, the file and view
// buttons, the mute-group buttons, the fader-unit lamps, the mixer selector
// and the current pattern. It shows state from the data image and locks its
// buttons by the user's rights; the main window binds the clicks.
#pragma once

#include "Combocontrol.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "Imagebtn.h"

#include "StdCtrls.h"

class TFmMainToolPnl : public TFrame {
public:
    explicit TFmMainToolPnl(TComponent* owner);

    TImageBtn* ImBtnOnline;
    TImageBtn* ImBtnOpen;
    TImageBtn* ImBtnSave;
    TImageBtn* ImBtnPaten;
    TImageBtn* ImBtnSend;
    TImageBtn* ImBtnChCont;
    TImageBtn* ImBtnMultiView;
    TImageBtn* ImBtnMeter;
    TPanel* PanelMuteGroup;
    TLabel* LavelMuteGroup;
    TImageBtn* ImBtnMute[8];
    TPanel* PanelSelect;
    TStaticText* LabelUnitState;
    TShape* FaderState[8];
    TStaticText* LabelFader[8];
    TLabel* LabelMixer;
    TComboControl* CtlComboMixer;
    TStaticText* LabelPattern;
    TStaticText* ViewTxtNo;
    TStaticText* ViewTxtPtnName;

    // 1 while the bar shows the online state.
    BYTE Online = 0;

    void Attach(int left, int top, TWinControl* parent);
    void ShowBar();
    void SetModelLayout(BYTE modelKind);
    void ShowOnline();
    void ShowOffline();
    void RefreshMixerList();
    void RefreshPattern();
    void RefreshMuteButtons();
    void RefreshFaderUnits();
    // Index 0 to 4: the view family whose single and multi view rights apply.
    void UpdatePermit(int index);

    // The name of mute group n (1 to 8) of the open family, for the status bar.
    UnicodeString MuteGroupStatusText(int n);
    void LabelPatternClick(TObject* Sender);
    void LabelPatternMouseEnter(TObject* Sender);
    void LabelPatternMouseLeave(TObject* Sender);

    // Runs the Pattern > Read command; the main window sets it.
    TNotifyEvent OnPatternRead;

private:
    void ShowLinkState(bool online);
    TImageBtn* MakeToolButton(const char* name, int left, int top, int width, int height, const char* glyph);
};
