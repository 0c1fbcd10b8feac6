/*
 * Shows the 16 matrix channels, each by one strip at a fixed place. There are no pairs and so no
 * flags to keep: a channel number turns into a strip index, and that index reaches the module
 * directly. RefreshMatrix lays out and fills all the strips, while the calls by channel update one
 * strip or a part of it and ignore channels of other views. The custom layer can borrow the
 * strips, and AttachModule brings them back.
 */
#include "Fmmatrixpanel.h"

#include "Chnumber.h"
#include "Oldviewdata.h"

namespace {

// Unlike an input row, the index and the channel differ: row 3 stands three pitches from the left
// and carries channel 51.
constexpr InputStripRow Row(int i) { return {kStripPitch * i, 0, kStripWidth, kViewHeight, OldCh::Matrix.At(i)}; }

}  // namespace

// The loops here read rows 0 to 15; the closing row with channel -1 places no strip.
const InputStripRow TFmMatrixPanel::kMatrixRows[17] = {Row(0),
                                                       Row(1),
                                                       Row(2),
                                                       Row(3),
                                                       Row(4),
                                                       Row(5),
                                                       Row(6),
                                                       Row(7),
                                                       Row(8),
                                                       Row(9),
                                                       Row(10),
                                                       Row(11),
                                                       Row(12),
                                                       Row(13),
                                                       Row(14),
                                                       Row(15),
                                                       {1600, 0, kStripWidth, kViewHeight, -1}};

TFmMatrixPanel::TFmMatrixPanel(TComponent* owner) : TOldStripView(owner, 784, kViewHeight, "TFmMatrixPanel::Paint") {
    // Starts on the first matrix channel.
    SetActChField(48);
    for (int i = 0; i < 16; ++i) {
        auto* m = new TMatrixModule(this);
        m->SetLeft(kMatrixRows[i].Left);
        m->SetTop(kMatrixRows[i].Top);
        m->SetParent(this);
        m->SetColor(kStripColor);
        m->SetActColor(kActiveStripColor);
        // Hidden until CreateWnd shows all 16; drawing a matrix strip does not make it visible, as
        // it does on the input page.
        m->SetVisible(false);
        m->SetChNumber(kMatrixRows[i].Ch);
        m->SetCH(kMatrixRows[i].Ch);
        MatrixModules[i] = m;
    }
    // The background is one colour over the whole size, so the main
    // window's rebuild after a refresh draws just the strips that changed.
    Controller()->SetFaceTracked(true);
}

TFmMatrixPanel::~TFmMatrixPanel() {
    // The view frees its strips wherever they stand, since the custom layer only borrows them.
    for (auto*& m : MatrixModules) {
        delete m;
        m = nullptr;
    }
}

void TFmMatrixPanel::CreateWnd() {
    TOldStripView::CreateWnd();
    // Nothing has to be chosen first, as no strip has a stereo form to take its place.
    for (TMatrixModule* m : MatrixModules) m->SetVisible(true);
    RefreshCmpImg(nullptr);
}

void TFmMatrixPanel::MakeChData(int ch, const GST_CMN_CURRENT_DATA_FMT& cd, const GST_PKT_METER_DISTRIBUTION_FMT& meter,
                                TModuleCHData* out) {
    ::MakeChData(ch, cd, meter, out, kMeterPointMatrices);
}

bool TFmMatrixPanel::IsDelayAssign(int ch) { return OldDelaySource(SysData2, ch); }

void TFmMatrixPanel::RefreshMatrix() {
    // Comes before the test for records, so a drag ends even when nothing can be drawn.
    ExitMouseDrag();
    if (!CurData || !MeterData) return;
    for (int i = 0; i < 16; ++i) {
        // Puts strips back at their page positions, so this call doesn't fit while the custom
        // layer has them; the layer uses DrawModule instead.
        MatrixModules[i]->SetLeft(kMatrixRows[i].Left);
        MatrixModules[i]->SetTop(kMatrixRows[i].Top);
        if (i != ActCmpNum) DrawMatrixModule(i, false);
    }
    // An active index of -1 is turned away by the range test in DrawMatrixModule, leaving all the
    // strips inactive.
    DrawMatrixModule(ActCmpNum, true);
    Invalidate();
}

