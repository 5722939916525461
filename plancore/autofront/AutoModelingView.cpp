/*
 * Shows modeling records in a grid and runs the modeling commands on the selected ones.
 * GetRecordLong reads a record's fields by application field number, and ButtonStates decides from
 * them which command buttons apply. The handlers behind those buttons, apart from New, ask
 * ButtonStates again before acting, so a command that arrives without its button is held to the
 * same rule. New, Edit, Run Automation, Copy and Delete reload through LoadRecords, which works
 * under query mode 'D' and then renews the buttons. OnComposite and OnModel each settle on a
 * planogram and hand it to OpenPlanogram.
 */
#include "autofront/AutomationViews.h"

#include "autofront/CompositePlanogramSelectionDlg.h"
#include "autofront/CopyModelingInstance.h"
#include "autofront/ModelingRun.h"

#include "PlancoreModule.h"
#include "dbviews/DatabaseDoc.h"
#include "shell/RivletApp.h"
#include "viewcfg/CfgDlg.h"

#include "CellCursor.h"
#include "CubeCell.h"
#include "DV.h"
#include "EntityBits.h"

#include "LorvantiDb.h"
#include "SqlLiteral.h"

#include "CfgSet.h"
#include "FieldIdConv.h"

#include "Preference.h"

#include "DrillIn.h"
#include "Layout.h"

#include "MLPDisplayPage.h"
#include "MastAsstSelPage.h"
#include "MerchLocSel.h"
#include "ModelingOptionsPage.h"
#include "ModelingWizardSheet.h"
#include "PlanogramModePage.h"
#include "SelectSegTmplPage.h"
#include "SelectTargetPlgPage.h"

#include "scorecard/ScorecardDialogs.h"

#include "GXRange.h"

#include "afxdb.h"

#include <memory>

namespace {

const UINT kModelingManager = 51861;
const UINT kModelingBarCaption = 4025;
// New, Edit, Composite, Model, Run Automation, Scorecard, Copy, Delete, BPT List.
const UINT kModelingButtons[] = {51862, 51863, 51864, 51865, 51866, 51867, 51869, 51870, 201};
const UINT kModelingBarBitmap = 473;
// Find, Sort, Field Selection, Filter, Highlight Editor, Redraw, Planogram Automation
// Settings, Print, Print Preview, Copy.
const UINT kModelingBarButtons[] = {32798, 109, 32858, 32906, 32896, ID_SEPARATOR, 32940, ID_SEPARATOR,
                                    33211, ID_SEPARATOR, 57607, 57609, ID_SEPARATOR, 57634};
const UINT kModelingRedraw = 32940;
const UINT kModelingAutomationSettings = 33067;
const UINT kDeleteInstanceQuestion = 51881;
const UINT kDeleteSucceeded = 51904;
const UINT kDeleteFailed = 51905;
const UINT kNoTargetPlanogram = 51909;
const int kWizardFinish = 12325;
const UINT kModelingGridSet = 70;

// The application's query mode character, 'D' (the modeling form of the SELECT) for the
// length of one base operation.
class CModelingQueryMode {
public:
    // Without a CRivletApp the pointer is null and both ends of the guard do nothing. The former
    // character is kept and put back, not assumed, so guards may nest.
    CModelingQueryMode() : m_pApp(dynamic_cast<CRivletApp*>(AfxGetApp()))
    {
        if (m_pApp) {
            m_saved = m_pApp->m_cSubAssortKind;
            m_pApp->m_cSubAssortKind = 'D';
        }
    }
    ~CModelingQueryMode()
    {
        if (m_pApp)
            m_pApp->m_cSubAssortKind = m_saved;
    }
    CModelingQueryMode(const CModelingQueryMode&) = delete;
    CModelingQueryMode& operator=(const CModelingQueryMode&) = delete;

private:
    CRivletApp* m_pApp;
    char m_saved = 0;
};

}  // namespace

IMPLEMENT_DYNCREATE(CAutoModelingView, CPogBaseView)

