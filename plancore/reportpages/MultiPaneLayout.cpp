#include "reportpages/MultiPaneLayout.h"

#include "reportpages/MultiPaneManager.h"

#include <cmath>
#include <set>

namespace {

const UINT kMarginTooSmall = 55081;
const UINT kPanesOverlap = 55082;
const UINT kVerticalEdgeCursor = 143;
const UINT kHorizontalEdgeCursor = 144;
// A pane narrower or lower than this share of the page is refused after a drag.
const double kSmallestPane = 0.01;
const COLORREF kGrey = RGB(192, 192, 192);

// The kinds of corners present at one place of a line.
std::set<int> KindsAt(const std::map<int, int>& corners)
{
    std::set<int> kinds;
    for (const auto& [kind, pane] : corners)
        kinds.insert(kind);
    return kinds;
}

// The pane's outline through its four corners, so that neighbours share their edge's pixels.
void Outline(CDC* pDC, const CRect& rect)
{
    pDC->MoveTo(rect.left, rect.top);
    pDC->LineTo(rect.right, rect.top);
    pDC->LineTo(rect.right, rect.bottom);
    pDC->LineTo(rect.left, rect.bottom);
    pDC->LineTo(rect.left, rect.top);
}

// The file name with its extension of a path of either kind of separator.
CString FileNameOf(const CString& path)
{
    const int slash = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
    return path.Mid(slash + 1);
}

}  // namespace

BEGIN_MESSAGE_MAP(CMultiPaneLayout, CView)
    ON_WM_MOUSEACTIVATE()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

CMultiPaneLayout::CMultiPaneLayout()
{
    ResetEdge();
    m_labelFont.CreateFont(8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "MS Sans Serif");
}

CMultiPaneLayout::~CMultiPaneLayout() = default;

void CMultiPaneLayout::PostNcDestroy() { delete this; }

BOOL CMultiPaneLayout::TakeOver(CMultiPaneManager* pDialog, UINT nID)
{
    m_pDialog = pDialog;
    CWnd* pPlaceholder = pDialog->GetDlgItem(nID);
    if (!pPlaceholder)
        return FALSE;
    CRect rect;
    pPlaceholder->GetWindowRect(&rect);
    pDialog->ScreenToClient(&rect);
    pPlaceholder->DestroyWindow();
    return Create(nullptr, "PageSetupClientArea", WS_CHILD | WS_VISIBLE | WS_TABSTOP, rect, pDialog, nID);
}

std::vector<int> CMultiPaneLayout::GetSelectedPanes() const
{
    std::vector<int> selected;
    for (size_t i = 0; i < m_panes.size(); ++i)
        if (m_panes[i].GetSelected())
            selected.push_back(static_cast<int>(i));
    return selected;
}

CRect CMultiPaneLayout::PaneToPixels(const CPaneDef& pane) const
{
    const double width = m_rcPage.Width();
    const double height = m_rcPage.Height();
    return CRect(static_cast<int>(m_rcPage.left + width * pane.Left()), static_cast<int>(m_rcPage.top + height * pane.Top()),
                 static_cast<int>(m_rcPage.left + width * pane.Right()),
                 static_cast<int>(m_rcPage.top + height * pane.Bottom()));
}

void CMultiPaneLayout::ResetEdge()
{
    m_rcHotEdge.SetRectEmpty();
    m_rcMovingEdge.SetRectEmpty();
    m_nEdgeDirection = -1;
    m_ptPress = CPoint(-1, -1);
    if (m_bCursorSaved)
        ::SetCursor(m_hSavedCursor);
    m_bCursorSaved = false;
    m_hSavedCursor = nullptr;
}

