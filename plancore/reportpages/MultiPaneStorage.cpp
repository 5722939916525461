// The report page's storage: the page header in tsyapp.bookmark (view type 14), one row per
// pane in tsyapp.printpanes and one text row per text pane in tsyapp.overflds. A save runs in
// one transaction of the application's connection; open and delete read and remove the rows.
#include "reportpages/MultiPaneManager.h"
#include "reportpages/MultiPaneLayout.h"

#include "shell/RivletApp.h"
#include "viewcfg/Bookmark.h"

#include "CfgMgr.h"
#include "IdGen.h"
#include "LorvantiDb.h"
#include "OverlaySet.h"
#include "OwnerRights.h"
#include "SavedOverlay.h"
#include "SqlLiteral.h"

#include "afxdb.h"

#include <cmath>
#include <cstdlib>

namespace {

const UINT kContentMissing = 55084;
const UINT kPaneOpenFailed = 55086;
const UINT kReportOpenFailed = 55087;
const char kPageUnreadable[] = "The report page could not be read; nothing was deleted.";
const char kPageNotDeleted[] = "The report page could not be deleted; nothing was changed.";

// Null when the running application is not a CDbWinApp. StoreReportPage and OpenAllPanes test the
// pointer; the steps they call, such as SaveOnePane and RetrieveFieldsText, fetch it again without
// a test and so depend on having been reached through them.
CLorvantiDb* PageDb()
{
    auto* pApp = dynamic_cast<CDbWinApp*>(AfxGetApp());
    return pApp ? pApp->GetLorvantiDb() : nullptr;
}

// Takes over the caught exception: the text is shown first, because Delete frees the object, and
// the caller must not touch e afterwards.
void ReportDbError(CDBException* e)
{
    AfxMessageBox(e->m_strError, MB_OK);
    e->Delete();
}

// An edge in thousandths of the page: the integer part of edge × 1000 + 0.5.
long Thousandths(double edge) { return static_cast<long>(edge * 1000 + 0.5); }

// A column of the current row as a number; NULL (or no number) reads as nullValue.
long ColumnNumber(CRecordset& set, short column, long nullValue)
{
    CString text;
    CDBVariant value;
    set.GetFieldValue(column, value, SQL_C_CHAR);
    if (value.m_dwType == DBVT_NULL || !value.m_pstring)
        return nullValue;
    text = *value.m_pstring;
    text.Trim();
    return text.IsEmpty() ? nullValue : std::atol(text);
}

CString Decimal(long value)
{
    CString text;
    text.Format("%ld", value);
    return text;
}

}  // namespace

// Turns the two owner ids into a scope number: 1 for a user alone, 2 for a group alone, 3 for
// neither and 0 when both are set. MFC's pseudo null for long columns marks an id as absent, so an
// id of 0 still counts as an owner.
int CMultiPaneManager::ScopeOfOwners() const
{
    const bool user = m_lOwnerUserId != AFX_RFX_LONG_PSEUDO_NULL;
    const bool group = m_lOwnerGroupId != AFX_RFX_LONG_PSEUDO_NULL;
    if (user && group)
        return 0;
    return user ? 1 : group ? 2 : 3;
}

bool CMultiPaneManager::ValidatePaneContents()
{
    for (const CPaneDef& pane : Panes()) {
        if (pane.m_nContentType != CONTENT_NONE && !pane.m_bHasContent) {
            AfxMessageBox(kContentMissing, MB_OK);
            return false;
        }
    }
    return true;
}

// Looks a page up by name within one owner scope. The result -1 covers a missing connection, no
// matching row and a database error alike; the last has shown its message by then.
long CMultiPaneManager::FindStoredPage(const CString& name, int nScope)
{
    CLorvantiDb* pDb = PageDb();
    if (!pDb)
        return -1;
    CRecordset set(pDb);
    try {
        set.Open(CRecordset::forwardOnly,
                 "SELECT bookmark_id FROM tsyapp.bookmark WHERE mod_type_lkup_id = 14 AND mark_name = " +
                     CSqlLiteral::Text(CBookmark::PrepareName(name)) + " AND " + UserGroupOwnerCondition(nScope),
                 CRecordset::readOnly);
        const long id = set.IsEOF() ? -1 : ColumnNumber(set, 0, -1);
        set.Close();
        return id;
    } catch (CDBException* e) {
        ReportDbError(e);
        return -1;
    }
}

