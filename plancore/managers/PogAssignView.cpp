/*
 * Runs the assignment list on top of the shared planogram list: it narrows the records to the
 * user's location, reads values from the master row behind a grid line, and decides which commands
 * a selection allows. The buttons, the context menu and OnDelete start from GetSelectedRecords and
 * turn its lines into numbers and keys through MasterLong and GetRecordKey. Movement applied
 * (field 902) and approved (field 904) block a delete, and OnDelete repeats both tests in its SQL,
 * so the database has the last word. Start-up depends on order: the base class empties the command
 * buttons before this class installs its own.
 */
#include "managers/PogAssignView.h"
#include "shell/StoredNames.h"

#include "PlancoreModule.h"
#include "lifecycle/PogMaster.h"
#include "autofront/ViewRecords.h"
#include "managers/PogListGrid.h"
#include "shell/DbWinApp.h"

#include "CubeCell.h"
#include "DV.h"
#include "FilterExp.h"
#include "EntityBits.h"
#include "LorvantiDb.h"

#include "FieldIdConv.h"
#include "MapField.h"
#include "MapTable.h"
#include "SchemaMapping.h"

#include "TsyLogon.h"

#include "GXRange.h"

#include <iterator>

namespace {
// One string resource serves twice: as the tool bar's caption in OnCreate and as the frame title
// in SetTitle.
const UINT kAssignmentManager = 115;
const char* const kAssignBars = "PogAssignToolbars";
const DWORD kDeleteAssignmentsQuestion = 0x4EF6000E;
// Open, Print, Approve, Unapprove, Delete.
const UINT kAssignButtons[] = {6382, 6388, 6384, 51704, 6389};
const UINT kAssignBarBitmap = 467;
// Find, Sort, Field Selection, Filter, Highlight Editor, Redraw, Print, Print Preview, Copy,
// Paste.
const UINT kAssignBarButtons[] = {32798, 109, 32858, 32906, 32896, ID_SEPARATOR, 32940,
                                  ID_SEPARATOR, 57607, 57609, ID_SEPARATOR, 57634, 57637};

// Maps at the fixed master level, because the result is used for stored table and column names.
// The methods that read a cell map the same fields at m_level instead.
WORD MasterField(int appField) { return CFieldIdConv::AppField2MapField(appField, HL_POGMASTER, ENTITY_POGMASTER); }

// The stored table and column names of a planogram master field.
bool StoredNames(int appField, CString& table, CString& column)
{
    return StoredFieldNames(MasterField(appField), table, column);
}

}  // namespace

IMPLEMENT_DYNCREATE(CPogAssignView, CPogBaseView)

BEGIN_MESSAGE_MAP(CPogAssignView, CPogBaseView)
    ON_WM_CREATE()
    ON_COMMAND(6301, OnOpenPog)
    ON_COMMAND(6302, OnPrintPogs)
    ON_COMMAND(6303, OnApprovePogs)
    ON_COMMAND(6304, OnUnapprovePogs)
    ON_COMMAND(6305, OnDelete)
    ON_COMMAND(33052, OnDelete)
    ON_UPDATE_COMMAND_UI(32978, OnUpdateDisabled)
    ON_UPDATE_COMMAND_UI(33050, OnUpdateDisabled)
    ON_UPDATE_COMMAND_UI(33051, OnUpdateDisabled)
    ON_UPDATE_COMMAND_UI(33053, OnUpdateDisabled)
    ON_UPDATE_COMMAND_UI(33047, OnUpdateDisabled)
    ON_UPDATE_COMMAND_UI(33048, OnUpdateDisabled)
    ON_COMMAND(32858, OnFieldSelection)
    ON_COMMAND(33145, OnLayoutAnalysisSetup)
END_MESSAGE_MAP()

CPogAssignView::CPogAssignView() = default;

CPogAssignView::~CPogAssignView() = default;

int CPogAssignView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    return CreateWithBars(lpCreateStruct, kAssignBarBitmap, kAssignBarButtons, static_cast<int>(std::size(kAssignBarButtons)),
                          kAssignmentManager);
}

