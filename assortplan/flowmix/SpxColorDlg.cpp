/*
 * Lets the user edit one SKU's colour shares per sub-assortment and period, derives presentation
 * quantities per size from them and saves both. OnInitDialog builds the grid from lookups and
 * stored shares, OnGridCellChanged checks edits, OnRecalculate derives the quantities and OnOK
 * saves through SaveMatrix. The grid is the working store: hidden row 3 holds a column group's ids
 * and quantity, and attached MixCellItem objects hold row kinds and database ids. Columns come in
 * threes: share, quantity per store, quantity for all stores. Headers must exist before colour
 * rows, and those before a recalculation.
 */
#include "flowmix/SpxColorDlg.h"
#include "flowmix/FlowPeriods.h"

#include "AssortmentDoc.h"
#include "cluster/SubAssortmentSet.h"
#include "workflow/AssortplanModule.h"
#include "workflow/PlanHeader.h"

#include "CellCursor.h"

#include "Data.h"
#include "DataDef.h"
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
#include "TessGridWnd.h"

#include "print/PrintInfo.h"

#include "afxdb.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <tuple>

namespace {

constexpr COLORREF kMixGrey = 0xE1E1E1;
constexpr COLORREF kMixWhite = 0xFFFFFF;
constexpr HL_TYPE kLookupLevel = static_cast<HL_TYPE>(7);

// A table's number and the map field of one of its application fields.
struct MixTable {
    int number = 0;
    WORD Field(int app) const { return number ? CFieldIdConv::AppField2MapField(app, number) : 0; }
};

// Without a database or a schema mapping the number is 0, and Field then answers 0 as well.
// LoadColors, LoadSizes and SaveMatrix test for 0 before they build a query.
MixTable MixTableOf(CLorvantiDb* pDb, const char* name)
{
    CSchemaMapping* pMap = pDb ? pDb->GetMap() : nullptr;
    return MixTable{pMap ? pMap->GetTableNo(name) : 0};
}

CDV MixLong(long number) { return planheader::NumberValue(number); }

// A missing value, a database null and a value that is no number read as 0 alike, so a caller
// cannot tell them from a stored 0.
double MixNumber(const CDV* pValue)
{
    double number = 0;
    if (!pValue || pValue->IsNull() || !pValue->GetNum(&number))
        return 0;
    return number;
}

long MixRowNumber(const CData& row, WORD field)
{
    CDV value;
    // Starts as null, so that a field GetValue leaves unfilled counts as 0. The number passes
    // through a double, which holds a 32-bit long exactly; a fraction is cut off, 12.9 to 12.
    value.SetNull();
    row.GetValue(field, &value);
    return static_cast<long>(MixNumber(&value));
}

// The rows of a table under equality conditions (AND), every field of the table read into
// rows of its definition; none (the driver's text shown) when the query fails.
std::vector<std::unique_ptr<CData>> ReadMixRows(CLorvantiDb* pDb, const MixTable&, CDataDef& def,
                                                const std::vector<std::pair<WORD, long>>& conditions)
{
    CCellCursor cursor(pDb, kLookupLevel, 1);
    try {
        cursor.SetSQLFields(&def, 0, 0, 0);
        for (size_t i = 0; i < conditions.size(); ++i) {
            const CDV value = MixLong(conditions[i].second);
            cursor.AddWhere(conditions[i].first, &value, 1, 0, 0, 0);
        }
        return planheader::ReadRows(cursor, def);
    } catch (CDBException* e) {
        planheader::ShowCursorError(e, cursor);
    }
    return {};
}

}  // namespace

BEGIN_MESSAGE_MAP(CSpxColorDlg, CGXPrintSupportDialog)
    ON_WM_SIZE()
    ON_BN_CLICKED(IDC_SHOW_SUMMARY, OnShowSummary)
    ON_BN_CLICKED(IDC_RECALCULATE, OnRecalculate)
    ON_BN_CLICKED(IDC_DELETE, OnDelete)
    ON_MESSAGE(WM_DLGGRID_VALIDATE, OnGridCellChanged)
    ON_BN_CLICKED(IDC_PRINT, OnPrintButton)
    ON_BN_CLICKED(IDC_COPY, OnCopy)
    ON_WM_DESTROY()
    ON_BN_CLICKED(IDC_ADD_ROW, OnAddRow)
END_MESSAGE_MAP()

CSpxColorDlg::CSpxColorDlg(CAssortmentDoc* pDoc, long skuKey, const CString& orderCode, CWnd* pParent)
    : CGXPrintSupportDialog(IDD, pParent), m_strOrderCode(orderCode), m_pDoc(pDoc),
      m_pDb(pDoc ? pDoc->GetDb() : nullptr), m_lSkuId(skuKey)
{
    // The template and the grid's window class are the library's.
    EnsureAssortplanLoaded();
}

CSpxColorDlg::~CSpxColorDlg() = default;

void CSpxColorDlg::DoDataExchange(CDataExchange* pDX)
{
    CGXPrintSupportDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SHOW_SUMMARY, m_btnShowSummary);
}

// --- Cells ----------------------------------------------------------------------------------------

ROWCOL CSpxColorDlg::LastRow() const { return m_pGrid ? m_pGrid->GetRowCount() : 0; }
ROWCOL CSpxColorDlg::ColCount() const { return m_pGrid ? m_pGrid->GetColCount() : 0; }

void CSpxColorDlg::SetCellText(ROWCOL row, ROWCOL col, const CString& text)
{
    // On a read-only plan the whole grid is locked, and the program's own writes need the lock
    // lifted. The former state is put back rather than a fixed one, so the call also works inside
    // a caller that has lifted the lock itself, as SetupGridHeaders does.
    const BOOL wasLocked = m_pGrid->LockReadOnly(FALSE);
    m_pGrid->SetValueRange(CGXRange(row, col), text);
    m_pGrid->LockReadOnly(wasLocked);
}

void CSpxColorDlg::SetCellNumber(ROWCOL row, ROWCOL col, long number)
{
    CString text;
    text.Format("%ld", number);
    SetCellText(row, col, text);
}

CString CSpxColorDlg::CellText(ROWCOL row, ROWCOL col) { return m_pGrid->GetValueRowCol(row, col); }
// An empty cell or a text that is no number reads as 0, here and in CellNumber. The totals and the
// search for the smallest share rely on that.
long CSpxColorDlg::CellLong(ROWCOL row, ROWCOL col) { return std::atol(CellText(row, col)); }
double CSpxColorDlg::CellNumber(ROWCOL row, ROWCOL col) { return std::atof(CellText(row, col)); }

MixCellItem* CSpxColorDlg::ItemAt(ROWCOL row, ROWCOL col)
{
    // Null means no grid, a cell outside it or a cell without an item. The style holds a bare
    // pointer; the item itself belongs to m_items.
    if (!m_pGrid || row > LastRow() || col > ColCount())
        return nullptr;
    CGXStyle style;
    if (!m_pGrid->GetStyleRowCol(row, col, style) || !style.GetIncludeItemDataPtr())
        return nullptr;
    return static_cast<MixCellItem*>(style.GetItemDataPtr());
}

// Column 1 speaks for the whole row, so a new kind of row needs an item there. 0 means that the
// row has none, and several loops end on it.
int CSpxColorDlg::RowKind(ROWCOL row)
{
    const MixCellItem* pItem = ItemAt(row, 1);
    return pItem ? pItem->nKind : 0;
}

MixCellItem* CSpxColorDlg::NewItem(ROWCOL row, ROWCOL col, int kind, long colorId)
{
    // Items live on the heap, so the pointers in the cell styles stay valid while the vector
    // grows. A second item for the same cell replaces the pointer in the style; the first one
    // stays in m_items until OnDestroy.
    m_items.push_back(std::make_unique<MixCellItem>());
    MixCellItem* pItem = m_items.back().get();
    pItem->nRow = static_cast<int>(row);
    pItem->nCol = static_cast<int>(col);
    pItem->nKind = kind;
    pItem->lColorId = colorId;
    Attach(pItem, row, col);
    return pItem;
}

