// The tab bar and the tool bar.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include <algorithm>
#include <cstring>
#include <memory>

#include "Appcfg.h"
#include "Getdata.h"
#include "GuiInput.h"
#include "Hvcommon.h"
#include "Hvmixercomm.h"
#include "MainTestSupport.h"
#include "Maintabpnl.h"
#include "Maintoolpnl.h"
#include "TestSupport.h"
#include "TextFitGrab.h"

namespace {

// Gives each test a fresh form with both bars on an offline HV470 image. The tests change the
// global data directly and then call a refresh or show method, since the bars do not follow most
// of the data by themselves.
class Bars : public ::testing::Test {
protected:
    void SetUp() override {
        // The image is made before the form and the bars, so they are built with the data already
        // in place.
        hvtest::MakeHv470Image(CONNECT_MODE_OFFLINE);
        owner = std::make_unique<TForm>(nullptr);
        tabs = new TFmMainTabPnl(owner.get());
        tools = new TFmMainToolPnl(owner.get());
    }
    void TearDown() override {
        // The form owns both bars, so this ends tabs and tools as well; neither pointer may be
        // used afterwards. It comes first so that no bar outlives the data it reads.
        owner.reset();
        // The link object goes as the program lets it go, before the statics.
        FreeMixerComm();
        AllocGlobalData();
    }
    // The visible tab buttons as "caption@left".
    std::vector<std::string> VisibleTabs() {
        // The list keeps the order of the parent's controls and is not sorted by position, so the
        // expected lists depend on that order too. Controls that are not image buttons are
        // skipped.
        std::vector<std::string> out;
        for (int i = 0; i < tabs->ControlCount(); ++i) {
            auto* b = dynamic_cast<TImageBtn*>(tabs->Controls(i));
            if (b && b->Visible()) out.push_back(b->Caption().ToUtf8() + "@" + std::to_string(b->Left()));
        }
        return out;
    }

    std::unique_ptr<TForm> owner;
    // Plain pointers: the form given to the constructors deletes both bars.
    TFmMainTabPnl* tabs;
    TFmMainToolPnl* tools;
};

}  // namespace

// The layouts run one after the other on the same bar, so each must also undo the one before:
// "older strip" has to hide CUSTOM2, which "strip" has just shown.
TEST_F(Bars, TabLayouts) {
    struct Case {
        const char* name;
        // A pointer to the layout method, so that one loop can call all four.
        void (TFmMainTabPnl::*layout)();
        std::vector<std::string> visible;
        int width;
    };
    // The strip tabs stand 97 pixels apart from 8 on (8, 105, 202, 299, 396); the patch and send
    // tabs stand 99 apart (8, 107).
    const Case cases[] = {
        {"strip",
         &TFmMainTabPnl::ShowStripTabs,
         {"INPUT@8", "BUS@105", "MATRIX@202", "CUSTOM1@299", "CUSTOM2@396"},
         495},
        {"older strip", &TFmMainTabPnl::ShowStripTabsOld, {"INPUT@8", "BUS@105", "MATRIX@202", "CUSTOM@299"}, 404},
        {"patch", &TFmMainTabPnl::ShowPatchTabs, {"IN-PATCH@8", "OUT-PATCH@107"}, 206},
        {"send", &TFmMainTabPnl::ShowSendTabs, {"BUS@8", "MATRIX@107"}, 206},
    };
    for (const Case& c : cases) {
        TFmMainTabPnl* t = tabs;  // called through a copy: UBSan misreads the fixture in a call through the member
        (t->*c.layout)();
        EXPECT_EQ(VisibleTabs(), c.visible) << c.name;
        EXPECT_EQ(tabs->Width(), c.width) << c.name;
        EXPECT_TRUE(tabs->Visible()) << c.name;
    }
    tabs->HideTabs();
    EXPECT_FALSE(tabs->Visible());
}

