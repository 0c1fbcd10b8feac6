// The status texts of the strips' controls, provider by provider: one table
// each across the model kinds, channel kinds, link states, switch states and
// levels, the whole of it again under a locale that writes numbers with a
// comma, and the empty text for a control of a class a provider does not
// serve.
#include <gtest/gtest.h>

#include <QDir>
#include <QLocale>

#include <clocale>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ChildProgram.h"
#include "Chtopology.h"
#include "Databar.h"
#include "EditTestSupport.h"
#include "Fader.h"
#include "Faderex.h"
#include "Forms.h"
#include "Getdata.h"
#include "Mainbind.h"
#include "Mainstatustext.h"
#include "Metermodule.h"
#include "Meterstmodule.h"
#include "SetterImage.h"
#include "Switchbtnsmallex.h"
#include "TestSupport.h"

namespace {

using hvtest::Cur470;
using hvtest::CurOld;
using hvtest::Dsp470OfCh;
using hvtest::MakeStereo470;
using TProvider = UnicodeString (TMainStatusTexts::*)(TControl*);

// The first two kinds share the older data image, reached through CurOld(); the HV470 has its own,
// reached through Cur470().
constexpr BYTE kHv680 = MODEL_KIND_HV680, kHv180 = MODEL_KIND_HV180, kHv470 = MODEL_KIND_HV470;

// The numbers of the C library and of Qt written with a comma while it
// lives; the C library's part needs a German locale, made in a temporary
// folder when the system has none.
class CommaLocale {
public:
    // The default QLocale is copied in the initialiser, before the body replaces it; read any
    // later, it would already be the German one and the destructor could not go back.
    CommaLocale() : qtBefore_(QLocale()) {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const char* was = std::setlocale(LC_ALL, nullptr);
        // The name is copied into a string because a later setlocale call may overwrite the buffer
        // that the query returned.
        cBefore_ = was ? was : "C";
        // A null result means the system has no such locale and leaves the current one in force,
        // so the fallback below can still try with a locale of its own making.
        if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) {
            // Made once a run, in a folder that outlives the tests' data roots.
            static const std::string dir = [] {
                const std::string d = QDir::tempPath().toStdString() + "/hv-test-locales";
                // A folder left by an earlier run is taken as it is, so localedef runs just when
                // the compiled locale is absent.
                if (!QDir(QString::fromStdString(d + "/de_DE.UTF-8")).exists()) {
                    hvtest::RunChild("mkdir", {"-p", d});
                    hvtest::RunChild("localedef", {"-i", "de_DE", "-f", "UTF-8", d + "/de_DE.UTF-8"});
                }
                return d;
            }();
            // The C library looks for locales under LOCPATH when setlocale is called, so the
            // variable has to be set before the second attempt. That attempt may fail too;
            // CWritesComma() tells whether it worked.
            setenv("LOCPATH", dir.c_str(), 1);
            std::setlocale(LC_ALL, "de_DE.UTF-8");
        }
    }
    ~CommaLocale() {
        std::setlocale(LC_ALL, cBefore_.c_str());
        unsetenv("LOCPATH");
        QLocale::setDefault(qtBefore_);
    }
    // Asks the C library itself which decimal sign is in force, rather than trusting that one of
    // the constructor's setlocale calls succeeded.
    static bool CWritesComma() { return std::localeconv()->decimal_point[0] == ','; }

private:
    QLocale qtBefore_;
    std::string cBefore_;
};

enum class Numbers { Point, Comma };

// Runs each test once per way of writing numbers. The expected texts are the same for both, so a
// provider that formats through the current locale would fail under Comma with "0,0dB" for
// "0.0dB".
class StatusTexts : public edittest::EditTest, public ::testing::WithParamInterface<Numbers> {
protected:
    void SetUp() override {
        // The base is set up under the ordinary numbers and the locale changes after it; TearDown
        // undoes the two in the reverse order.
        EditTest::SetUp();
        if (GetParam() == Numbers::Comma) {
            // A fatal failure in the check that follows leaves SetUp early and skips the test
            // body, but TearDown still runs; the form is then still null, which delete accepts.
            comma_.emplace();
            // The locale is there (the C library's part where the system can make it).
            ASSERT_EQ(QLocale().decimalPoint(), QString(","));
            // A missing C locale is a note and no failure: the test goes on with the comma in Qt's
            // numbers alone.
            if (!CommaLocale::CWritesComma()) std::fprintf(stderr, "note: no German locale for the C library\n");
        }
        form = new TForm(nullptr);
    }
    void TearDown() override {
        // The form owns the strips and bars the helpers made, so this one delete frees them, while
        // the main window of the base fixture still stands.
        delete form;
        comma_.reset();
        EditTest::TearDown();
    }

