/*
 * Runs the state machine of the layout's mouse tools and holds the behaviour they inherit:
 * coordinate readout, Escape, zoom keys, double click and selection of fixture assemblies. A
 * handler raises m_nTransition, does its work and leaves through ExitStateTransition, which
 * carries out a change of tool requested meanwhile. The new tool registers itself with the view
 * and keeps the old one as its predecessor, so a tool is not destroyed inside its own handler. The
 * assembly methods work on the view's selection list and recognise the parts of one assembly by an
 * equal pair of numbers, key164 and key165.
 */
#include "ToolState.h"

#include "AddingTool.h"
#include "AimingTool.h"
#include "BrowsingTool.h"
#include "FacingsTool.h"
#include "MultiSelectTool.h"
#include "PastingTool.h"
#include "ScanningTool.h"
#include "Layout.h"
#include "MoveObj.h"
#include "MovingTool.h"
#include "SelectingTool.h"
#include "SelectionManager.h"
#include "SizingTool.h"
#include "SectionTool.h"
#include "TextEditTool.h"
#include "ZoomTools.h"

#include "CubeCell.h"
#include "EntityBits.h"
#include "FieldIdConv.h"
#include "FixtureAssembly.h"
#include "ModelServices.h"

#include "DV.h"
#include "MapField.h"

#include "AppOptions.h"

#include "VObject.h"
#include "VViewport.h"

#include "afxext.h"

#include <cstdlib>
#include <new>
#include <vector>

IMPLEMENT_DYNCREATE(CToolState, CObject)
IMPLEMENT_DYNCREATE(COperationTool, CToolState)

CToolState::~CToolState()
{
    // Deleting the predecessor also deletes whatever that one still keeps, so the whole chain
    // goes.
    delete m_pPrevious;
    m_pPrevious = nullptr;
}

void CToolState::ChangeState(TOOL_STATES state)
{
    if (state == m_State)
        return;
    // A handler is still running: the wish is stored, and ExitStateTransition calls back here once
    // the count is down to 0.
    if (m_nTransition > 0) {
        m_NextState = state;
        return;
    }
    // Keeps the chain short. When A led to B and B now gives way to C, A is deleted here and C
    // takes B as its predecessor.
    delete m_pPrevious;
    m_pPrevious = nullptr;
    // The result can be ignored because the constructor registers the new tool with the view. For
    // a kind that creates nothing, the current tool simply stays in place.
    CreateState(state);
}

CToolState* CToolState::CreateState(TOOL_STATES state)
{
    switch (state) {
    case TOOL_SELECTING: return new (std::nothrow) CSelectingTool(m_pLayout, state);
    case TOOL_MOVING: return new (std::nothrow) CMovingTool(m_pLayout, state);
    case TOOL_COPYING: return new (std::nothrow) CCopyingTool(m_pLayout, state);
    case TOOL_ADDING: return new (std::nothrow) CAddingTool(m_pLayout, state);
    case TOOL_PASTING: return new (std::nothrow) CPastingTool(m_pLayout, state);
    case TOOL_PRE_SIZING: return new (std::nothrow) CPreSizingTool(m_pLayout, state);
    case TOOL_SIZING: return new (std::nothrow) CSizingTool(m_pLayout, state);
    case TOOL_SECTION: return new (std::nothrow) CSectionTool(m_pLayout, state);
    case TOOL_TEXT_EDIT: return new (std::nothrow) CTextEditTool(m_pLayout, state);
    case TOOL_LINE: return new (std::nothrow) CLineTool(m_pLayout, state);
    case TOOL_PAN: return new (std::nothrow) CPanTool(m_pLayout, state);
    case TOOL_ZOOM_RECT: return new (std::nothrow) CZoomRectTool(m_pLayout, state);
    case TOOL_ZOOM_POINT: return new (std::nothrow) CZoomPointTool(m_pLayout, state);
    case TOOL_AIMING: return new (std::nothrow) CAimingTool(m_pLayout, state);
    case TOOL_FACINGS: return new (std::nothrow) CFacingsTool(m_pLayout, state);
    case TOOL_MULTI_SELECT: return new (std::nothrow) CMultiSelectTool(m_pLayout, state);
    case TOOL_BROWSING: return new (std::nothrow) CBrowsingTool(m_pLayout, state);
    case TOOL_SCANNING: return new (std::nothrow) CScanningTool(m_pLayout, state);
    case TOOL_BROWSE_EDIT_BROWSING:
    case TOOL_BROWSE_EDIT: return new (std::nothrow) CItemBrowseEditingTool(m_pLayout, state);
    default: return nullptr;  // kinds whose tools this view has no class for create nothing
    }
}

