// The include check and the written rules on small planted trees, and once
// on a copy of the program's own tree with an upward include planted in it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "Layercheck.h"
#include "TempTree.h"

namespace fs = std::filesystem;
using layercheck::CheckTree;
using layercheck::Graph;
using layercheck::ReadGraph;
using layercheck::ReadRules;
using layercheck::Rules;

namespace {

// A table read by `read` (ReadGraph or ReadRules), which must take it.
template <typename Table>
Table Read(std::istream&& in, bool (*read)(std::istream&, Table&, std::string&)) {
    Table table;
    std::string error;
    EXPECT_TRUE(read(in, table, error)) << error;
    return table;
}

Graph GraphOf(const std::string& table) { return Read(std::istringstream(table), &ReadGraph); }
Rules RulesOf(const std::string& table) { return Read(std::istringstream(table), &ReadRules); }

// The program's own graph and rule table.
Graph ProgramGraph() { return Read(std::ifstream(fs::path(HV_SOURCE_DIR) / "cmake/layers.txt"), &ReadGraph); }
Rules ProgramRules() { return Read(std::ifstream(fs::path(HV_SOURCE_DIR) / "cmake/rules.txt"), &ReadRules); }

// base at the bottom, mid and side beside each other over it, top over both.
const char kSmallGraph[] =
    "# folder library uses\n"
    "base  hv_base\n"
    "mid   hv_mid   base   # a comment\n"
    "\n"
    "side  hv_side  base\n"
    "top   hv_top   mid side\n";

void PlantSmallTree(const TempTree& t) {
    t.Write("base/B.h", "#pragma once\n#include <vector>\n#include \"QString\"\n");
    t.Write("base/sub/Bsub.h", "#pragma once\n");
    t.Write("base/B.cpp", "#include \"B.h\"\n#include \"sub/Bsub.h\"\n");
    t.Write("mid/M.h", "#pragma once\n#include \"B.h\"\n");
    t.Write("mid/M.cpp", "#include \"M.h\"\n#  include   <B.h>\n");
    t.Write("side/S.h", "#pragma once\n#include \"../base/B.h\"\n");
    t.Write("top/T.cpp", "#include \"M.h\"\n#include \"S.h\"\n#include \"B.h\"\n#include \"Bsub.h\"\n");
    t.Write("top/notes.txt", "#include \"Nothing.h\"\n");
}

// What an upward include is told to do.
std::string UpAdvice(const std::string& folder) {
    return "reach it through a hook that " + folder + " declares, or move what is included down";
}

std::string ReadText(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> Lines(const layercheck::Result& r) {
    std::vector<std::string> out;
    for (const auto& f : r.findings) out.push_back(f.file + ":" + std::to_string(f.line) + ": " + f.text);
    return out;
}

// A small tree of the program's folders that keeps the rules: the files the
// rules allow hold their patterns, the table of event-log codes among them.
void PlantRuleTree(const TempTree& t) {
    t.Write("core/Chnumber.h",
            "#pragma once\n"
            "struct ChRange { int First; int Last; };\n"
            "constexpr bool IsMatrixCh(int ch) { return ch >= 67 && ch <= 82; }\n"
            "constexpr int kFirstMatrix = 67;\n");
    t.Write("resources/Consolecolor.h", "#pragma once\ninline constexpr TColor kConsoleColor = 0x343431;\n");
    t.Write("core/Logcodes.h",
            "#pragma once\n"
            "#define HV_EVENT_CODES(X) X(EV_UNIT_READ_OK, 0x11020102, 8003) X(EV_TCP_LOST, 0x12220104, 8138) \\\n"
            "    X(EV_PNOTCH_START, 0x01010905, 8095)\n"
            "enum TEventCode : DWORD { EV_UNIT_READ_OK = 0x11020102, EV_PNOTCH_START = 0x01010905 };\n"
            "constexpr TEventCode kFirst = static_cast<TEventCode>(0x11020102);\n");
    t.Write("frames/Grid.cpp", "void Paint() {\n}\n");
    t.Write("resources/Dialogstyle.cpp", "void StyleFont(TControl& c, int px) { c.Font()->SetHeight(-px); }\n");
    t.Write("mainwin/Maineditbus.cpp", "#include \"Mainedithandlers.h\"\n");
}

// What a line that breaks a rule of one file is told.
std::string Held(const std::string& words, const std::string& match, const std::string& rule, const std::string& file) {
    return words + " \"" + match + "\": only " + file + " may hold it; use the name it gives there (rule " + rule +
           " in cmake/rules.txt)";
}

const std::string kRange = "literal channel range";
const std::string kColour = "console colour";
const std::string kCode = "event log code";

}  // namespace

TEST(LayerCheck, ATreeThatKeepsItsGraphPasses) {
    TempTree t;
    PlantSmallTree(t);
    const auto r = CheckTree(t.Root(), GraphOf(kSmallGraph));
    EXPECT_TRUE(r.findings.empty()) << ::testing::PrintToString(Lines(r));
    EXPECT_EQ(r.files, 7);
    // Every include of a file of the tree; <vector> and "QString" are not.
    EXPECT_EQ(r.includes, 10);
}

TEST(LayerCheck, EachPlantedIncludeAgainstTheGraphIsFound) {
    struct Case {
        const char* file;
        const char* line;
        std::string finding;
    };
    const Case cases[] = {
        // Up a layer, in a header that no source of its own folder includes.
        {"base/B.h", "#include \"M.h\"",
         "base/B.h:4: base includes \"M.h\" (mid/M.h): mid is a layer above base (mid uses base); " + UpAdvice("base")},
        // Up through a path, and with angle brackets.
        {"base/B.cpp", "#include \"../top/T.cpp\"",
         "base/B.cpp:3: base includes \"../top/T.cpp\" (top/T.cpp): top is a layer above base (top uses base); " +
             UpAdvice("base")},
        {"base/sub/Bsub.h", "#include <S.h>",
         "base/sub/Bsub.h:2: base includes \"S.h\" (side/S.h): side is a layer above base (side uses base); " +
             UpAdvice("base")},
        // Sideways, into a folder the includer does not use.
        {"mid/M.cpp", "#include \"S.h\"",
         "mid/M.cpp:3: mid includes \"S.h\" (side/S.h): mid does not use side; if it depends on it, add side to the "
         "row of mid in cmake/layers.txt, with the row of side put above the row of mid (a row uses only rows above "
         "it)"},
        {"side/S.h", "#include \"M.h\"",
         "side/S.h:3: side includes \"M.h\" (mid/M.h): side does not use mid; if it depends on it, add mid to the "
         "row of side in cmake/layers.txt"},
    };
    for (const Case& c : cases) {
        TempTree t;
        PlantSmallTree(t);
        t.Append(c.file, std::string(c.line) + "\n");
        const auto r = CheckTree(t.Root(), GraphOf(kSmallGraph));
        EXPECT_EQ(Lines(r), std::vector<std::string>{c.finding}) << c.file << " " << c.line;
    }
}

TEST(LayerCheck, AnIncludeThatNamesTwoVisibleFilesIsFound) {
    TempTree t;
    PlantSmallTree(t);
    t.Write("mid/Twice.h", "#pragma once\n");
    t.Write("side/Twice.h", "#pragma once\n");
    t.Append("top/T.cpp", "#include \"Twice.h\"\n");
    // mid sees only its own Twice.h: no doubt where its include goes.
    t.Append("mid/M.cpp", "#include \"Twice.h\"\n");
    const auto r = CheckTree(t.Root(), GraphOf(kSmallGraph));
    EXPECT_EQ(Lines(r),
              std::vector<std::string>{"top/T.cpp:5: top includes \"Twice.h\", which names more than one file it sees: "
                                       "mid/Twice.h, side/Twice.h; rename one of them (a header's name is unique "
                                       "across the tree)"});
}

TEST(LayerCheck, AnIncludeInACommentOrOfAnotherFileKindIsNotRead) {
    TempTree t;
    PlantSmallTree(t);
    t.Append("base/B.h", "// #include \"M.h\"\n/* #include \"T.cpp\" */\n");
    t.Write("base/readme.txt", "#include \"M.h\"\n");
    EXPECT_TRUE(CheckTree(t.Root(), GraphOf(kSmallGraph)).findings.empty());
}

TEST(LayerCheck, ABadTableIsRefusedWithItsRow) {
    struct Case {
        const char* table;
        const char* error;
    };
    const Case cases[] = {
        {"a lib_a b\nb lib_b a\n", "row 1: a uses b, which is not a row above it"},
        {"a lib_a\nb lib_b b\n", "row 2: b uses b, which is not a row above it"},
        {"a lib_a\n\nb\n", "row 3: b names no library"},
        {"a lib_a\na lib_a2\n", "row 2: a has two rows"},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.table);
        Graph graph;
        std::string error;
        EXPECT_FALSE(ReadGraph(in, graph, error)) << c.table;
        EXPECT_EQ(error, c.error);
    }
}

