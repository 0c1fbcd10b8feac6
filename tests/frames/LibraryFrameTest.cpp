// The library frame: the names of the four library areas, the pick of an
// entry, and the rule of the Read button.
#include <cstring>
#include <string>
#include <vector>

#include "Getdata.h"
#include "Librarypnl.h"
#include "OptionFrameSupport.h"

using namespace optframetest;

namespace {

// Clears all eight bytes, then copies at most eight characters, so "VOCAL" ends in three zero
// bytes. A name of eight letters fills the field and has no terminator.
void SetName(char (&field)[8], const char* name) {
    std::memset(field, 0, sizeof field);
    std::memcpy(field, name, strnlen(name, sizeof field));
}

class LibraryTest : public FrameTest {
protected:
    // The base runs first: until it has made the scroll box, area is null and the frame would get
    // no owner.
    void SetUp() override {
        FrameTest::SetUp();
        f = new TFmLibraryPnl(area);
    }
    // Row 0 holds the headings, so entry n is read from row n + 1 and lands at index n of the
    // result.
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (int r = 1; r <= 16; ++r) out.push_back(f->CtlGridLib->Cells(1, r).ToUtf8());
        return out;
    }
    // Takes a grid row, not an entry number: ClickRow(4) picks entry 3.
    void ClickRow(int row) {
        const TRect r = f->CtlGridLib->CellRect(1, row);
        hvtest::MouseClick(f->CtlGridLib, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    }
    // The slide is stepped by hand through the timer handler, so the frame is fully open on return
    // without waiting for real time.
    void OpenAt(int kind, int ch) {
        f->Attach(area, 551, 575, kind, ch);
        f->Open();
        TicksUntilIdle(f);
    }
    TFmLibraryPnl* f = nullptr;
};

}  // namespace

TEST_F(LibraryTest, EachModeAndKindListsTheNamesOfItsOwnArea) {
    // Entry 0 of each area named after its area; entry 1 all eight letters;
    // entry 2 without a name.
    SetName(GetLibraryDataHv470()->Entry[0].Name, "EQ470");
    SetName(GetDspLibraryHv470()->Entry[0].Name, "DYN470");
    SetName(GetLibraryData()->Entry[0].Name, "EQOLD");
    SetName(GetDspLibrary()->Entry[0].Name, "DYNOLD");
    // Eight letters leave no zero byte in the field, so a reader that looked for a terminator
    // would run on into the bytes behind the name.
    for (auto* name : {GetLibraryDataHv470()->Entry[1].Name, GetDspLibraryHv470()->Entry[1].Name,
                       GetLibraryData()->Entry[1].Name, GetDspLibrary()->Entry[1].Name})
        std::memcpy(name, "ABCDEFGH", 8);
    for (auto* name : {GetLibraryDataHv470()->Entry[2].Name, GetDspLibraryHv470()->Entry[2].Name,
                       GetLibraryData()->Entry[2].Name, GetDspLibrary()->Entry[2].Name})
        std::memset(name, 0, 8);
    // The last entry checks the far end of the list: index 15 is grid row 16.
    SetName(GetLibraryDataHv470()->Entry[15].Name, "LAST");

    struct Case {
        int mode, kind;
        const char* first;
        const char* title;
    };
    // Mode 3 reads the HV470 areas and mode 1 the other two; kind 1 is the equalizer and kind 2
    // the dynamics. One frame serves all four cases, so each Attach must replace the names of the
    // case before.
    for (const Case& c : {Case{3, 1, "EQ470", "EQUALIZER LIBRARY"}, Case{3, 2, "DYN470", "DYNAMICS LIBRARY"},
                          Case{1, 1, "EQOLD", "EQUALIZER LIBRARY"}, Case{1, 2, "DYNOLD", "DYNAMICS LIBRARY"}}) {
        SCOPED_TRACE(c.first);
        f->SetSimpleMode(c.mode);
        f->Attach(area, 551, 575, c.kind, 5);
        const std::vector<std::string> names = Names();
        EXPECT_EQ(names[0], c.first);
        EXPECT_EQ(names[1], "ABCDEFGH");
        EXPECT_EQ(names[2], "");
        EXPECT_EQ(f->ViewTitle->Caption(), c.title);
    }
    // The loop ends in mode 1, and "LAST" is stored only in the HV470 equalizer area, so the mode
    // goes back before the frame is attached again.
    f->SetSimpleMode(3);
    f->Attach(area, 551, 575, 1, 5);
    EXPECT_EQ(Names()[15], "LAST");

    // A kind of neither library leaves the title empty and the names as they were.
    f->Attach(area, 551, 575, 7, 5);
    EXPECT_EQ(f->ViewTitle->Caption(), "");
    EXPECT_EQ(Names()[0], "EQ470");
}

TEST_F(LibraryTest, AttachShowsTheHeadingsAndPicksTheFirstEntry) {
    SetName(GetDspLibraryHv470()->Entry[0].Name, "VOCAL");
    f->SetSimpleMode(3);
    OpenAt(2, 5);
    // One heading row and sixteen entries.
    EXPECT_EQ(f->CtlGridLib->RowCount(), 17);
    EXPECT_EQ(f->CtlGridLib->ColWidths(0), 30);
    EXPECT_EQ(f->CtlGridLib->ColWidths(1), 166);
    EXPECT_EQ(f->CtlGridLib->Cells(0, 0), "No.");
    EXPECT_EQ(f->CtlGridLib->Cells(1, 0), "Name");
    EXPECT_EQ(f->CtlGridLib->Cells(0, 16), "16");
    EXPECT_EQ(f->LabelNo->Caption(), "No.");
    EXPECT_EQ(f->CfBtnRead->Caption(), "リード");
    EXPECT_EQ(f->CfBtnWrite->Caption(), "ライト");
    EXPECT_EQ(f->CfBtnClear->Caption(), "クリア");
    // The selected number counts from 0, while the label shows it counted from 1.
    EXPECT_EQ(f->GetSelectedNo(), 0);
    EXPECT_EQ(f->ViewTxtNo->Caption(), "1");
    EXPECT_EQ(f->GetEditName(), "VOCAL");
    EXPECT_EQ(f->CtlEditName->MaxLength(), 8);
    EXPECT_EQ(f->CtlEditName->ImeMode(), imDisable);
    EXPECT_EQ(f->LibKind, 2);
    EXPECT_EQ(f->CurCh, 5);
}

