#include "Graphics.h"

#include <QStaticText>
#include <map>
#include <mutex>
#include <unordered_map>

#include <QBuffer>
#include <QFontMetrics>
#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <utility>
#include <vector>

#include "DeviceContext.h"
#include "TextDrawWatch.h"

// --- Colours ----------------------------------------------------------------------

namespace {

// The standard desktop theme's values of the system colours, by index.
constexpr COLORREF kSystemColors[] = {
    RGB(200, 200, 200),  // scroll bar
    RGB(0, 0, 0),        // background
    RGB(153, 180, 209),  // active caption
    RGB(191, 205, 219),  // inactive caption
    RGB(240, 240, 240),  // menu
    RGB(255, 255, 255),  // window
    RGB(100, 100, 100),  // window frame
    RGB(0, 0, 0),        // menu text
    RGB(0, 0, 0),        // window text
    RGB(0, 0, 0),        // caption text
    RGB(180, 180, 180),  // active border
    RGB(244, 247, 252),  // inactive border
    RGB(171, 171, 171),  // application work space
    RGB(0, 120, 215),    // highlight
    RGB(255, 255, 255),  // highlight text
    RGB(240, 240, 240),  // button face
    RGB(160, 160, 160),  // button shadow
    RGB(109, 109, 109),  // grey text
    RGB(0, 0, 0),        // button text
    RGB(0, 0, 0),        // inactive caption text
    RGB(255, 255, 255),  // button highlight
    RGB(105, 105, 105),  // 3-D dark shadow
    RGB(227, 227, 227),  // 3-D light
    RGB(0, 0, 0),        // info text
    RGB(255, 255, 225),  // info background
    RGB(0, 0, 0),        // (unused)
    RGB(0, 102, 204),    // hot light
    RGB(185, 209, 234),  // gradient active caption
    RGB(215, 228, 242),  // gradient inactive caption
    RGB(51, 153, 255),   // menu highlight
    RGB(240, 240, 240),  // menu bar
};

QRgb ToRgb(TColor color) {
    COLORREF c = ColorToRGB(color);
    return qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
}

TColor FromRgb(QRgb rgb) { return static_cast<TColor>(RGB(qRed(rgb), qGreen(rgb), qBlue(rgb))); }

}  // namespace

COLORREF ColorToRGB(TColor color) {
    if ((color & clSystemColor) == clSystemColor) {
        unsigned index = static_cast<unsigned>(color) & 0xFF;
        return index < std::size(kSystemColors) ? kSystemColors[index] : 0;
    }
    if (color == clNone) return 0;
    if (color == clDefault) return RGB(255, 255, 255);
    return static_cast<COLORREF>(color) & 0x00FFFFFF;
}

QColor ToQColor(TColor color) {
    if (color == clNone) return QColor(Qt::transparent);
    return QColor(ToRgb(color));
}

TColor QColorToColor(const QColor& color) { return FromRgb(color.rgb()); }

// --- Fonts, pens and brushes ------------------------------------------------------

TFont::TFont() = default;

void TFont::SetName(const UnicodeString& name) {
    if (name == name_) return;
    name_ = name;
    cacheValid_ = false;
    Changed();
}

int TFont::Size() const { return -MulDiv(height_, 72, 96); }

void TFont::SetSize(int points) { SetHeight(-MulDiv(points, 96, 72)); }

void TFont::SetHeight(int pixels) {
    if (pixels == height_) return;
    height_ = pixels;
    cacheValid_ = false;
    Changed();
}

void TFont::SetColor(TColor color) {
    if (color == color_) return;
    color_ = color;
    Changed();
}

void TFont::SetStyle(TFontStyles style) {
    if (style == style_) return;
    style_ = style;
    cacheValid_ = false;
    Changed();
}

void TFont::SetCharset(TFontCharset charset) {
    if (charset == charset_) return;
    charset_ = charset;
    Changed();
}

void TFont::Assign(TPersistent* source) {
    if (auto* f = dynamic_cast<TFont*>(source)) Assign(*f);
}

void TFont::Assign(const TFont& f) {
    if (&f == this || f == *this) return;
    bool sameFace = f.name_ == name_ && f.height_ == height_ && f.style_ == style_;
    name_ = f.name_;
    height_ = f.height_;
    color_ = f.color_;
    style_ = f.style_;
    charset_ = f.charset_;
    if (!sameFace) {
        cached_ = f.Q();
        cacheValid_ = true;
    }
    Changed();
}

bool TFont::operator==(const TFont& o) const {
    return name_ == o.name_ && height_ == o.height_ && color_ == o.color_ && style_ == o.style_ &&
           charset_ == o.charset_;
}

const QFont& TFont::Q() const {
    if (!cacheValid_) {
        QFont f(name_.Q());
        // A positive height counts the internal leading too; the character
        // height is about four fifths of it for the faces in use.
        int px = height_ < 0 ? -height_ : (height_ * 4 + 2) / 5;
        f.setPixelSize(px > 0 ? px : 1);
        f.setBold(style_.Contains(fsBold));
        f.setItalic(style_.Contains(fsItalic));
        f.setUnderline(style_.Contains(fsUnderline));
        f.setStrikeOut(style_.Contains(fsStrikeOut));
        f.setKerning(false);
        cached_ = f;
        cacheValid_ = true;
    }
    return cached_;
}

void TPen::Assign(TPersistent* source) {
    auto* p = dynamic_cast<TPen*>(source);
    if (!p || p == this) return;
    color_ = p->color_;
    width_ = p->width_;
    style_ = p->style_;
    mode_ = p->mode_;
    Changed();
}

void TBrush::Assign(TPersistent* source) {
    auto* b = dynamic_cast<TBrush*>(source);
    if (!b || b == this) return;
    color_ = b->color_;
    style_ = b->style_;
    Changed();
}

// --- Device contexts -----------------------------------------------------------------

TDeviceContext::TDeviceContext(TDeviceContext* baseContext, QPoint offset, QSize size)
    : device(baseContext->device), image(baseContext->image), base(baseContext) {
    origin = baseContext->origin + offset;
    QRect own(origin, size);
    clip = own.intersected(baseContext->DeviceClip()).translated(-origin);
    if (clip.isNull()) clip = QRect(0, 0, 0, 0);  // keep "nothing visible" apart from "no clip"
    font = baseContext->font;
}

void TDeviceContext::WriteBlankFor(const QRect& filled) {
    TDeviceContext* root = Root();
    if (!root->blankPending) return;
    root->blankPending = false;
    if (root->image && !filled.contains(root->image->rect())) root->image->fill(root->blank);
}

