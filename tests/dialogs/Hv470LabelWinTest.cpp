// The HV470 channel label editor: the entry bytes it writes (blank rows, the
// one-bit picture, the two RGB 5-6-5 colour words) for names, files and
// colours; a channel without a label drawn from its name; the kinds' entries;
// the file checks; the colour picker's part; the pending-edit questions; and
// online, that nothing goes to the mixer, which takes no labels.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <array>
#include <memory>

#include "Colorpickerwin.h"
#include "GuiInput.h"
#include "Hv470mtxlabelwin.h"
#include "Hvutilapi.h"
#include "LabelWinFixture.h"
#include "Labelpicture.h"
#include "Mixerdatahv470.h"
#include "TextFitGrab.h"

using namespace labeltest;

namespace {

using Entry = std::array<uint8_t, kHv470LabelBytes>;

uint8_t* EntryOf(int kind, int ch) {
    if (kind == 3) return GetSysDataHv470()->LabelImage + 836 * (ch - 1);
    const int n = kind == 0 ? ch - 1 : kind == 1 ? ch + 47 : 64;
    return reinterpret_cast<uint8_t*>(&GetSysData2Hv470()->Label) + 836 * n;
}
Entry Read(const uint8_t* p) {
    Entry e;
    std::memcpy(e.data(), p, e.size());
    return e;
}

// The entry bytes as the label format lays them out, built pixel by pixel:
// `background(x, y)` for each of the 64 x 38 pixels, then the two words.
Entry Expected(const std::function<bool(int x, int y)>& background, uint16_t bgWord, uint16_t iconWord) {
    Entry e;
    e.fill(0xFF);
    for (int y = 0; y < 38; ++y)
        for (int x = 0; x < 64; ++x)
            if (!background(x, y)) e[8 + y * 8 + x / 8] &= static_cast<uint8_t>(~(0x80 >> (x % 8)));
    e[320] = bgWord >> 8;
    e[321] = bgWord & 0xFF;
    e[322] = iconWord >> 8;
    e[323] = iconWord & 0xFF;
    return e;
}

// The name as the library draws it on a label, pixel by pixel: a pixel
// nearer the icon colour than the background is an icon pixel.
std::function<bool(int, int)> DrawnName(const UnicodeString& name, TColor bg, TColor icon) {
    auto canvas = std::make_shared<TBitmap>(64, 38);
    canvas->Canvas()->Brush()->SetColor(bg);
    canvas->Canvas()->FillRect(Rect(0, 0, 64, 38));
    HvutilTextOut(canvas.get(), name, 12, icon, 3);
    auto near = [](QRgb p, TColor c) {
        const int dr = qRed(p) - (c & 0xFF), dg = qGreen(p) - ((c >> 8) & 0xFF), db = qBlue(p) - ((c >> 16) & 0xFF);
        return dr * dr + dg * dg + db * db;
    };
    return [canvas, bg, icon, near](int x, int y) {
        const QRgb p = canvas->Image().pixel(x, y);
        return near(p, bg) <= near(p, icon);
    };
}

void SetName(int consoleCh, const char* name) {
    char* slot = GetCurDataHv470()->ChName[consoleCh];
    std::memset(slot, 0, 8);
    std::memcpy(slot, name, std::strlen(name));
}

class Hv470LabelWinTest : public ::testing::Test, public LabelWinDriver<TFmHV470MtxLabelWin> {
protected:
    void SetUp() override {
        AllocGlobalData();
        MakeDefaultImage(MODEL_KIND_HV470);
        InitCmbItemCache();
        picker = std::make_unique<TFmColorPickerWin>(nullptr);
    }
    void TearDown() override {
        window.reset();
        picker.reset();
        FreeGlobalData();
    }
    // The operator picks cell `cell` of the colour picker for the icon or the background.
    void PickColor(bool icon, int cell, bool ok = true) {
        QTimer::singleShot(0, [this, cell, ok] {
            picker->ColorCellClick(picker->Cell(cell));
            picker->SetModalResult(ok ? mrOk : mrCancel);
        });
        if (icon) window->ShapeFontColorOnMouseDown(window->ShapeFontColor, mbLeft, {}, 1, 1);
        else window->ShapeBGColorOnMouseDown(window->ShapeBGColor, mbLeft, {}, 1, 1);
    }

