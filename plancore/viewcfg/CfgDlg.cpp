/*
 * Edits the field layout (CGridCfg) of one level, either taken from a CGridSet or handed over
 * alone. One list offers database fields filtered by view type; the other shows the layout's
 * fields, each item owning a private CFieldDef copy through its item data. Adding, editing, hiding
 * and removing work on these copies, and CopyDataFromDlgToCfg writes them into the layout on OK or
 * before another level is loaded. Definitions taken out of the list wait in m_replacedDefs until
 * that copy or ResetLists frees them. The lists must be emptied while their windows still exist,
 * so the closing handlers do it rather than leaving it to the destructor.
 */
#include "viewcfg/CfgDlg.h"
#include "OwnerScope.h"
#include "viewcfg/EditFieldsDlg.h"

#include "PlancoreModule.h"
#include "managers/GridFormView.h"
#include "managers/IEGridWnd.h"
#include "shell/RivletApp.h"
#include "shell/SmallDialogs.h"

#include "TabgridView.h"
#include "TsyViewGrid.h"

#include "FldList.h"
#include "GridCfg.h"
#include "Hierarchy.h"
#include "LorvantiDb.h"
#include "MapField.h"
#include "Preference.h"
#include "SchemaMapping.h"

#include "afxdlgs.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int kFieldLevels = 358;
constexpr int kDefault = 315;
constexpr int kCfgDlgSave = 148;
constexpr int kCfgDlgLevels = 314;
constexpr int kCfgDlgSetCombo = 228;
constexpr int kHide = 215;
constexpr int kShow = 112;
constexpr int kDefine = 113;
constexpr int kCfgDlgEdit = 184;
constexpr int kAdd = 181;
constexpr int kRemove = 182;
constexpr int kDispFlds = 192;
constexpr int kDbFlds = 197;
constexpr int kFont = 220;
constexpr int kSetLabel = 366;
constexpr int kLevelLabel = 367;
// The longest title OnAdd gives a new field; a longer field name is cut to this length and the
// user is told.
constexpr int kTitleLimit = 50;

CDbWinApp* App() { return dynamic_cast<CDbWinApp*>(AfxGetApp()); }

// This overload and the next differ only in the last argument, an entity mask here and an int flag
// there. A bare literal such as 0x3 is an int and would choose the flag version, so callers cast
// their masks to DWORD.
CFldList* NewFieldList(HL_TYPE level, DWORD mask)
{
    CDbWinApp* pApp = App();
    return pApp ? pApp->CreateFieldList(level, mask) : nullptr;
}

CFldList* NewFieldList(HL_TYPE level, int flag)
{
    CDbWinApp* pApp = App();
    return pApp ? pApp->CreateFieldList(level, flag) : nullptr;
}

// The list with a second one appended (and deleted).
CFldList* Plus(CFldList* pList, CFldList* pMore)
{
    if (pList && pMore)
        pList->AddToList(pMore);
    // The second list is deleted in every case, even when the first is null and the result is
    // therefore null.
    delete pMore;
    return pList;
}

// Null when the application, its database, the schema map or the field is missing, so callers test
// the result. The field stays with the map and is not deleted by them.
CMapField* SchemaField(WORD fieldId)
{
    CDbWinApp* pApp = App();
    CLorvantiDb* pDb = pApp ? pApp->GetLorvantiDb() : nullptr;
    const CSchemaMapping* pMap = pDb ? pDb->GetMap() : nullptr;
    CMapField* pField = nullptr;
    return pMap && pMap->GetField(fieldId, pField) ? pField : nullptr;
}

bool IsType(UINT type, std::initializer_list<UINT> types)
{
    return std::find(types.begin(), types.end(), type) != types.end();
}

}  // namespace

IMPLEMENT_DYNAMIC(CCfgDlg, CDialog)

BEGIN_MESSAGE_MAP(CCfgDlg, CDialog)
    ON_BN_CLICKED(kAdd, OnAdd)
    ON_LBN_DBLCLK(kDbFlds, OnDblclkDbFlds)
    ON_BN_CLICKED(kRemove, OnRemove)
    ON_BN_CLICKED(kDefine, OnDefine)
    ON_BN_CLICKED(kCfgDlgEdit, OnEdit)
    ON_LBN_SELCHANGE(kDispFlds, OnSelchangeLedFlds)
    ON_LBN_SELCHANGE(kDbFlds, OnSelchangeDbFlds)
    ON_LBN_KILLFOCUS(kDbFlds, OnKillfocusDbFlds)
    ON_LBN_KILLFOCUS(kDispFlds, OnKillfocusLedFlds)
    ON_LBN_DBLCLK(kDispFlds, OnDblclkDispFlds)
    ON_BN_CLICKED(kHide, OnHide)
    ON_BN_CLICKED(kShow, OnShow)
    ON_BN_CLICKED(kFont, OnFont)
    ON_BN_CLICKED(kCfgDlgSave, OnSave)
    ON_CBN_SELCHANGE(kCfgDlgSetCombo, OnSelchangeCfgSet)
    ON_CBN_SELCHANGE(kCfgDlgLevels, OnSelchangeLevels)
    ON_BN_CLICKED(kDefault, OnSetAsDefault)
    ON_CBN_SELCHANGE(kFieldLevels, OnSelchangeFieldlevels)
    ON_BN_CLICKED(kOwnerBoxUser, OnLogonUser)
    ON_BN_CLICKED(kOwnerBoxGroup, OnLogonGroup)
    ON_BN_CLICKED(kOwnerBoxGlobal, OnLogonGlobal)
    ON_WM_CLOSE()
    ON_MESSAGE(WM_CHECKLIST_CHECKCLICK, OnChk)
END_MESSAGE_MAP()

// ---- construction ----

