/*
 * Runs the filter dialog around one edited CSavedFilter, which the grid, the combo box and the
 * buttons share through m_pSavedFilter. Opening the dialog or choosing a listed filter spreads
 * that filter's layout and conditions over the grid. OK and Save go the opposite way through
 * CollectFilter, which rebuilds the expression from the cells and then adds the merchandise and
 * location choice. The combo box carries filter ids as item data, and loading and deleting go by
 * that id. Loading or deleting marks the filter clean only after the grid has been refilled or
 * emptied, because those steps can mark it dirty.
 */
#include "dbviews/FilterDlg.h"

#include "FilterGrid.h"
#include "shell/DbWinApp.h"
#include "viewcfg/CfgDlg.h"

#include "PlancoreModule.h"
#include "shell/RivletApp.h"

#include "CubeDoc.h"
#include "FilterExp.h"

#include "CfgMgr.h"
#include "GridCfg.h"
#include "OwnerRights.h"
#include "SavedFilter.h"
#include "SavedInfo.h"

#include "FldList.h"
#include "LorvantiDb.h"
#include "Preference.h"
#include "SortDef.h"
#include "SqlLiteral.h"

#include "tables/ScopeFilter.h"

#include "afxdb.h"

#include <memory>
#include <vector>

namespace {

const UINT kDeleteQuestion = 52030;

}  // namespace

// Copies field and sort definitions one by one, so cfg shares no definition with chosen, which in
// OnFields is a local that dies at the end of the handler. The loop starts at index 1: a field
// count of 4 hands over definitions 1, 2 and 3.
void TakeChosenFields(CGridCfg& cfg, const CGridCfg& chosen)
{
    std::vector<std::unique_ptr<CFieldDef>> defs;
    for (int i = 1; i < chosen.GetFieldCount(); ++i)
        defs.push_back(std::make_unique<CFieldDef>(*chosen.GetFieldDef(i)));
    cfg.SetFieldDefs(std::move(defs));
    // The old sort fields go first, since the loop below only appends. Entries that are not a
    // CSortDef are skipped.
    cfg.RemoveAllSortDefs();
    for (INT_PTR i = 0; i < chosen.GetSortDefs().GetSize(); ++i)
        if (auto* pSort = dynamic_cast<CSortDef*>(chosen.GetSortDefs().GetAt(i)))
            cfg.GetSortDefs().Add(new CSortDef(*pSort));
}

// The clear, merchandise and location buttons reach virtual methods through their Clicked
// forwarders, so an override in a derived dialog runs without a map entry of its own.
BEGIN_MESSAGE_MAP(CFilterDlg, CDialog)
    ON_CBN_SELCHANGE(CFilterDlg::IDC_SAVED_FILTERS, OnSelchangeSavedFilters)
    ON_BN_CLICKED(CFilterDlg::IDC_SAVE, OnSave)
    ON_BN_CLICKED(CFilterDlg::IDC_DEFAULT, OnDefault)
    ON_BN_CLICKED(CFilterDlg::IDC_DELETE, OnDelete)
    ON_BN_CLICKED(CFilterDlg::IDC_USER, OnLogonUser)
    ON_BN_CLICKED(CFilterDlg::IDC_GROUP, OnLogonGroup)
    ON_BN_CLICKED(CFilterDlg::IDC_GLOBAL, OnLogonGlobal)
    ON_BN_CLICKED(CFilterDlg::IDC_CLEAR, OnClearFieldsClicked)
    ON_BN_CLICKED(CFilterDlg::IDC_LATEST_POG, OnLatestPOG)
    ON_BN_CLICKED(CFilterDlg::IDC_FIELDS, OnFields)
    ON_BN_CLICKED(CFilterDlg::IDC_MERCHANDISE, OnMerchandiseClicked)
    ON_BN_CLICKED(CFilterDlg::IDC_LOCATION, OnLocationClicked)
END_MESSAGE_MAP()

