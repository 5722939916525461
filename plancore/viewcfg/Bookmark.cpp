#include "viewcfg/Bookmark.h"

#include "shell/DbWinApp.h"

#include "AppOptions.h"
#include "CubeCell.h"
#include "CubeDoc.h"
#include "DV.h"
#include "IdGen.h"
#include "LEGridView.h"
#include "Layout.h"
#include "LorvantiDb.h"
#include "SqlLiteral.h"
#include "TsyLogon.h"

#include <cstdlib>
#include <memory>

IMPLEMENT_DYNAMIC(CBookmarkSet, CRecordset)

CBookmarkSet::CBookmarkSet(CDatabase* pDatabase) : CRecordset(pDatabase)
{
    m_nFields = 36;
}

CString CBookmarkSet::GetDefaultConnect() { return CString(); }

CString CBookmarkSet::GetDefaultSQL() { return "[TSYAPP].[BOOKMARK]"; }

void CBookmarkSet::DoFieldExchange(CFieldExchange* pFX)
{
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
    RFX_Int(pFX, "[TALU_PROJECTION_MODE]", m_TALU_PROJECTION_MODE);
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
    CDbWinApp* pApp = BookmarkApp();
    CCubeDoc* pDoc = pApp ? pApp->GetGlobalDocument() : nullptr;
    return pDoc ? pDoc->GetDb() : nullptr;
}

// The logon's user or group id as a number for the SQL text; the logon's text never enters
// the statement itself.
CString LogonId(const CString& id) { return CSqlLiteral::Number(std::atol(id)); }

CString OwnerCondition(const char* column, long id)
{
    CString condition;
    if (id == AFX_RFX_LONG_PSEUDO_NULL)
        condition.Format(" AND %s IS NULL ", column);
    else
        condition.Format(" AND %s = %s ", column, CSqlLiteral::Number(id).GetString());
    return condition;
}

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

CString TypeCondition(TSVFVIEW_TYPE type, BOOL include)
{
    if (type == TSVFVIEW_NONE)
        return CString();
    CString condition;
    condition.Format(" AND ( mod_type_lkup_id %s %d )", include ? "=" : "<>", static_cast<int>(type));
    return condition;
}

long CellKey(const CCubeCell* pCell)
{
    CDV value;
    long key = 0;
    if (pCell && pCell->GetValue(1, &value))
        value.GetNum(&key);
    return key;
}

void ShowDbError(CDBException* e)
{
    AfxMessageBox(e->m_strError, MB_OK);
    e->Delete();
}

}  // namespace

CBookmark::CBookmark() = default;

CBookmark::CBookmark(CView* pView, long id) : m_pView(pView)
{
    m_BOOKMARK_ID = id;
}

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
            static_cast<CBookmarkFields&>(*this) = set;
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

BOOL CBookmark::CollectViewState()
{
    const Point3fStruct noRotation{0, 0, 0};
    if (auto* pGrid = dynamic_cast<CLEGridView*>(m_pView)) {
        const CCubeCell* pRoot = pGrid->GetRootCell();
        const CLEBookmarkState state = pGrid->GetBookmarkState();
        SetBookmarkVariables(TSVFVIEW_LAYOUT_GRID, 0, CellKey(pRoot), pRoot ? pRoot->GetHierarchyLevel() : 0,
                             state.gridSetId, 0, state.highlightSetId, 0, 0, state.filterId, 0, 0, 0, 0, state.totals,
                             state.subTotals, state.summaryOnly, state.gridLines, 0, TaluProjection{}, noRotation,
                             state.recordsInRows, 0, state.level, "", "", "", "", "", 0);
        return TRUE;
    }
    if (auto* pLayout = dynamic_cast<CLayout*>(m_pView)) {
        const CCubeCell* pRoot = pLayout->GetRootCell();
        long activeLayer = -1;
        if (CAppOptions::LayeringOn()) {
            CDV layer;
            activeLayer = 0;
            if (pRoot && pRoot->GetValue(80, &layer))
                layer.GetNum(&activeLayer);
        }
        SetBookmarkVariables(TSVFVIEW_LAYOUT, 0, CellKey(pRoot), pRoot ? pRoot->GetHierarchyLevel() : 0, 0, 0, 0,
                             0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, TaluProjection{}, noRotation, 0, activeLayer,
                             pLayout->GetCurrentLevel(), "", "", "0", "0", "0", 0);
        return TRUE;
    }
    return FALSE;
}

BOOL CBookmark::SaveBookmark()
{
    if (!CollectViewState())
        return FALSE;
    CLorvantiDb* pDb = GlobalDocumentDb();
    if (!pDb)
        return FALSE;
    CBookmarkSet set(pDb);
    try {
        if (CheckIfBookmarkExist(&set, TSVFVIEW_NONE)) {
            set.Edit();
        } else {
            set.AddNew();
            CIdGen ids(pDb);
            set.m_BOOKMARK_ID = std::atol(ids.GetNextId(1007, 1));
        }
        CopydataToRecordSet(&set);
    } catch (CDBException* e) {
        ShowDbError(e);
        if (set.IsOpen())
            set.Close();
        return FALSE;
    }
    set.Update();
    set.Close();
    return TRUE;
}

BOOL CBookmark::CheckIfBookmarkExist(CBookmarkSet* pSet, TSVFVIEW_TYPE type)
{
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
