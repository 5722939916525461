/*
 * Checks the arithmetic of rectangles, points and sizes, then of the free RECT functions and
 * MulDiv, against literal values. Each test builds its own values on the stack, so the tests share
 * no state and may run in any order. Inside a test the steps can depend on one another: a
 * rectangle changed by one call is often the input of the next, so an inserted step shifts the
 * later expectations.
 */
#include "afx.h"

#include <gtest/gtest.h>

TEST(Geometry, RectangleEdgesAndPointHits)
{
    CRect r(10, 20, 30, 60);
    EXPECT_EQ(r.Width(), 20);
    EXPECT_EQ(r.Height(), 40);
    EXPECT_EQ(r.Size(), CSize(20, 40));
    EXPECT_EQ(r.TopLeft(), CPoint(10, 20));
    EXPECT_EQ(r.BottomRight(), CPoint(30, 60));
    EXPECT_EQ(r.CenterPoint(), CPoint(20, 40));
    EXPECT_TRUE(r.PtInRect(CPoint(10, 20)));
    EXPECT_FALSE(r.PtInRect(CPoint(30, 40)));  // right edge outside
    EXPECT_FALSE(r.PtInRect(CPoint(20, 60)));  // bottom edge outside
    EXPECT_TRUE(r.PtInRect(CPoint(29, 59)));
    // TopLeft() gives access to the stored corner, so this moves the left and top edges alone;
    // right and bottom stay and the rectangle grows from 20x40 to 30x60.
    r.TopLeft() = CPoint(0, 0);
    EXPECT_EQ(r, CRect(0, 0, 30, 60));
}

TEST(Geometry, EmptyAndNullRectangles)
{
    EXPECT_TRUE(CRect().IsRectNull());
    EXPECT_TRUE(CRect().IsRectEmpty());
    EXPECT_TRUE(CRect(5, 5, 5, 9).IsRectEmpty());
    // A negative width (5 - 9 = -4) counts as empty too, while null needs all four edges to be
    // zero.
    EXPECT_TRUE(CRect(9, 5, 5, 9).IsRectEmpty());
    EXPECT_FALSE(CRect(9, 5, 5, 9).IsRectNull());
    CRect inverted(9, 8, 5, 2);
    inverted.NormalizeRect();
    EXPECT_EQ(inverted, CRect(5, 2, 9, 8));
}

TEST(Geometry, IntersectUnionAndSubtract)
{
    struct {
        CRect a, b, intersection, unionRect;
        BOOL overlaps;
    } cases[] = {
        {{0, 0, 10, 10}, {5, 5, 15, 15}, {5, 5, 10, 10}, {0, 0, 15, 15}, TRUE},
        {{0, 0, 10, 10}, {10, 0, 20, 10}, {0, 0, 0, 0}, {0, 0, 20, 10}, FALSE},  // touching edges
        {{0, 0, 10, 10}, {20, 20, 30, 30}, {0, 0, 0, 0}, {0, 0, 30, 30}, FALSE},
        {{0, 0, 10, 10}, {3, 3, 3, 8}, {0, 0, 0, 0}, {0, 0, 10, 10}, FALSE},  // empty one is ignored
        {{2, 2, 4, 4}, {0, 0, 10, 10}, {2, 2, 4, 4}, {0, 0, 10, 10}, TRUE},
    };
    for (const auto& c : cases) {
        // Without overlap the result must be all zeros, not the {10, 0, 10, 10} that the larger
        // left and smaller right edge give for the touching pair.
        CRect i;
        EXPECT_EQ(i.IntersectRect(&c.a, &c.b), c.overlaps);
        EXPECT_EQ(i, c.intersection);
        EXPECT_EQ(c.a & c.b, c.intersection);
        EXPECT_EQ(c.a | c.b, c.unionRect);
    }
    CRect u;
    EXPECT_FALSE(u.UnionRect(CRect(1, 1, 1, 1), CRect(2, 2, 2, 5)));
    EXPECT_TRUE(u.IsRectNull());

    CRect s;
    EXPECT_TRUE(s.SubtractRect(CRect(0, 0, 10, 10), CRect(0, 0, 4, 10)));  // left band
    EXPECT_EQ(s, CRect(4, 0, 10, 10));
    // The cut spans the full width, -5 to 20 over 0 to 10, so what remains is still one rectangle
    // and can be trimmed.
    EXPECT_TRUE(s.SubtractRect(CRect(0, 0, 10, 10), CRect(-5, 6, 20, 20)));  // bottom band
    EXPECT_EQ(s, CRect(0, 0, 10, 6));
    EXPECT_TRUE(s.SubtractRect(CRect(0, 0, 10, 10), CRect(2, 2, 4, 4)));  // hole: unchanged
    EXPECT_EQ(s, CRect(0, 0, 10, 10));
    // s still holds the previous result here, so the null check proves that a failed call clears
    // it.
    EXPECT_FALSE(s.SubtractRect(CRect(0, 0, 10, 10), CRect(-1, -1, 11, 11)));
    EXPECT_TRUE(s.IsRectNull());
}

