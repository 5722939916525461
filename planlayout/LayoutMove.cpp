// Moving, copying and deleting the selection: each one undoable command of change requests on
// the global document, ended with hint 51824 to the views while the application's bulk-change
// flag is up. The drag the moving and copying tools end gives the displacement.
#include "Layout.h"

#include "LayoutEditGuards.h"
#include "LayoutPrompt.h"
#include "LayoutShell.h"
#include "MoveObj.h"
#include "SectionAssignments.h"
#include "SelectionManager.h"
#include "ToolState.h"

#include "CommandHistory.h"
#include "CubeCell.h"
#include "CubeCellDrag.h"
#include "CubeDoc.h"
#include "EntityBits.h"
#include "FieldIdConv.h"
#include "FixtureLocCell.h"
#include "ModelServices.h"
#include "PegCollection.h"
#include "Request.h"
#include "ViewHints.h"

#include "AppOptions.h"
#include "DV.h"
#include "Preference.h"
#include "PSShelf.h"

#include "MVector.h"

#include "VAttributes.h"
#include "VObject.h"
#include "VViewport.h"

#include "afxext.h"
#include "afxole.h"
#include "controls/RectTracker.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using layoutedit::CBulkChange;
using layoutedit::CKeptYesToAll;
using layoutedit::SettleCommand;

// Carries out what the tools have prepared: MoveCubeCell and CopyCubeCell read the drag from
// m_pMoveObj, drop it if it is too small, and otherwise hand over to MoveObject or CopyObject.
// These take a snapshot of the selection and send a request per object, all feeding one user
// command that SettleCommand closes. Both share a drop mode: once the first product has landed on
// a shelf, GetNewDropLocation places the following ones from it. DeleteSelection picks one of two
// DeleteCubeCell overloads by the level of the cell. Old parents are read before a request is
// applied, so that what stays on them can be laid out again.
constexpr UINT kMoveName = 55192;
constexpr UINT kCopyName = 55193;
constexpr UINT kDeleteName = 55194;
constexpr UINT kDeleteQuestion = 4008;
constexpr UINT kDrawingObjectDelete = 55188;  // "Cannot Delete Planmoor Plus Objects from TSX. USE Planmoor+"

WORD MoveField(int app, HL_TYPE level)
{
    return CFieldIdConv::AppField2MapField(static_cast<WORD>(app), level, ENTITY_LOCATION);
}

// Writes nothing when the field does not map at this level. With asFloat false the value is cut to
// a whole number, so 2.9 would be stored as 2.
void SetMoveNumber(CRequest& request, int item, int app, HL_TYPE level, double value, bool asFloat)
{
    const WORD field = MoveField(app, level);
    if (!field)
        return;
    CDV dv(asFloat ? DV_FLOAT : DV_LONG);
    if (asFloat)
        dv.SetNum(static_cast<float>(value));
    else
        dv.SetNum(static_cast<long>(value));
    request.SetNewValue(item, field, &dv);
}

void SetPosition(CRequest& request, int item, HL_TYPE level, const MVector3D& position)
{
    SetMoveNumber(request, item, 14, level, position.x, true);
    SetMoveNumber(request, item, 15, level, position.y, true);
    SetMoveNumber(request, item, 16, level, position.z, true);
}

// Accepts null and gives null for a parent that is not a cube cell, so calls can be nested to
// reach a grandparent without tests in between.
const CCubeCell* ParentOf(const CCubeCell* pCell)
{
    return pCell ? dynamic_cast<const CCubeCell*>(pCell->GetParent()) : nullptr;
}

// Gives 0 for a null cell and for a cell without a type. The callers read 0 as not being a
// fixture, which is how products are told from shelves and peg holders.
long FixtureTypeOfCell(const CCubeCell* pCell)
{
    long type = 0;
    return pCell && ReadCellNumber(*pCell, 25, type) ? type : 0;
}

bool IsPegHolder(long type) { return type == 4 || type == 6; }

bool IsDrawingObject(const CCubeCell* pCell)
{
    long origin = 0;
    return pCell && ReadCellNumber(*pCell, 90, origin) && origin == 3;
}

bool HasChild(const CCubeCell* pCell)
{
    POSITION pos = nullptr;
    return pCell && pCell->GetFirstChild(pos) != nullptr;
}

