// CMainFrame: the application's one MDI main window. It owns the main tool bar and status
// bar, keeps the window's placement in the registry, holds the user's module rights and the
// integration object that takes the custom commands, and answers the private messages the
// libraries send to the main window. Its message map opens the views and managers.
#pragma once

#include "afxext.h"
#include "afxtempl.h"
#include "afxwin.h"

#include "SectionContext.h"

#include "HierarchyLevel.h"

#include <vector>

class CCubeCell;
class CCubeDoc;
class CData;
class CLocLocCell;
class CReport;
class CSegmentTemplateMgr;
class CTSAccess;
class CTsyIntApi;

class CMainFrame : public CMDIFrameWnd, public CSectionContext {
    DECLARE_DYNCREATE(CMainFrame)
public:
    // Makes the rights and integration objects.
    CMainFrame();
    // Frees what it owns and writes the forced attach choice to FORCED_ATTACH_CHOICE.
    ~CMainFrame() override;

    CStatusBar* GetStatusBar() { return &m_wndStatusBar; }
    CToolBar* GetToolBar() const { return m_pToolBar; }
    CTSAccess* GetAccess() const { return m_pAccess; }
    CTsyIntApi* GetIntApi() const { return m_pIntApi; }
    // The forced attach choice: 1 open shelf, 2 pegboard.
    int GetAttachType() const { return m_nAttachType; }
    void SetAttachType(int type) { m_nAttachType = type; }
    void SetCurrentLayoutAttachType(int type) { m_nLayoutAttachType = type; }
    int GetCurrentLayoutAttachType() const { return m_nLayoutAttachType; }

    // The last section context of the value lookup.
    CCubeCell* GetContextCell() const override { return m_pCurrentSectionCell; }

    // Carries an approval change of the assignment into the automation results of its related
    // merchandise in the automation period of its planned set date, when AUTO_CASCADE_APPROVE
    // is on. Keeps no state, so it needs no frame. A database error of the assignment or period
    // query is reported and raised again (CDBException).
    static void CascadeApprove(long lPogMasterId, bool bApprove);

    // Copies the store assignments of the source planogram to the target with the user id
    // and version: one new master row per assignment whose store is open today, planned for
    // today, not started, approved or applied; all rows in one transaction (none on a failure,
    // which is shown). A database error of the reading shows its text and copies nothing.
    static void CopyAssignments(long sourcePogId, long targetPogId, const CString& userId, int version);
    // Whether the store of the planogram master row is closed on the day: its close date on or
    // before it. 1 also when it cannot be told (unknown store, database error shown).
    static BOOL IsStoreClosed(CData* pMasterRow, CTime date);

    // The copies of linked fixtures during one section copy (AddChildObjects).
    struct LinkGroups;
    // A copy of the cell on the global document (a section asks for the copy's ID or version)
    // with, for a location cell, its children down to the sub-fixtures, or the products too
    // with the flag; the copy becomes a model planogram of no store. Null when the copy was
    // cancelled or refused.
    static CCubeCell* AddObject(const CCubeCell* pCell, int withProducts);
    // Copies the children of the source under the target, each with its own children, down to
    // the deepest level; unplaced products (status 5) stay behind. Copied pegboards and peg
    // bars of one link group end up linked to the copy of the group's head. Groups null for
    // the outermost call. 1 when every copy was applied; a refused copy does not stop the rest.
    static int AddChildObjects(const CCubeCell* pSource, const CCubeCell* pTarget, HL_TYPE deepest,
                               LinkGroups* pGroups);