// Saves the page under name, first removing the panes of lReplaceId when that is above 0. False
// means nothing was stored. The name can come back changed, because SaveReportPage writes the
// header's form into it.
bool CMultiPaneManager::StoreReportPage(CString& name, int nScope, long lReplaceId)
{
    CLorvantiDb* pDb = PageDb();
    if (!pDb)
        return false;
    if (!MayChangeOwnerScope(nScope)) {
        AfxMessageBox(kOwnerRightMissing, MB_OK);
        return false;
    }
    if (!pDb->BeginTrans())
        return false;
    // A failed save leaves the page as it was, its id included.
    const long previousId = m_lReportID;
    try {
        // Only the old pane and text rows go here; the header row stays, so SaveReportPage can
        // find it and keep its id. A failure at this point needs no reset of m_lReportID, since
        // nothing has changed it yet.
        if (lReplaceId > 0 && !DeleteAllPanes(lReplaceId)) {
            pDb->Rollback();
            return false;
        }
        // The header must be saved first: it sets m_lReportID, which SaveOnePane writes into each
        // pane row as report_id.
        SaveReportPage(name, nScope);
        SaveAllPanes();
        if (!pDb->CommitTrans()) {
            pDb->Rollback();
            m_lReportID = previousId;
            return false;
        }
    } catch (CDBException* e) {
        // The rollback comes before the message box, so the transaction is not held open while the
        // user reads the error.
        pDb->Rollback();
        m_lReportID = previousId;
        ReportDbError(e);
        return false;
    }
    return true;
}

long CMultiPaneManager::SaveReportPage(CString& name, int nScope)
{
    CLorvantiDb* pDb = PageDb();
    CBookmark header(nullptr, 0);
    header.SetName(name);
    header.SetLogOnInfo(nScope);
    // The border flag is the one page setting among these arguments; OpenMultipaneReport takes it
    // back from m_DRAW_GRIDLINES. The others are the view type and constants.
    header.SetBookmarkVariables(TSVFVIEW_REPORT_PAGE, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                m_bShowPaneBorders ? 1 : 0, 0, TaluProjection{}, Point3fStruct{0, 0, 0}, 0, 0, 0, "",
                                "", "", "", "", 0);
    CBookmarkSet set(pDb);
    // The existence test reports its own database error; the save must not go on then.
    const bool exists = header.CheckIfBookmarkExist(&set, TSVFVIEW_REPORT_PAGE);
    if (!set.IsOpen())
        set.Open(CLorvantiDb::m_CursorType);
    // SetName may have altered the text; a change of length is taken as the sign of it, and the
    // caller then gets the header's form back.
    if (header.m_MARK_NAME.GetLength() != name.GetLength())
        name = header.m_MARK_NAME;
    long id = 0;
    if (exists) {
        set.Edit();
        id = set.m_BOOKMARK_ID;
    } else {
        set.AddNew();
        id = std::atol(CIdGen(pDb).GetNextId(1007, 1));
        set.m_BOOKMARK_ID = id;
    }
    header.CopydataToRecordSet(&set);
    set.Update();
    set.Close();
    m_lReportID = id;
    return id;
}

void CMultiPaneManager::SaveAllPanes()
{
    for (const CPaneDef& pane : Panes())
        SaveOnePane(pane);
}

// Writes one row to printpanes. References the content type does not use stay -1 and the image
// path stays empty; a type outside the switch writes no row at all.
void CMultiPaneManager::SaveOnePane(const CPaneDef& pane)
{
    long bookmarkId = -1, textId = -1;
    CString imagePath;
    switch (pane.m_nContentType) {
    // The text row is inserted before the pane row, because its new id has to go into the pane's
    // overflds_id.
    case CONTENT_FIELDS_TEXT: textId = SaveFieldsText(pane); break;
    case CONTENT_IMAGE: imagePath = pane.m_strImagePath; break;
    case CONTENT_LAYOUT_EDITOR:
    case CONTENT_LAYOUT_WINDOW: bookmarkId = std::atol(pane.m_strBookmarkId); break;
    case CONTENT_NONE: break;
    default: return;
    }
    CLorvantiDb* pDb = PageDb();
    const long paneId = CIdGen(pDb).GetNextId(4, 3000, 1);
    CString sql;
    // The edges are stored left, right, top, bottom as whole thousandths: a pane over the right
    // half of the page gives 500, 1000, 0, 1000. OpenAllPanes depends on that order when it reads
    // them.
    sql.Format("INSERT INTO tsyapp.printpanes (printpanes_id, report_id, content_type, bookmark_id, overflds_id, "
               "image_filepath, left_margin, right_margin, top_margin, bottom_margin) VALUES (%ld, %ld, %d, %ld, %ld, "
               "%s, %ld, %ld, %ld, %ld)",
               paneId, m_lReportID, static_cast<int>(pane.m_nContentType), bookmarkId, textId,
               CSqlLiteral::Text(imagePath).GetString(), Thousandths(pane.Left()), Thousandths(pane.Right()),
               Thousandths(pane.Top()), Thousandths(pane.Bottom()));
    pDb->ExecuteSQL(sql);
}

