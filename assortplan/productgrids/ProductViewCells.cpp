// The master assortment grid's cells: what each position shows with which control and
// colours, how an edit reaches the SKU and its totals, the questions before a master record or
// a SKU planned at a lower level is changed, the highlight's ranking, the Find dialog's search,
// column widths, row heights and frozen columns.
#include "productgrids/ProductViewGrid.h"
#include "productgrids/ProductGridSupport.h"

#include "ClusterSplitterFrame.h"
#include "cluster/ClusterViewGrid.h"

#include "CubeCell.h"
#include "Plane.h"

#include "DV.h"
#include "FieldIdConv.h"
#include "MapField.h"

#include "GridCfg.h"

#include "GenericData.h"
#include "Highlight.h"

#include "SortDef.h"

#include "GXControl.h"
#include "GXGridParam.h"
#include "GXRangeList.h"
#include "GXResourceIds.h"
#include "GXStyle.h"
#include "GridCommands.h"
#include "GridSummaryData.h"
#include "NumericEditControl.h"

#include "shell/RivletApp.h"

#include <algorithm>
#include <cstdio>

using productgrids::IsNumberType;

namespace {

// A value of the field as the cell shows it: a data type 11 number formatted, others plain.
CString DisplayText(const CDV& value, const CMapField& field)
{
    return field.GetDataType() == DV_DECIMAL
               ? value.GetFormatedText(static_cast<FMT_TYPE>(field.GetFormatType()), field.GetDecimals())
               : value.GetString();
}

}  // namespace

// Builds the style afresh through GetStyleRowCol, so the result is the text on display: a lookup
// field gives its looked-up text and a number comes formatted. A cell that sets no value gives an
// empty string. FindChoice searches on this text.
CString CProductViewGrid::CellText(ROWCOL row, ROWCOL col)
{
    CGXStyle style;
    GetStyleRowCol(row, col, style, gxCopy, 0);
    return style.GetIncludeValue() ? style.GetValue() : CString();
}

// Colour the cell's style sets for its background, or -1 when it sets none. As a COLORREF, -1 is
// 0xFFFFFFFF, which no RGB colour can equal, so callers can test for it.
COLORREF CProductViewGrid::CellInterior(ROWCOL row, ROWCOL col)
{
    CGXStyle style;
    GetStyleRowCol(row, col, style, gxCopy, 0);
    return style.GetIncludeInterior() ? style.GetInterior().GetColor() : static_cast<COLORREF>(-1);
}

// Answers what a cell looks like at the moment it is asked for, from the row's SKU or the totals.
// Rows 0 and 1 are the banner and the field titles, data and subtotal rows start at 2. TRUE means
// the style was handled here, FALSE that this grid adds nothing of its own.
BOOL CProductViewGrid::GetStyleRowCol(ROWCOL nRow, ROWCOL nCol, CGXStyle& style, GXModifyType mt, int nType)
{
    if (static_cast<int>(mt) == 4 || nType == -1)
        return FALSE;
    // While the grid is not ready and has no rows, or has no configuration at all, the base class
    // answers. Once rows exist, the code below serves them even if the not-ready flag is set.
    if (!m_pGridCfg || (m_bNotReady && m_aRowCells.empty()))
        return CTsyViewGrid::GetStyleRowCol(nRow, nCol, style, mt, nType);
    style.SetFont(CGXFont(m_logFont));
    const int n = FieldCount();
    // Columns map one to one onto field definitions, so this check must come before the
    // GetFieldDef calls below, which use the column as an index.
    if (static_cast<int>(nCol) >= n)
        return FALSE;
    if (nRow == 0) {
        if (nCol != 1)
            return FALSE;
        style.SetValue(m_bAssortmentBucket ? "MASTER ASSORTMENT" : "MASTER CLEARANCE").SetHorizontalAlignment(DT_LEFT);
        return TRUE;
    }
    if (nRow == 1) {
        if (nCol == 0)
            return FALSE;
        // The title doubles as the tooltip, so it can still be read in full when the column is too
        // narrow for it.
        const CString title = m_pGridCfg->GetFieldDef(static_cast<int>(nCol))->GetFieldTitle();
        style.SetValue(title).SetUserAttribute(GX_IDS_UA_TOOLTIPTEXT, title);
        return TRUE;
    }
    // The total row is tested before the LastDataRow limit below, so it gets its style even when
    // it lies past that limit.
    if (IsTotalRow(nRow)) {
        if (nCol == 0) {
            style.SetValue("Total").SetHorizontalAlignment(DT_LEFT);
            return TRUE;
        }
        return TotalCellStyle(nCol, style);
    }
    if (nRow > LastDataRow())
        return FALSE;
    if (nCol == 0) {
        // Hidden rows are answered without a value, which skips the record number lookup for them.
        if (IsRowHidden(nRow))
            return TRUE;
        if (RowCell(nRow))
            style.SetValue(static_cast<long>(GetRecordNumber(nRow)));
        else if (IsSubtotalRow(nRow))
            style.SetValue("Subtotal");
        return TRUE;
    }
    if (RowCell(nRow))
        return ProductCellStyle(nRow, nCol, style);
    if (m_bShowSubTotals)
        return SubtotalCellStyle(nRow, nCol, style);
    return FALSE;
}

