/*
 * Assembles a custom layer page from strips that belong to three other views. SetChData stores the
 * records, parks what the last layer used and has InitCustomLayer fill the slots with single
 * strips; RefreshMono then puts stereo or linked strips where two slots form a pair, and Refresh
 * asks the lending views to draw at the slots. SlotChannels says what a slot stands for and
 * SlotModules which strip is in it, and the steps share both. DetachModule ends the loan.
 */
#include "Hv470custompanel.h"

#include "Chmap.h"
#include "Chtopology.h"

TFmHV470CustomPanel::TFmHV470CustomPanel(TComponent* owner)
    : TCustomLayerLenders(owner, kViewWidth, kViewHeight, "TFmHV470CustomPanel::Paint") {
    // 255 counts as empty in EmptySlot, so no slot is occupied until InitCustomLayer has read a
    // layer.
    for (int& c : SlotChannels) c = 255;
    // The background follows only the size and which slots are empty, so a
    // rebuild of the layer (its refresh, its show) draws just the strips
    // that changed.
    Controller()->SetFaceTracked(true);
}

TFmHV470CustomPanel::~TFmHV470CustomPanel() {
    // The modules belong to their views: they go back before this view's
    // children go with it.
    if (ViewsAlive()) {
        DetachModule();
        return;
    }
    // With the views gone their lists can't be walked, so the child list is used instead, and
    // controls this view owns itself are left alone. It runs from the end because unparenting a
    // control takes it out of the list, and a forward walk would skip its neighbour.
    for (int i = ControlCount() - 1; i >= 0; --i) {
        TControl* c = Controls(i);
        if (c->Owner() == this) continue;
        c->SetVisible(false);
        c->SetParent(nullptr);
    }
}

template <class Fn>
void TFmHV470CustomPanel::ForEachModule(Fn fn) {
    // A strip its view has not made yet was never here.
    auto each = [&](TStripModule* m) {
        if (m) fn(m);
    };
    for (TStripModule* m : InputPanel->InputModules) each(m);
    for (TStripModule* m : InputPanel->InputSTModules) each(m);
    // Made hands out a strip only if it exists already. Going through the creating access here
    // would build every bus and matrix strip at the first walk.
    for (int i = 0; i < BusPanel->BusModules.size(); ++i) each(BusPanel->BusModules.Made(i));
    for (int p = 0; p < BusPanel->MixSTModules.size(); ++p) each(BusPanel->MixSTModules.Made(p));
    each(BusPanel->OscModule);
    for (int i = 0; i < MatrixPanel->MatrixModules.size(); ++i) each(MatrixPanel->MatrixModules.Made(i));
    for (int p = 0; p < MatrixPanel->MatrixSTModules.size(); ++p) each(MatrixPanel->MatrixSTModules.Made(p));
}

TPairedStripView* TFmHV470CustomPanel::OwnerOf(int ch) const {
    // The type only picks the view to ask. Whether the channel has a strip there is settled by
    // that view's DeftoinCmpNum.
    switch (ChTypeOf(ch, 3)) {
        case 1:
        case 17: return InputPanel;
        case 2:
        case 3:
        case 6:
        case 14:
        case 16: return BusPanel;
        case 7: return MatrixPanel;
        default: return nullptr;
    }
}

int TFmHV470CustomPanel::DeftoinCmpNum(int ch) const {
    TPairedStripView* owner = ViewsAlive() ? OwnerOf(ch) : nullptr;
    return owner ? owner->DeftoinCmpNum(ch) : -1;
}

// --- Building the layer ------------------------------------------------------------------------

void TFmHV470CustomPanel::SetChData(int ch, GST_CMN_CURRENT_DATA_FMT_HV470& cur,
                                    GST_PKT_METER_DISTRIBUTION_FMT_HV470& meter, GST_CMN_SYSTEM_DATA_FMT_HV470& sys,
                                    GST_CMN_SYSTEM_DATA_2_FMT_HV470& sys2) {
    SetChData(ch, &cur, &meter, &sys, &sys2);
}