// Tests of mid and top, fixtures shared from base and top, and tests of a
// folder that is no row of the graph.
void PlantTests(const TempTree& t) {
    t.Write("tests/support/base/BaseFixture.h", "#pragma once\n#include \"B.h\"\n");
    t.Write("tests/support/top/TopFixture.h", "#pragma once\n#include \"T.cpp\"\n#include \"BaseFixture.h\"\n");
    t.Write("tests/mid/MidHelper.h", "#pragma once\n");
    t.Write("tests/mid/MidTest.cpp", "#include \"M.h\"\n#include \"BaseFixture.h\"\n#include \"MidHelper.h\"\n");
    t.Write("tests/top/TopTest.cpp", "#include \"TopFixture.h\"\n#include \"S.h\"\n");
    t.Write("tests/unknown/Other.cpp", "#include \"TopFixture.h\"\n");
}

// The tests of a folder see what the folder sees: the fixtures shared from
// its row and the rows it uses, and their own folder's files beside them;
// never a fixture of a row above, nor another folder's tests.
TEST(LayerCheck, ATestSeesOnlyWhatItsFolderSees) {
    TempTree t;
    PlantSmallTree(t);
    PlantTests(t);
    const auto clean = CheckTree(t.Root(), GraphOf(kSmallGraph));
    EXPECT_TRUE(clean.findings.empty()) << ::testing::PrintToString(Lines(clean));
    EXPECT_EQ(clean.files, 7 + 5) << "tests of a folder that is no row are not read";

    struct Case {
        const char* file;
        const char* line;
        std::string finding;
    };
    const std::string advice = " links only what mid uses: move the test to the tests of top, or what is included down";
    const Case cases[] = {
        // A fixture of a row above.
        {"tests/mid/MidTest.cpp", "#include \"TopFixture.h\"",
         "tests/mid/MidTest.cpp:4: mid includes \"TopFixture.h\" (tests/support/top/TopFixture.h): top is a layer "
         "above mid (top uses mid); a test of mid" +
             advice},
        // The code of a row above, from a test helper of the folder.
        {"tests/mid/MidHelper.h", "#include \"T.cpp\"",
         "tests/mid/MidHelper.h:2: mid includes \"T.cpp\" (top/T.cpp): top is a layer above mid (top uses mid); a "
         "test of mid" +
             advice},
        // A fixture of a row beside.
        {"tests/support/base/BaseFixture.h", "#include \"S.h\"",
         "tests/support/base/BaseFixture.h:3: base includes \"S.h\" (side/S.h): side is a layer above base (side "
         "uses base); a test of base links only what base uses: move the test to the tests of side, or what is "
         "included down"},
    };
    for (const Case& c : cases) {
        TempTree u;
        PlantSmallTree(u);
        PlantTests(u);
        u.Append(c.file, std::string(c.line) + "\n");
        const auto r = CheckTree(u.Root(), GraphOf(kSmallGraph));
        EXPECT_EQ(Lines(r), std::vector<std::string>{c.finding}) << c.file << " " << c.line;
    }
    // Another folder's tests are not on a test's include path: not found.
    t.Append("tests/top/TopTest.cpp", "#include \"MidHelper.h\"\n");
    EXPECT_TRUE(CheckTree(t.Root(), GraphOf(kSmallGraph)).findings.empty());
}

TEST(LayerCheck, VisibilityFollowsTheUsesThroughEveryRow) {
    const Graph g = GraphOf(kSmallGraph);
    EXPECT_TRUE(g.Sees("top", "base"));
    EXPECT_TRUE(g.Sees("top", "top"));
    EXPECT_FALSE(g.Sees("mid", "side"));
    EXPECT_FALSE(g.Sees("base", "top"));
    EXPECT_FALSE(g.Sees("unknown", "base"));
}

