/*
 * Sets real process environment variables, then checks the %NAME% expansion made by the two
 * functions under test. The first two tests go through the text form, which returns a string; the
 * third goes through the buffer form, which returns a character count.
 */
#include <gtest/gtest.h>

#include <QDir>

#include <cstdlib>
#include <string>

#include "Environment.h"

TEST(ExpandEnvironmentStrings, ReplacesSetNamesAndKeepsUnsetOnes) {
    setenv("HV_T_A", "alpha", 1);
    unsetenv("HV_T_UNSET");
    EXPECT_EQ(ExpandEnvironmentText("x%HV_T_A%y").ToUtf8(), "xalphay");
    EXPECT_EQ(ExpandEnvironmentText("%HV_T_UNSET%/%HV_T_A%").ToUtf8(), "%HV_T_UNSET%/alpha");
    EXPECT_EQ(ExpandEnvironmentText("100% sure").ToUtf8(), "100% sure");
    EXPECT_EQ(ExpandEnvironmentText("%%").ToUtf8(), "%%");
}

TEST(ExpandEnvironmentStrings, PublicFallsBackToHome) {
    const std::string saved = std::getenv("PUBLIC") ? std::getenv("PUBLIC") : "";
    unsetenv("PUBLIC");
    EXPECT_EQ(ExpandEnvironmentText("%PUBLIC%/Documents").Q(), QDir::homePath() + "/Documents");
    setenv("PUBLIC", "/srv/pub", 1);
    EXPECT_EQ(ExpandEnvironmentText("%PUBLIC%/Documents").ToUtf8(), "/srv/pub/Documents");
    setenv("PUBLIC", saved.c_str(), 1);
}

TEST(ExpandEnvironmentStrings, ReportsTheRoomItNeeds) {
    setenv("HV_T_A", "alpha", 1);
    char16_t buf[16];
    // Six characters of "alpha!" plus the terminating null make 7.
    EXPECT_EQ(ExpandEnvironmentStrings(u"%HV_T_A%!", buf, 16), 7u);
    EXPECT_EQ(UnicodeString(buf).ToUtf8(), "alpha!");
    char16_t small[4] = {u'k', 0, 0, 0};
    // Needing 7 with room for 4, the call still returns 7, and the marker k must survive.
    EXPECT_EQ(ExpandEnvironmentStrings(u"%HV_T_A%!", small, 4), 7u);
    EXPECT_EQ(small[0], u'k');  // not written
    EXPECT_EQ(ExpandEnvironmentStrings(nullptr, buf, 16), 0u);
}
