// A settings window on a form that stands in for the main window: it
// answers the window's requests (the wait behind the communicating notice,
// the password commands, the D-NOTCH frame) and records them.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BoxRecorder.h"
#include "Cmbitem.h"
#include "ErrorBoxRecorder.h"
#include "Forms.h"
#include "Gdataram.h"
#include "Getdata.h"
#include "SetterImage.h"
#include "TestSupport.h"
#include "Utilitychoice.h"
#include "Utilitywinbase.h"

namespace settingstest {

class Host : public TForm, public IHvSettingsHost {
public:
    Host() : TForm(nullptr) { SetBounds(100, 60, 1200, 800); }
    int WaitModeChangeEnd() override {
        calls.push_back("wait");
        return waitResult;
    }
    void ChangePassword() override { calls.push_back("password"); }
    int ChangeVerupPassword(int fromAuthPage) override {
        calls.push_back("verup " + std::to_string(fromAuthPage));
        return 1;
    }
    void HideDNotchOption() override { calls.push_back("dnotch"); }
    std::vector<std::string> calls;
    int waitResult = 1;
};

// The texts of a box's items.
inline std::vector<std::string> Texts(TComboBox* box) {
    std::vector<std::string> out;
    for (int i = 0; i < box->Items()->Count(); ++i) out.push_back(box->Items()->Strings(i).ToUtf8());
    return out;
}

inline std::string Shown(TComboBox* box) { return box->Text().ToUtf8(); }

// Opens a box's list as the operator does (its drop-down event runs first),
// then closes it without a choice.
inline void OpenAndClose(TComboBox* box) {
    box->SetDroppedDown(true);
    hvtest::Pump();
    box->SetDroppedDown(false);
    hvtest::Pump();
}

// Picks the item of that text from the box's opened list, as the operator
// does: its drop-down event, then the pick with its change event.
inline void Pick(TComboBox* box, const std::string& text) {
    auto* q = static_cast<QComboBox*>(box->ClientWidget());
    q->showPopup();
    hvtest::Pump();
    const int row = box->Items()->IndexOf(UnicodeString(text));
    ASSERT_GE(row, 0) << text << " is not offered";
    QAbstractItemView* view = q->view();
    view->scrollTo(view->model()->index(row, 0));
    const QRect r = view->visualRect(view->model()->index(row, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, r.center());
    hvtest::Pump();
}

// Makes a settings window over the host, as the main window does.
template <class W>
std::unique_ptr<W> MakeWindow(Host& host) {
    std::unique_ptr<W> w(new W(&host));
    w->AfterConstruction();
    return w;
}

// Bytes of a record, for comparing whole images.
template <class R>
std::vector<BYTE> Bytes(const R& record) {
    const auto* p = reinterpret_cast<const BYTE*>(&record);
    return std::vector<BYTE>(p, p + sizeof record);
}

// The offsets at which two images differ.
inline std::vector<size_t> Diff(const std::vector<BYTE>& a, const std::vector<BYTE>& b) {
    std::vector<size_t> out;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] != b[i]) out.push_back(i);
    return out;
}

}  // namespace settingstest
