/*
 * Runs a plan's steps as a wizard in one child frame. Step 0 is a splitter with the plan list; a
 * later step window is created when Next first reaches it, kept in m_pSteps and hidden, not
 * destroyed, when the user moves on or back. The cluster editor and the cluster analysis can cover
 * the current step without changing m_nCurrentStep. m_nLayoutIndex picks the child that
 * RecalcLayout fills with the free area, so it is set before a window is shown. Going forward
 * checks and saves through CAssortStep and the document; DestroyViews takes the frame back to step
 * 0.
 */
#include "ClusterSplitterFrame.h"
#include "productgrids/ProductViewGrid.h"
#include "productgrids/SkuReplacement.h"

#include "AssortmentDoc.h"
#include "workflow/AssortDialogs.h"
#include "workflow/AssortHints.h"
#include "workflow/AssortSetup.h"
#include "workflow/AssortplanModule.h"

#include "shell/MainFrame.h"

#include "Hierarchy.h"
#include "Preference.h"
#include "TSAccess.h"

#include "afxdlgs.h"
#include "win32/Process.h"
#include "window/WindowRecord.h"

#include <algorithm>
#include <vector>

// The splitter object deletes itself when its window is destroyed. Code that drops a step
// therefore calls DestroyWindow and clears its pointer; a delete after that would free the object
// twice.
IMPLEMENT_DYNAMIC(CPtrSplitterWnd, CSplitterWnd)

void CPtrSplitterWnd::PostNcDestroy() { delete this; }

// Commands 538 and 32990 both end in OnSave. 800 has an update handler apart from 801 and 803 to
// 805 because it is enabled in the opposite state of m_bBucket.
IMPLEMENT_DYNCREATE(CClusterSplitterFrame, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CClusterSplitterFrame, CMDIChildWnd)
    ON_WM_CLOSE()
    ON_WM_SIZE()
    ON_COMMAND(6104, OnNext)
    ON_UPDATE_COMMAND_UI(6104, OnUpdateNext)
    ON_COMMAND(6106, OnPrevious)
    ON_UPDATE_COMMAND_UI(6106, OnUpdatePrevious)
    ON_COMMAND(1012, OnFinish)
    ON_UPDATE_COMMAND_UI(1012, OnUpdateFinish)
    ON_COMMAND(346, OnSaveAs)
    ON_UPDATE_COMMAND_UI(346, OnUpdateSaveAs)
    ON_COMMAND(538, OnSave)
    ON_UPDATE_COMMAND_UI(538, OnUpdateSave)
    ON_COMMAND(32990, OnSave)
    ON_COMMAND(808, OnSpxTimeFrames)
    ON_UPDATE_COMMAND_UI(808, OnUpdateTimeFrames)
    ON_COMMAND(206, OnSpxPopup)
    ON_UPDATE_COMMAND_UI(206, OnUpdateSpxPopup)
    ON_COMMAND(800, OnAssortment)
    ON_COMMAND(801, OnClearance)
    ON_COMMAND(803, OnForecast)
    ON_COMMAND(804, OnAddItem)
    ON_COMMAND(805, OnCopyItem)
    ON_UPDATE_COMMAND_UI(800, OnUpdateAssortment)
    ON_UPDATE_COMMAND_UI_RANGE(801, 801, OnUpdateMasterGridCommand)
    ON_UPDATE_COMMAND_UI_RANGE(803, 805, OnUpdateMasterGridCommand)
    ON_COMMAND(819, OnSkuReplacement)
    ON_UPDATE_COMMAND_UI(819, OnUpdateSkuReplacement)
    ON_COMMAND(809, OnCriticalDates)
    ON_UPDATE_COMMAND_UI(809, OnUpdateCriticalDates)
    ON_UPDATE_COMMAND_UI(105, OnUpdateEditMode)
    ON_UPDATE_COMMAND_UI(32978, OnEditAddnew)
    ON_UPDATE_COMMAND_UI(57641, OnUpdateEditReplace)
END_MESSAGE_MAP()

const char* const CClusterSplitterFrame::kSetupForm = "CAssortSetup";
// The step classes are looked up by these names at run time, so the frame needs no link to them: a
// class the program lacks gives a null runtime class and a message instead of a build error. The
// names must match the runtime class names exactly, since IsKindOfName compares them with strcmp.
const char* const CClusterSplitterFrame::kScopeForm = "CClusterSetup";
const char* const CClusterSplitterFrame::kTargetsGrid = "CFincTargetViewGrid";
const char* const CClusterSplitterFrame::kMasterGrid = "CProductViewGrid";
const char* const CClusterSplitterFrame::kAxisForm = "CAssortmentAxis";
const char* const CClusterSplitterFrame::kSubAssortView = "CSubAssortView";
const char* const CClusterSplitterFrame::kSoftlineGrid = "CSoftAssView";
const char* const CClusterSplitterFrame::kHardlineGrid = "CAssignSubAssView";
const char* const CClusterSplitterFrame::kClusterGrid = "CClusterViewGrid";
const char* const CClusterSplitterFrame::kClusterView = "CClusterView";

namespace {

// Greys the button bar's Next for the life of the object, then gives it the state its update
// handler gives it. The button by its handle: a temporary window object does not outlive a
// step's creation, which runs messages and the idle clean-up.
class CNextButtonHold {
public:
    // Takes effect on construction, so the object has to be a named local that lives until the
    // handler returns. Without a button bar window the handle stays null and both ends do nothing.
    explicit CNextButtonHold(CClusterSplitterFrame& frame) : m_frame(frame)
    {
        CDialogBar& bar = frame.GetButtonBar();
        m_hNext = bar.m_hWnd ? ::GetDlgItem(bar.m_hWnd, 6104) : nullptr;
        if (m_hNext)
            ::EnableWindow(m_hNext, FALSE);
    }
    // Runs on every return path of the handler. The enabling test is the one OnUpdateNext uses and
    // reads the step as it is after the change: arriving at the last step leaves Next grey.
    ~CNextButtonHold()
    {
        // The step change runs messages, so the handle is checked again before it is used.
        if (m_hNext && ::IsWindow(m_hNext))
            ::EnableWindow(m_hNext, m_frame.GetCurrentStep() < m_frame.GetLastStep());
    }
    // A copy would enable the button when the first of the two objects goes, while the step is
    // still changing.
    CNextButtonHold(const CNextButtonHold&) = delete;
    CNextButtonHold& operator=(const CNextButtonHold&) = delete;

private:
    CClusterSplitterFrame& m_frame;
    HWND m_hNext = nullptr;
};

// The tool bar: 31 entries, 0 a separator; entry 17 becomes the category box.
const UINT kToolBarIds[31] = {109, 32858, 810, 32906, 32896, 32946, 32940, 0,   813, 811, 812, 32975, 0, 57607, 57609, 817,
                              0,   0,     0,   800,   801,   802,   803,   804, 805, 206, 808, 809,   0, 818,   819};
// Indexed by step number 0 to 5 of an assortment plan. A standalone clustering plan takes its
// titles directly in StepTitle.
const UINT kTitleStrings[6] = {15, 16, 17, 18, 21, 22};

// A cross cast: CWnd and CAssortStep are unrelated bases, so only the run-time type can tell
// whether a window has both. Null for a null window and for one without the interface, which
// callers treat as a step with nothing to check.
CAssortStep* StepOf(CWnd* pWnd) { return dynamic_cast<CAssortStep*>(pWnd); }

}  // namespace

