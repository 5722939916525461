// The document's planes: the start planes, the plane of a level or of children by plane type,
// the planogram chosen on the way down to fixtures and products, and the market financials
// merged from their history and plan planes.
#include "CubeDoc.h"

#include "CommandHistory.h"

#include "Cube.h"
#include "CubeCell.h"
#include "DrillPogSelect.h"
#include "FilterExp.h"
#include "ModelServices.h"
#include "Plane.h"
#include "PlaneSel.h"
#include "Planes.h"
#include "Request.h"
#include "ViewCfg.h"

#include "EntityBits.h"

#include "Data.h"
#include "DataDef.h"
#include "DV.h"
#include "LorvantiDb.h"

#include "AppOptions.h"
#include "FieldIdConv.h"

#include "AuPlgmHelper.h"
#include "PogKeyContext.h"

#include "window/ModuleState.h"

#include <memory>
#include <vector>

namespace {

// Fields are named in this document by application numbers. They must pass through here before
// they reach a view configuration, a filter or a cell's GetValue, since the map field depends on
// the level and entity as well as on the number.
WORD DocFieldId(int appField, int level, DWORD entity)
{
    return CFieldIdConv::AppField2MapField(appField, static_cast<HL_TYPE>(level), entity);
}

// A null cell, a field the cell doesn't have and a null value all come back as an empty string, so
// callers can compare the result without testing the cell first.
CString CellTextOf(const CCubeCell* pCell, int appField, HL_TYPE level)
{
    CDV value;
    if (!pCell || !pCell->GetValue(DocFieldId(appField, level, 0), &value) || value.IsNull())
        return CString();
    return value.GetString();
}

// The market financials are sorted and merged on these keys.
const int kMergeKeys[] = {999, 202, 933, 960};

// Replaces whatever sort the filter had. Both planes of a merge must be read with this order, and
// the keys must stay the same ones that MergeStruct receives.
void SortForMerge(CFilterExp& filter)
{
    filter.ClearSortFields();
    for (int key : kMergeKeys)
        filter.AddSortId(static_cast<WORD>(key));
}

}  // namespace

// Start planes.

void CCubeDoc::Load(int showProgress)
{
    // SetLevels switches m_autoLoadTop and m_autoLoadBottom to one hierarchy at a time, so each of
    // the three passes below calls it first and copies the top before the next call replaces it.
    // Without a location top nothing is loaded, products and time included.
    SetLevels(HT_LOCATION);
    if (m_autoLoadTop == HL_NONE)
        return;
    CCube* pTopCube = GetCube(m_autoLoadTop);
    const bool shown = pTopCube && showProgress;
    // The window is shown only if the top level has a cube, and the same flag decides at the end
    // whether to hide it, so the two calls stay paired.
    if (shown)
        CCube::ShowLoadingWindow();
    CFilterExp filter;
    CViewCfg cfg;
    const HL_TYPE top = m_autoLoadTop;
    for (int field : {1, 3, 68})
        cfg.AddField(DocFieldId(field, top, 0));
    GetPlane(&cfg, &filter, top, 0, showProgress);
    CLocationHierarchy locations;
    CString name;
    // GetNext moves level down one step before the test, so the top, already read above, is not
    // read twice. With top 2 and bottom 4, for example, the loop reads levels 3 and 4.
    for (HL_TYPE level = top; locations.GetNext(level, name) && level <= m_autoLoadBottom;) {
        cfg.ClearFields();
        cfg.AddField(DocFieldId(1, level, 0));
        cfg.AddField(DocFieldId(3, level, 0));
        if (level == HL_PRODUCT)
            cfg.AddField(DocFieldId(958, top, 0));
        cfg.AddField(DocFieldId(68, level, 0));
        GetPlane(&cfg, &filter, top, 0, showProgress);
    }

    SetLevels(HT_PRODUCT);
    const CPlane* pProductTop = nullptr;
    // Kept in a local because the time pass overwrites m_autoLoadTop, while the merchandise root
    // at the end still has to know whether a product top existed.
    const HL_TYPE productTop = m_autoLoadTop;
    if (productTop != HL_NONE) {
        cfg.ClearFields();
        cfg.AddField(DocFieldId(200, productTop, 0));
        pProductTop = GetPlane(&cfg, &filter, productTop, 0, showProgress);
        CProductHierarchy products;
        // Unlike the location loop this one has no bottom test: it runs until the product
        // hierarchy has no further level. The configuration is cleared on each turn so that fields
        // of the level above don't carry over.
        for (HL_TYPE level = productTop; products.GetNext(level, name);) {
            cfg.ClearFields();
            cfg.AddField(DocFieldId(200, level, 0));
            cfg.AddField(DocFieldId(202, level, 0));
            GetPlane(&cfg, &filter, productTop, 0, showProgress);
        }
    }

    SetLevels(HT_TIME);
    if (m_autoLoadTop != HL_NONE) {
        const HL_TYPE timeTop = m_autoLoadTop;
        cfg.ClearFields();
        cfg.AddField(DocFieldId(960, timeTop, 0));
        GetPlane(&cfg, &filter, timeTop, 0, showProgress);
        CTimeHierarchy times;
        for (HL_TYPE level = timeTop; times.GetNext(level, name);) {
            cfg.ClearFields();
            cfg.AddField(DocFieldId(960, level, 0));
            GetPlane(&cfg, &filter, timeTop, 0, showProgress);
        }
    }

    if (productTop != HL_NONE)
        MakeMerchandiseRoot(pProductTop);
    if (shown)
        CCube::HideLoadingWindow();
}

