// The input strips' handlers, which most views reuse: each calls its setter
// on the DSP channel of its strip (the pair's second channel for the R
// handlers) with the link state as flags and the current data as target,
// and only a refused or failed call leaves its trace line.
#include <cstring>

#include "EditTestSupport.h"
#include "Mainedithandlers.h"
#include "Mainviewstate.h"
#include "Paintmsg.h"
#include "RepaintCounter.h"
#include "ScreenMain.h"
#include "SetterImage.h"

using edittest::EditTest;
using edittest::Sent;
using edittest::SetNgTraces;
using hvtest::Cur470;
using hvtest::CurOld;
using hvtest::Dsp470;

namespace {

using InputEvents = EditTest;

// One edit of the table: what the operator does, where the setter keeps the
// value (read back as a number), what it holds afterwards, and what goes to
// the mixer online, first.
struct Row {
    const char* what;
    std::function<void(TMainEditHandlers&, EditTest&)> edit;
    std::function<int()> stored;
    int expected;
    std::vector<Sent> sent;
};

int Name(const char* field) { return std::strncmp(field, "VOCAL", 5) == 0 ? 1 : 0; }

}  // namespace

TEST_F(InputEvents, EachHandlerCallsItsSetterOnTheStripsChannelWithTheLinkStateAsFlags) {
    // Default HV470 layout: console channel c of INPUT 1-48 on DSP channel c,
    // MATRIX 1 (67) on DSP 71.
    auto at = [this](int ch) { return At(ch); };
    const Row rows[] = {
        {"phase",
         [&](TMainEditHandlers& m, EditTest&) { m.EvtPhaseChange(at(3), true); },
         [] { return int(Dsp470(3).Phase); },
         1,
         {{0x04020003, 1, 3, 1}}},
        {"phase of the right channel",
         [&](TMainEditHandlers& m, EditTest&) { m.EvtPhaseRChange(at(32), true); },
         [] { return int(Dsp470(33).Phase); },
         1,
         {{0x04020003}}},
        {"phantom power by console channel",
         [&](TMainEditHandlers& m, EditTest&) { m.EvtPhantomChange(at(3), true); },
         [] { return int(Cur470().IoInfo[3].Phantom); },
         1,
         {{0x04020000, 1, 3, 1}}},
        {"phantom power of the right channel",
         [&](TMainEditHandlers& m, EditTest&) { m.EvtPhantomRChange(at(32), true); },
         [] { return int(Cur470().IoInfo[33].Phantom); },
         1,
         {{0x04020000}}},
        {"HPF",
         [&](TMainEditHandlers& m, EditTest&) { m.EvtHpfChange(at(3), true); },
         [] { return int(Dsp470(3).Eq.Peq.HpfSw); },
         1,
         {{0x04030002, 1, 3, 1}}},
        {"D-NOTCH",
         [&](TMainEditHandlers& m, EditTest&) { m.EvtDnotchChange(at(3), true); },
         [] { return int(Dsp470(3).DNotch.DnotchSw); },
         1,
         {{0x04090000, 1, 3, 1}}},
        {"D-NOTCH of the right channel",
         [&](TMainEditHandlers& m, EditTest&) { m.EvtDnotchRChange(at(40), true); },
         [] { return int(Dsp470(41).DNotch.DnotchSw); },
         1,
         {{0x04090000}}},
        {"PFL, kept on the PC",
         [&](TMainEditHandlers& m, EditTest&) { m.EvtPflChange(at(3), true); },
         [] { return int(Dsp470(3).Pfl); },
         1,
         {}},
        {"delay",
         [&](TMainEditHandlers& m, EditTest&) { m.EvtDlyChange(at(3), true); },
         [] { return int(Dsp470(3).Delay.DlySw); },
         1,
         {{0x04080000, 1, 3, 1}}},
        {"dynamics: gate and compressor of an input",
         [&](TMainEditHandlers& m, EditTest&) { m.EvtDynChange(at(3), true); },
         [] { return Dsp470(3).Dynamics.DynGateSw * 10 + Dsp470(3).Dynamics.DynCompSw; },
         11,
         {{0x04040000, 1, 3, 1}, {0x04050000, 1, 3, 1}}},
        {"EQ",
         [&](TMainEditHandlers& m, EditTest&) { m.EvtEqChange(at(3), true); },
         [] { return int(Dsp470(3).Eq.EqSw); },
         1,
         {{0x04070000, 1, 3, 1}}},
        {"on switch of a matrix strip",
         [&](TMainEditHandlers& m, EditTest&) { m.EvtCHOnOffChange(at(67), true); },
         [] { return int(Dsp470(71).ChOn); },
         1,
         {{0x040A0001, 3, 0, 1}}},
        {"on switch of the right channel",
         [&](TMainEditHandlers& m, EditTest&) { m.EvtCHROnOffChange(at(32), true); },
         [] { return int(Dsp470(33).ChOn); },
         1,
         {{0x040A0001}}},
        {"fader",
         [&](TMainEditHandlers& m, EditTest&) { m.EvtFaderChange(at(3), 200); },
         [] { return int(Dsp470(3).FaderLevel); },
         200,
         {{0x040A0000, 1, 3, 200}}},
        {"fader of the right channel",
         [&](TMainEditHandlers& m, EditTest&) { m.EvtFaderRChange(at(32), 77); },
         [] { return int(Dsp470(33).FaderLevel); },
         77,
         {{0x040A0000}}},
        {"BUS 3 assign",
         [&](TMainEditHandlers& m, EditTest&) { m.EvtMix3ChChange(at(3), true); },
         [] { return int(Dsp470(3).Assign.MixSwMask); },
         0x0004,
         {{0x040C0005, 1, 3, 1}}},
        {"BUS 16 assign",
         [&](TMainEditHandlers& m, EditTest&) { m.EvtMix16ChChange(at(3), true); },
         [] { return int(Dsp470(3).Assign.MixSwMask); },
         0x8000,
         {{0x040C0025, 1, 3, 1}}},
        {"assign 17: REV 1 bit of the second word",
         [&](TMainEditHandlers& m, EditTest&) { m.EvtMix17ChChange(at(3), true); },
         [] { return int(Dsp470(3).Assign.RevSwMask); },
         0x0001,
         {}},
        {"assign 18: REV 2 bit",
         [&](TMainEditHandlers& m, EditTest&) { m.EvtMix18ChChange(at(3), true); },
         [] { return int(Dsp470(3).Assign.RevSwMask); },
         0x0002,
         {}},
        {"main L/R assign",
         [&](TMainEditHandlers& m, EditTest&) { m.EvtMixLRChChange(at(3), true); },
         [] { return Dsp470(3).Assign.MainLAssign * 10 + Dsp470(3).Assign.MainRAssign; },
         11,
         {}},
        {"short name by console channel",
         [&](TMainEditHandlers& m, EditTest&) { m.EvtChNameChange(at(3), "VOCAL"); },
         [] { return Name(Cur470().ChName[3]); },
         1,
         {{0x04000000, 1, 3}}},
        {"short name of the right channel",
         [&](TMainEditHandlers& m, EditTest&) { m.EvtChNameRChange(at(32), "VOCAL"); },
         [] { return Name(Cur470().ChName[33]); },
         1,
         {{0x04000000}}},
        {"long name",
         [&](TMainEditHandlers& m, EditTest&) { m.EvtCheditNameChange(at(3), "VOCAL"); },
         [] { return Name(Cur470().ChEditName[3]); },
         1,
         {{0x04000001, 1, 3}}},
    };
    for (const Row& r : rows) {
        for (bool online : {false, true}) {
            Fresh470(online);
            link.Clear();
            ASSERT_NE(r.stored(), r.expected) << r.what;
            r.edit(*handlers, *this);
            EXPECT_EQ(r.stored(), r.expected) << r.what << (online ? " online" : " offline");
            const auto sent = TakeSent();
            if (!online) {
                EXPECT_TRUE(sent.empty()) << r.what << ": offline sends nothing";
            } else if (r.sent.empty()) {
                EXPECT_TRUE(sent.empty()) << r.what << ": a value kept on the PC";
            } else {
                ExpectBeginsWith(sent, r.sent, r.what);
            }
        }
    }
}

