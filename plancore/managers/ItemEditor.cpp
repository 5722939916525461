/*
 * Hosts a field grid in a view inside its own frame window, to browse, edit or scan one record.
 * HostEditor creates frame and view, then CreateChildren makes the grid and buttons and places the
 * frame beside its owner. SetCubeCell or SetRequest picks the layout for a hierarchy level and
 * hands it to the grid with the data. The button handlers apply the grid's request on the global
 * document and notify the owner, which ends the mode. The mode follows from the scan manager and
 * the read-only flag and decides which buttons exist.
 */
#include "managers/ItemEditor.h"

#include "managers/IEGridWnd.h"
#include "layoutdlgs/ScanMgr.h"
#include "qagraph/QAGraph.h"
#include "shell/GlobalDoc.h"
#include "shell/RivletApp.h"
#include "viewcfg/CfgDlg.h"

#include "Layout.h"

#include "CfgSet.h"
#include "GridCfg.h"

#include "CubeCell.h"
#include "Hierarchy.h"
#include "Request.h"

#include <algorithm>

namespace {

constexpr UINT kEditorViewId = 119;
constexpr UINT kEditorGridId = 179;
constexpr UINT kEditorFieldsCommand = 153;
constexpr UINT kEditorQuitCommand = 337;
constexpr UINT kEditorApplyCommand = 338;
constexpr UINT kEditorClearCommand = 339;
constexpr UINT kEditorOkCommand = 123;
constexpr UINT kEditorCancelCommand = 122;
constexpr UINT kEditorApplyQuestion = 155;
constexpr UINT kEditorFieldsText = 55120;
constexpr UINT kEditorCancelText = 55121;
constexpr UINT kEditorQuitText = 55122;
constexpr UINT kEditorTitleText = 55123;
constexpr UINT kEditorBrowseText = 55124;
constexpr UINT kEditorEditText = 55125;
// The configuration manager's default sets of the editor: scanning, product, location.
constexpr UINT kEditorScanSet = 4;
constexpr UINT kEditorProductSet = 5;
constexpr UINT kEditorLocationSet = 3;
// The grid ends 33 pixels above the bottom edge. Buttons start 27 above it and are 22 high, which
// leaves 6 pixels over them and 5 below.
constexpr int kEditorButtonBand = 33;

CString IEText(UINT id)
{
    // Stays empty when the string resource cannot be loaded.
    CString text;
    text.LoadString(id);
    return text;
}

}  // namespace

// ---- CIEFrameWnd ----------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CIEFrameWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CIEFrameWnd, CFrameWnd)
    ON_WM_SIZE()
    ON_WM_CLOSE()
END_MESSAGE_MAP()

CIEFrameWnd::CIEFrameWnd() = default;

CIEFrameWnd::~CIEFrameWnd() = default;

void CIEFrameWnd::OnSize(UINT nType, int cx, int cy)
{
    CFrameWnd::OnSize(nType, cx, cy);
    CView* pView = GetActiveView();
    if (!pView || !pView->GetSafeHwnd())
        return;
    CRect client;
    GetClientRect(&client);
    pView->MoveWindow(&client);
}

void CIEFrameWnd::OnClose()
{
    m_bClosing = true;
    // The editor gets its chance to save while its grid still exists; DestroyWindow takes the view
    // and the grid with it.
    if (CItemEditor* pEditor = GetEditor())
        pEditor->CloseItemEditor();
    DestroyWindow();
}

CItemEditor* CIEFrameWnd::GetEditor() const { return dynamic_cast<CItemEditor*>(GetActiveView()); }