// The program's own tree and graph, with its tests: the tree passes, and one
// upward include planted in a copy of it (the data store including the main
// window, then a test of the data store including the main window's fixture)
// fails.
TEST(LayerCheck, TheProgramsTreePassesAndFailsWithAnUpwardIncludePlanted) {
    const fs::path source = HV_SOURCE_DIR;
    std::ifstream table(source / "cmake/layers.txt");
    Graph graph;
    std::string error;
    ASSERT_TRUE(ReadGraph(table, graph, error)) << error;

    TempTree copy;
    for (const auto& layer : graph.layers)
        for (const std::string& dir : {layer.folder, "tests/" + layer.folder, "tests/support/" + layer.folder})
            if (fs::exists(source / dir)) {
                fs::create_directories((copy.Root() / dir).parent_path());
                fs::copy(source / dir, copy.Root() / dir, fs::copy_options::recursive);
            }
    const auto clean = CheckTree(copy.Root(), graph);
    EXPECT_TRUE(clean.findings.empty()) << ::testing::PrintToString(Lines(clean));
    EXPECT_GT(clean.includes, 1000);

    ASSERT_TRUE(fs::exists(copy.Root() / "core/Gdataram.h"));
    copy.Append("core/Gdataram.h", "#include \"Main.h\"\n");
    const auto planted = CheckTree(copy.Root(), graph);
    ASSERT_EQ(planted.findings.size(), 1u) << ::testing::PrintToString(Lines(planted));
    EXPECT_EQ(planted.findings[0].file, "core/Gdataram.h");
    EXPECT_EQ(planted.findings[0].text,
              "core includes \"Main.h\" (mainwin/Main.h): mainwin is a layer above core (mainwin uses core); "
              "reach it through a hook that core declares, or move what is included down");

    // A test of the data store using the main window's fixture.
    fs::copy_file(source / "core/Gdataram.h", copy.Root() / "core/Gdataram.h", fs::copy_options::overwrite_existing);
    ASSERT_TRUE(fs::exists(copy.Root() / "tests/core/ErrorboxTest.cpp"));
    copy.Append("tests/core/ErrorboxTest.cpp", "#include \"MainWindowFixture.h\"\n");
    const auto test = CheckTree(copy.Root(), graph);
    ASSERT_EQ(test.findings.size(), 1u) << ::testing::PrintToString(Lines(test));
    EXPECT_EQ(test.findings[0].file, "tests/core/ErrorboxTest.cpp");
    EXPECT_EQ(test.findings[0].text,
              "core includes \"MainWindowFixture.h\" (tests/support/mainwin/MainWindowFixture.h): mainwin is a layer "
              "above core (mainwin uses core); a test of core links only what core uses: move the test to the tests "
              "of mainwin, or what is included down");
}

TEST(RuleCheck, ATreeThatKeepsTheRulesPasses) {
    TempTree t;
    PlantRuleTree(t);
    const auto r = CheckTree(t.Root(), ProgramGraph(), ProgramRules());
    EXPECT_TRUE(r.findings.empty()) << ::testing::PrintToString(Lines(r));
}

