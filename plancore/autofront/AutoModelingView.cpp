#include "autofront/AutomationViews.h"

#include "autofront/CompositePlanogramSelectionDlg.h"
#include "autofront/CopyModelingInstance.h"
#include "autofront/ModelingRun.h"

#include "PlancoreModule.h"
#include "shell/RivletApp.h"

#include "CellCursor.h"
#include "EntityBits.h"

#include "LorvantiDb.h"
#include "SqlLiteral.h"

#include "FieldIdConv.h"

#include "Preference.h"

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

// The application's query mode character, 'D' (the modeling form of the SELECT) for the
// length of one base operation.
class CModelingQueryMode {
public:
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
    ON_COMMAND(33211, OnAutomationSettings)
END_MESSAGE_MAP()

CAutoModelingView::CAutoModelingView() = default;

CAutoModelingView::~CAutoModelingView() = default;

int CAutoModelingView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    return CreateWithBars(lpCreateStruct, kModelingBarBitmap, kModelingBarButtons,
                          static_cast<int>(std::size(kModelingBarButtons)), kModelingBarCaption);
}

void CAutoModelingView::OnInitialUpdate()
{
    AttachRecordGrid(*this, [this] { UpdateButtons(); });
    CPogBaseView::OnInitialUpdate();
    SetFrameTitle(kModelingManager);
    SetCommandButtons(kModelingButtons, static_cast<int>(std::size(kModelingButtons)));
    LoadRecords();
    ListAsGridView();
    LoadFrameBarState("ModelingToolbars");
}

void CAutoModelingView::OnClose()
{
    SaveFrameBarState("ModelingToolbars");
    CPogBaseView::OnClose();
}

DWORD CAutoModelingView::GetFieldListEntities() const { return 0x10000003; }

int CAutoModelingView::GetCfgMgrViewType() const { return 69; }

void CAutoModelingView::LoadRecords()
{
    CModelingQueryMode mode;
    // The modeling rows alone: the schema map joins no location table to them, so the row's
    // own store column stands for the store.
    m_records.Read(m_pDb, HL_STORE, ENTITY_AUTOMODELING, m_nMaxRows > 0 ? static_cast<DWORD>(m_nMaxRows) : 0,
                   [](CCellCursor& cursor) {
                       const WORD result = CFieldIdConv::AppField2MapField(140, HL_STORE, ENTITY_AUTOMODELING);
                       cursor.AddWhere(result, " is not null ", 1, 0, 0, 0);
                       cursor.AddWhere(CFieldIdConv::AppField2MapField(142, HL_STORE, ENTITY_AUTOMODELING),
                                       " is not null ", 1, 0, 0, 0);
                       cursor.SetSort(CFieldIdConv::AppField2MapField(141, HL_STORE, ENTITY_AUTOMODELING), 1);
                       cursor.SetSort(result, 1);
                   });
    if (m_pGrid && m_pGrid->m_hWnd) {
        m_records.Fill(*m_pGrid);
        m_bReadOnly = TRUE;
        UpdateButtons();
    }
}

long CAutoModelingView::GetRecordLong(const CData* pRecord, int appField) const
{
    return m_records.Long(pRecord, appField, ENTITY_AUTOMODELING);
}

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

std::vector<const CData*> CAutoModelingView::GetSelectedRecords() const
{
    std::vector<const CData*> records;
    for (ROWCOL index : GetSelection())
        if (const CData* pRecord = GetRecord(index))
            records.push_back(pRecord);
    return records;
}

long CAutoModelingView::GetInstanceId(ROWCOL row) const
{
    const CData* pRecord = GetRecord(row);
    return pRecord ? GetRecordLong(pRecord, 141) : -1;
}

std::vector<bool> CAutoModelingView::ButtonStates() const
{
    std::vector<bool> states(std::size(kModelingButtons), false);
    CWnd* pNew = GetCommandButton(0);
    states[0] = pNew ? pNew->IsWindowEnabled() != FALSE : true;
    const std::vector<ROWCOL> selection = GetSelection();
    const size_t n = selection.size();
    if (n == 0 || !GetRecord(selection.front()))
        return states;
    if (n == 1) {
        const CData* pRecord = GetRecord(selection.front());
        states[2] = GetRecordLong(pRecord, 146) != 0;
        states[5] = GetRecordLong(pRecord, 148) != 0;
        states[1] = states[3] = states[4] = states[6] = states[7] = true;
        states[8] = GetRecordLong(pRecord, 136) < CPreference::GetSetting("AUTO_MERCH_LEVEL_LOW", 5);
        return states;
    }
    const long instance = GetInstanceId(selection.front());
    bool same = instance != -1;
    for (ROWCOL row : selection)
        same = same && GetInstanceId(row) == instance;
    states[1] = states[4] = states[6] = states[7] = same;
    return states;
}

void CAutoModelingView::UpdateButtons() { EnableCommandButtons(*this, ButtonStates()); }

void CAutoModelingView::OnRedraw() { LoadRecords(); }

void CAutoModelingView::OnAutomationSettings()
{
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
    m_bEditRequest = true;
    RunWizard();
    m_bEditRequest = false;
}