    // A fresh image of the model kind, offline or online.
    static void Fresh(BYTE kind, bool online = false) {
        if (kind == kHv470) Fresh470(online);
        else FreshOld(kind, online);
    }
    // A send or level bar of a strip of console channel ch (-1: none).
    TDataBarEx* Bar(int ch, int position, bool on = true, const char* caption = "") {
        // The form is the owner and no parent is set. The range is widened to 255 before the
        // position is written, so that the highest row of the 256-row tables lies within it.
        auto* bar = new TDataBarEx(form);
        bar->DataBar()->SetMax(255);
        bar->SetPosition(position);
        bar->SetBtnState(on);
        bar->SetBtnCaption(caption);
        bar->SetCH(ch);
        return bar;
    }
    // Serves TMeterModule and TMeterSTModule alike, since both reach their inner fader through a
    // member named Fader.
    template <class Strip>
    Strip* FaderStrip(int position) {
        auto* strip = new Strip(form);
        strip->Fader->Fader()->SetMax(255);
        strip->Fader->Fader()->SetPosition(position);
        return strip;
    }
    TSwitchBtnSmallEx* DelaySwitch(int level, bool on) {
        auto* sw = new TSwitchBtnSmallEx(form);
        sw->SetPosition(level);
        sw->SetBtnState(on);
        return sw;
    }
    // Calls the provider through its member pointer on the main window's own text object, and
    // returns UTF-8 so that the result compares by content with the tables' literals.
    std::string Text(TProvider provider, TControl* control) {
        TMainStatusTexts& texts = StatusTextsOf(*main);
        return (texts.*provider)(control).ToUtf8();
    }

    TForm* form = nullptr;

private:
    // Holds a value in Comma runs alone; resetting it restores both locales.
    std::optional<CommaLocale> comma_;
};

// One case of a bar provider: the model, the data, the bar, the line.
struct BarCase {
    const char* what;
    BYTE kind;
    TProvider provider;
    int ch;  // the bar's strip channel
    int position;
    bool on;
    // An empty function means that the fresh image is used unchanged.
    std::function<void()> data;  // after the fresh image of `kind`
    const char* text;
    // The default lets rows leave the caption out; SendBarStatusText reads its bus number from it,
    // so that provider's rows fill it in.
    const char* caption = "";
};

class BarTexts : public StatusTexts {
protected:
    // Each case offline and online: the link state changes no text.
    void Run(const std::vector<BarCase>& cases) {
        for (bool online : {false, true})
            for (const BarCase& c : cases) {
                // The image is made anew for each case and link state, so links, levels and
                // switches written by one row cannot reach the next.
                Fresh(c.kind, online);
                // The data goes in after the image is made, which would otherwise replace it. The
                // test for an empty function is needed because calling one throws.
                if (c.data) c.data();
                EXPECT_EQ(Text(c.provider, Bar(c.ch, c.position, c.on, c.caption)), c.text)
                    << c.what << (online ? " (online)" : "");
            }
    }
};

// The providers of the numbered families, by number.
#define HV_TEST_MEMBER(prefix, n, suffix) &TMainStatusTexts::prefix##n##suffix,
// Entry 0 is a null filler so that the index equals the number in the provider's name: kBusSend[3]
// is BusSendStatusText3. The size 17 is that filler plus 16 providers.
constexpr TProvider kBusSend[17] = {nullptr, HV_EDIT_NUMBERED_1_TO_16(HV_TEST_MEMBER, BusSendStatusText, )};
constexpr TProvider kMtxSend[17] = {nullptr, HV_EDIT_NUMBERED_1_TO_16(HV_TEST_MEMBER, MtxSendStatusText, )};
// Fourteen providers here and not sixteen, so loops over this table must stop at 14.
constexpr TProvider kMtxBus[15] = {nullptr, HV_EDIT_NUMBERED_1_TO_14(HV_TEST_MEMBER, MtxBusStatusText, )};
#undef HV_TEST_MEMBER

}  // namespace

// --- Channel controls --------------------------------------------------------------------

