/*
 * Paints the main window's pictures with QPainter and lists them, together with the version block,
 * in one resource table. The tool bar's strips are built cell by cell: Key paints the button face,
 * then an icon or a caption goes on top. An icon function gets only a box and an ink, so the same
 * drawing serves all four button states. Names, sizes and cell order are what the users of the
 * resources rely on, so a change to a strip's layout has to be matched where its cells are picked.
 */
#include "WindowArt.h"

#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <functional>

#include "Artwork.h"
#include "Consolecolor.h"
#include "Version.h"

namespace {

const QColor kPanel = ToQColor(kConsoleColor);  // the tool bar's colour
const QColor kKey(70, 74, 76);                  // a button face
const QColor kKeyDown(28, 30, 31);
const QColor kIcon(200, 202, 204);
const QColor kIconDown(255, 128, 0);  // the tabs' orange
const QColor kIconOff(104, 108, 110);

// Sized in pixels rather than points, so the text keeps its proportion to the fixed-size bitmaps
// whatever the screen's resolution is.
QFont ArtFont(int pixels, bool bold = false) {
    QFont f("Tahoma");
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

// One glyph cell: a key face with a bevel and an icon in the cell's colour.
using IconFn = std::function<void(QPainter&, const QRectF& box, const QColor& ink)>;

// An unpressed key runs from lighter at the top to darker at the bottom with bright top and left
// edges; a pressed one reverses both, which makes it look sunken. The bottom and right edges are
// drawn last, so they win the corners they share with the other two.
void Key(QPainter& p, const QRect& cell, bool down) {
    QLinearGradient g(cell.topLeft(), cell.bottomLeft());
    g.setColorAt(0, down ? kKeyDown : kKey.lighter(115));
    g.setColorAt(1, down ? kKeyDown.lighter(120) : kKey.darker(115));
    p.fillRect(cell, g);
    p.setPen(down ? QColor(12, 12, 12) : QColor(110, 114, 116));
    p.drawLine(cell.topLeft(), cell.topRight());
    p.drawLine(cell.topLeft(), cell.bottomLeft());
    p.setPen(down ? QColor(70, 72, 74) : QColor(24, 25, 26));
    p.drawLine(cell.bottomLeft(), cell.bottomRight());
    p.drawLine(cell.topRight(), cell.bottomRight());
}

// Four cells: up, down, pressed, disabled.
QImage ToolGlyph(int w, int h, const IconFn& icon) {
    QImage img(w * 4, h, QImage::Format_RGB32);
    img.fill(kPanel);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // One ink for each cell, in the order up, down, pressed, disabled. Down and pressed share
    // theirs and differ only by the icon's shift below.
    const QColor inks[4] = {kIcon, kIconDown, kIconDown, kIconOff};
    for (int c = 0; c < 4; ++c) {
        // The face is one pixel smaller than the cell both ways, which leaves a line of panel
        // colour between neighbouring cells and along the bottom.
        QRect cell(c * w, 0, w - 1, h - 1);
        Key(p, cell, c == 1 || c == 2);
        // The comparison adds 1 for the pressed cell, moving its icon one pixel right and down.
        // For a 27 x 27 cell the box measures 16 x 16 and starts 5 pixels in.
        QRectF box(cell.left() + 5 + (c == 2), cell.top() + 5 + (c == 2), w - 11, h - 11);
        icon(p, box, inks[c]);
    }
    return img;
}

// The path climbs over a tab six pixels wide, slopes down two pixels to the body's top edge and
// runs round the box; the extra line at 8 marks the front flap. These offsets are fixed pixels,
// chosen against the 16 x 16 box and not scaled with it.
void FolderIcon(QPainter& p, const QRectF& b, const QColor& ink) {
    QPainterPath path;
    path.moveTo(b.left(), b.top() + 3);
    path.lineTo(b.left() + 6, b.top() + 3);
    path.lineTo(b.left() + 8, b.top() + 5);
    path.lineTo(b.right(), b.top() + 5);
    path.lineTo(b.right(), b.bottom() - 1);
    path.lineTo(b.left(), b.bottom() - 1);
    path.closeSubpath();
    p.setPen(QPen(ink, 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.drawLine(QPointF(b.left(), b.top() + 8), QPointF(b.right(), b.top() + 8));
}

// The outline is inset by half a pixel to keep the stroke near the box. In a 16 x 16 box the
// filled shutter is 8 wide and 5 high, and the open label below is 10 x 6 and ends one pixel above
// the bottom.
void DiskIcon(QPainter& p, const QRectF& b, const QColor& ink) {
    p.setPen(QPen(ink, 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawRect(b.adjusted(0.5, 0.5, -0.5, -0.5));
    p.setBrush(ink);
    p.drawRect(QRectF(b.left() + 4, b.top() + 1, b.width() - 8, 5));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(b.left() + 3, b.center().y() + 1, b.width() - 6, b.height() / 2 - 2));
}

void PatchIcon(QPainter& p, const QRectF& b, const QColor& ink) {
    p.setPen(QPen(ink, 1.2));
    for (int i = 0; i < 4; ++i) {
        // Dividing by 3 spreads four lines from one pixel inside one edge to one pixel inside the
        // other: 1, 5.67, 10.33 and 15 in a box 16 wide. The two dots use the same formula, so
        // they sit exactly on crossings of the inner lines.
        double x = b.left() + 1 + i * (b.width() - 2) / 3.0;
        double y = b.top() + 1 + i * (b.height() - 2) / 3.0;
        p.drawLine(QPointF(x, b.top()), QPointF(x, b.bottom()));
        p.drawLine(QPointF(b.left(), y), QPointF(b.right(), y));
    }
    p.setBrush(ink);
    p.drawEllipse(QPointF(b.left() + 1 + (b.width() - 2) / 3.0, b.top() + 1 + 2 * (b.height() - 2) / 3.0), 2, 2);
    p.drawEllipse(QPointF(b.left() + 1 + 2 * (b.width() - 2) / 3.0, b.top() + 1 + (b.height() - 2) / 3.0), 2, 2);
}

void SendIcon(QPainter& p, const QRectF& b, const QColor& ink) {
    p.setPen(QPen(ink, 1.6));
    p.setBrush(ink);
    for (int i = 0; i < 2; ++i) {
        double y = b.top() + 4 + i * 8;
        // The shaft stops 4 pixels short of the tip while the head is 5 long, so the two overlap
        // and no gap shows between them.
        p.drawLine(QPointF(b.left(), y), QPointF(b.right() - 4, y));
        QPolygonF head;
        head << QPointF(b.right(), y) << QPointF(b.right() - 5, y - 3) << QPointF(b.right() - 5, y + 3);
        p.drawPolygon(head);
    }
}

void StripsIcon(QPainter& p, const QRectF& b, const QColor& ink, int strips) {
    p.setPen(QPen(ink, 1.2));
    const double pitch = b.width() / strips;
    for (int i = 0; i < strips; ++i) {
        double x = b.left() + pitch * i + pitch / 2;
        p.drawLine(QPointF(x, b.top()), QPointF(x, b.bottom()));
        // Multiplying by 5 and wrapping at 9 staggers the caps without a table: four strips get
        // offsets 0, 5, 1 and 6 below the first position.
        double capY = b.top() + 3 + ((i * 5) % 9);
        p.setBrush(ink);
        // The cap's half width follows the pitch but stops at 3. Four strips in a 16 pixel box
        // have a pitch of 4 and caps 3 wide, one pixel apart; a single strip gets a cap 6 wide.
        p.drawRect(QRectF(x - std::min(pitch / 2 - 0.5, 3.0), capY, 2 * std::min(pitch / 2 - 0.5, 3.0), 3));
    }
}

void MeterIcon(QPainter& p, const QRectF& b, const QColor& ink) {
    p.setPen(Qt::NoPen);
    const double heights[4] = {0.55, 0.9, 0.7, 0.4};
    for (int i = 0; i < 4; ++i) {
        // In a box 16 wide each bar is 3 wide and the step is 4.3, so the fourth ends at 15.9,
        // just inside the box. Changing the gap of 1.3 can push it out.
        double w = b.width() / 4 - 1;
        double h = b.height() * heights[i];
        p.setBrush(ink);
        p.drawRect(QRectF(b.left() + i * (w + 1.3), b.bottom() - h, w, h));
    }
}

// The online button: "OFFLINE" up, a lit "ONLINE" down and pressed, dim when disabled.
QImage OnlineGlyph() {
    const int w = 97, h = 24;
    QImage img(w * 4, h, QImage::Format_RGB32);
    img.fill(kPanel);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    for (int c = 0; c < 4; ++c) {
        QRect cell(c * w, 0, w - 1, h - 1);
        const bool on = c == 1 || c == 2;
        Key(p, cell, on);
        QRectF lamp(cell.left() + 8, cell.top() + 8, 8, 8);
        p.setPen(Qt::NoPen);
        p.setBrush(on ? QColor(60, 220, 80) : c == 3 ? QColor(60, 62, 62) : QColor(90, 30, 26));
        p.drawEllipse(lamp);
        p.setFont(ArtFont(12, true));
        p.setPen(on ? QColor(120, 240, 130) : c == 3 ? kIconOff : kIcon);
        // The caption starts to the right of the lamp, at 20, and is 71 wide, which leaves 5
        // pixels free at the right of the 96 pixel face.
        p.drawText(QRectF(cell.left() + 20, cell.top(), w - 26, h - 1), Qt::AlignCenter, on ? "ONLINE" : "OFFLINE");
    }
    return img;
}

// A mute-group button: off, then lit red. The caption is drawn over it.
QImage MuteGlyph() {
    const int w = 31, h = 19;
    QImage img(w * 2, h, QImage::Format_RGB32);
    img.fill(kPanel);
    QPainter p(&img);
    for (int c = 0; c < 2; ++c) {
        QRect cell(c * w, 0, w - 1, h - 1);
        QLinearGradient g(cell.topLeft(), cell.bottomLeft());
        g.setColorAt(0, c ? QColor(250, 80, 60) : QColor(150, 154, 156));
        g.setColorAt(1, c ? QColor(190, 30, 20) : QColor(110, 114, 116));
        p.fillRect(cell, g);
        p.setPen(QColor(20, 20, 20));
        // A one-pixel outline drawn with drawRect reaches one pixel beyond the rectangle's width
        // and height, so the 30 x 18 face and its border together fill the whole 31 x 19 cell.
        p.drawRect(cell);
    }
    return img;
}

// Two columns only: a dark one on the outside and a lighter one beside it, which read as a raised
// edge.
QImage TabFrameLeft() {
    QImage img(2, 27, QImage::Format_RGB32);
    img.fill(QColor(20, 21, 22));
    for (int y = 0; y < 27; ++y) img.setPixelColor(1, y, QColor(96, 100, 102));
    return img;
}

// The banner across the top of the console: the panel's dark metal behind
// the title and the bars. Below them, from where the views stand (y 63), it
// is the console's black, so that where no view covers the client area (right
// of the half-width MATRIX view, the margins) nothing of it shows.
QImage Banner() {
    const int w = 1097, h = 105, bars = 63;
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::black);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, bars);
    g.setColorAt(0, QColor(58, 62, 64));
    g.setColorAt(1, QColor(36, 38, 40));
    // Only rows 0 to 62 get the gradient; the rows below keep the black fill, which therefore has
    // to come first.
    p.fillRect(QRect(0, 0, w, bars), g);
    return img;
}

QImage SideBar() {
    QImage img(6, 753, QImage::Format_RGB32);
    // No fill is needed first, although a new QImage holds undefined pixels, because the gradient
    // is painted over the entire picture.
    QPainter p(&img);
    QLinearGradient g(0, 0, 6, 0);
    g.setColorAt(0, QColor(22, 23, 24));
    g.setColorAt(0.5, QColor(70, 74, 76));
    g.setColorAt(1, QColor(22, 23, 24));
    p.fillRect(img.rect(), g);
    return img;
}

// The splash picture: the product's name over a row of faders.
QImage Splash() {
    const int w = 390, h = 380;
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, QColor(44, 47, 49));
    g.setColorAt(1, QColor(10, 11, 12));
    p.fillRect(img.rect(), g);
    p.setPen(QColor(255, 128, 0));
    // With antialiasing on, the half-pixel offset puts the one-pixel border on pixel centres, so
    // it stays sharp instead of smearing over two rows.
    p.drawRect(QRectF(0.5, 0.5, w - 1.0, h - 1.0));
    for (int i = 0; i < 12; ++i) {
        const double x = 45 + i * 27;
        p.setPen(QPen(QColor(90, 94, 96), 2));
        p.drawLine(QPointF(x, 170), QPointF(x, 320));
        // The steps of 37 wrapped at 110 scatter the caps: 190, 227, 264, then 191 for the fourth.
        // The twelve stay between 190 and 267, well inside the slots that run from 170 to 320.
        const double cap = 190 + ((i * 37) % 110);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(200, 202, 204));
        p.drawRoundedRect(QRectF(x - 8, cap, 16, 10), 2, 2);
        p.setBrush(QColor(255, 128, 0));
        p.drawRect(QRectF(x - 8, cap + 4, 16, 2));
    }
    p.setPen(QColor(236, 238, 240));
    p.setFont(ArtFont(30, true));
    p.drawText(QRectF(0, 40, w, 40), Qt::AlignHCenter, "VELOR");
    p.setFont(ArtFont(20, true));
    p.drawText(QRectF(0, 86, w, 28), Qt::AlignHCenter, "ZQ-HV470/470VOK");
    p.setPen(QColor(255, 128, 0));
    p.setFont(ArtFont(15));
    p.drawText(QRectF(0, 118, w, 24), Qt::AlignHCenter, "Controller");
    p.setPen(QColor(150, 154, 156));
    p.setFont(ArtFont(11));
    p.drawText(QRectF(0, 340, w, 20), Qt::AlignHCenter, "Starting...");
    return img;
}

// The version window's icon: a small console.
QImage VersionIcon() {
    QImage img(32, 32, QImage::Format_RGB32);
    img.fill(QColor(240, 240, 240));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(20, 20, 20));
    p.setBrush(kPanel);
    p.drawRoundedRect(QRectF(2.5, 6.5, 27, 20), 3, 3);
    for (int i = 0; i < 5; ++i) {
        p.setPen(QPen(QColor(160, 164, 166), 1));
        p.drawLine(QPointF(7 + i * 4.5, 10), QPointF(7 + i * 4.5, 23));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 128, 0));
        // Each cap is 3 wide and centred on its slot. The wrap at 8 gives tops of 12, 17, 14, 19
        // and 16, all within the slot from 10 to 23.
        p.drawRect(QRectF(5.5 + i * 4.5, 12 + (i * 5) % 8, 3, 2));
    }
    return img;
}

