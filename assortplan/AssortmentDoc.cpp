#include "AssortmentDoc.h"

#include "CellCursor.h"
#include "CubeCell.h"
#include "EntityBits.h"
#include "Plane.h"
#include "ProductList.h"

#include "DV.h"
#include "Data.h"
#include "DataDef.h"
#include "LorvantiDb.h"

#include "FieldIdConv.h"
#include "MapField.h"
#include "SchemaMapping.h"

#include "ModuleStatus.h"
#include "Preference.h"

#include "shell/MainFrame.h"
#include "shell/RivletApp.h"

#include "afxdb.h"

#include <cstdlib>

IMPLEMENT_DYNCREATE(CAssortmentDoc, CDatabaseDoc)

COLORREF CAssortmentDoc::m_ColorList[11] = {0,        0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0xFF00FF,
                                            0xFFFF00, 0x00007F, 0x007F00, 0x7F0000, 0x000000};

namespace {

const int kKeyField = 938;

// A statement handle of the connection, freed on every way out.
struct ProcedureStatement {
    HSTMT hstmt = SQL_NULL_HSTMT;
    ~ProcedureStatement()
    {
        if (hstmt != SQL_NULL_HSTMT)
            SQLFreeHandle(SQL_HANDLE_STMT, hstmt);
    }
};

// The driver's first message and state for the handle.
void DriverText(SQLSMALLINT type, SQLHANDLE handle, CString& text, CString& state)
{
    SQLCHAR sqlState[6] = {};
    SQLCHAR message[512] = {};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    if (SQL_SUCCEEDED(SQLGetDiagRec(type, handle, 1, sqlState, &native, message, sizeof message, &length))) {
        text = reinterpret_cast<const char*>(message);
        state = reinterpret_cast<const char*>(sqlState);
    }
}

void ShowProcedureError(const CString& text) { AfxMessageBox("Error: " + text, MB_OK | MB_ICONSTOP); }

CMainFrame* MainFrame() { return dynamic_cast<CMainFrame*>(AfxGetMainWnd()); }

}  // namespace

CAssortmentDoc::CAssortmentDoc()
{
    m_ColorList[0] = ::GetSysColor(COLOR_BTNFACE);
    if (auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp()))
        if (CCubeDoc* pGlobal = pApp->GetCurrentGlobalDoc())
            SetDb(pGlobal->GetDb());
    if (!GetDb())
        SetDb(CLorvantiDb::GetDB());
    CreateCubes();
    LoadColorList();
    m_AccessFlag = 0;
    LoadAssortmentTypes();
}

CAssortmentDoc::~CAssortmentDoc()
{
    ReleaseLock();
    m_AssortmentId = 0;
    ClearCatList();
    // The period and location lists are the scope form's.
    m_pPlanPeriods = m_pHistoryPeriods = m_pScopeLocations = nullptr;
    ClearAxisLists(m_XAxis);
    ClearAxisLists(m_YAxis);
    for (CCellCursor** ppCursor : {&m_pTypeCursor, &m_pSetupCursor}) {
        if (*ppCursor && (*ppCursor)->IsOpen())
            (*ppCursor)->Close();
        delete *ppCursor;
        *ppCursor = nullptr;
    }
    SaveColorList();
}

BOOL CAssortmentDoc::OnNewDocument() { return CDatabaseDoc::OnNewDocument(); }

BOOL CAssortmentDoc::TakeLock(long planId)
{
    if (planId <= 0)
        return FALSE;
    if (m_lLockedId == planId)
        return TRUE;
    ReleaseLock();
    if (!CModuleStatus(GetDb()).UpdateModuleStatus(kPlanModule, 0, planId, 1))
        return FALSE;
    m_lLockedId = planId;
    return TRUE;
}

void CAssortmentDoc::ReleaseLock()
{
    if (m_lLockedId > 0)
        CModuleStatus(GetDb()).DeleteModuleStatus(kPlanModule, 0, m_lLockedId);
    m_lLockedId = 0;
}

void CAssortmentDoc::ClearAxisLists(AXIS_SETTINGS& axis)
{
    for (CProductList** ppList : {&axis.pLocations, &axis.pLocationKpiRows, &axis.pMarketKpiRows}) {
        delete *ppList;
        *ppList = nullptr;
    }
}

