// Adding objects to the layout: a brand-new object at a clicked point through the add
// dialogs, a copy of an existing cell at a position under a parent as one undoable change
// request, the fixture-assembly bookkeeping of such copies, and the placements beside a cell
// that drops, copies and moves use.
#include "Layout.h"

#include "LayoutDialogs.h"
#include "LayoutShell.h"
#include "SbAssortHelper.h"
#include "ToolState.h"

#include "CommandHistory.h"
#include "CubeCell.h"
#include "CubeDoc.h"
#include "EntityBits.h"
#include "FactCell.h"
#include "FieldIdConv.h"
#include "FixtureLocCell.h"
#include "ModelServices.h"
#include "Request.h"
#include "ViewHints.h"
#include "finplan/PlanContainer.h"

#include "AppOptions.h"
#include "DV.h"
#include "Hierarchy.h"
#include "Preference.h"

#include "MBounding.h"
#include "MVector.h"
#include "PLocalFrame.h"
#include "PObject.h"

#include "VObject.h"
#include "VViewport.h"

#include "TableMessageBox.h"

#include <cmath>
#include <cstdarg>
#include <map>

namespace {

constexpr UINT kAddNewName = 55189;
constexpr UINT kSavedDirectly = 4017;
constexpr UINT kAssignAssortment = 55190;
// RunDragDropDialog can answer with this value or with IDCANCEL; AddObject gives up on either of
// them.
constexpr int kChoiceCancel = 535;
constexpr const char* kMerchLevelRefusal =
    "You Cannot Drop a Merchandise member of a different\nmerchandise level than existing planogram items. Please "
    "either\nRemove the current planogram items or Open a different Assortment Layout Plan";

// Turns an application field number into the field id that the given level uses for a location
// cell. The level must be that of the cell being written, so AddObject passes the source's level
// and AddNew the current one.
WORD AddField(int app, HL_TYPE level)
{
    return CFieldIdConv::AppField2MapField(static_cast<WORD>(app), level, ENTITY_LOCATION);
}

// Queues a number on an item of the request; the document does not change until the request is
// applied. An id of 0 means that the mapping found no field for the level, and the value is then
// dropped without an error.
void SetAddNumber(CRequest& request, int item, WORD field, double value)
{
    if (!field)
        return;
    CDV dv(DV_DOUBLE);
    dv.SetNum(value);
    request.SetNewValue(item, field, &dv);
}

// A Yes/No box of the library's message table.

// A value of a field id (or application field) of the cell as a number; 0 when none.
double AddedNumber(const CCubeCell* pCell, WORD field)
{
    // A null cell gives this start value, so the result of a parent lookup can be passed in
    // without a check of its own.
    double value = 0;
    if (pCell)
        pCell->GetDoubleValue(field, &value);
    return value;
}

// Merchandise levels stored as 11 to 20 compare as 1 to 10.
long MerchLevelOf(const CCubeCell* pCell, WORD field)
{
    // The stored number is cut to a whole one first. 13 gives 3 and 20 gives 10, while 3 and 10
    // stay as they are.
    const long level = static_cast<long>(AddedNumber(pCell, field));
    return level > 10 ? level - 10 : level;
}

// Null goes in and comes out as null, so calls can be nested to climb two levels. A parent that is
// not a CCubeCell also gives null.
const CCubeCell* ParentCell(const CCubeCell* pCell)
{
    return pCell ? dynamic_cast<const CCubeCell*>(pCell->GetParent()) : nullptr;
}

// The origin of the object's own frame in its parent's, less the minimum corner of its box
// there: what an object turned in its parent moves its corner by.
MVector3D RotationTerm(const CCubeCell* pCell)
{
    const PObject* pObject = pCell ? pCell->GetPObject() : nullptr;
    if (!pObject)
        return MVector3D(0, 0, 0, 0);
    // The object's point (0, 0, 0) carried through its local matrix is where its origin lies in
    // the parent. If the box there runs from x = -2 to 0 and the origin is at 0, the term is 0 -
    // (-2) = 2; where the origin is itself the minimum corner, the term is 0.
    const MVector3D origin = MVector3D(0, 0, 0) * GetLocalMatrix(*pObject);
    const auto box = GetLocalBoundingBox(*pObject);
    const MVector3D corner = box.GetMin();
    return MVector3D(origin.x - corner.x, origin.y - corner.y, origin.z - corner.z, 0);
}

}  // namespace

