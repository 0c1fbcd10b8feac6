/*
 * Shows the custom layer's active channel inside one of three borrowed views and puts its own
 * header controls into the view shown. SetChData stores the record pointers, copies the slot
 * channels and sets the channel; ChangePanel then picks and loads a view by GetChType, and Refresh
 * redraws that view and the header. InitPanel and AttachPanel have to come first, because
 * ChangePanel does nothing until all three views are children of this one. A load on a hidden page
 * still keeps its channel and records, and SetVisible(true) attaches the views and shows that
 * channel. The name and spin text tables are static, so all instances share them.
 */
#include "Singlecustompanel.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Chnumber.h"
#include "Oldviewdata.h"

namespace {

// Copies at most size bytes into a zeroed entry. A text as long as the entry, such as "BUS14" or
// "TBOSC" in the 5-byte names, gets no terminating zero, so readers must pass the width along, as
// RefreshCh does with StripName.
void SetEntry(char* entry, std::size_t size, const char* text) {
    std::memset(entry, 0, size);
    std::memcpy(entry, text, std::min(size, std::strlen(text)));
}

// Fills both tables during static initialization. The ladder tests upper bounds alone, so its
// branches must stay in ascending channel order. Channel 33 passes the input test, lands in the
// bus branch with index 1 and gets "BUS2" and "2".
struct CustomTablesInit {
    CustomTablesInit() {
        char text[16];
        for (int ch = 0; ch < 77; ++ch) {
            char* name = TSingleCustomPanel::CustomChNames[ch];
            char* spin = TSingleCustomPanel::CustomSpinTexts[ch];
            if (ch <= OldCh::Input.Last) {
                std::snprintf(text, sizeof text, "IN%d", ch + 1);
                SetEntry(name, 5, text);
                std::snprintf(text, sizeof text, "%d", ch + 1);
                SetEntry(spin, 8, text);
            } else if (ch <= OldCh::Bus.Last) {
                std::snprintf(text, sizeof text, "BUS%d", OldCh::Bus.IndexOf(ch) + 1);
                SetEntry(name, 5, text);
                std::snprintf(text, sizeof text, "%d", OldCh::Bus.IndexOf(ch) + 1);
                SetEntry(spin, 8, text);
            } else if (ch <= OldCh::Main.Last) {
                SetEntry(name, 5, "MAIN");
                SetEntry(spin, 8, "L,R");
            } else if (ch <= OldCh::Matrix.Last) {
                std::snprintf(text, sizeof text, "MTX%d", OldCh::Matrix.IndexOf(ch) + 1);
                SetEntry(name, 5, text);
                std::snprintf(text, sizeof text, "%d", OldCh::Matrix.IndexOf(ch) + 1);
                SetEntry(spin, 8, text);
            } else if (ch <= OldCh::TbAnnAir.Last) {
                // Both arrays follow the channel order from 64: TB/OSC, ANN, AIR left, AIR right.
                // Channel 67 has index 3 and reads "AIR" and "R".
                static const char* const kNames[4] = {"TBOSC", "ANN", "AIR", "AIR"};
                static const char* const kSpins[4] = {"-", "-", "L", "R"};
                SetEntry(name, 5, kNames[OldCh::TbAnnAir.IndexOf(ch)]);
                SetEntry(spin, 8, kSpins[OldCh::TbAnnAir.IndexOf(ch)]);
            } else {
                SetEntry(name, 5, "----");
                SetEntry(spin, 8, "(ERR)");
            }
        }
    }
};

}  // namespace

char TSingleCustomPanel::CustomChNames[77][5];
char TSingleCustomPanel::CustomSpinTexts[77][8];
const char* const TSingleCustomPanel::CustomKindTexts[6] = {"(ERR)",      "Input Ch.", "Bus Ch.",
                                                            "Matrix Ch.", "Air Mic",   "Announce"};

namespace {
const CustomTablesInit customTablesInit;
}

TSingleCustomPanel::TSingleCustomPanel(TComponent* Owner) : TOldSingleView(Owner, "TSingleCustomPanel::Paint", -1) {
    // 255 lies outside channels 0-76, so until the first load GetCustomIdx finds no slot for a
    // console channel.
    for (auto& ch : CustomChs) ch = 255;
    BuildOldHeader(0, 31, 0, false, "");
    ChSpin->SetBtnEnabled(0);
    MakeKindLabel("", true);
}

