// CPlaneRow: one row of a plane, named by plane and position or by cell; nothing owned.
#pragma once

#include "afx.h"

class CCubeCell;
class CPlane;

class CPlaneRow {
public:
    CPlaneRow() = default;
    // A copy names the plane and position only.
    CPlaneRow(const CPlaneRow& other) : m_pPlane(other.m_pPlane), m_pos(other.m_pos) {}
    CPlaneRow& operator=(const CPlaneRow& other)
    {
        m_pPlane = other.m_pPlane;
        m_pos = other.m_pos;
        return *this;
    }

    void Set(const CPlane* pPlane, POSITION pos)
    {
        m_pPlane = pPlane;
        m_pos = pos;
    }
    void Set(const CCubeCell* pCell) { m_pCell = pCell; }
    void Get(const CPlane*& pPlane, POSITION& pos) const
    {
        pPlane = m_pPlane;
        pos = m_pos;
    }
    void Get(const CCubeCell*& pCell) const { pCell = m_pCell; }
    // With planes on both sides the same plane and position; otherwise the same cell.
    bool operator==(const CPlaneRow& other) const
    {
        if (m_pPlane && other.m_pPlane)
            return m_pPlane == other.m_pPlane && m_pos == other.m_pos;
        return m_pCell == other.m_pCell;
    }

private:
    const CPlane* m_pPlane = nullptr;
    POSITION m_pos = nullptr;
    const CCubeCell* m_pCell = nullptr;
};
