/*
 * Edits the quadrant graph settings of a quad set: the measures of the two axes and the diameter,
 * the titles, and which stored set and product level are used. The controls write straight through
 * m_pCfg, the configuration of m_pQuadSet at m_level, so m_pCfg is read again after each change of
 * set or level. QuadSetChanged records unsaved edits, and m_bModifiable says whether the selected
 * set may be changed. Sets loaded during the dialog collect in m_fetched; OK releases the final
 * one to the caller, while Cancel restores the passed set from m_pOriginal.
 */
#include "qagraph/QADialog.h"

#include "qagraph/QAGraph.h"
#include "qagraph/TitleFont.h"

#include "viewcfg/LabelDlg.h"
#include "viewcfg/OwnerScope.h"

#include "PlancoreModule.h"
#include "shell/DbWinApp.h"
#include "shell/RivletApp.h"
#include "shell/SmallDialogs.h"

#include "QAGraphView.h"

#include "CfgMgr.h"
#include "LabelSet.h"
#include "QuadSet.h"
#include "SavedInfo.h"

#include "FldList.h"
#include "Hierarchy.h"
#include "MapField.h"

#include <memory>

namespace {
constexpr int kQuadSets = 257;
constexpr int kQALevels = 314;
constexpr int kGraphTitle = 252;
constexpr int kHorizAxis = 247;
constexpr int kHorizTitle = 250;
constexpr int kVertAxis = 120;
constexpr int kVertTitle = 251;
constexpr int kDiameter = 121;
constexpr int kQASave = 148;
constexpr int kTitleFont = 256;
constexpr int kBubbleLabels = 258;
constexpr int kQADefault = 315;
constexpr UINT kNoOverlays = 162;
constexpr int kTitleLength = 35;
constexpr CFGMGR_TYPES kQuadViewType = 16;
constexpr CFGMGR_TYPES kBubbleLabelViewType = 9;
const char* const kCaption = "Customize Comparative Analysis:";
const char* const kPercentOfSales = "Percent Of Sales";
const char* const kMidpointSales = "Midpoint Sales";

// Null when the application is not a CRivletApp, so callers test the result before use.
CCfgMgr* QACfgMgr()
{
    auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp());
    return pApp ? pApp->GetCfgMgr() : nullptr;
}

enum Axis { kHorizontalAxis, kVerticalAxis, kDiameterMeasure };
}  // namespace

BEGIN_MESSAGE_MAP(CQADialog, CDialog)
    ON_CBN_SELCHANGE(kQuadSets, OnSelchangeQuadSets)
    ON_CBN_SELCHANGE(kQALevels, OnSelchangeLevels)
    ON_BN_CLICKED(kOwnerBoxUser, OnLogonUser)
    ON_BN_CLICKED(kOwnerBoxGroup, OnLogonGroup)
    ON_BN_CLICKED(kOwnerBoxGlobal, OnLogonGlobal)
    ON_EN_CHANGE(kGraphTitle, OnChangeQAGraphTitle)
    ON_CBN_SELCHANGE(kHorizAxis, OnSelchangeQAHorizAxis)
    ON_EN_CHANGE(kHorizTitle, OnChangeQAHorizTitle)
    ON_CBN_SELCHANGE(kVertAxis, OnSelchangeQAVertAxis)
    ON_EN_CHANGE(kVertTitle, OnChangeQAVertTitle)
    ON_CBN_SELCHANGE(kDiameter, OnSelchangeQADiam)
    ON_BN_CLICKED(kQASave, OnSave)
    ON_BN_CLICKED(kTitleFont, OnTitleFont)
    ON_BN_CLICKED(kBubbleLabels, OnBubbleLabels)
    ON_BN_CLICKED(kQADefault, OnSetAsDefault)
END_MESSAGE_MAP()