TEST(Geometry, MovingGrowingAndOperators)
{
    CRect r(0, 0, 10, 10);
    r.InflateRect(2, 3);
    EXPECT_EQ(r, CRect(-2, -3, 12, 13));
    r.DeflateRect(2, 3);
    r.InflateRect(1, 2, 3, 4);
    EXPECT_EQ(r, CRect(-1, -2, 13, 14));
    // The rectangle is read as four margins, not as an area, and undoes the InflateRect above.
    r.DeflateRect(CRect(1, 2, 3, 4));
    r.OffsetRect(5, -5);
    EXPECT_EQ(r, CRect(5, -5, 15, 5));
    EXPECT_EQ(r + CPoint(1, 1), CRect(6, -4, 16, 6));
    EXPECT_EQ(r - CSize(5, -5), CRect(0, 0, 10, 10));
    r.MoveToXY(100, 200);
    EXPECT_EQ(r, CRect(100, 200, 110, 210));

    CPoint p(3, 4);
    p += CSize(1, 1);
    EXPECT_EQ(p, CPoint(4, 5));
    EXPECT_EQ(CPoint(10, 10) - CPoint(4, 3), CSize(6, 7));
    EXPECT_EQ(-p, CPoint(-4, -5));
    // The low word holds x. It must be sign-extended when unpacked, or -3 would come back as
    // 65533.
    EXPECT_EQ(CPoint(static_cast<LPARAM>(MAKELONG(-3, 7))), CPoint(-3, 7));
}

TEST(Geometry, FreeFunctionsAndMulDiv)
{
    RECT rc;
    SetRect(&rc, 1, 2, 3, 4);
    RECT copy;
    CopyRect(&copy, &rc);
    EXPECT_TRUE(EqualRect(&rc, &copy));
    EXPECT_TRUE(PtInRect(&rc, POINT{1, 2}));
    OffsetRect(&copy, 1, 1);
    EXPECT_FALSE(EqualRect(&rc, &copy));
    SetRectEmpty(&rc);
    EXPECT_TRUE(IsRectEmpty(&rc));

    // The product needs more than 32 bits: 1000000 * 1000000 is divided back without loss. A zero
    // divisor and a quotient too large for an int both give -1.
    struct {
        int a, b, c, expected;
    } cases[] = {
        {10, 3, 4, 8},      // 7.5 rounds up
        {-10, 3, 4, -8},    // away from zero
        {10, -3, -4, 8},
        {5, 1, 3, 2},
        {1, 1, 0, -1},
        {0x7fffffff, 2, 1, -1},
        {1000000, 1000000, 1000000, 1000000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << "*" << c.b << "/" << c.c;
}
