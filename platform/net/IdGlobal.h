// Common types of the socket package: byte arrays, the exceptions a socket
// operation raises, connection states and the IPv4 text helpers.
//
// Everything is on POSIX sockets. The package raises exceptions at its
// boundary (as the network package of the class library does); the callers
// above it turn them into result codes.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "Windows.h"

using TIdBytes = std::vector<BYTE>;

class EIdException : public std::runtime_error {
public:
    explicit EIdException(const std::string& message) : std::runtime_error(message) {}
};

// A system call failed; LastError holds errno.
class EIdSocketError : public EIdException {
public:
    EIdSocketError(const std::string& message, int lastError) : EIdException(message), LastError(lastError) {}
    int LastError;
};

class EIdConnectTimeout : public EIdException {
public:
    EIdConnectTimeout() : EIdException("Connect timed out.") {}
};

// The read timeout passed before the requested count had arrived; the bytes
// that did arrive stay in the input buffer.
class EIdReadTimeout : public EIdException {
public:
    EIdReadTimeout() : EIdException("Read timed out.") {}
};

class EIdConnClosedGracefully : public EIdException {
public:
    EIdConnClosedGracefully() : EIdException("Connection Closed Gracefully.") {}
};

class EIdNotConnected : public EIdException {
public:
    EIdNotConnected() : EIdException("Not Connected") {}
};

enum class TIdStatus { hsResolving, hsConnecting, hsConnected, hsDisconnecting, hsDisconnected, hsStatusText };
using enum TIdStatus;

// The last socket error of the calling thread (errno of the last failed call
// of this package on this thread), as the system's socket error query gives.
int WSAGetLastError();
void WSASetLastError(int error);

// Dotted IPv4 text <-> 32-bit number with the first octet in the highest byte.
// A text that is not a dotted IPv4 address gives false / 0.
bool IdParseIPv4(const std::string& text, DWORD& hostOrder);
std::string IdIPv4ToText(DWORD hostOrder);