CQADialog::CQADialog(CQuadSet* pSet, HL_TYPE locLevel, HL_TYPE level, CFGMGR_TYPES viewType, int noDefault,
                     int allowSetChoice, int allowLevelChoice, CQAGraphView* pView)
    : CDialog(IDD, pView), m_pView(pView), m_pQuadSet(pSet), m_pPassedSet(pSet), m_locLevel(locLevel),
      m_level(level), m_viewType(viewType), m_bNoDefault(noDefault), m_bAllowSetChoice(allowSetChoice),
      m_bAllowLevelChoice(allowLevelChoice)
{
    if (m_pQuadSet) {
        // Fills m_pCfg with the configuration for m_level; the members set in the initializer list
        // must already hold their values.
        m_pQuadSet->GetQuadCfg(m_level, m_pCfg);
        // A full copy taken before any edit. OnCancel copies its configurations back into the
        // caller's set.
        m_pOriginal = new CQuadSet(*m_pQuadSet);
    }
    if (auto* pApp = dynamic_cast<CDbWinApp*>(AfxGetApp()))
        m_pFieldList = pApp->CreateFieldList(level, locLevel);
}

// The passed set is not deleted here, as it belongs to the caller. m_fetched holds the sets loaded
// by OnSelchangeQuadSets, less the one that OnOK gave away.
CQADialog::~CQADialog()
{
    delete m_pFieldList;
    for (CQuadSet* pSet : m_fetched)
        delete pSet;
    delete m_pOriginal;
}

void CQADialog::SetFldList(CFldList* pList) { m_pFieldList = pList; }

void CQADialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kQALevels, m_cbLevels);
    DDX_Control(pDX, kQADefault, m_btnDefault);
    DDX_Control(pDX, kQASave, m_btnSave);
    DDX_Control(pDX, kQuadSets, m_cbSets);
    DDX_Control(pDX, kVertAxis, m_cbVert);
    DDX_Control(pDX, kHorizAxis, m_cbHoriz);
    DDX_Control(pDX, kDiameter, m_cbDiam);
    DDX_Control(pDX, kGraphTitle, m_edGraphTitle);
    DDX_Control(pDX, kVertTitle, m_edVertTitle);
    DDX_Control(pDX, kHorizTitle, m_edHorizTitle);
}

BOOL CQADialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterDialog(this);
    m_nDefaultChecked = 0;
    for (CEdit* pEdit : {&m_edGraphTitle, &m_edHorizTitle, &m_edVertTitle})
        pEdit->LimitText(kTitleLength);
    if (m_bNoDefault)
        m_btnDefault.EnableWindow(FALSE);
    // The order matters from here: the entity mask decides which fields the measure boxes get, and
    // UpdateControls can select only entries that are already in them.
    SetValidEntities();
    PopulateQuadSetComboBox(7);
    PopulateFieldComboBoxes();
    PopulateLevelsComboBox();
    UpdateControls();
    UpdateDefaults();
    UpdateGraphTitleFromCfg();
    // Setting the text of a single-line edit sends EN_CHANGE, whose handlers report a change. The
    // flag is cleared after the filling, so that merely opening the dialog does not count as an
    // edit.
    QuadSetChanged(0);
    m_cbSets.EnableWindow(m_bAllowSetChoice);
    m_cbLevels.EnableWindow(m_bAllowLevelChoice);
    for (int id : {kOwnerBoxUser, kOwnerBoxGroup, kOwnerBoxGlobal}) {
        CheckDlgButton(id, BST_CHECKED);
        if (!m_bAllowSetChoice)
            GetDlgItem(id)->EnableWindow(FALSE);
    }
    if (m_cbSets.GetCurSel() != CB_ERR)
        SetCaptionForSelection();
    m_btnSave.EnableWindow(TRUE);
    return TRUE;
}

