/*
 * Shows the logged-on user's notification log in a grid that is read-only between updates.
 * OnCreate puts the tool bar and status bar into the parent frame; OnInitialUpdate then takes the
 * connection from the global document, makes the recordset on it, sets the columns up and calls
 * OnViewRefresh. That method copies the records into m_arrRows, from which PoplateGrid fills the
 * cells. Code that changes the grid lifts the read-only state first and restores it afterwards.
 * The redraw command repeats the read, and OnDestroy frees the rows, the recordset and the bars.
 */
#include "dbviews/NotificationGridView.h"

#include "dbviews/NotificationTableSet.h"

#include "shell/RivletApp.h"

#include "CubeDoc.h"

#include "LorvantiDb.h"

#include "TsyLogon.h"

#include "ViewBars.h"

#include "afxext.h"

#include "GXRange.h"
#include "GXStyle.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace {

const UINT kRedraw = 32940;
const UINT kCopy = 57634;
const UINT kChart = 50038;
const UINT kGridHtml = 33130;
const char* const kToolbarState = "NotificationToolbars";
const UINT kToolBarBitmap = 194;
const UINT kToolBarText = 4030;  // "Notification Log"
const UINT kPrint = 57607;
const UINT kPrintPreview = 57609;
const UINT kButtons[] = {kRedraw, ID_SEPARATOR, kPrint, kPrintPreview, ID_SEPARATOR, kCopy};
const int kViewWidth = 900;
// Posted to itself after the initial update: the frame is sized to the view's width then.
const UINT kSizeFrameMessage = WM_USER + 101;
// Sizes the caption array and the grid alike. PoplateGrid writes to the literal columns 1 to 9, so
// a further column needs a line there as well as a caption.
const ROWCOL kColumns = 9;
const char* const kCaptions[kColumns] = {"Job ID",      "Request ID", "User ID", "Group ID",   "Reference No",
                                         "Notify Date", "Status",     "Code",    "Description"};

}  // namespace

IMPLEMENT_DYNCREATE(CNotificationGridView, CTsyViewGrid)

BEGIN_MESSAGE_MAP(CNotificationGridView, CTsyViewGrid)
    ON_COMMAND(kRedraw, OnRedraw)
    ON_UPDATE_COMMAND_UI(kCopy, OnUpdateEditCopy)
    ON_COMMAND(kChart, OnChart)
    ON_UPDATE_COMMAND_UI(kGridHtml, OnUpdateGridHTML)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_MESSAGE(kSizeFrameMessage, OnSizeFrame)
END_MESSAGE_MAP()

CNotificationGridView::CNotificationGridView() = default;

CNotificationGridView::~CNotificationGridView()
{
    // OnDestroy has normally freed both already and left an empty array and a null pointer, so
    // this frees something only when the view goes without that call.
    FreeRows();
    delete m_pNotifySet;
}

int CNotificationGridView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    lpCreateStruct->style |= WS_CLIPCHILDREN;
    if (CTsyViewGrid::OnCreate(lpCreateStruct) == -1)
        return -1;
    // Returning -1 from WM_CREATE makes Windows destroy the window, so the view does not come up
    // with one bar missing.
    if (!CreateToolBar() || !CreateStatusBar())
        return -1;
    return 0;
}

void CNotificationGridView::SizeFrameToViewWidth()
{
    // The frame lays its view out to fill it: the log's width is had by sizing the frame,
    // keeping its place and height, never wider than the window it stands in.
    CFrameWnd* pFrame = GetParentFrame();
    // For an MDI child frame the parent is the MDI client window. It supplies the width limit and
    // the coordinate system for the move below.
    CWnd* pClient = pFrame ? pFrame->GetParent() : nullptr;
    if (!pFrame || !pClient || pFrame->IsZoomed() || pFrame->IsIconic())
        return;
    CRect frame, view, room;
    pFrame->GetWindowRect(&frame);
    GetWindowRect(&view);
    pClient->GetClientRect(&room);
    // Keeps what the frame has around the view: a frame 620 wide with a view of 600 becomes 620 -
    // 600 + 900 = 920, or 800 when the parent's client area is only that wide.
    const int width = std::min(frame.Width() - view.Width() + kViewWidth, room.Width());
    // GetWindowRect gave screen coordinates, but MoveWindow places a child window in its parent's
    // client coordinates.
    pClient->ScreenToClient(&frame);
    pFrame->MoveWindow(frame.left, frame.top, width, frame.Height());
}