CFilterDlg::CFilterDlg(CSavedFilter* pSavedFilter, CDataTree* pMerchTree, CDataTree* pLocTree, HL_TYPE level,
                       CWnd* pParent)
    : CFilterDlg(IDD, pSavedFilter, pMerchTree, pLocTree, level, pParent)
{
}

// Keeps the caller's pointers without copying what they point to, and stamps the level on the
// filter at once. A null filter is accepted here, so later code tests m_pSavedFilter before using
// it.
CFilterDlg::CFilterDlg(UINT nIDTemplate, CSavedFilter* pSavedFilter, CDataTree* pMerchTree, CDataTree* pLocTree,
                       HL_TYPE level, CWnd* pParent)
    : CDialog(nIDTemplate, pParent), m_pMerchTree(pMerchTree), m_pLocTree(pLocTree), m_pParent(pParent),
      m_nLevel(level), m_pSavedFilter(pSavedFilter)
{
    if (m_pSavedFilter)
        m_pSavedFilter->SetLevel(level);
}

// Only the field list is deleted; the saved filter outlives the dialog because the caller still
// needs it after DoModal.
CFilterDlg::~CFilterDlg() { delete m_pFieldList; }

// Null when the running application is not a CRivletApp, so callers test the result.
CCfgMgr* CFilterDlg::CfgMgr() const
{
    auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp());
    return pApp ? pApp->GetCfgMgr() : nullptr;
}

void CFilterDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // A pending cell edit ends before the dialog's data is taken.
    if (pDX->m_bSaveAndValidate && m_pGrid)
        m_pGrid->TransferCurrentCell();
    // The first exchange, run from CDialog::OnInitDialog, attaches these two members to their
    // controls; before that they have no window.
    DDX_Control(pDX, IDC_SAVED_FILTERS, m_cbSavedFilters);
    DDX_Control(pDX, IDC_DEFAULT, m_btnDefault);
}

void CFilterDlg::EnableItem(int id, BOOL bEnable)
{
    if (CWnd* pItem = GetDlgItem(id))
        pItem->EnableWindow(bEnable);
}

// Takes ownership of pFilter and deletes the filter edited so far. Null is ignored, and so is the
// current filter, which would otherwise be deleted while still in use. Pointers taken from the old
// filter, its layout included, are dead afterwards, so the grid has to be given the new layout
// through ShowFilterInGrid.
void CFilterDlg::ReplaceSavedFilter(CSavedFilter* pFilter)
{
    if (!pFilter || pFilter == m_pSavedFilter)
        return;
    delete m_pSavedFilter;
    m_pSavedFilter = pFilter;
}

int CFilterDlg::ScopeCode() const
{
    return ::ScopeCode(IsDlgButtonChecked(IDC_USER) == BST_CHECKED, IsDlgButtonChecked(IDC_GROUP) == BST_CHECKED,
                       IsDlgButtonChecked(IDC_GLOBAL) == BST_CHECKED);
}

