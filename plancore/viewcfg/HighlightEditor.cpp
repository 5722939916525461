/*
 * Runs a modal dialog that edits how values of a field are coloured: by zones between breakpoints
 * (actual or percent values) or by one threshold for the lowest or highest N. Edits go to a
 * private copy, m_pHighlight, which the scale window also draws from and which is handed back to
 * m_pSet when the level changes, on saving or on OK. Choosing a set, level, field or mode replaces
 * or adjusts that copy, after which ApplyMode, RefreshField and UpdateSelection bring the controls
 * back in line. The scale holds a raw pointer to the copy, so it must be re-pointed whenever the
 * copy is replaced.
 */
#include "viewcfg/HighlightEditor.h"

#include "PlancoreModule.h"
#include "viewcfg/HighlightArrow.h"
#include "viewcfg/LegendBox.h"
#include "viewcfg/OwnerScope.h"

#include "shell/RivletApp.h"
#include "shell/SmallDialogs.h"

#include "CfgMgr.h"
#include "HighlightSet.h"
#include "SavedInfo.h"

#include "CubeDoc.h"
#include "LorvantiDb.h"

#include "FldList.h"
#include "Hierarchy.h"
#include "MapField.h"
#include "Preference.h"
#include "TsyLogon.h"

#include "afxdlgs.h"

#include <cstdlib>

namespace {

constexpr int kHeSetList = 260;
constexpr int kHeLevelList = 314;
constexpr int kHeFieldLevelList = 358;
constexpr int kHeFieldList = 262;
constexpr int kHeBreakValue = 265;
constexpr int kHeShowHighlights = 1016;
constexpr int kHeShowLegend = 238;
constexpr int kHeDefault = 315;
constexpr int kHeByUser = 489;
constexpr int kHeByGroup = 490;
constexpr int kHeByGlobal = 491;
constexpr int kHeActual = 493;
constexpr int kHePercent = 494;
constexpr int kHeLowestN = 495;
constexpr int kHeHighestN = 497;
constexpr int kHeAddBreak = 261;
constexpr int kHeRemoveBreak = 169;
constexpr int kHeClearBreaks = 170;
constexpr int kHeColor = 115;
constexpr int kHeSave = 148;
constexpr int kHeDelete = 219;
constexpr int kHeScaleFrame = 264;

constexpr UINT kHeTitle = 55119;

// The position in this array is compared with the FHltMode value when the radios are ticked, and
// m_bModeEnabled uses the same index, so the order must follow the enumeration.
constexpr int kHeModeRadios[4] = {kHeActual, kHePercent, kHeLowestN, kHeHighestN};

// Gives null when the running application is not a CRivletApp, so callers test the result before
// using it.
CRivletApp* HeApp() { return dynamic_cast<CRivletApp*>(AfxGetApp()); }

CCfgMgr* HeConfigManager()
{
    CRivletApp* pApp = HeApp();
    return pApp ? pApp->GetCfgMgr() : nullptr;
}

// Field id 0 means that the highlight has no field yet and gives null, as does a missing
// application.
const CMapField* HeMapFieldOf(WORD fieldId)
{
    CRivletApp* pApp = HeApp();
    return pApp && fieldId ? pApp->GetMapField(fieldId) : nullptr;
}

// The ranked modes work with one threshold and one colour. The other two work with breakpoints and
// the zones between them.
BOOL HeIsRanked(FHltMode mode) { return mode == HLT_LOWEST_N || mode == HLT_HIGHEST_N; }

// The decorations library's value of a data type converted from another value.
CGenericData HeConvertedValue(const CGenericData& value, DV_TYPE type)
{
    // Text and numeric targets take the value directly. Other types have to parse its string form,
    // and a string that cannot be parsed becomes null, which ConvertBreakpoints then drops.
    CDV converted(type);
    if (type == DV_TEXT)
        converted.SetString(value.GetString());
    else if (CDV::IsNumericType(type))
        converted.SetNum(value.GetDouble());
    else if (!converted.SetString(value.GetString()))
        converted.SetNull();
    return CGenericData(converted);
}

// The entity mask of the field list by configuration view type.
DWORD HeEntityMaskOf(CFGMGR_TYPES type, HL_TYPE fieldLevel)
{
    switch (type) {
    case 11: case 12: return 0x8001E3;
    case 13: case 14: return 0x800037;
    case 15: return 0x870027;
    case 30: return 0x810005;
    // Here the mask depends on the field level too, so it must be computed again when that level
    // changes. An entity of 0x400 passes at level 4 (0x403 & 0x400) and is left out at the other
    // levels.
    case 31: return fieldLevel == 4 ? 0x403 : 0x3;
    case 32: case 33: return 0x870005;
    case 46: return 0x800D83;
    case 49: return 0xC00;
    case 52: return 0x23;
    case 55: return 0x1023;
    case 57: return 0x1000000;
    case 61: return 0x30003;
    case 66: return 0x810003;
    case 67: return 0x4000003;
    case 69: case 73: return 0x8000083;
    case 71: return 0x10000083;
    case 76: return 0x3;
    case 80: return 0x20000003;
    default: return 0;
    }
}

}  // namespace

// ---- CEnterString ----

CEnterString::CEnterString(CString* pResult, CWnd* pParent)
    : CDialog(IDD, pParent), m_strValue(pResult ? *pResult : CString()), m_pResult(pResult)
{
}

void CEnterString::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kHeBreakValue, m_strValue);
}

BOOL CEnterString::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterDialog(this);
    return TRUE;
}

void CEnterString::OnOK()
{
    // Failed data exchange keeps the prompt open. The caller's string is written just on OK, so
    // cancelling leaves it as it was.
    if (!UpdateData(TRUE))
        return;
    if (m_pResult)
        *m_pResult = m_strValue;
    CDialog::OnOK();
}

// ---- CHighlightEditor ----

BEGIN_MESSAGE_MAP(CHighlightEditor, CDialog)
    ON_CBN_SELCHANGE(kHeSetList, OnSelchangeSet)
    ON_CBN_SELCHANGE(kHeLevelList, OnSelchangeLevel)
    ON_CBN_SELCHANGE(kHeFieldLevelList, OnSelchangeFieldLevel)
    ON_CBN_SELCHANGE(kHeFieldList, OnSelchangeField)
    ON_EN_KILLFOCUS(kHeBreakValue, OnKillfocusBreakValue)
    ON_BN_CLICKED(kHeByUser, OnRetrieveBy)
    ON_BN_CLICKED(kHeByGroup, OnRetrieveBy)
    ON_BN_CLICKED(kHeByGlobal, OnRetrieveBy)
    ON_BN_CLICKED(kHeActual, OnActual)
    ON_BN_CLICKED(kHePercent, OnPercent)
    ON_BN_CLICKED(kHeLowestN, OnLowestN)
    ON_BN_CLICKED(kHeHighestN, OnHighestN)
    ON_BN_CLICKED(kHeAddBreak, OnAddBreak)
    ON_BN_CLICKED(kHeRemoveBreak, OnRemoveBreak)
    ON_BN_CLICKED(kHeClearBreaks, OnClearBreaks)
    ON_BN_CLICKED(kHeColor, OnColor)
    ON_BN_CLICKED(kHeSave, OnSave)
    ON_BN_CLICKED(kHeDefault, OnDefault)
    ON_BN_CLICKED(kHeShowLegend, OnShowLegend)
    ON_BN_CLICKED(kHeDelete, OnDelete)