// The editor must come from new: it is deleted here when the frame cannot be created, and a CView
// deletes itself once its window is gone. After a null return the caller must not use it. The
// rectangle is only a start, since CreateChildren moves the frame when it finds an owner.
CIEFrameWnd* CIEFrameWnd::HostEditor(CWnd* pOwner, LPCTSTR lpszCaption, const CRect& rect, HL_TYPE level,
                                     CItemEditor* pEditor, CDocument* pDoc, BOOL bEdit, BOOL bChild)
{
    auto* pFrame = new CIEFrameWnd;
    const DWORD kind = bChild ? WS_CHILD | WS_CLIPSIBLINGS : WS_POPUP;
    if (!pFrame->Create(nullptr, lpszCaption, kind | WS_CAPTION | WS_THICKFRAME, rect, pOwner)) {
        delete pEditor;
        return nullptr;
    }
    // Level and owner have to be set before CreateChildren, which copies both into the editor.
    pFrame->m_eLevel = level;
    pFrame->m_pOwnerWnd = pOwner;
    CCreateContext context;
    // The view attaches itself to this document while it is created, and so receives the
    // document's updates in OnUpdate.
    context.m_pCurrentDoc = pDoc;
    context.m_pCurrentFrame = pFrame;
    CRect client;
    pFrame->GetClientRect(&client);
    if (!pEditor->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, client, pFrame, kEditorViewId, &context)) {
        pFrame->DestroyWindow();
        return nullptr;
    }
    pFrame->SetActiveView(pEditor);
    pEditor->CreateChildren();
    pFrame->ShowWindow(SW_SHOW);
    pEditor->Invalidate(TRUE);
    pEditor->UpdateWindow();
    // Switching to editing comes last, so that SetReadOnly can pass the new state to the finished
    // grid and replace the buttons.
    if (bEdit)
        pEditor->SetReadOnly(0);
    return pFrame;
}

// ---- CIESaveDlg -----------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CIESaveDlg, CDialog)
END_MESSAGE_MAP()

CIESaveDlg::CIESaveDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

CIESaveDlg::~CIESaveDlg() = default;

void CIESaveDlg::DoDataExchange(CDataExchange* pDX) { CDialog::DoDataExchange(pDX); }

// ---- CItemEditor ----------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CItemEditor, CView)

BEGIN_MESSAGE_MAP(CItemEditor, CView)
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_COMMAND(kEditorFieldsCommand, OnDisplayColumns)
    ON_COMMAND(kEditorApplyCommand, OnButtonApply)
    ON_COMMAND(kEditorClearCommand, OnButtonClear)
    ON_COMMAND(kEditorQuitCommand, OnButtonQuit)
    ON_COMMAND(kEditorOkCommand, OnButtonOk)
    ON_COMMAND(kEditorCancelCommand, OnButtonCancel)
END_MESSAGE_MAP()

CItemEditor::CItemEditor() : CItemEditor(HL_PRODUCT, HL_NONE, 1, nullptr, nullptr) {}

CItemEditor::CItemEditor(HL_TYPE locLevel, HL_TYPE prodLevel, int bReadOnly, const CString* pTitle,
                         CScanMgr* pScanMgr)
    : m_bReadOnly(bReadOnly), m_pScanMgr(pScanMgr), m_locLevel(locLevel), m_prodLevel(prodLevel)
{
    if (pTitle)
        m_strTitle = *pTitle;
    // The mode depends on the read-only flag and the scan manager, so both must be set by now.
    SetMode();
}

CItemEditor::~CItemEditor()
{
    if (m_pGridSet)
        m_pGridSet->Discard();
    // The button objects outlive their windows, which go with the view, so they are deleted here.
    // DeleteButton destroys a window only if there still is one.
    for (CButton** ppButton : {&m_pFieldsButton, &m_pQuitButton, &m_pApplyButton, &m_pClearButton})
        DeleteButton(*ppButton);
}

// The fields are shown by the editor's grid, a child window of its own.
void CItemEditor::OnDraw(CDC*) {}

void CItemEditor::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    CreateChildren();
}

void CItemEditor::SetMode()
{
    // A scan manager outranks the read-only flag: with one the mode is scan even when the flag is
    // set.
    if (m_pScanMgr)
        m_eMode = modeScan;
    else
        m_eMode = m_bReadOnly ? modeBrowse : modeEdit;
}

// May run more than once, from HostEditor and from OnInitialUpdate: an existing grid or button is
// kept.
void CItemEditor::CreateChildren()
{
    if (auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp()))
        m_pGlobalDoc = dynamic_cast<CGlobalDoc*>(pApp->GetGlobalDocument());
    if (auto* pFrame = dynamic_cast<CIEFrameWnd*>(GetParentFrame())) {
        // The frame's level replaces the one given to the constructor.
        m_locLevel = pFrame->m_eLevel;
        m_pOwnerWnd = pFrame->m_pOwnerWnd;
    }
    if (!m_pGrid)
        CreateGrid();
    CreateButtons();
    PlaceWindow();
}

void CItemEditor::DeleteButton(CButton*& pButton)
{
    if (!pButton)
        return;
    if (pButton->GetSafeHwnd())
        pButton->DestroyWindow();
    delete pButton;
    pButton = nullptr;
}

