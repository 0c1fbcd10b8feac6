/*
 * Draws the bus page from the current data and meter records, and decides for each pair of buses
 * whether two mono strips or one stereo strip stand for it. The constructor builds both sets of
 * bus strips, RefreshMono sets MonoFlags, and the drawing, fader, graph and active-state code
 * reads those flags to pick the module, so they must be current before a strip is touched. Calls
 * that name a channel go through DeftoinCmpNum to a strip index, which selects the module.
 * RefreshBus redraws the whole page, while the smaller Draw calls update one strip, fader, graph
 * or set of meters in place. AttachModule brings the strips back to the page after they have been
 * under another parent.
 */
#include "Fmbuspanel.h"

#include <cstring>

#include "Chmap.h"
#include "Chnumber.h"
#include "Oldviewdata.h"

namespace {

// MAIN and AIR are named by their left channel; the drawing code reaches the right one as the
// constant plus 1, such as 46 and 47 for MAIN.
constexpr int kMain = OldCh::MainL;
constexpr int kTalkback = OldCh::TbOsc;
constexpr int kAnn = OldCh::Ann;
constexpr int kAir = OldCh::AirL;

constexpr InputStripRow Row(int left, int top, int ch) { return {left, top, kStripWidth, kViewHeight, ch}; }

}  // namespace

// The position in this table is the strip index: the constructor and PlaceModules look rows up by
// it, so rows cannot be reordered on their own. A stereo strip has no row and takes that of its
// pair's first bus. A channel of -1 marks a row without a channel.
const InputStripRow TFmBusPanel::kBusRows[22] = {
    Row(0, 0, 32),    Row(49, 0, 33),     Row(98, 0, 34),     Row(147, 0, 35), Row(196, 0, 36), Row(245, 0, 37),
    Row(294, 0, 38),  Row(343, 0, 39),    Row(392, 0, 40),    Row(441, 0, 41), Row(490, 0, 42), Row(539, 0, 43),
    Row(588, 0, 44),  Row(637, 0, 45),    Row(686, 0, 46),    Row(833, 0, 66), Row(931, 0, 65), Row(980, 0, 64),
    Row(1127, 0, -1), Row(1323, 529, -1), Row(1372, 529, -1), Row(1650, 0, -1)};

TFmBusPanel::TFmBusPanel(TComponent* owner) : TOldStripView(owner, kViewWidth, kViewHeight, "TFmBusPanel::Paint") {
    SetActChField(32);
    // Common setup from a row of the table. Every strip starts hidden and is shown later by
    // CreateWnd, RefreshMono or ShowReverb. The stereo strips pass parented as false, so they get
    // no parent here, and the reverb selectors pass active as false, so they get no active colour.
    auto made = [this](TStripModule* m, int row, bool parented, bool active = true) {
        m->SetLeft(kBusRows[row].Left);
        m->SetTop(kBusRows[row].Top);
        if (parented) m->SetParent(this);
        m->SetColor(kStripColor);
        if (active) m->SetActColor(kActiveStripColor);
        m->SetVisible(false);
        m->SetCH(kBusRows[row].Ch);
    };
    for (int i = 0; i < 14; ++i) {
        BusModules[i] = new TBusModule(this);
        made(BusModules[i], i, true);
        BusModules[i]->SetChNumber(kBusRows[i].Ch);
    }
    // Pair p covers buses 2p and 2p + 1 and sits where the first of them does: pair 3 takes row 6,
    // channel 38, at left 294.
    for (int p = 0; p < 7; ++p) {
        MixSTModules[p] = new TMixSTModule(this, false);
        made(MixSTModules[p], 2 * p, false);
        MixSTModules[p]->SetChNumber(kBusRows[2 * p].Ch);
    }
    MasterLRModule = new TMasterLRModule(this);
    made(MasterLRModule, 14, true);
    MasterLRModule->SetChNumber(kMain);
    AirModule = new TAirModule(this);
    made(AirModule, 15, true);
    AirModule->SetChNumber(kAir);
    AnnModule = new TAnnModule(this);
    made(AnnModule, 16, true);
    AnnModule->SetChNumber(kAnn);
    TbModule = new TTbModule(this);
    made(TbModule, 17, true);
    TbModule->SetChNumber(kTalkback);
    MoniModule = new TMoniModule(this);
    made(MoniModule, 18, true);
    MoniModule->SetChNumber(-1);
    for (int r = 0; r < 2; ++r) {
        ReverbModules[r] = new TReverbModule(this);
        made(ReverbModules[r], 19 + r, true, false);
        ReverbModules[r]->SetChNumber(-1);
    }
    // Mono is the state until there is data to tell otherwise, the same one RefreshMono falls back
    // to without CurData.
    for (auto& f : MonoFlags) f = 1;
}