// A copy, because the loops that use it unselect objects as they go, and that would upset a walk
// over the live list.
std::vector<const VObject*> SelectedObjects(CSelectionManager& selection)
{
    std::vector<const VObject*> objects;
    for (POSITION pos = selection.GetHeadPosition(); pos;)
        objects.push_back(selection.GetNextObject(pos));
    return objects;
}

// The fourth component is set to 1.0 and not added up, so that the result is again a point.
MVector3D Plus(const MVector3D& a, const MVector3D& b) { return MVector3D(a.x + b.x, a.y + b.y, a.z + b.z, 1.0); }
MVector3D Minus(const MVector3D& a, const MVector3D& b) { return MVector3D(a.x - b.x, a.y - b.y, a.z - b.z, 1.0); }

// The position in the cell's parent of the next drop location (the root's frame), turned.
MVector3D FromDropLocation(CLayout& view, const MVector3D& dropLocation, const CCubeCell* pCell)
{
    MVector3D position = dropLocation;
    const CCubeCell* pParent = ParentOf(pCell);
    // Under a section root a product is two frames down, so the grandparent's place is taken off
    // first and the parent's next. With a drop at x = 10, a grandparent at 3 and a parent at 2, x
    // becomes 5. Under a sub-fixture root neither is taken off. The rotation comes last, when the
    // position is already relative to the parent.
    const CCubeCell* pGrand = ParentOf(pParent);
    if (view.GetRootLevel() == HL_SECTION && pGrand)
        position = Minus(position, CLayout::GetLocation(pGrand));
    if (view.GetRootLevel() != HL_SUBFIXTURE && pParent)
        position = Minus(position, CLayout::GetLocation(pParent));
    view.AdjustForRotation(position, pCell);
    return position;
}

// A product the placement rules did not check (they are off) may stand past an end of its
// shelf; the planner is told in the status bar rather than left to find it.
bool StandsPastShelfEnd(const CCubeCell* pProduct)
{
    const CCubeCell* pShelf = ParentOf(pProduct);
    // Only shelves, fixture type 2, have ends to stand past.
    if (!pProduct || !pShelf || FixtureTypeOfCell(pShelf) != 2)
        return false;
    // The product's width holds its facings across.
    const long facings = pProduct->GetLongValue(403);
    // A count of 0 or less is taken as 1, which also keeps the division below from dividing by
    // zero. A width of 0.9 with 3 facings gives w = 0.3 and n = 3.
    const long n = facings > 0 ? facings : 1;
    const double x = pProduct->GetDoubleValue(14);
    const double w = pProduct->GetDoubleValue(17) / n;
    return PSShelf::StandsPastEnd(*pShelf, x, w, n) || PSShelf::StandsPastStart(x, w);
}

const char* const kPastShelfEndPrompt = "The product stands past the end of its shelf.";

}  // namespace

// --- Moving -------------------------------------------------------------------------------------

void CLayout::MoveCubeCell(int flag)
{
    CCubeDoc* pDoc = CModelServices::GlobalDocument();
    if (!m_pMoveObj || !pDoc)
        return;
    const CPoint drag = m_pMoveObj->m_LastPoint - m_pMoveObj->m_StartPoint;
    // Covers both the old and the new place, so one invalidation repaints the two together.
    m_rectSelectionBounds.UnionRect(&m_pMoveObj->m_Rect, &m_pMoveObj->m_OrigRect);
    // A drag of one pixel either way counts as a click: (1, -1) moves nothing, (2, 0) does.
    if (std::abs(drag.x) <= 1 && std::abs(drag.y) <= 1) {
        // Nothing moves; the objects the picture hid come back at their place.
        if (m_pViewport)
            m_pViewport->SetPartialRedraw(0);
        InvalidateRect(&m_rectSelectionBounds, TRUE);
        UpdateWindow();
        m_rectSelectionBounds.SetRectEmpty();
        return;
    }
    CBulkChange bulk;
    CUserCommand* pCommand = nullptr;
    // With any other flag pCommand stays null and is handed on as null through MoveObject and
    // SettleCommand.
    if (flag == 0) {
        CString name;
        name.LoadString(kMoveName);
        pCommand = new CUserCommand(name, pDoc);
    }
    if (!MoveObject(m_pMoveObj->m_LastPoint, m_pMoveObj->m_StartPoint, pCommand)) {
        if (m_pViewport)
            m_pViewport->SetPartialRedraw(0);
        InvalidateRect(&m_rectSelectionBounds, TRUE);
        UpdateWindow();
    }
    SettleCommand(*pDoc, pCommand);
    m_rectSelectionBounds.SetRectEmpty();
    // Sent while bulk is still in scope, after the command has been settled, so the views read the
    // final state.
    pDoc->UpdateAllViews(nullptr, HINT_DOC_CHANGED, nullptr);
    UpdateSubAssortmentViewer(nullptr, HINT_DOC_CHANGED, nullptr);
}

