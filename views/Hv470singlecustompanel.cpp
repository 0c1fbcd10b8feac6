/*
 * Runs a single-channel page out of views that belong to other pages. A load keeps the addresses
 * of the data records, copies the layer's sixteen slots and sets the channel; ShowChannel then
 * picks a part by channel type, has it made and lent if need be, fills it, shows it and refreshes
 * the header on top. Nothing is filled until AttachPanel has set lending_ and all four records are
 * known. Each borrowed view is watched through a weak token that tells when it has been destroyed.
 */
#include "Hv470singlecustompanel.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "Chtopology.h"
#include "Stripview.h"

namespace {

// Indexed by the result of GetChType, so the order must follow its numbers: channel 66 gives 4 and
// reads "OSC".
const char* const ChKindCaptions[6] = {"Input Ch.", "Bus Ch.", "Matrix Ch.", "REV.", "OSC", "MONITOR"};

// The spin's text for a console channel: its number within its kind.
AnsiString ChDispText(int ch) {
    // Channels count from 0 and shown numbers from 1: channel 50 is bus index 2 and shows as 3.
    // Channels 66 and 85 fit none of the tests and end at the dash.
    if (Hv470Ch::Input.Holds(ch)) return StripNumber(ch + 1);
    if (Hv470Ch::Bus.Holds(ch)) return StripNumber(Hv470Ch::Bus.IndexOf(ch) + 1);
    if (IsRevCh(ch)) return StripNumber(Hv470Ch::Rev.IndexOf(ch) + 1);
    if (IsMatrixCh(ch)) return StripNumber(Hv470Ch::Matrix.IndexOf(ch) + 1);
    if (Hv470Ch::Main.Holds(ch)) return "L,R";
    return "-";
}

void ParkAt(TControl* c, int left, TWinControl* parent) {
    c->SetTop(0);
    c->SetLeft(left);
    c->SetParent(parent);
}

}  // namespace

char TFmHV470SingleCustomPanel::ChNames[86][17];

void TFmHV470SingleCustomPanel::ResetChNames() {
    std::memset(ChNames, 0, sizeof ChNames);
    for (int ch = 0; ch < kHv470ConsoleChCount; ++ch) {
        char* n = ChNames[ch];
        const std::size_t size = sizeof ChNames[ch];
        // Each test relies on those above having failed, so the ranges must stay in rising order.
        // Numbers run on through both input names: channel 31 becomes "IN32" and channel 32
        // "INT33".
        if (ch <= Hv470Ch::Input1To32.Last) std::snprintf(n, size, "IN%d", ch + 1);
        else if (ch <= Hv470Ch::Input33To48.Last) std::snprintf(n, size, "INT%d", ch + 1);
        else if (ch <= Hv470Ch::Bus.Last) std::snprintf(n, size, "BUS%d", Hv470Ch::Bus.IndexOf(ch) + 1);
        else if (ch <= Hv470Ch::Rev.Last) std::snprintf(n, size, "REV%d", Hv470Ch::Rev.IndexOf(ch) + 1);
        else if (ch == Hv470Ch::TbOsc) std::snprintf(n, size, "TBOSC");
        else if (ch <= Hv470Ch::Matrix.Last) std::snprintf(n, size, "MTX%d", Hv470Ch::Matrix.IndexOf(ch) + 1);
        else if (ch <= Hv470Ch::Main.Last) std::snprintf(n, size, "MAIN");
        else std::snprintf(n, size, "MONITOR");
    }
}

namespace {
const bool chNamesReady = (TFmHV470SingleCustomPanel::ResetChNames(), true);
}  // namespace

TFmHV470SingleCustomPanel::TFmHV470SingleCustomPanel(TComponent* owner)
    : TSingleViewBase(owner, "TFmHV470SingleCustomPanel::Paint") {
    (void)chNamesReady;
    // 255 marks an empty slot: channels end at 85, so GetCustomIdx finds no channel in it.
    // LoadSlots rewrites entries 0-15 and leaves the rest at this value.
    for (auto& c : CustomChs) c = 255;
    BuildHeader();
    ChSpin->SetBtnEnabled(0);
    ChNameLabel->SetCaption("");
    ChKindLabel = NewKindLabel("");
}

