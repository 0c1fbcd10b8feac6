// The fader submodules: their parts and places, the CH switch's colour and
// event, data refreshes that raise nothing, the fader lock, and the name
// edit's states (open, refused, accepted by Enter or focus loss, dropped by
// Escape or ExitEdit).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Fader.h"
#include "Levelmeter.h"
#include "Meterstmodule.h"
#include "ModuleFixture.h"

namespace {

// The values are set by position, so their order must follow the struct's fields. This preset
// differs from presetA further down in the last field alone, which there is true and lets the
// meter take data values as they are.
constexpr TFaderExParam kPresetB{0, 255, 205, true, static_cast<TColor>(0x158FE7), 0.471f, true, false};

class MeterModuleTest : public hvtest::ModuleBoardTest {
protected:
    template <class M>
    M* Put(M* m, int ch = 10) {
        m->SetCH(ch);
        m->SetFaderExParam(kPresetB);
        Place(m, 20, 20);
        m->OnCHOnOffChange = Record(m, "on");
        m->OnChNameChange = [this, m](IHvBase* sender, AnsiString name) {
            // The cast matters: the sender arrives as an IHvBase pointer, and the module's pointer
            // must be converted to the same base before the two are compared.
            EXPECT_EQ(sender, static_cast<IHvBase*>(m));
            events.push_back("name " + std::string(name.c_str()));
        };
        return m;
    }
    void OpenBox(TFaderModuleBase* m) { hvtest::MouseDoubleClick(m->NameLabel, 20, 8); }
};

}  // namespace

TEST_F(MeterModuleTest, PartsSitWhereEachFormPutsThem) {
    struct Case {
        const char* name;
        TFaderModuleBase* module;
        TControl* fader;
        TRect bounds, faderAt, switchAt, labelAt, editAt;
        bool switchShown, accel;
    };
    // The modules are built without Put, so the checks see what the constructors set and not
    // values from the fixture.
    auto* mono = new TMeterModule(form, 3);
    auto* stereo = new TMeterSTModule(form, 3);
    // The extra arguments give a module 47 wide with its fader at x 2 and its switch at x 6. This
    // form hides the CH switch, and its name edit stays 95 wide although the label shrinks to 47.
    auto* narrow = new TMeterSTModule(form, 3, 47, 2, 6);
    const Case cases[] = {
        {"mono", mono, mono->Fader, Bounds(0, 0, 47, 219), Bounds(1, 26, 44, 174), Bounds(6, 2, 38, 23),
         Bounds(0, 200, 47, 16), Bounds(0, 200, 47, 16), true, false},
        {"stereo", stereo, stereo->Fader, Bounds(0, 0, 95, 219), Bounds(25, 26, 44, 174), Bounds(31, 4, 38, 23),
         Bounds(0, 200, 95, 16), Bounds(0, 200, 95, 16), true, false},
        {"narrow", narrow, narrow->Fader, Bounds(0, 0, 47, 219), Bounds(2, 26, 44, 174), Bounds(6, 4, 38, 23),
         Bounds(2, 200, 47, 16), Bounds(0, 200, 95, 16), false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.module->BoundsRect(), c.bounds) << c.name;
        EXPECT_EQ(c.fader->BoundsRect(), c.faderAt) << c.name;
        EXPECT_EQ(c.module->CHSwitch->BoundsRect(), c.switchAt) << c.name;
        EXPECT_EQ(c.module->CHSwitch->Visible(), c.switchShown) << c.name;
        // The module's own answer and the control's state must agree, in the narrow form too,
        // where both are false.
        EXPECT_EQ(c.module->BtnVisible(), c.switchShown) << c.name;
        EXPECT_EQ(c.module->NameLabel->BoundsRect(), c.labelAt) << c.name;
        EXPECT_EQ(c.module->NameLabel->ShowAccelChar(), c.accel) << c.name;
        EXPECT_EQ(c.module->NameLabel->Font()->Name(), "Tahoma") << c.name;
        EXPECT_EQ(c.module->NameLabel->Font()->Color(), clSilver) << c.name;
        EXPECT_EQ(c.module->NameEdit->BoundsRect(), c.editAt) << c.name;
        EXPECT_EQ(c.module->NameEdit->MaxLength(), 5) << c.name;
        EXPECT_EQ(c.module->NameEdit->ImeMode(), imDisable) << c.name;
        EXPECT_FALSE(c.module->NameEdit->Visible()) << c.name;
        EXPECT_TRUE(c.module->ChNameEdit()) << c.name;
        EXPECT_EQ(c.module->Color(), 0x343431) << c.name;
        EXPECT_EQ(c.module->SimpleMode, 3) << c.name;
    }
    EXPECT_TRUE(mono->LevelVisible());
    // Only the mono HV470 fader carries the component type the drag handlers read.
    EXPECT_EQ(mono->Fader->GetCOMPENTTYPE(), 198);
    EXPECT_EQ(stereo->Fader->GetCOMPENTTYPE(), -1);
    auto* older = new TMeterModule(form);
    EXPECT_EQ(older->SimpleMode, 1);
    EXPECT_EQ(older->Fader->SimpleMode, 1);
    EXPECT_EQ(older->Fader->GetCOMPENTTYPE(), -1);
    EXPECT_EQ(mono->Fader->SimpleMode, 3);
}

