// Record getters: one accessor per record of the mixer data image and of the
// meter area. Each returns a fixed pointer into a program-wide area; none
// takes the data lock, so a caller holds a data scope while it uses the
// pointer. The slot getters do not check the slot number (callers pass 0..31).
#pragma once

#include <atomic>

#include "Meterdata.h"
#include "Mixerdata.h"

GST_CMN_SYSTEM_DATA_FMT* GetSysData();
GST_CMN_SYSTEM_DATA_FMT_HV470* GetSysDataHv470();
GST_CMN_SYSTEM_DATA_2_FMT* GetSysData2();
GST_CMN_SYSTEM_DATA_2_FMT_HV470* GetSysData2Hv470();
GST_CMN_CURRENT_DATA_FMT* GetCurData();
GST_CMN_CURRENT_DATA_FMT_HV470* GetCurDataHv470();
PATTERN_SLOT* GetPatternData(int slot);
PATTERN_SLOT_HV470* GetPatternDataHv470(int slot);
EQ_LIBRARY* GetLibraryData();
EQ_LIBRARY_HV470* GetLibraryDataHv470();
DYN_LIBRARY* GetDspLibrary();
DYN_LIBRARY* GetDspLibraryHv470();

GST_PKT_METER_DISTRIBUTION_FMT* GetMeterData();
GST_PKT_METER_DISTRIBUTION_FMT_HV470* GetMeterDataHv470();
// The HV470 console version block (32 bytes); both return the same pointer.
uint8_t* GetConsoleVersionData();
uint8_t* GetConsoleVersion();
// True while the meter flag word is non-zero.
bool IsMeterActive();

// The meter flag word, read and written from any thread without the lock.
std::atomic_ref<uint32_t> MeterFlagWord();
