/*
 * Shows one matrix channel as a row of parameter panels under a header, and keeps both in step
 * with the channel number. SetMatrixChData keeps pointers to the caller's records, then Refresh
 * fills the header and RefreshPanel feeds the panels; the Draw methods repeat part of that work
 * for the channel shown. kindChNum_ (1-16) and chNum_ (the console channel) stand for the same
 * matrix and must change together. A choice on the spin moves both numbers and the header, then
 * ends in ChannelChosen without feeding the panels itself.
 */
#include "Hv470singlematrixpanel.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Appcfg.h"
#include "Chmap.h"
#include "Chtopology.h"
#include "Gdataram.h"
#include "Getdata.h"
#include "Stripview.h"

namespace {

constexpr int kMatrixCount = 16;

}  // namespace

int MatrixEqType(int ch, int m, int t, unsigned char& page) {
    // The page passes through unless a first-page fallback below clears it. With mode 2, matrix 4
    // on page 3 gives Type 14 and keeps page 3, while matrix 12 on page 1 gives Type 2 and page 0.
    page = static_cast<unsigned char>(t);
    if (m < 0 || m > 3) return 18;
    const bool twelveBands = Hv470Ch::Matrix1To8.Holds(ch);
    if (!twelveBands) {
        // Four bands: the band page, and the crossover page when there is one.
        if (m != 0 && t == 3) return 9 + m;
        page = 0;
        return m;
    }
    // On band pages 1 and 2, modes 1 to 3 share one Type; just mode 0 has its own.
    if (t == 1) return m == 0 ? 8 : 16;
    if (t == 2) return m == 0 ? 9 : 17;
    // Mode 0 has no crossover page, so a stored page 3 falls through to Type 4, page 0.
    if (t == 3 && m != 0) return 12 + m;
    page = 0;
    return 4 + m;
}

char TFmHV470SingleMatrixPanel::MatrixNames[16][32];

void TFmHV470SingleMatrixPanel::ResetMatrixNames() {
    std::memset(MatrixNames, 0, sizeof MatrixNames);
    for (int i = 0; i < kMatrixCount; ++i) std::snprintf(MatrixNames[i], sizeof MatrixNames[i], "MT%2d", i + 1);
}

namespace {
// The comma expression runs the fill during static initialisation, so the names stand before a
// view is built in main. MatrixNames has no initialiser of its own that could wipe them
// afterwards.
const bool matrixNamesReady = (TFmHV470SingleMatrixPanel::ResetMatrixNames(), true);
}  // namespace

TFmHV470SingleMatrixPanel::TFmHV470SingleMatrixPanel(TComponent* owner)
    : TChannelViewBase(owner, "TFmHV470SingleMatrixPanel::Paint", 0, false) {
    (void)matrixNamesReady;

    GainPanel = AddPanel(new TGainPanel(this, 3), 0, 44);
    DynPanel = AddPanel(new TDynPanel(this, 3), 149, 44);
    EqPanel = AddPanel(new TEqPanel(this, 3), 445, 44);
    MatrixPanel = AddPanel(new TMatrixPanel(this, 3), 1003, 44);
    for (TMixEx* send : MatrixPanel->MixEx) send->SetEditMaxLength(6);
    AssignPanel = AddPanel(new TAssignPanel(this, 3), 885, 44);
    // AddPanel gets just a position, so the size is set here: 885 + 114 = 999 and 44 + 206 = 250,
    // exactly the first grey block of RefreshBack.
    AssignPanel->SetBounds(885, 44, 114, 206);

    BuildHeader();
    WireSpin(1, 16, kindChNum_);
    ChNameLabel->SetCaption(ShownName());
    ChKindLabel = NewKindLabel("Matrix Ch.");
    ChKindLabel->SetVisible(false);

    InPatchLabel = NewPatchLabel(12);
    InPatchLabel->OnDblClick = [this](TObject* s) { LabelDblClick(s); };
    OutPatchLabel = NewPatchLabel(25);
    OutPatchLabel->OnDblClick = [this](TObject* s) { LabelDblClick(s); };
}

// Edit boxes are closed here, while the panels this view owns still exist.
TFmHV470SingleMatrixPanel::~TFmHV470SingleMatrixPanel() { ExitEdit(); }

// --- Loading a channel ----------------------------------------------------------------------