// Puts one cell, found by key "0", above the top product cells. A null plane is accepted and
// leaves the root without new children. Marking the direct children as loaded records that the
// root's children are already in place.
void CCubeDoc::MakeMerchandiseRoot(const CPlane* pProductTop)
{
    CCube* pRootCube = GetCube(HL_MERCH_ROOT);
    if (!pRootCube)
        return;
    // A document loaded again keeps its root: the top merchandise cells move under it.
    if (CCubeCell* pKept = pRootCube->FindMasterCell(ENTITY_TREE_NODE, "0", KEYSEARCH_PRIMARY)) {
        for (POSITION pos = pProductTop ? pProductTop->GetHeadPosition() : nullptr; pos;)
            pProductTop->GetNext(pos)->CRelative::SetParent(pKept);
        pKept->SetChildrenLoaded(CHILDREN_DIRECT_LOADED);
        return;
    }
    CCubeCell* pRoot = pRootCube->CreateNewCell(ENTITY_TREE_NODE, PLANE_NONE);
    if (!pRoot)
        return;
    // The row is made from a definition allocated here, and both must be freed if the row can't be
    // made. Nothing has been linked to the cube yet at that point, so the new cell can simply be
    // deleted.
    auto* pDef = new CDataDef(m_pDb, HL_MERCH_ROOT, ENTITY_TREE_NODE);
    CData* pRow = pDef->NewData();
    if (!pRow) {
        delete pDef;
        delete pRoot;
        return;
    }
    if (m_pRootData) {
        // The definition is reached through the row, so its pointer must be taken before the row
        // is deleted. The document owns both, and replacing the row without this step would leak
        // them.
        CDataDef* pOldDef = m_pRootData->GetDataDef();
        delete m_pRootData;
        delete pOldDef;
    }
    m_pRootData = pRow;
    pRoot->AddData(pRow);
    pRootCube->AddCellToMasterCellList(pRootCube->GetMasterCellList(ENTITY_TREE_NODE), pRoot, 0);
    for (POSITION pos = pProductTop ? pProductTop->GetHeadPosition() : nullptr; pos;)
        pProductTop->GetNext(pos)->CRelative::SetParent(pRoot);
    pRoot->SetChildrenLoaded(CHILDREN_DIRECT_LOADED);
}

// Planes by plane type.

PLANE_TYPE CCubeDoc::RequestedPlaneType(const CViewCfg* pCfg) const
{
    // A type set in the configuration wins. Otherwise the first cube in the map derives it from
    // the configuration's fields; with no configuration or no cubes the answer is PLANE_NONE,
    // which GetPlane and GetChildPlane turn into null.
    if (pCfg && pCfg->GetPlaneType() != PLANE_NONE)
        return pCfg->GetPlaneType();
    POSITION pos = m_cubes.GetStartPosition();
    if (!pos || !pCfg)
        return PLANE_NONE;
    DWORD level = 0;
    CObject* pCube = nullptr;
    m_cubes.GetNextAssoc(pos, level, pCube);
    return static_cast<CCube*>(pCube)->PlaneType(pCfg);
}

// Picks the cube by the level of the filter's first location expression, ignoring any further
// ones. No filter, no expression or a null first cell gives null.
CCube* CCubeDoc::LocationExpressionCube(const CFilterExp* pFilter) const
{
    const CCubeCell* pLoc = pFilter && pFilter->GetNumLocationExpressions() ? pFilter->GetLocationExpression(0) : nullptr;
    return pLoc ? GetCube(pLoc->GetHierarchyLevel()) : nullptr;
}