void CSpxColorDlg::Attach(MixCellItem* pItem, ROWCOL row, ROWCOL col)
{
    const BOOL wasLocked = m_pGrid->LockReadOnly(FALSE);
    m_pGrid->SetStyleRange(CGXRange(row, col), CGXStyle().SetItemDataPtr(pItem), gxOverride);
    m_pGrid->LockReadOnly(wasLocked);
}

void CSpxColorDlg::StylePercentCell(ROWCOL row, ROWCOL col)
{
    // Length and decimals come from the share field's definition, read in OnInitDialog, so that
    // the edit control takes numbers in the form the table stores. The grid's user attributes are
    // texts, hence the formatting.
    CString length, decimals;
    length.Format("%d", m_nShareLength);
    decimals.Format("%d", m_nShareDecimals);
    const BOOL wasLocked = m_pGrid->LockReadOnly(FALSE);
    m_pGrid->SetStyleRange(CGXRange(row, col), CGXStyle()
                                                   .SetControl(GX_IDS_CTRL_NUMERICEDIT)
                                                   .SetInterior(kMixWhite)
                                                   .SetHorizontalAlignment(DT_RIGHT)
                                                   .SetVerticalAlignment(DT_VCENTER)
                                                   .SetUserAttribute(IDS_UA_NUMFORMAT, flowmix::GetDisplayFormat(m_nShareDecimals, 0))
                                                   .SetUserAttribute(IDS_UA_FIELDLENGTH, length)
                                                   .SetUserAttribute(IDS_UA_DECIMALS, decimals)
                                                   .SetReadOnly(m_pDoc && m_pDoc->GetAccessFlag()));
    m_pGrid->LockReadOnly(wasLocked);
}

void CSpxColorDlg::AppendRow()
{
    const BOOL wasLocked = m_pGrid->LockReadOnly(FALSE);
    m_pGrid->SetRowCount(LastRow() + 1);
    m_pGrid->LockReadOnly(wasLocked);
}

void CSpxColorDlg::EnableRecalculate(BOOL bEnable)
{
    if (CWnd* pButton = GetDlgItem(IDC_RECALCULATE))
        pButton->EnableWindow(bEnable);
}

// Besides a real colour id, two marks can be searched for: 0 finds a row whose colour is not
// chosen or not known, and -1 a row that was given a colour another row holds. The result 0 means
// not found, which cannot be mistaken for a data row because row 0 is a header.
ROWCOL CSpxColorDlg::FindColorRow(long colorId)
{
    for (ROWCOL row = kFirstDataRow; row <= LastRow(); ++row) {
        const MixCellItem* pItem = ItemAt(row, 1);
        // The first row without an item in column 1 ends the search, so colour rows below such a
        // row would not be found.
        if (!pItem)
            return 0;
        if (pItem->nKind == kColorRow && pItem->lColorId == colorId)
            return row;
    }
    return 0;
}

// Compares the ids that SetupGridHeaders wrote into hidden row 3: the period under the share
// column and the sub-assortment one column to its right. The result is the group's share column;
// 0, the column of the row titles, means that the pair has no columns.
ROWCOL CSpxColorDlg::FindGroupColumn(long subAssortmentId, long periodId)
{
    for (ROWCOL c = 1; c + 1 <= ColCount(); c += 3)
        if (CellLong(3, c + 1) == subAssortmentId && CellLong(3, c) == periodId)
            return c;
    return 0;
}

BOOL CSpxColorDlg::IsPercentColumn(ROWCOL col) const
{
    return std::find(m_percentCols.begin(), m_percentCols.end(), col) != m_percentCols.end();
}

// The quantity per store stands directly right of its share. Testing col >= 1 first keeps the
// subtraction from going below column 0.
BOOL CSpxColorDlg::IsMinPresColumn(ROWCOL col) const { return col >= 1 && IsPercentColumn(col - 1); }

// The index counts lines of the same string that OnAddRow gives the combo cell as its choice list,
// so a position in the drop-down and a line here match.
CString CSpxColorDlg::GetColorChoice(int index) const { return CDlgComboBox::ChoiceLine(m_strColorList, index); }

// The set counts its entries from 1. An unknown id gives -1 and not 0, so that SplitColorOverSizes
// can tell it from a sub-assortment without stores.
int CSpxColorDlg::SubAssortmentStores(long subAssortmentId) const
{
    CSubAssortmentSet* pSet = m_pDoc ? m_pDoc->m_pSubAssortmentSet : nullptr;
    for (int k = 1; pSet && k <= pSet->GetCount(); ++k)
        if (pSet->GetEntry(k).id == subAssortmentId)
            return pSet->GetEntry(k).storeCount;
    return -1;
}

// --- Opening --------------------------------------------------------------------------------------

BOOL CSpxColorDlg::OnInitDialog()
{
    CGXPrintSupportDialog::OnInitDialog();
    CWaitCursor wait;
    // FromHandlePermanent returns just an object already attached to the window and makes no
    // temporary one, so the cast succeeds only for a real grid control. Without one the dialog
    // still opens, and the handlers test m_pGrid.
    m_pGrid = dynamic_cast<CTessGridWnd*>(CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, IDC_GRID)));
    SetWindowText("Color Matrix          Order Code  : " + m_strOrderCode);
    if (!m_pGrid || !m_pDb)
        return TRUE;
    // The members keep their initial length and decimals when the field's definition is not found.
    if (const CMapField* pShare = planheader::MapFieldOf(m_pDb, MixTableOf(m_pDb, "TSYDATA.SPX_COLOR_MIX").Field(976))) {
        m_nShareDecimals = pShare->GetDecimals();
        m_nShareLength = pShare->GetLength();
    }
    m_pGrid->SetColWidth(0, 0, 50);
    m_pGrid->SetRowCount(3);
    CGXGridParam* pParam = m_pGrid->GetParam();
    pParam->SetNumberedRowHeaders(FALSE);
    pParam->SetNumberedColHeaders(FALSE);
    pParam->EnableSelection(0);
    pParam->SetActivateCellFlags(2);
    // The order matters from here on. Headers need the periods, and colour rows need the ids in
    // row 3 and the size names. The recalculation needs the finished rows, including the Grand
    // Total.
    LoadColors();
    LoadSizes();
    LoadPeriods();
    m_nColsPerPeriod = 3;
    m_nGroupCols = 3 * m_nPeriods;
    SetupGridHeaders();
    m_pGrid->SetRowCount(3);
    // Row 3 stays hidden but is read throughout: per group of three columns it holds the period
    // id, the sub-assortment id and the group quantity.
    m_pGrid->HideRows(3, 3);
    LoadColorRows();
    // Runs while m_bInitialized is still FALSE, which skips the check for totals below 100. A
    // stored mix that is incomplete therefore opens without a message for each column.
    OnRecalculate();
    m_pGrid->SetFrozenRows(3, 3);
    // A read-only plan loses the buttons that store or change rows. Copy and Recalculate are not
    // disabled here; they change the grid alone.
    if (m_pDoc && m_pDoc->GetAccessFlag()) {
        for (int id : {IDOK, static_cast<int>(IDC_DELETE), static_cast<int>(IDC_ADD_ROW)})
            if (CWnd* pButton = GetDlgItem(id))
                pButton->EnableWindow(FALSE);
        m_pGrid->GetParam()->SetLockReadOnly(TRUE);
    }
    CRect client;
    GetClientRect(&client);
    // The upper 40 pixels are kept free of the grid. OnSize uses the same number, so the two must
    // change together.
    m_pGrid->MoveWindow(0, 40, client.Width(), std::max(client.Height() - 40, 0));
    m_bInitialized = TRUE;
    return TRUE;
}

