/*
 * Carries a layout view from creation to destruction: it routes commands, takes over the frame's
 * drill planes, loads label and highlight sets, sets the title and divides the frame among a main
 * view and its side views. OnCreate makes the window's helpers, OnInitialUpdate then sets up
 * filters, planes, sets and viewport in that order, and OnActivateView refreshes title and layers.
 * Side views borrow sets and bars from the main view, which they reach through the frame's
 * m_pMainLayout. OnDestroy releases what needs a window; the destructor gives back planes, filters
 * and owned sets.
 */
#include "Layout.h"
#include "LayoutDialogs.h"

#include "MultiLineToolTip.h"

#include "LayoutShell.h"
#include "LayoutTitle.h"
#include "SelectingTool.h"
#include "SetCMIValue.h"

#include "DrillPlane.h"

#include "CubeCell.h"
#include "CubeDoc.h"
#include "EntityBits.h"
#include "FieldIdConv.h"
#include "FilterExp.h"
#include "ModelServices.h"
#include "PlaneCfg.h"
#include "Request.h"

#include "Hierarchy.h"
#include "MainFrameMessages.h"
#include "MapMerchToSectionDlg.h"
#include "LayoutGotoDlg.h"
#include "LorvantiDb.h"

#include "CfgMgr.h"
#include "HighlightSet.h"
#include "LabelSet.h"
#include "OverlaySet.h"
#include "StatusBarSet.h"

#include "Preference.h"

#include "AppOptions.h"

#include "Highlight.h"

#include "VObject.h"
#include "VViewport.h"

#include "core/Controller.h"

#include "afxdb.h"
#include "afxext.h"
#include "afxole.h"
#include "afxres.h"
#include "controls/RectTracker.h"

#include <algorithm>
#include <cstring>

// MFC creates the view through its runtime class with the default constructor, so the constructor
// gets no arguments; level, root and planes arrive later, in OnInitialUpdate.
IMPLEMENT_DYNCREATE(CLayout, CView)

