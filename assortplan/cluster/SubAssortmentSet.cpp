/*
 * Keeps a plan's sub-assortments as numbered rows, an array giving each grid cell its row, and a
 * list of master SKU ids whose index also addresses a row's carried flags. Load reads the SKU ids,
 * sizes the rows and fills them; LoadCellAssignments then turns stored ids into row numbers, so it
 * needs those rows and a sized cell array. CalculateAllocation derives store counts and
 * percentages from the cells and the document's stores, and GetAllocationPercent splits them per
 * SKU. Save runs its steps in one transaction and relies on those store counts: a row with none is
 * removed from the tables. Row numbers live only in memory, while the tables refer to rows by id.
 */
#include "cluster/SubAssortmentSet.h"

#include "AssortmentDoc.h"
#include "cluster/AxisStoreList.h"
#include "cluster/Store.h"

#include "workflow/PlanHeader.h"

#include "CellCursor.h"
#include "EntityBits.h"
#include "ModelServices.h"

#include "DV.h"
#include "DataDef.h"
#include "FieldIdConv.h"
#include "LorvantiDb.h"
#include "MapField.h"

#include "Data.h"
#include "FilterExp.h"

#include "afxdb.h"

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <unordered_set>

namespace {

// Colours repeat after ten: index 12 gives the colour of index 2. The index must not be negative,
// since the remainder would be negative too.
COLORREF Palette(int index) { return CAssortmentDoc::m_ColorList[index % 10]; }

CString RowName(int number)
{
    CString name;
    name.Format("SubAssortment %i", number);
    return name;
}

// The master and sub-assortment SKU rows, by level and entity.
const HL_TYPE kSkuLevel = HL_PRODUCT;
const DWORD kMasterSkuEntity = 0x10000;
const DWORD kSubSkuEntity = 0x20000;

// Runs a query over a definition with the conditions and sort; each row to the reader. FALSE
// when the database refused it (shown, traced).
bool ReadEach(CLorvantiDb* pDb, CDataDef& def, const std::vector<std::pair<WORD, CDV>>& where, WORD sortField,
              const std::function<void(CCellCursor&)>& read)
{
    // Declared outside the try block because the handler passes the cursor on to report the failed
    // query.
    CCellCursor cursor(pDb, HL_SECTION);
    try {
        cursor.SetSQLFields(&def, 0, 0, 0);
        for (const auto& [field, value] : where)
            cursor.AddWhere(field, &value, 1, 0, 0, 0);
        // A sort field of 0 means the order of the rows does not matter to the caller.
        if (sortField)
            cursor.SetSort(sortField, 1);
        cursor.Open(CLorvantiDb::m_CursorType, nullptr, 0);
        cursor.SaveSQL();
        for (; !cursor.IsEOF(); cursor.MoveNext())
            read(cursor);
        // Rows handed to the reader before an exception stay processed, so after FALSE the
        // caller's target may hold part of the result.
        cursor.Close();
    } catch (CDBException* e) {
        planheader::ShowCursorError(e, cursor);
        return false;
    }
    return true;
}

}  // namespace

// Row 0 exists from the start, but the capacity stays 0. The first SetCount therefore takes the
// growing branch even for n = 0 and initialises row 0 along with the others.
CSubAssortmentSet::CSubAssortmentSet() : m_Entries(1) { m_Entries[0].top = kPanelTop; }

