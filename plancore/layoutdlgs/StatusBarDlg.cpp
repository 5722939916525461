/*
 * Lets the user choose the fields a status bar shows at one hierarchy level, with captions, order
 * and delimiter, and save them in a named set. The main dialog reads the level's bar into entries,
 * and the lines of the selected list point to these entries through their item data, so an entry
 * must outlive its line. Edits to fields and captions stay in the list until a level change, a
 * save or OK rebuilds the bar from the lines; the delimiter goes to the bar at once. A change flag
 * and the right to modify the chosen set decide whether saving is offered. A small second dialog
 * edits the caption of one entry in place.
 */
#include "layoutdlgs/StatusBarDlg.h"

#include "shell/RivletApp.h"
#include "shell/SmallDialogs.h"
#include "viewcfg/OwnerScope.h"

#include "CfgMgr.h"
#include "SavedInfo.h"
#include "StatusBarSet.h"

#include "Label.h"

#include "FieldIdConv.h"
#include "FldList.h"
#include "Hierarchy.h"
#include "MapField.h"

#include <algorithm>

namespace {

// These ids must match the controls in the dialog templates. The field and caption edits belong to
// the caption dialog, the others to the main one.
constexpr int kSetsCombo = 228;
constexpr int kFieldLevelsCombo = 358;
constexpr int kDbFieldsList = 197;
constexpr int kAddButton = 181;
constexpr int kLevelsCombo = 314;
constexpr int kDelimiterEdit = 474;
constexpr int kDefaultBox = 315;
constexpr int kSelectedList = 192;
constexpr int kRemoveButton = 182;
constexpr int kEditButton = 184;
constexpr int kSaveButton = 148;
constexpr int kFieldEdit = 227;
constexpr int kCaptionEdit = 230;
constexpr UINT kReadOnlySuffix = 52041;
constexpr HL_TYPE kMerchRoot = HL_MERCH_ROOT;
constexpr HL_TYPE kLastMerchLevel = HL_MERCH10;

// Gives null when the application object is of another class, so callers test the result.
CRivletApp* App() { return dynamic_cast<CRivletApp*>(AfxGetApp()); }

CCfgMgr* DialogCfgMgr()
{
    CRivletApp* pApp = App();
    return pApp ? pApp->GetCfgMgr() : nullptr;
}

CString StringOf(UINT id)
{
    CString text;
    text.LoadString(id);
    return text;
}

// Selects the entry whose item data is the level.
void SelectLevel(CComboBox& combo, HL_TYPE level)
{
    // Without a match the selection stays as it was, which after a refill means no selection.
    for (int i = 0; i < combo.GetCount(); ++i)
        if (static_cast<HL_TYPE>(combo.GetItemData(i)) == level)
            combo.SetCurSel(i);
}

// The levels of a hierarchy from its top, level 70 skipped at the top, while the level is not
// above the last; stops before level 20.
void AddLevels(CComboBox& combo, CHierarchy& hierarchy, HL_TYPE last)
{
    HL_TYPE level = HL_NONE;
    CString name;
    if (!hierarchy.GetTop(level, name))
        return;
    // The merchandise root is stepped over; if nothing follows it, the box stays empty.
    if (level == kMerchRoot && !hierarchy.GetNext(level, name))
        return;
    do {
        if (level == kLastMerchLevel || level > last)
            break;
        // The level is stored at the index AddString returns, since a sorting box may put the name
        // anywhere.
        const int entry = combo.AddString(name);
        combo.SetItemData(entry, static_cast<DWORD_PTR>(level));
    } while (hierarchy.GetNext(level, name));
}

}  // namespace

