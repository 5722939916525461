// The approval of planogram master rows: the checks in their order, the stamps of who
// approved when and whether the lead time was kept, and the cascade after each saved change.
#include "lifecycle/PogMaster.h"
#include "lifecycle/PogMasterFields.h"

#include "shell/DimensionsMatch.h"
#include "shell/MainFrame.h"
#include "shell/RivletApp.h"

#include "PlancoreModule.h"

#include "CellCursor.h"

#include "DataDef.h"
#include "DataSaver.h"
#include "LorvantiDb.h"

#include "Hierarchy.h"

#include "Preference.h"
#include "TsyLogon.h"

#include "afxdb.h"
#include "window/MessageBox.h"

#include <cstdlib>

using namespace pogmaster;

namespace {

const char* const kAlreadyInStore = "The Planogram is already in the store.\nDo you want to modify this assignment?";
const char* const kMovementCannotModify = "Movement has been applied. Cannot modify.";
// Shown once after a run over all rows, in place of the single-row message for each row with
// movement.
const char* const kMovementSomeAssignments = "Movement has been applied. Cannot modify some assignments.";
// String-table messages of the program.
const UINT kDimensionsQuestion = 52036;
const UINT kBackdateProhibited = 52084;
const UINT kBackdateQuestion = 52011;

// Midnight at the start of the current local day, the reference for comparisons by day.
CTime Today()
{
    const CTime now = CTime::GetCurrentTime();
    return CTime(now.GetYear(), now.GetMonth(), now.GetDay(), 0, 0, 0);
}

// Drops the time of day, so that 9:00 and 17:00 of one date compare equal.
CTime CalendarDay(const CTime& time) { return CTime(time.GetYear(), time.GetMonth(), time.GetDay(), 0, 0, 0); }

// False for a null value, one that is not a date, and a time of zero, so callers treat all three
// as no date given.
bool ApprovalDateOf(const CDV& date, CTime& time)
{
    return !date.IsNull() && date.GetDate(time) && time.GetTime() != 0;
}

// False as well when the running application is not a CRivletApp.
bool AutomationAllowed()
{
    auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp());
    return pApp && pApp->IsPOGAutomationAllowed();
}

}  // namespace

long CPogMaster::Get_POG_MASTER_ID(const CData* pRow) { return RowNumber(pRow, kMasterId); }

bool CPogMaster::CheckIfMovementApplied(const CData* pRow) { return RowNumber(pRow, kMovementApplied) != 0; }

bool CPogMaster::CheckIfPogApproved(const CData* pRow) { return RowNumber(pRow, kApprovalStatus) != 0; }

bool CPogMaster::CheckIfDimensionsMatch(const CData* pRow)
{
    CString key;
    key.Format("%d", static_cast<int>(Get_POG_MASTER_ID(pRow)));
    return DimensionsMatch(key, false);
}

// Started needs both an approval and an actual date that has been reached. The comparison is with
// the present moment, not the day: a date of today 0:00 has started, one of today 18:00 has not at
// noon.
bool CPogMaster::CheckIfPogStarted(const CData* pRow)
{
    CTime actual;
    if (!CheckIfPogApproved(pRow) || !RowDate(pRow, kActualStart, actual))
        return false;
    return actual <= CTime::GetCurrentTime();
}

// Compares whole days and ignores the approval status. A stored date of yesterday 23:00 is past,
// one of today 0:00 is not, and a row without a date is not past.
int CPogMaster::CheckIfPogStartDatePast(const CData* pRow)
{
    CTime actual;
    if (!RowDate(pRow, kActualStart, actual))
        return 0;
    return CalendarDay(actual) < Today() ? 1 : 0;
}

// Either date is enough: a row stored with last week's date stays backdated even when the new date
// is next week. The new date counts only while m_bApprovalDate is on, because only then does
// ApproveRow write it to the row.
bool CPogMaster::IsApprovalBackdated(const CData* pRow, const CDV& date)
{
    if (CheckIfPogStartDatePast(pRow))
        return true;
    CTime approvalDate;
    return m_bApprovalDate && ApprovalDateOf(date, approvalDate) && CalendarDay(approvalDate) < Today();
}