void TFmHV470CustomPanel::SetChData(int ch, const GST_CMN_CURRENT_DATA_FMT_HV470* cur,
                                    const GST_PKT_METER_DISTRIBUTION_FMT_HV470* meter,
                                    const GST_CMN_SYSTEM_DATA_FMT_HV470* sys,
                                    const GST_CMN_SYSTEM_DATA_2_FMT_HV470* sys2) {
    // Tested before any member changes, so a call with a record missing leaves the layer as it
    // stands.
    if (!ViewsAlive() || !cur || !meter || !sys || !sys2) return;
    CurData = cur;
    MeterData = meter;
    SysData = sys;
    SysData2 = sys2;
    // The old layer's strips are parked before the new slots are filled; in the other order the
    // strips just placed would be pushed out again.
    AttachModule();
    InitCustomLayer();
    // Works only after InitCustomLayer, which fills SlotChannels. In a layer with no console
    // channel GetCustomTop gives 0, slot 0 may hold 255, and SetActChNum then ignores it.
    if (ch == 256) ch = GetCh(GetCustomTop());
    InputPanel->SetLevelMeterData(meter);
    InputPanel->SetSystemData(sys, sys2);
    InputPanel->SetCurData(cur, -1);
    BusPanel->SetLevelMeterData(meter);
    BusPanel->SetCurData(cur, -1);
    MatrixPanel->SetLevelMeterData(meter);
    MatrixPanel->SetCurData(cur, -1);
    MatrixPanel->SetSystemData(sys2);
    // Comes last because it looks the channel up in the rebuilt slots and reads the pair state
    // from CurData.
    SetActChNum(ch);
}

void TFmHV470CustomPanel::AttachModule() {
    if (!ViewsAlive()) return;
    borrowing_ = true;
    InputPanel->MonoStFixed = true;
    BusPanel->MonoStFixed = true;
    MatrixPanel->MonoStFixed = true;
    // A strip comes over when a slot first needs it (Borrow); what the last
    // layer used waits outside the view. A strip no slot has needed stays
    // hidden in its own view, which gives it no window and no picture: a
    // layer's first show so makes its 16 strips, not the three views' 121.
    ForEachModule([this](TStripModule* m) {
        if (m->Parent() == this) Park(m);
    });
}

void TFmHV470CustomPanel::Borrow(TStripModule* m) {
    // A strip that is here already keeps its left edge, so the caller has to set the edge after
    // each Borrow.
    if (m->Parent() == this) return;
    // Moved outside the right edge before it gets its new parent and is shown, so it doesn't
    // appear at the position it had in its own view.
    Park(m);
    m->SetParent(this);
    m->SetVisible(true);
}

void TFmHV470CustomPanel::DetachModule() {
    // Nothing to give back: the views keep their strips as they stand (as
    // before the layer had ever been shown).
    if (!ViewsAlive() || !borrowing_) return;
    borrowing_ = false;
    // Each view takes its own strips back by parenting and placing them again. The slots are
    // cleared afterwards, since their pointers now name strips that stand in other views. A second
    // call stops at borrowing_.
    ForEachLender([](auto& view) { view.AttachModule(); });
    for (TStripModule*& m : SlotModules) m = nullptr;
}

void TFmHV470CustomPanel::InitCustomLayer() {
    bool emptySlotsChanged = false;
    for (int s = 0; s < 16; ++s) {
        // Has to be read before SlotChannels[s] is overwritten, as EmptySlot looks at that same
        // entry.
        const bool wasEmpty = EmptySlot(s);
        SlotChannels[s] =
            CurData && DisplayPart >= 0 && DisplayPart <= 3 ? CurData->CustomLayerCh[DisplayPart][s] : 255;
        SlotModules[s] = nullptr;
        emptySlotsChanged = emptySlotsChanged || EmptySlot(s) != wasEmpty;
    }
    if (emptySlotsChanged) MarkFaceChanged();  // the background reads them
    if (!ViewsAlive()) return;
    for (int s = 0; s < 16; ++s) {
        const int code = SlotChannels[s];
        // The slot keeps the channel instead of the code, so GetCh and GetCustomIdx work with 64
        // and 65. These channels have no strip, so the index below is negative and the slot gets
        // no module.
        if (code == 200 || code == 201) SlotChannels[s] = Hv470Ch::Rev1;
        else if (code == 202 || code == 203) SlotChannels[s] = Hv470Ch::Rev2;
        const int k = DeftoinCmpNum(SlotChannels[s]);
        if (k < 0) continue;
        TStripModule* m = nullptr;
        if (Hv470Ch::Input.Holds(code)) m = InputPanel->MadeMono(k);
        else if (Hv470Ch::Bus.Holds(code)) m = BusPanel->MadeMono(k);
        else if (IsMatrixCh(code)) m = MatrixPanel->MadeMono(k);
        else if (code == Hv470Ch::TbOsc) m = BusPanel->OscModule;
        if (!m) continue;
        SlotModules[s] = m;
        Borrow(m);
        m->SetLeft(SlotLeft(s));
    }
    // Pairs come after the loop because a pair can be recognised only when both of its slots are
    // filled.
    RefreshMono();
}