// Growing rebuilds the table; shrinking only lowers the count and capacity and leaves the surplus
// entries in the vector. A later growth copies just the rows up to the count, so rows cut off
// earlier come back as new ones, not with their old contents.
void CSubAssortmentSet::SetCount(int n)
{
    if (n < 0)
        n = 0;
    const int oldCount = m_nCount;
    if (n + 1 > m_nCapacity) {
        // Room for row 0, rows 1 to n and the edge row n + 1. For n = 3 that is five entries with
        // tops 125, 145, 165, 185 and 205, where 205 is the lower edge of row 3.
        std::vector<SubAssortmentEntry> entries(static_cast<size_t>(n) + 2);
        for (int i = 0; i <= oldCount && i < static_cast<int>(m_Entries.size()); ++i) {
            SubAssortmentEntry& moved = entries[static_cast<size_t>(i)];
            moved = std::move(m_Entries[static_cast<size_t>(i)]);
            // Growth clears the counts and shares of the kept rows as well. CalculateAllocation
            // has to run before the next Save, because Save treats a row with a store count of 0
            // as empty and deletes its stored row.
            moved.storeCount = 0;
            moved.allocation = 0;
        }
        const bool fresh = m_nCapacity == 0;
        // Looks only at the rows that existed before. The new rows stay apart from each other
        // because the two counters below run on from one new row to the next instead of starting
        // again.
        auto inUse = [&](auto same) {
            for (int r = 1; r <= oldCount; ++r)
                if (same(entries[static_cast<size_t>(r)]))
                    return true;
            return false;
        };
        int colour = 1;
        int number = m_nCapacity;
        // The old capacity is the old count plus 1, so the loop starts at the former edge row and
        // makes it a real one. Going from 3 to 5 rows initialises entries 4, 5 and 6, the last
        // being the new edge.
        for (int i = m_nCapacity; i <= n + 1; ++i) {
            SubAssortmentEntry& row = entries[static_cast<size_t>(i)];
            row.top = i * kRowHeight + kPanelTop;
            row.id = 0;
            row.allocation = 0;
            row.storeCount = 0;
            // A new row carries the whole master assortment. Load depends on this: it stores the
            // SKU ids before it calls SetCount and afterwards only clears the flags of SKUs that
            // are not carried.
            row.carried.assign(m_MasterSkuIds.size(), 1);
            // On the first sizing no earlier row can clash, so name and colour follow directly
            // from the row index.
            if (fresh) {
                row.description = RowName(i);
                row.color = Palette(i);
                continue;
            }
            // The next palette colour no row has (the last tried stays), and the next number
            // whose name no row bears.
            do {
                // With rows 1 to 3 in palette colours 1 to 3, the next row tries 1, 2 and 3 and
                // takes 4. The limit of 9 ends the search when the palette has no free colour;
                // without it the loop would not stop.
                row.color = Palette(colour++);
            } while (inUse([&](const SubAssortmentEntry& e) { return e.color == row.color; }) && colour <= 9);
            do {
                // Numbering starts at the first new row index. If a user has already named a row
                // "SubAssortment 4", growing from 3 rows skips that name and uses "SubAssortment
                // 5". No limit is needed, as the existing rows can block only a finite number of
                // names.
                row.description = RowName(number++);
            } while (inUse([&](const SubAssortmentEntry& e) { return e.description == row.description; }));
        }
        m_Entries = std::move(entries);
    }
    m_nCapacity = n + 1;
    m_nCount = n;
    // Cells must not point above the count, because SaveCells and the allocation code use the cell
    // value as a row index.
    for (int& cell : m_Cells)
        if (cell > n)
            cell = 0;
    m_bModified = TRUE;
}

// A count of zero or less is ignored. A smaller count lowers only the bound that GetCell and
// SetCell check; the vector keeps its length.
void CSubAssortmentSet::SetCellCount(int n)
{
    if (n <= 0 || n == m_nCellCount)
        return;
    if (n > static_cast<int>(m_Cells.size()))
        m_Cells.resize(static_cast<size_t>(n) + 1, 0);
    m_nCellCount = n;
}

void CSubAssortmentSet::SetMasterSkuIds(const std::vector<long>& ids)
{
    m_MasterSkuIds = ids;
    // Flags are kept by position, not by id, so this suits a list whose known SKUs stay at their
    // index. For a changed order use SetRowKeys, which moves the flags with their SKUs. Before the
    // first SetCount there are no rows and only the ids are stored.
    for (int r = 1; r <= m_nCount; ++r)
        m_Entries[static_cast<size_t>(r)].carried.resize(ids.size(), 0);
}

// For example, with master ids 10, 20, 30, flags 1, 0, 1 and the ids 30, 40, 30 given, the order
// becomes 30, 40, 10, 20 and the former indexes 2, -1, 0, 1. The flags end as 1, 0, 1, 0: the
// repeated 30 is dropped, and the unknown 40 is not carried.
void CSubAssortmentSet::SetRowKeys(const std::vector<long>& ids)
{
    std::vector<long> order;
    std::vector<int> from;  // the former index of each new one, -1 for a new SKU
    std::unordered_map<long, int> former;
    for (size_t k = 0; k < m_MasterSkuIds.size(); ++k)
        former.emplace(m_MasterSkuIds[k], static_cast<int>(k));
    std::unordered_set<long> taken;
    for (long id : ids) {
        if (!taken.insert(id).second)
            continue;
        const auto it = former.find(id);
        order.push_back(id);
        from.push_back(it == former.end() ? -1 : it->second);
    }
    for (size_t k = 0; k < m_MasterSkuIds.size(); ++k)
        if (!taken.count(m_MasterSkuIds[k])) {
            order.push_back(m_MasterSkuIds[k]);
            from.push_back(static_cast<int>(k));
        }
    for (int r = 1; r <= m_nCount; ++r) {
        std::vector<BYTE>& carried = m_Entries[static_cast<size_t>(r)].carried;
        std::vector<BYTE> moved(order.size(), 0);
        for (size_t k = 0; k < order.size(); ++k)
            if (from[k] >= 0 && from[k] < static_cast<int>(carried.size()))
                moved[k] = carried[static_cast<size_t>(from[k])];
        carried = std::move(moved);
    }
    // Replaced last, because the loops above still need the former order to find where each flag
    // came from.
    m_MasterSkuIds = std::move(order);
}

