#include "FactCell.h"

#include "CubeDoc.h"
#include "ModelServices.h"
#include "Request.h"

#include "Data.h"
#include "EntityBits.h"

#include "FieldIdConv.h"
#include "MapField.h"

IMPLEMENT_DYNCREATE(CFactCell, CCubeCell)
IMPLEMENT_DYNCREATE(CFinPlanCell, CFactCell)

namespace {

const WORD kName = 201;
const WORD kCode = 67;
// The stored measures of a plan row.
const short kPlanMeasures[] = {15204, 15205, 15206, 25272, 25273, 25274};

}  // namespace

CFactCell::CFactCell() = default;

// The plan's versions of its measures are calculated fields without an expression: the
// engine's results are held in the cell's row, and that is their value.
BOOL CFactCell::HeldPlanValue(WORD field, CDV* pValue) const
{
    const CData* pRow = GetData(field);
    if (!pRow)
        return FALSE;
    const CMapField* pField = nullptr;
    if (pRow->GetValue(field, pValue, pField) != TSX_CALCULATED || !pField)
        return FALSE;
    return pField->GetCalculation()->GetCalculation().IsEmpty();
}

// A deleted fact cell leaves no address behind: its parents no longer list it and its
// children no longer name it as their parent.
CFactCell::~CFactCell()
{
    for (const auto& [dimension, pParent] : m_parents) {
        if (pParent)
            pParent->RemoveDimenChild(dimension, this);
    }
    for (const auto& [dimension, set] : m_children) {
        POSITION pos = set->GetStartPosition();
        while (pos) {
            void* key = nullptr;
            void* value = nullptr;
            set->GetNextAssoc(pos, key, value);
            auto* pChild = static_cast<CFactCell*>(value);
            auto parent = pChild->m_parents.find(dimension);
            if (parent != pChild->m_parents.end() && parent->second == this)
                parent->second = nullptr;
        }
    }
}

BOOL CFactCell::GetValue(WORD appField, CDV* pValue, int lookup, HL_TYPE level, CSectionContext* pEditor,
                         CSectionContext* pGrid, CSectionContext* pLayout) const
{
    if (HeldPlanValue(appField, pValue))
        return TRUE;
    const BOOL found = CCubeCell::GetValue(appField, pValue, lookup, level, pEditor, pGrid, pLayout);
    if (found || !m_pWrappedCell)
        return found;
    if (appField != kName)
        return m_pWrappedCell->GetValue(appField, pValue, lookup, level, pEditor, pGrid, pLayout);

    const WORD code = CFieldIdConv::AppField2MapField(kCode, m_pWrappedCell->GetLevel(), 0);
    if (!m_pWrappedCell->GetValue(code, pValue, lookup, level, pEditor, pGrid, pLayout))
        return FALSE;
    CString text = pValue->GetText();
    const CFactCell* pMerchandise = GetDimenParent(DIM_MERCHANDISE);
    const CCubeCell* pNode = nullptr;
    if (pMerchandise) {
        pNode = pMerchandise->GetSingleLink(ENTITY_TREE_NODE);
        if (!pNode)
            pNode = pMerchandise->GetSingleLink(ENTITY_MERCH_TREE);
    }
    CDV name;
    if (pNode && pNode->GetValue(kName, &name)) {
        CString merchandise = name.GetText();
        merchandise.TrimRight();
        text = "*" + merchandise + " " + text;
    }
    pValue->SetType(DV_TEXT);
    pValue->SetString(text);
    return TRUE;
}

CMapPtrToPtr* CFactCell::ChildSet(Dimension dimension) const
{
    auto found = m_children.find(dimension);
    return found != m_children.end() ? found->second.get() : nullptr;
}

void CFactCell::AddDimenChild(Dimension dimension, CFactCell* pChild)
{
    if (!pChild)
        return;
    if (pChild->GetDimenParent(dimension) != this) {
        pChild->SetDimenParent(dimension, this);
        return;
    }
    std::unique_ptr<CMapPtrToPtr>& set = m_children[dimension];
    if (!set)
        set = std::make_unique<CMapPtrToPtr>();
    set->SetAt(pChild, pChild);
}