void CMultiPaneLayout::OnDraw(CDC* pDC)
{
    const bool portrait = m_pDialog && m_pDialog->GetPageOrientation() == 1;
    GetClientRect(&m_rcPage);
    const CRect client = m_rcPage;
    const double aspect = portrait ? 11.0 / 8.5 : 8.5 / 11.0;
    int width = client.Width();
    int height = client.Height();
    if (width > 0 && aspect < static_cast<double>(height) / width) {
        const int old = height;
        height = static_cast<int>(width * aspect);
        m_rcPage.DeflateRect(0, (old - height) / 2);
    } else {
        const int old = width;
        width = static_cast<int>(height / aspect);
        m_rcPage.DeflateRect((old - width) / 2, 0);
    }
    m_rcPage.DeflateRect(1, 1);
    m_nPageWidth = width;
    m_nPageHeight = height;

    CPen grey(PS_SOLID, 1, kGrey);
    CPen* pOldPen = nullptr;
    if (!m_pDialog || !m_pDialog->GetShowPaneBorders())
        pOldPen = pDC->SelectObject(&grey);
    pDC->FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
    CPaneDef page;
    page.SetRect(0, 0, 1, 1);
    const CRect pageRect = PaneToPixels(page);
    Outline(pDC, pageRect);
    pDC->FillSolidRect(CRect(pageRect.left + 1, pageRect.top + 1, pageRect.right, pageRect.bottom), RGB(255, 255, 255));

    // The stored fractions are not snapped to the drawn pixels here: a paint must not change the
    // page. Only an edge the planner drags lands on a whole pixel (EndDrag).
    CFont* pOldFont = pDC->SelectObject(&m_labelFont);
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    for (const CPaneDef& pane : m_panes) {
        const CRect rect = PaneToPixels(pane);
        Outline(pDC, rect);
        CRect inside(rect.left + 1, rect.top + 1, rect.right, rect.bottom);
        if (pane.GetSelected())
            pDC->FillSolidRect(&inside, kGrey);
        if (pane.m_nContentType == CONTENT_NONE)
            continue;
        CString label = m_pDialog ? m_pDialog->GetPaneTypeName(pane.m_nContentType)
                                  : CPaneDef::GetContentTypeName(pane.m_nContentType);
        if (pane.m_bHasContent) {
            switch (pane.m_nContentType) {
            case CONTENT_FIELDS_TEXT: label += ": " + pane.m_strText; break;
            case CONTENT_IMAGE: label += ": " + FileNameOf(pane.m_strImagePath); break;
            default: label += ": " + pane.m_strBookmarkName; break;
            }
        }
        pDC->DrawText(label, &inside, DT_WORDBREAK);
    }
    pDC->SetBkMode(oldMode);
    pDC->SelectObject(pOldFont);
    if (m_nDragState == DRAG_DRAGGING) {
        CPen black(PS_SOLID, 2, RGB(0, 0, 0));
        CPen* pPrevious = pDC->SelectObject(&black);
        pDC->MoveTo(m_rcMovingEdge.left, m_rcMovingEdge.top);
        pDC->LineTo(m_rcMovingEdge.right, m_rcMovingEdge.bottom);
        pDC->SelectObject(pPrevious);
    }
    if (pOldPen)
        pDC->SelectObject(pOldPen);
}

int CMultiPaneLayout::OnMouseActivate(CWnd*, UINT, UINT)
{
    // A click selects panes; it never takes the activation from the dialog.
    return MA_NOACTIVATE;
}

void CMultiPaneLayout::FindEdges(CPoint point)
{
    m_verticalCorners.clear();
    m_horizontalCorners.clear();
    m_nVerticalX = point.x;
    m_nHorizontalY = point.y;
    for (size_t i = 0; i < m_panes.size(); ++i) {
        const CRect r = PaneToPixels(m_panes[i]);
        const int pane = static_cast<int>(i);
        if (point.x == r.left) {
            m_verticalCorners[r.top][0] = pane;
            m_verticalCorners[r.bottom][2] = pane;
        } else if (point.x == r.right) {
            m_verticalCorners[r.top][1] = pane;
            m_verticalCorners[r.bottom][3] = pane;
        }
        if (point.y == r.top) {
            m_horizontalCorners[r.left][0] = pane;
            m_horizontalCorners[r.right][1] = pane;
        } else if (point.y == r.bottom) {
            m_horizontalCorners[r.left][2] = pane;
            m_horizontalCorners[r.right][3] = pane;
        }
    }
}

