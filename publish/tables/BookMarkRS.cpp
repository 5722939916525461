#include "tables/BookMarkRS.h"

#include "Preference.h"
#include "SqlLiteral.h"

namespace {
constexpr const char* kBookmarkColumns =
    "select tsyapp.bookmark.bookmark_id, tsyapp.bookmark.mod_type_lkup_id, tsyapp.bookmark.mark_name,"
    " tsyapp.bookmark.status, tsyapp.bookmark.key_id, tsyapp.bookmark.key_level, tsyapp.bookmark.gridsets_id,"
    " tsyapp.bookmark.labelsets_id, tsyapp.bookmark.highsets_id, tsyapp.bookmark.oversets_id,"
    " tsyapp.bookmark.quadsets_id, tsyapp.bookmark.filterset_id, tsyapp.bookmark.headerset_id,"
    " tsyapp.bookmark.page_layout, tsyapp.bookmark.print_segments, tsyapp.bookmark.print_view,"
    " tsyapp.bookmark.terrain_dim, tsyapp.bookmark.terrain_db_field, tsyapp.bookmark.show_totals,"
    " tsyapp.bookmark.show_sub_totals, tsyapp.bookmark.summary, tsyapp.bookmark.draw_gridlines,"
    " tsyapp.bookmark.camera_orient, tsyapp.bookmark.display_field_name, tsyapp.bookmark.active_layer,"
    " tsyapp.bookmark.tsy_user_id, tsyapp.bookmark.tsy_group_id from tsyapp.bookmark";
}  // namespace

IMPLEMENT_DYNAMIC(CBookMarkRS, CRecordset)

CBookMarkRS::CBookMarkRS(CDatabase* pDatabase) : CRecordset(pDatabase)
{
    m_nFields = 27;
    m_nDefaultType = snapshot;
}

// Never used to connect: the set is always made on the application's connection.
CString CBookMarkRS::GetDefaultConnect()
{
    return "ODBC;DSN=" + CPreference::GetSetting("DISTRIB_REQUEST_DSN", "oxel") + ";";
}

CString CBookMarkRS::GetDefaultSQL() { return "[TSYAPP].[BOOKMARK]"; }

void CBookMarkRS::DoFieldExchange(CFieldExchange* pFX)
{
    pFX->SetFieldType(CFieldExchange::outputColumn);
    RFX_Text(pFX, "[BOOKMARK_ID]", m_BOOKMARK_ID, 255);
    RFX_Text(pFX, "[MOD_TYPE_LKUP_ID]", m_MOD_TYPE_LKUP_ID, 255);
    RFX_Text(pFX, "[MARK_NAME]", m_MARK_NAME, 255);
    RFX_Text(pFX, "[STATUS]", m_STATUS, 255);
    RFX_Text(pFX, "[KEY_ID]", m_KEY_ID, 255);
    RFX_Text(pFX, "[KEY_LEVEL]", m_KEY_LEVEL, 255);
    RFX_Text(pFX, "[GRIDSETS_ID]", m_GRIDSETS_ID, 255);
    RFX_Text(pFX, "[LABELSETS_ID]", m_LABELSETS_ID, 255);
    RFX_Text(pFX, "[HIGHSETS_ID]", m_HIGHSETS_ID, 255);
    RFX_Text(pFX, "[OVERSETS_ID]", m_OVERSETS_ID, 255);
    RFX_Text(pFX, "[QUADSETS_ID]", m_QUADSETS_ID, 255);
    RFX_Text(pFX, "[FILTERSET_ID]", m_FILTERSET_ID, 255);
    RFX_Text(pFX, "[HEADERSET_ID]", m_HEADERSET_ID, 255);
    RFX_Text(pFX, "[PAGE_LAYOUT]", m_PAGE_LAYOUT, 255);
    RFX_Text(pFX, "[PRINT_SEGMENTS]", m_PRINT_SEGMENTS, 255);
    RFX_Text(pFX, "[PRINT_VIEW]", m_PRINT_VIEW, 255);
    RFX_Text(pFX, "[TERRAIN_DIM]", m_TERRAIN_DIM, 255);
    RFX_Text(pFX, "[TERRAIN_DB_FIELD]", m_TERRAIN_DB_FIELD, 255);
    RFX_Text(pFX, "[SHOW_TOTALS]", m_SHOW_TOTALS, 255);
    RFX_Text(pFX, "[SHOW_SUB_TOTALS]", m_SHOW_SUB_TOTALS, 255);
    RFX_Text(pFX, "[SUMMARY]", m_SUMMARY, 255);
    RFX_Text(pFX, "[DRAW_GRIDLINES]", m_DRAW_GRIDLINES, 255);
    RFX_Text(pFX, "[CAMERA_ORIENT]", m_CAMERA_ORIENT, 255);
    RFX_Text(pFX, "[DISPLAY_FIELD_NAME]", m_DISPLAY_FIELD_NAME, 255);
    RFX_Text(pFX, "[ACTIVE_LAYER]", m_ACTIVE_LAYER, 255);
    RFX_Text(pFX, "[TSY_USER_ID]", m_TSY_USER_ID, 255);
    RFX_Text(pFX, "[TSY_GROUP_ID]", m_TSY_GROUP_ID, 255);
}

CString CBookMarkRS::ByIdSql(long lBookmarkId)
{
    CString sql;
    sql.Format("%s where tsyapp.bookmark.bookmark_id = %ld", kBookmarkColumns, lBookmarkId);
    return sql;
}

CString CBookMarkRS::ByNameSql(const CString& name)
{
    return CString(kBookmarkColumns) + " where tsyapp.bookmark.mark_name = " + CSqlLiteral::Text(name) +
           " order by tsyapp.bookmark.bookmark_id";
}

CString CBookMarkRS::ByViewTypeSql(long lViewType, long lLevel, long lUserId, long lGroupId)
{
    CString sql;
    sql.Format("%s where tsyapp.bookmark.mod_type_lkup_id = %ld and tsyapp.bookmark.key_level = %ld and"
               " (tsyapp.bookmark.tsy_user_id = %ld or tsyapp.bookmark.tsy_group_id = %ld or"
               " (tsyapp.bookmark.tsy_user_id is null and tsyapp.bookmark.tsy_group_id is null))"
               " order by tsyapp.bookmark.bookmark_id",
               kBookmarkColumns, lViewType, lLevel, lUserId, lGroupId);
    return sql;
}
