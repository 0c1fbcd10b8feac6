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

TEST(LayerCheck, VisibilityFollowsTheUsesThroughEveryRow) {
    const Graph g = GraphOf(kSmallGraph);
    EXPECT_TRUE(g.Sees("top", "base"));
    EXPECT_TRUE(g.Sees("top", "top"));
    EXPECT_FALSE(g.Sees("mid", "side"));
    EXPECT_FALSE(g.Sees("base", "top"));
    EXPECT_FALSE(g.Sees("unknown", "base"));
}

// The program's own tree and graph: the tree passes, and one upward include
// planted in a copy of it (the data store including the main window) fails.
TEST(LayerCheck, TheProgramsTreePassesAndFailsWithAnUpwardIncludePlanted) {
    const fs::path source = HV_SOURCE_DIR;
    std::ifstream table(source / "cmake/layers.txt");
    Graph graph;
    std::string error;
    ASSERT_TRUE(ReadGraph(table, graph, error)) << error;

    TempTree copy;
    for (const auto& layer : graph.layers)
        if (fs::exists(source / layer.folder))
            fs::copy(source / layer.folder, copy.Root() / layer.folder, fs::copy_options::recursive);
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
}
