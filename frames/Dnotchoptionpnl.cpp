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
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

}  // namespace

AnsiString DNotchFloatText(float value) {
    char text[40];
    const auto r = std::to_chars(text, text + sizeof text, static_cast<double>(value), std::chars_format::general, 15);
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
        Label[r] = l;
    }
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c) {
            const int n = 4 + 4 * r + c;
            const int top = n == 15 ? 63 : 5 + 30 * r;
            TLabel* box = MakeLabel(PanelClient, UnicodeString().sprintf("Label%d", n), kBoxLeft[c], top, 56, 25, "");
            box->SetTransparent(false);
            box->SetColor(clBlack);
            Label[n - 1] = box;
        }
    }
    for (int c = 0; c < 4; ++c) {
        for (int u = 0; u < 2; ++u) {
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
    }
}

void TFmDNotchOptionPnl::Attach(TWinControl* parent, int left, int top) {
    PlaceOn(parent, left, top);
    SetHeight(0);
    SlideState = 0;
    FullHeight = kFullHeight;
    StopTimer();
}

void TFmDNotchOptionPnl::ShowNotch(int n, const AnsiString& q, const AnsiString& freq, const AnsiString& gain) {
    EditQ[n]->SetText(UnicodeString(q));
    EditFreq[n]->SetText(UnicodeString(freq));
    EditGain[n]->SetText(UnicodeString(gain));
}

void TFmDNotchOptionPnl::SetCurDataHv470(int ch, const GST_PKT_METER_DISTRIBUTION_FMT_HV470* meter, bool on) {
    constexpr int rows = static_cast<int>(std::extent_v<decltype(GST_PKT_METER_DISTRIBUTION_FMT_HV470::DNotchData)>);
    const bool hasRow = meter && ch >= 0 && ch < rows;
    for (int n = 0; n < 4; ++n) {
        if (!on || !hasRow || !NotchSet(meter->DNotchData[ch][n].DNotchState)) {
            ShowNotch(n, "-", "-", "-");
            continue;
        }
        const GST_CMN_D_NOTCH_DATA_INFO_HV470& e = meter->DNotchData[ch][n];
        const int32_t gain = e.Value[0], q = e.Value[1], freq = e.Value[2];
        ShowNotch(n, DNotchFloatText(FloatOf(q)), DNotchFloatText(FloatOf(freq)), DNotchFloatText(FloatOf(gain)));
    }
}

void TFmDNotchOptionPnl::SetCurData(int ch, const GST_PKT_METER_DISTRIBUTION_FMT* meter) {
    constexpr int rows = static_cast<int>(std::extent_v<decltype(GST_PKT_METER_DISTRIBUTION_FMT::DNotchData)>);
    const bool hasRow = meter && ch >= 0 && ch < rows;
    for (int n = 0; n < 4; ++n) {
        if (!hasRow || !NotchSet(meter->DNotchData[ch][n].DNotchState)) {
            ShowNotch(n, "-", "-", "-");
            continue;
        }
        // Byte 1: bit 4 the Q level, bits 0-2 the gain level; bytes 2-3 the
        // frequency level.
        const BYTE* e = reinterpret_cast<const BYTE*>(&meter->DNotchData[ch][n]);
        uint16_t freq;
        std::memcpy(&freq, e + 2, sizeof freq);
        ShowNotch(n, DNotchLevelToText((e[1] >> 4) & 1), DNotchFreqLevelToText(freq), DNotchLevelToText2(e[1] & 7));
    }
}