// Walks the subtree below pCell and queues the id for each product cell as a change item of its
// own. pCell itself is not changed. The caller still has to apply the request, so the products
// change along with whatever else it holds.
void SetSubAssortIdOnProducts(const CCubeCell* pCell, CCubeDoc* pDoc, CRequest& request, long id)
{
    (void)pDoc;
    if (!pCell)
        return;
    POSITION pos = nullptr;
    for (CRelative* p = pCell->GetFirstChild(pos); p; p = pCell->GetNextChild(pos)) {
        const auto* pChild = dynamic_cast<const CCubeCell*>(p);
        if (!pChild)
            continue;
        if (pChild->GetHierarchyLevel() == HL_PRODUCT) {
            const int item = request.AppendChangeItem(pChild);
            CDV value(DV_LONG);
            value.SetNum(id);
            request.SetNewValue(item, 22095, &value);
        }
        // Going down from each child, whatever its level, is what reaches the products that stand
        // several levels below a planogram.
        SetSubAssortIdOnProducts(pChild, pDoc, request, id);
    }
}

// Tells the request which side the user is looking from. Two numberings are in use, m_nProjection
// with Talu and m_nViewDirection without it, and they differ: left is 4 in the first and 3 in the
// second. A number without a case leaves the request's side as it was.
void CLayout::SetRequestViewSide(CRequest& request) const
{
    if (m_bUsingTalu) {
        switch (m_nProjection) {
        case 2:
        case 3: request.SetViewFront(); break;
        case 4: request.SetViewLeft(); break;
        case 5: request.SetViewRight(); break;
        case 6: request.SetViewTop(); break;
        default: break;
        }
        return;
    }
    // Without Talu the direction counts at the front angle alone; at another angle no side is set.
    if (m_nViewAngle != LAYOUT_ANGLE_FRONT)
        return;
    switch (m_nViewDirection) {
    case 1: request.SetViewTop(); break;
    case 3: request.SetViewLeft(); break;
    case 4: request.SetViewFront(); break;
    case 5: request.SetViewRight(); break;
    default: break;
    }
}

// Goes one of three ways: an existing product dialog is reused for the new point, a first product
// add creates that dialog and hands it the request, and the other levels run their dialog to its
// end within a command made here.
void CLayout::AddNew(MVector3D position)
{
    CLayoutShell* pShell = CLayoutShell::FromApp();
    // The product dialog is kept between adds, so its grid is reset and it gets the new point and
    // the current root before it is shown again. This branch needs neither a document nor a
    // request.
    if (m_nCurrentLevel == HL_PRODUCT && m_pAddProductDlg) {
        m_pAddProductDlg->ResetGrid(false);
        m_pAddProductDlg->SetInsertionPoint(position.x, position.y, position.z);
        m_pAddProductDlg->SetRootContainer(m_pRootCell);
        m_pAddProductDlg->GetWindow()->ShowWindow(SW_SHOW);
        m_bAddProductDlgOpen = 1;
        return;
    }
    CCubeDoc* pDoc = CModelServices::GlobalDocument();
    if (!pDoc || !pShell)
        return;
    // Allocated on the heap because the product dialog stays open after this method returns and
    // takes the request over. For the other levels it is deleted below, once their dialog has run.
    auto* pRequest = new CRequest(pDoc);
    pRequest->ClearItems();
    pRequest->SetRootContainer(m_pRootCell);
    const int item = pRequest->AppendAddItem(m_nCurrentLevel, ENTITY_LOCATION, nullptr, 0);
    // With layering on, a new object at section level or above starts on the layer held in field
    // 80 of the root cell, and both 79 and 80 of the new item get that number.
    if (CAppOptions::LayeringOn() && m_nCurrentLevel <= HL_SECTION && m_pRootCell) {
        const double layer = AddedNumber(m_pRootCell, AddField(80, m_pRootCell->GetHierarchyLevel()));
        SetAddNumber(*pRequest, item, AddField(80, m_nCurrentLevel), layer);
        SetAddNumber(*pRequest, item, AddField(79, m_nCurrentLevel), layer);
    }
    SetAddNumber(*pRequest, item, AddField(14, m_nCurrentLevel), position.x);
    SetAddNumber(*pRequest, item, AddField(15, m_nCurrentLevel), position.y);
    SetAddNumber(*pRequest, item, AddField(16, m_nCurrentLevel), position.z);
    SetRequestViewSide(*pRequest);

    if (m_nCurrentLevel == HL_PRODUCT) {
        // The dialog owns the request from here on (also when it could not be made).
        m_pAddProductDlg = pShell->CreateAddProductDialog(pRequest, this);
        if (!m_pAddProductDlg)
            return;
        m_pAddProductDlg->SetInsertionPoint(position.x, position.y, position.z);
        m_bAddProductDlgOpen = 1;
        return;
    }
    CString name;
    name.LoadString(kAddNewName);
    // The command exists before the dialog runs so that the additions can be collected in it.
    // Whether it is kept can be decided only after the dialog has closed.
    auto* pCommand = new CUserCommand(name, pDoc);
    pShell->RunAddDialog(pCommand, pRequest, m_nCurrentLevel, this);
    delete pRequest;
    // A command the dialog added nothing to leaves the history again (nothing to undo).
    if (pCommand->IsEmpty()) {
        // Taken out of the history before the delete, or the history would keep a pointer to freed
        // memory. A command that has content and did enter the history is left to the history.
        pDoc->GetHistory()->RemoveCommand(pCommand);
        delete pCommand;
    } else if (!pCommand->IsInHistory()) {
        delete pCommand;
    }
}

