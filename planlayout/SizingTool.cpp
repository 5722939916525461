/*
 * Turns a click on a layout object into a rectangle tracker and a drag of its handles into a
 * resize of the cell or overlay text behind it. The pre-sizing tool gives its tracker to the view
 * and asks for the sizing state; the sizing tool keeps the picked object, its selection kind and
 * its own tracker from one press to the next. During a drag the tracker reads object and kind back
 * through its pointer to the tool and writes the predicted dimensions to the status bar. Tracker
 * rectangles are in window pixels and are computed afresh from the viewport after a resize.
 */
#include "SizingTool.h"

#include "Layout.h"
#include "SelectionManager.h"

#include "CubeCell.h"
#include "FieldIdConv.h"
#include "MapField.h"
#include "ModelServices.h"

#include "AppOptions.h"
#include "DV.h"

#include "MBounding.h"
#include "MVector.h"

#include "OverlayItem.h"

#include "VObject.h"
#include "VViewport.h"

IMPLEMENT_DYNCREATE(CPreSizingTool, COperationTool)
IMPLEMENT_DYNCREATE(CSizingTool, COperationTool)

namespace {

constexpr UINT kSizingCursor = 319;
constexpr UINT kTrackerStyle = CRectTracker::dottedLine | CRectTracker::resizeInside;  // 10
constexpr UINT kPlanmoorNotResized = 55196;

const CMapField* SizeFieldDef(int app, HL_TYPE level)
{
    CModelServices* pServices = CModelServices::FromApp();
    const WORD field = CFieldIdConv::AppField2MapField(app, level, 0);
    return pServices && field ? pServices->GetMapField(field) : nullptr;
}

// The object's bounding rectangle in the view's window pixels.
CRect WindowRectOf(CLayout& view, const VObject& object)
{
    CRect rect;
    if (VViewport* pViewport = view.GetViewPort())
        view.WorldToWindow(pViewport->GetBoundingRect(*object.Object()), rect, 0);
    // Hit tests and unions of CRect count on left <= right and top <= bottom.
    rect.NormalizeRect();
    return rect;
}

// Widens by a margin in world units, before any conversion to pixels: 2 to 5 grown by 1 becomes 1
// to 6. An invalid rectangle has no extent to widen and passes through unchanged.
MBoundingRect Grown(const MBoundingRect& rect, double by)
{
    if (!rect.IsValid())
        return rect;
    return MBoundingRect(rect.MinX() - by, rect.MinY() - by, rect.MaxX() + by, rect.MaxY() + by);
}

void Repaint(CLayout& view, CRect rect)
{
    rect.NormalizeRect();
    view.InvalidateRect(&rect, TRUE);
    view.UpdateWindow();
}

}  // namespace

bool ConfirmMasterDimension(HL_TYPE level)
{
    const CMapField* pField = SizeFieldDef(18, level);
    // Without a field definition, or with one of another entity, there is nothing to ask and the
    // resize may go on. When the question is asked, any answer but No counts as consent.
    if (!pField || pField->GetEntity() != 1)
        return true;
    CString text;
    text.LoadString(4007);
    text.Replace("%1", "Dimensions");
    text.Replace("%2", "Dimensions");
    return LayoutQuestion(text) != IDNO;
}

// Tracker ------------------------------------------------------------------------------------

void CTSRectTracker::DrawTrackerRect(LPCRECT lpRect, CWnd* pWndClipTo, CDC* pDC, CWnd* pWnd)
{
    CRectTracker::DrawTrackerRect(lpRect, pWndClipTo, pDC, pWnd);
    CString texts[3];
    if (!lpRect || !DimensionTexts(CRect(lpRect), texts))
        return;
    if (CStatusBar* pBar = m_pLayout->GetStatusBar())
        for (int i = 0; i < 3; ++i)
            pBar->SetPaneText(2 + i, texts[i], TRUE);
}

bool CTSRectTracker::DimensionTexts(const CRect& rect, CString texts[3]) const
{
    // The pre-sizing tool sets no sizing tool on its tracker, so that tracker draws its outline
    // and leaves the status panes alone.
    if (!m_pSizing || !m_pLayout || m_pSizing->GetKind() != SELECTION_CELLS || !m_pSizing->GetObject())
        return false;
    const CCubeCell* pCell = m_pSizing->GetObject()->Cell();
    VViewport* pViewport = m_pLayout->GetViewPort();
    if (!pCell || !pViewport)
        return false;
    const CRect old = WindowRectOf(*m_pLayout, *m_pSizing->GetObject());
    MVector3D move, scale;
    if (!pViewport->GetStretchResult(old, rect, *pCell, move, scale))
        return false;
    const double factors[3] = {scale.x, scale.y, scale.z};
    const char* const prefixes[3] = {"W: ", "H: ", "D: "};
    const HL_TYPE level = pCell->GetHierarchyLevel();
    for (int i = 0; i < 3; ++i) {
        CDV read;
        // Stays 0 when the cell has no readable value, and the pane then shows 0.
        double value = 0;
        if (pCell->GetValue(CFieldIdConv::AppField2MapField(17 + i, level, 0), &read))
            read.GetNum(&value);
        // The stretch result is a relative change, not a ratio: a width of 0.6 with factor 0.25
        // shows 0.75, with factor -0.5 it shows 0.3.
        if (factors[i] != 0)
            value += value * factors[i];
        const CMapField* pField = SizeFieldDef(17 + i, level);
        const FMT_TYPE format = pField ? static_cast<FMT_TYPE>(pField->GetFormatType()) : FMT_GENERAL;
        CDV shown(DV_DOUBLE);
        shown.SetNum(value);
        texts[i] = CString(prefixes[i]) + shown.GetFormatedText(format, pField ? pField->GetDecimals() : 0) + " " +
                   CDV::GetUnitText(format, CAppOptions::Metric());
    }
    return true;
}

