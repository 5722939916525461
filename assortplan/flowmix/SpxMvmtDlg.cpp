/*
 * Builds a grid of a SKU's figures by plan period, takes the user's edits and writes them back on
 * OK. Values travel from the period plane into detached copies and from there into the grid's
 * text; an edit goes from the text into its row's copy, and OK carries the copies into the plane's
 * cells, the database and the SKU cell. The set-up steps depend on one another: the movement
 * fields decide what is read and how many columns exist, and the rows need the copies.
 * m_bInitialized marks the end of the set-up, and from then on the last grid row is the total row.
 */
#include "flowmix/SpxMvmtDlg.h"
#include "flowmix/FlowPeriods.h"

#include "AssortmentDoc.h"
#include "workflow/AssortplanModule.h"
#include "workflow/PlanHeader.h"
#include "workflow/TsyDlgGrid.h"

#include "CubeCell.h"
#include "FilterExp.h"
#include "GridSummaryData.h"
#include "Plane.h"
#include "ViewCfg.h"

#include "Data.h"
#include "DataDef.h"
#include "DataSaver.h"
#include "DV.h"
#include "FieldIdConv.h"
#include "LorvantiDb.h"
#include "MapField.h"
#include "SchemaMapping.h"

#include "GXGridParam.h"
#include "GXRange.h"
#include "GXResourceIds.h"
#include "GXStyle.h"
#include "NumericEditControl.h"

#include "afxdb.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// The same application number stands for different map fields under the two entities: 958 gives
// the period row's own key through PeriodField and the SKU's key through SkuField.
constexpr DWORD kPeriodEntity = 0x80000;
constexpr DWORD kSalesSkuEntity = 0x10000;
constexpr COLORREF kGreyInterior = 0xE1E1E1;
constexpr COLORREF kWhiteInterior = 0xFFFFFF;

WORD PeriodField(int app) { return CFieldIdConv::AppField2MapField(app, HL_PRODUCT, kPeriodEntity); }
WORD SkuField(int app) { return CFieldIdConv::AppField2MapField(app, HL_PRODUCT, kSalesSkuEntity); }

const CMapField* FieldOf(CLorvantiDb* pDb, WORD fieldId) { return planheader::MapFieldOf(pDb, fieldId); }

// A null cell, an unmapped field, a failed read, a null value and a value that is no number come
// back as 0, so a caller cannot tell a missing value from a stored zero.
double PeriodCellNumber(const CCubeCell* pCell, WORD fieldId)
{
    CDV value;
    value.SetNull();
    double number = 0;
    if (!pCell || !fieldId || !pCell->GetValue(fieldId, &value) || value.IsNull() || !value.GetNum(&number))
        return 0;
    return number;
}

}  // namespace

// The grid reports an edited cell with WM_DLGGRID_VALIDATE, the row in wParam and the column in
// lParam. OnOK also takes this message out of the queue by hand.
BEGIN_MESSAGE_MAP(CSpxMvmtDlg, CDialog)
    ON_MESSAGE(WM_DLGGRID_VALIDATE, OnGridCellChanged)
    ON_WM_SIZE()
END_MESSAGE_MAP()

CSpxMvmtDlg::CSpxMvmtDlg(CAssortmentDoc* pDoc, CCubeCell* pSkuCell, CWnd* pParent)
    : CDialog(IDD, pParent), m_pDoc(pDoc), m_pDb(pDoc ? pDoc->GetDb() : nullptr), m_pSkuCell(pSkuCell)
{
    // The template and the grid's window class are the library's.
    EnsureAssortplanLoaded();
}

CSpxMvmtDlg::~CSpxMvmtDlg()
{
    // The copies are owned here. m_mapRowCopies holds the same pointers without owning them, so it
    // is only emptied.
    for (CCubeCell* pCopy : m_copies)
        delete pCopy;
    m_copies.clear();
    m_mapRowCopies.RemoveAll();
    delete[] m_pMovementFields;
}

void CSpxMvmtDlg::DoDataExchange(CDataExchange* pDX) { CDialog::DoDataExchange(pDX); }

