// CRivletApp: the application object of the program, on the database application base. It
// keeps the switches that the libraries' statements and prompts follow: the sub-assortment
// and BPT assortment grid contexts (set and reset by those grids), select-distinct and silent
// mode.
#pragma once

#include "shell/DbWinApp.h"
#include "shell/LayerData.h"
#include "shell/Pattern.h"

#include "GridShell.h"
#include "LayoutShell.h"
#include "SegmentSetSource.h"

#include "layoutdlgs/ScanSettings.h"

#include "afxcoll.h"
#include "afxtempl.h"
#include "afxwin.h"

#include <array>
#include <memory>

class CCellCursor;
class CPlanContainer;
class CWorkingPlanDef;
enum MLP_GRIDVIEW_TYPE : int;
class CCubeDoc;
class CMDIChildWnd;
class CCubeCell;
class CDrillPlane;
class CFrameWnd;
class CLayout;
class CObList;
class CSavedFilter;
class CFilterExp;
class CView;

// The views of the global layout document, by the opening operations' type.
enum TSWA_VIEW_TYPE : int {
    TSWA_LAYOUT = 0,              // CLayout, resource 3
    TSWA_LAYOUT_GRID = 1,         // CLEGridView, resource 4
    TSWA_QA_GRAPH = 2,            // comparative analysis graph, resource 6
    TSWA_QE_GRID = 3,             // comparative spreadsheet, resource 7
    TSWA_STORE_DIRECTORY = 4,     // store directory, resource 8
    TSWA_MF_GRID = 5,             // market and money grid, resource 107
    TSWA_TAB_GRID = 6,            // money-plan tab grid, resource 107
    TSWA_AS_BEFORE = 7,           // the template's previous view; never matches an open view
    TSWA_HOME_PAGE = 8,           // resource 11
    TSWA_NOTIFICATION = 9,        // resource 12
    TSWA_ALWAYS_NEW = 10,         // the template's previous view; always a new view
    TSWA_BPT_LAYOUT = 12,         // resource 3
    TSWA_FIXT_ASSEMB_LAYOUT = 13  // resource 3
};

// The database views and managers, by OnDbDocOpen's type.
enum DBDOC_VIEW_TYPE : int {
    DBDOC_CATALOG = 0,            // database catalogue, resource 101
    DBDOC_EDITOR = 1,             // database editor, resource 102
    DBDOC_MODEL_PRODUCTS = 2,     // model products editor, resource 102, level 10
    DBDOC_CLUSTER = 3,            // a new document of the clustering template, resource 458
    DBDOC_ASSORTMENT = 4,         // a new document of the assortment template, resource 113
    DBDOC_POG_MANAGER = 5,        // planogram manager, resource 463, level 7
    DBDOC_POG_ASSIGN = 6,         // planogram assignments, resource 463, level 7
    DBDOC_ITEM_ANALYSIS = 7,      // item analysis grid, resource 469
    DBDOC_SUB_ASSORTMENT = 8,     // resource 470, level 10
    DBDOC_BPT_MANAGER = 9,        // resource 463, level 7
    DBDOC_FIXT_ASSEMB = 10,       // fixture assembly manager, resource 463, level 7
    DBDOC_BPT_ASSORTMENT = 11,    // resource 470, level 10
    DBDOC_AUTO_OUTCOME = 12,      // automation results, resource 471, level 4
    DBDOC_AUTO_MODELING = 13,     // modeling manager, resource 473, level 4
    DBDOC_LAYOUT_RESULTS = 14,    // layout automation results, resource 472, level 4
    DBDOC_POG_MAINTENANCE = 15    // maintenance jobs, resource 474, level 7
};

// What GetView looks for.
enum VIEWTYPE : int { VIEWTYPE_LAYOUT = 0, VIEWTYPE_TAB_GRID = 1, VIEWTYPE_LAYOUT_RESULTS = 2 };

class CSplashWnd;
class CBatchData;

// The page of a distribution being printed, as its header and footer show it.
struct CDistrPageRecord {
    HL_TYPE level = HL_NONE;   // the location level of the page's object
    int pageNumber = 0;
    CString code1;             // the two codes of the object
    CString code2;
    CString setDate;           // its set date as text; empty: none
};
class CCfgMgr;
class CCfgSet;
class CSecThreadCntrl;

class CRivletApp : public CDbWinApp, public CLayoutShell, public CGridShell, public CSegmentSetSource {
    DECLARE_DYNAMIC(CRivletApp)
public:
    // type: the application type the program constructs it with (2).
    explicit CRivletApp(int type = 2);
    // Destroys a remaining splash window and releases the preference store and the SQL
    // operator table.
    ~CRivletApp() override;

