/*
 * Divides a window into a grid of child panes separated by bars that the mouse can drag.
 * CreateStatic has to come first and sets the grid; CreateView then fills one cell at a time. Each
 * row and column is a Track: ideal and min are the wishes, start and cur the result that
 * RecalcLayout computes from them and the window's size. Dragging a bar just changes an ideal size
 * and lays out again. Panes are not stored but looked up by a child id made from row and column,
 * which the activation methods use as well.
 */
#include "window/SplitterWnd.h"

#include "window/FrameWnd.h"
#include "window/View.h"
#include "win32/Input.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CSplitterWnd, CWnd)

BEGIN_MESSAGE_MAP(CSplitterWnd, CWnd)
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_SETCURSOR()
END_MESSAGE_MAP()

namespace {

// IdFromRowCol leaves 16 ids for each row, so more columns would run into the ids of the next row.
constexpr int kMaxPanes = 16;

// Lays out one direction: every track but the last at its ideal size, the last takes the rest.
void layOut(std::vector<CSplitterWnd::Track>& tracks, int total)
{
    // With a total of 300 and a first ideal of 100, the first track covers 0 to 100 and the second
    // starts at 100 + kBarSize and takes what is left.
    int pos = 0;
    for (size_t i = 0; i < tracks.size(); ++i) {
        bool last = i + 1 == tracks.size();
        int left = std::max(total - pos, 0);
        int size = last ? left : std::min(tracks[i].ideal, left);
        // A track that cannot have its smallest size is closed completely: an ideal of 30 with a
        // min of 50 gives 0. The ideal is kept, so a track closed for lack of room returns when
        // the window grows.
        if (size < tracks[i].min)
            size = 0;
        tracks[i].start = pos;
        tracks[i].cur = size;
        // A closed track still has its bar after it, by which it can be pulled open again. The
        // bars can push pos past the total, which is why left is held at 0 or more.
        pos += size + (last ? 0 : CSplitterWnd::kBarSize);
    }
}

// The bar after track i that holds the coordinate, or -1.
int barAt(const std::vector<CSplitterWnd::Track>& tracks, int v)
{
    // The last track has no bar after it. The bar starts on the pixel where its track ends, so the
    // result is valid for the latest layout.
    for (size_t i = 0; i + 1 < tracks.size(); ++i) {
        int from = tracks[i].start + tracks[i].cur;
        if (v >= from && v < from + CSplitterWnd::kBarSize)
            return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

CSplitterWnd::CSplitterWnd() = default;

CSplitterWnd::~CSplitterWnd() = default;

BOOL CSplitterWnd::CreateStatic(CWnd* pParentWnd, int nRows, int nCols, DWORD dwStyle, UINT nID)
{
    if (!pParentWnd || m_hWnd || nRows < 1 || nCols < 1 || nRows > kMaxPanes || nCols > kMaxPanes)
        return FALSE;
    // The tracks are ready before the window is made, because a WM_SIZE during creation leads to
    // RecalcLayout, which indexes them.
    m_nRows = nRows;
    m_nCols = nCols;
    m_rows.assign(static_cast<size_t>(nRows), Track{});
    m_cols.assign(static_cast<size_t>(nCols), Track{});
    // The gaps between the panes show the class brush: the colour of bars.
    LPCTSTR cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW),
                                      reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(COLOR_BTNFACE + 1)));
    CRect rect;
    pParentWnd->GetClientRect(&rect);
    // WS_CLIPCHILDREN keeps the background from being painted over the panes.
    return CreateEx(0, cls, nullptr, dwStyle | WS_CHILD | WS_CLIPCHILDREN, rect, pParentWnd, nID);
}

BOOL CSplitterWnd::CreateView(int row, int col, CRuntimeClass* pViewClass, SIZE sizeInit, CCreateContext* pContext)
{
    if (!m_hWnd || row < 0 || row >= m_nRows || col < 0 || col >= m_nCols || !pViewClass || GetPane(row, col))
        return FALSE;
    // A row has one height for its panes, so the last view created in it decides: heights of 100
    // and then 200 leave an ideal of 200. The min set earlier is kept.
    SetRowInfo(row, sizeInit.cy, m_rows[static_cast<size_t>(row)].min);
    SetColumnInfo(col, sizeInit.cx, m_cols[static_cast<size_t>(col)].min);
    CObject* pObject = pViewClass->CreateObject();
    auto* pWnd = dynamic_cast<CWnd*>(pObject);
    // A class that makes no object, or one that is not a window, ends here; deleting a null
    // pointer does nothing.
    if (!pWnd) {
        delete pObject;
        return FALSE;
    }
    CRect rect(CPoint(0, 0), sizeInit);
    // A view that fails to be made deletes itself (PostNcDestroy).
    if (!pWnd->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW & ~WS_BORDER, rect, this, IdFromRowCol(row, col), pContext))
        return FALSE;
    RecalcLayout();
    return TRUE;
}

