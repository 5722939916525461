/*
 * Shows the automation results of one plan type in a read-only grid and carries out the planner's
 * commands on the selected rows. LoadRecords fills m_records from the database, and grid indexes
 * lead back into it through GetRecord. Button rules, computed from the selection and the
 * preferences, decide both what is enabled and what a command handler will carry out. The commands
 * that change results write through CAutoOutcome, addressing a result by store, merchandise member
 * and level, and then call LoadRecords so that grid and buttons follow the database. The static
 * helpers query the database or open a section's layout without needing a view.
 */
#include "autofront/AutomationViews.h"

#include "autofront/ViewRecords.h"
#include "managers/SelectProfileDlg.h"
#include "managers/ShelfGapDlg.h"

#include "PlancoreModule.h"
#include "shell/DbWinApp.h"

#include "CellCursor.h"
#include "EntityBits.h"

#include "DV.h"
#include "LorvantiDb.h"
#include "SqlLiteral.h"

#include "FieldIdConv.h"
#include "Hierarchy.h"

#include "Preference.h"
#include "TsyLogon.h"

#include "AutoOutcome.h"

#include "TsyIntApi.h"

#include "Layout.h"

#include "scorecard/ScorecardDialogs.h"

#include "afxdb.h"

#include <algorithm>
#include <iterator>

namespace {

const UINT kAutomationResultsViewer = 120;
// Composite, Location View, Scorecard, Reset to Run, Set Scope, Set Fill Mode, Set Gap Mode,
// Set Profile, BPT List.
const UINT kResultButtons[] = {119, 136, 137, 138, 139, 161, 52042, 200, 201};
const UINT kBptListEmpty = 22227;
const UINT kBptListHeading = 22228;
const UINT kBptListNoBpt = 22229;
// The same id stands as 32940 in both bar arrays below, so the bar's button reaches OnRedraw
// through the message map.
const UINT kResultsRedraw = 32940;
// The bars of the planogram and the layout results: Find, Sort, Field Selection, Filter,
// Highlight Editor, Redraw, the plan type's automation commands, Print, Print Preview, Copy.
const UINT kResultsBarBitmap = 471;
const UINT kResultsBarCaption = 4026;
const UINT kResultsBarButtons[] = {32798, 109, 32858, 32906, 32896, ID_SEPARATOR, 32940, ID_SEPARATOR,
                                   33211, 33212, ID_SEPARATOR, 57607, 57609, ID_SEPARATOR, 57634};
const UINT kLayoutResultsBarBitmap = 472;
const UINT kLayoutResultsBarCaption = 4028;
const UINT kLayoutResultsBarButtons[] = {32798, 109, 32858, 32906, 32896, ID_SEPARATOR, 32940, ID_SEPARATOR,
                                         33200, 33201, 33202, ID_SEPARATOR, 57607, 57609, ID_SEPARATOR, 57634};
// Command ids the main window receives; the view's own bar sends 33211 and 33212, which the
// handlers at the end translate to these.
const UINT kAutomationSettings = 33067;
const UINT kJobManager = 33099;
// Gap widths shown in millimetres or inches.
const int kMillimetresOrInches = 9;

// The statuses a planner may send back to automation.
bool IsResettable(long status)
{
    // Status 13 is left out on purpose of the button rule: alone it does not enable Reset to Run,
    // while ResetRecords still accepts it in a mixed selection.
    static const long statuses[] = {4, 5, 6, 7, 8, 10, 11, 12, 14, 15};
    return std::find(std::begin(statuses), std::end(statuses), status) != std::end(statuses);
}

}  // namespace

IMPLEMENT_DYNCREATE(CAutoOutcomeView, CPogBaseView)