CCfgDlg::CCfgDlg(CGridSet* pGridSet, HL_TYPE level, HL_TYPE fieldLevel, CWnd* pParent, int bNoDefault,
                 int bAllowSetChange, int bAllowLevelChange)
    : CDialog(IDD, pParent), m_pParentWnd(pParent), m_level(level), m_fieldLevel(fieldLevel), m_pGridSet(pGridSet),
      m_bNoDefault(bNoDefault), m_bAllowSetChange(bAllowSetChange), m_bAllowLevelChange(bAllowLevelChange)
{
    TakeViewHosts(pParent);
    CommonInitOnSet();
    // Has to follow CommonInitOnSet: the list is built for m_currentLevel, which is set there.
    m_pFldList = GetFieldListForConfig();
}

CCfgDlg::CCfgDlg(CGridSet* pGridSet, HL_TYPE level, HL_TYPE fieldLevel, CIEGridWnd* pIEGrid, CWnd* pParent,
                 int bNoDefault, int bAllowSetChange, int bAllowLevelChange)
    : CDialog(IDD, pParent), m_pParentWnd(pParent), m_pIEGrid(pIEGrid), m_level(level), m_fieldLevel(fieldLevel),
      m_pGridSet(pGridSet), m_bNoDefault(bNoDefault), m_bAllowSetChange(bAllowSetChange),
      m_bAllowLevelChange(bAllowLevelChange)
{
    CommonInitOnSet();
    // Uses the general list of the level, whatever the type of the set, unlike the constructor
    // above. Changing the level later goes through GetFieldListForConfig all the same.
    m_pFldList = NewFieldList(m_currentLevel, 0);
}

// Works on a single layout without a set. m_pGridSet stays null, which later hides the set and
// level controls, disables Save and Font, and leaves the database fields unfiltered by entity.
CCfgDlg::CCfgDlg(CGridCfg* pGridCfg, HL_TYPE level, HL_TYPE fieldLevel, CWnd* pParent, CFldList* pFldList,
                 int bFieldListGiven)
    : CDialog(IDD, pParent), m_pParentWnd(pParent), m_level(level), m_fieldLevel(fieldLevel), m_pFldList(pFldList),
      m_bNoDefault(1), m_bFieldListGiven(bFieldListGiven)
{
    m_currentLevel = m_fieldLevel != 0 ? m_fieldLevel : m_level;
    // Without a set this flag governs the field level box, so only layouts of types 8 and 54 let
    // the user browse the fields of other levels.
    m_bAllowLevelChange = pGridCfg && IsType(pGridCfg->GetCfgMgrType(), {8, 54}) ? 1 : 0;
    CommonInit(pGridCfg);
}

// The field list passed in becomes the dialog's own: the destructor deletes it, and a change of
// level deletes and replaces it earlier. The caller must not delete it or pass a list it shares.
CCfgDlg::CCfgDlg(CGridSet* pGridSet, HL_TYPE level, HL_TYPE fieldLevel, CIEGridWnd* pIEGrid, CWnd* pParent,
                 CFldList* pFldList, int bAllowSetChange, int bAllowLevelChange)
    : CDialog(IDD, pParent), m_pParentWnd(pParent), m_pIEGrid(pIEGrid), m_level(level), m_fieldLevel(fieldLevel),
      m_pGridSet(pGridSet), m_pFldList(pFldList), m_bAllowSetChange(bAllowSetChange),
      m_bAllowLevelChange(bAllowLevelChange), m_bFieldListGiven(1)
{
    CommonInitOnSet();
}

CCfgDlg::CCfgDlg(CGridSet* pGridSet, HL_TYPE level, HL_TYPE fieldLevel, CWnd* pParent, CFldList* pFldList,
                 int bAllowSetChange, int bAllowLevelChange)
    : CDialog(IDD, pParent), m_pParentWnd(pParent), m_level(level), m_fieldLevel(fieldLevel), m_pGridSet(pGridSet),
      m_pFldList(pFldList), m_bAllowSetChange(bAllowSetChange), m_bAllowLevelChange(bAllowLevelChange),
      m_bFieldListGiven(1)
{
    TakeViewHosts(pParent);
    CommonInitOnSet();
}

CCfgDlg::CCfgDlg(CGridSet* pGridSet, HL_TYPE level, HL_TYPE fieldLevel, CTsyViewGrid* pViewGrid, CWnd* pParent,
                 CFldList* pFldList, int bAllowSetChange, int bAllowLevelChange)
    : CDialog(IDD, pParent), m_pParentWnd(pParent), m_pViewGrid(pViewGrid), m_level(level), m_fieldLevel(fieldLevel),
      m_pGridSet(pGridSet), m_pFldList(pFldList), m_bAllowSetChange(bAllowSetChange),
      m_bAllowLevelChange(bAllowLevelChange), m_bFieldListGiven(1)
{
    // A parent that is itself a CTsyViewGrid takes the place of the pViewGrid given by the caller.
    TakeViewHosts(pParent);
    CommonInitOnSet();
}

CCfgDlg::CCfgDlg(CGridSet* pGridSet, HL_TYPE level, HL_TYPE fieldLevel, CGXGridWnd* pGridWnd, CWnd* pParent,
                 CFldList* pFldList, int bAllowSetChange, int bAllowLevelChange)
    : CDialog(IDD, pParent), m_pParentWnd(pParent), m_pGridWnd(pGridWnd), m_level(level), m_fieldLevel(fieldLevel),
      m_pGridSet(pGridSet), m_pFldList(pFldList), m_bAllowSetChange(bAllowSetChange),
      m_bAllowLevelChange(bAllowLevelChange), m_bFieldListGiven(1)
{
    // The exact class is tested before the cast, and m_pGridFormView stays unset for any other
    // parent.
    if (pParent && pParent->IsKindOf(RUNTIME_CLASS(CGridFormView)))
        m_pGridFormView = static_cast<CGridFormView*>(pParent);
    CommonInitOnSet();
}

CCfgDlg::~CCfgDlg()
{
    while (!m_scopeRecords.IsEmpty())
        delete m_scopeRecords.RemoveHead();
    // Once the dialog window is gone this frees only the parked definitions, since the list items
    // can no longer be read. OnOK, OnCancel and OnClose have released those beforehand.
    ResetLists();
    delete m_pFldList;
}