int CSubAssortmentSet::GetCarried(int row, int sku) const
{
    if (row < 1 || row > m_nCount)
        return 0;
    const std::vector<BYTE>& carried = m_Entries[static_cast<size_t>(row)].carried;
    return sku >= 0 && sku < static_cast<int>(carried.size()) && carried[static_cast<size_t>(sku)] ? 1 : 0;
}

// Any nonzero value is stored as 1, which SaveSkuShares compares with the stored flag. Unlike
// SetCell, this does not mark the set modified; that is left to the caller through SetModified.
void CSubAssortmentSet::SetCarried(int row, int sku, int carried)
{
    if (row < 1 || row > m_nCount || sku < 0)
        return;
    std::vector<BYTE>& flags = m_Entries[static_cast<size_t>(row)].carried;
    if (sku >= static_cast<int>(flags.size()))
        return;
    flags[static_cast<size_t>(sku)] = carried ? 1 : 0;
}

int CSubAssortmentSet::Load(long assortmentId)
{
    CLorvantiDb* pDb = m_pDoc ? m_pDoc->GetDb() : nullptr;
    if (!pDb)
        return 0;
    // The SKUs and the allocation field are read for the document's plan, while assortmentId
    // selects the sub-assortment rows.
    const CDV plan = planheader::NumberValue(m_pDoc->m_AssortmentId);
    auto levelField = [](int appField, DWORD entity) { return CFieldIdConv::AppField2MapField(appField, kSkuLevel, entity); };

    // The master assortment's SKUs.
    std::vector<long> skus;
    {
        CDataDef def(pDb, kSkuLevel, kMasterSkuEntity);
        const WORD idField = levelField(958, kMasterSkuEntity);
        ReadEach(pDb, def, {{levelField(938, kMasterSkuEntity), plan}, {levelField(992, kMasterSkuEntity), planheader::NumberValue(0)}},
                 0, [&](CCellCursor& cursor) { skus.push_back(planheader::NumberOf(cursor.GetValue(idField))); });
    }
    // An empty result leaves the SKU ids already held as they are.
    if (!skus.empty())
        SetMasterSkuIds(skus);

    // The sub-assortments.
    const int table = planheader::TableNo(pDb, "TSYDATA.LV10SPX_MAST");
    if (!table)
        return 0;
    auto tableField = [table](int appField) { return CFieldIdConv::AppField2MapField(appField, table); };
    struct Stored {
        long id;
        COLORREF color;
        CString description;
        long stores;
        double allocation;
    };
    std::vector<Stored> rows;
    {
        CDataDef def(pDb, table);
        // The rows are collected first because SetCount needs their number before any entry can be
        // filled. Sorting by id makes row numbers follow the ids, so equal stored data gives the
        // same rows at each load.
        const bool read = ReadEach(pDb, def, {{tableField(938), planheader::NumberValue(assortmentId)}}, tableField(958),
                                   [&](CCellCursor& cursor) {
                                       double allocation = 0;
                                       // A null allocation is read as 0.
                                       if (const CDV* pValue = cursor.GetValue(tableField(506)); pValue && !pValue->IsNull())
                                           pValue->GetNum(&allocation);
                                       rows.push_back({planheader::NumberOf(cursor.GetValue(tableField(958))),
                                                       static_cast<COLORREF>(planheader::NumberOf(cursor.GetValue(tableField(13)))),
                                                       planheader::TextOf(cursor.GetValue(tableField(29))).Left(kMaxDescription),
                                                       planheader::NumberOf(cursor.GetValue(tableField(923))), allocation});
                                   });
        if (!read || rows.empty())
            return 0;
    }
    SetCount(static_cast<int>(rows.size()));
    m_Entries[0].color = ::GetSysColor(COLOR_BTNFACE);
    m_Entries[0].description = "NULL";
    for (size_t i = 0; i < rows.size(); ++i) {
        SubAssortmentEntry& row = m_Entries[i + 1];
        row.id = rows[i].id;
        row.color = rows[i].color;
        row.description = rows[i].description;
        row.storeCount = static_cast<int>(rows[i].stores);
        row.allocation = rows[i].allocation;
    }

    // The allocation field of the plan.
    if (const int planTable = planheader::TableNo(pDb, "TSYDATA.LV9SPX_MAST")) {
        CDataDef def(pDb, planTable);
        const WORD field = CFieldIdConv::AppField2MapField(964, planTable);
        ReadEach(pDb, def, {{CFieldIdConv::AppField2MapField(938, planTable), plan}}, 0, [&](CCellCursor& cursor) {
            m_AllocationField = static_cast<WORD>(planheader::NumberOf(cursor.GetValue(field)));
        });
    }

    // The SKUs a sub-assortment with stores does not carry; rows of other plans name no
    // master SKU of this one.
    {
        CDataDef def(pDb, kSkuLevel, kSubSkuEntity);
        const WORD skuField = levelField(3, kSubSkuEntity);
        const WORD subField = levelField(961, kSubSkuEntity);
        // Runs after the rows have their ids and store counts, since RowOfId searches by both. The
        // query covers carried = 0 without a plan condition, so FindIndex has to drop the SKUs
        // that do not belong here.
        ReadEach(pDb, def, {{levelField(963, kSubSkuEntity), planheader::NumberValue(0)}}, 0, [&](CCellCursor& cursor) {
            const int k = FindIndex(planheader::NumberOf(cursor.GetValue(skuField)));
            const int r = k < 0 ? 0 : RowOfId(planheader::NumberOf(cursor.GetValue(subField)), true);
            if (r && k < static_cast<int>(m_Entries[static_cast<size_t>(r)].carried.size()))
                m_Entries[static_cast<size_t>(r)].carried[static_cast<size_t>(k)] = 0;
        });
    }
    // SetCount has marked the set modified; what was just read equals the stored plan, so a Save
    // right after loading writes nothing.
    m_bModified = FALSE;
    return m_nCount;
}

