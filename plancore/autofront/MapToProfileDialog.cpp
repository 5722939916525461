#include "autofront/MapToProfileDialog.h"

#include "PlancoreModule.h"
#include "shell/DbWinApp.h"

#include "LorvantiDb.h"
#include "QueryRows.h"
#include "SqlLiteral.h"

#include "afxdb.h"

#include <cstdlib>

namespace {

const UINT kBptName = 539;
const UINT kProfileMissing = 55145;

CLorvantiDb* MapProfileDb()
{
    auto* pApp = dynamic_cast<CDbWinApp*>(AfxGetApp());
    return pApp ? pApp->GetLorvantiDb() : nullptr;
}

}  // namespace

BEGIN_MESSAGE_MAP(CMapToProfileDialog, CDialog)
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CMapToProfileDialog::CMapToProfileDialog(CArray<int, int>* pBptIds, const CString& bptName, int write, CWnd* pParent)
    : CDialog(IDD, pParent), m_pDb(MapProfileDb()), m_pBptIds(pBptIds), m_strBptName(bptName), m_bWrite(write)
{
}

BOOL CMapToProfileDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER;
    m_ctlProfiles.Create(style, style, CRect(100, 65, 300, 160), this, 0);
    SetDlgItemText(kBptName, m_strBptName);
    try {
        FillProfilesComboBox();
    } catch (CException* e) {
        e->ReportError();
        e->Delete();
        EndDialog(IDCANCEL);
        return TRUE;
    }
    if (m_ctlProfiles.GetCount() == 0) {
        AfxMessageBox("There are no profiles in the database");
        EndDialog(IDCANCEL);
    }
    return TRUE;
}

void CMapToProfileDialog::FillProfilesComboBox()
{
    if (!m_pDb)
        return;
    ForEachQueryRow(m_pDb,
                    "SELECT profile_id, profile_name FROM tsydata.GA_Profile WHERE plan_type_id = 0 ORDER BY "
                    "profile_name",
                    2, [this](const CStringArray& row) {
                        const int item = m_ctlProfiles.AddString(row[1]);
                        m_ctlProfiles.SetItemData(item, static_cast<DWORD_PTR>(std::atoi(row[0])));
                    });
    if (m_ctlProfiles.GetCount() > 0) {
        m_ctlProfiles.SetCurSel(0);
        CString first;
        m_ctlProfiles.GetLBText(0, first);
        m_ctlProfiles.GetEdit().SetWindowText(first);
    }
}

BOOL CMapToProfileDialog::IsSelectedProfileExists()
{
    const int sel = m_ctlProfiles.GetCurSel();
    if (sel < 0 || !m_pDb)
        return FALSE;
    CString typed;
    m_ctlProfiles.GetWindowText(typed);
    CString sql;
    sql.Format("SELECT count(*) FROM tsydata.GA_Profile WHERE profile_id = %d AND profile_name = %s",
               static_cast<int>(m_ctlProfiles.GetItemData(sel)), static_cast<LPCTSTR>(CSqlLiteral::Text(typed)));
    int found = 0;
    ForEachQueryRow(m_pDb, sql, 1, [&found](const CStringArray& row) { found = std::atoi(row[0]); });
    return found > 0;
}

int CMapToProfileDialog::IsProfileValid(int profileId)
{
    CString sql;
    sql.Format("SELECT count(*) FROM tsydata.GA_Objective_item WHERE profile_id = %d", profileId);
    int objectives = 0;
    if (m_pDb)
        ForEachQueryRow(m_pDb, sql, 1, [&objectives](const CStringArray& row) { objectives = std::atoi(row[0]); });
    return objectives > 0 ? 0 : 3;
}

void CMapToProfileDialog::MapBPTsToProfile(int profileId)
{
    if (!m_bWrite || !m_pDb || !m_pBptIds || m_pBptIds->IsEmpty())
        return;
    CString ids;
    for (INT_PTR i = 0; i < m_pBptIds->GetSize(); ++i) {
        CString id;
        id.Format(i ? ",%d" : "%d", m_pBptIds->GetAt(i));
        ids += id;
    }
    CString sql;
    sql.Format("UPDATE tsydata.bpt_mast SET profile_id = %d WHERE lv7loc_id IN (%s)", profileId,
               static_cast<LPCTSTR>(ids));
    m_pDb->ExecuteSQL(sql);
}

void CMapToProfileDialog::OnOK()
{
    if (!IsSelectedProfileExists()) {
        AfxMessageBox(ResourceText(kProfileMissing));
        return;
    }
    const int sel = m_ctlProfiles.GetCurSel();
    const int id = static_cast<int>(m_ctlProfiles.GetItemData(sel));
    CString name;
    m_ctlProfiles.GetLBText(sel, name);
    if (IsProfileValid(id) == 3) {
        CString message;
        message.Format("There are no records in GA_Objective_item table for the profile %s -- %d",
                       static_cast<LPCTSTR>(name), id);
        AfxMessageBox(message);
        return;
    }
    try {
        MapBPTsToProfile(id);
    } catch (CException* e) {
        e->ReportError();
        e->Delete();
        EndDialog(IDCANCEL);
        return;
    }
    m_nProfileId = id;
    EndDialog(IDOK);
}

void CMapToProfileDialog::OnLButtonDown(UINT nFlags, CPoint point)
{
    SetFocus();
    CDialog::OnLButtonDown(nFlags, point);
}