int CPogMaster::CheckIfStoreClosed(CData* pRow, const CDV& date)
{
    // Without a connection, or after a failed query, the store is reported as closed, so an
    // approval is refused when the closing date cannot be checked.
    if (!m_pDb)
        return 1;
    CDataDef def(nullptr, HL_STORE, ENTITY_LOCATION);
    def.SetDb(m_pDb);
    const WORD keyField = CFieldIdConv::AppField2MapField(kStoreKey, HL_STORE, ENTITY_LOCATION);
    const WORD closeField = CFieldIdConv::AppField2MapField(kCloseDate, HL_STORE, ENTITY_LOCATION);
    def.AddField(keyField);
    def.AddField(closeField);
    CCellCursor cursor(m_pDb, HL_STORE, 0);
    cursor.SetSQLFields(&def, 0, 0, 0);
    CDV store(DV_LONG);
    store.SetNum(RowNumber(pRow, kStore));
    cursor.AddWhere(keyField, &store, 1, 0, 0, 0);
    if (!OpenGuarded(cursor))
        return 1;
    // A store without a record or without a closing date counts as open.
    if (cursor.IsEOF())
        return 0;
    const CDV* pClose = cursor.GetValue(closeField);
    CTime closeDate;
    if (!pClose || pClose->IsNull() || !pClose->GetDate(closeDate))
        return 0;
    // Without a usable approval date the closing date is compared with the present moment. The
    // closing moment itself already counts as closed: closing on 10 March 0:00 refuses an approval
    // for 10 March 0:00, while one for 9 March passes.
    CTime at;
    if (!ApprovalDateOf(date, at))
        at = CTime::GetCurrentTime();
    return closeDate <= at ? 1 : 0;
}

// True means that the approval must stop, which covers missing dates as well as a real overlap;
// the message has been shown by then.
bool CPogMaster::CheckIfApprovalOverlaps(const CData* pRow, const CDV& date)
{
    CTime approvalDate;
    const bool hasDate = ApprovalDateOf(date, approvalDate);
    CTime planned;
    const bool hasPlanned = RowDate(pRow, kPlannedStart, planned);
    // With the setting off the approval writes no actual date, so there is no date to compare with
    // other rows and a planned date is all that is required.
    if (!m_bApprovalDate) {
        if (hasPlanned)
            return false;
        TableMessageBox(0x4EF60013);
        return true;
    }
    // Past this test the approval date is known to be usable, which ApproveRow relies on when it
    // later writes the date to the row.
    if (!hasDate || !hasPlanned) {
        TableMessageBox(0x4EF60013);
        return true;
    }
    CString userId;
    if (!FindApprovalOverlap(pRow, date, userId))
        return false;
    CString levelName;
    CLocationHierarchy().GetName(HL_SECTION, levelName);
    CString text;
    text.Format("%s %s scheduled \nto start on the same date.\nCannot Approve.", static_cast<LPCTSTR>(levelName),
                static_cast<LPCTSTR>(userId));
    AfxMessageBox(text, MB_OK);
    return true;
}

bool CPogMaster::FindApprovalOverlap(const CData* pRow, const CDV& date, CString& otherPogUserId)
{
    otherPogUserId.Empty();
    CTime approvalDate;
    if (!m_pDb || !ApprovalDateOf(date, approvalDate))
        return false;
    CDataDef def(m_pDb, HL_POGMASTER, kMasterEntity);
    CCellCursor cursor(m_pDb, HL_POGMASTER, 0);
    cursor.SetSQLFields(&def, 0, 0, 0);
    CDV section(DV_LONG);
    section.SetNum(RowNumber(pRow, kSection));
    cursor.AddWhere(MasterField(kSection), &section, 1, 0, 0, 0);
    CDV day(DV_DATE);
    // The time of day is removed, so the search is for the day and not for the moment passed in.
    day.SetDate(CalendarDay(approvalDate));
    cursor.AddWhere(MasterField(kActualStart), &day, 1, 0, 0, 0);
    CDV approved(DV_LONG);
    approved.SetNum(1L);
    cursor.AddWhere(MasterField(kApprovalStatus), &approved, 1, 0, 0, 0);
    CDV key(DV_LONG);
    key.SetNum(Get_POG_MASTER_ID(pRow));
    // The row's own key is excluded; otherwise approving an already approved row again for the
    // same day would collide with itself.
    cursor.AddWhere(MasterField(kMasterId), &key, 1, 0, 0, 0, "<>");
    if (!OpenGuarded(cursor))
        return false;
    if (cursor.IsEOF())
        return false;
    // The overlap is reported even when the other row has no user id; the text is then empty.
    if (const CDV* pUser = cursor.GetValue(MasterField(kPlanogramUserId)); pUser && !pUser->IsNull())
        otherPogUserId = pUser->GetString();
    return true;
}

