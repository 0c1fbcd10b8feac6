// The mixer packet: the 64-byte header, the 24-byte common body, the
// parameter-change body and its entries, the command codes with their
// event-log names and answer policies, transaction numbers, and the
// conversion between host order and the big-endian wire order.
//
// A packet travels as one contiguous run of bytes: header, then body. The
// program works on packets in host order and converts them in place, the
// header by one rule and the body by a rule chosen by the command code.
#pragma once

#include <atomic>
#include <cstddef>
#include <string>

#include "Windows.h"

#pragma pack(push, 1)

struct PKT_HEADER {
    char identifier[4];  // "HV2" and a zero byte
    WORD HeaderLength;   // always 64
    WORD transno;        // transaction number of the sending side, 0 for none
    WORD cmd;            // command code
    BYTE Reserved1[2];
    BYTE SessionBlock[32];  // copied from the link in every console packet; never converted
    BYTE Reserved2[16];
    DWORD BodyLength;  // bytes after the header
};
static_assert(sizeof(PKT_HEADER) == 64);
static_assert(offsetof(PKT_HEADER, transno) == 6 && offsetof(PKT_HEADER, cmd) == 8);
static_assert(offsetof(PKT_HEADER, SessionBlock) == 12 && offsetof(PKT_HEADER, BodyLength) == 60);

struct PKT_COMMON_BODY {
    BYTE Reserved1[8];
    WORD identifier;  // mode-change identifier, or the request's own selector
    WORD opt_param1;
    DWORD opt_param2;   // in mode-change bodies: IPv4 address of the starting PC
    DWORD notice_code;  // 0 success
    BYTE Reserved2[4];
};
static_assert(sizeof(PKT_COMMON_BODY) == 24);
static_assert(offsetof(PKT_COMMON_BODY, identifier) == 8 && offsetof(PKT_COMMON_BODY, notice_code) == 16);

// Head of the parameter-change body (0x1010 and the mixer's 0x3010).
struct PKT_PARAM_BODY_HEAD {
    BYTE HeaderWords[8];  // zero from the console; the current data's two header words in notices
    WORD Count;           // entries, 1 to 512
    BYTE MuteFlag;        // 1 when built while a block operation of the data store ran
    BYTE Reserved;
};
static_assert(sizeof(PKT_PARAM_BODY_HEAD) == 12);

// One entry of a parameter-change body; a value entry's bytes follow it,
// zero-padded up to a multiple of 4; a bit entry carries two u32 at 20.
struct PKT_PARAM_ENTRY {
    DWORD id;   // parameter id 0xKKGGIIII
    WORD key1;  // key kind of the addressed channel
    WORD key2;  // column
    WORD key3;  // second key kind, 0 when absent
    WORD key4;  // its column
    BYTE Reserved[6];
    WORD kind;     // 1 value entry, 2 bit entry
    DWORD length;  // value entry: bytes of the value
};
static_assert(sizeof(PKT_PARAM_ENTRY) == 24);
static_assert(offsetof(PKT_PARAM_ENTRY, kind) == 18 && offsetof(PKT_PARAM_ENTRY, length) == 20);

#pragma pack(pop)

constexpr WORD PKT_HEADER_LENGTH = 64;
constexpr DWORD PKT_COMMON_BODY_SIZE = 24;
constexpr DWORD PKT_PARAM_BODY_HEAD_SIZE = 12;
constexpr WORD PKT_PARAM_ENTRY_VALUE = 1;
constexpr WORD PKT_PARAM_ENTRY_BIT = 2;
constexpr DWORD PKT_PARAM_BIT_ENTRY_SIZE = 28;
constexpr WORD PKT_PARAM_MAX_ENTRIES = 512;

