// The set choice of the Field Selection dialog: the saved grid sets the user may switch to,
// filtered by owner, the read-only rule for group and everybody's sets, saving and the
// default set.
#include "viewcfg/CfgDlg.h"
#include "viewcfg/OwnerScope.h"

#include "PlancoreModule.h"
#include "shell/RivletApp.h"

#include "TsyViewGrid.h"

#include "CfgMgr.h"
#include "GridCfg.h"
#include "SavedInfo.h"
#include "TsyLogon.h"

namespace {

constexpr int kCfgSetsCombo = 228;

// The owner of one entry of the set box, as the configuration manager lists it.
class CCfgScopeRecord : public CObject {
public:
    explicit CCfgScopeRecord(int userSetType) : m_nUserSetType(userSetType) {}
    int m_nUserSetType;
};

CCfgMgr* DialogCfgMgr()
{
    auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp());
    return pApp ? pApp->GetCfgMgr() : nullptr;
}

}  // namespace

int CCfgDlg::GetButtonState()
{
    return OwnerScopeOfBoxes(IsDlgButtonChecked(kOwnerBoxUser) == BST_CHECKED, IsDlgButtonChecked(kOwnerBoxGroup) == BST_CHECKED,
                             IsDlgButtonChecked(kOwnerBoxGlobal) == BST_CHECKED);
}

void CCfgDlg::PopulateGridSetComboBox(int retrieveBy)
{
    if (!m_pGridSet)
        return;
    m_cbCfgSet.ResetContent();
    while (!m_scopeRecords.IsEmpty())
        delete m_scopeRecords.RemoveHead();
    CCfgMgr* pMgr = DialogCfgMgr();
    // No owner box ticked: no set is offered (the library would list the user's own).
    if (!pMgr || retrieveBy == 0)
        return;
    CWordArray types;
    pMgr->GetCompatibleTypes(m_pGridSet->GetCfgMgrType(), types);
    for (INT_PTR t = 0; t < types.GetSize(); ++t) {
        CObList infos;
        pMgr->GetSetInfoByType(types[t], infos, retrieveBy);
        while (!infos.IsEmpty()) {
            auto* pInfo = static_cast<CSavedInfo*>(infos.RemoveHead());
            const int entry = m_cbCfgSet.AddString(pInfo->GetName());
            m_cbCfgSet.SetItemData(entry, static_cast<DWORD_PTR>(pInfo->GetId()));
            // The box sorts: the record goes where the entry went.
            auto* pRecord = new CCfgScopeRecord(pInfo->GetUserSetType());
            POSITION at = m_scopeRecords.FindIndex(entry);
            if (at)
                m_scopeRecords.InsertBefore(at, pRecord);
            else
                m_scopeRecords.AddTail(pRecord);
            delete pInfo;
        }
    }
    m_cbCfgSet.SelectString(-1, m_pGridSet->GetName());
}

int CCfgDlg::IsCfgSetModifiable()
{
    const int entry = m_cbCfgSet.GetCurSel();
    if (entry == CB_ERR)
        return 1;
    POSITION pos = m_scopeRecords.FindIndex(entry);
    const int owner = pos ? static_cast<CCfgScopeRecord*>(m_scopeRecords.GetAt(pos))->m_nUserSetType : 0;
    return MayChangeSetOfOwner(owner) ? TRUE : FALSE;
}

void CCfgDlg::UpdateCaption()
{
    const int entry = m_cbCfgSet.m_hWnd ? m_cbCfgSet.GetCurSel() : CB_ERR;
    if (entry == CB_ERR) {
        m_bModifiable = 1;
        return;
    }
    CString name;
    m_cbCfgSet.GetLBText(entry, name);
    m_bModifiable = IsCfgSetModifiable();
    SetWindowText(ResourceText(55138) + name + (m_bModifiable ? CString() : ResourceText(55118)));
    // A set the user may not change is never saved: its Save is greyed.
    if (m_pGridSet && m_btnSave.m_hWnd)
        m_btnSave.EnableWindow(m_bModifiable);
}

