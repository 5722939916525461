#include "managers/POGView.h"

#include "PlancoreModule.h"
#include "lifecycle/PogMaster.h"
#include "autofront/ViewRecords.h"
#include "managers/PogListGrid.h"
#include "shell/DbWinApp.h"
#include "shell/MainFrame.h"
#include "shell/RivletApp.h"
#include "shell/SmallDialogs.h"

#include "dialogs/PublishDlg.h"

#include "Cube.h"
#include "CubeCell.h"
#include "CubeDoc.h"
#include "EntityBits.h"
#include "Request.h"

#include "AppOptions.h"
#include "DV.h"

#include "FieldIdConv.h"

#include "Preference.h"
#include "TsyLogon.h"

#include "GXRange.h"

#include <iterator>

namespace {
const UINT kPlanogramManager = 114;
const UINT kBptManager = 116;
const UINT kFixtureAssemblyManager = 52031;
const UINT kPlanogramWord = 55160;
const UINT kBptWord = 55161;
// New, Open, Print, Copy, Delete, Analyze, Assign, Approve, Group, Distribute.
const UINT kPlanogramButtons[] = {6381, 6382, 6388, 6387, 6389, 6385, 6383, 6384, 6386, 6391};
// New, Open, Print, Copy, Delete, Group.
const UINT kFixtureButtons[] = {6381, 6382, 6388, 6387, 6389, 6386};
const UINT kManagerBarBitmap = 463;
// Find, Sort, Field Selection, Filter, Highlight Editor, Add New, Redraw, Print, Print
// Preview, Copy, Paste.
const UINT kManagerBarButtons[] = {32798, 109, 32858, 32906, 32896, ID_SEPARATOR, 32978, ID_SEPARATOR,
                                   32940, ID_SEPARATOR, 57607, 57609, ID_SEPARATOR, 57634, 57637};

enum : UINT {
    kOpen = 33049,
    kPrint = 33046,
    kCopy = 33050,
    kIncludeProducts = 33055,
    kIncludeAssignments = 33056,
    kDelete = 33052,
    kGroup = 33051,
    kAssign = 33053,
    kApprove = 33054,
    kDistribute = 33063,
    kDefineFixtureType = 33071,
    kViewFinancials = 33047,
    kGenerateFinancials = 33048,
};

}  // namespace

IMPLEMENT_DYNCREATE(CPOGView, CPogBaseView)

BEGIN_MESSAGE_MAP(CPOGView, CPogBaseView)
    ON_WM_CREATE()
    ON_COMMAND(6301, OnAddNewPog)
    ON_COMMAND(6302, OnOpenPog)
    ON_COMMAND(6303, OnPrintPogs)
    ON_COMMAND(6304, OnCopyPog)
    ON_COMMAND(6305, OnDeleteCommand)
    ON_COMMAND(kDelete, OnDeleteCommand)
    ON_COMMAND(6306, OnViewFinancials)
    ON_COMMAND(6307, OnAssignPog)
    ON_COMMAND(6309, OnGroupPogs)
    ON_COMMAND(kGroup, OnGroupPogs)
    ON_COMMAND(kDefineFixtureType, OnDefineFixtureType)
    ON_COMMAND(6308, OnOpenPogAssignments)
    ON_COMMAND(kApprove, OnOpenPogAssignments)
    ON_COMMAND(6310, OnDistribute)
    ON_COMMAND(kDistribute, OnDistribute)
    ON_COMMAND(kIncludeProducts, OnIncludeProducts)
    ON_COMMAND(32858, OnFieldSelection)
END_MESSAGE_MAP()

CPOGView::CPOGView() = default;

CPOGView::~CPOGView() = default;

int CPOGView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // The caption follows the mode (SetTitle); the constructors set the mode.
    return CreateWithBars(lpCreateStruct, kManagerBarBitmap, kManagerBarButtons,
                          static_cast<int>(std::size(kManagerBarButtons)), 0);
}

void CPOGView::OnInitialUpdate()
{
    // The list base reads the records of the mode's layout (the BPT and maintenance lists
    // keep records of their own).
    CPogBaseView::OnInitialUpdate();
    SetTitle();
    if (!m_bBptMode && !m_bFixtureTypeMode) {
        SetCommandButtons(kPlanogramButtons, static_cast<int>(std::size(kPlanogramButtons)));
        // A hosted logon does not distribute.
        if (CTsyLogon::IsASPApp())
            if (CWnd* pDistribute = GetCommandButton(9))
                pDistribute->ShowWindow(SW_HIDE);
    }
    if (!m_bBptMode && !m_bMaintenanceMode)
        UpdateCommandButtons();
    LoadFrameBarState(GetBarStateKey());
}

