#include "Layercheck.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string_view>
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

// One past the end of the atom at `i` of a pattern: an escape, a class, a
// group with all it holds, or one character.
size_t EndOfAtom(const std::string& p, size_t i) {
    if (p[i] == '\\') return std::min(i + 2, p.size());
    if (p[i] == '[') {
        size_t j = i + 1;
        if (j < p.size() && p[j] == '^') ++j;
        if (j < p.size() && p[j] == ']') ++j;  // a ] first is a member
        while (j < p.size() && p[j] != ']') j += p[j] == '\\' ? 2 : 1;
        return std::min(j + 1, p.size());
    }
    if (p[i] == '(') {
        size_t j = i + 1;
        while (j < p.size() && p[j] != ')') j = EndOfAtom(p, j);
        return std::min(j + 1, p.size());
    }
    return i + 1;
}

// The branches of `p`, split at each | outside its groups and classes.
std::vector<std::string> Branches(const std::string& p) {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t i = 0; i < p.size(); i = EndOfAtom(p, i)) {
        if (p[i] != '|') continue;
        out.push_back(p.substr(start, i - start));
        start = i + 1;
    }
    out.push_back(p.substr(start));
    return out;
}

// The longest text that every match of the branch `p` holds in a row. A
// zero-width test, an optional or repeated atom and a group end a run (which
// can only make the text shorter than it could be, never wrong); a group
// that must match and has one branch offers its own.
std::string LongestNeeded(const std::string& p) {
    std::string best, run;
    const auto keep = [&](std::string& text) {
        if (text.size() > best.size()) best = text;
        text.clear();
    };
    for (size_t i = 0; i < p.size();) {
        const size_t end = EndOfAtom(p, i);
        size_t next = end;
        bool optional = false, repeated = false;
        if (next < p.size() && std::string_view("*+?{").find(p[next]) != std::string_view::npos) {
            repeated = true;
            optional =
                p[next] != '+' && !(p[next] == '{' && next + 1 < p.size() && p[next + 1] >= '1' && p[next + 1] <= '9');
            next = p[next] == '{' ? p.find('}', next) : next;
            next = next == std::string::npos ? p.size() : next + 1;
            if (next < p.size() && p[next] == '?') ++next;  // lazy
        }
        std::string literal;
        const char c = p[i];
        if (c == '\\') {
            if (i + 1 < p.size() && !std::isalnum(static_cast<unsigned char>(p[i + 1]))) literal = p[i + 1];
        } else if (c == '(') {
            keep(run);
            std::string inner = p.substr(i + 1, end - i - 2);
            const bool look = inner.rfind("?=", 0) == 0 || inner.rfind("?!", 0) == 0;
            if (inner.rfind("?:", 0) == 0) inner.erase(0, 2);
            if (!optional && !look && Branches(inner).size() == 1) {
                std::string own = LongestNeeded(inner);
                keep(own);
            }
        } else if (std::string_view("[.^$").find(c) == std::string_view::npos) {
            literal = c;
        }
        if (literal.empty() || optional) {
            keep(run);
        } else {
            run += literal;
            if (repeated) keep(run);
        }
        i = next;
    }
    keep(run);
    return best;
}

}  // namespace

std::vector<std::string> NeedlesOf(const std::string& pattern) {
    std::vector<std::string> needles;
    for (const std::string& branch : Branches(pattern)) needles.push_back(LongestNeeded(branch));
    return needles;
}

namespace {

bool IsCeiling(const Rule& rule) { return rule.ceiling >= 0; }
bool IsOnce(const Rule& rule) { return rule.file.empty() && rule.refusedIn.empty() && !IsCeiling(rule); }

std::string JoinPaths(const std::vector<std::string>& paths, const char* between) {
    std::string out;
    for (const std::string& p : paths) out += (out.empty() ? "" : between) + p;
    return out;
}

// The file column of the rule's rows, as written.
std::string FileColumn(const Rule& rule) {
    if (IsCeiling(rule)) return "at-most:" + std::to_string(rule.ceiling) + ":" + JoinPaths(rule.countedIn, ",");
    return !rule.file.empty() ? rule.file : !rule.refusedIn.empty() ? "refused-in:" + rule.refusedIn : "once";
}

// "at-most:N:a/*.cpp,b/*.h": the ceiling and the paths; false when the
// number or the paths are missing.
bool ReadCeiling(const std::string& column, int& ceiling, std::vector<std::string>& paths) {
    static const std::string kAtMost = "at-most:";
    const size_t colon = column.find(':', kAtMost.size());
    if (colon == std::string::npos || colon == kAtMost.size()) return false;
    const std::string number = column.substr(kAtMost.size(), colon - kAtMost.size());
    if (number.size() > 6 || number.find_first_not_of("0123456789") != std::string::npos) return false;
    ceiling = std::stoi(number);
    std::istringstream list(column.substr(colon + 1));
    for (std::string path; std::getline(list, path, ',');)
        if (!path.empty()) paths.push_back(path);
    return !paths.empty();
}

}  // namespace