int CPogMaster::TrackPogApprovalChange(CData* pRow, const CDV& date, int bAsk, bool bFromNow)
{
    const int leadTime = CPreference::GetSetting("POG Lead Time - Days", 0);
    const CTime today = Today();
    const CTime from = bFromNow ? CTime::GetCurrentTime() : today;
    CTime approvalDate;
    // Whole days, the fraction cut off; a missing date counts as 0 days. With bFromNow the part of
    // today already gone is lost: at 15:00 a date 8 midnights ahead is 7 days and 9 hours away and
    // gives 7, while counting from midnight gives 8.
    const long days = ApprovalDateOf(date, approvalDate) ? static_cast<long>((approvalDate - from).GetTotalSeconds() / 86400) : 0;
    int exception = 0;
    // A lead time of 0 switches the rule off. The limit itself is still an exception: with 7 days
    // set, 7 days ahead is flagged and 8 is not.
    if (leadTime != 0 && days <= leadTime) {
        exception = 1;
        if (bAsk) {
            CString text;
            text.Format("You are approving a Planogram that has less than %d days lead time.\n Do you wish to continue?",
                        leadTime);
            // The question comes before the first write, so a No leaves the row as it was.
            if (AfxMessageBox(text, MB_YESNO) != IDYES)
                return 0;
        }
    }
    // The user id is stored as a number; an id that does not begin with digits becomes 0.
    SetRowNumber(pRow, kApprovedBy, std::atol(CTsyLogon::GetUserId()));
    CDV day(DV_DATE);
    day.SetDate(today);
    SetRowValue(pRow, kApprovalDate, day);
    SetRowNumber(pRow, kApprovalException, exception);
    return 1;
}

// Counterpart of the stamps in TrackPogApprovalChange: approver and day become null, while the
// exception flag becomes 0. The actual start date is not touched.
void CPogMaster::ClearApprovalStamps(CData* pRow)
{
    SetRowNull(pRow, kApprovedBy);
    CDV noDate(DV_DATE);
    noDate.SetNull();
    SetRowValue(pRow, kApprovalDate, noDate);
    SetRowNumber(pRow, kApprovalException, 0);
}

int CPogMaster::SaveApproval(CData* pRow, bool bApproved, bool bMarkWhenMapped)
{
    SetRowNumber(pRow, kApprovalStatus, bApproved ? 1 : 0);
    // With bMarkWhenMapped a mapped field is enough and the automation setting is not asked;
    // without it only the setting decides.
    if (bMarkWhenMapped ? MasterField(kAutoApproved) != 0 : AutomationAllowed())
        SetRowNumber(pRow, kAutoApproved, bApproved ? 1 : 0);
    pRow->MarkModified();
    CDataSaver saver(m_pDb, pRow);
    // The cascade must follow a successful save, since it passes on the new status. After a failed
    // save the row in memory keeps the changed values, so the caller should not treat it as the
    // stored state.
    if (!saver.Save(pRow, 1, 7)) {
        AfxMessageBox(saver.GetLastError(), MB_OK);
        return 0;
    }
    CMainFrame::CascadeApprove(Get_POG_MASTER_ID(pRow), bApproved);
    return 1;
}

CPogMaster::RowOutcome CPogMaster::SaveApprovalChange(CData* pRow, bool bApproved)
{
    return SaveApproval(pRow, bApproved, false) ? RowOutcome::done : RowOutcome::stopped;
}

// Runs the checks from refusals to questions and writes to the row only after the last of them, so
// each early return leaves it unchanged. The outcome tells ApproveAll how to go on: stopped and
// movement concern this row alone, endAll ends the whole run. With bAll the questions are still
// asked for each row; only the movement message is held back.
CPogMaster::RowOutcome CPogMaster::ApproveRow(CData* pRow, const CDV& date, bool bAll)
{
    if (!CheckIfDimensionsMatch(pRow) && AfxMessageBox(kDimensionsQuestion, MB_YESNO | MB_ICONWARNING) != IDYES)
        return RowOutcome::stopped;
    if (CheckIfStoreClosed(pRow, date)) {
        AfxMessageBox("Assignments to closed stores cannot be approved.", MB_OK | MB_ICONINFORMATION);
        return RowOutcome::stopped;
    }
    if (CheckIfMovementApplied(pRow)) {
        if (!bAll)
            AfxMessageBox(kMovementCannotModify, MB_OK);
        return RowOutcome::movement;
    }
    if (CheckIfApprovalOverlaps(pRow, date))
        return RowOutcome::stopped;
    if (CheckIfPogStarted(pRow) && AfxMessageBox(kAlreadyInStore, MB_YESNO) != IDYES)
        return RowOutcome::stopped;
    if (CheckIfPogApproved(pRow) &&
        AfxMessageBox("The Planogram is already approved for the store.\nDo you want to modify this assignment?",
                      MB_YESNO) != IDYES)
        return RowOutcome::stopped;
    // Must run before the actual start is overwritten below, because it also looks at the stored
    // date.
    if (IsApprovalBackdated(pRow, date)) {
        if (CPreference::GetSetting("PROHIBIT_BACKDATE_POGASSIGN", 0)) {
            AfxMessageBox(kBackdateProhibited, MB_OK);
            // A backdating refusal ends the run over all rows, unlike the other refusals.
            return RowOutcome::endAll;
        }
        if (AfxMessageBox(kBackdateQuestion, MB_YESNO) != IDYES)
            return RowOutcome::endAll;
        // The user has just confirmed a past date, so the lead time question is left out; without
        // it the call returns 1 and the result needs no test. The exception flag is still set by
        // the rule.
        TrackPogApprovalChange(pRow, date, 0);
    } else if (!TrackPogApprovalChange(pRow, date, 1)) {
        return RowOutcome::stopped;
    }
    // The overlap check has already turned away a missing date in this mode, so no null is written
    // here.
    if (m_bApprovalDate)
        SetRowValue(pRow, kActualStart, date);
    return SaveApprovalChange(pRow, true);
}

