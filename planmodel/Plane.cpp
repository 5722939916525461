#include "Plane.h"

#include "CubeCell.h"
#include "ModelServices.h"
#include "ViewContext.h"

#include "DV.h"

#include "FieldIdConv.h"
#include "MapField.h"

#include "SortDef.h"

#include <cstdint>
#include <cstdlib>
#include <utility>

namespace {

// The string of the location plane's name in the library's string table.
const UINT kLocationPlaneName = 23013;

}  // namespace

CPlane::CPlane() = default;

CPlane::CPlane(HL_TYPE level) : m_level(level) {}

CPlane::~CPlane() = default;

CString CPlane::GetPlaneName(PLANE_TYPE type)
{
    CString name;
    switch (type) {
    case PLANE_MASTER:
    case PLANE_MERCH_MASTER:
        name = "Master";
        break;
    case PLANE_LOCATION:
        name.LoadString(kLocationPlaneName);
        break;
    case PLANE_FINANCIAL:
        name = "History";
        break;
    case PLANE_MARKET_ROLL:
        name = "Marketing";
        break;
    case PLANE_TREE:
    case PLANE_CATEGORY_MASTER:
        name = "Category";
        break;
    case PLANE_MOVEMENT:
        name = "Movement";
        break;
    case PLANE_BPT:
        name = "BPT";
        break;
    default:
        break;
    }
    return name;
}

void CPlane::AddCell(CCubeCell* pCell)
{
    AddTail(pCell);
}

void CPlane::RemoveCell(CCubeCell* pCell)
{
    if (POSITION pos = Find(pCell))
        RemoveAt(pos);
}

CCubeCell* CPlane::RemoveHeadCell()
{
    return IsEmpty() ? nullptr : static_cast<CCubeCell*>(RemoveHead());
}

void CPlane::Clear(int deleteCells)
{
    if (!deleteCells) {
        RemoveAll();
        return;
    }
    while (CCubeCell* pCell = RemoveHeadCell()) {
        if (pCell->GetPlaneType() != GetPlaneType())
            continue;
        pCell->BreakLinks();
        delete pCell;
    }
}

void CPlane::ModifyCell(POSITION pos, const CCubeCell* pOther)
{
    CCubeCell* pCell = GetCell(pos);
    if (pCell && pOther)
        *pCell += *pOther;
}

CObject*& CPlane::GetNext(POSITION& pos)
{
    if (!pos)
        AfxThrowInvalidArgException();
    return CSortObList::GetNext(pos);
}

CCubeCell* CPlane::GetNext(POSITION& pos) const
{
    if (!pos)
        AfxThrowInvalidArgException();
    return static_cast<CCubeCell*>(CSortObList::GetNext(pos));
}

CCubeCell* CPlane::GetCell(POSITION pos) const
{
    return pos ? static_cast<CCubeCell*>(GetAt(pos)) : nullptr;
}

BOOL CPlane::GetValue(POSITION pos, WORD appField, CDV* pValue, CSectionContext* pGrid, CSectionContext* pLayout) const
{
    CCubeCell* pCell = GetCell(pos);
    return pCell ? pCell->GetValue(appField, pValue, 0, pCell->GetHierarchyLevel(), nullptr, pGrid, pLayout) : 0;
}

PObject* CPlane::GetPObject(POSITION pos) const
{
    CCubeCell* pCell = GetCell(pos);
    return pCell ? pCell->GetPObject() : nullptr;
}

BOOL CPlane::HasField(POSITION pos, WORD appField) const
{
    CCubeCell* pCell = GetCell(pos);
    return pCell ? pCell->HasField(appField) : 0;
}

const CMapField* CPlane::GetMapField(POSITION pos, WORD appField) const
{
    CCubeCell* pCell = GetCell(pos);
    return pCell ? pCell->GetMapField(appField) : nullptr;
}

BOOL CPlane::FindFirst(POSITION& pos, WORD& row, WORD appField, CDV* pValue) const
{
    if (!pValue)
        return 0;
    pos = GetHeadPosition();
    row = 1;
    for (; pos; ++row) {
        CDV value;
        if (GetValue(pos, appField, &value) && value == *pValue)
            return 1;
        GetNext(pos);
    }
    return 0;
}

BOOL CPlane::FindNext(POSITION& pos, WORD& row, WORD appField, CDV* pValue) const
{
    if (!pValue || !pos)
        return 0;
    GetNext(pos);
    for (++row; pos; ++row) {
        CDV value;
        if (GetValue(pos, appField, &value) && value == *pValue)
            return 1;
        GetNext(pos);
    }
    return 0;
}

bool CPlane::HasLookup(WORD fieldId)
{
    CModelServices* pServices = CModelServices::FromApp();
    const CMapField* pField = pServices ? pServices->GetMapField(fieldId) : nullptr;
    return pField && pField->GetLookupFieldId() != 0;
}

void CPlane::TakeSortContext()
{
    ActiveViewContext(m_pSortGrid, m_pSortLayout);
}

BOOL CPlane::SortValue(const CCubeCell* pCell, WORD fieldId, bool lookup, CDV& value) const
{
    if (pCell->GetHierarchyLevel() <= HL_SECTION)
        return pCell->GetValue(fieldId, &value, 0, HL_NONE);
    return pCell->GetValue(fieldId, &value, lookup ? 1 : 0, HL_NONE, nullptr, m_pSortGrid, m_pSortLayout);
}

CString CPlane::MappedText(const CTextMap& map, const CDV& value)
{
    long id = 0;
    value.GetNum(&id);
    CString text;
    map.Lookup(id, text);
    return text;
}

