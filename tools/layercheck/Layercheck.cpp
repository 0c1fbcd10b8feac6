#include "Layercheck.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <unordered_map>

namespace fs = std::filesystem;

namespace layercheck {

int Graph::IndexOf(const std::string& folder) const {
    for (size_t i = 0; i < layers.size(); ++i)
        if (layers[i].folder == folder) return static_cast<int>(i);
    return -1;
}

bool Graph::Sees(const std::string& folder, const std::string& other) const {
    // Each row uses only rows above it, so the walk ends.
    if (folder == other) return true;
    const int i = IndexOf(folder);
    if (i < 0) return false;
    for (const std::string& used : layers[i].uses)
        if (Sees(used, other)) return true;
    return false;
}

bool ReadGraph(std::istream& in, Graph& graph, std::string& error) {
    graph.layers.clear();
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        line = line.substr(0, line.find('#'));
        std::istringstream fields(line);
        std::string folder, library, used;
        if (!(fields >> folder)) continue;
        const std::string where = "row " + std::to_string(number) + ": ";
        if (!(fields >> library)) {
            error = where + folder + " names no library";
            return false;
        }
        if (graph.IndexOf(folder) >= 0) {
            error = where + folder + " has two rows";
            return false;
        }
        Layer layer{folder, {}};
        while (fields >> used) {
            if (graph.IndexOf(used) < 0) {
                error = where + folder + " uses " + used + ", which is not a row above it";
                return false;
            }
            layer.uses.push_back(used);
        }
        graph.layers.push_back(std::move(layer));
    }
    return true;
}

namespace {

const std::string kTestsFolder = "tests/";

bool IsChecked(const fs::path& p) {
    const std::string ext = p.extension().string();
    return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".inc";
}

// The tree's files, by their path relative to the root, with the row of the
// folder that holds them; and every directory that holds one, where an
// include may be found.
struct Tree {
    std::unordered_map<std::string, int> layerOf;
    std::set<std::string> dirs;
};

// Reads the files under `root`/`top` as files of row `layer`. A folder that
// is `searched` is where an include may be found from anywhere; the files of
// one that is not are found only beside their includer.
void ReadFolder(Tree& tree, const fs::path& root, const std::string& top, int layer, bool searched) {
    std::error_code ec;
    if (!fs::is_directory(root / top, ec)) return;
    if (searched) tree.dirs.insert(top);
    for (auto it = fs::recursive_directory_iterator(root / top, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file() || !IsChecked(it->path())) continue;
        const fs::path rel = it->path().lexically_relative(root);
        tree.layerOf[rel.generic_string()] = layer;
        if (searched) tree.dirs.insert(rel.parent_path().generic_string());
    }
}

// The program's folders; the tests of each (tests/<folder>, which a test
// program of that folder alone compiles) and the fixtures shared from it up
// (tests/support/<folder>, on the include path of every test program that
// sees the folder) belong to the same row.
Tree ReadTree(const fs::path& root, const Graph& graph) {
    Tree tree;
    for (size_t i = 0; i < graph.layers.size(); ++i) {
        const std::string& folder = graph.layers[i].folder;
        const int layer = static_cast<int>(i);
        ReadFolder(tree, root, folder, layer, true);
        ReadFolder(tree, root, kTestsFolder + ("support/" + folder), layer, true);
        ReadFolder(tree, root, kTestsFolder + folder, layer, false);
    }
    return tree;
}

// `dir`/`name` as a path of the tree, empty when it names no file of it.
std::string FileAt(const Tree& tree, const std::string& dir, const std::string& name) {
    const std::string path = (fs::path(dir) / name).lexically_normal().generic_string();
    return tree.layerOf.count(path) ? path : std::string();
}

std::string Join(const std::vector<std::string>& items) {
    std::string out;
    for (const std::string& s : items) out += (out.empty() ? "" : ", ") + s;
    return out;
}

}  // namespace

Result CheckTree(const fs::path& root, const Graph& graph) {
    static const std::regex kInclude(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
    const Tree tree = ReadTree(root, graph);
    std::vector<std::string> files;
    for (const auto& [path, layer] : tree.layerOf) files.push_back(path);
    std::sort(files.begin(), files.end());

    Result result;
    for (const std::string& file : files) {
        const std::string& folder = graph.layers[tree.layerOf.at(file)].folder;
        std::ifstream in(root / file);
        ++result.files;
        std::string line;
        int number = 0;
        std::smatch m;
        while (std::getline(in, line)) {
            ++number;
            if (line.find("include") == std::string::npos || !std::regex_search(line, m, kInclude)) continue;
            const std::string name = m[1];
            // Beside the including file first, as the compiler looks.
            std::string found = FileAt(tree, fs::path(file).parent_path().generic_string(), name);
            std::vector<std::string> seen, unseen;
            if (!found.empty()) {
                (graph.Sees(folder, graph.layers[tree.layerOf.at(found)].folder) ? seen : unseen).push_back(found);
            } else {
                for (const std::string& dir : tree.dirs) {
                    const std::string f = FileAt(tree, dir, name);
                    if (f.empty() || std::find(seen.begin(), seen.end(), f) != seen.end() ||
                        std::find(unseen.begin(), unseen.end(), f) != unseen.end())
                        continue;
                    (graph.Sees(folder, graph.layers[tree.layerOf.at(f)].folder) ? seen : unseen).push_back(f);
                }
            }
            if (seen.empty() && unseen.empty()) continue;  // not a file of the tree
            ++result.includes;
            const std::string what = folder + " includes \"" + name + "\"";
            if (seen.size() > 1) {
                result.findings.push_back({file, number,
                                           what + ", which names more than one file it sees: " + Join(seen) +
                                               "; rename one of them (a header's name is unique across the tree)"});
            } else if (seen.empty()) {
                const std::string& target = unseen.front();
                const std::string& other = graph.layers[tree.layerOf.at(target)].folder;
                std::string text = what + " (" + target + "): ";
                if (graph.Sees(other, folder) && file.rfind(kTestsFolder, 0) == 0) {
                    text += other + " is a layer above " + folder + " (" + other + " uses " + folder + "); a test of " +
                            folder + " links only what " + folder + " uses: move the test to the tests of " + other +
                            ", or what is included down";
                } else if (graph.Sees(other, folder)) {
                    text += other + " is a layer above " + folder + " (" + other + " uses " + folder +
                            "); reach it through a hook that " + folder + " declares, or move what is included down";
                } else {
                    text += folder + " does not use " + other + "; if it depends on it, add " + other +
                            " to the row of " + folder + " in cmake/layers.txt";
                    if (graph.IndexOf(other) > graph.IndexOf(folder))
                        text += ", with the row of " + other + " put above the row of " + folder +
                                " (a row uses only rows above it)";
                }
                result.findings.push_back({file, number, text});
            }
        }
    }
    return result;
}

}  // namespace layercheck
