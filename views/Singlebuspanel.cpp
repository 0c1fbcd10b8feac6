/*
 * Shows one bus, main, air, announce or TB/OSC channel on a page of panels under a header with a
 * spinner, a kind list and a name. Three values name the same selection and must agree: the
 * channel number, KindIndex and the flat position KindChNum (1 to 19). Loading derives the other
 * two from the channel, the spinner from the position, and the list from the kind. Refresh then
 * redraws the header and RefreshPanel feeds the panels from the current record. The names come
 * from one static table that all instances share.
 */
#include "Singlebuspanel.h"

#include <cstdio>
#include <cstring>

#include "Chmap.h"
#include "Chnumber.h"
#include "Oldviewdata.h"

namespace {

// The first channel and flat-list position of each kind, by KindIndex.
constexpr int kKindFirstCh[5] = {32, 46, 66, 65, 64};
// Positions run 1-14 for the buses, 15 main, 16-17 air, 18 announce and 19 TB/OSC. A member's
// zero-based number is added to its kind's entry, so the second air channel is 16 + 1 = 17.
constexpr int kKindFirstPos[5] = {1, 15, 16, 18, 19};

// The order must match ChKindTable, ChKindNames and both tables above, as KindIndex subscripts
// them all.
enum { kBus, kMain, kAir, kAnn, kTbOsc };

// Gives each position a default name. The space in "BUS %d" is dropped from BUS10 on, so every bus
// name is five characters long. AIR stands twice because positions 16 and 17 share the name.
struct BusNamesInit {
    BusNamesInit() {
        static const char* const kFixed[5] = {"MAIN LR", "AIR", "AIR", "ANN", "TB/OSC"};
        for (int i = 0; i < 19; ++i) {
            char* entry = TSingleBusPanel::Hv680BusNames[i];
            std::memset(entry, 0, 32);
            if (i < 14) std::snprintf(entry, 32, i < 9 ? "BUS %d" : "BUS%d", i + 1);
            else std::strcpy(entry, kFixed[i - 14]);
        }
    }
};

}  // namespace

char TSingleBusPanel::Hv680BusNames[19][32];
const int TSingleBusPanel::ChKindTable[5] = {2, 3, 4, 5, 6};
const char* const TSingleBusPanel::ChKindNames[5] = {"BUS", "MAIN L\u30FBR", "Air Mic", "Announce", "TB/OSC"};

namespace {
const BusNamesInit busNamesInit;
}

TSingleBusPanel::TSingleBusPanel(TComponent* Owner) : TOldSingleView(Owner, "TSingleBusPanel::Paint", 32) {
    GainPanel = AddPanel(new TGainPanel(this), 0, 44);
    DynPanel = AddPanel(new TDynPanel(this), 149, 44);
    EqPanel = AddPanel(new TEqPanel(this), 445, 44);
    DlyPanel = AddPanel(new TDlyPanel(this), 885, 257);
    AuxTbPanel = AddPanel(new TAuxTbPanel(this), 1003, 44);
    AssignPanel = AddPanel(new TAssignPanel(this), 885, 435);
    // KindChNum must already lie in 1 to 19 here, as it subscripts the table without the range
    // test that Refresh makes.
    BuildOldHeader(1, 19, static_cast<short>(KindChNum), true, StripName(Hv680BusNames[KindChNum - 1], 32));
    MakeKindCombo();
    ChKindCombo->OnChange = [this](TObject* s) { OnChKindComboChange(s); };
    ChKindCombo->OnEnter = [this](TObject* s) { OnEnterComboBox(s); };
}

TSingleBusPanel::~TSingleBusPanel() = default;

void TSingleBusPanel::CreateWnd() {
    TOldSingleView::CreateWnd();
    // SetInsEnable ignores an unchanged value, so the stored flag is handed to the panel directly.
    GainPanel->SetInsEnable(insEnable_);
    ChSpin->SetVisible(true);
    ChKindCombo->SetVisible(true);
    OptSwitch->SetPanelVisible(true);
    RefreshCmpImg(nullptr);
}