void CCfgDlg::UpdateDefaults()
{
    if (m_bNoDefault || !m_pGridSet)
        return;
    CString defaultName;
    m_pGridSet->GetDefaultSetName(defaultName);
    const BOOL bDefault = !defaultName.IsEmpty() && defaultName == m_pGridSet->GetName();
    m_btnDefault.SetCheck(bDefault ? BST_CHECKED : BST_UNCHECKED);
    m_btnDefault.EnableWindow(!bDefault);
}

void CCfgDlg::SaveIfChangedOnRequest()
{
    if (m_bChanged == 1 && m_bModifiable && AfxMessageBox(ResourceText(500), MB_YESNO) == IDYES)
        OnSave();
}

void CCfgDlg::OnLogonUser()
{
    PopulateGridSetComboBox(GetButtonState());
    UpdateDefaults();
}

void CCfgDlg::OnLogonGroup()
{
    PopulateGridSetComboBox(GetButtonState());
    UpdateDefaults();
}

void CCfgDlg::OnLogonGlobal()
{
    PopulateGridSetComboBox(GetButtonState());
    UpdateDefaults();
}

void CCfgDlg::OnSelchangeCfgSet()
{
    const int entry = m_cbCfgSet.GetCurSel();
    CCfgMgr* pMgr = DialogCfgMgr();
    if (!m_pGridSet || entry == CB_ERR || !pMgr)
        return;
    const long id = static_cast<long>(m_cbCfgSet.GetItemData(entry));
    // The question is about the set being left, so its own right decides: a change of a set
    // the user may not change is dropped without asking.
    SaveIfChangedOnRequest();
    UpdateCaption();
    CGridSet* pNew = pMgr->GetGridSet(id);
    if (!pNew)
        return;
    const CFGMGR_TYPES viewType = m_pGridSet->GetCfgMgrType();
    // The list's definition copies go before the layout they came from.
    for (int i = 0; i < m_lstDispFlds.GetCount(); ++i)
        delete reinterpret_cast<CFieldDef*>(m_lstDispFlds.GetItemData(i));
    m_lstDispFlds.ResetContent();
    m_pGridSet->Discard();
    m_pGridSet = pNew;
    m_pGridSet->SetCfgMgrType(viewType);
    GridSetChanged(0);
    m_pGridCfg = LayoutOfSet(m_pGridSet);
    if (m_pGridCfg) {
        m_logFont = m_pGridCfg->GetFont();
        m_bFontChanged = 1;
    }
    PopulateDisplayFieldsListBox();
    UpdateDefaults();
}

void CCfgDlg::OnSave()
{
    if (!m_pGridSet)
        return;
    if (!m_bModifiable) {
        AfxMessageBox(kOwnerRightMissing, MB_OK | MB_ICONSTOP);
        return;
    }
    CopyDataFromDlgToCfg();
    if (m_bAllowLevelChange)
        m_pGridSet->Save(1, 1);
    else
        m_pGridSet->SaveLevel(m_fieldLevel != 0 && m_pGridSet->GetCfgMgrType() != 62 ? m_fieldLevel : m_level, 1);
    GridSetChanged(0);
    PopulateGridSetComboBox(7);
    UpdateDefaults();
    if (m_bFontChanged && m_pViewGrid)
        if (CGridCfg* pViewCfg = m_pViewGrid->GetCurrentGridCfg())
            pViewCfg->SetFont(m_logFont);
}

void CCfgDlg::OnSetAsDefault()
{
    if (!m_pGridSet)
        return;
    if (m_pGridSet->GetName().IsEmpty()) {
        AfxMessageBox(ResourceText(502), MB_OK);
        m_btnDefault.SetCheck(BST_UNCHECKED);
        return;
    }
    SaveIfChangedOnRequest();
    if (CCfgMgr* pMgr = DialogCfgMgr())
        pMgr->SetAsDefault(m_pGridSet->GetCfgMgrType(), m_pGridSet->GetName(), 0);
    UpdateDefaults();
}