// Moves the selected objects one by one in selection order. The result is that of the last object
// handled, not a sum over all of them, so a nonzero value does not prove that every object moved.
int CLayout::MoveObject(CPoint drop, CPoint start, CUserCommand* pCommand)
{
    CCubeDoc* pDoc = CModelServices::GlobalDocument();
    if (!pDoc || !m_pViewport)
        return 0;
    CRequest request(pDoc);
    SetRequestViewSide(request);
    CAppOptions::SetMultipleAdd(0);
    ResetFixtureAssemblyDrops();
    CKeptYesToAll yesToAll;
    // dropMode says whether positions come from the drag or from the place after the last product.
    // The first object that is not a fixture settles it once; firstPlaced marks that this is still
    // open.
    bool dropMode = false, firstPlaced = true;
    MVector3D dropLocation(0, 0, 0);
    int result = 0;
    CSelectionManager& selection = m_SelectObjectList;
    CLayoutShell* pShell = CLayoutShell::FromApp();
    bool pastShelfEnd = false;
    for (const VObject* pObject : SelectedObjects(selection)) {
        const CCubeCell* pCell = pObject ? pObject->Cell() : nullptr;
        if (!pCell)
            continue;
        // One request serves the whole loop, so the item of the previous object has to go before
        // the next is appended.
        request.ClearItems();
        request.SetRootContainer(m_pRootCell);
        long id = 0, instance = 0;
        if (m_bFixtureAssembly) {
            request.SetIsFixtAssembly(false);
        } else {
            GetFixtureAssemblyAttributes(pCell, id, instance);
            // Both numbers must be at least 1, so two objects outside any assembly, each with 0
            // and 0, are not taken for parts of the same one.
            const bool sameInstance = id >= 1 && instance >= 1 && id == m_lLastAssemblyId &&
                                      instance == m_lLastAssemblyInstance;
            request.SetIsFixtAssembly(sameInstance);
            if (sameInstance)
                request.SetFixtAssemblyCell(m_pAssemblyCell);
        }
        // A merchandise member at the section level is associated with the section it lands on.
        int isNull = 1;
        // The call reports whether the null state could be read, and isNull the state itself; both
        // must be right before the cell is treated as merchandise.
        if (m_nCurrentLevel == HL_SECTION && pCell->IsNull(202, isNull) && !isNull) {
            result = MoveMerchMember(pCell, start, drop, pCommand);
            selection.UnselectObject(pObject);
            // Leaves out the position change and the assembly bookkeeping below, as
            // MoveMerchMember has done the whole move.
            continue;
        }
        const HL_TYPE level = pCell->GetHierarchyLevel();
        // The parent and its type are kept from before the request, since applying it may put the
        // cell under another parent.
        const CCubeCell* pOldParent = ParentOf(pCell);
        const long oldParentType = FixtureTypeOfCell(pOldParent);
        const long cellType = FixtureTypeOfCell(pCell);

        // Normally the drag is turned into a displacement for this cell and added to its location.
        // For a cell at x = 4 and a displacement of 1.5 the new x is 5.5. In drop mode the drag no
        // longer counts.
        const MVector3D position = dropMode ? FromDropLocation(*this, dropLocation, pCell)
                                            : Plus(GetLocation(pCell), m_pViewport->InterpolateMove(*pCell, start, drop));
        request.SetMoveFlag(1);
        const int item = request.AppendChangeItem(pCell);
        SetPosition(request, item, level, position);
        // Asked of the old shelf before the move, because by the time its products are refreshed
        // the cell may have left it.
        const bool xGaps = level == HL_PRODUCT && oldParentType == 2 && pOldParent &&
                           CShelfLocCell::GetUseXCoordGaps(*pOldParent);
        {
            CWaitCursor wait;
            result = pDoc->RequestApply(request, new CUnitCommandItem("MoveObject", pCommand));
        }
        if (!result && id > 0 && instance > 0) {
            // A part of an assembly could not go: the whole move is taken back, and only it.
            if (CCommandHistory* pHistory = pDoc->GetHistory()) {
                // Undo acts on the newest command, so it is called only when that is this one;
                // otherwise an earlier action of the user would be undone.
                if (pCommand && pHistory->GetUndoCommand() == pCommand)
                    pHistory->UndoCommand();
                pHistory->RemoveCommand(pCommand);
            }
            // The remaining parts are not tried, since an assembly moves as a whole or not at all.
            break;
        }
        if (result) {
            // The first part of a new assembly instance becomes the reference cell that the
            // following parts get through SetFixtAssemblyCell. It is set only after a successful
            // move, so a refused part is not used as a reference.
            if (id != m_lLastAssemblyId || instance != m_lLastAssemblyInstance)
                m_pAssemblyCell = pCell;
            m_lLastAssemblyId = id;
            m_lLastAssemblyInstance = instance;
            // The moved objects' places are painted once, after the last of them.
            selection.UnselectObject(pObject, false);
            // The shelf that was left keeps its gap setting, so the products on it are laid out
            // anew after one has gone or shifted.
            if (xGaps)
                RefreshProducts(const_cast<CCubeCell*>(pOldParent), 0);
            if (level == HL_PRODUCT)
                RefreshProducts(const_cast<CCubeCell*>(pCell), 0);
            // Checked only with physical rules off, and after the refresh, when the product has
            // its final parent and place.
            if (level == HL_PRODUCT && !CAppOptions::PhysicalOn() && StandsPastShelfEnd(pCell))
                pastShelfEnd = true;
        }
        // Read again after the request; comparing it with the old parent shows whether the product
        // changed holders.
        const CCubeCell* pNewParent = ParentOf(pCell);
        const bool parentChanged = pNewParent != pOldParent;
        if (cellType == 0) {
            if (parentChanged && IsPegHolder(oldParentType) && HasChild(pOldParent)) {
                // The products left on the holder are laid out again.
                m_pViewport->SetAllFlags(VSA_SELECTED, 0);
                RefreshProducts(const_cast<CCubeCell*>(pOldParent), 1);
            }
            if (firstPlaced) {
                firstPlaced = false;
                // Needs a successful move onto a type 2 fixture. If the first product lands
                // elsewhere or is refused, the rest follow the drag.
                dropMode = result && FixtureTypeOfCell(pNewParent) == 2;
            }
            if (dropMode)
                GetNewDropLocation(dropLocation, pCell);
        }
        if (result && parentChanged && level == HL_PRODUCT && pShell &&
            pShell->IsSoftLines(const_cast<CCubeCell*>(pCell)))
            pShell->EditFillPercentages(const_cast<CCubeCell*>(pCell));
    }
    // Shown once after the loop, however many products stand past an end.
    if (pastShelfEnd)
        ShowStatusPrompt(GetStatusBar(), kPastShelfEndPrompt);
    UpdateWindow();
    return result;
}

