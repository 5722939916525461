/*
 * Saves the state of a planning view as a row of the BOOKMARK table and puts it back into a view
 * later. CBookmarkSet is the recordset over the table, and CBookmark holds the same columns
 * through the base CBookmarkFields, so one base-class assignment moves most of a row either way;
 * projection and rotation differ in type and are copied separately. Saving checks the owner, reads
 * the view into the fields, then looks up the name and edits or adds a row within a transaction.
 * Applying loads the row if no id is set yet and hands the fields to the view. The owner columns,
 * set by SetLogOnInfo before a save, decide both who may write a row and which row a name refers
 * to.
 */
#include "viewcfg/Bookmark.h"

#include "shell/DbWinApp.h"

#include "dbviews/AssortmentGridViews.h"

#include "AppOptions.h"
#include "CubeCell.h"
#include "CubeDoc.h"
#include "DV.h"
#include "CfgSet.h"
#include "CfgMgr.h"
#include "HighlightSet.h"
#include "IdGen.h"
#include "LabelSet.h"
#include "QAGraphView.h"
#include "QuadSet.h"
#include "LEGridView.h"
#include "Layout.h"
#include "LayoutOverlayLink.h"
#include "LorvantiDb.h"
#include "OwnerRights.h"
#include "GridViewSets.h"
#include "MDILayoutWnd.h"
#include "QEGridView.h"
#include "SavedFilter.h"
#include "SkuReviewGridView.h"
#include "SqlLiteral.h"
#include "TsyLogon.h"
#include "VViewport.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

IMPLEMENT_DYNAMIC(CBookmarkSet, CRecordset)

CBookmarkSet::CBookmarkSet(CDatabase* pDatabase) : CRecordset(pDatabase)
{
    // MFC needs this to equal the number of RFX calls in DoFieldExchange, at present 36; a column
    // added there without raising it makes the recordset fail at run time.
    m_nFields = 36;
}

// The connection comes from the database passed to the constructor, so there is no default one to
// name.
CString CBookmarkSet::GetDefaultConnect() { return CString(); }

CString CBookmarkSet::GetDefaultSQL() { return "[TSYAPP].[BOOKMARK]"; }

void CBookmarkSet::DoFieldExchange(CFieldExchange* pFX)
{
    // The field type must be set before the RFX calls, which then bind the members as output
    // columns. The same calls serve reading, adding and updating, so a column is described once
    // for all three.
    pFX->SetFieldType(CFieldExchange::outputColumn);
    RFX_Long(pFX, "[BOOKMARK_ID]", m_BOOKMARK_ID);
    RFX_Long(pFX, "[MOD_TYPE_LKUP_ID]", m_MOD_TYPE_LKUP_ID);
    RFX_Text(pFX, "[MARK_NAME]", m_MARK_NAME, 255);
    RFX_Long(pFX, "[STATUS]", m_STATUS);
    RFX_Long(pFX, "[KEY_ID]", m_KEY_ID);
    RFX_Long(pFX, "[KEY_LEVEL]", m_KEY_LEVEL);
    RFX_Long(pFX, "[GRIDSETS_ID]", m_GRIDSETS_ID);
    RFX_Long(pFX, "[LABELSETS_ID]", m_LABELSETS_ID);
    RFX_Long(pFX, "[HIGHSETS_ID]", m_HIGHSETS_ID);
    RFX_Long(pFX, "[OVERSETS_ID]", m_OVERSETS_ID);
    RFX_Long(pFX, "[QUADSETS_ID]", m_QUADSETS_ID);
    RFX_Long(pFX, "[FILTERSET_ID]", m_FILTERSET_ID);
    RFX_Long(pFX, "[HEADERSET_ID]", m_HEADERSET_ID);
    RFX_Long(pFX, "[PRINT_VIEW]", m_PRINT_VIEW);
    RFX_Long(pFX, "[TERRAIN_DIM]", m_TERRAIN_DIM);
    RFX_Long(pFX, "[TERRAIN_DB_FIELD]", m_TERRAIN_DB_FIELD);
    RFX_Long(pFX, "[SHOW_TOTALS]", m_SHOW_TOTALS);
    RFX_Long(pFX, "[SHOW_SUB_TOTALS]", m_SHOW_SUB_TOTALS);
    RFX_Long(pFX, "[SUMMARY]", m_SUMMARY);
    RFX_Long(pFX, "[DRAW_GRIDLINES]", m_DRAW_GRIDLINES);
    RFX_Long(pFX, "[CAMERA_ORIENT]", m_CAMERA_ORIENT);
    // The record keeps the projection as a plain int, while CBookmark holds a TaluProjection;
    // LoadBookmark casts it back.
    RFX_Int(pFX, "[TALU_PROJECTION_MODE]", m_TALU_PROJECTION_MODE);
    // The three angles are separate columns here and one Point3fStruct in CBookmark, so the
    // base-class assignment does not carry them across.
    RFX_Single(pFX, "[X_ROTATION]", m_X_ROTATION);
    RFX_Single(pFX, "[Y_ROTATION]", m_Y_ROTATION);
    RFX_Single(pFX, "[Z_ROTATION]", m_Z_ROTATION);
    RFX_Long(pFX, "[DISPLAY_FIELD_NAME]", m_DISPLAY_FIELD_NAME);
    RFX_Long(pFX, "[ACTIVE_LAYER]", m_ACTIVE_LAYER);
    RFX_Long(pFX, "[TSY_USER_ID]", m_TSY_USER_ID);
    RFX_Long(pFX, "[TSY_GROUP_ID]", m_TSY_GROUP_ID);
    RFX_Long(pFX, "[CHILD_LAYER]", m_CHILD_LAYER);
    RFX_Text(pFX, "[LAYERSETTING]", m_LAYERSETTING, 255);
    RFX_Text(pFX, "[SEQSETTING]", m_SEQSETTING, 255);
    RFX_Text(pFX, "[LEFTSIDEVIEW]", m_LEFTSIDEVIEW, 255);
    RFX_Text(pFX, "[RIGHTSIDEVIEW]", m_RIGHTSIDEVIEW, 255);
    RFX_Text(pFX, "[PRDONSIDEVIEW]", m_PRDONSIDEVIEW, 255);
    RFX_Long(pFX, "[VIEW_ALL_LABELS]", m_VIEW_ALL_LABELS);
}

