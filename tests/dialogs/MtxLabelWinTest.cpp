// The HV680-family channel label editor: an opened file stored centred on
// black, rows top first in blue, green, red; the size and load checks; the
// easy registration of a typed name; each kind's record and name; Clear's
// default picture; online, the synchronisation that hands the label to the
// link (or its refusal); and the debug export files.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>

#include "Datafolder.h"
#include "GuiInput.h"
#include "Hvutilapi.h"
#include "LabelWinFixture.h"
#include "Labelimage.h"
#include "Mixerdataold.h"
#include "Mtxlabelwin.h"
#include "TextFitGrab.h"

using namespace labeltest;

namespace {

// The tests work the label window through its controls and handlers, then read the label records
// straight from the global data and compare them byte for byte with pictures built here. The usual
// path is to open the window, choose a kind and channel, make a pending edit from a file or a
// typed name, and store it with Set; a check made before Set sees the old record. The offline
// fixture allocates and fills the global data before a window exists and frees it after the window
// is gone. The online test makes its own window and checks what a fake mixer received over the
// link.
constexpr size_t kRecord = 23552, kPicture = 23040;

// Start of a label record in one of two arrays. Kind 3 uses the system data from record 0, while
// the other kinds share the second block: kind 0 at 0 to 31, kind 1 at 32 to 45, kind 2 at 46. A
// record holds 128 * 60 * 3 = 23040 picture bytes and 512 more. The index is not checked, so it
// must lie within the chosen array.
uint8_t* RecordOf(bool systemData, int index) {
    return (systemData ? GetSysData()->LabelImage : GetSysData2()->LabelImage) + kRecord * index;
}
// Returns a copy, so a picture taken before an action can be compared with the record afterwards.
// The last 512 bytes of the record are left out and need their own check.
hvtest::Bytes Picture(const uint8_t* record) { return hvtest::Bytes(record, record + kPicture); }

// The stored bytes of a 128 x 60 picture given pixel by pixel (TColor).
hvtest::Bytes Stored(const std::function<TColor(int x, int y)>& pixel) {
    hvtest::Bytes b;
    // With x running fastest, pixel (x, y) starts at byte 3 * (x + 128 * y).
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 128; ++x) {
            const TColor c = pixel(x, y);
            // A TColor has blue in bits 16 to 23 and red in the lowest byte, so 0x4CB122 is pushed
            // as 4C, B1, 22.
            b.push_back(static_cast<uint8_t>(c >> 16));
            b.push_back(static_cast<uint8_t>(c >> 8));
            b.push_back(static_cast<uint8_t>(c));
        }
    return b;
}

// The slot is five bytes without room for a terminator: "NAME5" fills it completely, "MTX1" leaves
// one zero byte, and a longer name is cut. Clearing first removes the rest of a longer earlier
// name.
void SetOldName(int index, const char* name) {
    char* slot = GetCurData()->ChName[index];
    std::memset(slot, 0, 5);
    std::memcpy(slot, name, std::min<size_t>(5, std::strlen(name)));
}

class MtxLabelWinTest : public ::testing::Test, public LabelWinDriver<TFmMtxLabelWin> {
protected:
    void SetUp() override {
        AllocGlobalData();
        MakeDefaultImage(MODEL_KIND_HV680);
        InitCmbItemCache();
    }
    void TearDown() override {
        // The window works on the global data, so it has to go before that data is freed.
        window.reset();
        FreeGlobalData();
    }
};

TEST_F(MtxLabelWinTest, OpenedFileIsStoredCentredOnBlack) {
    QImage file(100, 40, QImage::Format_RGB32);
    // Red follows x, green follows y and blue is constant, so a flipped row order, swapped
    // channels or a shift by one pixel would each change the stored bytes.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 100; ++x) file.setPixel(x, y, qRgb(x, y + 100, 200));
    const std::string path = WriteImage(file, "m-100x40.bmp");
    Open();
    Choose(3, 2);
    OpenFile(path);
    EXPECT_FALSE(window->Saved());
    EXPECT_TRUE(window->CtlBtnSet->Enabled());
    EXPECT_EQ(window->CtlEditFilePath->Text().ToUtf8(), path);
    Set();
    const hvtest::Bytes expected = Stored([](int x, int y) {
        // The margins are (128 - 100) / 2 = 14 columns and (60 - 40) / 2 = 10 rows, which puts the
        // file at x 14 to 113 and y 10 to 49.
        if (x < 14 || x >= 114 || y < 10 || y >= 50) return TColor(0);
        return TColor((x - 14) | (y - 10 + 100) << 8 | 200 << 16);
    });
    EXPECT_EQ(Picture(RecordOf(true, 1)), expected);
    // A row takes 128 * 3 = 384 bytes, so the file's first pixel starts at 42 + 3840 = 3882, and
    // its first byte is blue.
    EXPECT_EQ(RecordOf(true, 1)[14 * 3 + 10 * 384], 200) << "blue of the file's top-left pixel";
    EXPECT_EQ(RecordOf(true, 1)[kPicture], 127) << "the record's last 512 bytes stay";
    EXPECT_FALSE(window->Saved()) << "offline Set leaves the edit pending";
}

