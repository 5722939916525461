/*
 * Hosts a grid window and a block of command buttons in a form view, and links grid events, menu
 * commands and the field configuration. Create registers the grid's window class, OnInitialUpdate
 * puts the grid object on its control and sets m_bInitialized, and from then on sizing, new
 * captions and redraws go through RepositionControls. Grid events arrive in virtual handlers whose
 * defaults mostly go back to the grid's own Kit methods, so a derived view can step in between.
 * m_bFieldsAcross decides whether a record is a row or a column, and m_pGridCfg describes the
 * fields. The bars, the legend and the configuration may be null at any time and are tested before
 * use.
 */
#include "managers/GridFormView.h"

#include "ViewBars.h"
#include "dbviews/DatabaseDoc.h"
#include "shell/MainFrame.h"
#include "shell/RivletApp.h"
#include "viewcfg/LegendBox.h"

#include "CfgMgr.h"
#include "LorvantiDb.h"
#include "CfgSet.h"
#include "SavedFilter.h"
#include "TSAccess.h"
#include "GridCfg.h"
#include "GridCommands.h"

#include "AppOptions.h"
#include "Preference.h"

#include "bars/StatusBar.h"
#include "bars/ToolBar.h"

#include "GXGridParam.h"
#include "GXProperties.h"
#include "GXRange.h"
#include "GXRangeList.h"
#include "GXStyle.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {
// Pixels, since the view scrolls in MM_TEXT: the border around the whole layout, and also the
// space between the last button row and the grid.
const int kMargin = 15;
// Pixels between neighbouring buttons, both across and down.
const int kGap = 10;
const UINT kDragCursor = 140;

}  // namespace

IMPLEMENT_DYNCREATE(CGridFormView, CFormView)

BEGIN_MESSAGE_MAP(CGridFormView, CFormView)
    ON_WM_SIZE()
    ON_COMMAND(ID_EDIT_COPY, OnEditCopy)
    ON_COMMAND(ID_EDIT_CUT, OnEditCut)
    ON_COMMAND(ID_EDIT_PASTE, OnEditPaste)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, OnUpdateEditPaste)
    ON_COMMAND(33042, OnFreeze)
    ON_UPDATE_COMMAND_UI(33042, OnUpdateFreeze)
    ON_COMMAND(32940, OnRedraw)
    ON_COMMAND(32967, OnMetric)
    ON_COMMAND(32849, OnUSUnits)
    ON_COMMAND(50040, OnCurrencyFormat)
    ON_UPDATE_COMMAND_UI(50040, OnUpdateCurrencyFormat)
    ON_COMMAND(33130, OnExportHtml)
    ON_COMMAND(50038, OnDisabledCommand)
    ON_UPDATE_COMMAND_UI(50038, OnUpdateDisabledCommand)
    ON_COMMAND(109, OnSort)
    ON_COMMAND(32798, OnFind)
    ON_MESSAGE(WM_USER + 35, OnFindRequest)
    ON_MESSAGE(WM_USER + 36, OnFindClosed)
    ON_COMMAND(ID_FILE_PRINT, CView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, CView::OnFilePrintPreview)
END_MESSAGE_MAP()

CGridFormView::CGridFormView() : CFormView(static_cast<UINT>(IDD)) {}

// For derived views with a dialog template of their own. Such a template must keep the control ids
// of the grid and the buttons, because they are looked up by id.
CGridFormView::CGridFormView(UINT nIDTemplate) : CFormView(nIDTemplate) {}

CGridFormView::~CGridFormView()
{
    // The Find dialog goes first, while the view and its grid still exist, because it works
    // through messages to this view.
    CloseFindDialog();
    DeleteLegend();
    delete m_pGrid;
    delete m_pStatusBar;
    // The combo box is a child window of the tool bar, so it is deleted before its parent.
    delete m_pLevelCombo;
    delete m_pToolBar;
    // Giving a set back takes both calls, as in SetGridSet. The saved filters need nothing here:
    // m_filters owns them and m_pFilter merely points at one.
    if (m_pGridSet) {
        m_pGridSet->DecrementRefCount();
        m_pGridSet->Release();
    }
}

BOOL CGridFormView::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                           CWnd* pParentWnd, UINT nID, CCreateContext* pContext)
{
    // The dialog template is turned into windows inside CFormView::Create. Windows refuses a
    // template control whose class is not registered, so this call cannot come later.
    CGXGridWnd::RegisterClass();
    return CFormView::Create(lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID, pContext);
}

