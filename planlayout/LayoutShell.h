// CLayoutShell: what the layout view asks of the application shell: the configuration-set
// manager, the application's layer list and its menu, the user's module rights and attach
// choice, the multi-select mode and the redundant-redraw flag. The application's class
// implements it; the view finds it through the current application object, so that this
// library needs none of the shell's code.
#pragma once

#include "HierarchyLevel.h"

#include "core/String.h"
#include "core/Types.h"

#include <vector>

class CCfgMgr;
class CSavedFilter;
class CLabelSet;
class CHighlightSet;
class CCubeCell;
class CDrillPlane;
class CDWordArray;
class CFont;
class CFrameWnd;
class CMDIChildWnd;
class CObList;
class CStatusBarSet;
class CWnd;
class CAddProductWindow;
class CLayout;
class CLayoutScanner;
class CFormatPageLink;
enum FORMAT_PAGE : int;
class CRequest;
class CUserCommand;
class CTSAccess;
class CView;
class CDC;
struct CRuntimeClass;
class CRect;
class CStringArray;
template <class TYPE, class ARG_TYPE> class CArray;

class CDV;
class CDialog;
class CHighlightSet;
class CTsyIntApi;
class CFldList;

class CLayoutShell {
public:
    virtual ~CLayoutShell() = default;

