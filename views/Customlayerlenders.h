// What the custom layer views of both families share: their hold on the
// input, bus and matrix views whose strips they borrow, and the calls they
// pass on to all three (a layer draws nothing of its own there: every
// borrowed strip is drawn by its own view).
#pragma once

#include <memory>

#include "Stripview.h"

template <class TInput, class TBus, class TMatrix>
class TCustomLayerLenders : public TStripView {
public:
    using TStripView::TStripView;

    // The three views whose strips the layer borrows; once, after
    // construction. A null view leaves the layer passing nothing on.
    void InitPanel(TInput* input, TBus* bus, TMatrix* matrix) {
        InputPanel = input;
        BusPanel = bus;
        MatrixPanel = matrix;
        inputAlive_ = input ? input->AliveToken() : std::weak_ptr<bool>();
        busAlive_ = bus ? bus->AliveToken() : std::weak_ptr<bool>();
        matrixAlive_ = matrix ? matrix->AliveToken() : std::weak_ptr<bool>();
    }

    // The same call on the input, bus and matrix view.
    void DrawFader(int ch) override {
        ForEachLender([ch](auto& view) { view.DrawFader(ch); });
    }
    void DrawEqGraph(int ch) override {
        ForEachLender([ch](auto& view) { view.DrawEqGraph(ch); });
    }
    void DrawDynGraph(int ch) override {
        ForEachLender([ch](auto& view) { view.DrawDynGraph(ch); });
    }
    void DrawLevelMeter(int peak) override {
        ForEachLender([peak](auto& view) { view.DrawLevelMeter(peak); });
    }
    void ExitEdit() override {
        ForEachLender([](auto& view) { view.ExitEdit(); });
    }

    TInput* InputPanel = nullptr;
    TBus* BusPanel = nullptr;
    TMatrix* MatrixPanel = nullptr;

protected:
    // The three views, until one of them is gone (the owner frees them together).
    bool ViewsAlive() const {
        return InputPanel && BusPanel && MatrixPanel && !inputAlive_.expired() && !busAlive_.expired() &&
               !matrixAlive_.expired();
    }
    // fn on the input, the bus and the matrix view, in that order, while all
    // three are alive.
    template <class Fn>
    void ForEachLender(Fn fn) {
        if (!ViewsAlive()) return;
        fn(*InputPanel);
        fn(*BusPanel);
        fn(*MatrixPanel);
    }

private:
    std::weak_ptr<bool> inputAlive_, busAlive_, matrixAlive_;
};
