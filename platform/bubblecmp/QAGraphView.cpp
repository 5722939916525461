/*
 * Hosts a comparison graph as a child window of an MFC view and feeds it the data, configuration,
 * labels and highlight it draws from. The graph comes from a process-wide link that must be
 * registered before a view is first updated; without it the view stays empty. OnInitialUpdate
 * builds the graph, and BindPlane then reads the plane and hands everything over. Later changes of
 * a set or a saved view swap the owned pointer and go through RefreshGraph, which runs BindPlane
 * again. Menu commands, sizing and printing are forwarded to the graph, and do nothing there while
 * no graph exists.
 */
#include "QAGraphView.h"

#include "DrillPlane.h"

#include "BookmarkFields.h"

#include "CfgMgr.h"
#include "HighlightSet.h"
#include "LabelSet.h"
#include "QuadSet.h"
#include "SavedFilter.h"

#include "CubeCell.h"
#include "CubeDoc.h"
#include "Plane.h"
#include "ViewCfg.h"

#include "EntityBits.h"
#include "FieldIdConv.h"
#include "Label.h"

#include "print/PrintInfo.h"

namespace {
// Shared by all views and not owned: nothing here deletes it, so the registered object has to
// outlive the views that use it.
CQAGraphLink* g_pLink = nullptr;

// The quadrant sets' and bubble label sets' configuration-manager types.
constexpr CFGMGR_TYPES kQuadSetType = 16;
constexpr CFGMGR_TYPES kBubbleLabelType = 9;
// Used in two ways: SetFrameTitle reads it straight from a cell, while BindBubbleLabel first
// converts it to the map field of the stores' level.
constexpr int kLocationName = 73;
}  // namespace

IMPLEMENT_DYNCREATE(CQAGraphView, CView)

BEGIN_MESSAGE_MAP(CQAGraphView, CView)
    ON_COMMAND(32858, OnCustomize)
    ON_COMMAND(32913, OnOverlay)
    ON_COMMAND(399, OnBrowse)
    ON_COMMAND(143, OnSendToBack)
    ON_COMMAND(152, OnEditBubble)
    ON_COMMAND(32866, OnViewHighlighting)
    ON_UPDATE_COMMAND_UI(32866, OnUpdateHighlighting)
    ON_COMMAND(32914, OnViewLegend)
    ON_COMMAND(32878, OnZoomIn)
    ON_COMMAND(32864, OnZoomOut)
END_MESSAGE_MAP()

CQAGraphView::CQAGraphView() = default;

CQAGraphView::~CQAGraphView()
{
    // The handle test covers a graph whose window has already gone, for instance together with
    // this parent window.
    if (m_pGraph && m_pGraph->GetSafeHwnd())
        m_pGraph->DestroyWindow();
    // The explicit reset matters: members are destroyed in reverse order of declaration, so
    // m_pGraph would otherwise outlive the plane, the sets and the name label whose pointers it
    // was given.
    m_pGraph.reset();
    ReleasePlane();
    delete m_pQuadSet;
    delete m_pLabelSet;
    delete m_pHighlightSet;
}

void CQAGraphView::SetLink(CQAGraphLink* pLink) { g_pLink = pLink; }

CQAGraphLink* CQAGraphView::GetLink() { return g_pLink; }

// The graph window the view hosts draws the bubbles.
void CQAGraphView::OnDraw(CDC*) {}

void CQAGraphView::OnInitialUpdate()
{
    CMDILayoutWnd::ReadParams(this, m_frame);
    CView::OnInitialUpdate();
    // An existing graph means the view was set up before, so a repeated initial update neither
    // makes a second graph nor replaces the sets.
    if (!g_pLink || m_pGraph)
        return;
    if (CCfgMgr* pMgr = g_pLink->GetCfgMgr()) {
        m_pQuadSet = pMgr->GetDefaultQuadSet(kQuadSetType);
        m_pLabelSet = pMgr->GetDefaultLabelSet(kBubbleLabelType);
    }
    if (!m_pQuadSet)
        m_pQuadSet = new CQuadSet(0, CString(), kQuadSetType);
    m_pGraph.reset(g_pLink->NewGraph(this));
    if (!m_pGraph)
        return;
    CRect client;
    GetClientRect(&client);
    if (!m_pGraph->Create(nullptr, "Comparative Analysis", WS_CHILD | WS_VISIBLE, client, this, 1)) {
        // Dropping the graph keeps "m_pGraph is not null" equivalent to "its window was created",
        // which the command handlers rely on.
        m_pGraph.reset();
        return;
    }
    BindPlane();
    SetFrameTitle();
    // Read only after BindPlane, because the legend comes into being in SetPlane. The rectangle is
    // kept in the graph's client coordinates, the form OnSize compares it with.
    if (CWnd* pLegend = m_pGraph->GetDlgItem(CQAGraphBase::kLegendId)) {
        pLegend->GetWindowRect(&m_legendPlaced);
        m_pGraph->ScreenToClient(&m_legendPlaced);
    }
}