// Needs a selected entry, since its text is read by index. It also refreshes m_bModifiable, which
// the edit and save paths rely on, so it must run whenever another set is selected.
void CQADialog::SetCaptionForSelection()
{
    CString name;
    m_cbSets.GetLBText(m_cbSets.GetCurSel(), name);
    m_bModifiable = IsCfgSetModifiable();
    SetWindowText(CString(kCaption) + name + (m_bModifiable ? CString() : CString("(Read Only)")));
}

// The mask of entities whose fields may serve as measures. For any other type of set it is 0, and
// PopulateFieldComboBoxes then offers just the two custom measures.
void CQADialog::SetValidEntities()
{
    m_validEntities = m_pQuadSet && m_pQuadSet->GetCfgMgrType() == kQuadViewType ? 0x8001E3 : 0;
}

void CQADialog::SetAccessControls()
{
    for (int id : {kGraphTitle, kHorizAxis, kHorizTitle, kVertAxis, kVertTitle, kDiameter, kTitleFont, kBubbleLabels,
                   kQASave})
        if (CWnd* pCtrl = GetDlgItem(id))
            pCtrl->EnableWindow(m_bModifiable);
}

int CQADialog::GetButtonState()
{
    return OwnerScopeOfBoxes(IsDlgButtonChecked(kOwnerBoxUser) == BST_CHECKED,
                             IsDlgButtonChecked(kOwnerBoxGroup) == BST_CHECKED,
                             IsDlgButtonChecked(kOwnerBoxGlobal) == BST_CHECKED);
}

// Rebuilds the list of stored sets for the given owner selector, together with m_owners, which
// holds the owner type of each entry at the same index. The set being edited stays m_pQuadSet even
// if the new list does not contain it.
void CQADialog::PopulateQuadSetComboBox(int selector)
{
    m_cbSets.ResetContent();
    m_owners.clear();
    CCfgMgr* pMgr = QACfgMgr();
    if (!pMgr || !m_pQuadSet)
        return;
    CWordArray types;
    pMgr->GetCompatibleTypes(m_viewType, types);
    for (INT_PTR t = 0; t < types.GetSize(); ++t) {
        CObList infos;
        pMgr->GetSetInfoByType(types.GetAt(t), infos, selector);
        while (!infos.IsEmpty()) {
            // The list hands over raw CSavedInfo objects; the pointer frees each one at the end of
            // its pass.
            std::unique_ptr<CSavedInfo> pInfo(static_cast<CSavedInfo*>(infos.RemoveHead()));
            const int entry = m_cbSets.AddString(pInfo->GetName());
            m_cbSets.SetItemData(entry, static_cast<DWORD_PTR>(pInfo->GetId()));
            // AddString returns where the entry landed, which in a sorted box may be the middle.
            // With two owners stored and a return of 1, the owner goes in at 1 and the old second
            // one moves to 2, as in the box; a return of 2 appends. Without this,
            // IsCfgSetModifiable would judge a set by another set's owner.
            if (entry >= 0 && entry < static_cast<int>(m_owners.size()))
                m_owners.insert(m_owners.begin() + entry, pInfo->GetUserSetType());
            else
                m_owners.push_back(pInfo->GetUserSetType());
        }
        // An unnamed set, or a name that is not found, gives -1, which clears the selection.
        // IsCfgSetModifiable treats that state as modifiable.
        m_cbSets.SetCurSel(m_pQuadSet->GetName().IsEmpty() ? -1 : m_cbSets.FindString(-1, m_pQuadSet->GetName()));
    }
}

