/*
 * Runs the form on which a planner picks the scope of a plan: merchandise members, locations, and
 * plan and history periods. One list box serves them all; a radio button chooses a list number,
 * which leads to the cursor that fills the box and to the selection of ids picked in it. Clicks in
 * the box rebuild that selection, while hints from other views bring in selections through
 * OnUpdate, which does nothing until OnInitialUpdate has set up the form. The document can hold
 * pointers to some of these selections, and ReleaseReference clears them.
 */
#include "workflow/ClusterSetup.h"

#include "workflow/AssInfo.h"
#include "workflow/AssortHints.h"
#include "workflow/PlanHeader.h"

#include "ClusterSplitterFrame.h"
#include "cluster/ClusterSelection.h"

#include "CellCursor.h"
#include "CubeCell.h"
#include "EntityBits.h"
#include "Plane.h"

#include "DV.h"
#include "DataDef.h"
#include "LorvantiDb.h"

#include "FieldIdConv.h"
#include "Hierarchy.h"

#include "AssortplanModule.h"
#include "Preference.h"

#include "afxdb.h"

// The framework creates the view through its default constructor, so the document and database are
// not known before OnInitialUpdate.
IMPLEMENT_DYNCREATE(CClusterSetup, CFormView)

BEGIN_MESSAGE_MAP(CClusterSetup, CFormView)
    ON_CONTROL_RANGE(BN_CLICKED, 6201, 6203, OnLocationLevel)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_LOCATION_4, IDC_LOCATION_4, OnLocationLevel)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_MERCH_1, IDC_MERCH_1 + 9, OnMerchLevel)
    ON_BN_CLICKED(IDC_PLAN_PERIODS, OnPlanPeriods)
    ON_BN_CLICKED(IDC_HISTORY_PERIODS, OnHistoryPeriods)
    ON_LBN_SELCHANGE(IDC_SCOPE_LIST, OnSelchangeScopeList)
    ON_CBN_SELCHANGE(IDC_BUSINESS_VIEWS, OnSelchangeBusinessView)
    ON_BN_CLICKED(IDC_CLUSTER_SELECTION, OnClusterSelection)
END_MESSAGE_MAP()

namespace {

// The location radio buttons of levels 1 to 4.
const UINT kLocationRadios[4] = {6201, 6202, 6203, 1028};
// Cursor level shared by the merchandise and period lists. The CDataDef objects handed to the
// cursor, not this value, say which level or table is read.
const HL_TYPE kScopeCursorLevel = static_cast<HL_TYPE>(21);
const DWORD kMerchMember = 256;
const DWORD kMerchTree = 128;

WORD ScopeField(int appField, int level, DWORD entity)
{
    return CFieldIdConv::AppField2MapField(appField, static_cast<HL_TYPE>(level), entity);
}

// A field number of 0 gives 0 without reading the cursor.
long ScopeNumber(const CCellCursor& cursor, WORD field)
{
    return field ? planheader::NumberOf(cursor.GetValue(field)) : 0;
}

// Compares the numbers themselves: the list holds pointers to longs, and CPtrList::Find would
// compare only the pointers.
BOOL ScopeHolds(const CPtrList& selection, long id)
{
    for (POSITION pos = selection.GetHeadPosition(); pos;)
        if (*static_cast<const long*>(selection.GetNext(pos)) == id)
            return TRUE;
    return FALSE;
}

// A level's id field (the member id at merchandise level 11, the tree id below, the location's
// own id) and its label fields.
WORD LevelIdField(int level)
{
    if (level == 11)
        return ScopeField(200, level, kMerchMember);
    if (level > 11)
        return ScopeField(202, level, kMerchTree);
    return ScopeField(1, level, ENTITY_LOCATION);
}

}  // namespace

CClusterSetup::CClusterSetup() : CFormView(IDD) {}

// The selections are members of this view, so the document's pointers to them must be cleared
// before they go. Cursors are made on demand, so a slot may still be null.
CClusterSetup::~CClusterSetup()
{
    for (int i = 0; i < kLists; ++i) {
        if (m_Cursors[i]) {
            if (m_Cursors[i]->IsOpen())
                m_Cursors[i]->Close();
            delete m_Cursors[i];
        }
        ReleaseReference(m_Selections[i]);
        EmptySelection(m_Selections[i]);
    }
}