TSingleCustomPanel::~TSingleCustomPanel() {
    // The borrowed views are the owner's: they leave with their headers,
    // and this view's header comes home to go with it.
    SetActPnl(nullptr);
    for (int i = 0; i < 3; ++i) {
        TOldSingleView* v = Views(i);
        // A view that DetachPanel has already given back has another parent and is left alone.
        // Once one view is gone, Views returns null for all three, so no freed view is touched
        // here.
        if (v && v->Parent() == this) {
            v->SetParent(nullptr);
            v->RestoreHeader();
        }
    }
}

void TSingleCustomPanel::CreateWnd() {
    TOldSingleView::CreateWnd();
    ChSpin->SetVisible(true);
    ChSpin->SetMin(0);
    ChSpin->SetMax(31);
    ChSpin->SetPosition(0);
    OptSwitch->SetVisible(true);
    OptSwitch->SetBtnState(false);
    RefreshCmpImg(nullptr);
}

// The alive tokens are held weakly: this view can tell that a borrowed view was destroyed without
// owning it. All three pointers must be non-null, otherwise ViewsAlive stays false and nothing is
// attached or shown.
void TSingleCustomPanel::InitPanel(TSingleInputPanel* input, TSingleBusPanel* bus, TSingleMatrixPanel* matrix) {
    InputView = input;
    BusView = bus;
    MatrixView = matrix;
    if (input) inputAlive_ = input->AliveToken();
    if (bus) busAlive_ = bus->AliveToken();
    if (matrix) matrixAlive_ = matrix->AliveToken();
}

bool TSingleCustomPanel::ViewsAlive() const {
    return InputView && BusView && MatrixView && !inputAlive_.expired() && !busAlive_.expired() &&
           !matrixAlive_.expired();
}

// Indexes 0-2 match the first three results of GetChType. Any other index falls to the matrix
// view, so callers keep to 0-2.
TOldSingleView* TSingleCustomPanel::Views(int i) const {
    if (!ViewsAlive()) return nullptr;
    switch (i) {
        case 0: return InputView;
        case 1: return BusView;
        default: return MatrixView;
    }
}

bool TSingleCustomPanel::AllBorrowed() const {
    for (int i = 0; i < 3; ++i)
        if (!Views(i) || Views(i)->Parent() != this) return false;
    return true;
}

// AIR and ANN have kinds of their own for the caption's sake; ChangePanel sends both to the bus
// view. Channel 66 gives 3, which reads "Air Mic" from CustomKindTexts[4]. MAIN and TB/OSC match
// no test and give -1.
int TSingleCustomPanel::GetChType(int Ch) {
    if (OldCh::Input.Holds(Ch)) return 0;
    if (OldCh::Bus.Holds(Ch)) return 1;
    if (OldCh::Matrix.Holds(Ch)) return 2;
    if (OldCh::Air.Holds(Ch)) return 3;
    if (Ch == OldCh::Ann) return 4;
    return -1;
}

int TSingleCustomPanel::GetCh(int Index) { return Index >= 0 && Index < 32 ? static_cast<int>(CustomChs[Index]) : 255; }

int TSingleCustomPanel::GetCustomIdx(int Ch) {
    int partner = -1;
    // A pair starts on an even channel, so 4 looks for 5 and 5 looks for 4. A stereo pair entered
    // in a slot under one side is thus found from the other side too. Without a load or a pair,
    // partner stays -1.
    if (CurData && OldStereoCh(*CurData, Ch)) partner = Ch % 2 ? Ch - 1 : Ch + 1;
    for (int i = 0; i < 32; ++i) {
        int c = static_cast<int>(CustomChs[i]);
        if (c == Ch || c == partner) return i;
    }
    return -1;
}

// Every kind other than input and matrix gets the bus view's EQ panel, even -1. The result is null
// while the views are missing, so callers have to test it.
TEqPanel* TSingleCustomPanel::GetEqPanel() {
    if (!ViewsAlive()) return nullptr;
    switch (GetChType(GetCH())) {
        case 0: return InputView->EqPanel;
        case 2: return MatrixView->EqPanel;
        default: return BusView->EqPanel;
    }
}

// --- Borrowing --------------------------------------------------------------------------------------

void TSingleCustomPanel::AttachPanel() {
    // Views that are already children are skipped, so a repeated call changes nothing. Hiding the
    // view matters beyond looks: ShowOnly acts just on a hidden view, and one left visible would
    // get neither the header nor Left 0.
    for (int i = 0; i < 3; ++i) {
        TOldSingleView* v = Views(i);
        if (!v || v->Parent() == this) continue;
        v->SetVisible(false);
        v->SetTop(0);
        v->SetLeft(Width() + 1);
        v->SetParent(this);
        v->SendToBack();
        v->RemoveHeader();
    }
}