    // Start-up in order: the language set, the libraries, the splash, OLE, the logon of the
    // command line (or of the connection server for "-Embedding"), the single-instance
    // guard, the preference store, the window classes and class factories, the menu copy and
    // the templates, the main frame, the published connection, the menus by rights, the
    // user's initial location, the lookup menus and menu edits, the fill patterns, the main
    // window shown, the user exit "SysLogon" and the companion objects. FALSE ends the
    // program.
    BOOL InitInstance() override;
    // While the splash window is up, a key or mouse-button press ends its wait at once.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // After start-up: the splash stays at least 2500 ms after m_dwStartTick, then the logon
    // pass (LogOnPass); every idle call after it writes what the preference store has not
    // written yet.
    BOOL OnIdle(LONG lCount) override;
    // Shut-down in order: the multi-select preference, the connection-sharing server, the
    // menu copy, the application options, the preference rows, the framework's exit, the
    // splash window and the running-object registrations.
    int ExitInstance() override;
    // The logon pass of the idle loop: up to three attempts; then the options and
    // preferences of the user, or the main window closed.
    void LogOnPass();

    // The menus of the main frame and the menu copy rebuilt from the user's rights.
    void RefreshMenu();
    // Puts the "Database Catalog" and "Database Editor" level pop-ups before "Business View
    // Manager" of the menu's Tools pop-up, and the schema map's lookup tables (at most 20,
    // ids 5000 to 5019, last table first) in place of the placeholder 33033.
    void InsertDbLookupMenu(CMenu* pMenu);
    // The schema map's lookup tables as items 5000 to 5019 of m_AppMenu before the placeholder
    // 33033, each replacing an item of its id, last table first; the placeholder stays, blank.
    void InsertLookupMenu();
    // Items 5000 to 5019: the lookup table editor of every table of the schema map whose
    // display name is the item's text in m_AppMenu (the planogram group table unassigns the
    // planograms of a deleted group). Always TRUE.
    afx_msg BOOL OnOpenConfigLkup(UINT nID);
    // Whether the product cell's merchandise type is "Softlines" ("Display"); FALSE for a cell
    // of another level. The type's key is read once found and kept for the application's life.
    BOOL IsSoftLines(CCubeCell* pCell) override;
    BOOL IsDisplayType(const CCubeCell* pCell);
    // Reloads m_PatternList from TSYAPP.PATTERN_LKUP.
    void LoadPatterns();

    // Layers.
    // Opens a lookup table's cursor with the connection's cursor type and traces it; FALSE
    // after showing the driver's text of a database error.
    static BOOL OpenLookupCursor(CCellCursor& cursor);
    // Reloads m_LayerList from TSYAPP.LAYER_LKUP: at most 20 layers, all shown, menu ids from
    // 5101 and popup ids from 5151, in row order.
    void LoadLayers() override;
    // Reloads every layer and applies the user's texts (pairs of layer id and shown flag, and
    // of layer id and display order); shown layers get the ids in row order (none beyond the
    // twentieth), and the list is ordered by display order, equal orders as read.
    void LoadLayersWithUserPrefs(CString& layerPrefs, CString& seqPrefs) override;

