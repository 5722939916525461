// The sub-assortment grid: its definition, the load sequence at opening, on refresh and on
// reinitialisation, its records (the display plane in plan mode), the "POG Name" column, the
// join values of the list-mode select, and its caption.
#include "dbviews/AssortmentGridViews.h"

#include "dbviews/DatabaseDoc.h"
#include "shell/RivletApp.h"

#include "CellCursor.h"
#include "CubeCell.h"
#include "EntityBits.h"
#include "FilterExp.h"
#include "ModelServices.h"
#include "ProductList.h"
#include "ViewCfg.h"

#include "FieldIdConv.h"
#include "MapField.h"
#include "Preference.h"

#include "GridCfg.h"
#include "SavedFilter.h"

#include "DV.h"
#include "LorvantiDb.h"

#include "MDILayoutWnd.h"
#include "ViewBars.h"

#include "afxdb.h"
#include "afxext.h"
#include "afxwin.h"

#include <vector>

namespace {
const WORD kSubPogNameField = 2705;
const UINT kSubReloadHint = 1017;
const UINT kSubLayoutChangedHint = 51824;

// The first row's first columns of the statement as texts; FALSE when there is no row or on
// an error (its text shown).
BOOL SubReadRow(const CString& sql, short columns, std::vector<CString>& values)
{
    auto* pApp = dynamic_cast<CDbWinApp*>(AfxGetApp());
    CLorvantiDb* pDb = pApp ? pApp->GetLorvantiDb() : nullptr;
    values.assign(static_cast<size_t>(columns), CString());
    if (!pDb)
        return FALSE;
    BOOL found = FALSE;
    CRecordset rs(pDb);
    try {
        CLorvantiDb::SaveSQL(sql);
        rs.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
        if (!rs.IsEOF()) {
            for (short i = 0; i < columns; ++i) {
                rs.GetFieldValue(i, values[static_cast<size_t>(i)]);
                values[static_cast<size_t>(i)].Trim();
            }
            found = TRUE;
        }
        rs.Close();
    } catch (CDBException* e) {
        AfxMessageBox(e->m_strError, MB_OK);
        e->Delete();
        if (rs.IsOpen())
            rs.Close();
    }
    return found;
}

BOOL SubReadFirstText(const CString& sql, CString& text, long* pSecond = nullptr)
{
    std::vector<CString> values;
    if (!SubReadRow(sql, pSecond ? 2 : 1, values))
        return FALSE;
    text = values[0];
    if (pSecond)
        *pSecond = std::atol(values[1]);
    return TRUE;
}

}  // namespace

SubAssortDef CSubAssortmentGridView::m_SubAssortmentStatic;

IMPLEMENT_DYNCREATE(CSubAssortmentGridView, CAssortmentGridBase)

BEGIN_MESSAGE_MAP(CSubAssortmentGridView, CAssortmentGridBase)
END_MESSAGE_MAP()

CSubAssortmentGridView::CSubAssortmentGridView()
{
    m_SubAssortDef = m_SubAssortmentStatic;
    m_nLevel = HL_PRODUCT;
    m_bShowTotals = TRUE;
    m_bRecordsInRows = TRUE;
    const float version = CPreference::GetSetting("product version", 0.0f);
    m_bPlanMode = version >= 5.2f;
    m_bVersion61 = version >= 6.1f;
}

CSubAssortmentGridView::~CSubAssortmentGridView()
{
    ResetSubAssortmentValues();
    m_PlanogramMap.clear();
    // A master product's copy would delete the product row it links.
    UnlinkListRows();
    m_ExtraCopies.clear();
    ClearRows();
    m_ProductGroupMap.clear();
    m_ProductCellMap.clear();
    m_OwnedProductCells.clear();
    m_MasterCellMap.clear();
    m_TreeCellMap.clear();
    m_PlanCellMap.clear();
    for (CProductList** ppList : {&m_pPlanList, &m_pMasterList, &m_pTreeList, &m_pProductList}) {
        if (*ppList)
            (*ppList)->Close();
        delete *ppList;
        *ppList = nullptr;
    }
}

BOOL CSubAssortmentGridView::AskApproved()
{
    CString text;
    text.LoadString(55157);
    return AfxMessageBox(text, MB_YESNO) == IDYES;
}

BOOL CSubAssortmentGridView::AskAssigned()
{
    CString text;
    text.LoadString(55158);
    return AfxMessageBox(text, MB_YESNO) == IDYES;
}

