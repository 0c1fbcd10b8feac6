// The graphic EQ window on its own: its design, loading a matrix from the
// data, the typed GAIN and FREQ values, Clear in both families, the channel
// spin's search past refused channels, the name edit, and its picture with
// fixture data (build/dialogs-geq.png).
#include <gtest/gtest.h>

#include <QImage>

#include <memory>
#include <string>
#include <vector>

#include "BoxRecorder.h"
#include "Colorfocusbtn.h"
#include "Fader.h"
#include "Gdataram.h"
#include "Geqwin.h"
#include "Getdata.h"
#include "GuiInput.h"
#include "SetterImage.h"
#include "Spincontrol.h"
#include "Switchbtnbig.h"
#include "Swpanel.h"
#include "TestSupport.h"
#include "TextFitGrab.h"

namespace {

using hvtest::Dsp470OfCh;

// One callback of the window, in the order raised. For gain, clear and fader, a is the level and b
// the band; for clearAll, b is the number of bands; for a name, a is the channel and b is 0.
struct Event {
    std::string what;
    int a, b;
    bool operator==(const Event&) const = default;
};

// Hosts a fresh window in the HV470 mode for each test and records its callbacks in events, so a
// test can compare the whole sequence, including that nothing was raised.
class GeqWin : public ::testing::Test {
protected:
    void SetUp() override {
        // The name table is shared by all windows and read when one is built, so it has to be
        // emptied before the window below is made.
        TFmGeqWin::ResetChNames();
        hvtest::MakeHv470Image(1);
        main = std::make_unique<TForm>(nullptr);
        // The main form owns the window; win is a plain pointer that must not be deleted and is
        // dead once main is reset.
        win = new TFmGeqWin(main.get());
        // Mode 3 is the HV470; tests that need the older family switch to mode 1 themselves.
        win->SetSimpleMode(3);
        win->OnChange = [this](TObject* s, int level, int band) {
            // The sender tells the source apart: whatever is neither the gain edit nor the Clear
            // button is recorded as a fader.
            events.push_back({s == win->GainEdit ? "gain" : s == win->ClearBtn ? "clear" : "fader", level, band});
        };
        win->OnClearBtnChange = [this](TObject*, int level, int bands) {
            events.push_back({"clearAll", level, bands});
        };
        win->OnChNameChange = [this](TObject*, int ch, AnsiString name) {
            events.push_back({"name:" + std::string(name.c_str()), ch, 0});
        };
    }
    void TearDown() override {
        main.reset();
        TFmGeqWin::ResetChNames();
    }

    // Reads the current data at the time of the call, so a test changes the data first and loads
    // afterwards.
    void Load(int ch) { win->SetGeqChDataHV470(ch, *GetCurDataHv470()); }
    std::string Gain() const { return win->GainEdit->Text().ToUtf8(); }
    std::string Freq() const { return win->FreqEdit->Text().ToUtf8(); }