TEST_F(InputEvents, ARefusedCallLeavesOneTraceLineWithTheHandlersValues) {
    SetNgTraces traces;
    // Channels whose rows name no DSP channel: every DSP setter refuses them.
    for (int ch : {3, 32, 33, 40, 41, 67}) Cur470().ChStatus[ch].DspCh = 200;

    handlers->EvtPhaseChange(At(3), true);
    handlers->EvtPhaseRChange(At(32), false);
    handlers->EvtHpfChange(At(3), true);
    handlers->EvtDnotchChange(At(3), false);
    handlers->EvtDnotchRChange(At(40), true);
    handlers->EvtPflChange(At(3), true);
    handlers->EvtDlyChange(At(3), true);
    handlers->EvtDynChange(At(3), true);
    handlers->EvtEqChange(At(3), true);
    handlers->EvtCHOnOffChange(At(67), false);
    handlers->EvtCHROnOffChange(At(32), true);
    handlers->EvtFaderChange(At(3), 300);
    handlers->EvtFaderRChange(At(32), -5);
    handlers->EvtMix5ChChange(At(3), true);
    handlers->EvtMixLRChChange(At(3), true);
    // By console channel: phantom and the names refuse a channel outside the table.
    handlers->EvtPhantomChange(At(90), true);
    handlers->EvtChNameChange(At(90), AnsiString(UnicodeString(u"ボーカル")));
    handlers->EvtChNameChange(At(90), "");
    handlers->EvtCheditNameChange(At(91), "LONG");
    const std::vector<std::string> expected = {
        "TFmMain::EvtPhaseChange() ChNumber = 3 Dsp = 200 BtnState = 1",
        "TFmMain::EvtPhaseRChange() ChNumber = 33 Dsp = 200 BtnState = 0",
        "TFmMain::EvtHpfChange() ChNumber = 3 Dsp = 200 BtnState = 1",
        "TFmMain::EvtDnotchChange() ChNumber = 3 Dsp = 200 BtnState = 0",
        "TFmMain::EvtDnotchRChange() ChNumber = 41 Dsp = 200 BtnState = 1",
        "TFmMain::EvtPflChange() ChNumber = 3 Dsp = 200 BtnState = 1",
        "TFmMain::EvtDlyChange() ChNumber = 3 Dsp = 200 BtnState = 1",
        "TFmMain::EvtDynChange() ChNumber = 3 Dsp = 200 BtnState = 1",
        "TFmMain::EvtEqChange() ChNumber = 3 Dsp = 200 BtnState = 1",
        "TFmMain::EvtCHOnOffChange() ChNumber = 67 Dsp = 200 BtnState = 0",
        "TFmMain::EvtCHROnOffChange() ChNumber = 33 Dsp = 200 BtnState = 1",
        "TFmMain::EvtFaderChange() ChNumber = 3 Dsp = 200 Level = 300",
        "TFmMain::EvtFaderRChange() ChNumber = 33 Dsp = 200 Level = -5",
        // The assign switch logs the word it meant; no record stands behind
        // DSP channel 200, so the word starts from 0.
        "TFmMain::EvtMix5ChChange() ChNumber = 3 Dsp = 200 BtnState = 16",
        "TFmMain::EvtMixLRChChange() MainL ChNumber = 3 Dsp = 200 BtnState = 1",
        "TFmMain::EvtPhantomChange() ChNumber = 90 BtnState = 1",
        "TFmMain::EvtChNameChange() ChNumber = 90 ChName = ボーカル",
        "TFmMain::EvtChNameChange() ChNumber = 90 ChName = ",
        "TFmMain::EvtCheditNameChange() ChNumber = 91 ChName = LONG",
    };
    EXPECT_EQ(traces.Take(), expected);
}

