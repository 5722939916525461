// CLayout: the layout view of the global layout document: the store or planogram layout of one
// hierarchy level under a root cell.
#pragma once

#include "afxwin.h"

#include "MDILayoutWnd.h"

#include "SectionContext.h"
#include "SelectionManager.h"

#include "core/Types.h"

#include "LayoutOverlayLink.h"

#include <cstdint>
#include <map>
#include <memory>
#include <utility>

#include <vector>

class CAddProductWindow;
class CLayoutItemEditor;
class CLayoutScanner;
class CMoveObj;
class CBitmap;
class CCubeCell;
class CMenu;
class CStatusBar;
class CComboBox;
class CToolBar;
class CToolState;
class CFilterExp;
class COleDataObject;
class COleDataSource;
class COleDropTarget;
class CMapMerchToSectionDlg;
class CPlanContainer;
class CLayoutGotoDlg;
class CRectTracker;
class CRequest;
class CScrollBar;
class FHighlight;
class CHighlightSet;
class CLabelSet;
class CPlane;
class CPlaneCfg;
class CViewCfg;
class CVController;
class CVGLRenderArea;
class CVRenderAction;
class CVWindowDevice;
class MBoundingRect;
class MVector3D;
class CUserCommand;
class CMapDWordToOb;
class VObject;
struct Point3fStruct;
class VViewport;
class COverlaySet;
class CCfgMgr;
class CSavedFilter;
struct CBookmarkState;
class FOverlayItem;
class FOverlayArrowItem;
class FOverlayTextItem;
class FLabelFormat;
class FString;
class CSavedOverlayItemInfo;
class FRootRatioAttachment;
class CStatusBarSet;
typedef UINT CFGMGR_TYPES;
class CPrintInfo;
class CDV;
class FOverlay;
class CPrintLayoutDlg;
class CPreviewView;
class CObArray;
class CMultiLineToolTip;
class TaluSceneGraph;
class VDrawer;

// The view angle: how the camera looks at the layout.
enum LAYOUTANGLEMODE { LAYOUT_ANGLE_FRONT = 0, LAYOUT_ANGLE_SIDE = 1, LAYOUT_ANGLE_TOP = 2, LAYOUT_ANGLE_FREE = 3 };
// The drawing mode.
enum LAYOUTVIEWMODE {
    LAYOUT_VIEW_BLOCK = 0,
    LAYOUT_VIEW_IMAGE = 1,
    LAYOUT_VIEW_WIREFRAME = 2,
    LAYOUT_VIEW_LINESHAPE = 3,
    LAYOUT_VIEW_PATTERN = 4
};

// Class-name test: 1 when the object's run-time class or one of its bases is named exactly
// the name, else 0.
int IsKindOfByName(const CObject* pObject, LPCTSTR name);
// The number the cell's field holds, when it holds one.
bool ReadCellNumber(const CCubeCell& cell, WORD field, long& value);
class CLayout;
// Appends the view's shared-attribute pairs of the merchandise level (0 none) to the list,
// building them first when the view has none; the view keeps owning them.
void GetSharedFieldPairs(CObList& pairs, CLayout* pView, int merchLevel);
// The text as the library's Yes/No question (message 0x4EF20002, information icon); the answer.
int LayoutQuestion(const CString& text);

class CLayout : public CView, public CSectionContext, public CLayoutFrameView {
    DECLARE_DYNCREATE(CLayout)
public:
    CLayout();
    ~CLayout() override;

    // Position of a side view; 0 is the main view.
    enum LAYOUTPOS { LAYOUTPOS_MAIN = 0, LAYOUTPOS_RIGHT = 1, LAYOUTPOS_LEFT = 2 };

    // GDI drawing of the viewport (the window in the GDI path, and printed pages).
    void OnDraw(CDC* pDC) override;
    // Takes its levels, drill planes and planogram cell from its layout frame, loads the
    // planes it shows, its configuration sets, and builds its viewport.
    void OnInitialUpdate() override;
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;

    // The drill-down steps the view went through; the last one shows.
    const CArray<CDrillPlane*, CDrillPlane*>* GetDrillPlaneArray() const { return &m_DrillPlanes; }
    // The cell at the root of what the view shows.
    CCubeCell* GetRootCell() const override { return m_pRootCell; }
    // The location level whose objects the view shows.
    HL_TYPE GetCurrentLevel() const override { return m_nCurrentLevel; }
    HL_TYPE GetRootLevel() const { return m_nRootLevel; }
    // The window title after the cell (normally the root): LAYOUT_TITLE_FORMAT expanded, with
    // the prefix of a single planogram and the presentation suffix of MIN_MAX.
    void SetTitle(const CCubeCell* pCell);
    // Read-only for planogram edits; for the current level by the user's edit right on it.
    // Opened for an assigned planogram: read-only, unless POGASSIGN_ALLOWEDIT is on and the
    // planogram lifecycle lets the root's planogram be edited (a root above the section level
    // keeps its flag).
    void SetToBeReadOnlyPlanogram();
    void SetToBeReadOnlyLevel();
    // Places this main view and its frame's side views in the frame's client area (or in
    // 0, 0, right, bottom when given): an open left side view takes the first quarter of the
    // width, an open right one the last quarter, the main view what lies between.
    void ResizeLayouts(long right, long bottom);
    // Closing (by its frame, or WM_CLOSE): asks to save the changed label, highlight and
    // status-bar sets, then the frame saves its bar state under "LayoutWindowToolbars".
    afx_msg void OnClose();
    // A main view with side views divides its frame's new client area among them.
    void OnLayoutFrameSize(CMDILayoutWnd* pFrame, int cx, int cy) override;
    BOOL OnLayoutFrameClose() override
    {
        OnClose();
        return TRUE;
    }

    // The planogram-section cell (level 7) the view was opened for; null when it has none.
    // The cells' value lookup reads it as the section context of the values it shows.
    CCubeCell* m_pContextCell = nullptr;
    CCubeCell* m_pPlanogramCell = nullptr;  // planogram cell handed in by the frame or last drilled into
    int m_bSinglePlanogram = 0;             // the view was opened on one planogram
    int m_nSideViewPos = LAYOUTPOS_MAIN;    // 0 main view, 1 right and 2 left side view
    int m_bReadOnlyPlanogram = 0;
    int m_bReadOnlyLevel = 0;
    int m_bPlanogramView = 0;     // opened for an assigned planogram
    int m_bRestrictedMode = 0;    // 1: restricted view; reports leave financial and location-roll fields out
    int m_bBPTLayout = 0;         // the view shows a BPT (set by CBPTLayout)
    int m_bBPTActive = 0;         // the BPT is the active one of its coordinates
    int m_bFixtureAssembly = 0;   // a fixture assembly: inside a planogram the fixtures are the last level

    // The automation result row the layout belongs to: its store, merchandise member and
    // level (layer and affinity highlighting, approvals), and the modeling result its
    // scorecards and sub-assortment viewing use. All 0 until set; the initial update takes the
    // application's automation context when that is switched on.
    void SetStoreMerch(long storeId, long merchId, long merchLevel)
    {
        m_lStoreId = storeId;
        m_lStoreMerchId = merchId;
        m_lStoreMerchLevel = merchLevel;
    }
    void SetAutoModResultId(long resultId) { m_lAutoModResultId = resultId; }
    long GetStoreId() const { return m_lStoreId; }
    long GetStoreMerchId() const { return m_lStoreMerchId; }
    long GetStoreMerchLevel() const { return m_lStoreMerchLevel; }
    long GetAutoModResultId() const { return m_lAutoModResultId; }

    // Merchandise layers (LayoutMerchLayers.cpp). The one layer valid at the date: 1 with its
    // number (AUTO_MERCH_SINGLE_LAYER when set, for any date), else 0 (none, or two).
    int GetLayer(CTime date, int& layer);
    // The condition over the product master of the merchandise that the layer objects beside
    // the planogram link it to at the planned date of the master row: "(" terms joined by
    // " OR " ")", each "TSYDATA.LV10MAST.lv<level>ctree_id = <member>"; empty when none.
    CString GetLinkedMerchandise(long masterId);
    // The linked members at the merchandise level, "12,15"; empty when none.
    CString GetLinkedMerchantise(long merchLevel, long masterId);
    // The product filter (level 10 of the sub-assortment grid's filters; the caller owns it)
    // that View Assortment hands a newly opened grid of the section's assortment. With the two
    // plannable merchandise levels equal: the saved filter POG_ASSORT_LAYOUT_FILTER names, its
    // merchandise-level terms replaced by the view's member (a store merchandise context) or
    // the members the layers link the planogram to, as " IN (...)" on its field of the
    // section's merchandise, and the section's own values of its other fields; null without
    // such a filter, or when the view is on the planogram itself or it has no master row.
    // With the levels different: a new filter holding the product-master condition of those
    // members (none when there are none).
    CSavedFilter* MakeAssortmentFilter(const CCubeCell& section);
    // Passes the update to the document of every open sub-assortment grid view (once per such
    // view); the layout's edits call it with hint 51824.
    static void UpdateSubAssortmentViewer(CView* pSender, LPARAM lHint, CObject* pHint);
    // The sub-assortment grid shown by the document's first view marks the layout's products
    // that match its SKUs and gives them their shared attributes; the number matched, -1 when
    // nothing was written.
    int CopyAttrib(CDocument* pDocument, CLayout* pLayout);

    // Shared assortment attributes (LayoutSharedAttributes.cpp). The bulk form, for every
    // product below the cell: the values of the assortment's row with the product's key go
    // into a change item of the product, with field 22096 = 1; products not found get 22096
    // = 4. From "product version" 5.2 the id is the plan's and the rows are those of the open
    // sub-assortment grid of the plan cell's merchandise level, period and location (nothing
    // without one); before, the id is the sub-assortment's and the rows its SKUs.
    void MatchAndCopySharedAttributes(long assortmentId, CCubeCell* pCell, CRequest& request, CCubeCell* pPlanCell);
    // The drop of a soft-lines product: the section may take the product's assortment plan (asked
    // when the section has another), then the Set Percentage dialog places the product. 0 when
    // the drop is refused or declined.
    int SoftlineDrop(CUserCommand* pCommand, CCubeCell* pProduct);
    // The single-product form, into the request's item of the product (field 22096 = 2 where a
    // pair targets it): from 5.2 the values are the product cell's own, before those of the
    // sub-assortment's SKU row of the product id.
    void MatchAndCopySharedAttributes(long productId, long subAssortmentId, CCubeCell* pProduct, CRequest& request,
                                      int item);
    // The products (level 10, field 439 not 0) below the cell by their key (field 2006): a
    // new CObList of borrowed cells each, which the caller deletes.
    static void BuildProductMap(CCubeCell* pCell, CMapDWordToOb& map);
    // The view's shared-attribute pairs of a merchandise level (0 none), built on first use;
    // the view owns them.
    CObList& SharedFieldPairs(int merchLevel);

    CCubeCell* GetContextCell() const override { return m_pContextCell; }

    // The drawing mode: 0 Block, 1 Image, 2 Frame, 3 Line Shape, 4 Fill Pattern.
    int GetViewMode() const { return m_nViewMode; }
    void SetViewMode(int mode) { m_nViewMode = mode; }
    // The window title, as SetTitle (or SetFileDistributionTitle) made it.
    const CString& GetTitle() const { return m_strTitle; }
    void SetFileDistributionTitle(const CString& title) { m_strTitle = title; }

