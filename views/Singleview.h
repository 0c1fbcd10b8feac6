// What the older family's single-channel pages share: the header row above
// the processing panels and the view's own shown flag.
//
// The header row holds a kind caption or kind choice box at the left, the
// channel spin, the channel name with its in-place name edit and the
// "OPT>>" switch. A double click on the name opens a five-character edit
// (unless the view is locked, the edit is open already or the channel keeps
// a fixed name); Enter or the loss of the focus commits the text into the
// view's name table and reports it, Escape closes it without a word. The
// name reaches the data only through the owner's handler.
//
// A single view writes no data: it reports the operator's channel choice,
// name edits and the OPT switch through its events, and its panels report
// their edits through theirs. Sender of each event is the view's IHvBase.
//
// Visible is the view's own shown flag, kept together with the control's
// visibility by SetVisible; the main window serves a view only while it is
// set. The single custom view borrows these views and takes their header
// controls away meanwhile (their parent is then null).
#pragma once

#include <initializer_list>
#include <vector>

#include "Combocontrol.h"
#include "Dlypanel.h"
#include "Dynpanel.h"
#include "Eqpanel.h"
#include "Hvcustomcontrol.h"
#include "Meterdata.h"
#include "Mixerdataold.h"
#include "Moduleframe.h"
#include "Spincontrol.h"
#include "Stripview.h"
#include "StdCtrls.h"
#include "Swpanel.h"

class TSingleViewBase : public THvCustomControl {
public:
    ~TSingleViewBase() override;

    bool EnabledActCh() const { return enabledActCh_; }
    // When different: stores it and locks the spin with the opposite value.
    virtual void SetEnabledActCh(bool v);
    // The base lock, then EnabledActCh = not locked.
    void SetLocked(int locked) override;

    // The console channel shown.
    int ChNum() const { return chNum_; }
    // When different: ExitEdit, store, and the IHvBase channel. It reloads
    // no panel.
    void SetChNum(int ch);

    // The view's own shown flag (see the unit comment).
    bool Visible() const { return visible_; }
    virtual void SetVisible(bool v);

    // Closes the panels' value boxes and the name edit without committing.
    virtual void ExitEdit();

    void MakeCmpImg() override { RefreshBack(); }
    virtual void RefreshBack() = 0;

    TModuleChEvent OnChNumChange;
    TModuleSwitchEvent OnOptSwitchChange;
    TModuleNameEvent OnChNameChange;

    bool ChNameEditing = false;

    // The header controls; the kind label and the kind combo exist where the
    // view has them.
    TSpinControl* ChSpin = nullptr;
    TLabel* ChNameLabel = nullptr;
    TComboControl* ChKindCombo = nullptr;
    TLabel* ChKindLabel = nullptr;
    TSwPanel* OptSwitch = nullptr;
    TEdit* ChNameEdit = nullptr;

    // The header's handlers.
    void BtnOptChange(TObject* Sender, bool BtnState);
    void LabelDblClick(TObject* Sender);
    void OnChNameEditKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
    void OnChNameEditExit(TObject* Sender);
    void OnEditKeyPress(TObject* Sender, char16_t& Key);
    void OnEditEnter(TObject* Sender);
    void MakeChNumChangeEvent();

    // Whether the header controls are this view's own children (the single
    // custom view takes them while it borrows the view).
    bool HeaderHome() const { return ChSpin && ChSpin->Parent() == this; }
    // The header controls leave the view while the single custom view
    // borrows it (the name edit stays), and come back to it.
    void RemoveHeader();
    void RestoreHeader();

protected:
    // Size 1568 x 525; the IHvBase channel ch. paintTrace names the Paint trace.
    TSingleViewBase(TComponent* owner, const char* paintTrace, int ch);

    void Paint() override;
    void CreateWnd() override;

    // A panel of the view, made with the view as owner: placed, hidden until
    // the window exists, parented. CreateWnd enables and shows every panel
    // added (a view hides the ones it starts without afterwards).
    template <class P>
    P* AddPanel(P* panel, int left, int top) {
        panel->SetLeft(left);
        panel->SetTop(top);
        panel->SetVisible(false);
        panel->SetParent(this);
        panels_.push_back(panel);
        return panel;
    }

    // The header controls at the places every single view uses, parented to
    // the view; the views make them in their own order.
    void MakeSpin(short min, short max, short position, bool withEvents);
    void MakeNameLabel(const AnsiString& text);
    void MakeKindCombo();
    void MakeKindLabel(const AnsiString& text, bool visible);
    void MakeOptSwitch();
    void MakeNameEdit();

    // The steps of the header's channel choice, which each view fills in.
    virtual void SpinPosChange(IHvBase* Sender, int Pos) {}
    virtual void OnEditChNumChange(IHvBase* Sender) {}
    void OnChNumEditKeyDown(IHvBase* Sender, WORD& Key, TShiftState Shift);

    // Whether the name edit may open for the channel shown.
    virtual bool NameEditable() { return true; }
    // Stores a committed name in the view's name table.
    virtual void StoreName(const AnsiString& name) = 0;
    // After a commit was reported: the header shows the name.
    virtual void NameCommitted(const AnsiString& name);
    // The panel switches that SetVisible releases while the header is home.
    virtual void ReleaseSwitches();
    // The panels that follow the shown flag (the send panels).
    virtual void ShowPanels(bool visible) {}

    // After a header refresh: an open name edit follows a name that changed.
    void FollowNameEdit(const UnicodeString& before);
    // Fills the image black, then each rectangle in the strip colour.
    void FillBack(std::initializer_list<TRect> rects);

    bool visible_ = false;

private:
    std::vector<TControl*> panels_;
    const char* paintTrace_;
    bool enabledActCh_ = true;
    int chNum_ = 0;
};

// A copy of at most five characters of a name, as the name tables take it.
AnsiString FiveChars(const AnsiString& text);

// Copies a name into a name-table entry of `size` bytes (at most five
// characters), the rest zero-filled.
void StoreNameEntry(char* entry, std::size_t size, const AnsiString& name);

// The background colour of the header band and of the empty places.
inline constexpr TColor kSingleBackColor = static_cast<TColor>(0x343431);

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