BEGIN_MESSAGE_MAP(CAutoOutcomeView, CPogBaseView)
    ON_WM_CREATE()
    ON_COMMAND(6302, OnLocationView)
    ON_COMMAND(6303, OnScorecard)
    ON_COMMAND(6304, OnResetToRun)
    ON_COMMAND(6305, OnSetScope)
    ON_COMMAND(6306, OnSetFillMode)
    ON_COMMAND(6307, OnSetGapMode)
    ON_COMMAND(6308, OnSetProfile)
    ON_COMMAND(6309, OnBptList)
    ON_COMMAND(33211, OnAutomationSettings)
    ON_COMMAND(33212, OnJobManager)
    ON_COMMAND(kResultsRedraw, OnRedraw)
END_MESSAGE_MAP()

CAutoOutcomeView::CAutoOutcomeView() = default;

CAutoOutcomeView::~CAutoOutcomeView() = default;

int CAutoOutcomeView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // The bar is chosen once, while the window is being created, so m_nPlanType has to be set
    // before then; a later change would leave the wrong commands on the bar.
    if (m_nPlanType == PLAN_TYPE_LAYOUT)
        return CreateWithBars(lpCreateStruct, kLayoutResultsBarBitmap, kLayoutResultsBarButtons,
                              static_cast<int>(std::size(kLayoutResultsBarButtons)), kLayoutResultsBarCaption);
    return CreateWithBars(lpCreateStruct, kResultsBarBitmap, kResultsBarButtons,
                          static_cast<int>(std::size(kResultsBarButtons)), kResultsBarCaption);
}

void CAutoOutcomeView::OnInitialUpdate() { InitResultsView(kAutomationResultsViewer, true, "AutoOutcomeToolbars"); }

// The order matters: the record grid is attached before the base class's initial update, and the
// buttons get their captions before LoadRecords, which ends by enabling them for the selection.
// The frame's bar state is restored last, under the key that OnClose must save to.
void CAutoOutcomeView::InitResultsView(UINT nTitle, bool listAsGridView, LPCTSTR barState)
{
    AttachRecordGrid(*this);
    CPogBaseView::OnInitialUpdate();
    SetFrameTitle(nTitle);
    SetButtonCaptions();
    LoadRecords();
    if (listAsGridView)
        ListAsGridView();
    LoadFrameBarState(barState);
}

void CAutoOutcomeView::SetButtonCaptions()
{
    SetCommandButtons(kResultButtons, static_cast<int>(std::size(kResultButtons)));
}

// Saves the bars before the base class handles the close, while the frame is still there to be
// read. The planogram key has to stay equal to the one OnInitialUpdate passes, or the saved state
// is not found again.
void CAutoOutcomeView::OnClose()
{
    SaveFrameBarState(m_nPlanType == PLAN_TYPE_LAYOUT ? "LayoutResultsToolbars" : "AutoOutcomeToolbars");
    CPogBaseView::OnClose();
}

// The results entity 0x8000000, which GetRecordLong uses by default, combined with the two lowest
// bits.
DWORD CAutoOutcomeView::GetFieldListEntities() const { return 0x8000003; }

int CAutoOutcomeView::GetCfgMgrViewType() const { return 69; }