namespace {

CDbWinApp* BookmarkApp() { return dynamic_cast<CDbWinApp*>(AfxGetApp()); }

// The global document's connection, which loads and saves bookmarks.
CLorvantiDb* GlobalDocumentDb()
{
    // Yields null when the application is not a CDbWinApp or has no global document; LoadBookmark
    // and SaveBookmark then return FALSE without touching the database.
    CDbWinApp* pApp = BookmarkApp();
    CCubeDoc* pDoc = pApp ? pApp->GetGlobalDocument() : nullptr;
    return pDoc ? pDoc->GetDb() : nullptr;
}

// The logon's user or group id as a number for the SQL text; the logon's text never enters
// the statement itself.
CString LogonId(const CString& id) { return CSqlLiteral::Number(std::atol(id)); }

// The owner scope of a bookmark's owner columns when they name the logon's user, its group or
// nobody; 0 when they name another user or group. A bookmark whose owner was never set keeps
// 0 and 0, which no logon lists; it counts as the saver's own.
int LogonOwnerScope(long userId, long groupId)
{
    // This test must come before the other two: 0 is not the pseudo-null, so an unset owner would
    // otherwise be compared with the logon's user id and normally come out as somebody else's.
    if (userId == 0 && groupId == 0)
        return 1;
    // A user id that is set decides alone, whatever the group column holds. With logon user 7, a
    // row with user 7 gives 1 and a row with user 8 gives 0, even if its group is the logon's.
    if (userId != AFX_RFX_LONG_PSEUDO_NULL)
        return userId == std::atol(CTsyLogon::GetUserId()) ? 1 : 0;
    if (groupId != AFX_RFX_LONG_PSEUDO_NULL)
        return groupId == std::atol(CTsyLogon::GetGroupId()) ? 2 : 0;
    // Both columns are NULL, which marks a bookmark kept for everybody.
    return 3;
}

// Builds one owner test for the name lookup. NULL needs its own form because in SQL a comparison
// with = is never true for NULL, so a bookmark kept for everybody would not be found and each save
// would add another row. The leading AND means the result has to follow another condition.
CString OwnerCondition(const char* column, long id)
{
    CString condition;
    if (id == AFX_RFX_LONG_PSEUDO_NULL)
        condition.Format(" AND %s IS NULL ", column);
    else
        condition.Format(" AND %s = %s ", column, CSqlLiteral::Number(id).GetString());
    return condition;
}

// Turns a listing scope into the owner part of the filter. Scopes 1 to 3 are the single owners
// (user, group, everybody) and 4 to 7 combine them, but the number is not a bit mask: 3 means
// everybody, while user plus group is 5. An unlisted scope falls back to the user's own bookmarks.
CString ListingFilter(int scope)
{
    const CString user = LogonId(CTsyLogon::GetUserId());
    const CString group = LogonId(CTsyLogon::GetGroupId());
    switch (scope) {
    case 2:
        return "tsy_group_id = " + group;
    case 3:
        return "( tsy_user_id IS NULL ) AND ( tsy_group_id IS NULL )";
    case 4:
        // The outer parentheses around the alternatives are needed because TypeCondition is
        // appended with AND, which binds tighter than OR; without them the type test would apply
        // to the last alternative alone.
        return "( tsy_group_id = " + group + " OR ( ( tsy_user_id IS NULL ) AND ( tsy_group_id  IS NULL ) ) )";
    case 5:
        return "( tsy_user_id = " + user + " OR tsy_group_id = " + group + " )";
    case 6:
        return "( tsy_user_id = " + user + " OR ( ( tsy_user_id IS NULL ) AND ( tsy_group_id IS NULL ) ) )";
    case 7:
        return "( tsy_user_id = " + user + " OR tsy_group_id = " + group +
               " OR ( ( tsy_user_id IS NULL ) AND ( tsy_group_id  IS  NULL ) ) )";
    default:
        return "tsy_user_id = " + user;
    }
}

// Gives a condition that keeps one view type, or with include FALSE one that leaves it out.
// TSVFVIEW_NONE means no restriction and yields an empty string. A row whose type is NULL passes
// neither form, since SQL comparisons with NULL are not true.
CString TypeCondition(TSVFVIEW_TYPE type, BOOL include)
{
    if (type == TSVFVIEW_NONE)
        return CString();
    CString condition;
    condition.Format(" AND ( mod_type_lkup_id %s %d )", include ? "=" : "<>", static_cast<int>(type));
    return condition;
}

// Reads value 1 of the cell as the key of the object the view shows. A missing cell or value gives
// 0, so the views' collectors can pass their root cell without testing it first.
long CellKey(const CCubeCell* pCell)
{
    CDV value;
    long key = 0;
    if (pCell && pCell->GetValue(1, &value))
        value.GetNum(&key);
    return key;
}

const char kReportPageNameTaken[] = "A report page is already saved as \"%s\"; choose another name for the bookmark.";

// Shows the error and then deletes the exception, as MFC exceptions caught by pointer require, so
// a caller must not use e afterwards.
void ShowDbError(CDBException* e)
{
    AfxMessageBox(e->m_strError, MB_OK);
    e->Delete();
}

}  // namespace

