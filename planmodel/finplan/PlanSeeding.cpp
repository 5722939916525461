// Seeding a worksheet from the submitted worksheets around it: the top-down plans whose range
// ends where this one's starts, the bottom-up plans that start where it ends, and history.
#include "finplan/PlanContainer.h"

#include "finplan/CalcEngine.h"
#include "finplan/GlobalPlanDef.h"
#include "finplan/PlanCursor.h"
#include "finplan/PlanMeasures.h"
#include "finplan/Subcube.h"
#include "finplan/SubcubeBoundary.h"
#include "finplan/WorkingPlanDef.h"

#include "Cube.h"
#include "DataValues.h"
#include "FactCell.h"
#include "FilterExp.h"
#include "Plane.h"
#include "Request.h"
#include "ViewCfg.h"

#include "DV.h"
#include "EntityBits.h"
#include "FieldIdConv.h"

#include "afxcoll.h"
#include "afxwin.h"

#include <cstdlib>

namespace {

// A cube cell's member id: 0 at the merchandise root, field 200 at merchandise level 11,
// field 202 at the other merchandise levels, field 1 for a location.
long SeedMemberId(const CCubeCell* pCell, HIERARCHY_TYPE type)
{
    // The appField default of 1 serves every type except HT_PRODUCT, which replaces it below. The
    // level is also passed to the field conversion, so the same application field can map to a
    // different map field at each level.
    const HL_TYPE level = pCell->GetHierarchyLevel();
    int appField = 1;
    if (type == HT_PRODUCT) {
        if (level == HL_MERCH_ROOT)
            return 0;
        // Merchandise ids sit in field 200 at HL_MERCH1 and in field 202 elsewhere, so comparing
        // the ids of two cells makes sense only when both are on the same level.
        appField = level == HL_MERCH1 ? 200 : 202;
    }
    CDV value;
    long id = 0;
    // A cell without the field, or with a null in it, keeps id 0, the same answer the merchandise
    // root gives.
    if (pCell->GetValue(CFieldIdConv::AppField2MapField(appField, level, 0), &value) && !value.IsNull())
        value.GetNum(&id);
    return id;
}

// 1 when there are cells and none has the field null or 0.
int AllHaveValue(const CCubeCellList& cells, WORD field)
{
    // An empty list must answer 0: SeedSubcube takes a 1 as leave to seed the root from the
    // bottom-up version, and with no bottom cells there is nothing to seed from.
    if (cells.IsEmpty())
        return 0;
    // Number gives 0 for a missing value, so one test covers both a null and a real zero, and the
    // first such cell settles the answer.
    for (POSITION pos = cells.GetHeadPosition(); pos;)
        if (PlanMeasures::Number(cells.GetNext(pos), field) == 0)
            return 0;
    return 1;
}

// Deletes the lists that GetMembersByLevel put into the map. The map holds them as void pointers,
// so each must be cast back to its own type or its destructor would not run. Emptying the map
// afterwards leaves no pointer to a deleted list behind.
void FreeLevelLists(CMapWordToPtr& levels)
{
    for (POSITION pos = levels.GetStartPosition(); pos;) {
        WORD level = 0;
        void* pList = nullptr;
        levels.GetNextAssoc(pos, level, pList);
        delete static_cast<CCubeCellList*>(pList);
    }
    levels.RemoveAll();
}

// Gives null when the map has no entry for the level, which callers test before walking the list.
// The map keeps ownership, so the list is good only until FreeLevelLists.
const CCubeCellList* LevelList(const CMapWordToPtr& levels, HL_TYPE level)
{
    void* pList = nullptr;
    return levels.Lookup(static_cast<WORD>(level), pList) ? static_cast<const CCubeCellList*>(pList) : nullptr;
}

// The working plans of the worksheet's global plan, in the order of their names.
void ReadSiblingPlans(const CWorkingPlanDef& own, CWorkingPlanList& plans)
{
    // A worksheet without a global plan is read with a default-built one, since the cursor takes
    // the global plan by reference. The list may include the worksheet itself, so callers compare
    // ids, and they hand the list to cleanup when done.
    const CGlobalPlanDef global = own.GetGlobalPlan() ? *own.GetGlobalPlan() : CGlobalPlanDef();
    CWrkPlanCursor().ReadWorkingPlans(plans, own.m_lGlobalPlanId, global, 0);
}

// Picks the dimension being searched. Together with OtherRange it lets one body serve both
// directions: true gives the merchandise range here and the location range there.
const CSubcubeRange& Range(const CWorkingPlanDef& plan, bool merchandise)
{
    return merchandise ? plan.m_merchRange : plan.m_locRange;
}

const CSubcubeRange& OtherRange(const CWorkingPlanDef& plan, bool merchandise)
{
    return merchandise ? plan.m_locRange : plan.m_merchRange;
}

// A copy of a version's values from another worksheet's row: measures 1 to 6 from the stored
// ones, and its percentage and ratio.
struct VersionFields {
    // Points at one of the kCount-long id arrays of PlanMeasures, in the same measure order as
    // Stored, because CopyVersionValues walks both with one index.
    const WORD* measures;
    WORD percent;
    WORD ratio;
};

// The version's values from the row as new values of the item, and on the fact cell itself
// when asked.
void CopyVersionValues(CRequest& request, int index, const CCubeCell* pRow, CFactCell* pFact,
                       const VersionFields& version, bool onCell)
{
    using namespace PlanMeasures;
    // Writing to the fact cell as well makes the value readable from the cell before the request
    // is applied. The request gets it in either case.
    auto set = [&](WORD field, CDV value) {
        if (onCell)
            pFact->SetValue(field, &value);
        request.SetNewValue(index, field, &value);
    };
    // The CDV is declared inside the loop so that a measure the row lacks cannot inherit the value
    // of the measure before it.
    for (int i = 0; i < kCount; ++i) {
        CDV value;
        pRow->GetValue(Stored[i], &value);
        set(version.measures[i], value);
    }
    // The percentage and ratio are worked out again from the stored measures, not copied. With
    // measure 1 at 200, measure 4 at 50 and measure 6 at 40, the percentage is 50 / 200 * 100 = 25
    // and the ratio 200 / 40 = 5. A zero or missing divisor gives 0.
    const double m1 = Number(pRow, Stored[0]);
    const double m4 = Number(pRow, Stored[3]);
    const double m6 = Number(pRow, Stored[5]);
    set(version.percent, RealValue(m1 == 0 ? 0 : m4 / m1 * 100));
    set(version.ratio, RealValue(m6 == 0 ? 0 : m1 / m6));
}

}  // namespace

