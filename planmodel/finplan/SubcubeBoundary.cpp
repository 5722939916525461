/*
 * Turns a working plan's dimension limits into member cells of a cube document. The constructor
 * copies the limits, the start-cell getters look up the member each range begins at, and Walk
 * descends from there level by level, loading children on demand. Range picks the limits and start
 * cell for Walk, GetChildList expands one level for it, and the three GetMembers functions are
 * thin variants of the walk. Cells are borrowed from the document, while the lists put in a level
 * map are allocated here. Coordinate sets are plain value holders filled at the end of
 * construction or by SetCoordinates.
 */
#include "finplan/SubcubeBoundary.h"

#include "finplan/WorkingPlanDef.h"

#include "CubeCell.h"
#include "CubeDoc.h"
#include "ModelServices.h"

#include "DV.h"

#include "FieldIdConv.h"

#include "afxcoll.h"

#include <utility>
#include <vector>

namespace {

const DWORD kLocationEntity = 0x2;
const DWORD kMerchMemberEntity = 0x100;
const DWORD kMerchTreeEntity = 0x80;
const DWORD kTimeEntity = 0x400000;

// The key is the member id as decimal text, so member 42 is looked up as "42". A null document
// gives null, which the callers pass on.
const CCubeCell* CellOf(CCubeDoc* pDoc, HL_TYPE level, DWORD entity, long member, int load)
{
    if (!pDoc)
        return nullptr;
    CString key;
    key.Format("%d", static_cast<int>(member));
    return pDoc->GetCell(level, entity, key, load);
}

// A time cell's place in time: its year (field 968) by a hundred plus its number (967).
long TimeOrderKey(const CCubeCell* pCell)
{
    // Year 2023 with number 52 gives 202352, which sorts before 202401. This holds only while
    // numbers stay below 100. A field that is missing, null or not numeric adds 0.
    long key = 0;
    for (const auto& [appField, factor] : {std::pair{968, 100L}, std::pair{967, 1L}}) {
        CDV value;
        long number = 0;
        if (pCell->GetValue(CFieldIdConv::AppField2MapField(appField, pCell->GetHierarchyLevel(), 0), &value) &&
            !value.IsNull() && value.GetNum(&number))
            key += number * factor;
    }
    return key;
}

// Each position from the first takes, in turn, every later cell whose key is smaller.
void SortByTime(CCubeCellList& cells)
{
    // Keys are read once per cell up front, as the loops compare each pair.
    std::vector<std::pair<long, const CCubeCell*>> keyed;
    for (POSITION pos = cells.GetHeadPosition(); pos;) {
        const CCubeCell* pCell = cells.GetNext(pos);
        keyed.emplace_back(TimeOrderKey(pCell), pCell);
    }
    // Writing i + 1 < size() keeps an empty list from wrapping the unsigned size. Cells with equal
    // keys may change their relative order: keys 5a, 5b, 3 become 3, 5b, 5a.
    for (size_t i = 0; i + 1 < keyed.size(); ++i) {
        for (size_t j = i + 1; j < keyed.size(); ++j) {
            if (keyed[j].first < keyed[i].first)
                std::swap(keyed[i], keyed[j]);
        }
    }
    cells.RemoveAll();
    for (const auto& entry : keyed)
        cells.AddTail(entry.second);
}

}  // namespace

CSubcubeBoundary::CSubcubeBoundary(const CWorkingPlanDef& plan)
    : m_merchFromLevel(plan.m_merchRange.m_fromLevel),
      m_merchFromMember(plan.m_merchRange.m_fromMember),
      m_merchToLevel(plan.m_merchRange.m_toLevel),
      m_locFromLevel(plan.m_locRange.m_fromLevel),
      m_locFromMember(plan.m_locRange.m_fromMember),
      m_locToLevel(plan.m_locRange.m_toLevel),
      m_histLevel(plan.m_histLevel),
      m_histMember(plan.m_lHistMember),
      m_lWorkingPlanId(plan.m_lWorkingPlanId),
      m_lGlobalPlanId(plan.m_lGlobalPlanId)
{
    // The time range comes from the global plan, unlike the other limits. Without a global plan
    // the time members keep their defaults.
    if (const CGlobalPlanDef* pGlobal = plan.GetGlobalPlan()) {
        m_timeFromLevel = pGlobal->m_timeRange.m_fromLevel;
        m_timeFromMember = pGlobal->m_timeRange.m_fromMember;
        m_timeToLevel = pGlobal->m_timeRange.m_toLevel;
    }
}

