// The view tab bar above the strip views: its buttons pick the strip, patch
// or send view. It lays itself out for the model and the screen on show,
// names the custom tabs from the data image and is disabled as a whole
// without the right to the multi-channel input view.
#pragma once

#include <array>
#include <initializer_list>
#include <span>

#include "ExtCtrls.h"
#include "Forms.h"
#include "Imagebtn.h"
#include "Mainviewid.h"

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
    // the send tabs, no tabs (HV180). The patch and send tabs are those of
    // the pages' rows of the screen (Patch or Send), a hidden page's left out.
    void ShowStripTabs();
    void ShowStripTabsOld();
    void ShowGridTabs(TViewKind kind);
    void ShowPatchTabs() { ShowGridTabs(TViewKind::Patch); }
    void ShowSendTabs() { ShowGridTabs(TViewKind::Send); }
    void HideTabs();
    // The tab button of a name; null when the bar has none.
    TImageBtn* Tab(const char* name) const;
    // Every tab button up.
    void ReleaseTabs();
    void RefreshCustomTabs();
    void UpdatePermit();

private:
    TImageBtn* MakeTab(const char* name, const char* caption, bool custom);
    // Places the visible ones of `tabs` side by side from left 8 and fits the
    // bar's width to them.
    void PackTabs(std::span<TImageBtn* const> tabs);
    void ShowOnly(std::span<TImageBtn* const> visible);
    void ShowOnly(std::initializer_list<TImageBtn*> visible) { ShowOnly({visible.begin(), visible.size()}); }
    // Every tab button, in the bar's order.
    std::array<TImageBtn*, 14> AllTabs() const;
};
