// The main window of the online tests, reached without its class: the
// window (its view hosting recorded as maintest::TestMain records it) and
// the routines and fields of the window's own that these tests drive. Only
// OnlineMain.cpp sees the window's class; a part of the window (views,
// view state, handlers, command windows) is taken from Window() through
// Mainform.h.
#pragma once

#include <string>

#include "Hvframe.h"
#include "Hvmixerevents.h"
#include "MainTestSupport.h"
#include "Mainform.h"
#include "Windows.h"

class TFmMainToolPnl;
class THvClipboard;
class TScrollBox;

namespace onlinetest {

class TOnlineMain {
public:
    // A window of its own, view hosting recorded into `calls`, after its
    // AfterConstruction (as the application makes the program's).
    explicit TOnlineMain(maintest::Calls* calls);
    // Another's window (a fixture's), not freed here.
    explicit TOnlineMain(TFmMain& window);
    ~TOnlineMain();

    TFmMain& Window() const { return *window_; }
    TForm* Form() const;

    // The link.
    int ConnectMixer(int registNo, bool takeImage);
    int SelectMixer(int keep);
    bool DisconnectMixer();
    int SetOnline();
    void SetOffline();
    void ChangePassword();
    void StoreMixerImage(int registNo);
    void WMMSG_ProcConnRes(TMessage& message);
    bool PostVerupRes(GE_MIXER_VERUP_EVENT_TYPE event);
    void ControlPnotch(int type, int ch);
    void EvtSngPnotchSwitchChange(IHvBase* sender, bool on);

    // Menu and frame commands.
    void UIMenuToolVerupClick(TObject* sender);
    void UIMenuToolUtilityClick(TObject* sender);
    void MnView_EqLibReadClick(TObject* sender);
    void MnView_EqLibWriteClick(TObject* sender);
    void MnView_EqLibClearClick(TObject* sender);
    void MnView_DynLibReadClick(TObject* sender);
    void MnView_DynLibWriteClick(TObject* sender);
    void MnView_DynLibClearClick(TObject* sender);

    // The window's own fields, to read or set.
    BYTE& Connected();
    int& RunningOperation();
    std::string& FactoryUnitPassword();
    TStoredImage& MixerImage();
    TFmMainToolPnl* ToolBar();
    TScrollBox* ClientArea();
    THvClipboard*& Clipboard();
    IHvFrame*& EqLibFrame();
    IHvFrame*& DynLibFrame();

private:
    TMainFormPtr owned_;
    TFmMain* window_;
};

}  // namespace onlinetest
