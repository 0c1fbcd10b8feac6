/*
 * Shows one input channel with its processing panels, either from the 32 inputs of the HV680 or
 * from the HV180's flat list of inputs and outputs. SetInputChData stores the record addresses and
 * turns the console channel into KindIndex and KindChNum; Refresh then writes the header and
 * RefreshPanel feeds the panels. The spin, number edit and kind combo work the other way: they
 * turn a position, number or kind into a channel and raise the channel change event. Both
 * directions share ChNum, KindIndex and KindChNum, which must agree, and on the HV180 the
 * positions also depend on IsExt.
 */
#include "Singleinputpanel.h"

#include <cstdio>
#include <cstring>

#include "Chmap.h"
#include "Chnumber.h"
#include "Oldviewdata.h"

namespace {

// The name-table entry each HV180 flat-list entry takes its name from.
constexpr int kHv180NameChannels[20] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 12, 13, 14, 15, 68, 70, 72, 74, 75, 71};

// The first channel and flat-list position (with EXT IN) of each HV180 kind.
constexpr int kKindFirstCh[9] = {0, 8, 12, 68, 70, 72, 74, 75, 71};
// Without EXT IN the four positions 11-14 drop out and the later kinds move down by 4: SUB stands
// at 20 with it and at 16 without it.
constexpr int kKindFirstPos[9] = {1, 9, 11, 15, 16, 17, 18, 19, 20};

// These values index kKindFirstCh, kKindFirstPos, ChKindTable and ChKindNames and equal the
// results of TransKindToIndex, so a change of order must be made in all of them.
enum { kInput, kStIn, kExtIn, kMain1, kMono1, kMain2, kMono2, kRev, kSub };

// An entry takes its fixed name if there is one, otherwise the prefix and a number from 1. The
// copy stops one byte short of the zeroed entry, so the text stays terminated.
template <std::size_t N>
void FillNames(char (&table)[N][32], const char* prefix, const char* (*fixed)(int)) {
    for (std::size_t i = 0; i < N; ++i) {
        std::memset(table[i], 0, sizeof table[i]);
        const char* name = fixed ? fixed(static_cast<int>(i)) : nullptr;
        if (name) std::strncpy(table[i], name, sizeof table[i] - 1);
        else std::snprintf(table[i], sizeof table[i], "%s %d", prefix, static_cast<int>(i) + 1);
    }
}

// Entries 0-7 return null and so become "IN 1" to "IN 8"; entry 8 is "ST 1" and entry 19 "SUB". An
// index past 19 would read beyond the array.
const char* Hv180Initial(int i) {
    static const char* const kFixed[12] = {"ST 1",  "ST 2",  "EXT 1", "EXT 2", "EXT 3", "EXT 4",
                                           "MAIN1", "MONO1", "MAIN2", "MONO2", "REV",   "SUB"};
    return i >= 8 ? kFixed[i - 8] : nullptr;
}

struct NameTablesInit {
    NameTablesInit() {
        FillNames(TSingleInputPanel::Hv680InputNames, "IN", nullptr);
        FillNames(TSingleInputPanel::Hv180ChNames, "IN", Hv180Initial);
    }
};

}  // namespace

char TSingleInputPanel::Hv680InputNames[32][32];
char TSingleInputPanel::Hv180ChNames[20][32];
// The kind numbers handed to ChTypeNoToIndex, by kind index. TransKindToIndex is the inverse and
// has to change with this table.
const int TSingleInputPanel::ChKindTable[9] = {1, 8, 9, 10, 11, 12, 13, 14, 15};
const char* const TSingleInputPanel::ChKindNames[9] = {"INPUT", "ST IN", "EXT IN", "MAIN1", "MONO1",
                                                       "MAIN2", "MONO2", "REV",    "SUB"};

namespace {
const NameTablesInit nameTablesInit;
}

