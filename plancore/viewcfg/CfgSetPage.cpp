/*
 * Fills the list of configuration sets, keeps the level box and the buttons in step with the
 * selected row, and loads the row's set through the configuration manager on demand. A row lives
 * at one index in four places, the list box and three parallel lists for its name, type and owner,
 * and a refill rebuilds them together. A refill selects row 0 without a notification, so the
 * handlers that change the list then refresh the levels and buttons themselves. The page owns its
 * loaded set, which is null until a command needs it; the user is asked about unsaved changes
 * before a row or page change drops it.
 */
#include "viewcfg/CfgSetPage.h"
#include "viewcfg/OwnerScope.h"

#include "shell/RivletApp.h"

#include "CfgSet.h"
#include "OverlaySet.h"
#include "HighlightSet.h"
#include "Hierarchy.h"
#include "LabelSet.h"
#include "QuadSet.h"
#include "DistributionSet.h"
#include "StatusBarSet.h"
#include "SavedInfo.h"
#include "TsyLogon.h"

#include "afxres.h"

#include <memory>

namespace {

constexpr int kRename = 344;
constexpr int kSets = 261;
constexpr int kSetPageLevels = 262;
constexpr int kSetPageEdit = 260;
constexpr int kSetPageSave = 258;
constexpr int kCopy = 336;
constexpr int kDelete = 268;
constexpr int kNew = 263;
constexpr int kMakeDefault = 264;

// Null when the running application is not a CRivletApp or has no manager; the callers test for it
// before use.
CCfgMgr* PageCfgMgr()
{
    auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp());
    return pApp ? pApp->GetCfgMgr() : nullptr;
}

BOOL Contains(const CWordArray& types, WORD type)
{
    for (INT_PTR i = 0; i < types.GetSize(); ++i)
        if (types[i] == type)
            return TRUE;
    return FALSE;
}

// A type without an entry gives an empty text, so in the sort by type name it comes before the
// named types.
CString TypeName(const CMapWordToOb& names, WORD type)
{
    CObject* pName = nullptr;
    return names.Lookup(type, pName) ? static_cast<CCfgTypeName*>(pName)->m_strName : CString();
}

// CPtrList holds void pointers and frees nothing itself; the cast back to int* is what makes the
// delete valid, so these lists may hold nothing but ints from new.
void DeleteInts(CPtrList& list)
{
    while (!list.IsEmpty())
        delete static_cast<int*>(list.RemoveHead());
}

// A row outside the list reads as 0, the same as a stored 0, so a caller that must tell them apart
// checks the selection first.
int IntAt(const CPtrList& list, int index)
{
    POSITION pos = list.FindIndex(index);
    return pos ? *static_cast<int*>(list.GetAt(pos)) : 0;
}

void InsertAt(CPtrList& list, int index, void* pValue)
{
    // FindIndex gives null for an index equal to the count, which is how a row inserted at the end
    // gets appended.
    POSITION pos = list.FindIndex(index);
    if (pos)
        list.InsertBefore(pos, pValue);
    else
        list.AddTail(pValue);
}

void InsertAt(CStringList& list, int index, const CString& value)
{
    POSITION pos = list.FindIndex(index);
    if (pos)
        list.InsertBefore(pos, value);
    else
        list.AddTail(value);
}

// The kind is the item data PopulateSetNamesListBox stores with a row: 2 product, 3 cluster, and
// anything else falls back to the location hierarchy.
std::unique_ptr<CHierarchy> HierarchyOfKind(int kind)
{
    if (kind == 2)
        return std::make_unique<CProductHierarchy>();
    if (kind == 3)
        return std::make_unique<CClstPlnHierarchy>();
    return std::make_unique<CLocationHierarchy>();
}

}  // namespace

// These statics are one result slot shared by all pages: the caller sets the flag before showing
// the sheet and reads the type and id after OK.
BOOL CCfgSetPage::m_bGetSelectedSet = FALSE;
CFGMGR_TYPES CCfgSetPage::m_cfgSelSetType = 0;
long CCfgSetPage::m_nSelSetId = -1;

