// Opening the views of the global layout document, planograms by id and from the recent list,
// and the list of open grid views.
#include "shell/RivletApp.h"

#include "DrillPlane.h"
#include "shell/GlobalMultiDocTemplate.h"
#include "MDILayoutWnd.h"
#include "shell/MainFrame.h"

#include "lifecycle/PogMaster.h"

#include "CellCursor.h"
#include "Cube.h"
#include "CubeCell.h"
#include "CubeDoc.h"

#include "DataDef.h"

#include "EntityBits.h"

#include "DV.h"
#include "LorvantiDb.h"

#include "FieldIdConv.h"
#include "Hierarchy.h"

#include "Preference.h"
#include "TSAccess.h"

#include "BPTLayout.h"
#include "FixtAssembLayout.h"
#include "LEGridView.h"
#include "Layout.h"

#include "HomePageView.h"
#include "MFGridView.h"
#include "MktFincPeriodDlg.h"
#include "QAGraphView.h"
#include "QEGridView.h"
#include "TabgridView.h"

#include "autofront/AutomationViews.h"
#include "dbviews/NotificationGridView.h"

#include "StoreDirView.h"

#include "afxdb.h"

#include <memory>

namespace {

using DrillPlanes = CArray<CDrillPlane*, CDrillPlane*>;

// AfxMessageBox takes these first two as string resource ids: one is the yes/no question put
// before a matching view is reused, the other the message shown when no frame could be created.
// The third is the command id of entry 0 in the recent list, so the entry's index is the command
// id minus this number.
const UINT kSameViewQuestion = 141;
const UINT kFailedCommand = 61705;
const UINT kFirstRecentPlanogram = 57616;

// The resource id and view class of a global view type; false for a type whose view this
// program does not have.
bool GlobalViewOf(TSWA_VIEW_TYPE type, UINT& resource, CRuntimeClass*& pViewClass)
{
    // Three types share resource 3 and two share 107, so the resource alone does not tell the
    // type; the view class makes the difference. For an unlisted type both out values stay
    // untouched, which is why the callers start them at 0 and null.
    switch (type) {
    case TSWA_LAYOUT:
        resource = 3;
        pViewClass = RUNTIME_CLASS(CLayout);
        return true;
    case TSWA_LAYOUT_GRID:
        resource = 4;
        pViewClass = RUNTIME_CLASS(CLEGridView);
        return true;
    case TSWA_QA_GRAPH:
        resource = 6;
        pViewClass = RUNTIME_CLASS(CQAGraphView);
        return true;
    case TSWA_QE_GRID:
        resource = 7;
        pViewClass = RUNTIME_CLASS(CQEGridView);
        return true;
    case TSWA_MF_GRID:
        resource = 107;
        pViewClass = RUNTIME_CLASS(CMFGridView);
        return true;
    case TSWA_TAB_GRID:
        resource = 107;
        pViewClass = RUNTIME_CLASS(CTabgridView);
        return true;
    case TSWA_STORE_DIRECTORY:
        resource = 8;
        pViewClass = RUNTIME_CLASS(CStoreDirView);
        return true;
    case TSWA_HOME_PAGE:
        resource = 11;
        pViewClass = RUNTIME_CLASS(CHomePageView);
        return true;
    case TSWA_NOTIFICATION:
        resource = 12;
        pViewClass = RUNTIME_CLASS(CNotificationGridView);
        return true;
    case TSWA_BPT_LAYOUT:
        resource = 3;
        pViewClass = RUNTIME_CLASS(CBPTLayout);
        return true;
    case TSWA_FIXT_ASSEMB_LAYOUT:
        resource = 3;
        pViewClass = RUNTIME_CLASS(CFixtAssembLayout);
        return true;
    default:
        return false;
    }
}

// The single-cell test: a view of the class showing the one cell (and, for a section, the
// same planogram or none yet).
bool ShowsTheCell(CView* pView, CRuntimeClass* pViewClass, const CObList& cells, const CCubeCell* pCell)
{
    // An empty list or two or more cells never match here, so such a request goes on to a new
    // view.
    if (!pView->IsKindOf(pViewClass) || cells.GetCount() != 1)
        return false;
    // The layout and the grid keep their planes and planogram cell under different members. A view
    // that is neither leaves pPlanes null and fails the test below.
    const DrillPlanes* pPlanes = nullptr;
    const CCubeCell* pShown = nullptr;
    if (auto* pLayout = dynamic_cast<CLayout*>(pView)) {
        pPlanes = pLayout->GetDrillPlaneArray();
        pShown = pLayout->m_pPlanogramCell;
    } else if (auto* pGrid = dynamic_cast<CLEGridView*>(pView)) {
        pPlanes = pGrid->GetDrillPlaneArray();
        pShown = pGrid->m_pPogCell;
    }
    if (!pPlanes || pPlanes->IsEmpty())
        return false;
    const auto* pOnly = static_cast<const CCubeCell*>(cells.GetHead());
    // Cells are compared by address, not by key, so both sides must come from the same cell
    // objects. The last plane is the one tested, since it is where the view's drilling has
    // arrived.
    if (pPlanes->GetAt(pPlanes->GetSize() - 1)->m_pCell != pOnly)
        return false;
    if (pOnly->GetHierarchyLevel() != HL_SECTION)
        return true;
    // For a section the view must also hold the right planogram. A view without one yet matches;
    // otherwise its cell must be pCell, or the section itself when pCell is null.
    return !pShown || pShown == (pCell ? pCell : pOnly);
}

// The cell-set test: a view of the class whose last drill plane's locations are the cells,
// at the level asked for when one is given.
bool ShowsTheCells(CView* pView, CRuntimeClass* pViewClass, const CObList& cells, HL_TYPE level,
                   BOOL (*match)(const CObList&, const CFilterExp&))
{
    if (!pView->IsKindOf(pViewClass))
        return false;
    // Each of the three comparative classes has its own accessor for the planes. A view class
    // added to this test needs a branch here, or pPlanes stays null and no view of it is ever
    // matched.
    const DrillPlanes* pPlanes = nullptr;
    if (auto* pGraph = dynamic_cast<CQAGraphView*>(pView))
        pPlanes = pGraph->GetDrillPlaneArray();
    else if (auto* pGrid = dynamic_cast<CQEGridView*>(pView))
        pPlanes = pGrid->GetDrillPlaneArray();
    else if (auto* pMarket = dynamic_cast<CMFGridView*>(pView))
        pPlanes = pMarket->GetDrillPlaneArray();
    if (!pPlanes || pPlanes->IsEmpty())
        return false;
    const CDrillPlane& last = *pPlanes->GetAt(pPlanes->GetSize() - 1);
    if (!match(cells, last.m_Filter))
        return false;
    // HL_NONE means that the caller asked for no special level, so a view at any level will do.
    return level == HL_NONE || last.m_Level == level;
}

// The same-view test of the type: any view of the class for the store directory, the home
// page and the notification log, the cell-set test for the comparative views, else the
// single-cell test.
bool IsSameView(TSWA_VIEW_TYPE type, CView* pView, CRuntimeClass* pViewClass, const CObList& cells,
                const CCubeCell* pCell, HL_TYPE level, BOOL (*match)(const CObList&, const CFilterExp&))
{
    // These three types are matched by class alone, so they work with an empty cell list.
    // OpenDocumentGlobal lets the same three through its test for empty lists.
    if (type == TSWA_STORE_DIRECTORY || type == TSWA_HOME_PAGE || type == TSWA_NOTIFICATION)
        return pView->IsKindOf(pViewClass);
    if (type == TSWA_QA_GRAPH || type == TSWA_QE_GRID || type == TSWA_MF_GRID)
        return ShowsTheCells(pView, pViewClass, cells, level, match);
    // A tab grid asked for is searched among the market and money grids.
    if (type == TSWA_TAB_GRID)
        return ShowsTheCells(pView, RUNTIME_CLASS(CMFGridView), cells, level, match);
    return ShowsTheCell(pView, pViewClass, cells, pCell);
}

// Brings the view's frame forward, restored when minimised, and the main window with it.
void ActivateViewFrame(CView* pView)
{
    CFrameWnd* pFrame = pView->GetParentFrame();
    if (!pFrame)
        return;
    // A minimised frame is restored first, as activating it alone would leave it an icon.
    if (pFrame->IsIconic())
        pFrame->ShowWindow(SW_RESTORE);
    pFrame->ActivateFrame();
    // Raising a child frame does not make it the MDI client's active one.
    if (auto* pChild = dynamic_cast<CMDIChildWnd*>(pFrame))
        pChild->MDIActivate();
    // When the view sits directly in the main window, ActivateFrame above has already raised it
    // and nothing more is needed.
    CWnd* pMain = AfxGetMainWnd();
    if (pMain && pFrame != pMain)
        pMain->SetActiveWindow();
}

// Frees the planes and then the array that holds them. It is meant for arrays built with new in
// OpenGlobalViewFromDoc; the caller's own pDrillPlanes must never be passed here.
void DeleteDrillPlanes(DrillPlanes* pPlanes)
{
    for (INT_PTR i = 0; i < pPlanes->GetSize(); ++i)
        delete pPlanes->GetAt(i);
    delete pPlanes;
}

// The cells the last drill plane gives a search without cells: below a section root the first
// cell of its selection stands for the plane's cell; the layout and grid take that cell, the
// comparative and market views the filter's locations, the others nothing.
void AddDrillPlaneCells(const CDrillPlane& plane, TSWA_VIEW_TYPE type, HL_TYPE rootLevel, CObList& cells)
{
    const CCubeCell* pCell = plane.m_pCell;
    // When the selection is empty, GetFirst fails and the plane's own cell stays in use.
    if (rootLevel > HL_LOCATION6) {
        POSITION pos = nullptr;
        const CCubeCell* pSelected = nullptr;
        if (plane.m_PlaneSel.GetFirst(pos, pSelected))
            pCell = pSelected;
    }
    switch (type) {
    case TSWA_LAYOUT:
    case TSWA_LAYOUT_GRID:
        // CObList holds non-const pointers, hence the cast; the cell itself is not changed here. A
        // null cell is not added, so the list stays empty and OpenDocumentGlobal opens nothing for
        // these types.
        if (pCell)
            cells.AddTail(const_cast<CCubeCell*>(pCell));
        break;
    case TSWA_QA_GRAPH:
    case TSWA_QE_GRID:
    case TSWA_MF_GRID:
        for (INT_PTR i = 0; i < plane.m_Filter.GetNumLocationExpressions(); ++i)
            cells.AddTail(plane.m_Filter.GetLocationExpression(i));
        break;
    default:
        break;
    }
}

// Turns an application field number into the field id of a section's location. The query below
// uses it for the selected field, the conditions and the value read back, so that all of them name
// fields in the same way.
WORD SectionField(int appField) { return CFieldIdConv::AppField2MapField(appField, HL_SECTION, ENTITY_LOCATION); }

}  // namespace