TSingleInputPanel::TSingleInputPanel(TComponent* Owner) : TOldSingleView(Owner, "TSingleInputPanel::Paint", 0) {
    GainPanel = AddPanel(new TGainPanel(this), 0, 44);
    DynPanel = AddPanel(new TDynPanel(this), 149, 44);
    EqPanel = AddPanel(new TEqPanel(this), 445, 44);
    DlyPanel = AddPanel(new TDlyPanel(this), 885, 257);
    DlyAssignPanel = AddPanel(new TDlyPanel(this), 1307, 257);
    AuxPanel = AddPanel(new TAuxPanel(this), 1003, 44);
    AuxPanel->SimpleMode = 1;
    DNotchPanel = AddPanel(new TDNotchPanel(this), 885, 44);
    // Stands at the same place as AuxPanel, so no more than one of the two may be visible. The
    // HV180 uses this one and the HV680 uses AuxPanel.
    OutputPanel = AddPanel(new TOutputPanel(this), 1003, 44);
    AssignPanel = AddPanel(new TAssignPanel(this), 885, 435);
    BuildOldHeader(1, 32, static_cast<short>(KindChNum), true, StripName(Hv680InputNames[KindChNum - 1], 32));
    MakeKindCombo();
    ChKindCombo->OnChange = [this](TObject* s) { OnChKindComboChange(s); };
    ChKindCombo->OnEnter = [this](TObject* s) { OnEnterComboBox(s); };
    MakeKindLabel("Input Ch.", false);
}

TSingleInputPanel::~TSingleInputPanel() = default;

void TSingleInputPanel::CreateWnd() {
    TOldSingleView::CreateWnd();
    OutputPanel->SetVisible(false);
    GainPanel->SetInsEnable(insEnable_);
    ChSpin->SetVisible(true);
    OptSwitch->SetVisible(true);
    // The HV180 lets the user choose among kinds; the HV680 page has inputs alone, so a fixed
    // label takes the combo's place.
    ChKindCombo->SetVisible(Hv180());
    ChKindLabel->SetVisible(!Hv180());
    RefreshCmpImg(nullptr);
}

// --- Channel maps ---------------------------------------------------------------------------

int TSingleInputPanel::TransKindToIndex(int Kind) {
    if (Kind == 1) return 0;
    if (Kind >= 8 && Kind <= 15) return Kind - 7;
    return -1;
}

// EXT IN exists while card 0 is the network audio card and slot 0 has function 2; before the first
// load the answer is false. Combo items and positions behind ST IN shift with it, so they must be
// worked out under the same state.
bool TSingleInputPanel::IsExt() {
    return CurData && SysData && CardKind(*SysData, 0) == kNetworkAudioCard && SlotFunction(*CurData, 0) == 2;
}

bool TSingleInputPanel::IsDelayAssign(int Ch) { return OldDelaySource(SysData2, Ch); }

void TSingleInputPanel::FillKindCombo() {
    TItemStrings* items = ChKindCombo->GetItems();
    items->Clear();
    const bool ext = IsExt();
    for (int k = 0; k < 9; ++k)
        if (k != kExtIn || ext) items->Add(ChKindNames[k]);
}

// With EXT IN left out of the combo, later kinds sit one item higher up: MAIN1 is kind 3 but item
// 2. OnChKindComboChange reverses this.
int TSingleInputPanel::ComboItemOfKind(int kindIndex) {
    return !IsExt() && kindIndex >= kExtIn ? kindIndex - 1 : kindIndex;
}

// --- Loading ------------------------------------------------------------------------------------

void TSingleInputPanel::SetInputChData(int Ch, const GST_CMN_CURRENT_DATA_FMT& cur,
                                       const GST_PKT_METER_DISTRIBUTION_FMT& meter, const GST_CMN_SYSTEM_DATA_FMT& sys,
                                       const GST_CMN_SYSTEM_DATA_2_FMT& sys2) {
    SetChNum(Ch);
    // Just the addresses are kept, so the records must outlive their use here: DrawModule and the
    // Feed methods read them again later.
    CurData = &cur;
    MeterData = &meter;
    SysData = &sys;
    SysData2 = &sys2;
    if (Hv180()) {
        ChKindCombo->SetVisible(true);
        ChKindLabel->SetVisible(false);
        int kind = 127, number = 127;
        ChIndexToTypeNo(ChNum(), 2, &kind, &number);
        KindIndex = TransKindToIndex(kind);
        // The list is rebuilt at each HV180 load because EXT IN may have come or gone, and this
        // must happen before the item is selected.
        FillKindCombo();
        ChKindCombo->SetItemIndex(ComboItemOfKind(KindIndex));
        const int missingExt = IsExt() ? 0 : 4;
        // Turns the number within the kind into a flat position. ST IN numbers are halved, so 2
        // gives 2 / 2 + 9 = 10; EXT IN number 3 gives 14; REV number 0 gives 19, or 15 without EXT
        // IN. For an unknown kind KindChNum keeps its former value.
        switch (KindIndex) {
            case kInput: KindChNum = number + 1; break;
            case kStIn: KindChNum = number / 2 + 9; break;
            case kExtIn: KindChNum = number + 11; break;
            case -1: break;
            default: KindChNum = number + kKindFirstPos[KindIndex] - missingExt; break;
        }
    } else {
        ChKindCombo->SetVisible(false);
        ChKindLabel->SetVisible(true);
        int number = 127;
        ChIndexToTypeNo(ChNum(), 1, nullptr, &number);
        KindChNum = number + 1;
    }
    GainPanel->SetInsEnable(insEnable_);
    Refresh();
    RefreshPanel();
}

