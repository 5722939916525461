/*
 * Sizes a borderless top-most pop-up to the splash bitmap and copies that bitmap to the window on
 * a paint message. Create has to succeed first, since OnPaint relies on the bitmap and the size it
 * stores.
 */
#include "shell/SplashWnd.h"

namespace {
const UINT kSplashBitmap = 226;
}  // namespace

BEGIN_MESSAGE_MAP(CSplashWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_TIMER()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CSplashWnd::CSplashWnd() = default;

CSplashWnd::~CSplashWnd()
{
    if (m_hWnd)
        DestroyWindow();
}

BOOL CSplashWnd::Create(CWnd* pParentWnd)
{
    if (!m_bitmap.LoadBitmap(kSplashBitmap))
        return FALSE;
    BITMAP bm{};
    m_bitmap.GetBitmap(&bm);
    m_nBitmapWidth = bm.bmWidth;
    m_nBitmapHeight = bm.bmHeight;
    LPCTSTR windowClass =
        AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, ::LoadCursor(nullptr, IDC_ARROW), nullptr, nullptr);
    CRect parent(0, 0, 0, 0);
    if (pParentWnd)
        pParentWnd->GetWindowRect(&parent);
    // A parent 1920 wide and a bitmap 400 wide give x = 760.
    const int x = (parent.Width() - m_nBitmapWidth) / 2;
    const int y = (parent.Height() - m_nBitmapHeight) / 2;
    return CreateEx(WS_EX_TOPMOST, windowClass, "", WS_POPUP | WS_VISIBLE, x, y, m_nBitmapWidth, m_nBitmapHeight,
                    nullptr, nullptr);
}

void CSplashWnd::OnPaint()
{
    CPaintDC dc(this);
    CDC memory;
    if (!memory.CreateCompatibleDC(&dc))
        return;
    CBitmap* pOld = memory.SelectObject(&m_bitmap);
    dc.BitBlt(0, 0, m_nBitmapWidth, m_nBitmapHeight, &memory, 0, 0, SRCCOPY);
    // The old bitmap goes back before memory is destroyed, so m_bitmap is free to be selected
    // again at the next paint.
    memory.SelectObject(pOld);
}

void CSplashWnd::OnTimer(UINT_PTR) { ::CloseWindow(m_hWnd); }

void CSplashWnd::OnLButtonDown(UINT, CPoint) { ::CloseWindow(m_hWnd); }
