/*
 * Wraps the tool-bar control as a control bar that can be docked, and keeps no button list of its
 * own: each query or change goes to the control through a borrowed CToolBarCtrl. Style changes
 * read a button, alter it and write it back through one routine that skips unchanged buttons,
 * which keeps idle updates cheap. Loading from a resource sets sizes, then buttons, then images,
 * an order that matters because the image step passes on the button count. Layout asks the control
 * for its extent, and changes that may affect the size ask the dock site for a delayed layout.
 */
#include "bars/ToolBar.h"

#include "bars/ToolBarWindow.h"
#include "gdi/Bitmap.h"
#include "resources/ResourceTables.h"
#include "window/CmdUI.h"
#include "window/FrameWnd.h"

#include <vector>

IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

BEGIN_MESSAGE_MAP(CToolBar, CControlBar)
    ON_WM_MOUSEMOVE()
    ON_WM_NCDESTROY()
END_MESSAGE_MAP()

namespace {

// Extra margin at the leading end of the bar, left or top, where the gripper is drawn.
constexpr int kGripperRoom = 8;

// A tool-bar button being updated from its command's handlers.
class CToolCmdUI : public CCmdUI {
public:
    void Enable(BOOL bOn) override
    {
        // Tells the command-UI base that a handler has decided the state, so the button is not
        // disabled for want of one.
        m_bEnableChanged = TRUE;
        auto* pBar = static_cast<CToolBar*>(m_pOther);
        UINT nOld = pBar->GetButtonStyle(static_cast<int>(m_nIndex));
        UINT nNew = nOld & ~TBBS_DISABLED;
        if (!bOn)
            nNew = (nNew | TBBS_DISABLED) & ~TBBS_PRESSED;
        // Writing a style back removes and reinserts the button, so it is done only on a real
        // change; otherwise each idle pass would redraw the bar.
        if (nNew != nOld)
            pBar->SetButtonStyle(static_cast<int>(m_nIndex), nNew);
    }
    void SetCheck(int nCheck) override
    {
        auto* pBar = static_cast<CToolBar*>(m_pOther);
        UINT nOld = pBar->GetButtonStyle(static_cast<int>(m_nIndex));
        // Both state bits are cleared first, so a button cannot end up checked and indeterminate
        // together. Any value but 1 and 2 means unchecked.
        UINT nNew = nOld & ~(TBBS_CHECKED | TBBS_INDETERMINATE);
        if (nCheck == 1)
            nNew |= TBBS_CHECKED;
        else if (nCheck == 2)
            nNew |= TBBS_INDETERMINATE;
        // Set even when unchecking: the first SetCheck from a handler turns a plain push button
        // into a check button, and it remains one.
        nNew |= TBBS_CHECKBOX;
        if (nNew != nOld)
            pBar->SetButtonStyle(static_cast<int>(m_nIndex), nNew);
    }
    void SetRadio(BOOL bOn) override { SetCheck(bOn ? 1 : 0); }
    // Handlers often set text meant for a menu item with the same command; a button ignores it.
    void SetText(LPCTSTR) override {}
};

// Flipping the enabled bit makes 0 the style of a plain enabled button. State 0x04 (enabled) reads
// as 0, state 0 as TBBS_DISABLED, and enabled plus checked, 0x05, as TBBS_CHECKED. setStyle flips
// the bit back, so the two must stay exact inverses.
UINT styleOf(const TBBUTTON& b) { return b.fsStyle | (static_cast<UINT>(b.fsState ^ TBSTATE_ENABLED) << 16); }

void setStyle(TBBUTTON& b, UINT nStyle)
{
    b.fsStyle = static_cast<BYTE>(LOWORD(nStyle));
    b.fsState = static_cast<BYTE>((HIWORD(nStyle) & 0xFF) ^ TBSTATE_ENABLED);
}

}  // namespace

CToolBar::CToolBar()
{
    m_cxLeftBorder = m_cxRightBorder = 1;
    m_cyTopBorder = m_cyBottomBorder = 1;
}

