// The commands of the configuration set page that change sets: New, Copy, Rename, Delete and
// Edit, and the rows of the publishing tables that distribution and destination sets keep.
#include "viewcfg/CfgDlg.h"
#include "viewcfg/CfgSetNewDialog.h"
#include "viewcfg/CfgSetPage.h"

#include "qagraph/QADialog.h"
#include "viewcfg/HeaderFooterTabsDlg.h"
#include "viewcfg/HighlightEditor.h"
#include "viewcfg/LabelDlg.h"
#include "viewcfg/OwnerScope.h"
#include "layoutdlgs/StatusBarDlg.h"

#include "dialogs/Destination.h"
#include "dialogs/PrintPkg.h"

#include "PlancoreModule.h"
#include "shell/RivletApp.h"

#include "CfgSet.h"
#include "OverlaySet.h"
#include "FldList.h"
#include "GridCfg.h"
#include "HighlightSet.h"
#include "LabelSet.h"
#include "QuadSet.h"
#include "DistributionSet.h"
#include "StatusBarSet.h"
#include "Hierarchy.h"
#include "IdGen.h"
#include "LorvantiDb.h"
#include "MapField.h"
#include "SqlLiteral.h"
#include "TsyLogon.h"

#include "afxdb.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// The level_type values of a package's rows in printlvls; new and copied packages get one row for
// each.
constexpr int kPrintLevels[] = {4, 5, 6, 7};

CCfgMgr* EditCfgMgr()
{
    auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp());
    return pApp ? pApp->GetCfgMgr() : nullptr;
}

CLorvantiDb* EditDb()
{
    auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp());
    return pApp ? pApp->GetLorvantiDb() : nullptr;
}

// The first column of the statement's first row; empty when no row comes back.
CString FirstValue(CDatabase* pDb, const CString& sql)
{
    CRecordset rows(pDb);
    rows.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
    CString value;
    // A NULL in the column also comes back as an empty text, so callers cannot tell it from a
    // missing row.
    if (!rows.IsEOF())
        rows.GetFieldValue(static_cast<short>(0), value);
    rows.Close();
    return value;
}

// The columns of every row of the statement, as text.
std::vector<std::vector<CString>> Rows(CDatabase* pDb, const CString& sql, short columns)
{
    // All rows are gathered and the recordset closed before returning, so the caller can run
    // further statements on the same connection while it walks the result.
    CRecordset rows(pDb);
    rows.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
    std::vector<std::vector<CString>> result;
    for (; !rows.IsEOF(); rows.MoveNext()) {
        std::vector<CString> row(static_cast<size_t>(columns));
        for (short c = 0; c < columns; ++c)
            rows.GetFieldValue(c, row[static_cast<size_t>(c)]);
        result.push_back(row);
    }
    rows.Close();
    return result;
}

// Passing the text through atol means that nothing but a number reaches the statement; an empty
// text becomes 0.
CString Num(const CString& text) { return CSqlLiteral::Number(std::atol(text)); }

// An empty set of the class, the name and the type, made ready by its InitAsDefault operation.
template <class SET, class INIT>
std::unique_ptr<CCfgSet> NewSet(const CString& name, CFGMGR_TYPES type, INIT init)
{
    // The set starts with id 0. The operation comes as a member pointer because each set class
    // names its own differently; a member of the base class CCfgSet fits as well.
    auto pSet = std::make_unique<SET>(0, name, type);
    ((*pSet).*init)(type);
    return pSet;
}

// The id of the stored set of the name, walking the kind's recordset; FALSE when it has no
// rows (the id stays empty when none has the name).
template <class RECORDSET>
BOOL StoredSetId(CDatabase* pDb, const CString& name, CString& id)
{
    RECORDSET rows(pDb);
    rows.Open();
    BOOL any = FALSE;
    for (; !rows.IsEOF(); rows.MoveNext()) {
        any = TRUE;
        if (rows.GetName() == name) {
            id.Format("%ld", rows.GetId());
            break;
        }
    }
    rows.Close();
    return any;
}

// When several packages share the name the lowest id is taken, so repeated look-ups agree. Empty
// when there is none.
CString PackageIdOf(CDatabase* pDb, const CString& name)
{
    return FirstValue(pDb, "select printsets_id from tsyapp.printsets where tsyapp.printsets.name = " +
                               CSqlLiteral::Text(name) + " order by printsets_id");
}

// Stays HL_NONE unless GetTop sets a level; its return value is not looked at.
HL_TYPE TopOf(const CHierarchy& hierarchy)
{
    HL_TYPE level = HL_NONE;
    CString name;
    hierarchy.GetTop(level, name);
    return level;
}

// Null when the application is not a CDbWinApp. EditGridCfg hands most of these lists on to its
// dialog and wraps the ones it needs only for a moment in a unique_ptr.
CFldList* FieldList(HL_TYPE level, DWORD mask)
{
    auto* pApp = dynamic_cast<CDbWinApp*>(AfxGetApp());
    return pApp ? pApp->CreateFieldList(level, mask) : nullptr;
}

}  // namespace