IMPLEMENT_DYNAMIC(CCfgSetPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CCfgSetPage, CPropertyPage)
    ON_BN_CLICKED(kSetPageSave, OnCfgSetPageSave)
    ON_CBN_SELCHANGE(kSetPageLevels, OnSelChangeCfgSetPageLevels)
    ON_LBN_SELCHANGE(kSets, OnSelChangeCfgSetPageSets)
    ON_BN_CLICKED(kMakeDefault, OnCfgSetPageMakeDefault)
    ON_BN_CLICKED(kOwnerBoxUser, OnRadioUser)
    ON_BN_CLICKED(kOwnerBoxGroup, OnRadioGroup)
    ON_BN_CLICKED(kOwnerBoxGlobal, OnRadioGlobal)
    ON_BN_CLICKED(kNew, OnCfgSetPageAdd)
    ON_BN_CLICKED(kCopy, OnCfgSetPageCopy)
    ON_BN_CLICKED(kRename, OnCfgsetPageRename)
    ON_BN_CLICKED(kDelete, OnCfgSetPageDelete)
    ON_BN_CLICKED(kSetPageEdit, OnCfgSetPageEdit)
    ON_LBN_DBLCLK(kSets, OnDblClkCfgSetPageSets)
END_MESSAGE_MAP()

CCfgSetPage::CCfgSetPage(CFGMGR_BASIC_SET_TYPES basicType, UINT nIDCaption, CWnd*)
    : CPropertyPage(IDD, nIDCaption), m_basicType(basicType)
{
}

CCfgSetPage::~CCfgSetPage()
{
    delete m_pCurSet;
    ClearRowLists();
}

// RemoveAll on the two pointer lists would leak their ints, so they are deleted one by one. The
// three lists are emptied together because a row index must mean the same row in each.
void CCfgSetPage::ClearRowLists()
{
    DeleteInts(m_mgrTypes);
    DeleteInts(m_userSetTypes);
    m_setNames.RemoveAll();
}

void CCfgSetPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, kRename, m_btnRename);
    DDX_Control(pDX, kSets, m_lstSets);
    DDX_Control(pDX, kSetPageLevels, m_cbLevels);
    DDX_Control(pDX, kSetPageEdit, m_btnEdit);
    DDX_Control(pDX, kSetPageSave, m_btnSave);
    DDX_Control(pDX, kCopy, m_btnCopy);
    DDX_Control(pDX, kDelete, m_btnDelete);
    DDX_Control(pDX, kNew, m_btnNew);
    DDX_Control(pDX, kMakeDefault, m_btnMakeDefault);
}

BOOL CCfgSetPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    // With a base unit of 8 the stops are 16 and 224; GetSetNameString works out the width of the
    // name column from the same two values.
    const int unit = LOWORD(::GetDialogBaseUnits());
    m_tabStops[0] = 2 * unit;
    m_tabStops[1] = 28 * unit;
    m_lstSets.SetTabStops(2, m_tabStops);
    // Goes with the three owner boxes, which are ticked only at the end of this method; the list
    // is filled before that, so the code is set here and not read from the boxes.
    m_retrieveBy = 7;
    // The tick only shows the default set; the user does not change it here.
    m_lstSets.SetCheckStyle(BS_CHECKBOX);
    // The order matters: the levels depend on the kind of the row the first call selects, and
    // GetCurrentLevel reads the entry the second call selects.
    PopulateSetNamesListBox();
    PopulateLevelsComboBox();
    UpdateControls();
    GetCurrentLevel();
    // CheckDlgButton sends no click notification, so ticking the boxes does not fill the list
    // again.
    for (int id : {kOwnerBoxUser, kOwnerBoxGroup, kOwnerBoxGlobal})
        CheckDlgButton(id, BST_CHECKED);
    return TRUE;
}

void CCfgSetPage::OnOK()
{
    CPropertyPage::OnOK();
    if (!m_bGetSelectedSet)
        return;
    // The sheet calls OnKillActive on the active page before OK is applied, and that frees the
    // loaded set, so it is loaded again here. A set that cannot be loaded leaves type 0 and id -1.
    GetCurrentSet();
    m_cfgSelSetType = m_pCurSet ? m_pCurSet->GetCfgMgrType() : 0;
    m_nSelSetId = m_pCurSet ? m_pCurSet->GetID() : -1;
}

// The prompt must come before the delete, which drops what was not saved. The page stays usable
// afterwards, since commands load the set again when m_pCurSet is null.
BOOL CCfgSetPage::OnKillActive()
{
    SaveSetIfDirty();
    delete m_pCurSet;
    m_pCurSet = nullptr;
    return TRUE;
}

void CCfgSetPage::OnCfgSetPageSave()
{
    if (!m_pCurSet)
        return;
    // The button is greyed for such a set; a click that still arrives writes nothing.
    if (!IsCfgSetModifiable()) {
        AfxMessageBox(kOwnerRightMissing, MB_OK | MB_ICONSTOP);
        return;
    }
    m_pCurSet->Save(1, 1);
    PopulateSetNamesListBox();
}