// Styles one SKU cell in three steps: the kind of field decides control, colours and text, the
// highlight then picks the text colour, and the grid-wide read-only flag has the last word. The
// value is read into a local copy, so nothing done here for display changes the SKU.
BOOL CProductViewGrid::ProductCellStyle(ROWCOL row, ROWCOL col, CGXStyle& style)
{
    CCubeCell* pCell = RowCell(row);
    const CFieldDef* pDef = m_pGridCfg->GetFieldDef(static_cast<int>(col));
    const CMapField* pField = FieldOfColumn(static_cast<int>(col));
    if (!pField)
        return TRUE;
    CDV value;
    value.SetNull();
    pCell->GetValue(pDef->GetFieldId(), &value);
    CString text;
    // A field with both a lookup and a return field stores a code but shows its description. A
    // code that is null, not numeric or absent from the lookup is shown as it stands.
    if (pField->GetLookupFieldId() && pField->GetReturnFieldId()) {
        CDV shown = value;
        double number = 0;
        if (!value.IsNull() && value.GetNum(&number)) {
            const std::map<long, CString>& lookup = GetFieldLookup(static_cast<int>(col));
            const auto hit = lookup.find(static_cast<long>(number));
            if (hit != lookup.end()) {
                shown = CDV(DV_TEXT);
                shown.SetString(hit->second);
            }
        }
        text = DisplayText(shown, *pField);
        style.SetControl(kLookupControl);
        // Field 1031 stays read-only here even if its definition says it is editable.
        if (pField->IsEditable() && pField->GetId() != 1031) {
            CString key;
            key.Format("%d", static_cast<int>(col));
            const auto list = m_mapChoiceLists.find(static_cast<int>(col));
            // Without a prepared choice list, the cell's own text becomes the only choice, so the
            // control can still show the current value.
            style.SetReadOnly(FALSE).SetChoiceList(list != m_mapChoiceLists.end() ? list->second : text);
        } else {
            style.SetReadOnly(TRUE).SetChoiceList(text);
        }
    } else if (const int app = CFieldIdConv::MapField2AppField(pField->GetId()); app >= 49 && app <= 60) {
        // Application fields 49 to 60 go to the image control, with the value passed as text in
        // three decimals whatever the field's own setting. The control is left writable without
        // asking IsEditable; StoreStyleRowCol still refuses to store into a field that is not
        // editable.
        text = value.GetFormatedText(static_cast<FMT_TYPE>(pField->GetFormatType()), 3);
        style.SetControl(kImageControl).SetReadOnly(FALSE);
    } else {
        const int type = pField->GetDataType();
        const BOOL editable = pField->IsEditable();
        if (IsNumberType(type)) {
            // An editable number whose column type is 2 falls to the other branch and is shown as
            // read-only static text.
            if (editable && pField->GetColumnType() != 2) {
                CString length, decimals;
                length.Format("%d", pField->GetLength());
                decimals.Format("%d", pField->GetDecimals());
                // The numeric control takes its format, length and decimals from these user
                // attributes, which are passed as strings.
                style.SetInterior(m_crEditable)
                    .SetControl(kNumericControl)
                    .SetReadOnly(FALSE)
                    .SetHorizontalAlignment(DT_RIGHT)
                    .SetUserAttribute(IDS_UA_NUMFORMAT,
                                      GetFormat(pField->GetDecimals(), static_cast<FMT_TYPE>(pField->GetFormatType())))
                    .SetUserAttribute(IDS_UA_FIELDLENGTH, length)
                    .SetUserAttribute(IDS_UA_DECIMALS, decimals);
            } else {
                style.SetInterior(m_crReadOnly).SetReadOnly(TRUE).SetHorizontalAlignment(DT_RIGHT).SetControl(GX_IDS_CTRL_STATIC);
            }
        } else if (editable) {
            style.SetInterior(m_crEditable).SetControl(GX_IDS_CTRL_EDIT).SetReadOnly(FALSE);
        } else {
            style.SetInterior(m_crReadOnly).SetControl(GX_IDS_CTRL_STATIC).SetReadOnly(TRUE);
        }
        // A null number is shown as zero in the field's own format, for example 0.00 with two
        // decimals. Dates and texts are left out because a zero would be a false value for them; a
        // null date shows <NULL> instead.
        if (type != DV_DATE && type != DV_TEXT && value.IsNull()) {
            value = CDV(static_cast<DV_TYPE>(type), static_cast<FMT_TYPE>(pField->GetFormatType()));
            value.SetString("0");
        }
        if (type == DV_SHORT || type == DV_LONG) {
            text = value.GetString();
        } else if (type == DV_DATE) {
            COleDateTime date;
            if (value.IsNull() || !value.GetDate(date))
                text = "<NULL>";
            else
                text.Format("%02d/%02d/%04d", date.GetMonth(), date.GetDay(), date.GetYear());
        } else if (IsNumberType(type)) {
            text = value.GetFormatedText(static_cast<FMT_TYPE>(pField->GetFormatType()), pField->GetDecimals());
        } else {
            text = value.GetString();
        }
        text.Trim();
    }
    COLORREF colour = 0;
    // The colour applies only to a SKU that belongs to the bucket on display, and each bucket has
    // its own off switch. With the assortment shown, a SKU whose ClearanceOf is 1 keeps the
    // default black, which is colour 0.
    const BOOL inShownBucket = ClearanceOf(pCell) == (m_bAssortmentBucket ? 0 : 1);
    const BOOL highlightOff = m_bAssortmentBucket ? m_bAssortmentHighlightOff : m_bClearanceHighlightOff;
    if (inShownBucket && m_pHighlight && !highlightOff)
        colour = m_pHighlight->GetColor(pCell);
    style.SetTextColor(colour).SetValue(text);
    // This must follow the branches above, because several of them set read-only to FALSE and
    // would otherwise undo it.
    if (m_bGridReadOnly)
        style.SetReadOnly(TRUE);
    return TRUE;
}