// Pre-sizing ---------------------------------------------------------------------------------

void CPreSizingTool::OnLButtonDown(UINT, CPoint point)
{
    // While the count is above 0 a change of tool is only noted; ExitStateTransition at the end
    // carries it out.
    ++m_nTransition;
    CSelectionManager& selection = m_pView->GetSelectObjectList();
    const VObject* pObject = selection.GetSelectedObject(point, 0);
    // Only cells go through the checks; an overlay item gets its tracker straight away. A refused
    // cell is handled like a click on nothing.
    if (pObject && selection.m_SelectionType == SELECTION_CELLS) {
        if (pObject->Cell() && pObject->Cell()->GetHierarchyLevel() == HL_PRODUCT) {
            ::MessageBeep(static_cast<UINT>(-1));
            pObject = nullptr;
        } else if (!ConfirmMasterDimension(m_pView->GetCurrentLevel())) {
            pObject = nullptr;
        }
    }
    if (pObject) {
        const CRect rect = WindowRectOf(*m_pView, *pObject);
        auto* pTracker = new CTSRectTracker(&rect, kTrackerStyle);
        pTracker->SetLayout(m_pView);
        m_pView->SetToolTracker(pTracker);
        SetNewState(TOOL_SIZING);
        CClientDC dc(m_pView);
        pTracker->DrawTrackerRect(&rect, m_pView, &dc, m_pView);
        pTracker->Draw(&dc);
    }
    ExitStateTransition();
}

int CPreSizingTool::OnSetCursor(CWnd*, UINT, UINT)
{
    CLayout::SetResourceCursor(kSizingCursor);
    return 1;
}

// Sizing -------------------------------------------------------------------------------------

CSizingTool::~CSizingTool()
{
    // Without both a tracker and an object there is no outline on screen to wipe out.
    if (!m_pTracker || !m_pObject) {
        DeleteTracker();
        return;
    }
    VViewport* pViewport = m_pView ? m_pView->GetViewPort() : nullptr;
    DeleteTracker();
    if (!pViewport || !::IsWindow(m_pView->GetSafeHwnd()))
        return;
    // A tool kept as its successor's predecessor may outlive the view objects it knew.
    bool shown = false;
    const auto& objects = pViewport->VObjects();
    for (int i = 0; i < objects.GetSize() && !shown; ++i)
        shown = objects[i] == m_pObject;
    // Up to here the pointer was only compared with the viewport's list; it may be dereferenced
    // only once it was found there, since a rebuilt viewport no longer holds the object.
    if (!shown)
        return;
    CRect window;
    m_pView->WorldToWindow(Grown(pViewport->GetBoundingRect(*m_pObject->Object()), 1.0), window, 0);
    Repaint(*m_pView, window);
}

void CSizingTool::Reset()
{
    m_pObject = nullptr;
    m_nKind = 0;
    DeleteTracker();
}

void CSizingTool::DeleteTracker()
{
    delete m_pTracker;
    m_pTracker = nullptr;
}

CRect CSizingTool::ObjectRect() const
{
    return m_pObject ? WindowRectOf(*m_pView, *m_pObject) : CRect();
}

void CSizingTool::MakeTracker()
{
    DeleteTracker();
    const CRect rect = ObjectRect();
    m_pTracker = new CTSRectTracker(&rect, kTrackerStyle);
    // Both links must be set before the first drawing, because DrawTrackerRect already computes
    // the dimension texts from them.
    m_pTracker->SetSizing(this);
    m_pTracker->SetLayout(m_pView);
    CClientDC dc(m_pView);
    m_pTracker->DrawTrackerRect(&rect, m_pView, &dc, m_pView);
    m_pTracker->Draw(&dc);
}

bool CSizingTool::MaySize(const CCubeCell* pCell) const
{
    if (!pCell)
        return false;
    if (pCell->GetHierarchyLevel() == HL_PRODUCT) {
        ::MessageBeep(static_cast<UINT>(-1));
        return false;
    }
    CDV planmoor;
    long program = 0;
    // A cell whose field cannot be read, or holds no number, counts as resizable.
    if (pCell->GetValue(CFieldIdConv::AppField2MapField(90, pCell->GetHierarchyLevel(), 0), &planmoor) &&
        planmoor.GetNum(&program) && program == 3) {
        CString text;
        text.LoadString(kPlanmoorNotResized);
        AfxMessageBox(text, MB_OK);
        return false;
    }
    // Asked last, so that the user gets no question about a cell the checks above refuse anyway.
    return ConfirmMasterDimension(pCell->GetHierarchyLevel());
}