TEST_P(BarTexts, GainPanAndBalance) {
    const auto gain = &TMainStatusTexts::GainStatusText;
    const auto pan = &TMainStatusTexts::PanStatusText;
    const auto bal = &TMainStatusTexts::BalStatusText;
    // Gain moves in half decibels from -36.0: row 72 is -36 + 72 * 0.5 = 0.0 and row 120 is 24.0.
    // Pan counts from row 16, so row 5 is L11. Past their ends the two differ: gain gives the
    // empty text, pan still gives its label with "err".
    Run({
        {"gain at the bottom", kHv470, gain, 4, 0, true, {}, "GAIN : -36.0dB"},
        {"gain at 0 dB", kHv470, gain, 4, 72, true, {}, "GAIN : 0.0dB"},
        {"gain one step up", kHv680, gain, 4, 73, true, {}, "GAIN : 0.5dB"},
        {"positive gain without a plus sign", kHv180, gain, 4, 120, false, {}, "GAIN : 24.0dB"},
        {"gain beyond its table", kHv470, gain, 4, 121, true, {}, ""},
        {"pan left", kHv470, pan, 4, 0, true, {}, "PAN : L16"},
        {"pan centre", kHv680, pan, 4, 16, true, {}, "PAN : C"},
        {"pan right", kHv180, pan, 4, 32, true, {}, "PAN : R16"},
        {"balance at the pan's rows", kHv470, bal, 24, 16, true, {}, "BAL : C"},
        {"balance left", kHv680, bal, 24, 5, true, {}, "BAL : L11"},
        {"pan beyond its table", kHv470, pan, 4, 40, true, {}, "PAN : err"},
    });
}

TEST_P(StatusTexts, FadersOfBothFamilies) {
    struct Case {
        BYTE kind;
        int position;
        const char* text;
    };
    // Both families run to 10.0dB at position 255 but reach 0.0dB at different places, 205 on the
    // HV470 and 200 on the older kinds, and their lowest finite rows differ too: -117.0 against
    // -90.0.
    const Case cases[] = {
        {kHv470, 0, "Fader : -inf"},     {kHv470, 1, "Fader : -117.0dB"}, {kHv470, 205, "Fader : 0.0dB"},
        {kHv470, 255, "Fader : 10.0dB"}, {kHv680, 0, "Fader : -inf"},     {kHv680, 1, "Fader : -90.0dB"},
        {kHv680, 200, "Fader : 0.0dB"},  {kHv180, 255, "Fader : 10.0dB"},
    };
    for (const Case& c : cases) {
        Fresh(c.kind);
        // to_string turns the BYTE into a number; streamed as it is, it would print as a
        // character.
        const std::string what = "kind " + std::to_string(c.kind) + " position " + std::to_string(c.position);
        EXPECT_EQ(Text(&TMainStatusTexts::FaderStatusText, FaderStrip<TMeterModule>(c.position)), c.text) << what;
        EXPECT_EQ(Text(&TMainStatusTexts::FaderSTStatusText, FaderStrip<TMeterSTModule>(c.position)), c.text) << what;
    }
    // Each fader provider serves its own strip alone.
    EXPECT_EQ(Text(&TMainStatusTexts::FaderStatusText, FaderStrip<TMeterSTModule>(1)), "");
    // Position 1 has a text in both families' tables, so an empty result here comes from the
    // strip's class and not from its level.
    EXPECT_EQ(Text(&TMainStatusTexts::FaderSTStatusText, FaderStrip<TMeterModule>(1)), "");
}

TEST_P(StatusTexts, DelayFollowsTheModelAndTheDisplayUnit) {
    struct Case {
        BYTE kind;
        BYTE unit;
        int level;
        bool on;
        const char* text;
    };
    // The two families count delay in different steps: 100000 on the HV470 and 1000 on the older
    // kinds both read 20.80ms. Units 0, 1 and 2 give ms, m and f on the HV470, while the HV180 row
    // with unit 2 still reads ms. A level too high for its model gives the empty text, without
    // even the ON or OFF.
    const Case cases[] = {
        {kHv470, 0, 100000, true, "Delay : ON - 20.80ms"},
        {kHv470, 0, 100000, false, "Delay : OFF - 20.80ms"},
        {kHv470, 1, 100000, true, "Delay : ON - 7.07m"},
        {kHv470, 1, 100000, false, "Delay : OFF - 7.07m"},
        {kHv470, 2, 100000, true, "Delay : ON - 0.62f"},
        {kHv470, 2, 1440000, false, "Delay : OFF - 9.00f"},
        {kHv470, 0, 0, true, "Delay : ON - 0.00ms"},
        {kHv680, 1, 1000, true, "Delay : ON - 7.07m"},
        {kHv680, 0, 1000, false, "Delay : OFF - 20.80ms"},
        {kHv180, 2, 1000, true, "Delay : ON - 20.80ms"},
        {kHv470, 0, 2000000, true, ""},
        {kHv680, 0, 30000, true, ""},
    };
    for (const Case& c : cases) {
        Fresh(c.kind);
        // The unit is part of the image's settings, so it is written after Fresh and into the
        // image of the family under test.
        if (c.kind == kHv470) Cur470().Settings.LcdDelayUnit = c.unit;
        else CurOld().Settings.LcdDelayUnit = c.unit;
        EXPECT_EQ(Text(&TMainStatusTexts::DelayStatusText, DelaySwitch(c.level, c.on)), c.text)
            << "kind " << int(c.kind) << " unit " << int(c.unit) << " level " << c.level;
    }
}