// Each line planted at the end of a file of the small tree, against the
// program's own rule table.
TEST(RuleCheck, EachPlantedBreakOfARuleIsFound) {
    struct Case {
        const char* file;
        const char* line;
        std::string finding;  // the text, after "file:line: "
    };
    const std::string range = "literal-channel-range", copied = "copied-channel-number", colour = "console-colour",
                      code = "event-log-code";
    const Case cases[] = {
        // A literal channel range: a comparison, through a member, with an
        // exclusive end, of two runs, the test for a channel outside a run,
        // and as a loop.
        {"frames/Grid.cpp", "    if (code >= 67 && code <= 82) return Matrix(code);",
         Held(kRange, "code >= 67 && code <= 82", range, "core/Chnumber.h")},
        {"frames/Grid.cpp", "    const bool bus = r.ch >= 48 && r.ch < 64;",
         Held(kRange, "r.ch >= 48 && r.ch < 64", range, "core/Chnumber.h")},
        {"frames/Grid.cpp", "    if (ch >= 48 && ch <= 82) return;",
         Held(kRange, "ch >= 48 && ch <= 82", range, "core/Chnumber.h")},
        {"frames/Grid.cpp", "    if (!data || idx < 32 || idx > 45) return;",
         Held(kRange, "idx < 32 || idx > 45", range, "core/Chnumber.h")},
        {"frames/Grid.cpp", "    const bool outside = m->ch < 67 || m->ch >= 83;",
         Held(kRange, "m->ch < 67 || m->ch >= 83", range, "core/Chnumber.h")},
        {"frames/Grid.cpp", "    for (int id = 67; id <= 82; ++id) Add(id);",
         Held(kRange, "for (int id = 67; id <= 82", range, "core/Chnumber.h")},
        {"frames/Grid.cpp", "    for (int ch = 32; ch <= 45; ++ch) Paint(ch);",
         Held(kRange, "for (int ch = 32; ch <= 45", range, "core/Chnumber.h")},
        // The same read for its meaning: in parentheses, operands turned
        // round, exclusive ends, over two lines, numbers in hexadecimal, a
        // loop without a declaration that steps over the pairs, two numbers
        // of a call or a brace list, and an offset from the first channel.
        {"frames/Grid.cpp", "    if ((ch >= 67) && (ch <= 82)) return;",
         Held(kRange, "(ch >= 67) && (ch <= 82)", range, "core/Chnumber.h")},
        {"frames/Grid.cpp", "    if (((ch) >= (67)) && ((ch) <= (82))) return;",
         Held(kRange, "((ch) >= (67)) && ((ch) <= (82))", range, "core/Chnumber.h")},
        {"frames/Grid.cpp", "    if (67 <= ch && ch <= 82) return;",
         Held(kRange, "67 <= ch && ch <= 82", range, "core/Chnumber.h")},
        {"frames/Grid.cpp", "    if (82 >= p->ch && 67 <= p->ch) return;",
         Held(kRange, "82 >= p->ch && 67 <= p->ch", range, "core/Chnumber.h")},
        {"frames/Grid.cpp", "    if (ch > 66 && ch < 83) return;",
         Held(kRange, "ch > 66 && ch < 83", range, "core/Chnumber.h")},
        {"frames/Grid.cpp", "    if (66 < rows[i].ch && rows[i].ch < 83) return;",
         Held(kRange, "66 < rows[i].ch && rows[i].ch < 83", range, "core/Chnumber.h")},
        {"frames/Grid.cpp", "    const bool matrix = ch >= 67 &&\n                        ch <= 82;",
         Held(kRange, "ch >= 67 && ch <= 82", range, "core/Chnumber.h")},
        {"frames/Grid.cpp", "    if (ch >= 0x43 && ch <= 0X52u) return;",
         Held(kRange, "ch >= 0x43 && ch <= 0X52u", range, "core/Chnumber.h")},
        {"frames/Grid.cpp", "    if (ch < 48 || 63 < ch) return;",
         Held(kRange, "ch < 48 || 63 < ch", range, "core/Chnumber.h")},
        {"frames/Grid.cpp", "    for (ch = 67; ch <= 81; ch += 2) Pair(ch);",
         Held(kRange, "for (ch = 67; ch <= 81", range, "core/Chnumber.h")},
        {"frames/Grid.cpp", "    for (unsigned b = 48; b < 64; ++b) Paint(b);",
         Held(kRange, "for (unsigned b = 48; b < 64", range, "core/Chnumber.h")},
        {"frames/Grid.cpp", "    hv470 ? ResetChannels(67, 82) : ResetChannels(0, 31);",
         Held(kRange, "ResetChannels(67, 82)", range, "core/Chnumber.h")},
        {"frames/Grid.cpp", "    Follow(live, 48, 63, mode);", Held(kRange, "48, 63", range, "core/Chnumber.h")},
        {"frames/Grid.cpp", "constexpr ChRange kBuses{48, 63};",
         Held(kRange, "kBuses{48, 63}", range, "core/Chnumber.h")},
        {"frames/Grid.cpp", "    rewriteOn(67 + m, rec.Ch.Matrix[m].ChOn);",
         Held(kRange, "67 + m", range, "core/Chnumber.h")},
        {"frames/Grid.cpp", "    Paint(names[b + 32]);", Held(kRange, "b + 32", range, "core/Chnumber.h")},
        {"frames/Grid.cpp", "    const int m = p->ch - 67;", Held(kRange, "p->ch - 67", range, "core/Chnumber.h")},
        {"frames/Grid.cpp", "    return (Hv470Ch::Matrix.IndexOf(ch) ^ 1) + 67;",
         Held(kRange, "(Hv470Ch::Matrix.IndexOf(ch) ^ 1) + 67", range, "core/Chnumber.h")},
        // A number counted from 1 offset from the channel before a run's
        // first: BUS n at 47 + n, the older BUS n at n + 31, the older
        // MATRIX n at ch - 47, REV n at 63 + n.
        {"frames/Grid.cpp", "    const auto* r = record(47 + n);", Held(kRange, "47 + n", range, "core/Chnumber.h")},
        {"frames/Grid.cpp", "    AddLine(lines, Format(\"BUS %d\", n), n + 31);",
         Held(kRange, "n + 31", range, "core/Chnumber.h")},
        {"frames/Grid.cpp", "    std::snprintf(text, sizeof text, \"MTX%d\", ch - 47);",
         Held(kRange, "ch - 47", range, "core/Chnumber.h")},
        {"frames/Grid.cpp", "    Repaint(63 + rev);", Held(kRange, "63 + rev", range, "core/Chnumber.h")},
        // The first MATRIX channel, or another bound, copied into a constant.
        {"frames/Grid.cpp", "constexpr int kHv470FirstMatrix = 67;",
         Held("copied channel number", "constexpr int kHv470FirstMatrix = 67;", copied, "core/Chnumber.h")},
        {"frames/Grid.cpp", "constexpr int kBusFirst = 48, kBusLast = 63;",
         Held("copied channel number", "constexpr int kBusFirst = 48,", copied, "core/Chnumber.h")},
        // The console colour in each of its spellings.
        {"frames/Grid.cpp", "constexpr TColor kFormColor = 0x343431;",
         Held(kColour, "0x343431", colour, "resources/Consolecolor.h")},
        {"frames/Grid.cpp", "    c->SetColor(static_cast<TColor>(RGB(49, 52, 52)));",
         Held(kColour, "(49, 52, 52)", colour, "resources/Consolecolor.h")},
        {"frames/Grid.cpp", "const QColor kPanel(49,52,52);",
         Held(kColour, "(49,52,52)", colour, "resources/Consolecolor.h")},
        {"frames/Grid.cpp", "constexpr TColor kBarColor = 3421233;",
         Held(kColour, "3421233", colour, "resources/Consolecolor.h")},
        {"frames/Grid.cpp", "constexpr TColor kBarColor = 0x00343431;",
         Held(kColour, "0x00343431", colour, "resources/Consolecolor.h")},
        // ... read for its value: in capitals or with a suffix, its red,
        // green and blue in hexadecimal or with an alpha, as Qt's colour in
        // hexadecimal, and in a string.
        {"frames/Grid.cpp", "constexpr TColor kBarColor = 0X343431u;",
         Held(kColour, "0X343431u", colour, "resources/Consolecolor.h")},
        {"frames/Grid.cpp", "    c->SetColor(static_cast<TColor>(RGB(0x31, 0x34, 0x34)));",
         Held(kColour, "(0x31, 0x34, 0x34)", colour, "resources/Consolecolor.h")},
        {"frames/Grid.cpp", "    p.fillRect(r, QColor(49, 52, 52, 255));",
         Held(kColour, "49, 52, 52", colour, "resources/Consolecolor.h")},
        {"frames/Grid.cpp", "constexpr Rgb kPanel{49, 52, 52};",
         Held(kColour, "{49, 52, 52}", colour, "resources/Consolecolor.h")},
        {"frames/Grid.cpp", "    p.fillRect(r, QColor(0x313434));",
         Held(kColour, "0x313434", colour, "resources/Consolecolor.h")},
        {"frames/Grid.cpp", "    p.fillRect(r, QColor::fromRgba(0xFF313434));",
         Held(kColour, "0xFF313434", colour, "resources/Consolecolor.h")},
        {"frames/Grid.cpp", "    p.fillRect(r, QColor(\"#313434\"));",
         Held(kColour, "#313434", colour, "resources/Consolecolor.h")},
        {"frames/Grid.cpp", "    w->setStyleSheet(\"background: rgb(49, 52, 52);\");",
         Held(kColour, "rgb(49, 52, 52)", colour, "resources/Consolecolor.h")},
        // The other shared colours, the same way (the slate of the fixed
        // cells written as red, green and blue; the amber of the arcs).
        {"frames/Grid.cpp", "constexpr TColor kFixedColor = static_cast<TColor>(RGB(72, 76, 82));",
         Held("shared colour", "(72, 76, 82)", "shared-colour", "resources/Consolecolor.h")},
        {"frames/Grid.cpp", "constexpr TColor kArc = static_cast<TColor>(0x158fe7);",
         Held("shared colour", "0x158fe7", "shared-colour", "resources/Consolecolor.h")},
        // An event-log code outside the one table: a second definition, of
        // its name or of its value under another name, as a constant, a
        // member of an enum, a macro or in braces; a bare number given to
        // WriteLog (which would not compile either), in any spelling; a
        // number made into a code; a second name of a code of the table.
        {"program/HV470GUI.cpp", "constexpr DWORD EV_UNIT_READ_OK = 0x11020102;",
         Held(kCode, "0x11020102", code, "core/Logcodes.h")},
        {"frames/Grid.cpp", "constexpr DWORD kEventTcpLost = 0x12220104;",
         Held(kCode, "0x12220104", code, "core/Logcodes.h")},
        {"frames/Grid.cpp", "enum : DWORD { EV_FILE_OTHER = 0x12210101 };",
         Held(kCode, "0x12210101", code, "core/Logcodes.h")},
        {"frames/Grid.cpp", "#define EV_TCP_LOST_TOO 0x12220104", Held(kCode, "0x12220104", code, "core/Logcodes.h")},
        {"frames/Grid.cpp", "static const DWORD kLost{0x12220104u};",
         Held(kCode, "0x12220104", code, "core/Logcodes.h")},
        {"frames/Grid.cpp", "    WriteLog(0x12220105, LOG_CAT_UI);",
         Held(kCode, "0x12220105", code, "core/Logcodes.h")},
        {"frames/Grid.cpp", "    WriteLog(0X91210201, LOG_CAT_FILE);",
         Held(kCode, "0X91210201", code, "core/Logcodes.h")},
        {"frames/Grid.cpp", "enum : DWORD { EV_PNOTCH_AGAIN = 0x01010905 };",
         Held(kCode, "EV_PNOTCH_AGAIN = 0x01010905", code, "core/Logcodes.h")},
        {"frames/Grid.cpp", "#define EV_PNOTCH_AGAIN 0x01010905",
         Held(kCode, "#define EV_PNOTCH_AGAIN 0x01010905", code, "core/Logcodes.h")},
        {"frames/Grid.cpp", "    WriteLog(static_cast<TEventCode>(lost), LOG_CAT_UI);",
         Held(kCode, "static_cast<TEventCode>", code, "core/Logcodes.h")},
        {"frames/Grid.cpp", "    WriteLog(TEventCode{lost}, LOG_CAT_UI);",
         Held(kCode, "TEventCode{", code, "core/Logcodes.h")},
        {"frames/Grid.cpp", "    WriteLog((TEventCode)lost, LOG_CAT_UI);",
         Held(kCode, "(TEventCode)", code, "core/Logcodes.h")},
        {"frames/Grid.cpp", "constexpr TEventCode kLost = EV_TCP_LOST;",
         Held(kCode, "constexpr TEventCode kLost =", code, "core/Logcodes.h")},
        {"frames/Grid.cpp", "constexpr auto kLost = EV_TCP_LOST;",
         Held(kCode, "constexpr auto kLost = EV_", code, "core/Logcodes.h")},
        {"frames/Grid.cpp", "#define LOST EV_TCP_LOST", Held(kCode, "#define LOST EV_", code, "core/Logcodes.h")},
        // The main window's class in a unit of stateless edit handlers.
        {"mainwin/Maineditbus.cpp", "#include \"Main.h\"",
         "main header in edit unit \"#include \"Main.h\"\": no file of mainwin/Mainedit*.cpp may hold it (rule "
         "main-header-in-edit-unit in cmake/rules.txt)"},
        {"mainwin/Maineditbus.cpp", "  #  include <Main.h>",
         "main header in edit unit \"  #  include <Main.h>\": no file of mainwin/Mainedit*.cpp may hold it (rule "
         "main-header-in-edit-unit in cmake/rules.txt)"},
        // A form's or frame's own font set by pixel height, or a form's font
        // through the form.
        {"frames/Grid.cpp", "    Font()->SetHeight(-13);",
         Held("form font", " Font()->SetHeight(", "form-font", "resources/Dialogstyle.cpp")},
        {"frames/Grid.cpp", "Font()->SetHeight(-11);",
         Held("form font", "Font()->SetHeight(", "form-font", "resources/Dialogstyle.cpp")},
        {"frames/Grid.cpp", "    this->Font()->SetHeight(-11);",
         Held("form font", " this->Font()->SetHeight(", "form-font", "resources/Dialogstyle.cpp")},
        {"frames/Grid.cpp", "    form.Font()->SetName(\"Tahoma\");",
         Held("form font", "form.Font()->SetName(", "form-font", "resources/Dialogstyle.cpp")},
        {"frames/Grid.cpp", "    formPtr->Font()->SetColor(clGray);",
         Held("form font", "formPtr->Font()->SetColor(", "form-font", "resources/Dialogstyle.cpp")},
    };
    for (const Case& c : cases) {
        TempTree t;
        PlantRuleTree(t);
        std::ifstream in(t.Root() / c.file);
        // The finding is on the first line of the plant (the file ends in a
        // line end, or is new).
        const int first = static_cast<int>(std::count(std::istreambuf_iterator<char>(in), {}, '\n')) + 1;
        t.Append(c.file, std::string(c.line) + "\n");
        const auto r = CheckTree(t.Root(), ProgramGraph(), ProgramRules());
        EXPECT_EQ(Lines(r),
                  std::vector<std::string>{std::string(c.file) + ":" + std::to_string(first) + ": " + c.finding})
            << c.line;
    }
}

