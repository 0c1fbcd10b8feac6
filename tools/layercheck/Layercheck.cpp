#include "Layercheck.h"

#include <algorithm>
#include <cctype>
#include <cstring>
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

// A rule of runs or of colours: matched on tokens, with no pattern.
bool IsOfValues(const Rule& rule) { return !rule.runs.empty() || !rule.colours.empty(); }

bool IntegerValue(std::string text, long long& value);

// The file column of the rule's rows, as written.
std::string FileColumn(const Rule& rule) {
    if (IsCeiling(rule)) return "at-most:" + std::to_string(rule.ceiling) + ":" + JoinPaths(rule.countedIn, ",");
    return !rule.file.empty() ? rule.file : !rule.refusedIn.empty() ? "refused-in:" + rule.refusedIn : "once";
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
        static const std::string kRuns = "runs:", kColours = "colours:";
        const bool runs = text.rfind(kRuns, 0) == 0, colours = text.rfind(kColours, 0) == 0;
        Rule rule{name,
                  file == "once" || refused || counted ? std::string() : file,
                  refused ? file.substr(kRefusedIn.size()) : "",
                  countedIn,
                  ceiling,
                  text,
                  {},
                  number,
                  runs || colours ? std::vector<std::string>() : NeedlesOf(text),
                  {},
                  {}};
        if (std::find(rule.needles.begin(), rule.needles.end(), std::string()) != rule.needles.end())
            rule.needles.clear();
        if (runs) {
            if (rule.file.empty()) {
                error = where + " is a rule of runs, which names the one file that may hold them";
                return false;
            }
            std::istringstream list(text.substr(kRuns.size()));
            std::string run;
            while (list >> run) {
                const size_t dash = run.find('-');
                const std::regex kRun("[0-9]+-[0-9]+");
                if (!std::regex_match(run, kRun) || std::stoi(run.substr(0, dash)) > std::stoi(run.substr(dash + 1))) {
                    error = where + ": run \"" + run + "\" is not First-Last with First no more than Last";
                    return false;
                }
                rule.runs.emplace_back(std::stoi(run.substr(0, dash)), std::stoi(run.substr(dash + 1)));
            }
            if (rule.runs.empty()) {
                error = where + " is a rule of runs without a run";
                return false;
            }
        } else if (colours) {
            if (rule.file.empty()) {
                error = where + " is a rule of colours, which names the one file that may hold them";
                return false;
            }
            std::istringstream list(text.substr(kColours.size()));
            std::string colour;
            long long value = 0;
            while (list >> colour) {
                if (!IntegerValue(colour, value) || value > 0xFFFFFF) {
                    error = where + ": colour \"" + colour + "\" is not a colour 0x00BBGGRR";
                    return false;
                }
                rule.colours.push_back(value);
            }
            if (rule.colours.empty()) {
                error = where + " is a rule of colours without a colour";
                return false;
            }
        } else {
            try {
                rule.pattern = std::regex(text, std::regex::ECMAScript | std::regex::optimize);
            } catch (const std::regex_error& e) {
                error = where + ": the pattern does not compile (" + e.what() + ")";
                return false;
            }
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

// Whether `path` is a file that the path `glob` names: each '*' of it any
// letters of a name ('/' excepted), and each "**/" any folders, none too
// (core/**/*.cpp names core/A.cpp and core/sub/B.cpp).
bool Names(std::string_view glob, std::string_view path) {
    if (glob.substr(0, 3) == "**/") {
        for (size_t at = 0;; ++at) {
            if (Names(glob.substr(3), path.substr(at))) return true;
            at = path.find('/', at);
            if (at == std::string_view::npos) return false;
        }
    }
    if (glob.empty()) return path.empty();
    if (glob[0] == '*') {
        for (size_t n = 0; n <= path.size() && (n == 0 || path[n - 1] != '/'); ++n)
            if (Names(glob.substr(1), path.substr(n))) return true;
        return false;
    }
    return !path.empty() && glob[0] == path[0] && Names(glob.substr(1), path.substr(1));
}

// `held` tells, rule by rule, whether the file is held to it.
void CheckRuleLine(const Rules& rules, const std::vector<bool>& held, const std::string& file, int number,
                   const std::string& code, Definitions& defined, std::vector<Finding>& findings) {
    for (size_t r = 0; r < rules.rules.size(); ++r) {
        const Rule& rule = rules.rules[r];
        if (!held[r] || IsOfValues(rule)) continue;  // read as tokens (CheckRuns, CheckColours)
        if (IsCeiling(rule)) continue;               // counted over the files' whole text (CountCeilings)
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

// ------------------------------------------------- rules of runs and of colours

// One token of code whose comments are blanked out.
struct Token {
    enum Kind { kIdent, kNumber, kPunct, kLiteral, kDirectiveEnd } kind;
    std::string text;
    size_t begin = 0, end = 0;  // in the code
    long long value = 0;        // of an integer number
    bool integer = false;       // a number that is an integer (not 1.5, 1e3)
};

// The length of the punctuator at `i` (the longest that stands there).
size_t PunctLength(const std::string& code, size_t i) {
    static const char* const kLong[] = {"<<=", ">>=", "<=>", "->*", "...", "::", "->", "<<", ">>",
                                        "<=",  ">=",  "==",  "!=",  "&&",  "||", "++", "--", "+=",
                                        "-=",  "*=",  "/=",  "%=",  "&=",  "|=", "^=", ".*"};
    for (const char* p : kLong)
        if (code.compare(i, std::strlen(p), p) == 0) return std::strlen(p);
    return 1;
}

// The value of an integer literal as written (0x43, 0X43, 0b1, 0103, 67u,
// 1'000); false for a number that is not an integer or does not fit.
bool IntegerValue(std::string text, long long& value) {
    text.erase(std::remove(text.begin(), text.end(), '\''), text.end());
    int base = 10;
    size_t i = 0;
    if (text.size() > 1 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) base = 16, i = 2;
    else if (text.size() > 1 && text[0] == '0' && (text[1] == 'b' || text[1] == 'B')) base = 2, i = 2;
    else if (text.size() > 1 && text[0] == '0') base = 8, i = 1;
    const size_t start = i;
    unsigned long long v = 0;
    for (; i < text.size(); ++i) {
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
        int d = -1;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
        if (d < 0 || d >= base) break;
        if (v > (~0ull >> 8)) return false;
        v = v * static_cast<unsigned>(base) + static_cast<unsigned>(d);
    }
    if (i == start && base != 8) return false;
    for (; i < text.size(); ++i)
        if (std::string_view("uUlLzZ").find(text[i]) == std::string_view::npos) return false;
    value = static_cast<long long>(v);
    return true;
}

// The tokens of `code` (comments blanked out). A preprocessor directive is
// followed by a token of its own kind, so that it ends a statement.
std::vector<Token> Tokens(const std::string& code) {
    std::vector<Token> tokens;
    bool lineStart = true, directive = false;
    for (size_t i = 0; i < code.size();) {
        const char c = code[i];
        if (c == '\n') {
            if (directive && !(i > 0 && code[i - 1] == '\\')) {
                tokens.push_back({Token::kDirectiveEnd, "", i, i});
                directive = false;
            }
            lineStart = true;
            ++i;
            continue;
        }
        if (std::isspace(static_cast<unsigned char>(c)) || c == '\\') {
            ++i;
            continue;
        }
        if (lineStart && c == '#') directive = true;
        lineStart = false;
        const size_t begin = i;
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            while (i < code.size() && IsIdentifierChar(code[i])) ++i;
            // An encoding prefix or a raw string's R is part of its literal.
            if (i < code.size() && (code[i] == '"' || code[i] == '\'')) {
                const std::string prefix = code.substr(begin, i - begin);
                if (prefix == "u8" || prefix == "u" || prefix == "U" || prefix == "L" || prefix.back() == 'R') {
                    if (prefix.back() == 'R' && code[i] == '"') {
                        const size_t open = code.find('(', i);
                        const std::string close =
                            open == std::string::npos ? "\"" : ")" + code.substr(i + 1, open - i - 1) + "\"";
                        const size_t at = code.find(close, open == std::string::npos ? i + 1 : open);
                        i = at == std::string::npos ? code.size() : at + close.size();
                        tokens.push_back({Token::kLiteral, code.substr(begin, i - begin), begin, i});
                        continue;
                    }
                    // An ordinary literal after its prefix, read below.
                } else {
                    tokens.push_back({Token::kIdent, prefix, begin, i});
                    continue;
                }
            } else {
                tokens.push_back({Token::kIdent, code.substr(begin, i - begin), begin, i});
                continue;
            }
        }
        if (i < code.size() && (code[i] == '"' || code[i] == '\'')) {
            const char quote = code[i++];
            while (i < code.size() && code[i] != quote && code[i] != '\n') i += code[i] == '\\' ? 2 : 1;
            i = std::min(i + 1, code.size());
            tokens.push_back({Token::kLiteral, code.substr(begin, i - begin), begin, i});
            continue;
        }
        if (std::isdigit(static_cast<unsigned char>(c)) ||
            (c == '.' && i + 1 < code.size() && std::isdigit(static_cast<unsigned char>(code[i + 1])))) {
            while (i < code.size()) {
                const char d = code[i];
                if (IsIdentifierChar(d) || d == '.' ||
                    (d == '\'' && i + 1 < code.size() && std::isxdigit(static_cast<unsigned char>(code[i + 1])))) {
                    ++i;
                } else if ((d == '+' || d == '-') &&
                           std::string_view("eEpP").find(code[i - 1]) != std::string_view::npos &&
                           !(code[begin] == '0' && begin + 1 < code.size() &&
                             (code[begin + 1] == 'x' || code[begin + 1] == 'X') &&
                             (code[i - 1] == 'e' || code[i - 1] == 'E'))) {
                    ++i;  // the sign of an exponent
                } else {
                    break;
                }
            }
            Token t{Token::kNumber, code.substr(begin, i - begin), begin, i};
            t.integer = IntegerValue(t.text, t.value);
            tokens.push_back(t);
            continue;
        }
        const size_t length = PunctLength(code, i);
        tokens.push_back({Token::kPunct, code.substr(i, length), i, i + length});
        i += length;
    }
    if (directive) tokens.push_back({Token::kDirectiveEnd, "", code.size(), code.size()});
    return tokens;
}

bool Is(const std::vector<Token>& t, size_t i, const char* text) {
    return i < t.size() && t[i].kind == Token::kPunct && t[i].text == text;
}

bool IsNumber(const std::vector<Token>& t, size_t i) {
    return i < t.size() && t[i].kind == Token::kNumber && t[i].integer;
}

// The index of the bracket that closes the one at `open`, or t.size().
size_t Closing(const std::vector<Token>& t, size_t open, size_t end) {
    const std::string o = t[open].text, c = o == "(" ? ")" : o == "[" ? "]" : "}";
    int depth = 0;
    for (size_t i = open; i < end; ++i) {
        if (Is(t, i, o.c_str())) ++depth;
        else if (Is(t, i, c.c_str()) && --depth == 0) return i;
    }
    return t.size();
}

size_t Opening(const std::vector<Token>& t, size_t close, size_t begin) {
    const std::string c = t[close].text, o = c == ")" ? "(" : c == "]" ? "[" : "{";
    int depth = 0;
    for (size_t i = close + 1; i-- > begin;) {
        if (Is(t, i, c.c_str())) ++depth;
        else if (Is(t, i, o.c_str()) && --depth == 0) return i;
    }
    return t.size();
}

// What binds a number or a name more tightly than a comparison, so that it
// is not an operand of its own: 67 + m < x compares 67 + m.
bool BindsTighter(const std::vector<Token>& t, size_t i) {
    static const std::set<std::string> kOps = {"+", "-",  "*",  "/", "%", "<<", ">>",
                                               ".", "->", "::", "[", "(", "++", "--"};
    return i < t.size() && t[i].kind == Token::kPunct && kOps.count(t[i].text);
}

// One side of a comparison: a number, or a name with its members, elements
// and calls (r.ch, m->ch, p[i].ch, Ch(k)), in parentheses or not.
struct Operand {
    bool found = false;
    bool number = false;
    long long value = 0;
    std::string key;             // the name's tokens, to meet it again in the statement
    size_t first = 0, last = 0;  // its tokens, with its parentheses
};

std::string KeyOf(const std::vector<Token>& t, size_t first, size_t last) {
    std::string key;
    for (size_t i = first; i <= last; ++i)
        if (!Is(t, i, "(") && !Is(t, i, ")")) key += t[i].text + " ";
    return key;
}

// Whether the token at `i` may stand before an operand of its own: not a
// member access nor an operator that binds more tightly (x * 48 + i).
bool StandsBefore(const std::vector<Token>& t, size_t i) {
    return !BindsTighter(t, i) || Is(t, i, "(") || Is(t, i, "[");
}

// The operand that ends at `last`, walking back no further than `begin`.
Operand OperandBefore(const std::vector<Token>& t, size_t last, size_t begin) {
    Operand o;
    if (last < begin || last >= t.size()) return o;
    if (Is(t, last, ")")) {
        const size_t open = Opening(t, last, begin);
        if (open >= t.size()) return o;
        static const std::set<std::string> kKeywords = {"return", "if",   "while", "for", "switch", "case",
                                                        "throw",  "else", "do",    "and", "or",     "not"};
        const bool call = open > begin && ((t[open - 1].kind == Token::kIdent && !kKeywords.count(t[open - 1].text)) ||
                                           Is(t, open - 1, "]") || Is(t, open - 1, ")") || Is(t, open - 1, ">"));
        if (!call) {
            // A group in parentheses that is one operand: (ch), (67).
            o = OperandBefore(t, last - 1, open + 1);
            if (!o.found || o.first != open + 1) return {};
            o.first = open;
            o.last = last;
            if (open > begin && !StandsBefore(t, open - 1)) return {};
            return o;
        }
    }
    if (IsNumber(t, last)) {
        if (last > begin && !StandsBefore(t, last - 1)) return o;
        o.found = o.number = true;
        o.value = t[last].value;
        o.first = o.last = last;
        return o;
    }
    size_t i = last;
    while (true) {
        if (Is(t, i, ")") || Is(t, i, "]")) {
            const size_t open = Opening(t, i, begin);
            if (open >= t.size() || open <= begin) return o;
            i = open - 1;
            continue;
        }
        if (t[i].kind != Token::kIdent) return o;
        if (i >= begin + 2 && (Is(t, i - 1, ".") || Is(t, i - 1, "->") || Is(t, i - 1, "::"))) {
            i -= 2;
            continue;
        }
        break;
    }
    if (i > begin && !StandsBefore(t, i - 1)) return o;
    o.found = true;
    o.first = i;
    o.last = last;
    o.key = KeyOf(t, o.first, o.last);
    return o;
}

// The operand that starts at `first`, walking on to before `end`.
Operand OperandAfter(const std::vector<Token>& t, size_t first, size_t end) {
    Operand o;
    if (first >= end) return o;
    if (Is(t, first, "(")) {
        const size_t close = Closing(t, first, end);
        if (close >= end) return o;
        o = OperandAfter(t, first + 1, close);
        if (!o.found || o.last != close - 1 || BindsTighter(t, close + 1)) return {};
        o.first = first;
        o.last = close;
        return o;
    }
    if (IsNumber(t, first)) {
        if (BindsTighter(t, first + 1)) return o;
        o.found = o.number = true;
        o.value = t[first].value;
        o.first = o.last = first;
        return o;
    }
    size_t i = first;
    if (Is(t, i, "::")) ++i;
    if (i >= end || t[i].kind != Token::kIdent) return o;
    while (true) {
        if (i + 2 < end && (Is(t, i + 1, ".") || Is(t, i + 1, "->") || Is(t, i + 1, "::")) &&
            t[i + 2].kind == Token::kIdent) {
            i += 2;
        } else if (i + 1 < end && (Is(t, i + 1, "[") || Is(t, i + 1, "("))) {
            const size_t close = Closing(t, i + 1, end);
            if (close >= end) return o;
            i = close;
        } else {
            break;
        }
    }
    if (BindsTighter(t, i + 1)) return o;
    o.found = true;
    o.first = first;
    o.last = i;
    o.key = KeyOf(t, o.first, o.last);
    return o;
}

// One test of a name against a number, as an inclusive bound.
struct Bound {
    std::string key;
    bool lower = false;  // name >= value; otherwise name <= value
    long long value = 0;
    bool loop = false;           // the start of a loop: for (int ch = 67;
    size_t first = 0, last = 0;  // its tokens
};

// The bounds of one statement: each comparison of a name with a number, and
// the start of a loop (for (int ch = 67; ...), from its `for`).
std::vector<Bound> BoundsOf(const std::vector<Token>& t, size_t begin, size_t end) {
    std::vector<Bound> bounds;
    for (size_t i = begin; i < end; ++i) {
        if (t[i].kind != Token::kPunct) continue;
        const std::string& op = t[i].text;
        if (op == "=" && i > begin && IsNumber(t, i + 1) && (Is(t, i + 2, ";")) && t[i - 1].kind == Token::kIdent) {
            // The first clause of a loop: for ([type] name = number;
            size_t j = i - 1;
            while (j > begin && (t[j - 1].kind == Token::kIdent || Is(t, j - 1, "::"))) --j;
            if (j >= begin + 2 && Is(t, j - 1, "(") && t[j - 2].kind == Token::kIdent && t[j - 2].text == "for")
                bounds.push_back({t[i - 1].text + " ", true, t[i + 1].value, true, j - 2, i + 1});
            continue;
        }
        if (op != "<" && op != "<=" && op != ">" && op != ">=") continue;
        if (i == begin) continue;
        const Operand left = OperandBefore(t, i - 1, begin), right = OperandAfter(t, i + 1, end);
        if (!left.found || !right.found || left.number == right.number) continue;
        const Operand& name = left.number ? right : left;
        const Operand& number = left.number ? left : right;
        // As name op number: a number on the left turns the test round.
        const bool greater = (op[0] == '>') != left.number;
        const bool strict = op.size() == 1;
        Bound b{name.key, greater, number.value + (strict ? (greater ? 1 : -1) : 0), false, 0, 0};
        b.first = std::min(left.first, right.first);
        b.last = std::max(left.last, right.last);
        bounds.push_back(b);
    }
    return bounds;
}

// The code from token `first` to token `last`, with the parentheses it opens
// or closes made whole and each run of blanks one space.
std::string SpanText(const std::string& code, const std::vector<Token>& t, size_t first, size_t last, size_t begin,
                     size_t end) {
    int depth = 0, lowest = 0;
    for (size_t i = first; i <= last; ++i) {
        if (Is(t, i, "(")) ++depth;
        else if (Is(t, i, ")")) lowest = std::min(lowest, --depth);
    }
    for (int open = -lowest; open > 0 && first > begin && Is(t, first - 1, "("); --open) --first;
    for (int close = depth - lowest; close > 0 && last + 1 < end && Is(t, last + 1, ")"); --close) ++last;
    std::string text;
    bool blank = false;
    for (size_t i = t[first].begin; i < t[last].end; ++i) {
        if (std::isspace(static_cast<unsigned char>(code[i]))) {
            blank = true;
            continue;
        }
        if (blank && !text.empty()) text += ' ';
        blank = false;
        text += code[i];
    }
    return text;
}

int LineAt(const std::string& code, size_t offset) {
    return 1 + static_cast<int>(std::count(code.begin(), code.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

// The finding of a rule of values, at the line of its text's first token.
Finding ValueFinding(const Rule& rule, const std::string& table, const std::string& file, int line,
                     const std::string& text) {
    return {file, line,
            Words(rule.name) + " \"" + text + "\": only " + rule.file +
                " may hold it; use the name it gives there (rule " + rule.name + " in " + table + ")",
            rule.name};
}

// The findings of a rule of runs in one file's code.
void CheckRuns(const Rule& rule, const std::string& table, const std::string& file, const std::string& code,
               const std::vector<Token>& t, std::vector<Finding>& findings) {
    // An offset is taken from a First (a position counted from 0: 67 + m) or
    // from the channel before it (a number counted from 1: 66 + n, ch - 66).
    std::set<long long> firsts, lasts, bases;
    for (const auto& [first, last] : rule.runs) {
        firsts.insert(first);
        lasts.insert(last);
        bases.insert({first, first - 1});
    }
    const auto isLast = [&](long long v) { return lasts.count(v) > 0; };
    std::vector<std::pair<size_t, std::string>> found;  // first token, text
    const auto report = [&](size_t first, const std::string& text) { found.emplace_back(first, text); };

    // Statements: up to a ';', '{' or '}' outside parentheses and brackets,
    // or a directive's end.
    for (size_t begin = 0; begin < t.size();) {
        size_t end = begin;
        int depth = 0;
        for (; end < t.size(); ++end) {
            if (t[end].kind == Token::kDirectiveEnd) break;
            if (Is(t, end, "(") || Is(t, end, "[")) ++depth;
            else if (Is(t, end, ")") || Is(t, end, "]")) depth = std::max(0, depth - 1);
            else if (depth == 0 && (Is(t, end, ";") || Is(t, end, "{") || Is(t, end, "}"))) break;
        }
        // Each bound with the next one of the same name: a lower and an
        // upper end, in either order (ch >= 48 && ch <= 63, ch < 48 || ch > 63).
        const std::vector<Bound> bounds = BoundsOf(t, begin, end);
        for (size_t a = 0; a < bounds.size(); ++a) {
            size_t b = a + 1;
            while (b < bounds.size() && bounds[b].key != bounds[a].key) ++b;
            if (b >= bounds.size() || bounds[a].lower == bounds[b].lower) continue;
            const Bound& low = bounds[a].lower ? bounds[a] : bounds[b];
            const Bound& high = bounds[a].lower ? bounds[b] : bounds[a];
            // A loop over the pairs of a run stops at its last pair's first channel.
            const bool inside = low.value <= high.value && firsts.count(low.value) &&
                                (isLast(high.value) || (low.loop && isLast(high.value + 1)));
            const bool outside = high.value < low.value && firsts.count(high.value + 1) && isLast(low.value - 1);
            if (!inside && !outside) continue;
            const size_t first = std::min(low.first, high.first), last = std::max(low.last, high.last);
            report(first, SpanText(code, t, first, last, begin, end));
            a = b;
        }
        begin = end + 1;
    }

    // Two numbers side by side that name a run: a call's arguments or a
    // brace list (ResetChannels(67, 82), ChRange{48, 63}, f(x, 48, 63)), not
    // two of a longer run of literals (RGB(64, 64, 64), a table row).
    const auto literal = [&](size_t j) {
        return j < t.size() && (t[j].kind == Token::kNumber || t[j].kind == Token::kLiteral);
    };
    for (size_t i = 0; i + 2 < t.size(); ++i) {
        if (IsNumber(t, i) && Is(t, i + 1, ",") && IsNumber(t, i + 2) && i > 0 &&
            (Is(t, i - 1, "(") || Is(t, i - 1, "{") || (Is(t, i - 1, ",") && i >= 2 && !literal(i - 2))) &&
            (Is(t, i + 3, ")") || Is(t, i + 3, "}") || (Is(t, i + 3, ",") && !literal(i + 4))) &&
            firsts.count(t[i].value) && t[i].value <= t[i + 2].value && isLast(t[i + 2].value)) {
            size_t first = i, last = i + 2;
            if (Is(t, i - 1, "(") || Is(t, i - 1, "{")) {
                first = i - 1;
                if (first > 0 && t[first - 1].kind == Token::kIdent) --first;
                if (Is(t, i + 3, ")") || Is(t, i + 3, "}")) last = i + 3;
            }
            report(first, SpanText(code, t, first, last, 0, t.size()));
        }
    }
    for (size_t i = 0; i < t.size(); ++i) {
        // An offset from the first of a run or the channel before it: First +
        // x, x + First, x - First, and the same from First - 1 (47 + n).
        if (!IsNumber(t, i) || !bases.count(t[i].value)) continue;
        // The other side is a name or an expression in parentheses.
        if (Is(t, i + 1, "+") && (i == 0 || StandsBefore(t, i - 1))) {
            Operand x = OperandAfter(t, i + 2, t.size());
            if (!x.found && Is(t, i + 2, "(") && Closing(t, i + 2, t.size()) < t.size())
                x.found = true, x.last = Closing(t, i + 2, t.size());
            if (x.found && !x.number) report(i, SpanText(code, t, i, x.last, 0, t.size()));
        } else if (i >= 2 && (Is(t, i - 1, "+") || Is(t, i - 1, "-")) && !BindsTighter(t, i + 1)) {
            Operand x = OperandBefore(t, i - 2, 0);
            if (!x.found && Is(t, i - 2, ")") && Opening(t, i - 2, 0) < t.size()) {
                x.first = Opening(t, i - 2, 0);
                x.found = x.first == 0 || StandsBefore(t, x.first - 1);
            }
            if (x.found && !x.number) report(x.first, SpanText(code, t, x.first, i, 0, t.size()));
        }
    }
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    for (const auto& [first, text] : found)
        findings.push_back(ValueFinding(rule, table, file, LineAt(code, t[first].begin), text));
}

// The findings of a rule of colours in one file's code.
void CheckColours(const Rule& rule, const std::string& table, const std::string& file, const std::string& code,
                  const std::vector<Token>& t, std::vector<Finding>& findings) {
    struct Rgb {
        long long r, g, b;
    };
    std::set<long long> values;  // each colour as a TColor and as Qt's colour, opaque or not
    std::vector<Rgb> triples;
    for (long long c : rule.colours) {
        const Rgb rgb{c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF};
        const long long qt = (rgb.r << 16) | (rgb.g << 8) | rgb.b;
        values.insert({c, qt, qt | 0xFF000000LL});
        triples.push_back(rgb);
    }
    const auto hex = [](long long v) {
        char text[8];
        std::snprintf(text, sizeof text, "%06llx", v);
        return std::string(text);
    };
    std::vector<std::pair<size_t, std::string>> found;
    for (size_t i = 0; i < t.size(); ++i) {
        if (IsNumber(t, i) && values.count(t[i].value)) found.emplace_back(i, t[i].text);
        // Red, green and blue: RGB(49, 52, 52), QColor(0x31, 0x34, 0x34, 255), {49, 52, 52}.
        if ((Is(t, i, "(") || Is(t, i, "{")) && IsNumber(t, i + 1) && Is(t, i + 2, ",") && IsNumber(t, i + 3) &&
            Is(t, i + 4, ",") && IsNumber(t, i + 5) && (Is(t, i + 6, ")") || Is(t, i + 6, "}") || Is(t, i + 6, ","))) {
            for (const Rgb& c : triples) {
                if (t[i + 1].value != c.r || t[i + 3].value != c.g || t[i + 5].value != c.b) continue;
                const bool closed = !Is(t, i + 6, ",");
                found.emplace_back(closed ? i : i + 1,
                                   SpanText(code, t, closed ? i : i + 1, closed ? i + 6 : i + 5, 0, t.size()));
            }
        }
        // In a string: "#313434" (or "#ff313434"), "rgb(49, 52, 52)".
        if (t[i].kind != Token::kLiteral) continue;
        const std::string text = Lower(t[i].text);
        if (text.find('#') != std::string::npos) {
            for (const Rgb& c : triples) {
                const std::string name = "#" + hex((c.r << 16) | (c.g << 8) | c.b);
                for (const std::string& form : {name, "#ff" + name.substr(1)}) {
                    const size_t at = text.find(form);
                    if (at != std::string::npos && (at + form.size() == text.size() ||
                                                    !std::isxdigit(static_cast<unsigned char>(text[at + form.size()]))))
                        found.emplace_back(i, t[i].text.substr(at, form.size()));
                }
            }
        }
        if (text.find("rgb") == std::string::npos) continue;
        static const std::regex kRgb(R"(rgba?\(\s*(\d+)\s*,\s*(\d+)\s*,\s*(\d+)\s*[,)])");
        for (auto m = std::sregex_iterator(text.begin(), text.end(), kRgb); m != std::sregex_iterator(); ++m)
            for (const Rgb& c : triples)
                if (std::stoll((*m)[1]) == c.r && std::stoll((*m)[2]) == c.g && std::stoll((*m)[3]) == c.b)
                    found.emplace_back(i, t[i].text.substr(static_cast<size_t>(m->position()), m->length()));
    }
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    for (const auto& [first, text] : found)
        findings.push_back(ValueFinding(rule, table, file, LineAt(code, t[first].begin), text));
}

std::string Join(const std::vector<std::string>& items) {
    std::string out;
    for (const std::string& s : items) out += (out.empty() ? "" : ", ") + s;
    return out;
}

}  // namespace

namespace {

// Each rule of a ceiling: the matches of its rows' patterns in the files its
// paths name, counted line by line over their code (comments blanked out,
// as the other rules read it); a finding at the rule's first row when they
// are more than its ceiling, or when its paths name no file.
void CountCeilings(const fs::path& root, const std::vector<std::string>& files, const Rules& rules, Result& result) {
    for (size_t r = 0; r < rules.rules.size(); ++r) {
        const Rule& rule = rules.rules[r];
        if (!IsCeiling(rule) || std::any_of(rules.rules.begin(), rules.rules.begin() + static_cast<std::ptrdiff_t>(r),
                                            [&](const Rule& earlier) { return earlier.name == rule.name; }))
            continue;
        std::vector<const std::regex*> patterns;
        for (const Rule& row : rules.rules)
            if (row.name == rule.name) patterns.push_back(&row.pattern);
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
            for (const std::string& line : SplitLines(WithoutComments(text))) {
                ++number;
                for (const std::regex* pattern : patterns)
                    for (auto it = std::sregex_iterator(line.begin(), line.end(), *pattern);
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
            // A file is held to a rule of one file unless it is that file, or
            // its folder does not see that file's folder (it could not use
            // the name the rule asks for: platform/ knows no channel).
            std::vector<bool> held(rules.rules.size());
            for (size_t r = 0; r < rules.rules.size(); ++r) {
                const Rule& rule = rules.rules[r];
                const auto at = tree.layerOf.find(rule.file);
                held[r] = rule.file.empty() ||
                          (rule.file != file &&
                           (at == tree.layerOf.end() || graph.Sees(folder, graph.layers[at->second].folder)));
            }
            const std::string blanked = WithoutComments(text);
            const std::vector<std::string> code = SplitLines(blanked);
            for (size_t i = 0; i < code.size(); ++i)
                CheckRuleLine(rules, held, file, static_cast<int>(i) + 1, code[i], defined, result.findings);
            std::vector<Token> tokens;
            for (size_t r = 0; r < rules.rules.size(); ++r) {
                const Rule& rule = rules.rules[r];
                if (!held[r] || !IsOfValues(rule)) continue;
                if (tokens.empty()) tokens = Tokens(blanked);
                if (!rule.runs.empty()) CheckRuns(rule, rules.table, file, blanked, tokens, result.findings);
                if (!rule.colours.empty()) CheckColours(rule, rules.table, file, blanked, tokens, result.findings);
            }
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