void CCfgDlg::TakeViewHosts(CWnd* pParent)
{
    if (pParent && pParent->IsKindOf(RUNTIME_CLASS(CTsyViewGrid)))
        m_pViewGrid = static_cast<CTsyViewGrid*>(pParent);
    if (pParent && pParent->IsKindOf(RUNTIME_CLASS(CTabgridView)))
        m_pTabgridView = static_cast<CTabgridView*>(pParent);
}

void CCfgDlg::CommonInitOnSet()
{
    // A field level other than 0 takes precedence. With level 3 and field level 12 the dialog
    // starts on 12; with field level 0 it starts on 3.
    m_currentLevel = m_fieldLevel != 0 ? m_fieldLevel : m_level;
    CommonInit(LayoutOfSet(m_pGridSet));
}

void CCfgDlg::CommonInit(CGridCfg* pCfg)
{
    m_pGridCfg = pCfg;
    // Font changes are made to this copy and reach the layout only through CopyDataFromDlgToCfg.
    if (m_pGridCfg)
        m_logFont = m_pGridCfg->GetFont();
    m_bFontChanged = 0;
    m_bChanged = 0;
    DoDataInit();
}

CGridCfg* CCfgDlg::LayoutOfSet(CGridSet* pSet) const
{
    if (!pSet)
        return nullptr;
    // Type 62 keeps its layouts under the main level even when a field level is in effect. With
    // level 3 and field level 12, type 62 looks up the layout of 3 and other types that of 12.
    const HL_TYPE level = pSet->GetCfgMgrType() == 62 ? m_level : m_currentLevel;
    CGridCfg* pCfg = nullptr;
    if (!pSet->GetGridCfg(level, pCfg)) {
        // A set without a layout for the level starts one with its header only.
        pSet->SetGridCfg(std::make_unique<CGridCfg>(level, pSet->GetCfgMgrType()));
        // The set owns the new layout after the move above, so the pointer is fetched from it by a
        // second lookup.
        pSet->GetGridCfg(level, pCfg);
    }
    return pCfg;
}

void CCfgDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kFieldLevels, m_cbFieldLevels);
    DDX_Control(pDX, kDefault, m_btnDefault);
    DDX_Control(pDX, kCfgDlgSave, m_btnSave);
    DDX_Control(pDX, kCfgDlgLevels, m_cbLevels);
    DDX_Control(pDX, kCfgDlgSetCombo, m_cbCfgSet);
    DDX_Control(pDX, kHide, m_btnHide);
    DDX_Control(pDX, kShow, m_btnShow);
    DDX_Control(pDX, kDefine, m_btnDefine);
    DDX_Control(pDX, kCfgDlgEdit, m_btnEdit);
    DDX_Control(pDX, kAdd, m_btnAdd);
    DDX_Control(pDX, kRemove, m_btnRemove);
    DDX_Control(pDX, kDispFlds, m_lstDispFlds);
    DDX_Control(pDX, kDbFlds, m_lstDbFlds);
}

// ---- field lists ----

CFldList* CCfgDlg::GetFieldListForConfig()
{
    // Without a set there is no view type to choose a mask by, so the unmasked list of the level
    // is used.
    if (!m_pGridSet)
        return NewFieldList(m_currentLevel, 0);
    const HL_TYPE level = m_currentLevel;
    switch (m_pGridSet->GetCfgMgrType()) {
    case 23:
    case 34: {
        CFldList* pList = NewFieldList(level, static_cast<DWORD>(0x3));
        // Level 4 also offers the 0x400 fields of level 1. SetValidEntities must let them through,
        // which it does with 0x403 (0x3 and 0x400 together) for the same types at level 4.
        return level == 4 ? Plus(pList, NewFieldList(HL_TYPE(1), static_cast<DWORD>(0x400))) : pList;
    }
    // Joins fields of two levels, the current one and m_fieldLevel. The masks together make 0xD83,
    // while the filter for this type is 0xD82, so a field whose entity is 0x1 alone is loaded but
    // not listed.
    case 62: return Plus(NewFieldList(level, static_cast<DWORD>(0xC03)), NewFieldList(m_fieldLevel, static_cast<DWORD>(0x180)));
    case 63:
    case 64: return NewFieldList(level, static_cast<DWORD>(0x4000003));
    case 68: return NewFieldList(level, static_cast<DWORD>(0x8000003));
    case 70: return NewFieldList(level, static_cast<DWORD>(0x10000003));
    case 72: {
        // The second level comes from a preference: its default 4 gives level 14. Both lists use
        // the same mask.
        const int mlpLevel = CPreference::GetSetting("AUTO_MLP_LEVEL", 4) + 10;
        return Plus(NewFieldList(level, static_cast<DWORD>(0x8000083)),
                    NewFieldList(static_cast<HL_TYPE>(mlpLevel), static_cast<DWORD>(0x8000083)));
    }
    case 76: return NewFieldList(level, static_cast<DWORD>(0x3));
    default: return NewFieldList(level, 0);
    }
}