void CSpxColorDlg::LoadColors()
{
    const MixTable colors = MixTableOf(m_pDb, "TSYDATA.ATTRIBUTE2_LKUP");
    const WORD idField = colors.Field(920);
    const WORD nameField = colors.Field(921);
    if (!colors.number || !idField || !nameField)
        return;
    CDataDef def(m_pDb, colors.number);
    CCellCursor cursor(m_pDb, kLookupLevel, 0);
    try {
        cursor.SetSQLFields(&def, 0, 0, 0);
        cursor.SetSort(nameField, 1);
        cursor.Open(CLorvantiDb::m_CursorType, nullptr, 0);
        cursor.SaveSQL();
        for (; !cursor.IsEOF(); cursor.MoveNext()) {
            const long id = planheader::NumberOf(cursor.GetValue(idField));
            // Ids of 0 and below are left out because the rows use 0 and -1 as marks for an
            // incomplete and an already used colour.
            if (id <= 0)
                continue;
            CString name = planheader::TextOf(cursor.GetValue(nameField));
            name.MakeUpper();
            // List and map take the same upper-case name, so a picked line is found again in the
            // map. When two colours share a name, the list shows both lines and the map keeps the
            // id read last.
            m_strColorList += name + "\n";
            m_mapColors[name] = id;
        }
        cursor.Close();
    } catch (CDBException* e) {
        planheader::ShowCursorError(e, cursor);
    }
}

void CSpxColorDlg::LoadSizes()
{
    const MixTable minPres = MixTableOf(m_pDb, "TSYDATA.SPX_MIN_PRES");
    const MixTable sizes = MixTableOf(m_pDb, "TSYDATA.ATTRIBUTE1_LKUP");
    const WORD nameField = sizes.Field(921);
    const WORD sortField = sizes.Field(958);
    if (!minPres.number || !sizes.number || !nameField || !m_pDoc)
        return;
    CDataDef minPresDef(m_pDb, minPres.number);
    CDataDef sizeDef(m_pDb, sizes.number);
    CCellCursor cursor(m_pDb, kLookupLevel, 1);
    try {
        cursor.SetSQLFields(&minPresDef, 0, 0, 0);
        cursor.SetSQLFields(&sizeDef, 0, 0, 0);
        const CDV plan = MixLong(m_pDoc->m_AssortmentId);
        const CDV sku = MixLong(m_lSkuId);
        cursor.AddWhere(minPres.Field(938), &plan, 1, 0, 0, 0);
        cursor.AddWhere(minPres.Field(978), &sku, 1, 0, 0, 0);
        cursor.SetSort(sortField, 1);
        cursor.Open(CLorvantiDb::m_CursorType, nullptr, 0);
        cursor.SaveSQL();
        for (; !cursor.IsEOF(); cursor.MoveNext()) {
            CString name = planheader::TextOf(cursor.GetValue(nameField));
            name.MakeUpper();
            SizeInfo info;
            info.lSizeId = planheader::NumberOf(cursor.GetValue(minPres.Field(974)));
            info.nInnerPack = static_cast<int>(MixNumber(cursor.GetValue(minPres.Field(975))));
            info.nMinPres = static_cast<int>(MixNumber(cursor.GetValue(minPres.Field(918))));
            m_mapSizes[name] = info;
            // The same size comes once for each sub-assortment that has it, but it may make just
            // one size row, so a known name is not added again. The map entry above is overwritten
            // each time: its size id is what later code uses, while quantities per sub-assortment
            // come from m_minPresBySize.
            BOOL known = FALSE;
            for (INT_PTR i = 0; i < m_arrSizeNames.GetSize() && !known; ++i)
                known = m_arrSizeNames[i] == name;
            if (!known)
                m_arrSizeNames.Add(name);
        }
        cursor.Close();
    } catch (CDBException* e) {
        planheader::ShowCursorError(e, cursor);
    }
}

void CSpxColorDlg::LoadPeriods()
{
    m_periodIds.clear();
    m_periodLabels.clear();
    for (const flowmix::FlowPeriod& period : flowmix::ReadPlanPeriods(m_pDoc, m_pDb)) {
        // Both vectors are filled in step: the same index gives a period's id and its text.
        m_periodIds.push_back(period.id);
        m_periodLabels.push_back(flowmix::CompactPeriodText(period));
    }
    m_nPeriods = static_cast<int>(m_periodIds.size());
}

void CSpxColorDlg::SetupGridHeaders()
{
    const BOOL wasLocked = m_pGrid->LockReadOnly(FALSE);
    m_percentCols.clear();
    m_pGrid->SetCoveredCellsRowCol(0, 0, 2, 0);
    m_pGrid->SetValueRange(CGXRange(0, 0), "");
    CSubAssortmentSet* pSet = m_pDoc ? m_pDoc->m_pSubAssortmentSet : nullptr;
    ROWCOL c0 = 1;
    const CGXStyle grey = CGXStyle().SetControl(GX_IDS_CTRL_STATIC).SetInterior(kMixGrey);
    // A sub-assortment without stores gets no columns, and without periods no group is made.
    // FindGroupColumn then answers 0 for their shares.
    for (int k = 1; pSet && m_nGroupCols > 0 && k <= pSet->GetCount(); ++k) {
        const SubAssortmentEntry& entry = pSet->GetEntry(k);
        if (entry.storeCount <= 0)
            continue;
        // With two periods a group is 6 columns wide: the first takes 1 to 6, the second 7 to 12,
        // and the second period of the second group starts at 10.
        const ROWCOL last = c0 + static_cast<ROWCOL>(m_nGroupCols) - 1;
        m_pGrid->SetColCount(last);
        m_pGrid->SetCoveredCellsRowCol(0, c0, 0, last);
        // The title's text takes the complement of the group's colour to stand out from it:
        // 0x000080 gives 0xFFFF7F. The mask removes the top byte, which is no part of an RGB
        // colour.
        m_pGrid->SetStyleRange(CGXRange(0, c0), CGXStyle()
                                                    .SetInterior(entry.color & 0xFFFFFF)
                                                    .SetTextColor(~entry.color & 0xFFFFFF)
                                                    .SetValue(entry.description));
        for (int i = 0; i < m_nPeriods; ++i) {
            const ROWCOL c = c0 + static_cast<ROWCOL>(3 * i);
            m_pGrid->SetStyleRange(CGXRange().SetCols(c, c + 2), CGXStyle(grey).SetHorizontalAlignment(DT_RIGHT));
            m_pGrid->SetCoveredCellsRowCol(1, c, 1, c + 2);
            m_pGrid->SetStyleRange(CGXRange(1, c), CGXStyle(grey).SetValue(m_periodLabels[static_cast<size_t>(i)]));
            m_pGrid->SetStyleRange(CGXRange(2, c, 2, c + 2), grey);
            m_pGrid->SetValueRange(CGXRange(2, c), "% Sales Mix");
            m_pGrid->SetValueRange(CGXRange(2, c + 1), "Min Presentation Qty");
            m_pGrid->SetValueRange(CGXRange(2, c + 2), "Min Presentation Qty All Stores");
            // This list and the ids below are how the other methods find their way:
            // IsPercentColumn reads the list, while FindGroupColumn, OnRecalculate and SaveMatrix
            // read row 3. A change of the column layout has to keep them in agreement.
            m_percentCols.push_back(c);
            SetCellNumber(3, c, m_periodIds[static_cast<size_t>(i)]);
            SetCellNumber(3, c + 1, entry.id);
        }
        c0 = last + 1;
    }
    // No group: no group columns.
    m_pGrid->SetColCount(c0 - 1);
    // The measures' titles in three lines.
    m_pGrid->SetStyleRange(CGXRange().SetRows(2), CGXStyle().SetWrapText(TRUE));
    m_pGrid->SetRowHeight(2, 2, 48);
    m_pGrid->SetStyleRange(CGXRange().SetRows(0), CGXStyle().SetHorizontalAlignment(DT_CENTER));
    m_pGrid->LockReadOnly(wasLocked);
}