TFmHV470SingleCustomPanel::~TFmHV470SingleCustomPanel() {
    // The borrowed views go back (and the header comes home) before the
    // view's children go with it: they belong to their own pages.
    bool anyGone = false;
    // A part is gone when its pointer is set but its token has expired; one never made does not
    // count. If any is gone, the rest are just hidden and unparented, not handed to this view's
    // parent.
    for (int part = 0; part < kParts; ++part) anyGone = anyGone || (PartView(part) && !PartAlive(part));
    if (!anyGone) {
        DetachPanel();
    } else {
        SetActPnl(nullptr);
        // Counts down because clearing a parent takes the child out of the list being walked;
        // counting up would skip its neighbour.
        for (int i = ControlCount() - 1; i >= 0; --i) {
            TControl* c = Controls(i);
            if (c->Owner() == this) continue;
            c->SetVisible(false);
            c->SetParent(nullptr);
        }
    }
}

void TFmHV470SingleCustomPanel::InitPanel(TFmHV470SingleInputPanel* input, TFmHV470SingleBusPanel* bus,
                                          TFmHV470SingleMatrixPanel* matrix) {
    InputView = input;
    BusView = bus;
    MatrixView = matrix;
    // Taken while the views exist, so later code can learn of a view's end without following its
    // pointer.
    for (int part = 0; part < kParts; ++part)
        if (PartView(part)) alive_[part] = PartView(part)->AliveToken();
}

void TFmHV470SingleCustomPanel::InitPanel(PartBuilder build) { build_ = std::move(build); }

TSingleViewBase* TFmHV470SingleCustomPanel::PartView(int part) const {
    switch (part) {
        case 0: return InputView;
        case 1: return BusView;
        case 2: return MatrixView;
        default: return nullptr;
    }
}

bool TFmHV470SingleCustomPanel::PartAlive(int part) const { return PartView(part) && !alive_[part].expired(); }

// Returns a part's view, building it on first need. A part outside 0-2, a builder that fails and a
// view since destroyed all give null.
TSingleViewBase* TFmHV470SingleCustomPanel::MadePart(int part) {
    if (part < 0 || part >= kParts) return nullptr;
    if (!PartView(part) && build_ && !buildAsked_[part]) {
        // Set before the call, so a builder that returns null, or leads back here while it runs,
        // is not asked again for this part.
        buildAsked_[part] = true;
        TSingleViewBase* made = build_(part);
        switch (part) {
            case 0: InputView = dynamic_cast<TFmHV470SingleInputPanel*>(made); break;
            case 1: BusView = dynamic_cast<TFmHV470SingleBusPanel*>(made); break;
            default: MatrixView = dynamic_cast<TFmHV470SingleMatrixPanel*>(made); break;
        }
        if (PartView(part)) alive_[part] = PartView(part)->AliveToken();
        // AttachPanel ran before this view existed, so it has to be lent here to become a child
        // like the others.
        if (lending_) Lend(part);
    }
    return PartAlive(part) ? PartView(part) : nullptr;
}

TSingleViewBase* TFmHV470SingleCustomPanel::BorrowedPart(int part) {
    TSingleViewBase* view = MadePart(part);
    return view && view->Parent() == this ? view : nullptr;
}

// Sorts by channel range: 0-47 give 0, 48-63 give 1, 64 and 65 give 3. MAIN L/R (83, 84) give -1,
// which callers must test before using it as an index.
int TFmHV470SingleCustomPanel::GetChType(int ch) {
    if (Hv470Ch::Input.Holds(ch)) return 0;
    if (Hv470Ch::Bus.Holds(ch)) return 1;
    if (IsRevCh(ch)) return 3;
    if (ch == Hv470Ch::TbOsc) return 4;
    if (IsMatrixCh(ch)) return 2;
    if (ch == Hv470Ch::Ch85) return 5;
    return -1;
}

// --- Loading a channel ----------------------------------------------------------------------

void TFmHV470SingleCustomPanel::LoadSlots() {
    // A layer number outside 0-3 empties the slots instead of reading outside the layer table. For
    // a valid layer CurData must already be set.
    for (int i = 0; i < 16; ++i)
        CustomChs[i] = DisplayPart >= 0 && DisplayPart <= 3 ? CurData->CustomLayerCh[DisplayPart][i] : 255;
}