TEST_P(BarTexts, MatrixStripSourceBarsNameTheirCaptionsBus) {
    const auto send = &TMainStatusTexts::SendBarStatusText;
    // The bus number comes from the caption: channel 70 appears with captions 1, 2 and 7 and the
    // text follows the caption. Rows from 205 up are 0.2 dB apart, so 206 is 0.20 and 255 is 50 *
    // 0.2 = 10.00. Row 0 reads "infdB" with no minus sign, unlike the faders' "-inf". The older
    // model uses the same 256 rows here.
    Run({
        {"0 dB", kHv470, send, 67, 205, true, {}, "BUS 3ch : ON - 0.00dB", "3"},
        {"one step above 0 dB", kHv470, send, 67, 206, false, {}, "BUS 16ch : OFF - 0.20dB", "16"},
        {"top", kHv470, send, 70, 255, true, {}, "BUS 1ch : ON - 10.00dB", "1"},
        {"one step up", kHv470, send, 70, 1, false, {}, "BUS 2ch : OFF - -117.00dB", "2"},
        {"bottom, on", kHv470, send, 70, 0, true, {}, "BUS 7ch : ON - infdB", "7"},
        {"bottom, off", kHv470, send, 70, 0, false, {}, "BUS 7ch : OFF - infdB", "7"},
        {"always the 256-row table", kHv680, send, 70, 255, true, {}, "BUS 1ch : ON - 10.00dB", "1"},
        {"a caption that is no number", kHv470, send, 70, 205, true, {}, "", "x"},
        {"an empty caption", kHv470, send, 70, 205, true, {}, "", ""},
    });
}

// --- Older matrix strips' sources ------------------------------------------------------------

TEST_P(BarTexts, OlderMatrixStripSources) {
    // The older table has 128 rows with 0 dB at 107 and half-decibel steps around it: row 64 is
    // (64 - 107) * 0.5 = -21.50 and row 127 is 10. The numbered buses print two decimals, the
    // named sources one. The same row 127 on the HV470 is (127 - 205) * 0.2 = -15.6.
    Run({
        {"bus 3 older", kHv680, kMtxBus[3], 48, 64, true, {}, "BUS 3ch : ON - -21.50dB"},
        {"bus 14 HV470 top", kHv470, kMtxBus[14], 48, 255, true, {}, "BUS 14ch : ON - 10.00dB"},
        {"bus 5 bottom off", kHv680, kMtxBus[5], 48, 0, false, {}, "BUS 5ch : OFF - infdB"},
        {"bus 1 row 1", kHv680, kMtxBus[1], 48, 1, true, {}, "BUS 1ch : ON - -90.00dB"},
        {"bus 1 row 2 reads as row 1", kHv180, kMtxBus[1], 48, 2, true, {}, "BUS 1ch : ON - -90.00dB"},
        {"bus 2 older 0 dB", kHv680, kMtxBus[2], 48, 107, true, {}, "BUS 2ch : ON - 0.00dB"},
        {"bus 2 HV470 row 1", kHv470, kMtxBus[2], 48, 1, false, {}, "BUS 2ch : OFF - -117.00dB"},
        {"older table ends at row 127", kHv680, kMtxBus[4], 48, 200, true, {}, ""},
        {"TB bottom, as loaded", kHv680, &TMainStatusTexts::MtxTbStatusText, 48, 0, true, {}, "TB : ON - infdB"},
        {"MAIN-R off at the top",
         kHv680,
         &TMainStatusTexts::MtxMainRStatusText,
         48,
         127,
         false,
         {},
         "MAIN-R : OFF - 10.0dB"},
        {"MAIN-L off bottom", kHv180, &TMainStatusTexts::MtxMainLStatusText, 48, 0, false, {}, "MAIN-L : OFF - infdB"},
        {"ANN at 0 dB", kHv470, &TMainStatusTexts::MtxAnnStatusText, 48, 205, true, {}, "ANN : ON - 0.0dB"},
        {"ANN above 0 dB without a sign",
         kHv470,
         &TMainStatusTexts::MtxAnnStatusText,
         48,
         206,
         true,
         {},
         "ANN : ON - 0.2dB"},
        {"AIR-L off", kHv470, &TMainStatusTexts::MtxAirLStatusText, 48, 251, false, {}, "AIR-L : OFF - 9.2dB"},
        {"AIR-R older row 127", kHv680, &TMainStatusTexts::MtxAirRStatusText, 48, 127, true, {}, "AIR-R : ON - 10.0dB"},
        {"AIR-R HV470 row 127",
         kHv470,
         &TMainStatusTexts::MtxAirRStatusText,
         48,
         127,
         true,
         {},
         "AIR-R : ON - -15.6dB"},
        {"a source beyond the older table", kHv680, &TMainStatusTexts::MtxAnnStatusText, 48, 128, true, {}, ""},
    });
}

