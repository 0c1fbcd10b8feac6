/*
 * Enciphers and deciphers buffers with AES-CBC through OpenSSL, and computes SHA-256 digests with
 * a local class. Both cipher calls check their arguments, move a partly overlapping input aside,
 * get a context from StartCbc and pass whole blocks through RunBlocks. They share one set of keys
 * behind a mutex, of which each call takes its own copy, so a change of keys affects later calls
 * and not one already set up. The digest part shares no state with the cipher part.
 */
#include "Hvcrypt.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

namespace {

// Guards g_keys, which is read and replaced only through GetCipherKeys and SetCipherKeys.
std::mutex g_keysMutex;
TCipherKeys g_keys;

struct CtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

using TCtx = std::unique_ptr<EVP_CIPHER_CTX, CtxFree>;

// A context for AES-CBC without padding under the key rules of AesEncrypt;
// null when the library refuses or a 24-byte key is not given.
TCtx StartCbc(bool encrypt, const void* key, int keyLength) {
    if (keyLength != 16 && keyLength != 24 && keyLength != 32) keyLength = 32;
    // This local copy must live until EVP_CipherInit_ex has run, because the key and vector
    // pointers below may point into it.
    TCipherKeys keys = GetCipherKeys();
    if (!key) {
        if (keyLength == 24) return nullptr;  // there is no default 24-byte key
        key = keyLength == 16 ? keys.Key16.data() : keys.Key32.data();
    }
    const char* iv = keyLength == 32 ? keys.Iv32.data() : keys.Key16.data();
    const EVP_CIPHER* cipher = keyLength == 16   ? EVP_aes_128_cbc()
                               : keyLength == 24 ? EVP_aes_192_cbc()
                                                 : EVP_aes_256_cbc();

    TCtx ctx(EVP_CIPHER_CTX_new());
    if (!ctx) return nullptr;
    const auto* k = static_cast<const unsigned char*>(key);
    const auto* v = reinterpret_cast<const unsigned char*>(iv);
    if (EVP_CipherInit_ex(ctx.get(), cipher, nullptr, k, v, encrypt ? 1 : 0) != 1) return nullptr;
    // With padding on, encryption would add a block and decryption would hold back the last one.
    // Without it, whole blocks in give the same number of bytes out.
    EVP_CIPHER_CTX_set_padding(ctx.get(), 0);
    return ctx;
}

// Runs whole blocks through the context; `in` and `out` are the same bytes
// or apart.
bool RunBlocks(EVP_CIPHER_CTX* ctx, const unsigned char* in, int length, unsigned char* out) {
    int n = 0;
    // Whole blocks leave nothing buffered in the context, so no final call is needed, and a later
    // call on the same context continues the CBC chain.
    return length == 0 || (EVP_CipherUpdate(ctx, out, &n, in, length) == 1 && n == length);
}

bool Overlap(const void* a, const void* b, int length) {
    const auto x = reinterpret_cast<std::uintptr_t>(a), y = reinterpret_cast<std::uintptr_t>(b);
    // Equal addresses do not count, since the cipher can work in place. With length 16, addresses
    // 100 and 108 overlap, while 100 and 116 only touch and give false.
    return x != y && x < y + static_cast<std::uintptr_t>(length) && y < x + static_cast<std::uintptr_t>(length);
}

}  // namespace

bool SetCipherKeys(const TCipherKeys& keys) {
    // The lengths are checked here because StartCbc hands over bare pointers, from which the
    // library reads as many bytes as the cipher needs.
    if (keys.Key16.size() != 16 || keys.Key32.size() != 32 || keys.Iv32.size() != 16) return false;
    std::lock_guard<std::mutex> lock(g_keysMutex);
    g_keys = keys;
    return true;
}

TCipherKeys GetCipherKeys() {
    std::lock_guard<std::mutex> lock(g_keysMutex);
    return g_keys;
}

// The bytes go straight from the input to the output (the same buffer, or
// two apart): only a last partial block is raised with zeros on the side.
// The cipher is set up before the output is touched, so a refusal leaves it
// as it was; a pass over whole blocks does not fail midway.
int AesEncrypt(const void* input, int length, void* output, const void* key, int keyLength) {
    if (!input || !output || length <= 0) return 0;
    // A length of 20 gives 35 / 16 = 2 blocks, so 32; a length of 16 stays 16.
    const int rounded = (length + 15) / 16 * 16;
    // In a shifted overlap, output blocks would overwrite input not yet read. The raised length is
    // tested because that is how much gets written.
    if (Overlap(input, output, rounded)) {
        std::vector<unsigned char> copy(static_cast<const unsigned char*>(input),
                                        static_cast<const unsigned char*>(input) + length);
        return AesEncrypt(copy.data(), length, output, key, keyLength);
    }
    TCtx ctx = StartCbc(true, key, keyLength);
    if (!ctx) return 0;
    const auto* in = static_cast<const unsigned char*>(input);
    auto* out = static_cast<unsigned char*>(output);
    const int whole = length / 16 * 16;
    // For a length of 20, whole is 16 and this block holds the last 4 bytes followed by 12 zeros.
    // For a multiple of 16 nothing is copied and the block goes unused.
    unsigned char last[16] = {};
    std::memcpy(last, in + whole, static_cast<size_t>(length - whole));
    if (!RunBlocks(ctx.get(), in, whole, out)) return 0;
    // The same context is used again, so the raised block is chained to the last whole block.
    if (whole < rounded && !RunBlocks(ctx.get(), last, 16, out + whole)) return 0;
    return rounded;
}

