/*
 * Keeps one plan's working state: its lock, its stores with their location and KPI cells, its axis
 * settings and the cluster colours, whose table is shared by all documents. BuildCubeCell drives
 * the loading: it takes the grid layouts, has AddNoSaleStores read the store rows, and then has
 * LoadStoreKpis attach the market values to those same stores in m_pStoreList. Fields asked for
 * later are collected in m_StoreFields by EnsureStoreField and EnsureMarketField, which release
 * the affected cells and read them again. The plan's stored procedures all go through RunProcedure
 * on the document's ODBC connection.
 */
#include "AssortmentDoc.h"
#include "productgrids/ForecastItem.h"

#include "cluster/AxisStoreList.h"
#include "cluster/Store.h"
#include "cluster/SubAssortmentSet.h"
#include "workflow/PlanHeader.h"

#include "CellCursor.h"
#include "Cube.h"
#include "CubeCell.h"
#include "CellStates.h"
#include "EntityBits.h"
#include "FilterExp.h"
#include "ModelServices.h"
#include "Plane.h"
#include "ProductList.h"
#include "ViewCfg.h"

#include "DV.h"
#include "Data.h"
#include "DataDef.h"
#include "LorvantiDb.h"

#include "FieldIdConv.h"
#include "MapField.h"
#include "SchemaMapping.h"

#include "ModuleStatus.h"
#include "CfgSet.h"
#include "Preference.h"

#include "shell/MainFrame.h"
#include "shell/RivletApp.h"

#include "afxdb.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

IMPLEMENT_DYNCREATE(CAssortmentDoc, CDatabaseDoc)

COLORREF CAssortmentDoc::m_ColorList[11] = {0,        0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0xFF00FF,
                                            0xFFFF00, 0x00007F, 0x007F00, 0x7F0000, 0x000000};

namespace {

// The application field FindByKey maps at plan level to compare a record with an assortment or
// cluster id.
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
    // Five characters of SQLSTATE and the terminator. When the driver has no diagnostic record,
    // text and state stay as the caller passed them.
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
    // Entry 0 is the colour ClusterColor gives for a negative cell; entries 1 to 10 belong to
    // cells 0 to 9. It follows the system colours, so it is set anew with each document and is not
    // among the saved settings.
    m_ColorList[0] = ::GetSysColor(COLOR_BTNFACE);
    if (auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp()))
        if (CCubeDoc* pGlobal = pApp->GetCurrentGlobalDoc())
            SetDb(pGlobal->GetDb());
    // The default connection serves only when there is no global document or it has no database.
    // This has to be settled before LoadAssortmentTypes, which reaches the schema map through
    // GetDb.
    if (!GetDb())
        SetDb(CLorvantiDb::GetDB());
    CreateCubes();
    LoadColorList();
    m_pSubAssortmentSet = new CSubAssortmentSet;
    m_pSubAssortmentSet->m_pDoc = this;
    m_AccessFlag = 0;
    LoadAssortmentTypes();
}

CAssortmentDoc::~CAssortmentDoc()
{
    // The lock is released by m_lLockedId, so it is given back even when m_AssortmentId has
    // changed since it was taken.
    ReleaseLock();
    m_AssortmentId = 0;
    ClearCatList();
    ClearForecastList();
    // The period and location lists are the scope form's.
    m_pPlanPeriods = m_pHistoryPeriods = m_pScopeLocations = nullptr;
    delete m_pStoreList;
    m_pStoreList = nullptr;
    delete m_pSubAssortmentSet;
    m_pSubAssortmentSet = nullptr;
    ClearAxisLists(m_XAxis);
    ClearAxisLists(m_YAxis);
    ReleaseGridSet(m_XAxis);
    ReleaseGridSet(m_YAxis);
    // Either cursor may be missing or closed already, since LoadAssortmentTypes leaves a closed
    // one behind after a database error.
    for (CCellCursor** ppCursor : {&m_pTypeCursor, &m_pSetupCursor}) {
        if (*ppCursor && (*ppCursor)->IsOpen())
            (*ppCursor)->Close();
        delete *ppCursor;
        *ppCursor = nullptr;
    }
    SaveColorList();
}