void CCfgSetPage::OnSelChangeCfgSetPageLevels() { GetCurrentLevel(); }

// The list box already shows the new row while m_pCurSet still holds the old row's set, so the old
// one is offered for saving and dropped. The new set is not loaded yet, which leaves Save greyed.
void CCfgSetPage::OnSelChangeCfgSetPageSets()
{
    PopulateLevelsComboBox();
    SaveSetIfDirty();
    delete m_pCurSet;
    m_pCurSet = nullptr;
    GetCurrentLevel();
    UpdateControls();
}

void CCfgSetPage::OnCfgSetPageMakeDefault()
{
    const int row = m_lstSets.GetCurSel();
    if (row == LB_ERR) {
        AfxMessageBox("Please select any set first", MB_OK);
        return;
    }
    CString name;
    // A virtual call: on the header/footer page the ticked row gives an empty name, and
    // SetAsDefault is then called with that empty name.
    GetSelectedSetName(row, name);
    CCfgMgr* pMgr = PageCfgMgr();
    if (!pMgr || !pMgr->SetAsDefault(static_cast<CFGMGR_TYPES>(IntAt(m_mgrTypes, row)), name, 0)) {
        AfxMessageBox("An error occured in the App, while tried to set the default editor", MB_OK);
        return;
    }
    PopulateSetNamesListBox();
    // An empty name cannot be searched for, so the old row number is selected again instead.
    if (name.IsEmpty())
        m_lstSets.SetCurSel(row);
    else
        SetSelectedSetName(name);
    UpdateData(FALSE);
    UpdateControls();
}

void CCfgSetPage::OnRadioUser() { OnRetrieveBy(); }

void CCfgSetPage::OnRadioGroup() { OnRetrieveBy(); }

void CCfgSetPage::OnRadioGlobal() { OnRetrieveBy(); }

// The boxes only filter: they decide which owners' sets are fetched, and the first row of the new
// list becomes the selection, so levels and buttons are redone for it.
void CCfgSetPage::OnRetrieveBy()
{
    m_retrieveBy = GetButtonState();
    PopulateSetNamesListBox();
    PopulateLevelsComboBox();
    UpdateControls();
}

void CCfgSetPage::PopulateSetNamesListBox()
{
    // Drawing stays off while the rows go in; a return that skips SetRedraw(TRUE) would leave the
    // list box blank.
    m_lstSets.SetRedraw(FALSE);
    m_lstSets.ResetContent();
    ClearRowLists();
    CCfgMgr* pMgr = PageCfgMgr();
    if (!pMgr) {
        m_lstSets.SetRedraw(TRUE);
        return;
    }
    auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp());
    CWordArray types, productTypes, clusterTypes;
    CMapWordToOb typeNames;
    pMgr->GetSupportedTypes(m_basicType, types, !(pApp && pApp->IsCorvane()));
    pMgr->GetTypeNames(typeNames);
    pMgr->GetProdHierTypes(productTypes);
    pMgr->GetClusHierTypes(clusterTypes);
    // Sorts the types in place by their display names, so the groups in the list follow the names
    // and not the type numbers.
    for (INT_PTR i = 0; i < types.GetSize(); ++i)
        for (INT_PTR j = i; j < types.GetSize(); ++j)
            if (TypeName(typeNames, types[j]).Compare(TypeName(typeNames, types[i])) < 0) {
                const WORD swap = types[i];
                types[i] = types[j];
                types[j] = swap;
            }
    for (INT_PTR t = 0; t < types.GetSize(); ++t) {
        const WORD type = types[t];
        // Rows of this type go in from here on, so the search for a place below never reaches back
        // into the previous type's group.
        const int groupStart = m_lstSets.GetCount();
        CString defaultName;
        pMgr->GetDefaultSetName(defaultName, type);
        CObList infos;
        pMgr->GetSetInfoByType(type, infos, m_retrieveBy);
        CObject* pTypeName = nullptr;
        // Points into an object held by typeNames, which is why those objects are deleted only at
        // the end of the method.
        const CString* pTypeText =
            typeNames.Lookup(type, pTypeName) ? &static_cast<CCfgTypeName*>(pTypeName)->m_strName : nullptr;
        while (!infos.IsEmpty()) {
            std::unique_ptr<CSavedInfo> pInfo(static_cast<CSavedInfo*>(infos.RemoveHead()));
            const CString name = pInfo->GetName();
            const int mgrType = static_cast<int>(pInfo->GetMgrType());
            const BOOL isDefault = name == defaultName;
            // Kind 1 stands when neither list has the type; the cluster test comes last and so
            // wins if both do.
            int kind = 1;
            if (Contains(productTypes, static_cast<WORD>(mgrType)))
                kind = 2;
            if (Contains(clusterTypes, static_cast<WORD>(mgrType)))
                kind = 3;
            // Finds the first name in the group that sorts after the new one. With groupStart 2,
            // rows 2 "A" and 3 "C" and the name "B", "A" moves at to 3 and "C" stops the walk, so
            // "B" goes in at 3. An equal name is passed over, so duplicates keep their order of
            // arrival.
            int at = groupStart;
            for (POSITION pos = m_setNames.FindIndex(groupStart); pos; ++at)
                if (m_setNames.GetNext(pos).Compare(name) > 0)
                    break;
            CString text;
            GetSetNameString(text, name, pTypeText, isDefault);
            // InsertString does not sort and returns the real index; using that index for the
            // lists below keeps them parallel to the box.
            at = m_lstSets.InsertString(at, text);
            m_lstSets.SetCheck(at, isDefault ? BST_CHECKED : BST_UNCHECKED);
            InsertAt(m_setNames, at, name);
            InsertAt(m_userSetTypes, at, new int(pInfo->GetUserSetType()));
            InsertAt(m_mgrTypes, at, new int(mgrType));
            m_lstSets.SetItemData(at, static_cast<DWORD_PTR>(kind));
        }
    }
    if (m_lstSets.GetCount() > 0)
        m_lstSets.SetCurSel(0);
    m_lstSets.SetRedraw(TRUE);
    m_lstSets.Invalidate();
    // The map does not own its values, so each name object is deleted here, after the last use of
    // pTypeText.
    for (POSITION pos = typeNames.GetStartPosition(); pos;) {
        WORD type = 0;
        CObject* pName = nullptr;
        typeNames.GetNextAssoc(pos, type, pName);
        delete pName;
    }
}