// The plane type decides which cube answers: the cube of the level asked for, the cube of the
// filter's first location, or the merge of two market planes. A refresh affects only the
// assortment types, whose records are dropped before the read so that the cube can't answer from
// them.
const CPlane* CCubeDoc::GetPlane(CViewCfg* pCfg, CFilterExp* pFilter, HL_TYPE level, int refresh, int load)
{
    if (m_cubes.IsEmpty())
        return nullptr;
    const PLANE_TYPE type = RequestedPlaneType(pCfg);
    CCube* pCube = nullptr;
    // Captures pCube by reference, so a case must set the cube before calling it. Without a
    // refresh, or without a cube for the level, it does nothing.
    auto removeRecords = [&](std::initializer_list<std::pair<PLANE_TYPE, DWORD>> records) {
        if (!refresh || !pCube)
            return;
        for (const auto& [recordType, entity] : records)
            pCube->RemovePlaneRecords(recordType, entity, level);
    };
    switch (type) {
    case PLANE_LOCATION:
    case PLANE_TREE:
    case PLANE_PLAN_HISTORY:
    case PLANE_TIME:
    case PLANE_ADJUSTMENT:
        pCube = GetCube(level);
        break;
    case PLANE_FINANCIAL:
    case PLANE_MARKET_ROLL:
    case PLANE_FINANCIAL_PLAN:
        pCube = LocationExpressionCube(pFilter);
        break;
    case PLANE_ASSORTMENT:
        pCube = GetCube(level);
        // Refreshing assortments also drops the records of the four related types. The narrower
        // types below drop fewer: an assortment period drops only its own, and a master assortment
        // leaves PLANE_ASSORTMENT in place.
        removeRecords({{PLANE_ASSORTMENT, ENTITY_ASSORTMENT}, {PLANE_MASTER_ASSORTMENT, ENTITY_MASTER_ASSORTMENT},
                       {PLANE_ASSORTMENT_PERIOD, ENTITY_ASSORTMENT_PERIOD}, {PLANE_SUBASSORTMENT, ENTITY_SUBASSORTMENT},
                       {PLANE_SUBASSORTMENT_PERIOD, ENTITY_SUBASSORTMENT_PERIOD}});
        break;
    case PLANE_SUBASSORTMENT:
    case PLANE_SUBASSORTMENT_PERIOD:
        pCube = GetCube(level);
        removeRecords({{PLANE_SUBASSORTMENT, ENTITY_SUBASSORTMENT}, {PLANE_SUBASSORTMENT_PERIOD, ENTITY_SUBASSORTMENT_PERIOD}});
        break;
    case PLANE_ASSORTMENT_PERIOD:
        pCube = GetCube(level);
        removeRecords({{PLANE_ASSORTMENT_PERIOD, ENTITY_ASSORTMENT_PERIOD}});
        break;
    case PLANE_MASTER_ASSORTMENT:
        pCube = GetCube(level);
        removeRecords({{PLANE_MASTER_ASSORTMENT, ENTITY_MASTER_ASSORTMENT}, {PLANE_ASSORTMENT_PERIOD, ENTITY_ASSORTMENT_PERIOD},
                       {PLANE_SUBASSORTMENT, ENTITY_SUBASSORTMENT}, {PLANE_SUBASSORTMENT_PERIOD, ENTITY_SUBASSORTMENT_PERIOD}});
        break;
    case PLANE_MARKET_FINANCIALS:
        return MarketFinancials(pCfg, pFilter, nullptr, level, 0, load);
    default:
        return nullptr;
    }
    return pCube ? pCube->GetPlane(type, pCfg, pFilter, level, load) : nullptr;
}