CBookmark::CBookmark() = default;

// Sets the id without reading the row. ApplyBookmark takes a non-zero id to mean that the fields
// are already filled, so LoadBookmark has to run before it on an object built with one.
CBookmark::CBookmark(CView* pView, long id) : m_pView(pView)
{
    m_BOOKMARK_ID = id;
}

// Sets the owner for a later save: 1 is the logon's user, 2 its group, 3 everybody. The
// pseudo-null is the value MFC uses for a NULL long column, so exactly one id, or neither, is
// stored. Another scope leaves the present owner unchanged. LogonOwnerScope is the reverse
// mapping.
void CBookmark::SetLogOnInfo(int scope)
{
    switch (scope) {
    case 1:
        m_TSY_USER_ID = std::atol(CTsyLogon::GetUserId());
        m_TSY_GROUP_ID = AFX_RFX_LONG_PSEUDO_NULL;
        break;
    case 2:
        m_TSY_USER_ID = AFX_RFX_LONG_PSEUDO_NULL;
        m_TSY_GROUP_ID = std::atol(CTsyLogon::GetGroupId());
        break;
    case 3:
        m_TSY_USER_ID = AFX_RFX_LONG_PSEUDO_NULL;
        m_TSY_GROUP_ID = AFX_RFX_LONG_PSEUDO_NULL;
        break;
    default:
        break;
    }
}

// Fills the fields that describe a view in one call, leaving the bookmark's id, name and owner
// alone. The arguments are matched by position and mostly of type long, so two swapped ones still
// compile; check them against this list when a collector changes. Collectors pass 0 or an empty
// string for what their view lacks, which also overwrites leftovers from an earlier load.
void CBookmark::SetBookmarkVariables(long viewType, long status, long keyId, long keyLevel, long gridSetId,
                                     long labelSetId, long highlightSetId, long overlayId, long quadSetId,
                                     long filterSetId, long headerSetId, long printView, long terrainDim,
                                     long terrainField, long showTotals, long showSubTotals, long summary,
                                     long drawGridLines, long cameraOrient, TaluProjection projection,
                                     const Point3fStruct& rotation, long displayFieldName, long activeLayer,
                                     long childLayer, CString layerSetting, CString seqSetting,
                                     CString leftSideView, CString rightSideView, CString productsOnSideView,
                                     long viewAllLabels)
{
    m_MOD_TYPE_LKUP_ID = viewType;
    m_STATUS = status;
    m_KEY_ID = keyId;
    m_KEY_LEVEL = keyLevel;
    m_GRIDSETS_ID = gridSetId;
    m_LABELSETS_ID = labelSetId;
    m_HIGHSETS_ID = highlightSetId;
    m_OVERSETS_ID = overlayId;
    m_QUADSETS_ID = quadSetId;
    m_FILTERSET_ID = filterSetId;
    m_HEADERSET_ID = headerSetId;
    m_PRINT_VIEW = printView;
    m_TERRAIN_DIM = terrainDim;
    m_TERRAIN_DB_FIELD = terrainField;
    m_SHOW_TOTALS = showTotals;
    m_SHOW_SUB_TOTALS = showSubTotals;
    m_SUMMARY = summary;
    m_DRAW_GRIDLINES = drawGridLines;
    m_CAMERA_ORIENT = cameraOrient;
    m_TALU_PROJECTION_MODE = projection;
    m_ROTATION = rotation;
    m_DISPLAY_FIELD_NAME = displayFieldName;
    m_ACTIVE_LAYER = activeLayer;
    m_CHILD_LAYER = childLayer;
    m_LAYERSETTING = layerSetting;
    m_SEQSETTING = seqSetting;
    m_LEFTSIDEVIEW = leftSideView;
    m_RIGHTSIDEVIEW = rightSideView;
    m_PRDONSIDEVIEW = productsOnSideView;
    m_VIEW_ALL_LABELS = viewAllLabels;
}

