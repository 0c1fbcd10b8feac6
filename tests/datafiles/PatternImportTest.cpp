// Importing pattern export files into the pattern memories.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "Fileimport.h"
#include "Filerecords.h"
#include "Gdataram.h"
#include "Getdata.h"
#include "Modechg.h"
#include "Paintmsg.h"
#include "RecordingLink.h"
#include "Setdata.h"
#include "SetterImage.h"

using ::testing::ElementsAre;

namespace {

constexpr size_t kSlotSize = sizeof(PATTERN_SLOT_HV470);

// Each test sets flags in a synthetic export file, runs ApplyPatternImport, then asks Memories()
// which file slot landed in which memory and Syncs() which transfers were requested. Memories
// start with a filler matching no slot, so an unwanted write shows up as clearly as a missing one.
class PatternImportTest : public ::testing::Test {
protected:
    void SetUp() override {
        hvtest::MakeHv470Image(CONNECT_MODE_OFFLINE);
        file = std::make_unique<FILE_EXPORT_PATTERN_HV470>();
        std::memset(file.get(), 0, sizeof *file);
        for (int i = 0; i < kPatternSlotCount; ++i) {
            auto* slot = reinterpret_cast<BYTE*>(&file->Slot[i]);
            // The factor 7 sets slots apart at each byte position and the factor 13 varies bytes
            // within a slot: slot 0 begins 1, 14, 27 and slot 1 begins 8, 21, 34. A copy from the
            // wrong slot or offset therefore cannot pass as the right one.
            for (size_t k = 0; k < kSlotSize; ++k) slot[k] = static_cast<BYTE>(i * 7 + k * 13 + 1);
            // Overwrites the fill only up to the terminator, so pattern bytes remain behind the
            // name. The Present flags stay zero until a test sets them.
            std::snprintf(file->Slot[i].PatternName, 16, "FILE %d", i + 1);
        }
        for (int i = 0; i < kPatternSlotCount; ++i) std::memset(GetPatternDataHv470(i), 0x5C, kSlotSize);
    }
    void TearDown() override {
        SetPaintMsgThread(0);
        FreeGlobalData();
    }
    // Which pattern memories hold which file slot: -1 untouched, else the slot.
    std::vector<int> Memories() const {
        // The comparison skips the raw bytes of the name field, offsets 12 to 27, because what
        // follows the terminator may differ after the name is stored again. Bytes 0 to 11 and
        // everything from 28 on must match exactly.
        std::vector<int> from;
        for (int m = 0; m < kPatternSlotCount; ++m) {
            const PATTERN_SLOT_HV470* mem = GetPatternDataHv470(m);
            int which = -1;
            for (int i = 0; i < kPatternSlotCount; ++i) {
                // The name as a text: SetPatternName stores it afresh.
                if (std::memcmp(mem, &file->Slot[i], 12) == 0 &&
                    std::strncmp(mem->PatternName, file->Slot[i].PatternName, 16) == 0 &&
                    std::memcmp(reinterpret_cast<const BYTE*>(mem) + 28,
                                reinterpret_cast<const BYTE*>(&file->Slot[i]) + 28, kSlotSize - 28) == 0)
                    which = i;
            }
            from.push_back(which);
        }
        return from;
    }
    // Builds the full expected result from (memory, slot) pairs: {{9, 0}} gives 0 at index 9 and
    // -1 elsewhere, so comparing it also proves the other memories untouched.
    static std::vector<int> Only(std::initializer_list<std::pair<int, int>> placed) {
        std::vector<int> v(kPatternSlotCount, -1);
        for (auto [memory, slot] : placed) v[memory] = slot;
        return v;
    }

    // The transfer requests, each as its list of pattern numbers.
    std::vector<std::vector<WORD>> Syncs() const {
        std::vector<std::vector<WORD>> lists;
        for (const auto& call : link.ModeChgCalls()) lists.push_back(call.Patterns);
        return lists;
    }
    static std::vector<WORD> AllPatterns() {
        std::vector<WORD> all(kPatternSlotCount);
        for (int i = 0; i < kPatternSlotCount; ++i) all[i] = WORD(i);
        return all;
    }

    std::unique_ptr<FILE_EXPORT_PATTERN_HV470> file;
    // As a fixture member it exists before SetUp runs and outlives TearDown.
    hvtest::RecordingLink link;
};

}  // namespace

TEST_F(PatternImportTest, AnAllPatternFileIntoOneMemoryTakesTheFirstFlaggedSlot) {
    std::memset(file->Present, 1, 32);
    EXPECT_EQ(ApplyPatternImport(SETTER_FLAGS_OFFLINE, 0, file.get(), 0, 9), 0);
    EXPECT_EQ(Memories(), Only({{9, 0}}));
    EXPECT_STREQ(GetPatternDataHv470(9)->PatternName, "FILE 1");
    EXPECT_TRUE(Syncs().empty());  // offline: no transfer
}

