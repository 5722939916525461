// Assignment and removal of planogram master rows, the section queries, and the clearing of
// available space in the automation results that follows an assignment.
#include "lifecycle/PogMaster.h"
#include "lifecycle/PogMasterFields.h"

#include "shell/DbWinApp.h"
#include "shell/RelatedMerch.h"
#include "shell/RivletApp.h"

#include "PlancoreModule.h"

#include "CellCursor.h"

#include "DataDef.h"
#include "DataSaver.h"
#include "IdGen.h"
#include "LorvantiDb.h"

#include "AutoOutcome.h"

#include "Preference.h"
#include "TsyIntApi.h"
#include "TsyLogon.h"

#include "afxdb.h"
#include "window/MessageBox.h"

#include <cstdlib>

using namespace pogmaster;

int CPogMaster::SectionHasAssignments(long sectionId) { return RowsWith(kSection, sectionId, kSection, true); }

int CPogMaster::SectionHasApprovedAssignments(long sectionId)
{
    return RowsWith(kSection, sectionId, kApprovalStatus, false);
}

int CPogMaster::SectionHasMovement(long sectionId) { return RowsWith(kSection, sectionId, kMovementApplied, false); }

// A 0 also covers a row that was not found, a null status and a missing connection, so it does not
// prove that the assignment exists.
int CPogMaster::IsAssignmentApproved(long masterId)
{
    if (!m_pDb)
        return 0;
    CDV key(DV_LONG);
    key.SetNum(masterId);
    CDV status(DV_LONG);
    CCellCursor cursor(m_pDb, HL_POGMASTER, 0);
    if (!cursor.DBLookupValue(MasterField(kMasterId), &key, MasterField(kApprovalStatus), &status))
        return 0;
    long number = 0;
    return !status.IsNull() && status.GetNum(&number) && number != 0 ? 1 : 0;
}

// Reads the matching rows into memory in master id order, with one condition for each pair of
// field and number. The list is emptied first, so a false result leaves no rows of an earlier call
// in it. No match is still true, with an empty list; false means no connection or a cursor that
// did not open.
bool CPogMaster::SelectRows(const std::vector<std::pair<WORD, long>>& fieldValues, CDataDef& def,
                            std::vector<std::unique_ptr<CData>>& rows)
{
    rows.clear();
    if (!m_pDb)
        return false;
    CCellCursor cursor(m_pDb, HL_POGMASTER, 0);
    cursor.SetSQLFields(&def, 0, 0, 0);
    for (const auto& [field, number] : fieldValues) {
        CDV value(DV_LONG);
        value.SetNum(number);
        cursor.AddWhere(MasterField(field), &value, 1, 0, 0, 0);
    }
    cursor.SetSort(MasterField(kMasterId), 1);
    if (!OpenGuarded(cursor))
        return false;
    for (; !cursor.IsEOF(); cursor.MoveNext()) {
        std::unique_ptr<CData> row(def.NewData());
        cursor.FillData(row.get());
        rows.push_back(std::move(row));
    }
    cursor.Close();
    return true;
}

// The master id can be set even when the answer is 0: for a single approved row it holds that
// row's id, while for no row or two rows it is 0. An editable planogram has exactly one master
// row, without movement or approval, and is not auto split.
int CPogMaster::CanEditPog(long planogramId, long& masterId)
{
    masterId = 0;
    CDataDef def(m_pDb, HL_POGMASTER, kMasterEntity);
    std::vector<std::unique_ptr<CData>> rows;
    if (!SelectRows({{kPlanogram, planogramId}}, def, rows) || rows.size() != 1)
        return 0;
    const CData* pRow = rows.front().get();
    masterId = RowNumber(pRow, kMasterId);
    if (RowNumber(pRow, kMovementApplied) != 0 || RowNumber(pRow, kApprovalStatus) != 0)
        return 0;
    return IsAutoSplit(planogramId) ? 0 : 1;
}