void CGridFormView::OnInitialUpdate()
{
    CFormView::OnInitialUpdate();
    // The initial update can run more than once for a view; the grid object is made the first time
    // and kept.
    if (!m_pGrid) {
        m_pGrid = new CMyGridCtrl(this);
        // Attaches the C++ object to the control the template has already created, so the grid
        // takes over that control's place and id. Initialize needs the window and therefore waits
        // for success.
        if (m_pGrid->SubclassDlgItem(kGridId, this)) {
            m_pGrid->Initialize();
            m_pGrid->SetFocus();
        }
    }
    m_pDoc = dynamic_cast<CDatabaseDoc*>(GetDocument());
    if (!m_pDoc)
        AfxMessageBox("No Document", MB_OK);
    // These are reset on each initial update, so a derived view that wants other display settings
    // must set them after calling this method.
    m_bFieldsAcross = TRUE;
    m_bGridLines = TRUE;
    m_bShowTotals = FALSE;
    m_nSavedLeftCol = 0;
    if (m_pGrid->GetParam()) {
        // The margins belong to the properties object, which has to exist before they can be set.
        if (!m_pGrid->GetParam()->GetProperties())
            m_pGrid->GetParam()->SetProperties(new CGXProperties);
        m_pGrid->GetParam()->GetProperties()->SetMargins(72, 20, 72, 20);
    }
    if (m_pGridCfg) {
        m_logFont = m_pGridCfg->GetFont();
        // LockUpdate returns the former lock state, which is put back below, so a lock already
        // held by a caller outlasts this block.
        const BOOL locked = m_pGrid->LockUpdate(TRUE);
        // An empty grid is skipped. Otherwise the range starts at row 0 and column 0, so the
        // headers get the configured font too.
        if (m_pGrid->GetRowCount() > 0 && m_pGrid->GetColCount() > 0) {
            m_pGrid->SetStyleRange(CGXRange(0, 0, m_pGrid->GetRowCount(), m_pGrid->GetColCount()),
                                   CGXStyle().SetFont(CGXFont(m_logFont)));
        }
        m_pGrid->LockUpdate(locked);
    }
    UpdateData(FALSE);
    // Must come before the layout call, which returns at once while the flag is unset. Size
    // messages that arrive during creation are ignored for the same reason.
    m_bInitialized = TRUE;
    RepositionControls();
}

CFilterExp& CGridFormView::GetViewFilter(HL_TYPE level)
{
    // Indexing the map adds an empty entry for a level not seen before, which the next step fills.
    // The reference stays valid when other levels are added later.
    std::unique_ptr<CSavedFilter>& pFilter = m_filters[static_cast<int>(level)];
    if (!pFilter) {
        auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp());
        // The type of the grid set actually held takes precedence; the type kept by SetGridSet
        // serves when no set could be fetched.
        const int type = m_pGridSet ? static_cast<int>(m_pGridSet->GetCfgMgrType()) : static_cast<int>(m_nCfgType);
        pFilter = std::make_unique<CSavedFilter>(m_pDoc, pApp ? pApp->GetCfgMgr() : nullptr, level, 0,
                                                 static_cast<CFGMGR_TYPES>(type));
    }
    m_pFilter = pFilter.get();
    return pFilter->GetFilter();
}

void CGridFormView::SetLevelFilter(HL_TYPE level, CSavedFilter* pFilter)
{
    std::unique_ptr<CSavedFilter>& pOwned = m_filters[static_cast<int>(level)];
    // Passing the filter the level already owns must not reach reset, which would delete the
    // object and keep a dangling pointer to it.
    if (pOwned.get() != pFilter)
        pOwned.reset(pFilter);
    m_pFilter = pFilter;
}

int CGridFormView::GetModuleRights(int right) const
{
    // Rights are looked up at each call for the level shown at that moment, so an answer should
    // not be kept across a change of m_level. A missing access object also gives 0, which reads as
    // no right.
    auto* pMain = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    CTSAccess* pAccess = pMain ? pMain->GetAccess() : nullptr;
    return pAccess ? pAccess->GetModuleRights(m_level, right) : 0;
}

