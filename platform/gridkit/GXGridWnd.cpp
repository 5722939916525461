/*
 * Hosts a grid in a plain child window. The window class has no behaviour of its own; messages
 * reach the grid once the framework has subclassed the window, and PreSubclassWindow ties the two
 * together at that point. Initialize then completes the grid and needs an existing window.
 */
#include "GXGridWnd.h"

#include "afxwin.h"
#include "window/WindowRecord.h"

IMPLEMENT_DYNCREATE(CGXGridWnd, CWnd)

BEGIN_MESSAGE_MAP(CGXGridWnd, CGXGridHost<CWnd>)
    ON_WM_PAINT()
    ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

CGXGridWnd::CGXGridWnd() = default;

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
        // CS_GLOBALCLASS lets other modules of the process create the class by name, as dialog
        // templates do; without CS_DBLCLKS no double-click messages would arrive.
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
    // Covers creation without a class name; Create above passes the name itself.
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

void CGXGridWnd::OnPaint()
{
    CPaintDC dc(this);
    DoPaint(&dc);
}

// Keeps a dialog from using the arrow and Tab keys to move between its controls.
UINT CGXGridWnd::OnGetDlgCode() { return DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTTAB; }