int CItemEditor::CreateGrid()
{
    // Scan mode is tested first, so a scanning editor takes the scan set even with a product
    // level; the location set is left for an editor without one.
    UINT setType = kEditorLocationSet;
    if (m_eMode == modeScan)
        setType = kEditorScanSet;
    else if (m_prodLevel != HL_NONE)
        setType = kEditorProductSet;
    if (auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp()))
        m_pGridSet = dynamic_cast<CGridSet*>(pApp->GetDefaultSet(setType));
    CGridCfg* pCfg = CurrentLayout();
    auto* pGrid = new CIEGridWnd(this, pCfg, m_bReadOnly, m_pScanMgr, 1);
    CRect client;
    GetClientRect(&client);
    client.bottom -= kEditorButtonBand;
    // On failure m_pGrid stays null, and the methods that use the grid test for that.
    if (!pGrid->Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL, client, this, kEditorGridId)) {
        delete pGrid;
        return 0;
    }
    m_pGrid = pGrid;
    m_pGrid->SetReadOnly(m_bReadOnly);
    return 1;
}

int CItemEditor::CreateButtons()
{
    CRect client;
    GetClientRect(&client);
    // All buttons start in the same 80 by 22 rectangle; PlaceChildren spreads them out.
    const CRect first(client.left + 1, client.bottom - 23, client.left + 81, client.bottom - 1);
    auto make = [&](CButton*& pButton, const CString& text, UINT id) {
        // An existing button is left as it is, text included. To change a text, the button must be
        // deleted first, as SetReadOnly does.
        if (pButton)
            return;
        pButton = new CButton;
        if (!pButton->Create(text, WS_CHILD | WS_VISIBLE, first, this, id)) {
            delete pButton;
            pButton = nullptr;
        }
    };
    make(m_pFieldsButton, IEText(kEditorFieldsText), kEditorFieldsCommand);
    make(m_pQuitButton, IEText(m_eMode == modeEdit ? kEditorCancelText : kEditorQuitText), kEditorQuitCommand);
    if (m_eMode != modeBrowse)
        make(m_pApplyButton, m_eMode == modeEdit ? CString("OK") : CString("Apply"), kEditorApplyCommand);
    if (m_eMode == modeScan)
        make(m_pClearButton, "Clear", kEditorClearCommand);
    return 1;
}

// Fills the array from left to right and returns the number of entries. Scan mode can use all
// four, edit mode three and browse mode two; a button that was not created takes no place.
int CItemEditor::Buttons(CButton* buttons[4]) const
{
    int n = 0;
    auto add = [&](CButton* pButton) {
        if (pButton)
            buttons[n++] = pButton;
    };
    add(m_pFieldsButton);
    switch (m_eMode) {
    case modeScan:
        add(m_pApplyButton);
        add(m_pClearButton);
        add(m_pQuitButton);
        break;
    case modeEdit:
        add(m_pApplyButton);
        add(m_pQuitButton);
        break;
    case modeBrowse:
        add(m_pQuitButton);
        break;
    }
    return n;
}

void CItemEditor::ClassifyLevel(HL_TYPE level)
{
    // Browsing cell after cell of one level classifies it once.
    if (level != HL_NONE && (level == m_prodLevel || level == m_locLevel))
        return;
    // A level outside the product hierarchy counts as a location level.
    if (CHierarchy(HT_PRODUCT).Contains(level))
        m_prodLevel = level;
    else
        m_locLevel = level;
}

CGridCfg* CItemEditor::CurrentLayout() const
{
    CGridCfg* pCfg = nullptr;
    // A product level decides the layout whenever there is one; the location level counts only
    // without it. The result is null when no set was found.
    if (m_pGridSet)
        m_pGridSet->GetGridCfg(m_prodLevel != HL_NONE ? m_prodLevel : m_locLevel, pCfg);
    return pCfg;
}

void CItemEditor::SetCubeCell(const CCubeCell* pCell)
{
    if (!m_pGrid || !pCell)
        return;
    ClassifyLevel(pCell->GetHierarchyLevel());
    // Only the pointer is kept, for RefreshOwnerProducts, so the cell must outlive its display
    // here.
    m_pShownCell = pCell;
    m_pGrid->SetCubeCell(pCell, CurrentLayout());
}