TEST_F(MeterModuleTest, TheChSwitchIsOrangeForChannel85OnTheHv470PageAndWithoutAChannel) {
    struct Case {
        bool stereo;
        unsigned char mode;
        int ch;
        TEnumBigImage code;
    };
    // Without a channel (-1) the switch is orange on all forms listed. Channel 85 turns it orange
    // on the mono module in mode 3 alone; the same channel in mode 1 or on the stereo module stays
    // red, as does channel 84.
    const Case cases[] = {
        {false, 3, 85, csLOrange}, {false, 3, -1, csLOrange}, {false, 3, 84, csLRed},   {false, 1, 85, csLRed},
        {false, 1, -1, csLOrange}, {true, 3, 85, csLRed},     {true, 3, -1, csLOrange}, {true, 1, 5, csLRed},
    };
    for (const Case& c : cases) {
        // One branch is cast to the base class because the two module types have no common type
        // for the conditional operator otherwise.
        TFaderModuleBase* m = c.stereo ? static_cast<TFaderModuleBase*>(new TMeterSTModule(form, c.mode))
                                       : new TMeterModule(form, c.mode);
        Put(m, c.ch);
        // The mode is an unsigned char and would print as a control character, so it goes into the
        // message as an int.
        EXPECT_EQ(m->CHSwitch->BtnCode(), c.code) << c.stereo << " " << int(c.mode) << " " << c.ch;
        EXPECT_TRUE(m->CHSwitch->BtnEnabled());
        // All modules are placed at the same spot, so each goes before the next one is built.
        delete m;
    }
}

TEST_F(MeterModuleTest, ChSwitchClicksAreReportedAndDataRefreshesAreNot) {
    auto* m = Put(new TMeterModule(form, 3));
    m->SetChData(150, true, -20);
    m->SetChData(150, false, -20);
    // Leaves the switch on. The first click below therefore reports "off" and the second "on",
    // which also shows that a click toggles the state the data set.
    m->DrawModule(160, true);
    EXPECT_TRUE(TakeEvents().empty());
    EXPECT_EQ(m->Fader->Fader()->Position(), 160);
    hvtest::MouseClick(m->CHSwitch, 10, 10);
    hvtest::MouseClick(m->CHSwitch, 10, 10);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"on off", "on on"}));
}