// A custom tab is enabled only if its layer is switched on and holds at least one channel; the
// test takes away one condition at a time.
TEST_F(Bars, CustomTabsFollowTheLayersAndTheirNames) {
    tabs->ModelKind = MODEL_KIND_HV470;
    GST_CMN_CURRENT_DATA_FMT_HV470* cur = GetCurDataHv470();
    cur->Console.CustomLayerOn[0] = 1;
    // 255 marks a slot without a channel, so this empties every layer. The next line then fills
    // one slot of layer 1, which is enough to enable its tab.
    std::memset(cur->CustomLayerCh, 255, sizeof cur->CustomLayerCh);
    cur->CustomLayerCh[0][2] = 5;
    std::memcpy(cur->Console.CustomLayerName[0], "STAGE LFT", 9);  // nine characters, no terminator
    tabs->RefreshCustomTabs();
    EXPECT_TRUE(tabs->ImBtnCustom->Enabled());
    EXPECT_FALSE(tabs->ImBtnCustom2->Enabled()) << "layer 2 is off";
    EXPECT_EQ(tabs->ImBtnCustom->Caption().ToUtf8(), "STAGE LFT");
    EXPECT_EQ(tabs->ImBtnCustom2->Caption().ToUtf8(), "");

    cur->Console.CustomLayerOn[1] = 1;
    // All nine bytes are written, so nothing of "STAGE LFT" is left behind the shorter name, and
    // the caption must end at the first zero.
    std::memcpy(cur->Console.CustomLayerName[0], "FOH\0\0\0\0\0\0", 9);
    tabs->RefreshCustomTabs();
    EXPECT_FALSE(tabs->ImBtnCustom2->Enabled()) << "layer 2 holds no channel";
    EXPECT_EQ(tabs->ImBtnCustom->Caption().ToUtf8(), "FOH");
}

// The lamp colour depends on two values: a unit that is not connected is black whatever its state,
// and a connected one goes by AuthState.
TEST_F(Bars, FaderUnitLamps) {
    FADER_UNIT_STATE& units = GetMeterDataHv470()->FaderUnitState;
    const BYTE states[8] = {0, 1, 2, 3, 9, 0, 0, 0};
    for (int n = 0; n < 8; ++n) {
        // Units 0 to 4 are connected. Units 5 to 7 have state 0 like unit 0, but must stay black
        // where unit 0 turns green.
        units.Unit[n].Connected = n < 5 ? 1 : 0;
        units.Unit[n].AuthState = states[n];
    }
    tools->FaderState[4]->Brush()->SetColor(clYellow);  // an unknown state keeps this
    tools->ShowOffline();
    for (int n = 0; n < 8; ++n) EXPECT_EQ(tools->FaderState[n]->Brush()->Color(), clBlack) << "offline, unit " << n;

    // Going offline has painted this lamp black, so the yellow must be set again before the online
    // check.
    tools->FaderState[4]->Brush()->SetColor(clYellow);
    GetAppData()->ConnectMode = CONNECT_MODE_ONLINE;
    tools->ShowOnline();
    // State 0 gives green, 1 and 3 red, 2 black; state 9 is unknown and leaves the yellow.
    const TColor expected[8] = {clGreen, clRed, clBlack, clRed, clYellow, clBlack, clBlack, clBlack};
    for (int n = 0; n < 8; ++n) {
        EXPECT_EQ(tools->FaderState[n]->Brush()->Color(), expected[n]) << "unit " << n;
        // Only the brush was set to yellow by hand, so for unit 4 this also checks that the
        // outline takes over the fill's colour.
        EXPECT_EQ(tools->FaderState[n]->Pen()->Color(), expected[n]) << "unit " << n;
    }
    EXPECT_TRUE(tools->ImBtnOnline->Down());
    tools->ShowOffline();
    EXPECT_FALSE(tools->ImBtnOnline->Down());
}

// The pattern number is stored from 0 and shown from 1, so 0 appears as "1". 255 stands for no
// pattern and must clear both the number and the name.
TEST_F(Bars, PatternDisplay) {
    GST_CMN_CURRENT_DATA_FMT_HV470* cur = GetCurDataHv470();
    std::strcpy(GetPatternDataHv470(0)->PatternName, "Morning");
    cur->Console.CurPatternNo = 0;
    tools->RefreshPattern();
    EXPECT_EQ(tools->ViewTxtNo->Caption().ToUtf8(), "1");
    EXPECT_EQ(tools->ViewTxtPtnName->Caption().ToUtf8(), "Morning");
    cur->Console.CurPatternNo = 255;
    tools->RefreshPattern();
    EXPECT_EQ(tools->ViewTxtNo->Caption().ToUtf8(), "");
    EXPECT_EQ(tools->ViewTxtPtnName->Caption().ToUtf8(), "");
}