bool CMultiPaneLayout::AnalyseLine(const CornerMap& corners, int nLine, int nAt, bool bVertical, CPoint point)
{
    // Vertical line: 0/2 top/bottom corners of a pane on the right, 1/3 of a pane on the left.
    // Horizontal line: 0/1 left/right corners of a pane below, 2/3 of a pane above.
    const std::set<int> passA = bVertical ? std::set<int>{1, 3} : std::set<int>{0, 1};
    const std::set<int> passB = bVertical ? std::set<int>{0, 2} : std::set<int>{2, 3};
    const std::pair<int, int> starts = bVertical ? std::pair{1, 0} : std::pair{2, 0};
    const std::pair<int, int> ends = bVertical ? std::pair{3, 2} : std::pair{3, 1};
    bool haveStart = false, startOk = false, haveEnd = false, endOk = false;
    int start = 0, end = 0;
    for (const auto& [key, kindsToPane] : corners) {
        const std::set<int> kinds = KindsAt(kindsToPane);
        if (kinds == passA || kinds == passB)
            continue;
        if (key < nAt) {
            haveStart = true;
            start = key;
            startOk = kinds.count(starts.first) && kinds.count(starts.second);
            continue;
        }
        haveEnd = true;
        end = key;
        endOk = kinds.count(ends.first) && kinds.count(ends.second);
        break;
    }
    if (!haveStart || !haveEnd || !startOk || !endOk)
        return false;
    m_rcHotEdge = bVertical ? CRect(nLine, start, nLine, end) : CRect(start, nLine, end, nLine);
    m_rcMovingEdge = m_rcHotEdge;
    m_nEdgeDirection = bVertical ? 1 : 0;
    m_ptPress = point;
    return true;
}

void CMultiPaneLayout::OnMouseMove(UINT nFlags, CPoint point)
{
    FindEdges(point);
    switch (m_nDragState) {
    case DRAG_IDLE: {
        const bool onVertical = !m_verticalCorners.empty();
        const bool onHorizontal = !m_horizontalCorners.empty();
        if (onVertical == onHorizontal)
            break;
        const bool found = onVertical ? AnalyseLine(m_verticalCorners, point.x, point.y, true, point)
                                      : AnalyseLine(m_horizontalCorners, point.y, point.x, false, point);
        if (!found)
            break;
        const HCURSOR cursor = AfxGetApp()->LoadCursor(onVertical ? kVerticalEdgeCursor : kHorizontalEdgeCursor);
        const HCURSOR previous = ::SetCursor(cursor);
        if (!m_bCursorSaved)
            m_hSavedCursor = previous;
        m_bCursorSaved = true;
        m_nDragState = DRAG_HOT;
        break;
    }
    case DRAG_HOT:
        if ((m_nEdgeDirection == 1 ? m_verticalCorners : m_horizontalCorners).empty()) {
            m_nDragState = DRAG_IDLE;
            ResetEdge();
        }
        break;
    case DRAG_DRAGGING:
        if (m_nEdgeDirection == 1)
            m_rcMovingEdge = CRect(point.x, m_rcHotEdge.top, point.x, m_rcHotEdge.bottom);
        else
            m_rcMovingEdge = CRect(m_rcHotEdge.left, point.y, m_rcHotEdge.right, point.y);
        Invalidate();
        UpdateWindow();
        break;
    default: break;
    }
    CView::OnMouseMove(nFlags, point);
}

void CMultiPaneLayout::ClickPanes(UINT nFlags, CPoint point)
{
    const bool control = (nFlags & MK_CONTROL) != 0;
    bool changed = false;
    for (CPaneDef& pane : m_panes) {
        const CRect r = PaneToPixels(pane);
        const bool hit = point.x >= r.left && point.x <= r.right && point.y >= r.top && point.y <= r.bottom;
        const int was = pane.GetSelected();
        if (hit && !was)
            pane.SetSelected(1);
        else if (hit && control)
            pane.SetSelected(0);
        else if (!hit && !control)
            pane.SetSelected(0);
        changed = changed || was != pane.GetSelected();
    }
    const std::vector<int> selected = GetSelectedPanes();
    if (selected.size() == 1)
        m_panes[selected.front()].SetPrimary(1);
    if (m_pDialog)
        m_pDialog->UpdateUIForPaneSelection();
    if (changed) {
        Invalidate();
        UpdateWindow();
    }
}