// Reads the row with this id into the object and returns TRUE only if one was found. Ids below 1
// are refused without a query. Database errors are not shown, just reported as FALSE. When no row
// matches, the fields keep their former values.
BOOL CBookmark::LoadBookmark(long id)
{
    if (id < 1)
        return FALSE;
    CLorvantiDb* pDb = GlobalDocumentDb();
    if (!pDb)
        return FALSE;
    CBookmarkSet set(pDb);
    set.m_strFilter.Format(" bookmark_id = %ld", id);
    BOOL found = FALSE;
    try {
        if (!set.Open(CLorvantiDb::m_CursorType))
            return FALSE;
        for (; !set.IsEOF(); set.MoveNext()) {
            // Copies just the CBookmarkFields part of the record, id, name and owner included; the
            // projection and rotation follow below because CBookmark holds them in other types.
            static_cast<CBookmarkFields&>(*this) = set;
            // Has to run after the assignment, which brings in the pseudo-null for NULL columns.
            ClearNullColumns();
            m_TALU_PROJECTION_MODE = static_cast<TaluProjection>(set.m_TALU_PROJECTION_MODE);
            m_ROTATION = Point3fStruct{set.m_X_ROTATION, set.m_Y_ROTATION, set.m_Z_ROTATION};
            found = TRUE;
        }
        set.Close();
    } catch (CDBException* e) {
        e->Delete();
        if (set.IsOpen())
            set.Close();
        return FALSE;
    }
    return found;
}

void CBookmark::ClearNullColumns()
{
    // A column left NULL holds no set, state or level: 0, as the views read "none". Only the
    // owner ids keep the pseudo-null that stands for NULL.
    for (long* pColumn : {&m_MOD_TYPE_LKUP_ID, &m_STATUS, &m_KEY_ID, &m_KEY_LEVEL, &m_GRIDSETS_ID, &m_LABELSETS_ID,
                          &m_HIGHSETS_ID, &m_OVERSETS_ID, &m_QUADSETS_ID, &m_FILTERSET_ID, &m_HEADERSET_ID, &m_PRINT_VIEW,
                          &m_TERRAIN_DIM, &m_TERRAIN_DB_FIELD, &m_SHOW_TOTALS, &m_SHOW_SUB_TOTALS, &m_SUMMARY,
                          &m_DRAW_GRIDLINES, &m_CAMERA_ORIENT, &m_DISPLAY_FIELD_NAME, &m_ACTIVE_LAYER, &m_CHILD_LAYER,
                          &m_VIEW_ALL_LABELS})
        if (*pColumn == AFX_RFX_LONG_PSEUDO_NULL)
            *pColumn = 0;
}