// Both outputs are cleared first, so a null cell reads as id 0, which the callers treat as
// belonging to no assembly.
void CLayout::GetFixtureAssemblyAttributes(const CCubeCell* pCell, long& id, long& instance)
{
    id = 0;
    instance = 0;
    if (!pCell)
        return;
    const HL_TYPE level = pCell->GetHierarchyLevel();
    id = pCell->GetLongValue(CFieldIdConv::AppField2MapField(164, level, ENTITY_LOCATION));
    instance = pCell->GetLongValue(CFieldIdConv::AppField2MapField(165, level, ENTITY_LOCATION));
}

// Returns 1 when the product may be added and 0 when the add must stop, either for its merchandise
// level or because the user said No. applied tells the two kinds of 1 apart: it becomes 1 only
// after the sub-assortment was written to the request, and AddObject sets the facings in that case
// alone.
int CLayout::AssignSubAssortment(CRequest& request, int item, const CCubeCell* pSource, int& applied)
{
    applied = 0;
    // A missing preference counts as 0 and so takes the path below 5.2. The version decides which
    // fields of the source are read and whether six values of the planogram are compared or just
    // the id.
    const bool version52 = CPreference::GetSetting("product version", 0.0f) >= 5.2f;
    const long id = static_cast<long>(AddedNumber(pSource, version52 ? 15103 : 28004));
    if (id <= 0 || !m_pRootCell)
        return 1;
    const CCubeCell* pPlanogram = nullptr;
    // The planogram is the cell at section level: the root itself, its parent or its grandparent,
    // depending on how far down the root lies. With a root at another level the product is added
    // without a sub-assortment.
    switch (m_nRootLevel) {
    case HL_SECTION: pPlanogram = m_pRootCell; break;
    case HL_FIXTURE: pPlanogram = ParentCell(m_pRootCell); break;
    case HL_SUBFIXTURE: pPlanogram = ParentCell(ParentCell(m_pRootCell)); break;
    default: return 1;
    }
    if (!pPlanogram)
        return 1;
    CCubeDoc* pDoc = request.GetDocument();
    const long assigned = static_cast<long>(AddedNumber(pPlanogram, 28370));
    // The planogram's merchandise level, time and location beside the source's.
    const long planogramValues[] = {assigned, MerchLevelOf(pPlanogram, 22786),
                                    static_cast<long>(AddedNumber(pPlanogram, 22787)),
                                    static_cast<long>(AddedNumber(pPlanogram, 22788)),
                                    static_cast<long>(AddedNumber(pPlanogram, 22797)),
                                    static_cast<long>(AddedNumber(pPlanogram, 22789))};
    // Entry i is compared with entry i of planogramValues, so both lists must keep the same order.
    // A value inserted in one needs its partner at the same index in the other, and the loop bound
    // of 6 has to follow.
    const long sourceValues[] = {id, MerchLevelOf(pSource, 15104), static_cast<long>(AddedNumber(pSource, 15166)),
                                 static_cast<long>(AddedNumber(pSource, 15199)),
                                 static_cast<long>(AddedNumber(pSource, 15107)),
                                 static_cast<long>(AddedNumber(pSource, 15106))};
    bool anyDiffers = false;
    if (version52) {
        // The count is taken only if the merchandise levels differ. A planogram stored with 3 and
        // a source stored with 13 compare as equal, so placed stays 0 and the refusal cannot come
        // up.
        long placed = 0;
        if (planogramValues[1] != sourceValues[1])
            CountFlaggedProducts(pSource, placed);
        if (placed > 0) {
            AfxMessageBox(kMerchLevelRefusal, MB_OK);
            return 0;
        }
        // A planogram value of 0 counts as not set yet: it can make anyDiffers true but asks
        // nothing. With 0 against 7 the planogram takes the 7 without a question, while with 5
        // against 7 the user is asked first.
        bool ask = false;
        for (int i = 0; i < 6; ++i) {
            anyDiffers = anyDiffers || planogramValues[i] != sourceValues[i];
            ask = ask || (planogramValues[i] != 0 && planogramValues[i] != sourceValues[i]);
        }
        if (ask && AfxMessageBox(kAssignAssortment, MB_YESNO) == IDNO)
            return 0;
    } else {
        anyDiffers = assigned != id;
        if (assigned != 0 && assigned != id && AfxMessageBox(kAssignAssortment, MB_YESNO) == IDNO)
            return 0;
    }
    CDV value(DV_LONG);
    value.SetNum(id);
    request.SetNewValue(item, 22095, &value);
    value.SetNum(2L);
    request.SetNewValue(item, 22096, &value);
    if (version52 && CPreference::GetSetting("SEPARATE_MERCH_TABLE", 0)) {
        value.SetNum(static_cast<long>(AddedNumber(pSource, 31001)));
        request.SetNewValue(item, 32001, &value);
    }
    // The source's shared assortment attributes go into the item, and onto the planogram's
    // products when it takes the sub-assortment.
    auto* pSourceCell = const_cast<CCubeCell*>(pSource);
    MatchAndCopySharedAttributes(version52 ? 0L : static_cast<long>(AddedNumber(pSource, 28001)), id, pSourceCell,
                                 request, item);
    // The planogram is brought into line through the same request as the new product, so one apply
    // carries both. If nothing differs, neither the planogram nor its present products are
    // touched.
    if (anyDiffers) {
        const int change = request.AppendChangeItem(pPlanogram);
        value.SetNum(id);
        request.SetNewValue(change, 28370, &value);
        if (version52) {
            const WORD planogramFields[] = {22786, 22787, 22788, 22789, 22797};
            // Entries 5 and 4 change places here because planogramFields names 22789 before 22797,
            // while the two value lists hold 22797 at index 4 and 22789 at index 5.
            const long sourceFieldValues[] = {sourceValues[1], sourceValues[2], sourceValues[3], sourceValues[5],
                                              sourceValues[4]};
            for (int i = 0; i < 5; ++i) {
                value.SetNum(sourceFieldValues[i]);
                request.SetNewValue(change, planogramFields[i], &value);
            }
        }
        SetSubAssortIdOnProducts(pPlanogram, pDoc, request, id);
        MatchAndCopySharedAttributes(id, const_cast<CCubeCell*>(pPlanogram), request, version52 ? pSourceCell : nullptr);
    }
    applied = 1;
    return 1;
}