BEGIN_MESSAGE_MAP(CLayout, CView)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_COMMAND(ID_FILE_PRINT, OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, OnPrintPreview)
    ON_COMMAND(32961, OnPrintSegments)
    ON_COMMAND(32940, OnViewRefresh)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_RBUTTONDBLCLK()
    ON_WM_MOUSEMOVE()
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_WM_CHAR()
    ON_WM_SETCURSOR()
    ON_WM_TIMER()
    ON_COMMAND(601, OnPaletteSelect)
    ON_COMMAND(602, OnPaletteLasso)
    ON_COMMAND(603, OnPaletteSize)
    ON_COMMAND(604, OnPaletteZoomPoint)
    ON_COMMAND(606, OnPaletteScan)
    ON_COMMAND(607, OnAddNew)
    ON_COMMAND(32978, OnAddNew)
    ON_COMMAND(609, OnPaletteText)
    ON_COMMAND(610, OnPaletteLine)
    ON_COMMAND(612, OnPalettePan)
    ON_COMMAND(613, OnPaletteFacings)
    ON_COMMAND(614, OnPaletteZoomRect)
    ON_COMMAND(617, OnPaletteBrowse)
    ON_COMMAND(32975, OnPaletteBrowse)
    ON_COMMAND(618, OnPaletteCamera)
    ON_UPDATE_COMMAND_UI(601, OnUpdatePaletteSelect)
    ON_UPDATE_COMMAND_UI(602, OnUpdatePaletteLasso)
    ON_UPDATE_COMMAND_UI(603, OnUpdatePaletteSize)
    ON_UPDATE_COMMAND_UI(605, OnUpdatePaletteFixture)
    ON_UPDATE_COMMAND_UI(614, OnUpdatePaletteZoomRect)
    ON_UPDATE_COMMAND_UI(604, OnUpdatePaletteTool)
    ON_UPDATE_COMMAND_UI(606, OnUpdatePaletteScan)
    ON_UPDATE_COMMAND_UI(607, OnUpdateAddNew)
    ON_UPDATE_COMMAND_UI(32978, OnUpdateAddNew)
    ON_UPDATE_COMMAND_UI(609, OnUpdatePaletteText)
    ON_UPDATE_COMMAND_UI(610, OnUpdatePaletteLine)
    ON_UPDATE_COMMAND_UI(612, OnUpdatePaletteTool)
    ON_UPDATE_COMMAND_UI(613, OnUpdatePaletteFacings)
    ON_UPDATE_COMMAND_UI(617, OnUpdatePaletteBrowse)
    ON_UPDATE_COMMAND_UI(618, OnUpdatePaletteCamera)
    ON_COMMAND(32865, OnViewPalette)
    ON_UPDATE_COMMAND_UI(32865, OnUpdateViewPalette)
    ON_CBN_SELCHANGE(113, OnLevelChange)
    ON_CBN_SELCHANGE(129, OnViewChange)
    ON_COMMAND(124, OnDrillUp)
    ON_UPDATE_COMMAND_UI(124, OnUpdateDrillUp)
    ON_COMMAND(125, OnDrillDown)
    ON_UPDATE_COMMAND_UI(125, OnUpdateDrillDown)
    ON_COMMAND(32871, OnWindowLayout)
    ON_UPDATE_COMMAND_UI(32871, OnUpdateWindowLayout)
    ON_COMMAND(32924, OnWindowLEditor)
    ON_COMMAND(32936, OnWindowQuadrant)
    ON_COMMAND(32938, OnWindowQEditor)
    ON_COMMAND(32939, OnWindowMFEditor)
    ON_COMMAND(33010, OnOptionsEditusertype)
    ON_UPDATE_COMMAND_UI(32924, OnUpdateWindowLEditor)
    ON_COMMAND(50051, OnEditStatusBar)
    ON_UPDATE_COMMAND_UI(50051, OnUpdateEditStatusBar)
    ON_COMMAND(33060, OnToolsItemIndexingOrder)
    ON_UPDATE_COMMAND_UI(33060, OnUpdateToolsItemIndexingOrder)
    ON_COMMAND(33061, OnToolsIndexItems)
    ON_UPDATE_COMMAND_UI(33061, OnUpdateToolsIndexItems)
    ON_COMMAND(33151, OnAutoPlanogramming)
    ON_COMMAND(621, OnMultiSelect)
    ON_UPDATE_COMMAND_UI(621, OnUpdateMultiSelect)
    ON_COMMAND(33021, OnOptionsMultiselectEnclosed)
    ON_COMMAND(33022, OnOptionsMultiselectTouched)
    ON_UPDATE_COMMAND_UI(33021, OnUpdateOptionsMultiselectEnclosed)
    ON_UPDATE_COMMAND_UI(33022, OnUpdateOptionsMultiselectTouched)
    ON_COMMAND(33028, OnPercentageUsed)
    ON_UPDATE_COMMAND_UI(33028, OnUpdatePercentageUsed)
    ON_WM_VSCROLL()
    ON_WM_HSCROLL()
    ON_WM_MOUSEWHEEL()
    ON_COMMAND(33006, OnDefineSegments)
    ON_COMMAND(32946, OnDefineLabels)
    ON_COMMAND(32896, OnToolsHighlighting)
    ON_COMMAND(32964, OnToolsBarview)
    ON_COMMAND(32966, OnToolsWalkthru)
    ON_COMMAND(33208, OnShowLegendBox)
    ON_UPDATE_COMMAND_UI(33208, OnUpdateShowLegendBox)
    ON_COMMAND(32880, OnShowlabels)
    ON_UPDATE_COMMAND_UI(32880, OnUpdateShowlabels)
    ON_COMMAND(33207, OnViewAllPOGlabels)
    ON_UPDATE_COMMAND_UI(33207, OnUpdateViewAllPOGlabels)
    ON_COMMAND(33020, OnEditDimen)
    ON_UPDATE_COMMAND_UI(33020, OnUpdateEditDimen)
    ON_COMMAND_RANGE(52015, 52019, OnLayoutDimMethod)
    ON_COMMAND(33205, OnSetLabelPosition)
    ON_UPDATE_COMMAND_UI(33205, OnUpdateSetLabelPosition)
    ON_COMMAND(33206, OnUndoLabelPosition)
    ON_UPDATE_COMMAND_UI(33206, OnUpdateUndoLabelPosition)
    ON_COMMAND(33073, OnHideLabel)
    ON_UPDATE_COMMAND_UI(33073, OnUpdateHideLabel)
    ON_COMMAND(33074, OnShowLabel)
    ON_UPDATE_COMMAND_UI(33074, OnUpdateShowLabel)
    ON_UPDATE_COMMAND_UI(33006, OnUpdateDefineSegments)
    ON_COMMAND(32971, OnEditColor)
    ON_UPDATE_COMMAND_UI(32971, OnUpdateEditColor)
    ON_COMMAND(32947, OnFormatObject)
    ON_UPDATE_COMMAND_UI(32947, OnUpdateFormatObject)
    ON_COMMAND(32958, OnIncreaseFacings)
    ON_COMMAND(33024, OnDecreaseFacings)
    ON_UPDATE_COMMAND_UI(32958, OnUpdateFacingsStep)
    ON_UPDATE_COMMAND_UI(33024, OnUpdateFacingsStep)
    ON_COMMAND(33043, OnEditUndo)
    ON_COMMAND(33044, OnEditRedo)
    ON_UPDATE_COMMAND_UI(33043, OnUpdateEditUndo)
    ON_UPDATE_COMMAND_UI(33044, OnUpdateEditRedo)
    ON_COMMAND(32921, OnViewBlock)
    ON_COMMAND(32923, OnViewImage)
    ON_COMMAND(32922, OnViewWireframe)
    ON_COMMAND(32973, OnViewLineshape)
    ON_COMMAND(33173, OnViewPattern)
    ON_COMMAND(33181, OnViewSubAssortment)
    ON_COMMAND(33165, OnViewSubAssortment)
    ON_UPDATE_COMMAND_UI(33165, OnUpdateViewSubAssortment)
    ON_COMMAND(33176, OnAssignSegmentTemplate)
    ON_COMMAND(52050, OnCopyAssignFixtureType)
    ON_COMMAND(33193, OnLockMLP)
    ON_COMMAND(33194, OnUnlockMLP)
    ON_UPDATE_COMMAND_UI(33193, OnUpdateLockMLP)
    ON_UPDATE_COMMAND_UI(33194, OnUpdateUnLockMLP)
    ON_UPDATE_COMMAND_UI(32921, OnUpdateViewBlock)
    ON_UPDATE_COMMAND_UI(32923, OnUpdateViewImage)
    ON_UPDATE_COMMAND_UI(32922, OnUpdateViewWireframe)
    ON_UPDATE_COMMAND_UI(32973, OnUpdateViewLineshape)
    ON_UPDATE_COMMAND_UI(33173, OnUpdateViewPattern)
    ON_COMMAND(33075, OnDefaultViewMode)
    ON_COMMAND(33076, OnFrameViewMode)
    ON_COMMAND(33077, OnBlockViewMode)
    ON_UPDATE_COMMAND_UI(33075, OnUpdateDefaultViewMode)
    ON_UPDATE_COMMAND_UI(33076, OnUpdateFrameViewMode)
    ON_UPDATE_COMMAND_UI(33077, OnUpdateBlockViewMode)
    ON_COMMAND(32838, OnViewFrontCommand)
    ON_COMMAND(32782, OnViewSideCommand)
    ON_COMMAND(32800, OnViewTopCommand)
    ON_UPDATE_COMMAND_UI(32838, OnUpdateViewFront)
    ON_UPDATE_COMMAND_UI(32782, OnUpdateViewSide)
    ON_UPDATE_COMMAND_UI(32800, OnUpdateViewTop)
    ON_COMMAND(32799, OnViewGridlines)
    ON_UPDATE_COMMAND_UI(32799, OnUpdateViewGridlines)
    ON_COMMAND(33058, OnViewSetGridLines)
    ON_COMMAND(33150, OnOptionsSetLayering)
    ON_UPDATE_COMMAND_UI(33150, OnUpdateSetLayering)
    ON_COMMAND(33168, OnOptionsSelDispLayers)
    ON_UPDATE_COMMAND_UI(33168, OnUpdateSelDispLayers)
    ON_COMMAND_RANGE(5101, 5120, OnActiveLayerRange)
    ON_UPDATE_COMMAND_UI_RANGE(5101, 5120, OnUpdateActiveLayerRange)
    ON_COMMAND_RANGE(5151, 5170, OnItemLayerRange)
    ON_UPDATE_COMMAND_UI_RANGE(5151, 5170, OnUpdateItemLayerRange)
    ON_MESSAGE(WM_USER + 500, OnLayerChanged)
    ON_MESSAGE(WM_USER + 501, ApprovePlan)
    ON_MESSAGE(WM_LAYOUT_CUSTOMDROPFLAG, OnCustomDropFlag)
    ON_MESSAGE(kShowDragRefusal, OnShowDragRefusal)
    ON_COMMAND(ID_EDIT_COPY, OnEditCopy)
    ON_COMMAND(32957, OnEditData)
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, OnUpdateCopy)
    ON_COMMAND(ID_EDIT_PASTE, OnEditPaste)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, OnUpdatePaste)
    ON_COMMAND(51710, OnSetLeft)
    ON_COMMAND(51711, OnSetRight)
    ON_COMMAND(51712, OnViewLeft)
    ON_UPDATE_COMMAND_UI(51712, OnUpdateViewLeft)
    ON_COMMAND(51713, OnViewRight)
    ON_UPDATE_COMMAND_UI(51713, OnUpdateViewRight)
    ON_COMMAND(51714, OnViewBoth)
    ON_COMMAND(51715, OnViewReset)
    ON_COMMAND(51716, OnViewProducts)
    ON_COMMAND(32803, OnViewOverlays)
    ON_UPDATE_COMMAND_UI(32803, OnUpdateViewOverlays)
    ON_COMMAND(32913, OnOpenOverlay)
    ON_COMMAND(33017, OnOpenOverlay)
    ON_COMMAND(33018, OnSaveOverlay)
    ON_UPDATE_COMMAND_UI(33018, OnUpdateSaveOverlay)
    ON_COMMAND(33019, OnDisassociateOverlay)
    ON_UPDATE_COMMAND_UI(33019, OnUpdateDisassociateOverlay)
    ON_COMMAND(32998, OnOverlineThin)
    ON_UPDATE_COMMAND_UI(32998, OnUpdateOverlineThin)
    ON_COMMAND(32996, OnOverlineMedium)
    ON_UPDATE_COMMAND_UI(32996, OnUpdateOverlineMedium)
    ON_COMMAND(32999, OnOverlineThick)
    ON_UPDATE_COMMAND_UI(32999, OnUpdateOverlineThick)
    ON_COMMAND(33007, OnOverlineDash)
    ON_UPDATE_COMMAND_UI(33007, OnUpdateOverlineDash)
    ON_COMMAND(33004, OnOverlineStart)
    ON_UPDATE_COMMAND_UI(33004, OnUpdateOverlineStart)
    ON_COMMAND(33005, OnOverlineEnd)
    ON_UPDATE_COMMAND_UI(33005, OnUpdateOverlineEnd)
    ON_COMMAND(33002, OnOverlineDouble)
    ON_UPDATE_COMMAND_UI(33002, OnUpdateOverlineDouble)
    ON_COMMAND(33003, OnOverlineNone)
    ON_UPDATE_COMMAND_UI(33003, OnUpdateOverlineNone)
    ON_UPDATE_COMMAND_UI(33058, OnUpdateViewSetGridLines)
    ON_COMMAND(32866, OnViewHighlighting)
    ON_UPDATE_COMMAND_UI(32866, OnUpdateViewHighlighting)
    ON_COMMAND(33008, OnViewPegHoles)
    ON_UPDATE_COMMAND_UI(33008, OnUpdateViewPegHoles)
    ON_COMMAND(50048, OnViewNotches)
    ON_UPDATE_COMMAND_UI(50048, OnUpdateViewNotches)
    ON_COMMAND(52085, OnViewStackLimitLine)
    ON_UPDATE_COMMAND_UI(52085, OnUpdateViewStackLimitLine)
    ON_COMMAND(32962, OnViewBackboard)
    ON_UPDATE_COMMAND_UI(32962, OnUpdateViewBackboard)
    ON_COMMAND(32965, OnViewBarchart)
    ON_UPDATE_COMMAND_UI(32965, OnUpdateViewBarchart)
    ON_COMMAND(33129, On3DFlyThrough)
    ON_COMMAND(32967, OnOptionsMetric)
    ON_COMMAND(32849, OnOptionsUs)
    ON_COMMAND(33038, OnPlanogramAssignment)
    ON_UPDATE_COMMAND_UI(33038, OnUpdatePlanogramAssignment)
    ON_COMMAND(33039, OnPlanogramApproval)
    ON_UPDATE_COMMAND_UI(33039, OnUpdatePlanogramApproval)
    ON_COMMAND(33213, OnLaunchKWRReports)
    ON_UPDATE_COMMAND_UI(33213, OnUpdateLaunchKWRReports)
    ON_COMMAND(33161, OnPublish)
    ON_UPDATE_COMMAND_UI(33161, OnUpdatePublish)
    ON_COMMAND(33162, OnSetDestination)
    ON_UPDATE_COMMAND_UI(33162, OnUpdateSetDestination)
    ON_COMMAND(33163, OnOpenAssignment)
    ON_COMMAND(33209, OnMapMerchToSection)
    ON_COMMAND(33167, OnSelectFootagePlan)
    ON_UPDATE_COMMAND_UI(33167, OnUpdateSelectFootagePlan)
    ON_COMMAND(33203, OnViewPogAffinityGroups)
    ON_COMMAND(33210, OnViewPogAffinitySubGroups)
    ON_COMMAND(33204, OnViewMlpAffinities)
    ON_COMMAND(33179, OnViewScorecard)
    ON_COMMAND(33145, OnSkuReview)
    ON_UPDATE_COMMAND_UI(33145, OnUpdateSkuReview)
    ON_COMMAND(33157, OnSkuReviewApproval)
    ON_UPDATE_COMMAND_UI(33157, OnUpdateSkuReviewApproval)
    ON_COMMAND(33158, OnMakePogAvailable)
    ON_UPDATE_COMMAND_UI(33158, OnUpdateMakePogAvailable)
    ON_COMMAND(33070, OnMerchType)
    ON_COMMAND(33130, OnSaveX3D)
    ON_UPDATE_COMMAND_UI(33130, OnUpdateSaveX3D)
    ON_COMMAND(33012, OnEditMirror)
    ON_UPDATE_COMMAND_UI(33012, OnUpdateEditMirror)
    ON_COMMAND(33015, OnReportEdit)
    ON_COMMAND(33014, OnReportRun)
    ON_COMMAND(33013, OnReportNew)
    ON_COMMAND(33025, OnOptionsFillpage)
    ON_UPDATE_COMMAND_UI(33025, OnUpdateOptionsFillpage)
    ON_COMMAND(51718, OnOptionsPrintSideView)
    ON_UPDATE_COMMAND_UI(51718, OnUpdateOptionsPrintSideView)
    ON_COMMAND(33026, OnOptionsViewSolid)
    ON_UPDATE_COMMAND_UI(33026, OnUpdateOptionsViewSolid)
    ON_COMMAND_RANGE(40000, 50000, OnLayoutPopupMenu)
    ON_MESSAGE(WM_USER + 100, OnCamreraAngle)
    ON_UPDATE_COMMAND_UI(32913, OnUpdateFormatOverlays)
    ON_UPDATE_COMMAND_UI(33017, OnUpdateOpenOverlay)
    ON_UPDATE_COMMAND_UI(32936, OnUpdateWindowQuadrant)
    ON_UPDATE_COMMAND_UI(32938, OnUpdateWindowQeditor)
    ON_UPDATE_COMMAND_UI(32939, OnUpdateWindowMFEditor)
    ON_COMMAND(33170, OnSetCMIValue)
    ON_UPDATE_COMMAND_UI(33170, OnUpdateCMIValue)
    ON_COMMAND(32798, OnGoto)
    ON_UPDATE_COMMAND_UI(32798, OnUpdateGoto)
    ON_MESSAGE(WM_USER + 36, NullifyGoTo)
