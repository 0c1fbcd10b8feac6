/*
 * Holds the command tables of the protocol and converts packets in place between host and wire
 * byte order. Outgoing packets enter SwapSendPacket in host order; incoming ones go through
 * SwapRecvPacket, or through SwapRecvBody once their header has been swapped. Both directions meet
 * in SwapBody, which picks a rule by command code and checks lengths before touching the bytes
 * they cover. Swapping is its own inverse, so a packet must be converted exactly once. The name
 * lookups and RecvBodyMinimum expect command codes in host order.
 */
#include "Hvpacket.h"

#include <cstring>

const char* const UNKNOWN_COMMAND_NAME = "不明コマンド";

namespace {

using enum TAnswerRetry;

// Console to mixer, in code order.
const THvSendCommandInfo kSendCatalogue[] = {
    {GS_PKT_CMD_PARAM_CHANGE, nullptr, 0, None},
    {GS_PKT_CMD_SYSTEM_DATA, "システムデータ更新通知", GS_PKT_CMD_SYSTEM_DIST, Standard},
    {GS_PKT_CMD_PATTERN_DATA, "パターンデータ更新通知", GS_PKT_CMD_PATTERN_DIST, Standard},
    {GS_PKT_CMD_CURRENT_DATA, "カレントデータ更新通知", GS_PKT_CMD_CURRENT_DIST, Standard},
    {GS_PKT_CMD_MODE_CHG_START_REQ, "モード切替開始要求", GS_PKT_CMD_MODE_CHG_START_NOTICE, ModeChange},
    {GS_PKT_CMD_MODE_CHG_END_REQ, "モード切替終了要求", GS_PKT_CMD_MODE_CHG_END_NOTICE, Standard},
    // The data-version request writes its own line, except for the keep-alive.
    {GS_PKT_CMD_DATA_VERSION_REQ, nullptr, GS_PKT_CMD_DATA_VERSION_RES, Standard},
    {GS_PKT_CMD_SYSTEM_REQ, "システムデータ取得要求", GS_PKT_CMD_SYSTEM_RES, Standard},
    {GS_PKT_CMD_PATTERN_REQ, "パターンデータ取得要求", GS_PKT_CMD_PATTERN_RES, Standard},
    {GS_PKT_CMD_CURRENT_REQ, "カレントデータ取得要求", GS_PKT_CMD_CURRENT_RES, Standard},
    {GS_PKT_CMD_LEVELMETER_START, "レベルメーター信号配信開始要求", 0, None},
    {GS_PKT_CMD_LEVELMETER_STOP, "レベルメーター信号配信停止要求", 0, None},
    {GS_PKT_CMD_LOG_REQ, "ログ取得要求", GS_PKT_CMD_LOG_RES, Standard},
    {GS_PKT_CMD_FIRM_VERSION_REQ, "ファームウェアバージョン取得要求", GS_PKT_CMD_FIRM_VERSION_RES, Standard},
    {GS_PKT_CMD_CONNECT_REQ, "接続要求得要求", GS_PKT_CMD_CONNECT_RES, Standard},
    {GS_PKT_CMD_INIT_PASSWORD_REQ, "初期パスワード設定要求", GS_PKT_CMD_INIT_PASSWORD_RES, Standard},
    {GS_PKT_CMD_AUTHENTICATE_REQ, "認証要求", GS_PKT_CMD_AUTHENTICATE_RES, Standard},
    // The mixer's name table has no entry for the password change.
    {GS_PKT_CMD_CHANGE_PASSWORD_REQ, UNKNOWN_COMMAND_NAME, GS_PKT_CMD_CHANGE_PASSWORD_RES, Standard},
    {GS_PKT_CMD_UPGRADE_CTL_REQ, "バージョンアップ制御要求", GS_PKT_CMD_UPGRADE_CTL_RES, Standard},
    {GS_PKT_CMD_UPGRADE_DATA_REQ, "バージョンアップデータ要求", GS_PKT_CMD_UPGRADE_DATA_RES, Firmware},
    {GS_PKT_CMD_PNOTCH_CTL_REQ, "P-NOTCHの制御要求", GS_PKT_CMD_PNOTCH_CTL_RES, Standard},
};

// Mixer to console: the event-log name and the field appended in brackets.
enum class Suffix { None, NoticeCode, Identifier, Option1 };
// A name whose suffix is not None must end in an open bracket, since RecvCommandLogName appends
// only the number and the closing bracket.
struct RecvName {
    WORD cmd;
    const char* name;  // nullptr: no line
    Suffix suffix;
};
// A row with a null name is not the same as no row: the first yields an empty string, the second
// UNKNOWN_COMMAND_NAME.
const RecvName kRecvNames[] = {
    {GS_PKT_CMD_MODE_CHG_START_NOTICE, "モード切替開始通知(", Suffix::NoticeCode},
    {GS_PKT_CMD_MODE_CHG_END_NOTICE, "モード切替終了通知(", Suffix::NoticeCode},
    {GS_PKT_CMD_DATA_VERSION_RES, nullptr, Suffix::None},
    {GS_PKT_CMD_SYSTEM_RES, "システムデータ取得応答", Suffix::None},
    {GS_PKT_CMD_PATTERN_RES, "パターンデータ取得応答(", Suffix::Identifier},
    {GS_PKT_CMD_CURRENT_RES, "カレントデータ取得応答", Suffix::None},
    {GS_PKT_CMD_LOG_RES, "ログ取得応答", Suffix::None},
    {GS_PKT_CMD_FIRM_VERSION_RES, "ファームウェアバージョン取得応答", Suffix::None},
    {GS_PKT_CMD_STATUS_WORDS, nullptr, Suffix::None},
    {GS_PKT_CMD_PARAM_NOTICE, nullptr, Suffix::None},
    {GS_PKT_CMD_SYSTEM_DIST, "システムデータ配信", Suffix::None},
    {GS_PKT_CMD_PATTERN_DIST, "パターンデータ配信(", Suffix::Option1},
    {GS_PKT_CMD_CURRENT_DIST, "カレントデータ配信", Suffix::None},
    {GS_PKT_CMD_METER_DIST, nullptr, Suffix::None},
    {GS_PKT_CMD_DNOTCH_STATUS, nullptr, Suffix::None},
    {GS_PKT_CMD_FADER_UNIT_STATE, nullptr, Suffix::None},
    {GS_PKT_CMD_CONNECT_RES, "接続応答", Suffix::None},
    {GS_PKT_CMD_INIT_PASSWORD_RES, "初期パスワード設定応答", Suffix::None},
    {GS_PKT_CMD_AUTHENTICATE_RES, "認証応答", Suffix::None},
    {GS_PKT_CMD_CHANGE_PASSWORD_RES, "パスワード変更設定応答", Suffix::None},
    {GS_PKT_CMD_UPGRADE_CTL_RES, "バージョンアップ制御応答", Suffix::None},
    {GS_PKT_CMD_UPGRADE_DATA_RES, "バージョンアップデータ応答", Suffix::None},
    {GS_PKT_CMD_PNOTCH_CTL_RES, "P-NOTCHの制御応答", Suffix::None},
};

// --- byte-order helpers ------------------------------------------------------------
// A body view: the bytes from body offset 0 up to `limit`, the smaller of the
// announced body length and what the buffer holds.
struct Body {
    BYTE* p;
    size_t limit;
    // Takes the offset just past the last byte needed: with a limit of 20, Has(20) holds and
    // Has(21) does not.
    bool Has(size_t end) const { return end <= limit; }
};

inline void Swap16(BYTE* at) { std::swap(at[0], at[1]); }
inline void Swap32(BYTE* at) {
    std::swap(at[0], at[3]);
    std::swap(at[1], at[2]);
}
inline void Swap64(BYTE* at) {
    for (int i = 0; i < 4; ++i) std::swap(at[i], at[7 - i]);
}
// Copied with memcpy because a field in a byte buffer need not be aligned for a direct WORD
// access. Gives the value as the host stores it.
inline WORD Read16(const BYTE* at) {
    WORD v;
    std::memcpy(&v, at, 2);
    return v;
}
inline DWORD Read32(const BYTE* at) {
    DWORD v;
    std::memcpy(&v, at, 4);
    return v;
}
// Reads a big-endian wire value (outgoing packets are in host order, so the
// caller reads them before swapping with Read16/Read32 instead).
inline WORD ReadBE16(const BYTE* at) { return static_cast<WORD>(at[0] << 8 | at[1]); }
inline DWORD ReadBE32(const BYTE* at) {
    return static_cast<DWORD>(at[0]) << 24 | static_cast<DWORD>(at[1]) << 16 | static_cast<DWORD>(at[2]) << 8 | at[3];
}

// Leaves the first eight bytes of the body as they are. When the body is too short nothing is
// changed.
bool SwapCommonHead(Body b) {
    if (!b.Has(PKT_COMMON_BODY_SIZE)) return false;
    Swap16(b.p + 8);
    Swap16(b.p + 10);
    Swap32(b.p + 12);
    Swap32(b.p + 16);
    return true;
}

// Common head and one u32 at `offset`.
bool SwapCommonAnd32(Body b, size_t offset) {
    if (!b.Has(offset + 4)) return false;
    // The result is not tested here, so the offset passed in must lie beyond the common head for
    // the check above to cover both swaps.
    SwapCommonHead(b);
    Swap32(b.p + offset);
    return true;
}

// `count` consecutive u32 from `offset`.
bool SwapWords(Body b, size_t offset, size_t count) {
    if (!b.Has(offset + 4 * count)) return false;
    for (size_t i = 0; i < count; ++i) Swap32(b.p + offset + 4 * i);
    return true;
}

// The parameter-change body. `outgoing`: fields are in host order now.
bool SwapParamBody(Body b, bool outgoing) {
    if (!b.Has(PKT_PARAM_BODY_HEAD_SIZE)) return false;
    Swap64(b.p);
    // The count is needed as a host value in both directions, so it is read before the swap below:
    // directly when outgoing, as big-endian when incoming. The kind and length of each entry are
    // read early for the same reason.
    const WORD count = outgoing ? Read16(b.p + 8) : ReadBE16(b.p + 8);
    Swap16(b.p + 8);
    size_t at = PKT_PARAM_BODY_HEAD_SIZE;
    for (WORD n = 0; n < count; ++n) {
        // The fixed part must fit before the kind and length can be read from it; the full size is
        // checked again once it is known.
        if (!b.Has(at + sizeof(PKT_PARAM_ENTRY))) return false;
        BYTE* e = b.p + at;
        const WORD kind = outgoing ? Read16(e + 18) : ReadBE16(e + 18);
        size_t size;
        if (kind == PKT_PARAM_ENTRY_VALUE) {
            const DWORD length = outgoing ? Read32(e + 20) : ReadBE32(e + 20);
            // The value is padded to a multiple of four, so a length of 5 takes (5 + 3) & ~3 = 8
            // bytes, and a length of 8 stays 8. The next entry starts after the padding.
            size = sizeof(PKT_PARAM_ENTRY) + ((static_cast<size_t>(length) + 3) & ~static_cast<size_t>(3));
        } else {
            size = PKT_PARAM_BIT_ENTRY_SIZE;
        }
        // Entries before this one are already swapped when this fails, so a refused body is left
        // in mixed byte order and must not be used.
        if (!b.Has(at + size)) return false;
        Swap32(e);
        // Covers the four 16-bit fields at 4, 6, 8 and 10. Bytes 12 to 17 of the entry are left
        // untouched.
        for (int k = 4; k <= 10; k += 2) Swap16(e + k);
        Swap16(e + 18);
        Swap32(e + 20);
        // Only entries of other kinds have a second word here. The bytes of a value entry are
        // passed on unchanged.
        if (kind != PKT_PARAM_ENTRY_VALUE) Swap32(e + 24);
        at += size;
    }
    return true;
}

Body BodyOf(BYTE* packet, size_t bufferLength, DWORD bodyLength) {
    // Without the comparison, a buffer shorter than the header would wrap the unsigned subtraction
    // to a huge room. With 10 bytes after the header and 30 announced, the limit becomes 10, which
    // the callers notice by comparing it with the announced length.
    size_t room = bufferLength > PKT_HEADER_LENGTH ? bufferLength - PKT_HEADER_LENGTH : 0;
    return Body{packet + PKT_HEADER_LENGTH, bodyLength < room ? bodyLength : room};
}

// The body rule of a code. One table serves both directions; the rules
// marked below exist in one direction only.
bool SwapBody(WORD cmd, Body b, bool outgoing) {
    switch (cmd) {
        // For this group only the common head is swapped. Whatever follows it, such as the
        // challenge of GS_PKT_CMD_CONNECT_RES, keeps its byte order.
        case GS_PKT_CMD_MODE_CHG_START_REQ:
        case GS_PKT_CMD_MODE_CHG_END_REQ:
        case GS_PKT_CMD_DATA_VERSION_REQ:
        case GS_PKT_CMD_SYSTEM_REQ:
        case GS_PKT_CMD_PATTERN_REQ:
        case GS_PKT_CMD_CURRENT_REQ:
        case GS_PKT_CMD_LEVELMETER_START:
        case GS_PKT_CMD_LEVELMETER_STOP:
        case GS_PKT_CMD_LOG_REQ:
        case GS_PKT_CMD_FIRM_VERSION_REQ:
        case GS_PKT_CMD_CONNECT_REQ:
        case GS_PKT_CMD_AUTHENTICATE_REQ:
        case GS_PKT_CMD_UPGRADE_CTL_REQ:
        case GS_PKT_CMD_UPGRADE_DATA_REQ:
        case GS_PKT_CMD_PNOTCH_CTL_REQ:
        case GS_PKT_CMD_MODE_CHG_START_NOTICE:
        case GS_PKT_CMD_MODE_CHG_END_NOTICE:
        case GS_PKT_CMD_FIRM_VERSION_RES:
        case GS_PKT_CMD_CONNECT_RES:
        case GS_PKT_CMD_INIT_PASSWORD_RES:
        case GS_PKT_CMD_AUTHENTICATE_RES:
        case GS_PKT_CMD_CHANGE_PASSWORD_RES:
        case GS_PKT_CMD_UPGRADE_CTL_RES:
        case GS_PKT_CMD_UPGRADE_DATA_RES:
        case GS_PKT_CMD_PNOTCH_CTL_RES: return SwapCommonHead(b);
        case GS_PKT_CMD_INIT_PASSWORD_REQ:  // outgoing only
        // The extra word sits at body offset 64, so an outgoing body needs at least 68 bytes.
        case GS_PKT_CMD_CHANGE_PASSWORD_REQ: return outgoing ? SwapCommonAnd32(b, 64) : true;
        case GS_PKT_CMD_SYSTEM_DATA:
        case GS_PKT_CMD_SYSTEM_RES:
        // Of the record only its last four bytes are swapped. Placing the offset there also makes
        // the length check demand the whole record. The pattern and current data below follow the
        // same rule.
        case GS_PKT_CMD_SYSTEM_DIST: return SwapCommonAnd32(b, PKT_COMMON_BODY_SIZE + PKT_SYSDATA_RECORD_SIZE - 4);
        case GS_PKT_CMD_PATTERN_DATA:
        case GS_PKT_CMD_PATTERN_RES:
        case GS_PKT_CMD_PATTERN_DIST: return SwapCommonAnd32(b, PKT_COMMON_BODY_SIZE + PKT_PATTERN_RECORD_SIZE - 4);
        case GS_PKT_CMD_CURRENT_DATA:
        case GS_PKT_CMD_CURRENT_RES:
        case GS_PKT_CMD_CURRENT_DIST: return SwapCommonAnd32(b, PKT_COMMON_BODY_SIZE + PKT_CURDATA_RECORD_SIZE - 4);
        case GS_PKT_CMD_DATA_VERSION_RES: {  // incoming only
            if (outgoing) return true;
            if (!b.Has(PKT_COMMON_BODY_SIZE)) return false;
            // Still in wire order at this point, since this case goes on only for incoming
            // packets; it has to be read before SwapCommonHead turns it round.
            const WORD kind = ReadBE16(b.p + 8);
            // Kind 0 carries 34 values, kinds 1 to 3 carry one, and higher kinds none. For kind 0
            // the body must therefore hold 8 * 34 = 272 bytes after the common head.
            const size_t values = kind == 0 ? 34 : kind <= 3 ? 1 : 0;
            if (!b.Has(PKT_COMMON_BODY_SIZE + 8 * values)) return false;
            SwapCommonHead(b);
            for (size_t i = 0; i < values; ++i) Swap64(b.p + PKT_COMMON_BODY_SIZE + 8 * i);
            return true;
        }
        case GS_PKT_CMD_LOG_RES:
            // Every entry's code word, whatever the count says; the time word stays.
            if (!b.Has(PKT_COMMON_BODY_SIZE + PKT_LOG_ENTRY_COUNT * PKT_LOG_ENTRY_SIZE)) return false;
            SwapCommonHead(b);
            for (size_t i = 0; i < PKT_LOG_ENTRY_COUNT; ++i)
                Swap32(b.p + PKT_COMMON_BODY_SIZE + i * PKT_LOG_ENTRY_SIZE + 4);
            return true;
        case GS_PKT_CMD_STATUS_WORDS:  // incoming only
            return outgoing ? true : SwapWords(b, 0, 4);
        case GS_PKT_CMD_PARAM_CHANGE:
        case GS_PKT_CMD_PARAM_NOTICE: return SwapParamBody(b, outgoing);
        case GS_PKT_CMD_METER_DIST:  // incoming only
            // The count is 192 + 1 + 32 = 225 words, or 900 bytes from offset 4, so the body needs
            // at least 904 bytes. The first four bytes are not swapped.
            return outgoing ? true : SwapWords(b, 4, 64 * 3 + 1 + 8 * 4);
        case GS_PKT_CMD_DNOTCH_STATUS:  // incoming only
            // 256 words from offset 4, so at least 1028 bytes of body.
            return outgoing ? true : SwapWords(b, 4, 16 * 16);
        // A code with no rule, GS_PKT_CMD_FADER_UNIT_STATE among them, counts as success and its
        // body stays as it is.
        default: return true;
    }
}

}  // namespace