QPainter* TDeviceContext::Begin() {
    if (base) return base->Begin();
    WriteBlank();
    if (!painter && image && !image->isNull()) {
        painter = new QPainter(image);
        ownsPainter = true;
        clipKnown = false;
    }
    return painter;
}

void TDeviceContext::ClipChanged() { Root()->clipKnown = false; }

QPainter* TDeviceContext::Prepare() {
    QPainter* p = Begin();
    if (!p) return nullptr;
    // Each setting is made only when it differs: a paint pass prepares the
    // painter for every cell and every line it draws.
    const QTransform& t = p->worldTransform();
    if (t.type() > QTransform::TxTranslate || t.dx() != origin.x() || t.dy() != origin.y())
        p->setWorldTransform(QTransform::fromTranslate(origin.x(), origin.y()));
    TDeviceContext* root = Root();
    const QRect deviceClip = clip.translated(origin);
    if (!root->clipKnown || root->knownClipping != !clip.isNull() ||
        (!clip.isNull() && root->knownClip != deviceClip)) {
        if (clip.isNull()) p->setClipping(false);
        else p->setClipRect(clip);
        root->clipKnown = true;
        root->knownClipping = !clip.isNull();
        root->knownClip = deviceClip;
    }
    if (p->compositionMode() != QPainter::CompositionMode_SourceOver)
        p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (p->renderHints() & (QPainter::Antialiasing | QPainter::SmoothPixmapTransform)) {
        p->setRenderHint(QPainter::Antialiasing, false);
        p->setRenderHint(QPainter::SmoothPixmapTransform, false);
    }
    if (p->opacity() != 1.0) p->setOpacity(1.0);
    return p;
}

void TDeviceContext::Release() {
    if (base) {
        base->Release();
        return;
    }
    if (ownsPainter && painter) {
        painter->end();
        delete painter;
        painter = nullptr;
        ownsPainter = false;
    }
}

QImage* TDeviceContext::Pixels() {
    if (!image || image->isNull()) return nullptr;
    WriteBlank();
    Release();
    return image;
}

QRect TDeviceContext::DeviceClip() const {
    QRect surface;
    if (image) surface = image->rect();
    else if (device) surface = QRect(0, 0, device->width(), device->height());
    if (clip.isNull()) return surface;
    QRect c = clip.translated(origin);
    return surface.isNull() ? c : c.intersected(surface);
}

// --- Canvas ----------------------------------------------------------------------------

