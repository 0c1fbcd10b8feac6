// The contract of the main window's edit handlers, in one place.
//
// Every `TFmMain::Evt...Change` handler turns one operator edit into one
// parameter setter call: it asks the control for its console channel, picks
// the model family at the moment of the call, looks the DSP channel up in the
// open family's channel status table, calls the setter with the link state
// as flags and the current data as target, and writes one trace line to the
// event log when the setter refuses or fails. It shows no message and
// retries nothing; a refused edit is drawn again from the data, so the
// control shows what the data holds, not what was refused. These helpers
// are the steps the handlers share; they hold no state.
#pragma once

#include <string>

#include "Hvcontroller.h"
#include "Hvfamily.h"
#include "System.h"
#include "Windows.h"

// The setter flags of an edit: the link state byte (1 offline: write only;
// 19 online: write, send, no PC-side group follow-up), read now.
int EditFlags();

// Whether the open family has the setters of `models` (SETTER_MODEL_HV470,
// SETTER_MODEL_OLD), read now: the test those setters take from their
// catalogue rows, so that a handler which only one family's views bind, or a
// step written for one family's records, does nothing on the other family.
inline bool EditServes(BYTE models) { return OpenHvFamily().Serves(models); }

// The console channel a control reports (its strip's, through GetCH); -1
// without a control.
int EditCh(IHvBase* Sender);

// The DSP channel byte of console channel `ch` in the open family's channel
// status table, unchecked: 96 or more means none, and a channel outside the
// table gives 255. The setters refuse a DSP channel above 95.
int EditDspCh(int ch);

// The second channel of the pair that `ch` belongs to, for pairs that start
// on an even channel (inputs and buses): bit 0 cleared, plus 1. The HV470's
// MATRIX pairs start on an odd channel; GetPairSecondCh knows both.
constexpr int EditPairSecondCh(int ch) { return (ch & ~1) + 1; }

// The 16-bit words of a DSP channel's record that the handlers change one bit
// of, read from the open family's current data; 0 for a DSP channel above 95
// (no record to read).
// Bus assigns (bit i: BUS i+1), HV470 and older record alike.
WORD EditBusAssignWord(int dsp);
// HV470: the second assign word (bit 0 REV 1, bit 1 REV 2).
WORD EditRevAssignWord(int dsp);
// HV470: the matrix-send on word (bit n: MATRIX n+1).
WORD EditMtxAssignWord(int dsp);

// `word` with bit `bit` set (on) or cleared; unchanged for a bit outside
// 0..15 (a channel that is not of the kind the switch expects).
constexpr WORD EditWordWithBit(WORD word, int bit, bool on) {
    if (bit < 0 || bit > 15) return word;
    const WORD mask = static_cast<WORD>(1u << bit);
    return static_cast<WORD>(on ? (word | mask) : (word & ~mask));
}

// A name as the trace lines carry it (UTF-8 for the log's "%s").
std::string EditTraceText(const AnsiString& name);

// The trace line of a refused or failed setter call: event LOG_CODE_SET_NG,
// category UI, whose text is `format` filled with the arguments.
void LogSetNg(const char* format, ...);

// After a refused edit: a repaint of everything from the data image, on its
// way, so that the control the operator changed (and anything else the edit
// touched on screen) shows what the data holds again.
void ShowRefusedEdit();

// The last step of every handler: a non-zero setter result writes the trace
// line and draws the edit back as the data holds it. Returns the result.
template <class... Args>
int CheckSetResult(int result, const char* format, Args... args) {
    if (result != 0) {
        LogSetNg(format, args...);
        ShowRefusedEdit();
    }
    return result;
}

// One setter call on the DSP channel of console channel `ch`, with the flags
// and target of an edit, and its trace line "format(ch, dsp, value)" when the
// setter fails. The value is logged as the event delivered it.
template <class V>
int EditDspCall(int (*set)(int, int, int, V), int ch, int value, const char* format) {
    const int dsp = EditDspCh(ch);
    return CheckSetResult(set(EditFlags(), 0, dsp, static_cast<V>(value)), format, ch, dsp, value);
}

// The drag of a fader or knob: the press makes the UI thread the paint
// owner, so that repaint requests of other threads wait for the release; the
// release gives the ownership up (which posts the waiting repaint). Each
// writes "<traceName>:<suspend count>" to the debugger output, after the change.
void BeginEditDrag(const char* traceName);
void EndEditDrag(const char* traceName);