TEST_F(PatternImportTest, AOnePatternFileIntoAllReplacesOnlyItsOwnMemory) {
    file->Present[4] = 1;
    EXPECT_EQ(ApplyPatternImport(SETTER_FLAGS_OFFLINE, 0, file.get(), 4, PATTERN_ALL), 0);
    EXPECT_EQ(Memories(), Only({{4, 4}}));

    // Runs over the result of the first import, so memory 4 is written a second time.
    std::memset(file->Present, 1, 32);
    EXPECT_EQ(ApplyPatternImport(SETTER_FLAGS_OFFLINE, 0, file.get(), 0, PATTERN_ALL), 0);
    std::vector<int> all(kPatternSlotCount);
    for (int i = 0; i < kPatternSlotCount; ++i) all[i] = i;
    EXPECT_EQ(Memories(), all);
}

TEST_F(PatternImportTest, AFileWithoutFlagsImportsNothing) {
    // The image is built offline, so online tests must change the connect mode as well as pass the
    // online flags.
    GetAppData()->ConnectMode = CONNECT_MODE_ONLINE;
    EXPECT_EQ(ApplyPatternImport(SETTER_FLAGS_ONLINE, 0, file.get(), 0, 3), 0);
    EXPECT_EQ(ApplyPatternImport(SETTER_FLAGS_ONLINE, 0, file.get(), 0, PATTERN_ALL), 0);
    EXPECT_EQ(Memories(), Only({}));
    EXPECT_TRUE(Syncs().empty());
    EXPECT_EQ(link.Count(), 0u);
}

TEST_F(PatternImportTest, OnlineTheNamesAreSentAndThePatternsSynchronised) {
    GetAppData()->ConnectMode = CONNECT_MODE_ONLINE;
    file->Present[1] = file->Present[30] = 1;
    EXPECT_EQ(ApplyPatternImport(SETTER_FLAGS_ONLINE, 0, file.get(), 1, PATTERN_ALL), 0);
    EXPECT_EQ(Memories(), Only({{1, 1}, {30, 30}}));
    EXPECT_EQ(link.Count(), 2u);  // one name per imported pattern
    ASSERT_EQ(link.ModeChgCalls().size(), 1u);
    const hvtest::ModeChgCall call = link.ModeChgCalls()[0];
    EXPECT_EQ(call.Kind, "remote");
    EXPECT_EQ(call.Direction, SYNC_DIR_TO_MIXER);
    EXPECT_EQ(call.Kinds, SYNC_KIND_PATTERN);
    EXPECT_EQ(call.EntriesBefore, 2u) << "the names went out first";
    EXPECT_FALSE(call.HeldSender) << "requested after the copies' scopes";

    EXPECT_EQ(ApplyPatternImport(SETTER_FLAGS_ONLINE, 0, file.get(), 30, 7), 0);
    // Importing into all memories requests every pattern number, although only slots 1 and 30 were
    // flagged; a single target requests just its own number.
    EXPECT_THAT(Syncs(), ElementsAre(AllPatterns(), std::vector<WORD>{7}));
    // Either refusal of the transfer gives 1, distinct from 2 for refused arguments and 3 for a
    // name that could not be sent.
    for (int refusal : {MODECHG_BUSY, MODECHG_NOT_CONNECTED}) {
        link.ModeChgResult = refusal;
        EXPECT_EQ(ApplyPatternImport(SETTER_FLAGS_ONLINE, 0, file.get(), 30, 7), 1) << refusal;
    }
}

TEST_F(PatternImportTest, ANameThatCannotBeSentStopsTheImportAndIsReported) {
    GetAppData()->ConnectMode = CONNECT_MODE_ONLINE;
    std::memset(file->Present, 1, 32);
    link.RefuseFrom = 2;
    EXPECT_EQ(ApplyPatternImport(SETTER_FLAGS_ONLINE, 0, file.get(), 0, PATTERN_ALL), 3);
    // Memory 2 already holds its slot, name included, when its send is refused: the local copy is
    // not rolled back, later slots are not reached and no transfer is requested.
    EXPECT_EQ(Memories(), Only({{0, 0}, {1, 1}, {2, 2}}));
    EXPECT_TRUE(Syncs().empty());
}

TEST_F(PatternImportTest, ANameWithoutTerminatorIsCutTo15Characters) {
    file->Present[0] = 1;
    std::memset(file->Slot[0].PatternName, 'N', 16);
    EXPECT_EQ(ApplyPatternImport(SETTER_FLAGS_OFFLINE, 0, file.get(), 0, 2), 0);
    // Reads all 16 bytes rather than stopping at a terminator, so the zero in the last position is
    // itself checked.
    EXPECT_EQ(std::string(GetPatternDataHv470(2)->PatternName, 16), std::string(15, 'N') + '\0');
}

TEST_F(PatternImportTest, RefusedArgumentsAndOtherModelsChangeNothing) {
    std::memset(file->Present, 1, 32);
    for (auto [src, target] : {std::pair{0, 33}, {0, -1}, {32, 5}, {-1, 5}})
        EXPECT_EQ(ApplyPatternImport(SETTER_FLAGS_OFFLINE, 0, file.get(), src, target), 2) << src << " " << target;
    // The arguments below are valid for the HV470, so the model kind alone causes this refusal.
    GetAppData()->ModelKind = MODEL_KIND_HV680;
    EXPECT_EQ(ApplyPatternImport(SETTER_FLAGS_OFFLINE, 0, file.get(), 0, PATTERN_ALL), 2);
    EXPECT_EQ(Memories(), Only({}));
}