BEGIN_MESSAGE_MAP(CStatusBarDlg, CDialog)
    ON_BN_CLICKED(kEditButton, OnEdit)
    ON_BN_CLICKED(kAddButton, OnAdd)
    ON_LBN_SELCHANGE(kDbFieldsList, OnSelchangeDBFields)
    ON_LBN_KILLFOCUS(kDbFieldsList, OnKillfocusDBFields)
    ON_LBN_KILLFOCUS(kSelectedList, OnKillfocusStatusBarItem)
    ON_LBN_DBLCLK(kSelectedList, OnDblclkStatusBarItem)
    ON_LBN_DBLCLK(kDbFieldsList, OnDblclkDBFields)
    ON_LBN_SELCHANGE(kSelectedList, OnSelchangeStatusBarItem)
    ON_BN_CLICKED(kRemoveButton, OnRemove)
    ON_MESSAGE(WM_DRAGLIST_REORDERED, OnReorderListBox)
    ON_CBN_SELCHANGE(kSetsCombo, OnSelchangeStatusBarSets)
    ON_CBN_SELCHANGE(kLevelsCombo, OnSelchangeLevels)
    ON_BN_CLICKED(kSaveButton, OnSave)
    ON_BN_CLICKED(kDefaultBox, OnSetAsDefault)
    ON_CBN_SELCHANGE(kFieldLevelsCombo, OnSelchangeFieldlevels)
    ON_BN_CLICKED(kOwnerBoxUser, OnLogonUser)
    ON_BN_CLICKED(kOwnerBoxGroup, OnLogonGroup)
    ON_BN_CLICKED(kOwnerBoxGlobal, OnLogonGlobal)
    ON_EN_CHANGE(kDelimiterEdit, OnChangeDelimiter)
END_MESSAGE_MAP()

CStatusBarDlg::CStatusBarDlg(CStatusBarSet* pSet, HL_TYPE locationLevel, HL_TYPE productLevel, CFGMGR_TYPES viewType,
                             CWnd* pParent, int bNoDefault, int bSetChoice, int bLevelChoice)
    : CDialog(IDD, pParent),
      m_pSet(pSet),
      m_nLocationLevel(locationLevel),
      m_nProductLevel(productLevel),
      m_nViewType(viewType),
      m_bNoDefault(bNoDefault),
      m_bSetChoice(bSetChoice),
      m_bLevelChoice(bLevelChoice)
{
    // The body runs after the initialisers, so EditedLevel finds the levels already stored. The
    // bar and the field list are fetched here, before there is a window; OnInitDialog then fills
    // the controls from them.
    m_nFieldLevel = EditedLevel();
    TakeStatusBar();
    MakeFieldList(m_nFieldLevel);
}

CStatusBarDlg::CStatusBarDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

CStatusBarDlg::~CStatusBarDlg() = default;

// Fetches the bar of the edited level from the current set. It must run again whenever the set or
// the edited level changes, or edits would go into the former bar. Without a set the pointer stays
// null, which the users of the bar test for.
void CStatusBarDlg::TakeStatusBar()
{
    m_pStatusBar = nullptr;
    if (m_pSet)
        m_pSet->GetStatusBar(EditedLevel(), m_pStatusBar);
}

// Replaces the list of fields on offer and frees the former one. The list box is not touched, so
// PopulateDbFieldsListBox has to follow.
void CStatusBarDlg::MakeFieldList(HL_TYPE level)
{
    CRivletApp* pApp = App();
    m_pFieldList.reset(pApp ? pApp->CreateFieldList(level, 0) : nullptr);
    if (m_pFieldList)
        m_pFieldList->Sort(SORT_ASCENDING);
}

void CStatusBarDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kSetsCombo, m_cbSets);
    DDX_Control(pDX, kFieldLevelsCombo, m_cbFieldLevels);
    DDX_Control(pDX, kDbFieldsList, m_lbDbFields);
    DDX_Control(pDX, kLevelsCombo, m_cbLevels);
    DDX_Control(pDX, kDelimiterEdit, m_edDelimiter);
    DDX_Control(pDX, kDefaultBox, m_btnDefault);
    DDX_Control(pDX, kSelectedList, m_lbSelected);
    DDX_Text(pDX, kDelimiterEdit, m_strDelimiter);
    // The limit of two characters also stands in OnInitDialog, for typing, and in
    // OnChangeDelimiter, for the stored text; the three must agree.
    DDV_MaxChars(pDX, m_strDelimiter, 2);
}