    // The layers the merchandise layout plans ask of the model: the main frame's layer of a
    // merchandise level and period, a layer record's period, the one layout view's root.
    int GetLayer(int merchLevel, long timeMember, int timeLevel, long& layer) override;
    BOOL GetLayerPeriod(long layerId, long& timeMember, int& timeLevel) override;
    CCubeCell* GetOnlyLayoutRoot() override;
    // A text of comma-separated pairs of layer id and value into the map; a later pair of an id
    // replaces an earlier one, an incomplete pair adds nothing.
    static void ParseUserLayerPrefString(const CString& text, CMap<int, int, int, int>& prefs);
    static void ParseUserSeqPrefString(const CString& text, CMap<int, int, unsigned, unsigned>& prefs);
    // Replaces the layer items last inserted into the menu (the anchor 33155 the first time) by
    // the shown layers of m_LayerList, each before the one inserted before it; an anchor item
    // 33155 stays when no layer is shown.
    void InsertLayerLookupMenu(CMenu* pMenu);
    // The same on the main window's menu.
    void InsertLayerLookupMenu() override;
    // The layer of the id in the layer list (the last one of the id), for the layout view.
    BOOL FindLayer(long id, CString& name, int& displayed) override;
    // The layout view's questions of the main frame: the user's module rights at a level and
    // the forced attach choice.
    int GetModuleRights(HL_TYPE level, int right) override;
    // The layout editing dialogs the layout view uses (shell/LayoutDialogServices.cpp).
    CAddProductWindow* CreateAddProductDialog(CRequest* pRequest, CWnd* pLayout) override;
    void RunAddDialog(CUserCommand* pCommand, CRequest* pRequest, HL_TYPE level, CWnd* pParent) override;
    CLayoutScanner* CreateScanMgr(CLayout* pLayout) override;
    CFrameWnd* CreateItemEditor(CWnd* pLayout, HL_TYPE level, CCubeCell* pSection, int bReadOnly,
                                CView*& pEditor) override;
    int RunDragDropDialog(const CString& levelName, HL_TYPE level) override;
    CFormatPageLink* CreateFormatPage(FORMAT_PAGE page, const CCubeCell* pCell) override;
    BOOL RunColorDialog(COLORREF initial, CWnd* pParent, COLORREF& chosen) override;
    // The grid views' currency symbol: the pound sign when CURRENCY_SYMBOL chose it, else "$".
    CString GetCurrencySymbol() const override;
    BOOL IsBatchChange() const override { return m_bBulkChangeGrid ? TRUE : FALSE; }
    int GetAttachType() override;
    int GetMultiselectMode() override { return m_eMultiselect; }
    void SetMultiselectMode(int mode) override
    {
        m_eMultiselect = mode == 1 ? OPTIONS_MULTISELECT_TOUCHED : OPTIONS_MULTISELECT_ENCLOSED;
    }
    void SetCurrentLayoutAttachType(int type) override;
    void SetAttachType(int type) override;
    int GetCurrentLayoutAttachType() override;
    void SetNudgeFixtureType(int type) override;
    CTSAccess* GetAccess() override;
    void GetLayerItems(std::vector<LayerItem>& layers) override;
    void ReplaceLayerList(const std::vector<LayerItem>& layers, CString& layerSetting, CString& seqSetting) override;
    int CanEditPog(long planogramId, long& assignmentId) override;
    int AssignPog(long planogramId, const CString& userId, long version, long sectionId, long storeId,
                  const CDV& plannedDate) override;
    int DuplicatePogHistory(long sourceSection, long newSection, long newStore, CString& error) override;
    // OpenDocumentGlobal for the layout view.
    CFrameWnd* OpenGlobalView(CObList* pCells, int viewType, CArray<CDrillPlane*, CDrillPlane*>* pDrillPlanes,
                              HL_TYPE level, HL_TYPE rootLevel, CCubeCell* pPlanogramCell) override;
    BOOL HandOnToLayoutEditor(CView* pView, int readOnly, int modelGrid) override;
    // The status bar editor for the layout (type 74, Default allowed, set and level choice).
    int EditStatusBarSet(CStatusBarSet*& pSet, HL_TYPE level, CWnd* pParent) override;
    void EditFillPercentages(CCubeCell* pCell) override;
    void PlaceByPercentage(long id, CCubeCell* pProduct, int level, const CDWordArray& fixtureIds,
                           const CDWordArray& subFixtureIds, CLayout* pView) override;
    CFldList* CreateLevelFieldList(HL_TYPE level, DWORD mask) override { return CreateFieldList(level, mask); }
    // Another layout view of the global document in the frame, or null after the box
    // "CreateNewView failed".
    CView* CreateNewView(CMDIChildWnd* pFrame) override;
    CScanSettings& GetScanSettings() { return m_ScanSettings; }

    // A document's save runs the main frame's segment boundary tracking first and hands it
    // the save's outcome at the end.
    void TrackSegmentBoundaryChanges(CCubeDoc* pDoc) override;
    void SegmentChangesSaved(CCubeDoc* pDoc, BOOL saved) override;

    // The switches below, as the data model reads them.
    CModelContext GetModelContext() const override;

    int m_bSubAssortContext = 0;     // sub-assortment grid context active
    long m_lSubAssortPogLocId = 0;   // planogram location id of that context
    char m_cSubAssortKind = 0;       // kind of that context ('D' selects model results)
    long m_lModelResultsId = 0;      // model results id of kind 'D'
    int m_bBptAssortContext = 0;     // BPT assortment grid context active
    long m_lBptPogLocId = 0;         // its planogram location id
    int m_bSelectDistinct = 0;       // every cell cursor statement selects DISTINCT while set
    int m_bSilentMode = 0;           // no prompts while set
    CString m_strSilentSelection;    // the planogram taken in silent mode instead of asking
    int m_AppType;