void CClusterSetup::DoDataExchange(CDataExchange* pDX)
{
    CFormView::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SCOPE_LIST, m_ScopeList);
    DDX_Control(pDX, IDC_BUSINESS_VIEWS, m_BusinessViews);
}

// Deletes the items but not the list object. The cast is needed because CPtrList holds void
// pointers and never frees what they point to.
void CClusterSetup::FreeIdTextList(CPtrList* pList)
{
    if (!pList)
        return;
    while (!pList->IsEmpty())
        delete static_cast<CIdText*>(pList->RemoveHead());
}

// Lists 1 to 10 stand for merchandise levels 11 to 20, so list 3 gives 13; the location lists
// count up from level 1. A number outside both ranges gives 0.
int CClusterSetup::LevelOf(int listNumber)
{
    if (listNumber >= 1 && listNumber <= 10)
        return 10 + listNumber;
    if (listNumber >= kFirstLocationList && listNumber <= kLists)
        return listNumber - kFirstLocationList + 1;
    return 0;
}

CClusterSplitterFrame* CClusterSetup::Frame() const
{
    return dynamic_cast<CClusterSplitterFrame*>(GetParentFrame());
}

void CClusterSetup::SetRecordsPrompt() const
{
    if (CClusterSplitterFrame* pFrame = Frame())
        pFrame->m_bRecordsPrompt = 1;
}

// Compares addresses, not contents: the document is made to forget this very list object. The
// scope level belongs to the location list, so it falls to 0 together with that pointer.
void CClusterSetup::ReleaseReference(const CPtrList& selection)
{
    if (!m_Doc)
        return;
    if (m_Doc->m_pPlanPeriods == &selection)
        m_Doc->m_pPlanPeriods = nullptr;
    if (m_Doc->m_pHistoryPeriods == &selection)
        m_Doc->m_pHistoryPeriods = nullptr;
    if (m_Doc->m_pScopeLocations == &selection) {
        m_Doc->m_pScopeLocations = nullptr;
        m_Doc->m_ScopeLevel = 0;
    }
}

void CClusterSetup::OnInitialUpdate()
{
    CWaitCursor wait;
    CFormView::OnInitialUpdate();
    // OnUpdate returns at once while this is FALSE, so hints are not handled before the controls
    // are set up.
    m_bInitialised = FALSE;
    m_CurrentList = 0;
    m_Doc = dynamic_cast<CAssortmentDoc*>(GetDocument());
    m_Db = m_Doc ? m_Doc->GetDb() : nullptr;
    if (!m_Doc)
        return;
    CWinApp* pApp = AfxGetApp();
    // A cluster plan takes its merchandise depth from the profile, 3 by default. Other plans ask
    // the preference first, and only a 0 there falls through to the profile, with 6 as its
    // default.
    long level = 0;
    if (m_Doc->m_bCluster)
        level = pApp ? static_cast<long>(pApp->GetProfileInt("CLUSTER_ANALYZER", "CLUSTER_PLAN_LEVEL", 3)) : 3;
    else {
        level = CPreference::GetSetting("AUTO_MERCH_LEVEL_LOW", 0);
        if (level == 0)
            level = pApp ? static_cast<long>(pApp->GetProfileInt("CLUSTER_ANALYZER", "PLAN_LEVEL", 6)) : 6;
    }
    // The form offers ten merchandise levels at most.
    m_Doc->m_MerchLevel = level < 1 ? 1 : level > 10 ? 10 : level;
    // The depth is held to 1 to 10 by now, so a stored 14 has become 10. A depth of 3 names and
    // shows the first three merchandise buttons, after hierarchy levels 11 to 13.
    CProductHierarchy products;
    for (int k = 1; k <= m_Doc->m_MerchLevel; ++k) {
        CString name;
        products.GetName(static_cast<HL_TYPE>(10 + k), name);
        SetDlgItemText(IDC_MERCH_1 + k - 1, name);
        GetDlgItem(IDC_MERCH_1 + k - 1)->ShowWindow(SW_SHOW);
    }
    CLocationHierarchy locations;
    for (int k = 1; k <= 4; ++k) {
        CString name;
        locations.GetName(static_cast<HL_TYPE>(k), name);
        SetDlgItemText(kLocationRadios[k - 1], name);
    }
    SetDlgItemText(IDC_PLAN_PERIODS, "Plan");
    SetDlgItemText(IDC_HISTORY_PERIODS, "History");

    const int configTable = planheader::TableNo(m_Db, "TSYAPP.TESS_CONFIG");
    // Only the first configured period type is used, and LoadPeriods filters its rows by it. The
    // values belong to this method, so the loop below frees the whole list, the first one
    // included.
    CCellCursor config(m_Db, HL_SECTION);
    CPtrList types;
    config.DBValues(CFieldIdConv::AppField2MapField(932, configTable), types);
    if (!types.IsEmpty()) {
        m_PeriodType = planheader::TextOf(static_cast<const CDV*>(types.GetHead()));
        SetDlgItemText(IDC_PERIODS_GROUP, m_PeriodType);
    }
    while (!types.IsEmpty())
        delete static_cast<CDV*>(types.RemoveHead());

    SetDlgItemText(IDC_VIEW_LABEL, AssortplanText(51216));
    const int show = m_Doc->m_bCluster ? SW_HIDE : SW_SHOW;
    GetDlgItem(IDC_VIEW_LABEL)->ShowWindow(show);
    m_BusinessViews.ShowWindow(show);
    if (!m_Doc->m_bCluster)
        FillBusinessViews();

    m_bInitialised = TRUE;
    // The button must be checked before the call, because ShowLevel ignores a level whose radio is
    // not checked.
    CheckDlgButton(IDC_LOCATION_1, BST_CHECKED);
    OnLocationLevel1();
    m_bLocationsChanged = 0;
    // Passing this as the sender keeps the notice from coming back to this view's own OnUpdate.
    m_Doc->UpdateAllViews(this, HINT_CLUSTER_SETUP_SHOWN, nullptr);
    ApplyAccess();
}