BOOL CStatusBarDlg::OnInitDialog()
{
    // The base class attaches the control members through DoDataExchange, so nothing may use them
    // before this call.
    CDialog::OnInitDialog();
    CenterDialog(this);
    m_bDefaultAtOK = 0;
    m_lbSelected.SetTabStops(1, &m_nTabStops[0]);
    m_edDelimiter.SetLimitText(2);
    if (m_bNoDefault)
        m_btnDefault.EnableWindow(FALSE);
    SetValidEntities();
    PopulateStatusBarSetComboBox(7);
    PopulateLevelsComboBox();
    PopulateFieldLevelsComboBox();
    PopulateDbFieldsListBox();
    PopulateDisplayFieldsListBox();
    PopulateDelimiterEditBox();
    UpdateControls();
    // Clears the change flag once the controls are filled, so that what counts from here on is the
    // user's own editing.
    StatusBarSetChanged(0);
    UpdateDefaults();
    m_cbSets.EnableWindow(m_bSetChoice);
    m_cbLevels.EnableWindow(m_bLevelChoice);
    for (int box : {kOwnerBoxUser, kOwnerBoxGroup, kOwnerBoxGlobal}) {
        // Setting a check by code sends no click message, so the list of sets is not filled again
        // here.
        CheckDlgButton(box, BST_CHECKED);
        if (!m_bSetChoice)
            GetDlgItem(box)->EnableWindow(FALSE);
    }
    if (m_cbSets.GetCurSel() == CB_ERR) {
        m_bModifiable = 1;
    } else {
        UpdateDlgTitleForSetName();
        m_bModifiable = IsCfgSetModifiable();
    }
    // A set the user may not change is never saved.
    GetDlgItem(kSaveButton)->EnableWindow(m_bModifiable);
    return TRUE;
}

// Lists. ---------------------------------------------------------------------------------

void CStatusBarDlg::PopulateStatusBarSetComboBox(int scope)
{
    // The names and the owner types are emptied together, because an index in the combo is also
    // the index into m_userSetTypes.
    m_cbSets.ResetContent();
    m_userSetTypes.clear();
    CCfgMgr* pMgr = DialogCfgMgr();
    if (!pMgr)
        return;
    CWordArray types;
    pMgr->GetCompatibleTypes(m_nViewType, types);
    for (INT_PTR t = 0; t < types.GetSize(); ++t) {
        CObList infos;
        pMgr->GetSetInfoByType(types[t], infos, scope);
        while (!infos.IsEmpty()) {
            auto* pInfo = static_cast<CSavedInfo*>(infos.RemoveHead());
            const int entry = m_cbSets.AddString(pInfo->GetName());
            m_cbSets.SetItemData(entry, static_cast<DWORD_PTR>(pInfo->GetId()));
            // The box sorts: the owner goes where the name went.
            m_userSetTypes.insert(m_userSetTypes.begin() + std::min<size_t>(entry, m_userSetTypes.size()),
                                  pInfo->GetUserSetType());
            delete pInfo;
        }
    }
    // Refilling drops the selection, so the current set is picked again by name. If the scope
    // leaves it out, the combo may end up with nothing selected.
    if (m_pSet && !m_pSet->GetName().IsEmpty())
        m_cbSets.SelectString(-1, m_pSet->GetName());
}

void CStatusBarDlg::PopulateLevelsComboBox()
{
    m_cbLevels.ResetContent();
    // A product level other than zero means that the bar is edited by product level; otherwise the
    // location levels are offered. The current level is no limit here, so the user can also move
    // to a deeper one.
    if (m_nProductLevel) {
        CProductHierarchy products;
        AddLevels(m_cbLevels, products, static_cast<HL_TYPE>(0x7FFF));
    } else {
        CLocationHierarchy locations;
        AddLevels(m_cbLevels, locations, static_cast<HL_TYPE>(0x7FFF));
    }
    SelectLevel(m_cbLevels, EditedLevel());
}

void CStatusBarDlg::PopulateFieldLevelsComboBox()
{
    m_cbFieldLevels.ResetContent();
    CLocationHierarchy locations;
    // Fields may come from the edited location level or those before it, and for a product bar
    // also from the product levels down to its own.
    AddLevels(m_cbFieldLevels, locations, m_nLocationLevel);
    if (m_nProductLevel) {
        CProductHierarchy products;
        AddLevels(m_cbFieldLevels, products, m_nProductLevel);
    }
    SelectLevel(m_cbFieldLevels, m_nFieldLevel);
}

// Zero switches the entity filter off. For view type 74, a field is listed when its entity shares
// at least one bit with the mask.
void CStatusBarDlg::SetValidEntities() { m_dwValidEntities = m_nViewType == 74 ? 0x800027 : 0; }