CClusterSplitterFrame::CClusterSplitterFrame() = default;

// Normally OnClose has already deleted the box and cleared the pointer, and this deletes null. It
// matters when the frame goes without OnClose, for instance after a failed creation.
CClusterSplitterFrame::~CClusterSplitterFrame() { delete m_pCategoryBox; }

// Walks from the window's own runtime class up through its bases, so a class derived from the
// named one matches too. It works on names because the step classes need not be present in the
// program. FALSE for a null window.
BOOL CClusterSplitterFrame::IsKindOfName(const CWnd* pWnd, LPCSTR lpszClassName)
{
    if (!pWnd)
        return FALSE;
    for (const CRuntimeClass* pClass = pWnd->GetRuntimeClass(); pClass; pClass = pClass->m_pBaseClass)
        if (strcmp(pClass->m_lpszClassName, lpszClassName) == 0)
            return TRUE;
    return FALSE;
}

// FALSE without a document, so callers that go on to use m_pDoc still test it themselves.
BOOL CClusterSplitterFrame::IsReadOnly() const { return m_pDoc && m_pDoc->GetAccessFlag(); }

// Step 0 is always built as a splitter, with the plan list in its left pane. Null before
// OnCreateClient has stored it.
CWnd* CClusterSplitterFrame::GetSetupForm() const
{
    auto* pSplitter = dynamic_cast<CSplitterWnd*>(m_pSteps[0]);
    return pSplitter ? pSplitter->GetPane(0, 0) : nullptr;
}

// Builds a static splitter of one or two panes, side by side or stacked, and returns null on
// failure. A null pSecond gives a single pane. The child id comes from m_nLayoutIndex, so the
// caller sets that to the step the splitter is for: index 3 gives kFirstStepId + 3, the id under
// which RecalcLayout later finds it. The panes' OnInitialUpdate is left to the caller.
CPtrSplitterWnd* CClusterSplitterFrame::Create2Views(CRuntimeClass* pFirst, CRuntimeClass* pSecond,
                                                     CCreateContext* pContext, BOOL bSideBySide)
{
    auto* pSplitter = new CPtrSplitterWnd;
    const int panes = pSecond ? 2 : 1;
    // Side by side is one row of panes, stacked is one column: two views give 1 x 2 or 2 x 1.
    if (!pSplitter->CreateStatic(this, bSideBySide ? 1 : panes, bSideBySide ? panes : 1, WS_CHILD | WS_VISIBLE,
                                 kFirstStepId + m_nLayoutIndex)) {
        delete pSplitter;
        return nullptr;
    }
    // A copy, so the view class set below does not change the caller's context.
    CCreateContext context;
    if (pContext)
        context = *pContext;
    context.m_pNewViewClass = pFirst;
    if (!pSplitter->CreateView(0, 0, pFirst, CSize(390, 200), &context) ||
        (pSecond && !pSplitter->CreateView(bSideBySide ? 0 : 1, bSideBySide ? 1 : 0, pSecond, CSize(100, 200), &context))) {
        // Destroying the window also frees the splitter object through PostNcDestroy and takes any
        // pane already made with it, so no delete follows.
        pSplitter->DestroyWindow();
        return nullptr;
    }
    if (auto* pView = dynamic_cast<CView*>(pSplitter->GetPane(0, 0)))
        SetActiveView(pView, FALSE);
    return pSplitter;
}

// Builds step 0 and the bars. The document is found first because the rights, the tool bar's title
// and the last step depend on whether it is a clustering plan. A FALSE return makes the creation
// of the frame fail.
BOOL CClusterSplitterFrame::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    EnsureAssortplanLoaded();
    m_pDoc = pContext ? dynamic_cast<CAssortmentDoc*>(pContext->m_pCurrentDoc) : nullptr;
    const BOOL bCluster = m_pDoc && m_pDoc->m_bCluster;
    if (m_pDoc) {
        // Rights are kept per module: 10 for a standalone clustering plan, 9 for an assortment
        // plan. The main window's access object is used when there is one, otherwise a temporary
        // one answers.
        const int module = bCluster ? 10 : 9;
        auto* pMain = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
        if (pMain && pMain->GetAccess())
            m_pDoc->SetUserRightsFlag(pMain->GetAccess()->GetModuleRights(module, CTSAccess::RIGHT_EDIT));
        else
            m_pDoc->SetUserRightsFlag(CTSAccess().GetModuleRights(module, CTSAccess::RIGHT_EDIT));
    }
    // Set before Create2Views, which derives the splitter's child id from m_nLayoutIndex.
    m_nCurrentStep = 0;
    m_nLayoutIndex = 0;
    // The plan list alone until the program has the scope form beside it.
    CRuntimeClass* pScope = CRuntimeClass::FromName(kScopeForm);
    CPtrSplitterWnd* pSetup = Create2Views(RUNTIME_CLASS(CAssortSetup), pScope, pContext, TRUE);
    if (!pSetup)
        return FALSE;
    if (!m_wndHeaderBar.Create(this, IDD_HEADER, CBRS_TOP, IDD_HEADER) ||
        !m_wndButtonBar.Create(this, IDD_BUTTONS, CBRS_BOTTOM, IDD_BUTTONS))
        return FALSE;
    if (!CreateToolBar())
        return FALSE;
    // m_nWindowCount is the number of filled entries of m_pSteps, which have no gaps: entries 0 to
    // m_nWindowCount - 1 hold windows. OnNext relies on this to find both the class and the slot
    // of the next step.
    m_nWindowCount = 1;
    m_pSteps[0] = pSetup;
    // CreateToolBar has made the box by now; step 0 has no use for a category.
    m_pCategoryBox->ShowWindow(SW_HIDE);
    if (m_pDoc)
        m_pDoc->m_pFrame = this;
    SetSPXTitle();
    // The index of the last step, not a count: a clustering plan has steps 0 and 1, an assortment
    // plan 0 to 5.
    m_nLastStep = bCluster ? 1 : 5;
    return TRUE;
}