BEGIN_MESSAGE_MAP(CAutoModelingView, CPogBaseView)
    ON_WM_CREATE()
    ON_COMMAND(6301, OnNew)
    ON_COMMAND(6302, OnEdit)
    ON_COMMAND(6303, OnComposite)
    ON_COMMAND(6304, OnModel)
    ON_COMMAND(6305, OnRunAutomation)
    ON_COMMAND(6306, OnScorecard)
    ON_COMMAND(6307, OnCopy)
    ON_COMMAND(6308, OnDelete)
    ON_COMMAND(6309, OnBptList)
    ON_COMMAND(kModelingRedraw, OnRedraw)
    ON_COMMAND(32906, OnModelingFilter)
    ON_COMMAND(32858, OnFieldSelection)
    ON_COMMAND(33211, OnAutomationSettings)
END_MESSAGE_MAP()

CAutoModelingView::CAutoModelingView()
{
    // The view's grid set is the configuration manager's default of type 70.
    m_nCfgType = kModelingGridSet;
}

CAutoModelingView::~CAutoModelingView() = default;

int CAutoModelingView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    return CreateWithBars(lpCreateStruct, kModelingBarBitmap, kModelingBarButtons,
                          static_cast<int>(std::size(kModelingBarButtons)), kModelingBarCaption);
}

void CAutoModelingView::OnInitialUpdate()
{
    CPogBaseView::OnInitialUpdate();
    SetFrameTitle(kModelingManager);
    UpdateButtons();
    SetCommandButtons(kModelingButtons, static_cast<int>(std::size(kModelingButtons)));
    ListAsGridView();
    // OnClose saves under this same key; the two must stay equal or the saved bar state is not
    // found again.
    LoadFrameBarState("ModelingToolbars");
}

void CAutoModelingView::OnClose()
{
    SaveFrameBarState("ModelingToolbars");
    CPogBaseView::OnClose();
}

DWORD CAutoModelingView::GetFieldListEntities() const { return 0x10000003; }

int CAutoModelingView::GetCfgMgrViewType() const { return 69; }

// Null for index 0 and for summary rows, so callers can test whether a selected line is a record
// at all. The index counts columns when the records run across.
const CCubeCell* CAutoModelingView::GetRecord(ROWCOL index)
{
    if (index == 0 || IsSummaryRow(index))
        return nullptr;
    return GetCubeCell(index);
}

// A missing record, a missing field, a null and a value that is no number all give 0, so callers
// cannot tell them from a stored 0. Field numbers used here: 136 merchandise level, 140 result,
// 141 instance, 142 store, 143 merchandise, 145 assortment, 146 planogram, 147 layer, 148
// scorecard, 159 modeling type.
long CAutoModelingView::GetRecordLong(ROWCOL index, int appField)
{
    const CCubeCell* pCell = GetRecord(index);
    CDV value;
    long number = 0;
    if (!pCell || !pCell->GetValue(CFieldIdConv::AppField2MapField(static_cast<WORD>(appField), HL_STORE,
                                                                    ENTITY_AUTOMODELING),
                                   &value) ||
        value.IsNull() || !value.GetNum(&number))
        return 0;
    return number;
}

int CAutoModelingView::GetRecordCount() const { return m_pDoc ? static_cast<int>(m_pDoc->GetCount()) : 0; }

std::vector<ROWCOL> CAutoModelingView::GetSelection() const
{
    // Whole selected rows only (columns with records across), never the current cell alone.
    std::vector<ROWCOL> selection;
    if (!m_pGrid || !m_pGrid->m_hWnd)
        return selection;
    CRowColArray indexes;
    if (m_bFieldsAcross)
        m_pGrid->GetSelectedRows(indexes, TRUE, FALSE);
    else
        m_pGrid->GetSelectedCols(indexes, TRUE, FALSE);
    for (INT_PTR i = 0; i < indexes.GetSize(); ++i)
        selection.push_back(indexes[i]);
    return selection;
}