    // The automation layer of the merchandise level, time period key and time level: the
    // value of AUTO_MERCH_SINGLE_LAYER when it is 1 or more, else the id of the first layer of
    // the application's list with the period key and time level, and with the merchandise
    // level too when AUTO_MERCH_LEVEL_LOW equals AUTO_MERCH_LEVEL_HIGH. 0 when none matches
    // (layer then holds the last layer's id).
    static BOOL GetLayer(long merchLevel, long timePeriodKey, int timeLevel, int& layer);
    // The current automation layer: AUTO_MERCH_SINGLE_LAYER when 1 or more, else the
    // configuration's auto_cycle_layer, read once and kept; 0 while not known.
    BOOL GetCurrentLayer(int& layer);
    // The database catalogue (view type 0) of the level, which becomes the list level when it
    // is not 0.
    void OnOpenDbList(HL_TYPE level);
    // Checks the item when the level is the list level.
    void OnUpdateDbListLevels(CCmdUI* pCmdUI, HL_TYPE level);
    // The database editor (view type 1) of the level, which becomes the edit level when it is
    // not 0.
    void OnOpenDbEdit(HL_TYPE level);
    // Checks the item when the level is the edit level.
    void OnUpdateDbEditLevels(CCmdUI* pCmdUI, HL_TYPE level);
    // The store directory (142), shown maximised in front of the other windows.
    void OnOpenStoredir();
    // The notification log (33149).
    void OnOpenNotification();
    // Distribute (33161): the Distribute Package dialog without location; after OK its
    // distribution runs. Always enabled.
    void OnPublish();
    // The global view the template showed last (7), maximised; no command is bound to it.
    void OnOpenCatdir();
    // The planogram manager (33045) and the planogram assignment manager (33059), at level 7.
    void OnPogMgr();
    void OnPogAssignMgr();
    // The BPT manager (33068, with planogram automation) and the fixture assembly manager
    // (51720), at level 7.
    void OnOpenBPTManager();
    void OnFixtAssembManager();
    // Freeze columns (33042): with a cube grid or money-plan tab grid active, enabled and
    // checked by its freeze state; otherwise the item keeps the state it had.
    afx_msg void OnUpdateFreezeCols(CCmdUI* pCmdUI);

    // Segment boundary tracking of the changed live sections of the document before it is
    // saved: plan templates checked, member ratios re-divided, members whose boundaries moved
    // marked for re-planning (field 106). The results store's marks wait for the save's end.
    void TrackSegmentBoundaryChanges(CCubeDoc* pDoc);
    // After the save: the waiting marks made when it succeeded, dropped otherwise.
    void SegmentChangesSaved(BOOL saved);
    // The members of the plan in the layer (siblings whose field 999 is the plan's id), placed
    // by their sequence 1 to n; 0 when one has sequence 0 or a number is missing.
    BOOL GetMerchMemberArray(CLocLocCell* pPlan, int layer, CArray<CCubeCell*, CCubeCell*>& members);
    // With segment templates in use, sets each member's ratio and width from the template's
    // ratios in one change request on the global document.
    void AdjustMerchRatios(CLocLocCell* pPlan, const CArray<CCubeCell*, CCubeCell*>& members, long segmentTemplate);
    // Marks the automation result of the section's (or the given) store, merchandise, level,
    // time period key and time level for re-planning; the results store's answer.
    int RerunMerch(const CCubeCell* pSection);
    int RerunMerch(long store, long merch, long merchLevel, long timePeriodKey, long timeLevel);
    // The segment template manager made on the connection with planogram automation, or null.
    CSegmentTemplateMgr* GetSegmentTemplateMgr() const { return m_pSegmentTemplateMgr; }

    // The report commands of the layout and grid views. Run: a form of the cell's level,
    // chosen in the form dialog, run on the cell's data. Edit: a form of the cell's level
    // (without a cell, the top location level) opened in the designer. Create: a new form of
    // the level chosen in the create dialog. Each replaces the open report.
    void RunReport(const CCubeCell* pCell);
    void EditReport(const CCubeCell* pCell);
    void CreateReport(const CCubeCell* pCell);
    // Deletes the open report.
    void CloseReport();
    CReport* GetReport() const { return m_pReport; }

    // Applies the saved placement ("Software\Tessary Inc\Oxel\Preferences"): maximised unless
    // a normal state's rectangle lies wholly in the work area. Nothing for a web launch.
    void RestoreWindowMetrics();
    // Writes the placement unless the window is minimised.
    void SaveWindowMetrics();

    CReport* m_pReport = nullptr;      // the open report of the report writer; owned
    int m_nCurrentLayer = 0;           // cached current automation layer; below 1: not known yet
    int m_bAdmin = 0;                  // set by WM_ADMIN
    int m_nAttachType = 1;             // forced attach choice: 1 open shelf, 2 pegboard
    int m_nLayoutAttachType = 1;       // attach type of the layout view being edited
    int m_nNudgeFixtureType = 0;       // fixture type of a nudged product's holder; 0 without a nudge
    bool m_bMetricsRestored = false;   // the saved placement was applied once
    int m_bPendingSave = 0;            // keeps Save enabled while set
    CCubeCell* m_pCurrentSectionCell = nullptr;  // last section context of the value lookup; not owned