// Makes and docks the tool bar, then lays a combo box over one of its entries. FALSE when the bar
// or the box could not be made.
BOOL CClusterSplitterFrame::CreateToolBar()
{
    if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT | TBSTYLE_TOOLTIPS,
                               WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY |
                                   CBRS_SIZE_DYNAMIC,
                               CRect(2, 2, 2, 2), AFX_IDW_TOOLBAR))
        return FALSE;
    if (m_wndToolBar.LoadBitmap(140))
        m_wndToolBar.SetButtons(kToolBarIds, 31);
    m_wndToolBar.SetSizes(CSize(23, 22), CSize(16, 16));
    m_wndToolBar.EnableDocking(CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM);
    EnableDocking(CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM);
    DockControlBar(&m_wndToolBar);
    m_wndToolBar.SetWindowText(AssortplanText(m_pDoc && m_pDoc->m_bCluster ? 14 : 51226));
    // Restores the docking state that OnClose stores under the same name, which requires the bars
    // to exist and be docked first.
    LoadBarState("SPToolbars");

    // The entry becomes a separator 150 wide, a gap in which the box is placed. Its width has to
    // be set before GetItemRect, otherwise the rectangle would have the old width. FillComboBox
    // fits the width to the texts later.
    m_wndToolBar.SetButtonInfo(kCategoryEntry, IDC_CATEGORY, TBBS_SEPARATOR, 150);
    CRect rect;
    m_wndToolBar.GetItemRect(kCategoryEntry, &rect);
    int lineHeight = 16;
    {
        CClientDC dc(&m_wndToolBar);
        CFont* pOld = dc.SelectObject(m_wndToolBar.GetFont());
        // Zeroed so that a failed GetTextMetrics leaves a height of 0 and the default of 16
        // stands.
        TEXTMETRIC metric{};
        dc.GetTextMetrics(&metric);
        dc.SelectObject(pOld);
        if (metric.tmHeight > 0)
            lineHeight = static_cast<int>(metric.tmHeight * 1.2);
    }
    // For a drop-down box the creation height includes the opened list, so the rectangle gets room
    // for six lines. A font 13 high gives 13 * 1.2 = 15 after truncation, so 90 in all.
    rect.bottom = rect.top + 6 * lineHeight;
    m_pCategoryBox = new CComboBox;
    if (!m_pCategoryBox->Create(CBS_DROPDOWNLIST | WS_VSCROLL | WS_BORDER | WS_CHILD | WS_VISIBLE, rect, &m_wndToolBar,
                                IDC_CATEGORY)) {
        delete m_pCategoryBox;
        // Cleared so that the destructor does not delete the box a second time.
        m_pCategoryBox = nullptr;
        return FALSE;
    }
    m_pCategoryBox->SetFont(m_wndToolBar.GetFont());
    return TRUE;
}

// The title of what the user sees. The editor and the analysis are tested first because they cover
// the current step while m_nCurrentStep still names that step. Step 5 of an assortment plan puts
// the name of the assortment type before its text.
CString CClusterSplitterFrame::StepTitle() const
{
    const BOOL bCluster = m_pDoc && m_pDoc->m_bCluster;
    if (m_bEditorShowing)
        return AssortplanText(19);
    if (m_bAnalysisShowing)
        return AssortplanText(20);
    if (bCluster)
        return AssortplanText(m_nCurrentStep == 0 ? 24 : 18);
    // Keeps the index inside kTitleStrings whatever the step.
    const int step = std::clamp(m_nCurrentStep, 0, 5);
    if (step == 5 && m_pDoc)
        return m_pDoc->m_TypeName + " " + AssortplanText(kTitleStrings[step]);
    return AssortplanText(kTitleStrings[step]);
}

// Call it after the step and the two showing flags are final, since StepTitle reads them. The
// document's title goes first: setting it makes MFC update the titles of its frames, and the
// window text set afterwards is the one that stays.
void CClusterSplitterFrame::SetSPXTitle()
{
    const BOOL bCluster = m_pDoc && m_pDoc->m_bCluster;
    const CString title = AssortplanText(bCluster ? 14 : 51226) + AssortplanText(23) + StepTitle();
    if (m_pDoc)
        m_pDoc->SetTitle(title);
    SetWindowText(title);
}

// The client area between the bars. A hidden or missing bar counts as 0. With a client height of
// 600, a header of 40, a tool bar of 28 and a button bar of 30, the rectangle runs from 68 to 570.
CRect CClusterSplitterFrame::LayoutRect() const
{
    CRect rect;
    GetClientRect(&rect);
    auto height = [](const CWnd& bar) {
        if (!bar.m_hWnd || !bar.IsWindowVisible())
            return 0;
        CRect r;
        bar.GetWindowRect(&r);
        return static_cast<int>(r.Height());
    };
    rect.top += height(m_wndHeaderBar) + height(m_wndToolBar);
    rect.bottom -= height(m_wndButtonBar);
    // In a frame lower than its bars the height becomes 0 instead of negative.
    if (rect.bottom < rect.top)
        rect.bottom = rect.top;
    return rect;
}

// Moves without repainting; ShowWindowAsCurrent lays out again and invalidates once the window is
// visible.
void CClusterSplitterFrame::PlaceWindow(CWnd* pWnd) const
{
    if (!pWnd)
        return;
    const CRect rect = LayoutRect();
    pWnd->MoveWindow(rect.left, rect.top, rect.Width(), rect.Height(), FALSE);
}

// Replaces the frame's own layout. The visible bars each cut their share from the client
// rectangle, and what is left goes to the one child whose id matches m_nLayoutIndex. If that index
// is stale, the wrong window is moved, so every step change sets it first.
void CClusterSplitterFrame::RecalcLayout(BOOL)
{
    // Moving children can lead back here through size messages; the flag stops the nested call.
    if (m_bInRecalcLayout || !m_hWnd)
        return;
    m_bInRecalcLayout = TRUE;
    HWND__* record = AfxWindowRecord(m_hWnd);
    const HWND pane = ::GetDlgItem(m_hWnd, kFirstStepId + m_nLayoutIndex);
    if (record) {
        AFX_SIZEPARENTPARAMS layout;
        GetClientRect(&layout.rect);
        // Iterates over a copy, since a child's answer to the message may change the list of
        // children.
        for (HWND child : std::vector<HWND>(record->children)) {
            HWND__* c = AfxWindowRecord(child);
            if (!c || child == pane || !(c->style & WS_VISIBLE))
                continue;
            const int id = ::GetDlgCtrlID(child);
            // Such a window can be visible without being the current pane, for instance while one
            // step replaces another.
            if (id >= kFirstStepId + kPreviewIndex && id <= kFirstStepId + kAnalysisIndex)
                continue;  // the step windows are placed, never laid out as bars
            ::SendMessage(child, WM_SIZEPARENT, 0, reinterpret_cast<LPARAM>(&layout));
        }
        // The bars reduced this rectangle one after another as they answered WM_SIZEPARENT.
        const RECT& rest = layout.rect;
        if (pane)
            ::MoveWindow(pane, rest.left, rest.top, rest.right - rest.left, rest.bottom - rest.top, TRUE);
    }
    m_bInRecalcLayout = FALSE;
}

void CClusterSplitterFrame::OnSize(UINT nType, int cx, int cy)
{
    CMDIChildWnd::OnSize(nType, cx, cy);
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}

// What covers the client area now: the editor, the analysis or the step itself. Each flag is
// tested with its pointer, so a flag without a window falls back to the step.
CWnd* CClusterSplitterFrame::ShownWindow() const
{
    if (m_bEditorShowing && m_pClusterEditor)
        return m_pClusterEditor;
    if (m_bAnalysisShowing && m_pClusterAnalysis)
        return m_pClusterAnalysis;
    return m_pSteps[m_nCurrentStep];
}

// Lays out, shows and activates the window; m_nLayoutIndex must already point to it. A plain view
// becomes the frame's active view directly, a splitter has its panes activated.
void CClusterSplitterFrame::ShowWindowAsCurrent(CWnd* pWnd)
{
    RecalcLayout();
    pWnd->ShowWindow(SW_SHOW);
    pWnd->EnableWindow(TRUE);
    if (auto* pSplitter = dynamic_cast<CSplitterWnd*>(pWnd)) {
        // The right pane is activated first and the left one after it, so that the left one ends
        // up active and gets the focus.
        if (pSplitter->GetPane(0, 1))
            pSplitter->SetActivePane(0, 1);
        pSplitter->SetActivePane(0, 0);
        if (CWnd* pFirst = pSplitter->GetPane(0, 0)) {
            pFirst->Invalidate();
            pFirst->SetFocus();
        }
    } else if (auto* pView = dynamic_cast<CView*>(pWnd)) {
        SetActiveView(pView);
        pView->Invalidate();
        pView->SetFocus();
    }
}