// Reads a history plane and a plan plane in the same key order, merges them into a new plane and
// keeps that plane in m_mergedPlanes. The caller gets a const pointer and must not delete it. With
// a selection the two planes are child planes; without one they are whole-level planes.
const CPlane* CCubeDoc::MarketFinancials(CViewCfg* pCfg, CFilterExp* pFilter, CPlaneSel* pSel, HL_TYPE level,
                                         int allChildren, int load)
{
    const CCubeCell* pLoc = pFilter && pFilter->GetNumLocationExpressions() ? pFilter->GetLocationExpression(0) : nullptr;
    // Two cubes serve the market planes: a location above HL_STORE uses the HL_LOCATION1 cube, and
    // HL_STORE or anything deeper uses the HL_STORE cube.
    CCube* pCube = pLoc ? GetCube(pLoc->GetHierarchyLevel() < HL_STORE ? HL_LOCATION1 : HL_STORE) : nullptr;
    if (!pCube || !pCfg)
        return nullptr;
    // This changes the caller's filter, which keeps the merge order after the return. It has to
    // come before the reads below, because they take their order from the filter.
    SortForMerge(*pFilter);
    CLorvantiDb* pDb = m_pDb;
    std::unique_ptr<CViewCfg> historyCfg(pCfg->Mod(ENTITY_PLAN, pDb));
    std::unique_ptr<CViewCfg> planCfg(pCfg->Mod(ENTITY_HISTORY, pDb));
    const CPlane* pHistory = nullptr;
    const CPlane* pPlan = nullptr;
    if (pSel) {
        pHistory = pCube->GetChildPlaneOf(PLANE_MARKET_HISTORY, pSel, historyCfg.get(), pFilter, level, allChildren, 0);
        pPlan = pCube->GetChildPlaneOf(PLANE_MARKET_PLAN, pSel, planCfg.get(), pFilter, level, allChildren, 0);
    } else {
        pHistory = pCube->GetPlane(PLANE_MARKET_HISTORY, historyCfg.get(), pFilter, level, load);
        pPlan = pCube->GetPlane(PLANE_MARKET_PLAN, planCfg.get(), pFilter, level, load);
    }
    auto pMerged = std::make_unique<CMarketFincPlane>(level);
    CObList rows;
    MergeStruct merge;
    // Must equal the number of entries in kMergeKeys, since the merge receives only a pointer to
    // them.
    merge.nKeys = 4;
    merge.pKeys = kMergeKeys;
    merge.pNewRows = &rows;
    const int merged = pHistory && pPlan && pCube->MergePlanes(pMerged.get(), pHistory, pPlan, merge);
    if (!merged) {
        // On failure nothing has been handed to the cube: the merged plane is emptied, the new
        // rows are deleted here and both source views are released. A missing history or plan
        // plane takes this path too, so one of them alone never yields a result.
        pMerged->Clear(1);
        while (!rows.IsEmpty())
            delete rows.RemoveHead();
        pCube->ReleasePlaneView(pHistory, 1);
        pCube->ReleasePlaneView(pPlan, 1);
        return nullptr;
    }
    // From here on the cube holds the rows, and the list is drained so that no row is left in two
    // places.
    while (!rows.IsEmpty())
        pCube->AddData(static_cast<CData*>(rows.RemoveHead()));
    // A merged cell whose key the cube already holds (the same rows merged before) gives way
    // to the held one.
    std::vector<CCubeCell*> cells;
    // The plane is emptied into a vector first because the next loop adds cells back to it.
    // Removing and adding in a single loop would meet the returned cells again and never end.
    while (CCubeCell* pCell = pMerged->RemoveHeadCell())
        cells.push_back(pCell);
    for (CCubeCell* pCell : cells) {
        // AddCell returns the cell the cube keeps. If a second merge produces a key already held,
        // the new cell is unlinked and deleted and the held one goes into the plane; if null comes
        // back, the new cell is deleted and nothing is added.
        CCubeCell* pHeld = pCube->AddCell(pCell);
        if (pHeld != pCell) {
            pCell->BreakLinks();
            delete pCell;
        }
        if (pHeld)
            pMerged->AddCell(pHeld);
    }
    // The history and plan cells made for the merge live only in their planes, which free
    // them with their views; a view another caller still holds keeps them for it.
    pCube->ReleasePlaneView(pHistory, 1);
    pCube->ReleasePlaneView(pPlan, 1);
    CPlane* pLent = pMerged.release();
    m_mergedPlanes.AddTail(pLent);
    return pLent;
}

// Child planes.