CWnd* CGridFormView::GetCommandButton(int n) const
{
    // Without a window there are no controls to look up. Button ids are consecutive, so n = 3
    // gives control 6304 and the last one, n = 9, gives 6310.
    if (n < 0 || n >= kMaxButtons || !m_hWnd)
        return nullptr;
    return GetDlgItem(kFirstButton + n);
}

BOOL CGridFormView::SetCommandButtons(const UINT* pStringIds, int count)
{
    // All captions are loaded before any button is touched, so a string that fails to load halfway
    // leaves the present buttons as they were.
    CStringArray captions;
    for (int i = 0; i < count; ++i) {
        CString caption;
        if (!caption.LoadString(pStringIds[i]))
            return FALSE;
        captions.Add(caption);
    }
    return SetCommandButtonTexts(captions);
}

BOOL CGridFormView::SetCommandButtonTexts(const CStringArray& captions)
{
    if (captions.GetSize() > kMaxButtons) {
        m_nButtons = 0;
        return FALSE;
    }
    const int count = static_cast<int>(captions.GetSize());
    // Runs over all ten positions, not just the new count, so that buttons left over from a longer
    // earlier set are hidden. A template without some of the buttons is tolerated.
    for (int i = 0; i < kMaxButtons; ++i) {
        CWnd* pButton = GetCommandButton(i);
        if (!pButton)
            continue;
        if (i < count)
            pButton->SetWindowText(captions[i]);
        pButton->ShowWindow(i < count ? SW_SHOW : SW_HIDE);
    }
    // The layout reads this count, so it is stored before the controls are placed.
    m_nButtons = count;
    RepositionControls();
    return TRUE;
}

void CGridFormView::SetMinButtonsPerRow(int n)
{
    // A value out of range is ignored and the former minimum stays. The minimum does not force a
    // row length; it sets the width below which RepositionControls leaves the layout alone.
    if (n < 1 || n > kMaxButtons)
        return;
    m_nMinButtonsPerRow = n;
    RepositionControls();
}

// Works from the current client size alone, so it can be called after any change of size, captions
// or minimum. Buttons are spread so that row lengths differ by at most one, and the grid takes the
// remaining space.
void CGridFormView::RepositionControls()
{
    if (!m_bInitialized || !m_hWnd)
        return;
    CRect client;
    GetClientRect(&client);
    // One button's size serves all, taken once.
    static CSize s_button;
    // The size is kept in a static, so the first view that has buttons fixes it for the views that
    // follow, derived ones included. Until then it is zero, which does no harm to a view without
    // buttons.
    if (m_nButtons > 0 && s_button.cx == 0)
        if (CWnd* pFirst = GetCommandButton(0)) {
            CRect rect;
            pFirst->GetWindowRect(&rect);
            s_button = rect.Size();
        }
    const int buttonWidth = static_cast<int>(s_button.cx);
    const int buttonHeight = static_cast<int>(s_button.cy);
    const int width = client.Width();
    const int height = client.Height();
    // With buttons 90 wide and a minimum of two per row, the limit is (90 + 10) * 2 + 15 = 215
    // pixels; a narrower view keeps its last layout. The test stands before the view is hidden, as
    // returning later would leave it invisible.
    if (m_nButtons > 0 && width < (buttonWidth + kGap) * m_nMinButtonsPerRow + kMargin)
        return;
    // Hidden while the controls move, so the steps in between are not painted; the last line shows
    // it again.
    ShowWindow(SW_HIDE);
    // The total size equals the client size, so the form has no scroll bars and scrolling is left
    // to the grid. The line step is kept at 1 or more for very small windows.
    SetScrollSizes(MM_TEXT, client.Size(), client.Size(), CSize(std::max(1, width / 50), std::max(1, height / 50)));
    int top = 0;
    if (m_nButtons > 0) {
        // Example with 7 buttons 90 wide in a client width of 500: (500 - 15) / 100 allows 4 per
        // row, rounding up gives 2 rows, base is 3 and one button is left over, so the rows hold 4
        // and 3. The lower limit of 1 prevents a division by zero.
        const int perRowAtMost = std::max(1, (width - kMargin) / (buttonWidth + kGap));
        const int rows = (m_nButtons + perRowAtMost - 1) / perRowAtMost;
        const int base = m_nButtons / rows;
        const int longer = m_nButtons % rows;  // the first rows take one more
        int button = 0;
        for (int row = 0; row < rows; ++row) {
            const int inRow = base + (row < longer ? 1 : 0);
            const int y = kMargin + row * (buttonHeight + kGap);
            for (int i = 0; i < inRow; ++i, ++button)
                if (CWnd* pButton = GetCommandButton(button))
                    pButton->MoveWindow(kMargin + i * (buttonWidth + kGap), y, buttonWidth, buttonHeight);
            // Ends as the lower edge of the last row; without buttons it stays 0 and the grid
            // starts one margin below the top.
            top = y + buttonHeight;
        }
    }
    // For two rows of buttons 25 high, top is 15 + 35 + 25 = 75, so the grid starts at 90 and in a
    // client height of 400 is 400 - 15 - 90 = 295 high. Sizes are cut off at 0 when the view is
    // too small.
    if (m_pGrid && m_pGrid->m_hWnd)
        m_pGrid->MoveWindow(kMargin, top + kMargin, std::max(0, width - 2 * kMargin),
                            std::max(0, height - kMargin - (top + kMargin)));
    ShowWindow(SW_SHOW);
}