// Finds the kind of view by trying one cast after another and fills the fields from it. Returns
// FALSE with the fields untouched when the view is null or of a kind that cannot be bookmarked,
// and SaveBookmark then writes nothing.
BOOL CBookmark::CollectViewState()
{
    const Point3fStruct noRotation{0, 0, 0};
    if (auto* pGrid = dynamic_cast<CLEGridView*>(m_pView)) {
        const CCubeCell* pRoot = pGrid->GetRootCell();
        const CLEBookmarkState state = pGrid->GetBookmarkState();
        // Two columns are reused here: the records-in-rows flag goes into DISPLAY_FIELD_NAME and
        // the grid's level into CHILD_LAYER. LayoutEditorState reads them back from the same
        // places, so both must change together.
        SetBookmarkVariables(TSVFVIEW_LAYOUT_GRID, 0, CellKey(pRoot), pRoot ? pRoot->GetHierarchyLevel() : 0,
                             state.gridSetId, 0, state.highlightSetId, 0, 0, state.filterId, 0, 0, 0, 0, state.totals,
                             state.subTotals, state.summaryOnly, state.gridLines, 0, TaluProjection{}, noRotation,
                             state.recordsInRows, 0, state.level, "", "", "", "", "", 0);
        return TRUE;
    }
    if (auto* pLayout = dynamic_cast<CLayout*>(m_pView)) {
        CollectLayoutState(*pLayout);
        return TRUE;
    }
    if (auto* pGraph = dynamic_cast<CQAGraphView*>(m_pView)) {
        CollectQuadrantGraphState(*pGraph);
        return TRUE;
    }
    if (auto* pQuadGrid = dynamic_cast<CQEGridView*>(m_pView)) {
        const CCubeCell* pRoot = pQuadGrid->GetRootCell();
        long treeId = 0;
        pQuadGrid->GetTreeIdfromRootCell(treeId);
        // The tree id ends up in ACTIVE_LAYER and the current product level in CHILD_LAYER, the
        // same columns the quadrant graph uses for them.
        CollectAnalysisGridState(TSVFVIEW_QUAD_GRID, *pQuadGrid, pQuadGrid->GetFilterSet(), CellKey(pRoot),
                                 pRoot ? pRoot->GetHierarchyLevel() : 0, treeId, pQuadGrid->GetCurProdLevel());
        return TRUE;
    }
    if (auto* pItems = dynamic_cast<CSkuReviewGridView*>(m_pView)) {
        // The key is the analysis the view shows, the level its frame's.
        const auto* pFrame = dynamic_cast<const CMDILayoutWnd*>(pItems->GetParentFrame());
        const long level = pFrame ? pFrame->m_nLevel : 0;
        // The frame's level is passed twice, as key level and as child level, and the tree id is
        // 0. Without a layout frame the level is 0.
        CollectAnalysisGridState(TSVFVIEW_ITEM_ANALYSIS, *pItems, pItems->GetSavedFilter(),
                                 std::atol(pItems->GetRequestID()), level, 0, level);
        return TRUE;
    }
    if (auto* pSub = dynamic_cast<CSubAssortmentGridView*>(m_pView)) {
        CollectAssortmentState(*pSub, TSVFVIEW_SUB_ASSORTMENT, pSub->GetSubAssortmentID());
        return TRUE;
    }
    if (auto* pBpt = dynamic_cast<CBptAssortmentGridView*>(m_pView)) {
        CollectAssortmentState(*pBpt, TSVFVIEW_BPT_ASSORTMENT, pBpt->GetSubAssortmentID());
        return TRUE;
    }
    return FALSE;
}

void CBookmark::CollectQuadrantGraphState(const CQAGraphView& view)
{
    const Point3fStruct noRotation{0, 0, 0};
    const CCubeCell* pRoot = view.GetRootCell();
    const CQAGraphBase* pGraph = view.GetGraph();
    // A label or highlight set is recorded only while it is being shown. If set 12 is chosen but
    // switched off, 0 is stored, so the bookmark does not record the hidden choice.
    const CLabelSet* pLabels = pGraph && pGraph->GetShowLabels() ? view.GetBubbleLabelSet() : nullptr;
    const CHighlightSet* pHighlights = pGraph && pGraph->GetShowHighlighting() ? view.GetHighlightSet() : nullptr;
    const CSavedFilter* pFilter = view.GetFilterSet();
    long treeId = 0;
    view.GetTreeIdfromRootCell(treeId);
    // The graph has no grid set, overlay or totals, so those are stored as 0. ACTIVE_LAYER carries
    // the tree id and CHILD_LAYER the product level.
    SetBookmarkVariables(TSVFVIEW_QUAD_GRAPH, 0, CellKey(pRoot), pRoot ? pRoot->GetHierarchyLevel() : 0, 0,
                         pLabels ? pLabels->GetID() : 0, pHighlights ? pHighlights->GetID() : 0, 0,
                         view.GetQuadSet() ? view.GetQuadSet()->GetID() : 0, pFilter ? pFilter->GetId() : 0, 0, 0, 0,
                         0, 0, 0, 0, 0, 0, TaluProjection{}, noRotation, 0, treeId, view.GetCurrentProdLevel(), "", "",
                         "", "", "", 0);
}

