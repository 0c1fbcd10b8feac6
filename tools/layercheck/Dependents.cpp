/*
 * Holds headers to a limit on how many objects may compile them. ReadCeilings turns the table into
 * rows, DependentObjects gathers the objects for the named headers from a dependency listing, and
 * CheckCeilings compares the two and words the findings; an empty list means that every row holds.
 * The functions share no state, so the caller carries each result to the next.
 */
#include "Dependents.h"

#include <exception>
#include <sstream>
#include <string>

namespace layercheck {

// Rows are appended, and those read before a bad one stay in ceilings; error is set only when the
// result is false.
bool ReadCeilings(std::istream& in, std::vector<Ceiling>& ceilings, std::string& error) {
    std::string line;
    for (int row = 1; std::getline(in, line); ++row) {
        // Rows left blank by this are skipped but still counted, so row stays the line number in
        // the table.
        if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        Ceiling c;
        c.row = row;
        if (!(words >> c.header)) continue;
        std::string most, more;
        if (!(words >> most)) {
            error = "row " + std::to_string(row) + ": " + c.header + " has no ceiling";
            return false;
        }
        size_t used = 0;
        try {
            c.most = std::stoi(most, &used);
        } catch (const std::exception&) {
            used = 0;
        }
        // The whole word must be a number: "12x" uses 2 of 3 characters and is refused, and a word
        // that throws leaves used at 0. Zero is allowed.
        if (used != most.size() || c.most < 0 || (words >> more)) {
            error = "row " + std::to_string(row) + ": the ceiling of " + c.header + " is no number of objects";
            return false;
        }
        for (const Ceiling& other : ceilings)
            if (other.header == c.header) {
                error = "row " + std::to_string(row) + ": " + c.header + " comes twice";
                return false;
            }
        ceilings.push_back(c);
    }
    return true;
}

std::map<std::string, std::set<std::string>> DependentObjects(std::istream& deps,
                                                              const std::vector<std::string>& headers) {
    std::map<std::string, std::set<std::string>> found;
    // Every header asked for gets an entry, even if no object turns up for it.
    for (const std::string& h : headers) found[h];
    std::string line, object;
    while (std::getline(deps, line)) {
        if (line.empty()) continue;
        if (line[0] != ' ' && line[0] != '\t') {
            object = line.substr(0, line.find(':'));
            continue;
        }
        const size_t first = line.find_first_not_of(" \t");
        const size_t slash = line.find_last_of('/');
        // Only the file name counts, so headers of the same name in different directories are
        // added together.
        const std::string name = line.substr(slash == std::string::npos ? first : slash + 1);
        if (const auto it = found.find(name); it != found.end() && !object.empty()) it->second.insert(object);
    }
    return found;
}

std::vector<std::string> CheckCeilings(const std::vector<Ceiling>& ceilings,
                                       const std::map<std::string, std::set<std::string>>& dependents,
                                       const std::string& table) {
    std::vector<std::string> findings;
    for (const Ceiling& c : ceilings) {
        const auto it = dependents.find(c.header);
        const size_t n = it == dependents.end() ? 0 : it->second.size();
        const std::string where = table + ":" + std::to_string(c.row) + ": error: ";
        // No objects at all is a finding too, or a renamed header would pass unnoticed. With a
        // ceiling of 3, three objects pass and four do not.
        if (n == 0) {
            findings.push_back(where + "no object of the build compiles " + c.header +
                               ": build the tree first, or mend the row if the header was renamed");
        } else if (n > static_cast<size_t>(c.most)) {
            std::string text = where + c.header + " is compiled by " + std::to_string(n) +
                               " objects, over its ceiling of " + std::to_string(c.most) +
                               ": include it only where its declarations are used (a forward declaration, the "
                               "part's own header or an accessor of Mainform.h serves the rest); its objects:";
            for (const std::string& o : it->second) text += "\n    " + o;
            findings.push_back(text);
        }
    }
    return findings;
}

}  // namespace layercheck
