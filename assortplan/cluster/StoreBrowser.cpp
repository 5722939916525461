/*
 * Shows the field values of the picked stores in a grid. BuildRows turns the store level layout
 * into rows and writes each row's kind, category and field id into hidden columns;
 * ComputeRowValue, ShowValues and ApplyRowFilter read them back, so the grid itself is the row
 * model. Kind H is a heading or plain field, D one category of a market field and T its total.
 * Picks are collected through ClearStores and AddStore, and ShowValues must follow to fill the
 * value column. OnFields swaps the layout, then rebuilds and refills the rows.
 */
#include "cluster/StoreBrowser.h"

#include "AssortmentDoc.h"
#include "cluster/BubbleView.h"
#include "cluster/FieldSelection.h"
#include "cluster/Store.h"
#include "workflow/IdText.h"

#include "CellCursor.h"
#include "CubeDoc.h"
#include "GridSummaryData.h"

#include "DV.h"
#include "FldList.h"
#include "LorvantiDb.h"

#include "Hierarchy.h"
#include "MapField.h"

#include "CfgMgr.h"
#include "CfgSet.h"
#include "GridCfg.h"

#include "TessGridWnd.h"

#include "shell/RivletApp.h"

#include "afxdb.h"

#include <cstdlib>

namespace {

const int kLayoutSetType = 34;
const DWORD kMarketEntity = 1024;
const COLORREF kFieldTitleColor = 0xFFFF00;

CRivletApp* BrowserApp() { return dynamic_cast<CRivletApp*>(AfxGetApp()); }

const CMapField* BrowserMapField(WORD fieldId)
{
    // The cast gives null when the application object is of another class; field id 0 also gives
    // null, which BuildRows relies on for market headings.
    CRivletApp* pApp = BrowserApp();
    return pApp && fieldId ? pApp->GetMapField(fieldId) : nullptr;
}

bool BrowserNumeric(int dataType) { return (dataType >= 2 && dataType <= 5) || dataType == 11; }

CGXFont TotalFont() { return CGXFont().SetFaceName("MS Sans Serif").SetSize(8).SetBold(TRUE); }

}  // namespace

BEGIN_MESSAGE_MAP(CStoreBrowser, CDialog)
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_CLOSE()
    ON_BN_CLICKED(CStoreBrowser::IDC_FIELDS, OnFields)
    ON_CBN_SELCHANGE(CStoreBrowser::IDC_CATEGORY, OnFilterChanged)
    ON_BN_CLICKED(CStoreBrowser::IDC_SUMMARY, OnFilterChanged)
END_MESSAGE_MAP()

CStoreBrowser::CStoreBrowser(CAssortmentDoc* pDoc, CBubbleView* pOwner, CWnd* pParent) : m_pDoc(pDoc), m_pOwner(pOwner)
{
    // The grid's window class has to be registered before Create, because the dialog template
    // holds a control of that class. Create also runs OnInitDialog, so the document and the owner
    // must already be set by the initializers.
    CTessGridWnd::RegisterClass();
    Create(IDD, pParent);
}

CStoreBrowser::~CStoreBrowser() = default;

void CStoreBrowser::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CATEGORY, m_CategoryBox);
    DDX_Control(pDX, IDC_SUMMARY, m_SummaryBox);
}