int AesDecrypt(const void* input, int length, void* output, const void* key, int keyLength) {
    if (!input || !output || length <= 0 || length % 16 != 0) return 0;
    if (Overlap(input, output, length)) {
        std::vector<unsigned char> copy(static_cast<const unsigned char*>(input),
                                        static_cast<const unsigned char*>(input) + length);
        return AesDecrypt(copy.data(), length, output, key, keyLength);
    }
    TCtx ctx = StartCbc(false, key, keyLength);
    if (!ctx) return 0;
    return RunBlocks(ctx.get(), static_cast<const unsigned char*>(input), length, static_cast<unsigned char*>(output))
               ? length
               : 0;
}

namespace {

// SHA-256 (FIPS 180-4), written out here: the digest is ours, only the block
// cipher comes from the library.
class Sha256 {
public:
    void Update(const unsigned char* data, size_t length) {
        // Counts message bytes only; Final takes its bit length from this before it adds the
        // padding.
        total_ += length;
        while (length > 0) {
            const size_t take = std::min(length, sizeof block_ - used_);
            std::memcpy(block_ + used_, data, take);
            used_ += take;
            data += take;
            length -= take;
            // A full block is compressed at once, so used_ stays below 64 between calls. Final
            // relies on this for the room its 0x80 byte needs.
            if (used_ == sizeof block_) {
                Compress(block_);
                used_ = 0;
            }
        }
    }

    // Pads with 0x80, zeros and the message length in bits (big-endian).
    void Final(uint32_t (&state)[8]) {
        const uint64_t bits = total_ * 8;
        block_[used_++] = 0x80;
        // The length takes the last 8 bytes of a block. A 55-byte message reaches 56 with the 0x80
        // and fits in one block; a 56-byte message reaches 57, so this block is closed with zeros
        // and the length goes into another.
        if (used_ > 56) {
            std::memset(block_ + used_, 0, sizeof block_ - used_);
            Compress(block_);
            used_ = 0;
        }
        std::memset(block_ + used_, 0, 56 - used_);
        for (int i = 0; i < 8; ++i) block_[56 + i] = static_cast<unsigned char>(bits >> (56 - 8 * i));
        Compress(block_);
        std::memcpy(state, h_, sizeof h_);
    }

private:
    static uint32_t Rotr(uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

    void Compress(const unsigned char* p) {
        static constexpr uint32_t k[64] = {
            0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
            0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
            0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
            0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
            0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
            0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
            0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
            0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
        };
        uint32_t w[64];
        // The message words are read big-endian byte by byte, so the result does not depend on the
        // byte order of the host.
        for (int i = 0; i < 16; ++i)
            w[i] = uint32_t(p[4 * i]) << 24 | uint32_t(p[4 * i + 1]) << 16 | uint32_t(p[4 * i + 2]) << 8 | p[4 * i + 3];
        // Extends the 16 message words to 64, each from four earlier ones; sums wrap modulo 2^32,
        // as the algorithm requires.
        for (int i = 16; i < 64; ++i) {
            const uint32_t s0 = Rotr(w[i - 15], 7) ^ Rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
            const uint32_t s1 = Rotr(w[i - 2], 17) ^ Rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
            w[i] = w[i - 16] + s0 + w[i - 7] + s1;
        }
        uint32_t a = h_[0], b = h_[1], c = h_[2], d = h_[3], e = h_[4], f = h_[5], g = h_[6], h = h_[7];
        for (int i = 0; i < 64; ++i) {
            const uint32_t t1 = h + (Rotr(e, 6) ^ Rotr(e, 11) ^ Rotr(e, 25)) + ((e & f) ^ (~e & g)) + k[i] + w[i];
            const uint32_t t2 = (Rotr(a, 2) ^ Rotr(a, 13) ^ Rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
            h = g;
            g = f;
            f = e;
            e = d + t1;
            d = c;
            c = b;
            b = a;
            a = t1 + t2;
        }
        // The working variables are added to the old state instead of replacing it, which chains
        // this block to those before it.
        h_[0] += a;
        h_[1] += b;
        h_[2] += c;
        h_[3] += d;
        h_[4] += e;
        h_[5] += f;
        h_[6] += g;
        h_[7] += h;
    }

    // Set only at construction, and Final does not restore it, so one object serves for one
    // digest.
    uint32_t h_[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    unsigned char block_[64] = {};
    size_t used_ = 0;
    uint64_t total_ = 0;
};

}  // namespace

int Sha256Hex(const void* data, unsigned length, char* output) {
    if (!data || !output || length == 0) return -1;
    Sha256 sha;
    sha.Update(static_cast<const unsigned char*>(data), length);
    uint32_t state[8];
    sha.Final(state);
    static const char hex[] = "0123456789abcdef";
    // Takes each word from its top four bits down: the shift runs from 28 to 0, so 0x6a09e667 is
    // written as "6a09e667".
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j) output[8 * i + j] = hex[(state[i] >> (28 - 4 * j)) & 0xF];
    return 0;
}