void CAutoOutcomeView::LoadRecords()
{
    const int planType = m_nPlanType;
    // A zero or negative row limit is passed on as 0. The callback adds the conditions and sort
    // order to the cursor.
    m_records.Read(m_pDb, HL_STORE, ENTITY_AUTOMATION_RESULTS, m_nMaxRows > 0 ? static_cast<DWORD>(m_nMaxRows) : 0,
                   [planType](CCellCursor& cursor) {
                       // Requires a store id in the results row, so a store without results is not
                       // listed.
                       const WORD store = CFieldIdConv::AppField2MapField(121, HL_STORE, ENTITY_AUTOMATION_RESULTS);
                       cursor.AddWhere(store, " is not null ", 1, 0, 0, 0);
                       CDV type(DV_LONG);
                       type.SetNum(static_cast<long>(planType));
                       cursor.AddWhere(CFieldIdConv::AppField2MapField(132, HL_STORE, 0), &type, 1, 0, 0, 0);
                       // Only the stores under the user's part of the location tree: the store's
                       // ancestor at the user's initial level (fields 4 to 6), or the store itself.
                       static const int ancestorFields[] = {4, 5, 6, 1};
                       // Levels 1 to 3 compare an ancestor field and level 4 the store itself:
                       // initial level 2 takes ancestorFields[1], field 5, and level 4 takes field
                       // 1. A level outside 1 to 4 adds no condition, so the stores are not
                       // narrowed by location.
                       const int initialLevel = CTsyLogon::GetInitialLocationLevel();
                       if (initialLevel >= 1 && initialLevel <= 4) {
                           CDV location(DV_LONG);
                           location.SetNum(CTsyLogon::GetInitialLocationID(initialLevel));
                           cursor.AddWhere(
                               CFieldIdConv::AppField2MapField(ancestorFields[initialLevel - 1], HL_STORE, 0),
                               &location, 1, 0, 0, 0);
                       }
                       // Rows come grouped by store, then by merchandise level (136), then by
                       // merchandise member (123).
                       cursor.SetSort(store, 1);
                       cursor.SetSort(CFieldIdConv::AppField2MapField(136, HL_STORE, ENTITY_AUTOMATION_RESULTS), 1);
                       cursor.SetSort(CFieldIdConv::AppField2MapField(123, HL_STORE, ENTITY_AUTOMATION_RESULTS), 1);
                   });
    // Without a grid window the records are still read, but filling and button updates are
    // skipped. After a fill the buttons are worked out again, since the earlier selection may no
    // longer stand for the same records.
    if (m_pGrid && m_pGrid->m_hWnd) {
        m_records.Fill(*m_pGrid);
        m_bReadOnly = TRUE;
        UpdateButtons();
    }
}

const CData* CAutoOutcomeView::GetRecord(ROWCOL index) const { return m_records.At(index); }

long CAutoOutcomeView::GetRecordLong(const CData* pRecord, int appField, DWORD entity) const
{
    return m_records.Long(pRecord, appField, entity);
}

double CAutoOutcomeView::GetRecordDouble(const CData* pRecord, int appField) const
{
    return m_records.Double(pRecord, appField, ENTITY_AUTOMATION_RESULTS);
}

bool CAutoOutcomeView::IsRecordNull(const CData* pRecord, int appField) const
{
    return m_records.IsNull(pRecord, appField, ENTITY_AUTOMATION_RESULTS);
}

std::vector<ROWCOL> CAutoOutcomeView::GetSelection() const
{
    return SelectedGridIndexes(*this);
}

// The pointers lead into the records m_records holds, so they must not be used after LoadRecords;
// the commands here finish their loops before they read again.
std::vector<const CData*> CAutoOutcomeView::GetSelectedRecords() const
{
    std::vector<const CData*> records;
    for (ROWCOL index : GetSelection())
        if (const CData* pRecord = GetRecord(index))
            records.push_back(pRecord);
    return records;
}

// Keeps a missing record (-1) apart from a null score id, which GetRecordLong gives as 0.
long CAutoOutcomeView::GetScoreId(ROWCOL row) const
{
    const CData* pRecord = GetRecord(row);
    return pRecord ? GetRecordLong(pRecord, 120) : -1;
}

long CAutoOutcomeView::GetAutomationStatus(ROWCOL row) const
{
    const CData* pRecord = GetRecord(row);
    return pRecord ? GetRecordLong(pRecord, 129) : -1;
}

long CAutoOutcomeView::GetSectionId() const
{
    const std::vector<ROWCOL> selection = GetSelection();
    return selection.empty() ? 0 : GetRecordLong(GetRecord(selection.front()), 122);
}