// Works in three steps: settle which object is meant, let an existing tracker run the drag, or
// else put a tracker around the object. The first click on an object thus ends in MakeTracker, and
// a later press on a handle resizes.
void CSizingTool::OnLButtonDown(UINT, CPoint point)
{
    ++m_nTransition;
    CSelectionManager& selection = m_pView->GetSelectObjectList();
    VViewport* pViewport = m_pView->GetViewPort();
    // The inside of the tracker counts as a hit too, so a press there does not pick another object
    // lying under it.
    const bool onTracker = m_pObject && m_pTracker && m_pTracker->HitTest(point) != CRectTracker::hitNothing;
    if (!onTracker && pViewport) {
        if (m_pObject) {
            const VObject* pHit = selection.GetSelectedObject(point, 0);
            if (!pHit) {
                // Taken while m_pObject is still set, because ObjectRect returns an empty
                // rectangle without it.
                const CRect old = ObjectRect();
                DeleteTracker();
                Repaint(*m_pView, old);
                m_pObject = nullptr;
                m_nKind = 0;
            } else if (pHit != m_pObject) {
                if (m_pTracker) {
                    const MBoundingRect area = m_nKind == SELECTION_CELLS && m_pObject->Cell()
                                                   ? pViewport->GetHierarchicalBoundingRect(*m_pObject->Cell())
                                                   : pViewport->GetBoundingRect(*m_pObject->Object());
                    CRect window;
                    m_pView->WorldToWindow(Grown(area, 1.0), window, 0);
                    // Repaint paints synchronously, so the tracker is deleted first and is already
                    // gone when the painting runs.
                    DeleteTracker();
                    Repaint(*m_pView, window);
                }
                m_pObject = pHit;
                m_nKind = selection.m_SelectionType;
            }
        } else {
            m_pObject = selection.GetSelectedObject(point, 0);
            m_nKind = m_pObject ? selection.m_SelectionType : 0;
        }
    }
    if (m_pTracker && m_pObject && pViewport) {
        // A press inside, away from the handles, does nothing.
        if (m_pTracker->HitTest(point) == CRectTracker::hitMiddle)
            return ExitStateTransition();
        // The rectangle before the drag: the resize calls derive the stretch from the old and the
        // new one together.
        const CRect old = ObjectRect();
        CRect area = old;
        // Track runs its own message loop until the button is released, so the whole drag happens
        // inside this call. It returns zero when the rectangle did not change, and then there is
        // only the repaint.
        if (m_pTracker->Track(m_pView, point, FALSE, nullptr)) {
            const CCubeCell* pCell = m_pObject->Cell();
            CRect changed = m_pTracker->m_rect;
            changed.NormalizeRect();
            CRect third = changed;
            third.InflateRect(1, 1);
            if (m_nKind == SELECTION_CELLS && pCell) {
                // The cell outlives the resize but its view object may not, so the object is
                // looked up again. The result can be null, which is why m_pObject is tested before
                // a new tracker is made.
                if (m_pView->ResizeCubeCell(pCell, old, changed))
                    m_pObject = m_pView->GetViewPort()->ViewObject(pCell);
            }
            if (m_nKind == SELECTION_ITEMS && m_pObject->Object()) {
                auto* pItem = const_cast<FOverlayItem*>(dynamic_cast<const FOverlayItem*>(m_pObject->Object()));
                if (pItem)
                    m_pView->ResizeText(pItem, old, changed);
            }
            area.UnionRect(&area, &changed);
            // The repaint covers the old and new outline with a margin: old 10 to 50 and new 10 to
            // 80 give 9 to 81 here and 8 to 82 after the last inflation.
            area.UnionRect(&area, &third);
        }
        area.InflateRect(1, 1);
        Repaint(*m_pView, area);
        if (m_pObject)
            MakeTracker();
        else
            DeleteTracker();
        return ExitStateTransition();
    }
    // An object refused by MaySize stays the target without a tracker, so another click on it
    // comes here and runs the checks again.
    if (m_pObject && !m_pTracker) {
        if (m_nKind == SELECTION_CELLS && !MaySize(m_pObject->Cell()))
            return ExitStateTransition();
        MakeTracker();
    }
    ExitStateTransition();
}

int CSizingTool::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT)
{
    if (m_pTracker) {
        CPoint point;
        ::GetCursorPos(&point);
        // GetCursorPos gives screen coordinates, while the tracker's rectangle is in client
        // pixels.
        m_pView->ScreenToClient(&point);
        const int hit = m_pTracker->HitTest(point);
        // The inside is treated like the outside, since a press there starts no resize.
        if (hit != CRectTracker::hitMiddle && hit != CRectTracker::hitNothing &&
            m_pTracker->SetCursor(pWnd ? pWnd : m_pView, nHitTest))
            return 1;
    }
    CLayout::SetResourceCursor(kSizingCursor);
    return 1;
}
