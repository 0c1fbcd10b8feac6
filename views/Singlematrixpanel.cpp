/*
 * Shows one matrix output as a page of parameter panels and keeps the table of the sixteen matrix
 * names. SetMatrixChData stores pointers to the caller's records, then refreshes the header and
 * feeds the panels; the Draw methods repeat parts of that load for the channel shown. A choice at
 * the spin goes through ChooseNumber, which updates the header and reports the change but feeds no
 * panel itself. The records must outlive their use here, since later repaints read them through
 * the stored pointers.
 */
#include "Singlematrixpanel.h"

#include <cstdio>
#include <cstring>

#include "Chmap.h"
#include "Chnumber.h"
#include "Oldviewdata.h"

namespace {

// Fills the name table during static initialisation, before a page is built from it. The space in
// the one-digit form keeps all defaults four characters long: i = 8 gives "MT 9", i = 9 gives
// "MT10".
struct MatrixNamesInit {
    MatrixNamesInit() {
        for (int i = 0; i < 16; ++i) {
            char* entry = TSingleMatrixPanel::Hv680MatrixNames[i];
            std::memset(entry, 0, 32);
            std::snprintf(entry, 32, i < 9 ? "MT %d" : "MT%d", i + 1);
        }
    }
};

}  // namespace

char TSingleMatrixPanel::Hv680MatrixNames[16][32];

namespace {
const MatrixNamesInit matrixNamesInit;
}

TSingleMatrixPanel::TSingleMatrixPanel(TComponent* Owner) : TOldSingleView(Owner, "TSingleMatrixPanel::Paint", 0) {
    DynPanel = AddPanel(new TDynPanel(this), 149, 44);
    EqPanel = AddPanel(new TEqPanel(this), 445, 44);
    DlyPanel = AddPanel(new TDlyPanel(this), 885, 257);
    MatrixPanel = AddPanel(new TMatrixPanel(this), 1003, 44);
    AssignPanel = AddPanel(new TAssignPanel(this), 885, 435);
    BuildOldHeader(1, 16, static_cast<short>(KindChNum), true, StripName(Hv680MatrixNames[KindChNum - 1], 32));
    MakeKindLabel("Matrix Ch.", false);
}

TSingleMatrixPanel::~TSingleMatrixPanel() = default;

void TSingleMatrixPanel::CreateWnd() {
    TOldSingleView::CreateWnd();
    AssignPanel->SetChData(ChNum(), 1, 0);
    ChSpin->SetVisible(true);
    OptSwitch->SetVisible(true);
    ChKindLabel->SetVisible(true);
    RefreshCmpImg(nullptr);
}

bool TSingleMatrixPanel::IsDelayAssign(int Ch) { return OldDelaySource(SysData2, Ch); }

void TSingleMatrixPanel::ReleaseSwitches() {
    TOldSingleView::ReleaseSwitches();
    DynPanel->LibSwitch->SetBtnState(false);
    for (TSwPanel* sw : EqPanel->SwPanels) sw->SetBtnState(false);
}

void TSingleMatrixPanel::ExitEdit() {
    DynPanel->HideEditBox();
    EqPanel->HideEditBox();
    DlyPanel->HideEditBox();
    MatrixPanel->HideEditBox();
    TOldSingleView::ExitEdit();
}

void TSingleMatrixPanel::SetMatrixChData(int Ch, const GST_CMN_CURRENT_DATA_FMT& cur,
                                         const GST_PKT_METER_DISTRIBUTION_FMT& meter,
                                         const GST_CMN_SYSTEM_DATA_2_FMT& sys2) {
    SetChNum(Ch);
    // The start value stands if the lookup writes nothing: KindChNum then becomes 128, outside
    // 1-16, and Refresh shows an empty name instead of reading past the table.
    int number = 127;
    ChIndexToTypeNo(ChNum(), 1, nullptr, &number);
    KindChNum = number + 1;
    CurData = &cur;
    MeterData = &meter;
    SysData2 = &sys2;
    Refresh();
    RefreshPanel();
}

void TSingleMatrixPanel::DrawModule(int Ch) {
    // The stored records are handed back in, so a full repaint takes the same path as a first
    // load. Before that first load the pointers are null and nothing happens.
    if (Ch == GetCH() && CurData && MeterData && SysData2) SetMatrixChData(Ch, *CurData, *MeterData, *SysData2);
}

