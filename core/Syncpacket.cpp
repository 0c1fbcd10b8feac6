/*
 * Turns the PC's data image into the three HV470 wire records, and converts channel, patch and
 * filter codes between stored and wire form. Each builder clears its record, lets the Move
 * templates pack block by block, and seals the result with the CRC. The code conversions come in
 * pairs, one per direction, and a change to one side must be matched in the other.
 */
#include "Syncpacket.h"

#include <cstring>

#include "Chnumber.h"
#include "Getdata.h"
#include "Hvcommon.h"
#include "Wirecodec.h"

using namespace wirecodec;

uint8_t AecSourceToWire(uint8_t ch) {
    if (ch <= Hv470Ch::Input1To32.Last) return static_cast<uint8_t>(ch + 1);
    // Channel 48 travels as 33, directly after the 32 inputs.
    if (ch >= Hv470Ch::Bus.First && ch < Hv470Ch::Count) return static_cast<uint8_t>(ch - 15);
    return 0;
}

uint8_t AecSourceFromWire(uint8_t code) {
    if (code == 0) return 255;
    if (code <= 32) return static_cast<uint8_t>(code - 1);
    // The sum stays an int so that a large code fails the range test: 250 gives 265, which as a
    // byte would wrap to 9 and pass for a channel.
    const int ch = code + 15;
    return ch < Hv470Ch::Count ? static_cast<uint8_t>(ch) : 255;
}

uint8_t OutputPatchToWire(uint8_t source) {
    if (IsMatrixCh(source)) return static_cast<uint8_t>(Hv470Ch::Matrix.IndexOf(source) + 1);
    if (Hv470Ch::Bus.Holds(source)) return static_cast<uint8_t>(Hv470Ch::Bus.IndexOf(source) + 17);
    if (source == 204) return 33;
    if (source == 205) return 34;
    return 0;
}

bool OutputPatchFromWire(uint8_t code, uint8_t* source) {
    // Source 0 is an input channel, which OutputPatchToWire sends as 0 again, so "none" survives
    // the round trip. A code above 34 leaves *source untouched.
    if (code == 0) *source = 0;
    else if (code <= 16) *source = static_cast<uint8_t>(Hv470Ch::Matrix.At(code - 1));
    else if (code <= 32) *source = static_cast<uint8_t>(Hv470Ch::Bus.At(code - 17));
    else if (code == 33) *source = 204;
    else if (code == 34) *source = 205;
    else return false;
    return true;
}

uint8_t FilterCodeToWire(uint8_t typeEx, uint8_t type) {
    // The highest pair here, (1, 3), gives 7, which leaves 8 and 9 free for the two TypeEx 2
    // pairs.
    if (typeEx <= 1 && type <= 3) return static_cast<uint8_t>(4 * typeEx + type);
    if (typeEx == 2 && type == 1) return 8;
    if (typeEx == 2 && type == 3) return 9;
    return 0;
}

void FilterCodeFromWire(uint8_t code, uint8_t* typeEx, uint8_t* type) {
    if (code == 8) {
        *typeEx = 2;
        *type = 1;
    } else if (code == 9) {
        *typeEx = 2;
        *type = 3;
    } else if (code < 8) {
        *typeEx = static_cast<uint8_t>(code / 4);
        *type = static_cast<uint8_t>(code % 4);
    } else {
        *typeEx = 0;
        *type = 0;
    }
}

// ---------------------------------------------------------------------------
// Builders
// ---------------------------------------------------------------------------

namespace {

// The header bytes that both channel records carry from the current data.
void PackRecordHead(WIRE_RECORD_HEAD& head, const GST_CMN_CURRENT_DATA_FMT_HV470& cur, const uint8_t (&masters)[4]) {
    std::memcpy(head.HeaderWord, cur.HeaderWord, sizeof head.HeaderWord);
    // The caller chooses the masters: a pattern record carries those of its slot, though the rest
    // of its head comes from the current data.
    std::memcpy(head.MuteGrpMaster, masters, sizeof head.MuteGrpMaster);
    head.CurPatternNo = ToWirePlusOne(cur.Console.CurPatternNo);
    head.ToolLock = cur.ToolLock;
}

// Must be the last step of a builder, since any later write to the record would make the CRC
// stale.
template <class Record>
DWORD SealRecord(Record& record) {
    record.Crc = WireRecordCrc(record);
    return record.Crc;
}

}  // namespace

DWORD BuildSysDataPacket(SYSDATA_PACKET_HV470* record) {
    // Bytes that no Move call fills also count in the CRC, so they must not keep old contents.
    std::memset(record, 0, sizeof *record);
    const auto& cur = *GetCurDataHv470();
    const Ctx ctx{&cur, false};
    MoveSysSettings<Pack>(record->Settings, cur, *GetSysDataHv470());
    MoveUnits<Pack>(record->Unit, cur);
    MoveAssignBlock<Pack>(record->Assign, cur, ctx);
    MoveContacts<Pack>(record->ConInput, record->ConOutput, cur);
    MoveExternals<Pack>(record->ExtDevice, record->ExtCommand, *static_cast<const APP_CONFIG_DATA*>(GetAppData()));
    return SealRecord(*record);
}

DWORD BuildCurDataPacket(CURDATA_PACKET_HV470* record) {
    std::memset(record, 0, sizeof *record);
    const auto& cur = *GetCurDataHv470();
    const Ctx ctx{&cur, false};
    PackRecordHead(record->Head, cur, cur.Console.MuteGrpMaster);
    MoveChannelPart<Pack>(record->Ch, cur, ctx);
    MovePatternNames<Pack>(record->Ch.PatternName, *static_cast<const MIXER_DATA_AREA*>(GetAppData2()));
    return SealRecord(*record);
}

DWORD BuildPatternPacket(int slot, PATTERN_PACKET_HV470* record) {
    // Tested before the clearing, so a bad slot leaves the caller's record as it was.
    if (slot < 0 || slot >= kPatternSlotCount) return 0;
    std::memset(record, 0, sizeof *record);
    const auto& cur = *GetCurDataHv470();
    const auto& pat = *GetPatternDataHv470(slot);
    const Ctx ctx{&cur, true};
    PackRecordHead(record->Head, cur, pat.Console.MuteGrpMaster);
    MoveChannelPart<Pack>(record->Ch, pat, ctx);
    // The names come from the shared mixer area, not from the slot.
    MovePatternNames<Pack>(record->Ch.PatternName, *static_cast<const MIXER_DATA_AREA*>(GetAppData2()));
    MoveUnits<Pack>(record->Unit, pat);
    MoveSysSettings<Pack>(record->Settings, pat, pat.SysData);
    MoveAssignBlock<Pack>(record->Assign, pat, ctx);
    return SealRecord(*record);
}