void CCfgSetPage::GetSetNameString(CString& text, const CString& setName, const CString* pTypeName, BOOL)
{
    // With tab stops 16 and 224 the limit is 224 + 72 - 16 = 280 pixels. Characters are dropped
    // from the end until the name is narrower; only the shown text is cut, while m_setNames keeps
    // the full name for look-ups.
    const int limit = m_tabStops[1] + 72 - m_tabStops[0];
    CString name = setName;
    CClientDC dc(this);
    while (!name.IsEmpty() && dc.GetTextExtent(name).cx >= limit)
        name = name.Left(name.GetLength() - 1);
    text = "\t" + name + "\t" + (pTypeName && !pTypeName->IsEmpty() ? *pTypeName : CString("Unknown"));
}

void CCfgSetPage::PopulateLevelsComboBox()
{
    const int row = m_lstSets.GetCurSel();
    if (row == LB_ERR)
        return;
    m_cbLevels.ResetContent();
    const std::unique_ptr<CHierarchy> pHierarchy = HierarchyOfKind(static_cast<int>(m_lstSets.GetItemData(row)));
    HL_TYPE level = HL_NONE;
    CString name;
    if (!pHierarchy->GetTop(level, name))
        return;
    // The merchandise root is not offered as a level; the list starts one step below it, or stays
    // empty when nothing follows.
    if (level == HL_MERCH_ROOT && !pHierarchy->GetNext(level, name))
        return;
    for (;;) {
        // The position AddString returns is used for the item data, so the level stays with its
        // name even if the box sorts.
        const int entry = m_cbLevels.AddString(name);
        m_cbLevels.SetItemData(entry, static_cast<DWORD_PTR>(level));
        // The look-ahead goes into separate variables; an entry is added before the next level is
        // tested, so the box gets at least one, and level 20 ends the walk without being added.
        HL_TYPE next = level;
        CString nextName;
        if (!pHierarchy->GetNext(next, nextName) || next == 20)
            break;
        level = next;
        name = nextName;
    }
    m_cbLevels.SetCurSel(0);
}