// The suffix becomes part of the stored name: "Weekly" for everybody is saved as "Weekly :
// Global". Sets of different owners can therefore share the typed part without clashing. Without a
// database the group name stays empty and the suffix is just " : ".
CString CCfgSetPage::OwnerSuffix(int userType)
{
    if (userType == 3)
        return " : Global";
    if (userType == 2) {
        CString group;
        if (CLorvantiDb* pDb = EditDb())
            group = FirstValue(pDb, "select group_name from tsyapp.tsy_group where tsy_group_id = " +
                                        Num(CTsyLogon::GetGroupId()));
        return " : " + group;
    }
    return " : " + CTsyLogon::GetUser();
}

// The order counts: the row must be selected before the levels are filled, since its kind picks
// the hierarchy, and GetCurrentLevel comes last because it reads the refilled box.
void CCfgSetPage::RefreshAfterChange(const CString& name)
{
    PopulateSetNamesListBox();
    SetSelectedSetName(name);
    PopulateLevelsComboBox();
    UpdateControls();
    UpdateData(FALSE);
    GetCurrentLevel();
}

// Runs the dialog until a free name is given or the user cancels. The new set is built in a
// unique_ptr and becomes m_pCurSet only after it has been saved, so a failed save leaves the page
// with no loaded set.
void CCfgSetPage::OnCfgSetPageAdd()
{
    SaveSetIfDirty();
    CCfgMgr* pMgr = EditCfgMgr();
    if (!pMgr)
        return;
    // There is no set to take a native type from, so 0 is passed; the third argument marks the
    // dialog as New.
    auto pDialog = std::make_unique<CCfgSetNewDialog>(m_basicType, 0, TRUE, this);
    while (pDialog->DoModal() == IDOK) {
        const CFGMGR_TYPES type = pDialog->GetCfgType();
        m_userType = pDialog->GetUserType();
        const CString typed = pDialog->GetName();
        // The typed part is kept separately: if the dialog opens again it gets the name without
        // the suffix, which would otherwise be added twice.
        m_strSetName = typed + OwnerSuffix(m_userType);
        if (pMgr->SetExists(m_basicType, m_strSetName)) {
            AfxMessageBox(ResourceText(147), MB_OK | MB_ICONSTOP);
            // Shown again with the name typed; the owner starts on User again.
            pDialog = std::make_unique<CCfgSetNewDialog>(m_basicType, type, TRUE, this);
            pDialog->SetName(typed);
            continue;
        }
        // Uses m_strSetName, so the full name must be in place by now. Null for a basic type
        // outside 0 to 7.
        std::unique_ptr<CCfgSet> pSet = NewSetOfBasicType(type);
        if (!pSet)
            return;
        delete m_pCurSet;
        m_pCurSet = nullptr;
        // Database, owner and name are given to the set before Save, which writes it.
        pSet->SetDatabase(pMgr->GetDatabase());
        pSet->SetUserType(m_userType);
        pSet->SetName(m_strSetName);
        if (!pSet->Save(0, 1)) {
            RefreshAfterChange(m_strSetName);
            break;
        }
        // From here the page owns the set, and its id can be used for the rows that refer to it.
        m_pCurSet = pSet.release();
        // A new package gets its four print levels: its own, never another package's.
        if (m_basicType == 5)
            AddPrintLevels(m_pCurSet->GetId());
        RefreshAfterChange(m_strSetName);
        break;
    }
}

// Copying turns the loaded set object itself into the new set: it gets the new name, owner and
// type and is saved, while the stored source is not touched. The source row stays selected until
// the refresh at the end, because the copy helpers read the source's name from the selected row.
void CCfgSetPage::OnCfgSetPageCopy()
{
    SaveSetIfDirty();
    // TRUE when the object in memory equals the stored set. If the user declined to save, the set
    // is still dirty, bFresh is FALSE, and the set is read again after the dialog.
    BOOL bFresh = FALSE;
    if (!m_pCurSet) {
        GetCurrentSet();
        bFresh = TRUE;
    } else {
        bFresh = !m_pCurSet->IsDirty(0);
    }
    if (!m_pCurSet)
        return;
    CCfgSetNewDialog dialog(m_basicType, m_pCurSet->GetNativeType(), FALSE, this);
    if (dialog.DoModal() == IDOK) {
        // Unsaved changes the user kept are not copied: the stored set is.
        if (!bFresh)
            GetCurrentSet();
        if (m_pCurSet) {
            // Must come after the reload above, since GetCurrentSet overwrites m_strSetName with
            // the source's name.
            m_strSetName = dialog.GetName();
            const CFGMGR_TYPES type = dialog.GetCfgType();
            m_userType = dialog.GetUserType();
            m_pCurSet->SetUserType(m_userType);
            m_strSetName += OwnerSuffix(m_userType);
            m_pCurSet->SetName(m_strSetName);
            // Both types are set to the chosen one, so the copy does not keep the source's native
            // type.
            m_pCurSet->SetCfgMgrType(type);
            m_pCurSet->SetNativeType(type);
            CCfgMgr* pMgr = EditCfgMgr();
            // Destination sets are copied row by row in the database and not through Save;
            // CopyToDestination makes its own check for a taken name.
            if (m_basicType == 6) {
                CopyToDestination();
            } else if (pMgr && pMgr->SetExists(m_basicType, m_strSetName)) {
                // A taken name would write the copy over that set.
                AfxMessageBox(ResourceText(147), MB_OK | MB_ICONSTOP);
                // Brings back the source under its own name, replacing the object already changed
                // above, and resets m_strSetName so that the refresh selects the source.
                GetCurrentSet();
            } else if (m_pCurSet->Save(0, 0) && m_basicType == 5) {
                CopyToPrintLvls();
            }
        }
    }
    RefreshAfterChange(m_strSetName);
}