// Opens or reuses a view through OpenDocumentGlobal, then sets the planogram cell and the
// read-only state on the frame's active view. This happens after the view's initial update, so the
// frame has to carry the planogram cell for anything the view needs earlier. The unnamed fourth
// argument is not used.
CFrameWnd* CRivletApp::OnGlobalViewOpen(CObList* pCells, TSWA_VIEW_TYPE type, int readOnly, int,
                                        CCubeCell* pPlanogramCell)
{
    CFrameWnd* pFrame = OpenDocumentGlobal(pCells, type, nullptr, HL_NONE, HL_NONE, pPlanogramCell);
    if (!pFrame)
        return nullptr;
    CView* pView = pFrame->GetActiveView();
    if (auto* pLayout = dynamic_cast<CLayout*>(pView)) {
        pLayout->m_pPlanogramCell = pPlanogramCell;
        if (readOnly)
            pLayout->SetToBeReadOnlyPlanogram();
        // This call does not depend on readOnly: it is made for a layout in either case, and after
        // the planogram cell has been set.
        pLayout->SetToBeReadOnlyLevel();
    } else if (auto* pGrid = dynamic_cast<CLEGridView*>(pView)) {
        pGrid->m_pPogCell = pPlanogramCell;
        if (readOnly)
            pGrid->SetToBeReadOnlyPlanogram();
    }
    return pFrame;
}