// Builds the row in memory, saves it, then clears the available space. Failures of the id
// generator and of the save are shown to the user here; a missing connection gives 0 silently.
int CPogMaster::Assign(long planogramId, const CString& pogUserId, long version, long sectionId, long storeId,
                       const CDV& plannedDate)
{
    if (!m_pDb)
        return 0;
    CDataDef def(m_pDb, HL_POGMASTER, kMasterEntity);
    std::unique_ptr<CData> row(def.NewData());
    SetRowNumber(row.get(), kPlanogram, planogramId);
    CDV userId(DV_TEXT);
    userId.SetString(pogUserId);
    SetRowValue(row.get(), kPlanogramUserId, userId);
    SetRowNumber(row.get(), kVersion, version);
    SetRowNumber(row.get(), kSection, sectionId);
    SetRowNumber(row.get(), kStore, storeId);
    SetRowValue(row.get(), kPlannedStart, plannedDate);
    // With this preference on, the actual start begins equal to the planned start; otherwise the
    // new row's field is not set.
    if (CPreference::GetSetting("APPROVAL_DATE", 1))
        SetRowValue(row.get(), kActualStart, plannedDate);
    // Both begin at 0 because another number would make CanEditPog refuse the planogram and the
    // removal methods keep the row.
    SetRowNumber(row.get(), kApprovalStatus, 0);
    SetRowNumber(row.get(), kMovementApplied, 0);
    long masterId = 0;
    try {
        CIdGen ids(m_pDb);
        masterId = std::atol(ids.GetNextId(kMasterTable, kMasterEntity));
    } catch (CDBException* e) {
        AfxMessageBox(e->m_strError, MB_OK);
        e->Delete();
        return 0;
    }
    SetRowNumber(row.get(), kMasterId, masterId);
    row->MarkAdded();
    CDataSaver saver(m_pDb, row.get());
    if (!saver.Save(row.get(), 1, 7)) {
        AfxMessageBox(saver.GetLastError(), MB_OK);
        return 0;
    }
    // The row is already saved at this point, so a 0 from here skips the user exit but does not
    // take the assignment back.
    if (!ClearAvailSpace(row.get()))
        return 0;
    CTsyIntApi integration;
    integration.UserExit("POGAssign", masterId, nullptr, 0);
    return 1;
}

// Returns the number of copies saved, so 0 can mean that the source section had no rows. Database
// errors give -1 with the reason in the error text, which leaves the reporting to the caller.
// Copies saved before a failure are not undone here: if the third of five rows fails, two have
// been saved and the result is -1.
int CPogMaster::DuplicateSectionRows(long sourceSection, long newSection, long newStore, CString& error)
{
    error.Empty();
    if (!m_pDb)
        return 0;
    CDataDef def(m_pDb, HL_POGMASTER, kMasterEntity);
    std::vector<std::unique_ptr<CData>> rows;
    {
        // The source rows are read to the end and the cursor is closed before the first copy is
        // saved, so no copy can turn up in the read.
        CCellCursor cursor(m_pDb, HL_POGMASTER, 0);
        cursor.SetSQLFields(&def, 0, 0, 0);
        CDV section(DV_LONG);
        section.SetNum(sourceSection);
        cursor.AddWhere(MasterField(kSection), &section, 1, 0, 0, 0);
        cursor.SetSort(MasterField(kMasterId), 1);
        try {
            if (!cursor.Open())
                return 0;
        } catch (CDBException* e) {
            error = e->m_strError;
            cursor.SaveSQL();
            e->Delete();
            return -1;
        }
        cursor.SaveSQL();
        for (; !cursor.IsEOF(); cursor.MoveNext()) {
            std::unique_ptr<CData> row(def.NewData());
            cursor.FillData(row.get());
            rows.push_back(std::move(row));
        }
        cursor.Close();
    }
    int copied = 0;
    for (const auto& pSource : rows) {
        std::unique_ptr<CData> row(def.NewData());
        // The approval status goes over unchanged, so the copy of an approved row is approved too.
        // A field that the source lacks is skipped.
        for (WORD field : {kVersion, kPlanogram, kPlannedStart, kActualStart, kEndDate, kApprovalStatus,
                           kPlanogramUserId})
            if (const CDV* pValue = pSource->Field(MasterField(field)))
                SetRowValue(row.get(), field, *pValue);
        SetRowNumber(row.get(), kStore, newStore);
        SetRowNumber(row.get(), kMovementApplied, 0);
        SetRowNumber(row.get(), kSection, newSection);
        try {
            CIdGen ids(m_pDb);
            SetRowNumber(row.get(), kMasterId, std::atol(ids.GetNextId(kMasterTable, kMasterEntity)));
        } catch (CDBException* e) {
            error = e->m_strError;
            e->Delete();
            return -1;
        }
        row->MarkAdded();
        CDataSaver saver(m_pDb, row.get());
        if (!saver.Save(row.get(), 1, 7)) {
            error = saver.GetLastError();
            return -1;
        }
        ++copied;
    }
    return copied;
}

int CPogMaster::UnAssign(long planogramId, long sectionId)
{
    return UnAssignOne({{kPlanogram, planogramId}, {kSection, sectionId}});
}

int CPogMaster::UnAssignAssignment(long masterId) { return UnAssignOne({{kMasterId, masterId}}); }

