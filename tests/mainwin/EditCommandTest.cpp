// The Edit menu's and the popup menu's commands on the active channel: the
// section pastes (each item its own section, the crossed names included),
// the block defaults after their question, Undo afterwards, the commands of
// a focused text control, and the popup's screens.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "BoxRecorder.h"
#include "Clrdata.h"
#include "CommandMain.h"
#include "Getdata.h"
#include "HostingMain.h"
#include "Hvclipboard.h"
#include "Hvcommon.h"
#include "Hvmixercomm.h"
#include "Initdata.h"
#include "MainWindowFixture.h"
#include "Mainmenu.h"
#include "Mainviewstate.h"
#include "SetterImage.h"
#include "StdCtrls.h"
#include "TestSupport.h"

using hvtest::Dsp470OfCh;

namespace {

// The commands are reached in two ways: through a menu item found by name, which also tests that
// the item is wired to its handler, and directly through the command object.
class EditCommands : public hvtest::MainFormTest<> {
protected:
    void SetUp() override {
        hvtest::MakeHv470Image(CONNECT_MODE_OFFLINE);
        main = maintest::NewHostingMain(&calls);
        Cmd().Clipboard() = new THvClipboard();
        ViewStateOf(*main).SetViewMode(0);
        ViewStateOf(*main).SetViewTab(0);
    }
    // The channels hold the model's defaults, every value one the setters
    // take, so that an undo through them writes back exactly what was there.
    static void Defaults() {
        // The image is made anew, then filled with defaults. The view state and the clipboard
        // belong to the window, so they outlast this call.
        hvtest::MakeHv470Image(CONNECT_MODE_OFFLINE);
        InitMixerData(MODEL_KIND_HV470, 1);
        SetDefaultData();
    }
    // A channel whose EQ and dynamics differ from the defaults.
    static void Distinct(int ch) {
        // Only dynamics and EQ values are changed here. The ratio 7 and the gain 40 are the marks
        // the tests look for after a paste or a reset.
        GST_CMN_DSPCTL_DSP_INFO_HV470& d = Dsp470OfCh(ch);
        d.Dynamics.DynCompSw = 1;
        d.Dynamics.DynCompRatio = 7;
        d.Dynamics.DynCompRls = 28;
        d.Dynamics.DynGateSw = 1;
        d.Eq.EqSw = 1;
        d.Eq.EqBand[1].Gain = 40;
    }
    TMenuItem* Item(const char* name) { return MenusOf(*main).Item(name); }
    maintest::TCommandMain Cmd() { return maintest::TCommandMain(*main); }
    TForm& Form() { return FormOf(*main); }