// RenameSet gets the current name in a local variable, and the refresh selects whatever that
// variable holds after the call.
void CCfgSetPage::OnCfgsetPageRename()
{
    const int row = m_lstSets.GetCurSel();
    CCfgMgr* pMgr = EditCfgMgr();
    if (row == LB_ERR || !pMgr)
        return;
    CString name;
    POSITION pos = m_setNames.FindIndex(row);
    name = pos ? m_setNames.GetAt(pos) : CString();
    if (!pMgr->RenameSet(m_basicType, name)) {
        UpdateData(FALSE);
        return;
    }
    // The loaded set still carries the old name, so it is dropped and read again when next needed.
    delete m_pCurSet;
    m_pCurSet = nullptr;
    RefreshAfterChange(name);
}

void CCfgSetPage::OnCfgSetPageDelete()
{
    const int row = m_lstSets.GetCurSel();
    CCfgMgr* pMgr = EditCfgMgr();
    if (row == LB_ERR || !pMgr)
        return;
    // The package's levels and views go only with the package: the right is asked first.
    if (!IsCfgSetModifiable()) {
        AfxMessageBox(kOwnerRightMissing, MB_OK | MB_ICONSTOP);
        return;
    }
    POSITION pos = m_setNames.FindIndex(row);
    // The name is copied out before its entry is removed, since the deletes below need it. The
    // refill later rebuilds the list in full.
    const CString name = pos ? m_setNames.GetAt(pos) : CString();
    if (pos)
        m_setNames.RemoveAt(pos);
    delete m_pCurSet;
    m_pCurSet = nullptr;
    // Has to run before DeleteSet: the print rows are found through the package's id, and that id
    // is looked up by name in the table of packages.
    if (m_basicType == 5)
        DeleteDataFromPrints(name);
    pMgr->DeleteSet(m_basicType, name);
    PopulateSetNamesListBox();
    PopulateLevelsComboBox();
    UpdateControls();
    UpdateData(FALSE);
    GetCurrentLevel();
}

void CCfgSetPage::OnDblClkCfgSetPageSets()
{
    // A double click reaches the list even while Edit is greyed, so the right is tested here too;
    // without it nothing happens.
    if (IsCfgSetModifiable())
        OnCfgSetPageEdit();
}

void CCfgSetPage::OnCfgSetPageEdit()
{
    const int row = m_lstSets.GetCurSel();
    if (row == LB_ERR)
        return;
    CString name;
    // The base version is called by name because the header/footer page's override gives an empty
    // name and 0 for the default set, while both the real name and the tick are needed here.
    const int wasDefault = CCfgSetPage::GetSelectedSetName(row, name);
    // A set already loaded under this name is edited as it is, including unsaved changes;
    // otherwise the row's set is read.
    if (!m_pCurSet || m_pCurSet->GetName() != name)
        GetCurrentSet();
    CCfgMgr* pMgr = EditCfgMgr();
    if (!m_pCurSet || !pMgr)
        return;
    CFGMGR_BASIC_SET_TYPES basicType = m_basicType;
    // The editor is chosen by the basic type of the set's own type; the page's basic type is the
    // starting value.
    pMgr->GetBasicType(m_pCurSet->GetCfgMgrType(), basicType);
    int result = 0;
    switch (basicType) {
    case 0: result = EditGridCfg(); break;
    case 1: result = EditLabels(); break;
    case 2: result = EditHighlights(); break;
    case 3: result = EditQuadCfg(); break;
    case 4: result = EditOverlayCfg(); break;
    case 5: result = EditDistributionCfg(); break;
    case 6: result = EditDestinationCfg(); break;
    case 7: result = EditStatusBar(); break;
    default: break;
    }
    // A set that has just become the default needs its tick, so the list is rebuilt. That selects
    // row 0, hence the old row number is selected again.
    if (!wasDefault && result) {
        PopulateSetNamesListBox();
        m_lstSets.SetCurSel(row);
    }
    UpdateControls();
    UpdateData(FALSE);
}

