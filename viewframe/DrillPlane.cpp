/*
 * Copies a drill step member by member, leaving out the CObject base, which MFC does not let be
 * copied.
 */
#include "DrillPlane.h"

IMPLEMENT_DYNAMIC(CDrillPlane, CObject)

CDrillPlane::CDrillPlane(const CDrillPlane& other)
    : CObject(), m_pCell(other.m_pCell), m_Filter(other.m_Filter), m_PlaneSel(other.m_PlaneSel),
      m_Level(other.m_Level), m_strTitle(other.m_strTitle), m_pPlane(other.m_pPlane)
{
}

// A new member has to be added here and in the copy constructor.
CDrillPlane& CDrillPlane::operator=(const CDrillPlane& other)
{
    m_pCell = other.m_pCell;
    m_Filter = other.m_Filter;
    m_PlaneSel = other.m_PlaneSel;
    m_Level = other.m_Level;
    m_strTitle = other.m_strTitle;
    m_pPlane = other.m_pPlane;
    return *this;
}