// Row 1 holds the field names, so a count of 1 means no data and gives 0. With 12 periods the
// count ends at 14, the names, the periods and the total, and 14 is returned. Before ShowTotals
// has added its row, the last row is still a period.
ROWCOL CSpxMvmtDlg::TotalRow() const { return m_pGrid && m_pGrid->GetRowCount() >= 2 ? m_pGrid->GetRowCount() : 0; }

BOOL CSpxMvmtDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CWaitCursor wait;
    CDV code(DV_TEXT);
    code.SetNull();
    if (m_pSkuCell)
        m_pSkuCell->GetValue(CFieldIdConv::AppField2MapField(437, HL_PRODUCT, 1), &code);
    SetWindowText("Assortment Planning - Sales By Period   ( SKU:  " + planheader::TextOf(&code) + " )");
    // FromHandlePermanent finds a window object that is already attached to the control and makes
    // no temporary one, so a control without its CTsyDlgGrid leaves m_pGrid null and the set-up
    // ends.
    m_pGrid = dynamic_cast<CTsyDlgGrid*>(CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, IDC_GRID)));
    if (!m_pGrid)
        return TRUE;
    CGXGridParam* pParam = m_pGrid->GetParam();
    pParam->SetNumberedRowHeaders(FALSE);
    pParam->SetNumberedColHeaders(FALSE);
    pParam->EnableMoveRows(FALSE);
    pParam->EnableMoveCols(FALSE);
    pParam->EnableSelection(0);
    // Comes first because ReadPeriodPlane puts these fields into its view and SetupGridLayout
    // sizes the grid by their number.
    CountMovementFields();
    LoadPeriodCells();
    SetupGridLayout();
    // Needs the layout, to which it adds rows, and the copies, which it ties to those rows.
    LoadPeriodRows();
    m_wLevelField = SkuField(942);
    // Without a mapped level field the set-up stops with m_bInitialized still FALSE, and
    // OnGridCellChanged then ignores what it is sent.
    if (!m_wLevelField || !FieldOf(m_pDb, m_wLevelField))
        return FALSE;
    m_nLevel = static_cast<int>(PeriodCellNumber(m_pSkuCell, m_wLevelField));
    // At level 0 or 1 the periods show an even split of the SKU's totals in place of their stored
    // figures; from level 2 on they show their own. An edit raises the level to 2, so later
    // openings keep what was typed.
    if (m_nLevel <= 1)
        SpreadSkuTotals();
    // The order matters: ShowTotals adds up the text that ShowRowValues has written and then
    // appends the total row, which ApplyCellStyles takes to be the last one.
    ShowRowValues(0);
    ShowTotals();
    ApplyCellStyles();
    // One width for each column, counting the header column 0: four fixed entries and one per
    // movement field, which matches the column count of m_nMovementFields + 3 plus the header.
    CWordArray widths;
    widths.Add(0);
    widths.Add(0);
    widths.Add(28);
    widths.Add(10);
    for (int i = 0; i < m_nMovementFields; ++i)
        widths.Add(15);
    m_pGrid->SetColumnWidths(widths);
    // Comes after ApplyCellStyles, which makes the editable cells writable; the style over the
    // whole table takes that back for a read-only plan.
    if (m_pDoc && m_pDoc->GetAccessFlag()) {
        if (CWnd* pOk = GetDlgItem(IDOK))
            pOk->EnableWindow(FALSE);
        m_pGrid->GetParam()->SetLockReadOnly(TRUE);
        m_pGrid->SetStyleRange(CGXRange().SetTable(), CGXStyle().SetReadOnly(TRUE));
    }
    CRect client;
    GetClientRect(&client);
    // The top 60 pixels stay free of the grid, as in OnSize. A client area 50 pixels high gives a
    // height of 0 and not -10.
    m_pGrid->MoveWindow(0, 60, client.Width(), std::max(client.Height() - 60, 0));
    // Set last: until here grid messages are ignored, and from here ShowRowValues and ShowTotals
    // count the last row as the total row.
    m_bInitialized = TRUE;
    return TRUE;
}