int CCubeDoc::ChoosePlanogram(CPlaneSel& sel)
{
    POSITION pos = nullptr;
    const CCubeCell* pSection = nullptr;
    if (!sel.GetFirst(pos, pSection) || !pSection)
        return 1;
    CDV id;
    long sectionId = 0;
    if (pSection->GetValue(DocFieldId(1, HL_SECTION, 0), &id))
        id.GetNum(&sectionId);
    CString key;
    const CModelContext context = CModelServices::Context();
    // Silent mode takes the key from the model context, so no dialog opens and m_lPogMasterId is
    // not changed.
    if (context.silentMode) {
        key = context.silentSelection;
    } else {
        cDrillPogSelect dialog(m_pDb, sectionId);
        CLocationHierarchy locations;
        // Climbs from the section through its parents and labels each level in the dialog,
        // stopping before HL_LOCATION3, which gets no label.
        for (const CCubeCell* pCell = pSection; pCell && pCell->GetHierarchyLevel() > HL_LOCATION3;
             pCell = static_cast<const CCubeCell*>(pCell->GetParent())) {
            CString name;
            locations.GetName(pCell->GetHierarchyLevel(), name);
            dialog.SetLevelText(name + ":  " + CellTextOf(pCell, 67, pCell->GetHierarchyLevel()), pCell->GetHierarchyLevel());
        }
        const INT_PTR answer = dialog.DoModal();
        if (answer == 1)
            return 0;
        if (answer == 0) {
            dialog.GetSelectedId(key);
            m_lPogMasterId = dialog.m_lSelectedMasterKey;
        }
    }
    CCube* pSections = GetCube(HL_SECTION);
    if (key.IsEmpty() || !pSections)
        return 1;
    // Read from the section first selected, before the selection is replaced by the chosen cell.
    // The fixture and product filters in LocationChildPlane use this key.
    m_strCurrentPogKey = CellTextOf(pSection, 1, HL_SECTION);
    const CCubeCell* pChosen = pSections->LoadMasterCell(ENTITY_LOCATION, key, KEYSEARCH_PRIMARY);
    sel.RemoveAll();
    if (pChosen)
        sel.AddSelection(pChosen);
    return 1;
}

// Brings the cube's roll location in line with the planogram key below section level and reports
// whether anything changed. If the cube holds "7" and the current key is "12", it is set to "12"
// and 1 is returned; a repeat without a grid returns 0. The result goes to GetChildPlaneOf as its
// last argument.
int CCubeDoc::CheckPlanogramKey(CCube* pCube, HL_TYPE level, CPogKeyContext* pGrid)
{
    int changed = 0;
    if (level > HL_SECTION && pCube->GetRollLoc().CompareNoCase(m_strCurrentPogKey) != 0) {
        pCube->SetRollLoc(m_strCurrentPogKey);
        changed = 1;
    }
    // A grid with its own planogram cell takes its key from that cell until LocationChildPlane has
    // passed the product level for it. The key is remembered in the grid, so later levels see no
    // change.
    if (pGrid && pGrid->m_pPogCell && !pGrid->m_bPassedProductLevel && level > HL_SECTION) {
        const CString key = CellTextOf(pGrid->m_pPogCell, 1, HL_SECTION);
        if (key.CompareNoCase(pGrid->m_strPogKey) != 0) {
            pCube->SetRollLoc(key);
            pGrid->m_strPogKey = key;
            changed = 1;
        }
    }
    return changed;
}

