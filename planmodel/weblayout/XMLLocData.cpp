/*
 * Holds the data of one location for the page writer and turns it into page text: attributes as
 * name and value pairs, points as image-map coordinates, and segment pictures as ready-made pairs.
 * Both the attribute and the point setters are silently ignored while the object is locked, so a
 * caller that must change a locked one unlocks it first. Level questions go to a temporary
 * CLocationHierarchy, with 0 or an empty text when there is no such level.
 */
#include "XMLLocData.h"

#include "Hierarchy.h"

void CXMLLocData::SetAttribute(const CString& name, const CString& value)
{
    if (!m_bLocked)
        m_attributes[name] = value;
}

void CXMLLocData::SetAttribute(const CString& name, int value)
{
    CString text;
    text.Format("%d", value);
    SetAttribute(name, text);
}

bool CXMLLocData::GetAttribute(const CString& name, CString& value) const
{
    // A missing name also empties value, so the caller never keeps an older text.
    auto found = m_attributes.find(name);
    value = found == m_attributes.end() ? CString() : found->second;
    return found != m_attributes.end();
}

bool CXMLLocData::GetAttributes(Pairs& pairs) const
{
    pairs.clear();
    for (const auto& [name, value] : m_attributes)
        pairs.emplace_back(name, value);
    return !pairs.empty();
}

void CXMLLocData::AddPoint(const CPoint& point)
{
    if (!m_bLocked)
        m_points.push_back(point);
}

CString CXMLLocData::GetShape() const
{
    // None, one or three and more points all give "polygon".
    return m_points.size() == 2 ? "rect" : "polygon";
}

CString CXMLLocData::GetCoords() const
{
    CString coords;
    for (const CPoint& point : m_points) {
        CString pair;
        pair.Format("%d,%d", static_cast<int>(point.x), static_cast<int>(point.y));
        // The points (1,2) and (30,40) become "1,2,30,40".
        if (!coords.IsEmpty())
            coords += ",";
        coords += pair;
    }
    return coords;
}

void CXMLLocData::AddSegment(const CString& name, const CString& imageSource, const CSize& size)
{
    CString height;
    CString width;
    height.Format("%d", static_cast<int>(size.cy));
    width.Format("%d", static_cast<int>(size.cx));
    m_segments.push_back({{"Name", name}, {"ImgSrc", imageSource}, {"ImgHeight", height}, {"ImgWidth", width}});
}

bool CXMLLocData::GetSegment(unsigned index, Pairs& pairs) const
{
    pairs.clear();
    if (index >= m_segments.size())
        return false;
    pairs = m_segments[index];
    return true;
}

void CXMLLocData::Clear()
{
    // Segments, folder, view name and print option are kept.
    m_bLocked = false;
    m_points.clear();
    m_attributes.clear();
}

CString CXMLLocData::GetFileTitle() const
{
    CString title;
    title.Format("lv%d_%ld", static_cast<int>(m_level), m_id);
    return title;
}

CString CXMLLocData::GetLevelName() const
{
    CString name;
    CLocationHierarchy().GetName(m_level, name);
    return name;
}

long CXMLLocData::GetNextLevel() const
{
    // GetNext overwrites its arguments, so it works on a copy of the level.
    HL_TYPE level = m_level;
    CString name;
    return CLocationHierarchy().GetNext(level, name) ? static_cast<long>(level) : 0;
}

CString CXMLLocData::GetNextLevelName() const
{
    HL_TYPE level = m_level;
    CString name;
    return CLocationHierarchy().GetNext(level, name) ? name : CString();
}

long CXMLLocData::GetPrevLevel(long level)
{
    HL_TYPE prev = static_cast<HL_TYPE>(level);
    CString name;
    return CLocationHierarchy().GetPrev(prev, name) ? static_cast<long>(prev) : 0;
}

CString CXMLLocData::GetPrevLevelName(long level)
{
    HL_TYPE prev = static_cast<HL_TYPE>(level);
    CString name;
    return CLocationHierarchy().GetPrev(prev, name) ? name : CString();
}