void TFmMatrixPanel::DrawModule(int ch) {
    const int idx = DeftoinCmpNum(ch);
    // The quiet skip of other channels matters to the custom layer, which sends the channel of
    // every slot to each of its views.
    if (CurData && MeterData && idx >= 0) DrawMatrixModule(idx, idx == ActCmpNum);
}

void TFmMatrixPanel::DrawMatrixModule(int idx, bool active) {
    if (idx < 0 || idx > 15 || !CurData || !MeterData) return;
    // Strip index and channel part here: index 3 shows number 4 but reads its name and data from
    // channel 51.
    const int ch = InCmptoDefNum(idx);
    TMatrixModule* m = MatrixModules[idx];
    m->SetActive(active);
    m->MeterModule->SetBtnCaption(StripNumber(idx + 1));
    m->MeterModule->SetCaption(OldChName(*CurData, ch));
    TModuleCHData chData;
    MakeChData(ch, *CurData, *MeterData, &chData);
    // The gate switch is read from chData, so MakeChData has to fill it first.
    m->SetChData(ch, chData, chData.DspInfo.Dynamics.DynGateSw, IsDelayAssign(ch));
}

void TFmMatrixPanel::DrawFader(int ch) {
    const int idx = DeftoinCmpNum(ch);
    // The index is tested before use, because a channel of another view gives -1.
    if (!CurData || !MeterData || idx < 0) return;
    MatrixModules[idx]->MeterModule->Fader->SetFaderLevel(OldDspRecord(*CurData, ch).FaderLevel);
}

void TFmMatrixPanel::DrawEqGraph(int ch) {
    const int idx = DeftoinCmpNum(ch);
    if (CurData && MeterData && idx >= 0) MatrixModules[idx]->RefreshEqGraf(OldDspRecord(*CurData, ch).Eq);
}

void TFmMatrixPanel::DrawDynGraph(int ch) {
    const int idx = DeftoinCmpNum(ch);
    if (CurData && MeterData && idx >= 0) MatrixModules[idx]->RefreshDynGraf(OldDspRecord(*CurData, ch).Dynamics);
}

void TFmMatrixPanel::DrawLevelMeter(int peak) {
    if (!CurData || !MeterData) return;
    // Goes by strip index and turns it into the channel whose meter word is wanted. The strips are
    // reached through MatrixModules, so this also works while they stand on the custom layer.
    for (int i = 0; i < 16; ++i)
        MatrixModules[i]->MeterModule->Fader->SetLevelMeterPos(
            OldMeterAt(*CurData, *MeterData, OldCh::Matrix.At(i), kMeterPointMatrices), 0, peak);
}

void TFmMatrixPanel::DrawChangeActiveToBack(int idx) {
    if (idx >= 0 && idx <= 15) MatrixModules[idx]->SetActive(false);
}

void TFmMatrixPanel::DrawChangeBackToActive(int idx) {
    if (idx >= 0 && idx <= 15) MatrixModules[idx]->SetActive(true);
}

void TFmMatrixPanel::ExitEdit() {
    for (TMatrixModule* m : MatrixModules) m->MeterModule->ExitEdit();
}

void TFmMatrixPanel::ExitMouseDrag() {
    for (TMatrixModule* m : MatrixModules) m->MeterModule->ExitMouseDrag();
}

void TFmMatrixPanel::AttachModule() {
    // The page position is set before AdoptModule takes the strip, replacing the slot or parking
    // position the custom layer gave it. No pairing state needs resetting, unlike on the input
    // page.
    for (int i = 0; i < 16; ++i) {
        MatrixModules[i]->SetLeft(kMatrixRows[i].Left);
        MatrixModules[i]->SetTop(kMatrixRows[i].Top);
        AdoptModule(MatrixModules[i]);
    }
}