// Last step of the seeding passes. Their requests are locals of the calling methods, so an engine
// still holding one would be left with a dangling pointer. The result is that of RequestApply,
// which CopyTopDownPlan tests before it resets the modified flag.
int CPlanContainer::ApplyPass(CRequest& request)
{
    // The engine lets go of the request before it goes.
    if (CCalcEngine* pEngine = m_pSubcube ? m_pSubcube->GetCalcEngine() : nullptr)
        pEngine->SetRequest(nullptr);
    return RequestApply(request);
}

// Translates a row of another worksheet into this subcube's coordinates and looks up the fact cell
// there. Null means no subcube, no row or no matching cell, and the copy methods then skip the
// row.
CFactCell* CPlanContainer::FactCellOfRow(const CCubeCell* pRow) const
{
    if (!m_pSubcube || !pRow)
        return nullptr;
    CSubcubeCoordinateSet at;
    m_pSubcube->GetPlanCoordinates(pRow, at);
    return m_pSubcube->ApplyFilter(at);
}

// Runs the seeding in a fixed order: copy the neighbouring plans' versions into the fact cells,
// fill the working measures, spread the top-down versions, then seed the history mix. The copies
// come first because the later steps read the versions back from the root and bottom cells. The
// subcube and the worksheet definition must exist, as both are used here without a test.
int CPlanContainer::SeedSubcube()
{
    using namespace PlanMeasures;
    CWaitCursor wait;
    m_pTDMerchPlane = FindTopDownMerchPlan();
    if (m_pTDMerchPlane)
        CopyTopDownMerchPlan(m_pTDMerchPlane);
    FindBottomUpMerchPlans(m_BUMerchPlanes);
    if (!m_BUMerchPlanes.IsEmpty())
        CopyBottomUpMerchPlan(m_BUMerchPlanes);
    m_pTDLocPlane = FindTopDownLocationPlan();
    if (m_pTDLocPlane)
        CopyTopDownLocationPlan(m_pTDLocPlane);
    FindBottomUpLocationPlans(m_BULocPlanes);
    if (!m_BULocPlanes.IsEmpty())
        CopyBottomUpLocationPlan(m_BULocPlanes);

    // A new worksheet takes its working measures from the first source it has: top-down
    // merchandise, top-down location, complete bottom-up merchandise, complete bottom-up location,
    // then history. A partly covered bottom-up version does not count. With a location plan above
    // and all merchandise plans below, for instance, the location plan wins.
    if (m_pWorkingPlanDef->m_nStatus == WorkPlanNew) {
        if (m_pTDMerchPlane)
            SeedRootFrom(TopDownMerch, IsAllMerchBottomUpDefined(), true);
        else if (m_pTDLocPlane)
            SeedRootFrom(TopDownLocation, IsAllLocationBottomUpDefined(), true);
        else if (IsAllMerchBottomUpDefined())
            SeedRootFrom(BottomUpMerch, 1, false);
        else if (IsAllLocationBottomUpDefined())
            SeedRootFrom(BottomUpLocation, 1, false);
        else
            SeedEveryCellFrom(History, true);
    } else {
        // A worksheet that is not new gets its own stored measures back cell by cell, without the
        // space field, so neighbouring plans do not replace the figures already entered.
        SeedEveryCellFrom(Stored, false);
        SetModifiedFlag(FALSE);
    }
    // These passes run for new and existing worksheets alike and spread the version fields
    // themselves, so the top-down figures stand beside the working ones.
    if (m_pTDMerchPlane)
        SpreadMerchTopDownPlan();
    if (m_pTDLocPlane)
        SpreadLocationTopDownPlan();

    // The history mix goes last, in a request that starts empty. Resetting the flag after it keeps
    // seeding from counting as a change to the document, whatever the passes before did.
    CRequest request(this);
    m_pSubcube->GetCalcEngine()->SeedHistoryMix(&request);
    ApplyPass(request);
    SetModifiedFlag(FALSE);
    return 1;
}

