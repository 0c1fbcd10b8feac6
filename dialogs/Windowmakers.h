// The main window's way to two windows that the single matrix view opens:
// the graphic EQ window and the P-NOTCH measurement progress dialog.
//
// The main window makes each through a maker that the window's own unit
// registers; until one is registered, the window is not made and the main
// window carries on without it. The graphic EQ window is a form that also
// offers the handle below, through which the main window keeps it in step
// with the single views.
#pragma once

#include <functional>

#include "Forms.h"
#include "Hvcontroller.h"
#include "Mixerdata.h"

class IHvGeqWindow {
public:
    virtual ~IHvGeqWindow() = default;

    // The window as a form (owned by the main window).
    virtual TCustomForm* GeqForm() = 0;
    // 3 the HV470 layout, 1 the older family's.
    virtual void SetSimpleMode(int mode) = 0;
    // Show the EQ ON and LIB switches pressed or released, raising nothing.
    virtual void SetOnBtn(bool on) = 0;
    virtual void SetLibBtn(bool on) = 0;
    // Gives the keyboard focus to the channel spin control.
    virtual void FocusSpinControl() = 0;
    // The 16 matrix names of the current data.
    virtual void SetChNamesHv470(const GST_CMN_CURRENT_DATA_FMT_HV470& cur) = 0;
    virtual void SetChNames(const GST_CMN_CURRENT_DATA_FMT& cur) = 0;
    // The 32 band gains, the switches and the name of one matrix channel.
    virtual void SetChDataHv470(int ch, const GST_CMN_CURRENT_DATA_FMT_HV470& cur) = 0;
    virtual void SetChData(int ch, const GST_CMN_CURRENT_DATA_FMT& cur) = 0;
    // The console channel the window shows, whose graphic EQ its edits
    // change; 255 before the first channel is loaded.
    virtual int ShownChannel() const = 0;
    // The rights: every control of the window, or its 32 faders alone
    // (each applied only when it changes).
    virtual void SetEnabledCmp(bool b) = 0;
    virtual void SetEnabledFader(bool b) = 0;

    // A band fader moved (position, band 0..31); a confirmed Clear.
    std::function<void(TObject* Sender, int Position, int Band)> OnChange;
    std::function<void(TObject* Sender, int Position, int Band)> OnClearBtnChange;
    // Another channel was chosen: 0 accepts it, -1 refuses it.
    std::function<int(IHvBase* Sender, int ChNum)> OnChChange;
    std::function<void(TObject* Sender, bool State)> OnOnBtnChange;
    std::function<void(TObject* Sender, bool State)> OnLibBtnChange;
    // A matrix name was typed in the window (Sender: the window's form).
    std::function<void(TObject* Sender, int ChNum, AnsiString ChName)> OnChNameChange;
};

// The P-NOTCH measurement progress dialog as the main window drives it.
class IHvDnotchWindow {
public:
    virtual ~IHvDnotchWindow() = default;
    // Stops the dialog's measurement timer (before the main window closes it).
    virtual void StopOpenTimer() = 0;
    // The dialog's way to the main window's P-NOTCH control: 1 cancel, 2
    // abort after the time-out (with the console channel measured).
    std::function<void(int type, int ch)> OnControlPnotch;
};

// Makes the graphic EQ window owned by `owner`; null while no maker is registered.
using TGeqWindowMaker = std::function<IHvGeqWindow*(TComponent* owner)>;
// Makes the P-NOTCH progress dialog of a matrix channel owned by `owner`; null
// while no maker is registered.
using TDnotchWindowMaker = std::function<TCustomForm*(TComponent* owner, int ch)>;

// Each returns the maker it replaces (an empty one removes the maker).
TGeqWindowMaker SetGeqWindowMaker(TGeqWindowMaker maker);
TDnotchWindowMaker SetDnotchWindowMaker(TDnotchWindowMaker maker);

IHvGeqWindow* MakeGeqWindow(TComponent* owner);
TCustomForm* MakeDnotchWindow(TComponent* owner, int ch);

// The handle of a graphic EQ window the main window keeps as a form; null
// for none.
IHvGeqWindow* GeqWindowOf(TCustomForm* form);
IHvDnotchWindow* DnotchWindowOf(TCustomForm* form);