void TSingleInputPanel::DrawModule(int Ch) {
    // Reloads from the stored records, so it needs one earlier load and ignores channels other
    // than the one shown.
    if (Ch != GetCH() || !CurData || !MeterData || !SysData || !SysData2) return;
    SetInputChData(Ch, *CurData, *MeterData, *SysData, *SysData2);
}

void TSingleInputPanel::DrawEqPanel(int Ch) {
    // Feeds this one panel again and leaves the header and the other panels alone. The CurData
    // test is needed because FeedEq dereferences it.
    if (Ch == GetCH() && CurData) FeedEq();
}

void TSingleInputPanel::DrawDynPanel(int Ch) {
    if (Ch == GetCH() && CurData) FeedDyn();
}

void TSingleInputPanel::DrawDNotchPanel(int Ch) {
    if (Ch == GetCH() && CurData) FeedDNotch();
}

void TSingleInputPanel::SetChName(const GST_CMN_CURRENT_DATA_FMT* data) {
    if (!data) return;
    const GST_CMN_CURRENT_DATA_FMT& cur = *data;
    if (Hv180()) {
        // Names come from the record passed in, so this works before the first load. Entry 9, "ST
        // 2", reads channel 10 and entry 14, "MAIN1", reads channel 68.
        for (int i = 0; i < 20; ++i) StoreNameEntry(Hv180ChNames[i], 32, OldChName(cur, kHv180NameChannels[i]));
    } else {
        for (int i = 0; i < 32; ++i) StoreNameEntry(Hv680InputNames[i], 32, OldChName(cur, i));
    }
    Refresh();
}

void TSingleInputPanel::SetInsEnable(bool v) {
    if (v == insEnable_) return;
    // The value is kept because CreateWnd and every load pass it to the gain panel again.
    insEnable_ = v;
    GainPanel->SetInsEnable(v);
}

void TSingleInputPanel::ShowPanels(bool visible) {
    AuxPanel->SetVisible(visible && !Hv180());
    OutputPanel->SetVisible(visible && Hv180());
}

void TSingleInputPanel::ReleaseSwitches() {
    TOldSingleView::ReleaseSwitches();
    DNotchPanel->OptSwitch()->SetBtnState(false);
    DynPanel->LibSwitch->SetBtnState(false);
    for (TSwPanel* sw : EqPanel->SwPanels) sw->SetBtnState(false);
}

void TSingleInputPanel::ExitEdit() {
    GainPanel->HideEditBox();
    DynPanel->HideEditBox();
    EqPanel->HideEditBox();
    DlyPanel->HideEditBox();
    DlyAssignPanel->HideEditBox();
    AuxPanel->HideEditBox();
    TOldSingleView::ExitEdit();
}

// --- The header -----------------------------------------------------------------------------------