// The wire records and bodies by size.
constexpr DWORD PKT_SYSDATA_RECORD_SIZE = 4444;
constexpr DWORD PKT_PATTERN_RECORD_SIZE = 15924;
constexpr DWORD PKT_CURDATA_RECORD_SIZE = 12580;
constexpr DWORD PKT_METER_BODY_SIZE = 904;
constexpr DWORD PKT_DNOTCH_BODY_SIZE = 4 + 16 * 16 * 4;
constexpr DWORD PKT_FADER_UNIT_BODY_SIZE = 68;
constexpr DWORD PKT_LOG_ENTRY_COUNT = 700;
constexpr DWORD PKT_LOG_ENTRY_SIZE = 16;
constexpr DWORD PKT_VERSION_BLOCK_SIZE = 32;
constexpr DWORD PKT_CHALLENGE_SIZE = 8;
constexpr DWORD PKT_PASSWORD_BODY_SIZE = 68;
constexpr DWORD PKT_AUTHENTICATE_BODY_SIZE = 88;
constexpr DWORD PKT_FIRMWARE_CHUNK_SIZE = 16384;
// The block a command is prepared in: room for the largest packet, a
// firmware chunk (64 + 24 + 16,384 bytes).
constexpr DWORD PKT_COMMAND_BLOCK_SIZE = PKT_HEADER_LENGTH + PKT_COMMON_BODY_SIZE + PKT_FIRMWARE_CHUNK_SIZE;
static_assert(PKT_COMMAND_BLOCK_SIZE == 16472);

// Command codes, console to mixer.
constexpr WORD GS_PKT_CMD_PARAM_CHANGE = 0x1010;
constexpr WORD GS_PKT_CMD_SYSTEM_DATA = 0x1020;
constexpr WORD GS_PKT_CMD_PATTERN_DATA = 0x1040;
constexpr WORD GS_PKT_CMD_CURRENT_DATA = 0x1050;
constexpr WORD GS_PKT_CMD_MODE_CHG_START_REQ = 0x2011;
constexpr WORD GS_PKT_CMD_MODE_CHG_END_REQ = 0x2021;
constexpr WORD GS_PKT_CMD_DATA_VERSION_REQ = 0x2031;
constexpr WORD GS_PKT_CMD_SYSTEM_REQ = 0x2041;
constexpr WORD GS_PKT_CMD_PATTERN_REQ = 0x2061;
constexpr WORD GS_PKT_CMD_CURRENT_REQ = 0x2071;
constexpr WORD GS_PKT_CMD_LEVELMETER_START = 0x2081;
constexpr WORD GS_PKT_CMD_LEVELMETER_STOP = 0x2091;
constexpr WORD GS_PKT_CMD_LOG_REQ = 0x20A1;
constexpr WORD GS_PKT_CMD_FIRM_VERSION_REQ = 0x20B1;
constexpr WORD GS_PKT_CMD_CONNECT_REQ = 0x4011;
constexpr WORD GS_PKT_CMD_INIT_PASSWORD_REQ = 0x4021;
constexpr WORD GS_PKT_CMD_AUTHENTICATE_REQ = 0x4031;
constexpr WORD GS_PKT_CMD_CHANGE_PASSWORD_REQ = 0x4041;
constexpr WORD GS_PKT_CMD_UPGRADE_CTL_REQ = 0xA010;
constexpr WORD GS_PKT_CMD_UPGRADE_DATA_REQ = 0xA030;
constexpr WORD GS_PKT_CMD_PNOTCH_CTL_REQ = 0xB010;