// Reads the levels between the selection and childLevel first, so that their cells are in the
// cubes, then reads childLevel itself with the caller's configuration and filter. Null results if
// childLevel lies below the lowest location level, the selection has no level, the planogram
// dialog is turned down or childLevel has no cube. Both the configuration and the filter may be
// changed on the way.
const CPlane* CCubeDoc::LocationChildPlane(PLANE_TYPE type, CPlaneSel& sel, CViewCfg* pCfg, CFilterExp* pFilter,
                                           HL_TYPE childLevel, int allChildren, CPogKeyContext* pGrid)
{
    if (childLevel > GetLowestLevel(HT_LOCATION))
        return nullptr;
    const HL_TYPE target = childLevel >= HL_FIXTURE && childLevel <= HL_PRODUCT ? HL_PRODUCT : childLevel;
    // Taken before ChoosePlanogram can replace or empty the selection, so the walk still starts at
    // the level originally selected.
    const HL_TYPE start = sel.GetHierarchyLevel();
    if (start == HL_NONE)
        return nullptr;
    POSITION pos = nullptr;
    const CCubeCell* pFirst = nullptr;
    sel.GetFirst(pos, pFirst);
    if (childLevel == HL_FIXTURE && allChildren == 1 && CellTextOf(pFirst, 903, HL_SECTION) == "L" && !ChoosePlanogram(sel))
        return nullptr;

    CLocationHierarchy locations;
    CString name;
    CFilterExp empty;
    // GetNext advances level in place, which is why the continue statements below still make
    // progress. From a section to HL_PRODUCT the levels between are read here, and the break
    // leaves childLevel for the full read after the loop.
    for (HL_TYPE level = start; level != target;) {
        if (!locations.GetNext(level, name) || level == childLevel)
            break;
        CCube* pCube = GetCube(level);
        if (!pCube)
            continue;
        m_bKeyChanged = CheckPlanogramKey(pCube, level, pGrid);
        CViewCfg cfg;
        cfg.AddField(DocFieldId(1, level, 0));
        cfg.AddField(DocFieldId(3, level, ENTITY_MASTER));
        if (level == HL_PRODUCT)
            cfg.AddField(DocFieldId(454, level, ENTITY_PRODUCT_MERCH));
        cfg.AddField(DocFieldId(68, level, 0));
        // A location between the selection and the level asked for stands where its children
        // are placed from: an aisle's sections are placed within the aisle, the aisle within
        // its department. Its position, size and turn come with it, so that the children it
        // holds are drawn where they stand.
        if (level <= HL_SECTION)
            for (int physical = 14; physical <= 22; ++physical)
                cfg.AddField(DocFieldId(physical, level, 0));
        // The levels between are read with an empty filter, so the caller's conditions on
        // childLevel can't remove a parent that its children need.
        const CPlane* pPlane = pCube->GetChildPlaneOf(type, &sel, &cfg, &empty, level, allChildren, m_bKeyChanged);
        if (!pPlane)
            continue;
        // The locations between hold all their children once the level asked for is read for
        // all descendants; read for direct children only, it brings none of theirs.
        if (CAppOptions::AllChildren() &&
            (level < childLevel - 1 || (level == childLevel - 1 && (!pFilter || pFilter->GetNumFieldIds() == 0)))) {
            for (POSITION at = pPlane->GetHeadPosition(); at;)
                pPlane->GetNext(at)->SetChildrenLoaded(CHILDREN_ALL_LOADED);
        }
        // The plane was needed only to bring in its cells and to mark them, so it is given back at
        // once.
        pCube->ReleasePlane(pPlane);
    }

    CCube* pCube = GetCube(childLevel);
    if (!pCube)
        return nullptr;
    m_bKeyChanged = CheckPlanogramKey(pCube, childLevel, pGrid);
    CViewCfg none;
    // Fields are added to the caller's own configuration when there is one, so they are still in
    // it after the return. The empty one stands in only for a null pointer.
    CViewCfg& cfg = pCfg ? *pCfg : none;
    if (childLevel == HL_PRODUCT)
        cfg.AddField(DocFieldId(440, childLevel, 0));
    cfg.AddField(DocFieldId(1, childLevel, ENTITY_LOCATION));
    cfg.AddField(DocFieldId(3, childLevel, ENTITY_MASTER));
    if (childLevel == HL_PRODUCT)
        cfg.AddField(DocFieldId(454, childLevel, ENTITY_PRODUCT_MERCH));
    cfg.AddField(DocFieldId(68, childLevel, 0));
    if (type == PLANE_FINANCIAL)
        cfg.AddField(DocFieldId(74, childLevel, 0));

    CFilterExp noFilter;
    CFilterExp& filter = pFilter ? *pFilter : noFilter;
    // The fixtures and products of one planogram: a key filter on the planogram's id.
    WORD keyField = 0;
    CString comparison;
    if (childLevel >= HL_FIXTURE && childLevel <= HL_PRODUCT && !m_strCurrentPogKey.IsEmpty()) {
        keyField = childLevel == HL_FIXTURE ? 5850 : childLevel == HL_SUBFIXTURE ? 5950 : 5070;
        // The grid's key comes before the document's. With document key "12" and a grid key "15"
        // the expression is "=15"; with no grid, or an empty grid key, it is "=12".
        comparison = "=" + (pGrid && !pGrid->m_strPogKey.IsEmpty() ? pGrid->m_strPogKey : m_strCurrentPogKey);
        if (type == PLANE_FINANCIAL) {
            if (childLevel == HL_SUBFIXTURE)
                filter.RemoveFieldExpression(5850, HL_FIXTURE, comparison, comparison);
            if (childLevel == HL_PRODUCT)
                filter.RemoveFieldExpression(5950, HL_SUBFIXTURE, comparison, comparison);
            // Only financial planes filter on the key. For the other types the same expression is
            // removed instead, in case the filter arrived with it.
            filter.AddFieldExpression(keyField, childLevel, comparison, "");
        } else {
            filter.RemoveFieldExpression(keyField, childLevel, comparison, comparison);
        }
    }
    if (pGrid && childLevel == HL_PRODUCT) {
        pGrid->m_bPassedProductLevel = 1;
    } else if (childLevel >= HL_LOCATION5 && childLevel <= HL_SECTION) {
        // Removed before it is added, so that repeated calls with the same filter hold one such
        // expression instead of a growing number. Unlike the planogram key, it stays in the filter
        // after the call.
        filter.RemoveFieldExpression(DocFieldId(439, childLevel, 0), childLevel, "=1", "");
        filter.AddFieldExpression(DocFieldId(439, childLevel, 0), childLevel, "=1", "");
    }
    const CPlane* pPlane = pCube->GetChildPlaneOf(type, &sel, &cfg, &filter, childLevel, allChildren, m_bKeyChanged);
    // The planogram key belongs to this read alone; left in, it would restrict the caller's next
    // read to the same planogram.
    if (keyField)
        filter.RemoveFieldExpression(keyField, childLevel, comparison, comparison);
    return pPlane;
}