    maintest::Calls calls;
};

// Compares the whole record byte by byte, so a change in a field no test names is found too.
bool SameRecord(const GST_CMN_DSPCTL_DSP_INFO_HV470& a, const GST_CMN_DSPCTL_DSP_INFO_HV470& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

// Each case copies one channel, makes another one active, pastes through the item and undoes it.
// The undo record tells which section was pasted, also for the sends and the MATRIX mixing, where
// Distinct leaves no mark.
TEST_F(EditCommands, EachPasteItemPastesItsSectionOntoTheActiveChannelAndUndoRestores) {
    struct Case {
        const char* item;
        DWORD section;
        int from, to;
    } cases[] = {
        {"UIMenuEditPaste", PASTE_ALL, 4, 6},
        {"UIMenuEditPasteFilEq", PASTE_FLT_EQ, 4, 6},
        {"UIMenuEditPasteDyn", PASTE_DYN, 4, 6},
        {"UIMenuEditPasteMix", PASTE_BUS_SEND, 4, 6},  // its name says Mix: it pastes the BUS sends
        {"UIMenuEditPasteBus", PASTE_MTX_SEND, 4, 6},  // its name says Bus: it pastes the MATRIX sends
        {"UIMenuEditPasteMtrx", PASTE_MTX_MIXING, 67, 69},
        {"UIPopupPaste", PASTE_ALL, 4, 6},
        {"UIPopupPasteFltEq", PASTE_FLT_EQ, 4, 6},
        {"UIPopupPasteDyn", PASTE_DYN, 4, 6},
        {"UIPopupPasteMix", PASTE_BUS_SEND, 4, 6},
        {"UIPopupPasteBus", PASTE_MTX_SEND, 4, 6},
        {"UIPopupPasteMtrx", PASTE_MTX_MIXING, 67, 69},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        Defaults();
        Distinct(c.from);
        // Taken after the defaults and before the paste: this is the state Undo must bring back,
        // byte for byte.
        const GST_CMN_DSPCTL_DSP_INFO_HV470 before = Dsp470OfCh(c.to);
        // The tab must fit the channel: 4 is below 48 and selects tab 0, while 67 selects tab 3.
        ViewStateOf(*main).SetViewTab(c.from < 48 ? 0 : 3);
        ViewStateOf(*main).SetTabActChNum(ViewStateOf(*main).ViewTab(), c.from);
        Item("UIPopupCopy")->Click();
        // Copy and paste both work on the active channel, so it has to move from source to
        // destination between the two clicks, for example from 4 to 6.
        ViewStateOf(*main).SetTabActChNum(ViewStateOf(*main).ViewTab(), c.to);
        Item(c.item)->Click();
        EXPECT_EQ(Cmd().Clipboard()->UndoHead().OpType, CH_OP_PASTE);
        // All: the sections an input takes.
        const DWORD taken = PASTE_FLT_EQ | PASTE_DYN | PASTE_BUS_SEND | PASTE_MTX_SEND;
        // Pasting all onto an input is recorded as the four sections it takes, without the MATRIX
        // mixing; a single section is recorded as itself.
        EXPECT_EQ(Cmd().Clipboard()->UndoHead().OpDetail, c.section == PASTE_ALL ? taken : c.section);
        if (c.section & PASTE_FLT_EQ) {
            EXPECT_EQ(+Dsp470OfCh(c.to).Eq.EqBand[1].Gain, 40);
        }
        if (c.section & PASTE_DYN) {
            EXPECT_EQ(+Dsp470OfCh(c.to).Dynamics.DynCompRatio, 7);
        }
        // Checked only for the filter and EQ paste: the source's ratio 7 must not come along with
        // the gain.
        if (c.section == PASTE_FLT_EQ) {
            EXPECT_NE(+Dsp470OfCh(c.to).Dynamics.DynCompRatio, 7) << "nothing more";
        }
        Item("UIMenuEditUndo")->Click();
        EXPECT_TRUE(SameRecord(Dsp470OfCh(c.to), before)) << "Undo puts the channel back";
    }
}

TEST_F(EditCommands, APopupDefaultAsksResetsTheActiveChannelAndUndoRestores) {
    struct Case {
        const char* item;
        DWORD subKind;
    } cases[] = {
        {"UIPopupDefaultDyn", CH_CLEAR_DYN},
        {"UIPopupDefaultFileQ", CH_CLEAR_FLT_EQ},
        {"UIPopupDefaultAll", CH_CLEAR_ALL},
    };
    // Set once for all cases, since Defaults renews the mixer data but not the view state.
    ViewStateOf(*main).SetTabActChNum(0, 6);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        Defaults();
        // Channel 6 is moved off the defaults first; otherwise a reset would change nothing that
        // could be seen.
        Distinct(6);
        const GST_CMN_DSPCTL_DSP_INFO_HV470 edited = Dsp470OfCh(6);
        // A copy, not a reference, so that it can show whether the cancelled command touched the
        // record.
        const CH_UNDO_HEAD undo = Cmd().Clipboard()->UndoHead();
        {
            // The inner block ends this recorder before the one that answers OK is made.
            hvtest::BoxRecorder cancel(mrCancel);
            Item(c.item)->Click();
            // An assertion that stops the test, because the next lines read the first box.
            ASSERT_EQ(cancel.boxes.size(), 1u);
            EXPECT_EQ(cancel.boxes[0].text, LoadResStr(7062).ToUtf8());
            EXPECT_EQ(cancel.boxes[0].buttons, TMsgDlgButtons() << mbOK << mbCancel);
        }
        EXPECT_TRUE(SameRecord(Dsp470OfCh(6), edited)) << "Cancel changes nothing";
        EXPECT_EQ(std::memcmp(&undo, &Cmd().Clipboard()->UndoHead(), sizeof undo), 0) << "nor the undo record";

        hvtest::BoxRecorder ok(mrOk);
        Item(c.item)->Click();
        // The question is the one box expected; a second would be a failure message.
        EXPECT_EQ(ok.boxes.size(), 1u) << "no failure to report";
        if (c.subKind == CH_CLEAR_DYN) {
            EXPECT_NE(+Dsp470OfCh(6).Dynamics.DynCompRatio, 7);
        }
        if (c.subKind == CH_CLEAR_FLT_EQ) {
            EXPECT_NE(+Dsp470OfCh(6).Eq.EqBand[1].Gain, 40);
        }
        // Resetting the dynamics must leave the gain of 40 that Distinct gave the EQ.
        if (c.subKind == CH_CLEAR_DYN) {
            EXPECT_EQ(+Dsp470OfCh(6).Eq.EqBand[1].Gain, 40) << "the EQ stays";
        }
        EXPECT_EQ(Cmd().Clipboard()->UndoHead().OpType, CH_OP_CLEAR);
        EXPECT_EQ(Cmd().Clipboard()->UndoHead().OpDetail, c.subKind);
        Cmd().UIMenuEditUndoClick(nullptr);
        // Undo returns to the edited values from before the reset, not to the defaults.
        EXPECT_TRUE(SameRecord(Dsp470OfCh(6), edited));
    }
}

TEST_F(EditCommands, AFocusedTextControlTakesTheCommandsInsteadOfTheChannel) {
    auto* edit = new TEdit(&Form());
    edit->SetParent(&Form());
    edit->SetText("fader label");
    auto* sysMsg = new TMemo(&Form());
    sysMsg->Name = "EdtSysMsg";
    sysMsg->SetParent(&Form());
    sysMsg->Lines()->SetText("system line");
    ViewStateOf(*main).SetTabActChNum(0, 4);

    Form().SetActiveControl(edit);
    // Five characters from position 0 of "fader label" are "fader".
    edit->SetSelStart(0);
    edit->SetSelLength(5);
    Cmd().UIMenuEditCopyClick(nullptr);
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "fader");
    EXPECT_EQ(Cmd().Clipboard()->ClipSnapshotHv470().Valid, 0u) << "the channel clipboard is left";
    // Position 6 starts "label". Cutting it leaves "fader " with its space, and the paste at the
    // caret makes the text whole again.
    edit->SetSelStart(6);
    edit->SetSelLength(5);
    Cmd().UIMenuEditCutClick(nullptr);
    EXPECT_EQ(edit->Text().ToUtf8(), "fader ");
    Cmd().UIMenuEditPasteClick(nullptr);
    EXPECT_EQ(edit->Text().ToUtf8(), "fader label");
    EXPECT_EQ(Cmd().EditUndo(0), edit->CanUndo()) << "the edit box's own undo";