// Sets the facings of a product just added from the numbers of its source. Returns -1 when neither
// configured field gives a number, which tells AddObject to keep its own result; otherwise it
// returns the outcome of the apply, or 0 without a document or a new cell.
int CLayout::SetFacingsFromAssortment(const CCubeCell* pSource, const CCubeCell* pNew)
{
    const int facingsField = CPreference::GetSetting("POG_ASSORT_FACINGFIELD", 0);
    const int unitsField = CPreference::GetSetting("POG_ASSORT_UNITSFIELD", 0);
    // A preference of 0 means that no field is configured, and the number then counts as 0.
    const double facings = facingsField ? AddedNumber(pSource, static_cast<WORD>(facingsField)) : 0;
    const double units = unitsField ? AddedNumber(pSource, static_cast<WORD>(unitsField)) : 0;
    if (facings == 0 && units == 0)
        return -1;
    CCubeDoc* pDoc = CModelServices::GlobalDocument();
    if (!pDoc || !pNew)
        return 0;
    // The facings number, cut to a whole one, stands only when there are no units; units take
    // precedence when both are given.
    long count = static_cast<long>(facings);
    if (units != 0) {
        // A count of 0 high or deep counts as 1: the division has a result.
        double high = AddedNumber(pNew, AddField(404, HL_PRODUCT));
        double deep = AddedNumber(pNew, AddField(402, HL_PRODUCT));
        if (high == 0)
            high = 1;
        if (deep == 0)
            deep = 1;
        // Rounds up so that the facings hold at least the wanted units: 25 units at 2 high and 3
        // deep give 25 / 6 = 4.17, so 5 facings. The lower bound of 1 catches a negative number of
        // units.
        count = static_cast<long>(std::ceil(units / (high * deep)));
        if (count < 1)
            count = 1;
    }
    CRequest request(pDoc);
    request.SetRootContainer(m_pRootCell);
    const int item = request.AppendChangeItem(pNew);
    CDV value(DV_LONG);
    value.SetNum(count);
    request.SetNewValue(item, AddField(403, HL_PRODUCT), &value);
    return pDoc->RequestApply(request);
}