std::vector<ROWCOL> CAutoModelingView::GetSelectedRecords()
{
    std::vector<ROWCOL> records;
    for (ROWCOL index : GetSelection())
        if (GetRecord(index))
            records.push_back(index);
    return records;
}

// -1 marks a line that is no record, while a record without an instance number gives 0.
// ButtonStates relies on the difference.
long CAutoModelingView::GetInstanceId(ROWCOL row)
{
    return GetRecord(row) ? GetRecordLong(row, 141) : -1;
}

// The index is the button's place in kModelingButtons: 0 New, 1 Edit, 2 Composite, 3 Model, 4 Run
// Automation, 5 Scorecard, 6 Copy, 7 Delete, 8 BPT List. The handlers use the same numbers, so a
// new button order has to be carried into them too.
std::vector<bool> CAutoModelingView::ButtonStates()
{
    std::vector<bool> states(std::size(kModelingButtons), false);
    CWnd* pNew = GetCommandButton(0);
    // New does not depend on the selection: it keeps the state its button has, and counts as
    // enabled while there is no button.
    states[0] = pNew ? pNew->IsWindowEnabled() != FALSE : true;
    const std::vector<ROWCOL> selection = GetSelection();
    const size_t n = selection.size();
    // From here on the selection is not empty and starts with a record, which is why a handler may
    // take GetSelection().front() once its state is true.
    if (n == 0 || !GetRecord(selection.front()))
        return states;
    const ROWCOL first = selection.front();
    if (n == 1) {
        // Composite needs a planogram (146) and Scorecard a scorecard (148): with 146 = 0 and 148
        // = 12 the first is off and the second on.
        states[2] = GetRecordLong(first, 146) != 0;
        states[5] = GetRecordLong(first, 148) != 0;
        states[1] = states[3] = states[4] = states[6] = states[7] = true;
        // With the default of 5, level 4 enables the list and level 5 does not.
        states[8] = GetRecordLong(first, 136) < CPreference::GetSetting("AUTO_MERCH_LEVEL_LOW", 5);
        return states;
    }
    const long instance = GetInstanceId(first);
    // With several lines, the commands that act on an instance need one shared by all: 12, 12
    // turns them on; 12, 12, 15 turns them off, and so does a summary line, as its -1 differs.
    // Composite, Model, Scorecard and BPT List stay off, because each works on a single record.
    bool same = instance != -1;
    for (ROWCOL row : selection)
        same = same && GetInstanceId(row) == instance;
    states[1] = states[4] = states[6] = states[7] = same;
    return states;
}

void CAutoModelingView::UpdateButtons() { EnableCommandButtons(*this, ButtonStates()); }

void CAutoModelingView::LoadRecords()
{
    CModelingQueryMode mode;
    OnViewRefresh();
    UpdateButtons();
}

void CAutoModelingView::OnRedraw() { LoadRecords(); }

void CAutoModelingView::OnSort()
{
    {
        // The inner block ends the query mode before the buttons are updated; OnModelingFilter
        // does the same.
        CModelingQueryMode mode;
        CPogBaseView::OnSort();
    }
    UpdateButtons();
}

void CAutoModelingView::OnModelingFilter()
{
    {
        CModelingQueryMode mode;
        OnFilter();
    }
    UpdateButtons();
}

void CAutoModelingView::OnFieldSelection()
{
    CGridSet* pSet = GetGridSet();
    if (!pSet || !m_pDoc)
        return;
    CFldList* pFields = m_pDoc->FieldList(HL_STORE, GetFieldListEntities());
    CCfgDlg dialog(new CGridSet(*pSet), HL_STORE, HL_NONE, static_cast<CGXGridWnd*>(m_pGrid), this, pFields, 1, 0);
    if (TakeFieldSelection(dialog)) {
        // The mode covers the reload alone, not the time the dialog is open.
        CModelingQueryMode mode;
        ReloadAfterFieldSelection();
    }
    UpdateButtons();
}

void CAutoModelingView::OnAutomationSettings()
{
    // The toolbar's command 33211 is taken here and passed on to the main window as 33067.
    if (CWnd* pMain = AfxGetMainWnd())
        pMain->SendMessage(WM_COMMAND, kModelingAutomationSettings);
}

