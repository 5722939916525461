// VWindowConversion: between view space (x right, y up) and window pixels (x right, y down):
// window x = x * x scale + x offset, window y = y offset - y * y scale.
#pragma once

#include "MBounding.h"

#include "core/Geometry.h"

class VWindowConversion {
public:
    double m_xOffset = 0.0;
    double m_yOffset = 0.0;
    double m_xScale = 1.0;
    double m_yScale = 1.0;

    VWindowConversion() = default;
    VWindowConversion(const VWindowConversion&) = default;
    VWindowConversion& operator=(const VWindowConversion&) = default;
    virtual ~VWindowConversion() = default;

    CPoint Convert(const MVector3D& point) const;
    // The window rectangle of a view-space rectangle (top from its largest y).
    CRect Convert(const MBoundingRect& rect) const;
    // The view-space point of a window point, z 0 and w 1.
    MVector3D Convert(const CPoint& point) const;
    MBoundingRect Convert(const CRect& rect) const;

    // Fits the view-space rectangle into the window rectangle, centred, one scale for both axes;
    // nothing for an empty rectangle on either side.
    virtual void ScaleToFit(const MBoundingRect& world, const CRect& page);
    // The same fit: one scale for both axes keeps the picture undistorted on the page.
    virtual void ScaleToFillPage(const MBoundingRect& world, const CRect& page) { VWindowConversion::ScaleToFit(world, page); }
    // The window shift of a point at the depth; a flat conversion has none.
    virtual void WorldToWindowDepthOffset(float, float& dx, float& dy)
    {
        dx = 0;
        dy = 0;
    }
    // Shows what the window rectangle shows in the target window rectangle.
    void ZoomToRect(const CRect& rect, const CRect& target);
    // Fits what the window rectangle shows into the page rectangle.
    void ZoomToFillPage(const CRect& rect, const CRect& page);
    // Zooms by the factor about the window point, keeping it where it is; the rectangle is the
    // window's client area, which stays as it is.
    void ZoomToPoint(const CPoint& point, double factor, const CRect& rect);
};
