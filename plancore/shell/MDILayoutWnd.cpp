/*
 * Keeps an MDI child frame's title fixed and owns its list of drill planes. Setting up the planes
 * replaces the whole list with a single one, and the destructor frees it by the same routine.
 */
#include "shell/MDILayoutWnd.h"

#include "shell/DrillPlane.h"

IMPLEMENT_DYNCREATE(CMDILayoutWnd, CMDIChildWnd)

CMDILayoutWnd::CMDILayoutWnd() : m_nRootLevel(HL_LOCATION1), m_nLevel(HL_LOCATION1) {}

CMDILayoutWnd::~CMDILayoutWnd() { FreeDrillPlanes(); }

void CMDILayoutWnd::FreeDrillPlanes()
{
    if (!m_pDrillPlanes)
        return;
    for (INT_PTR i = 0; i < m_pDrillPlanes->GetSize(); ++i)
        delete m_pDrillPlanes->GetAt(i);
    delete m_pDrillPlanes;
    // The null pointer makes a repeated call return early instead of deleting the list twice.
    m_pDrillPlanes = nullptr;
}

BOOL CMDILayoutWnd::InitDrillPlanes(const CCubeCell* pCell, HL_TYPE level)
{
    auto* pDrill = new CDrillPlane;
    pDrill->m_pCell = pCell;
    pDrill->m_Level = level;
    // Frees the earlier planes with their array; the pointer would otherwise be overwritten and
    // they would leak.
    FreeDrillPlanes();
    auto* pPlanes = new CArray<CDrillPlane*, CDrillPlane*>;
    pPlanes->Add(pDrill);
    m_pDrillPlanes = pPlanes;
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

// The empty override keeps the framework from rewriting the caption when the active document
// changes.
void CMDILayoutWnd::OnUpdateFrameTitle(BOOL) {}
