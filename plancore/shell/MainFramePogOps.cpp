// The main frame's planogram operations on the planogram master rows: copying the store
// assignments of one planogram to another, and whether a store is closed on a day.
#include "shell/MainFrame.h"
#include "shell/RivletApp.h"
#include "shell/RowSaving.h"

#include "CellCursor.h"
#include "CubeDoc.h"
#include "EntityBits.h"

#include "Data.h"
#include "DataDef.h"
#include "DataSaver.h"
#include "IdGen.h"
#include "LorvantiDb.h"

#include "FieldIdConv.h"

#include "afxdb.h"

#include <memory>
#include <vector>

namespace {

// The field numbers used in this file, such as 895, are application fields. Row access and the
// where clause both need the mapped number, so each goes through here.
WORD MasterField(int appField) { return CFieldIdConv::AppField2MapField(appField, HL_POGMASTER, ENTITY_POGMASTER); }

// Midnight at the start of the current local day: 14:35 on 5 March gives 00:00 on 5 March. Close
// dates are thus compared with the day, not with the moment of the call.
CTime Today()
{
    const CTime now = CTime::GetCurrentTime();
    return CTime(now.GetYear(), now.GetMonth(), now.GetDay(), 0, 0, 0);
}

void SetMasterValue(CData* pRow, int appField, const CDV& value) { pRow->SetValue(MasterField(appField), &value, nullptr, 1); }

void SetMasterNumber(CData* pRow, int appField, long number)
{
    CDV value(DV_LONG);
    value.SetNum(number);
    SetMasterValue(pRow, appField, value);
}

void SetMasterNull(CData* pRow, int appField)
{
    CDV value(DV_DATE);
    value.SetNull();
    SetMasterValue(pRow, appField, value);
}

// A field that cannot be read comes back as a null value, so callers can pass the result on
// without a test of their own.
CDV MasterValue(const CData* pRow, int appField)
{
    CDV value;
    if (!pRow->GetValue(MasterField(appField), &value))
        value.SetNull();
    return value;
}

CLorvantiDb* GlobalDb()
{
    auto* pApp = dynamic_cast<CDbWinApp*>(AfxGetApp());
    CCubeDoc* pDoc = pApp ? pApp->GetGlobalDocument() : nullptr;
    return pDoc ? pDoc->GetDb() : nullptr;
}

}  // namespace