END_MESSAGE_MAP()

float CLayout::m_XScale = 0;
// These members are static: main views, side views and views in other frames share one copy, and a
// value written for one view is what the next one reads.
float CLayout::m_YScale = 0;
int CLayout::m_tempwidth = 0;
int CLayout::m_tempheight = 0;
int CLayout::m_OLDStartX = 0;
int CLayout::m_OLDStartY = 0;
int CLayout::m_OLDtempwidth = 0;
int CLayout::m_OLDtempheight = 0;
float CLayout::m_OLDXScale = 0;
float CLayout::m_OLDYScale = 0;
float CLayout::m_TempWidthPerXScale = 0;
float CLayout::m_TempHeightPerYScale = 0;
int CLayout::m_bBitmapWasMoved = 0;
int CLayout::m_bActiveLayer = 0;
int CLayout::m_bInContainer = 0;

namespace {

// OnInitialUpdate loads the bar state under this name and OnClose saves it under the same one;
// with two different names the saved arrangement would not be found again.
const char* const kLayoutBarState = "LayoutWindowToolbars";

// Turns an application field number into the field number a section's location cell uses. Numbers
// such as 903, 98 or 86 go through this mapping, while 80, 13 and 1 are handed to the cell
// directly, so the two kinds must not be mixed.
WORD SectionLocationField(int appField)
{
    return CFieldIdConv::AppField2MapField(static_cast<WORD>(appField), HL_SECTION, ENTITY_LOCATION);
}

}  // namespace

// True only if the field can be read, is not null and converts to a number. The tests stop at the
// first failure, so for an unreadable or null field value keeps what the caller put there; callers
// set a default first, as the layer dialog does with 0.
bool ReadCellNumber(const CCubeCell& cell, WORD field, long& value)
{
    CDV dv;
    return cell.GetValue(field, &dv) && !dv.IsNull() && dv.GetNum(&value);
}