// Swaps the shown window for the print preview and back. The step and the showing flags are left
// alone in between, which is how the right window is found again when the preview ends.
void CClusterSplitterFrame::OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState)
{
    auto hide = [](CWnd* pWnd) {
        if (pWnd && ::IsWindow(pWnd->m_hWnd)) {
            pWnd->ShowWindow(SW_HIDE);
            pWnd->EnableWindow(FALSE);
        }
    };
    if (bPreview) {
        CWnd* pShown = ShownWindow();
        if (pState) {
            pState->nIDMainPane = kFirstStepId + m_nLayoutIndex;
            pState->hWndMainPane = nullptr;
        }
        // The preview's own view (the first pane id) takes the client area.
        m_nLayoutIndex = kPreviewIndex;
        AfxSetPreviewMode(this, TRUE, pState);
        if (m_wndButtonBar.m_hWnd)
            m_wndButtonBar.ShowWindow(SW_HIDE);
        hide(m_pSteps[0]);
        hide(pShown);
        return;
    }
    // Rebuilt from the flags in the same order as ShownWindow, and before AfxSetPreviewMode, so
    // that a layout done there already fills the right window.
    m_nLayoutIndex = m_bEditorShowing ? kEditorIndex : m_bAnalysisShowing ? kAnalysisIndex : m_nCurrentStep;
    AfxSetPreviewMode(this, FALSE, pState);
    if (m_wndButtonBar.m_hWnd)
        m_wndButtonBar.ShowWindow(SW_SHOW);
    // Step 0 is hidden even when it is the current step; in that case ShownWindow returns it and
    // the lines below show it again.
    hide(m_pSteps[0]);
    CWnd* pShow = ShownWindow();
    if (!pShow)
        return;
    PlaceWindow(pShow);
    pShow->ShowWindow(SW_SHOW);
    pShow->EnableWindow(TRUE);
    // A splitter gets its panes activated (the stacked cluster editor has no pane (0,1)).
    ShowWindowAsCurrent(pShow);
}

// Shows a step that already exists and switches the category box for it. It changes neither
// m_nCurrentStep nor m_nLayoutIndex: the caller sets the layout index before the call and the step
// number around it. Does nothing when the step has no window.
void CClusterSplitterFrame::SetActiveSplitterView(int step)
{
    CWnd* pWnd = GetStepWindow(step);
    if (!pWnd)
        return;
    PlaceWindow(pWnd);
    // These four grids are the steps that work with a category; on other steps the box is hidden.
    const BOOL bCategory = IsKindOfName(pWnd, kTargetsGrid) || IsKindOfName(pWnd, kMasterGrid) ||
                           IsKindOfName(pWnd, kHardlineGrid) || IsKindOfName(pWnd, kSoftlineGrid);
    if (bCategory)
        EnableComboBox();
    else
        DisableComboBox();
    ShowWindowAsCurrent(pWnd);
}

void CClusterSplitterFrame::EnableComboBox()
{
    if (m_pCategoryBox)
        m_pCategoryBox->ShowWindow(SW_SHOW);
}

void CClusterSplitterFrame::DisableComboBox()
{
    if (m_pCategoryBox)
        m_pCategoryBox->ShowWindow(SW_HIDE);
}

// Fills the box from the document's categories, with each item's id as its data, and fits the box
// to the longest text. The last entry stands for all categories, has 0 as its data and is
// selected.
void CClusterSplitterFrame::FillComboBox()
{
    if (!m_pCategoryBox || !m_pDoc)
        return;
    int widest = 0;
    CClientDC dc(&m_wndToolBar);
    CFont* pOld = dc.SelectObject(m_wndToolBar.GetFont());
    // Measures while adding, so the tool bar's font must still be selected into dc; it is put back
    // only after the last add.
    auto add = [&](const CString& text, DWORD_PTR data) {
        const int index = m_pCategoryBox->AddString(text);
        m_pCategoryBox->SetItemData(index, data);
        widest = std::max<int>(widest, dc.GetTextExtent(text).cx);
        return index;
    };
    if (m_pDoc->m_pCategoryList) {
        m_pCategoryBox->ResetContent();
        for (POSITION pos = m_pDoc->m_pCategoryList->GetHeadPosition(); pos;) {
            const auto* pItem = static_cast<const CIdText*>(m_pDoc->m_pCategoryList->GetNext(pos));
            add(pItem->GetText(), static_cast<DWORD_PTR>(pItem->GetId()));
        }
    }
    CString plural;
    // The document counts merchandise levels from its own base; adding 10 gives the level of the
    // product hierarchy, so 3 becomes 13.
    CHierarchy(CHierarchy::Product).GetPluralName(static_cast<HL_TYPE>(m_pDoc->m_MerchLevel + 10), plural);
    m_pCategoryBox->SetCurSel(add("All " + plural, 0));
    dc.SelectObject(pOld);
    // The 30 leaves room for the arrow and the borders: a widest text of 140 makes the entry 170.
    // The box is then moved to the new rectangle, because widening the entry does not move it.
    m_wndToolBar.SetButtonInfo(kCategoryEntry, IDC_CATEGORY, TBBS_SEPARATOR, widest + 30);
    CRect rect;
    m_wndToolBar.GetItemRect(kCategoryEntry, &rect);
    CRect box;
    m_pCategoryBox->GetWindowRect(&box);
    m_pCategoryBox->MoveWindow(rect.left, rect.top, rect.Width(), box.Height(), TRUE);
}

// Makes the master grid give up its cell so that an edit still open in it is stored. Call it
// before anything that saves, leaves or destroys the step; otherwise the check and the save would
// miss the last edit. Other steps are not asked.
void CClusterSplitterFrame::OnResetCurrentCell()
{
    CWnd* pWnd = m_pSteps[m_nCurrentStep];
    if (IsMasterGrid(pWnd))
        if (CAssortStep* pStep = StepOf(pWnd))
            pStep->ResetCurrentCell();
}

// Since the windows have no gaps, windowCount is also the index of the step to be made: 3 gives
// the axis form, shown twice in a splitter. A null result with a name means that the program lacks
// the class, a null result without one that there is no such step; OnNext reports only the first.
CRuntimeClass* CClusterSplitterFrame::NextStepClass(int windowCount, CString& name, BOOL& bSplitter) const
{
    bSplitter = FALSE;
    const BOOL bCluster = m_pDoc && m_pDoc->m_bCluster;
    if (bCluster) {
        if (windowCount != 1)
            return nullptr;
        name = kAxisForm;
        bSplitter = TRUE;
    } else {
        switch (windowCount) {
        case 1: name = kTargetsGrid; break;
        case 2: name = kMasterGrid; break;
        case 3: name = kAxisForm; bSplitter = TRUE; break;
        case 4: name = kSubAssortView; break;
        case 5: name = m_pDoc && m_pDoc->m_AssortmentType ? kSoftlineGrid : kHardlineGrid; break;
        default: return nullptr;
        }
    }
    return CRuntimeClass::FromName(name);
}