TFmBusPanel::~TFmBusPanel() = default;

void TFmBusPanel::CreateWnd() {
    TOldStripView::CreateWnd();
    // The two reverb selectors are left out on purpose of this list: they stay hidden until
    // ShowReverb finds their reverb switched on.
    for (TControl* m : std::initializer_list<TControl*>{MasterLRModule, AirModule, AnnModule, TbModule, MoniModule})
        m->SetVisible(true);
    RefreshMono();
    // Comes last, so that the image is rebuilt with the visibility just set.
    RefreshCmpImg(nullptr);
}

void TFmBusPanel::RefreshBack() {
    FillBack();
    // The columns at 1323 and 1372 are those of the reverb selectors, whose strips start at 529.
    // The fill runs the full height, so the column keeps the strip colour above a selector and
    // also where a hidden one would be.
    for (int left : {784, 1078, 1323, 1372}) FillBackRect(TRect(left, 0, left + kStripWidth, kViewHeight), kStripColor);
    FillBackRect(TRect(1272, 0, 1322, kViewHeight), kStripColor);
    FillBackRect(TRect(1421, 0, 1566, kViewHeight), kStripColor);
}

// --- Channel map -------------------------------------------------------------------------------

int TFmBusPanel::DeftoinCmpNum(int ch) {
    // Works because MAIN L follows the last bus directly: channel 35 gives 3 and channel 46 gives
    // 14. MAIN R, 47, is outside the range and ends at -1, whereas both AIR channels give 15.
    if (ch >= OldCh::Bus.First && ch <= OldCh::MainL) return ch - OldCh::Bus.First;
    if (ch == kTalkback) return 17;
    if (ch == kAnn) return 16;
    if (OldCh::Air.Holds(ch)) return 15;
    return -1;
}

int TFmBusPanel::InCmptoDefNum(int idx) {
    // The reverse of DeftoinCmpNum, but not for every channel: 67 maps to strip 15, which maps
    // back to 66.
    if (idx >= 0 && idx <= 14) return OldCh::Bus.First + idx;  // BUS 1-14, then MAIN L
    if (idx == 15) return kAir;
    if (idx == 16) return kAnn;
    if (idx == 17) return kTalkback;
    // These strips have no channel, so the active one is returned and selecting them leaves it as
    // it was.
    if (idx >= 18 && idx <= 20) return ActChNum();
    return 32;
}

bool TFmBusPanel::SelectableCh(int ch) { return ChTypeIn(ChTypeOf(ch, 1), {2, 3, 4, 5, 6}); }

// --- Records -----------------------------------------------------------------------------------

void TFmBusPanel::MakeChData(int ch, const GST_CMN_CURRENT_DATA_FMT& cd, const GST_PKT_METER_DISTRIBUTION_FMT& meter,
                             TModuleCHData* out) {
    ::MakeChData(ch, cd, meter, out, OldMeterPoint(ch));
}