// Inserts the text under a new id instead of updating an old row; DeleteAllPanes removes the
// earlier row when a page is replaced.
long CMultiPaneManager::SaveFieldsText(const CPaneDef& pane)
{
    if (pane.m_nContentType != CONTENT_FIELDS_TEXT)
        return -1;
    CSavedOverlayItemInfo item;
    pane.CopyToOverlayItem(item);
    CLorvantiDb* pDb = PageDb();
    COverlayFieldRecordSet record(pDb);
    auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp());
    CCfgMgr* pCfgMgr = pApp ? pApp->GetCfgMgr() : nullptr;
    const long id = pCfgMgr ? pCfgMgr->GetNewId(record.GetTableType())
                            : std::atol(CIdGen(pDb).GetNextId(record.GetTableType(), 0));
    CSavedOverlay::CopyDataToFieldRecordSet(&record, &item, -1, id);
    record.InsertRow();
    return id;
}

// Loads the page completely before touching the members, so a page that fails to open leaves the
// current one, its owner ids and its dirty flag as they were.
bool CMultiPaneManager::OpenMultipaneReport(long lPageId)
{
    CBookmark header;
    if (!header.LoadBookmark(lPageId)) {
        AfxMessageBox(kReportOpenFailed, MB_OK);
        DrawPaneLayoutView();
        return false;
    }
    if (header.m_MOD_TYPE_LKUP_ID != TSVFVIEW_REPORT_PAGE)
        return false;
    std::vector<CPaneDef> panes;
    if (!OpenAllPanes(lPageId, panes)) {
        AfxMessageBox(kPaneOpenFailed, MB_OK);
        DrawPaneLayoutView();
        return false;
    }
    m_bShowPaneBorders = header.m_DRAW_GRIDLINES ? 1 : 0;
    m_lOwnerUserId = header.m_TSY_USER_ID;
    m_lOwnerGroupId = header.m_TSY_GROUP_ID;
    m_lReportID = lPageId;
    m_pLayout->SetPanes(panes);
    m_bDirty = 0;
    if (GetSafeHwnd()) {
        ShowPageSettings();
        UpdateUIForPaneSelection();
    }
    return true;
}