// --- Copying ------------------------------------------------------------------------------------

void CLayout::CopyCubeCell()
{
    CCubeDoc* pDoc = CModelServices::GlobalDocument();
    if (!m_pMoveObj || !pDoc)
        return;
    m_rectSelectionBounds.UnionRect(&m_pMoveObj->m_Rect, &m_pMoveObj->m_OrigRect);
    CAppOptions::SetMultipleAdd(0);
    const CPoint drag = m_pMoveObj->m_LastPoint - m_pMoveObj->m_StartPoint;
    // Uses the same one-pixel limit as a move, so a click with the copying tool makes no copy on
    // top of the original.
    if (std::abs(drag.x) > 1 || std::abs(drag.y) > 1) {
        CBulkChange bulk;
        // A refused copy changes no picture, so the partial redraw is called off and the dragged
        // area painted afresh.
        if (!CopyObject(m_pMoveObj->m_LastPoint)) {
            if (m_pViewport)
                m_pViewport->SetPartialRedraw(0);
            InvalidateRect(&m_rectSelectionBounds, TRUE);
            UpdateWindow();
        }
        m_rectSelectionBounds.SetRectEmpty();
        pDoc->UpdateAllViews(nullptr, HINT_DOC_CHANGED, nullptr);
        UpdateSubAssortmentViewer(nullptr, HINT_DOC_CHANGED, nullptr);
        return;
    }
    if (m_pViewport)
        m_pViewport->SetPartialRedraw(0);
    InvalidateRect(&m_rectSelectionBounds, TRUE);
    UpdateWindow();
    m_rectSelectionBounds.SetRectEmpty();
}

