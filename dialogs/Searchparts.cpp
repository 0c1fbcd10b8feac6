/*
 * Helpers for one device search, from hooking the link to filling a registration entry. The link's
 * callbacks run on its own threads, so they pass a bare number through the window's message queue,
 * and the window reads the record later. PostSearchEventsTo has to run before a search starts, or
 * its results reach no window; DropSearchEvents undoes it.
 */
#include "Searchparts.h"

#include <cstring>

#include "Dialogparts.h"
#include "Dialogs.h"
#include "Hvcommon.h"
#include "Hvmixercomm.h"
#include "Registfields.h"

void MakePcAddressPanel(TForm* form, TBevel*& bevel, TLabel*& title, TLabel*& address) {
    bevel = new TBevel(form);
    bevel->Name = "BevelView";
    bevel->SetParent(form);
    bevel->SetBounds(4, 248, 284, 54);
    title = MakeDialogLabel(form, "LavelIpAddr", 3302, Bounds(18, 254, 200, 17));
    address = MakeDialogLabel(form, "ViewTxtIpAddr", 0, Bounds(36, 276, 200, 17));
    if (const DWORD local = GetMixerComm()->LocalIPAddr.load()) address->SetCaption(DottedText(local));
}

void PostSearchEventsTo(HWND window) {
    // The link's threads only post the number; the record is read on the UI thread.
    THvMixerComm* link = GetMixerComm();
    // The handle is captured by value, so the callback never touches the form object from a link
    // thread.
    link->OnMxrSearchDevice = [window](WORD index) { PostMessage(window, WM_APP + 1, 0, index); };
    link->OnMxrSearchResult = [window](DWORD result) { PostMessage(window, WM_APP + 2, 0, result); };
}

void DropSearchEvents(bool searching) {
    THvMixerComm* link = GetMixerComm();
    // The handlers go before the stop request, so nothing raised by stopping is posted to the
    // window.
    link->OnMxrSearchDevice = nullptr;
    link->OnMxrSearchResult = nullptr;
    link->OnMxrChangeResult = nullptr;
    if (searching) link->IpConfSearchStop();
}

void ReadPcAddress(DWORD& ip, DWORD& mask) {
    NIC_INFO nic{};
    GetMixerComm()->GetNicInfo(&nic);
    ip = nic.IpAddress;
    mask = nic.SubnetMask;
}

void StartDeviceSearch(HWND window, TStringGrid* list, std::initializer_list<TButton*> buttons) {
    list->SetEnabled(false);
    for (TButton* b : buttons) b->SetEnabled(false);
    if (GetMixerComm()->IpConfSearchStart() != 0) PostMessage(window, WM_APP + 2, 0, 1);
}

void ShowSearchFailed() { MessageDlg(LoadResStr(7070), mtWarning, TMsgDlgButtons() << mbOK, 0); }

MIXER_REGIST_INFO FoundDeviceEntry(const CHvIpConfig::DeviceInfo& d) {
    // Value-initialised, so a field not set below reads as zero.
    MIXER_REGIST_INFO info{};
    std::memcpy(info.ProductCode, d.ModelName, sizeof info.ProductCode);
    std::memcpy(info.MacAddr, d.Mac, 6);
    info.AddrMode = d.ConnectMode;
    PutAddressBytes(info.Gateway, d.Gateway);
    // High byte first: 0x1F, 0x90 gives 0x1F90, port 8080.
    info.TcpPort = static_cast<DWORD>(d.Port[0] << 8 | d.Port[1]);
    std::memcpy(info.Name, d.DeviceName, sizeof info.Name);
    PutAddressBytes(info.SubnetMask, d.SubnetMask);
    PutAddressBytes(info.IpAddr, d.IpAddress);
    // The cast makes the value signed: 0xFF, 0xFF gives -1.
    info.Status = static_cast<SHORT>(d.Pair00B4[0] << 8 | d.Pair00B4[1]);
    return info;
}