void CToolState::ExitStateTransition()
{
    // OnChar also comes here for keys that did not raise the count, so it must not drop below 0.
    if (m_nTransition > 0)
        --m_nTransition;
    // Within nested handlers the count is still above 0, and ChangeState only stores the same wish
    // again; the outermost exit makes the change.
    if (m_State != m_NextState)
        ChangeState(static_cast<TOOL_STATES>(m_NextState));
}

COperationTool::COperationTool(CLayout* pLayout, TOOL_STATES state) : CToolState(pLayout, state), m_pView(pLayout)
{
    // A tool made without a layout, as by dynamic creation, is not registered anywhere and has no
    // predecessor.
    if (pLayout) {
        // The current tool must be read before the next line overwrites it, or nothing would own
        // it any more.
        m_pPrevious = pLayout->m_pToolState;
        pLayout->m_pToolState = this;
    }
}

void COperationTool::OnMouseMove(UINT, CPoint point)
{
    VViewport* pViewport = m_pView->GetViewPort();
    if (!pViewport)
        return;
    // Texts left empty blank the panes below. That is the case outside a square view, and in the
    // sizing state once the tracker's own drag loop has ended.
    CString texts[3];
    if (pViewport->IsSquareAngle()) {
        MVector3D at;
        if (IsState(TOOL_MOVING) || IsState(TOOL_COPYING)) {
            CSelectionManager& selection = m_pView->GetSelectObjectList();
            if (selection.IsEmpty())
                return;
            const VObject* pFirst = selection.GetHeadObject();
            CMoveObj* pMove = m_pView->GetMoveObj();
            // While dragging, the readout shows where the first selected cell would land, not the
            // pointer: a location of x 1.2 moved by 0.3 reads 1.5.
            if (selection.m_SelectionType == 1 && pMove && pFirst && pFirst->Cell())
                at = pMove->m_Location +
                     pViewport->InterpolateMove(*pFirst->Cell(), pMove->m_StartPoint, point);
        } else if (!IsState(TOOL_SIZING)) {
            at = pViewport->GetRootCoordinates(point);
        }
        if (!IsState(TOOL_SIZING)) {
            const WORD field = CFieldIdConv::AppField2MapField(14, m_pView->GetCurrentLevel(), 0);
            CModelServices* pServices = CModelServices::FromApp();
            const CMapField* pField = pServices && field ? pServices->GetMapField(field) : nullptr;
            // Without a field definition the coordinates are shown in the metre format.
            const auto format = static_cast<FMT_TYPE>(pField ? pField->GetFormatType() : FMT_M);
            CString suffix;
            CLayout::GetSuffix(format, suffix);
            const char* names[3] = {"X: %3.2f %s", "Y: %3.2f %s", "Z: %3.2f %s"};
            const double values[3] = {at.x, at.y, at.z};
            for (int i = 0; i < 3; ++i)
                texts[i].Format(names[i], CDV::ConvertFromMeters(values[i], format), static_cast<const char*>(suffix));
        }
    }
    CStatusBar* pBar = m_pView->GetStatusBar();
    if (!pBar || (m_pView->UsingTalu() && m_pView->GetProjection() == 1))
        return;
    // These are panes 2 to 4, the same ones the sizing tracker fills with dimensions.
    for (int i = 0; i < 3; ++i)
        pBar->SetPaneText(i + 2, texts[i]);
}

