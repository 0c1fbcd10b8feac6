// The texts and fields that the registration windows share: MAC and IPv4
// texts, the numbers their hidden grid columns hold, fixed text fields of
// the registration records, and the enciphered 32-byte password blocks of
// the operation units and external devices.
#pragma once

#include <cstddef>

#include "System.h"
#include "Windows.h"

// "00-11-22-33-44-55", and back (false for another text).
UnicodeString MacText(const BYTE* mac);
bool ParseMac(const UnicodeString& text, BYTE* mac);
// "%u.%u.%u.%u" of an address with its first octet most significant.
UnicodeString DottedText(DWORD address);
// An address stored first octet first, as a number with that octet most
// significant, and back.
DWORD AddressOfBytes(const BYTE* bytes);
void PutAddressBytes(BYTE* bytes, DWORD address);
// A hidden column's number; an empty or unreadable text is 0.
unsigned long long CellNumber(const UnicodeString& text);
// A zero-filled text field as text (to its first zero byte or its end), and
// a text written into one in the code page, zero-filled and cut to the field.
UnicodeString FieldText(const char* field, size_t size);
void PutFieldText(char* field, size_t size, const UnicodeString& text);
// A password as a stored block: its single-byte text zero-filled to 32
// bytes, enciphered with the password cipher; all zero if that fails.
void EncipherPasswordBlock(const UnicodeString& password, BYTE* block);
// The password of a block: read to its first zero byte, never past its 32
// bytes; empty when it cannot be deciphered.
UnicodeString DecipherPasswordBlock(const BYTE* block);