TEST_F(MtxLabelWinTest, FileChecks) {
    // One red pixel scaled up gives a picture of whatever size a case needs.
    QImage plain(1, 1, QImage::Format_RGB32);
    plain.fill(Qt::red);
    const std::string fits = WriteImage(plain.scaled(128, 60), "m-fits.bmp");
    const std::string wide = WriteImage(plain.scaled(129, 60), "m-wide.bmp");
    const std::string tall = WriteImage(plain.scaled(128, 61), "m-tall.bmp");
    const std::string junk = WriteJunkFile("m-junk.bmp");
    struct Case {
        std::string path;
        int refusal;
    };
    // Both sizes that are one pixel too large give 7082, and a file that is no picture gives 7083.
    // The accepted file must come last: the refused ones expect Saved() to be still true, and the
    // cancelled dialog below expects the accepted path to remain.
    const Case cases[] = {{wide, 7082}, {tall, 7082}, {junk, 7083}, {fits, 0}};
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        hvtest::BoxRecorder boxes(mrOk);
        OpenFile(c.path);
        if (c.refusal) {
            EXPECT_EQ(Texts(boxes), std::vector<std::string>{Text(c.refusal)});
            EXPECT_TRUE(window->Saved());
            EXPECT_FALSE(window->CtlBtnSet->Enabled());
        } else {
            EXPECT_TRUE(boxes.boxes.empty());
            EXPECT_FALSE(window->Saved());
        }
    }
    // A cancelled dialog changes nothing.
    FileAnswer cancel("");
    window->CtlBtnOpenClick(window->CtlBtnOpen);
    EXPECT_EQ(window->CtlEditFilePath->Text().ToUtf8(), fits);
}

TEST_F(MtxLabelWinTest, EasyRegistrationDrawsTheTypedName) {
    Open();
    Choose(0, 5);
    // An empty name: the background alone.
    window->CtlEditChName->SetText("");
    window->CtlBtnConfirmClick(window->CtlBtnConfirm);
    EXPECT_FALSE(window->Saved());
    Set();
    // With no text, all 7680 pixels carry the starting background of kind 0. Channel 5 of that
    // kind is record 4.
    EXPECT_EQ(Picture(RecordOf(false, 4)), Stored([](int, int) { return TColor(0x4CB122); }));

    // A name, in the chosen colours, fitted from 32 points down.
    auto chooser = SetColorDialogHook([](TColor, TColor& chosen) {
        chosen = 0x00FFFF;
        return true;
    });
    // The click on the shape asks for a colour, and the hook answers 0x00FFFF, which is yellow in
    // TColor order. The previous hook goes back right after, so it serves this one click.
    window->ShapeBGColorOnMouseDown(window->ShapeBGColor, mbLeft, {}, 1, 1);
    SetColorDialogHook(chooser);
    EXPECT_EQ(window->LabelBGColorView->Color(), 0x00FFFF);
    window->CtlEditChName->SetText("VOCAL1");
    window->CtlBtnConfirmClick(window->CtlBtnConfirm);
    Set();
    // The reference is drawn with the same text routine the program offers, so the comparison
    // checks the colours, size and placing the window asks for and does not depend on the fonts
    // installed.
    TBitmap reference(128, 60);
    reference.Canvas()->Brush()->SetColor(0x00FFFF);
    reference.Canvas()->FillRect(Rect(0, 0, 128, 60));
    HvutilTextOut(&reference, "VOCAL1", 32, clBlack, 1);
    const QImage& r = reference.Image();
    const hvtest::Bytes expected = Stored([&](int x, int y) {
        const QRgb p = r.pixel(x, y);
        return TColor(qRed(p) | qGreen(p) << 8 | qBlue(p) << 16);
    });
    EXPECT_EQ(Picture(RecordOf(false, 4)), expected);
    size_t dark = 0;
    // Guards against two equally blank pictures passing the comparison. Yellow is stored as 00,
    // FF, FF and black as 00, 00, 00, so the red byte at i + 2 is what tells the text from the
    // background.
    for (size_t i = 0; i < expected.size(); i += 3) dark += expected[i] == 0 && expected[i + 2] == 0;
    EXPECT_GT(dark, 100u) << "the name is drawn";
}