TEST_F(InputEvents, ASendFailureOnlineKeepsTheEditAndLogsIt) {
    SetNgTraces traces;
    Fresh470(true);
    link.RefuseFrom = 0;
    handlers->EvtFaderChange(At(3), 120);
    EXPECT_EQ(+Dsp470(3).FaderLevel, 120);
    // An accepted call writes nothing.
    link.RefuseFrom = -1;
    handlers->EvtFaderChange(At(3), 121);
    EXPECT_EQ(traces.Take(), std::vector<std::string>{"TFmMain::EvtFaderChange() ChNumber = 3 Dsp = 3 Level = 120"});
}

TEST_F(InputEvents, AStereoInputAssignsThroughThePairsFirstChannel) {
    // INPUT 11 and 12 (channels 10, 11) linked as a stereo pair; the strip
    // reports 11 and BUS 3 is pressed: the first channel's DSP channel is
    // addressed and the setter carries it to the partner.
    Fresh470(true);
    hvtest::MakeStereo470(10);
    handlers->EvtMix3ChChange(At(11), true);
    const auto sent = TakeSent();
    ExpectBeginsWith(sent, {{0x040C0005, 1, 10, 1}}, "BUS 3 from the right channel");
    EXPECT_EQ(+Dsp470(10).Assign.MixSwMask & 0x4, 0x4);
    EXPECT_EQ(+Dsp470(11).Assign.MixSwMask & 0x4, 0x4);
}

