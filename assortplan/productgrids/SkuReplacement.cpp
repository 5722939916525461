// The SKU replacement dialog: the model and live grids, their filters and the replacement.
#include "productgrids/SkuReplacement.h"
#include "productgrids/ProductGridSupport.h"

#include "AssortmentDoc.h"
#include "workflow/IdText.h"
#include "workflow/TsyDlgGrid.h"

#include "CellCursor.h"
#include "CubeDoc.h"
#include "FilterExp.h"

#include "DV.h"
#include "Data.h"
#include "DataDef.h"
#include "DataSaver.h"
#include "FieldIdConv.h"
#include "IdGen.h"
#include "LorvantiDb.h"
#include "MapField.h"
#include "SchemaMapping.h"

#include "CfgMgr.h"
#include "CfgSet.h"
#include "GridCfg.h"
#include "SavedFilter.h"

#include "Preference.h"

#include "GXGridParam.h"
#include "GXRange.h"
#include "GXResourceIds.h"
#include "GXStyle.h"

#include "dbviews/FilterDlg.h"
#include "shell/RivletApp.h"

#include "afxdb.h"

#include <cstdlib>
#include <memory>

// Lets the user swap a model SKU of a plan for a live SKU. Two grids are filled by LoadGrid from
// queries that join fixed conditions to the filter picked for each side, and both share one column
// layout, which InitGrids and LoadGrid must map to columns alike. OnReplace takes the current row
// of each grid, rewrites the plan's SKU rows from the model id to the live id and adds the live
// SKU's category to the plan when it is missing. Those writes share a transaction where the
// database allows one; the category list, the views and the model grid are refreshed only after it
// succeeds. The database, the grids and the layout have to be set up in OnInitDialog before the
// first fill.
IMPLEMENT_DYNCREATE(CSkuReplacement, CDialog)

using productgrids::App;
using productgrids::MapFieldOf;

namespace {

const HL_TYPE kReplaceLevel = static_cast<HL_TYPE>(10);
// Bit mask of the product side: it contains 0x1, with which ReplaceProductField resolves its ids,
// and 0x800000, with which LoadGrid resolves field 454. Dropping either bit would leave out of the
// query columns that the grids read.
const DWORD kReplaceProductEntities = 0x800005;
const DWORD kReplaceSkuEntity = 0x10000;

// The same application field gives a different id here than in ReplaceSkuField: field 3 is the
// product id in the product's own data here, but the product id in a plan's SKU row there. Mixing
// the two up would filter or write the wrong table.
WORD ReplaceProductField(int app) { return CFieldIdConv::AppField2MapField(static_cast<WORD>(app), kReplaceLevel, 0x1); }
WORD ReplaceSkuField(int app) { return CFieldIdConv::AppField2MapField(static_cast<WORD>(app), kReplaceLevel, kReplaceSkuEntity); }

// A missing or null value counts as 0, so callers cannot tell it from a stored zero. Fractions are
// cut off, not rounded: 12.7 becomes 12.
long ReplaceNumberOf(const CDV* pValue)
{
    double number = 0;
    if (pValue && !pValue->IsNull())
        pValue->GetNum(&number);
    return static_cast<long>(number);
}

// Ends the life of the exception, so the text is shown first and a caller must not touch it
// afterwards. The cursor stays open; closing it is left to the caller.
void ReplaceDbError(CDBException* e, const CCellCursor& cursor)
{
    AfxMessageBox(e->m_strError, MB_OK);
    cursor.SaveSQL();
    e->Delete();
}

}  // namespace

BEGIN_MESSAGE_MAP(CSkuReplacement, CDialog)
    ON_BN_CLICKED(1050, OnReplace)
    ON_BN_CLICKED(1053, OnModelSkuFilter)
    ON_BN_CLICKED(1054, OnLiveSkuFilter)
    ON_MESSAGE(WM_USER + 53, OnGridSelChange)
END_MESSAGE_MAP()

CSkuReplacement::CSkuReplacement() : CDialog(IDD, nullptr) {}

CSkuReplacement::CSkuReplacement(CAssortmentDoc* pDoc) : CDialog(IDD, nullptr), m_pDoc(pDoc) {}

// The two filters belong to the dialog, while the grid set is handed back through Discard.
// m_pGridCfg came out of that set and is not freed on its own; the document is not owned either.
CSkuReplacement::~CSkuReplacement()
{
    delete m_pModelFilter;
    delete m_pLiveFilter;
    if (m_pGridSet)
        m_pGridSet->Discard();
}