void TFmHV470CustomPanel::RefreshMono() {
    if (!ViewsAlive()) return;
    // Kinds left over from the last layer would make a view draw a stereo strip for a channel that
    // now stands alone, so each layer starts from mono.
    for (int& kind : InputPanel->StripKind) kind = kStripMono;
    for (int& kind : BusPanel->StripKind) kind = kStripMono;
    for (int& kind : MatrixPanel->StripKind) kind = kStripMono;
    if (!CurData) return;
    // Stops at 14 because each step also looks at slot s + 1.
    for (int s = 0; s < 15; ++s) {
        const int a = SlotChannels[s];
        const int b = SlotChannels[s + 1];
        // Only a pair in its own order joins. Channels 10 and 11 side by side pass; 11 and 12 fail
        // because 11 is the second of its pair, and 11 followed by 10 fails because b is not a +
        // 1.
        if (DeftoinCmpNum(a) < 0 || DeftoinCmpNum(b) < 0 || b != a + 1 || GetPairFirstCh(a) != a) continue;
        const int dsp = CurData->ChStatus[a].DspCh;
        const bool stereo = IsStereoChHv470(dsp, CurData) != 0;
        if (!stereo && !IsChLinked(a)) continue;
        TPairedStripView* owner = a <= Hv470Ch::Input.Last ? static_cast<TPairedStripView*>(InputPanel)
                                  : Hv470Ch::Bus.Holds(a)  ? static_cast<TPairedStripView*>(BusPanel)
                                  : IsMatrixCh(a)          ? static_cast<TPairedStripView*>(MatrixPanel)
                                                           : nullptr;
        if (!owner) continue;
        const int k = owner->DeftoinCmpNum(a);
        owner->StripKind[k] = owner->StripKind[k + 1] = PairStripKind(stereo, true);
        // Clears the two single strips from the slots. A stereo pair replaces them with one strip;
        // a linked pair gets its two back just below.
        for (int slot : {s, s + 1})
            if (SlotModules[slot]) Park(SlotModules[slot]);
        if (stereo) {
            TStripModule* pair = owner->MadeStereo(PairOfStrip(k));
            Borrow(pair);
            pair->SetLeft(SlotLeft(s));
            SlotModules[s] = SlotModules[s + 1] = pair;
        } else {
            TStripModule* first = owner->MadeMono(k);
            TStripModule* second = owner->MadeMono(k + 1);
            Borrow(first);
            Borrow(second);
            first->SetLeft(SlotLeft(s));
            second->SetLeft(SlotLeft(s + 1));
            SlotModules[s] = first;
            SlotModules[s + 1] = second;
        }
    }
}

// --- Drawing ------------------------------------------------------------------------------------

void TFmHV470CustomPanel::Refresh() {
    if (!ViewsAlive()) return;
    // Ends a drag in progress in the lending views before their strips are redrawn.
    ForEachLender([](auto& view) { view.ExitMouseDrag(); });
    if (!CurData || !SysData || !MeterData) return;
    for (int s = 0; s < 16; ++s) {
        // Both slots of a stereo pair hold its one strip, drawn once.
        if (s > 0 && SlotModules[s] && SlotModules[s] == SlotModules[s - 1]) continue;
        // The channel comes from the strip itself, so a slot without a strip passes 255 whatever
        // its SlotChannels entry says.
        const int ch = SlotModules[s] ? SlotModules[s]->GetCH() : 255;
        ForEachLender([&](auto& view) { view.DrawModule(ch, SlotLeft(s)); });
    }
    RefreshCmpImg(nullptr);
    Invalidate();
}