BOOL CFilterDlg::OnInitDialog()
{
    // Must come first: it attaches the combo box and the default button used below.
    CDialog::OnInitDialog();
    // FromHandlePermanent finds only a C++ object already attached to the control, never a
    // temporary wrapper. If there is none, or it is not a CFilterGrid, m_pGrid stays null and the
    // dialog works without a grid.
    m_pGrid = dynamic_cast<CFilterGrid*>(CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, IDC_FILTER_GRID)));
    CheckDlgButton(IDC_USER, BST_CHECKED);
    CheckDlgButton(IDC_GROUP, BST_CHECKED);
    CheckDlgButton(IDC_GLOBAL, BST_CHECKED);
    CheckDlgButton(IDC_LATEST_POG, BST_UNCHECKED);
    const CFGMGR_TYPES type = m_pSavedFilter ? m_pSavedFilter->GetCfgMgrType() : 0;
    if (CWnd* pLatest = GetDlgItem(IDC_LATEST_POG))
        pLatest->ShowWindow(type == 51 ? SW_SHOW : SW_HIDE);
    if (!m_bAllowDefault) {
        m_btnDefault.SetCheck(BST_UNCHECKED);
        m_btnDefault.EnableWindow(FALSE);
        m_btnDefault.ShowWindow(SW_HIDE);
    }

    CCfgMgr* pCfgMgr = CfgMgr();
    CObList infos;
    // The 7 asks for all three scopes and so agrees with the three boxes checked above.
    if (pCfgMgr)
        pCfgMgr->GetSavedFilterInfoByType(m_nLevel, type, infos, 7);
    // Taken now because the list is emptied before the value is used.
    const BOOL listed = !infos.IsEmpty();
    for (POSITION pos = infos.GetHeadPosition(); pos;) {
        auto* pInfo = static_cast<CSavedInfo*>(infos.GetNext(pos));
        // The id goes to the index AddString returns, because a sorted combo box may insert the
        // name anywhere. The list holds plain pointers, so each entry is deleted here and
        // RemoveAll then drops the dead pointers.
        const int item = m_cbSavedFilters.AddString(pInfo->GetName());
        m_cbSavedFilters.SetItemData(item, static_cast<DWORD_PTR>(pInfo->GetId()));
        delete pInfo;
    }
    infos.RemoveAll();

    if (listed && m_pSavedFilter && pCfgMgr) {
        CString defaultName;
        pCfgMgr->GetDefaultSavedFilterName(defaultName, m_nLevel, type);
        // The default is loaded only for a filter without a name; a named one from the caller is
        // kept and merely selected in the list.
        if (m_pSavedFilter->GetName().IsEmpty() && !defaultName.IsEmpty() &&
            m_cbSavedFilters.SelectString(-1, defaultName) != CB_ERR) {
            auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp());
            CSavedFilter* pDefault =
                pCfgMgr->GetDefaultSavedFilter(pApp ? pApp->GetGlobalDocument() : nullptr, m_nLevel, type);
            if (pDefault && pDefault->GetId() > 0) {
                ReplaceSavedFilter(pDefault);
            } else {
                // Without a usable default the selection made by SelectString is withdrawn, so the
                // box does not name a filter that is not being edited.
                delete pDefault;
                m_cbSavedFilters.SetCurSel(-1);
            }
        } else {
            // A name that is not listed gives CB_ERR, which is -1 and leaves nothing selected,
            // just as an empty name does.
            const int item = m_cbSavedFilters.FindStringExact(-1, m_pSavedFilter->GetName());
            m_cbSavedFilters.SetCurSel(m_pSavedFilter->GetName().IsEmpty() ? -1 : item);
        }
        UpdateDefault();
    }
    // Runs after UpdateDefault, which may have enabled the default button.
    if (!listed || !m_pSavedFilter || m_pSavedFilter->GetName().IsEmpty()) {
        EnableItem(IDC_DELETE, FALSE);
        EnableItem(IDC_DEFAULT, FALSE);
    }
    if (m_pSavedFilter)
        CheckDlgButton(IDC_LATEST_POG, m_pSavedFilter->GetLatestPogCheck() ? BST_CHECKED : BST_UNCHECKED);

    if (m_pGrid) {
        m_pGrid->SetScrollBarMode(SB_BOTH, GX_SCROLLBAR_AUTOMATIC, FALSE);
        m_pGrid->SetRowCount(1);
        m_pGrid->SetColCount(3);
        m_pGrid->SetRowHeight(1, 1, 18);
        m_pGrid->SetColumnHeading2();
        CClientDC dc(this);
        TEXTMETRIC metrics{};
        dc.GetTextMetrics(&metrics);
        // Columns 1 and 2 get 22 average characters each: with an average width of 6 pixels that
        // is 132 pixels.
        m_pGrid->SetColWidth(1, 2, 22 * static_cast<int>(metrics.tmAveCharWidth));
        m_pGrid->SetOwner(this);
        ShowFilterInGrid();
    }
    // The caller's choice is saved before ResetChoice empties it, so that RebuildChoice can fall
    // back on it. OnSelchangeSavedFilters passes null instead, as a choice must not carry over
    // from the previous filter.
    const Choice given = CurrentChoice();
    ResetChoice();
    RebuildChoice(&given);
    if (m_pGrid)
        m_pGrid->SetFocusToFirstValueCell();
    // The focus is set here.
    return FALSE;
}