// The member control merely borrows the bar's window handle. Clearing it keeps the member's own
// destructor from destroying that window.
CToolBar::~CToolBar() { m_ctl.m_hWnd = nullptr; }

BOOL CToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    // The rectangle carries four border widths, not corners. Passing the current borders keeps
    // them, where CreateEx's default argument would reset them to zero.
    return CreateEx(pParentWnd, 0, dwStyle, CRect(m_cxLeftBorder, m_cyTopBorder, m_cxRightBorder, m_cyBottomBorder), nID);
}

BOOL CToolBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders, UINT nID)
{
    AfxRegisterToolBarClass();
    SetBorders(rcBorders);
    // The bar style CBRS_TOOLTIPS means nothing to the control, which needs its own style bit at
    // creation.
    if (dwStyle & CBRS_TOOLTIPS)
        dwCtrlStyle |= TBSTYLE_TOOLTIPS;
    if (!CreateBar(TOOLBARCLASSNAME, nullptr, dwStyle, dwCtrlStyle, CRect(0, 0, 0, 0), pParentWnd, nID))
        return FALSE;
    // Comes after CreateBar, because the margins are sent to the control's window.
    ApplyMargins();
    if (m_pDockSite)
        m_pDockSite->DelayRecalcLayout();
    return TRUE;
}

void CToolBar::ApplyMargins()
{
    const bool gripper = (m_dwStyle & CBRS_GRIPPER) != 0;
    RECT margins{m_cxLeftBorder, m_cyTopBorder, m_cxRightBorder, m_cyBottomBorder};
    // With borders of 1, a horizontal bar with a gripper gets a left margin of 9 and a vertical
    // one a top margin of 9; the other three sides stay at 1.
    if (gripper)
        (IsHorz() ? margins.left : margins.top) += kGripperRoom;
    AfxToolBarSetMargins(m_hWnd, margins, gripper);
}

void CToolBar::SetSizes(SIZE sizeButton, SIZE sizeImage)
{
    CToolBarCtrl& ctl = GetToolBarCtrl();
    ctl.SetBitmapSize(CSize(sizeImage));
    ctl.SetButtonSize(CSize(sizeButton));
    Invalidate();
    if (m_pDockSite)
        m_pDockSite->DelayRecalcLayout();
}

// A failure part way is not undone: when the bitmap cannot be loaded, the result is FALSE but the
// new sizes and buttons stay.
BOOL CToolBar::LoadToolBar(LPCTSTR lpszResourceName)
{
    afxres::ToolBarTemplate toolBar;
    if (!afxres::LoadFromChain(lpszResourceName, toolBar))
        return FALSE;
    std::vector<UINT> ids(toolBar.commands.begin(), toolBar.commands.end());
    // The 7 is the frame around an image: 16 by 15 images give 23 by 22 buttons.
    SetSizes(CSize(toolBar.buttonWidth + 7, toolBar.buttonHeight + 7), CSize(toolBar.buttonWidth, toolBar.buttonHeight));
    if (!SetButtons(ids.data(), static_cast<int>(ids.size())))
        return FALSE;
    return LoadBitmap(lpszResourceName);
}

BOOL CToolBar::LoadBitmap(LPCTSTR lpszResourceName)
{
    if (!IS_INTRESOURCE(lpszResourceName)) {
        // A picture named by text: the bar keeps a copy of its images.
        CBitmap bitmap;
        return bitmap.LoadBitmap(lpszResourceName) && SetBitmap(static_cast<HBITMAP>(bitmap.GetSafeHandle()));
    }
    // A numbered resource is passed on as module and id, and the control loads it itself.
    HINSTANCE hInst = AfxFindResourceHandle(lpszResourceName, RT_BITMAP);
    return SetImageWell(hInst, reinterpret_cast<UINT_PTR>(lpszResourceName));
}

BOOL CToolBar::SetBitmap(HBITMAP hbmImageWell)
{
    // A null instance tells the control that the second value is a bitmap handle and not a
    // resource id.
    return SetImageWell(nullptr, reinterpret_cast<UINT_PTR>(hbmImageWell));
}