// Shared by the quadrant grid and the item analysis grid, whose display settings come through
// CGridViewSets; key, levels and tree id are passed in because the two views obtain them
// differently. The highlight set counts only while highlighting is on.
void CBookmark::CollectAnalysisGridState(TSVFVIEW_TYPE type, const CGridViewSets& sets, const CSavedFilter* pFilter,
                                         long keyId, long keyLevel, long treeId, long level)
{
    const Point3fStruct noRotation{0, 0, 0};
    const CGridSet* pGridSet = sets.GetGridSet();
    const CHighlightSet* pHighlights = sets.GetHighlighting() ? sets.GetHighlightSet() : nullptr;
    SetBookmarkVariables(type, 0, keyId, keyLevel, pGridSet ? pGridSet->GetID() : 0, 0,
                         pHighlights ? pHighlights->GetID() : 0, 0, 0, pFilter ? pFilter->GetId() : 0, 0, 0, 0, 0,
                         sets.m_bShowTotals ? 1 : 0, sets.m_bSubTotals ? 1 : 0, sets.m_bSummaryOnly ? 1 : 0,
                         sets.m_bGridLines ? 1 : 0, 0, TaluProjection{}, noRotation, sets.m_bDisplayFieldName ? 1 : 0,
                         treeId, level, "", "", "", "", "", 0);
}

// Serves both the sub-assortment and the BPT grid, which differ in the stored type alone. The key
// is the assortment id, and HL_SECTION is stored as both key level and child level. As with the
// layout editor grid, DISPLAY_FIELD_NAME holds the records-in-rows flag.
void CBookmark::CollectAssortmentState(const CAssortmentGridBase& grid, TSVFVIEW_TYPE type, long assortmentId)
{
    const Point3fStruct noRotation{0, 0, 0};
    const long gridSet = grid.m_pGridSet ? grid.m_pGridSet->GetID() : 0;
    const long highlights = grid.m_bHighlighting && grid.m_pHighlightSet ? grid.m_pHighlightSet->GetID() : 0;
    const long filter = grid.m_pSavedFilter ? grid.m_pSavedFilter->GetId() : 0;
    SetBookmarkVariables(type, 0, assortmentId, HL_SECTION, gridSet, 0, highlights, 0, 0, filter, 0, 0, 0, 0,
                         grid.m_bShowTotals ? 1 : 0, grid.m_bSubTotals ? 1 : 0, grid.m_bSummaryOnly ? 1 : 0,
                         grid.m_bGridLines ? 1 : 0, 0, TaluProjection{}, noRotation, grid.m_bRecordsInRows ? 1 : 0, 0,
                         HL_SECTION, "", "", "", "", "", 0);
}

void CBookmark::CollectLayoutState(CLayout& layout)
{
    const CCubeCell* pRoot = layout.GetRootCell();
    // Three outcomes are kept apart: -1 when layering is off, 0 when it is on but the root cell
    // supplies no layer, and otherwise the cell's value 80.
    long activeLayer = -1;
    if (CAppOptions::LayeringOn()) {
        CDV layer;
        activeLayer = 0;
        if (pRoot && pRoot->GetValue(80, &layer))
            layer.GetNum(&activeLayer);
    }
    const CLabelSet* pLabels = layout.GetShowLabels() ? layout.GetLabelSet() : nullptr;
    const CHighlightSet* pHighlights = layout.GetHighlighting() ? layout.GetHighlightSet() : nullptr;
    long overlayId = 0;
    if (layout.GetOverlaysShown())
        if (CLayoutOverlayHolder* pHolder = layout.GetLayOver())
            overlayId = std::max(pHolder->GetSavedOverlayId(), 0L);
    long terrainDim = 0;
    long terrainField = 0;
    // Terrain values are taken only while the terrain map is on and a viewport exists; otherwise
    // both stay 0.
    if (const VViewport* pViewport = layout.GetTerrainMap() ? layout.GetViewPort() : nullptr) {
        terrainDim = pViewport->GetFakeDimension();
        terrainField = pViewport->GetFakeField();
    }
    CString layers;
    CString sequence;
    layout.GetLayerSetting(layers);
    layout.GetSeqSetting(sequence);
    // The side view columns are text, so these flags are stored as "1" or "0" rather than as
    // numbers.
    const auto flag = [](int on) { return CString(on ? "1" : "0"); };
    // PRINT_VIEW receives the layout's view mode and CAMERA_ORIENT its camera angle. The grid,
    // quadrant, filter and totals columns do not apply to a layout and are 0.
    SetBookmarkVariables(TSVFVIEW_LAYOUT, 0, CellKey(pRoot), pRoot ? pRoot->GetHierarchyLevel() : 0, 0,
                         pLabels ? pLabels->GetID() : 0, pHighlights ? pHighlights->GetID() : 0, overlayId, 0, 0, 0,
                         layout.GetViewMode(), terrainDim, terrainField, 0, 0, 0, layout.GetGridLines() ? 1 : 0,
                         layout.GetCameraAngle(), static_cast<TaluProjection>(layout.GetProjection()),
                         layout.GetRotation(), 0, activeLayer, layout.GetCurrentLevel(), layers, sequence,
                         flag(layout.IsLeftSideView()), flag(layout.IsRightSideView()),
                         flag(layout.ProductsInSideView()), layout.GetViewAllPOGlabels() ? 1 : 0);
}

