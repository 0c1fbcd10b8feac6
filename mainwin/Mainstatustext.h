// The status texts of the strips' controls: what the status bar's second
// panel, and the control's tooltip, say while the pointer rests on a gain,
// delay, fader, pan or balance control, on a send or source bar of an assign
// block, on a main-LR bar or on an input-level bar.
//
// Each provider takes the control that carries it and returns one line, or
// the empty text for a control of a class it does not serve, or when the
// value has no row in its table, or the control's channel has no DSP record
// to read (nothing is ever read past a record). Formats come by id from the
// string table through the checked formatter (FormatResStr), and numbers
// are read from the value tables' texts and written with '.' whatever the
// locale.
//
// The providers keep no state: the main window inherits them, so a wiring
// names them as its own (`TClosure<&TFmMain::GainStatusText>{this}`). They run
// on the UI thread, and those that read the current data do so inside a
// reading scope of the data lock.
#pragma once

#include "Controls.h"
#include "Mainbind.h"
#include "System.h"

// The declaration of a numbered provider (BusSendStatusText1 ...).
#define HV_STATUS_TEXT_DECL(prefix, n, suffix) UnicodeString prefix##n##suffix(TControl* Sender);

class TMainStatusTexts {
public:
    // The gain bar: "GAIN : %.1fdB".
    UnicodeString GainStatusText(TControl* Sender);
    // The delay switch of the input and simple output strips, in the unit the
    // current data names.
    UnicodeString DelayStatusText(TControl* Sender);
    // The mono and the stereo fader strip: "Fader : %.1fdB", "Fader : -inf".
    UnicodeString FaderStatusText(TControl* Sender);
    UnicodeString FaderSTStatusText(TControl* Sender);
    // The pan and the balance bar: "PAN : %s", "BAL : %s" with the pan row.
    UnicodeString PanStatusText(TControl* Sender);
    UnicodeString BalStatusText(TControl* Sender);
    // The source bars of the HV470 matrix strips: the bus is the number of
    // the bar's switch caption.
    UnicodeString SendBarStatusText(TControl* Sender);

    // The older matrix strips' sources: bus k, and MAIN-L, MAIN-R, TB, ANN,
    // AIR-L and AIR-R.
    HV_EDIT_NUMBERED_1_TO_14(HV_STATUS_TEXT_DECL, MtxBusStatusText, )
    UnicodeString MtxMainLStatusText(TControl* Sender);
    UnicodeString MtxMainRStatusText(TControl* Sender);
    UnicodeString MtxTbStatusText(TControl* Sender);
    UnicodeString MtxAnnStatusText(TControl* Sender);
    UnicodeString MtxAirLStatusText(TControl* Sender);
    UnicodeString MtxAirRStatusText(TControl* Sender);

    // The bus strips' sends to MATRIX n, with the pair's pan or balance
    // while the matrix is one of a stereo pair (HV470).
    HV_EDIT_NUMBERED_1_TO_16(HV_STATUS_TEXT_DECL, MtxSendStatusText, )

    // An input strip's (and the HV470 oscillator's) send to BUS N, with the
    // pair's pan or balance while the bus pair is linked; on the older
    // family BUS 13 and 14 name the reverb they feed while it is in use.
    // 15 and 16 read the HV470 data whatever the model kind.
    HV_EDIT_NUMBERED_1_TO_16(HV_STATUS_TEXT_DECL, BusSendStatusText, )
    // The older input strips' main-LR bar: "MAIN-LR : ON" or "MAIN-LR : OFF".
    UnicodeString MainLrStatusText(TControl* Sender);
    // An "INPUT" bar: "INPUT : +%.1fdB" above 0 dB, else "INPUT : %.1fdB".
    UnicodeString InputStatusText(TControl* Sender);

private:
    UnicodeString MtxBusText(int k, TControl* Sender);
    UnicodeString MtxSourceText(const int (&ids)[4], TControl* Sender);
    UnicodeString MtxSendText(int n, TControl* Sender);
    UnicodeString BusSendText(int n, TControl* Sender);
};