namespace {

// The name-table entry the HV180 header shows for a kind and position; -1 none.
int Hv180NameEntry(int kindIndex, int kindChNum) {
    // The name table has its EXT entries whether or not EXT IN exists. MAIN1 to SUB therefore have
    // fixed entries 14-19 here, while their positions in the list shift by 4.
    switch (kindIndex) {
        case kInput:
        case kExtIn: return kindChNum - 1;
        case kStIn: return kindChNum == 9 || kindChNum == 10 ? kindChNum - 1 : -1;
        case kMain1: return 14;
        case kMono1: return 15;
        case kMain2: return 16;
        case kMono2: return 17;
        case kRev: return 18;
        case kSub: return 19;
        default: return -1;
    }
}

// The number shown counts within the kind, unlike the position: EXT IN at position 12 reads "2"
// and ST IN at 10 reads "2". REV and SUB have no number and read "-".
AnsiString Hv180SpinText(int kindIndex, int kindChNum) {
    switch (kindIndex) {
        case kInput: return AnsiString(kindChNum);
        case kStIn: return kindChNum == 9 ? "1" : kindChNum == 10 ? "2" : "-";
        case kExtIn: return AnsiString(kindChNum - 10);
        case kMain1:
        case kMono1: return "1";
        case kMain2:
        case kMono2: return "2";
        default: return "-";
    }
}

}  // namespace

void TSingleInputPanel::Refresh() {
    // While HeaderHome is false nothing in the header is touched. RefreshPanel is a separate call
    // without this test, so the panels are still fed.
    if (!HeaderHome()) return;
    // The old caption has to be taken before the label changes, since FollowNameInEdit gets it
    // after the new caption is set.
    UnicodeString before = ChNameLabel->Caption();
    AnsiString name;
    if (Hv180()) {
        ChSpin->SetMin(1);
        ChSpin->SetMax(20);
        ChSpin->SetPosition(static_cast<short>(KindChNum));
        ChSpin->SetEditstr(Hv180SpinText(KindIndex, KindChNum));
        int entry = Hv180NameEntry(KindIndex, KindChNum);
        // Without a valid entry the name stays empty, except for ST IN, which shows "-".
        if (entry >= 0 && entry < 20) name = StripName(Hv180ChNames[entry], 32);
        else if (KindIndex == kStIn) name = "-";
    } else {
        ChSpin->SetMin(1);
        ChSpin->SetMax(32);
        ChSpin->SetPosition(static_cast<short>(KindChNum));
        ChSpin->SetEditstr("");
        if (KindChNum >= 1 && KindChNum <= 32) name = StripName(Hv680InputNames[KindChNum - 1], 32);
    }
    ChNameLabel->SetCaption(UnicodeString(name));
    FollowNameInEdit(before);
    RefreshCmpImg(nullptr);
    if (Hv180()) ChSpin->Invalidate();
}

void TSingleInputPanel::CommitOldName(const AnsiString& name) {
    // The entry the header reads, so that the label and the table agree.
    if (Hv180()) CommitName(NameTableOf(Hv180ChNames), Hv180NameEntry(KindIndex, KindChNum), name);
    else CommitName(NameTableOf(Hv680InputNames), KindChNum - 1, name);
}

// Pos is a flat position tested against the kind already in KindIndex, so SpinPosChange sets the
// kind first. MONO1 accepts 16 with EXT IN and 12 without it.
bool TSingleInputPanel::ChNumCheck(int Pos) {
    if (!Hv180()) return Pos >= 1 && Pos <= 32;
    const int missingExt = IsExt() ? 0 : 4;
    switch (KindIndex) {
        case kInput: return Pos >= 1 && Pos <= 8;
        case kStIn: return Pos >= 9 && Pos <= 10;
        case kExtIn: return Pos >= 11 && Pos <= 14;
        case kMain1:
        case kMono1:
        case kMain2:
        case kMono2: return Pos == kKindFirstPos[KindIndex] - missingExt;
        case kRev:
        case kSub: return true;
        default: return false;
    }
}

// Tests a typed number within the kind, not a flat position: the second ST IN is 2 here but 10 in
// ChNumCheck. REV and SUB accept no typed number.
bool TSingleInputPanel::ChTextCheck(int Pos) {
    if (!Hv180()) return Pos >= 1 && Pos <= 32;
    switch (KindIndex) {
        case kInput: return Pos >= 1 && Pos <= 8;
        case kStIn: return Pos >= 1 && Pos <= 2;
        case kExtIn: return Pos >= 1 && Pos <= 4;
        case kMain1:
        case kMono1: return Pos == 1;
        case kMain2:
        case kMono2: return Pos == 2;
        default: return false;
    }
}

