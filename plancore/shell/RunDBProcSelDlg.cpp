/*
 * Turns the choices made on the wizard's earlier pages into database rows and, in mode 1, runs the
 * cycle's procedures while the user waits. OnInitDialog sets the connection and the mode that the
 * other handlers depend on. Finish calls SaveCycle first, and only a committed save leads on to
 * RunProcedures, which walks kProcedures in order through RunOne. A negative result travels as a
 * thrown CString up to RunProcedures, which stops there and reports it. Saving uses the
 * application's connection, while the procedures run over one opened for that run.
 */
#include "shell/RunDBProcSelDlg.h"

#include "shell/DbWinApp.h"

#include "autofront/CycleWizardPages.h"

#include "ExecStoreProc.h"
#include "LorvantiDb.h"
#include "SqlLiteral.h"

#include "Preference.h"
#include "TsyLogon.h"

#include "afxdb.h"
#include "afxres.h"

#include <algorithm>
#include <string>

IMPLEMENT_DYNCREATE(CRunDBProcSelDlg, CPropertyPage)

namespace {

constexpr UINT kGroupBox = 576;
constexpr LPCTSTR kCaption = "Setup Automation Cycle";

// The procedures in the order they run, each with its check box.
struct CycleProcedure {
    UINT nCheckBox;
    LPCTSTR pszName;
    // Null marks the step that goes through AssortCompare, whose method takes an argument and so
    // does not fit this pointer type.
    long (CExecStoreProc::*pfnRun)();
};

long AssortCompare(CExecStoreProc& runner)
{
    long rows = 0;  // not used further
    return runner.execsp_AssortCompare(&rows);
}

const CycleProcedure kProcedures[] = {
    {556, "Compare Master Assortments", nullptr},
    {554, "Initialize auto results", &CExecStoreProc::execsp_InitAutoOutcome},
    {755, "Select Best KPI Profile", &CExecStoreProc::execsp_BestKPIProfile},
    {555, "Calculate Recommended Facings", &CExecStoreProc::execsp_CalcRecFacings},
    {557, "Compare Current vs. Previous", &CExecStoreProc::execsp_Compare},
};

// A wide copy of a logon value that is wiped when it goes.
struct WideSecret {
    std::wstring text;
    // From UTF-8; a malformed byte is taken as it stands.
    explicit WideSecret(const CString& value)
    {
        const auto* p = reinterpret_cast<const unsigned char*>(static_cast<LPCTSTR>(value));
        while (p && *p) {
            // The lead byte gives the number of continuation bytes, and the mask keeps its payload
            // bits. The bytes C3 A9 give extra 1 and C3 & 1F = 3, then 3 << 6 | 29 = E9, which is
            // é.
            const int extra = *p >= 0xF0 ? 3 : *p >= 0xE0 ? 2 : *p >= 0xC0 ? 1 : 0;
            unsigned long c = extra ? (*p & (0x3F >> extra)) : *p;
            int n = 0;
            // The terminating zero fails the continuation test, so a sequence cut short does not
            // read past the end of the string.
            while (n < extra && (p[n + 1] & 0xC0) == 0x80) {
                c = (c << 6) | (p[n + 1] & 0x3F);
                ++n;
            }
            if (n < extra)
                c = *p;
            text += static_cast<wchar_t>(c);
            p += 1 + n;
        }
    }
    ~WideSecret() { std::fill(text.begin(), text.end(), L'\0'); }
};

template <class Page>
Page* FindPage(CPropertySheet* pSheet)
{
    for (int i = 0; pSheet && i < pSheet->GetPageCount(); ++i)
        if (auto* pPage = dynamic_cast<Page*>(pSheet->GetPage(i)))
            return pPage;
    return nullptr;
}

CString Filled(UINT nID, const CString& text)
{
    // The string resource serves as the format, so it must hold one string placeholder. The text
    // is passed as an argument, so percent signs in it print as they are.
    CString format;
    format.LoadString(nID);
    CString message;
    message.Format(format, static_cast<LPCTSTR>(text));
    return message;
}

}  // namespace

