/*
 * Keeps a list of panes and mirrors it into the status-bar control by messages. The bar's own list
 * is the master copy: setters change a pane there, then send its text, or recompute the panes'
 * edges and send them with all texts. On idle, a command-UI object points at one indicator pane
 * after another and turns the handlers' Enable and SetCheck calls into pane style bits. The
 * window's text messages are redirected to the first ID_SEPARATOR pane, so setting the bar's
 * window text changes the message pane.
 */
#include "bars/StatusBar.h"

#include "bars/StatusBarWindow.h"
#include "window/CmdUI.h"
#include "window/FrameResources.h"
#include "window/FrameWnd.h"
#include "win32/Input.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

BEGIN_MESSAGE_MAP(CStatusBar, CControlBar)
    ON_WM_SIZE()
    ON_MESSAGE(WM_SETTEXT, OnSetText)
    ON_MESSAGE(WM_GETTEXT, OnGetText)
    ON_MESSAGE(WM_GETTEXTLENGTH, OnGetTextLength)
END_MESSAGE_MAP()

namespace {

// Added once to each pane's text width. The control insets the text 3 from the left and stops it
// short of the right border, so a 30-wide text gets a 36-wide pane with 31 left for drawing.
constexpr int kPanePadding = 6;   // a pane's border and indent around its text
// Must equal the control's own kPaneGap: the control gets right edges alone and works out each
// left edge from the previous right edge plus that gap.
constexpr int kGapBetweenPanes = 2;

}  // namespace

// A pane being updated from its indicator's handlers: disabled panes show no text.
class CStatusCmdUI : public CCmdUI {
public:
    void Enable(BOOL bOn) override
    {
        // Records that a handler has decided the enabled state, which the command-UI base looks at
        // when it considers disabling an item without a handler.
        m_bEnableChanged = TRUE;
        auto* pBar = static_cast<CStatusBar*>(m_pOther);
        UINT nStyle = pBar->GetPaneStyle(static_cast<int>(m_nIndex)) & ~SBPS_DISABLED;
        // SetPaneStyle returns at once when the style is unchanged, so repeating this on every
        // idle pass does not redraw the bar.
        pBar->SetPaneStyle(static_cast<int>(m_nIndex), bOn ? nStyle : nStyle | SBPS_DISABLED);
    }
    // A pane has no check mark, so checked shows as a raised border. Any nonzero value counts, the
    // indeterminate 2 included.
    void SetCheck(int nCheck) override
    {
        auto* pBar = static_cast<CStatusBar*>(m_pOther);
        UINT nStyle = pBar->GetPaneStyle(static_cast<int>(m_nIndex)) & ~SBPS_POPOUT;
        pBar->SetPaneStyle(static_cast<int>(m_nIndex), nCheck ? nStyle | SBPS_POPOUT : nStyle);
    }
    void SetRadio(BOOL bOn) override { SetCheck(bOn ? 1 : 0); }
    void SetText(LPCTSTR lpszText) override
    {
        // Replaces the text but not the pane's width, which stays as SetIndicators or SetPaneInfo
        // left it.
        static_cast<CStatusBar*>(m_pOther)->SetPaneText(static_cast<int>(m_nIndex), lpszText);
    }
};

CStatusBar::CStatusBar()
{
    m_cxLeftBorder = 0;
    m_cxRightBorder = 0;
    // The side borders enter the edge calculation in UpdateAllPanes, the top and bottom ones the
    // height in CalcFixedLayout.
    m_cyTopBorder = 2;
    m_cyBottomBorder = 0;
}

CStatusBar::~CStatusBar() = default;

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) { return CreateEx(pParentWnd, 0, dwStyle, nID); }

BOOL CStatusBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, UINT nID)
{
    // The window class has to exist before CreateBar names it. The window starts with an empty
    // rectangle and gets its size from the dock site's delayed layout.
    AfxRegisterStatusBarClass();
    if (!CreateBar(STATUSCLASSNAME, nullptr, dwStyle, dwCtrlStyle, CRect(0, 0, 0, 0), pParentWnd, nID))
        return FALSE;
    if (m_pDockSite)
        m_pDockSite->DelayRecalcLayout();
    return TRUE;
}

int CStatusBar::TextWidth(LPCTSTR lpszText) const { return AfxBarTextExtent(AfxBarFont(m_hWnd), lpszText).cx; }