namespace {

// The cells of a one-pixel line from `a` up to, but not including, `b`.
template <class Plot>
void Bresenham(TPoint a, TPoint b, Plot plot) {
    int dx = std::abs(b.X - a.X), sx = a.X < b.X ? 1 : -1;
    int dy = -std::abs(b.Y - a.Y), sy = a.Y < b.Y ? 1 : -1;
    int err = dx + dy;
    int x = a.X, y = a.Y;
    while (x != b.X || y != b.Y) {
        plot(x, y);
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

QPainter::CompositionMode PenComposition(TPenMode mode) {
    switch (mode) {
        case pmXor: return QPainter::RasterOp_SourceXorDestination;
        case pmNotXor: return QPainter::RasterOp_NotSourceXorDestination;
        case pmNot: return QPainter::RasterOp_NotDestination;
        case pmNotCopy: return QPainter::RasterOp_NotSource;
        default: return QPainter::CompositionMode_SourceOver;
    }
}

QColor PenColor(const TPen& pen) {
    switch (pen.Mode()) {
        case pmBlack: return Qt::black;
        case pmWhite: return Qt::white;
        default: return ToQColor(pen.Color());
    }
}

Qt::PenStyle QtPenStyle(TPenStyle s) {
    switch (s) {
        case psDash: return Qt::DashLine;
        case psDot: return Qt::DotLine;
        case psDashDot: return Qt::DashDotLine;
        case psDashDotDot: return Qt::DashDotDotLine;
        case psClear: return Qt::NoPen;
        default: return Qt::SolidLine;
    }
}

// The pen as Qt draws outlines: one-pixel pens are cosmetic; wider pens have
// round ends and joins, as the windowing system's geometric pens.
QPen OutlinePen(const TPen& pen) {
    if (pen.Style() == psClear || pen.Mode() == pmNop) return QPen(Qt::NoPen);
    QPen p(PenColor(pen));
    p.setStyle(QtPenStyle(pen.Style()));
    if (pen.Width() <= 1) {
        p.setWidth(0);
    } else {
        p.setWidth(pen.Width());
        p.setCapStyle(Qt::RoundCap);
        p.setJoinStyle(Qt::RoundJoin);
    }
    return p;
}

QBrush FillBrush(TBrush& brush) {
    switch (brush.Style()) {
        case bsClear: return QBrush(Qt::NoBrush);
        case bsHorizontal: return QBrush(ToQColor(brush.Color()), Qt::HorPattern);
        case bsVertical: return QBrush(ToQColor(brush.Color()), Qt::VerPattern);
        case bsFDiagonal: return QBrush(ToQColor(brush.Color()), Qt::FDiagPattern);
        case bsBDiagonal: return QBrush(ToQColor(brush.Color()), Qt::BDiagPattern);
        case bsCross: return QBrush(ToQColor(brush.Color()), Qt::CrossPattern);
        case bsDiagCross: return QBrush(ToQColor(brush.Color()), Qt::DiagCrossPattern);
        default: return QBrush(ToQColor(brush.Color()));
    }
}

QPainter::CompositionMode CopyComposition(TCopyMode mode) {
    switch (mode) {
        case cmSrcAnd: return QPainter::RasterOp_SourceAndDestination;
        case cmSrcPaint: return QPainter::RasterOp_SourceOrDestination;
        case cmSrcInvert: return QPainter::RasterOp_SourceXorDestination;
        case cmNotSrcCopy: return QPainter::RasterOp_NotSource;
        case cmMergePaint: return QPainter::RasterOp_NotSourceOrDestination;
        case cmSrcErase: return QPainter::RasterOp_SourceAndNotDestination;
        case cmNotSrcErase: return QPainter::RasterOp_NotSourceAndNotDestination;
        default: return QPainter::CompositionMode_Source;
    }
}

QRect ToQRect(const TRect& r) { return QRect(r.Left, r.Top, r.Width(), r.Height()); }

// The parametric angle, in sixteenths of a degree, at which Qt's ellipse
// meets the radial from the centre through (px, py).
int RadialAngle16(double cx, double cy, double rx, double ry, int px, int py) {
    double dx = (px - cx) / (rx > 0 ? rx : 1);
    double dy = -(py - cy) / (ry > 0 ? ry : 1);
    double deg = std::atan2(dy, dx) * 180.0 / std::numbers::pi;
    return static_cast<int>(std::lround(deg * 16));
}

}  // namespace

TCanvas::TCanvas() = default;
TCanvas::~TCanvas() = default;

HDC TCanvas::Surface() {
    if (!dc_) CreateHandle();
    return dc_;
}

HDC TCanvas::Handle() {
    HDC dc = Surface();
    if (dc) {
        dc->font = font_.Q();
        dc->textColor = ToQColor(font_.Color());
        dc->brushColor = ToQColor(brush_.Color());
        dc->brushSolid = brush_.Style() != bsClear;
    }
    return dc;
}

void TCanvas::SetHandle(HDC dc) { dc_ = dc; }

TRect TCanvas::ClipRect() const {
    if (!dc_) return TRect();
    QRect c = dc_->LogicalClip();
    return Bounds(c.x(), c.y(), c.width(), c.height());
}

void TCanvas::PlotLine(HDC dc, TPoint from, TPoint to) {
    if (pen_.Style() == psClear || pen_.Mode() == pmNop || from == to) return;
    QPainter* p = dc->Prepare();
    if (!p) return;
    p->setCompositionMode(PenComposition(pen_.Mode()));
    if (pen_.Width() > 1 || pen_.Style() != psSolid) {
        p->setPen(OutlinePen(pen_));
        p->setBrush(Qt::NoBrush);
        p->drawLine(from.X, from.Y, to.X, to.Y);
        return;
    }
    QColor color = PenColor(pen_);
    if (from.Y == to.Y) {
        int x0 = from.X < to.X ? from.X : to.X + 1;
        p->fillRect(QRect(x0, from.Y, std::abs(to.X - from.X), 1), color);
    } else if (from.X == to.X) {
        int y0 = from.Y < to.Y ? from.Y : to.Y + 1;
        p->fillRect(QRect(from.X, y0, 1, std::abs(to.Y - from.Y)), color);
    } else {
        std::vector<QPoint> cells;
        cells.reserve(static_cast<size_t>(std::max(std::abs(to.X - from.X), std::abs(to.Y - from.Y))));
        Bresenham(from, to, [&](int x, int y) { cells.emplace_back(x, y); });
        p->setPen(QPen(color, 0));
        p->drawPoints(cells.data(), static_cast<int>(cells.size()));
    }
}

void TCanvas::LineTo(int x, int y) {
    HDC dc = Surface();
    TPoint to(x, y);
    if (dc) PlotLine(dc, penPos_, to);
    penPos_ = to;
}

void TCanvas::Polyline(const TPoint* points, int pointsHigh) {
    if (!points || pointsHigh < 0) return;
    HDC dc = Surface();
    if (dc) {
        for (int i = 0; i < pointsHigh; ++i) PlotLine(dc, points[i], points[i + 1]);
    }
}

void TCanvas::Polyline(const std::vector<TPoint>& points) {
    Polyline(points.data(), static_cast<int>(points.size()) - 1);
}

void TCanvas::Polygon(const std::vector<TPoint>& points) {
    HDC dc = Surface();
    if (!dc || points.size() < 2) return;
    QPainter* p = dc->Prepare();
    if (!p) return;
    std::vector<QPoint> q;
    for (const TPoint& t : points) q.emplace_back(t.X, t.Y);
    p->setPen(OutlinePen(pen_));
    p->setBrush(FillBrush(brush_));
    p->drawPolygon(q.data(), static_cast<int>(q.size()));
}

namespace {

// A solid fill of a 32-bit bitmap: the pixels are set straight, without a
// painter (a control's face is mostly such fills, and a picture that is
// only filled and copied into never has a painter made for it). Only the
// part inside the context's clip is written, as a painter writes it; a
// painter open on the image stays open, as beside CopyRows. False when the
// fill is not of that kind.
bool FillRows(TDeviceContext* dc, const QRect& r, QRgb colour) {
    QImage* into = dc->image;
    if (!into || into->format() != QImage::Format_RGB32) return false;
    const QRect to = r.translated(dc->origin) & dc->DeviceClip();
    if (to.isEmpty()) return true;
    dc->WriteBlankFor(to);
    if (to == into->rect()) {
        into->fill(colour);  // Qt's own fill of a whole image, in wide stores
        return true;
    }
    const qsizetype stride = into->bytesPerLine();
    uchar* row = into->bits() + to.top() * stride + to.left() * 4;
    for (int rows = to.height(); rows > 0; --rows, row += stride)
        std::fill_n(reinterpret_cast<quint32*>(row), to.width(), colour);
    return true;
}

// A rectangle (corners in order) of a plain one-pixel outline and a solid
// or no fill on a 32-bit bitmap, as FillRows sets pixels: the same fills
// that TCanvas::Rectangle has the painter make, without one (the faces of
// buttons, meters and frames are drawn with many). False when the rectangle
// is not of that kind.
bool RectangleByRows(TDeviceContext* dc, TPen& pen, TBrush& brush, int left, int top, int right, int bottom) {
    if (!dc->image || dc->image->format() != QImage::Format_RGB32) return false;
    if (pen.Style() != psSolid || pen.Width() > 1 || pen.Mode() != pmCopy || pen.Color() == clNone) return false;
    const bool filled = brush.Style() != bsClear;
    if (filled && (brush.Style() != bsSolid || brush.Color() == clNone)) return false;
    const int w = right - left, h = bottom - top;
    if (filled) FillRows(dc, QRect(left, top, w, h), ToRgb(brush.Color()));
    if (w < 1 || h < 1) return true;
    const QRgb c = ToRgb(pen.Color());
    FillRows(dc, QRect(left, top, w, 1), c);
    if (h > 1) FillRows(dc, QRect(left, bottom - 1, w, 1), c);
    if (h > 2) {
        FillRows(dc, QRect(left, top + 1, 1, h - 2), c);
        if (w > 1) FillRows(dc, QRect(right - 1, top + 1, 1, h - 2), c);
    }
    return true;
}

}  // namespace

void TCanvas::Rectangle(int left, int top, int right, int bottom) {
    HDC dc = Surface();
    if (!dc) return;
    if (right < left) std::swap(left, right);
    if (bottom < top) std::swap(top, bottom);
    if (RectangleByRows(dc, pen_, brush_, left, top, right, bottom)) return;
    QPainter* p = dc->Prepare();
    if (!p) return;
    bool noPen = pen_.Style() == psClear || pen_.Mode() == pmNop;
    if (noPen) {
        // Without a pen the fill stops one pixel short on the right and bottom.
        if (brush_.Style() != bsClear)
            p->fillRect(QRect(left, top, right - left - 1, bottom - top - 1), FillBrush(brush_));
        return;
    }
    if (brush_.Style() != bsClear) p->fillRect(QRect(left, top, right - left, bottom - top), FillBrush(brush_));
    if (right - left < 1 || bottom - top < 1) return;
    p->setCompositionMode(PenComposition(pen_.Mode()));
    if (pen_.Width() <= 1 && pen_.Style() == psSolid) {
        QColor c = PenColor(pen_);
        int w = right - left, h = bottom - top;
        p->fillRect(QRect(left, top, w, 1), c);
        if (h > 1) p->fillRect(QRect(left, bottom - 1, w, 1), c);
        if (h > 2) {
            p->fillRect(QRect(left, top + 1, 1, h - 2), c);
            if (w > 1) p->fillRect(QRect(right - 1, top + 1, 1, h - 2), c);
        }
    } else {
        p->setPen(OutlinePen(pen_));
        p->setBrush(Qt::NoBrush);
        p->drawRect(QRect(left, top, right - left - 1, bottom - top - 1));
    }
}

void TCanvas::FillRect(const TRect& r) {
    HDC dc = Surface();
    if (!dc || brush_.Style() == bsClear || r.IsEmpty()) return;
    if (brush_.Style() == bsSolid && brush_.Color() != clNone && FillRows(dc, ToQRect(r), ToRgb(brush_.Color())))
        return;
    if (QPainter* p = dc->Prepare()) p->fillRect(ToQRect(r), FillBrush(brush_));
}

void TCanvas::FrameRect(const TRect& r) {
    HDC dc = Surface();
    if (!dc || r.IsEmpty()) return;
    QPainter* p = dc->Prepare();
    if (!p) return;
    QColor c = ToQColor(brush_.Color());
    p->fillRect(QRect(r.Left, r.Top, r.Width(), 1), c);
    p->fillRect(QRect(r.Left, r.Bottom - 1, r.Width(), 1), c);
    p->fillRect(QRect(r.Left, r.Top, 1, r.Height()), c);
    p->fillRect(QRect(r.Right - 1, r.Top, 1, r.Height()), c);
}

void TCanvas::Ellipse(int left, int top, int right, int bottom) {
    HDC dc = Surface();
    if (!dc) return;
    QPainter* p = dc->Prepare();
    if (!p) return;
    p->setPen(OutlinePen(pen_));
    p->setBrush(FillBrush(brush_));
    p->drawEllipse(QRect(left, top, right - left - 1, bottom - top - 1));
}

void TCanvas::RoundRect(int left, int top, int right, int bottom, int x3, int y3) {
    HDC dc = Surface();
    if (!dc) return;
    QPainter* p = dc->Prepare();
    if (!p) return;
    p->setPen(OutlinePen(pen_));
    p->setBrush(FillBrush(brush_));
    p->drawRoundedRect(QRectF(left, top, right - left - 1, bottom - top - 1), x3 / 2.0, y3 / 2.0);
}

void TCanvas::Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    HDC dc = Surface();
    if (!dc) return;
    QPainter* p = dc->Prepare();
    if (!p) return;
    double cx = (x1 + x2) / 2.0, cy = (y1 + y2) / 2.0;
    double rx = std::abs(x2 - x1) / 2.0, ry = std::abs(y2 - y1) / 2.0;
    int start = RadialAngle16(cx, cy, rx, ry, x3, y3);
    int end = RadialAngle16(cx, cy, rx, ry, x4, y4);
    int span = end - start;
    while (span <= 0) span += 360 * 16;  // counter-clockwise; equal radials: the whole ellipse
    if (span > 360 * 16) span = 360 * 16;
    p->setPen(OutlinePen(pen_));
    p->setBrush(FillBrush(brush_));
    QRect box(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1) - 1, std::abs(y2 - y1) - 1);
    if (span == 360 * 16) p->drawEllipse(box);
    else p->drawPie(box, start, span);
}

