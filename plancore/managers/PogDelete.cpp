// Deletion of planograms from the planogram lists, and the fixture types
// (tsydata.fixture_type_lkup) that "Define as Fixture Type" registers.
#include "managers/PogBaseView.h"

#include "PlancoreModule.h"
#include "lifecycle/PogMaster.h"
#include "shell/OdbcValues.h"

#include "CubeCell.h"
#include "CubeDoc.h"
#include "Request.h"

#include "DV.h"
#include "EntityBits.h"
#include "LorvantiDb.h"
#include "SqlLiteral.h"

#include "FieldIdConv.h"
#include "MapField.h"
#include "SchemaMapping.h"

#include "Preference.h"

#include "afxdb.h"

#include <cstdlib>

namespace {

constexpr UINT kApprovedCannotDelete = 55167;
constexpr UINT kAssignedDeleteQuestion = 55168;
constexpr UINT kFixtureTypeNameTaken = 4020;
constexpr char kFixtureTypes[] = "tsydata.fixture_type_lkup";


// The first column of the first row, when there is a row.
bool FirstValue(CLorvantiDb* pDb, const CString& sql, long& value)
{
    // Nothing is caught here, so a CDBException from the query goes on to the caller; both callers
    // run this inside their own try block.
    CLorvantiDb::SaveSQL(sql);
    bool found = false;
    const CString text = FirstColumnText(pDb, sql, &found);
    // Without a row the value keeps what the caller put there, so callers set a default first.
    // Text that does not start with a number reads as 0.
    if (found)
        value = std::atol(text);
    return found;
}

// False covers both a missing connection and a failed statement. A database error has already been
// shown by then, so callers only pass the result on.
bool Run(CLorvantiDb* pDb, const CString& sql)
{
    if (!pDb)
        return false;
    try {
        CLorvantiDb::SaveSQL(sql);
        pDb->ExecuteSQL(sql);
        return true;
    } catch (CDBException* e) {
        e->ReportError();
        // MFC exceptions caught by pointer belong to the handler, which must delete them.
        e->Delete();
        return false;
    }
}

// The schema map's name of a level-7 location field, as the user knows it.
CString SectionFieldName(int appField)
{
    CSchemaMapping* pMap = CSchemaMapping::GetCurrent();
    CMapField* pField = nullptr;
    const WORD id = CFieldIdConv::AppField2MapField(static_cast<WORD>(appField), HL_SECTION, ENTITY_LOCATION);
    if (pMap && pMap->GetField(id, pField) && pField)
        return pField->GetName();
    // Empty when there is no current map or the map lacks the field; the message is then shown
    // with a blank field name.
    return CString();
}

}  // namespace

// The unassignment is a side effect of asking: once 1 comes back for an assigned planogram its
// assignments are gone, even if the caller then deletes nothing. Call it only when the deletion is
// to follow.
int CPogBaseView::CanDeletePog(long lPogId)
{
    if (!CPreference::GetSetting("POG_DELETE_ALLOWED", 1)) {
        AfxMessageBox("Cannot delete planogram.", MB_OK);
        return 0;
    }
    CPogMaster master;
    if (master.IsReadOnly(lPogId)) {
        AfxMessageBox("Read only planograms cannot be deleted.", MB_OK);
        return 0;
    }
    if (master.IsApproved(lPogId)) {
        AfxMessageBox(ResourceText(kApprovedCannotDelete), MB_OK);
        return 0;
    }
    if (!master.IsAssigned(lPogId))
        return 1;
    if (AfxMessageBox(ResourceText(kAssignedDeleteQuestion), MB_YESNO) != IDYES)
        return 0;
    // A failed unassignment counts as a refusal, so the planogram's row is not deleted while
    // assignments may still point to it.
    return master.UnAssignAll(lPogId) ? 1 : 0;
}

BOOL CPogBaseView::DeletePogRows(const std::vector<long>& pogIds)
{
    // An empty list would leave only the closing bracket after IN, which is not valid SQL.
    if (pogIds.empty())
        return FALSE;
    CString ids;
    // The first id opens the bracket and later ones add a comma: ids 12, 15 and 9 give (12,15,9)
    // once the bracket is closed.
    for (long id : pogIds)
        ids += (ids.IsEmpty() ? "(" : ",") + CSqlLiteral::Number(id);
    ids += ")";
    CString sql;
    sql.Format("DELETE FROM %s WHERE lv7loc_id IN %s", m_bBptMode ? "tsydata.bpt_mast" : "tsydata.lv7loc",
               static_cast<LPCTSTR>(ids));
    return Run(m_pDb, sql) ? TRUE : FALSE;
}

