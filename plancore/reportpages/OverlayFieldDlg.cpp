/*
 * Lets the user pick a database field of a location level and puts it into an edit's text as an
 * encoded run. InsertPickedFieldRun drives this: it checks the caret and the room left, gets a
 * picker from the caller's function, shows it and builds the run from its result. The picker fills
 * its list box from m_pFieldList, which points either to the caller's list or to the one held in
 * m_pOwnList.
 */
#include "reportpages/OverlayFieldDlg.h"

#include "PlancoreModule.h"
#include "shell/DbWinApp.h"
#include "viewcfg/TelvoEdit.h"

#include "FldList.h"
#include "Hierarchy.h"
#include "MapField.h"
#include "SavedInfo.h"
#include "OverlaySet.h"

namespace {

constexpr int kFields = 483;
constexpr int kLevels = 484;

// The caller takes ownership of the list. Null comes back when the application is not a CDbWinApp,
// and FillFields then shows an empty list.
CFldList* PickerFieldList(HL_TYPE level, DWORD mask)
{
    auto* pApp = dynamic_cast<CDbWinApp*>(AfxGetApp());
    return pApp ? pApp->CreateFieldList(level, mask) : nullptr;
}

// 4135 is 39 with the bit 4096 added.
DWORD FieldMaskOf(HL_TYPE level) { return level == HL_SECTION ? 4135 : 39; }

constexpr UINT kRunInsertRefused = 55098;
const char* const kTooManyFields = "A header or footer text can hold no more than 25 fields.";

}  // namespace

BEGIN_MESSAGE_MAP(COverlayFieldDlg, CDialog)
    ON_CBN_SELCHANGE(kLevels, OnSelchangeLevels)
    ON_LBN_SELCHANGE(kFields, OnSelchangeFields)
    ON_LBN_DBLCLK(kFields, OnDblclkFields)
END_MESSAGE_MAP()

COverlayFieldDlg::COverlayFieldDlg(HL_TYPE level, CWnd* pParent)
    : CDialog(IDD, pParent), m_level(level), m_chosenLevel(level),
      m_pOwnList(PickerFieldList(level, FieldMaskOf(level)))
{
    m_pFieldList = m_pOwnList.get();
}

COverlayFieldDlg::COverlayFieldDlg(HL_TYPE level, CFldList* pFieldList, CWnd* pParent)
    : CDialog(IDD, pParent), m_level(level), m_chosenLevel(level), m_pFieldList(pFieldList)
{
}

COverlayFieldDlg::~COverlayFieldDlg() = default;

void COverlayFieldDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kLevels, m_cbLevels);
    DDX_Control(pDX, kFields, m_lbFields);
}

BOOL COverlayFieldDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CComboBox* pLevels = &m_cbLevels;
    const CHierarchy locations(CHierarchy::Location);
    HL_TYPE level{};
    CString name;
    // The walk starts at the top level and stops past m_level, so the box offers that level and
    // the ones above it. This relies on level values that rise on the way down.
    for (int more = locations.GetTop(level, name); more && level <= m_level; more = locations.GetNext(level, name)) {
        const int entry = pLevels->AddString(name);
        pLevels->SetItemData(entry, static_cast<DWORD_PTR>(level));
        if (level == m_level)
            pLevels->SetCurSel(entry);
    }
    pLevels->EnableWindow(m_level != HL_NONE);
    FillFields(m_pFieldList);
    if (!m_strCaption.IsEmpty())
        SetWindowText(m_strCaption);
    // OK stays disabled until a field is selected.
    GetDlgItem(IDOK)->EnableWindow(FALSE);
    return TRUE;
}

void COverlayFieldDlg::FillFields(const CFldList* pList)
{
    CListBox* pFields = &m_lbFields;
    pFields->ResetContent();
    for (POSITION pos = pList ? pList->GetHeadPosition() : nullptr; pos;) {
        auto* pField = static_cast<CMapField*>(pList->GetNext(pos));
        const int entry = pFields->AddString(pField->GetName());
        // The id travels with the row, so it stays right even if the list box sorts its names.
        pFields->SetItemData(entry, pField->GetId());
    }
}

void COverlayFieldDlg::OnSelchangeLevels()
{
    CComboBox* pLevels = &m_cbLevels;
    const int entry = pLevels->GetCurSel();
    if (entry == CB_ERR)
        return;
    m_chosenLevel = static_cast<HL_TYPE>(pLevels->GetItemData(entry));
    // Replacing the own list deletes the previous one, so m_pFieldList must be pointed at the new
    // list before it is used again. A list that came from the caller is merely let go, not
    // deleted.
    m_pOwnList.reset(PickerFieldList(m_chosenLevel, 39));
    m_pFieldList = m_pOwnList.get();
    FillFields(m_pFieldList);
    // Refilling the list box dropped the selection, so OK waits for a new one.
    GetDlgItem(IDOK)->EnableWindow(FALSE);
}

void COverlayFieldDlg::OnSelchangeFields() { GetDlgItem(IDOK)->EnableWindow(TRUE); }

void COverlayFieldDlg::OnDblclkFields()
{
    GetDlgItem(IDOK)->EnableWindow(TRUE);
    GetDlgItem(IDOK)->SetFocus();
    OnOK();
}

void COverlayFieldDlg::OnOK()
{
    CListBox* pFields = &m_lbFields;
    const int entry = pFields->GetCurSel();
    // Without a selection the dialog still closes with OK, but the name stays empty, which
    // InsertPickedFieldRun takes as nothing picked.
    if (entry != LB_ERR) {
        m_nFieldId = static_cast<UINT>(pFields->GetItemData(entry));
        CString field, plural;
        pFields->GetText(entry, field);
        CHierarchy(CHierarchy::Location).GetPluralName(m_chosenLevel, plural);
        // With the plural "Stores" and the field "Name" the result is "Stores:Name", which becomes
        // "$#Stores:Name#$" in the text.
        m_strFieldName = plural + ":" + field;
    }
    CDialog::OnOK();
}

EncodedFieldData* InsertPickedFieldRun(CTelvoEdit& edit, bool ownerFull,
                                       const std::function<std::unique_ptr<COverlayFieldDlg>()>& makePicker)
{
    int start = 0, end = 0;
    edit.GetSel(start, end);
    // The run needs a bare caret, so a selection is refused before the edit is asked about the
    // place.
    if (start != end || !edit.CursorIsOnEditableText('X', start, end)) {
        AfxMessageBox(ResourceText(kRunInsertRefused), MB_OK);
        return nullptr;
    }
    // A stored text holds no more runs than its item has room for.
    if (ownerFull || edit.m_aFieldData.GetSize() >= CSavedOverlayItemInfo::kMaxEncodedFields) {
        AfxMessageBox(kTooManyFields, MB_OK);
        return nullptr;
    }
    // The picker is made after the checks have passed; a null one ends the insert without a
    // message.
    std::unique_ptr<COverlayFieldDlg> pPicker = makePicker();
    if (!pPicker)
        return nullptr;
    pPicker->m_strCaption = "Header/Footer Field Selection";
    if (pPicker->DoModal() != IDOK || pPicker->GetFieldName().IsEmpty())
        return nullptr;
    auto* pRecord = new EncodedFieldData;
    pRecord->m_strEncoded = "$#" + pPicker->GetFieldName() + "#$";
    pRecord->m_nFieldId = static_cast<int>(pPicker->GetFieldId());
    pRecord->m_nStart = 0;
    pRecord->m_nEnd = 0;
    // The record goes in at the caret position read before the picker was shown.
    edit.InsertRun(pRecord, start);
    return pRecord;
}
