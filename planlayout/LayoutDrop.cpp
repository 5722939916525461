// Drag and drop onto the layout view: which drags it takes (the level rules; plan cells with
// their plan container only onto a store's sections), the rectangle it draws while something
// is dragged over it, and the cell drop, which adds copies of the dropped cells as one "Drop"
// command. The data carries cell keys of this process
// (common/CubeCellTransfer.h); what another process sent, or what names cells the document no
// longer holds, is refused.
#include "Layout.h"

#include "LayoutEditGuards.h"
#include "LayoutShell.h"

#include "CubeCell.h"
#include "CubeCellDrag.h"
#include "CubeDoc.h"
#include "EntityBits.h"
#include "FactCell.h"
#include "FieldIdConv.h"
#include "LocationCell.h"
#include "ModelServices.h"
#include "PegCollection.h"
#include "Request.h"
#include "ViewHints.h"

#include "AppOptions.h"
#include "DV.h"
#include "Hierarchy.h"

#include "MBounding.h"
#include "MVector.h"
#include "PObject.h"

#include "VObject.h"
#include "VViewport.h"

#include "TsyIntApi.h"

#include "afxcoll.h"
#include "afxole.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using layoutedit::CBulkChange;
using layoutedit::CKeptYesToAll;
using layoutedit::SettleCommand;

constexpr UINT kDropName = 55182;  // "Drop"

// The cursor point of the last drag over, in any view: a move to the same pixel draws nothing.
CPoint g_lastDragOver(0, 0);

// Registering a name that is already known returns the same number, so the name can be looked up
// on each call.
CLIPFORMAT DropFormat(const char* name) { return static_cast<CLIPFORMAT>(RegisterClipboardFormat(name)); }

// The block of the data in the second cell format, else the first (the third only when
// withThird and neither is there); null when there is none. The caller frees it.
HGLOBAL DroppedBlock(COleDataObject& data, bool withThird)
{
    for (const char* name : {CUBECELL2_FORMAT_NAME, CUBECELL_FORMAT_NAME})
        if (data.IsDataAvailable(DropFormat(name)))
            return data.GetGlobalData(DropFormat(name));
    if (withThird && data.IsDataAvailable(DropFormat(CUBECELL3_FORMAT_NAME)))
        return data.GetGlobalData(DropFormat(CUBECELL3_FORMAT_NAME));
    return nullptr;
}

// The block of the data in the third cell format, else the second, else the first.
HGLOBAL MerchDroppedBlock(COleDataObject& data)
{
    for (const char* name : {CUBECELL3_FORMAT_NAME, CUBECELL2_FORMAT_NAME, CUBECELL_FORMAT_NAME})
        if (data.IsDataAvailable(DropFormat(name)))
            return data.GetGlobalData(DropFormat(name));
    return nullptr;
}

// The cells the block names, and for plan cells the plan containers holding them (else none);
// false when they are not this process's or not all held, and for merchandise members from
// another view's window than the view's (its drop id).
bool DroppedCells(HGLOBAL block, std::uint32_t viewId, std::vector<CCubeCell*>& cells,
                  std::vector<CPlanContainer*>* pContainers = nullptr)
{
    // Three kinds of block are tried in turn: cell keys, plan records, merchandise keys. The first
    // kind that fits settles the answer; if its cells are no longer held, the result is false and
    // the other kinds are not tried.
    cells.clear();
    if (pContainers)
        pContainers->clear();
    CCubeDoc* pDoc = CModelServices::GlobalDocument();
    std::vector<CubeCellKey> keys;
    std::vector<PlanCellRecord> records;
    std::uint32_t sender = 0;
    if (!pDoc)
        return false;
    if (OwnCubeCellKeys(block, keys))
        return CubeCellsOfKeys(*pDoc, keys, cells);
    if (OwnPlanCellRecords(block, records)) {
        std::vector<CFactCell*> facts;
        std::vector<CPlanContainer*> containers;
        if (!PlanCellsOfRecords(records, facts, containers))
            return false;
        cells.assign(facts.begin(), facts.end());
        if (pContainers)
            *pContainers = containers;
        return true;
    }
    return OwnMerchCellKeys(block, sender, keys) && sender == viewId && CubeCellsOfKeys(*pDoc, keys, cells);
}

// The level is a local copy that GetPrev moves up in place. The top of the hierarchy gives
// HL_NONE, which the drop rules then compare with the root level.
HL_TYPE LevelAbove(HL_TYPE level)
{
    CString name;
    return CLocationHierarchy().GetPrev(level, name) ? level : HL_NONE;
}

// Whether the cell or one of its ancestors is turned (a non-zero rotation 20, 21 or 22).
bool TurnedContext(const CCubeCell* pCell)
{
    // Rotation is inherited, so one turned ancestor is enough. The fields are read as text, and an
    // empty text counts as 0, that is, not turned.
    for (; pCell; pCell = dynamic_cast<const CCubeCell*>(pCell->GetParent()))
        for (WORD field : {20, 21, 22})
            if (atof(pCell->GetStringValue(field)) != 0)
                return true;
    return false;
}

// The object's box together with its children's, at every depth.
MBoundingBox HierarchicalBox(const PObject& object)
{
    MBoundingBox box = object.GetBoundingBox();
    for (int i = 0; i < object.GetNumChildren(); ++i)
        if (const PObject* pChild = object.GetChild(i))
            box.Stretch(HierarchicalBox(*pChild));
    return box;
}