// Walks the runtime classes from the object's own up through its bases and compares names, so the
// caller needs no declaration of the class. A CLayout asked for "CView" fails on the first turn
// and matches on the second. The comparison is case-sensitive, and a null object or name gives 0.
int IsKindOfByName(const CObject* pObject, LPCTSTR name)
{
    if (!pObject || !name)
        return 0;
    for (const CRuntimeClass* pClass = pObject->GetRuntimeClass(); pClass; pClass = pClass->m_pBaseClass)
        if (pClass->m_lpszClassName && std::strcmp(pClass->m_lpszClassName, name) == 0)
            return 1;
    return 0;
}

// Reads the shell's modes and the stored preferences; without a shell the attach type keeps its
// initial value and the touched flag is 0. No window exists yet, so nothing here may use the
// view's handle.
CLayout::CLayout() : m_pAssemblyArray(new CDWordArray)
{
    m_SelectObjectList.m_pLayout = this;
    if (CLayoutShell* pShell = CLayoutShell::FromApp()) {
        m_nForcedAttachType = pShell->GetAttachType();
        CSelectionManager::m_Touched = pShell->GetMultiselectMode() == 1 ? 1 : 0;
    } else {
        CSelectionManager::m_Touched = 0;
    }
    // A view always has a current tool; it makes itself current.
    new CSelectingTool(this, TOOL_SELECTING);
    const double zoom = std::atof(CPreference::GetSetting("ZOOM_DEF", ""));
    // A setting of 0, or text atof cannot read, gives the default step of 0.2; "0.5" gives 0.5. A
    // zoom step of zero therefore cannot come from the preferences.
    m_fZoomStep = zoom == 0 ? 0.2f : static_cast<float>(zoom);
    m_nViewMode = CPreference::GetSetting("LAYOUT_VIEW_MODE_DEFAULT", 0);
    // The draw style must agree with the view mode from the start: 1 for wireframe, 0 for every
    // other mode.
    m_nDrawStyle = m_nViewMode == LAYOUT_VIEW_WIREFRAME ? 1 : 0;
    m_bShowAllPogLabels = CPreference::GetSetting("SHOW_ALL_POG_LABELS", 0);
    m_fCursorMoveIncrement = static_cast<float>(CSetCMIValue::StoredInterval());
}

// Frees what the view owns and gives borrowed planes back to the document. Most pointers are set
// to null after their release, so later steps here cannot reach a freed object. Members that
// OnDestroy has already deleted are null by now, and deleting null does nothing.
CLayout::~CLayout()
{
    // The pairs are plain pointers in the lists, so they are deleted one by one before the map is
    // cleared; clearing alone would only drop the pointers.
    for (auto& [level, pPairs] : m_SharedPairs)
        while (pPairs && !pPairs->IsEmpty())
            delete pPairs->RemoveHead();
    m_SharedPairs.clear();
    delete m_pToolState;
    m_pToolState = nullptr;
    delete m_pRubberBand;
    m_pRubberBand = nullptr;
    delete m_pDragClientDC;
    m_pDragClientDC = nullptr;
    // Takes the pointer by reference, so the member itself becomes null and not just a copy of it.
    const auto free = [](CDWordArray*& pArray) {
        if (pArray)
            pArray->RemoveAll();
        delete pArray;
        pArray = nullptr;
    };
    free(m_pAssemblyArray);
    free(m_pDroppedIds);
    // Planes are handed back through the document and never deleted here. The CDrillPlane around a
    // plane does belong to the view and is deleted in any case, even when there is no document
    // left to take the plane.
    CCubeDoc* pDoc = CModelServices::GlobalDocument();
    for (INT_PTR i = 0; i < m_DrillPlanes.GetSize(); ++i) {
        CDrillPlane* pPlane = m_DrillPlanes[i];
        if (pDoc && pPlane->m_pPlane)
            pDoc->ReleasePlane(pPlane->m_pPlane);
        delete pPlane;
    }
    m_DrillPlanes.RemoveAll();
    if (pDoc && m_pTopPlane)
        pDoc->ReleasePlane(m_pTopPlane);
    m_pTopPlane = nullptr;
    for (const CPlane* pPlane : m_LevelPlanes)
        if (pDoc)
            pDoc->ReleasePlane(pPlane);
    m_LevelPlanes.clear();
    // Only cleared: the planes given back are those of m_DrillPlanes, m_pTopPlane and
    // m_LevelPlanes.
    m_ShownPlanes.clear();
    // A side view holds the main view's set pointers (see LoadLabelSets). Deleting them there
    // would leave the main view with freed sets, so a view that does not own them only forgets
    // them.
    if (OwnsConfigurationSets()) {
        delete m_pLabelSet;
        delete m_pHighlightSet;
        delete m_pStatusBarSet;
    }
    m_pStatusBarSet = nullptr;
    m_pLabelSet = nullptr;
    m_pHighlightSet = nullptr;
    if (m_pDraggedCells)
        m_pDraggedCells->RemoveAll();
    delete m_pDraggedCells;
    m_pDraggedCells = nullptr;
    RemoveDimensionOverlay();
    delete m_pViewport;
    m_pViewport = nullptr;
    // The map owns one filter for each level. m_pCurrentFilter points to one of these, so it must
    // not be deleted separately.
    for (POSITION pos = m_FilterMap.GetStartPosition(); pos;) {
        int level = 0;
        CFilterExp* pFilter = nullptr;
        m_FilterMap.GetNextAssoc(pos, level, pFilter);
        delete pFilter;
    }
    m_FilterMap.RemoveAll();
    m_DropCells.RemoveAll();
    delete m_pDragMemDC;
    m_pDragMemDC = nullptr;
    ReleaseMoveState();
    delete m_pDragBitmap;
    m_pDragBitmap = nullptr;
    delete m_pAffinityHighlight;
    m_pAffinityHighlight = nullptr;
    delete m_pMLPAffinityHighlight;
    m_pMLPAffinityHighlight = nullptr;
    delete m_pMerchHighlight;
    m_pMerchHighlight = nullptr;
    delete m_pRectTracker;
    m_pRectTracker = nullptr;
    // Kept strings are written back as the view goes. The current level is set to the section
    // first, so that both saves run with that level as the current one, whatever level the view
    // was showing.
    if (!m_strMLPLayerSetting.IsEmpty()) {
        m_nCurrentLevel = HL_SECTION;
        SaveLayerSetting(m_strMLPLayerSetting);
        SaveSeqSetting(m_strMLPSeqSetting);
    }
    delete m_pOverlaySet;
}

// The bars and the side views are windows beside or inside the view in the same frame; with both
// clip styles, painting the view does not draw over them.
BOOL CLayout::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style |= WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    return CView::PreCreateWindow(cs);
}

int CLayout::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // The styles are set again on the structure passed to the base class. A result of -1 from here
    // makes Windows give up the window.
    lpCreateStruct->style |= WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    if (CView::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The scene-graph objects come with the first viewport drawn through the scene graph.
    // The frame's first layout view makes its bars; its side views share them.
    auto* pFrame = dynamic_cast<CMDILayoutWnd*>(GetParentFrame());
    // m_pMainLayout is set only at the end of OnInitialUpdate, so it is still null while the
    // frame's first main view is being created. The three bars are made in turn, and the first
    // that fails ends the creation.
    if (pFrame && !pFrame->m_pMainLayout && m_nSideViewPos == LAYOUTPOS_MAIN)
        if (!CreateToolBar() || !CreateStatusBar() || !CreatePalette())
            return -1;
    // Registration needs the window handle, so it comes after the base class call; OnDestroy
    // revokes it while the handle still exists.
    m_pDropTarget = std::make_unique<COleDropTarget>();
    m_pDropTarget->Register(this);
    return 0;
}

