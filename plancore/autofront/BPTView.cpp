/*
 * Lists the BPTs in a grid and runs the commands on the selected rows directly against
 * tsydata.bpt_mast and its related tables. LoadRecords fills m_records, and grid rows are turned
 * into section ids through it, so a row index holds only until the next load. Each command first
 * asks ButtonStates whether the selection permits it, then collects its ids, runs its SQL and
 * loads the list again, which also refreshes the buttons. The two static queries at the end work
 * without a view and take the connection from the application object.
 */
#include "autofront/BPTView.h"

#include "autofront/MapToProfileDialog.h"

#include "PlancoreModule.h"

#include "shell/DbWinApp.h"

#include "CellCursor.h"
#include "EntityBits.h"

#include "DV.h"
#include "LorvantiDb.h"
#include "SqlLiteral.h"

#include "FieldIdConv.h"

#include "afxdb.h"

#include <cstdlib>
#include <iterator>

namespace {

// New, Open, Print ..., Copy, Delete, Activate, Validate, Map to Profile, Group...
const UINT kBptButtons[] = {6381, 6382, 6388, 6387, 6389, 6393, 6394, 6395, 6386};
// These are positions in kBptButtons, not command ids. ButtonStates uses the same positions,
// partly as plain numbers, so a button moved or inserted in the array means changing these
// constants and the lists there.
const int kBptDeleteButton = 4;
const int kActivateButton = 5;
const int kValidateButton = 6;
const int kMapToProfileButton = 7;
const int kSectionNameField = 73;
const UINT kActivateCaption = 6393;
const UINT kInactivateCaption = 6396;
const UINT kActivated = 51815;
const UINT kInactivated = 51826;
const UINT kReplaceActive = 51819;
const UINT kDeleteQuestion = 51814;
const UINT kValidated = 51817;
const UINT kSomeNotValid = 51820;
const UINT kCannotValidate = 51818;
const UINT kRequiredNotPlaced = 51828;
const int kActiveField = 116;

// The connection for the static queries, which have no view and so no m_pDb. It is null when the
// application object is not a CDbWinApp, and both callers test for that.
CLorvantiDb* BptDb()
{
    auto* pApp = dynamic_cast<CDbWinApp*>(AfxGetApp());
    return pApp ? pApp->GetLorvantiDb() : nullptr;
}

// A statement with whole numbers bound as its parameters, in order.
void ExecuteWithIds(CLorvantiDb* pDb, const char* sql, std::vector<SQLINTEGER> ids)
{
    // The loop variable is a reference so that the address handed over is that of the vector's own
    // element, which lives until the function returns. With a copy, the address would be dead
    // before ExecuteSQL runs.
    for (SQLINTEGER& id : ids)
        pDb->AddParameter(SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 10, 0, &id);
    try {
        pDb->ExecuteSQL(sql);
    } catch (...) {
        // The connection is shared by the view's commands, so the parameters are cleared on
        // failure as well; otherwise they would still be there when the next statement adds its
        // own.
        pDb->ClearParameters();
        throw;
    }
    pDb->ClearParameters();
}

// The validation's message for one BPT's result.
UINT ValidationMessage(long result)
{
    switch (result) {
    case 0: return kValidated;
    case -5: return 59394;
    case -4: return 52022;
    case -3: return 51829;
    case -2: return 51847;
    case -1: return 51846;
    // What is left is below -5 or above 0: a result of -7 gives kCannotValidate, a result of 3
    // gives kRequiredNotPlaced.
    default: return result < -5 ? kCannotValidate : kRequiredNotPlaced;
    }
}

}  // namespace

IMPLEMENT_DYNCREATE(CBPTView, CPOGView)

BEGIN_MESSAGE_MAP(CBPTView, CPOGView)
    ON_COMMAND(6301, OnNewBPT)
    ON_COMMAND(32978, OnNewBPT)
    ON_COMMAND(6304, OnCopyBPT)
    ON_COMMAND(33050, OnCopyBPT)
    ON_COMMAND(6305, OnDelete)
    ON_COMMAND(33052, OnDelete)
    ON_COMMAND(6306, OnActivate)
    ON_COMMAND(33053, OnActivate)
    ON_COMMAND(6307, OnValidate)
    ON_COMMAND(33054, OnValidate)
    ON_COMMAND(6308, OnMapToProfile)
    ON_COMMAND(33063, OnMapToProfile)
    ON_COMMAND(32940, OnRedraw)