void TFmBusPanel::MakeAssing(int ch, const GST_CMN_CURRENT_DATA_FMT& cd, TMatrixAssign* out) {
    // Channels that are neither a bus nor MAIN keep these zeros: no send is on and every level is
    // 0.
    std::memset(out, 0, sizeof *out);
    // The bus's bit in the switch mask and its place in the level array: channel 35 gives 3, so
    // its switch is bit 3 of MixSwMask. For MAIN R it is -1, so b may be used in the bus branch
    // alone.
    const int b = DeftoinCmpNum(ch);
    for (int i = 0; i < 16; ++i) {
        // A matrix's own record holds what each bus and MAIN send into it.
        const GST_CMN_DSPCTL_ASSIGN_INFO& m = OldDspRecord(cd, OldCh::Matrix.At(i)).Assign;
        if (OldCh::Bus.Holds(ch)) {
            out->IsOn[i] = (m.MixSwMask >> b) & 1;
            out->Level[i] = m.AuxSendLevel[b];
        } else if (ch == kMain) {
            out->IsOn[i] = m.MainLAssign == 1;
            out->Level[i] = m.MainLMtxLevel;
        } else if (ch == kMain + 1) {
            out->IsOn[i] = m.MainRAssign == 1;
            out->Level[i] = m.MainRMtxLevel;
        }
    }
}

void TFmBusPanel::MakeTbOscData(const GST_CMN_CURRENT_DATA_FMT& cd, const GST_PKT_METER_DISTRIBUTION_FMT& meter,
                                TModuleCHData* tb, TModuleCHData* osc) {
    OldTbOscData(cd, meter, tb, osc);
}

void TFmBusPanel::MakePflClear(const GST_CMN_CURRENT_DATA_FMT& cd, unsigned char* out) { *out = OldPflAny(cd) ? 1 : 0; }

bool TFmBusPanel::CheckMoniPfl(const GST_CMN_CURRENT_DATA_FMT& cd) { return OldCheckMoniPfl(cd); }

// --- Strip kinds ----------------------------------------------------------------------------------

void TFmBusPanel::RefreshMono() {
    // While the flags are fixed they keep their values, even if the stereo links in the data
    // change; AttachModule lifts this.
    if (MonoStFixed) return;
    // Without data the flags go back to mono and the function leaves before ShowPairs, so the
    // strips on screen are not switched.
    if (!CurData) {
        for (auto& f : MonoFlags) f = 1;
        return;
    }
    const GST_CMN_CURRENT_DATA_FMT& cd = *CurData;
    // First each bus by itself; the next loop then makes the two members of a pair agree. Flags 1,
    // 0 for buses 1 and 2 become 0, 0. The reverb rule has to follow that loop, or a linked pair
    // 13 and 14 would be turned back to stereo.
    for (int i = 0; i < 14; ++i) MonoFlags[i] = OldStereoCh(cd, OldCh::Bus.At(i)) ? 0 : 1;
    // A pair shows as its stereo strip when either member is stereo.
    for (int i = 0; i < 14; i += 2)
        if (!MonoFlags[i] || !MonoFlags[i + 1]) MonoFlags[i] = MonoFlags[i + 1] = 0;
    // While a reverb returns, buses 13 and 14 carry its sends: two mono strips.
    if (OldReverb1(cd) || OldReverb2(cd)) MonoFlags[12] = MonoFlags[13] = 1;
    ShowPairs(MonoFlags, 14, BusModules, MixSTModules);
}

// --- Drawing --------------------------------------------------------------------------------------

void TFmBusPanel::PlaceModules() {
    // Puts the strips back at the positions of the table, which undoes any move made since
    // construction. Visibility and parents are not touched.
    for (int i = 0; i < 14; ++i) {
        BusModules[i]->SetLeft(kBusRows[i].Left);
        BusModules[i]->SetTop(kBusRows[i].Top);
    }
    for (int p = 0; p < 7; ++p) {
        MixSTModules[p]->SetLeft(kBusRows[2 * p].Left);
        MixSTModules[p]->SetTop(kBusRows[2 * p].Top);
    }
    // Listed in strip index order from 14 on, since entry k takes row 14 + k.
    TStripModule* singles[7] = {MasterLRModule, AirModule,        AnnModule,       TbModule,
                                MoniModule,     ReverbModules[0], ReverbModules[1]};
    for (int k = 0; k < 7; ++k) {
        singles[k]->SetLeft(kBusRows[14 + k].Left);
        singles[k]->SetTop(kBusRows[14 + k].Top);
    }
}