// Replaces m_pCurSet with the selected row's set and m_strSetName with its name. Types 0 and 4 are
// fetched by name and type, the others by an id looked up first. m_pCurSet is null afterwards when
// there is no manager or no id; without a selection nothing changes.
void CCfgSetPage::GetCurrentSet()
{
    const int row = m_lstSets.GetCurSel();
    if (row == LB_ERR)
        return;
    POSITION pos = m_setNames.FindIndex(row);
    m_strSetName = pos ? m_setNames.GetAt(pos) : CString();
    delete m_pCurSet;
    m_pCurSet = nullptr;
    CCfgMgr* pMgr = PageCfgMgr();
    if (pMgr && m_basicType == 4)
        m_pCurSet = pMgr->GetOverlaySet(m_strSetName, static_cast<CFGMGR_TYPES>(IntAt(m_mgrTypes, row)));
    if (pMgr && m_basicType == 0)
        m_pCurSet = pMgr->GetGridSet(m_strSetName, static_cast<CFGMGR_TYPES>(IntAt(m_mgrTypes, row)));
    if (pMgr && (m_basicType == 1 || m_basicType == 2)) {
        const long id = SetIdOfRow(*pMgr, static_cast<CFGMGR_TYPES>(IntAt(m_mgrTypes, row)));
        if (id > 0 && m_basicType == 1)
            m_pCurSet = pMgr->GetLabelSet(id);
        if (id > 0 && m_basicType == 2)
            m_pCurSet = pMgr->GetHighlightSet(id);
    }
    if (pMgr && m_basicType >= 3 && m_basicType != 4) {
        const long id = SetIdOfRow(*pMgr, static_cast<CFGMGR_TYPES>(IntAt(m_mgrTypes, row)));
        if (id <= 0)
            return;
        switch (m_basicType) {
        case 3: m_pCurSet = pMgr->GetQuadSet(id); break;
        case 5: m_pCurSet = pMgr->GetDistributionSet(id); break;
        case 6: m_pCurSet = pMgr->GetDestinationSet(id); break;
        case 7: m_pCurSet = pMgr->GetStatusBarSet(id); break;
        default: break;
        }
    }
}

long CCfgSetPage::SetIdOfRow(CCfgMgr& mgr, CFGMGR_TYPES type) const
{
    CObList infos;
    // Asks with code 7 and not with the page's current filter, so the result does not depend on
    // the owner boxes.
    mgr.GetSetInfoByType(type, infos, 7);
    long id = 0;
    for (POSITION pos = infos.GetHeadPosition(); pos;) {
        auto* pInfo = static_cast<CSavedInfo*>(infos.GetNext(pos));
        // The first match is kept, but the walk goes on because each info object still has to be
        // deleted.
        if (id == 0 && pInfo->GetName() == m_strSetName)
            id = pInfo->GetId();
        delete pInfo;
    }
    infos.RemoveAll();
    return id;
}

void CCfgSetPage::GetCurrentLevel()
{
    const int entry = m_cbLevels.GetCurSel();
    // With no entry selected the previous level is kept.
    if (entry != CB_ERR)
        m_level = static_cast<HL_TYPE>(m_cbLevels.GetItemData(entry));
}

BOOL CCfgSetPage::IsCfgSetModifiable()
{
    const int row = m_lstSets.GetCurSel();
    // Answers TRUE without a selection, so callers test the selection as well; UpdateControls
    // combines the two.
    if (row == LB_ERR)
        return TRUE;
    return MayChangeSetOfOwner(IntAt(m_userSetTypes, row)) ? TRUE : FALSE;
}

void CCfgSetPage::SaveSetIfDirty()
{
    if (m_pCurSet)
        m_pCurSet->PromptToSaveIfDirty();
}

int CCfgSetPage::GetButtonState()
{
    return OwnerScopeOfBoxes(IsDlgButtonChecked(kOwnerBoxUser) == BST_CHECKED, IsDlgButtonChecked(kOwnerBoxGroup) == BST_CHECKED,
                             IsDlgButtonChecked(kOwnerBoxGlobal) == BST_CHECKED);
}

// Takes the first row with exactly this name, or row 0 when there is none, for instance when the
// owner filter hides the set.
void CCfgSetPage::SetSelectedSetName(const CString& name)
{
    int row = 0;
    for (POSITION pos = m_setNames.GetHeadPosition(); pos; ++row)
        if (m_setNames.GetNext(pos) == name) {
            m_lstSets.SetCurSel(row);
            return;
        }
    m_lstSets.SetCurSel(0);
}