void CSubAssortmentSet::LoadCellAssignments(long assortmentId)
{
    CLorvantiDb* pDb = m_pDoc ? m_pDoc->GetDb() : nullptr;
    const int table = pDb ? planheader::TableNo(pDb, "TSYDATA.LV10SPX_GROUPS") : 0;
    if (!table)
        return;
    auto field = [table](int appField) { return CFieldIdConv::AppField2MapField(appField, table); };
    CDataDef def(pDb, table);
    // Writes the cell array directly instead of through SetCell, so loading does not mark the set
    // modified. Cells without a stored row keep their present value.
    ReadEach(pDb, def, {{field(938), planheader::NumberValue(assortmentId)}}, 0, [&](CCellCursor& cursor) {
        const int r = RowOfId(planheader::NumberOf(cursor.GetValue(field(961))), false);
        const long cell = planheader::NumberOf(cursor.GetValue(field(962)));
        if (r && cell >= 0 && cell < m_nCellCount)
            m_Cells[static_cast<size_t>(cell)] = r;
    });
}

// Unsaved rows all have id 0, so a search for 0 can return one of them. Callers that mean a stored
// sub-assortment must rule out 0 first, as the save steps do.
int CSubAssortmentSet::RowOfId(long id, bool bWithStores) const
{
    for (int r = 1; r <= m_nCount; ++r) {
        const SubAssortmentEntry& row = m_Entries[static_cast<size_t>(r)];
        if (row.id == id && (!bWithStores || row.storeCount >= 1))
            return r;
    }
    return 0;
}

int CSubAssortmentSet::GetCell(int cell) const
{
    return cell >= 0 && cell < m_nCellCount ? m_Cells[static_cast<size_t>(cell)] : 0;
}

void CSubAssortmentSet::SetCell(int cell, int row)
{
    // Row 0 is accepted and takes the cell out of its sub-assortment.
    if (cell < 0 || cell >= m_nCellCount || row < 0 || row > m_nCount)
        return;
    m_Cells[static_cast<size_t>(cell)] = row;
    m_bModified = TRUE;
}

// Suppose row 1 has included stores with values 10 and 20 plus one excluded store, and row 2 has
// one included store with 5. The averages are 15 and 5, the weighted values 15 * 3 = 45 and 5 * 1
// = 5, and the shares 90 and 10 percent. The excluded store thus counts at the average of the
// included ones.
void CSubAssortmentSet::CalculateAllocation()
{
    for (int r = 1; r <= m_nCount; ++r) {
        m_Entries[static_cast<size_t>(r)].storeCount = 0;
        m_Entries[static_cast<size_t>(r)].allocation = 0;
    }
    CAxisStoreList* pList = m_pDoc ? m_pDoc->m_pStoreList : nullptr;
    if (!pList)
        return;
    CModelServices* pServices = CModelServices::FromApp();
    // Without an allocation field the store counts are still made, and the shares stay 0.
    const CMapField* pField = pServices && m_AllocationField ? pServices->GetMapField(m_AllocationField) : nullptr;
    // The included stores' average allocation value per row...
    std::vector<CStore*>& stores = pList->m_XStores;
    for (auto it = stores.rbegin(); it != stores.rend(); ++it) {
        CStore* pStore = *it;
        const int r = GetCell(pStore->m_ClusterIndex);
        if (!pStore->m_Included || r < 1 || r > m_nCount)
            continue;
        SubAssortmentEntry& row = m_Entries[static_cast<size_t>(r)];
        // Counted before the value is read: a store with a null value adds nothing to the sum but
        // still counts in the divisor, which lowers the average.
        ++row.storeCount;
        if (!pField)
            continue;
        CDV value;
        pStore->GetValue(pField, value, 0, HL_STORE);
        double number = 0;
        if (!value.IsNull() && value.GetNum(&number))
            row.allocation += number;
    }
    for (int r = 1; r <= m_nCount; ++r) {
        SubAssortmentEntry& row = m_Entries[static_cast<size_t>(r)];
        if (row.storeCount > 0)
            row.allocation /= row.storeCount;
        // In the first pass the count held included stores only, as the divisor. It restarts here
        // because the second pass counts the stores of both kinds.
        row.storeCount = 0;
    }
    // ...times the row's stores, excluded ones too, as a share of all rows.
    for (CStore* pStore : stores) {
        const int r = GetCell(pStore->m_ClusterIndex);
        if (r >= 1 && r <= m_nCount)
            ++m_Entries[static_cast<size_t>(r)].storeCount;
    }
    double total = 0;
    for (int r = 1; r <= m_nCount; ++r) {
        SubAssortmentEntry& row = m_Entries[static_cast<size_t>(r)];
        row.allocation *= row.storeCount;
        total += row.allocation;
    }
    // With a total of 0, as when no field is chosen, the shares are left undivided.
    if (total != 0)
        for (int r = 1; r <= m_nCount; ++r)
            m_Entries[static_cast<size_t>(r)].allocation = m_Entries[static_cast<size_t>(r)].allocation * 100 / total;
}