// Replaces the whole list, so texts, styles and widths set on earlier panes are lost. A missing
// string does not stop the loop: that pane stays empty with zero text width, the others are still
// built, and the result is FALSE.
BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount)
{
    if (nIDCount < 0 || (nIDCount > 0 && !lpIDArray))
        return FALSE;
    m_panes.assign(static_cast<size_t>(nIDCount), Pane{});
    BOOL bResult = TRUE;
    for (int i = 0; i < nIDCount; ++i) {
        Pane& pane = m_panes[static_cast<size_t>(i)];
        pane.nID = lpIDArray[i];
        if (pane.nID == ID_SEPARATOR) {
            // A free text pane: a quarter of the screen; the first one is the message pane.
            pane.cxText = ::GetSystemMetrics(SM_CXSCREEN) / 4;
            if (i == 0)
                pane.nStyle |= SBPS_STRETCH | SBPS_NOBORDERS;
            continue;
        }
        if (!AfxLoadResourceString(pane.nID, pane.strText)) {
            bResult = FALSE;
            continue;
        }
        pane.cxText = TextWidth(pane.strText);
    }
    // One refresh after the loop, when all the widths are known, since each pane's edge depends on
    // the panes before it.
    UpdateAllPanes(TRUE, TRUE);
    return bResult;
}

// The first match wins when ids repeat. The window-text handlers rely on this: looking up
// ID_SEPARATOR gives the leftmost text pane, or -1 when there is none.
int CStatusBar::CommandToIndex(UINT nIDFind) const
{
    for (size_t i = 0; i < m_panes.size(); ++i)
        if (m_panes[i].nID == nIDFind)
            return static_cast<int>(i);
    return -1;
}

// An index out of range gives 0, the same value as ID_SEPARATOR, so check the index first where
// the difference matters.
UINT CStatusBar::GetItemID(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_panes[static_cast<size_t>(nIndex)].nID : 0;
}

void CStatusBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    *lpRect = RECT{0, 0, 0, 0};
    // The rectangle is cleared beforehand, so it stays empty for an index out of range.
    if (nIndex >= 0 && nIndex < GetCount())
        ::SendMessage(m_hWnd, SB_GETRECT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpRect));
}

void CStatusBar::GetPaneText(int nIndex, CString& rString) const { rString = GetPaneText(nIndex); }

// Returns the stored text even while the pane is disabled and shows nothing.
CString CStatusBar::GetPaneText(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_panes[static_cast<size_t>(nIndex)].strText : CString();
}

BOOL CStatusBar::SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL bUpdate)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return FALSE;
    Pane& pane = m_panes[static_cast<size_t>(nIndex)];
    CString text = lpszNewText ? lpszNewText : "";
    // Handlers tend to set the same text on each idle pass; stopping here avoids a needless
    // repaint. A null text was turned into an empty one just above.
    if (pane.strText == text)
        return TRUE;
    pane.strText = text;
    SendPaneText(nIndex);
    if (bUpdate) {
        CRect rect;
        GetItemRect(nIndex, &rect);
        InvalidateRect(&rect, TRUE);
    }
    return TRUE;
}

// For an index out of range all three outputs are set to zero, so callers do not read
// uninitialised values.
void CStatusBar::GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const
{
    if (nIndex < 0 || nIndex >= GetCount()) {
        nID = nStyle = 0;
        cxWidth = 0;
        return;
    }
    const Pane& pane = m_panes[static_cast<size_t>(nIndex)];
    nID = pane.nID;
    nStyle = pane.nStyle;
    cxWidth = pane.cxText;
}

void CStatusBar::SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return;
    Pane& pane = m_panes[static_cast<size_t>(nIndex)];
    // The id is stored outside the change test because it affects neither layout nor drawing;
    // style and width do, and they bring a full refresh.
    pane.nID = nID;
    const BOOL bChanged = pane.nStyle != nStyle || pane.cxText != cxWidth;
    pane.nStyle = nStyle;
    pane.cxText = std::max(0, cxWidth);
    if (bChanged)
        UpdateAllPanes(TRUE, TRUE);
}

UINT CStatusBar::GetPaneStyle(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_panes[static_cast<size_t>(nIndex)].nStyle : 0;
}

void CStatusBar::SetPaneStyle(int nIndex, UINT nStyle)
{
    if (nIndex < 0 || nIndex >= GetCount() || m_panes[static_cast<size_t>(nIndex)].nStyle == nStyle)
        return;
    // The whole bar is laid out again, not just this pane: turning SBPS_STRETCH on or off moves
    // the edges of other panes too.
    m_panes[static_cast<size_t>(nIndex)].nStyle = nStyle;
    UpdateAllPanes(TRUE, TRUE);
}

void CStatusBar::SendPaneText(int nIndex)
{
    const Pane& pane = m_panes[static_cast<size_t>(nIndex)];
    // The part number travels in the low byte and the drawing flags in the high byte of the same
    // word: pane 2 without borders is sent as 0x0102. SBPS_DISABLED and SBPS_STRETCH mean nothing
    // to the control and are masked off.
    UINT flags = pane.nStyle & (SBT_NOBORDERS | SBT_POPOUT);
    // Disabling blanks the text sent to the control but leaves strText alone, so enabling the pane
    // brings the text back.
    LPCTSTR text = (pane.nStyle & SBPS_DISABLED) ? "" : static_cast<LPCTSTR>(pane.strText);
    ::SendMessage(m_hWnd, SB_SETTEXT, static_cast<WPARAM>(nIndex) | flags, reinterpret_cast<LPARAM>(text));
}

