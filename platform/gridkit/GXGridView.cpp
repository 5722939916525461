#include "GXGridView.h"

#include "GXUserSelectRangeImp.h"
#include "afxres.h"
#include "afxwin.h"

IMPLEMENT_DYNAMIC(CGXView, CView)

CGXView::CGXView() = default;

CGXView::~CGXView() = default;

IMPLEMENT_DYNCREATE(CGXGridView, CGXView)

BEGIN_MESSAGE_MAP(CGXGridView, CGXView)
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_MOUSEWHEEL()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSEMOVE()
    ON_WM_RBUTTONDOWN()
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_COMMAND(ID_FILE_PRINT, CView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_DIRECT, CView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, CView::OnFilePrintPreview)
    ON_COMMAND(ID_EDIT_COPY, OnEditCopy)
    ON_COMMAND(ID_EDIT_CUT, OnEditCut)
    ON_COMMAND(ID_EDIT_PASTE, OnEditPaste)
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, OnUpdateEditCopy)
    ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, OnUpdateEditCut)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, OnUpdateEditPaste)
END_MESSAGE_MAP()

CGXGridView::CGXGridView() { SetGridWnd(this); }

CGXGridView::~CGXGridView() = default;

BOOL CGXGridView::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style |= WS_HSCROLL | WS_VSCROLL;
    return CGXView::PreCreateWindow(cs);
}

void CGXGridView::OnInitialUpdate()
{
    CGXView::OnInitialUpdate();
    if (m_bInitDone)
        return;
    m_bInitDone = TRUE;
    SetGridWnd(this);
    RegisterDefaultControls();
    OnGridInitialUpdate();
    UpdateScrollbars();
}

void CGXGridView::OnDraw(CDC* pDC) { DoPaint(pDC); }

BOOL CGXGridView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (DoCommand(wParam, lParam))
        return TRUE;
    return CGXView::OnCommand(wParam, lParam);
}

BOOL CGXGridView::OnEraseBkgnd(CDC*) { return TRUE; }

void CGXGridView::OnSize(UINT nType, int cx, int cy)
{
    CGXView::OnSize(nType, cx, cy);
    DoSize();
}

void CGXGridView::OnHScroll(UINT nSBCode, UINT, CScrollBar*) { DoScroll(SB_HORZ, nSBCode); }

void CGXGridView::OnVScroll(UINT nSBCode, UINT, CScrollBar*) { DoScroll(SB_VERT, nSBCode); }

BOOL CGXGridView::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) { return DoMouseWheel(nFlags, zDelta, pt); }

void CGXGridView::OnLButtonDown(UINT nFlags, CPoint point)
{
    m_pUserSelectRangeImp->OnLButtonDown(this, nFlags, point);
}

void CGXGridView::OnLButtonUp(UINT nFlags, CPoint point) { m_pUserSelectRangeImp->DoLButtonUp(this, nFlags, point); }

void CGXGridView::OnLButtonDblClk(UINT nFlags, CPoint point) { DoLButtonDblClk(nFlags, point); }

void CGXGridView::OnMouseMove(UINT nFlags, CPoint point) { m_pUserSelectRangeImp->OnMouseMove(this, nFlags, point); }

void CGXGridView::OnRButtonDown(UINT nFlags, CPoint point) { DoRButtonDown(nFlags, point); }

void CGXGridView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (!DoKeyDown(nChar, nRepCnt, nFlags))
        CGXView::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CGXGridView::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (!DoChar(nChar, nRepCnt, nFlags))
        CGXView::OnChar(nChar, nRepCnt, nFlags);
}

void CGXGridView::OnSetFocus(CWnd* pOldWnd)
{
    CGXView::OnSetFocus(pOldWnd);
    DoFocusChange(TRUE);
}

void CGXGridView::OnKillFocus(CWnd* pNewWnd)
{
    CGXView::OnKillFocus(pNewWnd);
    DoFocusChange(FALSE);
}

BOOL CGXGridView::OnPreparePrinting(CPrintInfo* pInfo) { return DoPreparePrinting(pInfo); }

void CGXGridView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) { OnGridBeginPrinting(pDC, pInfo); }

void CGXGridView::OnPrint(CDC* pDC, CPrintInfo* pInfo) { OnGridPrint(pDC, pInfo); }

void CGXGridView::OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) { OnGridEndPrinting(pDC, pInfo); }

void CGXGridView::OnEditCopy() { Copy(); }

void CGXGridView::OnEditCut() { Cut(); }

void CGXGridView::OnEditPaste() { Paste(); }

void CGXGridView::OnUpdateEditCopy(CCmdUI* pCmdUI) { pCmdUI->Enable(CanCopy()); }

void CGXGridView::OnUpdateEditCut(CCmdUI* pCmdUI) { pCmdUI->Enable(!IsReadOnly() && CanCopy()); }

void CGXGridView::OnUpdateEditPaste(CCmdUI* pCmdUI) { pCmdUI->Enable(CanPaste()); }
