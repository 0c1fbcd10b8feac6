#include "Hvcrypt.h"

#include <openssl/evp.h>

#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

namespace {

std::mutex g_keysMutex;
TCipherKeys g_keys;

struct CtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

// Runs AES-CBC without padding over whole blocks; false when the library refuses.
bool RunCbc(bool encrypt, const unsigned char* in, int length, unsigned char* out, const void* key, int keyLength) {
    if (keyLength != 16 && keyLength != 24 && keyLength != 32) keyLength = 32;
    TCipherKeys keys = GetCipherKeys();
    if (!key) {
        if (keyLength == 24) return false;  // there is no default 24-byte key
        key = keyLength == 16 ? keys.Key16.data() : keys.Key32.data();
    }
    const char* iv = keyLength == 32 ? keys.Iv32.data() : keys.Key16.data();
    const EVP_CIPHER* cipher = keyLength == 16 ? EVP_aes_128_cbc() : keyLength == 24 ? EVP_aes_192_cbc() : EVP_aes_256_cbc();

    std::unique_ptr<EVP_CIPHER_CTX, CtxFree> ctx(EVP_CIPHER_CTX_new());
    if (!ctx) return false;
    const auto* k = static_cast<const unsigned char*>(key);
    const auto* v = reinterpret_cast<const unsigned char*>(iv);
    if (EVP_CipherInit_ex(ctx.get(), cipher, nullptr, k, v, encrypt ? 1 : 0) != 1) return false;
    EVP_CIPHER_CTX_set_padding(ctx.get(), 0);
    int n = 0, tail = 0;
    if (EVP_CipherUpdate(ctx.get(), out, &n, in, length) != 1) return false;
    if (EVP_CipherFinal_ex(ctx.get(), out + n, &tail) != 1) return false;
    return n + tail == length;
}

}  // namespace

bool SetCipherKeys(const TCipherKeys& keys) {
    if (keys.Key16.size() != 16 || keys.Key32.size() != 32 || keys.Iv32.size() != 16) return false;
    std::lock_guard<std::mutex> lock(g_keysMutex);
    g_keys = keys;
    return true;
}

TCipherKeys GetCipherKeys() {
    std::lock_guard<std::mutex> lock(g_keysMutex);
    return g_keys;
}

int AesEncrypt(const void* input, int length, void* output, const void* key, int keyLength) {
    if (!input || !output || length <= 0) return 0;
    int rounded = (length + 15) / 16 * 16;
    std::vector<unsigned char> plain(static_cast<size_t>(rounded), 0);
    std::memcpy(plain.data(), input, static_cast<size_t>(length));
    std::vector<unsigned char> cipher(static_cast<size_t>(rounded));
    if (!RunCbc(true, plain.data(), rounded, cipher.data(), key, keyLength)) return 0;
    std::memcpy(output, cipher.data(), cipher.size());
    return rounded;
}

int AesDecrypt(const void* input, int length, void* output, const void* key, int keyLength) {
    if (!input || !output || length <= 0 || length % 16 != 0) return 0;
    std::vector<unsigned char> plain(static_cast<size_t>(length));
    if (!RunCbc(false, static_cast<const unsigned char*>(input), length, plain.data(), key, keyLength)) return 0;
    std::memcpy(output, plain.data(), plain.size());
    return length;
}

int Sha256Hex(const void* data, unsigned length, char* output) {
    if (!data || !output || length == 0) return -1;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    if (EVP_Digest(data, length, digest, &n, EVP_sha256(), nullptr) != 1 || n != 32) return -1;
    static const char hex[] = "0123456789abcdef";
    for (unsigned i = 0; i < 32; ++i) {
        output[2 * i] = hex[digest[i] >> 4];
        output[2 * i + 1] = hex[digest[i] & 0xF];
    }
    return 0;
}