void CGridFormView::OnSize(UINT nType, int cx, int cy)
{
    CFormView::OnSize(nType, cx, cy);
    RepositionControls();
    ShowFloatingParts(nType);
}

void CGridFormView::OnLayoutFrameSize(CMDILayoutWnd* pFrame, int, int)
{
    // The sizes passed in are not needed, as the layout reads the client area itself. The frame's
    // state is then translated into the codes of a size message, so both ways of sizing share
    // ShowFloatingParts.
    RepositionControls();
    if (pFrame)
        ShowFloatingParts(pFrame->IsIconic() ? SIZE_MINIMIZED : pFrame->IsZoomed() ? SIZE_MAXIMIZED : SIZE_RESTORED);
}

CFrameWnd* CGridFormView::GetFloatingBarFrame() const
{
    // The floating test matters: the parent frame of a docked bar is an ordinary frame window, and
    // callers that hide the result would hide that window instead of the bar's small frame.
    if (!m_pToolBar || !::IsWindow(m_pToolBar->m_hWnd) || !m_pToolBar->IsFloating())
        return nullptr;
    return m_pToolBar->GetParentFrame();
}

void CGridFormView::ShowFloatingParts(UINT nType)
{
    const bool legend = m_pLegend && m_pLegend->GetSafeHwnd();
    CFrameWnd* pFloat = GetFloatingBarFrame();
    if (nType == SIZE_MINIMIZED) {
        if (legend)
            m_pLegend->ShowWindow(SW_HIDE);
        if (pFloat)
            pFloat->ShowWindow(SW_HIDE);
        return;
    }
    // The remaining size codes report that some other window was maximised or restored, which does
    // not concern this view.
    if (nType != SIZE_RESTORED && nType != SIZE_MAXIMIZED)
        return;
    if (legend)
        m_pLegend->ShowWindow(SW_SHOWNOACTIVATE);
    // Unlike the legend, the tool bar's frame returns just for the active view, so that restoring
    // several windows does not bring up all their tool bars. Showing without activation leaves the
    // focus where it is.
    auto* pMain = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    CFrameWnd* pActive = pMain ? pMain->GetActiveFrame() : nullptr;
    if (pFloat && pActive && pActive->GetActiveView() == this)
        pFloat->ShowWindow(SW_SHOWNOACTIVATE);
}

void CGridFormView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
    // The base class goes first because it keeps track of the focused control in m_hWndFocus,
    // which is corrected afterwards. If it names a cell editor inside the grid, the grid itself is
    // put there instead.
    CFormView::OnActivateView(bActivate, pActivateView, pDeactiveView);
    // The grid keeps the focus for its cell editors.
    if (m_pGrid && m_hWndFocus && ::IsWindow(m_pGrid->m_hWnd) &&
        (m_hWndFocus == m_pGrid->m_hWnd || ::IsChild(m_pGrid->m_hWnd, m_hWndFocus)))
        m_hWndFocus = m_pGrid->m_hWnd;
    CFrameWnd* pFloat = GetFloatingBarFrame();
    if (!pFloat)
        return;
    // A tool bar the user has switched off stays hidden on activation: its frame is shown only if
    // the bar itself still has the visible style.
    CFrameWnd* pFrame = GetParentFrame();
    if (!bActivate || (pFrame && pFrame->IsIconic()))
        pFloat->ShowWindow(SW_HIDE);
    else if (m_pToolBar->GetStyle() & WS_VISIBLE)
        pFloat->ShowWindow(SW_SHOWNOACTIVATE);
}