// Tests that the list and the filter's locations are the same set, by address and without regard
// to order or repeats. The cells A, B, B match the filter B, A; two empty sides also match.
BOOL CRivletApp::CheckForMatch(const CObList& cells, const CFilterExp& filter)
{
    const INT_PTR count = filter.GetNumLocationExpressions();
    for (INT_PTR i = 0; i < count; ++i)
        if (!cells.Find(filter.GetLocationExpression(i)))
            return FALSE;
    // The first loop only proves that the filter lies within the list. This one finds cells the
    // filter lacks: with cells A, B and filter A, the first loop passes and B fails here.
    for (POSITION pos = cells.GetHeadPosition(); pos;) {
        const CObject* pCell = cells.GetNext(pos);
        bool found = false;
        for (INT_PTR i = 0; i < count && !found; ++i)
            found = filter.GetLocationExpression(i) == pCell;
        if (!found)
            return FALSE;
    }
    return TRUE;
}

// Finds an open view that already shows what is asked for and offers to reuse it, or else has
// OpenGlobalViewFromDoc make a new one. Null means that there was no document, nothing to show, a
// cancelled dialog or a frame that could not be created.
CFrameWnd* CRivletApp::OpenDocumentGlobal(CObList* pCells, TSWA_VIEW_TYPE type, DrillPlanes* pDrillPlanes,
                                          HL_TYPE level, HL_TYPE rootLevel, CCubeCell* pCell)
{
    // The search works on a copy, so cells taken from the last drill plane do not end up in the
    // caller's list. They serve the test for empty lists and the search only;
    // OpenGlobalViewFromDoc still gets pCells as it came, possibly null.
    CObList cells;
    if (pCells)
        cells.AddTail(pCells);
    if (cells.IsEmpty() && pDrillPlanes && !pDrillPlanes->IsEmpty())
        AddDrillPlaneCells(*pDrillPlanes->GetAt(pDrillPlanes->GetSize() - 1), type, rootLevel, cells);

    CFrameWnd* pFrame = nullptr;
    CCubeDoc* pDoc = nullptr;
    // This type skips the test for empty cells, the search and the question, and goes straight to
    // a new view.
    if (type == TSWA_ALWAYS_NEW) {
        pDoc = GetGlobalDocument();
        if (pDoc)
            pFrame = OpenGlobalViewFromDoc(pDoc, pCells, type, pDrillPlanes, level, rootLevel, pCell);
    } else {
        pDoc = GetGlobalDocument();
        if (!pDoc)
            return nullptr;
        // TSWA_AS_BEFORE may come without cells because GlobalViewOf does not know it: no search
        // is made, and the template's present settings decide what opens.
        if (cells.IsEmpty() && type != TSWA_STORE_DIRECTORY && type != TSWA_AS_BEFORE && type != TSWA_HOME_PAGE &&
            type != TSWA_NOTIFICATION)
            return nullptr;
        UINT resource = 0;
        CRuntimeClass* pViewClass = nullptr;
        const bool known = GlobalViewOf(type, resource, pViewClass);
        // The loop ends at the first view the user accepts. An unknown type never enters it, since
        // pViewClass would still be null.
        for (POSITION pos = pDoc->GetFirstViewPosition(); known && pos && !pFrame;) {
            CView* pView = pDoc->GetNextView(pos);
            if (!IsSameView(type, pView, pViewClass, cells, pCell, level, &CRivletApp::CheckForMatch))
                continue;
            // Answering No moves on to the next matching view, so the question can come more than
            // once before a new view is opened. In silent mode the message box is never reached,
            // and a new view is opened each time.
            if (m_bSilentMode || AfxMessageBox(kSameViewQuestion, MB_YESNO) != IDYES)
                continue;
            ActivateViewFrame(pView);
            pFrame = pView->GetParentFrame();
        }
        if (!pFrame)
            pFrame = OpenGlobalViewFromDoc(pDoc, pCells, type, pDrillPlanes, level, rootLevel, pCell);
    }
    // The document gets the status bar for a reused view as well as for a new one.
    auto* pMain = dynamic_cast<CMainFrame*>(m_pMainWnd);
    if (pFrame && pDoc && pMain)
        pDoc->SetStatusBar(pMain->GetStatusBar());
    return pFrame;
}

