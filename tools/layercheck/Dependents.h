// The dependents check: how many objects of a build compile each header
// (the dependencies the build recorded, `ninja -t deps`), against a ceiling
// per header (cmake/dependents.txt), so that the headers a change to a view,
// a handler or the view state touches stay read by few units, and an edit
// there rebuilds those alone.
#pragma once

#include <istream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace layercheck {

// One row of the ceilings: a header by its file name (names are unique in
// the tree), the most objects that may compile it, and the row.
struct Ceiling {
    std::string header;
    int most = 0;
    int row = 0;
};

// Reads "header ceiling" per row; '#' starts a comment. False, with the
// reason in `error`, when a row lacks its ceiling, the ceiling is no
// number, or a header comes twice.
bool ReadCeilings(std::istream& in, std::vector<Ceiling>& ceilings, std::string& error);

// The objects whose dependencies, in the text `ninja -t deps` prints (an
// unindented "object: #deps ..." line, then one indented line per file it
// read), name each of `headers` by its file name.
std::map<std::string, std::set<std::string>> DependentObjects(std::istream& deps,
                                                              const std::vector<std::string>& headers);

// The rows whose header more objects compile than the ceiling allows, and
// those no object compiles (the build has not run, or the header was
// renamed), each in words; `table` names the ceilings in the messages.
std::vector<std::string> CheckCeilings(const std::vector<Ceiling>& ceilings,
                                       const std::map<std::string, std::set<std::string>>& dependents,
                                       const std::string& table);

}  // namespace layercheck