void CCfgSetPage::UpdateControls()
{
    const BOOL hasSel = m_lstSets.GetCurSel() != LB_ERR;
    m_cbLevels.EnableWindow(hasSel);
    m_btnCopy.EnableWindow(hasSel);
    m_btnMakeDefault.EnableWindow(hasSel);
    m_btnNew.EnableWindow(TRUE);
    m_bModifiable = IsCfgSetModifiable();
    const BOOL change = m_bModifiable && hasSel;
    m_btnEdit.EnableWindow(change);
    m_btnDelete.EnableWindow(change);
    m_btnRename.EnableWindow(change);
    // Save needs a loaded set with changes, so it stays greyed for a row that has only been
    // selected.
    m_btnSave.EnableWindow(change && m_pCurSet && m_pCurSet->IsDirty(0));
}

int CCfgSetPage::GetSelectedSetName(int row, CString& name)
{
    POSITION pos = m_setNames.FindIndex(row);
    name = pos ? m_setNames.GetAt(pos) : CString();
    return m_lstSets.GetCheck(row) == BST_CHECKED ? 1 : 0;
}

void CCfgSetPage::DestroyCtrl()
{
    // The sheet creates a page's window only when the page is first shown; the controls of a page
    // never opened have no handle and are skipped.
    if (m_cbLevels.GetSafeHwnd())
        m_cbLevels.ResetContent();
    if (m_lstSets.GetSafeHwnd())
        m_lstSets.ResetContent();
}

IMPLEMENT_DYNAMIC(CHFSetPage, CCfgSetPage)

CHFSetPage::CHFSetPage(CWnd* pParent) : CCfgSetPage(4, 150, pParent) {}

void CHFSetPage::UpdateControls()
{
    CCfgSetPage::UpdateControls();
    const int row = m_lstSets.GetCurSel();
    if (row == LB_ERR)
        return;
    CString text;
    text.LoadString(m_lstSets.GetCheck(row) == BST_CHECKED ? 52045 : 52044);
    m_btnMakeDefault.SetWindowText(text);
}

// The answer is the reverse of the base method's: 0 for the ticked row and 1 for the others. Code
// that needs the tick itself calls the base version by name.
int CHFSetPage::GetSelectedSetName(int row, CString& name)
{
    if (m_lstSets.GetCheck(row) == BST_CHECKED) {
        name.Empty();
        return 0;
    }
    POSITION pos = m_setNames.FindIndex(row);
    name = pos ? m_setNames.GetAt(pos) : CString();
    return 1;
}

IMPLEMENT_DYNAMIC(CCfgMgrDialog, CPropertySheet)

BEGIN_MESSAGE_MAP(CCfgMgrDialog, CPropertySheet)
    ON_WM_CREATE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CCfgMgrDialog::CCfgMgrDialog(LPCTSTR pszCaption) : CPropertySheet(pszCaption, nullptr) {}

CCfgMgrDialog::~CCfgMgrDialog()
{
    while (GetPageCount() > 0) {
        CPropertyPage* pPage = GetPage(0);
        // The page is taken out of the sheet before it is deleted, so the sheet never holds a
        // dangling pointer. The pages must come from new.
        RemovePage(0);
        delete pPage;
    }
}

int CCfgMgrDialog::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CPropertySheet::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (CWnd* pApply = GetDlgItem(ID_APPLY_NOW))
        pApply->ShowWindow(SW_HIDE);
    CRect window;
    GetWindowRect(&window);
    const int third = window.Width() / 3;
    // Puts OK, Cancel and Help in the middle of three equal parts: a width of 300 gives a third of
    // 100 and centres at 50, 150 and 250.
    const struct {
        int id;
        int centre;
    } buttons[] = {{IDOK, third / 2}, {IDCANCEL, 2 * third - third / 2}, {ID_HELP, third / 2 + 2 * third}};
    for (const auto& button : buttons) {
        CWnd* pButton = GetDlgItem(button.id);
        if (!pButton)
            continue;
        CRect rect;
        pButton->GetWindowRect(&rect);
        // GetWindowRect answers in screen coordinates, while MoveWindow expects those of the
        // parent's client area.
        ScreenToClient(&rect);
        const int width = rect.Width();
        pButton->MoveWindow(button.centre - width / 2, rect.top, width, rect.Height(), TRUE);
    }
    return 0;
}

void CCfgMgrDialog::OnDestroy()
{
    // The pages' lists go with the window; the pages themselves with the sheet.
    for (int i = 0; i < GetPageCount(); ++i)
        if (auto* pSetPage = dynamic_cast<CCfgSetPage*>(GetPage(i)))
            pSetPage->DestroyCtrl();
    CPropertySheet::OnDestroy();
}
