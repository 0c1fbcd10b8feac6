// Record appliers: bring whole records or blocks into the data image. The
// mixer's synchronisation wire records and level meters, whole system and
// current data records from the settings windows, the console version block
// and the current data's header words.
//
// Common contract (unless a function says otherwise): the applier holds a
// writing data scope for its whole run, writes only with flags bit 0x01,
// requests its repaint, and returns 4 with flags bit 0x02 (it never sends)
// and 0 otherwise. Bit 0x10 skips the PC-side mute-group handling.
//
// A received record is checked before any byte of it is used: a record
// shorter than its layout, or whose trailing CRC-32 does not match its bytes,
// is refused whole with 2 and an event-log line (code EV_RECEIVED_COMMAND_NG), and the
// image stays as it was.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Mixerdata.h"
#include "Windows.h"

// The size of a level-meter body.
constexpr size_t METER_BODY_SIZE = 904;

// `record`, `length`: the wire record as it follows the 24-byte common body
// head of its packet, and the bytes that the packet holds from there on.
int ApplySysDataPacket(int flags, const void* record, size_t length);
// The current data and pattern records link a pair when either side's link
// byte is set, and give back the halves of a stereo source's sends into a
// stereo destination pair that the records leave out (the current data
// through the send setters, a slot by its own links and pair modes).
int ApplyCurDataPacket(int flags, const void* record, size_t length);
// Into pattern slot 0..31; another slot is refused with 2.
int ApplyPatternPacket(int flags, int slot, const void* record, size_t length);

// A level-meter body (904 bytes, values as host-order floats). HV470 only:
// another open model returns 1 at once. A shorter body is refused with 2.
int ApplyMeterPacket(int flags, const void* body, size_t length);

// Whole records handed over by the settings windows.
int SetSysDataAll(int flags, const GST_CMN_SYSTEM_DATA_FMT* record);
int SetSysDataAllHv470(int flags, const GST_CMN_SYSTEM_DATA_FMT_HV470* record);
// The whole second system data when `whole` is non-zero, else its 264-byte head.
int SetSysData2All(int flags, const GST_CMN_SYSTEM_DATA_2_FMT* record, int whole);

// Whole current data records. When the manual-switch scope of the record
// differs from the stored one (and bit 0x10 is clear), the mute groups
// follow the new scope first. The HV470 form then starts the PC-side mute
// groups afresh and switches INPUT 1-48 through their on-switch setter.
int SetCurDataAll(int flags, const GST_CMN_CURRENT_DATA_FMT* record);
int SetCurDataAllHv470(int flags, const GST_CMN_CURRENT_DATA_FMT_HV470* record);

// Filter/EQ and dynamics blocks of one console channel (from the libraries
// and the clipboard), applied through the setters with `target` (current
// data, pattern slot or library entry); the setters' results are not
// collected. 2 for a channel out of range or without a DSP channel, else 0.
// HV470 block: DSP record bytes 14..121 (EQ mode through the crossover
// frequencies); its EQ mode is not applied.
int ApplyFltEqBlockHv470(int flags, int target, int ch, const void* block);
// Older block: DSP record bytes 14..77 (mode, EQ and HPF switches, HPF
// frequency, bands, graphic EQ levels from byte 30).
int ApplyFltEqBlock(int flags, int target, int ch, const void* block);
// DSP record bytes 2..13 of either family.
int ApplyDynBlock(int flags, int target, int ch, const void* block);

// The 32-byte console version block of the open family.
int SetConsoleVersion(int flags, const uint8_t* block);

// The current data's two header words of the open family.
int ClearCurDataHeader(int flags);
// Both zero: 2 whatever the flags, nothing stored.
int SetCurDataHeader(int flags, DWORD word0, DWORD word1);

// The meter flag word; no lock. A new value is stored and the permission
// repaint requested. Returns 0.
int SetMeterActive(DWORD value);

// Asks the link object (Modechg.h) for a synchronisation of everything from
// the PC to the mixer (system data, current data and all 32 patterns), with
// the other consoles' notices dropped while it runs. 3 when the request fails
// or no link is installed, else 0.
int SetAllData();