BOOL CToolBar::SetImageWell(HINSTANCE hInst, UINT_PTR nID)
{
    // A bar has one strip of images: a new one replaces the old.
    if (m_bHasImageWell) {
        // The old instance and id tell the control which strip to replace. The count is the number
        // of buttons, separators included, so it can be higher than the number of images.
        TBREPLACEBITMAP replace{m_hInstImageWell, m_nIDImageWell, hInst, nID, GetCount()};
        if (!SendMessage(TB_REPLACEBITMAP, 0, reinterpret_cast<LPARAM>(&replace)))
            return FALSE;
    } else {
        TBADDBITMAP add{hInst, nID};
        // TB_ADDBITMAP answers with the index of the first new image, where 0 is a success, so the
        // test is for a negative value.
        if (SendMessage(TB_ADDBITMAP, static_cast<WPARAM>(GetCount()), reinterpret_cast<LPARAM>(&add)) < 0)
            return FALSE;
    }
    // Recorded after the control has accepted the strip, so a failed change leaves these fields
    // naming the one it still holds.
    m_hInstImageWell = hInst;
    m_nIDImageWell = nID;
    m_bHasImageWell = TRUE;
    Invalidate();
    return TRUE;
}

BOOL CToolBar::SetButtons(const UINT* lpIDArray, int nIDCount)
{
    // Checked before the old buttons are deleted, so a bad count leaves the bar as it was. A count
    // of zero is valid and empties the bar.
    if (nIDCount < 0)
        return FALSE;
    CToolBarCtrl& ctl = GetToolBarCtrl();
    while (ctl.GetButtonCount() > 0)
        ctl.DeleteButton(0);
    std::vector<TBBUTTON> buttons(static_cast<size_t>(nIDCount));
    int iImage = 0;
    for (int i = 0; i < nIDCount; ++i) {
        TBBUTTON& b = buttons[static_cast<size_t>(i)];
        b = TBBUTTON{};
        // Without an id array each entry becomes 0, which is ID_SEPARATOR, so the branch below
        // makes it a separator.
        b.idCommand = lpIDArray ? static_cast<int>(lpIDArray[i]) : 0;
        if (b.idCommand == ID_SEPARATOR) {
            b.fsStyle = TBSTYLE_SEP;
            continue;
        }
        b.fsStyle = TBSTYLE_BUTTON;
        b.fsState = TBSTATE_ENABLED;
        // Separators use up no image: ids 101, ID_SEPARATOR, 102 give image 0, none, and image 1.
        // The strip must therefore hold no blank picture for a separator.
        b.iBitmap = iImage++;
    }
    if (nIDCount > 0 && !ctl.AddButtons(nIDCount, buttons.data()))
        return FALSE;
    if (m_pDockSite)
        m_pDockSite->DelayRecalcLayout();
    return TRUE;
}

int CToolBar::GetCount() const { return GetToolBarCtrl().GetButtonCount(); }

int CToolBar::CommandToIndex(UINT nIDFind) const { return static_cast<int>(GetToolBarCtrl().CommandToIndex(nIDFind)); }

void CToolBar::GetButton(int nIndex, TBBUTTON* pButton) const
{
    *pButton = TBBUTTON{};
    // The structure is zeroed first, so an index the control rejects leaves id 0, and its style
    // then reads as TBBS_DISABLED.
    GetToolBarCtrl().GetButton(nIndex, pButton);
}

// Replaces the button by deleting it and inserting the new one at the same index, which leaves the
// other buttons' indexes unchanged. An index the control does not know is ignored.
void CToolBar::SetButton(int nIndex, const TBBUTTON& button)
{
    TBBUTTON old{};
    CToolBarCtrl& ctl = GetToolBarCtrl();
    if (!ctl.GetButton(nIndex, &old))
        return;
    if (old.idCommand == button.idCommand && old.fsStyle == button.fsStyle && old.fsState == button.fsState &&
        old.iBitmap == button.iBitmap)
        return;
    TBBUTTON copy = button;
    ctl.DeleteButton(nIndex);
    ctl.InsertButton(nIndex, &copy);
    // A separator's width moves the buttons after it and may change the bar's size.
    if (m_pDockSite && (old.fsStyle & TBSTYLE_SEP || button.fsStyle & TBSTYLE_SEP))
        m_pDockSite->DelayRecalcLayout();
}