END_MESSAGE_MAP()

CBPTView::CBPTView() { m_bBptMode = 1; }

CBPTView::~CBPTView() = default;

// The text carries its own operator, because LoadRecords passes it as the condition on field 903.
// New and copied BPTs get "T" as their type to match it.
CString CBPTView::GetPogTypeCondition() const { return "='T'"; }

void CBPTView::OnInitialUpdate()
{
    AttachRecordGrid(*this);
    CPOGView::OnInitialUpdate();
    // The buttons are set up before the first load, since LoadRecords ends in UpdateButtons, which
    // enables them and sets the Activate caption.
    SetCommandButtons(kBptButtons, static_cast<int>(std::size(kBptButtons)));
    LoadRecords();
}

void CBPTView::LoadRecords()
{
    // Held in a local so that the lambda below can capture the text by value. A row limit of zero
    // or less is passed on as 0.
    const CString typeCondition = GetPogTypeCondition();
    m_records.Read(m_pDb, HL_SECTION, ENTITY_LOCATION | ENTITY_BPT, m_nMaxRows > 0 ? static_cast<DWORD>(m_nMaxRows) : 0,
                   [typeCondition](CCellCursor& cursor) {
                       cursor.AddWhere(CFieldIdConv::AppField2MapField(903, HL_SECTION, ENTITY_LOCATION),
                                       typeCondition, 1, 0, 0, 0);
                       cursor.SetSort(CFieldIdConv::AppField2MapField(1, HL_SECTION, ENTITY_LOCATION), 1);
                   });
    // Without a grid window the records are still read, but nothing is filled and the buttons stay
    // as they are.
    if (m_pGrid && m_pGrid->m_hWnd) {
        m_records.Fill(*m_pGrid);
        m_bReadOnly = TRUE;
        UpdateButtons();
    }
}

std::vector<ROWCOL> CBPTView::GetSelection() const
{
    return SelectedGridIndexes(*this);
}

long CBPTView::GetRowPogId(ROWCOL row) const
{
    const CData* pRecord = m_records.At(row);
    return pRecord ? m_records.Long(pRecord, 1, ENTITY_LOCATION) : -1;
}

bool CBPTView::IsRowActive(ROWCOL row) const
{
    const CData* pRecord = m_records.At(row);
    // A row without a record counts as inactive; the null test has to come first because Long is
    // given the record.
    return pRecord && m_records.Long(pRecord, kActiveField, ENTITY_BPT) == 1;
}

std::vector<bool> CBPTView::ButtonStates() const
{
    std::vector<bool> states(kMaxButtons, false);
    const std::vector<ROWCOL> selection = GetSelection();
    const size_t n = selection.size();
    states[0] = true;
    // One row with a record enables everything. Several rows leave out positions 1, 3 and 5 (Open,
    // Copy and Activate), which work on a single BPT. One row without a record leaves just New.
    if (n == 1 && m_records.At(selection.front())) {
        for (int i = 1; i < 9; ++i)
            states[static_cast<size_t>(i)] = true;
    } else if (n > 1) {
        for (int i : {2, 4, 6, 7, 8})
            states[static_cast<size_t>(i)] = true;
    }
    // No deletion of an active BPT, nor of a selection without records.
    bool anyActive = false;
    bool anyRecord = false;
    for (ROWCOL index : selection) {
        anyRecord = anyRecord || m_records.At(index) != nullptr;
        if (IsRowActive(index)) {
            anyActive = true;
            break;
        }
    }
    // Overrides the value set above for Delete: with three rows selected and one of them active,
    // Delete is off although Print and Validate stay on.
    states[kBptDeleteButton] = n > 0 && !anyActive && anyRecord;
    return states;
}

