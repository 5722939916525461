// The mouse, the context menu and the commands of the comparative analysis graph.
#include "qagraph/QAGraph.h"

#include "managers/ItemEditor.h"

#include "qagraph/QAGraphLegend.h"
#include "qagraph/TitleFont.h"

#include "QAGraphView.h"

#include "Plane.h"

#include "Highlight.h"
#include "Label.h"

#include <algorithm>
#include <cmath>

namespace {
// Command ids of the context menu. TrackPopupMenu sends the chosen one to the parent window, so
// the command handling there has to use the same numbers.
constexpr UINT kCustomize = 32858;
constexpr UINT kOverlay = 32913;
constexpr UINT kBrowse = 399;
constexpr UINT kSendToBack = 143;
constexpr UINT kEditBubble = 152;
constexpr UINT kZoomIn = 32878;
constexpr UINT kZoomOut = 32864;
}  // namespace

// Null when the graph sits in another kind of window, so callers test it before they drill down.
CQAGraphView* CQAGraph::HostView() const { return dynamic_cast<CQAGraphView*>(GetParent()); }

// Translates a position in the plane into the position of its record in m_bubbles, or null if the
// cell has no bubble. The two kinds of position belong to different lists and must not be mixed.
POSITION CQAGraph::FindBubbleOfCell(POSITION planePos) const
{
    for (POSITION pos = m_bubbles.GetHeadPosition(); pos;) {
        // GetNext moves pos on, so the place of the current record is kept beforehand.
        const POSITION at = pos;
        if (static_cast<const BUBBLE_INFO*>(m_bubbles.GetNext(pos))->pos == planePos)
            return at;
    }
    return nullptr;
}

// Without a bubble it empties the selection and returns 1, even if nothing was selected. With one
// it removes the record for the same plane position and returns 1, or 0 if there is none; a click
// with Ctrl relies on that 0. The selection owns its records, so they are deleted here.
int CQAGraph::DeselectSelected(const BUBBLE_INFO* pBubble)
{
    auto invalidate = [&](const BUBBLE_INFO* pRecord) {
        if (!GetSafeHwnd())
            return;
        CRect rect;
        GetBubbleRect(CellOf(pRecord), rect);
        InvalidateRect(&rect, TRUE);
    };
    if (!pBubble) {
        while (!m_selection.IsEmpty()) {
            auto* pRecord = static_cast<BUBBLE_INFO*>(m_selection.RemoveHead());
            // Comes before the delete, as it finds the area to repaint through the record.
            invalidate(pRecord);
            delete pRecord;
        }
        return 1;
    }
    for (POSITION pos = m_selection.GetHeadPosition(); pos;) {
        const POSITION at = pos;
        auto* pRecord = static_cast<BUBBLE_INFO*>(m_selection.GetNext(pos));
        if (pRecord->pos != pBubble->pos)
            continue;
        m_selection.RemoveAt(at);
        invalidate(pRecord);
        delete pRecord;
        return 1;
    }
    return 0;
}

// With several bubbles selected, the head of the list stands for them all. Ctrl clicks add at the
// tail, so the earlier choice remains the head.
const CCubeCell* CQAGraph::GetSelected()
{
    return m_selection.IsEmpty() ? nullptr : CellOf(static_cast<const BUBBLE_INFO*>(m_selection.GetHead()));
}

// Replaces the selection with one new record, which the selection owns from then on. Callers that
// repaint the whole window or leave the view pass false for invalidate.
void CQAGraph::SelectOnly(POSITION planePos, bool invalidate)
{
    DeselectSelected(nullptr);
    auto* pRecord = new BUBBLE_INFO{planePos};
    m_selection.AddHead(pRecord);
    if (invalidate && GetSafeHwnd()) {
        CRect rect;
        GetBubbleRect(CellOf(pRecord), rect);
        InvalidateRect(&rect, TRUE);
    }
}