void COperationTool::OnKeyDown(UINT nChar, UINT, UINT)
{
    if (nChar == VK_DELETE && !m_pView->IsReadOnly())
        m_pView->DeleteSelection();
}

void COperationTool::OnChar(UINT nChar, UINT, UINT)
{
    if (nChar == VK_ESCAPE) {
        // Only Escape raises the count, so a change of tool caused by the cleanup waits until the
        // cleanup is done.
        ++m_nTransition;
        m_pView->SetPaletteNormal();
        // Rebuilds the rectangle of the last drag picture, whose start point is its lower left
        // corner: start (100, 300) with 80 by 50 gives 100, 250 to 180, 300. It has to be taken
        // before the statics below are reset.
        CRect last(CLayout::m_OLDStartX, CLayout::m_OLDStartY - CLayout::m_OLDtempheight,
                   CLayout::m_OLDStartX + CLayout::m_OLDtempwidth, CLayout::m_OLDStartY);
        m_pView->InvalidateRect(&last, TRUE);
        CLayout::m_OLDStartX = -25000;
        CLayout::m_OLDStartY = -25000;
        CLayout::m_tempwidth = 0;
        CLayout::m_tempheight = 0;
        CLayout::m_OLDXScale = 1;
        CLayout::m_OLDYScale = 1;
        CLayout::m_bBitmapWasMoved = 0;
        // A reference to the view's own rectangle, so emptying it further down clears the view's
        // record as well.
        CRect& bounds = m_pView->GetSelectionBounds();
        CMoveObj* pMove = m_pView->GetMoveObj();
        // Up to one pixel on each axis is still a click: from (100, 100) to (101, 101) cancels no
        // drag, to (102, 100) does.
        if (pMove && (std::abs(pMove->m_LastPoint.x - pMove->m_StartPoint.x) > 1 ||
                      std::abs(pMove->m_LastPoint.y - pMove->m_StartPoint.y) > 1)) {
            // The drag is cancelled: its picture goes and the objects show at their place.
            bounds.UnionRect(&pMove->m_Rect, &pMove->m_OrigRect);
            // Switched off before UpdateWindow, which paints at once.
            if (VViewport* pViewport = m_pView->GetViewPort())
                pViewport->SetPartialRedraw(0);
            m_pView->InvalidateRect(&bounds, TRUE);
            m_pView->UpdateWindow();
            bounds.SetRectEmpty();
            // Comes after the union above, which still reads the rectangles of the move object.
            m_pView->DeleteMoveObj();
            m_pView->StopAutoScroll();
            ::ClipCursor(nullptr);
        } else {
            m_pView->InvalidateRect(&bounds, TRUE);
            m_pView->UpdateWindow();
            bounds.SetRectEmpty();
        }
    } else if (nChar == '+' || nChar == '-') {
        // Around the middle of the window: (0, 0) stands for no point.
        const float step = m_pView->GetZoomStep();
        m_pView->Zoom(nChar == '+' ? step : -step, CPoint(0, 0));
    }
    ExitStateTransition();
}

