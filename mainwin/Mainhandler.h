// The contract of the main window's edit handlers, in one place.
//
// Every `TFmMain::Evt...Change` handler turns one operator edit into one
// parameter setter call: it asks the control for its console channel, picks
// the model family at the moment of the call, looks the DSP channel up in the
// open family's channel status table, calls the setter with the link state
// as flags and the current data as target, and writes one trace line to the
// event log when the setter refuses or fails. It shows no message, retries
// nothing and leaves the control as the operator set it. These helpers are
// the steps the handlers share; they hold no state.
#pragma once

#include <string>

#include "Hvcontroller.h"
#include "System.h"
#include "Windows.h"

// The setter flags of an edit: the link state byte (1 offline: write only;
// 19 online: write, send, no PC-side group follow-up), read now.
int EditFlags();

// The family by the model kind, read now: 3 the HV470, anything else the
// older family.
bool EditIsHv470();

// The console channel a control reports (its strip's, through GetCH); -1
// without a control.
int EditCh(IHvBase* Sender);

// The DSP channel byte of console channel `ch` in the open family's channel
// status table, unchecked: 96 or more means none, and a channel outside the
// table gives 255. The setters refuse a DSP channel above 95.
int EditDspCh(int ch);

// The second channel of the pair that `ch` belongs to: bit 0 cleared, plus 1.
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

// `word` with bit `bit` set (on) or cleared.
constexpr WORD EditWordWithBit(WORD word, int bit, bool on) {
    const WORD mask = static_cast<WORD>(1u << bit);
    return static_cast<WORD>(on ? (word | mask) : (word & ~mask));
}

// A name as the trace lines carry it (UTF-8 for the log's "%s").
std::string EditTraceText(const AnsiString& name);

// The trace line of a refused or failed setter call: event 0x93010101,
// category UI, whose text is `format` filled with the arguments.
void LogSetNg(const char* format, ...);

// The last step of every handler: a non-zero setter result writes the trace
// line. Returns the result.
template <class... Args>
int CheckSetResult(int result, const char* format, Args... args) {
    if (result != 0) LogSetNg(format, args...);
    return result;
}

// The drag of a fader or knob: the press makes the UI thread the paint
// owner, so that repaint requests of other threads wait for the release; the
// release gives the ownership up (which posts the waiting repaint). Each
// writes "<traceName>:<suspend count>" to the debugger output, after the change.
void BeginEditDrag(const char* traceName);
void EndEditDrag(const char* traceName);