// Copies the selected objects in order under one command and returns the result of the last
// AddObject call. The originals lose their selection at the end, whether or not the copies
// succeeded.
int CLayout::CopyObject(CPoint drop)
{
    CCubeDoc* pDoc = CModelServices::GlobalDocument();
    CSelectionManager& selection = m_SelectObjectList;
    if (!pDoc || !m_pViewport || !m_pMoveObj || selection.IsEmpty())
        return 0;
    // Cleared here so that ClearHistoryIfWrittenDirectly at the end judges this copy alone.
    m_bWroteDirectly = 0;
    CString name;
    name.LoadString(kCopyName);
    auto* pCommand = new CUserCommand(name, pDoc);
    m_pViewport->SetAllFlags(VSA_SELECTED, 0);
    ResetFixtureAssemblyDrops();
    bool dropMode = false, firstPlaced = true;
    int assemblyCounter = 0;
    long lastId = 0, lastInstance = 0;
    MVector3D dropLocation(0, 0, 0);
    int result = 0;
    {
        CKeptYesToAll yesToAll;
        // Products go along only when the option is on and the copying tool is active, so a copy
        // started another way takes the object by itself.
        const bool copyProducts =
            CAppOptions::CopyProductsOn() && m_pToolState && m_pToolState->IsState(TOOL_COPYING);
        for (const VObject* pObject : SelectedObjects(selection)) {
            const CCubeCell* pCell = pObject ? pObject->Cell() : nullptr;
            if (!pCell)
                continue;
            const CCubeCell* pSource = pCell;
            std::vector<const CCubeCell*> furtherProducts;
            if (copyProducts) {
                std::unique_ptr<CPegCollection> pPegs(CPegCollection::Create(pCell));
                // For a peg that carries products, the first product becomes the source and the
                // rest are kept for later. With three products, number 0 is copied by AddObject,
                // and 1 and 2 by AddFurtherPegProducts. The cell pointers are copied out because
                // the collection is freed at the end of this block.
                if (pPegs && pPegs->IsMemberPeg(pCell) && pPegs->GetTotalProducts() > 0) {
                    pSource = pPegs->GetProductAt(0);
                    for (int i = 1; i < pPegs->GetTotalProducts(); ++i)
                        furtherProducts.push_back(pPegs->GetProductAt(i));
                }
            }
            const CCubeCell* pParent = ParentOf(pCell);
            const HL_TYPE level = pSource->GetHierarchyLevel();
            // Level and position are taken from pSource, not from the selected cell, since a peg
            // may have been replaced by its product.
            MVector3D position =
                dropMode ? FromDropLocation(*this, dropLocation, pSource)
                         : Plus(GetLocation(pSource), m_pViewport->InterpolateMove(*pSource, m_pMoveObj->m_StartPoint, drop));
            long id = 0, instance = 0;
            if (level == HL_FIXTURE || level == HL_SUBFIXTURE) {
                GetFixtureAssemblyAttributes(pSource, id, instance);
                if (id >= 1) {
                    // The counter restarts with each change of id or instance. Two copies of
                    // assembly 7, instances 1 and 2, each have a first object of their own.
                    if (id != lastId || instance != lastInstance)
                        assemblyCounter = 0;
                    // A sub-fixture of a copied assembly is placed in its fixture's frame,
                    // except the instance's first object straight under a section root.
                    if (level == HL_SUBFIXTURE && pParent &&
                        !(assemblyCounter == 0 && m_nRootLevel == HL_SECTION))
                        position = Plus(position, GetLocation(pParent));
                    ++assemblyCounter;
                }
            }
            CCubeCell* pNewCell = nullptr;
            // pNewCell is filled in by the call and can stay null, so the steps that follow test
            // it together with the result.
            result = AddObject(pCommand, pSource, position, pNewCell, ParentOf(pSource), 0);
            if (result && pNewCell)
                AddFurtherPegProducts(pCommand, pNewCell, furtherProducts);
            if (result && pNewCell && FixtureTypeOfCell(pNewCell) == 0) {
                if (firstPlaced) {
                    firstPlaced = false;
                    // The parent of the new cell is asked, not that of the source, because the
                    // copy may land on another fixture.
                    dropMode = FixtureTypeOfCell(ParentOf(pNewCell)) == 2;
                }
                if (dropMode)
                    GetNewDropLocation(dropLocation, pNewCell);
            }
            // Set for objects without an assembly too. Their zeros end a run, so parts of one
            // instance that are split by a product in the selection start counting at 0 again.
            lastId = id;
            lastInstance = instance;
        }
    }
    selection.RemoveAll();
    UpdateInstanceOfDroppedFixtureAssemblies();
    // The command is settled before the history may be cleared, so that no open command is left
    // when that happens.
    SettleCommand(*pDoc, pCommand);
    ClearHistoryIfWrittenDirectly();
    return result;
}