void COperationTool::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    // Each early return below calls ExitStateTransition as well; a missed call would leave the
    // count raised and block later changes of tool.
    ++m_nTransition;
    CSelectionManager& selection = m_pView->GetSelectObjectList();
    const VObject* pObject = selection.GetSelectedObject(point, 0);
    if (!pObject && (m_pView->GetCurrentLevel() == HL_STORE || CAppOptions::LayeringOn())) {
        ExitStateTransition();
        return;
    }
    // Overlapping objects of a CAD store are told apart by name first.
    if (m_pView->DblClkOnTppObj(nFlags, point, pObject, 1) || selection.m_SelectionType != 1) {
        ExitStateTransition();
        return;
    }
    const CCubeCell* pCell = pObject ? pObject->Cell() : nullptr;
    // Ctrl on a store of the CAD program opens its drawing there before drilling into it.
    if (pCell && m_pView->GetCurrentLevel() == HL_STORE && (nFlags & MK_CONTROL) &&
        CLayout::IsFromCadDrawing(pCell) && !m_pView->OpenStoreDrawing(pCell)) {
        ExitStateTransition();
        return;
    }
    // Levels compare as numbers, and those below HL_PRODUCT are the ones that can be drilled into.
    if (pCell && pCell->GetHierarchyLevel() < HL_PRODUCT) {
        long key164 = 0, key165 = 0;
        GetFixtureAssemblyAttributes(pCell, key164, key165);
        const HL_TYPE level = pCell->GetHierarchyLevel();
        // A subfixture of an assembly is not drilled into, and a fixture of one only while
        // m_bFixtureAssembly is set. With key164 at 7 and the flag off both are refused; with
        // key164 at 0 both drill as usual.
        if ((level == HL_FIXTURE || level == HL_SUBFIXTURE) && key164 > 0 &&
            (!m_pView->m_bFixtureAssembly || level == HL_SUBFIXTURE)) {
            selection.UnselectObjects(true);
            selection.m_SelectionType = 0;
            ExitStateTransition();
            return;
        }
        m_pView->OnDrillDown();
    } else if (pCell && pCell->GetHierarchyLevel() == HL_PRODUCT) {
        // A product hanging on a peg holder drills into its holder.
        const auto* pHolder = static_cast<const CCubeCell*>(pCell->GetParent());
        long type = 0;
        // Types 4 and 6 in field 25 mark the holder. A missing holder or an unreadable type means
        // no drill down.
        if (pHolder && ReadCellNumber(*pHolder, 25, type) && (type == 4 || type == 6))
            m_pView->OnDrillDown();
    }
    // Also reached when nothing was drilled into, so a double click that gets this far ends with
    // an empty selection.
    selection.UnselectObjects(true);
    selection.m_SelectionType = 0;
    ExitStateTransition();
}

void COperationTool::GetFixtureAssemblyAttributes(const CCubeCell* pCell, long& key164, long& key165)
{
    CLayout::GetFixtureAssemblyAttributes(pCell, key164, key165);
}

namespace {

// Accepts null, so callers can pass the cell of an overlay item or an empty entry unchecked.
bool IsAssemblyPart(const CCubeCell* pCell)
{
    if (!pCell)
        return false;
    const HL_TYPE level = pCell->GetHierarchyLevel();
    return level == HL_FIXTURE || level == HL_SUBFIXTURE;
}

}  // namespace

void COperationTool::IncludeAllComponentsIntoSelection(long key164, long key165, char& fixtureFound)
{
    // Set before the viewport test, so the caller gets a defined value on the early return too.
    fixtureFound = 0;
    VViewport* pViewport = m_pView->GetViewPort();
    if (!pViewport)
        return;
    CSelectionManager& selection = m_pView->GetSelectObjectList();
    // Walks the objects of the viewport rather than the cells of the model, so only parts present
    // in this view can join the selection.
    const auto& objects = pViewport->VObjects();
    for (int i = 0; i < objects.GetSize(); ++i) {
        const VObject* pObject = objects[i];
        const CCubeCell* pCell = pObject->Cell();
        if (!IsAssemblyPart(pCell))
            continue;
        long k164 = 0, k165 = 0;
        GetFixtureAssemblyAttributes(pCell, k164, k165);
        // Both numbers must agree: (7, 1) and (7, 2) are different assemblies.
        if (k164 != key164 || k165 != key165)
            continue;
        selection.SelectObject(pObject);
        if (pCell->GetHierarchyLevel() == HL_FIXTURE)
            fixtureFound = 1;
    }
}

