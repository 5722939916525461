// CAggregateWPDlg: the consolidation dialog of the plan views, as far as a new consolidated
// worksheet is filled from it: the name and description chosen, the global plan object the
// dialog keeps (the worksheet borrows it), and the location and merchandise ranges chosen.
#pragma once

#include "finplan/SubcubeRange.h"

#include "afx.h"

class CGlobalPlanDef;

class CAggregateWPDlg {
public:
    CString m_strName;
    CString m_strDescription;
    CGlobalPlanDef* m_pGlobalPlan = nullptr;  // the dialog's, not owned by a worksheet
    CSubcubeRange m_locRange;
    CSubcubeRange m_merchRange;
};