// With shares of 50, 30 and 20 and a SKU carried by the first two rows only, the sum is 80 and the
// second row gets 30 * 100 / 80 = 37.5. Rows without stores take no part.
double CSubAssortmentSet::GetAllocationPercent(int row, int sku) const
{
    auto carries = [&](const SubAssortmentEntry& e) {
        return e.storeCount >= 1 && sku >= 0 && sku < static_cast<int>(e.carried.size()) && e.carried[static_cast<size_t>(sku)];
    };
    if (row < 1 || row > m_nCount || !carries(m_Entries[static_cast<size_t>(row)]))
        return 0;
    double sum = 0;
    for (int r = 1; r <= m_nCount; ++r)
        if (carries(m_Entries[static_cast<size_t>(r)]))
            sum += m_Entries[static_cast<size_t>(r)].allocation;
    // A sum of 0 becomes a factor of 0, so the result is 0 and nothing is divided by zero.
    const double factor = sum > 0 ? 100 / sum : sum;
    // The extra factor of 100 moves two decimals in front of the point for rounding: two thirds
    // gives 6666.67, rounded to 6667 and returned as 66.67. Each share is rounded alone, so three
    // equal rows get 33.33 each and add up to 99.99, not 100.
    const double e = factor * m_Entries[static_cast<size_t>(row)].allocation * 100;
    double whole = std::floor(e);
    if (e - whole > 0.5)
        whole += 1;
    return whole / 100;
}

int CSubAssortmentSet::FindIndex(long skuId) const
{
    for (size_t i = 0; i < m_MasterSkuIds.size(); ++i)
        if (m_MasterSkuIds[i] == skuId)
            return static_cast<int>(i);
    return -1;
}

namespace {

// Every row of a table (or a level's rows) meeting the conditions, as rows of the definition;
// FALSE when the database refused the query (shown, traced).
bool ReadAll(CLorvantiDb* pDb, CDataDef& def, const std::vector<std::pair<WORD, CDV>>& where, WORD sortField,
             std::vector<std::unique_ptr<CData>>& rows)
{
    // Where ReadEach shows the cursor to a callback, this returns rows the save steps can change,
    // mark and pass to WriteRows.
    CCellCursor cursor(pDb, HL_SECTION);
    try {
        cursor.SetSQLFields(&def, 0, 0, 0);
        for (const auto& [field, value] : where)
            cursor.AddWhere(field, &value, 1, 0, 0, 0);
        if (sortField)
            cursor.SetSort(sortField, 1);
        rows = planheader::ReadRows(cursor, def);
    } catch (CDBException* e) {
        planheader::ShowCursorError(e, cursor);
        return false;
    }
    return true;
}

long RowNumber(const CData& row, WORD field)
{
    CDV value;
    row.GetValue(field, &value);
    return planheader::NumberOf(&value);
}

void SetRowNumber(CData& row, WORD field, long number)
{
    const CDV value = planheader::NumberValue(number);
    row.SetValue(field, &value, nullptr, 0);
}

void SetRowDouble(CData& row, WORD field, double number)
{
    CDV value(DV_DOUBLE);
    value.SetNum(number);
    row.SetValue(field, &value, nullptr, 0);
}

const char kSaveFailed[] = "The plan's sub-assortments could not be saved.";

// A table of the plan (by its name) with the plan's rows (938 = the plan).
struct PlanTable {
    int table = 0;
    // Kept beside the rows because the save steps also create new rows from it.
    std::unique_ptr<CDataDef> def;
    std::vector<std::unique_ptr<CData>> rows;

