/*
 * Edits one axis of a plan's store clustering: number of groups, break type, location level, KPI,
 * heading and the grid of groups. Two instances sit side by side, X on the left and Y on the
 * right, and each keeps its settings in the document's axis structure, where the other pane and
 * the store list find them. LoadAxis fills the controls from the plan record, the handlers flag
 * what changed, ValidateAxes copies the controls into the axis structure and SaveAxis writes
 * record and groups back. A command runs through both panes by view hints: the first computes its
 * axis and passes the command on, the second computes its own and then calls the frame.
 */
#include "cluster/AssortmentAxis.h"

#include "ClusterSplitterFrame.h"
#include "cluster/Store.h"
#include "workflow/PlanHeader.h"
#include "workflow/TsyDlgGrid.h"

#include "CellCursor.h"
#include "CubeCell.h"
#include "EntityBits.h"

#include "DV.h"
#include "Data.h"
#include "DataDef.h"
#include "DataSaver.h"
#include "IdGen.h"
#include "LorvantiDb.h"

#include "FieldIdConv.h"
#include "Hierarchy.h"
#include "MapField.h"
#include "SchemaMapping.h"

#include "NumericEditControl.h"

#include "afxdb.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

IMPLEMENT_DYNCREATE(CAssortmentAxis, CFormView)

namespace {

// Used only for the history fields that the store level adds to the KPI list.
const HL_TYPE kAxisFormMarketLevel = static_cast<HL_TYPE>(1);
const UINT kChartCommand = 50038;
const char* const kAxisProfile = "CLUSTER_ANALYZER";

// Column 1 "Max Value", 2 "Group Names", 3 "% Of Avg".
const ROWCOL kMaxValueCol = 1;
// SaveGroups stores this column as field 29 of the group row and kPercentCol as field 965; the
// hidden kMaxValueCol goes to field 919.
const ROWCOL kNameCol = 2;
const ROWCOL kPercentCol = 3;

// Gives 0 for a field the table does not map; GroupsCursor relies on that to refuse an incomplete
// schema.
WORD AxisGroupsField(int appField, int table) { return CFieldIdConv::AppField2MapField(appField, table); }

// The plan record's fields of the two axes: X, Y.
struct AxisRecordFields {
    // Application field numbers, not map field ids: each goes through planheader::Field before it
    // is used on the record.
    int breakType, groups, deviation, locationId, level, kpi, heading;
};
// The same member means the same setting on either axis, so LoadAxis and SaveAxis pick a set once
// and share the rest. The group count, for example, is 947 for X and 950 for Y.
const AxisRecordFields kXFields = {946, 947, 948, 952, 953, 956, 969};
const AxisRecordFields kYFields = {949, 950, 951, 954, 955, 957, 970};

}  // namespace

// The range entry for the level buttons runs from IDC_LEVEL5 to IDC_LEVEL4, so IDC_LEVEL4 must
// keep the highest id of the four and no other button may get an id in between. The KPI list and
// the location box share one handler, which looks at both selections.
BEGIN_MESSAGE_MAP(CAssortmentAxis, CFormView)
    ON_EN_KILLFOCUS(CAssortmentAxis::IDC_GROUPS, OnChangeNumberOfGroups)
    ON_BN_CLICKED(CAssortmentAxis::IDC_DEVIATION, OnStandardDeviation)
    ON_BN_CLICKED(CAssortmentAxis::IDC_EVEN, OnEvenGroups)
    ON_BN_CLICKED(CAssortmentAxis::IDC_PERCENT, OnPercentOfAverage)
    ON_CONTROL_RANGE(BN_CLICKED, CAssortmentAxis::IDC_LEVEL5, CAssortmentAxis::IDC_LEVEL4, OnLocationLevel)
    ON_LBN_SELCHANGE(CAssortmentAxis::IDC_KPI_LIST, OnKpiSelChange)
    ON_CBN_SELCHANGE(CAssortmentAxis::IDC_LOCATION, OnKpiSelChange)
    ON_EN_CHANGE(CAssortmentAxis::IDC_HEADING, OnGridHeadingChange)
    ON_COMMAND(811, OnClusterEditor)
    ON_COMMAND(812, OnClusterAnalysis)
    ON_COMMAND(6104, OnNext)
    ON_MESSAGE(WM_DLGGRID_VALIDATE, OnGroupCellChanged)
    ON_UPDATE_COMMAND_UI(kChartCommand, OnUpdateChart)
END_MESSAGE_MAP()

CAssortmentAxis::CAssortmentAxis() : CFormView(IDD) {}

// Takes back the pointers that InitAxisForm and ValidateAxes put into the axis structure, but only
// if they still point to this pane, so that a newer pane's registration survives the end of an
// older one.
CAssortmentAxis::~CAssortmentAxis()
{
    if (m_pDoc) {
        if (Axis().pGroupsGrid == m_pGrid)
            Axis().pGroupsGrid = nullptr;
        if (Axis().pGroupCells == this)
            Axis().pGroupCells = nullptr;
    }
    if (m_pGroupsCursor) {
        if (m_pGroupsCursor->IsOpen())
            m_pGroupsCursor->Close();
        delete m_pGroupsCursor;
    }
}

void CAssortmentAxis::DoDataExchange(CDataExchange* pDX)
{
    CFormView::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_KPI_LIST, m_KpiList);
    DDX_Control(pDX, IDC_LOCATION, m_LocationCombo);
}

// Null when the parent is another kind of frame; callers test for it.
CClusterSplitterFrame* CAssortmentAxis::Frame() const
{
    return dynamic_cast<CClusterSplitterFrame*>(GetParentFrame());
}

// Filling the controls while the pane loads runs the same handlers as the user's edits. The
// m_bInitialised test keeps that from marking the plan as changed.
void CAssortmentAxis::MarkModified()
{
    if (m_bInitialised && m_pDoc)
        m_pDoc->SetDocModifiedFlag(TRUE);
}

// The name can be empty for a level; OnInitialUpdate then shows a numbered caption and disables
// that level's button.
CString CAssortmentAxis::LevelName(int level) const
{
    CString name;
    CHierarchy(CHierarchy::Location).GetName(static_cast<HL_TYPE>(level), name);
    return name;
}

void CAssortmentAxis::OnInitialUpdate()
{
    m_pDoc = dynamic_cast<CAssortmentDoc*>(GetDocument());
    m_pDb = m_pDoc ? m_pDoc->GetDb() : nullptr;
    // The left pane of the clustering step is the X axis, the right one the Y axis.
    auto* pSplitter = dynamic_cast<CSplitterWnd*>(GetParent());
    // Decided before anything is loaded, because it selects the axis structure, the record fields
    // and the profile keys. Outside a splitter the pane counts as the X axis.
    m_bXAxis = !pSplitter || pSplitter->GetPane(0, 0) == this;
    // The base call runs DoDataExchange, which attaches m_KpiList and m_LocationCombo.
    // InitAxisForm fills both, so it has to come later.
    CFormView::OnInitialUpdate();
    // Only a permanent object can be cast to the real grid class. If the control is not such a
    // grid, m_pGrid is null, which is why the grid code tests it.
    m_pGrid = dynamic_cast<CTsyDlgGrid*>(CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, IDC_GRID)));
    if (!m_pDoc)
        return;
    SetDlgItemText(IDC_DEV_PERCENT, "");
    SetDlgItemText(IDC_TITLE, m_bXAxis ? "X AXIS" : "Y AXIS");
    SetDlgItemText(IDC_LEVEL4, LevelName(4) + " Data");
    const UINT radios[] = {IDC_LEVEL5, IDC_LEVEL6, IDC_LEVEL7};
    for (int level = 5; level <= 7; ++level) {
        const CString name = LevelName(level);
        CString caption;
        if (name.IsEmpty())
            caption.Format("Level %d Location Data", level);
        else
            caption = name + " Location Data";
        SetDlgItemText(radios[level - 5], caption);
        if (CWnd* pRadio = GetDlgItem(radios[level - 5]))
            pRadio->EnableWindow(!name.IsEmpty());
    }
    if (CWnd* p = GetDlgItem(IDC_DEV_PERCENT))
        p->EnableWindow(FALSE);
    if (CWnd* p = GetDlgItem(IDC_DEVIATION))
        p->EnableWindow(FALSE);
    InitAxisForm();
    // The handlers that LoadAxis calls set these flags, so they are cleared after loading.
    // m_bInitialised is set last: until then there are no questions, no warnings and no change
    // marks.
    m_bModified = m_bResort = m_bReload = 0;
    m_bInitialised = 1;
    // A nonzero access flag disables every direct child window, so the settings can be seen but
    // not edited.
    if (m_pDoc->GetAccessFlag())
        for (CWnd* pChild = GetWindow(GW_CHILD); pChild; pChild = pChild->GetNextWindow())
            pChild->EnableWindow(FALSE);
}