// Reads the panes in two passes: first the rows, then the view names and texts they refer to. One
// bad row or failed lookup fails the whole call, and panes may by then hold part of the page, so a
// caller must drop it on false.
bool CMultiPaneManager::OpenAllPanes(long lPageId, std::vector<CPaneDef>& panes)
{
    CLorvantiDb* pDb = PageDb();
    if (!pDb)
        return false;
    CString sql;
    sql = "SELECT pp.printpanes_id, pp.report_id, pp.content_type, ";
    sql += "pp.bookmark_id, pp.overflds_id, pp.image_filepath, ";
    sql += "pp.left_margin, pp.right_margin, pp.top_margin, pp.bottom_margin ";
    sql += "FROM tsyapp.printpanes pp ";
    sql += "WHERE pp.report_id = " + Decimal(lPageId);
    CRecordset set(pDb);
    try {
        if (!set.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly))
            return false;
        for (; !set.IsEOF(); set.MoveNext()) {
            CPaneDef pane;
            const long type = ColumnNumber(set, 2, 0);
            switch (type) {
            case CONTENT_FIELDS_TEXT: {
                // A text pane needs a real text id: NULL reads as 0 and is refused here, as is the
                // -1 that SaveOnePane writes for panes without text.
                const long textId = ColumnNumber(set, 4, 0);
                if (textId < 1) {
                    set.Close();
                    return false;
                }
                pane.m_strTextRecordId = Decimal(textId);
                break;
            }
            case CONTENT_IMAGE: {
                CDBVariant path;
                set.GetFieldValue(static_cast<short>(5), path, SQL_C_CHAR);
                if (path.m_dwType == DBVT_NULL || !path.m_pstring) {
                    set.Close();
                    return false;
                }
                pane.m_strImagePath = *path.m_pstring;
                break;
            }
            case CONTENT_LAYOUT_EDITOR:
            case CONTENT_LAYOUT_WINDOW: pane.m_strBookmarkId = Decimal(ColumnNumber(set, 3, 0)); break;
            case CONTENT_NONE: break;
            default: set.Close(); return false;
            }
            pane.m_nContentType = static_cast<ContentType>(type);
            pane.m_bHasContent = type != CONTENT_NONE;
            long edges[4];
            for (short column = 6; column < 10; ++column) {
                edges[column - 6] = ColumnNumber(set, column, -1);
                if (edges[column - 6] < 0 || edges[column - 6] > 1000) {
                    set.Close();
                    return false;
                }
            }
            // The columns come as left, right, top, bottom but SetRect takes left, top, right,
            // bottom, hence the crossed indexes: 500, 1000, 0, 250 becomes SetRect(0.5, 0.0, 1.0,
            // 0.25).
            pane.SetRect(edges[0] / 1000.0, edges[2] / 1000.0, edges[1] / 1000.0, edges[3] / 1000.0);
            panes.push_back(pane);
        }
        set.Close();
    } catch (CDBException* e) {
        if (set.IsOpen())
            set.Close();
        ReportDbError(e);
        return false;
    }
    // The lookups open recordsets of their own on the same connection, so they wait until the pane
    // cursor is closed; many ODBC drivers allow one active statement per connection.
    for (CPaneDef& pane : panes) {
        if (pane.m_nContentType == CONTENT_LAYOUT_EDITOR || pane.m_nContentType == CONTENT_LAYOUT_WINDOW) {
            if (!FetchPackageTemplateName(std::atol(pane.m_strBookmarkId), pane.m_strBookmarkName))
                return false;
        } else if (pane.m_nContentType == CONTENT_FIELDS_TEXT) {
            if (!RetrieveFieldsText(std::atol(pane.m_strTextRecordId), pane))
                return false;
        }
    }
    return true;
}

bool CMultiPaneManager::RetrieveFieldsText(long lTextId, CPaneDef& pane)
{
    if (pane.m_nContentType != CONTENT_FIELDS_TEXT)
        return false;
    COverlayFieldRecordSet record(PageDb());
    record.m_strFilter = "overflds_id = ?";
    record.m_lParamId = lTextId;
    try {
        if (!record.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly))
            return false;
        // A text row that is not there cannot be read either.
        const bool found = !record.IsEOF();
        record.Close();
        if (!found)
            return false;
    } catch (CDBException* e) {
        ReportDbError(e);
        return false;
    }
    CSavedOverlayItemInfo item;
    CSavedOverlay::CopyDataFromFieldRecordSet(&record, &item);
    pane.CopyFromOverlayItem(item);
    return true;
}

bool CMultiPaneManager::FetchPackageTemplateName(long lBookmarkId, CString& name)
{
    return ExecQueryGetName("SELECT mark_name FROM tsyapp.bookmark bm WHERE bm.bookmark_id = " + Decimal(lBookmarkId),
                            name);
}

// Takes the first column of the first row; name is left alone unless that value was read. A
// missing row shows a message, a NULL name fails silently.
bool CMultiPaneManager::ExecQueryGetName(const CString& sql, CString& name)
{
    CLorvantiDb* pDb = PageDb();
    if (!pDb)
        return false;
    CRecordset set(pDb);
    try {
        if (!set.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly))
            return false;
        if (set.IsEOF()) {
            set.Close();
            AfxMessageBox("The saved view of a pane was not found.", MB_OK);
            return false;
        }
        CDBVariant value;
        set.GetFieldValue(static_cast<short>(0), value, SQL_C_CHAR);
        set.Close();
        if (value.m_dwType == DBVT_NULL || !value.m_pstring)
            return false;
        name = *value.m_pstring;
        return true;
    } catch (CDBException* e) {
        if (set.IsOpen())
            set.Close();
        ReportDbError(e);
        return false;
    }
}