void CGridFormView::OnActivateFrame(UINT nState, CFrameWnd* pFrameWnd)
{
    // The same correction as in OnActivateView, for switching between frames or applications. The
    // grid's own window needs no test here, since replacing it by itself changes nothing.
    CFormView::OnActivateFrame(nState, pFrameWnd);
    if (m_pGrid && m_hWndFocus && ::IsWindow(m_pGrid->m_hWnd) && ::IsChild(m_pGrid->m_hWnd, m_hWndFocus))
        m_hWndFocus = m_pGrid->m_hWnd;
}

// --- Grid events ------------------------------------------------------------------------

void CGridFormView::OnCellModified(ROWCOL, ROWCOL) {}

BOOL CGridFormView::OnLButtonClickedRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt)
{
    // Calls the Kit method, not the grid's event handler of the same purpose, because that handler
    // is what leads here. The handlers below follow the same pattern, and a view without a grid
    // answers FALSE.
    return m_pGrid ? m_pGrid->KitOnLButtonClickedRowCol(nRow, nCol, nFlags, pt) : FALSE;
}

BOOL CGridFormView::OnLButtonDblClkRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt)
{
    return m_pGrid ? m_pGrid->KitOnLButtonDblClkRowCol(nRow, nCol, nFlags, pt) : FALSE;
}

BOOL CGridFormView::OnRButtonClickedRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt)
{
    return m_pGrid ? m_pGrid->KitOnRButtonClickedRowCol(nRow, nCol, nFlags, pt) : FALSE;
}

BOOL CGridFormView::OnStartEditing(ROWCOL nRow, ROWCOL nCol)
{
    return m_pGrid ? m_pGrid->KitOnStartEditing(nRow, nCol) : FALSE;
}

BOOL CGridFormView::OnEndEditing(ROWCOL nRow, ROWCOL nCol)
{
    // Without a grid the answer is TRUE, unlike its neighbours, so that ending an edit is not
    // refused.
    return m_pGrid ? m_pGrid->KitOnEndEditing(nRow, nCol) : TRUE;
}

void CGridFormView::OnModifyCell(ROWCOL nRow, ROWCOL nCol)
{
    if (m_pGrid)
        m_pGrid->KitOnModifyCell(nRow, nCol);
}

BOOL CGridFormView::OnSelDragColsMove(ROWCOL, ROWCOL, ROWCOL)
{
    // The cursor is set again at each move of the drag; TRUE lets the drag go on.
    if (CWinApp* pApp = AfxGetApp())
        ::SetCursor(pApp->LoadCursor(kDragCursor));
    return TRUE;
}

BOOL CGridFormView::CreateStatusBar()
{
    // A failed attempt leaves the pointer null, so a later call tries again.
    if (m_pStatusBar)
        return TRUE;
    m_pStatusBar = CreateViewStatusBar(GetParentFrame(), this);
    return m_pStatusBar != nullptr;
}