// Takes the figure by the field's summary kind: 2 is the average, which arrives as text and is
// converted, 1 is the summary's value. For other kinds the figure stays 0 and is formatted as
// such; SubtotalCellStyle avoids that by asking only for fields with a summary kind.
CString CProductViewGrid::SummaryText(const CGridSummaryData& summary, const CFieldDef& def, const CMapField&) const
{
    double number = 0;
    if (def.GetFieldShowSummary() == 2)
        number = CAssortmentDoc::TrimStringAndConvert(summary.GetAverageStringVal());
    else if (def.GetFieldShowSummary() == 1)
        number = summary.GetValue();
    // The summary's own formatting: a currency with its symbol, grouped numbers, percentages.
    return summary.GetFormattedText(number);
}

// The subtotal arrays are indexed by grid row, with a null entry where a row has no subtotals. In
// the grouping column the cell names its group; in other columns it shows that column's summary,
// or blank text and FALSE when there is none.
BOOL CProductViewGrid::SubtotalCellStyle(ROWCOL row, ROWCOL col, CGXStyle& style)
{
    const auto& arrays = m_bAssortmentBucket ? m_aAssortmentSubtotals : m_aClearanceSubtotals;
    if (row >= arrays.size() || !arrays[row])
        return FALSE;
    const CFieldDef* pDef = m_pGridCfg->GetFieldDef(static_cast<int>(col));
    const CMapField* pField = FieldOfColumn(static_cast<int>(col));
    style.SetInterior(m_crEditable).SetControl(GX_IDS_CTRL_STATIC).SetReadOnly(TRUE);
    // The first sort definition is the grouping field. Reading entry 0 requires at least one sort
    // definition whenever subtotals are shown.
    const WORD grouping = static_cast<const CSortDef*>(m_pGridCfg->GetSortDefs().GetAt(0))->m_wFieldId;
    // A subtotal row has no SKU of its own, so the group's value is read from the row just above,
    // the last SKU of the group. If that row holds no SKU, the cell is treated like any other
    // summary column.
    if (pField && pDef->GetFieldId() == grouping && RowCell(row - 1)) {
        CDV value;
        value.SetNull();
        RowCell(row - 1)->GetValue(grouping, &value);
        double number = 0;
        if (pField->GetLookupFieldId() && pField->GetReturnFieldId() && !value.IsNull() && value.GetNum(&number)) {
            const std::map<long, CString>& lookup = GetFieldLookup(static_cast<int>(col));
            const auto hit = lookup.find(static_cast<long>(number));
            if (hit != lookup.end()) {
                value = CDV(DV_TEXT);
                value.SetString(hit->second);
            }
        }
        CString text = value.GetType() == DV_TEXT ? value.GetString()
                                                  : value.GetFormatedText(static_cast<FMT_TYPE>(pField->GetFormatType()),
                                                                          pField->GetDecimals());
        text.Trim();
        style.SetValue(text).SetHorizontalAlignment(DT_RIGHT);
        return TRUE;
    }
    const CSummaryRow& summaries = *arrays[row];
    const CGridSummaryData* pItem = col < summaries.size() ? summaries[col].get() : nullptr;
    if (pItem && pField && pDef->GetFieldShow() && pDef->GetFieldShowSummary()) {
        style.SetValue(SummaryText(*pItem, *pDef, *pField)).SetHorizontalAlignment(DT_RIGHT);
        return TRUE;
    }
    style.SetValue("");
    return FALSE;
}

