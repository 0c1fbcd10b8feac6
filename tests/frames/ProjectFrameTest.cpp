// The project frame: its three layouts, the group grids filled from the
// data and clicked, the group name edits, the system message list kept to
// its limit, the project fields with the date fallback, and the download
// button's rights.
#include <gtest/gtest.h>

#include <QImage>

#include <cstring>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "Appcfg.h"
#include "Forms.h"
#include "Gdataram.h"
#include "Getdata.h"
#include "GuiInput.h"
#include "Hvcommon.h"
#include "Projectpnl.h"
#include "SetterImage.h"
#include "TestSupport.h"
#include "TextFitGrab.h"

namespace {

// Drives a TFmProjectPnl on a plain form against a freshly made device image, and checks both what
// it draws and what it reports. MakeImage builds the image, the form and the frame in that order
// and hooks the frame's events to vectors, which the tests compare after a refresh, a click or a
// key. Tests that send real mouse or keyboard input call Show first. A second MakeImage inside a
// test changes the device kind and destroys the earlier frame, so grid and data pointers must be
// fetched again after it.
std::string Text(const UnicodeString& s) { return s.ToUtf8(); }
const std::string kMark = "\xE2\x97\x8F";  // "●"

class ProjectFrameTest : public ::testing::Test {
protected:
    void SetUp() override { MakeImage(MODEL_KIND_HV470); }
    void TearDown() override {
        // The form goes first because its frame works on the global data that is freed next.
        form.reset();
        FreeGlobalData();
    }
    void MakeImage(BYTE kind) {
        // The old frame must be gone before the image under it is replaced.
        form.reset();
        if (kind == MODEL_KIND_HV470) hvtest::MakeHv470Image(CONNECT_MODE_OFFLINE);
        else hvtest::MakeOldImage(kind, CONNECT_MODE_OFFLINE);
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(0, 0, 900, 800);
        // The form owns the frame and deletes it; the member is a plain pointer that is no longer
        // valid once the form is reset.
        frame = new TFmProjectPnl(form.get());
        frame->SetParent(form.get());
        frame->OnMuteGrpChange = [this](int c, int g, bool s) { muteEvents.emplace_back(c, g, s); };
        frame->OnFaderGrpChange = [this](int c, int g, bool s) { faderEvents.emplace_back(c, g, s); };
        frame->OnMuteGrpNameChange = [this](int g, AnsiString n) { nameEvents.emplace_back(g, n.c_str()); };
        // Fader group names share the vector with the mute group names and are told apart by an
        // added 100: fader group 0 is recorded as 100, mute group 1 as 1.
        frame->OnFaderGrpNameChange = [this](int g, AnsiString n) { nameEvents.emplace_back(100 + g, n.c_str()); };
        frame->OnDateTimeChange = [this](TDateTime dt) { dates.push_back(dt); };
        frame->OnNameChange = [this](AnsiString t) { names.emplace_back(t.c_str()); };
        frame->OnNoteChange = [this](AnsiString t) { notes.emplace_back(t.c_str()); };
        frame->SetSimpleMode(kind);
        frame->Refresh();
        // The first refresh can itself raise events, for example the date fallback when no project
        // date is stored. Clearing these lists lets a test compare them with its own actions
        // alone.
        muteEvents.clear();
        faderEvents.clear();
        dates.clear();
        names.clear();
        notes.clear();
    }
    void Show() {
        hvtest::ShowActive(form.get());
        hvtest::Pump();
    }
    static TPoint CellCentre(TStringGrid* g, int col, int row) {
        const TRect r = g->CellRect(col, row);
        return TPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    }
    static void Click(TStringGrid* g, int col, int row) {
        const TPoint p = CellCentre(g, col, row);
        hvtest::MouseClick(g, p.X, p.Y);
        hvtest::Pump();
    }
    static void DoubleClick(TStringGrid* g, int col, int row) {
        const TPoint p = CellCentre(g, col, row);
        hvtest::MouseDoubleClick(g, p.X, p.Y);
        hvtest::Pump();
    }