void CStatusBarDlg::PopulateDbFieldsListBox()
{
    SetValidEntities();
    m_lbDbFields.ResetContent();
    if (!m_pFieldList)
        return;
    for (POSITION pos = m_pFieldList->GetHeadPosition(); pos;) {
        const auto* pField = static_cast<const CMapField*>(m_pFieldList->GetNext(pos));
        if (!pField || (m_dwValidEntities && !(pField->GetEntity() & m_dwValidEntities)))
            continue;
        const int entry = m_lbDbFields.AddString(pField->GetName());
        // OnAdd reads the field id back from the item data, so it has to sit on the index
        // AddString returned.
        m_lbDbFields.SetItemData(entry, pField->GetId());
    }
}

// The entry belongs to m_entries, and the caller gets a plain pointer to store as item data. That
// pointer stays valid when the vector grows, because the entries themselves do not move. Removing
// a line does not free its entry; that happens when the list is next filled or the dialog is
// cancelled.
CStatusBarEntry* CStatusBarDlg::NewEntry(WORD fieldId, const CString& name, const CString& caption)
{
    auto pEntry = std::make_unique<CStatusBarEntry>();
    pEntry->m_nFieldId = fieldId;
    pEntry->m_strName = name;
    pEntry->m_strCaption = caption;
    m_entries.push_back(std::move(pEntry));
    return m_entries.back().get();
}

// The cut affects the displayed line alone; the entry keeps its full name and caption.
CString CStatusBarDlg::LineText(const CStatusBarEntry& entry)
{
    return TrimStringToFitTabs(entry.m_strName, 0) + "\t" + TrimStringToFitTabs(entry.m_strCaption, 1);
}

void CStatusBarDlg::PopulateDisplayFieldsListBox()
{
    // The lines go before the entries, because their item data points into them.
    m_lbSelected.ResetContent();
    m_entries.clear();
    if (!m_pStatusBar)
        return;
    const int items = m_pStatusBar->GetNumItems();
    FTextItemDefinition item;
    // A bar that holds nothing but a line return counts as empty.
    if (items == 0 || (items == 1 && m_pStatusBar->GetItemDefinition(0, item) && item.m_type == FTextItemDefinition::ITEM_RETURN))
        return;
    CRivletApp* pApp = App();
    CString caption;
    for (int i = 0; i < items; ++i) {
        m_pStatusBar->GetItemDefinition(i, item);
        // A text item is the caption of the value after it, the order CopyDataFromDlgToCfg writes.
        // The text "Width: " followed by a value becomes one line with that caption.
        if (item.m_type == FTextItemDefinition::ITEM_STRING) {
            caption = item.m_text;
            continue;
        }
        if (item.m_type != FTextItemDefinition::ITEM_VALUE)
            continue;
        const WORD id = CFieldIdConv::AppField2MapField(item.m_field, m_nLocationLevel, 0);
        const CMapField* pField = pApp ? pApp->GetMapField(id) : nullptr;
        if (pField) {
            CStatusBarEntry* pEntry = NewEntry(id, pField->GetLongName(), caption);
            const int line = m_lbSelected.AddString(LineText(*pEntry));
            m_lbSelected.SetItemData(line, reinterpret_cast<DWORD_PTR>(pEntry));
        }
        // Cleared even if the field is unknown, so that its caption does not slip to the next
        // value.
        caption.Empty();
    }
    if (m_lbSelected.GetCount() > 0)
        m_lbSelected.SetSel(0, TRUE);
}

void CStatusBarDlg::PopulateDelimiterEditBox()
{
    m_strDelimiter = m_pStatusBar ? m_pStatusBar->GetDelimiter() : CString();
    // Showing the text is no change of the user's.
    const int changed = m_bChanged;
    // Setting the text makes the edit box report a change, and OnChangeDelimiter then sets the
    // flag; this is why its old value is put back afterwards.
    m_edDelimiter.SetWindowText(m_strDelimiter);
    m_bChanged = changed;
}

// Shortens a text one character at a time until it is narrower than its column. With tab stops at
// 100 and 200, the limits are 196 pixels for the name and 192 for the caption.
CString CStatusBarDlg::TrimStringToFitTabs(const CString& text, int column)
{
    const int limit = column == 0 ? 2 * m_nTabStops[0] - 4 : 2 * (m_nTabStops[1] - m_nTabStops[0]) - 8;
    CClientDC dc(this);
    // Widths must be measured in the dialog's own font. The old font is selected again before the
    // device context goes away.
    CFont* pOld = dc.SelectObject(GetFont());
    CString cut = text;
    while (!cut.IsEmpty() && dc.GetTextExtent(cut).cx >= limit)
        cut = cut.Left(cut.GetLength() - 1);
    if (pOld)
        dc.SelectObject(pOld);
    return cut;
}