// Hints 1014 to 1016 come from RunCommand in the other pane, which has just computed its axis.
// Setting m_bDeferred first tells this pane's RunCommand that it is the second one and must call
// the frame instead of sending the hint back. Without it the two panes would go on handing the
// command to each other.
void CAssortmentAxis::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint)
{
    CFormView::OnUpdate(pSender, lHint, pHint);
    switch (lHint) {
    case 1014: m_bDeferred = 1; OnClusterEditor(); break;
    case 1015: m_bDeferred = 1; OnClusterAnalysis(); break;
    case 1016: m_bDeferred = 1; OnNext(); break;
    case 1021:
        InitAxisForm();
        // Set after InitAxisForm, which clears the first two. All three are needed for the next
        // command to read the stores again and to sort and group them.
        m_bModified = m_bResort = m_bReload = 1;
        break;
    default: break;
    }
}

// Puts the pane back to the state of the plan record. It runs once when the pane opens and again
// on hint 1021, so it must clear what an earlier load left in the buttons and the grid.
void CAssortmentAxis::InitAxisForm()
{
    if (m_pDoc->m_pStoreList)
        m_pDoc->m_pStoreList->ReleaseStoreCells("S");
    if (m_bInitialised)
        for (UINT id : {IDC_DEVIATION, IDC_EVEN, IDC_PERCENT})
            CheckDlgButton(id, BST_UNCHECKED);
    if (m_pGrid) {
        // LockReadOnly returns the previous state, which is put back after the writes. Code here
        // that changes grid cells follows the same pattern.
        BOOL bLock = m_pGrid->LockReadOnly(FALSE);
        m_pGrid->SetRowCount(0);
        m_pGrid->SetColCount(3);
        CStringArray titles;
        titles.Add("Max Value");
        titles.Add("Group Names");
        titles.Add("% Of Avg");
        m_pGrid->SetColumnTitles(titles);
        CWordArray widths;
        for (WORD w : {3, 0, 25, 18})
            widths.Add(w);
        m_pGrid->SetColumnWidths(widths);
        m_pGrid->SetColWidth(kNameCol, kNameCol, 180);
        m_pGrid->SetColWidth(kPercentCol, kPercentCol, 70);
        // The column is hidden, not dropped: SetMaxValueText and LoadAxis write to it, and
        // SaveGroups stores its text with the group.
        m_pGrid->HideCols(kMaxValueCol, kMaxValueCol);
        m_pGrid->SetDefaultRowHeight(15);
        m_pGrid->GetParam()->EnableTrackRowHeight(0);
        m_pGrid->LockReadOnly(bLock);
    }
    Axis().pGroupsGrid = m_pGrid;
    Axis().pGroupCells = this;
    LoadAxis();
    // During the first load this runs silently and only copies the loaded controls into the axis
    // structure.
    ValidateAxes();
    m_bModified = m_bResort = 0;
}

// Fills the controls from the plan record. Where the record has no value for the group count,
// break type, level or KPI, the user's profile is asked, then a fixed default is used. Nothing is
// loaded if one of the axis's fields is unmapped or the plan has no record.
void CAssortmentAxis::LoadAxis()
{
    CCubeCell* pRecord = m_pDoc->FindAssortmentRecord();
    const AxisRecordFields& f = m_bXAxis ? kXFields : kYFields;
    for (int app : {f.breakType, f.groups, f.deviation, f.locationId, f.level, f.kpi, f.heading})
        if (!planheader::Field(app))
            return;
    if (!pRecord)
        return;
    CWinApp* pApp = AfxGetApp();
    // Order of preference: record, profile, default. A plan without a stored group count on a
    // machine without an XGROUPS entry gets "3", hence three grid rows.
    auto recordText = [&](int app, LPCTSTR key, LPCTSTR def) {
        CDV value;
        if (pRecord->GetValue(planheader::Field(app), &value) && !value.IsNull())
            return value.GetString();
        return pApp ? pApp->GetProfileString(kAxisProfile, key, def) : CString(def);
    };
    // The X key serves both axes for the number of groups.
    const CString groups = recordText(f.groups, "XGROUPS", "3");
    SetDlgItemText(IDC_GROUPS, groups);
    // InitAxisForm has emptied the grid, and ApplyNumberOfGroups returns early when the count
    // equals the one already in the axis structure. On a reload with 3 groups before and after,
    // this is the call that brings the three rows back.
    if (m_pGrid) {
        BOOL bLock = m_pGrid->LockReadOnly(FALSE);
        m_pGrid->SetRowCount(static_cast<ROWCOL>(std::max(0, std::atoi(groups))));
        m_pGrid->LockReadOnly(bLock);
    }
    ApplyNumberOfGroups();

    // The button is checked before its handler is called, because BreakTypeChosen reads the button
    // to decide which edit boxes to enable.
    const CString breakType = recordText(f.breakType, m_bXAxis ? "XBREAKTYPE" : "YBREAKTYPE", "P");
    if (breakType == "D") {
        CheckDlgButton(IDC_DEVIATION, BST_CHECKED);
        OnStandardDeviation();
    } else if (breakType == "G") {
        CheckDlgButton(IDC_EVEN, BST_CHECKED);
        OnEvenGroups();
    } else if (breakType == "P") {
        CheckDlgButton(IDC_PERCENT, BST_CHECKED);
        OnPercentOfAverage();
    }
    m_BreakType = breakType;

    SetDlgItemText(IDC_HEADING, planheader::CellText(pRecord, planheader::Field(f.heading)));
    CDV deviation;
    if (pRecord->GetValue(planheader::Field(f.deviation), &deviation) && !deviation.IsNull()) {
        double d = 0;
        deviation.GetNum(&d);
        CString text;
        text.Format("%3.2f", d);
        SetDlgItemText(IDC_DEV_PERCENT, text);
    }
    // The defaults differ by axis, 4 for X and 5 for Y, in keeping with the rule in
    // OnLocationLevel that one axis must be at level 4.
    const int level = std::atoi(recordText(f.level, m_bXAxis ? "XLEVEL" : "YLEVEL", m_bXAxis ? "4" : "5"));
    const long locationId = planheader::CellNumber(pRecord, planheader::Field(f.locationId));
    Axis().LevelEntryId = locationId;
    const UINT radios[] = {IDC_LEVEL4, IDC_LEVEL5, IDC_LEVEL6, IDC_LEVEL7};
    for (UINT id : radios)
        CheckDlgButton(id, BST_UNCHECKED);
    if (level == 4) {
        CheckDlgButton(IDC_LEVEL4, BST_CHECKED);
        OnLocationLevel(IDC_LEVEL4);
    } else if (level >= 5 && level <= 7) {
        // Levels 5 to 7 fill the location box directly, since OnLocationLevel would pass 0 and
        // lose the stored location. The array starts at level 4, so level 6 checks radios[2],
        // IDC_LEVEL6.
        CheckDlgButton(radios[level - 4], BST_CHECKED);
        FillLocationCombo(static_cast<HL_TYPE>(level), locationId);
    }
    Axis().Level = static_cast<HL_TYPE>(level);

    // A KPI of 0 means none chosen. The list holds only the fields of the level just loaded, so a
    // stored KPI from elsewhere leaves nothing selected. The axis structure gets its KPI later,
    // from ValidateAxes.
    const long kpi = std::atol(recordText(f.kpi, m_bXAxis ? "XKPI" : "YKPI", "0"));
    m_KpiList.SetCurSel(-1);
    for (int i = 0; i < m_KpiList.GetCount(); ++i)
        if (static_cast<long>(m_KpiList.GetItemData(i)) == kpi && kpi != 0)
            m_KpiList.SetCurSel(i);

    CCellCursor* pCursor = GroupsCursor();
    const int table = planheader::TableNo(m_pDb, "TSYDATA.SPX_GROUPS");
    if (!pCursor || !m_pGrid)
        return;
    const WORD numberField = AxisGroupsField(925, table);
    const WORD nameField = AxisGroupsField(29, table);
    const WORD percentField = AxisGroupsField(965, table);
    const WORD maxField = AxisGroupsField(919, table);
    CSchemaMapping* pMap = m_pDb->GetMap();
    CMapField* pPercent = nullptr;
    if (pMap)
        pMap->GetField(percentField, pPercent);
    try {
        // The cursor may have been opened earlier, so its rows are read again before they are
        // shown.
        pCursor->Requery();
        BOOL bLock = m_pGrid->LockReadOnly(FALSE);
        const bool bFixed = IsDlgButtonChecked(IDC_DEVIATION) || IsDlgButtonChecked(IDC_EVEN);
        for (; !pCursor->IsEOF(); pCursor->MoveNext()) {
            const long row = planheader::NumberOf(pCursor->GetValue(numberField));
            // Stored rows whose number lies outside the grid are passed over. With three groups, a
            // stored group 4 is not shown.
            if (row < 1 || static_cast<ROWCOL>(row) > m_pGrid->GetRowCount())
                continue;
            CString name = planheader::TextOf(pCursor->GetValue(nameField));
            if (name == "<NULL>")
                name.Empty();
            m_pGrid->SetValueRange(CGXRange(row, kNameCol), name);
            // Deviation and even groups do not use typed percentages, so their rows show "0.00"
            // whatever was stored. Otherwise the value takes the format and decimals of its map
            // field, or two decimals when the field is not found.
            const CDV* pValue = pCursor->GetValue(percentField);
            CString percent = "0.00";
            if (pValue && !pValue->IsNull() && !bFixed)
                percent = pValue->GetFormatedText(pPercent ? static_cast<FMT_TYPE>(pPercent->GetFormatType()) : FMT_GENERAL,
                                                  pPercent ? pPercent->GetDecimals() : 2);
            m_pGrid->SetValueRange(CGXRange(row, kPercentCol), percent);
            m_pGrid->SetValueRange(CGXRange(row, kMaxValueCol), planheader::TextOf(pCursor->GetValue(maxField)));
        }
        m_pGrid->LockReadOnly(bLock);
    } catch (CDBException* e) {
        planheader::ShowCursorError(e, *pCursor);
    }
}