void CFilterDlg::SavedFilterToDlg()
{
    if (m_pGrid && m_pSavedFilter)
        m_pGrid->FilterExprToGrid(m_pSavedFilter->GetFilter());
}

// Shows the edited filter from scratch. Old values go before the layout changes, and the lookup
// maps are rebuilt for the new field count before conditions and fields are filled in.
void CFilterDlg::ShowFilterInGrid()
{
    if (!m_pGrid || !m_pSavedFilter)
        return;
    m_pGrid->ClearValues();
    m_pGrid->SetCurrentCfg(m_pSavedFilter->GetGridCfg());
    m_pGrid->DestroyAllLookupMaps();
    if (CGridCfg* pCfg = m_pSavedFilter->GetGridCfg())
        m_pGrid->SetupLookupFieldsMap(pCfg->GetFieldCount());
    SavedFilterToDlg();
    // LockUpdate returns the former state, which is put back afterwards, so a lock already held by
    // a caller stays in force. The one Redraw then shows the finished grid.
    const BOOL wasLocked = m_pGrid->LockUpdate(TRUE);
    m_pGrid->SetColumnHeading2();
    m_pGrid->SetFields();
    m_pGrid->LoadData2();
    m_pGrid->LockUpdate(wasLocked);
    m_pGrid->Redraw();
}

void CFilterDlg::PopulateFilterSetComboBox(int scope)
{
    // The selection is remembered by id, since refilling the list can change its indexes. If
    // filter 12 was selected and the new scope still lists it, it is selected again wherever it
    // lands.
    long selectedId = -1;
    const int selected = m_cbSavedFilters.GetCurSel();
    if (selected != CB_ERR)
        selectedId = static_cast<long>(m_cbSavedFilters.GetItemData(selected));
    m_cbSavedFilters.ResetContent();
    CObList infos;
    if (CCfgMgr* pCfgMgr = CfgMgr(); pCfgMgr && m_pSavedFilter)
        pCfgMgr->GetSavedFilterInfoByType(m_nLevel, m_pSavedFilter->GetCfgMgrType(), infos, scope);
    for (POSITION pos = infos.GetHeadPosition(); pos;) {
        auto* pInfo = static_cast<CSavedInfo*>(infos.GetNext(pos));
        const int item = m_cbSavedFilters.AddString(pInfo->GetName());
        m_cbSavedFilters.SetItemData(item, static_cast<DWORD_PTR>(pInfo->GetId()));
        if (pInfo->GetId() == selectedId)
            m_cbSavedFilters.SetCurSel(item);
        delete pInfo;
    }
    infos.RemoveAll();
    // The selected filter is outside the new scope, or none was selected: the name and conditions
    // are emptied, but the CSavedFilter object stays in use.
    if (m_cbSavedFilters.GetCurSel() == CB_ERR) {
        m_cbSavedFilters.SetWindowText("");
        if (m_pSavedFilter)
            m_pSavedFilter->SetName("");
        OnClearFields();
        // Has to follow OnClearFields, which marks the filter dirty when it clears values.
        if (m_pSavedFilter)
            m_pSavedFilter->MarkAsDirty(0);
        EnableItem(IDC_DELETE, FALSE);
    } else if (m_pGrid) {
        m_pGrid->SetFocusToValueCell();
    }
}

void CFilterDlg::OnScopeClicked()
{
    // The refill comes first because UpdateDefault reads the resulting selection.
    PopulateFilterSetComboBox(ScopeCode());
    UpdateDefault();
}

void CFilterDlg::OnLogonUser() { OnScopeClicked(); }

void CFilterDlg::OnLogonGroup() { OnScopeClicked(); }