long CSubAssortmentGridView::GetCount(int)
{
    return static_cast<long>(m_ViewPlane.GetCount());
}

const CCubeCell* CSubAssortmentGridView::GetCubeCell(DWORD n)
{
    if (n == 0 || n > static_cast<DWORD>(m_ViewPlane.GetCount()))
        return nullptr;
    POSITION pos = m_ViewPlane.FindIndex(static_cast<INT_PTR>(n - 1));
    return pos ? m_ViewPlane.GetCell(pos) : nullptr;
}

const CCubeCell* CSubAssortmentGridView::FirstGridRecord()
{
    m_recordPos = m_ViewPlane.GetHeadPosition();
    return NextGridRecord();
}

const CCubeCell* CSubAssortmentGridView::NextGridRecord()
{
    if (!m_recordPos)
        return nullptr;
    return static_cast<CCubeCell*>(m_ViewPlane.GetNext(m_recordPos));
}

void CSubAssortmentGridView::SetSubAssortmentValues()
{
    if (auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp())) {
        pApp->m_bSubAssortContext = 1;
        pApp->m_lSubAssortPogLocId = m_SubAssortDef.PlanogramLocationID;
        pApp->m_cSubAssortKind = static_cast<char>(m_SubAssortDef.ProductType & 0xff);
        pApp->m_lModelResultsId = m_SubAssortDef.AutoModResultID;
    }
}

void CSubAssortmentGridView::ResetSubAssortmentValues()
{
    if (auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp())) {
        pApp->m_bSubAssortContext = 0;
        pApp->m_lSubAssortPogLocId = 0;
        pApp->m_cSubAssortKind = 0;
        pApp->m_lModelResultsId = 0;
    }
}

void CSubAssortmentGridView::AddHiddenFieldsForJoin()
{
    // The list-mode select reads them with the layout's fields (SelectSorted).
}

void CSubAssortmentGridView::AddPlanogramField(BOOL bAdd)
{
    if (!m_pGridCfg)
        return;
    std::vector<std::unique_ptr<CFieldDef>> kept;
    for (int i = 1; i < m_pGridCfg->GetFieldCount(); ++i)
        if (const CFieldDef* pDef = m_pGridCfg->GetFieldDef(i); pDef && pDef->GetFieldId() != kSubPogNameField)
            kept.push_back(std::make_unique<CFieldDef>(*pDef));
    if (bAdd) {
        auto pDef = std::make_unique<CFieldDef>();
        pDef->SetFieldId(kSubPogNameField);
        pDef->SetFieldName("POG Name");
        pDef->SetFieldTitle("POG Name");
        CModelServices* pServices = CModelServices::FromApp();
        const CMapField* pField = pServices ? pServices->GetMapField(kSubPogNameField) : nullptr;
        pDef->SetFieldWidth(pField && pField->GetLength() > 0 ? pField->GetLength() : 20);
        if (pField)
            pDef->SetFieldDataType(static_cast<DV_TYPE>(pField->GetDataType()));
        pDef->SetFieldShow(1);
        pDef->SetFieldShowSummary(0);
        kept.push_back(std::move(pDef));
    }
    m_pGridCfg->SetFieldDefs(std::move(kept));
}

void CSubAssortmentGridView::InitLevelFilter()
{
    if (!m_opening.pSavedFilter) {
        GetFilterForLevel(m_nLevel);
        return;
    }
    // The opener's filter stays the opener's: the grid keeps its own copy, which a reload
    // leaves as it is.
    m_mapLevelFilters[m_nLevel] = std::make_unique<CSavedFilter>(*m_opening.pSavedFilter);
    m_opening.pSavedFilter = nullptr;
    if (auto* pFrame = dynamic_cast<CMDILayoutWnd*>(GetParentFrame()))
        pFrame->m_pSavedFilter = nullptr;
    GetFilterForLevel(m_nLevel);
}

void CSubAssortmentGridView::SetFilter(CFilterExp& filter)
{
    if (!GetDocument())
        return;
    if (m_bPlanMode) {
        GetDocument()->SetFilter(filter);
        return;
    }
    CString sub;
    sub.Format(" = %ld ", m_SubAssortDef.SubAssortmentID);
    filter.AddFieldExpression(28004, HL_PRODUCT, sub, "");
    filter.AddFieldExpression(28005, HL_PRODUCT, " = 1", "");
    filter.AddFieldExpression(28905, HL_PRODUCT, " = 0", "");
    GetDocument()->SetFilter(filter);
    filter.RemoveFieldExpression(28004, HL_PRODUCT, sub, "");
    filter.RemoveFieldExpression(28005, HL_PRODUCT, " = 1", "");
    filter.RemoveFieldExpression(28905, HL_PRODUCT, " = 0", "");
}

