/*
 * Lets the user pick a level and one of its fields, leaving both in public members for the caller
 * to read after OK. The chosen level drives everything: each change of it rebuilds the field list,
 * which drops the selection and disables OK until a field is picked again. Level numbers and field
 * ids travel as item data, so the displayed names are never parsed back.
 */
#include "reportpages/UserFieldDlg.h"

#include "reportpages/Report.h"
#include "shell/DbWinApp.h"

#include "FldList.h"
#include "Hierarchy.h"
#include "MapField.h"

namespace {
const int kReportLevelText = 467;
const int kLevelCombo = 459;
const int kFieldList = 460;
// The entities whose fields a report may name.
const DWORD kReportFieldEntities = 8388663;
}  // namespace

// Closing the drop-down runs the same handler as a selection change, so the fields are reread and
// a picked field is lost even if the level stayed the same.
BEGIN_MESSAGE_MAP(CUserFieldDlg, CDialog)
    ON_CBN_SELCHANGE(kLevelCombo, OnSelchangeLevel)
    ON_CBN_CLOSEUP(kLevelCombo, OnSelchangeLevel)
    ON_LBN_SELCHANGE(kFieldList, OnSelchangeField)
    ON_LBN_DBLCLK(kFieldList, OnDblclkField)
END_MESSAGE_MAP()

CUserFieldDlg::CUserFieldDlg(HL_TYPE reportLevel, HL_TYPE fieldLevel, CPoint at, CWnd* pParent)
    : CDialog(IDD, pParent), m_fieldLevel(fieldLevel), m_reportLevel(reportLevel), m_at(at)
{
}

BOOL CUserFieldDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_ctlLevels.SubclassDlgItem(kLevelCombo, this);
    m_ctlFields.SubclassDlgItem(kFieldList, this);
    PlaceAtMouse();
    SetDlgItemText(kReportLevelText, CReport::LevelName(m_reportLevel, true));
    auto* pLevels = &m_ctlLevels;
    CLocationHierarchy hierarchy;
    HL_TYPE level;
    CString name;
    for (int more = hierarchy.GetTop(level, name); more; more = hierarchy.GetNext(level, name)) {
        // For a report level up to HL_LOCATION6 the walk ends at the first level beyond
        // HL_SECTION, so whatever the hierarchy returns after it is left out too.
        if (m_reportLevel <= HL_LOCATION6 && level > HL_SECTION)
            break;
        const int index = pLevels->AddString(CReport::LevelName(level, true));
        pLevels->SetItemData(index, DWORD_PTR(level));
        if (level == m_fieldLevel)
            pLevels->SetCurSel(index);
    }
    FillFields();
    return TRUE;
}

void CUserFieldDlg::PlaceAtMouse()
{
    CRect rect;
    GetWindowRect(&rect);
    CRect inside(0, 0, rect.Width(), rect.Height());
    // Centres the dialog under the point: 300 wide at x 500, it spans 350 to 650.
    inside.OffsetRect(m_at.x - rect.Width() / 2, m_at.y);
    if (CWnd* pParent = GetParent()) {
        CRect bounds;
        pParent->GetWindowRect(&bounds);
        // Right and bottom are corrected before left and top, so a dialog larger than the parent
        // keeps its top left corner inside and overhangs at the other side.
        if (inside.right > bounds.right)
            inside.OffsetRect(bounds.right - inside.right, 0);
        if (inside.bottom > bounds.bottom)
            inside.OffsetRect(0, bounds.bottom - inside.bottom);
        if (inside.left < bounds.left)
            inside.OffsetRect(bounds.left - inside.left, 0);
        if (inside.top < bounds.top)
            inside.OffsetRect(0, bounds.top - inside.top);
    }
    SetWindowPos(nullptr, inside.left, inside.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

void CUserFieldDlg::OnSelchangeLevel()
{
    auto* pLevels = &m_ctlLevels;
    const int index = pLevels->GetCurSel();
    if (index < 0)
        return;
    m_fieldLevel = HL_TYPE(pLevels->GetItemData(index));
    FillFields();
}

void CUserFieldDlg::FillFields()
{
    auto* pFields = &m_ctlFields;
    pFields->ResetContent();
    auto* pApp = dynamic_cast<CDbWinApp*>(AfxGetApp());
    CFldList* pList = pApp ? pApp->CreateFieldList(m_fieldLevel, 0) : nullptr;
    for (POSITION pos = pList ? pList->GetHeadPosition() : nullptr; pos;) {
        auto* pField = static_cast<CMapField*>(pList->GetNext(pos));
        if (!(pField->GetEntity() & kReportFieldEntities))
            continue;
        const int index = pFields->AddString(pField->GetName());
        pFields->SetItemData(index, pField->GetId());
    }
    // The rows hold only names and ids, so the list can go now.
    delete pList;
    // Emptying the list box sends no selection notification, so OK has to be disabled here.
    GetDlgItem(IDOK)->EnableWindow(FALSE);
}

void CUserFieldDlg::OnSelchangeField()
{
    GetDlgItem(IDOK)->EnableWindow(m_ctlFields.GetCurSel() >= 0);
}

void CUserFieldDlg::OnOK()
{
    auto* pFields = &m_ctlFields;
    const int index = pFields->GetCurSel();
    // A double click calls this directly, whatever the state of the OK button, so the selection is
    // checked again.
    if (index < 0)
        return;
    m_wFieldId = WORD(pFields->GetItemData(index));
    CDialog::OnOK();
}
