/*
 * Builds a channel layer out of strips that the input, bus and matrix views own and draw.
 * SetChData keeps the record pointers, AttachModule moves the strips here and parks them,
 * InitCustomLayer places those the slot codes name, and RefreshMono swaps linked neighbours for
 * stereo strips; each step starts from what the one before left. SlotChannels and SlotModules hold
 * the layout for later redraws and active-channel changes, which go out to the views by channel
 * number.
 */
#include "Fmcustompanel.h"

#include "Chmap.h"
#include "Chnumber.h"
#include "Oldviewdata.h"

namespace {

constexpr int kSlots = 32;
constexpr int SlotLeft(int slot) { return kStripPitch * slot; }
bool IsChannel(int code) { return code >= 0 && code < kOldChannels; }

}  // namespace

TFmCustomPanel::TFmCustomPanel(TComponent* owner)
    : TCustomLayerLenders(owner, kViewWidth, kViewHeight, "TFmCustomPanel::Paint") {
    // Zero is the first input's code, not the empty code 255, so until InitCustomLayer runs GetCh
    // gives channel 0 for each slot.
    for (int& c : SlotChannels) c = 0;
}

// The borrowed strips belong to their views; the window lets go of them.
TFmCustomPanel::~TFmCustomPanel() = default;

void TFmCustomPanel::CreateWnd() {
    TStripView::CreateWnd();
    RefreshCmpImg(nullptr);
}

void TFmCustomPanel::MakeCmpImg() {
    FillBack();
    for (int slot = 0; slot < kSlots; ++slot)
        if (!IsChannel(SlotChannels[slot]))
            FillBackRect(TRect(SlotLeft(slot), 0, SlotLeft(slot) + kStripWidth, kViewHeight), kStripColor);
}

// --- Lookups ----------------------------------------------------------------------------------------

int TFmCustomPanel::GetCh(int slot) { return slot >= 0 && slot < kSlots ? SlotChannels[slot] : 255; }

// Slot 0 also stands for "none found"; SetChData passes the code there on to SetActChNum, which
// does its own range test.
int TFmCustomPanel::GetCustomTop() {
    for (int slot = 0; slot < kSlots; ++slot)
        if (SlotChannels[slot] < 77) return slot;
    return 0;
}

// The lowest slot wins when several hold ch. The result is a place in this layer, while
// DeftoinCmpNum gives one in the owning view.
int TFmCustomPanel::GetCustomIdx(int ch) {
    for (int slot = 0; slot < kSlots; ++slot)
        if (SlotChannels[slot] == ch) return slot;
    return -1;
}

int TFmCustomPanel::DeftoinCmpNum(int ch) {
    const int type = ChTypeOf(ch, 1);
    if (type == 1) return TFmInputPanel::DeftoinCmpNum(ch);
    if (type >= 2 && type <= 6) return TFmBusPanel::DeftoinCmpNum(ch);
    if (type == 7) return TFmMatrixPanel::DeftoinCmpNum(ch);
    return -1;
}

bool TFmCustomPanel::GetInsEnabled(int ch) { return ViewsAlive() && InputPanel->GetInsEnable(ch); }

// Gives the mono strip of an input or bus whatever its link state; RefreshMono brings in the
// stereo ones. The view pointers are used untested, so the caller must have checked ViewsAlive.
TStripModule* TFmCustomPanel::ModuleOfCode(int code) {
    if (OldCh::Input.Holds(code)) return InputPanel->InputModules[code];
    if (OldCh::Bus.Holds(code)) return BusPanel->BusModules[OldCh::Bus.IndexOf(code)];
    if (OldCh::Main.Holds(code)) return BusPanel->MasterLRModule;
    if (OldCh::Matrix.Holds(code)) return MatrixPanel->MatrixModules[OldCh::Matrix.IndexOf(code)];
    if (code == OldCh::Ann) return BusPanel->AnnModule;
    if (OldCh::Air.Holds(code)) return BusPanel->AirModule;
    return nullptr;
}

// --- Borrowing -------------------------------------------------------------------------------------

