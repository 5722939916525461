/*
 * Carries a plan's stores from market data to grouped, saved positions. The two arrays hold the
 * same store objects in separate orders, so a value set through one array is seen through the
 * other. KPI cells are loaded first, then an array is sorted, then grouped: grouping walks the
 * array in its present order and records each store's index as its position. Saved groups can be
 * restored instead, which rearranges the array from the table rows. Saving writes the positions
 * and groups held in the stores, not the array order. Throughout, a nonzero axis argument means X
 * and 0 means Y.
 */
#include "cluster/AxisStoreList.h"

#include "cluster/Store.h"

#include "AssortmentDoc.h"
#include "workflow/PlanHeader.h"

#include "CellCursor.h"
#include "CubeCell.h"
#include "CubeDoc.h"
#include "EntityBits.h"
#include "GridSummaryData.h"
#include "ModelServices.h"
#include "ProductList.h"
#include "ViewCfg.h"

#include "DV.h"
#include "Data.h"
#include "DataDef.h"
#include "DataSaver.h"
#include "IdGen.h"
#include "LorvantiDb.h"

#include "FieldIdConv.h"
#include "MapField.h"

#include "afxdb.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>

namespace {

// Market financials: level 1, the history entity.
const HL_TYPE kAxisMarketLevel = static_cast<HL_TYPE>(1);

// Translates an application field number into the map field of the market history data. Callers
// treat a result of 0 as a missing field and give up or skip the step.
WORD AxisMarketField(int appField) { return CFieldIdConv::AppField2MapField(appField, kAxisMarketLevel, ENTITY_HISTORY); }
WORD AxisStoreTableField(int appField, int table) { return CFieldIdConv::AppField2MapField(appField, table); }

// Null when there are no model services or the field id is 0, so callers must test the result
// before reading a type or format from it.
const CMapField* AxisMapField(WORD fieldId)
{
    CModelServices* pServices = CModelServices::FromApp();
    return pServices && fieldId ? pServices->GetMapField(fieldId) : nullptr;
}

// Returns a reference into the document, so changes to the settings stay there. The document must
// not be null; callers check it first.
AXIS_SETTINGS& AxisOf(CAssortmentDoc* pDoc, int axis) { return axis ? pDoc->m_XAxis : pDoc->m_YAxis; }

// Reads an id or count that may come back as a real number. It rounds half away from zero, because
// a bare cast would truncate: 6.9999 becomes 7 and -2.5 becomes -3. A missing, null or non-numeric
// value gives 0, which callers cannot tell from a stored 0.
long AxisNumberOf(const CDV* pValue)
{
    long number = 0;
    if (!pValue || pValue->IsNull())
        return 0;
    double real = 0.0;
    if (pValue->GetNum(&real))
        number = static_cast<long>(real < 0 ? real - 0.5 : real + 0.5);
    return number;
}

}  // namespace

CAxisStoreList::CAxisStoreList(CAssortmentDoc* pDoc) : m_pDoc(pDoc), m_pDb(pDoc ? pDoc->GetDb() : nullptr) {}

// Each store is in both arrays, so it is deleted through the X array alone; deleting through Y as
// well would free it twice.
CAxisStoreList::~CAxisStoreList()
{
    for (CStore* pStore : m_XStores)
        delete pStore;
    m_XStores.clear();
    m_YStores.clear();
}

// The same pointer goes into both arrays. They may be reordered independently, but must keep the
// same set of stores: release, reset and save walk only the X array and rely on it being complete.
void CAxisStoreList::AddStore(CStore* pStore)
{
    m_XStores.push_back(pStore);
    m_YStores.push_back(pStore);
}

// The cells are released before any store is deleted. After "S", pointers taken earlier from
// FindStore, StoreIndex or either array are dangling.
void CAxisStoreList::ReleaseStoreCells(const CString& axis)
{
    for (CStore* pStore : m_XStores)
        pStore->ReleaseAxisCells(axis);
    if (axis != "S")
        return;
    for (CStore* pStore : m_XStores)
        delete pStore;
    m_XStores.clear();
    m_YStores.clear();
}