int CPlane::Sort(WORD appField, SORT_TYPE type)
{
    if (IsEmpty())
        return 0;
    WORD fieldId = CFieldIdConv::AppField2MapField(appField, m_level, 0);
    const CPlane& plane = *this;
    for (POSITION pos = GetHeadPosition(); pos;) {
        const CCubeCell* pCell = plane.GetNext(pos);
        if (pCell->HasField(fieldId)) {
            // With a text map the ids are read and mapped here.
            m_sortLookup = !m_pSortMap && HasLookup(fieldId);
            TakeSortContext();
            return CSortObList::Sort(type, reinterpret_cast<void*>(static_cast<uintptr_t>(fieldId)));
        }
    }
    return 0;
}

int CPlane::CompareNodes(SORT_TYPE type, CObList::CNode* first, CObList::CNode* second, void* context)
{
    WORD fieldId = static_cast<WORD>(reinterpret_cast<uintptr_t>(context));
    const auto* pFirst = static_cast<const CCubeCell*>(first->data);
    const auto* pSecond = static_cast<const CCubeCell*>(second->data);
    CDV a, b;
    BOOL hasA = SortValue(pFirst, fieldId, m_sortLookup, a);
    BOOL hasB = SortValue(pSecond, fieldId, m_sortLookup, b);
    if (m_pSortMap) {
        int c = MappedText(*m_pSortMap, a).Compare(MappedText(*m_pSortMap, b));
        return type == SORT_ASCENDING ? c <= 0 : c >= 0;
    }
    if (hasA && hasB)
        return type == SORT_ASCENDING ? a <= b : a >= b;
    if (hasA)
        return type != SORT_ASCENDING;
    if (hasB)
        return type == SORT_ASCENDING;
    return 1;
}

int CPlane::MultiKeySort(CSortCols& cols)
{
    if (cols.GetSize() == 0)
        return 0;
    m_sortKeys.clear();
    const CPlane& plane = *this;
    for (INT_PTR i = 0; i < cols.GetSize(); ++i) {
        const CSortDef* pCol = cols.GetAt(i);
        WORD fieldId = CFieldIdConv::AppField2MapField(pCol->m_wFieldId, m_level, 0);
        for (POSITION pos = GetHeadPosition(); pos;) {
            if (plane.GetNext(pos)->HasField(fieldId)) {
                m_sortKeys.push_back({fieldId, pCol->GetSortType(), HasLookup(fieldId)});
                break;
            }
        }
    }
    TakeSortContext();
    m_sortWork.clear();
    for (POSITION pos = GetHeadPosition(); pos;)
        m_sortWork.push_back(plane.GetNext(pos));
    if (!m_sortWork.empty())
        QuickSort(0, static_cast<int>(m_sortWork.size()) - 1);
    int i = 0;
    for (POSITION pos = GetHeadPosition(); pos; ++i)
        CSortObList::GetNext(pos) = m_sortWork[i];
    m_sortWork.clear();
    return 1;
}

int CPlane::CompareMultiNodes(int i, int j) const
{
    for (const SortKey& key : m_sortKeys) {
        if (int c = MultiCompareHelper(m_sortWork[i], m_sortWork[j], key.fieldId, key.type, key.lookup))
            return c;
    }
    return 0;
}

int CPlane::MultiCompareHelper(const CCubeCell* a, const CCubeCell* b, WORD appField, SORT_TYPE type,
                               bool lookup) const
{
    int sign = type == SORT_ASCENDING ? 1 : -1;
    // A lookup field with a text map of its own is compared by the mapped texts of its ids.
    const bool mapped = lookup && a->GetHierarchyLevel() > HL_SECTION && m_pMultiSortMap;
    CTextMap* pTexts = nullptr;
    if (mapped && !m_pMultiSortMap->Lookup(appField, pTexts))
        return 0;
    CDV va, vb;
    BOOL hasA = SortValue(a, appField, lookup && !mapped, va);
    BOOL hasB = SortValue(b, appField, lookup && !mapped, vb);
    if (mapped) {
        int c = MappedText(*pTexts, va).Compare(MappedText(*pTexts, vb));
        return c > 0 ? sign : c < 0 ? -sign : 0;
    }
    if (!hasA && !hasB)
        return 0;
    if (!hasA)
        return -sign;
    if (!hasB)
        return sign;
    if (va > vb)
        return sign;
    if (va < vb)
        return -sign;
    return 0;
}

void CPlane::Swap(int i, int j)
{
    std::swap(m_sortWork[i], m_sortWork[j]);
}

void CPlane::QuickSort(int lo, int hi)
{
    while (lo < hi) {
        if (hi - lo == 1) {
            if (CompareMultiNodes(lo, hi) > 0)
                Swap(lo, hi);
            return;
        }
        Swap(lo + std::rand() % (hi - lo + 1), hi);
        // The scans go on from where they stopped: the cells they passed (and the two just
        // swapped) are already on their side, so scanning them again from the ends would find
        // the same i and j, only in quadratic time.
        int i = lo;
        int j = hi;
        for (;;) {
            while (i < hi && CompareMultiNodes(i, hi) <= 0)
                ++i;
            while (j > i && CompareMultiNodes(j, hi) >= 0)
                --j;
            if (i < j) {
                Swap(i, j);
                continue;
            }
            Swap(i, hi);
            break;
        }
        // The smaller side by recursion, the larger by the loop.
        if (i - lo < hi - i) {
            QuickSort(lo, i - 1);
            lo = i + 1;
        } else {
            QuickSort(i + 1, hi);
            hi = i - 1;
        }
    }
}