// An invalid box measures 0 in each direction, so callers can treat it like an empty one.
double BoxWidth(const MBoundingBox& box) { return box.IsValid() ? box.GetMax().x - box.GetMin().x : 0.0; }
double BoxHeight(const MBoundingBox& box) { return box.IsValid() ? box.GetMax().y - box.GetMin().y : 0.0; }
double BoxDepth(const MBoundingBox& box) { return box.IsValid() ? box.GetMax().z - box.GetMin().z : 0.0; }

WORD DropLocationField(int app, HL_TYPE level)
{
    return CFieldIdConv::AppField2MapField(static_cast<WORD>(app), level, ENTITY_LOCATION);
}

// A level that has no such field is skipped without an error. The value is narrowed to float, so
// about seven significant digits survive.
void SetDropNumber(CRequest& request, int item, HL_TYPE level, int app, double value)
{
    const WORD field = DropLocationField(app, level);
    if (!field)
        return;
    CDV dv(DV_FLOAT);
    dv.SetNum(static_cast<float>(value));
    request.SetNewValue(item, field, &dv);
}

// The box a throw-away add of the cell's copy at the root point would take; not valid when
// the copy gets no physical object.
MBoundingBox BoxAtPoint(CCubeDoc& doc, const CCubeCell* pRoot, const CCubeCell& cell, const MVector3D& at)
{
    // The request is local and never applied, so the document gains no cell from this measurement;
    // the new cell only lives as long as the request. Fields 14, 15 and 16 take x, y and z.
    CRequest request(&doc);
    request.ClearItems();
    request.SetRootContainer(pRoot);
    const HL_TYPE level = cell.GetHierarchyLevel();
    const int item = request.AppendAddItem(level, ENTITY_LOCATION, &cell, 0);
    if (item < 0)
        return MBoundingBox();
    SetDropNumber(request, item, level, 14, at.x);
    SetDropNumber(request, item, level, 15, at.y);
    SetDropNumber(request, item, level, 16, at.z);
    auto* pNew = const_cast<CCubeCell*>(request.GetNewCell(item));
    if (!pNew)
        return MBoundingBox();
    // The position was written after the cell was made, so the cell is refreshed before its
    // physical object is asked for.
    pNew->Refresh();
    const PObject* pObject = pNew->GetPObject();
    return pObject ? pObject->GetBoundingBox() : MBoundingBox();
}

// The box of a plan's block: a throw-away new cell of the level sized from the plan.
MBoundingBox PlanPreviewBox(CCubeDoc& doc, const CCubeCell* pRoot, HL_TYPE level, CCubeCell& plan)
{
    CRequest request(&doc);
    request.ClearItems();
    request.SetRootContainer(pRoot);
    const int item = request.AppendAddItem(level, ENTITY_LOCATION, nullptr, 0);
    const CCubeCell* pNew = item >= 0 ? request.GetNewCell(item) : nullptr;
    // The size is written into a copy owned here and not into the request's cell. The copy goes
    // away with the function, as does the request.
    std::unique_ptr<CCubeCell> pPreview(pNew ? pNew->MakeCopy(0, 0) : nullptr);
    if (!pPreview)
        return MBoundingBox();
    CLayout::SizeFromPlan(*pPreview, plan);
    pPreview->Refresh();
    const PObject* pObject = pPreview->GetPObject();
    return pObject ? pObject->GetBoundingBox() : MBoundingBox();
}

// The camera angles are floats, so they are compared with a tolerance: 89.99995 passes as 90,
// 89.999 does not.
bool Near(double a, double b) { return std::fabs(a - b) < 0.0001; }

}  // namespace

// While the flag is non-zero, OnDragEnter accepts a block without looking at its cells, and OnDrop
// passes the cells to CustomDrop instead of adding copies.
LRESULT CLayout::OnCustomDropFlag(WPARAM, LPARAM lParam)
{
    m_nCustomDropFlag = lParam;
    return 0;
}