int CSubAssortmentGridView::SelectSorted(CViewCfg& cfg)
{
    if (!GetDocument())
        return 0;
    for (WORD field : {WORD(28004), WORD(28905), WORD(1005), WORD(3001)})
        if (!cfg.HasField(field))
            cfg.AddField(field);
    // The placed rows' fields are no columns of this select (the cursor would not join their
    // table to the sub-assortment's rows).
    std::vector<WORD> placedFields;
    CModelServices* pServices = CModelServices::FromApp();
    POSITION pos = nullptr;
    for (WORD field = cfg.FirstFieldId(pos); field; field = cfg.NextFieldId(pos))
        if (const CMapField* pField = pServices ? pServices->GetMapField(field) : nullptr;
            pField && (pField->GetEntity() & ENTITY_LOCATION))
            placedFields.push_back(field);
    for (WORD field : placedFields)
        cfg.DelField(field);
    // The planogram-name column is no field of the select.
    AddPlanogramField(FALSE);
    SetSubAssortmentValues();
    int found = 0;
    try {
        found = CAssortmentGridBase::SelectSorted(cfg);
    } catch (...) {
        ResetSubAssortmentValues();
        AddPlanogramField(TRUE);
        throw;
    }
    ResetSubAssortmentValues();
    AddPlanogramField(TRUE);
    return found;
}

void CSubAssortmentGridView::Reselect()
{
    if (!m_bPlanMode) {
        // The SKUs selected again, then one row per placed copy of each.
        CAssortmentGridBase::Reselect();
        CopyDocumentRows();
        LoadProductCells();
        BuildProductMap();
        ApplyFilterAndSort();
        m_bLoaded = TRUE;
        return;
    }
    // Plan mode: the rows are in memory; sorting and filtering never read the database.
    if (!m_bLoaded)
        LoadAll();
    else
        ApplyFilterAndSort();
}

void CSubAssortmentGridView::ReloadRecords()
{
    CWaitCursor wait;
    Reselect();
}

void CSubAssortmentGridView::OnInitialUpdate()
{
    const bool levelThree = m_bVersion61 && CFieldIdConv::AppField2MapField(202, static_cast<HL_TYPE>(3), ENTITY_PLAN);
    m_nPlanLevel = static_cast<HL_TYPE>(levelThree ? 3 : 1);
    m_wSubAssortFieldId = CFieldIdConv::AppField2MapField(363, m_nPlanLevel, ENTITY_PLAN);
    m_wMerchIdFieldId = CFieldIdConv::AppField2MapField(202, m_nPlanLevel, ENTITY_PLAN);
    m_wMerchLevelFieldId = CFieldIdConv::AppField2MapField(933, m_nPlanLevel, ENTITY_PLAN);
    m_wLocationFieldId = CFieldIdConv::AppField2MapField(999, m_nPlanLevel, ENTITY_PLAN);
    m_wLocationLevelFieldId = CFieldIdConv::AppField2MapField(360, m_nPlanLevel, ENTITY_PLAN);
    m_wTimeFieldId = CFieldIdConv::AppField2MapField(960, m_nPlanLevel, ENTITY_PLAN);
    m_wTimeLevelFieldId = CFieldIdConv::AppField2MapField(362, m_nPlanLevel, ENTITY_PLAN);
    m_bLoaded = FALSE;
    CAssortmentGridBase::OnInitialUpdate();
    if (m_pGridCfg && (m_pGridCfg->GetFieldCount() < 2 ||
                       m_pGridCfg->GetFieldDef(m_pGridCfg->GetFieldCount() - 1)->GetFieldId() != kSubPogNameField)) {
        AddPlanogramField(TRUE);
        LoadData();
        Redraw();
    }
    SetTitle();
}

void CSubAssortmentGridView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint)
{
    if (lHint == static_cast<LPARAM>(kSubLayoutChangedHint) && !pHint) {
        OnViewRefresh();
        return;
    }
    CAssortmentGridBase::OnUpdate(pSender, lHint, pHint);
}