void TFmBusPanel::RefreshBus() {
    // Done before the data test, so a drag ends even when there is nothing to draw.
    ExitMouseDrag();
    if (!CurData || !MeterData) return;
    PlaceModules();
    // Has to precede the loop, because DrawModule picks the mono or the stereo strip from these
    // flags.
    RefreshMono();
    // The active strip is left for last because both buses of a linked pair draw the same stereo
    // strip. With strip 2 active, index 3 draws that strip as inactive, and the final call for
    // index 2 makes it active again.
    for (int idx = 0; idx <= 20; ++idx)
        if (idx != ActCmpNum) DrawModule(idx, false);
    DrawModule(ActCmpNum, true);
    Invalidate();
}

void TFmBusPanel::DrawModule(int idx, bool active) {
    // Tested here for most of the strip functions below, which use CurData and MeterData without a
    // test of their own; a new direct caller has to test both first.
    if (!CurData || !MeterData) return;
    if (idx >= 0 && idx <= 13) {
        if (MonoFlags[idx]) DrawBusModule(idx, active);
        else DrawBusSTModule(idx, active);
    } else if (idx == 14) {
        DrawMasterLRModule(idx, active);
    } else if (idx == 15) {
        DrawAirModule(idx, active);
    } else if (idx == 16) {
        DrawAnnModule(idx, active);
    } else if (idx == 17) {
        DrawTbModule(idx, active);
    } else if (idx == 18) {
        DrawMoniModule(idx, active);
    } else if (idx == 19 || idx == 20) {
        DrawRevModule(idx, active);
    }
}

void TFmBusPanel::DrawModule(int ch) {
    if (!CurData || !MeterData) return;
    // The link of the channel's pair may have changed with the data, so the flags are renewed
    // before one of them picks the strip.
    RefreshMono();
    const int idx = DeftoinCmpNum(ch);
    if (idx < 0) return;
    bool active = false;
    if (ActCmpNum >= 0 && ActCmpNum <= 20) {
        const bool pair = idx <= 13 && !MonoFlags[idx];
        // A stereo strip is active when either of its buses is. For channel 35, index 3, with
        // ActCmpNum 2, both halves give 1, so the strip stays active; comparing the indexes alone
        // would clear it.
        active = pair ? ActCmpNum <= 13 && idx / 2 == ActCmpNum / 2 : idx == ActCmpNum;
    }
    DrawModule(idx, active);
    // The monitor strip shows the talkback's state.
    if (ch == kTalkback) DrawMoniModule(18, false);
}

void TFmBusPanel::DrawBusModule(int idx, bool active) {
    if (idx < 0 || idx > 13) return;
    const GST_CMN_CURRENT_DATA_FMT& cd = *CurData;
    const int ch = OldCh::Bus.At(idx);
    TBusModule* m = BusModules[idx];
    m->SetActive(active);
    // Each caption depends on its own reverb. With just the first one returning, buses 13 and 14
    // are both mono strips, but only 13 reads REV1 and 14 keeps its number.
    if (OldReverb1(cd) && idx == 12) m->MeterModule->SetBtnCaption("REV1");
    else if (OldReverb2(cd) && idx == 13) m->MeterModule->SetBtnCaption("REV2");
    else m->MeterModule->SetBtnCaption(StripNumber(idx + 1));
    m->MeterModule->SetCaption(OldChName(cd, ch));
    TModuleCHData chData;
    // A stereo bus's display is its pair's first bus.
    MakeChData(OldStereoCh(cd, ch) ? ch & ~1 : ch, cd, *MeterData, &chData);
    // Unlike the display record above, the sends and the gate switch are read from the bus itself,
    // even when it is linked.
    TMatrixAssign assign;
    MakeAssing(ch, cd, &assign);
    m->SetChData(ch, chData, assign, OldDspRecord(cd, ch).Dynamics.DynGateSw);
}