    // The system message list gives its text but takes none.
    Form().SetActiveControl(sysMsg);
    sysMsg->SelectAll();
    Cmd().UIMenuEditCopyClick(nullptr);
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "system line");
    // Different text on the clipboard, while the whole line is still selected: a paste that got
    // through would replace the line and show up below.
    QApplication::clipboard()->setText("pasted");
    Cmd().UIMenuEditPasteClick(nullptr);
    Cmd().UIMenuEditCutClick(nullptr);
    // Only the 11 characters of "system line" are compared, so a line break at the end of the text
    // does not matter.
    EXPECT_EQ(sysMsg->Lines()->Text().ToUtf8().substr(0, 11), "system line");

    // Without a text control the channel is copied.
    Form().SetActiveControl(nullptr);
    // With no active control, the same command now copies channel 4, the active channel set at the
    // start.
    Cmd().UIMenuEditCopyClick(nullptr);
    EXPECT_EQ(Cmd().Clipboard()->ClipSnapshotHv470().Valid, 1u);
    EXPECT_EQ(Cmd().Clipboard()->ClipSnapshotHv470().Ch, 4u);
}

// From modes 3 and 4 the channel item goes to mode 1 and remembers where it came from; the multi
// item does so from 3 to mode 0. An item whose mode is already on does nothing.
TEST_F(EditCommands, ThePopupsScreensReturnFromThePatchAndSendScreens) {
    struct Case {
        const char* item;
        int from, mode, prev;
        bool acts;
    } cases[] = {
        {"UIPopupViewCh", 3, 1, 3, true},      {"UIPopupViewCh", 4, 1, 4, true},
        {"UIPopupViewCh", 1, 1, -1, false},    {"UIPopupViewMulti", 3, 0, 3, true},
        {"UIPopupViewMulti", 0, 0, -1, false}, {"UIPopupViewMeter", 2, 2, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.item << " from " << c.from);
        // Calls logged by the case before would otherwise count as a view shown by this one.
        calls.clear();
        ViewStateOf(*main).SetViewMode(c.from);
        // With -1 set beforehand, a case that does not act must still read -1, and one that acts
        // must have written the mode it left.
        ViewStateOf(*main).SetPrevViewMode(-1);
        Item(c.item)->Click();
        EXPECT_EQ(ViewStateOf(*main).ViewMode(), c.mode);
        EXPECT_EQ(ViewStateOf(*main).PrevViewMode(), c.prev);
        EXPECT_EQ(!maintest::Only(calls, "Main.ShowInputView").empty(), c.acts) << "the strip view of the tab";
    }
}
