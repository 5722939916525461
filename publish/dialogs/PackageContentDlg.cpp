/*
 * Lets the user choose a template, a header/footer set, an orientation and a print option for one
 * package entry, and hands them back through public members. The caller sets the inputs before
 * DoModal; OnInitDialog puts the radio values on screen, then fills and preselects both combo
 * boxes. Each combo row carries its id as item data, and the selection handlers turn that into the
 * id strings. OnOK refuses the placeholder template and otherwise reads the controls a last time.
 */
#include "dialogs/PackageContentDlg.h"

#include "PublishServices.h"
#include "dialogs/PrintPkg.h"
#include "tables/BookMarkRS.h"

#include "ModelServices.h"
#include "LorvantiDb.h"
#include "SavedInfo.h"
#include "TsyLogon.h"

#include "afxdb.h"

#include <cstdlib>
#include <map>

namespace {

CString ContentDlgString(UINT id)
{
    CString text;
    text.LoadString(id);
    return text;
}

// Selects the first entry whose text is the text exactly (case counts), else entry 0.
void SelectExactEntry(CComboBox& combo, const CString& text)
{
    // Compares by hand because the combo box's own string search ignores case and would take
    // "spring" for "Spring".
    for (int i = 0; i < combo.GetCount(); ++i) {
        CString entry;
        combo.GetLBText(i, entry);
        if (entry == text) {
            combo.SetCurSel(i);
            return;
        }
    }
    combo.SetCurSel(0);
}

}  // namespace

BEGIN_MESSAGE_MAP(CPackageContentDlg, CDialog)
ON_CBN_SELCHANGE(1025, OnSelchangeTemplate)
ON_CBN_SELCHANGE(1074, OnSelchangeHeaderFooter)
ON_BN_CLICKED(9, OnHelp)
END_MESSAGE_MAP()

CPackageContentDlg::CPackageContentDlg(CWnd* pParent)
    : CDialog(IDD, pParent), m_nLevelType(0), m_nOrientation(0), m_nPrintOption(0)
{
}

void CPackageContentDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, 1025, m_ctlTemplate);
    DDX_Control(pDX, 1074, m_ctlHFSet);
    DDX_CBStringExact(pDX, 1025, m_strTemplate);
    // Without sets the caller's set comes back as it was given.
    if (m_bHasHFSets)
        DDX_CBStringExact(pDX, 1074, m_strHFSet);
    // The print option value 3 matches none of the three buttons, so none is checked, and reading
    // the group back then gives -1.
    DDX_Radio(pDX, 1024, m_nOrientation);
    DDX_Radio(pDX, 1027, m_nPrintOption);
}

BOOL CPackageContentDlg::OnInitDialog()
{
    // Both ids must be set before FillTemplates, which limits its query by them.
    m_strUserId = CTsyLogon::GetUserId();
    m_strGroupId = CTsyLogon::GetGroupId();
    const bool section = m_nLevelType == 7;
    if (!section)
        m_nPrintOption = 3;
    // The base call copies the members to the controls, so the print option has to be settled
    // before it.
    CDialog::OnInitDialog();
    for (int id : {1027, 1028, 1029})
        GetDlgItem(id)->EnableWindow(section);
    FillTemplates();
    FillHeaderFooterSets();
    return TRUE;
}

void CPackageContentDlg::FillTemplates()
{
    CModelServices* pServices = CModelServices::FromApp();
    CLorvantiDb* pDb = pServices ? pServices->GetLorvantiDb() : nullptr;
    std::map<CString, long> templates;
    if (pDb) {
        CBookMarkRS marks(pDb);
        marks.Open(CRecordset::snapshot,
                   CBookMarkRS::ByViewTypeSql(std::atol(m_strViewType), m_nLevelType, std::atol(m_strUserId),
                                              std::atol(m_strGroupId)));
        // A name met twice keeps the id of the row read last.
        for (; !marks.IsEOF(); marks.MoveNext())
            templates[marks.m_MARK_NAME] = std::atol(marks.m_BOOKMARK_ID);
        marks.Close();
    }
    m_ctlTemplate.ResetContent();
    // Row 0 is the placeholder with id -1; SelectExactEntry falls back to it when the current
    // template is not in the list.
    m_ctlTemplate.SetItemData(m_ctlTemplate.AddString(ContentDlgString(10034)), static_cast<DWORD_PTR>(-1));
    for (const auto& [name, id] : templates)
        m_ctlTemplate.SetItemData(m_ctlTemplate.AddString(name), static_cast<DWORD_PTR>(id));
    SelectExactEntry(m_ctlTemplate, m_strCurTemplate);
}

void CPackageContentDlg::FillHeaderFooterSets()
{
    CObList sets;
    const CFGMGR_TYPES type = CPrintPkg::GetHFSetsForViewType(std::atoi(m_strViewType), sets);
    std::map<CString, long> named;
    for (POSITION pos = sets.GetHeadPosition(); pos;) {
        auto* pInfo = static_cast<CSavedInfo*>(sets.GetNext(pos));
        named[pInfo->GetName()] = pInfo->GetId();
        // The list hands over its objects, so each is deleted once its name and id are copied.
        delete pInfo;
    }
    m_ctlHFSet.ResetContent();
    // Type 0 means the view type has no header/footer sets; clearing the flag keeps later
    // exchanges from overwriting m_strHFSet.
    if (type == 0) {
        m_bHasHFSets = false;
        m_ctlHFSet.EnableWindow(FALSE);
        return;
    }
    m_ctlHFSet.SetItemData(m_ctlHFSet.AddString(ContentDlgString(10036)), static_cast<DWORD_PTR>(-1));
    for (const auto& [name, id] : named)
        m_ctlHFSet.SetItemData(m_ctlHFSet.AddString(name), static_cast<DWORD_PTR>(id));
    SelectExactEntry(m_ctlHFSet, m_strHFSet);
}

void CPackageContentDlg::OnSelchangeTemplate()
{
    const int selected = m_ctlTemplate.GetCurSel();
    if (selected == CB_ERR)
        return;
    m_strTemplateId.Format("%ld", static_cast<long>(m_ctlTemplate.GetItemData(selected)));
    UpdateData(TRUE);
    // The name is taken from the list row after UpdateData, so it wins over whatever text the
    // exchange read from the combo box.
    m_ctlTemplate.GetLBText(selected, m_strTemplate);
}

void CPackageContentDlg::OnSelchangeHeaderFooter()
{
    const int selected = m_ctlHFSet.GetCurSel();
    if (selected != CB_ERR)
        m_strHFSetId.Format("%ld", static_cast<long>(m_ctlHFSet.GetItemData(selected)));
}

void CPackageContentDlg::OnHelp()
{
    if (CPublishServices* pServices = GetPublishServices())
        pServices->ShowHelp();
}

void CPackageContentDlg::OnOK()
{
    // The field is read first, so that a template shown but never picked is refused as well.
    const CString noTemplate = ContentDlgString(10034);
    CString shown;
    m_ctlTemplate.GetWindowText(shown);
    // Both tests are needed: if the caller's template is not listed, m_strTemplate still holds its
    // name while the placeholder is shown.
    if (m_strTemplate == noTemplate || shown == noTemplate) {
        AfxMessageBox(ContentDlgString(10035), MB_OK);
        return;
    }
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}