void COperationTool::RemoveSubfixturesFromSelection(long key164, long key165)
{
    CSelectionManager& selection = m_pView->GetSelectObjectList();
    for (POSITION pos = selection.GetHeadPosition(); pos;) {
        // GetNextObject moves pos on, so the entry's own position is kept for RemoveAt. Removing
        // that entry leaves pos valid, as it already points to the next one.
        const POSITION at = pos;
        const VObject* pObject = selection.GetNextObject(pos);
        const CCubeCell* pCell = pObject ? pObject->Cell() : nullptr;
        if (!pCell || pCell->GetHierarchyLevel() != HL_SUBFIXTURE)
            continue;
        long k164 = 0, k165 = 0;
        GetFixtureAssemblyAttributes(pCell, k164, k165);
        if (k164 == key164 && k165 == key165)
            selection.RemoveAt(at);
    }
}

// Moves the entry of the assembly's max subfixture directly in front of its first one and leaves
// the order of the others alone. With first A and max C, the list A, B, C becomes C, A, B.
void COperationTool::SortSubfixturesInSelection(long key164, long key165)
{
    CSelectionManager& selection = m_pView->GetSelectObjectList();
    // Only borrows the cells for the search; the list does not own them.
    CObList cells;
    for (POSITION pos = selection.GetHeadPosition(); pos;) {
        const VObject* pObject = selection.GetNextObject(pos);
        const CCubeCell* pCell = pObject ? pObject->Cell() : nullptr;
        if (!IsAssemblyPart(pCell))
            continue;
        long k164 = 0, k165 = 0;
        GetFixtureAssemblyAttributes(pCell, k164, k165);
        if (k164 == key164 && k165 == key165)
            cells.AddTail(const_cast<CCubeCell*>(pCell));
    }
    if (cells.IsEmpty())
        return;
    CFixtureAssembly assembly(key164, key165);
    CCubeCell* pFirst = nullptr;
    CCubeCell* pMax = nullptr;
    assembly.GetFirstSubfixtureOfThisAssembly(cells, pFirst);
    assembly.GetMaxSubfixtureOfThisAssembly(cells, pMax);
    // With one subfixture, or none found, there is no pair to put in order.
    if (!pFirst || !pMax || pFirst == pMax)
        return;
    POSITION firstAt = nullptr, maxAt = nullptr;
    for (POSITION pos = selection.GetHeadPosition(); pos;) {
        const POSITION at = pos;
        const VObject* pObject = selection.GetNextObject(pos);
        // Should a cell occur twice in the list, its first entry counts.
        if (pObject && pObject->Cell() == pFirst && !firstAt)
            firstAt = at;
        if (pObject && pObject->Cell() == pMax && !maxAt)
            maxAt = at;
    }
    if (!firstAt || !maxAt)
        return;
    // Inserted before the old entry is removed, so firstAt and maxAt are both still valid when
    // used. Were the max already directly in front, the list would come out the same.
    void* pMaxObject = selection.GetAt(maxAt);
    selection.InsertBefore(firstAt, pMaxObject);
    selection.RemoveAt(maxAt);
}

// Adds all visible parts, then tidies the list. If a fixture is among them it stands for the
// assembly and the subfixtures go; if there are only subfixtures, they stay and are put in order.
void COperationTool::SelectAssembly(long key164, long key165)
{
    char fixtureFound = 0;
    IncludeAllComponentsIntoSelection(key164, key165, fixtureFound);
    if (fixtureFound)
        RemoveSubfixturesFromSelection(key164, key165);
    else
        SortSubfixturesInSelection(key164, key165);
}