// Lines that look like a break but are none: the rule's own file, other
// numbers, named ranges, comments, and folders outside the graph.
TEST(RuleCheck, WhatTheRulesLeaveAlone) {
    TempTree t;
    PlantRuleTree(t);
    t.Write("frames/Grid.cpp",
            "if (row >= 2 && row <= 9) return;\n"
            "if (col >= 35 && col <= 50) return;\n"
            "if (idx < 0 || idx > 66) return;\n"
            "if (a < 32 || b > 45) return;\n"
            "if (Hv470Ch::Matrix.Holds(ch)) return;\n"
            "for (int ch = Hv470Ch::Matrix.First; ch <= Hv470Ch::Matrix.Last; ++ch) {}\n"
            "for (int ch = 0; ch <= 82; ++ch) {}\n"
            "if ((d >= 32 && d <= 51) || (d >= 67 && d <= 72)) return;\n"
            "if (ch >= 48) return;\n"
            "DrawRule(c, 48, 0, 48, 76, 2);\n"
            "c->SetColor(RGB(64, 64, 64));\n"
            "const WORD kMasks[] = {0x03, 0x30, 0x40, 0x80};\n"
            "InputDef(\"SetGaIns\", call, true, 64, 85);\n"
            "Place(kPitch * 48 + i, 64 + kPitch * n, -48 + y, std::clamp(v, -48, 24));\n"
            "Place(kPitch * 47 + i, 31 * n + 2, 66, n <= 47);\n"
            "constexpr int kOpOutputPatch = 67;\n"
            "constexpr int kOpEditMultiMatrix = 48;\n"
            "constexpr int kMatrixCount = 16;\n"
            "constexpr int kFirstMatrixCh = Hv470Ch::Matrix.First;\n"
            "constexpr TColor kPanelColor = 0x343432;\n"
            "c->SetColor(RGB(49, 52, 53)); p.fillRect(r, QColor(\"#313435\")); int w = 0x3434310;\n"
            "constexpr DWORD PARAM_GA_INS = 0x04020001;\n"
            "constexpr uint32_t kRound[] = {0x12835b01, 0x243185be};\n"
            "const MixerLogRow kMixerLog[] = {{0x01010900, 0x00, 0x00, 8751}, {0x01020100, 0xFF, 0xFF, 8760}};\n"
            "void RunDefault(TFmMain& f, TEventCode event, DWORD subKind);\n"
            "struct AreaEvent { INT CLEAR_DATA_REQUEST::*Field; TEventCode Code; };\n"
            "WriteLog(fromMixer ? EV_SYNC_FROM_MIXER_SYSTEM : EV_SYNC_TO_MIXER_SYSTEM, LOG_CAT_COMM);\n"
            "const auto rows = Rows(); constexpr auto kEventsSeen = CountEvents();\n"
            "// if (ch >= 67 && ch <= 82) and 0x343431\n"
            "/* constexpr DWORD EV_TCP_LOST = 0x12220104;\n"
            "   RGB(49, 52, 52) */ int x = 0;\n");
    t.Write("tests/core/ChTest.cpp", "constexpr TColor kBoard = 0x343431;\nif (ch >= 67 && ch <= 82) {}\n");
    // The class library sees no channel, nor the console colour.
    t.Write("platform/vcl/Msg.h",
            "constexpr UINT CM_MOUSEWHEEL = CM_BASE + 67;\nif (ch >= 67 && ch <= 82) {}\n"
            "constexpr TColor kGrey = 0x343431;\n");
    // The window's own units include its class; an edit unit names it in a
    // comment or a string only; a folder whose name begins like the units'.
    t.Write("mainwin/Mainview.cpp", "#include \"Main.h\"\n");
    t.Write("mainwin/Maineditinput.cpp",
            "#include \"Mainedithandlers.h\"\n// #include \"Main.h\" is the window's\nconst char* k = \"Main.h\";\n");
    t.Write("mainwin/Mainedit/Bus.cpp", "#include \"Main.h\"\n");
    // A child's font, a size in points, another face.
    t.Write("frames/Panel.cpp",
            "    g->Font()->SetHeight(-11);\n"
            "    (*t)->Font()->SetHeight(-13);\n"
            "    label.Font()->SetHeight(-12);\n"
            "    Font()->SetSize(8);\n"
            "    Font()->SetName(\"Arial\");\n");
    const auto r = CheckTree(t.Root(), ProgramGraph(), ProgramRules());
    EXPECT_TRUE(r.findings.empty()) << ::testing::PrintToString(Lines(r));
}

