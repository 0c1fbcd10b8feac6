// Composited drawing of a tree of 100 controls: a view holding 9 modules of
// 10 small switches each (1 + 9 + 90). Measures the rebuild of the whole
// tree, and one change deep in it: the switch rebuilt, its image pushed into
// the module and the view, and the request climbing to the view; then with
// the view's paint of the changed area (offscreen).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>

#include <cstdlib>
#include <memory>
#include <vector>

#include "BenchMain.h"
#include "Board.h"
#include "Forms.h"
#include "Switchbtnsmall.h"

namespace {

using hvtest::Board;

struct Tree {
    std::unique_ptr<TForm> form;
    Board* view = nullptr;
    std::vector<TSwitchBtnSmall*> switches;
    int count = 0;

    Tree() {
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(0, 0, 9 * 60 + 20, 10 * 18 + 40);
        view = new Board(form.get(), static_cast<TColor>(RGB(49, 52, 52)));
        view->SetBounds(0, 0, form->Width(), form->Height());
        view->SetParent(form.get());
        ++count;
        for (int m = 0; m < 9; ++m) {
            auto* module = new Board(form.get(), static_cast<TColor>(RGB(60, 64, 64)));
            module->SetBounds(10 + m * 60, 10, 56, 10 * 18 + 10);
            module->SetParent(view);
            ++count;
            for (int s = 0; s < 10; ++s) {
                auto* sw = new TSwitchBtnSmall(form.get());
                sw->SetBounds(18, 5 + s * 18, 19, 13);
                sw->SetCaption("M");
                sw->SetParent(module);
                sw->SetBtnEnabled(true);
                switches.push_back(sw);
                ++count;
            }
        }
        form->Show();
        QCoreApplication::processEvents();
        view->GetCmpImg(nullptr, nullptr);
    }
};

// Made on first use and freed before the application object goes.
Tree& TheTree() {
    static std::unique_ptr<Tree> tree;
    if (!tree) {
        tree = std::make_unique<Tree>();
        hvbench::BeforeAppEnds([] { tree.reset(); });
    }
    return *tree;
}

void BM_RebuildWholeTree(benchmark::State& state) {
    Tree& t = TheTree();
    for (auto _ : state) {
        t.view->GetCmpImg(nullptr, nullptr);
        benchmark::DoNotOptimize(t.view->GetDBuf());
    }
    state.counters["controls"] = t.count;
}
BENCHMARK(BM_RebuildWholeTree)->Unit(benchmark::kMicrosecond);

void BM_OneDeepChange(benchmark::State& state) {
    Tree& t = TheTree();
    TSwitchBtnSmall* sw = t.switches[47];
    for (auto _ : state) {
        sw->SetBtnState(!sw->BtnState());  // rebuild, push up, invalidate up the tree
        benchmark::DoNotOptimize(t.view->GetDBuf());
    }
    QCoreApplication::processEvents();
}
BENCHMARK(BM_OneDeepChange)->Unit(benchmark::kMicrosecond);

void BM_OneDeepChangeAndPaint(benchmark::State& state) {
    Tree& t = TheTree();
    TSwitchBtnSmall* sw = t.switches[47];
    for (auto _ : state) {
        sw->SetBtnState(!sw->BtnState());
        QCoreApplication::processEvents();  // the view copies the changed area to the screen
    }
}
BENCHMARK(BM_OneDeepChangeAndPaint)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return RunBenchmarks<QApplication>(argc, argv);
}
