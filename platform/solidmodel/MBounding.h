// MBoundingRect and MBoundingBox: the x-y extent and the 3D extent of geometry. Both start
// empty (not valid) and grow by stretching.
#pragma once

#include "MVector.h"

class MBoundingRect {
public:
    MBoundingRect() = default;
    MBoundingRect(double minX, double minY, double maxX, double maxY);

    // Empties the rectangle.
    void Initialize() { m_bValid = false; }
    bool IsValid() const { return m_bValid; }
    void SetValid(bool valid) { m_bValid = valid; }
    void Stretch(double x, double y);
    void Stretch(const MBoundingRect& other);

    double MinX() const { return m_minX; }
    double MinY() const { return m_minY; }
    double MaxX() const { return m_maxX; }
    double MaxY() const { return m_maxY; }
    double& MinX() { return m_minX; }
    double& MinY() { return m_minY; }
    double& MaxX() { return m_maxX; }
    double& MaxY() { return m_maxY; }
    double Width() const { return m_maxX - m_minX; }
    double Height() const { return m_maxY - m_minY; }

    // Both valid and overlapping (touching edges count).
    bool Intersects(const MBoundingRect& other) const;
    bool Contains(double x, double y) const;
    bool operator==(const MBoundingRect& other) const;

private:
    double m_minX = 0.0, m_minY = 0.0, m_maxX = 0.0, m_maxY = 0.0;
    bool m_bValid = false;
};

class MBoundingBox {
public:
    MBoundingBox() = default;

    // Empties the box.
    void Initialize() { m_bValid = false; }
    bool IsValid() const { return m_bValid; }
    void Stretch(const MVector3D& point);
    void Stretch(const MBoundingBox& other);

    const MVector3D& GetMin() const { return m_min; }
    const MVector3D& GetMax() const { return m_max; }
    // The x-y extent; not valid for an empty box.
    MBoundingRect GetRect() const;
    // The z extent; 0 for an empty box.
    double Depth() const { return m_bValid ? m_max.z - m_min.z : 0.0; }

    // Both valid and overlapping in all three axes (touching counts).
    bool Intersects(const MBoundingBox& other) const;
    // Both valid and overlapping in x (touching counts).
    bool IntersectsX(const MBoundingBox& other) const;

private:
    MVector3D m_min;
    MVector3D m_max;
    bool m_bValid = false;
};