    // Connection sharing through the server "TSXCon.Document".
    // The logon string a running server holds, or the empty text (no server is started).
    CString GetConnectionInfo();
    // Writes the text, or for an empty text the logon string of the logon library, and the
    // database type to the server, then has it publish them; starts a server when none runs.
    // Non-zero only when this call created the server. A failing call shows its error
    // unless in silent mode, and gives 0.
    BOOL SetConnectionInfo(const CString& text);
    // 1 when a running server was found and told to close; 0 starts nothing.
    BOOL CloseTSXCon();

    // The seven logon tokens: user, password, user id, group id, data source, database
    // login user and password.
    using LogonTokens = std::array<CString, 7>;
    // The tokens joined by single blanks, as they are (nothing quoted).
    static CString JoinLogonTokens(const LogonTokens& tokens);

    // Application types.
    BOOL IsCorvane() const override { return m_AppType == 0; }
    BOOL IsVesk() const { return m_AppType == 1; }
    BOOL IsOxel() const { return m_AppType == 2; }

    // Clipboard formats of cube cells, registered by the constructor.
    static WORD m_cfCubeCell;   // "Tessary CubeCell"
    static WORD m_cfCubeCell2;  // "Tessary Cubecell 2"
    static WORD m_cfCubeCell3;  // "Tessary Cubecell 3"

    // Rubber-band selection: 0 enclosed, 1 touched.
    enum eOptionsMultiselect { OPTIONS_MULTISELECT_ENCLOSED = 0, OPTIONS_MULTISELECT_TOUCHED = 1 };

    long GetDistrRequestID() const { return m_DistrRequestID; }
    void SetDistrRequestID(long id) { m_DistrRequestID = id; }
    void Set_PrintPageRect_For_PrintSpecific_Overlays(const CRect& rect) { m_PrintPageRect = rect; }
    CRect Get_PrintPageRect_For_PrintSpecific_Overlays() const { return m_PrintPageRect; }
    void PreventRedundantRedrawingOfView() { m_bPreventRedraw = 1; }
    void ResetPreventRedundantRedrawingOfViewFlag() { m_bPreventRedraw = 0; }
    int IfThisIsRedundantRedrawing() const override { return m_bPreventRedraw; }
    BOOL GetAutomationContext(long& storeId, long& merchId, long& merchLevel) const override
    {
        storeId = m_lAutoStoreId;
        merchId = m_lAutoMerchId;
        merchLevel = m_lAutoMerchLevel;
        return m_bAffinityHighlight != 0;
    }
    int& BulkChangeFlag() override { return m_bBulkChange; }
    int& MoveInProgressFlag() override { return m_bMoveInProgress; }
    void SeteOptionsMultiselect(eOptionsMultiselect mode) { m_eMultiselect = mode; }
    eOptionsMultiselect GeteOptionsMultiselect() const { return m_eMultiselect; }
    HL_TYPE GetLowestCopyLevel() const override { return m_LowestCopyLevel; }
    CFont* GetToolbarFont() override { return &m_ToolbarFont; }
    void SetScanModeActive(int active) { m_bScanModeActive = active; }
    int IsScanModeActive() const { return m_bScanModeActive; }
    // The application runs without the user for the scope's length (nested scopes keep the
    // outer one's state).
    class CBatchModeScope {
    public:
        explicit CBatchModeScope(CRivletApp& app) : m_app(app), m_previous(app.m_bBatchMode) { app.m_bBatchMode = 1; }
        ~CBatchModeScope() { m_app.m_bBatchMode = m_previous; }
        CBatchModeScope(const CBatchModeScope&) = delete;
        CBatchModeScope& operator=(const CBatchModeScope&) = delete;

    private:
        CRivletApp& m_app;
        int m_previous;
    };
    BOOL IsPOGAutomationAllowed() const { return m_bPOGAutomation; }
    // Layout automation is not offered: the commands that depend on it stay disabled.
    BOOL IsLayoutAutomationAllowed() const { return 0; }