void CFactCell::RemoveDimenChild(Dimension dimension, CFactCell* pChild)
{
    CMapPtrToPtr* set = ChildSet(dimension);
    if (!set || !set->RemoveKey(pChild))
        return;
    if (pChild->GetDimenParent(dimension) == this)
        pChild->m_parents[dimension] = nullptr;
}

void CFactCell::SetDimenParent(Dimension dimension, CFactCell* pParent)
{
    CFactCell* pOld = GetDimenParent(dimension);
    if (pOld == pParent && (!pParent || pParent->HasDimenChild(dimension, this)))
        return;
    m_parents[dimension] = nullptr;
    if (pOld)
        pOld->RemoveDimenChild(dimension, this);
    m_parents[dimension] = pParent;
    if (pParent)
        pParent->AddDimenChild(dimension, this);
}

bool CFactCell::HasDimenChild(Dimension dimension, CFactCell* pChild) const
{
    const CMapPtrToPtr* set = ChildSet(dimension);
    void* value = nullptr;
    return set && set->Lookup(pChild, value);
}

CFactCell* CFactCell::GetDimenParent(Dimension dimension) const
{
    auto found = m_parents.find(dimension);
    return found != m_parents.end() ? found->second : nullptr;
}

CFactCell* CFactCell::GetDimenFirstChild(Dimension dimension, POSITION& pos) const
{
    const CMapPtrToPtr* set = ChildSet(dimension);
    pos = set ? set->GetStartPosition() : nullptr;
    return GetDimenNextChild(dimension, pos);
}

CFactCell* CFactCell::GetDimenNextChild(Dimension dimension, POSITION& pos) const
{
    const CMapPtrToPtr* set = ChildSet(dimension);
    if (!pos || !set) {
        pos = nullptr;
        return nullptr;
    }
    void* key = nullptr;
    void* value = nullptr;
    set->GetNextAssoc(pos, key, value);
    return static_cast<CFactCell*>(value);
}

int CFactCell::GetNumDimenChildren(Dimension dimension) const
{
    const CMapPtrToPtr* set = ChildSet(dimension);
    return set ? static_cast<int>(set->GetCount()) : 0;
}

CFinPlanCell::CFinPlanCell()
{
    AddEntity(ENTITY_PLAN);
    AddLinkEntity(ENTITY_HISTORY);
    AddLinkEntity(ENTITY_LOCATION);
    AddLinkEntity(ENTITY_MERCH_TREE);
    AddLinkEntity(ENTITY_TREE_NODE);
    AddLinkEntity(ENTITY_TIME);
}

void CFinPlanCell::AddValue(short field, CFinPlanCell& other)
{
    const WORD appField = static_cast<WORD>(field);
    CDV sum(DV_DOUBLE);
    sum.SetNum(GetDoubleValue(appField) + other.GetDoubleValue(appField));
    SetValue(appField, &sum);
}

CFinPlanCell& CFinPlanCell::operator+=(CFinPlanCell& other)
{
    for (short field : kPlanMeasures)
        AddValue(field, other);
    return *this;
}

BOOL CFactCell::SetValue(WORD appField, CDV* pValue)
{
    if (!m_pWrappedCell)
        return CCubeCell::SetValue(appField, pValue);
    const WORD fieldId = CFieldIdConv::AppField2MapField(appField, GetHierarchyLevel(), 0);
    if (fieldId >= 15106 && fieldId <= 25333)
        return FALSE;
    CModelServices* pServices = CModelServices::FromApp();
    const CMapField* pField = pServices ? pServices->GetMapField(fieldId) : nullptr;
    if (!pField || pField->GetEntity() != ENTITY_LOCATION)
        return CCubeCell::SetValue(appField, pValue);
    CCubeDoc* pGlobal = pServices->GetGlobalDocument();
    if (!pGlobal)
        return FALSE;
    CRequest request(pGlobal);
    const int item = request.AppendChangeItem(m_pWrappedCell);
    const WORD number = pField->GetAppId() ? static_cast<WORD>(pField->GetAppId()) : fieldId;
    request.SetNewValue(item, number, pValue);
    return pGlobal->RequestApply(request);
}