void CQADialog::PopulateFieldComboBoxes()
{
    for (CComboBox* pCombo : {&m_cbHoriz, &m_cbVert, &m_cbDiam})
        pCombo->ResetContent();
    // Without a field list or a mask the position starts as null and the loop is skipped.
    for (POSITION pos = m_pFieldList && m_validEntities ? m_pFieldList->GetHeadPosition() : nullptr; pos;) {
        const auto* pField = static_cast<const CMapField*>(m_pFieldList->GetNext(pos));
        const int type = pField->GetDataType();
        // A field needs at least one bit in common with the mask and one of the listed data types.
        // With the mask 0x8001E3, an entity of 0x20 passes and one of 0x10 does not.
        if ((pField->GetEntity() & m_validEntities) == 0 ||
            !(type == 2 || type == 3 || type == 4 || type == 5 || type == 11))
            continue;
        for (CComboBox* pCombo : {&m_cbHoriz, &m_cbVert, &m_cbDiam}) {
            const int entry = pCombo->AddString(pField->GetLongName());
            pCombo->SetItemData(entry, pField->GetId());
        }
    }
    for (const char* custom : {kPercentOfSales, kMidpointSales})
        for (CComboBox* pCombo : {&m_cbHoriz, &m_cbVert, &m_cbDiam}) {
            const int entry = pCombo->AddString(custom);
            // Item data 0 marks a custom measure, where a field entry has its field id.
            // MeasureChosen tells the two apart by this and then goes by the text.
            pCombo->SetItemData(entry, 0);
        }
}

void CQADialog::PopulateLevelsComboBox()
{
    m_cbLevels.ResetContent();
    CProductHierarchy products;
    HL_TYPE level = HL_NONE;
    CString name;
    if (!products.GetTop(level, name))
        return;
    // A top level of 70 is stepped over first; the limit of 20 in the loop would otherwise end it
    // before any level was added.
    if (level == 70 && !products.GetNext(level, name))
        return;
    // The levels go in by their plural names ("Divisions", "Categories"): the box shows the
    // edited level by its plural name, which no singular entry begins with.
    do {
        if (level >= 20)
            break;
        CString plural;
        products.GetPluralName(level, plural);
        const int entry = m_cbLevels.AddString(plural);
        // The level travels as item data, and OnSelchangeLevels reads it back from there.
        m_cbLevels.SetItemData(entry, static_cast<DWORD_PTR>(level));
    } while (products.GetNext(level, name));
    CString plural;
    products.GetPluralName(m_level, plural);
    m_cbLevels.SetCurSel(m_cbLevels.FindString(-1, plural));
}

void CQADialog::UpdateControls()
{
    if (!m_pCfg)
        return;
    // A non-zero field id wins and is shown by the field's long name, or as no selection if the
    // field list lacks it. Only with id 0 does the custom id decide the entry.
    auto select = [&](CComboBox& combo, WORD fieldId, QUADCFG_CUSTOM_ID custom) {
        if (fieldId != 0) {
            const CMapField* pField = m_pFieldList ? m_pFieldList->GetField(fieldId) : nullptr;
            combo.SetCurSel(pField ? combo.FindString(-1, pField->GetLongName()) : -1);
        } else {
            combo.SetCurSel(combo.FindString(-1, custom == QUADCFG_PERCENT_OF_SALES ? kPercentOfSales : kMidpointSales));
        }
    };
    // SetCurSel sends no CBN_SELCHANGE, so MeasureChosen does not run here and replace a title of
    // the planner's own with the name of the measure.
    select(m_cbHoriz, m_pCfg->GetHorizFieldId(), m_pCfg->GetHorizCustomId());
    m_edHorizTitle.SetWindowText(m_pCfg->GetHorizAxisTitle());
    select(m_cbVert, m_pCfg->GetVertFieldId(), m_pCfg->GetVertCustomId());
    m_edVertTitle.SetWindowText(m_pCfg->GetVertAxisTitle());
    select(m_cbDiam, m_pCfg->GetDiamFieldId(), m_pCfg->GetDiamCustomId());
}

void CQADialog::UpdateGraphTitleFromCfg()
{
    if (m_pCfg)
        m_edGraphTitle.SetWindowText(m_pCfg->GetGraphTitle());
}

