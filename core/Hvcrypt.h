// AES-CBC and SHA-256 wrappers.
//
// The keys are settings whose defaults are the values files and devices were
// written with, so data stored with the defaults stays readable. They only
// obscure: anyone with the program has them.
#pragma once

#include <string>

#include "Windows.h"

struct TCipherKeys {
    // The 16-byte key of the data files; also the initialisation vector for
    // 16- and 24-byte keys.
    std::string Key16 = "f3a90c7e15bd6428";
    // The 32-byte key of the password blocks, and its initialisation vector.
    std::string Key32 = "Jq5RvB8nLm2XsD7kPz4YcW9tGh3FeN6u";
    std::string Iv32 = "Xe4TgM8sKd2VbR7j";
};

// Replaces the keys; false (nothing changed) unless they have 16, 32 and 16 bytes.
bool SetCipherKeys(const TCipherKeys& keys);
TCipherKeys GetCipherKeys();

// Enciphers `length` bytes, raised with zero bytes to the next multiple of 16,
// with AES-CBC into `output` (room for the raised length) and returns the
// raised length. `key` null takes the default key of `keyLength`; a key length
// other than 16, 24 or 32 counts as 32; a 24-byte key must be given. Every call
// starts from the vector of its key length. 0 on failure, `output` unchanged.
int AesEncrypt(const void* input, int length, void* output, const void* key, int keyLength);
// Deciphers `length` bytes (a non-zero multiple of 16) with the same key rules
// and returns the length; trailing zero bytes stay. 0 on failure, `output`
// unchanged.
int AesDecrypt(const void* input, int length, void* output, const void* key, int keyLength);

// Writes the SHA-256 digest of the bytes as 64 lower-case hexadecimal
// characters, without terminator. 0 done; -1 when data or output is missing
// or the length is 0 (nothing written).
int Sha256Hex(const void* data, unsigned length, char* output);