// The bars as the main window shows them, with a pattern read: every text
// shown whole, the pattern's name clear of its box's frame.
TEST_F(Bars, PictureOfTheBarsWithAPattern) {
    std::strcpy(GetPatternDataHv470(0)->PatternName, "Morning");
    GetCurDataHv470()->Console.CurPatternNo = 0;
    owner->SetBounds(0, 0, 1260, 100);
    tools->Attach(0, 0, owner.get());
    tabs->Attach(0, 60, owner.get());
    tabs->ShowStripTabs();
    tools->ShowOffline();
    // The window is shown before the grab, so the picture has the bars laid out and painted.
    hvtest::ShowActive(owner.get());
    EXPECT_EQ(tools->ViewTxtPtnName->Caption().ToUtf8(), "Morning");
    EXPECT_TRUE(hvtest::GrabTextsWhole(owner.get(), "the bars").save(hvtest::BuildFilePath("bars-pattern.png")));
}

// The button state changes only with RefreshMuteButtons, while the name is fetched whenever the
// status text is asked for.
TEST_F(Bars, MuteGroupButtonsAndTheirNames) {
    GST_CMN_CURRENT_DATA_FMT_HV470* cur = GetCurDataHv470();
    cur->Console.MuteGrpMaster[1] = 1;
    std::strcpy(cur->MuteGrpName[1], "DRUMS AND BASS");
    tools->RefreshMuteButtons();
    EXPECT_FALSE(tools->ImBtnMute[0]->Down());
    EXPECT_TRUE(tools->ImBtnMute[1]->Down());
    EXPECT_EQ(tools->ImBtnMute[1]->GetStatusText().ToUtf8(), "DRUMS AN");  // the first eight characters
    EXPECT_EQ(tools->ImBtnMute[1]->Left(), 111);
    EXPECT_FALSE(tools->ImBtnMute[4]->Visible());

    hvtest::MakeOldImage(MODEL_KIND_HV680, CONNECT_MODE_OFFLINE);
    std::memcpy(GetCurData()->MuteGrpName[1], "VOCALS 2", 8);  // a full field has no terminator
    // No refresh comes between the new image and this check: the button reads the name from the
    // current data at the time of the call, now that of the older model.
    EXPECT_EQ(tools->ImBtnMute[1]->GetStatusText().ToUtf8(), "VOCALS 2");
}

TEST_F(Bars, HintsAndThePatternLabel) {
    // Compared with the string resource and not with a fixed text, so a reworded hint does not
    // break the test.
    EXPECT_EQ(tools->ImBtnOpen->Hint(), LoadResStr(2000));
    EXPECT_EQ(tools->ImBtnSend->Hint(), LoadResStr(2006));
    EXPECT_TRUE(tools->ImBtnMeter->ShowHint());
    EXPECT_FALSE(tools->ImBtnOnline->ShowHint());

    int reads = 0;
    // The bar only reports the click through this event; the counter shows that entering and
    // leaving the label do not fire it.
    tools->OnPatternRead = [&](TObject*) { ++reads; };
    tools->LabelPatternMouseEnter(tools->LabelPattern);
    EXPECT_TRUE(tools->LabelPattern->Font()->Style().Contains(fsUnderline));
    tools->LabelPatternMouseLeave(tools->LabelPattern);
    EXPECT_TRUE(tools->LabelPattern->Font()->Style().Empty());
    tools->LabelPatternClick(tools->LabelPattern);
    EXPECT_EQ(reads, 1);
}