    // The shared configuration-set manager; null without a connection.
    virtual CCfgMgr* GetCfgMgr() = 0;
    // Reloads the layer list from the layer lookup table, every layer displayed.
    virtual void LoadLayers() = 0;
    // Reloads the layer list with the user's layer and sequence settings.
    virtual void LoadLayersWithUserPrefs(CString& layerSetting, CString& seqSetting) = 0;
    // Rebuilds the layer entries of the application's layer menu from the layer list.
    virtual void InsertLayerLookupMenu() = 0;
    // The layer record of the id in the layer list (the last one of that id): its name and
    // whether it is displayed; FALSE when the list has none.
    virtual BOOL FindLayer(long id, CString& name, int& displayed) = 0;
    // Non-zero when the user's module rights forbid the right (2 edit) at the level.
    virtual int GetModuleRights(HL_TYPE level, int right) = 0;
    // The main frame's forced product attach choice (1 open shelf, 2 pegboard).
    virtual int GetAttachType() = 0;
    // Tells the main frame the attach type of the layout being edited.
    virtual void SetCurrentLayoutAttachType(int type) = 0;
    // The keyboard nudge sets both attach values for its drop, and tells the main frame the
    // fixture type of the nudged product's holder (0 when no nudge runs).
    virtual void SetAttachType(int type) = 0;
    virtual int GetCurrentLayoutAttachType() = 0;
    virtual void SetNudgeFixtureType(int type) = 0;
    // The rubber-band multi-select mode: 0 enclosed, 1 touched.
    virtual int GetMultiselectMode() = 0;
    virtual void SetMultiselectMode(int mode) = 0;
    // Whether the product's merchandise type is soft lines.
    virtual BOOL IsSoftLines(CCubeCell* pCell) = 0;
    // The main frame's access object, which builds the user's menus; null without a frame.
    virtual CTSAccess* GetAccess() = 0;
    // The application's layer list in its order.
    struct LayerItem {
        CString name;
        UINT popupId;
        int shown;
        long id = 0;
        UINT menuId = 0;
        unsigned order = 0;
    };
    virtual void GetLayerItems(std::vector<LayerItem>& layers) = 0;
    // Replaces the layer list by the layers given, in their order, and the two maps of the
    // list (shown flag and display order by layer id) by theirs; gives both maps as the layer
    // and sequence settings write them: "," id "," value for each entry in the map's order.
    virtual void ReplaceLayerList(const std::vector<LayerItem>& layers, CString& layerSetting,
                                  CString& seqSetting) = 0;
    // Set while the application wants the layout view to skip a redundant redraw.
    virtual int IfThisIsRedundantRedrawing() const = 0;
    // The font of the tool bars' boxes; null when the application has none.
    virtual CFont* GetToolbarFont() = 0;
    // Whether the planogram may be edited under the assignment (the planogram lifecycle's
    // rule); the assignment id may be changed.
    virtual int CanEditPog(long planogramId, long& assignmentId) = 0;
    // Assigns the planogram to the section of the store from the planned date (the planogram
    // lifecycle's master row, written at once); 1 when it was.
    virtual int AssignPog(long planogramId, const CString& userId, long version, long sectionId, long storeId,
                          const CDV& plannedDate) = 0;
    // Copies the section's planogram master rows to the new section of the store (new keys,
    // movement not applied); the number copied, -1 with the database's text when they could
    // not be read.
    virtual int DuplicatePogHistory(long sourceSection, long newSection, long newStore, CString& error) = 0;
    // Opens (or offers an open) view of the global document: view type 0 a layout, 1 the layout
    // editor, 2, 3, 5 the analysis views; with the drill planes (copied by the new view), the
    // level shown, the root level and the planogram cell. The new view's frame, or null.
    virtual CFrameWnd* OpenGlobalView(CObList* pCells, int viewType, CArray<CDrillPlane*, CDrillPlane*>* pDrillPlanes,
                                      HL_TYPE level, HL_TYPE rootLevel, CCubeCell* pPlanogramCell) = 0;
    // Another layout view of the global document in the frame (a side view); null, with the
    // application's message, when it cannot be made.
    virtual CView* CreateNewView(CMDIChildWnd* pFrame) = 0;
    // Whether the application is the edition of type 0, which has no analysis views.
    virtual BOOL IsCorvane() const = 0;
    // A layout editor opened from a layout takes its opener's state: read-only, model grid.
    // FALSE when the view is no layout editor.
    virtual BOOL HandOnToLayoutEditor(CView* pView, int readOnly, int modelGrid) = 0;
    // Runs the status bar editor on the set (the caller's copy) for the level; on OK the set
    // is the dialog's (the caller owns it: the copy, or another set chosen), and 1 results.
    virtual int EditStatusBarSet(CStatusBarSet*& pSet, HL_TYPE level, CWnd* pParent) = 0;
    // Runs the fill-percentage dialog modally on the fixture, sub-fixture or product.
    virtual void EditFillPercentages(CCubeCell* pCell) = 0;
    // Runs the fill-percentage dialog modally in its new-product mode: the product placed on
    // the planogram, fixture or sub-fixture (level) of the id, the rows limited to the
    // fixtures and sub-fixtures listed (none: all), on the layout view it was dropped on.
    virtual void PlaceByPercentage(long id, CCubeCell* pProduct, int level, const CDWordArray& fixtureIds,
                                   const CDWordArray& subFixtureIds, CLayout* pView) = 0;
    // The application's automation context (store, merchandise member, merchandise level)
    // that a layout view takes over as its own in its initial update; FALSE while the
    // context is switched off (affinity-group highlighting off at start-up).
    virtual BOOL GetAutomationContext(long& storeId, long& merchId, long& merchLevel) const = 0;


    // The application's flags that other views read while they are notified: a change applied
    // in bulk (they reload once on hint 51824), object moves under way.
    virtual int& BulkChangeFlag() = 0;
    virtual int& MoveInProgressFlag() = 0;

