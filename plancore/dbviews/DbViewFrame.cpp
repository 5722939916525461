/*
 * Reads a view's opening parameters out of its parent frame, reducing the frame's drill planes to
 * a yes or no and borrowing its saved filter.
 */
#include "dbviews/DbViewFrame.h"

#include "MDILayoutWnd.h"

BOOL ReadDbViewFrame(const CView* pView, CDbViewOpening& opening)
{
    auto* pFrame = dynamic_cast<CMDILayoutWnd*>(pView->GetParentFrame());
    if (!pFrame)
        return FALSE;
    opening.level = pFrame->m_nLevel;
    opening.bHasDrillPlane = pFrame->m_pDrillPlanes && pFrame->m_pDrillPlanes->GetSize() > 0;
    opening.pSavedFilter = pFrame->m_pSavedFilter;
    opening.openValue = pFrame->m_nOpenValue;
    return TRUE;
}
