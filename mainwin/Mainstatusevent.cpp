// The wiring of the strips' status texts, which each view's bind routine
// calls last. The custom layer views' strips belong to the input, bus and
// matrix views, whose wiring they keep, so their routines wire nothing.
// The other routines fill in with the status texts of the strips; until
// then the strips show no status text.
#include "Main.h"

void TFmMain::SetInputStatusEvent() {}
void TFmMain::SetInputStatusEvent2() {}
void TFmMain::SetMatrixStatusEvent() {}
void TFmMain::SetMatrixStatusEvent2() {}
void TFmMain::SetMeterStatusEvent() {}
void TFmMain::SetCustomStatusEvent() {}
void TFmMain::SetCustomStatusEvent2() {}
void TFmMain::SetSimpleInputStatusEvent() {}
void TFmMain::SetBusStatusEvent() {}
void TFmMain::SetBusStatusEvent2() {}