DWORD CLayout::OnDragEnter(COleDataObject* pDataObject, DWORD, CPoint point)
{
    // OnDragOver and OnDrop rely on these three values, so they are reset first. Each refusal
    // below then leaves the effect at none, which OnDragOver goes on returning.
    m_bPlanDrag = 0;
    m_bMerchDrag = 0;
    m_DropEffect = DROPEFFECT_NONE;
    if (IsReadOnly() || !pDataObject)
        return DROPEFFECT_NONE;
    HGLOBAL block = DroppedBlock(*pDataObject, true);
    if (!block)
        return DROPEFFECT_NONE;
    if (m_nCustomDropFlag) {
        GlobalFree(block);
        m_DropEffect = DROPEFFECT_COPY;
        return m_DropEffect;
    }
    std::vector<CCubeCell*> cells;
    std::vector<CPlanContainer*> containers;
    const bool held = DroppedCells(block, m_nDropViewId, cells, &containers);
    // The cells are pointers into the document, not into the block, so the block can go as soon as
    // it is decoded.
    GlobalFree(block);
    if (!held)
        return DROPEFFECT_NONE;
    m_tempwidth = m_tempheight = 0;
    if (cells.empty())
        return DROPEFFECT_NONE;
    // The first cell alone stands for the whole drag when the kind and the level are judged.
    const CCubeCell* pDragged = cells.front();
    const DWORD entity = pDragged->GetPrimaryEntity();
    if (entity == ENTITY_PLAN)
        m_bPlanDrag = 1;
    if (entity == ENTITY_MERCH_TREE) {
        m_bMerchDrag = 1;
        // Lets OnDragOver look for a target under the cursor. It is taken back below when the view
        // does not show sections.
        m_bMerchTargetCheck = 1;
    }
    const HL_TYPE current = m_nCurrentLevel;
    const HL_TYPE root = m_nRootLevel;
    const HL_TYPE above = LevelAbove(current);
    // A plan needs sections as the level shown and, as root, the level directly above them; deeper
    // or higher views refuse it.
    if (m_bPlanDrag && (current != HL_SECTION || root != above))
        return DROPEFFECT_NONE;
    if (m_bMerchDrag && current != HL_SECTION) {
        m_bMerchTargetCheck = 0;
        return DROPEFFECT_NONE;
    }
    if (m_bPlanDrag && !TakesPlanDrag(pDragged, containers.empty() ? nullptr : containers.front()))
        return DROPEFFECT_NONE;
    DWORD effect = DROPEFFECT_NONE;
    const HL_TYPE level = pDragged->GetHierarchyLevel();
    if (m_bPlanDrag || m_bMerchDrag)
        effect = DROPEFFECT_COPY;
    else if (level > root && (level == current || (root >= HL_SECTION && level <= current)))
        effect = DROPEFFECT_COPY;
    // A merchandise drag draws no rectangle and so needs no size. For the others, a cell that
    // cannot be measured refuses the whole drag.
    if (!m_bMerchDrag) {
        CWaitCursor wait;
        if (!DropFeedbackSize(cells, point))
            return DROPEFFECT_NONE;
    }
    m_DropEffect = effect;
    return m_DropEffect;
}

// Works out the rectangle in pixels from the boxes of the dragged cells. False means that a cell
// got no valid box. True with a size of 0 is possible too, for instance without a viewport, and
// DrawDropFeedback then draws no rectangle.
bool CLayout::DropFeedbackSize(const std::vector<CCubeCell*>& cells, CPoint point)
{
    m_tempwidth = m_tempheight = 0;
    CCubeDoc* pDoc = CModelServices::GlobalDocument();
    if (!m_pViewport || !pDoc || cells.empty())
        return true;
    const bool turned = TurnedContext(m_pRootCell);
    bool assembly = false;
    // One assembly member among the cells changes how all of them are measured, so this is found
    // out before the measuring starts.
    for (const CCubeCell* pCell : cells) {
        long id = 0, instance = 0;
        const HL_TYPE level = pCell->GetHierarchyLevel();
        if (level == HL_FIXTURE || level == HL_SUBFIXTURE) {
            GetFixtureAssemblyAttributes(pCell, id, instance);
            assembly = assembly || id > 0;
        }
    }
    // The scales may carry a sign for the axis direction, and only their size matters here.
    const double xs = std::fabs(m_pViewport->GetXScale()), ys = std::fabs(m_pViewport->GetYScale());
    const float pitch = m_pViewport->GetCameraPitch(), yaw = m_pViewport->GetCameraYaw();
    // The size is known for views straight from above, from the front and from either side. From
    // another camera angle the cells are passed over and the size stays 0.
    const bool top = Near(pitch, 90) && Near(yaw, 0);
    const bool front = Near(pitch, 0) && Near(yaw, 0);
    const bool side = Near(pitch, 0) && (Near(yaw, 90) || Near(yaw, -90));
    MBoundingBox assemblyBox;
    bool firstOfAssembly = true;
    for (CCubeCell* pCell : cells) {
        m_bDropChoice = 0;
        pCell->Refresh();
        const PObject* pObject = pCell->GetPObject();
        MBoundingBox box;
        if (!pObject || turned || m_bPlanDrag) {
            if (pCell->IsKindOf(RUNTIME_CLASS(CLocationCell)))
                m_bDropChoice = 1;
        } else if (assembly) {
            // The box grows from cell to cell, so after the last one it encloses the whole
            // assembly.
            if (firstOfAssembly)
                assemblyBox = HierarchicalBox(*pObject);
            else
                assemblyBox.Stretch(HierarchicalBox(*pObject));
            firstOfAssembly = false;
            box = assemblyBox;
        } else {
            box = pObject->GetBoundingBox();
        }
        bool empty = !box.IsValid() || BoxHeight(box) == 0 || BoxWidth(box) == 0;
        // A box with no depth counts as empty too and is measured again through a throw-away add.
        if (!empty && BoxDepth(box) != 0)
            m_bDropChoice = 1;
        else
            empty = true;
        if (m_bPlanDrag) {
            const MBoundingBox preview = PlanPreviewBox(*pDoc, m_pRootCell, m_nCurrentLevel, *pCell);
            if (preview.IsValid())
                box = preview;
        } else if (!pObject || empty || turned) {
            box = BoxAtPoint(*pDoc, m_pRootCell, *pCell, m_pViewport->GetRootCoordinates(point));
            if (!box.IsValid())
                return false;
        }
        int width = 0, height = 0;
        // Each view uses the two dimensions it can see. With a scale of 2 and a box 10 wide, the
        // top view gives 20 + 2 = 22 pixels and the front view 21.25, cut to 21.
        if (top) {
            width = static_cast<int>(xs * BoxWidth(box)) + 2;
            height = static_cast<int>(ys * BoxDepth(box)) + 2;
        } else if (front) {
            width = static_cast<int>(xs * BoxWidth(box) + 1.25);
            height = static_cast<int>(ys * BoxHeight(box)) + 2;
        } else if (side) {
            width = static_cast<int>(xs * BoxDepth(box)) + 2;
            height = static_cast<int>(ys * BoxHeight(box)) + 2;
        } else {
            continue;
        }
        // Separate cells are laid side by side, so their widths add up. An assembly is already one
        // box, and in a side view the cells lie behind one another, so there the largest width
        // counts.
        if ((top || front) && !assembly)
            m_tempwidth += width;
        else
            m_tempwidth = std::max(m_tempwidth, width);
        m_tempheight = std::max(m_tempheight, height);
    }
    // Takes back the quarter pixel that each front width had added. Four cells of 21 pixels make
    // 84, less 1, so 83; below four cells the correction would round to 0.
    if (front && cells.size() >= 4)
        m_tempwidth -= static_cast<int>(static_cast<double>(cells.size()) * 0.25);
    return true;
}