CCubeDoc* CSubcubeBoundary::Document() const
{
    // May still be null when neither document exists; CellOf and GetChildList both allow for that.
    return m_pDoc ? m_pDoc : CModelServices::GlobalDocument();
}

const CCubeCell* CSubcubeBoundary::GetFromLocationCell() const
{
    return CellOf(Document(), m_locFromLevel, kLocationEntity, m_locFromMember, 1);
}

const CCubeCell* CSubcubeBoundary::GetFromMemLocationCell() const
{
    // Goes to the global document even when this boundary has its own.
    return CellOf(CModelServices::GlobalDocument(), m_locFromLevel, kLocationEntity, m_locFromMember, 1);
}

const CCubeCell* CSubcubeBoundary::GetFromMerchCell() const
{
    // The root and first merchandise levels are keyed under the member entity, deeper ones under
    // the tree entity. The root is requested with the load flag 0.
    const bool member = m_merchFromLevel == HL_MERCH_ROOT || m_merchFromLevel == HL_MERCH1;
    return CellOf(Document(), m_merchFromLevel, member ? kMerchMemberEntity : kMerchTreeEntity, m_merchFromMember,
                  m_merchFromLevel != HL_MERCH_ROOT);
}

const CCubeCell* CSubcubeBoundary::GetFromTimeCell() const
{
    return CellOf(Document(), m_timeFromLevel, kTimeEntity, m_timeFromMember, 1);
}

const CCubeCell* CSubcubeBoundary::GetFromHistoryCell() const
{
    // The history member is looked up at the plan's from-time level, not at m_histLevel.
    return CellOf(Document(), m_timeFromLevel, kTimeEntity, m_histMember, 1);
}

CSubcubeCoordinateSet::CSubcubeCoordinateSet(long locMember, HL_TYPE locLevel, long merchMember, HL_TYPE merchLevel,
                                             long timeMember, HL_TYPE timeLevel)
{
    SetCoordinates(locMember, locLevel, merchMember, merchLevel, timeMember, timeLevel);
}

void CSubcubeCoordinateSet::SetCoordinates(long locMember, HL_TYPE locLevel, long merchMember, HL_TYPE merchLevel,
                                           long timeMember, HL_TYPE timeLevel)
{
    // The merchandise level is kept as given. CSubcube::ApplyFilter rewrites it in place, so a set
    // passed there no longer holds the tree level.
    m_locMember = locMember;
    m_locLevel = locLevel;
    m_merchMember = merchMember;
    m_merchLevel = merchLevel;
    m_timeMember = timeMember;
    m_timeLevel = timeLevel;
}

// Member walks.

bool CSubcubeBoundary::Range(HIERARCHY_TYPE type, int history, HL_TYPE& from, HL_TYPE& to,
                             const CCubeCell*& pStart) const
{
    // False means an unknown hierarchy, with the outputs untouched. True can still come with a
    // null start cell, so Walk tests both.
    switch (type) {
    case HT_PRODUCT:
        from = m_merchFromLevel;
        to = m_merchToLevel;
        pStart = GetFromMerchCell();
        return true;
    case HT_LOCATION:
        from = m_locFromLevel;
        to = m_locToLevel;
        pStart = GetFromLocationCell();
        return true;
    case HT_TIME:
        from = m_timeFromLevel;
        to = m_timeToLevel;
        pStart = history ? GetFromHistoryCell() : GetFromTimeCell();
        return true;
    default:
        return false;
    }
}