// Orders the movement fields by their own movement number, which starts at 1. Fields numbered 3, 1
// and 2 land in slots 2, 0 and 1, and slot i becomes grid column kFirstFieldCol + i.
void CSpxMvmtDlg::CountMovementFields()
{
    delete[] m_pMovementFields;
    m_pMovementFields = nullptr;
    m_nMovementFields = 0;
    if (!m_pDb)
        return;
    CDataDef def(m_pDb, HL_PRODUCT, kPeriodEntity);
    std::vector<const CMapField*> fields;
    for (WORD fieldId : def.GetFieldIds())
        if (const CMapField* pField = FieldOf(m_pDb, fieldId); pField && pField->GetMovementField())
            fields.push_back(pField);
    m_nMovementFields = static_cast<int>(fields.size());
    // At least one element is allocated, so the pointer is valid without movement fields too. The
    // parentheses set the slots to 0, which the loops over the array treat as no field.
    m_pMovementFields = new WORD[std::max(m_nMovementFields, 1)]();
    for (const CMapField* pField : fields) {
        const int ordinal = pField->GetMovementField();
        // A number above the count has no slot. With three fields numbered 1, 2 and 5 the last is
        // dropped and slot 2 stays 0.
        if (ordinal >= 1 && ordinal <= m_nMovementFields)
            m_pMovementFields[ordinal - 1] = pField->GetId();
    }
}

// Replaces m_pPeriodPlane with the period cells of one SKU, even when the result is null, so a
// caller has to test the pointer after each call.
void CSpxMvmtDlg::ReadPeriodPlane(long skuKey)
{
    CViewCfg cfg;
    cfg.AddField(PeriodField(958));
    cfg.AddField(PeriodField(3));
    cfg.AddField(PeriodField(960));
    for (int i = 0; i < m_nMovementFields; ++i)
        if (m_pMovementFields[i])
            cfg.AddField(m_pMovementFields[i]);
    cfg.SetPlaneType(PLANE_ASSORTMENT_PERIOD);
    cfg.SetEntities(kPeriodEntity);
    CFilterExp filter;
    CString text;
    // The filter takes the comparison as text: a key of 4711 becomes "= 4711".
    text.Format("= %ld", skuKey);
    filter.AddFieldExpression(PeriodField(3), HL_PRODUCT, text, "");
    m_pPeriodPlane = m_pDoc->GetPlane(&cfg, &filter, HL_PRODUCT, 1, 1);
    // Puts the cells in the order of their period ids. The member points to a const plane while
    // sorting reorders it, hence the cast.
    if (m_pPeriodPlane)
        const_cast<CPlane*>(m_pPeriodPlane)->Sort(PeriodField(960), static_cast<SORT_TYPE>(0));
}