// Chooses the entity bits a field must share to be listed for this view type. The result depends
// on m_currentLevel, so it is worked out again whenever the database list is filled. A result of 0
// switches the filter off.
void CCfgDlg::SetValidEntities()
{
    m_validEntities = 0;
    if (!m_pGridSet)
        return;
    auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp());
    const bool oxel = pApp && pApp->IsOxel();
    const bool separateMerch = CPreference::GetSetting("SEPARATE_MERCH_TABLE", 0) != 0;
    const int level = m_currentLevel;
    DWORD mask = 0;
    switch (m_pGridSet->GetCfgMgrType()) {
    case 1: mask = 0x800037; break;
    case 2:
    case 5: mask = 0x8001E3; break;
    case 3: mask = 0x800027; break;
    case 4: mask = 0x800007; break;
    // From level 11 on these views accept 0x100 alone; below that the mask depends on the kind of
    // application.
    case 7: mask = level >= 11 ? 0x100 : oxel ? 0x870005 : 0x800005; break;
    case 8: mask = oxel ? 0x870027 : 0x800027; break;
    case 19:
    case 21: mask = level >= 11 ? 0x100 : 0x800001; break;
    case 20: mask = 0x800003; break;
    case 22:
    case 35: mask = 0x800005; break;
    case 23:
    case 34: mask = level == 4 ? 0x403 : 0x3; break;
    case 24:
    case 50: mask = 0x810005; break;
    case 26: mask = 0x830005; break;
    case 27: mask = 0x870005; break;
    case 28:
    case 29: mask = 0x800; break;
    case 45: mask = 0x800D83; break;
    case 48: mask = 0xC00; break;
    case 51: mask = 0x23; break;
    case 54: mask = 0x1023; break;
    case 56: mask = 0x1000000; break;
    case 60:
        // The float default makes this a float setting. When it is absent it reads 0.0, which
        // selects the masks of the older version below.
        if (CPreference::GetSetting("product version", 0.0f) >= 5.2f)
            mask = separateMerch ? 0x800987 : 0x987;
        else
            mask = separateMerch ? 0x830007 : 0x30007;
        break;
    case 62: mask = 0xD82; break;
    case 63:
    case 64: mask = 0x4000003; break;
    case 65: mask = separateMerch ? 0x810003 : 0x10003; break;
    case 68:
    case 72: mask = 0x8000083; break;
    case 70: mask = 0x10000083; break;
    case 76: mask = 0x3; break;
    case 79: mask = 0x20000003; break;
    // A type not named above gets 0, so its whole field list is shown.
    default: mask = 0; break;
    }
    m_validEntities = mask;
}

// Fills the level box from the one hierarchy that holds the level, and keeps each level number as
// item data for OnSelchangeLevels. A field level other than 0 means the box walks the product
// levels and preselects that field level instead.
void CCfgDlg::PopulateLevelsComboBox()
{
    if (!m_pGridSet)
        return;
    m_cbLevels.ResetContent();
    CLocationHierarchy locations;
    CProductHierarchy products;
    CClstPlnHierarchy clusters;
    const CHierarchy* pHierarchy = nullptr;
    HL_TYPE chosen = m_level;
    if (m_fieldLevel != 0) {
        pHierarchy = &products;
        // The clusters are asked before the locations and the products, so a level found in more
        // than one hierarchy is taken from the first of these.
        chosen = m_fieldLevel;
    } else if (clusters.Contains(m_level)) {
        pHierarchy = &clusters;
    } else if (locations.Contains(m_level)) {
        pHierarchy = &locations;
    } else if (products.Contains(m_level)) {
        pHierarchy = &products;
    }
    auto walk = [this](const CHierarchy& hierarchy) {
        HL_TYPE level = HL_NONE;
        CString name;
        if (!hierarchy.GetTop(level, name))
            return;
        // A top level of 70 is stepped over; a hierarchy with nothing below it adds no entries.
        if (level == 70 && !hierarchy.GetNext(level, name))
            return;
        // Level 20 ends the walk and is not listed, nor is anything after it.
        while (level != 20) {
            const int entry = m_cbLevels.AddString(name);
            m_cbLevels.SetItemData(entry, static_cast<DWORD_PTR>(level));
            if (!hierarchy.GetNext(level, name))
                break;
        }
    };
    if (pHierarchy)
        walk(*pHierarchy);
    // Types 7 and 19 offer the product levels below those of their own hierarchy. The second test
    // keeps them from being added twice.
    if (IsType(m_pGridSet->GetCfgMgrType(), {7, 19}) && pHierarchy != &products)
        walk(products);
    CString name;
    // Selecting from code sends no change notification, so OnSelchangeLevels does not run and
    // nothing is reloaded here.
    if (pHierarchy && pHierarchy->GetName(chosen, name))
        m_cbLevels.SelectString(-1, name);
}

void CCfgDlg::PopulateFieldLevelsComboBox()
{
    m_cbFieldLevels.ResetContent();
    const UINT viewType = m_pGridSet ? m_pGridSet->GetCfgMgrType() : m_pGridCfg ? m_pGridCfg->GetCfgMgrType() : 0;
    CLocationHierarchy locations;
    CProductHierarchy products;
    CClstPlnHierarchy clusters;
    // Adds the levels of one hierarchy from its top down to the limit, by plural name. The walk
    // stops at the first level above the limit, so it counts on level numbers that rise from top
    // to bottom.
    auto add = [this](const CHierarchy& hierarchy, HL_TYPE limit, bool skip70, bool skipUpperLocations) {
        HL_TYPE level = HL_NONE;
        CString name;
        if (!hierarchy.GetTop(level, name))
            return;
        if (skip70 && level == 70 && !hierarchy.GetNext(level, name))
            return;
        while (level <= limit) {
            CString plural;
            hierarchy.GetPluralName(level, plural);
            // Only set for view type 8 from level 8 on. At level 9, for instance, location levels
            // 1 to 6 are left out and 7 to 9 remain, as far as the hierarchy has them.
            if (!(skipUpperLocations && level >= 1 && level <= 6)) {
                const int entry = m_cbFieldLevels.AddString(plural);
                m_cbFieldLevels.SetItemData(entry, static_cast<DWORD_PTR>(level));
            }
            if (!hierarchy.GetNext(level, name))
                break;
        }
    };
    add(locations, m_level, false, viewType == 8 && m_level >= 8);
    add(clusters, m_level, false, false);
    // Product levels are offered only when the dialog is on one: up to the main level if that is a
    // product level, otherwise up to the field level.
    if (products.Contains(m_level))
        add(products, m_level, true, false);
    else if (m_fieldLevel != 0)
        add(products, m_fieldLevel, true, false);
    CString plural;
    if (products.Contains(m_level))
        products.GetPluralName(m_level, plural);
    else if (m_fieldLevel != 0)
        products.GetPluralName(m_fieldLevel, plural);
    else if (m_level <= 10)
        locations.GetPluralName(m_level, plural);
    else
        clusters.GetPluralName(m_level, plural);
    m_cbFieldLevels.SelectString(-1, plural);
}