// With no totals calculated, or no field behind the column, the cell is reported as handled with
// its style untouched. A column without a grand total still gets the read-only look, but no value.
BOOL CProductViewGrid::TotalCellStyle(ROWCOL col, CGXStyle& style)
{
    const CMapField* pField = FieldOfColumn(static_cast<int>(col));
    if (m_arrSummary.GetSize() == 0 || !pField)
        return TRUE;
    style.SetInterior(m_crReadOnly).SetControl(GX_IDS_CTRL_STATIC).SetReadOnly(TRUE);
    const CGridSummaryData* pItem = GetGrandTotal(static_cast<int>(col));
    if (pItem)
        style.SetValue(SummaryText(*pItem, *m_pGridCfg->GetFieldDef(static_cast<int>(col)), *pField))
            .SetHorizontalAlignment(DT_RIGHT);
    return TRUE;
}

// --- Edits ---------------------------------------------------------------------------------------

BOOL CProductViewGrid::StoreStyleRowCol(ROWCOL nRow, ROWCOL nCol, const CGXStyle* pStyle, GXModifyType mt, int nType)
{
    if (static_cast<int>(mt) == 4 || m_bNotReady || !m_pPlanDoc || m_pPlanDoc->GetAccessFlag() || nType == -1 || nRow == 0)
        return FALSE;
    if (nCol == 0 || IsRowHidden(nRow))
        return TRUE;
    if (nRow < 2 || nRow > LastDataRow())
        return FALSE;
    if (!RowCell(nRow))
        return TRUE;
    CRowColArray rows;
    const CMapField* pField = FieldOfColumn(static_cast<int>(nCol));
    // Nothing is stored while whole rows are selected, even in an editable field.
    if (SelectedRows(rows) > 0 || !pField || !pField->IsEditable())
        return FALSE;
    // A style that carries no value, such as a pure formatting change, has nothing to write to the
    // SKU.
    if (!pStyle || !pStyle->GetIncludeValue())
        return TRUE;
    return StoreEdit(nRow, nCol, pStyle->GetValue());
}

