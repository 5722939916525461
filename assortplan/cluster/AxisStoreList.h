// CAxisStoreList: the stores of one clustering plan, held once in X order and once in Y order.
// It loads the market KPI cells the axes are sorted by, sorts the stores, cuts each axis into
// groups by its break type, restores the order and groups saved with the plan, and writes them
// back to the plan's store table (tsydata.lv10spx_store). It owns the stores.
#pragma once

#include "HierarchyLevel.h"

#include "afx.h"

#include <unordered_map>
#include <vector>

class CAssortmentDoc;
class CDV;
class CLorvantiDb;
class CStore;
class CViewCfg;

// The cells of an axis's groups grid that grouping reads and writes and the bubble views
// show: row g is group g (from 1), column 1 "Max Value", column 2 "Group Names", column 3
// "% Of Avg". The axis form implements it over its grid.
class CAxisGroupCells {
public:
    virtual ~CAxisGroupCells() = default;
    virtual int GetGroupRowCount() const = 0;
    // Column 3 of a row; the text being typed when the row's threshold is being edited.
    virtual CString GetThresholdText(int row) const = 0;
    virtual CString GetMaxValueText(int row) const = 0;
    virtual CString GetGroupNameText(int row) const = 0;
    virtual void SetMaxValueText(int row, const CString& text) = 0;
};

class CAxisStoreList {
public:
    using StoreArray = std::vector<CStore*>;

    explicit CAxisStoreList(CAssortmentDoc* pDoc);
    ~CAxisStoreList();
    CAxisStoreList(const CAxisStoreList&) = delete;
    CAxisStoreList& operator=(const CAxisStoreList&) = delete;

    // "X", "Y" or "S": every store releases its cells of that axis; "S" deletes the stores
    // as well and leaves both arrays empty.
    void ReleaseStoreCells(const CString& axis);
    // A new store appended to both arrays; the list owns it.
    void AddStore(CStore* pStore);
    // The market KPI rows of the stores summed over the plan's scope (one row per store) into
    // the stores' market KPI cells of the axis (1 X, 0 Y).
    void LoadStoreKpiCells(CViewCfg& cfg, int axis);
    // The market rows per store and merchandise key (202) into the stores' keyed cells.
    void LoadFinancialKpiCells(CViewCfg& cfg, int axis);
    // The first store of the X array with the id; null.
    CStore* FindStore(long storeId) const;
    // The stores of the X array by id (the first of each id), for loops that look up many
    // stores: FindStore walks the array.
    std::unordered_map<long, CStore*> StoreIndex() const;
    // Sorts the array by the field (1 descending, 0 ascending); equal values keep their order.
    void SortStores(StoreArray& stores, WORD fieldId, int axis, int bDescending);
    void ResetGroups(int x, int y);
    void GroupStores(int x, int y);
    void GroupByPercentOfAverage(int axis);
    // False when the axis has no groups or no stores, and nothing was grouped.
    bool GroupEvenly(int axis);
    // Inclusion flags, positions and groups of the axis as saved with the plan: 1 when a row
    // matched a store, 0 (stores unchanged) otherwise or when the rows could not be read.
    int LoadStoredGroups(StoreArray& stores, int axis);
    // Writes every store's row (updated by plan and store, new ones added) and deletes the
    // rows of stores no longer in the plan, in one transaction. 0 when it failed (shown).
    int SaveStores();
    // Moves a store inside the array between the caller's grid rows (row 2 holds index 0).
    void MoveStore(StoreArray& stores, int fromRow, int toRow);
    void UpdateStoreColors();

    // The KPI value of a store on an axis: the first of its cells that gives one.
    void GetKpiValue(CStore* pStore, int axis, CDV& value) const;
    // The store key field of an axis: field 1 at level 4, field 7 at levels 5 to 7.
    static WORD StoreKeyField(HL_TYPE level);

    StoreArray m_XStores;
    StoreArray m_YStores;
    CAssortmentDoc* m_pDoc;  // not owned
    CLorvantiDb* m_pDb;      // borrowed

private:
    void LoadKpiRows(CViewCfg& cfg, int axis, bool bKeyed);
    CString FormatKpi(const CDV& value, int axis) const;
};