// Copies the six measures of one version into the working measures of the root cell alone and has
// the engine spread them down. bottomUp tells the engine whether the bottom-up version covers
// every bottom cell. Without a root cell nothing is changed.
void CPlanContainer::SeedRootFrom(const WORD* pVersion, int bottomUp, bool clearModified)
{
    CFactCell* pRoot = m_pSubcube->GetRootCell();
    if (!pRoot)
        return;
    CRequest request(this);
    const int index = request.AppendChangeItem(pRoot);
    for (int i = 0; i < PlanMeasures::kCount; ++i) {
        CDV value;
        pRoot->GetValue(pVersion[i], &value);
        request.SetNewValue(index, PlanMeasures::Working[i], &value);
    }
    m_pSubcube->GetCalcEngine()->SpreadTopDown(&request, bottomUp);
    ApplyPass(request);
    if (clearModified)
        SetModifiedFlag(FALSE);
}

// Gives each fact cell its own working measures, so nothing has to be spread from the root. All
// cells go into one request, because the mix is set over the cells of that request and needs them
// all there. Without a fact plane the request stays empty but is still applied.
void CPlanContainer::SeedEveryCellFrom(const WORD* pVersion, bool withSpace)
{
    const CPlane* pPlane = m_pSubcube->GetFactPlane();
    CRequest request(this);
    for (POSITION pos = pPlane ? pPlane->GetHeadPosition() : nullptr; pos;) {
        const CCubeCell* pCell = pPlane->GetNext(pos);
        const int index = request.AppendChangeItem(pCell);
        for (int i = 0; i < PlanMeasures::kCount; ++i) {
            CDV value;
            pCell->GetValue(pVersion[i], &value);
            request.SetNewValue(index, PlanMeasures::Working[i], &value);
        }
        // Only the history seeding asks for this: it brings the space over from HistorySpace,
        // which is not among the six measures.
        if (withSpace) {
            CDV space;
            pCell->GetValue(PlanMeasures::HistorySpace, &space);
            request.SetNewValue(index, PlanMeasures::WorkingSpace, &space);
        }
    }
    m_pSubcube->GetCalcEngine()->SetMixOfRequestCells(&request);
    ApplyPass(request);
}

const CPlane* CPlanContainer::FindTopDownMerchPlan()
{
    return FindTopDownPlan(true);
}

const CPlane* CPlanContainer::FindTopDownLocationPlan()
{
    return FindTopDownPlan(false);
}

