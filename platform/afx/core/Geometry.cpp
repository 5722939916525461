/*
 * Does the arithmetic on rectangles in plain functions over pointers, with the classes' larger
 * members built on them or working on their own edges. A null pointer makes the plain functions
 * return FALSE, except IsRectEmpty, which counts it as empty. IntersectRect, UnionRect and
 * SubtractRect finish reading their sources before they store a result, so the destination may be
 * one of the sources, as CRect's &= and |= need.
 */
#include "core/Geometry.h"

#include <algorithm>
#include <cstdlib>

BOOL SetRect(LPRECT lprc, int left, int top, int right, int bottom)
{
    if (!lprc)
        return FALSE;
    *lprc = RECT{left, top, right, bottom};
    return TRUE;
}

BOOL SetRectEmpty(LPRECT lprc) { return SetRect(lprc, 0, 0, 0, 0); }

BOOL CopyRect(LPRECT lprcDst, LPCRECT lprcSrc)
{
    if (!lprcDst || !lprcSrc)
        return FALSE;
    *lprcDst = *lprcSrc;
    return TRUE;
}

BOOL IsRectEmpty(LPCRECT lprc)
{
    // Reversed edges count as empty too, so a rectangle that may be reversed needs NormalizeRect
    // first.
    return !lprc || lprc->right <= lprc->left || lprc->bottom <= lprc->top;
}

BOOL EqualRect(LPCRECT a, LPCRECT b)
{
    if (!a || !b)
        return FALSE;
    return a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}

BOOL PtInRect(LPCRECT lprc, POINT pt)
{
    if (!lprc)
        return FALSE;
    // With left 0 and right 10, x from 0 to 9 is inside and 10 is not, so rectangles that share an
    // edge never both claim a point.
    return pt.x >= lprc->left && pt.x < lprc->right && pt.y >= lprc->top && pt.y < lprc->bottom;
}

BOOL OffsetRect(LPRECT lprc, int dx, int dy)
{
    if (!lprc)
        return FALSE;
    lprc->left += dx;
    lprc->right += dx;
    lprc->top += dy;
    lprc->bottom += dy;
    return TRUE;
}

BOOL InflateRect(LPRECT lprc, int dx, int dy)
{
    if (!lprc)
        return FALSE;
    // Both sides move, so the width grows by 2 * dx: 10..20 with dx 5 becomes 5..25. Negative
    // amounts shrink, which is how DeflateRect uses it, and may leave the edges reversed.
    lprc->left -= dx;
    lprc->right += dx;
    lprc->top -= dy;
    lprc->bottom += dy;
    return TRUE;
}

BOOL IntersectRect(LPRECT lprcDst, LPCRECT a, LPCRECT b)
{
    if (!lprcDst || !a || !b)
        return FALSE;
    // Touching is not overlapping, hence >=: 0..5 and 5..9 have no common part.
    if (IsRectEmpty(a) || IsRectEmpty(b) || a->left >= b->right || b->left >= a->right
        || a->top >= b->bottom || b->top >= a->bottom) {
        SetRectEmpty(lprcDst);
        return FALSE;
    }
    *lprcDst = RECT{std::max(a->left, b->left), std::max(a->top, b->top),
                    std::min(a->right, b->right), std::min(a->bottom, b->bottom)};
    return TRUE;
}

BOOL UnionRect(LPRECT lprcDst, LPCRECT a, LPCRECT b)
{
    if (!lprcDst || !a || !b)
        return FALSE;
    // Empty rectangles are sorted out first, or the position of an empty one would stretch the
    // union.
    bool emptyA = IsRectEmpty(a);
    bool emptyB = IsRectEmpty(b);
    if (emptyA && emptyB) {
        SetRectEmpty(lprcDst);
        return FALSE;
    }
    if (emptyA) {
        *lprcDst = *b;
        return TRUE;
    }
    if (emptyB) {
        *lprcDst = *a;
        return TRUE;
    }
    *lprcDst = RECT{std::min(a->left, b->left), std::min(a->top, b->top),
                    std::max(a->right, b->right), std::max(a->bottom, b->bottom)};
    return TRUE;
}