    // The viewport and what it is drawn with.
    VViewport* GetViewPort() const { return m_pViewport; }
    LAYOUTANGLEMODE GetViewAngle() const { return m_nViewAngle; }
    long GetCameraAngle() const { return m_nCameraAngle; }
    int GetProjection() const { return m_nProjection; }
    // The scene's label style (0 bitmap text, 1 outline text) and whether the selecting tool
    // may move objects in the projection (not in perspective).
    int GetFontStyle() const { return m_nFontStyle; }
    int GetMoveInProjection() const { return m_bMoveInProjection; }
    CVController* GetController() const { return m_pController; }
    CVRenderAction* GetRenderAction() const { return m_pRenderAction; }
    // The controller's rotation; all 0 without a controller.
    Point3fStruct GetRotation() const;
    int UsingTalu() const { return m_bUsingTalu; }
    void SetUseTaluPrinting(int on) { m_bUseTaluPrinting = on; }
    int UsingTaluPrinting() const { return m_bUseTaluPrinting; }
    CHighlightSet* GetHighlightSet() const { return m_pHighlightSet; }
    CLabelSet* GetLabelSet() const { return m_pLabelSet; }
    int GetForcedAttachType() const { return m_nForcedAttachType; }
    int GetPlanogramAssembly() const { return m_bPlanogramAssembly; }
    void SetPlanogramAssembly(int on) { m_bPlanogramAssembly = on; }
    CDWordArray* GetAssemblyArray() const { return m_pAssemblyArray; }
    bool AllowOnPaint() const { return m_bAllowOnPaint != 0; }
    void EnableOnPaint() { m_bAllowOnPaint = 1; }
    void DisableOnPaint() { m_bAllowOnPaint = 0; }
    bool GetPrintHeaderFooter() const { return m_bPrintHeaderFooter != 0; }
    void SetPrintHeaderFooter(bool on) { m_bPrintHeaderFooter = on; }
    CRect GetPrintPreviewRectangle() const { return m_PrintPreviewRect; }
    void SetWebDistribution(bool on) { m_bWebDistribution = on; }
    int GetViewAllPOGlabels() const { return m_bShowAllPogLabels; }
    // Whether labels are shown (View, Labels).
    int GetShowLabels() const { return m_bLabels; }
    void SetTipsEnabled(int on) { m_bTipsEnabled = on; }
    int GetTipsEnabled() const { return m_bTipsEnabled; }
    // The tip naming the object under the point (the drawer's label of its cell); hidden once
    // the pointer leaves the object.
    void DoToolTip(CPoint* pPoint, TaluSceneGraph* pSceneGraph, VDrawer* pDrawer);
    // What a scene-graph Alt drag's band selects: the objects of the current level the scene
    // finds in the window rectangle (touched or enclosed by the selection rule, on the root's
    // active layer with layering on), added to the selection in its order; the window repaints.
    void SelectTaluObjectsInRect(CRect rect);
    // The view's tip window, made on the first tip; null before.
    CMultiLineToolTip* GetToolTip() const { return m_pToolTip; }
    int GetDimMethod() const { return m_nDimMethod; }
    // The view's overlay (LayoutOverlays.cpp): its holder (made by the registered overlay
    // link, null without one), putting its items on and off the viewport, the Overlays switch
    // (32803), opening (32913, 33017), saving (33018) and unlinking (33019) saved overlays
    // through the root's field 71, the overlay linked to the root as the viewport is built,
    // new lines, the eight line styles of the selected line, deleting and resizing the
    // selected texts and lines, and the floating texts' size relative to the layout.
    CLayoutOverlayHolder* GetLayOver();
    int GetOverlaysShown() const;
    void SetOverlaysShown(int shown) { m_bOverlaysShown = shown; }
    int ShouldDisplayOverlays() const;
    void AddOverlay();
    void RemoveOverlay();
    afx_msg void OnViewOverlays();
    afx_msg void OnUpdateViewOverlays(CCmdUI* pCmdUI);
    void LoadLinkedOverlay();
    afx_msg void OnOpenOverlay();
    afx_msg void OnSaveOverlay();
    afx_msg void OnUpdateSaveOverlay(CCmdUI* pCmdUI);
    afx_msg void OnDisassociateOverlay();
    afx_msg void OnUpdateDisassociateOverlay(CCmdUI* pCmdUI);
    // Asks (4005) to save a changed overlay, then saves and links it.
    void SaveLinkedOverlay();
    void DoSaveLinkedOverlay();
    int CountOverlayHFTexts();
    // A line (arrow at the end, medium) between the window points; none when they are equal.
    void OnEditLine(CPoint start, CPoint end);
    // The line styles' pop-up (sub-menu 5 of menu 280) at the window point, for the line.
    void OnEditLine(FOverlayArrowItem* pArrow, CPoint point);
    // The line tool's press and release points (window pixels); (0, 0) when no line is drawn.
    CPoint m_LineStartPoint;
    CPoint m_LineEndPoint;
    // A new floating text at the window point from "Edit Overlay Text"; nothing when its text
    // is empty.
    void OnEditNewOverlayText(CPoint point);
    // Edits (interactive 1) a text of the overlay in "Edit Overlay Text", deleting it when its
    // text was emptied, or fits it again to its text at its corner (0).
    void OnEditExistingOverlayText(FOverlayTextItem* pItem, int interactive);
    // The size on the DC of the text the dialog's values give; the string and the format get
    // the text (with a line end) and the format every text made from the dialog has.
    CSize GetTextSizeFromEditDlg(const COverlayTextSpec& spec, CDC* pDC, FString& string, FLabelFormat& format);
    afx_msg void OnOverlineThin();
    afx_msg void OnOverlineMedium();
    afx_msg void OnOverlineThick();
    afx_msg void OnOverlineDash();
    afx_msg void OnOverlineStart();
    afx_msg void OnOverlineEnd();
    afx_msg void OnOverlineDouble();
    afx_msg void OnOverlineNone();
    afx_msg void OnUpdateOverlineThin(CCmdUI* pCmdUI);
    afx_msg void OnUpdateOverlineMedium(CCmdUI* pCmdUI);
    afx_msg void OnUpdateOverlineThick(CCmdUI* pCmdUI);
    afx_msg void OnUpdateOverlineDash(CCmdUI* pCmdUI);
    afx_msg void OnUpdateOverlineStart(CCmdUI* pCmdUI);
    afx_msg void OnUpdateOverlineEnd(CCmdUI* pCmdUI);
    afx_msg void OnUpdateOverlineDouble(CCmdUI* pCmdUI);
    afx_msg void OnUpdateOverlineNone(CCmdUI* pCmdUI);
    // Deletes the selected overlay items after asking (4008).
    void DeleteText();
    // Moves the selected overlay items by the move under way (its last point less its press
    // point); CopyText moves copies of them.
    void MoveText();
    void CopyText();
    // A text takes the new rectangle (its font height in proportion), a line spans it; 1.
    int ResizeText(FOverlayItem* pItem, CRect oldRect, CRect newRect);
    static float GetDefaultLayoutSize(int level);
    float GetLayoutScaleFactor();
    void ScaleTextToLayoutSize(const FRootRatioAttachment& first, FRootRatioAttachment& second);
    // Refits the floating texts when the root's world rectangle changed size (always with force).
    void RescaleFloatingOverlayTexts(int force);
    // Titles (placed texts that are not printed only) centred in the page rectangle.
    void RepositionOverlays();
    // The placed texts at their codes in the window rectangle of the world rectangle; the
    // printed-only ones, while they are printed, centred in the page on the first page.
    void ResetTitlePositions(const MBoundingRect& world, int firstPage);
    // The font with its height scaled to the printed page: height x page width / 4168,
    // truncated; the page width is the job's page rectangle's.
    LOGFONT AdjustFont(const LOGFONT& font) const;
    // Kept while the print-specific items are printed.
    int m_bPrintingHFItems = 0;

    // Side views (LayoutSideViews.cpp). A click of the section tool stores the cut of the
    // position (the root's x added) on the root as one undoable command: position 1 (the
    // right side view) in field 86, 2 (the left) in field 85.
    void SetSideViewCut(LAYOUTPOS position, CPoint point);
    // The cut of this view's position, read from the frame's main view's root.
    double GetSideViewCut() const;
    // Opens the side view at the position in the frame when its cut is set and it is not open.
    void CreateSideView(LAYOUTPOS position, int initialUpdate);
    void DestroySideView(LAYOUTPOS position);
    int IsLeftSideView() const { return m_bLeftSideView; }
    int IsRightSideView() const { return m_bRightSideView; }
    int ProductsInSideView() const { return m_bProductsInSideView; }
    void ShowLeftSideView(int show, int initialUpdate);
    void ShowRightSideView(int show, int initialUpdate);
    void SetProductsInSideView(int on, int save);
    // Toggles products in side views (with save written to field 97) and rebuilds them.
    void ViewProducts(int save);
    // 51710 and 51711 arm the section tool for position 1 and 2; 51712 and 51713 toggle the
    // side views at position 1 and 2; 51714 opens both; 51715 resets them; 51716 products.
    afx_msg void OnSetLeft();
    afx_msg void OnSetRight();
    afx_msg void OnViewLeft();
    afx_msg void OnViewRight();
    afx_msg void OnUpdateViewLeft(CCmdUI* pCmdUI);
    afx_msg void OnUpdateViewRight(CCmdUI* pCmdUI);
    afx_msg void OnViewBoth();
    afx_msg void OnViewReset();
    afx_msg void OnViewProducts();
    // Kept while printed segments set the left cut.
    int m_bPrintingCut = 0;
    // The cut of the side view at the position (1 right, 2 left); -2000.0 when none.
    double GetSideCut(int position) const { return position == LAYOUTPOS_LEFT ? m_dSideCut2 : m_dSideCut1; }
    int GetProductsInSideView() const { return m_bProductsInSideView; }
    int IsZoomed() const { return m_bZoomed; }
    // The colour of the object's cell (field 13); 0 when the object or its cell is missing or
    // the value cannot be read.
    COLORREF GetColor(const VObject* pObject) const;

    // Dimensions (LayoutDimensions.cpp): the view's one dimension overlay of generated lines
    // and value texts, each also a view object of the viewport. A side view builds its chain
    // of the shelves its cut passes through at every rebuild (ShowDimensions); a main view
    // turned to a side switches the shelves' depths and gaps on and off (Show Dimensions,
    // 33020). The camera commands, the aiming tool and the bookmark restore remove the overlay
    // (RemoveDimensionOverlay) and, at camera angle 3 or 5, build it again (OnEditDimen).
    // Rebuilds the side view's chain by the dimension method (1 to 5), each shelf's depth
    // beside it; the selection is cleared.
    void ShowDimensions();
    // Show Dimensions: removes a shown overlay, else builds one for the root's shelves (their
    // depths, the gaps above, between and below them) and hides the peg holders (types 4, 6).
    afx_msg void OnEditDimen();
    // Enabled at the fixture levels (8, 9) with the camera at pitch 0 and yaw -90 or 90;
    // checked while the view has a dimension overlay.
    afx_msg void OnUpdateEditDimen(CCmdUI* pCmdUI);
    // Takes the overlay's items off the viewport, deletes it and shows again the objects it
    // hid; 1 when there was one, else 0 and nothing changes.
    int RemoveDimensionOverlay();
    // The view's dimension overlay; null while none is shown.
    FOverlay* GetDimensionOverlay() const { return m_pDimensionOverlay; }
    // The objects the overlay hides (view attribute 4096) while it is shown.
    const CPtrArray& GetDimensionHidden() const { return m_DimensionHidden; }
    // Whether the object is one of the dimension overlay's items (never hit by a click).
    bool IsDimensionItem(const CObject* pObject) const;
    // One value text of the overlay at the window anchor: right-aligned to the left of it, or
    // starting 2 pixels right of it, downwards from its y.
    void DrawValue(CPoint anchor, const CString& text, bool rightAlign);
    // One line of the overlay (nothing when both ends are one point): kind 0 plain, 1 an
    // arrowhead at the end, 2 at both ends; the chain style draws it thin.
    void DrawLine(CPoint start, CPoint end, int kind, bool chainStyle);
    // The cell's value of the field id as the view shows it; a null becomes "<NULL>" for a
    // text and 0 otherwise. 1.
    int GetDataFromDB(const CCubeCell& cell, CDV& value, WORD field);
    // A length value read as its display text in its format's unit: metres ("m.") from "mm."
    // and "m.", inches ("in.") from "ft." and "in.".
    static double DimensionLength(const CDV& value, CString& unit);
    // Whole degrees brought into -180 to 180 (180 and -180 both kept).
    static int NormalizeDimensionAngle(int degrees);
    // Top to Top (52015) to Notch Number (52019): the view's dimension method 1 to 5, written
    // into the root's field 98 and given to the open side views, which are rebuilt.
    afx_msg void OnLayoutDimMethod(UINT id);

    // Viewport building and fitting.
    // Rebuilds the viewport for the root, the current level and the projection to apply.
    void MakeNewViewport();
    // Fits the layout into the window (5 % of the client height on every side) and redraws.
    void Refresh();
    // The redraw command (Ctrl+D): the special highlights emptied, the viewport rebuilt
    // without reloading the root's overlay, then the open side views, the left one first.
    afx_msg void OnViewRefresh();
    // Fills the sort list of the highlight the rebuild attaches (the user's highlight of the
    // current level while highlighting is on) from the cells shown; 1 when a list was filled
    // or the highlight needs none.
    int FindBoundsForViewPlane();
    // Stretches the rectangle over every shown descendant of the cell (their stack-limit
    // lines included); with update their view objects are built again first.
    void GetHierarchicalUpdateRect(const CCubeCell* pCell, MBoundingRect& rect, int update);
    // The user's highlighting of the current level on or off; the next rebuild applies it.
    void SetHighlighting(int on) { m_bHighlighting = on; }
    int GetHighlighting() const { return m_bHighlighting; }
    // The world rectangle in window pixels; with inflate one pixel more on every side. 1.
    int WorldToWindow(MBoundingRect world, CRect& window, int inflate);
    int WorldToWindowDepthOffset(float depth, float& dx, float& dy);
    // Whether the cell is shown by this view (see the view's rules for roots, levels,
    // unplaced products and removed objects).
    BOOL VisibleInSideView(const CCubeCell* pCell) const;
    // The fitted page of a client rectangle: 5 % of its height off every side.
    static CRect FittedPage(const CRect& client);
    // The preference LV<level>_DEFAULT_SIZE (levels above 7 use level 7's).
    static float GetDefaultLayoutSize(HL_TYPE level);
    // The plane configuration of a level: its location id (field 1) and master id (field 3).
    void GetPlaneCfgForLevel(CPlaneCfg& cfg, HL_TYPE level) const;
    // Gives the drawer the label set's labels of the current level (with all-planogram labels
    // those of levels 9 and 8 too) when labels are shown or tips used in the scene graph.
    void AttachLabelsToViewport();
    // The standard views; with a non-zero argument they neither fit nor redraw.
    void OnViewFront(int noRefresh = 0);
    void OnViewTop(int noRefresh = 0);
    void OnViewSide(int noRefresh = 0);
    void OnViewRightSide(int noRefresh = 0);
    // The scene-graph projection (TaluProjection): turns the controller and the camera.
    void SetProjection(int projection);

    // Layer commands (LayoutLayers.cpp): layering on and off (33150), the layer selection
    // dialog (33168), the root's active layer (field 80) by the View menu's ids 5101 to 5120
    // or by id (a bookmark), a linked plan grid's WM_USER+500, and the selected objects'
    // layer (field 79) by the context menu's ids 5151 to 5170. In wire frame and line shape
    // only the objects of the active layer (or without one) show their labels.
    void OnActiveLayer(int layerId);
    void OnActiveLayerUsingMenuId(UINT menuId);
    void OnUpdateActiveLayerUsingMenuId(CCmdUI* pCmdUI, UINT menuId);
    void OnItemLayerUsingPopupId(UINT popupId);
    void OnUpdateItemLayerUsingPopupId(CCmdUI* pCmdUI, UINT popupId);
    afx_msg void OnActiveLayerRange(UINT id);
    afx_msg void OnUpdateActiveLayerRange(CCmdUI* pCmdUI);
    afx_msg void OnItemLayerRange(UINT id);
    afx_msg void OnUpdateItemLayerRange(CCmdUI* pCmdUI);
    afx_msg LRESULT OnLayerChanged(WPARAM wParam, LPARAM lParam);
    afx_msg void OnOptionsSetLayering();
    afx_msg void OnUpdateSetLayering(CCmdUI* pCmdUI);
    afx_msg void OnOptionsSelDispLayers();
    afx_msg void OnUpdateSelDispLayers(CCmdUI* pCmdUI);
    // VSA_LABEL on the root's children by the active layer (wire frame and line shape), on
    // every child in the other modes.
    void MarkLayerLabels();
    long GetActiveLayerId() const { return m_nActiveLayerId; }
    long GetItemLayerId() const { return m_nItemLayerId; }
    long GetLastActiveLayer() const { return m_nLastActiveLayer; }
    // The plan grid view linked to this layout (not owned).
    void SetPlanGridView(CWnd* pView) { m_pPlanGridView = pView; }

    // Layers and their settings per level.
    // Reloads the application's layer list with the level's settings when the level is
    // another than the last one loaded, or when forced.
    void SetLayerList(HL_TYPE level, bool force);
    void SetLayerList(bool force) { SetLayerList(m_nCurrentLevel, force); }
    void GetContextLayerSetting(CString& setting, HL_TYPE level) const;
    void GetContextSeqSetting(CString& setting, HL_TYPE level) const;
    // The settings of the current level, read and written.
    void GetLayerSetting(CString& setting) const { GetContextLayerSetting(setting, m_nCurrentLevel); }
    void GetSeqSetting(CString& setting) const { GetContextSeqSetting(setting, m_nCurrentLevel); }
    void SaveLayerSetting(const CString& setting) const;
    void SaveSeqSetting(const CString& setting) const;

