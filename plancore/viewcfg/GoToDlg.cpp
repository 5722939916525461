/*
 * Collects a search request, either a record number or a text to find in a field, and passes it on
 * when Find Next is pressed. OnInitDialog fills the field box from whichever view or configuration
 * the dialog was built on, then restores the request kept in gotinfo for the same level. OnGoto
 * stores the new request there before it messages the host grid or calls the layout view directly.
 * GetFindChoice packs the same members for the host's search. Modeless instances delete themselves
 * once their window is gone.
 */
#include "viewcfg/GoToDlg.h"

#include "PlancoreModule.h"
#include "managers/GridFormView.h"
#include "shell/SmallDialogs.h"

#include "Layout.h"
#include "LayoutShell.h"
#include "TabgridView.h"

#include "FldList.h"
#include "GridCfg.h"
#include "MapField.h"
#include "TsyViewGrid.h"

#include <memory>

namespace {
constexpr int kRecord = 251;
constexpr int kFindWhat = 252;
constexpr int kLabel = 253;
constexpr int kField = 168;
constexpr int kValue = 474;
constexpr int kCase = 475;
constexpr int kValueLabel = 476;
constexpr int kFindNext = 479;
constexpr UINT kFieldNameText = 55139;
constexpr DWORD kLayoutFieldMask = 0x800003;  // the fields the layout's own Find lists
}  // namespace

// One slot per level, indexed 0 to 20 and shared by all instances; a level outside that range is
// neither remembered nor restored.
CGoToDlg::GoToInfo CGoToDlg::gotinfo[CGoToDlg::kLevels];

BEGIN_MESSAGE_MAP(CGoToDlg, CDialog)
    ON_CBN_SELCHANGE(kFindWhat, OnSelchangeGotowhat)
    ON_BN_CLICKED(kFindNext, OnGoto)
END_MESSAGE_MAP()

CGoToDlg::CGoToDlg(CGridCfg* pLayout, HL_TYPE level, CWnd* pParent)
    : CDialog(IDD, pParent), m_level(level), m_pLayout(pLayout)
{
}

CGoToDlg::CGoToDlg(CGridFormView* pView, HL_TYPE level) : CDialog(), m_level(level), m_pGridFormView(pView)
{
    // Turns on self-deletion in PostNcDestroy, so the object must come from new and its creator
    // must not delete it. Create runs OnInitDialog before this constructor returns, which is why
    // the view pointer is already set in the initializer list.
    m_bModeless = TRUE;
    Create(IDD, nullptr);
}

CGoToDlg::CGoToDlg(CTsyViewGrid* pView, HL_TYPE level) : CDialog(), m_level(level), m_pGridView(pView)
{
    m_bModeless = TRUE;
    Create(IDD, nullptr);
}

CGoToDlg::CGoToDlg(CTabgridView* pView, HL_TYPE level) : CDialog(), m_level(level), m_pTabgridView(pView)
{
    m_bModeless = TRUE;
    Create(IDD, nullptr);
}

CGoToDlg::CGoToDlg(CLayout* pView, HL_TYPE level) : CDialog(), m_level(level), m_pLayoutView(pView)
{
    m_bModeless = TRUE;
    Create(IDD, nullptr);
}

// Reports the members as the last UpdateData or OnGoto left them; it does not read the controls.
CGridFindChoice CGoToDlg::GetFindChoice() const
{
    CGridFindChoice choice;
    choice.field = m_strFindWhat;
    choice.record = m_nRecord;
    choice.text = m_strValue;
    choice.matchCase = m_bCaseSensitive;
    choice.fieldPos = m_nFieldPos;
    return choice;
}

void CGoToDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kLabel, m_ctlLabel);
    DDX_Control(pDX, kRecord, m_ctlRecord);
    DDX_Control(pDX, kFindWhat, m_ctlFindWhat);
    DDX_Control(pDX, kField, m_ctlField);
    DDX_CBString(pDX, kFindWhat, m_strFindWhat);
    DDX_Text(pDX, kRecord, m_nRecord);
    DDX_Text(pDX, kValue, m_strValue);
    DDX_Check(pDX, kCase, m_bCaseSensitive);
}

CWnd* CGoToDlg::Host() const
{
    if (m_pGridView)
        return m_pGridView;
    if (m_pGridFormView)
        return m_pGridFormView;
    // Null for a dialog on a plain configuration or a layout view. OnGoto and OnCancel take that
    // to mean there is no window to message.
    return m_pTabgridView;
}

BOOL CGoToDlg::OnInitDialog()
{
    // Set ahead of the base call, which transfers the members to the controls, so the record edit
    // opens showing 1.
    m_nRecord = 1;
    CDialog::OnInitDialog();
    CenterDialog(this);
    if (m_ctlFindWhat.GetCount() == 0) {
        m_ctlFindWhat.AddString("Field");
        m_ctlFindWhat.AddString("Record");
    }
    m_ctlFindWhat.SelectString(-1, "Field");
    m_ctlLabel.SetWindowText(ResourceText(kFieldNameText));

    const CGridCfg* pLayout = m_pLayout;
    if (m_pGridView)
        pLayout = m_pGridView->GetCurrentGridCfg();
    else if (m_pGridFormView)
        pLayout = m_pGridFormView->m_pGridCfg;
    else if (m_pTabgridView)
        pLayout = m_pTabgridView->GetLayout();
    // Field 0 and hidden fields are left out. In a box that does not sort, with fields 1 and 3
    // shown and 2 hidden, field 3 gets index 1 and OnGoto reports it as position 2.
    if (pLayout)
        for (int i = 1; i < pLayout->GetFieldCount(); ++i)
            if (const CFieldDef* pDef = pLayout->GetFieldDef(i); pDef && pDef->GetFieldShow())
                m_ctlField.AddString(pDef->GetFieldTitle());
    if (m_pLayoutView)
        ListLayoutFields();
    m_ctlField.SetCurSel(0);

    const int level = static_cast<int>(m_level);
    if (level >= 0 && level < kLevels) {
        GoToInfo& info = gotinfo[level];
        // Every entry starts at level 0: one of level 0 counts once it has been set.
        if (info.level == level && (level != 0 || info.mode == 1 || info.record != 0)) {
            if (info.mode == 0) {
                m_ctlFindWhat.SelectString(-1, "Record");
                OnSelchangeGotowhat();
                // Must follow OnSelchangeGotowhat: its closing UpdateData(TRUE) reads the 1 still
                // in the edit and would overwrite the remembered number.
                m_nRecord = info.record;
            } else {
                // If no listed title begins with the remembered one, the first field stays
                // selected.
                m_ctlField.SelectString(-1, info.fieldTitle);
                m_strValue = info.value;
                m_bCaseSensitive = info.caseSensitive;
                m_strFindWhat = "Field";
            }
            UpdateData(FALSE);
        } else {
            // First use of this level: the slot is claimed with mode 1, so the next opening takes
            // the restoring branch, even at level 0 and even if nothing was searched.
            info = GoToInfo();
            info.level = level;
            info.mode = 1;
            OnSelchangeGotowhat();
        }
    }
    return TRUE;
}

void CGoToDlg::OnSelchangeGotowhat()
{
    CString what;
    if (m_ctlFindWhat.GetCurSel() >= 0)
        m_ctlFindWhat.GetLBText(m_ctlFindWhat.GetCurSel(), what);
    // Anything but "Record" counts as a field search, including no selection at all.
    const bool field = what != "Record";
    m_ctlField.ShowWindow(field ? SW_SHOW : SW_HIDE);
    GetDlgItem(kValueLabel)->ShowWindow(field ? SW_SHOW : SW_HIDE);
    GetDlgItem(kValue)->ShowWindow(field ? SW_SHOW : SW_HIDE);
    GetDlgItem(kCase)->ShowWindow(field ? SW_SHOW : SW_HIDE);
    m_ctlRecord.ShowWindow(field ? SW_HIDE : SW_SHOW);
    m_ctlLabel.SetWindowText(field ? ResourceText(kFieldNameText) : CString("Record Number:"));
    UpdateData(TRUE);
}