// Works in three steps: read the plane, add rows for plan periods the SKU lacks, then copy the
// cells. An early return leaves m_copies empty, and the grid rows then have no copy that an edit
// could reach.
void CSpxMvmtDlg::LoadPeriodCells()
{
    const WORD skuKeyField = SkuField(958);
    const WORD periodKeyField = PeriodField(958);
    const WORD periodSkuField = PeriodField(3);
    const WORD periodIdField = PeriodField(960);
    if (!m_pSkuCell || !m_pDoc || !m_pDb || !skuKeyField || !periodKeyField || !periodSkuField || !periodIdField)
        return;
    m_lSkuKey = static_cast<long>(PeriodCellNumber(m_pSkuCell, skuKeyField));
    // Zero is also what an unreadable key gives, so no plane is read for it.
    if (m_lSkuKey == 0)
        return;
    ReadPeriodPlane(m_lSkuKey);
    if (!m_pPeriodPlane)
        return;
    // A period of the plan the SKU has no row for gets one now, saved at once, so that the
    // rows can be edited; a read-only plan is not written to.
    std::vector<long> missing;
    if (CPtrList* pIds = m_pDoc->m_pPlanPeriods; pIds && !m_pDoc->GetAccessFlag())
        for (POSITION pos = pIds->GetHeadPosition(); pos;) {
            const long period = *static_cast<const long*>(pIds->GetNext(pos));
            BOOL found = FALSE;
            for (POSITION p = m_pPeriodPlane->GetHeadPosition(); p && !found;)
                found = static_cast<long>(PeriodCellNumber(m_pPeriodPlane->GetNext(p), periodIdField)) == period;
            // With plan periods 1 to 4 and cells for 1, 2 and 4, only period 3 is collected here.
            if (!found)
                missing.push_back(period);
        }
    if (!missing.empty()) {
        CSchemaMapping* pMap = m_pDb->GetMap();
        const int table = pMap ? pMap->GetTableNo("TSYDATA.LV10SPX_SKU_BY_PD") : 0;
        CDataDef def(m_pDb, HL_PRODUCT, kPeriodEntity);
        // This vector owns the new rows until the method ends; the second one holds plain pointers
        // to the same rows for WriteRows.
        std::vector<std::unique_ptr<CData>> added;
        std::vector<CData*> rows;
        for (long period : missing) {
            added.emplace_back(def.NewData());
            CData& row = *added.back();
            // The defaults go in before the SKU key and the period id, so a default cannot replace
            // either of them.
            row.AddDefaultValues();
            const CDV sku = planheader::NumberValue(m_lSkuKey);
            const CDV id = planheader::NumberValue(period);
            row.SetValue(periodSkuField, &sku, nullptr, 0);
            row.SetValue(periodIdField, &id, nullptr, 0);
            row.MarkAdded();
            rows.push_back(&row);
        }
        // The plane is read again only after a successful write, so that the new rows come in with
        // their cells and in sorted order. An unmapped table gives 0 and nothing is written.
        if (table && planheader::WriteRows(m_pDb, table, periodKeyField, added, rows,
                                           "The SKU's period rows could not be saved."))
            ReadPeriodPlane(m_lSkuKey);
    }
    // The second read may have replaced the plane with null.
    if (!m_pPeriodPlane)
        return;
    // Edits go to these copies, so closing the dialog without OK leaves the plane's cells as they
    // were.
    for (POSITION pos = m_pPeriodPlane->GetHeadPosition(); pos;)
        if (const CCubeCell* pCell = m_pPeriodPlane->GetNext(pos))
            m_copies.push_back(pCell->MakeCopy(0, 1));
}

void CSpxMvmtDlg::SetCellText(ROWCOL row, ROWCOL col, const CString& text)
{
    // The former state is put back afterwards, so the method can also be called while the lock is
    // already lifted.
    const BOOL wasLocked = m_pGrid->LockReadOnly(FALSE);
    m_pGrid->SetValueRange(CGXRange(row, col), text);
    m_pGrid->LockReadOnly(wasLocked);
}

// Row 0 carries the group captions and row 1 the field names; the periods follow from row 2, added
// by LoadPeriodRows.
void CSpxMvmtDlg::SetupGridLayout()
{
    const BOOL wasLocked = m_pGrid->LockReadOnly(FALSE);
    m_pGrid->SetRowCount(1);
    m_pGrid->SetColCount(3);
    m_pGrid->SetFrozenRows(1, 1);
    m_pGrid->SetRowHeight(1, 1, 80);
    m_pGrid->SetValueRange(CGXRange(0, kPeriodCol), "Period Information");
    m_pGrid->SetCoveredCellsRowCol(0, kPeriodCol, 0, kDaysCol);
    m_pGrid->SetValueRange(CGXRange(1, kPeriodCol), "Period");
    m_pGrid->SetValueRange(CGXRange(1, kDaysCol), "Days In Period");
    // Three fixed columns come before the movement fields: five fields give eight columns.
    m_pGrid->SetColCount(static_cast<ROWCOL>(m_nMovementFields + 3));
    m_pGrid->SetStyleRange(CGXRange().SetRows(0, 1), CGXStyle().SetReadOnly(TRUE).SetWrapText(TRUE));
    for (int i = 0; i < m_nMovementFields; ++i) {
        const CMapField* pField = FieldOf(m_pDb, m_pMovementFields[i]);
        // A slot without a field keeps its column with an empty heading, so that column minus
        // kFirstFieldCol stays a valid index into m_pMovementFields.
        m_pGrid->SetValueRange(CGXRange(1, kFirstFieldCol + i), pField ? pField->GetName() : CString());
    }
    // Without movement fields column 4 does not exist and there is nothing to caption.
    if (m_nMovementFields > 0) {
        m_pGrid->SetValueRange(CGXRange(0, kFirstFieldCol), "Sales Units Information");
        m_pGrid->SetCoveredCellsRowCol(0, kFirstFieldCol, 0, static_cast<ROWCOL>(m_nMovementFields + 3));
    }
    m_pGrid->LockReadOnly(wasLocked);
}