    // The document's changes (LayoutUpdate.cpp). An applied request's items add, rebuild and
    // remove view objects and collect the window area to repaint; 2000 and 2001 with the root
    // defer the paint over a bulk change; 66670 + level redraws the top view's grid, 88889 +
    // level refreshes the level; a hint equal to the highlight set's id reloads the set.
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    // Puts a restored subtree back into the viewport down to the level; true when it holds a
    // shelf or base, so that a side view must be rebuilt.
    BOOL RestoreCascade(const CCubeCell* pCell, HL_TYPE level);
    // The window area collected for the next repaint (kept growing while the paint is deferred).
    const CRect& GetUpdateRect() const { return m_UpdateRect; }
    int IsUpdateDeferred() const { return m_bDeferUpdate; }
    int IsUndoReplay() const { return m_bUndoReplay; }
    int GetRefreshMLPLock() const { return m_bRefreshMLPLock; }
    // How often the view painted at once after changes, and the areas it invalidated for them.
    int GetChangePaints() const { return m_nChangePaints; }
    std::vector<CRect>& InvalidatedRects() { return m_InvalidatedRects; }
    int GetGridLines() const { return m_bGridLines; }
    // Undo (33043) and redo (33044) of the global document's history, prepared by the kind of
    // command: moves, locks and deletions paint once after the whole command.
    afx_msg void OnEditUndo();
    afx_msg void OnEditRedo();
        afx_msg void OnUpdateEditUndo(CCmdUI* pCmdUI);
    afx_msg void OnUpdateEditRedo(CCmdUI* pCmdUI);

    // Drawing modes and display switches (LayoutViewModes.cpp). A drawing mode sets its
    // attribute on every object (the other modes' off), then the fixtures' own modes (field
    // 174), and passes on to the side views, the left one first.
    void ApplyViewMode(int mode);
    void SetObjectSpecificViewMode();
    afx_msg void OnViewBlock();
    afx_msg void OnViewImage();
    afx_msg void OnViewWireframe();
    afx_msg void OnViewLineshape();
    afx_msg void OnViewPattern();
    // View Assortment (33181): the grid of the single selected planogram location's assortment
    // (LayoutAssortView.cpp).
    afx_msg void OnViewSubAssortment();
    // Enabled for one selected object whose cell has an assortment (961) at the fixture level
    // or below; another selection leaves the state as it is.
    afx_msg void OnUpdateViewSubAssortment(CCmdUI* pCmdUI);
    BOOL CanViewSubAssortment(BOOL& bDecided) const;
    afx_msg void OnUpdateViewBlock(CCmdUI* pCmdUI);
    afx_msg void OnUpdateViewImage(CCmdUI* pCmdUI);
    afx_msg void OnUpdateViewWireframe(CCmdUI* pCmdUI);
    afx_msg void OnUpdateViewLineshape(CCmdUI* pCmdUI);
    afx_msg void OnUpdateViewPattern(CCmdUI* pCmdUI);
    // The selected fixtures' own drawing mode (field 174: 0 default, 1 block, 2 frame), one
    // undoable command.
    afx_msg void OnDefaultViewMode();
    afx_msg void OnBlockViewMode();
    afx_msg void OnFrameViewMode();
    afx_msg void OnUpdateDefaultViewMode(CCmdUI* pCmdUI);
    afx_msg void OnUpdateBlockViewMode(CCmdUI* pCmdUI);
    afx_msg void OnUpdateFrameViewMode(CCmdUI* pCmdUI);
    // The tool bar's standard views, fitted and redrawn.
    afx_msg void OnViewFrontCommand();
    afx_msg void OnViewTopCommand();
    afx_msg void OnViewSideCommand();
    afx_msg void OnUpdateViewFront(CCmdUI* pCmdUI);
    afx_msg void OnUpdateViewTop(CCmdUI* pCmdUI);
    afx_msg void OnUpdateViewSide(CCmdUI* pCmdUI);
    // Turns of 15 degrees by the aiming tool; the caller redraws.
    void OnYawRight();
    void OnYawLeft();
    void OnPitchDown();
    void OnPitchUp();
    // The projection box's entry (0 to 5: front, left, right, top, orthographic, perspective).
    void OnProjectionChange(int entry);
    // The projection of the box's entry: 2, 4, 5, 6, 3, 1; 0 outside the six.
    static int ProjectionOfViewEntry(int entry);
    afx_msg void OnViewGridlines();
    // Enabled only when the view looks straight down (top view, pitch 90, yaw 0), checked while
    // grid lines are shown there.
    afx_msg void OnUpdateViewGridlines(CCmdUI* pCmdUI);
    // The measuring grid of a top view (LayoutGrid.cpp): the spacings of the current level
    // (metres, across and up), the dotted lines with a label on every second one (GDI), the
    // labels alone over the scene-graph picture, the scene's grid node, the label strips
    // erased before scrolling, and Set Grid (33058).
    void GetGridSetting(float& x, float& y) const;
    void SaveGridSetting(float x, float y) const;
    void DrawGrid(CDC* pDC);
    void DrawGridLabels(CDC* pDC);
    void SetTaluGridLines();
    void EraseHorzGridLabels();
    void EraseVertGridLabels();
    afx_msg void OnViewSetGridLines();
    afx_msg void OnUpdateViewSetGridLines(CCmdUI* pCmdUI);
    // The decimals of the labels for the spacing across: 2, less the trailing zeros of twice
    // the spacing in the display unit.
    static int GridLabelDecimals(float x);
    afx_msg void OnViewHighlighting();
    afx_msg void OnUpdateViewHighlighting(CCmdUI* pCmdUI);
    afx_msg void OnViewPegHoles();
    afx_msg void OnUpdateViewPegHoles(CCmdUI* pCmdUI);
    afx_msg void OnViewNotches();
    afx_msg void OnUpdateViewNotches(CCmdUI* pCmdUI);
    // The option changes; the view redraws only when it shows something with a stack limit.
    afx_msg void OnViewStackLimitLine();
    afx_msg void OnUpdateViewStackLimitLine(CCmdUI* pCmdUI);
    afx_msg void OnViewBackboard();
    afx_msg void OnUpdateViewBackboard(CCmdUI* pCmdUI);
    afx_msg void OnViewBarchart();
    afx_msg void OnUpdateViewBarchart(CCmdUI* pCmdUI);
    afx_msg void On3DFlyThrough();
    afx_msg void OnOptionsMetric();
    afx_msg void OnOptionsUs();
    int GetTerrainMap() const { return m_bTerrainMap; }
    int GetViewDirection() const { return m_nViewDirection; }
    int GetNextProjection() const { return m_nNextProjection; }

    // Zoom and scrolling (LayoutZoom.cpp). Zooms by 1 + factor about the window point ((0, 0):
    // the centre); zooming out is refused with a beep below a quarter of the fitted scale.
    void Zoom(float factor, CPoint point);
    float GetZoomStep() const { return m_fZoomStep; }
    float GetFitScale() const { return m_fFitScale; }
    // The scroll bars' ranges and positions from the content's window rectangle (GDI only).
    void ResetScrollSize();
    // Starts the drag's auto-scroll timer with its first delay; it stops itself when the view
    // is not zoomed or nothing moved.
    void StartAutoScroll();
    UINT_PTR GetAutoScrollTimer() const { return m_nAutoScrollTimer; }
    static const UINT_PTR kAutoScrollTimer = 1;
    // The texts the merchandise-layout-plan highlight keeps; when the view goes they become
    // the planogram level's layer and sequence settings.
    void KeepMLPLayerSettings(const CString& layers, const CString& sequence)
    {
        m_strMLPLayerSetting = layers;
        m_strMLPSeqSetting = sequence;
    }
    CString GetActiveLayerName() const { return m_strActiveLayerName; }
    // The merchandise layout plan's highlight context (LayoutPlanContext.cpp), handed by the
    // automation front end. SetMLPHighlight: the season of the period at AUTO_MLP_LEVEL (and
    // that of AUTO_MERCH_LEVEL_LOW for the members' colours), the layers 0, 1, the season's,
    // the current automation layer and -1 shown in that order, the root's active layer -1,
    // the blocks' statuses, and the view rebuilt; 1. SetMerchHighlight: the member's blocks of
    // the season highlight their sections, layer 1 shown and active. Neither writes anything
    // the document would save.
    int SetMLPHighlight(long locationId, HL_TYPE locationLevel, long merchId, long periodId, long planKey);
    void SetMerchHighlight(long locationId, HL_TYPE locationLevel, long merchId, long merchLevel, long timeId,
                           long timeLevel);
    // The automation status (field 129) of the root's blocks of the context's level and season
    // from the layout results (plan type 1; 7 without a row); 0 without a database.
    int InitAutoStatus();
    // WM_LAYOUT_APPROVEPLAN (WM_USER + 501) from the partner plan view (LayoutPlanApproval.cpp):
    // the member (or -1, all that passed) approved, the season's blocks marked 12 and the
    // approved members' blocks copied from layer -1 into the current automation layer, or from
    // that layer into -1 when it is the active one, replacing the target's; 1 when applied.
    afx_msg LRESULT ApprovePlan(WPARAM wParam, LPARAM lParam);
    // The partner view's flag, raised while an approval runs (not owned; null: none).
    void SetPartnerApprovalFlag(int* pFlag) { m_pPartnerApproving = pFlag; }
    bool PopulateApprovedMerchList(long merchId, CRequest& request);
    bool IsChildOfApprovedMerch(long merchId) const;
    void PopulateApprovedChildMerchList();
    long GetContextTimeId() const { return m_nTimeId; }
    long GetContextTimeLevel() const { return m_nTimeLevel; }
    const std::map<long, COLORREF>& GetAffinityColours() const { return m_AffinityColours; }
    FHighlight* GetMerchHighlight() const { return m_pMerchHighlight; }
    // Shows the total width of the member's blocks (merchandise id and level) in the active
    // layer, in the small length unit; an active layer of 1 or less is no merchandise layer.
    void SumLinearSpace(long merchId, int merchLevel, const CString& name);
    // Locks of the layout plan's blocks (LayoutPlanLocks.cpp): Lock MLP (33193) and UnLock MLP
    // (33194) carry the selected blocks' lock (field 89) to every instance of their members.
    afx_msg void OnLockMLP();
    afx_msg void OnUnlockMLP();
    afx_msg void OnUpdateLockMLP(CCmdUI* pCmdUI);
    afx_msg void OnUpdateUnLockMLP(CCmdUI* pCmdUI);
    // A block entering the layout is locked when an instance of its member is.
    void LockMLPifNeeded(CCubeCell* pCell);
    // Assign Segment Template (33176, LayoutSectionPlanning.cpp): the selected member block's
    // section gets the template chosen among those fitting its members on the block's layer,
    // and the members the template's shares of its width.
    afx_msg void OnAssignSegmentTemplate();
    // Copy/Assign Fixture Type (52050): the fixture-type dialog for the selected sections, at
    // most ASSIGN_FIXTURETYPE_MULTISELECT_LIMIT of them.
    afx_msg void OnCopyAssignFixtureType();

    // Saved views and the Tools commands (LayoutBookmark.cpp).
    // Puts the view into the saved view's state, in this order: layers, level, highlight
    // and label sets, overlay, active layer, camera, projection, terrain map, grid lines,
    // drawing mode, side views. headerSetId is the header/footer set a batch print uses.
    void ApplyBookMark(const CBookmarkState& mark, long headerSetId);
    // Highlighting (32896): the highlight editor on a copy of the view's set; Terrain Map
    // (32964): the terrain map's field and dimension; Cross Section (32966): the depth of
    // the cut in front of which everything is hidden; the highlight legend (33208).
    afx_msg void OnToolsHighlighting();
    afx_msg void OnToolsBarview();
    afx_msg void OnToolsWalkthru();
    afx_msg void OnShowLegendBox();
    afx_msg void OnUpdateShowLegendBox(CCmdUI* pCmdUI);
    // The legend window beside the view (owned); null while it is closed.
    CWnd* GetLegendBox() const { return m_pLegendBox; }
    // The depth of the cross section's cut (view space); 0 without a cut.
    float GetCutPosition() const { return m_fCutPosition; }

    // Configuration sets: a side view borrows the main view's.
    void LoadLabelSets();
    void LoadHighlightSets();
    // The default status bar set of the layout (type 74); the view owns it.
    void LoadStatusBarSets();
    CStatusBarSet* GetStatusBarSet() const { return m_pStatusBarSet; }
    // Pane 1: the status bar set's text of the one selected object's level for its cell;
    // empty otherwise.
    void SetStatusPane1();

    // Multi-pane printing of report pages.
    // Prepare, begin and end printing with the view's own header and footer off, the switch
    // restored after: the report page prints the distribution's around its panes.
    BOOL PreparePrintingForMultipane(CPrintInfo* pInfo);
    void BeginPrintingForMultipane(CDC* pDC, CPrintInfo* pInfo);
    void EndPrintingForMultipane(CDC* pDC, CPrintInfo* pInfo);

    // Printing.
    // A new print dialog with the layout's options for this view; the caller owns it.
    CPrintLayoutDlg* CreatePrintDialog(CPrintInfo* pInfo);
    // Prints with the caller's confirmed dialog and its printer, asking nothing.
    void BatchPrint(CPrintLayoutDlg* pDlg);
    // Set from prepare to end-printing: still set after a print, the job never ended and a
    // lent dialog must not be lent again.
    int GetPrintingPrepared() const { return m_bPrintingPrepared; }
    // The segments of the root section: its width over the fixed segment width, rounded up,
    // else the rows of its segment set; 0 without either.
    long GetNumberOfSegments() const;
    // The names of the root section's segments in order: its segment set's when the set divides
    // it; empty for segments of a fixed width, which have no names of their own.
    std::vector<CString> GetSegmentNames() const;
    // The left and right x of segment number page (1 to the number of segments), else 0 and 0.
    void GetSegmentCoords(int page, float& start, float& end);
    // The page rectangle less the bands of the header and footer slots, the sub-footer and
    // the fill-pattern legend; stored as the page, the unreduced one kept.
    CRect ModifiyPrintPageRect(CDC* pDC);
    // The last printed page in the printer's units: the page less its margins, and the part
    // its drawing took (less the header, footer and legend bands).
    void GetLastPrintedPage(CRect& page, CRect& drawing) const
    {
        page = m_rectLastPrintedPage;
        drawing = m_rectLastPrintedDrawing;
    }
    BOOL DoPreparePrinting(CPrintInfo* pInfo);
    // Prints the view into the info's drawing rectangle of a report pane, without its own
    // headers and footers.
    void RenderLayoutInPane(CDC* pDC, CPrintInfo* pInfo);
    // Opens the print preview of the layout (File, Print Preview); for the web distribution
    // with its flag set.
    afx_msg void OnPrintPreview();
    void WebDistributionPrintPreview();
    // The page steps: the whole view with its open side views, one segment (1-based), a side
    // view's own drawing (called on the side view), the fill-pattern legend under the page.
    void PrintFirstPage(CDC* pDC, const CRect& rect);
    void PrintSegment(CDC* pDC, CPrintInfo* pInfo, unsigned segment);
    void PrintSideView(CDC* pDC, const CRect& rect);
    void PrintPatternLegend(CDC* pDC, CPrintInfo* pInfo, const CRect& rect);
    // Whether the last print or preview did not start because no header/footer set was found.
    int GetNoHeaderFooterSet() const { return m_bNoHFSetForJob; }
    // Whether the job prints segment pages; the page count of the job.
    int GetSegmentsMode() const { return m_bSegmentsMode; }
    UINT GetPrintPages() const { return m_nPrintPages; }