// This also writes m_strDelimiter into its edit box, so callers refresh that member first.
void CStatusBarDlg::UpdateControls() { UpdateData(FALSE); }

// The set and its state. -----------------------------------------------------------------

int CStatusBarDlg::GetButtonState()
{
    return OwnerScopeOfBoxes(IsDlgButtonChecked(kOwnerBoxUser) == BST_CHECKED,
                             IsDlgButtonChecked(kOwnerBoxGroup) == BST_CHECKED,
                             IsDlgButtonChecked(kOwnerBoxGlobal) == BST_CHECKED);
}

// Answers for the entry selected in the combo, which during a change of sets is not yet the set in
// m_pSet. No selection counts as modifiable, and an entry without a known owner is judged as owner
// 0.
int CStatusBarDlg::IsCfgSetModifiable()
{
    const int entry = m_cbSets.GetCurSel();
    if (entry == CB_ERR)
        return 1;
    const int owner = entry < static_cast<int>(m_userSetTypes.size()) ? m_userSetTypes[entry] : 0;
    return MayChangeSetOfOwner(owner) ? 1 : 0;
}

// Sets or clears the change flag. Passing 0 does not take back a dirty mark, and a set the user
// may not modify gets none.
void CStatusBarDlg::StatusBarSetChanged(int bChanged)
{
    m_bChanged = bChanged;
    if (bChanged && m_bModifiable && m_pSet)
        m_pSet->MarkLevelAsDirty(EditedLevel(), 1);
}

// A nonzero result also means that m_pSet is not null, which OnSetAsDefault relies on.
int CStatusBarDlg::GetCurrentSetName(CString& name)
{
    name = m_pSet ? m_pSet->GetName() : CString();
    return !name.IsEmpty();
}

void CStatusBarDlg::UpdateDlgTitleForSetName()
{
    const int entry = m_cbSets.GetCurSel();
    if (entry == CB_ERR)
        return;
    CString title;
    GetWindowText(title);
    const int colon = title.Find(": ");
    if (colon >= 0) {
        // A title that begins or ends with the separator is left alone. Otherwise the part after
        // the first one is replaced: "Bar: Old" is cut to "Bar" and becomes "Bar: New". A
        // read-only suffix goes away with the old name.
        if (!(colon > 0 && colon < title.GetLength() - 2))
            return;
        title = title.Left(colon);
    }
    CString name;
    m_cbSets.GetLBText(entry, name);
    CString newTitle = title + ": " + name;
    if (!IsCfgSetModifiable())
        newTitle += StringOf(kReadOnlySuffix);
    CString now;
    GetWindowText(now);
    if (newTitle != now)
        SetWindowText(newTitle);
}

void CStatusBarDlg::UpdateDefaults()
{
    if (m_bNoDefault || !m_pSet)
        return;
    CString defaultName;
    m_pSet->GetDefaultSetName(defaultName);
    // An empty default name is ruled out first, so that a set without a name does not pass as the
    // default.
    const BOOL isDefault = !defaultName.IsEmpty() && defaultName == m_pSet->GetName();
    m_btnDefault.SetCheck(isDefault ? BST_CHECKED : BST_UNCHECKED);
    m_btnDefault.EnableWindow(!isDefault);
}

// Rebuilds the bar from the lines, in their displayed order, which is how additions, removals and
// dragging take effect. Each usable line gives an optional caption, a value and a return. The
// entries are not walked directly, because they still include those of removed lines.
void CStatusBarDlg::CopyDataFromDlgToCfg()
{
    UpdateData(TRUE);
    if (!m_pStatusBar)
        return;
    m_pStatusBar->Erase();
    for (int line = 0; line < m_lbSelected.GetCount(); ++line) {
        const DWORD_PTR data = m_lbSelected.GetItemData(line);
        if (!data || data == static_cast<DWORD_PTR>(LB_ERR))
            continue;
        const auto* pEntry = reinterpret_cast<const CStatusBarEntry*>(data);
        if (!pEntry->m_strCaption.IsEmpty())
            m_pStatusBar->AddString(pEntry->m_strCaption, 0);
        m_pStatusBar->AddValue(pEntry->m_nFieldId, 0);
        m_pStatusBar->AddReturn(1, 0);
    }
    m_pStatusBar->SetDelimiter(m_strDelimiter);
}