    WORD Field(int appField) const { return CFieldIdConv::AppField2MapField(appField, table); }
    // false when the table is unknown or its rows could not be read (shown).
    bool Read(CLorvantiDb* pDb, const char* name, long plan)
    {
        // The table number must be set before Field is used, as the field ids are looked up by it.
        table = planheader::TableNo(pDb, name);
        if (!table)
            return false;
        def = std::make_unique<CDataDef>(pDb, table);
        return ReadAll(pDb, *def, {{Field(938), planheader::NumberValue(plan)}}, 0, rows);
    }
};

}  // namespace

BOOL CSubAssortmentSet::Save()
{
    if (!m_bModified)
        return TRUE;
    CLorvantiDb* pDb = m_pDoc ? m_pDoc->GetDb() : nullptr;
    if (!pDb || m_pDoc->m_AssortmentId <= 0)
        return FALSE;
    // Every step writes in one transaction: a failed one leaves the stored plan as it was, and
    // the rows keep the ids they had.
    std::vector<long> ids;
    // SaveSubAssortments changes ids in memory, giving them to new rows and clearing those of
    // empty ones. The copy lets a failed save put them back; otherwise the next Save would look
    // for rows that were never stored.
    for (int r = 1; r <= m_nCount; ++r)
        ids.push_back(m_Entries[static_cast<size_t>(r)].id);
    // When the caller already has a transaction open, the writes join it, and committing or
    // rolling back stays with the caller.
    const BOOL bOwn = !pDb->IsInTransaction();
    if (bOwn && !pDb->BeginTrans()) {
        AfxMessageBox(kSaveFailed, MB_OK);
        return FALSE;
    }
    std::vector<long> deleted;
    // Must come first: SaveCells and SaveSkuShares write the ids settled here, and the latter also
    // removes the SKU rows of the ids collected in deleted.
    bool saved = SaveSubAssortments(pDb, deleted);
    if (saved && m_pDoc->m_pStoreList)
        saved = m_pDoc->m_pStoreList->SaveStores() != 0;
    saved = saved && SaveCells(pDb) && SaveSkuShares(pDb, deleted) && SaveAllocationField(pDb);
    if (bOwn) {
        if (saved)
            saved = pDb->CommitTrans() != 0;
        else
            pDb->Rollback();
    }
    // Also reached when the commit itself fails. The set stays modified, so a later Save tries
    // again.
    if (!saved) {
        for (int r = 1; r <= m_nCount; ++r)
            m_Entries[static_cast<size_t>(r)].id = ids[static_cast<size_t>(r - 1)];
        return FALSE;
    }
    m_bModified = FALSE;
    return TRUE;
}

// Say the set holds ids 7 with stores, 8 without stores and an unsaved row with stores, and the
// table holds 7, 8 and 9. Then 9 is deleted because no row has it, 7 is updated, 8 is deleted and
// its entry's id set to 0, and a new row is added. The deleted list becomes 9, 8.
bool CSubAssortmentSet::SaveSubAssortments(CLorvantiDb* pDb, std::vector<long>& deleted)
{
    const long plan = m_pDoc->m_AssortmentId;
    PlanTable mast;
    if (!mast.Read(pDb, "TSYDATA.LV10SPX_MAST", plan))
        return false;
    auto field = [&mast](int appField) { return mast.Field(appField); };
    std::vector<std::unique_ptr<CData>>& stored = mast.rows;
    CDataDef& def = *mast.def;
    const int table = mast.table;

    // Plain pointers to rows owned by stored and added. Growing those vectors moves the owners,
    // not the rows, so the pointers hold until the write.
    std::vector<CData*> toWrite;
    std::map<long, CData*> byId;
    for (const auto& pRow : stored) {
        const long id = RowNumber(*pRow, field(958));
        if (id && RowOfId(id, false)) {
            byId.emplace(id, pRow.get());
        } else {
            pRow->MarkDeleted();
            toWrite.push_back(pRow.get());
            deleted.push_back(id);
        }
    }
    auto setFields = [&](CData& row, const SubAssortmentEntry& entry) {
        SetRowNumber(row, field(938), plan);
        const CDV description = planheader::TextValue(entry.description.Left(kMaxDescription));
        row.SetValue(field(29), &description, nullptr, 0);
        SetRowNumber(row, field(923), entry.storeCount);
        SetRowNumber(row, field(13), static_cast<long>(entry.color));
        SetRowDouble(row, field(506), entry.allocation);
    };
    std::vector<std::unique_ptr<CData>> added;
    std::vector<int> addedRows;
    for (int r = 1; r <= m_nCount; ++r) {
        SubAssortmentEntry& entry = m_Entries[static_cast<size_t>(r)];
        // Neither stored nor in use, so there is nothing to write or delete.
        if (!entry.id && entry.storeCount <= 0)
            continue;
        const auto found = entry.id ? byId.find(entry.id) : byId.end();
        if (entry.storeCount < 1) {
            // Its cells hold no store: it leaves the table and loses its id.
            if (found != byId.end()) {
                found->second->MarkDeleted();
                toWrite.push_back(found->second);
                byId.erase(found);
            }
            // Recorded even if the stored row was already gone, so that SKU rows left under this
            // id are still removed.
            deleted.push_back(entry.id);
            entry.id = 0;
            continue;
        }
        if (found != byId.end()) {
            setFields(*found->second, entry);
            toWrite.push_back(found->second);
            // Each stored row serves one entry; a second entry with the same id would get a new
            // row.
            byId.erase(found);
            continue;
        }
        // Never saved, or its row is gone from the table: a new row.
        added.emplace_back(def.NewData());
        setFields(*added.back(), entry);
        added.back()->MarkAdded();
        toWrite.push_back(added.back().get());
        addedRows.push_back(r);
    }
    if (!planheader::WriteRows(pDb, table, field(958), added, toWrite, kSaveFailed))
        return false;
    // The ids of new rows are read back only after the write. Both vectors were filled together,
    // so added[i] belongs to entry addedRows[i].
    for (size_t i = 0; i < added.size(); ++i)
        m_Entries[static_cast<size_t>(addedRows[i])].id = RowNumber(*added[i], field(958));
    return true;
}

