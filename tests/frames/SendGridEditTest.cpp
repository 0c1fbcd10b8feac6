// The in-place editors of both send grids: typed texts to the committed cell
// text and level, Escape, and texts that commit nothing: a text that is no
// number shows the application's error box, and no exception leaves the grid.
#include "BoxRecorder.h"
#include "SendGridSupport.h"

using namespace sendtest;
using hvtest::Dsp470OfCh;

namespace {

struct Typed {
    const char* text;
    const char* cell;  // the committed text; null: nothing committed
    int level;
    const char* error = nullptr;  // the error box's text, for a text that is no number
};

// From a cell showing -12.0dB (level 145). A text gets its "+" before the
// number is read, and the box names the text so.
const Typed kTyped[] = {
    {"11", "+10", 255},
    {"-118", "inf", 0},
    {"3dB", "+3", 220},
    {"0", "0", 205},
    {"inf", "inf", 0},
    {"-112.5", "-112.5", 2},
    {"+9.8", "+9.8", 254},
    {"-20.1", "-20.1", 105},
    {"abc", nullptr, 0, "'+abc' is not a valid floating point value."},
    {"", nullptr, 0, "'+' is not a valid floating point value."},
    {"1.2.3", nullptr, 0, "'+1.2.3' is not a valid floating point value."},
    {"INF", nullptr, 0, "'+INF' is not a valid floating point value."},
};

// The boxes a commit showed: the error box of a text that is no number, or none.
void ExpectBoxes(const hvtest::BoxRecorder& boxes, const Typed& t) {
    if (!t.error) {
        EXPECT_TRUE(boxes.boxes.empty()) << t.text;
        return;
    }
    ASSERT_EQ(boxes.boxes.size(), 1u) << t.text;
    EXPECT_EQ(boxes.boxes[0].text, t.error);
    EXPECT_EQ(boxes.boxes[0].type, mtError);
    EXPECT_EQ(boxes.boxes[0].buttons, (TMsgDlgButtons{mbOK}));
}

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
        hvtest::BoxRecorder boxes;
        TypeInto(frame->dBEdit, t.text);
        EXPECT_FALSE(frame->EditShown) << t.text;
        ExpectBoxes(boxes, t);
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
        hvtest::BoxRecorder boxes;
        TypeInto(frame->dBEdit, t.text);
        ExpectBoxes(boxes, t);
        if (t.cell) {
            EXPECT_EQ(events, (std::vector<Raised>{{"level", 9, 5, t.level}})) << t.text;
            EXPECT_EQ(Cell(14, 12), t.cell) << t.text;
        } else {
            EXPECT_TRUE(events.empty()) << t.text;
            EXPECT_EQ(Cell(14, 12), "-12.0dB") << t.text;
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
