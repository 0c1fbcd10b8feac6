// What the older family's single-channel views add to the single-view
// frame: the channel shown, the view's own shown flag with the panels that
// follow it, the kind caption or kind choice box, the header in the older
// places (the name in 96 pixels centred, "OPT>>" at 299, a five-character
// name edit without input method), and the header's way out to the single
// custom view and back.
//
// Visible is the view's own shown flag, kept together with the control's
// visibility by SetVisible; the main window serves a view only while it is
// set. While the single custom view borrows a view, the view's header
// controls have no parent and the custom view's header stands in its place.
#pragma once

#include <initializer_list>
#include <vector>

#include "Combocontrol.h"
#include "Dlypanel.h"
#include "Dynpanel.h"
#include "Eqpanel.h"
#include "Hvview.h"
#include "Meterdata.h"
#include "Mixerdataold.h"
#include "Singleview.h"
#include "Stripview.h"

class TOldSingleView : public TSingleViewBase {
public:
    ~TOldSingleView() override;

    TControl* ViewControl() override { return this; }
    bool IsViewShown() override { return visible_; }
    void SetEnabledActCh(bool v) override { TSingleViewBase::SetEnabledActCh(v); }

    // The console channel shown.
    int ChNum() const { return chNum_; }
    // When different: ExitEdit, store, and the IHvBase channel. It reloads
    // no panel.
    void SetChNum(int ch);

    // The view's own shown flag (see the unit comment).
    bool Visible() const { return visible_; }
    void SetVisible(bool v) override;

    // Closes the panels' value boxes and the name edit without committing.
    void ExitEdit() override;

    TViewChNumEvent OnChNumChange;

    // Where the view has them.
    TComboControl* ChKindCombo = nullptr;
    TLabel* ChKindLabel = nullptr;

    void MakeChNumChangeEvent();

    // Whether the header controls are this view's own children.
    bool HeaderHome() const { return ChSpin && ChSpin->Parent() == this; }
    // The header controls (not the name edit) leave the view while the
    // single custom view borrows it, and come back to it.
    void RemoveHeader();
    void RestoreHeader();

protected:
    // paintTrace names the Paint trace; ch is the IHvBase channel.
    TOldSingleView(TComponent* owner, const char* paintTrace, int ch);

    // Enables and shows every panel added.
    void CreateWnd() override;

    // A panel as the frame places it; CreateWnd enables and shows it (a
    // view hides the ones it starts without afterwards).
    template <class P>
    P* AddPanel(P* panel, int left, int top) {
        panels_.push_back(TSingleViewBase::AddPanel(panel, left, top));
        return panel;
    }
    // The header in the older places. withEvents: the spin's arrows and
    // typed numbers reach the view.
    void BuildOldHeader(short min, short max, short position, bool withEvents, const AnsiString& name);
    void MakeKindCombo();
    void MakeKindLabel(const AnsiString& text, bool visible);

    // A committed name, cut to five characters: the view stores and shows it.
    void NameCommitted(const AnsiString& name) override;
    virtual void CommitOldName(const AnsiString& name) = 0;
    // The panel switches that SetVisible releases while the header is home.
    virtual void ReleaseSwitches();
    // The panels that follow the shown flag (the send panels).
    virtual void ShowPanels(bool visible) {}

    // Fills the image black, then each rectangle in the strip colour.
    void FillBack(std::initializer_list<TRect> rects);

    bool visible_ = false;

private:
    std::vector<TControl*> panels_;
    int chNum_ = 0;
};

// A copy of at most five characters of a name, as the name tables take it
// (a double-byte character stays whole).
AnsiString FiveChars(const AnsiString& text);

// Copies a name into a name-table entry of `size` bytes without terminator:
// at most five characters, as many whole characters as fit, zero-filled.
void StoreNameEntry(char* entry, std::size_t size, const AnsiString& name);

// The panel steps the older single views share, from the channel's DSP record:
// the EQ (its mode as the Type, with the EQ page byte), the dynamics (the
// gate and compressor reduction from bytes 5 and 4 of the channel's meter
// entry, with the dynamics page byte) and the delay (with the pan byte).
void FeedEqPanel(TEqPanel* panel, const GST_CMN_CURRENT_DATA_FMT& cur, int ch);
void FeedDynPanel(TDynPanel* panel, const GST_CMN_CURRENT_DATA_FMT& cur, const GST_PKT_METER_DISTRIBUTION_FMT* meter,
                  int ch, int type);
void FeedDelayPanel(TDlyPanel* panel, const GST_CMN_CURRENT_DATA_FMT& cur, int ch, int type, std::uint8_t pan);
// The delay panel Type of a DELAY assignment: 4 when ch is no DELAY source,
// else 1 or 0 by the delay-panel byte.
int DelayAssignType(const GST_CMN_CURRENT_DATA_FMT& cur, const GST_CMN_SYSTEM_DATA_2_FMT* sys2, int ch);
