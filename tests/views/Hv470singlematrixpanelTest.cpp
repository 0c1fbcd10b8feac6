// The HV470 single matrix view: the EQ panel's Type by matrix, EQ mode and
// band page, the assignment panel, the other panels' Types, the spin and the
// I/O PATCH box.
#include <gtest/gtest.h>

#include "SingleViewFixture.h"

using namespace hvtest;

namespace {

class SingleMatrixTest : public SingleViewTest {
protected:
    TFmHV470SingleMatrixPanel* ShowView(int ch) {
        auto* v = Make<TFmHV470SingleMatrixPanel>();
        v->SetMatrixChData(ch, cur(), meter(), sys2());
        v->SetChName(cur());
        v->SetVisible(true);
        v->RefreshCmpImg(nullptr);
        Pump();
        Record(v);
        RecordChNum(v);
        return v;
    }
    void SetEq(int ch, int mode, int page) {
        Dsp470OfCh(ch).Eq.EqMode = static_cast<uint8_t>(mode);
        *cur().Settings.SngEqBandPage(ch) = static_cast<uint8_t>(page);
    }
};

// One table for the repaint of the whole view and for the EQ repaint: a
// page the matrix does not have shows its first page.
TEST(MatrixEqTypeTest, TheTypeFollowsTheMatrixTheModeAndThePage) {
    const struct {
        int ch, m, t, type, page;
    } cases[] = {
        // matrices 9-16: four bands and the crossover
        {75, 0, 0, 0, 0},
        {75, 0, 3, 0, 0},
        {82, 1, 0, 1, 0},
        {78, 2, 3, 11, 3},
        {78, 2, 1, 2, 0},
        {78, 3, 3, 12, 3},
        {78, 1, 7, 1, 0},
        // matrices 1-8: twelve bands and the crossover
        {67, 0, 0, 4, 0},
        {67, 0, 1, 8, 1},
        {67, 0, 2, 9, 2},
        {69, 0, 5, 4, 0},
        {69, 0, 3, 4, 0},
        {74, 1, 0, 5, 0},
        {74, 2, 1, 16, 1},
        {74, 3, 2, 17, 2},
        {74, 1, 3, 13, 3},
        {74, 3, 3, 15, 3},
        {74, 2, 9, 6, 0},
        // an EQ mode beyond the four
        {67, 4, 0, 18, 0},
        {80, 7, 3, 18, 3},
    };
    for (const auto& c : cases) {
        unsigned char page = 99;
        EXPECT_EQ(MatrixEqType(c.ch, c.m, c.t, page), c.type) << c.ch << " m" << c.m << " t" << c.t;
        EXPECT_EQ(page, c.page) << c.ch << " m" << c.m << " t" << c.t;
    }
}

TEST_F(SingleMatrixTest, TheEqPanelGetsTheTypeAndPageWhileTheRecordKeepsItsByte) {
    SetEq(69, 0, 5);
    auto* v = ShowView(69);
    EXPECT_EQ(v->EqPanel->Type(), 4);
    EXPECT_EQ(v->EqPanel->BandPage(), 0);
    EXPECT_EQ(*cur().Settings.SngEqBandPage(69), 5);
    // Matrix 12: the same Type from the EQ repaint as from the whole one.
    SetEq(78, 2, 1);
    v->SetMatrixChData(78, cur(), meter(), sys2());
    EXPECT_EQ(v->EqPanel->Type(), 2);
    SetEq(78, 2, 3);
    v->DrawEqPanel(78);
    EXPECT_EQ(v->EqPanel->Type(), 11);
    EXPECT_EQ(v->EqPanel->BandPage(), 3);
    // Another channel's EQ repaint changes nothing.
    SetEq(78, 0, 0);
    v->DrawEqPanel(77);
    EXPECT_EQ(v->EqPanel->Type(), 11);
}

TEST_F(SingleMatrixTest, TheAssignmentPanelShowsOnlyInEqModeZeroAndWorksOnlyOnline) {
    SetEq(70, 0, 0);
    auto* v = ShowView(70);
    EXPECT_TRUE(v->AssignPanel->Visible());
    EXPECT_FALSE(v->AssignPanel->Enabled());  // the image is offline
    EXPECT_EQ(v->AssignPanel->Type(), 3);
    EXPECT_FALSE(v->AssignPanel->MainSwitch->BtnState());

    MakeHv470ViewImage(19);
    SetEq(70, 0, 0);
    v->AssignPanel->MainSwitch->SetBtnState(true);
    v->SetMatrixChData(70, cur(), meter(), sys2());
    EXPECT_TRUE(v->AssignPanel->Enabled());
    EXPECT_FALSE(v->AssignPanel->MainSwitch->BtnState());

    for (int mode : {1, 2, 3}) {
        SetEq(70, mode, 0);
        v->SetMatrixChData(70, cur(), meter(), sys2());
        EXPECT_FALSE(v->AssignPanel->Visible()) << mode;
    }
}

TEST_F(SingleMatrixTest, TheOtherPanelsFollowTheMatrix) {
    cur().PatchUnit.InputPatch[71] = 9;
    auto* v = ShowView(71);
    EXPECT_EQ(v->GainPanel->Type(), 10);
    EXPECT_EQ(v->DynPanel->Type(), 16);
    EXPECT_EQ(v->MatrixPanel->ChNumber(), 71);
    EXPECT_EQ(v->PatchOutFocusIoNum(), 9);
    EXPECT_EQ(v->InPatchLabel->Caption(), UnicodeString("IN1(L):AD(ST)"));
    EXPECT_EQ(v->ChKindLabel->Caption(), UnicodeString("Matrix Ch."));
    EXPECT_EQ(v->ChNameLabel->Caption(), UnicodeString("Channel 71"));
}

TEST_F(SingleMatrixTest, TheSpinRunsOverTheSixteenMatrices) {
    auto* v = ShowView(81);
    MouseClick(v->ChSpin->RightButton(), 5, 5);
    EXPECT_EQ(TakeEvents(), std::vector<std::string>{"ch 82"});
    EXPECT_EQ(v->KindChNum(), 16);
    v->ChSpin->Edit()->SetFocus();
    v->ChSpin->Edit()->SetText("17");
    KeyClick(form, Qt::Key_Return, "\r");
    EXPECT_TRUE(TakeEvents().empty());
    EXPECT_EQ(v->ChSpin->Position(), 16);
    v->ChSpin->Edit()->SetText("1");
    KeyClick(form, Qt::Key_Return, "\r");
    EXPECT_EQ(TakeEvents(), std::vector<std::string>{"ch 67"});
}

TEST_F(SingleMatrixTest, ADoubleClickOnTheInRowOpensTheNameEdit) {
    auto* v = ShowView(67);
    MouseDoubleClick(v, 480, 17);
    ASSERT_TRUE(v->ChNameEditing());
    TypeName(v, "Lobby");
    EXPECT_EQ(TakeEvents(), std::vector<std::string>{"name Lobby"});
    EXPECT_STREQ(TFmHV470SingleMatrixPanel::MatrixNames[0], "Lobby");
}

TEST_F(SingleMatrixTest, HidingReleasesTheLibraryAndOptionSwitches) {
    auto* v = ShowView(67);
    v->DynPanel->LibSwitch->SetBtnState(true);
    v->EqPanel->SwPanels[1]->SetBtnState(true);
    v->OptSwitch->SetBtnState(true);
    v->SetVisible(false);
    EXPECT_FALSE(v->DynPanel->LibSwitch->BtnState());
    EXPECT_FALSE(v->EqPanel->SwPanels[1]->BtnState());
    EXPECT_FALSE(v->OptSwitch->BtnState());
}

}  // namespace