void CPOGView::OnClose()
{
    SaveFrameBarState(GetBarStateKey());
    CPogBaseView::OnClose();
}

DWORD CPOGView::GetFieldListEntities() const
{
    if (m_bBptMode)
        return 0x4000003;
    return m_bFixtureTypeMode ? 3 : 35;
}

int CPOGView::GetCfgMgrViewType() const
{
    if (m_bBptMode)
        return 67;
    return m_bFixtureTypeMode ? 77 : 52;
}

void CPOGView::SetTitle()
{
    const UINT title = m_bBptMode ? kBptManager : m_bFixtureTypeMode ? kFixtureAssemblyManager : kPlanogramManager;
    SetFrameTitle(title);
    if (m_pToolBar && m_pToolBar->m_hWnd)
        m_pToolBar->SetWindowText(ResourceText(title));
}

LPCTSTR CPOGView::GetBarStateKey() const
{
    if (m_bBptMode)
        return "BptViewToolbars";
    return m_bFixtureTypeMode ? "FAviewToolbars" : "PogViewToolbars";
}

std::vector<ROWCOL> CPOGView::GetSelectedRecords() const { return SelectedRecordLines(*this); }

bool CPOGView::CanDeleteOne(long pogId) const
{
    CPogMaster master;
    return !master.IsApproved(pogId) && !master.IsReadOnly(pogId) &&
           CPreference::GetSetting("POG_DELETE_ALLOWED", 1) != 0;
}

void CPOGView::UpdateCommandButtons()
{
    std::vector<bool> states(kMaxButtons, false);
    const std::vector<ROWCOL> selected = GetSelectedRecords();
    const size_t count = selected.size();
    states[0] = true;
    if (count == 1 && IsSummaryLine(selected.front())) {
        EnableCommandButtons(*this, states);
        return;
    }
    const bool single = count == 1;  // a record line with its record
    const bool any = count > 0;
    if (m_bReadOnly) {
        states[0] = false;
        states[1] = single;
        states[2] = any;
        states[5] = single;
        EnableCommandButtons(*this, states);
        return;
    }
    states[1] = states[3] = states[5] = states[6] = states[9] = single;
    states[2] = states[8] = any;
    CPogMaster master;
    states[7] = single && master.IsAvailable(GetPogId(selected.front()));
    states[4] = count > 1 || (single && CanDeleteOne(GetPogId(selected.front())));
    EnableCommandButtons(*this, states);
}

CString CPOGView::MenuText(UINT id, LPCTSTR fallback, bool dots) const
{
    CString text;
    if (!text.LoadString(id))
        return fallback;
    text = CommandTipText(id, fallback);
    if (dots)
        text += "...";
    if (m_bBptMode) {
        text.Replace(ResourceText(kPlanogramWord), ResourceText(kBptWord));
    } else if (m_bFixtureTypeMode) {
        text.Replace(id == kPrint || id == kGroup ? "Planograms" : "Planogram", "Fixture Assembly");
    }
    return text;
}

