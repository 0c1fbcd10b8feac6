// What the two device search windows (mixers, operation units) share: the
// PC's address panel below the list, and the link's search events, which
// only post the found device's index (WM_APP + 1) and the search's end
// (WM_APP + 2, LParam 0 ended or 1 failed) to the window.
#pragma once

#include <initializer_list>

#include "Appcfg.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "Grids.h"
#include "Hvipconfig.h"
#include "StdCtrls.h"

// The bevel and the two labels at the window's lower left; the address is
// the link's adapter address, left empty while it has none.
void MakePcAddressPanel(TForm* form, TBevel*& bevel, TLabel*& title, TLabel*& address);
// Routes the link's search events to the window.
void PostSearchEventsTo(HWND window);
// Stops a running search and clears the link's three device events.
void DropSearchEvents(bool searching);

// Binds the window's device list and creation to its handlers of the same
// names (CtlGridMixer..., FormCreate) and routes the link's search events to it.
template <class Window>
void BindSearchWindow(Window* w) {
    TStringGrid* grid = w->CtlGridMixer;
    grid->OnSelectCell = [w](TObject* s, int c, int r, bool& can) { w->CtlGridMixerSelectCell(s, c, r, can); };
    grid->OnDblClick = [w](TObject* s) { w->CtlGridMixerDblClick(s); };
    grid->OnDrawCell = [w](TObject* s, int c, int r, TRect rect, TGridDrawState st) {
        w->CtlGridMixerDrawCell(s, c, r, rect, st);
    };
    grid->OnMouseUp = [w](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        w->CtlGridMixerMouseUp(s, b, sh, x, y);
    };
    w->OnCreate = [w](TObject* s) { w->FormCreate(s); };
    PostSearchEventsTo(w->Handle());
}

// The PC's address and mask on the link's adapter (first octet most significant).
void ReadPcAddress(DWORD& ip, DWORD& mask);

// A search starts: the list and the buttons are disabled until its end, and
// the link is asked to search; a search that cannot start sends no end
// message, so it ends at once as a failed one (the end message with LParam
// 1 posted to the window).
void StartDeviceSearch(HWND window, TStringGrid* list, std::initializer_list<TButton*> buttons);

// The warning of a search that could not run.
void ShowSearchFailed();

// A search ended: the list and Search come back. After a failed one (LParam
// 1) the warning is shown and false returned; otherwise the list takes the
// focus and the window's select-cell rule runs for the current cell, so the
// buttons follow the row shown selected, and true is returned.
template <class Window>
bool EndDeviceSearch(Window* w, const TMessage& m) {
    TStringGrid* grid = w->CtlGridMixer;
    grid->SetEnabled(true);
    w->CtlBtnSearch->SetEnabled(true);
    if (m.LParam == 1) {
        ShowSearchFailed();
        return false;
    }
    if (grid->CanFocus()) grid->SetFocus();
    bool can = true;
    w->CtlGridMixerSelectCell(grid, grid->Col(), grid->Row(), can);
    return true;
}

// The registration entry of a found device with the fields every search
// window takes from its answer: product code, MAC, address mode, gateway,
// control port (0 when the answer names none), name, mask, address, status.
MIXER_REGIST_INFO FoundDeviceEntry(const CHvIpConfig::DeviceInfo& d);