void TFmHV470SingleCustomPanel::SetChData(int ch, GST_CMN_CURRENT_DATA_FMT_HV470& cur,
                                          GST_PKT_METER_DISTRIBUTION_FMT_HV470& meter,
                                          GST_CMN_SYSTEM_DATA_FMT_HV470& sys, GST_CMN_SYSTEM_DATA_2_FMT_HV470& sys2) {
    CurData = &cur;
    MeterData = &meter;
    SysData = &sys;
    SysData2 = &sys2;
    if (ch < 0 || ch >= Hv470Ch::Count) ch = GetCH();
    LoadSlots();
    SetCH(ch);
    ShowChannel(ch);
}

void TFmHV470SingleCustomPanel::SetChData(int ch, const GST_CMN_CURRENT_DATA_FMT_HV470* cur,
                                          const GST_PKT_METER_DISTRIBUTION_FMT_HV470* meter,
                                          const GST_CMN_SYSTEM_DATA_FMT_HV470* sys,
                                          const GST_CMN_SYSTEM_DATA_2_FMT_HV470* sys2) {
    if (!cur || !meter || !sys || !sys2) return;
    SetChData(ch, const_cast<GST_CMN_CURRENT_DATA_FMT_HV470&>(*cur),
              const_cast<GST_PKT_METER_DISTRIBUTION_FMT_HV470&>(*meter),
              const_cast<GST_CMN_SYSTEM_DATA_FMT_HV470&>(*sys), const_cast<GST_CMN_SYSTEM_DATA_2_FMT_HV470&>(*sys2));
}

void TFmHV470SingleCustomPanel::DrawModule(int ch) {
    if (ch != GetCH() || !Loaded()) return;
    SetChData(ch, *CurData, *MeterData, *SysData, *SysData2);
}

void TFmHV470SingleCustomPanel::ShowBorrowed(TSingleViewBase* shown) {
    // A view already shown keeps its place and header, so going from one input to another moves no
    // control.
    if (!shown->Visible()) {
        SetActPnl(shown);
        shown->SetLeft(0);
        shown->SetVisible(true);
    }
    for (int part = 0; part < kParts; ++part) {
        TSingleViewBase* other = PartAlive(part) ? PartView(part) : nullptr;
        if (!other || other == shown) continue;
        other->SetLeft(Width() + 1);
        other->SetVisible(false);
    }
}

// Fills the view before ShowBorrowed brings it in, so it does not appear with another channel's
// values. Channel 64, for example, is kind 3, goes to part 1 and is loaded by SetBusChData. On
// false the view shown before stays.
bool TFmHV470SingleCustomPanel::ChangePanel(int ch) {
    const int kind = GetChType(ch);
    if (kind == -1 || !lending_ || !Loaded()) return false;
    // Bus, REV, talkback/oscillator and channel 85 are all shown by the bus view.
    const int part = kind == 0 || kind == 2 ? kind : 1;
    TSingleViewBase* view = BorrowedPart(part);
    if (!view) return false;
    if (part == 0) InputView->SetInputChData(ch, *CurData, *MeterData, *SysData, *SysData2);
    else if (part == 2) MatrixView->SetMatrixChData(ch, *CurData, *MeterData, *SysData2);
    else BusView->SetBusChData(ch, *CurData, *MeterData);
    ShowBorrowed(view);
    OptSwitch->SetPanelVisible(!IsRevCh(ch) && ch != Hv470Ch::TbOsc);
    return true;
}

void TFmHV470SingleCustomPanel::ShowChannel(int ch) {
    // A view that was loaded has its panels filled, and is the only one
    // shown: only the header is left to refresh.
    if (!ChangePanel(ch)) return Refresh();
    // SetVisible comes here without SetChData, so the slots are read again before RefreshCh looks
    // up the spin position in them.
    LoadSlots();
    RefreshCh();
}

// Moves this view's four header controls onto the given view, or home for null. Their owner does
// not change, so they must be taken back before the host leaves or is freed.
void TFmHV470SingleCustomPanel::SetActPnl(THvCustomControl* pnl) {
    ActPnl = pnl;
    TWinControl* host = pnl ? static_cast<TWinControl*>(pnl) : this;
    for (TControl* c : std::initializer_list<TControl*>{ChNameLabel, ChKindLabel, ChSpin, OptSwitch})
        c->SetParent(host);
}

