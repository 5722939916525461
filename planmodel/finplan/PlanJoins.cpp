// The plan container's side of the joins with layout cells: which layout cell is joined to
// which join fact cell in which open container, and the steps that tie a merchandise layout
// plan to the store layout when it is opened.
#include "finplan/PlanContainer.h"

#include "finplan/CalcEngine.h"
#include "finplan/PlanMeasures.h"
#include "finplan/Subcube.h"
#include "finplan/SubcubeBoundary.h"
#include "finplan/WorkingPlanDef.h"

#include "FactCell.h"
#include "ModelServices.h"
#include "Plane.h"
#include "Request.h"

#include "DataValues.h"
#include "DV.h"
#include "EntityBits.h"
#include "LorvantiDb.h"
#include "MapSharedAttribute.h"
#include "SchemaMapping.h"

#include "ViewHints.h"

#include <cstdlib>
#include <memory>

bool CPlanContainer::CanMakeJoin(const CFactCell& cell, Dimension dimension) const
{
    return m_pSubcube && m_pSubcube->CanMakeJoin(cell, dimension);
}

// The join is entered in the map under its layout cell, which is how the lookup, change and delete
// methods find it again. A second join for the same layout cell replaces the first entry. Views
// are told only when updateViews is exactly 1.
CFactCell* CPlanContainer::MakeCFactJoin(Dimension dimension, CFactCell* pCell, CCubeCell* pLayoutCell, int updateViews)
{
    if (!m_pSubcube)
        return nullptr;
    CFactCell* pJoin = m_pSubcube->MakeCFactJoin(dimension, pCell, pLayoutCell);
    if (!pJoin)
        return nullptr;
    m_joinMap.SetAt(pLayoutCell, pJoin);
    if (updateViews == 1)
        UpdateAllViews(nullptr, HINT_PLAN_FACT_JOINED);
    return pJoin;
}

int CPlanContainer::LoadLocationJoins(Dimension dimension, CCubeCell* pLocation)
{
    return m_pSubcube ? m_pSubcube->LoadLocationJoins(dimension, pLocation) : 0;
}

CFactCell* CPlanContainer::GetJoinCell(const CCubeCell* pLayoutCell) const
{
    CFactCell* pJoin = nullptr;
    return m_joinMap.Lookup(pLayoutCell, pJoin) ? pJoin : nullptr;
}

// Searches the join map of each open container. When several join the same layout cell, the last
// one visited is returned; when none does, both output arguments keep their old values, so callers
// must test the result first.
bool CPlanContainer::FindRelatedJoinCell(const CCubeCell* pLayoutCell, CPlanContainer*& pContainer, CFactCell*& pJoin)
{
    bool found = false;
    for (POSITION pos = m_docMap.GetStartPosition(); pos;) {
        CPlanContainer* pOpen = nullptr;
        bool open = false;
        m_docMap.GetNextAssoc(pos, pOpen, open);
        if (CFactCell* pCell = pOpen->GetJoinCell(pLayoutCell)) {
            pContainer = pOpen;
            pJoin = pCell;
            found = true;
        }
    }
    return found;
}

bool CPlanContainer::DeleteCFactJoin(const CCubeCell* pLayoutCell, int updateViews)
{
    // Every container that joins the cell lets it go: none keeps a join of a deleted cell.
    bool found = false;
    for (POSITION pos = m_docMap.GetStartPosition(); pos;) {
        CPlanContainer* pOpen = nullptr;
        bool open = false;
        m_docMap.GetNextAssoc(pos, pOpen, open);
        CFactCell* pJoin = pOpen->GetJoinCell(pLayoutCell);
        if (!pJoin)
            continue;
        found = true;
        // The parent is read before the join is taken out of the subcube, because the view update
        // at the end passes it as the hint.
        CFactCell* pParent = pJoin->GetDimenParent(DIM_MERCHANDISE);
        if (pOpen->m_pSubcube)
            pOpen->m_pSubcube->DeleteFactCell(pJoin);
        pJoin->SetWrappedCell(nullptr);
        pOpen->m_joinMap.RemoveKey(pLayoutCell);
        pOpen->SetModifiedFlag();
        if (updateViews == 1 && !pOpen->m_bSuppressJoinUpdate)
            pOpen->UpdateAllViews(nullptr, HINT_PLAN_FACT_DELETED, pParent);
    }
    return found;
}