void CSubAssortmentGridView::OnViewRefresh()
{
    if (GetRowCount() > 0 && GetColCount() > 0)
        SetCurrentCell(1, 1);
    CWaitCursor wait;
    // The plan rows, tree nodes and master products (list mode: the SKUs' rows) stay; the
    // placed rows are read again.
    LoadProductCells();
    BuildProductMap();
    ApplyFilterAndSort();
    LoadData();
    Redraw();
}

BOOL CSubAssortmentGridView::CreateStatusBar()
{
    m_pStatusBar = CreateViewStatusBar(GetParentFrame(), this, 5);
    return m_pStatusBar != nullptr;
}

void CSubAssortmentGridView::SetPlaneTypeMsg()
{
    if (!m_pStatusBar || !::IsWindow(m_pStatusBar->m_hWnd))
        return;
    if (m_bPlanMode) {
        m_pStatusBar->SetPaneText(1, "SubAssortment");
        return;
    }
    if (const CCubeCell* pCell = GetDocument() ? GetDocument()->GetCurrentCell() : nullptr)
        m_pStatusBar->SetPaneText(1, CPlane::GetPlaneName(pCell->GetPlaneType()));
}

void CSubAssortmentGridView::TrimDragCopy(CCubeCell& copy)
{
    if (m_bPlanMode)
        return;
    // The copy made its own copy of the product row: both go their ways apart.
    CCubeCell* pPlaced = copy.GetSingleLink(ENTITY_LOCATION);
    if (!pPlaced || pPlaced == &copy)
        return;
    copy.ClearLink(pPlaced);
    delete pPlaced;
}

void CSubAssortmentGridView::ReInitialize()
{
    m_SubAssortDef = m_SubAssortmentStatic;
    ReloadForDefinition();
}

void CSubAssortmentGridView::ReadDefinitionRecords()
{
    m_bLoaded = FALSE;
    LoadAll();
}

void CSubAssortmentGridView::ApplyBookMark(CBookmark* pBookmark)
{
    CAssortmentGridBase::ApplyBookMark(pBookmark);
    SetTitle();
}

bool CSubAssortmentGridView::IsValidClusterLevel(long level) const
{
    if (m_bVersion61)
        return level == 1002;
    return (level - 1000) % 100 == 0;
}