// Row 2, column 3 is AFX_IDW_PANE_FIRST + 35.
int CSplitterWnd::IdFromRowCol(int row, int col) const { return AFX_IDW_PANE_FIRST + row * 16 + col; }

CWnd* CSplitterWnd::GetPane(int row, int col) const
{
    if (!m_hWnd || row < 0 || row >= m_nRows || col < 0 || col >= m_nCols)
        return nullptr;
    return GetDlgItem(IdFromRowCol(row, col));
}

BOOL CSplitterWnd::IsChildPane(CWnd* pWnd, int* pRow, int* pCol)
{
    for (int row = 0; row < m_nRows; ++row) {
        for (int col = 0; col < m_nCols; ++col) {
            CWnd* pane = GetPane(row, col);
            // Handles are compared because different CWnd objects can stand for one window. A
            // window inside a pane does not match, just the pane itself; without a match pRow and
            // pCol stay unchanged.
            if (pane && pWnd && pane->m_hWnd == pWnd->m_hWnd) {
                if (pRow)
                    *pRow = row;
                if (pCol)
                    *pCol = col;
                return TRUE;
            }
        }
    }
    return FALSE;
}

void CSplitterWnd::SetRowInfo(int row, int cyIdeal, int cyMin)
{
    if (row < 0 || row >= m_nRows)
        return;
    // Nothing moves yet: the sizes take effect at the next RecalcLayout.
    m_rows[static_cast<size_t>(row)].ideal = std::max(cyIdeal, 0);
    m_rows[static_cast<size_t>(row)].min = std::max(cyMin, 0);
}

void CSplitterWnd::GetRowInfo(int row, int& cyCur, int& cyMin) const
{
    cyCur = cyMin = 0;
    if (row < 0 || row >= m_nRows)
        return;
    // This is the size from the last layout, not the ideal one, and 0 for a closed row.
    cyCur = m_rows[static_cast<size_t>(row)].cur;
    cyMin = m_rows[static_cast<size_t>(row)].min;
}

void CSplitterWnd::SetColumnInfo(int col, int cxIdeal, int cxMin)
{
    if (col < 0 || col >= m_nCols)
        return;
    m_cols[static_cast<size_t>(col)].ideal = std::max(cxIdeal, 0);
    m_cols[static_cast<size_t>(col)].min = std::max(cxMin, 0);
}

void CSplitterWnd::GetColumnInfo(int col, int& cxCur, int& cxMin) const
{
    cxCur = cxMin = 0;
    if (col < 0 || col >= m_nCols)
        return;
    cxCur = m_cols[static_cast<size_t>(col)].cur;
    cxMin = m_cols[static_cast<size_t>(col)].min;
}

void CSplitterWnd::RecalcLayout()
{
    if (!m_hWnd)
        return;
    CRect client;
    GetClientRect(&client);
    // Both directions are finished before a pane is placed, since each pane takes its height from
    // the row and its width from the column.
    layOut(m_rows, client.Height());
    layOut(m_cols, client.Width());
    for (int row = 0; row < m_nRows; ++row) {
        const Track& r = m_rows[static_cast<size_t>(row)];
        for (int col = 0; col < m_nCols; ++col) {
            const Track& c = m_cols[static_cast<size_t>(col)];
            // A pane in a closed track is moved to size 0 but not hidden, so ShownPanes has to
            // check the sizes. Cells without a view are passed over.
            if (CWnd* pane = GetPane(row, col))
                pane->MoveWindow(c.start, r.start, c.cur, r.cur, TRUE);
        }
    }
}

CWnd* CSplitterWnd::GetActivePane(int* pRow, int* pCol)
{
    CFrameWnd* pFrame = GetParentFrame();
    CWnd* pView = pFrame ? pFrame->GetActiveView() : nullptr;
    if (pView && IsChildPane(pView, pRow, pCol))
        return pView;
    // No view of this splitter is active: the pane that holds the focus, if one does.
    for (HWND hWnd = ::GetFocus(); hWnd && hWnd != m_hWnd; hWnd = ::GetParent(hWnd)) {
        // The walk climbs from the focus to the direct child of the splitter, so an edit box deep
        // inside a pane counts as that pane. It finds nothing when the focus is on the splitter
        // itself or outside it.
        if (::GetParent(hWnd) != m_hWnd)
            continue;
        CWnd* pPane = CWnd::FromHandle(hWnd);
        return IsChildPane(pPane, pRow, pCol) ? pPane : nullptr;
    }
    return nullptr;
}

void CSplitterWnd::SetActivePane(int row, int col, CWnd* pWnd)
{
    // A given window takes precedence over row and column; ActivateNext relies on this when it
    // passes -1 for both.
    CWnd* pane = pWnd ? pWnd : GetPane(row, col);
    if (!pane)
        return;
    auto* pView = dynamic_cast<CView*>(pane);
    CFrameWnd* pFrame = GetParentFrame();
    // A view is activated through the frame, so that the frame's active view agrees with
    // GetActivePane; other windows just get the focus.
    if (pView && pFrame)
        pFrame->SetActiveView(pView);
    else
        pane->SetFocus();
}

