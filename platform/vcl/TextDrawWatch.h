// A look at every line of text the window layer draws (TextOut, TextRect,
// DrawText and what paints through them: labels, static texts, group box
// captions, the controls' own faces), with where its pixels fall and where
// the drawing could put pixels at all. The tests that check that each text
// is shown whole install it while they draw a window; nothing else does.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>

class TControl;

struct TDrawnText {
    QString text;
    QFont font;
    // All in the drawing's logical coordinates: where the line's top left
    // is; the box the drawing call clipped the text to itself (DrawText
    // without DT_NOCLIP, TextRect), null for a call that draws it unboxed
    // (TextOut); the bitmap drawn on (null when a window's paint pass
    // draws); and the part of the bitmap or window that the drawing
    // reaches, the clip in force (a paint pass of part of a window clips
    // every text to that part).
    QPoint at;
    QRect box;
    QRect surface;
    QRect room;
    // The control whose painting drew the text: the innermost
    // TDrawingControlScope standing (null when none stands).
    TControl* control = nullptr;
};

using TTextDrawWatch = std::function<void(const TDrawnText&)>;

// The pixels that a line drawn with its top left at (0, 0) covers half or
// more of, drawn as the layer draws a line (the faint edge of a smoothed
// letter is no part of what shows): where its letters show. Empty for a line
// that shows nothing. Known per line and font once drawn (UI thread).
QRect LetterPixels(const QFont& font, const QString& line);

// The lines DrawText breaks a paragraph into where it wraps (DT_WORDBREAK):
// each no wider than `width`, broken at spaces where it can.
QStringList WrapLine(const QString& text, const QFontMetrics& fm, int width);

// Installs the watch (an empty one removes it) and returns the one it
// replaces. UI thread only, as all painting.
TTextDrawWatch SetTextDrawWatch(TTextDrawWatch watch);
// Whether a watch is installed: a picture kept of a drawn text (an opaque
// label's) is drawn again only while none is, so that it sees every text.
bool TextDrawWatched();

// Names the control whose face is drawn while the scope stands, for the
// watch; scopes nest, the innermost names. The window layer opens one for
// every control it paints, the composited controls for each face they draw.
class TDrawingControlScope {
public:
    explicit TDrawingControlScope(TControl* control);
    ~TDrawingControlScope();
    TDrawingControlScope(const TDrawingControlScope&) = delete;
    TDrawingControlScope& operator=(const TDrawingControlScope&) = delete;

private:
    TControl* previous_;
};
