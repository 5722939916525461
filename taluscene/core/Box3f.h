// CVBox3f: an axis-aligned box (size and centre) with an optional list of clip records that
// follow it into every box it is united with. Empty when any size component is below 0.
#pragma once

#include "Matrix.h"

#include "core/List.h"

class CVBox3f : public CVBase {
public:
    // A clip plane: the box keeps the half-space normal.p >= distance.
    struct CClipInfo {
        Point3fStruct normal;
        float distance;
    };
    typedef CList<CClipInfo*, CClipInfo*> CClipList;

    CVBox3f();  // empty
    // Copies size and centre, not the clip list.
    CVBox3f(const CVBox3f& other);
    // Size and centre, then the other's clip records in place of this box's.
    CVBox3f& operator=(const CVBox3f& other);
    ~CVBox3f() override;

    const Point3fStruct& GetSize() const { return m_size; }
    void SetSize(const Point3fStruct& size) { m_size = size; }
    const Point3fStruct& GetCenter() const { return m_center; }
    void SetCenter(const Point3fStruct& center) { m_center = center; }
    bool IsEmpty() const { return m_size.x < 0 || m_size.y < 0 || m_size.z < 0; }
    void MakeEmpty();
    // The corners; an empty box gives (1e7, 1e7, 1e7) and (-1e7, -1e7, -1e7).
    void ComputeMinMax(Point3fStruct& lower, Point3fStruct& upper) const;

    void Union(const Point3fStruct& point);
    // Components above the float range count as 0.
    void Union(const Point3dStruct& point);
    // Takes over the other's clip records and applies every record of this box afterwards.
    void Union(const CVBox3f* other);
    // 1 when the boxes overlap on every axis.
    int Intersect(const CVBox3f& other) const;
    // The box around the eight transformed corners; callers test IsEmpty first.
    void Transform(const CVMatrix& matrix);
    // Narrows the box to normal.p >= distance for the six unit axis normals; other normals
    // change nothing. The box never turns inside out.
    void SubtractPlane(const Point3fStruct& normal, float distance);

    void AddClipInfo(const Point3fStruct& normal, float distance);
    bool HaveClipList() const { return m_pClipList != nullptr; }
    void DeleteClipList();
    const CClipList* GetClipList() const { return m_pClipList; }

protected:
    // Size = upper - lower, centre = lower + size / 2.
    void Set(const Point3fStruct& lower, const Point3fStruct& upper);
    // Frees the records, keeps the list.
    static void EmptyClipList(CClipList* list);
    // Appends copies of the records of another list.
    void AppendToClipInfoList(const CClipList* list);

private:
    Point3fStruct m_size;
    Point3fStruct m_center;
    CClipList* m_pClipList = nullptr;
};