END_MESSAGE_MAP()

CHighlightEditor::CHighlightEditor(CHighlightSet* pSet, HL_TYPE viewLevel, HL_TYPE productLevel, CFGMGR_TYPES cfgType,
                                   int bShowHighlights, int bNoDefault, int bSetChoice, int bLevelChoice,
                                   CWnd* pParent)
    : CDialog(IDD, pParent),
      m_bShowHighlights(bShowHighlights),
      m_pSet(pSet),
      m_viewLevel(viewLevel),
      m_productLevel(productLevel),
      m_fieldLevel(productLevel ? productLevel : viewLevel),
      m_cfgType(cfgType),
      m_bNoDefault(bNoDefault),
      m_bSetChoice(bSetChoice),
      m_bLevelChoice(bLevelChoice)
{
    // The constructor has no window yet, so it prepares data alone: the legend flag, the field
    // level, the field list and the working copy. The controls are filled from these in
    // OnInitDialog.
    int show = 0;
    if (m_pSet)
        m_pSet->GetShowLegend(show);
    m_bShowLegend = show ? 1 : 0;
    FHighlight* pSetHighlight = nullptr;
    if (m_pSet)
        m_pSet->GetHighlight(EditedLevel(), pSetHighlight);
    // Without a highlight of the product level its field's level is the product level.
    m_fieldLevel = FieldLevelOfSet(EditedLevel(), EditedLevel());
    // Reads m_fieldLevel, so it has to follow the line that derives that level from the set's
    // highlight.
    CreateFieldList();
    // The pointer from GetHighlight still belongs to the set, so the editor copies the object.
    // Edits then reach the set only when the copy is handed back, and a level without a highlight
    // starts with an empty one.
    m_pHighlight = pSetHighlight ? std::make_unique<FHighlight>(*pSetHighlight) : std::make_unique<FHighlight>();
    m_mode = m_pHighlight->GetMode();
    if (HeIsRanked(m_mode))
        m_strBreakValue.Format("%d", m_pHighlight->GetThreshold());
    // A provisional holder, so that m_pValue is not null before RefreshField gives it the type and
    // format of the chosen field.
    m_pValue = std::make_unique<CDV>(DV_LONG);
}

CHighlightEditor::~CHighlightEditor()
{
    // The child window is destroyed while its C++ object still exists. The set is not deleted
    // here: whoever opened the editor fetches it back and owns it, as EditCopy does.
    if (m_pScale && m_pScale->GetSafeHwnd())
        m_pScale->DestroyWindow();
}

// Tells two gaps apart: with no highlight at this level the fallback is returned, while a
// highlight whose field is unknown gives the level itself. It reads the set and not the working
// copy, so it also works while m_pHighlight is empty.
HL_TYPE CHighlightEditor::FieldLevelOfSet(HL_TYPE level, HL_TYPE fallback) const
{
    FHighlight* pSetHighlight = nullptr;
    if (!m_pSet || !m_pSet->GetHighlight(level, pSetHighlight))
        return fallback;
    const CMapField* pField = HeMapFieldOf(pSetHighlight->GetField());
    return pField ? pField->GetLevel() : level;
}

void CHighlightEditor::CreateFieldList()
{
    CRivletApp* pApp = HeApp();
    // Replaces the whole list. The field combo stores pointers taken from it as item data, so
    // FillFieldList must run before the combo is used again.
    m_pFieldList.reset(pApp ? pApp->CreateFieldList(m_fieldLevel, 0) : nullptr);
    if (!m_pFieldList || !pApp)
        return;
    if (m_cfgType == 31) {
        std::unique_ptr<CFldList> pMore(pApp->CreateFieldList(static_cast<HL_TYPE>(1), static_cast<DWORD>(1024)));
        m_pFieldList->AddToList(pMore.get());
    } else if (m_cfgType == 73) {
        // The preference is accepted from 1 to 10 and added to 10: a setting of 3 asks for the
        // fields of level 13, while 0 or 12 falls back to 4 and gives level 14.
        int n = CPreference::GetSetting("AUTO_MLP_LEVEL", 4);
        if (n < 1 || n > 10)
            n = 4;  // outside the merchandise levels: the usual one
        std::unique_ptr<CFldList> pMore(pApp->CreateFieldList(static_cast<HL_TYPE>(10 + n), static_cast<DWORD>(128)));
        m_pFieldList->AddToList(pMore.get());
    }
}

void CHighlightEditor::EnableMode(FHltMode mode, BOOL bEnable)
{
    // The mode is used directly as an array index, so values outside the four modes are ignored.
    // Call this before the dialog opens, because ShowModeRadios reads the flags once, in
    // OnInitDialog.
    if (mode >= HLT_ACTUAL && mode <= HLT_HIGHEST_N)
        m_bModeEnabled[mode] = bEnable;
}

void CHighlightEditor::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kHeSetList, m_ctlSets);
    DDX_Control(pDX, kHeLevelList, m_ctlLevels);
    DDX_Control(pDX, kHeFieldLevelList, m_ctlFieldLevels);
    DDX_Control(pDX, kHeFieldList, m_ctlFields);
    DDX_Control(pDX, kHeBreakValue, m_ctlBreakValue);
    DDX_Check(pDX, kHeShowHighlights, m_bShowHighlights);
    DDX_Check(pDX, kHeShowLegend, m_bShowLegend);
    // This string is for display. A typed value is read from the control itself in
    // OnKillfocusBreakValue, and UpdateSelection overwrites the string.
    DDX_Text(pDX, kHeBreakValue, m_strBreakValue);
}