void CMultiPaneLayout::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (m_nDragState == DRAG_HOT) {
        m_savedRects.clear();
        for (const CPaneDef& pane : m_panes)
            m_savedRects.push_back(pane.m_rect);
        m_nDragState = DRAG_DRAGGING;
        SetFocus();
        SetCapture();
        Invalidate();
        UpdateWindow();
    } else {
        ClickPanes(nFlags, point);
    }
    CView::OnLButtonDown(nFlags, point);
}

void CMultiPaneLayout::EndDrag(CPoint point)
{
    const double width = m_rcPage.Width();
    const double height = m_rcPage.Height();
    const bool moved = point != m_ptPress && width > 0 && height > 0;
    if (moved) {
        CRect zone = m_rcHotEdge;
        zone.InflateRect(1, 1);
        const double x0 = (zone.left - m_rcPage.left) / width, x1 = (zone.right - m_rcPage.left) / width;
        const double y0 = (zone.top - m_rcPage.top) / height, y1 = (zone.bottom - m_rcPage.top) / height;
        auto inZone = [&](double x, double y) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; };
        const bool vertical = m_nEdgeDirection == 1;
        const double offset = vertical ? (point.x - m_ptPress.x) / width : (point.y - m_ptPress.y) / height;
        // The dragged edge lands on a whole pixel of the drawn page, so the panes that shared it
        // share it again; every other edge keeps its stored fraction.
        const double size = vertical ? width : height;
        auto shifted = [&](double value) { return std::floor((value + offset) * size + 0.5) / size; };
        for (CPaneDef& pane : m_panes) {
            double left = pane.Left(), top = pane.Top(), right = pane.Right(), bottom = pane.Bottom();
            const bool first = inZone(pane.Left(), pane.Top());
            const bool second = inZone(pane.Right(), pane.Bottom());
            if (vertical) {
                left = first ? shifted(left) : left;
                right = second ? shifted(right) : right;
            } else {
                top = first ? shifted(top) : top;
                bottom = second ? shifted(bottom) : bottom;
            }
            pane.SetRect(left, top, right, bottom);
        }
    }
    m_nDragState = DRAG_IDLE;
    ResetEdge();
    bool tooSmall = false;
    double area = 0;
    for (const CPaneDef& pane : m_panes) {
        tooSmall = tooSmall || std::fabs(pane.Width()) < kSmallestPane || std::fabs(pane.Height()) < kSmallestPane;
        area += std::fabs(pane.Width() * pane.Height());
    }
    const bool overlap = std::fabs(area - 1) > 1 / (width * height);
    if (tooSmall)
        AfxMessageBox(kMarginTooSmall, MB_OK);
    if (overlap)
        AfxMessageBox(kPanesOverlap, MB_OK);
    if (!tooSmall && !overlap) {
        if (m_pDialog && moved)
            m_pDialog->SetDirty(1);
    } else {
        for (size_t i = 0; i < m_panes.size() && i < m_savedRects.size(); ++i)
            m_panes[i].m_rect = m_savedRects[i];
    }
    m_savedRects.clear();
    if (moved || tooSmall || overlap) {
        Invalidate();
        UpdateWindow();
    }
}

void CMultiPaneLayout::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_nDragState == DRAG_DRAGGING) {
        ::ReleaseCapture();
        EndDrag(point);
    } else if (m_nDragState == DRAG_CANCELLED) {
        ::ReleaseCapture();
        m_nDragState = DRAG_IDLE;
    }
    CView::OnLButtonUp(nFlags, point);
}

bool CMultiPaneLayout::CancelDrag()
{
    if (m_nDragState != DRAG_DRAGGING)
        return false;
    ResetEdge();
    m_savedRects.clear();
    m_nDragState = DRAG_CANCELLED;
    Invalidate();
    UpdateWindow();
    return true;
}