// --- catalogue -------------------------------------------------------------------

const THvSendCommandInfo* FindSendCommand(WORD cmd) {
    // The result points into the static table, so it stays valid and must not be freed. Null means
    // the code is not one the console sends.
    for (const auto& row : kSendCatalogue)
        if (row.cmd == cmd) return &row;
    return nullptr;
}

const THvSendCommandInfo* SendCommandCatalogue(size_t& count) {
    count = std::size(kSendCatalogue);
    return kSendCatalogue;
}

// Returns null for a known command whose row has no log name, such as GS_PKT_CMD_PARAM_CHANGE, so
// callers must test the result before using it as text. An unknown code gives UNKNOWN_COMMAND_NAME
// instead.
const char* SendCommandLogName(WORD cmd) {
    const THvSendCommandInfo* row = FindSendCommand(cmd);
    return row ? row->logName : UNKNOWN_COMMAND_NAME;
}

// Takes no length, so the caller must have the header present and in host order, and for rows with
// a suffix the swapped common body too. An identifier of 5 makes the pattern response end in
// "(5)".
std::string RecvCommandLogName(const BYTE* packet) {
    const auto* h = reinterpret_cast<const PKT_HEADER*>(packet);
    const auto* body = reinterpret_cast<const PKT_COMMON_BODY*>(packet + PKT_HEADER_LENGTH);
    for (const auto& row : kRecvNames) {
        if (row.cmd != h->cmd) continue;
        if (!row.name) return std::string();
        std::string name = row.name;
        switch (row.suffix) {
            case Suffix::NoticeCode: name += std::to_string(body->notice_code) + ")"; break;
            case Suffix::Identifier: name += std::to_string(body->identifier) + ")"; break;
            case Suffix::Option1: name += std::to_string(body->opt_param1) + ")"; break;
            case Suffix::None: break;
        }
        return name;
    }
    return UNKNOWN_COMMAND_NAME;
}