// The plan's periods decide the rows, not the copies. A period without a copy still gets its row,
// text and days, but no figures.
void CSpxMvmtDlg::LoadPeriodRows()
{
    const WORD periodIdField = PeriodField(960);
    ROWCOL row = 1;
    for (const flowmix::FlowPeriod& period : flowmix::ReadPlanPeriods(m_pDoc, m_pDb)) {
        ++row;
        m_pGrid->SetRowCount(row);
        CString id;
        id.Format("%ld", period.id);
        CString days;
        days.Format("%d", period.days);
        SetCellText(row, kPeriodIdCol, id);
        SetCellText(row, kPeriodCol, flowmix::SpacedPeriodText(period));
        SetCellText(row, kDaysCol, days);
        for (CCubeCell* pCopy : m_copies)
            if (static_cast<long>(PeriodCellNumber(pCopy, periodIdField)) == period.id) {
                // The first copy with the period's id is taken. The map's keys are of type WORD,
                // which is why CopyOfRow tests the row's size.
                m_mapRowCopies.SetAt(static_cast<WORD>(row), pCopy);
                break;
            }
    }
}

// Gives null for the heading rows, the total row and a period without data; callers use this to
// pass over such rows.
CCubeCell* CSpxMvmtDlg::CopyOfRow(ROWCOL row) const
{
    CObject* pCopy = nullptr;
    // A larger row would be cut to 16 bits and could find another row's copy: 65538 would become
    // 2.
    if (row > 0xFFFF || !m_mapRowCopies.Lookup(static_cast<WORD>(row), pCopy))
        return nullptr;
    return static_cast<CCubeCell*>(pCopy);
}

// Goes from the period field to its application number and from there to the field of the same
// number under the SKU entity.
WORD CSpxMvmtDlg::SkuFieldOf(WORD periodField) const
{
    const CMapField* pField = FieldOf(m_pDb, periodField);
    const WORD skuField = pField ? SkuField(pField->GetAppId()) : 0;
    return skuField && FieldOf(m_pDb, skuField) ? skuField : 0;
}

// Splits each SKU total into whole shares and gives the last period the remainder: 100 over three
// periods becomes 33, 33 and 34. Only the copies change and m_bModified is not set, so OK without
// an edit saves nothing of the split.
void CSpxMvmtDlg::SpreadSkuTotals()
{
    // The period rows only: the total row does not exist yet.
    const ROWCOL last = m_pGrid->GetRowCount();
    if (last < 2)
        return;
    const ROWCOL count = last - 1;
    for (int i = 0; i < m_nMovementFields; ++i) {
        const WORD field = m_pMovementFields[i];
        const WORD skuField = field ? SkuFieldOf(field) : 0;
        const CMapField* pSkuField = FieldOf(m_pDb, skuField);
        // Column type 2 is left out here, and ApplyCellStyles keeps the same type grey.
        if (!pSkuField || pSkuField->GetColumnType() == 2)
            continue;
        const double total = PeriodCellNumber(m_pSkuCell, skuField);
        const double share = std::trunc(total / static_cast<double>(count));
        double given = 0;
        for (ROWCOL row = 2; row <= last; ++row) {
            CCubeCell* pCopy = CopyOfRow(row);
            const double value = row < last ? share : std::trunc(total - given);
            // Counted before the test for a copy, so a period without one does not alter the
            // shares of the others.
            given += value;
            if (!pCopy)
                continue;
            CDV number(DV_DOUBLE);
            number.SetNum(value);
            pCopy->SetValue(field, &number);
        }
    }
}

