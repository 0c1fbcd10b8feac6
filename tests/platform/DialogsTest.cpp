#include <gtest/gtest.h>

#include "Dialogs.h"

TEST(MessageDlg, HookReceivesTheBoxInsteadOfAPerson) {
    UnicodeString seenText;
    TMsgDlgType seenType = mtCustom;
    TMsgDlgButtons seenButtons;
    TMessageDlgHook previous = SetMessageDlgHook([&](const UnicodeString& msg, TMsgDlgType type, TMsgDlgButtons b) {
        seenText = msg;
        seenType = type;
        seenButtons = b;
        return mrNo;
    });
    EXPECT_EQ(MessageDlg("保存しますか。", mtConfirmation, TMsgDlgButtons() << mbYes << mbNo, 0), mrNo);
    EXPECT_EQ(seenText.ToUtf8(), "保存しますか。");
    EXPECT_EQ(seenType, mtConfirmation);
    EXPECT_TRUE(seenButtons.Contains(mbYes));
    EXPECT_TRUE(seenButtons.Contains(mbNo));
    EXPECT_FALSE(seenButtons.Contains(mbOK));
    SetMessageDlgHook(previous);
}
