// The fixture of the tests of an HV470 custom layer's first show in the real
// main window: a fresh window on INPUT, offline, whose custom layer 1 holds
// an input, a stereo input pair, BUS 3, the linked BUS 5-6, the oscillator,
// the stereo MATRIX 3-4, an empty slot and MATRIX 5, the BUS and MATRIX
// views not seen yet.
#pragma once

#include <QImage>

#include <memory>
#include <set>

#include "Appcfg.h"
#include "Getdata.h"
#include "GuiInput.h"
#include "Hv470custompanel.h"
#include "MainWindowFixture.h"
#include "Mainviewslots.h"
#include "ScreenMain.h"
#include "SetterImage.h"
#include "TestSupport.h"
#include "ViewImage.h"

namespace maintest {

class CustomLayerTest : public hvtest::MainFormTest<> {
protected:
    void SetUp() override { Start(); }
    void TearDown() override {
        GetAppData()->ConnectMode = CONNECT_MODE_OFFLINE;
        MainWindowTest::TearDown();
    }
    // The window made again, as above (viewMode as NewShownMainForm's).
    void Start(int viewMode = -1) {
        face.reset();
        main.reset();
        main = NewShownMainForm(viewMode);
        face = std::make_unique<TScreenMain>(*main);
        auto& cur = *GetCurDataHv470();
        cur.Console.InputPairMode = 2;
        cur.Console.SysBusPairMode = 2;
        cur.Console.SysMatrixPairMode = 2;
        hvtest::MakeStereo470(8);
        hvtest::MakeLinked470(52);
        hvtest::MakeStereo470(69);
        hvtest::SetCustomLayer470(0, {4, 8, 9, 50, 52, 53, 66, 69, 70, 255, 71});
        cur.Console.CustomLayerOn[0] = 1;
        face->ShowInputView(0);
        hvtest::Pump();
    }
    // The picture of the strip view a command shows.
    QImage Shot(void (TScreenMain::*show)(), TViewId view) {
        (face.get()->*show)();
        hvtest::Pump(20);
        IHvView* v = ViewsOf(*main)[view];
        auto* c = v ? dynamic_cast<TWinControl*>(v->ViewControl()) : nullptr;
        return c ? hvtest::Grab(c) : QImage();
    }
    TFmHV470CustomPanel* Layer() {
        return dynamic_cast<TFmHV470CustomPanel*>(ViewsOf(*main)[TViewId::Hv470CustomView]);
    }
    // Which strips of a view's list are made, by index (asking makes none).
    template <class List>
    static std::set<int> Made(const List& list) {
        std::set<int> made;
        for (int i = 0; i < list.size(); ++i)
            if (list.Made(i)) made.insert(i);
        return made;
    }
    // The window's own routines.
    std::unique_ptr<TScreenMain> face;
};

}  // namespace maintest
