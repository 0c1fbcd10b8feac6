// The rows that describe the views the main window hosts, and the loops
// that need only the rows.
//
// Each view has a slot of the window's TConsoleViews (Mainviewslots.h), set
// while the view exists and null otherwise (owned by the form), and at least
// one row of the table (Mainviews.cpp) saying which model kinds show it, what
// it is to the loops (kind), the edit right its lock follows and the multi
// view whose active channel a single view shows. The rights refresh, the
// freeing and the whole repaint loop over the rows of the open model kind
// and name no view; the paint routines pick the views by kind. Adding a view
// is its class and one row (and an id in Mainviewslots.h only when code names
// it).
#pragma once

#include <span>

#include "Mainviewid.h"
#include "Mainviewslots.h"
#include "Permission.h"

class TFmMain;
class THv470PatchHost;

struct TViewRow {
    const char* name;
    // The view's id; Unnamed for a view that only its row reaches (its slot
    // is the row's own).
    TViewId id = TViewId::Unnamed;
    unsigned char models = 0;
    TViewKind kind = TViewKind::Input;
    // The edit right the view's lock follows (kNoRight: not locked).
    int right = kNoRight;
    // The strips are drawn in the view's layout table (DrawModule(ch, -1)).
    bool laidOut = false;
    // The view stays enabled for the active channel without its right.
    bool activeAlways = false;
    // A single view: the multi view whose active channel it shows.
    TViewId multi = TViewId::Unnamed;
    // The view takes the tick time of the meters' hold.
    bool ticks = false;
    // The HV470 single BUS view draws the channel switches on its panel.
    bool drawsSwitches = false;
    // A borrower gives back what it borrowed before the lenders are freed.
    void (*giveBack)(IHvView& view) = nullptr;

    // A page of the patch or send screen (its kind says which): its tab on
    // that screen (0, 1, ...), the tab bar's button and the View item that
    // show it, the item's caption (a string id), whether both stay hidden
    // (the page's command still runs), the maker of the page (owned by the
    // window, not yet placed) and the bind step that gives its grid's
    // events the window's handlers.
    int tab = -1;
    const char* tabButton = nullptr;
    const char* menuItem = nullptr;
    int caption = 0;
    bool hidden = false;
    THv470PatchHost* (*make)(TFmMain& main) = nullptr;
    void (*bind)(THv470PatchHost& page, TFmMain& main) = nullptr;
};

// Every view's rows, in the order the loops run them.
std::span<const TViewRow> ViewRows();
// The first row of a view id (null for Unnamed).
const TViewRow* RowOf(TViewId id);
// The page of the patch (Patch) or send (Send) screen on tab `tab`, or null.
const TViewRow* GridPage(TViewKind kind, int tab);
// The screen (the view state's ViewMode) of the pages of a grid kind: 3
// patch, 4 send.
int GridScreenOf(TViewKind kind);

// Calls f(row, view) for each row of `models` whose view exists.
template <class F>
void ForEachView(TConsoleViews& views, unsigned char models, F&& f) {
    for (const TViewRow& row : ViewRows())
        if (row.models & models)
            if (IHvView* view = views.Of(row)) f(row, *view);
}

// Whether a view of `models` whose kind passes `test` exists and, with
// `visible`, is visible.
bool AnyView(const TConsoleViews& views, unsigned char models, bool (*test)(TViewKind), bool visible = false);

// Frees every view the rows of `models` name, the borrowers giving back
// first.
void FreeViewsOf(TConsoleViews& views, unsigned char models);