void CSkuReplacement::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_REPLACE, m_btnReplace);
    DDX_Control(pDX, IDC_MODEL_FILTER, m_btnModelFilter);
    DDX_Control(pDX, IDC_LIVE_FILTER, m_btnLiveFilter);
}

// The order matters: the database and grids are found first, then the layout is loaded, then
// InitGrids builds columns from it, and only then can OnModelSkuFilter fill rows.
BOOL CSkuReplacement::OnInitDialog()
{
    CWaitCursor wait;
    CDialog::OnInitDialog();
    CRivletApp* pApp = App();
    CCubeDoc* pGlobal = pApp ? pApp->GetGlobalDocument() : nullptr;
    m_pDb = pGlobal ? pGlobal->GetDb() : productgrids::GlobalDb(m_pDoc);
    if (const CMapField* pField = MapFieldOf(ReplaceProductField(437))) {
        m_strSkuFieldName = pField->GetName();
        m_btnModelFilter.SetWindowText("Model " + m_strSkuFieldName + " Filter ");
        m_btnLiveFilter.SetWindowText("Live " + m_strSkuFieldName + " Filter ");
        SetWindowText(m_strSkuFieldName + " Replacement");
    }
    // FromHandlePermanent finds only a window object already attached to the control, and the cast
    // gives null for another class. Either grid pointer may therefore be null, which is why later
    // code tests both.
    m_pModelGrid = dynamic_cast<CTsyDlgGrid*>(CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, IDC_MODEL_GRID)));
    m_pLiveGrid = dynamic_cast<CTsyDlgGrid*>(CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, IDC_LIVE_GRID)));
    for (CTsyDlgGrid* pGrid : {m_pModelGrid, m_pLiveGrid})
        if (pGrid)
            pGrid->GetParam()->EnableTrackRowHeight(0);
    m_btnReplace.EnableWindow(FALSE);
    LoadGridLayout(kGridSetType);
    InitGrids(m_strSkuFieldName);
    OnModelSkuFilter();
    // From now on the model filter button opens the filter dialog; OnReplace clears this flag
    // briefly to refill the grid without asking.
    m_bAskModelFilter = 1;
    m_btnReplace.EnableWindow(FALSE);
    return TRUE;
}

// Without a configuration manager, a default set or a layout for the level, m_pGridCfg is left as
// it was. InitGrids and LoadGrid treat a null layout as one with no fields.
void CSkuReplacement::LoadGridLayout(CFGMGR_TYPES type)
{
    CRivletApp* pApp = App();
    CCfgMgr* pCfgMgr = pApp ? pApp->GetCfgMgr() : nullptr;
    m_pGridSet = pCfgMgr ? pCfgMgr->GetDefaultGridSet(type) : nullptr;
    CGridCfg* pCfg = nullptr;
    if (m_pGridSet && m_pGridSet->GetGridCfg(kReplaceLevel, pCfg))
        m_pGridCfg = pCfg;
}

