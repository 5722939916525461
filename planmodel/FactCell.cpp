/*
 * Keeps fact cells linked to parents and children along three dimensions and answers reads and
 * writes for a cell that may wrap another cell. A read tries the plan results held in the cell's
 * rows, then the base class, then the wrapped cell; a write stays in the cell or becomes a change
 * request on the global document. A link has two sides, the child's parent pointer and its place
 * in the parent's list, and SetDimenParent and AddDimenChild call one another until both agree.
 * Changes of links and of wrapped cells raise one counter shared by all cells.
 */
#include "FactCell.h"

#include "CubeCellGuard.h"
#include "CubeDoc.h"
#include "ModelServices.h"
#include "Request.h"

#include "Data.h"
#include "EntityBits.h"

#include "FieldIdConv.h"
#include "MapField.h"

#include <atomic>

IMPLEMENT_DYNCREATE(CFactCell, CCubeCell)
IMPLEMENT_DYNCREATE(CFinPlanCell, CFactCell)

namespace {

const WORD kName = 201;
const WORD kCode = 67;
// The stored measures of a plan row.
const short kPlanMeasures[] = {15204, 15205, 15206, 25272, 25273, 25274};

}  // namespace

CFactCell::CFactCell() = default;

namespace {

// Relaxed ordering keeps the count exact but orders no other memory, so reading it does not make
// another thread's link changes visible.
std::atomic<unsigned long> g_factLinkChanges{0};

}  // namespace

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

// A shortcut for GetNumberValue that skips the full search. Null does not mean "no value", just
// that the answer has to come through GetValue.
const CDV* CFactCell::OwnValue(WORD appField) const
{
    // The first row with the field answers, as GetData finds it: a row's map field tells.
    auto firstRow = [this](WORD fieldId, const CDV*& pValue, const CMapField*& pField) {
        for (POSITION pos = GetDataList().GetHeadPosition(); pos;) {
            // A map field marks the row as holding the field, so the search ends there even when
            // the type is one the shortcut cannot use.
            const TSX_COLUMN_TYPE type = GetDataList().GetNext(pos)->PeekValue(fieldId, pValue, pField);
            if (pField)
                return type;
        }
        return TSX_NONE;
    };
    // As HeldPlanValue, then the own rows of CCubeCell::GetValue, which answer first.
    const CDV* pValue = nullptr;
    const CMapField* pField = nullptr;
    TSX_COLUMN_TYPE type = appField ? firstRow(appField, pValue, pField) : TSX_NONE;
    if (type == TSX_CALCULATED && pField)
        return pField->GetCalculation()->GetCalculation().IsEmpty() ? pValue : nullptr;
    const WORD fieldId = CFieldIdConv::AppField2MapField(appField, GetHierarchyLevel(), 0);
    if (fieldId != appField) {
        // Cleared so that the map field of the first search cannot pass for a hit of the second,
        // which is skipped when the converted number is 0.
        pField = nullptr;
        type = fieldId ? firstRow(fieldId, pValue, pField) : TSX_NONE;
    }
    if (!pField || CSearchGuard::OnPath(this, CSearchGuard::get, fieldId))
        return nullptr;
    return type == TSX_STORED || type == TSX_OTHER ? pValue : nullptr;
}

BOOL CFactCell::GetNumberValue(WORD appField, double& number) const
{
    if (const CDV* pOwn = OwnValue(appField))
        return pOwn->GetNum(&number);
    return NumberThroughGetValue(appField, number);
}

