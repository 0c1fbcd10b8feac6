/*
 * Keeps the last socket error separately for each thread and converts IPv4 addresses between
 * dotted text and a host-order number.
 */
#include "IdGlobal.h"

#include <arpa/inet.h>

#include <cstdio>

namespace {
thread_local int t_lastSocketError = 0;
}

int WSAGetLastError() { return t_lastSocketError; }
void WSASetLastError(int error) { t_lastSocketError = error; }

bool IdParseIPv4(const std::string& text, DWORD& hostOrder) {
    in_addr a{};
    if (inet_pton(AF_INET, text.c_str(), &a) != 1) {
        hostOrder = 0;
        return false;
    }
    hostOrder = ntohl(a.s_addr);
    return true;
}

std::string IdIPv4ToText(DWORD hostOrder) {
    char text[16];
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", (hostOrder >> 24) & 0xFF, (hostOrder >> 16) & 0xFF,
                  (hostOrder >> 8) & 0xFF, hostOrder & 0xFF);
    return text;
}
