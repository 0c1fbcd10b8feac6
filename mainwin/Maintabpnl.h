// The view tab bar above the strip views: its buttons pick the strip, patch
// or send view. It lays itself out for the model and the screen on show,
// names the custom tabs from the data image and is disabled as a whole
// without the right to the multi-channel input view.
#pragma once

#include "ExtCtrls.h"
#include "Forms.h"
#include "Imagebtn.h"

class TFmMainTabPnl : public TFrame {
public:
    explicit TFmMainTabPnl(TComponent* owner);

    TImage* ImgFrameLeft;
    TImageBtn* ImBtnInput;
    TImageBtn* ImBtnInput2;
    TImageBtn* ImBtnMix;
    TImageBtn* ImBtnMatrix;
    TImageBtn* ImBtnCustom;
    TImageBtn* ImBtnCustom2;
    TImageBtn* ImBtnCustom3;
    TImageBtn* ImBtnCustom4;
    TImageBtn* ImBtnInputPatch;
    TImageBtn* ImBtnOutputPatch;
    TImageBtn* ImBtnInsPatch;
    TImageBtn* ImBtnParameterPatch;
    TImageBtn* ImBtnSendBus;
    TImageBtn* ImBtnSendMtx;

    // The model kind the bar is laid out for (1 HV680, 2 HV180, 3 HV470).
    BYTE ModelKind = 1;

    void Attach(int left, int top, TWinControl* parent);
    // Layouts: the HV470 strip tabs, the HV680 strip tabs, the patch tabs,
    // the send tabs, no tabs (HV180).
    void ShowStripTabs();
    void ShowStripTabsOld();
    void ShowPatchTabs();
    void ShowSendTabs();
    void HideTabs();
    void RefreshCustomTabs();
    void UpdatePermit();

private:
    TImageBtn* MakeTab(const char* name, const char* caption, bool custom);
    // Places the visible ones of `tabs` side by side from left 8 and fits the
    // bar's width to them.
    void PackTabs(std::initializer_list<TImageBtn*> tabs);
    void ShowOnly(std::initializer_list<TImageBtn*> visible);
};