// Opens the grid editor on a copy, with a level and field list chosen by the set's native type.
// The three helpers stand for the three ways of constructing CCfgDlg: from levels only, with a
// field list, and with a field list plus an empty view.
int CCfgSetPage::EditGridCfg()
{
    auto* pLoaded = dynamic_cast<CGridSet*>(m_pCurSet);
    if (!pLoaded)
        return 0;
    auto* pCopy = new CGridSet(*pLoaded);
    const HL_TYPE topLoc = TopOf(CLocationHierarchy());
    const HL_TYPE topCluster = TopOf(CClstPlnHierarchy());
    const HL_TYPE page = m_level;
    const CFGMGR_TYPES native = pLoaded->GetNativeType();
    // A typed null picks the constructor that takes a view; a bare nullptr would leave the choice
    // of overload to the types of the other arguments.
    CTsyViewGrid* const noView = nullptr;
    std::unique_ptr<CCfgDlg> pDialog;
    auto formA = [&](HL_TYPE level, HL_TYPE fieldLevel, int setChange, int levelChange) {
        pDialog = std::make_unique<CCfgDlg>(pCopy, level, fieldLevel, this, 0, setChange, levelChange);
    };
    auto formB = [&](HL_TYPE level, CFldList* pList, int levelChange) {
        pDialog = std::make_unique<CCfgDlg>(pCopy, level, HL_NONE, this, pList, 0, levelChange);
    };
    auto formC = [&](HL_TYPE level, CFldList* pList, int levelChange) {
        pDialog = std::make_unique<CCfgDlg>(pCopy, level, HL_NONE, noView, this, pList, 0, levelChange);
    };
    switch (native) {
    case 2: case 5: case 45: formA(topLoc, page, 0, 1); break;
    case 48: formA(topLoc, HL_NONE, 1, 0); break;
    case 62: formA(topLoc, page, 1, 0); break;
    case 36: formA(topCluster, HL_NONE, 0, 1); break;
    case 54: formA(HL_TYPE(7), HL_NONE, 1, 0); break;
    case 68: case 70: case 72: formA(HL_TYPE(4), HL_NONE, 1, 0); break;
    // Level 10 gets a wider field mask than the other levels: 0x830005 against 5.
    case 7: case 19: formC(page, FieldList(page, static_cast<DWORD>(page == 10 ? 0x830005 : 5)), 1); break;
    case 22: formC(HL_TYPE(10), FieldList(HL_TYPE(10), static_cast<DWORD>(0x800005)), 0); break;
    case 35: formB(HL_TYPE(10), FieldList(HL_TYPE(10), static_cast<DWORD>(0x800005)), 0); break;
    // Levels 5, 6 and 7 are edited with their own fields. Any other level is edited as level 4,
    // with fields of level 1 added: page level 6 opens as 6, page level 3 opens as 4.
    case 23: case 25: case 31: case 34: {
        const bool own = page == 5 || page == 6 || page == 7;
        CFldList* pList = FieldList(own ? page : HL_TYPE(4), static_cast<DWORD>(3));
        if (!own && pList) {
            std::unique_ptr<CFldList> pMore(FieldList(HL_TYPE(1), static_cast<DWORD>(0x400)));
            pList->AddToList(pMore.get());
        }
        formB(own ? page : HL_TYPE(4), pList, 1);
        break;
    }
    case 24: case 30: case 50: formB(HL_TYPE(10), FieldList(HL_TYPE(10), static_cast<DWORD>(0x810005)), 0); break;
    case 26: formB(HL_TYPE(10), FieldList(HL_TYPE(10), static_cast<DWORD>(0x830005)), 0); break;
    case 27: formB(HL_TYPE(10), FieldList(HL_TYPE(10), static_cast<DWORD>(0x870005)), 0); break;
    // Only fields with an application id other than 0 are offered, so a new list is filled from
    // the full one. When the full list cannot be made, the dialog gets an empty list and not a
    // null one.
    case 28: case 29: {
        std::unique_ptr<CFldList> pAll(FieldList(page, static_cast<DWORD>(0x800)));
        auto* pList = new CFldList(EditDb());
        for (POSITION pos = pAll ? pAll->GetHeadPosition() : nullptr; pos;) {
            auto* pField = static_cast<CMapField*>(pAll->GetNext(pos));
            if (pField && pField->GetAppId() != 0)
                pList->AddField(pField);
        }
        formB(page, pList, 0);
        break;
    }
    case 32: formB(HL_TYPE(10), FieldList(HL_TYPE(10), static_cast<DWORD>(0x870005)), 1); break;
    case 33: formB(HL_TYPE(10), FieldList(HL_TYPE(10), static_cast<DWORD>(0x70005)), 1); break;
    case 51: formC(HL_TYPE(7), FieldList(HL_TYPE(7), static_cast<DWORD>(0x23)), 0); break;
    case 53: formC(HL_TYPE(10), FieldList(HL_TYPE(10), static_cast<DWORD>(0x800000)), 0); break;
    case 56: formC(HL_TYPE(7), FieldList(HL_TYPE(7), static_cast<DWORD>(0x1000000)), 0); break;
    case 60: formC(HL_TYPE(10), FieldList(HL_TYPE(10), static_cast<DWORD>(0x30003)), 0); break;
    case 63: formC(HL_TYPE(7), FieldList(HL_TYPE(7), static_cast<DWORD>(0x4000003)), 0); break;
    case 65: formB(HL_TYPE(10), FieldList(HL_TYPE(10), static_cast<DWORD>(0x810003)), 0); break;
    case 76: formC(HL_TYPE(7), FieldList(HL_TYPE(7), static_cast<DWORD>(3)), 0); break;
    case 79: formC(HL_TYPE(7), FieldList(HL_TYPE(7), static_cast<DWORD>(0x20000003)), 0); break;
    // Native types without a case of their own open at the page's level with no separate field
    // level.
    default: formA(page, HL_NONE, 0, 1); break;
    }
    if (pDialog->DoModal() == IDOK) {
        const int result = pDialog->GetDefaultAtOK();
        // The dialog is asked for its set because it need not be the copy it was opened with; the
        // answer becomes the page's set, and the list is rebuilt so that its name shows.
        CGridSet* pEdited = pDialog->GetGridSet();
        pLoaded->SetCopyAsOriginal(pEdited);
        m_pCurSet = pEdited;
        PopulateSetNamesListBox();
        SetSelectedSetName(m_pCurSet->GetName());
        return result;
    }
    CGridSet* pEdited = pDialog->GetGridSet();
    // After Cancel the dialog's set can still carry another name than the page's. The list is then
    // read again, with the selection put back on the page's own set.
    if (pEdited && pEdited->GetName() != m_pCurSet->GetName()) {
        PopulateSetNamesListBox();
        SetSelectedSetName(m_pCurSet->GetName());
    }
    if (pEdited)
        pEdited->Discard();
    return 0;
}

