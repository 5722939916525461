/*
 * Asks for the name and owner scope under which a set is to be saved. The constructor copies the
 * existing names, OnInitDialog offers them along with the scopes the logon may use, and OnOK
 * checks the entry before storing it in the members. The dialog itself writes nothing to the
 * database.
 */
#include "CfgSetSaveAsDlg.h"
#include "CfgSet.h"
#include "OwnerRights.h"

namespace {

// The library's own resources (the dialog, its texts) join the chain once.
void JoinSetVaultResources()
{
    static bool joined = false;
    if (joined)
        return;
    // The flag is set once the module is found, so a failed lookup is repeated for the next
    // dialog.
    if (HINSTANCE module = ::GetModuleHandle("setvault.DLL")) {
        AfxAddResourceModule(module, module);
        joined = true;
    }
}

}  // namespace

CCfgSetSaveAsDlg::CCfgSetSaveAsDlg(const CString& name, const CStringList& existingNames, const CString& caption,
                                   CWnd* pParent)
    : CDialog(IDD, pParent), m_strName(name), m_strCaption(caption)
{
    // Has to happen before the dialog is shown, since its template is loaded at that point.
    JoinSetVaultResources();
    for (POSITION pos = existingNames.GetHeadPosition(); pos;)
        m_existingNames.AddTail(existingNames.GetNext(pos));
}

void CCfgSetSaveAsDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CFGSET_NAME, m_names);
}

BOOL CCfgSetSaveAsDlg::OnInitDialog()
{
    // The base call runs the data exchange that attaches m_names; the list cannot be filled before
    // it.
    CDialog::OnInitDialog();
    if (!m_strCaption.IsEmpty())
        SetWindowText(m_strCaption);
    for (POSITION pos = m_existingNames.GetHeadPosition(); pos;)
        m_names.AddString(m_existingNames.GetNext(pos));
    m_names.SetWindowText(m_strName);
    // Group and Global need the logon's right; without it the user's own scope is offered.
    GetDlgItem(IDC_CFGSET_GROUP)->EnableWindow(MayChangeOwnerScope(2));
    GetDlgItem(IDC_CFGSET_GLOBAL)->EnableWindow(MayChangeOwnerScope(3));
    if (!MayChangeOwnerScope(m_nPrivs))
        m_nPrivs = 1;
    // Relies on consecutive button ids: scope 1 selects the user button and scope 3 the one two
    // ids further.
    CheckRadioButton(IDC_CFGSET_USER, IDC_CFGSET_GLOBAL, IDC_CFGSET_USER + m_nPrivs - 1);
    return TRUE;
}

void CCfgSetSaveAsDlg::OnOK()
{
    CString name;
    GetDlgItem(IDC_CFGSET_NAME)->GetWindowText(name);
    name.Trim();
    if (name.IsEmpty()) {
        AfxMessageBox(IDS_CFGSET_NO_NAME, MB_OK | MB_ICONEXCLAMATION);
        GetDlgItem(IDC_CFGSET_NAME)->SetFocus();
        return;
    }
    for (POSITION pos = m_existingNames.GetHeadPosition(); pos;) {
        // Names differing just in case count as the same. Refusing to overwrite leaves the dialog
        // open with the members unchanged.
        if (m_existingNames.GetNext(pos).CompareNoCase(name) != 0)
            continue;
        if (!CCfgSet::GetOverwriteCfgSetConfirmation(name))
            return;
        break;
    }
    m_strName = name;
    m_nPrivs = GetCheckedRadioButton(IDC_CFGSET_USER, IDC_CFGSET_GLOBAL) - IDC_CFGSET_USER + 1;
    // With no button checked, GetCheckedRadioButton returns 0 and the sum above falls below 1, so
    // the user's own scope applies.
    if (m_nPrivs < 1)
        m_nPrivs = 1;
    CDialog::OnOK();
}