void CSpxColorDlg::AddSizeRows()
{
    // Rows are appended at the end of the grid, so a caller must have added the colour row just
    // before and add the "Total" row just after. SplitColorOverSizes, OnDelete and SaveMatrix rely
    // on this block order.
    for (INT_PTR i = 0; i < m_arrSizeNames.GetSize(); ++i) {
        AppendRow();
        const ROWCOL row = LastRow();
        const BOOL wasLocked = m_pGrid->LockReadOnly(FALSE);
        m_pGrid->SetStyleRange(CGXRange(row, 0), CGXStyle()
                                                     .SetControl(GX_IDS_CTRL_STATIC)
                                                     .SetVerticalAlignment(DT_VCENTER)
                                                     .SetInterior(kMixGrey)
                                                     .SetValue(m_arrSizeNames[i]));
        m_pGrid->LockReadOnly(wasLocked);
        const auto found = m_mapSizes.find(m_arrSizeNames[i]);
        // An item per share column carries the size id that SaveMatrix needs for the receipts. The
        // one in column 1 also gives the row its kind.
        for (ROWCOL c = 1; c <= ColCount(); c += 3)
            NewItem(row, c, kSizeRow, 0)->lSizeId = found == m_mapSizes.end() ? 0 : found->second.lSizeId;
        if (ColCount() == 0)
            NewItem(row, 1, kSizeRow, 0);
    }
}

void CSpxColorDlg::LoadColorRows()
{
    const MixTable mix = MixTableOf(m_pDb, "TSYDATA.SPX_COLOR_MIX");
    const MixTable colors = MixTableOf(m_pDb, "TSYDATA.ATTRIBUTE2_LKUP");
    if (!mix.number || !colors.number || !m_pDoc)
        return;
    const WORD shareField = mix.Field(976);
    CDataDef mixDef(m_pDb, mix.number);
    CDataDef colorDef(m_pDb, colors.number);
    CCellCursor cursor(m_pDb, kLookupLevel, 1);
    BOOL bRead = FALSE;
    std::set<long> subsSeen;
    try {
        cursor.SetSQLFields(&mixDef, 0, 0, 0);
        cursor.SetSQLFields(&colorDef, 0, 0, 0);
        const CDV plan = MixLong(m_pDoc->m_AssortmentId);
        const CDV sku = MixLong(m_lSkuId);
        cursor.AddWhere(mix.Field(938), &plan, 1, 0, 0, 0);
        cursor.AddWhere(mix.Field(978), &sku, 1, 0, 0, 0);
        cursor.Open(CLorvantiDb::m_CursorType, nullptr, 0);
        cursor.SaveSQL();
        // Set after the open, so that a query the database refuses is not taken for a SKU without
        // shares and followed by the insertion of 0 shares below.
        bRead = TRUE;
        for (; !cursor.IsEOF(); cursor.MoveNext()) {
            CString name = planheader::TextOf(cursor.GetValue(colors.Field(921)));
            name.MakeUpper();
            const long mixId = planheader::NumberOf(cursor.GetValue(mix.Field(958)));
            const long sub = planheader::NumberOf(cursor.GetValue(mix.Field(961)));
            const long color = planheader::NumberOf(cursor.GetValue(mix.Field(974)));
            const long period = planheader::NumberOf(cursor.GetValue(mix.Field(960)));
            subsSeen.insert(sub);
            CString share;
            share.Format(flowmix::GetDisplayFormat(m_nShareDecimals, 0), MixNumber(cursor.GetValue(shareField)));
            // 0 when the share's sub-assortment or period has no columns. Such a share still opens
            // a block for its colour but fills no share cell.
            const ROWCOL col = FindGroupColumn(sub, period);
            ROWCOL row = FindColorRow(color);
            const BOOL bNew = row == 0;
            // The first share read for a colour opens its block: colour row, size rows and,
            // further down, the "Total" row. Later shares of that colour find the row and just
            // fill their cells.
            if (bNew) {
                AppendRow();
                row = LastRow();
                NewItem(row, 1, kColorRow, color);
                AddSizeRows();
            }
            if (col) {
                NewItem(row, col, kColorRow, color)->lMixId = mixId;
                StylePercentCell(row, col);
                SetCellText(row, 0, name);
                SetCellText(row, col, share);
            }
            if (bNew) {
                // Added after the size rows, because a "Total" row closes the block for the
                // methods that walk down from a colour row.
                AppendRow();
                SetCellText(LastRow(), 0, "Total");
                NewItem(LastRow(), 1, kTotalRow, color);
            }
        }
        cursor.Close();
    } catch (CDBException* e) {
        planheader::ShowCursorError(e, cursor);
    }
    // A sub-assortment this SKU has no shares for gets a 0 share of every colour and period,
    // stored at once; a read-only plan writes nothing and leaves those cells empty.
    if (bRead && !m_pDoc->GetAccessFlag()) {
        // The three lists serve one write: "added" owns the new rows, "rows" points to them for
        // WriteRows, and "cells" remembers at the same index which grid cell a row belongs to.
        CDataDef def(m_pDb, mix.number);
        std::vector<std::unique_ptr<CData>> added;
        std::vector<CData*> rows;
        std::vector<std::pair<ROWCOL, ROWCOL>> cells;
        for (ROWCOL c = 1; c + 1 <= ColCount(); c += 3) {
            const long sub = CellLong(3, c + 1);
            // The test is by sub-assortment and not by period: one stored share is enough to leave
            // the whole group as it was read.
            if (subsSeen.count(sub))
                continue;
            for (ROWCOL row = kFirstDataRow; row <= LastRow(); ++row) {
                const MixCellItem* pColor = ItemAt(row, 1);
                if (!pColor || pColor->nKind != kColorRow)
                    continue;
                cells.emplace_back(row, c);
                added.emplace_back(def.NewData());
                CData& data = *added.back();
                data.AddDefaultValues();
                const std::pair<int, long> values[] = {{938, m_pDoc->m_AssortmentId}, {974, pColor->lColorId}, {961, sub},
                                                       {960, CellLong(3, c)}, {978, m_lSkuId}, {976, 0}};
                for (const auto& [app, number] : values) {
                    const CDV value = MixLong(number);
                    data.SetValue(mix.Field(app), &value, nullptr, 0);
                }
                data.MarkAdded();
                rows.push_back(&data);
            }
        }
        if (!cells.empty() &&
            planheader::WriteRows(m_pDb, mix.number, mix.Field(958), added, rows, "The colour mix rows could not be saved."))
            for (size_t i = 0; i < cells.size(); ++i) {
                const auto [row, col] = cells[i];
                // The id is taken from the row after the write and kept in the cell's item.
                // SaveMatrix and OnDelete then find the stored row by it instead of treating the
                // cell as new.
                NewItem(row, col, kColorRow, ItemAt(row, 1)->lColorId)->lMixId =
                    MixRowNumber(*added[i], mix.Field(958));
                StylePercentCell(row, col);
                CString zero;
                zero.Format(flowmix::GetDisplayFormat(m_nShareDecimals, 0), 0.0);
                SetCellText(row, col, zero);
            }
    }
    // The Grand Total has to be the last row: CalcGrandTotals, OnAddRow and SaveMatrix look for it
    // there and nowhere else.
    AppendRow();
    SetCellText(LastRow(), 0, "Grand Total");
    NewItem(LastRow(), 1, kGrandTotalRow, 0);
}

// --- Editing and recalculation --------------------------------------------------------------------

double CSpxColorDlg::ColumnShareTotal(ROWCOL col)
{
    double sum = 0;
    for (ROWCOL row = kFirstDataRow; row <= LastRow(); ++row)
        if (RowKind(row) == kColorRow)
            sum += CellNumber(row, col);
    // Compared with 100 as the shares are stored: 33.4, 33.3 and 33.3 make 100 in any order.
    const double scale = std::pow(10.0, std::clamp(m_nShareDecimals, 0, 9));
    return std::round(sum * scale) / scale;
}