// Asks before anything is read. If several rows match, just the first in master id order is
// removed. Movement is tested before approval, so a row with both gets the movement message alone.
// No match gives 0 without a message.
int CPogMaster::UnAssignOne(const std::vector<std::pair<WORD, long>>& fieldValues)
{
    if (AfxMessageBox("Do you really want to remove \nthe planogram from this store?", MB_YESNO) != IDYES)
        return 0;
    CDataDef def(m_pDb, HL_POGMASTER, kMasterEntity);
    std::vector<std::unique_ptr<CData>> rows;
    if (!SelectRows(fieldValues, def, rows) || rows.empty())
        return 0;
    CData* pRow = rows.front().get();
    if (RowNumber(pRow, kMovementApplied) != 0) {
        AfxMessageBox("Movement has been applied. Cannot delete.", MB_OK);
        return 0;
    }
    if (RowNumber(pRow, kApprovalStatus) != 0) {
        AfxMessageBox("Planogram has been approved. Cannot delete assignment.", MB_OK);
        return 0;
    }
    pRow->MarkDeleted();
    CDataSaver saver(m_pDb, pRow);
    if (!saver.Save(pRow, 1, 7)) {
        AfxMessageBox(saver.GetLastError(), MB_OK);
        return 0;
    }
    return 1;
}

int CPogMaster::UnAssignAll(long planogramId) { return UnAssignRows(kPlanogram, planogramId); }

int CPogMaster::SectionUnAssignAll(long sectionId) { return UnAssignRows(kSection, sectionId); }

// Deletes the rows it may and keeps the others, so a 0 does not mean that nothing was removed.
// With three rows, one of them approved, two are deleted, one message appears and the result is 0.
// Finding no rows gives 1. Unlike UnAssignOne, it does not ask the user first.
int CPogMaster::UnAssignRows(WORD keyField, long key)
{
    CDataDef def(m_pDb, HL_POGMASTER, kMasterEntity);
    std::vector<std::unique_ptr<CData>> rows;
    if (!SelectRows({{keyField, key}}, def, rows))
        return 0;
    // Flags rather than messages inside the loop, so that each reason for keeping rows is shown
    // once, however many rows it applies to.
    bool movement = false;
    bool approved = false;
    bool failed = false;
    for (const auto& row : rows) {
        if (RowNumber(row.get(), kMovementApplied) != 0) {
            movement = true;
            continue;
        }
        if (RowNumber(row.get(), kApprovalStatus) != 0) {
            approved = true;
            continue;
        }
        row->MarkDeleted();
        CDataSaver saver(m_pDb, row.get());
        if (!saver.Save(row.get(), 1, 7)) {
            AfxMessageBox(saver.GetLastError(), MB_OK);
            failed = true;
        }
    }
    if (movement)
        AfxMessageBox("Movement has been applied. Cannot delete some assignments.", MB_OK);
    if (approved)
        AfxMessageBox("Planogram has been approved in some locations. Cannot delete some assignments.", MB_OK);
    return movement || approved || failed ? 0 : 1;
}

// Returns 1 when the space was cleared and also when there was nothing to do: automation not
// allowed, no cycle period set, or a planned start outside the period. Each 0 follows a message.
// With the business cycle preference off, the planned start is not tested at all.
int CPogMaster::ClearAvailSpace(CData* pRow)
{
    auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp());
    if (!pApp || !pApp->IsPOGAutomationAllowed() || !m_pDb)
        return 1;
    if (CPreference::GetSetting("AUTO_BUSINESS_CYCLE", 1)) {
        long periodId = 0;
        if (!GetAutoCyclePeriod(periodId)) {
            TableMessageBox(0x4EF60016);
            return 0;
        }
        if (periodId == 0)
            return 1;
        CTime start;
        CTime end;
        if (!GetPeriodStartEndDate(periodId, start, end)) {
            TableMessageBox(0x4EF60017);
            return 0;
        }
        CTime planned;
        // Both ends belong to the period, so a planned start equal to either one goes on to the
        // clearing. A row without a planned start stops here with 1.
        if (!RowDate(pRow, kPlannedStart, planned) || planned < start || planned > end)
            return 1;
    }
    const CString connect =
        CLorvantiDb::ConnectText(CTsyLogon::GetDSN(), CTsyLogon::GetLogUser(), CTsyLogon::GetLogPass());
    // The results get their own connection text, built from the logon data, instead of m_pDb. The
    // noOdbcDialog flag keeps the driver from prompting the user for connection details.
    CAutoOutcome results(connect, CDatabase::useCursorLib | CDatabase::noOdbcDialog, PLAN_TYPE_PLANOGRAM, false);
    std::vector<std::pair<int, int>> merchandise;
    CString dbMessage;
    switch (GetRelatedMerch(m_pDb, RowNumber(pRow, kMasterId), 0, merchandise, dbMessage)) {
    case RelatedMerchResult::bindFailed:
        TableMessageBox(0xCEF6000F);
        return 0;
    case RelatedMerchResult::dbError: {
        // The 24 characters kept have room for the 16 of AUTO_PERIOD_TYPE, so the cut cannot spoil
        // the test. Find gives 0 only when the text begins with that name.
        const CString reason = dbMessage.Left(24);
        if (reason.Find("AUTO_PERIOD_TYPE") == 0)
            TableMessageBox(0x4EF60014);
        else
            TableMessageBox(0x4EF60015, static_cast<LPCTSTR>(reason));
        return 0;
    }
    case RelatedMerchResult::ok:
        break;
    }
    const int store = static_cast<int>(RowNumber(pRow, kStore));
    for (const auto& [merch, level] : merchandise)
        results.ClearAvailableSpace(store, merch, level);
    return 1;
}