int TSingleBusPanel::TransKindToIndex(int Kind) { return Kind >= 2 && Kind <= 6 ? Kind - 2 : -1; }

void TSingleBusPanel::SetEnabledActCh(bool v) {
    if (v == EnabledActCh()) return;
    TOldSingleView::SetEnabledActCh(v);
    ChKindCombo->SetEnabled(v);
}

void TSingleBusPanel::SetInsEnable(bool v) {
    if (v == insEnable_) return;
    insEnable_ = v;
    GainPanel->SetInsEnable(v);
}

void TSingleBusPanel::ReleaseSwitches() {
    TOldSingleView::ReleaseSwitches();
    OptSwitch->SetPanelVisible(true);
    DynPanel->LibSwitch->SetBtnState(false);
    for (TSwPanel* sw : EqPanel->SwPanels) sw->SetBtnState(false);
}

void TSingleBusPanel::ExitEdit() {
    GainPanel->HideEditBox();
    DynPanel->HideEditBox();
    EqPanel->HideEditBox();
    DlyPanel->HideEditBox();
    TOldSingleView::ExitEdit();
}

// --- Loading ----------------------------------------------------------------------------------------

void TSingleBusPanel::SetBusChData(int Ch, const GST_CMN_CURRENT_DATA_FMT& cur,
                                   const GST_PKT_METER_DISTRIBUTION_FMT& meter) {
    SetChNum(Ch);
    // 127 is no known kind: if the lookup leaves it in place, KindIndex becomes -1 and KindChNum
    // keeps its old position. Otherwise kind 4 with number 1 gives index 2 and position 17.
    int kind = 127, number = 127;
    ChIndexToTypeNo(ChNum(), 1, &kind, &number);
    KindIndex = TransKindToIndex(kind);
    if (KindIndex >= 0) KindChNum = number + kKindFirstPos[KindIndex];
    // Only the addresses are kept, so both records must outlive their use here; later redraws read
    // them again.
    CurData = &cur;
    MeterData = &meter;
    Refresh();
    RefreshPanel();
}

void TSingleBusPanel::DrawModule(int Ch) {
    // Reloading from the stored records picks up whatever changed in them since; a call for a
    // channel not on show does nothing.
    if (Ch == GetCH() && CurData && MeterData) SetBusChData(Ch, *CurData, *MeterData);
}

void TSingleBusPanel::DrawEqPanel(int Ch) {
    if (Ch == GetCH() && CurData) FeedEq();
}

void TSingleBusPanel::DrawDynPanel(int Ch) {
    if (Ch == GetCH() && CurData) FeedDyn();
}

void TSingleBusPanel::SetChName(const GST_CMN_CURRENT_DATA_FMT* data) {
    if (!data) return;
    const GST_CMN_CURRENT_DATA_FMT& cur = *data;
    // Only the first 15 entries follow the record, with MAIN LR taking the name of its left
    // channel. The air, announce and TB/OSC entries keep their defaults.
    for (int i = 0; i < 14; ++i) StoreNameEntry(Hv680BusNames[i], 32, OldChName(cur, OldCh::Bus.At(i)));
    StoreNameEntry(Hv680BusNames[14], 32, OldChName(cur, OldCh::MainL));
    Refresh();
}

// --- The header --------------------------------------------------------------------------------------