DWORD CLayout::OnDragOver(COleDataObject*, DWORD, CPoint point)
{
    // The effect is decided afresh on each move, as it depends on the cell under the cursor: one
    // with a field 79 of 1 takes the drop. The hits are searched from the tail, and the first
    // match ends the search.
    if (m_bMerchDrag) {
        m_DropEffect = DROPEFFECT_NONE;
        if (m_bMerchTargetCheck && m_pViewport) {
            CObList hits;
            m_pViewport->GetCellsAtPoint(point, hits);
            for (POSITION pos = hits.GetTailPosition(); pos;) {
                const auto* pCell = dynamic_cast<const CCubeCell*>(hits.GetPrev(pos));
                long layer = 0;
                if (pCell && ReadCellNumber(*pCell, 79, layer) && layer == 1) {
                    m_DropEffect = DROPEFFECT_COPY;
                    break;
                }
            }
        }
        return m_DropEffect;
    }
    if (m_bPlanDrag && (m_nCurrentLevel != HL_SECTION || m_nRootLevel != LevelAbove(m_nCurrentLevel)))
        return DROPEFFECT_NONE;
    // The system repeats the call while the mouse rests, and redrawing at the same pixel would
    // only flicker.
    if (point == g_lastDragOver)
        return m_DropEffect;
    DrawDropFeedback(point);
    g_lastDragOver = point;
    return m_DropEffect;
}

// The screen under the rectangle is kept in a memory bitmap. Each move first puts the saved piece
// back at the old place, then saves the piece at the new place, then draws. In another order the
// saved piece would contain the rectangle itself, which would then stay on the screen.
void CLayout::DrawDropFeedback(CPoint point)
{
    if (!m_pViewport)
        return;
    m_XScale = static_cast<float>(m_pViewport->GetXScale());
    m_YScale = static_cast<float>(m_pViewport->GetYScale());
    // An old scale of exactly 1.0 stands for no earlier drawing, the value OnDrop resets it to,
    // and so does not count as a change.
    const bool scaleChanged =
        (m_XScale != m_OLDXScale || m_YScale != m_OLDYScale) && m_OLDXScale != 1.0f && m_OLDYScale != 1.0f;
    CClientDC dc(this);
    if (!m_bDropBackgroundSaved || !m_pDropSaveDC) {
        ReleaseDropFeedback();
        m_pDropSaveDC = new CDC;
        m_pDropSaveDC->CreateCompatibleDC(&dc);
        m_pDropSaveBitmap = new CBitmap;
        m_pDropSaveBitmap->CreateCompatibleBitmap(&dc, 1000, 1000);
        m_pDropSaveDC->SelectObject(m_pDropSaveBitmap);
    } else if (scaleChanged && m_XScale != 0 && m_YScale != 0) {
        // The current size is converted back to the old scale to find the saved piece. With the
        // scale gone from 2 to 4 and a width of 44 now, 44 / (4 / 2) = 22 saved pixels are read.
        dc.StretchBlt(m_OLDStartX, m_OLDStartY - m_OLDtempheight, m_OLDtempwidth, m_OLDtempheight, m_pDropSaveDC, 0, 0,
                      static_cast<int>(m_tempwidth / (m_XScale / m_OLDXScale)),
                      static_cast<int>(m_tempheight / (m_YScale / m_OLDYScale)), SRCCOPY);
    } else {
        dc.BitBlt(m_OLDStartX, m_OLDStartY - m_OLDtempheight, m_OLDtempwidth, m_OLDtempheight, m_pDropSaveDC, 0, 0,
                  SRCCOPY);
    }
    m_bDropBackgroundSaved = 1;
    CRect client;
    GetClientRect(&client);
    // The cursor is at the lower left corner: the rectangle runs from point.y less the height down
    // to point.y. Nothing is saved or drawn outside the client area or for a size of 0.
    if (client.PtInRect(point) && m_tempwidth > 0 && m_tempheight > 0) {
        m_pDropSaveDC->BitBlt(0, 0, m_tempwidth, m_tempheight, &dc, point.x, point.y - m_tempheight, SRCCOPY);
        CDC memDC;
        memDC.CreateCompatibleDC(&dc);
        memDC.SetBkMode(TRANSPARENT);
        memDC.SetBkColor(RGB(255, 255, 255));
        CBitmap picture;
        // The bitmap is made to match the window's context. A new memory context holds a
        // monochrome bitmap, and matching that one would lose the colours.
        picture.CreateCompatibleBitmap(&dc, m_tempwidth, m_tempheight);
        CBitmap* pOld = memDC.SelectObject(&picture);
        memDC.Rectangle(0, 0, m_tempwidth, m_tempheight);
        dc.BitBlt(point.x, point.y - m_tempheight, m_tempwidth, m_tempheight, &memDC, 0, 0, SRCCOPY);
        // The bitmap is destroyed before the context, and GDI does not delete a bitmap that is
        // still selected, so the old one is selected back first.
        memDC.SelectObject(pOld);
    }
    m_OLDStartX = point.x;
    m_OLDStartY = point.y;
    m_OLDtempwidth = m_tempwidth;
    m_OLDtempheight = m_tempheight;
    m_OLDXScale = m_XScale;
    m_OLDYScale = m_YScale;
}