void CAutoModelingView::RunWizard()
{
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
        sheet.m_arrLocSpecificPages = {&merchLocPage, &modelPlanogramPage, &optionsPage};
        sheet.m_arrLocIndependentPages = {&merchLocPage, &assortmentPage, &targetPage, &templatePage, &optionsPage};
    }
    sheet.SetWizardMode();
    if (sheet.DoModal() == kWizardFinish) {
        CWaitCursor wait;
        LoadRecords();
    }
}

void CAutoModelingView::OpenPlanogram(long planogramId, const CData* pRecord)
{
    auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp());
    CLayout* pLayout = pApp ? pApp->LoadPlanogramAuto(planogramId, 0, static_cast<TSWA_VIEW_TYPE>(0)) : nullptr;
    if (!pLayout)
        return;
    pLayout->SetStoreMerch(GetRecordLong(pRecord, 142), GetRecordLong(pRecord, 143), GetRecordLong(pRecord, 136));
    pLayout->SetAutoModResultId(GetRecordLong(pRecord, 140));
}

void CAutoModelingView::OnComposite()
{
    if (!ButtonStates()[2])
        return;
    CWaitCursor wait;
    const CData* pRecord = GetRecord(GetSelection().front());
    long planogramId = GetRecordLong(pRecord, 146);
    const long scoreId = GetRecordLong(pRecord, 148);
    CString sql;
    sql.Format("select count(*) from tsydata.sc_profile_step where scorecard_id = %ld and lv7loc_id != 0 and "
               "lv7loc_id is not Null",
               scoreId);
    const std::vector<CString> count = QueryFirstColumn(m_pDb, sql);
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
        pApp->m_lAutoStoreId = GetRecordLong(pRecord, 142);
        pApp->m_lAutoMerchId = GetRecordLong(pRecord, 143);
        pApp->m_lAutoMerchLevel = GetRecordLong(pRecord, 136);
    }
    OpenPlanogram(planogramId, pRecord);
    if (context)
        pApp->m_lAutoStoreId = pApp->m_lAutoMerchId = pApp->m_lAutoMerchLevel = 0;
}

CString CAutoModelingView::TargetPlanogramStatement(long instanceId, long modelingType, long merchId, long merchLevel,
                                                    long store, long layer)
{
    CString sql = "SELECT ATPOG.target_pog_id,LV7.lv7loc_userid ";
    sql += "FROM tsydata.automod_target_pog ATPOG,tsydata.lv7loc LV7 ";
    sql += "WHERE mod_instance_id = " + CSqlLiteral::Number(instanceId);
    if (modelingType == 0) {
        sql += " AND section_id IN ";
        sql += "(SELECT  loc_link_id FROM tsydata.lv7loc ";
        sql += "WHERE merch_id = " + CSqlLiteral::Number(merchId);
        sql += " AND merch_level = " + CSqlLiteral::Number(merchLevel);
        sql += " AND lv4loc_id = " + CSqlLiteral::Number(store);
        sql += " AND layer = " + CSqlLiteral::Number(layer);
        sql += " AND record_type = 'L')";
    }
    sql += " AND LV7.lv7loc_id = ATPOG.target_pog_id";
    return sql;
}

void CAutoModelingView::OnModel()
{
    if (!ButtonStates()[3])
        return;
    CWaitCursor wait;
    const CData* pRecord = GetRecord(GetSelection().front());
    const CString sql =
        TargetPlanogramStatement(GetRecordLong(pRecord, 141), GetRecordLong(pRecord, 159), GetRecordLong(pRecord, 143),
                                 GetRecordLong(pRecord, 136), GetRecordLong(pRecord, 142), GetRecordLong(pRecord, 147));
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
    if (ids.empty()) {
        AfxMessageBox(ResourceText(kNoTargetPlanogram));
        return;
    }
    // Several targets are chosen in the drill-in list of the layout view, which is not built
    // yet: the command then opens none rather than guess.
    if (ids.size() > 1)
        return;
    OpenPlanogram(ids.front(), pRecord);
}

void CAutoModelingView::OnRunAutomation()
{
    if (!ButtonStates()[4])
        return;
    std::vector<CModelingRunRecord> records;
    for (const CData* pRecord : GetSelectedRecords()) {
        CModelingRunRecord record;
        record.resultId = GetRecordLong(pRecord, 140);
        record.instanceId = GetRecordLong(pRecord, 141);
        record.storeId = GetRecordLong(pRecord, 142);
        record.merchId = GetRecordLong(pRecord, 143);
        record.merchLevel = GetRecordLong(pRecord, 136);
        record.assortmentId = GetRecordLong(pRecord, 145);
        record.bptId = GetRecordLong(pRecord, 152);
        record.profileId = GetRecordLong(pRecord, 153);
        record.layer = GetRecordLong(pRecord, 147);
        record.modelingType = GetRecordLong(pRecord, 159);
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
    const CData* pRecord = GetRecord(GetSelection().front());
    CScorecardDetailsDlg dialog(m_pDb, static_cast<int>(GetRecordLong(pRecord, 148)), 1, 0, 0, nullptr, 0);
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
    LoadRecords();
}

void CAutoModelingView::OnBptList()
{
    const std::vector<ROWCOL> selection = GetSelection();
    if (selection.size() != 1 || !ButtonStates()[8])
        return;
    CAutoOutcomeView::ShowBptList(m_pDb, "mod_results_id", GetRecordLong(GetRecord(selection.front()), 140));
}