void CItemEditor::SetRequest(CRequest* pRequest, HL_TYPE level)
{
    if (!m_pGrid)
        return;
    ClassifyLevel(level);
    m_pGrid->SetRequest(pRequest, CurrentLayout());
    m_pGrid->PopulateGrid();
}

void CItemEditor::SetReadOnly(int bReadOnly)
{
    m_bReadOnly = bReadOnly;
    if (m_pGrid)
        m_pGrid->SetReadOnly(bReadOnly);
    // The mode must be derived again before the buttons are made, since CreateButtons chooses
    // buttons and texts by it.
    SetMode();
    DeleteButton(m_pApplyButton);
    if (m_eMode != modeBrowse) {
        // Made again, so that their texts follow the new mode.
        DeleteButton(m_pQuitButton);
        CreateButtons();
    }
    PlaceChildren();
    for (CButton* pButton : {m_pApplyButton, m_pClearButton})
        if (pButton && pButton->GetSafeHwnd())
            pButton->EnableWindow(!m_bReadOnly);
    SetTitle();
}

void CItemEditor::SetModified(int)
{
    if (m_pGrid && m_pGrid->IsModified())
        m_pGrid->SetModified(0);
}

void CItemEditor::ApplyChanges(CGlobalDoc* pDoc)
{
    if (!m_bReadOnly && m_pGrid)
        m_pGrid->ApplyChanges(pDoc);
}

void CItemEditor::SetTitle()
{
    CString title = IEText(kEditorTitleText);
    if (!m_strTitle.IsEmpty())
        title = m_strTitle;
    else
        title += IEText(m_bReadOnly ? kEditorBrowseText : kEditorEditText);
    // The frame's text is set after the document's title, so that the title change cannot
    // overwrite it.
    if (m_pGlobalDoc)
        m_pGlobalDoc->SetTitle("");
    if (CFrameWnd* pFrame = GetParentFrame())
        pFrame->SetWindowText(title);
}

void CItemEditor::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
    CView::OnActivateView(bActivate, pActivateView, pDeactiveView);
    SetTitle();
}

void CItemEditor::OnUpdate(CView*, LPARAM, CObject* pHint)
{
    // Scanning learns the products the applied request placed.
    if (m_eMode != modeScan || !pHint || !m_pScanMgr)
        return;
    const auto* pRequest = dynamic_cast<const CRequest*>(pHint);
    if (!pRequest)
        return;
    // Each item of the request is reported by its index.
    for (int i = 0; i < pRequest->GetCount(); ++i)
        m_pScanMgr->OnUpdateRequest(pRequest, i);
}

// Works out the frame's rectangle from the main window M, its client area C, the owner's frame O
// and the editor's present rectangle E. A negative row height means there is no grid: the height
// stays and the width is halved.
CRect CItemEditor::PlaceRect(const CRect& M, const CRect& C, const CRect& O, const CRect& E, BOOL bOwnerMaximised,
                             int rows, int rowHeight)
{
    int width = E.Width();
    int height = E.Height();
    if (rowHeight >= 0) {
        // One extra row plus 52 pixels, limited to the client height less 46. Ten rows of 20 ask
        // for 272; a client height of 300 allows only 254.
        height = (rows + 1) * rowHeight + 52;
        if (C.Height() - 46 < height)
            height = C.Height() - 46;
    } else {
        width /= 2;
    }
    // The side with more room is taken, judged by the centres, and a maximised owner always gives
    // the right. With M from 0 to 1000, O from 100 to 500 and a width of 300, x is 500, just right
    // of the owner. With O from 0 to 800 x is 700, over the owner's right part, because its left
    // half stays visible.
    const bool right = bOwnerMaximised || M.left + M.Width() / 2 >= O.left + O.Width() / 2;
    int x = 0;
    if (right)
        x = (O.right - width >= O.left + O.Width() / 2 || M.right - width < O.right) ? M.right - width : O.right;
    else
        x = (O.Width() / 2 >= width || O.left < M.left + width) ? M.left : O.left - width;
    return CRect(x, C.top, x + width, C.top + height);
}

