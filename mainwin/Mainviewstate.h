// The main window's view state: the screen shown, the tab of the strip
// screens, the page of the patch and send screens, each as it was before its
// last change, and the active console channel of each tab.
//
// Plain values that the window owns (TFmMain::ViewState): what changes the
// screen, the menu checks and the tab buttons (TFmMain::SetViewTab, the View
// commands, the console's selection) is the window's, and records here. Code
// and tests read and set the state through these calls only, so a new reader
// or writer is found by its name.
#pragma once

#include "Windows.h"

class TMainViewState {
public:
    // The tabs of the strip screens: 0 INPUT1, 1 INPUT2, 2 BUS, 3 MATRIX,
    // 4 to 7 CUSTOM1 to CUSTOM4 (the older family uses 0, 2, 3 and 4).
    static constexpr int kTabs = 8;
    // The active channel of a tab where none is chosen yet (the custom tabs).
    static constexpr int kNoChannel = 256;

    // 0 multi-channel, 1 single-channel, 2 meter, 3 patch, 4 send, 5 AEC.
    int ViewMode() const { return viewMode_; }
    void SetViewMode(int mode) { viewMode_ = mode; }
    int PrevViewMode() const { return prevViewMode_; }
    void SetPrevViewMode(int mode) { prevViewMode_ = mode; }

    // The tab of the strip screens (0 to 7).
    int ViewTab() const { return viewTab_; }
    void SetViewTab(int tab) { viewTab_ = tab; }
    int PrevViewTab() const { return prevViewTab_; }
    void SetPrevViewTab(int tab) { prevViewTab_ = tab; }

    // The patch screen's page (0 input, 1 output, 2 insert) and the send
    // screen's (0 bus, 1 matrix).
    int PatchTab() const { return patchTab_; }
    void SetPatchTab(int tab) { patchTab_ = tab; }
    int PrevPatchTab() const { return prevPatchTab_; }
    void SetPrevPatchTab(int tab) { prevPatchTab_ = tab; }
    int SendTab() const { return sendTab_; }
    void SetSendTab(int tab) { sendTab_ = tab; }
    int PrevSendTab() const { return prevSendTab_; }
    void SetPrevSendTab(int tab) { prevSendTab_ = tab; }

    // The channel last reported to the console as selected.
    BYTE NotifiedChNum() const { return notifiedChNum_; }
    void SetNotifiedChNum(BYTE ch) { notifiedChNum_ = ch; }
    // Set by a View command that switched between multi and single before a
    // tab command, so that the tab command shows its tab although it is
    // the current one.
    BYTE ViewModeChanged() const { return viewModeChanged_; }
    void SetViewModeChanged(BYTE changed) { viewModeChanged_ = changed; }

    // The active console channel of tab `tab` (its low three bits name it).
    int TabActChNum(int tab) const { return tabActChNum_[tab & (kTabs - 1)]; }
    void SetTabActChNum(int tab, int ch) { tabActChNum_[tab & (kTabs - 1)] = ch; }
    // The active channel of the shown tab.
    int ActChNum() const { return TabActChNum(viewTab_); }
    void SetActChNum(int ch) { SetTabActChNum(viewTab_, ch); }

private:
    int viewMode_ = 1, prevViewMode_ = 1;
    int viewTab_ = 0, prevViewTab_ = 0;
    int patchTab_ = 0, prevPatchTab_ = 0;
    int sendTab_ = 0, prevSendTab_ = 0;
    BYTE notifiedChNum_ = 0;
    BYTE viewModeChanged_ = 0;
    int tabActChNum_[kTabs] = {0, 0, 32, 48, kNoChannel, 0, 0, 0};
};
