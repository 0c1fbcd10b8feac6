// The floors of a mixer file's save and load: the same bytes through
// OpenSSL's AES-128-CBC and the system calls alone. Written apart from the
// project (no project header, no project code), so that a figure measured
// beside them is held to what the work itself costs.
//
// Save: encipher the body of a finished record into an output buffer (the
// header stays plain), create a new file beside the target, write, flush it
// to disk, rename it over the target and flush the folder, as a save that
// keeps the old file until the new one is whole must. Load: open, read the
// whole file, decipher the body in place.
#pragma once

#include <openssl/evp.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <string>

namespace floors {

inline bool Aes128Cbc(bool encrypt, const unsigned char* in, int length, unsigned char* out) {
    static const unsigned char key[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    static const unsigned char iv[16] = {};
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    int n = 0, tail = 0;
    bool ok = ctx && EVP_CipherInit_ex(ctx, EVP_aes_128_cbc(), nullptr, key, iv, encrypt ? 1 : 0) == 1 &&
              EVP_CIPHER_CTX_set_padding(ctx, 0) == 1 && EVP_CipherUpdate(ctx, out, &n, in, length) == 1 &&
              EVP_CipherFinal_ex(ctx, out + n, &tail) == 1 && n + tail == length;
    EVP_CIPHER_CTX_free(ctx);
    return ok;
}

// `record` holds `size` bytes: a plain header of `head` bytes and a body
// whose length is a multiple of 16; `out` is a buffer of the same size.
inline bool SaveFloor(const std::string& folder, const std::string& name, const unsigned char* record, size_t size,
                      size_t head, unsigned char* out) {
    for (size_t i = 0; i < head; ++i) out[i] = record[i];
    if (!Aes128Cbc(true, record + head, static_cast<int>(size - head), out + head)) return false;
    const std::string target = folder + "/" + name, temp = folder + "/." + name + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    bool ok = ::write(fd, out, size) == static_cast<ssize_t>(size) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && std::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) ::unlink(temp.c_str());
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return ok;
}

// Reads the file of `size` bytes into `buf` and deciphers its body in place.
inline bool LoadFloor(const std::string& path, unsigned char* buf, size_t size, size_t head) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::read(fd, buf, size) == static_cast<ssize_t>(size);
    ::close(fd);
    return ok && Aes128Cbc(false, buf + head, static_cast<int>(size - head), buf + head);
}

}  // namespace floors