// Creates the frame and view in a fixed order: set up the template, ask for the periods if needed,
// create the frame, lend it the drill planes, run the initial update, then take the planes back
// and free the temporary ones. The planes must be lent before the update, because that is when the
// view reads them.
CFrameWnd* CRivletApp::OpenGlobalViewFromDoc(CDocument* pDoc, CObList* pCells, TSWA_VIEW_TYPE type,
                                             DrillPlanes* pDrillPlanes, HL_TYPE level, HL_TYPE rootLevel,
                                             CCubeCell* pCell)
{
    if (!m_pGlobalTemplate)
        return nullptr;
    UINT resource = 0;
    CRuntimeClass* pViewClass = nullptr;
    if (GlobalViewOf(type, resource, pViewClass)) {
        // The template is shared and keeps these values after the call. TSWA_AS_BEFORE and
        // TSWA_ALWAYS_NEW set neither, so they open whatever kind of view was last set here, even
        // if that request was then cancelled in the period dialog.
        m_pGlobalTemplate->m_nIDResource = resource;
        m_pGlobalTemplate->m_pNewViewClass = pViewClass;
    } else if (type != TSWA_AS_BEFORE && type != TSWA_ALWAYS_NEW) {
        return nullptr;  // a view this program does not have
    }
    // The market and money grid asks for its period first; Cancel opens nothing.
    std::unique_ptr<CFilterExp> periods, markets, merchandise;
    // A level given by the caller is only the dialog's starting value. The level the dialog
    // returns replaces it, with HL_MERCH1 standing in for HL_NONE.
    HL_TYPE marketLevel = level != HL_NONE ? level : HL_MERCH1;
    if (type == TSWA_MF_GRID) {
        periods = std::make_unique<CFilterExp>();
        markets = std::make_unique<CFilterExp>();
        merchandise = std::make_unique<CFilterExp>();
        // The dialog is shown at most the first cell, and an empty list when there is none.
        CObList first;
        if (pCells && !pCells->IsEmpty())
            first.AddTail(pCells->GetHead());
        CMktFincPeriodDlg dialog(periods.get(), markets.get(), merchandise.get(), &first, marketLevel);
        if (dialog.DoModal() != IDOK)
            return nullptr;
        marketLevel = dialog.GetLevel() != HL_NONE ? dialog.GetLevel() : HL_MERCH1;
    }
    CFrameWnd* pNew = m_pGlobalTemplate->CreateNewFrame(pDoc, nullptr);
    if (!pNew) {
        AfxMessageBox(kFailedCommand);
        return nullptr;
    }
    m_pGlobalTemplate->m_pFrameClass = RUNTIME_CLASS(CMDILayoutWnd);

    // For a frame of another class this is null: the blocks below are skipped, and the view starts
    // without a level or planes.
    auto* pFrame = dynamic_cast<CMDILayoutWnd*>(pNew);
    DrillPlanes* pTemporary = nullptr;
    if (pFrame && (type == TSWA_LAYOUT || type == TSWA_LAYOUT_GRID || type == TSWA_BPT_LAYOUT ||
                   type == TSWA_FIXT_ASSEMB_LAYOUT)) {
        const auto* pFirst = pCells && !pCells->IsEmpty() ? static_cast<const CCubeCell*>(pCells->GetHead()) : nullptr;
        if (pCell)
            pFrame->m_pPlanogramCell = pCell;
        // The root level given wins, then the level of the first cell, then HL_NONE when there is
        // no cell either.
        pFrame->m_nRootLevel = rootLevel != HL_NONE ? rootLevel : pFirst ? pFirst->GetHierarchyLevel() : HL_NONE;
        HL_TYPE below = pFirst ? pFirst->GetHierarchyLevel() : HL_NONE;
        CString name;
        // Without a level asked for, the view opens one step below its first cell. GetNext gets
        // that cell's level to move on from; when there is no next level, HL_NONE is used. With a
        // level given, GetNext is not called at all.
        if (level == HL_NONE && !CLocationHierarchy().GetNext(below, name))
            below = HL_NONE;
        pFrame->m_nLevel = level != HL_NONE ? level : below;
        if (pDrillPlanes) {
            // The caller's planes are lent as they are, not copied. pTemporary stays null on this
            // path, so the clean-up at the end leaves them alone. An empty array is passed on as
            // null.
            pFrame->LendDrillPlanes(pDrillPlanes->IsEmpty() ? nullptr : pDrillPlanes);
        } else {
            // Without planes from the caller, one is made up from the first cell, so the view
            // always has a plane to start on here; its cell is null when there were no cells.
            pTemporary = new DrillPlanes;
            auto* pPlane = new CDrillPlane;
            pPlane->m_pCell = pFirst;
            pPlane->m_Level = pFrame->m_nLevel;
            pTemporary->Add(pPlane);
            pFrame->LendDrillPlanes(pTemporary);
        }
    }
    if (pFrame && (type == TSWA_QA_GRAPH || type == TSWA_QE_GRID || type == TSWA_TAB_GRID)) {
        // The comparative views and the tab grid use this one level for the root and the shown
        // level when the caller names neither.
        const HL_TYPE stores = static_cast<HL_TYPE>(11);
        pFrame->m_nRootLevel = rootLevel != HL_NONE ? rootLevel : stores;
        pFrame->m_nLevel = level != HL_NONE ? level : stores;
        // Here the planes are copied one by one, unlike in the layout case. The temporary array
        // therefore owns everything in it and can be deleted whole, while the caller keeps its own
        // planes.
        pTemporary = new DrillPlanes;
        for (INT_PTR i = 0; pDrillPlanes && i < pDrillPlanes->GetSize(); ++i)
            pTemporary->Add(new CDrillPlane(*pDrillPlanes->GetAt(i)));
        if (pTemporary->IsEmpty()) {
            // The cells to compare, as the plane's locations.
            auto* pPlane = new CDrillPlane;
            pPlane->m_Level = stores;
            for (POSITION pos = pCells ? pCells->GetHeadPosition() : nullptr; pos;)
                pPlane->m_Filter.AddLocationExpression(static_cast<CCubeCell*>(pCells->GetNext(pos)));
            pTemporary->Add(pPlane);
        }
        pFrame->LendDrillPlanes(pTemporary);
        if (type == TSWA_TAB_GRID)
            pFrame->m_pPlanogramCell = pCell;
    }
    if (pFrame && type == TSWA_MF_GRID) {
        // Root and shown level are the same here, both taken from the period dialog.
        pFrame->m_nRootLevel = pFrame->m_nLevel = marketLevel;
        pTemporary = new DrillPlanes;
        for (INT_PTR i = 0; pDrillPlanes && i < pDrillPlanes->GetSize(); ++i)
            pTemporary->Add(new CDrillPlane(*pDrillPlanes->GetAt(i)));
        // The dialog's three choices follow the copied planes in a fixed order: periods, markets,
        // merchandise. With two planes handed in, the view gets five, and the merchandise filter
        // is in the last. The three pointers are set, as this type has always passed through the
        // dialog above.
        for (const CFilterExp* pExpression : {periods.get(), markets.get(), merchandise.get()}) {
            auto* pPlane = new CDrillPlane;
            pPlane->m_Level = marketLevel;
            pPlane->m_Filter = *pExpression;
            pTemporary->Add(pPlane);
        }
        pFrame->LendDrillPlanes(pTemporary);
    }
    // The views' OnInitialUpdate runs inside this call, so the lent planes have to live until it
    // returns.
    m_pGlobalTemplate->InitialUpdateFrame(pNew, pDoc, TRUE);
    // The view has copied what it needs.
    if (pFrame)
        pFrame->LendDrillPlanes(nullptr);
    // The frame's pointer has been cleared first, so it never refers to the deleted array.
    if (pTemporary)
        DeleteDrillPlanes(pTemporary);
    // In silent mode the placement is read and written back with only its flags replaced. The
    // length must be set before the first call, as Windows uses it to check the structure.
    if (m_bSilentMode) {
        WINDOWPLACEMENT placement = {};
        placement.length = sizeof placement;
        pNew->GetWindowPlacement(&placement);
        placement.flags = WPF_SETMINPOSITION | WPF_RESTORETOMAXIMIZED;
        pNew->SetWindowPlacement(&placement);
    }
    return pNew;
}