// Carries a changed layout cell into its join: the new value goes through a request, the pending
// values are flushed, and then the views are told. The result says whether a join was found, even
// if that container has no subcube and nothing was changed.
bool CPlanContainer::ChangeCFactJoin(const CCubeCell* pLayoutCell)
{
    CPlanContainer* pContainer = nullptr;
    CFactCell* pJoin = nullptr;
    const bool found = FindRelatedJoinCell(pLayoutCell, pContainer, pJoin);
    if (found && pContainer->m_pSubcube) {
        // Stays null when the join wraps no cell, and that null is then what the request writes.
        // Each of the two targets is written only if its own switch field is non-zero: 25334
        // governs 25337, and 25335 governs 25338.
        CDV space;
        if (const CCubeCell* pWrapped = pJoin->GetWrappedCell())
            pWrapped->GetValue(1715, &space);
        CRequest request(pContainer);
        const int index = request.AppendChangeItem(pJoin);
        if (PlanMeasures::Number(pJoin, 25334) != 0)
            request.SetNewValue(index, 25337, &space);
        if (PlanMeasures::Number(pJoin, 25335) != 0)
            request.SetNewValue(index, 25338, &space);
        pContainer->ApplyHandled(request);
        if (CCalcEngine* pEngine = pContainer->m_pSubcube->GetCalcEngine()) {
            CDV level;
            pJoin->GetValue(CSubcube::PlanField(362), &level);
            long timeLevel = 0;
            level.GetNum(&timeLevel);
            // The flush is limited to the time level held by the join. The engine keeps this
            // setting, so it is put back to 0 afterwards; otherwise later flushes would run with
            // this join's level.
            pEngine->SetFlushTimeLevel(static_cast<int>(timeLevel));
            pEngine->FlushPendingMlpValues();
            pEngine->SetFlushTimeLevel(0);
        }
        pJoin->SetCellState(CELL_CHANGED);
        pContainer->UpdateAllViews(nullptr, HINT_PLAN_FACT_CHANGED, pJoin->GetDimenParent(DIM_MERCHANDISE));
    }
    // Runs even when no join was found, so views of the global document are refreshed on every
    // call.
    if (CCubeDoc* pGlobal = CModelServices::GlobalDocument())
        pGlobal->UpdateAllViews(nullptr, HINT_PLAN_FACT_CHANGED);
    return found;
}

// The subcube handles the request before it is applied. The engine's request pointer is cleared in
// between because callers destroy their request soon after this returns, and the engine must not
// keep pointing to it.
void CPlanContainer::ApplyHandled(CRequest& request)
{
    if (m_pSubcube) {
        m_pSubcube->HandleRequest(&request);
        if (CCalcEngine* pEngine = m_pSubcube->GetCalcEngine())
            pEngine->SetRequest(nullptr);
    }
    RequestApply(request);
}

// Copies the attributes shared between a location and the plan's fact cells, for one kind of
// pairing, through a single request. Needs a subcube; a missing root, location or schema map makes
// it do nothing.
void CPlanContainer::CopySharedAttributes(const CCubeCell* pLocation, int kind, bool rootWithoutChildren)
{
    CFactCell* pRoot = m_pSubcube->GetRootCell();
    CCubeDoc* pGlobal = CModelServices::GlobalDocument();
    CSchemaMapping* pMap = pGlobal && pGlobal->GetDb() ? pGlobal->GetDb()->GetMap() : nullptr;
    if (!pRoot || !pLocation || !pMap)
        return;
    std::vector<CFactCell*> targets;
    POSITION pos = nullptr;
    for (CFactCell* pChild = pRoot->GetDimenFirstChild(DIM_TIME, pos); pChild;
         pChild = pRoot->GetDimenNextChild(DIM_TIME, pos))
        targets.push_back(pChild);
    // The targets are the root's children in the time dimension. With no children the root itself
    // can stand in, but only if the caller asks for it.
    if (targets.empty() && rootWithoutChildren)
        targets.push_back(pRoot);

    // The subcube owns this request while it is being filled and applied. Setting it to null at
    // the end destroys it, so pRequest must not be used after that.
    m_pSubcube->SetPendingRequest(std::make_unique<CRequest>(this));
    CRequest* pRequest = m_pSubcube->GetPendingRequest();
    for (CFactCell* pTarget : targets) {
        CObList pairs;
        pMap->GetSharedAttributes(pLocation, static_cast<const CCubeCell*>(pTarget), pairs, kind);
        if (pairs.IsEmpty())
            continue;
        const int index = pRequest->AppendChangeItem(pTarget);
        for (POSITION at = pairs.GetHeadPosition(); at;) {
            // The list does not free its elements, so each pair is taken over here and released at
            // the end of its turn.
            std::unique_ptr<CMapSharedAttribute> pPair(static_cast<CMapSharedAttribute*>(pairs.GetNext(at)));
            CDV value;
            pLocation->GetValue(pPair->GetSourceField(), &value);
            pRequest->SetNewValue(index, pPair->GetTargetField(), &value);
        }
    }
    ApplyHandled(*pRequest);
    m_pSubcube->SetPendingRequest(nullptr);
}

