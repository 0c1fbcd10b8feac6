// What the older family's multi-strip views (input, bus, matrix and HV180)
// add to the strip view frame: the records the main window hands them, the
// strip index of the active channel, moving the active strip, and showing a
// pair of channels either as two mono strips or as one stereo strip.
#pragma once

#include "Hvview.h"
#include "Meterdata.h"
#include "Mixerdataold.h"
#include "Moduleframe.h"
#include "Strippair.h"
#include "Stripview.h"

class TOldStripView : public TStripView {
public:
    ~TOldStripView() override;

    TControl* ViewControl() override { return this; }
    int GetActChNum() override { return TStripView::GetActChNum(); }
    void SetEnabledActCh(bool v) override { TStripView::SetEnabledActCh(v); }

    // Stores the record and the active channel (and its strip index);
    // draws nothing.
    void SetCurData(const GST_CMN_CURRENT_DATA_FMT* cd, int ch) override;
    void SetLevelMeterData(const GST_PKT_METER_DISTRIBUTION_FMT* meter) override { MeterData = meter; }

    // Ends the fader drags; the same channel again redraws its strip
    // active; another closes the name edits and moves the highlight.
    void SetActChNum(int ch) override;

    // The strip that shows strip index idx, drawn active or not.
    virtual void DrawModule(int idx, bool active) = 0;
    void ExitEdit() override = 0;
    virtual void ExitMouseDrag() = 0;
    virtual void DrawChangeActiveToBack(int idx) = 0;
    virtual void DrawChangeBackToActive(int idx) = 0;

    // Strip index of the active channel, -1 when the view has no strip of it.
    int ActCmpNum = 0;

    const GST_CMN_CURRENT_DATA_FMT* CurData = nullptr;
    const GST_PKT_METER_DISTRIBUTION_FMT* MeterData = nullptr;

protected:
    TOldStripView(TComponent* owner, int width, int height, const char* traceName);

    // The strip index of a console channel, -1 for none.
    virtual int StripIndexOf(int ch) const = 0;
    // Each pair (2p, 2p+1) of `count` channels shows its two mono strips
    // while monoFlags[2p] is set, else its stereo strip (the pairing rule of
    // Strippair.h).
    template <class Mono, class Stereo>
    void ShowPairs(const unsigned char* monoFlags, int count, Mono* const* mono, Stereo* const* stereo) {
        ShowPairStrips(
            count, [&](int i) { return monoFlags[i] ? kStripMono : kStripStereo; }, [&](int i) { return mono[i]; },
            [&](int p) { return stereo[p]; }, [this](auto* m) { AdoptModule(m); },
            [this](auto* m) { ReleaseModule(m); });
    }
};