CStore* CAxisStoreList::FindStore(long storeId) const
{
    for (CStore* pStore : m_XStores)
        if (pStore->m_StoreId == storeId)
            return pStore;
    return nullptr;
}

std::unordered_map<long, CStore*> CAxisStoreList::StoreIndex() const
{
    std::unordered_map<long, CStore*> index;
    index.reserve(m_XStores.size());
    // emplace leaves an existing entry alone, which is what makes the first store of a repeated id
    // win, as in FindStore. The map holds bare pointers and must not outlive the stores.
    for (CStore* pStore : m_XStores)
        index.emplace(pStore->m_StoreId, pStore);
    return index;
}

void CAxisStoreList::LoadStoreKpiCells(CViewCfg& cfg, int axis) { LoadKpiRows(cfg, axis, false); }

void CAxisStoreList::LoadFinancialKpiCells(CViewCfg& cfg, int axis) { LoadKpiRows(cfg, axis, true); }

// Runs one grouped query and hands copies of its rows to the stores. Without a key the query is
// grouped by store and fills the axis's single market cell; with a key it is grouped by store and
// field 202 and fills the store's keyed list. Cells already present are kept rather than replaced,
// so the axis must be released with ReleaseStoreCells before a reload, or the old values remain.
void CAxisStoreList::LoadKpiRows(CViewCfg& cfg, int axis, bool bKeyed)
{
    const WORD storeField = AxisMarketField(999);
    const WORD keyField = AxisMarketField(202);
    if (!m_pDoc || !storeField || (bKeyed && !keyField))
        return;
    AXIS_SETTINGS& settings = AxisOf(m_pDoc, axis);
    // A reference to the pointer in the settings: the previous list is deleted and the new one
    // remains there after the call, even when the query gives no rows.
    CProductList*& pList = bKeyed ? settings.pMarketKpiRows : settings.pLocationKpiRows;
    delete pList;
    pList = new CProductList(m_pDb);
    pList->SetLevel(kAxisMarketLevel);
    // The cfg names the fields in use; a row of every measure costs more than the chart.
    pList->SetConfiguredFieldsOnly(1);
    pList->SetConfig(cfg, 1, bKeyed ? 0 : 1);
    pList->GroupBy(storeField);
    if (bKeyed)
        pList->GroupBy(keyField);
    m_pDoc->GetMFincFilter(*pList, bKeyed ? 0 : 1);
    m_pDoc->AddStoreInClause(*pList);
    if (!pList->Open() || !pList->GoTop())
        return;
    const WORD periodsField = AxisMarketField(982);
    CDV periods = planheader::NumberValue(m_pDoc->m_pHistoryPeriods ? static_cast<long>(m_pDoc->m_pHistoryPeriods->GetCount()) : 0);
    const std::unordered_map<long, CStore*> stores = StoreIndex();
    do {
        CCubeCell* pRow = pList->GetCurrentCell();
        if (!pRow)
            break;
        CDV id;
        pRow->GetValue(storeField, &id);
        const auto found = stores.find(AxisNumberOf(&id));
        // In this do-while loop, continue still evaluates GoNext, so skipping a row moves on to
        // the following one.
        if (found == stores.end())
            continue;
        CStore* pStore = found->second;
        CCubeCell* pCell = nullptr;
        if (!bKeyed) {
            CCubeCell*& pKpi = axis ? pStore->m_pXKpiCell : pStore->m_pYKpiCell;
            if (!pKpi)
                pKpi = pRow->MakeCopy(0, 1);
            // The store gets its own copy, because the list's current row changes as the loop
            // advances.
            pCell = pKpi;
        } else {
            CDV keyValue;
            pRow->GetValue(keyField, &keyValue);
            const long key = AxisNumberOf(&keyValue);
            CPtrList* pKeyed = axis ? pStore->m_pXKeyedCells : pStore->m_pYKeyedCells;
            bool known = false;
            for (POSITION pos = pKeyed->GetHeadPosition(); pos && !known;)
                known = static_cast<CStore::KeyedCell*>(pKeyed->GetNext(pos))->key == key;
            // A key the store already has is skipped, so its first row wins and the list holds no
            // key twice.
            if (known)
                continue;
            auto* pEntry = new CStore::KeyedCell;
            pEntry->key = key;
            pEntry->pCell = pRow->MakeCopy(0, 1);
            pKeyed->AddTail(pEntry);
            pCell = pEntry->pCell;
        }
        if (pCell && periodsField) {
            // The number of history periods has to be in the cell before the calculated values are
            // refreshed, so that a measure depending on it sees the plan's count and not the
            // row's.
            pCell->SetValue(periodsField, &periods);
            pCell->UpdateCalculatedValues();
        }
    } while (pList->GoNext());
}