void TSingleInputPanel::SpinPosChange(IHvBase*, int Pos) {
    // Open edits end first, while ChNum still names the channel they were opened on.
    ExitEdit();
    int number = 0;
    if (Hv180()) {
        const bool ext = IsExt();
        if (Pos >= 1 && Pos <= 8) {
            KindIndex = kInput;
            number = Pos - 1;
        } else if (Pos >= 9 && Pos <= 10) {
            KindIndex = kStIn;
            number = Pos - 9;
        } else if (ext && Pos >= 11 && Pos <= 14) {
            KindIndex = kExtIn;
            number = Pos - 11;
        } else {
            // Brings the position to the numbering with EXT IN. Without EXT IN, position 12
            // becomes 16 and gives kMain1 + 1, MONO1. The number stays 0 for these kinds.
            int p = Pos + (ext ? 0 : 4);
            if (p >= 15 && p <= 20) KindIndex = kMain1 + (p - 15);
        }
        ChKindCombo->SetItemIndex(ComboItemOfKind(KindIndex));
    }
    // An unchanged position ends here, so it raises no event.
    if (!ChNumCheck(Pos) || Pos == KindChNum) return;
    KindChNum = Pos;
    // The HV180 needs the kind and the number within it; on the HV680 position 5 is simply number
    // 4 of kind 1.
    if (Hv180()) SetChNum(ChTypeNoToIndex(ChKindTable[KindIndex], number, 2));
    else SetChNum(ChTypeNoToIndex(1, Pos - 1, 1));
    Refresh();
    ChSpin->Invalidate();
    Invalidate(ChNameLabel);
    // Raised last, when the channel, position and header already agree. This method redraws the
    // header alone; the panels follow when RefreshPanel runs, as it does in a load.
    MakeChNumChangeEvent();
}

void TSingleInputPanel::OnEditChNumChange(IHvBase*) {
    const int typed = ChSpin->Position();
    // A number that the kind does not have is dropped and the spin goes back to the current
    // position, without an event.
    if (!ChTextCheck(typed)) {
        ChSpin->SetPosition(static_cast<short>(KindChNum));
        return;
    }
    // Turns the typed number into a flat position: ST IN 2 becomes 10 and EXT IN 3 becomes 13. On
    // the HV680 and for plain inputs the two are equal.
    int candidate = typed;
    if (Hv180()) {
        const int missingExt = IsExt() ? 0 : 4;
        switch (KindIndex) {
            case kStIn: candidate = typed + 8; break;
            case kExtIn: candidate = typed + 10; break;
            case kMain1:
            case kMono1:
            case kMain2:
            case kMono2: candidate = kKindFirstPos[KindIndex] - missingExt; break;
            default: break;
        }
    }
    if (candidate == KindChNum) return;
    KindChNum = candidate;
    const int kind = Hv180() ? ChKindTable[KindIndex] : 1;
    SetChNum(ChTypeNoToIndex(kind, typed - 1, SimpleMode));
    ChSpin->SetPosition(static_cast<short>(KindChNum));
    Refresh();
    ChSpin->Invalidate();
    Invalidate(ChNameLabel);
    MakeChNumChangeEvent();
}

void TSingleInputPanel::OnEnterComboBox(TObject*) {
    // A number still being typed belongs to the old kind, so it is taken over before the combo can
    // change the kind. If the spin still holds a flat position, such as 9 for ST IN, ChTextCheck
    // refuses it and nothing changes.
    OnEditChNumChange(this);
    ExitEdit();
}

void TSingleInputPanel::OnChKindComboChange(TObject*) {
    const int item = ChKindCombo->GetItemIndex();
    const bool ext = IsExt();
    // Undoes the shift of ComboItemOfKind. Without EXT IN, item 2 becomes kind 3, MAIN1, which
    // goes to channel 68 at position 15 - 4 = 11. Choosing a kind leads to its first channel; an
    // item of -1 leaves channel and position as they are.
    KindIndex = !ext && item >= kExtIn ? item + 1 : item;
    if (KindIndex >= 0 && KindIndex <= 8) {
        SetChNum(kKindFirstCh[KindIndex]);
        KindChNum = kKindFirstPos[KindIndex] - (!ext && KindIndex >= kMain1 ? 4 : 0);
        ChSpin->SetPosition(static_cast<short>(KindChNum));
    }
    MakeChNumChangeEvent();
    Refresh();
    RefreshPanel();
}

