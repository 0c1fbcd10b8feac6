// The meter bridge of the HV680 family: a fader-and-meter submodule for every
// channel, in three rows: the 16 matrices on top; the 14 buses, MAIN L/R,
// AIR, ANN, TB with OSC, PFL and the monitor in the middle; the 32 inputs at
// the bottom. It shows fader levels, CH switches, names and meters only: no
// strip modules, no active-channel highlight and no events of its own.
//
// Meter strip indexes (67): 0-31 inputs, 32-45 buses, 46 MAIN L/R, 47 AIR,
// 48 ANN, 49 TB/OSC, 50 the monitor with PFL, 51-66 matrices.
#pragma once

#include "Hvview.h"
#include "Levelmeter.h"
#include "Meterdata.h"
#include "Metermodule.h"
#include "Meterstmodule.h"
#include "Mixerdataold.h"
#include "Stripview.h"

class TFmMeterPanel : public THvCustomControl, public IHvView {
public:
    explicit TFmMeterPanel(TComponent* owner);
    ~TFmMeterPanel() override;

    TControl* ViewControl() override { return this; }
    int GetActChNum() override { return actChNum_; }

    int ActChNum() const { return actChNum_; }
    // Stores a changed value; nothing is drawn.
    void SetActChNum(int ch) { actChNum_ = ch; }

    void SetCurData(const GST_CMN_CURRENT_DATA_FMT* cd) {
        CurData = cd;
        fed_.Forget();
    }
    void SetLevelMeterData(const GST_PKT_METER_DISTRIBUTION_FMT* meter) override {
        MeterData = meter;
        fed_.Forget();
    }

    // Ends the fader drags, then draws every strip.
    void RefreshMeter() override;
    // One meter strip by index (the main window's channel repaints reach
    // this view through DrawFader only).
    void DrawModule(int idx) override;
    void DrawInputModule(int idx);
    void DrawBusModule(int idx);
    void DrawMasterLRModule();
    void DrawAirModule();
    void DrawAnnModule();
    void DrawTbModule();
    void DrawMoniModule();
    void DrawMatrixModule(int idx);
    // Fader and CH switch of console channel ch; nothing for other channels.
    void DrawFader(int ch) override;
    void DrawPflFader() override;
    void DrawMoniFader() override;
    // Every fed meter, with the peak-hold setting; a meter that rests at the
    // levels it was given last is left out (TRestingMeters).
    void DrawLevelMeter(int peak) override;
    void ExitEdit() override;
    void ExitMouseDrag();

    bool CheckMoniPfl(const GST_CMN_CURRENT_DATA_FMT& cd);
    // Console channel -> meter strip index (-1 for channel 47, 67-75 and
    // every channel outside 0-75), and back (0 where no channel matches).
    static int DeftoinCmpNum(int ch);
    static int InCmptoDefNum(int idx);

    void MakeCmpImg() override;

    const GST_CMN_CURRENT_DATA_FMT* CurData = nullptr;
    const GST_PKT_METER_DISTRIBUTION_FMT* MeterData = nullptr;

    TMeterModule* MatrixMeters[16] = {};
    TMeterModule* BusMeters[14] = {};
    TMeterSTModule* MasterMeter = nullptr;
    TMeterSTModule* AirMeter = nullptr;
    TMeterModule* AnnMeter = nullptr;
    TMeterModule* TbMeter = nullptr;
    TMeterModule* OscMeter = nullptr;
    TMeterModule* PflMeter = nullptr;
    TMeterSTModule* MoniMeter = nullptr;
    TMeterModule* InputMeters[32] = {};

protected:
    void CreateWnd() override;
    void Paint() override;

private:
    // Every submodule, in the order of the members.
    template <class Fn>
    void ForEachMeter(Fn fn);
    // Level and CH switch of a channel's DSP record, and its meter word.
    int Level(int ch) const;
    bool On(int ch) const;
    int Word(int ch) const;
    // The talkback's CH switch cannot be used while the oscillator is on.
    void ArmTbSwitch();

    int actChNum_ = 0;
    // The meters in the order DrawLevelMeter feeds them. A strip drawn from
    // its record sets its meter too, so each strip drawing forgets them.
    TRestingMeters fed_{32 + 14 + 16 + 6};
};