// Recognises consecutive copies that come from one assembly by the id and instance of their
// sources. After a first source with id 12 and instance 3, which is not marked, a second with 12
// and 3 is marked and gets the first copy as its assembly cell; one with 12 and 4 starts over.
void CLayout::MarkFixtureAssembly(CRequest& request, const CCubeCell* pSource, const CCubeCell* pNew)
{
    if (m_bFixtureAssembly) {
        request.SetIsFixtAssembly(false);
        return;
    }
    long id = 0, instance = 0;
    GetFixtureAssemblyAttributes(pSource, id, instance);
    const bool samePair = id == m_lLastAssemblyId && instance == m_lLastAssemblyInstance;
    if (id > 0 && samePair) {
        request.SetIsFixtAssembly(true);
        request.SetFixtAssemblyCell(m_pAssemblyCell);
    } else {
        request.SetIsFixtAssembly(false);
    }
    // The remembered cell changes only with the pair. Through a run of equal pairs it therefore
    // stays the first copy, and later copies are given that one and not the copy just before them.
    if (!samePair)
        m_pAssemblyCell = pNew;
    m_lLastAssemblyId = id;
    m_lLastAssemblyInstance = instance;
}

// Forgets the last pair, so the next copy starts a new run even if its source has the same id and
// instance as the one before.
void CLayout::ResetFixtureAssemblyDrops()
{
    m_lLastAssemblyId = 0;
    m_lLastAssemblyInstance = 0;
    m_pAssemblyCell = nullptr;
}

