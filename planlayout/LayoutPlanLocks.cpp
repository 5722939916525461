// Locks of a merchandise layout plan's blocks: a member's placement locked (field 89) so that
// the automation leaves it alone. A lock or unlock of a selected block reaches every instance of
// its member under the root (same merchandise id and level, and the same season unless
// AUTO_MERCH_SINGLE_LAYER), each instance one step of one user command; a block that enters the
// layout later takes an existing lock. The viewport marks locked blocks (VSA_PATTERN).
#include "Layout.h"

#include "CommandHistory.h"
#include "CubeCell.h"
#include "CubeDoc.h"
#include "EntityBits.h"
#include "FieldIdConv.h"
#include "ModelServices.h"
#include "Request.h"

#include "DV.h"
#include "Preference.h"

#include "VAttributes.h"
#include "VObject.h"
#include "VViewport.h"

#include "afxwin.h"

namespace {

constexpr UINT kLockName = 55208;  // "Lock MLP"
constexpr const char* kLockItem = "Lock MLP";
constexpr const char* kUnlockItem = "UnLock MLP";

// The identity of a layout-plan block: its member and season.
struct Instance {
    long merchId = 0;
    long merchLevel = 0;
    long timeId = 0;
    long timeLevel = 0;
};

Instance InstanceOf(const CCubeCell& cell)
{
    return {cell.GetLongValue(202), cell.GetLongValue(933), cell.GetLongValue(960), cell.GetLongValue(362)};
}

bool SameMember(const Instance& a, const Instance& b, bool singleLayer)
{
    if (a.merchId != b.merchId || a.merchLevel != b.merchLevel)
        return false;
    return singleLayer || (a.timeId == b.timeId && a.timeLevel == b.timeLevel);
}

long LockFlagOf(const CCubeCell& cell)
{
    long flag = 0;
    ReadCellNumber(cell, 89, flag);
    return flag;
}

// The level of the blocks that take locks: one below the automation's planning level.
long LockableLevel() { return CPreference::GetSetting("AUTO_MLP_LEVEL", 4) + 1; }

bool SingleLayer() { return CPreference::GetSetting("AUTO_MERCH_SINGLE_LAYER", 0) != 0; }

}  // namespace

void CLayout::OnLockMLP() { LockMLP(true); }

void CLayout::OnUnlockMLP() { LockMLP(false); }

void CLayout::OnUpdateLockMLP(CCmdUI* pCmdUI) { UpdateLockMLP(pCmdUI, true); }

void CLayout::OnUpdateUnLockMLP(CCmdUI* pCmdUI) { UpdateLockMLP(pCmdUI, false); }

void CLayout::LockMLP(bool lock)
{
    CCubeDoc* pDoc = CModelServices::GlobalDocument();
    // The right is asked again here: a read-only view changes nothing whatever the menu showed.
    if (!pDoc || IsReadOnly() || m_SelectObjectList.IsEmpty() || m_SelectObjectList.m_SelectionType != SELECTION_CELLS)
        return;
    CString name;
    if (lock)
        name.LoadString(kLockName);
    else
        name = kUnlockItem;
    auto* pCommand = new CUserCommand(name, pDoc);
    const long lockable = LockableLevel();
    for (POSITION pos = m_SelectObjectList.GetHeadPosition(); pos;) {
        const VObject* pObject = m_SelectObjectList.GetNextObject(pos);
        const CCubeCell* pCell = pObject ? pObject->Cell() : nullptr;
        if (!pCell || pCell->GetLongValue(933) != lockable)
            continue;
        const Instance of = InstanceOf(*pCell);
        LockAcrossInstance(of.merchId, of.merchLevel, of.timeLevel, of.timeId, lock ? 1 : 0, pCommand);
    }
    if (!pCommand->IsInHistory())
        delete pCommand;
}

void CLayout::LockAcrossInstance(long merchId, long merchLevel, long timeLevel, long timeId, int lock,
                                 CUserCommand* pCommand)
{
    CCubeDoc* pDoc = CModelServices::GlobalDocument();
    if (!pDoc || !m_pRootCell)
        return;
    const bool single = SingleLayer();
    const Instance target{merchId, merchLevel, timeId, timeLevel};
    CWaitCursor wait;
    POSITION pos = nullptr;
    for (CRelative* p = m_pRootCell->GetFirstChild(pos); p; p = m_pRootCell->GetNextChild(pos)) {
        auto* pChild = dynamic_cast<CCubeCell*>(p);
        if (!pChild || !SameMember(InstanceOf(*pChild), target, single))
            continue;
        const WORD field = CFieldIdConv::AppField2MapField(89, pChild->GetHierarchyLevel(), ENTITY_LOCATION);
        if (!field)
            continue;
        CRequest request(pDoc);
        request.SetRootContainer(m_pRootCell);
        const int item = request.AppendChangeItem(pChild);
        if (item < 0)
            continue;
        CDV flag(DV_DOUBLE);
        flag.SetNum(static_cast<double>(lock));
        request.SetNewValue(item, field, &flag);
        // A change the document refuses leaves that instance (and its mark) as it was.
        if (pDoc->RequestApply(request, new CUnitCommandItem(lock ? kLockItem : kUnlockItem, pCommand)) && m_pViewport)
            m_pViewport->SetFlag(pChild, VSA_PATTERN, lock);
    }
}

void CLayout::UpdateLockMLP(CCmdUI* pCmdUI, bool lock)
{
    if (IsReadOnly()) {
        pCmdUI->Enable(FALSE);
        return;
    }
    const long lockable = LockableLevel();
    const long target = lock ? 1 : 0;
    if (const CCubeCell* pCell = SingleSelectedCell()) {
        pCmdUI->Enable(pCell->GetLongValue(933) == lockable && (LockFlagOf(*pCell) != 0 ? 1 : 0) != target);
        return;
    }
    bool anyLocked = false, anyUnlocked = false;
    for (POSITION pos = m_SelectObjectList.GetHeadPosition(); pos;) {
        const VObject* pObject = m_SelectObjectList.GetNextObject(pos);
        const CCubeCell* pCell = pObject ? pObject->Cell() : nullptr;
        if (!pCell)
            continue;
        if (pCell->GetLongValue(933) != lockable) {
            pCmdUI->Enable(FALSE);
            return;
        }
        (LockFlagOf(*pCell) != 0 ? anyLocked : anyUnlocked) = true;
    }
    pCmdUI->Enable(lock ? anyUnlocked : anyLocked);
}

void CLayout::LockMLPifNeeded(CCubeCell* pCell)
{
    if (!pCell || !m_pRootCell)
        return;
    const Instance of = InstanceOf(*pCell);
    const bool single = SingleLayer();
    POSITION pos = nullptr;
    for (CRelative* p = m_pRootCell->GetFirstChild(pos); p; p = m_pRootCell->GetNextChild(pos)) {
        auto* pChild = dynamic_cast<CCubeCell*>(p);
        if (!pChild || pChild == pCell || !SameMember(InstanceOf(*pChild), of, single) || LockFlagOf(*pChild) == 0)
            continue;
        if (const WORD field = CFieldIdConv::AppField2MapField(89, pCell->GetHierarchyLevel(), ENTITY_LOCATION)) {
            CDV flag(DV_DOUBLE);
            flag.SetNum(1.0);
            pCell->SetValue(field, &flag);
        }
        if (m_pViewport)
            m_pViewport->SetFlag(pCell, VSA_PATTERN, 1);
        return;
    }
}