void CQAGraph::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (m_mode == QAGRAPH_COMPACT)
        return;
    const POSITION hit = FindBubbleByPoint(point);
    const auto* pHit = hit ? static_cast<const BUBBLE_INFO*>(m_bubbles.GetAt(hit)) : nullptr;
    // A plain click starts over: the old selection goes even if no bubble was hit, so a click on
    // an empty spot clears it.
    if (!(nFlags & MK_CONTROL)) {
        DeselectSelected(nullptr);
        if (pHit) {
            auto* pRecord = new BUBBLE_INFO{pHit->pos};
            m_selection.AddTail(pRecord);
            CRect rect;
            GetBubbleRect(CellOf(pRecord), rect);
            InvalidateRect(&rect, TRUE);
        }
    } else if (pHit && !DeselectSelected(pHit)) {
        auto* pRecord = new BUBBLE_INFO{pHit->pos};
        m_selection.AddTail(pRecord);
        CRect rect;
        GetBubbleRect(CellOf(pRecord), rect);
        InvalidateRect(&rect, TRUE);
    }
    UpdateWindow();
    CWnd::OnLButtonDown(nFlags, point);
}

void CQAGraph::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    if (m_mode == QAGRAPH_COMPACT)
        return;
    if (const POSITION hit = FindBubbleByPoint(point)) {
        const auto* pHit = static_cast<const BUBBLE_INFO*>(m_bubbles.GetAt(hit));
        // An existing record is removed first, so the bubble is not listed twice. The new one goes
        // to the head, where GetSelected finds it even if other bubbles are selected.
        DeselectSelected(pHit);
        m_selection.AddHead(new BUBBLE_INFO{pHit->pos});
        if (CQAGraphView* pHost = HostView())
            pHost->OnDrillDown();
    }
    CWnd::OnLButtonDblClk(nFlags, point);
}

void CQAGraph::OnRButtonDown(UINT nFlags, CPoint point)
{
    // A right click on a bubble selects that one alone, while one on an empty spot keeps the
    // selection. With three bubbles selected, sending them all back from this menu therefore takes
    // a right click beside them.
    if (const POSITION hit = FindBubbleByPoint(point))
        SelectOnly(static_cast<const BUBBLE_INFO*>(m_bubbles.GetAt(hit))->pos, true);
    CPoint screen = point;
    ClientToScreen(&screen);
    CMenu menu;
    menu.CreatePopupMenu();
    const int selected = GetNumSelected();
    menu.AppendMenu(MF_STRING | MF_ENABLED, kCustomize, "Customize...");
    menu.AppendMenu(MF_STRING | MF_ENABLED, kOverlay, "Overlay...");
    menu.AppendMenu(MF_SEPARATOR, 0, static_cast<LPCTSTR>(nullptr));
    menu.AppendMenu(MF_STRING | MF_ENABLED, kBrowse, m_mode == QAGRAPH_BROWSE ? "Kill Browse" : "Browse");
    menu.AppendMenu(MF_STRING | (selected == 0 ? MF_GRAYED : MF_ENABLED), kSendToBack, "Send To Back");
    menu.AppendMenu(MF_STRING | (selected == 1 ? MF_ENABLED : MF_GRAYED), kEditBubble, "Edit Bubble");
    menu.AppendMenu(MF_SEPARATOR, 0, static_cast<LPCTSTR>(nullptr));
    menu.AppendMenu(MF_STRING | MF_ENABLED, kZoomIn, "Zoom In");
    menu.AppendMenu(MF_STRING | MF_ENABLED, kZoomOut, "Zoom Out");
    menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, screen.x, screen.y, GetParent());
    CWnd::OnRButtonDown(nFlags, point);
}

void CQAGraph::OnMouseMove(UINT nFlags, CPoint point)
{
    // Browsing shows the cell under the mouse in the item editor.
    if (m_mode == QAGRAPH_BROWSE && m_pItemEditor) {
        const POSITION hit = FindBubbleByPoint(point);
        const CCubeCell* pCell = hit ? CellOf(static_cast<const BUBBLE_INFO*>(m_bubbles.GetAt(hit))) : nullptr;
        // Over an empty spot the editor keeps showing the last cell.
        if (pCell) {
            m_pItemEditor->SetCubeCell(pCell);
            UpdateItemEditorLevels();
        }
    }
    CWnd::OnMouseMove(nFlags, point);
}

