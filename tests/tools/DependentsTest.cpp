// The dependents check on planted dependency lists and ceiling tables: the
// objects that name a header, a count over its ceiling, a header no object
// compiles, and the tables it refuses.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Dependents.h"

using layercheck::Ceiling;
using layercheck::CheckCeilings;
using layercheck::DependentObjects;
using layercheck::ReadCeilings;

namespace {

// As `ninja -t deps` prints them: an object, then the files it read.
const char* const kDeps =
    "mainwin/CMakeFiles/hv_mainwin.dir/Mainview.cpp.o: #deps 3, deps mtime 1 (VALID)\n"
    "    ../mainwin/Mainview.cpp\n"
    "    ../mainwin/Mainviews.h\n"
    "    ../mainwin/Mainviewid.h\n"
    "\n"
    "tests/CMakeFiles/test_mainwin.dir/mainwin/ViewRowsTest.cpp.o: #deps 2, deps mtime 1 (VALID)\n"
    "    ../tests/mainwin/ViewRowsTest.cpp\n"
    "    /work/x/mainwin/Mainviews.h\n"
    "\n"
    "mainwin/CMakeFiles/hv_mainwin.dir/Mainform.cpp.o: #deps 2, deps mtime 1 (STALE)\n"
    "    ../mainwin/Mainform.cpp\n"
    "    ../mainwin/NotMainviews.h\n";

// For tables that must be accepted. It uses EXPECT because googletest's ASSERT macros need a
// function that returns void.
std::vector<Ceiling> Ceilings(const std::string& text) {
    std::istringstream in(text);
    std::vector<Ceiling> ceilings;
    std::string error;
    EXPECT_TRUE(ReadCeilings(in, ceilings, error)) << error;
    return ceilings;
}

TEST(Dependents, TheObjectsThatReadAHeaderAreCountedOnceEach) {
    // The extra line falls under Mainform.cpp.o, the last block of the list, which until then
    // names only NotMainviews.h. That makes three objects for Mainviews.h, and the one marked
    // STALE counts like the others.
    std::istringstream deps(std::string(kDeps) + "    ../mainwin/Mainviews.h\n");  // the last object again
    const auto found = DependentObjects(deps, {"Mainviews.h", "Mainviewid.h", "Main.h"});
    EXPECT_EQ(found.at("Mainviews.h"),
              (std::set<std::string>{"mainwin/CMakeFiles/hv_mainwin.dir/Mainview.cpp.o",
                                     "tests/CMakeFiles/test_mainwin.dir/mainwin/ViewRowsTest.cpp.o",
                                     "mainwin/CMakeFiles/hv_mainwin.dir/Mainform.cpp.o"}))
        << "by the file name, whatever its folder; NotMainviews.h is another";
    EXPECT_EQ(found.at("Mainviewid.h").size(), 1u);
    // A header that nothing reads still has an entry, with an empty set; without one, at() would
    // throw.
    EXPECT_TRUE(found.at("Main.h").empty());
}

TEST(Dependents, AHeaderOverItsCeilingOrReadByNoObjectIsFound) {
    std::istringstream deps(kDeps);
    const auto found = DependentObjects(deps, {"Mainviews.h", "Mainviewid.h", "Gone.h"});
    // The ceiling itself is allowed: 2 of 2 and 1 of 1 pass. Gone.h has no row in this table, so
    // its empty set brings no finding.
    EXPECT_TRUE(CheckCeilings(Ceilings("Mainviews.h 2\nMainviewid.h 1\n"), found, "t.txt").empty())
        << "two objects under a ceiling of two";
    // Comment and blank lines count as rows, which puts Mainviews.h at row 2 and Gone.h at row 4
    // in the findings.
    const auto findings = CheckCeilings(Ceilings("# header most\nMainviews.h 1  # one\n\nGone.h 5\n"), found, "t.txt");
    // Must stop the test on a mismatch, since the lines below index both findings.
    ASSERT_EQ(findings.size(), 2u);
    // rfind from position 0 tests only how the text begins; the list of objects may follow.
    EXPECT_EQ(findings[0].rfind("t.txt:2: error: Mainviews.h is compiled by 2 objects, over its ceiling of 1", 0), 0u)
        << findings[0];
    EXPECT_NE(findings[0].find("\n    tests/CMakeFiles/test_mainwin.dir/mainwin/ViewRowsTest.cpp.o"), std::string::npos)
        << "the objects are named";
    // Zero objects is a finding even though it is below the ceiling of 5, so a row cannot outlive
    // its header unnoticed.
    EXPECT_EQ(findings[1].rfind("t.txt:4: error: no object of the build compiles Gone.h", 0), 0u) << findings[1];
}

TEST(Dependents, ABadCeilingTableIsRefusedWithItsRow) {
    // Each pair is a table and the whole error expected for it. A count must be one plain number:
    // a word, a second number and a minus sign are all refused with the same words.
    const std::pair<const char*, const char*> cases[] = {
        {"Mainviews.h\n", "row 1: Mainviews.h has no ceiling"},
        {"# x\nMainviews.h forty\n", "row 2: the ceiling of Mainviews.h is no number of objects"},
        {"Mainviews.h 39 40\n", "row 1: the ceiling of Mainviews.h is no number of objects"},
        {"Mainviews.h -1\n", "row 1: the ceiling of Mainviews.h is no number of objects"},
        {"Mainviews.h 39\nMainviews.h 20\n", "row 2: Mainviews.h comes twice"},
    };
    for (auto [text, expected] : cases) {
        std::istringstream in(text);
        // New for each case, because the tables all use Mainviews.h and a row left from an earlier
        // one could pass for a duplicate.
        std::vector<Ceiling> ceilings;
        std::string error;
        EXPECT_FALSE(ReadCeilings(in, ceilings, error)) << text;
        EXPECT_EQ(error, expected) << text;
    }
}

}  // namespace