void CCfgDlg::PopulateDbFieldsListBox()
{
    // Refreshed first because the current level may have changed since the last fill.
    SetValidEntities();
    m_lstDbFlds.ResetContent();
    if (!m_pFldList)
        return;
    for (POSITION pos = m_pFldList->GetHeadPosition(); pos;) {
        auto* pField = static_cast<CMapField*>(m_pFldList->GetNext(pos));
        // One shared bit is enough. With the mask 0x23 a field of entity 0x20 is listed and one of
        // entity 0x4 is not.
        if (!pField || (m_validEntities != 0 && (pField->GetEntity() & m_validEntities) == 0))
            continue;
        const int entry = m_lstDbFlds.AddString(pField->GetName());
        m_lstDbFlds.SetItemData(entry, pField->GetId());
    }
}

CFieldDef* CCfgDlg::DefOfItem(int index) const
{
    return reinterpret_cast<CFieldDef*>(m_lstDispFlds.GetItemData(index));
}

void CCfgDlg::PopulateDisplayFieldsListBox()
{
    // The items own their definitions, so these are deleted before ResetContent drops the pointers
    // to them.
    for (int i = 0; i < m_lstDispFlds.GetCount(); ++i)
        delete DefOfItem(i);
    m_lstDispFlds.ResetContent();
    if (!m_pGridCfg)
        return;
    const UINT viewType = m_pGridSet ? m_pGridSet->GetCfgMgrType() : 0;
    // Starts at 1 because definition 0 is the layout's header, which is neither shown nor edited
    // here.
    for (int i = 1; i < m_pGridCfg->GetFieldCount(); ++i) {
        const CFieldDef* pDef = m_pGridCfg->GetFieldDef(i);
        if (IsType(viewType, {28, 29}) && pDef->GetFieldWidth() == -1)
            continue;
        // The list works on a copy, so edits leave the layout as it is until CopyDataFromDlgToCfg
        // runs.
        auto* pCopy = new CFieldDef(*pDef);
        CString text;
        GetDisplayFieldString(text, *pCopy);
        const int entry = m_lstDispFlds.AddString(text);
        m_lstDispFlds.SetItemData(entry, reinterpret_cast<DWORD_PTR>(pCopy));
        if (pCopy->GetFreezeField())
            m_lstDispFlds.SetCheck(entry, BST_CHECKED);
    }
    if (m_pGridCfg->GetFieldCount() > 1 && m_lstDispFlds.GetCount() > 0)
        m_lstDispFlds.SetCaretIndex(0);
}

CString CCfgDlg::FitText(CDC& dc, const CString& text, int width)
{
    CString fitted = text;
    // Cuts one character at a time until the text is strictly narrower than the width. A width of
    // 0 or less gives an empty string.
    while (!fitted.IsEmpty() && dc.GetTextExtent(fitted).cx >= width)
        fitted = fitted.Left(fitted.GetLength() - 1);
    return fitted;
}

void CCfgDlg::GetDisplayFieldString(CString& text, const CFieldDef& def)
{
    CClientDC dc(this);
    // A new device context measures with the system font, so the dialog's own font is selected to
    // make the widths agree with what the list draws. The old font goes back before the context is
    // released.
    CFont* pOld = GetFont() ? dc.SelectObject(GetFont()) : nullptr;
    // Tab stops are in dialog units and text widths in pixels, hence the factor 2. With a base
    // unit of 8 the stops are 136 and 256, so the name gets less than 262 pixels and the title
    // less than 230, which keeps each text short of the next column.
    const CString name = FitText(dc, def.GetFieldName(), 2 * m_tabStops[0] - 10);
    const CString title = FitText(dc, def.GetFieldTitle(), 2 * (m_tabStops[1] - m_tabStops[0] - 5));
    if (pOld)
        dc.SelectObject(pOld);
    text = name + "\t" + title + "\t" + ResourceText(def.GetFieldShow() ? 55130 : 55131);
}

CWnd* CCfgDlg::MeasuringWindow() const
{
    if (m_pViewGrid)
        return reinterpret_cast<CWnd*>(m_pViewGrid);
    if (m_pIEGrid)
        return reinterpret_cast<CWnd*>(m_pIEGrid);
    if (m_pGridWnd)
        return reinterpret_cast<CWnd*>(m_pGridWnd);
    // A null window makes CClientDC measure on the screen instead.
    return nullptr;
}

// ---- start-up ----

BOOL CCfgDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_bDefaultAtOK = 0;
    const int base = LOWORD(GetDialogBaseUnits());
    // Set before the lists are filled: GetDisplayFieldString cuts the names and titles to these
    // stops.
    m_tabStops[0] = 17 * base;
    m_tabStops[1] = 32 * base;
    m_lstDispFlds.SendMessage(LB_SETTABSTOPS, 2, reinterpret_cast<LPARAM>(m_tabStops));
    if (m_bNoDefault)
        m_btnDefault.EnableWindow(FALSE);
    SetValidEntities();
    if (m_pGridSet)
        PopulateGridSetComboBox(7);
    PopulateLevelsComboBox();
    // A caller's own field list has no levels to choose from, so the level box is hidden and the
    // database list grows upwards into its place.
    if (m_bFieldListGiven) {
        CRect combo, list;
        m_cbFieldLevels.GetWindowRect(&combo);
        m_lstDbFlds.GetWindowRect(&list);
        // GetWindowRect answers in screen coordinates, while MoveWindow expects those of the
        // dialog's client area.
        ScreenToClient(&combo);
        ScreenToClient(&list);
        list.top = combo.top;
        m_lstDbFlds.MoveWindow(&list, TRUE);
        m_cbFieldLevels.ShowWindow(SW_HIDE);
    } else {
        PopulateFieldLevelsComboBox();
    }
    PopulateDbFieldsListBox();
    PopulateDisplayFieldsListBox();
    UpdateData(FALSE);
    CenterDialog(this);
    // Clears the changed mark after the filling, so the dialog opens as unchanged.
    GridSetChanged(0);
    UpdateDefaults();
    m_cbCfgSet.EnableWindow(m_bAllowSetChange);
    m_cbLevels.EnableWindow(m_bAllowLevelChange);
    // With no set there is nothing to switch, save or make the default, so those controls go. The
    // field level box then follows the permission the constructor derived from the layout type.
    if (!m_pGridSet) {
        for (int id : {kSetLabel, kCfgDlgSetCombo, kLevelLabel, kCfgDlgLevels, kDefault})
            GetDlgItem(id)->ShowWindow(SW_HIDE);
        m_btnSave.EnableWindow(FALSE);
        GetDlgItem(kFont)->EnableWindow(FALSE);
        m_cbFieldLevels.EnableWindow(m_bAllowLevelChange);
    }
    for (int id : {kOwnerBoxUser, kOwnerBoxGroup, kOwnerBoxGlobal}) {
        // All three owners are ticked to match the scope 7 the set box was filled with above.
        CheckDlgButton(id, BST_CHECKED);
        if (!m_bAllowSetChange)
            GetDlgItem(id)->EnableWindow(FALSE);
    }
    UpdateCaption();
    if (m_pGridSet && IsType(m_pGridSet->GetCfgMgrType(), {28, 29}))
        m_btnHide.EnableWindow(FALSE);
    if (m_pGridSet && IsType(m_pGridSet->GetCfgMgrType(), {48, 62}))
        m_cbFieldLevels.EnableWindow(m_bAllowLevelChange);
    return TRUE;
}