// Stored rows are reused where possible. With cells holding rows 1, 2, 1 and one stored row for
// the id of row 1, that row is set to cell 0, and new rows are added for cells 1 and 2. A stored
// row whose id no entry has is deleted.
bool CSubAssortmentSet::SaveCells(CLorvantiDb* pDb)
{
    const long plan = m_pDoc->m_AssortmentId;
    PlanTable cells;
    if (!cells.Read(pDb, "TSYDATA.LV10SPX_GROUPS", plan))
        return false;
    auto field = [&cells](int appField) { return cells.Field(appField); };
    std::vector<std::unique_ptr<CData>>& stored = cells.rows;
    CDataDef& def = *cells.def;
    const int table = cells.table;

    // Each stored row moves to a cell of its sub-assortment not yet taken, or goes.
    std::vector<bool> taken(static_cast<size_t>(std::max(m_nCellCount, 0)), false);
    std::vector<CData*> toWrite;
    for (const auto& pRow : stored) {
        const long id = RowNumber(*pRow, field(961));
        // The test for 0 keeps a stored row without an id from matching an unsaved entry.
        const int r = id ? RowOfId(id, false) : 0;
        int cell = -1;
        for (int c = 0; r && c < m_nCellCount; ++c)
            if (!taken[static_cast<size_t>(c)] && m_Cells[static_cast<size_t>(c)] == r) {
                cell = c;
                break;
            }
        if (cell < 0) {
            pRow->MarkDeleted();
        } else {
            taken[static_cast<size_t>(cell)] = true;
            // Only the cell number changes; the plan and the sub-assortment of the stored row
            // already match.
            SetRowNumber(*pRow, field(962), cell);
        }
        toWrite.push_back(pRow.get());
    }
    std::vector<std::unique_ptr<CData>> added;
    for (int c = 0; c < m_nCellCount; ++c) {
        const int r = m_Cells[static_cast<size_t>(c)];
        // Sub-assortments without stores have lost their id by now, so their cells get no row in
        // the table.
        if (taken[static_cast<size_t>(c)] || r < 1 || r > m_nCount || !m_Entries[static_cast<size_t>(r)].id)
            continue;
        added.emplace_back(def.NewData());
        CData& row = *added.back();
        SetRowNumber(row, field(938), plan);
        SetRowNumber(row, field(961), m_Entries[static_cast<size_t>(r)].id);
        SetRowNumber(row, field(962), c);
        row.MarkAdded();
        toWrite.push_back(&row);
    }
    return planheader::WriteRows(pDb, table, field(958), added, toWrite, kSaveFailed) != 0;
}

