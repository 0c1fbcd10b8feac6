/*
 * Shows the four notches of one channel as read-only texts, refreshed from the meter record. Both
 * data calls reduce each notch to a TNotchInput; FillNotch drops it when nothing has changed, and
 * otherwise the texts pass through ShowNotch to ShowText, which writes only the boxes that differ.
 * This works only while the cached texts equal what the boxes hold, so box texts must be changed
 * through ShowText alone.
 */
#include "Dnotchoptionpnl.h"

#include <charconv>
#include <cstring>
#include <type_traits>

#include "Leveltable.h"

namespace {

constexpr int kWidth = 420, kTitleHeight = 20;
// The columns of the four notches.
constexpr int kBoxLeft[4] = {57, 150, 243, 336};
constexpr int kUnitLeft[4] = {116, 210, 303, 396};
constexpr int kQLeft[4] = {60, 153, 246, 339};
constexpr int kFreqLeft[4] = {61, 155, 246, 339};
constexpr int kGainLeft[4] = {60, 153, 246, 339};
const char* const kDesignQ[4] = {"0.10", "0.80", "2.0", "10.0"};
const char* const kDesignFreq[4] = {"90", "630", "3.15k", "20.0k"};
const char* const kDesignGain[4] = {"-15.0", "-3.0", "+3.0", "+15.0"};

// The states of a notch whose values hold.
bool NotchSet(BYTE state) { return state == 1 || state == 2; }

float FloatOf(int32_t bits) {
    // The HV470 record carries each float as the bits of an integer. Copying the bytes keeps the
    // pattern, where a cast would convert the number: 0x3F800000 becomes 1.0.
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

}  // namespace

AnsiString DNotchFloatText(float value) {
    char text[40];
    const auto r = std::to_chars(text, text + sizeof text, value, std::chars_format::general);
    // to_chars writes no terminating zero, so the length comes from the end pointer. The shortest
    // form of a float fits easily into 40 characters.
    return AnsiString(text, static_cast<int>(r.ptr - text));
}

TFmDNotchOptionPnl::TFmDNotchOptionPnl(TComponent* owner) : TSlideFrame(owner) {
    Name = "FmDNotchOptionPnl";
    SetBounds(0, 0, kWidth, kFullHeight);
    ViewTitle = MakeTitle("ViewTitle", kTitleHeight, "D-NOTCH STATUS", clWindowText);
    PanelClient = MakeClientPanel("PanelClient");

    const char* const headings[3] = {"Q", "FREQ", "GAIN"};
    for (int r = 0; r < 3; ++r) {
        TLabel* l =
            MakeLabel(PanelClient, UnicodeString().sprintf("Label%d", r + 1), 0, 6 + 30 * r, 50, 18, headings[r]);
        l->SetAlignment(taCenter);
        // A label named LabelN sits at index N - 1: headings 1 to 3, value boxes 4 to 15, units 16
        // to 23.
        Label[r] = l;
    }
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c) {
            const int n = 4 + 4 * r + c;
            // Row 2, column 3 gives 4 + 8 + 3 = 15, the GAIN box of notch 4, which sits at 63
            // where the rest of its row is at 65.
            const int top = n == 15 ? 63 : 5 + 30 * r;
            TLabel* box = MakeLabel(PanelClient, UnicodeString().sprintf("Label%d", n), kBoxLeft[c], top, 56, 25, "");
            // A transparent label would not paint its background, and the black box would be
            // missing.
            box->SetTransparent(false);
            box->SetColor(clBlack);
            Label[n - 1] = box;
        }
    }
    for (int c = 0; c < 4; ++c) {
        for (int u = 0; u < 2; ++u) {
            // Only FREQ and GAIN have units: 16 to 19 are the "Hz" labels and 20 to 23 the "dB"
            // labels.
            const int n = 16 + 4 * u + c;
            TLabel* unit = MakeLabel(PanelClient, UnicodeString().sprintf("Label%d", n), kUnitLeft[c], u ? 73 : 43, 13,
                                     14, u ? "dB" : "Hz");
            unit->SetAlignment(taCenter);
            Label[n - 1] = unit;
        }
    }
    const auto edit = [this](const char* row, int n, int left, int top, const char* text) {
        auto* e = new TEdit(this);
        e->Name = UnicodeString().sprintf("Edit%s%d", row, n);
        e->SetParent(PanelClient);
        e->SetBounds(left, top, 49, 21);
        e->SetReadOnly(true);
        e->SetAlignment(taRightJustify);
        e->SetBorderStyle(bsNone);
        e->SetColor(clBlack);
        e->Font()->SetName("Tahoma");
        e->Font()->SetHeight(-13);
        e->Font()->SetColor(clGray);
        e->SetText(text);
        return e;
    };
    for (int c = 0; c < 4; ++c) {
        EditQ[c] = edit("Q", c + 1, kQLeft[c], 6, kDesignQ[c]);
        EditFreq[c] = edit("Freq", c + 1, kFreqLeft[c], 36, kDesignFreq[c]);
        EditGain[c] = edit("Gain", c + 1, kGainLeft[c], 66, kDesignGain[c]);
        // The cache starts with the texts just put in the boxes, as ShowText compares against it.
        shownQ_[c] = kDesignQ[c];
        shownFreq_[c] = kDesignFreq[c];
        shownGain_[c] = kDesignGain[c];
    }
}