// Sets the controls by the document's access flag. When access is open but a business view is
// chosen (m_ClusterId above 0), the list's enabled state is left alone, as ShowLevel and
// RestoreBusinessView decide it.
void CClusterSetup::ApplyAccess()
{
    if (!m_Doc)
        return;
    if (m_Doc->GetAccessFlag()) {
        m_ScopeList.m_bReadOnly = TRUE;
        m_ScopeList.EnableWindow(FALSE);
        m_BusinessViews.EnableWindow(FALSE);
        GetDlgItem(IDC_CLUSTER_SELECTION)->EnableWindow(FALSE);
        return;
    }
    m_ScopeList.m_bReadOnly = FALSE;
    if (m_Doc->m_ClusterId <= 0)
        m_ScopeList.EnableWindow(TRUE);
    m_BusinessViews.EnableWindow(TRUE);
    GetDlgItem(IDC_CLUSTER_SELECTION)->EnableWindow(TRUE);
}

void CClusterSetup::FillBusinessViews()
{
    m_BusinessViews.ResetContent();
    // The blank entry carries id 0, which RestoreBusinessView cannot match, as it searches only
    // for ids above 0.
    m_BusinessViews.SetItemData(m_BusinessViews.AddString(" "), 0);
    const CPlane* pPlane = m_Doc ? m_Doc->m_pClusterPlane : nullptr;
    if (!pPlane)
        return;
    using planheader::Field;
    for (POSITION pos = pPlane->GetHeadPosition(); pos;) {
        const CCubeCell* pCell = pPlane->GetNext(pos);
        // The plane holds the headers of both kinds: the cluster plans are the views.
        if (!pCell || pCell->GetCellState() == CELL_DELETED || planheader::CellNumber(pCell, Field(973)) != 1)
            continue;
        CString text;
        text.Format("%s - %d - %s", static_cast<LPCTSTR>(planheader::CellText(pCell, Field(892))),
                    static_cast<int>(planheader::CellNumber(pCell, Field(2))),
                    static_cast<LPCTSTR>(planheader::CellText(pCell, Field(29))));
        // AddString returns the row's index, in a sorted box too, so the header key is tied to its
        // own text. RestoreBusinessView finds the row again by this key.
        m_BusinessViews.SetItemData(m_BusinessViews.AddString(text),
                                    static_cast<DWORD_PTR>(planheader::CellNumber(pCell, Field(938))));
    }
}