void CSkuReplacement::InitGrids(const CString& fieldName)
{
    // The layout's definitions 1 to n (its entry 0 is the row headers'); the first one is not shown.
    const int n = m_pGridCfg ? m_pGridCfg->GetFieldCount() - 1 : 0;
    // Definition i goes to column i + 2, after the columns for product id, category and
    // merchandise value. A layout of 6 definitions gives n = 5, so definitions 2 to 5 fill columns
    // 4 to 7 and the last column is 7. With few or no fields the columns up to kMerchCol must
    // still exist, because LoadGrid writes them.
    const ROWCOL last = static_cast<ROWCOL>(std::max(n + 2, static_cast<int>(kMerchCol)));
    for (CTsyDlgGrid* pGrid : {m_pModelGrid, m_pLiveGrid}) {
        if (!pGrid)
            continue;
        // Cells can be written only while the read-only lock is off; the former state is kept and
        // put back, so the grid ends as locked as it was.
        const BOOL wasReadOnly = pGrid->LockReadOnly(FALSE);
        pGrid->SetRowCount(1);
        pGrid->SetColCount(last);
        // Row 0 carries the heading and row 1 the field titles, both frozen, so records start at
        // row 2. LoadGrid and OnReplace rely on that number.
        pGrid->SetFrozenRows(1, 1);
        const CString heading = (pGrid == m_pModelGrid ? "Model " : "Live ") + fieldName;
        if (last >= kFirstFieldCol) {
            pGrid->SetCoveredCellsRowCol(0, kFirstFieldCol, 0, last);
            pGrid->SetStyleRange(CGXRange(0, kFirstFieldCol), CGXStyle()
                                                                   .SetControl(GX_IDS_CTRL_STATIC)
                                                                   .SetHorizontalAlignment(DT_CENTER)
                                                                   .SetValue(heading));
        }
        pGrid->GetParam()->EnableSelection(3);
        pGrid->LockReadOnly(wasReadOnly);
    }
    CWordArray widths;
    // SetSize fills the array with zeros, and only the row header and the field columns get a
    // width below. The columns for the ids therefore keep width 0: they hold values for OnReplace,
    // not for the user. For n = 5 there are 8 entries, indexes 0 to 7.
    widths.SetSize(n + 3);
    widths[0] = 3;
    for (int i = 2; i <= n; ++i) {
        const ROWCOL c = static_cast<ROWCOL>(i + 2);
        const CFieldDef* pDef = m_pGridCfg->GetFieldDef(i);
        for (CTsyDlgGrid* pGrid : {m_pModelGrid, m_pLiveGrid})
            if (pGrid) {
                const BOOL wasReadOnly = pGrid->LockReadOnly(FALSE);
                pGrid->SetStyleRange(CGXRange(1, c), CGXStyle()
                                                          .SetControl(GX_IDS_CTRL_STATIC)
                                                          .SetHorizontalAlignment(DT_LEFT)
                                                          .SetValue(pDef->GetFieldTitle()));
                pGrid->LockReadOnly(wasReadOnly);
            }
        widths[c] = 18;
    }
    for (CTsyDlgGrid* pGrid : {m_pModelGrid, m_pLiveGrid}) {
        if (!pGrid)
            continue;
        pGrid->SetColumnWidths(widths);
        CGXGridParam* pParam = pGrid->GetParam();
        pParam->SetNumberedRowHeaders(FALSE);
        pParam->SetNumberedColHeaders(FALSE);
        pParam->EnableMoveCols(FALSE);
        pParam->EnableMoveRows(FALSE);
        pParam->SetGridLineStyle(PS_SOLID);
    }
}

// Maps the plan's merchandise level to its category field: levels 1 to 10 give application fields
// 203 to 212, so level 3 gives 205. The result 0 means there is no such level, and callers test
// for it before using the id.
WORD CSkuReplacement::GetCategoryFieldId() const
{
    const long level = m_pDoc ? m_pDoc->m_MerchLevel : 0;
    if (level < 1 || level > 10)
        return 0;
    return ReplaceProductField(202 + static_cast<int>(level));
}

// Makes the text of one grid cell. A field with a lookup shows the value found instead of its
// stored one, and when the lookup fails the stored value is shown. Null values and fields of
// another column type than 1 give an empty text.
CString CSkuReplacement::FieldText(const CCellCursor& cursor, WORD fieldId)
{
    const CMapField* pField = MapFieldOf(fieldId);
    if (!pField || pField->GetColumnType() != 1)
        return CString();
    const CDV* pValue = cursor.GetValue(fieldId);
    if (!pValue)
        return CString();
    CDV value(*pValue);
    const CMapField* pFormat = pField;
    if (pField->GetLookupFieldId() && pField->GetReturnFieldId() && !value.IsNull()) {
        // The receiving value needs the data type of the field the lookup returns; text is used
        // when that field is not known.
        CDV looked(static_cast<DV_TYPE>(MapFieldOf(pField->GetReturnFieldId())
                                            ? MapFieldOf(pField->GetReturnFieldId())->GetDataType()
                                            : DV_TEXT));
        looked.SetNull();
        CCellCursor lookup(m_pDb, kReplaceLevel);
        if (lookup.DBLookupValue(pField->GetLookupFieldId(), &value, pField->GetReturnFieldId(), &looked)) {
            value = looked;
            // The value now comes from the returned field, so its type, format and decimals have
            // to come from there too, not from the field that was looked up.
            if (const CMapField* pReturn = MapFieldOf(pField->GetReturnFieldId()))
                pFormat = pReturn;
        }
    }
    if (value.IsNull())
        return CString();
    const int type = pFormat->GetDataType();
    if (type == 4 || type == 5 || type == 11)
        return value.GetFormatedText(static_cast<FMT_TYPE>(pFormat->GetFormatType()), pFormat->GetDecimals()).Trim();
    return value.GetText().Trim();
}

