/*
 * Shows a view's pages on the screen by letting it print into a CPreviewDC, which measures like
 * the printer but draws into the window's pixels. DoPrintPreview sets the frame's own bars and
 * main pane aside, then creates the preview's bar and the CPreviewView, whose SetPrintView
 * prepares the job. OnDraw has the view print the pages in sight again at each paint. ClosePreview
 * leads to OnEndPrintPreview, which ends the job and restores the frame from the
 * CPrintPreviewState filled at the start.
 */
#include "print/PreviewView.h"

#include "afxres.h"
#include "bars/DialogBar.h"
#include "gdi/DeviceContext.h"
#include "print/PrintDialog.h"
#include "print/PrintInfo.h"
#include "win32/Input.h"
#include "window/CmdUI.h"
#include "window/FrameWnd.h"
#include "window/MessageBox.h"
#include "window/PaintDC.h"
#include "window/WinApp.h"
#include "window/WindowRecord.h"

#include <algorithm>
#include <cmath>

using namespace afx::gdi;

namespace {

const int kGap = 8;  // pixels around and between the pages

}  // namespace

// ---- the preview DC

IMPLEMENT_DYNAMIC(CPreviewDC, CDC)

CPreviewDC::CPreviewDC() = default;

CPreviewDC::~CPreviewDC() = default;

// Takes over the printer's size, resolution and paper rectangle, so that the view lays out its
// pages as for paper. The image of one pixel is a placeholder until SetTarget supplies the
// window's.
BOOL CPreviewDC::CreateFromPrinter(HDC hPrinterDC)
{
    HDC printer = Validate(hPrinterDC);
    if (!printer || m_hDC)
        return FALSE;
    HDC hdc = CreateImageDC(std::make_shared<QImage>(1, 1, QImage::Format_RGB32), {});
    hdc->printing = true;
    hdc->size = printer->size;
    hdc->dpiX = printer->dpiX;
    hdc->dpiY = printer->dpiY;
    hdc->paperRect = printer->paperRect;
    // Clipping to the sheet keeps a page that draws past the paper's edge from painting over the
    // gap or its neighbour.
    hdc->systemClip = QRegion(printer->paperRect);
    hdc->hasSystemClip = true;
    if (!Attach(hdc)) {
        DestroyDC(hdc);
        return FALSE;
    }
    m_bPrinting = TRUE;
    return TRUE;
}

// Sends the DC's drawing to the window: a device point lands at point * scale + origin. With scale
// 0.1 and origin (8, 8), (1000, 2000) goes to (108, 208). It is called again for each page, as the
// origin moves.
void CPreviewDC::SetTarget(HWND hWnd, double scale, POINT origin)
{
    HDC hdc = Validate(m_hDC);
    std::shared_ptr<QImage> pixels = AfxWindowPixels(hWnd);
    if (!hdc || !pixels)
        return;
    // The DC shares ownership of the image, so the raw pointer set next stays valid while the DC
    // uses it.
    hdc->sharedImage = pixels;
    hdc->image = pixels.get();
    hdc->onDraw = [hWnd] { AfxPresentPixels(hWnd); };
    hdc->deviceTransform = QTransform(scale, 0, 0, scale, origin.x, origin.y);
}

// Applies the scale but not the origin, so it suits distances rather than positions: at scale
// 0.25, (600, 1200) becomes (150, 300).
void CPreviewDC::PrinterDPtoScreenDP(LPPOINT point) const
{
    HDC hdc = Validate(m_hDC);
    if (!hdc || !point)
        return;
    point->x = static_cast<LONG>(std::lround(point->x * hdc->deviceTransform.m11()));
    point->y = static_cast<LONG>(std::lround(point->y * hdc->deviceTransform.m22()));
}

// ---- starting and ending a preview