// Brings the box in line with the document's cluster id. Without one nothing is selected and the
// list is enabled; with a match the view is selected and the list disabled. If no entry carries
// the id, box and list stay as they were.
void CClusterSetup::RestoreBusinessView()
{
    if (!m_Doc)
        return;
    if (m_Doc->m_ClusterId <= 0) {
        m_BusinessViews.SetCurSel(-1);
        m_ScopeList.EnableWindow(TRUE);
        return;
    }
    for (int i = 0; i < m_BusinessViews.GetCount(); ++i)
        if (static_cast<long>(m_BusinessViews.GetItemData(i)) == m_Doc->m_ClusterId) {
            m_BusinessViews.SetCurSel(i);
            m_ScopeList.EnableWindow(FALSE);
            return;
        }
}

// The level and period buttons act as one choice although their ids lie in several ranges, so all
// sixteen are cleared before the caller checks one.
void CClusterSetup::UncheckLevelButtons()
{
    for (UINT id : kLocationRadios)
        CheckDlgButton(id, BST_UNCHECKED);
    for (UINT id = IDC_MERCH_1; id < IDC_MERCH_1 + 10; ++id)
        CheckDlgButton(id, BST_UNCHECKED);
    CheckDlgButton(IDC_PLAN_PERIODS, BST_UNCHECKED);
    CheckDlgButton(IDC_HISTORY_PERIODS, BST_UNCHECKED);
}

// The fourth radio's id, 1028, does not follow on from 6201 to 6203, so the level comes from the
// place in the table and not from a subtraction: 6202 is at index 1 and opens the second location
// list.
void CClusterSetup::OnLocationLevel(UINT nId)
{
    for (int k = 0; k < 4; ++k)
        if (kLocationRadios[k] == nId)
            ShowLevel(kFirstLocationList + k, nId);
}

void CClusterSetup::OnLocationLevel1() { OnLocationLevel(IDC_LOCATION_1); }

// Showing a location level under a business view leaves the list disabled, so it is enabled again
// here for merchandise.
void CClusterSetup::OnMerchLevel(UINT nId)
{
    m_ScopeList.EnableWindow(TRUE);
    ShowLevel(static_cast<int>(nId - IDC_MERCH_1) + 1, nId);
}

void CClusterSetup::OnMerchLevel1() { OnMerchLevel(IDC_MERCH_1); }

// The radio must already be checked, or nothing happens. When the level's cursor cannot be opened
// the box is emptied, but the list number still becomes the current one.
void CClusterSetup::ShowLevel(int listNumber, UINT nRadio)
{
    if (!IsDlgButtonChecked(nRadio) || !m_Doc)
        return;
    CWaitCursor wait;
    UncheckLevelButtons();
    CheckDlgButton(nRadio, BST_CHECKED);
    if (OpenLevelCursor(listNumber)) {
        FillLevelList(listNumber);
        ShowSelection(m_Selections[listNumber - 1]);
    } else {
        m_ScopeList.ResetContent();
    }
    m_CurrentList = listNumber;
    // With a business view chosen the location lists can be looked at but not changed, while the
    // merchandise lists stay open to changes.
    if (listNumber >= kFirstLocationList && m_Doc->m_ClusterId > 0)
        m_ScopeList.EnableWindow(FALSE);
}