// The view itself for a main view, otherwise the one recorded in the frame. This is null in a
// frame of another class or before a main view has finished OnInitialUpdate, so callers must test
// it.
CLayout* CLayout::MainView() const
{
    if (m_nSideViewPos == LAYOUTPOS_MAIN)
        return const_cast<CLayout*>(this);
    auto* pFrame = dynamic_cast<CMDILayoutWnd*>(GetParentFrame());
    return pFrame ? pFrame->m_pMainLayout : nullptr;
}

// GetNext moves the level it is given on by one. Here that is the parameter's own copy, so the
// caller's level stays as it was; below the lowest level the result is HL_NONE.
HL_TYPE CLayout::NextLevel(HL_TYPE level)
{
    CString name;
    return CLocationHierarchy().GetNext(level, name) ? level : HL_NONE;
}

// Sets the view up in an order later steps depend on: filters first, because TakeDrillPlanes looks
// them up; then the frame's parameters and the planes; then the sets; then the viewport. When
// TakeDrillPlanes fails, a shorter path loads the sets and ends early. Side views leave before the
// steps that touch the combo box, the palette or the frame.
void CLayout::OnInitialUpdate()
{
    GetClientRect(&m_UpdateRect);
    CLocationHierarchy hierarchy;
    CString name;
    HL_TYPE level = HL_NONE;
    // GetTop already yields the first level, hence the do-while: that level gets its filter before
    // GetNext moves on. Afterwards each level of the hierarchy has an empty filter of its own.
    if (hierarchy.GetTop(level, name)) {
        m_nTopLevel = level;
        do
            m_FilterMap[level] = new CFilterExp;
        while (hierarchy.GetNext(level, name));
    }

    CLayoutFrameParams params;
    CMDILayoutWnd::ReadParams(this, params);
    m_nCurrentLevel = params.level;
    if (CLayoutShell* pShell = CLayoutShell::FromApp()) {
        long store = 0, merch = 0, merchLevel = 0;
        if (pShell->GetAutomationContext(store, merch, merchLevel))
            SetStoreMerch(store, merch, merchLevel);
    }
    // A side view is rooted at the section whatever the parameters say, and leaves the bar state
    // alone because the bars belong to the main view.
    if (m_nSideViewPos != LAYOUTPOS_MAIN) {
        m_nRootLevel = HL_SECTION;
    } else {
        m_nRootLevel = params.rootLevel;
        if (CFrameWnd* pFrame = GetParentFrame())
            pFrame->LoadBarState(kLayoutBarState);
    }
    // Both members take the same cell; m_pPlanogramCell being set is also what later keeps a
    // section-rooted view from drilling up.
    if (params.pPlanogramCell) {
        m_pPlanogramCell = params.pPlanogramCell;
        m_pContextCell = params.pPlanogramCell;
    }
    if (!TakeDrillPlanes(params)) {
        // A planogram without fixtures: the view drills up to the level above; where it may
        // not (a single planogram), it shows the planogram alone.
        LoadLabelSets();
        LoadStatusBarSets();
        LoadHighlightSets();
        // A side view shows what its main view lends it.
        if (m_nSideViewPos != LAYOUTPOS_MAIN)
            return;
        // A view opened on one planogram (its planogram cell given) stays on it.
        const bool single = (m_bSinglePlanogram || m_pPlanogramCell) && m_nRootLevel == HL_SECTION;
        // Drills up only if there is a root to leave. Without a root cell the view stays where it
        // is and just gets its viewport below.
        if (m_pRootCell && !single)
            OnDrillUp();
        // Drilling up may already have provided a viewport; a second one would replace it without
        // need.
        if (!m_pViewport)
            MakeNewViewport();
        SetComboBox();
        SetPaletteNormal();
        if (auto* pFrame = dynamic_cast<CMDILayoutWnd*>(GetParentFrame()))
            pFrame->m_pMainLayout = this;
        return;
    }
    LoadRootFields();
    if (m_bBPTLayout)
        m_bBPTActive = ReadBPTActive();
    // The view shows the level below its root, so equal levels move the current one down by a
    // step. If the root is already the lowest level, NextLevel gives HL_NONE and the level stays.
    if (m_nRootLevel == m_nCurrentLevel) {
        const HL_TYPE next = NextLevel(m_nCurrentLevel);
        if (next != HL_NONE)
            m_nCurrentLevel = next;
    }
    LoadLabelSets();
    LoadStatusBarSets();
    LoadHighlightSets();
    // A composite planogram takes its affinity-group colours automatically.
    if (m_pRootCell && m_nRootLevel == HL_SECTION) {
        const CString kind = m_pRootCell->GetStringValue(SectionLocationField(903)).MakeUpper();
        // The preference defaults to 1, so the colouring is on unless it has been switched off.
        // The kind is compared in upper case, so "c" counts as well as "C".
        if ((kind == "C" || kind == "D") && CPreference::GetSetting("AUTO_AFFINITY_GROUP_HIGHLIGHT", 1))
            m_bAutoAffinity = 1;
    }
    MakeNewViewport();
    if (m_pRootCell && m_nRootLevel > HL_LOCATION6) {
        // Climbs from the root to its planogram: no step for a section, one parent for a fixture,
        // two for a subfixture. A fixture without a parent gives null, which the test below
        // catches. Kind "F" then marks the view as a fixture assembly.
        const CCubeCell* pPlanogram = m_pRootCell;
        if (m_nRootLevel == HL_FIXTURE)
            pPlanogram = static_cast<const CCubeCell*>(pPlanogram->GetParent());
        else if (m_nRootLevel == HL_SUBFIXTURE && pPlanogram->GetParent())
            pPlanogram = static_cast<const CCubeCell*>(pPlanogram->GetParent()->GetParent());
        if (pPlanogram && pPlanogram->GetStringValue(SectionLocationField(903)).MakeUpper() == "F")
            m_bFixtureAssembly = 1;
    }
    // A side view ends here. It must not enter itself as the frame's main view, nor open side
    // views of its own.
    if (m_nSideViewPos != LAYOUTPOS_MAIN)
        return;
    SetComboBox();
    if (!(m_bUsingTalu && m_nProjection == 1))
        SetPaletteNormal();
    // Has to be set before the side views are opened below: their MainView reads this pointer to
    // find the sets they borrow.
    if (auto* pFrame = dynamic_cast<CMDILayoutWnd*>(GetParentFrame()))
        pFrame->m_pMainLayout = this;
    if (!m_pRootCell || m_nRootLevel != HL_SECTION)
        return;
    // Fills the cuts tested next, where -2000.0 means that none is stored. The first cut belongs
    // to the right side view and the second to the left; a cut of 0 is a real one and opens its
    // view.
    ReadSectionSettings();
    // A cut stored for a side, with side views switched on, opens that side's view.
    if (CAppOptions::DisplaySideViewOn() && m_dSideCut1 != -2000.0)
        ShowRightSideView(1, 0);
    if (CAppOptions::DisplaySideViewOn() && m_dSideCut2 != -2000.0)
        ShowLeftSideView(1, 0);
}