void CLayout::ReleaseDropFeedback()
{
    // The context goes before the bitmap for the same reason: the bitmap is still selected in it.
    // Both pointers may be null, as on the first drawing, since deleting null does nothing.
    delete m_pDropSaveDC;
    m_pDropSaveDC = nullptr;
    delete m_pDropSaveBitmap;
    m_pDropSaveBitmap = nullptr;
    m_bDropBackgroundSaved = 0;
}

void CLayout::OnDragLeave()
{
    CRect last(m_OLDStartX - m_OLDtempwidth, m_OLDStartY - m_OLDtempheight, m_OLDStartX + m_OLDtempwidth, m_OLDStartY);
    // The rectangle is removed by a repaint rather than from the saved piece.
    InvalidateRect(&last, TRUE);
    // Moves the remembered place outside the window, so that a later drag does not restore an old
    // piece in view.
    m_OLDStartX = m_OLDStartY = -1000;
    m_DropEffect = DROPEFFECT_NONE;
}

BOOL CLayout::OnDrop(COleDataObject* pDataObject, DWORD, CPoint point)
{
    if (!pDataObject)
        return 0;
    // The Alt key is read at the moment of the drop and kept for the steps that follow.
    m_bAltDrop = GetKeyState(VK_MENU) < 0 ? 1 : 0;
    CRect last(m_OLDStartX, m_OLDStartY - m_OLDtempheight, m_OLDStartX + m_OLDtempwidth, m_OLDStartY);
    InvalidateRect(&last, TRUE);
    m_OLDStartX = m_OLDStartY = -25000;
    m_tempwidth = m_tempheight = 0;
    // Back to the value that DrawDropFeedback takes as no earlier scale.
    m_OLDXScale = m_OLDYScale = 1.0f;
    m_bBitmapWasMoved = 0;
    // Both flags describe this one drop. CellDrop asks the first to decide on an assignment; the
    // second belongs to the clearing of the history.
    m_bPlanogramDrop = 0;
    m_bWroteDirectly = 0;
    // There are three routes, tried in order. Cells dropped on a store's sections are first
    // offered for assignment as planograms. Plan and merchandise drags go to MerchDrop. The rest,
    // including planograms that the assignment declined, go on to the cell drop or the custom
    // drop.
    if (!m_nCustomDropFlag && m_nCurrentLevel == HL_SECTION && m_nRootLevel == LevelAbove(m_nCurrentLevel) &&
        !m_bPlanDrag && !m_bMerchDrag) {
        if (HGLOBAL planograms = DroppedBlock(*pDataObject, false)) {
            std::vector<CCubeCell*> cells;
            const bool held = DroppedCells(planograms, m_nDropViewId, cells);
            GlobalFree(planograms);
            int result = 0;
            if (!held || cells.empty())
                return 0;
            if (AssignDroppedPlanograms(cells, point, result)) {
                ClearHistoryIfWrittenDirectly();
                return result;
            }
        }
    }
    if (!m_nCustomDropFlag && m_nCurrentLevel == HL_SECTION &&
        ((m_bPlanDrag && m_nRootLevel == LevelAbove(m_nCurrentLevel)) || m_bMerchDrag)) {
        HGLOBAL members = MerchDroppedBlock(*pDataObject);
        std::vector<CCubeCell*> cells;
        std::vector<CPlanContainer*> containers;
        // The block may be null here, so it is tested before it is decoded and before it is freed.
        const bool held = members && DroppedCells(members, m_nDropViewId, cells, &containers);
        if (members)
            GlobalFree(members);
        if (!held || cells.empty())
            return 0;
        return MerchDrop(cells, containers, point);
    }
    HGLOBAL block = DroppedBlock(*pDataObject, false);
    if (!block) {
        Invalidate(TRUE);
        UpdateWindow();
        return 0;
    }
    int result = 0;
    std::vector<CCubeCell*> cells;
    if (DroppedCells(block, m_nDropViewId, cells)) {
        if (m_nCustomDropFlag)
            CustomDrop(cells, point);
        else
            result = CellDrop(cells, point);
    }
    // The dropped block is freed here, once.
    GlobalFree(block);
    Invalidate(TRUE);
    UpdateWindow();
    return result;
}

