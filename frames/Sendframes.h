// Installs the factories of the two send grids, which the send pages of the
// HV470 (views/Hv470sendbuspanel.h, Hv470sendmtxpanel.h) make their frames
// with. Called by the program at its start, and by tests that need the grids
// in their pages; the libraries are static, so nothing is registered unless
// this is called.
#pragma once

void RegisterSendFrames();
// Removes both factories again (the pages then show their black page).
void UnregisterSendFrames();