// --- Bus strips' matrix sends ----------------------------------------------------------------

namespace {

// The send of console channel `ch` to MATRIX m: level word and pan byte.
void MtxLevel(int ch, int m, int level) { Dsp470OfCh(ch).Assign.MtxSendLevel[m - 1] = static_cast<int16_t>(level); }
// The two matrices of a pair share one pan byte: 3 and 4 both give index 1. Levels are kept per
// matrix, at m - 1.
void MtxPan(int ch, int m, int pan) { Dsp470OfCh(ch).Assign.MtxSendPan[(m - 1) / 2] = static_cast<uint8_t>(pan); }
// MATRIX m and its partner as a stereo pair.
void PairMatrix(int m) { MakeStereo470(Hv470Ch::Matrix.First + m - 1); }

}  // namespace

// In a matrix pair the odd bar's position is the level and the even bar's is the pan. Each
// provider takes the half its bar does not hold from the stored send, so both bars of a pair can
// show the same line. The older kinds have no such pairs.
TEST_P(BarTexts, BusStripMatrixSends) {
    const int bus1 = Hv470Ch::Bus.First;
    // Level row 155 is (155 - 205) * 0.2 = -10.00 dB and pan row 11 is five left of centre. The
    // first two cases put one of these values on the bar and read the other from here.
    auto pair34 = [=] {
        PairMatrix(3);
        MtxLevel(bus1, 3, 155);
        MtxPan(bus1, 3, 11);
    };
    Run({
        {"the pair's level from bar 3", kHv470, kMtxSend[3], bus1, 155, true, pair34,
         "MATRIX 3-4ch : ON - LVL -10.00dB /PAN L5"},
        {"the pair's pan from bar 4", kHv470, kMtxSend[4], bus1, 11, true, pair34,
         "MATRIX 3-4ch : ON - LVL -10.00dB /PAN L5"},
        {"a stereo bus balances", kHv470, kMtxSend[3], bus1, 155, true,
         [&] {
             // The pair is set up first and the bus made stereo after it; this second step is what
             // turns PAN into BAL in the text.
             pair34();
             MakeStereo470(bus1);
         },
         "MATRIX 3-4ch : ON - LVL -10.00dB /BAL L5"},
        {"an unpaired matrix at the bottom", kHv470, kMtxSend[5], bus1, 0, true, {}, "MATRIX 5ch : ON - infdB"},
        {"the first of a pair at the bottom", kHv470, kMtxSend[1], bus1, 0, false,
         [=] {
             // The bar gives the level row 0, and the stored pan of 16 gives the centre.
             PairMatrix(1);
             MtxPan(bus1, 1, 16);
         },
         "MATRIX 1-2ch : OFF - LVL infdB /PAN C"},
        {"the second takes the first's level word", kHv470, kMtxSend[2], bus1, 20, true,
         [=] {
             PairMatrix(1);
             // The two level words differ on purpose: the text shows infdB from matrix 1's word,
             // where matrix 2's 205 would read 0.00dB. The bar's own position, 20, is the pan R4.
             MtxLevel(bus1, 1, 0);
             MtxLevel(bus1, 2, 205);
         },
         "MATRIX 1-2ch : ON - LVL infdB /PAN R4"},
        {"unpaired, bar 2 holds its level", kHv470, kMtxSend[2], bus1, 205, true, {}, "MATRIX 2ch : ON - 0.00dB"},
        {"the last pair's second", kHv470, kMtxSend[16], bus1 + 5, 32, false,
         [=] {
             PairMatrix(15);
             // Seen from the even bar 16, the level 10.00dB comes from matrix 15's word while the
             // bar's 32 is the pan.
             MtxLevel(bus1 + 5, 15, 255);
         },
         "MATRIX 15-16ch : OFF - LVL 10.00dB /PAN R16"},
        {"the last pair's first", kHv470, kMtxSend[15], bus1 + 5, 206, true,
         [=] {
             PairMatrix(15);
             // Seen from the odd bar 15, it is the other way round: the bar's 206 is the level
             // 0.20dB and the stored 0 is the pan L16.
             MtxPan(bus1 + 5, 15, 0);
         },
         "MATRIX 15-16ch : ON - LVL 0.20dB /PAN L16"},
        {"a stored pan beyond its table", kHv470, kMtxSend[3], bus1, 205, true,
         [=] {
             PairMatrix(3);
             // A pan past row 32 spoils its own part of the line alone; the level is still
             // printed.
             MtxPan(bus1, 3, 40);
         },
         "MATRIX 3-4ch : ON - LVL 0.00dB /PAN err"},
        {"a bar without a channel", kHv470, kMtxSend[3], -1, 205, true, {}, ""},
        {"a bus whose status row names no DSP record", kHv470, kMtxSend[3], bus1, 205, true,
         [=] { Cur470().ChStatus[bus1].DspCh = 200; }, ""},
        {"older: no pairs, 128 rows", kHv680, kMtxSend[4], 32, 64, true, {}, "MATRIX 4ch : ON - -21.50dB"},
        {"older bottom", kHv180, kMtxSend[4], 32, 0, false, {}, "MATRIX 4ch : OFF - infdB"},
        {"older beyond the table", kHv680, kMtxSend[4], 32, 200, true, {}, ""},
    });
}