// Tries the cells in order of preference and returns the first value that is not null; if none has
// one, the result is null. The location cell comes before the market cell, so market data serves
// only as a fallback.
void CAxisStoreList::GetKpiValue(CStore* pStore, int axis, CDV& value) const
{
    value.SetNull();
    const WORD field = m_pDoc ? AxisOf(m_pDoc, axis).KpiField : 0;
    if (!field)
        return;
    m_pDoc->EnsureStoreField(field);
    std::vector<CCubeCell*> cells;
    if (axis) {
        cells = {pStore->m_pXLocCell, pStore->m_pXKpiCell};
    } else if (m_pDoc->m_XAxis.Level == m_pDoc->m_YAxis.Level) {
        // With both axes on one level, Y falls back to the cells loaded for X. The Y market cell
        // is not consulted in this case.
        cells = {pStore->m_pYLocCell, pStore->m_pXLocCell, pStore->m_pXKpiCell};
    } else {
        cells = {pStore->m_pYLocCell, pStore->m_pYKpiCell};
    }
    for (CCubeCell* pCell : cells) {
        if (!pCell)
            continue;
        CDV read;
        if (pCell->GetValue(field, &read) && !read.IsNull()) {
            value = read;
            return;
        }
    }
}

WORD CAxisStoreList::StoreKeyField(HL_TYPE level)
{
    return level == HL_STORE ? CFieldIdConv::AppField2MapField(1, HL_STORE, ENTITY_LOCATION)
                             : CFieldIdConv::AppField2MapField(7, level, ENTITY_LOCATION);
}

// Reorders the array only. Groups and positions keep their earlier values until the stores are
// grouped again.
void CAxisStoreList::SortStores(StoreArray& stores, WORD fieldId, int axis, int bDescending)
{
    const CMapField* pField = AxisMapField(fieldId);
    if (!pField || !m_pDoc)
        return;
    const HL_TYPE axisLevel = AxisOf(m_pDoc, axis).Level;
    const CMapField* pStoreId = nullptr;
    // When sorting by field 7 on a level above the store, a store without that key is ordered by
    // its own store id instead.
    if (pField->GetAppId() == 7 && axisLevel > HL_STORE)
        pStoreId = AxisMapField(CFieldIdConv::AppField2MapField(1, HL_STORE, ENTITY_LOCATION));
    // Each store's value read once into its sort value; a null one compares as 0.
    CDV zero(DV_LONG);
    zero.SetNum(0L);
    for (CStore* pStore : stores) {
        CDV& sortValue = pStore->m_SortValue;
        sortValue = CDV(static_cast<DV_TYPE>(pField->GetDataType()), static_cast<FMT_TYPE>(pField->GetFormatType()));
        sortValue.SetNull();
        pStore->GetValue(pField, sortValue, 0, pField->GetLevel());
        if (sortValue.IsNull() && pStoreId)
            pStore->GetValue(pStoreId, sortValue, 0, HL_STORE);
        // With a numeric field sorted descending, stores lacking a value therefore land after the
        // positive ones and before the negative ones.
        if (sortValue.IsNull()) {
            sortValue = CDV(DV_LONG);
            sortValue.SetNum(0L);
        }
    }
    // Stable: stores of equal value keep the order they had.
    std::stable_sort(stores.begin(), stores.end(), [bDescending](const CStore* a, const CStore* b) {
        return bDescending ? a->m_SortValue.Compare(b->m_SortValue) > 0 : a->m_SortValue.Compare(b->m_SortValue) < 0;
    });
}