// Asks its questions first, then applies one request as a unit of pCommand, then does the
// follow-ups that need the applied cell: master, direct save, children, merchandise join, facings
// and assembly instance. pNewCell is not written when the method gives up or the apply fails, so a
// caller should give it a value of its own beforehand.
int CLayout::AddObject(CUserCommand* pCommand, const CCubeCell* pSource, MVector3D& position, CCubeCell*& pNewCell,
                       const CCubeCell* pNewParent, int dragFromOutside)
{
    CCubeDoc* pDoc = CModelServices::GlobalDocument();
    CLayoutShell* pShell = CLayoutShell::FromApp();
    if (!pDoc || !pSource)
        return 0;
    CRequest request(pDoc);
    request.SetDragFromOutside(dragFromOutside);
    SetRequestViewSide(request);
    const HL_TYPE lowestCopyLevel =
        m_bFixtureAssembly ? HL_SUBFIXTURE : (pShell ? pShell->GetLowestCopyLevel() : HL_SUBFIXTURE);
    request.ClearItems();
    request.SetRootContainer(m_pRootCell);
    const HL_TYPE level = pSource->GetHierarchyLevel();
    CString levelName;
    CHierarchy(HT_LOCATION).GetName(level, levelName);

    int copyChoice = 0;
    // Asked before anything is applied, so a cancel leaves the document as it was. Choice 1 needs
    // a second confirmation, since the new section is then saved at once and not just added to the
    // layout.
    if (level <= HL_SECTION && m_bDropChoice && pShell) {
        copyChoice = pShell->RunDragDropDialog(levelName, level);
        if (copyChoice == kChoiceCancel || copyChoice == IDCANCEL)
            return 0;
        if (copyChoice == 1) {
            CString text;
            text.LoadString(kSavedDirectly);
            if (LayoutQuestion(text) == IDNO)
                return 0;
        }
    }

    long rootKey = 0, sourceKey = 0;
    bool sameStore = false;
    // A root below the store is compared by field 7, which holds its store's key; a store as root
    // is compared by its own key in field 1. With a root above the store, sameStore stays false.
    if (m_pRootCell && m_nRootLevel >= HL_STORE) {
        rootKey = m_pRootCell->GetLongValue(m_nRootLevel > HL_STORE ? 7 : 1);
        sourceKey = pSource->GetLongValue(7);
        sameStore = rootKey == sourceKey;
    }

    const CCubeCell* pNewMaster = nullptr;
    const CCubeCell* pSourceMaster = nullptr;
    // An alternate drop of a fixture copies its master as well. The master's item goes into the
    // same request ahead of the location item; if it is refused, pNewMaster stays null and the
    // master copy further down is skipped.
    if (level == HL_FIXTURE && m_bAltDrop) {
        pSourceMaster = pSource->GetSingleLink(ENTITY_MASTER);
        const int masterItem = request.AppendAddItem(HL_FIXTURE, ENTITY_MASTER, pSourceMaster, 0);
        pNewMaster = masterItem >= 0 ? request.GetNewCell(masterItem) : nullptr;
    }
    const int item = request.AppendAddItem(level, ENTITY_LOCATION, pSource, sameStore ? 2 : 0);
    if (item < 0)
        return 0;
    if (pNewParent)
        request.SetNewParent(item, pNewParent);
    CAppOptions::SetMultipleAdd(0);
    if (CAppOptions::LayeringOn() && m_nCurrentLevel <= HL_SECTION && m_pRootCell)
        SetAddNumber(request, item, AddField(79, level),
                     AddedNumber(m_pRootCell, AddField(80, m_pRootCell->GetHierarchyLevel())));
    // The position passes through float, so the stored number has single precision although the
    // request takes a double.
    SetAddNumber(request, item, AddField(14, level), static_cast<float>(position.x));
    SetAddNumber(request, item, AddField(15, level), static_cast<float>(position.y));
    SetAddNumber(request, item, AddField(16, level), static_cast<float>(position.z));
    const CCubeCell* pNew = request.GetNewCell(item);

    int subAssortment = 0;
    // The last point at which the user can refuse. The unit item is created after it, so a No here
    // leaves no unit behind for pCommand.
    if (level == HL_PRODUCT && !AssignSubAssortment(request, item, pSource, subAssortment))
        return 0;

    CWaitCursor wait;
    auto* pUnit = new CUnitCommandItem("AddObject", pCommand);
    if (m_pToolState && (m_pToolState->m_State == TOOL_COPYING || m_pToolState->m_State == TOOL_PASTING))
        request.SetSourceCell(item, pSource);
    // Has to come after the new cell exists, since it may be remembered as the assembly cell, and
    // before the apply, so that the request carries its assembly flag by then.
    MarkFixtureAssembly(request, pSource, pNew);
    int result = pDoc->RequestApply(request, pUnit);
    // A copy that failed must not stay behind as the remembered assembly cell. If the request was
    // marked, that cell is an earlier copy and is left alone.
    if (!result && !m_bFixtureAssembly && !request.GetIsFixtAssembly())
        m_pAssemblyCell = nullptr;
    if (result && (level < HL_SECTION || (level == HL_SECTION && !sameStore)))
        GiveCopiedUserId(pSource, const_cast<CCubeCell*>(pNew));
    if (result == 1 && pNew->GetHierarchyLevel() == HL_PRODUCT)
        RefreshProducts(const_cast<CCubeCell*>(pNew), 0);
    request.ClearItems();
    request.SetRootContainer(m_pRootCell);
    if (!result)
        return 0;

    pNewCell = const_cast<CCubeCell*>(pNew);
    if (pNewMaster) {
        CopyFixtureMaster(pNewCell, const_cast<CCubeCell*>(pNewMaster), pSourceMaster, 8, pCommand, "AddObject");
        pNewCell->SetForeignKeys();
    }
    if (result == 1 && level == HL_SECTION && copyChoice == 1) {
        const long sourceId = pSource->GetLongValue(1);
        const long newId = pNewCell->GetLongValue(1);
        const long storeId = pNewCell->GetLongValue(7);
        if (pNewCell->Save())
            m_bWroteDirectly = 1;
        DuplicateInPogMaster(sourceId, newId, storeId, copyChoice);
    }
    // The new cell becomes the parent of the copied children, which is why they follow its own
    // successful apply.
    if (pSource->GetPrimaryEntity() == ENTITY_LOCATION)
        AddChildObjects(pCommand, pSource, pNewCell, lowestCopyLevel, copyChoice);
    CPlanContainer* pContainer = nullptr;
    CFactCell* pJoin = nullptr;
    if (CPlanContainer::FindRelatedJoinCell(pSource, pContainer, pJoin) && pContainer && pJoin)
        pContainer->MakeCFactJoin(DIM_MERCHANDISE, pJoin->GetDimenParent(DIM_MERCHANDISE), pNewCell, 1);
    if (subAssortment) {
        // The facings are worked out from the added product, so they come after the apply. A -1
        // means there was nothing to set and the result of the add stands; any other answer from 0
        // up replaces it.
        const int facings = SetFacingsFromAssortment(pSource, pNew);
        if (facings >= 0)
            result = facings;
    }
    // The copy is marked with the negative of its source's instance until
    // UpdateInstanceOfDroppedFixtureAssemblies gives it a new one. A source of instance 3 yields
    // -3, which sets the copy apart from the original yet still groups the cells copied from the
    // same instance.
    if ((level == HL_FIXTURE || level == HL_SUBFIXTURE) && !m_bFixtureAssembly) {
        long id = 0, instance = 0;
        GetFixtureAssemblyAttributes(pSource, id, instance);
        if (id > 0) {
            CDV value(DV_LONG);
            value.SetNum(-instance);
            pNewCell->SetValue(AddField(165, level), &value);
            // The children of a fixture have an assembly id and instance of their own, so each is
            // marked from its own numbers and not from the fixture's.
            if (level == HL_FIXTURE) {
                POSITION pos = nullptr;
                for (CRelative* p = pNewCell->GetFirstChild(pos); p; p = pNewCell->GetNextChild(pos)) {
                    auto* pChild = dynamic_cast<CCubeCell*>(p);
                    long childId = 0, childInstance = 0;
                    GetFixtureAssemblyAttributes(pChild, childId, childInstance);
                    if (pChild && childId > 0) {
                        value.SetNum(-childInstance);
                        pChild->SetValue(AddField(165, pChild->GetHierarchyLevel()), &value);
                    }
                }
            }
        }
    }
    // Open sub-assortment grids show what the layout now holds.
    UpdateSubAssortmentViewer(nullptr, HINT_DOC_CHANGED, nullptr);
    return result;
}

