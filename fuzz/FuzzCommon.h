// What the fuzz targets and the tests that replay their kept inputs share.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

namespace hvfuzz {

// A broken promise ends the run: libFuzzer keeps the input, a test fails.
// `what` names the promise in the report.
inline void Check(bool ok, const char* what = nullptr) {
    if (ok) return;
    if (what) std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
}

inline bool WriteWhole(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

// Reads an input as a series of parts: each a 16-bit big-endian length and
// that many bytes (a length of 0, or one past the end, takes the rest).
class TParts {
public:
    TParts(const std::uint8_t* data, size_t size) : p_(data), end_(data + size) {}
    bool Next(const std::uint8_t*& part, size_t& length) {
        if (p_ >= end_) return false;
        size_t n = 0;
        if (end_ - p_ >= 2) {
            n = static_cast<size_t>(p_[0]) << 8 | p_[1];
            p_ += 2;
        } else {
            p_ = end_;
            return false;
        }
        const size_t left = static_cast<size_t>(end_ - p_);
        if (n == 0 || n > left) n = left;
        part = p_;
        length = n;
        p_ += n;
        return true;
    }

private:
    const std::uint8_t* p_;
    const std::uint8_t* end_;
};

// A folder of the target's own, in memory where the system has one, removed
// when the process ends; %PUBLIC% points at it (the data folder lies below).
inline void UsePrivatePublicFolder() {
    static std::string folder;
    char inMemory[] = "/dev/shm/hv470-fuzz-XXXXXX";
    char onDisk[] = "/tmp/hv470-fuzz-XXXXXX";
    const char* made = mkdtemp(inMemory);
    if (!made) made = mkdtemp(onDisk);
    Check(made != nullptr, "a folder of its own");
    folder = made;
    setenv("PUBLIC", made, 1);
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    });
}

// Runs every file of `folder` through `run(name, data, size)`, in name
// order; the number of files run.
template <class Run>
size_t ReplayFolder(const std::string& folder, Run run) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
        std::ifstream in(path, std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        run(path.filename().string(), bytes.data(), bytes.size());
    }
    return files.size();
}

}  // namespace hvfuzz