    // Drag feedback of a move, copy or drop, the same for every view: where and how large the
    // last image was drawn, at which scale, and whether it moved.
    static float m_XScale, m_YScale;
    static int m_tempwidth, m_tempheight;
    static int m_OLDStartX, m_OLDStartY, m_OLDtempwidth, m_OLDtempheight;
    static float m_OLDXScale, m_OLDYScale;
    static float m_TempWidthPerXScale, m_TempHeightPerYScale;
    static int m_bBitmapWasMoved;
    // What the last right click hit: the active layer, inside a container.
    static int m_bActiveLayer, m_bInContainer;

    // Adding objects (LayoutAdd.cpp).
    // Starts a new object of the current level at the point (root coordinates): the add
    // dialog of the level, or the view's one add-product dialog, shown again for later adds.
    void AddNew(MVector3D position);
    // Adds a copy of the source at the position (under the new parent when given) as the unit
    // "AddObject" of the command; 1 with the new cell written, 0 when refused or cancelled.
    int AddObject(CUserCommand* pCommand, const CCubeCell* pSource, MVector3D& position, CCubeCell*& pNewCell,
                  const CCubeCell* pNewParent, int dragFromOutside);
    // The fixture-assembly id and instance (fields 164 and 165) of a cell; 0 and 0 for none.
    static void GetFixtureAssemblyAttributes(const CCubeCell* pCell, long& id, long& instance);
    // Numbers the copied assemblies' instances (0 or below) one above the largest of their id,
    // every cell of one copied instance with one number.
    void UpdateInstanceOfDroppedFixtureAssemblies();
    // The position moved by what the cell's turn moves its corner by.
    void AdjustForRotation(MVector3D& position, const CCubeCell* pCell);
    // A position beside the cell for a copy of it.
    void GetNewDropLocation(MVector3D& location, const CCubeCell* pCell);
    // The cell's stored position (fields 14, 15, 16; 0 when missing), w 1.
    static MVector3D GetLocation(const CCubeCell* pCell);
    // The new product's facings from the assortment's facings or units (rounded up, a 0 high
    // or deep counting as 1); -1 when the preferences name no value.
    int SetFacingsFromAssortment(const CCubeCell* pSource, const CCubeCell* pNew);
    // The add-product dialog tells the view that it closed (hidden).
    void AddProductDlgClosed();
    CAddProductWindow* GetAddProductDlg() const { return m_pAddProductDlg; }
    int IsAddProductDlgOpen() const { return m_bAddProductDlgOpen; }
    // The drop state of a batch of drops: no assembly instance seen yet.
    void ResetFixtureAssemblyDrops();
    const CCubeCell* GetFixtureAssemblyCell() const { return m_pAssemblyCell; }
    // A drop asks the copy choice of sections and above; an Alt drop copies a fixture's master.
    int m_bDropChoice = 0;
    int m_bAltDrop = 0;
    // Recomputes and redraws the products of the shelf (or of the product's shelf) that spaces
    // them by x-coordinate gaps; include: the shelf's own rectangle too.
    void RefreshProducts(CCubeCell* pCell, int include);

    // Moving, copying and deleting the selection (LayoutMove.cpp), each one undoable command
    // ended with hint 51824. A drag of at most 1 pixel only repaints.
    // Ends a move drag: the "Move" command (none with a non-zero flag) and MoveObject.
    void MoveCubeCell(int flag);
    // Moves every selected object by the drag from start to drop; the last request's result.
    int MoveObject(CPoint drop, CPoint start, CUserCommand* pCommand);
    // Ends a copy drag: the "Copy" command of CopyObject.
    void CopyCubeCell();
    // Copies every selected object to the dropped place through AddObject; the last result.
    int CopyObject(CPoint drop);
    // Copying a location's contents with it (LayoutChildCopy.cpp). The source's children down
    // to the lowest level (sections in a view above them), each an "AddChildObject" unit of the
    // command; objects marked not copied (78) stay out. 1 when every add was applied.
    struct CopyGroups;
    int AddChildObjects(CUserCommand* pCommand, const CCubeCell* pSource, const CCubeCell* pTarget, HL_TYPE lowest,
                        int copyChoice, CopyGroups* pGroups = nullptr);
    // Copies the section's planogram master rows to the new section of the store (written at
    // once); a failed read shows the database's text.
    void DuplicateInPogMaster(long sourceSection, long newSection, long newStore, int copyChoice);
    // A copied section's history: it and its new ancestors saved, then its master rows
    // copied, unless the source keeps its history to itself (1704 "DEFAULT").
    void CopySectionHistory(const CCubeCell* pSource, CCubeCell* pNew);
    // A copy's user id: the source's with the new id appended while both fit in 20
    // characters, else the source's length kept with its end replaced by the id.
    static CString CopiedUserId(const CString& userId, long id);
    void GiveCopiedUserId(const CCubeCell* pSource, CCubeCell* pNew);
    // The new master of a copied fixture (xlevel 8) or shelf (9): the cell points at it (77),
    // the source master's quantity-matrix rows of the level copied for it, one unit of the
    // command; the two linked whatever happened.
    void CopyFixtureMaster(CCubeCell* pNew, CCubeCell* pNewMaster, const CCubeCell* pSourceMaster, int xlevel,
                           CUserCommand* pCommand, const char* unitName);
    // Rows were written straight to the database by the running operation: its end clears
    // the undo history, whose steps would no longer match the rows.
    int m_bWroteDirectly = 0;
    void ClearHistoryIfWrittenDirectly();
    // The further products of a copied peg's board beside its first one's copy (z 100000, the
    // peg's placement puts them in its row), each an "AddProduct" unit of the command.
    void AddFurtherPegProducts(CUserCommand* pCommand, const CCubeCell* pNewCell,
                               const std::vector<const CCubeCell*>& products);
    // After the question (string 4008) deletes the selected objects as one "Delete" command.
    void DeleteSelection();
    // Deletes, marks removed (a section that keeps assignments) or unplaces (a product while
    // UNPLACE_PRODUCT_UPON_DELETE is on) one object; 1 done, 0 refused or failed.
    int DeleteCubeCell(const CCubeCell* pCell, int withApproval, CUserCommand* pCommand);
    // Deletes the object's direct children one by one, then the object; the last result.
    int DeleteCubeCell(const CCubeCell* pCell, HL_TYPE level, CUserCommand* pCommand);
    // The selection's cells as the view's drag source (keys in the cube-cell drag format);
    // the source before goes (emptying the clipboard while it is the clipboard's).
    void SetupDragDrop();
    COleDataSource* GetDragSource() const { return m_pDragSource; }

    // Drag and drop onto the view (LayoutDrop.cpp). The view is a drop target of the desktop's
    // drags from its creation: cells of the system's cell formats are accepted by the level
    // rules, shown by a rectangle of the size they will take, and dropped as copies (one
    // "Drop" command). Data of another process, or naming cells the document no longer holds,
    // is refused.
    DWORD OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    DWORD OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    void OnDragLeave() override;
    // The result of the drop operation that ran (0 when none did or nothing was added).
    BOOL OnDrop(COleDataObject* pDataObject, DWORD dropEffect, CPoint point) override;
    // WM_LAYOUT_CUSTOMDROPFLAG (WM_USER + 101): the custom-drop flag from the LPARAM.
    afx_msg LRESULT OnCustomDropFlag(WPARAM wParam, LPARAM lParam);
    // The effect last answered to a drag (0 none, 1 copy).
    DWORD GetDropEffect() const { return m_DropEffect; }
    // Associates the merchandise member with the section (LayoutAssociation.cpp): its id,
    // rotation and height, then its place after the members of its layer already there and its
    // share of the width (asking to shrink it to the room left). The first request's result,
    // 0 when a request failed, -101 when the section has no room (or no width) or the user
    // declined; nothing changes then. With a command each request is a "MoveObject" unit.
    int DoAssociation(const CCubeCell* pMember, const CCubeCell* pSection, CUserCommand* pCommand);
    // Sorts the members along their sections, from the section's origin out; unless sortOnly
    // appends a change of each to the request detaching it (field 999 null).
    void UnAssociateObjectsFromMaster(CObList* pMembers, CRequest* pRequest, CUserCommand* pCommand, int sortOnly);
    // 0, with message 117, when the section already holds the block's member and level on the
    // block's layer; else 1.
    int IsValidMerchMember(const CCubeCell* pBlock, const CCubeCell* pSection);
    // An object the item-layer command moved off oldLayer: standing on the section (layer 1)
    // under its centre that it is associated with, it is packed there again on its new layer
    // and the members it left on the old layer close up; -101 (the command taken back when it
    // is the history's top) when the section has no room or the user declined.
    int ReassociateAfterLayerMove(const CCubeCell* pCell, long oldLayer, CUserCommand* pCommand);
    // A merchandise member moved at the section level: placed by the drag, then associated with
    // the section (layer 1) under the drop point, detached when there is none, the members of
    // the sections it left or joined packed again; the last result (-101 when declined).
    int MoveMerchMember(const CCubeCell* pCell, CPoint start, CPoint drop, CUserCommand* pCommand);
    // The width of an associated member changed (the update's follow-up): the members of its
    // section are packed again, the member shrunk (string 55180) when they no longer fit.
    void AssociateChangedWidth(const CCubeCell* pCell);
    // The first layer-1 cell other than pLeftOut under the window point; null when none.
    const CCubeCell* SectionAtPoint(CPoint point, const CCubeCell* pLeftOut);
    CPoint WindowCentreOf(const CCubeCell& cell);
    // Detaches the members (one request, a unit of the command when given) and associates each
    // with the section under its centre (else the fallback); the last association's result.
    int RepackMembers(CObList& members, CUserCommand* pCommand, const CCubeCell* pFallback);
    int m_bInWidthAssociation = 0;
    // Undoes the command when it is the history's last one (a take-back of this operation).
    void TakeBackCommand(CUserCommand* pCommand);
    // The unit text of a display format: "mm." or "m.", "in." or "ft.".
    static void GetSuffix(int format, CString& suffix);

    // The cells of the cell drop: copies added at the point (client coordinates) one after
    // the other, an assembly keeping its arrangement; the last AddObject's result.
    int CellDrop(const std::vector<CCubeCell*>& cells, CPoint point);
    // The custom drop (the custom-drop flag set): nothing changes; the integration library's
    // "DropUserExit" runs once a dragged cell with the target (the fixture under the point, or
    // the fixture root), its level, the section root's id (else the target's) and the cell's id.
    void CustomDrop(const std::vector<CCubeCell*>& cells, CPoint point);
    // Planograms dropped on a store's layout (LayoutPlanogramDrop.cpp): true when the drop
    // ended here (refused: a store version, a closed store; or assigned to the section under
    // the point, result the last assignment's); false when the cells are no planograms, or no
    // section was hit and the cell drop adds them as new sections and assigns them there.
    bool AssignDroppedPlanograms(const std::vector<CCubeCell*>& cells, CPoint point, int& result);
    // The section under the point: hit inside its (and its descendants') window rectangle
    // less a tenth on every side; on layers, one of another set layer than the active one is
    // passed over.
    CCubeCell* PlanogramTargetAt(CPoint point);
    // The planogram's master row in the section, the section and its new ancestors saved first
    // (the highest first); the assignment's result, 0 when a save failed.
    int AssignPlanogramTo(const CCubeCell* pPlanogram, CCubeCell* pSection);
    int SaveWithNewAncestors(CCubeCell* pSection);
    // Puts the cell's new ancestors at the head of the unsaved-ancestor list, the highest first.
    void TraverseUpSave(const CCubeCell* pCell);
    std::vector<CCubeCell*> m_UnsavedAncestors;
    int m_bPlanogramDrop = 0;      // the drop's cells are planograms (field 903 "M")
    // The Map Merchandise to Section window (33209): made on the first command, shown again on
    // the next, destroyed with the view. Its drags carry the view's drop id: another view's
    // window's members are refused.
    afx_msg void OnMapMerchToSection();
    void MapMerchToSectionClosed() { m_bMapMerchDlgShown = 0; }
    CMapMerchToSectionDlg* GetMapMerchDlg() const { return m_pMapMerchDlg; }
    int IsMapMerchDlgShown() const { return m_bMapMerchDlgShown; }
    std::uint32_t GetDropViewId() const { return m_nDropViewId; }
    // The plan or merchandise drop (LayoutMerchDrop.cpp): each plan cell or member a new block
    // on the active layer, its own "Drop from MLP" command, associated with the container
    // section under the point; a plan's block sized from the plan and joined to it in its plan
    // container (containers: the plan cells' own, in their order), a member's block sized from
    // the section by the window's percentage and given the active layer's period. 1, or 0 when
    // nothing could be dropped (string 22225 for members on an active layer of 1 or less).
    int MerchDrop(const std::vector<CCubeCell*>& members, const std::vector<CPlanContainer*>& containers,
                  CPoint point);
    // Plan drags (LayoutPlanDrag.cpp). Whether the view takes the plan cell of the container:
    // with MERCH_LAYOUT_DDLIMIT on, the active layer's merchandise level, time id and time level
    // take the plan's (a refusal shows its message once the drag is over); the plan is no join,
    // MerchDropCheck holds and the container can join a block to it.
    bool TakesPlanDrag(const CCubeCell* pPlan, const CPlanContainer* pContainer);
    // True for an active layer of -1 or above 1; for another only while MERCH_LAYOUT_DDLIMIT is 0.
    bool MerchDropCheck();
    // The plan's attributes on a new block (or its preview): the plan's shared attributes, its
    // width (field 15120 for time level 50, else 15121), its first tree cell's shared
    // attributes; a width, depth or height left at 0 keeps the block's own.
    static void SizeFromPlan(CCubeCell& block, CCubeCell& plan);
    // The drag is refused with the message, shown by kShowDragRefusal once the drag loop ends.
    void RefuseDragAfterwards(const CString& message);
    static constexpr UINT kShowDragRefusal = WM_USER + 502;
    afx_msg LRESULT OnShowDragRefusal(WPARAM wParam, LPARAM lParam);
    CString m_strDragRefusal;      // the refusal waiting to be shown
    int m_bDragRefusalPosted = 0;  // its message is in the queue
    int m_bPlanDrag = 0;           // the first dragged cell is a plan cell (entity 2048)
    int m_bMerchDrag = 0;          // the first dragged cell is a merchandise member (entity 128)
    int m_bMerchTargetCheck = 0;   // drag over looks for a layer-1 section under the cursor
    LPARAM m_nCustomDropFlag = 0;  // drops go to the integration library's "DropUserExit"