// Ticks and disables the default button when the edited set is already the default, judged by
// name. An empty default name matches nothing, so an unnamed set is not taken for the default.
// With m_bNoDefault the button stays disabled as OnInitDialog left it.
void CQADialog::UpdateDefaults()
{
    if (m_bNoDefault || !m_pQuadSet)
        return;
    CString defaultName;
    m_pQuadSet->GetDefaultSetName(defaultName);
    const bool isDefault = !defaultName.IsEmpty() && defaultName == m_pQuadSet->GetName();
    m_btnDefault.SetCheck(isDefault ? BST_CHECKED : BST_UNCHECKED);
    m_btnDefault.EnableWindow(!isDefault);
}

// Passing 0 only clears the flag and leaves the set's dirty marks alone. Passing 1 also marks the
// current level dirty, provided that the set may be modified.
void CQADialog::QuadSetChanged(int changed)
{
    m_bChanged = changed;
    if (m_bModifiable && changed && m_pQuadSet)
        m_pQuadSet->MarkLevelAsDirty(m_level, 1);
}

BOOL CQADialog::IsCfgSetModifiable()
{
    const int entry = m_cbSets.GetCurSel();
    // With nothing selected there is no stored owner to check, so the set counts as modifiable.
    if (entry == CB_ERR || entry >= static_cast<int>(m_owners.size()))
        return TRUE;
    return MayChangeSetOfOwner(m_owners[entry]) ? TRUE : FALSE;
}

// Stores the chosen measure for one axis or for the diameter. Choosing "Percent Of Sales" for the
// horizontal axis gives item data 0, so the field id becomes 0, the custom id
// QUADCFG_PERCENT_OF_SALES and the title "Percent Of Sales". The title is replaced even if the
// planner had typed one.
void CQADialog::MeasureChosen(CComboBox& combo, int axis)
{
    const int entry = combo.GetCurSel();
    if (entry == CB_ERR || !m_pCfg)
        return;
    const WORD fieldId = static_cast<WORD>(combo.GetItemData(entry));
    CString title;
    QUADCFG_CUSTOM_ID custom = QUADCFG_NONE;
    if (fieldId != 0) {
        if (const CMapField* pField = m_pFieldList ? m_pFieldList->GetField(fieldId) : nullptr)
            title = pField->GetLongName();
    } else {
        CString text;
        combo.GetLBText(entry, text);
        custom = text == kPercentOfSales ? QUADCFG_PERCENT_OF_SALES : QUADCFG_MIDPOINT_SALES;
        title = custom == QUADCFG_PERCENT_OF_SALES ? kPercentOfSales : kMidpointSales;
    }
    switch (axis) {
    case kHorizontalAxis:
        m_pCfg->SetHorizFieldId(fieldId);
        // The custom id is written only for a custom measure. One left from an earlier choice does
        // not show, because UpdateControls looks at the field id first.
        if (fieldId == 0)
            m_pCfg->SetHorizCustomId(custom);
        m_pCfg->SetHorizAxisTitle(title);
        m_edHorizTitle.SetWindowText(title);
        break;
    case kVerticalAxis:
        m_pCfg->SetVertFieldId(fieldId);
        if (fieldId == 0)
            m_pCfg->SetVertCustomId(custom);
        m_pCfg->SetVertAxisTitle(title);
        m_edVertTitle.SetWindowText(title);
        break;
    // The diameter has no title, so only its ids are stored.
    default:
        m_pCfg->SetDiamFieldId(fieldId);
        if (fieldId == 0)
            m_pCfg->SetDiamCustomId(custom);
        break;
    }
    QuadSetChanged(1);
}

void CQADialog::OnSelchangeQAHorizAxis() { MeasureChosen(m_cbHoriz, kHorizontalAxis); }

void CQADialog::OnSelchangeQAVertAxis() { MeasureChosen(m_cbVert, kVerticalAxis); }

void CQADialog::OnSelchangeQADiam() { MeasureChosen(m_cbDiam, kDiameterMeasure); }