// Maps the requested type onto one that has child planes, then chooses the source. An empty
// selection or a document without cubes gives null.
const CPlane* CCubeDoc::GetChildPlane(CPlaneSel* pSel, CViewCfg* pCfg, CFilterExp* pFilter, HL_TYPE childLevel,
                                      int allChildren, CPogKeyContext* pGrid)
{
    if (!pSel || pSel->IsEmpty() || m_cubes.IsEmpty())
        return nullptr;
    PLANE_TYPE type = RequestedPlaneType(pCfg);
    if (type == PLANE_MASTER || type == PLANE_MERCH_MASTER)
        type = PLANE_LOCATION;
    if (type == PLANE_TREE)
        type = PLANE_MARKET_ROLL;
    switch (type) {
    case PLANE_LOCATION:
    case PLANE_FINANCIAL:
    case PLANE_MOVEMENT: {
        // A copy, because ChoosePlanogram may replace the selected section with the chosen
        // planogram and the caller's selection must not change.
        CPlaneSel sel(*pSel);
        return LocationChildPlane(type, sel, pCfg, pFilter, childLevel, allChildren, pGrid);
    }
    case PLANE_MARKET_ROLL:
    case PLANE_FINANCIAL_PLAN:
        // Each missing cube passes the request on: without a cube for the filter's location the
        // merchandise cube is tried, and without that the market financials are merged.
        if (CCube* pCube = LocationExpressionCube(pFilter))
            return pCube->GetChildPlaneOf(type, pSel, pCfg, pFilter, childLevel, allChildren, 0);
        [[fallthrough]];
    case PLANE_SUBASSORTMENT_MERCH:
        if (CCube* pCube = GetCube(HL_MERCH1)) {
            // The type is written into the caller's configuration, so RequestedPlaneType returns
            // it when the same configuration is used again.
            if (pCfg)
                pCfg->SetPlaneType(PLANE_SUBASSORTMENT_MERCH);
            return pCube->GetChildPlaneOf(PLANE_SUBASSORTMENT_MERCH, pSel, pCfg, pFilter, childLevel, allChildren, 0);
        }
        [[fallthrough]];
    case PLANE_MARKET_FINANCIALS:
        return MarketFinancials(pCfg, pFilter, pSel, childLevel, allChildren, 0);
    default:
        return nullptr;
    }
}

const CPlane* CCubeDoc::GetImmediateChildPlane(CPlaneSel* pSel, CViewCfg* pCfg, CFilterExp* pFilter, HL_TYPE level,
                                               int allChildren)
{
    // The option is application-wide, so it is turned off only for this call and then put back.
    // While it is off, LocationChildPlane doesn't mark the levels between as having all their
    // children loaded.
    const BOOL previous = CAppOptions::AllChildren();
    CAppOptions::SetAllChildren(FALSE);
    const CPlane* pPlane = GetChildPlane(pSel, pCfg, pFilter, level, allChildren, nullptr);
    CAppOptions::SetAllChildren(previous);
    return pPlane;
}

// Requests.

int CCubeDoc::ProcessRequest(CRequest& request)
{
    return request.ApplyToMemory();
}

int CCubeDoc::RequestApply(CRequest& request)
{
    return RequestApply(request, nullptr);
}

// Approves, applies, notifies and records, in that order. Requests of type 1 skip the approval. A
// request that can't be applied returns 0 before any notification is sent or command built.
int CCubeDoc::RequestApply(CRequest& request, CUnitCommandItem* pUnit)
{
    AFX_MANAGE_STATE(AfxGetAppModuleState());
    if (pUnit)
        pUnit->m_pDoc = this;
    if (request.m_nType != 1 && !ApproveRequest(request)) {
        request.ClearItems();
        if (pUnit) {
            // The unit is taken out of its user command before it is deleted, otherwise the
            // command would keep a dangling pointer.
            if (CUserCommand* pCommand = pUnit->GetUserCommand())
                pCommand->RemoveUnitCommand(pUnit);
            delete pUnit;
        }
        return 0;
    }
    if (!ProcessRequest(request))
        return 0;
    // Listeners are told after memory has changed, so they read the new values. The command is
    // built from the request before ClearItems empties it.
    NotifyChanges(request);
    if (pUnit)
        pUnit->BuildCommand(&request);
    request.ClearItems();
    return 1;
}