BOOL CStoreBrowser::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_SummaryBox.SetCheck(BST_UNCHECKED);
    // Finds only a wrapper already attached to the control, never a temporary one; m_pGrid stays
    // null if there is none or it has another class.
    m_pGrid = dynamic_cast<CTessGridWnd*>(CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, IDC_GRID)));
    if (m_pGrid) {
        m_pGrid->SetRowCount(1);
        m_pGrid->SetColCount(1);
        CGXGridParam* pParam = m_pGrid->GetParam();
        pParam->EnableSelection(FALSE);
        pParam->SetActivateCellFlags(4);
        pParam->SetHideCurrentCell(GX_HIDE_NEVER);
        pParam->EnableMoveCols(FALSE);
        pParam->SetNumberedColHeaders(FALSE);
        pParam->SetNumberedRowHeaders(FALSE);
        pParam->EnableTrackColWidth(6);
        pParam->EnableTrackRowHeight(0);
    }
    CRivletApp* pApp = BrowserApp();
    if (pApp && pApp->GetGlobalDocument())
        m_pDb = pApp->GetGlobalDocument()->GetDb();
    if (CCfgMgr* pCfgMgr = pApp ? pApp->GetCfgMgr() : nullptr)
        m_pGridSet = pCfgMgr->GetDefaultGridSet(static_cast<CFGMGR_TYPES>(kLayoutSetType));
    if (m_pGridSet)
        m_pGridSet->GetGridCfg(HL_STORE, m_pGridCfg);
    // BuildRows sizes each market block by this count but walks the list itself, so the two must
    // agree. It also needs the layout fetched above.
    m_nCategories = m_pDoc && m_pDoc->m_pCategoryList ? static_cast<int>(m_pDoc->m_pCategoryList->GetCount()) : 0;
    BuildRows();
    FillCategoryBox();
    return TRUE;
}

void CStoreBrowser::BuildRows()
{
    if (!m_pGrid)
        return;
    m_pGrid->SetRowCount(0);
    m_pGrid->SetColCount(COL_VALUE);
    m_pGrid->SetColWidth(0, 0, 200);
    ROWCOL row = 0;
    const int fields = m_pGridCfg ? m_pGridCfg->GetFieldCount() : 0;
    // Position 0 of the layout gets no row, and without a layout the grid stays empty.
    for (int i = 1; i < fields; ++i) {
        const CFieldDef* pDef = m_pGridCfg->GetFieldDef(i);
        if (!pDef || !pDef->GetFieldShow())
            continue;
        const WORD fieldId = pDef->GetFieldId();
        const CMapField* pField = BrowserMapField(fieldId);
        CString id;
        id.Format("%d", fieldId);
        const ROWCOL first = row + 1;
        auto writeRow = [&](ROWCOL r, const char* kind, long category, const CString& field, const CGXStyle& title) {
            CString categoryText;
            categoryText.Format("%ld", category);
            m_pGrid->SetStyleRange(CGXRange(r, 0), title);
            m_pGrid->SetValueRange(CGXRange(r, COL_KIND), kind);
            m_pGrid->SetValueRange(CGXRange(r, COL_CATEGORY), categoryText);
            m_pGrid->SetValueRange(CGXRange(r, COL_FIELD), field);
        };
        const CGXStyle fieldTitle = CGXStyle().SetValue(pDef->GetFieldTitle()).SetInterior(kFieldTitleColor);
        if (!pField || pField->GetEntity() != kMarketEntity) {
            row = first;
            m_pGrid->SetRowCount(row);
            writeRow(row, "H", 0, id, fieldTitle);
        } else {
            // A market field takes a heading, one row per category and a total. With 3 categories
            // and first at 5 the grid grows to 5 + 3 + 1 = 9 rows: H in row 5, D in 6 to 8, T in
            // 9.
            m_pGrid->SetRowCount(first + static_cast<ROWCOL>(m_nCategories) + 1);
            // Field id 0 has no map field, so ShowValues passes over this heading and its value
            // cell stays blank.
            writeRow(first, "H", 0, "0", fieldTitle);
            row = first;
            for (POSITION pos = m_pDoc && m_pDoc->m_pCategoryList ? m_pDoc->m_pCategoryList->GetHeadPosition() : nullptr; pos;) {
                const auto* pCategory = static_cast<const CIdText*>(m_pDoc->m_pCategoryList->GetNext(pos));
                writeRow(++row, "D", pCategory->GetId(), id, CGXStyle().SetValue(pCategory->GetText()));
            }
            writeRow(++row, "T", 0, id, CGXStyle().SetValue(pDef->GetFieldTitle()).SetFont(TotalFont()));
        }
        // Numbers go to the right. A field with a lookup or return field stays left, since with
        // both set the row shows the looked-up value instead of the number.
        const bool right = pField && BrowserNumeric(pField->GetDataType()) && !pField->GetLookupFieldId() &&
                           !pField->GetReturnFieldId();
        m_pGrid->SetStyleRange(CGXRange(first, COL_VALUE, row, COL_VALUE),
                               CGXStyle().SetHorizontalAlignment(right ? DT_RIGHT : DT_LEFT));
    }
    if (row > 0)
        m_pGrid->SetStyleRange(CGXRange(1, COL_VALUE, row, m_pGrid->GetColCount()), CGXStyle().SetControl(GX_IDS_CTRL_STATIC));
    m_pGrid->HideRows(0, 0);
    m_pGrid->HideCols(COL_KIND, COL_FIELD);
}