namespace {

// A frame derived from CPreviewModeFrame switches modes by its own method; other frames get the
// common handling.
void EnterOrLeavePreview(CFrameWnd* pFrame, BOOL bPreview, CPrintPreviewState* pState)
{
    if (auto* pOwn = dynamic_cast<CPreviewModeFrame*>(pFrame))
        pOwn->OnSetPreviewMode(bPreview, pState);
    else
        AfxSetPreviewMode(pFrame, bPreview, pState);
}

}  // namespace

// On FALSE the state is still the caller's to delete. That is why the preview view, whose
// destructor deletes its state, receives it only after the last step that can fail.
BOOL CView::DoPrintPreview(UINT nIDResource, CView* pPrintView, CRuntimeClass* pPreviewViewClass,
                           CPrintPreviewState* pState)
{
    CFrameWnd* pParent = GetParentFrame();
    if (!pParent || !pPrintView || !pPreviewViewClass || !pState)
        return FALSE;
    CObject* pObject = pPreviewViewClass->CreateObject();
    auto* pView = dynamic_cast<CPreviewView*>(pObject);
    if (!pView) {
        delete pObject;
        return FALSE;
    }
    CView* pOld = pParent->GetActiveView() ? pParent->GetActiveView() : this;
    pState->pViewActiveOld = pOld;
    pState->nIDMainPane = UINT(pOld->GetDlgCtrlID());
    pState->hWndMainPane = pOld->m_hWnd;
    // While previewing the frame shows the preview's bar only, and the preview in the pane.
    EnterOrLeavePreview(pParent, TRUE, pState);

    auto* pBar = new CDialogBar;
    if (!pBar->Create(pParent, nIDResource, CBRS_TOP | WS_VISIBLE, AFX_IDW_PREVIEW_BAR)) {
        delete pBar;
        delete pView;
        EnterOrLeavePreview(pParent, FALSE, pState);
        return FALSE;
    }
    // From here the bar frees itself with its window, so it is ended by DestroyWindow and no
    // longer by delete.
    pBar->m_bAutoDelete = TRUE;
    auto restoreFrame = [&] {
        pBar->DestroyWindow();
        EnterOrLeavePreview(pParent, FALSE, pState);
    };
    pView->m_pToolBar = pBar;
    pView->m_pOrigView = this;
    // The preview takes the first pane's id, which the main pane gave up for AFX_IDW_PANE_SAVE, so
    // that the frame lays it out in the main area. The 10 by 10 rectangle only lasts until
    // RecalcLayout.
    if (!pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), pParent, AFX_IDW_PANE_FIRST, nullptr)) {
        restoreFrame();
        return FALSE;
    }
    if (!pView->SetPrintView(pPrintView)) {
        // The preview gives up the pane id before the main pane gets its own back, so that two
        // children do not carry the same id. OnEndPrintPreview keeps the same order.
        pView->SetDlgCtrlID(AFX_IDW_PANE_SAVE + 1);
        restoreFrame();
        pView->m_pToolBar = nullptr;
        pView->DestroyWindow();
        return FALSE;
    }
    // From here the preview owns the state.
    pView->m_pPreviewState = pState;
    pParent->SetActiveView(pView);
    pParent->RecalcLayout();
    // The scroll sizes depend on the client area, so they are worked out after RecalcLayout has
    // sized the view.
    pView->UpdateScrollSizes();
    pView->Invalidate();
    pParent->UpdateWindow();
    return TRUE;
}

