// The rows of the model families, and their readers of each family's records.
#include "Mainfamily.h"

#include "Appcfg.h"
#include "Chnumber.h"
#include "Chtopology.h"
#include "Gdataram.h"
#include "Getdata.h"
#include "Maintabpnl.h"
#include "Mainviewhost.h"
#include "Mainviewid.h"
#include "Mainviews.h"
#include "Setdata.h"
#include "Utilitywin.h"
#include "Utilitywinhv180.h"
#include "Utilitywinhv470.h"
#include "Windowmakers.h"

using namespace mainwin;

namespace {

// Each family's records as the readers below take them (the descriptor's
// records of its layout); the fields they read have the same names in both
// layouts.
struct Hv470Data : THv470Records {
    using Records = Hv470Records;
    // A reference to the live data, not a copy: what is written through Cur() or Sys() changes the
    // data itself.
    static auto& Cur() { return LiveCur(); }
    static auto& Sys() { return LiveSys(); }
    static auto* Pattern(int slot) { return GetPatternDataHv470(slot); }
    static int Dsp(int ch) { return GetDspChHv470(ch, &Cur()); }
    static void Geq(IHvGeqWindow& g, int ch, bool names) {
        if (names) g.SetChNamesHv470(Cur());
        g.SetChDataHv470(ch, Cur());
    }
    static void GeqNames(IHvGeqWindow& g) { g.SetChNamesHv470(Cur()); }
};
// Serves both the HV680's and the HV180's row. Its members must match Hv470Data's in name and
// signature, as the templates below are instantiated with either.
struct OldData : TOldRecords {
    using Records = OldRecords;
    static auto& Cur() { return LiveCur(); }
    static auto& Sys() { return LiveSys(); }
    static auto* Pattern(int slot) { return GetPatternData(slot); }
    static int Dsp(int ch) { return GetDspChOld(ch, &Cur()); }
    static void Geq(IHvGeqWindow& g, int ch, bool names) {
        if (names) g.SetChNames(Cur());
        g.SetChData(ch, Cur());
    }
    static void GeqNames(IHvGeqWindow& g) { g.SetChNames(Cur()); }
};

template <class D>
BYTE RightsFlag() {
    return D::Sys().RightsFlag;
}
template <class D>
void SetRightsFlag(BYTE flag) {
    D::Sys().RightsFlag = flag;
}
template <class D>
BYTE PcLink() {
    return D::Cur().Settings.AccSwPcLink;
}
template <class D>
int PeakHold() {
    return D::Cur().Settings.LevelPeakHold;
}
// Has PeakHold's signature, so a caller can call the row's reader without testing for null;
// Hv470Family() puts the real reader in its place.
int NoPeakHold() { return 0; }
template <class D>
int PatternNo() {
    return D::Cur().Console.CurPatternNo;
}
template <class D>
std::string_view PatternName(int slot) {
    // The slot is not checked here, and the view spans the whole name field without stopping at a
    // terminating zero. It owns nothing, so it is good only as long as the pattern data stays in
    // place.
    const auto* s = D::Pattern(slot);
    return {s->PatternName, sizeof s->PatternName};
}
template <class D>
constexpr int MuteGroups() {
    // The size in bytes serves as the count, which holds while a master takes one byte. sizeof
    // does not evaluate Cur(), so this can be constexpr.
    return static_cast<int>(sizeof D::Cur().Console.MuteGrpMaster);
}
template <class D>
bool MuteMasterOn(int group) {
    return D::Cur().Console.MuteGrpMaster[group] == 1;
}
template <class D>
std::string_view MuteGroupName(int group) {
    const auto& name = D::Cur().MuteGrpName[group];
    return {name, sizeof name};
}

template <class D>
int EqMode(int ch) {
    // Held over both the channel lookup and the read, so that the DSP number and the record it
    // selects belong to the same state of the data.
    TDataCriticalSection lock(false);
    const int dsp = D::Dsp(ch);
    return IsValidDspCh(dsp) ? D::Cur().DspInfo[dsp].Eq.EqMode : -1;
}

template <class D>
void GiveMeter(IHvView& v) {
    typename D::Records r;
    v.SetLevelMeterData(&r.meter);
}
// The input views' default giver, with both system records; Hv180Family() replaces it by GiveSys,
// which hands over the first alone.
template <class D>
void GiveSystems(IHvView& v) {
    typename D::Records r;
    v.SetSystemData(&r.sys, &r.sys2);
}
template <class D>
void GiveSys(IHvView& v) {
    typename D::Records r;
    v.SetSystemData(&r.sys);
}
template <class D>
void GiveSys2(IHvView& v) {
    typename D::Records r;
    v.SetSystemData(&r.sys2);
}
template <class D>
void GiveCur(IHvView& v, int actCh) {
    typename D::Records r;
    v.SetCurData(&r.cur, actCh);
}
template <class D>
void GiveChData(IHvView& v, int ch) {
    typename D::Records r;
    v.SetChData(ch, &r.cur, &r.meter, &r.sys, &r.sys2);
}
template <class D>
void GiveChName(IHvView& v) {
    v.SetChName(&D::Cur());
}

template <class W>
TFmUtilityWinBase* NewUtility(TComponent* owner) {
    // Needs a function of its own because the form takes a further constructor argument, which
    // NewUtility does not pass.
    return NewForm<W>(owner);
}
// The HV470's window follows the fader units while it is open.
TFmUtilityWinBase* NewUtilityHv470(TComponent* owner) { return NewForm<TFmUtilityWinHv470>(owner, true); }

int SameChannel(int ch) { return ch; }

// The PC's custom layer follows the console's layer selection.
void FollowConsoleLayerHv470() {
    // The selection is read and stored under one lock. It is a direct store in the PC's data, with
    // no setter call.
    TDataCriticalSection scope(false);
    GST_CMN_CURRENT_DATA_FMT_HV470& cur = *GetCurDataHv470();
    cur.Settings.CustomLayerSel = cur.Settings.ConsLayerSel;
}

constexpr int K = TModelFamily::kKeep;

// The rows hold spans onto these arrays and own no copy, so the arrays must have static storage.
constexpr std::pair<int, int> kOldSlotMerges[] = {{OldCh::Rev, OldCh::Output}};
constexpr std::pair<int, int> kHv180PairSlotMerges[] = {{OldCh::Hv180St1.First, OldCh::Hv180St1.Last},
                                                        {OldCh::Hv180St2.First, OldCh::Hv180St2.Last}};

// The older family's row, used unchanged for the HV680. The HV180 and the HV470 start from it and
// overwrite what differs, so a value changed here reaches them too unless their function sets it.
template <class D>
constexpr TModelFamily Family(const THvFamily& desc, unsigned char views) {
    // Designated initializers must follow the order of the fields in TModelFamily. Of the start
    // channels, tabs 0, 2 and 3 get a fixed one, while tab 1 and tabs 4 to 7 keep theirs.
    return {.desc = &desc,
            .kind = desc.Kind,
            .views = views,
            .inputKind = TViewKind::Input,
            .lastInputTab = 0,
            .lastCustomTab = 4,
            .inputToolSet = 0,
            .startChannels = {0, K, OldCh::Bus.First, OldCh::Matrix.First, K, K, K, K},
            .stripTabs = &TFmMainTabPnl::ShowStripTabsOld,
            .startTabs = &TFmMainTabPnl::ShowStripTabsOld,
            .labelId = 1006,
            .offlineChoice = 0,
            .keptInFiles = desc.KeptInFiles,
            .muteMasterFlagsCleared = 0,
            .matrixMonoSt = false,
            .monoStChannel = GetPairFirstCh,
            .multiLoadsSingle = false,
            .followConsoleLayer = nullptr,
            .newUtilityWindow = NewUtility<TFmUtilityWin>,
            .rightsFlag = RightsFlag<D>,
            .setRightsFlag = SetRightsFlag<D>,
            .pcLink = PcLink<D>,
            .peakHold = NoPeakHold,
            .patternNo = PatternNo<D>,
            .patternName = PatternName<D>,
            .muteGroups = MuteGroups<D>(),
            .muteMasterOn = MuteMasterOn<D>,
            .muteGroupName = MuteGroupName<D>,
            .eqMode = EqMode<D>,
            .giveMeter = GiveMeter<D>,
            .giveInputSystem = GiveSystems<D>,
            .giveBusSystem = GiveSys<D>,
            .giveMatrixSystem = GiveSys2<D>,
            .giveCur = GiveCur<D>,
            .giveChData = GiveChData<D>,
            .giveChName = GiveChName<D>,
            .giveGeq = D::Geq,
            .giveGeqNames = D::GeqNames,
            .refreshInput = &IHvView::Refresh,
            .stripViewReshown = true,
            .geqSimpleMode = 1,
            .slotMerges = kOldSlotMerges,
            .pairSlotMerges = {}};
}

TModelFamily Hv470Family() {
    TModelFamily f = Family<Hv470Data>(kHv470Family, kViewsHv470);
    f.lastInputTab = 1;
    f.lastCustomTab = 7;
    // Tab 1 is a second input tab here and starts at the first channel of Input33To48; the four
    // custom tabs, 4 to 7, each start at 256.
    f.startChannels = {0, Hv470Ch::Input33To48.First, Hv470Ch::Bus.First, Hv470Ch::Matrix.First, 256, 256, 256, 256};
    f.stripTabs = f.startTabs = &TFmMainTabPnl::ShowStripTabs;
    f.labelId = 1007;
    f.offlineChoice = 3;
    f.muteMasterFlagsCleared = SETTER_PLAIN;
    f.peakHold = PeakHold<Hv470Data>;
    f.matrixMonoSt = true;
    f.monoStChannel = SameChannel;
    f.multiLoadsSingle = true;
    f.followConsoleLayer = FollowConsoleLayerHv470;
    f.newUtilityWindow = NewUtilityHv470;
    f.stripViewReshown = false;
    f.geqSimpleMode = 3;
    // Drops the merges inherited from Family(), whose slots are the older family's channel numbers
    // and would pair unrelated HV470 channels.
    f.slotMerges = {};
    return f;
}

TModelFamily Hv180Family() {
    TModelFamily f = Family<OldData>(kHv180Family, kViewsHv180);
    f.inputKind = TViewKind::SimpleInput;
    f.inputToolSet = 4;
    f.offlineChoice = 1;
    // Only the start differs: stripTabs keeps the older family's ShowStripTabsOld.
    f.startTabs = &TFmMainTabPnl::HideTabs;
    f.giveInputSystem = GiveSys<OldData>;
    f.refreshInput = &IHvView::RefreshInput;
    f.newUtilityWindow = NewUtility<TFmUtilityWinHv180>;
    // Comes on top of the inherited slotMerges, so this row has both kinds of merge.
    f.pairSlotMerges = kHv180PairSlotMerges;
    return f;
}

// The HV680 must stay first: FamilyOf() and KindOfOfflineChoice() fall back to row 0. The rows
// last as long as the program, so pointers and references to them stay valid.
const TModelFamily kFamilies[] = {Family<OldData>(kHv680Family, kViewsHv680), Hv180Family(), Hv470Family()};

}  // namespace

const TModelFamily* FindFamily(BYTE kind) {
    for (const TModelFamily& f : kFamilies)
        if (f.kind == kind) return &f;
    return nullptr;
}

const TModelFamily& FamilyOf(BYTE kind) {
    const TModelFamily* f = FindFamily(kind);
    return f ? *f : kFamilies[0];
}

// Looks the kind up at each call. A reference kept across a change of model still names the former
// model's row.
const TModelFamily& OpenFamily() { return FamilyOf(GetAppData()->ModelKind); }

IHvView* OpenFamilyView(const TConsoleViews& views, TViewId id) {
    const unsigned char models = OpenFamily().views;
    for (const TViewRow& row : ViewRows())
        if ((row.models & models) && row.id == id) return views[id];
    return nullptr;
}

BYTE KindOfOfflineChoice(int choice) {
    // Choice 0 gives the HV680, 1 the HV180 and 3 the HV470; 2 matches no row and ends in the
    // fallback, the HV680.
    for (const TModelFamily& f : kFamilies)
        if (f.offlineChoice == choice) return f.kind;
    return kFamilies[0].kind;
}