// Index n belongs to command 6301 + n, so Reset to Run, 6304, is states[3]. Everything starts
// disabled and is switched on only by a rule below.
std::vector<bool> CAutoOutcomeView::ButtonStates() const
{
    std::vector<bool> states(kMaxButtons, false);
    const std::vector<ROWCOL> selection = GetSelection();
    const size_t n = selection.size();
    // Stays null when the one selected row is a heading, so the rules for a single record then
    // leave their buttons off.
    const CData* pSingle = n == 1 ? GetRecord(selection.front()) : nullptr;
    if (pSingle) {
        states[0] = true;
        states[1] = GetRecordLong(pSingle, 122) != 0;
        states[2] = GetRecordLong(pSingle, 120) != 0;
        // The BPT list is for results above the lowest automated level: with the default of 5, a
        // record at level 4 qualifies and one at level 5 does not.
        states[8] = GetRecordLong(pSingle, 136) < CPreference::GetSetting("AUTO_MERCH_LEVEL_LOW", 5);
    }
    // This one preference governs both Reset to Run and Set Scope; scope needs no particular
    // status.
    if (CPreference::GetSetting("AUTO_RESULTS_RESET_ALLOWED", 0) == 1) {
        if (pSingle) {
            states[4] = true;
            states[3] = IsResettable(GetRecordLong(pSingle, 129));
        } else if (n > 1) {
            states[4] = true;
            // One resettable record is enough for a multiple selection: statuses 9 and 4 enable
            // the button, 9 and 13 do not. ResetRecords therefore tests each record again.
            for (const CData* pRecord : GetSelectedRecords())
                states[3] = states[3] || IsResettable(GetRecordLong(pRecord, 129));
        }
    }
    // Several selected rows count here even if none holds a record, so the handlers must cope with
    // an empty record list.
    const bool some = pSingle || n > 1;
    states[5] = some && CPreference::GetSetting("AUTO_RESULTS_SET_FILLMODE_ALLOWED", 0) == 1;
    states[6] = some && CPreference::GetSetting("AUTO_RESULTS_SET_GAPMODE_ALLOWED", 0) == 1;
    // Any nonzero setting allows profiles, whereas the fill and gap modes ask for exactly 1.
    states[7] = some && CPreference::GetSetting("AUTO_RESULTS_SET_PROFILE_ALLOWED", 0) != 0;
    return states;
}

// Handlers ask this before acting because a command message can arrive without a click on an
// enabled button. The states are computed afresh from the current selection, and the bounds are
// tested before the vector is indexed.
bool CAutoOutcomeView::ButtonAllowed(int n) const
{
    const std::vector<bool> states = ButtonStates();
    return n >= 0 && n < static_cast<int>(states.size()) && n < m_nButtons && states[static_cast<size_t>(n)];
}

void CAutoOutcomeView::UpdateButtons()
{
    const std::vector<bool> states = ButtonStates();
    EnableCommandButtons(*this, states);
}

// GetPrev steps from the section constant to the level before it in the location hierarchy and
// writes the result into level; the name it also returns is not needed.
HL_TYPE CAutoOutcomeView::GetSectionLevel()
{
    HL_TYPE level = HL_SECTION;
    CString name;
    return CLocationHierarchy().GetPrev(level, name) ? level : HL_NONE;
}

// A missing section level or a section id of 0 ends the call before any view is opened. The cast
// yields null both when nothing opened and when the opened view is no CLayout.
CLayout* CAutoOutcomeView::OpenSectionLayout(long sectionId)
{
    const HL_TYPE level = GetSectionLevel();
    if (level == HL_NONE || sectionId == 0)
        return nullptr;
    CTsyIntApi api;
    auto* pLayout = dynamic_cast<CLayout*>(api.OpenTsyView(sectionId, static_cast<short>(level), 0, 1, 0));
    if (!pLayout)
        return nullptr;
    // A section's layout, not a planogram's.
    pLayout->m_bSinglePlanogram = 0;
    pLayout->SetTitle(pLayout->GetRootCell());
    return pLayout;
}