    std::unique_ptr<TForm> main;
    TFmGeqWin* win = nullptr;
    std::vector<Event> events;
};

// Labels 0-7 and 8-15 are the two dB scales, 16-47 the band captions and 48 the unit. The bands
// sit 35 pixels apart, except that OUTPUT, band 31, stands at 1165 instead of 1145, which leaves a
// gap before it.
TEST_F(GeqWin, DesignPlacesThirtyTwoFadersTheirLabelsAndTheControls) {
    EXPECT_EQ(win->ClientWidth(), 1256);
    EXPECT_EQ(win->ClientHeight(), 287);
    for (int b = 0; b < TFmGeqWin::kBands; ++b) {
        TFader* f = win->Faders[b];
        EXPECT_EQ(f->Left(), b == 31 ? 1165 : 60 + 35 * b) << b;
        EXPECT_EQ(f->Top(), 42);
        EXPECT_EQ(f->Width(), 28);
        EXPECT_EQ(f->Height(), 183);
        EXPECT_EQ(f->Min(), 0);
        // A level is a half-dB step: 0 is -15 dB, 30 is 0 dB and 60 is +15 dB.
        EXPECT_EQ(f->Max(), 60);
        EXPECT_EQ(f->Position(), 30);
        EXPECT_EQ(win->Labels[16 + b]->Caption().ToUtf8(), TFmGeqWin::BandFreqText(b));
    }
    EXPECT_EQ(win->Labels[16 + 17]->Caption().ToUtf8(), "1k");
    EXPECT_EQ(win->Labels[47]->Caption().ToUtf8(), "OUTPUT");
    EXPECT_EQ(win->Labels[48]->Caption().ToUtf8(), "Hz");
    for (int i : {0, 8}) {
        EXPECT_EQ(win->Labels[i]->Caption().ToUtf8(), "dB");
        EXPECT_EQ(win->Labels[i + 1]->Caption().ToUtf8(), "+15");
        EXPECT_EQ(win->Labels[i + 7]->Caption().ToUtf8(), "-15");
    }
    EXPECT_EQ(win->Labels[3]->Left(), 38);
    EXPECT_EQ(win->Labels[11]->Left(), 1222);
    EXPECT_EQ(win->Labels[11]->Top(), 101);
    EXPECT_EQ(win->SpinControl->Left(), 128);
    EXPECT_EQ(win->ClearBtn->Left(), 573);
    EXPECT_EQ(win->OnBtn->Left(), 1180);
    EXPECT_EQ(win->LibBtn->Left(), 1116);
    EXPECT_FALSE(win->ChNameEdit->Visible());
    // The first window of a run, before any names: matrix 1's default name,
    // band 0 at 0 dB.
    EXPECT_EQ(win->m_pChLabel->Caption().ToUtf8(), "CHANNEL 1");
    EXPECT_EQ(Freq(), "20");
    EXPECT_EQ(Gain(), "0.0");
    EXPECT_EQ(win->CurrentChannel(), TFmGeqWin::kNoChannel);
}

// HV470 matrices start at channel 67, so channel 69 is matrix 3. Band 0 gets level 10, which is
// (10 - 30) / 2 = -10.0 dB, and band 31 gets 41.
TEST_F(GeqWin, LoadingAMatrixShowsItsBandsItsSwitchAndItsName) {
    auto& eq = Dsp470OfCh(69).Eq;
    for (int b = 0; b < 32; ++b) eq.GeqLevel[b] = static_cast<uint8_t>(b + 10);
    eq.GeqLevel[5] = 61;  // out of range: that fader stays where it was
    eq.EqSw = 1;
    std::strcpy(hvtest::Cur470().ChName[69], "VOCAL");
    // Eight letters fill the slot with no terminating zero, hence memcpy; the reader has to stop
    // at the slot's end by itself.
    std::memcpy(hvtest::Cur470().ChName[70], "LONGNAME", 8);
    win->SetGeqChNamesHV470(*GetCurDataHv470());
    Load(69);
    EXPECT_EQ(win->CurrentChannel(), 69);
    EXPECT_EQ(win->Faders[0]->Position(), 10);
    EXPECT_EQ(win->Faders[31]->Position(), 41);
    EXPECT_EQ(win->Faders[5]->Position(), 30);
    EXPECT_TRUE(win->OnBtn->BtnState());
    EXPECT_EQ(win->m_pChLabel->Caption().ToUtf8(), "VOCAL");
    EXPECT_EQ(win->SpinControl->Position(), 3);
    EXPECT_EQ(Gain(), "-10.0");
    // Names from the data are cut to five characters.
    Load(70);
    EXPECT_EQ(win->m_pChLabel->Caption().ToUtf8(), "LONGN");
    // Only the family's matrices are shown.
    Load(5);
    // Channel 5 is no matrix, and this call brings the older family's data while the window is in
    // HV470 mode; both are ignored and matrix 4 stays.
    win->SetGeqChData(60, *GetCurData());
    EXPECT_EQ(win->CurrentChannel(), 70);
}

TEST_F(GeqWin, TypedGainsGiveTheirLevelAndOthersChangeNothing) {
    Load(67);
    struct Case {
        const char* typed;
        int level;  // -1: refused
        const char* shown;
    } cases[] = {{"3.2", 36, "3.0"}, {"-1.2", 27, "-1.5"}, {"20", 60, "15.0"}, {"-99", 0, "-15.0"},
                 {"", 30, "0.0"},    {"abc", -1, nullptr}, {"1e", -1, nullptr}};
    for (const Case& c : cases) {
        // Start from 1.0 dB so that each accepted level is a change.
        win->Faders[0]->SetPosition(32);
        // Drops the event of the case before; moving a fader from code raises none.
        events.clear();
        win->GainEdit->SetText(UnicodeString(c.typed));
        // The typed text takes effect when the edit is left, so the exit handler is called
        // directly.
        win->GainEditExit(win->GainEdit);
        if (c.level < 0) {
            EXPECT_TRUE(events.empty()) << c.typed;
            EXPECT_EQ(win->Faders[0]->Position(), 32) << c.typed;
            // A refused text is replaced by the value of the fader's level, 32, which is 1.0 dB.
            EXPECT_EQ(Gain(), "1.0") << c.typed;
        } else {
            EXPECT_EQ(events, (std::vector<Event>{{"gain", c.level, 0}})) << c.typed;
            EXPECT_EQ(win->Faders[0]->Position(), c.level) << c.typed;
            EXPECT_EQ(Gain(), c.shown) << c.typed;
        }
    }
    // The level the band has already raises nothing.
    events.clear();
    // The last case was refused, so band 0 still stands at 32 and 1.0 is no change.
    win->GainEdit->SetText("1.0");
    win->GainEditExit(win->GainEdit);
    EXPECT_TRUE(events.empty());
}

// The cases build on each other: a text that matches no label keeps the band chosen before it, so
// 1000 and OUTPUT stay on 17 and x stays on 2.
TEST_F(GeqWin, TypedFrequenciesSelectTheirBandOnlyWhenSpelledAsTheLabel) {
    Load(67);
    // Level 40 is 5.0 dB, which the gain field must show once band 17 is chosen at the end.
    win->Faders[17]->SetPosition(40);
    struct Case {
        const char* typed;
        int band;
    } cases[] = {{"1k", 17}, {"1K", 17}, {"1000", 17}, {"OUTPUT", 17}, {"20k", 30}, {"31.5", 2}, {"x", 2}};
    for (const Case& c : cases) {
        win->FreqEdit->SetText(UnicodeString(c.typed));
        win->FreqEditExit(win->FreqEdit);
        EXPECT_EQ(win->CurrentBand(), c.band) << c.typed;
        EXPECT_EQ(Freq(), TFmGeqWin::BandFreqText(c.band)) << c.typed;
    }
    win->FreqEdit->SetText("1k");
    win->FreqEditExit(win->FreqEdit);
    EXPECT_EQ(Gain(), "5.0") << "the chosen band's level";
    EXPECT_TRUE(events.empty());
}

TEST_F(GeqWin, ClearAsksOnceAndRaisesByFamily) {
    hvtest::BoxRecorder boxes(mrYes);
    // All 32 bands, OUTPUT included, because Clear asks as soon as one of them is off 0 dB.
    std::memset(Dsp470OfCh(67).Eq.GeqLevel, 30, 32);
    Load(67);
    win->ClearBtnClick(win->ClearBtn);
    EXPECT_TRUE(boxes.boxes.empty()) << "all bands at 0 dB: nothing to ask";

    // The HV470: one request for all bands; the window waits for the data.
    win->Faders[3]->SetPosition(20);
    win->Faders[9]->SetPosition(45);
    // Leaves band 0, so that the return to it after Clear can be seen.
    win->FreqEdit->SetText("40");
    win->FreqEditExit(win->FreqEdit);
    win->ClearBtnClick(win->ClearBtn);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, "ゲインを初期値に設定します。よろしいですか。");
    EXPECT_EQ(boxes.boxes[0].buttons, (TMsgDlgButtons{mbYes, mbNo}));
    EXPECT_EQ(events, (std::vector<Event>{{"clearAll", 30, 32}}));
    EXPECT_EQ(win->CurrentBand(), 0);
    EXPECT_EQ(Freq(), "20");