// Edits a copy, so that Cancel leaves the loaded set as it was. On OK the dialog's set replaces
// the loaded one; the answer is the state of the Default box.
int CCfgSetPage::EditLabels()
{
    auto* pLoaded = dynamic_cast<CLabelSet*>(m_pCurSet);
    if (!pLoaded)
        return 0;
    auto* pCopy = new CLabelSet(*pLoaded);
    const HL_TYPE page = m_level;
    const CFGMGR_TYPES native = pLoaded->GetNativeType();
    HL_TYPE level = page;
    HL_TYPE fieldLevel = HL_NONE;
    // Native type 9 shows the top location level and uses the page's level for the fields. Type 25
    // keeps levels 5 to 7 and takes 4 for the rest, so page level 2 opens as 4. Other types use
    // the page's level directly.
    if (native == 9) {
        level = TopOf(CLocationHierarchy());
        fieldLevel = page;
    } else if (native == 25) {
        level = page == 5 || page == 6 || page == 7 ? page : HL_TYPE(4);
    }
    auto pDialog = std::make_unique<CLabelDlg>(pCopy, level, fieldLevel, native, this, 0, 0, 1);
    if (pDialog->DoModal() == IDOK) {
        const int result = pDialog->m_nDefaultChecked;
        CLabelSet* pEdited = pDialog->GetLabelSet();
        // pLoaded points to the same object and must not be used after this line.
        delete m_pCurSet;
        m_pCurSet = pEdited;
        // The dialog may hand back another set than the copy; the copy then belongs to nobody and
        // is deleted here. When they are the same object, m_pCurSet now owns it.
        if (pEdited != pCopy)
            delete pCopy;
        PopulateSetNamesListBox();
        SetSelectedSetName(m_pCurSet->GetName());
        return result;
    }
    // The copy saved under another name in the dialog is listed.
    CLabelSet* pEdited = pDialog->GetLabelSet();
    if (pCopy->GetName() != m_pCurSet->GetName()) {
        PopulateSetNamesListBox();
        SetSelectedSetName(m_pCurSet->GetName());
    }
    // A set the dialog switched to is dropped with the copy.
    if (pEdited && pEdited != pCopy)
        delete pEdited;
    delete pCopy;
    return 0;
}

int CCfgSetPage::EditHighlights()
{
    auto* pLoaded = dynamic_cast<CHighlightSet*>(m_pCurSet);
    if (!pLoaded)
        return 0;
    auto* pCopy = new CHighlightSet(*pLoaded);
    const HL_TYPE page = m_level;
    const CFGMGR_TYPES native = pLoaded->GetNativeType();
    HL_TYPE viewLevel = page;
    HL_TYPE productLevel = HL_NONE;
    // Picks the levels by native type. The first group views from the top location level and takes
    // the page's level as the product level; types 49 and 80 fix the view level only, which leaves
    // the product level at HL_NONE. Unlisted types view at the page's level.
    switch (native) {
    case 11: case 12: case 46: viewLevel = TopOf(CLocationHierarchy()); productLevel = page; break;
    case 30: case 32: case 33: viewLevel = HL_TYPE(10); productLevel = HL_TYPE(10); break;
    case 31: viewLevel = HL_TYPE(4); productLevel = HL_TYPE(4); break;
    case 49: viewLevel = HL_TYPE(1); break;
    case 80: viewLevel = HL_TYPE(7); break;
    default: break;
    }
    // The editor owns the set it holds: a set it switches to replaces (and deletes) the copy.
    auto pEditor = std::make_unique<CHighlightEditor>(pCopy, viewLevel, productLevel, native, 0, 0, 0, 1);
    if (pEditor->DoModal() == IDOK) {
        const int result = pEditor->m_bDefault;
        delete m_pCurSet;
        // The page takes over the set the editor holds. pCopy is not touched after DoModal,
        // because the editor may have deleted it when switching sets.
        m_pCurSet = pEditor->GetHighlightSet();
        PopulateSetNamesListBox();
        SetSelectedSetName(m_pCurSet->GetName());
        return result;
    }
    // The name is read from the editor's current set for the same reason, and that set is the one
    // deleted on Cancel.
    CHighlightSet* pEdited = pEditor->GetHighlightSet();
    if (pEdited && pEdited->GetName() != m_pCurSet->GetName()) {
        PopulateSetNamesListBox();
        SetSelectedSetName(m_pCurSet->GetName());
    }
    delete pEdited;
    return 0;
}