BOOL CAssortmentDoc::OnNewDocument() { return CDatabaseDoc::OnNewDocument(); }

// A document holds at most one plan's lock. Asking again for the held plan succeeds without
// touching the database; asking for another first gives up the held one. Holding 12, a refused
// TakeLock(15) therefore returns FALSE and leaves the document with no lock at all.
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
    // With the id at zero a further call deletes nothing, so TakeLock and the destructor can call
    // this without checking.
    m_lLockedId = 0;
}

// The grid set is reference counted, so it is discarded and not deleted. The configuration pointer
// was obtained from that set and is dropped with it.
void CAssortmentDoc::ReleaseGridSet(AXIS_SETTINGS& axis)
{
    if (axis.pGridSet)
        axis.pGridSet->Discard();
    axis.pGridSet = nullptr;
    axis.pGridCfg = nullptr;
}

void CAssortmentDoc::ClearAxisLists(AXIS_SETTINGS& axis)
{
    for (CProductList** ppList : {&axis.pLocations, &axis.pLocationKpiRows, &axis.pMarketKpiRows}) {
        delete *ppList;
        *ppList = nullptr;
    }
}

// Empties what the steps have loaded while the plan's id, lock and colours stay. The
// sub-assortment set is replaced, not just deleted, so that m_pSubAssortmentSet is never left null
// between steps.
void CAssortmentDoc::ResetStepData()
{
    m_bMasterPlaneLoaded = 0;
    m_pMasterPlane = nullptr;
    m_bMasterChanged = 0;
    ClearForecastList();
    delete m_pStoreList;
    m_pStoreList = nullptr;
    delete m_pSubAssortmentSet;
    m_pSubAssortmentSet = new CSubAssortmentSet;
    m_pSubAssortmentSet->m_pDoc = this;
    for (AXIS_SETTINGS* pAxis : {&m_XAxis, &m_YAxis}) {
        // The lists must be deleted before the fresh settings are assigned, because the assignment
        // overwrites the only pointers to them.
        ClearAxisLists(*pAxis);
        AXIS_SETTINGS fresh;
        // The grid set, its configuration and the group grid pointers are carried over; every
        // other axis setting returns to its default.
        fresh.pGridCfg = pAxis->pGridCfg;
        fresh.pGridSet = pAxis->pGridSet;
        fresh.pGroupsGrid = pAxis->pGroupsGrid;
        fresh.pGroupCells = pAxis->pGroupCells;
        *pAxis = fresh;
    }
}

void CAssortmentDoc::ClearForecastList()
{
    while (!m_ForecastList.IsEmpty())
        delete static_cast<CForecastItem*>(m_ForecastList.RemoveHead());
}

CCubeCell* CAssortmentDoc::CreateNewCell(HL_TYPE level, DWORD entity)
{
    return CCubeDoc::CreateNewCell(level, entity, static_cast<PLANE_TYPE>(0));
}

// The list must hold longs made with new, as OwnedIds::Add makes them. The list object itself
// stays with the caller, unlike in ClearCatList, which deletes the list too.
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

// Walks the plane in order and returns the first cell whose key field holds a number equal to key.
// A null key value never matches, and a missing plane or no match gives null. The cell still
// belongs to the plane.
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

// Finds the table of assortment types through the schema: field 903 of the plan table names a
// lookup field, and that field's table becomes m_TypeTable, over which the type cursor is opened.
// When a link of this chain is missing, the method returns before it touches the existing cursor.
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
        // After a failed open the cursor object remains but is closed, so a non-null m_pTypeCursor
        // does not mean that there are types to read.
        AfxMessageBox(e->m_strError, MB_OK);
        m_pTypeCursor->SaveSQL();
        e->Delete();
        if (m_pTypeCursor->IsOpen())
            m_pTypeCursor->Close();
    }
}