// Finds the section by its id and opens it alone in a view. Only the layout path returns a view:
// the grid path returns null even after opening its grid, so null does not by itself mean failure.
CLayout* CRivletApp::LoadPlanogramAuto(long planogramId, int readOnly, TSWA_VIEW_TYPE type)
{
    CCubeDoc* pDoc = GetGlobalDocument();
    CCube* pSections = pDoc ? pDoc->GetCube(HL_SECTION) : nullptr;
    CString key;
    key.Format("%ld", planogramId);
    // The primary key is searched as text, hence the formatted id: 512 becomes "512". A missing
    // document or cube leaves pSection null and ends in the message below.
    const CCubeCell* pSection = pSections ? pSections->LoadMasterCell(ENTITY_LOCATION, key, KEYSEARCH_PRIMARY) : nullptr;
    // The document's current key is set even when the section was not found.
    if (pDoc)
        pDoc->SetCurrentPogKey(key);
    if (!pSection) {
        AfxMessageBox("Unable to load Planogram");
        return nullptr;
    }
    // The same cell is both the only list entry and the planogram cell, so the same-view test
    // accepts a view that shows this section with this planogram or with none yet.
    auto* pCell = const_cast<CCubeCell*>(pSection);
    CObList cells;
    cells.AddTail(pCell);
    if (type == TSWA_LAYOUT || type == TSWA_BPT_LAYOUT || type == TSWA_FIXT_ASSEMB_LAYOUT) {
        CFrameWnd* pFrame = OnGlobalViewOpen(&cells, type, readOnly, 0, pCell);
        auto* pLayout = pFrame ? dynamic_cast<CLayout*>(pFrame->GetActiveView()) : nullptr;
        if (!pLayout)
            return nullptr;
        pLayout->m_bSinglePlanogram = 1;
        pLayout->SetTitle(pLayout->GetRootCell());
        return pLayout;
    }
    // Any type that is not a layout opens the layout grid. It goes around OnGlobalViewOpen, which
    // would pass HL_NONE for both levels, so the read-only state has to be set here.
    CFrameWnd* pFrame = OpenDocumentGlobal(&cells, TSWA_LAYOUT_GRID, nullptr, HL_PRODUCT, HL_SECTION, pCell);
    if (auto* pGrid = pFrame ? dynamic_cast<CLEGridView*>(pFrame->GetActiveView()) : nullptr) {
        if (readOnly)
            pGrid->SetToBeReadOnlyPlanogram();
        pGrid->SetModelGrid();
    }
    return nullptr;
}