void TFmHV470SingleMatrixPanel::SetMatrixChData(int ch, GST_CMN_CURRENT_DATA_FMT_HV470& cur,
                                                GST_PKT_METER_DISTRIBUTION_FMT_HV470& meter,
                                                GST_CMN_SYSTEM_DATA_2_FMT_HV470& sys2) {
    // The numbers and record pointers come first because Refresh and RefreshPanel read them. The
    // records are not copied, so they must outlive their use by later redraws.
    SetChNum(ch);
    int number = 0;
    ChIndexToTypeNo(chNum_, 3, nullptr, &number);
    // The type number counts from 0 and the spin from 1: channel 70 gives 3 and so position 4.
    kindChNum_ = number + 1;
    CurData = &cur;
    SysData2 = &sys2;
    MeterData = &meter;

    // The test keeps other channels from indexing the patch table; for them patchOutFocusIoNum_
    // keeps its last value. Despite its name it holds the input source.
    if (IsMatrixCh(chNum_)) {
        patchOutFocusIoNum_ = cur.PatchUnit.InputPatch[chNum_];
        InPatchLabel->SetCaption(UnicodeString(InPatchText(patchOutFocusIoNum_)));
    } else {
        InPatchLabel->SetCaption("---");
    }
    InPatchLabel->SetEnabled(true);
    OutPatchLabel->SetCaption(UnicodeString(OutPatchText(cur.PatchUnit.OutputPatch, chNum_)));
    OutPatchLabel->SetEnabled(true);

    Refresh();
    RefreshPanel();
}

void TFmHV470SingleMatrixPanel::DrawModule(int ch) {
    // The pointers are tested because the reload turns them into references.
    if (ch != GetCH() || !CurData || !MeterData || !SysData2) return;
    SetMatrixChData(ch, *CurData, *MeterData, *SysData2);
}

void TFmHV470SingleMatrixPanel::ShowAssign(unsigned char eqMode) {
    const bool shown = eqMode == 0;
    AssignPanel->SetVisible(shown);
    // A hidden panel is not loaded; the next call with mode 0 brings it up to date. That call also
    // switches MainSwitch off.
    if (!shown) return;
    AssignPanel->SetEnabled(GetAppData()->ConnectMode == CONNECT_MODE_ONLINE);
    AssignPanel->SetChData(chNum_, 3, 0);
    AssignPanel->MainSwitch->SetBtnState(false);
}

void TFmHV470SingleMatrixPanel::FeedGain(const GST_CMN_DSPCTL_DSP_INFO_HV470& d) {
    FeedGainPanel(OutputGainType(StorePatch()), d);
}

void TFmHV470SingleMatrixPanel::FeedDyn(const GST_CMN_DSPCTL_DSP_INFO_HV470& d, int dsp) {
    // dsp stays negative when the channel has no DSP record, and the meters then read 0 instead of
    // indexing before the array. Callers must have checked MeterData.
    int comp = dsp >= 0 ? MeterData->ChMeter[dsp].Dyn2 : 0;
    int gate = dsp >= 0 ? MeterData->ChMeter[dsp].Dyn1 : 0;
    DynPanel->SetChData(chNum_, 16, d.Dynamics, 0, comp, gate);
}

void TFmHV470SingleMatrixPanel::FeedEq(const GST_CMN_DSPCTL_DSP_INFO_HV470& d) {
    const uint8_t* t = CurData->Settings.SngEqBandPage(chNum_);
    unsigned char page = 0;
    // MatrixEqType corrects the local page alone; the page stored in the current data stays as it
    // was.
    int type = MatrixEqType(chNum_, d.Eq.EqMode, t ? *t : 0, page);
    EqPanel->SetChData(chNum_, type, d.Eq, page);
}

void TFmHV470SingleMatrixPanel::RefreshPanel() {
    if (!CurData || !MeterData) return;
    int dsp = -1;
    GST_CMN_DSPCTL_DSP_INFO_HV470 d = Record(dsp);
    GainPanel->SetInsEnable(false);
    ShowAssign(d.Eq.EqMode);
    FeedGain(d);
    FeedDyn(d, dsp);
    FeedEq(d);
    MatrixPanel->SetChData(chNum_, *CurData);
    AssignPanel->RefreshModule();
    // The picture is rebuilt last, once the panels hold their new values.
    RefreshCmpImg(nullptr);
    Invalidate();
}

void TFmHV470SingleMatrixPanel::DrawEqPanel(int ch) {
    if (ch != GetCH() || !CurData) return;
    int dsp = -1;
    FeedEq(Record(dsp));
}

void TFmHV470SingleMatrixPanel::DrawDynPanel(int ch) {
    if (ch != GetCH() || !CurData || !MeterData) return;
    int dsp = -1;
    GST_CMN_DSPCTL_DSP_INFO_HV470 d = Record(dsp);
    FeedDyn(d, dsp);
}

void TFmHV470SingleMatrixPanel::DrawGainPanel(int ch) {
    if (ch != GetCH() || !CurData) return;
    int dsp = -1;
    FeedGain(Record(dsp));
}

// --- Names ------------------------------------------------------------------------------------

void TFmHV470SingleMatrixPanel::SetChName(const GST_CMN_CURRENT_DATA_FMT_HV470& cur) {
    LoadNames(NameTableOf(MatrixNames), 0, kMatrixCount, cur, 67, 17);
    Refresh();
}