TEST_F(MeterModuleTest, TheThreeValueRefreshResetsTheSecondBarAndPeakHoldOfTheMonoMeterOnly) {
    // Preset A: the meter takes data values as they are.
    const TFaderExParam presetA{0, 255, 205, true, static_cast<TColor>(0x158FE7), 0.471f, true, true};
    auto* mono = Put(new TMeterModule(form, 3));
    auto* stereo = Put(new TMeterSTModule(form, 1));
    board->SetTickTime(1000);  // one meter cycle, stamped as the views do
    mono->SetFaderExParam(presetA);
    // The four-value call fills both bars, 5 and 7. PeakHold is then set by hand so that the
    // three-value call has something to clear.
    mono->SetChData(100, true, 5, 7);
    mono->Fader->LevelMeter()->PeakHold = 2;
    mono->SetChData(100, true, 9);
    EXPECT_EQ(mono->Fader->LevelMeter()->Position(), 9);
    EXPECT_EQ(mono->Fader->LevelMeter()->Position2(), 0);
    EXPECT_EQ(mono->Fader->LevelMeter()->PeakHold, 0);

    stereo->SetFaderExParam(presetA);
    stereo->SetChData(100, true, 5, 7);
    // The stereo module's three-value call moves the fader to 120 and turns the switch off but
    // leaves the meter alone: the bars keep 5 and 7, and the 9 doesn't arrive.
    stereo->SetChData(120, false, 9);
    EXPECT_EQ(stereo->Fader->LevelMeter()->Position(), 5);
    EXPECT_EQ(stereo->Fader->LevelMeter()->Position2(), 7);
    EXPECT_EQ(stereo->Fader->Fader()->Position(), 120);
    EXPECT_FALSE(stereo->CHSwitch->BtnState());
}

TEST_F(MeterModuleTest, TheFaderLockLocksTheChSwitchAndTheFader) {
    auto* m = Put(new TMeterModule(form, 3));
    m->SetFaderLocked(1);
    EXPECT_FALSE(m->CHSwitch->BtnEnabled());
    EXPECT_EQ(m->Fader->GetLocked(), 1);
    // A click on the locked switch must neither report nor toggle. The second part shows this:
    // after unlocking, the first click still gives "on off", so the switch was on all along.
    hvtest::MouseClick(m->CHSwitch, 10, 10);
    EXPECT_TRUE(TakeEvents().empty());
    m->SetFaderLocked(0);
    EXPECT_TRUE(m->CHSwitch->BtnEnabled());
    EXPECT_EQ(m->Fader->GetLocked(), 0);
    hvtest::MouseClick(m->CHSwitch, 10, 10);
    EXPECT_EQ(TakeEvents(), std::vector<std::string>{"on off"});
}

TEST_F(MeterModuleTest, ColourCaptionAndSwitchCaptionReachTheirParts) {
    auto* m = Put(new TMeterModule(form, 3));
    m->SetColor(static_cast<TColor>(0x717171));
    EXPECT_EQ(m->NameLabel->Color(), 0x717171);
    EXPECT_EQ(m->Fader->Color(), 0x717171);
    // The pixel at x 0, y 190 lies outside the child controls, as the fader starts at x 1 and the
    // label at y 200. It shows the module's own background and not a part's.
    EXPECT_EQ(hvtest::PixelOf(m, 0, 190), 0x717171);
    m->SetCaption("KICK");
    EXPECT_EQ(m->NameLabel->Caption(), "KICK");
    m->SetBtnCaption("12");
    EXPECT_EQ(m->CHSwitch->GetCaption(), "12");
    m->SetBtnVisible(false);
    EXPECT_FALSE(m->CHSwitch->Visible());
    m->SetLevelVisible(false);
    EXPECT_FALSE(m->Fader->LevelVisible());
}

