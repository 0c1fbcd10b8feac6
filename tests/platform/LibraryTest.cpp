/*
 * Checks the parser of string resources, which takes one id, a tab and a text per line from a
 * memory block, and the null results for libraries that cannot be loaded.
 */
#include <gtest/gtest.h>

#include <string>

#include "Library.h"

TEST(TStringResources, ParsesIdsTabsAndEscapes) {
    const std::string data =
        "# comment\n"
        "1000\tplain\n"
        "1001\ttwo\\nlines and a\\ttab and a \\\\ backslash\r\n"
        "1002\t  spaces kept  \n"
        "1003\t\n"
        "bad line\n"
        "1004 no tab\n"
        "1005\tlast without line end";
    TStringResources t(data.data(), data.size());
    EXPECT_EQ(t.Get(1000).ToUtf8(), "plain");
    EXPECT_EQ(t.Get(1001).ToUtf8(), "two\nlines and a\ttab and a \\ backslash");
    EXPECT_EQ(t.Get(1002).ToUtf8(), "  spaces kept  ");
    UnicodeString text("untouched");
    EXPECT_TRUE(t.Find(1003, text));
    EXPECT_TRUE(text.IsEmpty());
    // The 1004 line has a space where the tab belongs, so it is skipped as a whole.
    EXPECT_FALSE(t.Find(1004, text));
    EXPECT_EQ(t.Get(1005).ToUtf8(), "last without line end");
    // Counted are 1000, 1001, 1002, 1003 with its empty text, and 1005.
    EXPECT_EQ(t.Count(), 5);
}

TEST(Library, MissingLibraryGivesNull) {
    EXPECT_EQ(LoadLibrary("/nonexistent/Language.so"), nullptr);
    EXPECT_EQ(LoadLibrary(""), nullptr);
    EXPECT_EQ(ModuleStringResources(nullptr), nullptr);
    EXPECT_FALSE(GetProgramPath().empty());
}