    std::unique_ptr<TFmColorPickerWin> picker;
};

TEST(Hv470LabelColours, Rgb565BothWays) {
    struct Case {
        TColor color;
        uint16_t word;
        TColor back;
    };
    const Case cases[] = {
        {0xE8A200, 0x051D, 0xEFA000},  // bus background: red 0x00, green 0xA0, blue 0xEF again
        {0x277FFF, 0xFBE4, 0x207FFF}, {0xFFFFFF, 0xFFFF, 0xFFFFFF}, {0x000000, 0x0000, 0x000000},
        {0x0000FF, 0xF800, 0x0000FF}, {0x00FF00, 0x07E0, 0x00FF00}, {0xFF0000, 0x001F, 0xFF0000},
        {0xA03070, 0x7194, 0xA03070}, {0x4CB122, 0x2589, 0x4FB020},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.color);
        EXPECT_EQ(ColorToRgb565(c.color), c.word);
        EXPECT_EQ(Rgb565ToColor(c.word), c.back);
    }
}

// The entry bytes for names on each kind's channel, after a Clear (default
// colours) and after a Set with colours chosen in the picker.
TEST_F(Hv470LabelWinTest, EntryBytesForNamesAndColours) {
    struct Case {
        int kind, ch, console;
        const char* name;
        uint16_t defaultBg;    // the kind's background as stored
        int iconCell, bgCell;  // cells picked before Set
        uint16_t iconWord, bgWord;
    };
    const Case cases[] = {
        {0, 1, 0, "VOX", 0xFFFF, 6, 1, 0xF81F, 0x0000},     // fuchsia on black
        {1, 3, 50, "BUS3", 0x051D, 1, 7, 0x0000, 0xFFE0},   // black on yellow
        {2, 1, 83, "MAIN", 0x051D, 0, 9, 0xFFFF, 0x7194},   // white on purple
        {3, 16, 82, "MX16", 0xFBE4, 2, 4, 0x001F, 0x07FF},  // blue on aqua
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetName(c.console, c.name);
        Open();
        Choose(c.kind, c.ch);
        hvtest::BoxRecorder yes(mrYes);
        window->CtlBtnClearClick(window->CtlBtnClear);
        const TColor defaultBg = TFmHV470MtxLabelWin::DefaultBackground(c.kind);
        const auto drawn = DrawnName(c.name, defaultBg, clBlack);
        EXPECT_EQ(Read(EntryOf(c.kind, c.ch)), Expected(drawn, c.defaultBg, 0x0000));
        PickColor(true, c.iconCell);
        PickColor(false, c.bgCell);
        EXPECT_TRUE(window->CtlBtnSet->Enabled()) << "a changed colour can be set";
        window->CtlBtnSetClick(window->CtlBtnSet);
        // The picture keeps its pixels; only the colours change.
        EXPECT_EQ(Read(EntryOf(c.kind, c.ch)), Expected(drawn, c.bgWord, c.iconWord));
        EXPECT_EQ(Texts(yes), (std::vector<std::string>{Text(7085), Text(7084)}));
        int icons = 0;
        for (int y = 0; y < 38; ++y)
            for (int x = 0; x < 64; ++x) icons += !drawn(x, y);
        EXPECT_GT(icons, 20) << "the name is drawn";
        window.reset();
    }
}