TEST_F(LibraryTest, PickingARowShowsItsNumberAndNameAndATypedNameStaysUntilTheNextPick) {
    SetName(GetDspLibraryHv470()->Entry[3].Name, "KICK");
    f->SetSimpleMode(3);
    OpenAt(2, 5);
    ClickRow(4);
    EXPECT_EQ(f->GetSelectedNo(), 3);
    EXPECT_EQ(f->ViewTxtNo->Caption(), "4");
    EXPECT_EQ(f->GetEditName(), "KICK");

    f->CtlEditName->SetFocus();
    // With the old name selected, typing replaces "KICK" instead of adding to it.
    f->CtlEditName->SelectAll();
    hvtest::TypeText(f->CtlEditName, "SNARE-TOP");
    EXPECT_EQ(f->GetEditName(), "SNARE-TO") << "at most eight characters";
    // Channel -1 refreshes the frame without changing the channel.
    f->SetCh(-1);
    EXPECT_EQ(f->GetEditName(), "SNARE-TO") << "a refresh keeps what was typed";
    EXPECT_EQ(f->GetSelectedNo(), 3) << "and the pick";
    // Row 2 is entry 1, which was given no name here, so the typed text gives way to an empty one.
    ClickRow(2);
    EXPECT_EQ(f->GetEditName(), "");
    EXPECT_EQ(f->GetSelectedNo(), 1);
}

TEST_F(LibraryTest, TheEqReadButtonFollowsTheEntryAndTheChannelTheDynamicsOneIsAlwaysOn) {
    f->SetSimpleMode(3);
    auto& lib = *GetLibraryDataHv470();
    // Channel 5 (an input) runs EQ mode 0; entry 0 was stored from an input
    // in mode 0, entry 1 in mode 1, entry 2 from MATRIX 4 in mode 0.
    hvtest::Dsp470OfCh(5).Eq.EqMode = 0;
    // MATRIX 4 runs mode 0 as well, so the later switch to channel 70 alters the kind of channel
    // but not the mode being compared.
    hvtest::Dsp470OfCh(70).Eq.EqMode = 0;
    lib.Entry[0].SrcCh = 3;
    lib.Entry[0].Eq.EqMode = 0;
    lib.Entry[1].SrcCh = 3;
    lib.Entry[1].Eq.EqMode = 1;
    lib.Entry[2].SrcCh = 70;
    lib.Entry[2].Eq.EqMode = 0;

    // Opening picks entry 0: its mode 0 matches channel 5, and its source, channel 3, is an input
    // too.
    OpenAt(1, 5);
    EXPECT_TRUE(f->CfBtnRead->Enabled());
    ClickRow(2);
    EXPECT_FALSE(f->CfBtnRead->Enabled()) << "another EQ mode";
    ClickRow(3);
    EXPECT_FALSE(f->CfBtnRead->Enabled()) << "a MATRIX entry into an input";
    // Entry 2 stays picked from the click above; now its source and the current channel are both
    // 70, and both modes are 0.
    f->SetCh(70);
    EXPECT_TRUE(f->CfBtnRead->Enabled()) << "re-judged for the new channel";
    EXPECT_EQ(f->CurCh, 70);
    // Only the data changes here; the refresh on the next line has to compare the modes anew, 1
    // against the entry's 0.
    hvtest::Dsp470OfCh(70).Eq.EqMode = 1;
    f->SetCh(-1);
    EXPECT_FALSE(f->CfBtnRead->Enabled()) << "and at each refresh";
    EXPECT_TRUE(f->CfBtnWrite->Enabled());
    EXPECT_TRUE(f->CfBtnClear->Enabled());

    f->Attach(area, 551, 575, 2, 5);
    // Entry 1 again, the number that was refused in the equalizer library.
    ClickRow(2);
    EXPECT_TRUE(f->CfBtnRead->Enabled()) << "the dynamics library reads into any channel";
}

TEST_F(LibraryTest, SetChKeepsTheChannelWhenTheNumberIsNotOneOfTheFamily) {
    f->SetSimpleMode(3);
    f->Attach(area, 551, 575, 1, 5);
    // The pairs run in order on one frame, so each kept value depends on the calls before it: 90
    // is refused and leaves 85, while 86 is refused after 0 was taken and leaves 0.
    for (auto [ch, kept] : std::vector<std::pair<int, int>>{{85, 85}, {90, 85}, {-1, 85}, {0, 0}, {86, 0}}) {
        f->SetCh(ch);
        EXPECT_EQ(f->CurCh, kept) << ch;
    }
    // In mode 1 the highest number accepted here is 76, and 77 is refused, though mode 3 took 85.
    f->SetSimpleMode(1);
    for (auto [ch, kept] : std::vector<std::pair<int, int>>{{76, 76}, {80, 76}, {77, 76}, {12, 12}}) {
        f->SetCh(ch);
        EXPECT_EQ(f->CurCh, kept) << ch;
    }
}
