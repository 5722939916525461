// Joins between layout cells and the fact cells of a merchandise layout plan: a join is a
// fact cell wrapping the layout cell, a merchandise child of the fact cell at the layout
// cell's merchandise and time coordinates, whose space fields carry the layout cell's space
// into the plan's totals.
#include "finplan/Subcube.h"

#include "finplan/CalcEngine.h"
#include "finplan/PlanContainer.h"
#include "finplan/PlanMeasures.h"
#include "finplan/SubcubeBoundary.h"

#include "CubeDoc.h"
#include "FactCell.h"
#include "ModelServices.h"
#include "Request.h"

#include "DataValues.h"
#include "Data.h"
#include "DV.h"
#include "EntityBits.h"
#include "FieldIdConv.h"
#include "Hierarchy.h"
#include "Preference.h"

#include <cstdlib>

namespace {

// The first pair takes the flags of the matching join level row, the second pair the layout cell's
// space multiplied by those flags.
constexpr WORD kSpaceFlag1 = 25334;
constexpr WORD kSpaceFlag2 = 25335;
constexpr WORD kLayoutSpace1 = 25337;
constexpr WORD kLayoutSpace2 = 25338;
// Fields of a layout cell.
constexpr WORD kLayoutMerchMember = 202;
constexpr WORD kLayoutMerchLevel = 933;
constexpr WORD kLayoutTimeMember = 960;
constexpr WORD kLayoutTimeLevel = 362;
constexpr WORD kLayoutLayer = 79;
constexpr WORD kLayoutSpace = 1715;

// Callers read -1 as a layout cell that has no layer.
long JoinLayer(const CCubeCell* pCell)
{
    return static_cast<long>(PlanMeasures::Number(pCell, kLayoutLayer, -1));
}

}  // namespace

// With the default settings SetJoinLevels arrives at these same merchandise levels: 4 + 10 = 14
// and 5 + 10 = 15.
CJoinLevel CSubcube::s_joinLevels[2] = {{50, 14, 1, 0}, {51, 15, 0, 1}};
// Static, so joins made by different subcubes draw their member numbers from one rising counter.
long CSubcube::s_lNextJoinMember = 3000000;

// The settings hold stored merchandise levels, which lie 10 below the hierarchy levels. With
// AUTO_TIME_LEVEL other than 51 the first row takes the low level (5 gives 15) and the second gets
// 0, which is no merchandise level.
void CSubcube::SetJoinLevels()
{
    const int autoTime = CPreference::GetSetting("AUTO_TIME_LEVEL", 51);
    const int mlpLevel = CPreference::GetSetting("AUTO_MLP_LEVEL", 4);
    const int merchLow = CPreference::GetSetting("AUTO_MERCH_LEVEL_LOW", 5);
    s_joinLevels[0].merchLevel = (autoTime == 51 ? mlpLevel : merchLow) + 10;
    s_joinLevels[1].merchLevel = autoTime == 51 ? merchLow + 10 : 0;
}

const CJoinLevel* CSubcube::FindJoinLevel(const CFactCell& cell) const
{
    const int merchLevel = GetHierarchyLevel(&cell, DIM_MERCHANDISE);
    const int timeLevel = GetHierarchyLevel(&cell, DIM_TIME);
    for (const CJoinLevel& row : s_joinLevels)
        if (row.merchLevel == merchLevel && row.timeLevel == timeLevel)
            return &row;
    return nullptr;
}

// With the limit off, a cell outside the join levels may still get a join, but MakeCFactJoin then
// writes it no flags and no space.
bool CSubcube::CanMakeJoin(const CFactCell& cell, Dimension) const
{
    if (CPreference::GetSetting("MERCH_LAYOUT_DDLIMIT", 0) == 0)
        return true;
    return FindJoinLevel(cell) != nullptr;
}