TEST_F(Hv470LabelWinTest, UnsetLabelDrawsTheNameInTheKindsColours) {
    struct Case {
        int kind, ch, console;
        const char* name;
        TColor background;
    };
    const Case cases[] = {
        {0, 48, 47, "IN48", 0xFFFFFF},
        {1, 1, 48, "B1", 0xE8A200},
        {2, 1, 83, "LR", 0xE8A200},
        {3, 1, 67, "MTX1", 0x277FFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetName(c.console, c.name);
        // Unset by its colour bytes alone, whatever its picture bytes hold.
        std::memset(EntryOf(c.kind, c.ch), 0x00, 320);
        Open();
        Choose(c.kind, c.ch);
        EXPECT_EQ(window->LabelBGColorView->Color(), c.background);
        EXPECT_EQ(window->LabelFontColorView->Color(), clBlack);
        const auto drawn = DrawnName(c.name, c.background, clBlack);
        const QImage shown = window->ViewImage->Picture()->Bitmap()->Image();
        ASSERT_EQ(shown.size(), QSize(64, 38));
        EXPECT_EQ(window->ViewImage->Width(), 64);
        EXPECT_EQ(window->Label4->Height(), 38);
        const QRgb bg = qRgb(c.background & 0xFF, (c.background >> 8) & 0xFF, c.background >> 16);
        for (int y = 0; y < 38; ++y)
            for (int x = 0; x < 64; ++x)
                ASSERT_EQ(shown.pixel(x, y) & 0xFFFFFF, (drawn(x, y) ? bg : qRgb(0, 0, 0)) & 0xFFFFFF) << x << "," << y;
        EXPECT_EQ(Read(EntryOf(c.kind, c.ch))[320], 0x7F) << "showing writes nothing";
        window.reset();
    }
}

TEST_F(Hv470LabelWinTest, StoredColoursComeBackThroughRgb565) {
    Open();
    Choose(1, 2);
    hvtest::BoxRecorder yes(mrYes);
    window->CtlBtnClearClick(window->CtlBtnClear);
    const Entry stored = Read(EntryOf(1, 2));
    EXPECT_EQ((std::array<int, 4>{stored[320], stored[321], stored[322], stored[323]}),
              (std::array<int, 4>{0x05, 0x1D, 0x00, 0x00}));
    window.reset();
    Open();
    Choose(1, 2);
    EXPECT_EQ(window->LabelBGColorView->Color(), 0xEFA000) << "red 0x00, green 0xA0, blue 0xEF";
    // The picker has no cell of that colour: it keeps its choice, and OK gives it.
    picker->SetColor(0x00FF00);
    PickColor(false, 3);
    EXPECT_EQ(window->LabelBGColorView->Color(), 0x00FF00);
}

TEST_F(Hv470LabelWinTest, OpenedFilesAndTheirChecks) {
    const std::string corner =
        WriteImage(MonoImage(64, 38, [](int x, int y) { return x == 0 && y == 0; }), "l-corner.bmp");
    const std::string diagonal =
        WriteImage(MonoImage(64, 38, [](int x, int y) { return x == y || x == 63; }), "l-diag.bmp");
    QImage colour(64, 38, QImage::Format_RGB32);
    colour.fill(Qt::white);
    const std::string rgb = WriteImage(colour, "l-rgb.bmp");
    const std::string tall = WriteImage(MonoImage(64, 39, [](int, int) { return false; }), "l-tall.bmp");
    const std::string wide = WriteImage(MonoImage(65, 38, [](int, int) { return false; }), "l-wide.bmp");
    const std::string junk = WriteJunkFile("l-junk.bmp");

    struct Case {
        std::string path;
        int refusal;  // 0 accepted
        std::function<bool(int, int)> background;
    };
    const Case cases[] = {
        {corner, 0, [](int x, int y) { return !(x == 0 && y == 0); }},
        {diagonal, 0, [](int x, int y) { return !(x == y || x == 63); }},
        {rgb, 7087, nullptr},
        {tall, 7087, nullptr},
        {wide, 7087, nullptr},
        {junk, 7083, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Open();
        Choose(3, 5);
        const Entry before = Read(EntryOf(3, 5));
        {
            hvtest::BoxRecorder boxes(mrOk);
            OpenFile(c.path);
            if (c.refusal) {
                EXPECT_EQ(Texts(boxes), std::vector<std::string>{Text(c.refusal)});
                EXPECT_TRUE(window->Saved());
                EXPECT_FALSE(window->CtlBtnSet->Enabled());
                EXPECT_TRUE(window->CtlEditFilePath->Text().IsEmpty());
                window.reset();
                continue;
            }
            EXPECT_TRUE(boxes.boxes.empty());
        }
        EXPECT_FALSE(window->Saved());
        EXPECT_TRUE(window->CtlBtnSet->Enabled());
        EXPECT_EQ(window->CtlEditFilePath->Text().ToUtf8(), c.path);
        EXPECT_EQ(Read(EntryOf(3, 5)), before) << "opening writes nothing";
        hvtest::BoxRecorder yes(mrYes);
        window->CtlBtnSetClick(window->CtlBtnSet);
        EXPECT_EQ(Read(EntryOf(3, 5)), Expected(c.background, 0xFBE4, 0x0000));
        window.reset();
    }
}

TEST_F(Hv470LabelWinTest, TopLeftIconPixelInBytes) {
    const std::string corner = WriteImage(MonoImage(64, 38, [](int x, int y) { return x == 0 && y == 0; }), "l-tl.bmp");
    Open();
    Choose(0, 7);
    OpenFile(corner);
    hvtest::BoxRecorder yes(mrYes);
    window->CtlBtnSetClick(window->CtlBtnSet);
    const Entry e = Read(EntryOf(0, 7));
    for (int i = 0; i < 8; ++i) EXPECT_EQ(e[i], 0xFF) << i;
    EXPECT_EQ(e[8], 0x7F);
    for (int i = 9; i < 320; ++i) ASSERT_EQ(e[i], 0xFF) << i;
    EXPECT_EQ(e[320], 0xFF) << "white background";
    EXPECT_EQ(GetSysData2Hv470()->Label.LabelData[836 * 6 + 324], 0x7F) << "bytes past 323 untouched";
}

// Each kind's channels write their own entry and no other byte.
TEST_F(Hv470LabelWinTest, KindsWriteTheirOwnEntries) {
    struct Case {
        int kind, ch;
        bool systemData;  // the system data (matrices) or the second system data
        int entry;
    };
    const Case cases[] = {{0, 1, false, 0},  {0, 48, false, 47}, {1, 1, false, 48}, {1, 16, false, 63},
                          {2, 1, false, 64}, {3, 1, true, 0},    {3, 16, true, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << "/" << c.ch);
        MakeDefaultImage(MODEL_KIND_HV470);
        Open();
        Choose(c.kind, c.ch);
        EXPECT_EQ(window->CtlSpinMtxCh->Enabled(), c.kind != 2);
        const hvtest::Bytes sys = BytesOf(*GetSysDataHv470());
        const hvtest::Bytes sys2 = BytesOf(*GetSysData2Hv470());
        hvtest::BoxRecorder yes(mrYes);
        window->CtlBtnClearClick(window->CtlBtnClear);
        const hvtest::Bytes& same = c.systemData ? sys2 : sys;
        EXPECT_EQ(c.systemData ? BytesOf(*GetSysData2Hv470()) : BytesOf(*GetSysDataHv470()), same);
        const hvtest::Bytes after = c.systemData ? BytesOf(*GetSysDataHv470()) : BytesOf(*GetSysData2Hv470());
        const hvtest::Bytes& was = c.systemData ? sys : sys2;
        const size_t start = (c.systemData ? 277 : 334) + 836 * c.entry;
        for (size_t i = 0; i < after.size(); ++i)
            if (i < start || i >= start + 324) {
                ASSERT_EQ(after[i], was[i]) << i;
            }
        EXPECT_NE(after[start + 320], 0x7F) << "the entry holds a label now";
        window.reset();
    }
}

TEST_F(Hv470LabelWinTest, NoValidChannelDoesNothing) {
    Open();
    Choose(1, 9);
    // A typed number out of range goes back; only an emptied box names no channel.
    window->CtlSpinMtxCh->SetText("x");
    EXPECT_EQ(window->CtlSpinMtxCh->Text().ToUtf8(), "9");
    window->CtlSpinMtxCh->SetText("");
    EXPECT_FALSE(window->HasValidCh());
    const hvtest::Bytes sys2 = BytesOf(*GetSysData2Hv470());
    hvtest::BoxRecorder yes(mrYes);
    window->CtlBtnSetClick(window->CtlBtnSet);
    window->CtlBtnClearClick(window->CtlBtnClear);
    EXPECT_TRUE(window->CtlSpinMtxCh->Text().IsEmpty());
    EXPECT_TRUE(yes.boxes.empty());
    EXPECT_EQ(BytesOf(*GetSysData2Hv470()), sys2);
}

TEST_F(Hv470LabelWinTest, PendingEditAsksBeforeItIsLeft) {
    const std::string file = WriteImage(MonoImage(64, 38, [](int x, int) { return x < 8; }), "l-pending.bmp");
    Open();
    Choose(0, 3);
    OpenFile(file);
    ASSERT_FALSE(window->Saved());
    {  // No: the channel stays.
        hvtest::BoxRecorder no(mrNo);
        window->CtlSpinMtxCh->SetText("4");
        EXPECT_EQ(Texts(no), std::vector<std::string>{Text(7080)});
        EXPECT_EQ(window->CtlSpinMtxCh->Text().ToUtf8(), "3");
        window->CtrlCmbChKind->SetItemIndex(3);
        window->CtrlCmbChKindChange(window->CtrlCmbChKind);
        EXPECT_EQ(window->CtrlCmbChKind->ItemIndex(), 0);
        TCloseAction action = caHide;
        window->FormClose(window.get(), action);
        EXPECT_EQ(action, caNone);
        EXPECT_EQ(Texts(no), (std::vector<std::string>{Text(7080), Text(7080), Text(7081)}));
    }
    {  // Set offline: the image has it, the edit still counts as pending.
        hvtest::BoxRecorder yes(mrYes);
        window->CtlBtnSetClick(window->CtlBtnSet);
        EXPECT_FALSE(window->Saved());
        EXPECT_EQ(EntryOf(0, 3)[8], 0x00);
        // Yes: the channel changes and the edit is dropped.
        window->CtlSpinMtxCh->SetText("4");
        EXPECT_EQ(Texts(yes), (std::vector<std::string>{Text(7084), Text(7080)}));
        EXPECT_TRUE(window->Saved());
        EXPECT_FALSE(window->CtlBtnSet->Enabled());
        EXPECT_TRUE(window->CtlEditFilePath->Text().IsEmpty());
    }
    // An out-of-range number goes back to the last channel.
    window->CtlSpinMtxCh->SetText("49");
    EXPECT_EQ(window->CtlSpinMtxCh->Text().ToUtf8(), "4");
    // A colour cancelled in the picker changes nothing.
    PickColor(true, 5, false);
    EXPECT_EQ(window->LabelFontColorView->Color(), clBlack);
    EXPECT_FALSE(window->CtlBtnSet->Enabled());
    // The same colour picked again changes nothing either.
    PickColor(true, 1);
    EXPECT_FALSE(window->CtlBtnSet->Enabled());
    PickColor(true, 5);
    EXPECT_TRUE(window->CtlBtnSet->Enabled());
    EXPECT_TRUE(window->Saved()) << "a colour is not an edit that asks";
}

TEST_F(Hv470LabelWinTest, OutsideChangesReachTheShownLabel) {
    Open();
    Choose(3, 1);
    const THv470LabelBits before = window->ShownBits();
    THv470LabelBits stripes;
    for (int y = 0; y < 38; y += 2) stripes.SetRow(y, 0);
    WriteHv470LabelEntry(EntryOf(3, 1), stripes, 0x0000FF, 0xFFFFFF);
    EXPECT_EQ(window->UpdateView(0), 0);
    EXPECT_EQ(window->ShownBits(), before);
    window->SetColorView(0);
    EXPECT_EQ(window->UpdateView(67), 1);
    EXPECT_EQ(window->ShownBits(), stripes);
    EXPECT_EQ(window->LabelBGColorView->Color(), 0x0000FF);
    EXPECT_EQ(window->LabelFontColorView->Color(), 0xFFFFFF);
    window->SetColorView(1);
    EXPECT_EQ(window->LabelBGColorView->Color(), 0x277FFF);
    EXPECT_EQ(window->LabelFontColorView->Color(), clBlack);
}

TEST_F(Hv470LabelWinTest, Gallery) {
    SetName(48, "BUS1");
    SetName(67, "MTX1");
    // The window shows the file's path in its field, where every text must
    // fit: a short path, the same in every checkout and build folder (one in
    // the build folder fitted only a short one).
    QTemporaryDir shortFolder("/tmp/hv-XXXXXX");
    ASSERT_TRUE(shortFolder.isValid());
    const QString ringFile = shortFolder.filePath("l-ring.bmp");
    ASSERT_TRUE(MonoImage(64, 38, [](int x, int y) {
                    const int dx = x - 32, dy = y - 19;
                    return dx * dx + dy * dy < 15 * 15 && dx * dx + dy * dy > 10 * 10;
                }).save(ringFile, "BMP"));
    const std::string file = ringFile.toStdString();
    std::vector<QImage> shots;
    Open();
    Choose(1, 1);
    hvtest::ShowActive(window.get());
    shots.push_back(hvtest::GrabTextsWhole(window.get(), "Hv470LabelWinTest window"));
    Choose(3, 1);
    OpenFile(file);
    PickColor(false, 7);
    shots.push_back(hvtest::GrabTextsWhole(window.get(), "Hv470LabelWinTest window"));
    ASSERT_TRUE(hvtest::SideBySide(shots).save(hvtest::BuildFilePath("dialogs-hv470-labels.png")));
    const QImage& ring = shots[1];
    const TControl* view = window->ViewImage;
    EXPECT_EQ(QColor(ring.pixel(view->Left() + 1, view->Top() + 1)), QColor(255, 255, 0)) << "yellow background";
    EXPECT_EQ(QColor(ring.pixel(view->Left() + 32, view->Top() + 19 - 12)), QColor(Qt::black)) << "black ring";
}

// Online, the mixer is sent nothing: no request carries a label. The image
// has it, and the edit stays marked as not registered.
class Hv470LabelOnlineTest : public OnlineLabelTest {};

TEST_F(Hv470LabelOnlineTest, SetAndClearSendNothingAndStayUnregistered) {
    MakeDefaultImage(MODEL_KIND_HV470);
    GetAppData()->ConnectMode = CONNECT_MODE_ONLINE;
    TFmColorPickerWin picker(nullptr);
    const std::string file =
        WriteImage(MonoImage(64, 38, [](int x, int y) { return (x + y) % 3 == 0; }), "l-online.bmp");
    TFmHV470MtxLabelWin window(nullptr);
    window.CtrlCmbChKind->SetItemIndex(3);
    window.CtrlCmbChKindChange(window.CtrlCmbChKind);
    mixer->ClearReceived();
    {
        FileAnswer answer(file);
        window.CtlBtnOpenClick(window.CtlBtnOpen);
    }
    hvtest::BoxRecorder yes(mrYes);
    window.CtlBtnSetClick(window.CtlBtnSet);
    EXPECT_EQ(GetSysDataHv470()->LabelImage[8], 0x6D) << "pixels 0, 3 and 6 of the top row are icons";
    EXPECT_FALSE(window.Saved());
    window.CtlBtnClearClick(window.CtlBtnClear);
    ASSERT_TRUE(Drained());
    EXPECT_TRUE(mixer->ReceivedOf(0x2011).empty()) << "no mode change";
    EXPECT_TRUE(mixer->ReceivedOf(0x1020).empty()) << "no system data";
    EXPECT_EQ(Texts(yes), (std::vector<std::string>{Text(7084), Text(7085)}));
    EXPECT_FALSE(window.Saved());
    TCloseAction action = caHide;
    window.FormClose(&window, action);
    EXPECT_EQ(Texts(yes).back(), Text(7081)) << "closing still asks";
}

}  // namespace