void CStoreBrowser::FillCategoryBox()
{
    m_CategoryBox.ResetContent();
    if (m_pDoc && m_pDoc->m_pCategoryList)
        for (POSITION pos = m_pDoc->m_pCategoryList->GetHeadPosition(); pos;) {
            const auto* pCategory = static_cast<const CIdText*>(m_pDoc->m_pCategoryList->GetNext(pos));
            // The id travels as item data because a sorting combo box may place the entry
            // elsewhere than in list order.
            m_CategoryBox.SetItemData(m_CategoryBox.AddString(pCategory->GetText()), static_cast<DWORD_PTR>(pCategory->GetId()));
        }
    CString plural;
    CProductHierarchy().GetPluralName(static_cast<HL_TYPE>((m_pDoc ? m_pDoc->m_MerchLevel : 0) + 10), plural);
    const int all = m_CategoryBox.AddString("All " + plural);
    // Id 0 stands for all categories in ApplyRowFilter.
    m_CategoryBox.SetItemData(all, 0);
    m_CategoryBox.SetCurSel(all);
}

void CStoreBrowser::ClearStores()
{
    m_PickedStores.clear();
    if (!m_pGrid)
        return;
    // The previous read-only state is remembered and put back after the writes, so a caller's own
    // setting survives.
    const BOOL bLock = m_pGrid->LockReadOnly(FALSE);
    for (ROWCOL row = 1; row <= m_pGrid->GetRowCount(); ++row)
        m_pGrid->SetValueRange(CGXRange(row, COL_VALUE), " ");
    m_pGrid->LockReadOnly(bLock);
}

void CStoreBrowser::AddStore(CStore* pStore)
{
    // The pointers are borrowed, so the picks must be cleared before the stores are deleted.
    // Duplicates are not filtered: a store added twice counts twice in the sums.
    if (pStore)
        m_PickedStores.push_back(pStore);
}