BOOL CHighlightEditor::OnInitDialog()
{
    m_bShowHighlights = 1;
    CDialog::OnInitDialog();
    if (m_bNoDefault)
        GetDlgItem(kHeDefault)->EnableWindow(FALSE);
    // The order matters: the mask filters the field list, and FillFieldList ends in RefreshField,
    // which may give the working copy its first field. All of this has to be settled before the
    // scale is created on that copy.
    ComputeEntityMask();
    FillSetList(7);
    FillLevelList();
    FillFieldLevelList();
    FillFieldList();

    CRect frame;
    // The frame control is a placeholder for the position of the scale. Its rectangle comes in
    // screen coordinates and must be converted, because a child window is placed relative to its
    // parent's client area.
    GetDlgItem(kHeScaleFrame)->GetWindowRect(&frame);
    ScreenToClient(&frame);
    m_pScale = std::make_unique<CHighlightArrow>(m_pHighlight.get(), this);
    m_pScale->Create(AfxRegisterWndClass(CS_DBLCLKS), nullptr, WS_CHILD | WS_VISIBLE, frame, this,
                     CHighlightArrow::IDC_SCALE);
    // Until this flag is set UpdateSelection returns at once, so nothing refreshes the controls
    // before they are filled and the scale exists.
    m_bInitialised = TRUE;
    UpdateSelection(0);
    CenterDialog(this);
    m_pScale->Invalidate();

    m_bModified = FALSE;
    RefreshDefault();
    m_ctlSets.EnableWindow(m_bSetChoice != 0);
    const BOOL native49 = m_pSet && m_pSet->GetNativeType() == 49;
    m_ctlLevels.EnableWindow(!native49 && m_bLevelChoice);
    // Ticking a box from code sends no click notification, so OnRetrieveBy does not run and the
    // list is not filled a second time.
    for (int id : {kHeByUser, kHeByGroup, kHeByGlobal})
        CheckDlgButton(id, BST_CHECKED);
    // On opening the editor applies the highlight's mode in full: no mode is the current one.
    m_mode = static_cast<FHltMode>(-1);
    ApplyMode();
    if (!m_bSetChoice)
        for (int id : {kHeByUser, kHeByGroup, kHeByGlobal})
            GetDlgItem(id)->EnableWindow(FALSE);
    RefreshTitle();
    if (m_cfgType == 48)
        m_ctlFieldLevels.EnableWindow(m_bLevelChoice != 0);
    // Comes after the general enabling above so that it wins: for these two types both level lists
    // stay locked even when the caller allows a choice of level.
    if (m_cfgType == 31 || m_cfgType == 80) {
        m_ctlFieldLevels.EnableWindow(FALSE);
        m_ctlLevels.EnableWindow(FALSE);
    }
    ShowModeRadios();
    ShowBreakControls(!HeIsRanked(m_mode));
    // Opening the dialog does not count as an edit. OnSelchangeSet and OnDefault ask about saving,
    // and OnOK hands the copy back, on the strength of this flag.
    m_bModified = FALSE;
    return TRUE;
}

void CHighlightEditor::ShowModeRadios()
{
    for (int i = 0; i < 4; ++i)
        GetDlgItem(kHeModeRadios[i])->EnableWindow(m_bModeEnabled[i]);
}

void CHighlightEditor::RefreshTitle()
{
    // Takes the name from the selected line, or from the held set when the list has no selection,
    // for instance when the owner boxes filter that set out.
    const int line = m_ctlSets.GetCurSel();
    CString name;
    if (line != CB_ERR)
        m_ctlSets.GetLBText(line, name);
    else if (m_pSet)
        name = m_pSet->GetName();
    // This is where m_bModifiable is decided. MarkModified, OnSave and the questions about saving
    // depend on it, so the title must be refreshed after another set is chosen.
    m_bModifiable = ModifiableLine(line);
    // A set the user may not change is never saved.
    if (CWnd* pSave = GetDlgItem(kHeSave))
        pSave->EnableWindow(m_bModifiable);
    CString title = ResourceText(kHeTitle) + name;
    if (!m_bModifiable)
        title += ResourceText(kSetEditorReadOnly);
    SetWindowText(title);
}

void CHighlightEditor::ComputeEntityMask() { m_dwEntityMask = HeEntityMaskOf(m_cfgType, m_fieldLevel); }

int CHighlightEditor::ScopeOfBoxes()
{
    return OwnerScopeOfBoxes(IsDlgButtonChecked(kHeByUser) == BST_CHECKED, IsDlgButtonChecked(kHeByGroup) == BST_CHECKED,
                             IsDlgButtonChecked(kHeByGlobal) == BST_CHECKED);
}

void CHighlightEditor::FillSetList(int scope)
{
    m_ctlSets.ResetContent();
    m_userSetTypes.clear();
    CCfgMgr* pMgr = HeConfigManager();
    if (!pMgr)
        return;
    CWordArray types;
    // The list can mix sets of several compatible types. OnSelchangeSet therefore gives the chosen
    // set the type of the one it replaces.
    pMgr->GetCompatibleTypes(m_cfgType, types);
    for (INT_PTR t = 0; t < types.GetSize(); ++t) {
        CObList infos;
        pMgr->GetSetInfoByType(types[t], infos, scope);
        for (POSITION pos = infos.GetHeadPosition(); pos;) {
            auto* pInfo = static_cast<CSavedInfo*>(infos.GetNext(pos));
            const int line = m_ctlSets.AddString(pInfo->GetName());
            m_ctlSets.SetItemData(line, static_cast<DWORD_PTR>(pInfo->GetId()));
            if (line >= 0 && static_cast<size_t>(line) <= m_userSetTypes.size())
                m_userSetTypes.insert(m_userSetTypes.begin() + line, pInfo->GetUserSetType());
            else
                m_userSetTypes.push_back(pInfo->GetUserSetType());
            // The list is filled with objects that this loop has to free. CObList deletes its
            // nodes but not what they point to.
            delete pInfo;
        }
    }
    if (m_pSet && !m_pSet->GetName().IsEmpty())
        m_ctlSets.SelectString(-1, m_pSet->GetName());
}

BOOL CHighlightEditor::ModifiableLine(int line) const
{
    // A set without a line in the list, such as a new one not yet saved, has no recorded owner and
    // counts as modifiable.
    if (line == CB_ERR || line < 0 || static_cast<size_t>(line) >= m_userSetTypes.size())
        return TRUE;
    return MayChangeSetOfOwner(m_userSetTypes[static_cast<size_t>(line)]) ? TRUE : FALSE;
}

void CHighlightEditor::FillLevelList()
{
    m_ctlLevels.ResetContent();
    // Product level 0 or 10 lists the location hierarchy, other product levels list the product
    // hierarchy.
    const BOOL byLocation = !m_productLevel || m_productLevel == 10;
    std::unique_ptr<CHierarchy> pHier(byLocation ? static_cast<CHierarchy*>(new CLocationHierarchy)
                                                 : new CProductHierarchy);
    const HL_TYPE current = byLocation ? m_viewLevel : m_productLevel;
    HL_TYPE level{};
    CString name;
    if (!pHier->GetTop(level, name))
        return;
    const BOOL onlyTop = m_pSet && m_pSet->GetNativeType() == 49;
    // Level 70 at the top is stepped over, except for sets of native type 49, which offer the top
    // level and nothing else. If nothing follows the 70, the list stays empty.
    if (level == 70 && !onlyTop && !pHier->GetNext(level, name))
        return;
    do {
        // The walk ends before level 20, so that level and those after it are not offered.
        if (level == 20)
            break;
        CString plural;
        pHier->GetPluralName(level, plural);
        // A level without a plural name is listed under its singular one. The level number goes
        // into the item data, since the position says nothing about it.
        const int line = m_ctlLevels.AddString(plural.IsEmpty() ? name : plural);
        m_ctlLevels.SetItemData(line, static_cast<DWORD_PTR>(level));
        if (onlyTop)
            break;
    } while (pHier->GetNext(level, name));
    CString currentName;
    pHier->GetPluralName(current, currentName);
    if (!currentName.IsEmpty())
        m_ctlLevels.SelectString(-1, currentName);
}