void TFmBusPanel::DrawBusSTModule(int idx, bool active) {
    const int p = idx / 2;
    // The test on idx is needed besides the one on p, since integer division rounds toward zero:
    // -1 / 2 is 0 and would pass for the first pair.
    if (idx < 0 || p > 6) return;
    const GST_CMN_CURRENT_DATA_FMT& cd = *CurData;
    // Either bus of the pair leads to the same left channel: idx 5 gives p 2 and c 36, with the
    // captions for buses 5 and 6.
    const int c = 32 + 2 * p;
    TMixSTModule* m = MixSTModules[p];
    m->SetActive(active);
    m->MeterModuleL->SetBtnCaption(StripNumber(2 * p + 1));
    m->MeterModuleR->SetBtnCaption(StripNumber(2 * p + 2));
    m->MeterModuleL->SetCaption(OldChName(cd, c));
    m->MeterModuleR->SetCaption(OldChName(cd, c + 1));
    TModuleCHData left, right;
    MakeChData(c, cd, *MeterData, &left);
    MakeChData(c + 1, cd, *MeterData, &right);
    TMatrixAssign al, ar;
    MakeAssing(c, cd, &al);
    MakeAssing(c + 1, cd, &ar);
    // The strip has one gate switch, taken from the left channel; the same holds for MAIN and AIR
    // below.
    m->SetChData(c, left, right, al, ar, OldDspRecord(cd, c).Dynamics.DynGateSw);
}

void TFmBusPanel::DrawMasterLRModule(int, bool active) {
    const GST_CMN_CURRENT_DATA_FMT& cd = *CurData;
    MasterLRModule->SetActive(active);
    MasterLRModule->MeterModule->SetBtnCaption("ON");
    MasterLRModule->MeterModule->SetCaption(OldChName(cd, kMain));
    TModuleCHData left, right;
    MakeChData(kMain, cd, *MeterData, &left);
    MakeChData(kMain + 1, cd, *MeterData, &right);
    TMatrixAssign al, ar;
    MakeAssing(kMain, cd, &al);
    MakeAssing(kMain + 1, cd, &ar);
    MasterLRModule->SetChData(kMain, left, right, al, ar, OldDspRecord(cd, kMain).Dynamics.DynGateSw);
}

void TFmBusPanel::DrawAirModule(int, bool active) {
    const GST_CMN_CURRENT_DATA_FMT& cd = *CurData;
    AirModule->SetActive(active);
    // AIR has two fader modules, and both are kept with the same captions, so either can be the
    // one in view.
    for (TFaderModuleBase* f :
         std::initializer_list<TFaderModuleBase*>{AirModule->MeterModule, AirModule->MeterSTModule}) {
        f->SetBtnCaption("ON");
        f->SetCaption("AIR");
        f->SetChNameEdit(false);
    }
    TModuleCHData left, right;
    MakeChData(kAir, cd, *MeterData, &left);
    MakeChData(kAir + 1, cd, *MeterData, &right);
    AirModule->SetChData(kAir, left, right, OldDspRecord(cd, kAir).Dynamics.DynGateSw);
}

void TFmBusPanel::DrawAnnModule(int, bool active) {
    const GST_CMN_CURRENT_DATA_FMT& cd = *CurData;
    AnnModule->SetActive(active);
    AnnModule->MeterModule->SetBtnCaption("STBY");
    AnnModule->MeterModule->SetCaption("ANN");
    AnnModule->MeterModule->SetChNameEdit(false);
    TModuleCHData rec;
    MakeChData(kAnn, cd, *MeterData, &rec);
    AnnModule->SetChData(kAnn, rec, CurByte(cd, kAnnStandbyByte), OldDspRecord(cd, kAnn).Dynamics.DynGateSw);
}

void TFmBusPanel::DrawTbModule(int, bool active) {
    const GST_CMN_CURRENT_DATA_FMT& cd = *CurData;
    TbModule->SetActive(active);
    TbModule->SetReverb1(OldReverb1(cd));
    TbModule->SetReverb2(OldReverb2(cd));
    TbModule->TbMeterModule->SetBtnCaption("ON");
    TbModule->TbMeterModule->SetCaption("TB");
    TbModule->TbMeterModule->SetChNameEdit(false);
    TbModule->OscMeterModule->SetCaption("OSC");
    TbModule->OscMeterModule->SetChNameEdit(false);
    TModuleCHData tb, osc;
    // Talkback and oscillator share one channel, so a single call fills both records.
    MakeTbOscData(cd, *MeterData, &tb, &osc);
    TbModule->SetChData(kTalkback, tb, osc, OldDspRecord(cd, kTalkback).Dynamics.DynGateSw);
}

