// The frame "D-NOTCH STATUS": what the mixer's D-NOTCH detection has set on
// one input channel, the Q, centre frequency and gain of each of its four
// notch filters, read from the level-meter record that the mixer keeps
// sending. It shows only; it has no events.
#pragma once

#include "Meterdata.h"
#include "Slideframe.h"

class TFmDNotchOptionPnl : public TSlideFrame {
public:
    explicit TFmDNotchOptionPnl(TComponent* owner);

    static constexpr int kFullHeight = 120;

    TStaticText* ViewTitle;
    TPanel* PanelClient;
    // The row headings, the black boxes behind the values and the units.
    TLabel* Label[23];
    // Column n - 1 shows notch n.
    TEdit* EditQ[4];
    TEdit* EditFreq[4];
    TEdit* EditGain[4];

    // 3 the HV470, 1 the older family; the frame does not read it.
    BYTE SimpleMode = 1;

    void Attach(TWinControl* parent, int left, int top) override;
    // HV470: the notches of console channel ch, or "-" throughout while the
    // channel's D-NOTCH switch is off; a notch that is not set shows "-". A
    // channel without a status row in the record shows "-".
    void SetCurDataHv470(int ch, const GST_PKT_METER_DISTRIBUTION_FMT_HV470* meter, bool on) override;
    // Older family: the same from the value levels of the older record.
    void SetCurData(int ch, const GST_PKT_METER_DISTRIBUTION_FMT* meter) override;
    void SetSimpleMode(int mode) override { SimpleMode = static_cast<BYTE>(mode); }

private:
    // What notch n was last filled from: whether it showed values and the
    // record's bytes they came from. A notch filled from the same inputs
    // again keeps its boxes as they are.
    struct TNotchInput {
        bool shown = false;
        int32_t values[3] = {0, 0, 0};
        bool operator==(const TNotchInput&) const = default;
    };
    // Fills notch n unless it shows these inputs already; `texts` makes
    // its Q, FREQ and GAIN texts.
    template <class Texts>
    void FillNotch(int n, const TNotchInput& input, Texts texts);
    void ShowNotch(int n, const AnsiString& q, const AnsiString& freq, const AnsiString& gain);
    static void ShowText(TEdit* box, AnsiString& shown, const AnsiString& text);

    TNotchInput filled_[4];
    bool everFilled_[4] = {false, false, false, false};
    // The texts the boxes show (Q, FREQ, GAIN of each notch).
    AnsiString shownQ_[4], shownFreq_[4], shownGain_[4];
};

// A 32-bit value in the general form, "." as decimal point, with the fewest
// digits that read back as the same 32-bit value: a Q stored as the float
// nearest to 0.8 shows "0.8", where the value widened to double precision
// would show the 15 digits "0.800000011920929", which no box of the frame
// holds and the float does not carry.
AnsiString DNotchFloatText(float value);
