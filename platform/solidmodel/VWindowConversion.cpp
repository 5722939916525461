/*
 * Turns view-space points and rectangles into window pixels and back, and sets the scales and
 * offsets that do so. Conversions read the four members as they stand, so a fit or zoom shows in
 * the next call. The rectangle zooms map their window area back to view space and then fit it; the
 * point zoom rescales in place.
 */
#include "VWindowConversion.h"

#include <algorithm>
#include <cmath>

namespace {

LONG Round(double value)
{
    return static_cast<LONG>(std::lround(value));
}

}  // namespace

CPoint VWindowConversion::Convert(const MVector3D& point) const
{
    return CPoint(Round(point.x * m_xScale + m_xOffset), Round(m_yOffset - point.y * m_yScale));
}

CRect VWindowConversion::Convert(const MBoundingRect& rect) const
{
    const CPoint topLeft = Convert(MVector3D(rect.MinX(), rect.MaxY(), 0));
    const CPoint bottomRight = Convert(MVector3D(rect.MaxX(), rect.MinY(), 0));
    return CRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
}

MVector3D VWindowConversion::Convert(const CPoint& point) const
{
    // A zero scale has no inverse; the axis then reads as 0.
    const double x = m_xScale != 0.0 ? (point.x - m_xOffset) / m_xScale : 0.0;
    const double y = m_yScale != 0.0 ? (m_yOffset - point.y) / m_yScale : 0.0;
    return MVector3D(x, y, 0.0, 1.0);
}

MBoundingRect VWindowConversion::Convert(const CRect& rect) const
{
    const MVector3D a = Convert(CPoint(rect.left, rect.top));
    const MVector3D b = Convert(CPoint(rect.right, rect.bottom));
    return MBoundingRect(a.x, a.y, b.x, b.y);
}

void VWindowConversion::ScaleToFit(const MBoundingRect& world, const CRect& page)
{
    if (!world.IsValid() || world.Width() <= 0.0 || world.Height() <= 0.0 || page.Width() <= 0 ||
        page.Height() <= 0)
        return;
    // The smaller ratio fits both sides: a 2 by 1 world on a 200 by 200 page gives min(100, 200) =
    // 100.
    const double scale = std::min(page.Width() / world.Width(), page.Height() / world.Height());
    m_xScale = m_yScale = scale;
    m_xOffset = page.left + page.Width() / 2.0 - (world.MinX() + world.Width() / 2) * scale;
    m_yOffset = page.top + page.Height() / 2.0 + (world.MinY() + world.Height() / 2) * scale;
}

void VWindowConversion::ZoomToRect(const CRect& rect, const CRect& target)
{
    CRect source(std::min(rect.left, rect.right), std::min(rect.top, rect.bottom),
                 std::max(rect.left, rect.right), std::max(rect.top, rect.bottom));
    ScaleToFit(Convert(source), target);
}

void VWindowConversion::ZoomToFillPage(const CRect& rect, const CRect& page)
{
    ZoomToRect(rect, page);
}

void VWindowConversion::ZoomToPoint(const CPoint& point, double factor, const CRect&)
{
    if (factor <= 0.0)
        return;
    // Taken before the scales change, so the new offsets can bring this view point back to the
    // same pixel.
    const MVector3D fixed = Convert(point);
    m_xScale *= factor;
    m_yScale *= factor;
    m_xOffset = point.x - fixed.x * m_xScale;
    m_yOffset = point.y + fixed.y * m_yScale;
}