#ifndef HV_VERSION_MAJOR
// Only the major number is tested above, so a build that defines it has to define the other three
// too. Each pair is packed into one 32-bit word, high half first: 1 and 3 become 0x00010003.
#define HV_VERSION_MAJOR 1
#define HV_VERSION_MINOR 3
#define HV_VERSION_RELEASE 0
#define HV_VERSION_BUILD 0
#endif

// The program's version block.
constexpr VS_FIXEDFILEINFO kVersion = {
    VS_FFI_SIGNATURE,
    VS_FFI_STRUCVERSION,
    (HV_VERSION_MAJOR << 16) | HV_VERSION_MINOR,
    (HV_VERSION_RELEASE << 16) | HV_VERSION_BUILD,
    (HV_VERSION_MAJOR << 16) | HV_VERSION_MINOR,
    (HV_VERSION_RELEASE << 16) | HV_VERSION_BUILD,
    0x3F,
    0,
    0x40004,
    1,
    0,
    0,
    0,
};

}  // namespace

// constinit makes the build fail unless the table is ready before any run-time initialisation, so
// no picture can be painted while the table is set up. The version entry differs from the rest: it
// points straight at its data and gives the size.
constinit const TResourceEntry kWindowArt[] = {
    HV_ART("TabFrameLeft", TabFrameLeft()),
    HV_ART("ToolOnline", OnlineGlyph()),
    HV_ART("ToolOpen", ToolGlyph(27, 27, FolderIcon)),
    HV_ART("ToolSave", ToolGlyph(27, 27, DiskIcon)),
    HV_ART("ToolPatch", ToolGlyph(27, 27, PatchIcon)),
    HV_ART("ToolSend", ToolGlyph(27, 27, SendIcon)),
    HV_ART("ToolSingle",
           ToolGlyph(27, 27, [](QPainter& p, const QRectF& b, const QColor& c) { StripsIcon(p, b, c, 1); })),
    HV_ART("ToolMulti",
           ToolGlyph(27, 27, [](QPainter& p, const QRectF& b, const QColor& c) { StripsIcon(p, b, c, 4); })),
    HV_ART("ToolMeter", ToolGlyph(27, 27, MeterIcon)),
    HV_ART("ToolMuteGroup", MuteGlyph()),
    HV_ART("MainBanner", Banner()),
    HV_ART("MainSide", SideBar()),
    HV_ART("Splash", Splash()),
    HV_ART("VersionIcon", VersionIcon()),
    {RT_VERSION, u"1", &kVersion, sizeof kVersion, nullptr},
};

constinit const std::size_t kWindowArtCount = std::size(kWindowArt);