// Adds the copies one after another under a single command. The point moves on from cell to cell,
// so the order of the cells shapes the outcome. The returned result is that of the last cell
// handled, not a count.
int CLayout::CellDrop(const std::vector<CCubeCell*>& cells, CPoint point)
{
    CCubeDoc* pDoc = CModelServices::GlobalDocument();
    CLayoutShell* pShell = CLayoutShell::FromApp();
    if (!pDoc || !m_pViewport)
        return 0;
    int result = 0;
    m_bWroteDirectly = 0;
    {
        // The bulk change spans the adding, the settling of the command and the update of the
        // views; it ends with this block.
        CBulkChange bulk;
        const int choice = pShell ? pShell->GetAttachType() : 0;
        // Only 1 and 2 are attach types that get forced. Shift swaps them for this drop, so 1
        // becomes 2. Any other choice becomes 0, and Shift does not alter that.
        int attach = choice == 1 || choice == 2 ? choice : 0;
        if (GetKeyState(VK_SHIFT) < 0 && attach)
            attach = attach == 1 ? 2 : 1;
        SetForcedAttachType(attach);
        if (pShell)
            pShell->SetCurrentLayoutAttachType(attach);

        MVector3D drop = m_pViewport->GetRootCoordinates(point);
        // The start value lies far outside a plan, so the first valid box replaces it. A cell
        // without a physical object ends the search with a corner of 0, and the offset is then the
        // drop point itself.
        MVector3D corner(1000000, 1000000, 1000000);
        for (CCubeCell* pCell : cells) {
            const PObject* pObject = pCell->GetPObject();
            if (!pObject) {
                corner = MVector3D(0, 0, 0);
                break;
            }
            const MBoundingBox box = pObject->GetBoundingBox();
            if (!box.IsValid())
                continue;
            corner.x = std::min(corner.x, box.GetMin().x);
            corner.y = std::min(corner.y, box.GetMin().y);
            corner.z = std::min(corner.z, box.GetMin().z);
        }
        // Moves the group so that its lowest corner meets the drop point. With the drop at x 50
        // and the corner at x 10, the offset is 40: a member at 10 lands at 50 and one at 30 at
        // 70, which keeps their distances.
        const MVector3D offset(drop.x - corner.x, drop.y - corner.y, drop.z - corner.z);
        if (auto* pFrame = dynamic_cast<CMDIChildWnd*>(GetParentFrame()))
            pFrame->MDIActivate();

        CUserCommand* pCommand = nullptr;
        if (!cells.empty()) {
            CString name;
            name.LoadString(kDropName);
            pCommand = new CUserCommand(name, pDoc);
        }
        ResetFixtureAssemblyDrops();
        {
            // Inside this scope an answer of yes to all is kept from one cell to the next.
            CKeptYesToAll yesToAll;
            for (CCubeCell* pDragged : cells) {
                const CCubeCell* pCell = pDragged;
                std::vector<const CCubeCell*> furtherProducts;
                if (CAppOptions::CopyProductsOn()) {
                    // A cell on a peg stands for all products of that peg. With three products,
                    // the first is added in the normal way and the other two are then put on the
                    // new cell.
                    std::unique_ptr<CPegCollection> pPegs(CPegCollection::Create(pCell));
                    if (pPegs && pPegs->IsMemberPeg(pCell) && pPegs->GetTotalProducts() > 0) {
                        pCell = pPegs->GetProductAt(0);
                        for (int i = 1; i < pPegs->GetTotalProducts(); ++i)
                            furtherProducts.push_back(pPegs->GetProductAt(i));
                    }
                }
                // This location, shifted by the offset, is used for members of an assembly only,
                // which must keep their places relative to each other. Other cells go to the
                // running drop point.
                MVector3D location = GetLocation(pCell);
                location = MVector3D(location.x + offset.x, location.y + offset.y, location.z + offset.z);
                const HL_TYPE level = pCell->GetHierarchyLevel();
                long assemblyId = 0, instance = 0;
                bool inAssembly = false;
                if (level == HL_FIXTURE || level == HL_SUBFIXTURE) {
                    GetFixtureAssemblyAttributes(pCell, assemblyId, instance);
                    inAssembly = assemblyId >= 1;
                }
                if (inAssembly) {
                    // A subfixture's location is relative to its fixture, so the fixture's own
                    // location is added: 5 within a fixture at 100 gives 105, before the offset.
                    if (level == HL_SUBFIXTURE)
                        if (const auto* pParent = dynamic_cast<const CCubeCell*>(pCell->GetParent())) {
                            const MVector3D at = GetLocation(pParent);
                            location = MVector3D(location.x + at.x, location.y + at.y, location.z + at.z);
                        }
                    drop = location;
                } else if (drop.z == 0) {
                    double z = 0;
                    if (pCell->GetDoubleValue(16, &z))
                        drop.z = z;
                }
                // A soft-lines product is placed by the Set Percentage dialog.
                if (level == HL_PRODUCT && pShell && pShell->IsSoftLines(const_cast<CCubeCell*>(pCell))) {
                    // The dialog does the placing, so AddObject is skipped for this cell. A result
                    // of 0, such as a declined question, ends the whole drop and not just this
                    // cell.
                    result = SoftlineDrop(pCommand, const_cast<CCubeCell*>(pCell));
                    if (!result)
                        break;
                    continue;
                }
                // The rotation shifts the point before the cell is added. Assembly members already
                // have their final place and are left alone.
                if (!inAssembly)
                    AdjustForRotation(drop, pCell);
                CCubeCell* pNewCell = nullptr;
                MVector3D at = drop;
                result = AddObject(pCommand, pCell, at, pNewCell, nullptr, 1);
                if (result && pNewCell)
                    AddFurtherPegProducts(pCommand, pNewCell, furtherProducts);
                // Works out where the next cell goes from the one just added; otherwise the cells
                // would all be dropped at the same point.
                if (result && pNewCell && !inAssembly)
                    GetNewDropLocation(drop, pNewCell);
                // A planogram dropped beside the store's sections is assigned to its new one.
                if (result && pNewCell && m_bPlanogramDrop && level == HL_SECTION)
                    result = AssignPlanogramTo(pCell, pNewCell);
                m_lLastAssemblyId = assemblyId;
                m_lLastAssemblyInstance = instance;
            }
        }
        // The forced type held for this drop only, so it is released before anything else can add
        // an object.
        SetForcedAttachType(0);
        UpdateInstanceOfDroppedFixtureAssemblies();
        // The command is settled once all cells are in it, and the views are told afterwards, so
        // that they see the finished drop.
        if (pCommand)
            SettleCommand(*pDoc, pCommand);
        ClearHistoryIfWrittenDirectly();
        pDoc->UpdateAllViews(nullptr, HINT_DOC_CHANGED, nullptr);
        UpdateSubAssortmentViewer(nullptr, HINT_DOC_CHANGED, nullptr);
    }
    return result;
}

