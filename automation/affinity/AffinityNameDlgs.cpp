/*
 * Asks for an affinity group's name, either for a new group or to rename one, and hands the result
 * back in public members without writing to the database. Both dialogs read the name through
 * TrimmedAffinityText, tie the OK button to it being non-empty, and let ValidateName decide in
 * OnOK whether it can be used at the location. A refused name leaves the dialog open. The
 * new-group dialog starts with a location read from the database, which can be changed through a
 * picker registered from outside.
 */
#include "AffinityNameDlgs.h"

#include "LayoutAffinityGrpMgrDlg.h"
#include "LocationPicker.h"

#include "Hierarchy.h"
#include "ModelServices.h"

#include "LorvantiDb.h"

#include "afxdb.h"
#include "afxdlgs.h"

#include <cstdlib>

namespace {

constexpr int kNewGroupNameEdit = 2072;
constexpr int kNewGroupLocationEdit = 2073;
constexpr int kNewGroupMerchEdit = 2074;
constexpr int kNewGroupLocationButton = 2039;
constexpr int kNewGroupColorButton = 2069;
constexpr int kRenameEdit = 2079;
constexpr int kAffinityNameLimit = 50;
constexpr UINT kAffinityNameTakenText = 12058;  // "%1 Affinity Group already exists.\nEnter a unique group name."

// The name is put in by plain text replacement, so a percent sign in it is shown as typed.
void RefuseAffinityName(const CString& name)
{
    CString text;
    text.LoadString(kAffinityNameTakenText);
    text.Replace("%1", name);
    AfxMessageBox(text, MB_OK | MB_ICONERROR);
}

// The change handlers and OnOK share this, so a name made of blanks counts as empty in both.
CString TrimmedAffinityText(CWnd& edit)
{
    CString text;
    edit.GetWindowText(text);
    text.Trim();
    return text;
}

// Returning a reference to the one static pointer lets Register and Registered share it. It is
// null until Register is called, a later call replaces the earlier picker, and nothing here
// deletes it: the registering code must keep the picker alive or register null first.
CAffinityLocationPicker*& RegisteredLocationPicker()
{
    static CAffinityLocationPicker* s_pPicker = nullptr;
    return s_pPicker;
}

}  // namespace

CAffinityLocationPicker* CAffinityLocationPicker::Registered() { return RegisteredLocationPicker(); }

void CAffinityLocationPicker::Register(CAffinityLocationPicker* pPicker) { RegisteredLocationPicker() = pPicker; }

// --- CNewAffinityGroupDlg -----------------------------------------------------------------

BEGIN_MESSAGE_MAP(CNewAffinityGroupDlg, CDialog)
    ON_EN_CHANGE(kNewGroupNameEdit, OnChangeGroupName)
    ON_BN_CLICKED(kNewGroupLocationButton, OnLocation)
    ON_BN_CLICKED(kNewGroupColorButton, OnColor)
END_MESSAGE_MAP()

CNewAffinityGroupDlg::CNewAffinityGroupDlg(const CString& strMerchandise, CWnd* pParent)
    : CDialog(IDD, pParent), m_strMerchandise(strMerchandise)
{
}

void CNewAffinityGroupDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kNewGroupNameEdit, m_ctlGroupName);
    DDX_Control(pDX, kNewGroupMerchEdit, m_ctlMerchandise);
    DDX_Control(pDX, kNewGroupLocationEdit, m_ctlLocation);
}

BOOL CNewAffinityGroupDlg::OnInitDialog()
{
    // The base call runs DoDataExchange, which attaches the edit members to their windows; the
    // calls below need that.
    CDialog::OnInitDialog();
    m_ctlGroupName.LimitText(kAffinityNameLimit);
    m_ctlMerchandise.SetWindowText(m_strMerchandise);
    // The default location: the first chain by its user id.
    m_nLocationLevel = 1;
    // Remains 0 if there is no connection, no row or the query fails. The dialog opens all the
    // same.
    m_nLocationId = 0;
    CModelServices* pServices = CModelServices::FromApp();
    if (CLorvantiDb* pDb = pServices ? pServices->GetLorvantiDb() : nullptr) {
        try {
            const CString sql = CLorvantiDb::SelectFirstRows(
                "select A.lv1loc_id , A.lv1loc_userid from tsydata.lv1loc as A order by A.lv1loc_userid", 1);
            CLorvantiDb::SaveSQL(sql);
            CRecordset rows(pDb);
            rows.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
            if (!rows.IsEOF()) {
                CString id;
                // The cast to short picks the overload that takes a column index; a plain 0 could
                // also be read as a null column name.
                rows.GetFieldValue(short(0), id);
                rows.GetFieldValue(short(1), m_strLocationName);
                m_nLocationId = std::atoi(id);
            }
            rows.Close();
        } catch (CDBException* e) {
            e->ReportError();
            e->Delete();
        }
    }
    ShowLocation();
    m_ctlLocation.SetReadOnly(TRUE);
    // 0 is black, the colour a group gets if none is picked.
    m_nColor = 0;
    // The name starts empty, so OK and the colour button wait for OnChangeGroupName.
    GetDlgItem(IDOK)->EnableWindow(FALSE);
    GetDlgItem(kNewGroupColorButton)->EnableWindow(FALSE);
    m_ctlGroupName.SetFocus();
    // FALSE tells Windows that the focus has been set here; TRUE would move it to the first
    // control in tab order.
    return FALSE;
}