// For callers that do not need the layout; the result is dropped, and a section that cannot be
// loaded has already been reported by message.
void CRivletApp::LoadPlanogram(long planogramId, int readOnly, TSWA_VIEW_TYPE type)
{
    LoadPlanogramAuto(planogramId, readOnly, type);
}

// Looks up the section id for a user id and version. The result is 0 when there is no database,
// the query fails or no row is found; if several rows match, the first one counts.
long CRivletApp::GetLocIdFromUserIDandVersion(const CString& userId, int version)
{
    CLorvantiDb* pDb = GetLorvantiDb();
    if (!pDb)
        return 0;
    CDataDef def(nullptr, HL_SECTION, ENTITY_LOCATION);
    def.SetDb(pDb);
    // Only this field is selected, and it is the one read back after the query.
    def.AddField(SectionField(1));
    CCellCursor cursor(pDb, HL_SECTION, 0);
    cursor.m_nLevel = HL_SECTION;
    cursor.SetSQLFields(&def, 0, 0, 0);
    CDV user(DV_TEXT);
    user.SetString(userId);
    CDV number(DV_LONG);
    number.SetNum(static_cast<long>(version));
    CDV model(DV_TEXT);
    model.SetString("M");
    cursor.AddWhere(SectionField(67), &user, 1, 0, 0, 0);
    cursor.AddWhere(SectionField(2), &number, 1, 0, 0, 0);
    cursor.AddWhere(SectionField(903), &model, 1, 0, 0, 0);
    try {
        if (!cursor.Open())
            return 0;
    } catch (CDBException* e) {
        // The message is read before Delete, which frees the exception. The SQL is saved while the
        // cursor is still open.
        AfxMessageBox(e->m_strError);
        cursor.SaveSQL();
        e->Delete();
        cursor.Close();
        return 0;
    }
    long id = 0;
    if (!cursor.IsEOF())
        if (const CDV* pId = cursor.GetValue(SectionField(1)))
            pId->GetNum(&id);
    cursor.Close();
    return id;
}