void CSubcubeBoundary::GetChildList(HIERARCHY_TYPE type, const CCubeCellList& cells, CCubeCellList& children,
                                    HL_TYPE stopLevel) const
{
    CCubeDoc* pDoc = Document();
    for (POSITION pos = cells.GetHeadPosition(); pos;) {
        const CCubeCell* pCell = cells.GetNext(pos);
        if (!pCell)
            continue;
        // The first cell at the stop level ends the whole pass, not just its own turn. Children
        // gathered from earlier cells stay in the list.
        if (pCell->GetHierarchyLevel() == stopLevel)
            return;
        // Children must be loaded before the iteration below, which sees only those already linked
        // to the cell.
        if (pDoc && !pCell->IsDirectChildrenLoaded())
            pDoc->LoadImmediateChildren(pCell, type, true);
        POSITION at = nullptr;
        for (CRelative* pChild = pCell->GetFirstChild(at); pChild; pChild = pCell->GetNextChild(at))
            children.AddTail(static_cast<const CCubeCell*>(pChild));
    }
}

void CSubcubeBoundary::Walk(HIERARCHY_TYPE type, CCubeCellList& members, HL_TYPE toLevel, int history, bool lastOnly,
                            CMapWordToPtr* pLevels) const
{
    members.RemoveAll();
    HL_TYPE from = HL_NONE, rangeTo = HL_NONE;
    const CCubeCell* pStart = nullptr;
    if (!Range(type, history, from, rangeTo, pStart) || !pStart)
        return;
    if (toLevel == HL_NONE)
        toLevel = rangeTo;
    CHierarchy hierarchy(type);
    CString name;
    HL_TYPE expand = from;
    // The step from the root to the first merchandise level is set by hand instead of asked of the
    // hierarchy. HL_NONE marks that nothing lies below, which ends the walk at the start cell.
    if (from == HL_MERCH_ROOT)
        expand = HL_MERCH1;
    else if (!hierarchy.GetNext(expand, name))
        expand = HL_NONE;

    CCubeCellList frontier;
    frontier.AddTail(pStart);
    // A history walk leaves its start cell out of the result, though it still expands from it.
    if (!history)
        members.AddTail(pStart);
    if (pLevels) {
        // These lists are never freed here, so they pass to the caller along with the map.
        auto* pTop = new CCubeCellList;
        pTop->AddTail(pStart);
        pLevels->SetAt(static_cast<WORD>(from), pTop);
    }
    if (toLevel == HL_MERCH_ROOT || expand == HL_NONE)
        return;
    HL_TYPE last = HL_NONE;
    // Breadth first: for levels A, B, C with C as target, the passes add the B cells, then the C
    // cells. The test relies on level values rising down the hierarchy. With from equal to the
    // target, no pass runs.
    while (expand <= toLevel) {
        if (expand == toLevel)
            last = expand;
        CCubeCellList children;
        GetChildList(type, frontier, children, toLevel);
        if (!lastOnly || expand == toLevel)
            members.AddTail(&children);
        if (pLevels) {
            auto* pList = new CCubeCellList;
            pList->AddTail(&children);
            pLevels->SetAt(static_cast<WORD>(expand), pList);
        }
        frontier.RemoveAll();
        frontier.AddTail(&children);
        HL_TYPE next = expand;
        // Stops when the hierarchy has no further level or hands back the one just handled, which
        // would otherwise loop forever.
        if (!hierarchy.GetNext(next, name) || next == last)
            break;
        expand = next;
        last = next;
    }
    // The walk yields history members level by level, so they are put in time order across levels.
    // Last-level walks keep their parents' order.
    if (history && !lastOnly)
        SortByTime(members);
}

void CSubcubeBoundary::GetMembers(HIERARCHY_TYPE type, CCubeCellList& members, HL_TYPE toLevel, int history) const
{
    Walk(type, members, toLevel, history, false, nullptr);
}

void CSubcubeBoundary::GetMembersofLastLevel(HIERARCHY_TYPE type, CCubeCellList& members, HL_TYPE toLevel,
                                             int history) const
{
    Walk(type, members, toLevel, history, true, nullptr);
}

void CSubcubeBoundary::GetMembersByLevel(HIERARCHY_TYPE type, CMapWordToPtr& levels) const
{
    // For other hierarchies the map is left as it came.
    if (type != HT_PRODUCT && type != HT_LOCATION)
        return;
    // Walk needs a member list to fill; here it is discarded and only the map is used.
    CCubeCellList members;
    Walk(type, members, HL_NONE, 0, false, &levels);
}
