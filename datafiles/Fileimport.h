// Putting imported export files into the data image: pattern memories from a
// pattern export file, and the dynamics part or the filter and EQ part of a
// DSP export file's record, applied to one channel through the parameter
// setters (which write, repaint and, online, send).
#pragma once

#include "Filerecords.h"
#include "Mixerdata.h"
#include "Windows.h"

// Puts the pattern memories of a loaded pattern export file into the data
// image. `target` 0..31: the file's slot `srcIndex` (the first one flagged,
// as the main window chooses it) replaces pattern memory `target`; a file
// with no flag set imports nothing. `target` PATTERN_ALL: every flagged slot
// of the file replaces the pattern memory of its own number, and the others
// stay as they are. Each slot is copied under a writing data scope, then its
// name is set with SetPatternName (which sends it online). Online (flags with
// SETTER_SEND) the mixer link is then asked for one remote synchronisation
// of pattern data from the PC (Modechg.h): of pattern `target`, or of all 32.
// 0; 1 when the synchronisation could not be requested; 2 for an index out
// of range or a model other than the HV470 (nothing imported); the result of
// SetPatternName when it fails (the import stops there).
int ApplyPatternImport(int flags, int reserved, const FILE_EXPORT_PATTERN_HV470* file, int srcIndex, int target);

// Applies the compressor of `rec` to console channel `ch`, and the gate too
// when the record came from a mono input (`srcCh` 0..31) and goes to one.
// HV470 only (otherwise 0, nothing done). 0; 2 when `ch` is outside 0..85 or
// has no DSP channel, or `srcCh` is neither 0..31 nor 48..82; 3 when a change
// could not be sent to the mixer (the rest is still applied).
int ApplyDspImportDyn(int flags, int ch, const GST_CMN_DSPCTL_DSP_INFO_HV470* rec, int srcCh);

// Applies the EQ switch and, by the channel types of `srcCh` and `ch` and the
// EQ modes of both records, the input filter, bands and crossovers of `rec`
// to console channel `ch` (see ApplyEqTransfer). The target's EQ mode never
// changes. HV470 only (otherwise 0). 0; 2 for a refused channel; 3 when a
// change could not be sent.
int ApplyDspImportEq(int flags, int ch, const GST_CMN_DSPCTL_DSP_INFO_HV470* rec, int srcCh);

// The transfer rule of an EQ between channels, shared with the paste:
// input to input takes the input filter and bands 1-4; input to MATRIX the
// bands 1-4 the target's mode uses; MATRIX to input those the source's mode
// uses; MATRIX to MATRIX the bands 1-4 and crossovers both modes use, and
// into MATRIX 1-8 also bands 5-12. Other pairs take nothing. Crossovers go
// before bands. `dsp` is the target's DSP channel; call it inside a writing
// data scope. 0, or 3 when a change could not be sent.
int ApplyEqTransfer(int flags, int ch, int dsp, const GST_CMN_DSPCTL_DSP_INFO_HV470& rec, int srcCh);

// The compressor part of an HV470 dynamics record, shared with the paste:
// depth, threshold, ratio, attack, release, gain and the compressor switch,
// in that order, to DSP channel `dsp`. Call it inside a writing data scope.
// 0, or 3 when a change could not be sent.
int ApplyCompTransfer(int flags, int dsp, const GST_CMN_DSPCTL_DYNAMICS_INFO& d);