// With the plural "Stores" and the name "North" the field shows "Stores : North". Call it after
// each change of level or name, since the text does not follow by itself.
void CNewAffinityGroupDlg::ShowLocation()
{
    CString plural;
    CLocationHierarchy().GetPluralName(static_cast<HL_TYPE>(m_nLocationLevel), plural);
    m_strLocationText.Format("%s : %s", static_cast<LPCTSTR>(plural), static_cast<LPCTSTR>(m_strLocationName));
    m_ctlLocation.SetWindowText(m_strLocationText);
}

void CNewAffinityGroupDlg::OnChangeGroupName()
{
    const BOOL bNamed = !TrimmedAffinityText(m_ctlGroupName).IsEmpty();
    GetDlgItem(IDOK)->EnableWindow(bNamed);
    GetDlgItem(kNewGroupColorButton)->EnableWindow(bNamed);
}

// Does nothing without a registered picker. The picker fills local variables, so cancelling keeps
// the former location. The name is not checked against the new location until OnOK.
void CNewAffinityGroupDlg::OnLocation()
{
    CAffinityLocationPicker* pPicker = CAffinityLocationPicker::Registered();
    if (!pPicker)
        return;
    int level = 0, id = 0;
    CString name;
    if (!pPicker->PickLocation(0, nullptr, level, id, name))
        return;
    m_nLocationLevel = level;
    m_nLocationId = id;
    m_strLocationName = name;
    ShowLocation();
}

void CNewAffinityGroupDlg::OnColor()
{
    CColorDialog dlg(static_cast<COLORREF>(m_nColor), CC_SHOWHELP, this);
    if (dlg.DoModal() == IDOK)
        m_nColor = static_cast<int>(dlg.GetColor());
}

// Tests for an empty name itself instead of relying on the disabled button. The location checked
// is the one shown at this moment.
void CNewAffinityGroupDlg::OnOK()
{
    m_strGroupName = TrimmedAffinityText(m_ctlGroupName);
    if (m_strGroupName.IsEmpty())
        return;
    if (!CLayoutAffinityGrpMgrDlg::ValidateName(m_nLocationId, m_nLocationLevel, m_strGroupName)) {
        RefuseAffinityName(m_strGroupName);
        return;
    }
    EndDialog(IDOK);
}

// --- CAffinityGroupRenameDlg --------------------------------------------------------------

BEGIN_MESSAGE_MAP(CAffinityGroupRenameDlg, CDialog)
    ON_EN_CHANGE(kRenameEdit, OnChangeName)
END_MESSAGE_MAP()

CAffinityGroupRenameDlg::CAffinityGroupRenameDlg(int nLocationId, int nLocationLevel, const CString& strCurrentName,
                                                 CWnd* pParent)
    : CDialog(IDD, pParent), m_strCurrentName(strCurrentName), m_nLocationId(nLocationId),
      m_nLocationLevel(nLocationLevel)
{
}

void CAffinityGroupRenameDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kRenameEdit, m_ctlName);
}

BOOL CAffinityGroupRenameDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_ctlName.LimitText(kAffinityNameLimit);
    // The length limit applies to typing, not to text set by code, so a longer existing name still
    // appears in full.
    m_ctlName.SetWindowText(m_strCurrentName);
    return TRUE;
}

void CAffinityGroupRenameDlg::OnChangeName() { GetDlgItem(IDOK)->EnableWindow(!TrimmedAffinityText(m_ctlName).IsEmpty()); }

void CAffinityGroupRenameDlg::OnOK()
{
    m_strNewName = TrimmedAffinityText(m_ctlName);
    if (m_strNewName.IsEmpty())
        return;
    // A name that differs only in case, such as "Snacks" and "SNACKS", skips the check, which
    // could otherwise find the group's own present name and refuse it.
    if (m_strNewName.CompareNoCase(m_strCurrentName) != 0 &&
        !CLayoutAffinityGrpMgrDlg::ValidateName(m_nLocationId, m_nLocationLevel, m_strNewName)) {
        RefuseAffinityName(m_strNewName);
        return;
    }
    EndDialog(IDOK);
}