void CHighlightEditor::FillFieldLevelList()
{
    m_ctlFieldLevels.ResetContent();
    CLocationHierarchy locations;
    CProductHierarchy products;
    auto addLevels = [this](CHierarchy& hier, HL_TYPE last, BOOL skipRoot) {
        HL_TYPE level{};
        CString name;
        if (!hier.GetTop(level, name))
            return;
        // The root has to be skipped for products because the loop below stops at the first level
        // above the last one: with a last level of 14, the root's 70 would end it before a single
        // line was added.
        if (skipRoot && level == 70 && !hier.GetNext(level, name))
            return;
        do {
            if (level > last)
                break;
            CString plural;
            hier.GetPluralName(level, plural);
            const int line = m_ctlFieldLevels.AddString(plural.IsEmpty() ? name : plural);
            m_ctlFieldLevels.SetItemData(line, static_cast<DWORD_PTR>(level));
        } while (hier.GetNext(level, name));
    };
    // A field may come from the edited level or from one before it in its hierarchy. Product sets
    // offer the location levels up to m_viewLevel as well as their own.
    addLevels(locations, m_viewLevel, FALSE);
    if (m_productLevel)
        addLevels(products, m_productLevel, TRUE);

    const CMapField* pField = HeMapFieldOf(m_pHighlight->GetField());
    // The preselected level is that of the highlight's field when it is known, otherwise the
    // edited level. With a product level set, the field may still lie on a location level, so the
    // name is looked up in whichever hierarchy contains it.
    const HL_TYPE f = pField ? pField->GetLevel() : static_cast<HL_TYPE>(0);
    CString plural;
    if (m_productLevel && products.Contains(m_productLevel)) {
        const HL_TYPE level = f && f != m_productLevel ? f : m_productLevel;
        if (products.Contains(level))
            products.GetPluralName(level, plural);
        else
            locations.GetPluralName(level, plural);
    } else {
        const HL_TYPE level = f && f != m_viewLevel ? f : m_viewLevel;
        locations.GetPluralName(level, plural);
    }
    if (!plural.IsEmpty())
        m_ctlFieldLevels.SelectString(-1, plural);
}

void CHighlightEditor::FillFieldList()
{
    m_ctlFields.ResetContent();
    if (m_pFieldList)
        for (POSITION pos = m_pFieldList->GetHeadPosition(); pos;) {
            auto* pField = static_cast<CMapField*>(m_pFieldList->GetNext(pos));
            // A mask of 0 turns the filter off; otherwise one shared bit is enough.
            if (m_dwEntityMask && !(pField->GetEntity() & m_dwEntityMask))
                continue;
            const int line = m_ctlFields.AddString(pField->GetName());
            m_ctlFields.SetItemData(line, reinterpret_cast<DWORD_PTR>(pField));
        }
    RefreshField();
}

void CHighlightEditor::SetValueHolderOfField(const CMapField* pField)
{
    if (!pField) {
        SetValueHolderPercent();
        return;
    }
    // The holder carries the field's type and format. Typed break values are parsed through it and
    // selected ones are shown through it, so it must change together with the field.
    m_pValue = std::make_unique<CDV>(static_cast<DV_TYPE>(pField->GetDataType()),
                                     static_cast<FMT_TYPE>(pField->GetFormatType()));
}

void CHighlightEditor::SetValueHolderPercent() { m_pValue = std::make_unique<CDV>(DV_LONG, FMT_GENERAL); }

void CHighlightEditor::RefreshField()
{
    const CMapField* pField = nullptr;
    if (m_ctlFields.GetCount() > 0) {
        // The highlight's field is found by name. If it has none, or the name is not in the list,
        // the first field is written into the working copy, so filling the list can change the
        // highlight and not just the display.
        int line = m_ctlFields.FindStringExact(-1, m_pHighlight->GetName());
        if (m_pHighlight->GetName().IsEmpty() || line == CB_ERR) {
            line = 0;
            pField = reinterpret_cast<const CMapField*>(m_ctlFields.GetItemData(0));
            m_pHighlight->SetField(pField->GetId());
            m_pHighlight->SetName(pField->GetName());
            m_pHighlight->SetDataType(static_cast<DV_TYPE>(pField->GetDataType()));
        } else {
            pField = reinterpret_cast<const CMapField*>(m_ctlFields.GetItemData(line));
        }
        m_ctlFields.SetCurSel(line);
    }
    // Percent breakpoints are whole numbers whatever the type of the field, so the field's own
    // holder is used for stored values alone.
    if (!pField || m_pHighlight->GetStored() == HLT_STORED_PERCENT)
        SetValueHolderPercent();
    else
        SetValueHolderOfField(pField);
}

void CHighlightEditor::RefreshDefault()
{
    if (m_bNoDefault)
        return;
    CString defaultName;
    // The default is kept per configuration type and matched by name, so a set without a name is
    // not shown as the default.
    if (CCfgMgr* pMgr = HeConfigManager())
        pMgr->GetDefaultSetName(defaultName, m_pSet ? m_pSet->GetCfgMgrType() : m_cfgType);
    CWnd* pBox = GetDlgItem(kHeDefault);
    const BOOL isDefault = m_pSet && !defaultName.IsEmpty() && m_pSet->GetName() == defaultName;
    CheckDlgButton(kHeDefault, isDefault ? BST_CHECKED : BST_UNCHECKED);
    // The box is disabled for the set that is already the default: one default can be replaced by
    // another here but not unticked.
    pBox->EnableWindow(!isDefault);
}

void CHighlightEditor::ApplyMode()
{
    // SetMode returns at once when the mode is unchanged. The steps after it stand outside so that
    // they also run when a new working copy has the same mode as the old one.
    SetMode(m_pHighlight->GetMode());
    if (m_pHighlight->GetStored() == HLT_STORED_PERCENT)
        SetValueHolderPercent();
    // Points the scale at the current working copy, which may have just been replaced.
    if (m_pScale)
        m_pScale->SetHighlight(m_pHighlight.get());
    for (int i = 0; i < 4; ++i)
        CheckDlgButton(kHeModeRadios[i], i == m_mode ? BST_CHECKED : BST_UNCHECKED);
}

