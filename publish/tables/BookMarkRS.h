// Saved views (tsyapp.bookmark) as publish reads them: package templates by id, by name, or
// by view type, level and the logon's scope. 27 columns bound in order as text; the table has
// more columns than these, so the statements name them.
#pragma once

#include "afxdb.h"

class CBookMarkRS : public CRecordset {
    DECLARE_DYNAMIC(CBookMarkRS)
public:
    explicit CBookMarkRS(CDatabase* pDatabase = nullptr);

    CString m_BOOKMARK_ID;
    CString m_MOD_TYPE_LKUP_ID;   // the view type
    CString m_MARK_NAME;
    CString m_STATUS;
    CString m_KEY_ID;
    CString m_KEY_LEVEL;
    CString m_GRIDSETS_ID;
    CString m_LABELSETS_ID;
    CString m_HIGHSETS_ID;
    CString m_OVERSETS_ID;
    CString m_QUADSETS_ID;
    CString m_FILTERSET_ID;
    CString m_HEADERSET_ID;
    CString m_PAGE_LAYOUT;
    CString m_PRINT_SEGMENTS;
    CString m_PRINT_VIEW;
    CString m_TERRAIN_DIM;
    CString m_TERRAIN_DB_FIELD;
    CString m_SHOW_TOTALS;
    CString m_SHOW_SUB_TOTALS;
    CString m_SUMMARY;
    CString m_DRAW_GRIDLINES;
    CString m_CAMERA_ORIENT;
    CString m_DISPLAY_FIELD_NAME;
    CString m_ACTIVE_LAYER;
    CString m_TSY_USER_ID;
    CString m_TSY_GROUP_ID;

    CString GetDefaultConnect() override;
    CString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;

    static CString ByIdSql(long lBookmarkId);
    static CString ByNameSql(const CString& name);
    // The templates of a view type at a level that belong to the user, the user's group or
    // nobody; ids are numbers, so they go in bare.
    static CString ByViewTypeSql(long lViewType, long lLevel, long lUserId, long lGroupId);
};