// Writes the typed text into the SKU by kind of field: lookup, number, or date and text.
// StoreStyleRowCol has already made sure that the row holds a SKU and the column has an editable
// field, so neither pointer is tested again.
BOOL CProductViewGrid::StoreEdit(ROWCOL row, ROWCOL col, const CString& typed)
{
    CCubeCell* pCell = RowCell(row);
    const CFieldDef* pDef = m_pGridCfg->GetFieldDef(static_cast<int>(col));
    const CMapField* pField = FieldOfColumn(static_cast<int>(col));
    const WORD fieldId = pDef->GetFieldId();
    const BOOL wasLocked = LockUpdate(TRUE);
    const int type = pField->GetDataType();
    if (pField->GetLookupFieldId()) {
        CDV current;
        current.SetNull();
        pCell->GetValue(fieldId, &current);
        const CString currentText = DisplayText(current, *pField);
        CString code = typed;
        // The map turns the description the user picked into its code. Text not found in the map
        // is taken to be the code itself.
        const auto map = m_mapLookupMaps.find(static_cast<int>(col));
        CString found;
        if (map != m_mapLookupMaps.end() && map->second && map->second->Lookup(typed, found))
            code = found;
        // Compares codes, not descriptions. If the SKU holds 7 and the chosen description maps to
        // "7", the method leaves here, and neither the grid nor the document is marked as
        // modified.
        if (code == currentText) {
            LockUpdate(wasLocked);
            Redraw();
            return TRUE;
        }
        CDV value(static_cast<DV_TYPE>(type), static_cast<FMT_TYPE>(pField->GetFormatType()));
        value.SetText(code, static_cast<FMT_TYPE>(pField->GetFormatType()));
        pCell->SetValue(fieldId, &value);
    } else if (IsNumberType(type)) {
        // The SKU's old values leave its group's subtotal of its own bucket and the totals, the
        // new ones come in: both move by the difference, the counts stay.
        AdjustGrandTotals(TRUE, pCell);
        // The old figures must be taken out before SetValue overwrites them. If a SKU goes from 10
        // to 15 in a total of 100, the total passes through 90 and ends at 105.
        ShiftSubtotals(row, !ClearanceOf(pCell), pCell);
        char buffer[64];
        // The number passes through text with six decimals, so 12.5 becomes "12.500000" and
        // 1.23456789 is stored as 1.234568.
        std::snprintf(buffer, sizeof buffer, "%lf", CAssortmentDoc::TrimStringAndConvert(typed));
        CDV value(static_cast<DV_TYPE>(type), static_cast<FMT_TYPE>(pField->GetFormatType()));
        value.SetString(buffer);
        pCell->SetValue(fieldId, &value);
        // Calculated fields are brought up to date before the SKU is added back. Otherwise the
        // totals of those fields would take in figures from before the edit.
        pCell->UpdateCalculatedValues();
        AdjustGrandTotals(FALSE, pCell);
        ShiftSubtotals(row, ClearanceOf(pCell), pCell);
    } else {
        CDV value(static_cast<DV_TYPE>(type), static_cast<FMT_TYPE>(pField->GetFormatType()));
        if (type == DV_DATE) {
            COleDateTime date;
            // A date that cannot be parsed is stored as null, and the cell then shows <NULL>.
            if (date.ParseDateTime(typed))
                value.SetDate(date);
            else
                value.SetNull();
        } else {
            value.SetString(typed);
        }
        pCell->SetValue(fieldId, &value);
        pCell->UpdateCalculatedValues();
    }
    // An edit of a movement field sets master field 942 to 1, provided that field exists.
    if (pField->GetMovementField() && MasterField(942))
        SetNumber(pCell, MasterField(942), 1);
    PostGoalRefresh();
    m_bModified = TRUE;
    m_pPlanDoc->SetDocModifiedFlag(TRUE);
    LockUpdate(wasLocked);
    // If the caller had already locked updates, the redraw is left to the caller, so a series of
    // edits is not painted one by one.
    if (!wasLocked)
        Redraw();
    return TRUE;
}