// Replaces the rows of one grid with the result of the filter; maxRows 0 means no limit. When the
// query cannot be opened, the old rows stay; when reading fails halfway, the rows read so far
// stay.
void CSkuReplacement::LoadGrid(const CFilterExp& filter, CTsyDlgGrid* pGrid, unsigned maxRows)
{
    if (!pGrid || !m_pDb)
        return;
    CString limit;
    limit.Format("%u", maxRows);
    CWaitCursor wait;
    const BOOL wasLocked = pGrid->LockUpdate(TRUE);
    const BOOL wasReadOnly = pGrid->LockReadOnly(FALSE);
    CCellCursor cursor(m_pDb, kReplaceLevel);
    CDataDef productDef(m_pDb, kReplaceLevel, kReplaceProductEntities);
    CDataDef skuDef(m_pDb, kReplaceLevel, kReplaceSkuEntity);
    const WORD idField = ReplaceProductField(3), categoryField = GetCategoryFieldId();
    const WORD merchField = CFieldIdConv::AppField2MapField(454, kReplaceLevel, 0x800000);
    try {
        cursor.SetSQLFields(&productDef, 0, 0, 0);
        // A plan's model SKUs are filtered by its id, a field of the SKU rows, so that data must
        // take part in the query. The live grid shows products whether or not a plan holds them
        // and goes without it.
        if (m_lAssortmentId > 0 && pGrid == m_pModelGrid)
            cursor.SetSQLFields(&skuDef, 0, 0, 0);
        cursor.AddWhere(&filter);
        cursor.SetSort(ReplaceProductField(437), 1);
        cursor.Open(CLorvantiDb::m_CursorType, nullptr, 0);
    } catch (CDBException* e) {
        ReplaceDbError(e, cursor);
        cursor.Close();
        pGrid->LockReadOnly(wasReadOnly);
        pGrid->LockUpdate(wasLocked);
        return;
    }
    cursor.SaveSQL();
    // The old rows go only after the query has opened, down to the title row, so the next record
    // lands in row 2.
    pGrid->SetRowCount(1);
    const int n = m_pGridCfg ? m_pGridCfg->GetFieldCount() - 1 : 0;
    unsigned j = 1;
    try {
        for (; !cursor.IsEOF(); cursor.MoveNext(), ++j) {
            // Counting from 1 means the message appears only if there really are more records:
            // with a limit of 1000, exactly 1000 records load silently, and the 1001st brings the
            // message and is not added.
            if (maxRows != 0 && j > maxRows) {
                CString format;
                if (!format.LoadString(kMaxRowsString))
                    format = "Result of query is more than user specified maximum number of rows.\nReturning first %1 only.";
                CString text = format;
                text.Replace("%1", limit);
                AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
                break;
            }
            const ROWCOL row = pGrid->GetRowCount() + 1;
            pGrid->SetRowCount(row);
            // The ids are stored in the row itself, since OnReplace later reads them back from the
            // grid and not from the database.
            pGrid->SetValueRange(CGXRange(row, kProductCol), ReplaceNumberOf(cursor.GetValue(idField)));
            pGrid->SetValueRange(CGXRange(row, kCategoryCol), categoryField ? ReplaceNumberOf(cursor.GetValue(categoryField)) : 0L);
            pGrid->SetValueRange(CGXRange(row, kMerchCol), merchField ? ReplaceNumberOf(cursor.GetValue(merchField)) : 0L);
            for (int i = 2; i <= n; ++i)
                pGrid->SetValueRange(CGXRange(row, static_cast<ROWCOL>(i + 2)),
                                     FieldText(cursor, m_pGridCfg->GetFieldDef(i)->GetFieldId()));
        }
    } catch (CDBException* e) {
        ReplaceDbError(e, cursor);
    }
    cursor.Close();
    // With no records the row count is 1; the lower bound of 2 keeps the range from running
    // backwards and from touching the title row.
    pGrid->SetStyleRange(CGXRange().SetRows(2, std::max<ROWCOL>(pGrid->GetRowCount(), 2)),
                         CGXStyle().SetControl(GX_IDS_CTRL_STATIC).SetReadOnly(TRUE));
    pGrid->LockReadOnly(wasReadOnly);
    pGrid->LockUpdate(wasLocked);
    pGrid->Redraw();
}