LRESULT CSpxColorDlg::OnGridCellChanged(WPARAM wParam, LPARAM lParam)
{
    const ROWCOL row = static_cast<ROWCOL>(wParam);
    const ROWCOL col = static_cast<ROWCOL>(lParam);
    if (!m_pGrid)
        return 0;
    // The column decides the case: a share, the colour name in column 0, or a quantity per store.
    // The method is reached by the grid's message and by direct calls from OnRecalculate and OnOK.
    if (IsPercentColumn(col)) {
        // Just the edited cell is reset, the other shares stay. If 60 is stored and 50 is entered,
        // the total of 110 turns the new share into 0 and leaves 60. A total of exactly 100
        // passes.
        if (ColumnShareTotal(col) > 100) {
            AfxMessageBox("Percentage exceeds 100 ", MB_OK);
            CString zero;
            zero.Format(flowmix::GetDisplayFormat(m_nShareDecimals, 0), 0.0);
            SetCellText(row, col, zero);
        }
    } else if (col == 0 && RowKind(row) == kColorRow) {
        CString name = CellText(row, 0);
        name.Trim();
        name.MakeUpper();
        // The grid's own check of a colour the combo box has already checked changes nothing.
        if (m_lastColorRow == row && m_strLastColor == name)
            return 0;
        // Row and name are remembered together, because the same name in another row is a new
        // choice that has to be checked.
        m_lastColorRow = row;
        m_strLastColor = name;
        // A name the colour list does not know is no colour: the row stays incomplete.
        const auto found = m_mapColors.find(name);
        const long colorId = found == m_mapColors.end() ? 0 : found->second;
        // Gives the first row that holds the colour. If row 5 holds RED and RED is picked in row
        // 12, the result is 5 and row 12 gets the mark -1; picking a row's own colour again is no
        // conflict.
        const ROWCOL held = colorId ? FindColorRow(colorId) : 0;
        const long given = held && held != row ? -1 : colorId;
        // The id goes into the items of the share columns, from which SaveMatrix stores it, and
        // into column 1, which FindColorRow searches. Both must agree.
        for (ROWCOL c : m_percentCols)
            if (MixCellItem* pItem = ItemAt(row, c))
                pItem->lColorId = given;
        if (MixCellItem* pItem = ItemAt(row, 1))
            pItem->lColorId = given;
        if (given == -1) {
            AfxMessageBox("Color already used", MB_OK);
            return 0;
        }
    } else if (IsMinPresColumn(col) && RowKind(row) == kColorRow) {
        SplitColorOverSizes(row, col);
    }
    EnableRecalculate(TRUE);
    return 0;
}

void CSpxColorDlg::SplitColorOverSizes(ROWCOL row, ROWCOL col)
{
    // Seen from the quantity column col, the share is one column to the left and the quantity for
    // all stores one to the right. In row 3 the same columns hold the sub-assortment id and the
    // group quantity.
    const long groupQuantity = CellLong(3, col + 1);
    const double share = CellNumber(row, col - 1);
    // Rounded to the nearest unit: a group quantity of 48 and a share of 75 give 36, and 40 with
    // 33.3 gives 13.32, so 13.
    const long colorQuantity = static_cast<long>(groupQuantity * (share / 100) + 0.5);
    const long sub = CellLong(3, col);
    // The divisor of the split below. A sub-assortment without a minimum presentation counts as 1
    // to avoid a division by zero.
    int minPres = GetSubAssortmentMinPres(sub);
    if (minPres == 0)
        minPres = 1;
    const int stores = SubAssortmentStores(sub);
    long perStore = 0, allStores = 0;
    for (ROWCOL r = row + 1; r <= LastRow(); ++r) {
        const int kind = RowKind(r);
        // The "Total" row ends the colour's block, so the sums are complete when it is reached. A
        // row of another kind also ends the walk, but then no sum is written.
        if (kind == kTotalRow) {
            SetCellNumber(r, col, perStore);
            SetCellNumber(r, col + 1, allStores);
            return;
        }
        if (kind != kSizeRow)
            return;
        CString name = CellText(r, 0);
        name.MakeUpper();
        const auto found = m_mapSizes.find(name);
        // Both stay 0 when the size is unknown or the sub-assortment has no entry for it, and the
        // size then gets a quantity of 0.
        long innerPack = 0, sizeMinPres = 0;
        if (found != m_mapSizes.end())
            GetSizeMinPres(sub, found->second.lSizeId, &innerPack, &sizeMinPres);
        // The colour's quantity is spread in the ratio of the sizes' minimum presentations. With
        // 36 for the colour, 12 for all sizes and 4 for this one, the size gets 4 * (36 / 12) =
        // 12.
        long quantity = static_cast<long>(sizeMinPres * (static_cast<double>(colorQuantity) / minPres));
        if (innerPack == 0)
            innerPack = 1;
        // Sizes come in full inner packs, so a remainder is rounded up: 12 with packs of 5 becomes
        // (2 + 1) * 5 = 15. The sum over the sizes can therefore exceed the colour's quantity.
        if (quantity % innerPack != 0)
            quantity = (quantity / innerPack + 1) * innerPack;
        SetCellNumber(r, col, quantity);
        perStore += quantity;
        // With an unknown number of stores the size's cell for all stores keeps its text and adds
        // nothing to the sum.
        if (stores >= 0) {
            SetCellNumber(r, col + 1, quantity * stores);
            allStores += quantity * stores;
        }
    }
}

void CSpxColorDlg::ReadMinPresRows()
{
    // Cleared first, because the totals are added up and a second recalculation would otherwise
    // count them twice. The rows are read anew at each recalculation, so changed minimum
    // presentations take effect.
    m_minPresTotals.clear();
    m_minPresBySize.clear();
    const MixTable minPres = MixTableOf(m_pDb, "TSYDATA.SPX_MIN_PRES");
    if (!minPres.number || !m_pDoc)
        return;
    CDataDef def(m_pDb, minPres.number);
    for (const auto& pRow : ReadMixRows(m_pDb, minPres, def, {{minPres.Field(938), m_pDoc->m_AssortmentId},
                                                              {minPres.Field(978), m_lSkuId}})) {
        CDV value;
        value.SetNull();
        pRow->GetValue(minPres.Field(918), &value);
        const double quantity = MixNumber(&value);
        const long sub = MixRowNumber(*pRow, minPres.Field(961));
        // The total keeps fractions until GetSubAssortmentMinPres cuts it to an int, while the
        // entry per size is cut at once.
        m_minPresTotals[sub] += quantity;
        m_minPresBySize[{sub, MixRowNumber(*pRow, minPres.Field(974))}] = {static_cast<long>(quantity),
                                                                        MixRowNumber(*pRow, minPres.Field(975))};
    }
}

int CSpxColorDlg::GetSubAssortmentMinPres(long subAssortmentId) const
{
    const auto found = m_minPresTotals.find(subAssortmentId);
    return found == m_minPresTotals.end() ? 0 : static_cast<int>(found->second);
}

BOOL CSpxColorDlg::GetSizeMinPres(long subAssortmentId, long sizeId, long* pInnerPack, long* pMinPres) const
{
    // When the pair has no entry, the two outputs are left untouched, so a caller must set them
    // beforehand. In the stored pair the minimum presentation comes first and the inner pack
    // second.
    const auto found = m_minPresBySize.find({subAssortmentId, sizeId});
    if (found == m_minPresBySize.end())
        return FALSE;
    *pMinPres = found->second.first;
    *pInnerPack = found->second.second;
    return TRUE;
}

double CSpxColorDlg::GetMinPercent(long subAssortmentId, long periodId)
{
    const ROWCOL c = FindGroupColumn(subAssortmentId, periodId);
    // The result lies above 0 and at most at 100, so CalcGroupQuantity can divide by it; 100 also
    // stands for a group without a share. The loop does not test the kind of row: size and total
    // rows leave the share column empty and read as 0.
    double minimum = 100;
    for (ROWCOL row = kFirstDataRow; c && row <= LastRow(); ++row) {
        const double share = CellNumber(row, c);
        if (share > 0 && share < minimum)
            minimum = share;
    }
    return minimum;
}