// Opens the cursor over this plan's group rows for this axis on first use and keeps it until the
// destructor. Callers must Requery to see current rows. A failed attempt is not remembered, so the
// next call tries again.
CCellCursor* CAssortmentAxis::GroupsCursor()
{
    if (m_pGroupsCursor)
        return m_pGroupsCursor;
    const int table = planheader::TableNo(m_pDb, "TSYDATA.SPX_GROUPS");
    // All fields that loading or saving the groups will need are checked here, so neither has to
    // deal with a partly mapped table.
    for (int app : {958, 938, 942, 925, 29, 965, 919})
        if (!table || !AxisGroupsField(app, table))
            return nullptr;
    auto pCursor = std::make_unique<CCellCursor>(m_pDb, HL_SECTION);
    CDataDef def(m_pDb, table);
    pCursor->SetSQLFields(&def, 0, 0, 0);
    const CDV plan = planheader::NumberValue(m_pDoc->m_AssortmentId);
    const CDV axis = planheader::TextValue(m_bXAxis ? "X" : "Y");
    pCursor->AddWhere(AxisGroupsField(938, table), &plan, 1, 0, 0, 0);
    pCursor->AddWhere(AxisGroupsField(942, table), &axis, 1, 0, 0, 0);
    // Ordered by group number; SaveGroups depends on this when it matches stored rows to grid
    // rows.
    pCursor->SetSort(AxisGroupsField(925, table), 1);
    try {
        pCursor->Open(CLorvantiDb::m_CursorType, nullptr, 0);
        pCursor->SaveSQL();
    } catch (CDBException* e) {
        planheader::ShowCursorError(e, *pCursor);
        return nullptr;
    }
    // The member takes ownership only once the cursor is open; on the failure path the unique_ptr
    // frees it.
    m_pGroupsCursor = pCursor.release();
    return m_pGroupsCursor;
}

// Sets which percentages can be typed. The last group takes whatever is left and has no limit of
// its own: with four groups, rows 1 to 3 are editable and row 4 is a fixed "0.00". Without
// bPercent the whole column is fixed, and its former values are overwritten with "0.00".
void CAssortmentAxis::SetThresholdStyles(int rows, BOOL bPercent)
{
    if (!m_pGrid || rows < 1)
        return;
    BOOL bLock = m_pGrid->LockReadOnly(FALSE);
    const CGXStyle fixed = CGXStyle().SetControl(GX_IDS_CTRL_STATIC).SetValue("0.00");
    if (!bPercent) {
        m_pGrid->SetStyleRange(CGXRange(1, kPercentCol, rows, kPercentCol), fixed);
    } else {
        // Keeps the range valid for a single group: rows is 1, so row 1 is first made editable and
        // then fixed by the last call.
        const int editable = std::max(rows - 1, 1);
        m_pGrid->SetStyleRange(CGXRange(1, kPercentCol, editable, kPercentCol),
                               CGXStyle()
                                   .SetControl(GX_IDS_CTRL_NUMERICEDIT)
                                   .SetHorizontalAlignment(DT_RIGHT)
                                   .SetUserAttribute(IDS_UA_NUMFORMAT, "%5.2f")
                                   .SetUserAttribute(IDS_UA_FIELDLENGTH, "5")
                                   .SetUserAttribute(IDS_UA_DECIMALS, "2"));
        m_pGrid->SetStyleRange(CGXRange(rows, kPercentCol), fixed);
    }
    m_pGrid->LockReadOnly(bLock);
}

void CAssortmentAxis::OnChangeNumberOfGroups()
{
    // Leaving the edit box before loading has finished must not bring up the count warning.
    if (!m_bInitialised)
        return;
    ApplyNumberOfGroups();
}