// Records whether there are unsaved edits. A change also marks the level in the set as dirty,
// under the field level if there is one, but only when m_bModifiable is set.
void CCfgDlg::GridSetChanged(int bChanged)
{
    m_bChanged = bChanged;
    if (bChanged == 1 && m_bModifiable && m_pGridSet)
        m_pGridSet->MarkLevelAsDirty(m_fieldLevel != 0 ? m_fieldLevel : m_level, 1);
}

// ---- editing ----

void CCfgDlg::EnableItemButtons(BOOL bEnable)
{
    m_btnEdit.EnableWindow(bEnable);
    m_btnRemove.EnableWindow(bEnable);
    m_btnShow.EnableWindow(bEnable);
    m_btnHide.EnableWindow(bEnable);
}

void CCfgDlg::OnAdd()
{
    CWnd* pMeasure = MeasuringWindow();
    CClientDC dc(pMeasure);
    const int count = m_lstDbFlds.GetSelCount();
    std::vector<int> selected(static_cast<size_t>(std::max(count, 0)));
    if (count > 0)
        m_lstDbFlds.GetSelItems(count, selected.data());
    // Puts the selection in list order, so the new fields are appended in the order the user sees
    // them.
    std::sort(selected.begin(), selected.end());
    BOOL bToldDuplicate = FALSE;
    for (int index : selected) {
        const WORD fieldId = static_cast<WORD>(m_lstDbFlds.GetItemData(index));
        bool shown = false;
        for (int i = 0; i < m_lstDispFlds.GetCount() && !shown; ++i)
            shown = DefOfItem(i) && DefOfItem(i)->GetFieldId() == fieldId;
        if (shown) {
            // One message is enough for the whole selection; further duplicates are passed over
            // silently and the remaining fields are still added.
            if (!bToldDuplicate)
                AfxMessageBox(ResourceText(52028), MB_OK);
            bToldDuplicate = TRUE;
            continue;
        }
        m_lstDbFlds.SetSel(index, FALSE);
        CMapField* pField = SchemaField(fieldId);
        if (!pField)
            continue;
        auto* pDef = new CFieldDef;
        pDef->SetFieldId(fieldId);
        const CString longName = pField->GetLongName();
        pDef->SetFieldName(longName);
        // A name of 50 characters is used whole; one of 51 is cut to its first 50 and the message
        // names the limit.
        if (longName.GetLength() < kTitleLimit + 1) {
            pDef->SetFieldTitle(longName);
        } else {
            pDef->SetFieldTitle(longName.Left(kTitleLimit));
            CString message;
            message.Format(ResourceText(52067), kTitleLimit);
            AfxMessageBox(message, MB_OK);
        }
        // A field without a length of its own gets a width of 10, so its column does not start at
        // zero.
        pDef->SetFieldWidth(pField->GetLength() == 0 ? 10 : pField->GetLength());
        pDef->SetFieldDataType(static_cast<DV_TYPE>(pField->GetDataType()));
        pDef->SetFieldFormat(static_cast<FMT_TYPE>(pField->GetFormatType()));
        pDef->SetFieldShow(1);
        if (pField->GetLookupFieldId() != 0) {
            CMapWordToOb values;
            if (CDbWinApp* pApp = App())
                pApp->GetLookupValues(pField->GetLookupFieldId(), pField->GetReturnFieldId(), values);
            for (POSITION pos = values.GetStartPosition(); pos;) {
                WORD code = 0;
                CObject* pValue = nullptr;
                values.GetNextAssoc(pos, code, pValue);
                auto* pText = dynamic_cast<CDV*>(pValue);
                // The lookup values belong to this method: the text is copied into the definition
                // and the object deleted. A value that is not a CDV leaves an empty text for its
                // code.
                pDef->GetLookupMap()[code] = pText ? pText->GetText() : CString();
                delete pValue;
            }
        }
        const CString name = FitText(dc, longName, 2 * m_tabStops[0] - 10);
        const CString title = FitText(dc, longName, 2 * (m_tabStops[1] - m_tabStops[0] - 5));
        // New fields start as shown, so the third column uses the same text GetDisplayFieldString
        // gives a shown field.
        const int entry = m_lstDispFlds.AddString(name + "\t" + title + "\t" + ResourceText(55130));
        m_lstDispFlds.SetItemData(entry, reinterpret_cast<DWORD_PTR>(pDef));
        if (pDef->GetFreezeField())
            m_lstDispFlds.SetCheck(entry, BST_CHECKED);
        m_lstDispFlds.SetCaretIndex(entry);
    }
    GridSetChanged(1);
}

void CCfgDlg::OnDblclkDbFlds() { OnAdd(); }