// Looks for the submitted worksheet above this one in the given dimension, keeps a copy of its
// definition and loads the cells of the one member where the two ranges meet. Null comes back when
// there is no such plan, when the member is not found on the plan's lowest level, or when the load
// yields no plane.
const CPlane* CPlanContainer::FindTopDownPlan(bool merchandise)
{
    if (!m_pWorkingPlanDef)
        return nullptr;
    const CWorkingPlanDef& own = *m_pWorkingPlanDef;
    CWorkingPlanList plans;
    ReadSiblingPlans(own, plans);
    CWorkingPlanDef* pFound = nullptr;
    for (POSITION pos = plans.GetHeadPosition(); pos && !pFound;) {
        CWorkingPlanDef* pPlan = plans.GetNext(pos);
        // A plan qualifies when it is another worksheet, overlaps this one in the other dimension,
        // has this one's range as a child and is submitted. The first match ends the walk, so with
        // several the one earliest in the list wins.
        if (pPlan->m_lWorkingPlanId != own.m_lWorkingPlanId &&
            !OtherRange(own, merchandise).IsDisjoint(OtherRange(*pPlan, merchandise)) &&
            Range(own, merchandise).IsChild(Range(*pPlan, merchandise)) && pPlan->m_nStatus == WorkPlanSubmitted)
            pFound = pPlan;
    }
    if (!pFound) {
        CWrkPlanCursor().cleanup(plans);
        return nullptr;
    }
    // A reference to the member pointer, so that the delete and the assignment below act on the
    // container's own field for the dimension.
    CWorkingPlanDef*& pCopy = merchandise ? m_pTDMerchPlanDef : m_pTDLocPlanDef;
    delete pCopy;
    // The copy is needed because pFound belongs to the list that cleanup disposes of, while the
    // container keeps the definition after this method returns.
    pCopy = new CWorkingPlanDef(*pFound);

    const HIERARCHY_TYPE type = merchandise ? HT_PRODUCT : HT_LOCATION;
    // Built from the found plan, not from this worksheet: the meeting point is a member on that
    // plan's lowest level whose id equals the member this worksheet starts from.
    CSubcubeBoundary boundary(*pCopy);
    boundary.m_pDoc = this;
    CMapWordToPtr levels;
    boundary.GetMembersByLevel(type, levels);
    const CSubcubeRange& range = Range(*pCopy, merchandise);
    const CCubeCell* pMember = nullptr;
    if (const CCubeCellList* pList = LevelList(levels, range.m_toLevel)) {
        for (POSITION pos = pList->GetHeadPosition(); pos && !pMember;) {
            const CCubeCell* pCell = pList->GetNext(pos);
            if (SeedMemberId(pCell, type) == Range(own, merchandise).m_fromMember)
                pMember = pCell;
        }
    }
    const CPlane* pPlane = nullptr;
    // pMember was taken from one of the level lists, so the load comes before those lists are
    // freed.
    if (pMember)
        pPlane = LoadPlanCells(pCopy, SeedMemberId(pMember, type), pMember->GetHierarchyLevel(), merchandise);
    FreeLevelLists(levels);
    CWrkPlanCursor().cleanup(plans);
    return pPlane;
}

void CPlanContainer::FindBottomUpMerchPlans(CPlaneList& planes)
{
    FindBottomUpPlans(true, planes);
}

void CPlanContainer::FindBottomUpLocationPlans(CPlaneList& planes)
{
    FindBottomUpPlans(false, planes);
}

