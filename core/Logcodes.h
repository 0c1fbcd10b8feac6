// The event-log codes: one table of every code the program writes, each
// with its one name and the id of its text in the string table.
//
// WriteLog takes a TEventCode, and a number does not convert to one, so a
// code is written by its name from this table and nowhere else: a name
// given twice does not compile (two enumerators of one name), nor does a
// code given two names (the static_assert below), and a unit cannot keep a
// code of its own (the layer check refuses a code written as a number, a
// conversion to TEventCode and a named copy outside this file). A new code
// is a row here, with its text.
#pragma once

#include <cstddef>
#include <iterator>

#include "Windows.h"

// X(name, code, text id), grouped as the codes are: 0x11 operations, 0x12
// failures, 0x91 file-only records, 0x93 the setter trace, 0x010109 the
// console's own operations.
// clang-format off
#define HV_EVENT_CODES(X)                                                                   \
    /* Start and end, unit data */                                                          \
    X(EV_GUI_START,                0x11010100, 8000)                                        \
    X(EV_GUI_END,                  0x11010200, 8001)                                        \
    X(EV_UNIT_READ_OK,             0x11020102, 8003)  /* unit data read at start */         \
    X(EV_UNIT_WRITE_OK,            0x11020202, 8005)  /* unit data written */               \
    /* Clipboard */                                                                         \
    X(EV_COPY,                     0x11110101, 8006)                                        \
    X(EV_PASTE_ALL,                0x11110201, 8007)                                        \
    X(EV_PASTE_FLT_EQ,             0x11110202, 8008)                                        \
    X(EV_PASTE_DYN,                0x11110203, 8009)                                        \
    X(EV_PASTE_BUS_SEND,           0x11110204, 8010)                                        \
    X(EV_PASTE_MTX_MIXING,         0x11110205, 8011)                                        \
    X(EV_PASTE_OUTPUT_ASSIGN,      0x11110206, 8012)                                        \
    X(EV_PASTE_ALL_DIALOG,         0x11110207, 8013)  /* the paste-special dialog's "all" */ \
    X(EV_PASTE_MTX_SEND,           0x11110208, 8089)                                        \
    X(EV_UNDO,                     0x11110301, 8014)                                        \
    /* Defaults and clears */                                                               \
    X(EV_DEFAULT_ALL,              0x11120101, 8016)  /* every parameter to its default */  \
    X(EV_DEFAULT_FLT_EQ,           0x11120102, 8017)                                        \
    X(EV_DEFAULT_DYN,              0x11120103, 8018)                                        \
    X(EV_DEFAULT_BUS,              0x11120104, 8019)                                        \
    X(EV_DEFAULT_MIXING,           0x11120105, 8020)                                        \
    X(EV_DEFAULT_MATRIX,           0x11120106, 8021)  /* MATRIX Send, and OUTPUT Assign */  \
    X(EV_CLEAR_INPUT,              0x11120202, 8023)                                        \
    X(EV_CLEAR_OUTPUT,             0x11120203, 8024)                                        \
    X(EV_CLEAR_BUS,                0x11120204, 8025)                                        \
    X(EV_CLEAR_MATRIX,             0x11120205, 8026)                                        \
    X(EV_CLEAR_OSC,                0x11120206, 8027)                                        \
    X(EV_CLEAR_ANNOUNCE,           0x11120207, 8028)                                        \
    X(EV_CLEAR_AIR,                0x11120208, 8029)                                        \
    X(EV_CLEAR_MONITOR,            0x11120209, 8030)                                        \
    X(EV_CLEAR_REVERB,             0x11120210, 8031)                                        \
    X(EV_CLEAR_MUTE_GROUP,         0x11120211, 8032)                                        \
    X(EV_CLEAR_FADER_GROUP,        0x11120212, 8033)                                        \
    X(EV_CLEAR_NAMES,              0x11120213, 8034)  /* names and labels */                \
    X(EV_CLEAR_UTILITY,            0x11120214, 8035)                                        \
    X(EV_CLEAR_PATTERNS,           0x11120301, 8036)  /* with the first and last number */  \
    X(EV_CLEAR_EQ_RANGE,           0x11120401, 8037)                                        \
    X(EV_CLEAR_DYN_RANGE,          0x11120402, 8038)                                        \
    /* Libraries and patterns */                                                            \
    X(EV_EQ_CLEARED,               0x11130101, 8039)                                        \
    X(EV_EQ_STORE,                 0x11130102, 8040)                                        \
    X(EV_EQ_READ,                  0x11130103, 8041)                                        \
    X(EV_DYN_CLEARED,              0x11130201, 8042)                                        \
    X(EV_DYN_STORE,                0x11130202, 8043)                                        \
    X(EV_DYN_READ,                 0x11130203, 8044)                                        \
    X(EV_PATTERN_CLEARED,          0x11140101, 8045)                                        \
    X(EV_PATTERN_STORE,            0x11140102, 8046)                                        \
    X(EV_PATTERN_RECALL,           0x11140103, 8047)                                        \
    /* Load and save */                                                                     \
    X(EV_LOAD_START,               0x11150101, 8048)                                        \
    X(EV_LOAD_END,                 0x11150103, 8050)                                        \
    X(EV_FILE_OLD_VERSION,         0x11150104, 8088)                                        \
    X(EV_SAVE_START,               0x11160101, 8051)                                        \
    X(EV_SAVE_END,                 0x11160103, 8053)                                        \
    /* Mixer registration and its IP settings */                                            \
    X(EV_MIXER_NUMBER_CHANGE,      0x11170101, 8054)                                        \
    X(EV_MIXER_SEARCH_START,       0x11170201, 8055)                                        \
    X(EV_MIXER_FOUND,              0x11170202, 8056)                                        \
    X(EV_MIXER_SEARCH_END,         0x11170203, 8057)                                        \
    X(EV_MIXER_IP_CHANGE_START,    0x11170301, 8058)                                        \
    X(EV_MIXER_IP_CHANGE_END,      0x11170303, 8060)                                        \
    /* The link */                                                                          \
    X(EV_MIXER_CONNECT,            0x11220101, 8067)                                        \
    X(EV_MIXER_DISCONNECT,         0x11220102, 8068)                                        \
    X(EV_METER_START,              0x11220301, 8071)                                        \
    X(EV_METER_STOP,               0x11220302, 8072)                                        \
    X(EV_SYNC_FROM_MIXER_SYSTEM,   0x11220401, 8073)                                        \
    X(EV_SYNC_FROM_MIXER_CURRENT,  0x11220402, 8074)                                        \
    X(EV_SYNC_FROM_MIXER_PATTERNS, 0x11220403, 8075)                                        \
    X(EV_SYNC_TO_MIXER_SYSTEM,     0x11220501, 8077)                                        \
    X(EV_SYNC_TO_MIXER_CURRENT,    0x11220502, 8078)                                        \
    X(EV_SYNC_TO_MIXER_PATTERNS,   0x11220503, 8079)                                        \
    X(EV_MONITOR_START,            0x11220601, 8081)                                        \
    X(EV_MONITOR_STOP,             0x11220602, 8082)                                        \
    /* The console's own operations */                                                      \
    X(EV_NIC_CHANGE,               0x01010900, 8090)                                        \
    X(EV_UNIT_REGIST,              0x01010901, 8091)                                        \
    X(EV_UNIT_REGIST_OK,           0x01010902, 8092)                                        \
    X(EV_DEVICE_REGIST,            0x01010903, 8093)  /* with the device number */          \
    X(EV_DEVICE_REGIST_OK,         0x01010904, 8094)                                        \
    X(EV_PNOTCH_START,             0x01010905, 8095)  /* with the MATRIX number */          \
    X(EV_PNOTCH_SUCCESS,           0x01010906, 8096)  /* with the MATRIX number */          \
    X(EV_PNOTCH_CANCEL,            0x01010907, 8097)  /* with the MATRIX number */          \
    X(EV_TOOL_LOCK,                0x01010908, 8098)                                        \
    X(EV_UNIT_REGIST_NG,           0x01010909, 8145)                                        \
    X(EV_DEVICE_REGIST_NG,         0x01010910, 8146)                                        \
    X(EV_PNOTCH_FAILED,            0x01010911, 8147)  /* with the MATRIX number */          \
    /* Failures */                                                                          \
    X(EV_SECOND_START,             0x12010101, 8101)                                        \
    X(EV_STARTUP_DATA_NG,          0x12020102, 8103)                                        \
    X(EV_SYSTEM_LOAD_NG,           0x12150101, 8104)                                        \
    X(EV_MIXER_LOAD_NG,            0x12150102, 8105)                                        \
    X(EV_FILE_MIXER_CHECK_NG,      0x12150201, 8106)  /* the mixer file's header or model */ \
    X(EV_FILE_CHECK_NG,            0x12150202, 8107)  /* a read, header or model test */    \
    X(EV_SAVE_NG,                  0x12160102, 8109)                                        \
    X(EV_MIXER_IP_CHANGE_TIMEOUT,  0x12170301, 8111)                                        \
    X(EV_DUPLICATE_IP,             0x12170402, 8112)                                        \
    X(EV_FILE_READ_NG,             0x12210101, 8113)  /* path, missing file, opening */     \
    X(EV_FILE_READ_NO_FOLDER,      0x12210102, 8114)                                        \
    X(EV_FILE_READ_OPEN_ERROR,     0x12210103, 8115)                                        \
    X(EV_FILE_WRITE_PATH,          0x12210201, 8116)                                        \
    X(EV_FILE_WRITE_NO_FOLDER,     0x12210202, 8117)                                        \
    X(EV_FILE_WRITE_OPEN_ERROR,    0x12210203, 8118)                                        \
    X(EV_FILE_WRITE_READ_ONLY,     0x12210205, 8120)                                        \
    X(EV_FILE_WRITE_EXISTS,        0x12210206, 8121)                                        \
    X(EV_FILE_WRITE_NG,            0x12210207, 8122)                                        \
    X(EV_FILE_FOLDER_NG,           0x12210402, 8130)  /* with the path */                   \
    X(EV_CONNECT_TIMEOUT,          0x12220103, 8137)                                        \
    X(EV_TCP_LOST,                 0x12220104, 8138)  /* the TCP link to the mixer lost */  \
    X(EV_UDP_LOST,                 0x12220105, 8139)                                        \
    X(EV_TCP_CONNECT_NG,           0x12220107, 8143)                                        \
    X(EV_UDP_OPEN_NG,              0x12220108, 8144)                                        \
    X(EV_RECEIVED_COMMAND_NG,      0x12220201, 8141)  /* a command refused, with why */     \
    X(EV_ANSWER_TIMEOUT,           0x12220202, 8142)                                        \
    X(EV_RECEIVE_DROPPED,          0x12220203, 8148)  /* with the count dropped */          \
    X(EV_DATAGRAMS_REFUSED,        0x12220204, 8149)  /* a burst's count, then each error's */ \
    /* Records of the file only */                                                          \
    X(EV_FILE_READ_OK,             0x91210102, 8063)  /* with the file name */              \
    X(EV_FILE_WRITE_OK,            0x91210103, 8064)  /* with the file name */              \
    X(EV_FOLDER_CREATED,           0x91210201, 8066)                                        \
    X(EV_COMMAND_SENT,             0x91220201, 8069)                                        \
    X(EV_COMMAND_RECEIVED,         0x91220202, 8070)                                        \
    /* The trace of a refused setter call: its first argument is a format */                \
    /* of the caller's own, filled with the further arguments */                            \
    X(LOG_CODE_SET_NG,             0x93010101, 8201)
// clang-format on

enum TEventCode : DWORD {
#define HV_EVENT_CODE_ENUMERATOR(name, code, text) name = code,
    HV_EVENT_CODES(HV_EVENT_CODE_ENUMERATOR)
#undef HV_EVENT_CODE_ENUMERATOR
};

// A code of the table with the id of its text.
struct TEventCodeRow {
    TEventCode Code;
    int TextId;
};

inline constexpr TEventCodeRow kEventCodes[] = {
#define HV_EVENT_CODE_ROW(name, code, text) {name, text},
    HV_EVENT_CODES(HV_EVENT_CODE_ROW)
#undef HV_EVENT_CODE_ROW
};

namespace logcodes_detail {
constexpr bool EachCodeOnce() {
    for (size_t i = 0; i < std::size(kEventCodes); ++i)
        for (size_t j = i + 1; j < std::size(kEventCodes); ++j)
            if (kEventCodes[i].Code == kEventCodes[j].Code) return false;
    return true;
}
}  // namespace logcodes_detail
static_assert(logcodes_detail::EachCodeOnce(), "an event-log code has one name: two rows of HV_EVENT_CODES share one");