template <class Fn>
void TFmCustomPanel::ForEachBorrowed(Fn fn) {
    // Mono and stereo strips come together, so RefreshMono can swap kinds without moving modules
    // between windows. ModuleOfCode names no reverb module, so those two stay parked.
    for (TInputModule* m : InputPanel->InputModules) fn(m);
    for (TInputSTModule* m : InputPanel->InputSTModules) fn(m);
    for (TBusModule* m : BusPanel->BusModules) fn(m);
    for (TMixSTModule* m : BusPanel->MixSTModules) fn(m);
    fn(BusPanel->MasterLRModule);
    fn(BusPanel->AirModule);
    fn(BusPanel->AnnModule);
    fn(BusPanel->ReverbModules[0]);
    fn(BusPanel->ReverbModules[1]);
    for (TMatrixModule* m : MatrixPanel->MatrixModules) fn(m);
}

void TFmCustomPanel::AttachModule() {
    if (!ViewsAlive()) return;
    borrowing_ = true;
    // Makes the input view's RefreshMono return at once, so the flags this layer writes last
    // through the view's own redraws.
    InputPanel->MonoStFixed = true;
    BusPanel->MonoStFixed = true;
    // Parking first gives MoveModule a left edge past the right border, so no strip arrives in
    // sight. A repeated call also clears the previous layout for InitCustomLayer.
    ForEachBorrowed([this](TStripModule* m) {
        Park(m);
        MoveModule(m, this, m->Left());
    });
    // AIR in its 47-pixel custom-layer form.
    BusPanel->AirModule->SetType(0);
}

void TFmCustomPanel::DetachModule() {
    // Nothing to give back: the views keep their strips as they stand (the
    // input page shown again keeps its strips' windows instead of letting
    // all of them go and making them anew).
    if (!ViewsAlive() || !borrowing_) return;
    borrowing_ = false;
    ForEachLender([](auto& view) { view.AttachModule(); });
}

void TFmCustomPanel::InitCustomLayer() {
    if (!ViewsAlive()) return;
    // Old strips are forgotten before any is placed, so a code dropped from the record leaves
    // nothing behind to redraw.
    for (int slot = 0; slot < kSlots; ++slot) {
        SlotChannels[slot] = CurData ? CurData->CustomLayerCh[slot] : 255;
        SlotModules[slot] = nullptr;
    }
    for (int slot = 0; slot < kSlots; ++slot) {
        const int code = SlotChannels[slot];
        if (DeftoinCmpNum(code) < 0) continue;
        if (TStripModule* m = ModuleOfCode(code)) {
            SlotModules[slot] = m;
            // A code held by two slots has one strip: both entries point to it and the later
            // slot's position stands.
            m->SetLeft(SlotLeft(slot));
        }
    }
    RefreshMono();
}

void TFmCustomPanel::RefreshMono() {
    if (!ViewsAlive()) return;
    // Starting from mono keeps a linked pair as two mono strips when its members are not adjacent
    // in the layer.
    for (auto& f : InputPanel->MonoFlags) f = 1;
    for (auto& f : BusPanel->MonoFlags) f = 1;
    if (!CurData) return;
    for (int slot = 0; slot + 1 < kSlots; ++slot) {
        const int b = SlotChannels[slot];
        const int a = SlotChannels[slot + 1];
        if (DeftoinCmpNum(b) < 0 || DeftoinCmpNum(a) < 0) continue;
        // Slots 4 and 5 holding linked channels 6 and 7 pass: both flags become 0 and
        // InputSTModules[3] goes to slot 4. Held as 7 then 6 they fail the parity test. After a
        // merge the next step starts at the odd member and is skipped, so pairs can't overlap.
        if (!OldStereoCh(*CurData, b) || b % 2 != 0 || a != b + 1 || b > 45) continue;
        TStripModule* stereo = nullptr;
        if (b <= 31) {
            InputPanel->MonoFlags[b] = InputPanel->MonoFlags[a] = 0;
            stereo = InputPanel->InputSTModules[b / 2];
        } else {
            BusPanel->MonoFlags[OldCh::Bus.IndexOf(b)] = BusPanel->MonoFlags[OldCh::Bus.IndexOf(a)] = 0;
            stereo = BusPanel->MixSTModules[OldCh::Bus.IndexOf(b) / 2];
        }
        Park(SlotModules[slot]);
        Park(SlotModules[slot + 1]);
        stereo->SetLeft(SlotLeft(slot));
        SlotModules[slot] = SlotModules[slot + 1] = stereo;
    }
}

