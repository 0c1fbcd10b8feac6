#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <atomic>
#include <thread>

#include "Dialogs.h"
#include "TestSupport.h"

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

TEST(MessageDlg, BoxAskedForByAWorkerIsShownOnTheUiThread) {
    std::atomic<int> result{-1};
    QString shownText;
    bool shownOnUi = false;
    // Presses OK on the box once it is open.
    QTimer presser;
    QObject::connect(&presser, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shownText = box->text();
            shownOnUi = box->thread() == QApplication::instance()->thread();
            box->button(QMessageBox::Ok)->click();
        }
    });
    presser.start(10);
    std::thread worker([&] { result = MessageDlg("from a worker", mtError, TMsgDlgButtons() << mbOK, 0); });
    ASSERT_TRUE(hvtest::PumpUntil([&] { return result.load() != -1; }, 10000));
    worker.join();
    EXPECT_EQ(result.load(), mrOk);
    EXPECT_EQ(shownText, QString("from a worker"));
    EXPECT_TRUE(shownOnUi);
}