// Clears group and slot only; the computed group and the position keep their values. Walking the X
// array covers Y too, since both hold the same stores.
void CAxisStoreList::ResetGroups(int x, int y)
{
    for (CStore* pStore : m_XStores) {
        if (x) {
            pStore->m_XGroup = 0;
            pStore->m_XSlot = 0;
        }
        if (y) {
            pStore->m_YGroup = 0;
            pStore->m_YSlot = 0;
        }
    }
}

// Regroups the axes whose flag is set, each by its own break type. A break type other than "P" or
// "G" leaves its stores in group 0. Percent grouping is done for both axes before even grouping
// starts, so the early return below can only skip an even cut of Y.
void CAxisStoreList::GroupStores(int x, int y)
{
    if (!m_pDoc)
        return;
    ResetGroups(x, y);
    if (x && m_pDoc->m_XAxis.BreakType == "P")
        GroupByPercentOfAverage(1);
    if (y && m_pDoc->m_YAxis.BreakType == "P")
        GroupByPercentOfAverage(0);
    // An X axis that cannot be cut into even groups ends the whole call: Y stays as reset.
    if (x && m_pDoc->m_XAxis.BreakType == "G" && !GroupEvenly(1))
        return;
    if (y && m_pDoc->m_YAxis.BreakType == "G")
        GroupEvenly(0);
}

// Uses the KPI field's own format and decimals, or the plain string if the field is unknown. A
// null value gives empty text, which clears the grid cell.
CString CAxisStoreList::FormatKpi(const CDV& value, int axis) const
{
    const CMapField* pField = AxisMapField(AxisOf(m_pDoc, axis).KpiField);
    if (value.IsNull())
        return CString();
    return pField ? value.GetFormatedText(static_cast<FMT_TYPE>(pField->GetFormatType()), pField->GetDecimals())
                  : value.GetString();
}

// Cuts the array into runs of count / groups stores, and the last group takes the remainder: 10
// stores in 3 groups give 3, 3 and 4. With fewer stores than groups the run length is 1, so 2
// stores in 5 groups fill groups 0 and 1 and leave the others empty.
bool CAxisStoreList::GroupEvenly(int axis)
{
    AXIS_SETTINGS& settings = AxisOf(m_pDoc, axis);
    StoreArray& stores = axis ? m_XStores : m_YStores;
    const int groups = settings.NumGroups;
    const int count = static_cast<int>(stores.size());
    if (groups < 1 || count == 0)
        return false;
    int size = count / groups;
    if (size == 0)
        size = 1;
    const int rows = settings.pGroupCells ? settings.pGroupCells->GetGroupRowCount() : 0;
    int group = 0;
    int inGroup = 0;
    int row = 1;
    for (int l = 0; l < count; ++l) {
        CStore* pStore = stores[l];
        (axis ? pStore->m_XGroup : pStore->m_YGroup) = group;
        (axis ? pStore->m_XComputedGroup : pStore->m_YComputedGroup) = group;
        (axis ? pStore->m_XPosition : pStore->m_YPosition) = l;
        // The first store of each group supplies its "Max Value", which is the highest KPI only if
        // the array is sorted descending. Groups count from 0 and grid rows from 1. Rows of groups
        // that get no store keep their old text.
        if (inGroup == 0 && row <= rows) {
            CDV kpi;
            GetKpiValue(pStore, axis, kpi);
            settings.pGroupCells->SetMaxValueText(row, FormatKpi(kpi, axis));
            ++row;
        }
        ++inGroup;
        // The last group is never closed, which is how it absorbs the leftover stores.
        if (inGroup == size && group < groups - 1) {
            ++group;
            inGroup = 0;
        }
    }
    return true;
}