    // The layout editing dialogs (LayoutDialogs.h).
    // The modeless add-product dialog over the layout view with the add request, which it
    // owns from then on; shown at once. Null when it cannot be made.
    virtual CAddProductWindow* CreateAddProductDialog(CRequest* pRequest, CWnd* pLayout) = 0;
    // The Add dialog of a new record of the level on the command (which it hands on to the
    // history) and the request, run modally over the parent unless it ended while starting.
    virtual void RunAddDialog(CUserCommand* pCommand, CRequest* pRequest, HL_TYPE level, CWnd* pParent) = 0;
    // A barcode scan manager serving the layout view, with its own copy of the application's
    // scanner settings; its window is not made yet. Null when the application has none.
    virtual CLayoutScanner* CreateScanMgr(CLayout* pLayout) = 0;
    // The item editor window over the layout view: an "Item Editor" frame (recording the
    // level and the view) holding an editor of levels 10 and 0, read-only, without title or
    // scanner, as its active view (id 119, the global document's); its grid and buttons made,
    // the section given, the frame shown and the editor repainted; then editable unless
    // bReadOnly. The frame (which deletes itself with its window) and, in pEditor, the
    // editor; null when no window could be made.
    virtual CFrameWnd* CreateItemEditor(CWnd* pLayout, HL_TYPE level, CCubeCell* pSection, int bReadOnly,
                                        CView*& pEditor) = 0;
    // The "Drag and Drop" copy choice for a dropped cell of the level: 0 the physical space,
    // 1 with the planogram history, 535 Cancel, 2 Esc.
    virtual int RunDragDropDialog(const CString& levelName, HL_TYPE level) = 0;
    // The lowest level copies reach: 10 with the Copy Products option, else 9.
    virtual HL_TYPE GetLowestCopyLevel() const = 0;
    // A page of the format sheets on the cell (the caller deletes it); null when unknown.
    virtual CFormatPageLink* CreateFormatPage(FORMAT_PAGE page, const CCubeCell* pCell) = 0;
    // The colour dialog from the colour given (flags 1, over the parent); TRUE with the
    // chosen colour after OK.
    virtual BOOL RunColorDialog(COLORREF initial, CWnd* pParent, COLORREF& chosen) = 0;

    // Opens the assortment grid of a planogram location for its assortment (field 961): the
    // BPT assortment grid in a BPT layout, else the sub-assortment grid (with the product kind
    // and the auto-modeling result); an open grid of the same assortment is reloaded instead.
    // The filter (owned by the callee from now on, or null) goes to a newly opened grid only:
    // a reloaded one keeps its own. FALSE when nothing opened (the application has no such
    // grids).
    virtual BOOL ViewSubAssortment(const CCubeCell* pSection, int bptLayout, long autoModResultId,
                                   CSavedFilter* pFilter);

    // Printing. The printer device context of the distribution run being printed; null
    // outside a run.
    virtual CDC* GetDistributionDC() { return nullptr; }
    // The print package's segments choice for the entry the distribution run prints: 1
    // Segments, 2 Both, anything else the section alone; 0 outside a run.
    virtual int GetDistributionSegments() { return 0; }
    // The distribution run's header and footer texts printed into the rectangle of the page.
    virtual void PrintHeaderFooter(CDC* pDC, CRect* pRect)
    {
        (void)pDC;
        (void)pRect;
    }
    // The names of the application's fill patterns, in the order of its pattern list.
    virtual void GetPatternNames(CStringArray& names) { (void)names; }
    // Whether the page being printed is a segment page (the header/footer printing reads it).
    virtual void SetSegmentPage(int on) { (void)on; }
    // The view class of the layout's print preview (the header/footer preview); null: the
    // framework's.
    virtual CRuntimeClass* GetHeaderFooterPreviewClass() { return nullptr; }

