// The in-place editors of both send grids: typed texts to the committed cell
// text and level, Escape, and texts that commit nothing (never an error).
#include "SendGridSupport.h"

using namespace sendtest;
using hvtest::Dsp470OfCh;

namespace {

struct Typed {
    const char* text;
    const char* cell;  // the committed text; null: nothing committed
    int level;
};

// From a cell showing -12.0dB (level 145).
const Typed kTyped[] = {
    {"11", "+10", 255},  {"-118", "inf", 0},      {"3dB", "+3", 220},    {"0", "0", 205},
    {"inf", "inf", 0},   {"-112.5", "-112.5", 2}, {"+9.8", "+9.8", 254}, {"-20.1", "-20.1", 105},
    {"abc", nullptr, 0}, {"", nullptr, 0},        {"1.2.3", nullptr, 0}, {"INF", nullptr, 0},
};

constexpr int kMinus12 = 145;

}  // namespace

TEST_F(BusGridTest, TypedLevelsCommitTheirTextAndLevel) {
    for (const Typed& t : kTyped) {
        events.clear();
        Dsp470OfCh(9).Assign.AuxSendLevel[5] = kMinus12;
        Refill();
        ASSERT_EQ(Cell(14, 12), "-12.0dB");
        OpenDbEdit(14, 12);
        EXPECT_EQ(frame->dBEdit->Text().ToUtf8(), "-12.0");
        TypeInto(frame->dBEdit, t.text);
        EXPECT_FALSE(frame->EditShown) << t.text;
        if (t.cell) {
            EXPECT_EQ(events, (std::vector<Raised>{{"level", 9, 5, t.level}})) << t.text;
            EXPECT_EQ(Cell(14, 12), t.cell) << t.text;
        } else {
            EXPECT_TRUE(events.empty()) << t.text;
            EXPECT_EQ(Cell(14, 12), "-12.0dB") << t.text;
        }
    }
}

TEST_F(BusGridTest, EscapeInAnEditorCommitsNothing) {
    Dsp470OfCh(9).Assign.AuxSendLevel[5] = kMinus12;
    Refill();
    OpenDbEdit(14, 12);
    TypeInto(frame->dBEdit, "5", Qt::Key_Escape);
    EXPECT_FALSE(frame->EditShown);
    Click(14, 12);
    ASSERT_TRUE(frame->ComboShown);
    frame->STComboBox->SetItemIndex(0);
    hvtest::KeyClick(frame->STComboBox, Qt::Key_Escape, "\x1b");
    hvtest::Pump();
    EXPECT_FALSE(frame->ComboShown);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(Cell(14, 12), "-12.0dB");

    // The next opening commits again.
    OpenDbEdit(14, 12);
    TypeInto(frame->dBEdit, "5");
    EXPECT_EQ(events, (std::vector<Raised>{{"level", 9, 5, 230}}));
}

TEST_F(BusGridTest, TypedPansCommitTheirRow) {
    hvtest::MakeStereo470(50);
    Dsp470OfCh(9).Assign.AuxSendPan[1] = 16;
    Refill();
    const struct {
        const char* text;
        int pan;
    } cases[] = {{"R3", 19}, {"l16", 0}, {"C", -1}, {"X", -1}, {"R17", -1}};
    for (const auto& c : cases) {
        events.clear();
        Click(10, 12);
        ASSERT_TRUE(frame->ComboShown);
        TypeInto(frame->STComboBox, c.text);
        if (c.pan < 0) EXPECT_TRUE(events.empty()) << c.text;
        else EXPECT_EQ(events, (std::vector<Raised>{{"pan", 9, 3, c.pan}})) << c.text;
        Refill();
    }
}

TEST_F(MtxGridTest, TypedLevelsCommitTheirTextAndLevel) {
    for (const Typed& t : kTyped) {
        events.clear();
        Dsp470OfCh(9).Assign.MtxSendLevel[5] = kMinus12;
        Refill();
        OpenDbEdit(14, 12);
        TypeInto(frame->dBEdit, t.text);
        if (t.cell) {
            EXPECT_EQ(events, (std::vector<Raised>{{"level", 9, 5, t.level}})) << t.text;
            EXPECT_EQ(Cell(14, 12), t.cell) << t.text;
        } else {
            EXPECT_TRUE(events.empty()) << t.text;
        }
    }
}

TEST_F(MtxGridTest, TheOldTextLessItsUnitAndDecimalCommitsNothing) {
    Dsp470OfCh(55).Assign.MtxSendLevel[0] = kMinus12;
    Refill();
    OpenDbEdit(4, 43);
    TypeInto(frame->dBEdit, "-12.");
    EXPECT_TRUE(events.empty());
    OpenDbEdit(4, 43);
    TypeInto(frame->dBEdit, "-12");
    EXPECT_EQ(events, (std::vector<Raised>{{"level", 55, 0, kMinus12}}));
}