// Removes the text rows and then the pane rows of a page. It opens no transaction: StoreReportPage
// and DeleteReportPage have begun one and roll it back on false, which undoes the first statement
// when the second fails.
bool CMultiPaneManager::DeleteAllPanes(long lPageId)
{
    CLorvantiDb* pDb = PageDb();
    if (!pDb)
        return false;
    CString texts;
    texts = "DELETE FROM tsyapp.overflds ";
    texts += "WHERE overflds_id IN ";
    texts += "(";
    texts += "SELECT overflds_id FROM tsyapp.printpanes PRINTPANES ";
    texts += "WHERE PRINTPANES.report_id = " + Decimal(lPageId) + " ";
    texts += "AND PRINTPANES.content_type = " + Decimal(CONTENT_FIELDS_TEXT) + ")";
    try {
        // This order matters: the subquery finds the texts through the pane rows, so with those
        // gone first the texts would be left behind.
        pDb->ExecuteSQL(texts);
        pDb->ExecuteSQL("DELETE FROM tsyapp.printpanes WHERE report_id = " + Decimal(lPageId));
    } catch (CDBException* e) {
        ReportDbError(e);
        return false;
    }
    return true;
}

bool CMultiPaneManager::DeleteReportPage(long lPageId)
{
    CLorvantiDb* pDb = PageDb();
    if (!pDb)
        return false;
    // Only a header the logon sees is deleted, and only with its owner's right; a header that
    // cannot be read deletes nothing.
    int scope = 0;
    try {
        CRecordset owner(pDb);
        owner.Open(CRecordset::forwardOnly,
                   "SELECT tsy_user_id, tsy_group_id FROM tsyapp.bookmark WHERE bookmark_id = " + Decimal(lPageId) +
                       " AND " + UserGroupScopeCondition(7, false),
                   CRecordset::readOnly);
        if (!owner.IsEOF()) {
            CString user, group;
            owner.GetFieldValue(static_cast<short>(0), user);
            owner.GetFieldValue(static_cast<short>(1), group);
            scope = UserGroupOwnerScope(user, group);
        }
        owner.Close();
    } catch (CDBException* e) {
        ReportDbError(e);
        return false;
    }
    // The scope is still 0 when no row matched the logon's condition, so a missing page and one
    // the logon may not see get the same message.
    if (scope == 0) {
        AfxMessageBox(kPageUnreadable, MB_OK | MB_ICONSTOP);
        return false;
    }
    if (!MayChangeOwnerScope(scope)) {
        AfxMessageBox(kOwnerRightMissing, MB_OK | MB_ICONSTOP);
        return false;
    }
    if (!pDb->BeginTrans()) {
        AfxMessageBox(kPageNotDeleted, MB_OK | MB_ICONSTOP);
        return false;
    }
    // The calls run left to right and stop at the first false, so the commit is reached only with
    // panes, texts and header all deleted; a failed commit is rolled back too.
    if (!DeleteAllPanes(lPageId) || !DeleteReport(lPageId) || !pDb->CommitTrans()) {
        pDb->Rollback();
        return false;
    }
    return true;
}

bool CMultiPaneManager::DeleteReport(long lPageId)
{
    CLorvantiDb* pDb = PageDb();
    if (!pDb)
        return false;
    try {
        pDb->ExecuteSQL("DELETE FROM tsyapp.bookmark WHERE bookmark_id = " + Decimal(lPageId));
    } catch (CDBException* e) {
        ReportDbError(e);
        return false;
    }
    return true;
}

// Appends to names without clearing it. GetAllBookmarks fills the list with heap objects that this
// loop owns, so each is deleted once its name is added.
void CMultiPaneManager::CollectReportNames(CStringArray& names)
{
    CObList found;
    CBookmark(nullptr, 0).GetAllBookmarks(found, 7, TSVFVIEW_REPORT_PAGE, TRUE);
    while (!found.IsEmpty()) {
        auto* pSaved = static_cast<CSavedBookmarks*>(found.RemoveHead());
        names.Add(pSaved->GetName());
        delete pSaved;
    }
}