// --- Input strips' bus sends -----------------------------------------------------------------

namespace {

// Levels are stored per bus, so bus 2 has a word of its own even while the pair's text reads bus
// 1's.
void AuxLevel(int ch, int bus, int level) { Dsp470OfCh(ch).Assign.AuxSendLevel[bus - 1] = static_cast<int16_t>(level); }
// One pan byte serves two buses: 13 and 14 both give index 6.
void AuxPan(int ch, int bus, int pan) { Dsp470OfCh(ch).Assign.AuxSendPan[(bus - 1) / 2] = static_cast<uint8_t>(pan); }
void LinkBuses(int bus) { MakeStereo470(Hv470Ch::Bus.First + bus - 1); }

// The older family: buses on their own DSP numbers, reverb r (1, 2) in use
// with `sw`.
GST_CMN_DSPCTL_DSP_INFO& Old(int ch) { return CurOld().DspInfo[GetDspChOld(ch, &CurOld())]; }
// Either bus of a pair may be passed: 13 and 14 both give the offsets 12 and 13. Both records get
// the link flag.
void OldLinkBuses(int bus) {
    Old(OldCh::Bus.First + ((bus - 1) & ~1)).ChLink = 1;
    Old(OldCh::Bus.First + ((bus - 1) | 1)).ChLink = 1;
}
// The number r picks two things together, the reverb's bus channel and the entry r - 1 in that
// channel's record. The value sw is stored as given, so a test can also pass one that does not
// count as in use.
void OldReverb(int r, int sw) {
    Old(r == 1 ? OldCh::Rev1Bus : OldCh::Rev2Bus).Reverb[r - 1].RevSw = static_cast<uint8_t>(sw);
}

}  // namespace