// Colours are stored as decimal COLORREF values: "255" is 0x0000FF, which is red. A setting that
// is missing comes back as "NONE" and leaves the entry as it is.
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

// Writes entries 1 to 10 in the decimal form LoadColorList reads. Colours of cells beyond the
// table live only as long as the program.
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

// Drops thousands separators and currency signs, then reads the leading number: "$1,234.50" gives
// 1234.5. Reading stops at the first character that cannot belong to a number, so "12 %" gives 12,
// and text without a leading number gives 0.
double CAssortmentDoc::TrimStringAndConvert(const CString& text)
{
    CString kept;
    for (int i = 0; i < text.GetLength(); ++i) {
        // Compared as unsigned, since a signed char would hold the pound sign as a negative number
        // and never equal 163.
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

// Saves through the views, as each CAssortStep writes its own data; other views are passed over.
// The first step that fails ends the loop, so steps before it are already saved while the document
// stays marked as modified. Without a plan id it returns 0 and shows no message.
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

// FALSE tells the framework to keep the document open: the user cancelled or the save did not
// succeed. Answering No returns TRUE and leaves the modified flag set.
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

// The main frame's pending-save mark follows the document's flag only while the document has its
// frame in m_pFrame.
void CAssortmentDoc::SetDocModifiedFlag(int bModified)
{
    if (m_pFrame)
        if (CMainFrame* pMain = MainFrame())
            pMain->m_bPendingSave = bModified;
    SetModifiedFlag(bModified);
}

// Runs a call text with exactly two parameter markers, first going to the first and second to the
// other. Each failure is shown to the user here, so callers only need to pass the FALSE on.
// bStateOnFirst adds the SQLSTATE to the message, but only when binding the first parameter fails.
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
        // No statement handle exists yet at this point, so the message has to be read from the
        // connection handle.
        DriverText(SQL_HANDLE_DBC, pDb->m_hdbc, text, state);
        ShowProcedureError(text);
        return FALSE;
    }
    const SQLSMALLINT sqlType = CLorvantiDb::m_DatabaseType == 6 ? SQL_DECIMAL : SQL_BIGINT;
    // ODBC keeps the addresses of bound parameters and reads them at execution, so both arrays
    // must stay in scope until SQLExecDirect has returned.
    SQLINTEGER values[2] = {static_cast<SQLINTEGER>(first), static_cast<SQLINTEGER>(second)};
    SQLLEN lengths[2] = {0, 0};
    for (SQLUSMALLINT i = 0; i < 2; ++i) {
        // ODBC numbers parameters from 1, while the arrays start at 0.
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

// A nonzero assortment type runs the soft procedure, zero the hard one. The header stamp is taken
// over only after the procedure has succeeded.
BOOL CAssortmentDoc::OnExecuteCrMastAsstProcedure(int option)
{
    if (!RunProcedure(m_AssortmentType ? "{ CALL tsydata.p_lv10spx_sku_soft(?,?)}"
                                       : "{ CALL tsydata.p_lv10spx_sku_hard(?,?)}",
                      m_AssortmentId, option, FALSE))
        return FALSE;
    KeepHeaderUpdateStamp();
    return TRUE;
}

void CAssortmentDoc::KeepHeaderUpdateStamp()
{
    // The procedure stamps the plan's header as updated. That is this planner's own change:
    // the header cell takes the stamp as the value the database holds, so that the next save
    // of the header does not find it changed as if by another user.
    CCubeCell* pHeader = FindAssortmentRecord();
    const WORD keyField = planheader::Field(938);
    const WORD stampField = planheader::Field(939);
    CLorvantiDb* pDb = GetDb();
    if (!pHeader || !keyField || !stampField || !pDb)
        return;
    CDV key(DV_LONG);
    key.SetNum(m_AssortmentId);
    CDV stamp(DV_DATE);
    stamp.SetNull();
    // The stamp is looked up in the database by the plan's id; if the lookup fails, the header
    // cell keeps its old value.
    CCellCursor cursor(pDb, static_cast<HL_TYPE>(10));
    if (!cursor.DBLookupValue(keyField, &key, stampField, &stamp))
        return;
    // A header cell can hold several data rows; the stamp goes into the first one that has the
    // field.
    for (POSITION pos = pHeader->GetDataList().GetHeadPosition(); pos;) {
        CData* pRow = pHeader->GetDataList().GetNext(pos);
        if (pRow && pRow->Field(stampField)) {
            pRow->SetValue(stampField, &stamp, nullptr, 1);
            break;
        }
    }
}

BOOL CAssortmentDoc::OnExecuteCopyProcedure(long newId)
{
    // The new plan's id comes first and this plan's id, the source, second.
    return RunProcedure("{ CALL tsydata.p_copy_assortment (?, ?)}", newId, m_AssortmentId, TRUE);
}

namespace {

// Market financials: level 1, the history entity.
const HL_TYPE kMarketLevel = static_cast<HL_TYPE>(1);

WORD MarketField(int appField) { return CFieldIdConv::AppField2MapField(appField, kMarketLevel, ENTITY_HISTORY); }

// Colours of the cells beyond the table, made when first asked for.
std::vector<COLORREF>& ExtraClusterColors()
{
    // One table for all documents, like m_ColorList. Element 0 belongs to cell 10, the first cell
    // past the fixed entries.
    static std::vector<COLORREF> colours;
    return colours;
}

// A list of long cells the caller's unique list frees.
struct OwnedIds {
    CPtrList list;
    ~OwnedIds() { CAssortmentDoc::ClearList(&list); }
    void Add(long id) { list.AddTail(new long(id)); }
};

}  // namespace

// Cells 0 to 9 use entries 1 to 10; from cell 10 on, the colour is computed from its position, so
// it does not depend on which cell was asked for first. Cell 10 is element 0 with n = 1, giving r
// = 97, g = 57 + 80 = 137 and b = 311 % 256 = 55.
COLORREF CAssortmentDoc::ClusterColor(int cell)
{
    if (cell < 0)
        return m_ColorList[0];
    const int entry = cell + 1;
    if (entry <= 10)
        return m_ColorList[entry];
    std::vector<COLORREF>& extra = ExtraClusterColors();
    while (static_cast<int>(extra.size()) <= entry - 11) {
        // Spread over the hues so that neighbouring cells differ.
        const unsigned n = static_cast<unsigned>(extra.size()) + 1;
        const BYTE r = static_cast<BYTE>((n * 97) % 256);
        const BYTE g = static_cast<BYTE>((n * 57 + 80) % 256);
        const BYTE b = static_cast<BYTE>((n * 151 + 160) % 256);
        extra.push_back(RGB(r, g, b));
    }
    return extra[entry - 11];
}

void CAssortmentDoc::SetClusterColor(int cell, COLORREF colour)
{
    if (cell < 0)
        return;
    const int entry = cell + 1;
    if (entry <= 10) {
        m_ColorList[entry] = colour;
        return;
    }
    // Called for its side effect: it extends the extra colours up to this entry, without which the
    // index in the next line could lie past the end.
    ClusterColor(cell);
    ExtraClusterColors()[entry - 11] = colour;
}

// Builds the location filter of one axis: above HL_STORE in the level numbering the axis's level
// entry is required, and then each scope location adds an expression of its own on one common
// field.
void CAssortmentDoc::GetStoreFilter(CFilterExp& filter, HL_TYPE level, int x) const
{
    auto add = [&](WORD field, long value) {
        CString text;
        text.Format("= %ld", value);
        filter.AddFieldExpression(field, level, text, CString());
    };
    if (level > HL_STORE)
        add(CFieldIdConv::AppField2MapField(3, level, ENTITY_MASTER), x ? m_XAxis.LevelEntryId : m_YAxis.LevelEntryId);
    if (!m_pScopeLocations)
        return;
    WORD field = 0;
    // Scope levels 1 to 3 map to application fields 4 to 6, so scope level 2 filters on field 5.
    // Scope level 4 uses field 1 when the rows are stores themselves and field 7 otherwise.
    if (m_ScopeLevel >= 1 && m_ScopeLevel <= 3)
        field = CFieldIdConv::AppField2MapField(static_cast<int>(m_ScopeLevel) + 3, level, ENTITY_LOCATION);
    else if (m_ScopeLevel == 4)
        field = CFieldIdConv::AppField2MapField(level == HL_STORE ? 1 : 7, level, ENTITY_LOCATION);
    if (!field)
        return;
    for (POSITION pos = m_pScopeLocations->GetHeadPosition(); pos;)
        add(field, *static_cast<const long*>(m_pScopeLocations->GetNext(pos)));
}

// Reads the location rows of one axis and gives each store its own copy of its row, so stores
// appear even when they have no market data. With bAddStores FALSE only stores already in
// m_pStoreList are filled and none is added. FALSE is returned when there is no store list or the
// read cannot be opened.
BOOL CAssortmentDoc::AddNoSaleStores(int x, HL_TYPE level, BOOL bAddStores)
{
    if (!m_pStoreList)
        return FALSE;
    AXIS_SETTINGS& axis = x ? m_XAxis : m_YAxis;
    CFilterExp filter;
    GetStoreFilter(filter, level, x);
    const WORD keyField = CAxisStoreList::StoreKeyField(level);
    delete axis.pLocations;
    axis.pLocations = new CProductList(GetDb());
    CProductList& list = *axis.pLocations;
    list.Close();
    list.SetLevel(level);
    list.SetFilterExp(filter);
    // Only the fields in use: a store row of all its location and master columns costs more to
    // read, copy and free than the whole chart costs to draw.
    CViewCfg cfg;
    auto add = [&](WORD field) {
        if (field && !cfg.HasField(field))
            cfg.AddField(field);
    };
    for (const auto& [app, entity] : {std::pair<int, DWORD>{1, ENTITY_LOCATION}, {67, ENTITY_LOCATION}, {3, ENTITY_MASTER},
                                      {29, ENTITY_MASTER}, {73, ENTITY_MASTER}})
        add(CFieldIdConv::AppField2MapField(app, level, entity));
    // The ancestors' ids, through which a store reads its chain's, region's or district's fields.
    for (int ancestor = 4; ancestor < static_cast<int>(level) + 3; ++ancestor)
        add(CFieldIdConv::AppField2MapField(ancestor, level, ENTITY_LOCATION));
    CModelServices* pServices = CModelServices::FromApp();
    std::vector<WORD> fields = m_StoreFields;
    fields.push_back(m_XAxis.KpiField);
    fields.push_back(m_YAxis.KpiField);
    for (WORD field : fields) {
        // Only location and master fields of this level can come from this read. Market fields in
        // the same collection are picked up by MarketFieldsInUse.
        const CMapField* pField = pServices && field ? pServices->GetMapField(field) : nullptr;
        if (pField && pField->GetLevel() == level && (pField->GetEntity() == ENTITY_LOCATION || pField->GetEntity() == ENTITY_MASTER))
            add(field);
    }
    list.SetConfiguredFieldsOnly(1);
    list.SetConfig(cfg, 0, 0);
    list.SortBy(keyField, 1);
    if (!list.Open())
        return FALSE;
    const bool sameLevel = m_XAxis.Level == m_YAxis.Level;
    // No rows is a valid result and not a failed read, so it returns TRUE.
    if (!list.GoTop())
        return TRUE;
    std::unordered_map<long, CStore*> stores = m_pStoreList->StoreIndex();
    do {
        CCubeCell* pRow = list.GetCurrentCell();
        if (!pRow)
            break;
        CDV key;
        long id = 0;
        if (!pRow->GetValue(keyField, &key) || key.IsNull() || !key.GetNum(&id))
            continue;
        // A reference into the local index: an unknown id inserts a null entry, and the store
        // created below is written back through it. A second row with the same id then finds that
        // store and does not add another.
        CStore*& pStore = stores[id];
        if (!pStore && !bAddStores)
            continue;
        if (!pStore) {
            pStore = new CStore(id, this);
            m_pStoreList->AddStore(pStore);
        }
        if (x && !pStore->m_pXLocCell)
            pStore->m_pXLocCell = pRow->MakeCopy(0, 1);
        // When both axes share a level, one read fills both sides, and the Y cell is replaced even
        // if it is set. Each side gets a separate copy because the two cells are deleted
        // independently.
        if ((!x && !pStore->m_pYLocCell) || sameLevel) {
            delete pStore->m_pYLocCell;
            pStore->m_pYLocCell = pRow->MakeCopy(0, 1);
        }
    } while (list.GoNext());
    return TRUE;
}

// Makes a field available on stores that are already loaded. TRUE means that cells were released
// and read again, so pointers to earlier cells must be fetched anew. FALSE covers a field that was
// already there as well as one that cannot be supplied.
BOOL CAssortmentDoc::EnsureStoreField(WORD fieldId)
{
    if (!fieldId || !m_pStoreList || m_pStoreList->m_XStores.empty() ||
        std::find(m_StoreFields.begin(), m_StoreFields.end(), fieldId) != m_StoreFields.end())
        return FALSE;
    CModelServices* pServices = CModelServices::FromApp();
    const CMapField* pField = pServices ? pServices->GetMapField(fieldId) : nullptr;
    if (pField && pField->GetEntity() == ENTITY_HISTORY && pField->GetLevel() == kMarketLevel)
        return EnsureMarketField(fieldId);
    if (!pField || (pField->GetEntity() != ENTITY_LOCATION && pField->GetEntity() != ENTITY_MASTER))
        return FALSE;
    const HL_TYPE level = static_cast<HL_TYPE>(pField->GetLevel());
    if (level != m_XAxis.Level && level != m_YAxis.Level)
        return FALSE;
    // Recorded before the checks on the loaded cells, so the next full read includes the field
    // even if nothing is read again now.
    m_StoreFields.push_back(fieldId);
    // The first store stands for all of them, since their cells come from reads with the same
    // field configuration.
    const CStore* pFirst = m_pStoreList->m_XStores.front();
    const CCubeCell* pCell = level == m_XAxis.Level ? pFirst->m_pXLocCell : pFirst->m_pYLocCell;
    const CProductList* pRead = level == m_XAxis.Level ? m_XAxis.pLocations : m_YAxis.pLocations;
    if (!pRead || (pCell && pCell->HasField(fieldId)))
        return FALSE;
    const bool sameLevel = m_XAxis.Level == m_YAxis.Level;
    // The old cells must go first: AddNoSaleStores keeps an X cell that is already set, and a Y
    // cell too when the levels differ, so the new field would never arrive.
    for (CStore* pStore : m_pStoreList->m_XStores) {
        if (level == m_XAxis.Level) {
            delete pStore->m_pXLocCell;
            pStore->m_pXLocCell = nullptr;
        }
        if (level == m_YAxis.Level) {
            delete pStore->m_pYLocCell;
            pStore->m_pYLocCell = nullptr;
        }
    }
    // Read while callers walk the stores: the list keeps its stores.
    if (level == m_XAxis.Level)
        AddNoSaleStores(1, m_XAxis.Level, FALSE);
    if (level == m_YAxis.Level && !sameLevel)
        AddNoSaleStores(0, m_YAxis.Level, FALSE);
    return TRUE;
}

BOOL CAssortmentDoc::EnsureMarketField(WORD fieldId)
{
    CViewCfg loaded;
    // Taken before the field joins m_StoreFields, so it shows what the last read contained.
    // Afterwards the field would count as loaded and would never be read. A field may be in it
    // already as the input of a calculated one.
    MarketFieldsInUse(loaded);
    m_StoreFields.push_back(fieldId);
    // Cells not read from the database are not read again.
    if (loaded.HasField(fieldId) || (!m_XAxis.pLocationKpiRows && !m_YAxis.pLocationKpiRows))
        return FALSE;
    // Every store's KPI cells read again with the field; the stores stay.
    for (CStore* pStore : m_pStoreList->m_XStores)
        pStore->ReleaseKpiCells();
    LoadStoreKpis(1, 1);
    return TRUE;
}

// Narrows a market read to the plan's history periods, categories and merchandise level. A list
// that is not set or a field without a mapping adds no clause, and qualify affects the category
// clause alone.
void CAssortmentDoc::GetMFincFilter(CProductList& list, int qualify) const
{
    if (m_pHistoryPeriods)
        if (const WORD field = MarketField(960))
            list.AddInClause(field, m_pHistoryPeriods, 0);
    if (m_pCategoryList)
        if (const WORD field = MarketField(202)) {
            OwnedIds ids;
            for (POSITION pos = m_pCategoryList->GetHeadPosition(); pos;)
                ids.Add(static_cast<const CIdText*>(m_pCategoryList->GetNext(pos))->GetId());
            list.AddInClause(field, &ids.list, qualify);
        }
    if (const WORD field = MarketField(933)) {
        OwnedIds level;
        level.Add(m_MerchLevel);
        list.AddInClause(field, &level.list, 0);
    }
}

// Limits the read to the stores loaded so far, so the store list has to be filled first; with no
// stores the filter is left unchanged.
void CAssortmentDoc::AddStoreInClause(CProductList& list) const
{
    if (!m_pStoreList || m_pStoreList->m_XStores.empty())
        return;
    OwnedIds stores;
    for (const CStore* pStore : m_pStoreList->m_XStores)
        stores.Add(pStore->m_StoreId);
    if (const WORD field = MarketField(999))
        list.AddInClause(field, &stores.list, 0);
    OwnedIds level;
    level.Add(4);
    if (const WORD field = MarketField(360))
        list.AddInClause(field, &level.list, 0);
}

// Rebuilds the axes whose flag is set. Old cells are released first, the location rows come next
// because they create the stores, and the KPI values come last because they are attached to those
// stores.
BOOL CAssortmentDoc::BuildCubeCell(int x, int y)
{
    CWaitCursor wait;
    if (m_pStoreList) {
        if (x)
            m_pStoreList->ReleaseStoreCells("X");
        if (y)
            m_pStoreList->ReleaseStoreCells("Y");
    } else {
        m_pStoreList = new CAxisStoreList(this);
    }
    // Each rebuilt axis takes the layout of its level from the default grid set.
    for (AXIS_SETTINGS* pAxis : {x ? &m_XAxis : nullptr, y ? &m_YAxis : nullptr}) {
        if (!pAxis)
            continue;
        ReleaseGridSet(*pAxis);
        auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp());
        CCfgSet* pSet = pApp ? pApp->GetDefaultSet(static_cast<UINT>(pAxis->GridSetType)) : nullptr;
        pAxis->pGridSet = dynamic_cast<CGridSet*>(pSet);
        // A CGridSet keeps its reference until ReleaseGridSet; a set of another class cannot be
        // used here, so its reference is given back at once.
        if (pSet && !pAxis->pGridSet)
            pSet->DecrementRefCount();
        SetLevel(pAxis->Level);
        if (pAxis->pGridSet)
            pAxis->pGridSet->GetGridCfg(pAxis->Level, pAxis->pGridCfg);
    }
    BOOL bRead = TRUE;
    if (x)
        bRead = AddNoSaleStores(1, m_XAxis.Level) && bRead;
    // With equal levels the X read has already filled the Y cells. The call stands before the &&
    // so that it runs even when the X read has failed.
    if (y && m_XAxis.Level != m_YAxis.Level)
        bRead = AddNoSaleStores(0, m_YAxis.Level) && bRead;
    if (!bRead) {
        AfxMessageBox("The plan's stores could not be read.", MB_OK);
        return FALSE;
    }
    return LoadStoreKpis(x, y);
}

void CAssortmentDoc::MarketFieldsInUse(CViewCfg& cfg) const
{
    CModelServices* pServices = CModelServices::FromApp();
    // A std::function, because the lambda calls itself for the inputs of calculated fields. Each
    // field is added before its inputs are visited, so the HasField test ends the recursion when a
    // field is reached a second time.
    std::function<void(WORD)> add = [&](WORD field) {
        const CMapField* pField = pServices && field ? pServices->GetMapField(field) : nullptr;
        if (!pField || pField->GetEntity() != ENTITY_HISTORY || pField->GetLevel() != kMarketLevel || cfg.HasField(field))
            return;
        cfg.AddField(field);
        // A calculated field is worked out from the fields its expression names.
        if (pField->GetColumnType() == 2)
            for (WORD input = pField->GetCalculation()->GetFirstFieldId(); input; input = pField->GetCalculation()->GetNextFieldId())
                add(input);
    };
    // The row, store, category and count, and the columns the plan's filter names.
    for (int app : {958, 999, 202, 982, 960, 933, 360})
        add(MarketField(app));
    add(m_XAxis.KpiField);
    add(m_YAxis.KpiField);
    for (WORD field : m_StoreFields)
        add(field);
}

// Loads the market values of the stores and fills the gaps with blank cells. The Y side is read
// separately only when Y is at store level and X is not; the blanks are made only when X is at
// store level.
BOOL CAssortmentDoc::LoadStoreKpis(int x, int y)
{
    WORD kpiField = y && !x ? m_YAxis.KpiField : m_XAxis.KpiField;
    CViewCfg cfg;
    MarketFieldsInUse(cfg);
    if (x) {
        m_pStoreList->LoadStoreKpiCells(cfg, 1);
        m_pStoreList->LoadFinancialKpiCells(cfg, 1);
    }
    if (y && m_YAxis.Level == HL_STORE && m_XAxis.Level != HL_STORE) {
        m_pStoreList->LoadStoreKpiCells(cfg, 0);
        m_pStoreList->LoadFinancialKpiCells(cfg, 0);
        kpiField = m_YAxis.KpiField;
    }
    if (m_XAxis.Level != HL_STORE)
        return TRUE;
    // A store without market rows gets empty KPI cells, so that its values read as none.
    for (CStore* pStore : m_pStoreList->m_XStores) {
        // A store that can already supply the KPI has its market rows and needs no blank cell.
        if (kpiField && pStore->GetCellForField(kpiField))
            continue;
        // 1 stands for the X axis and 0 for Y; an axis that was not asked for keeps its cells.
        for (int axis : {1, 0}) {
            if (!(axis ? x : y))
                continue;
            CCubeCell*& pKpi = axis ? pStore->m_pXKpiCell : pStore->m_pYKpiCell;
            if (pKpi && kpiField && pKpi->HasField(kpiField))
                continue;
            std::unique_ptr<CCubeCell> pBlank(CreateNewCell(axis ? m_XAxis.Level : m_YAxis.Level, ENTITY_HISTORY));
            if (!pBlank)
                continue;
            CCube* pCube = GetCube(axis ? m_XAxis.Level : m_YAxis.Level);
            // The blank gets one empty row, so that the copy has the market fields but no values
            // in them.
            if (CData* pRow = pCube ? pCube->NewData(ENTITY_HISTORY) : nullptr)
                pBlank->AddData(pRow);
            // A copy owns its row and is never saved; the blank's own row goes with it.
            CCubeCell* pEmpty = pBlank->MakeCopy(0, 0);
            pBlank->DeleteData();
            delete pKpi;
            pKpi = pEmpty;
        }
    }
    return TRUE;
}