// Fills the model grid, asking for a filter first when m_bAskModelFilter is set. Without the
// question the working expression starts empty, so only the fixed conditions below narrow the
// rows.
void CSkuReplacement::OnModelSkuFilter()
{
    CRivletApp* pApp = App();
    CCfgMgr* pCfgMgr = pApp ? pApp->GetCfgMgr() : nullptr;
    if (!m_pModelFilter) {
        m_pModelFilter = new CSavedFilter(m_pDoc, pCfgMgr, kReplaceLevel, 0);
        m_pModelFilter->SetCfgMgrType(7);
    }
    CFilterExp working;
    if (m_bAskModelFilter) {
        // The dialog works on a copy, so cancelling leaves the current filter as it was. What
        // m_pSavedFilter holds after the dialog closes is owned here: it is freed on cancel and
        // becomes the new current filter on OK.
        auto pDialog = std::make_unique<CFilterDlg>(new CSavedFilter(*m_pModelFilter), nullptr, nullptr, kReplaceLevel, this);
        const INT_PTR result = pDialog->DoModal();
        std::unique_ptr<CSavedFilter> pChosen(pDialog->m_pSavedFilter);
        if (result != IDOK || !pChosen)
            return;
        delete m_pModelFilter;
        m_pModelFilter = pChosen.release();
        working = m_pModelFilter->GetFilter();
    }
    CWaitCursor wait;
    // The fixed conditions go into the working expression and not into the saved filter; otherwise
    // they would show up in the user's filter and be added again at each run.
    working.AddFieldExpression(ReplaceProductField(903), kReplaceLevel, " = 'M'", "");
    if (m_lAssortmentId > 0) {
        CString text;
        text.Format(" = %ld", m_lAssortmentId);
        working.AddFieldExpression(ReplaceSkuField(938), kReplaceLevel, text, "");
    }
    LoadGrid(working, m_pModelGrid, 0);
}

// Asks for a filter at every call, and a cancelled dialog leaves the grid untouched. The mask
// limits the dialog to the product data, matching what LoadGrid queries for this grid.
void CSkuReplacement::OnLiveSkuFilter()
{
    CRivletApp* pApp = App();
    CCfgMgr* pCfgMgr = pApp ? pApp->GetCfgMgr() : nullptr;
    if (!m_pLiveFilter) {
        m_pLiveFilter = new CSavedFilter(m_pDoc, pCfgMgr, kReplaceLevel, 0);
        m_pLiveFilter->SetCfgMgrType(7);
    }
    auto pDialog = std::make_unique<CFilterDlg>(new CSavedFilter(*m_pLiveFilter), nullptr, nullptr, kReplaceLevel, this);
    pDialog->m_bUseEntityMask = 1;
    pDialog->m_dwEntityMask = kReplaceProductEntities;
    const INT_PTR result = pDialog->DoModal();
    std::unique_ptr<CSavedFilter> pChosen(pDialog->m_pSavedFilter);
    if (result != IDOK || !pChosen)
        return;
    delete m_pLiveFilter;
    m_pLiveFilter = pChosen.release();
    CWaitCursor wait;
    CFilterExp working(m_pLiveFilter->GetFilter());
    working.AddFieldExpression(ReplaceProductField(903), kReplaceLevel, " = 'L'", "");
    // Drops live SKUs without a category at the plan's level, because OnReplace needs that
    // category to check it against the plan.
    if (const WORD category = GetCategoryFieldId())
        working.AddFieldExpression(category, kReplaceLevel, " > 0", "");
    // A negative setting becomes 0, which LoadGrid reads as no limit; without a setting the limit
    // is 1000 rows.
    const int maxRows = CPreference::GetSetting("OPTIONS_MAXROWS", 1000);
    LoadGrid(working, m_pLiveGrid, static_cast<unsigned>(std::max(maxRows, 0)));
}

// Replacing needs a selected row on both sides, so the button comes on only when each grid reports
// at least one. OnReplace still checks the rows itself.
LRESULT CSkuReplacement::OnGridSelChange(WPARAM, LPARAM)
{
    CRowColArray modelRows, liveRows;
    if (m_pModelGrid && m_pLiveGrid && m_pModelGrid->GetSelectedRows(modelRows, TRUE, FALSE) > 0 &&
        m_pLiveGrid->GetSelectedRows(liveRows, TRUE, FALSE) > 0)
        m_btnReplace.EnableWindow(TRUE);
    return 1;
}