// Gives the copies marked by AddObject their final instance numbers in two passes: the first finds
// the highest number in use for each id, the second numbers the cells whose instance is 0 or less.
void CLayout::UpdateInstanceOfDroppedFixtureAssemblies()
{
    if (m_bFixtureAssembly || !m_pViewport)
        return;
    const auto& objects = m_pViewport->VObjects();
    // An id without a positive instance starts at 0, so its first copy gets 1.
    std::map<long, long> largest;
    for (int i = 0; i < objects.GetSize(); ++i) {
        long id = 0, instance = 0;
        GetFixtureAssemblyAttributes(objects[i]->Cell(), id, instance);
        if (id > 0 && instance > 0 && instance > largest[id])
            largest[id] = instance;
    }
    for (int i = 0; i < objects.GetSize(); ++i) {
        const CCubeCell* pCell = objects[i]->Cell();
        long id = 0, oldInstance = 0;
        GetFixtureAssemblyAttributes(pCell, id, oldInstance);
        if (id <= 0 || oldInstance > 0)
            continue;
        // If the highest instance of an id is 3 and two of its cells hold -3, both get 4, and a
        // further copy at -1 gets 5. The cells numbered here read back as positive, so the outer
        // loop passes over them later.
        const long newInstance = largest[id] + 1;
        largest[id] = newInstance;
        CDV value(DV_LONG);
        value.SetNum(newInstance);
        // Every cell of the same copy (the same id and old instance) takes the number.
        for (int j = i; j < objects.GetSize(); ++j) {
            auto* pOther = const_cast<CCubeCell*>(objects[j]->Cell());
            long otherId = 0, otherInstance = 0;
            GetFixtureAssemblyAttributes(pOther, otherId, otherInstance);
            if (pOther && otherId == id && otherInstance == oldInstance)
                pOther->SetValue(AddField(165, pOther->GetHierarchyLevel()), &value);
        }
    }
}

// Reads the cell's own position fields, so the point is relative to its parent and not to the
// root. A null cell gives the zero point.
MVector3D CLayout::GetLocation(const CCubeCell* pCell)
{
    if (!pCell)
        return MVector3D(0, 0, 0);
    const HL_TYPE level = pCell->GetHierarchyLevel();
    return MVector3D(AddedNumber(pCell, CFieldIdConv::AppField2MapField(14, level, 0)),
                     AddedNumber(pCell, CFieldIdConv::AppField2MapField(15, level, 0)),
                     AddedNumber(pCell, CFieldIdConv::AppField2MapField(16, level, 0)), 1.0);
}

// Turns the place wanted for the object's corner into the place for its origin. With a term of 2,
// a corner wanted at x = 5 needs the origin at 7. GetNewDropLocation subtracts the same term to go
// the other way.
void CLayout::AdjustForRotation(MVector3D& position, const CCubeCell* pCell)
{
    const MVector3D term = RotationTerm(pCell);
    position.x += term.x;
    position.y += term.y;
    position.z += term.z;
}

