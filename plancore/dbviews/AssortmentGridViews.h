// The product grids of an assortment at level 10, both read-only: the BPT assortment layout
// plan (CBptAssortmentGridView), the products of a BPT's assortment in the BPT's merchandise
// with their placement on the BPT, and the sub-assortment grid (CSubAssortmentGridView), the
// products an assortment plan gives a planogram location with their plan, tree node, master
// and placed rows. Both shade the rows placed on the planogram, group them into subtotal
// lines by the first sort key, drag copies of their rows, and open the planograms holding the
// chosen rows' products from a context menu (View Planogram), selecting the products there
// (Find Product).
#pragma once

#include "dbviews/DbGridView.h"

#include "GridSubTotals.h"
#include "Plane.h"

#include <functional>
#include <map>
#include <set>
#include <memory>
#include <vector>

class CBookmark;
class CCubeCell;
class CLayout;
class CMapField;
class CProductList;
class CCellListItem;
class CData;
class CDataDef;

// A planogram location holding a product of a grid row: its id and two texts of its cell
// (the code, field 67, and the name, field 2704).
class CPlanogram : public CObject {
public:
    CPlanogram(long id, const CString& code, const CString& name) : m_lId(id), m_strFirst(code), m_strSecond(name) {}
    long m_lId;
    CString m_strFirst;
    CString m_strSecond;
};

// The planogram location's record (its code and name); null when it has none.
std::unique_ptr<CPlanogram> ReadPlanogram(long planogramId);

// The open layout view showing the planogram location; null when none is open.
CLayout* FindLayoutOfPlanogram(long planogramId);

// What both grids share: the records' lines with the placed rows grey and the planogram-name
// column, the subtotal lines, the format dialog's switches, the bars, the update hints, the
// context menu of a data row and what its commands open and select.
class CAssortmentGridBase : public CDbGridView {
    DECLARE_DYNAMIC(CAssortmentGridBase)
public:
    CAssortmentGridBase();
    ~CAssortmentGridBase() override;

    // --- What each grid supplies -----------------------------------------------------
    // The n-th record (from 1) in the grid's order; null outside the records.
    virtual const CCubeCell* GetCubeCell(DWORD n) = 0;
    // The planogram holding a record's product, by the record's placement key (field 2001);
    // null when none is listed.
    virtual CPlanogram* PlanogramOfRecord(const CCubeCell& record);
    // Fills the planogram-name map before the records are loaded.
    virtual void GetPlanogramNameList() {}
    // The record's product key field for Find Product.
    virtual WORD ProductKeyField() const = 0;
    // The context menu's strings (View Planogram, Find Product).
    virtual UINT ViewPlanogramStringId() const = 0;
    virtual UINT FindProductStringId() const = 0;
    // The approval and assignment questions of an editable planogram: Yes goes on.
    virtual BOOL AskApproved() = 0;
    virtual BOOL AskAssigned() = 0;
    // The tool bar's bitmap and text (string ids); the legend's owner name.
    virtual UINT ToolBarBitmapId() const = 0;
    virtual UINT ToolBarTextStringId() const = 0;
    virtual const char* LegendOwnerName() const = 0;
    // The last field definition shows the planogram's name (the sub-assortment grid's
    // "POG Name" column).
    virtual BOOL HasPlanogramColumn() const { return FALSE; }

    // --- Loading (AssortmentGridLoad.cpp) ----------------------------------------------
    // The records with their subtotal lines when subtotals are on and the layout has a sort
    // key, otherwise the records and the totals line.
    void LoadData(int nMode = 0) override;
    void LoadDataWithSubTotals();
    void LoadRecordLine(ROWCOL record, const CCubeCell& cell, int fieldCount) override;
    // Appends a summary line: the totals ("Totals") or a group's ("SubTotal").
    void InsertSubTotal(const CGridSummaryArray& sums, int isTotal, const CDV* pKey, int groupStart);
    BOOL IsSummaryRow(const int& record);
    // The record index (from 0) of a grid line; -1 for a summary line.
    int MapGridRowtoPlaneIndex(int row);
    // Summary only hides the record lines (bShowAll shows them all again).
    void OnViewSummary(BOOL bShowAll);
    void ClearSubTotals();
    void ClearCellItemData();
    BOOL GetRecordNumber(ROWCOL record, long& number) override;
    // A placed record (field 2001 above 0): its line grey and read-only.
    static BOOL IsPlacedRecord(const CCubeCell& record);