void CQAGraphView::BindPlane()
{
    ReleasePlane();
    auto* pDoc = dynamic_cast<CCubeDoc*>(GetDocument());
    const INT_PTR planes = m_frame.drillPlanes.GetSize();
    CQuadCfg* pCfg = nullptr;
    m_pQuadSet->GetQuadCfg(GetCurrentProdLevel(), pCfg);
    if (pDoc && planes > 0) {
        // A copy, so adding the saved filter's conditions leaves the drill plane's own filter as
        // it was and a later rebinding does not add them twice.
        CFilterExp filter = m_frame.drillPlanes.GetAt(planes - 1)->m_Filter;
        if (const CSavedFilter* pSaved = GetFilterSet())
            filter += pSaved->GetFilter();
        // The cells read the fields the graph and its labels show.
        CViewCfg cfg;
        cfg.SetPlaneType(PLANE_LOCATION);
        cfg.AddField(CFieldIdConv::AppField2MapField(1, m_locLevel, ENTITY_LOCATION));
        for (WORD field : {pCfg->GetHorizFieldId(), pCfg->GetVertFieldId(), pCfg->GetDiamFieldId(), pCfg->GetSalesFieldId()})
            if (field)
                cfg.AddField(field);
        // The name label is made on first use, so this call has to come before the next line reads
        // m_pNameLabel.
        BindBubbleLabel();
        if (const FLabel* pLabel = m_pLabelSet ? m_pLabelSet->GetLabel(m_locLevel) : m_pNameLabel.get())
            for (int i = 0; i < pLabel->GetNumItems(); ++i) {
                FTextItemDefinition item;
                // Only value items with a non-zero field need data from the plane; other items,
                // such as line returns, add nothing to it.
                if (pLabel->GetItemDefinition(i, item) && item.m_type == FTextItemDefinition::ITEM_VALUE && item.m_field)
                    cfg.AddField(item.m_field);
            }
        m_pPlane = pDoc->GetPlane(&cfg, &filter, m_locLevel, 1, 1);
    }
    // Configuration, label and highlight go in before SetPlane, which builds the bubbles from
    // them. Without a document or drill planes m_pPlane is null here, and the graph is still told
    // so.
    m_pGraph->SetGraphCfg(pCfg);
    BindBubbleLabel();
    BindHighlight();
    m_pGraph->SetPlane(m_pPlane, m_locLevel, GetCurrentProdLevel());
    // The legend made by SetPlane takes the label's leading part.
    BindBubbleLabel();
    m_pGraph->Invalidate(TRUE);
}

void CQAGraphView::SetFrameTitle()
{
    CFrameWnd* pFrame = GetParentFrame();
    if (!pFrame)
        return;
    // "Comparative Analysis : " and the names of the locations compared, as a layout window is
    // titled after what it shows.
    CString title = "Comparative Analysis";
    const INT_PTR planes = m_frame.drillPlanes.GetSize();
    // The last drill plane is also the one BindPlane takes its filter from, so title and bubbles
    // name the same locations. Without planes the title stays at its fixed part.
    const CFilterExp* pFilter = planes > 0 ? &m_frame.drillPlanes.GetAt(planes - 1)->m_Filter : nullptr;
    CString names;
    for (INT_PTR i = 0; pFilter && i < pFilter->GetNumLocationExpressions(); ++i) {
        const CCubeCell* pCell = pFilter->GetLocationExpression(i);
        if (!pCell)
            continue;
        CString name = pCell->GetStringValue(kLocationName);
        if (name.IsEmpty())
            name = pCell->GetStringValue(67);
        if (name.IsEmpty())
            continue;
        // Cells without a name were skipped above, so no stray separators appear: "North" then
        // "South" gives "North", then "North, South".
        names += names.IsEmpty() ? name : ", " + name;
    }
    if (!names.IsEmpty())
        title += " : " + names;
    pFrame->SetWindowText(title);
}

