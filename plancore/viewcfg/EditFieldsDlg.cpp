/*
 * Carries one column definition into the dialog's controls and back. OnInitDialog decides which
 * controls are usable, fills the field list and ends in SetFields, which loads the definition;
 * choosing another field rewrites the definition and runs SetFields again. Field choice, summary
 * kind and read-only flag reach the definition at once, so Cancel does not take them back, and a
 * caller who wants that must pass a copy. Shown state, title and width wait for OnOK.
 */
#include "viewcfg/EditFieldsDlg.h"
#include "viewcfg/CfgDlg.h"

#include "PlancoreModule.h"
#include "managers/GridFormView.h"
#include "shell/SmallDialogs.h"

#include "FldList.h"
#include "GridCfg.h"
#include "Hierarchy.h"
#include "MapField.h"
#include "ModelServices.h"
#include "TabgridView.h"

namespace {

constexpr UINT kTextType = 55133;
constexpr UINT kNumberType = 55134;
constexpr UINT kDateType = 55135;
constexpr UINT kTimeType = 55136;
constexpr UINT kUnknownType = 55137;
constexpr UINT kTitleTooLong = 52067;

// The level of the cluster plans that makes columns read-only on request.
constexpr HL_TYPE kReadOnlyLevel = static_cast<HL_TYPE>(25);

// Gives the string resource id for a data type, which SetFields turns into the format text.
// Several types share one name: 2 and 11 both give 55134. Unlisted values, 9 among them, give the
// unknown name.
UINT DataTypeName(int dataType)
{
    switch (dataType) {
    case 1:
        return kTextType;
    case 2:
    case 3:
    case 4:
    case 5:
    case 11:
        return kNumberType;
    case 6:
        return kDateType;
    case 7:
        return kTimeType;
    default:
        return kUnknownType;
    }
}

// Null when there are no model services, so callers test the result before using it.
const CMapField* EditedFieldMap(WORD fieldId)
{
    CModelServices* pServices = CModelServices::FromApp();
    return pServices ? pServices->GetMapField(fieldId) : nullptr;
}

}  // namespace

BEGIN_MESSAGE_MAP(CEditFieldsDlg, CDialog)
    ON_BN_CLICKED(CEditFieldsDlg::kHide, OnButtonHide)
    ON_BN_CLICKED(CEditFieldsDlg::kShow, OnButtonShow)
    ON_CBN_CLOSEUP(CEditFieldsDlg::kDbFields, OnCloseupDbFlds)
    ON_BN_CLICKED(CEditFieldsDlg::kShowAverages, OnButtonShowAverages)
    ON_BN_CLICKED(CEditFieldsDlg::kShowTotals, OnButtonShowTotals)
    ON_BN_CLICKED(CEditFieldsDlg::kSummaryNone, OnButtonShowSummaryNone)
    ON_BN_CLICKED(CEditFieldsDlg::kReadOnly, OnCheckReadOnly)
END_MESSAGE_MAP()

CEditFieldsDlg::CEditFieldsDlg(CDC*, CFieldDef* pFieldDef, CFldList* pFieldList, CWnd* pParent)
    : CDialog(IDD, pParent), m_pFieldList(pFieldList), m_pFieldDef(pFieldDef)
{
    // Any other parent, or none, leaves both pointers null; OnInitDialog and SetFields test them
    // to tell the hosts apart.
    m_pGridFormView = dynamic_cast<CGridFormView*>(pParent);
    m_pTabgridView = dynamic_cast<CTabgridView*>(pParent);
}

CEditFieldsDlg::~CEditFieldsDlg() = default;

void CEditFieldsDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kDbFields, m_ctlDbFields);
    DDX_Control(pDX, kTitle, m_ctlTitle);
    DDX_Control(pDX, kHide, m_btnHide);
    DDX_Control(pDX, kSummaryNone, m_btnNone);
    DDX_Control(pDX, kShowTotals, m_btnTotals);
    DDX_Control(pDX, kShowAverages, m_btnAverages);
    DDX_Control(pDX, kReadOnly, m_btnReadOnly);
    DDX_Text(pDX, kFormat, m_strFormat);
    DDX_Text(pDX, kTitle, m_strTitle);
    // The radio value is the button's position in the group that starts at kHide: 0 for Hide, 1
    // for Show.
    DDX_Radio(pDX, kHide, m_nShown);
    DDX_Text(pDX, kWidth, m_nWidth);
    // Must directly follow the exchange of the width, because a failed check puts the focus back
    // on the control exchanged last.
    DDV_MinMaxInt(pDX, m_nWidth, kMinWidth, kMaxWidth);
}

BOOL CEditFieldsDlg::OnInitDialog()
{
    // Has to run first: it performs the data exchange that attaches the button, edit and combo
    // members to their windows, and the calls below need those.
    CDialog::OnInitDialog();
    // The field selection of those view types shows every column: none may be hidden here.
    CWnd* pParent = m_pParentWnd ? m_pParentWnd : GetParent();
    if (auto* pFieldSelection = dynamic_cast<CCfgDlg*>(pParent); pFieldSelection && !m_pGridFormView &&
                                                                 !m_pTabgridView) {
        const CGridSet* pSet = pFieldSelection->GetGridSet();
        if (pSet && (pSet->GetCfgMgrType() == 28 || pSet->GetCfgMgrType() == 29))
            m_btnHide.EnableWindow(FALSE);
    }
    CClstPlnHierarchy clusterPlans;
    if (clusterPlans.Contains(kReadOnlyLevel))
        m_btnReadOnly.ShowWindow(SW_SHOW);
    if (const CMapField* pField = m_pFieldDef ? EditedFieldMap(m_pFieldDef->GetFieldId()) : nullptr) {
        const int type = pField->GetDataType();
        // Lookup fields and these types offer no totals or averages. A type 3 field with a lookup
        // id loses both buttons too, while None stays usable.
        if (pField->GetLookupFieldId() != 0 || type == 1 || type == 6 || type == 7 || type == 9) {
            m_btnTotals.EnableWindow(FALSE);
            m_btnAverages.EnableWindow(FALSE);
        }
    }
    CString current;
    int currentIndex = CB_ERR;
    for (POSITION pos = m_pFieldList ? m_pFieldList->GetHeadPosition() : nullptr; pos;) {
        auto* pField = dynamic_cast<CMapField*>(m_pFieldList->GetNext(pos));
        if (!pField)
            continue;
        const int index = m_ctlDbFields.AddString(pField->GetLongName());
        // The id travels with the entry because long names can repeat; OnCloseupDbFlds reads it
        // back instead of the text.
        m_ctlDbFields.SetItemData(index, pField->GetId());
        if (m_pFieldDef && pField->GetId() == m_pFieldDef->GetFieldId()) {
            current = pField->GetLongName();
            currentIndex = index;
        }
    }
    m_ctlTitle.LimitText(kMaxTitle);
    // Fields of other tables may share the long name (or start with it): the entry chosen is
    // the definition's own field, so closing the list unchanged keeps it.
    if (!current.IsEmpty() && m_ctlDbFields.SelectString(0, current) != currentIndex)
        m_ctlDbFields.SetCurSel(currentIndex);
    SetFields();
    CenterDialog(this);
    return TRUE;
}