// Puts the remaining products under the parent that the first copy was given. A product that
// cannot be added is skipped and the others still go in.
void CLayout::AddFurtherPegProducts(CUserCommand* pCommand, const CCubeCell* pNewCell,
                                    const std::vector<const CCubeCell*>& products)
{
    CCubeDoc* pDoc = CModelServices::GlobalDocument();
    if (!pDoc || !pNewCell)
        return;
    const CCubeCell* pNewParent = ParentOf(pNewCell);
    for (const CCubeCell* pProduct : products) {
        CRequest request(pDoc);
        request.SetRootContainer(pNewParent);
        const int item = request.AppendAddItem(HL_PRODUCT, ENTITY_LOCATION, pProduct, 0);
        // A negative index means that no item was made, and there is nothing to set values on.
        if (item < 0)
            continue;
        request.SetNewParent(item, pNewParent);
        // Behind the first one: the peg's placement puts it in its row.
        SetMoveNumber(request, item, 16, HL_PRODUCT, 100000, true);
        pDoc->RequestApply(request, new CUnitCommandItem("AddProduct", pCommand));
    }
}

// --- Deleting -----------------------------------------------------------------------------------

void CLayout::DeleteSelection()
{
    // Handles cells and text items by separate routes that meet at the tracker clean-up. Any other
    // selection type leaves at once and the tracker stays.
    CSelectionManager& selection = m_SelectObjectList;
    if (selection.m_SelectionType == SELECTION_CELLS) {
        CBulkChange bulk;
        CCubeDoc* pDoc = CModelServices::GlobalDocument();
        std::vector<const VObject*> objects = SelectedObjects(selection);
        // Objects without a cell count as the root here, so one test skips both what must not and
        // what cannot be deleted.
        const auto isRoot = [this](const VObject* pObject) {
            return !pObject || !pObject->Cell() || pObject->Cell() == m_pRootCell;
        };
        // Tested before the question, so the user is not asked to confirm a deletion that would
        // remove nothing.
        if (!pDoc || std::all_of(objects.begin(), objects.end(), isRoot))
            return;
        CString question;
        question.LoadString(kDeleteQuestion);
        if (LayoutQuestion(question) != IDYES)
            return;
        CString name;
        name.LoadString(kDeleteName);
        auto* pCommand = new CUserCommand(name, pDoc);
        {
            CKeptYesToAll yesToAll;
            // Goes from the last selected object to the first.
            for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
                if (isRoot(*it))
                    continue;
                const CCubeCell* pCell = (*it)->Cell();
                POSITION pos = nullptr;
                const auto* pFirstChild = dynamic_cast<const CCubeCell*>(pCell->GetFirstChild(pos));
                switch (pCell->GetHierarchyLevel()) {
                // The type of the second argument picks the overload: a plain 1 or 0 calls the one
                // that deletes a single cell, an HL_ value calls the one that takes the children
                // along. Turning such a literal into a level changes what is deleted.
                case HL_PRODUCT: DeleteCubeCell(pCell, 1, pCommand); break;
                case HL_SUBFIXTURE:
                    if (IsPegHolder(FixtureTypeOfCell(pCell)))
                        DeleteCubeCell(pCell, 1, pCommand);
                    else
                        DeleteCubeCell(pCell, HL_PRODUCT, pCommand);
                    break;
                case HL_FIXTURE:
                    // An empty fixture or one that holds products directly is done in one call,
                    // since the overload reaches one level down. Only a fixture with sub-fixtures
                    // needs the two stages below.
                    if (!pFirstChild || pFirstChild->GetHierarchyLevel() == HL_PRODUCT) {
                        DeleteCubeCell(pCell, HL_PRODUCT, pCommand);
                    } else {
                        // The sub-fixtures with what stands on them first, then the fixture.
                        std::vector<const CCubeCell*> children;
                        // The children are listed first because deleting them changes the chain
                        // that GetNextChild walks.
                        POSITION at = nullptr;
                        for (CRelative* p = pCell->GetFirstChild(at); p; p = pCell->GetNextChild(at))
                            if (auto* pChild = dynamic_cast<const CCubeCell*>(p))
                                children.push_back(pChild);
                        for (const CCubeCell* pChild : children)
                            DeleteCubeCell(pChild, HL_PRODUCT, pCommand);
                        DeleteCubeCell(pCell, pFirstChild->GetHierarchyLevel(), pCommand);
                    }
                    break;
                default: DeleteCubeCell(pCell, 0, pCommand); break;
                }
            }
        }
        // The selection may still name objects of deleted cells, so it is emptied before the views
        // are updated.
        selection.RemoveAll();
        if (m_pStatusBar)
            m_pStatusBar->SetPaneText(1, "");
        SettleCommand(*pDoc, pCommand);
        pDoc->UpdateAllViews(nullptr, HINT_DOC_CHANGED, nullptr);
        UpdateSubAssortmentViewer(nullptr, HINT_DOC_CHANGED, nullptr);
    } else if (selection.m_SelectionType != SELECTION_ITEMS) {
        return;
    } else {
        DeleteText();
    }
    if (m_pRectTracker) {
        // The rectangle is copied before SetToolTracker replaces the tracker, as it is needed for
        // the repaint afterwards.
        CRect rect = m_pRectTracker->m_rect;
        if (m_pToolState)
            m_pToolState->SetNewState(TOOL_PRE_SIZING);
        SetToolTracker(nullptr);
        // A tracker dragged to the left has its left edge beyond its right. From left 50 and right
        // 20, normalizing gives 20 to 50, and inflating by 4 gives 16 to 54.
        rect.NormalizeRect();
        rect.InflateRect(4, 4);
        InvalidateRect(&rect, TRUE);
    }
}