void TFmBusPanel::DrawMoniModule(int, bool active) {
    // Tested again because DrawPflMonitor comes here without passing through DrawModule.
    if (!CurData || !MeterData) return;
    const GST_CMN_CURRENT_DATA_FMT& cd = *CurData;
    MoniModule->SetActive(active);
    MoniModule->MoniMeterModule->SetBtnCaption("MUTE");
    MoniModule->MoniMeterModule->SetCaption("MONITOR");
    MoniModule->MoniMeterModule->SetChNameEdit(false);
    MoniModule->PflMeterModule->SetCaption("PFL");
    MoniModule->PflMeterModule->SetChNameEdit(false);
    unsigned char pflAny = 0;
    MakePflClear(cd, &pflAny);
    int a = 0, b = 0;
    OldMoniMeters(cd, *MeterData, &a, &b);
    // The last argument is the talkback's on state, which is why DrawModule redraws this strip
    // when the talkback channel changes.
    MoniModule->SetChData(cd.MoniCtl, pflAny, a, b, OldDspRecord(cd, kTalkback).ChOn);
}

void TFmBusPanel::ShowReverb(TReverbModule* m, const char* caption, const GST_CMN_DSPCTL_REVERB_INFO& info) {
    m->SetCaption(caption);
    // Set before the visibility is looked at, so a hidden selector also holds the current values
    // when it appears.
    m->SetChData(info);
    const bool shown = info.RevSw == 1;
    if (m->Visible() == shown) return;
    m->SetVisible(shown);
    RefreshCmpImg(nullptr);
    Invalidate();
}

void TFmBusPanel::DrawRevModule(int idx, bool) {
    if (!CurData || !MeterData) return;
    // Each reverb is read from the record of the bus that carries its sends: the first from
    // channel 44, bus 13, and the second from channel 45, bus 14, each with its own entry of the
    // Reverb array.
    if (idx == 19) ShowReverb(ReverbModules[0], "REV1", OldDspRecord(*CurData, 44).Reverb[0]);
    else if (idx == 20) ShowReverb(ReverbModules[1], "REV2", OldDspRecord(*CurData, 45).Reverb[1]);
}

void TFmBusPanel::DrawPflMonitor() { DrawMoniModule(18, ActCmpNum == 18); }

void TFmBusPanel::DrawReverb() {
    DrawRevModule(19, ActCmpNum == 19);
    DrawRevModule(20, ActCmpNum == 20);
}

void TFmBusPanel::DrawPflFader() {
    // The monitor has no channel, so its fader levels come from MoniCtl and not from a channel
    // record.
    if (CurData && MeterData) MoniModule->PflMeterModule->Fader->SetFaderLevel(CurData->MoniCtl.PflFader);
}

void TFmBusPanel::DrawMoniFader() {
    if (CurData && MeterData) MoniModule->MoniMeterModule->Fader->SetFaderLevel(CurData->MoniCtl.MoniFader);
}

TMeterModule* TFmBusPanel::BusFaderOf(int ch) {
    const int idx = OldCh::Bus.IndexOf(ch);
    // A null result means the channel is not a bus, which DrawFader uses to go on to the other
    // strips.
    if (idx < 0 || idx > 13) return nullptr;
    if (MonoFlags[idx]) return BusModules[idx]->MeterModule;
    TMixSTModule* st = MixSTModules[idx / 2];
    // Buses start at the even channel 32, so an even channel is the left half of its pair: 36 is
    // left and 37 right in pair 2.
    return ch % 2 == 0 ? st->MeterModuleL : st->MeterModuleR;
}