void CHighlightEditor::ShowBreakControls(BOOL bShow)
{
    GetDlgItem(kHeScaleFrame)->ShowWindow(SW_HIDE);  // only its rectangle is used
    if (m_pScale && m_pScale->GetSafeHwnd()) {
        m_pScale->ShowWindow(SW_SHOW);
        m_pScale->Invalidate();
    }
    // TRUE is for the breakpoint modes: the three buttons appear, while colour and value stay
    // disabled until something is selected in the scale. FALSE is for the ranked modes, where both
    // edit the threshold. UpdateSelection refines this state and so runs after it in SetMode.
    for (int id : {kHeAddBreak, kHeClearBreaks, kHeRemoveBreak})
        GetDlgItem(id)->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
    GetDlgItem(kHeColor)->EnableWindow(!bShow);
    m_ctlBreakValue.EnableWindow(!bShow);
}

void CHighlightEditor::UpdateSelection(int)
{
    if (!m_bInitialised)
        return;
    FHighlightBreakpoint* pPoint = m_pScale ? m_pScale->GetSelectedBreakpoint() : nullptr;
    FHighlightZone* pZone = m_pScale ? m_pScale->GetSelectedZone() : nullptr;
    GetDlgItem(kHeRemoveBreak)->EnableWindow(pPoint != nullptr);
    // In a ranked mode the colour belongs to the threshold and can be changed at any time.
    // Otherwise a zone must be selected to receive it.
    GetDlgItem(kHeColor)->EnableWindow(HeIsRanked(m_mode) || pZone != nullptr);
    GetDlgItem(kHeClearBreaks)->EnableWindow(m_pHighlight->GetNumBreakpoints() > 0);
    if (pPoint) {
        // The value passes through the holder to take on the field's format. OnKillfocusBreakValue
        // builds its text the same way to see whether the user changed anything.
        ValueToCDV(pPoint->GetValue(), m_pValue.get());
        m_strBreakValue = m_pValue->GetText();
        m_ctlBreakValue.ShowWindow(SW_SHOW);
        m_ctlBreakValue.EnableWindow(TRUE);
    } else {
        const BOOL ranked = HeIsRanked(m_mode);
        if (ranked)
            m_strBreakValue.Format("%d", m_pHighlight->GetThreshold());
        else
            m_strBreakValue.Empty();
        m_ctlBreakValue.ShowWindow(SW_SHOW);
        m_ctlBreakValue.EnableWindow(ranked);
    }
    // The boxes keep what the user ticked.
    m_bShowHighlights = IsDlgButtonChecked(kHeShowHighlights) == BST_CHECKED;
    m_bShowLegend = IsDlgButtonChecked(kHeShowLegend) == BST_CHECKED;
    // Writes every exchanged variable to its control. Without the two reads above, it would put
    // the boxes back to their old state.
    UpdateData(FALSE);
    if (m_pScale && m_pScale->GetSafeHwnd())
        m_pScale->Invalidate();
}

void CHighlightEditor::MarkModified()
{
    // The flag is set even for a set the user may not change, but that set is not marked dirty.
    // Code that asks about saving therefore tests m_bModifiable as well.
    m_bModified = TRUE;
    if (m_bModifiable && m_pSet)
        m_pSet->MarkLevelAsDirty(EditedLevel(), 1);
}

void CHighlightEditor::ValueToCDV(const CGenericData& value, CDV* pValue) { CLegend::ValueToCDV(value, pValue); }

// ---- modes ----

void CHighlightEditor::SetMode(FHltMode mode)
{
    const FHltMode before = m_mode;
    if (before == mode)
        return;
    switch (mode) {
    case HLT_ACTUAL: {
        // The stored kind, not the mode, tells what the breakpoints hold. The ranked modes leave
        // it alone, so going from percent to lowest N and then to actual still asks before the
        // percentages are dropped.
        const BOOL ask = m_pHighlight->GetStored() == HLT_STORED_PERCENT;
        if (ask && AfxMessageBox("Changing to normal mode will result in dropping percent breakpoints. Do you wish to "
                                 "continue?",
                                 MB_YESNO | MB_ICONQUESTION) != IDYES) {
            ApplyMode();  // the radios return to the current mode
            m_mode = before;
            for (int i = 0; i < 4; ++i)
                CheckDlgButton(kHeModeRadios[i], i == m_mode ? BST_CHECKED : BST_UNCHECKED);
            return;
        }
        m_mode = HLT_ACTUAL;
        m_pHighlight->SetMode(HLT_ACTUAL);
        m_pHighlight->SetStored(HLT_STORED_VALUE);
        if (ask)
            ClearBreaks();
        if (m_pHighlight->GetField())
            SetValueHolderOfField(HeMapFieldOf(m_pHighlight->GetField()));
        ShowBreakControls(TRUE);
        break;
    }
    case HLT_PERCENT: {
        // Asks only if there are value breakpoints to lose; an empty highlight switches without a
        // question.
        const BOOL ask = m_pHighlight->GetStored() == HLT_STORED_VALUE && m_pHighlight->GetNumBreakpoints() > 0;
        if (ask && AfxMessageBox("Changing to percent mode will result in dropping normal breakpoints. Do you wish to "
                                 "continue?",
                                 MB_YESNO | MB_ICONQUESTION) != IDYES) {
            m_mode = before;
            for (int i = 0; i < 4; ++i)
                CheckDlgButton(kHeModeRadios[i], i == m_mode ? BST_CHECKED : BST_UNCHECKED);
            return;
        }
        m_mode = HLT_PERCENT;
        m_pHighlight->SetMode(HLT_PERCENT);
        m_pHighlight->SetStored(HLT_STORED_PERCENT);
        if (ask)
            ClearBreaks();
        SetValueHolderPercent();
        // The percent scale gets its two ends. AddBreakpoint refuses a value already present, so a
        // highlight with 0, 40 and 100 keeps its three points when it is opened again.
        for (long bound : {0L, 100L}) {
            CDV value(DV_LONG);
            value.SetNum(bound);
            m_pHighlight->AddBreakpoint(CGenericData(value), 1, RGB(0, 0, 0));
        }
        if (m_pScale)
            m_pScale->ClearSelection();
        ShowBreakControls(TRUE);
        break;
    }
    case HLT_LOWEST_N:
    case HLT_HIGHEST_N:
        m_mode = mode;
        m_pHighlight->SetMode(mode);
        // The threshold is shown in the same edit box that shows the selected breakpoint in the
        // other modes.
        m_strBreakValue.Format("%d", m_pHighlight->GetThreshold());
        if (m_pScale)
            m_pScale->ClearSelection();
        ShowBreakControls(FALSE);
        break;
    default: return;
    }
    // During opening the previous mode is -1, so applying the stored mode neither refreshes the
    // selection nor marks the set as modified.
    if (static_cast<int>(before) >= 0) {
        UpdateSelection(0);
        MarkModified();
    }
}

void CHighlightEditor::OnActual() { SetMode(HLT_ACTUAL); }
void CHighlightEditor::OnPercent() { SetMode(HLT_PERCENT); }
void CHighlightEditor::OnLowestN() { SetMode(HLT_LOWEST_N); }
void CHighlightEditor::OnHighestN() { SetMode(HLT_HIGHEST_N); }

// ---- break values ----

