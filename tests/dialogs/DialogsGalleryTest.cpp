// The connecting dialogs as they look, saved under build/ to be looked at:
// the password entry in its first-password and change modes, the network
// settings of a mixer (fixed address, then DHCP greyed), the change notice
// and the adapter choice. The checks here are of the look that a picture
// shows at once: the dark password dialog with silver captions and black
// edits, the greyed address rows.
#include <gtest/gtest.h>

#include <QImage>

#include <memory>

#include "Apppasswdinputwin.h"
#include "BoardFixture.h"
#include "Chgip.h"
#include "Commmsg.h"
#include "DeviceNetFixture.h"
#include "Dumpwin.h"
#include "GuiInput.h"
#include "Logdownloadwin.h"
#include "Mxrconfigwin.h"
#include "Nicselectwin.h"
#include "Offlinemsg.h"
#include "Splashwin.h"
#include "Startupmsg.h"
#include "TextFitGrab.h"
#include "Versionwin.h"

using namespace dialogtest;

namespace {

QRgb At(const QImage& shot, TControl* c, int x, int y) { return shot.pixel(c->Left() + x, c->Top() + y); }

class DialogsGalleryTest : public DeviceNetTest {};

TEST_F(DialogsGalleryTest, PasswordEntry) {
    TForm main(nullptr);
    auto* dialog = new TFmAppPasswdInputWin(&main);
    std::vector<QImage> shots;
    for (int mode : {1, 2}) {
        dialog->UpdateShow(static_cast<unsigned char>(mode));
        dialog->EditPasswd->SetText("secret");
        hvtest::ShowActive(dialog);
        shots.push_back(hvtest::GrabTextsWhole(dialog, "DialogsGalleryTest dialog"));
        dialog->Hide();
    }
    ASSERT_TRUE(hvtest::SideBySide(shots).save(hvtest::BuildFilePath("dialogs-password.png")));
    const QImage& change = shots[1];
    EXPECT_EQ(QColor(change.pixel(3, 3)), QColor(49, 52, 52)) << "the dark form";
    EXPECT_EQ(QColor(At(change, dialog->EditPasswd, 200, 10)), QColor(Qt::black)) << "black edits";
}

TEST_F(DialogsGalleryTest, MixerSettingsAndChangeNotice) {
    std::vector<QImage> shots;
    const BYTE mac[6] = {0x00, 0x11, 0x22, 0x33, 0x44, 0x01};
    const BYTE port[2] = {0x13, 0x88};
    for (BYTE fixed : {3, 0}) {
        TFmMxrConfigWin dialog(owner.get());
        dialog.SetDeviceInfo(0, 0, "ZQ-HV470", mac, fixed, 0xC0A8010A, 0xFFFFFF00, "Hall A", 1, 0, 3, port, 0xC0A80101);
        hvtest::ShowActive(&dialog);
        shots.push_back(hvtest::GrabTextsWhole(&dialog, "DialogsGalleryTest dialog"));
        const QColor face = QColor(At(shots.back(), dialog.CtlEditIpAddr1, 30, 4));
        if (fixed) EXPECT_EQ(face, QColor(Qt::white)) << "an address to type in";
        else EXPECT_NE(face, QColor(Qt::white)) << "greyed in DHCP mode";
    }
    TFmChgIp notice(nullptr);
    hvtest::ShowActive(&notice);
    shots.push_back(hvtest::GrabTextsWhole(&notice, "DialogsGalleryTest notice"));
    ASSERT_TRUE(hvtest::SideBySide(shots).save(hvtest::BuildFilePath("dialogs-mixer-settings.png")));
}

// The windows around the start: the splash, the start-up and offline
// choices, the communicating notice, the version window offline, the log
// download dialog and the empty dump window, each at its outer size.
TEST_F(DialogsGalleryTest, StartupAndGeneralDialogs) {
    GetAppData()->ModelKind = MODEL_KIND_HV470;
    GetAppData()->ConnectMode = CONNECT_MODE_OFFLINE;
    std::unique_ptr<TFmSplashWin> splash(new TFmSplashWin(nullptr));
    splash->splashTimer->SetEnabled(false);
    TFmStartupMsg startup(nullptr);
    TFmOfflineMsg offline(nullptr);
    TFmCommMsg notice(nullptr);
    TFmVersionWin version(nullptr);
    TFmLogDownloadWin download(nullptr);
    TFmDumpWin dump(nullptr);
    struct Shot {
        TForm* form;
        int width, height;
    };
    const Shot forms[] = {{splash.get(), 390, 380}, {&startup, 339, 205},  {&offline, 339, 205}, {&notice, 333, 88},
                          {&version, 299, 191},     {&download, 324, 163}, {&dump, 428, 292}};
    std::vector<QImage> shots;
    for (const Shot& f : forms) {
        hvtest::ShowActive(f.form);
        EXPECT_EQ(f.form->Width(), f.width) << f.form->Name.ToUtf8();
        EXPECT_EQ(f.form->Height(), f.height) << f.form->Name.ToUtf8();
        // Every button can be reached: it lies inside the client area.
        for (int i = 0; i < f.form->ComponentCount(); ++i) {
            auto* b = dynamic_cast<TButton*>(f.form->Components(i));
            if (!b) continue;
            EXPECT_LE(b->Left() + b->Width(), f.form->ClientWidth()) << b->Name.ToUtf8();
            EXPECT_LE(b->Top() + b->Height(), f.form->ClientHeight()) << b->Name.ToUtf8();
        }
        shots.push_back(hvtest::GrabTextsWhole(f.form, "DialogsGalleryTest f.form"));
        f.form->Hide();
    }
    // Two sheets, each narrow enough to be looked at whole.
    ASSERT_TRUE(
        hvtest::SideBySide({shots.begin(), shots.begin() + 3}).save(hvtest::BuildFilePath("dialogs-startup.png")));
    ASSERT_TRUE(
        hvtest::SideBySide({shots.begin() + 3, shots.end()}).save(hvtest::BuildFilePath("dialogs-general.png")));
}

TEST_F(DialogsGalleryTest, AdapterChoice) {
    TFmNicSelectWin window(nullptr);
    if (window.NicStringGrid->RowCount() > 1) window.SetSelIP(window.NicStringGrid->Cells(1, 1));
    hvtest::ShowActive(&window);
    ASSERT_TRUE(hvtest::GrabTextsWhole(&window, "DialogsGalleryTest window")
                    .save(hvtest::BuildFilePath("dialogs-adapter.png")));
}

}  // namespace
