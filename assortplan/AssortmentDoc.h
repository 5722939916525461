// CAssortmentDoc: the document of one assortment plan or one standalone clustering plan, a
// database document. Every step window of the plan's frame is one of its views and reads its
// members: which plan is open and whether it may be changed, the plan's scope, the settings
// of the two clustering axes, the planes of plan and cluster headers and the lookups of
// assortment types and merchants. It saves the plan by asking each step view to save its part,
// runs the procedures that build and copy a plan's rows, keeps the user's cluster colours, and
// gives back the plan's record lock when it goes.
#pragma once

#include "dbviews/DatabaseDoc.h"
#include "shell/SPXMultiDocTemplate.h"

#include "HierarchyLevel.h"
#include "workflow/IdText.h"

#include "afxcoll.h"

#include <vector>

class CAxisGroupCells;
class CAxisStoreList;
class CCellCursor;
class CCubeCell;
class CFilterExp;
class CGridCfg;
class CGridSet;
class CPlane;
class CProductList;
class CSubAssortmentSet;
class CViewCfg;


// What a step window of the plan's frame does for the document and the frame. The frame and
// the document find the step windows by this interface; a window without it takes no part.
class CAssortStep {
public:
    virtual ~CAssortStep() = default;
    // Saves the step's part of the plan: 1 saved (or nothing to save), 0 failed.
    virtual int SaveStep() { return 1; }
    // The step's own check before the frame moves on from it; FALSE keeps the plan there.
    virtual BOOL ValidateStep() { return TRUE; }
    // Whether the step holds changes of its own not yet saved, which the frame asks about
    // before it moves on.
    virtual BOOL HasStepChanges() { return FALSE; }
    // Gives up the current cell, so that an edit in it is stored (before every step change,
    // save, copy and close).
    virtual void ResetCurrentCell() {}
};

// The settings and lists of one clustering axis.
struct AXIS_SETTINGS {
    CString BreakType;            // "D", "G", "P"; empty: the axis is not used
    double DevPercentage = 0.0;
    int NumGroups = 1;
    HL_TYPE Level = HL_NONE;      // 4 (stores) to 7
    long LevelEntryId = 1;        // levels 5 to 7: the master entry whose rows the axis counts
    WORD KpiField = 0;
    CGridCfg* pGridCfg = nullptr;  // taken from pGridSet
    CGridSet* pGridSet = nullptr;  // owned
    int GridSetType = 23;
    CWnd* pGroupsGrid = nullptr;   // the axis form's groups grid; not owned
    CAxisGroupCells* pGroupCells = nullptr;  // the cells of that grid grouping uses; not owned
    CProductList* pLocations = nullptr;       // owned
    CProductList* pLocationKpiRows = nullptr;  // owned
    CProductList* pMarketKpiRows = nullptr;    // owned
    CString GridHeading;
};

// The plans' level and entity in the cube, and the assortment module in the record locks.
inline constexpr HL_TYPE kPlanLevel = static_cast<HL_TYPE>(10);
inline constexpr DWORD kPlanEntity = 0x100000;
inline constexpr int kPlanModule = 9;

class CAssortmentDoc : public CDatabaseDoc, public CClusterOpened {
    DECLARE_DYNCREATE(CAssortmentDoc)
public:
    CAssortmentDoc();
    ~CAssortmentDoc() override;

    // Called by the clustering template before it makes the frame.
    void SetOpenedByCluster() override { m_bCluster = 1; }

    BOOL OnNewDocument() override;
    // Before closing: with unsaved changes asks "Do you want to save changes to database?"
    // (Yes, No, Cancel). FALSE for Cancel, and after a Yes whose save failed (the changes are
    // kept); TRUE otherwise.
    BOOL SaveModified() override;
    // Saves the plan: each step view of the document, in view order, saves its part until one
    // fails. 0 without an open plan (nothing written) or when a step failed; the modified
    // flag is cleared only when every step saved.
    virtual int OnSaveDocument(const CString& path);
    // The document's modified flag and the main window's unsaved-plan mark (which keeps the
    // application's Save enabled).
    virtual void SetDocModifiedFlag(int bModified);