void CQAGraphView::BindBubbleLabel()
{
    if (!m_pGraph)
        return;
    if (m_pLabelSet) {
        m_pGraph->SetBubbleLabel(m_pLabelSet->GetLabel(m_locLevel));
        return;
    }
    if (!m_pNameLabel) {
        m_pNameLabel = std::make_unique<FLabel>();
        m_pNameLabel->SetHorizontalJustification(JUSTIFY_HCENTER);
        m_pNameLabel->SetVerticalJustification(JUSTIFY_VCENTER);
        m_pNameLabel->SetScaleToFit(FALSE);
        m_pNameLabel->AddValue(CFieldIdConv::AppField2MapField(kLocationName, m_locLevel, ENTITY_MASTER), 0);
        m_pNameLabel->AddReturn(1, 0);
    }
    m_pGraph->SetBubbleLabel(m_pNameLabel.get());
}

void CQAGraphView::BindHighlight()
{
    FHighlight* pHighlight = nullptr;
    if (m_pGraph && m_pHighlightSet && m_pHighlightSet->GetHighlight(m_locLevel, pHighlight) && pHighlight)
        m_pGraph->SetHighlight(pHighlight);
}

void CQAGraphView::ReleasePlane()
{
    // Planes are lent by the document and go back to it. Clearing the pointer afterwards makes a
    // second call harmless, as when the destructor follows a binding that found no plane.
    if (auto* pDoc = dynamic_cast<CCubeDoc*>(GetDocument()); pDoc && m_pPlane)
        pDoc->ReleasePlane(m_pPlane);
    m_pPlane = nullptr;
}

void CQAGraphView::SetQuadSet(CQuadSet* pSet)
{
    // The view takes ownership of the set passed in. The identity test keeps it from deleting the
    // very set it is about to hold; null is ignored.
    if (!pSet || pSet == m_pQuadSet)
        return;
    delete m_pQuadSet;
    m_pQuadSet = pSet;
    RefreshGraph();
}

void CQAGraphView::SetBubbleLabelSet(CLabelSet* pSet)
{
    // Ownership passes as in SetQuadSet. Because null is ignored, this cannot be used to return to
    // the stores' names.
    if (!pSet || pSet == m_pLabelSet)
        return;
    delete m_pLabelSet;
    m_pLabelSet = pSet;
    RefreshGraph();
}

void CQAGraphView::RefreshGraph()
{
    if (!m_pGraph || !m_pQuadSet)
        return;
    // Other measures or labels: the stores are read with their fields and placed again.
    BindPlane();
    // BindPlane only marks the graph for repainting; this paints it at once instead of when the
    // message queue gets to it.
    m_pGraph->UpdateWindow();
}

void CQAGraphView::OnDrillDown()
{
    if (g_pLink && m_pGraph)
        if (const CCubeCell* pCell = m_pGraph->GetSelected())
            g_pLink->DrillDown(this, pCell);
}

void CQAGraphView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    GetClientRect(&m_graphArea);
    if (!m_pGraph || !m_pGraph->GetSafeHwnd())
        return;
    m_pGraph->MoveWindow(&m_graphArea);
    // The graph places its legend once, when it makes it, at the size it had then: the frame may
    // not have had its own size yet. A legend still where it was placed, or no longer wholly in
    // the graph, goes to the legend band of the new size; one the user moved stays.
    CWnd* pLegend = m_pGraph->GetDlgItem(CQAGraphBase::kLegendId);
    if (!pLegend || cx <= 0 || cy <= 0)
        return;
    CRect legend;
    pLegend->GetWindowRect(&legend);
    m_pGraph->ScreenToClient(&legend);
    CRect inside;
    m_pGraph->GetClientRect(&inside);
    CRect both;
    // With a graph area of 800 by 600, a legend spanning 700 to 900 across is cut to 700 to 800 by
    // the intersection, differs from itself and is placed again. One the user dragged to 500 to
    // 650, fully inside, equals its intersection and stays.
    if (legend == m_legendPlaced || legend.IsRectEmpty() || !both.IntersectRect(&legend, &inside) || both != legend) {
        // Storing the new place in m_legendPlaced lets the next sizing recognise the legend as not
        // moved by the user.
        m_pGraph->GetGraphLegendRect(m_legendPlaced);
        pLegend->MoveWindow(&m_legendPlaced);
    }
}

void CQAGraphView::OnClose() { m_frame.DeleteDrillPlanes(); }