TEST_F(MtxLabelWinTest, KindsUseTheirRecordsAndNames) {
    struct Case {
        int kind, ch;
        bool systemData;
        int record, nameIndex;
        TColor background;
    };
    // The first and last channels of kinds 0 and 1 pin the borders between the ranges. Names share
    // one list across the kinds, with the matrix names from 48 on, so matrix 16 has name 48 + 15 =
    // 63 but record 15 of the system data.
    const Case cases[] = {
        {0, 1, false, 0, 0, 0x4CB122},    {0, 32, false, 31, 31, 0x4CB122}, {1, 1, false, 32, 32, 0xE8A200},
        {1, 14, false, 45, 45, 0xE8A200}, {2, 1, false, 46, 46, 0xE8A200},  {3, 16, true, 15, 63, 0x277FFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << "/" << c.ch);
        // Each case starts from default records again, so the changes counted below come from its
        // own Set.
        MakeDefaultImage(MODEL_KIND_HV680);
        SetOldName(c.nameIndex, "NAME5");
        Open();
        Choose(c.kind, c.ch);
        EXPECT_EQ(window->CtlSpinMtxCh->Enabled(), c.kind != 2);
        EXPECT_EQ(window->CtlSpinMtxCh->MaxValue(), c.kind == 0 ? 32 : c.kind == 1 ? 14 : c.kind == 2 ? 1 : 16);
        EXPECT_EQ(window->CtlEditChName->Text().ToUtf8(), "NAME5");
        EXPECT_EQ(window->LabelBGColorView->Color(), c.background);
        EXPECT_EQ(window->LabelFontColorView->Color(), clBlack);
        // The view shows the stored picture.
        QImage shown = window->ViewImage->Picture()->Bitmap()->Image();
        const uint8_t* rec = RecordOf(c.systemData, c.record);
        // The record holds blue first, so rec[2] is the red value. The masks drop the alpha byte,
        // which the record does not have.
        EXPECT_EQ(shown.pixel(0, 0) & 0xFFFFFF, qRgb(rec[2], rec[1], rec[0]) & 0xFFFFFF);
        // Both blocks are copied before the edit, so that a write into the wrong one is noticed as
        // well.
        const hvtest::Bytes sys = BytesOf(*GetSysData()), sys2 = BytesOf(*GetSysData2());
        window->CtlBtnConfirmClick(window->CtlBtnConfirm);
        Set();
        const hvtest::Bytes after = c.systemData ? BytesOf(*GetSysData()) : BytesOf(*GetSysData2());
        const hvtest::Bytes& was = c.systemData ? sys : sys2;
        EXPECT_EQ(c.systemData ? BytesOf(*GetSysData2()) : BytesOf(*GetSysData()), c.systemData ? sys2 : sys);
        // The label array begins 280 bytes into the system data and 264 into the other block. For
        // matrix 16 the picture starts at 280 + 23552 * 15 = 353560.
        const size_t start = (c.systemData ? 280 : 264) + kRecord * c.record;
        size_t changed = 0;
        for (size_t i = 0; i < after.size(); ++i) {
            if (i < start || i >= start + kPicture) {
                // The 512 bytes after the picture also count as outside, so Set must leave them
                // alone.
                ASSERT_EQ(after[i], was[i]) << i;
            } else {
                changed += after[i] != was[i];
            }
        }
        EXPECT_GT(changed, 0u);
        window.reset();
    }
}