CString CHighlightEditor::TypeName() const
{
    // Percentages and thresholds are whole numbers, so the field's type matters for messages in
    // actual mode alone.
    if (m_mode != HLT_ACTUAL)
        return "NUMBER";
    switch (m_pValue->GetType()) {
    case DV_TEXT: return "STRING";
    case DV_DATE:
    case DV_TIME: return "DATE";
    default: return CDV::IsNumericType(m_pValue->GetType()) ? "NUMBER" : "CHARACTER";
    }
}

BOOL CHighlightEditor::FilterNumber(CString& text) const
{
    const DV_TYPE type = m_mode == HLT_ACTUAL ? m_pValue->GetType() : DV_LONG;
    const char* allowed = nullptr;
    if (type == DV_SHORT || type == DV_LONG)
        allowed = "-0123456789";
    else if (type == DV_FLOAT || type == DV_DOUBLE || type == DV_DECIMAL)
        allowed = "-0123456789.";
    if (!allowed)
        return TRUE;
    // Keeps the leading part made of allowed characters and reports whether anything was cut: for
    // a long, "12.5" becomes "12" and gives FALSE, while for a double it passes whole. The order
    // of characters is not checked, so "1-2" passes here and is left to SetText. Empty text passes
    // too.
    const int cut = text.SpanIncluding(allowed).GetLength();
    if (cut == text.GetLength())
        return TRUE;
    text = text.Left(cut);
    return FALSE;
}

BOOL CHighlightEditor::ReadBreakValue(const CString& typed, CGenericData& value, BOOL bAtEntry)
{
    CString text = typed;
    text.Trim();
    if (!FilterNumber(text)) {
        AfxMessageBox("This value is not a valid NUMBER", MB_OK);
        return FALSE;
    }
    // Parsing works on a copy of the holder, so a rejected entry leaves m_pValue as it was.
    CDV holder = m_mode == HLT_ACTUAL ? *m_pValue : CDV(DV_LONG, FMT_GENERAL);
    if (text.IsEmpty() || !holder.SetText(text) || holder.IsNull()) {
        AfxMessageBox("This value is not a valid " + TypeName(), MB_OK);
        return FALSE;
    }
    value = CGenericData(holder);
    // The value has already been assigned by now, so callers may use it only when the result is
    // TRUE. An entry of 120 parses as a number but is refused here.
    if (m_mode == HLT_PERCENT && !FHighlight::IsPercent(value)) {
        AfxMessageBox(bAtEntry ? "You must enter value in 0-100 range." : "Value must be in range 0-100 !",
                      MB_OK | MB_ICONERROR);
        return FALSE;
    }
    return TRUE;
}

void CHighlightEditor::OnAddBreak()
{
    CString text;
    for (;;) {
        // The prompt starts with the text of the previous round, so after an error the user can
        // correct the entry instead of typing it again. The loop ends with an accepted value or a
        // cancelled prompt.
        CEnterString prompt(&text, this);
        if (prompt.DoModal() != IDOK)
            break;
        CGenericData value;
        if (!ReadBreakValue(text, value, TRUE))
            continue;
        if (!m_pHighlight->AddBreakpoint(value, 1, RGB(0, 0, 0))) {
            AfxMessageBox("Value already in the highlight.", MB_OK | MB_ICONERROR);
            continue;
        }
        if (m_pScale)
            m_pScale->ClearSelection();
        UpdateSelection(0);
        break;
    }
    MarkModified();
}

void CHighlightEditor::OnRemoveBreak()
{
    FHighlightBreakpoint* pPoint = m_pScale ? m_pScale->GetSelectedBreakpoint() : nullptr;
    if (pPoint)
        for (int i = 0; i < m_pHighlight->GetNumBreakpoints(); ++i)
            if (&m_pHighlight->GetBreakpoint(i) == pPoint) {
                // The selection is dropped before the deletion, so that the scale is not left with
                // a selected point that no longer exists.
                if (m_pScale)
                    m_pScale->ClearSelection();
                m_pHighlight->DeleteBreakpoint(i);
                break;
            }
    if (m_pScale)
        m_pScale->ClearSelection();
    UpdateSelection(0);
    MarkModified();
}

void CHighlightEditor::ClearBreaks()
{
    // Clears the selection first, because ReInitialize discards the points it refers to.
    // Refreshing the controls and marking the change are left to the callers.
    if (m_pScale)
        m_pScale->ClearSelection();
    m_pHighlight->ReInitialize();
}

void CHighlightEditor::OnClearBreaks()
{
    ClearBreaks();
    UpdateSelection(0);
    MarkModified();
}

void CHighlightEditor::OnColor()
{
    if (HeIsRanked(m_mode)) {
        CColorDialog chooser(m_pHighlight->GetThresholdColor(), CC_SHOWHELP, this);
        if (chooser.DoModal() == IDOK)
            m_pHighlight->SetThresholdColor(chooser.GetColor());
    } else if (FHighlightZone* pZone = m_pScale ? m_pScale->GetSelectedZone() : nullptr) {
        CColorDialog chooser(pZone->GetColor(), CC_SHOWHELP, this);
        if (chooser.DoModal() == IDOK) {
            pZone->SetColor(chooser.GetColor());
            FHighlightInterval* pInterval = m_pScale->GetSelectedInterval();
            // A zone's colour is also kept on the breakpoint at its lower end. With points 10 and
            // 20, colouring the zone between them also colours point 10, and ConvertBreakpoints
            // later rebuilds from the point colours. The zone below 10 has no minimum, so no point
            // is coloured for it.
            if (pInterval && pInterval->HasMin())
                for (int i = 0; i < m_pHighlight->GetNumBreakpoints(); ++i)
                    if (m_pHighlight->GetBreakpoint(i).GetValue() == pInterval->GetMin())
                        m_pHighlight->GetBreakpoint(i).SetColor(chooser.GetColor());
        }
    }
    if (m_pScale && m_pScale->GetSafeHwnd())
        m_pScale->Invalidate();
    MarkModified();
}

void CHighlightEditor::OnKillfocusBreakValue()
{
    CString text;
    m_ctlBreakValue.GetWindowText(text);
    CString filtered = text;
    if (!FilterNumber(filtered)) {
        AfxMessageBox("This value is not a valid NUMBER", MB_OK);
        return;
    }
    // In a ranked mode the box holds the threshold, and leaving it unchanged does not count as an
    // edit.
    if (HeIsRanked(m_mode)) {
        CDV holder(DV_LONG);
        int n = 0;
        text.Trim();
        if (!text.IsEmpty() && holder.SetText(text) && !holder.IsNull() && holder.GetNum(&n)) {
            if (n != m_pHighlight->GetThreshold()) {
                m_pHighlight->SetThreshold(n);
                MarkModified();
            }
        } else {
            AfxMessageBox("This value is not a valid NUMBER", MB_OK);
        }
        return;
    }
    FHighlightBreakpoint* pPoint = m_pScale ? m_pScale->GetSelectedBreakpoint() : nullptr;
    if (!pPoint)
        return;
    ValueToCDV(pPoint->GetValue(), m_pValue.get());
    if (text == m_pValue->GetText())
        return;  // nothing typed over the selected value
    CGenericData value;
    if (!ReadBreakValue(text, value, FALSE))
        return;
    for (int i = 0; i < m_pHighlight->GetNumBreakpoints(); ++i)
        if (&m_pHighlight->GetBreakpoint(i) == pPoint) {
            // The point is moved in place of a removal and a new entry. The selection is cleared
            // afterwards because it refers to the point as it was before.
            m_pHighlight->MoveBreakpoint(i, value);
            break;
        }
    m_pScale->ClearSelection();
    UpdateSelection(0);
    MarkModified();
}