// Safe to call from several threads on one counter: a failed exchange reloads old, and next is
// worked out again from it. Zero is never handed out, as 0xFFFF is followed by 1; a counter
// starting at 0 gives 1 first.
WORD NextTransNo(std::atomic<WORD>& counter) {
    WORD old = counter.load();
    WORD next;
    do {
        next = old == 0xFFFF ? 1 : static_cast<WORD>(old + 1);
    } while (!counter.compare_exchange_weak(old, next));
    return next;
}

// Four bytes are compared, so the zero after the three letters must match as well; "HV2X" is
// refused.
bool IsPacketIdentifier(const PKT_HEADER& header) { return std::memcmp(header.identifier, "HV2", 4) == 0; }

// --- byte order ------------------------------------------------------------------

void SwapPacketHeader(PKT_HEADER& header) {
    auto* p = reinterpret_cast<BYTE*>(&header);
    Swap16(p + 4);
    Swap16(p + 6);
    Swap16(p + 8);
    Swap32(p + 60);
}

bool SwapSendPacket(BYTE* packet, size_t bufferLength) {
    if (bufferLength < PKT_HEADER_LENGTH) return false;
    auto& h = *reinterpret_cast<PKT_HEADER*>(packet);
    // Command and body length are copied out first, because after SwapPacketHeader the header
    // holds them in wire order.
    const WORD cmd = h.cmd;
    const DWORD bodyLength = h.BodyLength;
    Body b = BodyOf(packet, bufferLength, bodyLength);
    // A buffer shorter than the announced body is refused before anything is changed. If SwapBody
    // fails later, the header has already been swapped.
    if (b.limit < bodyLength) return false;
    SwapPacketHeader(h);
    return SwapBody(cmd, b, true);
}