void CFilterDlg::OnLogonGlobal() { OnScopeClicked(); }

// Checks the box when the edited filter's name equals the default name of its level and type. It
// needs a selected list entry, so callers settle the selection first.
void CFilterDlg::UpdateDefault()
{
    if (!m_bAllowDefault)
        return;
    CCfgMgr* pCfgMgr = CfgMgr();
    if (m_pSavedFilter && pCfgMgr && m_cbSavedFilters.GetCurSel() != CB_ERR) {
        CString defaultName;
        pCfgMgr->GetDefaultSavedFilterName(defaultName, m_nLevel, m_pSavedFilter->GetCfgMgrType());
        m_btnDefault.SetCheck(!defaultName.IsEmpty() && defaultName == m_pSavedFilter->GetName() ? BST_CHECKED
                                                                                               : BST_UNCHECKED);
        m_btnDefault.EnableWindow(TRUE);
    } else {
        m_btnDefault.SetCheck(BST_UNCHECKED);
        m_btnDefault.EnableWindow(FALSE);
    }
}

void CFilterDlg::OnDefault()
{
    CCfgMgr* pCfgMgr = CfgMgr();
    if (pCfgMgr && m_pSavedFilter && m_cbSavedFilters.GetCurSel() != CB_ERR) {
        // The name stays empty when the box is unchecked, and that empty name is what is passed as
        // the default. OnDelete relies on this.
        CString name;
        if (m_btnDefault.GetCheck() == BST_CHECKED)
            m_cbSavedFilters.GetLBText(m_cbSavedFilters.GetCurSel(), name);
        pCfgMgr->SetFilterAsDefault(m_pSavedFilter->GetCfgMgrType(), name, m_nLevel);
    }
    if (m_pGrid)
        m_pGrid->SetFocusToValueCell();
}

void CFilterDlg::OnSelchangeSavedFilters()
{
    const int item = m_cbSavedFilters.GetCurSel();
    if (item != CB_ERR && m_pSavedFilter) {
        // Unsaved edits are collected and offered for saving before the filter holding them is
        // replaced and deleted.
        if (m_pSavedFilter->IsDirty()) {
            // What is offered for saving is what the grid shows now.
            if (m_pGrid)
                m_pGrid->StoreCellValues();
            DlgToSavedFilter();
            m_pSavedFilter->PromptToSaveIfDirty();
        }
        auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp());
        CCfgMgr* pCfgMgr = CfgMgr();
        CSavedFilter* pLoaded =
            pCfgMgr ? pCfgMgr->GetSavedFilter(pApp ? pApp->GetGlobalDocument() : nullptr,
                                              static_cast<long>(m_cbSavedFilters.GetItemData(item)))
                    : nullptr;
        // If loading fails, the edited filter, the grid and the choice stay as they were.
        if (pLoaded) {
            ReplaceSavedFilter(pLoaded);
            ShowFilterInGrid();
            if (m_pGrid)
                m_pGrid->SetFocusToFirstValueCell();
            CheckDlgButton(IDC_LATEST_POG, m_pSavedFilter->GetLatestPogCheck() ? BST_CHECKED : BST_UNCHECKED);
            // Greyed for the group's or everybody's filter without the right; Delete asks again.
            EnableItem(IDC_DELETE, MayChangeOwnerScope(m_pSavedFilter->GetOwnerScope()));
            // Comes after the grid is filled, so a dirty mark set while filling does not outlast
            // the load.
            m_pSavedFilter->MarkAsDirty(0);
            ResetChoice();
            RebuildChoice(nullptr);
        }
    }
    UpdateDefault();
}

// Rebuilds the expression from nothing, grid rows first and the choice's conditions after them.
// When the grid refuses a value it returns 0 with the old expression already removed, so a caller
// must not go on to use the filter as complete.
int CFilterDlg::DlgToSavedFilter()
{
    if (!m_pSavedFilter)
        return 0;
    CFilterExp& filter = m_pSavedFilter->GetFilter();
    filter.RemoveAll();
    if (m_pGrid && !m_pGrid->GridToFilterExpr(filter))
        return 0;
    return AddChoiceConditions();
}