// Moves the text to the front of the list, newest first. The entries are a user id and a version,
// not file paths, so the slots are written directly.
void CRivletApp::AddToRecentFileList(LPCTSTR lpszPathName)
{
    if (CPreference::GetSetting("OPTIONS_RUPOG_LIST", 1) == 0 || !m_pRecentFileList)
        return;
    CRecentFileList& list = *m_pRecentFileList;
    const int last = list.GetSize() - 1;
    if (last < 0)
        return;
    // Starting at the last slot covers a text that is not in the list: the oldest entry drops out.
    // From A, B, C, D, adding C gives C, A, B, D, and adding E gives E, A, B, C.
    int found = last;
    for (int i = 0; i < last; ++i)
        if (list[i].CompareNoCase(lpszPathName) == 0) {
            found = i;
            break;
        }
    // The shift runs from the back, so each entry is copied before its slot is overwritten.
    for (int i = found; i >= 1; --i)
        list[i] = list[i - 1];
    list[0] = lpszPathName;
}

void CRivletApp::LoadRUPOGs()
{
    // This creates the recent list with four entries, which the rest of the function needs. What
    // it read from the profile is emptied below, and the preference store's entries take its
    // place.
    LoadStdProfileSettings(4);
    if (!m_pRecentFileList)
        return;
    for (int i = 0; i < m_pRecentFileList->GetSize(); ++i)
        (*m_pRecentFileList)[i].Empty();
    // The slots are read from the last to the first because each one added goes to the front; slot
    // 0 thus ends on top. If the option turns the recent list off, nothing is added and it stays
    // empty.
    for (int slot = 3; slot >= 0; --slot) {
        const CString text = CPreference::GetRUPOGs(slot);
        if (!text.IsEmpty())
            AddToRecentFileList(text);
    }
}

void CRivletApp::SaveRUPOGs()
{
    if (!m_pRecentFileList)
        return;
    // Empty entries are written as well; LoadRUPOGs skips them when reading.
    for (int slot = 0; slot < 4 && slot < m_pRecentFileList->GetSize(); ++slot)
        CPreference::SetRUPOGs(slot, (*m_pRecentFileList)[slot]);
}