// Scrolls the cell into view first, so the user can see what the question is about. Any answer but
// Yes counts as a refusal.
BOOL CProductViewGrid::Confirm(ROWCOL row, ROWCOL col, const CString& question)
{
    ScrollCellInView(row, col);
    return Ask(question, MB_YESNO) == IDYES;
}

// Fills the caller's string and also returns it. Level 4, for example, begins "You have made
// changes at the Flow by Period level." Level 3 takes its name from the document and has an empty
// name without one; levels outside 2 to 5 add no level name.
CString CProductViewGrid::BuildFlowLevelMessage(int level, CString& text) const
{
    text = "You have made changes at the ";
    switch (level) {
    case 2: text += "Sales by Period level.  "; break;
    case 3: text += (m_pPlanDoc ? m_pPlanDoc->m_TypeName : CString()) + " level.  "; break;
    case 4: text += "Flow by Period level.  "; break;
    case 5: text += "Flow by Size/Color level.  "; break;
    default: break;
    }
    text += "If you change this data now, all changes ";
    text += "will be lost at the lower levels.  ";
    text += "Do you want to continue with this change?";
    return text;
}

// Asks before a risky edit goes further. A refusal discards the typed text through
// TransferCurrentCell(FALSE) and returns FALSE. At most one question is asked per edit, since the
// master record check returns before the lower-level check is reached.
BOOL CProductViewGrid::OnValidateCell(ROWCOL nRow, ROWCOL nCol)
{
    CGXControl* pControl = GetControl(nRow, nCol);
    const CMapField* pField = FieldOfColumn(static_cast<int>(nCol));
    if (!pControl || !pField)
        return CGXGridView::OnValidateCell(nRow, nCol);
    CString typed;
    pControl->GetCurrentText(typed);
    CGXStyle style;
    ComposeStyleRowCol(nRow, nCol, &style);
    // Compares against the composed style, the text the cell showed before editing, so leaving a
    // cell unchanged never raises a question.
    if (typed == style.GetValue()) {
        TransferCurrentCell(FALSE);
        return FALSE;
    }
    if (pField->GetEntity() == 1) {
        if (!Confirm(nRow, nCol, CString("You are about to change a master record.  ") +
                                     "Are you sure you want to make this change?")) {
            TransferCurrentCell(FALSE);
            return FALSE;
        }
        return TRUE;
    }
    if (pField->GetMovementField() && MasterField(942)) {
        CCubeCell* pCell = RowCell(nRow);
        if (!pCell)
            return FALSE;
        const int level = ControlLevelOf(pCell);
        // Level 1 or below means there is no lower-level planning to lose, so the change goes
        // through without a question.
        if (level > 1) {
            CString question;
            if (!Confirm(nRow, nCol, BuildFlowLevelMessage(level, question))) {
                TransferCurrentCell(FALSE);
                return FALSE;
            }
        }
    }
    return TRUE;
}

// --- Geometry --------------------------------------------------------------------------------------

int CProductViewGrid::GetRowHeight(ROWCOL nRow)
{
    if (nRow == 1 && m_nTitleRowHeight > 0 && !IsRowHidden(1))
        return m_nTitleRowHeight;
    return CGXGridView::GetRowHeight(nRow);
}