// Moves the frame's drill planes into m_DrillPlanes and fetches a plane for each from the
// document. False means that a section has no fixture plane; the drill trail then ends with that
// section. In both cases params.drillPlanes is left empty, and every plane in it has been either
// taken over or deleted.
bool CLayout::TakeDrillPlanes(CLayoutFrameParams& params)
{
    CCubeDoc* pDoc = CModelServices::GlobalDocument();
    for (INT_PTR i = 0; i < params.drillPlanes.GetSize(); ++i) {
        CDrillPlane* pCopy = params.drillPlanes[i];
        // Ownership passes to pCopy, and the null entry keeps the parameters from holding a
        // pointer to the same object.
        params.drillPlanes[i] = nullptr;
        // A side view keeps only planes whose cell lies below HL_LOCATION6, the section and
        // deeper; the others, and those without a cell, are deleted.
        if (m_nSideViewPos != LAYOUTPOS_MAIN && (!pCopy->m_pCell || pCopy->m_pCell->GetHierarchyLevel() <= HL_LOCATION6)) {
            delete pCopy;
            continue;
        }
        // The selection is cut down to the plane's own cell, so the child plane fetched below
        // covers the children of that cell alone.
        pCopy->m_PlaneSel.RemoveAll();
        pCopy->m_PlaneSel.AddSelection(pCopy->m_pCell);
        const int copyLevel = pCopy->m_Level;
        // The level's former filter is deleted before its place in the map is overwritten. The
        // view gets a copy of the plane's filter, owned by the map and only pointed to by
        // m_pCurrentFilter.
        CFilterExp* pOld = nullptr;
        if (m_FilterMap.Lookup(copyLevel, pOld))
            delete pOld;
        m_pCurrentFilter = new CFilterExp(pCopy->m_Filter);
        m_FilterMap[copyLevel] = m_pCurrentFilter;
        // Each turn overwrites the root, so the cell of the last plane kept becomes the root of
        // the view.
        m_pRootCell = const_cast<CCubeCell*>(pCopy->m_pCell);
        if (m_pRootCell && m_pRootCell->GetHierarchyLevel() == HL_SECTION) {
            CPlaneCfg cfg;
            GetPlaneCfgForLevel(cfg, HL_FIXTURE);
            // For a section the fixture level is asked for, whatever level the plane names,
            // because the question is whether the planogram has fixtures. The filter is the one
            // the map holds for fixtures, not the one just copied.
            CFilterExp* pFixtureFilter = nullptr;
            m_FilterMap.Lookup(HL_FIXTURE, pFixtureFilter);
            const CPlane* pPlane =
                pDoc ? pDoc->GetChildPlane(&pCopy->m_PlaneSel, &cfg, pFixtureFilter, HL_FIXTURE, 1, nullptr) : nullptr;
            if (!pPlane) {
                // The failing plane stays, so the view still knows its section and the destructor
                // frees the object. The planes after it would have no owner and are deleted here;
                // with three planes and a failure at the second, two are kept and the third goes.
                m_DrillPlanes.Add(pCopy);
                for (INT_PTR j = i + 1; j < params.drillPlanes.GetSize(); ++j) {
                    delete params.drillPlanes[j];
                    params.drillPlanes[j] = nullptr;
                }
                params.drillPlanes.RemoveAll();
                return false;
            }
            // pDoc needs no test here: a plane was found, and without a document pPlane would have
            // been null.
            m_nPogMasterId = pDoc->GetPogMasterId();
            POSITION pos = nullptr;
            const CCubeCell* pFirst = nullptr;
            // The cell is read back from the selection after the plane was fetched, so the drill
            // plane and the root both point to the cell the selection holds now. An empty
            // selection leaves both as they were.
            if (pCopy->m_PlaneSel.GetFirst(pos, pFirst) && pFirst) {
                pCopy->m_pCell = pFirst;
                m_pRootCell = const_cast<CCubeCell*>(pFirst);
            }
            // Replaces the level from the frame's parameters: a section opens on its products, or
            // on subfixtures for a fixture assembly.
            m_nCurrentLevel = m_bFixtureAssembly ? HL_SUBFIXTURE : HL_PRODUCT;
            pCopy->m_pPlane = pPlane;
        } else {
            CPlaneCfg cfg;
            GetPlaneCfgForLevel(cfg, pCopy->m_Level);
            pCopy->m_pPlane =
                pDoc ? pDoc->GetChildPlane(&pCopy->m_PlaneSel, &cfg, m_pCurrentFilter, pCopy->m_Level, 1, nullptr) : nullptr;
        }
        m_DrillPlanes.Add(pCopy);
    }
    // Every entry is null by now, so this drops empty places only.
    params.drillPlanes.RemoveAll();
    return true;
}

// The root planogram's own settings: its dimension method, products in side views and the
// cuts of its side views.
void CLayout::ReadSectionSettings()
{
    // A method outside 1 to 5 is taken as 1 here; opening writes nothing to the planogram.
    int method = 0;
    if (m_pRootCell->GetIntValue(SectionLocationField(98), &method) && method >= 1 && method <= 5)
        m_nDimMethod = method;
    else
        m_nDimMethod = 1;
    // Any number other than 0 switches the products on.
    m_bProductsInSideView = m_pRootCell->GetIntValue(SectionLocationField(97)) != 0;
    CDV cut;
    // There are three outcomes: a failed read leaves the cut as it was, a null value makes it
    // -2000.0 (no side view), and a number is taken as the cut, 0 included.
    if (m_pRootCell->GetValue(SectionLocationField(86), &cut))
        m_dSideCut1 = cut.IsNull() ? -2000.0 : m_pRootCell->GetDoubleValue(SectionLocationField(86));
    if (m_pRootCell->GetValue(SectionLocationField(85), &cut))
        m_dSideCut2 = cut.IsNull() ? -2000.0 : m_pRootCell->GetDoubleValue(SectionLocationField(85));
}

// A side view takes over the main view's pointer and its on/off state without owning the set. A
// main view replaces its own set with the default one, which it must later delete; without a
// configuration manager the pointer is null although labels are switched on, so users of
// m_pLabelSet must test it.
void CLayout::LoadLabelSets()
{
    if (!OwnsConfigurationSets()) {
        if (CLayout* pMain = MainView()) {
            m_pLabelSet = pMain->m_pLabelSet;
            m_bLabels = pMain->m_bLabels;
        }
        return;
    }
    CLayoutShell* pShell = CLayoutShell::FromApp();
    CCfgMgr* pCfgMgr = pShell ? pShell->GetCfgMgr() : nullptr;
    // The old set is deleted first so that loading again does not leave it behind; a side view has
    // returned before this.
    delete m_pLabelSet;
    m_pLabelSet = pCfgMgr ? pCfgMgr->GetDefaultLabelSet(10) : nullptr;
    m_bLabels = 1;
}

// Shares and owns its set as LoadLabelSets does, with one difference: a main view starts with
// highlighting off, and a side view follows its main view.
void CLayout::LoadHighlightSets()
{
    if (!OwnsConfigurationSets()) {
        if (CLayout* pMain = MainView()) {
            m_pHighlightSet = pMain->m_pHighlightSet;
            m_bHighlighting = pMain->m_bHighlighting;
        }
        return;
    }
    CLayoutShell* pShell = CLayoutShell::FromApp();
    CCfgMgr* pCfgMgr = pShell ? pShell->GetCfgMgr() : nullptr;
    delete m_pHighlightSet;
    m_pHighlightSet = pCfgMgr ? pCfgMgr->GetDefaultHighlightSet(13) : nullptr;
    m_bHighlighting = 0;
}