void AfxSetPreviewMode(CFrameWnd* pFrame, BOOL bPreview, CPrintPreviewState* pState)
{
    if (!pState || !pFrame || !pFrame->m_hWnd)
        return;
    if (bPreview) {
        // The loop runs over a copy of the child list, which stays valid even if hiding a bar
        // changes the original.
        for (HWND child : std::vector<HWND>(AfxWindowRecord(pFrame->m_hWnd)->children)) {
            CWnd* pChild = CWnd::FromHandlePermanent(child);
            // Only bars visible now are hidden and noted, so a bar that was already hidden stays
            // so after the preview.
            if (pChild && pChild->IsKindOf(RUNTIME_CLASS(CControlBar)) && pChild->IsWindowVisible()) {
                pChild->ShowWindow(SW_HIDE);
                pState->hiddenBars.push_back(child);
            }
        }
        HWND hPane = pState->hWndMainPane ? pState->hWndMainPane : ::GetDlgItem(pFrame->m_hWnd, int(pState->nIDMainPane));
        if (hPane && ::IsWindow(hPane)) {
            pState->hWndMainPane = hPane;
            ::ShowWindow(hPane, SW_HIDE);
            CWnd::FromHandle(hPane)->SetDlgCtrlID(AFX_IDW_PANE_SAVE);
        }
        return;
    }
    // The pane that moved aside gets its own id back, not the preview's.
    if (HWND hPane = pState->hWndMainPane; hPane && ::IsWindow(hPane)) {
        CWnd::FromHandle(hPane)->SetDlgCtrlID(int(pState->nIDMainPane));
        ::ShowWindow(hPane, SW_SHOW);
    }
    for (HWND bar : pState->hiddenBars)
        if (::IsWindow(bar))
            ::ShowWindow(bar, SW_SHOWNA);
    pState->hiddenBars.clear();
}

void CView::OnFilePrintPreview()
{
    auto* pState = new CPrintPreviewState;
    if (!DoPrintPreview(AFX_IDD_PREVIEW_TOOLBAR, this, RUNTIME_CLASS(CPreviewView), pState)) {
        delete pState;
        AfxMessageBox(AFX_IDP_COMMAND_FAILURE);
    }
}

void CView::OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT, CPreviewView* pView)
{
    // This has to come before the preview's window is destroyed: the DC and the info passed on
    // belong to pView and go with it.
    if (pView->m_pPrintView)
        pView->m_pPrintView->OnEndPrinting(pDC, pInfo);
    // Looked up now because pView can no longer be asked once its window is destroyed, while the
    // frame is still needed for its layout.
    CFrameWnd* pParent = pView->GetParentFrame();
    if (pView->m_pToolBar) {
        pView->m_pToolBar->DestroyWindow();
        pView->m_pToolBar = nullptr;
    }
    CPrintPreviewState* pState = pView->m_pPreviewState;
    if (pState && pParent) {
        pView->SetDlgCtrlID(AFX_IDW_PANE_SAVE + 1);
        EnterOrLeavePreview(pParent, FALSE, pState);
        if (pState->pViewActiveOld && ::IsWindow(pState->pViewActiveOld->m_hWnd))
            pParent->SetActiveView(pState->pViewActiveOld);
    }
    pView->DestroyWindow();
    if (pParent) {
        pParent->RecalcLayout();
        pParent->UpdateWindow();
    }
}

// ---- the preview view

IMPLEMENT_DYNCREATE(CPreviewView, CScrollView)

BEGIN_MESSAGE_MAP(CPreviewView, CScrollView)
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_COMMAND(AFX_ID_PREVIEW_CLOSE, OnPreviewClose)
    ON_COMMAND(AFX_ID_PREVIEW_NUMPAGE, OnNumPageChange)
    ON_COMMAND(AFX_ID_PREVIEW_NEXT, OnNextPage)
    ON_COMMAND(AFX_ID_PREVIEW_PREV, OnPrevPage)
    ON_COMMAND(AFX_ID_PREVIEW_PRINT, OnPreviewPrint)
    ON_COMMAND(AFX_ID_PREVIEW_ZOOMIN, OnZoomIn)
    ON_COMMAND(AFX_ID_PREVIEW_ZOOMOUT, OnZoomOut)
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_NUMPAGE, OnUpdateNumPageChange)
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_NEXT, OnUpdateNextPage)
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_PREV, OnUpdatePrevPage)
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_ZOOMIN, OnUpdateZoomIn)
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_ZOOMOUT, OnUpdateZoomOut)
END_MESSAGE_MAP()

CPreviewView::CPreviewView() = default;

CPreviewView::~CPreviewView()
{
    delete m_pPreviewDC;
    delete m_pPreviewInfo;
    delete m_pPreviewState;
}