bool SwapRecvPacket(BYTE* packet, size_t bufferLength) {
    if (bufferLength < PKT_HEADER_LENGTH) return false;
    // The header goes first, the reverse of the care taken when sending: SwapRecvBody reads the
    // command and length from it in host order.
    SwapPacketHeader(*reinterpret_cast<PKT_HEADER*>(packet));
    return SwapRecvBody(packet, bufferLength);
}

// Expects a header already in host order and a body still in wire order. Calling it after
// SwapRecvPacket would turn the body back.
bool SwapRecvBody(BYTE* packet, size_t bufferLength) {
    if (bufferLength < PKT_HEADER_LENGTH) return false;
    const auto& h = *reinterpret_cast<const PKT_HEADER*>(packet);
    Body b = BodyOf(packet, bufferLength, h.BodyLength);
    if (b.limit < h.BodyLength) return false;
    return SwapBody(h.cmd, b, false);
}

// Gives the least body length for an incoming code, and 0 for codes without a minimum. It can ask
// for more than SwapBody does: for GS_PKT_CMD_CONNECT_RES the swap needs only the common head,
// while the minimum includes the challenge.
DWORD RecvBodyMinimum(WORD cmd) {
    switch (cmd) {
        case GS_PKT_CMD_MODE_CHG_START_NOTICE:
        case GS_PKT_CMD_MODE_CHG_END_NOTICE:
        case GS_PKT_CMD_DATA_VERSION_RES:
        case GS_PKT_CMD_INIT_PASSWORD_RES:
        case GS_PKT_CMD_AUTHENTICATE_RES:
        case GS_PKT_CMD_CHANGE_PASSWORD_RES:
        case GS_PKT_CMD_UPGRADE_CTL_RES:
        case GS_PKT_CMD_UPGRADE_DATA_RES:
        case GS_PKT_CMD_PNOTCH_CTL_RES: return PKT_COMMON_BODY_SIZE;
        case GS_PKT_CMD_CONNECT_RES: return PKT_COMMON_BODY_SIZE + PKT_CHALLENGE_SIZE;
        case GS_PKT_CMD_FIRM_VERSION_RES: return PKT_COMMON_BODY_SIZE + PKT_VERSION_BLOCK_SIZE;
        case GS_PKT_CMD_SYSTEM_RES:
        case GS_PKT_CMD_SYSTEM_DIST: return PKT_COMMON_BODY_SIZE + PKT_SYSDATA_RECORD_SIZE;
        case GS_PKT_CMD_PATTERN_RES:
        case GS_PKT_CMD_PATTERN_DIST: return PKT_COMMON_BODY_SIZE + PKT_PATTERN_RECORD_SIZE;
        case GS_PKT_CMD_CURRENT_RES:
        case GS_PKT_CMD_CURRENT_DIST: return PKT_COMMON_BODY_SIZE + PKT_CURDATA_RECORD_SIZE;
        case GS_PKT_CMD_LOG_RES: return PKT_COMMON_BODY_SIZE + PKT_LOG_ENTRY_COUNT * PKT_LOG_ENTRY_SIZE;
        // The four 32-bit words that SwapBody converts.
        case GS_PKT_CMD_STATUS_WORDS: return 16;
        // Only the fixed head is required, since the number of entries varies; SwapParamBody
        // checks each entry as it reaches it.
        case GS_PKT_CMD_PARAM_NOTICE: return PKT_PARAM_BODY_HEAD_SIZE;
        case GS_PKT_CMD_METER_DIST: return PKT_METER_BODY_SIZE;
        case GS_PKT_CMD_DNOTCH_STATUS: return PKT_DNOTCH_BODY_SIZE;
        case GS_PKT_CMD_FADER_UNIT_STATE: return PKT_FADER_UNIT_BODY_SIZE;
        default: return 0;
    }
}
