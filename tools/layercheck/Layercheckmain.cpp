// hv_layercheck <graph> <root>: checks every include of the folders of the
// graph under <root>; prints each include that breaks it and exits 1 when
// there is one, 2 when the graph cannot be read.
#include <cstdio>
#include <fstream>

#include "Layercheck.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <layers.txt> <source root>\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1]);
    layercheck::Graph graph;
    std::string error;
    if (!in || !layercheck::ReadGraph(in, graph, error)) {
        std::fprintf(stderr, "%s: %s\n", argv[1], in ? error.c_str() : "cannot be read");
        return 2;
    }
    const layercheck::Result result = layercheck::CheckTree(argv[2], graph);
    for (const layercheck::Finding& f : result.findings)
        std::printf("%s:%d: error: %s\n", f.file.c_str(), f.line, f.text.c_str());
    std::printf("layer check: %d files, %d includes of the tree, %zu against the layer graph (%s)\n", result.files,
                result.includes, result.findings.size(), argv[1]);
    if (!result.findings.empty())
        std::printf("layer check: the graph and how a folder or unit joins it: \"Layers\" in docs/DESIGN.md\n");
    return result.findings.empty() ? 0 : 1;
}
