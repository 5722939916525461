// The planogram commands of the planogram lists that act on planogram ids: the copy options,
// whether a planogram opens read-only, and the financial roll records.
#include "managers/PogBaseView.h"

#include "lifecycle/PogMaster.h"
#include "shell/MainFrame.h"
#include "shell/OdbcValues.h"
#include "shell/RivletApp.h"

#include "PlancoreModule.h"

#include "Cube.h"
#include "CubeCell.h"
#include "CubeDoc.h"
#include "EntityBits.h"

#include "AppOptions.h"
#include "LorvantiDb.h"

#include "TSAccess.h"

#include "afxdb.h"

namespace {

constexpr UINT kApprovedOpenQuestion = 55157;
constexpr UINT kAssignedOpenQuestion = 55158;
constexpr char kRollRecordsFailed[] = "Problem executing procedure to generate roll records for planogram.\n%s";

// hstmt may be SQL_NULL_HSTMT when the failure came before a statement existed. A statement passed
// in must still be allocated, because the ODBC diagnostics are read from it here.
void ShowRollRecordsFailure(CLorvantiDb* pDb, SQLHSTMT hstmt)
{
    CString text;
    text.Format(kRollRecordsFailed, static_cast<LPCTSTR>(OdbcDiagnosticText(pDb, hstmt)));
    AfxMessageBox(text, MB_OK);
}

}  // namespace

// This flag belongs to the view and OnCopyPog hands it to AddObject. The assignments option below
// is kept in CAppOptions instead, so it is not tied to one list.
void CPogBaseView::OnIncludeProducts() { m_bIncludeProducts = !m_bIncludeProducts; }

void CPogBaseView::OnIncludeAssignments() { CAppOptions::SetIncludeAssignments(!CAppOptions::IncludeAssignmentsOn()); }

int CPogBaseView::IsPogReadOnly(long lPogId)
{
    auto* pMain = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    if (pMain && pMain->GetAccess() && pMain->GetAccess()->GetModuleRights(7, CTSAccess::RIGHT_EDIT))
        return 1;
    CPogMaster master;
    return master.IsReadOnly(lPogId);
}

// FALSE means that no statement could be obtained at all, which would hold for the next planogram
// too. A failed bind or call is shown to the user but still returns TRUE, so a caller that works
// through several ids goes on.
BOOL CPogBaseView::GenerateRollRecords(long lPogId)
{
    if (!m_pDb || !m_pDb->IsOpen()) {
        ShowRollRecordsFailure(m_pDb, SQL_NULL_HSTMT);
        return FALSE;
    }
    SQLHSTMT hstmt = SQL_NULL_HSTMT;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, m_pDb->m_hdbc, &hstmt))) {
        ShowRollRecordsFailure(m_pDb, SQL_NULL_HSTMT);
        return FALSE;
    }
    // SQLBindParameter keeps the addresses of id and length, and the driver reads them during
    // SQLExecDirect. Both therefore have to stay in scope until the call has run.
    SQLINTEGER id = static_cast<SQLINTEGER>(lPogId);
    SQLLEN length = 0;
    if (!SQL_SUCCEEDED(
            SQLBindParameter(hstmt, 1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &id, 0, &length))) {
        ShowRollRecordsFailure(m_pDb, hstmt);
    } else {
        static const char kCall[] = "{ call tsydata.p_pog_analyzer(?)}";
        CLorvantiDb::SaveSQL(kCall);
        if (!SQL_SUCCEEDED(SQLExecDirect(hstmt, reinterpret_cast<SQLCHAR*>(const_cast<char*>(kCall)), SQL_NTS)))
            ShowRollRecordsFailure(m_pDb, hstmt);
    }
    // Freed on the bind failure path as well, and after the diagnostics were read from the handle.
    SQLFreeHandle(SQL_HANDLE_STMT, hstmt);
    return TRUE;
}

// Stops at the first id for which no statement could be obtained, so that a lost connection gives
// one message instead of one for each planogram.
void CPogBaseView::GenerateFinancials(const std::vector<long>& pogIds)
{
    for (long id : pogIds) {
        if (!GenerateRollRecords(id))
            break;
    }
}

void CPogBaseView::OpenPlanogramOfCell(const CCubeCell* pCell)
{
    if (pCell)
        OpenPlanogramOfCell(pCell, pCell->GetLongValue(1, 0, HL_SECTION));
}

void CPogBaseView::OpenPlanogramOfCell(const CCubeCell* pCell, long id)
{
    OpenPlanogramOfCell(pCell, id, m_bBptMode, m_bFixtureTypeMode, m_bMaintenanceMode);
}

// Does nothing without a cell, the application or a positive id. The modes are parameters so that
// a caller can open a planogram without regard to the view's own mode, as OpenPlanogramById does.
void CPogBaseView::OpenPlanogramOfCell(const CCubeCell* pCell, long id, BOOL bBptMode, BOOL bFixtureTypeMode,
                                       BOOL bMaintenanceMode)
{
    auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp());
    if (!pCell || !pApp || id <= 0)
        return;
    int readOnly = IsPogReadOnly(id);
    CPogMaster master;
    // Asked for an editable planogram in the plain list only. Approved is tested before assigned,
    // so a planogram that is both gets one question, the approved one; any answer but Yes leaves
    // it closed.
    if (!readOnly && !bBptMode && !bFixtureTypeMode && !bMaintenanceMode) {
        const UINT question = master.IsApproved(id)   ? kApprovedOpenQuestion
                              : master.IsAssigned(id) ? kAssignedOpenQuestion
                                                      : 0;
        if (question && AfxMessageBox(ResourceText(question), MB_YESNO) != IDYES)
            return;
    }
    // For type "L" the master is asked; for other types field 313 of the cell itself decides.
    const bool autoSplit = pCell->GetStringValue(903, 0, HL_SECTION) == "L" ? master.IsAutoSplit(id) != 0
                                                                            : pCell->GetLongValue(313, 0, HL_SECTION) != 0;
    if (autoSplit)
        readOnly = 1;
    // The two special layouts are loaded with 0 and ignore readOnly. It counts only in the last
    // branch, which also puts an entry such as "A100 3" in the recent list.
    if (bBptMode) {
        pApp->LoadPlanogram(id, 0, TSWA_BPT_LAYOUT);
    } else if (bFixtureTypeMode) {
        pApp->LoadPlanogram(id, 0, TSWA_FIXT_ASSEMB_LAYOUT);
    } else {
        CString recent;
        recent.Format("%s %d", static_cast<LPCTSTR>(pCell->GetStringValue(67, 0, HL_SECTION)),
                      static_cast<int>(pCell->GetLongValue(2, 0, HL_SECTION)));
        pApp->AddToRecentFileList(recent);
        pApp->LoadPlanogram(id, readOnly, TSWA_LAYOUT);
    }
}

// Loads the cell by its key from the global document's section cube, so the planogram need not be
// in this list. With all three modes FALSE the ordinary layout and its questions apply.
void CPogBaseView::OpenPlanogramById(long id)
{
    auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp());
    CCubeDoc* pDoc = pApp ? pApp->GetGlobalDocument() : nullptr;
    CCube* pCube = pDoc ? pDoc->GetCube(HL_SECTION) : nullptr;
    if (!pCube || id <= 0)
        return;
    CString key;
    key.Format("%ld", id);
    const CCubeCell* pCell = pCube->LoadMasterCell(ENTITY_LOCATION, key, static_cast<KEYSEARCH>(0));
    OpenPlanogramOfCell(pCell, id, FALSE, FALSE, FALSE);
}