// Gives the SKU's text for a message, or the plain number when the lookup finds nothing, so 4711
// becomes "4711" and the message still names something.
CString CSkuReplacement::SkuText(long productId)
{
    CDV key(DV_LONG);
    key.SetNum(productId);
    CDV text(DV_TEXT);
    text.SetNull();
    CCellCursor cursor(m_pDb, kReplaceLevel);
    if (cursor.DBLookupValue(ReplaceProductField(3), &key, ReplaceProductField(437), &text) && !text.IsNull())
        return text.GetText().Trim();
    CString number;
    number.Format("%ld", productId);
    return number;
}

// Runs in stages: the checks that only read come first and can leave without a change, then the
// writes, and at the end the document, its views and the model grid. Rows below 2 are headings and
// are refused.
void CSkuReplacement::OnReplace()
{
    m_bReplaced = 1;
    ROWCOL modelRow = 0, liveRow = 0, col = 0;
    if (!m_pModelGrid || !m_pLiveGrid || !m_pDb || !m_pDoc || !m_pModelGrid->GetCurrentCell(modelRow, col) ||
        !m_pLiveGrid->GetCurrentCell(liveRow, col) || modelRow < 2 || liveRow < 2)
        return;
    // The plan first: without one there is nothing to replace in.
    if (m_lAssortmentId < 1)
        return;
    // The ids come back as cell text; an empty cell gives 0.
    m_lModelSkuId = std::atol(m_pModelGrid->GetValueRowCol(modelRow, kProductCol));
    const long modelCategory = std::atol(m_pModelGrid->GetValueRowCol(modelRow, kCategoryCol));
    m_lLiveSkuId = std::atol(m_pLiveGrid->GetValueRowCol(liveRow, kProductCol));
    const long liveCategory = std::atol(m_pLiveGrid->GetValueRowCol(liveRow, kCategoryCol));
    const long liveMerch = std::atol(m_pLiveGrid->GetValueRowCol(liveRow, kMerchCol));
    CWaitCursor wait;
    CString idText;
    // A live SKU the plan carries already would stand twice in its master assortment.
    {
        CCellCursor cursor(m_pDb, kReplaceLevel);
        CDataDef skuDef(m_pDb, kReplaceLevel, kReplaceSkuEntity);
        CDV plan(DV_LONG), product(DV_LONG);
        plan.SetNum(m_lAssortmentId);
        product.SetNum(m_lLiveSkuId);
        try {
            cursor.SetSQLFields(&skuDef, 0, 0, 0);
            cursor.AddWhere(ReplaceSkuField(938), &plan, 1, 0, 0, 0);
            cursor.AddWhere(ReplaceSkuField(3), &product, 1, 0, 0, 0);
            cursor.Open(CLorvantiDb::m_CursorType, nullptr, 0);
        } catch (CDBException* e) {
            ReplaceDbError(e, cursor);
            cursor.Close();
            return;
        }
        // One row is enough to refuse: the query asks for this plan and this product together.
        const BOOL carried = !cursor.IsEOF();
        cursor.Close();
        if (carried) {
            AfxMessageBox("The live SKU " + SkuText(m_lLiveSkuId) + " is in this plan's master assortment already.",
                          MB_OK | MB_ICONEXCLAMATION);
            return;
        }
    }
    // Is the live SKU's category one of the plan's?
    BOOL addCategory = FALSE;
    CSchemaMapping* pMap = m_pDb->GetMap();
    const int catTable = pMap ? pMap->GetTableNo("TSYDATA.SPX_CAT") : 0;
    // The plan's categories are queried only when the two SKUs differ in category. Equal
    // categories, or no category table in the schema map, leave addCategory FALSE.
    if (modelCategory != liveCategory && catTable) {
        CCellCursor cursor(m_pDb, static_cast<HL_TYPE>(1));
        CDataDef catDef(m_pDb, catTable);
        CDV plan(DV_LONG), level(DV_LONG), category(DV_LONG);
        plan.SetNum(m_lAssortmentId);
        level.SetNum(m_pDoc->m_MerchLevel);
        category.SetNum(liveCategory);
        try {
            cursor.SetSQLFields(&catDef, 0, 0, 0);
            cursor.AddWhere(CFieldIdConv::AppField2MapField(938, catTable), &plan, 1, 0, 0, 0);
            cursor.AddWhere(CFieldIdConv::AppField2MapField(925, catTable), &level, 1, 0, 0, 0);
            cursor.AddWhere(CFieldIdConv::AppField2MapField(202, catTable), &category, 1, 0, 0, 0);
            cursor.Open(CLorvantiDb::m_CursorType, nullptr, 0);
        } catch (CDBException* e) {
            ReplaceDbError(e, cursor);
            cursor.Close();
            return;
        }
        // No row for this plan, level and category means that the category has to be added.
        addCategory = cursor.IsEOF();
        cursor.Close();
    }
    // The category row and the master-assortment rows are one change: all written or none.
    const BOOL own = m_pDb->CanTransact() && !m_pDb->IsInTransaction() && m_pDb->BeginTrans();
    // The category goes first; if that fails, no SKU row is read or changed.
    BOOL ok = !addCategory || AddCategoryToPlan(liveCategory);
    if (ok) {
        CCellCursor cursor(m_pDb, kReplaceLevel);
        CDataDef skuDef(m_pDb, kReplaceLevel, kReplaceSkuEntity);
        CDV plan(DV_LONG), product(DV_LONG);
        plan.SetNum(m_lAssortmentId);
        product.SetNum(m_lModelSkuId);
        // The rows are copied out completely so that the cursor can be closed before saving
        // starts. They are built on skuDef, which is declared earlier and so outlives them.
        std::vector<std::unique_ptr<CData>> rows;
        try {
            cursor.SetSQLFields(&skuDef, 0, 0, 0);
            cursor.AddWhere(ReplaceSkuField(938), &plan, 1, 0, 0, 0);
            cursor.AddWhere(ReplaceSkuField(3), &product, 1, 0, 0, 0);
            cursor.Open(CLorvantiDb::m_CursorType, nullptr, 0);
            cursor.SaveSQL();
            for (; !cursor.IsEOF(); cursor.MoveNext()) {
                rows.push_back(std::make_unique<CData>(&skuDef));
                cursor.FillData(rows.back().get());
            }
        } catch (CDBException* e) {
            ReplaceDbError(e, cursor);
            ok = FALSE;
        }
        cursor.Close();
        CDV live(DV_LONG), merch(DV_LONG);
        live.SetNum(m_lLiveSkuId);
        merch.SetNum(liveMerch);
        for (size_t i = 0; ok && i < rows.size(); ++i) {
            CData& row = *rows[i];
            // Only the product id and the merchandise value change; the other fields keep what the
            // plan held for the model SKU, so the live SKU takes over its planning.
            row.SetValue(ReplaceSkuField(3), &live, &live, 0);
            row.SetValue(ReplaceSkuField(454), &merch, &merch, 0);
            CDataSaver saver(m_pDb, &row);
            // The first failed save ends the loop through ok, and the remaining rows are not
            // tried.
            ok = saver.Save(&row, 0, 7);
        }
    }
    // Only a transaction begun here is ended here; one that was already open is left to whoever
    // began it. A failed commit is reported in the same way as a failed save.
    if (own) {
        if (ok)
            ok = m_pDb->CommitTrans();
        else
            m_pDb->Rollback();
    }
    if (!ok) {
        AfxMessageBox("Error saving data.", MB_OK);
        return;
    }
    if (addCategory) {
        // The plan's category list and the scope form learn the new category.
        BOOL read = TRUE;
        if (m_pDoc->m_pCategoryList) {
            CString text;
            BOOL found = FALSE;
            // A failed read and a missing category are different results: the first also skips the
            // notice to the views, the second only leaves the list without a new entry.
            read = ReadCategoryText(liveCategory, text, found);
            if (read && found)
                m_pDoc->m_pCategoryList->AddTail(new CIdText(liveCategory, text));
        }
        if (read) {
            // The form that takes the id moves it into its selection; one left is freed here.
            CPtrList ids;
            ids.AddTail(new long(liveCategory));
            // UpdateAllViews returns only after the views have been called, so a list on the stack
            // is enough. The null sender means that no view is left out.
            m_pDoc->UpdateAllViews(nullptr, 1023, reinterpret_cast<CObject*>(&ids));
            while (!ids.IsEmpty())
                delete static_cast<long*>(ids.RemoveHead());
        }
    }
    // Shows the model grid after the change without opening the filter dialog. The replaced SKU
    // drops out, since the plan's rows now carry the live id; the flag is then set again for the
    // button.
    m_bAskModelFilter = 0;
    OnModelSkuFilter();
    m_bAskModelFilter = 1;
}

