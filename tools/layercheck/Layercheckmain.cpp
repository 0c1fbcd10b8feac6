// hv_layercheck <graph> <root> [<rules>]: checks every include of the folders
// of the graph under <root>, and every line of them against the rule table
// when one is given; prints each include or line that breaks them and exits 1
// when there is one, 2 when the graph or the table cannot be read.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "Layercheck.h"

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: %s <layers.txt> <source root> [<rules.txt>]\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1]);
    layercheck::Graph graph;
    std::string error;
    if (!in || !layercheck::ReadGraph(in, graph, error)) {
        std::fprintf(stderr, "%s: %s\n", argv[1], in ? error.c_str() : "cannot be read");
        return 2;
    }
    layercheck::Rules rules;
    if (argc == 4) {
        std::ifstream table(argv[3]);
        // Named from the root in the messages, as the files are.
        std::error_code ec;
        const auto relative = std::filesystem::relative(argv[3], argv[2], ec);
        rules.table = !ec && !relative.empty() && *relative.begin() != ".." ? relative.generic_string() : argv[3];
        if (!table || !layercheck::ReadRules(table, rules, error)) {
            std::fprintf(stderr, "%s: %s\n", argv[3], table ? error.c_str() : "cannot be read");
            return 2;
        }
    }
    const layercheck::Result result = layercheck::CheckTree(argv[2], graph, rules);
    size_t broken = 0;
    for (const layercheck::Finding& f : result.findings) {
        std::printf("%s:%d: error: %s\n", f.file.c_str(), f.line, f.text.c_str());
        if (!f.rule.empty()) ++broken;
    }
    std::printf("layer check: %d files, %d includes of the tree, %zu against the layer graph (%s)\n", result.files,
                result.includes, result.findings.size() - broken, argv[1]);
    if (argc == 4)
        std::printf("layer check: %zu rows of rules, %zu lines against them (%s)\n", rules.rules.size(), broken,
                    argv[3]);
    for (const layercheck::Count& c : result.counts)
        std::printf("layer check: %s counts %d, its ceiling %d\n", c.rule.c_str(), c.matches, c.ceiling);
    if (!result.findings.empty())
        std::printf(
            "layer check: the graph and how a folder or unit joins it: \"Layers\" in docs/DESIGN.md; "
            "the rules: docs/design/tools.md\n");
    return result.findings.empty() ? 0 : 1;
}
