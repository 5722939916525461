#include "managers/PogAssignView.h"

#include "PlancoreModule.h"
#include "lifecycle/PogMaster.h"
#include "managers/PogListGrid.h"
#include "shell/DbWinApp.h"
#include "shell/DrillPlane.h"
#include "shell/MDILayoutWnd.h"

#include "CellCursor.h"
#include "CubeCell.h"
#include "DV.h"
#include "Data.h"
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
const UINT kAssignmentManager = 115;
const char* const kAssignBars = "PogAssignToolbars";
const DWORD kDeleteAssignmentsQuestion = 0x4EF6000E;
// Open, Print, Approve, Unapprove, Delete.
const UINT kAssignButtons[] = {6382, 6388, 6384, 51704, 6389};

WORD MasterField(int appField) { return CFieldIdConv::AppField2MapField(appField, HL_POGMASTER, ENTITY_POGMASTER); }

// The stored table and column names of a planogram master field.
bool StoredNames(int appField, CString& table, CString& column)
{
    auto* pApp = dynamic_cast<CDbWinApp*>(AfxGetApp());
    CLorvantiDb* pDb = pApp ? pApp->GetLorvantiDb() : nullptr;
    const CMapField* pField = pApp ? pApp->GetMapField(MasterField(appField)) : nullptr;
    CSchemaMapping* pMap = pDb ? pDb->GetMap() : nullptr;
    CMapTable* pTable = nullptr;
    if (!pField || !pMap || !pMap->GetTable(pField->GetTable(), pTable) || !pTable)
        return false;
    table = pTable->GetStoredName();
    column = pField->GetField();
    return true;
}

UINT Grayed(bool grayed) { return grayed ? MF_GRAYED : MF_ENABLED; }
}  // namespace

IMPLEMENT_DYNCREATE(CPogAssignView, CPogBaseView)

BEGIN_MESSAGE_MAP(CPogAssignView, CPogBaseView)
    ON_COMMAND(6305, OnDelete)
    ON_COMMAND(33052, OnDelete)
    ON_UPDATE_COMMAND_UI(32978, OnUpdateDisabled)
    ON_UPDATE_COMMAND_UI(33050, OnUpdateDisabled)
    ON_UPDATE_COMMAND_UI(33051, OnUpdateDisabled)
    ON_UPDATE_COMMAND_UI(33053, OnUpdateDisabled)
    ON_UPDATE_COMMAND_UI(33047, OnUpdateDisabled)
    ON_UPDATE_COMMAND_UI(33048, OnUpdateDisabled)
END_MESSAGE_MAP()

CPogAssignView::CPogAssignView() = default;

CPogAssignView::~CPogAssignView() = default;

