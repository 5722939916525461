#include "PlaneSel.h"

#include "CubeCell.h"

CPlaneSel::CPlaneSel(const CPlaneSel& other)
{
    *this = other;
}

CPlaneSel& CPlaneSel::operator=(const CPlaneSel& other)
{
    if (this == &other)
        return *this;
    m_cells.RemoveAll();
    for (POSITION pos = other.m_cells.GetHeadPosition(); pos;)
        m_cells.AddTail(other.m_cells.GetNext(pos));
    return *this;
}

BOOL CPlaneSel::GetFirst(POSITION& pos, const CCubeCell*& pCell) const
{
    pos = m_cells.GetHeadPosition();
    return GetNext(pos, pCell);
}

BOOL CPlaneSel::GetNext(POSITION& pos, const CCubeCell*& pCell) const
{
    pCell = nullptr;
    if (!pos)
        return 0;
    pCell = m_cells.GetNext(pos);
    return 1;
}

HL_TYPE CPlaneSel::GetHierarchyLevel() const
{
    return m_cells.IsEmpty() ? HL_NONE : m_cells.GetHead()->GetHierarchyLevel();
}

bool CPlaneSel::operator==(const CPlaneSel& other) const
{
    if (m_cells.GetCount() != other.m_cells.GetCount())
        return false;
    POSITION a = m_cells.GetHeadPosition();
    POSITION b = other.m_cells.GetHeadPosition();
    while (a && b) {
        if (m_cells.GetNext(a) != other.m_cells.GetNext(b))
            return false;
    }
    return true;
}