// A rule of refused files: only the files its path names are refused the
// pattern ('*' does not cross a folder), and a path that names none is a
// finding at its row.
TEST(RuleCheck, ARuleOfRefusedFilesRefusesOnlyTheFilesItNames) {
    TempTree t;
    t.Write("base/Bprint.cpp", "void P() { printf(\"x\"); }\n");
    t.Write("base/Bother.h", "#pragma once\ninline void P() { printf(\"x\"); }\n");
    t.Write("base/sub/Bdeep.cpp", "void P() { printf(\"x\"); }\n");
    t.Write("mid/Mprint.cpp", "void P() { printf(\"x\"); }\n");
    const Rules rules = RulesOf(
        "no-printf   refused-in:base/B*.cpp   \\bprintf\\(\n"
        "gone        refused-in:top/Gone*.cpp x\n");
    ASSERT_EQ(rules.rules.size(), 2u);
    EXPECT_EQ(rules.rules[0].refusedIn, "base/B*.cpp");
    EXPECT_TRUE(rules.rules[0].file.empty());
    const auto r = CheckTree(t.Root(), GraphOf(kSmallGraph), rules);
    EXPECT_EQ(Lines(r), (std::vector<std::string>{
                            "cmake/rules.txt:2: rule gone refuses its pattern in top/Gone*.cpp, but that names no "
                            "file of the folders checked",
                            "base/Bprint.cpp:1: no printf \"printf(\": no file of base/B*.cpp may hold it (rule "
                            "no-printf in cmake/rules.txt)",
                        }));
}

// A rule of a ceiling counts every match of its rows in the code of the
// files its paths name, several on a line, a file in a subfolder through
// "**/" (a '*' stays within a folder), and no match in a comment; more than
// the ceiling is a finding at its first row, with the count and the first
// match over it; as many passes; paths that name no file are a finding too.
TEST(RuleCheck, ARuleOfACeilingCountsItsFilesAndFailsAboveIt) {
    TempTree t;
    t.Write("base/B.cpp", "int a = KIND_A;  // KIND_B\nint b = KIND_A + KIND_C; /* KIND_D */\n");
    t.Write("base/B.h", "#pragma once\nconstexpr int k = KIND_D;\n");
    t.Write("base/sub/Deep.cpp", "int d = KIND_E + OTHER(1);\n");
    t.Write("mid/M.cpp", "int m = KIND_A + KIND_A + KIND_A;\n");  // not counted: no path names it
    const Rules rules = RulesOf(
        "kinds   at-most:5:base/*.cpp,base/*.h   KIND_[A-Z]\n"
        "tight   at-most:3:base/*.cpp            KIND_[A-Z]\n"
        "gone    at-most:1:top/*.cpp             KIND_[A-Z]\n"
        "deep    at-most:4:base/**/*.cpp         KIND_[A-Z]\n"
        "deep    at-most:4:base/**/*.cpp         OTHER\\(\n");
    ASSERT_EQ(rules.rules.size(), 5u);
    EXPECT_EQ(rules.rules[0].ceiling, 5);
    EXPECT_EQ(rules.rules[0].countedIn, (std::vector<std::string>{"base/*.cpp", "base/*.h"}));
    const auto r = CheckTree(t.Root(), GraphOf(kSmallGraph), rules);
    EXPECT_EQ(Lines(r), (std::vector<std::string>{
                            "cmake/rules.txt:3: rule gone counts its pattern in top/*.cpp, but that names no file of "
                            "the folders checked",
                            "cmake/rules.txt:4: rule deep: 5 matches of its pattern in base/**/*.cpp, above its "
                            "ceiling of 4 (the first one over it at base/sub/Deep.cpp:1): what the match stands for "
                            "belongs in its table or descriptor, not in the code again",
                        }));
    ASSERT_EQ(r.counts.size(), 4u) << "the rows of one rule are one count";
    EXPECT_EQ(r.counts[0].rule, "kinds");
    EXPECT_EQ(r.counts[0].matches, 4);
    EXPECT_EQ(r.counts[1].matches, 3);
    EXPECT_EQ(r.counts[2].matches, 0);
    EXPECT_EQ(r.counts[3].rule, "deep");
    EXPECT_EQ(r.counts[3].matches, 5);
}

// The program's own tree holds the ceilings of the model families' tokens
// in the main window and in the core and data files; one token over either
// ceiling, planted in a copy, fails that rule alone.
TEST(RuleCheck, TheProgramsTreeHoldsTheFamilyCeilingsAndFailsOneTokenOver) {
    const fs::path source = HV_SOURCE_DIR;
    const Graph graph = ProgramGraph();
    const Rules rules = ProgramRules();
    struct Plant {
        const char* rule;
        const char* file;
    };
    const Plant plants[] = {{"family-tokens-mainwin", "mainwin/Mainview.cpp"},
                            {"family-tokens-core-files", "datafiles/Clrdata.cpp"},
                            {"family-tokens-core-files", "core/Setdatapage.cpp"}};
    TempTree copy;
    for (const auto& layer : graph.layers)
        if (fs::exists(source / layer.folder))
            fs::copy(source / layer.folder, copy.Root() / layer.folder, fs::copy_options::recursive);
    const auto clean = CheckTree(copy.Root(), graph, rules);
    ASSERT_TRUE(clean.findings.empty()) << ::testing::PrintToString(Lines(clean));
    for (const Plant& p : plants) {
        ASSERT_TRUE(fs::exists(copy.Root() / p.file)) << p.file;
        const std::string original = ReadText(copy.Root() / p.file);
        const auto count = std::find_if(clean.counts.begin(), clean.counts.end(),
                                        [&](const layercheck::Count& c) { return c.rule == p.rule; });
        ASSERT_NE(count, clean.counts.end()) << p.rule;
        // Up to the ceiling passes; one more fails.
        std::string line;
        for (int i = count->matches; i < count->ceiling; ++i) line += "MODEL_KIND_HV470, ";
        if (!line.empty()) copy.Append(p.file, "const int kPlantedKinds[] = {" + line + "};\n");
        EXPECT_TRUE(CheckTree(copy.Root(), graph, rules).findings.empty()) << p.file;
        copy.Append(p.file, "bool Hv470Open() { return IsHv470(); }\n");
        const auto planted = CheckTree(copy.Root(), graph, rules);
        ASSERT_EQ(planted.findings.size(), 1u) << p.file << ::testing::PrintToString(Lines(planted));
        EXPECT_EQ(planted.findings[0].rule, p.rule) << p.file;
        EXPECT_NE(planted.findings[0].text.find(std::to_string(count->ceiling + 1) + " matches"), std::string::npos)
            << planted.findings[0].text;
        copy.Write(p.file, original);
    }
}