BOOL CNotificationGridView::CreateToolBar()
{
    CFrameWnd* pParent = GetParentFrame();
    CString text;
    text.LoadString(kToolBarText);
    CToolBar* pBar = CreateViewToolBar(pParent, text);
    if (!pBar)
        return FALSE;
    // m_pToolBar is set only once the bar is complete, so a bar that fails to load is deleted here
    // and leaves no pointer behind.
    if (!pBar->LoadBitmap(kToolBarBitmap) || !pBar->SetButtons(kButtons, static_cast<int>(std::size(kButtons)))) {
        DeleteViewWindow(pBar);
        return FALSE;
    }
    DockViewToolBar(pParent, pBar);
    m_pToolBar = pBar;
    return TRUE;
}

BOOL CNotificationGridView::CreateStatusBar()
{
    m_pStatusBar = CreateViewStatusBar(GetParentFrame(), this);
    return m_pStatusBar != nullptr;
}

void CNotificationGridView::OnMovedCurrentCell(ROWCOL nRow, ROWCOL nCol)
{
    CGXGridView::OnMovedCurrentCell(nRow, nCol);
}

void CNotificationGridView::OnEndTracking(ROWCOL nRow, ROWCOL nCol, int nTrackingMode, CSize& size)
{
    CGXGridView::OnEndTracking(nRow, nCol, nTrackingMode, size);
}

void CNotificationGridView::OnInitialUpdate()
{
    CTsyViewGrid::OnInitialUpdate();
    auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp());
    CCubeDoc* pGlobal = pApp ? pApp->GetGlobalDocument() : nullptr;
    // Stays null when the application is not a CRivletApp or has no global document. No recordset
    // is made then, and OnViewRefresh stops after emptying the grid.
    m_pLogDb = pGlobal ? pGlobal->GetDb() : nullptr;
    delete m_pNotifySet;
    m_pNotifySet = m_pLogDb ? new CNotificationTableSet(m_pLogDb) : nullptr;
    // The columns must exist before the read, because PoplateGrid styles each row up to
    // GetColCount.
    SetGridTitle();
    OnViewRefresh();
    if (CFrameWnd* pFrame = GetParentFrame())
        pFrame->LoadBarState(kToolbarState);
    // Once the frame is shown and laid out: a hidden frame has no layout to measure.
    PostMessage(kSizeFrameMessage);
}

LRESULT CNotificationGridView::OnSizeFrame(WPARAM, LPARAM)
{
    SizeFrameToViewWidth();
    return 0;
}

void CNotificationGridView::OnClose()
{
    if (CFrameWnd* pFrame = GetParentFrame())
        pFrame->SaveBarState(kToolbarState);
}

int CNotificationGridView::AverageCharWidth()
{
    CClientDC dc(this);
    TEXTMETRIC metrics = {};
    // Falls back to 8 pixels when the metrics cannot be read, so the description column still gets
    // a usable width.
    return dc.GetTextMetrics(&metrics) && metrics.tmAveCharWidth > 0 ? static_cast<int>(metrics.tmAveCharWidth) : 8;
}

void CNotificationGridView::SetGridTitle()
{
    SetReadOnly(FALSE);
    LockUpdate(TRUE);
    SetRowCount(0);
    SetColCount(kColumns);
    // Only the last column, the description, is widened: with an average character of 7 pixels it
    // becomes 22 * 7 = 154 pixels.
    SetColWidth(kColumns, kColumns, 22 * AverageCharWidth());
    // Row 0 is the grid's header row. Columns count from 1 and the captions from 0, hence col - 1.
    for (ROWCOL col = 1; col <= kColumns; ++col)
        SetValueRange(CGXRange(0, col), kCaptions[col - 1]);
    LockUpdate(FALSE);
    SetReadOnly(TRUE);
}