void TSingleCustomPanel::DetachPanel() {
    // The header controls may be children of the shown view. They come back first, or they would
    // move to the parent along with that view.
    SetActPnl(nullptr);
    for (int i = 0; i < 3; ++i) {
        TOldSingleView* v = Views(i);
        if (!v || v->Parent() == Parent()) continue;
        v->SetVisible(false);
        // The view takes this page's own position, since both now have the same parent.
        v->SetTop(Top());
        v->SetLeft(Left());
        v->SetParent(Parent());
        v->RestoreHeader();
    }
    OptSwitch->SetBtnState(false);
}

// Moves the four header controls together and remembers their host. It draws nothing; RefreshCh
// fills and repaints them afterwards.
void TSingleCustomPanel::SetActPnl(THvCustomControl* p) {
    ActPnl = p;
    TWinControl* home = p ? static_cast<TWinControl*>(p) : this;
    for (TControl* c : {static_cast<TControl*>(ChNameLabel), static_cast<TControl*>(ChKindLabel),
                        static_cast<TControl*>(ChSpin), static_cast<TControl*>(OptSwitch)})
        c->SetParent(home);
}

// A view that is already visible has the header and its place, so nothing moves when the channel
// changes within one kind. For a hidden view the header goes in before the view appears. The
// pointer is used untested, so the caller must have checked the views, as ChangePanel does with
// AllBorrowed.
void TSingleCustomPanel::ShowOnly(TOldSingleView* shown) {
    if (!shown->Visible()) {
        SetActPnl(shown);
        shown->SetLeft(0);
        shown->SetVisible(true);
        for (int i = 0; i < 3; ++i) {
            TOldSingleView* v = Views(i);
            if (v == shown) continue;
            v->SetLeft(Width() + 1);
            v->SetVisible(false);
        }
    }
}

void TSingleCustomPanel::ChangePanel(int Ch) {
    const int type = GetChType(Ch);
    // Leaves the view shown untouched for a channel without a view, and also before the views are
    // attached. That makes it harmless to load data while the page is hidden.
    if (type == -1 || !AllBorrowed()) return;
    if (!CurData || !MeterData || !SysData || !SysData2) return;
    if (type == 0) {
        ShowOnly(InputView);
        InputView->SetInputChData(Ch, *CurData, *MeterData, *SysData, *SysData2);
    } else if (type == 2) {
        ShowOnly(MatrixView);
        MatrixView->SetMatrixChData(Ch, *CurData, *MeterData, *SysData2);
    } else {
        ShowOnly(BusView);
        BusView->SetBusChData(Ch, *CurData, *MeterData);
    }
}

// --- Loading ---------------------------------------------------------------------------------------

void TSingleCustomPanel::SetChData(int Ch, const GST_CMN_CURRENT_DATA_FMT& cur,
                                   const GST_PKT_METER_DISTRIBUTION_FMT& meter, const GST_CMN_SYSTEM_DATA_FMT& sys,
                                   const GST_CMN_SYSTEM_DATA_2_FMT& sys2) {
    // The records are kept by address, not copied: they must stay valid until another load
    // replaces them, because Refresh and DrawModule read them later.
    CurData = &cur;
    MeterData = &meter;
    SysData = &sys;
    SysData2 = &sys2;
    if (Ch < 0 || Ch >= kOldChannels) Ch = GetCH();
    for (int i = 0; i < 32; ++i) CustomChs[i] = cur.CustomLayerCh[i];
    // The channel must be set before Refresh, which takes it from GetCH for the slot, the caption
    // and the name.
    SetCH(Ch);
    ChangePanel(Ch);
    Refresh();
}

void TSingleCustomPanel::SetChData(int Ch, const GST_CMN_CURRENT_DATA_FMT* cur,
                                   const GST_PKT_METER_DISTRIBUTION_FMT* meter, const GST_CMN_SYSTEM_DATA_FMT* sys,
                                   const GST_CMN_SYSTEM_DATA_2_FMT* sys2) {
    if (cur && meter && sys && sys2) SetChData(Ch, *cur, *meter, *sys, *sys2);
}

void TSingleCustomPanel::DrawModule(int Ch) {
    if (Ch == GetCH() && CurData && MeterData && SysData && SysData2)
        SetChData(Ch, *CurData, *MeterData, *SysData, *SysData2);
}