void CAssortmentDoc::ResetStepData()
{
    m_bMasterPlaneLoaded = 0;
    m_pMasterPlane = nullptr;
    for (AXIS_SETTINGS* pAxis : {&m_XAxis, &m_YAxis}) {
        ClearAxisLists(*pAxis);
        AXIS_SETTINGS fresh;
        fresh.pGridCfg = pAxis->pGridCfg;
        fresh.pGridSet = pAxis->pGridSet;
        *pAxis = fresh;
    }
}

CCubeCell* CAssortmentDoc::CreateNewCell(HL_TYPE level, DWORD entity)
{
    return CCubeDoc::CreateNewCell(level, entity, static_cast<PLANE_TYPE>(0));
}

void CAssortmentDoc::ClearList(CPtrList* pList)
{
    if (!pList)
        return;
    while (!pList->IsEmpty())
        delete static_cast<long*>(pList->RemoveHead());
}

void CAssortmentDoc::ClearCatList()
{
    if (!m_pCategoryList)
        return;
    while (!m_pCategoryList->IsEmpty())
        delete static_cast<CIdText*>(m_pCategoryList->RemoveHead());
    delete m_pCategoryList;
    m_pCategoryList = nullptr;
}

namespace {

CCubeCell* FindByKey(const CPlane* pPlane, long key)
{
    if (!pPlane)
        return nullptr;
    const WORD keyField = CFieldIdConv::AppField2MapField(kKeyField, kPlanLevel, kPlanEntity);
    for (POSITION pos = pPlane->GetHeadPosition(); pos;) {
        CCubeCell* pCell = pPlane->GetNext(pos);
        CDV value;
        long number = 0;
        if (pCell && pCell->GetValue(keyField, &value) && !value.IsNull() && value.GetNum(&number) && number == key)
            return pCell;
    }
    return nullptr;
}

}  // namespace

CCubeCell* CAssortmentDoc::FindAssortmentRecord() const { return FindByKey(m_pAssortmentPlane, m_AssortmentId); }

CCubeCell* CAssortmentDoc::FindClusterRecord() const { return FindByKey(m_pClusterPlane, m_ClusterId); }

void CAssortmentDoc::LoadAssortmentTypes()
{
    CLorvantiDb* pDb = GetDb();
    CSchemaMapping* pMap = pDb ? pDb->GetMap() : nullptr;
    if (!pMap)
        return;
    const int planTable = pMap->GetTableNo("TSYDATA.LV9SPX_MAST");
    const WORD typeField = CFieldIdConv::AppField2MapField(903, planTable);
    CMapField* pTypeField = nullptr;
    CMapField* pLookup = nullptr;
    if (!typeField || !pMap->GetField(typeField, pTypeField) || !pTypeField ||
        !pMap->GetField(pTypeField->GetLookupFieldId(), pLookup) || !pLookup)
        return;
    m_TypeTable = pLookup->GetTable();
    if (m_pTypeCursor) {
        if (m_pTypeCursor->IsOpen())
            m_pTypeCursor->Close();
        delete m_pTypeCursor;
    }
    CDataDef typeDef(pDb, m_TypeTable);
    m_pTypeCursor = new CCellCursor(pDb, HL_NONE);
    m_pTypeCursor->SetSQLFields(&typeDef, 0, 0, 0);
    try {
        m_pTypeCursor->Open(CLorvantiDb::m_CursorType, nullptr, 0);
        m_pTypeCursor->SaveSQL();
    } catch (CDBException* e) {
        AfxMessageBox(e->m_strError, MB_OK);
        m_pTypeCursor->SaveSQL();
        e->Delete();
        if (m_pTypeCursor->IsOpen())
            m_pTypeCursor->Close();
    }
}

void CAssortmentDoc::LoadColorList()
{
    for (int i = 1; i <= 10; ++i) {
        CString key;
        key.Format("SPX_COLORLIST_%d", i);
        const CString value = CPreference::GetSetting(key, "NONE");
        if (value != "NONE")
            m_ColorList[i] = static_cast<COLORREF>(std::strtol(value, nullptr, 10));
    }
}

void CAssortmentDoc::SaveColorList()
{
    for (int i = 1; i <= 10; ++i) {
        CString key;
        key.Format("SPX_COLORLIST_%d", i);
        CString value;
        value.Format("%ld", static_cast<long>(m_ColorList[i]));
        CPreference::WriteSetting(key, value);
    }
}