TEST_P(BarTexts, InputStripBusSends) {
    // Console channels count from 0, so channel 4 is input 5.
    const int in5 = 4, osc = Hv470Ch::TbOsc;
    // Gives back a set-up function rather than doing the work at once, because the row's fresh
    // image does not exist yet when the table is built. The values are captured by copy and so
    // outlive this call.
    auto link12 = [=](int level1, int pan) {
        return [=] {
            LinkBuses(1);
            AuxLevel(in5, 1, level1);
            AuxPan(in5, 1, pan);
        };
    };
    // As with the matrices, the odd bar of a linked pair holds the level and the even bar the pan.
    // On the older kinds reverb 1 claims bus 13 and reverb 2 bus 14, ahead of any link. A stored
    // level past the table, 300 here, empties the whole line, while a stored pan past its table
    // gives "err".
    Run({
        {"unlinked bottom on", kHv470, kBusSend[3], in5, 0, true, {}, "BUS 3ch : ON - infdB"},
        {"unlinked bottom off", kHv470, kBusSend[3], in5, 0, false, {}, "BUS 3ch : OFF - infdB"},
        {"a positive row loses its sign", kHv470, kBusSend[5], in5, 211, true, {}, "BUS 5ch : ON - 1.20dB"},
        {"a negative row", kHv470, kBusSend[5], in5, 18, true, {}, "BUS 5ch : ON - -59.20dB"},
        {"bus 16 at the top", kHv470, kBusSend[16], in5, 255, false, {}, "BUS 16ch : OFF - 10.00dB"},
        {"linked, the odd bus at the bottom", kHv470, kBusSend[1], in5, 0, true, link12(0, 16),
         "BUS 1-2ch : ON - LVL infdB / PAN C"},
        {"linked, the even bus shows the same", kHv470, kBusSend[2], in5, 16, true, link12(0, 16),
         "BUS 1-2ch : ON - LVL infdB / PAN C"},
        {"the even bus at 0 is a pan, its level the odd bus's", kHv470, kBusSend[2], in5, 0, true, link12(205, 16),
         "BUS 1-2ch : ON - LVL 0.00dB / PAN L16"},
        {"a stereo input balances", kHv470, kBusSend[1], in5, 255, false,
         [=] {
             // The trailing brackets run the set-up at once. The level shown is the odd bar's own
             // 255, 10.00dB, and not the stored 205.
             link12(205, 32)();
             MakeStereo470(in5);
         },
         "BUS 1-2ch : OFF - LVL 10.00dB / BAL R16"},
        {"the oscillator pans", kHv470, kBusSend[16], osc, 0, true,
         [=] {
             LinkBuses(15);
             // Bar 16 is the even one, so its 0 is the pan L16 and infdB comes from bus 15's
             // stored 0.
             AuxLevel(osc, 15, 0);
         },
         "BUS 15-16ch : ON - LVL infdB / PAN L16"},
        {"a stored pan beyond its table", kHv470, kBusSend[1], in5, 205, true, link12(205, 40),
         "BUS 1-2ch : ON - LVL 0.00dB / PAN err"},
        {"HV470 buses 13 and 14 are a pair like the others", kHv470, kBusSend[13], in5, 205, true,
         [=] {
             LinkBuses(13);
             AuxPan(in5, 13, 16);
         },
         "BUS 13-14ch : ON - LVL 0.00dB / PAN C"},
        {"a bar without a channel", kHv470, kBusSend[3], -1, 205, true, {}, ""},
        {"a sender whose status row names no DSP record", kHv470, kBusSend[3], in5, 205, true,
         [=] { Cur470().ChStatus[in5].DspCh = 96; }, ""},
        {"a stored level beyond the table", kHv470, kBusSend[2], in5, 16, true, link12(300, 16), ""},

        {"older unlinked", kHv680, kBusSend[3], in5, 64, true, {}, "BUS 3ch : ON - -21.50dB"},
        {"older 0 dB", kHv180, kBusSend[4], in5, 107, false, {}, "BUS 4ch : OFF - 0.00dB"},
        {"older linked", kHv680, kBusSend[1], in5, 127, true,
         [=] {
             // On the older kinds too, the pan of buses 1 and 2 lies in entry 0; the bar's row 127
             // is the level 10.00dB.
             OldLinkBuses(1);
             Old(in5).Assign.AuxSendPan[0] = 16;
         },
         "BUS 1-2ch : ON - LVL 10.00dB / PAN C"},
        {"reverb 1 takes bus 13", kHv680, kBusSend[13], in5, 127, true,
         [] {
             // The link is set as well, to show that the reverb outranks it: the text names REV1
             // and carries neither pair nor pan.
             OldLinkBuses(13);
             OldReverb(1, 1);
         },
         "BUS REV1 : ON - 10.0dB"},
        {"while reverb 1 runs, bus 14 is a bus of its own", kHv680, kBusSend[14], in5, 64, true,
         [] {
             // The link flags alone would give a text for the pair 13-14; with the reverb on, bar
             // 14's 64 is read as a level, -21.50dB, and not as a pan.
             OldLinkBuses(13);
             OldReverb(1, 1);
         },
         "BUS 14ch : ON - -21.50dB"},
        {"reverb 2 alone leaves bus 13 its own texts", kHv680, kBusSend[13], in5, 64, true,
         [] {
             // The same from the other side: reverb 2 breaks up the pair although the bar belongs
             // to bus 13.
             OldLinkBuses(13);
             OldReverb(2, 1);
         },
         "BUS 13ch : ON - -21.50dB"},
        {"reverb 2 takes bus 14, two decimals when off", kHv680, kBusSend[14], in5, 64, false, [] { OldReverb(2, 1); },
         "BUS REV2 : OFF - -21.50dB"},
        {"both reverbs: bus 13 off at the bottom", kHv680, kBusSend[13], in5, 0, false,
         [] {
             OldReverb(1, 1);
             OldReverb(2, 1);
         },
         "BUS REV1 : OFF - infdB"},
        {"both reverbs: bus 14 on at the bottom", kHv180, kBusSend[14], in5, 0, true,
         [] {
             OldReverb(1, 1);
             OldReverb(2, 1);
         },
         "BUS REV2 : ON - infdB"},
        {"a use switch of 2 is not in use", kHv680, kBusSend[13], in5, 64, true,
         [=] {
             // With the switch at 2 the link counts again, so the pan of the pair, entry 6, is
             // needed for the text.
             OldLinkBuses(13);
             OldReverb(1, 2);
             Old(in5).Assign.AuxSendPan[6] = 16;
         },
         "BUS 13-14ch : ON - LVL -21.50dB / PAN C"},
        {"older beyond the 128 rows", kHv680, kBusSend[3], in5, 200, true, {}, ""},
    });
}