// Selects the score id itself for steps with a nonzero planogram id, so any returned row answers
// yes; the comparison is between texts, as the query helper returns strings.
bool CAutoOutcomeView::HasBestStepPlanograms(long scoreId)
{
    auto* pApp = dynamic_cast<CDbWinApp*>(AfxGetApp());
    CLorvantiDb* pDb = pApp ? pApp->GetLorvantiDb() : nullptr;
    if (!pDb)
        return false;
    const CString id = CSqlLiteral::Number(scoreId);
    const std::vector<CString> scores =
        QueryFirstColumn(pDb, "SELECT scorecard_id FROM tsydata.sc_profile_step WHERE scorecard_id = " + id +
                                  " AND lv7loc_id IS NOT NULL AND lv7loc_id <> 0");
    return !scores.empty() && scores.front() == id;
}

// Groups the planograms of the member's live sections by section and planned start and looks for a
// group of more than one. Two planograms of one section starting on the same day form such a
// group; the same day in two different sections does not. The error text is written only when the
// answer is true.
bool CAutoOutcomeView::HasDuplicateStartDates(long store, long merch, long level, CString& error)
{
    auto* pApp = dynamic_cast<CDbWinApp*>(AfxGetApp());
    CLorvantiDb* pDb = pApp ? pApp->GetLorvantiDb() : nullptr;
    if (!pDb)
        return false;
    const CString live = "SELECT L.loc_link_id FROM tsydata.lv7loc L, tsyapp.tess_config CF WHERE L.lv4loc_id = " +
                         CSqlLiteral::Number(store) + " AND L.merch_id = " + CSqlLiteral::Number(merch) +
                         " AND L.merch_level = " + CSqlLiteral::Number(level) +
                         " AND L.layer = CF.auto_cycle_layer AND L.record_type = 'L'";
    CString sql = "SELECT 1 FROM tsydata.pogmaster PM, tsydata.lv7loc LL";
    // The two branches can differ. Take open-ended planograms of one section starting on 1, 1 and
    // 8 March: with a March period the cycle branch finds the pair on the 1st, while the other
    // branch looks only at the latest start, the 8th, and finds no duplicate.
    if (CPreference::GetSetting("AUTO_BUSINESS_CYCLE", 1))
        sql += ", tsyapp.period_lkup P, tsyapp.tess_config CF WHERE PM.live_lv7loc_id IN (" + live +
               ") AND LL.lv7loc_id = PM.live_lv7loc_id AND P.period_lkup_id = CF.auto_cycle_period"
               " AND PM.pog_planned_start BETWEEN P.period_start_date AND P.period_end_date"
               " AND (PM.pog_end_date IS NULL OR PM.pog_end_date <= P.period_end_date)";
    else
        sql += " WHERE PM.live_lv7loc_id IN (" + live +
               ") AND LL.lv7loc_id = PM.live_lv7loc_id AND PM.pog_planned_start = (SELECT max(P2.pog_planned_start)"
               " FROM tsydata.pogmaster P2 WHERE P2.live_lv7loc_id = PM.live_lv7loc_id)";
    sql += " GROUP BY PM.live_lv7loc_id, PM.pog_planned_start HAVING count(*) > 1";
    try {
        if (QueryFirstColumn(pDb, sql).empty())
            return false;
    } catch (CDBException* e) {
        // MFC throws this exception as a pointer, so the handler has to delete it after reporting.
        e->ReportError();
        e->Delete();
        return false;
    }
    error = "Multiple POGs with the same start date assigned to";
    error += "\nthe section(s) containing the merchandise member.";
    return true;
}

void CAutoOutcomeView::OnLocationView()
{
    if (!ButtonAllowed(1))
        return;
    const std::vector<ROWCOL> selection = GetSelection();
    const CData* pRecord = selection.empty() ? nullptr : GetRecord(selection.front());
    if (!pRecord)
        return;
    // Field 122 is the section, which ButtonAllowed(1) has required to be nonzero.
    const long sectionId = GetRecordLong(pRecord, 122);
    CLayout* pLayout = OpenSectionLayout(sectionId);
    if (!pLayout)
        return;
    // The record's merchandise member highlighted in its period (the layout's layer 1).
    pLayout->SetMerchHighlight(sectionId, GetSectionLevel(), GetRecordLong(pRecord, 123), GetRecordLong(pRecord, 136),
                               GetRecordLong(pRecord, 125), GetRecordLong(pRecord, 126));
    pLayout->SetTitle(pLayout->GetRootCell());
}

