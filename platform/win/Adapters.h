// The system's list of network adapters, in the form of the system helper
// library: a chain of adapter records in one caller-supplied block, each
// with its hardware address, its IPv4 addresses with masks and its
// gateways as dotted texts. Loopback interfaces are not listed.
#pragma once

#include "Windows.h"

constexpr ULONG ERROR_SUCCESS = 0;
constexpr ULONG ERROR_BUFFER_OVERFLOW = 111;
constexpr ULONG ERROR_INVALID_PARAMETER = 87;
constexpr ULONG ERROR_NO_DATA = 232;

struct IP_ADDRESS_STRING {
    char String[16];  // dotted text, zero-terminated
};
typedef IP_ADDRESS_STRING IP_MASK_STRING;

struct IP_ADDR_STRING {
    IP_ADDR_STRING* Next;
    IP_ADDRESS_STRING IpAddress;
    IP_MASK_STRING IpMask;
    DWORD Context;
};

constexpr unsigned MAX_ADAPTER_NAME_LENGTH = 256;
constexpr unsigned MAX_ADAPTER_ADDRESS_LENGTH = 8;

struct IP_ADAPTER_INFO {
    IP_ADAPTER_INFO* Next;
    DWORD ComboIndex;
    char AdapterName[MAX_ADAPTER_NAME_LENGTH + 4];
    UINT AddressLength;
    BYTE Address[MAX_ADAPTER_ADDRESS_LENGTH];
    DWORD Index;
    IP_ADDR_STRING IpAddressList;  // first address; more through Next
    IP_ADDR_STRING GatewayList;    // first gateway ("0.0.0.0" when none)
};

// Fills `info` (a block of *size bytes) with the adapter chain. When the
// block is missing or too small, stores the needed size in *size and
// returns ERROR_BUFFER_OVERFLOW; ERROR_NO_DATA when there is no adapter.
ULONG GetAdaptersInfo(IP_ADAPTER_INFO* info, ULONG* size);
