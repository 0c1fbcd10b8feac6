// The mute groups, played by the PC while it edits a data image offline.
//
// Online the mixer resolves its mute groups and notifies the results; offline
// the setters hand every change of a governed switch to these entries, so the
// image behaves as the mixer would: a group whose master is on switches its
// members off, a channel released from its groups gets its own state back,
// and a channel under its manual switch is left alone. HV470: 4 groups over
// MATRIX 1-16 (console channels 67-82); older family: 8 groups over INPUT
// 1-32 (0-31).
//
// Each entry loads the working state from the current data, handles its
// event, and stores the result through the setters with flags 0x31. Channels
// are console channels. The callers hold a writing data scope.
#pragma once

void MuteGrpMemberChanged(int ch, int group);  // membership of ch in group toggled
void MuteChOnChanged(int ch);                  // on switch of ch toggled
void MuteGrpMasterChanged(int group);          // master of group toggled
void MuteChManuSwChanged(int ch);              // manual switch of ch toggled
void MuteManualScopeChanged();                 // scope of the manual switch toggled
// HV470: clears the working state (no membership, every channel passing).
void ResetMuteGroupState();