// Places each store by its KPI as a percentage of the mean. Take KPIs 300, 200 and 100, three
// groups and thresholds 120 and 80: the mean is 200, the percentages are 150, 100 and 50, and the
// stores go to groups 0, 1 and 2. The group number only moves forward along the array, so the
// stores must already be sorted by KPI descending; a high value after a low one would stay in the
// low group.
void CAxisStoreList::GroupByPercentOfAverage(int axis)
{
    AXIS_SETTINGS& settings = AxisOf(m_pDoc, axis);
    StoreArray& stores = axis ? m_XStores : m_YStores;
    CAxisGroupCells* pCells = settings.pGroupCells;
    if (!settings.KpiField || !pCells || stores.empty())
        return;
    const CMapField* pField = AxisMapField(settings.KpiField);
    CGridSummaryData summary(settings.KpiField, pField ? static_cast<DV_TYPE>(pField->GetDataType()) : DV_DOUBLE,
                             pField ? static_cast<FMT_TYPE>(pField->GetFormatType()) : FMT_GENERAL,
                             pField ? pField->GetDecimals() : 0, 0.0);
    std::vector<double> kpis;
    kpis.reserve(stores.size());
    for (CStore* pStore : stores) {
        CDV kpi;
        GetKpiValue(pStore, axis, kpi);
        // A store with a null KPI is not left out: it is converted from empty text and counts as
        // an item in the mean.
        const double number = CAssortmentDoc::TrimStringAndConvert(kpi.IsNull() ? CString() : kpi.GetString());
        kpis.push_back(number);
        summary.AddVal(number);
        summary.IncTotalItems();
    }
    const double mean = summary.GetValue() / summary.GetTotalItems();
    if (mean == 0.0) {
        // Every store at 0 % of a mean of 0: no threshold can part them.
        for (size_t b = 0; b < stores.size(); ++b) {
            (axis ? stores[b]->m_XGroup : stores[b]->m_YGroup) = 0;
            (axis ? stores[b]->m_XComputedGroup : stores[b]->m_YComputedGroup) = 0;
            (axis ? stores[b]->m_XPosition : stores[b]->m_YPosition) = static_cast<int>(b);
        }
        AfxMessageBox(CString("The average of the ") + (axis ? "X" : "Y") +
                          " axis KPI is 0: every store is put in the first group.",
                      MB_OK);
        return;
    }
    const int groups = settings.NumGroups;
    int row = 1;
    int group = 0;
    double threshold = CAssortmentDoc::TrimStringAndConvert(pCells->GetThresholdText(row));
    for (size_t b = 0; b < stores.size(); ++b) {
        const double percent = kpis[b] / mean * 100.0;
        // The comparison is strict, so a store exactly on a threshold stays in the higher group.
        // The row limit makes the last group open-ended: its own threshold is read but moves no
        // store. One store may pass several thresholds, leaving the groups between empty.
        while (threshold > percent && row + 1 <= groups) {
            ++row;
            ++group;
            threshold = CAssortmentDoc::TrimStringAndConvert(pCells->GetThresholdText(row));
        }
        (axis ? stores[b]->m_XGroup : stores[b]->m_YGroup) = group;
        (axis ? stores[b]->m_XComputedGroup : stores[b]->m_YComputedGroup) = group;
        (axis ? stores[b]->m_XPosition : stores[b]->m_YPosition) = static_cast<int>(b);
    }
    auto formatted = [](double number) {
        CDV value(DV_DECIMAL, FMT_CURRENCY);
        value.SetNum(number);
        return value.GetFormatedText(FMT_CURRENCY, 0);
    };
    const int rows = pCells->GetGroupRowCount();
    // Each threshold sets the maximum of the row below it, just under the cut. With a mean of 200
    // and thresholds 120 and 80, rows 2 and 3 get 239.99 and 159.99 before formatting. A threshold
    // of 0 leaves the next row's text alone.
    for (int l = 1; l <= rows - 1; ++l) {
        const double f = CAssortmentDoc::TrimStringAndConvert(pCells->GetThresholdText(l)) / 100.0;
        if (f != 0.0)
            pCells->SetMaxValueText(l + 1, formatted(mean * f - 0.01));
    }
    // Row 1 has no threshold above it, so it shows the first store's KPI, the largest in a
    // descending array.
    if (rows >= 1)
        pCells->SetMaxValueText(1, formatted(kpis.front()));
}

