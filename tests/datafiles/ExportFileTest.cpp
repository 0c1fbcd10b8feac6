// The pattern export files ".ptn" / ".pal" and the DSP export files ".eql" / ".dyn".
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QFile>

#include <cstring>

#include "FileTestSupport.h"
#include "Filerecords.h"
#include "Gdataram.h"
#include "Gload.h"
#include "Gsave.h"

using namespace filetest;
using ::testing::ElementsAre;

namespace {

constexpr size_t kPatternsOffset = 2191929;  // the 32 HV470 slots in the data area
constexpr size_t kSlotSize = 72580;
// Bytes of one DSP record in an export file; with the two channel bytes and the closing zero the
// body is 2 + 469 + 1 = 472 bytes.
constexpr size_t kDspSize = 469;

class ExportFileTest : public FileTest {
protected:
    void SetUp() override {
        FileTest::SetUp();
        // Patterned bytes instead of zeros, so that slots or records copied from a wrong offset
        // differ from the expected bytes.
        Fill(Image(), sizeof(MIXER_DATA_AREA), 5);
    }
    Bytes Slots() { return Bytes(ImageBytes() + kPatternsOffset, ImageBytes() + kPatternsOffset + 32 * kSlotSize); }
};

}  // namespace

TEST_F(ExportFileTest, APatternExportHoldsAll32SlotsAndFlagsTheChosenOnes) {
    struct Case {
        int index;
        const char* name;
        std::vector<int> flagged;
    } cases[] = {
        {4, "p5.ptn", {4}},  {0, "p1.ptn", {0}},   {31, "p32.ptn", {31}},
        {32, "all.pal", {}}, {40, "none.ptn", {}}, {-1, "neg.ptn", {}},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(SavePatternExport(Folder(), c.name, Image(), c.index), 0) << c.name;
        // Index 32 flags every slot; an index outside 0 to 32 flags none, yet the file is still
        // written with all slots.
        Bytes flags(32, c.index == 32 ? 1 : 0);
        for (int i : c.flagged) flags[i] = 1;
        // The body is 32 flag bytes and 32 * 72580 slot bytes, 2322592 together; the 96 byte head
        // brings the file to 2322688.
        const Bytes expected = Cat(Cat(TodayHead(2322592, 3), flags), Slots());
        const Bytes file = ReadBytes(Path(c.name));
        EXPECT_EQ(file.size(), 2322688u) << c.name;
        EXPECT_TRUE(file == expected) << c.name;
        std::vector<QString> texts;
        // TakeEvents returns only what came since the last call, so each round sees the event of
        // its own save.
        EXPECT_THAT(TakeEvents(&texts), ElementsAre(0x91210103));
        EXPECT_EQ(texts.at(0), QString("ファイル書込に成功 ") + c.name);
    }
}

TEST_F(ExportFileTest, PatternExportsCarryTheOpenModelKindAndLoadWhole) {
    GetAppData()->ModelKind = MODEL_KIND_HV180;  // no model test on saving
    ASSERT_EQ(SavePatternExport(Folder(), "x.pal", Image(), 32), 0);
    const Bytes file = ReadBytes(Path("x.pal"));
    EXPECT_EQ(file[88], 2);

    // Filled with 0xEE so that a byte the loader leaves out shows in the comparison with the file.
    Bytes dest(sizeof(FILE_EXPORT_PATTERN_HV470), 0xEE);
    EXPECT_EQ(LoadPatternExport(Folder(), "x.pal", dest.data()), 0);
    EXPECT_TRUE(dest == file);
    // A pattern file of another length is refused.
    Bytes other = file;
    // Byte 84 is the low byte of the body length: 0xA0 becomes 0, so the head claims 2322432 bytes
    // while the file keeps its size.
    other[84] = 0x00;
    WriteBytes(Path("y.ptn"), other);
    Bytes untouched(sizeof(FILE_EXPORT_PATTERN_HV470), 0xEE);
    EXPECT_EQ(LoadPatternExport(Folder(), "y.ptn", untouched.data()), 8);
    EXPECT_TRUE(untouched == Bytes(untouched.size(), 0xEE));
}

TEST_F(ExportFileTest, ADspExportIsTheChannelNumberTheRecordAndAZero) {
    const auto* dsp = &Image()->CurDataHv470.DspInfo[17];
    // 0x0153 has two different bytes, so the check for 0x53 followed by 0x01 pins the low byte
    // first.
    ASSERT_EQ(SaveDspExport(Folder(), "ch.eql", 0x0153, dsp), 0);
    const auto* rec = reinterpret_cast<const BYTE*>(dsp);
    Bytes body(2 + kDspSize + 1, 0);
    body[0] = 0x53;
    body[1] = 0x01;
    std::copy(rec, rec + kDspSize, body.begin() + 2);
    const Bytes file = ReadBytes(Path("ch.eql"));
    EXPECT_EQ(file, Cat(TodayHead(472, 3), body));

    Bytes dest(sizeof(FILE_EXPORT_DSP_HV470), 0xEE);
    EXPECT_EQ(LoadDspExport(Folder(), "ch.eql", dest.data()), 0);
    EXPECT_EQ(dest, file);
    const auto* loaded = reinterpret_cast<const FILE_EXPORT_DSP_HV470*>(dest.data());
    EXPECT_EQ(loaded->ChNo, 0x0153);
    EXPECT_EQ(std::memcmp(&loaded->Dsp, dsp, kDspSize), 0);
}

TEST_F(ExportFileTest, NoDspExportIsWrittenForAnotherModel) {
    GetAppData()->ModelKind = MODEL_KIND_HV680;
    EXPECT_EQ(SaveDspExport(Folder(), "ch.dyn", 3, &Image()->CurDataHv470.DspInfo[0]), 21);
    EXPECT_FALSE(QFile::exists(Path("ch.dyn")));
}