void CGoToDlg::OnGoto()
{
    CString what;
    if (m_ctlFindWhat.GetCurSel() >= 0)
        m_ctlFindWhat.GetLBText(m_ctlFindWhat.GetCurSel(), what);
    // Index 0 becomes position 1, and no selection (-1) becomes 0. A record search leaves the
    // earlier position in place.
    if (what == "Field")
        m_nFieldPos = m_ctlField.GetCurSel() + 1;
    UpdateData(TRUE);
    const int level = static_cast<int>(m_level);
    if (level >= 0 && level < kLevels) {
        GoToInfo& info = gotinfo[level];
        info.level = level;
        if (m_strFindWhat == "Record") {
            info.mode = 0;
            info.record = m_nRecord;
        } else {
            info.mode = 1;
            CString title;
            if (m_ctlField.GetCurSel() >= 0)
                m_ctlField.GetLBText(m_ctlField.GetCurSel(), title);
            info.fieldTitle = title;
            info.value = m_strValue;
            info.caseSensitive = m_bCaseSensitive;
        }
    }
    if (CWnd* pValue = GetDlgItem(kValue); pValue && pValue->IsWindowEnabled() && pValue->IsWindowVisible())
        pValue->SetFocus();
    if (CWnd* pHost = Host()) {
        // SendMessage waits for the host's handler, so the members and the level's slot have to be
        // complete before this point.
        pHost->SendMessage(WM_FIND_REQUEST, 0, 0);
        return;
    }
    // The item data is the field id stored by ListLayoutFields, not a list position.
    if (m_pLayoutView && m_ctlField.GetCurSel() >= 0)
        m_pLayoutView->FindFieldValue(static_cast<WORD>(m_ctlField.GetItemData(m_ctlField.GetCurSel())), m_strValue);
}

void CGoToDlg::ListLayoutFields()
{
    // Fields only: a layout has no record numbers, and its Find ignores case.
    const int record = m_ctlFindWhat.FindStringExact(-1, "Record");
    if (record >= 0)
        m_ctlFindWhat.DeleteString(static_cast<UINT>(record));
    GetDlgItem(kCase)->EnableWindow(FALSE);
    CLayoutShell* pShell = CLayoutShell::FromApp();
    // The pointer owns the list. With no shell or no list the field box stays empty, and OnGoto
    // then has nothing to search.
    std::unique_ptr<CFldList> pList(pShell ? pShell->CreateLevelFieldList(m_pLayoutView->GetCurrentLevel(), kLayoutFieldMask)
                                           : nullptr);
    if (!pList)
        return;
    for (POSITION pos = pList->GetHeadPosition(); pos;) {
        const auto* pField = static_cast<const CMapField*>(pList->GetNext(pos));
        const int item = m_ctlField.AddString(pField->GetName());
        // Uses the index AddString returned, so the id stays with its name even if the box sorts.
        m_ctlField.SetItemData(item, pField->GetId());
    }
}

void CGoToDlg::OnCancel()
{
    if (CWnd* pHost = Host())
        pHost->SendMessage(WM_FIND_CLOSED, 0, 0);
    // EndDialog, which CDialog::OnCancel relies on, only hides a modeless dialog; DestroyWindow is
    // what leads on to PostNcDestroy.
    if (m_bModeless)
        DestroyWindow();
    else
        CDialog::OnCancel();
}

void CGoToDlg::PostNcDestroy()
{
    CDialog::PostNcDestroy();
    if (m_bModeless)
        delete this;
}