void CAutoOutcomeView::OnScorecard()
{
    if (ButtonAllowed(2))
        ShowScorecard();
}

// Makes no button check of its own, so the caller has to apply its view's rule first, as
// OnScorecard does. Only the first selected row is used.
void CAutoOutcomeView::ShowScorecard()
{
    const std::vector<ROWCOL> selection = GetSelection();
    if (selection.empty() || !m_pDb)
        return;
    CScorecardDetailsDlg dialog(m_pDb, static_cast<int>(GetScoreId(selection.front())), 1, 0, 0, nullptr,
                                m_nPlanType);
    dialog.DoModal();
}

// For each accepted record the merchandise group is marked as changed, the record is put in scope
// and its approval is withdrawn. The records are read again once, after the whole loop, because
// doing so earlier would replace the records being walked.
void CAutoOutcomeView::ResetRecords()
{
    CAutoOutcome results(m_pDb, static_cast<PLAN_TYPE>(m_nPlanType), false);
    for (const CData* pRecord : GetSelectedRecords()) {
        // Status 13 (passed) goes back too when the selection also holds records that enable
        // the command; records coded 16 never do.
        const long status = GetRecordLong(pRecord, 129);
        // The button needs just one resettable record, so others in the selection may not qualify:
        // with statuses 4, 9 and 13, the first and last go on and 9 is skipped.
        if (!IsResettable(status) && status != 13)
            continue;
        if (GetRecordLong(pRecord, 130) == 16)
            continue;
        const int store = GetRecordLong(pRecord, 121);
        const int merch = GetRecordLong(pRecord, 123);
        const int level = GetRecordLong(pRecord, 136);
        results.SetMerchGroupChanged(store, merch, level, true);
        results.SetInScope(store, merch, level, true);
        results.SetApproval(store, merch, level, false, 0, false, 0);
    }
    LoadRecords();
}

void CAutoOutcomeView::OnResetToRun()
{
    if (ButtonAllowed(3))
        ResetRecords();
}

// Flips each record by its own flag (128) instead of setting one value for all: a selection with
// one record in scope and one out of scope ends with the two exchanged.
void CAutoOutcomeView::OnSetScope()
{
    if (!ButtonAllowed(4))
        return;
    CAutoOutcome results(m_pDb, static_cast<PLAN_TYPE>(m_nPlanType), false);
    for (const CData* pRecord : GetSelectedRecords())
        results.SetInScope(GetRecordLong(pRecord, 121), GetRecordLong(pRecord, 123), GetRecordLong(pRecord, 136),
                           GetRecordLong(pRecord, 128) == 0);
    LoadRecords();
}

// Toggles like Set Scope, record by record: 0 in field 133 switches the fill mode on, any other
// value switches it off.
void CAutoOutcomeView::OnSetFillMode()
{
    if (!ButtonAllowed(5))
        return;
    CAutoOutcome results(m_pDb, static_cast<PLAN_TYPE>(m_nPlanType), false);
    for (const CData* pRecord : GetSelectedRecords())
        results.SetFillMode(GetRecordLong(pRecord, 121), GetRecordLong(pRecord, 123), GetRecordLong(pRecord, 136),
                            GetRecordLong(pRecord, 133) == 0 ? AUTO_FILL_MODE_ON : AUTO_FILL_MODE_OFF);
    LoadRecords();
}