// The steps build on each other: OnPreparePrinting leaves the printer DC in the info,
// CreateFromPrinter copies its measures, and OnBeginPrinting receives the finished preview DC.
// After a failure, whatever was already made is left to the destructor.
BOOL CPreviewView::SetPrintView(CView* pPrintView)
{
    m_pPrintView = pPrintView;
    m_pPreviewInfo = new CPrintInfo;
    m_pPreviewInfo->m_bPreview = TRUE;
    if (!pPrintView || !pPrintView->OnPreparePrinting(m_pPreviewInfo))
        return FALSE;
    m_pPreviewDC = new CPreviewDC;
    if (!m_pPreviewDC->CreateFromPrinter(m_pPreviewInfo->m_pPD->m_pd.hDC))
        return FALSE;
    m_pPrintView->OnBeginPrinting(m_pPreviewDC, m_pPreviewInfo);
    // Two pages are shown only when exactly 2 were asked for and the job has more than one; other
    // counts, such as 0 or 3, give one.
    m_nPages = m_pPreviewInfo->m_nNumPreviewPages == 2 ? 2 : 1;
    if (m_pPreviewInfo->GetMinPage() == m_pPreviewInfo->GetMaxPage())
        m_nPages = 1;
    m_nCurrentPage = std::max(1u, m_pPreviewInfo->GetMinPage());
    return TRUE;
}

CSize CPreviewView::PaperPixels() const
{
    HDC hdc = m_pPreviewDC ? Validate(m_pPreviewDC->m_hDC) : nullptr;
    // The fallback size keeps the divisions in PageScale away from zero.
    if (!hdc || hdc->paperRect.isEmpty())
        return CSize(850, 1100);
    return CSize(hdc->paperRect.width(), hdc->paperRect.height());
}

double CPreviewView::PageScale() const
{
    CRect client;
    GetClientRect(&client);
    const CSize paper = PaperPixels();
    const int shown = m_nZoomState == ZOOM_OUT ? int(m_nPages) : 1;
    const double fitX = double(client.Width() - kGap * (shown + 1)) / (double(paper.cx) * shown);
    const double fitY = double(client.Height() - 2 * kGap) / double(paper.cy);
    // The lower bound keeps the scale positive in a window smaller than the gaps.
    double fit = std::max(0.01, std::min(fitX, fitY));
    switch (m_nZoomState) {
    case ZOOM_MIDDLE: return fit * 2;
    case ZOOM_IN: return fit * 4;
    default: return fit;
    }
}

void CPreviewView::UpdateScrollSizes()
{
    if (m_nZoomState == ZOOM_OUT) {
        // Zoomed out, the pages are fitted to the window, so a minimal size leaves nothing to
        // scroll.
        SetScrollSizes(MM_TEXT, CSize(1, 1));
        return;
    }
    const CSize paper = PaperPixels();
    const double scale = PageScale();
    SetScrollSizes(MM_TEXT, CSize(int(paper.cx * scale) + 2 * kGap, int(paper.cy * scale) + 2 * kGap));
}