// Works in three steps: read the rows whose field 895 is the source planogram, build a new row for
// each one whose store is not closed, then save the new rows together. A missing connection or a
// failed read ends it before anything is written.
void CMainFrame::CopyAssignments(long sourcePogId, long targetPogId, const CString& userId, int version)
{
    CLorvantiDb* pDb = GlobalDb();
    if (!pDb)
        return;
    CDataDef def(pDb, HL_POGMASTER, ENTITY_POGMASTER);
    CCellCursor cursor(pDb, HL_POGMASTER, ENTITY_POGMASTER);
    cursor.SetSQLFields(&def, 0, 0, 0);
    CDV source(DV_LONG);
    source.SetNum(sourcePogId);
    cursor.AddWhere(MasterField(895), &source, 1, 0, 0, 0);
    // Taken once, so the closed test and the planned date of every copy use the same day even if
    // midnight passes during the loop.
    const CTime today = Today();
    // The source rows are read whole before anything is written: the writes run in one
    // transaction of the connection.
    std::vector<std::unique_ptr<CData>> sources;
    try {
        cursor.Open(CLorvantiDb::m_CursorType);
        cursor.SaveSQL();
        for (; !cursor.IsEOF(); cursor.MoveNext()) {
            // The row belongs to the vector before it is filled, so it is freed even if FillData
            // throws.
            sources.emplace_back(def.NewData());
            cursor.FillData(sources.back().get());
        }
        cursor.Close();
    } catch (CDBException* e) {
        AfxMessageBox(e->m_strError, MB_OK);
        cursor.SaveSQL();
        // MFC throws this exception by pointer; it is deleted only after its text has been shown.
        e->Delete();
        return;
    }

    std::vector<std::unique_ptr<CData>> copies;
    for (const auto& pSource : sources) {
        // Runs one store query per source row, after the source cursor has been closed. Stores
        // that are unknown or whose query fails also count as closed, so their assignments are not
        // copied.
        if (IsStoreClosed(pSource.get(), today))
            continue;
        copies.emplace_back(def.NewData());
        CData* pRow = copies.back().get();
        // Only fields 7 and 896 are carried over from the source row. The others set here start
        // afresh: the caller's version, target and user, today in 897, null dates in 898 and 899,
        // and 0 in 902 and 904.
        SetMasterNumber(pRow, 2, version);
        SetMasterNumber(pRow, 895, targetPogId);
        CDV planned(DV_DATE);
        planned.SetDate(today);
        SetMasterValue(pRow, 897, planned);
        SetMasterNull(pRow, 898);
        SetMasterNull(pRow, 899);
        SetMasterNumber(pRow, 904, 0);
        SetMasterValue(pRow, 7, MasterValue(pSource.get(), 7));
        SetMasterNumber(pRow, 902, 0);
        CDV user(DV_TEXT);
        user.SetString(userId);
        SetMasterValue(pRow, 892, user);
        SetMasterValue(pRow, 896, MasterValue(pSource.get(), 896));
    }
    // Without source rows, or with every store closed, no transaction is started.
    if (copies.empty())
        return;

    CIdGen ids(pDb);
    // The loop above leaves field 894 unset; this callback fills it with a new id for the row it
    // is handed. It holds ids by reference, so ids has to live until the save returns.
    SaveAddedRowsInTransaction(pDb, copies, [&](CData& row) {
        CDV key(DV_TEXT);
        key.SetString(ids.GetNextId(HL_POGMASTER, ENTITY_POGMASTER));
        SetMasterValue(&row, 894, key);
    });
}

// Returns 0 only when the store was found and has no usable close date or one later than the given
// date. Every case that cannot be decided returns 1, so a caller that skips closed stores skips
// those too.
BOOL CMainFrame::IsStoreClosed(CData* pMasterRow, CTime date)
{
    CLorvantiDb* pDb = GlobalDb();
    if (!pDb || !pMasterRow)
        return 1;
    const CDV store = MasterValue(pMasterRow, 7);
    CDataDef def(nullptr, HL_STORE, ENTITY_LOCATION);
    def.SetDb(pDb);
    const WORD idField = CFieldIdConv::AppField2MapField(1, HL_STORE, ENTITY_LOCATION);
    const WORD closeField = CFieldIdConv::AppField2MapField(84, HL_STORE, ENTITY_LOCATION);
    def.AddField(idField);
    def.AddField(closeField);
    CCellCursor cursor(pDb, HL_STORE, ENTITY_LOCATION);
    cursor.SetSQLFields(&def, 0, 0, 0);
    cursor.AddWhere(idField, &store, 1, 0, 0, 0);
    std::unique_ptr<CData> row(def.NewData());
    try {
        cursor.Open(CLorvantiDb::m_CursorType);
        cursor.SaveSQL();
        if (cursor.IsEOF()) {
            cursor.Close();
            return 1;  // an unknown store cannot be decided
        }
        cursor.FillData(row.get());
        cursor.Close();
    } catch (CDBException* e) {
        AfxMessageBox(e->m_strError, MB_OK);
        cursor.SaveSQL();
        e->Delete();
        return 1;
    }
    CDV closeDate;
    CTime closed;
    // A close date that is missing, null or not convertible means the store is open.
    if (!row->GetValue(closeField, &closeDate) || closeDate.IsNull() || !closeDate.GetDate(closed))
        return 0;
    // The closing day itself counts as closed. For a date of 10 March 00:00, a close date of 10
    // March 00:00 gives 1 and one of 11 March gives 0.
    return closed <= date ? 1 : 0;
}
