/*
 * Carries an opener's parameters to a new view through the frame, and passes the frame's sizing
 * and closing on to the active view. The opener sets the frame's members and either lends an array
 * of drill steps or has InitDrillPlanes build one. The view then calls ReadParams, which finds the
 * frame from the view and copies the steps. The ownership flag beside the array pointer decides
 * whether the frame deletes the array or merely forgets it.
 */
#include "MDILayoutWnd.h"

#include "DrillPlane.h"

#include "CubeCell.h"

#include "StoreDirView.h"

#include "afxwin.h"

IMPLEMENT_DYNCREATE(CMDILayoutWnd, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CMDILayoutWnd, CMDIChildWnd)
    ON_WM_SIZE()
    ON_WM_CLOSE()
END_MESSAGE_MAP()

CMDILayoutWnd::CMDILayoutWnd() : m_nRootLevel(HL_LOCATION1), m_nLevel(HL_LOCATION1) {}

CMDILayoutWnd::~CMDILayoutWnd() { FreeDrillPlanes(); }

// Emptying the array afterwards lets this run again, as it does when ReadParams refills the
// parameters and the destructor follows.
void CLayoutFrameParams::DeleteDrillPlanes()
{
    for (INT_PTR i = 0; i < drillPlanes.GetSize(); ++i)
        delete drillPlanes.GetAt(i);
    drillPlanes.RemoveAll();
}

CCubeCell* CLayoutFrameParams::LastDrillCell() const
{
    const INT_PTR count = drillPlanes.GetSize();
    return count ? const_cast<CCubeCell*>(drillPlanes.GetAt(count - 1)->m_pCell) : nullptr;
}

// The filter's location counts only when it is the sole one: with none, or with three, the result
// is the cell drilled into.
CCubeCell* CLayoutFrameParams::ComparedLocation() const
{
    const INT_PTR count = drillPlanes.GetSize();
    if (count == 0)
        return nullptr;
    const CDrillPlane* pLast = drillPlanes.GetAt(count - 1);
    if (pLast->m_Filter.GetNumLocationExpressions() == 1)
        return pLast->m_Filter.GetLocationExpression(0);
    return const_cast<CCubeCell*>(pLast->m_pCell);
}

int CLayoutFrameParams::ComparesSeveralLocations() const
{
    const INT_PTR count = drillPlanes.GetSize();
    return count > 0 && drillPlanes.GetAt(count - 1)->m_Filter.GetNumLocationExpressions() > 1 ? 1 : 0;
}

long CLayoutFrameParams::ComparedTreeId() const
{
    const INT_PTR count = drillPlanes.GetSize();
    if (count == 0)
        return 0;
    const CFilterExp& filter = drillPlanes.GetAt(count - 1)->m_Filter;
    // A filter without categories and a null first node both end in 0.
    const CCubeCell* pNode = filter.GetNumCategoryExpressions() > 0 ? filter.GetCategoryExpression(0) : nullptr;
    return pNode ? pNode->GetLongValue(1) : 0;
}

// A lent array is only forgotten; an owned one goes with its steps. Clearing the flag keeps the
// next lent array from being deleted.
void CMDILayoutWnd::FreeDrillPlanes()
{
    if (m_pDrillPlanes && m_bOwnsDrillPlanes) {
        for (INT_PTR i = 0; i < m_pDrillPlanes->GetSize(); ++i)
            delete m_pDrillPlanes->GetAt(i);
        delete m_pDrillPlanes;
    }
    m_pDrillPlanes = nullptr;
    m_bOwnsDrillPlanes = false;
}

void CMDILayoutWnd::LendDrillPlanes(CArray<CDrillPlane*, CDrillPlane*>* pPlanes)
{
    // Also leaves the ownership flag false, which marks the new array as lent.
    FreeDrillPlanes();
    m_pDrillPlanes = pPlanes;
}

BOOL CMDILayoutWnd::ReadParams(const CView* pView, CLayoutFrameParams& params)
{
    // The cast gives null for a frame of another class, so params is not touched before the frame
    // is known.
    auto* pFrame = pView ? dynamic_cast<CMDILayoutWnd*>(pView->GetParentFrame()) : nullptr;
    if (!pFrame)
        return FALSE;
    params.rootLevel = pFrame->m_nRootLevel;
    params.level = pFrame->m_nLevel;
    params.pPlanogramCell = pFrame->m_pPlanogramCell;
    params.openValue = pFrame->m_nOpenValue;
    params.pSavedFilter = pFrame->m_pSavedFilter;
    // Drops steps from an earlier read; without this they would pile up. The copies made next
    // outlast a lent array, though their cell and plane pointers stay borrowed.
    params.DeleteDrillPlanes();
    if (pFrame->m_pDrillPlanes)
        for (INT_PTR i = 0; i < pFrame->m_pDrillPlanes->GetSize(); ++i)
            params.drillPlanes.Add(new CDrillPlane(*pFrame->m_pDrillPlanes->GetAt(i)));
    return TRUE;
}

BOOL CMDILayoutWnd::InitDrillPlanes(const CCubeCell* pCell, HL_TYPE level)
{
    auto* pDrill = new CDrillPlane;
    pDrill->m_pCell = pCell;
    pDrill->m_Level = level;
    // Has to come before the two assignments below, as it resets both the pointer and the flag.
    FreeDrillPlanes();
    auto* pPlanes = new CArray<CDrillPlane*, CDrillPlane*>;
    pPlanes->Add(pDrill);
    m_pDrillPlanes = pPlanes;
    m_bOwnsDrillPlanes = true;
    return TRUE;
}

BOOL CMDILayoutWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    // The framework keeps the title style from the loading style, past PreCreateWindow.
    return CMDIChildWnd::LoadFrame(nIDResource, dwDefaultStyle & ~FWS_ADDTOTITLE, pParentWnd, pContext);
}

BOOL CMDILayoutWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style &= ~FWS_ADDTOTITLE;
    cs.style |= WS_CLIPCHILDREN;
    return CMDIChildWnd::PreCreateWindow(cs);
}

void CMDILayoutWnd::OnUpdateFrameTitle(BOOL) {}

void CMDILayoutWnd::OnSize(UINT nType, int cx, int cy)
{
    CMDIChildWnd::OnSize(nType, cx, cy);
    // The store directory stands below the frame: it is told by its class.
    CView* pActive = GetActiveView();
    // Without an active view both casts give null and nobody is told.
    if (auto* pView = dynamic_cast<CLayoutFrameView*>(pActive))
        pView->OnLayoutFrameSize(this, cx, cy);
    else if (auto* pDirectory = dynamic_cast<CStoreDirView*>(pActive))
        pDirectory->OnSize(nType, cx, cy);
}

void CMDILayoutWnd::OnClose()
{
    // A layout or grid view has its say (its sets, its bar state) before the frame goes; a
    // view may keep the frame (a header/footer preview only ends, leaving the view it
    // previewed).
    CView* pActive = GetActiveView();
    if (auto* pView = dynamic_cast<CLayoutFrameView*>(pActive)) {
        // Returning here skips the framework's close, which is what keeps the frame open. The
        // store directory has no such say: its OnClose runs and the frame closes regardless.
        if (!pView->OnLayoutFrameClose())
            return;
    } else if (auto* pDirectory = dynamic_cast<CStoreDirView*>(pActive)) {
        pDirectory->OnClose();
    }
    CMDIChildWnd::OnClose();
}