    // --- Commands shared (AssortmentGridCommands.cpp) --------------------------------------
    BOOL CreateToolBar() override;
    // Hint 1017 reloads; the highlight set's id brings the set again; nothing else.
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
    BOOL OnRButtonClickedRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt) override;
    // Summary lines are never dragged; a record line offers a copy of its row.
    const CCubeCell* DragRecord(ROWCOL record) override;
    // 1 when planograms of the selected records (else of the row) were listed.
    long GetPogLocID(DWORD row);
    void DoOpenPog();
    BOOL GetReadOnlyStatus(long planogramId);
    // Selects the layout's products (level 10) under the cell whose field 2006 is the key.
    void traverse(CCubeCell* pParent, const CMapField* pField, CLayout* pLayout, CString& key);
    // The subtotal switches of the format dialog.
    void OnFormatGrid();
    // The view's state from a bookmark: its grid set, saved filter, highlight set and switches.
    virtual void ApplyBookMark(CBookmark* pBookmark);

    BOOL m_bSubTotals = FALSE;
    BOOL m_bSummaryOnly = FALSE;
    DWORD m_nMenuRow = 0;
    CString m_strTitle;
    std::vector<CPlanogram*> m_PogsToOpen;  // not owned
    CGridSubTotals m_SubTotalMap;
    std::vector<std::unique_ptr<CCellListItem>> m_SubTotalItems;  // of the summary cells

protected:
    // The selected record lines (row 0 and summary lines left out), else the given one.
    std::vector<ROWCOL> ChosenRecordLines(DWORD row);
    // One reload of the view's records (a new select or the in-memory filter and sort).
    virtual void ReloadRecords() = 0;
    // The caption (built once, kept until a new definition).
    virtual void SetTitle() = 0;
    // Everything the view reads for its definition, as at opening.
    virtual void ReadDefinitionRecords() = 0;
    // After a new definition: the caption built again, the records read again, the grid
    // loaded and redrawn.
    void ReloadForDefinition();
    // The document's n-th record (from 1); null outside its records.
    const CCubeCell* DocumentRecord(DWORD n);
    afx_msg void OnViewPlanogram();
    afx_msg void OnFindProduct();
    afx_msg void OnRedraw();
    DECLARE_MESSAGE_MAP()

private:
    // Opens the planogram as View Planogram does; FALSE after a No.
    BOOL OpenPlanogram(const CPlanogram& planogram);
};

// The BPT assortment and planogram location a BPT grid shows.
struct BptAssortDef {
    long AssortmentID = 0;
    long PlanogramLocationID = 0;
};

class CBptAssortmentGridView : public CAssortmentGridBase {
    DECLARE_DYNCREATE(CBptAssortmentGridView)
public:
    CBptAssortmentGridView();
    ~CBptAssortmentGridView() override;

    // Stores the definition the next created or reinitialised view shows.
    static void SetBptAssortmentId(BptAssortDef def) { m_lBptAssortmentIdStatic = def; }
    long GetSubAssortmentID() const { return m_lBptAssortmentId; }
    long GetPlanogramLocationID() const { return m_lPlanogramLocationId; }
    // Reloads for the definition stored.
    void ReInitialize();
    // Marks the open layout's placed products of the sub-assortment (of the view's planogram
    // location; of any of the sub-assortment's when that is 0) that match its SKUs: the SKU's
    // and its master assortment row's shared attributes and the match mark (22096 = 1) in one
    // request on the global document, the planner's to undo. A SKU or placed product the
    // documents do not hold changes nothing; a missing master assortment row is skipped. The
    // number of products matched, -1 when nothing was written.
    int GetMatchedProducts(CDatabaseDoc* pDocument, CLayout* pLayout);

