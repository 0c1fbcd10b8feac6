// The local network adapter record of the link and of the device search.
#pragma once

#include "Windows.h"

#pragma pack(push, 1)
// The local network adapter the link binds to.
struct NIC_INFO {
    BYTE Mac[6];
    BYTE Reserved1[2];
    DWORD IpAddress;   // host order
    DWORD SubnetMask;  // host order
    DWORD Gateway;     // host order
    BYTE Reserved2[24];
};
#pragma pack(pop)
static_assert(sizeof(NIC_INFO) == 44);