BOOL CGridFormView::CreateToolBar(UINT nBitmapId, const UINT* pButtons, int nButtons, BOOL bLevelCombo)
{
    if (m_pToolBar)
        return TRUE;
    CFrameWnd* pParent = GetParentFrame();
    // Held locally until everything has succeeded. Each early return then destroys the half-made
    // bar, and m_pToolBar stays null so that the call can be repeated.
    auto pBar = std::make_unique<CToolBar>();
    if (!pParent ||
        !pBar->CreateEx(pParent, TBSTYLE_FLAT,
                        WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY,
                        CRect(0, 0, 0, 0), AFX_IDW_TOOLBAR))
        return FALSE;
    pBar->GetToolBarCtrl().AddBitmap(1, nBitmapId);
    if (!pBar->SetButtons(pButtons, nButtons))
        return FALSE;
    // The lists' own buttons, then the grid group: freezing, currency and HTML were reachable
    // only by keys and menus of other windows (the group's Chart stays disabled here).
    CTSAccess::AppendGridGroup(pBar.get());
    // Buttons 1 and 2 are overwritten to make room, so the bar must have at least three.
    if (bLevelCombo && nButtons > 2) {
        const UINT kLevelCombo = 113;
        // For a separator the last argument is a width in pixels: 110 for the combo box, then a
        // gap of 12 before the next button.
        pBar->SetButtonInfo(1, kLevelCombo, TBBS_SEPARATOR, 110);
        pBar->SetButtonInfo(2, ID_SEPARATOR, TBBS_SEPARATOR, 12);
        CRect rect;
        pBar->GetItemRect(1, &rect);
        CFont* pFont = nullptr;
        int fontHeight = 13;
        if (auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp())) {
            pFont = pApp->GetToolbarFont();
            LOGFONT logFont{};
            // A negative height in a LOGFONT means character height, hence the absolute value.
            // Without a usable font the default of 13 stands.
            if (pFont && pFont->GetSafeHandle() && pFont->GetLogFont(&logFont) && logFont.lfHeight != 0)
                fontHeight = std::abs(static_cast<int>(logFont.lfHeight));
        }
        // The height of a drop-down combo box includes its opened list, so the rectangle is made
        // about five lines high: a font height of 13 gives 5 * 1.2 * 13 = 78 pixels.
        rect.bottom = rect.top + static_cast<int>(5 * 1.2 * fontHeight);
        auto pCombo = std::make_unique<CComboBox>();
        if (!pCombo->Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST, rect, pBar.get(),
                            kLevelCombo))
            return FALSE;
        if (pFont && pFont->GetSafeHandle())
            pCombo->SetFont(pFont);
        // From here on no step returns early, so the member cannot be left pointing to a child of
        // a destroyed bar.
        m_pLevelCombo = pCombo.release();
    }
    // Docking has to be enabled on both the bar and the frame before the bar can be docked.
    pBar->EnableDocking(CBRS_ALIGN_ANY);
    pParent->EnableDocking(CBRS_ALIGN_ANY);
    pParent->DockControlBar(pBar.get(), AFX_IDW_DOCKBAR_TOP);
    m_pToolBar = pBar.release();
    // Makes the frame rearrange its contents around the new bar.
    pParent->RecalcLayout();
    return TRUE;
}

void CGridFormView::OnMovedCurrentCell(ROWCOL nRow, ROWCOL nCol)
{
    // Row 0 and column 0 are headers, which have no position to show.
    if (!m_pStatusBar || !m_pStatusBar->m_hWnd || nRow == 0 || nCol == 0)
        return;
    // Along the field axis only the shown fields count.
    const ROWCOL field = m_bFieldsAcross ? nCol : nRow;
    // Example with fields across, field 3 hidden and the current cell in row 12, field 5: four
    // shown fields are counted, so the panes read 00012 and 0004. Without a configuration the
    // plain index is used. In the transposed layout the counted position goes to the first of the
    // two panes.
    ROWCOL position = field;
    if (m_pGridCfg) {
        position = 0;
        for (ROWCOL i = 1; i <= field; ++i)
            if (IsFieldShown(static_cast<int>(i)))
                ++position;
    }
    CString text;
    text.Format("%05d", static_cast<int>(m_bFieldsAcross ? nRow : position));
    m_pStatusBar->SetPaneText(2, text);
    text.Format("%04d", static_cast<int>(m_bFieldsAcross ? position : nCol));
    m_pStatusBar->SetPaneText(3, text);
}

BOOL CGridFormView::OnStoreMoveCols(ROWCOL, ROWCOL, ROWCOL, BOOL) { return TRUE; }

BOOL CGridFormView::ProcessKeys(CWnd* pSender, UINT nMessage, UINT nChar, UINT nRepCnt, UINT flags)
{
    return m_pGrid ? m_pGrid->KitProcessKeys(pSender, nMessage, nChar, nRepCnt, flags) : FALSE;
}

BOOL CGridFormView::ClearCells(const CGXRangeList& selList, BOOL bStyleOrValue)
{
    return m_pGrid ? m_pGrid->KitClearCells(selList, bStyleOrValue) : FALSE;
}

// --- Paste rules --------------------------------------------------------------------------

