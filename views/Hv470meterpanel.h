// The HV470 meter view: a meter bridge of fader-and-meter strips in three
// rows, the 16 matrices and the oscillator, the 16 buses, and inputs 1-32
// (strips of inputs 33-48 exist and are refreshed, but never shown). Each
// strip shows the channel's fader, level meter, CH switch and name; its
// fader and switch edit the mixer like any strip. No click selects a
// channel here.
#pragma once

#include "Levelmeter.h"
#include "Meterdata.h"
#include "Metermodule.h"
#include "Mixerdatahv470.h"
#include "Stripview.h"

class TFmHV470MeterPanel : public TStripView {
public:
    explicit TFmHV470MeterPanel(TComponent* owner);
    ~TFmHV470MeterPanel() override;

    void SetCurData(const GST_CMN_CURRENT_DATA_FMT_HV470* cur) override {
        CurData = cur;
        fed_.Forget();
    }
    // Given once, when the view is made.
    void SetLevelMeterData(const GST_PKT_METER_DISTRIBUTION_FMT_HV470* meter) override {
        MeterData = meter;
        fed_.Forget();
    }
    // Ends every fader drag, then redraws every strip from the records.
    void RefreshMeter() override;
    // Redraws the strip of a channel; a channel without a strip does nothing.
    void DrawModule(int ch) override;
    // The fader level and CH switch of a channel's strip.
    void DrawFader(int ch) override;
    // Every shown strip's meter, with the peak-hold setting; a meter that
    // rests at the level it was given last is left out (TRestingMeters).
    void DrawLevelMeter(int peakHold) override;
    void DrawPflFader() override {}
    void DrawMoniFader() override {}
    // Closes every strip's name and level edit boxes.
    void ExitEdit() override;
    // Stored only.
    void SetActChNum(int ch) override { SetActChField(ch); }

    const GST_CMN_CURRENT_DATA_FMT_HV470* CurData = nullptr;
    const GST_PKT_METER_DISTRIBUTION_FMT_HV470* MeterData = nullptr;

    TMeterModule* MatrixMeters[16] = {};
    TMeterModule* BusMeters[16] = {};
    TMeterModule* OscMeter = nullptr;
    TMeterModule* InputMeters[48] = {};

protected:
    // A press only raises OnMouseDown.
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;

private:
    void DrawInputModule(int ch);
    void DrawBusModule(int ch);
    void DrawTbModule(int ch);
    void DrawMatrixModule(int ch);
    // A strip from the channel's record: number caption, name, fader, CH, meter.
    void FillStrip(TMeterModule* strip, int ch, int number);
    // The shown strips, in the order the view shows them.
    template <class Fn>
    void ForShown(Fn fn);
    int MeterOf(int ch) const;
    const GST_CMN_DSPCTL_DSP_INFO_HV470* Dsp(int ch) const;
    // The shown meters in the order DrawLevelMeter feeds them: inputs 1-32,
    // the buses, the matrices, the oscillator. A strip drawn from its
    // record sets its meter too, so each strip drawing forgets them.
    TRestingMeters fed_{32 + 16 + 16 + 1};
    // Those meters, in the same order: made with their strips, they live as
    // long as the view.
    TLevelmeter* fedMeters_[32 + 16 + 16 + 1] = {};
};
