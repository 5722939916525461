#include "XMLLocData.h"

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
    auto found = m_attributes.find(name);
    value = found == m_attributes.end() ? CString() : found->second;
    return found != m_attributes.end();
}

void CXMLLocData::AddPoint(const CPoint& point)
{
    if (!m_bLocked)
        m_points.push_back(point);
}

CString CXMLLocData::GetShape() const
{
    return m_points.size() == 2 ? "rect" : "polygon";
}

void CXMLLocData::Clear()
{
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