    // The list level submenu: items 32701 to 32710 open levels 1 to 10.
    static constexpr UINT kDbListFirst = 32701;
    static constexpr UINT kDbListLast = 32710;
    // The edit level submenu: items 32751 to 32770 open levels 1 to 20.
    static constexpr UINT kDbEditFirst = 32751;
    static constexpr UINT kDbEditLast = 32770;

    // The placement key and the bar state's profile name.
    static const char* const kPreferencesKey;
    static const char* const kBarStateName;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // The title stays as created.
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
    // 41001 and 42002 go to the integration library before any view sees them.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnClose();
    // After the framework's destruction, frees the process's line-shape cache.
    afx_msg void OnDestroy();
    afx_msg void OnPaletteChanged(CWnd* pFocusWnd);
    afx_msg BOOL OnQueryNewPalette();
    afx_msg LRESULT OnCloseReporting(WPARAM, LPARAM);
    afx_msg LRESULT OnAdmin(WPARAM, LPARAM);
    afx_msg LRESULT LaunchSpecificModule(WPARAM, LPARAM);
    // The background thread's reports, handed to the application's controller.
    afx_msg LRESULT OnSecThreadStart(WPARAM, LPARAM);
    afx_msg LRESULT OnSecThreadDone(WPARAM, LPARAM lParam);
    afx_msg LRESULT OnSecThreadError(WPARAM, LPARAM lParam);
    // The planogram picker on the application's connection: the chosen id after OK, else 0.
    // With wParam SELECT_PLANOGRAM_AND_OPEN the choice is opened as the manager's Open does.
    afx_msg LRESULT OnSelectPlanogram(WPARAM wParam, LPARAM);
    afx_msg void OnHomePage();
    // Merchandise Layout Plan (33167) with no layout view active: the plan views' picker of
    // every worksheet, the chosen one opened on its own.
    afx_msg void OnMerchLayoutPlan();
    afx_msg void OnUpdateReadPane(CCmdUI* pCmdUI);
    afx_msg void OnAttachPegboard();
    // New Planogram (33031): a section filled in on the Add dialog, added and opened; only
    // with the planogram edit right (7, 2).
    afx_msg void OnPlanogramNew();
    afx_msg void OnUpdatePlanogramNew(CCmdUI* pCmdUI);
    afx_msg void OnUpdateAttachPegboard(CCmdUI* pCmdUI);
    afx_msg void OnAttachShelf();
    afx_msg void OnUpdateAttachShelf(CCmdUI* pCmdUI);
    afx_msg void OnCustomCommand(UINT nID);
    afx_msg void OnUpdateNever(CCmdUI* pCmdUI);
    // 33170: enabled while the active document frame shows a layout view.
    afx_msg void OnUpdateLayoutActive(CCmdUI* pCmdUI);
    afx_msg void OnUpdateLayoutAutomation(CCmdUI* pCmdUI);
    afx_msg void OnLayoutAutomationSettings() {}
    afx_msg void OnUpdatePlanogramMaintenance(CCmdUI* pCmdUI);
    // Database views: the catalogue at the list level (159) or at the level of its submenu
    // item (32701 to 32710).
    afx_msg void OnOpenDbCatalog();
    afx_msg void OnDbListLevel(UINT nID);
    afx_msg void OnUpdateDbListLevel(CCmdUI* pCmdUI);
    // The database editor at the edit level (160) or at the level of its submenu item (32751
    // to 32770).
    afx_msg void OnOpenDbEditor();
    afx_msg void OnDbEditLevel(UINT nID);
    afx_msg void OnUpdateDbEditLevel(CCmdUI* pCmdUI);
    // File, Save (32990): the global document saved, showing its progress in the status bar;
    // enabled while it is modified or a save is pending.
    afx_msg void OnFileSave();
    afx_msg void OnUpdateFileSave(CCmdUI* pCmdUI);
    // Reports (33169): the web reporting application for no particular object.
    afx_msg void OnWebReports();
    // Headers/Footers (33040): with USE_LEGACY_HEADER_FOOTER the active layout view's own
    // header/footer texts from the header right, else the header/footer set manager.
    afx_msg void OnEditPrintSpecificOverlays();
    afx_msg void OnUpdateEditPrintSpecificOverlays(CCmdUI* pCmdUI);
    // The item analysis grid (33062) of the request the layout handed over, at level 7.
    afx_msg void OnItemAnalysis();
    // Tools, Softlines: the dimension matrix (33036) and the quantity matrix (33037) on the
    // global document's connection; enabled while the user's rights allow the softlines module.
    afx_msg void OnDimensionMatrix();
    afx_msg void OnQuantityMatrix();
    afx_msg void OnUpdateSoftlines(CCmdUI* pCmdUI);
    // Assortment Planning (118) and Store Clustering (135): a new plan window of the
    // assortment library, when the program has it.
    afx_msg void OnAssortmentManager();
    afx_msg void OnStandaloneCluster();
    // The cluster manager (114) of the assortment library, when the program has it.
    afx_msg void OnClusterManager();
    // The merchandise/time layers (33190); enabled for planners while the automation keeps
    // more than one layer (AUTO_MERCH_SINGLE_LAYER below 2).
    afx_msg void OnSetupAutomationCycle();
    afx_msg void OnUpdateSetupAutomCycle(CCmdUI* pCmdUI);
    afx_msg void OnManageLayers();
    afx_msg void OnUpdateManageLayers(CCmdUI* pCmdUI);
    // The KPI profiles (33192); enabled for administrators.
    afx_msg void OnKpiProfileManager();
    afx_msg void OnUpdateKpiProfileManager(CCmdUI* pCmdUI);
    // The job manager of planogram jobs (33099), with planogram automation, and of layout
    // jobs (33196), while layout automation is allowed.
    afx_msg void OnJobManager();
    afx_msg void OnLayoutJobManager();
    // Automation settings (33067): the optimisation profiles on the application's connection,
    // modal without parent; only with planogram automation.
    afx_msg void OnAutomationSettings();
    afx_msg void OnUpdatePublish(CCmdUI* pCmdUI);
    // The layout affinity group manager (33198), while layout automation is allowed.
    afx_msg void OnLayoutAffinityGroupManager();
    // The automation views: the automation results (33100) and the layout automation results
    // (33197, while layout automation is allowed).
    afx_msg void OnAutomationResults();
    afx_msg void OnLayoutAutomationResults();
    // The modeling manager (51719), with planogram automation; its item is never enabled.
    afx_msg void OnModelingManager();
    // Model Products (33027): the model products editor; enabled by the softlines rights.
    afx_msg void OnModelProducts();
    // Planogram maintenance (33101): the maintenance jobs at level 7, while the preference
    // PM_ACCESS_ALLOWED is on.
    afx_msg void OnPlanogramMaintenance();
    // Define Users (33011), handled by the application: enabled for a user of type ADMIN.
    afx_msg void OnUpdateDefineUsers(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

    // A results store mark that waits for the end of a save: an approval, or a re-plan of the
    // result of the time period key and level.
    struct CResultsMark {
        bool approve;
        long store, merch, merchLevel, timeKey, timeLevel;
    };
    void TrackSection(CLocLocCell* pChanged, CLocLocCell* pPlan, bool newMember);
    void ReplanMembers(const CArray<CCubeCell*, CCubeCell*>& members);
    void QueueRerun(const CCubeCell* pSection);
    std::vector<CResultsMark> m_PendingMarks;

    // Whether the rights object denies the right on the module (a handler checks again:
    // commands also arrive as messages).
    BOOL Denied(int module, int right) const;

    CStatusBar m_wndStatusBar;
    CToolBar* m_pToolBar = nullptr;    // owned
    CTSAccess* m_pAccess = nullptr;    // owned
    CTsyIntApi* m_pIntApi = nullptr;   // owned
    CSegmentTemplateMgr* m_pSegmentTemplateMgr = nullptr;  // owned; with planogram automation only
};

// Brings the application's main window to the front, maximised when it was minimised; the
// window, or null without one.
CWnd* BringMainWindowForward();

// Opens a module on the main window by its code, as its command would: 1 distribution (33161),
// 2 planogram manager (33045), 4 and 5 store directory (142); any other code only brings the
// window forward.
extern "C" void InvokeModule(LPCTSTR lpszCode);
