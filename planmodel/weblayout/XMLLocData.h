// CXMLLocData: what a web layout page keeps of one location: its attributes, the outline
// points of its image-map area, and whether it is frozen (locked) against further points.
#pragma once

#include "HierarchyLevel.h"

#include "core/Geometry.h"
#include "core/String.h"

#include <map>
#include <vector>

class CXMLLocData {
public:
    CXMLLocData(HL_TYPE level, long id) : m_level(level), m_id(id) {}
    virtual ~CXMLLocData() = default;

    void SetLocked(bool locked) { m_bLocked = locked; }
    bool IsLocked() const { return m_bLocked; }
    // Sets the attribute unless frozen.
    void SetAttribute(const CString& name, const CString& value);
    void SetAttribute(const CString& name, int value);
    bool GetAttribute(const CString& name, CString& value) const;
    bool HasAttributes() const { return !m_attributes.empty(); }
    // Appends the point unless frozen.
    void AddPoint(const CPoint& point);
    const std::vector<CPoint>& GetPoints() const { return m_points; }
    // "rect" for exactly two points, otherwise "polygon".
    CString GetShape() const;
    // Unfreezes and removes the points and the attributes.
    void Clear();
    // "lv%d_%d" of the level and id.
    CString GetFileTitle() const;
    HL_TYPE GetLevel() const { return m_level; }
    long GetId() const { return m_id; }

private:
    std::vector<CPoint> m_points;
    bool m_bLocked = false;
    std::map<CString, CString> m_attributes;
    HL_TYPE m_level;
    long m_id;
};