// Inserts the plan's row for one category at the plan's merchandise level. It neither begins nor
// ends a transaction: FALSE tells OnReplace to undo the whole change.
BOOL CSkuReplacement::AddCategoryToPlan(long categoryId)
{
    CSchemaMapping* pMap = m_pDb ? m_pDb->GetMap() : nullptr;
    const int table = pMap ? pMap->GetTableNo("TSYDATA.SPX_CAT") : 0;
    if (!table || !m_pDoc)
        return FALSE;
    try {
        CDataDef def(m_pDb, table);
        CData row(&def);
        auto set = [&](int app, long number, DV_TYPE type) {
            CDV value(type);
            value.SetNum(number);
            CDV empty;
            row.SetValue(CFieldIdConv::AppField2MapField(static_cast<WORD>(app), table), &value, &empty, 1);
        };
        set(943, std::atol(CIdGen(m_pDb).GetNextId(table)), DV_LONG);
        set(938, m_pDoc->m_AssortmentId, DV_LONG);
        set(202, categoryId, DV_LONG);
        set(925, m_pDoc->m_MerchLevel, static_cast<DV_TYPE>(2));
        // The row was made here and not read from the table, so it has to be marked as new before
        // the saver handles it.
        row.MarkAdded();
        CDataSaver saver(m_pDb, &row);
        return saver.Save(&row, 0, 7);
    } catch (CDBException* e) {
        AfxMessageBox(e->m_strError, MB_OK);
        e->Delete();
        return FALSE;
    }
}

