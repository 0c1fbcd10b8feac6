// The device context behind a canvas handle (inside the platform layer only).
//
// A context is a surface (a bitmap's image, or a window during its paint
// pass) with an origin and a clip in logical coordinates. A bitmap's context
// keeps one painter open between drawing calls and finishes it before its
// pixels are read or resized. A context derived from another (a graphic
// control painted in its parent's pass) shares the base's painter, with its
// own origin and clip.
#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRegion>

#include <memory>
#include <optional>

#include "Windows.h"

struct TDeviceContext {
    QPaintDevice* device = nullptr;
    QImage* image = nullptr;  // the pixels, when the surface is a bitmap
    TDeviceContext* base = nullptr;
    QPainter* painter = nullptr;
    bool ownsPainter = false;
    QPoint origin;  // device position of logical (0, 0)
    QRect clip;     // logical; a null rectangle means the whole surface
    // The parts of a window that its paint pass paints, inside the clip
    // (empty for other contexts).
    QRegion paintRegion;

    // What the canvas that handed the context out has selected into it.
    QFont font;
    QColor textColor = Qt::black;
    QColor brushColor = Qt::white;
    bool brushSolid = true;
    // SetTextAlign's: how TextOut and TextRect place text against their point.
    UINT textAlign = 0;

    TDeviceContext() = default;
    explicit TDeviceContext(QImage* img) : device(img), image(img) {}
    // A paint pass: a painter opened by the window, clipped to what needs paint.
    TDeviceContext(QPainter* p, QPaintDevice* dev, const QRegion& region)
        : device(dev), painter(p), clip(region.boundingRect()), paintRegion(region) {}
    // A context inside another: logical (0, 0) at `offset` of the base, clipped
    // to `size` and to the base's clip.
    TDeviceContext(TDeviceContext* baseContext, QPoint offset, QSize size);
    ~TDeviceContext() { Release(); }
    TDeviceContext(const TDeviceContext&) = delete;
    TDeviceContext& operator=(const TDeviceContext&) = delete;

    // The painter set to this context's origin and clip, with plain source-over
    // drawing and no antialiasing of shapes; null when there is no surface.
    // The clip a prepared painter has is kept as it is: whoever changes the
    // painter's clip afterwards calls ClipChanged.
    QPainter* Prepare();
    void ClipChanged();
    // Finishes a painter this context opened (or its base opened).
    void Release();
    // The image with drawing finished, for direct pixel access; null for windows.
    QImage* Pixels();
    // The clip in device coordinates (the surface's rectangle when none is set).
    QRect DeviceClip() const;
    // The logical clip box.
    QRect LogicalClip() const { return DeviceClip().translated(-origin); }

    // A bitmap's pixels, newly made, are written with their first colour
    // only when something first draws or reads them, and not at all when
    // that is a fill of all of them (most pictures begin so, their own face
    // filled over the colour they were made with). SetBlank marks the
    // bitmap's pixels (this must be its own context) as not written yet;
    // WriteBlank writes them if so, and a bitmap's own reads of its image
    // call it first; WriteBlankFor(whole) before a solid fill of a device
    // rectangle only writes them when the fill leaves some of them out.
    void SetBlank(QRgb colour) {
        blankPending = true;
        blank = colour;
    }
    void DropBlank() { blankPending = false; }
    // The colour the pixels are to have while not written yet (nullopt once written).
    std::optional<QRgb> PendingBlank() const { return blankPending ? std::optional<QRgb>(blank) : std::nullopt; }
    void WriteBlank() { WriteBlankFor(QRect()); }
    void WriteBlankFor(const QRect& filled);

private:
    QPainter* Begin();
    TDeviceContext* Root() { return base ? base->Root() : this; }
    bool blankPending = false;
    QRgb blank = 0;
    // The clip the painter was last given by Prepare, in device coordinates.
    bool clipKnown = false;
    bool knownClipping = false;
    QRect knownClip;
};

// Draws one line of text with its top at `topLeft` (the baseline one ascent
// below), in the font and colour given, on a prepared painter. The shaped
// text of recent font and text pairs is kept, so drawing the same short
// texts again (grid cells, labels) costs no new layout.
// With `clipTo`, a text that would reach outside it is clipped to it; true
// then (the painter's clip changed). `box` names the box a caller that clips
// the text itself clipped it to, for the text watch (TextDrawWatch.h).
bool DrawTextLine(QPainter* p, const QFont& font, const QColor& color, QPoint topLeft, const QString& text,
                  const QRect* clipTo = nullptr, const QRect* box = nullptr);

// The advance width of one line of text and the font's line height. The
// measures of recent font and text pairs are kept, so measuring the same
// short texts again (switch captions, labels) costs no new layout.
QSize MeasureTextLine(const QFont& font, const QString& text);