// Takes the group count from the edit box and resizes the grid to it. TRUE means the count is in
// force, including when it was already; FALSE means it was refused or is not a whole number.
// LoadAxis, the loss of focus and RunCommand all come through here, so the warnings depend on
// m_bInitialised.
BOOL CAssortmentAxis::ApplyNumberOfGroups()
{
    CString text;
    GetDlgItemText(IDC_GROUPS, text);
    text.Trim();
    char* pEnd = nullptr;
    const unsigned long n = text.IsEmpty() ? 0 : std::strtoul(text, &pEnd, 10);
    // The number must use up the whole text: for "12" pEnd stops at the end, for "12x" it stops at
    // the x and the count is not taken.
    const bool bNumber = !text.IsEmpty() && pEnd && *pEnd == '\0';
    // X needs at least two groups. Y may have one, which ValidateAxes treats as a plan without a
    // second axis. An empty box counts as 0 and is refused on both.
    if (m_bInitialised && n < 2 && (m_bXAxis || n != 1)) {
        AfxMessageBox("Please check the Number Of Groups Entered", MB_OK);
        return FALSE;
    }
    const int old = Axis().NumGroups;
    if (!bNumber || static_cast<int>(n) == old)
        return bNumber;
    // The question is put only when there is something to lose, and not again once the document's
    // flag says that the sub-assortments were given up.
    if (m_bInitialised && !m_pDoc->m_bSubAssortmentsDiscarded && !m_pDoc->m_bNoSubAssortmentQuestion &&
        HasSubAssortments()) {
        CString question;
        question.Format("You have changed the number of groups on the %s%d to %lu.  By changing the number of groups, "
                        "you will lose all Sub-Assortment information.  Are you sure you want to change the number of "
                        "groups?",
                        m_bXAxis ? "X axis from " : "Y axis from ", old, n);
        if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES) {
            // On No the box gets the old count back and the axis structure is left alone, so both
            // agree again.
            SetDlgItemInt(IDC_GROUPS, static_cast<UINT>(old));
            m_pDoc->m_bSubAssortmentsDiscarded = 0;
            return FALSE;
        }
        // The windows of the later steps show sub-assortments made from the old groups, so they
        // are dropped at once although the database rows stay until the save.
        if (CClusterSplitterFrame* pFrame = Frame())
            pFrame->DestroySAViews();
        // Deleted with the save, not before: a plan closed without saving keeps them.
        m_bDeleteSubAssortments = 1;
        m_pDoc->m_bSubAssortmentsDiscarded = 1;
        // The user has just accepted the larger loss, so the question about resorting is not put
        // as well.
        m_bConfirm = 0;
    }
    m_bModified = m_bResort = 1;
    MarkModified();
    if (m_pGrid) {
        m_pGrid->LockUpdate(TRUE);
        BOOL bLock = m_pGrid->LockReadOnly(FALSE);
        m_pGrid->SetRowCount(static_cast<ROWCOL>(n));
        CSchemaMapping* pMap = m_pDb ? m_pDb->GetMap() : nullptr;
        const int table = planheader::TableNo(m_pDb, "TSYDATA.SPX_GROUPS");
        CMapField* pName = nullptr;
        if (pMap && table)
            pMap->GetField(AxisGroupsField(29, table), pName);
        m_pGrid->SetStyleRange(CGXRange(1, kNameCol, static_cast<ROWCOL>(n), kNameCol),
                               CGXStyle().SetControl(GX_IDS_CTRL_EDIT).SetMaxLength(
                                   static_cast<WORD>(pName ? pName->GetLength() : 50)));
        // Only the added rows are preset. Going from 3 to 5 groups writes rows 4 and 5 and leaves
        // the percentages of rows 1 and 2 as typed. Row 3, until now the fixed last row, becomes
        // editable at "0.00" and must be filled in before ValidateAxes accepts the percentages.
        for (ROWCOL row = static_cast<ROWCOL>(std::max(old, 0)) + 1; row <= n; ++row)
            m_pGrid->SetValueRange(CGXRange(row, kPercentCol), "0.00");
        m_pGrid->LockReadOnly(bLock);
        SetThresholdStyles(static_cast<int>(n), !IsDlgButtonChecked(IDC_EVEN) && !IsDlgButtonChecked(IDC_DEVIATION));
        m_pGrid->LockUpdate(FALSE);
        m_pGrid->Redraw();
    }
    Axis().NumGroups = static_cast<int>(n);
    return TRUE;
}

// Data type 1 and types 6 to 10 count as non-numeric. No field, or one the map does not know,
// gives type 0 and counts as numeric, so no warning appears while no KPI is chosen.
BOOL CAssortmentAxis::IsNonNumeric(WORD fieldId) const
{
    const CMapField* pField = fieldId ? planheader::MapFieldOf(m_pDb, fieldId) : nullptr;
    const int type = pField ? pField->GetDataType() : 0;
    return type == 1 || (type >= 6 && type <= 10);
}

void CAssortmentAxis::WarnNonNumeric()
{
    AfxMessageBox("Your KPI selection is non-numeric.  Even Groups is the only type of cluster grouping that can be "
                  "used.  This change will made for you.",
                  MB_OK | MB_ICONWARNING);
    // CheckDlgButton sends no click message, so the break type handlers do not run from here.
    CheckDlgButton(IDC_EVEN, BST_CHECKED);
    CheckDlgButton(IDC_DEVIATION, BST_UNCHECKED);
    CheckDlgButton(IDC_PERCENT, BST_UNCHECKED);
}

// Asks before a change that makes the sorted stores out of date. m_bConfirm is on only after
// RunCommand has passed validation, and a Yes turns it off, so a series of changes is confirmed
// once and not again until the next command.
BOOL CAssortmentAxis::ConfirmResort()
{
    if (!m_bInitialised || !m_bConfirm)
        return TRUE;
    if (AfxMessageBox("You have made a change that will cause the stores to be resorted by KPI.  Do you want to "
                      "continue with this change?",
                      MB_YESNO | MB_ICONQUESTION) != IDYES)
        return FALSE;
    m_bConfirm = 0;
    return TRUE;
}

void CAssortmentAxis::OnStandardDeviation() { BreakTypeChosen("D", IDC_DEVIATION); }
void CAssortmentAxis::OnEvenGroups() { BreakTypeChosen("G", IDC_EVEN); }

// Percentages of an average need a numeric KPI; with any other the choice is turned into even
// groups, and the handler goes on as if that button had been clicked.
void CAssortmentAxis::OnPercentOfAverage()
{
    if (IsDlgButtonChecked(IDC_PERCENT) && IsNonNumeric(Axis().KpiField)) {
        WarnNonNumeric();
        BreakTypeChosen("G", IDC_EVEN);
        return;
    }
    BreakTypeChosen("P", IDC_PERCENT);
}

// Takes a new break type or, if the user declines the resort, puts the earlier button back.
// m_BreakType remembers the accepted type for that purpose; the axis structure receives it later
// from ValidateAxes.
void CAssortmentAxis::BreakTypeChosen(const char* lpszType, UINT nId)
{
    if (!m_bConfirm || ConfirmResort()) {
        m_BreakType = lpszType;
        m_bModified = m_bResort = 1;
        MarkModified();
        const BOOL bChecked = IsDlgButtonChecked(nId);
        const int rows = m_pGrid ? static_cast<int>(m_pGrid->GetRowCount()) : 0;
        CWnd* pDev = GetDlgItem(IDC_DEV_PERCENT);
        CWnd* pGroups = GetDlgItem(IDC_GROUPS);
        // Standard deviation works from the deviation percentage and not from a typed group count,
        // so one edit box is enabled and the other disabled. The other two types do the reverse.
        if (m_BreakType == "D") {
            if (bChecked) {
                pDev->EnableWindow(TRUE);
                pGroups->EnableWindow(FALSE);
            }
            SetThresholdStyles(rows, FALSE);
        } else {
            pDev->EnableWindow(FALSE);
            if (bChecked)
                pGroups->EnableWindow(TRUE);
            SetThresholdStyles(rows, m_BreakType == "P");
        }
        return;
    }
    // Giving a radio button the focus can make it report a click. With the flag off, such a click
    // is taken without a second question. If D was in force and the user clicked G and then No, G
    // is unchecked and D is checked and focused again.
    m_bConfirm = 0;
    const UINT remembered = m_BreakType == "D" ? IDC_DEVIATION : m_BreakType == "G" ? IDC_EVEN : IDC_PERCENT;
    CheckDlgButton(nId, BST_UNCHECKED);
    CheckDlgButton(remembered, BST_CHECKED);
    if (CWnd* p = GetDlgItem(remembered))
        p->SetFocus();
    m_bConfirm = 1;
}