    // The clipboard (LayoutClipboard.cpp): Copy (57634) puts the selection's cells on it,
    // Paste (57637) arms the pasting tool, whose click drops them (DoPaste, client point).
    afx_msg void OnEditCopy();
    // Edit Data (32957): the first selected cell in the item editor (a model section: the
    // view's own), read-only in a read-only view, under item browse-editing (16); an overlay
    // text item opens for editing.
    afx_msg void OnEditData();
    afx_msg void OnUpdateCopy(CCmdUI* pCmdUI);
    afx_msg void OnEditPaste();
    afx_msg void OnUpdatePaste(CCmdUI* pCmdUI);
    void DoPaste(CPoint point);
    // The drag picture (MoveObj.cpp): moved to the point, taken down before the content
    // scrolls, drawn again after it moved by (dx, dy). Nothing without a picture.
    void MoveBitmap(CPoint point);
    void TakeDownBitmap();
    void RestoreBitmap(int dx, int dy);
    CMoveObj* GetMoveObj() const { return m_pMoveObj; }
    // The view's picture (owned); the one before is deleted.
    void SetMoveObj(CMoveObj* pMoveObj);
    void DeleteMoveObj();
    // Frees the picture, the drag source and the nudge offset (the view goes).
    void ReleaseMoveState();
    // The keyboard nudge of the selecting tool: the accumulated offset of a free shelf, whether
    // it was used, and the step of one key press (metres).
    MVector3D& GetKeyboardNudge();
    int m_bKeyboardNudged = 0;
    float GetCursorMoveIncrement() const { return m_fCursorMoveIncrement; }
    // The view looks at the layout from the front, straight on.
    int IsFrontView() const;
    // Kills the drag's auto-scroll timer when it runs.
    void StopAutoScroll();

    // Formatting, colour and facings (LayoutFormat.cpp). Each change is one undoable command.
    // Colour (32971) of the selected objects, an assembly's head fixture with its children of
    // that instance.
    // Divides the one selected section into segments: a fixed width or a segment set.
    afx_msg void OnDefineSegments();
    // The label commands: labels on and off, the fixture levels' labels too, and each selected
    // object's own label position and hidden flag.
    afx_msg void OnDefineLabels();
    afx_msg void OnShowlabels();
    afx_msg void OnUpdateShowlabels(CCmdUI* pCmdUI);
    afx_msg void OnViewAllPOGlabels();
    afx_msg void OnUpdateViewAllPOGlabels(CCmdUI* pCmdUI);
    afx_msg void OnSetLabelPosition();
    afx_msg void OnUpdateSetLabelPosition(CCmdUI* pCmdUI);
    afx_msg void OnUndoLabelPosition();
    afx_msg void OnUpdateUndoLabelPosition(CCmdUI* pCmdUI);
    afx_msg void OnHideLabel();
    afx_msg void OnUpdateHideLabel(CCmdUI* pCmdUI);
    afx_msg void OnShowLabel();
    afx_msg void OnUpdateShowLabel(CCmdUI* pCmdUI);
    afx_msg void OnUpdateDefineSegments(CCmdUI* pCmdUI);
    afx_msg void OnEditColor();
    afx_msg void OnUpdateEditColor(CCmdUI* pCmdUI);
    // Format (32947) of the one selected object: its property sheet by its level.
    afx_msg void OnFormatObject();
    afx_msg void OnUpdateFormatObject(CCmdUI* pCmdUI);
    void FormatObject(const CCubeCell* pCell);
    void FormatProduct(const CCubeCell* pCell);
    // The selected products' facings (field 452 chooses the count) stepped by the amount or,
    // absolute, set to it; 0 when nothing changed or a count would fall below 1 (the products
    // before keep their change). The last request's result.
    int ChangeFacings(int amount, int absolute);
    // The typed count (1 to 9) within each product's minimum and maximum; products on fixtures
    // of types 4 and 6 are left out. Non-zero when a count changed.
    int AssignFacings(int typed);
    // One facing more (32958) or less (33024).
    afx_msg void OnIncreaseFacings();
    afx_msg void OnDecreaseFacings();
    afx_msg void OnUpdateFacingsStep(CCmdUI* pCmdUI);
    // The cell moved and scaled by the stretch of its window rectangle; the request's result,
    // 0 when nothing changed.
    int ResizeCubeCell(const CCubeCell* pCell, CRect oldRect, CRect newRect);
    // Applies the request under a new command of the string and one unit of the name; a
    // refused request leaves no command. The request's result.
    int ApplyEdit(CRequest& request, UINT nameId, LPCTSTR unitName);
    int ApplyEdit(CRequest& request, const CString& name, LPCTSTR unitName);
    // Labels (LayoutLabels.cpp): the labels re-attached, the viewport told (setShowLabels) and
    // the window redrawn at once.
    void RedrawAfterLabelChange(bool setShowLabels);
    // One change request writing the value into the application field of every selected
    // object, applied as one undoable command of the name.
    void ApplyLabelField(int appField, long value, const CString& name);
    // The application field of the one selected object: 1 with the value (0 when null), 0
    // when the selection is not one object with a cell or the value cannot be read.
    int ReadSelectedLabelField(int appField, long& value) const;
    // A per-object label command's enabling: off in a read-only view or without a selection,
    // on for several objects; for one, on when its field is set (whenSet) or not; a field that
    // cannot be read leaves the framework's state, or disables with disableUnread.
    void UpdateLabelCommand(CCmdUI* pCmdUI, int appField, bool whenSet, bool disableUnread);
    // The view's tool tracker (drawn after every paint): the pre-sizing tool's. Setting one
    // deletes the one before.
    CRectTracker* GetToolTracker() const { return m_pRectTracker; }
    void SetToolTracker(CRectTracker* pTracker);

    // Tools and selection (LayoutTools.cpp).
    // The current tool; a tool's construction makes it current. Owned.
    CToolState* m_pToolState = nullptr;
    CSelectionManager& GetSelectObjectList() { return m_SelectObjectList; }
    // Union of the window rectangles of what a rectangle selected; the moving tools repaint it.
    CRect& GetSelectionBounds() { return m_rectSelectionBounds; }
    int IsSelectionOutlined() const { return m_bSelectionOutlined; }
    void SetSelectionOutlined(int on) { m_bSelectionOutlined = on; }
    // The view's status bar (not owned); null when it has none.
    CStatusBar* GetStatusBar() const { return m_pStatusBar; }
    void SetStatusBar(CStatusBar* pBar) { m_pStatusBar = pBar; }
    void SetForcedAttachType(int type) { m_nForcedAttachType = type; }
    // Read-only planogram, or no edit right on the level.
    int IsReadOnly() const { return m_bReadOnlyPlanogram || m_bReadOnlyLevel; }
    // Opened on one model planogram: the title begins with the model string.
    int IsModelView() const;
    int IsDrilledDown() const { return m_DrillPlanes.GetSize() > 1; }
    int GetAffinityGroupsShown() const { return m_bAffinityGroups; }
    int GetAffinitySubGroupsShown() const { return m_bAffinitySubGroups; }
    long GetHighlightValue() const { return m_nMerchId; }
    void SetScorecard(int on) { m_bScorecard = on; }
    int GetScorecard() const { return m_bScorecard; }
    int GetPaletteMode() const { return m_nPaletteMode; }
    // The window rectangle (one pixel of inflation) of the cell and its shown descendants.
    CRect HierarchicalWindowRect(const CCubeCell& cell);
    // Shows cursor resource id of the resource chain; nothing when there is none.
    static void SetResourceCursor(UINT id);
    // Empties the menu and lets the access library fill it with the user's items of the kind
    // of context menu (module 2, the level; group 12 for kinds 0 to 3, 6 and 7, 14 for overlay
    // texts, 4, and 15 for lines, 5); other kinds stay empty.
    void ReLoadMenu(CMenu* pMenu, HL_TYPE level, int kind);
    // The shown layers before the placeholder 33156 of "Set &Layer", in reverse list order.
    void InsertLayerItems(CMenu& menu, HL_TYPE level);
    // The "Side Views" pop-up of a section root's menu.
    void AppendSideViewsMenu(CMenu& menu);
    // Back to the selecting tool: the selection cleared, the tracker dropped, the prompt.
    void SetPaletteNormal();
    // Leaves item browsing: the item editor window is forgotten (bForget, it is being
    // destroyed) or hidden, the palette is normal again, and after item browse-editing (15)
    // the next tool is browsing with the editor shown read-only (made anew when forgotten),
    // else selecting.
    void KillBrowseMode(int bForget);
    // Makes the item editor window over the view: the level is the view's current one, or
    // that of the one selected cell; the editor gets the view's section (else its frame's)
    // and is editable unless bReadOnly. The editor, or null.
    CView* CreateItemEditor(int bReadOnly);
    // Shows the item editor in front (made on first use), read-only as asked, on the view's
    // section; or hides it (bShow 0), which keeps it.
    void ShowItemEditor(int bReadOnly, int bShow);
    // The editor as the layout drives it; null without one.
    CLayoutItemEditor* GetItemEditor() const;
    // The item editor window over the view and its editor (not owned; none until shown).
    CFrameWnd* m_pItemEditorFrame = nullptr;
    CView* m_pItemEditor = nullptr;

    // Barcode scanning (LayoutScan.cpp). The view's scan manager, owned; null while the view
    // does not scan.
    CLayoutScanner* m_pScanMgr = nullptr;
    // A new scan manager for the view with the application's scanner settings, its hidden
    // window made (child 291 of the view, no title, an empty rectangle), kept as the view's;
    // the scanning tool's first click then starts it (ToggleScanMode). Null when the
    // application offers none.
    CLayoutScanner* NewScanMgr();
    // The scan manager's last step when scanning ends: it is deleted and forgotten; with
    // bResetPalette the palette returns to the selecting tool.
    void TerminateScanMode(int bResetPalette);
    // Drilling while scanning: the planner is told (string 52021) and scanning ends.
    void EndScanningForDrill();
    // Camera pitch and yaw from a drag of the camera tool.
    void SetPitchAndYaw(CPoint start, CPoint end);
    // The scene-graph controller's cursor for the button flags and the keys held.
    void SetTaluCursor(UINT nFlags);

    // The camera and navigation tools' view state (LayoutCamera.cpp). The camera angle is the
    // aim zone (0 to 8) under the aiming tool's pointer; the view direction the zone whose
    // preset the camera was last set to.
    void SetCameraAngle(long angle) { m_nCameraAngle = angle; }
    void SetViewDirection(int aim) { m_nViewDirection = aim; }
    void SetZoomed(int zoomed) { m_bZoomed = zoomed; }
    // Drawn through the scene graph in perspective (projection 1) with the controller's
    // rotation off zero in some component.
    int IsRotatedPerspective() const;
    // The view's rubber-band tracker (made on first use, owned); its rectangle is read after
    // tracking.
    CRectTracker& GetRubberBand();
    // The right-button reset of the view tools: the controller reset and the viewport rebuilt
    // without reloading the root's overlay, so the overlay shown stays.
    void ResetCameraController();

    // Bars of the main view's frame (LayoutBars.cpp): the tool bar with the level box (button
    // 3, id 113) and the view box (button 10, id 129), the status bar of five panes and the
    // palette of tools. Each gives 1, or 0 when a window could not be made.
    int CreateToolBar();
    int CreateStatusBar();
    int CreatePalette();
    CToolBar* GetToolBar() const { return m_pToolBar; }
    CToolBar* GetPalette() const { return m_pPalette; }
    // The small frame a floating tool bar or palette lives in, or null when the bar is docked.
    static CFrameWnd* FloatingFrameOf(CControlBar* pBar);
    // Floating bars follow the frame: hidden while it is minimised or the view inactive, shown
    // again (those left visible) when it is restored, maximised or the view activated.
    void ShowFloatingBars(bool show);
    // The item editor, map-merchandise, add-product and legend windows follow the view's frame
    // into and out of its minimised state; only those that were shown come back.
    void HideFloatingWindows();
    void ShowFloatingWindows();
    int m_bItemEditorHiddenByMinimise = 0;
    int m_bMapMerchHiddenByMinimise = 0;
    CComboBox* GetLevelCombo() const { return m_pLevelCombo; }
    CComboBox* GetViewCombo() const { return m_pViewCombo; }
    // Refills and sizes both boxes for the root and the current level.
    void SetComboBox();
    // Selects the view box's entry of the current projection.
    void SetCurrentView();
    // 1 when overlays may be used here: not in a BPT or fixture-assembly view, nor above a
    // planogram; stores and above from the top, a planogram from the front (from the top when
    // its field 928 is set).
    int CanUseOverlays() const;
    // Whether a product below the section or fixture stands past its fixture's width (one
    // placed straight on a section always does).
    static bool CheckForProductOffShelf(const CCubeCell* pContainer);

    // Drill navigation (LayoutDrill.cpp).
    // Switches the shown child level of the current root (also a bookmark's level).
    void OnDrillLevelChange(HL_TYPE level);
    // The first cell of the top level becomes the root (none when the level is empty).
    void SetRootToTopMost();
    // Whether Drill Down may run on the selection (also Layout Window's rule).
    BOOL CanDrillDown();
    // Whether the drill stack came from a product into its fixture.
    int GetDrilledFromProduct() const { return m_bDrilledFromProduct; }
    void SetAssignedPlanogram(int on, long assignmentId)
    {
        m_bAssignedPlanogram = on;
        m_nAssignmentId = assignmentId;
    }
    afx_msg void OnDrillDown();
    afx_msg void OnDrillUp();

    int m_bPrintSideView = 0;       // the side view is printed beside segment pages
    int m_bPrintHeaderFooter = 1;   // headers, footers and the sub-footer are printed