void CNotificationGridView::OnViewRefresh()
{
    SetZoom(100);
    // The old rows go before anything is read, so a missing recordset or a failed query leaves an
    // empty grid and not a stale one.
    DestroyGridData();
    if (!m_pNotifySet)
        return;
    SetReadOnly(FALSE);
    LockUpdate(TRUE);
    try {
        // The user id is the query's bound parameter and m_strSort its ORDER BY; both must be set
        // before Open, which uses them to run the statement.
        m_pNotifySet->m_lUserId = std::atol(CTsyLogon::GetUserId());
        m_pNotifySet->m_strSort = "NOTIFY_LOG.NOTIFY_DATE DESC";
        m_pNotifySet->Open(CLorvantiDb::m_CursorType);
        while (!m_pNotifySet->IsEOF()) {
            // MoveNext overwrites the recordset's members, so each record is copied into an object
            // of its own that m_arrRows owns.
            auto* pRow = new NOTIFICATION_GRID_DATA;
            pRow->lJobId = m_pNotifySet->m_lJobId;
            pRow->lRequestId = m_pNotifySet->m_lRequestId;
            pRow->strFirstName = m_pNotifySet->m_strFirstName;
            pRow->strLastName = m_pNotifySet->m_strLastName;
            pRow->strGroupName = m_pNotifySet->m_strGroupName;
            pRow->strReference = m_pNotifySet->m_strReference;
            pRow->notifyDate = m_pNotifySet->m_NotifyDate;
            pRow->strStatus = m_pNotifySet->m_strStatus;
            pRow->strCode = m_pNotifySet->m_strCode;
            pRow->strDescription = m_pNotifySet->m_strDescription;
            m_arrRows.Add(pRow);
            m_pNotifySet->MoveNext();
        }
        m_pNotifySet->Close();
    } catch (CDBException* e) {
        // Closed so that the next redraw can open it again. Records read before the error stay in
        // m_arrRows until the next refresh or the end of the view, but the row count is still 0
        // and none of them is shown.
        if (m_pNotifySet->IsOpen())
            m_pNotifySet->Close();
        LockUpdate(FALSE);
        SetReadOnly(TRUE);
        AfxMessageBox(e->m_strError, MB_OK);
        e->Delete();
        return;
    }
    SetRowCount(static_cast<ROWCOL>(m_arrRows.GetSize()));
    PoplateGrid();
    LockUpdate(FALSE);
    SetReadOnly(TRUE);
    Redraw();
}

void CNotificationGridView::PoplateGrid()
{
    const ROWCOL rows = GetRowCount();
    // Grid rows start at 1 and the array at 0: row 1 shows m_arrRows[0]. The second bound keeps
    // the index inside the array should the grid have more rows than records.
    for (ROWCOL row = 1; row <= rows && row <= static_cast<ROWCOL>(m_arrRows.GetSize()); ++row) {
        SetStyleRange(CGXRange(row, 1, row, GetColCount()), CGXStyle().SetInterior(kGridReadOnlyInterior));
        const NOTIFICATION_GRID_DATA& data = *m_arrRows[static_cast<INT_PTR>(row - 1)];
        SetValueRange(CGXRange(row, 1), data.lJobId);
        SetValueRange(CGXRange(row, 2), data.lRequestId);
        SetValueRange(CGXRange(row, 3), data.strFirstName + " " + data.strLastName);
        SetValueRange(CGXRange(row, 4), data.strGroupName);
        SetValueRange(CGXRange(row, 5), data.strReference);
        // A time the clock cannot show stays empty.
        SetValueRange(CGXRange(row, 6), data.notifyDate.GetTime() > 0 ? data.notifyDate.Format("%b-%d-%Y %H:%M:%S")
                                                                      : CString());
        SetValueRange(CGXRange(row, 7), data.strStatus);
        SetValueRange(CGXRange(row, 8), data.strCode);
        SetValueRange(CGXRange(row, 9), data.strDescription);
    }
}

void CNotificationGridView::FreeRows()
{
    for (INT_PTR i = 0; i < m_arrRows.GetSize(); ++i)
        delete m_arrRows[i];
    m_arrRows.RemoveAll();
}

void CNotificationGridView::DestroyGridData()
{
    FreeRows();
    // The state found is put back instead of a fixed one, since the row count can be changed only
    // while the grid is writable.
    const BOOL readOnly = IsReadOnly();
    SetReadOnly(FALSE);
    SetRowCount(0);
    SetReadOnly(readOnly);
}

void CNotificationGridView::OnRedraw() { OnViewRefresh(); }

void CNotificationGridView::OnUpdateEditCopy(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }

// The log has no chart.
void CNotificationGridView::OnChart() {}

void CNotificationGridView::OnUpdateGridHTML(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }

void CNotificationGridView::OnDestroy()
{
    DestroyGridData();
    delete m_pNotifySet;
    // Set to null because the destructor deletes the same pointer later.
    m_pNotifySet = nullptr;
    DeleteViewWindow(m_pStatusBar);
    DeleteViewWindow(m_pToolBar);
    CTsyViewGrid::OnDestroy();
}