BOOL CClusterSetup::OpenLevelCursor(int listNumber)
{
    // This is a reference to the slot, so a new cursor, or null after a failure, is what the next
    // call finds. An open cursor is reused until the view is destroyed; a failed one is tried
    // again at the next click.
    CCellCursor*& pCursor = m_Cursors[listNumber - 1];
    if (pCursor)
        return TRUE;
    const int level = LevelOf(listNumber);
    const BOOL bMerch = level > 10;
    pCursor = new CCellCursor(m_Db, bMerch ? kScopeCursorLevel : static_cast<HL_TYPE>(level));
    CDataDef first(m_Db, static_cast<HL_TYPE>(level), bMerch ? kMerchMember : ENTITY_LOCATION);
    CDataDef second(m_Db, static_cast<HL_TYPE>(level), bMerch ? kMerchTree : ENTITY_MASTER);
    pCursor->SetSQLFields(&first, 0, 0, 0);
    pCursor->SetSQLFields(&second, 0, 0, 0);
    // Merchandise level 11 sorts on field 203 and deeper levels on 203 + level, so level 13 uses
    // 216. Locations sort on field 67, the same field that FillLevelList shows as their label.
    const WORD sortField = bMerch ? ScopeField(level == 11 ? 203 : 203 + level, level, kMerchTree)
                                  : ScopeField(67, level, ENTITY_LOCATION);
    if (sortField)
        pCursor->SetSort(sortField, 1);
    BOOL bOpen = FALSE;
    try {
        // A statement whose tables nothing joins is told by the cursor and not run.
        bOpen = pCursor->Open(CLorvantiDb::m_CursorType, nullptr, 0);
        if (bOpen)
            pCursor->SaveSQL();
    } catch (CDBException* e) {
        planheader::ShowCursorError(e, *pCursor);
    }
    // Covers a plain FALSE from Open as well as an exception thrown by it. The slot must go back
    // to null, since a cursor left there would count as open.
    if (!bOpen) {
        delete pCursor;
        pCursor = nullptr;
    }
    return bOpen;
}

void CClusterSetup::FillLevelList(int listNumber)
{
    m_ScopeList.ResetContent();
    CCellCursor* pCursor = m_Cursors[listNumber - 1];
    const int level = LevelOf(listNumber);
    const BOOL bMerch = level > 10;
    const WORD idField = LevelIdField(level);
    const WORD labelField = bMerch ? ScopeField(892, level, kMerchMember) : ScopeField(67, level, ENTITY_LOCATION);
    const WORD nameField = bMerch ? ScopeField(201, level, kMerchMember) : 0;
    const WORD ownField = bMerch ? 0 : ScopeField(level == 4 ? 4 : 1, level, ENTITY_LOCATION);
    try {
        // The cursor is kept between showings and stands at its end after the last fill, so it is
        // moved back to the first row.
        if (!pCursor->IsBOF())
            pCursor->MoveFirst();
        for (; !pCursor->IsEOF(); pCursor->MoveNext()) {
            const CDV* pId = pCursor->GetValue(idField);
            const CDV* pLabel = pCursor->GetValue(labelField);
            // A location row holding -2 in this field is left out; level 4 tests field 4, the
            // other levels field 1. For merchandise ownField is 0 and the test is skipped.
            if (ownField && ScopeNumber(*pCursor, ownField) == -2)
                continue;
            if (!pId || pId->IsNull() || !pLabel || pLabel->IsNull() || !PassesParentFilter(level, *pCursor))
                continue;
            CString label = pLabel->GetString();
            if (bMerch)
                label += " - " + planheader::TextOf(pCursor->GetValue(nameField));
            // The id goes into the item data because selections are collected and restored by id,
            // never by label.
            m_ScopeList.SetItemData(m_ScopeList.AddString(label), static_cast<DWORD_PTR>(planheader::NumberOf(pId)));
        }
    } catch (CDBException* e) {
        AfxMessageBox(e->m_strError, MB_OK);
        e->Delete();
    }
}

// A row passes when, for each higher level with a selection, its ancestor there is among the
// selected ids; a level with nothing selected does not restrict. Location level 3 checks fields 4
// and 5 for levels 1 and 2, and merchandise level 13 checks fields 203 and 204 for levels 11 and
// 12. Levels 1 and 11 have no ancestors, so their rows pass.
BOOL CClusterSetup::PassesParentFilter(int level, const CCellCursor& cursor) const
{
    if (level >= 2 && level <= 4) {
        for (int h = 1; h < level; ++h) {
            const CPtrList& selection = m_Selections[kFirstLocationList + h - 2];
            if (!selection.IsEmpty() && !ScopeHolds(selection, ScopeNumber(cursor, ScopeField(3 + h, level, ENTITY_LOCATION))))
                return FALSE;
        }
        return TRUE;
    }
    if (level >= 12 && level <= 20) {
        for (int h = 11; h < level; ++h) {
            const CPtrList& selection = m_Selections[h - 11];
            if (!selection.IsEmpty() && !ScopeHolds(selection, ScopeNumber(cursor, ScopeField(192 + h, level, kMerchTree))))
                return FALSE;
        }
    }
    return TRUE;
}