// Unlike the label and highlight editors, the default is stored here after OK. The list built just
// before does not show that yet; OnCfgSetPageEdit builds it again when the answer is not 0 and the
// set was not the default already.
int CCfgSetPage::EditOverlayCfg()
{
    auto* pLoaded = dynamic_cast<COverlaySet*>(m_pCurSet);
    if (!pLoaded)
        return 0;
    auto* pCopy = new COverlaySet(*pLoaded);
    // An empty level box leaves m_level at HL_NONE, and the top location level is used instead.
    const HL_TYPE level = m_level != HL_NONE ? m_level : TopOf(CLocationHierarchy());
    auto pDialog = std::make_unique<CHeaderFooterTabsDlg>(pCopy, level, HL_NONE, this, 0, 0, 0);
    if (pDialog->DoModal() == IDOK) {
        const int result = pDialog->m_nDefaultChecked;
        delete m_pCurSet;
        m_pCurSet = pDialog->GetOverlaySet();
        PopulateSetNamesListBox();
        SetSelectedSetName(m_pCurSet->GetName());
        // The default box the user ticked makes the edited set its type's default.
        if (result)
            if (CCfgMgr* pMgr = EditCfgMgr())
                pMgr->SetAsDefault(m_pCurSet->GetCfgMgrType(), m_pCurSet->GetName(), 0);
        return result;
    }
    // The dialog was given the copy, so it is destroyed first and the copy after it.
    pDialog.reset();
    delete pCopy;
    return 0;
}

// Answers 1 whenever the dialog was shown, even after Cancel, so that OnCfgSetPageEdit reads the
// list again. 0 means only that the loaded set is not a status bar set.
int CCfgSetPage::EditStatusBar()
{
    auto* pLoaded = dynamic_cast<CStatusBarSet*>(m_pCurSet);
    if (!pLoaded)
        return 0;
    auto* pCopy = new CStatusBarSet(*pLoaded);
    auto pDialog = std::make_unique<CStatusBarDlg>(pCopy, m_level, HL_NONE, pLoaded->GetNativeType(), this, 0, 0, 1);
    if (pDialog->DoModal() == IDOK) {
        CStatusBarSet* pEdited = pDialog->GetStatusBarSet();
        delete m_pCurSet;
        m_pCurSet = pEdited;
        if (pEdited != pCopy)
            delete pCopy;
        PopulateSetNamesListBox();
        // Allows for a dialog that returns no set: the name last loaded by the page is selected
        // instead.
        SetSelectedSetName(m_pCurSet ? m_pCurSet->GetName() : m_strSetName);
        return 1;
    }
    if (pCopy->GetName() != m_pCurSet->GetName()) {
        PopulateSetNamesListBox();
        SetSelectedSetName(m_pCurSet->GetName());
    }
    delete pCopy;
    // The list shows the default as the editor may have left it.
    return 1;
}

int CCfgSetPage::EditQuadCfg()
{
    auto* pLoaded = dynamic_cast<CQuadSet*>(m_pCurSet);
    if (!pLoaded)
        return 0;
    // The dialog works on a freshly read copy of the set, every level offered.
    auto* pCopy = new CQuadSet(*pLoaded);
    // Falls back to the top product level when no level is chosen; the location level passed
    // beside it is the top one in either case.
    const HL_TYPE level = m_level != HL_NONE ? m_level : TopOf(CProductHierarchy());
    CQADialog dialog(pCopy, TopOf(CLocationHierarchy()), level, 16, 0, 0, 1, nullptr);
    if (dialog.DoModal() == IDOK) {
        const int result = dialog.m_nDefaultChecked;
        CQuadSet* pEdited = dialog.GetQuadSet();
        // Frees the set pLoaded points to; the dialog's set takes its place, and the copy is
        // deleted only if it is a different object.
        delete m_pCurSet;
        m_pCurSet = pEdited;
        if (pEdited != pCopy)
            delete pCopy;
        return result;
    }
    delete pCopy;
    return 0;
}
int CCfgSetPage::EditDistributionCfg() { return EditPublishedSet(FALSE); }

int CCfgSetPage::EditDestinationCfg() { return EditPublishedSet(TRUE); }

// Here the dialogs get the id of the stored set and not a copy of the loaded one, so there is
// nothing to swap into m_pCurSet or to delete afterwards. The answer 1 makes OnCfgSetPageEdit
// rebuild the list unless the set was the default before.
int CCfgSetPage::EditPublishedSet(BOOL bDestination)
{
    CLorvantiDb* pDb = EditDb();
    const int row = m_lstSets.GetCurSel();
    if (!m_pCurSet || !pDb || row == LB_ERR)
        return 0;
    CString name;
    const int tick = CCfgSetPage::GetSelectedSetName(row, name);
    CString id;
    // Stops only when the table of the kind has no rows at all; a name that is not found still
    // goes on, with an empty id.
    if (!(bDestination ? StoredSetId<CDestinationSetRecordSet>(pDb, name, id)
                       : StoredSetId<CDistributionSetRecordSet>(pDb, name, id)))
        return 0;
    // The dialogs work on the stored set directly.
    int isDefault = tick;
    if (bDestination) {
        CDestination dialog(this);
        dialog.m_strDestSetId = id;
        dialog.m_bCfgMode = 1;
        dialog.m_bIsDefault = tick;
        dialog.DoModal();
        isDefault = dialog.m_bIsDefault;
    } else {
        CPrintPkg dialog(this);
        dialog.m_strPrintsetId = id;
        dialog.m_nLevelType = 1;
        dialog.m_bDefault = tick;
        dialog.DoModal();
        isDefault = dialog.m_bDefault;
    }
    // OnCfgSetPageMakeDefault works on the selected row, which is still the edited one because the
    // list has not been rebuilt since.
    if (isDefault == 1)
        OnCfgSetPageMakeDefault();
    return 1;
}