long CSpxColorDlg::CalcGroupQuantity(long subAssortmentId, long periodId)
{
    const int total = GetSubAssortmentMinPres(subAssortmentId);
    const double minimum = GetMinPercent(subAssortmentId, periodId);
    // Large enough that the colour with the smallest share still gets the full minimum
    // presentation: a total of 12 and a smallest share of 25 give 12 / 0.25 = 48, and 25 percent
    // of 48 is 12 again. The fraction is cut off.
    const long quantity = static_cast<long>(total / (minimum / 100));
    // SplitColorOverSizes takes the quantity from this hidden cell, not from the return value.
    if (const ROWCOL c = FindGroupColumn(subAssortmentId, periodId))
        SetCellNumber(3, c + 2, quantity);
    return quantity;
}

void CSpxColorDlg::CalcGrandTotals()
{
    const ROWCOL last = LastRow();
    if (last < kFirstDataRow || RowKind(last) != kGrandTotalRow)
        return;
    for (ROWCOL c = 1; c + 2 <= ColCount(); c += 3) {
        long perStore = 0, allStores = 0;
        // Adds up the "Total" rows alone; they already contain their size rows, which would
        // otherwise count twice.
        for (ROWCOL row = kFirstDataRow; row < last; ++row)
            if (RowKind(row) == kTotalRow) {
                perStore += CellLong(row, c + 1);
                allStores += CellLong(row, c + 2);
            }
        SetCellNumber(last, c + 1, perStore);
        SetCellNumber(last, c + 2, allStores);
    }
}

BOOL CSpxColorDlg::CheckPercentTotals()
{
    BOOL ok = TRUE;
    // Without a colour there is no share to total.
    BOOL bColors = FALSE;
    for (ROWCOL row = kFirstDataRow; row <= LastRow() && !bColors; ++row)
        bColors = RowKind(row) == kColorRow;
    if (!bColors)
        return TRUE;
    // The loop goes on after a column that falls short, so the user gets a message for each such
    // column before the result is FALSE.
    for (ROWCOL c : m_percentCols)
        if (ColumnShareTotal(c) < 100) {
            CGXStyle style;
            m_pGrid->GetStyleRowCol(0, c, style);
            const CString group = style.GetIncludeValue() ? style.GetValue() : CString();
            AfxMessageBox("Percentage is less than 100 for " + group + " " + CellText(1, c), MB_OK);
            ok = FALSE;
        }
    return ok;
}

void CSpxColorDlg::OnRecalculate()
{
    if (!m_pGrid)
        return;
    // A row marked -1 has no valid colour, so nothing is calculated until the double choice is
    // changed or the row deleted.
    if (FindColorRow(-1)) {
        AfxMessageBox("Color already used", MB_OK);
        return;
    }
    if (m_bInitialized && !CheckPercentTotals())
        return;
    CWaitCursor wait;
    ReadMinPresRows();
    // First the group quantities, then the split over sizes that reads them, then the grand totals
    // that add up the split. Another order would work with the numbers of the last run.
    for (ROWCOL c = 1; c + 2 <= ColCount(); c += 3)
        CalcGroupQuantity(CellLong(3, c + 1), CellLong(3, c));
    // Columns 2, 5, 8 and so on are the quantities per store; passing them to OnGridCellChanged
    // leads to SplitColorOverSizes, which also fills the column to their right.
    for (ROWCOL row = kFirstDataRow; row <= LastRow(); ++row)
        if (RowKind(row) == kColorRow)
            for (ROWCOL c = 2; c <= ColCount(); c += 3)
                OnGridCellChanged(row, c);
    CalcGrandTotals();
    // Has to come last, because the OnGridCellChanged calls above enable the button again.
    EnableRecalculate(FALSE);
}

void CSpxColorDlg::OnShowSummary()
{
    // 1 hides the size rows and leaves colours and totals; 2 shows them again. A check box without
    // a window counts as unchecked.
    m_nSummaryMode = m_btnShowSummary.m_hWnd && m_btnShowSummary.GetCheck() == BST_CHECKED ? 1 : 2;
    for (ROWCOL row = kFirstDataRow; row <= LastRow(); ++row) {
        const int kind = RowKind(row);
        if (!kind)
            break;
        if (kind == kSizeRow)
            m_pGrid->HideRows(row, row, m_nSummaryMode == 1);
    }
}

BOOL CSpxColorDlg::ColorsComplete(const char* usedText)
{
    if (FindColorRow(-1)) {
        AfxMessageBox(usedText, MB_OK);
        return FALSE;
    }
    // 0 is the mark of a new row without a choice and of a row whose name the colour list does not
    // contain.
    if (FindColorRow(0)) {
        AfxMessageBox("Incomplete Row", MB_OK);
        return FALSE;
    }
    return TRUE;
}

void CSpxColorDlg::OnAddRow()
{
    // A read-only plan takes no row, whatever enabled the button.
    if (!m_pGrid || !m_pDoc || m_pDoc->GetAccessFlag())
        return;
    // A new row starts with colour id 0, so this check also keeps a second row from being added
    // while the first still has no colour.
    if (!ColorsComplete("Color already used"))
        return;
    const BOOL wasLocked = m_pGrid->LockReadOnly(FALSE);
    const ROWCOL last = LastRow();
    // The new block has to stand before the Grand Total, so that row is taken out and appended
    // again at the end. Its sums return with the next recalculation, for which the button is
    // enabled below.
    if (last >= kFirstDataRow && RowKind(last) == kGrandTotalRow)
        m_pGrid->RemoveRows(last, last);
    AppendRow();
    const ROWCOL row = LastRow();
    CDlgComboBox::MakeOn(m_pGrid, CDlgComboBox::kColorOwner);
    m_pGrid->SetStyleRange(CGXRange(row, 0), CGXStyle()
                                                 .SetVerticalAlignment(DT_VCENTER)
                                                 .SetControl(CDlgComboBox::kControlId)
                                                 .SetWrapText(FALSE)
                                                 .SetChoiceList(m_strColorList));
    m_pGrid->LockReadOnly(wasLocked);
    for (ROWCOL c : m_percentCols) {
        NewItem(row, c, kColorRow, 0);
        StylePercentCell(row, c);
    }
    // Without share columns the loop above creates no item, so the row's kind is set here.
    if (m_percentCols.empty())
        NewItem(row, 1, kColorRow, 0);
    AddSizeRows();
    // The summary view hides rows one by one and knows nothing of new ones; running it again hides
    // the size rows just added.
    if (m_btnShowSummary.m_hWnd && m_btnShowSummary.GetCheck() == BST_CHECKED)
        OnShowSummary();
    AppendRow();
    SetCellText(LastRow(), 0, "Total");
    NewItem(LastRow(), 1, kTotalRow, 0);
    AppendRow();
    SetCellText(LastRow(), 0, "Grand Total");
    NewItem(LastRow(), 1, kGrandTotalRow, 0);
    EnableRecalculate(TRUE);
}

void CSpxColorDlg::OnDelete()
{
    if (!m_pGrid || !m_pDoc || m_pDoc->GetAccessFlag())
        return;
    ROWCOL row = 0, col = 0;
    m_pGrid->GetCurrentCell(row, col);
    // Deleting starts from the colour row itself. With the cursor on a size, total or header row
    // the request is refused.
    const MixCellItem* pRowItem = row >= kFirstDataRow ? ItemAt(row, 1) : nullptr;
    if (!pRowItem || pRowItem->nKind != kColorRow) {
        AfxMessageBox("Invalid Row Selected \n", MB_OK);
        return;
    }
    if (AfxMessageBox("Are you sure you want to delete", MB_YESNO) != IDYES)
        return;
    const MixTable mix = MixTableOf(m_pDb, "TSYDATA.SPX_COLOR_MIX");
    CDataDef def(m_pDb, mix.number);
    std::vector<std::unique_ptr<CData>> rows;
    // The stored rows are read by the ids in the cells, since WriteRows works on row objects. A
    // cell without an id has no stored share, so a colour that was never saved just leaves the
    // grid.
    for (ROWCOL c : m_percentCols)
        if (const MixCellItem* pItem = ItemAt(row, c); pItem && pItem->lMixId) {
            for (auto& pRow : ReadMixRows(m_pDb, mix, def, {{mix.Field(958), pItem->lMixId}}))
                rows.push_back(std::move(pRow));
        }
    std::vector<CData*> deleted;
    for (auto& pRow : rows) {
        pRow->MarkDeleted();
        deleted.push_back(pRow.get());
    }
    // The database comes first: if the write fails, the grid keeps its rows and still shows what
    // is stored.
    if (!deleted.empty() &&
        !planheader::WriteRows(m_pDb, mix.number, mix.Field(958), {}, deleted, "The colour could not be deleted."))
        return;
    // The colour row, its size rows and its "Total" row.
    ROWCOL last = row;
    while (last + 1 <= LastRow() && RowKind(last + 1) == kSizeRow)
        ++last;
    if (last + 1 <= LastRow() && RowKind(last + 1) == kTotalRow)
        ++last;
    const BOOL wasLocked = m_pGrid->LockReadOnly(FALSE);
    // From the bottom up, so that removing a row does not shift the ones still to be removed.
    for (ROWCOL r = last; r >= row; --r)
        m_pGrid->RemoveRows(r, r);
    m_pGrid->LockReadOnly(wasLocked);
    // Rows below have moved up, so the remembered number may now belong to another colour. 0
    // matches no colour row, and the next choice is checked in full.
    m_lastColorRow = 0;
    EnableRecalculate(TRUE);
}