// ---- fields and levels ----

void CHighlightEditor::ConvertBreakpoints(DV_TYPE type)
{
    // The points are gathered with their colours first, since ClearBreaks empties the highlight.
    // Values that cannot be converted are dropped, and if two convert to the same value the first
    // one keeps its place and colour, as AddBreakpoint refuses the second.
    std::vector<std::pair<CGenericData, COLORREF>> points;
    for (int i = 0; i < m_pHighlight->GetNumBreakpoints(); ++i)
        points.emplace_back(HeConvertedValue(m_pHighlight->GetBreakpoint(i).GetValue(), type),
                            m_pHighlight->GetBreakpoint(i).GetColor());
    ClearBreaks();
    for (const auto& [value, colour] : points)
        if (!value.IsNull())
            m_pHighlight->AddBreakpoint(value, 1, colour);
}

void CHighlightEditor::OnSelchangeField()
{
    const int line = m_ctlFields.GetCurSel();
    if (line == CB_ERR)
        return;
    auto* pField = reinterpret_cast<const CMapField*>(m_ctlFields.GetItemData(line));
    const DV_TYPE newType = static_cast<DV_TYPE>(pField->GetDataType());
    const DV_TYPE oldType = m_pHighlight->GetDataType();
    auto setField = [&]() {
        m_pHighlight->SetField(pField->GetId());
        m_pHighlight->SetName(pField->GetName());
        m_pHighlight->SetDataType(newType);
    };
    if (newType != oldType && m_pHighlight->GetNumBreakpoints() > 0) {
        // Changes to or from a date clear the breakpoints instead of converting them, and the user
        // can only agree or cancel.
        const BOOL date = newType == DV_DATE || oldType == DV_DATE;
        if (date) {
            if (AfxMessageBox("Changing to or from a DATE field will cause all breakpoints to be cleared.",
                              MB_OKCANCEL | MB_ICONEXCLAMATION) != IDOK) {
                // On cancel the highlight still has its old field, so RefreshField puts the combo
                // back to it.
                RefreshField();
                return;
            }
            ClearBreaks();
            setField();
        } else {
            const int answer = AfxMessageBox(" Do you want to retain the breaks and change the field? [NO will clear "
                                             "the breaks!]",
                                             MB_YESNOCANCEL | MB_ICONQUESTION);
            if (answer == IDCANCEL) {
                RefreshField();
                return;
            }
            if (answer == IDNO)
                ClearBreaks();
            setField();
            // Percent breakpoints do not depend on the field's type and are kept as they are.
            // After an answer of No there are no points left, so the conversion has nothing to do.
            if (m_pHighlight->GetStored() == HLT_STORED_VALUE)
                ConvertBreakpoints(newType);
        }
        RefreshField();
        if (m_pScale)
            m_pScale->ClearSelection();
        UpdateSelection(0);
    }
    // Needed for the case where the block above was skipped: the type is the same or there are no
    // breakpoints, and the field changes without a question.
    setField();
    if (m_pHighlight->GetStored() == HLT_STORED_VALUE)
        SetValueHolderOfField(pField);
    MarkModified();
}

void CHighlightEditor::OnSelchangeLevel()
{
    const int line = m_ctlLevels.GetCurSel();
    if (line == CB_ERR || !m_pSet)
        return;
    // The scale lets go of the working copy before that copy is given away.
    if (m_pScale)
        m_pScale->SetHighlight(nullptr);
    // The set takes ownership, so edits of the level being left are kept in memory without saving.
    // This must happen before the level members change, or the copy would be filed under the new
    // level. Until the new copy is made below, m_pHighlight is null and must not be used.
    m_pSet->SetHighlight(EditedLevel(), m_pHighlight.release());
    const auto level = static_cast<HL_TYPE>(m_ctlLevels.GetItemData(line));
    if (m_productLevel)
        m_productLevel = level;
    else
        m_viewLevel = level;
    // Keeps the current field level if the set has no highlight at the new level.
    m_fieldLevel = FieldLevelOfSet(level, m_fieldLevel);
    CreateFieldList();
    FHighlight* pSetHighlight = nullptr;
    m_pSet->GetHighlight(level, pSetHighlight);
    m_pHighlight = pSetHighlight ? std::make_unique<FHighlight>(*pSetHighlight) : std::make_unique<FHighlight>();
    ApplyMode();
    UpdateSelection(0);
    // Both lists read the field of the working copy to choose their line, so they are filled after
    // the new copy is in place.
    FillFieldLevelList();
    FillFieldList();
}

void CHighlightEditor::OnSelchangeFieldLevel()
{
    const int line = m_ctlFieldLevels.GetCurSel();
    if (line == CB_ERR)
        return;
    m_fieldLevel = static_cast<HL_TYPE>(m_ctlFieldLevels.GetItemData(line));
    ComputeEntityMask();
    CreateFieldList();
    FillFieldList();
    // FillFieldList has just selected a line through RefreshField. Clearing it leaves the choice
    // of a field at this level to the user.
    m_ctlFields.SetCurSel(-1);
    AfxMessageBox("You need to pick a new field at this level.", MB_OK | MB_ICONERROR);
}

// ---- sets ----

void CHighlightEditor::OnRetrieveBy()
{
    FillSetList(ScopeOfBoxes());
    // The set list has changed, but the default mark still concerns the set being held and is
    // worked out again from it.
    RefreshDefault();
}

int CHighlightEditor::SaveSet()
{
    if (!m_pSet)
        return 0;
    UpdateData(TRUE);
    // The set receives a copy of its own, so the editor can go on changing m_pHighlight
    // afterwards. A result of 0 means that nothing was saved, and callers then keep the modified
    // flag or stop.
    m_pSet->SetHighlight(EditedLevel(), new FHighlight(*m_pHighlight));
    m_pSet->SetShowLegend(m_bShowLegend);
    return m_pSet->Save(1, 1);
}