    // Header and footer sets (LayoutHeaderFooter.cpp).
    // Makes the set the view's header/footer set; the view owns it from then on (a set held
    // before goes, unless it is the same).
    void SetOverlaySet(COverlaySet* pSet);
    COverlaySet* GetOverlaySet() const { return m_pOverlaySet; }
    // A set to print instead of the view's own (borrowed; null: none), and its use on or off.
    void SetNonDefaultHFSet(COverlaySet* pSet) { m_pNonDefaultHFSet = pSet; }
    void UseNonDefaultHFSet(int bUse) { m_bUseNonDefaultHFSet = bUse; }
    COverlaySet* GetNonDefaultHFSet() const { return m_pNonDefaultHFSet; }
    int IsUsingNonDefaultHFSet() const { return m_bUseNonDefaultHFSet; }
    // While on, the fonts of overlay texts are not rescaled from the screen to the printer.
    void DontRescaleLogFont(int bDont) { m_bDontRescaleLogFont = bDont; }
    int GetDontRescaleLogFont() const { return m_bDontRescaleLogFont; }
    // True when USE_LEGACY_HEADER_FOOTER is set and the view's own overlay holds header or
    // footer texts (CLayOver::CountHFTextItems).
    BOOL UseLegacyHeaderFooter() const;
    // Whether a header/footer set may be merged into the printout: the overlay items are
    // backed up, or the legacy way is not in use.
    BOOL CanMergeOverlayWithHF() const;
    // The configuration-manager type of the view's header/footer sets.
    virtual CFGMGR_TYPES GetHeaderFooterType() const { return 78; }
    // Stores the set the print job uses: the non-default one while its use is on, else the
    // default set of the view's type, which becomes the view's own; TRUE when there is one.
    BOOL GetHeaderFooterConfigSet();
    // The set the job that began last printed with; null when it had none.
    COverlaySet* GetPrintHFSet() const { return m_pPrintHFSet; }
    // The index of the overlay's first print-only text at the page position (O_POS, 1 top
    // left to 6 bottom right), with the item; -1 and null when there is none.
    int GetOverlayHFText(int position, FOverlayTextItem*& pItem);
    // The format's horizontal justification for the page position: left, centre or right.
    static void SetHFTextHorizontalJust(int position, FLabelFormat& format);
    // The header/footer text dialog on this view, started at the page position.
    void EditPrintSpecificOverlay(int position);
    // The set's texts of the root level appended to the overlay, printed only.
    void AppendHeaderFooterToLayOver(COverlaySet* pSet);
    // The overlay's items kept aside before a print and put back after it; not in the legacy
    // way, and only once.
    void BackupOverlayItems();
    void RestoreOverlayItems();
    // The header/footer set merged into the overlay for a print job: the view's own header
    // and footer texts (all items while overlays are hidden) taken out, the sub-footer and
    // the set's texts added.
    void MergeHeaderFooterForPrint();
    // The sub-footer as a saved print-only item at codes 3, 3; FALSE without a sub-footer.
    BOOL SavedOverlayFromSubFooter(CSavedOverlayItemInfo& info);
    // The text's field runs replaced by their values for this view.
    CString FillFieldValues(const FOverlayTextItem& item);
    // The header/footer texts filled for the page (fields, markup, cut to the page's width),
    // and put back as they were.
    void ModifyPrintSpecificOverlayWithDynamicText(CPrintInfo* pInfo, CDC* pDC);
    void ModifyPrintSpecificOverlayWithOriginalText(CDC* pDC);
    // The fonts of the overlay's texts moved from one DC's resolution to the other's (screen
    // and printer): every text's unless the fonts stay, the header/footer texts' always.
    void RescaleOverlayFonts(CDC* pFrom, CDC* pTo);
    // The fonts of the labels shown (the current level's, and the fixture levels' while every
    // planogram label shows) moved the same way, unless the fonts stay.
    void RescaleLabelFonts(CDC* pFrom, CDC* pTo);
    // The fonts a print rescales, moved from one DC to the other: none while the scene graph
    // draws in perspective, which sizes its texts itself.
    void RescalePrintFonts(CDC* pFrom, CDC* pTo);
    // Takes the print-only items off the viewport while they are printed, the others otherwise.
    void RemoveNonPrintableElements();
    // Draws every print-only item on the page's DC.
    void DoPrintSpecificOverlays(CDC* pDC);
    // The page's header/footer slots (1 to 3 headers left, right, centre; 4 to 6 the footers;
    // 7 the sub-footer): (0, 0, width, height) of the text in each, (-1, -1, -1, -1) when none.
    void ResetHFSlots();
    void RecordHFSlots(CDC* pDC);
    const CRect& GetHFSlot(int slot) const { return m_rectHFSlots[slot]; }

    // Prepares the printed page for the header/footer set in use; the preview runs it again
    // when another set is chosen.
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;

protected:
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT point, CPreviewView* pView) override;
    // The job ends after its last page: the section, then its segments in a segments job.
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // While tips are on, each message reaches the tip window first.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void RelayEvent(UINT message, WPARAM wParam, LPARAM lParam);

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnFilePrint();
    afx_msg void OnPrintSegments();
    // Mouse and keys go to the current tool (or to the scene-graph controller steering the
    // camera).
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    // Palette commands.
    afx_msg void OnPaletteSelect();
    afx_msg void OnPaletteLasso();
    afx_msg void OnPaletteSize();
    afx_msg void OnPaletteZoomPoint();
    afx_msg void OnPaletteScan();
    afx_msg void OnAddNew();
    afx_msg void OnPaletteText();
    afx_msg void OnPaletteLine();
    afx_msg void OnPalettePan();
    afx_msg void OnPaletteFacings();
    afx_msg void OnPaletteZoomRect();
    afx_msg void OnPaletteBrowse();
    afx_msg void OnPaletteCamera();
    afx_msg void OnUpdatePaletteSelect(CCmdUI* pCmdUI);
    afx_msg void OnUpdatePaletteLasso(CCmdUI* pCmdUI);
    afx_msg void OnUpdatePaletteSize(CCmdUI* pCmdUI);
    afx_msg void OnUpdatePaletteFixture(CCmdUI* pCmdUI);
    afx_msg void OnUpdatePaletteZoomRect(CCmdUI* pCmdUI);
    afx_msg void OnUpdatePaletteTool(CCmdUI* pCmdUI);
    // Multi-select: the rectangle tool and the enclosed or touched rule.
    afx_msg void OnMultiSelect();
    afx_msg void OnUpdateMultiSelect(CCmdUI* pCmdUI);
    afx_msg void OnOptionsMultiselectEnclosed();
    afx_msg void OnOptionsMultiselectTouched();
    afx_msg void OnUpdateOptionsMultiselectEnclosed(CCmdUI* pCmdUI);
    afx_msg void OnUpdateOptionsMultiselectTouched(CCmdUI* pCmdUI);
    // Percentage Used (33028): the fill-percentage dialog on the one selected object.
    afx_msg void OnPercentageUsed();
    afx_msg void OnUpdatePercentageUsed(CCmdUI* pCmdUI);
    afx_msg void OnUpdatePaletteBrowse(CCmdUI* pCmdUI);
    afx_msg void OnUpdateAddNew(CCmdUI* pCmdUI);
    afx_msg void OnUpdatePaletteScan(CCmdUI* pCmdUI);
    afx_msg void OnUpdatePaletteFacings(CCmdUI* pCmdUI);
    afx_msg void OnUpdatePaletteText(CCmdUI* pCmdUI);
    afx_msg void OnUpdatePaletteLine(CCmdUI* pCmdUI);
    afx_msg void OnUpdatePaletteCamera(CCmdUI* pCmdUI);
    // The palette shown or hidden (32865).
    afx_msg void OnViewPalette();
    afx_msg void OnUpdateViewPalette(CCmdUI* pCmdUI);
    // The view box chose a projection.
    afx_msg void OnViewChange();
    // Drill commands and the level box.
    afx_msg void OnUpdateDrillDown(CCmdUI* pCmdUI);
    afx_msg void OnUpdateDrillUp(CCmdUI* pCmdUI);
    afx_msg void OnLevelChange();
    // Layout Window (32871) and Layout Editor (32924) on the object pointed at.
    afx_msg void OnWindowLayout();
    // The analysis views of the current drill selection: the comparative analysis graph, the
    // comparative spreadsheet and the period level performance analysis editor.
    afx_msg void OnWindowQuadrant();
    afx_msg void OnWindowQEditor();
    afx_msg void OnWindowMFEditor();
    void OpenAnalysisView(int viewType);
    afx_msg void OnUpdateWindowLayout(CCmdUI* pCmdUI);
    afx_msg void OnWindowLEditor();
    afx_msg void OnUpdateWindowLEditor(CCmdUI* pCmdUI);
    // Edit Status Bar (50051): the status bar editor on a copy of the view's set.
    afx_msg void OnEditStatusBar();
    afx_msg void OnUpdateEditStatusBar(CCmdUI* pCmdUI);
    // Item indexing (LayoutIndexing.cpp), for a section root of a view that is not read-only:
    // Indexing Order (33060) stores the order chosen in the dialog, Index Items (33061)
    // numbers the section's items in the stored order (enabled only when one is stored).
    afx_msg void OnToolsItemIndexingOrder();
    afx_msg void OnUpdateToolsItemIndexingOrder(CCmdUI* pCmdUI);
    afx_msg void OnToolsIndexItems();
    afx_msg void OnUpdateToolsIndexItems(CCmdUI* pCmdUI);
    // Hands the layout shown to the auto-planogramming component, setting up the connection
    // at the first run.
    afx_msg void OnAutoPlanogramming();
    // The root when it is a section, else null; its stored order code 1 to 16, else 0.
    const CCubeCell* IndexingSection() const;
    long StoredIndexOrder() const;

public:
    // Planning commands (LayoutPlanning.cpp). Assign Planogram (33038) and Approve Planogram
    // (33039) on the selected section, after the save question of SAVE_PROMPT; Reports (33213)
    // of the root; Distribute (33161) and Set Destination (33162); the assignment list
    // (33163); the store's layout plan (33167); the affinity displays (33203, 33210, 33204).
    afx_msg void OnPlanogramAssignment();
    afx_msg void OnUpdatePlanogramAssignment(CCmdUI* pCmdUI);
    afx_msg void OnPlanogramApproval();
    afx_msg void OnUpdatePlanogramApproval(CCmdUI* pCmdUI);
    afx_msg void OnLaunchKWRReports();
    afx_msg void OnUpdateLaunchKWRReports(CCmdUI* pCmdUI);
    afx_msg void OnPublish();
    afx_msg void OnUpdatePublish(CCmdUI* pCmdUI);
    afx_msg void OnSetDestination();
    afx_msg void OnUpdateSetDestination(CCmdUI* pCmdUI);
    afx_msg void OnOpenAssignment();
    afx_msg void OnSelectFootagePlan();
    afx_msg void OnUpdateSelectFootagePlan(CCmdUI* pCmdUI);
    afx_msg void OnViewPogAffinityGroups();
    afx_msg void OnViewPogAffinitySubGroups();
    afx_msg void OnViewMlpAffinities();
    // View Scorecard (33179): with the member-scorecard flag the best scores of the section's
    // merchandise members in the summary (51822 when none has one), otherwise the composite's
    // scorecard (its results row's, its modeling row's, else its profile step's) in the
    // modeless details, which keep the scorecard; 51823 when there is none.
    afx_msg void OnViewScorecard();
    // The merchandise layout plan of the cell's store (null: the one selected, else the store
    // drilled into); nothing for a cell above the stores.
    void SelectFootagePlan(const CCubeCell* pCell);
    // The view shows a store's merchandise plan (1 at creation): the layout plan command asks
    // for the store's merchandise layout plan, else for the store's plan of this view.
    int GetMerchPlan() const { return m_bMerchPlan; }
    void SetMerchPlan(int on) { m_bMerchPlan = on; }
    int GetMLPAffinitiesShown() const { return m_bMLPAffinity; }
    int GetAffinityHighlight() const { return m_bAffinityHighlight; }
    long GetPogMasterId() const { return m_nPogMasterId; }
    void SetPogMasterId(long id) { m_nPogMasterId = id; }
    // Item analysis and availability (LayoutItemAnalysis.cpp): Layout Analysis Setup (33145)
    // of a store or the root section, Store Approval (33157) of the root, and Make Available
    // (33158), one undoable command.
    afx_msg void OnSkuReview();
    afx_msg void OnUpdateSkuReview(CCmdUI* pCmdUI);
    afx_msg void OnSkuReviewApproval();
    afx_msg void OnUpdateSkuReviewApproval(CCmdUI* pCmdUI);
    afx_msg void OnMakePogAvailable();
    afx_msg void OnUpdateMakePogAvailable(CCmdUI* pCmdUI);
    // The merchandise type of the one selected product (33070, Ctrl+T; MerchType.cpp).
    afx_msg void OnMerchType();

    // The view's own commands (LayoutCommands.cpp). Save Scene (33130, the scene-graph path
    // only): an image of 1024 by 768 pixels by the file's extension, or the scene as X3D in
    // perspective. Mirror (33012) of the selected objects. The report forms (33013 new, 33015
    // edit, 33014 run) for the first selected object, else the root. Fill Page (33025), Print
    // Side View (51718) and Solid Fixtures (33026, passed to the side views). The configured
    // pop-up menus' commands 40000 to 50000 go to the integration library's external functions.
    // The scene's background: DEFAULT_LAYOUT_BACKGROUND_COLOR, else 0x9D8D89.
    static COLORREF LayoutBackgroundColor();
    afx_msg void OnSaveX3D();
    afx_msg void OnUpdateSaveX3D(CCmdUI* pCmdUI);
    afx_msg void OnEditMirror();
    afx_msg void OnUpdateEditMirror(CCmdUI* pCmdUI);
    afx_msg void OnReportNew();
    afx_msg void OnReportEdit();
    afx_msg void OnReportRun();
    afx_msg void OnOptionsFillpage();
    afx_msg void OnUpdateOptionsFillpage(CCmdUI* pCmdUI);
    afx_msg void OnOptionsPrintSideView();
    afx_msg void OnUpdateOptionsPrintSideView(CCmdUI* pCmdUI);
    afx_msg void OnOptionsViewSolid();
    afx_msg void OnUpdateOptionsViewSolid(CCmdUI* pCmdUI);
    int GetSolidFixtures() const { return m_bSolidFixtures; }
    afx_msg void OnLayoutPopupMenu(UINT id);
    // WM_USER+100: the preset camera angle of the code in lParam (0 to 8, the aim presets'
    // pitch and yaw); dimension lines shown are removed, and drawn again for codes 3 and 5.
    afx_msg LRESULT OnCamreraAngle(WPARAM wParam, LPARAM lParam);
    // The application's user-type editor (its command 33010), then the whole view redrawn.
    void OnOptionsEditusertype();
    // The enabling of items whose commands are handled elsewhere: overlays where they can be
    // used, the comparative analysis windows outside a single planogram and the edition of
    // type 0.
    afx_msg void OnUpdateFormatOverlays(CCmdUI* pCmdUI);
    afx_msg void OnUpdateOpenOverlay(CCmdUI* pCmdUI);
    afx_msg void OnUpdateWindowQuadrant(CCmdUI* pCmdUI);
    afx_msg void OnUpdateWindowQeditor(CCmdUI* pCmdUI);
    // The period analysis compares whole chains: offered as the comparative windows are, and
    // only while the view shows the top location level.
    afx_msg void OnUpdateWindowMFEditor(CCmdUI* pCmdUI);

    // Stores of a CAD drawing program (LayoutCad.cpp): objects whose field 90 is 3 come from
    // the drawing the store names in field 92.
    static bool IsFromCadDrawing(const CCubeCell* pCell);
    // The file of a stored drawing name: kept when it ends in ".dwg" or ".dxf" (any case),
    // else with ".dwg" appended.
    static CString StoreDrawingName(const CString& stored);
    // Opens the store's drawing in the program the machine chooses; 1 when it was opened, 0
    // after the message that says why not (no name, no such file, no program, refused).
    int OpenStoreDrawing(const CCubeCell* pStore);
    // The cells under the window point, at most 50, each named by field 29 (else "Location")
    // and "_" with its id into the conflict table and map; 1 when at least two were found.
    int ResolveConflict(CPoint point);
    // A double (or right) click on the object hit in a CAD store: the user picks one of the
    // overlapping objects by name (the drill-in dialog), which becomes the selection (0); a
    // non-zero result ends the click (cancelled, or an object of the store level without a
    // cell). The last argument is not read.
    int DblClkOnTppObj(UINT nFlags, CPoint point, const VObject* pObject, int unused);
    const CStringArray& GetConflictNames() const { return m_ConflictNames; }

    // The keyboard movement interval (33170): the dialog shows it in the display unit; OK
    // stores it in metres (the key of string 50140, "%1.8f") and the view nudges by it at once.
    afx_msg void OnSetCMIValue();
    afx_msg void OnUpdateCMIValue(CCmdUI* pCmdUI);
    // Find (32798, Ctrl+F, F5; LayoutFind.cpp): the view's one modeless find window, made on
    // the first command and shown again on the next; it tells the view when it goes
    // (WM_USER + 36), and the view forgets it.
    afx_msg void OnGoto();
    afx_msg void OnUpdateGoto(CCmdUI* pCmdUI);
    afx_msg LRESULT NullifyGoTo(WPARAM wParam, LPARAM lParam);
    void reset_layoutgotodlg() { m_pLayoutGotoDlg = nullptr; }
    CLayoutGotoDlg* GetLayoutGotoDlg() const { return m_pLayoutGotoDlg; }
    // The field (0 when none) and value the find window used last at the level.
    WORD GetFindField(HL_TYPE level) const;
    CString GetFindValue(HL_TYPE level) const;
    void SetFindState(HL_TYPE level, WORD fieldId, const CString& value);
    // The view's own Find looks for the value in the field: its window opened (or shown) with
    // the two, then Find Next.
    void FindFieldValue(WORD fieldId, const CString& value);
    // Maps the window rectangle onto the target in the window: the view pans (or, with zoom,
    // zooms: the view is zoomed and its scroll bars follow) and repaints at once.
    void MapWindowRect(const CRect& rect, const CRect& target, int zoom);