// Brings back columns whose field is marked as shown and, with automatic sizing on, fits them to
// their titles. Field widths are kept in characters and grid widths in pixels: a title 12
// characters wide at an average of 7 pixels gives a column of 84 pixels and a field width of 12.
void CProductViewGrid::FitColumnHeaders()
{
    if (!m_pGridCfg)
        return;
    for (int c = 1; c < FieldCount(); ++c) {
        CFieldDef* pDef = m_pGridCfg->GetFieldDef(c);
        if (!pDef->GetFieldShow())
            continue;
        if (IsColHidden(static_cast<ROWCOL>(c)))
            HideCols(static_cast<ROWCOL>(c), static_cast<ROWCOL>(c), FALSE, nullptr, GX_INVALIDATE);
        if (!m_bAutoSizeHeaders)
            continue;
        int width = 0;
        FormatHeader(pDef->GetFieldTitle(), width);
        // The minimum of 1 keeps a measured character width of zero from collapsing the column.
        SetColWidth(static_cast<ROWCOL>(c), static_cast<ROWCOL>(c), width * std::max(GridAverageCharWidth(*this), 1), nullptr,
                    GX_INVALIDATE);
        pDef->SetFieldWidth(width);
    }
}

// Runs after the user has dragged a border. Mode 2 records the new column width in the field
// definition; mode 1 puts the rows back to a uniform height.
void CProductViewGrid::OnEndTracking(ROWCOL nRow, ROWCOL nCol, int nTrackingMode, CSize& size)
{
    const BOOL wasLocked = LockUpdate(TRUE);
    // Must be read before the base class call, which may leave the row hidden when it is dragged
    // shut. Only a row that was visible beforehand is brought back below.
    const BOOL rowShown = !IsRowHidden(nRow);
    CGXGridView::OnEndTracking(nRow, nCol, nTrackingMode, size);
    if (nTrackingMode == 2 && nCol >= 1 && nCol <= GetColCount() && static_cast<int>(nCol) < FieldCount()) {
        CFieldDef* pDef = m_pGridCfg->GetFieldDef(static_cast<int>(nCol));
        const int perChar = std::max(GridAverageCharWidth(*this), 1);
        // Integer division converts pixels to characters: 75 pixels at 7 per character gives 10. A
        // shown field keeps at least 1.
        int width = static_cast<int>(size.cx) / perChar;
        if (pDef->GetFieldShow() && width < 1)
            width = 1;
        pDef->SetFieldWidth(width);
        // A new column width can change how the titles wrap, so the title row's height is worked
        // out again.
        m_nTitleRowHeight = AutoSetRowHeight();
        // A shown column never vanishes under the mouse.
        if (pDef->GetFieldShow() && CGXGridView::GetColWidth(nCol) < 1) {
            SetColWidth(nCol, nCol, perChar, nullptr, GX_INVALIDATE);
            HideCols(nCol, nCol, FALSE, nullptr, GX_INVALIDATE);
        }
    } else if (nTrackingMode == 1 && rowShown) {
        if (CGXGridView::GetRowHeight(nRow) < 1)
            HideRows(nRow, nRow, FALSE, nullptr, GX_INVALIDATE);
        // The height of row 0 is read after the drag and set again after the loop, so a new banner
        // height survives while the visible rows from 1 on return to the default.
        const int top = CGXGridView::GetRowHeight(0);
        const int def = GetDefaultRowHeight();
        for (ROWCOL r = 1; r <= GetRowCount(); ++r)
            if (!IsRowHidden(r))
                SetRowHeight(r, r, def, nullptr, GX_INVALIDATE);
        SetRowHeight(0, 0, top, nullptr, GX_INVALIDATE);
    }
    LockUpdate(wasLocked);
    Redraw();
}

// Grand totals are looked up by column number, so once the base class has moved the columns they
// are reset and the row filter is applied again. Updates stay locked until both are done, so no
// half-updated grid is painted.
BOOL CProductViewGrid::OnSelDragColsDrop(ROWCOL nFirstCol, ROWCOL nLastCol, ROWCOL nDestCol)
{
    CWaitCursor wait;
    const BOOL wasLocked = LockUpdate(TRUE);
    const BOOL result = CTsyViewGrid::OnSelDragColsDrop(nFirstCol, nLastCol, nDestCol);
    ResetGrandTotals();
    ApplyRowFilter(FALSE);
    LockUpdate(wasLocked);
    Redraw();
    return result;
}