void CQADialog::OnChangeQAGraphTitle()
{
    if (!m_pCfg)
        return;
    CString text;
    m_edGraphTitle.GetWindowText(text);
    m_pCfg->SetGraphTitle(text);
    QuadSetChanged(1);
}

void CQADialog::OnChangeQAHorizTitle()
{
    if (!m_pCfg)
        return;
    CString text;
    m_edHorizTitle.GetWindowText(text);
    m_pCfg->SetHorizAxisTitle(text);
    QuadSetChanged(1);
}

void CQADialog::OnChangeQAVertTitle()
{
    if (!m_pCfg)
        return;
    CString text;
    m_edVertTitle.GetWindowText(text);
    m_pCfg->SetVertAxisTitle(text);
    QuadSetChanged(1);
}

void CQADialog::OnSelchangeLevels()
{
    const int entry = m_cbLevels.GetCurSel();
    if (entry == CB_ERR || !m_pQuadSet)
        return;
    // Must be set before the configuration is read. Later dirty marks and SaveLevel also go by
    // m_level.
    m_level = static_cast<HL_TYPE>(m_cbLevels.GetItemData(entry));
    m_pQuadSet->GetQuadCfg(m_level, m_pCfg);
    PopulateFieldComboBoxes();
    UpdateControls();
    UpdateGraphTitleFromCfg();
}

void CQADialog::OnSelchangeQuadSets()
{
    const int entry = m_cbSets.GetCurSel();
    CCfgMgr* pMgr = QACfgMgr();
    if (entry == CB_ERR || !pMgr || !m_pQuadSet)
        return;
    // The id and the name are read before the question below, because OnSave rebuilds the box and
    // the entry number may then belong to another set.
    const long id = static_cast<long>(m_cbSets.GetItemData(entry));
    CString chosen;
    m_cbSets.GetLBText(entry, chosen);
    if (m_bChanged && m_bModifiable && AfxMessageBox(ResourceText(kSetEditorAskSave), MB_YESNO) == IDYES) {
        OnSave();
        // The rebuilt box selects the set just saved, so the planner's new choice is looked up
        // again by its full name.
        m_cbSets.SetCurSel(m_cbSets.FindStringExact(-1, chosen));
    }
    SetCaptionForSelection();
    QuadSetChanged(0);
    const CFGMGR_TYPES type = m_pQuadSet->GetCfgMgrType();
    CQuadSet* pChosen = pMgr->GetQuadSet(id);
    if (!pChosen)
        return;
    // The new set takes the type of the one it replaces. This keeps it in step with
    // m_validEntities, which is worked out once, when the dialog opens.
    pChosen->SetCfgMgrType(type);
    // Sets loaded earlier stay in the list until the dialog is destroyed, even when another one
    // replaces them.
    m_fetched.push_back(pChosen);
    m_pQuadSet = pChosen;
    m_pQuadSet->GetQuadCfg(m_level, m_pCfg);
    UpdateDefaults();
    UpdateControls();
    UpdateGraphTitleFromCfg();
}

// Serves all three owner boxes: the list is rebuilt from their combined state, whichever one was
// clicked.
void CQADialog::OnLogonUser()
{
    PopulateQuadSetComboBox(GetButtonState());
    UpdateDefaults();
}

void CQADialog::OnLogonGroup() { OnLogonUser(); }

void CQADialog::OnLogonGlobal() { OnLogonUser(); }

void CQADialog::OnSave()
{
    if (!m_pQuadSet)
        return;
    // With the level box enabled, edits may have been made on several levels, so the whole set is
    // saved. Otherwise only m_level can have been edited, and that level alone is saved.
    if (m_bAllowLevelChoice)
        m_pQuadSet->Save(1, 1);
    else
        m_pQuadSet->SaveLevel(m_level, 1);
    QuadSetChanged(0);
    // The rebuild can move entries, so a caller must not keep an entry number across OnSave.
    PopulateQuadSetComboBox(7);
    m_pQuadSet->GetQuadCfg(m_level, m_pCfg);
}