// Moves the selected bubbles to the head of m_bubbles, where they are drawn first and so lie under
// the others. Each goes in front of the one moved before it: A B C D with B and then D selected
// becomes D B A C. The selection is cleared afterwards.
void CQAGraph::OnSendBubblesToBack()
{
    if (m_mode == QAGRAPH_COMPACT)
        return;
    for (POSITION pos = m_selection.GetHeadPosition(); pos;) {
        const auto* pRecord = static_cast<const BUBBLE_INFO*>(m_selection.GetNext(pos));
        if (const POSITION at = FindBubbleOfCell(pRecord->pos)) {
            void* pBubble = m_bubbles.GetAt(at);
            m_bubbles.RemoveAt(at);
            m_bubbles.AddHead(pBubble);
        }
    }
    DeselectSelected(nullptr);
    if (!GetSafeHwnd())
        return;
    Invalidate(TRUE);
    if (m_pLegend && m_pLegend->GetSafeHwnd()) {
        CRect legend;
        m_pLegend->GetWindowRect(&legend);
        ScreenToClient(&legend);
        // Takes the legend's area out of the graph's pending repaint, since the new order changes
        // nothing there. ValidateRect needs client coordinates, hence the conversion.
        ValidateRect(&legend);
    }
    UpdateWindow();
}

// Narrows the range limits to the part for the zoom level, halving it with each level. The limits
// must be freshly fitted to the bubbles: a second call on narrowed limits would narrow them again.
void CQAGraph::ApplyZoom()
{
    if (m_zoomLevel <= 0)
        return;
    const double part = std::ldexp(1.0, -m_zoomLevel);
    // A part of the fitted range [low, high] about the centre, moved inside it where it would
    // stick out.
    const auto narrow = [part](double centre, double& low, double& high) {
        const double width = (high - low) * part;
        // From 0 to 100 at level 2 the width is 25. A centre of 95 would start at 82.5, which is
        // held to 75, so the view is 75 to 100. The bounds given to clamp stay in order because
        // the part is at most one half.
        const double from = std::clamp(centre - width / 2, low, high - width);
        low = from;
        high = from + width;
    };
    narrow(m_zoomX, m_Xmin, m_Xmax);
    narrow(m_zoomY, m_Ymin, m_Ymax);
}

void CQAGraph::Rezoom()
{
    CRect client;
    ClientRect(client);
    // The fitting runs even without a window, so the limits follow the zoom level; only the
    // repaint needs one.
    AdjustRangeValsToFitBubbles(&client);
    if (!GetSafeHwnd())
        return;
    Invalidate(TRUE);
    UpdateWindow();
}

void CQAGraph::OnZoomIn()
{
    if (IsEmpty() || m_zoomLevel >= kMaxZoomLevel) {
        MessageBeep(MB_OK);
        return;
    }
    // The view centres on the selected bubble, or else on the middle of what is shown now. The
    // middle has to be taken before Rezoom changes the limits.
    if (const CCubeCell* pCell = GetSelected()) {
        m_zoomX = GetBubbleXVal(pCell);
        m_zoomY = GetBubbleYVal(pCell);
    } else {
        m_zoomX = m_Xmin + (m_Xmax - m_Xmin) / 2;
        m_zoomY = m_Ymin + (m_Ymax - m_Ymin) / 2;
    }
    ++m_zoomLevel;
    Rezoom();
}

void CQAGraph::OnZoomOut()
{
    if (m_zoomLevel <= 0) {
        MessageBeep(MB_OK);
        return;
    }
    // Keeps the middle of the present view. From 75 to 100 at level 2, within a fitted range of 0
    // to 100, the centre is 87.5; level 1 is 50 wide and is held to 50 to 100.
    m_zoomX = m_Xmin + (m_Xmax - m_Xmin) / 2;
    m_zoomY = m_Ymin + (m_Ymax - m_Ymin) / 2;
    --m_zoomLevel;
    Rezoom();
}

void CQAGraph::OnEditBubble()
{
    const CCubeCell* pCell = m_selection.IsEmpty() ? nullptr : GetSelected();
    if (!pCell)
        return;
    // Comes first, because the editor may be created here; the cell can be given to it only
    // afterwards.
    ShowItemEditor(0, 1);
    if (m_pItemEditor) {
        m_pItemEditor->SetCubeCell(pCell);
        m_pItemEditor->SetModified(0);
    }
    UpdateItemEditorLevels();
    // Remembers whether editing began while browsing, so that KillBrowseMode can go back to
    // browsing instead of to the normal mode.
    m_mode = m_mode == QAGRAPH_BROWSE ? QAGRAPH_BROWSE_EDIT : QAGRAPH_EDIT;
}