    // Customize Labels on the set (the caller's copy) for the level, starting from the
    // show-labels option. After OK (1) pSet is the dialog's set (the copy, or another set
    // chosen, which the caller then owns) and showLabels the dialog's option; 0 otherwise.
    virtual int EditLabelSet(CLabelSet*& pSet, HL_TYPE level, int& showLabels, CWnd* pParent)
    {
        (void)pSet, (void)level, (void)showLabels, (void)pParent;
        return 0;
    }
    // The define segments dialog on a section. In: the section's segment set (setId, when
    // hasSet), the length format of its segment width (format, an FMT_TYPE), whether it
    // starts with a fixed width, that width in metres and the section width as shown. After
    // OK (the result IDOK) the set has been saved: setId is its id (0 when none was saved),
    // fixed the choice and fixedWidth the width typed, in metres. IDCANCEL stores nothing.
    struct SegmentsChoice {
        long setId = 0;
        bool hasSet = false;
        int format = 0;
        int fixed = 1;
        float fixedWidth = 0.0f;
        CString sectionWidth;
    };
    virtual int DefineSegments(SegmentsChoice& choice, CWnd* pParent)
    {
        (void)choice;
        (void)pParent;
        return 2;
    }

    // Bookmark restore and the Tools commands of the layout view.
    // Whether the application runs without a user (batch printing, distribution runs).
    virtual BOOL IsBatchMode() const { return FALSE; }
    // The highlight editor (template 228) on a copy of the set at the level, "Show
    // Highlights" starting as showHighlights: after OK the edited set (the caller owns it)
    // and the check box in showHighlights; null after Cancel.
    virtual CHighlightSet* EditHighlightSet(const CHighlightSet* pSet, HL_TYPE level, int& showHighlights)
    {
        (void)pSet, (void)level, (void)showHighlights;
        return nullptr;
    }
    // "Terrain Map Field Selection" (template 329) on the level's fields, started from the
    // field and dimension; after OK (IDOK) show, field and dimension as chosen.
    struct TerrainMapChoice {
        HL_TYPE level = HL_NONE;
        WORD field = 0;
        int dimension = 0;
        int show = 1;
    };
    virtual int RunTerrainMapDialog(TerrainMapChoice& choice, CWnd* pParent)
    {
        (void)choice, (void)pParent;
        return 2;
    }
    // "Cross Section" (template 330) from the current position and the maximum depth; after
    // OK (IDOK) the distance typed and the new current position.
    struct CrossSectionChoice {
        float current = 0.0f;
        float distance = 0.0f;
        float maxDepth = 0.0f;
    };
    virtual int RunCrossSectionDialog(CrossSectionChoice& choice, CWnd* pParent)
    {
        (void)choice, (void)pParent;
        return 2;
    }
    // The highlight legend of the set's level beside the owner view, shown; the caller owns
    // the window (closing it sends the owner command 33208). Null when it cannot be made.
    virtual CWnd* OpenLegendBox(CWnd* pOwner, CHighlightSet* pSet, HL_TYPE level)
    {
        (void)pOwner, (void)pSet, (void)level;
        return nullptr;
    }
    // The height the highlight legend window (as OpenLegendBox made it) prints at on the
    // context, in the context's logical units; 0 when it prints nothing.
    virtual int PrintedLegendBoxHeight(CWnd* pLegendBox, CDC* pDC)
    {
        (void)pLegendBox, (void)pDC;
        return 0;
    }
    // Prints the highlight legend window's rows on the context from (x, y) down and right.
    virtual void PrintLegendBox(CWnd* pLegendBox, CDC* pDC, int x, int y) { (void)pLegendBox, (void)pDC, (void)x, (void)y; }
    // The main frame's report forms for the cell: 0 Create New Report, 1 Edit Report, 2 Run
    // Report.
    virtual void OpenReportForm(int kind, const CCubeCell* pCell) { (void)kind, (void)pCell; }
    // The main frame's integration library object (custom commands and user exits); null
    // without a frame.
    virtual CTsyIntApi* GetIntApi() { return nullptr; }

    // A new field list of the level restricted to the fields whose entity shares a bit with the
    // mask, sorted by name; the caller deletes it. Null without a connection.
    virtual CFldList* CreateLevelFieldList(HL_TYPE level, DWORD mask) = 0;

    // The services of the current application object; null when it offers none.
    static CLayoutShell* FromApp();
};