// Restores one axis from the plan's store rows. The inclusion flag is shared by both axes, so
// loading either one sets it. Stores without a saved row keep their values and end up in the slots
// the others leave.
int CAxisStoreList::LoadStoredGroups(StoreArray& stores, int axis)
{
    if (!m_pDoc || !m_pDb)
        return 0;
    const int table = planheader::TableNo(m_pDb, "TSYDATA.LV10SPX_STORE");
    if (!table)
        return 0;
    CDataDef def(m_pDb, table);
    CCellCursor cursor(m_pDb, HL_SECTION);
    cursor.SetSQLFields(&def, 0, 0, 0);
    const CDV plan = planheader::NumberValue(m_pDoc->m_AssortmentId);
    cursor.AddWhere(AxisStoreTableField(938, table), &plan, 1, 0, 0, 0);
    const WORD positionField = AxisStoreTableField(axis ? 971 : 972, table);
    const WORD groupField = AxisStoreTableField(axis ? 947 : 950, table);
    const WORD storeField = AxisStoreTableField(7, table);
    const WORD includedField = AxisStoreTableField(963, table);
    cursor.SetSort(positionField, 1);
    struct SavedRow {
        long store, position, group, included;
    };
    // All rows are read before any store is touched, so a database error part way leaves stores
    // and order unchanged.
    std::vector<SavedRow> rows;
    try {
        cursor.Open(CLorvantiDb::m_CursorType, nullptr, 0);
        cursor.SaveSQL();
        for (; !cursor.IsEOF(); cursor.MoveNext())
            rows.push_back({AxisNumberOf(cursor.GetValue(storeField)), AxisNumberOf(cursor.GetValue(positionField)),
                            AxisNumberOf(cursor.GetValue(groupField)), AxisNumberOf(cursor.GetValue(includedField))});
        cursor.Close();
    } catch (CDBException* e) {
        planheader::ShowCursorError(e, cursor);
        return 0;
    }
    int matched = 0;
    const long size = static_cast<long>(stores.size());
    for (const SavedRow& row : rows) {
        auto it = std::find_if(stores.begin(), stores.end(), [&](const CStore* p) { return p->m_StoreId == row.store; });
        if (it == stores.end())
            continue;
        matched = 1;
        CStore* pStore = *it;
        pStore->m_Included = static_cast<int>(row.included);
        (axis ? pStore->m_XPosition : pStore->m_YPosition) = static_cast<int>(row.position);
        (axis ? pStore->m_XGroup : pStore->m_YGroup) = static_cast<int>(row.group);
        const long index = static_cast<long>(it - stores.begin());
        // Swaps the store into its saved slot. With A, B, C in the array and C, A, B saved at 0,
        // 1, 2, the steps give C, B, A and then C, A, B. A saved position outside the array, such
        // as 5 among 3 stores, is recorded in the store but moves nothing.
        if (index != row.position && row.position >= 0 && row.position < size)
            std::swap(stores[index], stores[row.position]);
    }
    return matched;
}

