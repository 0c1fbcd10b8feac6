// Colours, fonts, pens, brushes, canvases and bitmaps of the class library,
// with the drawing rules of the windowing system:
// - FillRect and Rectangle leave out the right and bottom edges, LineTo leaves
//   out its end point, coordinates are whole pixels;
// - Pie runs counter-clockwise from the radial through its first point to the
//   radial through its second; when both radials coincide the whole ellipse is
//   filled;
// - DrawFocusRect inverts (XOR) a dotted frame, so drawing it twice restores;
// - Draw of a Transparent bitmap skips exactly the pixels of its transparent
//   colour;
// - TextOut with a solid brush fills the text cell with the brush colour.
// A bitmap is a 32-bit image in memory. A canvas draws on a bitmap or, inside
// a paint pass, on a window, through a device context (its Handle).
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>

#include <memory>
#include <vector>

#include "Classes.h"
#include "System.h"
#include "Types.h"
#include "Windows.h"

// --- Colours ----------------------------------------------------------------------
// Red in the low byte, blue in the high byte: 0x158FE7 is red 231, green 143,
// blue 21. Values with the high byte 0xFF name a system colour.
typedef int TColor;

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clLtGray = 0xC0C0C0;
constexpr TColor clDkGray = 0x808080;
constexpr TColor clMoneyGreen = 0xC0DCC0;
constexpr TColor clSkyBlue = 0xF0CAA6;
constexpr TColor clCream = 0xF0FBFF;
constexpr TColor clMedGray = 0xA4A0A0;
constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;

constexpr TColor clSystemColor = static_cast<TColor>(0xFF000000u);
constexpr TColor clScrollBar = clSystemColor | 0;
constexpr TColor clBackground = clSystemColor | 1;
constexpr TColor clActiveCaption = clSystemColor | 2;
constexpr TColor clInactiveCaption = clSystemColor | 3;
constexpr TColor clMenu = clSystemColor | 4;
constexpr TColor clWindow = clSystemColor | 5;
constexpr TColor clWindowFrame = clSystemColor | 6;
constexpr TColor clMenuText = clSystemColor | 7;
constexpr TColor clWindowText = clSystemColor | 8;
constexpr TColor clCaptionText = clSystemColor | 9;
constexpr TColor clActiveBorder = clSystemColor | 10;
constexpr TColor clInactiveBorder = clSystemColor | 11;
constexpr TColor clAppWorkSpace = clSystemColor | 12;
constexpr TColor clHighlight = clSystemColor | 13;
constexpr TColor clHighlightText = clSystemColor | 14;
constexpr TColor clBtnFace = clSystemColor | 15;
constexpr TColor clBtnShadow = clSystemColor | 16;
constexpr TColor clGrayText = clSystemColor | 17;
constexpr TColor clBtnText = clSystemColor | 18;
constexpr TColor clInactiveCaptionText = clSystemColor | 19;
constexpr TColor clBtnHighlight = clSystemColor | 20;
constexpr TColor cl3DDkShadow = clSystemColor | 21;
constexpr TColor cl3DLight = clSystemColor | 22;
constexpr TColor clInfoText = clSystemColor | 23;
constexpr TColor clInfoBk = clSystemColor | 24;
constexpr TColor clHotLight = clSystemColor | 26;
constexpr TColor clGradientActiveCaption = clSystemColor | 27;
constexpr TColor clGradientInactiveCaption = clSystemColor | 28;
constexpr TColor clMenuHighlight = clSystemColor | 29;
constexpr TColor clMenuBar = clSystemColor | 30;

// The red-green-blue value of a colour; system colours take the standard
// desktop theme's values (clBtnFace 240,240,240; cl3DLight 227,227,227;
// clGrayText 109,109,109).
COLORREF ColorToRGB(TColor color);
QColor ToQColor(TColor color);
TColor QColorToColor(const QColor& color);

// --- Fonts, pens and brushes ------------------------------------------------------
enum class TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using enum TFontStyle;
using TFontStyles = TSet<TFontStyle>;
typedef BYTE TFontCharset;
constexpr TFontCharset ANSI_CHARSET = 0;
constexpr TFontCharset DEFAULT_CHARSET = 1;
constexpr TFontCharset SHIFTJIS_CHARSET = 128;