// Goes one step forward: leave check and save, then the window of the next step, then the switch.
// Until the switch near the end the step number and the shown window are unchanged, so the early
// returns leave the user where he was.
void CClusterSplitterFrame::OnNext()
{
    if (m_nCurrentStep >= m_nLastStep || !m_pDoc)
        return;
    // Next is grey while the step changes and takes its state again however the change ends
    // (a refused leave check, a failed save, a step the program lacks), not only at the next
    // idle pass.
    const CNextButtonHold hold(*this);
    OnResetCurrentCell();
    CWnd* pCurrent = m_pSteps[m_nCurrentStep];
    // The leave check of the step; a failure keeps everything as it is.
    if (m_nCurrentStep == 0) {
        // The scope form, in the right pane, does the check for step 0. A splitter without that
        // pane or a pane without the interface passes.
        auto* pSplitter = dynamic_cast<CSplitterWnd*>(pCurrent);
        if (CAssortStep* pScope = StepOf(pSplitter ? pSplitter->GetPane(0, 1) : nullptr))
            if (!pScope->ValidateStep())
                return;
        // Leaving step 0 offers to save whenever the document is modified. Later steps offer it
        // only when the step itself reports changes.
        if (!m_pDoc->SaveModified())
            return;
    } else if (CAssortStep* pStep = StepOf(pCurrent)) {
        if (!pStep->ValidateStep())
            return;
        if (pStep->HasStepChanges() && !m_pDoc->SaveModified())
            return;
    }
    // Taken before the flags are cleared, since the editor or the analysis may be what has to be
    // hidden.
    CWnd* pHide = ShownWindow();
    // Not null when the user went back earlier; the step then returns as it was left, without
    // being built again.
    CWnd* pWindow = m_pSteps[m_nCurrentStep + 1];
    CRuntimeClass* pClass = nullptr;
    BOOL bSplitter = FALSE;
    CString name;
    if (!pWindow) {
        pClass = NextStepClass(m_nWindowCount, name, bSplitter);
        if (!pClass) {
            if (!name.IsEmpty()) {
                const int step = m_nCurrentStep;
                // StepTitle works from m_nCurrentStep, so the number is raised just long enough to
                // name the missing step.
                ++m_nCurrentStep;
                const CString title = StepTitle();
                m_nCurrentStep = step;
                AfxMessageBox("The step \"" + title + "\" is not available in this program.", MB_OK | MB_ICONINFORMATION);
            }
            return;
        }
    }
    const BOOL bMaster = pWindow ? IsMasterGrid(pWindow) : name == kMasterGrid;
    // Asked on the way to the master grid until the records have been generated once; DestroyViews
    // arms it again for the next plan. Cancelling, or finishing without records, keeps the user on
    // this step.
    if (m_bRecordsPrompt && bMaster) {
        CAssortDialogs* pDialogs = CAssortDialogs::Get();
        if (!pDialogs) {
            AfxMessageBox("The Financial Planning Record Generation dialog is not available in this program.",
                          MB_OK | MB_ICONINFORMATION);
            return;
        }
        BOOL bRecords = FALSE;
        if (pDialogs->RunRecords(m_pDoc, this, bRecords) == IDCANCEL || !bRecords)
            return;
        m_bRecordsPrompt = 0;
        CWaitCursor wait;
        m_pDoc->UpdateAllViews(nullptr, HINT_RECORDS_GENERATED, nullptr);
    }
    CCreateContext context;
    context.m_pNewViewClass = pClass;
    context.m_pCurrentDoc = m_pDoc;
    context.m_pNewDocTemplate = m_pDoc->GetDocTemplate();
    if (!pWindow && bSplitter) {
        // Create2Views takes the child id from m_nLayoutIndex. The index is put back at once, so a
        // failure leaves the layout on the current step.
        m_nLayoutIndex = m_nCurrentStep + 1;
        CPtrSplitterWnd* pAxes = Create2Views(pClass, pClass, &context, TRUE);
        m_nLayoutIndex = m_nCurrentStep;
        if (!pAxes)
            return;
        // Views made after the frame's own start get no initial update from MFC, so it is sent
        // here, as it is for the single window below.
        for (int col = 0; col < 2; ++col)
            if (auto* pView = dynamic_cast<CView*>(pAxes->GetPane(0, col)))
                pView->OnInitialUpdate();
        pWindow = pAxes;
    } else if (!pWindow) {
        CObject* pObject = pClass->CreateObject();
        auto* pNew = dynamic_cast<CWnd*>(pObject);
        if (!pNew) {
            delete pObject;
            return;
        }
        if (!pNew->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 0, 0), this,
                          kFirstStepId + 1 + m_nCurrentStep, &context)) {
            return;  // a window that failed is deleted with its window
        }
        if (auto* pView = dynamic_cast<CView*>(pNew))
            pView->OnInitialUpdate();
        pWindow = pNew;
    }
    // The next entry is empty only when m_nWindowCount equals m_nCurrentStep + 1, so both indexes
    // name the same slot.
    if (!m_pSteps[m_nCurrentStep + 1]) {
        m_pSteps[m_nWindowCount] = pWindow;
        ++m_nWindowCount;
    }
    if (pHide) {
        pHide->ShowWindow(SW_HIDE);
        pHide->EnableWindow(FALSE);
    }
    // Set before the step is activated because activation lays the frame out. The step number and
    // the flags follow, and the title comes last as it reads all of them.
    m_nLayoutIndex = m_nCurrentStep + 1;
    SetActiveSplitterView(m_nCurrentStep + 1);
    ++m_nCurrentStep;
    m_bEditorShowing = FALSE;
    m_bAnalysisShowing = FALSE;
    SetSPXTitle();
    Invalidate();
}

// Goes one step back, or closes the editor or the analysis and returns to the step under it. At
// step 3 with the editor open the target is 3, without it 2. Going back neither checks nor saves;
// the windows stay and keep their state.
void CClusterSplitterFrame::OnPrevious()
{
    // Next is grey while the step changes and takes its state again however the change ends
    // (a refused leave check, a failed save, a step the program lacks), not only at the next
    // idle pass.
    const CNextButtonHold hold(*this);
    OnResetCurrentCell();
    const BOOL bAlternate = m_bEditorShowing || m_bAnalysisShowing;
    if (!bAlternate && m_nCurrentStep == 0)
        return;
    CWnd* pHide = ShownWindow();
    const int target = bAlternate ? m_nCurrentStep : m_nCurrentStep - 1;
    if (pHide) {
        pHide->EnableWindow(FALSE);
        pHide->ShowWindow(SW_HIDE);
    }
    m_nLayoutIndex = target;
    SetActiveSplitterView(target);
    if (!bAlternate)
        --m_nCurrentStep;
    m_nLayoutIndex = m_nCurrentStep;
    m_bEditorShowing = FALSE;
    m_bAnalysisShowing = FALSE;
    if (CWnd* pTarget = m_pSteps[target])
        pTarget->Invalidate();
    SetSPXTitle();
    Invalidate();
}

