/*
 * Resolves the base addresses of the mixer image and the meter area into typed pointers to their
 * records. The two local helpers ask for the base on every call, so no address is cached here, and
 * the getters add only a member offset or a slot index. The meter flag differs: it is handed out
 * as an atomic reference, and IsMeterActive reads it through that.
 */
#include "Getdata.h"

#include "Gdataram.h"

namespace {
MIXER_DATA_AREA& Area() { return *GetAppData2(); }
METER_DATA_AREA& Meters() { return *GetMeterDataArea(); }
}  // namespace

GST_CMN_SYSTEM_DATA_FMT* GetSysData() { return &Area().SysData; }
GST_CMN_SYSTEM_DATA_FMT_HV470* GetSysDataHv470() { return &Area().SysDataHv470; }
GST_CMN_SYSTEM_DATA_2_FMT* GetSysData2() { return &Area().SysData2; }
GST_CMN_SYSTEM_DATA_2_FMT_HV470* GetSysData2Hv470() { return &Area().SysData2Hv470; }
GST_CMN_CURRENT_DATA_FMT* GetCurData() { return &Area().CurData; }
GST_CMN_CURRENT_DATA_FMT_HV470* GetCurDataHv470() { return &Area().CurDataHv470; }
PATTERN_SLOT* GetPatternData(int slot) { return &Area().PatternData[slot]; }
PATTERN_SLOT_HV470* GetPatternDataHv470(int slot) { return &Area().PatternDataHv470[slot]; }
EQ_LIBRARY* GetLibraryData() { return &Area().LibraryData; }
EQ_LIBRARY_HV470* GetLibraryDataHv470() { return &Area().LibraryDataHv470; }
DYN_LIBRARY* GetDspLibrary() { return &Area().DspLibrary; }
DYN_LIBRARY* GetDspLibraryHv470() { return &Area().DspLibraryHv470; }

GST_PKT_METER_DISTRIBUTION_FMT* GetMeterData() { return &Meters().MeterData; }
GST_PKT_METER_DISTRIBUTION_FMT_HV470* GetMeterDataHv470() { return &Meters().MeterDataHv470; }
uint8_t* GetConsoleVersionData() { return Meters().ConsoleVersionHv470; }
uint8_t* GetConsoleVersion() { return Meters().ConsoleVersionHv470; }
bool IsMeterActive() { return MeterFlagWord().load() != 0; }

// The reference is built from the area's base plus the member's byte offset. An atomic_ref needs a
// suitably aligned word, so MeterFlag must keep its alignment if the record layout changes.
std::atomic_ref<uint32_t> MeterFlagWord() {
    auto* bytes = reinterpret_cast<uint8_t*>(GetMeterDataArea());
    return std::atomic_ref<uint32_t>(*reinterpret_cast<uint32_t*>(bytes + offsetof(METER_DATA_AREA, MeterFlag)));
}