void COperationTool::SelectEntireFixtAssembly(const VObject* pObject)
{
    // Climbs from the root cell to the section: a fixture's parent, a subfixture's grandparent, or
    // the root itself. If that does not lead to a section, the selection stays as it is.
    const CCubeCell* pPlanogram = m_pView->GetRootCell();
    if (pPlanogram && pPlanogram->GetHierarchyLevel() == HL_FIXTURE)
        pPlanogram = static_cast<const CCubeCell*>(pPlanogram->GetParent());
    else if (pPlanogram && pPlanogram->GetHierarchyLevel() == HL_SUBFIXTURE && pPlanogram->GetParent())
        pPlanogram = static_cast<const CCubeCell*>(pPlanogram->GetParent()->GetParent());
    if (!pPlanogram || pPlanogram->GetHierarchyLevel() != HL_SECTION)
        return;
    // Upper-cased, so a stored "f" counts as "F". Sections of any other kind extend a pick to its
    // whole assembly; for "F" the pick is not extended, only trimmed or put in order.
    const CString kind =
        pPlanogram->GetStringValue(CFieldIdConv::AppField2MapField(903, HL_SECTION, ENTITY_LOCATION)).MakeUpper();
    CSelectionManager& selection = m_pView->GetSelectObjectList();
    const auto applyTo = [&](const CCubeCell* pCell) {
        if (!IsAssemblyPart(pCell))
            return;
        long k164 = 0, k165 = 0;
        GetFixtureAssemblyAttributes(pCell, k164, k165);
        // A key164 of 0 or less means that the cell belongs to no assembly.
        if (k164 > 0)
            SelectAssembly(k164, k165);
    };
    if (pObject) {
        if (kind != "F") {
            applyTo(pObject->Cell());
        } else {
            bool fixtureSelected = false;
            // Looks for one fixture anywhere in the selection, as subfixtures are dropped only
            // when a fixture is selected too.
            for (POSITION pos = selection.GetHeadPosition(); pos && !fixtureSelected;) {
                const VObject* pEntry = selection.GetNextObject(pos);
                if (!pEntry)
                    break;
                fixtureSelected = pEntry->Cell() && pEntry->Cell()->GetHierarchyLevel() == HL_FIXTURE;
            }
            if (fixtureSelected) {
                long k164 = 0, k165 = 0;
                GetFixtureAssemblyAttributes(pObject->Cell(), k164, k165);
                RemoveSubfixturesFromSelection(k164, 0);
            }
        }
    } else if (kind != "F") {
        // The cells are copied first, because SelectAssembly adds, removes and moves entries of
        // the very list being walked.
        std::vector<const CCubeCell*> cells;
        for (POSITION pos = selection.GetHeadPosition(); pos;) {
            const VObject* pEntry = selection.GetNextObject(pos);
            cells.push_back(pEntry ? pEntry->Cell() : nullptr);
        }
        for (const CCubeCell* pCell : cells)
            applyTo(pCell);
    } else if (!selection.IsEmpty()) {
        const VObject* pFirst = selection.GetHeadObject();
        const CCubeCell* pCell = pFirst ? pFirst->Cell() : nullptr;
        // Only the first entry is examined; its two numbers decide which assembly is put in order.
        if (pCell && pCell->GetHierarchyLevel() != HL_FIXTURE) {
            long k164 = 0, k165 = 0;
            GetFixtureAssemblyAttributes(pCell, k164, k165);
            SortSubfixturesInSelection(k164, k165);
        }
    }
    // A selected fixture never carries its own subfixtures and products in the list.
    std::vector<const CCubeCell*> fixtures;
    // Runs after each of the branches above. The fixtures are gathered before anything is removed,
    // so that taking out their children cannot disturb the walk through the list.
    for (POSITION pos = selection.GetHeadPosition(); pos;) {
        const VObject* pEntry = selection.GetNextObject(pos);
        if (pEntry && pEntry->Cell() && pEntry->Cell()->GetHierarchyLevel() == HL_FIXTURE)
            fixtures.push_back(pEntry->Cell());
    }
    for (const CCubeCell* pFixture : fixtures) {
        POSITION pos = nullptr;
        // Reaches only direct children; anything deeper stays in the list unless it hangs on
        // another selected fixture.
        for (CRelative* pChild = pFixture->GetFirstChild(pos); pChild; pChild = pFixture->GetNextChild(pos))
            selection.RemoveFromSelectedList(static_cast<const CCubeCell*>(pChild));
    }
}
