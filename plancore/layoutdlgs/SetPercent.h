// SetPercent: the "Set Percentage" dialog. For one planogram it lists the soft-lines products
// on its fixtures and sub-fixtures (the containers) with the share of the container each
// fills, its presentation entry from the quantity matrix, the units that gives, the
// container's share mode ("A" spread equally, "M" by hand) and the facing direction. The
// planner filters by container, switches between detail and a per-product summary, edits
// within what each container has left of 100, and OK writes the rows back as change requests.
#pragma once

#include "afxcoll.h"
#include "afxwin.h"

#include "GXDefs.h"

#include <map>
#include <memory>
#include <tuple>
#include <vector>

class CCubeCell;
class CCubeDoc;
class CLayout;
class CLorvantiDb;
class CTessGridWnd;

// One list entry: the planogram (level 7), a fixture (8) or a sub-fixture (9).
struct TreeData {
    long level = 0;
    long id = 0;
    float remaining = 100.0f;  // what the loaded rows on the container leave of 100
    CString shareMode;         // "A" or "M"; empty for the planogram
};

// One detail row of the grid, kept as the row's item data.
struct RowData {
    static const int kMaxEntries = 20;
    CString choiceList;  // the container's presentation descriptions, each ended by "\n"
    long subFixtureId = 0;  // 0 when the product stands on the fixture itself
    long fixtureId = 0;
    long productLocationId = 0;
    long masterKey = 0;
    long entryKeys[kMaxEntries] = {};
    long maxQuantities[kMaxEntries] = {};
    long state = 0;  // 1 new placement, 2 loaded and unchanged, 3 changed
    float loadedPercent = 0.0f;
    TreeData* pContainer = nullptr;  // owned by the list box's entry
};

// One product of the summary view.
class SummaryData : public CObject {
public:
    float percentSum = 0.0f;
    long quantitySum = 0;
    long masterKey = 0;
    long rowCount = 0;
    CString description;
};

class SetPercent : public CDialog {
public:
    enum { IDD = 157 };
    // Grid columns.
    enum : ROWCOL { kColName = 1, kColProduct, kColPresentation, kColPercent, kColQuantity, kColMode, kColFacing };

    // New-product mode: the product to place on the planogram (level 7), fixture (8) or
    // sub-fixture (9) of the id, with the fixture and sub-fixture filters (empty: none) and the
    // layout view it was dropped on.
    SetPercent(long id, CCubeCell* pProduct, int level, const CDWordArray& fixtureIds,
               const CDWordArray& subFixtureIds, CLayout* pView);
    // On a selected fixture, sub-fixture or product, whose rows are shaded.
    explicit SetPercent(CCubeCell* pCell);
    ~SetPercent() override;

    long GetPlanogramId() const { return m_lPlanogramId; }
    int GetOpenMode() const { return m_nOpenMode; }
    int GetView() const { return m_nView; }
    CTessGridWnd* GetGrid() const { return m_pGrid; }
    RowData* GetRow(ROWCOL row) const;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    afx_msg void OnChkSummaryDetail();
    afx_msg void OnSelchangeLbList();
    afx_msg void OnDblclkLbList();
    afx_msg LRESULT OnValidate(WPARAM wParam, LPARAM lParam);
    afx_msg void OnBtnOk();
    afx_msg void OnBtnCancel();
    afx_msg void OnBtnQmatrix();
    DECLARE_MESSAGE_MAP()

private:
    void SetUpGrid();
    void Fill_Grid();
    // The container's presentation entries into the row; the index of the current entry, or
    // -1 when it is not among them.
    int GetAllPresentationModes(long containerKey, long attribute912, long attribute910, long currentEntry,
                                RowData* pRow, int containerLevel);
    int ShowNewProduct(const CCubeCell* pContainer, TreeData* pTree);
    // Whether the product's merchandise type (of its master, or of its merchandise row with
    // SEPARATE_MERCH_TABLE) is "Softlines".
    bool IsSoftlines(const CCubeCell* pProduct) const;
    // The row of a placed product when it is soft-lines.
    void ShowLoadedProduct(const CCubeCell* pProduct, const CCubeCell* pContainer, TreeData* pTree, long fixtureId);
    int GetFacings(const CCubeCell* pProduct, long& count);
    void ShowDetail();
    void ShareNewRows();
    void FreeMemory();
    // The detail rows and their entries are released; the grid and list box are emptied.
    void ClearRows();
    // The summary rows go and the detail columns come back in their order.
    void RemoveSummary();
    void RestoreDetailColumns();
    void BuildSummary();
    void DeleteSummary();
    ROWCOL AppendRow();

    // Edits (the share-mode rules and the write-back).
    void SetMode(const CCubeCell* pContainer, int level);
    void SetAutoPercent(const CCubeCell* pContainer, int level);
    // Writes the container's share mode through a request on the document; false when refused.
    bool WriteShareMode(const CCubeCell* pContainer, const char* mode);
    void WriteRow(ROWCOL row, const CCubeCell* pPlanogram);
    const CCubeCell* LoadCell(int level, long id) const;
    float Percent(ROWCOL row);
    long Quantity(const RowData& data, ROWCOL row, float percent);
    void SetPercentText(ROWCOL row, float percent);
    bool IsContainerRow(const RowData& data, const TreeData& tree) const;

    CCubeDoc* m_pDoc = nullptr;
    CLorvantiDb* m_pDb = nullptr;
    CTessGridWnd* m_pGrid = nullptr;  // the window of control 20981; it deletes itself
    CListBox m_List;
    long m_lPlanogramId = 0;
    int m_nOpenMode = 0;  // 1 new product, 2 on a fixture, 3 a sub-fixture, 4 a product
    int m_nView = 1;      // 1 detail, 2 summary
    CCubeCell* m_pCell = nullptr;
    CDWordArray m_FixtureFilter;
    CDWordArray m_SubFixtureFilter;
    CLayout* m_pView = nullptr;  // the view the product was dropped on (new-product mode)
    CMapWordToOb m_MerchLookup;  // merchandise type code to its description (CDV)
    std::map<long, std::unique_ptr<SummaryData>> m_Summary;
    // The entries of containers of type 5, which the list does not show but their rows use.
    std::vector<std::unique_ptr<TreeData>> m_HiddenTrees;
    CString m_strFacingChoices = "X\nY\nZ";
    // The entries a query found for a container master, level and pair of product attributes:
    // the rows of one fill ask the same few questions many times.
    struct Entries {
        CString choiceList;
        long keys[RowData::kMaxEntries] = {};
        long quantities[RowData::kMaxEntries] = {};
        int count = 0;
    };
    std::map<std::tuple<long, long, long, int>, Entries> m_EntryCache;
    // The query of a container's entries, in the order of their default flags; false after
    // its error message.
    bool ReadPresentationModes(long containerKey, long attribute912, long attribute910, int containerLevel,
                               Entries& entries);
};