void TSingleBusPanel::Refresh() {
    if (!HeaderHome()) return;
    ChSpin->SetPosition(static_cast<short>(KindChNum));
    // Read before the label changes, because FollowNameInEdit at the end needs the old caption.
    UnicodeString before = ChNameLabel->Caption();
    TItemStrings* items = ChKindCombo->GetItems();
    items->Clear();
    for (const char* name : ChKindNames) items->Add(name);
    ChKindCombo->SetItemIndex(KindIndex);
    // The dash stays for announce, TB/OSC and an unknown kind, which have no number or side to
    // show.
    AnsiString text = "-";
    switch (KindIndex) {
        case kBus: text = AnsiString(KindChNum); break;
        case kMain: text = "L,R"; break;
        case kAir: text = KindChNum == 16 ? "L" : KindChNum == 17 ? "R" : "-"; break;
        default: break;
    }
    ChSpin->SetEditstr(text);
    AnsiString name;
    if (KindChNum >= 1 && KindChNum <= 19) name = StripName(Hv680BusNames[KindChNum - 1], 32);
    ChNameLabel->SetCaption(UnicodeString(name));
    // The label goes into the image at once: no reload of the owner follows
    // every header change.
    RefreshCmpImg(ChNameLabel);
    FollowNameInEdit(before);
}

bool TSingleBusPanel::NameEditRefused() {
    // TB/OSC, ANN and AIR keep their fixed names.
    return OldCh::TbAnnAir.Holds(ChNum());
}

void TSingleBusPanel::CommitOldName(const AnsiString& name) {
    // The entry the header reads (the flat-list position), so that MAIN
    // L/R's name never lands on BUS 1.
    CommitName(NameTableOf(Hv680BusNames), KindChNum - 1, name);
}

// Tells whether a flat position belongs to the current kind; with no known kind, any position
// passes.
bool TSingleBusPanel::ChNumCheck(int Pos) {
    switch (KindIndex) {
        case kBus: return Pos >= 1 && Pos <= 14;
        case kMain: return Pos == 15;
        case kAir: return Pos == 16 || Pos == 17;
        case kAnn: return Pos == 18;
        case kTbOsc: return Pos == 19;
        default: return true;
    }
}

// Only buses can be chosen by typing, since only for them is the number shown also the flat
// position.
bool TSingleBusPanel::ChTextCheck(int Pos) { return KindIndex == kBus && Pos >= 1 && Pos <= 14; }

// Works out the kind first, because ChNumCheck tests the position against it. Position 17, for
// example, gives the air kind with number 1, which ChTypeNoToIndex turns into the channel.
// Returning to the current position closes open edits but raises no event.
void TSingleBusPanel::SpinPosChange(IHvBase*, int Pos) {
    ExitEdit();
    int number = 0;
    if (Pos >= 1 && Pos <= 14) {
        KindIndex = kBus;
        number = Pos - 1;
    } else if (Pos == 15) {
        KindIndex = kMain;
    } else if (Pos == 16 || Pos == 17) {
        KindIndex = kAir;
        number = Pos - 16;
    } else if (Pos == 18) {
        KindIndex = kAnn;
    } else if (Pos == 19) {
        KindIndex = kTbOsc;
    }
    ChKindCombo->SetItemIndex(KindIndex);
    if (!ChNumCheck(Pos) || Pos == KindChNum) return;
    KindChNum = Pos;
    if (KindIndex >= 0 && KindIndex <= 4) SetChNum(ChTypeNoToIndex(ChKindTable[KindIndex], number, 1));
    Refresh();
    MakeChNumChangeEvent();
}

void TSingleBusPanel::OnEditChNumChange(IHvBase*) {
    const int typed = ChSpin->Position();
    if (!ChTextCheck(typed)) {
        // A refused entry is undone by putting the last valid position back in the spinner.
        ChSpin->SetPosition(static_cast<short>(KindChNum));
        return;
    }
    if (typed == KindChNum) return;
    KindChNum = typed;
    // The 2 is the bus kind of ChKindTable, and numbers count from zero, so a typed 5 asks for bus
    // number 4.
    SetChNum(ChTypeNoToIndex(2, typed - 1, 1));
    ChSpin->SetPosition(static_cast<short>(KindChNum));
    Refresh();
    MakeChNumChangeEvent();
}

void TSingleBusPanel::OnEnterComboBox(TObject*) {
    // The typed number is taken over before the edits are closed.
    OnEditChNumChange(this);
    ExitEdit();
}

