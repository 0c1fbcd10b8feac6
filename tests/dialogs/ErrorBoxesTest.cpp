// The standard error and information boxes, shown through the hook every
// layer calls: the exact texts and kinds for the result codes.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "BoxRecorder.h"
#include "Dialogs.h"
#include "Errorbox.h"
#include "Errorboxes.h"
#include "Gdataram.h"
#include "Hvcommon.h"
#include "Library.h"

namespace {

using hvtest::BoxRecorder;

// Puts its own TErrorBoxes behind the program-wide hook, so the Show functions called in the tests
// end there, and gives the hook back afterwards.
class ErrorBoxes : public ::testing::Test {
protected:
    void SetUp() override {
        AllocGlobalData();
        // Kept because boxes_ dies with the fixture: unless TearDown puts the earlier hook back,
        // the global pointer would dangle.
        previous_ = GetErrorBoxes();
        SetErrorBoxes(&boxes_);
    }
    void TearDown() override {
        SetErrorBoxes(previous_);
        // Does something only when a language module is set. The global is cleared before the
        // module is freed, so no text lookup can reach an unloaded module.
        if (HMODULE m = GetLanguageModule()) {
            SetLanguageModule(nullptr);
            FreeLibrary(m);
        }
    }
    // A failed ASSERT_NE leaves this helper, not the calling test, which would go on without the
    // module.
    static void LoadTestLanguage() {
        HMODULE m = LoadLibrary(HV_TEST_LANGUAGE_MODULE);
        ASSERT_NE(m, nullptr);
        SetLanguageModule(m);
    }

private:
    TErrorBoxes boxes_;
    IErrorBoxes* previous_ = nullptr;
};

}  // namespace

// Eleven calls give eight boxes: data code 1 and file code 0 stay silent. Code 22 is an error
// through ShowFileError but an information text through ShowFileInfo.
TEST_F(ErrorBoxes, SystemErrorBoxesShowTheExactTexts) {
    BoxRecorder rec;
    ShowSystemError("DATA", 7);
    ShowCommError(3);
    ShowDataError(1);  // nothing
    ShowDataError(4);
    ShowFileError(0);  // nothing
    ShowFileError(16);
    ShowFileError(1);
    ShowFileError(22);
    ShowFileInfo(0);  // nothing
    ShowFileInfo(22);
    ShowFileInfo(5);
    const std::vector<std::pair<std::string, TMsgDlgType>> expected = {
        {"システムエラー[DATA] (コード：7)", mtError},
        {"システムエラー[COMM] (コード：3)", mtError},
        {"システムエラー[DATA] (コード：4)", mtError},
        {"システムエラー[FILE] (コード：16)", mtError},
        {"システムエラー[FILE] (コード：1)", mtError},
        {"システムエラー[FILE] (コード：22)", mtError},
        {"ミキサーデータを変換して読み込みました。", mtInformation},
        {"システムエラー[FILE] (コード：5)", mtError},
    };
    // Fatal, because the loop indexes rec.boxes by the expected count.
    ASSERT_EQ(rec.boxes.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(rec.boxes[i].text, expected[i].first) << i;
        EXPECT_EQ(rec.boxes[i].type, expected[i].second) << i;
        EXPECT_EQ(rec.boxes[i].buttons, TMsgDlgButtons() << mbOK) << i;
    }
}

// Codes 1, 16 and 22 are absent because they get the general text tested above.
TEST_F(ErrorBoxes, FileErrorBoxesShowTheirOwnTexts) {
    const std::pair<int, const char*> cases[] = {
        {2, "フォルダ生成失敗"},
        {3, "ファイル生成失敗"},
        {4, "ファイルオープン失敗"},
        {5, "ファイルなし"},
        {6, "フォルダなし"},
        {7, "ファイルパス異常"},
        {8, "ファイルヘッダ異常"},
        {9, "アクセス権なし"},
        {10, "ファイルロック中"},
        {11, "読取専用ファイル"},
        {12, "同名フォルダあり"},
        {13, "同名ファイルあり"},
        {14, "ファイルの保存に失敗しました。"},
        {15, "上書き確認"},
        {17, "読取専用フォルダ"},
        {18, "フォルダ生成失敗"},
        {19, "ファイル読み込み失敗"},
        {20, "ファイルの保存に失敗しました。"},
        {21, "ファイルデータ異常"},
    };
    for (const auto& [code, text] : cases) {
        BoxRecorder rec;
        ShowFileError(code);
        ASSERT_EQ(rec.boxes.size(), 1u) << code;
        EXPECT_EQ(rec.boxes[0].text, text) << code;
        EXPECT_EQ(rec.boxes[0].type, mtError) << code;
    }
}

TEST_F(ErrorBoxes, WithALanguageModuleLackingTheIdTheBoxIsEmpty) {
    LoadTestLanguage();
    BoxRecorder rec;
    // Once a module is loaded, the Japanese text of code 21 is no fallback: the box still appears,
    // but empty.
    ShowFileError(21);  // 7150 is not in the module
    ASSERT_EQ(rec.boxes.size(), 1u);
    EXPECT_EQ(rec.boxes[0].text, "");
}
