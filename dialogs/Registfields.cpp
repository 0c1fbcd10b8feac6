/*
 * Converts between stored bytes and the text shown or typed, for MAC addresses, IPv4 addresses,
 * fixed-size text fields and 32-byte password blocks. Addresses are handled highest byte first,
 * and a text field that is full carries no closing zero. The two password functions are a pair,
 * and both wipe their plain buffer before returning.
 */
#include "Registfields.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Gridsecrets.h"
#include "Hvcrypt.h"

UnicodeString MacText(const BYTE* m) {
    return UnicodeString().sprintf("%02x-%02x-%02x-%02x-%02x-%02x", m[0], m[1], m[2], m[3], m[4], m[5]);
}

bool ParseMac(const UnicodeString& text, BYTE* mac) {
    unsigned v[6];
    // A part may have one or two hex digits, so "0-1-2-a-b-c" is accepted. mac is written only
    // after all six parts are read and is untouched on failure.
    if (std::sscanf(text.ToUtf8().c_str(), "%2x-%2x-%2x-%2x-%2x-%2x", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]) != 6)
        return false;
    for (int i = 0; i < 6; ++i) mac[i] = static_cast<BYTE>(v[i]);
    return true;
}

UnicodeString DottedText(DWORD a) {
    return UnicodeString().sprintf("%u.%u.%u.%u", (a >> 24) & 0xFF, (a >> 16) & 0xFF, (a >> 8) & 0xFF, a & 0xFF);
}

DWORD AddressOfBytes(const BYTE* b) {
    // Bytes 1, 2, 3, 4 give 0x01020304. The casts keep a first byte of 0x80 or more from shifting
    // into the sign bit of an int.
    return static_cast<DWORD>(b[0]) << 24 | static_cast<DWORD>(b[1]) << 16 | static_cast<DWORD>(b[2]) << 8 | b[3];
}

void PutAddressBytes(BYTE* b, DWORD a) {
    for (int i = 0; i < 4; ++i) b[i] = static_cast<BYTE>(a >> (24 - 8 * i));
}

unsigned long long CellNumber(const UnicodeString& text) {
    bool ok = false;
    const unsigned long long v = text.Q().toULongLong(&ok);
    // Text that is not a number gives 0, the same as a real zero.
    return ok ? v : 0;
}

UnicodeString FieldText(const char* field, size_t size) {
    return UnicodeString(AnsiString(field, static_cast<int>(strnlen(field, size))));
}

void PutFieldText(char* field, size_t size, const UnicodeString& text) {
    // Clearing first removes the rest of a longer old text. A text longer than the field is cut to
    // its size.
    std::memset(field, 0, size);
    const AnsiString a(text);
    std::memcpy(field, a.c_str(), std::min(size, static_cast<size_t>(a.Length())));
}

void EncipherPasswordBlock(const UnicodeString& password, BYTE* block) {
    BYTE plain[32] = {};
    const AnsiString bytes(password);
    std::memcpy(plain, bytes.c_str(), std::min<size_t>(sizeof plain, static_cast<size_t>(bytes.Length())));
    // A password over 32 bytes has been cut by now; if enciphering fails, the block is zeroed.
    if (AesEncrypt(plain, sizeof plain, block, nullptr, 32) != 32) std::memset(block, 0, 32);
    WipeBytes(plain, sizeof plain);
}

UnicodeString DecipherPasswordBlock(const BYTE* block) {
    BYTE plain[32] = {};
    UnicodeString text;
    if (AesDecrypt(block, 32, plain, nullptr, 32) == 32) {
        const char* p = reinterpret_cast<const char*>(plain);
        // The length is bounded because a 32-byte password leaves no zero in the buffer. If
        // deciphering fails, the text stays empty.
        text = UnicodeString(AnsiString(p, static_cast<int>(strnlen(p, sizeof plain))));
    }
    WipeBytes(plain, sizeof plain);
    return text;
}