// Deletes one cell, or changes it in place where it has to stay in the data. Drawing objects are
// refused with a message. A return of 0 can therefore mean a refusal before any request was made.
int CLayout::DeleteCubeCell(const CCubeCell* pCell, int withApproval, CUserCommand* pCommand)
{
    CCubeDoc* pDoc = CModelServices::GlobalDocument();
    if (!pCell || !pDoc)
        return 0;
    if (IsDrawingObject(pCell)) {
        AfxMessageBox(kDrawingObjectDelete, MB_OK);
        return 0;
    }
    const HL_TYPE level = pCell->GetHierarchyLevel();
    CRequest request(pDoc);
    request.SetRootContainer(m_pRootCell);
    if (level == HL_SECTION) {
        const long sectionId = pCell->GetLongValue(1);
        CSectionAssignments* pAssignments = CSectionAssignments::Get();
        // The order of the tests matters: UnAssignAll acts on the assignments, and it is reached
        // only when there is neither movement nor an approved assignment. If it succeeds, the
        // section goes on to a real deletion below.
        if (pAssignments && pAssignments->HasAssignments(sectionId) &&
            (pAssignments->HasMovement(sectionId) || pAssignments->HasApprovedAssignments(sectionId) ||
             !pAssignments->UnAssignAll(sectionId))) {
            // Assignments that must stay keep the section: it is only marked removed.
            const int item = request.AppendChangeItem(pCell);
            SetMoveNumber(request, item, 78, level, 1, false);
            return pDoc->RequestApply(request, new CUnitCommandItem("RemoveSection", pCommand));
        }
    }
    // With the preference at its default of 1 a product is not deleted: a change request sets
    // field 439 to 0 and field 458 to 5. Only a setting of 0 lets it reach the delete request.
    if (level == HL_PRODUCT && CPreference::GetSetting("UNPLACE_PRODUCT_UPON_DELETE", 1)) {
        // Taken before the request, which may detach the product; the holder is needed afterwards
        // to lay out what remains on it.
        const CCubeCell* pParent = ParentOf(pCell);
        const int item = request.AppendChangeItem(pCell);
        SetMoveNumber(request, item, 439, level, 0, false);
        SetMoveNumber(request, item, 458, level, 5, false);
        const int result = pDoc->RequestApply(request, new CUnitCommandItem("RemoveProduct", pCommand));
        // Products still on the holder are laid out again. An empty holder has nothing to arrange
        // and is left alone.
        if (pParent && pParent->GetHierarchyLevel() == HL_SUBFIXTURE && IsPegHolder(FixtureTypeOfCell(pParent)) &&
            HasChild(pParent)) {
            if (m_pViewport)
                m_pViewport->SetAllFlags(VSA_SELECTED, 0);
            RefreshProducts(const_cast<CCubeCell*>(pParent), 1);
        }
        return result;
    }
    if (m_pViewport) {
        m_pViewport->SetAllFlags(VSA_SELECTED, 0);
        m_pViewport->SetOffscreenDirty(true);
    }
    // Only an exact 1 keeps the request's own type; a section or other cell that comes in with 0
    // gets type 1, as in the overload below.
    if (withApproval != 1)
        request.m_nType = 1;
    request.AppendDeleteItem(pCell);
    CWaitCursor wait;
    const CCubeCell* pParent = ParentOf(pCell);
    // The shelf is remembered only for a product on a type 2 fixture with gaps in use, and before
    // the deletion, after which the product can no longer be asked for its parent.
    const CCubeCell* pShelf = level == HL_PRODUCT && FixtureTypeOfCell(pParent) == 2 && pParent &&
                                      CShelfLocCell::GetUseXCoordGaps(*pParent)
                                  ? pParent
                                  : nullptr;
    const int result = pDoc->RequestApply(request, new CUnitCommandItem("DeleteObject", pCommand));
    if (result == 1 && pShelf)
        RefreshProducts(const_cast<CCubeCell*>(pShelf), 0);
    request.m_nType = 0;
    return result;
}

