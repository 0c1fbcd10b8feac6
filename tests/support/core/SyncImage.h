// Round trips of a whole synchronisation (synchronise, push, synchronise
// again): made-up wire records, and what a synchronisation reaches of the
// PC's image, to compare before and after.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace hvtest {

// Byte i of a made-up record of kind `kind` (0 system, 1 current, 2 + s
// pattern slot s).
using RecordByteRule = std::function<std::uint8_t(int kind, size_t i)>;

// Rule k of 256: over k = 0..255 every byte of every record takes each value
// once, while neighbouring bytes and the records of the kinds differ.
RecordByteRule EveryValueRule(int k);
// Bytes of a random generator seeded with `seed`.
RecordByteRule RandomRule(unsigned seed);

// A record of `size` bytes: its bytes by the rule, then the CRC-32 of them
// in host order in the last four, as the appliers take it.
std::vector<std::uint8_t> MadeUpRecord(size_t size, int kind, const RecordByteRule& rule);

// What the records reach: the whole data area and the external devices and
// commands of the settings record. The two fields that only the mixer fills
// (the system data's header, the P-NOTCH switches of the current data's
// matrices; the PC sends both as 0) are taken as 0. Takes a reading data
// scope.
struct SyncImage {
    std::vector<std::uint8_t> area, externals;
};
SyncImage TakeSyncImage();
// Empty when both are alike, else where they first differ.
std::string SyncImageDifference(const SyncImage& first, const SyncImage& second);

}  // namespace hvtest