// Opens the planogram behind a recent list entry. It returns TRUE on every path, even when nothing
// is opened.
BOOL CRivletApp::OnOpenRecentPOG(UINT nID)
{
    // The lower bound is tested before the subtraction, since an unsigned id below it would wrap
    // round to a huge number. The id 57618 gives entry 2.
    if (!m_pRecentFileList || nID < kFirstRecentPlanogram ||
        static_cast<int>(nID - kFirstRecentPlanogram) >= m_pRecentFileList->GetSize())
        return TRUE;
    const CString entry = (*m_pRecentFileList)[static_cast<int>(nID - kFirstRecentPlanogram)];
    // The entry is split at its last blank, so a user id may itself contain blanks: "AB CD 12"
    // gives user "AB CD" and version 12. An entry without a blank is ignored.
    const int blank = entry.ReverseFind(' ');
    if (blank < 0)
        return TRUE;
    const long sectionId = GetLocIdFromUserIDandVersion(entry.Left(blank), std::atoi(entry.Mid(blank + 1)));

    auto* pMain = dynamic_cast<CMainFrame*>(m_pMainWnd);
    CPogMaster master;
    int readOnly = (pMain && pMain->GetAccess()->GetModuleRights(7, CTSAccess::RIGHT_EDIT)) || master.IsReadOnly(sectionId);
    // A planogram that is read-only already needs no question. Approval is checked before
    // assignment, so at most one question is asked, and anything but Yes opens nothing.
    if (!readOnly) {
        const char* const modify = "  Are you sure you want to modify this planogram?";
        CString question;
        if (master.IsApproved(sectionId))
            question = CString("This planogram has been approved for some stores.") + modify;
        else if (master.IsAssigned(sectionId))
            question = CString("Store Assignments have been made for this planogram.") + modify;
        if (!question.IsEmpty() && AfxMessageBox(question, MB_YESNO) != IDYES)
            return TRUE;
    }
    // An auto-split planogram is only looked at.
    if (master.IsAutoSplit(sectionId))
        readOnly = 1;
    // A failed lookup gives the id 0, which is passed on like any other; LoadPlanogramAuto shows
    // its message if no section loads for it.
    LoadPlanogram(sectionId, readOnly, TSWA_LAYOUT);
    return TRUE;
}

// Keeps each window once: adding a handle that is already there changes nothing, and removing an
// unknown one does nothing. Returning right after RemoveAt means the loop never goes on over the
// shifted array.
void CRivletApp::SetLastGridView(HWND hWnd, BYTE add)
{
    for (INT_PTR i = 0; i < m_GridViewWindows.GetSize(); ++i) {
        if (m_GridViewWindows[i] != hWnd)
            continue;
        if (!add)
            m_GridViewWindows.RemoveAt(i);
        return;
    }
    if (add)
        m_GridViewWindows.Add(hWnd);
}

void CRivletApp::UpdateAllGridViews()
{
    // Handles of windows already destroyed are skipped but stay in the array. The command is
    // posted, not sent, so the views handle it after this loop and cannot change the array while
    // it is being walked.
    for (INT_PTR i = 0; i < m_GridViewWindows.GetSize(); ++i)
        if (::IsWindow(m_GridViewWindows[i]))
            ::PostMessage(m_GridViewWindows[i], WM_COMMAND, 32940, 0);
}

// Returns the first open view of the kind, leaving out pSkip, so a view can look for another one
// like itself. A kind not listed gives null.
CView* CRivletApp::GetView(VIEWTYPE kind, const CView* pSkip)
{
    CRuntimeClass* pClass = nullptr;
    if (kind == VIEWTYPE_LAYOUT)
        pClass = RUNTIME_CLASS(CLayout);
    else if (kind == VIEWTYPE_TAB_GRID)
        pClass = RUNTIME_CLASS(CTabgridView);
    else if (kind == VIEWTYPE_LAYOUT_RESULTS)
        pClass = RUNTIME_CLASS(CLayoutResultsView);
    else
        return nullptr;
    // All templates and their documents are searched, not just the global one. IsKindOf also
    // accepts classes derived from the one asked for.
    for (POSITION tpos = GetFirstDocTemplatePosition(); tpos;) {
        CDocTemplate* pTemplate = GetNextDocTemplate(tpos);
        for (POSITION dpos = pTemplate->GetFirstDocPosition(); dpos;) {
            CDocument* pDoc = pTemplate->GetNextDoc(dpos);
            for (POSITION vpos = pDoc->GetFirstViewPosition(); vpos;) {
                CView* pView = pDoc->GetNextView(vpos);
                if (pView != pSkip && pView->IsKindOf(pClass))
                    return pView;
            }
        }
    }
    return nullptr;
}