void CHighlightEditor::OnSelchangeSet()
{
    const int line = m_ctlSets.GetCurSel();
    if (line == CB_ERR)
        return;
    const long id = static_cast<long>(m_ctlSets.GetItemData(line));
    if (m_pSet && id == m_pSet->GetId())
        return;
    // The question is asked while the old set is still held, because SaveSet writes m_pSet.
    // Changes to a set the user may not modify are dropped without a question.
    if (m_bModified && m_bModifiable && AfxMessageBox(ResourceText(kSetEditorAskSave), MB_YESNO | MB_ICONQUESTION) == IDYES)
        SaveSet();
    m_bModified = FALSE;
    CCfgMgr* pMgr = HeConfigManager();
    std::unique_ptr<CHighlightSet> pChosen(pMgr ? pMgr->GetHighlightSet(id) : nullptr);
    if (!pChosen) {
        // The set could not be read: the list shows the set still held.
        AfxMessageBox("The highlight set cannot be loaded.", MB_OK | MB_ICONEXCLAMATION);
        if (m_pSet)
            m_ctlSets.SelectString(-1, m_pSet->GetName());
        return;
    }
    const CFGMGR_TYPES type = m_pSet ? m_pSet->GetCfgMgrType() : m_cfgType;
    if (m_pScale)
        m_pScale->SetHighlight(nullptr);
    // The editor deletes the set it was given, so the caller's pointer is no longer valid after
    // such a choice and the set must be fetched through GetHighlightSet. Deletion waits until the
    // new set has loaded, so a failed load leaves the old one in use.
    delete m_pSet;
    m_pSet = pChosen.release();
    // Looking up and setting the default go by this type, so the chosen set takes the type of the
    // one it replaces even when it was listed as a merely compatible type.
    m_pSet->SetCfgMgrType(type);
    FHighlight* pSetHighlight = nullptr;
    if (m_pSet->GetHighlight(EditedLevel(), pSetHighlight)) {
        m_pHighlight = std::make_unique<FHighlight>(*pSetHighlight);
        int show = 0;
        m_pSet->GetShowLegend(show);
        m_bShowLegend = show ? 1 : 0;
        CheckDlgButton(kHeShowLegend, m_bShowLegend ? BST_CHECKED : BST_UNCHECKED);
        UpdateSelection(0);
        RefreshDefault();
        RefreshField();
        ApplyMode();
        ShowBreakControls(!HeIsRanked(m_mode));
    } else {
        m_pHighlight = std::make_unique<FHighlight>();
        if (m_pScale)
            m_pScale->SetHighlight(m_pHighlight.get());
        RefreshDefault();
        RefreshField();
        UpdateSelection(0);
    }
    RefreshTitle();
    UpdateData(FALSE);
}

void CHighlightEditor::OnSave()
{
    if (!m_bModifiable) {
        AfxMessageBox(kOwnerRightMissing, MB_OK | MB_ICONSTOP);
        return;
    }
    if (!SaveSet())
        return;
    m_bModified = FALSE;
    // Filled again so that a newly saved set gets its line, with its id and owner type.
    FillSetList(7);
    FHighlight* pSaved = nullptr;
    m_pSet->GetHighlight(EditedLevel(), pSaved);
    // The copy is taken afresh from the set, so the editor goes on from what the set holds after
    // saving.
    m_pHighlight = pSaved ? std::make_unique<FHighlight>(*pSaved) : std::make_unique<FHighlight>();
    // The old copy has just been freed, so the scale must get the new one before UpdateSelection
    // asks it for its selection.
    if (m_pScale)
        m_pScale->SetHighlight(m_pHighlight.get());
    UpdateSelection(0);
    RefreshDefault();
    // Every view of the global document reloads the set of this id.
    const int line = m_ctlSets.GetCurSel();
    const long id = line != CB_ERR ? static_cast<long>(m_ctlSets.GetItemData(line)) : m_pSet->GetId();
    if (CRivletApp* pApp = HeApp())
        if (CCubeDoc* pDoc = pApp->GetCurrentGlobalDoc())
            pDoc->UpdateAllViews(nullptr, static_cast<LPARAM>(id));
}

void CHighlightEditor::OnDefault()
{
    // The default is registered by name, so a set without one cannot become the default, and the
    // box just ticked is cleared again.
    if (!m_pSet || m_pSet->GetName().IsEmpty()) {
        AfxMessageBox(ResourceText(kSetEditorNameFirst), MB_OK);
        CheckDlgButton(kHeDefault, BST_UNCHECKED);
        return;
    }
    // Saving comes before the default is set, so that the name registered belongs to a set with
    // the user's latest changes if they want them kept.
    if (m_bModified && m_bModifiable && AfxMessageBox(ResourceText(kSetEditorAskSave), MB_YESNO | MB_ICONQUESTION) == IDYES) {
        if (SaveSet())
            m_bModified = FALSE;
    }
    if (CCfgMgr* pMgr = HeConfigManager())
        pMgr->SetAsDefault(m_pSet->GetCfgMgrType(), m_pSet->GetName(), 0);
    // Shows the box by what the configuration manager now reports and not by the click.
    RefreshDefault();
}

void CHighlightEditor::OnShowLegend()
{
    UpdateData(TRUE);
    MarkModified();
}

void CHighlightEditor::OnOK()
{
    // OK passes the changes to the set in memory and does not save them; the caller decides what
    // to do with the set. An unmodified highlight is not handed over.
    if (m_bModified && m_pSet)
        m_pSet->SetHighlight(EditedLevel(), new FHighlight(*m_pHighlight));
    UpdateData(TRUE);
    if (m_pSet)
        m_pSet->SetShowLegend(m_bShowLegend);
    // Read now, while the control exists, so that the choice is still known after the window has
    // closed.
    m_bDefault = IsDlgButtonChecked(kHeDefault) == BST_CHECKED;
    CDialog::OnOK();
}

CHighlightSet* CHighlightEditor::EditCopy(const CHighlightSet* pSet, HL_TYPE level, CFGMGR_TYPES type,
                                          int& showHighlights)
{
    // The editor works on a copy, so the caller's set stays untouched even on OK. Without a set it
    // starts from an empty one with id 0, which needs the database set by hand.
    auto* pCopy = pSet ? new CHighlightSet(*pSet) : new CHighlightSet(0, "", type);
    if (!pSet)
        if (auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp()))
            if (CCfgMgr* pMgr = pApp->GetCfgMgr())
                pCopy->SetDatabase(pMgr->GetDatabase());
    CHighlightEditor editor(pCopy, level, HL_NONE, type, 1, 0, 1, 0, nullptr);
    editor.m_bShowHighlights = showHighlights;
    const INT_PTR answer = editor.DoModal();
    // The user may have chosen another set, in which case the editor has deleted pCopy. The set
    // still held must be used from here on.
    CHighlightSet* pEdited = editor.GetHighlightSet();
    if (answer != IDOK) {
        // On cancel the copy is freed, null is returned and showHighlights keeps its value. On OK
        // the caller owns the returned set and has to delete it.
        delete pEdited;
        return nullptr;
    }
    showHighlights = editor.m_bShowHighlights;
    return pEdited;
}