// An argument of 0 writes the period rows from 2 on; another number writes that row alone.
void CSpxMvmtDlg::ShowRowValues(int only)
{
    // During the set-up the last row is still a period; afterwards it is the total row and is left
    // out.
    const ROWCOL last = m_bInitialized ? m_pGrid->GetRowCount() - 1 : m_pGrid->GetRowCount();
    for (ROWCOL row = only ? static_cast<ROWCOL>(only) : 2; row <= (only ? static_cast<ROWCOL>(only) : last); ++row) {
        CCubeCell* pCopy = CopyOfRow(row);
        if (!pCopy)
            continue;
        for (int i = 0; i < m_nMovementFields; ++i) {
            const CMapField* pField = FieldOf(m_pDb, m_pMovementFields[i]);
            if (!pField)
                continue;
            CDV value(static_cast<DV_TYPE>(pField->GetDataType()), static_cast<FMT_TYPE>(pField->GetFormatType()));
            value.SetNull();
            pCopy->GetValue(pField->GetId(), &value);
            const CString text =
                value.IsNull() ? CString("0")
                               : value.GetFormatedText(static_cast<FMT_TYPE>(pField->GetFormatType()), pField->GetDecimals());
            CString shown;
            // The formatted text is turned back into a number and cut to a whole one: 12.75 is
            // shown as 12, and a null value as 0.
            shown.Format("%ld", static_cast<long>(std::trunc(CAssortmentDoc::TrimStringAndConvert(text))));
            SetCellText(row, static_cast<ROWCOL>(kFirstFieldCol + i), shown);
        }
    }
}

void CSpxMvmtDlg::ShowTotals()
{
    // The total row is appended on the first call alone; later calls only rewrite its sums.
    if (!m_bInitialized) {
        m_pGrid->SetRowCount(m_pGrid->GetRowCount() + 1);
        SetCellText(m_pGrid->GetRowCount(), 0, "TOTAL");
    }
    const ROWCOL total = m_pGrid->GetRowCount();
    for (int i = 0; i < m_nMovementFields; ++i) {
        const CMapField* pField = FieldOf(m_pDb, m_pMovementFields[i]);
        if (!pField)
            continue;
        const ROWCOL col = static_cast<ROWCOL>(kFirstFieldCol + i);
        CGridSummaryData summary(pField->GetId(), static_cast<DV_TYPE>(pField->GetDataType()),
                                 static_cast<FMT_TYPE>(pField->GetFormatType()), pField->GetDecimals(), 0);
        // Adds up the text in the cells and not the copies, so the total agrees with the whole
        // numbers on screen.
        for (ROWCOL row = 2; row < total; ++row)
            summary.AddVal(CAssortmentDoc::TrimStringAndConvert(m_pGrid->GetValueRowCol(row, col)));
        SetCellText(total, col, summary.GetTotalStringVal());
    }
}

void CSpxMvmtDlg::ApplyCellStyles()
{
    const ROWCOL total = m_pGrid->GetRowCount();
    if (total < 2)
        return;
    const BOOL wasLocked = m_pGrid->LockReadOnly(FALSE);
    const CGXStyle grey = CGXStyle().SetControl(GX_IDS_CTRL_STATIC).SetInterior(kGreyInterior).SetReadOnly(TRUE);
    // With a count of 2 there is the total row but no period row to style.
    if (total > 2) {
        m_pGrid->SetStyleRange(CGXRange(2, kPeriodCol, total - 1, kPeriodCol), CGXStyle(grey).SetHorizontalAlignment(DT_LEFT));
        m_pGrid->SetStyleRange(CGXRange(2, kDaysCol, total - 1, kDaysCol), CGXStyle(grey).SetHorizontalAlignment(DT_RIGHT));
        for (int i = 0; i < m_nMovementFields; ++i) {
            const CMapField* pField = FieldOf(m_pDb, m_pMovementFields[i]);
            const ROWCOL col = static_cast<ROWCOL>(kFirstFieldCol + i);
            const CGXRange cells(2, col, total - 1, col);
            // A column can be typed into when its field is editable and not of column type 2; the
            // others turn grey.
            if (pField && pField->IsEditable() && pField->GetColumnType() != 2) {
                CString length, decimals;
                length.Format("%d", pField->GetLength());
                decimals.Format("%d", pField->GetDecimals());
                m_pGrid->SetStyleRange(
                    cells, CGXStyle()
                               .SetControl(GX_IDS_CTRL_NUMERICEDIT)
                               .SetUserAttribute(IDS_UA_NUMFORMAT,
                                                 flowmix::GetDisplayFormat(pField->GetDecimals(), pField->GetFormatType()))
                               .SetUserAttribute(IDS_UA_FIELDLENGTH, length)
                               .SetUserAttribute(IDS_UA_DECIMALS, decimals)
                               .SetHorizontalAlignment(DT_RIGHT)
                               .SetInterior(kWhiteInterior)
                               .SetReadOnly(FALSE));
            } else {
                m_pGrid->SetStyleRange(cells, CGXStyle(grey).SetHorizontalAlignment(DT_RIGHT));
            }
        }
    }
    m_pGrid->SetStyleRange(CGXRange(total, 1, total, static_cast<ROWCOL>(m_nMovementFields + 3)), grey);
    m_pGrid->LockReadOnly(wasLocked);
}

