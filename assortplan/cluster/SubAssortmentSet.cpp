#include "cluster/SubAssortmentSet.h"

#include "AssortmentDoc.h"
#include "cluster/AxisStoreList.h"
#include "cluster/Store.h"

#include "DV.h"
#include "MapField.h"
#include "ModelServices.h"

#include <cmath>

namespace {

COLORREF Palette(int index) { return CAssortmentDoc::m_ColorList[index % 10]; }

CString RowName(int number)
{
    CString name;
    name.Format("SubAssortment %i", number);
    return name;
}

}  // namespace

CSubAssortmentSet::CSubAssortmentSet() : m_Entries(1) { m_Entries[0].top = kPanelTop; }

void CSubAssortmentSet::SetCount(int n)
{
    if (n < 0)
        n = 0;
    const int oldCount = m_nCount;
    if (n + 1 > m_nCapacity) {
        std::vector<SubAssortmentEntry> entries(static_cast<size_t>(n) + 2);
        for (int i = 0; i <= oldCount && i < static_cast<int>(m_Entries.size()); ++i) {
            SubAssortmentEntry& moved = entries[static_cast<size_t>(i)];
            moved = std::move(m_Entries[static_cast<size_t>(i)]);
            moved.storeCount = 0;
            moved.allocation = 0;
        }
        const bool fresh = m_nCapacity == 0;
        auto inUse = [&](auto same) {
            for (int r = 1; r <= oldCount; ++r)
                if (same(entries[static_cast<size_t>(r)]))
                    return true;
            return false;
        };
        int colour = 1;
        int number = m_nCapacity;
        for (int i = m_nCapacity; i <= n + 1; ++i) {
            SubAssortmentEntry& row = entries[static_cast<size_t>(i)];
            row.top = i * kRowHeight + kPanelTop;
            row.id = 0;
            row.allocation = 0;
            row.storeCount = 0;
            row.carried.assign(m_MasterSkuIds.size(), 1);
            if (fresh) {
                row.description = RowName(i);
                row.color = Palette(i);
                continue;
            }
            // The next palette colour no row has (the last tried stays), and the next number
            // whose name no row bears.
            do {
                row.color = Palette(colour++);
            } while (inUse([&](const SubAssortmentEntry& e) { return e.color == row.color; }) && colour <= 9);
            do {
                row.description = RowName(number++);
            } while (inUse([&](const SubAssortmentEntry& e) { return e.description == row.description; }));
        }
        m_Entries = std::move(entries);
    }
    m_nCapacity = n + 1;
    m_nCount = n;
    for (int& cell : m_Cells)
        if (cell > n)
            cell = 0;
    m_bModified = TRUE;
}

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
    for (int r = 1; r <= m_nCount; ++r)
        m_Entries[static_cast<size_t>(r)].carried.resize(ids.size(), 0);
}

int CSubAssortmentSet::GetCell(int cell) const
{
    return cell >= 0 && cell < m_nCellCount ? m_Cells[static_cast<size_t>(cell)] : 0;
}

void CSubAssortmentSet::SetCell(int cell, int row)
{
    if (cell < 0 || cell >= m_nCellCount || row < 0 || row > m_nCount)
        return;
    m_Cells[static_cast<size_t>(cell)] = row;
    m_bModified = TRUE;
}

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
    const CMapField* pField = pServices && m_AllocationField ? pServices->GetMapField(m_AllocationField) : nullptr;
    // The included stores' average allocation value per row...
    std::vector<CStore*>& stores = pList->m_XStores;
    for (auto it = stores.rbegin(); it != stores.rend(); ++it) {
        CStore* pStore = *it;
        const int r = GetCell(pStore->m_ClusterIndex);
        if (!pStore->m_Included || r < 1 || r > m_nCount)
            continue;
        SubAssortmentEntry& row = m_Entries[static_cast<size_t>(r)];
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
    if (total != 0)
        for (int r = 1; r <= m_nCount; ++r)
            m_Entries[static_cast<size_t>(r)].allocation = m_Entries[static_cast<size_t>(r)].allocation * 100 / total;
}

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
    const double factor = sum > 0 ? 100 / sum : sum;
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