void CAutoModelingView::OnNew()
{
    RunWizard();
}

void CAutoModelingView::OnEdit()
{
    if (!ButtonStates()[1])
        return;
    // The flag tells RunWizard which form to take. RunWizard clears it itself before showing the
    // sheet; the reset below covers its early returns.
    m_bEditRequest = true;
    RunWizard();
    m_bEditRequest = false;
}

void CAutoModelingView::RunWizard()
{
    // The sheet is given bare pointers to the pages, so the pages must stay in this scope until
    // DoModal has returned.
    CModelingWizardSheet sheet(m_pDb, "Modeling", nullptr, 0);
    CSelectPlanogramModePage modePage(m_pDb);
    CMastAsstSelPage assortmentPage(m_pDb);
    CSelectTargetPlgPage targetPage(m_pDb);
    CSelectSegTmplPage templatePage(m_pDb);
    CMLPDisplayPage modelPlanogramPage(m_pDb);
    CMerchLocSel merchLocPage(m_pDb);
    CSelectBPTAutoKPIProfile optionsPage(m_pDb);
    if (m_bEditRequest) {
        const std::vector<ROWCOL> selection = GetSelection();
        if (selection.empty())
            return;
        {
            CWaitCursor wait;
            // ButtonStates allows Edit just for lines of one instance, so the first line's number
            // stands for them all. A failed load ends the command with no sheet shown.
            if (!sheet.Load(GetInstanceId(selection.front())))
                return;
        }
        sheet.SetModelingWizardMode(WizardMode_Edit);
        // Every page reloads from the loaded instance as it is entered.
        *sheet.m_pnNavigateForward = 1;
        m_bEditRequest = false;
        if (sheet.m_nInstanceType == kLocationSpecific) {
            sheet.AddPage(&modelPlanogramPage);
        } else {
            sheet.AddPage(&assortmentPage);
            sheet.AddPage(&targetPage);
            sheet.AddPage(&templatePage);
        }
        sheet.AddPage(&optionsPage);
    } else {
        sheet.SetModelingWizardMode(WizardMode_New);
        sheet.AddPage(&modePage);
        // For a new instance the kind is still to be chosen: the mode page alone is added, and the
        // sheet is handed both possible sequences. They share the same location, options and other
        // page objects, so neither list owns them.
        sheet.m_arrLocSpecificPages = {&merchLocPage, &modelPlanogramPage, &optionsPage};
        sheet.m_arrLocIndependentPages = {&merchLocPage, &assortmentPage, &targetPage, &templatePage, &optionsPage};
    }
    sheet.SetWizardMode();
    if (sheet.DoModal() == kWizardFinish) {
        CWaitCursor wait;
        LoadRecords();
    }
}

// The caller chooses the planogram; the other numbers come from the row and are put on the layout
// once it is loaded, tying it to its store, merchandise and modeling result. Nothing happens when
// the application is no CRivletApp or no layout comes back.
void CAutoModelingView::OpenPlanogram(long planogramId, ROWCOL record)
{
    const long store = GetRecordLong(record, 142), merch = GetRecordLong(record, 143);
    const long merchLevel = GetRecordLong(record, 136), result = GetRecordLong(record, 140);
    auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp());
    CLayout* pLayout = pApp ? pApp->LoadPlanogramAuto(planogramId, 0, static_cast<TSWA_VIEW_TYPE>(0)) : nullptr;
    if (!pLayout)
        return;
    pLayout->SetStoreMerch(store, merch, merchLevel);
    pLayout->SetAutoModResultId(result);
}

