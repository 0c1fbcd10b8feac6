// The edit handlers of the HV180's simple input view: the output assigns of
// the input and output strips and the reverb type selector. They always
// work on the older family's data; the view's other controls share the
// input strips' handlers.
#include "Maineditsimpleinput.h"

#include "Chtopology.h"
#include "Gdataram.h"
#include "Getdata.h"
#include "Mainhandler.h"
#include "Setdata.h"

namespace {

// The output strips' switches and the reverb selector act on this channel,
// whichever strip raised them.
constexpr int kOutputCh = OldCh::Output;

// The output-assign bits of the older assign word.
constexpr WORD kMain1Bits = 0x0003;
// The six masks do not overlap and together fill the low byte, so one switch never disturbs
// another's bits. MAIN 1 and MAIN 2 take two bits each, which are set or cleared together.
constexpr WORD kMono1Bits = 0x0004;
constexpr WORD kSubBits = 0x0008;
constexpr WORD kMain2Bits = 0x0030;
constexpr WORD kMono2Bits = 0x0040;
constexpr WORD kRevBits = 0x0080;

// Looks the channel up in the older family's image whatever model is being edited. The result may
// lie outside the records, so OldAssignWord checks it before use.
int OldDspCh(int ch) {
    TDataCriticalSection lock(false);
    return GetDspChOld(ch, GetCurData());
}

// Returns a copy of the assign word, or 0 for an index outside the records 0 to 95. OutputAssign
// then builds its new word from an empty one.
WORD OldAssignWord(int dsp) {
    if (dsp < 0 || dsp > 95) return 0;
    // Held only while the word is copied out; the caller works on the copy.
    TDataCriticalSection lock(false);
    return GetCurData()->DspInfo[dsp].Assign.MixSwMask;
}

// The assign word of `ch` with `bits` set (on) or cleared, as one call.
void OutputAssign(int ch, WORD bits, bool on, const char* format) {
    // Both helpers take and release their own lock, so neither lock is still held when the setter
    // is called.
    const int dsp = OldDspCh(ch);
    const WORD old = OldAssignWord(dsp);
    // With old = 0x0047, MAIN 1 off gives 0x0047 & ~0x0003 = 0x0044, and SUB on gives 0x0047 |
    // 0x0008 = 0x004F. The cast brings the int result of the bit operations back to 16 bits.
    const WORD word = static_cast<WORD>(on ? (old | bits) : (old & ~bits));
    // The last traced value is the complete new word, though the formats label it BtnState.
    CheckSetResult(SetMixSwMask(EditFlags(), 0, dsp, word), format, ch, dsp, int(word));
}

// A reverb type switch: its type while pressed, 5 (none) once released.
void ReverbType(int type, bool on, const char* format) {
    const int dsp = OldDspCh(kOutputCh);
    // Releasing any of the five switches sends 5, whichever type was chosen before: HALL sends 2
    // when pressed and 5 when released.
    const int t = on ? type : 5;
    CheckSetResult(SetBusRev(EditFlags(), 0, dsp, 0, t), format, kOutputCh, dsp, t);
}

}  // namespace

// The input strip handlers take the channel from the Sender, so one handler serves the strips that
// raise it. The output strip handlers further down ignore the Sender.
void TSimpleInputEditHandlers::EvtSimpleInputMain1Change(IHvBase* Sender, bool BtnState) {
    OutputAssign(EditCh(Sender), kMain1Bits, BtnState,
                 "TFmMain::EvtSimpleInputMain1Change() ChNumber = %d Dsp = %d BtnState = %d");
}

void TSimpleInputEditHandlers::EvtSimpleInputMono1Change(IHvBase* Sender, bool BtnState) {
    OutputAssign(EditCh(Sender), kMono1Bits, BtnState,
                 "TFmMain::EvtSimpleInputMono1Change() ChNumber = %d Dsp = %d BtnState = %d");
}

void TSimpleInputEditHandlers::EvtSimpleInputMain2Change(IHvBase* Sender, bool BtnState) {
    OutputAssign(EditCh(Sender), kMain2Bits, BtnState,
                 "TFmMain::EvtSimpleInputMain2Change() ChNumber = %d Dsp = %d BtnState = %d");
}