// Builds the join one merchandise level below pCell, links it beside pCell's location and time,
// and then sends the layout space through a change request so that the totals pick it up. Null
// when an argument, the container or the new cell is missing.
CFactCell* CSubcube::MakeCFactJoin(Dimension, CFactCell* pCell, CCubeCell* pLayoutCell)
{
    if (!pCell || !pLayoutCell || !m_pContainer)
        return nullptr;
    CSubcubeCoordinateSet at;
    GetPlanCoordinates(pCell, at);
    // The root (70) steps straight to level 11; other levels ask the hierarchy, and one with no
    // level below keeps its own.
    HL_TYPE next = at.m_merchLevel == HL_MERCH_ROOT ? HL_MERCH1 : at.m_merchLevel;
    CString name;
    if (at.m_merchLevel != HL_MERCH_ROOT && !CHierarchy(HT_PRODUCT).GetNext(next, name))
        next = at.m_merchLevel;
    const long member = s_lNextJoinMember++;

    CFactCell* pJoin =
        CreateNewFactCell(at.m_locMember, at.m_locLevel, member, next, at.m_timeMember, at.m_timeLevel, nullptr);
    if (!pJoin)
        return nullptr;
    // Not a plan row of its own: never written.
    pJoin->SetCellState(CELL_UNCHANGED);
    for (POSITION pos = pJoin->GetDataList().GetHeadPosition(); pos;)
        pJoin->GetDataList().GetNext(pos)->SetDataState(CData::dataUnchanged);
    // The key uses the stored level, so a join at level 15 is filed under 5, while the root keeps
    // its number.
    const long storedLevel = next == HL_MERCH_ROOT ? static_cast<long>(HL_MERCH_ROOT) : next - 10;
    m_keys[Key(at.m_locLevel, at.m_locMember, storedLevel, member, at.m_timeLevel, at.m_timeMember)] = pJoin;

    if (CCubeCell* pLocation = const_cast<CCubeCell*>(pCell->GetSingleLink(ENTITY_LOCATION)))
        pJoin->UpdateLinkTo(pLocation, 1, 0);
    if (CCubeCell* pTime = const_cast<CCubeCell*>(pCell->GetSingleLink(ENTITY_TIME)))
        pJoin->UpdateLinkTo(pTime, 1, 0);
    // Only the merchandise parent is pCell itself; for location and time the join shares pCell's
    // parents, as it sits at the same coordinates.
    pJoin->SetDimenParent(DIM_MERCHANDISE, pCell);
    pJoin->SetDimenParent(DIM_LOCATION, pCell->GetDimenParent(DIM_LOCATION));
    pJoin->SetDimenParent(DIM_TIME, pCell->GetDimenParent(DIM_TIME));
    // The row is chosen by the parent fact cell's levels, not by the join's own lower merchandise
    // level.
    const CJoinLevel* pLevel = FindJoinLevel(*pCell);
    if (pLevel) {
        CDV flag1 = NumberValue(pLevel->spaceFlag1);
        CDV flag2 = NumberValue(pLevel->spaceFlag2);
        pJoin->SetValue(kSpaceFlag1, &flag1);
        pJoin->SetValue(kSpaceFlag2, &flag2);
        pJoin->SetCellState(CELL_UNCHANGED);
    }
    pJoin->SetWrappedCell(pLayoutCell);

    CRequest request(m_pContainer);
    const int index = request.AppendChangeItem(pJoin);
    if (pLevel) {
        const float space = static_cast<float>(PlanMeasures::Number(pLayoutCell, kLayoutSpace));
        // A zero flag leaves its field out of the request: flags 1 and 0 with a space of 2.5 set
        // the first field to 2.5 and never touch the second.
        if (pLevel->spaceFlag1) {
            CDV value = RealValue(static_cast<float>(pLevel->spaceFlag1) * space);
            request.SetNewValue(index, kLayoutSpace1, &value);
        }
        if (pLevel->spaceFlag2) {
            CDV value = RealValue(static_cast<float>(pLevel->spaceFlag2) * space);
            request.SetNewValue(index, kLayoutSpace2, &value);
        }
    }
    HandleRequest(&request);
    m_pContainer->RequestApply(request);
    if (m_pEngine) {
        // The request is a local of this method, so the engine must not hold on to it. The flush
        // level is set only for this flush and goes back to 0 afterwards.
        m_pEngine->SetRequest(nullptr);
        m_pEngine->SetFlushTimeLevel(at.m_timeLevel);
        m_pEngine->FlushPendingMlpValues();
        m_pEngine->SetFlushTimeLevel(0);
    }
    return pJoin;
}

// Collects the location's cell from the global document and then its descendants level by level,
// parents before children, loading children where needed. The list stays empty when the document
// or the start cell is missing.
void CSubcube::GatherLayoutCells(const CCubeCell* pLocation, std::vector<CCubeCell*>& cells) const
{
    CCubeDoc* pGlobal = CModelServices::GlobalDocument();
    if (!pGlobal || !pLocation)
        return;
    HL_TYPE level = pLocation->GetHierarchyLevel();
    CString key;
    key.Format("%d", static_cast<int>(PlanMeasures::Number(pLocation, CFieldIdConv::AppField2MapField(1, level, 0))));
    const CCubeCell* pStart = pGlobal->GetCell(level, ENTITY_LOCATION, key, 1);
    if (!pStart)
        return;
    cells.push_back(const_cast<CCubeCell*>(pStart));
    std::vector<const CCubeCell*> frontier{pStart};
    CString name;
    // Ends at the section level, or earlier when a level yields no children. GetNext moves level
    // down by one on each round, which is what lets the loop finish.
    while (level < HL_SECTION && !frontier.empty()) {
        std::vector<const CCubeCell*> children;
        for (const CCubeCell* pCell : frontier) {
            if (!pCell->IsDirectChildrenLoaded())
                pGlobal->LoadImmediateChildren(pCell, HT_LOCATION, false);
            POSITION pos = nullptr;
            for (CRelative* pChild = pCell->GetFirstChild(pos); pChild; pChild = pCell->GetNextChild(pos)) {
                auto* pChildCell = static_cast<CCubeCell*>(pChild);
                children.push_back(pChildCell);
                cells.push_back(pChildCell);
            }
        }
        frontier.swap(children);
        if (!CHierarchy(HT_LOCATION).GetNext(level, name))
            break;
    }
}