UnicodeString TFmHV470SingleMatrixPanel::ShownName() const {
    return UnicodeString(NameOf(NameTableOf(MatrixNames), kindChNum_ - 1));
}

void TFmHV470SingleMatrixPanel::NameCommitted(const AnsiString& name) {
    CommitName(NameTableOf(MatrixNames), kindChNum_ - 1, name);
}

// --- Header --------------------------------------------------------------------------------

void TFmHV470SingleMatrixPanel::Refresh() {
    // Without a parent the spin is on loan to another view along with the header, which must then
    // be left alone.
    if (!ChSpin->Parent()) return;
    ChSpin->SetPosition(static_cast<short>(kindChNum_));
    // The old caption is taken before it is overwritten, since FollowNameInEdit needs it.
    UnicodeString before = ChNameLabel->Caption();
    ChNameLabel->SetCaption(ShownName());
    FollowNameInEdit(before);
    RefreshCmpImg(nullptr);
}

void TFmHV470SingleMatrixPanel::SetVisible(bool v) {
    if (!SwitchVisible(v)) return;
    // Switches are released on showing as well as hiding, but not while the header is on loan.
    if (ChSpin->Parent() == this) {
        OptSwitch->SetBtnState(false);
        DynPanel->LibSwitch->SetBtnState(false);
        EqPanel->SwPanels[0]->SetBtnState(false);
        EqPanel->SwPanels[1]->SetBtnState(false);
    }
    RefreshCmpImg(nullptr);
    Invalidate();
}

void TFmHV470SingleMatrixPanel::ExitEdit() {
    GainPanel->HideEditBox();
    DynPanel->HideEditBox();
    EqPanel->HideEditBox();
    MatrixPanel->HideEditBox();
    CloseNameEdit();
}

void TFmHV470SingleMatrixPanel::CreateWnd() {
    TSingleViewBase::CreateWnd();
    GainPanel->SetEnabled(true);
    GainPanel->SetVisible(true);
    GainPanel->SetInsEnable(insEnable_);
    for (TControl* panel : std::initializer_list<TControl*>{DynPanel, EqPanel, MatrixPanel}) {
        panel->SetEnabled(true);
        panel->SetVisible(true);
    }
    int dsp = GetDspCh(chNum_);
    // The window can be created before a channel is loaded, so the mode comes from the global
    // current data, not CurData. Without a valid DSP channel it counts as 0 and the assignment
    // panel shows.
    ShowAssign(IsValidDspCh(dsp) ? GetCurDataHv470()->DspInfo[dsp].Eq.EqMode : 0);
    ChSpin->SetVisible(true);
    OptSwitch->SetVisible(true);
    ChKindLabel->SetVisible(true);
    RefreshCmpImg(nullptr);
}

void TFmHV470SingleMatrixPanel::RefreshBack() {
    FillBackRect(TRect(0, 0, Width(), Height()), clBlack);
    FillBackRect(TRect(0, 0, Width() - 2, kHeaderBottom), kHeaderColor);
    DrawPatchCaptions();
    FillBackRect(TRect(885, 44, 999, 250), kHeaderColor);
    FillBackRect(TRect(885, 257, 999, 427), kHeaderColor);
    FillBackRect(TRect(885, 435, 999, 521), kHeaderColor);
}

// --- Choosing a channel ----------------------------------------------------------------------

void TFmHV470SingleMatrixPanel::ChooseChannel(int pos, bool setSpin) {
    // Edits close before the number moves: a name committed afterwards would land in the new
    // matrix's entry, as NameCommitted uses kindChNum_.
    ExitEdit();
    kindChNum_ = pos;
    SetChNum(ChTypeNoToIndex(7, pos - 1, 3));
    // Refresh skips a spin that is on loan, so setSpin places it directly.
    if (setSpin) ChSpin->SetPosition(static_cast<short>(kindChNum_));
    Refresh();
    ChannelChosen();
}

void TFmHV470SingleMatrixPanel::SpinPosChange(IHvBase*, int Pos) {
    // Open edits close even when the position is then rejected or unchanged.
    ExitEdit();
    if (Pos < 1 || Pos > kMatrixCount || Pos == kindChNum_) return;
    ChooseChannel(Pos, false);
}

void TFmHV470SingleMatrixPanel::OnEditChNumChange(IHvBase*) {
    int pos = ChSpin->Position();
    // An out-of-range entry such as 17 is replaced by the current number and the channel stays.
    if (pos < 1 || pos > kMatrixCount) {
        ChSpin->SetPosition(static_cast<short>(kindChNum_));
        return;
    }
    if (pos == kindChNum_) return;
    ChooseChannel(pos, true);
}
