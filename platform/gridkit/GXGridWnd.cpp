#include "GXGridWnd.h"

#include "GXUserSelectRangeImp.h"
#include "afxwin.h"
#include "window/WindowRecord.h"

IMPLEMENT_DYNCREATE(CGXGridWnd, CWnd)

BEGIN_MESSAGE_MAP(CGXGridWnd, CWnd)
    ON_WM_PAINT()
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
    ON_WM_GETDLGCODE()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

CGXGridWnd::CGXGridWnd() { SetGridWnd(this); }

CGXGridWnd::~CGXGridWnd()
{
    // The cell controls' windows are children of this one: they go with the core's controls.
    if (m_hWnd != nullptr && ::IsWindow(m_hWnd))
        DestroyWindow();
}

LPCTSTR CGXGridWnd::RegisterClass(HINSTANCE hInstance)
{
    if (AfxFindWindowClass(GX_GRID_WNDCLASS) == nullptr) {
        WNDCLASS wc{};
        wc.style = CS_GLOBALCLASS | CS_DBLCLKS;
        wc.lpfnWndProc = ::DefWindowProc;
        wc.hInstance = hInstance;
        wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
        wc.lpszClassName = GX_GRID_WNDCLASS;
        if (!::RegisterClass(&wc))
            AfxThrowResourceException();
    }
    return GX_GRID_WNDCLASS;
}

BOOL CGXGridWnd::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID, DWORD dwExStyle)
{
    RegisterClass();
    return CreateEx(dwExStyle, GX_GRID_WNDCLASS, nullptr, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

BOOL CGXGridWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (cs.lpszClass == nullptr)
        cs.lpszClass = RegisterClass();
    return TRUE;
}

void CGXGridWnd::PreSubclassWindow() { SetGridWnd(this); }

void CGXGridWnd::Initialize()
{
    if (m_bInitDone)
        return;
    m_bInitDone = TRUE;
    SetGridWnd(this);
    RegisterDefaultControls();
    OnGridInitialUpdate();
    UpdateScrollbars();
    Invalidate(FALSE);
}

BOOL CGXGridWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (DoCommand(wParam, lParam))
        return TRUE;
    return CWnd::OnCommand(wParam, lParam);
}

void CGXGridWnd::OnPaint()
{
    CPaintDC dc(this);
    DoPaint(&dc);
}

BOOL CGXGridWnd::OnEraseBkgnd(CDC*) { return TRUE; }

void CGXGridWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    DoSize();
}

void CGXGridWnd::OnHScroll(UINT nSBCode, UINT, CScrollBar*) { DoScroll(SB_HORZ, nSBCode); }

void CGXGridWnd::OnVScroll(UINT nSBCode, UINT, CScrollBar*) { DoScroll(SB_VERT, nSBCode); }

BOOL CGXGridWnd::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) { return DoMouseWheel(nFlags, zDelta, pt); }

void CGXGridWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    m_pUserSelectRangeImp->OnLButtonDown(this, nFlags, point);
}

void CGXGridWnd::OnLButtonUp(UINT nFlags, CPoint point) { m_pUserSelectRangeImp->DoLButtonUp(this, nFlags, point); }

void CGXGridWnd::OnLButtonDblClk(UINT nFlags, CPoint point) { DoLButtonDblClk(nFlags, point); }

void CGXGridWnd::OnMouseMove(UINT nFlags, CPoint point) { m_pUserSelectRangeImp->OnMouseMove(this, nFlags, point); }

void CGXGridWnd::OnRButtonDown(UINT nFlags, CPoint point) { DoRButtonDown(nFlags, point); }

void CGXGridWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (!DoKeyDown(nChar, nRepCnt, nFlags))
        CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CGXGridWnd::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (!DoChar(nChar, nRepCnt, nFlags))
        CWnd::OnChar(nChar, nRepCnt, nFlags);
}

UINT CGXGridWnd::OnGetDlgCode() { return DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTTAB; }

void CGXGridWnd::OnSetFocus(CWnd* pOldWnd)
{
    CWnd::OnSetFocus(pOldWnd);
    DoFocusChange(TRUE);
}

void CGXGridWnd::OnKillFocus(CWnd* pNewWnd)
{
    CWnd::OnKillFocus(pNewWnd);
    DoFocusChange(FALSE);
}