// Works out one row in one of three ways: a lookup, a direct read for a single store, or a summary
// over all picks. The row's field must have a map field, because pField is used here without a
// test; ShowValues checks that before calling.
bool CStoreBrowser::ComputeRowValue(DWORD row, CDV& value)
{
    const CString kind = m_pGrid->GetValueRowCol(row, COL_KIND);
    const long category = std::atol(m_pGrid->GetValueRowCol(row, COL_CATEGORY));
    const WORD fieldId = static_cast<WORD>(std::strtoul(m_pGrid->GetValueRowCol(row, COL_FIELD), nullptr, 10));
    const CMapField* pField = BrowserMapField(fieldId);
    const FMT_TYPE format = static_cast<FMT_TYPE>(pField->GetFormatType());
    CGridSummaryData summary(fieldId, static_cast<DV_TYPE>(pField->GetDataType()), format, pField->GetDecimals(), 0.0);
    const bool market = pField->GetEntity() == kMarketEntity;
    if (pField->GetLookupFieldId() && pField->GetReturnFieldId()) {
        bool found = false;
        for (CStore* pStore : m_PickedStores) {
            CDV key;
            pStore->GetValue(pField, key, 0, HL_STORE);
            if (!m_pDb)
                continue;
            CCellCursor cursor(m_pDb, static_cast<HL_TYPE>(21));
            value.SetNull();
            // Looked-up values are not summed. Each pass overwrites the value and the result, so
            // with several picks the last store's lookup is the one shown.
            found = cursor.DBLookupValue(pField->GetLookupFieldId(), &key, pField->GetReturnFieldId(), &value) != FALSE;
        }
        return found;
    }
    // A single store's plain field is read directly and keeps its own type, so texts come through
    // unconverted. Market D and T rows go through the summary even for one store.
    if ((kind == "H" || !market) && m_PickedStores.size() == 1) {
        m_PickedStores.front()->GetValue(pField, value, category, HL_STORE);
        return !value.IsNull();
    }
    auto add = [&](const CDV& one) {
        // A null counts as 0 and as an item, so a store without data still enters the item count
        // behind an average.
        summary.AddVal(one.IsNull() ? 0.0 : CAssortmentDoc::TrimStringAndConvert(one.GetString()));
        summary.IncTotalItems();
    };
    for (CStore* pStore : m_PickedStores) {
        if (kind == "D") {
            CDV one;
            pStore->GetValue(pField, one, category, HL_STORE);
            add(one);
        } else if (kind == "T") {
            const bool xCells = market ? pField->GetLevel() == static_cast<HL_TYPE>(1)
                                       : m_pDoc && pField->GetLevel() == m_pDoc->m_XAxis.Level;
            CPtrList* pCells = xCells ? pStore->m_pXKeyedCells : pStore->m_pYKeyedCells;
            // The total is built from the keyed entries themselves, not from the D rows: two
            // stores with 3 entries each add 6 items.
            for (POSITION pos = pCells ? pCells->GetHeadPosition() : nullptr; pos;) {
                const auto* pEntry = static_cast<const CStore::KeyedCell*>(pCells->GetNext(pos));
                CDV one;
                pStore->GetValue(pField, one, pEntry->key, HL_STORE);
                add(one);
            }
        }
    }
    // With several stores an H row adds nothing above and ends here, so plain fields stay blank. A
    // T row without keyed entries does too.
    if (summary.GetTotalItems() <= 0)
        return false;
    // Summary type 2 shows the average instead of the sum: 10, 20 and 30 give 20, not 60. The
    // average arrives as text and has to be converted back.
    const double result = pField->GetSummaryType() == 2
                              ? CAssortmentDoc::TrimStringAndConvert(summary.GetAverageStringVal())
                              : summary.GetValue();
    value.SetNum(result);
    return true;
}

void CStoreBrowser::ShowValues()
{
    // Without picks the grid is left untouched; blanking old values is the work of ClearStores.
    if (m_PickedStores.empty() || !m_pGrid)
        return;
    m_pGrid->LockUpdate(TRUE);
    const BOOL bLock = m_pGrid->LockReadOnly(FALSE);
    for (ROWCOL row = 1; row <= m_pGrid->GetRowCount(); ++row) {
        const WORD fieldId = static_cast<WORD>(std::strtoul(m_pGrid->GetValueRowCol(row, COL_FIELD), nullptr, 10));
        const CMapField* pField = BrowserMapField(fieldId);
        if (!pField)
            continue;
        CDV value(static_cast<DV_TYPE>(pField->GetDataType()), static_cast<FMT_TYPE>(pField->GetFormatType()));
        // A row without a value keeps the text it had, so ClearStores must run before a new choice
        // of stores is shown.
        if (!ComputeRowValue(row, value) || value.IsNull())
            continue;
        const int type = pField->GetDataType();
        const CString text = type == 2 || type == 3
                                 ? value.GetString()
                                 : value.GetFormatedText(static_cast<FMT_TYPE>(pField->GetFormatType()), pField->GetDecimals());
        if (!text.IsEmpty())
            m_pGrid->SetValueRange(CGXRange(row, COL_VALUE), text);
    }
    m_pGrid->LockReadOnly(bLock);
    m_pGrid->LockUpdate(FALSE);
    // Run after the lock is released, since the filter takes its own lock and ends with the
    // redraw.
    ApplyRowFilter();
}