void TSimpleInputEditHandlers::EvtSimpleInputMono2Change(IHvBase* Sender, bool BtnState) {
    OutputAssign(EditCh(Sender), kMono2Bits, BtnState,
                 "TFmMain::EvtSimpleInputMono2Change() ChNumber = %d Dsp = %d BtnState = %d");
}

// The reverb send is one more bit of the same assign word; the type of the reverb is set apart
// from it, by ReverbType.
void TSimpleInputEditHandlers::EvtSimpleInputRevChange(IHvBase* Sender, bool BtnState) {
    OutputAssign(EditCh(Sender), kRevBits, BtnState,
                 "TFmMain::EvtSimpleInputRevChange() ChNumber = %d Dsp = %d BtnState = %d");
}

void TSimpleInputEditHandlers::EvtSimpleInputSubChange(IHvBase* Sender, bool BtnState) {
    OutputAssign(EditCh(Sender), kSubBits, BtnState,
                 "TFmMain::EvtSimpleInputSubChange() ChNumber = %d Dsp = %d BtnState = %d");
}

// Uses the same mask and the same word layout as the input strip's MAIN 1 switch, but on the
// record of kOutputCh.
void TSimpleInputEditHandlers::EvtSimpleOutputMain1Change(IHvBase* Sender, bool BtnState) {
    OutputAssign(kOutputCh, kMain1Bits, BtnState,
                 "TFmMain::EvtSimpleOutputMain1Change() ChNumber = %d Dsp = %d BtnState = %d");
}

void TSimpleInputEditHandlers::EvtSimpleOutputMono1Change(IHvBase* Sender, bool BtnState) {
    OutputAssign(kOutputCh, kMono1Bits, BtnState,
                 "TFmMain::EvtSimpleOutputMono1Change() ChNumber = %d Dsp = %d BtnState = %d");
}

void TSimpleInputEditHandlers::EvtSimpleOutputMain2Change(IHvBase* Sender, bool BtnState) {
    OutputAssign(kOutputCh, kMain2Bits, BtnState,
                 "TFmMain::EvtSimpleOutputMain2Change() ChNumber = %d Dsp = %d BtnState = %d");
}

void TSimpleInputEditHandlers::EvtSimpleOutputMono2Change(IHvBase* Sender, bool BtnState) {
    OutputAssign(kOutputCh, kMono2Bits, BtnState,
                 "TFmMain::EvtSimpleOutputMono2Change() ChNumber = %d Dsp = %d BtnState = %d");
}

// The type numbers here run from 0 to 4 in the order of these five handlers. They are not those of
// the single input view in Maineditsnginput.cpp, where HALL is 0 and 5 is a real type, so the
// numbers must not be shared between the two views.
void TSimpleInputEditHandlers::EvtSimpleInputEcho1Change(IHvBase* Sender, bool BtnState) {
    ReverbType(0, BtnState, "TFmMain::EvtSimpleInputEcho1Change() ChNumber = %d Dsp = %d RevSw = %d");
}

void TSimpleInputEditHandlers::EvtSimpleInputEcho2Change(IHvBase* Sender, bool BtnState) {
    ReverbType(1, BtnState, "TFmMain::EvtSimpleInputEcho2Change() ChNumber = %d Dsp = %d RevSw = %d");
}

void TSimpleInputEditHandlers::EvtSimpleInputHallChange(IHvBase* Sender, bool BtnState) {
    ReverbType(2, BtnState, "TFmMain::EvtSimpleInputHallChange() ChNumber = %d Dsp = %d RevSw = %d");
}

void TSimpleInputEditHandlers::EvtSimpleInputRoomChange(IHvBase* Sender, bool BtnState) {
    ReverbType(3, BtnState, "TFmMain::EvtSimpleInputRoomChange() ChNumber = %d Dsp = %d RevSw = %d");
}

void TSimpleInputEditHandlers::EvtSimpleInputPlateChange(IHvBase* Sender, bool BtnState) {
    ReverbType(4, BtnState, "TFmMain::EvtSimpleInputPlateChange() ChNumber = %d Dsp = %d RevSw = %d");
}