TEST_F(InputEvents, TheAssignTraceWordFollowsTheStereoBusPairRule) {
    SetNgTraces traces;
    struct Case {
        const char* what;
        bool busPairStereo;
        const char* trace;
    } cases[] = {
        // BUS 2 pressed on a stereo input: with BUS 1-2 linked the pair's
        // first bit changes, otherwise BUS 2's own.
        {"linked buses", true, "TFmMain::EvtMix2ChChange() ChNumber = 10 Dsp = 10 BtnState = 1"},
        {"single buses", false, "TFmMain::EvtMix2ChChange() ChNumber = 10 Dsp = 10 BtnState = 2"},
    };
    for (const Case& c : cases) {
        Fresh470(true);
        hvtest::MakeStereo470(10);
        if (c.busPairStereo) hvtest::MakeStereo470(48);
        link.RefuseFrom = 0;
        handlers->EvtMix2ChChange(At(11), true);
        EXPECT_EQ(traces.Take(), std::vector<std::string>{c.trace}) << c.what;
    }
    // Switches 17 and 18 log the second word.
    Fresh470(false);
    Cur470().ChStatus[3].DspCh = 120;
    handlers->EvtMix18ChChange(At(3), true);
    EXPECT_EQ(traces.Take(),
              std::vector<std::string>{"TFmMain::EvtMix18ChChange() ChNumber = 3 Dsp = 120 BtnState = 2"});
}

TEST_F(InputEvents, AFaderDragOwnsTheRepaintFromPressToRelease) {
    hvtest::RepaintCounter repaints;
    std::vector<std::string> debug;
    TDebugOutputHook previous = SetDebugOutputHook([&](const char* line) {
        if (std::string(line).rfind("TFmMain::", 0) == 0) debug.emplace_back(line);
    });
    handlers->EvtFaderMouseDown(At(3));
    EXPECT_EQ(GetAppData4()->PaintThreadId, GetCurrentThreadId());
    handlers->EvtFaderChange(At(3), 10);
    EXPECT_EQ(repaints.Count(), 1) << "the operator's own edit still posts";
    handlers->EvtFaderMouseUp(At(3));
    EXPECT_EQ(GetAppData4()->PaintThreadId, 0u);
    EXPECT_EQ(repaints.Count(), 2) << "the release posts what waited";
    SetDebugOutputHook(previous);
    EXPECT_EQ(debug, (std::vector<std::string>{"TFmMain::EvtFaderMouseDown:0", "TFmMain::EvtFaderMouseUp:0"}));
}