// A set the user may not modify is never saved: the question is asked only for one they may.
void CStatusBarDlg::SaveIfChangedOnRequest()
{
    if (m_bChanged && m_bModifiable && AfxMessageBox(StringOf(kSetEditorAskSave), MB_YESNO) == IDYES)
        OnSave();
}

// Handlers. ------------------------------------------------------------------------------

void CStatusBarDlg::OnEdit()
{
    // The count can be negative on an error, which is turned into an empty selection.
    std::vector<int> selected(m_lbSelected.GetSelCount() > 0 ? m_lbSelected.GetSelCount() : 0);
    if (selected.empty()) {
        GetDlgItem(kRemoveButton)->EnableWindow(FALSE);
        GetDlgItem(kEditButton)->EnableWindow(FALSE);
        return;
    }
    m_lbSelected.GetSelItems(static_cast<int>(selected.size()), selected.data());
    const int line = selected.front();
    auto* pEntry = reinterpret_cast<CStatusBarEntry*>(m_lbSelected.GetItemData(line));
    CEditStatusbarCaption dialog(pEntry, m_pFieldList.get(), this);
    if (dialog.DoModal() != IDOK)
        return;
    // A list box cannot change the text of a line, so the line is replaced at the same position.
    // The new line has no item data until the pointer is set again; the entry survives because the
    // list box does not own it.
    m_lbSelected.DeleteString(line);
    m_lbSelected.InsertString(line, LineText(*pEntry));
    m_lbSelected.SetItemData(line, reinterpret_cast<DWORD_PTR>(pEntry));
    m_lbSelected.SetSel(line, TRUE);
    StatusBarSetChanged(1);
}

void CStatusBarDlg::OnAdd()
{
    for (int item = 0; item < m_lbDbFields.GetCount(); ++item) {
        if (m_lbDbFields.GetSel(item) <= 0)
            continue;
        CString name;
        m_lbDbFields.GetText(item, name);
        // A new entry starts without a caption. Adding a field that is already listed makes a
        // second, independent entry.
        CStatusBarEntry* pEntry = NewEntry(static_cast<WORD>(m_lbDbFields.GetItemData(item)), name, CString());
        m_lbDbFields.SetSel(item, FALSE);
        const int line = m_lbSelected.AddString(LineText(*pEntry));
        m_lbSelected.SetItemData(line, reinterpret_cast<DWORD_PTR>(pEntry));
    }
    StatusBarSetChanged(1);
}

void CStatusBarDlg::OnSelchangeDBFields() { GetDlgItem(kAddButton)->EnableWindow(m_lbDbFields.GetSelCount() > 0); }

void CStatusBarDlg::OnKillfocusDBFields()
{
    // Clicking the add button itself takes the focus from the list, so the button is turned off
    // only when nothing is selected; otherwise that click would be lost.
    if (m_lbDbFields.GetSelCount() <= 0)
        GetDlgItem(kAddButton)->EnableWindow(FALSE);
}

void CStatusBarDlg::OnKillfocusStatusBarItem()
{
    const int count = m_lbSelected.GetSelCount();
    GetDlgItem(kEditButton)->EnableWindow(count == 1);
    GetDlgItem(kRemoveButton)->EnableWindow(count >= 1);
}

void CStatusBarDlg::OnDblclkStatusBarItem() { OnEdit(); }

void CStatusBarDlg::OnDblclkDBFields() { OnAdd(); }

void CStatusBarDlg::OnSelchangeStatusBarItem()
{
    GetDlgItem(kEditButton)->EnableWindow(m_lbSelected.GetSelCount() == 1);
    GetDlgItem(kRemoveButton)->EnableWindow(TRUE);
}

void CStatusBarDlg::OnRemove()
{
    for (int line = m_lbSelected.GetCount() - 1; line >= 0; --line)
        if (m_lbSelected.GetSel(line) > 0)
            m_lbSelected.DeleteString(line);
    GetDlgItem(kRemoveButton)->EnableWindow(FALSE);
    GetDlgItem(kEditButton)->EnableWindow(FALSE);
    StatusBarSetChanged(1);
}