void CPogAssignView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
    CPogBaseView::OnActivateView(bActivate, pActivateView, pDeactiveView);
    SetTitle();
}

void CPogAssignView::OnInitialUpdate()
{
    // The list base reads the assignments (opened from a planogram's cell: that planogram's).
    CPogBaseView::OnInitialUpdate();
    SetTitle();
    // Has to come after the base call, which empties the command buttons, and before
    // UpdateCommandButtons, which switches them by their position in kAssignButtons.
    SetCommandButtons(kAssignButtons, static_cast<int>(std::size(kAssignButtons)));
    UpdateCommandButtons();
    // The tool bar and status bar already exist from OnCreate, so there are bars for the saved
    // state to be applied to. The name must stay the one OnClose saves under.
    LoadFrameBarState(kAssignBars);
}

void CPogAssignView::OnClose()
{
    SaveFrameBarState(kAssignBars);
    CPogBaseView::OnClose();
}

CString CPogAssignView::GetPogTypeCondition() const { return "='L'"; }

DWORD CPogAssignView::GetFieldListEntities() const { return 0x1023; }

int CPogAssignView::GetCfgMgrViewType() const { return 55; }

void CPogAssignView::SetTitle() { SetFrameTitle(kAssignmentManager); }

void CPogAssignView::ApplyViewFilter(CFilterExp& filter) const
{
    // No type condition: the document reaches the section of a master row through its model
    // ("M"), so the live sections' type would leave every assignment out.
    // Each live section carries the ids of its store, district, region and chain; the
    // master row names its live section (the ids are numbers, nothing typed reaches them).
    // A user of a department, aisle or section sees that location's assignments as well: the
    // live sections under it, or the section itself.
    const int level = CTsyLogon::GetInitialLocationLevel();
    CString condition;
    // Levels 1 to 6 pick the column by number: level 3 with location 42 selects the lv7loc_id
    // values whose lv3loc_id = 42. Level 7 is the section itself and gives "= 42". With any other
    // level the condition stays empty and the list is not narrowed by location.
    if (level >= 1 && level <= 6)
        condition.Format(" IN (SELECT tsydata.lv7loc.lv7loc_id FROM tsydata.lv7loc WHERE tsydata.lv7loc.lv%dloc_id = %ld)",
                         level, CTsyLogon::GetInitialLocationID(level));
    else if (level == 7)
        condition.Format("= %ld", CTsyLogon::GetInitialLocationID(level));
    if (!condition.IsEmpty())
        filter.AddFieldExpression(896, HL_SECTION, condition, "");
}

std::vector<ROWCOL> CPogAssignView::GetSelectedRecords() const { return SelectedRecordLines(*this); }

void CPogAssignView::GetRecordKey(const CCubeCell* pCell, CDV& value) const
{
    // Nulled first, so a missing cell hands back a null value and not whatever the caller's
    // variable held before.
    value.SetNull();
    if (pCell)
        pCell->GetValue(CFieldIdConv::AppField2MapField(894, m_level, ENTITY_POGMASTER), &value);
}

// Returns 0 for a summary line, a null value and a value that is not a number alike, so a caller
// cannot tell these from a stored 0. Where the difference matters, test GetCubeCell first, as
// GetPogId and GetPogVersion do.
long CPogAssignView::MasterLong(ROWCOL line, int appField)
{
    const CCubeCell* pCell = GetCubeCell(line);
    CDV value;
    long number = 0;
    if (!pCell || !pCell->GetValue(CFieldIdConv::AppField2MapField(appField, m_level, ENTITY_POGMASTER), &value) ||
        value.IsNull() || !value.GetNum(&number))
        return 0;
    return number;
}

long CPogAssignView::GetRecordKey(ROWCOL line)
{
    const CCubeCell* pCell = GetCubeCell(line);
    CDV value;
    long key = 0;
    GetRecordKey(pCell, value);
    return !value.IsNull() && value.GetNum(&key) ? key : 0;
}