void TCanvas::FloodFill(int x, int y, TColor color, TFillStyle style) {
    HDC dc = Surface();
    QImage* img = dc ? dc->Pixels() : nullptr;
    if (!img) return;
    QRect area = dc->DeviceClip();
    QPoint start(x + dc->origin.x(), y + dc->origin.y());
    if (!area.contains(start)) return;
    QRgb target = ToRgb(color) & 0xFFFFFF;
    QRgb fill = ToRgb(brush_.Color()) | 0xFF000000u;
    auto inside = [&](QRgb px) {
        bool same = (px & 0xFFFFFF) == target;
        return style == fsSurface ? same : !same;
    };
    if (!inside(img->pixel(start)) || (style == fsSurface && (fill & 0xFFFFFF) == target)) return;
    std::vector<bool> seen(static_cast<size_t>(img->width()) * img->height(), false);
    std::vector<QPoint> stack{start};
    while (!stack.empty()) {
        QPoint pt = stack.back();
        stack.pop_back();
        if (!area.contains(pt)) continue;
        size_t idx = static_cast<size_t>(pt.y()) * img->width() + pt.x();
        if (seen[idx]) continue;
        seen[idx] = true;
        auto* line = reinterpret_cast<QRgb*>(img->scanLine(pt.y()));
        if (!inside(line[pt.x()])) continue;
        line[pt.x()] = fill;
        stack.emplace_back(pt.x() + 1, pt.y());
        stack.emplace_back(pt.x() - 1, pt.y());
        stack.emplace_back(pt.x(), pt.y() + 1);
        stack.emplace_back(pt.x(), pt.y() - 1);
    }
}

void TCanvas::DrawFocusRect(const TRect& r) {
    HDC dc = Surface();
    if (!dc || r.IsEmpty()) return;
    QPainter* p = dc->Prepare();
    if (!p) return;
    // Every other pixel of the one-pixel frame is inverted, so that a second
    // call restores the picture.
    std::vector<QPoint> cells;
    auto add = [&](int x, int y) {
        if (((x + y) & 1) == 0) cells.emplace_back(x, y);
    };
    for (int x = r.Left; x < r.Right; ++x) {
        add(x, r.Top);
        if (r.Bottom - 1 > r.Top) add(x, r.Bottom - 1);
    }
    for (int y = r.Top + 1; y < r.Bottom - 1; ++y) {
        add(r.Left, y);
        if (r.Right - 1 > r.Left) add(r.Right - 1, y);
    }
    p->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p->setPen(QPen(Qt::white, 0));
    p->drawPoints(cells.data(), static_cast<int>(cells.size()));
}