namespace {

// The section fields of an assortment plan and the product fields they take in a soft-lines
// drop: assortment, merchandise level, time member and level, location member and level.
struct PlanField {
    WORD section;
    WORD product;
};
// The order matters: SoftlineDrop takes entry 0 as the assortment and entry 1 as the merchandise
// level by index. New pairs belong at the end.
const PlanField kPlanFields[] = {{28370, 15103}, {22786, 15104}, {22787, 15166},
                                 {22788, 15199}, {22789, 15106}, {22797, 15107}};
const WORD kPlacedField = 439;
const WORD kProductSubAssortment = 22095;

// A missing, null or non-numeric value gives 0, so the callers treat 0 and not set alike.
long FieldNumber(const CCubeCell& cell, WORD field)
{
    CDV value;
    long number = 0;
    if (!cell.GetValue(field, &value) || value.IsNull() || !value.GetNum(&number))
        return 0;
    return number;
}

// Appends to the list without clearing it. The search goes down through each level but stops at a
// product, whose own children are not visited.
void ProductsBelow(const CCubeCell& cell, std::vector<const CCubeCell*>& products)
{
    POSITION pos = nullptr;
    for (CRelative* pChild = cell.GetFirstChild(pos); pChild; pChild = cell.GetNextChild(pos)) {
        const auto* pCell = static_cast<const CCubeCell*>(pChild);
        if (pCell->GetHierarchyLevel() == HL_PRODUCT)
            products.push_back(pCell);
        else
            ProductsBelow(*pCell, products);
    }
}

}  // namespace

// Returns 0 when the drop must stop, because something needed is missing or the assortment was
// refused, and 1 once the dialog has been called. CellDrop ends its loop on 0.
int CLayout::SoftlineDrop(CUserCommand* pCommand, CCubeCell* pProduct)
{
    CLayoutShell* pShell = CLayoutShell::FromApp();
    CCubeDoc* pDoc = CModelServices::GlobalDocument();
    if (!pShell || !pDoc || !pProduct || !m_pRootCell)
        return 0;
    // The fixtures of the selection filter the rows the dialog offers.
    CDWordArray fixtures, subFixtures;
    // A subfixture can come in twice, once selected itself and once through its selected fixture,
    // but is listed once.
    const auto addSub = [&subFixtures](DWORD id) {
        for (INT_PTR i = 0; i < subFixtures.GetSize(); ++i)
            if (subFixtures[i] == id)
                return;
        subFixtures.Add(id);
    };
    for (POSITION pos = m_SelectObjectList.GetHeadPosition(); pos;) {
        const VObject* pObject = m_SelectObjectList.GetNextObject(pos);
        const CCubeCell* pCell = pObject ? pObject->Cell() : nullptr;
        if (!pCell)
            continue;
        // A selected fixture brings its direct subfixtures along. Selected objects of other levels
        // do not narrow the rows.
        if (pCell->GetHierarchyLevel() == HL_FIXTURE) {
            fixtures.Add(static_cast<DWORD>(pCell->GetLongValue(1)));
            POSITION child = nullptr;
            for (CRelative* p = pCell->GetFirstChild(child); p; p = pCell->GetNextChild(child))
                if (static_cast<const CCubeCell*>(p)->GetHierarchyLevel() == HL_SUBFIXTURE)
                    addSub(static_cast<DWORD>(static_cast<const CCubeCell*>(p)->GetLongValue(1)));
        } else if (pCell->GetHierarchyLevel() == HL_SUBFIXTURE) {
            addSub(static_cast<DWORD>(pCell->GetLongValue(1)));
        }
    }
    const HL_TYPE rootLevel = m_pRootCell->GetHierarchyLevel();
    const long assortment = FieldNumber(*pProduct, kPlanFields[0].product);
    // The section is compared with the product only if the product has an assortment and the root
    // lies from section to subfixture level. Otherwise the dialog opens straight away.
    if (assortment > 0 && rootLevel >= HL_SECTION && rootLevel <= HL_SUBFIXTURE) {
        CCubeCell* pSection = m_pRootCell;
        while (pSection && pSection->GetHierarchyLevel() > HL_SECTION)
            pSection = static_cast<CCubeCell*>(pSection->GetParent());
        if (!pSection)
            return 0;
        std::vector<const CCubeCell*> products;
        ProductsBelow(*pSection, products);
        const long sectionLevel = FieldNumber(*pSection, kPlanFields[1].section);
        // The drop is refused only if the section has a merchandise level, the product has another
        // one and some product is already placed. With level 3 against 5 and one placed product,
        // the message appears; without a placed product, the drop goes on.
        if (sectionLevel && sectionLevel != FieldNumber(*pProduct, kPlanFields[1].product) &&
            std::any_of(products.begin(), products.end(),
                        [](const CCubeCell* p) { return FieldNumber(*p, kPlacedField) != 0; })) {
            AfxMessageBox("You Cannot Drop a Merchandise member of a different\nmerchandise level than existing "
                          "planogram items. Please either\nRemove the current planogram items or Open a different "
                          "Assortment Layout Plan",
                          MB_OK);
            return 0;
        }
        bool differs = false, setDiffers = false;
        // Two questions are answered at once: whether the section needs writing at all, and
        // whether that would replace a value it already has. An empty section is filled without
        // asking, whereas 12 against 15 asks first.
        for (const PlanField& field : kPlanFields) {
            const long own = FieldNumber(*pSection, field.section);
            if (own != FieldNumber(*pProduct, field.product)) {
                differs = true;
                setDiffers = setDiffers || own != 0;
            }
        }
        if (setDiffers &&
            AfxMessageBox("Do you want to change or assign the selected assortment to this planogram?", MB_YESNO) != IDYES)
            return 0;
        if (differs) {
            CRequest request(pDoc);
            request.ClearItems();
            request.SetRootContainer(m_pRootCell);
            const int item = request.AppendChangeItem(pSection);
            // All six fields are written, equal ones too, and one that the product lacks becomes
            // 0. The section then matches the product as a set.
            for (const PlanField& field : kPlanFields) {
                CDV value;
                value.SetNum(FieldNumber(*pProduct, field.product));
                request.SetNewValue(item, field.section, &value);
            }
            // The products already in the section follow it to the new assortment, so that section
            // and products stay in step.
            for (const CCubeCell* pPlaced : products) {
                CDV value;
                value.SetNum(assortment);
                request.SetNewValue(request.AppendChangeItem(pPlaced), kProductSubAssortment, &value);
            }
            MatchAndCopySharedAttributes(assortment, pSection, request, pProduct);
            // The change is entered in the drop's own command, so it belongs to the same step for
            // the user as the placing.
            pDoc->RequestApply(request, new CUnitCommandItem("AddObject", pCommand));
        }
    }
    pShell->PlaceByPercentage(m_pRootCell->GetLongValue(1), pProduct, rootLevel, fixtures, subFixtures, this);
    return 1;
}