// Walks the members on this worksheet's lowest level and looks, for each, for a submitted plan
// that starts at that member. A member without one is skipped; whether the coverage is complete is
// judged later from the fact cells by the IsAll...BottomUpDefined methods. Planes found are
// appended to the caller's list.
void CPlanContainer::FindBottomUpPlans(bool merchandise, CPlaneList& planes)
{
    if (!m_pWorkingPlanDef)
        return;
    const CWorkingPlanDef& own = *m_pWorkingPlanDef;
    CWorkingPlanList plans;
    ReadSiblingPlans(own, plans);
    const HIERARCHY_TYPE type = merchandise ? HT_PRODUCT : HT_LOCATION;
    CSubcubeBoundary boundary(own);
    boundary.m_pDoc = this;
    CMapWordToPtr levels;
    boundary.GetMembersByLevel(type, levels);
    CWorkingPlanMap& copies = merchandise ? m_BUMerchPlanDefs : m_BULocPlanDefs;
    if (const CCubeCellList* pLowest = LevelList(levels, Range(own, merchandise).m_toLevel)) {
        for (POSITION pos = pLowest->GetHeadPosition(); pos;) {
            const long member = SeedMemberId(pLowest->GetNext(pos), type);
            CWorkingPlanDef* pFound = nullptr;
            for (POSITION at = plans.GetHeadPosition(); at && !pFound;) {
                CWorkingPlanDef* pPlan = plans.GetNext(at);
                // The same tests as for a plan above, with the range relation turned round to
                // IsParent, and the plan must also start at exactly this member. Without that last
                // test a plan of a sibling member would match too.
                if (pPlan->m_lWorkingPlanId != own.m_lWorkingPlanId &&
                    !OtherRange(own, merchandise).IsDisjoint(OtherRange(*pPlan, merchandise)) &&
                    Range(own, merchandise).IsParent(Range(*pPlan, merchandise)) &&
                    Range(*pPlan, merchandise).m_fromMember == member && pPlan->m_nStatus == WorkPlanSubmitted)
                    pFound = pPlan;
            }
            if (!pFound)
                continue;
            // Each definition is copied because the list it comes from is cleaned up at the end.
            // The copies are owned by a map keyed on member id, so an earlier copy is deleted
            // before its entry is overwritten.
            auto* pCopy = new CWorkingPlanDef(*pFound);
            CWorkingPlanDef* pEarlier = nullptr;
            if (copies.Lookup(member, pEarlier))
                delete pEarlier;
            copies.SetAt(member, pCopy);
            // A null plane is left out of the list, but the copied definition stays in the map.
            if (const CPlane* pPlane = LoadPlanCells(pCopy, member, Range(*pCopy, merchandise).m_fromLevel, merchandise))
                planes.AddTail(pPlane);
        }
    }
    FreeLevelLists(levels);
    CWrkPlanCursor().cleanup(plans);
}

const CPlane* CPlanContainer::LoadMerchPlanCells(CWorkingPlanDef* pPlan, long member, HL_TYPE level)
{
    return LoadPlanCells(pPlan, member, level, true);
}

const CPlane* CPlanContainer::LoadLocationPlanCells(CWorkingPlanDef* pPlan, long member, HL_TYPE level)
{
    return LoadPlanCells(pPlan, member, level, false);
}

// Loads the cells of one plan for a single member. In the chosen dimension the boundary shrinks to
// that member and level; in the other it keeps the plan's whole range. Null comes back without a
// plan or a location cube.
const CPlane* CPlanContainer::LoadPlanCells(CWorkingPlanDef* pPlan, long member, HL_TYPE level, bool merchandise)
{
    CCube* pCube = GetCube(HL_LOCATION1);
    if (!pPlan || !pCube)
        return nullptr;
    CSubcubeBoundary boundary(*pPlan);
    // From-level and to-level are set to the same value, so the plane holds rows of one level
    // only. That level is where the two plans touch, hence rows can be matched to this worksheet's
    // fact cells.
    if (merchandise) {
        boundary.m_merchFromMember = member;
        boundary.m_merchFromLevel = boundary.m_merchToLevel = level;
    } else {
        boundary.m_locFromMember = member;
        boundary.m_locFromLevel = boundary.m_locToLevel = level;
    }
    boundary.m_pDoc = this;
    boundary.m_bUseFilter = 1;
    CFilterExp filter;
    CString plan;
    // Turns the plan's id into the condition text of the filter: id 1234 gives " =  1234". It ties
    // the rows to this plan, as other plans can cover the same members.
    plan.Format(" =  %ld", boundary.GetWorkingPlanId());
    filter.AddFieldExpression(363, HL_LOCATION1, plan, "");
    CViewCfg cfg;
    CSubcube::AddRowFields(cfg, GetDb(), ENTITY_PLAN, CSubcube::PlanField(959));
    cfg.SetPlaneType(PLANE_FINANCIAL_PLAN);
    return pCube->GetMultiLevelPlane(PLANE_FINANCIAL_PLAN, &cfg, &filter, &boundary);
}

int CPlanContainer::CopyTopDownMerchPlan(const CPlane* pPlane)
{
    return CopyTopDownPlan(pPlane, true);
}

int CPlanContainer::CopyTopDownLocationPlan(const CPlane* pPlane)
{
    return CopyTopDownPlan(pPlane, false);
}