void CBPTView::UpdateButtons()
{
    const std::vector<bool> states = ButtonStates();
    EnableCommandButtons(*this, states);
    const std::vector<ROWCOL> selection = GetSelection();
    // The record is tested too, so that a single row without one shows the Activate caption.
    const bool single = selection.size() == 1 && m_records.At(selection.front());
    if (CWnd* pActivate = GetCommandButton(kActivateButton))
        pActivate->SetWindowText(ResourceText(single && IsRowActive(selection.front()) ? kInactivateCaption
                                                                                       : kActivateCaption));
}

void CBPTView::OnActivate()
{
    // The command also arrives under a second id, so a disabled button alone does not keep it out.
    // Passing this test means exactly one row is selected and has a record, which front() below
    // depends on.
    if (!ButtonAllowed(kActivateButton) || !m_pDb)
        return;
    const ROWCOL row = GetSelection().front();
    const long id = GetRowPogId(row);
    try {
        // The command is a toggle. Switching off cannot produce a second active BPT, so this
        // branch needs no search for others with the same coordinates.
        if (IsRowActive(row)) {
            ExecuteWithIds(m_pDb, "UPDATE tsydata.bpt_mast SET active_status = 0 WHERE lv7loc_id = ?",
                           {static_cast<SQLINTEGER>(id)});
            AfxMessageBox(ResourceText(kInactivated), MB_ICONINFORMATION);
            LoadRecords();
            return;
        }
        const CString key = CSqlLiteral::Number(id);
        CRecordset rs(m_pDb);
        const CString coordinates =
            "SELECT B.merch_id, B.location_id, L.fixture_type_id, L.auto_orient_id, B.location_level"
            " FROM tsydata.bpt_mast B, tsydata.lv7loc L WHERE B.lv7loc_id = L.lv7loc_id AND B.lv7loc_id = " + key;
        CLorvantiDb::SaveSQL(coordinates);
        rs.Open(CRecordset::forwardOnly, coordinates, CRecordset::readOnly);
        // Each coordinate compared as it is stored, a missing one (null) matching only null.
        CString condition;
        static const char* const columns[] = {"B.merch_id", "B.location_id", "L.fixture_type_id", "L.auto_orient_id",
                                              "B.location_level"};
        // Builds one condition per coordinate, in the order of the SELECT list, which columns[]
        // must follow. With merchandise 12 and no location the text begins " AND B.merch_id = 12
        // AND B.location_id IS NULL"; a plain "= NULL" would match no row in SQL.
        if (!rs.IsEOF())
            for (short i = 0; i < 5; ++i) {
                CString value;
                rs.GetFieldValue(i, value);
                condition += CString(" AND ") + columns[i] +
                             (value.IsEmpty() ? CString(" IS NULL") : " = " + CSqlLiteral::Number(std::atol(value)));
            }
        const bool found = !rs.IsEOF();
        rs.Close();
        std::vector<CString> others;
        if (found)
            others = QueryFirstColumn(m_pDb, "SELECT B.lv7loc_id FROM tsydata.bpt_mast B, tsydata.lv7loc L"
                                        " WHERE B.lv7loc_id = L.lv7loc_id" + condition + " AND B.lv7loc_id <> " +
                                            key + " AND B.active_status = 1");
        // No other active BPT has these coordinates, so the selected one is activated without a
        // question.
        if (others.empty()) {
            ExecuteWithIds(m_pDb, "UPDATE tsydata.bpt_mast SET active_status = 1 WHERE lv7loc_id = ?",
                           {static_cast<SQLINTEGER>(id)});
        } else {
            // Answering No leaves both BPTs as they were, so the list need not be read again.
            if (AfxMessageBox(ResourceText(kReplaceActive), MB_YESNO | MB_ICONQUESTION) != IDYES)
                return;
            const long previous = std::atol(others.front());
            // The old BPT is switched off before the new one is switched on, so that the two are
            // not active together between the statements.
            ExecuteWithIds(m_pDb, "UPDATE tsydata.bpt_mast SET active_status = 0 WHERE lv7loc_id = ?",
                           {static_cast<SQLINTEGER>(previous)});
            ExecuteWithIds(m_pDb, "UPDATE tsydata.bpt_mast SET active_status = 1 WHERE lv7loc_id = ?",
                           {static_cast<SQLINTEGER>(id)});
            // The newly active BPT takes over the sub-assortment of the one it replaces.
            const std::vector<CString> subAssortment = QueryFirstColumn(
                m_pDb, "SELECT subasst_id FROM tsydata.lv7loc WHERE lv7loc_id = " + CSqlLiteral::Number(previous));
            // When the replaced BPT has no sub-assortment, the newly active one keeps its own
            // value instead of being set to null.
            if (!subAssortment.empty() && !subAssortment.front().IsEmpty())
                ExecuteWithIds(m_pDb, "UPDATE tsydata.lv7loc SET subasst_id = ? WHERE lv7loc_id = ?",
                               {static_cast<SQLINTEGER>(std::atol(subAssortment.front())),
                                static_cast<SQLINTEGER>(id)});
        }
        AfxMessageBox(ResourceText(kActivated), MB_ICONINFORMATION);
        LoadRecords();
    } catch (CDBException* e) {
        e->ReportError();
        e->Delete();
    }
}