// Shows the cluster analysis over the current step, creating it on first use. m_nCurrentStep does
// not change, so Previous returns to the same step.
void CClusterSplitterFrame::OnClustering()
{
    // The editor and the analysis can be opened from one another; then the other one is the window
    // to hide.
    CWnd* pHide = m_bEditorShowing && m_pClusterEditor ? m_pClusterEditor : m_pSteps[m_nCurrentStep];
    m_nLayoutIndex = kAnalysisIndex;
    if (!m_pClusterAnalysis) {
        CRuntimeClass* pClass = CRuntimeClass::FromName(kClusterView);
        if (!pClass) {
            AfxMessageBox("The step \"" + AssortplanText(20) + "\" is not available in this program.",
                          MB_OK | MB_ICONINFORMATION);
            // Puts the layout back on the step, which is still showing.
            m_nLayoutIndex = m_nCurrentStep;
            return;
        }
        CCreateContext context;
        context.m_pNewViewClass = pClass;
        context.m_pCurrentDoc = m_pDoc;
        context.m_pNewDocTemplate = m_pDoc ? m_pDoc->GetDocTemplate() : nullptr;
        context.m_pLastView = dynamic_cast<CView*>(m_pSteps[m_nCurrentStep]);
        context.m_pCurrentFrame = this;
        CObject* pObject = pClass->CreateObject();
        auto* pView = dynamic_cast<CWnd*>(pObject);
        if (!pView) {
            delete pObject;
            return;
        }
        if (!pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 0, 0), this,
                           kFirstStepId + kAnalysisIndex, &context))
            return;
        if (auto* pAsView = dynamic_cast<CView*>(pView))
            pAsView->OnInitialUpdate();
        m_pClusterAnalysis = pView;
    }
    if (pHide) {
        pHide->ShowWindow(SW_HIDE);
        pHide->EnableWindow(FALSE);
    }
    PlaceWindow(m_pClusterAnalysis);
    ShowWindowAsCurrent(m_pClusterAnalysis);
    m_bAnalysisShowing = TRUE;
    m_bEditorShowing = FALSE;
    SetSPXTitle();
}

// Shows the cluster editor over the current step: two stacked views of the same class, created on
// first use. Like the analysis it leaves m_nCurrentStep alone.
void CClusterSplitterFrame::OnClusterGrid()
{
    CWnd* pHide = m_bAnalysisShowing && m_pClusterAnalysis ? m_pClusterAnalysis : m_pSteps[m_nCurrentStep];
    m_nLayoutIndex = kEditorIndex;
    if (!m_pClusterEditor) {
        CRuntimeClass* pClass = CRuntimeClass::FromName(kClusterGrid);
        if (!pClass) {
            AfxMessageBox("The step \"" + AssortplanText(19) + "\" is not available in this program.",
                          MB_OK | MB_ICONINFORMATION);
            m_nLayoutIndex = m_nCurrentStep;
            return;
        }
        CCreateContext context;
        context.m_pCurrentDoc = m_pDoc;
        context.m_pNewDocTemplate = m_pDoc ? m_pDoc->GetDocTemplate() : nullptr;
        CPtrSplitterWnd* pEditor = Create2Views(pClass, pClass, &context, FALSE);
        if (!pEditor)
            return;
        for (int row = 0; row < 2; ++row)
            if (auto* pView = dynamic_cast<CView*>(pEditor->GetPane(row, 0)))
                pView->OnInitialUpdate();
        m_pClusterEditor = pEditor;
    }
    // The editor may open over a step that shows the category box, which does not apply here.
    DisableComboBox();
    if (pHide) {
        pHide->ShowWindow(SW_HIDE);
        pHide->EnableWindow(FALSE);
    }
    PlaceWindow(m_pClusterEditor);
    RecalcLayout();
    m_pClusterEditor->ShowWindow(SW_SHOW);
    m_pClusterEditor->EnableWindow(TRUE);
    auto* pSplitter = static_cast<CSplitterWnd*>(m_pClusterEditor);
    // The bottom pane first, so that the top one is active at the end.
    for (int row : {1, 0})
        if (CWnd* pPane = pSplitter->GetPane(row, 0)) {
            pSplitter->SetActivePane(row, 0);
            pPane->Invalidate();
        }
    if (CWnd* pTop = pSplitter->GetPane(0, 0))
        pTop->SetFocus();
    m_bEditorShowing = TRUE;
    m_bAnalysisShowing = FALSE;
    SetSPXTitle();
}

// Runs the checks of both axis forms, the right pane first; a failure there skips the left one.
// FALSE too when the current step is not a splitter or when either pane lacks the interface.
BOOL CClusterSplitterFrame::AxisLaunchValidation()
{
    auto* pSplitter = dynamic_cast<CSplitterWnd*>(m_pSteps[m_nCurrentStep]);
    if (!pSplitter)
        return FALSE;
    CAssortStep* pY = StepOf(pSplitter->GetPane(0, 1));
    CAssortStep* pX = StepOf(pSplitter->GetPane(0, 0));
    return pY && pX && pY->ValidateStep() && pX->ValidateStep();
}

// Drops the editor and the analysis so that the next use builds them anew. With the flags cleared,
// ShownWindow falls back to the step.
void CClusterSplitterFrame::DestroyAlternates()
{
    for (CWnd** ppWnd : {&m_pClusterEditor, &m_pClusterAnalysis}) {
        if (*ppWnd && ::IsWindow((*ppWnd)->m_hWnd))
            (*ppWnd)->DestroyWindow();
        *ppWnd = nullptr;
    }
    m_bEditorShowing = FALSE;
    m_bAnalysisShowing = FALSE;
}

// Saves if needed, then destroys every step but the first and returns to it. bAsk lets the user
// decide; without it changes are saved unasked. bStayHidden leaves step 0 hidden, for a frame that
// is closing. FALSE means cancelled or not saved, and then no window has been touched.
BOOL CClusterSplitterFrame::DestroyViews(BOOL bAsk, BOOL bStayHidden)
{
    if (m_pDoc && m_pDoc->IsModified() && !IsReadOnly()) {
        if (bAsk) {
            const int answer = AfxMessageBox(m_pDoc->m_bCluster ? "Do you want to save current cluster?"
                                                                : "Do you want to save current assortment?",
                                             MB_YESNOCANCEL | MB_ICONQUESTION);
            if (answer == IDCANCEL)
                return FALSE;
            // A failed save keeps the changes and every step where it is.
            if (answer == IDYES && !m_pDoc->OnSaveDocument(m_pDoc->GetPathName()))
                return FALSE;
            // Also reached after No: the changes are given up, and the flag goes so that they are
            // not asked about again.
            m_pDoc->SetDocModifiedFlag(FALSE);
        } else if (!m_pDoc->OnSaveDocument(m_pDoc->GetPathName())) {
            return FALSE;
        } else {
            m_pDoc->SetDocModifiedFlag(FALSE);
        }
    }
    // Only step 0 exists and is showing, so there is nothing to destroy; the document's step data
    // is not reset either.
    if (m_nWindowCount <= 1 && m_nCurrentStep == 0 && !m_bEditorShowing && !m_bAnalysisShowing)
        return TRUE;
    if (CWnd* pShown = ShownWindow()) {
        pShown->EnableWindow(FALSE);
        pShown->ShowWindow(SW_HIDE);
    }
    // Starts at 1, since the plan list and the scope form serve the next plan too.
    for (int i = 1; i < kMaxSteps; ++i) {
        if (m_pSteps[i] && ::IsWindow(m_pSteps[i]->m_hWnd))
            m_pSteps[i]->DestroyWindow();
        m_pSteps[i] = nullptr;
    }
    DestroyAlternates();
    // The next walk through the steps may be for another plan, which needs its own question about
    // records.
    m_bRecordsPrompt = 1;
    if (m_pDoc)
        m_pDoc->ResetStepData();
    m_pPopUpDlg = nullptr;
    m_bPopUpAsked = FALSE;
    m_nWindowCount = 1;
    m_nCurrentStep = 0;
    m_nLayoutIndex = 0;
    if (!bStayHidden)
        SetActiveSplitterView(0);
    return TRUE;
}