// The family ceilings count each spelling of a model family in code: its
// tokens, the test of a family's setters however it is spelled (not its
// declaration), a model kind compared with its number, a descriptor told by
// its address, in the folders' subfolders too; nothing in a comment, and
// neither an assignment nor a number that is no model kind.
TEST(RuleCheck, TheFamilyCeilingsCountEachSpellingOfTheFamilyInCode) {
    struct Case {
        const char* file;
        const char* text;
        int mainwin, coreFiles;  // the counts of the two ceilings
    };
    const Case cases[] = {
        {"mainwin/Mainx.cpp", "    if (!EditServes(SETTER_MODEL_HV470)) return;\n", 1, 0},
        {"core/Setx.cpp", "    if (!OpenServes(SETTER_MODEL_OLD)) return SETTER_OK;\n", 0, 1},
        {"datafiles/Filex.cpp", "    if (!OpenHvFamily().Serves(SETTER_MODEL_HV470)) return 1;\n", 0, 1},
        {"core/Setx.h", "inline bool OpenServes(BYTE models) { return OpenHvFamily().Serves(models); }\n", 0, 1},
        {"mainwin/Mainx.cpp", "    if (app->ModelKind == 3) Show();\n", 1, 0},
        {"mainwin/Mainx.cpp", "    const bool older = ModelKind() != 1;\n", 1, 0},
        {"datafiles/Filex.h", "    bool IsHv470Family() const { return 3 == ModelKind; }\n", 0, 1},
        {"core/Setx.cpp", "    if (&OpenHvFamily() == &kHv470Family) return;\n", 0, 1},
        {"mainwin/Mainx.cpp", "    if (desc != &kHv180Family) return;\n", 1, 0},
        {"mainwin/Mainx.cpp", "    if (cfg->ModelKind == MODEL_KIND_HV470) return;\n", 1, 0},
        {"mainwin/sub/Mainy.cpp", "bool Hv470() { return IsHv470(); }\n", 1, 0},
        {"core/sub/Sety.h", "inline bool Old() { return !OpenServes(SETTER_MODEL_OLD); }\n", 0, 1},
        // Not counted.
        {"mainwin/Mainx.cpp", "    // IsHv470(), EditServes(SETTER_MODEL_HV470), ModelKind == 3\n", 0, 0},
        {"core/Setx.cpp", "    /* MODEL_KIND_HV470 and &OpenHvFamily() == &kHv470Family */ int x = 0;\n", 0, 0},
        {"core/Hvx.h", "    constexpr bool Serves(BYTE models) const { return (SetterModel & models) != 0; }\n", 0, 0},
        {"mainwin/Mainx.cpp", "    ModelKind = 3;\n    desc = &kHv470Family;\n    if (ModelKind == 30) return;\n", 0,
         0},
    };
    for (const Case& c : cases) {
        TempTree t;
        PlantRuleTree(t);
        t.Write(c.file, c.text);
        const auto r = CheckTree(t.Root(), ProgramGraph(), ProgramRules());
        EXPECT_TRUE(r.findings.empty()) << c.text << ::testing::PrintToString(Lines(r));
        const auto count = [&](const std::string& rule) {
            for (const layercheck::Count& k : r.counts)
                if (k.rule == rule) return k.matches;
            ADD_FAILURE() << "no count of " << rule;
            return -1;
        };
        EXPECT_EQ(count("family-tokens-mainwin"), c.mainwin) << c.file << ": " << c.text;
        EXPECT_EQ(count("family-tokens-core-files"), c.coreFiles) << c.file << ": " << c.text;
    }
}

// Only comments are blanked out: a comment's marks inside a string, a raw
// string or a character are code, and a line after a comment keeps its
// number.
TEST(RuleCheck, CommentMarksInLiteralsAreNotComments) {
    struct Case {
        const char* text;
        int line;  // of the one finding
    };
    const Case cases[] = {
        {"const char* s = \"//\"; int c = 0x343431;\n", 1},
        {"const char* s = \"\\\"/*\"; int c = 0x343431;\n", 1},
        {"const char* s = R\"x(\")/*)x\"; int c = 0x343431;\n", 1},
        {"char a = '/', b = '*'; int c = 0x343431;\n", 1},
        {"char q = '\\''; int n = 1'000; int c = 0x343431;\n", 1},
        {"/* one\n two\n*/ int c = 0x343431;\n", 3},
        {"int a; // a \"string\n int c = 0x343431;\n", 2},
    };
    for (const Case& c : cases) {
        TempTree t;
        PlantRuleTree(t);
        t.Write("frames/Grid.cpp", c.text);
        const auto r = CheckTree(t.Root(), ProgramGraph(), ProgramRules());
        ASSERT_EQ(r.findings.size(), 1u) << c.text << ::testing::PrintToString(Lines(r));
        EXPECT_EQ(r.findings[0].line, c.line) << c.text;
        EXPECT_EQ(r.findings[0].rule, "console-colour") << c.text;
    }
}