class TGraphicsObject : public TPersistent {
public:
    TNotifyEvent OnChange;

protected:
    void Changed() {
        if (OnChange) OnChange(this);
    }
};

// Sizes are points at 96 pixels per inch: the pixel height of the characters
// is Size x 96 / 72, rounded (Height holds it, negative as the class library
// keeps it). The default is "Tahoma" 8.
class TFont : public TGraphicsObject {
public:
    TFont();
    UnicodeString Name() const { return name_; }
    void SetName(const UnicodeString& name);
    int Size() const;
    void SetSize(int points);
    int Height() const { return height_; }
    void SetHeight(int pixels);
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    TFontStyles Style() const { return style_; }
    void SetStyle(TFontStyles style);
    TFontCharset Charset() const { return charset_; }
    void SetCharset(TFontCharset charset);
    void Assign(TPersistent* source) override;
    void Assign(const TFont& source);
    bool operator==(const TFont& other) const;

    // The face, pixel size and style as a Qt font.
    const QFont& Q() const;

private:
    UnicodeString name_ = "Tahoma";
    int height_ = -11;
    TColor color_ = clWindowText;
    TFontStyles style_;
    TFontCharset charset_ = DEFAULT_CHARSET;
    mutable QFont cached_;
    mutable bool cacheValid_ = false;
};

enum class TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
using enum TPenStyle;
enum class TPenMode { pmBlack, pmWhite, pmNop, pmNot, pmCopy, pmNotCopy, pmXor, pmNotXor };
using enum TPenMode;

class TPen : public TGraphicsObject {
public:
    TColor Color() const { return color_; }
    void SetColor(TColor c) {
        color_ = c;
        Changed();
    }
    int Width() const { return width_; }
    void SetWidth(int w) {
        width_ = w < 1 ? 1 : w;
        Changed();
    }
    TPenStyle Style() const { return style_; }
    void SetStyle(TPenStyle s) {
        style_ = s;
        Changed();
    }
    TPenMode Mode() const { return mode_; }
    void SetMode(TPenMode m) {
        mode_ = m;
        Changed();
    }
    void Assign(TPersistent* source) override;

private:
    TColor color_ = clBlack;
    int width_ = 1;
    TPenStyle style_ = psSolid;
    TPenMode mode_ = pmCopy;
};

enum class TBrushStyle { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };
using enum TBrushStyle;

class TBrush : public TGraphicsObject {
public:
    TColor Color() const { return color_; }
    // Setting a colour makes a clear brush solid again, as the class library does.
    void SetColor(TColor c) {
        color_ = c;
        if (style_ == bsClear) style_ = bsSolid;
        Changed();
    }
    TBrushStyle Style() const { return style_; }
    void SetStyle(TBrushStyle s) {
        style_ = s;
        Changed();
    }
    void Assign(TPersistent* source) override;

private:
    TColor color_ = clWhite;
    TBrushStyle style_ = bsSolid;
};

// Raster operations of CopyRect and Draw.
typedef DWORD TCopyMode;
constexpr TCopyMode cmBlackness = 0x00000042;
constexpr TCopyMode cmDstInvert = 0x00550009;
constexpr TCopyMode cmMergeCopy = 0x00C000CA;
constexpr TCopyMode cmMergePaint = 0x00BB0226;
constexpr TCopyMode cmNotSrcCopy = 0x00330008;
constexpr TCopyMode cmNotSrcErase = 0x001100A6;
constexpr TCopyMode cmPatCopy = 0x00F00021;
constexpr TCopyMode cmPatInvert = 0x005A0049;
constexpr TCopyMode cmPatPaint = 0x00FB0A09;
constexpr TCopyMode cmSrcAnd = 0x008800C6;
constexpr TCopyMode cmSrcCopy = 0x00CC0020;
constexpr TCopyMode cmSrcErase = 0x00440328;
constexpr TCopyMode cmSrcInvert = 0x00660046;
constexpr TCopyMode cmSrcPaint = 0x00EE0086;
constexpr TCopyMode cmWhiteness = 0x00FF0062;