BOOL SubtractRect(LPRECT lprcDst, LPCRECT a, LPCRECT b)
{
    if (!lprcDst || !a || !b)
        return FALSE;
    if (IsRectEmpty(a)) {
        SetRectEmpty(lprcDst);
        return FALSE;
    }
    // Works on a copy, so that lprcDst may be a or b.
    RECT result = *a;
    RECT common;
    if (IntersectRect(&common, a, b)) {
        if (EqualRect(&common, &result)) {
            SetRectEmpty(lprcDst);
            return FALSE;
        }
        // Only a band across the whole width or height leaves a rectangle.
        if (common.top == result.top && common.bottom == result.bottom) {
            // Taking (5,0,20,10) from (0,0,10,10) leaves common as (5,0,10,10): full height and at
            // the right edge, so right becomes 5. A band touching neither side would leave two
            // pieces, so the result stays a.
            if (common.left == result.left)
                result.left = common.right;
            else if (common.right == result.right)
                result.right = common.left;
        } else if (common.left == result.left && common.right == result.right) {
            if (common.top == result.top)
                result.top = common.bottom;
            else if (common.bottom == result.bottom)
                result.bottom = common.top;
        }
    }
    *lprcDst = result;
    return TRUE;
}

int MulDiv(int nNumber, int nNumerator, int nDenominator)
{
    if (nDenominator == 0)
        return -1;
    long long product = static_cast<long long>(nNumber) * nNumerator;
    long long divisor = nDenominator;
    // The sign is set aside and the division done on magnitudes, so adding half the divisor rounds
    // away from zero both ways: -5 * 1 / 2 gives (5 + 1) / 2 = 3, then -3.
    bool negative = (product < 0) != (divisor < 0);
    unsigned long long magnitude = product < 0 ? 0ULL - static_cast<unsigned long long>(product) : product;
    unsigned long long d = divisor < 0 ? -divisor : divisor;
    unsigned long long q = (magnitude + d / 2) / d;
    // -1 can also be a true quotient, so callers can't tell failure from the result alone. A
    // result of exactly -2147483648 is refused too, as its magnitude is over the limit.
    if (q > 2147483647ULL)
        return -1;
    return negative ? -static_cast<int>(q) : static_cast<int>(q);
}

CSize CPoint::operator-(POINT point) const { return CSize(x - point.x, y - point.y); }

// Returns a moved copy; lpRect must not be null, as the CRect constructor reads through it.
CRect CPoint::operator+(const RECT* lpRect) const
{
    CRect r(lpRect);
    r.OffsetRect(x, y);
    return r;
}

// Despite the order of the operands, it is the rectangle that moves, by the negated point.
CRect CPoint::operator-(const RECT* lpRect) const
{
    CRect r(lpRect);
    r.OffsetRect(-x, -y);
    return r;
}

CRect CSize::operator+(const RECT* lpRect) const
{
    CRect r(lpRect);
    r.OffsetRect(cx, cy);
    return r;
}

CRect CSize::operator-(const RECT* lpRect) const
{
    CRect r(lpRect);
    r.OffsetRect(-cx, -cy);
    return r;
}

// The fields of lpRect are amounts for each edge, not a place: (1,2,3,4) turns (10,10,20,20) into
// (9,8,23,24).
void CRect::InflateRect(LPCRECT lpRect) { InflateRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }

void CRect::InflateRect(int l, int t, int r, int b)
{
    left -= l;
    top -= t;
    right += r;
    bottom += b;
}

void CRect::DeflateRect(LPCRECT lpRect) { DeflateRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }

void CRect::NormalizeRect()
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
}

// Each edge is scaled and rounded by itself, so the width may differ from the scaled width: edges
// 1 and 2 times 1/2 both become 1. A zero divisor makes every edge -1.
CRect CRect::MulDiv(int nMultiplier, int nDivisor) const
{
    return CRect(::MulDiv(left, nMultiplier, nDivisor), ::MulDiv(top, nMultiplier, nDivisor),
                 ::MulDiv(right, nMultiplier, nDivisor), ::MulDiv(bottom, nMultiplier, nDivisor));
}