// Reads m_strSetName, so the caller sets the full name first. The set returned is not stored yet
// and belongs to the caller.
std::unique_ptr<CCfgSet> CCfgSetPage::NewSetOfBasicType(CFGMGR_TYPES type) const
{
    switch (m_basicType) {
    case 0: return NewSet<CGridSet>(m_strSetName, type, &CGridSet::InitAsDefaultGridSet);
    case 1: return NewSet<CLabelSet>(m_strSetName, type, &CLabelSet::InitAsDefaultLabelSet);
    case 2: return NewSet<CHighlightSet>(m_strSetName, type, &CHighlightSet::InitAsDefaultHighlightSet);
    // Quad sets are prepared by setting their native type alone, through the base class member.
    case 3: return NewSet<CQuadSet>(m_strSetName, type, &CCfgSet::SetNativeType);
    case 4: return NewSet<COverlaySet>(m_strSetName, type, &COverlaySet::InitAsDefaultOverlaySet);
    case 5: return NewSet<CDistributionSet>(m_strSetName, type, &CDistributionSet::InitAsDefaultDistributionSet);
    case 6: return NewSet<CDestinationsSet>(m_strSetName, type, &CDestinationsSet::InitAsDefaultDestinationSet);
    case 7: return NewSet<CStatusBarSet>(m_strSetName, type, &CStatusBarSet::InitAsDefaultStatusBarSet);
    default: return nullptr;
    }
}

// Package 12 gets four rows with printsets_id 12 and level_type 4, 5, 6 and 7, each with a key of
// its own from the counter. An id of 0 or below is refused, since it belongs to no stored package.
void CCfgSetPage::AddPrintLevels(long packageId)
{
    CLorvantiDb* pDb = EditDb();
    if (!pDb || packageId <= 0)
        return;
    CIdGen ids(pDb);
    for (int level : kPrintLevels)
        pDb->ExecuteSQL("insert into tsyapp.printlvls (printlvls_id, printsets_id, level_type) values (" +
                        Num(ids.GetNextId(1006, 2)) + ", " + CSqlLiteral::Number(packageId) + ", " +
                        CSqlLiteral::Number(static_cast<long>(level)) + ")");
}

// Copies the selected row's set under the name in m_strSetName. Wherever it gives up after reading
// the source, m_strSetName goes back to the source's name, because OnCfgSetPageCopy then selects
// the set of that name.
void CCfgSetPage::CopyToDestination()
{
    CLorvantiDb* pDb = EditDb();
    CCfgMgr* pMgr = EditCfgMgr();
    const int row = m_lstSets.GetCurSel();
    POSITION pos = row == LB_ERR ? nullptr : m_setNames.FindIndex(row);
    if (!pDb || !pMgr || !pos)
        return;
    const CString source = m_setNames.GetAt(pos);
    if (pMgr->SetExists(m_basicType, m_strSetName)) {
        AfxMessageBox(ResourceText(147), MB_OK | MB_ICONSTOP);
        m_strSetName = source;
        return;
    }
    // Tests the right for the owner chosen for the copy, not for the source's owner; a set that
    // may not be changed can still be copied.
    if (!MayChangeOwnerScope(m_userType)) {
        AfxMessageBox(kOwnerRightMissing, MB_OK | MB_ICONSTOP);
        m_strSetName = source;
        return;
    }
    // The text fills tsy_user_id and tsy_group_id in that order: the user's id and null, null and
    // the group's id, or two nulls for everybody.
    CString owner = "null, null";
    if (m_userType == 1)
        owner = Num(CTsyLogon::GetUserId()) + ", null";
    else if (m_userType == 2)
        owner = "null, " + Num(CTsyLogon::GetGroupId());
    // The copy is made whole or not at all; its rows take keys of the destination table's
    // counter, so that no row of it meets another set's.
    const BOOL own = pDb->BeginTrans();
    // The commit and the rollback run only if BeginTrans succeeded here.
    try {
        const CString ofSource = " from tsyapp.destination where tsyapp.destination.destination_name = " +
                                 CSqlLiteral::Text(source);
        // The number of source rows is also the number of keys reserved from the counter; with no
        // rows nothing is inserted.
        const long count = std::atol(FirstValue(pDb, "select count(*)" + ofSource));
        if (count > 0) {
            CIdGen ids(pDb);
            const long newSetId = std::atol(ids.GetNextId(1010, 3));
            // The destination dialog writes its rows' ids without the counter: under the table's
            // lock, the copy's keys also start above every stored one.
            pDb->ExecuteSQL("lock table tsyapp.destination in share row exclusive mode");
            const long stored = std::atol(FirstValue(pDb, "select coalesce(max(destination_id), 0) from tsyapp.destination"));
            // Takes the higher of the two starts. If the counter gives 500 and the highest stored
            // id is 612, firstId is 613. row_number starts at 1, so the insert adds it to firstId
            // - 1 and the rows get 613, 614 and so on, in the order of the source's ids.
            const long firstId = std::max(ids.GetNextId(340, 0, static_cast<int>(count)), stored + 1);
            // Copied in the database, so every value (an empty text, a NULL) stays as it was.
            pDb->ExecuteSQL(
                "insert into tsyapp.destination (destination_id, destination_set_id, destination_type, "
                "destination_name, file_type, param1, param2, tsy_user_id, tsy_group_id, is_store_default) "
                "select " +
                CSqlLiteral::Number(firstId - 1) + " + row_number() over (order by destination_id), " +
                CSqlLiteral::Number(newSetId) + ", destination_type, " + CSqlLiteral::Text(m_strSetName) +
                ", file_type, param1, param2, " + owner + ", is_store_default" + ofSource);
        }
        // A commit that fails is thrown as a database exception, so it takes the same path through
        // rollback and message as a failed statement.
        if (own && !pDb->CommitTrans())
            AfxThrowDBException(AFX_SQL_ERROR, pDb, SQL_NULL_HSTMT);
    } catch (CDBException* e) {
        if (own)
            pDb->Rollback();
        e->ReportError();
        // MFC throws these exceptions as heap objects, so the handler that ends them has to delete
        // them.
        e->Delete();
        m_strSetName = source;
    }
}

