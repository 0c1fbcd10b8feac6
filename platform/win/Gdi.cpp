// Text drawing in a rectangle, on the device contexts of the canvases.
#include <QFontMetrics>
#include <QPainter>
#include <QStringList>

#include <cmath>

#include "DeviceContext.h"
#include "TextDrawWatch.h"
#include "Types.h"
#include "Windows.h"

// Computes a * b / c with a 64-bit product, so the multiplication can't overflow. It works on
// magnitudes and puts the sign back last: for -7, 1, 2 it takes (7 + 1) / 2 = 4 and returns -4. A
// zero divisor gives -1.
int MulDiv(int a, int b, int c) {
    if (c == 0) return -1;
    long long p = static_cast<long long>(a) * b;
    // Rounds half away from zero, as the windowing system does.
    long long q = (std::llabs(p) + std::llabs(static_cast<long long>(c)) / 2) / std::llabs(static_cast<long long>(c));
    return static_cast<int>(((p < 0) != (c < 0)) ? -q : q);
}

namespace {

// Removes '&' prefixes: "&&" stands for one '&'.
QString StripPrefixes(const QString& s) {
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        // Steps over the sign so that the character after it is copied, even another '&': "&File"
        // becomes "File" and "&&" becomes "&". A lone '&' at the end is dropped.
        if (s[i] == u'&' && i + 1 < s.size()) ++i;
        else if (s[i] == u'&') continue;
        out += s[i];
    }
    return out;
}

}  // namespace

// Fills lines greedily, breaking at spaces. A word wider than `width` is not split but gets a line
// of its own. An empty text still yields one empty line, so blank paragraphs keep their height.
QStringList WrapLine(const QString& text, const QFontMetrics& fm, int width) {
    QStringList lines;
    QString line;
    const QStringList words = text.split(u' ');
    for (const QString& word : words) {
        QString trial = line.isEmpty() ? word : line + u' ' + word;
        if (!line.isEmpty() && fm.horizontalAdvance(trial) > width) {
            lines << line;
            line = word;
        } else {
            line = trial;
        }
    }
    lines << line;
    return lines;
}

UINT SetTextAlign(HDC dc, UINT align) {
    if (!dc) return GDI_ERROR;
    UINT old = dc->textAlign;
    dc->textAlign = align;
    return old;
}

UINT GetTextAlign(HDC dc) { return dc ? dc->textAlign : GDI_ERROR; }

int DrawText(HDC dc, const char16_t* text, int count, TRect* rect, UINT format) {
    if (!dc || !text || !rect) return 0;
    QString s = count < 0 ? QString::fromUtf16(text) : QString::fromUtf16(text, count);
    if (!(format & DT_NOPREFIX)) s = StripPrefixes(s);
    QStringList lines;
    if (format & DT_SINGLELINE) {
        // Line breaks are deleted, not turned into spaces: "a\nb" becomes "ab".
        lines << s.remove(u'\r').remove(u'\n');
    } else {
        for (const QString& para : s.split(u'\n')) {
            QString p = para;
            p.remove(u'\r');
            if (format & DT_WORDBREAK) lines << WrapLine(p, QFontMetrics(dc->font), rect->Width());
            else lines << p;
        }
    }
    int lineHeight = MeasureTextLine(dc->font, QString()).height();
    int textHeight = lineHeight * static_cast<int>(lines.size());
    // Measuring ends here, before a painter is requested, so nothing is drawn. Left and Top stay
    // fixed while Right and Bottom move to fit the text.
    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const QString& l : lines) widest = std::max(widest, MeasureTextLine(dc->font, l).width());
        rect->Right = rect->Left + widest;
        rect->Bottom = rect->Top + textHeight;
        return textHeight;
    }
    QPainter* p = dc->Prepare();
    if (!p) return textHeight;
    QRect box(rect->Left, rect->Top, rect->Width(), rect->Height());
    if (!(format & DT_NOCLIP)) {
        // A null clip on the device context means no limit beyond the rectangle itself; otherwise
        // the text is confined to the overlap of both.
        p->setClipRect(dc->clip.isNull() ? box : box.intersected(dc->clip));
        dc->ClipChanged();
    }
    int y = rect->Top;
    if (format & DT_SINGLELINE) {
        // Vertical placement applies to single-line text only. With a height of 40 and a line
        // height of 16, centring starts 12 below Top.
        if (format & DT_VCENTER) y = rect->Top + (rect->Height() - lineHeight) / 2;
        else if (format & DT_BOTTOM) y = rect->Bottom - lineHeight;
    }
    for (const QString& l : lines) {
        int w = MeasureTextLine(dc->font, l).width();
        int x = rect->Left;
        if (format & DT_CENTER) x = rect->Left + (rect->Width() - w) / 2;
        else if (format & DT_RIGHT) x = rect->Right - w;
        // The background covers just this line's text, and must be filled before the text is drawn
        // over it.
        if (dc->brushSolid) p->fillRect(QRect(x, y, w, lineHeight), dc->brushColor);
        DrawTextLine(p, dc->font, dc->textColor, QPoint(x, y), l, nullptr, (format & DT_NOCLIP) ? nullptr : &box);
        y += lineHeight;
    }
    return textHeight;
}