// Shared by OK and Save. Open cell values are stored before the rows are read, and the
// latest-planogram flag is set even if a value is then refused.
int CFilterDlg::CollectFilter()
{
    if (m_pGrid)
        m_pGrid->StoreCellValues();
    m_bLatestPOG = IsDlgButtonChecked(IDC_LATEST_POG) == BST_CHECKED;
    if (m_pSavedFilter)
        m_pSavedFilter->SetLatestPogCheck(m_bLatestPOG);
    return DlgToSavedFilter();
}

void CFilterDlg::OnOK()
{
    m_bCancelled = 0;
    // Returning without the base call keeps the dialog open, so the refused value can be
    // corrected.
    if (!CollectFilter())
        return;
    CDialog::OnOK();
}

void CFilterDlg::OnCancel()
{
    m_bCancelled = 1;
    CDialog::OnCancel();
}

void CFilterDlg::OnSave()
{
    if (!m_pSavedFilter || !CollectFilter())
        return;
    if (m_pSavedFilter->Save(1) && !m_pSavedFilter->GetName().IsEmpty()) {
        // Saving under a new name adds a list entry with the filter's id; a name already listed
        // reuses its entry. SetCurSel raises no selection message, so the filter just saved is not
        // loaded again.
        int item = m_cbSavedFilters.FindStringExact(-1, m_pSavedFilter->GetName());
        if (item == CB_ERR) {
            item = m_cbSavedFilters.AddString(m_pSavedFilter->GetName());
            m_cbSavedFilters.SetItemData(item, static_cast<DWORD_PTR>(m_pSavedFilter->GetId()));
        }
        m_cbSavedFilters.SetCurSel(item);
        m_pSavedFilter->MarkAsDirty(0);
        EnableItem(IDC_DELETE, TRUE);
        UpdateDefault();
    }
    if (m_pGrid)
        m_pGrid->SetFocusToValueCell();
}

void CFilterDlg::OnDelete()
{
    const int item = m_cbSavedFilters.GetCurSel();
    CString name;
    if (item != CB_ERR)
        m_cbSavedFilters.GetLBText(item, name);
    if (name.IsEmpty())
        return;
    CString question;
    question.Format(ResourceText(kDeleteQuestion), name.GetString());
    if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES) {
        if (m_pGrid)
            m_pGrid->SetFocusToValueCell();
        return;
    }
    auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp());
    CLorvantiDb* pDb = pApp ? pApp->GetLorvantiDb() : nullptr;
    if (!pDb)
        return;
    CCfgMgr* pMgr = pApp->GetCfgMgr();
    if (!pMgr)
        return;
    // The library deletes only what the logon may delete, and says why when it may not.
    try {
        // Nothing in the dialog has changed up to here, so a refusal or a database error leaves
        // list, grid and filter intact.
        if (!pMgr->DeleteSavedFilter(static_cast<long>(m_cbSavedFilters.GetItemData(item))))
            return;
    } catch (CDBException* e) {
        e->ReportError();
        // MFC exceptions caught by pointer are released with Delete.
        e->Delete();
        return;
    }
    // Unchecking the box and calling OnDefault passes an empty default name. This must happen
    // before the selection is cleared, because OnDefault does nothing without a selected entry.
    if (m_btnDefault.GetCheck() == BST_CHECKED) {
        m_btnDefault.SetCheck(BST_UNCHECKED);
        OnDefault();
    }
    m_cbSavedFilters.SetCurSel(-1);
    if (m_pSavedFilter)
        m_pSavedFilter->SetName("");
    m_cbSavedFilters.DeleteString(static_cast<UINT>(item));
    OnClearFields();
    if (m_pSavedFilter)
        m_pSavedFilter->MarkAsDirty(0);
    EnableItem(IDC_DELETE, FALSE);
    EnableItem(IDC_DEFAULT, FALSE);
    if (m_pGrid)
        m_pGrid->SetFocusToValueCell();
}