// Reconciles the table with the plan's stores. If it holds rows for stores 7, 7 and 9 and the plan
// has 7 and 12, the first row of 7 is updated, the second and the row of 9 are deleted, and a row
// for 12 is added. A failed read returns before any row is changed.
int CAxisStoreList::SaveStores()
{
    if (!m_pDoc || !m_pDb)
        return 0;
    const int table = planheader::TableNo(m_pDb, "TSYDATA.LV10SPX_STORE");
    const WORD keyField = AxisStoreTableField(958, table);
    const WORD planField = AxisStoreTableField(938, table);
    const WORD storeField = AxisStoreTableField(7, table);
    if (!table || !keyField || !planField || !storeField)
        return 0;

    // The sub-assortment of each cluster cell, as the plan's cell rows keep it.
    std::map<long, long> subAssortments;
    const int cellTable = planheader::TableNo(m_pDb, "TSYDATA.LV10SPX_GROUPS");
    CDataDef def(m_pDb, table);
    std::vector<std::unique_ptr<CData>> rows;
    const CDV plan = planheader::NumberValue(m_pDoc->m_AssortmentId);
    {
        CCellCursor cursor(m_pDb, HL_SECTION);
        try {
            // If the cell table is not found the map stays empty, and every store is saved with
            // sub-assortment 0.
            if (cellTable) {
                CDataDef cellDef(m_pDb, cellTable);
                CCellCursor cells(m_pDb, HL_SECTION);
                cells.SetSQLFields(&cellDef, 0, 0, 0);
                cells.AddWhere(AxisStoreTableField(938, cellTable), &plan, 1, 0, 0, 0);
                cells.Open(CLorvantiDb::m_CursorType, nullptr, 0);
                for (; !cells.IsEOF(); cells.MoveNext())
                    subAssortments[AxisNumberOf(cells.GetValue(AxisStoreTableField(962, cellTable)))] =
                        AxisNumberOf(cells.GetValue(AxisStoreTableField(961, cellTable)));
                cells.Close();
            }
            cursor.SetSQLFields(&def, 0, 0, 0);
            cursor.AddWhere(planField, &plan, 1, 0, 0, 0);
            rows = planheader::ReadRows(cursor, def);
        } catch (CDBException* e) {
            planheader::ShowCursorError(e, cursor);
            return 0;
        }
    }

    auto setStoreFields = [&](CData& row, const CStore& store) {
        auto set = [&](int appField, long number) {
            const CDV value = planheader::NumberValue(number);
            row.SetValue(AxisStoreTableField(appField, table), &value, nullptr, 0);
        };
        // Looked up by the store's cluster index, which must be current when saving; a cell
        // without a row gives 0.
        auto sub = subAssortments.find(store.m_ClusterIndex);
        set(961, sub == subAssortments.end() ? 0 : sub->second);
        set(971, store.m_XPosition);
        set(947, store.m_XGroup);
        set(972, store.m_YPosition);
        set(950, store.m_YGroup);
        set(963, store.m_Included);
    };

    std::set<const CStore*> written;
    // Holds bare pointers to rows owned by the two unique_ptr vectors, so both must live until
    // WriteRows returns. Growth of the second vector moves only its owning pointers, not the rows
    // themselves.
    std::vector<CData*> toWrite;
    const std::unordered_map<long, CStore*> stores = StoreIndex();
    for (const auto& pRow : rows) {
        CDV id;
        pRow->GetValue(storeField, &id);
        const auto found = stores.find(AxisNumberOf(&id));
        const CStore* pStore = found == stores.end() ? nullptr : found->second;
        if (pStore && !written.count(pStore)) {
            setStoreFields(*pRow, *pStore);
            written.insert(pStore);
        } else {
            // A store that left the plan, or a second row of one store.
            pRow->MarkDeleted();
        }
        toWrite.push_back(pRow.get());
    }
    std::vector<std::unique_ptr<CData>> added;
    for (const CStore* pStore : m_XStores) {
        if (written.count(pStore))
            continue;
        added.emplace_back(def.NewData());
        CData& row = *added.back();
        const CDV store = planheader::NumberValue(pStore->m_StoreId);
        row.SetValue(planField, &plan, nullptr, 0);
        row.SetValue(storeField, &store, nullptr, 0);
        setStoreFields(row, *pStore);
        row.MarkAdded();
        toWrite.push_back(&row);
    }

    return planheader::WriteRows(m_pDb, table, keyField, added, toWrite, "The plan's stores could not be saved.") ? 1 : 0;
}

// Compares addresses, so only the list's own two arrays are accepted and a copy is ignored. The
// store ends at the target index in either direction: moving row 2 to row 4 in A, B, C, D gives B,
// C, A, D. The positions kept in the stores do not change here, and those are what SaveStores
// writes.
void CAxisStoreList::MoveStore(StoreArray& stores, int fromRow, int toRow)
{
    if (&stores != &m_XStores && &stores != &m_YStores)
        return;
    const int from = fromRow - 2;
    const int to = toRow - 2;
    const int size = static_cast<int>(stores.size());
    if (from == to || from < 0 || to < 0 || from >= size || to >= size)
        return;
    CStore* pStore = stores[from];
    stores.erase(stores.begin() + from);
    stores.insert(stores.begin() + to, pStore);
}

void CAxisStoreList::UpdateStoreColors()
{
    for (CStore* pStore : m_XStores)
        pStore->UpdateColor();
}