// Toggles between freezing up to the current cell's column and releasing it. The frozen column is
// also marked in its field definition, and UnFreezeColumn belongs to the way back.
void CProductViewGrid::OnFreezeCols()
{
    const BOOL wasReadOnly = LockReadOnly(FALSE);
    const BOOL wasLocked = LockUpdate(TRUE);
    m_bFrozen = !m_bFrozen;
    ROWCOL row = 0, col = 0;
    GetCurrentCell(row, col);
    if (m_bFrozen) {
        // The scroll position is saved only when freezing, and unfreezing returns to it.
        m_nSavedLeftCol = GetLeftCol();
        // With no current cell the column stays 0, so no column is frozen and no field is marked.
        SetFrozenCols(col, 0, GX_INVALIDATE);
        if (col > 0 && static_cast<int>(col) < FieldCount())
            m_pGridCfg->GetFieldDef(static_cast<int>(col))->SetFreezeField(1);
    } else {
        SetFrozenCols(0, 0, GX_INVALIDATE);
        UnFreezeColumn();
        SetLeftCol(m_nSavedLeftCol, GX_INVALIDATE);
    }
    LockUpdate(wasLocked);
    Redraw();
    LockReadOnly(wasReadOnly);
}

// --- Highlighting and Find -------------------------------------------------------------------------------

BOOL CProductViewGrid::PrepareHighlight()
{
    if (!m_pHighlight)
        return FALSE;
    // Every visible SKU of the shown bucket takes part in the ranking, past subtotal rows.
    std::vector<CCubeCell*> cells;
    for (ROWCOL row = 2; row <= LastDataRow(); ++row)
        if (CCubeCell* pCell = RowCell(row); pCell && !IsRowHidden(row))
            cells.push_back(pCell);
    if (!productgrids::RankHighlight(*m_pHighlight, cells))
        return FALSE;
    const FHltMode mode = m_pHighlight->GetMode();
    if (mode != HLT_PERCENT && mode != HLT_LOWEST_N && mode != HLT_HIGHEST_N)
        return TRUE;
    // Percent, lowest and highest modes depend on the set of SKUs ranked, here those of the shown
    // bucket. The highlight is therefore switched on for this bucket and off for the other; other
    // modes leave both switches alone.
    m_bClearanceHighlightOff = m_bAssortmentBucket;
    m_bAssortmentHighlightOff = !m_bAssortmentBucket;
    m_bHighlightApplied = TRUE;
    return TRUE;
}

// Returns 0 when there is no dialog or when the open one does not supply a find choice, as the
// dynamic_cast gives null in both cases.
LRESULT CProductViewGrid::OnFindRequest(WPARAM, LPARAM)
{
    const auto* pSource = dynamic_cast<const CGridFindSource*>(m_pGoToDlg);
    return pSource ? FindChoice(pSource->GetFindChoice()) : 0;
}

// Describes this grid to the search shared with the cluster grid through four callbacks, so that
// search needs no knowledge of SKUs or field definitions. Rows without a SKU, such as subtotals,
// are reported as not being records.
LRESULT CProductViewGrid::FindChoice(const CGridFindChoice& choice)
{
    ROWCOL current = 0, currentCol = 0;
    GetCurrentCell(current, currentCol);
    CStepGridRows rows;
    rows.isRecord = [this](ROWCOL row) { return RowCell(row) != nullptr; };
    // Turns a position among the shown fields into a grid column. With column 2 hidden, position 2
    // is column 3. A position that matches no shown field falls back to the current column, or to
    // column 1 if the current one is 0.
    rows.fieldColumn = [this, currentCol](int position) {
        int shown = 0;
        for (int c = 1; c < FieldCount(); ++c)
            if (m_pGridCfg->GetFieldDef(c)->GetFieldShow() && ++shown == position)
                return static_cast<ROWCOL>(c);
        return std::max<ROWCOL>(currentCol, 1);
    };
    rows.isNumeric = [this](ROWCOL col) {
        const CMapField* pField = FieldOfColumn(static_cast<int>(col));
        return pField && IsNumberType(pField->GetDataType());
    };
    rows.text = [this](ROWCOL row, ROWCOL col) { return CellText(row, col); };
    return CClusterViewGrid::FindChoice(*this, choice, rows);
}