    using GroupEvent = std::tuple<int, int, bool>;
    std::unique_ptr<TForm> form;
    TFmProjectPnl* frame = nullptr;
    std::vector<GroupEvent> muteEvents, faderEvents;
    std::vector<std::pair<int, std::string>> nameEvents;
    std::vector<TDateTime> dates;
    std::vector<std::string> names, notes;
};

TEST_F(ProjectFrameTest, TheThreeLayouts) {
    struct Case {
        BYTE mode;
        bool groups;
        int width, sysMsgTop, sysMsgEditTop, sysMsgEditHeight;
        // Columns and rows count the titles too: 17 by 5 is sixteen channels by four groups, 33 by
        // 9 is thirty-two channels by eight groups.
        int columns, firstWidth, otherWidth, rows, faderTop, gridHeight;
        bool download;
    } cases[] = {
        {MODEL_KIND_HV470, true, 781, 387, 413, 50, 17, 154, 37, 5, 124, 81, true},
        {MODEL_KIND_HV680, true, 781, 387, 413, 50, 33, 90, 20, 9, 187, 145, false},
        {MODEL_KIND_HV180, false, 781 - 246, 2, 28, 435, 0, 0, 0, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        // From each layout to each other: a layout leaves nothing of the last.
        for (BYTE before : {MODEL_KIND_HV470, MODEL_KIND_HV180, MODEL_KIND_HV680}) {
            frame->SetSimpleMode(before);
            frame->SetSimpleMode(c.mode);
            EXPECT_EQ(frame->SimpleMode, c.mode);
            EXPECT_EQ(frame->Width(), c.width);
            for (TControl* g :
                 std::vector<TControl*>{frame->LblMuteGrp, frame->GridTitle, frame->GridMuteGrp, frame->GridFaderGrp})
                EXPECT_EQ(g->Visible(), c.groups) << g->Name.ToUtf8();
            EXPECT_EQ(frame->LblSysMsg->Top(), c.sysMsgTop);
            EXPECT_EQ(frame->EdtSysMsg->Top(), c.sysMsgEditTop);
            EXPECT_EQ(frame->EdtSysMsg->Height(), c.sysMsgEditHeight);
            EXPECT_EQ(frame->EdtSysMsg->Width(), c.width);
            // Without the groups the frame and the name edit both lose 246 pixels, so the edit is
            // then 394 wide and the sum is 640 in either case.
            EXPECT_EQ(frame->EdtPrjName->Width() + 246 * !c.groups, 640);
            EXPECT_LE(frame->EdtPrjNote->Left() + frame->EdtPrjNote->Width(), c.width);
            EXPECT_EQ(frame->BtnDownload->Visible(), c.download);
            if (c.download) {
                // The image is offline, so the button is on view but cannot be used.
                EXPECT_FALSE(frame->BtnDownload->Enabled());
            }
            EXPECT_FALSE(frame->BtnLoad->Visible());
            // The layout without groups hides the grids, so the zero sizes in its table row are
            // not compared.
            if (!c.groups) continue;
            for (TStringGrid* g : {frame->GridMuteGrp, frame->GridFaderGrp}) {
                EXPECT_EQ(g->ColCount(), c.columns);
                EXPECT_EQ(g->RowCount(), c.rows);
                EXPECT_EQ(g->ColWidths(0), c.firstWidth);
                EXPECT_EQ(g->ColWidths(c.columns - 1), c.otherWidth);
                EXPECT_EQ(g->Height(), c.gridHeight);
                // Every row and column shows inside the grid.
                const TRect last = g->CellRect(c.columns - 1, c.rows - 1);
                EXPECT_FALSE(last.Right <= last.Left) << "the last cell shows";
                EXPECT_LE(last.Bottom, g->Height());
            }
            EXPECT_EQ(frame->GridFaderGrp->Top(), c.faderTop);
        }
    }
}

TEST_F(ProjectFrameTest, RefreshShowsTheGroupsOfTheMatrixChannels) {
    GST_CMN_CURRENT_DATA_FMT_HV470* cur = GetCurDataHv470();
    std::memcpy(cur->MuteGrpName[1], "SpeakersAndMore!", 16);  // 16 bytes, no zero
    std::memcpy(cur->FaderGrpName[0], "Hall", 5);
    // MuteGrp holds one flag per group, indexed from 0, while FaderGrp below holds a single group
    // number counted from 1. So MuteGrp[1] marks row 2, but a FaderGrp of 3 marks row 3. Channel
    // 67 is the grid's column 1, which puts 67 + 2 in column 3.
    cur->ChStatus[67 + 2].MuteGrp[1] = 1;   // MATRIX 3 in mute group 2
    cur->ChStatus[67 + 15].MuteGrp[3] = 1;  // MATRIX 16 in mute group 4
    cur->ChStatus[67 + 4].FaderGrp = 3;     // MATRIX 5 in fader group 3
    cur->ChStatus[4].MuteGrp[0] = 1;        // INPUT 5: no column of the HV470's grid
    frame->Refresh();
    TStringGrid* mute = frame->GridMuteGrp;
    TStringGrid* fader = frame->GridFaderGrp;
    EXPECT_EQ(Text(mute->Cells(0, 0)), LoadResStr(3912).ToUtf8());
    EXPECT_EQ(Text(fader->Cells(0, 0)), LoadResStr(3913).ToUtf8());
    EXPECT_EQ(Text(frame->GridTitle->Cells(1, 0)), LoadResStr(3915).ToUtf8());
    EXPECT_EQ(Text(mute->Cells(1, 0)), "1");
    EXPECT_EQ(Text(mute->Cells(16, 0)), "16");
    // A title is the group number from 1 and then the name, of which only the first eight of the
    // sixteen stored characters appear.
    EXPECT_EQ(Text(mute->Cells(0, 2)), " 2 Speakers");
    EXPECT_EQ(Text(fader->Cells(0, 1)), " 1 Hall");
    for (int col = 1; col <= 16; ++col)
        for (int g = 1; g <= 4; ++g) {
            // Every cell is compared, not just the marked ones, so a mark in a wrong place fails
            // too, such as one drawn for INPUT 5.
            const bool muteMark = (col == 3 && g == 2) || (col == 16 && g == 4);
            EXPECT_EQ(Text(mute->Cells(col, g)), muteMark ? kMark : "") << col << "/" << g;
            EXPECT_EQ(Text(fader->Cells(col, g)), col == 5 && g == 3 ? kMark : "") << col << "/" << g;
        }

    // The older family: the 32 inputs and eight groups.
    MakeImage(MODEL_KIND_HV680);
    // MakeImage has deleted the earlier frame, so mute and fader no longer point to live grids;
    // from here on the grids are reached through frame. This device kind also keeps its data in
    // another structure.
    GST_CMN_CURRENT_DATA_FMT* old = GetCurData();
    std::memcpy(old->MuteGrpName[7], "Stage", 6);
    old->ChStatus[31].MuteGrp[7] = 1;
    old->ChStatus[0].FaderGrp = 8;
    frame->Refresh();
    EXPECT_EQ(Text(frame->GridMuteGrp->Cells(0, 8)), " 8 Stage");
    EXPECT_EQ(Text(frame->GridMuteGrp->Cells(32, 0)), "32");
    EXPECT_EQ(Text(frame->GridMuteGrp->Cells(32, 8)), kMark);
    EXPECT_EQ(Text(frame->GridFaderGrp->Cells(1, 8)), kMark);
    // The stored 8 is the row itself and not an index from 0, so row 7 must stay empty.
    EXPECT_EQ(Text(frame->GridFaderGrp->Cells(1, 7)), "");
}

TEST_F(ProjectFrameTest, GroupCellClicksReportAndMark) {
    Show();
    TStringGrid* mute = frame->GridMuteGrp;
    TStringGrid* fader = frame->GridFaderGrp;
    // Title cells do nothing.
    Click(mute, 0, 2);
    Click(mute, 3, 0);
    Click(fader, 0, 1);
    EXPECT_TRUE(muteEvents.empty());
    EXPECT_TRUE(faderEvents.empty());

    Click(mute, 3, 2);
    Click(mute, 3, 2);
    // Events count from 0 without the title cells: column 3, row 2 is reported as channel 2, group
    // 1. The second click on the same cell takes the channel out again.
    EXPECT_EQ(muteEvents, (std::vector<GroupEvent>{{2, 1, true}, {2, 1, false}}));
    EXPECT_EQ(Text(mute->Cells(3, 2)), "");

    // MATRIX 5 into group 1, then to group 3: group 1 is left first.
    Click(fader, 5, 1);
    Click(fader, 5, 3);
    EXPECT_EQ(faderEvents, (std::vector<GroupEvent>{{4, 0, true}, {4, 0, false}, {4, 2, true}}));
    int marks = 0;
    // A channel can be in only one fader group, so the whole column is counted to catch a mark
    // left behind by the move.
    for (int g = 1; g <= 4; ++g) marks += Text(fader->Cells(5, g)) == kMark;
    EXPECT_EQ(marks, 1);
    EXPECT_EQ(Text(fader->Cells(5, 3)), kMark);
    // A click on the marked cell clears it.
    faderEvents.clear();
    Click(fader, 5, 3);
    EXPECT_EQ(faderEvents, (std::vector<GroupEvent>{{4, 2, false}}));
    EXPECT_EQ(Text(fader->Cells(5, 3)), "");
}

// MuteEditGroup and FaderEditGroup hold the group whose name is being edited, counted from 0, or
// -1 while no edit is open. The test takes the edits through each way of closing: Enter, Escape
// and loss of focus.
TEST_F(ProjectFrameTest, AGroupNameEditReportsOnEnterOnly) {
    std::memcpy(GetCurDataHv470()->MuteGrpName[1], "Lobby", 6);
    frame->Refresh();
    Show();
    TStringGrid* mute = frame->GridMuteGrp;
    DoubleClick(mute, 3, 2);  // not a title cell
    EXPECT_EQ(frame->MuteEditGroup, -1);
    DoubleClick(mute, 0, 2);
    ASSERT_EQ(frame->MuteEditGroup, 1);
    TEdit* edit = frame->EditMuteGrp;
    ASSERT_TRUE(edit->Visible());
    EXPECT_EQ(Text(edit->Text()), "Lobby");
    // CellRect counts from the grid's own corner, so the grid's Top is added to get the place on
    // the frame, and one line width more for the grid line.
    EXPECT_EQ(edit->Top(), mute->CellRect(0, 2).Top + mute->Top() + mute->GridLineWidth());
    EXPECT_EQ(edit->Width(), 140);
    EXPECT_EQ(edit->MaxLength(), 8);
    // A double click while the edit is open opens nothing more.
    frame->GridMuteGrpDblClick(mute);
    EXPECT_EQ(frame->MuteEditGroup, 1);
    EXPECT_TRUE(nameEvents.empty());

    hvtest::KeyClick(edit, Qt::Key_End);
    hvtest::TypeText(edit, "\u00e9");  // above code 128: refused
    EXPECT_EQ(Text(edit->Text()), "Lobby");
    hvtest::TypeText(edit, " AB9");  // the ninth character is past the limit
    EXPECT_EQ(Text(edit->Text()), "Lobby AB");
    hvtest::KeyClick(edit, Qt::Key_Return);
    hvtest::Pump();
    // Exactly one report is expected: closing the edit after Enter also takes the focus from it,
    // and that must not send the name a second time.
    EXPECT_EQ(nameEvents, (std::vector<std::pair<int, std::string>>{{1, "Lobby AB"}}));
    // The report carries the bare name, while the title cell gets the group number put in front
    // again.
    EXPECT_EQ(Text(mute->Cells(0, 2)), " 2 Lobby AB");
    EXPECT_FALSE(edit->Visible());
    EXPECT_EQ(frame->MuteEditGroup, -1);

    // Escape closes without a report and leaves the title.
    nameEvents.clear();
    DoubleClick(frame->GridFaderGrp, 0, 4);
    ASSERT_EQ(frame->FaderEditGroup, 3);
    hvtest::TypeText(frame->EditFaderGrp, "X");
    hvtest::KeyClick(frame->EditFaderGrp, Qt::Key_Escape);
    hvtest::Pump();
    EXPECT_TRUE(nameEvents.empty());
    EXPECT_EQ(frame->FaderEditGroup, -1);
    EXPECT_FALSE(frame->EditFaderGrp->Visible());
    // The typed "X" is dropped; a group with an empty name shows its number and the space after
    // it.
    EXPECT_EQ(Text(frame->GridFaderGrp->Cells(0, 4)), " 4 ");

    // Leaving the edit commits it, as Enter does.
    DoubleClick(frame->GridFaderGrp, 0, 1);
    hvtest::TypeText(frame->EditFaderGrp, "FOH");
    frame->EdtPrjName->SetFocus();
    hvtest::Pump();
    EXPECT_EQ(nameEvents, (std::vector<std::pair<int, std::string>>{{100, "FOH"}}));
}

TEST_F(ProjectFrameTest, TheSystemMessagesKeepToTheirLimit) {
    TMemo* memo = frame->EdtSysMsg;
    for (int i = 0; i < 1001; ++i) frame->AddSysMsg(AnsiString(std::string("line ") + std::to_string(i)));
    // AddSysMsg only appends and starts the timer. The lines over the limit go when the timer
    // fires, so the memo may hold more than 1000 until then.
    EXPECT_TRUE(frame->TimerSysMsg->Enabled());
    EXPECT_EQ(frame->TimerSysMsg->Interval(), 300u);
    EXPECT_EQ(memo->Lines()->Count(), 1001);
    // The handler is called directly instead of waiting out the 300 ms; it must also stop the
    // timer.
    frame->TimerSysMsgTimer(frame->TimerSysMsg);
    EXPECT_FALSE(frame->TimerSysMsg->Enabled());
    ASSERT_EQ(memo->Lines()->Count(), 1000);
    EXPECT_EQ(Text(memo->Lines()->Strings(0)), "line 1");
    EXPECT_EQ(Text(memo->Lines()->Strings(999)), "line 1000");

    // A selection in the middle keeps its place in its line while the
    // lines before it go.
    const int lineStart = static_cast<int>(memo->Perform(EM_LINEINDEX, 500, 0));
    memo->SetSelStart(lineStart + 2);
    memo->SetSelLength(3);
    ASSERT_EQ(Text(memo->SelText()), "ne ");
    for (int i = 0; i < 5; ++i) frame->AddSysMsg(AnsiString(std::string("more ") + std::to_string(i)));
    EXPECT_EQ(Text(memo->SelText()), "ne ") << "a new line leaves the selection";
    frame->TimerSysMsgTimer(frame->TimerSysMsg);
    ASSERT_EQ(memo->Lines()->Count(), 1000);
    EXPECT_EQ(Text(memo->Lines()->Strings(0)), "line 6");
    EXPECT_EQ(Text(memo->SelText()), "ne ");
    // Five lines went from the top, so the selected line moved from 500 to 495. The selection's
    // start must drop by the length of the removed text, or it would mark other characters.
    EXPECT_EQ(memo->SelStart(), static_cast<int>(memo->Perform(EM_LINEINDEX, 495, 0)) + 2);
    EXPECT_EQ(Text(memo->Lines()->Strings(495)), "line 501");

    // A caret at the end stays at the end.
    memo->SetSelStart(memo->GetText().Length());
    for (int i = 0; i < 3; ++i) frame->AddSysMsg("tail");
    frame->TimerSysMsgTimer(frame->TimerSysMsg);
    EXPECT_EQ(memo->Lines()->Count(), 1000);
    // Three lines are added and three removed, so the caret has to follow the new end of the text
    // and not keep its old position.
    EXPECT_EQ(memo->SelStart() + memo->SelLength(), memo->GetText().Length());
}

TEST_F(ProjectFrameTest, TheProjectDateFallsBackToNow) {
    struct Case {
        const char* field;  // the 16 bytes' text
        bool stored;
    } cases[] = {{"", false},
                 {"00000101000000", false},
                 {"20241399120000", false},
                 {"2024031512345", false},
                 {"20240315123456", true}};
    // The field is read as year, month, day, hour, minute and second, 14 digits in all. The first
    // four cases fail on an empty text, the year 0000, month 13 with day 99, and a text one digit
    // short.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // The copy below brings no terminating zero, so the field is cleared first; otherwise
        // digits of the case before would fill up a shorter text.
        std::memset(GetAppData()->ProjectDate, 0, 16);
        std::memcpy(GetAppData()->ProjectDate, c.field, std::strlen(c.field));
        dates.clear();
        const double before = Now().Val;
        frame->Refresh();
        if (c.stored) {
            // A date that could be read is shown without a report, whereas the fallback to the
            // present time is reported once.
            EXPECT_TRUE(dates.empty());
            EXPECT_NEAR(frame->PrjDate->Date().Val, EncodeDate(2024, 3, 15).Val, 1e-9);
            WORD h, m, s, ms;
            DecodeTime(frame->PrjTime->DateTime(), h, m, s, ms);
            // Compared as seconds of the day, 45296 for 12:34:56, which leaves the milliseconds
            // out.
            EXPECT_EQ(h * 3600 + m * 60 + s, 12 * 3600 + 34 * 60 + 56);
        } else {
            ASSERT_EQ(dates.size(), 1u);
            // A TDateTime counts days, so 1.0 / 86400 is one second of slack, enough for a time
            // that was cut to whole seconds.
            EXPECT_GE(dates[0].Val, before - 1.0 / 86400);
            EXPECT_LE(dates[0].Val, Now().Val + 1.0 / 86400);
        }
    }
}

TEST_F(ProjectFrameTest, TheProjectFieldsShowAndReportTheirTexts) {
    {
        // Made without an image refresh or a SetSimpleMode call, this frame shows the state its
        // constructor leaves.
        TFmProjectPnl fresh(nullptr);
        EXPECT_EQ(Text(fresh.EdtPrjName->Text()), LoadResStr(3910).ToUtf8());
        // Searching backwards from position 0 can only match at the start, so this checks a
        // prefix; the note may hold more after the resource text.
        EXPECT_EQ(Text(fresh.EdtPrjNote->GetText()).rfind(LoadResStr(3911).ToUtf8(), 0), 0u);
        EXPECT_EQ(fresh.MuteEditGroup, -1);
        EXPECT_EQ(fresh.SimpleMode, 1);
        EXPECT_FALSE(fresh.BtnDownload->Enabled());
        EXPECT_TRUE(fresh.EdtSysMsg->ReadOnly());
    }
    EXPECT_EQ(frame->EdtPrjName->MaxLength(), 64);
    EXPECT_EQ(frame->EdtPrjNote->MaxLength(), 1000);
    // A full field has no terminating zero: its length is the limit.
    std::memset(GetAppData()->ProjectName, 'N', 128);
    std::memset(GetAppData()->ProjectComment, 0, 2000);
    std::memcpy(GetAppData()->ProjectComment, "Rehearsal", 9);
    frame->Refresh();
    // MaxLength limits typing, not a text set by the program, so all 128 characters appear in an
    // edit limited to 64.
    EXPECT_EQ(Text(frame->EdtPrjName->Text()), std::string(128, 'N'));
    // Filling the edits raises their change events, so a refresh alone reports the name and the
    // note, once each.
    EXPECT_EQ(names, (std::vector<std::string>{std::string(128, 'N')}));
    EXPECT_EQ(notes, (std::vector<std::string>{"Rehearsal"}));

    // A repaint while the operator types in the name leaves the caret.
    std::memset(GetAppData()->ProjectName, 0, 128);
    std::memcpy(GetAppData()->ProjectName, "Festival", 8);
    // The edit is given the same text as the data, so Refresh has nothing to change. Writing the
    // text again would lose the caret position set below.
    frame->EdtPrjName->SetText("Festival");
    frame->EdtPrjName->SetSelStart(3);
    frame->Refresh();
    EXPECT_EQ(frame->EdtPrjName->SelStart(), 3);

    frame->EdtPrjName->SetText("Hall \u30a2");
    // The event carries an AnsiString, so the expected text goes through the same conversion
    // instead of being spelled out.
    EXPECT_EQ(names.back(), AnsiString(UnicodeString("Hall \u30a2")).c_str()) << "as 8-bit text";
    frame->PrjTime->SetDateTime(EncodeTime(7, 8, 9, 0));
    frame->PrjDate->SetDateTime(EncodeDate(2025, 1, 2));
    dates.clear();
    frame->PrjDateChange(frame->PrjDate);
    ASSERT_EQ(dates.size(), 1u);
    // The report joins the two pickers: whole days from the date, the day's fraction from the
    // time. The tolerance of 1e-6 days is under a tenth of a second.
    EXPECT_NEAR(dates[0].Val, EncodeDate(2025, 1, 2).Val + EncodeTime(7, 8, 9, 0).Val, 1e-6);
}

TEST_F(ProjectFrameTest, TheDownloadButtonServesOnlineOnly) {
    int clicks = 0;
    frame->OnDownloadClick = [&](TObject* s) {
        // The sender passed on is the frame, not the button that was clicked.
        EXPECT_EQ(s, frame);
        ++clicks;
    };
    frame->UpdatePermit();
    EXPECT_FALSE(frame->BtnDownload->Enabled());
    // Calling the handler directly goes round the disabled button, so this shows that the handler
    // itself refuses while offline.
    frame->BtnDownloadClick(frame->BtnDownload);
    EXPECT_EQ(clicks, 0);
    GetAppData()->ConnectMode = CONNECT_MODE_ONLINE;
    frame->UpdatePermit();
    EXPECT_TRUE(frame->BtnDownload->Enabled());
    frame->BtnDownloadClick(frame->BtnDownload);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ProjectFrameTest, Gallery) {
    GST_CMN_CURRENT_DATA_FMT_HV470* cur = GetCurDataHv470();
    std::memcpy(cur->MuteGrpName[0], "Speaker", 8);
    std::memcpy(cur->FaderGrpName[1], "Mics", 5);
    // Channel 67 in mute group 0 lands in column 1, row 1, the cell whose pixel is checked below.
    cur->ChStatus[67].MuteGrp[0] = 1;
    cur->ChStatus[69].MuteGrp[2] = 1;
    cur->ChStatus[70].FaderGrp = 2;
    for (int i = 0; i < 6; ++i)
        frame->AddSysMsg(AnsiString(std::string("2026/12/19 06:0") + std::to_string(i) + " event"));
    frame->Refresh();
    Show();
    std::vector<QImage> shots{hvtest::GrabTextsWhole(frame, "ProjectFrameTest frame")};
    // This reference holds only until the next push_back, which may move the vector's storage, so
    // it is read before the other pictures are added.
    const QImage& shot = shots[0];
    const TRect marked = frame->GridMuteGrp->CellRect(1, 1);
    // CellRect counts from the grid's corner but the picture from the frame's, hence the added
    // Left and Top. The point is the middle of the cell, where the mark is drawn.
    const int x = frame->GridMuteGrp->Left() + (marked.Left + marked.Right) / 2;
    const int y = frame->GridMuteGrp->Top() + (marked.Top + marked.Bottom) / 2;
    EXPECT_LT(QColor(shot.pixel(x, y)).lightness(), 60) << "the mark fills its cell";
    MakeImage(MODEL_KIND_HV680);
    // The data is fetched again because cur belonged to the image that MakeImage has just
    // replaced.
    GetCurData()->ChStatus[3].MuteGrp[5] = 1;
    frame->Refresh();
    Show();
    shots.push_back(hvtest::GrabTextsWhole(frame, "ProjectFrameTest frame"));
    MakeImage(MODEL_KIND_HV180);
    Show();
    shots.push_back(hvtest::GrabTextsWhole(frame, "ProjectFrameTest frame"));
    ASSERT_TRUE(hvtest::SideBySide(shots).save(hvtest::BuildFilePath("frames-project.png")));
}

}  // namespace