// The result tells whether the query worked, the period id whether a period is set. An empty
// table, or text that atol cannot read as a number, gives 1 with an id of 0.
int CPogMaster::GetAutoCyclePeriod(long& periodId)
{
    periodId = 0;
    if (!m_pDb)
        return 0;
    const char* const sql = "select auto_cycle_period from tsyapp.tess_config";
    try {
        CLorvantiDb::SaveSQL(sql);
        CRecordset rs(m_pDb);
        rs.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
        if (!rs.IsEOF()) {
            CString value;
            rs.GetFieldValue(short(0), value);
            periodId = std::atol(value);
        }
        rs.Close();
    } catch (CDBException* e) {
        e->ReportError();
        e->Delete();
        return 0;
    }
    return 1;
}

// Gives 0 for a database error, which is reported here, and for an id without a row, which is left
// to the caller to report. If several rows came back, the last would decide the dates.
int CPogMaster::GetPeriodStartEndDate(long periodId, CTime& start, CTime& end)
{
    if (!m_pDb)
        return 0;
    CString sql;
    sql.Format("SELECT period_start_date, period_end_date FROM tsyapp.period_lkup \t\tWHERE period_lkup_id = %d",
               static_cast<int>(periodId));
    int rows = 0;
    // The date pointer of a CDBVariant is valid only under DBVT_DATE, so the type is tested first.
    // A null column gives an empty CTime.
    auto toTime = [](const CDBVariant& value, CTime& out) {
        if (value.m_dwType == DBVT_DATE && value.m_pdate)
            out = CTime(value.m_pdate->year, value.m_pdate->month, value.m_pdate->day, value.m_pdate->hour,
                        value.m_pdate->minute, value.m_pdate->second);
        else
            out = CTime();
    };
    try {
        CLorvantiDb::SaveSQL(sql);
        CRecordset rs(m_pDb);
        rs.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
        for (; !rs.IsEOF(); rs.MoveNext(), ++rows) {
            CDBVariant value;
            rs.GetFieldValue(short(0), value);
            toTime(value, start);
            rs.GetFieldValue(short(1), value);
            toTime(value, end);
        }
        rs.Close();
    } catch (CDBException* e) {
        e->ReportError();
        e->Delete();
        return 0;
    }
    return rows > 0 ? 1 : 0;
}

// The definition is handed out before the connection is tested, so the caller has one to release
// even after a 0. The row pointer is written on success alone and must be set to null by the
// caller beforehand if it is tested later. The connection comes from the application, not from
// m_pDb.
int CPogMaster::GetPogMasterRecordForSection(long masterId, CData** ppData, CDataDef** ppDef)
{
    auto* pApp = dynamic_cast<CDbWinApp*>(AfxGetApp());
    CLorvantiDb* pDb = pApp ? pApp->GetLorvantiDb() : nullptr;
    auto* pDef = new CDataDef(pDb, HL_SECTION, kMasterEntity);
    *ppDef = pDef;
    if (!pDb)
        return 0;
    CCellCursor cursor(pDb, HL_SECTION, 0);
    cursor.SetSQLFields(pDef, 0, 0, 0);
    CDV key(DV_LONG);
    key.SetNum(masterId);
    cursor.AddWhere(CFieldIdConv::AppField2MapField(kMasterId, HL_SECTION, kMasterEntity), &key, 1, 0, 0, 0);
    if (!OpenGuarded(cursor))
        return 0;
    if (cursor.IsEOF())
        return 0;
    CData* pRow = pDef->NewData();
    cursor.FillData(pRow);
    *ppData = pRow;
    return 1;
}