TEST_F(InputEvents, TheOlderFamilyTakesItsOwnSettersAndTables) {
    SetNgTraces traces;
    // HV680 layout: INPUT c on DSP c, MATRIX 1 (48) on DSP 64.
    for (bool online : {false, true}) {
        FreshOld(MODEL_KIND_HV680, online);
        handlers->EvtFaderChange(At(3), 180);
        EXPECT_EQ(+CurOld().DspInfo[3].FaderLevel, 180);
        handlers->EvtFaderRChange(At(6), 90);
        EXPECT_EQ(+CurOld().DspInfo[7].FaderLevel, 90);
        // The whole assign word: BUS 3 added to what the channel had.
        CurOld().DspInfo[3].Assign.MixSwMask = 0x0001;
        handlers->EvtMix3ChChange(At(3), true);
        EXPECT_EQ(+CurOld().DspInfo[3].Assign.MixSwMask, 0x0005);
        // The EQ switch, and the DYN switch as both of the record's switches.
        CurOld().DspInfo[3].Eq.EqSw = 1;
        handlers->EvtEqChange(At(3), false);
        EXPECT_EQ(+CurOld().DspInfo[3].Eq.EqSw, 0);
        handlers->EvtDynChange(At(3), true);
        EXPECT_EQ(+CurOld().DspInfo[3].Dynamics.DynGateSw, 1);
        EXPECT_EQ(+CurOld().DspInfo[3].Dynamics.DynCompSw, 1);
        EXPECT_TRUE(TakeSent().empty()) << "the older family's setters keep the edit on the PC";
    }
    EXPECT_TRUE(traces.Take().empty());

    // Setters that serve only the HV470 refuse, and the handler says so.
    FreshOld(MODEL_KIND_HV680);
    handlers->EvtCHOnOffChange(At(3), false);
    handlers->EvtChNameChange(At(3), "MC");
    EXPECT_EQ(traces.Take(), (std::vector<std::string>{"TFmMain::EvtCHOnOffChange() ChNumber = 3 Dsp = 3 BtnState = 0",
                                                       "TFmMain::EvtChNameChange() ChNumber = 3 ChName = MC"}));

    // HV470-only handlers do nothing at all on the older family.
    FreshOld(MODEL_KIND_HV680);
    std::vector<BYTE> before(reinterpret_cast<BYTE*>(GetAppData2()),
                             reinterpret_cast<BYTE*>(GetAppData2()) + sizeof(MIXER_DATA_AREA));
    handlers->EvtDnotchRChange(At(32), true);
    handlers->EvtCheditNameChange(At(3), "LONG");
    handlers->EvtInputPatchChange(3, 5, true);
    handlers->EvtOutputPatchChange(3, 5, true);
    handlers->EvtInsPatchChange(0, 1, 0x1234, true);
    handlers->EvtParamPatchChange(0, 1, 7, true);
    EXPECT_EQ(std::memcmp(before.data(), GetAppData2(), before.size()), 0);
    EXPECT_TRUE(traces.Take().empty());
}

TEST_F(InputEvents, TheHv680AssignPairRuleCoversItsInputs1To32Only) {
    // INPUT 11-12 stereo and the strip reporting 12 (channel 11). The HV680
    // turns to the pair's first channel, whose row here names no DSP
    // channel, so its refusal shows the channel it chose; the HV180 keeps
    // the reported channel.
    SetNgTraces traces;
    struct Case {
        BYTE kind;
        std::vector<std::string> trace;
        WORD dsp11Mask;
    } cases[] = {
        {MODEL_KIND_HV680, {"TFmMain::EvtMix1ChChange() ChNumber = 10 Dsp = 200 BtnState = 1"}, 0x0000},
        {MODEL_KIND_HV180, {}, 0x0001},
    };
    for (const Case& c : cases) {
        FreshOld(c.kind);
        CurOld().DspInfo[10].ChLink = 1;
        CurOld().DspInfo[11].ChLink = 1;
        CurOld().ChStatus[10].DspCh = 200;
        handlers->EvtMix1ChChange(At(11), true);
        EXPECT_EQ(traces.Take(), c.trace) << int(c.kind);
        EXPECT_EQ(+CurOld().DspInfo[11].Assign.MixSwMask, c.dsp11Mask) << int(c.kind);
    }
}