// Writes the plan's stored measures into the top-down version of the matching fact cells, then
// lets the engine spread them by plan mix along the dimension the plan came from.
int CPlanContainer::CopyTopDownPlan(const CPlane* pPlane, bool merchandise)
{
    using namespace PlanMeasures;
    const VersionFields version = merchandise ? VersionFields{TopDownMerch, TopDownMerchPercent, TopDownMerchRatio}
                                              : VersionFields{TopDownLocation, TopDownLocationPercent,
                                                              TopDownLocationRatio};
    CRequest request(this);
    for (POSITION pos = pPlane ? pPlane->GetHeadPosition() : nullptr; pos;) {
        const CCubeCell* pRow = pPlane->GetNext(pos);
        CFactCell* pFact = FactCellOfRow(pRow);
        if (!pFact)
            continue;
        // The last argument puts the values on the fact cells too, ahead of the spread, unlike in
        // the bottom-up copy.
        CopyVersionValues(request, request.AppendChangeItem(pFact), pRow, pFact, version, true);
    }
    m_pSubcube->GetCalcEngine()->SpreadByPlanMix(&request, merchandise ? DIM_MERCHANDISE : DIM_LOCATION);
    // The modified flag is reset only if the pass reported a nonzero result.
    if (ApplyPass(request))
        SetModifiedFlag(FALSE);
    return 1;
}

int CPlanContainer::CopyBottomUpMerchPlan(const CPlaneList& planes)
{
    return CopyBottomUpPlan(planes, true);
}

int CPlanContainer::CopyBottomUpLocationPlan(const CPlaneList& planes)
{
    return CopyBottomUpPlan(planes, false);
}

// Gathers the rows of all lower plans into one request before aggregating, so that the engine sums
// over every plan at once and not plan by plan. Returns 0 for an empty list and 1 otherwise, even
// if no row matched a fact cell.
int CPlanContainer::CopyBottomUpPlan(const CPlaneList& planes, bool merchandise)
{
    using namespace PlanMeasures;
    if (planes.IsEmpty())
        return 0;
    const VersionFields version = merchandise
                                      ? VersionFields{BottomUpMerch, BottomUpMerchPercent, BottomUpMerchRatio}
                                      : VersionFields{BottomUpLocation, BottomUpLocationPercent, BottomUpLocationRatio};
    CRequest request(this);
    for (POSITION at = planes.GetHeadPosition(); at;) {
        const CPlane* pPlane = planes.GetNext(at);
        for (POSITION pos = pPlane ? pPlane->GetHeadPosition() : nullptr; pos;) {
            const CCubeCell* pRow = pPlane->GetNext(pos);
            CFactCell* pFact = FactCellOfRow(pRow);
            if (!pFact)
                continue;
            const int index = request.AppendChangeItem(pFact);
            CopyVersionValues(request, index, pRow, pFact, version, false);
            const double m1 = PlanMeasures::Number(pRow, Stored[0]);
            auto set = [&](WORD field, CDV value) { request.SetNewValue(index, field, &value); };
            if (merchandise) {
                const double m2 = PlanMeasures::Number(pRow, Stored[1]);
                const double m3 = PlanMeasures::Number(pRow, Stored[2]);
                // Worked example for 28 days: week is 196. With measures 1 to 3 at 200, 150 and
                // 50, the first factor is 50 / 200 * 196 = 49, the second (200 - 150) / 196, about
                // 0.255, and the extra field gets 12.5.
                const double week = PlanMeasures::Number(pRow, DaysInPeriod) * 7;
                // A period without days has no weekly rate: 0, like a row without measure 1.
                const double extra = m1 == 0 || week == 0 ? 0 : (m3 / m1 * week) * ((m1 - m2) / week);
                set(BottomUpMerchExtra, RealValue(extra));
            } else {
                // The location plan's sales and margin also stand for the merchandise ones.
                CDV sales, margin;
                // IsAllMerchBottomUpDefined tests BottomUpMerch[0], so a sales figure set here
                // also counts towards merchandise coverage. Only measures 1 and 3 are carried
                // over; the other merchandise fields keep what they had.
                pRow->GetValue(Stored[0], &sales);
                pRow->GetValue(Stored[2], &margin);
                set(BottomUpMerch[0], sales);
                set(BottomUpMerch[2], margin);
            }
        }
    }
    // The engine call comes after both loops, when the request is complete. Its flag is 1 for
    // merchandise and 0 for location.
    m_pSubcube->GetCalcEngine()->AggregateBottomUp(&request, merchandise ? 1 : 0);
    ApplyPass(request);
    SetModifiedFlag(FALSE);
    return 1;
}