    // 1 when the open plan is read-only for this user: opened read-only, or no module right.
    int GetAccessFlag() const { return (m_AccessFlag || m_UserRightsFlag) ? 1 : 0; }
    void SetAccessFlag(int flag) { m_AccessFlag = flag; }
    void SetUserRightsFlag(int flag) { m_UserRightsFlag = flag; }
    int GetUserRightsFlag() const { return m_UserRightsFlag; }

    // The plan header cell of m_pAssortmentPlane whose key (938) is m_AssortmentId; null.
    CCubeCell* FindAssortmentRecord() const;
    // The cluster header cell of m_pClusterPlane whose key is m_ClusterId; null.
    CCubeCell* FindClusterRecord() const;

    CCubeCell* CreateNewCell(HL_TYPE level, DWORD entity);
    // Frees the list's elements (plain heap blocks) and empties it.
    static void ClearList(CPtrList* pList);
    void ClearCatList();
    // Deletes the forecast lines and empties the list.
    void ClearForecastList();
    // Opens m_pTypeCursor over the assortment type table.
    void LoadAssortmentTypes();
    void LoadColorList();
    void SaveColorList();
    // The number of a displayed amount: ",", "$" and the pound sign dropped; 0 when none.
    static double TrimStringAndConvert(const CString& text);

    // The master assortment procedure of the plan's type ("{ CALL
    // tsydata.p_lv10spx_sku_soft(?,?)}" for a softline type, "..._hard" otherwise) with the
    // plan and the option (1 generate, 3 update new, 4 update new and rebuild history, 5 the
    // type changed). FALSE, after "Error: <driver text>", when it could not run.
    BOOL OnExecuteCrMastAsstProcedure(int option);
    // Copies this plan's rows to the new plan (p_copy_assortment). FALSE after the error.
    BOOL OnExecuteCopyProcedure(long newId);

    // Takes the plan's record lock (module 9) for the user; the document gives back only a
    // lock it took itself. FALSE when another user holds it or it could not be taken.
    BOOL TakeLock(long planId);
    // Gives back the lock this document took, if any.
    void ReleaseLock();
    long GetLockedId() const { return m_lLockedId; }

    // Builds the plan's stores of the flagged axes (the list made on first use, or the axes'
    // cells released and read again) with their location and market KPI cells. FALSE, after
    // a message, when the plan's stores could not be read.
    BOOL BuildCubeCell(int x, int y);
    // Every location of the level in the plan's store filter becomes a store when the list
    // lacks it (unless bAddStores is FALSE); the axis (1 X, 0 Y) takes a copy of its location
    // cell.
    BOOL AddNoSaleStores(int x, HL_TYPE level, BOOL bAddStores = TRUE);
    // The location cells hold only the fields in use: the keys, the ancestors, code and name,
    // the axes' KPI and whatever has been asked of a store. A store asked for another location
    // or master field of an axis level makes every store read its location cells again with
    // it; TRUE when it did.
    BOOL EnsureStoreField(WORD fieldId);
    // The market fields the stores' KPI cells hold: keys, counts, the axes' KPI, those asked of
    // a store, and the inputs of the calculated ones.
    void MarketFieldsInUse(CViewCfg& cfg) const;
    // The stores' location and market KPI cells of the flagged axes; a store without market
    // rows gets empty ones.
    BOOL LoadStoreKpis(int x, int y);
    // A market field asked of a store that its KPI cells lack: every store's KPI cells are read
    // again with it.
    BOOL EnsureMarketField(WORD fieldId);
    // The axis's level entry and the plan's scope locations as conditions on locations of the
    // level.
    void GetStoreFilter(CFilterExp& filter, HL_TYPE level, int x) const;
    // The plan's history periods, categories and merchandise level as IN lists of a market
    // financials list; qualify names the merchandise column by its table.
    void GetMFincFilter(CProductList& list, int qualify) const;
    // The plan's stores as an IN list of a market financials list.
    void AddStoreInClause(CProductList& list) const;