// Switches browsing on with a read-only editor, or off if it is already on.
void CQAGraph::OnBrowseMode()
{
    if (m_mode == QAGRAPH_BROWSE) {
        KillBrowseMode(0);
        return;
    }
    ShowItemEditor(1, 1);
    m_mode = QAGRAPH_BROWSE;
}

// Ends the present editor mode. Browsing and plain editing go back to normal, while an edit begun
// from browsing returns to browsing with a read-only editor. After either kind of edit the legend
// is filled anew.
void CQAGraph::KillBrowseMode(int editorClosed)
{
    if (editorClosed) {
        // The window is going away by itself.
        m_pIEFrame = nullptr;
        // Both pointers must be dropped before ShowItemEditor runs below, which would otherwise
        // use the closing window. Finding none, it creates a new editor if browsing goes on.
        m_pItemEditor = nullptr;
    } else {
        ShowItemEditor(0, 0);
    }
    if (m_mode == QAGRAPH_BROWSE_EDIT || m_mode == QAGRAPH_EDIT)
        RefreshGraphLegend();
    if (m_mode == QAGRAPH_BROWSE_EDIT) {
        m_mode = QAGRAPH_BROWSE;
        ShowItemEditor(1, 1);
        return;
    }
    m_mode = QAGRAPH_NORMAL;
}

CItemEditor* CQAGraph::CreateItemEditor(int readOnly)
{
    // The editor sees the updates of the host view's document.
    CWnd* pParent = GetParent();
    auto* pHost = dynamic_cast<CView*>(pParent);
    auto* pEditor = new CItemEditor(m_locLevel, m_prodLevel, 1, nullptr, nullptr);
    m_pIEFrame = CIEFrameWnd::HostEditor(this, "Item Editor", CRect(1, 1, 300, 400), m_locLevel, pEditor,
                                         pHost ? pHost->GetDocument() : nullptr, readOnly == 0);
    // The editor is kept only if a frame took it in, so a set m_pItemEditor implies that there is
    // a frame as well.
    m_pItemEditor = m_pIEFrame ? pEditor : nullptr;
    return m_pItemEditor;
}

void CQAGraph::ShowItemEditor(int readOnly, int show)
{
    if (m_pItemEditor)
        m_pItemEditor->SetReadOnly(readOnly);
    if (show) {
        if (m_pIEFrame && m_pIEFrame->GetSafeHwnd()) {
            m_pIEFrame->ShowWindow(SW_SHOW);
            m_pIEFrame->BringWindowToTop();
            m_pIEFrame->UpdateWindow();
        } else {
            // The new editor starts read-only; the last lines of this method then give it the
            // state asked for.
            CreateItemEditor(1);
        }
    } else if (m_pIEFrame && m_pIEFrame->GetSafeHwnd()) {
        // The window is hidden, not destroyed, so the pointers stay usable and the next call can
        // show it again.
        m_pIEFrame->ShowWindow(SW_HIDE);
    }
    if (m_pItemEditor)
        m_pItemEditor->SetReadOnly(readOnly);
}

void CQAGraph::UpdateItemEditorLevels()
{
    if (!m_pItemEditor)
        return;
    m_pItemEditor->SetLocLevel(m_locLevel);
    m_pItemEditor->SetProdLevel(m_prodLevel);
}

void CQAGraph::OnViewHighlighting()
{
    m_bShowHighlighting = !m_bShowHighlighting;
    if (!GetSafeHwnd())
        return;
    Invalidate(TRUE);
    // The legend is a window of its own with its own repaint, so it is invalidated separately.
    if (m_pLegend && m_pLegend->GetSafeHwnd())
        m_pLegend->Invalidate(TRUE);
    UpdateWindow();
}