void TFmBusPanel::DrawFader(int ch) {
    // A layer view hands the same channel to its input, bus and matrix views, so one without a
    // strip here has to be ignored. The test also lets the last branch below stand for AIR alone;
    // MAIN R has no index and stops here too.
    if (!CurData || !MeterData || DeftoinCmpNum(ch) < 0) return;
    const GST_CMN_DSPCTL_DSP_INFO& d = OldDspRecord(*CurData, ch);
    if (TMeterModule* f = BusFaderOf(ch)) {
        f->Fader->SetFaderLevel(d.FaderLevel);
    } else if (ch == kMain) {
        MasterLRModule->MeterModule->Fader->SetFaderLevel(d.FaderLevel);
    } else if (ch == kTalkback) {
        TbModule->TbMeterModule->Fader->SetFaderLevel(d.FaderLevel);
        TbModule->OscMeterModule->Fader->SetFaderLevel(d.OscLevel);
    } else if (ch == kAnn) {
        AnnModule->MeterModule->Fader->SetFaderLevel(d.FaderLevel);
    } else {
        AirModule->MeterModule->Fader->SetFaderLevel(d.FaderLevel);
        AirModule->MeterSTModule->Fader->SetFaderLevel(d.FaderLevel);
    }
}

TStripModule* TFmBusPanel::ModuleOf(int idx) {
    if (idx >= 0 && idx <= 13)
        return MonoFlags[idx] ? static_cast<TStripModule*>(BusModules[idx]) : MixSTModules[idx / 2];
    switch (idx) {
        case 14: return MasterLRModule;
        case 15: return AirModule;
        case 16: return AnnModule;
        case 17: return TbModule;
        // The monitor and the reverbs give null, so the two active-state functions leave them
        // unchanged.
        default: return nullptr;
    }
}

void TFmBusPanel::DrawEqGraph(int ch) {
    if (!CurData || !MeterData) return;
    const GST_CMN_DSPCTL_EQ_INFO& eq = OldDspRecord(*CurData, ch).Eq;
    const int idx = DeftoinCmpNum(ch);
    // For a linked pair, the one shared graph takes the curve of whichever bus was passed. A
    // channel with no strip index matches no branch and draws nothing.
    if (idx >= 0 && idx <= 13) {
        if (MonoFlags[idx]) BusModules[idx]->RefreshEqGraf(eq);
        else MixSTModules[idx / 2]->RefreshEqGraf(eq);
    } else if (idx == 14) {
        MasterLRModule->RefreshEqGraf(eq);
    } else if (idx == 15) {
        AirModule->RefreshEqGraf(eq);
    } else if (idx == 16) {
        AnnModule->RefreshEqGraf(eq);
    } else if (idx == 17) {
        TbModule->RefreshEqGraf(eq);
    }
}

void TFmBusPanel::DrawDynGraph(int ch) {
    if (!CurData || !MeterData) return;
    const GST_CMN_DSPCTL_DYNAMICS_INFO& dyn = OldDspRecord(*CurData, ch).Dynamics;
    const int idx = DeftoinCmpNum(ch);
    if (idx >= 0 && idx <= 13) {
        if (MonoFlags[idx]) BusModules[idx]->RefreshDynGraf(dyn);
        else MixSTModules[idx / 2]->RefreshDynGraf(dyn);
    } else if (idx == 14) {
        MasterLRModule->RefreshDynGraf(dyn);
    } else if (idx == 15) {
        AirModule->RefreshDynGraf(dyn);
    } else if (idx == 16) {
        AnnModule->RefreshDynGraf(dyn);
    } else if (idx == 17) {
        TbModule->RefreshDynGraf(dyn);
    }
}

