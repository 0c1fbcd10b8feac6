// The kinds of result the mixer link raises to its owner (login, firmware
// update, howling detection), named without the link itself: a window that
// only passes a result on needs the type, not the link's whole header. The
// values are defined with the link (Hvmixercomm.h).
#pragma once

enum GE_MIXER_CONN_EVENT_TYPE : int;
enum GE_MIXER_VERUP_EVENT_TYPE : int;
enum GE_MIXER_PNOTCH_EVENT_TYPE : int;
