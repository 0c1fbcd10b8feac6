// hv_dependents <ceilings> <build dir> [<ninja>]: counts the objects of the
// build whose recorded dependencies (`<ninja> -C <build dir> -t deps`) name
// each header of the ceilings, prints each count, and exits 1 when one is
// over its ceiling or no object compiles it, 2 when the table or the
// dependencies cannot be read.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "Dependents.h"

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: %s <dependents.txt> <build dir> [<ninja>]\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1]);
    std::vector<layercheck::Ceiling> ceilings;
    std::string error;
    if (!in || !layercheck::ReadCeilings(in, ceilings, error)) {
        std::fprintf(stderr, "%s: %s\n", argv[1], in ? error.c_str() : "cannot be read");
        return 2;
    }
    const std::string command =
        std::string("'") + (argc == 4 ? argv[3] : "ninja") + "' -C '" + argv[2] + "' -t deps 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        std::fprintf(stderr, "%s: cannot be run\n", command.c_str());
        return 2;
    }
    std::string text;
    char buffer[65536];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
    if (pclose(pipe) != 0) {
        std::fprintf(stderr, "%s: failed\n", command.c_str());
        return 2;
    }
    std::vector<std::string> headers;
    for (const layercheck::Ceiling& c : ceilings) headers.push_back(c.header);
    std::istringstream deps(text);
    const auto dependents = layercheck::DependentObjects(deps, headers);
    for (const layercheck::Ceiling& c : ceilings)
        std::printf("dependents: %s is compiled by %zu objects (ceiling %d)\n", c.header.c_str(),
                    dependents.at(c.header).size(), c.most);
    const auto findings = layercheck::CheckCeilings(ceilings, dependents, argv[1]);
    for (const std::string& f : findings) std::printf("%s\n", f.c_str());
    return findings.empty() ? 0 : 1;
}