// A kind always opens at its first member: Air Mic selects channel 66 at position 16. Unlike the
// spinner's handler, this one also refills the panels itself.
void TSingleBusPanel::OnChKindComboChange(TObject*) {
    KindIndex = ChKindCombo->GetItemIndex();
    if (KindIndex >= 0 && KindIndex <= 4) {
        SetChNum(kKindFirstCh[KindIndex]);
        KindChNum = kKindFirstPos[KindIndex];
        ChSpin->SetPosition(static_cast<short>(KindChNum));
    }
    MakeChNumChangeEvent();
    Refresh();
    RefreshPanel();
}

// --- The panels --------------------------------------------------------------------------------------

void TSingleBusPanel::FeedEq() { FeedEqPanel(EqPanel, *CurData, ChNum()); }

// Like FeedEq it dereferences CurData unchecked, so callers test it first. The record's page byte
// chooses between types 0 and 1 only for TB/OSC, announce and air; other channels take type 2.
void TSingleBusPanel::FeedDyn() {
    const int ch = ChNum();
    int type = 2;
    if (OldCh::TbAnnAir.Holds(ch)) type = CurByte(*CurData, kDynPageByte) != 0 ? 1 : 0;
    FeedDynPanel(DynPanel, *CurData, MeterData, ch, type);
}

void TSingleBusPanel::RefreshPanel() {
    if (!CurData) return;
    const GST_CMN_CURRENT_DATA_FMT& cur = *CurData;
    const int ch = ChNum();
    const GST_CMN_DSPCTL_DSP_INFO& d = OldDspRecord(cur, ch);
    const bool stereo = OldStereoCh(cur, ch);
    const bool bus = OldCh::Bus.Holds(ch);

    GainPanel->SetInsEnable(false);
    int gainType = 4;
    // TB/OSC is tested first because TbAnnAir holds it too and would give it type 0.
    if (ch == OldCh::TbOsc) gainType = 3;
    else if (OldCh::TbAnnAir.Holds(ch)) gainType = 0;
    GainPanel->SetChData(ch, gainType, OldIoInfo(cur, ch), d.GaGain, d.Phase, 0, d.Eq.Peq);
    FeedDyn();
    FeedEq();
    // A mono bus and TB/OSC take type 2, a stereo bus and main type 3; air and announce keep 4.
    int dlyType = 4;
    if (bus) dlyType = stereo ? 3 : 2;
    else if (ch == OldCh::TbOsc) dlyType = 2;
    else if (OldCh::Main.Holds(ch)) dlyType = 3;
    FeedDelayPanel(DlyPanel, cur, ch, dlyType, d.DlyPanBal);
    // For TB/OSC the type encodes the two reverb states: 0 neither, 1 the first alone, 2 the
    // second alone, 3 both. Other channels keep 4.
    int tbType = 4;
    if (ch == OldCh::TbOsc) {
        const bool rev1 = OldReverb1(cur);
        const bool rev2 = OldReverb2(cur);
        tbType = rev1 && rev2 ? 3 : rev1 ? 1 : rev2 ? 2 : 0;
    }
    GST_CMN_DSPCTL_ASSIGN_INFO sends = d.Assign;
    AuxTbPanel->SetChData(ch, tbType, sends);
    // In a stereo pair the odd channel is the right side: channel 33 reads MainRAssign and 32
    // MainLAssign. A mono channel reads MainLAssign even when odd.
    AssignPanel->SetChData(ch, bus || ch == OldCh::TbOsc ? 0 : 1,
                           stereo && ch % 2 == 1 ? d.Assign.MainRAssign : d.Assign.MainLAssign);
    // TB/OSC, ANN and AIR have no channel options.
    OptSwitch->SetPanelVisible(!OldCh::TbAnnAir.Holds(ch));
}

// The second rectangle is the free area above the delay panel at (885, 257) and left of the panel
// at x 1003, so it must change if either panel moves.
void TSingleBusPanel::RefreshBack() { FillBack({Rect(0, 0, Width() - 2, 38), Rect(885, 44, 999, 250)}); }