// The dialog opens with the first record's gap mode and width, and its answer is written to every
// selected record, whatever each held before. Cancel writes nothing.
void CAutoOutcomeView::OnSetGapMode()
{
    if (!ButtonAllowed(6))
        return;
    const std::vector<const CData*> records = GetSelectedRecords();
    if (records.empty())
        return;
    CShelfGapDlg dialog(this);
    dialog.SetShelfGap(static_cast<int>(GetRecordLong(records.front(), 134)), GetRecordDouble(records.front(), 135),
                       kMillimetresOrInches);
    if (dialog.DoModal() != IDOK)
        return;
    // Anything other than the facings choice is stored as a gap between products.
    const auto mode = dialog.m_nGapMode == GAP_BETWEEN_FACINGS ? GAP_BETWEEN_FACINGS : GAP_BETWEEN_PRODUCTS;
    const double width = dialog.GetShelfGap();
    CAutoOutcome results(m_pDb, static_cast<PLAN_TYPE>(m_nPlanType), false);
    for (const CData* pRecord : records)
        results.SetGapMode(GetRecordLong(pRecord, 121), GetRecordLong(pRecord, 123), GetRecordLong(pRecord, 136), mode,
                           width);
    LoadRecords();
}

void CAutoOutcomeView::OnSetProfile()
{
    if (!ButtonAllowed(7))
        return;
    const std::vector<ROWCOL> selection = GetSelection();
    const std::vector<const CData*> records = GetSelectedRecords();
    if (records.empty())
        return;
    // The profile the selected records share (-1 when they differ or have none); the BPT's
    // own profile is offered when every record is at the lowest automated level.
    const CData* pFirst = GetRecord(selection.front());
    long profile = pFirst && !IsRecordNull(pFirst, 138) ? GetRecordLong(pFirst, 138) : -1;
    const int lowest = CPreference::GetSetting("AUTO_MERCH_LEVEL_LOW", 5);
    bool allLowest = true;
    // Once two records differ, profile becomes -1 and cannot recover: with 7, 9, 7 the second
    // record sets it to -1, and the third, no longer equal, leaves it there. With 7, 7 the dialog
    // opens on 7.
    for (const CData* pRecord : records) {
        const long own = IsRecordNull(pRecord, 138) ? -1 : GetRecordLong(pRecord, 138);
        if (own != profile)
            profile = -1;
        allLowest = allLowest && GetRecordLong(pRecord, 136) == lowest;
    }
    CSelectProfileDlg dialog(profile, allLowest ? 1 : 0, this);
    if (dialog.DoModal() != IDOK)
        return;
    // The chosen profile replaces that of every selected record, including records that had
    // different ones.
    const long chosen = dialog.GetProfileID();
    CAutoOutcome results(m_pDb, static_cast<PLAN_TYPE>(m_nPlanType), false);
    for (const CData* pRecord : records)
        results.SetProfileID(GetRecordLong(pRecord, 121), GetRecordLong(pRecord, 123), GetRecordLong(pRecord, 136),
                             static_cast<int>(chosen));
    LoadRecords();
}

// The enabled button already implies a single record; the size test guards the use of front().
void CAutoOutcomeView::OnBptList()
{
    if (!ButtonAllowed(8))
        return;
    const std::vector<const CData*> records = GetSelectedRecords();
    if (records.size() != 1)
        return;
    const long resultId = GetRecordLong(records.front(), 127);
    ShowBptList(m_pDb, "auto_results_id", resultId);
}