void TFmBusPanel::DrawLevelMeter(int peak) {
    if (!CurData || !MeterData) return;
    const GST_CMN_CURRENT_DATA_FMT& cd = *CurData;
    auto word = [&](int ch) { return OldMeterAt(cd, *MeterData, ch, OldMeterPoint(ch)); };
    // BusFaderOf is never null for these channels. In a stereo strip the two buses reach the left
    // and the right module in turn, so each passes one level and 0 for the second.
    for (int ch : OldCh::Bus) BusFaderOf(ch)->Fader->SetLevelMeterPos(word(ch), 0, peak);
    MasterLRModule->MeterModule->Fader->SetLevelMeterPos(word(kMain), word(kMain + 1), peak);
    // Both AIR modules get the same left and right levels, as they do for captions and faders.
    AirModule->MeterModule->Fader->SetLevelMeterPos(word(kAir), word(kAir + 1), peak);
    AirModule->MeterSTModule->Fader->SetLevelMeterPos(word(kAir), word(kAir + 1), peak);
    AnnModule->MeterModule->Fader->SetLevelMeterPos(word(kAnn), 0, peak);
    TModuleCHData tb, osc;
    // The oscillator has no channel of its own to look up with word, so both levels come from the
    // records.
    MakeTbOscData(cd, *MeterData, &tb, &osc);
    TbModule->TbMeterModule->Fader->SetLevelMeterPos(tb.MeterLevel, 0, peak);
    TbModule->OscMeterModule->Fader->SetLevelMeterPos(osc.MeterLevel, 0, peak);
    int a = 0, b = 0;
    OldMoniMeters(cd, *MeterData, &a, &b);
    MoniModule->MoniMeterModule->Fader->SetLevelMeterPos(a, b, peak);
}

// --- Active channel --------------------------------------------------------------------------------

void TFmBusPanel::DrawChangeActiveToBack(int idx) {
    if (TStripModule* m = ModuleOf(idx)) m->SetActive(false);
}

void TFmBusPanel::DrawChangeBackToActive(int idx) {
    if (TStripModule* m = ModuleOf(idx)) m->SetActive(true);
}

void TFmBusPanel::ExitEdit() {
    // Goes through the mono and the stereo strips alike, without asking MonoFlags, so an edit also
    // ends in a strip that has since been switched out.
    for (TBusModule* m : BusModules) m->MeterModule->ExitEdit();
    for (TMixSTModule* m : MixSTModules) {
        m->MeterModuleL->ExitEdit();
        m->MeterModuleR->ExitEdit();
    }
    MasterLRModule->MeterModule->ExitEdit();
    AirModule->MeterModule->ExitEdit();
    AirModule->MeterSTModule->ExitEdit();
    AnnModule->MeterModule->ExitEdit();
    TbModule->TbMeterModule->ExitEdit();
    TbModule->OscMeterModule->ExitEdit();
    MoniModule->PflMeterModule->ExitEdit();
}

void TFmBusPanel::ExitMouseDrag() {
    for (TBusModule* m : BusModules) m->MeterModule->ExitMouseDrag();
    for (TMixSTModule* m : MixSTModules) {
        m->MeterModuleL->ExitMouseDrag();
        m->MeterModuleR->ExitMouseDrag();
    }
    MasterLRModule->MeterModule->ExitMouseDrag();
    AirModule->MeterModule->ExitMouseDrag();
    AirModule->MeterSTModule->ExitMouseDrag();
    AnnModule->MeterModule->ExitMouseDrag();
    TbModule->TbMeterModule->ExitMouseDrag();
    TbModule->OscMeterModule->ExitMouseDrag();
    MoniModule->PflMeterModule->ExitMouseDrag();
    MoniModule->MoniMeterModule->ExitMouseDrag();
}

void TFmBusPanel::AttachModule() {
    // Lets RefreshMono follow the stereo links again. The flags are not recomputed here; that
    // happens at its next call, for instance from RefreshBus.
    MonoStFixed = false;
    PlaceModules();
    for (TBusModule* m : BusModules) m->SetParent(this);
    // The stereo strips are released and not given this view as parent, much as the constructor
    // leaves them without one.
    for (TMixSTModule* m : MixSTModules) ReleaseModule(m);
    // AIR comes back in its 96-pixel bus-page form.
    AirModule->SetType(1);
    for (TControl* m : std::initializer_list<TControl*>{MasterLRModule, AirModule, AnnModule, TbModule, MoniModule,
                                                        ReverbModules[0], ReverbModules[1]})
        m->SetParent(this);
}