// The pointer coming onto "PATTERN" underlines it on the screen, leaving it
// shows the plain text again, as the operator sees them.
TEST_F(Bars, ThePatternLabelIsUnderlinedOnTheScreenWhileThePointerIsOnIt) {
    owner->SetBounds(0, 0, 1300, 120);
    tools->Attach(0, 0, owner.get());
    tools->ShowBar();
    hvtest::ShowActive(owner.get());
    hvtest::Pump();
    TStaticText* label = tools->LabelPattern;
    // The grab covers the whole window, so the label's corner is needed in window coordinates to
    // cut out its part.
    const QPoint at = label->ClientWidget()->mapTo(owner->Widget(), QPoint(0, 0));
    // The label's box and the rows just below it, where an underline may reach.
    const QRect part(at.x(), at.y(), label->Width(), label->Height() + 3);
    // The pointer is first put on another panel, so that the plain picture cannot show the label
    // already underlined.
    hvtest::MouseMove(tools->PanelSelect, 2, 2);
    hvtest::Pump();
    const QImage plain = hvtest::Grab(owner.get()).copy(part);

    hvtest::MouseMove(label, label->Width() / 2, label->Height() / 2);
    hvtest::Pump();
    EXPECT_TRUE(label->Font()->Style().Contains(fsUnderline));
    const QImage pointed = hvtest::Grab(owner.get()).copy(part);
    EXPECT_NE(hvtest::ImageDifferences(plain, pointed), "none") << "the label under the pointer";
    // The underline: a row below the letters, ink across most of the text's width.
    int longest = 0;
    for (int y = 0; y < pointed.height(); ++y) {
        int ink = 0;
        // Counts the pixels in this row that differ from the plain picture. An underline changes
        // one long run in a single row, so the row with the most changes is compared with half the
        // label's width.
        for (int x = 0; x < pointed.width(); ++x) ink += pointed.pixel(x, y) != plain.pixel(x, y);
        longest = std::max(longest, ink);
    }
    EXPECT_GT(longest, label->Width() / 2) << "an underline across the text";

    hvtest::MouseMove(tools->PanelSelect, 2, 2);
    hvtest::Pump();
    EXPECT_TRUE(label->Font()->Style().Empty());
    EXPECT_EQ(hvtest::ImageDifferences(plain, hvtest::Grab(owner.get()).copy(part)), "none") << "the pointer gone";
}

// The three layouts are set on one bar in turn, so the last one also proves that buttons hidden
// for the other models come back.
TEST_F(Bars, ModelLayouts) {
    tools->SetModelLayout(MODEL_KIND_HV180);
    EXPECT_FALSE(tools->ImBtnMeter->Visible());
    EXPECT_FALSE(tools->ImBtnPaten->Visible());
    EXPECT_FALSE(tools->PanelMuteGroup->Visible());
    EXPECT_TRUE(tools->PanelSelect->Visible());
    EXPECT_EQ(tools->PanelSelect->Left() + tools->PanelSelect->Width(), tools->Width()) << "at the right edge";

    tools->SetModelLayout(MODEL_KIND_HV680);
    EXPECT_FALSE(tools->ImBtnMeter->Visible());
    EXPECT_FALSE(tools->ImBtnPaten->Visible());
    EXPECT_TRUE(tools->PanelMuteGroup->Visible());
    EXPECT_EQ(tools->PanelMuteGroup->Left() + tools->PanelMuteGroup->Width(), tools->Width());
    // With the mute group shown, the select panel ends where the group begins; without it, as on
    // the HV180, the select panel itself reaches the right edge.
    EXPECT_EQ(tools->PanelSelect->Left() + tools->PanelSelect->Width(), tools->PanelMuteGroup->Left());

    tools->SetModelLayout(MODEL_KIND_HV470);
    EXPECT_TRUE(tools->ImBtnMeter->Visible());
    EXPECT_TRUE(tools->ImBtnPaten->Visible());
    EXPECT_TRUE(tools->ImBtnSend->Visible());
}

// Without a registration the list is empty. Once a mixer has a registration number it gives one
// entry, made of the number, a space and the name; ConnectNo 1 matches it, so it is also the text
// shown.
TEST_F(Bars, MixerListShowsTheRegisteredMixer) {
    APP_CONFIG_DATA* cfg = GetAppData();
    tools->RefreshMixerList();
    EXPECT_EQ(tools->CtlComboMixer->GetItems()->Count(), 0);
    cfg->MixerRegist.RegistNo = 1;
    std::strcpy(cfg->MixerRegist.Name, "FOH rack");
    cfg->ConnectNo = 1;
    tools->RefreshMixerList();
    ASSERT_EQ(tools->CtlComboMixer->GetItems()->Count(), 1);
    EXPECT_EQ(tools->CtlComboMixer->GetText().ToUtf8(), "1 FOH rack");
}
