// The handler families of the strips' assign blocks: the member pointers of
// the edit handlers that switch N of a block holds, in switch order. They are
// the window's inherited handlers (TMainEditHandlers), so a bind routine and
// a check of what a switch holds share them without the window's class.
#pragma once

#include "Mainedithandlers.h"

using TEditSwitchHandler = void (TMainEditHandlers::*)(IHvBase*, bool);

// The family's macro ends in a comma, which the formatter cannot see.
// clang-format off
inline constexpr TEditSwitchHandler kMixChHandlers[] = {
    HV_EDIT_NUMBERED_1_TO_16(HV_EDIT_MEMBER, EvtMix, ChChange) &TMainEditHandlers::EvtMix17ChChange,
    &TMainEditHandlers::EvtMix18ChChange};
// clang-format on
inline constexpr TEditSwitchHandler kMixToMtxHandlers[] = {
    HV_EDIT_NUMBERED_1_TO_16(HV_EDIT_MEMBER, EvtMix, ToMtxChange)};
inline constexpr TEditSwitchHandler kBusMxtHandlers[] = {
    HV_EDIT_NUMBERED_1_TO_16(HV_EDIT_MEMBER, EvtBusMxt, AssChange)};
inline constexpr TEditSwitchHandler kBusRMxtHandlers[] = {
    HV_EDIT_NUMBERED_1_TO_16(HV_EDIT_MEMBER, EvtBusRMxt, AssChange)};
inline constexpr TEditSwitchHandler kBusMxtMainLRHandlers[] = {
    HV_EDIT_NUMBERED_1_TO_16(HV_EDIT_MEMBER, EvtBusMxtMainLR, AssChange)};
inline constexpr TEditSwitchHandler kBusRMxtMainLRHandlers[] = {
    HV_EDIT_NUMBERED_1_TO_16(HV_EDIT_MEMBER, EvtBusRMxtMainLR, AssChange)};