// Matches on item data, so the box must be filled first. SetSel sends no LBN_SELCHANGE, so
// restoring a selection does not mark the plan as changed.
void CClusterSetup::ShowSelection(const CPtrList& selection)
{
    for (int i = 0; i < m_ScopeList.GetCount(); ++i)
        if (ScopeHolds(selection, static_cast<long>(m_ScopeList.GetItemData(i))))
            m_ScopeList.SetSel(i, TRUE);
}

void CClusterSetup::OnPlanPeriods() { LoadPeriods(kPlanList, IDC_PLAN_PERIODS); }

void CClusterSetup::OnHistoryPeriods() { LoadPeriods(kHistoryList, IDC_HISTORY_PERIODS); }

void CClusterSetup::LoadPeriods(int listNumber, UINT nRadio)
{
    m_ScopeList.EnableWindow(TRUE);
    m_ScopeList.ResetContent();
    // Plan and history offer the same periods, so both use the cursor in the plan list's slot.
    // Only the selection, taken by listNumber further down, tells them apart.
    CCellCursor*& pCursor = m_Cursors[kPlanList - 1];
    const int table = planheader::TableNo(m_Db, "TSYAPP.PERIOD_LKUP");
    auto field = [table](int appField) { return CFieldIdConv::AppField2MapField(appField, table); };
    if (!pCursor) {
        pCursor = new CCellCursor(m_Db, kScopeCursorLevel);
        CDataDef def(m_Db, table);
        pCursor->SetSQLFields(&def, 0, 0, 0);
        CDV type(DV_TEXT);
        type.SetString(m_PeriodType);
        // Limits the rows to the period type read in OnInitialUpdate. The sort is on the year
        // field first, then on the number within the year.
        pCursor->AddWhere(field(932), &type, 1, 0, 0, 0);
        pCursor->SetSort(field(968), 1);
        pCursor->SetSort(field(967), 1);
        try {
            pCursor->Open(CLorvantiDb::m_CursorType, nullptr, 0);
            pCursor->SaveSQL();
        } catch (CDBException* e) {
            planheader::ShowCursorError(e, *pCursor);
            // Back to null, so that the fill below is skipped, the box stays empty and the next
            // click tries the query again.
            delete pCursor;
            pCursor = nullptr;
        }
    }
    if (pCursor) {
        try {
            if (!pCursor->IsBOF())
                pCursor->MoveFirst();
            for (; !pCursor->IsEOF(); pCursor->MoveNext()) {
                const CDV* pYear = pCursor->GetValue(field(968));
                const CDV* pNumber = pCursor->GetValue(field(967));
                const CString text = CAssInfo::PeriodText(pYear ? pYear->GetFormatedText(FMT_GENERAL, 0) : CString(),
                                                          pNumber ? pNumber->GetFormatedText(FMT_GENERAL, 0) : CString(),
                                                          planheader::TextOf(pCursor->GetValue(field(29))),
                                                          planheader::TextOf(pCursor->GetValue(field(942))));
                m_ScopeList.SetItemData(m_ScopeList.AddString(text),
                                        static_cast<DWORD_PTR>(ScopeNumber(*pCursor, field(960))));
            }
        } catch (CDBException* e) {
            AfxMessageBox(e->m_strError, MB_OK);
            e->Delete();
        }
    }
    ShowSelection(m_Selections[listNumber - 1]);
    UncheckLevelButtons();
    CheckDlgButton(nRadio, BST_CHECKED);
    m_CurrentList = listNumber;
}

void CClusterSetup::EmptySelection(CPtrList& selection)
{
    while (!selection.IsEmpty())
        delete static_cast<long*>(selection.RemoveHead());
}

// Rebuilds the selection from the box, so ids that are not in the box now are dropped. GetSel
// returns a negative LB_ERR on failure, hence the test for above 0. The selection owns the new
// longs until EmptySelection deletes them.
void CClusterSetup::CollectSelection(CPtrList& selection)
{
    EmptySelection(selection);
    for (int i = 0; i < m_ScopeList.GetCount(); ++i)
        if (m_ScopeList.GetSel(i) > 0)
            selection.AddTail(new long(static_cast<long>(m_ScopeList.GetItemData(i))));
}