void CSpxColorDlg::OnCopy()
{
    if (!m_pGrid)
        return;
    const ROWCOL last = LastRow();
    for (ROWCOL row = kFirstDataRow; row < last; ++row) {
        if (RowKind(row) != kColorRow)
            continue;
        // The first group is the source. With two periods, column 1 is copied to 7, 13 and so on,
        // and column 4 to 10, 16 and so on, so a share stays within its period. Without periods
        // the width is 0 and this loop does not run, which also keeps the inner step from being 0.
        for (ROWCOL c = 1; c < static_cast<ROWCOL>(m_nGroupCols) + 1; c += 3) {
            const CString share = CellText(row, c);
            CString text;
            text.Format(flowmix::GetDisplayFormat(m_nShareDecimals, 0), std::atof(share));
            for (ROWCOL k = c + static_cast<ROWCOL>(m_nGroupCols); k <= ColCount(); k += static_cast<ROWCOL>(m_nGroupCols))
                SetCellText(row, k, text);
        }
    }
    EnableRecalculate(TRUE);
}

// --- OK ---------------------------------------------------------------------------------------------

void CSpxColorDlg::OnOK()
{
    if (m_pGrid)
        m_pGrid->TransferCurrentCell(TRUE);
    // The validation of that last edit is posted: taken now.
    MSG msg;
    // Handled before the checks below, so that they see the final state of the cell: a share that
    // took its column above 100 has been reset, and a colour chosen last has its id or its mark.
    while (::PeekMessage(&msg, m_hWnd, WM_DLGGRID_VALIDATE, WM_DLGGRID_VALIDATE, PM_REMOVE))
        OnGridCellChanged(msg.wParam, msg.lParam);
    // A read-only plan writes nothing, whatever enabled the button.
    if (!m_pGrid || !m_pDoc || !m_pDb || m_pDoc->GetAccessFlag())
        return;
    if (!ColorsComplete("Color already used.Cannot proceed with save") || !CheckPercentTotals())
        return;
    CWaitCursor wait;
    // A failed save leaves the dialog open with the entries still in the grid.
    if (SaveMatrix())
        EndDialog(IDOK);
}