// --- Borrowing -----------------------------------------------------------------------------

std::array<TControl*, 4> TFmHV470SingleCustomPanel::HeaderOf(int part) const {
    // Follows the view pointers directly, so Lend and GiveBack check PartAlive first. The bus view
    // has a kind combo where the others have a kind label.
    switch (part) {
        case 0: return {InputView->ChSpin, InputView->ChKindLabel, InputView->ChNameLabel, InputView->OptSwitch};
        case 1: return {BusView->ChSpin, BusView->ChNameLabel, BusView->ChKindCombo, BusView->OptSwitch};
        default: return {MatrixView->ChSpin, MatrixView->ChKindLabel, MatrixView->ChNameLabel, MatrixView->OptSwitch};
    }
}

// Clearing the parents of the header places is also a signal: the input view's Refresh and
// SetVisible look at the spin's parent to learn that the view is lent.
void TFmHV470SingleCustomPanel::Lend(int part) {
    if (!PartAlive(part)) return;
    TSingleViewBase* view = PartView(part);
    // Already lent, as when this view is shown again after hiding; a second pass would hide the
    // view in use.
    if (view->Parent() == this) return;
    // The header places go first: a view just made is no window's child
    // yet, and what leaves it then leaves its own small focus chain, not the
    // main window's whole one.
    for (TControl* c : HeaderOf(part)) c->SetParent(nullptr);
    // Parked behind this view's own controls until it shows a channel.
    view->SetVisible(false);
    ParkAt(view, Width() + 1, this);
    view->SendToBack();
}

// Undoes Lend: the view goes, hidden, to this view's place on its parent page, and its own header
// controls return last. Hiding it while they are still off keeps the input view from resetting its
// switches.
void TFmHV470SingleCustomPanel::GiveBack(int part) {
    if (!PartAlive(part)) return;
    TSingleViewBase* view = PartView(part);
    if (view->Parent() == Parent()) return;
    view->SetVisible(false);
    view->SetTop(Top());
    view->SetLeft(Left());
    view->SetParent(Parent());
    for (TControl* c : HeaderOf(part)) c->SetParent(view);
}

void TFmHV470SingleCustomPanel::AttachPanel() {
    // Lend passes over parts not made yet; this flag makes MadePart lend them when they come.
    lending_ = true;
    for (int part = 0; part < kParts; ++part) Lend(part);
}

void TFmHV470SingleCustomPanel::DetachPanel() {
    // Comes first because the header controls are children of the borrowed view and would leave
    // with it.
    SetActPnl(nullptr);
    lending_ = false;
    for (int part = 0; part < kParts; ++part) GiveBack(part);
    OptSwitch->SetBtnState(false);
}

// --- Header and panels -----------------------------------------------------------------------

void TFmHV470SingleCustomPanel::Refresh() {
    const int ch = GetCH();
    if (ch < 0 || ch >= Hv470Ch::Count || !CurData) return;
    LoadSlots();
    RefreshCmp();
    RefreshCh();
}

void TFmHV470SingleCustomPanel::RefreshCmp() {
    if (PartAlive(0) && InputView->Visible()) InputView->RefreshPanel();
    if (PartAlive(1) && BusView->Visible()) BusView->RefreshPanel();
    if (PartAlive(2) && MatrixView->Visible()) MatrixView->RefreshPanel();
}