void CClusterSetup::OnSelchangeScopeList()
{
    if (!m_Doc)
        return;
    // Without a current plan the click is answered with a message only: the selection, the change
    // flags and the document stay as they were.
    if (m_Doc->m_AssortmentId <= 0) {
        AfxMessageBox("You have not selected an assortment.  You must do so before data can be saved.", MB_OK);
        return;
    }
    const int list = m_CurrentList;
    if (list >= 1 && list <= 10) {
        m_bMerchChanged = 1;
        CollectSelection(m_Selections[list - 1]);
        // The deeper lists were filtered by the members chosen here, so their selections no longer
        // hold. A change in list 3 empties lists 4 to 10 and keeps 1 and 2.
        for (int deeper = list + 1; deeper <= 10; ++deeper)
            EmptySelection(m_Selections[deeper - 1]);
    } else if (list == kPlanList || list == kHistoryList) {
        (list == kPlanList ? m_bPlanChanged : m_bHistoryChanged) = 1;
        ReleaseReference(m_Selections[list - 1]);
        CollectSelection(m_Selections[list - 1]);
    } else if (list >= kFirstLocationList && list <= kLists) {
        m_bLocationsChanged = 1;
        // The document may point at the selection of whichever location level it last used, so all
        // of them are released, not just the one being changed.
        for (int other = kFirstLocationList; other <= kLists; ++other)
            ReleaseReference(m_Selections[other - 1]);
        CollectSelection(m_Selections[list - 1]);
        for (int deeper = list + 1; deeper <= kLists; ++deeper)
            EmptySelection(m_Selections[deeper - 1]);
    } else {
        return;
    }
    SetRecordsPrompt();
    if (m_bMerchChanged || m_bPlanChanged || m_bHistoryChanged || m_bLocationsChanged)
        m_Doc->SetDocModifiedFlag(TRUE);
}

// Replaces the selection with the hint's ids. The pointers themselves move, so this view deletes
// them from now on. A null hint leaves the selection empty.
void CClusterSetup::TakeOver(CPtrList& selection, CObject* pHint)
{
    ReleaseReference(selection);
    EmptySelection(selection);
    // The cells move over; the sender frees the emptied list.
    if (auto* pList = reinterpret_cast<CPtrList*>(pHint))
        while (!pList->IsEmpty())
            selection.AddTail(pList->RemoveHead());
}

// Starts the form afresh on location level 1 after selections were brought in from outside. The
// list is filled again so that it shows them, and the change flags and the document's modified
// flag are cleared, as these are not the planner's own changes.
void CClusterSetup::ResetScopeView()
{
    UncheckLevelButtons();
    m_bMerchChanged = m_bHistoryChanged = m_bPlanChanged = m_bLocationsChanged = 0;
    m_PendingView = -1;
    m_bDropMaster = FALSE;
    m_DropLevelsAbove = 0;
    CheckDlgButton(IDC_LOCATION_1, BST_CHECKED);
    OnLocationLevel1();
    m_Doc->SetDocModifiedFlag(FALSE);
}

// The hint number picks the selection: 1 to 4 are location levels and 11 to 20 merchandise levels,
// so hint 13 goes to m_Selections[2], the list that LevelOf maps to level 13. A hint with no
// branch here, such as the plain 0, only renews the access state and keeps what is on screen.
void CClusterSetup::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint)
{
    if (!m_bInitialised || !m_Doc)
        return;
    CWaitCursor wait;
    CFormView::OnUpdate(pSender, lHint, pHint);
    BOOL bReset = TRUE;
    if (lHint >= 1 && lHint <= 4) {
        TakeOver(m_Selections[kFirstLocationList + lHint - 2], pHint);
    } else if (lHint >= 11 && lHint <= 20) {
        TakeOver(m_Selections[lHint - 11], pHint);
        m_Doc->ClearCatList();
    } else if (lHint == HINT_ASSORT_PLAN_PERIODS || lHint == HINT_ASSORT_HISTORY_PERIODS) {
        TakeOver(m_Selections[lHint == HINT_ASSORT_PLAN_PERIODS ? kPlanList - 1 : kHistoryList - 1], pHint);
    } else if (lHint == HINT_ASSORT_CLEARED) {
        for (CPtrList& selection : m_Selections)
            EmptySelection(selection);
        if (m_Doc->m_pCategoryList)
            FreeIdTextList(m_Doc->m_pCategoryList);
    } else if (lHint == HINT_ASSORT_SELECTED) {
        // The plan list has its headers now: the views among them are offered.
        if (!m_Doc->m_bCluster)
            FillBusinessViews();
        // Must follow the refill, since it looks for the document's cluster id among the entries
        // of the box.
        RestoreBusinessView();
    } else if (lHint == 1023) {
        // Unlike the other hints, this one adds to a selection instead of replacing it, at the
        // deepest level offered: a depth of 6 means m_Selections[5]. The form is not reset, so
        // pending change flags survive.
        if (auto* pList = reinterpret_cast<CPtrList*>(pHint))
            while (!pList->IsEmpty())
                m_Selections[m_Doc->m_MerchLevel - 1].AddTail(pList->RemoveHead());
        OnMerchLevel1();
        bReset = FALSE;
    } else {
        bReset = FALSE;
    }
    ApplyAccess();
    if (bReset)
        ResetScopeView();
}

