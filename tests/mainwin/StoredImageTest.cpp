// The deflated PC-side copy of a mixer data image.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#include "Gdataram.h"
#include "Mixerdata.h"
#include "Storedimage.h"
#include "TestSupport.h"

namespace {

// Bytes that differ from place to place (none deflate away), with a long run
// of one value such as the records' defaults give.
std::vector<BYTE> Varied() {
    std::vector<BYTE> image(MIXER_DATA_AREA_SIZE);
    for (size_t i = 0; i < image.size(); ++i) image[i] = static_cast<BYTE>(i * 131 + (i >> 9));
    std::fill(image.begin() + 1000000, image.begin() + 3000000, BYTE{0x20});
    return image;
}

std::vector<BYTE> Plain(const TStoredImage& stored) {
    std::vector<BYTE> image(MIXER_DATA_AREA_SIZE, 0xEE);
    stored.CopyTo(image.data());
    return image;
}

// Every reading is checked on the copy as taken and once it has settled.
class StoredImage : public testing::TestWithParam<bool> {
protected:
    void Settle() {
        if (GetParam()) stored.Settle();
        EXPECT_EQ(stored.Settled(), GetParam());
    }
    TStoredImage stored;
};

}  // namespace

TEST_P(StoredImage, GivesBackEveryByteItTook) {
    const std::vector<BYTE> image = Varied();
    stored.Take(image.data());
    Settle();
    EXPECT_EQ(Plain(stored), image);
    EXPECT_TRUE(stored.Same(image.data()));
}

TEST_P(StoredImage, SameFindsADifferenceAnywhere) {
    const std::vector<BYTE> image = Varied();
    stored.Take(image.data());
    Settle();
    for (size_t at : {size_t{0}, size_t{65535}, size_t{65536}, size_t{2000000}, MIXER_DATA_AREA_SIZE - 1}) {
        std::vector<BYTE> other = image;
        other[at] ^= 1;
        EXPECT_FALSE(stored.Same(other.data())) << "byte " << at;
    }
}

TEST_P(StoredImage, ReadsARangeAcrossItsPieces) {
    const std::vector<BYTE> image = Varied();
    stored.Take(image.data());
    Settle();
    struct Range {
        size_t offset, size;
    };
    for (const Range r : {Range{0, 1}, Range{65530, 20}, Range{kHv470BlockOffset, kHv470BlockSize},
                          Range{MIXER_DATA_AREA_SIZE - 3, 3}, Range{100, 0}}) {
        std::vector<BYTE> out(r.size + 2, 0xEE);
        stored.Read(r.offset, r.size, out.data() + 1);
        EXPECT_TRUE(std::equal(out.begin() + 1, out.end() - 1, image.begin() + r.offset)) << r.offset;
        EXPECT_EQ(out.front(), 0xEE);
        EXPECT_EQ(out.back(), 0xEE) << "nothing past the range, from " << r.offset;
    }
}

// A change alters the copy as it stands, settled or not, and leaves the rest.
TEST_P(StoredImage, AChangeKeepsWhatItDoesNotTouch) {
    std::vector<BYTE> image = Varied();
    stored.Take(image.data());
    Settle();
    stored.Change([](BYTE* plain) { std::fill(plain + 70000, plain + 70010, BYTE{0x77}); });
    std::fill(image.begin() + 70000, image.begin() + 70010, BYTE{0x77});
    Settle();
    EXPECT_EQ(Plain(stored), image);
}

INSTANTIATE_TEST_SUITE_P(TakenAndSettled, StoredImage, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& p) { return p.param ? "Settled" : "AsTaken"; });

TEST(StoredImageNew, IsAllZerosAndAnotherTakeReplacesItWhole) {
    TStoredImage stored;
    EXPECT_TRUE(stored.Settled());
    EXPECT_EQ(Plain(stored), std::vector<BYTE>(MIXER_DATA_AREA_SIZE, 0));
    stored.Take(Varied().data());
    const std::vector<BYTE> second(MIXER_DATA_AREA_SIZE, 0x5A);
    stored.Take(second.data());
    stored.Settle();
    EXPECT_EQ(Plain(stored), second);
}

// What is taken deflates by itself once it has rested, a piece per turn of
// the event loop; a change meanwhile starts the rest again and is kept.
TEST(StoredImageNew, SettlesByItselfOnceItHasRested) {
    TStoredImage stored;
    std::vector<BYTE> image = Varied();
    stored.Take(image.data());
    EXPECT_FALSE(stored.Settled());
    hvtest::PumpUntil([] { return false; }, 200);
    stored.Change([](BYTE* plain) { plain[4000000] = 0x11; });
    image[4000000] = 0x11;
    EXPECT_TRUE(hvtest::PumpUntil([&] { return stored.Settled(); }, 15000));
    EXPECT_EQ(Plain(stored), image);
}