bool CPOGView::BuildContextMenu(CMenu& menu)
{
    const std::vector<ROWCOL> selected = GetSelectedRecords();
    if (selected.empty() || m_level != HL_SECTION || IsSummaryLine(selected.front()))
        return false;
    const bool several = selected.size() > 1;
    const bool readOnly = m_bReadOnly != FALSE;
    const bool planogramMode = !m_bBptMode && !m_bFixtureTypeMode;
    const bool fixtureMode = m_bFixtureTypeMode != 0;
    if (!menu.CreatePopupMenu())
        return false;
    auto item = [&menu](UINT flags, UINT id, const CString& text) { menu.AppendMenu(MF_STRING | flags, id, text); };
    auto separator = [&menu] { menu.AppendMenu(MF_SEPARATOR); };

    item(MenuItemGrayed(several), kOpen, MenuText(kOpen, "Open..."));
    item(MF_ENABLED, kPrint, MenuText(kPrint, "Print Planograms..."));
    if (!fixtureMode)
        separator();
    item(MenuItemGrayed(several || readOnly), kCopy, MenuText(kCopy, "Copy..."));
    if (planogramMode) {
        item(MenuItemGrayed(readOnly) | (m_bIncludeProducts ? MF_CHECKED : MF_UNCHECKED), kIncludeProducts,
             MenuText(kIncludeProducts, "Include Products when copying", false));
        item(MenuItemGrayed(readOnly) | (CAppOptions::IncludeAssignmentsOn() ? MF_CHECKED : MF_UNCHECKED), kIncludeAssignments,
             MenuText(kIncludeAssignments, "Include Assignments when copying", false));
    }
    if (!fixtureMode)
        separator();
    bool deleteGrayed = readOnly;
    if (planogramMode && !several && !deleteGrayed)
        deleteGrayed = !CanDeleteOne(GetPogId(selected.front()));
    item(MenuItemGrayed(deleteGrayed), kDelete, MenuText(kDelete, "Delete..."));
    if (!fixtureMode)
        separator();
    item(MenuItemGrayed(readOnly), kGroup, MenuText(kGroup, "Group..."));
    if (m_bBptMode)
        separator();
    if (!fixtureMode) {
        CPogMaster master;
        if (m_bBptMode) {
            item(MF_ENABLED, kAssign, ResourceText(55162));
            item(MF_ENABLED, kApprove, ResourceText(55164));
            item(MF_ENABLED, kDistribute, ResourceText(55166));
        } else {
            item(MenuItemGrayed(several || readOnly), kAssign, MenuText(kAssign, "Assign..."));
            const bool approveGrayed = several || readOnly || !master.IsAvailable(GetPogId(selected.front()));
            item(MenuItemGrayed(approveGrayed), kApprove, MenuText(kApprove, "Approve..."));
            item(MenuItemGrayed(several), kDistribute, MenuText(kDistribute, ResourceText(55165)));
        }
    }
    if (planogramMode) {
        if (CPreference::GetSetting("DEFINE_FIXTURE_TYPE_ALLOWED", 0) != 0)
            item(MenuItemGrayed(readOnly), kDefineFixtureType, MenuText(kDefineFixtureType, "Define as Fixture Type", false));
        separator();
        item(MenuItemGrayed(several), kViewFinancials, MenuText(kViewFinancials, "View Financials..."));
        item(MenuItemGrayed(readOnly), kGenerateFinancials, MenuText(kGenerateFinancials, "Generate Financials..."));
    }
    return true;
}

BOOL CPOGView::OnRButtonClickedRowCol(ROWCOL nRow, ROWCOL nCol, UINT, CPoint pt)
{
    ShowRecordMenu(
        *this, nRow, nCol, pt, [this](CMenu& menu) { return BuildContextMenu(menu); }, [this] { UpdateCommandButtons(); });
    return TRUE;
}

void CPOGView::OnOpenPogAssignments()
{
    auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp());
    if (!pApp)
        return;
    if (!SaveBeforeApproving())
        return;
    const std::vector<ROWCOL> selected = GetSelectedRecords();
    if (selected.size() != 1 || IsSummaryLine(selected.front()))
        return;
    const long pogId = GetPogId(selected.front());
    CPogMaster master;
    if (!master.IsAvailable(pogId))
        return;
    CCubeDoc* pGlobal = pApp->GetGlobalDocument();
    CString key;
    key.Format("%ld", pogId);
    const CCubeCell* pCell = pGlobal ? pGlobal->GetCell(HL_SECTION, ENTITY_LOCATION, key, 1) : nullptr;
    if (pCell)
        pApp->OnDbDocOpen(pCell, DBDOC_POG_ASSIGN, HL_NONE, 0, nullptr);
}

void CPOGView::OnDistribute()
{
    // Also by the command's id, whose button a hosted logon does not show.
    if (CTsyLogon::IsASPApp() || !m_pGrid || !m_pGrid->m_hWnd)
        return;
    ROWCOL row = 0;
    ROWCOL col = 0;
    if (!m_pGrid->GetCurrentCell(row, col) || row == 0 || IsSummaryLine(row))
        return;
    CPublishDlg dlg(nullptr);
    dlg.m_nLevel = HL_SECTION;
    dlg.m_lLocationId = GetPogId(row);
    dlg.m_strLocationName = GetPogName(row);
    if (dlg.DoModal() == IDOK)
        dlg.Printviews();
}

void CPOGView::OnIncludeProducts() { m_bIncludeProducts = !m_bIncludeProducts; }

IMPLEMENT_DYNCREATE(CFixtAssembView, CPOGView)

BEGIN_MESSAGE_MAP(CFixtAssembView, CPOGView)
    ON_COMMAND(6306, OnGroupPogs)
    ON_COMMAND(6304, OnCopyFixtureAssembly)
    ON_COMMAND(kCopy, OnCopyFixtureAssembly)
END_MESSAGE_MAP()

CFixtAssembView::CFixtAssembView() { m_bFixtureTypeMode = 1; }

CFixtAssembView::~CFixtAssembView() = default;