double CAssortmentDoc::TrimStringAndConvert(const CString& text)
{
    CString kept;
    for (int i = 0; i < text.GetLength(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == ',' || c == '$' || c == 163)
            continue;
        // The pound sign in UTF-8 text: its lead byte goes with it.
        if (c == 0xC2 && i + 1 < text.GetLength() && static_cast<unsigned char>(text[i + 1]) == 163) {
            ++i;
            continue;
        }
        kept += static_cast<char>(c);
    }
    return std::strtod(kept, nullptr);
}

int CAssortmentDoc::OnSaveDocument(const CString&)
{
    CWaitCursor wait;
    if (m_AssortmentId <= 0)
        return 0;
    int result = 1;
    for (POSITION pos = GetFirstViewPosition(); pos && result;) {
        CView* pView = GetNextView(pos);
        if (auto* pStep = dynamic_cast<CAssortStep*>(pView))
            result = pStep->SaveStep();
    }
    if (result)
        SetModifiedFlag(FALSE);
    else
        AfxMessageBox("The plan could not be saved; its changes are kept.", MB_OK | MB_ICONEXCLAMATION);
    return result;
}

BOOL CAssortmentDoc::SaveModified()
{
    if (!IsModified())
        return TRUE;
    switch (AfxMessageBox("Do you want to save changes to database?", MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDNO:
        return TRUE;
    case IDYES:
        if (!OnSaveDocument(GetPathName()))
            return FALSE;
        SetModifiedFlag(FALSE);
        return TRUE;
    default:
        return FALSE;
    }
}

void CAssortmentDoc::SetDocModifiedFlag(int bModified)
{
    if (m_pFrame)
        if (CMainFrame* pMain = MainFrame())
            pMain->m_bPendingSave = bModified;
    SetModifiedFlag(bModified);
}

BOOL CAssortmentDoc::RunProcedure(LPCTSTR lpszCall, long first, long second, BOOL bStateOnFirst)
{
    CWaitCursor wait;
    CLorvantiDb* pDb = GetDb();
    if (!pDb || !pDb->IsOpen()) {
        ShowProcedureError("no connection to the database");
        return FALSE;
    }
    ProcedureStatement statement;
    CString text;
    CString state;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, pDb->m_hdbc, &statement.hstmt))) {
        DriverText(SQL_HANDLE_DBC, pDb->m_hdbc, text, state);
        ShowProcedureError(text);
        return FALSE;
    }
    const SQLSMALLINT sqlType = CLorvantiDb::m_DatabaseType == 6 ? SQL_DECIMAL : SQL_BIGINT;
    SQLINTEGER values[2] = {static_cast<SQLINTEGER>(first), static_cast<SQLINTEGER>(second)};
    SQLLEN lengths[2] = {0, 0};
    for (SQLUSMALLINT i = 0; i < 2; ++i) {
        if (!SQL_SUCCEEDED(SQLBindParameter(statement.hstmt, static_cast<SQLUSMALLINT>(i + 1), SQL_PARAM_INPUT,
                                            SQL_C_SLONG, sqlType, 10, 0, &values[i], 0, &lengths[i]))) {
            DriverText(SQL_HANDLE_STMT, statement.hstmt, text, state);
            // A call with a parameter left unbound cannot run: it stops here.
            ShowProcedureError(bStateOnFirst && i == 0 ? text + " " + state : text);
            return FALSE;
        }
    }
    CLorvantiDb::SaveSQL(lpszCall);
    if (!SQL_SUCCEEDED(SQLExecDirect(statement.hstmt, reinterpret_cast<SQLCHAR*>(const_cast<char*>(lpszCall)), SQL_NTS))) {
        DriverText(SQL_HANDLE_STMT, statement.hstmt, text, state);
        ShowProcedureError(text);
        return FALSE;
    }
    return TRUE;
}

BOOL CAssortmentDoc::OnExecuteCrMastAsstProcedure(int option)
{
    return RunProcedure(m_AssortmentType ? "{ CALL tsydata.p_lv10spx_sku_soft(?,?)}"
                                         : "{ CALL tsydata.p_lv10spx_sku_hard(?,?)}",
                        m_AssortmentId, option, FALSE);
}

BOOL CAssortmentDoc::OnExecuteCopyProcedure(long newId)
{
    return RunProcedure("{ CALL tsydata.p_copy_assortment (?, ?)}", newId, m_AssortmentId, TRUE);
}