// Deletes the direct children and then the cell. The level argument has no name and is not read;
// it serves to choose this overload. Deeper levels are not gathered, which is why DeleteSelection
// handles sub-fixtures before their fixture.
int CLayout::DeleteCubeCell(const CCubeCell* pCell, HL_TYPE, CUserCommand* pCommand)
{
    CCubeDoc* pDoc = CModelServices::GlobalDocument();
    if (!pCell || !pDoc)
        return 0;
    std::vector<const CCubeCell*> cells;
    POSITION pos = nullptr;
    for (CRelative* p = pCell->GetFirstChild(pos); p; p = pCell->GetNextChild(pos))
        if (auto* pChild = dynamic_cast<const CCubeCell*>(p))
            cells.push_back(pChild);
    // Added last, so the parent is still there while its children are being deleted.
    cells.push_back(pCell);
    // Objects of the CAD program's drawing are never deleted here, nor with their fixture.
    if (std::any_of(cells.begin(), cells.end(), IsDrawingObject)) {
        AfxMessageBox(kDrawingObjectDelete, MB_OK);
        return 0;
    }
    if (m_pViewport) {
        m_pViewport->SetAllFlags(VSA_SELECTED, 0);
        m_pViewport->SetOffscreenDirty(true);
    }
    int result = 0;
    for (const CCubeCell* pTarget : cells) {
        // Each cell has a request of its own, but they share pCommand, so one undo covers them
        // together. The value returned is that of the last request, the one for the cell itself.
        CRequest request(pDoc);
        request.m_nType = 1;
        request.SetRootContainer(m_pRootCell);
        request.AppendDeleteItem(pTarget);
        CWaitCursor wait;
        result = pDoc->RequestApply(request, new CUnitCommandItem("DeleteObject", pCommand));
    }
    return result;
}

// --- Dragging out of the window ----------------------------------------------------------------

void CLayout::SetupDragDrop()
{
    std::vector<CubeCellKey> keys;
    // Keys are stored in place of cell pointers, so the drag data does not depend on the cells'
    // addresses.
    for (const VObject* pObject : SelectedObjects(m_SelectObjectList))
        if (const CCubeCell* pCell = pObject ? pObject->Cell() : nullptr)
            keys.push_back(CubeCellKeyOf(*pCell));
    // A source the clipboard still holds goes with the clipboard's data.
    if (m_pDragSource && COleDataSource::GetClipboardOwner() == m_pDragSource && ::OpenClipboard(GetSafeHwnd())) {
        ::EmptyClipboard();
        ::CloseClipboard();
    }
    delete m_pDragSource;
    // Set to null at once, because an empty selection returns below and would otherwise leave a
    // pointer to the freed source.
    m_pDragSource = nullptr;
    if (keys.empty())
        return;
    m_pDragSource = new COleDataSource;
    CacheCubeCellKeys(m_pDragSource, keys);
}