LRESULT CStatusBarDlg::OnReorderListBox(WPARAM, LPARAM)
{
    // The order is taken from the lines when the bar is rebuilt, so setting the flag is enough.
    StatusBarSetChanged(1);
    return 0;
}

void CStatusBarDlg::OnSelchangeStatusBarSets()
{
    const int entry = m_cbSets.GetCurSel();
    CCfgMgr* pMgr = DialogCfgMgr();
    if (entry == CB_ERR || !pMgr)
        return;
    // Read before the question, because saving refills the combo and the index could then stand
    // for another set.
    const long id = static_cast<long>(m_cbSets.GetItemData(entry));
    // The question is for the set being left: its own modifiable state counts.
    SaveIfChangedOnRequest();
    UpdateDlgTitleForSetName();
    m_bModifiable = IsCfgSetModifiable();
    GetDlgItem(kSaveButton)->EnableWindow(m_bModifiable);
    m_bChanged = 0;
    // The new set takes over the manager type of the former one, which OnSetAsDefault later uses.
    const CFGMGR_TYPES type = m_pSet ? m_pSet->GetCfgMgrType() : m_nViewType;
    CStatusBarSet* pNew = pMgr->GetStatusBarSet(id);
    if (!pNew)
        return;
    // The caller owns the set it handed in; a set read here is the dialog's to free.
    if (m_pSet && m_bOwnsSet)
        delete m_pSet;
    m_pSet = pNew;
    m_bOwnsSet = 1;
    m_pSet->SetCfgMgrType(type);
    // The bar pointer came from the former set, which may just have been freed, so it is fetched
    // anew before anything reads it.
    TakeStatusBar();
    PopulateDisplayFieldsListBox();
    PopulateDelimiterEditBox();
    UpdateControls();
    UpdateDefaults();
}

void CStatusBarDlg::OnSelchangeLevels()
{
    const int entry = m_cbLevels.GetCurSel();
    if (entry == CB_ERR)
        return;
    // The lines must go into the bar of the old level first; after TakeStatusBar they would be
    // lost or land in the new one.
    CopyDataFromDlgToCfg();
    const auto level = static_cast<HL_TYPE>(m_cbLevels.GetItemData(entry));
    if (m_nProductLevel)
        m_nProductLevel = level;
    else
        m_nLocationLevel = level;
    TakeStatusBar();
    m_nFieldLevel = level;
    MakeFieldList(level);
    PopulateFieldLevelsComboBox();
    PopulateDisplayFieldsListBox();
    PopulateDbFieldsListBox();
    PopulateDelimiterEditBox();
    UpdateControls();
}

void CStatusBarDlg::OnSelchangeFieldlevels()
{
    const int entry = m_cbFieldLevels.GetCurSel();
    if (entry == CB_ERR)
        return;
    // This changes just the fields on offer. The edited bar and its lines stay, so fields of
    // several levels can be mixed in one bar.
    m_nFieldLevel = static_cast<HL_TYPE>(m_cbFieldLevels.GetItemData(entry));
    MakeFieldList(m_nFieldLevel);
    PopulateDbFieldsListBox();
    PopulateDelimiterEditBox();
    UpdateControls();
}

void CStatusBarDlg::OnSave()
{
    if (!m_pSet)
        return;
    CopyDataFromDlgToCfg();
    // A set the user may not modify is not saved.
    if (!m_bModifiable) {
        AfxMessageBox(kOwnerRightMissing, MB_OK | MB_ICONSTOP);
        return;
    }
    // Where the level can be chosen, more than one level may have been edited, so the whole set is
    // saved. A failure leaves the change flag set, and the edits still count as unsaved.
    const BOOL saved = m_bLevelChoice ? m_pSet->Save(1, 1) : m_pSet->SaveLevel(m_nFieldLevel, 1);
    if (!saved)
        return;
    m_bChanged = 0;
    PopulateStatusBarSetComboBox(7);
    UpdateDlgTitleForSetName();
    m_bModifiable = IsCfgSetModifiable();
    UpdateDefaults();
}