// A small table of its own: several rows of one rule, a rule of definitions
// without a value, a rule whose file the tree lacks, and patterns whose
// letters are not all needed (the look for a needed text before the match
// must not skip them).
TEST(RuleCheck, ATableOfItsOwnIsReadAndMatchedRowByRow) {
    TempTree t;
    t.Write("base/Names.h", "#pragma once\nconstexpr int kRed = 1;\n");
    t.Write("base/B.cpp", "int Red() { return kRed + RED; }  // kRed\nint color = 0, greey = 1, grey = 2;\n");
    t.Write("mid/M.cpp", "int Red() { return RED; }\nconstexpr int kRed = 1;\n");
    const Rules rules = RulesOf(
        "# rule file pattern\n"
        "  # an indented comment\n"
        "red-by-name   base/Names.h   \\bkRed\\b\n"
        "red-by-name   base/Names.h   \\bRED\\b   \n"
        "\n"
        "one-constant  once           constexpr int (\\w+)\n"
        "missing       base/Gone.h    nothing\n"
        "spelling      base/Names.h   gre{2,}y|colou?r\n");
    ASSERT_EQ(rules.rules.size(), 5u);
    EXPECT_EQ(rules.rules[1].text, "\\bRED\\b");
    EXPECT_EQ(rules.rules[3].row, 7);
    const auto r = CheckTree(t.Root(), GraphOf(kSmallGraph), rules);
    const std::string kRed = "red by name \"kRed\": only base/Names.h may hold it; use the name it gives there";
    const std::string kRED = "red by name \"RED\": only base/Names.h may hold it; use the name it gives there";
    const std::string tail = " (rule red-by-name in cmake/rules.txt)";
    EXPECT_EQ(Lines(r),
              (std::vector<std::string>{
                  "cmake/rules.txt:7: rule missing lets only base/Gone.h hold its pattern, but that is no file of "
                  "the folders checked",
                  "base/B.cpp:1: " + kRed + tail,
                  "base/B.cpp:1: " + kRED + tail,
                  "base/B.cpp:2: spelling \"color\": only base/Names.h may hold it; use the name it gives there "
                  "(rule spelling in cmake/rules.txt)",
                  "base/B.cpp:2: spelling \"greey\": only base/Names.h may hold it; use the name it gives there "
                  "(rule spelling in cmake/rules.txt)",
                  "mid/M.cpp:1: " + kRED + tail,
                  "mid/M.cpp:2: " + kRed + tail,
                  "mid/M.cpp:2: one constant kRed is defined a second time (first at base/Names.h:2): define it once, "
                  "where every file that uses it sees it (rule one-constant in cmake/rules.txt)",
              }));
}

TEST(RuleCheck, ABadRuleTableIsRefusedWithItsRow) {
    struct Case {
        const char* table;
        const char* error;
    };
    const Case cases[] = {
        {"# a comment\nlonely\n", "row 2: lonely names no file"},
        {"bare core/A.h   \n", "row 1: bare has no pattern"},
        {"broken core/A.h (unclosed\n", "row 1: broken: the pattern does not compile"},
        {"defined once \\w+ = 0x\\d+\n",
         "row 1: defined is a rule of definitions made once, but its pattern has no "
         "group for the name"},
        {"two core/A.h a\ntwo core/B.h b\n", "row 2: two names core/B.h, but row 1 names core/A.h"},
        {"two once (a)\ntwo core/B.h b\n", "row 2: two names core/B.h, but row 1 names once"},
        {"bare refused-in: x\n", "row 1: bare refuses its pattern in no file"},
        {"two refused-in:a/*.cpp a\ntwo a/B.h b\n", "row 2: two names a/B.h, but row 1 names refused-in:a/*.cpp"},
        {"many at-most:3: x\n", "row 1: many gives no ceiling and paths"},
        {"many at-most::a/*.cpp x\n", "row 1: many gives no ceiling and paths"},
        {"many at-most:three:a/*.cpp x\n", "row 1: many gives no ceiling and paths"},
        {"many at-most:3:a/*.cpp x\nmany at-most:4:a/*.cpp y\n",
         "row 2: many names at-most:4:a/*.cpp, but row 1 names at-most:3:a/*.cpp"},
        {"runs core/A.h runs: 48-63 67-x\n",
         "row 1: runs: run \"67-x\" is not First-Last with First no more than Last"},
        {"runs core/A.h runs: 63-48\n", "row 1: runs: run \"63-48\" is not First-Last with First no more than Last"},
        {"runs core/A.h runs:\n", "row 1: runs is a rule of runs without a run"},
        {"runs once runs: 48-63\n", "row 1: runs is a rule of runs, which names the one file that may hold them"},
        {"grey core/A.h colours: 0x343431 0x1000000\n", "row 1: grey: colour \"0x1000000\" is not a colour 0x00BBGGRR"},
        {"grey core/A.h colours: grey\n", "row 1: grey: colour \"grey\" is not a colour 0x00BBGGRR"},
        {"grey core/A.h colours:\n", "row 1: grey is a rule of colours without a colour"},
        {"grey once colours: 0x343431\n",
         "row 1: grey is a rule of colours, which names the one file that may hold them"},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.table);
        Rules rules;
        std::string error;
        EXPECT_FALSE(ReadRules(in, rules, error)) << c.table;
        EXPECT_EQ(error.substr(0, std::string(c.error).size()), c.error) << c.table;
    }
}

// The program's own tree keeps the rules; a copy with a literal channel
// range, a console colour, a second definition of an event-log code, the
// window's class in an edit unit and a form's font planted fails with each
// of them.
TEST(RuleCheck, TheProgramsTreePassesAndFailsWithEachRulePlanted) {
    const fs::path source = HV_SOURCE_DIR;
    const Graph graph = ProgramGraph();
    const Rules rules = ProgramRules();
    TempTree copy;
    for (const auto& layer : graph.layers)
        if (fs::exists(source / layer.folder))
            fs::copy(source / layer.folder, copy.Root() / layer.folder, fs::copy_options::recursive);
    const auto clean = CheckTree(copy.Root(), graph, rules);
    EXPECT_TRUE(clean.findings.empty()) << ::testing::PrintToString(Lines(clean));

    struct Plant {
        const char* file;
        const char* line;
        const char* rule;
    };
    const Plant plants[] = {
        {"frames/Outpatchpnl.cpp", "bool IsBusCode(int code) { return code >= 48 && code <= 63; }",
         "literal-channel-range"},
        // The two forms the tree held before the rule read meaning.
        {"mainwin/Mainfile.cpp", "void Pairs() { for (int ch = 67; ch <= 81; ch += 2) Pair(ch); }",
         "literal-channel-range"},
        {"datafiles/Clrdata.cpp", "void ClearMatrices() { ResetChannels(67, 82); }", "literal-channel-range"},
        {"dialogs/Clearwin.cpp", "constexpr TColor kFormColour = 0x343431;", "console-colour"},
        {"panels/Eqpanel.cpp", "const QColor kShade(255, 127, 39);", "shared-colour"},
        {"comm/Hvcommandsender.cpp", "constexpr DWORD kEventTcpLost = 0x12220104;", "event-log-code"},
        {"mainwin/Maineditbus.cpp", "#include \"Main.h\"", "main-header-in-edit-unit"},
        {"dialogs/Commmsg.cpp", "void Restyle(TForm& form) { form.Font()->SetHeight(-20); }", "form-font"},
    };
    for (const Plant& p : plants) {
        ASSERT_TRUE(fs::exists(copy.Root() / p.file)) << p.file;
        copy.Append(p.file, std::string(p.line) + "\n");
    }
    const auto planted = CheckTree(copy.Root(), graph, rules);
    ASSERT_EQ(planted.findings.size(), std::size(plants)) << ::testing::PrintToString(Lines(planted));
    for (const Plant& p : plants) {
        const auto found = std::find_if(planted.findings.begin(), planted.findings.end(),
                                        [&](const layercheck::Finding& f) { return f.file == p.file; });
        ASSERT_NE(found, planted.findings.end()) << p.file;
        EXPECT_EQ(found->rule, p.rule) << p.file;
    }
}