void TFmCustomPanel::SetChData(int ch, const GST_CMN_CURRENT_DATA_FMT& cd, const GST_PKT_METER_DISTRIBUTION_FMT& meter,
                               const GST_CMN_SYSTEM_DATA_FMT& sd, const GST_CMN_SYSTEM_DATA_2_FMT& sd2) {
    // Addresses are kept, not copies, so the caller's records must outlive their use here.
    CurData = &cd;
    MeterData = &meter;
    SysData = &sd;
    SysData2 = &sd2;
    if (!ViewsAlive()) return;
    AttachModule();
    InitCustomLayer();
    // Must follow InitCustomLayer, which fills the slots searched here.
    if (ch == 256) ch = GetCh(GetCustomTop());
    // No view has an active strip until SetActChNum gives it one.
    InputPanel->SetLevelMeterData(&meter);
    InputPanel->SetSystemData(&sd, &sd2);
    InputPanel->SetCurData(&cd, -1);
    BusPanel->SetLevelMeterData(&meter);
    BusPanel->SetSystemData(&sd);
    BusPanel->SetCurData(&cd, -1);
    MatrixPanel->SetLevelMeterData(&meter);
    MatrixPanel->SetSystemData(&sd2);
    MatrixPanel->SetCurData(&cd, -1);
    SetActChNum(ch);
}

void TFmCustomPanel::SetChData(int ch, const GST_CMN_CURRENT_DATA_FMT* cd, const GST_PKT_METER_DISTRIBUTION_FMT* meter,
                               const GST_CMN_SYSTEM_DATA_FMT* sd, const GST_CMN_SYSTEM_DATA_2_FMT* sd2) {
    if (cd && meter && sd && sd2) SetChData(ch, *cd, *meter, *sd, *sd2);
}

void TFmCustomPanel::Refresh() {
    if (!ViewsAlive()) return;
    ForEachLender([](auto& view) { view.ExitMouseDrag(); });
    if (!CurData || !SysData || !MeterData) return;
    // The input and matrix views' full refresh would put strips back at their page positions, so
    // the redraw goes channel by channel.
    for (int slot = 0; slot < kSlots; ++slot) {
        // Asks the strip, not the slot code: a merged pair 6 and 7 sends 6 for both slots.
        const int ch = SlotModules[slot] ? SlotModules[slot]->GetCH() : 255;
        ForEachLender([&](auto& view) { view.DrawModule(ch); });
    }
    RefreshCmpImg(nullptr);
    Invalidate();
}

// --- Repaints by channel ----------------------------------------------------------------------------

void TFmCustomPanel::DrawModule(int ch) {
    if (!ViewsAlive()) return;
    ForEachLender([&](auto& view) { view.DrawModule(ch); });
}

// --- Active channel ---------------------------------------------------------------------------------

void TFmCustomPanel::SetActChNum(int ch) {
    if (!IsChannel(ch)) return;
    SetActChField(ch);
    if (!ViewsAlive()) return;
    const int type = ChTypeOf(ch, 1);
    if (GetCustomIdx(ch) < 0) {
        // Not in the layer: a linked channel is shown by its partner's strip;
        // any other leaves the views' active strips as they are.
        if (!CurData || !OldStereoCh(*CurData, ch)) return;
        // An odd channel's partner is the one below and an even one's the one above: 7 gives 6, 12
        // gives 13.
        ch = ch % 2 ? ch - 1 : ch + 1;
    }
    // Views that don't own the type get -1, so an active strip is not left behind in one of them.
    InputPanel->SetActChNum(type == 1 ? ch : -1);
    BusPanel->SetActChNum(type >= 2 && type <= 6 ? ch : -1);
    MatrixPanel->SetActChNum(type == 7 ? ch : -1);
}

void TFmCustomPanel::SetEnabledActCh(bool v) {
    StoreEnabledActCh(v);
    if (!ViewsAlive()) return;
    InputPanel->SetEnabledActCh(v);
    BusPanel->SetEnabledActCh(v);
    MatrixPanel->SetEnabledActCh(v);
}

void TFmCustomPanel::SetLocked(int locked) {
    THvCustomControl::SetLocked(locked);
    if (ViewsAlive()) {
        InputPanel->SetLocked(locked);
        BusPanel->SetLocked(locked);
        MatrixPanel->SetLocked(locked);
    }
    SetEnabledActCh(locked == 0);
}