// Needs a subcube with a boundary. Field 15120 is copied into 15121 directly on each cell, not
// through a request, and cells where 15120 is null keep their 15121. Location joins are loaded
// only for the standalone grid view, after the shared attributes have been copied.
void CPlanContainer::FirstMerchLayoutStep()
{
    const CPlane* pPlane = m_pSubcube->GetFactPlane();
    for (POSITION pos = pPlane ? pPlane->GetHeadPosition() : nullptr; pos;) {
        CCubeCell* pCell = pPlane->GetNext(pos);
        CDV width;
        if (pCell->GetValue(15120, &width) && !width.IsNull())
            pCell->SetValue(15121, &width);
    }
    const CCubeCell* pLocation = m_pSubcube->GetBoundary()->GetFromLocationCell();
    CopySharedAttributes(pLocation, 5, false);
    if (m_nGridViewType == MLP_GRIDVIEW_STANDALONE)
        LoadLocationJoins(DIM_MERCHANDISE, const_cast<CCubeCell*>(pLocation));
}

void CPlanContainer::SecondMerchLayoutStep()
{
    // Reset first, so that a missing layout root or an unknown layer period leaves 0 and not the
    // values of an earlier run.
    m_nLayerTimeLevel = 0;
    m_lLayerTimeMember = 0;
    CModelServices* pServices = CModelServices::FromApp();
    if (const CCubeCell* pRoot = pServices ? pServices->GetOnlyLayoutRoot() : nullptr) {
        const long layer = static_cast<long>(PlanMeasures::Number(pRoot, 80));
        long timeMember = 0;
        int timeLevel = 0;
        if (pServices->GetLayerPeriod(layer, timeMember, timeLevel)) {
            m_lLayerTimeMember = timeMember;
            m_nLayerTimeLevel = timeLevel;
        }
    }
    // Cells marked in field 15181 get their current 25226 value submitted again as a change, which
    // sends it through request handling, and their mark is cleared in the same request. The plan's
    // flag is reset afterwards, so a repeated call does not submit them again.
    if (m_pWorkingPlanDef->m_lModifiedFlag != 0) {
        CRequest request(this);
        const CPlane* pPlane = m_pSubcube->GetFactPlane();
        for (POSITION pos = pPlane ? pPlane->GetHeadPosition() : nullptr; pos;) {
            const CCubeCell* pCell = pPlane->GetNext(pos);
            if (PlanMeasures::Number(pCell, 15181) == 0)
                continue;
            const int index = request.AppendChangeItem(pCell);
            CDV working;
            pCell->GetValue(25226, &working);
            request.SetNewValue(index, 25226, &working);
            CDV cleared = NumberValue(0);
            request.SetNewValue(index, 15181, &cleared);
        }
        ApplyHandled(request);
        m_pWorkingPlanDef->m_lModifiedFlag = 0;
    }
    CFactCell* pRoot = m_pSubcube->GetRootCell();
    // Unlike the first step, this falls back to the root when it has no time children, so a plan
    // without periods still receives the attributes.
    if (pRoot)
        CopySharedAttributes(pRoot->GetSingleLink(ENTITY_LOCATION), 4, true);
    // Comes last so that the flush also covers values left pending by the requests applied above.
    if (CCalcEngine* pEngine = m_pSubcube->GetCalcEngine())
        pEngine->FlushPendingMlpValues();
}
