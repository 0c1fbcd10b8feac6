// The real main window on the older consoles (HV680, HV180) beside the
// HV470, as the operator meets them offline: the level meters, the meter
// items of the View menu, the popup and the tool bar, and the window's texts
// after the model changes.
#include <gtest/gtest.h>

#include <QFile>

#include <memory>
#include <string>

#include "Datapath.h"
#include "Gdataram.h"
#include "Hvmixercomm.h"
#include "Levelmeter.h"
#include "Main.h"
#include "Paintmsg.h"
#include "TestSupport.h"

namespace {

class OlderMain : public TFmMain {
public:
    OlderMain() : TFmMain(nullptr) {}
};

// The level meters on the screen (visible up to the window) and how many of
// them show a level.
struct Meters {
    int shown = 0, lit = 0;
};
void CountMeters(TControl* control, Meters* m) {
    if (auto* meter = dynamic_cast<TLevelmeter*>(control)) {
        if (!meter->Visible()) return;
        ++m->shown;
        // A mono meter draws its first bar only.
        const bool second = !meter->Mono() && meter->ShownLevel(1) > 0;
        if (meter->ShownLevel(0) > 0 || second || meter->Peek() > 0) ++m->lit;
        return;
    }
    if (!control->Visible()) return;
    if (auto* w = dynamic_cast<TWinControl*>(control))
        for (int i = 0; i < w->ControlCount(); ++i) CountMeters(w->Controls(i), m);
}

const char* ModelName(BYTE kind) {
    return kind == MODEL_KIND_HV680 ? "HV680" : kind == MODEL_KIND_HV180 ? "HV180" : "HV470";
}

class OlderConsole : public ::testing::Test {
protected:
    void SetUp() override {
        AllocGlobalData();
        QFile::remove(GetIniFilePath().Q());
        main = std::make_unique<OlderMain>();
        main->AfterConstruction();
        main->OnShow = nullptr;  // no start-up dialog
        main->SetBounds(0, 0, 1600, 900);
        main->Show();
        hvtest::Pump();
    }
    void TearDown() override {
        main.reset();
        hvtest::Pump();
        FreeMixerComm();
        AllocGlobalData();
    }
    // New data of a model, offline, as File > New of that model leaves the
    // console: the multi INPUT screen.
    void Open(BYTE kind) {
        main->InitModelData(kind);
        main->UpdateModeView();
        hvtest::Pump();
    }
    // A repaint of the meters as the paint timer asks for one.
    void PaintMeters() {
        SetPaintMeter();
        main->TimerPaintTimer(nullptr);
        hvtest::Pump();
    }
    TMenuItem* Item(const char* name) { return main->Menus.Item(name); }

    std::unique_ptr<OlderMain> main;
};

// Offline nothing sends levels: no meter of any console lights, on the
// input screen and on the BUS screen with its AIR, announcement and master
// strips.
TEST_F(OlderConsole, OfflineMetersShowNoLevel) {
    for (BYTE kind : {MODEL_KIND_HV680, MODEL_KIND_HV180, MODEL_KIND_HV470}) {
        SCOPED_TRACE(ModelName(kind));
        Open(kind);
        for (int screen = 0; screen < 2; ++screen) {
            if (screen == 1) {
                if (kind == MODEL_KIND_HV180) break;  // one screen only
                Item("UIMenuViewMultiMix")->Click();
                hvtest::Pump();
            }
            PaintMeters();
            PaintMeters();
            Meters m;
            CountMeters(main.get(), &m);
            EXPECT_GT(m.shown, 10) << "screen " << screen;
            EXPECT_EQ(m.lit, 0) << "screen " << screen;
        }
    }
}

}  // namespace