// Changes or deletes existing SKU rows and adds none. A row is written only when its flag or share
// differs from what is stored.
bool CSubAssortmentSet::SaveSkuShares(CLorvantiDb* pDb, const std::vector<long>& deleted)
{
    auto field = [](int appField) { return CFieldIdConv::AppField2MapField(appField, kSkuLevel, kSubSkuEntity); };
    const int table = planheader::TableNo(pDb, "TSYDATA.LV10SPX_SUBSKU");
    if (!table)
        return false;
    CDataDef def(pDb, kSkuLevel, kSubSkuEntity);
    std::vector<std::unique_ptr<CData>> stored;
    std::vector<CData*> toWrite;
    // A SKU planned by sub-assortment or below (control level 3 on) keeps its stored shares,
    // as the grids show them.
    std::unordered_set<long> keepShares;
    {
        CDataDef skuDef(pDb, kSkuLevel, kMasterSkuEntity);
        auto skuField = [](int appField) { return CFieldIdConv::AppField2MapField(appField, kSkuLevel, kMasterSkuEntity); };
        if (!ReadEach(pDb, skuDef, {{skuField(938), planheader::NumberValue(m_pDoc->m_AssortmentId)}}, 0,
                      [&](CCellCursor& cursor) {
                          // Field 958 of the master rows holds the same SKU ids as field 3 of the
                          // sub-assortment rows, so the set can be searched with the latter below.
                          if (planheader::NumberOf(cursor.GetValue(skuField(942))) >= 3)
                              keepShares.insert(planheader::NumberOf(cursor.GetValue(skuField(958))));
                      }))
            return false;
    }
    // The SKU rows of each saved sub-assortment with stores take its carried flags and shares;
    // those of a deleted one go with it.
    for (int r = 1; r <= m_nCount; ++r) {
        const SubAssortmentEntry& entry = m_Entries[static_cast<size_t>(r)];
        // Should two entries share an id, only the first one with stores writes the SKU rows.
        if (!entry.id || entry.storeCount < 1 || RowOfId(entry.id, true) != r)
            continue;
        std::vector<std::unique_ptr<CData>> rows;
        if (!ReadAll(pDb, def, {{field(961), planheader::NumberValue(entry.id)}}, field(3), rows))
            return false;
        for (auto& pRow : rows) {
            const int k = FindIndex(RowNumber(*pRow, field(3)));
            // SKUs outside the master list, or beyond the row's flags, keep their stored rows
            // untouched.
            if (k < 0 || k >= static_cast<int>(entry.carried.size()))
                continue;
            const long carried = entry.carried[static_cast<size_t>(k)];
            CDV value;
            pRow->GetValue(field(965), &value);
            double storedShare = 0;
            if (!value.IsNull())
                value.GetNum(&storedShare);
            // For a SKU the row does not carry the computed share is 0. A SKU in keepShares keeps
            // its share but still takes the new carried flag.
            const double share = keepShares.count(RowNumber(*pRow, field(3))) ? storedShare : GetAllocationPercent(r, k);
            if (carried == RowNumber(*pRow, field(963)) && share == storedShare)
                continue;
            SetRowNumber(*pRow, field(963), carried);
            SetRowDouble(*pRow, field(965), share);
            toWrite.push_back(pRow.get());
            // The local vector ends with this pass, while toWrite still points to the row. Moving
            // the owner into stored keeps the row alive, at the same address, until WriteRows.
            stored.push_back(std::move(pRow));
        }
    }
    for (long id : deleted) {
        std::vector<std::unique_ptr<CData>> rows;
        // An id of 0 is skipped as it names no stored sub-assortment; for a real id a failed read
        // ends the save.
        if (!id || !ReadAll(pDb, def, {{field(961), planheader::NumberValue(id)}}, 0, rows)) {
            if (id)
                return false;
            continue;
        }
        for (auto& pRow : rows) {
            pRow->MarkDeleted();
            toWrite.push_back(pRow.get());
            stored.push_back(std::move(pRow));
        }
    }
    return planheader::WriteRows(pDb, table, field(958), {}, toWrite, kSaveFailed) != 0;
}

bool CSubAssortmentSet::SaveAllocationField(CLorvantiDb* pDb)
{
    PlanTable plan;
    // Load passes over a missing plan table, but here it fails the step and with it the whole
    // save.
    if (!plan.Read(pDb, "TSYDATA.LV9SPX_MAST", m_pDoc->m_AssortmentId))
        return false;
    std::vector<CData*> toWrite;
    for (const auto& pRow : plan.rows) {
        SetRowNumber(*pRow, plan.Field(964), m_AllocationField);
        toWrite.push_back(pRow.get());
    }
    return planheader::WriteRows(pDb, plan.table, plan.Field(958), {}, toWrite, kSaveFailed) != 0;
}

// The filter is taken by value, so the two added conditions do not reach the caller's object. They
// are the same ones Load uses to read the master SKUs: this plan, and 0 in field 992.
BOOL CSubAssortmentSet::LoadMasterAssortmentPlane(CViewCfg* pCfg, CFilterExp filter, int refresh)
{
    if (!m_pDoc)
        return FALSE;
    CString plan;
    plan.Format("= %ld", m_pDoc->m_AssortmentId);
    filter.AddFieldExpression(CFieldIdConv::AppField2MapField(938, kSkuLevel, kMasterSkuEntity), kSkuLevel, plan, "");
    filter.AddFieldExpression(CFieldIdConv::AppField2MapField(992, kSkuLevel, kMasterSkuEntity), kSkuLevel, "= 0", "");
    // The plane belongs to the document; the set only keeps the pointer, and a failed call
    // replaces the former one with null.
    m_pMasterPlane = m_pDoc->GetPlane(pCfg, &filter, kSkuLevel, refresh, 1);
    return m_pMasterPlane != nullptr;
}
