#include "GXGridHost.h"

#include "GXGridView.h"
#include "GXUserSelectRangeImp.h"
#include "afxwin.h"

template <class TBase>
const AFX_MSGMAP* CGXGridHost<TBase>::GetMessageMap() const
{
    return GetThisMessageMap();
}

template <class TBase>
const AFX_MSGMAP* PASCAL CGXGridHost<TBase>::GetThisMessageMap()
{
    using ThisClass = CGXGridHost<TBase>;
    static const AFX_MSGMAP_ENTRY _messageEntries[] = {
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
        {0, 0, 0, 0, nullptr, nullptr}};
    static const AFX_MSGMAP messageMap = {&TBase::GetThisMessageMap, &_messageEntries[0]};
    return &messageMap;
}

template <class TBase>
BOOL CGXGridHost<TBase>::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (DoCommand(wParam, lParam))
        return TRUE;
    return TBase::OnCommand(wParam, lParam);
}

template <class TBase>
BOOL CGXGridHost<TBase>::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

template <class TBase>
void CGXGridHost<TBase>::OnSize(UINT nType, int cx, int cy)
{
    TBase::OnSize(nType, cx, cy);
    DoSize();
}

template <class TBase>
void CGXGridHost<TBase>::OnHScroll(UINT nSBCode, UINT, CScrollBar*)
{
    DoScroll(SB_HORZ, nSBCode);
}

template <class TBase>
void CGXGridHost<TBase>::OnVScroll(UINT nSBCode, UINT, CScrollBar*)
{
    DoScroll(SB_VERT, nSBCode);
}

template <class TBase>
BOOL CGXGridHost<TBase>::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    return DoMouseWheel(nFlags, zDelta, pt);
}

template <class TBase>
void CGXGridHost<TBase>::OnLButtonDown(UINT nFlags, CPoint point)
{
    m_pUserSelectRangeImp->OnLButtonDown(this, nFlags, point);
}

template <class TBase>
void CGXGridHost<TBase>::OnLButtonUp(UINT nFlags, CPoint point)
{
    m_pUserSelectRangeImp->DoLButtonUp(this, nFlags, point);
}

template <class TBase>
void CGXGridHost<TBase>::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    DoLButtonDblClk(nFlags, point);
}

template <class TBase>
void CGXGridHost<TBase>::OnMouseMove(UINT nFlags, CPoint point)
{
    m_pUserSelectRangeImp->OnMouseMove(this, nFlags, point);
}

template <class TBase>
void CGXGridHost<TBase>::OnRButtonDown(UINT nFlags, CPoint point)
{
    DoRButtonDown(nFlags, point);
}

template <class TBase>
void CGXGridHost<TBase>::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (!DoKeyDown(nChar, nRepCnt, nFlags))
        TBase::OnKeyDown(nChar, nRepCnt, nFlags);
}

template <class TBase>
void CGXGridHost<TBase>::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (!DoChar(nChar, nRepCnt, nFlags))
        TBase::OnChar(nChar, nRepCnt, nFlags);
}

template <class TBase>
void CGXGridHost<TBase>::OnSetFocus(CWnd* pOldWnd)
{
    TBase::OnSetFocus(pOldWnd);
    DoFocusChange(TRUE);
    DoFocusEntered(pOldWnd);
}

template <class TBase>
void CGXGridHost<TBase>::OnKillFocus(CWnd* pNewWnd)
{
    TBase::OnKillFocus(pNewWnd);
    DoFocusChange(FALSE);
    DoFocusLeft(pNewWnd);
}

template class CGXGridHost<CWnd>;
template class CGXGridHost<CGXView>;