// Finds the corner position for an object placed beside pCell along x, expressed from the layout's
// root. With a null cell, location keeps what the caller put in.
void CLayout::GetNewDropLocation(MVector3D& location, const CCubeCell* pCell)
{
    if (!pCell)
        return;
    location = GetLocation(pCell);
    const CCubeCell* pParent = ParentCell(pCell);
    // Parent positions are added only as far up as the root requires: the parent's and
    // grandparent's under a section root, the parent's under a fixture root, nothing under a
    // subfixture root.
    if (m_nRootLevel >= HL_SECTION && pParent) {
        MVector3D offset(0, 0, 0, 0);
        if (m_nRootLevel != HL_SUBFIXTURE)
            offset = GetLocation(pParent);
        if (m_nRootLevel == HL_SECTION)
            if (const CCubeCell* pGrand = ParentCell(pParent)) {
                const MVector3D grand = GetLocation(pGrand);
                offset.x += grand.x;
                offset.y += grand.y;
                offset.z += grand.z;
            }
        location.x += offset.x;
        location.y += offset.y;
        location.z += offset.z;
    }
    const MVector3D term = RotationTerm(pCell);
    location.x -= term.x;
    location.y -= term.y;
    location.z -= term.z;
    const PObject* pObject = pCell->GetPObject();
    const double width = pObject ? BoxWidth(GetLocalBoundingBox(*pObject)) : 0.0;
    // The step is one width, so the new object starts where the cell ends. Under a parent whose
    // field 25 is 2, a width of 0.3 gives a step of 0.15 if field 26 is set and of 0.30001 if it
    // is not.
    double step = width;
    if (pParent && pParent->GetLongValue(25) == 2)
        step = pParent->GetLongValue(26) != 0 ? width / 2 : width + 0.00001;
    location.x += step;
}

namespace {

// Hands the inserts on as a pointer to the va_list, with the module whose message table holds the
// id. va_end has to wait until the box has returned, because the arguments are still read inside
// that call.
int TableYesNo(DWORD id, ...)
{
    va_list arguments;
    va_start(arguments, id);
    const int answer = TableMessageBoxYesNoV(GetModuleHandle("planlayout.DLL"), id, &arguments);
    va_end(arguments);
    return answer;
}

}  // namespace

// The insert is a string pointer, so the text goes in as GetString(); a CString object must not
// take its place among the variable arguments.
int LayoutQuestion(const CString& text)
{
    // Message 0x4EF20002 of the library's table: "%1!s!", information, Yes and No.
    return TableYesNo(0x4EF20002, text.GetString());
}

void CLayout::AddProductDlgClosed() { m_bAddProductDlgOpen = 0; }

// Rebuilds the drawings of the products on one shelf and repaints the area they cover. A product
// stands for its parent shelf, and then work is done only if that shelf's field 25 is 2 and it
// uses x-coordinate gaps. include adds the shelf's own rectangle to the area.
void CLayout::RefreshProducts(CCubeCell* pCell, int include)
{
    if (!pCell || !m_pViewport)
        return;
    CCubeCell* pShelf = pCell;
    if (pCell->GetHierarchyLevel() == HL_PRODUCT) {
        pShelf = dynamic_cast<CCubeCell*>(pCell->GetParent());
        if (!pShelf || pShelf->GetLongValue(25) != 2 || !CShelfLocCell::GetUseXCoordGaps(*pShelf))
            return;
    }
    MBoundingRect world;
    if (include && m_pViewport->ViewObject(pShelf))
        world = m_pViewport->GetBoundingRect(*pShelf);
    GetHierarchicalUpdateRect(pShelf, world, 0);
    POSITION pos = nullptr;
    for (CRelative* p = pShelf->GetFirstChild(pos); p; p = pShelf->GetNextChild(pos)) {
        auto* pChild = dynamic_cast<CCubeCell*>(p);
        // Field 403 is the count that SetFacingsFromAssortment writes. Products with a count of 1
        // or less are passed over and keep their drawing.
        if (!pChild || pChild->GetLongValue(AddField(403, pChild->GetHierarchyLevel())) <= 1)
            continue;
        pChild->UpdatePObject(305);
        pChild->Refresh();
        if (m_pViewport->ViewObject(pChild)) {
            m_pViewport->UpdateObject(*pChild);
            // Each product's rectangle is added after its update, so the area covers the new
            // extent, while GetHierarchicalUpdateRect above was taken before the change.
            world.Stretch(m_pViewport->GetBoundingRect(*pChild));
        }
    }
    CRect window;
    WorldToWindow(world, window, 0);
    if (m_bUsingTalu)
        m_pViewport->SetTaluSceneGraphDirty(1);
    // The conversion to window coordinates can leave top and bottom exchanged, and the rectangle
    // has to be in order before it is invalidated.
    window.NormalizeRect();
    InvalidateRect(&window, TRUE);
    UpdateWindow();
}