int CCubeDoc::ApplyToMemory(CRequest& request)
{
    return request.ApplyToMemory();
}

int CCubeDoc::ApplyToDatabase(CRequest& request)
{
    return request.ApplyToDatabase();
}

// The auto-planogramming component.

int CCubeDoc::FreeDataAPI()
{
    AFX_MANAGE_STATE(AfxGetAppModuleState());
    return CAuPlgmHelper::OnDataAPIExit();
}

// Zero means success and resets the helper straight away. Any other value is shown to the user,
// who either continues, which also resets, or answers No, which ends the session through
// OnDataAPIExit.
void CCubeDoc::DocDescAPIClientDone(long error)
{
    AFX_MANAGE_STATE(AfxGetAppModuleState());
    if (error == 0) {
        AfxMessageBox("COM DATA API Client has reported about the successful completion of the current document");
        CAuPlgmHelper::ResetPhysical();
        return;
    }
    CString question;
    question.Format("COM DATA API Client has reported about the error #  %ld", error);
    question += "\n Are you going to continue the current session?";
    if (AfxMessageBox(question, MB_YESNO) == IDNO)
        CAuPlgmHelper::OnDataAPIExit();
    else
        CAuPlgmHelper::ResetPhysical();
}

// Children on demand.

HL_TYPE CCubeDoc::ChildLimit(const CCubeCell* pCell, HIERARCHY_TYPE hierarchy)
{
    SetLevels(hierarchy);
    HL_TYPE limit = m_lowestLevel;
    if (hierarchy == HT_LOCATION && pCell->GetHierarchyLevel() < HL_SECTION && limit > HL_SECTION)
        limit = HL_SECTION;
    return limit;
}

// Reads the next level below the cell. With all set, and only for locations, it goes on down to
// the limit, stopping early when a cube reports 0; a level without a cube is passed over.
void CCubeDoc::LoadImmediateChildren(const CCubeCell* pCell, HIERARCHY_TYPE hierarchy, bool all)
{
    if (!pCell || (hierarchy != HT_LOCATION && hierarchy != HT_PRODUCT && hierarchy != HT_TIME))
        return;
    const HL_TYPE limit = ChildLimit(pCell, hierarchy);
    std::unique_ptr<CHierarchy> levels(NewHierarchy(hierarchy));
    HL_TYPE level = pCell->GetHierarchyLevel();
    CString name;
    const bool hasNext = levels->GetNext(level, name) != 0;
    // A cell at the bottom of its hierarchy has nothing to load, so it is left unmarked.
    if (!hasNext && pCell->GetHierarchyLevel() == limit)
        return;
    int loaded = 1;
    while (hasNext && level != HL_NONE && level <= limit && loaded) {
        if (CCube* pCube = GetCube(level))
            loaded = pCube->LoadImmediateChildren(pCell);
        if (!all || hierarchy != HT_LOCATION || !levels->GetNext(level, name))
            break;
    }
    const_cast<CCubeCell*>(pCell)->SetChildrenLoaded(CHILDREN_DIRECT_LOADED);
}

int CCubeDoc::HasImmediateChildren(const CCubeCell* pCell, HIERARCHY_TYPE hierarchy)
{
    if (!pCell || (hierarchy != HT_LOCATION && hierarchy != HT_PRODUCT && hierarchy != HT_TIME))
        return 0;
    const HL_TYPE limit = ChildLimit(pCell, hierarchy);
    std::unique_ptr<CHierarchy> levels(NewHierarchy(hierarchy));
    HL_TYPE level = pCell->GetHierarchyLevel();
    CString name;
    // Tries each level down to the limit, because a cell's nearest children may skip a level. The
    // first nonzero answer is returned as the cube gave it, and a level without a cube counts as
    // 0.
    while (levels->GetNext(level, name) && level <= limit) {
        CCube* pCube = GetCube(level);
        if (int answer = pCube ? pCube->HasImmediateChildren(pCell) : 0)
            return answer;
    }
    return 0;
}