void CStoreBrowser::ApplyRowFilter()
{
    if (!m_pGrid)
        return;
    const int selected = m_CategoryBox.GetSafeHwnd() ? m_CategoryBox.GetCurSel() : CB_ERR;
    if (selected == CB_ERR)
        return;
    m_pGrid->LockUpdate(TRUE);
    const BOOL bLock = m_pGrid->LockReadOnly(FALSE);
    const long id = static_cast<long>(m_CategoryBox.GetItemData(selected));
    const bool summary = m_SummaryBox.GetCheck() == BST_CHECKED;
    for (ROWCOL row = 0; row <= m_pGrid->GetRowCount(); ++row) {
        const CString kind = m_pGrid->GetValueRowCol(row, COL_KIND);
        if (kind == "D") {
            const long category = std::atol(m_pGrid->GetValueRowCol(row, COL_CATEGORY));
            // The flag also brings back rows hidden earlier. With category 7 chosen, row 7 shows
            // and row 8 hides; the summary box hides all D rows, while H and T rows always stay.
            m_pGrid->HideRows(row, row, summary || (id != 0 && id != category));
        } else if (kind == "T") {
            m_pGrid->SetStyleRange(CGXRange(row, 0, row, COL_VALUE), CGXStyle().SetFont(TotalFont()));
        }
    }
    m_pGrid->LockReadOnly(bLock);
    m_pGrid->LockUpdate(FALSE);
    m_pGrid->Redraw();
}

void CStoreBrowser::OnFilterChanged() { ApplyRowFilter(); }

void CStoreBrowser::OnFields()
{
    CRivletApp* pApp = BrowserApp();
    CCubeDoc* pGlobal = pApp ? pApp->GetGlobalDocument() : nullptr;
    if (!pGlobal || !m_pGridSet)
        return;
    CFldList* pFields = pGlobal->FieldList(HL_STORE, static_cast<DWORD>(1027));
    // Market fields come from another level and are merged into the store list, so that one dialog
    // offers both. The separate market list is deleted here whether or not it was merged.
    if (CFldList* pMarket = pGlobal->FieldList(static_cast<HL_TYPE>(1), kMarketEntity)) {
        if (pFields)
            pFields->AddToList(pMarket);
        CCubeDoc::DeleteFieldList(pMarket);
    }
    CGridSet* pEdited = clusterfields::RunFieldSelection(*m_pGridSet, HL_STORE, this, pFields);
    if (!pEdited)
        return;
    CWaitCursor wait;
    m_pGrid->LockUpdate(TRUE);
    // The former set has to receive the edited one before m_pGridSet is overwritten, as it cannot
    // be reached from here afterwards.
    m_pGridSet->SetCopyAsOriginal(pEdited);
    m_pGridSet = pEdited;
    // The old layout came from the former set. Clearing it first means a failed fetch gives an
    // empty grid instead of rows from that set.
    m_pGridCfg = nullptr;
    m_pGridSet->GetGridCfg(HL_STORE, m_pGridCfg);
    // Rebuilding drops all rows with their values, so they are filled again from the same picks.
    BuildRows();
    ShowValues();
    m_pGrid->LockUpdate(FALSE);
    m_pGrid->Redraw();
}

void CStoreBrowser::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    // WM_SIZE can arrive while the dialog is still being created, before OnInitDialog has found
    // the grid.
    if (m_pGrid && m_pGrid->GetSafeHwnd()) {
        m_pGrid->MoveWindow(0, kControlsHeight, cx, cy - kControlsHeight);
        m_pGrid->Redraw();
    }
}

// Escape ends up here. The base class would call EndDialog, which is meant for modal dialogs only.
void CStoreBrowser::OnCancel() { OnClose(); }

// Enter in the modeless browser must not end it as a modal dialog would; it closes only by
// its close box or Escape.
void CStoreBrowser::OnOK() {}

void CStoreBrowser::OnClose()
{
    // Closing only hides the browser; the owner keeps it.
    ShowWindow(SW_HIDE);
    // Sent after hiding and handled before SendMessage returns, so the owner finds the browser
    // already hidden. The handle test covers an owner whose window is gone.
    if (m_pOwner && m_pOwner->GetSafeHwnd())
        m_pOwner->SendMessage(WM_COMMAND, 32975, 0);
}

void CStoreBrowser::OnDestroy()
{
    // The set is released once, with the window. Both pointers are cleared because the layout was
    // obtained from the set and must not be used after it.
    if (m_pGridSet)
        m_pGridSet->Discard();
    m_pGridSet = nullptr;
    m_pGridCfg = nullptr;
    CDialog::OnDestroy();
}
