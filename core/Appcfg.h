// The application settings record and the records inside it.
//
// These are file formats (the mixer data file stores parts of the record), so
// every layout is byte-packed and fixed; texts are 8-bit (code page 932) and
// zero-terminated within their field.
#pragma once

#include <cstddef>

#include "Windows.h"

#pragma pack(push, 1)

// One program of the external program launcher (settings section "ExtApp%u").
struct EXT_APP_DATA {
    char Title[256];
    char App[512];   // program path
    char Dir[512];   // working folder
    char Args[512];  // arguments
};
static_assert(sizeof(EXT_APP_DATA) == 1792);
static_assert(offsetof(EXT_APP_DATA, App) == 256);
static_assert(offsetof(EXT_APP_DATA, Dir) == 768);
static_assert(offsetof(EXT_APP_DATA, Args) == 1280);

// Registration of one device: the mixer to connect to, or an external device
// (projector and the like). The dialogs call it MIXER_REGIST_INFO.
struct DEVICE_REGIST_DATA {
    char ProductCode[16];  // as reported by the device search
    BYTE MacAddr[6];
    BYTE AddrMode;  // addressing-mode byte of the search result, as found
    BYTE Reserved23;
    SHORT Status;        // device status value of the search result, as found
    BYTE IpAddr[4];      // IPv4 address, first octet first
    BYTE SubnetMask[4];  // first octet first, as found
    char Name[64];       // mixer: comment; external device: name (17 characters used)
    BYTE RegistNo;       // registration number, 1-based; 0 = none
    BYTE ModelKind;      // 1 HV680, 2 HV180, 3 HV470, 4, 5 operation units; 0 none of these
    BYTE Reserved100;
    BYTE Gateway[4];  // default gateway, first octet first
    BYTE Reserved105[3];
    DWORD TcpPort;
    BYTE PjLink;              // external device: 1 when driven by PJLink commands
    BYTE PjLinkPassword[64];  // a 32-byte AES block followed by zeros
    BYTE Reserved177[3];
};
static_assert(sizeof(DEVICE_REGIST_DATA) == 180);
static_assert(offsetof(DEVICE_REGIST_DATA, MacAddr) == 16);
static_assert(offsetof(DEVICE_REGIST_DATA, AddrMode) == 22);
static_assert(offsetof(DEVICE_REGIST_DATA, Status) == 24);
static_assert(offsetof(DEVICE_REGIST_DATA, IpAddr) == 26);
static_assert(offsetof(DEVICE_REGIST_DATA, SubnetMask) == 30);
static_assert(offsetof(DEVICE_REGIST_DATA, Name) == 34);
static_assert(offsetof(DEVICE_REGIST_DATA, RegistNo) == 98);
static_assert(offsetof(DEVICE_REGIST_DATA, ModelKind) == 99);
static_assert(offsetof(DEVICE_REGIST_DATA, Gateway) == 101);
static_assert(offsetof(DEVICE_REGIST_DATA, TcpPort) == 108);
static_assert(offsetof(DEVICE_REGIST_DATA, PjLink) == 112);
static_assert(offsetof(DEVICE_REGIST_DATA, PjLinkPassword) == 113);
using MIXER_REGIST_INFO = DEVICE_REGIST_DATA;

// One external command (a PJLink command line for projectors).
struct EXT_COMMAND_DATA {
    BYTE No;           // 1 to 16; 0 marks a free slot
    char Name[32];     // for example "PowerOn"
    char Command[32];  // text sent to the device
};
static_assert(sizeof(EXT_COMMAND_DATA) == 65);
static_assert(offsetof(EXT_COMMAND_DATA, Command) == 33);
using EXT_COMMAND_INFO = EXT_COMMAND_DATA;

struct APP_CONFIG_DATA {
    BYTE AutoConnect;  // start-up item: 1 connect at once to mixer 1
    BYTE DebugFlag;    // communication-log switch
    EXT_APP_DATA ExtApp[8];
    BYTE ConnectMode;  // link state: 1 offline, 19 online
    BYTE ConnectNo;    // registration number of the mixer to connect to
    BYTE ModelKind;    // 1 HV680, 2 HV180, 3 HV470; 0 until data is created or loaded
    BYTE Reserved14341[3];
    DEVICE_REGIST_DATA MixerRegist;
    char ProjectName[128];
    char ProjectDate[16];  // "YYYYMMDDhhmmss"; all zeros digits = not set
    char ProjectComment[2000];
    DEVICE_REGIST_DATA ExtDevice[8];
    EXT_COMMAND_DATA ExtCommand[16];
    DWORD LocalIpAddr;  // chosen adapter's IPv4 address, first octet most significant
    INT MuteFlag;       // 1 while a whole-data operation rewrites the image
};
static_assert(sizeof(APP_CONFIG_DATA) == 19156);
static_assert(offsetof(APP_CONFIG_DATA, ExtApp) == 2);
static_assert(offsetof(APP_CONFIG_DATA, ConnectMode) == 14338);
static_assert(offsetof(APP_CONFIG_DATA, ConnectNo) == 14339);
static_assert(offsetof(APP_CONFIG_DATA, ModelKind) == 14340);
static_assert(offsetof(APP_CONFIG_DATA, MixerRegist) == 14344);
static_assert(offsetof(APP_CONFIG_DATA, ProjectName) == 14524);
static_assert(offsetof(APP_CONFIG_DATA, ProjectDate) == 14652);
static_assert(offsetof(APP_CONFIG_DATA, ProjectComment) == 14668);
static_assert(offsetof(APP_CONFIG_DATA, ExtDevice) == 16668);
static_assert(offsetof(APP_CONFIG_DATA, ExtCommand) == 18108);
static_assert(offsetof(APP_CONFIG_DATA, LocalIpAddr) == 19148);
static_assert(offsetof(APP_CONFIG_DATA, MuteFlag) == 19152);

// The content of global.dat: the version-up password's SHA-256 digest as 64
// lower-case hexadecimal characters, no terminator.
struct GLOBAL_DAT_DATA {
    char PasswordDigest[64];
};
static_assert(sizeof(GLOBAL_DAT_DATA) == 64);

#pragma pack(pop)

// Link states, which the edit handlers pass to the setters as flags.
constexpr BYTE CONNECT_MODE_OFFLINE = 1;
constexpr BYTE CONNECT_MODE_ONLINE = 19;
// Model kinds.
constexpr BYTE MODEL_KIND_HV680 = 1;
constexpr BYTE MODEL_KIND_HV180 = 2;
constexpr BYTE MODEL_KIND_HV470 = 3;