    DbGridCfgType GetCfgMgrType() const override { return 65; }
    DbGridCfgType GetHighlightSetType() const override { return 66; }
    DWORD GetFilterEntityMask() const override;
    BOOL HasEditRight() const override { return FALSE; }
    BOOL AsksFilterAtOpening() const override { return FALSE; }
    BOOL ShowsTotalsAtStart() const override { return TRUE; }
    BOOL DrawsTotals() const override { return m_bShowTotals; }
    int HeaderColumnWidth() const override { return m_bShowTotals ? 60 : 40; }
    const char* GetBarStateKey() const override { return "BptAssortmentToolbars"; }
    UINT ToolBarBitmapId() const override { return 492; }
    UINT ToolBarTextStringId() const override { return 4027; }
    const char* LegendOwnerName() const override { return "CPogBaseView"; }
    // The product master's id: the BPT select reads no sub-assortment SKU, whose product key
    // (28044) its rows therefore never hold.
    WORD ProductKeyField() const override { return 1001; }
    UINT ViewPlanogramStringId() const override { return 55107; }
    UINT FindProductStringId() const override { return 55108; }
    BOOL AskApproved() override;
    BOOL AskAssigned() override;

    // The BPT's conditions added to the filter for the document's select, then taken out.
    void SetFilter(CFilterExp& filter) override;
    // The select with the BPT join values published (cleared however it ends), no row limit.
    int SelectSorted(CViewCfg& cfg) override;
    const CCubeCell* GetCubeCell(DWORD n) override;
    // The records placed on the planogram location list it.
    CPlanogram* PlanogramOfRecord(const CCubeCell& record) override;
    void GetPlanogramNameList() override;
    // The caption: string 51708 followed by 55106.
    void SetTitle() override;
    void OnInitialUpdate() override;
    void OnViewRefresh() override;
    void SetSubAssortmentValues();
    void ResetSubAssortmentValues();
    // Field 2001 added to the layout's view of fields (the product's placement).
    void AddHiddenFieldsForJoin();
    void ApplyBookMark(CBookmark* pBookmark) override;

    static BptAssortDef m_lBptAssortmentIdStatic;
    long m_lBptAssortmentId = 0;
    long m_lPlanogramLocationId = 0;
    BOOL m_bNoBptRecord = FALSE;  // the location has no BPT record: the grid stays empty

protected:
    void ReloadRecords() override;
    void ReadDefinitionRecords() override;
    DECLARE_MESSAGE_MAP()

private:
    std::unique_ptr<CPlanogram> m_pPlanogram;  // the planogram location itself, once read
};

// The sub-assortment shown: ten 32-bit values.
struct SubAssortDef {
    long SubAssortmentID = 0;
    long PlanogramLocationID = 0;
    long LocationID = 0;
    long LocationLevel = 0;
    long ApplyToLayout = 0;
    long MerchLevel = 0;
    long TimeID = 0;
    long TimeLevel = 0;
    long ProductType = 0;  // the first character in the low byte
    long AutoModResultID = 0;
};

// The sub-assortment grid. Plan mode ("product version" 5.2 on): the plan rows, their tree
// nodes and master products read through product lists, one row per master product (and per
// further placed row of it) linking them with the placed product row, filtered and sorted in
// memory. List mode (before 5.2): the document's select of the sub-assortment's SKUs, one row
// per placed copy of a SKU's product group (copies of the SKU's row for the second and later),
// one for a SKU not placed.
class CSubAssortmentGridView : public CAssortmentGridBase {
    DECLARE_DYNCREATE(CSubAssortmentGridView)
public:
    CSubAssortmentGridView();
    ~CSubAssortmentGridView() override;

    static void SetSubAssortmentId(SubAssortDef def) { m_SubAssortmentStatic = def; }
    SubAssortDef GetSubAssortmentDef() const { return m_SubAssortDef; }
    long GetSubAssortmentID() const { return m_SubAssortDef.SubAssortmentID; }
    long GetPlanogramLocationID() const { return m_SubAssortDef.PlanogramLocationID; }
    CPlane& GetAssortmentPlane() { return m_AssortmentPlane; }
    HL_TYPE GetCurrentLevel() const { return m_nLevel; }
    // The rows of the display plane.
    long GetCount(int unused = 0);
    const CCubeCell* GetCubeCell(DWORD n) override;
    // Reloads for the definition stored.
    void ReInitialize();
    // Marks the open layout's placed products of the sub-assortment (of the view's planogram
    // location; of any of the sub-assortment's when that is 0) that match its SKUs: the SKU's
    // and its master assortment row's shared attributes and the match mark (22096 = 1) in one
    // request on the global document, the planner's to undo. A SKU or placed product the
    // documents do not hold changes nothing; a missing master assortment row is skipped. The
    // number of products matched, -1 when nothing was written.
    int GetMatchedProducts(CDatabaseDoc* pDocument, CLayout* pLayout);

