#include "Hv470matrixpanel.h"

#include <utility>

TFmHV470MatrixPanel::TFmHV470MatrixPanel(TComponent* owner)
    : TPairedStripView(owner, kViewWidth / 2, "TFmHV470MatrixPanel::Paint", 67, 16, 67) {
    for (int i = 0; i < 16; ++i) {
        auto* m = new TMatrixModule(this, 3);
        m->SetColor(kStripColor);
        m->SetActColor(kActiveStripColor);
        m->SetVisible(false);
        m->SetChNumber(67 + i);
        m->SetCH(67 + i);
        MatrixModules[i] = m;
    }
    for (int p = 0; p < 8; ++p) {
        auto* s = new TMatrixSTModule(this, 3);
        s->SetColor(kStripColor);
        s->SetActColor(kActiveStripColor);
        s->SetVisible(false);
        s->SetChNumber(67 + 2 * p);
        s->SetCH(67 + 2 * p);
        MatrixSTModules[p] = s;
    }
    PlaceModules(true);
}

TFmHV470MatrixPanel::~TFmHV470MatrixPanel() {
    for (TMatrixModule*& m : MatrixModules) delete std::exchange(m, nullptr);
    for (TMatrixSTModule*& s : MatrixSTModules) delete std::exchange(s, nullptr);
}

void TFmHV470MatrixPanel::CreateWnd() {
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

void TFmHV470MatrixPanel::RefreshFlags() {
    RefreshPhantomMode();
    RefreshInputMode();
    RefreshGainMode();
}

void TFmHV470MatrixPanel::DrawMatrixModule(int index, bool active) {
    if (index < 0 || index > 15) return;
    const int ch = index + 67;
    TMatrixModule* m = MatrixModules[index];
    m->SetActive(active);
    m->MeterModule->SetBtnCaption(StripNumber(index + 1));
    m->SetInsEnable(InsFlags[ch]);
    m->SetPhantomEnable(PhantomFlags[ch]);
    m->SetInputEnable(InputFlags[ch]);
    m->SetGainEnable(GainFlags[ch]);
    m->MeterModule->SetCaption(ShortName(ch));
    const TModuleCHData_HV470 rec = ChData(ch);
    m->SetChData(ch, rec, rec.DspInfo.Dynamics.DynGateSw, IsDelayAssign(ch), *CurData);
}

void TFmHV470MatrixPanel::DrawMatrixSTModule(int index, bool active) {
    const int e = index & ~1;
    if (e < 0 || e > 14) return;
    const int ch = e + 67;
    TMatrixSTModule* s = MatrixSTModules[e / 2];
    s->SetInsLEnable(InsFlags[ch]);
    s->SetInsREnable(InsFlags[ch + 1]);
    s->SetPhantomLEnable(PhantomFlags[ch]);
    s->SetPhantomREnable(PhantomFlags[ch + 1]);
    s->SetInputLEnable(InputFlags[ch]);
    s->SetInputREnable(InputFlags[ch + 1]);
    s->SetGainEnable(GainFlags[ch] || GainFlags[ch + 1]);
    s->SetActive(active);
    s->MeterModuleL->SetBtnCaption(StripNumber(e + 1));
    s->MeterModuleL->SetCaption(ShortName(ch));
    s->MeterModuleR->SetBtnCaption(StripNumber(e + 2));
    s->MeterModuleR->SetCaption(ShortName(ch + 1));
    const TModuleCHData_HV470 l = ChData(ch);
    const TModuleCHData_HV470 r = ChData(ch + 1);
    // The pair shows the delay of its first matrix only.
    s->SetChData(ch, l, r, l.DspInfo.Dynamics.DynGateSw, IsDelayAssign(ch), *CurData);
}

void TFmHV470MatrixPanel::RefreshGraphs(int k, const TModuleCHData_HV470& rec, bool eq) {
    TMatrixStripBase* m = StripKind[k] == 2 ? static_cast<TMatrixStripBase*>(MatrixSTModules[k / 2])
                                            : static_cast<TMatrixStripBase*>(MatrixModules[k]);
    if (eq) m->RefreshEqGraf(rec.DspInfo.Eq);
    else m->RefreshDynGraf(rec.DspInfo.Dynamics);
}