TEST_F(MtxLabelWinTest, ClearPutsTheDefaultPictureBack) {
    hvtest::BoxRecorder yes(mrYes);  // also the questions of the pending edits
    Open();
    Choose(0, 2);
    window->CtlBtnConfirmClick(window->CtlBtnConfirm);
    Set();
    Choose(0, 3);
    window->CtlBtnConfirmClick(window->CtlBtnConfirm);
    Set();
    const hvtest::Bytes third = Picture(RecordOf(false, 2));
    // If the third label still equalled its default, the later check that Clear spares it would
    // prove nothing.
    ASSERT_NE(third, hvtest::Bytes(DefaultLabelImage(2), DefaultLabelImage(2) + kPicture));
    Choose(0, 2);
    window->CtlBtnClearClick(window->CtlBtnClear);
    EXPECT_EQ(Texts(yes).back(), Text(7085));
    EXPECT_EQ(Picture(RecordOf(false, 1)), hvtest::Bytes(DefaultLabelImage(1), DefaultLabelImage(1) + kPicture));
    EXPECT_EQ(Picture(RecordOf(false, 2)), third) << "the next record stays";
    EXPECT_EQ(RecordOf(false, 1)[kPicture], 127);
    EXPECT_FALSE(window->CtlBtnSet->Enabled());
    // Cancelled: nothing.
    Choose(0, 3);
    hvtest::BoxRecorder no(mrNo);
    window->CtlBtnClearClick(window->CtlBtnClear);
    // A Set after the refused Clear shows that the refusal left no pending edit that could still
    // reach the record.
    window->CtlBtnSetClick(window->CtlBtnSet);
    EXPECT_EQ(Picture(RecordOf(false, 2)), third);
}

TEST_F(MtxLabelWinTest, HexTextOfTheStoredBytes) {
    uint8_t bytes[kPicture];
    // The values wrap at 256 and start 0x0a, 0x11. The last one is (23039 * 7 + 10) mod 256 = 3,
    // which also tests the leading zero of a one-digit value.
    for (size_t i = 0; i < kPicture; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + 10);
    const QString path = hvtest::PublicFolder() + "/m-hex.txt";  // the program's own folder
    TFmMtxLabelWin::WriteHexText(path.toStdString().c_str(), bytes, kPicture);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // Each byte takes five characters, four for the value and one for the comma or line break
    // after it: 23040 * 5 = 115200. The break replaces the comma at the end of a row, so a row has
    // 384 values and no trailing comma.
    EXPECT_EQ(text.size(), 115200);
    EXPECT_TRUE(text.startsWith("0x0a,0x11,"));
    EXPECT_EQ(text.count('\n'), 60);
    const QList<QByteArray> lines = text.split('\n');
    EXPECT_EQ(lines[0].split(',').size(), 384);
    EXPECT_FALSE(lines[0].endsWith(','));
    EXPECT_TRUE(text.endsWith(QByteArray::number(bytes[kPicture - 1], 16).rightJustified(2, '0').prepend("0x") + "\n"));
    // A file that cannot be made is skipped.
    TFmMtxLabelWin::WriteHexText("/nonexistent-folder/x.txt", bytes, kPicture);
}