int CPogAssignView::GetPogId(ROWCOL line)
{
    // Only a line without a record gives -1; a record whose planogram field is null gives 0.
    return GetCubeCell(line) ? static_cast<int>(MasterLong(line, 895)) : -1;
}

CString CPogAssignView::GetPogIdText(ROWCOL line)
{
    const CCubeCell* pCell = GetCubeCell(line);
    CDV value;
    return pCell && pCell->GetValue(CFieldIdConv::AppField2MapField(892, m_level, ENTITY_POGMASTER), &value) &&
                   !value.IsNull()
               ? value.GetText()
               : CString();
}

CString CPogAssignView::GetPogVersion(ROWCOL line)
{
    CString version;
    // A summary line keeps the empty string, while a record without a version number yields "0".
    if (GetCubeCell(line))
        version.Format("%d", static_cast<int>(MasterLong(line, 907)));
    return version;
}

// Movement is read from the grid's record, but approval is asked of CPogMaster by master key and
// not taken from field 904 of the row. With movement applied the approval question is skipped, and
// the movement message is the one shown even if the assignment is approved too.
int CPogAssignView::CanDeleteAssignment(ROWCOL line, BOOL bShowMessages)
{
    if (!GetCubeCell(line))
        return 0;
    const long key = GetRecordKey(line);
    const bool movement = MasterLong(line, 902) != 0;
    CPogMaster master;
    if (movement || master.IsAssignmentApproved(key)) {
        if (bShowMessages)
            AfxMessageBox(movement ? "Movement applied - can't delete assignment."
                                   : "Assignment approved - can't delete assignment.",
                          MB_ICONERROR);
        return 0;
    }
    return 1;
}

void CPogAssignView::UpdateCommandButtons()
{
    // Positions follow kAssignButtons: 0 Open, 1 Print, 2 Approve, 3 Unapprove, 4 Delete.
    // Everything starts disabled, so each branch below only has to switch on what it allows.
    std::vector<bool> states(kMaxButtons, false);
    const std::vector<ROWCOL> selected = GetSelectedRecords();
    const size_t count = selected.size();
    if (count == 1 && IsSummaryLine(selected.front())) {
        EnableCommandButtons(*this, states);
        return;
    }
    const bool single = count == 1;
    states[0] = single;
    states[1] = count > 0;
    if (!m_bReadOnly) {
        // With several records the rows are not examined here; for Delete, the statement in
        // OnDelete leaves out the rows that do not qualify.
        if (count > 1) {
            states[2] = states[3] = states[4] = true;
        } else if (single) {
            // Approve and Unapprove exclude each other: without movement, approved 0 enables only
            // Approve and approved 1 only Unapprove. Applied movement disables both.
            const bool approved = MasterLong(selected.front(), 904) != 0;
            const bool movement = MasterLong(selected.front(), 902) != 0;
            states[2] = !movement && !approved;
            states[3] = !movement && approved;
            states[4] = CanDeleteAssignment(selected.front(), FALSE) != 0;
        }
    }
    EnableCommandButtons(*this, states);
}

bool CPogAssignView::BuildContextMenu(CMenu& menu)
{
    const std::vector<ROWCOL> selected = GetSelectedRecords();
    // The caller gets false, and so no menu, for an empty selection, for a first line without a
    // record, or when the menu window cannot be made.
    if (selected.empty() || IsSummaryLine(selected.front()) || !menu.CreatePopupMenu())
        return false;
    const bool several = selected.size() > 1;
    const bool readOnly = m_bReadOnly != FALSE;
    CString open = CommandTipText(33049, "");
    open = open.IsEmpty() ? CString("Open...") : open + "...";
    menu.AppendMenu(MF_STRING | MenuItemGrayed(several), 33049, open);
    menu.AppendMenu(MF_STRING, 33046, "Print Planograms...");
    // The order of the tests matters: CanDeleteAssignment is asked only for a single record in a
    // writable view, and with FALSE so that opening the menu never raises a message box. Command
    // 33052 reaches this view's OnDelete, because its message map is searched before the base
    // class's entry for the same number.
    menu.AppendMenu(MF_STRING | MenuItemGrayed(readOnly || (!several && !CanDeleteAssignment(selected.front(), FALSE))), 33052,
                    "Delete Assignment...");
    menu.AppendMenu(MF_SEPARATOR);
    bool approveGrayed = readOnly;
    bool unapproveGrayed = readOnly;
    // Only a single record is looked at. With several in a writable view both entries stay
    // enabled, whatever the state of the rows.
    if (!readOnly && !several) {
        CPogMaster master;
        const bool available = master.IsAvailable(GetPogId(selected.front())) != 0;
        const bool approved = MasterLong(selected.front(), 904) != 0;
        const bool movement = MasterLong(selected.front(), 902) != 0;
        approveGrayed = !available || movement || approved;
        unapproveGrayed = !available || movement || !approved;
    }
    menu.AppendMenu(MF_STRING | MenuItemGrayed(approveGrayed), 33054, "Approve...");
    menu.AppendMenu(MF_STRING | MenuItemGrayed(unapproveGrayed), 33062, "Unapprove...");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, 33145, "Layout Analysis Setup...");
    return true;
}