void TFmHV470CustomPanel::DrawModule(int ch) {
    const int s = ChToIndex(ch);
    if (s < 0 || !ViewsAlive()) return;
    ForEachLender([&](auto& view) { view.DrawModule(ch, SlotLeft(s)); });
}

// Depends on SlotChannels, which is why InitCustomLayer marks the face as changed when a slot
// turns empty or occupied.
void TFmHV470CustomPanel::RefreshBack() {
    FillBack();
    for (int s = 0; s < 16; ++s)
        if (EmptySlot(s)) FillBackRect(TRect(SlotLeft(s), 0, SlotLeft(s) + kStripWidth, kViewHeight), kStripColor);
}

void TFmHV470CustomPanel::CreateWnd() {
    TStripView::CreateWnd();
    RefreshCmpImg(nullptr);
}

// --- Active channel and locks -----------------------------------------------------------------

int TFmHV470CustomPanel::GetActChNum() { return DisplayPart >= 0 && DisplayPart <= 3 ? LayerActCh[DisplayPart] : 0; }

int TFmHV470CustomPanel::GetCustomTop() const {
    for (int s = 0; s < 16; ++s)
        if (SlotChannels[s] < kHv470ConsoleChCount) return s;
    // The same value as for a hit in slot 0, so a caller can't tell an empty layer from the result
    // alone.
    return 0;
}

int TFmHV470CustomPanel::GetCustomIdx(int ch) const {
    for (int s = 0; s < 16; ++s)
        if (SlotChannels[s] == ch) return s;
    return -1;
}

void TFmHV470CustomPanel::SetActChNum(int ch) {
    // Console channels only: 86 would name a row past the channel table.
    if (ch < 0 || ch >= kHv470ConsoleChCount || !ViewsAlive()) return;
    // Remembered for the layer before the slots are searched, so the choice is kept even when the
    // channel has no strip here.
    if (DisplayPart >= 0 && DisplayPart <= 3) LayerActCh[DisplayPart] = ch;
    const int type = ChTypeOf(ch, 3);
    if (ChToIndex(ch) < 0) {
        // The stereo strip of the pair may stand in the layer.
        if (!CurData || !IsStereoChHv470(CurData->ChStatus[ch].DspCh, CurData)) return;
        // If 10 and 11 are a stereo pair and only 10 stands in a slot, choosing 11 makes 10 active
        // in the views, while LayerActCh keeps 11.
        ch = GetPairFirstCh(ch);
    }
    // These type lists match those in OwnerOf and have to change together with them.
    const bool input = ChTypeIn(type, {1, 17});
    const bool bus = ChTypeIn(type, {2, 3, 6, 14, 16});
    const bool matrix = type == 7;
    // At most one view receives the channel and the others get -1, so two lenders never both hold
    // an active channel after this.
    InputPanel->SetActChNum(input ? ch : -1);
    BusPanel->SetActChNum(bus ? ch : -1);
    MatrixPanel->SetActChNum(matrix ? ch : -1);
}

void TFmHV470CustomPanel::SetLocked(int locked) {
    THvCustomControl::SetLocked(locked);
    if (ViewsAlive()) {
        InputPanel->SetLocked(locked);
        BusPanel->SetLocked(locked);
        MatrixPanel->SetLocked(locked);
    }
    // Any lock value other than 0 turns off the choice of the active channel, here and in the
    // three views.
    SetEnabledActCh(locked == 0);
}

void TFmHV470CustomPanel::SetEnabledActCh(bool v) {
    StoreEnabledActCh(v);
    if (!ViewsAlive()) return;
    InputPanel->SetEnabledActCh(v);
    BusPanel->SetEnabledActCh(v);
    MatrixPanel->SetEnabledActCh(v);
}