// Marks the filter dirty only when there were values to clear, so clearing an empty grid causes no
// prompt to save.
void CFilterDlg::OnClearFields()
{
    if (m_pGrid && m_pGrid->HasValues()) {
        m_pGrid->ClearValues();
        if (m_pSavedFilter)
            m_pSavedFilter->MarkAsDirty(1);
    }
    if (HasChoice())
        ResetChoice();
    if (m_pGrid)
        m_pGrid->SetFocusToValueCell();
}

void CFilterDlg::OnLatestPOG()
{
    // The box itself is read later, in CollectFilter.
    if (m_pGrid)
        m_pGrid->SetFocusToValueCell();
}

// Each list returned is the caller's to pass on or delete. A preset m_pFieldList is therefore not
// handed out itself but added to a new list, as the destructor deletes the original.
CFldList* CFilterDlg::FieldListForSelection(UINT viewType) const
{
    auto* pApp = dynamic_cast<CDbWinApp*>(AfxGetApp());
    if (m_pFieldList) {
        auto* pList = new CFldList(pApp ? pApp->GetLorvantiDb() : nullptr);
        pList->AddToList(m_pFieldList);
        return pList;
    }
    if (!pApp)
        return nullptr;
    const auto mask = static_cast<DWORD>(m_dwEntityMask);
    if (m_bUseEntityMask) {
        CFldList* pList =
            mask != 0 ? pApp->CreateFieldList(m_nLevel, mask) : pApp->CreateFieldList(m_nLevel, 0);
        if (pList && viewType == 72) {
            // The setting counts from 10: its fallback 4 gives level 14. The fields of that level
            // are merged into the list and the temporary list is freed.
            const int mlpLevel = CPreference::GetSetting("AUTO_MLP_LEVEL", 4) + 10;
            std::unique_ptr<CFldList> pMore(pApp->CreateFieldList(static_cast<HL_TYPE>(mlpLevel), mask));
            if (pMore)
                pList->AddToList(pMore.get());
        }
        return pList;
    }
    if (mask == 0)
        return pApp->CreateFieldList(m_nLevel, 0);
    // With a mask but without m_bUseEntityMask, a field level other than 0 takes precedence over
    // the dialog's level.
    return pApp->CreateFieldList(m_nFieldLevel != 0 ? m_nFieldLevel : m_nLevel, mask);
}

void CFilterDlg::OnFields()
{
    CGridCfg* pCfg = m_pSavedFilter ? m_pSavedFilter->GetGridCfg() : nullptr;
    if (!pCfg || !m_pGrid)
        return;
    // Conditions typed but not yet taken stay with their fields.
    m_pGrid->StoreCellValues();
    // The selection dialog edits this copy, so cancelling leaves the filter's layout untouched.
    CGridCfg copy(*pCfg);
    copy.SetCfgMgrType(m_pSavedFilter->GetCfgMgrType());
    CFldList* pFields = FieldListForSelection(copy.GetCfgMgrType());
    // The dialog owns the list it is given.
    CCfgDlg selection(&copy, m_nLevel, m_nFieldLevel, this, pFields, 0);
    if (selection.DoModal() == IDOK) {
        // The chosen fields are moved into the existing layout object, so pCfg stays the one the
        // saved filter holds.
        TakeChosenFields(*pCfg, copy);
        pCfg->SetFont(copy.GetFont());
        m_pGrid->SetCurrentCfg(pCfg);
        m_pGrid->UpdateFilterExpr();
        m_pSavedFilter->MarkAsDirty(1);
        const BOOL wasLocked = m_pGrid->LockUpdate(TRUE);
        m_pGrid->SetFields();
        m_pGrid->UpdateLookupFieldsMap(pCfg->GetFieldCount());
        m_pGrid->LoadData2();
        m_pGrid->LockUpdate(wasLocked);
        m_pGrid->Redraw();
    }
    m_pGrid->SetFocusToValueCell();
    Invalidate();
}