// Needs fewer checks than an approval: only movement refuses, and a planogram that has started
// asks first. It does not return endAll, so UnApproveAll goes through all its rows.
CPogMaster::RowOutcome CPogMaster::UnApproveRow(CData* pRow, bool bAll)
{
    if (CheckIfMovementApplied(pRow)) {
        if (!bAll)
            AfxMessageBox(kMovementCannotModify, MB_OK);
        return RowOutcome::movement;
    }
    if (CheckIfPogStarted(pRow) && AfxMessageBox(kAlreadyInStore, MB_YESNO) != IDYES)
        return RowOutcome::stopped;
    ClearApprovalStamps(pRow);
    return SaveApprovalChange(pRow, false);
}

// A null pDate selects the removal of the approval. Only the first selected row is handled, even
// if several match, and a selection without rows gives 0.
int CPogMaster::ApproveFirstRow(const std::vector<std::pair<WORD, long>>& fieldValues, const CDV* pDate)
{
    CDataDef def(m_pDb, HL_POGMASTER, kMasterEntity);
    std::vector<std::unique_ptr<CData>> rows;
    if (!SelectRows(fieldValues, def, rows) || rows.empty())
        return 0;
    const RowOutcome outcome = pDate ? ApproveRow(rows.front().get(), *pDate, false) : UnApproveRow(rows.front().get(), false);
    return outcome == RowOutcome::done ? 1 : 0;
}

int CPogMaster::Approve(long planogramId, long sectionId, const CDV& date)
{
    return ApproveFirstRow({{kPlanogram, planogramId}, {kSection, sectionId}}, &date);
}

int CPogMaster::ApproveAssignment(long masterId, const CDV& date)
{
    return ApproveFirstRow({{kMasterId, masterId}}, &date);
}

// Each row is saved on its own, and nothing here takes back earlier rows when a later one fails.
// With three rows of which the second has movement, the first and third can be approved, the
// message appears once and the result is 0. A planogram without rows gives 1.
int CPogMaster::ApproveAll(long planogramId, const CDV& date)
{
    CDataDef def(m_pDb, HL_POGMASTER, kMasterEntity);
    std::vector<std::unique_ptr<CData>> rows;
    if (!SelectRows({{kPlanogram, planogramId}}, def, rows))
        return 0;
    int result = 1;
    bool movement = false;
    for (const auto& row : rows) {
        switch (ApproveRow(row.get(), date, true)) {
        case RowOutcome::done:
            break;
        case RowOutcome::movement:
            movement = true;
            result = 0;
            break;
        case RowOutcome::stopped:
            result = 0;
            break;
        case RowOutcome::endAll:
            // Leaves at once, so the remaining rows are not tried and the movement message is not
            // shown, even if an earlier row had movement.
            return 0;
        }
    }
    if (movement)
        AfxMessageBox(kMovementSomeAssignments, MB_OK);
    return result;
}

int CPogMaster::UnApprove(long planogramId, long sectionId)
{
    return ApproveFirstRow({{kPlanogram, planogramId}, {kSection, sectionId}}, nullptr);
}

int CPogMaster::UnApproveAssignment(long masterId)
{
    return ApproveFirstRow({{kMasterId, masterId}}, nullptr);
}

int CPogMaster::UnApproveAll(long planogramId)
{
    CDataDef def(m_pDb, HL_POGMASTER, kMasterEntity);
    std::vector<std::unique_ptr<CData>> rows;
    if (!SelectRows({{kPlanogram, planogramId}}, def, rows))
        return 0;
    int result = 1;
    bool movement = false;
    for (const auto& row : rows) {
        const RowOutcome outcome = UnApproveRow(row.get(), true);
        movement = movement || outcome == RowOutcome::movement;
        // One row that was not done makes the result 0, but the loop goes on, so the other rows
        // still lose their approval.
        if (outcome != RowOutcome::done)
            result = 0;
    }
    if (movement)
        AfxMessageBox(kMovementSomeAssignments, MB_OK);
    return result;
}