    // The older family: one change per band not at 0 dB, in band order.
    events.clear();
    // Faders 3 and 9 still stand at 20 and 45, since the HV470 request moved none; that is what
    // gives this Clear its two changes. In this mode the window moves the faders itself.
    win->SetSimpleMode(1);
    win->ClearBtnClick(win->ClearBtn);
    EXPECT_EQ(events, (std::vector<Event>{{"clear", 30, 3}, {"clear", 30, 9}}));
    EXPECT_EQ(win->Faders[9]->Position(), 30);

    // No keeps everything.
    hvtest::BoxRecorder no(mrNo);
    win->Faders[1]->SetPosition(10);
    events.clear();
    win->ClearBtnClick(win->ClearBtn);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(win->Faders[1]->Position(), 10);
}

// A spin number n stands for channel n + 66. Going from 15 to 14 asks for 80, 79 and 78, and the
// search ends at the first channel the callback accepts, matrix 12.
TEST_F(GeqWin, TheSpinSearchesOnPastRefusedChannelsOrComesBack) {
    Load(81);  // matrix 15
    std::vector<int> asked;
    std::vector<int> accepted;
    // Answers as the window's owner would: -1 refuses the channel, while 0 accepts it after
    // loading it, which is what moves the window there. The lists are captured by reference, so
    // the test can change them between steps.
    win->OnChChange = [&](IHvBase*, int ch) {
        asked.push_back(ch);
        if (std::find(accepted.begin(), accepted.end(), ch) == accepted.end()) return -1;
        Load(ch);
        return 0;
    };
    accepted = {78};  // matrix 12
    win->SpinControlChange(win->SpinControl, 14);
    EXPECT_EQ(asked, (std::vector<int>{80, 79, 78}));
    EXPECT_EQ(win->SpinControl->Position(), 12);
    EXPECT_EQ(win->CurrentChannel(), 78);

    // None below: back on the current channel.
    asked.clear();
    accepted.clear();
    win->SpinControlChange(win->SpinControl, 11);
    // Matrices 11 down to 1, channels 77 to 67, are each asked once before the spin gives up.
    EXPECT_EQ(asked.size(), 11u);
    EXPECT_EQ(asked.back(), 67);
    EXPECT_EQ(win->SpinControl->Position(), 12);

    // The older family shows matrices 13-16 only.
    win->SetSimpleMode(1);
    win->SetGeqChData(61, *GetCurData());
    asked.clear();
    // Both numbers lie below 13, so the callback is not asked at all.
    for (int n : {1, 12}) win->SpinControlChange(win->SpinControl, n);
    EXPECT_TRUE(asked.empty());
}