void CStatusBar::UpdateAllPanes(BOOL bUpdateRects, BOOL bUpdateText)
{
    if (!::IsWindow(m_hWnd) || m_panes.empty())
        return;
    if (bUpdateRects) {
        // Fixed panes as wide as their text; stretching panes share what is left.
        CRect client;
        GetClientRect(&client);
        // Sums what all panes need at their minimum width. A stretching pane counts its own text
        // width here as well, and its share of the spare room comes on top.
        int fixed = m_cxLeftBorder + m_cxRightBorder;
        int stretching = 0;
        for (const Pane& pane : m_panes) {
            fixed += pane.cxText + kPanePadding + kGapBetweenPanes;
            if (pane.nStyle & SBPS_STRETCH)
                ++stretching;
        }
        // The sum counted a gap after the last pane, which is given back here. With a client 400
        // wide, no side borders, a stretching pane of text width 100 and an indicator of 30: fixed
        // is 108 + 38 = 146 and extra is 256. The right edges come out as 106 + 256 = 362 and 364
        // + 36 = 400, flush with the bar's end.
        int extra = std::max(0, static_cast<int>(client.Width()) - fixed + kGapBetweenPanes);
        std::vector<int> rights;
        int right = m_cxLeftBorder;
        for (const Pane& pane : m_panes) {
            right += pane.cxText + kPanePadding;
            if ((pane.nStyle & SBPS_STRETCH) && stretching > 0) {
                // Dividing by the stretching panes still to come hands out the remainder too: 5
                // spare pixels over two panes become 2 and then 3.
                int share = extra / stretching;
                right += share;
                extra -= share;
                --stretching;
            }
            rights.push_back(right);
            right += kGapBetweenPanes;
        }
        ::SendMessage(m_hWnd, SB_SETPARTS, rights.size(), reinterpret_cast<LPARAM>(rights.data()));
    }
    // Texts follow the edges because the control refuses a text for a part it does not have yet.
    if (bUpdateText)
        for (int i = 0; i < GetCount(); ++i)
            SendPaneText(i);
    Invalidate();
}

CSize CStatusBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    CSize size = CControlBar::CalcFixedLayout(bStretch, bHorz);
    // The height follows the font and ignores the base class's value: with a top border of 2 and a
    // text height of 13 it is 2 + 0 + 13 + 7 = 22.
    size.cy = m_cyTopBorder + m_cyBottomBorder + AfxBarTextHeight(AfxBarFont(m_hWnd)) + 2 * 3 + 1;
    return size;
}

void CStatusBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    // Indicators are never disabled only for want of a handler.
    CStatusCmdUI state;
    state.m_pOther = this;
    state.m_nIndexMax = static_cast<UINT>(GetCount());
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        state.m_nID = m_panes[state.m_nIndex].nID;
        // Text panes have no command behind them; routing them would let a handler lookup for id 0
        // touch the message pane.
        if (state.m_nID != ID_SEPARATOR)
            state.DoUpdate(pTarget, FALSE);
    }
    // The caller's disable flag applies here alone, to the child controls placed on the bar.
    UpdateDialogControls(pTarget, bDisableIfNoHndler);
}

void CStatusBar::OnSize(UINT nType, int cx, int cy)
{
    CControlBar::OnSize(nType, cx, cy);
    // New width, new edges; the texts are unchanged and the control keeps them when its parts are
    // set again.
    UpdateAllPanes(TRUE, FALSE);
}

LRESULT CStatusBar::OnSetText(WPARAM, LPARAM lParam)
{
    // The window text is the message pane's.
    int nIndex = CommandToIndex(ID_SEPARATOR);
    if (nIndex < 0)
        return -1;
    return SetPaneText(nIndex, reinterpret_cast<LPCTSTR>(lParam)) ? TRUE : -1;
}

LRESULT CStatusBar::OnGetText(WPARAM wParam, LPARAM lParam)
{
    int nIndex = CommandToIndex(ID_SEPARATOR);
    CString text = nIndex >= 0 ? GetPaneText(nIndex) : CString();
    auto max = static_cast<size_t>(wParam);
    if (!lParam || max == 0)
        return 0;
    // Leaves room for the terminator and returns the count without it: "Ready" into a 4-byte
    // buffer gives "Rea" and 3.
    size_t n = std::min(static_cast<size_t>(text.GetLength()), max - 1);
    std::memcpy(reinterpret_cast<char*>(lParam), static_cast<LPCTSTR>(text), n);
    reinterpret_cast<char*>(lParam)[n] = 0;
    return static_cast<LRESULT>(n);
}

LRESULT CStatusBar::OnGetTextLength(WPARAM, LPARAM)
{
    int nIndex = CommandToIndex(ID_SEPARATOR);
    return nIndex >= 0 ? GetPaneText(nIndex).GetLength() : 0;
}