void CSubAssortmentGridView::GetLocTimeNames(CString& location, CString& time)
{
    long partial = 0, templateId = 0, fromLocLevel = 0, fromTimeId = 0, fromTimeLevel = 0, path = 0;
    CString sql;
    sql.Format("SELECT PARTIAL_LOC_FLAG, LOC_TEMPLATE_ID, FROM_LOC_LEVEL, FROM_TIME_ID, FROM_TIME_LEVEL, LOC_PATH_ID "
               "\t\tFROM TSYDATA.PLANWORKSHEET WHERE TSYDATA.PLANWORKSHEET.PLANWORKSHEET_ID = %d",
               static_cast<int>(m_SubAssortDef.SubAssortmentID));
    // Without the worksheet every value counts as 0.
    std::vector<CString> row;
    SubReadRow(sql, 6, row);
    long* values[] = {&partial, &templateId, &fromLocLevel, &fromTimeId, &fromTimeLevel, &path};
    for (size_t i = 0; i < 6 && i < row.size(); ++i)
        *values[i] = std::atol(row[i]);
    const int level = static_cast<int>(m_SubAssortDef.LocationLevel);
    const int member = static_cast<int>(m_SubAssortDef.LocationID);
    CString locSql;
    if (path <= 1000 && partial == 0)
        locSql.Format("SELECT LV%dLOC_USERID FROM TSYDATA.LV%dLOC WHERE LV%dLOC_ID = %d", level, level, level, member);
    else if (path <= 1000 && m_bVersion61)
        locSql.Format("SELECT MEMBER_NAME FROM TSYDATA.DIMSET_TEMPLATE_MEM \t\t\t\t\tWHERE TEMPLATE_ID = %d AND MEMBER_ID = %d "
                      "AND LEVEL_NUMBER = %d AND EXCLUDE_FLAG = 0",
                      static_cast<int>(templateId), member, level);
    else if (path <= 1000)
        locSql.Format("SELECT MEMBER_NAME FROM TSYAPP.TEMPLATE_MEMBER \t\t\t\t\tWHERE TEMPLATE_ID = %d AND LEVEL_NUMBER = %d "
                      "AND EXCLUDE_FLAG = 0",
                      static_cast<int>(templateId), level);
    else if ((m_bVersion61 && level == 1001) || (!m_bVersion61 && level < 4))
        locSql.Format("SELECT TSYDATA.CLSTR_ST.CLSTR_ST_NM FROM TSYDATA.CLSTR_ST \t\t\t\t\tWHERE TSYDATA.CLSTR_ST.CLSTR_ST_ID = %d",
                      static_cast<int>(path - 250));
    else if (IsValidClusterLevel(level))
        locSql.Format("SELECT TSYDATA.CLSTR_SPC.CLSTR_SPC_NM FROM TSYDATA.CLSTR_SPC \t\t\t\t\tWHERE TSYDATA.CLSTR_SPC.CLSTR_ST_ID = %d "
                      "AND TSYDATA.CLSTR_SPC.CLSTR_SPC_ID = %d",
                      static_cast<int>(path - 250), member);
    else if (level == 4)
        locSql.Format("SELECT LV4LOC_USERID FROM TSYDATA.LV4LOC WHERE LV4LOC_ID = %d", member);
    // Any other cluster level has no statement: the location stays unnamed.
    if (!locSql.IsEmpty())
        SubReadFirstText(locSql, location);
    const int table = static_cast<int>(m_SubAssortDef.TimeLevel) - 46;
    const int timeId = static_cast<int>(m_SubAssortDef.TimeID);
    CString timeSql;
    if (fromTimeLevel != 45) {
        timeSql.Format("SELECT TIME_NAME FROM TSYAPP.LV%dTIME WHERE LV%dTIME_LKUP_ID = %d", table, table, timeId);
        SubReadFirstText(timeSql, time);
    } else if (m_SubAssortDef.TimeLevel != 45) {
        timeSql.Format("SELECT TIME_NAME, CYCLE_ID FROM TSYAPP.LV%dTIME WHERE LV%dTIME_LKUP_ID = %d", table, table, timeId);
        CString name;
        long cycle = 0;
        if (SubReadFirstText(timeSql, name, &cycle))
            time.Format("%d-%s", static_cast<int>(cycle), static_cast<const char*>(name));
    } else {
        if (m_bVersion61)
            timeSql.Format("SELECT NAME FROM TSYDATA.DIMSET_TEMPLATE \t\t\t\t\tWHERE FROM_ID = %d AND FROM_LEVEL = %d AND "
                           "PLANWORKSHEET_ID = %d",
                           static_cast<int>(fromTimeId), static_cast<int>(fromTimeLevel),
                           static_cast<int>(m_SubAssortDef.SubAssortmentID));
        else
            timeSql.Format("SELECT NAME FROM TSYAPP.TEMPLATE WHERE FROM_ID = %d AND FROM_LEVEL = %d \t\t\t\t\tAND "
                           "PLANWORKSHEET_ID = %d",
                           static_cast<int>(fromTimeId), static_cast<int>(fromTimeLevel),
                           static_cast<int>(m_SubAssortDef.SubAssortmentID));
        SubReadFirstText(timeSql, time);
    }
}

void CSubAssortmentGridView::SetTitle()
{
    if (GetDocument())
        GetDocument()->SetTitle("");
    if (m_strTitle.IsEmpty()) {
        CString caption, viewer;
        if (caption.LoadString(51703)) {
            viewer.LoadString(55171);
            CString name;
            auto* pApp = dynamic_cast<CDbWinApp*>(AfxGetApp());
            CLorvantiDb* pDb = pApp ? pApp->GetLorvantiDb() : nullptr;
            // TSYDATA.PLANWORKSHEET (111) or TSYDATA.LV10SPX_MAST (124).
            const int table = m_bPlanMode ? 111 : 124;
            const WORD keyField = CFieldIdConv::AppField2MapField(958, table);
            const WORD nameField = CFieldIdConv::AppField2MapField(29, table);
            if (pDb && keyField && nameField) {
                CCellCursor cursor(pDb, HL_PRODUCT, 0);
                CDV key(DV_LONG, FMT_GENERAL);
                key.SetNum(m_SubAssortDef.SubAssortmentID);
                CDV value;
                if (cursor.DBLookupValue(keyField, &key, nameField, &value) && !value.IsNull())
                    value.GetString(name);
            }
            m_strTitle = caption + viewer + name;
            if (m_bPlanMode) {
                CString location, time;
                GetLocTimeNames(location, time);
                m_strTitle += " - " + location + " - " + time;
            }
        }
    }
    SetWindowText(m_strTitle);
    if (CFrameWnd* pFrame = GetParentFrame())
        pFrame->SetWindowText(m_strTitle);
}