std::vector<CWnd*> CSplitterWnd::ShownPanes() const
{
    // The order, row by row from the left, is also the order in which ActivateNext goes round.
    std::vector<CWnd*> panes;
    for (int row = 0; row < m_nRows; ++row) {
        for (int col = 0; col < m_nCols; ++col) {
            // A pane squeezed below its smallest size is not shown and is passed over.
            if (m_rows[static_cast<size_t>(row)].cur <= 0 || m_cols[static_cast<size_t>(col)].cur <= 0)
                continue;
            if (CWnd* pane = GetPane(row, col); pane && pane->IsWindowVisible())
                panes.push_back(pane);
        }
    }
    return panes;
}

BOOL CSplitterWnd::CanActivateNext(BOOL)
{
    return ShownPanes().size() > 1;
}

void CSplitterWnd::ActivateNext(BOOL bPrev)
{
    const std::vector<CWnd*> panes = ShownPanes();
    if (panes.empty())
        return;
    CWnd* pActive = GetActivePane();
    auto at = std::find_if(panes.begin(), panes.end(),
                           [&](CWnd* pane) { return pActive && pane->m_hWnd == pActive->m_hWnd; });
    const auto count = static_cast<std::ptrdiff_t>(panes.size());
    std::ptrdiff_t index = 0;
    if (at != panes.end()) {
        const std::ptrdiff_t current = at - panes.begin();
        // Going back adds count - 1 instead of subtracting 1, so the remainder is not negative:
        // from pane 0 of 3, (0 + 2) % 3 gives 2. With no active pane the round starts at the first
        // pane, or at the last when going back.
        index = (current + (bPrev ? count - 1 : 1)) % count;
    } else if (bPrev) {
        index = count - 1;
    }
    SetActivePane(-1, -1, panes[static_cast<size_t>(index)]);
}

void CSplitterWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    RecalcLayout();
}

bool CSplitterWnd::HitBar(CPoint point, int& col, int& row) const
{
    // Both values are written even on a miss, as -1. Where two bars cross both are set, and the
    // drag then moves both.
    col = barAt(m_cols, point.x);
    row = barAt(m_rows, point.y);
    return col >= 0 || row >= 0;
}

void CSplitterWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    // A miss leaves both drag members at -1, which the other mouse handlers read as no drag in
    // progress.
    if (!HitBar(point, m_dragCol, m_dragRow)) {
        CWnd::OnLButtonDown(nFlags, point);
        return;
    }
    // With the capture, movements over the panes or outside the window still arrive here.
    SetCapture();
}

void CSplitterWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_dragCol < 0 && m_dragRow < 0) {
        CWnd::OnMouseMove(nFlags, point);
        return;
    }
    // The pane before the bar takes the size up to the pointer.
    if (m_dragCol >= 0) {
        Track& c = m_cols[static_cast<size_t>(m_dragCol)];
        // The tracks before this one do not change, so its start stays fixed during the drag: a
        // start of 100 and the pointer at 250 give 150. Left of the start gives 0, and layOut
        // limits a size larger than the room.
        c.ideal = std::max<int>(point.x - c.start, 0);
    }
    if (m_dragRow >= 0) {
        Track& r = m_rows[static_cast<size_t>(m_dragRow)];
        r.ideal = std::max<int>(point.y - r.start, 0);
    }
    RecalcLayout();
}

void CSplitterWnd::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_dragCol < 0 && m_dragRow < 0) {
        CWnd::OnLButtonUp(nFlags, point);
        return;
    }
    // The release point is applied while the drag members are still set; after the reset
    // OnMouseMove would ignore it.
    OnMouseMove(nFlags, point);
    m_dragCol = m_dragRow = -1;
    ::ReleaseCapture();
}

BOOL CSplitterWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (pWnd != this || nHitTest != HTCLIENT)
        return CWnd::OnSetCursor(pWnd, nHitTest, message);
    POINT pt{};
    ::GetCursorPos(&pt);
    // The bars are kept in client coordinates, while the cursor position comes in screen
    // coordinates.
    ScreenToClient(&pt);
    int col = -1;
    int row = -1;
    if (!HitBar(CPoint(pt), col, row))
        return CWnd::OnSetCursor(pWnd, nHitTest, message);
    LPCTSTR shape = col >= 0 && row >= 0 ? IDC_SIZEALL : col >= 0 ? IDC_SIZEWE : IDC_SIZENS;
    ::SetCursor(::LoadCursor(nullptr, shape));
    // TRUE ends the handling, so the class's arrow does not replace the shape just set.
    return TRUE;
}