void CPreviewView::OnDraw(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    const CPoint scroll = GetDeviceScrollPosition();
    CRect area = client;
    area.OffsetRect(scroll);
    pDC->FillSolidRect(&area, GetSysColor(COLOR_APPWORKSPACE));
    m_pageRects.clear();
    if (!m_pPreviewDC || !m_pPrintView || !m_pPreviewInfo)
        return;

    const double scale = PageScale();
    const CSize paper = PaperPixels();
    const int width = std::max(1, int(std::lround(paper.cx * scale)));
    const int height = std::max(1, int(std::lround(paper.cy * scale)));
    const int shown = m_nZoomState == ZOOM_OUT ? int(m_nPages) : 1;
    const int total = shown * width + (shown - 1) * kGap;
    // The row of pages is centred but starts at least kGap from the edge. Two pages 400 wide in a
    // client width of 1000 take 808, so they start at 96 and 504.
    int x = std::max(kGap, (client.Width() - total) / 2) - scroll.x;
    const int y = std::max(kGap, (client.Height() - height) / 2) - scroll.y;
    HDC preview = Validate(m_pPreviewDC->m_hDC);

    for (int i = 0; i < shown; ++i) {
        const UINT page = m_nCurrentPage + UINT(i);
        if (page > m_pPreviewInfo->GetMaxPage())
            break;
        m_pPreviewInfo->m_nCurPage = page;
        // The saved state is restored after each page, so that the mapping mode or objects the
        // view selects for one do not carry over to the next.
        const int saved = m_pPreviewDC->SaveDC();
        m_pPrintView->OnPrepareDC(m_pPreviewDC, m_pPreviewInfo);
        if (!m_pPreviewInfo->m_bContinuePrinting) {
            // The job ends before this page: it is past the last one.
            m_pPreviewDC->RestoreDC(saved);
            // The length is known now: if page 4 ends the job the maximum becomes 3, and
            // OnUpdateNextPage then disables the command there.
            m_pPreviewInfo->SetMaxPage(std::max(m_pPreviewInfo->GetMinPage(), page - 1));
            break;
        }
        // The sheet, framed, then the page drawn on it through the preview DC.
        CRect sheet(x, y, x + width, y + height);
        // The preview DC writes straight to window pixels, while pDC works in scrolled
        // coordinates, so the sheet is needed in both. Scrolled down by 100, a sheet whose top is
        // at -92 in the window is filled from 8 through pDC.
        CRect logical = sheet;
        logical.OffsetRect(scroll);
        pDC->FillSolidRect(&logical, RGB(255, 255, 255));
        CRect frame = logical;
        frame.InflateRect(1, 1);
        pDC->Draw3dRect(&frame, RGB(0, 0, 0), RGB(0, 0, 0));
        m_pageRects.push_back(sheet);
        // Device point 0 need not be the paper's corner. With a paper left of -50, scale 0.5 and x
        // = 96, the origin is 121, which puts the paper's edge at 121 - 25 = 96.
        POINT origin{LONG(x - std::lround(preview->paperRect.left() * scale)),
                     LONG(y - std::lround(preview->paperRect.top() * scale))};
        m_pPreviewDC->SetTarget(m_hWnd, scale, origin);
        // The drawing area is set in device units and then converted by the mapping the view
        // chose, so it has to follow OnPrepareDC.
        m_pPreviewInfo->m_rectDraw.SetRect(0, 0, m_pPreviewDC->GetDeviceCaps(HORZRES),
                                           m_pPreviewDC->GetDeviceCaps(VERTRES));
        m_pPreviewDC->DPtoLP(&m_pPreviewInfo->m_rectDraw);
        m_pPrintView->OnPrint(m_pPreviewDC, m_pPreviewInfo);
        m_pPreviewDC->RestoreDC(saved);
        x += width + kGap;
    }
    // The loop leaves the number of the last page it tried, so the first page shown is put back.
    m_pPreviewInfo->m_nCurPage = m_nCurrentPage;
}

// OnDraw fills the whole client area itself; erasing it beforehand would only add flicker.
BOOL CPreviewView::OnEraseBkgnd(CDC*) { return TRUE; }

void CPreviewView::OnSize(UINT nType, int cx, int cy)
{
    CScrollView::OnSize(nType, cx, cy);
    // A size message can arrive while the window is being created, before SetPrintView has made
    // the DC.
    if (m_pPreviewDC)
        UpdateScrollSizes();
}

void CPreviewView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
    CScrollView::OnActivateView(bActivate, pActivateView, pDeactiveView);
}

void CPreviewView::SetCurrentPage(UINT nPage, BOOL)
{
    if (!m_pPreviewInfo)
        return;
    // std::clamp needs an upper bound not below the lower one, hence the max. With pages 1 to 5, a
    // request for 9 gives 5, so OnNextPage needs no check of its own.
    const UINT last = std::max(m_pPreviewInfo->GetMinPage(), m_pPreviewInfo->GetMaxPage());
    m_nCurrentPage = std::clamp(nPage, m_pPreviewInfo->GetMinPage(), last);
    Invalidate();
}