// A nonzero skipDialog leaves out the font dialog and just repaints. The parent is repainted, not
// the graph alone.
void CQAGraph::OnLabelFont(int skipDialog)
{
    if (!skipDialog)
        EditTitleFont(*m_pTitleLabel, this);
    if (CWnd* pParent = GetParent()) {
        pParent->Invalidate(TRUE);
        pParent->UpdateWindow();
    }
}

void CQAGraph::OnLegendBubbleSelected()
{
    const LEGEND_ITEM_DATA* pItem = m_pLegend ? m_pLegend->ItemAt(m_pLegend->GetCurSel()) : nullptr;
    if (!pItem)
        return;
    if (const POSITION at = FindBubbleOfCell(pItem->pos)) {
        void* pBubble = m_bubbles.GetAt(at);
        m_bubbles.RemoveAt(at);
        // At the tail the bubble is drawn last, so the one chosen in the legend comes out on top
        // of any that covered it.
        m_bubbles.AddTail(pBubble);
    }
    // The cell is selected even if it has no bubble in the graph. No area needs marking here, as
    // the whole window is repainted next.
    SelectOnly(pItem->pos, false);
    Invalidate(TRUE);
    UpdateWindow();
}

void CQAGraph::OnLegendBubbleDrillDown()
{
    const LEGEND_ITEM_DATA* pItem = m_pLegend ? m_pLegend->ItemAt(m_pLegend->GetCurSel()) : nullptr;
    if (!pItem)
        return;
    SelectOnly(pItem->pos, false);
    if (CQAGraphView* pHost = HostView())
        pHost->OnDrillDown();
}

// ---- Legend ----

void CQAGraph::RefreshGraphLegend()
{
    if (!m_pLegend) {
        m_pLegend = std::make_unique<CQAGraphLegend>(m_pPlane, this);
        if (GetSafeHwnd()) {
            CRect rect;
            GetGraphLegendRect(rect);
            // Starts visible or hidden by the flag that ToggleGraphLegend keeps. LBS_NOTIFY makes
            // the list box tell this window about clicks and double clicks.
            m_pLegend->Create(WS_CHILD | (m_bShowLegend ? WS_VISIBLE : 0) | WS_CAPTION | WS_VSCROLL | WS_THICKFRAME |
                                  LBS_OWNERDRAWFIXED | LBS_NOTIFY,
                              rect, this, CQAGraphLegend::kControlId);
            m_pLegend->SetWindowText("Legend");
        }
    }
    m_pLegend->SetPlane(m_pPlane);
    m_pLegend->RemoveAllItems();
    if (!m_pPlane)
        return;
    // Items are added in the plane's order, so the sorting has to come first. It reorders the
    // plane itself, which other holders of it will see; the cast is needed because the plane is
    // held as const.
    const_cast<CPlane*>(m_pPlane)->Sort(29, static_cast<SORT_TYPE>(0));
    for (POSITION pos = m_pPlane->GetHeadPosition(); pos;) {
        // Takes the position before GetNext moves it on to the following cell.
        m_pLegend->AddLegendItem(new LEGEND_ITEM_DATA{pos});
        m_pPlane->GetNext(pos);
    }
}

// Places the legend at the right edge below the title band. In a client area of 600 by 400, with a
// band of 110, a margin of 20 and a title band of 40, it runs from (473, 43) to (597, 397). A
// window without a size gives an empty rectangle.
void CQAGraph::GetGraphLegendRect(CRect& out) const
{
    CRect client;
    ClientRect(client);
    if (client.Width() == 0 || client.Height() == 0) {
        out.SetRectEmpty();
        return;
    }
    out.SetRect(client.right - m_legendBand - m_sideMargin + 3, client.top + m_titleBand + 3, client.right - 3,
                client.bottom - 3);
}

void CQAGraph::ToggleGraphLegend()
{
    // Changes even while there is no legend window, so one created later starts in the chosen
    // state.
    m_bShowLegend = !m_bShowLegend;
    if (!m_pLegend || !m_pLegend->GetSafeHwnd())
        return;
    if (m_bShowLegend) {
        m_pLegend->ShowWindow(SW_SHOW);
        m_pLegend->Invalidate(TRUE);
        m_pLegend->UpdateWindow();
    } else {
        m_pLegend->ShowWindow(SW_HIDE);
    }
}