BOOL CSpxColorDlg::SaveMatrix()
{
    const MixTable mix = MixTableOf(m_pDb, "TSYDATA.SPX_COLOR_MIX");
    const MixTable receipts = MixTableOf(m_pDb, "TSYDATA.LV10SPX_RECEIPTS");
    const MixTable subSkus = MixTableOf(m_pDb, "TSYDATA.LV10SPX_SUBSKU");
    const MixTable byPeriod = MixTableOf(m_pDb, "TSYDATA.LV10SUBASST_BY_PD");
    // The save needs all four tables, so a missing one stops it before anything is read or
    // written.
    if (!mix.number || !receipts.number || !subSkus.number || !byPeriod.number)
        return FALSE;
    const ROWCOL rows = LastRow();
    const ROWCOL cols = ColCount();
    CDataDef mixDef(m_pDb, mix.number), receiptDef(m_pDb, receipts.number), subSkuDef(m_pDb, subSkus.number),
        byPeriodDef(m_pDb, byPeriod.number);

    // The rows stored now, read once: the SKU's shares by id, its receipts by period, size,
    // colour and sub-assortment, its sub-assortment SKUs and their rows by period.
    std::map<long, CData*> storedMix;
    // The maps hold bare pointers into these row vectors, so the vectors must live until the
    // writes at the end are done.
    auto mixRows = ReadMixRows(m_pDb, mix, mixDef, {{mix.Field(938), m_pDoc->m_AssortmentId}, {mix.Field(978), m_lSkuId}});
    for (auto& pRow : mixRows)
        storedMix[MixRowNumber(*pRow, mix.Field(958))] = pRow.get();
    using ReceiptKey = std::tuple<long, long, long, long>;
    std::map<ReceiptKey, CData*> storedReceipts;
    auto receiptRows = ReadMixRows(m_pDb, receipts, receiptDef, {{receipts.Field(978), m_lSkuId}});
    for (auto& pRow : receiptRows) {
        const ReceiptKey key{MixRowNumber(*pRow, receipts.Field(960)), MixRowNumber(*pRow, receipts.Field(974)),
                             MixRowNumber(*pRow, receipts.Field(13)), MixRowNumber(*pRow, receipts.Field(961))};
        // The key's order is period, size, colour, sub-assortment, and the lookup below must use
        // the same. If two stored rows share a key, emplace keeps the first.
        storedReceipts.emplace(key, pRow.get());
    }
    std::map<long, long> subSkuOf;
    for (auto& pRow : ReadMixRows(m_pDb, subSkus, subSkuDef, {{subSkus.Field(3), m_lSkuId}}))
        subSkuOf.emplace(MixRowNumber(*pRow, subSkus.Field(961)), MixRowNumber(*pRow, subSkus.Field(958)));
    std::map<std::pair<long, long>, CData*> storedByPeriod;
    std::vector<std::unique_ptr<CData>> byPeriodRows;
    for (const auto& [sub, subSku] : subSkuOf)
        for (auto& pRow : ReadMixRows(m_pDb, byPeriod, byPeriodDef, {{byPeriod.Field(979), subSku}})) {
            storedByPeriod.emplace(std::make_pair(MixRowNumber(*pRow, byPeriod.Field(960)), subSku), pRow.get());
            // The pointer put into the map above stays valid, because moving a unique_ptr hands
            // over the row without relocating it.
            byPeriodRows.push_back(std::move(pRow));
        }

    auto set = [](CData& row, WORD field, double number) {
        CDV value(DV_DOUBLE);
        value.SetNum(number);
        row.SetValue(field, &value, nullptr, 0);
    };
    std::vector<std::unique_ptr<CData>> newMix, newReceipts, newByPeriod;
    std::vector<CData*> mixWrites, receiptWrites, byPeriodWrites;
    // Decides between update and insert. A stored row is queued as it is; otherwise a new one is
    // created, owned by "added", marked as new and queued too. The write list thus holds both
    // kinds, while "added" has the new ones alone.
    auto rowFor = [](std::vector<std::unique_ptr<CData>>& added, std::vector<CData*>& writes, CDataDef& def,
                     CData* pStored) {
        if (pStored) {
            writes.push_back(pStored);
            return pStored;
        }
        added.emplace_back(def.NewData());
        CData* pRow = added.back().get();
        pRow->AddDefaultValues();
        pRow->MarkAdded();
        writes.push_back(pRow);
        return pRow;
    };
    // Set by a colour row and used by the size rows below it, which do not carry the colour
    // themselves. This works because a block begins with its colour row.
    long colorId = 0;
    for (ROWCOL r = kFirstDataRow; r <= rows; ++r) {
        const int kind = RowKind(r);
        if (kind == kColorRow) {
            colorId = ItemAt(r, 1)->lColorId;
            for (ROWCOL c = 1; c <= cols; c += 3) {
                const MixCellItem* pItem = ItemAt(r, c);
                if (!pItem)
                    continue;
                // An id that is no longer among the stored rows leads to a new row, so a share
                // removed from the table since the dialog opened is stored again.
                const auto stored = pItem->lMixId ? storedMix.find(pItem->lMixId) : storedMix.end();
                CData* pRow = rowFor(newMix, mixWrites, mixDef, stored == storedMix.end() ? nullptr : stored->second);
                set(*pRow, mix.Field(978), m_lSkuId);
                set(*pRow, mix.Field(974), pItem->lColorId);
                set(*pRow, mix.Field(960), CellLong(3, c));
                set(*pRow, mix.Field(976), CellNumber(r, c));
                set(*pRow, mix.Field(938), m_pDoc->m_AssortmentId);
                set(*pRow, mix.Field(961), CellLong(3, c + 1));
            }
        } else if (kind == kSizeRow) {
            for (ROWCOL c = 1; c <= cols; c += 3) {
                const MixCellItem* pItem = ItemAt(r, c);
                if (!pItem)
                    continue;
                const long period = CellLong(3, c);
                const long sub = CellLong(3, c + 1);
                // Receipts are kept for all stores and take the third column of the group, while
                // the rows by period further down take the Grand Total per store.
                const auto stored = storedReceipts.find(ReceiptKey{period, pItem->lSizeId, colorId, sub});
                CData* pRow = rowFor(newReceipts, receiptWrites, receiptDef,
                                     stored == storedReceipts.end() ? nullptr : stored->second);
                set(*pRow, receipts.Field(960), period);
                set(*pRow, receipts.Field(978), m_lSkuId);
                set(*pRow, receipts.Field(974), pItem->lSizeId);
                set(*pRow, receipts.Field(13), colorId);
                set(*pRow, receipts.Field(961), sub);
                set(*pRow, receipts.Field(808), CellLong(r, c + 2));
            }
        }
    }
    std::vector<MinPresResult> results;
    // Without a Grand Total as the last row the quantities are stored as 0, instead of numbers
    // from a row of another kind.
    const BOOL bTotals = rows >= kFirstDataRow && RowKind(rows) == kGrandTotalRow;
    for (ROWCOL c = 1; c + 1 <= cols; c += 3) {
        const long quantity = bTotals ? CellLong(rows, c + 1) : 0;
        const long period = CellLong(3, c);
        const long sub = CellLong(3, c + 1);
        // Noted before the test below, so the caller gets a result for a sub-assortment without a
        // SKU of its own as well.
        results.push_back({sub, period, quantity});
        // A SKU the sub-assortment does not carry has no row of its own to hold it.
        const auto subSku = subSkuOf.find(sub);
        if (subSku == subSkuOf.end() || subSku->second == 0)
            continue;
        const auto stored = storedByPeriod.find({period, subSku->second});
        CData* pRow = rowFor(newByPeriod, byPeriodWrites, byPeriodDef,
                             stored == storedByPeriod.end() ? nullptr : stored->second);
        set(*pRow, byPeriod.Field(979), subSku->second);
        set(*pRow, byPeriod.Field(960), period);
        set(*pRow, byPeriod.Field(918), quantity);
    }

    // A transaction that is already open is joined: this method then neither commits nor rolls
    // back, and whoever opened it decides. Otherwise the three tables are written in one of its
    // own, so they change together or not at all.
    const BOOL bOwn = !m_pDb->IsInTransaction();
    if (bOwn && !m_pDb->BeginTrans()) {
        AfxMessageBox("The colour mix could not be saved.", MB_OK);
        return FALSE;
    }
    // The chain stops at the first write that fails, so the later tables are not tried.
    BOOL ok = planheader::WriteRows(m_pDb, mix.number, mix.Field(958), newMix, mixWrites, "The colour mix could not be saved.") &&
              planheader::WriteRows(m_pDb, receipts.number, receipts.Field(958), newReceipts, receiptWrites,
                                    "The receipts could not be saved.") &&
              planheader::WriteRows(m_pDb, byPeriod.number, byPeriod.Field(958), newByPeriod, byPeriodWrites,
                                    "The minimum presentation could not be saved.");
    if (bOwn) {
        if (ok) {
            ok = m_pDb->CommitTrans();
            if (!ok)
                AfxMessageBox("The colour mix could not be saved.", MB_OK);
        } else {
            m_pDb->Rollback();
        }
    }
    if (!ok)
        return FALSE;
    // Filled after the writes and, where it is this method's own, the commit have succeeded; a
    // failed save adds nothing to the list.
    for (const MinPresResult& result : results)
        m_listResults.AddTail(new MinPresResult(result));
    return TRUE;
}

// --- Printing, size, destruction ------------------------------------------------------------------

void CSpxColorDlg::OnPrintButton() { OnFilePrint(); }

BOOL CSpxColorDlg::OnPreparePrinting(CPrintInfo* pInfo)
{
    pInfo->SetMaxPage(0xFFFF);
    return CGXPrintSupportDialog::OnPreparePrinting(pInfo);
}

void CSpxColorDlg::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    if (!m_pGrid)
        return;
    m_pGrid->GetParam()->GetProperties()->SetBlackWhite(pDC->GetDeviceCaps(NUMCOLORS) <= 2);
    m_pGrid->OnGridBeginPrinting(pDC, pInfo);
}

void CSpxColorDlg::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    if (pInfo && pDC->IsPrinting()) {
        // Maps 96 logical units to one inch of the device, so sizes meant for a 96 dpi screen keep
        // their proportions on paper. At 600 dpi, 48 units become 300 pixels, half an inch. The
        // base class runs after the mapping is set.
        pDC->SetMapMode(MM_ANISOTROPIC);
        pDC->SetWindowExt(96, 96);
        pDC->SetViewportExt(pDC->GetDeviceCaps(LOGPIXELSX), pDC->GetDeviceCaps(LOGPIXELSY));
    }
    CGXPrintSupportDialog::OnPrepareDC(pDC, pInfo);
}

void CSpxColorDlg::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    if (!m_pGrid)
        return;
    CString title;
    GetWindowText(title);
    TEXTMETRIC tm{};
    pDC->GetTextMetrics(&tm);
    if (!title.IsEmpty()) {
        CRect page = pInfo->m_rectDraw;
        pDC->DrawText(title, page, DT_CENTER | DT_TOP | DT_SINGLELINE);
        // The grid draws within m_rectDraw, so the title's space is taken off before OnGridPrint.
        // With a text height of 16 the top moves down by 32 and the bottom up by 64; without a
        // title just the bottom changes.
        pInfo->m_rectDraw.top += 2 * tm.tmHeight;
    }
    pInfo->m_rectDraw.bottom -= 4 * tm.tmHeight;
    m_pGrid->OnGridPrint(pDC, pInfo);
}

void CSpxColorDlg::OnEndPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    if (m_pGrid)
        m_pGrid->OnGridEndPrinting(pDC, pInfo);
}

void CSpxColorDlg::OnSize(UINT nType, int cx, int cy)
{
    CGXPrintSupportDialog::OnSize(nType, cx, cy);
    // A size message can come while there is no grid to move, for instance after OnDestroy has
    // cleared the pointer. A client area lower than 40 pixels gives the grid a height of 0 instead
    // of a negative one.
    if (m_pGrid && m_pGrid->m_hWnd) {
        m_pGrid->MoveWindow(0, 40, cx, std::max(cy - 40, 0));
        m_pGrid->Invalidate();
    }
}

void CSpxColorDlg::OnDestroy()
{
    CGXPrintSupportDialog::OnDestroy();
    // Cleared before the items are freed: cell styles still point to them, and ItemAt answers null
    // once the grid pointer is gone.
    m_pGrid = nullptr;
    m_items.clear();
    m_mapSizes.clear();
}
