// The copy of a channel onto its pair partner, when a pair is formed.
#pragma once

// Replays the stored settings of console channel `ch` onto its partner
// (GetPairCh) through the setters, with flags | 0x20 and the current data as
// target, inside one writing scope so that its entries leave together. HV470
// only; returns 0.
int CopyChToPartner(int flags, int ch);
