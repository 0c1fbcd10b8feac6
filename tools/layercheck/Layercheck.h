// The include check: every include of every source and header of the
// program's folders, resolved as the compiler resolves it (beside the
// including file first, then in the folders' include directories), must name
// a file of the including folder or of a folder it uses, directly or through
// another one, as the layer graph (cmake/layers.txt) states.
#pragma once

#include <filesystem>
#include <istream>
#include <string>
#include <vector>

namespace layercheck {

// One row of the graph: a folder and the folders it uses directly.
struct Layer {
    std::string folder;
    std::vector<std::string> uses;
};

// The rows in the order of the table, the lowest first.
struct Graph {
    std::vector<Layer> layers;

    // The row of `folder`, -1 when it has none.
    int IndexOf(const std::string& folder) const;
    // True when `folder` may include from `other`: the same folder, or one it
    // uses directly or through another.
    bool Sees(const std::string& folder, const std::string& other) const;
};

// Reads the table: "folder library uses..." per row; '#' starts a comment.
// False, with the reason in `error`, when a row names no library, comes twice
// or uses a folder that is not a row above it.
bool ReadGraph(std::istream& in, Graph& graph, std::string& error);

// One include that breaks the graph.
struct Finding {
    std::string file;  // relative to the root, with '/'
    int line = 0;
    std::string text;  // what is wrong, in words
};

struct Result {
    std::vector<Finding> findings;
    int files = 0;     // sources and headers read
    int includes = 0;  // includes that name a file of the tree
};

// Checks every .h, .hpp, .cpp and .inc file under `root`/<folder> of each
// row, and the tests of each row: `root`/tests/<folder> (found only beside
// their includer, as a test program of that folder alone compiles them) and
// `root`/tests/support/<folder> (the fixtures the tests of that folder and of
// those above it share). An include that names no file of those folders (a
// system or library header) is not the graph's concern.
Result CheckTree(const std::filesystem::path& root, const Graph& graph);

}  // namespace layercheck