// Each row opens the box over the caption "OLD", types, ends the edit in one way, and then checks
// the events, the label and whether the box is still open. Accepted text raises one event and
// closes the box, dropped text closes it silently, and refused text raises nothing and keeps it
// open.
TEST_F(MeterModuleTest, TheNameEditFollowsItsStates) {
    enum End { kEnter, kEscape, kLeave, kExitEdit, kNone };
    struct Case {
        const char* name;
        bool locked;
        bool chNameEdit;
        // Null means the box must not open at all; this differs from an empty string, which is
        // typed and accepted as a name.
        const char16_t* typed;
        End end;
        std::vector<std::string> events;
        const char* label;
        bool stillOpen;
    };
    const Case cases[] = {
        {"Enter takes the name", false, true, u"KICK", kEnter, {"name KICK"}, "KICK", false},
        {"focus loss takes the name", false, true, u"SN2", kLeave, {"name SN2"}, "SN2", false},
        {"five characters at most", false, true, u"ABCDEFG", kEnter, {"name ABCDE"}, "ABCDE", false},
        {"an empty name is a name", false, true, u"", kEnter, {"name "}, "", false},
        {"Escape drops it", false, true, u"XX", kEscape, {}, "OLD", false},
        {"ExitEdit drops it", false, true, u"XX", kExitEdit, {}, "OLD", false},
        {"a tilde is refused", false, true, u"A~B", kEnter, {}, "OLD", true},
        {"a tilde is refused on focus loss", false, true, u"A~B", kLeave, {}, "OLD", true},
        {"a character above 128 is refused", false, true, u"A\u00e9", kEnter, {}, "OLD", true},
        {"locked: no box", true, true, nullptr, kNone, {}, "OLD", false},
        {"no name edit: no box", false, false, nullptr, kNone, {}, "OLD", false},
    };
    for (const Case& c : cases) {
        auto* m = Put(new TMeterModule(form, 3));
        m->SetCaption("OLD");
        m->SetLocked(c.locked ? 1 : 0);
        m->SetChNameEdit(c.chNameEdit);
        OpenBox(m);
        if (!c.typed) {
            EXPECT_FALSE(m->NameEdit->Visible()) << c.name;
            EXPECT_FALSE(m->Editing()) << c.name;
        } else {
            // An assertion that ends the test, because the keys typed next would go elsewhere if
            // the box weren't open.
            ASSERT_TRUE(m->NameEdit->Visible()) << c.name;
            EXPECT_TRUE(m->NameEdit->Focused()) << c.name;
            EXPECT_EQ(m->NameEdit->Text(), "OLD") << c.name;
            TypeOver(m->NameEdit, QString::fromUtf16(c.typed));
            switch (c.end) {
                case kEnter: Enter(); break;
                case kEscape: hvtest::KeyClick(form, Qt::Key_Escape); break;
                case kLeave: Leave(); break;
                case kExitEdit: m->ExitEdit(); break;
                case kNone: break;
            }
        }
        // Taking the events here also empties the list, so the check after the later focus loss
        // sees only what that focus loss raised.
        EXPECT_EQ(TakeEvents(), c.events) << c.name;
        EXPECT_EQ(m->NameLabel->Caption(), UnicodeString(c.label)) << c.name;
        EXPECT_EQ(m->Editing(), c.stillOpen) << c.name;
        EXPECT_EQ(m->NameEdit->Visible(), c.stillOpen) << c.name;
        if (c.stillOpen) {
            EXPECT_EQ(m->NameEdit->Text(), "OLD") << c.name;  // the old text is back in the box
            // A refused edit is still open and would react to the focus loss below, so it is
            // closed first, without an event.
            m->ExitEdit();
        }
        // Closed boxes take nothing more from a later focus loss.
        Leave();
        EXPECT_TRUE(TakeEvents().empty()) << c.name;
        delete m;
    }
}

