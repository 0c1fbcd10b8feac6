#include "Hv470matrixpanel.h"

#include <utility>

TFmHV470MatrixPanel::TFmHV470MatrixPanel(TComponent* owner, bool whole)
    : TOutputStripView(owner, kViewWidth / 2, "TFmHV470MatrixPanel::Paint", 67, 16, 67) {
    if (whole) MakeAllStrips();
    // The background is one colour over the whole size, so a rebuild after a
    // refresh (and the main window's, at every show of the single view from
    // here) draws just the strips that changed.
    Controller()->SetFaceTracked(true);
}

TStripModule* TFmHV470MatrixPanel::NewMono(int i) {
    return MatrixModules.Place(i) = NewStrip(new TMatrixModule(this, 3), Hv470Ch::Matrix.At(i));
}

TStripModule* TFmHV470MatrixPanel::NewStereo(int p) {
    return MatrixSTModules.Place(p) = NewStrip(new TMatrixSTModule(this, 3), 67 + 2 * p);
}

TFmHV470MatrixPanel::~TFmHV470MatrixPanel() {
    for (int i = 0; i < MatrixModules.size(); ++i) delete std::exchange(MatrixModules.Place(i), nullptr);
    for (int p = 0; p < MatrixSTModules.size(); ++p) delete std::exchange(MatrixSTModules.Place(p), nullptr);
}

void TFmHV470MatrixPanel::CreateWnd() {
    // Its own first show: every strip it shows.
    MakeShownStrips();
    TPairedStripView::CreateWnd();
    RefreshFlags();
    RefreshMono();
    RefreshCmpImg(nullptr);
}

bool TFmHV470MatrixPanel::IsDelayAssign(int ch) const {
    if (!SysData2) return false;
    for (uint8_t assigned : SysData2->DelayAssign)
        if (assigned == ch) return true;
    return false;
}

void TFmHV470MatrixPanel::DrawMatrixModule(int index, bool active) {
    if (index < 0 || index > 15) return;
    const int ch = Hv470Ch::Matrix.At(index);
    TMatrixModule* m = MatrixModules[index];
    m->SetActive(active);
    ApplyFlags(m, ch);
    CaptionStrip(m->MeterModule, index + 1, ch);
    const TModuleCHData_HV470 rec = ChData(ch);
    m->SetChData(ch, rec, rec.DspInfo.Dynamics.DynGateSw, IsDelayAssign(ch), *CurData);
}

void TFmHV470MatrixPanel::DrawMatrixSTModule(int index, bool active) {
    const int e = index & ~1;
    if (e < 0 || e > 14) return;
    const int ch = Hv470Ch::Matrix.At(e);
    TMatrixSTModule* s = MatrixSTModules[PairOfStrip(e)];
    ApplyPairFlags(s, ch);
    s->SetActive(active);
    CaptionStrip(s->MeterModuleL, e + 1, ch);
    CaptionStrip(s->MeterModuleR, e + 2, ch + 1);
    const TModuleCHData_HV470 l = ChData(ch);
    const TModuleCHData_HV470 r = ChData(ch + 1);
    // The pair shows the delay of its first matrix only.
    s->SetChData(ch, l, r, l.DspInfo.Dynamics.DynGateSw, IsDelayAssign(ch), *CurData);
}

void TFmHV470MatrixPanel::RefreshGraphs(int k, const GST_CMN_DSPCTL_DSP_INFO_HV470& dsp, bool eq) {
    TMatrixStripBase* m = ShowsStereo(StripKind[k]) ? static_cast<TMatrixStripBase*>(MatrixSTModules[PairOfStrip(k)])
                                                    : static_cast<TMatrixStripBase*>(MatrixModules[k]);
    if (eq) m->RefreshEqGraf(dsp.Eq);
    else m->RefreshDynGraf(dsp.Dynamics);
}