void TFmHV470SingleCustomPanel::RefreshCh() {
    if (!ActPnl || !CurData) return;
    const int ch = GetCH();
    // The names of MAIN L/R are not the data's.
    LoadNames(NameTableOf(ChNames), 0, 83, *CurData, 0, 16);
    LoadNames(NameTableOf(ChNames), 85, 1, *CurData, 85, 16);
    // Channels without a kind (MAIN L/R) have no caption.
    const int kind = GetChType(ch);
    ChKindLabel->SetCaption(kind >= 0 ? ChKindCaptions[kind] : "");
    // The header controls are children of the borrowed view, so that view's image has to be
    // redrawn, not this one's.
    ActPnl->RefreshCmpImg(ChKindLabel);
    // The position is a slot but the text is the number within the kind: channel 50 in slot 4 puts
    // the spin at 4 and shows 3. A channel in no slot gives -1.
    ChSpin->SetPosition(static_cast<short>(GetCustomIdx(ch)));
    ChSpin->SetMin(0);
    ChSpin->SetMax(15);
    ChSpin->SetEditstr(ChDispText(ch));
    ChNameLabel->SetCaption(UnicodeString(NameOf(NameTableOf(ChNames), ch)));
    ActPnl->RefreshCmpImg(ChNameLabel);
    ActPnl->Invalidate(ChNameLabel);
    ActPnl->Invalidate(ChKindLabel);
    ActPnl->Invalidate(ChSpin);
    ActPnl->Invalidate(OptSwitch);
}

// For a stereo channel either half will do: if 50 and 51 are a pair and a slot holds 50, asking
// for 51 finds it. Otherwise partner equals ch and both tests agree. With duplicates the lowest
// slot wins.
int TFmHV470SingleCustomPanel::GetCustomIdx(int ch) {
    int partner = ch;
    if (CurData && IsStereoConsoleCh(*CurData, ch)) partner = GetPairCh(ch);
    for (int i = 0; i < 16; ++i)
        if (static_cast<int>(CustomChs[i]) == ch || static_cast<int>(CustomChs[i]) == partner) return i;
    return -1;
}

void TFmHV470SingleCustomPanel::SetChName(const GST_CMN_CURRENT_DATA_FMT_HV470& cur) {
    LoadNames(NameTableOf(ChNames), 0, kHv470ConsoleChCount, cur, 0, 16);
    Refresh();
}

TEqPanel* TFmHV470SingleCustomPanel::GetEqPanel() {
    switch (GetChType(GetCH())) {
        case 0: return PartAlive(0) ? InputView->EqPanel : nullptr;
        case 2: return PartAlive(2) ? MatrixView->EqPanel : nullptr;
        default: return nullptr;
    }
}

void TFmHV470SingleCustomPanel::NameCommitted(const AnsiString& name) {
    StoreName(NameTableOf(ChNames), GetCH(), name.c_str(), 16);
    // The handler may destroy this view, so the token is taken first and no member is touched once
    // it has expired.
    auto alive = AliveToken();
    RaiseNameChange(name);
    if (alive.expired()) return;
    // The names come back from the current data, where the main window's
    // handler has stored the new one.
    RefreshCh();
}

// --- Edits, locks, visibility ----------------------------------------------------------------

void TFmHV470SingleCustomPanel::ExitEdit() {
    for (int part = 0; part < kParts; ++part)
        if (PartAlive(part) && PartView(part)->Visible()) PartView(part)->ExitEdit();
    CloseNameEdit();
}

void TFmHV470SingleCustomPanel::SetInsEnable(bool v) {
    if (v == insEnable_) return;
    insEnable_ = v;
    if (PartAlive(0) && InputView->Visible()) InputView->GainPanel->SetInsEnable(v);
    if (PartAlive(1) && BusView->Visible()) BusView->GainPanel->SetInsEnable(v);
}

void TFmHV470SingleCustomPanel::SetVisible(bool v) {
    if (v == Visible()) return;
    TControl::SetVisible(v);
    if (v) {
        // Has to precede ShowChannel, which loads no view while lending_ is false.
        AttachPanel();
        CreateCmpImg();
        ShowChannel(GetCH());
        RefreshCmpImg(nullptr);
        Invalidate();
    } else {
        DeleteCmpImg();
    }
}

void TFmHV470SingleCustomPanel::CreateWnd() {
    TSingleViewBase::CreateWnd();
    ChSpin->SetVisible(true);
    ChSpin->SetMin(0);
    ChSpin->SetMax(15);
    ChSpin->SetPosition(0);
    OptSwitch->SetVisible(true);
    OptSwitch->SetBtnState(false);
    RefreshCmpImg(nullptr);
}

// Plain black is enough: the borrowed view lies over this one from (0, 0), and the input view, for
// one, paints its own header band.
void TFmHV470SingleCustomPanel::RefreshBack() { FillBackRect(TRect(0, 0, Width(), Height()), clBlack); }