void CPogAssignView::OnInitialUpdate()
{
    AttachPogListGrid(
        *this, [this] { UpdateCommandButtons(); },
        [this](ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt) { return OnRButtonClickedRowCol(nRow, nCol, nFlags, pt); });
    CPogBaseView::OnInitialUpdate();
    // Opened from a planogram's cell (the manager's Approve...): that planogram's rows.
    m_lPlanogramId = 0;
    if (auto* pFrame = dynamic_cast<CMDILayoutWnd*>(GetParentFrame()))
        if (const CArray<CDrillPlane*, CDrillPlane*>* pPlanes = pFrame->m_pDrillPlanes)
            if (pPlanes->GetSize() > 0 && pPlanes->GetAt(0)->m_pCell &&
                pPlanes->GetAt(0)->m_pCell->GetHierarchyLevel() == HL_SECTION)
                m_lPlanogramId = m_lDrillCellId;
    SetTitle();
    SetCommandButtons(kAssignButtons, static_cast<int>(std::size(kAssignButtons)));
    LoadRecords();
    UpdateCommandButtons();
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

void CPogAssignView::ApplyViewFilter(CCellCursor& cursor) const
{
    // Each assignment's section carries the ids of its store, district, region and chain.
    const int level = CTsyLogon::GetInitialLocationLevel();
    if (level >= 1 && level <= 7) {
        CString condition;
        const long id = CTsyLogon::GetInitialLocationID(level);
        if (level == 4) {
            condition.Format("= %ld", id);
            cursor.AddWhere(MasterField(7), condition, 1, 0, 0, 0);
        } else {
            condition.Format(" IN (SELECT tsydata.lv7loc.lv7loc_id FROM tsydata.lv7loc WHERE tsydata.lv7loc.lv%dloc_id = %ld)",
                             level, id);
            cursor.AddWhere(MasterField(896), condition, 1, 0, 0, 0);
        }
    }
    // Opened for one planogram: its assignments only.
    if (m_lPlanogramId > 0) {
        CString condition;
        condition.Format("= %ld", m_lPlanogramId);
        cursor.AddWhere(MasterField(895), condition, 1, 0, 0, 0);
    }
}

void CPogAssignView::LoadRecords()
{
    m_assignments.Read(m_pDb, HL_POGMASTER, ENTITY_POGMASTER, m_nMaxRows > 0 ? static_cast<DWORD>(m_nMaxRows) : 0,
                       [this](CCellCursor& cursor) {
                           ApplyViewFilter(cursor);
                           cursor.SetSort(MasterField(894), 1);
                       });
    if (m_pGrid && m_pGrid->m_hWnd)
        m_assignments.Fill(*m_pGrid);
}

std::vector<ROWCOL> CPogAssignView::GetSelectedRecords() const { return SelectedRecordLines(*this); }

long CPogAssignView::GetRecordKey(ROWCOL line) const
{
    const CData* pRecord = m_assignments.At(line);
    return pRecord ? m_assignments.Long(pRecord, 894, ENTITY_POGMASTER) : 0;
}

long CPogAssignView::GetPogId(ROWCOL line) const
{
    const CData* pRecord = m_assignments.At(line);
    return pRecord ? m_assignments.Long(pRecord, 895, ENTITY_POGMASTER) : -1;
}

CString CPogAssignView::GetPogIdText(ROWCOL line) const
{
    CDV value;
    const CData* pRecord = m_assignments.At(line);
    return pRecord && pRecord->GetValue(MasterField(892), &value) && !value.IsNull() ? value.GetText() : CString();
}

CString CPogAssignView::GetPogVersion(ROWCOL line) const
{
    CString version;
    if (const CData* pRecord = m_assignments.At(line))
        version.Format("%d", static_cast<int>(m_assignments.Long(pRecord, 907, ENTITY_POGMASTER)));
    return version;
}

int CPogAssignView::CanDeleteAssignment(ROWCOL line, BOOL bShowMessages)
{
    const CData* pRecord = m_assignments.At(line);
    if (!pRecord)
        return 0;
    const long key = m_assignments.Long(pRecord, 894, ENTITY_POGMASTER);
    const bool movement = m_assignments.Long(pRecord, 902, ENTITY_POGMASTER) != 0;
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
        if (count > 1) {
            states[2] = states[3] = states[4] = true;
        } else if (single) {
            const CData* pRecord = m_assignments.At(selected.front());
            const bool approved = m_assignments.Long(pRecord, 904, ENTITY_POGMASTER) != 0;
            const bool movement = m_assignments.Long(pRecord, 902, ENTITY_POGMASTER) != 0;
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
    if (selected.empty() || IsSummaryLine(selected.front()) || !menu.CreatePopupMenu())
        return false;
    const bool several = selected.size() > 1;
    const bool readOnly = m_bReadOnly != FALSE;
    CString open = CommandTipText(33049, "");
    open = open.IsEmpty() ? CString("Open...") : open + "...";
    menu.AppendMenu(MF_STRING | Grayed(several), 33049, open);
    menu.AppendMenu(MF_STRING, 33046, "Print Planograms...");
    menu.AppendMenu(MF_STRING | Grayed(readOnly || (!several && !CanDeleteAssignment(selected.front(), FALSE))), 33052,
                    "Delete Assignment...");
    menu.AppendMenu(MF_SEPARATOR);
    bool approveGrayed = readOnly;
    bool unapproveGrayed = readOnly;
    if (!readOnly && !several) {
        CPogMaster master;
        const CData* pRecord = m_assignments.At(selected.front());
        const bool available = master.IsAvailable(GetPogId(selected.front())) != 0;
        const bool approved = m_assignments.Long(pRecord, 904, ENTITY_POGMASTER) != 0;
        const bool movement = m_assignments.Long(pRecord, 902, ENTITY_POGMASTER) != 0;
        approveGrayed = !available || movement || approved;
        unapproveGrayed = !available || movement || !approved;
    }
    menu.AppendMenu(MF_STRING | Grayed(approveGrayed), 33054, "Approve...");
    menu.AppendMenu(MF_STRING | Grayed(unapproveGrayed), 33062, "Unapprove...");
    return true;
}

BOOL CPogAssignView::OnRButtonClickedRowCol(ROWCOL nRow, ROWCOL nCol, UINT, CPoint pt)
{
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
    if (keys.IsEmpty() || !StoredNames(894, table, keyColumn) || !StoredNames(902, table, movementColumn) ||
        !StoredNames(904, table, approvedColumn))
        return;
    const CString sql = "DELETE FROM " + table + " WHERE " + table + "." + keyColumn + " IN (" + keys + ") AND " +
                        table + "." + movementColumn + "=0 AND " + table + "." + approvedColumn + "=0";
    {
        CWaitCursor wait;
        CLorvantiDb::SaveSQL(sql);
        try {
            m_pDb->ExecuteSQL(sql);
        } catch (CDBException* e) {
            e->ReportError();
            e->Delete();
        }
    }
    LoadRecords();
    UpdateCommandButtons();
}

void CPogAssignView::OnUpdateDisabled(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