    int m_bAffinityHighlight = 0;    // AUTO_AFFINITY_GROUP_HIGHLIGHT at construction
    // The automation context while it is switched on (m_bAffinityHighlight): the store,
    // merchandise member and level a layout opened for an automation result takes over.
    long m_lAutoStoreId = 0;
    long m_lAutoMerchId = 0;
    long m_lAutoMerchLevel = 0;
    CDistrPageRecord* m_pDistrPage = nullptr;  // the distribution page being printed; not owned
    int m_nDistrPageCount = 0;       // page counter of the header and footer texts
    CString m_strDistrTitle;         // title of the distribution
    long m_DistrRequestID = 0;       // the distribution request being run
    // The distribution run's entry being printed (its view, location and planogram master)
    // and the run's printer device context; null outside a run. Not owned.
    const CBatchData* m_pBatchData = nullptr;
    CDC* m_pDistrPrinterDC = nullptr;
    int m_bBulkChange = 0;           // a change is applied in bulk: views reload afterwards
    int m_bMoveInProgress = 0;       // objects or layers are being moved
    CRect m_PrintPageRect;           // printable page rectangle for print-only overlays
    int m_bSegmentPage = 0;          // the layout prints a segment page
    int m_bPreventRedraw = 0;        // skip the layout view's redundant redraw
    eOptionsMultiselect m_eMultiselect = OPTIONS_MULTISELECT_ENCLOSED;
    DWORD m_DbEditLevel = 10;        // level of the database editor opened by default
    DWORD m_DbListLevel = 10;        // level of the database catalogue opened by default
    int m_bCurrencyFormat = 0;       // CURRENCY_FORMAT at construction
    int m_bBulkChangeGrid = 0;       // the layout editor grid reloads instead of following items
    char m_chCurrencySymbol = '$';   // the pound sign when CURRENCY_SYMBOL is 2 at start-up
    HL_TYPE m_LowestCopyLevel;       // lowest level copy operations reach: 9, or 10 with copy-products
    int m_bScanModeActive = 0;       // barcode scan mode active
    int m_bBatchMode = 0;            // running without the user: batch printing, distribution
    int m_bCmdLineReplaced = 0;      // start-up took the command line from the connection server
    CFont m_ToolbarFont;             // "Tahoma", 10 points
    DWORD m_dwRotObject1 = 0;        // running-object registrations of the companions
    DWORD m_dwRotSingleInstance = 0; // and of the single-instance object
    DWORD m_dwRotObject2 = 0;
    int m_bPOGAutomation = 0;        // planogram automation available (AUTOMATION_USED)
    DWORD m_dwStartTick = 0;         // tick count at the end of start-up
    CSplashWnd* m_pSplashWnd = nullptr;  // owned; null once closed
    CCfgMgr* m_pCfgMgr = nullptr;        // owned: the application's own configuration manager
    CSecThreadCntrl* m_pSecThreadCntrl = nullptr;  // owned; null until first use
    CMenu m_AppMenu;                 // the application's copy of menu resource 2
    CList<CPattern, const CPattern&> m_PatternList;  // the fill patterns, in the order read
    CUIntArray m_LayerMenuIds;       // ids of the items last put into a layer menu
    CList<CLayerData, const CLayerData&> m_LayerList;  // the layers, in display order
    CMap<int, int, int, int> m_LayerDispPrefs;            // layer id to shown flag
    CMap<int, int, unsigned, unsigned> m_LayerSeqPrefs;   // layer id to display order
    CScanSettings m_ScanSettings;    // barcode scanner settings, loaded after logon
    // The clear-colour ranges of product images read after logon: red low, high and show,
    // then green, then blue.
    unsigned m_ClearColors[9] = {0, 0, 255, 0, 0, 255, 0, 0, 255};

    // Header and footer of a distribution page.
    // The four corner texts of the current page (title; level, codes; set date; date and
    // page), each request counting a page; the texts stay as given without a page, or when
    // DISTRIB_HIDE_HEADER_FOOTER is 1.
    void GetHeaderAndFooter(CString& topLeft, CString& topRight, CString& bottomLeft, CString& bottomRight);
    // Draws them in 9-point Arial at the corners of the rectangle (the whole page without
    // one) and shrinks the rectangle to what lies between header and footer.
    void PrintHeaderFooter(CDC* pDC, CRect* pRect) override;
    // Customize Labels for the layout's Define Labels (shell/LayoutServices.cpp).
    int EditLabelSet(CLabelSet*& pSet, HL_TYPE level, int& showLabels, CWnd* pParent) override;
    // The layout's Tools commands and bookmark restore (shell/LayoutServices.cpp): batch
    // mode (batch printing, silent mode, or a distribution run printing), the highlight editor, the terrain
    // map and cross section dialogs, the highlight legend.
    BOOL IsBatchMode() const override
    {
        return m_bBatchMode || m_bSilentMode || m_pDistrPrinterDC ? TRUE : FALSE;
    }
    CHighlightSet* EditHighlightSet(const CHighlightSet* pSet, HL_TYPE level, int& showHighlights) override;
    int RunTerrainMapDialog(TerrainMapChoice& choice, CWnd* pParent) override;
    int RunCrossSectionDialog(CrossSectionChoice& choice, CWnd* pParent) override;
    CWnd* OpenLegendBox(CWnd* pOwner, CHighlightSet* pSet, HL_TYPE level) override;
    int PrintedLegendBoxHeight(CWnd* pLegendBox, CDC* pDC) override;
    void PrintLegendBox(CWnd* pLegendBox, CDC* pDC, int x, int y) override;
    // The define segments dialog on a section (shell/SegmentServices.cpp).
    int DefineSegments(SegmentsChoice& choice, CWnd* pParent) override;
    // The stored segments of a segment set.
    int LoadSegmentSet(long setId, FMT_TYPE format, std::vector<CSegmentSetSource::Segment>& segments) override;
    // Draws the configured sub-footer line at the rectangle's bottom left, in its font at
    // the same point size on every device, and moves the rectangle's bottom above it.
    // Nothing without a text, or when the font cannot be made.
    void PrintSubFooter(CDC* pDC, CRect* pRect);
    // The header/footer manager: the sheet with the header/footer set page. OK gives the id
    // of the set last selected on a set page (-1 when none could be loaded), Cancel -1.
    long OnHeaderFooterSubMenuCfgMgr() override;
    // Enabled while there is a configuration manager for the sheet to work on.
    void OnUpdateToolsCfgMgr(CCmdUI* pCmdUI) override;

