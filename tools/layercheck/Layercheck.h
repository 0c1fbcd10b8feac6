// The include check: every include of every source and header of the
// program's folders, resolved as the compiler resolves it (beside the
// including file first, then in the folders' include directories), must name
// a file of the including folder or of a folder it uses, directly or through
// another one, as the layer graph (cmake/layers.txt) states.
//
// The same pass checks the written rules (cmake/rules.txt): a pattern that
// only one file may hold (a channel range, the console colour), and
// constants that are defined in one place only (the event-log codes).
#pragma once

#include <filesystem>
#include <istream>
#include <regex>
#include <string>
#include <utility>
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

// One row of the rule table.
struct Rule {
    std::string name;  // words joined by '-'; the messages show them
    // The one file (relative to the root) that may hold the pattern; empty
    // for a rule of definitions made once and for a rule of refused files.
    std::string file;
    // The files that may not hold the pattern, every other file may: a path
    // whose '*' stands for any letters of a file name (mainwin/Mainedit*.cpp).
    // Empty for the other rules.
    std::string refusedIn;
    // A rule of a ceiling: the files whose matches are counted (paths whose
    // '*' stands for any letters of a file name and "**/" for any folders,
    // none too), and the most matches they may hold together; every match
    // of the rule's rows in their code counts, several on a line, none in a
    // comment. Empty (and -1) for the other rules.
    std::vector<std::string> countedIn;
    int ceiling = -1;
    std::string text;  // the pattern as written
    std::regex pattern;
    int row = 0;  // in the table
    // A text that each branch of the pattern needs, one per branch; a line
    // that holds none of them is not matched (the matching costs more than
    // the look). Empty when a branch needs no text.
    std::vector<std::string> needles;
    // A rule of runs ("runs:" and First-Last... in place of the pattern): the
    // runs of numbers that no file but the rule's may test a value against,
    // loop over, pass as a pair or offset from, in any spelling; no regular
    // expression. Empty for the other rules.
    std::vector<std::pair<int, int>> runs;
    // A rule of colours ("colours:" and colours as the code's TColor values,
    // 0x00BBGGRR): the colours that no file but the rule's may write, in any
    // spelling (that number in any base, the colour as red, green and blue,
    // as Qt's 0xRRGGBB or "#RRGGBB"). Empty for the other rules.
    std::vector<long long> colours;
};

// The longest text that every match of each top-level branch of `pattern`
// holds, one per branch (empty for a branch that needs none).
std::vector<std::string> NeedlesOf(const std::string& pattern);

struct Rules {
    std::string table = "cmake/rules.txt";  // where the rows are, for the messages
    std::vector<Rule> rules;
};

// Reads the rule table: "name file pattern" per row, the pattern (an
// ECMAScript regular expression) running to the end of the row; a row whose
// first character that is not blank is '#' is a comment. The file "once"
// makes a rule of definitions: the pattern's first group is a constant's
// name, its second group (if it has one) the value, and no name and no value
// may be defined twice. The file "refused-in:" and a path (its '*' any
// letters of a name) refuses the pattern in the files the path names and
// lets every other file hold it. The file "at-most:N:" and paths separated
// by commas makes a rule of a ceiling: the files the paths name may hold N
// matches of the patterns of its rows between them, and no more. False,
// with the reason in `error`, when a row lacks its file, its pattern or the
// path after "refused-in:", a ceiling's number or its paths, the pattern
// does not compile, a rule of definitions has no group, or one rule names
// two files.
// A pattern "runs:" followed by runs "First-Last" (blank between them) makes
// a rule of runs, which reads statements rather than lines (see CheckTree);
// false when a run is not two numbers, First no more than Last, or the rule
// has no run or names no one file. A pattern "colours:" followed by colours
// (0x343431, blank between them) makes a rule of colours; false when one is
// not a colour or there is none.
bool ReadRules(std::istream& in, Rules& rules, std::string& error);

// One include that breaks the graph, or one line that breaks a rule.
struct Finding {
    std::string file;  // relative to the root, with '/'
    int line = 0;
    std::string text;  // what is wrong, in words
    std::string rule;  // the rule broken; empty for an include
};

// What a rule of a ceiling counted.
struct Count {
    std::string rule;
    int matches = 0;
    int ceiling = 0;
};

struct Result {
    std::vector<Finding> findings;
    std::vector<Count> counts;  // one per rule of a ceiling, in the table's order
    int files = 0;              // sources and headers read
    int includes = 0;           // includes that name a file of the tree
};

// Checks every .h, .hpp, .cpp and .inc file under `root`/<folder> of each
// row, and the tests of each row: `root`/tests/<folder> (found only beside
// their includer, as a test program of that folder alone compiles them) and
// `root`/tests/support/<folder> (the fixtures the tests of that folder and of
// those above it share). An include that names no file of those folders (a
// system or library header) is not the graph's concern. The rules are matched
// against each line of the program's folders (not the tests) with its
// comments blanked out; a rule whose file is not one of those read is a
// finding at its row of the table. A rule of runs reads each file's code as
// statements of tokens, its numbers by their values (0x43, 0X43, 67u and 67
// are one number): a value tested against both ends of a run (First of one
// run, Last of one, or Last - 1, where a loop over pairs ends), in either
// order of operands, inclusive or exclusive, in parentheses and over lines;
// a value tested to lie outside a run; a loop whose variable starts at a
// First with an end of a run; two numbers side by side in a call or braces
// that are a First and a Last (or Last + 1, an end past the run); and an
// offset from a First or from the channel before it, where a number counted
// from 1 starts (First + x, x + First, x - First, First - 1 + n as 47 + n).
// A rule of colours reads the same tokens: a number whose value is one of
// its colours as a TColor (0x343431, 0X343431, 0x00343431, 3421233) or as
// Qt's colour (0x313434, 0xFF313434), three numbers in parentheses or braces
// that are its red, green and blue in any base (RGB(49, 52, 52),
// QColor(0x31, 0x34, 0x34)), and a string that holds it as "#313434" or
// "rgb(49, 52, 52)".
Result CheckTree(const std::filesystem::path& root, const Graph& graph, const Rules& rules = {});

}  // namespace layercheck