// Drops the steps after the current one, so that Next builds them again from the changed data. At
// step 3 with six windows, 4 and 5 go and m_nWindowCount becomes 4. It saves nothing and asks
// nothing.
BOOL CClusterSplitterFrame::DestroySAViews()
{
    for (int i = m_nCurrentStep + 1; i < kMaxSteps; ++i) {
        if (m_pSteps[i] && ::IsWindow(m_pSteps[i]->m_hWnd))
            m_pSteps[i]->DestroyWindow();
        m_pSteps[i] = nullptr;
    }
    m_nWindowCount = m_nCurrentStep + 1;
    DestroyAlternates();
    m_nLayoutIndex = m_nCurrentStep;
    return TRUE;
}

// Ends the walk and returns to step 0 after asking about unsaved changes. Cancel or a failed save
// leaves everything in place, and the title is then simply set again.
void CClusterSplitterFrame::OnFinish()
{
    CWaitCursor wait;
    OnResetCurrentCell();
    DestroyViews(TRUE, FALSE);
    SetSPXTitle();
}

// The button is grey while the save runs, since its message boxes let further clicks through, and
// is enabled again whether or not the save succeeded.
void CClusterSplitterFrame::OnSave()
{
    if (!m_pDoc || IsReadOnly())
        return;
    // The button by its handle: a temporary window object does not outlive the save's message
    // boxes, which run messages and the idle clean-up.
    const HWND hSave = m_wndButtonBar.m_hWnd ? ::GetDlgItem(m_wndButtonBar.m_hWnd, 538) : nullptr;
    if (hSave)
        ::EnableWindow(hSave, FALSE);
    OnResetCurrentCell();
    // The flag goes only with a save that succeeded.
    if (m_pDoc->OnSaveDocument(m_pDoc->GetPathName()))
        m_pDoc->SetDocModifiedFlag(FALSE);
    if (hSave && ::IsWindow(hSave))
        ::EnableWindow(hSave, TRUE);
}