// The location coordinates come from pLocation and not from the layout cell, so layout cells found
// deeper in the tree still land on that location's fact cells. A stored merchandise level of 4
// becomes 14. The result can be null, which the callers test.
CFactCell* CSubcube::FactCellOfLayoutCell(const CCubeCell* pLocation, const CCubeCell* pLayoutCell)
{
    const HL_TYPE locLevel = pLocation->GetHierarchyLevel();
    const long locMember = static_cast<long>(PlanMeasures::Number(pLocation, CFieldIdConv::AppField2MapField(1, locLevel, 0)));
    const long storedMerch = static_cast<long>(PlanMeasures::Number(pLayoutCell, kLayoutMerchLevel));
    CSubcubeCoordinateSet at(locMember, locLevel, static_cast<long>(PlanMeasures::Number(pLayoutCell, kLayoutMerchMember)),
                             static_cast<HL_TYPE>(storedMerch == HL_MERCH_ROOT ? storedMerch : storedMerch + 10),
                             static_cast<long>(PlanMeasures::Number(pLayoutCell, kLayoutTimeMember)),
                             static_cast<HL_TYPE>(PlanMeasures::Number(pLayoutCell, kLayoutTimeLevel)));
    return ApplyFilter(at);
}

int CSubcube::LoadLocationJoins(Dimension, const CCubeCell* pLocation)
{
    if (!pLocation || !m_pContainer)
        return 0;
    std::vector<CCubeCell*> cells;
    GatherLayoutCells(pLocation, cells);
    int made = 0;
    for (CCubeCell* pCell : cells) {
        // A cell without a layer gets no join on loading.
        if (JoinLayer(pCell) == -1)
            continue;
        if (CFactCell* pFact = FactCellOfLayoutCell(pLocation, pCell)) {
            m_pContainer->MakeCFactJoin(DIM_MERCHANDISE, pFact, pCell, 1);
            ++made;
        }
    }
    return made;
}

// Brings the joins in line with the layer assignments after a change on a tab. Returns the number
// of joins requested; removals are not counted.
int CSubcube::UpdateLocationJoins(Dimension, const CCubeCell* pLocation, MLP_TABS tab)
{
    if (!pLocation || !m_pContainer)
        return 0;
    // Stays 0 when the model services are not available.
    long layer = 0;
    if (CModelServices* pServices = CModelServices::FromApp())
        pServices->GetLayer(CPreference::GetSetting("AUTO_MLP_LEVEL", 4) + 1, GetFromTimeMember(),
                            GetFromTimeLevel(), layer);
    std::vector<CCubeCell*> cells;
    GatherLayoutCells(pLocation, cells);
    int made = 0;
    for (CCubeCell* pCell : cells) {
        const long value = JoinLayer(pCell);
        CFactCell* pFact = FactCellOfLayoutCell(pLocation, pCell);
        bool join = true;
        // On these two tabs a cell can lose its join. With current layer 3, the layer tab removes
        // the join at -1 and joins at 3; the unassigned tab does the reverse. A cell on layer 7 is
        // joined only during the first pass. Other tabs join every cell that has a fact cell.
        if (tab == MLP_TAB_LAYER || tab == MLP_TAB_UNASSIGNED) {
            const bool removed = tab == MLP_TAB_LAYER ? value == -1 : value == layer;
            if (removed) {
                if (pFact)
                    CPlanContainer::DeleteCFactJoin(pCell, 0);
                continue;
            }
            join = (tab == MLP_TAB_LAYER ? value == layer : value == -1) || m_bFirstJoinPass;
        }
        if (join && pFact) {
            m_pContainer->MakeCFactJoin(DIM_MERCHANDISE, pFact, pCell, 0);
            ++made;
        }
    }
    // Cleared only after a whole pass, so the return for a missing location or container leaves
    // the first pass still to come.
    m_bFirstJoinPass = 0;
    return made;
}