protected:
    DECLARE_MESSAGE_MAP()

protected:
    // The x of the segments' edges from the section's left: fixed segments by the width of
    // the root's field 69, else the widths of its segment set (field 70); empty without any.
    std::vector<double> SegmentEdges() const;
    // The widths (metres) of the segments of the root section's segment set, in order; false
    // without a set.
    bool ReadSegmentWidths(std::vector<double>& widths) const;
    // Steps of the adds (LayoutAdd.cpp).
    // Tells the request from which side the user looks.
    void SetRequestViewSide(CRequest& request) const;
    // A dropped sub-assortment product assigns its sub-assortment to the planogram; 0 when
    // refused; applied 1 when the assignment was made.
    int AssignSubAssortment(CRequest& request, int item, const CCubeCell* pSource, int& applied);
    void MarkFixtureAssembly(CRequest& request, const CCubeCell* pSource, const CCubeCell* pNew);
    // The shared-attribute pairs by merchandise level (owned).
    std::map<int, std::unique_ptr<CObList>> m_SharedPairs;

    // The common steps of a palette command that chooses the kind: 0 when refused.
    int PaletteCommand(UINT command, int kind, int mouseMode, bool defaultBeep);
    // Drill steps (LayoutDrill.cpp).
    // The filter of the level, which becomes the current filter.
    CFilterExp* FilterOfLevel(HL_TYPE level);
    // The child plane of the drill step's selection at its level (with the level's filter).
    const CPlane* LoadChildPlane(CDrillPlane& drill, int allChildren);
    // A new step into the cell, for the level below it (childLevel); null at the bottom.
    CDrillPlane* NewDrillPlane(const CCubeCell* pCell, HL_TYPE& childLevel) const;
    // The drill commands do nothing while the merchandise-layout-plan level is highlighted.
    bool MerchHighlightGuard() const;
    bool MayDrillUp() const;
    // After a drill step the highlight set's legend is shown afresh for the new level: an open
    // one is closed, and one is opened while highlighting is on and the set asks for a legend.
    void ShowDrillLegend();
    // The section settings of a new planogram root, with the side views at its cuts shown
    // when the application shows side views.
    void ShowSectionSideViews();
    // A fixture assembly's layout, or a planogram of kind "F": no products level.
    int IsFixtureOnlyView() const;
    // After each change of root or level: a locked planogram (field 313) is read-only; the
    // level by the user's edit right on it.
    void ApplyReadOnlyRules();
    // The projection a drill step asks of the next viewport (scene-graph path).
    void RequestDrillProjection();
    void UpdateMerchHighlightFlag();
    void LockMLP(bool lock);
    // The affinity colours of the member's level-AUTO_MERCH_LEVEL_LOW members, read afresh.
    void GetMLPAffGrColor(long merchId);
    // The merchandise highlight's list: the season's passed blocks (status 5) and the members
    // in their affinity colours, or the sections of the member's blocks.
    void FillMerchHighlight();
    // Writes the lock flag (1 or 0) on every instance of the member under the root, each its
    // own unit item of the user command.
    void LockAcrossInstance(long merchId, long merchLevel, long timeLevel, long timeId, int lock,
                            CUserCommand* pCommand);
    void UpdateLockMLP(CCmdUI* pCmdUI, bool lock);
    // Destroys and frees the bars this view made.
    void DestroyBars();
    // The scanning and facings buttons: products only.
    void UpdateProductTool(CCmdUI* pCmdUI, int kind);
    // The first line of the string in status pane 0, the pane sized to it.
    void ShowPrompt(UINT id);
    // A GDI press waits for the double-click time; the mouse messages that come meanwhile wait
    // with it, in order, and a double click drops the press.
    struct DeferredMouse {
        UINT message;
        UINT flags;
        CPoint point;
    };
    void Dispatch(const DeferredMouse& input);
    static const UINT_PTR kPressWaitTimer = 2;  // 1 is the drag's auto-scroll
    // Takes the message into the wait when a press waits; true when it did.
    bool DeferWhilePressWaits(UINT message, UINT nFlags, CPoint point);
    void EndPressWait(bool forward);
    // A BPT layout's own menu for a planogram under the pointer (the selecting tool's
    // right press); any other object goes to the tool.
    void ShowBPTMenu(UINT nFlags, CPoint point);
    // The tool as the handler table's class; null without one.
    class COperationTool* Tool() const;

    // Steps of the view update (LayoutUpdate.cpp).
    void PaintChangesNow();
    void UniteUpdateRect(MBoundingRect& world);
    void StretchByCell(MBoundingRect& world, const CCubeCell& cell);
    void DropViewObject(const CCubeCell& cell, MBoundingRect& world);
    void ApplyFixtureDisplayStyle(const CCubeCell& cell);
    void AddObjectForUpdate(const CCubeCell& cell);
    void StretchWithSubtree(MBoundingRect& world, const CCubeCell& cell, int update);
    bool PassesAddLevelTest(const CCubeCell& cell) const;
    bool PassesAddTests(const CCubeCell& cell) const;
    // Whether a side view is to be built again for a change of the cell (a shelf or a base).
    bool SideRebuildNeeded(const CCubeCell& cell) const;
    void ReadSideCut(const CCubeCell& cell, WORD field, double& cut, LAYOUTPOS position);
    void UpdateChangeItem(const CRequest& request, int i, bool& rebuild);
    void UpdateAddItem(const CRequest& request, int i, bool& rebuild);
    void UpdateDeleteItem(const CRequest& request, int i, bool& rebuild);
    void UpdateRestoreItem(const CRequest& request, int i, bool& rebuild);
    void ReloadHighlightSet(long id);
    // The set shown from now on, its highlight of the current level attached to the drawer.
    void TakeHighlightSet(CHighlightSet* pSet);
    void ReplayHistory(bool undo);
    // One scroll step of the bar by the scroll code; the content's movement (0: none).
    int ScrollBy(int bar, UINT code, UINT thumb);
    void SetScrollBarsFromContent();
    void AutoScroll(UINT_PTR nIDEvent);
    void SetSelectedObjectsMode(int value);
    void UpdateObjectModeItem(CCmdUI* pCmdUI, int value);
    bool ShowsStackLimit() const;
    void RedrawAll();
    void SetUnits(BOOL metric);
    void ArmSectionTool(int left);
    // Whether the x extent of the cell's object contains the side view's cut.
    bool CrossesSideViewCut(const CCubeCell& cell) const;
    int m_bRightSideView = 0;
    int m_bLeftSideView = 0;
    void SetAllLayerLabels();
    bool MakeLayerActive(long id, const CString& name);
    // The layer commands stay off while the merchandise highlight is at AUTO_MLP_LEVEL.
    bool LayerCommandsGuarded() const;
    long m_nActiveLayerId = 0;
    long m_nItemLayerId = 0;
    CString m_strItemLayerName;
    long m_nLastActiveLayer = 0;
    // The grid is shown: grid lines on, the top view exactly (pitch 90, yaw 0).
    bool GridConditionsHold() const;
    // The spacings, when both are at least 10 pixels on the screen.
    bool GridSpacingTest(float& x, float& y) const;
    void WalkGrid(CDC* pDC, bool lines);
    CSize WidestGridLabel();

    // The pages of the job once printing began: 1 without segments.
    UINT PrintPageCount() const;
    // The BPT's active status from its master row; a BPT without one counts as active, a
    // database error (reported) as not active.
    int ReadBPTActive() const;

    // Creates the scene-graph objects of the window: controller, kept client DC, window
    // device, render area and render action, with the preference colours, sized to the
    // client area. Made when a viewport is built for the scene-graph path, so that a view
    // drawing with GDI never makes a rendering context.
    void InitTalu();
    // The render action's, the render area's and the controller's viewport of the client area.
    void SizeTalu(int width, int height);
    // Frees them (the window goes).
    void FreeTalu();
    // The main view of the frame: this view for a main view; null when it has none.
    CLayout* MainView() const;
    // The frame's label and highlight sets belong to the main view.
    bool OwnsConfigurationSets() const { return m_nSideViewPos == LAYOUTPOS_MAIN; }
    // Steps of the initial update.
    bool TakeDrillPlanes(CLayoutFrameParams& params);
    void ReadSectionSettings();
    // Steps of the viewport's rebuild.
    void AddPlaneObjects(const CPlane* pPlane, HL_TYPE level);
    bool PassesLayerTest(const CCubeCell& cell, HL_TYPE level) const;
    void EmphasiseActiveLayer();
    void ChooseDefaultView();
    // Sets the camera, the view angle and the aim direction of a standard view.
    void SetStandardView(float yaw, float pitch, float roll, LAYOUTANGLEMODE angle, int aim, int noRefresh);
    // Fits the scene into the window (zoomed: the conversion's world box into its rectangle).
    void FitScene();
    // The dotted box 2 pixels outside the last selected object, in its colour.
    void DrawSelectionOutline(CDC& dc);
    void PaintScene(CDC& dc);
    // The viewport drawn on a printer's page (the page rectangle of the job), the window's
    // page and scale put back afterwards.
    void DrawOnPrinter(CDC* pDC);
    // The rebuild's highlight: the user's, else the affinity colours, else the merchandise
    // highlight, its list filled first.
    void AttachHighlight();
    // The levels' planes the last rebuild examined, from the root's children down.
    struct ShownPlane {
        const CPlane* pPlane;
        HL_TYPE level;
    };
    static void AddDrawnFields(CViewCfg& cfg, HL_TYPE level);
    // Reads the root's own rows with the fields the view shows.
    void LoadRootFields();
    // The level below the level in the location hierarchy; HL_NONE at the bottom.
    static HL_TYPE NextLevel(HL_TYPE level);

    // What the view shows.
    CArray<CDrillPlane*, CDrillPlane*> m_DrillPlanes;  // owned copies; the last one shows
    std::vector<const CPlane*> m_LevelPlanes;          // the deeper levels' planes, held for the viewport
    std::vector<ShownPlane> m_ShownPlanes;             // the first plane and those, with their levels
    CCubeCell* m_pRootCell = nullptr;                  // belongs to the document
    HL_TYPE m_nRootLevel = HL_NONE;
    HL_TYPE m_nCurrentLevel = HL_NONE;
    HL_TYPE m_nTopLevel = HL_NONE;
    CMap<int, int, CFilterExp*, CFilterExp*> m_FilterMap;  // one owned filter per location level
    CFilterExp* m_pCurrentFilter = nullptr;
    long m_nPogMasterId = 0;
    CDWordArray* m_pAssemblyArray;                     // owned
    int m_bPlanogramAssembly = 0;
    int m_nForcedAttachType = 1;

    // Configuration sets: owned by a main view, borrowed by a side view.
    CLabelSet* m_pLabelSet = nullptr;
    CStatusBarSet* m_pStatusBarSet = nullptr;  // owned by a main view
    CHighlightSet* m_pHighlightSet = nullptr;
    int m_bLabels = 1;
    int m_bHighlighting = 0;
    int m_bShowAllPogLabels = 0;
    int m_bTipsEnabled = 1;
    CMultiLineToolTip* m_pToolTip = nullptr;   // owned, made on the first tip
    const VObject* m_pLastTipObject = nullptr;  // the object the shown tip names
    int m_bAutoAffinity = 0;
    int m_bOwnLayerContext = 1;
    int m_nLayerListLevel = 0;      // the level whose layer list was loaded last
    CString m_strActiveLayerName;
    CString m_strTitle;
    CWnd* m_pPlanGridView = nullptr;  // a plan grid linked to this layout; told when it goes
    CString m_strMLPLayerSetting;     // saved as level 7's settings when the view goes
    CString m_strMLPSeqSetting;

    // Special highlights, set by the planning commands: the affinity-group colours and the
    // merchandise (or merchandise-layout-plan) highlight, each with its own owned highlight.
    int m_bAffinityGroups = 0;
    int m_bAffinitySubGroups = 0;
    FHighlight* m_pAffinityHighlight = nullptr;
    int m_bMerchHighlight = 0;
    int m_bMLPHighlight = 0;
    long m_nMerchId = 0;
    int m_nMerchLevel = 0;  // the level of the merchandise highlight
    FHighlight* m_pMerchHighlight = nullptr;
    long m_nLocationId = 0;        // the context's location: the root it highlights
    HL_TYPE m_nLocationLevel = HL_NONE;
    long m_nTimeId = -1;           // the context's season (-1: none)
    long m_nTimeLevel = -1;
    long m_nLowTimeId = -1;        // the season of the members the colours are for
    long m_nLowTimeLevel = -1;
    long m_nPeriodId = 0;
    long m_nPlanKey = 0;
    std::map<long, COLORREF> m_AffinityColours;  // member id to its affinity colour
    std::vector<long> m_ApprovedMerch;           // the members of the current approval
    std::map<long, long> m_ApprovedChildren;     // their members a level below, each to itself
    int* m_pPartnerApproving = nullptr;
    int m_nSeasonLayer = 0;                      // the context season's layer
    long m_lStoreId = 0;           // SetStoreMerch
    long m_lStoreMerchId = 0;
    long m_lStoreMerchLevel = 0;
    long m_lAutoModResultId = 0;   // SetAutoModResultId
    int m_bAffinityHighlight = 0;  // the affinity colours are shown
    int m_bMLPAffinity = 0;        // the merchandise layout plan's affinities, with their own highlight
    FHighlight* m_pMLPAffinityHighlight = nullptr;
    int m_bMerchPlan = 1;
    // The planning commands' answers asked once: the section whose availability was read and
    // the answer, the root whose row was looked for and whether it is in the database.
    const CCubeCell* m_pAvailabilityCell = nullptr;
    int m_bAvailabilityChecked = 0;
    int m_bSectionAvailable = 0;
    const CCubeCell* m_pReportRoot = nullptr;
    int m_bReportRootStored = 0;
    // The selected section the lifecycle commands act on; null without exactly one.
    const CCubeCell* SelectedSection() const;
    int PlanogramApprovalAllowed();
    // The one selected object's cell of a cell selection; null otherwise.
    const CCubeCell* SingleSelectedCell() const;
    // Toggles one affinity display: its flag, the partner flag it clears (null: none) and its
    // highlight.
    void ToggleAffinityDisplay(int& flag, int* pPartner, FHighlight*& pHighlight);
    void ShowMemberScorecards();
    void ShowCompositeScorecard();

    // Tool and drag state the editing tools work with.
    CPoint m_ptLButtonDown;            // where the left button went down last
    int m_bControllerDrag = 0;         // a left-button drag of the 3D controller runs
    CRectTracker* m_pRectTracker = nullptr;  // owned; the zoom-rectangle, lasso and sizing tools'
    int m_nPaletteMode = 0;          // 13 lasso and 19 fixture check marks; 5 with a size tracker
    CSelectionManager m_SelectObjectList;
    CRect m_rectSelectionBounds;
    CStatusBar* m_pStatusBar = nullptr;
    CToolBar* m_pToolBar = nullptr;     // owned by a main view
    CToolBar* m_pPalette = nullptr;     // owned by a main view
    CComboBox* m_pLevelCombo = nullptr;  // owned, in the tool bar
    CComboBox* m_pViewCombo = nullptr;   // owned, in the tool bar
    int m_bOwnsBars = 0;                // the bars are this view's (it made them)
    CStatusBar* m_pOwnStatusBar = nullptr;  // owned: the status bar it made (m_pStatusBar shows)
    const CPlane* m_pTopPlane = nullptr;  // the top level's plane of a top-most root, held
    int m_bDrilledFromProduct = 0;      // the last drill went from a product into its fixture
    int m_bAssignedPlanogram = 0;       // opened for a planogram assignment
    long m_nAssignmentId = 0;
    long m_nStoreId = 0;                // the store drilled into last: its id and name
    CString m_strStoreName;
    int m_bScorecard = 0;
    CRectTracker* m_pRubberBand = nullptr;  // owned: the scene-graph path's rectangle selection
    std::vector<DeferredMouse> m_PressWait;  // the waiting press first
    int m_bReplaying = 0;
    UINT_PTR m_nAutoScrollTimer = 0;   // the moving tool's auto-scroll timer: its id while it runs,
    int m_nAutoScrollDelay = 500;      // its first delay and its repeat, milliseconds
    int m_nAutoScrollRepeat = 50;
    CDWordArray* m_pDroppedIds = nullptr;  // owned; ids dropped from a planning grid
    CObList m_DropCells;                   // cells of the drop under way
    CObList* m_pDraggedCells = nullptr;    // owned; cells of the drag under way
    int m_nDragState = 0;
    CPoint m_ptDrop;                       // where the drop under way is
    int m_nDropFlag = 0;
    COleDataSource* m_pDataSource = nullptr;  // the clipboard's data source of a copy
    CMoveObj* m_pMoveObj = nullptr;        // owned: the picture of a move or copy under way
    COleDataSource* m_pDragSource = nullptr;  // owned: the cells of a drag out of the window
    std::unique_ptr<COleDropTarget> m_pDropTarget;  // registered at the window's creation
    CMapMerchToSectionDlg* m_pMapMerchDlg = nullptr;  // deletes itself with its window
    CLayoutGotoDlg* m_pLayoutGotoDlg = nullptr;       // the find window; deletes itself with its window
    struct FindState {
        WORD fieldId = 0;
        CString value;
    };
    std::map<int, FindState> m_FindStates;  // by level
    int m_bMapMerchDlgShown = 0;
    std::uint32_t m_nDropViewId = NextDropViewId();
    static std::uint32_t NextDropViewId();
    DWORD m_DropEffect = 0;
    CDC* m_pDropSaveDC = nullptr;          // owned: the pixels under the drop's rectangle,
    CBitmap* m_pDropSaveBitmap = nullptr;  // owned: in a bitmap of 1000 by 1000 pixels,
    int m_bDropBackgroundSaved = 0;        // once saved
    // The drop's feedback size for the cells at the point (m_tempwidth, m_tempheight); false
    // when a cell has no box and no box at the point either.
    bool DropFeedbackSize(const std::vector<CCubeCell*>& cells, CPoint point);
    void DrawDropFeedback(CPoint point);
    void ReleaseDropFeedback();
    MVector3D* m_pKeyboardNudge = nullptr;    // owned, made on first use
    CBitmap* m_pDragBitmap = nullptr;      // owned: the drag image,
    CDC* m_pDragMemDC = nullptr;           // the memory DC it is drawn in,
    CClientDC* m_pDragClientDC = nullptr;  // the window's DC it is shown on,
    int m_bDragImageShown = 0;             // and whether it is shown

    // The add-product dialog the view keeps (owned) and whether it shows; the drop state of
    // fixture assemblies: the last id and instance and the first cell made for it.
    CAddProductWindow* m_pAddProductDlg = nullptr;
    int m_bAddProductDlgOpen = 0;
    long m_lLastAssemblyId = 0;
    long m_lLastAssemblyInstance = 0;
    const CCubeCell* m_pAssemblyCell = nullptr;

    // The viewport and how it is drawn.
    VViewport* m_pViewport = nullptr;  // owned
    BYTE m_bAllowOnPaint = 1;
    int m_nViewMode = 0;
    LAYOUTANGLEMODE m_nViewAngle = LAYOUT_ANGLE_FRONT;
    int m_nViewDirection = 4;         // aim direction: 4 front, 1 top, 3 left, 5 right
    long m_nCameraAngle = 4;
    int m_bZoomed = 0;
    int m_bSelectionOutlined = 0;
    int m_bSolidFixtures = 1;
    int m_bBackboard = 0;
    int m_bLoadRootOverlay = 1;
    float m_fFitScale = 0;
    float m_fZoomStep = 0.2f;
    float m_fCursorMoveIncrement = 0.05f;
    int m_bPrintInProgress = 0;
    int m_bWebDistribution = 0;
    CRect m_PrintPreviewRect;
    CRect m_UpdateRect;
    int m_bDeferUpdate = 0;     // changes only invalidate until whoever set it paints
    int m_bUndoReplay = 0;      // an undo or redo replays: no follow-up to width changes
    int m_bRefreshMLPLock = 0;  // changed cells' lock marks follow their field 89
    int m_bGridLines = 0;
    int m_nChangePaints = 0;
    int m_bResettingScroll = 0;
    int m_bTerrainMap = 0;  // data-driven sizing; off after each rebuild
    std::vector<CRect> m_InvalidatedRects;
    const CCubeCell* m_pProductRefreshTarget = nullptr;  // the shelf whose products the last update would refresh
    int m_bLayingOut = 0;  // ResizeLayouts is placing the panes
    int m_nDimMethod = 1;
    FOverlay* m_pDimensionOverlay = nullptr;  // owned; null while no dimensions are shown
    CPtrArray m_DimensionHidden;              // the cells it hid (CCubeCell pointers)
    // What ShowDimensions measured of one shelf and draws the chain of.
    struct stShelfInfo;
    void DrawDimensionChain(const CList<stShelfInfo, const stShelfInfo&>& shelves, double chainX, const CRect& root,
                            double floor, double fixtureTop, double fixtureTopY);
    void DrawShelfDepth(const stShelfInfo& shelf);
    // Show Dimensions' measure of one shelf (its lines and values kept at index n).
    void MeasureShelf(const CCubeCell& shelf, double yOffset, int n, CArray<int, int>& lines,
                      CArray<double, double>& heights, CArray<double, double>& ys);
    void HideForDimensions(const CCubeCell& cell);
    // The text of a length in the chain's units ("%2.2f %s": millimetres "mm" or inches "in.").
    static CString ChainLengthText(double metres);
    int m_bProductsInSideView = 0;
    double m_dSideCut1 = -2000.0;  // -2000.0: no cut
    double m_dSideCut2 = -2000.0;

    // The scene-graph path.
    int m_bUsingTalu = 1;
    int m_bUseTaluPrinting = 1;
    int m_nProjection = 2;         // TaluProjection
    int m_nNextProjection = 0;     // the projection to apply; 0 until chosen
    int m_nDrawStyle = 0;
    int m_nFontStyle = 1;
    int m_bMoveInProjection = 1;
    CClientDC* m_pClientDC = nullptr;         // owned, kept for the window device
    CVController* m_pController = nullptr;    // owned
    CVWindowDevice* m_pWindowDevice = nullptr;  // owned
    CVGLRenderArea* m_pRenderArea = nullptr;  // one reference of the view
    CVRenderAction* m_pRenderAction = nullptr;  // owned

    // Print state, from begin-printing (or the print command) to end-printing.
    int m_bSegmentsMode = 0;
    CPrintLayoutDlg* m_pLentPrintDlg = nullptr;  // only inside BatchPrint; never deleted here
    CPrintLayoutDlg* m_pPrintDlg = nullptr;      // the job's dialog, owned by the print info
    CRect m_rectPage;                            // the page's drawing area, device units
    CRect m_rectPageSaved;                       // the unreduced page while a page prints
    CRect m_rectLastPrintedPage;
    CRect m_rectLastPrintedDrawing;
    int m_bFillPage = 0;
    int m_bPatternLegend = 0;
    UINT m_nPrintPages = 1;  // the pages of the job, known at begin-printing
    int m_bPrintingPrepared = 0;
    int m_bFilePrintRunning = 0;
    HDC m_hDistributionDC = nullptr;  // the run's DC lent to the job's dialog, taken back at the end
    int m_nScreenViewMode = 0;  // the view mode before a job that printed another
    int m_bHFSetFailed = 0;     // a preview refused for want of a header/footer set
    int m_bNoHFSetForJob = 0;   // the last job did not start for want of a header/footer set
    int m_bTransparencyReported = 0;  // an off-screen page buffer failed once: said once
    // The pages the job's page n prints (Part of OnPrint): the section or a segment.
    void PrintPageContent(CDC* pDC, CPrintInfo* pInfo, const CRect& page, bool both);
    // After a job: a left side view opened for printing goes, the shown ones come back.
    void EndSideViewsAfterPrint(int printSideView);
    double m_dSavedXScale = 0;  // the viewport's horizontal scale at begin-printing
    // The client area of a zoomed view in world units, recorded at begin-printing.
    double m_VisibleWorld[4] = {0, 0, 0, 0};  // left, bottom, right, top
    int m_bSideViewForPrint = 0;  // the left side view was opened only for a segment page
    // The segment description of a segments job: fixed width (metres), or the variable
    // widths (CDV values in metres, owned) the viewport borrows.
    struct SegmentDescription {
        int fixedWidth = 1;
        float width = 0.0f;
        CObArray* pWidths = nullptr;
    };
    SegmentDescription* m_pSegmentDesc = nullptr;
    void BuildSegmentDescription();
    void FreeSegmentDescription();
    // The viewport's renderer for the job (GDI unless the scene graph prints), the previous
    // choice returned.
    int ChoosePrintRenderer();
    // Draws the viewport as it stands on the page: GDI, or the scene graph and the
    // print-specific items.
    void RenderPrintedPage(CDC* pDC);
    void RenderPrintedSegment(CDC* pDC, unsigned segment, const CRect& area);
    float PrintSizeFactor() const;

    COverlaySet* m_pOverlaySet = nullptr;       // owned
    std::unique_ptr<CLayoutOverlayHolder> m_pLayOver;
    int m_bOverlaysShown = 0;
    double m_dOverlayRootWidth = 0, m_dOverlayRootHeight = 0;  // the root last measured for the texts
    void LinkOverlayToRoot(long id, UINT nameId, LPCTSTR unitName);
    FOverlayArrowItem* SelectedArrow() const;
    void ApplyLineStyle(int arrowhead, int value, int fallback);
    void UpdateLineStyle(CCmdUI* pCmdUI, int arrowhead, int value) const;
    // A floating text box from the window point over the size, its second corner scaled to
    // the layout.
    FOverlayTextItem* MakeFloatingText(CPoint point, CSize size, const FString& string, const FLabelFormat& format);
    // A placed text moved to the window rectangle's top left and rebuilt.
    void PlaceTitle(FOverlayTextItem& text, const CRect& rect);
    COverlaySet* m_pNonDefaultHFSet = nullptr;  // borrowed
    int m_bUseNonDefaultHFSet = 0;
    int m_bDontRescaleLogFont = 0;
    int m_bOverlayItemsBackedUp = 0;
    CRect m_rectHFSlots[8] = {CRect(-1, -1, -1, -1), CRect(-1, -1, -1, -1), CRect(-1, -1, -1, -1), CRect(-1, -1, -1, -1),
                              CRect(-1, -1, -1, -1), CRect(-1, -1, -1, -1), CRect(-1, -1, -1, -1), CRect(-1, -1, -1, -1)};
    // The texts the print-only items had before the page filled them in.
    std::vector<std::pair<FOverlayTextItem*, CString>> m_HFOriginalTexts;
    CString m_strSubFooter;   // the sub-footer of the job that begins
    LOGFONT m_SubFooterFont{};
    // A print-only text of the overlay rebuilt at its codes on the page for the text.
    void RebuildHFText(FOverlayTextItem& item, const CString& text, const LOGFONT& font, int horzJust, CDC* pDC);
    COverlaySet* m_pPrintHFSet = nullptr;       // the job's set: one of the two above

    // Saved views (LayoutBookmark.cpp).
    CWnd* m_pLegendBox = nullptr;           // owned
    float m_fCutPosition = 0.0f;            // the cross section's cut; 0: none
    COverlaySet* m_pBookmarkHFSet = nullptr;  // owned: the header/footer set a restored batch print uses
    void RestoreBookmarkLevel(const CBookmarkState& mark);
    void RestoreBookmarkSets(const CBookmarkState& mark, CCfgMgr* pMgr);
    void RestoreBookmarkOverlay(const CBookmarkState& mark, long headerSetId, CCfgMgr* pMgr, BOOL batch);
    void RestoreBookmarkProjection(const CBookmarkState& mark);
    // The header/footer set of the id, kept by the view (the one before goes); null for none.
    COverlaySet* TakeBookmarkHFSet(CCfgMgr* pMgr, long id);
    // The terrain map's dimension and field on all objects but the root, seen from the front.
    void ApplyTerrainMap(int dimension, WORD field);
    void CloseLegendBox();
    // The legend and the kept header/footer set go (the window goes).
    void ReleaseBookmarkState();
    CStringArray m_ConflictNames;               // the names the last ResolveConflict offers, in order
    CMapStringToPtr m_ConflictMap{10};          // each offered name to its cell
};