UINT CToolBar::GetItemID(int nIndex) const
{
    TBBUTTON b;
    GetButton(nIndex, &b);
    return static_cast<UINT>(b.idCommand);
}

void CToolBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    if (!GetToolBarCtrl().GetItemRect(nIndex, lpRect))
        *lpRect = RECT{0, 0, 0, 0};
}

UINT CToolBar::GetButtonStyle(int nIndex) const
{
    TBBUTTON b;
    GetButton(nIndex, &b);
    return styleOf(b);
}

void CToolBar::SetButtonStyle(int nIndex, UINT nStyle)
{
    // Reads the whole button first, so its id, image and other fields survive the style change.
    TBBUTTON b;
    GetButton(nIndex, &b);
    setStyle(b, nStyle);
    SetButton(nIndex, b);
}

void CToolBar::GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const
{
    TBBUTTON b;
    GetButton(nIndex, &b);
    nID = static_cast<UINT>(b.idCommand);
    nStyle = styleOf(b);
    iImage = b.iBitmap;
}

void CToolBar::SetButtonInfo(int nIndex, UINT nID, UINT nStyle, int iImage)
{
    TBBUTTON b;
    GetButton(nIndex, &b);
    b.idCommand = static_cast<int>(nID);
    b.iBitmap = iImage;
    setStyle(b, nStyle);
    SetButton(nIndex, b);
}

CToolBarCtrl& CToolBar::GetToolBarCtrl() const
{
    // The handle is copied on each call, so the wrapper follows the bar's window when it is
    // created or destroyed. The object is shared and must not be used to destroy or detach the
    // window.
    m_ctl.m_hWnd = m_hWnd;
    return m_ctl;
}

CSize CToolBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    // Direction and margins are set first because the extent measured next depends on both.
    AfxToolBarSetVertical(m_hWnd, !bHorz);
    ApplyMargins();
    CSize size = AfxToolBarExtent(m_hWnd);
    if (bStretch)
        (bHorz ? size.cx : size.cy) = 32767;
    return size;
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    CToolCmdUI state;
    state.m_pOther = this;
    state.m_nIndexMax = static_cast<UINT>(GetCount());
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        // Read afresh for each index, since a handler run for an earlier button may have changed
        // this one.
        TBBUTTON b;
        GetButton(static_cast<int>(state.m_nIndex), &b);
        // A separator has no command to route; its place may be covered by a window, which
        // UpdateDialogControls updates below.
        if (b.fsStyle & TBSTYLE_SEP)
            continue;
        state.m_nID = static_cast<UINT>(b.idCommand);
        state.DoUpdate(pTarget, bDisableIfNoHndler);
    }
    // The windows placed on the bar (combo boxes) follow their ids' handlers too.
    UpdateDialogControls(pTarget, bDisableIfNoHndler);
}

void CToolBar::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_dwStyle & CBRS_FLYBY) {
        POINT pt = point;
        int hit = GetToolBarCtrl().HitTest(&pt);
        // HitTest gives a negative value over separators and outside the buttons; -1 then takes
        // the place of a command id, so no button's prompt is asked for.
        SetStatusText(hit >= 0 ? static_cast<INT_PTR>(GetItemID(hit)) : -1);
    }
    CControlBar::OnMouseMove(nFlags, point);
}

void CToolBar::OnNcDestroy()
{
    // Cleared before the base handler runs, since that call may end with the bar object deleted,
    // after which no member may be touched.
    m_ctl.m_hWnd = nullptr;
    CControlBar::OnNcDestroy();
}