// Carries one edit from the grid into the row's copy, then rewrites the row and the totals. It
// returns 1 on every path.
LRESULT CSpxMvmtDlg::OnGridCellChanged(WPARAM wParam, LPARAM lParam)
{
    const ROWCOL row = static_cast<ROWCOL>(wParam);
    const ROWCOL col = static_cast<ROWCOL>(lParam);
    if (!m_bInitialized || !m_pGrid || col < kFirstFieldCol)
        return 1;
    CWaitCursor wait;
    const int index = static_cast<int>(col) - kFirstFieldCol;
    CCubeCell* pCopy = CopyOfRow(row);
    // The index is tested before the array is read. The total row is turned away here because it
    // has no copy.
    if (index >= m_nMovementFields || !m_pMovementFields[index] || !pCopy)
        return 1;
    CDV value(static_cast<DV_TYPE>(3));
    // Fractions are cut off: 12.9 is stored as 12.
    value.SetNum(static_cast<long>(std::trunc(CAssortmentDoc::TrimStringAndConvert(m_pGrid->GetValueRowCol(row, col)))));
    pCopy->SetValue(m_pMovementFields[index], &value);
    // Must come before ShowRowValues, which then shows the row's calculated fields with their new
    // figures.
    pCopy->UpdateCalculatedValues();
    m_bModified = TRUE;
    m_nLevel = 2;
    ShowRowValues(static_cast<int>(row));
    ShowTotals();
    return 1;
}