void CAutoModelingView::OnComposite()
{
    if (!ButtonStates()[2])
        return;
    CWaitCursor wait;
    const ROWCOL record = GetSelection().front();
    long planogramId = GetRecordLong(record, 146);
    const long scoreId = GetRecordLong(record, 148);
    CString sql;
    sql.Format("select count(*) from tsydata.sc_profile_step where scorecard_id = %ld and lv7loc_id != 0 and "
               "lv7loc_id is not Null",
               scoreId);
    const std::vector<CString> count = QueryFirstColumn(m_pDb, sql);
    // Steps with a location of their own bring up a choice, and cancelling it ends the command. A
    // count of 0, or an empty answer, opens the row's own planogram directly.
    if (!count.empty() && atol(count.front()) > 0) {
        CCompositePlanogramSelectionDlg dialog(scoreId, planogramId, 1);
        if (dialog.DoModal() != IDOK)
            return;
        planogramId = dialog.GetPlanogramId();
    }
    // With affinity-group highlighting the opening layout takes the row's store and
    // merchandise over from the application, and the context ends with the command.
    auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp());
    const bool context = pApp && pApp->m_bAffinityHighlight;
    if (context) {
        pApp->m_lAutoStoreId = GetRecordLong(record, 142);
        pApp->m_lAutoMerchId = GetRecordLong(record, 143);
        pApp->m_lAutoMerchLevel = GetRecordLong(record, 136);
    }
    OpenPlanogram(planogramId, record);
    if (context)
        pApp->m_lAutoStoreId = pApp->m_lAutoMerchId = pApp->m_lAutoMerchLevel = 0;
}

// The column order matters: OnModel reads the id as column 0 and the name as column 1. For
// modeling type 0 the targets are narrowed to those linked to the row's store, merchandise and
// layer; other types list all targets of the instance.
CString CAutoModelingView::TargetPlanogramStatement(long instanceId, long modelingType, long merchId, long merchLevel,
                                                    long store, long layer)
{
    CString sql = "SELECT ATPOG.target_pog_id,LV7.lv7loc_userid ";
    sql += "FROM tsydata.automod_target_pog ATPOG,tsydata.lv7loc LV7 ";
    sql += "WHERE mod_instance_id = " + CSqlLiteral::Number(instanceId);
    // With merchandise 34, level 5, store 8 and layer 1 the subquery asks for merch_id = 34,
    // merch_level = 5, lv4loc_id = 8 and layer = 1 among the records of type 'L'.
    if (modelingType == 0) {
        sql += " AND section_id IN ";
        sql += "(SELECT  loc_link_id FROM tsydata.lv7loc ";
        sql += "WHERE merch_id = " + CSqlLiteral::Number(merchId);
        sql += " AND merch_level = " + CSqlLiteral::Number(merchLevel);
        sql += " AND lv4loc_id = " + CSqlLiteral::Number(store);
        sql += " AND layer = " + CSqlLiteral::Number(layer);
        sql += " AND record_type = 'L')";
    }
    // Added for both kinds: without this join each target would be paired with every row of
    // lv7loc.
    sql += " AND LV7.lv7loc_id = ATPOG.target_pog_id";
    return sql;
}

void CAutoModelingView::OnModel()
{
    if (!ButtonStates()[3])
        return;
    CWaitCursor wait;
    const ROWCOL record = GetSelection().front();
    const CString sql =
        TargetPlanogramStatement(GetRecordLong(record, 141), GetRecordLong(record, 159), GetRecordLong(record, 143),
                                 GetRecordLong(record, 136), GetRecordLong(record, 142), GetRecordLong(record, 147));
    std::vector<long> ids;
    std::vector<CString> names;
    try {
        CLorvantiDb::SaveSQL(sql);
        CRecordset rs(m_pDb);
        rs.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            CString id, name;
            rs.GetFieldValue(short(0), id);
            rs.GetFieldValue(short(1), name);
            ids.push_back(atol(id));
            names.push_back(name);
        }
        rs.Close();
    } catch (CDBException* e) {
        e->ReportError();
        e->Delete();
        return;
    }
    // No target ends in a message, one opens at once, and several go through the chooser, whose
    // two lists are filled in the same order so that a name and its id keep the same position.
    if (ids.empty()) {
        AfxMessageBox(ResourceText(kNoTargetPlanogram));
        return;
    }
    long planogramId = ids.front();
    if (ids.size() > 1) {
        CList<CString, const CString&> nameList;
        CList<long, long> idList;
        for (size_t i = 0; i < ids.size(); ++i) {
            nameList.AddTail(names[i]);
            idList.AddTail(ids[i]);
        }
        CDrillIn chooser(nameList, idList, this);
        if (chooser.DoModal() != IDOK)
            return;
        planogramId = chooser.GetSelection();
    }
    OpenPlanogram(planogramId, record);
}