void CItemEditor::PlaceWindow()
{
    CFrameWnd* pFrame = GetParentFrame();
    if (!pFrame || !pFrame->GetSafeHwnd())
        return;
    CWnd* pOwnerFrame = m_pOwnerWnd ? m_pOwnerWnd->GetParentFrame() : nullptr;
    if (!pOwnerFrame)
        pOwnerFrame = m_pOwnerWnd;
    CWnd* pMain = pOwnerFrame ? pOwnerFrame->GetParentFrame() : nullptr;
    if (!pMain)
        pMain = AfxGetMainWnd();
    if (!pMain || !pOwnerFrame)
        return;
    CRect M, C, O, E;
    pMain->GetWindowRect(&M);
    pMain->GetClientRect(&C);
    pOwnerFrame->GetWindowRect(&O);
    pFrame->GetWindowRect(&E);
    // A grid without rows gives 0 and no grid gives -1, which PlaceRect treats differently.
    const int rowHeight = m_pGrid && m_pGrid->GetRows() >= 1 ? m_pGrid->GetRowHeight(1) : (m_pGrid ? 0 : -1);
    CRect place = PlaceRect(M, C, O, E, pOwnerFrame->IsZoomed(), m_pGrid ? m_pGrid->GetRows() : 0, rowHeight);
    CWnd* pParent = pFrame->GetParent();
    if ((pFrame->GetStyle() & WS_CHILD) && pParent) {
        // A child frame takes the same place in its parent's coordinates, kept inside it.
        pParent->ScreenToClient(&place);
        CRect inside;
        pParent->GetClientRect(&inside);
        // First moved left and up, then right and down, so the top left corner wins when the frame
        // is too large. In a parent 500 wide, 450 to 650 becomes 300 to 500, while 0 to 600 ends
        // at 0 to 600 again.
        place.OffsetRect(std::min(0L, static_cast<long>(inside.right - place.right)),
                         std::min(0L, static_cast<long>(inside.bottom - place.bottom)));
        place.OffsetRect(std::max(0L, static_cast<long>(inside.left - place.left)),
                         std::max(0L, static_cast<long>(inside.top - place.top)));
    }
    pFrame->MoveWindow(&place, TRUE);
    pFrame->Invalidate(TRUE);
}

void CItemEditor::PlaceChildren()
{
    if (IsIconic() || !m_pGrid || !m_pGrid->GetSafeHwnd())
        return;
    CRect window;
    GetWindowRect(&window);
    if (window.IsRectEmpty())
        return;
    CButton* buttons[4] = {};
    const int n = Buttons(buttons);
    CRect C;
    GetClientRect(&C);
    m_pGrid->MoveWindow(C.left, C.top, C.right + 1 - C.left, C.bottom - kEditorButtonBand - C.top);
    if (n == 0)
        return;
    // Each button is centred in an equal slot: with a width of 400 and four buttons the slots are
    // 100 wide and the left edges 10, 110, 210 and 310.
    const int slot = C.Width() / n;
    for (int i = 0; i < n; ++i) {
        int left = C.left + i * slot + slot / 2 - 40;
        if (left <= 0)
            left = i == 0 ? C.left : (C.Width() / n) * i;
        buttons[i]->MoveWindow(left, C.bottom - 27, 80, 22);
    }
    // Raised from last to first, so that in a narrow window the leftmost button lies on top.
    for (int i = n - 1; i >= 0; --i)
        buttons[i]->BringWindowToTop();
}

void CItemEditor::OnDestroy()
{
    CView::OnDestroy();
    // WM_DESTROY reaches the view before its child windows are destroyed, so the grid can still be
    // taken down in order. The null pointer turns later calls into no-ops.
    if (m_pGrid) {
        m_pGrid->DestroyWindow();
        delete m_pGrid;
        m_pGrid = nullptr;
    }
}

void CItemEditor::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    // The editor's frame is never shown maximised.
    CFrameWnd* pFrame = GetParentFrame();
    if (pFrame && pFrame->IsZoomed()) {
        pFrame->ShowWindow(SW_RESTORE);
        // Restoring changes the size again, and the message for that size places the children.
        return;
    }
    PlaceChildren();
}

BOOL CItemEditor::OnEraseBkgnd(CDC* pDC)
{
    CRect clip;
    pDC->GetClipBox(&clip);
    // OnDraw paints nothing, so this grey is all the view shows around its children.
    pDC->FillSolidRect(&clip, RGB(192, 192, 192));
    return TRUE;
}

