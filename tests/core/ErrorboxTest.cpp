// The error-box hook: each call reaches the boxes installed, with its code,
// and with none installed nothing is shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoxRecorder.h"
#include "ErrorBoxRecorder.h"
#include "Errorbox.h"

namespace {

using RecordingBoxes = hvtest::ErrorBoxCalls;

// Puts back whatever the test program installed.
class ErrorBoxHook : public ::testing::Test {
protected:
    void SetUp() override { previous_ = GetErrorBoxes(); }
    void TearDown() override { SetErrorBoxes(previous_); }

private:
    IErrorBoxes* previous_ = nullptr;
};

void ShowOneOfEach() {
    ShowSystemError("DATA", 7);
    ShowCommError(3);
    ShowDataError(1);
    ShowFileError(0);
    ShowFileInfo(22);
}

}  // namespace

TEST_F(ErrorBoxHook, EachCallReachesTheInstalledBoxesWithItsCode) {
    RecordingBoxes boxes;
    SetErrorBoxes(&boxes);
    EXPECT_EQ(GetErrorBoxes(), &boxes);
    hvtest::BoxRecorder shown;
    ShowOneOfEach();
    // What to show for a code is the boxes' choice: the hook passes every call on.
    EXPECT_EQ(boxes.calls, (std::vector<std::string>{"system DATA 7", "comm 3", "data 1", "file 0", "info 22"}));
    EXPECT_TRUE(shown.boxes.empty());
}

TEST_F(ErrorBoxHook, WithoutBoxesNothingIsShown) {
    SetErrorBoxes(nullptr);
    hvtest::BoxRecorder shown;
    ShowOneOfEach();
    ShowFileError(16);
    EXPECT_TRUE(shown.boxes.empty());
}

TEST_F(ErrorBoxHook, ClearingRemovesOnlyItsOwnBoxes) {
    RecordingBoxes older;
    RecordingBoxes newer;
    SetErrorBoxes(&older);
    SetErrorBoxes(&newer);
    ClearErrorBoxes(&older);  // the newer ones stay
    ShowCommError(5);
    EXPECT_TRUE(older.calls.empty());
    EXPECT_EQ(newer.calls, std::vector<std::string>{"comm 5"});
    ClearErrorBoxes(&newer);
    EXPECT_EQ(GetErrorBoxes(), nullptr);
    ShowCommError(6);
    EXPECT_EQ(newer.calls.size(), 1u);
}