// Builds the category's text for the plan's list. FALSE means it could not be read; TRUE with
// found FALSE means the query worked but there is no such category. The text is set only when
// found is TRUE.
BOOL CSkuReplacement::ReadCategoryText(long categoryId, CString& text, BOOL& found)
{
    found = FALSE;
    const long level = m_pDoc ? m_pDoc->m_MerchLevel : 0;
    CSchemaMapping* pMap = m_pDb ? m_pDb->GetMap() : nullptr;
    if (!pMap || level < 1 || level > 10)
        return FALSE;
    CString master, tree;
    master.Format("TSYDATA.LV%ldCMAST", level);
    // Level 1 has no tree table, so both names are then the same: level 1 gives LV1CMAST twice,
    // level 3 gives LV3CMAST and LV3CTREE.
    tree.Format(level == 1 ? "TSYDATA.LV%ldCMAST" : "TSYDATA.LV%ldCTREE", level);
    const int masterTable = pMap->GetTableNo(master), treeTable = pMap->GetTableNo(tree);
    if (!masterTable || !treeTable)
        return FALSE;
    // The key is taken from the tree table, under application field 202; at level 1 that table is
    // the master table itself, where the id is field 200.
    const WORD key = CFieldIdConv::AppField2MapField(level == 1 ? 200 : 202, treeTable);
    const WORD code = CFieldIdConv::AppField2MapField(892, masterTable);
    const WORD name = CFieldIdConv::AppField2MapField(201, masterTable);
    CCellCursor cursor(m_pDb, static_cast<HL_TYPE>(level));
    CDataDef masterDef(m_pDb, masterTable);
    std::unique_ptr<CDataDef> pTreeDef;
    CDV id(DV_LONG);
    id.SetNum(categoryId);
    try {
        cursor.SetSQLFields(&masterDef, 0, 0, 0);
        // The second definition joins only when it is a different table, so level 1 does not ask
        // for the same table twice. Its pointer is declared outside the try block because the
        // cursor is still read after it.
        if (treeTable != masterTable) {
            pTreeDef = std::make_unique<CDataDef>(m_pDb, treeTable);
            cursor.SetSQLFields(pTreeDef.get(), 0, 0, 0);
        }
        cursor.AddWhere(key, &id, 1, 0, 0, 0);
        cursor.Open(CLorvantiDb::m_CursorType, nullptr, 0);
    } catch (CDBException* e) {
        ReplaceDbError(e, cursor);
        cursor.Close();
        return FALSE;
    }
    if (!cursor.IsEOF()) {
        found = TRUE;
        const CDV* pCode = cursor.GetValue(code);
        const CDV* pName = cursor.GetValue(name);
        // The separator stays even when a part is missing: code "A10" without a name gives "A10 -
        // ".
        text = (pCode && !pCode->IsNull() ? pCode->GetText().Trim() : CString()) + " - " +
               (pName && !pName->IsNull() ? pName->GetText().Trim() : CString());
    }
    cursor.Close();
    return TRUE;
}