// Copies the open plan and then opens the copy. Changes are settled first because the copy is made
// from the plan's rows in the database: what is not saved does not reach the new plan.
void CClusterSplitterFrame::OnSaveAs()
{
    if (!m_pDoc || m_pDoc->m_AssortmentId <= 0) {
        AfxMessageBox("You must first select an assortment to copy.", MB_OK);
        return;
    }
    OnResetCurrentCell();
    if (m_pDoc->IsModified()) {
        const CString kind = m_pDoc->m_bCluster ? "cluster" : "assortment";
        const CString question = CString("Would you like to save the current changes ") + "before copying this " + kind +
                                 "?  If you do not save the changes, they " + "will be omitted from this " + kind +
                                 " and from the new " + kind + ".";
        const int answer = AfxMessageBox(question, MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer == IDCANCEL)
            return;
        if (answer == IDYES && !m_pDoc->OnSaveDocument(m_pDoc->GetPathName()))
            return;
    }
    // After a No the flag must go, because DestroyViews(FALSE, ...) below would otherwise save the
    // changes the user has just declined.
    m_pDoc->SetDocModifiedFlag(FALSE);
    CAssortDialogs* pDialogs = CAssortDialogs::Get();
    if (!pDialogs) {
        AfxMessageBox("The Copy dialog is not available in this program.", MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (pDialogs->RunCopy(m_pDoc->GetDb(), m_pDoc) == 0)
        return;
    // Found before the step windows are dropped, and still valid afterwards because DestroyViews
    // keeps step 0.
    auto* pSetup = dynamic_cast<CAssortSetup*>(GetSetupForm());
    if (!pSetup)
        return;
    DestroyViews(FALSE, FALSE);
    const CString last = CPreference::GetSetting(m_pDoc->m_bCluster ? "LAST_CLUSTER" : "LAST_ASSORTMENT", "NONE");
    if (last != "NONE") {
        // The setting holds the plan's id and version joined by a hyphen. It is split at the last
        // one, so an id may contain hyphens itself: "AB-12-3" gives the filter "AB-12" and version
        // 3. Text without a hyphen, or with nothing before it, is ignored.
        const int hyphen = last.ReverseFind('-');
        if (hyphen > 0) {
            // The new plan is the only match of its id and version.
            pSetup->SetDlgItemText(CAssortSetup::IDC_ID_FILTER, last.Left(hyphen));
            pSetup->Retrieve(std::atol(last.Mid(hyphen + 1)));
        }
    }
    SetSPXTitle();
}

void CClusterSplitterFrame::OnSpxTimeFrames()
{
    CAssortDialogs* pDialogs = CAssortDialogs::Get();
    if (!pDialogs) {
        AfxMessageBox("The Assortment Information dialog is not available in this program.", MB_OK | MB_ICONINFORMATION);
        return;
    }
    pDialogs->RunInformation(this, m_pDoc);
}

// Shows the dialog that m_pPopUpDlg points to; the frame does not create it here. A pointer whose
// window has gone is dropped, so the next call gives the message at once.
void CClusterSplitterFrame::OnSpxPopup()
{
    if (!m_pPopUpDlg || !::IsWindow(m_pPopUpDlg->m_hWnd)) {
        m_pPopUpDlg = nullptr;
        AfxMessageBox("The Plan vs. Goal dialog is not available in this program.", MB_OK | MB_ICONINFORMATION);
        return;
    }
    // The first time the dialog shows, the targets grid sends the goals edited so far.
    if (!m_bPopUpAsked && m_pSteps[1]) {
        // Once for each walk through the steps, as DestroyViews clears the flag. The message is
        // posted, so the grid handles it after the dialog has been shown.
        m_bPopUpAsked = TRUE;
        m_pSteps[1]->PostMessage(WM_USER + 112, 0, 0);
    }
    m_pPopUpDlg->ShowWindow(SW_SHOW);
}

// Works from step 0 as well as from the master grid, but only the grid has something to refresh:
// at step 0 the cast gives null.
void CClusterSplitterFrame::OnSkuReplacement()
{
    if (!m_pDoc)
        return;
    if (m_pDoc->m_AssortmentId <= 0) {
        AfxMessageBox("You must first select an assortment plan.", MB_OK | MB_ICONSTOP);
        return;
    }
    CSkuReplacement dialog(m_pDoc);
    dialog.SetAssortmentId(m_pDoc->m_AssortmentId);
    dialog.DoModal();
    if (dialog.m_bReplaced)
        if (auto* pGrid = dynamic_cast<CProductViewGrid*>(m_pSteps[m_nCurrentStep]))
            pGrid->RefreshAfterSkuReplacement(dialog.m_strSkuFieldName, 0, 0);
}

// Starts the configured program with a file the user picks, or the calculator when any of the four
// settings is absent. "NONE" marks an absent setting.
void CClusterSplitterFrame::OnCriticalDates()
{
    CWinApp* pApp = AfxGetApp();
    if (!pApp)
        return;
    const char* const kSection = "CLUSTER_ANALYZER";
    const CString program = pApp->GetProfileString(kSection, "CRITICAL_DATES", "NONE");
    const CString extension = pApp->GetProfileString(kSection, "DEF_FILE_EXT", "NONE");
    const CString fileName = pApp->GetProfileString(kSection, "DEF_FILENAME", "NONE");
    const CString folder = pApp->GetProfileString(kSection, "DEF_PATH", "NONE");
    CString commandLine;
    if (program != "NONE" && extension != "NONE" && fileName != "NONE" && folder != "NONE") {
        const CString filter = "(*" + extension + ") | *" + extension + " | All Files (*.*) | *.* ||";
        CFileDialog dialog(TRUE, extension, fileName, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter, this);
        dialog.m_ofn.lpstrInitialDir = folder;
        if (dialog.DoModal() != IDOK)
            return;
        // The program and the chosen file as two arguments, never through a shell.
        commandLine = AfxQuoteArgument(program) + " " + AfxQuoteArgument(dialog.GetPathName());
    } else {
        const CString calculator = pApp->GetProfileString(kSection, "CALCULATOR", "");
        if (calculator.IsEmpty()) {
            AfxMessageBox("No calculator program is set up (setting CALCULATOR of CLUSTER_ANALYZER).",
                          MB_OK | MB_ICONINFORMATION);
            return;
        }
        commandLine = AfxQuoteArgument(calculator);
    }
    STARTUPINFO startup;
    PROCESS_INFORMATION process;
    // CreateProcess may write into the command line it is given, so it gets a writable copy, with
    // the closing zero included by the + 1.
    std::vector<char> buffer(commandLine.GetString(), commandLine.GetString() + commandLine.GetLength() + 1);
    // With no application name given, the program is the first word of the command line; that is
    // why a path with spaces has to be quoted above.
    if (!CreateProcess(nullptr, buffer.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        CString message;
        message.Format("WinExec failed; error code = %d", static_cast<int>(GetLastError()));
        AfxMessageBox(message, MB_OK | MB_ICONSTOP);
    }
}

// The bar state is saved first, while the bars still exist. A cancelled or failed save stops the
// close before any window has gone.
void CClusterSplitterFrame::OnClose()
{
    SaveBarState("SPToolbars");
    OnResetCurrentCell();
    if (m_pDoc && m_pDoc->IsModified()) {
        if (!m_pDoc->SaveModified())
            return;
        // After a No the document is still marked modified, and DestroyViews(FALSE, ...) would
        // save it unasked.
        m_pDoc->SetModifiedFlag(FALSE);
    }
    DestroyViews(FALSE, TRUE);
    // The frame owns the box; the cleared pointer turns the destructor's delete into nothing.
    delete m_pCategoryBox;
    m_pCategoryBox = nullptr;
    CMDIChildWnd::OnClose();
}

// The same condition as in CNextButtonHold, so the idle update and the hold agree.
void CClusterSplitterFrame::OnUpdateNext(CCmdUI* pCmdUI) { pCmdUI->Enable(m_nCurrentStep < m_nLastStep); }

// Step 0 can still go back when the editor or the analysis covers it.
void CClusterSplitterFrame::OnUpdatePrevious(CCmdUI* pCmdUI) { pCmdUI->Enable(m_nCurrentStep > 0 || m_bEditorShowing || m_bAnalysisShowing); }

void CClusterSplitterFrame::OnUpdateFinish(CCmdUI* pCmdUI) { pCmdUI->Enable(m_nCurrentStep > 0); }

// Only ever greys. Otherwise the state is left alone, so an idle update during a save does not
// enable the button that OnSave has greyed.
void CClusterSplitterFrame::OnUpdateSave(CCmdUI* pCmdUI)
{
    if (IsReadOnly())
        pCmdUI->Enable(FALSE);
}

void CClusterSplitterFrame::OnUpdateSaveAs(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }

void CClusterSplitterFrame::OnUpdateTimeFrames(CCmdUI* pCmdUI) { pCmdUI->Enable(m_nCurrentStep > 0); }

void CClusterSplitterFrame::OnUpdateSpxPopup(CCmdUI* pCmdUI) { pCmdUI->Enable(m_pDoc && m_pDoc->m_bMasterPlaneLoaded); }

// Null on any other step, which turns the five commands below into no-ops even if one arrives
// while its button is grey.
CProductViewGrid* CClusterSplitterFrame::CurrentMasterGrid() const
{
    return dynamic_cast<CProductViewGrid*>(m_pSteps[m_nCurrentStep]);
}

void CClusterSplitterFrame::OnAssortment()
{
    if (CProductViewGrid* pGrid = CurrentMasterGrid())
        pGrid->OnAssortment();
}

void CClusterSplitterFrame::OnClearance()
{
    if (CProductViewGrid* pGrid = CurrentMasterGrid())
        pGrid->OnClearance();
}

void CClusterSplitterFrame::OnForecast()
{
    if (CProductViewGrid* pGrid = CurrentMasterGrid())
        pGrid->OnForecast();
}

void CClusterSplitterFrame::OnAddItem()
{
    if (CProductViewGrid* pGrid = CurrentMasterGrid())
        pGrid->OnAddItem();
}

void CClusterSplitterFrame::OnCopyItem()
{
    if (CProductViewGrid* pGrid = CurrentMasterGrid())
        pGrid->OnCopyItem();
}

// Enabled only while m_bBucket is off; the other master grid commands need it on, so the two
// groups are not available together.
void CClusterSplitterFrame::OnUpdateAssortment(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(IsMasterGrid(m_pSteps[m_nCurrentStep]) && !m_bBucket);
}

void CClusterSplitterFrame::OnUpdateMasterGridCommand(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(IsMasterGrid(m_pSteps[m_nCurrentStep]) && m_bBucket);
}

// Needs a plan that may be changed and is not a clustering plan, and step 0 or the master grid as
// the current step.
void CClusterSplitterFrame::OnUpdateSkuReplacement(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!IsReadOnly() && m_pDoc && !m_pDoc->m_bCluster &&
                   (m_nCurrentStep == 0 || IsMasterGrid(m_pSteps[m_nCurrentStep])));
}

void CClusterSplitterFrame::OnUpdateCriticalDates(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }

// Uses the update call to show text: the entry reads READ or EDIT and follows the plan's access at
// the next idle pass.
void CClusterSplitterFrame::OnUpdateEditMode(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
    pCmdUI->SetText(IsReadOnly() ? "READ" : "EDIT");
}

// An update handler in spite of its name: it keeps command 32978 grey in this frame, as the next
// one does for 57641.
void CClusterSplitterFrame::OnEditAddnew(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }

void CClusterSplitterFrame::OnUpdateEditReplace(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