void CBPTView::OnValidate()
{
    if (!ButtonAllowed(kValidateButton) || !m_pDb)
        return;
    // The ids are gathered before the first call, so the loop below no longer depends on the grid
    // selection.
    std::vector<long> ids;
    for (ROWCOL index : GetSelection())
        if (m_records.At(index))
            ids.push_back(GetRowPogId(index));
    bool allValid = true;
    long last = 0;
    for (long id : ids) {
        SQLINTEGER result = 0;
        auto input = static_cast<SQLINTEGER>(id);
        // Parameters are matched to the question marks by position. The first mark in the call is
        // the procedure's return value, so the output parameter has to be added before the input
        // id. Both variables must stay alive until the call is done, since their addresses are
        // passed.
        m_pDb->AddParameter(SQL_PARAM_OUTPUT, SQL_C_SLONG, SQL_INTEGER, 10, 0, &result);
        m_pDb->AddParameter(SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 10, 0, &input);
        try {
            m_pDb->ExecuteSQL("{ ?=CALL tsydata.p_BPT_Validate (?) }");
        } catch (CDBException* e) {
            m_pDb->ClearParameters();
            AfxMessageBox("p_BPT_Validate stored procedure execution failed", MB_ICONWARNING);
            e->ReportError();
            e->Delete();
            // The first failing call ends the run: the BPTs after it are not validated and no
            // summary message appears.
            return;
        }
        m_pDb->ClearParameters();
        last = result;
        allValid = allValid && result == 0;
    }
    // A single BPT gets the message for its own result, several get one common message. Results 0,
    // -3 and 0 give kSomeNotValid (51820), while -3 for a lone BPT gives 51829.
    UINT message = kValidated;
    if (!allValid)
        message = ids.size() != 1 ? kSomeNotValid : ValidationMessage(last);
    // MB_OK is 0, so message 59394 appears without an icon; the others get the information icon.
    // Both have a single OK button.
    AfxMessageBox(ResourceText(message), message == 59394 ? MB_OK : MB_ICONINFORMATION);
    LoadRecords();
}

void CBPTView::OnMapToProfile()
{
    if (!ButtonAllowed(kMapToProfileButton))
        return;
    CArray<int, int> ids;
    const std::vector<ROWCOL> selection = GetSelection();
    for (ROWCOL index : selection)
        if (m_records.At(index))
            ids.Add(static_cast<int>(GetRowPogId(index)));
    // The text depends on the number of selected rows, not on the ids collected. For a single row,
    // ButtonAllowed has already made sure that its record exists.
    const CString name =
        selection.size() == 1 ? m_records.Text(m_records.At(selection.front()), kSectionNameField, ENTITY_LOCATION)
                              : CString("Multiple selection");
    // The dialog gets a pointer to the local array, which stays alive because DoModal returns
    // before this method ends.
    CMapToProfileDialog dialog(&ids, name, 1);
    if (dialog.DoModal() == IDOK)
        LoadRecords();
}