void CItemEditor::RefreshOwnerProducts()
{
    // Only a grid that reports changes to reflect, under an owner that is a layout, leads to a
    // refresh.
    if (!m_pGrid || !m_pGrid->IsReflectChanges())
        return;
    // The layout places the shown product's shelf again, so that a change of facings moves
    // its neighbours on a shelf of gaps, and repaints what moved.
    if (auto* pLayout = dynamic_cast<CLayout*>(m_pOwnerWnd); pLayout && pLayout->GetSafeHwnd())
        pLayout->RefreshProducts(const_cast<CCubeCell*>(m_pShownCell), 0);
}

void CItemEditor::OnButtonApply()
{
    if (!m_pGrid || m_bReadOnly)
        return;
    // Moves the text still being typed into the grid; without it the last entry would be missing
    // from the request.
    m_pGrid->TransferCurrentCell();
    if (m_pGrid->IsModified())
        m_pGrid->ApplyChanges(m_pGlobalDoc);
    RefreshOwnerProducts();
    // Scan mode stays open for the next item.
    if (m_eMode == modeEdit)
        NotifyParentToClose(0);
}

void CItemEditor::OnButtonOk()
{
    if (m_pGrid && !m_bReadOnly) {
        m_pGrid->TransferCurrentCell();
        m_pGrid->ApplyChanges(m_pGlobalDoc);
        RefreshOwnerProducts();
    }
    NotifyParentToClose(0);
}

void CItemEditor::OnButtonCancel() { NotifyParentToClose(0); }

void CItemEditor::OnButtonClear()
{
    if (m_pGrid)
        m_pGrid->ClearChanges();
}

void CItemEditor::OnButtonQuit()
{
    // Only scan mode asks here, and only if the request holds a new value. In edit mode this
    // button is the cancel button and closes without applying.
    if (m_eMode == modeScan && m_pGrid) {
        m_pGrid->TransferCurrentCell();
        if (!m_pGrid->IsRequestEmpty() && AfxMessageBox(kEditorApplyQuestion, MB_YESNO) == IDYES)
            m_pGrid->ApplyChanges(m_pGlobalDoc);
    }
    NotifyParentToClose(0);
}

void CItemEditor::CloseItemEditor()
{
    if (m_pGrid && !m_bReadOnly) {
        m_pGrid->TransferCurrentCell();
        if (m_pGrid->IsModified()) {
            CIESaveDlg dialog;
            // Any answer but OK leaves the typed values unapplied, and closing goes on.
            if (dialog.DoModal() == IDOK)
                m_pGrid->ApplyChanges(m_pGlobalDoc);
        }
    }
    NotifyParentToClose(1);
}

void CItemEditor::NotifyParentToClose(int bForget)
{
    // The first match is told: a layout, then a graph. The scan manager is reached only when the
    // owner is neither, and gets no forget flag.
    if (auto* pLayout = dynamic_cast<CLayout*>(m_pOwnerWnd)) {
        pLayout->KillBrowseMode(bForget);
        return;
    }
    if (auto* pGraph = dynamic_cast<CQAGraph*>(m_pOwnerWnd)) {
        pGraph->KillBrowseMode(bForget);
        return;
    }
    if (m_pScanMgr)
        m_pScanMgr->TerminateScanMode(1);
}

void CItemEditor::OnEditCopy()
{
    if (m_pGrid)
        m_pGrid->Copy();
}

void CItemEditor::OnEditPaste()
{
    if (m_pGrid)
        m_pGrid->Paste();
}

void CItemEditor::OnDisplayColumns()
{
    if (!m_pGrid || !m_pGridSet)
        return;
    // The dialog works on a copy, so cancelling leaves the set in use untouched.
    auto* pCopy = new CGridSet(*m_pGridSet);
    CCfgDlg dialog(pCopy, m_locLevel, m_prodLevel, m_pGrid, this, 0, 1, 0);
    if (dialog.DoModal() != IDOK) {
        if (CGridSet* pSet = dialog.GetGridSet())
            pSet->Discard();
        return;
    }
    // Read back from the dialog, whose set becomes the editor's own.
    CGridSet* pNew = dialog.GetGridSet();
    m_pGridSet->SetCopyAsOriginal(pNew);
    m_pGridSet = pNew;
    // The grid must move to the new set's layout before it is filled again; the frame is placed
    // last because its height depends on the number of rows.
    m_pGrid->SetCurrentCfg(CurrentLayout());
    m_pGrid->PopulateGrid();
    PlaceWindow();
}