bool CPogBaseView::FindFixtureTypeByName(const CString& name, long& lPogId)
{
    if (!m_pDb)
        return false;
    try {
        // Held until the caller's transaction ends, so that no one else takes the name meanwhile.
        if (m_pDb->IsInTransaction())
            m_pDb->LockTableExclusive(kFixtureTypes);
        // Cleared because FirstValue does not touch it when no row has the name.
        lPogId = 0;
        return FirstValue(m_pDb,
                          CString("SELECT lv7loc_id FROM ") + kFixtureTypes +
                              CLorvantiDb::TableHint(CLorvantiDb::hintTableLockX) +
                              " WHERE fixture_type_name = " + CSqlLiteral::Text(name),
                          lPogId);
    } catch (CDBException* e) {
        e->ReportError();
        e->Delete();
        return false;
    }
}

bool CPogBaseView::FixtureTypeExists(long lPogId)
{
    if (!m_pDb)
        return false;
    try {
        long found = 0;
        return FirstValue(m_pDb, CString("SELECT lv7loc_id FROM ") + kFixtureTypes + " WHERE lv7loc_id = " + CSqlLiteral::Number(lPogId),
                          found);
    } catch (CDBException* e) {
        e->ReportError();
        e->Delete();
        return false;
    }
}

bool CPogBaseView::InsertFixtureType(const CString& name, long lPogId)
{
    // The lookup's key from its table's counter (table 33), never the highest plus one, which
    // two users adding at once would both take.
    return Run(m_pDb, CString("INSERT INTO ") + kFixtureTypes +
                          " (fixture_type_id, fixture_type_name, lv7loc_id) VALUES (tsyapp.next_key(33, 0), " +
                          CSqlLiteral::Text(name) + ", " + CSqlLiteral::Number(lPogId) + ")");
}

bool CPogBaseView::UpdateFixtureType(const CString& name, long lPogId)
{
    return Run(m_pDb, CString("UPDATE ") + kFixtureTypes + " SET fixture_type_name = " + CSqlLiteral::Text(name) +
                          " WHERE lv7loc_id = " + CSqlLiteral::Number(lPogId));
}

// The fixture type row is written straight to the database, while the marker is only put into the
// request. The caller must apply the request for the marker to change.
int CPogBaseView::DefineFixtureType(const CCubeCell* pCell, CRequest& request)
{
    if (!pCell)
        return 0;
    const long pogId = pCell->GetLongValue(1, 0, HL_SECTION);
    const CString name = pCell->GetStringValue(67, 0, HL_SECTION);
    long owner = 0;
    if (FindFixtureTypeByName(name, owner)) {
        // If the name belongs to planogram 120, defining 120 again ends here silently with 0,
        // while defining 200 under that name shows the message and also gives 0.
        if (owner == pogId)
            return 0;
        CString text;
        text.Format(ResourceText(kFixtureTypeNameTaken), static_cast<LPCTSTR>(name),
                    static_cast<LPCTSTR>(SectionFieldName(67)));
        AfxMessageBox(text, MB_OK);
        return 0;
    }
    // A planogram already registered under another name is renamed in its row and keeps its
    // fixture_type_id; only an unregistered one takes a new key.
    const bool written = FixtureTypeExists(pogId) ? UpdateFixtureType(name, pogId) : InsertFixtureType(name, pogId);
    if (!written)
        return -1;
    const int item = request.AppendChangeItem(pCell);
    if (item < 0)
        return -1;
    CDV marker(DV_LONG);
    marker.SetNum(-1L);
    request.SetNewValue(item, CFieldIdConv::AppField2MapField(101, HL_SECTION, ENTITY_LOCATION), &marker);
    return 1;
}

BOOL CPogBaseView::DefineFixtureTypes(CCubeDoc* pDoc, const std::vector<const CCubeCell*>& cells)
{
    if (!pDoc || !m_pDb)
        return FALSE;
    // True only when the transaction was begun here. One already open stays with whoever began it
    // and is neither committed nor rolled back below.
    const bool transaction = m_pDb->CanTransact() && !m_pDb->IsInTransaction() && m_pDb->BeginTrans();
    BOOL changed = FALSE;
    for (const CCubeCell* pCell : cells) {
        // A new request for each cell keeps a refused or failed cell's changes out of the next
        // one's.
        CRequest request(pDoc);
        if (DefineFixtureType(pCell, request) == 1 && pDoc->RequestApply(request))
            changed = TRUE;
    }
    if (transaction) {
        if (changed)
            m_pDb->CommitTrans();
        else
            m_pDb->Rollback();
    }
    return changed;
}
