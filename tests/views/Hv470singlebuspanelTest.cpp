// The HV470 single bus view: panel Types by channel, the I/O PATCH rows, the
// kind combo and the spin between the buses and the oscillator.
#include <gtest/gtest.h>

#include "SingleViewFixture.h"

using namespace hvtest;

namespace {

// Feeds a bus view test data and simulated clicks and keys, then checks what it shows. Bus n is
// channel 47 + n, so buses 1 to 16 are channels 48 to 63, and the oscillator is channel 66.
// ShowView loads the view, shows it and answers its channel choices by loading the chosen channel
// back into it. A change in the patch data reaches the panels when SetBusChData or DrawGainPanel
// runs, so the tests write the data first and call one of these after.
class SingleBusTest : public SingleViewTest {
protected:
    TFmHV470SingleBusPanel* ShowView(int ch) {
        auto* v = Make<TFmHV470SingleBusPanel>();
        v->SetBusChData(ch, cur(), meter());
        v->SetChName(cur());
        v->SetVisible(true);
        v->RefreshCmpImg(nullptr);
        Pump();
        // Recording is set up before the channel handler is assigned, so the handler below is the
        // one that stays in OnChNumChange. It logs the choice itself, as "ch 66" for the
        // oscillator.
        Record(v);
        // As the main window answers a channel choice: load it.
        v->OnChNumChange = [this, v](IHvBase*, int ch) {
            events.push_back("ch " + std::to_string(ch));
            v->SetBusChData(ch, cur(), meter());
        };
        return v;
    }
};

TEST_F(SingleBusTest, EachPanelGetsTheTypeOfItsChannel) {
    // Pairs channels 50 and 51, which is why both rows expect delay Type 3 where buses 1 and 2
    // expect 4.
    MakeStereo470(50);
    const struct {
        const char* what;
        int ch, patch;
        int gain, osc, dly, aux, mix;
    } cases[] = {
        {"bus 1 from an analog input", 48, 5, 9, 1, 4, 6, 2},
        {"bus 2 from a stereo analog input", 49, 12, 10, 1, 4, 6, 2},
        {"bus 3 of a stereo pair, from the network", 50, 30, 11, 1, 3, 6, 2},
        {"bus 4 of a stereo pair, no source", 51, 0, 4, 1, 3, 6, 2},
        {"the oscillator", 66, 5, 4, 0, 4, 7, 2},
        {"REV 1", 64, 0, 4, 1, 3, 9, 2},
        {"MAIN L", 83, 0, 4, 1, 3, 6, 2},
        {"channel 85", 85, 0, 4, 1, 4, 6, 1},
    };
    // One view takes the cases in turn, so a Type left over from the case before would be caught.
    auto* v = ShowView(48);
    for (const auto& c : cases) {
        // The source must be in place before the load, which picks the Types from it: on a bus,
        // source 5 gives gain Type 9 and 0 gives 4. The oscillator also has source 5 here but
        // still gets 4, so its source does not count.
        cur().PatchUnit.InputPatch[c.ch] = static_cast<uint8_t>(c.patch);
        v->SetBusChData(c.ch, cur(), meter());
        EXPECT_EQ(v->GainPanel->Type(), c.gain) << c.what;
        EXPECT_FALSE(v->GainPanel->InsEnable()) << c.what;
        EXPECT_EQ(v->OscFreqPanel->Type(), c.osc) << c.what;
        EXPECT_EQ(v->DlyPanel->Type(), c.dly) << c.what;
        EXPECT_EQ(v->AuxPanel->Type(), c.aux) << c.what;
        EXPECT_EQ(v->AuxMixPanel->Type(), c.mix) << c.what;
        EXPECT_EQ(v->OptSwitch->GetPanelVisible(), c.ch != 66 && c.ch != 85) << c.what;
    }
    // The delay panel is fed but never shown.
    EXPECT_FALSE(v->DlyPanel->Visible());
}

TEST_F(SingleBusTest, ThePatchRowsNameTheSourceAndTheOutputs) {
    cur().PatchUnit.InputPatch[52] = 10;
    // The index is the output counted from 0 and the value is the channel that feeds it.
    cur().PatchUnit.OutputPatch[2] = 52;   // output 3
    cur().PatchUnit.OutputPatch[19] = 52;  // output 20
    cur().PatchUnit.OutputPatch[49] = 53;  // output 50
    auto* v = ShowView(52);
    EXPECT_EQ(v->InPatchLabel->Caption(), UnicodeString("IN1(R):AD(ST)"));
    // Channel 52 feeds two outputs; the row names the lower one and the dots stand for the other.
    EXPECT_EQ(v->OutPatchLabel->Caption(), UnicodeString("OUT3:AD(MONO)..."));
    EXPECT_EQ(v->PatchInFocusIoNum(), 10);
    v->SetBusChData(53, cur(), meter());
    // The number counts within the kind of output, so index 49 reads as 32 and not as 50.
    EXPECT_EQ(v->OutPatchLabel->Caption(), UnicodeString("OUT32:VOK"));
    v->SetBusChData(54, cur(), meter());
    EXPECT_EQ(v->OutPatchLabel->Caption(), UnicodeString("---"));
    EXPECT_TRUE(v->InPatchLabel->Visible());
}

TEST_F(SingleBusTest, ChoosingOscInTheComboShowsTheOscillator) {
    auto* v = ShowView(52);
    v->ChKindCombo->SetItemIndex(1);
    v->OnChKindComboChange(v->ChKindCombo);
    // Taking the events also empties the log, so the check at the end of this test sees just what
    // the typed number caused.
    EXPECT_EQ(TakeEvents(), std::vector<std::string>{"ch 66"});
    EXPECT_EQ(v->ChNum(), 66);
    EXPECT_EQ(v->KindIndex(), 1);
    EXPECT_EQ(v->ChSpin->Editstr(), AnsiString("-"));
    EXPECT_EQ(v->ChNameLabel->Caption(), UnicodeString("OSC"));
    EXPECT_FALSE(v->InPatchLabel->Visible());
    EXPECT_FALSE(v->OutPatchLabel->Visible());
    EXPECT_FALSE(v->OptSwitch->GetPanelVisible());
    // The oscillator's name is not edited here.
    MouseDoubleClick(v, 210, 15);
    EXPECT_FALSE(v->ChNameEditing());
    // Nor is a typed number taken.
    v->ChSpin->Edit()->SetFocus();
    v->ChSpin->Edit()->SetText("5");
    KeyClick(form, Qt::Key_Return, "\r");
    EXPECT_TRUE(TakeEvents().empty());
    EXPECT_EQ(v->ChNum(), 66);
}

TEST_F(SingleBusTest, TheSpinStepsBetweenBus16AndTheOscillator) {
    auto* v = ShowView(63);
    EXPECT_EQ(v->ChSpin->Editstr(), AnsiString("16"));
    // The step goes from 63 straight to 66, passing over channels 64 and 65, and the step back
    // skips them too.
    MouseClick(v->ChSpin->RightButton(), 5, 5);
    EXPECT_EQ(TakeEvents(), std::vector<std::string>{"ch 66"});
    EXPECT_EQ(v->ChKindCombo->GetItemIndex(), 1);
    MouseClick(v->ChSpin->LeftButton(), 5, 5);
    EXPECT_EQ(TakeEvents(), std::vector<std::string>{"ch 63"});
    EXPECT_EQ(v->ChKindCombo->GetItemIndex(), 0);
    EXPECT_EQ(v->ChNameLabel->Caption(), UnicodeString("Channel 63"));
    // A typed bus number is taken; one beyond 16 is refused.
    v->ChSpin->Edit()->SetFocus();
    v->ChSpin->Edit()->SetText("4");
    KeyClick(form, Qt::Key_Return, "\r");
    // Bus 4 is channel 47 + 4 = 51.
    EXPECT_EQ(TakeEvents(), std::vector<std::string>{"ch 51"});
    v->ChSpin->Edit()->SetText("17");
    KeyClick(form, Qt::Key_Return, "\r");
    // By the same sum 17 would be channel 64, which is REV 1 and no bus; the view stays on 51.
    EXPECT_TRUE(TakeEvents().empty());
    EXPECT_EQ(v->ChNum(), 51);
}

TEST_F(SingleBusTest, ACommittedNameGoesIntoTheEntryTheHeaderShows) {
    auto* v = ShowView(55);
    MouseDoubleClick(v, 210, 15);
    TypeName(v, "Monitors");
    EXPECT_EQ(TakeEvents(), std::vector<std::string>{"name Monitors"});
    // The names are indexed from bus 1, so channel 55 is entry 55 - 48 = 7.
    EXPECT_STREQ(TFmHV470SingleBusPanel::BusNames[7], "Monitors");
    EXPECT_STREQ(TFmHV470SingleBusPanel::BusNames[0], "Channel 48");
}

TEST_F(SingleBusTest, TheEqDynamicsAndPflRepaintsChangeNothing) {
    auto* v = ShowView(48);
    const int gainType = v->GainPanel->Type();
    cur().PatchUnit.InputPatch[48] = 3;
    v->DrawEqPanel(48);
    v->DrawDynPanel(48);
    v->DrawPflMonitor();
    EXPECT_EQ(v->GainPanel->Type(), gainType);
    v->DrawGainPanel(48);
    // The new source was in the data throughout, so the unchanged Type above shows that those
    // three calls do not read it again.
    EXPECT_EQ(v->GainPanel->Type(), 9);
}

}  // namespace