void TSingleMatrixPanel::DrawEqPanel(int Ch) {
    if (Ch == GetCH() && CurData) FeedEq();
}

void TSingleMatrixPanel::DrawDynPanel(int Ch) {
    if (Ch == GetCH() && CurData) FeedDyn();
}

void TSingleMatrixPanel::SetChName(const GST_CMN_CURRENT_DATA_FMT* data) {
    if (!data) return;
    const GST_CMN_CURRENT_DATA_FMT& cur = *data;
    for (int i = 0; i < 16; ++i) StoreNameEntry(Hv680MatrixNames[i], 32, OldChName(cur, OldCh::Matrix.At(i)));
    Refresh();
}

void TSingleMatrixPanel::Refresh() {
    if (!HeaderHome()) return;
    ChSpin->SetPosition(static_cast<short>(KindChNum));
    // Taken before the caption changes, because FollowNameInEdit compares the two to decide
    // whether an open name edit must be reloaded.
    UnicodeString before = ChNameLabel->Caption();
    AnsiString name;
    if (KindChNum >= 1 && KindChNum <= 16) name = StripName(Hv680MatrixNames[KindChNum - 1], 32);
    ChNameLabel->SetCaption(UnicodeString(name));
    FollowNameInEdit(before);
    RefreshCmpImg(nullptr);
}

void TSingleMatrixPanel::CommitOldName(const AnsiString& name) {
    CommitName(NameTableOf(Hv680MatrixNames), KindChNum - 1, name);
}

void TSingleMatrixPanel::ChooseNumber(int number, bool typed) {
    KindChNum = number;
    // The spin counts from 1 and the channel map from 0, hence number - 1. KindChNum is already
    // the new number here, so Refresh picks the matching name row.
    SetChNum(ChTypeNoToIndex(7, number - 1, 1));
    if (typed) ChSpin->SetPosition(static_cast<short>(KindChNum));
    Refresh();
    ChSpin->Invalidate();
    Invalidate(ChNameLabel);
    MakeChNumChangeEvent();
}

void TSingleMatrixPanel::SpinPosChange(IHvBase*, int Pos) {
    // Edits end while KindChNum still means the old matrix; CommitOldName writes to row KindChNum
    // - 1, so a later exit would name the wrong one.
    ExitEdit();
    if (ChNumCheck(Pos) && Pos != KindChNum) ChooseNumber(Pos, false);
}

void TSingleMatrixPanel::OnEditChNumChange(IHvBase*) {
    const int typed = ChSpin->Position();
    if (!ChTextCheck(typed)) {
        // A number outside 1-16, such as 20, is replaced by the current one and no change is
        // reported.
        ChSpin->SetPosition(static_cast<short>(KindChNum));
        return;
    }
    if (typed != KindChNum) ChooseNumber(typed, true);
}

void TSingleMatrixPanel::FeedEq() { FeedEqPanel(EqPanel, *CurData, ChNum()); }

void TSingleMatrixPanel::FeedDyn() { FeedDynPanel(DynPanel, *CurData, MeterData, ChNum(), 4); }

void TSingleMatrixPanel::RefreshPanel() {
    if (!CurData) return;
    const GST_CMN_CURRENT_DATA_FMT& cur = *CurData;
    const int ch = ChNum();
    const GST_CMN_DSPCTL_DSP_INFO& d = OldDspRecord(cur, ch);
    FeedDyn();
    FeedEq();
    FeedDelayPanel(DlyPanel, cur, ch, DelayAssignType(cur, SysData2, ch), d.DlyPanBal);
    // The panel receives a copy, so the live record behind cur is not handed out.
    GST_CMN_DSPCTL_ASSIGN_INFO sources = d.Assign;
    MatrixPanel->SetChData(ch, sources);
}

void TSingleMatrixPanel::RefreshBack() {
    // The areas beside the panels: the header strip, the column left of DynPanel at x 149, and the
    // gap above DlyPanel, which starts at y 257.
    FillBack({Rect(0, 0, Width() - 2, 38), Rect(0, 44, 144, 521), Rect(885, 44, 999, 250)});
}