namespace {

struct TextKey {
    QString text;
    QFont font;
};

// A key looked up by reference: a text found costs no copy of its string
// or font.
struct TextRef {
    const QString& text;
    const QFont& font;
};

// The text and the font's size: hashing a whole font description (its
// families and style names) would cost more than the rest of a lookup,
// and texts of fonts alike in size are told apart by the comparison.
struct TextKeyHash {
    using is_transparent = void;
    static size_t Of(const QString& text, const QFont& font) {
        return qHash(text) ^ (static_cast<size_t>(static_cast<unsigned>(font.pixelSize())) * 0x9E3779B97F4A7C15ull);
    }
    size_t operator()(const TextKey& k) const { return Of(k.text, k.font); }
    size_t operator()(const TextRef& k) const { return Of(k.text, k.font); }
};

struct TextKeyEqual {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
        return a.text == b.text && a.font == b.font;
    }
};

}  // namespace

QSize MeasureTextLine(const QFont& font, const QString& text) {
    // Per thread, as a bitmap may be drawn on outside the UI thread; bounded
    // by starting over when full.
    thread_local std::unordered_map<TextKey, QSize, TextKeyHash, TextKeyEqual> cache;
    constexpr size_t kMaxTexts = 4096;
    auto it = cache.find(TextRef{text, font});
    if (it == cache.end()) {
        if (cache.size() >= kMaxTexts) cache.clear();
        QFontMetrics fm(font);
        it = cache.emplace(TextKey{text, font}, QSize(fm.horizontalAdvance(text), fm.height())).first;
    }
    return it->second;
}

TSize TCanvas::TextExtent(const UnicodeString& text) {
    QSize size = MeasureTextLine(font_.Q(), text.Q());
    return TSize(size.width(), size.height());
}

namespace {

TTextDrawWatch& TextWatch() {
    static TTextDrawWatch watch;
    return watch;
}

thread_local TControl* drawingControl = nullptr;

// What the watch is told of a text about to be drawn at `topLeft` by `p`.
void TellWatch(QPainter* p, const QFont& font, QPoint topLeft, const QString& text, const QRect* box) {
    TDrawnText drawn{text, font, topLeft, box ? *box : QRect(), QRect(), QRect(), drawingControl};
    const QRect device =
        p->worldTransform().inverted().mapRect(QRect(0, 0, p->device()->width(), p->device()->height()));
    if (p->device()->devType() == QInternal::Image) drawn.surface = device;
    drawn.room = device;
    if (p->hasClipping()) drawn.room &= p->clipBoundingRect().toAlignedRect();
    TextWatch()(drawn);
}

}  // namespace

TTextDrawWatch SetTextDrawWatch(TTextDrawWatch watch) { return std::exchange(TextWatch(), std::move(watch)); }

bool TextDrawWatched() { return static_cast<bool>(TextWatch()); }

QRect LetterPixels(const QFont& font, const QString& line) {
    // Bounded by starting over when full.
    static auto* known = new std::map<std::pair<QString, QString>, QRect>;
    const auto key = std::make_pair(line, font.key());
    if (auto it = known->find(key); it != known->end()) return it->second;
    const QFontMetrics fm(font);
    const int pad = fm.height();
    QImage image(fm.horizontalAdvance(line) + 2 * pad, fm.height() + 2 * pad, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QStaticText text(line);
        text.setTextFormat(Qt::PlainText);
        text.prepare(QTransform(), font);
        QPainter p(&image);
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawStaticText(QPoint(pad, pad), text);
    }
    QRect covered;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(row[x]) >= 128) covered |= QRect(x - pad, y - pad, 1, 1);
    }
    if (known->size() >= 1024) known->clear();
    known->emplace(key, covered);
    return covered;
}

TDrawingControlScope::TDrawingControlScope(TControl* control) : previous_(drawingControl) { drawingControl = control; }

TDrawingControlScope::~TDrawingControlScope() { drawingControl = previous_; }

bool DrawTextLine(QPainter* p, const QFont& font, const QColor& color, QPoint topLeft, const QString& text,
                  const QRect* clipTo, const QRect* box) {
    if (text.isEmpty()) return false;
    // UI thread only, as all painting; bounded by starting over when full.
    static std::unordered_map<TextKey, QStaticText, TextKeyHash, TextKeyEqual> cache;
    constexpr size_t kMaxTexts = 4096;
    if (p->font() != font) p->setFont(font);
    const QPen& pen = p->pen();
    if (pen.color() != color || pen.style() != Qt::SolidLine || pen.brush().style() != Qt::SolidPattern)
        p->setPen(color);
    auto it = cache.find(TextRef{text, font});
    if (it == cache.end()) {
        if (cache.size() >= kMaxTexts) cache.clear();
        QStaticText prepared(text);
        prepared.setTextFormat(Qt::PlainText);
        prepared.setPerformanceHint(QStaticText::AggressiveCaching);
        prepared.prepare(QTransform(), font);
        it = cache.emplace(TextKey{text, font}, std::move(prepared)).first;
    }
    bool clipped = false;
    if (clipTo) {
        QSizeF size = it->second.size();
        QRect needs(topLeft,
                    QSize(static_cast<int>(std::ceil(size.width())) + 1, static_cast<int>(std::ceil(size.height()))));
        if (!clipTo->contains(needs)) {
            p->setClipRect(*clipTo);
            clipped = true;
        }
    }
    if (TextWatch()) TellWatch(p, font, topLeft, text, clipTo ? clipTo : box);
    // Qt draws a static text's underline or strike-out line at the text's
    // place before the painter's move (in a control painted as a child of
    // its window, the line fell outside the control): a decorated text is
    // drawn unmoved, at its place on the device, where the line goes with it.
    const QTransform device = p->deviceTransform();
    if ((font.underline() || font.strikeOut()) && device.type() == QTransform::TxTranslate) {
        const QTransform world = p->worldTransform();
        p->setWorldTransform(world * device.inverted());
        p->drawStaticText(device.map(QPointF(topLeft)), it->second);
        p->setWorldTransform(world);
    } else {
        p->drawStaticText(topLeft, it->second);
    }
    return clipped;
}

namespace {

// The top left of a text of `size` whose point (x, y) is the one the
// context's text alignment names.
QPoint AlignedText(const TDeviceContext* dc, int x, int y, TSize size, const QFont& font) {
    switch (dc->textAlign & TA_CENTER) {
        case TA_CENTER: x -= size.cx / 2; break;
        case TA_RIGHT: x -= size.cx; break;
        default: break;
    }
    switch (dc->textAlign & TA_BASELINE) {
        case TA_BASELINE: y -= QFontMetrics(font).ascent(); break;
        case TA_BOTTOM: y -= size.cy; break;
        default: break;
    }
    return QPoint(x, y);
}

}  // namespace

void TCanvas::TextOut(int x, int y, const UnicodeString& text) {
    HDC dc = Surface();
    TSize size = TextExtent(text);
    if (dc) {
        if (QPainter* p = dc->Prepare()) {
            const QPoint at = AlignedText(dc, x, y, size, font_.Q());
            if (brush_.Style() != bsClear)
                p->fillRect(QRect(at.x(), at.y(), size.cx, size.cy), ToQColor(brush_.Color()));
            DrawTextLine(p, font_.Q(), ToQColor(font_.Color()), at, text.Q());
        }
    }
    penPos_ = TPoint(x + size.cx, y);
}

