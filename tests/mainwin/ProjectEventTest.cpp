// The main window's handlers of the project frame: group cells and names
// through the setters (with the group switched on and the trace line of a
// refusal), the project fields in the settings record, the download
// dialog's life, and the frame made at creation and bound at start-up.
#include <gtest/gtest.h>

#include <QTimer>

#include <cstring>
#include <string>
#include <vector>

#include "EditTestSupport.h"
#include "Getdata.h"
#include "Logdownloadwin.h"
#include "Mainoptionevent.h"
#include "Mainwindows.h"
#include "Projectpnl.h"
#include "ScreenMain.h"
#include "SysUtils.h"

using edittest::EditTest;
using edittest::SetNgTraces;

namespace {

class ProjectEvents : public EditTest {
protected:
    // The frame as the main window makes it, its events bound.
    TFmProjectPnl* MakeFrame() {
        maintest::TScreenMain(*main).CreateProjectFrame();
        maintest::TScreenMain(*main).BindProjectFrameEvents();
        auto* frame = FrameAs<TFmProjectPnl>(ProjectFrameOf(*main));
        frame->SetSimpleMode(GetAppData()->ModelKind);
        frame->Refresh();
        return frame;
    }
    // A press on a cell of a group grid, as the grid reports it.
    static void Press(TStringGrid* grid, int col, int row) {
        const TRect r = grid->CellRect(col, row);
        const TPoint p((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
        grid->OnMouseDown(grid, mbLeft, TShiftState(), p.X, p.Y);
    }
    static GST_CMN_CSLSTS_TBL_HV470& Row(int ch) { return GetCurDataHv470()->ChStatus[ch]; }
};

TEST_F(ProjectEvents, TheFrameIsMadeWithTheWindowAndBoundAtStartUp) {
    TFmProjectPnl* frame = MakeFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->Owner(), ClientAreaOf(*main));
    EXPECT_FALSE(frame->Visible()) << "hidden until a view places it";
    EXPECT_TRUE(frame->OnMuteGrpChange && frame->OnFaderGrpChange && frame->OnMuteGrpNameChange &&
                frame->OnFaderGrpNameChange && frame->OnDateTimeChange && frame->OnNameChange && frame->OnNoteChange &&
                frame->OnDownloadClick);
}

TEST_F(ProjectEvents, AMuteCellOfMatrix3SetsItsGroupAndSwitchesTheGroupOn) {
    TFmProjectPnl* frame = MakeFrame();
    GetCurDataHv470()->MuteGrpOn[1] = 0;
    Press(frame->GridMuteGrp, 3, 2);
    EXPECT_EQ(+Row(69).MuteGrp[1], 1);
    EXPECT_EQ(+GetCurDataHv470()->MuteGrpOn[1], 1);
    EXPECT_EQ(+Row(68).MuteGrp[1], 0);
    Press(frame->GridMuteGrp, 3, 2);
    EXPECT_EQ(+Row(69).MuteGrp[1], 0);
    EXPECT_EQ(+GetCurDataHv470()->MuteGrpOn[1], 1);
}

TEST_F(ProjectEvents, MovingMatrix5FromFaderGroup1To3) {
    TFmProjectPnl* frame = MakeFrame();
    for (int g = 0; g < 4; ++g) GetCurDataHv470()->FaderGrpOn[g] = 0;
    Press(frame->GridFaderGrp, 5, 1);
    EXPECT_EQ(+Row(71).FaderGrp, 1);
    EXPECT_EQ(+GetCurDataHv470()->FaderGrpOn[0], 1);
    Press(frame->GridFaderGrp, 5, 3);
    EXPECT_EQ(+Row(71).FaderGrp, 3);
    EXPECT_EQ(+GetCurDataHv470()->FaderGrpOn[2], 1);
    Press(frame->GridFaderGrp, 5, 3);
    EXPECT_EQ(+Row(71).FaderGrp, 0);
}

TEST_F(ProjectEvents, GroupNamesGoThroughTheSetters) {
    GetCurDataHv470()->MuteGrpOn[2] = 0;
    maintest::TScreenMain(*main).EventMuteGrpNameChange(2, "Lobby");
    EXPECT_EQ(std::string(GetCurDataHv470()->MuteGrpName[2]), "Lobby");
    EXPECT_EQ(+GetCurDataHv470()->MuteGrpOn[2], 1);
    maintest::TScreenMain(*main).EventFaderGrpNameChange(0, "Choir");
    EXPECT_EQ(std::string(GetCurDataHv470()->FaderGrpName[0]), "Choir");
}

// The older family's memberships have no setter: each is refused and
// leaves its trace line, and no group is switched on; its names are stored.
TEST_F(ProjectEvents, ARefusalLeavesItsTraceLine) {
    FreshOld(MODEL_KIND_HV680);
    GetCurData()->MuteGrpOn[6] = 0;
    SetNgTraces traces;
    maintest::TScreenMain(*main).EventMuteGrpChange(31, 6, true);
    maintest::TScreenMain(*main).EventFaderGrpChange(3, 2, true);
    maintest::TScreenMain(*main).EventFaderGrpChange(3, 2, false);
    EXPECT_EQ(traces.Take(), (std::vector<std::string>{
                                 "TFmMain::EventMuteGrpChange() channel:31 group:6 value=1",
                                 "TFmMain::EventFaderGrpChange() channel:3 group:3 value=3",
                                 "TFmMain::EventFaderGrpChange() channel:3 group:3 value=0",
                             }));
    EXPECT_EQ(+GetCurData()->MuteGrpOn[6], 0);
    maintest::TScreenMain(*main).EventMuteGrpNameChange(6, "Stage");
    EXPECT_EQ(std::string(GetCurData()->MuteGrpName[6], 5), "Stage");
    EXPECT_EQ(+GetCurData()->MuteGrpOn[6], 1);
    EXPECT_TRUE(traces.Take().empty());
}

TEST_F(ProjectEvents, TheProjectFieldsFillTheSettingsRecord) {
    maintest::TScreenMain(*main).EvtPrjDateTimeChange(
        TDateTime(EncodeDate(2026, 12, 19).Val + EncodeTime(6, 5, 4, 900).Val));
    EXPECT_EQ(std::string(GetAppData()->ProjectDate, 16), std::string("20261219060504\0\0", 16));

    struct Case {
        size_t length;
        size_t stored;
        bool terminated;
    } cases[] = {{5, 5, true}, {127, 127, true}, {128, 128, false}, {200, 128, false}};
    for (const Case& c : cases) {
        std::memset(GetAppData()->ProjectName, 'x', sizeof GetAppData()->ProjectName);
        maintest::TScreenMain(*main).EvtPrjNameChange(AnsiString(std::string(c.length, 'P')));
        const char* field = GetAppData()->ProjectName;
        EXPECT_EQ(std::string(field, c.stored), std::string(c.stored, 'P')) << c.length;
        if (c.terminated) {
            EXPECT_EQ(field[c.stored], 0) << c.length;
        }
    }
    HasDataOf(*main) = 1;
    maintest::TScreenMain(*main).EvtPrjNameChange("Gala");
    EXPECT_NE(FormOf(*main).Caption().ToUtf8().find("Gala"), std::string::npos) << FormOf(*main).Caption().ToUtf8();

    maintest::TScreenMain(*main).EvtPrjNoteChange(AnsiString(std::string(2100, 'n')));
    EXPECT_EQ(std::string(GetAppData()->ProjectComment, 2000), std::string(2000, 'n'));
    maintest::TScreenMain(*main).EvtPrjNoteChange("Line 1\r\nLine 2");
    EXPECT_EQ(std::string(GetAppData()->ProjectComment), "Line 1\r\nLine 2");
}

// The download dialog is shown while a download runs; a second click does
// nothing, Cancel ends and forgets it.
TEST_F(ProjectEvents, TheDownloadDialogLivesUntilItIsCancelled) {
    bool secondClickIgnored = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = WindowsOf(*main).LogDownloadWindow;
        ASSERT_NE(dialog, nullptr);
        maintest::TScreenMain(*main).EvtPrjDownloadClick(nullptr);  // returns at once: one dialog at a time
        secondClickIgnored = WindowsOf(*main).LogDownloadWindow == dialog;
        // Offline a start asks nothing and the dialog stays.
        dialog->FileNameEdit->SetText("show");
        dialog->CtlBtnOkClick(dialog->CtlBtnOk);
        EXPECT_EQ(WindowsOf(*main).LogDownloadWindow, dialog);
        dialog->CtlBtnCancelClick(dialog->CtlBtnCancel);
    });
    maintest::TScreenMain(*main).EvtPrjDownloadClick(nullptr);
    EXPECT_TRUE(secondClickIgnored);
    EXPECT_EQ(WindowsOf(*main).LogDownloadWindow, nullptr);
}

}  // namespace