void CQAGraphView::OnCustomize()
{
    if (g_pLink)
        g_pLink->Customize(this);
}

void CQAGraphView::OnOverlay()
{
    if (m_pGraph)
        m_pGraph->OnLabelFont(0);
}

void CQAGraphView::OnBrowse()
{
    if (m_pGraph)
        m_pGraph->OnBrowseMode();
}

void CQAGraphView::OnSendToBack()
{
    if (m_pGraph)
        m_pGraph->OnSendBubblesToBack();
}

void CQAGraphView::OnEditBubble()
{
    if (m_pGraph)
        m_pGraph->OnEditBubble();
}

void CQAGraphView::OnViewHighlighting()
{
    if (m_pGraph)
        m_pGraph->OnViewHighlighting();
}

// MFC enables a command that has a handler by default, so this greys the item while there is no
// graph.
void CQAGraphView::OnUpdateHighlighting(CCmdUI* pCmdUI) { pCmdUI->Enable(m_pGraph != nullptr); }

void CQAGraphView::OnViewLegend()
{
    if (m_pGraph)
        m_pGraph->ToggleGraphLegend();
}

void CQAGraphView::OnZoomIn()
{
    if (m_pGraph)
        m_pGraph->OnZoomIn();
}

void CQAGraphView::OnZoomOut()
{
    if (m_pGraph)
        m_pGraph->OnZoomOut();
}

BOOL CQAGraphView::OnPreparePrinting(CPrintInfo* pInfo) { return DoPreparePrinting(pInfo); }

void CQAGraphView::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    if (!m_pGraph || !pDC)
        return;
    const CRect page(0, 0, pDC->GetDeviceCaps(HORZRES), pDC->GetDeviceCaps(VERTRES));
    // The graph on the upper three fifths of the page, the legend's first entries under it.
    CRect graph(page.left, page.top, page.right, page.top + page.Height() * 3 / 5);
    m_pGraph->PrintGraph(pDC, pInfo, graph);
    CRect legend(page.left, graph.bottom, page.right, page.bottom);
    // The last index is inclusive; with no legend the count of 0 makes it -1, an empty range.
    m_pGraph->PrintLegend(pDC, pInfo, legend, 0, m_pGraph->GetLegendCount() - 1);
}

// Saved views. -----------------------------------------------------------------------------

CCubeCell* CQAGraphView::GetRootCell() const { return m_frame.ComparedLocation(); }

int CQAGraphView::HasMultipleLocs() const { return m_frame.ComparesSeveralLocations(); }

void CQAGraphView::GetTreeIdfromRootCell(long& treeId) const { treeId = m_frame.ComparedTreeId(); }

CSavedFilter* CQAGraphView::GetFilterSet() const
{
    // A saved view's filter takes precedence over the one from the frame; the two are not
    // combined. The caller gets a borrowed pointer.
    return m_pSavedFilter ? m_pSavedFilter.get() : m_frame.pSavedFilter;
}

void CQAGraphView::ApplyBookMark(const CBookmarkState* pMark)
{
    CCfgMgr* pMgr = g_pLink ? g_pLink->GetCfgMgr() : nullptr;
    if (!pMark || !pMgr)
        return;
    // The sets are swapped directly rather than through SetQuadSet and SetBubbleLabelSet, each of
    // which would read the stores again. This way one RefreshGraph at the end covers all the
    // changes.
    if (pMark->m_QUADSETS_ID > 0)
        if (CQuadSet* pSet = pMgr->GetQuadSet(pMark->m_QUADSETS_ID)) {
            delete m_pQuadSet;
            m_pQuadSet = pSet;
        }
    if (pMark->m_LABELSETS_ID > 0)
        if (CLabelSet* pSet = pMgr->GetLabelSet(pMark->m_LABELSETS_ID)) {
            delete m_pLabelSet;
            m_pLabelSet = pSet;
        }
    if (pMark->m_HIGHSETS_ID > 0)
        if (CHighlightSet* pSet = pMgr->GetHighlightSet(pMark->m_HIGHSETS_ID)) {
            delete m_pHighlightSet;
            m_pHighlightSet = pSet;
            if (m_pGraph)
                m_pGraph->SetShowHighlighting(1);
        }
    if (pMark->m_FILTERSET_ID > 0)
        if (CSavedFilter* pFilter = pMgr->GetSavedFilter(GetDocument(), pMark->m_FILTERSET_ID))
            m_pSavedFilter.reset(pFilter);
    RefreshGraph();
}