TEST_F(InputEvents, ThePatchCellsPassTheirItemOrZeroWhenDeselected) {
    for (bool selected : {true, false}) {
        Fresh470();
        Cur470().PatchUnit.InputPatch[3] = 9;
        Cur470().PatchUnit.OutputPatch[3] = 9;
        Cur470().PatchUnit.InsPatch[2][1] = 9;
        handlers->EvtInputPatchChange(3, 5, selected);
        handlers->EvtOutputPatchChange(3, 6, selected);
        // The insert cell passes the low 8 bits of its column.
        handlers->EvtInsPatchChange(2, 1, 0x0107, selected);
        EXPECT_EQ(+Cur470().PatchUnit.InputPatch[3], selected ? 5 : 0);
        EXPECT_EQ(+Cur470().PatchUnit.OutputPatch[3], selected ? 6 : 0);
        EXPECT_EQ(+Cur470().PatchUnit.InsPatch[2][1], selected ? 7 : 0);
    }
    SetNgTraces traces;
    handlers->EvtInputPatchChange(200, 1, true);
    handlers->EvtParamPatchChange(200, 0, 1, true);
    EXPECT_EQ(traces.Take(), (std::vector<std::string>{"TFmMain::EvtInputPatchChange() ChNumber = 200 ",
                                                       "TFmMain::EvtParamPatchChange() ChNumber = 200 "}));
}

TEST_F(InputEvents, TheActiveChannelIsRememberedPerTabAndHandedOn) {
    state->SetViewTab(2);
    state->SetViewMode(0);
    maintest::TScreenMain(*main).EvtActChChange(At(52));
    EXPECT_EQ(state->TabActChNum(2), 52);
    EXPECT_EQ(calls, (std::vector<std::string>{"SetStatusChName(52)", "NotifyActiveChannel()"}));
    // In the single-channel display the single view follows.
    calls.clear();
    state->SetViewTab(0);
    state->SetViewMode(1);
    maintest::TScreenMain(*main).EvtActChChange(At(7));
    EXPECT_EQ(state->TabActChNum(0), 7);
    EXPECT_EQ(calls, (std::vector<std::string>{"SetStatusChName(7)", "SetSingleChData(7)", "NotifyActiveChannel()"}));
}

TEST_F(InputEvents, AGraphDoubleClickOpensTheSingleViewOnlyWithTheTabsRight) {
    // Online at user level 2 without category rights the single views are
    // not allowed; at level 0 they are. The HV180 is never checked, nor are
    // the HV470's custom tabs 2 to 4.
    struct Case {
        BYTE kind;
        int tab;
        int level;
        bool opens;
    } cases[] = {
        {MODEL_KIND_HV470, 2, 0, true},  {MODEL_KIND_HV470, 2, 2, false}, {MODEL_KIND_HV470, 0, 2, false},
        {MODEL_KIND_HV470, 4, 2, false}, {MODEL_KIND_HV470, 5, 2, true},  {MODEL_KIND_HV470, 7, 2, true},
        {MODEL_KIND_HV680, 3, 2, false}, {MODEL_KIND_HV180, 3, 2, true},  {MODEL_KIND_HV180, 0, 2, true},
    };
    for (const Case& c : cases) {
        if (c.kind == MODEL_KIND_HV470) {
            Fresh470(true);
            Cur470().Settings.UserLevel = static_cast<uint8_t>(c.level);
            GetAppData2()->SysDataHv470.RightsFlag = 1;
        } else {
            FreshOld(c.kind, true);
            CurOld().Settings.UserLevel = static_cast<uint8_t>(c.level);
            GetAppData2()->SysData.RightsFlag = 1;
        }
        calls.clear();
        state->SetViewTab(c.tab);
        maintest::TScreenMain(*main).EvtGrafDblClick(At(3));
        EXPECT_EQ(calls.size(), c.opens ? 1u : 0u) << int(c.kind) << " tab " << c.tab << " level " << c.level;
    }
}