TEST_P(BarTexts, MainLrAndInputLevels) {
    const auto lr = &TMainStatusTexts::MainLrStatusText;
    const auto input = &TMainStatusTexts::InputStatusText;
    // The main-LR text ignores the position. The input text falls one decibel a row, from +4.0 to
    // -60.0 at row 64, and the older AIR channels start ten lower at -6.0. A plus sign is written
    // here, unlike in the gain and send texts.
    Run({
        {"main-LR on", kHv680, lr, 4, 77, true, {}, "MAIN-LR : ON"},
        {"main-LR off", kHv180, lr, 4, 0, false, {}, "MAIN-LR : OFF"},
        {"input top", kHv470, input, 4, 0, true, {}, "INPUT : +4.0dB"},
        {"input 0 dB without a sign", kHv470, input, 4, 4, true, {}, "INPUT : 0.0dB"},
        {"input bottom", kHv680, input, 4, 64, true, {}, "INPUT : -60.0dB"},
        {"older AIR has the lower table", kHv680, input, OldCh::AirL, 0, true, {}, "INPUT : -6.0dB"},
        {"older AIR R", kHv180, input, OldCh::AirL + 1, 64, true, {}, "INPUT : -70.0dB"},
        {"older ANN has the upper one", kHv680, input, OldCh::Ann, 0, true, {}, "INPUT : +4.0dB"},
        {"the HV470's matrix 1 keeps the upper table", kHv470, input, 67, 0, true, {}, "INPUT : +4.0dB"},
        {"beyond the table", kHv470, input, 4, 65, true, {}, ""},
    });
}

// Every provider gives the empty text for a control of a class it does not
// serve, and for none.
TEST_P(StatusTexts, AControlOfAForeignClassGetsNoText) {
    auto* meter = FaderStrip<TMeterModule>(10);
    // The caption is a valid bus number, so the send bar provider would have a text for this bar;
    // the empty results further down come from the class.
    auto* bar = Bar(4, 10, true, "1");
    std::vector<TProvider> barProviders = {&TMainStatusTexts::GainStatusText,     &TMainStatusTexts::PanStatusText,
                                           &TMainStatusTexts::BalStatusText,      &TMainStatusTexts::SendBarStatusText,
                                           &TMainStatusTexts::MtxMainLStatusText, &TMainStatusTexts::MtxMainRStatusText,
                                           &TMainStatusTexts::MtxTbStatusText,    &TMainStatusTexts::MtxAnnStatusText,
                                           &TMainStatusTexts::MtxAirLStatusText,  &TMainStatusTexts::MtxAirRStatusText,
                                           &TMainStatusTexts::MainLrStatusText,   &TMainStatusTexts::InputStatusText};
    // The comma joins the two calls into one loop body, so both tables are filled for each n.
    for (int n = 1; n <= 16; ++n) barProviders.push_back(kBusSend[n]), barProviders.push_back(kMtxSend[n]);
    for (int n = 1; n <= 14; ++n) barProviders.push_back(kMtxBus[n]);
    // One kind from each family is enough to take both data paths; the two controls made above are
    // used again for both.
    for (BYTE kind : {kHv470, kHv680}) {
        Fresh(kind);
        for (size_t i = 0; i < barProviders.size(); ++i) {
            EXPECT_EQ(Text(barProviders[i], meter), "") << "provider " << i << " kind " << int(kind);
            EXPECT_EQ(Text(barProviders[i], nullptr), "") << "provider " << i;
        }
        for (TProvider p : {&TMainStatusTexts::FaderStatusText, &TMainStatusTexts::FaderSTStatusText,
                            &TMainStatusTexts::DelayStatusText}) {
            EXPECT_EQ(Text(p, bar), "");
            EXPECT_EQ(Text(p, nullptr), "");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Numbers, StatusTexts, ::testing::Values(Numbers::Point, Numbers::Comma),
                         [](const auto& info) { return info.param == Numbers::Point ? "Point" : "Comma"; });
// The tests of BarTexts form a suite of their own and are not covered by the instantiation of its
// base class, so without this one they would not run.
INSTANTIATE_TEST_SUITE_P(Numbers, BarTexts, ::testing::Values(Numbers::Point, Numbers::Comma),
                         [](const auto& info) { return info.param == Numbers::Point ? "Point" : "Comma"; });