// A deleted fact cell leaves no address behind: its parents no longer list it and its
// children no longer name it as their parent.
CFactCell::~CFactCell()
{
    g_factLinkChanges.fetch_add(1, std::memory_order_relaxed);
    for (int d = 0; d < 3; ++d) {
        const auto dimension = static_cast<Dimension>(d);
        if (CFactCell* pParent = m_links[d].pParent)
            pParent->RemoveDimenChild(dimension, this);
        // Removed children leave null places in the list, hence the test. The children are
        // detached, not deleted.
        for (CFactCell* pChild : m_links[d].children) {
            if (pChild && pChild->m_links[d].pParent == this) {
                pChild->m_links[d].pParent = nullptr;
                pChild->m_links[d].at = -1;
            }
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

    // The name of a wrapping cell is composed from the wrapped cell's code and the merchandise
    // parent's node name. Code "0412" under a node named "Shoes  " gives "*Shoes 0412"; without a
    // node name the code stands alone.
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

unsigned long CFactCell::LinkChangeCount()
{
    return g_factLinkChanges.load(std::memory_order_relaxed);
}

void CFactCell::SetWrappedCell(CCubeCell* pCell)
{
    g_factLinkChanges.fetch_add(1, std::memory_order_relaxed);
    m_pWrappedCell = pCell;
}

CFactCell::DimenLinks* CFactCell::Links(Dimension dimension) const
{
    // A dimension out of range gives null, which the callers treat as having no links.
    return dimension >= DIM_MERCHANDISE && dimension <= DIM_TIME ? &m_links[dimension] : nullptr;
}

// The first occupied place at or after the given one, or -1. With the places {null, A, null, B}, 0
// gives 1, 2 gives 3 and 4 gives -1.
int CFactCell::LiveFrom(const DimenLinks& links, int at)
{
    const int size = static_cast<int>(links.children.size());
    while (at < size && !links.children[static_cast<size_t>(at)])
        ++at;
    return at < size ? at : -1;
}

void CFactCell::AddDimenChild(Dimension dimension, CFactCell* pChild)
{
    DimenLinks* pLinks = Links(dimension);
    if (!pChild || !pLinks)
        return;
    // SetDimenParent detaches the child from its old parent, names this cell as the parent and
    // calls back here; that second pass gets beyond this test and does the listing.
    if (pChild->GetDimenParent(dimension) != this) {
        pChild->SetDimenParent(dimension, this);
        return;
    }
    if (HasDimenChild(dimension, pChild))
        return;
    g_factLinkChanges.fetch_add(1, std::memory_order_relaxed);
    std::vector<CFactCell*>& children = pLinks->children;
    // Once at least half of the places are empty, the list is packed and the children renumbered:
    // 4 places with 2 holes shrink to 2. This shifts places, so a POSITION from an earlier walk
    // may then point at another child.
    if (pLinks->holes > 0 && pLinks->holes * 2 >= static_cast<int>(children.size())) {
        std::erase(children, nullptr);
        for (size_t i = 0; i < children.size(); ++i)
            children[i]->m_links[dimension].at = static_cast<int>(i);
        pLinks->holes = 0;
    }
    pChild->m_links[dimension].at = static_cast<int>(children.size());
    children.push_back(pChild);
}

void CFactCell::RemoveDimenChild(Dimension dimension, CFactCell* pChild)
{
    if (!pChild || !HasDimenChild(dimension, pChild))
        return;
    g_factLinkChanges.fetch_add(1, std::memory_order_relaxed);
    DimenLinks& links = m_links[dimension];
    DimenLinks& own = pChild->m_links[dimension];
    // The place is emptied rather than erased, so the places stored in the other children stay
    // right and a walk in progress can go on.
    links.children[static_cast<size_t>(own.at)] = nullptr;
    own.at = -1;
    if (++links.holes == static_cast<int>(links.children.size())) {
        links.children.clear();
        links.holes = 0;
    }
    if (own.pParent == this)
        own.pParent = nullptr;
}

void CFactCell::SetDimenParent(Dimension dimension, CFactCell* pParent)
{
    DimenLinks* pLinks = Links(dimension);
    if (!pLinks)
        return;
    CFactCell* pOld = pLinks->pParent;
    // Nothing to do only when both sides agree; a parent that is named but does not list this cell
    // still gets it added below.
    if (pOld == pParent && (!pParent || pParent->HasDimenChild(dimension, this)))
        return;
    pLinks->pParent = nullptr;
    if (pOld)
        pOld->RemoveDimenChild(dimension, this);
    // Must be set before AddDimenChild, which would otherwise find another parent and call back
    // here without end.
    pLinks->pParent = pParent;
    if (pParent)
        pParent->AddDimenChild(dimension, this);
}

bool CFactCell::HasDimenChild(Dimension dimension, const CFactCell* pChild) const
{
    const DimenLinks* pLinks = Links(dimension);
    if (!pLinks || !pChild)
        return false;
    // The child's stored place makes this a direct lookup instead of a scan. The place may belong
    // to another parent's list, so it is checked against the size and the entry compared with the
    // child.
    const int at = pChild->m_links[dimension].at;
    return at >= 0 && static_cast<size_t>(at) < pLinks->children.size() &&
           pLinks->children[static_cast<size_t>(at)] == pChild;
}

CFactCell* CFactCell::GetDimenParent(Dimension dimension) const
{
    const DimenLinks* pLinks = Links(dimension);
    return pLinks ? pLinks->pParent : nullptr;
}

// A position is the place of the next child plus one.
CFactCell* CFactCell::GetDimenFirstChild(Dimension dimension, POSITION& pos) const
{
    const DimenLinks* pLinks = Links(dimension);
    const int first = pLinks ? LiveFrom(*pLinks, 0) : -1;
    // The added one keeps place 0 distinct from the null position that ends a walk.
    pos = first >= 0 ? reinterpret_cast<POSITION>(static_cast<UINT_PTR>(first) + 1) : nullptr;
    return GetDimenNextChild(dimension, pos);
}

CFactCell* CFactCell::GetDimenNextChild(Dimension dimension, POSITION& pos) const
{
    const DimenLinks* pLinks = Links(dimension);
    // Searches again from the stored place, so a child removed since the last step is passed over.
    const int at = pos && pLinks ? LiveFrom(*pLinks, static_cast<int>(reinterpret_cast<UINT_PTR>(pos) - 1)) : -1;
    if (at < 0) {
        pos = nullptr;
        return nullptr;
    }
    const int next = LiveFrom(*pLinks, at + 1);
    pos = next >= 0 ? reinterpret_cast<POSITION>(static_cast<UINT_PTR>(next) + 1) : nullptr;
    return pLinks->children[static_cast<size_t>(at)];
}

int CFactCell::GetNumDimenChildren(Dimension dimension) const
{
    const DimenLinks* pLinks = Links(dimension);
    return pLinks ? static_cast<int>(pLinks->children.size()) - pLinks->holes : 0;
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

// Leaves the sum in this cell and only reads the other: 120 here and 30 there give 150 here.
void CFinPlanCell::AddValue(short field, CFinPlanCell& other)
{
    const WORD appField = static_cast<WORD>(field);
    CDV sum(DV_DOUBLE);
    sum.SetNum(GetDoubleValue(appField) + other.GetDoubleValue(appField));
    SetValue(appField, &sum);
}

CFinPlanCell& CFinPlanCell::operator+=(CFinPlanCell& other)
{
    // Fields outside the six measures keep their values.
    for (short field : kPlanMeasures)
        AddValue(field, other);
    return *this;
}

BOOL CFactCell::SetValue(WORD appField, CDV* pValue)
{
    if (!m_pWrappedCell)
        return CCubeCell::SetValue(appField, pValue);
    const WORD fieldId = CFieldIdConv::AppField2MapField(appField, GetHierarchyLevel(), 0);
    // With a wrapped cell, converted numbers from 15106 to 25333, both included, are refused; the
    // numbers in kPlanMeasures lie in this range.
    if (fieldId >= 15106 && fieldId <= 25333)
        return FALSE;
    CModelServices* pServices = CModelServices::FromApp();
    const CMapField* pField = pServices ? pServices->GetMapField(fieldId) : nullptr;
    // Location fields go on to the global document; other fields, and those without a map field,
    // are stored by the base class.
    if (!pField || pField->GetEntity() != ENTITY_LOCATION)
        return CCubeCell::SetValue(appField, pValue);
    CCubeDoc* pGlobal = pServices->GetGlobalDocument();
    if (!pGlobal)
        return FALSE;
    CRequest request(pGlobal);
    const int item = request.AppendChangeItem(m_pWrappedCell);
    // The request names the field by its application number when it has one, otherwise by the map
    // field number.
    const WORD number = pField->GetAppId() ? static_cast<WORD>(pField->GetAppId()) : fieldId;
    request.SetNewValue(item, number, pValue);
    // This cell is not written here; the result tells whether the document applied the request.
    return pGlobal->RequestApply(request);
}