// --- The panels -----------------------------------------------------------------------------------

void TSingleInputPanel::FeedEq() { FeedEqPanel(EqPanel, *CurData, ChNum()); }

void TSingleInputPanel::FeedDyn() {
    // Any nonzero byte counts as 1, so the panel gets type 0 or 1 here, and the HV180 outputs
    // override both with 2.
    int type = CurByte(*CurData, kDynPageByte) != 0 ? 1 : 0;
    // The HV180 outputs take the dynamics layout of an output.
    if (Hv180() && ChNum() >= OldCh::Hv180Output.First) type = 2;
    FeedDynPanel(DynPanel, *CurData, MeterData, ChNum(), type);
}

void TSingleInputPanel::FeedDNotch() {
    // On the HV180 all its inputs have this data, on the HV680 just mono inputs that are not in a
    // stereo pair. For other channels the panel gets type 1 and four zeroed entries; the entries
    // also stay zero while there is no meter record.
    const int ch = ChNum();
    const bool withData =
        Hv180() ? OldCh::Hv180Input.Holds(ch) : OldCh::MonoInput.Holds(ch) && !OldStereoCh(*CurData, ch);
    GST_CMN_D_NOTCH_DATA_INFO data[4]{};
    if (withData && MeterData) std::memcpy(data, OldDNotchData(*MeterData, ch), sizeof data);
    GST_CMN_DSPCTL_D_NOTCH_INFO info = OldDspRecord(*CurData, ch).DNotch;
    DNotchPanel->SetChData(ch, withData ? 0 : 1, info, data);
}

