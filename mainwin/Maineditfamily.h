// What the edit handlers do differently on the HV470, the HV680 and the
// HV180: one row of setters and values per model kind, read at the moment of
// the edit (EditFamily()), so that a handler calls its family's setter
// instead of testing the model kind itself.
//
// A step that takes `format` writes the handler's trace line
// "format(ch, dsp, value)" when its setter fails, as EditDspCall does.
#pragma once

#include "Hvfamily.h"
#include "Windows.h"

struct TEditFamily {
    using DspStep = int (*)(int ch, int value, const char* format);

    // The family's descriptor, which the row's kind, layout values and
    // pair rule come from.
    const THvFamily* desc;
    BYTE kind;
    // The DSP channel of console channel `ch` in the family's channel status
    // table (see EditDspCh), and a DSP channel's bus-assign word.
    int (*dspCh)(int ch);
    WORD (*busAssignWord)(int dsp);

    // The second channel of a stereo strip's pair: the HV470's pair table
    // (a MATRIX pair starts on an odd channel), on the older family, whose
    // pairs all start even, bit 0 set.
    int (*pairSecond)(int ch);
    // Whether the assign and send switches take `ch` as an input that may
    // run stereo with its pair (HV470 INPUT 1-48, the HV680's INPUT 1-32;
    // the HV180 pairs none).
    bool (*pairedInput)(int ch);
    // The console channel of the first bus, the target of send 0.
    int firstBusCh;
    // The last send into a bus. The HV470's later sends (REV 1, REV 2,
    // MASTER) have no switch and no pan of their own; the older family's
    // views report only their buses and each send is taken as it comes.
    int lastBusSend;
    // Bus `send`'s assign switch of a DSP channel: the HV470's setter takes
    // the bus and applies the pair rule itself, the older family's the whole
    // word (`word`, the switch already in it).
    int (*setBusAssign)(int dsp, int send, WORD word, bool on);
    // A send's level from a single view: into an aux (bus, REV, MASTER) of
    // DSP channel `dsp`, into a matrix of console channel `ch`.
    int (*setSendAux)(int dsp, int send, int level);
    int (*setSendMtx)(int ch, int dsp, int send, int level);

    // The strip's DYN and EQ switches and its fader, on the DSP channel of
    // console channel `ch`.
    DspStep dynSwitch;
    DspStep eqSwitch;
    DspStep fader;
    // The single views' dynamics ON switch (the older panels' one switch
    // stands for the gate and the compressor together).
    DspStep dynOnSwitch;
    // The page a single view's dynamics or EQ panel shows (the HV470 keeps
    // the EQ page per MATRIX channel, the older family one page for all),
    // and the EQ panel's number of band pages.
    int (*setDynPage)(int ch, int page);
    int (*setEqBandPage)(int ch, int page);
    int eqBandPages;
    // The bits of the delay time a single view's knob delivers.
    int delayTimeMask;
    // The delay's PAN/BAL knob of DSP channel `dsp`.
    void (*delayPanBal)(int ch, int dsp, int level, const char* format);
    // The console channel an output assign switch of `ch` changes.
    int (*outputAssignCh)(int ch);
    // The oscillator's level.
    int (*setOscFader)(int dsp, int level);

    // The project frame's groups: the console channel of a group grid's
    // first column (the HV470's first matrix, the older family's first
    // input), and a mute (fader) group's on flag, -1 for a group the family
    // does not have.
    int groupFirstCh;
    int (*groupOnFlag)(bool fader, int group);
};

// The row of a model kind: the HV470's, the HV680's, and the HV180's for any
// other kind (the older family without the HV680's input pairs).
const TEditFamily& EditFamilyOf(BYTE kind);
// The row of the model open, read now.
const TEditFamily& EditFamily();