CRunDBProcSelDlg::CRunDBProcSelDlg() : CPropertyPage(491) {}

BOOL CRunDBProcSelDlg::OnInitDialog()
{
    try {
        CPropertyPage::OnInitDialog();
        auto* pApp = dynamic_cast<CDbWinApp*>(AfxGetApp());
        m_pDatabase = pApp ? pApp->GetLorvantiDb() : nullptr;
        m_nProcMode = CPreference::GetSetting("AUTO_CYCLE_PROC_MODE", 0);
        // The boxes only show progress: they are disabled here and ticked from RunOne, not by the
        // user.
        for (const auto& proc : kProcedures)
            if (CWnd* pBox = GetDlgItem(proc.nCheckBox))
                pBox->EnableWindow(FALSE);
    } catch (...) {
        return FALSE;
    }
    return TRUE;
}

BOOL CRunDBProcSelDlg::OnSetActive()
{
    const BOOL result = CPropertyPage::OnSetActive();
    if (CPropertySheet* pSheet = GetSheet())
        pSheet->SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
    CString text;
    if (m_nProcMode == 0)
        text.LoadString(51854);
    else if (m_nProcMode == 1)
        text.LoadString(51855);
    if (m_nProcMode == 0 || m_nProcMode == 1)
        SetDlgItemText(kGroupBox, text);
    return result;
}

LRESULT CRunDBProcSelDlg::OnWizardBack()
{
    auto* pVersions = FindPage<CMastAsstVerSelDlg>(GetSheet());
    // -1 keeps the wizard on this page; 0 lets it go to the previous one.
    if (!pVersions)
        return -1;
    pVersions->m_nCameBack = 1;
    return 0;
}

BOOL CRunDBProcSelDlg::OnQueryCancel()
{
    if (m_nProcMode == 1 && m_bRunning)
        return FALSE;
    return CPropertyPage::OnQueryCancel();
}

BOOL CRunDBProcSelDlg::OnWizardFinish()
{
    CWaitCursor wait;
    if (SaveCycle() && m_nProcMode == 1) {
        CString running;
        running.LoadString(51856);
        SetDlgItemText(kGroupBox, running);
        if (CPropertySheet* pSheet = GetSheet()) {
            if (CWnd* pBack = pSheet->GetDlgItem(ID_WIZBACK))
                pBack->EnableWindow(FALSE);
            if (CWnd* pCancel = pSheet->GetDlgItem(IDCANCEL))
                pCancel->EnableWindow(FALSE);
        }
        RunProcedures();
        // RunProcedures clears the flag on its own failure paths but returns with it still set
        // after a full run.
        m_bRunning = 0;
    }
    return TRUE;
}