BOOL CPogAssignView::OnRButtonClickedRowCol(ROWCOL nRow, ROWCOL nCol, UINT, CPoint pt)
{
    // Above or below section level the click is still reported as handled, but no menu appears.
    if (m_level != HL_SECTION)
        return TRUE;
    ShowRecordMenu(
        *this, nRow, nCol, pt, [this](CMenu& menu) { return BuildContextMenu(menu); }, [this] { UpdateCommandButtons(); });
    return TRUE;
}

void CPogAssignView::OnDelete()
{
    const std::vector<ROWCOL> selected = GetSelectedRecords();
    if (m_bReadOnly || selected.empty() || !m_pDb)
        return;
    if (TableMessageBoxYesNo(kDeleteAssignmentsQuestion) != IDYES)
        return;
    // One assignment is checked with its reason shown; of several, approved ones and those
    // with movement applied stay without a word.
    CString keys;
    if (selected.size() == 1) {
        if (!CanDeleteAssignment(selected.front(), TRUE))
            return;
        keys.Format("%ld", GetRecordKey(selected.front()));
    } else {
        // Summary lines inside the selection are skipped. The keys are gathered from the last line
        // to the first: two records with keys 101 and 102 give "102,101", and the order makes no
        // difference to the IN list.
        for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
            if (IsSummaryLine(*it))
                continue;
            CString key;
            key.Format("%ld", GetRecordKey(*it));
            keys += (keys.IsEmpty() ? "" : ",") + key;
        }
    }
    CString table;
    CString keyColumn;
    CString movementColumn;
    CString approvedColumn;
    // An empty list, from a selection of summary lines only, must stop here because "IN ()" is not
    // valid SQL. All three lookups write to the same table variable, so the statement relies on
    // the key, movement and approved columns belonging to one table.
    if (keys.IsEmpty() || !StoredNames(894, table, keyColumn) || !StoredNames(902, table, movementColumn) ||
        !StoredNames(904, table, approvedColumn))
        return;
    // The two "=0" tests hold at the moment of deletion, so a row approved or given movement after
    // the list was read stays. A row where either column is NULL fails the comparison and stays as
    // well.
    const CString sql = "DELETE FROM " + table + " WHERE " + table + "." + keyColumn + " IN (" + keys + ") AND " +
                        table + "." + movementColumn + "=0 AND " + table + "." + approvedColumn + "=0";
    {
        CWaitCursor wait;
        CLorvantiDb::SaveSQL(sql);
        try {
            m_pDb->ExecuteSQL(sql);
        } catch (CDBException* e) {
            // MFC throws this exception as a pointer, so it must be freed with Delete after
            // reporting. Control then goes on to the refresh, after a failed delete as after a
            // good one.
            e->ReportError();
            e->Delete();
        }
    }
    OnViewRefresh();
    UpdateCommandButtons();
}

// The base class maps updates for the same command numbers to its own handlers. The entries in
// this view's map are found first and keep those commands grey here whatever is selected.
void CPogAssignView::OnUpdateDisabled(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