// Lists the BPTs of a result in one message box, numbered from 1. The text of resultColumn goes
// into the statement as it stands, so callers must pass a column name of map_bpt_results, as
// OnBptList does with a literal.
void CAutoOutcomeView::ShowBptList(CLorvantiDb* pDb, LPCTSTR resultColumn, long resultId)
{
    const int lowest = CPreference::GetSetting("AUTO_MERCH_LEVEL_LOW", 5);
    // The merchandise tree's table names carry the level: only a level that has tables.
    if (lowest < 1 || lowest > 9) {
        AfxMessageBox(ResourceText(kBptListEmpty), MB_ICONINFORMATION);
        return;
    }
    CString tree, master;
    // Level 5, for instance, gives the tables lv5ctree and lv5cmast with the keys lv5ctree_id and
    // lv5cmast_id.
    tree.Format("tsydata.lv%dctree", lowest);
    master.Format("tsydata.lv%dcmast", lowest);
    CString treeKey, masterKey;
    treeKey.Format("lv%dctree_id", lowest);
    masterKey.Format("lv%dcmast_id", lowest);
    const CString id = CSqlLiteral::Number(resultId);
    // Shared by two branches of the union: it goes from the mapped merchandise id through the tree
    // to the master row that holds the member's name.
    const CString memberName = " FROM tsydata.map_bpt_results R, " + tree + " T, " + master +
                               " M WHERE R." + resultColumn + " = " + id + " AND T." + treeKey +
                               " = R.bpt_merch_id AND M." + masterKey + " = T." + masterKey;
    // The first branch returns mapped planograms with their id. The second covers members whose
    // BPT id has no row in bpt_mast, the third those with no id or 0; both put NULL in the first
    // column, which the loop uses to tell them apart. ORDER BY 3 sorts the union by bpt_sequence.
    const CString sql =
        "SELECT L.lv7loc_id, L.pog_name, R.bpt_sequence FROM tsydata.map_bpt_results R, tsydata.lv7loc L"
        " WHERE R." + CString(resultColumn) + " = " + id + " AND R.bpt_id IS NOT NULL AND R.bpt_id = L.lv7loc_id"
        " UNION SELECT NULL, M.name, R.bpt_sequence" + memberName +
        " AND R.bpt_id IS NOT NULL AND R.bpt_id <> 0 AND NOT EXISTS (SELECT 1 FROM tsydata.bpt_mast B"
        " WHERE B.lv7loc_id = R.bpt_id)"
        " UNION SELECT NULL, M.name, R.bpt_sequence" + memberName + " AND (R.bpt_id IS NULL OR R.bpt_id = 0)"
        " ORDER BY 3";
    CString text = ResourceText(kBptListHeading);
    int count = 0;
    try {
        CLorvantiDb::SaveSQL(sql);
        CRecordset rs(pDb);
        rs.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            CString bptId, name;
            // The cast to short picks the overload by column index; a plain 0 could also be taken
            // as a null column name.
            rs.GetFieldValue(short(0), bptId);
            rs.GetFieldValue(short(1), name);
            CString line;
            if (!bptId.IsEmpty()) {
                // The number shown is a running count, not the stored sequence: sequences 10 and
                // 20 appear as 1 and 2.
                line.Format("\n%d. %s", ++count, static_cast<LPCTSTR>(name));
            } else {
                // Trailing blanks are removed so that the closing quote stands directly after the
                // name.
                name.TrimRight();
                line.Format("\n%d. '%s' %s", ++count, static_cast<LPCTSTR>(name),
                            static_cast<LPCTSTR>(ResourceText(kBptListNoBpt)));
            }
            text += line;
        }
        rs.Close();
    } catch (CDBException* e) {
        e->ReportError();
        e->Delete();
        // After a database error no partial list is shown.
        return;
    }
    AfxMessageBox(count == 0 ? ResourceText(kBptListEmpty) : text, MB_ICONINFORMATION);
}

// Passes the request to the main window under its own command id; SendMessage returns only after
// the main window has handled it.
void CAutoOutcomeView::OnAutomationSettings()
{
    if (CWnd* pMain = AfxGetMainWnd())
        pMain->SendMessage(WM_COMMAND, kAutomationSettings);
}

void CAutoOutcomeView::OnJobManager()
{
    if (CWnd* pMain = AfxGetMainWnd())
        pMain->SendMessage(WM_COMMAND, kJobManager);
}

// Reads from the database again rather than only repainting, so changes made elsewhere appear.
void CAutoOutcomeView::OnRedraw() { LoadRecords(); }