BOOL CGridFormView::PasteTextFromBuffer(LPCTSTR psz, DWORD size, const CGXRange& range)
{
    if (!m_pGrid || !psz)
        return FALSE;
    CGridPasteHooks hooks;
    // Lets the shared paste code fall back on the grid's own paste without coming through this
    // override again.
    hooks.kitPaste = [this](LPCTSTR text, DWORD length, const CGXRange& target) {
        return m_pGrid->KitPasteTextFromBuffer(text, length, target);
    };
    // Pasted cells are reported through the virtual handler, so a derived view treats them like
    // typed changes.
    hooks.cellPasted = [this](ROWCOL row, ROWCOL col) { OnCellModified(row, col); };
    // ROWCOL is unsigned; a negative limit would turn into a huge number and shut out the whole
    // grid, so it is raised to 0.
    hooks.firstRow = static_cast<ROWCOL>(std::max(0L, m_nFirstPasteRow));
    hooks.firstCol = static_cast<ROWCOL>(std::max(0L, m_nFirstPasteCol));
    const BOOL pasted = PasteGridText(*m_pGrid, psz, size, range, hooks);
    if (!pasted)
        return FALSE;
    // Both hooks run after a successful paste and in this order, so a derived view can finish its
    // data in the first and redraw from it in the second.
    OnAfterPaste();
    OnAfterPasteRefresh();
    return pasted;
}

// --- Commands -------------------------------------------------------------------------------

void CGridFormView::OnEditCopy()
{
    if (m_pGrid)
        CopyGridSelection(*m_pGrid);
}

void CGridFormView::OnEditCut()
{
    if (m_pGrid && m_pGrid->CanCopy() && !m_pGrid->IsReadOnly())
        m_pGrid->Cut();
}

void CGridFormView::OnEditPaste()
{
    // The menu state depends on the read-only flag and the clipboard alone, so the selection and
    // orientation are checked here, when the command is carried out.
    if (m_pGrid && MayPasteIntoGrid(*m_pGrid, m_bFieldsAcross))
        m_pGrid->Paste();
}

void CGridFormView::OnUpdateEditPaste(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!m_bReadOnly && ::IsClipboardFormatAvailable(CF_TEXT));
}

void CGridFormView::OnFreeze()
{
    if (m_pGrid)
        ToggleGridFreeze(*m_pGrid, m_bFrozen, m_nSavedLeftCol);
}

void CGridFormView::OnUpdateFreeze(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_bFrozen ? 1 : 0); }

void CGridFormView::OnRedraw()
{
    if (m_pGrid) {
        // Undoes any zoom as well, so callers such as the currency command also bring the grid
        // back to 100 percent.
        m_pGrid->SetZoom(100);
        m_pGrid->Redraw();
    }
    RepositionControls();
}

void CGridFormView::OnMetric()
{
    CWaitCursor wait;
    // The unit is an application option, not one of this view, and is set before the redraw so
    // that the cells are drawn with it. OnUSUnits mirrors this.
    CAppOptions::SetMeasureToMetric(TRUE);
    if (m_pGrid)
        m_pGrid->Redraw();
}

void CGridFormView::OnUSUnits()
{
    CWaitCursor wait;
    CAppOptions::SetMeasureToMetric(FALSE);
    if (m_pGrid)
        m_pGrid->Redraw();
}

// --- Field layout -----------------------------------------------------------------------

CFieldDef* CGridFormView::GetFieldDef(int i) const { return m_pGridCfg ? m_pGridCfg->GetFieldDef(i) : nullptr; }

WORD CGridFormView::GetFieldId(int i) const
{
    // This getter and the two below share one rule: without a configuration or a definition at the
    // index they answer 0, meaning no id, not shown, or format 0.
    const CFieldDef* pDef = GetFieldDef(i);
    return pDef ? pDef->GetFieldId() : 0;
}

BOOL CGridFormView::IsFieldShown(int i) const
{
    const CFieldDef* pDef = GetFieldDef(i);
    return pDef && pDef->GetFieldShow();
}

int CGridFormView::GetFieldFormat(int i) const
{
    const CFieldDef* pDef = GetFieldDef(i);
    return pDef ? static_cast<int>(pDef->GetFieldFormat()) : 0;
}

void CGridFormView::SetFieldShow(int i, BOOL bShow)
{
    if (CFieldDef* pDef = GetFieldDef(i))
        pDef->SetFieldShow(bShow ? 1 : 0);
}

void CGridFormView::ShowField(int i, int nWidth)
{
    // Only width 0 touches the show flag. A field hidden earlier is not marked as shown by a later
    // nonzero width; that takes SetFieldShow.
    if (nWidth == 0)
        SetFieldShow(i, FALSE);
    if (m_pGrid && i >= 0)
        m_pGrid->SetColWidth(static_cast<ROWCOL>(i), static_cast<ROWCOL>(i), nWidth);
}