void CQADialog::OnSetAsDefault()
{
    if (!m_pQuadSet)
        return;
    // The default is recorded by name, so a set without one is refused and the tick is taken back.
    if (m_pQuadSet->GetName().IsEmpty()) {
        AfxMessageBox(ResourceText(kSetEditorNameFirst), MB_OK);
        m_btnDefault.SetCheck(BST_UNCHECKED);
        return;
    }
    if (m_bChanged && m_bModifiable && AfxMessageBox(ResourceText(kSetEditorAskSave), MB_YESNO) == IDYES)
        OnSave();
    if (CCfgMgr* pMgr = QACfgMgr())
        pMgr->SetAsDefault(m_viewType, m_pQuadSet->GetName(), 0);
    // Reads the default back, so the button shows what is now recorded rather than the click.
    UpdateDefaults();
}

void CQADialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    m_nDefaultChecked = m_btnDefault.GetCheck() == BST_CHECKED;
    // Each of the three measures needs a field id or a custom id. If both are 0 for the diameter,
    // say, the warning appears and the dialog stays open, even when both axes are set.
    const bool complete = m_pCfg && (m_pCfg->GetHorizFieldId() || m_pCfg->GetHorizCustomId()) &&
                          (m_pCfg->GetVertFieldId() || m_pCfg->GetVertCustomId()) &&
                          (m_pCfg->GetDiamFieldId() || m_pCfg->GetDiamCustomId());
    if (!complete) {
        CQAWarningDlg warning(this);
        warning.DoModal();
        return;
    }
    // The set the dialog ends with is the caller's from now on.
    for (auto it = m_fetched.begin(); it != m_fetched.end(); ++it)
        if (*it == m_pQuadSet) {
            // Taken out of the list, the set survives the destructor and the caller must free it.
            // If the dialog ends with the passed set, nothing matches and every fetched set is
            // deleted. The loop has to stop after the erase, which invalidates the iterator.
            m_fetched.erase(it);
            break;
        }
    CDialog::OnOK();
}

void CQADialog::OnCancel()
{
    // The caller's set keeps what it held when the dialog opened.
    if (m_pPassedSet && m_pOriginal)
        m_pPassedSet->CopyQuadCfgsFrom(*m_pOriginal);
    // Points back to the caller's set, because the destructor deletes all the fetched ones. m_pCfg
    // is then read again so that it no longer refers to one of them.
    m_pQuadSet = m_pPassedSet;
    if (m_pQuadSet)
        m_pQuadSet->GetQuadCfg(m_level, m_pCfg);
    CDialog::OnCancel();
}

void CQADialog::OnTitleFont()
{
    if (!m_pView) {
        AfxMessageBox(ResourceText(kNoOverlays), MB_OK);
        return;
    }
    // The font is edited on the title label of the view's graph, not through m_pCfg, so this needs
    // a view whose graph is a CQAGraph; with another kind nothing happens.
    if (auto* pGraph = dynamic_cast<CQAGraph*>(m_pView->GetGraph()))
        EditTitleFont(*pGraph->GetTitleLabel(), this);
}

void CQADialog::OnBubbleLabels()
{
    if (!m_pView)
        return;
    CLabelDlg dialog(m_pView->GetBubbleLabelSet(), m_pView->GetCurrentLocLevel(), m_pView->GetCurrentProdLevel(),
                     kBubbleLabelViewType, nullptr, 0, 1, 0);
    // The view is given a label set only when the dialog ends with a different object; the same
    // pointer means that the view already has it.
    if (dialog.DoModal() == IDOK && dialog.GetLabelSet() != m_pView->GetBubbleLabelSet())
        m_pView->SetBubbleLabelSet(dialog.GetLabelSet());
}
