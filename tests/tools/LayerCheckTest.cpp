// The include check on small planted trees, and once on a copy of the
// program's own tree with an upward include planted in it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Layercheck.h"

namespace fs = std::filesystem;
using layercheck::CheckTree;
using layercheck::Graph;
using layercheck::ReadGraph;

namespace {

// A folder of its own under the system's temporary folder, gone with the test.
class TempTree {
public:
    TempTree() {
        std::string pattern = (fs::temp_directory_path() / "hv-layercheck-XXXXXX").string();
        root_ = mkdtemp(pattern.data());
    }
    ~TempTree() {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;

    const fs::path& Root() const { return root_; }
    void Write(const std::string& file, const std::string& text) const {
        fs::create_directories((root_ / file).parent_path());
        std::ofstream(root_ / file) << text;
    }
    void Append(const std::string& file, const std::string& text) const {
        std::ofstream(root_ / file, std::ios::app) << text;
    }

private:
    fs::path root_;
};

Graph GraphOf(const std::string& table) {
    std::istringstream in(table);
    Graph graph;
    std::string error;
    EXPECT_TRUE(ReadGraph(in, graph, error)) << error;
    return graph;
}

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

std::vector<std::string> Lines(const layercheck::Result& r) {
    std::vector<std::string> out;
    for (const auto& f : r.findings) out.push_back(f.file + ":" + std::to_string(f.line) + ": " + f.text);
    return out;
}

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