void CClusterSetup::OnClusterSelection()
{
    if (!m_Doc)
        return;
    // A business view and master sets exclude each other, so the planner must agree to give up the
    // view first. Any answer but Yes leaves everything as it was.
    if (m_BusinessViews.GetCurSel() >= 0) {
        const CString question = CString("You have a Cluster Business View selected.  ") +
                                 "You cannot set this if you wish to select " +
                                 "Cluster Master Sets.  Do you want to continue?";
        if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
        m_ScopeList.EnableWindow(TRUE);
        m_BusinessViews.SetCurSel(-1);
    }
    // The dialog object has to outlive DoModal, because its store cursor and id list are read
    // below; it is deleted at the end of the method.
    auto* pDialog = new CClusterSelection(m_Db, m_Doc, this);
    if (pDialog->DoModal() == IDOK) {
        // The chosen stores replace the location scope at each level, so the old ids go first, and
        // the document's pointers to them before that.
        for (int list = kFirstLocationList; list <= kLists; ++list) {
            ReleaseReference(m_Selections[list - 1]);
            EmptySelection(m_Selections[list - 1]);
        }
        m_bLocationsChanged = 1;
        m_Doc->SetDocModifiedFlag(TRUE);
        CCellCursor* pStores = pDialog->m_pStoreCursor;
        if (pStores && pStores->IsOpen() && pDialog->m_pStoreIds) {
            auto store = [](int appField) { return ScopeField(appField, HL_STORE, ENTITY_LOCATION); };
            try {
                for (POSITION pos = pDialog->m_pStoreIds->GetHeadPosition(); pos;) {
                    const long id = *static_cast<const long*>(pDialog->m_pStoreIds->GetNext(pos));
                    // The ids need not come in the cursor's order, so the search starts from the
                    // first row for each store. A store the cursor does not hold is skipped.
                    pStores->MoveFirst();
                    while (!pStores->IsEOF() && ScopeNumber(*pStores, store(1)) != id)
                        pStores->MoveNext();
                    if (pStores->IsEOF())
                        continue;
                    // A store's row names its ancestors at levels 1 to 3 in fields 4, 5 and 6 and
                    // the store itself in field 1. Each id is added once per level, so two stores
                    // under the same level 1 member leave one entry there and two at level 4.
                    const int fields[4] = {4, 5, 6, 1};
                    for (int level = 1; level <= 4; ++level) {
                        const long member = ScopeNumber(*pStores, store(fields[level - 1]));
                        CPtrList& selection = m_Selections[kFirstLocationList + level - 2];
                        if (!ScopeHolds(selection, member))
                            selection.AddTail(new long(member));
                    }
                }
            } catch (CDBException* e) {
                AfxMessageBox(e->m_strError, MB_OK);
                e->Delete();
            }
        }
    }
    // Runs after a cancel too. The list is filled again from level 1, which shows the new
    // selection if one was made.
    for (UINT id : {kLocationRadios[1], kLocationRadios[2], kLocationRadios[3]})
        CheckDlgButton(id, BST_UNCHECKED);
    CheckDlgButton(IDC_LOCATION_1, BST_CHECKED);
    OnLocationLevel1();
    delete pDialog;
}