// The level is read from the buttons: IDC_LEVEL4 gives 4 and IDC_LEVEL7 gives 7. 0 means that none
// is checked.
int CAssortmentAxis::CheckedLevel() const
{
    const UINT radios[] = {IDC_LEVEL4, IDC_LEVEL5, IDC_LEVEL6, IDC_LEVEL7};
    for (int i = 0; i < 4; ++i)
        if (IsDlgButtonChecked(radios[i]))
            return i + 4;
    return 0;
}

// The one-letter codes are those stored in the plan record: D deviation, G even groups, P percent
// of average. Empty when no button is checked.
CString CAssortmentAxis::CheckedBreakType() const
{
    if (IsDlgButtonChecked(IDC_DEVIATION))
        return "D";
    if (IsDlgButtonChecked(IDC_EVEN))
        return "G";
    if (IsDlgButtonChecked(IDC_PERCENT))
        return "P";
    return CString();
}

// Changes the level of the axis and refills the KPI list to suit it. The former KPI selection is
// lost, since the fields of another level are different ones. An id that is none of the four
// counts as level 4.
void CAssortmentAxis::OnLocationLevel(UINT nId)
{
    const UINT radios[] = {IDC_LEVEL4, IDC_LEVEL5, IDC_LEVEL6, IDC_LEVEL7};
    int level = 4;
    for (int i = 0; i < 4; ++i)
        if (radios[i] == nId)
            level = i + 4;
    const int other = OtherAxis().Level;
    // At least one axis has to stay at level 4. With Y at level 5, choosing level 6 on X brings
    // the message and sets X to level 4. The call to itself ends there, because level 4 does not
    // meet this condition.
    if (level > 4 && other > 4 && other <= 10) {
        AfxMessageBox("You must select " + LevelName(4) + " data as one of the axis.", MB_OK);
        for (UINT id : radios)
            CheckDlgButton(id, id == IDC_LEVEL4 ? BST_CHECKED : BST_UNCHECKED);
        OnLocationLevel(IDC_LEVEL4);
        return;
    }
    if (m_bInitialised && m_bConfirm) {
        // Clicking the level already in force keeps the KPI list and its selection.
        if (level == Axis().Level)
            return;
        if (!ConfirmResort()) {
            // As in BreakTypeChosen, the flag is off while the buttons are put back, so that a
            // click caused by the focus does not ask again.
            m_bConfirm = 0;
            for (UINT id : radios)
                CheckDlgButton(id, BST_UNCHECKED);
            const int current = Axis().Level;
            if (current >= 4 && current <= 7) {
                CheckDlgButton(radios[current - 4], BST_CHECKED);
                if (CWnd* p = GetDlgItem(radios[current - 4]))
                    p->SetFocus();
            }
            m_bConfirm = 1;
            return;
        }
    }
    // Unlike a change of KPI, a new level also needs the stores read again, hence m_bReload.
    m_bModified = m_bResort = m_bReload = 1;
    MarkModified();
    m_LocationCombo.ResetContent();
    m_LocationCombo.EnableWindow(FALSE);
    m_KpiList.ResetContent();
    if (level == 4) {
        Axis().Level = HL_STORE;
        FillFieldList(HL_STORE, ENTITY_LOCATION);
        FillFieldList(HL_STORE, ENTITY_MASTER);
        FillFieldList(kAxisFormMarketLevel, ENTITY_HISTORY);
    } else {
        Axis().Level = static_cast<HL_TYPE>(level);
        FillLocationCombo(static_cast<HL_TYPE>(level), 0);
    }
}

// Appends to the KPI list, so callers empty it first and can then add several entities. The item
// data holds the map field id, which is what the axis structure and the record store as the KPI.
void CAssortmentAxis::FillFieldList(HL_TYPE level, DWORD entity)
{
    if (!m_pDb)
        return;
    CDataDef def(m_pDb, level, entity);
    // Texts are measured in the list's own font, and the old font goes back before the device
    // context ends. The widest text so far, including that of earlier calls, sets the range of the
    // horizontal scroll bar.
    CClientDC dc(&m_KpiList);
    CFont* pOld = dc.SelectObject(m_KpiList.GetFont());
    int widest = m_KpiList.GetHorizontalExtent();
    for (int i = 0; i < def.GetNumFields(); ++i) {
        const CMapField* pField = def.GetMapFieldAt(static_cast<size_t>(i));
        if (!pField || pField->IsHidden())
            continue;
        const int index = m_KpiList.AddString(pField->GetLongName());
        // The index returned by AddString is used because a sorted list may insert the text
        // anywhere.
        m_KpiList.SetItemData(index, pField->GetId());
        widest = std::max(widest, static_cast<int>(dc.GetTextExtent(pField->GetLongName()).cx));
    }
    dc.SelectObject(pOld);
    m_KpiList.SetHorizontalExtent(widest);
}

// Fills the KPI list and the location box for a level above the stores and selects the given
// location; 0 selects none. It leaves the axis structure alone, so callers set the level
// themselves.
void CAssortmentAxis::FillLocationCombo(HL_TYPE level, long locationId)
{
    m_LocationCombo.EnableWindow(TRUE);
    m_KpiList.ResetContent();
    FillFieldList(level, ENTITY_LOCATION);
    FillFieldList(level, ENTITY_MASTER);
    m_LocationCombo.ResetContent();
    CDataDef def(m_pDb, level, ENTITY_MASTER);
    CCellCursor cursor(m_pDb, level);
    cursor.SetSQLFields(&def, 0, 0, 0);
    const WORD nameField = CFieldIdConv::AppField2MapField(29, level, ENTITY_MASTER);
    const WORD idField = CFieldIdConv::AppField2MapField(3, level, ENTITY_MASTER);
    // The condition keeps out entries whose name the database sorts before "0"; "<NULL>" names are
    // passed over in the loop.
    const CDV least = planheader::TextValue("0");
    cursor.AddWhere(nameField, &least, 1, 0, 0, 0, ">=");
    cursor.SetSort(nameField, 1);
    CString chosen;
    try {
        cursor.Open(CLorvantiDb::m_CursorType, nullptr, 0);
        cursor.SaveSQL();
        for (; !cursor.IsEOF(); cursor.MoveNext()) {
            const CString name = planheader::TextOf(cursor.GetValue(nameField));
            if (name == "<NULL>")
                continue;
            const long id = planheader::NumberOf(cursor.GetValue(idField));
            m_LocationCombo.SetItemData(m_LocationCombo.AddString(name), static_cast<DWORD_PTR>(id));
            if (id == locationId && locationId != 0)
                chosen = name;
        }
        cursor.Close();
    } catch (CDBException* e) {
        planheader::ShowCursorError(e, cursor);
        return;
    }
    if (!chosen.IsEmpty())
        m_LocationCombo.SelectString(-1, chosen);
}

// Serves both the KPI list and the location box, so it compares both selections with the axis
// structure and does nothing when neither differs. Only the KPI is stored here; the location is
// taken by ValidateAxes.
void CAssortmentAxis::OnKpiSelChange()
{
    const int index = m_KpiList.GetCurSel();
    const WORD kpi = index >= 0 ? static_cast<WORD>(m_KpiList.GetItemData(index)) : 0;
    if (IsNonNumeric(kpi) && !IsDlgButtonChecked(IDC_EVEN))
        WarnNonNumeric();
    const int location = m_LocationCombo.GetCurSel();
    const long locationId = location >= 0 ? static_cast<long>(m_LocationCombo.GetItemData(location)) : 0;
    if (kpi == Axis().KpiField && locationId == Axis().LevelEntryId)
        return;
    if (!m_bConfirm || ConfirmResort()) {
        Axis().KpiField = kpi;
        m_bModified = m_bResort = 1;
        MarkModified();
        return;
    }
    // The user declined: both selections are found again by their item data and put back to what
    // the axis structure holds. If the old entry is no longer listed, nothing is selected.
    m_KpiList.SetCurSel(-1);
    for (int i = 0; i < m_KpiList.GetCount(); ++i)
        if (static_cast<WORD>(m_KpiList.GetItemData(i)) == Axis().KpiField)
            m_KpiList.SetCurSel(i);
    m_LocationCombo.SetCurSel(-1);
    for (int i = 0; i < m_LocationCombo.GetCount(); ++i)
        if (static_cast<long>(m_LocationCombo.GetItemData(i)) == Axis().LevelEntryId)
            m_LocationCombo.SetCurSel(i);
}