    // Configuration sets.
    // The shared configuration manager: the background thread's when it has one, else the
    // application's own, made on the connection at first use. Callers never free it.
    CCfgMgr* GetCfgMgr() override;
    // The background thread's controller, made (not initialised) at first use.
    CSecThreadCntrl* GetSecThreadCntrl();
    // Initialises the controller and starts its thread; 1 when the thread started.
    BOOL RunSecThread();
    // Asks the background thread to load the default set of the type.
    void IEditPlease(UINT setType);
    // The default set of the type: from the manager without a controller; with one, the set
    // its thread loaded, kept from being freed and with a reference of the caller's, or null
    // after "Try get editor later".
    CCfgSet* GetDefaultSet(UINT setType);
    // With a controller, keeps the set as the type's loaded one.
    void SetDefaultSet(UINT setType, CCfgSet* pSet);
    // Deletes the controller, which stops its thread.
    void KillSecThreadCntrl();

    // Launchers.
    // The command-line template the desktop opens files of the extension with
    // (HKEY_CLASSES_ROOT\<ext> -> type -> type\shell\<default verb or open>\command), or "".
    CString GetProgramPath(const CString& extension);
    // Starts the program associated with the document at the relative path from the
    // program's folder; the document path goes to it as one argument, never through a shell.
    // 1 when a process started.
    BOOL LaunchProgram(const CString& relativePath);
    // Help (57670) and user guides (33175): the document of the edition, or the program's
    // message 33064 / 33065 when it cannot be launched.
    afx_msg void OnHelp();
    afx_msg void OnUserGuides();
    // Does nothing (33016).
    afx_msg void OnToolsDBReports() {}
    // Toggles the database layer's save-SQL option (32994); checked while it is on.
    afx_msg void OnWritesql();
    afx_msg void OnUpdateWritesql(CCmdUI* pCmdUI);

    // A new database document of the type in a new frame carrying the cell's drill plane, the
    // level (0: the type's default), the value and the saved filter; types 3 and 4 a new
    // document of the clustering or assortment template. Null when nothing opened, and for a
    // type whose view this program does not have.
    // The layout's View Assortment: the grid of the section's assortment opened or reloaded
    // (dbviews/AssortmentGridOpen.cpp).
    BOOL ViewSubAssortment(const CCubeCell* pSection, int bptLayout, long autoModResultId,
                           CSavedFilter* pFilter) override;
    CDC* GetDistributionDC() override { return m_pDistrPrinterDC; }
    int GetDistributionSegments() override;
    CRuntimeClass* GetHeaderFooterPreviewClass() override;
    void GetPatternNames(CStringArray& names) override;
    void SetSegmentPage(int on) override { m_bSegmentPage = on; }
    int GetSegmentPage() const { return m_bSegmentPage; }
    // The layout view's own commands (shell/LayoutCommandServices.cpp): the main frame's
    // report forms and its integration library object.
    void OpenReportForm(int kind, const CCubeCell* pCell) override;
    CTsyIntApi* GetIntApi() override;
    CDocument* OnDbDocOpen(const CCubeCell* pCell, DBDOC_VIEW_TYPE type, HL_TYPE level, int value,
                           CSavedFilter* pSavedFilter);
    // A new document of a multi-pane report page on the database template (resource 463,
    // CMultiPaneView, level 7), updated but not shown; null on failure.
    CDocument* OnMultiPaneDocOpen();