void CBPTView::OnDelete()
{
    // This test also keeps active BPTs from being deleted: one active row in the selection turns
    // the whole command off. It matters for the Delete key too, which ProcessKeys sends here.
    if (!ButtonAllowed(kBptDeleteButton) || !m_pDb)
        return;
    if (AfxMessageBox(ResourceText(kDeleteQuestion), MB_YESNO) != IDYES)
        return;
    std::vector<SQLINTEGER> ids;
    for (ROWCOL index : GetSelection())
        if (m_records.At(index))
            ids.push_back(static_cast<SQLINTEGER>(GetRowPogId(index)));
    for (SQLINTEGER id : ids) {
        // Each BPT has its own try block. An error skips the remaining statements for that BPT, is
        // shown, and the loop goes on with the next one.
        try {
            ExecuteWithIds(m_pDb, "DELETE FROM tsydata.bpt_mast WHERE lv7loc_id = ?", {id});
            // The BPT's affinity groups go with it.
            ExecuteWithIds(m_pDb,
                           "DELETE FROM tsydata.affinity_element WHERE aff_grp_id IN (SELECT aff_grp_id FROM"
                           " tsydata.affinity_group WHERE location_id = ? AND location_level = ?)",
                           {id, HL_SECTION});
            // The groups go after their elements, because the statement above finds the elements
            // through the group rows. In the reverse order the subquery would come back empty and
            // the elements would stay behind.
            ExecuteWithIds(m_pDb, "DELETE FROM tsydata.affinity_group WHERE location_id = ? AND location_level = ?",
                           {id, HL_SECTION});
        } catch (CDBException* e) {
            e->ReportError();
            e->Delete();
        }
    }
    LoadRecords();
}

void CBPTView::OnRedraw() { LoadRecords(); }

long CBPTView::GetActiveBPTId(long, long merchId, long locationId, long fixtureTypeId, long orientationId,
                              long locationLevel)
{
    CLorvantiDb* pDb = BptDb();
    if (!pDb)
        return -1;
    // Ordered by id, so that the first row is the lowest one should several match. CopyBPTMaster
    // relies on -1 meaning that there is no active BPT.
    const std::vector<CString> ids = QueryFirstColumn(
        pDb, "SELECT B.lv7loc_id FROM tsydata.bpt_mast B, tsydata.lv7loc L WHERE B.merch_id = " +
                 CSqlLiteral::Number(merchId) + " AND B.location_id = " + CSqlLiteral::Number(locationId) +
                 " AND L.fixture_type_id = " + CSqlLiteral::Number(fixtureTypeId) + " AND L.auto_orient_id = " +
                 CSqlLiteral::Number(orientationId) + " AND B.location_level = " + CSqlLiteral::Number(locationLevel) +
                 " AND B.lv7loc_id = L.lv7loc_id AND B.active_status = 1 ORDER BY B.lv7loc_id");
    return ids.empty() || ids.front().IsEmpty() ? -1 : std::atol(ids.front());
}

long CBPTView::GetMaxBPTVersion(long locationId, long locationLevel, long merchId, long merchLevel,
                                long fixtureTypeId, long orientationId)
{
    CLorvantiDb* pDb = BptDb();
    if (!pDb)
        return 0;
    // Counts inactive BPTs as well and also matches merch_level, both unlike GetActiveBPTId.
    // Versions 1, 2 and 5 give 5.
    const std::vector<CString> versions = QueryFirstColumn(
        pDb, "SELECT max(A.version_id) FROM tsydata.lv7loc A, tsydata.bpt_mast B WHERE A.lv7loc_id = B.lv7loc_id"
             " AND B.location_id = " + CSqlLiteral::Number(locationId) + " AND B.location_level = " +
                 CSqlLiteral::Number(locationLevel) + " AND B.merch_id = " + CSqlLiteral::Number(merchId) +
                 " AND B.merch_level = " + CSqlLiteral::Number(merchLevel) + " AND A.fixture_type_id = " +
                 CSqlLiteral::Number(fixtureTypeId) + " AND A.auto_orient_id = " + CSqlLiteral::Number(orientationId));
    // max() yields one row even when nothing matches, and that row holds null. The empty text must
    // therefore be tested as well as the empty list.
    return versions.empty() || versions.front().IsEmpty() ? 0 : std::atol(versions.front());
}