// Builds the title from the format, the active layer and the presentation suffix, and keeps the
// layer's name for other users. Without a cell the layer name is emptied but the window's title
// and m_strTitle stay as they were.
void CLayout::SetTitle(const CCubeCell* pCell)
{
    m_strActiveLayerName.Empty();
    const int minMax = CPreference::GetSetting("MIN_MAX", -1);
    // 0 gives the average suffix and 1 the minimum one; any other value, the default -1 included,
    // adds nothing.
    const CString suffix = minMax == 0 ? " Average Presentation" : minMax == 1 ? " Minimum Presentation" : "";
    if (!pCell)
        return;
    const CString format = CPreference::GetSetting("LAYOUT_TITLE_FORMAT", "! - ? - ~ - [^]");
    const CString expanded = FormatLayoutTitle(format, *pCell, m_nRootLevel, m_nCurrentLevel);
    const long activeLayer = pCell->GetLongValue(80);
    CString layerName;
    int displayed = 0;
    if (CLayoutShell* pShell = CLayoutShell::FromApp())
        pShell->FindLayer(activeLayer, layerName, displayed);
    m_strActiveLayerName = layerName;
    // The mapping window shows the active layer too and is told here, so both change together.
    if (m_pMapMerchDlg)
        m_pMapMerchDlg->SetActiveLayer(layerName);
    CString title;
    title.LoadString(55197);
    title += expanded;
    // The layer is added only above the section level. With "Front" as the layer, the expanded
    // format is followed by " - Front" and then, for a MIN_MAX of 1, by " Minimum Presentation".
    if (CAppOptions::ShowLayerInTitle() && pCell->GetHierarchyLevel() < HL_SECTION)
        title += " - " + layerName;
    title += suffix;
    // The prefix goes in front of everything, the resource text included, so it is added after the
    // other parts are joined.
    if (m_bSinglePlanogram == 1)
        title = SinglePlanogramPrefix(*pCell) + title;
    if (CFrameWnd* pFrame = GetParentFrame())
        pFrame->SetWindowText(title);
    m_strTitle = title;
}

// A side view never stays active: it hands activation to its main view and skips the rest. The
// main view renews its title, shows or hides the floating bars and, when activated, reloads the
// layers before rebuilding their menu.
void CLayout::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
    if (m_nSideViewPos != LAYOUTPOS_MAIN) {
        CLayout* pMain = MainView();
        CFrameWnd* pFrame = GetParentFrame();
        // Without the test against this, a view found as its own main view would activate itself
        // again and again.
        if (pMain && pFrame && pMain != this)
            pFrame->SetActiveView(pMain, TRUE);
        return;
    }
    SetTitle(m_pRootCell);
    CView::OnActivateView(bActivate, pActivateView, pDeactiveView);
    CFrameWnd* pFrame = GetParentFrame();
    // Floating bars are windows outside the frame's area and would stay on the screen, so they are
    // hidden when the view is deactivated or its frame is minimised.
    ShowFloatingBars(bActivate && !(pFrame && pFrame->IsIconic()));
    if (!bActivate)
        return;
    SetFocus();
    CLayoutShell* pShell = CLayoutShell::FromApp();
    // With layering on, the list comes from this view's settings; otherwise the shell loads its
    // general one. Either way it is replaced on activation, because the shell's list is shared and
    // another view may have filled it.
    if (CAppOptions::LayeringOn())
        SetLayerList(true);
    else if (pShell)
        pShell->LoadLayers();
    // Comes before the test below, so a view tied to a plan grid leaves its active layer
    // untouched.
    if (m_pPlanGridView)
        m_bOwnLayerContext = 0;
    if (m_bOwnLayerContext == 1 && m_pRootCell) {
        int activeLayer = 0;
        // An active layer of -1 is replaced by 0 in the root cell itself; other values, and a
        // field that cannot be read, are left alone.
        if (m_pRootCell->GetIntValue(80, &activeLayer) && activeLayer == -1) {
            CDV none;
            none.SetNum(0L);
            m_pRootCell->SetValue(80, &none);
        }
    }
    // Comes last, so that the menu is built from the list just loaded.
    if (pShell)
        pShell->InsertLayerLookupMenu();
}

// Offers unsaved sets for saving and stores the overlay and the bar positions while everything
// still exists. Only the owner asks, so a set shared with side views is not offered once for each
// view. The base class is not called: this handler itself does not destroy the window.
void CLayout::OnClose()
{
    if (OwnsConfigurationSets()) {
        if (m_pLabelSet)
            m_pLabelSet->PromptToSaveIfDirty();
        if (m_pHighlightSet)
            m_pHighlightSet->PromptToSaveIfDirty();
        if (m_pStatusBarSet)
            m_pStatusBarSet->PromptToSaveIfDirty();
    }
    if (m_nSideViewPos == LAYOUTPOS_MAIN)
        SaveLinkedOverlay();
    if (CFrameWnd* pFrame = GetParentFrame())
        pFrame->SaveBarState(kLayoutBarState);
}

// Ends what depends on the window while its handle is still valid: scanning, timers, tips,
// dialogs, bars and the drop target. Pointers are set to null because the destructor runs later
// and deletes some of the same members again. The base class is called last for that reason.
void CLayout::OnDestroy()
{
    // Scanning ends with the view.
    TerminateScanMode(0);
    // The grid view may have gone first, so its window is checked before it is told. The pointer
    // is dropped either way.
    if (m_pPlanGridView) {
        if (::IsWindow(m_pPlanGridView->GetSafeHwnd()))
            m_pPlanGridView->SendMessage(WM_USER + 37, 0, 0);
        m_pPlanGridView = nullptr;
    }
    // The timer runs only while presses are waiting; it is stopped before the list is emptied, as
    // the empty list would no longer show that one is set.
    if (!m_PressWait.empty())
        KillTimer(kPressWaitTimer);
    m_PressWait.clear();
    delete m_pToolState;
    m_pToolState = nullptr;
    // The tip window belongs to the view and is deleted; the object it last described does not,
    // and is only forgotten.
    delete m_pToolTip;
    m_pToolTip = nullptr;
    m_pLastTipObject = nullptr;
    delete m_pAddProductDlg;
    m_pAddProductDlg = nullptr;
    m_bAddProductDlgOpen = 0;
    FreeTalu();
    DestroyBars();
    // The window goes with its view (it deletes itself).
    if (m_pMapMerchDlg && m_pMapMerchDlg->GetSafeHwnd())
        m_pMapMerchDlg->DestroyWindow();
    m_pMapMerchDlg = nullptr;
    m_bMapMerchDlgShown = 0;
    // Destroyed through its window, if it has one; the pointer is cleared without a delete here.
    if (m_pLayoutGotoDlg && m_pLayoutGotoDlg->GetSafeHwnd())
        m_pLayoutGotoDlg->DestroyWindow();
    m_pLayoutGotoDlg = nullptr;
    if (m_pDropTarget)
        m_pDropTarget->Revoke();
    ReleaseDropFeedback();
    ReleaseBookmarkState();
    CView::OnDestroy();
}