void CStatusBarDlg::OnSetAsDefault()
{
    CString name;
    if (!GetCurrentSetName(name)) {
        AfxMessageBox(StringOf(kSetEditorNameFirst), MB_OK);
        // The click has already ticked the box, so a refusal must clear it by hand.
        m_btnDefault.SetCheck(BST_UNCHECKED);
        return;
    }
    if (!m_bModifiable) {
        m_btnDefault.SetCheck(BST_UNCHECKED);
        return;
    }
    SaveIfChangedOnRequest();
    if (CCfgMgr* pMgr = DialogCfgMgr())
        pMgr->SetAsDefault(m_pSet->GetCfgMgrType(), name, 0);
    UpdateDefaults();
}

void CStatusBarDlg::OnScopeBox()
{
    // Filters the offered sets by the ticked owner boxes. The set being edited stays the same,
    // even if the filter hides it.
    PopulateStatusBarSetComboBox(GetButtonState());
    UpdateDefaults();
}

void CStatusBarDlg::OnLogonUser() { OnScopeBox(); }
void CStatusBarDlg::OnLogonGroup() { OnScopeBox(); }
void CStatusBarDlg::OnLogonGlobal() { OnScopeBox(); }

// Passes the delimiter to the bar at once, because a change of field level reloads the edit box
// from the bar. It also runs when code sets the text.
void CStatusBarDlg::OnChangeDelimiter()
{
    CString text;
    m_edDelimiter.GetWindowText(text);
    m_strDelimiter = text.Left(2);
    if (m_pStatusBar)
        m_pStatusBar->SetDelimiter(m_strDelimiter);
    StatusBarSetChanged(1);
}

// Puts pending edits into the set in memory; writing them to the configuration is left to OnSave.
// If the data check fails, the dialog stays open.
void CStatusBarDlg::OnOK()
{
    if (m_bChanged)
        CopyDataFromDlgToCfg();
    if (!UpdateData(TRUE))
        return;
    // Kept in a member, as the button is gone once the dialog has closed.
    m_bDefaultAtOK = m_btnDefault.GetCheck() == BST_CHECKED;
    EndDialog(IDOK);
}

void CStatusBarDlg::OnCancel()
{
    m_lbSelected.ResetContent();
    m_entries.clear();
    m_bChanged = 0;
    // A set read by the dialog is freed here, while one handed in by the caller is left to the
    // caller.
    if (m_bOwnsSet) {
        delete m_pSet;
        m_pSet = nullptr;
        m_bOwnsSet = 0;
    }
    EndDialog(IDCANCEL);
}

// The caption of one field. --------------------------------------------------------------

CEditStatusbarCaption::CEditStatusbarCaption(CStatusBarEntry* pEntry, CFldList* pFieldList, CWnd* pParent)
    : CDialog(IDD, pParent), m_pEntry(pEntry), m_pFieldList(pFieldList)
{
}

void CEditStatusbarCaption::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kFieldEdit, m_strField);
    DDX_Text(pDX, kCaptionEdit, m_strCaption);
    // The limit applies to the typed text; OnOK may add a space, so a stored caption can have 35
    // characters.
    DDV_MaxChars(pDX, m_strCaption, 34);
}

BOOL CEditStatusbarCaption::OnInitDialog()
{
    CenterDialog(this);
    const CMapField* pField = m_pFieldList && m_pEntry ? m_pFieldList->GetField(m_pEntry->m_nFieldId) : nullptr;
    // Both texts must be set before the base class call, which copies them into the edit boxes. A
    // field missing from the current list shows an empty name, but its caption can still be
    // edited.
    m_strField = pField ? pField->GetName() : CString();
    m_strCaption = m_pEntry ? m_pEntry->m_strCaption : CString();
    CDialog::OnInitDialog();
    return TRUE;
}

void CEditStatusbarCaption::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // The caption stands directly before the value, so it needs a separator at its end: "Width"
    // becomes "Width ", while "Width:" stays as it is. An empty caption stays empty and later
    // gives no text item.
    if (!m_strCaption.IsEmpty()) {
        const char last = m_strCaption[m_strCaption.GetLength() - 1];
        if (last != ' ' && last != '-' && last != ':' && last != '=')
            m_strCaption += ' ';
    }
    // The entry changes only here, after the check, so cancelling leaves it untouched.
    if (m_pEntry)
        m_pEntry->m_strCaption = m_strCaption;
    EndDialog(IDOK);
}