void CAutoModelingView::OnRunAutomation()
{
    if (!ButtonStates()[4])
        return;
    std::vector<CModelingRunRecord> records;
    // State 4 has already required one shared instance, so the records here may differ in result,
    // store or merchandise but not in instance.
    for (const ROWCOL row : GetSelectedRecords()) {
        CModelingRunRecord record;
        record.resultId = GetRecordLong(row, 140);
        record.instanceId = GetRecordLong(row, 141);
        record.storeId = GetRecordLong(row, 142);
        record.merchId = GetRecordLong(row, 143);
        record.merchLevel = GetRecordLong(row, 136);
        record.assortmentId = GetRecordLong(row, 145);
        record.bptId = GetRecordLong(row, 152);
        record.profileId = GetRecordLong(row, 153);
        record.layer = GetRecordLong(row, 147);
        record.modelingType = GetRecordLong(row, 159);
        records.push_back(record);
    }
    if (CModelingRun(m_pDb).Run(records)) {
        CWaitCursor wait;
        LoadRecords();
    }
}

void CAutoModelingView::OnScorecard()
{
    if (!ButtonStates()[5])
        return;
    CWaitCursor wait;
    const ROWCOL record = GetSelection().front();
    CScorecardDetailsDlg dialog(m_pDb, static_cast<int>(GetRecordLong(record, 148)), 1, 0, 0, nullptr, 0);
    dialog.DoModal();
}

void CAutoModelingView::OnCopy()
{
    if (!ButtonStates()[6])
        return;
    CCopyModelingInstance dialog(GetInstanceId(GetSelection().front()));
    if (dialog.DoModal() == IDOK) {
        CWaitCursor wait;
        LoadRecords();
    }
}

void CAutoModelingView::OnDelete()
{
    if (!ButtonStates()[7])
        return;
    // Deletion goes by instance, not by line, so one number covers the other selected lines, which
    // share it.
    const long instance = GetInstanceId(GetSelection().front());
    if (AfxMessageBox(ResourceText(kDeleteInstanceQuestion), MB_ICONQUESTION | MB_YESNO) != IDYES)
        return;
    {
        CWaitCursor wait;
        CString sql;
        // The call escape of "Exec tsydata.p_deleteinstance_mod n", which this engine runs.
        sql.Format("{ call tsydata.p_deleteinstance_mod(%d)}", static_cast<int>(instance));
        bool begun = false;
        try {
            // Remembered so that the handler rolls back just when a transaction was opened; an
            // exception from BeginTrans itself leaves it false.
            begun = m_pDb->BeginTrans() != FALSE;
            CLorvantiDb::SaveSQL(sql);
            m_pDb->ExecuteSQL(sql);
            m_pDb->CommitTrans();
            AfxMessageBox(ResourceText(kDeleteSucceeded), MB_OK);
        } catch (CDBException* e) {
            if (begun)
                m_pDb->Rollback();
            e->ReportError();
            e->Delete();
            AfxMessageBox(ResourceText(kDeleteFailed), MB_OK);
        }
    }
    CWaitCursor wait;
    // Runs after a failed deletion too, so the grid shows what the database holds now.
    LoadRecords();
}

void CAutoModelingView::OnBptList()
{
    const std::vector<ROWCOL> selection = GetSelection();
    if (selection.size() != 1 || !ButtonStates()[8])
        return;
    // The list is asked for by the record's result number (field 140), not by its instance.
    CAutoOutcomeView::ShowBptList(m_pDb, "mod_results_id", GetRecordLong(selection.front(), 140));
}