BOOL CRunDBProcSelDlg::SaveCycle()
{
    auto* pPeriod = FindPage<CBusiPeriodSelDlg>(GetSheet());
    auto* pVersions = FindPage<CMastAsstVerSelDlg>(GetSheet());
    if (!pPeriod || !pVersions || !m_pDatabase)
        return FALSE;
    CString failure;
    bool begun = false;
    try {
        // Without a transaction the statements would each commit on their own.
        begun = m_pDatabase->BeginTrans() != FALSE;
        if (!begun) {
            failure = "The transaction could not be started.";
        } else {
            // Only a new cycle rewrites the configuration; otherwise period and layer stay as they
            // are, while the assortment pairs are still replaced below.
            if (pPeriod->m_nNewCycle == 1)
                m_pDatabase->ExecuteSQL("UPDATE tsyapp.tess_config SET auto_cycle_init = " + CSqlLiteral::Number(1L) +
                                        " ,auto_cycle_period = " +
                                        CSqlLiteral::Number(pPeriod->m_stBusiPeriod.nPeriodId) +
                                        " ,auto_cycle_layer = " +
                                        CSqlLiteral::Number(static_cast<long>(pPeriod->m_nLayerId)));
            // The old pairs go first, within the transaction, so a failed insert brings them back
            // at rollback.
            m_pDatabase->ExecuteSQL("DELETE from tsydata.auto_cycle_asst");
            for (POSITION pos = pVersions->m_VersionList.GetHeadPosition(); pos;) {
                const stVersionList& pair = pVersions->m_VersionList.GetNext(pos);
                const CString current = CSqlLiteral::Number(pair.nCurrAssortmentId);
                m_pDatabase->ExecuteSQL("insert into tsydata.auto_cycle_asst ( curr_assortment_id, prev_assortment_id )"
                                        "  VALUES ( " + current + ", " +
                                        CSqlLiteral::Number(pair.nPrevAssortmentId) + ") ");
                // The plan of the pair's current assortment becomes active.
                m_pDatabase->ExecuteSQL(CLorvantiDb::UpdateFromJoin(
                    "M", "M.spx_status = 'A'", "tsydata.lv9spx_mast M, tsydata.auto_cycle_asst C",
                    "M.assortment_id = C.curr_assortment_id AND C.curr_assortment_id = " + current));
            }
            if (!m_pDatabase->CommitTrans())
                failure = "The transaction could not be committed.";
            else
                return TRUE;
        }
    } catch (CDBException* e) {
        failure = e->m_strError;
        e->Delete();
        if (begun)
            m_pDatabase->Rollback();
    }
    MessageBox(Filled(51860, failure), kCaption, MB_OK | MB_ICONERROR);
    return FALSE;
}

// nProc has to be a valid index of kProcedures, 0 to 4. A negative result is a failure and is
// thrown as text; zero and positive results count as success. A return of -1 from entry 1 reads
// "Initialize auto results ended with -1."
void CRunDBProcSelDlg::RunOne(CExecStoreProc& runner, int nProc)
{
    const CycleProcedure& proc = kProcedures[nProc];
    const long result = proc.pfnRun ? (runner.*proc.pfnRun)() : AssortCompare(runner);
    if (result < 0) {
        CString description;
        description.Format("%s ended with %ld.", proc.pszName, result);
        throw description;
    }
    if (CWnd* pBox = GetDlgItem(proc.nCheckBox)) {
        pBox->ShowWindow(SW_SHOW);
        pBox->EnableWindow(FALSE);
        CheckDlgButton(proc.nCheckBox, BST_CHECKED);
    }
}

BOOL CRunDBProcSelDlg::RunProcedures()
{
    CExecStoreProc runner;
    {
        // The wide copies live only in this block, so they are gone before the first procedure
        // starts.
        const WideSecret dsn(CTsyLogon::GetDSN());
        const WideSecret user(CTsyLogon::GetLogUser());
        const WideSecret password(CTsyLogon::GetLogPass());
        if (runner.ConnectDB(dsn.text.c_str(), user.text.c_str(), password.text.c_str()) < 0) {
            CString failure;
            failure.Format("The procedures could not connect to data source %s.",
                           static_cast<LPCTSTR>(CTsyLogon::GetDSN()));
            ReportRunFailure(failure);
            return FALSE;
        }
    }
    try {
        // Set only once connected, so the failed connection above has no flag to clear.
        m_bRunning = 1;
        for (int i = 0; i < static_cast<int>(std::size(kProcedures)); ++i)
            RunOne(runner, i);
        // Reached only when all five procedures returned without a failure; a throw from RunOne
        // skips this call and the remaining procedures.
        if (runner.ResetAutoCycleInitFlag() < 0)
            throw CString("Resetting the cycle's start flag failed.");
    } catch (const _com_error& e) {
        m_bRunning = 0;
        ReportRunFailure(CString(static_cast<const char*>(e.Description())));
        return FALSE;
    } catch (const CString& description) {
        m_bRunning = 0;
        ReportRunFailure(description);
        return FALSE;
    }
    return TRUE;
}

void CRunDBProcSelDlg::ReportRunFailure(const CString& description)
{
    MessageBox(Filled(51857, description), kCaption, MB_OK | MB_ICONERROR);
}