enum class TFillStyle { fsSurface, fsBorder };
using enum TFillStyle;

class TGraphic;
class TCanvas;

// Canvas->Pixels[x][y], read and written.
class TCanvasPixels {
public:
    class Cell {
    public:
        Cell(TCanvas* c, int x, int y) : c_(c), x_(x), y_(y) {}
        operator TColor() const;
        Cell& operator=(TColor color);

    private:
        TCanvas* c_;
        int x_, y_;
    };
    class Column {
    public:
        Column(TCanvas* c, int x) : c_(c), x_(x) {}
        Cell operator[](int y) const { return Cell(c_, x_, y); }

    private:
        TCanvas* c_;
        int x_;
    };
    explicit TCanvasPixels(TCanvas* c) : c_(c) {}
    Column operator[](int x) const { return Column(c_, x); }

private:
    TCanvas* c_;
};

// --- Canvas ------------------------------------------------------------------------
class TCanvas : public TPersistent {
public:
    TCanvas();
    ~TCanvas() override;
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    TPen* Pen() { return &pen_; }
    TBrush* Brush() { return &brush_; }
    TFont* Font() { return &font_; }
    void SetFont(TFont* font) { font_.Assign(*font); }
    TCopyMode CopyMode() const { return copyMode_; }
    void SetCopyMode(TCopyMode mode) { copyMode_ = mode; }
    TPoint PenPos() const { return penPos_; }
    void SetPenPos(TPoint p) { penPos_ = p; }

    // The device context; reading it selects this canvas's font and colours
    // into it (what DrawText then uses). Null when the canvas has no surface.
    HDC Handle();
    void SetHandle(HDC dc);
    bool HandleAllocated() const { return dc_ != nullptr; }
    // The context as it is, without selecting anything into it.
    HDC CurrentHandle() const { return dc_; }
    // The clip box in the canvas's coordinates; empty without a surface.
    TRect ClipRect() const;

    void MoveTo(int x, int y) { penPos_ = TPoint(x, y); }
    void LineTo(int x, int y);
    // Lines through points[0..pointsHigh] (the class library passes the last index).
    void Polyline(const TPoint* points, int pointsHigh);
    void Polyline(const std::vector<TPoint>& points);
    void Polygon(const std::vector<TPoint>& points);
    void Rectangle(int left, int top, int right, int bottom);
    void Rectangle(const TRect& r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
    void FillRect(const TRect& r);
    void FrameRect(const TRect& r);
    void Ellipse(int left, int top, int right, int bottom);
    void Ellipse(const TRect& r) { Ellipse(r.Left, r.Top, r.Right, r.Bottom); }
    // A rectangle with corners rounded by ellipses `x3` wide and `y3` high.
    void RoundRect(int left, int top, int right, int bottom, int x3, int y3);
    void Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    // Fills with the brush: fsSurface the area of `color` connected to (x, y),
    // fsBorder the area bounded by `color`. Bitmap canvases only.
    void FloodFill(int x, int y, TColor color, TFillStyle style);
    void DrawFocusRect(const TRect& r);

    void TextOut(int x, int y, const UnicodeString& text);
    void TextRect(const TRect& r, int x, int y, const UnicodeString& text);
    TSize TextExtent(const UnicodeString& text);
    int TextWidth(const UnicodeString& text) { return TextExtent(text).cx; }
    int TextHeight(const UnicodeString& text) { return TextExtent(text).cy; }

    void Draw(int x, int y, TGraphic* graphic);
    // A picture of opaque pixels at (x, y), as Draw draws a bitmap's.
    void DrawPicture(int x, int y, const QImage& picture);
    void StretchDraw(const TRect& r, TGraphic* graphic);
    void CopyRect(const TRect& dest, TCanvas* source, const TRect& sourceRect);

    TColor GetPixel(int x, int y);
    void SetPixel(int x, int y, TColor color);
    TCanvasPixels Pixels{this};

    void Lock() {}
    void Unlock() {}

protected:
    // Called when an operation needs a surface and none is set.
    virtual void CreateHandle() {}
    HDC dc_ = nullptr;

private:
    friend class TBitmap;
    HDC Surface();
    void PlotLine(HDC dc, TPoint from, TPoint to);
    void DrawImage(HDC dc, const QRect& dest, const QImage& image, const QRect& source, bool keyed, QRgb key);

    TPen pen_;
    TBrush brush_;
    TFont font_;
    TCopyMode copyMode_ = cmSrcCopy;
    TPoint penPos_;
};

// --- Bitmaps -------------------------------------------------------------------------
enum class TPixelFormat { pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit, pfCustom };
using enum TPixelFormat;
enum class TTransparentMode { tmAuto, tmFixed };
using enum TTransparentMode;

class TGraphic : public TPersistent {
public:
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual void SetWidth(int w) = 0;
    virtual void SetHeight(int h) = 0;
    virtual bool Empty() const = 0;
    bool Transparent() const { return transparent_; }
    virtual void SetTransparent(bool t) { transparent_ = t; }
    virtual class TBitmap* AsBitmap() { return nullptr; }

protected:
    bool transparent_ = false;
};

class TBitmap : public TGraphic {
public:
    TBitmap();
    TBitmap(int width, int height);
    ~TBitmap() override;