    DbGridCfgType GetCfgMgrType() const override { return 60; }
    DbGridCfgType GetHighlightSetType() const override { return 61; }
    DWORD GetFilterEntityMask() const override { return m_bPlanMode ? 0x800987 : 0x830007; }
    // Plan mode: the product fields of level 10, the plan fields but for the shares and
    // variances of column type 3 ("Sales Mix%"), and below the SKU level the tree fields of
    // the tree level, sorted by name. List mode: null, the level's own.
    CFldList* CreateOfferedFieldList() override;
    BOOL HasEditRight() const override { return FALSE; }
    BOOL AsksFilterAtOpening() const override { return FALSE; }
    BOOL ShowsTotalsAtStart() const override { return TRUE; }
    BOOL DrawsTotals() const override { return m_bShowTotals; }
    int HeaderColumnWidth() const override { return m_bShowTotals ? 60 : 40; }
    const char* GetBarStateKey() const override { return "SubAssortmentToolbars"; }
    UINT ToolBarBitmapId() const override { return 470; }
    UINT ToolBarTextStringId() const override { return 4032; }
    const char* LegendOwnerName() const override { return "CSubAssortmentGridView"; }
    WORD ProductKeyField() const override { return 1001; }
    UINT ViewPlanogramStringId() const override { return 55172; }
    UINT FindProductStringId() const override { return 55173; }
    BOOL AskApproved() override;
    BOOL AskAssigned() override;
    BOOL HasPlanogramColumn() const override { return TRUE; }

    // --- Loading (SubAssortmentLoad.cpp) ---------------------------------------------------
    bool LoadPlanCells();
    bool LoadTreeMasterCells();
    void LoadMasterCells();
    // The plan rows that have no master product get one, for a user who may edit the product
    // master, in one pass and one transaction (tree level 20: the product-merchandise row of a
    // product of the master; 11 to 19: a placeholder product with its product-merchandise and
    // category rows); then the master products are read again once, and rows still without
    // one are reported. True when rows were written.
    bool InsertMerchData(const std::vector<const CCubeCell*>& planRows);
    bool InsertMasterData(const std::vector<const CCubeCell*>& planRows);
    // The merchandise kind (merch_lkup) of the plan rows' products in the product master.
    void GetMasterMerchLkup(const std::vector<const CCubeCell*>& planRows);
    // The category row of the tree node's path: its id, a new row (queued in rows) when there is
    // none; 0 when the node is null.
    long GetLv10CatId(const CCubeCell* pTreeNode, CDataDef& def, std::vector<std::unique_ptr<CData>>& rows);
    // The master products of the plan rows read again; the plan rows without one.
    std::vector<const CCubeCell*> ReadMasterCells();
    // The plan rows without master product (count) reported once; refused: the user may not
    // add products.
    static void ReportUnmatched(long count, bool refused);
    // Whether the user may add products to the product master (the edit right of level 10).
    static bool MayAddMasterRecords();
    std::map<long, long> m_MerchLkupMap;  // product id -> merch_lkup
    // The tree node -> product pairs of the placeholder products (owned).
    std::vector<std::unique_ptr<CObject>> m_SharedAttributes;
    // The plan rows found without master product by the last read (their count).
    long m_lUnmatchedPlanRows = 0;
    void LoadProductCells();
    void BuildProductMap();
    void ApplyFilterAndSort();
    // The ids of the grid's master products that meet the conditions (product-master
    // statements), read from the database.
    std::set<long> MastersMeeting(const CFilterExp& conditions);
    // The filter a new grid was opened with (its opener's) becomes its level's filter.
    void InitLevelFilter() override;
    // The plan, tree and product load of the definition (list mode: the document's select
    // and its rows), then the display plane.
    void LoadAll();
    // List mode: the document's rows copied in order as the master products (keys count - 1
    // down to 0), the previous ones unlinked and deleted.
    void CopyDocumentRows();
    // List mode: the master products and their extra copies unlinked from their product rows.
    void UnlinkListRows();
    // List mode: the rows of the assortment plane, one per product row of a SKU's group.
    void BuildListRows();
    // Five panes: pane 1 the plane name (list mode) or "SubAssortment" (plan mode).
    BOOL CreateStatusBar() override;
    void SetPlaneTypeMsg() override;
    // A dragged list-mode row goes without its product row.
    void TrimDragCopy(CCubeCell& copy) override;
    // List mode: the sub-assortment's conditions added for the document's select.
    void SetFilter(CFilterExp& filter) override;
    int SelectSorted(CViewCfg& cfg) override;
    void GetPlanogramNameList() override;
    CPlanogram* PlanogramOfRecord(const CCubeCell& record) override;
    // The "POG Name" field definition appended (bAdd) or every one removed.
    void AddPlanogramField(BOOL bAdd);
    void SetSubAssortmentValues();
    void ResetSubAssortmentValues();
    void AddHiddenFieldsForJoin();
    void SetTitle() override;
    void GetLocTimeNames(CString& location, CString& time);
    bool IsValidClusterLevel(long level) const;
    int TreeLevel() const;