    // The colour of cluster cell k: table entry k + 1. Cells beyond the table get colours of
    // their own for the process (not kept in the preferences).
    static COLORREF ClusterColor(int cell);
    static void SetClusterColor(int cell, COLORREF colour);

    // Back to the constructor's state of the plan-dependent members (the workflow returned
    // to its first step): axis settings (grid set and configuration kept) and lists.
    void ResetStepData();

    int m_AccessFlag = 0;
    int m_UserRightsFlag = 0;
    int m_bCluster = 0;  // 1: a standalone clustering plan
    long m_AssortmentId = 0;
    long m_ClusterId = 0;
    CString m_AssortmentCode;
    long m_Version = 0;
    CCellCursor* m_pTypeCursor = nullptr;  // owned
    long m_AssortmentType = 0;
    int m_TypeTable = 0;
    CString m_TypeName;
    int m_bGroupsChanging = 0;
    long m_MerchLevel = 0;
    long m_ScopeLevel = 0;
    int m_bCategoryChanged = 0;
    CPtrList* m_pCategoryList = nullptr;   // of CIdText; owned
    // The scope form's selections (of long), borrowed; the form clears them when they change.
    CPtrList* m_pPlanPeriods = nullptr;
    CPtrList* m_pHistoryPeriods = nullptr;
    CPtrList* m_pScopeLocations = nullptr;  // of location level m_ScopeLevel
    int m_bMasterPlaneLoaded = 0;
    const CPlane* m_pMasterPlane = nullptr;  // borrowed
    // Set when the master assortment grid moved SKUs between its buckets; the sub-assortment
    // grids read it (and clear it) when they reload.
    int m_bMasterChanged = 0;
    // Set where the plan's lower rows went: the master assortment grid steps its SKUs' control
    // levels back at its next start.
    int m_bRecheckControlLevels = 0;
    // Set when the scope's save dropped the plan's master assortment rows: the master
    // assortment grid reads them again.
    int m_bReloadMaster = 0;
    // The forecast lines (CForecastItem) the forecast dialog leaves for the master assortment
    // grid, which applies and deletes them.
    CPtrList m_ForecastList;
    CCellCursor* m_pSetupCursor = nullptr;   // the merchants; owned
    const CPlane* m_pAssortmentPlane = nullptr;  // borrowed
    const CPlane* m_pClusterPlane = nullptr;     // borrowed
    AXIS_SETTINGS m_XAxis;
    AXIS_SETTINGS m_YAxis;
    CAxisStoreList* m_pStoreList = nullptr;  // null until BuildCubeCell; owned
    std::vector<WORD> m_StoreFields;  // the location, master and market fields asked of stores
    // The plan's sub-assortments; owned, made with the document and made afresh when the
    // frame drops its step windows.
    CSubAssortmentSet* m_pSubAssortmentSet = nullptr;
    // The plan's sub-assortments are to go (an axis's number of groups changed), and the
    // question before that is not to be asked.
    int m_bSubAssortmentsDiscarded = 0;
    int m_bNoSubAssortmentQuestion = 0;
    CFrameWnd* m_pFrame = nullptr;  // the plan's frame; set by the frame

    // Entry 0 the button face, 1 to 10 the cluster colours (0x00BBGGRR); shared by all plans.
    static COLORREF m_ColorList[11];

private:
    // The procedure with two bound numbers; FALSE after the error box.
    BOOL RunProcedure(LPCTSTR lpszCall, long first, long second, BOOL bStateOnFirst);
    // The header's update stamp as the database holds it after the records procedure set it.
    void KeepHeaderUpdateStamp();
    static void ClearAxisLists(AXIS_SETTINGS& axis);
    // The axis's grid set given back (its layout goes with it).
    static void ReleaseGridSet(AXIS_SETTINGS& axis);

    long m_lLockedId = 0;  // the plan whose lock this document took
};