    // Opening the views of the global document. cells: CCubeCell* (null: none); the result is
    // the frame of the view opened or activated, or null.
    CFrameWnd* OnGlobalViewOpen(CObList* pCells, TSWA_VIEW_TYPE type, int readOnly, int unused,
                                CCubeCell* pPlanogramCell);
    // Looks for an open view of the same selection first and offers it (string 141, not in
    // silent mode); otherwise opens a new one.
    CFrameWnd* OpenDocumentGlobal(CObList* pCells, TSWA_VIEW_TYPE type, CArray<CDrillPlane*, CDrillPlane*>* pDrillPlanes,
                                  HL_TYPE level, HL_TYPE rootLevel, CCubeCell* pCell);
    // A new frame and view of the type on the document (string 61705 when it cannot be made).
    CFrameWnd* OpenGlobalViewFromDoc(CDocument* pDoc, CObList* pCells, TSWA_VIEW_TYPE type,
                                     CArray<CDrillPlane*, CDrillPlane*>* pDrillPlanes, HL_TYPE level, HL_TYPE rootLevel,
                                     CCubeCell* pCell);
    // Opens the planogram (section id) as a layout (types 0, 12, 13) or a model grid (others);
    // "Unable to load Planogram" when no section has the id.
    void LoadPlanogram(long planogramId, int readOnly, TSWA_VIEW_TYPE type);
    // The same; the layout view opened, or null.
    CLayout* LoadPlanogramAuto(long planogramId, int readOnly, TSWA_VIEW_TYPE type);
    // Prints the planograms (section ids) in one batch; the ones that do not load are left
    // out, a single one that does not load is reported. 1 when one was printed.
    int PrintPlanograms(const long* pIds, int count);
    // Prints each section of the list as a layout (type 0 only), asking for the printer once;
    // 1 when at least one was printed, 0 when none was or the print dialog was cancelled.
    int OnGlobalViewBatchPrint(CObList* pCells, TSWA_VIEW_TYPE type);
    // Opens the worksheet in a new plan document of the plan template with its frame: the open
    // mode stored, the framework's new-document step, the frame linked to the layout view in
    // mode 0, then Initialize. The frame is shown and the document returned only when
    // Initialize succeeds; otherwise both go and the answer is null.
    CPlanContainer* OnPlanDocOpen(const CWorkingPlanDef& plan, const CView* pLayoutView, MLP_GRIDVIEW_TYPE mode);
    // The section id of the model planogram of the user id and version; 0 when none or on a
    // database error (shown).
    long GetLocIdFromUserIDandVersion(const CString& userId, int version);

    // Recent planograms ("<user id> <version>"), most recent first, at most four, no duplicates.
    void AddToRecentFileList(LPCTSTR lpszPathName) override;
    // The list from the user's four preference slots (after logon); back to them (at exit).
    void LoadRUPOGs();
    void SaveRUPOGs();
    // Help, About (57664): the About box.
    afx_msg void OnAppAbout();
    // Options: metric (32967) or U.S. (32849) units; the toggles of adjusting positions
    // (32970), the physical rules (32969), expanding facings (32968) and copying products
    // (32988, which also sets the lowest copy level), each under the planogram edit right;
    // the SQL trace viewer (32982).
    afx_msg void OnMetric();
    afx_msg void OnUpdateMetric(CCmdUI* pCmdUI);
    afx_msg void OnUSUnits();
    afx_msg void OnUpdateUSUnits(CCmdUI* pCmdUI);
    afx_msg void OnAdjustPositions();
    afx_msg void OnUpdateAdjustPositions(CCmdUI* pCmdUI);
    afx_msg void OnEnforcePhysical();
    afx_msg void OnUpdateEnforcePhysical(CCmdUI* pCmdUI);
    afx_msg void OnExpandFacings();
    afx_msg void OnUpdateExpandFacings(CCmdUI* pCmdUI);
    afx_msg void OnCopyProducts();
    afx_msg void OnUpdateCopyProducts(CCmdUI* pCmdUI);
    afx_msg void OnViewSQL();
    // The store CAD launch (33171): attaches to Planmoor Plus when the product's "OEM Flag" is
    // set, else to AutoCAD, saying so when it cannot; enabled while the product's key exists.
    afx_msg void OnCadLaunch();
    afx_msg void OnUpdateCadLaunch(CCmdUI* pCmdUI);
    // Scanner settings (32935): the dialog on a copy of the settings; after OK the edited
    // settings replace the application's and are written to the preference store.
    afx_msg void OnScannerSettings();
    // Opens recent planogram 57616 to 57619, asking first about an approved or assigned one.
    afx_msg BOOL OnOpenRecentPOG(UINT nID);
    // View, Bookmark (33159): the active layout or layout grid saved under a name and owner
    // chosen in the save-as dialog; enabled for those views only.
    afx_msg void OnBookmark();
    afx_msg void OnUpdateBookmark(CCmdUI* pCmdUI);
    // View, Goto Bookmark (33160): the bookmark chosen in the picker opens its view.
    afx_msg void OnGotoBookmark();
    afx_msg void OnUpdateGotoBookmark(CCmdUI* pCmdUI);
    // Distribute (33161), as the main frame's: the Distribute Package dialog without
    // location; after OK its distribution runs. The update leaves it enabled.
    afx_msg void OnPublish();
    afx_msg void OnUpdatePublish(CCmdUI*) {}
    // Options, Set Preferences (33010): the preference store's editor of the user's own type
    // and preferences; the scene view runs it too.
    afx_msg void OnOptionsEditUserType();
    // Tools, Business View Manager (32972): the configuration manager sheet with the pages
    // of the editors, labels, highlights, status bars, headers and footers, distributions and
    // destinations; only with the planogram edit right (7, 2).
    afx_msg void OnBusinessViewManager();
    afx_msg void OnUpdateBusinessViewManager(CCmdUI* pCmdUI);
    // Options, Set Images Path (32976) and Set Line Shapes Path (32977): a folder picked on
    // template 1536, written to IMAGES_PATH or LINESHAPES_PATH without its file name.
    afx_msg void OnSetImagesPath();
    afx_msg void OnSetLineShapesPath();
    // Options, Define Users (33011): the store's user maintenance, for a user of type ADMIN
    // only (the main frame greys the item otherwise).
    afx_msg void OnDefineUsers();