    int Width() const override { return image_.width(); }
    int Height() const override { return image_.height(); }
    // Changing the size keeps the pixels that stay inside; new pixels take
    // the canvas brush colour (white unless changed).
    void SetWidth(int w) override { SetSize(w, Height()); }
    void SetHeight(int h) override { SetSize(Width(), h); }
    void SetSize(int w, int h);
    bool Empty() const override { return image_.isNull(); }
    TBitmap* AsBitmap() override { return this; }

    TCanvas* Canvas() { return &canvas_; }
    TPixelFormat PixelFormat() const { return pixelFormat_; }
    // pf1bit turns every pixel black or white; other formats keep 32-bit pixels.
    void SetPixelFormat(TPixelFormat format);
    // Automatic mode takes the bottom-left pixel; setting a colour fixes it.
    TColor TransparentColor() const;
    void SetTransparentColor(TColor color);
    TTransparentMode TransparentMode() const { return transparentMode_; }
    void SetTransparentMode(TTransparentMode mode) { transparentMode_ = mode; }

    void Assign(TPersistent* source) override;
    // A bitmap resource of a module; when it is missing the bitmap becomes empty.
    void LoadFromResourceName(HINSTANCE instance, const UnicodeString& name);
    bool LoadFromFile(const UnicodeString& path);
    bool SaveToFile(const UnicodeString& path);
    // Gives up the handle (nothing to release here; the pixels stay).
    void* ReleaseHandle() { return nullptr; }
    void Dormant() {}
    void FreeImage() {}
    // Row y of the 32-bit pixels (blue, green, red, unused per pixel).
    void* ScanLine(int y);

    // The pixels, with any drawing in progress finished.
    const QImage& Image();
    void SetImage(const QImage& image);

private:
    friend class TCanvas;
    void Release();
    QImage image_;
    std::unique_ptr<TDeviceContext> dc_;
    TPixelFormat pixelFormat_ = pfDevice;
    TTransparentMode transparentMode_ = tmAuto;
    TColor transparentColor_ = clDefault;
    TCanvas canvas_;
};

// A picture: the graphic a picture control shows (a bitmap here), owned by
// the picture. Assign copies a bitmap or another picture.
class TPicture : public TPersistent {
public:
    TPicture();
    ~TPicture() override;
    TPicture(const TPicture&) = delete;
    TPicture& operator=(const TPicture&) = delete;
    // Null while the picture is empty.
    TGraphic* Graphic() const;
    void SetGraphic(TGraphic* graphic);
    // The picture's bitmap, made (empty) when it has none.
    TBitmap* Bitmap();
    int Width() const;
    int Height() const;
    void Assign(TPersistent* source) override;
    bool LoadFromFile(const UnicodeString& path);
    bool SaveToFile(const UnicodeString& path);
    TNotifyEvent OnChange;

private:
    void Changed();
    std::unique_ptr<TBitmap> bitmap_;
};