TEST_F(GeqWin, TheNameEditCommitsOnAFaderPressAndIsDroppedByAChannelChange) {
    hvtest::ShowActive(win);
    Load(67);
    win->LabelDblClick(win->m_pChLabel);
    ASSERT_TRUE(win->ChNameEdit->Visible());
    EXPECT_EQ(win->ChNameEdit->MaxLength(), 5);
    win->ChNameEdit->SetText("DRUMS");
    // One press does two things: it commits the open name and selects the fader's band. It raises
    // the name event alone, as no level changed.
    win->FaderMouseDown(win->Faders[4]);
    EXPECT_FALSE(win->ChNameEdit->Visible());
    EXPECT_EQ(win->m_pChLabel->Caption().ToUtf8(), "DRUMS");
    EXPECT_EQ(events, (std::vector<Event>{{"name:DRUMS", 67, 0}}));
    EXPECT_EQ(win->CurrentBand(), 4);

    // The name table outlives the window: the next one starts with it.
    {
        // Built on the stack with main as its owner, so it has to be gone before main is.
        TFmGeqWin next(main.get());
        EXPECT_EQ(next.m_pChLabel->Caption().ToUtf8(), "DRUMS");
    }

    events.clear();
    win->LabelDblClick(win->m_pChLabel);
    win->ChNameEdit->SetText("BASS");
    // Loading another channel closes the edit without committing, otherwise BASS would be stored
    // for a channel being left.
    Load(68);
    EXPECT_FALSE(win->NameEditOpen());
    EXPECT_FALSE(win->ChNameEdit->Visible());
    EXPECT_TRUE(events.empty());

    // Escape closes without storing; Enter commits.
    WORD key = VK_ESCAPE;
    win->LabelDblClick(win->m_pChLabel);
    win->ChNameEditKeyDown(win->ChNameEdit, key, TShiftState());
    EXPECT_TRUE(events.empty());
    win->LabelDblClick(win->m_pChLabel);
    win->ChNameEdit->SetText("KEYS");
    key = VK_RETURN;
    win->ChNameEditKeyDown(win->ChNameEdit, key, TShiftState());
    // The name goes to channel 68, the one loaded since, not to 67 where the test began.
    EXPECT_EQ(events, (std::vector<Event>{{"name:KEYS", 68, 0}}));
}