void TCanvas::TextRect(const TRect& r, int x, int y, const UnicodeString& text) {
    HDC dc = Surface();
    if (!dc) return;
    QPainter* p = dc->Prepare();
    if (!p) return;
    QRect box = ToQRect(r);
    if (!dc->clip.isNull()) box = box.intersected(dc->clip);
    if (box.isEmpty()) return;
    if (brush_.Style() != bsClear) p->fillRect(box, ToQColor(brush_.Color()));
    const QPoint at = dc->textAlign == 0 ? QPoint(x, y) : AlignedText(dc, x, y, TextExtent(text), font_.Q());
    // The text is clipped to the box (only a text that reaches outside it needs the clip).
    if (DrawTextLine(p, font_.Q(), ToQColor(font_.Color()), at, text.Q(), &box)) dc->ClipChanged();
}

namespace {

// A source copy between two 32-bit bitmaps, rectangles of one size with the
// source wholly inside its image: the rows are copied straight, without a
// painter (most of composited drawing is such copies, many of them small).
// Only the part inside the destination's clip is written, as a painter does.
// A painter open on either image stays open: it draws straight into the
// image's memory (no copy of an image is made while it paints), so rows are
// written beside it as other copies read them beside it. False when the copy
// is not of that kind.
// Each row goes through copyRow(into, from, pixels).
template <class CopyRow>
bool CopyRowsBy(TDeviceContext* dc, const QRect& dest, const QImage& image, const QRect& source, CopyRow copyRow) {
    QImage* into = dc->image;
    if (!into || into == &image || into->format() != QImage::Format_RGB32 || image.format() != QImage::Format_RGB32 ||
        dest.size() != source.size() || !image.rect().contains(source))
        return false;
    const QRect placed = dest.translated(dc->origin);
    const QRect to = placed & dc->DeviceClip();
    if (to.isEmpty()) return true;
    dc->WriteBlank();
    const QPoint from = source.topLeft() + (to.topLeft() - placed.topLeft());
    const qsizetype intoStride = into->bytesPerLine(), fromStride = image.bytesPerLine();
    uchar* row = into->bits() + to.top() * intoStride + to.left() * 4;
    const uchar* src = image.constBits() + from.y() * fromStride + from.x() * 4;
    for (int rows = to.height(); rows > 0; --rows, row += intoStride, src += fromStride)
        copyRow(reinterpret_cast<QRgb*>(row), reinterpret_cast<const QRgb*>(src), to.width());
    return true;
}

bool CopyRows(TDeviceContext* dc, const QRect& dest, const QImage& image, const QRect& source) {
    return CopyRowsBy(dc, dest, image, source, [](QRgb* into, const QRgb* from, int pixels) {
        std::memcpy(into, from, static_cast<size_t>(pixels) * 4);
    });
}

// A colour-keyed draw of 32-bit pixels into a bitmap at the same size, the
// same way: every pixel but those of exactly the key colour, as the painter
// would compose them (opaque over the bitmap), without the painter's masked
// copy of the picture each time; false leaves the draw to the painter.
bool CopyKeyedRows(TDeviceContext* dc, const QRect& dest, const QImage& image, const QRect& source, QRgb key) {
    const QRgb rgb = key & 0xFFFFFF;
    return CopyRowsBy(dc, dest, image, source, [rgb](QRgb* into, const QRgb* from, int pixels) {
        for (int x = 0; x < pixels; ++x)
            if ((from[x] & 0xFFFFFF) != rgb) into[x] = from[x] | 0xFF000000u;
    });
}

// Copies a block of 32-bit pixels row by row; the narrow blocks of a meter's
// bar well (a few pixels wide) pixel by pixel, without a call per row.
void CopyBlock(uchar* into, qsizetype intoStride, const uchar* from, qsizetype fromStride, int width, int height) {
    if (width > 16) {
        const size_t bytes = static_cast<size_t>(width) * 4;
        for (; height > 0; --height, into += intoStride, from += fromStride) std::memcpy(into, from, bytes);
        return;
    }
    for (; height > 0; --height, into += intoStride, from += fromStride) {
        auto* to = reinterpret_cast<quint32*>(into);
        const auto* src = reinterpret_cast<const quint32*>(from);
        for (int x = 0; x < width; ++x) to[x] = src[x];
    }
}

// A window's paint of several separate parts (a hundred meters of a
// console): a painter copies each part with a clip of its own and a call
// per row. When the painter draws a window into its backing image without
// a transform but an offset, the parts are copied into that image
// straight: only the paint region's parts inside the destination, and only
// opaque pixels (the source has no alpha) into a 32-bit image, which then
// holds them as the painter would have left them. False when the paint is
// not of that kind.
bool BlitPartsToBackingImage(TDeviceContext* dc, QPainter* p, const QRect& dest, const QImage& image,
                             const QRect& source) {
    if (dc->image || image.format() != QImage::Format_RGB32 || dest.size() != source.size() ||
        !image.rect().contains(source))
        return false;
    QPaintEngine* engine = p->paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || !engine->paintDevice() ||
        engine->paintDevice()->devType() != QInternal::Image)
        return false;
    auto* into = static_cast<QImage*>(engine->paintDevice());
    const QImage::Format f = into->format();
    if ((f != QImage::Format_RGB32 && f != QImage::Format_ARGB32 && f != QImage::Format_ARGB32_Premultiplied) ||
        into->devicePixelRatio() != 1.0 || image.devicePixelRatio() != 1.0 || !into->isDetached())
        return false;
    // Logical to device: the context's origin and the window's place in its
    // backing image.
    const QTransform& t = p->deviceTransform();
    if (t.type() > QTransform::TxTranslate) return false;
    const QPoint offset(qRound(t.dx()), qRound(t.dy()));
    const QRect clip = dc->LogicalClip();
    // Every part first, so that nothing is written unless all of it can be.
    std::vector<std::pair<QRect, QRect>> copies;  // device rectangle, source rectangle
    copies.reserve(static_cast<size_t>(dc->paintRegion.rectCount()));
    for (const QRect& part : dc->paintRegion) {
        const QRect to = part & dest & clip;
        if (to.isEmpty()) continue;
        const QRect at = to.translated(offset);
        if (!into->rect().contains(at)) return false;
        copies.push_back({at, to.translated(source.topLeft() - dest.topLeft())});
    }
    const qsizetype intoStride = into->bytesPerLine(), fromStride = image.bytesPerLine();
    uchar* bits = into->bits();
    const uchar* src = image.constBits();
    for (const auto& [at, from] : copies)
        CopyBlock(bits + at.top() * intoStride + at.left() * 4, intoStride,
                  src + from.top() * fromStride + from.left() * 4, fromStride, at.width(), at.height());
    return true;
}

}  // namespace

