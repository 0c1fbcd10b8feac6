#include "Searchparts.h"

#include "Dialogparts.h"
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
    link->OnMxrSearchDevice = [window](WORD index) { PostMessage(window, WM_APP + 1, 0, index); };
    link->OnMxrSearchResult = [window](DWORD result) { PostMessage(window, WM_APP + 2, 0, result); };
}

void DropSearchEvents(bool searching) {
    THvMixerComm* link = GetMixerComm();
    link->OnMxrSearchDevice = nullptr;
    link->OnMxrSearchResult = nullptr;
    link->OnMxrChangeResult = nullptr;
    if (searching) link->IpConfSearchStop();
}