void TFmDNotchOptionPnl::Attach(TWinControl* parent, int left, int top) {
    PlaceOn(parent, left, top);
    SetHeight(0);
    SlideState = 0;
    FullHeight = kFullHeight;
    StopTimer();
}

// A box is written only when its text changes: writing a text resets the
// box's caret and selection and repaints it.
void TFmDNotchOptionPnl::ShowText(TEdit* box, AnsiString& shown, const AnsiString& text) {
    if (text == shown) return;
    shown = text;
    box->SetText(UnicodeString(text));
}

void TFmDNotchOptionPnl::ShowNotch(int n, const AnsiString& q, const AnsiString& freq, const AnsiString& gain) {
    ShowText(EditQ[n], shownQ_[n], q);
    ShowText(EditFreq[n], shownFreq_[n], freq);
    ShowText(EditGain[n], shownGain_[n], gain);
}

template <class Texts>
void TFmDNotchOptionPnl::FillNotch(int n, const TNotchInput& input, Texts texts) {
    // The meter record comes again on every meter repaint, mostly as it was.
    if (everFilled_[n] && filled_[n] == input) return;
    // A first input that shows nothing equals the default filled_ entry. Without this flag it
    // would be skipped, and the boxes would keep their design texts instead of "-".
    everFilled_[n] = true;
    filled_[n] = input;
    // The texts are made only for a notch that shows values, so the callers' lambdas may read the
    // record without testing it again.
    if (!input.shown) return ShowNotch(n, "-", "-", "-");
    texts();
}

void TFmDNotchOptionPnl::SetCurDataHv470(int ch, const GST_PKT_METER_DISTRIBUTION_FMT_HV470* meter, bool on) {
    constexpr int rows = static_cast<int>(std::extent_v<decltype(GST_PKT_METER_DISTRIBUTION_FMT_HV470::DNotchData)>);
    // A null record or a channel outside the table leaves every notch at "-".
    const bool hasRow = meter && ch >= 0 && ch < rows;
    for (int n = 0; n < 4; ++n) {
        TNotchInput input;
        const GST_CMN_D_NOTCH_DATA_INFO_HV470* e = hasRow ? &meter->DNotchData[ch][n] : nullptr;
        input.shown = on && e && NotchSet(e->DNotchState);
        // Values are copied only for a notch that shows, so changing bytes in an unset notch do
        // not count as a new input.
        if (input.shown)
            for (int k = 0; k < 3; ++k) input.values[k] = e->Value[k];
        FillNotch(n, input, [&] {
            // The record's order is gain, Q, frequency, while ShowNotch takes Q, frequency, gain.
            const int32_t gain = input.values[0], q = input.values[1], freq = input.values[2];
            ShowNotch(n, DNotchFloatText(FloatOf(q)), DNotchFloatText(FloatOf(freq)), DNotchFloatText(FloatOf(gain)));
        });
    }
}

void TFmDNotchOptionPnl::SetCurData(int ch, const GST_PKT_METER_DISTRIBUTION_FMT* meter) {
    constexpr int rows = static_cast<int>(std::extent_v<decltype(GST_PKT_METER_DISTRIBUTION_FMT::DNotchData)>);
    const bool hasRow = meter && ch >= 0 && ch < rows;
    for (int n = 0; n < 4; ++n) {
        // Byte 1: bit 4 the Q level, bits 0-2 the gain level; bytes 2-3 the
        // frequency level.
        const BYTE* e = hasRow ? reinterpret_cast<const BYTE*>(&meter->DNotchData[ch][n]) : nullptr;
        TNotchInput input;
        input.shown = e && NotchSet(e[0]);
        uint16_t freq = 0;
        if (input.shown) {
            // Copied bytewise, since a BYTE pointer promises no alignment for a 16-bit read.
            std::memcpy(&freq, e + 2, sizeof freq);
            // The whole byte is kept for the comparison. For 0x13 the Q level is 1 and the gain
            // level 3; a change in its other bits only makes the same texts again, which ShowText
            // then drops.
            input.values[0] = e[1];
            input.values[1] = freq;
        }
        FillNotch(n, input, [&] {
            ShowNotch(n, DNotchLevelToText((e[1] >> 4) & 1), DNotchFreqLevelToText(freq), DNotchLevelToText2(e[1] & 7));
        });
    }
}
