// The output patch grid on its page (offscreen), filled with routing, delays
// and gains: the whole grid repainted; one output's source changed in the
// data and shown as the repaint does it (the page refilled, the changed cells
// painted); and, as the floor, a string grid of the same cells drawn the
// plain way (a fill and a text per cell).
#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>
#include <memory>

#include "BenchMain.h"
#include "Forms.h"
#include "Gdataram.h"
#include "Getdata.h"
#include "Grids.h"
#include "Hv470outputpatchpanel.h"
#include "Outpatchpnl.h"
#include "Patchframes.h"
#include "SetterImage.h"

namespace {

struct PatchFixture {
    std::unique_ptr<TForm> form;
    TFmHV470OutputPatchPanel* page = nullptr;
    TStringGrid* grid = nullptr;
    TStringGrid* plain = nullptr;

    PatchFixture() {
        hvtest::MakeHv470Image(1);
        auto& u = hvtest::Cur470().PatchUnit;
        for (int n = 0; n < 34; ++n) {
            static const BYTE codes[] = {67, 70, 48, 55, 204, 205, 82, 63, 0};
            u.OutputPatch[n] = codes[n % 9];
            u.ParamPatch[n].Source = n % 2;
            u.ParamPatch[n].Value = n * 9600;
            u.ParamPatchSel[n] = static_cast<BYTE>(60 + n);
        }
        RegisterPatchFrames();
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(0, 0, 1600, 640);
        page = new TFmHV470OutputPatchPanel(form.get());
        page->SetParent(form.get());
        page->SetCurData(GetCurDataHv470());
        page->Refresh();
        grid = page->FrameAs<TFmOutPatchPnl>()->GridOutputGrp;

        // The floor: the same columns, rows and texts, each cell a fill and a text.
        plain = new TStringGrid(form.get());
        plain->SetVisible(false);
        plain->SetParent(form.get());
        plain->SetBounds(5, 22, grid->Width(), grid->Height());
        plain->SetScrollBars(ssNone);
        plain->SetColCount(grid->ColCount());
        plain->SetRowCount(grid->RowCount());
        plain->SetFixedCols(3);
        plain->SetFixedRows(2);
        plain->SetDefaultRowHeight(17);
        for (int c = 0; c < grid->ColCount(); ++c) plain->SetColWidths(c, grid->ColWidths(c));
        for (int r = 0; r < grid->RowCount(); ++r)
            for (int c = 0; c < grid->ColCount(); ++c) plain->SetCells(c, r, grid->Cells(c, r));
        plain->SetDefaultDrawing(false);
        plain->OnDrawCell = [this](TObject*, int c, int r, TRect rect, TGridDrawState state) {
            TCanvas* cv = plain->Canvas();
            cv->Brush()->SetColor(state.Contains(gdFixed) ? static_cast<TColor>(RGB(72, 76, 82)) : clWhite);
            cv->Font()->SetColor(state.Contains(gdFixed) ? clSilver : clBlack);
            cv->TextRect(rect, rect.Left + 2, rect.Top + 1, plain->Cells(c, r));
        };
        form->Show();
        page->SetVisible(true);
        QCoreApplication::processEvents();
    }
    ~PatchFixture() {
        form.reset();
        SetPatchFrameFactory(TPatchFrameKind::InPatch, {});
        SetPatchFrameFactory(TPatchFrameKind::InsPatch, {});
        SetPatchFrameFactory(TPatchFrameKind::OutPatch, {});
    }
};

PatchFixture& Patch() {
    static std::unique_ptr<PatchFixture> fixture;
    if (!fixture) {
        fixture = std::make_unique<PatchFixture>();
        hvbench::BeforeAppEnds([] { fixture.reset(); });
    }
    return *fixture;
}

void BM_OutPatchFullRepaint(benchmark::State& state) {
    PatchFixture& p = Patch();
    p.page->SetVisible(true);
    p.plain->SetVisible(false);
    for (auto _ : state) p.grid->Repaint();
    state.counters["cells"] = p.grid->ColCount() * p.grid->RowCount();
}
BENCHMARK(BM_OutPatchFullRepaint)->Unit(benchmark::kMillisecond);

void BM_OutPatchFloorPlainCells(benchmark::State& state) {
    PatchFixture& p = Patch();
    p.page->SetVisible(false);
    p.plain->SetVisible(true);
    QCoreApplication::processEvents();
    for (auto _ : state) p.plain->Repaint();
    p.plain->SetVisible(false);
    p.page->SetVisible(true);
    QCoreApplication::processEvents();
}
BENCHMARK(BM_OutPatchFloorPlainCells)->Unit(benchmark::kMillisecond);

void BM_OutPatchOneCellChanged(benchmark::State& state) {
    PatchFixture& p = Patch();
    p.grid->Repaint();
    BYTE& entry = hvtest::Cur470().PatchUnit.OutputPatch[5];
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        entry = flip ? 72 : 205;  // output 6 from MATRIX 6, or from AEC REF 2
        p.page->Refresh();
        p.grid->Update();
    }
}
BENCHMARK(BM_OutPatchOneCellChanged)->Unit(benchmark::kMicrosecond);

// The refill of a repaint when nothing changed: no cell to paint (the
// events run, as the window's paint would; Update would paint it all).
void BM_OutPatchRefillUnchanged(benchmark::State& state) {
    PatchFixture& p = Patch();
    p.grid->Repaint();
    for (auto _ : state) {
        p.page->Refresh();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_OutPatchRefillUnchanged)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return RunBenchmarks<QApplication>(argc, argv);
}