// Finds the plane's cell with the same period key for each copy, carries the field values over and
// saves the cell's data rows. The first failure ends the loops.
BOOL CSpxMvmtDlg::SavePeriodCells(BOOL& bCopied)
{
    bCopied = FALSE;
    const WORD keyField = PeriodField(958);
    CDataDef def(m_pDb, HL_PRODUCT, kPeriodEntity);
    // A transaction is opened only when the database can and none is running. One that was already
    // open is left for its opener to commit or roll back.
    const BOOL own = m_pDb->CanTransact() && !m_pDb->IsInTransaction() && m_pDb->BeginTrans();
    std::vector<CCubeCell*> saved;
    CString error;
    BOOL ok = TRUE;
    try {
        // Stops before the last row, which holds the totals.
        for (ROWCOL row = 2; ok && row < m_pGrid->GetRowCount(); ++row) {
            CCubeCell* pCopy = CopyOfRow(row);
            if (!pCopy || !m_pPeriodPlane)
                continue;
            const double key = PeriodCellNumber(pCopy, keyField);
            CCubeCell* pCell = nullptr;
            for (POSITION pos = m_pPeriodPlane->GetHeadPosition(); pos && !pCell;) {
                CCubeCell* pCandidate = m_pPeriodPlane->GetNext(pos);
                if (PeriodCellNumber(pCandidate, keyField) == key)
                    pCell = pCandidate;
            }
            if (!pCell)
                continue;
            for (WORD fieldId : def.GetFieldIds()) {
                CDV value;
                value.SetNull();
                if (pCopy->GetValue(fieldId, &value))
                    pCell->SetValue(fieldId, &value);
            }
            for (POSITION pos = pCell->GetDataList().GetHeadPosition(); pos && ok;) {
                CData* pRow = pCell->GetDataList().GetNext(pos);
                CDataSaver saver(m_pDb, pRow);
                ok = saver.Save(pRow, 1, 7);
                if (!ok)
                    error = saver.GetLastError();
            }
            saved.push_back(pCell);
            bCopied = TRUE;
        }
    } catch (CDBException* e) {
        // MFC throws database exceptions as pointers: the text is copied out first, then the
        // object is deleted.
        ok = FALSE;
        error = e->m_strError;
        e->Delete();
    }
    if (own) {
        if (ok)
            ok = m_pDb->CommitTrans();
        else
            m_pDb->Rollback();
    }
    if (!ok) {
        AfxMessageBox(error.IsEmpty() ? CString("The sales by period could not be saved.") : error,
                      MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    // The cells give up their changed state only after the writes have gone through.
    for (CCubeCell* pCell : saved)
        pCell->ClearCellState();
    return TRUE;
}

// Closes with IDOK only after a successful save. A failed save or a Cancel in the question leaves
// the dialog open with its edits.
void CSpxMvmtDlg::OnOK()
{
    // Moves text still being typed into the grid before m_bModified is looked at.
    if (m_pGrid)
        m_pGrid->TransferCurrentCell(TRUE);
    // The validation of that last edit is posted: taken now.
    MSG msg;
    // Without this loop a last edit could still wait in the queue and the dialog would close as
    // unchanged. Removing the message keeps it from being handled twice.
    while (::PeekMessage(&msg, m_hWnd, WM_DLGGRID_VALIDATE, WM_DLGGRID_VALIDATE, PM_REMOVE))
        OnGridCellChanged(msg.wParam, msg.lParam);
    if (!m_bModified) {
        EndDialog(IDCANCEL);
        return;
    }
    // A read-only plan takes nothing, whatever enabled the button.
    if (!m_pDoc || m_pDoc->GetAccessFlag() || !m_pDb || !m_pGrid)
        return;
    CWaitCursor wait;
    // The level is read from the SKU cell, since an edit has already set m_nLevel to 2.
    if (static_cast<int>(PeriodCellNumber(m_pSkuCell, m_wLevelField)) > 2) {
        const int answer = AfxMessageBox(CString("You have made changes to a movement field.  ") +
                                             "If you accept these changes, all data " + "will be lost at the lower levels.  " +
                                             "Do you want to accept these changes?",
                                         MB_YESNOCANCEL);
        if (answer == IDNO) {
            EndDialog(IDCANCEL);
            return;
        }
        if (answer == IDCANCEL)
            return;
    }
    BOOL bCopied = FALSE;
    if (!SavePeriodCells(bCopied))
        return;
    if (bCopied) {
        m_pDoc->SetDocModifiedFlag(TRUE);
        const ROWCOL total = m_pGrid->GetRowCount();
        for (int i = 0; i < m_nMovementFields; ++i) {
            const WORD skuField = m_pMovementFields[i] ? SkuFieldOf(m_pMovementFields[i]) : 0;
            const CMapField* pSkuField = FieldOf(m_pDb, skuField);
            if (!pSkuField)
                continue;
            CDV value(DV_DOUBLE, static_cast<FMT_TYPE>(pSkuField->GetFormatType()));
            // The SKU gets the figures of the total row, read back from the grid's text.
            value.SetNum(CAssortmentDoc::TrimStringAndConvert(m_pGrid->GetValueRowCol(total, kFirstFieldCol + i)));
            m_pSkuCell->SetValue(skuField, &value);
        }
    }
    CDV level(static_cast<DV_TYPE>(2), static_cast<FMT_TYPE>(0));
    level.SetNum(static_cast<long>(m_nLevel));
    m_pSkuCell->SetValue(m_wLevelField, &level);
    m_pDoc->SetDocModifiedFlag(TRUE);
    EndDialog(IDOK);
}

void CSpxMvmtDlg::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    // A size message can arrive before OnInitDialog has found the grid.
    if (m_pGrid && m_pGrid->m_hWnd) {
        m_pGrid->MoveWindow(0, 60, cx, std::max(cy - 60, 0));
        m_pGrid->Invalidate();
    }
}