// The operator's own keys and clicks: the box opens on the whole name, so
// the typed name replaces it; Enter takes it, and so does a press anywhere
// else on the console (the box loses the focus), here on another strip.
TEST_F(MeterModuleTest, TheTypedNameReplacesTheOldAndAPressElsewhereTakesIt) {
    auto* m = Put(new TMeterModule(form, 3));
    auto* neighbour = Put(new TMeterModule(form, 3), 11);
    // Put places both strips at the same position. The neighbour moves clear of the first one,
    // which is 47 wide, so that a press on its label can reach it.
    neighbour->SetLeft(120);
    m->SetCaption("IN3");
    OpenBox(m);
    ASSERT_TRUE(m->NameEdit->Focused());
    hvtest::TypeText(form, "Vox1");
    Enter();
    EXPECT_EQ(TakeEvents(), std::vector<std::string>{"name Vox1"});
    EXPECT_EQ(m->NameLabel->Caption(), "Vox1");

    OpenBox(m);
    hvtest::TypeText(form, "Gtr");
    // The press lands on the other strip's label, but the event comes from the strip being edited:
    // losing the focus makes it accept "Gtr".
    hvtest::MouseClick(neighbour->NameLabel, 20, 8);
    EXPECT_EQ(TakeEvents(), std::vector<std::string>{"name Gtr"});
    EXPECT_FALSE(m->Editing());
    EXPECT_FALSE(m->NameEdit->Visible());
    EXPECT_EQ(m->NameLabel->Caption(), "Gtr");
}

TEST_F(MeterModuleTest, AnOpenBoxFollowsTheCaptionAndASecondDoubleClickChangesNothing) {
    auto* m = Put(new TMeterModule(form, 3));
    m->SetCaption("OLD");
    OpenBox(m);
    TypeOver(m->NameEdit, "AB");
    // The open box lies over the label, so no press reaches the label: its
    // double click is called as the label would call it.
    m->LabelDblClick(m->NameLabel);
    EXPECT_EQ(m->NameEdit->Text(), "AB");
    // A caption set while the box is open does replace the typed text, and the box keeps the
    // focus. Enter then reports "NEW" and not "AB", even though the label already shows that name.
    m->SetCaption("NEW");
    EXPECT_EQ(m->NameEdit->Text(), "NEW");
    EXPECT_TRUE(m->NameEdit->Focused());
    Enter();
    EXPECT_EQ(TakeEvents(), std::vector<std::string>{"name NEW"});
}

// A name the data did not take: the next refresh with the data's name shows
// that name again.
TEST_F(MeterModuleTest, AnAcceptedNameGivesWayToTheDataName) {
    auto* m = Put(new TMeterModule(form, 3));
    m->SetCaption("OLD");
    OpenBox(m);
    TypeOver(m->NameEdit, "NEW");
    Enter();
    EXPECT_EQ(m->NameLabel->Caption(), "NEW");
    EXPECT_EQ(m->Caption(), "NEW");
    // Sets the same text as the last SetCaption. It must still take effect, because accepting the
    // edit changed the module's caption to "NEW"; a comparison with the last name set from outside
    // would skip it and leave the label wrong.
    m->SetCaption("OLD");
    EXPECT_EQ(m->NameLabel->Caption(), "OLD");
}

TEST_F(MeterModuleTest, OpeningTheBoxClosesTheInputMethodAndExitEditClosesTheFaderBox) {
    auto* m = Put(new TMeterModule(form, 3));
    HWND handle = m->Handle();
    HIMC context = ImmGetContext(handle);
    // The input method is opened first, so that the closed status read after OpenBox can only come
    // from opening the box. The context is released with the same handle it was got from.
    ImmSetOpenStatus(context, TRUE);
    OpenBox(m);
    EXPECT_FALSE(ImmGetOpenStatus(context));
    ImmReleaseContext(handle, context);
    // Closes the name box before the fader's value box is opened. The second ExitEdit then has
    // only the fader's box to close, which shows that the module passes the call on.
    m->ExitEdit();
    hvtest::MouseDoubleClick(m->Fader->ValueLabel(), 20, 8);
    ASSERT_TRUE(m->Fader->EditOpen());
    m->ExitEdit();
    EXPECT_FALSE(m->Fader->EditOpen());
}