// Command codes, mixer to console.
constexpr WORD GS_PKT_CMD_MODE_CHG_START_NOTICE = 0x2010;
constexpr WORD GS_PKT_CMD_MODE_CHG_END_NOTICE = 0x2020;
constexpr WORD GS_PKT_CMD_DATA_VERSION_RES = 0x2032;
constexpr WORD GS_PKT_CMD_SYSTEM_RES = 0x2042;
constexpr WORD GS_PKT_CMD_PATTERN_RES = 0x2062;
constexpr WORD GS_PKT_CMD_CURRENT_RES = 0x2072;
constexpr WORD GS_PKT_CMD_LOG_RES = 0x20A2;
constexpr WORD GS_PKT_CMD_FIRM_VERSION_RES = 0x20B2;
constexpr WORD GS_PKT_CMD_STATUS_WORDS = 0x20C0;
constexpr WORD GS_PKT_CMD_PARAM_NOTICE = 0x3010;
constexpr WORD GS_PKT_CMD_SYSTEM_DIST = 0x3020;
constexpr WORD GS_PKT_CMD_PATTERN_DIST = 0x3040;
constexpr WORD GS_PKT_CMD_CURRENT_DIST = 0x3050;
constexpr WORD GS_PKT_CMD_METER_DIST = 0x3060;
constexpr WORD GS_PKT_CMD_DNOTCH_STATUS = 0x3070;
constexpr WORD GS_PKT_CMD_FADER_UNIT_STATE = 0x3080;
constexpr WORD GS_PKT_CMD_CONNECT_RES = 0x4012;
constexpr WORD GS_PKT_CMD_INIT_PASSWORD_RES = 0x4022;
constexpr WORD GS_PKT_CMD_AUTHENTICATE_RES = 0x4032;
constexpr WORD GS_PKT_CMD_CHANGE_PASSWORD_RES = 0x4042;
constexpr WORD GS_PKT_CMD_UPGRADE_CTL_RES = 0xA020;
constexpr WORD GS_PKT_CMD_UPGRADE_DATA_RES = 0xA040;
constexpr WORD GS_PKT_CMD_PNOTCH_CTL_RES = 0xB020;

// How a command waits for its answer (the times themselves are settings of
// the link, THvCommSettings).
enum class TAnswerRetry : BYTE {
    None,        // sent once, no answer awaited
    Standard,    // 3 attempts, the answer wait apart
    ModeChange,  // 5 attempts for the mode-change identifiers 2, 8 and 9, else Standard
    Firmware,    // once with the long firmware wait for chunk kinds 1 and 2, else Standard
};

// One row of the console-to-mixer catalogue.
struct THvSendCommandInfo {
    WORD cmd;
    const char* logName;  // event-log name; nullptr: no entry is written
    WORD answer;          // awaited answer, 0 none
    TAnswerRetry retry;
};

// The catalogue row of an outgoing command, nullptr for a code outside it.
const THvSendCommandInfo* FindSendCommand(WORD cmd);
// The catalogue of outgoing commands, in code order, and its length.
const THvSendCommandInfo* SendCommandCatalogue(size_t& count);
// The name SendCommand writes to the event log: nullptr for the codes that
// write none (0x1010, 0x2031), "不明コマンド" for a code outside the catalogue.
const char* SendCommandLogName(WORD cmd);
// The name AnalyzeCommand writes for a received packet in host order, with
// the decimal field some codes append; empty for the codes that write none.
std::string RecvCommandLogName(const BYTE* packet);
// The text of a code that neither table knows.
extern const char* const UNKNOWN_COMMAND_NAME;

// Transaction numbers: increments the counter and returns the new value;
// after 0xFFFF comes 1, so 0 is never issued. Safe from any thread.
constexpr WORD TRANS_COUNTER_INITIAL = 0xFF9B;
WORD NextTransNo(std::atomic<WORD>& counter);

// True when the four identifier bytes are "HV2" and a zero byte.
bool IsPacketIdentifier(const PKT_HEADER& header);

// Byte order. Each routine converts in place and never touches a byte beyond
// the packet's announced body nor beyond `bufferLength` (the bytes from the
// start of the header that the caller owns).
void SwapPacketHeader(PKT_HEADER& header);
// Header, then the body by the code read before the header is converted.
// False when the body is shorter than its code's rule needs (the body is then
// left as it is) or a parameter entry runs past the body.
bool SwapSendPacket(BYTE* packet, size_t bufferLength);
// Header, then the body by the code read after the header was converted.
bool SwapRecvPacket(BYTE* packet, size_t bufferLength);
// Only the body of a packet whose header is in host order already.
bool SwapRecvBody(BYTE* packet, size_t bufferLength);

// The smallest body a received packet of this code may have: what its
// conversion and its handler read. 0 for codes without a rule.
DWORD RecvBodyMinimum(WORD cmd);