// Reads the active status of the root's BPT from the database. No root, no connection or a
// database error gives 0, whereas a missing row gives 1, so "not found" and "could not ask" have
// opposite results.
int CLayout::ReadBPTActive() const
{
    const CCubeCell* pRoot = GetRootCell();
    CModelServices* pServices = CModelServices::FromApp();
    CLorvantiDb* pDb = pServices ? pServices->GetLorvantiDb() : nullptr;
    if (!pRoot || !pDb)
        return 0;
    CString sql;
    // The id is formatted as a number, so it needs no quoting in the statement.
    sql.Format("select active_status from tsydata.BPT_mast where lv7loc_id = %ld", pRoot->GetLongValue(1));
    try {
        CRecordset rs(pDb);
        rs.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
        CString status = "1";  // a BPT without its row counts as active
        if (!rs.IsEOF())
            rs.GetFieldValue(short(0), status);
        rs.Close();
        // Only a status that reads as 1 counts as active; "0", "2" or text without a leading
        // number gives 0.
        return std::atoi(status) == 1;
    } catch (CDBException* e) {
        e->ReportError();
        // MFC throws this exception by pointer, so the handler has to delete it. The recordset is
        // a local object and has already been closed by its destructor.
        e->Delete();
        return 0;
    }
}

// Stores the shell's answer for the level shown at this moment, so it has to be called again after
// the level changes. Without a shell the level counts as read-only.
void CLayout::SetToBeReadOnlyLevel()
{
    CLayoutShell* pShell = CLayoutShell::FromApp();
    m_bReadOnlyLevel = pShell ? pShell->GetModuleRights(GetCurrentLevel(), 2) : 1;
}

// Returns the colour in field 13 of the object's cell. A null object, a missing field, a null
// value or one that is not a number all give 0, which is also the value of black, so the caller
// cannot tell "no colour" from black. A stored 255 is pure red, as COLORREF keeps red in the
// lowest byte.
COLORREF CLayout::GetColor(const VObject* pObject) const
{
    const CCubeCell* pCell = pObject ? pObject->Cell() : nullptr;
    long colour = 0;
    if (!pCell || !pCell->HasField(13))
        return 0;
    CDV value;
    if (!pCell->GetValue(13, &value) || value.IsNull() || !value.GetNum(&colour))
        return 0;
    return static_cast<COLORREF>(colour);
}

// Runs the normal preparation with header and footer off and then restores the setting. The result
// is passed on, because FALSE from it means that printing is cancelled.
BOOL CLayout::PreparePrintingForMultipane(CPrintInfo* pInfo)
{
    const int saved = m_bPrintHeaderFooter;
    m_bPrintHeaderFooter = 0;
    const BOOL prepared = OnPreparePrinting(pInfo);
    m_bPrintHeaderFooter = saved;
    return prepared;
}

// The flag is off again only for this call. Between the three multipane calls it has its old
// value, so code that draws the pages in between does not find it cleared.
void CLayout::BeginPrintingForMultipane(CDC* pDC, CPrintInfo* pInfo)
{
    const int saved = m_bPrintHeaderFooter;
    m_bPrintHeaderFooter = 0;
    OnBeginPrinting(pDC, pInfo);
    m_bPrintHeaderFooter = saved;
}

// The old value is put back rather than 1, since the user may have had header and footer off
// already.
void CLayout::EndPrintingForMultipane(CDC* pDC, CPrintInfo* pInfo)
{
    const int saved = m_bPrintHeaderFooter;
    m_bPrintHeaderFooter = 0;
    OnEndPrinting(pDC, pInfo);
    m_bPrintHeaderFooter = saved;
}

void CLayout::OnLayoutFrameSize(CMDILayoutWnd* pFrame, int cx, int cy)
{
    // The view fits its page to its new size, then a main view divides the area; a minimised
    // frame only hides the floating bars.
    if (pFrame->IsIconic()) {
        ShowFloatingBars(false);
        // Leaves before any resizing: a minimised frame has no useful area, and fitting to it
        // would upset the view's page.
        return;
    }
    // OnSize is called directly with the frame's state, so the view refits even if its own window
    // has received no size message.
    OnSize(pFrame->IsZoomed() ? SIZE_MAXIMIZED : SIZE_RESTORED, cx, cy);
    // Without side views there is nothing to divide, and the main view has already been fitted.
    if (pFrame->m_pMainLayout && (pFrame->m_pSideView1 || pFrame->m_pSideView2))
        pFrame->m_pMainLayout->ResizeLayouts(cx, cy);
}

// Divides the frame's client area among the left, main and right views after taking off the docked
// bars. Passing 0 for both sizes means "use the frame's present client area". In a frame of
// another class it does nothing.
void CLayout::ResizeLayouts(long right, long bottom)
{
    auto* pFrame = dynamic_cast<CMDILayoutWnd*>(GetParentFrame());
    if (!pFrame)
        return;
    CRect area(0, 0, static_cast<int>(right), static_cast<int>(bottom));
    if (right == 0 && bottom == 0)
        pFrame->GetClientRect(&area);
    // The main view's bars keep their sides of the frame: the panes divide what is left.
    for (CControlBar* pBar : {static_cast<CControlBar*>(m_pToolBar), static_cast<CControlBar*>(m_pPalette),
                              static_cast<CControlBar*>(m_pStatusBar)}) {
        // A floating bar has a small frame of its own as parent and takes no room here, so only
        // visible bars docked in this frame count.
        if (!pBar || !pBar->GetSafeHwnd() || !pBar->IsWindowVisible() || pBar->GetParentFrame() != pFrame)
            continue;
        CRect bar;
        pBar->GetWindowRect(&bar);
        pFrame->ScreenToClient(&bar);
        // A bar at least as wide as high lies along the top or bottom, others stand at the left or
        // right. In an area of 800 by 600, a tool bar from 0 to 30 moves the top to 30, and a
        // status bar starting at 580 moves the bottom to 580.
        if (bar.Width() >= bar.Height()) {
            if (bar.top <= area.top)
                area.top = std::max(area.top, bar.bottom);
            else
                area.bottom = std::min(area.bottom, bar.top);
        } else if (bar.left <= area.left) {
            area.left = std::max(area.left, bar.right);
        } else {
            area.right = std::min(area.right, bar.left);
        }
    }
    // The side views' own resizing asks for this again: not while it runs.
    const int layingOut = m_bLayingOut;
    // The earlier value is put back at the end instead of 0, so a call made inside another one
    // does not end the outer guard too soon.
    m_bLayingOut = 1;
    // Each side view gets a quarter and the main view the rest. For a width of 1000 starting at 0,
    // both side views give 0 to 250, 250 to 750 and 750 to 1000; with only the left one the main
    // view runs from 250 to 1000, with only the right one from 0 to 750.
    const int quarter = area.Width() / 4;
    int x = area.left;
    int width = area.Width();
    if (CLayout* pLeft = pFrame->m_pSideView2) {
        x += quarter;
        width -= quarter;
        pLeft->MoveWindow(area.left, area.top, quarter, area.Height());
    }
    if (CLayout* pRight = pFrame->m_pSideView1) {
        const int rightX = area.left + 3 * quarter;
        pRight->MoveWindow(rightX, area.top, area.right - rightX, area.Height());
        width -= quarter;
    }
    // The main view is placed last, when x and width have been reduced for the side views that
    // exist.
    MoveWindow(x, area.top, width, area.Height());
    m_bLayingOut = layingOut;
}
