#pragma once

/// A rectangle of whole pixels or cells. The right and bottom edges lie outside it.
struct VRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr bool IsEmpty() const { return right <= left || bottom <= top; }
    constexpr bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }

    friend constexpr bool operator==(const VRect&, const VRect&) = default;
};

/// The area that both rectangles cover; all zero when there is none.
constexpr VRect VIntersectRect(const VRect& a, const VRect& b)
{
    const VRect shared{a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top,
                       a.right < b.right ? a.right : b.right, a.bottom < b.bottom ? a.bottom : b.bottom};
    return shared.IsEmpty() ? VRect{} : shared;
}