void CAssortmentAxis::OnGridHeadingChange()
{
    // Setting the text while the pane loads also sends this notice. MarkModified ignores it then,
    // and InitAxisForm clears m_bModified afterwards.
    if (!m_pDoc)
        return;
    m_bModified = 1;
    MarkModified();
    GetDlgItemText(IDC_HEADING, Axis().GridHeading);
}

// The grid sends the row in wParam and the column in lParam. A new group name only marks the plan
// as changed; a new percentage also calls for sorting and grouping the stores again.
LRESULT CAssortmentAxis::OnGroupCellChanged(WPARAM wParam, LPARAM lParam)
{
    m_bModified = 1;
    MarkModified();
    if (static_cast<ROWCOL>(lParam) != kPercentCol || !m_pGrid)
        return 0;
    m_bResort = 1;
    const ROWCOL row = static_cast<ROWCOL>(wParam);
    // A minus sign anywhere in the text is refused and the cell goes back to "0.00", which
    // ValidateAxes reports as missing if the row needs a percentage.
    if (m_pGrid->GetValueRowCol(row, kPercentCol).Find('-') >= 0) {
        AfxMessageBox("Negative Percent of Average not allowed.", MB_OK);
        BOOL bLock = m_pGrid->LockReadOnly(FALSE);
        m_pGrid->SetValueRange(CGXRange(row, kPercentCol), "0.00");
        m_pGrid->LockReadOnly(bLock);
    }
    return 0;
}

void CAssortmentAxis::OnUpdateChart(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }

int CAssortmentAxis::GetGroupRowCount() const { return m_pGrid ? static_cast<int>(m_pGrid->GetRowCount()) : 0; }

// While a cell is being edited, its new text is only in the edit control. Reading it from there
// lets validation see a value just typed without the user leaving the cell first.
CString CAssortmentAxis::GetThresholdText(int row) const
{
    if (!m_pGrid)
        return CString();
    if (m_pGrid->IsCurrentCell(static_cast<ROWCOL>(row), kPercentCol))
        if (CGXControl* pControl = m_pGrid->GetCurrentCellControl()) {
            CString text;
            pControl->GetCurrentText(text);
            return text;
        }
    return m_pGrid->GetValueRowCol(static_cast<ROWCOL>(row), kPercentCol);
}

CString CAssortmentAxis::GetMaxValueText(int row) const
{
    return m_pGrid ? m_pGrid->GetValueRowCol(static_cast<ROWCOL>(row), kMaxValueCol) : CString();
}

CString CAssortmentAxis::GetGroupNameText(int row) const
{
    return m_pGrid ? m_pGrid->GetValueRowCol(static_cast<ROWCOL>(row), kNameCol) : CString();
}

// Writes the hidden column, so nothing changes on screen; the text reaches the database when
// SaveGroups runs.
void CAssortmentAxis::SetMaxValueText(int row, const CString& text)
{
    if (!m_pGrid)
        return;
    BOOL bLock = m_pGrid->LockReadOnly(FALSE);
    m_pGrid->SetValueRange(CGXRange(static_cast<ROWCOL>(row), kMaxValueCol), text);
    m_pGrid->LockReadOnly(bLock);
}

double CAssortmentAxis::ThresholdValue(int row) const { return CAssortmentDoc::TrimStringAndConvert(GetThresholdText(row)); }

// Checks the controls and copies them into the axis structure, returning 1 if the axis can be
// used. It stops at the first problem, so the settings that come after it keep their former
// values. Once the pane is initialised a problem is shown and gives 0; during loading it is passed
// over and gives 1.
int CAssortmentAxis::ValidateAxes()
{
    if (!m_pDoc)
        return 0;
    AXIS_SETTINGS& axis = Axis();
    const bool bTell = m_bInitialised != 0;
    auto fail = [&](const CString& text, UINT icon) {
        if (bTell)
            AfxMessageBox(text, MB_OK | icon);
        return bTell ? 0 : 1;
    };
    if (m_bXAxis && axis.NumGroups < 2) {
        if (bTell) {
            AfxMessageBox("You must have at least two groups on the X axis.", MB_OK);
            SetDlgItemText(IDC_GROUPS, "");
            return 0;
        }
    }
    if (const int level = CheckedLevel())
        axis.Level = static_cast<HL_TYPE>(level);
    axis.NumGroups = static_cast<int>(GetDlgItemInt(IDC_GROUPS, nullptr, FALSE));
    // A Y axis with at most one group is not in use: its settings are cleared so that none is left
    // from earlier, and the count is fixed at 1. The remaining checks, such as the one for a KPI,
    // do not apply.
    if (!m_bXAxis && axis.NumGroups <= 1) {
        axis.BreakType.Empty();
        axis.DevPercentage = 0;
        axis.LevelEntryId = 0;
        axis.KpiField = 0;
        axis.pGroupsGrid = nullptr;
        axis.pGroupCells = nullptr;
        axis.NumGroups = 1;
        if (m_bModified)
            m_pDoc->UpdateAllViews(this, 1006, nullptr);
        return 1;
    }
    axis.BreakType = CheckedBreakType();
    if (axis.BreakType == "P") {
        double previous = 0;
        // The last group has no percentage, so with three groups rows 1 and 2 are checked. 120
        // then 80 passes, 80 then 120 is refused at row 2, and a 0 in either is refused as
        // missing.
        for (int row = 1; row <= axis.NumGroups - 1; ++row) {
            const double value = ThresholdValue(row);
            if (value == 0)
                return fail("'Percent of Average' values required.", MB_ICONSTOP);
            if (previous > 0 && value > previous)
                return fail("First 'Percent of Average' must be greater than second 'Percent of Average'.", MB_ICONSTOP);
            previous = value;
        }
    }
    CString deviation;
    GetDlgItemText(IDC_DEV_PERCENT, deviation);
    axis.DevPercentage = std::atof(deviation);
    // Above the store level the axis belongs to one location, which must be selected. At level 4
    // there is none to choose.
    if (CheckedLevel() != 4) {
        const int index = m_LocationCombo.GetCurSel();
        if (index >= 0)
            axis.LevelEntryId = static_cast<long>(m_LocationCombo.GetItemData(index));
        else
            return fail("You have not selected a " + LevelName(CheckedLevel()) + ".", MB_ICONSTOP);
    }
    const int kpi = m_KpiList.GetCurSel();
    if (kpi >= 0)
        axis.KpiField = static_cast<WORD>(m_KpiList.GetItemData(kpi));
    else
        return fail(m_bXAxis ? "You must select a X axis KPI." : "You must select a Y axis KPI.", MB_ICONSTOP);
    axis.pGroupsGrid = m_pGrid;
    axis.pGroupCells = this;
    GetDlgItemText(IDC_HEADING, axis.GridHeading);
    if (m_bInitialised)
        m_pDoc->UpdateAllViews(this, 1007, nullptr);
    // Hint 1006 goes out only after a change, whereas 1007 above goes out on every successful
    // check once the pane is initialised.
    if (m_bModified)
        m_pDoc->UpdateAllViews(this, 1006, nullptr);
    return 1;
}

