// CXMLLocData: what a web layout page keeps of one location: its attributes, the outline
// points of its image-map area, whether it is frozen (locked) against further points, and for
// the copy kept of a printed planogram view the view's folder, name, print option and segment
// pictures.
#pragma once

#include "HierarchyLevel.h"

#include "core/Geometry.h"
#include "core/String.h"

#include <list>
#include <map>
#include <utility>
#include <vector>

class CXMLLocData {
public:
    // (name, value) pairs in order.
    using Pairs = std::list<std::pair<CString, CString>>;

    CXMLLocData(HL_TYPE level, long id) : m_level(level), m_id(id) {}
    CXMLLocData(const CXMLLocData&) = default;
    CXMLLocData& operator=(const CXMLLocData&) = default;
    virtual ~CXMLLocData() = default;

    void SetLocked(bool locked) { m_bLocked = locked; }
    bool IsLocked() const { return m_bLocked; }
    // Sets the attribute unless frozen.
    void SetAttribute(const CString& name, const CString& value);
    void SetAttribute(const CString& name, int value);
    bool GetAttribute(const CString& name, CString& value) const;
    bool HasAttributes() const { return !m_attributes.empty(); }
    // Every attribute in name order; false when there is none.
    bool GetAttributes(Pairs& pairs) const;
    // Appends the point unless frozen.
    void AddPoint(const CPoint& point);
    const std::vector<CPoint>& GetPoints() const { return m_points; }
    // "rect" for exactly two points, otherwise "polygon".
    CString GetShape() const;
    // The image-map coordinates: the rectangle's two corners, else every point, "x,y" joined by ",".
    CString GetCoords() const;
    // A segment picture of a planogram view (the frozen flag does not apply).
    void AddSegment(const CString& name, const CString& imageSource, const CSize& size);
    unsigned GetSegmentCount() const { return static_cast<unsigned>(m_segments.size()); }
    bool GetSegment(unsigned index, Pairs& pairs) const;
    void ClearSegments() { m_segments.clear(); }
    // Unfreezes and removes the points and the attributes.
    void Clear();
    // "lv%d_%d" of the level and id.
    CString GetFileTitle() const;
    HL_TYPE GetLevel() const { return m_level; }
    long GetId() const { return m_id; }

    // Level names of the location hierarchy: the object's own, the next deeper level and its
    // name, the level above a given one and its name (0 and empty at the top).
    CString GetLevelName() const;
    long GetNextLevel() const;
    CString GetNextLevelName() const;
    static long GetPrevLevel(long level);
    static CString GetPrevLevelName(long level);

    // What a planogram view copy keeps of its view.
    void SetSubDirectory(const CString& folder) { m_subDirectory = folder; }
    const CString& GetSubDirectory() const { return m_subDirectory; }
    void SetViewName(const CString& name) { m_viewName = name; }
    const CString& GetViewName() const { return m_viewName; }
    void SetPrintOption(unsigned option) { m_printOption = option; }
    unsigned GetPrintOption() const { return m_printOption; }

private:
    std::vector<CPoint> m_points;
    bool m_bLocked = false;
    std::map<CString, CString> m_attributes;
    HL_TYPE m_level;
    long m_id;
    CString m_subDirectory;
    CString m_viewName;
    std::vector<Pairs> m_segments;
    unsigned m_printOption = 0;
};