BOOL CBookmark::SaveBookmark()
{
    // A comparison of several locations has no one object to come back to.
    const auto* pGraph = dynamic_cast<CQAGraphView*>(m_pView);
    const auto* pQuadGrid = dynamic_cast<CQEGridView*>(m_pView);
    // These checks and the owner test come before the view is read, so a refused save leaves the
    // collected fields as they were and opens no transaction.
    if ((pGraph && pGraph->HasMultipleLocs()) || (pQuadGrid && pQuadGrid->HasMultipleLocs())) {
        AfxMessageBox("Cannot save Bookmark for Multiple Location Id's", MB_OK);
        return FALSE;
    }
    // A bookmark is kept for the logon user, its group or everybody, the last two only with
    // the right to change a group's or everybody's sets; another owner's is never rewritten.
    const int scope = LogonOwnerScope(m_TSY_USER_ID, m_TSY_GROUP_ID);
    if (scope == 0 || !MayChangeOwnerScope(scope)) {
        AfxMessageBox(kOwnerRightMissing, MB_OK | MB_ICONSTOP);
        return FALSE;
    }
    if (!CollectViewState())
        return FALSE;
    CLorvantiDb* pDb = GlobalDocumentDb();
    if (!pDb)
        return FALSE;
    CBookmarkSet set(pDb);
    // The lookup, the new id and the row written are one change.
    const BOOL inTransaction = pDb->BeginTrans();
    try {
        // TSVFVIEW_NONE searches across view types, so a name is unique per owner, not per type:
        // saving a grid under the name of the same owner's layout replaces that layout's row. On
        // TRUE the set stays open on the row found.
        if (CheckIfBookmarkExist(&set, TSVFVIEW_NONE)) {
            // A report page is not overwritten by a view of the same name and owner.
            if (set.m_MOD_TYPE_LKUP_ID == TSVFVIEW_REPORT_PAGE) {
                set.Close();
                if (inTransaction)
                    pDb->Rollback();
                CString text;
                text.Format(kReportPageNameTaken, m_MARK_NAME.GetString());
                AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
                return FALSE;
            }
            // Edit, like AddNew below, must come before the fields are changed, because MFC
            // compares them with their state at this point to decide what Update writes.
            set.Edit();
        } else {
            // A lookup that failed (its error shown) writes nothing.
            if (!set.IsOpen()) {
                if (inTransaction)
                    pDb->Rollback();
                return FALSE;
            }
            set.AddNew();
            CIdGen ids(pDb);
            // Assigned after AddNew, which resets the record's fields to NULL and would wipe an id
            // set earlier. The new id goes into the record only; this object's own m_BOOKMARK_ID
            // stays as it was.
            set.m_BOOKMARK_ID = std::atol(ids.GetNextId(1007, 1));
        }
        CopydataToRecordSet(&set);
        set.Update();
        set.Close();
        if (inTransaction)
            pDb->CommitTrans();
    } catch (CDBException* e) {
        // The set is closed before the rollback so that no cursor is open on the connection when
        // the transaction ends.
        if (set.IsOpen())
            set.Close();
        if (inTransaction)
            pDb->Rollback();
        ShowDbError(e);
        return FALSE;
    }
    return TRUE;
}

// Hands the stored state to the view. The id is used only if this object has none yet, so a
// bookmark that is already loaded is applied from memory without another query. FALSE means that
// the load failed; TRUE does not tell whether the view's type was one that takes bookmarks.
BOOL CBookmark::ApplyBookmark(long id)
{
    if (m_BOOKMARK_ID == 0 && !LoadBookmark(id))
        return FALSE;
    // The layout editor grid takes a small state struct instead of the bookmark itself, hence the
    // conversion.
    if (auto* pGrid = dynamic_cast<CLEGridView*>(m_pView))
        pGrid->ApplyBookMark(LayoutEditorState());
    else if (auto* pLayout = dynamic_cast<CLayout*>(m_pView))
        pLayout->ApplyBookMark(*this, 0);
    else if (auto* pGraph = dynamic_cast<CQAGraphView*>(m_pView))
        pGraph->ApplyBookMark(this);
    else if (auto* pQuadGrid = dynamic_cast<CQEGridView*>(m_pView))
        pQuadGrid->ApplyBookMark(this);
    else if (auto* pItems = dynamic_cast<CSkuReviewGridView*>(m_pView))
        pItems->ApplyBookMark(this);
    else if (auto* pSubAssortment = dynamic_cast<CSubAssortmentGridView*>(m_pView))
        pSubAssortment->ApplyBookMark(this);
    // Any other view, the BPT assortment grid among them, stays as it is.
    return TRUE;
}