void CPlanContainer::SpreadMerchTopDownPlan()
{
    SpreadTopDownPlan(true);
}

void CPlanContainer::SpreadLocationTopDownPlan()
{
    SpreadTopDownPlan(false);
}

// Reads the top-down version from the root and sets it again under the same field ids. The values
// do not change; the point is to make the root a change item, which gives the engine something to
// spread. The working measures are not set here.
void CPlanContainer::SpreadTopDownPlan(bool merchandise)
{
    CFactCell* pRoot = m_pSubcube->GetRootCell();
    if (!pRoot)
        return;
    const WORD* pVersion = merchandise ? PlanMeasures::TopDownMerch : PlanMeasures::TopDownLocation;
    CRequest request(this);
    const int index = request.AppendChangeItem(pRoot);
    for (int i = 0; i < PlanMeasures::kCount; ++i) {
        CDV value;
        pRoot->GetValue(pVersion[i], &value);
        request.SetNewValue(index, pVersion[i], &value);
    }
    CCalcEngine* pEngine = m_pSubcube->GetCalcEngine();
    // Both spreads work on the same request, by plan mix first and top-down second, and a single
    // apply then takes over the result of both.
    pEngine->SpreadByPlanMix(&request, merchandise ? DIM_MERCHANDISE : DIM_LOCATION);
    pEngine->SpreadTopDown(&request, merchandise ? IsAllMerchBottomUpDefined() : IsAllLocationBottomUpDefined());
    ApplyPass(request);
}

// Measure 1 stands for the whole version: one bottom cell where it is null or 0 makes the answer
// 0, as does a subcube without bottom cells.
int CPlanContainer::IsAllMerchBottomUpDefined()
{
    CCubeCellList cells;
    m_pSubcube->GetBottomMerchCells(cells);
    return AllHaveValue(cells, PlanMeasures::BottomUpMerch[0]);
}

int CPlanContainer::IsAllLocationBottomUpDefined()
{
    CCubeCellList cells;
    m_pSubcube->GetBottomLocationCells(cells);
    return AllHaveValue(cells, PlanMeasures::BottomUpLocation[0]);
}

// Collects, level by level, the members that both plans contain. The lists put into out are
// created here and left to the caller to delete; a list already there for a level is extended. A
// missing plan leaves out untouched.
void CPlanContainer::FindIntersection(const CWorkingPlanDef* pFirst, const CWorkingPlanDef* pSecond,
                                      HIERARCHY_TYPE type, CLevelMemberMap& out)
{
    if (!pFirst || !pSecond)
        return;
    CSubcubeBoundary first(*pFirst), second(*pSecond);
    first.m_pDoc = second.m_pDoc = this;
    CMapWordToPtr firstLevels, secondLevels;
    first.GetMembersByLevel(type, firstLevels);
    second.GetMembersByLevel(type, secondLevels);
    for (POSITION pos = firstLevels.GetStartPosition(); pos;) {
        WORD level = 0;
        void* pValue = nullptr;
        firstLevels.GetNextAssoc(pos, level, pValue);
        const auto* pMine = static_cast<const CCubeCellList*>(pValue);
        const CCubeCellList* pTheirs = LevelList(secondLevels, static_cast<HL_TYPE>(level));
        if (!pTheirs)
            continue;
        for (POSITION at = pMine->GetHeadPosition(); at;) {
            const CCubeCell* pMember = pMine->GetNext(at);
            const long id = SeedMemberId(pMember, type);
            bool shared = false;
            // Members are compared by id, not by pointer, because each plan's boundary produces
            // its own member lists. The scan stops at the first equal id.
            for (POSITION other = pTheirs->GetHeadPosition(); other && !shared;)
                shared = SeedMemberId(pTheirs->GetNext(other), type) == id;
            if (!shared)
                continue;
            void* pList = nullptr;
            // A list is created only once a shared member turns up, so a level without any gets no
            // entry in out.
            if (!out.Lookup(level, pList)) {
                pList = new CCubeCellList;
                out.SetAt(level, pList);
            }
            static_cast<CCubeCellList*>(pList)->AddTail(pMember);
        }
    }
    FreeLevelLists(firstLevels);
    FreeLevelLists(secondLevels);
}