void TCanvas::DrawImage(HDC dc, const QRect& dest, const QImage& image, const QRect& source, bool keyed, QRgb key) {
    if (image.isNull() || dest.isEmpty()) return;
    if (!keyed && copyMode_ == cmSrcCopy && CopyRows(dc, dest, image, source)) return;
    if (keyed && CopyKeyedRows(dc, dest, image, source, key)) return;
    QPainter* p = dc->Prepare();
    if (!p) return;
    bool sameSurface = dc->image == &image;
    if (keyed) {
        // Exactly the key colour becomes see-through; everything else is drawn.
        // Premultiplied, so that the painter blends it without converting it
        // first (opaque pixels are the same in both forms).
        QImage masked = image.copy(source).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const QRgb rgb = key & 0xFFFFFF;
        const int width = masked.width(), height = masked.height();
        for (int y = 0; y < height; ++y) {
            auto* line = reinterpret_cast<QRgb*>(masked.scanLine(y));
            for (int x = 0; x < width; ++x)
                if ((line[x] & 0xFFFFFF) == rgb) line[x] = 0;
        }
        p->drawImage(dest, masked, masked.rect());
        return;
    }
    switch (copyMode_) {
        case cmBlackness: p->fillRect(dest, Qt::black); return;
        case cmWhiteness: p->fillRect(dest, Qt::white); return;
        case cmDstInvert:
            p->setCompositionMode(QPainter::RasterOp_NotDestination);
            p->fillRect(dest, Qt::black);
            return;
        default: break;
    }
    p->setCompositionMode(CopyComposition(copyMode_));
    if (sameSurface) {
        QImage copy = image.copy(source);
        p->drawImage(dest, copy, copy.rect());
    } else if (dc->paintRegion.rectCount() > 1 && copyMode_ == cmSrcCopy &&
               BlitPartsToBackingImage(dc, p, dest, image, source)) {
        return;
    } else if (dc->paintRegion.rectCount() > 1 && dest.size() == source.size()) {
        // A window's paint of several separate parts (a hundred meters of a
        // console): the painter copies a block inside one rectangle row by
        // row, but through a clip of many rectangles pixel by pixel; so each
        // part is copied as a block of its own.
        dc->ClipChanged();
        for (const QRect& part : dc->paintRegion) {
            const QRect to = part & dest;
            if (to.isEmpty()) continue;
            p->setClipRect(to);
            p->drawImage(to, image, to.translated(source.topLeft() - dest.topLeft()));
        }
    } else {
        p->drawImage(dest, image, source);
    }
}

void TCanvas::DrawPicture(int x, int y, const QImage& picture) {
    HDC dc = Surface();
    if (!dc || picture.isNull()) return;
    DrawImage(dc, QRect(QPoint(x, y), picture.size()), picture, picture.rect(), false, 0);
}

void TCanvas::Draw(int x, int y, TGraphic* graphic) {
    TBitmap* bmp = graphic ? graphic->AsBitmap() : nullptr;
    HDC dc = Surface();
    if (!bmp || !dc || bmp->Empty()) return;
    bmp->dc_->WriteBlank();
    QRect whole = bmp->image_.rect();
    bool keyed = bmp->Transparent();
    QRgb key = keyed ? ToRgb(bmp->TransparentColor()) : 0;
    DrawImage(dc, QRect(x, y, whole.width(), whole.height()), bmp->image_, whole, keyed, key);
}

void TCanvas::StretchDraw(const TRect& r, TGraphic* graphic) {
    TBitmap* bmp = graphic ? graphic->AsBitmap() : nullptr;
    HDC dc = Surface();
    if (!bmp || !dc || bmp->Empty()) return;
    bmp->dc_->WriteBlank();
    bool keyed = bmp->Transparent();
    QRgb key = keyed ? ToRgb(bmp->TransparentColor()) : 0;
    DrawImage(dc, ToQRect(r), bmp->image_, bmp->image_.rect(), keyed, key);
}

void TCanvas::CopyRect(const TRect& dest, TCanvas* source, const TRect& sourceRect) {
    HDC dc = Surface();
    HDC src = source ? source->Surface() : nullptr;
    if (!dc || !src || !src->image || src->image->isNull()) return;
    src->WriteBlank();
    QRect from = ToQRect(sourceRect).translated(src->origin);
    DrawImage(dc, ToQRect(dest), *src->image, from, false, 0);
}

TColor TCanvas::GetPixel(int x, int y) {
    HDC dc = Surface();
    QImage* img = dc ? dc->Pixels() : nullptr;
    if (!img) return -1;
    QPoint pt(x + dc->origin.x(), y + dc->origin.y());
    if (!dc->DeviceClip().contains(pt)) return -1;
    return FromRgb(img->pixel(pt));
}

void TCanvas::SetPixel(int x, int y, TColor color) {
    HDC dc = Surface();
    QImage* img = dc ? dc->Pixels() : nullptr;
    if (!img) return;
    QPoint pt(x + dc->origin.x(), y + dc->origin.y());
    if (!dc->DeviceClip().contains(pt)) return;
    img->setPixel(pt, ToRgb(color));
}

TCanvasPixels::Cell::operator TColor() const { return c_->GetPixel(x_, y_); }

TCanvasPixels::Cell& TCanvasPixels::Cell::operator=(TColor color) {
    c_->SetPixel(x_, y_, color);
    return *this;
}

// --- Bitmaps -------------------------------------------------------------------------------

TBitmap::TBitmap() : dc_(std::make_unique<TDeviceContext>(&image_)) { canvas_.SetHandle(dc_.get()); }

TBitmap::TBitmap(int width, int height) : TBitmap() { SetSize(width, height); }

TBitmap::~TBitmap() { Release(); }

void TBitmap::Release() { dc_->Release(); }

void TBitmap::SetSize(int w, int h) {
    if (w < 0) w = 0;
    if (h < 0) h = 0;
    if (w == Width() && h == Height()) return;
    Release();
    if (w == 0 || h == 0) {
        dc_->DropBlank();
        image_ = QImage();
        return;
    }
    QImage next(w, h, QImage::Format_RGB32);
    if (image_.isNull()) {
        image_ = std::move(next);
        dc_->SetBlank(ToRgb(canvas_.Brush()->Color()));
        return;
    }
    dc_->WriteBlank();
    next.fill(ToRgb(canvas_.Brush()->Color()));
    {
        int cw = std::min(w, image_.width()), ch = std::min(h, image_.height());
        for (int y = 0; y < ch; ++y)
            std::memcpy(next.scanLine(y), image_.constScanLine(y), static_cast<size_t>(cw) * 4);
    }
    image_ = std::move(next);
}

