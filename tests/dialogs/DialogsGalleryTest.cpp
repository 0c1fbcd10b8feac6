// The connecting dialogs as they look, saved under build/ to be looked at:
// the password entry in its first-password and change modes, the network
// settings of a mixer (fixed address, then DHCP greyed), the change notice
// and the adapter choice. The checks here are of the look that a picture
// shows at once: the dark password dialog with silver captions and black
// edits, the greyed address rows.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <memory>

#include "Apppasswdinputwin.h"
#include "BoardFixture.h"
#include "Chgip.h"
#include "DeviceNetFixture.h"
#include "GuiInput.h"
#include "Mxrconfigwin.h"
#include "Nicselectwin.h"

using namespace dialogtest;

namespace {

// Pictures side by side on one sheet.
QImage Sheet(const std::vector<QImage>& shots) {
    int w = 0, h = 0;
    for (const QImage& s : shots) {
        w += s.width() + 10;
        h = std::max(h, s.height());
    }
    QImage sheet(w, h, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter p(&sheet);
    int x = 0;
    for (const QImage& s : shots) {
        p.drawImage(x, 0, s);
        x += s.width() + 10;
    }
    return sheet;
}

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
        shots.push_back(hvtest::Grab(dialog));
        dialog->Hide();
    }
    ASSERT_TRUE(Sheet(shots).save(hvtest::BuildFilePath("dialogs-password.png")));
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
        shots.push_back(hvtest::Grab(&dialog));
        const QColor face = QColor(At(shots.back(), dialog.CtlEditIpAddr1, 30, 4));
        if (fixed)
            EXPECT_EQ(face, QColor(Qt::white)) << "an address to type in";
        else
            EXPECT_NE(face, QColor(Qt::white)) << "greyed in DHCP mode";
    }
    TFmChgIp notice(nullptr);
    hvtest::ShowActive(&notice);
    shots.push_back(hvtest::Grab(&notice));
    ASSERT_TRUE(Sheet(shots).save(hvtest::BuildFilePath("dialogs-mixer-settings.png")));
}

TEST_F(DialogsGalleryTest, AdapterChoice) {
    TFmNicSelectWin window(nullptr);
    if (window.NicStringGrid->RowCount() > 1) window.SetSelIP(window.NicStringGrid->Cells(1, 1));
    hvtest::ShowActive(&window);
    ASSERT_TRUE(hvtest::Grab(&window).save(hvtest::BuildFilePath("dialogs-adapter.png")));
}

}  // namespace