CString CFixtAssembView::GetPogTypeCondition() const { return "='F'"; }

void CFixtAssembView::OnInitialUpdate()
{
    CPOGView::OnInitialUpdate();
    SetCommandButtons(kFixtureButtons, static_cast<int>(std::size(kFixtureButtons)));
    UpdateCommandButtons();
}

void CFixtAssembView::UpdateCommandButtons()
{
    const std::vector<ROWCOL> selected = GetSelectedRecords();
    std::vector<bool> states(kMaxButtons, false);
    states[0] = true;
    if (selected.size() == 1 && !IsSummaryLine(selected.front())) {
        for (size_t i = 1; i < 6; ++i)
            states[i] = true;
    } else if (selected.size() > 1) {
        states[2] = states[4] = states[5] = true;
    }
    EnableCommandButtons(*this, states);
}

void CFixtAssembView::OnClose()
{
    SaveFrameBarState("FAviewToolbars");
    CPogBaseView::OnClose();
}

void CFixtAssembView::OnCopyFixtureAssembly()
{
    const std::vector<ROWCOL> selected = GetSelectedRecords();
    if (selected.size() != 1 || IsSummaryLine(selected.front()))
        return;
    auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp());
    CCubeDoc* pDoc = pApp ? pApp->GetGlobalDocument() : nullptr;
    CCube* pCube = pDoc ? pDoc->GetCube(HL_SECTION) : nullptr;
    if (!pCube)
        return;
    CString key;
    key.Format("%d", static_cast<int>(GetPogId(selected.front())));
    // The wait window deletes itself when it is destroyed.
    auto* pWait = new CWaitDialog("Copying Fixture Assembly records.  Please Wait...");
    const CCubeCell* pSource = pCube->LoadMasterCell(ENTITY_LOCATION, key, static_cast<KEYSEARCH>(0));
    pDoc->SetCurrentPogKey(key);
    CCubeCell* pNew = pSource ? CopyFixtureAssembly(pSource) : nullptr;
    const long newId = pNew ? pNew->GetLongValue(1) : 0;
    if (::IsWindow(pWait->m_hWnd))
        pWait->DestroyWindow();
    if (newId <= 0)
        return;
    // The cell alone would leave the copied fixtures and sub-fixtures unwritten.
    SaveCellWithChildren(pNew);
    OnViewRefresh();
    UpdateCommandButtons();
    pApp->LoadPlanogram(newId, 0, TSWA_FIXT_ASSEMB_LAYOUT);
}

CCubeCell* CFixtAssembView::CopyFixtureAssembly(const CCubeCell* pSource)
{
    auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp());
    CCubeDoc* pDoc = pApp ? pApp->GetGlobalDocument() : nullptr;
    if (!pDoc || !pSource)
        return nullptr;
    // The section copy: the cell with its fixtures and sub-fixtures, of no store.
    CCubeCell* pNew = CMainFrame::AddObject(pSource, 0);
    if (!pNew)
        return nullptr;
    const long id = pNew->GetLongValue(1);
    CDV kind(DV_TEXT);
    kind.SetString("F");
    CDV assembly(DV_LONG);
    assembly.SetNum(id);
    CRequest request(pDoc);
    const int item = request.AppendChangeItem(pNew);
    if (item >= 0)
        request.SetNewValue(item, CFieldIdConv::AppField2MapField(903, pNew->GetHierarchyLevel(), ENTITY_LOCATION), &kind);
    auto pointAtAssembly = [&request, &assembly](const CCubeCell* pChild) {
        const int childItem = request.AppendChangeItem(pChild);
        if (childItem >= 0)
            request.SetNewValue(childItem,
                                CFieldIdConv::AppField2MapField(164, pChild->GetHierarchyLevel(), ENTITY_LOCATION),
                                &assembly);
    };
    POSITION pos = nullptr;
    for (CRelative* pChild = pNew->GetFirstChild(pos); pChild; pChild = pNew->GetNextChild(pos)) {
        const auto* pFixture = dynamic_cast<const CCubeCell*>(pChild);
        if (!pFixture)
            continue;
        pointAtAssembly(pFixture);
        if (pFixture->GetHierarchyLevel() != HL_FIXTURE)
            continue;
        POSITION inner = nullptr;
        for (CRelative* pSub = pFixture->GetFirstChild(inner); pSub; pSub = pFixture->GetNextChild(inner))
            if (const auto* pSubFixture = dynamic_cast<const CCubeCell*>(pSub))
                pointAtAssembly(pSubFixture);
    }
    if (request.GetCount())
        pDoc->RequestApply(request);
    return pNew;
}