void CCfgDlg::OnRemove()
{
    const int count = m_lstDispFlds.GetSelCount();
    if (count <= 0 || m_lstDispFlds.GetCount() == 0)
        return;
    // A layout must keep at least one field, so removing all of them is refused as a whole and
    // nothing is taken out.
    if (count == m_lstDispFlds.GetCount()) {
        AfxMessageBox(ResourceText(52029), MB_OK);
        return;
    }
    std::vector<int> selected(static_cast<size_t>(count));
    m_lstDispFlds.GetSelItems(count, selected.data());
    std::sort(selected.begin(), selected.end());
    // Goes from the highest index down so that the lower ones stay valid. With 2 and 5 selected,
    // removing 2 first would shift the item at 5 to 4.
    for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
        // The definition is parked, not deleted, and is freed by CopyDataFromDlgToCfg or
        // ResetLists. Its item data is cleared before the item goes, so only the parked pointer
        // remains.
        m_replacedDefs.AddTail(DefOfItem(*it));
        m_lstDispFlds.SetItemData(*it, 0);
        m_lstDispFlds.DeleteString(static_cast<UINT>(*it));
    }
    EnableItemButtons(FALSE);
    GridSetChanged(1);
}

void CCfgDlg::OnDefine() {}

void CCfgDlg::OnEdit()
{
    const int count = m_lstDispFlds.GetSelCount();
    if (count <= 0) {
        EnableItemButtons(FALSE);
        return;
    }
    std::vector<int> selected(static_cast<size_t>(count));
    m_lstDispFlds.GetSelItems(count, selected.data());
    // With several items selected, only the topmost is edited.
    const int index = *std::min_element(selected.begin(), selected.end());
    CFieldDef* pDef = DefOfItem(index);
    if (!pDef || pDef->GetFieldId() == 0)
        return;
    CMapField* pField = SchemaField(pDef->GetFieldId());
    if (!pField)
        return;
    // Column type 2 takes the route of its own, although DoCalcDlg currently opens the same
    // editor.
    if (pField->GetColumnType() == 2)
        DoCalcDlg(index, *pField);
    else
        DoEditDlg(index, *pField);
}

void CCfgDlg::DoEditDlg(int index, CMapField& field)
{
    // The editor changes a copy, so leaving it without OK drops the edits and keeps the listed
    // definition.
    auto pCopy = std::make_unique<CFieldDef>(*DefOfItem(index));
    CWnd* pMeasure = nullptr;
    if (m_pViewGrid)
        pMeasure = m_pViewGrid;
    CClientDC dc(pMeasure);
    std::unique_ptr<CFldList> pFields(NewFieldList(field.GetLevel(), field.GetEntity()));
    // Without a tab grid host the editor belongs to this dialog, which it asks for the set.
    CWnd* pParent = this;
    if (m_pTabgridView)
        pParent = m_pTabgridView;
    CEditFieldsDlg editor(&dc, pCopy.get(), pFields.get(), pParent);
    if (editor.DoModal() != IDOK)
        return;
    // The freeze tick set in this dialog is kept: the definition learns it only at copy back.
    const int check = m_lstDispFlds.GetCheck(index);
    m_replacedDefs.AddTail(DefOfItem(index));
    m_lstDispFlds.SetItemData(index, 0);
    CString text;
    GetDisplayFieldString(text, *pCopy);
    // The edited item goes in before the old one comes out: at index 4 the new item takes 4, the
    // old one moves to 5 and is then deleted there.
    const int entry = m_lstDispFlds.InsertString(index, text);
    // Ownership passes from the smart pointer to the list item.
    CFieldDef* pEdited = pCopy.release();
    m_lstDispFlds.SetItemData(entry, reinterpret_cast<DWORD_PTR>(pEdited));
    m_lstDispFlds.SetCheck(entry, check);
    m_lstDispFlds.SetSel(entry, TRUE);
    m_lstDispFlds.DeleteString(static_cast<UINT>(entry + 1));
    GridSetChanged(1);
}

void CCfgDlg::DoCalcDlg(int index, CMapField& field) { DoEditDlg(index, field); }

void CCfgDlg::OnDblclkDispFlds()
{
    if (m_lstDispFlds.GetSelCount() == 1)
        OnEdit();
}

// Redraws an item's text by deleting and reinserting it at the same index, since a list box cannot
// change a text in place. Tick and selection are restored, and the definition moves over to the
// new item without being freed.
void CCfgDlg::ReplaceItem(int index, CFieldDef* pDef)
{
    const int check = m_lstDispFlds.GetCheck(index);
    CString text;
    GetDisplayFieldString(text, *pDef);
    m_lstDispFlds.SetItemData(index, 0);
    m_lstDispFlds.DeleteString(static_cast<UINT>(index));
    const int entry = m_lstDispFlds.InsertString(index, text);
    m_lstDispFlds.SetItemData(entry, reinterpret_cast<DWORD_PTR>(pDef));
    m_lstDispFlds.SetCheck(entry, check);
    m_lstDispFlds.SetSel(entry, TRUE);
}

void CCfgDlg::SetSelectedShown(int bShow)
{
    const int count = m_lstDispFlds.GetSelCount();
    std::vector<int> selected(static_cast<size_t>(std::max(count, 0)));
    if (count > 0)
        m_lstDispFlds.GetSelItems(count, selected.data());
    // ReplaceItem leaves the item count and the order unchanged, so the indices gathered above
    // stay valid through the loop.
    for (int index : selected) {
        CFieldDef* pDef = DefOfItem(index);
        pDef->SetFieldShow(bShow);
        ReplaceItem(index, pDef);
    }
    GridSetChanged(1);
}

void CCfgDlg::OnHide() { SetSelectedShown(0); }

void CCfgDlg::OnShow() { SetSelectedShown(1); }

LRESULT CCfgDlg::OnChk(WPARAM wParam, LPARAM)
{
    const int item = static_cast<int>(wParam);
    if (m_lstDispFlds.GetCheck(item) != BST_CHECKED)
        return 0;
    // At most one field can be the freeze field, so ticking one clears the ticks of the others.
    for (int i = 0; i < m_lstDispFlds.GetCount(); ++i)
        if (i != item)
            m_lstDispFlds.SetCheck(i, BST_UNCHECKED);
    GridSetChanged(1);
    return 0;
}

