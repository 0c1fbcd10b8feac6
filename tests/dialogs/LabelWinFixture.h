// What the tests of the channel label editors share: a data image with the
// record defaults of a model kind, the answers of the file and colour
// dialogs and of the message boxes, bitmap files written for the test, and
// a fake mixer's link installed as the program's for the online cases.
#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTimer>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BoxRecorder.h"
#include "Cmbitem.h"
#include "Commmsg.h"
#include "Dialogs.h"
#include "Gdataram.h"
#include "Getdata.h"
#include "Hvcommon.h"
#include "Initdata.h"
#include "LinkTestSupport.h"
#include "Mixerdata.h"
#include "TestSupport.h"

namespace labeltest {

// A fresh image of the model kind's record defaults, offline.
inline void MakeDefaultImage(BYTE modelKind) {
    GetAppData()->ModelKind = modelKind;
    GetAppData()->ConnectMode = CONNECT_MODE_OFFLINE;
    InitMixerData(modelKind, 1);
    std::memcpy(GetAppData2(), GetDefaultDataArea(), MIXER_DATA_AREA_SIZE);
}

// Answers the next file dialogs with `path` (cancels when empty).
class FileAnswer {
public:
    explicit FileAnswer(std::string path) : path_(std::move(path)) {
        previous_ = SetFileDialogHook([this](const TFileDialogRequest& r, UnicodeString& name, int&) {
            requests.push_back(r);
            if (path_.empty()) return false;
            name = UnicodeString(path_);
            return true;
        });
    }
    ~FileAnswer() { SetFileDialogHook(previous_); }
    std::vector<TFileDialogRequest> requests;

private:
    std::string path_;
    TFileDialogHook previous_;
};

// Writes a picture file under the test's data root, the test program's own
// folder (the build folder is shared by programs run side by side, which
// would write the same file while another reads it); the file's path.
inline std::string WriteImage(const QImage& image, const char* name, const char* format = "BMP") {
    const QString path = hvtest::PublicFolder() + "/" + name;
    EXPECT_TRUE(image.save(path, format)) << name;
    return path.toStdString();
}

// A file that only looks like a bitmap, under the test's data root; its path.
inline std::string WriteJunkFile(const char* name) {
    const QString path = hvtest::PublicFolder() + "/" + name;
    QFile junk(path);
    EXPECT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("BM no picture");
    return path.toStdString();
}

// A monochrome picture: all white but the black pixels `dark` says.
inline QImage MonoImage(int w, int h, const std::function<bool(int x, int y)>& dark) {
    QImage image(w, h, QImage::Format_Mono);
    image.setColorCount(2);
    image.setColor(0, qRgb(0, 0, 0));
    image.setColor(1, qRgb(255, 255, 255));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image.setPixel(x, y, dark(x, y) ? 0 : 1);
    return image;
}

template <class Record>
hvtest::Bytes BytesOf(const Record& r) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(&r);
    return hvtest::Bytes(p, p + sizeof r);
}

// Texts of the recorded boxes.
inline std::vector<std::string> Texts(const hvtest::BoxRecorder& boxes) {
    std::vector<std::string> texts;
    for (const auto& b : boxes.boxes) texts.push_back(b.text);
    return texts;
}
inline std::string Text(int id) { return LoadResStr(id).ToUtf8(); }

// The operator's steps in an editor `W`, held in `window`.
template <class W>
class LabelWinDriver {
public:
    std::unique_ptr<W> window;

    W& Open() {
        window = std::make_unique<W>(nullptr);
        return *window;
    }
    // Picks a kind and a channel.
    void Choose(int kind, int ch) {
        window->CtrlCmbChKind->SetItemIndex(kind);
        window->CtrlCmbChKindChange(window->CtrlCmbChKind);
        window->CtlSpinMtxCh->SetText(UnicodeString(std::to_string(ch)));
    }
    // Opens a file through the file dialog, which asks for bitmaps.
    void OpenFile(const std::string& path) {
        FileAnswer answer(path);
        window->CtlBtnOpenClick(window->CtlBtnOpen);
        ASSERT_EQ(answer.requests.size(), 1u);
        EXPECT_EQ(answer.requests[0].filter.ToUtf8(), "ビットマップ (*.bmp)|*.bmp");
        EXPECT_EQ(answer.requests[0].defaultExt.ToUtf8(), "bmp");
    }
    // Set, answering Yes.
    void Set() {
        hvtest::BoxRecorder yes(mrYes);
        window->CtlBtnSetClick(window->CtlBtnSet);
    }
};

// The program-wide link connected and logged in to the fake mixer, online,
// with a stand-in for the main window that ends the communicating notice
// when the link's mode change has ended.
class OnlineLabelTest : public commtest::LinkTest {
protected:
    void SetUp() override {
        commtest::LinkTest::SetUp();
        InitCmbItemCache();
        ConnectAndLogIn();
        if (HasFatalFailure()) return;
        previous_ = InstallMixerComm(std::move(link));
        installed_ = true;
        notice_ = std::make_unique<TFmCommMsg>(nullptr);
        QObject::connect(&ender_, &QTimer::timeout, [this] {
            if (notice_->Modal() && !GetMixerComm()->ModeChangeRunning()) notice_->SetModalResult(1);
        });
        ender_.start(5);
    }
    void TearDown() override {
        ender_.stop();
        notice_.reset();
        if (installed_) link = InstallMixerComm(std::move(previous_));
        commtest::LinkTest::TearDown();
    }
    THvMixerComm* Link() { return GetMixerComm(); }
    // Every request the link queued so far has reached the mixer: a
    // version request queued behind them has been seen.
    bool Drained() {
        const size_t seen = mixer->ReceivedOf(0x20B1).size();
        return Link()->SendFirmVersionReq() == 0 && mixer->WaitForCount(0x20B1, seen + 1);
    }

    std::unique_ptr<THvMixerComm> previous_;
    bool installed_ = false;
    std::unique_ptr<TFmCommMsg> notice_;
    QTimer ender_;
};

}  // namespace labeltest