void TSingleInputPanel::RefreshPanel() {
    // Nothing can be fed before the first load. Below, d refers into the current data and is no
    // copy, so it must not be written to.
    if (!CurData) return;
    const GST_CMN_CURRENT_DATA_FMT& cur = *CurData;
    const int ch = ChNum();
    const GST_CMN_DSPCTL_DSP_INFO& d = OldDspRecord(cur, ch);
    const bool stereo = OldStereoCh(cur, ch);

    if (Hv180()) {
        // The type follows the channel: 0-7 give 0, the stereo inputs 8-11 give 2, 12-15 give 1,
        // and what remains, the outputs, gives 4.
        int gainType = 4;
        if (ch >= 0 && ch <= 7) gainType = 0;
        else if (ch >= 8 && ch <= 11) gainType = 2;
        else if (ch >= 12 && ch <= 15) gainType = 1;
        // A stereo input's right phase is the byte of its second channel.
        const std::uint8_t phaseR = ch >= 8 && ch <= 11 ? OldDspRecord(cur, ch + 1).Phase : 0;
        GainPanel->SetChData(ch, gainType, OldIoInfo(cur, ch), d.GaGain, d.Phase, phaseR, d.Eq.Peq);
        FeedDyn();
        FeedEq();
        // Mono inputs, 0-7 and 12-15, take 2 and the stereo inputs 3. For outputs the page byte
        // decides: 1 gives type 1 and any other value 0.
        int dlyType = 4;
        if ((ch >= 0 && ch <= 7) || (ch >= 12 && ch <= 15)) dlyType = 2;
        else if (ch >= 8 && ch <= 11) dlyType = 3;
        else if (OldCh::Hv180Output.Holds(ch)) dlyType = CurByte(cur, kDelayPanelByte) == 1 ? 1 : 0;
        FeedDelayPanel(DlyPanel, cur, ch, dlyType, d.Assign.AuxSendPan[0]);
        int outType = 3;
        if ((ch >= 0 && ch <= 7) || (ch >= 12 && ch <= 15)) outType = 0;
        else if (ch >= 8 && ch <= 11) outType = 1;
        else if (ch == OldCh::Rev) outType = 2;
        // The reverb's assignment lives in the record of console channel 76.
        GST_CMN_DSPCTL_ASSIGN_INFO sends = ch == OldCh::Rev ? OldDspRecord(cur, OldCh::Output).Assign : d.Assign;
        OutputPanel->SetChData(ch, outType, sends);
        AuxPanel->SetVisible(false);
        OutputPanel->SetVisible(true);
        FeedDNotch();
        AssignPanel->SetType(1);
        return;
    }

    const bool rev1 = OldReverb1(cur);
    const bool rev2 = OldReverb2(cur);
    // The reverb returns are tested before the stereo inputs. A return channel whose reverb is off
    // fails its own test and goes on to the next one instead of taking type 5.
    int gainType = 4;
    if (OldCh::MonoInput.Holds(ch)) gainType = 0;
    else if ((OldCh::Rev1Return.Holds(ch) && rev1) || (OldCh::Rev2Return.Holds(ch) && rev2)) gainType = 5;
    else if (OldCh::StereoInput.Holds(ch)) gainType = 1;
    GainPanel->SetChData(ch, gainType, OldIoInfo(cur, ch), d.GaGain, d.Phase, 0, d.Eq.Peq);
    FeedDyn();
    FeedEq();
    const bool input = OldCh::Input.Holds(ch);
    // Channels that are no inputs get type 4, a stereo input 3 and a mono input 2.
    FeedDelayPanel(DlyPanel, cur, ch, !input ? 4 : stereo ? 3 : 2, d.DlyPanBal);
    FeedDelayPanel(DlyAssignPanel, cur, ch, DelayAssignType(cur, SysData2, ch), d.DlyPanBal);

    // A return channel's type depends on both reverbs. With both on it is 3 and with both off 0;
    // with reverb 1 alone the first return gets 2 and the second 5, with reverb 2 alone they get 4
    // and 1. Inputs ahead of the returns get 0, channels outside these ranges 6.
    int auxType = 6;
    if (ch >= OldCh::Input.First && ch < OldCh::Rev1Return.First) auxType = 0;
    else if (OldCh::Rev1Return.Holds(ch)) auxType = rev1 && rev2 ? 3 : rev1 ? 2 : rev2 ? 4 : 0;
    else if (OldCh::Rev2Return.Holds(ch)) auxType = rev1 && rev2 ? 3 : rev1 ? 5 : rev2 ? 1 : 0;
    // A copy on purpose: the bits added below are for display and must not reach the channel's
    // record.
    GST_CMN_DSPCTL_ASSIGN_INFO sends = d.Assign;
    unsigned char pairFlags[14];
    for (int i = 0; i < 14; ++i) pairFlags[i] = OldStereoCh(cur, OldCh::Bus.At(i)) ? 1 : 0;
    // While a reverb returns, buses 13 and 14 carry its send, never a pair.
    if (rev1 || rev2) pairFlags[12] = pairFlags[13] = 0;
    // A stereo channel's send to a stereo bus pair is one switch: the pair
    // partner shows the bit of the channel's own side.
    for (int i = 0; i < 14; ++i) {
        // Bus pairs start at an even index. For stereo channel 4 with buses 2 and 3 paired, by
        // index, a mask of 0x0004 becomes 0x000C. Channel 5 works from the odd side: bit 3 sets
        // bit 2. A bit set for the other side alone is left as it is.
        if (!stereo || !pairFlags[i] || !((sends.MixSwMask >> i) & 1)) continue;
        if (ch % 2 == 0 && i % 2 == 0 && i + 1 < 14) sends.MixSwMask |= static_cast<uint16_t>(1u << (i + 1));
        else if (ch % 2 == 1 && i % 2 == 1) sends.MixSwMask |= static_cast<uint16_t>(1u << (i - 1));
    }
    AuxPanel->SetChData(ch, auxType, sends, pairFlags);
    // Both panels share one place, so showing this one goes together with hiding OutputPanel.
    AuxPanel->SetVisible(true);
    OutputPanel->SetVisible(false);
    FeedDNotch();
    // The right side of a stereo pair shows the right assignment: channel 5 reads MainRAssign when
    // paired and MainLAssign when mono.
    AssignPanel->SetChData(ch, input ? 0 : 1, stereo && ch % 2 == 1 ? d.Assign.MainRAssign : d.Assign.MainLAssign);
}

void TSingleInputPanel::RefreshBack() {
    // Paints the areas the panels leave free, such as those above and below DlyAssignPanel in the
    // column at 1307. The rectangles repeat the positions given in the constructor, so moving a
    // panel means changing them too.
    FillBack({Rect(0, 0, Width() - 2, 38), Rect(1307, 44, 1421, 250), Rect(1307, 435, 1421, 521),
              Rect(1425, 44, Width() - 2, 521)});
}