// Opens the set on the row with this name and owner, optionally limited to one view type. The set
// stays open after a successful query, whether or not a row matched, and the caller has to close
// it. An error is shown here, so the caller need not report it again.
BOOL CBookmark::CheckIfBookmarkExist(CBookmarkSet* pSet, TSVFVIEW_TYPE type)
{
    // The shortened name replaces the member, so the lookup and the row written afterwards use the
    // same text; searching by the full name would miss a row saved under the short one.
    m_MARK_NAME = PrepareName(m_MARK_NAME);
    pSet->m_strFilter = " mark_name = " + CSqlLiteral::Text(m_MARK_NAME) + " " +
                        OwnerCondition("TSY_USER_ID", m_TSY_USER_ID) + OwnerCondition("TSY_GROUP_ID", m_TSY_GROUP_ID) +
                        TypeCondition(type, TRUE);
    try {
        if (!pSet->Open(CLorvantiDb::m_CursorType))
            return FALSE;
        return !pSet->IsEOF();
    } catch (CDBException* e) {
        ShowDbError(e);
        return FALSE;
    }
}

// Copies the fields into a record prepared by Edit or AddNew. The record's id is put aside and
// restored because the base-class assignment overwrites it: when a bookmark with id 0 is saved
// over row 42, the row must keep 42.
void CBookmark::CopydataToRecordSet(CBookmarkSet* pSet) const
{
    const long id = pSet->m_BOOKMARK_ID;
    static_cast<CBookmarkFields&>(*pSet) = *this;
    pSet->m_BOOKMARK_ID = id;
    pSet->m_TALU_PROJECTION_MODE = m_TALU_PROJECTION_MODE;
    pSet->m_X_ROTATION = m_ROTATION.x;
    pSet->m_Y_ROTATION = m_ROTATION.y;
    pSet->m_Z_ROTATION = m_ROTATION.z;
}

// Appends one entry per matching bookmark to the list and returns how many were added. The entries
// are allocated here and CObList does not delete them, so the caller has to. Existing list
// contents stay. If an error ends the loop, entries already added remain and are counted, and no
// message is shown.
int CBookmark::GetAllBookmarks(CObList& list, int scope, TSVFVIEW_TYPE type, BOOL include)
{
    CDbWinApp* pApp = BookmarkApp();
    CLorvantiDb* pDb = pApp ? pApp->GetLorvantiDb() : nullptr;
    if (!pDb)
        return 0;
    CBookmarkSet set(pDb);
    set.m_strFilter = ListingFilter(scope) + TypeCondition(type, include);
    int count = 0;
    try {
        if (!set.Open(CLorvantiDb::m_CursorType))
            return 0;
        for (; !set.IsEOF(); set.MoveNext()) {
            list.AddTail(new CSavedBookmarks(set.m_MARK_NAME, set.m_BOOKMARK_ID));
            ++count;
        }
        set.Close();
    } catch (CDBException* e) {
        e->Delete();
        if (set.IsOpen())
            set.Close();
    }
    return count;
}

// Shortens a name of more than 30 characters by cutting the part before the last colon and keeping
// the rest whole. A 40-character name ending in ":Store 12" (9 characters) keeps its first 21 and
// that tail, 30 in all. The limit is not absolute: without a colon the name is returned unchanged,
// and a tail of 30 or more is returned alone and uncut. Running it again on a result changes
// nothing, so repeated saves find the same name.
CString CBookmark::PrepareName(const CString& name)
{
    const int colon = name.ReverseFind(':');
    if (name.GetLength() <= 30 || colon < 0)
        return name;
    const CString tail = name.Mid(colon);
    if (tail.GetLength() >= 30)
        return tail;
    return name.Left(30 - tail.GetLength()) + tail;
}

// Reverses the column use of CollectViewState for the layout editor grid. Flags are reduced to 0
// or 1, whatever non-zero value the row holds. The root's level is passed on, but its key is not
// part of what is filled here.
CLEBookmarkState CBookmark::LayoutEditorState() const
{
    CLEBookmarkState state;
    state.rootLevel = m_KEY_LEVEL;
    state.level = m_CHILD_LAYER;
    state.gridSetId = m_GRIDSETS_ID;
    state.highlightSetId = m_HIGHSETS_ID;
    state.filterId = m_FILTERSET_ID;
    state.gridLines = m_DRAW_GRIDLINES ? 1 : 0;
    state.totals = m_SHOW_TOTALS ? 1 : 0;
    state.subTotals = m_SHOW_SUB_TOTALS ? 1 : 0;
    state.summaryOnly = m_SUMMARY ? 1 : 0;
    state.recordsInRows = m_DISPLAY_FIELD_NAME ? 1 : 0;
    return state;
}