void TBitmap::SetPixelFormat(TPixelFormat format) {
    pixelFormat_ = format;
    if (format != pf1bit || image_.isNull()) return;
    dc_->WriteBlank();
    Release();
    for (int y = 0; y < image_.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image_.scanLine(y));
        for (int x = 0; x < image_.width(); ++x) {
            QRgb c = line[x];
            int lum = (qRed(c) * 30 + qGreen(c) * 59 + qBlue(c) * 11) / 100;
            line[x] = lum >= 128 ? 0xFFFFFFFFu : 0xFF000000u;
        }
    }
}

TColor TBitmap::TransparentColor() const {
    if (transparentMode_ == tmFixed) return transparentColor_;
    if (image_.isNull()) return clDefault;
    if (const std::optional<QRgb> blank = dc_->PendingBlank()) return FromRgb(*blank);
    return FromRgb(image_.pixel(0, image_.height() - 1));
}

void TBitmap::SetTransparentColor(TColor color) {
    transparentColor_ = color;
    transparentMode_ = color == clDefault ? tmAuto : tmFixed;
}

void TBitmap::Assign(TPersistent* source) {
    auto* b = dynamic_cast<TBitmap*>(source);
    if (!b || b == this) return;
    b->dc_->WriteBlank();
    b->Release();
    Release();
    dc_->DropBlank();
    image_ = b->image_.copy();
    pixelFormat_ = b->pixelFormat_;
    transparent_ = b->transparent_;
    transparentMode_ = b->transparentMode_;
    transparentColor_ = b->transparentColor_;
}

void TBitmap::SetImage(const QImage& image) {
    Release();
    dc_->DropBlank();
    image_ = image.isNull() ? QImage() : image.convertToFormat(QImage::Format_RGB32);
}

const QImage& TBitmap::Image() {
    dc_->WriteBlank();
    Release();
    return image_;
}

void* TBitmap::ScanLine(int y) {
    if (y < 0 || y >= Height()) return nullptr;
    dc_->WriteBlank();
    Release();
    return image_.scanLine(y);
}

namespace {

// Bitmap resources decoded once each: many controls load the same picture,
// and every one shares the decoded pixels until it draws into its copy.
struct TDecodedBitmap {
    QImage image;
    bool rgb = false;
};
std::mutex decodedMutex;
std::map<HRSRC, TDecodedBitmap>& Decoded() {
    static std::map<HRSRC, TDecodedBitmap> decoded;
    return decoded;
}

// The picture of a bitmap resource, decoded (or drawn) once and shared by
// every load; nullptr when the resource has no bytes.
const TDecodedBitmap* DecodedBitmap(HINSTANCE instance, HRSRC res) {
    std::lock_guard<std::mutex> lock(decodedMutex);
    auto it = Decoded().find(res);
    if (it != Decoded().end()) return &it->second;
    QImage decoded;
    if (res->picture) {
        // As its file would hold it: 24 bits, no alpha.
        res->picture(decoded);
        decoded = decoded.convertToFormat(QImage::Format_RGB888);
    } else {
        const void* bytes = LockResource(LoadResource(instance, res));
        if (!bytes) return nullptr;
        decoded =
            QImage::fromData(static_cast<const uchar*>(bytes), static_cast<int>(SizeofResource(instance, res)), "BMP");
    }
    TDecodedBitmap d;
    d.rgb = decoded.depth() == 24 || decoded.format() == QImage::Format_RGB32;
    // In the format a bitmap keeps, so that each load shares it.
    if (!decoded.isNull()) d.image = decoded.convertToFormat(QImage::Format_RGB32);
    return &Decoded().emplace(res, std::move(d)).first->second;
}

}  // namespace

void TBitmap::LoadFromResourceName(HINSTANCE instance, const UnicodeString& name) {
    HRSRC res = FindResource(instance, name.c_str(), RT_BITMAP);
    QImage img;
    const TDecodedBitmap* d = res ? DecodedBitmap(instance, res) : nullptr;
    if (d) {
        img = d->image;
        if (d->rgb) pixelFormat_ = pf24bit;
    } else {
        OutputDebugString(("bitmap resource missing: " + name.ToUtf8()).c_str());
    }
    SetImage(img);
}

bool TBitmap::LoadFromFile(const UnicodeString& path) {
    QImage img;
    if (!img.load(path.Q())) return false;
    SetImage(img);
    pixelFormat_ = img.depth() == 1 ? pf1bit : img.depth() == 24 ? pf24bit : pf32bit;
    return true;
}

bool TBitmap::SaveToFile(const UnicodeString& path) {
    dc_->WriteBlank();
    Release();
    if (pixelFormat_ == pf1bit) return image_.convertToFormat(QImage::Format_Mono).save(path.Q(), "BMP");
    return image_.convertToFormat(QImage::Format_RGB888).save(path.Q(), "BMP");
}

// --- Pictures ------------------------------------------------------------------------------------

TPicture::TPicture() = default;
TPicture::~TPicture() = default;

TGraphic* TPicture::Graphic() const { return bitmap_ && !bitmap_->Empty() ? bitmap_.get() : nullptr; }

void TPicture::SetGraphic(TGraphic* graphic) { Assign(graphic); }

TBitmap* TPicture::Bitmap() {
    if (!bitmap_) bitmap_ = std::make_unique<TBitmap>();
    return bitmap_.get();
}

int TPicture::Width() const { return bitmap_ ? bitmap_->Width() : 0; }
int TPicture::Height() const { return bitmap_ ? bitmap_->Height() : 0; }

void TPicture::Changed() {
    if (OnChange) OnChange(this);
}

void TPicture::Assign(TPersistent* source) {
    if (auto* picture = dynamic_cast<TPicture*>(source)) {
        if (picture == this) return;
        source = picture->bitmap_.get();
    }
    auto* bitmap = dynamic_cast<TBitmap*>(source);
    if (bitmap && !bitmap->Empty()) {
        Bitmap()->Assign(bitmap);
    } else {
        bitmap_.reset();
    }
    Changed();
}

bool TPicture::LoadFromFile(const UnicodeString& path) {
    auto loaded = std::make_unique<TBitmap>();
    if (!loaded->LoadFromFile(path)) return false;
    bitmap_ = std::move(loaded);
    Changed();
    return true;
}

bool TPicture::SaveToFile(const UnicodeString& path) { return bitmap_ && bitmap_->SaveToFile(path); }