void CPreviewView::SetZoomState(UINT nNewState, UINT nPage, CPoint)
{
    if (nNewState > ZOOM_IN)
        return;
    m_nZoomState = nNewState;
    // A page of 0 keeps the current one, as the zoom commands do.
    if (nPage)
        m_nCurrentPage = nPage;
    UpdateScrollSizes();
    Invalidate();
}

void CPreviewView::ClosePreview()
{
    CView* pPrintView = m_pPrintView ? m_pPrintView : m_pOrigView;
    // The printed view ends its printing and gives the frame back; this window ends there.
    if (pPrintView)
        pPrintView->OnEndPrintPreview(m_pPreviewDC, m_pPreviewInfo, CPoint(0, 0), this);
    else
        DestroyWindow();
}

void CPreviewView::OnPreviewClose() { ClosePreview(); }

void CPreviewView::OnNumPageChange()
{
    m_nPages = m_nPages == 1 ? 2 : 1;
    Invalidate();
}

void CPreviewView::OnNextPage() { SetCurrentPage(m_nCurrentPage + 1); }

void CPreviewView::OnPrevPage()
{
    if (m_nCurrentPage > 1)
        SetCurrentPage(m_nCurrentPage - 1);
}

void CPreviewView::OnPreviewPrint()
{
    // Fetched before closing, because ClosePreview ends this view's window; after it only the
    // local variable is used.
    CWnd* pMain = AfxGetMainWnd();
    ClosePreview();
    // The view is back in its frame: the print command reaches it as from the menu.
    if (pMain && ::IsWindow(pMain->m_hWnd))
        pMain->SendMessage(WM_COMMAND, ID_FILE_PRINT);
}

void CPreviewView::OnZoomIn()
{
    if (m_nZoomState < ZOOM_IN)
        SetZoomState(m_nZoomState + 1);
}

void CPreviewView::OnZoomOut()
{
    if (m_nZoomState > ZOOM_OUT)
        SetZoomState(m_nZoomState - 1);
}

void CPreviewView::OnUpdateNumPageChange(CCmdUI* pCmdUI)
{
    CString text;
    // The button names what a click will do: it offers two pages while one is shown, and the
    // reverse.
    text.LoadString(m_nPages == 1 ? AFX_IDS_TWOPAGE : AFX_IDS_ONEPAGE);
    pCmdUI->SetText(text);
    pCmdUI->Enable(m_nZoomState == ZOOM_OUT && m_pPreviewInfo &&
                   m_pPreviewInfo->GetMaxPage() != m_pPreviewInfo->GetMinPage());
}

void CPreviewView::OnUpdateNextPage(CCmdUI* pCmdUI)
{
    const UINT shown = m_nZoomState == ZOOM_OUT ? m_nPages : 1;
    // Compares the last page in sight with the end of the job. With two pages shown from page 4 of
    // 5, 4 + 2 - 1 = 5 is not below 5, so the command is off; with one page shown, 4 is, so it
    // stays on.
    pCmdUI->Enable(m_pPreviewInfo && m_nCurrentPage + shown - 1 < m_pPreviewInfo->GetMaxPage());
}

void CPreviewView::OnUpdatePrevPage(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_pPreviewInfo && m_nCurrentPage > m_pPreviewInfo->GetMinPage());
}

// Uses the same limit as OnZoomIn, so the button is disabled exactly where the command would do
// nothing.
void CPreviewView::OnUpdateZoomIn(CCmdUI* pCmdUI) { pCmdUI->Enable(m_nZoomState < ZOOM_IN); }

void CPreviewView::OnUpdateZoomOut(CCmdUI* pCmdUI) { pCmdUI->Enable(m_nZoomState > ZOOM_OUT); }
