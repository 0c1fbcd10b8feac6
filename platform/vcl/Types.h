// Points, rectangles and small sets of the class library.
//
// A rectangle holds its four edges; the right and bottom edges lie outside it,
// as in the windowing system: Rect(0, 0, 10, 5) covers x 0..9 and y 0..4.
#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>

struct TPoint {
    int X = 0;
    int Y = 0;
    constexpr TPoint() = default;
    constexpr TPoint(int x, int y) : X(x), Y(y) {}
    friend constexpr bool operator==(const TPoint&, const TPoint&) = default;
    friend constexpr TPoint operator+(TPoint a, TPoint b) { return {a.X + b.X, a.Y + b.Y}; }
    friend constexpr TPoint operator-(TPoint a, TPoint b) { return {a.X - b.X, a.Y - b.Y}; }
};

struct TSize {
    int cx = 0;
    int cy = 0;
    constexpr TSize() = default;
    constexpr TSize(int w, int h) : cx(w), cy(h) {}
    friend constexpr bool operator==(const TSize&, const TSize&) = default;
};

struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    constexpr TRect() = default;
    constexpr TRect(int l, int t, int r, int b) : Left(l), Top(t), Right(r), Bottom(b) {}
    constexpr TRect(TPoint topLeft, TPoint bottomRight)
        : Left(topLeft.X), Top(topLeft.Y), Right(bottomRight.X), Bottom(bottomRight.Y) {}

    constexpr int Width() const { return Right - Left; }
    constexpr int Height() const { return Bottom - Top; }
    constexpr TPoint TopLeft() const { return {Left, Top}; }
    constexpr TPoint BottomRight() const { return {Right, Bottom}; }
    constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    // Right and bottom edges are outside.
    constexpr bool Contains(TPoint p) const { return p.X >= Left && p.X < Right && p.Y >= Top && p.Y < Bottom; }
    constexpr void Offset(int dx, int dy) {
        Left += dx;
        Right += dx;
        Top += dy;
        Bottom += dy;
    }
    // Swaps edges so that Left <= Right and Top <= Bottom.
    constexpr void NormalizeRect() {
        if (Left > Right) std::swap(Left, Right);
        if (Top > Bottom) std::swap(Top, Bottom);
    }
    friend constexpr bool operator==(const TRect&, const TRect&) = default;
};

constexpr TPoint Point(int x, int y) { return {x, y}; }
constexpr TRect Rect(int l, int t, int r, int b) { return {l, t, r, b}; }
constexpr TRect Bounds(int l, int t, int w, int h) { return {l, t, l + w, t + h}; }

// The overlap of two rectangles; an empty overlap gives the all-zero rectangle
// and false, as the windowing system does.
inline bool IntersectRect(TRect& out, const TRect& a, const TRect& b) {
    TRect r(std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right), std::min(a.Bottom, b.Bottom));
    if (r.IsEmpty()) {
        out = TRect();
        return false;
    }
    out = r;
    return true;
}

// The smallest rectangle holding both; an empty one adds nothing. Both empty
// give the all-zero rectangle and false, as the windowing system does.
inline bool UnionRect(TRect& out, const TRect& a, const TRect& b) {
    if (a.IsEmpty() && b.IsEmpty()) {
        out = TRect();
        return false;
    }
    if (a.IsEmpty()) out = b;
    else if (b.IsEmpty()) out = a;
    else
        out = TRect(std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
                    std::max(a.Bottom, b.Bottom));
    return true;
}

inline bool PtInRect(const TRect& r, TPoint p) { return r.Contains(p); }

// A small set of enumeration values (up to 32), used for shift states, font
// styles and control styles: `Shift.Contains(ssCtrl)`, `Style << fsBold`.
template <class E>
class TSet {
public:
    constexpr TSet() = default;
    constexpr TSet(std::initializer_list<E> values) {
        for (E v : values) bits_ |= Bit(v);
    }
    constexpr TSet& operator<<(E v) {
        bits_ |= Bit(v);
        return *this;
    }
    constexpr TSet& operator>>(E v) {
        bits_ &= ~Bit(v);
        return *this;
    }
    constexpr bool Contains(E v) const { return (bits_ & Bit(v)) != 0; }
    constexpr bool Empty() const { return bits_ == 0; }
    constexpr void Clear() { bits_ = 0; }
    constexpr std::uint32_t Bits() const { return bits_; }
    friend constexpr TSet operator+(TSet a, TSet b) { return FromBits(a.bits_ | b.bits_); }
    friend constexpr TSet operator*(TSet a, TSet b) { return FromBits(a.bits_ & b.bits_); }
    friend constexpr TSet operator-(TSet a, TSet b) { return FromBits(a.bits_ & ~b.bits_); }
    friend constexpr bool operator==(TSet a, TSet b) { return a.bits_ == b.bits_; }

private:
    static constexpr std::uint32_t Bit(E v) { return 1u << static_cast<unsigned>(v); }
    static constexpr TSet FromBits(std::uint32_t b) {
        TSet s;
        s.bits_ = b;
        return s;
    }
    std::uint32_t bits_ = 0;
};
