// CDrillPlane: one step of a drill-down in a view, kept in an array by the layout view and
// the grid views so that they can go back up.
#pragma once

#include "FilterExp.h"
#include "HierarchyLevel.h"
#include "PlaneSel.h"

#include "afx.h"

class CCubeCell;
class CPlane;

class CDrillPlane : public CObject {
    DECLARE_DYNAMIC(CDrillPlane)
public:
    // Filter, selection and title empty; cell, level and plane are the creator's to set.
    CDrillPlane() = default;
    // Copies all six members: filter and selection deeply, cell and plane as pointers.
    CDrillPlane(const CDrillPlane& other);
    CDrillPlane& operator=(const CDrillPlane& other);

    const CCubeCell* m_pCell = nullptr;  // the cell that was drilled into
    CFilterExp m_Filter;                 // the filter in force at that step
    CPlaneSel m_PlaneSel;                // the plane selection of the step
    HL_TYPE m_Level = HL_NONE;           // the level shown at that step
    CString m_strTitle;                  // the view's title at that step
    const CPlane* m_pPlane = nullptr;    // the document's plane of the step; borrowed
};