bool ReadRules(std::istream& in, Rules& rules, std::string& error) {
    rules.rules.clear();
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::istringstream fields(line);
        std::string name, file;
        if (!(fields >> name) || name[0] == '#') continue;
        const std::string where = "row " + std::to_string(number) + ": " + name;
        if (!(fields >> file)) {
            error = where + " names no file";
            return false;
        }
        std::string text;
        std::getline(fields >> std::ws, text);
        text.erase(text.find_last_not_of(" \t\r") + 1);
        if (text.empty()) {
            error = where + " has no pattern";
            return false;
        }
        static const std::string kRefusedIn = "refused-in:";
        const bool refused = file.rfind(kRefusedIn, 0) == 0;
        if (refused && file.size() == kRefusedIn.size()) {
            error = where + " refuses its pattern in no file";
            return false;
        }
        const bool counted = file.rfind("at-most:", 0) == 0;
        int ceiling = -1;
        std::vector<std::string> countedIn;
        if (counted && !ReadCeiling(file, ceiling, countedIn)) {
            error = where + " gives no ceiling and paths (at-most:N:path,path...)";
            return false;
        }
        Rule rule{name,
                  file == "once" || refused || counted ? std::string() : file,
                  refused ? file.substr(kRefusedIn.size()) : "",
                  countedIn,
                  ceiling,
                  text,
                  {},
                  number,
                  NeedlesOf(text)};
        if (std::find(rule.needles.begin(), rule.needles.end(), std::string()) != rule.needles.end())
            rule.needles.clear();
        try {
            rule.pattern = std::regex(text, std::regex::ECMAScript | std::regex::optimize);
        } catch (const std::regex_error& e) {
            error = where + ": the pattern does not compile (" + e.what() + ")";
            return false;
        }
        if (IsOnce(rule) && rule.pattern.mark_count() < 1) {
            error = where + " is a rule of definitions made once, but its pattern has no group for the name";
            return false;
        }
        for (const Rule& other : rules.rules) {
            if (other.name == name && FileColumn(other) != FileColumn(rule)) {
                error =
                    where + " names " + file + ", but row " + std::to_string(other.row) + " names " + FileColumn(other);
                return false;
            }
        }
        rules.rules.push_back(std::move(rule));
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

bool IsIdentifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// True when the 'R' at `i` opens a raw string: R"delim( with R standing
// alone or after an encoding prefix (u8, u, U, L).
bool OpensRawString(const std::string& text, size_t i) {
    if (text[i] != 'R' || i + 1 >= text.size() || text[i + 1] != '"') return false;
    size_t start = i;
    if (start >= 2 && text.compare(start - 2, 2, "u8") == 0) start -= 2;
    else if (start >= 1 && (text[start - 1] == 'u' || text[start - 1] == 'U' || text[start - 1] == 'L')) start -= 1;
    return start == 0 || !IsIdentifierChar(text[start - 1]);
}

// The text with each comment blanked out (its characters spaces, its line
// ends kept), so that a rule reads code only and every line keeps its number.
// String and character literals are kept as they are.
std::string WithoutComments(const std::string& text) {
    std::string out = text;
    enum { kCode, kLineComment, kBlockComment, kString, kChar, kRawString } state = kCode;
    std::string rawEnd;  // )delim" of the raw string being read
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        switch (state) {
            case kCode:
                if (c == '/' && next == '/') {
                    state = kLineComment;
                    out[i] = ' ';
                } else if (c == '/' && next == '*') {
                    state = kBlockComment;
                    out[i] = out[i + 1] = ' ';
                    ++i;
                } else if (OpensRawString(text, i)) {
                    const size_t open = text.find('(', i + 2);
                    if (open == std::string::npos) return out;
                    rawEnd = ")" + text.substr(i + 2, open - i - 2) + "\"";
                    state = kRawString;
                    i = open;
                } else if (c == '"') {
                    state = kString;
                } else if (c == '\'' && !(i > 0 && std::isxdigit(static_cast<unsigned char>(text[i - 1])) &&
                                          std::isxdigit(static_cast<unsigned char>(next)))) {
                    state = kChar;  // not a digit separator
                }
                break;
            case kLineComment:
                if (c == '\n') state = kCode;
                else out[i] = ' ';
                break;
            case kBlockComment:
                if (c == '*' && next == '/') {
                    out[i] = out[i + 1] = ' ';
                    ++i;
                    state = kCode;
                } else if (c != '\n') {
                    out[i] = ' ';
                }
                break;
            case kString:
            case kChar:
                if (c == '\\') ++i;
                else if (c == (state == kString ? '"' : '\'') || c == '\n') state = kCode;
                break;
            case kRawString:
                if (text.compare(i, rawEnd.size(), rawEnd) == 0) {
                    i += rawEnd.size() - 1;
                    state = kCode;
                }
                break;
        }
    }
    return out;
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

std::string Words(const std::string& name) {
    std::string words = name;
    std::replace(words.begin(), words.end(), '-', ' ');
    return words;
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Where a constant of a rule of definitions was first met.
struct Definition {
    std::string file;
    int line = 0;
    std::string name;
};

// The definitions met so far, by rule: each name and each value (in lower
// case, so that 0xAB and 0xab are one value) with the place it was first met.
struct Definitions {
    std::map<std::string, std::map<std::string, Definition>> byName, byValue;
};

// Whether `path` is a file that the path `glob` names, each '*' of it any
// letters of a name ('/' excepted).
bool Names(const std::string& glob, const std::string& path) {
    size_t g = 0, p = 0, star = std::string::npos, from = 0;
    while (p < path.size()) {
        if (g < glob.size() && glob[g] == '*') {
            star = g++;
            from = p;
        } else if (g < glob.size() && glob[g] == path[p]) {
            ++g;
            ++p;
        } else if (star != std::string::npos && path[from] != '/') {
            g = star + 1;
            p = ++from;
        } else {
            return false;
        }
    }
    while (g < glob.size() && glob[g] == '*') ++g;
    return g == glob.size();
}

void CheckRuleLine(const Rules& rules, const std::string& file, int number, const std::string& code,
                   Definitions& defined, std::vector<Finding>& findings) {
    for (const Rule& rule : rules.rules) {
        if (IsCeiling(rule)) continue;  // counted over the files' whole text (CountCeilings)
        if (!rule.file.empty() && rule.file == file) continue;
        if (!rule.refusedIn.empty() && !Names(rule.refusedIn, file)) continue;
        if (!rule.needles.empty() && std::none_of(rule.needles.begin(), rule.needles.end(), [&](const std::string& n) {
                return code.find(n) != std::string::npos;
            }))
            continue;
        const std::string tail = " (rule " + rule.name + " in " + rules.table + ")";
        for (auto it = std::sregex_iterator(code.begin(), code.end(), rule.pattern); it != std::sregex_iterator();
             ++it) {
            const std::smatch& m = *it;
            if (!rule.refusedIn.empty()) {
                findings.push_back(
                    {file, number,
                     Words(rule.name) + " \"" + m.str() + "\": no file of " + rule.refusedIn + " may hold it" + tail,
                     rule.name});
                continue;
            }
            if (!rule.file.empty()) {
                findings.push_back({file, number,
                                    Words(rule.name) + " \"" + m.str() + "\": only " + rule.file +
                                        " may hold it; use the name it gives there" + tail,
                                    rule.name});
                continue;
            }
            const std::string name = m.str(1);
            const std::string value = m.size() > 2 && m[2].matched ? m.str(2) : std::string();
            auto& names = defined.byName[rule.name];
            auto& values = defined.byValue[rule.name];
            if (const auto first = names.find(name); first != names.end()) {
                findings.push_back({file, number,
                                    Words(rule.name) + " " + name + " is defined a second time (first at " +
                                        first->second.file + ":" + std::to_string(first->second.line) +
                                        "): define it once, where every file that uses it sees it" + tail,
                                    rule.name});
            } else if (const auto firstValue = value.empty() ? values.end() : values.find(Lower(value));
                       firstValue != values.end()) {
                findings.push_back({file, number,
                                    Words(rule.name) + " " + value + " is defined a second time, as " + name +
                                        " (first as " + firstValue->second.name + " at " + firstValue->second.file +
                                        ":" + std::to_string(firstValue->second.line) +
                                        "): give it one name, defined once, where every file that uses it sees it" +
                                        tail,
                                    rule.name});
            } else {
                names[name] = {file, number, name};
                if (!value.empty()) values[Lower(value)] = {file, number, name};
            }
        }
    }
}

// Each rule of a ceiling: its matches in the files its paths name, counted
// line by line over their whole text, comments too; a finding at the rule's
// row when they are more than its ceiling, or when its paths name no file.
void CountCeilings(const fs::path& root, const std::vector<std::string>& files, const Rules& rules, Result& result) {
    for (const Rule& rule : rules.rules) {
        if (!IsCeiling(rule)) continue;
        Count count{rule.name, 0, rule.ceiling};
        std::string last;
        bool named = false;
        for (const std::string& file : files) {
            if (std::none_of(rule.countedIn.begin(), rule.countedIn.end(),
                             [&](const std::string& p) { return Names(p, file); }))
                continue;
            named = true;
            std::ifstream in(root / file);
            const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            int number = 0;
            for (const std::string& line : SplitLines(text)) {
                ++number;
                for (auto it = std::sregex_iterator(line.begin(), line.end(), rule.pattern);
                     it != std::sregex_iterator(); ++it) {
                    if (++count.matches == rule.ceiling + 1) last = file + ":" + std::to_string(number);
                }
            }
        }
        const std::string paths = JoinPaths(rule.countedIn, ", ");
        if (!named)
            result.findings.push_back({rules.table, rule.row,
                                       "rule " + rule.name + " counts its pattern in " + paths +
                                           ", but that names no file of the folders checked",
                                       rule.name});
        else if (count.matches > rule.ceiling)
            result.findings.push_back(
                {rules.table, rule.row,
                 "rule " + rule.name + ": " + std::to_string(count.matches) + " matches of its pattern in " + paths +
                     ", above its ceiling of " + std::to_string(rule.ceiling) + " (the first one over it at " + last +
                     "): what the match stands for belongs in its table or descriptor, not in the code again",
                 rule.name});
        result.counts.push_back(count);
    }
}

std::string Join(const std::vector<std::string>& items) {
    std::string out;
    for (const std::string& s : items) out += (out.empty() ? "" : ", ") + s;
    return out;
}

}  // namespace

Result CheckTree(const fs::path& root, const Graph& graph, const Rules& rules) {
    static const std::regex kInclude(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
    const Tree tree = ReadTree(root, graph);
    // Lower layers first, so that of two definitions of one constant the one
    // in the higher layer is the second, the one to remove.
    std::vector<std::string> files;
    for (const auto& [path, layer] : tree.layerOf) files.push_back(path);
    std::sort(files.begin(), files.end(), [&](const std::string& a, const std::string& b) {
        const int la = tree.layerOf.at(a), lb = tree.layerOf.at(b);
        return la != lb ? la < lb : a < b;
    });

    Result result;
    for (const Rule& rule : rules.rules) {
        if (!rule.file.empty() && !tree.layerOf.count(rule.file))
            result.findings.push_back({rules.table, rule.row,
                                       "rule " + rule.name + " lets only " + rule.file +
                                           " hold its pattern, but that is no file of the folders checked",
                                       rule.name});
        // A rule of refused files that names none (a renamed unit) would
        // refuse nothing without a word.
        if (!rule.refusedIn.empty() &&
            std::none_of(files.begin(), files.end(), [&](const std::string& f) { return Names(rule.refusedIn, f); }))
            result.findings.push_back({rules.table, rule.row,
                                       "rule " + rule.name + " refuses its pattern in " + rule.refusedIn +
                                           ", but that names no file of the folders checked",
                                       rule.name});
    }
    Definitions defined;
    for (const std::string& file : files) {
        const std::string& folder = graph.layers[tree.layerOf.at(file)].folder;
        std::ifstream in(root / file);
        ++result.files;
        const size_t before = result.findings.size();
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        const std::vector<std::string> lines = SplitLines(text);
        // The rules are the program's; a test holds what it checks.
        if (!rules.rules.empty() && file.rfind(kTestsFolder, 0) != 0) {
            const std::vector<std::string> code = SplitLines(WithoutComments(text));
            for (size_t i = 0; i < code.size(); ++i)
                CheckRuleLine(rules, file, static_cast<int>(i) + 1, code[i], defined, result.findings);
        }
        int number = 0;
        std::smatch m;
        for (const std::string& line : lines) {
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
        std::stable_sort(result.findings.begin() + static_cast<std::ptrdiff_t>(before), result.findings.end(),
                         [](const Finding& a, const Finding& b) { return a.line < b.line; });
    }
    CountCeilings(root, files, rules, result);
    return result;
}

}  // namespace layercheck
