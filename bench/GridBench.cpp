// A string grid of 100 columns by 50 rows, every cell in view (offscreen):
// the whole grid repainted, drawn by the program as the patch and send grids
// draw theirs (fill and text per cell) or by the grid itself; and one cell's
// text changed and repainted.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>
#include <memory>

#include "BenchMain.h"
#include "Forms.h"
#include "Grids.h"

namespace {

struct GridFixture {
    std::unique_ptr<TForm> form;
    TStringGrid* grid = nullptr;

    GridFixture() {
        form = std::make_unique<TForm>(nullptr);
        grid = new TStringGrid(form.get());
        grid->SetScrollBars(ssNone);
        grid->SetBorderStyle(bsNone);
        grid->SetColCount(100);
        grid->SetRowCount(50);
        grid->SetDefaultColWidth(20);
        grid->SetDefaultRowHeight(17);
        grid->SetBounds(0, 0, 100 * 21, 50 * 18);
        form->SetBounds(0, 0, grid->Width(), grid->Height());
        grid->SetParent(form.get());
        for (int r = 0; r < 50; ++r)
            for (int c = 0; c < 100; ++c) grid->SetCells(c, r, (r * c) % 3 == 0 ? UnicodeString("●") : IntToStr(c));
        form->Show();
        QCoreApplication::processEvents();
    }
    void OwnerDrawn() {
        grid->SetDefaultDrawing(false);
        grid->OnDrawCell = [this](TObject*, int c, int r, TRect rect, TGridDrawState state) {
            TCanvas* cv = grid->Canvas();
            cv->Brush()->SetColor(state.Contains(gdFixed) ? static_cast<TColor>(RGB(72, 76, 82)) : clWhite);
            cv->Font()->SetColor(state.Contains(gdFixed) ? clSilver : clBlack);
            cv->TextRect(rect, rect.Left + 2, rect.Top + 1, grid->Cells(c, r));
        };
    }
    void GridDrawn() {
        grid->SetDefaultDrawing(true);
        grid->OnDrawCell = nullptr;
    }
};

// Made on first use and freed before the application object goes.
GridFixture& Grid() {
    static std::unique_ptr<GridFixture> fixture;
    if (!fixture) {
        fixture = std::make_unique<GridFixture>();
        hvbench::BeforeAppEnds([] { fixture.reset(); });
    }
    return *fixture;
}

void BM_GridFullRepaintOwnerDrawn(benchmark::State& state) {
    GridFixture& g = Grid();
    g.OwnerDrawn();
    for (auto _ : state) g.grid->Repaint();
    state.counters["cells"] = 100 * 50;
}
BENCHMARK(BM_GridFullRepaintOwnerDrawn)->Unit(benchmark::kMillisecond);

void BM_GridFullRepaintGridDrawn(benchmark::State& state) {
    GridFixture& g = Grid();
    g.GridDrawn();
    for (auto _ : state) g.grid->Repaint();
}
BENCHMARK(BM_GridFullRepaintGridDrawn)->Unit(benchmark::kMillisecond);

void BM_GridOneCellChanged(benchmark::State& state) {
    GridFixture& g = Grid();
    g.OwnerDrawn();
    g.grid->Repaint();
    bool dot = false;
    for (auto _ : state) {
        dot = !dot;
        g.grid->SetCells(40, 30, dot ? UnicodeString("●") : UnicodeString());
        g.grid->Update();
    }
}
BENCHMARK(BM_GridOneCellChanged)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return RunBenchmarks<QApplication>(argc, argv);
}