void TSingleCustomPanel::Refresh() {
    const int ch = GetCH();
    if (ch < 0 || ch >= kOldChannels || !CurData) return;
    // The slots are read again from the stored record, so a Refresh by itself picks up a changed
    // custom layer.
    for (int i = 0; i < 32; ++i) CustomChs[i] = CurData->CustomLayerCh[i];
    RefreshCmp();
    RefreshCh();
}

void TSingleCustomPanel::RefreshCmp() {
    if (!ViewsAlive()) return;
    if (InputView->Visible()) InputView->RefreshPanel();
    if (BusView->Visible()) BusView->RefreshPanel();
    if (MatrixView->Visible()) MatrixView->RefreshPanel();
}

void TSingleCustomPanel::RefreshCh() {
    // The view shown may have gone with the others: the header comes home.
    if (ActPnl && !ViewsAlive()) SetActPnl(nullptr);
    if (!ActPnl) return;
    const int ch = GetCH();
    if (ch < 0 || ch >= kOldChannels) return;
    const int slot = GetCustomIdx(ch);
    const int type = GetChType(ch);
    if (CurData) {
        // Channels 0-63 take the first 5 bytes of their names from the data, except MAIN, which
        // keeps its fixed text. Channels from 64 on keep what the table holds.
        for (int c = 0; c < 64; ++c)
            if (!OldCh::Main.Holds(c)) std::memcpy(CustomChNames[c], CurData->ChName[c], 5);
    }
    ChKindLabel->SetCaption(CustomKindTexts[type + 1]);
    ActPnl->RefreshCmpImg(ChKindLabel);
    ChSpin->SetMin(0);
    ChSpin->SetMax(31);
    // The position carries the slot while the text shows the channel's number within its kind.
    // Channel 34 in slot 5 gives position 5 and text "3".
    ChSpin->SetPosition(static_cast<short>(slot));
    ChSpin->SetEditstr(StripName(CustomSpinTexts[ch], 8));
    ChNameLabel->SetCaption(UnicodeString(StripName(CustomChNames[ch], 5)));
    ActPnl->RefreshCmpImg(ChNameLabel);
    // The controls are children of the shown view at this point, so the repaint is asked of ActPnl
    // and not of this view.
    for (TControl* c : {static_cast<TControl*>(ChNameLabel), static_cast<TControl*>(ChKindLabel),
                        static_cast<TControl*>(ChSpin), static_cast<TControl*>(OptSwitch)})
        ActPnl->Invalidate(c);
}

// --- Own state --------------------------------------------------------------------------------------

void TSingleCustomPanel::ExitEdit() {
    for (int i = 0; i < 3; ++i)
        if (Views(i) && Views(i)->Visible()) Views(i)->ExitEdit();
    CloseNameEdit();
}

void TSingleCustomPanel::SetInsEnable(bool v) {
    if (v == insEnable_) return;
    insEnable_ = v;
    if (!ViewsAlive()) return;
    if (InputView->Visible()) InputView->SetInsEnable(v);
    if (BusView->Visible()) BusView->SetInsEnable(v);
}

void TSingleCustomPanel::SetVisible(bool v) {
    if (v == visible_) return;
    visible_ = v;
    TControl::SetVisible(v);
    if (v) {
        // Attaching comes before ChangePanel, which returns early unless all three views are
        // children. Hiding the page leaves them attached; DetachPanel is what gives them back.
        AttachPanel();
        CreateCmpImg();
        ChangePanel(GetCH());
        Refresh();
        RefreshCmpImg(nullptr);
        Invalidate();
    } else {
        DeleteCmpImg();
    }
}

void TSingleCustomPanel::RefreshBack() { FillBack({}); }

bool TSingleCustomPanel::NameEditRefused() {
    // ANN and AIR keep their fixed names.
    return GetCH() >= OldCh::Ann && GetCH() <= OldCh::Air.Last;
}

void TSingleCustomPanel::CommitOldName(const AnsiString& name) {
    const int ch = GetCH();
    if (ch >= 0 && ch < kOldChannels) StoreNameEntry(CustomChNames[ch], 5, name);
    // The owner writes the name into the data, which RefreshCh reads back.
    RaiseNameChange(name);
    // For channels 0-63 other than MAIN this copies the names from the data over the table again.
    // If the record was not changed in RaiseNameChange, the label returns to the old name.
    RefreshCh();
}
