/*
 * Only construction and destruction live here; THvControlBase supplies drawing and interface
 * forwarding.
 */
#include "Hvgraphiccontrol.h"

THvGraphicControl::THvGraphicControl(TComponent* owner) : THvControlBase<TGraphicControl>(owner) {}

THvGraphicControl::~THvGraphicControl() = default;