void CAssortmentAxis::OnClusterEditor() { RunCommand(811); }
void CAssortmentAxis::OnClusterAnalysis() { RunCommand(812); }
void CAssortmentAxis::OnNext() { RunCommand(6104); }

// Carries Cluster Editor (811), Cluster Analysis (812) and Next (6104) through both panes. With
// Next pressed on X, X validates, computes and sends hint 1016; Y receives it with m_bDeferred
// set, computes its own axis and calls the frame's OnNext. Each early return clears m_bDeferred,
// so a refused command does not make the next one look like a second pass.
void CAssortmentAxis::RunCommand(UINT nCommand)
{
    if (!m_pDoc)
        return;
    // The edit box may still have the focus, so its count is applied here. If the user declined to
    // lose the sub-assortments, the old count is back in the box and the command goes on with it.
    if (m_bXAxis && !ApplyNumberOfGroups() && GetDlgItemInt(IDC_GROUPS, nullptr, FALSE) < 2) {
        m_bDeferred = 0;
        return;
    }
    if (m_bXAxis && GetDlgItemInt(IDC_GROUPS, nullptr, FALSE) < 2) {
        AfxMessageBox("You must have at least two groups on X axis.", MB_OK);
        m_bDeferred = 0;
        return;
    }
    // Tested in either pane, since the command needs groups on both axes and the X pane would
    // otherwise compute for nothing.
    if (m_pDoc->m_YAxis.NumGroups <= 1) {
        AfxMessageBox("You must have at least two groups on Y axis.", MB_OK);
        m_bDeferred = 0;
        return;
    }
    CWaitCursor wait;
    CClusterSplitterFrame* pFrame = Frame();
    // The button by its handle: a temporary window object does not outlive the computation,
    // which runs messages and the idle clean-up.
    const HWND hNext = nCommand == 6104 && pFrame && pFrame->GetButtonBar().m_hWnd
                           ? ::GetDlgItem(pFrame->GetButtonBar().m_hWnd, 6104)
                           : nullptr;
    // The computation runs messages, so a second press of Next could arrive in the middle of it;
    // the button stays disabled until it is done.
    if (hNext)
        ::EnableWindow(hNext, FALSE);
    if (pFrame && pFrame->AxisLaunchValidation()) {
        ComputeAxis();
        // The stores are now arranged by the current settings, so a later change to these has to
        // be confirmed.
        m_bConfirm = 1;
        m_pDoc->UpdateAllViews(this, 1019, nullptr);
        if (m_bDeferred) {
            m_bResort = 0;
            m_bDeferred = 0;
            // Enabled again before the frame changes steps, and only if the window still exists.
            if (hNext && ::IsWindow(hNext))
                ::EnableWindow(hNext, TRUE);
            if (nCommand == 811)
                pFrame->OnClusterGrid();
            else if (nCommand == 812)
                pFrame->OnClustering();
            else
                pFrame->OnNext();
            return;
        }
        m_pDoc->UpdateAllViews(this, nCommand == 811 ? 1014 : nCommand == 812 ? 1015 : 1016, nullptr);
    }
    if (hNext && ::IsWindow(hNext))
        ::EnableWindow(hNext, TRUE);
}

// Brings the store list up to date. The first call builds it for both axes at once, whichever pane
// runs it. Later calls redo only this pane's axis, and only if a change has set m_bResort, so
// repeating a command without changes costs nothing.
void CAssortmentAxis::ComputeAxis()
{
    const int axis = m_bXAxis;
    if (!m_pDoc->m_pStoreList) {
        if (!m_pDoc->BuildCubeCell(1, 1))
            return;
        CAxisStoreList* pList = m_pDoc->m_pStoreList;
        // Each store array is sorted by the store key first and by the KPI last, so that
        // GroupStores finds the stores in KPI order.
        pList->SortStores(pList->m_XStores, CAxisStoreList::StoreKeyField(m_pDoc->m_XAxis.Level), 1, 0);
        pList->SortStores(pList->m_YStores, CAxisStoreList::StoreKeyField(m_pDoc->m_YAxis.Level), 0, 0);
        pList->SortStores(pList->m_XStores, m_pDoc->m_XAxis.KpiField, 1, 1);
        pList->SortStores(pList->m_YStores, m_pDoc->m_YAxis.KpiField, 0, 1);
        pList->GroupStores(1, 1);
        pList->UpdateStoreColors();
        // If no setting was changed since loading, the groups saved with the plan replace the
        // computed ones. With a change pending they no longer fit, and the new grouping stays.
        if (m_bResort) {
            m_bResort = 0;
        } else {
            pList->LoadStoredGroups(pList->m_XStores, 1);
            pList->LoadStoredGroups(pList->m_YStores, 0);
        }
        m_pDoc->UpdateAllViews(this, 1006, nullptr);
        return;
    }
    if (!m_bResort)
        return;
    m_bResort = 0;
    // Reading the stores again is needed only after a change of level; a new KPI or percentage
    // just sorts and groups those already there. For the X pane the arguments are 1 and 0, for Y 0
    // and 1.
    if (m_bReload) {
        m_bReload = 0;
        if (!m_pDoc->BuildCubeCell(axis, !axis))
            return;
    }
    // Fetched after BuildCubeCell, so that a list replaced by it is not used through an old
    // pointer.
    CAxisStoreList* pList = m_pDoc->m_pStoreList;
    CAxisStoreList::StoreArray& stores = axis ? pList->m_XStores : pList->m_YStores;
    pList->SortStores(stores, CAxisStoreList::StoreKeyField(Axis().Level), axis, 0);
    pList->SortStores(stores, Axis().KpiField, axis, 1);
    pList->GroupStores(axis, !axis);
    pList->UpdateStoreColors();
    m_pDoc->UpdateAllViews(this, 1006, nullptr);
}

// m_bModified is cleared before the hint goes out, so a view that checks this pane in response
// finds nothing pending.
int CAssortmentAxis::SaveStep()
{
    m_bModified = 0;
    m_pDoc->UpdateAllViews(this, 1006, nullptr);
    return SaveAxis();
}

// Writes the controls to the plan record and then the group rows; returns 1 on success. If a
// transaction is already open it joins it and neither commits nor rolls back, so on 0 the caller
// has to undo the work.
int CAssortmentAxis::SaveAxis()
{
    CCubeCell* pRecord = m_pDoc ? m_pDoc->FindAssortmentRecord() : nullptr;
    if (!pRecord)
        return 0;
    const AxisRecordFields& f = m_bXAxis ? kXFields : kYFields;
    const int oldCount = static_cast<int>(planheader::CellNumber(pRecord, planheader::Field(f.groups)));
    const int newCount = static_cast<int>(GetDlgItemInt(IDC_GROUPS, nullptr, FALSE));
    planheader::SetText(*pRecord, planheader::Field(f.breakType), CheckedBreakType());
    CString heading;
    GetDlgItemText(IDC_HEADING, heading);
    planheader::SetText(*pRecord, planheader::Field(f.heading), heading);
    planheader::SetNumber(*pRecord, planheader::Field(f.groups), newCount);
    CString deviation;
    GetDlgItemText(IDC_DEV_PERCENT, deviation);
    CDV dev(DV_FLOAT);
    dev.SetNum(static_cast<float>(std::atof(deviation)));
    pRecord->SetValue(planheader::Field(f.deviation), &dev);
    planheader::SetNumber(*pRecord, planheader::Field(f.level), CheckedLevel());
    // Levels above 4 alone have a location. At level 4 the record keeps the location it had, which
    // LoadAxis shows again only for levels 5 to 7.
    if (CheckedLevel() > 4 && m_LocationCombo.GetCurSel() >= 0)
        planheader::SetNumber(*pRecord, planheader::Field(f.locationId),
                              static_cast<long>(m_LocationCombo.GetItemData(m_LocationCombo.GetCurSel())));
    if (m_KpiList.GetCurSel() >= 0)
        planheader::SetNumber(*pRecord, planheader::Field(f.kpi), static_cast<long>(m_KpiList.GetItemData(m_KpiList.GetCurSel())));
    // The record, the sub-assortments the group count discarded and the groups in one
    // transaction: a failure leaves all of them as they were, to be saved again.
    const BOOL bOwn = !m_pDb->IsInTransaction();
    if (bOwn && !m_pDb->BeginTrans()) {
        AfxMessageBox("The axis settings of the plan could not be saved.", MB_OK);
        return 0;
    }
    auto fail = [&] {
        if (bOwn)
            m_pDb->Rollback();
        return 0;
    };
    if (!pRecord->Save()) {
        AfxMessageBox("The axis settings of the plan could not be saved.", MB_OK);
        return fail();
    }
    if (m_bDeleteSubAssortments && !DeleteSubAssortments())
        return fail();
    if (!SaveGroups(oldCount, newCount))
        return fail();
    if (bOwn && !m_pDb->CommitTrans()) {
        AfxMessageBox("The axis settings of the plan could not be saved.", MB_OK);
        return 0;
    }
    // The flag falls only after the writes have succeeded; after a failure the next save tries the
    // deletion again. The hint goes to every view, this one included, as no sender is given.
    if (m_bDeleteSubAssortments) {
        m_bDeleteSubAssortments = 0;
        m_pDoc->UpdateAllViews(nullptr, 1022, nullptr);
    }
    return 1;
}

