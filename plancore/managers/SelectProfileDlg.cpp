/*
 * Fills a combo box with automation profiles read from the database, preselects one and hands back
 * the id of the entry chosen. OnInitDialog drives the work: the base call binds m_ctlProfiles
 * through DoDataExchange, then FillProfilesComboBox queries the rows, and a failed query or an
 * empty list ends the dialog with IDCANCEL. m_lProfileId carries the preselected id in and, once
 * OnOK accepts an entry, the chosen id out.
 */
#include "managers/SelectProfileDlg.h"

#include "PlancoreModule.h"
#include "shell/DbWinApp.h"

#include "LorvantiDb.h"

#include "afxdb.h"

#include <cstdlib>

namespace {

constexpr int kProfiles = 735;
constexpr UINT kUseBptProfile = 121;  // "<Use Profile from BPT>"
constexpr UINT kNoProfiles = 22230;   // "No automation profiles have been defined. ..."

}  // namespace

CSelectProfileDlg::CSelectProfileDlg(long lProfileId, int bUseBpt, CWnd* pParent)
    : CDialog(IDD, pParent), m_lProfileId(lProfileId), m_bUseBpt(bUseBpt)
{
}

void CSelectProfileDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kProfiles, m_ctlProfiles);
}

void CSelectProfileDlg::FillProfilesComboBox()
{
    // The entry carries -1 as its item data, so OnOK hands it back by the same path as a real
    // profile id.
    if (m_bUseBpt)
        m_ctlProfiles.SetItemData(m_ctlProfiles.AddString(ResourceText(kUseBptProfile)), static_cast<DWORD_PTR>(-1));
    auto* pApp = dynamic_cast<CDbWinApp*>(AfxGetApp());
    CLorvantiDb* pDb = pApp ? pApp->GetLorvantiDb() : nullptr;
    if (pDb) {
        CString sql;
        sql.Format("SELECT profile_id, profile_name FROM tsydata.GA_Profile  Where plan_type_id = %d Order by "
                   "profile_name",
                   0);
        CLorvantiDb::SaveSQL(sql);
        CRecordset rs(pDb);
        rs.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            CString id, name;
            rs.GetFieldValue(short(0), id);
            rs.GetFieldValue(short(1), name);
            const long profileId = std::strtol(id, nullptr, 10);
            const int index = m_ctlProfiles.AddString(name);
            m_ctlProfiles.SetItemData(index, static_cast<DWORD_PTR>(profileId));
            if (profileId == m_lProfileId)
                m_ctlProfiles.SetCurSel(index);
        }
        rs.Close();
    }
    if (m_lProfileId == -1)
        m_ctlProfiles.SetCurSel(0);
}

BOOL CSelectProfileDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    try {
        FillProfilesComboBox();
    } catch (CDBException* e) {
        e->ReportError();
        e->Delete();
        EndDialog(IDCANCEL);
        return FALSE;
    }
    // The BPT entry is no profile, so a list that holds nothing else counts as empty: 1 entry with
    // m_bUseBpt set, 0 without. Having no database leads here too.
    if (m_ctlProfiles.GetCount() == (m_bUseBpt ? 1 : 0)) {
        AfxMessageBox(ResourceText(kNoProfiles), MB_OK);
        EndDialog(IDCANCEL);
        return FALSE;
    }
    m_ctlProfiles.SetFocus();
    // FALSE tells the framework that the focus has already been set.
    return FALSE;
}

void CSelectProfileDlg::OnOK()
{
    // A preselected profile that is no longer offered leaves nothing chosen: OK then waits for
    // a choice rather than handing back a profile the planner never picked.
    const int index = m_ctlProfiles.GetCurSel();
    if (index == CB_ERR) {
        MessageBeep(MB_OK);
        m_ctlProfiles.SetFocus();
        return;
    }
    m_lProfileId = static_cast<long>(m_ctlProfiles.GetItemData(index));
    EndDialog(IDOK);
}