// Runs after the copied package has been saved, since its id is looked up by the new name, and
// before the list is rebuilt, since the source is the selected row. A source that cannot be found
// still leaves the copy with its four levels, just without views.
void CCfgSetPage::CopyToPrintLvls()
{
    CLorvantiDb* pDb = EditDb();
    const int row = m_lstSets.GetCurSel();
    POSITION pos = row == LB_ERR ? nullptr : m_setNames.FindIndex(row);
    if (!pDb)
        return;
    const CString sourceId = pos ? PackageIdOf(pDb, m_setNames.GetAt(pos)) : CString();
    const CString newId = PackageIdOf(pDb, m_strSetName);
    if (newId.IsEmpty())
        return;
    CIdGen ids(pDb);
    for (int level : kPrintLevels) {
        // Kept in a variable because the level's row and the views copied below it must carry the
        // same key.
        const CString levelKey = ids.GetNextId(1006, 2);
        pDb->ExecuteSQL("insert into tsyapp.printlvls (printlvls_id, printsets_id, level_type) values (" +
                        Num(levelKey) + ", " + Num(newId) + ", " + CSqlLiteral::Number(static_cast<long>(level)) + ")");
        if (sourceId.IsEmpty())
            continue;
        // Finds the source's row for the same level. If level 5 of the source has key 81 and the
        // new row got 140, the views stored under 81 are written again under 140. A level the
        // source lacks is skipped.
        const CString sourceLevel = FirstValue(
            pDb, "select printlvls_id from tsyapp.printlvls where tsyapp.printlvls.printsets_id = " + Num(sourceId) +
                     " and tsyapp.printlvls.level_type = " + CSqlLiteral::Number(static_cast<long>(level)) +
                     " order by printlvls_id");
        if (sourceLevel.IsEmpty())
            continue;
        const auto views = Rows(pDb,
                                "select bookmark_id, view_seq, mod_type_lkup_id, page_layout, print_segments, "
                                "oversets_id from tsyapp.printviews where tsyapp.printviews.printsets_id = " +
                                    Num(sourceId) + " and tsyapp.printviews.printlvls_id = " + Num(sourceLevel) +
                                    " order by view_seq",
                                6);
        // The indexes follow the order of the select above: v[0] is the bookmark, v[1] the
        // sequence, v[5] the oversets id. Only the package and level keys are replaced by new
        // ones.
        for (const auto& v : views)
            pDb->ExecuteSQL("insert into tsyapp.printviews (printsets_id, printlvls_id, bookmark_id, view_seq, "
                            "mod_type_lkup_id, page_layout, print_segments, oversets_id) values (" +
                            Num(newId) + ", " + Num(levelKey) + ", " + Num(v[0]) + ", " + Num(v[1]) + ", " +
                            Num(v[2]) + ", " + Num(v[3]) + ", " + Num(v[4]) + ", " + Num(v[5]) + ")");
    }
}

// Looks up the package's id by name, so the package itself must still be stored; with no such
// package nothing is deleted.
void CCfgSetPage::DeleteDataFromPrints(const CString& packageName)
{
    CLorvantiDb* pDb = EditDb();
    if (!pDb)
        return;
    const CString id = PackageIdOf(pDb, packageName);
    if (id.IsEmpty())
        return;
    pDb->ExecuteSQL("delete from tsyapp.printlvls where tsyapp.printlvls.printsets_id = " + Num(id));
    // The views carry the package's id themselves, so they are found without the level rows that
    // the statement before has removed.
    pDb->ExecuteSQL("delete from tsyapp.printviews where tsyapp.printviews.printsets_id = " + Num(id));
}