// Summary and read-only buttons are set directly, as they have no value in DoDataExchange; the
// other values go through members and the final UpdateData(FALSE). That call overwrites whatever
// was typed in title and width.
void CEditFieldsDlg::SetFields()
{
    if (!m_pFieldDef)
        return;
    m_nShown = m_pFieldDef->GetFieldShow() ? 1 : 0;
    const int summary = m_pFieldDef->GetFieldShowSummary();
    m_btnNone.SetCheck(summary == 0 ? BST_CHECKED : BST_UNCHECKED);
    m_btnTotals.SetCheck(summary == 1 ? BST_CHECKED : BST_UNCHECKED);
    // Every value except 0 and 1 shows as averages, including the 2 that OnButtonShowAverages
    // stores.
    m_btnAverages.SetCheck(summary != 0 && summary != 1 ? BST_CHECKED : BST_UNCHECKED);
    if (m_pTabgridView && m_pTabgridView->m_bLocked) {
        m_btnNone.EnableWindow(FALSE);
        m_btnTotals.EnableWindow(FALSE);
        m_btnAverages.EnableWindow(FALSE);
    }
    m_strTitle = m_pFieldDef->GetFieldTitle();
    m_nWidth = m_pFieldDef->GetFieldWidth();
    m_strFormat = ResourceText(DataTypeName(m_pFieldDef->GetFieldDataType()));
    m_btnReadOnly.SetCheck(m_pFieldDef->GetReadOnlyField() ? BST_CHECKED : BST_UNCHECKED);
    UpdateData(FALSE);
}

// Runs whenever the list closes, even on the same entry, and then resets title, name, type, width
// and shown state from the field. SetFields comes last because it reads the definition back into
// the controls.
void CEditFieldsDlg::OnCloseupDbFlds()
{
    const int index = m_ctlDbFields.GetCurSel();
    if (index == CB_ERR || !m_pFieldDef)
        return;
    const auto fieldId = static_cast<WORD>(m_ctlDbFields.GetItemData(index));
    m_pFieldDef->SetFieldId(fieldId);
    const CMapField* pField = EditedFieldMap(fieldId);
    if (!pField)
        return;
    m_pFieldDef->SetFieldTitle(pField->GetLongName());
    m_pFieldDef->SetFieldName(pField->GetLongName());
    m_pFieldDef->SetFieldDataType(static_cast<DV_TYPE>(pField->GetDataType()));
    // A length of 0 gives a width of 10; a length of 30 gives 30.
    m_pFieldDef->SetFieldWidth(pField->GetLength() != 0 ? pField->GetLength() : 10);
    m_pFieldDef->SetFieldShow(1);
    SetFields();
}

void CEditFieldsDlg::OnButtonHide() { m_nShown = 0; }

void CEditFieldsDlg::OnButtonShow() { m_nShown = 1; }

void CEditFieldsDlg::OnButtonShowAverages()
{
    if (m_pFieldDef)
        m_pFieldDef->SetFieldShowSummary(2);
}

void CEditFieldsDlg::OnButtonShowTotals()
{
    if (m_pFieldDef)
        m_pFieldDef->SetFieldShowSummary(1);
}

void CEditFieldsDlg::OnButtonShowSummaryNone()
{
    if (m_pFieldDef)
        m_pFieldDef->SetFieldShowSummary(0);
}

void CEditFieldsDlg::OnCheckReadOnly()
{
    if (m_pFieldDef)
        m_pFieldDef->SetReadOnlyField(m_btnReadOnly.GetCheck() == BST_CHECKED ? 1 : 0);
}

void CEditFieldsDlg::OnOK()
{
    // With a width of 300 the range check fails, UpdateData returns FALSE, and the dialog stays
    // open with these values unwritten.
    if (!UpdateData(TRUE))
        return;
    // EndDialog only marks the modal loop to end, so the code below still runs, and the definition
    // is complete before DoModal returns.
    EndDialog(IDOK);
    if (!m_pFieldDef)
        return;
    m_pFieldDef->SetFieldShow(m_nShown);
    CString title = m_strTitle;
    // LimitText restrains typing only, so a longer title loaded from the definition or a field's
    // long name can arrive here: 60 characters are cut to 50 and the user is told.
    if (title.GetLength() > kMaxTitle) {
        title = title.Left(kMaxTitle);
        CString message;
        message.Format(ResourceText(kTitleTooLong), static_cast<int>(kMaxTitle));
        AfxMessageBox(message, MB_OK);
    }
    m_pFieldDef->SetFieldTitle(title);
    m_pFieldDef->SetFieldWidth(m_nWidth);
}

void CEditFieldsDlg::OnCancel() { CDialog::OnCancel(); }
