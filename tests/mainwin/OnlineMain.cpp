/*
 * Forwards calls from the online tests to a main window, so that the tests need not see its class.
 * A TOnlineMain either makes and owns a window or borrows another's, and from then on goes through
 * one plain pointer in both cases. Public routines are called directly, protected ones through
 * member pointers taken in a helper subclass. It keeps no state of its own beyond that window, so
 * what a test reads or sets is the window's.
 */
#include "OnlineMain.h"

#include "HostingMain.h"
#include "Main.h"

namespace onlinetest {

namespace {

// The window's protected routines these tests call, named through a class
// that may name them; they run on any window, a subclass too.
class Opened : public TFmMain {
public:
    // Access is checked where a member is named, not where the pointer is used. The type stays a
    // pointer to a member of the class that declares it, so it applies to a window that is no
    // Opened, without a cast.
    static constexpr auto kConnectMixer = &Opened::ConnectMixer;
    static constexpr auto kSelectMixer = &Opened::SelectMixer;
    static constexpr auto kControlPnotch = &Opened::ControlPnotch;
    static constexpr auto kProcConnRes = &Opened::WMMSG_ProcConnRes;
};

TMainFormPtr NewOnlineWindow(maintest::Calls* calls) {
    TMainFormPtr window = maintest::NewHostingMain(calls);
    window->AfterConstruction();
    return window;
}

}  // namespace

// owned_ is declared before window_ and so is initialised first; the other order would read an
// unset pointer.
TOnlineMain::TOnlineMain(maintest::Calls* calls) : owned_(NewOnlineWindow(calls)), window_(owned_.get()) {}
// owned_ stays empty, so the window must outlive this object.
TOnlineMain::TOnlineMain(TFmMain& window) : window_(&window) {}
TOnlineMain::~TOnlineMain() = default;

// The conversion to the base class needs the complete window class, so it cannot move to the
// header.
TForm* TOnlineMain::Form() const { return window_; }

int TOnlineMain::ConnectMixer(int registNo, bool takeImage) {
    return (window_->*Opened::kConnectMixer)(registNo, takeImage);
}
int TOnlineMain::SelectMixer(int keep) { return (window_->*Opened::kSelectMixer)(keep); }
bool TOnlineMain::DisconnectMixer() { return window_->DisconnectMixer(); }
int TOnlineMain::SetOnline() { return window_->SetOnline(); }
void TOnlineMain::SetOffline() { window_->SetOffline(); }
void TOnlineMain::ChangePassword() { window_->ChangePassword(); }
void TOnlineMain::StoreMixerImage(int registNo) { window_->StoreMixerImage(registNo); }
void TOnlineMain::WMMSG_ProcConnRes(TMessage& message) { (window_->*Opened::kProcConnRes)(message); }
bool TOnlineMain::PostVerupRes(GE_MIXER_VERUP_EVENT_TYPE event) { return window_->PostVerupRes(event); }
void TOnlineMain::ControlPnotch(int type, int ch) { (window_->*Opened::kControlPnotch)(type, ch); }
void TOnlineMain::EvtSngPnotchSwitchChange(IHvBase* sender, bool on) { window_->EvtSngPnotchSwitchChange(sender, on); }

void TOnlineMain::UIMenuToolVerupClick(TObject* sender) { window_->UIMenuToolVerupClick(sender); }
void TOnlineMain::UIMenuToolUtilityClick(TObject* sender) { window_->UIMenuToolUtilityClick(sender); }
void TOnlineMain::MnView_EqLibReadClick(TObject* sender) { window_->MnView_EqLibReadClick(sender); }
void TOnlineMain::MnView_EqLibWriteClick(TObject* sender) { window_->MnView_EqLibWriteClick(sender); }
void TOnlineMain::MnView_EqLibClearClick(TObject* sender) { window_->MnView_EqLibClearClick(sender); }
void TOnlineMain::MnView_DynLibReadClick(TObject* sender) { window_->MnView_DynLibReadClick(sender); }
void TOnlineMain::MnView_DynLibWriteClick(TObject* sender) { window_->MnView_DynLibWriteClick(sender); }
void TOnlineMain::MnView_DynLibClearClick(TObject* sender) { window_->MnView_DynLibClearClick(sender); }

BYTE& TOnlineMain::Connected() { return window_->Connected; }
int& TOnlineMain::RunningOperation() { return window_->RunningOperation; }
std::string& TOnlineMain::FactoryUnitPassword() { return window_->FactoryUnitPassword; }
TStoredImage& TOnlineMain::MixerImage() { return *window_->MixerImage; }
TFmMainToolPnl* TOnlineMain::ToolBar() { return window_->ToolBar; }
TScrollBox* TOnlineMain::ClientArea() { return window_->ClientArea; }
// A reference to the pointer itself, so a test can replace the object the window uses.
THvClipboard*& TOnlineMain::Clipboard() { return window_->Clipboard; }
IHvFrame*& TOnlineMain::EqLibFrame() { return window_->EqLibFrame; }
IHvFrame*& TOnlineMain::DynLibFrame() { return window_->DynLibFrame; }

}  // namespace onlinetest
