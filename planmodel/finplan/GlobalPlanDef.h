// CGlobalPlanDef: one row of the global plan table: the location, merchandise and time
// ranges and the tolerance that all worksheets of the plan share.
#pragma once

#include "finplan/SubcubeRange.h"

#include "afx.h"

class CGlobalPlanDef {
public:
    CGlobalPlanDef() = default;
    CGlobalPlanDef(const CGlobalPlanDef&) = default;
    CGlobalPlanDef& operator=(const CGlobalPlanDef&) = default;
    ~CGlobalPlanDef() = default;

    long m_lGlobalPlanId = 0;
    CString m_strName;
    CString m_strDescription;
    CSubcubeRange m_locRange;
    CSubcubeRange m_merchRange;
    CSubcubeRange m_timeRange;
    int m_nPlanType = 0;  // 0 standard, 1 consolidated
    int m_nStatus = 0;    // 0 new, 1 in work, 2 submitted
    float m_fTolerance = 0.0f;  // percent
};