    void OnInitialUpdate() override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    void OnViewRefresh() override;
    void Reselect() override;
    const CCubeCell* FirstGridRecord() override;
    const CCubeCell* NextGridRecord() override;
    void ApplyBookMark(CBookmark* pBookmark) override;

    static SubAssortDef m_SubAssortmentStatic;
    SubAssortDef m_SubAssortDef;
    BOOL m_bPlanMode = FALSE;
    BOOL m_bVersion61 = FALSE;
    HL_TYPE m_nPlanLevel = static_cast<HL_TYPE>(1);
    WORD m_wSubAssortFieldId = 0, m_wMerchIdFieldId = 0, m_wMerchLevelFieldId = 0, m_wLocationFieldId = 0,
         m_wLocationLevelFieldId = 0, m_wTimeFieldId = 0, m_wTimeLevelFieldId = 0;
    std::map<long, std::unique_ptr<CCubeCell>> m_PlanCellMap;    // merchandise id -> plan row copy
    std::map<long, std::unique_ptr<CCubeCell>> m_TreeCellMap;    // node key -> tree node copy
    std::map<long, std::unique_ptr<CCubeCell>> m_MasterCellMap;  // product id -> master copy
    std::map<long, CCubeCell*> m_ProductCellMap;                 // placement key -> product row
    // List mode: group key (field 32001) -> the product rows of the group, in their order.
    std::map<long, std::vector<CCubeCell*>> m_ProductGroupMap;
    // List mode: further copies of master products, one per extra product row of its group.
    std::vector<std::unique_ptr<CCubeCell>> m_ExtraCopies;
    std::vector<std::unique_ptr<CCubeCell>> m_OwnedProductCells; // the copies among them
    std::map<long, std::unique_ptr<CPlanogram>> m_PlanogramMap;  // placement key -> planogram
    std::vector<std::unique_ptr<CCubeCell>> m_AssortmentRows;    // plan mode: the rows built
    CPlane m_AssortmentPlane;
    CPlane m_ViewPlane;
    CProductList* m_pPlanList = nullptr;
    CProductList* m_pMasterList = nullptr;
    CProductList* m_pTreeList = nullptr;
    CProductList* m_pProductList = nullptr;
    BOOL m_bLayoutCells = FALSE;
    BOOL m_bLoaded = FALSE;
    // The conditions of the last master select (their IN lists), for the trace and tests.
    std::vector<CString> m_lastMasterConditions;

protected:
    void ReloadRecords() override;
    void ReadDefinitionRecords() override;
    DECLARE_MESSAGE_MAP()

private:
    void ClearRows();
    POSITION m_recordPos = nullptr;
};