void CCfgDlg::OnFont()
{
    CFontDialog dialog(&m_logFont, CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT, nullptr, this);
    if (dialog.DoModal() == IDOK) {
        // Held in the dialog until CopyDataFromDlgToCfg; the flag tells it that there is a font to
        // write.
        m_logFont = dialog.m_lf;
        m_bFontChanged = 1;
        GridSetChanged(1);
    } else {
        m_bFontChanged = 0;
    }
}

void CCfgDlg::OnSelchangeLedFlds()
{
    m_btnRemove.EnableWindow(TRUE);
    m_btnShow.EnableWindow(TRUE);
    // Views of types 28 and 29 do not let the user hide fields, so the button stays disabled here
    // as it does at start-up.
    const bool fixedShow = m_pGridSet && IsType(m_pGridSet->GetCfgMgrType(), {28, 29});
    m_btnHide.EnableWindow(!fixedShow);
    m_btnEdit.EnableWindow(m_lstDispFlds.GetSelCount() == 1);
}

void CCfgDlg::OnSelchangeDbFlds() { m_btnAdd.EnableWindow(TRUE); }

void CCfgDlg::OnKillfocusDbFlds()
{
    if (m_lstDbFlds.GetSelCount() <= 0)
        m_btnAdd.EnableWindow(FALSE);
}

void CCfgDlg::OnKillfocusLedFlds()
{
    if (m_lstDispFlds.GetSelCount() <= 0)
        EnableItemButtons(FALSE);
}

void CCfgDlg::OnSelchangeLevels()
{
    const int entry = m_cbLevels.GetCurSel();
    if (!m_pGridSet || entry == CB_ERR)
        return;
    // Must run before m_pGridCfg is switched: the list still holds the edits of the old level, and
    // they would otherwise be lost when it is refilled.
    CopyDataFromDlgToCfg();
    const HL_TYPE selected = static_cast<HL_TYPE>(m_cbLevels.GetItemData(entry));
    // The new level replaces whichever of the two was in effect, so GridSetChanged marks the right
    // one as dirty from now on.
    if (m_fieldLevel != 0)
        m_fieldLevel = selected;
    else
        m_level = selected;
    m_currentLevel = selected;
    m_pGridCfg = LayoutOfSet(m_pGridSet);
    // Also applies to a list supplied by the caller: from here on the list is one made for the new
    // level and the type of the set.
    delete m_pFldList;
    m_pFldList = GetFieldListForConfig();
    if (!m_bFieldListGiven)
        PopulateFieldLevelsComboBox();
    PopulateDisplayFieldsListBox();
    PopulateDbFieldsListBox();
}

// Changes only which database fields are offered. The layout and its displayed fields stay, so
// fields of several levels can be collected in one layout.
void CCfgDlg::OnSelchangeFieldlevels()
{
    const int entry = m_cbFieldLevels.GetCurSel();
    if (entry == CB_ERR)
        return;
    m_currentLevel = static_cast<HL_TYPE>(m_cbFieldLevels.GetItemData(entry));
    delete m_pFldList;
    m_pFldList = GetFieldListForConfig();
    PopulateDbFieldsListBox();
}

// ---- ending ----

void CCfgDlg::CopyDataFromDlgToCfg()
{
    if (!m_pGridCfg)
        return;
    std::vector<std::unique_ptr<CFieldDef>> defs;
    for (int i = 0; i < m_lstDispFlds.GetCount(); ++i) {
        CFieldDef* pDef = DefOfItem(i);
        // Ticking a box changes only the list, so the freeze setting is moved into the definitions
        // here.
        pDef->SetFreezeField(m_lstDispFlds.GetCheck(i) == BST_CHECKED ? 1 : 0);
        // The layout receives copies of its own, and the list keeps its definitions until it is
        // reset or refilled.
        defs.push_back(std::make_unique<CFieldDef>(*pDef));
    }
    // Definition 0 stays first; the listed items follow in their order.
    m_pGridCfg->SetFieldDefs(std::move(defs));
    while (!m_replacedDefs.IsEmpty())
        delete m_replacedDefs.RemoveHead();
    if (m_bFontChanged)
        m_pGridCfg->SetFont(m_logFont);
}

void CCfgDlg::ResetLists()
{
    // The list has no window before the dialog is created and after it is destroyed, and its items
    // cannot be read then. Calling this twice does no harm, because both containers are left
    // empty.
    if (m_lstDispFlds.m_hWnd) {
        for (int i = 0; i < m_lstDispFlds.GetCount(); ++i)
            delete DefOfItem(i);
        m_lstDispFlds.ResetContent();
    }
    while (!m_replacedDefs.IsEmpty())
        delete m_replacedDefs.RemoveHead();
}

void CCfgDlg::OnOK()
{
    UpdateData(TRUE);
    // Compares each pair once by field id. A duplicate keeps the dialog open and leaves the layout
    // untouched.
    for (int i = 0; i < m_lstDispFlds.GetCount(); ++i)
        for (int j = i + 1; j < m_lstDispFlds.GetCount(); ++j)
            if (DefOfItem(i)->GetFieldId() == DefOfItem(j)->GetFieldId()) {
                AfxMessageBox(ResourceText(52028), MB_OK);
                return;
            }
    m_bDefaultAtOK = m_btnDefault.GetCheck() == BST_CHECKED ? 1 : 0;
    // EndDialog only marks the modal loop to finish; the controls live until this handler has
    // returned, so the list can still be copied and then released.
    EndDialog(IDOK);
    CopyDataFromDlgToCfg();
    ResetLists();
    // The grid on display may use a different layout object from the one edited, so a new font is
    // set there as well.
    if (m_bFontChanged && m_pViewGrid)
        if (CGridCfg* pViewCfg = m_pViewGrid->GetCurrentGridCfg())
            pViewCfg->SetFont(m_logFont);
}

void CCfgDlg::OnCancel()
{
    // Releases the items before the base call ends the dialog, since the destructor cannot reach
    // them once the window is gone.
    ResetLists();
    CDialog::OnCancel();
}

void CCfgDlg::OnClose()
{
    ResetLists();
    CDialog::OnClose();
}