TEST_F(GeqWin, EnablingLocksTheControlsOrTheFadersAlone) {
    win->SetEnabledFader(false);
    EXPECT_FALSE(win->Faders[0]->Enabled());
    EXPECT_TRUE(win->GainEdit->Enabled());
    // Faders are unlocked again first, so that the disabled fader below can only come from
    // SetEnabledCmp.
    win->SetEnabledFader(true);
    win->SetEnabledCmp(false);
    for (TControl* c :
         std::initializer_list<TControl*>{win->Faders[12], win->GainEdit, win->FreqEdit, win->ClearBtn, win->LibBtn})
        EXPECT_FALSE(c->Enabled()) << c->Name.ToUtf8();
    // The switch keeps its own enabled state, so it is checked apart from the other controls.
    EXPECT_FALSE(win->OnBtn->BtnEnabled());
    win->SetEnabledCmp(true);
    EXPECT_TRUE(win->Faders[12]->Enabled());
    EXPECT_TRUE(win->ClearBtn->Enabled());
}

TEST_F(GeqWin, Gallery) {
    auto& eq = Dsp470OfCh(72).Eq;
    // Spreads the bands over levels 18 to 42, -6 to +6 dB. Band 17: 119 % 25 = 19, so level 37, or
    // 3.5 dB.
    for (int b = 0; b < 31; ++b) eq.GeqLevel[b] = static_cast<uint8_t>(30 + ((b * 7) % 25) - 12);
    eq.GeqLevel[31] = 36;
    eq.EqSw = 1;
    std::strcpy(hvtest::Cur470().ChName[72], "HALL");
    win->SetGeqChNamesHV470(*GetCurDataHv470());
    Load(72);
    // Selects band 17, whose frame the last pixel check looks for.
    win->FreqEdit->SetText("1k");
    win->FreqEditExit(win->FreqEdit);
    hvtest::ShowActive(win);
    // Lets waiting messages run before the picture is taken.
    hvtest::Pump();
    const QImage shot = hvtest::GrabTextsWhole(win, "GeqWinTest win");
    ASSERT_TRUE(shot.save(hvtest::BuildFilePath("dialogs-geq.png")));
    // The field colour, the 0 dB line and the selection frame left of band 17.
    const auto at = [&](int x, int y) { return QColor(shot.pixel(x, y)); };
    EXPECT_EQ(at(20, 100), QColor(0x31, 0x34, 0x34));
    EXPECT_EQ(at(54, 131), QColor(Qt::white));
    // Two pixels left of the band, so it hits the frame and not the fader; with another band
    // selected this check would fail.
    EXPECT_EQ(at(TFmGeqWin::BandLeft(17) - 2, 120), QColor(0x3F, 0x48, 0xCC));
}

}  // namespace
