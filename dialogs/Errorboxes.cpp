/*
 * Turns result codes into modal message boxes with texts from the string resources. File errors
 * are looked up in a table first; codes without a text of their own go to ShowSystemError, which
 * puts a category name and the number into one general text.
 */
#include "Errorboxes.h"

#include <string>

#include "Dialogs.h"
#include "Hvcommon.h"

namespace {

// Each file result code that has a text of its own, with that text's id.
struct FileErrorText {
    int code;
    int id;
};
const FileErrorText kFileErrorTexts[] = {
    {2, 7020},  {3, 7021},  {4, 7022},  {5, 7010},  {6, 7011},  {7, 7023},  {8, 7024},
    {9, 7012},  {10, 7013}, {11, 7014}, {12, 7027}, {13, 7015}, {14, 7016}, {15, 7017},
    {17, 7029}, {18, 7020}, {19, 7019}, {20, 7016}, {21, 7150},
};

constexpr int kIdSystemError = 7990;
constexpr int kIdConvertedFile = 7052;
constexpr int kIdCategoryData = 8907;
constexpr int kIdCategoryComm = 8908;
constexpr int kIdCategoryFile = 8909;
constexpr int kFileConverted = 22;

}  // namespace

void TErrorBoxes::ShowSystemError(const UnicodeString& category, int code) {
    // The converted text needs a variable of its own, because the pointer from c_str must stay
    // valid during the formatting call.
    std::string cat = category.ToUtf8();
    MessageDlg(FormatResStr(kIdSystemError, cat.c_str(), code), mtError, TMsgDlgButtons() << mbOK, 0);
}

void TErrorBoxes::ShowCommError(int code) { ShowSystemError(LoadResStr(kIdCategoryComm), code); }

void TErrorBoxes::ShowDataError(int code) {
    // For data results 1 is the silent code and 0 does bring up a box; the file methods below are
    // silent on 0 instead.
    if (code == 1) return;
    ShowSystemError(LoadResStr(kIdCategoryData), code);
}

void TErrorBoxes::ShowFileError(int code) {
    if (code == 0) return;
    for (const FileErrorText& e : kFileErrorTexts) {
        if (e.code == code) {
            MessageDlg(LoadResStr(e.id), mtError, TMsgDlgButtons() << mbOK, 0);
            return;
        }
    }
    // Code 16, for example, has no table entry and is shown as the file category with its number.
    ShowSystemError(LoadResStr(kIdCategoryFile), code);
}

void TErrorBoxes::ShowFileInfo(int code) {
    if (code == 0) return;
    if (code == kFileConverted) {
        MessageDlg(LoadResStr(kIdConvertedFile), mtInformation, TMsgDlgButtons() << mbOK, 0);
        return;
    }
    ShowSystemError(LoadResStr(kIdCategoryFile), code);
}