TEST_F(MtxLabelWinTest, DebugExportOnlyUnderABareName) {
    GetAppData()->DebugFlag = 1;
    Open();
    Choose(3, 1);
    const QString folder = GetDataFolder().Q();
    ASSERT_TRUE(QDir().mkpath(folder));  // the program makes it at its start
    struct Case {
        const char* name;
        bool written;
    };
    // The typed name becomes part of the file name, so separators and ".." must stop the export;
    // otherwise the name could lead out of the data folder.
    const Case cases[] = {{"MX1", true}, {"../up", false}, {"a/b", false}, {"..", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window->CtlEditChName->SetText(c.name);
        // The export belongs to the easy registration and happens before any Set.
        window->CtlBtnConfirmClick(window->CtlBtnConfirm);
        const QString base = folder + "CHLABEL_" + QString::fromUtf8(c.name);
        EXPECT_EQ(QFileInfo::exists(base + ".txt"), c.written);
        EXPECT_EQ(QFileInfo::exists(base + ".bmp"), c.written);
    }
    EXPECT_FALSE(QFileInfo::exists(folder + "../CHLABEL_up.txt")) << "nothing outside the data folder";
    QImage bmp(folder + "CHLABEL_MX1.bmp");
    EXPECT_EQ(bmp.size(), QSize(128, 60));
    QFile txt(folder + "CHLABEL_MX1.txt");
    ASSERT_TRUE(txt.open(QIODevice::ReadOnly));
    EXPECT_EQ(txt.size(), 115200);
    // The text holds what Set would store.
    Set();
    const uint8_t* rec = RecordOf(true, 0);
    EXPECT_TRUE(txt.readAll().startsWith(QString::asprintf("0x%02x,0x%02x,", rec[0], rec[1]).toLatin1()));
    GetAppData()->DebugFlag = 0;
}

TEST_F(MtxLabelWinTest, OnlineWithoutAConnectionShowsTheCommError) {
    GetAppData()->ConnectMode = CONNECT_MODE_ONLINE;
    Open();
    Choose(3, 4);
    window->CtlBtnConfirmClick(window->CtlBtnConfirm);
    hvtest::BoxRecorder yes(mrYes);
    window->CtlBtnSetClick(window->CtlBtnSet);
    ASSERT_EQ(yes.boxes.size(), 2u);
    EXPECT_EQ(yes.boxes[1].text, "システムエラー[COMM] (コード：3)");
    EXPECT_FALSE(window->Saved()) << "not transferred";
    // Matrix labels start at 48 in the list of default pictures, so matrix 4 has number 51.
    // Differing from it shows that Set wrote the record although the transfer failed.
    EXPECT_NE(Picture(RecordOf(true, 3)), hvtest::Bytes(DefaultLabelImage(51), DefaultLabelImage(51) + kPicture))
        << "the label stays in the image";
}

TEST_F(MtxLabelWinTest, Gallery) {
    SetOldName(48, "MTX1");
    std::vector<QImage> shots;
    Open();
    Choose(3, 1);
    hvtest::ShowActive(window.get());
    shots.push_back(hvtest::GrabTextsWhole(window.get(), "MtxLabelWinTest window"));
    window->CtlEditChName->SetText("VOCAL");
    window->CtlBtnConfirmClick(window->CtlBtnConfirm);
    shots.push_back(hvtest::GrabTextsWhole(window.get(), "MtxLabelWinTest window"));
    ASSERT_TRUE(hvtest::SideBySide(shots).save(hvtest::BuildFilePath("dialogs-hv680-labels.png")));
    const TControl* view = window->ViewImage;
    // The point lies two pixels inside the view's corner, on background and clear of the text.
    // TColor 0x277FFF is red FF, green 7F, blue 27.
    EXPECT_EQ(QColor(shots[1].pixel(view->Left() + 2, view->Top() + 2)), QColor(0xFF, 0x7F, 0x27)) << "matrix orange";
}

// Online: the label goes to the link as a remote synchronisation, matrix
// labels as system data; the other kinds' data the link keeps on the PC.
class MtxLabelOnlineTest : public OnlineLabelTest {};

TEST_F(MtxLabelOnlineTest, SetAndClearHandTheLabelToTheLink) {
    MakeDefaultImage(MODEL_KIND_HV680);
    GetAppData()->ConnectMode = CONNECT_MODE_ONLINE;
    TFmMtxLabelWin window(nullptr);
    window.CtrlCmbChKind->SetItemIndex(3);
    window.CtrlCmbChKindChange(window.CtrlCmbChKind);
    // Drops what the mixer received up to here, so the counts below belong to this Set.
    mixer->ClearReceived();
    window.CtlBtnConfirmClick(window.CtlBtnConfirm);
    hvtest::BoxRecorder yes(mrYes);
    window.CtlBtnSetClick(window.CtlBtnSet);
    EXPECT_TRUE(window.Saved()) << "transferred";
    ASSERT_EQ(mixer->ReceivedOf(0x2011).size(), 1u) << "one mode change";
    EXPECT_EQ(mixer->ReceivedOf(0x1020).size(), 1u) << "the system data";
    EXPECT_TRUE(commLog.Has("[Send]mode-chg(remote)"));
    EXPECT_FALSE(Link()->ModeChangeRunning());

    // Clear of an input label: the link keeps that data on the PC, starts no
    // mode change, and the window neither waits nor counts it registered.
    window.CtrlCmbChKind->SetItemIndex(0);
    window.CtrlCmbChKindChange(window.CtrlCmbChKind);
    window.CtlBtnConfirmClick(window.CtlBtnConfirm);
    ASSERT_FALSE(window.Saved());
    window.CtlBtnClearClick(window.CtlBtnClear);
    EXPECT_FALSE(window.Saved());
    EXPECT_TRUE(commLog.Has("kept on the PC"));
    ASSERT_TRUE(Drained());
    // The count is taken after draining, so a mode change started by Clear would have arrived and
    // made it two.
    EXPECT_EQ(mixer->ReceivedOf(0x2011).size(), 1u);
    // One recorder spans both actions, so the list also proves that neither brought a further box:
    // 7084 belongs to Set and 7085 to Clear.
    EXPECT_EQ(Texts(yes), (std::vector<std::string>{Text(7084), Text(7085)}));
}

}  // namespace
