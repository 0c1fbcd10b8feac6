// What the main window reads and does differently on the two families of
// models (the HV470, and the older HV680 and HV180), one row per model kind.
//
// A routine picks its model's row once (OpenFamily(), FamilyOf(kind)) and
// asks it, instead of testing the model kind at each step: the fields both
// families' records have, whatever their layout, are read through the row's
// readers, the records are handed to a view through its givers, and where
// the families really behave differently the row holds the value or the
// step of each.
#pragma once

#include <array>
#include <span>
#include <string_view>
#include <utility>

#include "Hvfamily.h"
#include "Hvview.h"
#include "Mainviewslots.h"
#include "Windows.h"

class IHvGeqWindow;
class TComponent;
class TFmMainTabPnl;
class TFmUtilityWinBase;

struct TModelFamily {
    // The family's descriptor (core/Hvfamily.h), which the row's kind and
    // what the PC's files keep come from.
    const THvFamily* desc;
    BYTE kind;
    // The view rows this kind shows (TViewModels).
    unsigned char views;
    // The kind of the view on the input tab (the HV180's is its own).
    TViewKind inputKind;
    // The strip tabs: the input tabs are 0 to lastInputTab, the custom tabs
    // 4 to lastCustomTab.
    int lastInputTab;
    int lastCustomTab;
    // The tool bar's view set of the input tabs (the HV180's its own).
    int inputToolSet;
    // The active channel each tab starts with (kKeep: the tab's stays).
    static constexpr int kKeep = -1;
    std::array<int, 8> startChannels;
    // The tab bar's strip tabs, and what a start shows of the bar.
    void (TFmMainTabPnl::*stripTabs)();
    void (TFmMainTabPnl::*startTabs)();
    // The model label's caption (a string id).
    int labelId;
    // The choice of the offline start dialog that opens new data of the kind.
    int offlineChoice;
    // Whether the PC's files (the mixer data file, the unit data file) hold
    // the family's data: nothing of an older console is ever written.
    bool keptInFiles;
    // Setter flags the mute-group masters clear from the link state's: the
    // HV470's go through the PC-side mute-group handling, which the plain
    // store would skip.
    int muteMasterFlagsCleared;
    // The channel option frame's MONO/ST choice: whether the matrices have
    // it, and the channel it links through (the older family links a pair
    // through its first channel).
    bool matrixMonoSt;
    int (*monoStChannel)(int ch);
    // The console's selection followed: whether the multi-channel screen
    // loads the single views too, and what follows the console's layer.
    bool multiLoadsSingle;
    void (*followConsoleLayer)();
    // Makes the family's system settings window.
    TFmUtilityWinBase* (*newUtilityWindow)(TComponent* owner);

    // The fields both records have.
    BYTE (*rightsFlag)();
    void (*setRightsFlag)(BYTE flag);
    BYTE (*pcLink)();
    // The meters' peak hold (the older family's meters hold no peak).
    int (*peakHold)();
    // The pattern recalled last (32 or more: none) and a slot's name field.
    int (*patternNo)();
    std::string_view (*patternName)(int slot);
    // The mute groups: their number, a master's state, a name field.
    int muteGroups;
    bool (*muteMasterOn)(int group);
    std::string_view (*muteGroupName)(int group);
    // A channel's EQ mode (1: the graphic EQ), -1 for a channel without a
    // DSP record; takes the data lock.
    int (*eqMode)(int ch);

    // The records handed to a view.
    void (*giveMeter)(IHvView& view);
    // The system records an input view takes (the HV180's takes the first).
    void (*giveInputSystem)(IHvView& view);
    void (*giveBusSystem)(IHvView& view);
    void (*giveMatrixSystem)(IHvView& view);
    void (*giveCur)(IHvView& view, int actCh);
    void (*giveChData)(IHvView& view, int ch);
    void (*giveChName)(IHvView& view);
    // The graphic EQ window's matrix `ch`, and with `names` the channel names.
    void (*giveGeq)(IHvGeqWindow& geq, int ch, bool names);
    void (*giveGeqNames)(IHvGeqWindow& geq);
    // How an input view redraws itself whole.
    void (IHvView::*refreshInput)();
    // Whether a change of view mode between the strip and the single screens
    // shows the strip view again in place (the older family's) instead of
    // returning to it.
    bool stripViewReshown;
    // The graphic EQ window's mode.
    int geqSimpleMode;
    // The repaint slots a request of one channel's slot reaches too (into,
    // from): before the active channel takes the current data's bits (the
    // older family's REV output, kept as 76, shows as 75), and after it
    // (the HV180's stereo inputs, drawn on their first channel).
    std::span<const std::pair<int, int>> slotMerges;
    std::span<const std::pair<int, int>> pairSlotMerges;
};

// The row of a model kind, or null for a kind that is none of the three.
const TModelFamily* FindFamily(BYTE kind);
// The row of a model kind; a kind not yet set is taken as the HV680's, as
// the older family is everything that is not an HV470.
const TModelFamily& FamilyOf(BYTE kind);
// The row of the model open.
const TModelFamily& OpenFamily();
// The model kind of an offline start choice (the HV680's for any other).
BYTE KindOfOfflineChoice(int choice);

// The open family's view of `kind`, or null.
inline IHvView* OpenViewOf(const TConsoleViews& views, TViewKind kind) {
    return ViewOfKind(views, OpenFamily().views, kind);
}

// The view `id` when a row of the open family names it, else null (a view of
// the other family).
IHvView* OpenFamilyView(const TConsoleViews& views, TViewId id);

// Whether `tab` is one of the family's custom tabs.
inline bool IsCustomTab(const TModelFamily& family, int tab) { return tab >= 4 && tab <= family.lastCustomTab; }

// The view of the family's input tab, or null.
inline IHvView* InputViewOf(const TConsoleViews& views, const TModelFamily& family) {
    return ViewOfKind(views, family.views, family.inputKind);
}