int CGridFormView::GetColumnWidth(int i) const
{
    if (!m_pGrid || i < 0)
        return 0;
    const int width = GetGridFieldColWidth(Layout(), static_cast<ROWCOL>(i));
    // A negative result means the layout has no answer, and the grid's width is used. The call is
    // qualified to reach the base class directly, bypassing an override in CMyGridCtrl.
    return width >= 0 ? width : m_pGrid->CGXGridWnd::GetColWidth(static_cast<ROWCOL>(i));
}

int CGridFormView::GetTextWidth(CDC* pDC, int nChars) { return GridCharsToPixels(pDC, nChars); }

BOOL CGridFormView::GetUnitSuffix(int i, CString& strSuffix) const
{
    return GetGridFormatSuffix(static_cast<FMT_TYPE>(GetFieldFormat(i)), strSuffix);
}

CString CGridFormView::GetNumberFormat(int nDecimals, int nFormatType)
{
    return GetGridFormat(nDecimals, static_cast<FMT_TYPE>(nFormatType));
}

CString CGridFormView::WrapHeaderText(const CString& text, int& nWidth) { return FormatGridHeader(text, nWidth); }

void CGridFormView::SetReadOnly(BOOL bReadOnly)
{
    // The flag also controls whether Paste is enabled, while the call below marks the cells
    // themselves.
    m_bReadOnly = bReadOnly;
    if (bReadOnly)
        SetGridCellsReadOnly(Layout());
}

int CGridFormView::GetSelectedCount()
{
    if (!m_pGrid)
        return 0;
    // The array is required by the grid's call; its contents are dropped and the count alone is
    // returned.
    CRowColArray lines;
    return static_cast<int>(m_bFieldsAcross ? m_pGrid->GetSelectedRows(lines, TRUE, FALSE)
                                            : m_pGrid->GetSelectedCols(lines, TRUE, FALSE));
}

// The result is stored because the Freeze command's check mark is drawn from m_bFrozen.
void CGridFormView::ResetFrozenColumns() { m_bFrozen = FreezeGridFromConfig(Layout()); }

void CGridFormView::OnCurrencyFormat()
{
    // The switch lives in the application object and so applies to all views. It is flipped before
    // the update below, so that views redraw with the new setting.
    if (auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp()))
        pApp->m_bCurrencyFormat = !pApp->m_bCurrencyFormat;
    // With a null sender the document notifies all its views, this one included; 1017 is the hint
    // they receive.
    if (CDocument* pDoc = GetDocument())
        pDoc->UpdateAllViews(nullptr, 1017, nullptr);
    OnRedraw();
}

void CGridFormView::OnUpdateCurrencyFormat(CCmdUI* pCmdUI)
{
    const auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp());
    pCmdUI->SetCheck(pApp && pApp->m_bCurrencyFormat ? 1 : 0);
}

void CGridFormView::AdjustRowHeights()
{
    // Row heights depend on measured text, so both the view and the grid must have windows.
    if (m_pGrid && m_hWnd && m_pGrid->m_hWnd)
        AutoSetGridRowHeight(Layout(), *m_pGrid, m_logFont, m_nHeaderRow);
}

CString CGridFormView::GetPathNameFromIni(LPCTSTR pszKey) { return GetGridPathNameFromIni(pszKey); }

void CGridFormView::OnSelectionDone(const CGXRange*, BOOL, BOOL) { UpdateCommandButtons(); }

void CGridFormView::OnUpdateDisabledCommand(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }

void CGridFormView::SetGridSet(UINT cfgType)
{
    // Kept before any early return, so that GetViewFilter can still use the type when no set is
    // fetched.
    m_nCfgType = cfgType;
    auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp());
    CCfgMgr* pMgr = cfgType && pApp ? pApp->GetCfgMgr() : nullptr;
    // A type of 0 also ends here, as no manager is looked up for it; the set already held is left
    // in place.
    if (!pMgr || !pMgr->GetDatabase() || !pMgr->GetDatabase()->IsOpen())
        return;
    CGridSet* pSet = pMgr->GetDefaultGridSet(cfgType);
    if (!pSet)
        return;
    // The old set is given back only once a new one is in hand, so a failed fetch never leaves the
    // view without the set it had.
    if (m_pGridSet) {
        m_pGridSet->DecrementRefCount();
        m_pGridSet->Release();
    }
    // No reference is added here; the one given back later, here or in the destructor, is the one
    // that came with the fetched set.
    m_pGridSet = pSet;
}