// Makes the stored rows of this axis match the grid. Existing rows are reused where possible, so
// most keep their identity when names or percentages change.
int CAssortmentAxis::SaveGroups(int oldCount, int newCount)
{
    CCellCursor* pCursor = GroupsCursor();
    if (!pCursor || !m_pGrid)
        return 0;
    // Moves the text still being typed into the grid, since the rows below are read from the
    // cells.
    if (m_pGrid->IsCurrentCell())
        m_pGrid->TransferCurrentCell(TRUE);
    const int table = planheader::TableNo(m_pDb, "TSYDATA.SPX_GROUPS");
    CDataDef def(m_pDb, table);
    std::vector<std::unique_ptr<CData>> rows;
    // The rows are read first and changed afterwards, because how many to delete or add depends on
    // how many there are.
    try {
        pCursor->Requery();
        for (; !pCursor->IsEOF(); pCursor->MoveNext()) {
            rows.emplace_back(def.NewData());
            pCursor->FillData(rows.back().get());
        }
    } catch (CDBException* e) {
        planheader::ShowCursorError(e, *pCursor);
        return 0;
    }
    // The group number is written from the grid row, so a reused row gets the right number
    // whichever one it had before.
    auto setRow = [&](CData& row, ROWCOL gridRow) {
        const CDV name = planheader::TextValue(m_pGrid->GetValueRowCol(gridRow, kNameCol));
        CDV percent(DV_DECIMAL, FMT_PERCENT);
        percent.SetNum(CAssortmentDoc::TrimStringAndConvert(m_pGrid->GetValueRowCol(gridRow, kPercentCol)));
        const CDV number = planheader::NumberValue(static_cast<long>(gridRow));
        const CDV maxValue = planheader::TextValue(m_pGrid->GetValueRowCol(gridRow, kMaxValueCol));
        row.SetValue(AxisGroupsField(29, table), &name, nullptr, 0);
        row.SetValue(AxisGroupsField(965, table), &percent, nullptr, 0);
        row.SetValue(AxisGroupsField(925, table), &number, nullptr, 0);
        row.SetValue(AxisGroupsField(919, table), &maxValue, nullptr, 0);
    };
    // The grid's rows 1 to n take the axis's rows in group order; rows beyond n go, missing
    // ones are added; in one transaction, so that a failure leaves the rows as they were.
    const int stored = static_cast<int>(rows.size());
    const int gridRows = std::min(newCount, static_cast<int>(m_pGrid->GetRowCount()));
    std::vector<CData*> writes;
    // Surplus rows are taken from the front and the others renumbered. With 5 stored and 3 in the
    // grid, drop is 2: the first two are deleted and the last three become groups 1 to 3. With 2
    // stored and 4 in the grid, drop is 0: the two take groups 1 and 2, and groups 3 and 4 are
    // added.
    const int drop = std::max(stored - gridRows, 0);
    for (int i = 0; i < drop; ++i) {
        rows[static_cast<size_t>(i)]->MarkDeleted();
        writes.push_back(rows[static_cast<size_t>(i)].get());
    }
    for (int i = drop; i < stored; ++i) {
        setRow(*rows[static_cast<size_t>(i)], static_cast<ROWCOL>(i - drop + 1));
        writes.push_back(rows[static_cast<size_t>(i)].get());
    }
    // Owns the new rows while writes holds plain pointers to old and new ones. Each row is
    // allocated separately, so a growing vector does not invalidate them, but both owners must
    // outlive WriteRows.
    std::vector<std::unique_ptr<CData>> added;
    for (int gridRow = stored - drop + 1; gridRow <= gridRows; ++gridRow) {
        added.emplace_back(def.NewData());
        CData& row = *added.back();
        const CDV plan = planheader::NumberValue(m_pDoc->m_AssortmentId);
        const CDV axis = planheader::TextValue(m_bXAxis ? "X" : "Y");
        // A new row needs its plan and axis set, the two fields by which GroupsCursor finds it
        // later. Stored rows already have them.
        row.SetValue(AxisGroupsField(938, table), &plan, nullptr, 0);
        row.SetValue(AxisGroupsField(942, table), &axis, nullptr, 0);
        setRow(row, static_cast<ROWCOL>(gridRow));
        row.MarkAdded();
        writes.push_back(&row);
    }
    (void)oldCount;
    return planheader::WriteRows(m_pDb, table, AxisGroupsField(958, table), added, writes,
                                 "The axis groups could not be saved.")
               ? 1
               : 0;
}

// Looks up one sub-assortment id for the plan; a single nonzero id is enough. A missing table, or
// no row, means there are none.
BOOL CAssortmentAxis::HasSubAssortments() const
{
    const int table = planheader::TableNo(m_pDb, "TSYDATA.LV10SPX_MAST");
    if (!table)
        return FALSE;
    CCellCursor cursor(m_pDb, HL_SECTION);
    const CDV plan = planheader::NumberValue(m_pDoc->m_AssortmentId);
    CDV id(DV_LONG);
    if (!cursor.DBLookupValue(AxisGroupsField(938, table), &plan, AxisGroupsField(958, table), &id))
        return FALSE;
    long number = 0;
    return !id.IsNull() && id.GetNum(&number) && number != 0;
}

BOOL CAssortmentAxis::DeleteSubAssortments()
{
    // The sub-assortments' SKU and cell rows with them: nothing may point to a deleted one.
    CString sql;
    // The SKU rows go first because they are found through the master rows, which must still exist
    // at that point. The master rows go last.
    sql.Format("DELETE FROM tsydata.lv10spx_subsku WHERE spx_mast_id IN (SELECT spx_mast_id FROM tsydata.lv10spx_mast "
               "WHERE assortment_id = %ld); DELETE FROM tsydata.lv10spx_groups WHERE assortment_id = %ld; DELETE FROM "
               "tsydata.lv10spx_mast WHERE assortment_id = %ld",
               m_pDoc->m_AssortmentId, m_pDoc->m_AssortmentId, m_pDoc->m_AssortmentId);
    try {
        m_pDb->ExecuteSQL(sql);
    } catch (CDBException* e) {
        AfxMessageBox(e->m_strError, MB_OK);
        e->Delete();
        // SaveAxis answers FALSE by rolling back its own transaction, which also takes back the
        // record written just before.
        return FALSE;
    }
    return TRUE;
}