void CLayout::CustomDrop(const std::vector<CCubeCell*>& cells, CPoint point)
{
    m_DropEffect = DROPEFFECT_COPY;
    if (!m_pRootCell || !m_pViewport)
        return;
    long targetId = 0;
    long targetLevel = 0;
    // With a fixture as root the target is known and the point is not examined. Otherwise the
    // object under the point decides, and an empty spot ends the drop before an exit is called.
    if (m_nRootLevel == HL_FIXTURE) {
        targetId = m_pRootCell->GetLongValue(1);
        targetLevel = HL_FIXTURE;
    } else {
        const VObject* pObject =
            m_bUsingTalu ? m_pViewport->GetTaluSelectedObject(point, 0, 3, 3) : m_pViewport->GetBackReference(point);
        const CCubeCell* pCell = pObject ? pObject->Cell() : nullptr;
        if (!pCell)
            return;
        // The fixture of what is under the point: a shelf's or a product's.
        const CCubeCell* pFixture = pCell;
        const HL_TYPE level = pCell->GetHierarchyLevel();
        const auto parentOf = [](const CCubeCell* p) {
            return p ? dynamic_cast<const CCubeCell*>(p->GetParent()) : nullptr;
        };
        // A shelf is one level below its fixture and a product two. parentOf accepts null, so the
        // double step needs no test between. If no parent is found, the cell under the point is
        // itself the target.
        if (level == HL_SUBFIXTURE)
            pFixture = parentOf(pCell);
        else if (level == HL_PRODUCT)
            pFixture = parentOf(parentOf(pCell));
        if (!pFixture)
            pFixture = pCell;
        targetId = pFixture->GetLongValue(1);
        targetLevel = pFixture->GetHierarchyLevel();
    }
    const long third = m_nRootLevel == HL_SECTION ? m_pRootCell->GetLongValue(1) : targetId;
    CTsyIntApi integration;
    // The exit is called once for each dragged cell, with the same target each time.
    for (const CCubeCell* pCell : cells) {
        // The exit gets the numbers themselves: [assembly count, assembly ids,] the target, its
        // level, the section or the target again, the dragged cell's id.
        std::vector<long> values;
        if (GetPlanogramAssembly() && GetAssemblyArray()) {
            const CDWordArray& assembly = *GetAssemblyArray();
            values.push_back(static_cast<long>(assembly.GetSize()));
            for (INT_PTR i = 0; i < assembly.GetSize(); ++i)
                values.push_back(static_cast<long>(assembly[i]));
        }
        // With assembly ids 7 and 9, target 40, section 3 and dragged cell 88, the exit receives
        // 2, 7, 9, 40, the target's level, 3, 88. Without an assembly the list starts at 40, so
        // the receiver has to tell the two forms apart by length.
        values.insert(values.end(), {targetId, targetLevel, third, pCell->GetLongValue(1)});
        integration.UserExit("DropUserExit", values, nullptr, 0);
    }
}