    // Open grid views, redrawn together.
    void SetLastGridView(HWND hWnd, BYTE add);
    void UpdateAllGridViews();
    // The first view of the kind other than pSkip, over every template's documents.
    CView* GetView(VIEWTYPE kind, const CView* pSkip);
    // Whether a money-plan tab grid is open: any one for type 0, for another type only one
    // whose plan is in its normal state.
    BOOL IsMLPGridOpened(MLP_GRIDVIEW_TYPE type);
    // Merchandise layout plans, made by the money-plan library ("moneyplan.dll") through its
    // entry points "OnMessage" (41002 with the cell) and "OnMLPLayoutMessage" (41004 with the
    // cell and the layout view). A missing library or entry point does nothing. A library
    // loaded here stays loaded: what it made may outlive the call.
    void CreateMerLayoutPlan(const CCubeCell* pCell);
    void CreateMLPLayoutPlan(const CCubeCell* pCell, int unused, CView* pLayoutView);
    void ViewMerLayoutPlan() {}

    CArray<HWND, HWND> m_GridViewWindows;  // windows of the open grid views, no duplicates

protected:
    // 33155 followed by twenty zeros: the first layer menu starts from its anchor item.
    void InitLayerMenuIds();
    // Orders m_LayerList by display order, ascending, equal orders keeping their order.
    void SortLayersByDisplayOrder();
    // Creates the five document templates in order, each with the application's menu.
    void CreateTemplates();
    // A start-up from the web application that a running connection server refuses (its
    // web-launch flag differs from the logon's): the box, then the process ends without
    // ExitInstance's saves. FALSE also when the server's ProgID is unknown.
    BOOL VerifyWebLaunch();
    // Whether the filter's location expressions and the cells are the same cells (by
    // identity); an empty filter matches only no cells.
    static BOOL CheckForMatch(const CObList& cells, const CFilterExp& filter);
    // Removes the financial-plan commands 41001 and 42002 from the menu and tidies the
    // separators of its Tools and Options pop-ups.
    static void RemoveFinancialPlanCommands(CMenu& menu);
    // Removes a separator that ends the pop-up or follows another separator.
    static void TidySeparators(CMenu* pPopup);
    // Creates the outside companion objects and registers them in the running object table.
    void RegisterCompanions();

    // The command line taken from the connection server for an "-Embedding" start.
    std::unique_ptr<char[]> m_pReplacedCmdLine;

    // The merchandise type keys of "Softlines" and "Display", -1 until found.
    long m_softLinesKey = -1;
    long m_displayKey = -1;

    // The logon string of the logon library's current logon.
    CString LogonString();
    // The low half of the connection's database type, 7 without a connection.
    short SharedDatabaseType();

    // The single-instance guard of start-up: when another instance's object is in the
    // running object table, shows "Oxel is already running." (55248) and ends the process
    // with exit code 0 without ExitInstance's saves, so the running instance's settings
    // stay; otherwise registers an object of its own there (m_dwRotSingleInstance).
    void CreateInterfaceObj();

    DECLARE_MESSAGE_MAP()
};
