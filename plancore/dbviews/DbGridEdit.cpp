// The database editor's edits: a typed, pasted or cleared cell becomes a change request that
// the document writes at once; Delete on whole records deletes them, each by its own request;
// Enter and Tab walk the data cells; applied requests refresh the rows they concern.
#include "dbviews/DbGridView.h"

#include "dbviews/DatabaseDoc.h"

#include "shell/MainFrame.h"
#include "TSAccess.h"

#include "CubeCell.h"
#include "Request.h"
#include "ViewHints.h"

#include "DV.h"
#include "FieldIdConv.h"
#include "MapField.h"

#include "GridCfg.h"

#include "CellControls.h"

#include "GXControl.h"
#include "GXRange.h"
#include "GXRangeList.h"
#include "GXStyle.h"


#include "afxdlgs.h"
#include "afxwin.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {
const UINT kDeleteMasterPrompt = 4018;
const UINT kPegSpacingMessage = 50052;
const UINT kReloadHint = 1017;
// This is an application field number. It has to be converted to a map field id for the record's
// level and entity before a cell can be asked for it.
const int kPegTypeField = 25;

bool StripsMoneySigns(int type)
{
    return type == 5 || type == 11;
}

// Only the signs go and the number is not rescaled: "$1,250.50" becomes "1250.50" and "45%"
// becomes "45".
void StripMoneySigns(CString& text)
{
    text.Remove('$');
    text.Remove(',');
    text.Remove('%');
    text.Replace("\xC2\xA3", "");  // the pound sign
}

bool ShiftDown() { return GetKeyState(VK_SHIFT) < 0; }
}  // namespace

// The grid can be turned: with records in rows, cell (3, 5) is field 5 of record 3, otherwise
// field 3 of record 5. Code that needs a field or a record from a cell has to allow for both.
int CDbGridView::FieldOf(ROWCOL row, ROWCOL col) const
{
    return static_cast<int>(m_bRecordsInRows ? col : row);
}

CFieldDef* CDbGridView::FieldDefOf(ROWCOL row, ROWCOL col) const
{
    return m_pGridCfg ? m_pGridCfg->GetFieldDef(FieldOf(row, col)) : nullptr;
}

// Walks from the top, since the document is only stepped through here: record 4 takes GoTop and
// three GoNext. The document is left standing on the record, and the result is its current cell,
// so any later walk moves away from it. Header lines (record 0) and numbers past the end give
// null.
const CCubeCell* CDbGridView::GoToRecord(ROWCOL row, ROWCOL col)
{
    const ROWCOL record = m_bRecordsInRows ? row : col;
    if (!GetDocument() || record == 0 || !GetDocument()->GoTop())
        return nullptr;
    for (ROWCOL i = 1; i < record; ++i) {
        if (!GetDocument()->GoNext())
            return nullptr;
    }
    return GetDocument()->GetCurrentCell();
}

BOOL CDbGridView::IsCellReadOnly(ROWCOL row, ROWCOL col)
{
    CGXStyle style;
    // The composed style is asked and not the cell's own, so a read-only setting inherited from a
    // row, column or the table counts too. A cell for which no style sets the attribute is
    // editable.
    ComposeStyleRowCol(row, col, &style);
    return style.GetIncludeReadOnly() && style.GetReadOnly();
}

// Must produce the text in the form the grid shows, because WriteCell compares it with what was
// typed to tell whether anything changed. A colour is its plain decimal number, a coded field its
// looked-up name, and anything else the formatted value without trailing blanks.
CString CDbGridView::OldText(const CCubeCell* pCell, int field, WORD fieldId, const CMapField* pField)
{
    CDV old(static_cast<DV_TYPE>(pField->GetDataType()), static_cast<FMT_TYPE>(pField->GetFormatType()));
    const BOOL found = pCell->GetValue(fieldId, &old);
    const int appField = CFieldIdConv::MapField2AppField(fieldId);
    if (appField == kColorAppField) {
        long colour = 0;
        old.GetNum(&colour);
        CString text;
        text.Format("%ld", colour);
        return text;
    }
    if (pField->GetLookupFieldId() != 0)
        return LookupText(field, *pField, old, found);
    CString text = old.GetFormatedText(static_cast<FMT_TYPE>(pField->GetFormatType()), pField->GetDecimals());
    text.TrimRight();
    return text;
}

CString CDbGridView::StoredText(long recordId, int field, WORD fieldId, const CMapField* pField, const CString& fallback)
{
    // WhichRow leaves the document on the record it finds, which is why the current cell can be
    // used straight away. The fallback serves a record that is no longer listed.
    const CCubeCell* pCell = WhichRow(recordId) > 0 ? GetDocument()->GetCurrentCell() : nullptr;
    return pCell ? OldText(pCell, field, fieldId, pField) : fallback;
}

BOOL CDbGridView::OnStartEditing(ROWCOL nRow, ROWCOL nCol)
{
    if (IsCellReadOnly(nRow, nCol))
        return TRUE;
    return CTsyViewGrid::OnStartEditing(nRow, nCol);
}

BOOL CDbGridView::OnEndEditing(ROWCOL nRow, ROWCOL nCol)
{
    // CommitPendingEdit has already written this edit. The flag works once, so the next edit is
    // handled normally.
    if (m_bSkipEndEditing) {
        m_bSkipEndEditing = FALSE;
        return TRUE;
    }
    if (nRow == 0 || nCol == 0 || IsCellReadOnly(nRow, nCol))
        return TRUE;
    const BOOL result = CTsyViewGrid::OnEndEditing(nRow, nCol);
    CGXRangeList ranges;
    BOOL multi = FALSE;
    if (CopyRangeList(ranges, TRUE)) {
        const CGXRange* pFirst = ranges.IsEmpty() ? nullptr : ranges.GetHead();
        // An entry counts as multiple when there are several ranges, or one range larger than a
        // cell; whole rows, columns or the whole table count as well, by the test below. WriteCell
        // then spreads the text over the selection and handles the edited cell, and
        // OnChangeMultiCells sends the rest.
        multi = ranges.GetCount() > 1 || (pFirst && pFirst->IsCells() && (pFirst->GetWidth() > 1 || pFirst->GetHeight() > 1));
        if (pFirst && !pFirst->IsCells())
            multi = TRUE;
    }
    CString text = GetValueRowCol(nRow, nCol);
    WriteCell(nRow, nCol, text, TRUE, multi);
    if (multi)
        OnChangeMultiCells(nRow, nCol);
    return result;
}

// Takes one cell's text through parsing, validation and a change request, then shows what the
// document holds. bTyped marks text from the cell editor. Text that already stands in the grid
// (pasted, cleared or spread) comes through DoPaste with bTyped FALSE and is sent without a
// comparison. The result is 0 when nothing was applied.
int CDbGridView::WriteCell(ROWCOL row, ROWCOL col, CString text, BOOL bTyped, BOOL bMulti)
{
    const int field = FieldOf(row, col);
    CFieldDef* pDef = FieldDefOf(row, col);
    const CCubeCell* pCell = GoToRecord(row, col);
    if (!pDef || !pCell || !GetDocument())
        return 0;
    const WORD fieldId = pDef->GetFieldId();
    const CMapField* pField = GetDocument()->GetMapField(fieldId);
    if (!pField)
        return 0;
    // Read before anything is written, as it is both the comparison value and the text put back
    // after a refusal.
    const CString oldText = OldText(pCell, field, fieldId, pField);
    // SetValueRange has to get past the grid's read-only protection from here on. The earlier
    // state is kept, and both ways out below restore it.
    const BOOL wasReadOnly = LockReadOnly(FALSE);
    int applied = 0;
    // Leaving a cell unchanged costs no request. With several cells selected the text still has to
    // reach the others, even if it equals this cell's old one.
    if (bTyped && !bMulti && oldText == text) {
        LockReadOnly(wasReadOnly);
        return 0;
    }
    if (StripsMoneySigns(pField->GetDataType()))
        StripMoneySigns(text);
    if (bTyped && bMulti) {
        // Cell by cell: a whole row's or column's value would only go to its base style.
        CGXRangeList ranges;
        const ROWCOL rows = GetRowCount(), cols = GetColCount();
        if (CopyRangeList(ranges, TRUE)) {
            for (POSITION pos = ranges.GetHeadPosition(); pos;) {
                CGXRange range = *ranges.GetNext(pos);
                // Turns whole rows, columns or the table into real cell coordinates. Starting at 1
                // keeps the header lines out.
                range.ExpandRange(1, 1, rows, cols);
                for (ROWCOL r = range.top; r <= range.bottom; ++r)
                    for (ROWCOL c = range.left; c <= range.right; ++c)
                        if (!IsCellReadOnly(r, c))
                            SetValueRange(CGXRange(r, c), text);
            }
        }
    }
    // A coded field's name stands for its key.
    const BOOL coded = pField->GetLookupFieldId() != 0 && CFieldIdConv::MapField2AppField(fieldId) != kColorAppField;
    // The colour field is left out because it is shown and typed as a number, as in OldText. A
    // name that the map does not know stays as typed, and SetText below decides whether it can be
    // stored.
    if (coded) {
        CString key;
        if (auto names = m_mapLookupMaps.find(field); names != m_mapLookupMaps.end() && names->second->Lookup(text, key))
            text = key;
    }
    const auto format = static_cast<FMT_TYPE>(pField->GetFormatType());
    CDV value(static_cast<DV_TYPE>(pField->GetDataType()), format);
    if (!value.SetText(text, format)) {
        SetValueRange(CGXRange(row, col), oldText);
        MessageBeep(0);
    } else if (IsDataValid(pCell, pField, &value)) {
        if (!bTyped && !coded)
            SetValueRange(CGXRange(row, col), value.GetFormatedText(format, pField->GetDecimals()));
        // The record is found again by its id: an applied change reads the list again.
        CDV idValue;
        // The id is taken before the request is applied, because pCell belongs to the document's
        // present list and must not be relied on once that list has been read again.
        long recordId = 0;
        pCell->GetValue(RecordIdField(), &idValue);
        idValue.GetNum(&recordId);
        CRequest request(GetDocument());
        // The item is built from the record as it stands, and the new value is attached to that
        // item by the index AppendChangeItem returns.
        request.SetNewValue(request.AppendChangeItem(pCell), fieldId, &value);
        applied = GetDocument()->RequestApply(request);
        // What the document holds after the request, so a refused value does not stay.
        SetValueRange(CGXRange(row, col), StoredText(recordId, field, fieldId, pField, oldText));
    } else {
        // No beep here: IsDataValid has already shown its message.
        SetValueRange(CGXRange(row, col), oldText);
    }
    LockReadOnly(wasReadOnly);
    return applied;
}

// Restricts a single case: in a record whose type field reads 3, application fields 40 and 41 must
// be greater than zero, so 0.5 passes and 0 is refused with a message. A record without a readable
// type passes, as do all other fields.
BOOL CDbGridView::IsDataValid(const CCubeCell* pCell, const CMapField* pField, CDV* pValue)
{
    CDV pegType(DV_LONG);
    long type = 0;
    // The record's own fixture type, by its field id in the record's table.
    const WORD typeField = CFieldIdConv::AppField2MapField(kPegTypeField, pCell->GetHierarchyLevel(), pField->GetEntity());
    if (!typeField || !pCell->GetValue(typeField, &pegType) || !pegType.GetNum(&type) || type != 3)
        return TRUE;
    if (pField->GetAppId() != 40 && pField->GetAppId() != 41)
        return TRUE;
    // Starts at zero, so a value that cannot be read as a number is refused like a zero.
    float spacing = 0;
    pValue->GetNum(&spacing);
    if (spacing > 1e-12f)
        return TRUE;
    AfxMessageBox(kPegSpacingMessage, MB_ICONERROR | MB_OK);
    return FALSE;
}

BOOL CDbGridView::OnLButtonDblClkRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt)
{
    const BOOL result = CTsyViewGrid::OnLButtonDblClkRowCol(nRow, nCol, nFlags, pt);
    // The header line that names the fields is row 0 when records are in rows and column 0
    // otherwise. A double click there opens the field's attributes.
    if (m_bRecordsInRows ? nRow == 0 && nCol > 0 : nCol == 0 && nRow > 0) {
        EditFieldDef(nRow, nCol);
        return TRUE;
    }
    CFieldDef* pDef = nRow > 0 && nCol > 0 ? FieldDefOf(nRow, nCol) : nullptr;
    if (!pDef || m_bReadOnlyGrid || CFieldIdConv::MapField2AppField(pDef->GetFieldId()) != 13)
        return result;
    const CCubeCell* pCell = GoToRecord(nRow, nCol);
    const CMapField* pField = GetDocument() ? GetDocument()->GetMapField(pDef->GetFieldId()) : nullptr;
    if (!pCell || !pField)
        return result;
    // The cell holds the colour as a decimal COLORREF, red in the lowest byte: 255 is pure red.
    // Text that is no number gives 0, black, as the dialog's starting colour.
    const long colour = std::strtol(GetValueRowCol(nRow, nCol), nullptr, 10);
    CColorDialog dialog(static_cast<COLORREF>(colour), 0, this);
    if (dialog.DoModal() != IDOK)
        return TRUE;
    CString text;
    text.Format("%ld", static_cast<long>(dialog.GetColor()));
    const auto format = static_cast<FMT_TYPE>(pField->GetFormatType());
    CDV value(static_cast<DV_TYPE>(pField->GetDataType()), format);
    if (value.SetText(text, format)) {
        CWaitCursor wait;
        CRequest request(GetDocument());
        request.SetNewValue(request.AppendChangeItem(pCell), pDef->GetFieldId(), &value);
        GetDocument()->RequestApply(request);
    } else {
        MessageBeep(0);
    }
    // Drawing is held back while the text is set, and then just this one cell is redrawn.
    const BOOL wasLocked = LockUpdate(TRUE);
    const BOOL wasReadOnly = LockReadOnly(FALSE);
    SetValueRange(CGXRange(nRow, nCol), text);
    LockReadOnly(wasReadOnly);
    LockUpdate(wasLocked);
    RedrawRowCol(CGXRange(nRow, nCol));
    return TRUE;
}

// Second half of an entry over several cells. With rows 2 to 4 of a column selected and the text
// typed in row 2, WriteCell has set all three cells and requested row 2, so this sends rows 3 and
// 4, each as its own request.
void CDbGridView::OnChangeMultiCells(ROWCOL row, ROWCOL col)
{
    CGXRangeList ranges;
    if (!CopyRangeList(ranges, TRUE))
        return;
    const ROWCOL rows = GetRowCount(), cols = GetColCount();
    for (POSITION pos = ranges.GetHeadPosition(); pos;) {
        CGXRange range = *ranges.GetNext(pos);
        range.ExpandRange(1, 1, rows, cols);
        for (ROWCOL r = range.top; r <= range.bottom; ++r) {
            for (ROWCOL c = range.left; c <= range.right; ++c) {
                if (r != row || c != col)
                    DoPaste(r, c);
            }
        }
    }
}

// The new text must already be in the cell, since this reads it from the grid and hands it on.
// Header, read-only and hidden fields are passed over.
void CDbGridView::DoPaste(ROWCOL row, ROWCOL col)
{
    if (row == 0 || col == 0 || IsCellReadOnly(row, col))
        return;
    CFieldDef* pDef = FieldDefOf(row, col);
    if (!pDef || !pDef->GetFieldShow())
        return;
    WriteCell(row, col, GetValueRowCol(row, col), FALSE, FALSE);
}

// Call this before anything that changes the level or reloads the records, while row and column
// still mean the record being edited. It does nothing without an active control in a data cell.
void CDbGridView::CommitPendingEdit()
{
    ROWCOL row = 0, col = 0;
    if (!GetCurrentCell(row, col) || row == 0 || col == 0)
        return;
    CGXControl* pControl = GetCurrentCellControl();
    if (!pControl || !pControl->IsActive())
        return;
    CString text;
    // The text comes from the control because the grid cell still holds the value from before the
    // edit.
    pControl->GetCurrentText(text);
    if (text != GetValueRowCol(row, col)) {
        const BOOL wasReadOnly = LockReadOnly(FALSE);
        SetValueRange(CGXRange(row, col), text);
        LockReadOnly(wasReadOnly);
        // Not multiple: a forced commit writes the current cell alone, whatever is selected.
        WriteCell(row, col, text, TRUE, FALSE);
    }
    // Closing the control later still ends the edit, and OnEndEditing would then write the same
    // text a second time, perhaps into another record.
    m_bSkipEndEditing = TRUE;
    pControl->SetModify(FALSE);
}

// The id's field depends on the level: below 11 it is application field 3 of entity 1, from 11 on
// field 200 of entity 256. The records are identified by it across rereads, so m_nLevel must be
// the level the document has loaded.
WORD CDbGridView::RecordIdField() const
{
    return m_nLevel < 11 ? CFieldIdConv::AppField2MapField(3, m_nLevel, 1)
                         : CFieldIdConv::AppField2MapField(200, m_nLevel, 256);
}

// Gives the record's number from 1, which is a row or a column depending on the grid's direction,
// or -1 when it is not listed. On success the document is left standing on the record, and callers
// use that. Each call walks the list from the top.
int CDbGridView::WhichRow(long id)
{
    if (!GetDocument())
        return -1;
    const WORD idField = RecordIdField();
    int record = 0;
    for (BOOL more = GetDocument()->GoTop(); more; more = GetDocument()->GoNext()) {
        ++record;
        CDV value;
        long cellId = 0;
        const CCubeCell* pCell = GetDocument()->GetCurrentCell();
        if (pCell && pCell->GetValue(idField, &value) && value.GetNum(&cellId) && cellId == id)
            return record;
    }
    return -1;
}

void CDbGridView::UpdateOnlyModifiedRows(CRequest* pRequest)
{
    const WORD idField = RecordIdField();
    std::vector<int> records;
    for (int i = pRequest->GetCount() - 1; i >= 0; --i) {
        const CCubeCell* pCell = pRequest->GetOldCell(i);
        CDV value;
        long id = 0;
        // The positions are all collected before any cell is set up, since both WhichRow and
        // GoToRecord move the document's position.
        if (pCell && pCell->GetValue(idField, &value) && value.GetNum(&id))
            records.push_back(WhichRow(id));
    }
    int newFields = 0;
    if (pRequest->GetCount() > 0) {
        POSITION pos = nullptr;
        for (WORD f = pRequest->GetFirstNewFieldId(0, pos); f; f = pRequest->GetNextNewFieldId(0, pos))
            ++newFields;
    }
    // A change of one field needs no rebuilding of the record here: WriteCell, for one, sets its
    // cell from the stored value itself.
    if (newFields <= 1)
        return;
    for (int record : records) {
        // WhichRow gave -1 for a record that the reread list no longer holds.
        if (record < 1)
            continue;
        const CCubeCell* pCell = GoToRecord(m_bRecordsInRows ? record : 1, m_bRecordsInRows ? 1 : record);
        // Starts at 1 because index 0 is the header line.
        for (int i = 1; pCell && m_pGridCfg && i < m_pGridCfg->GetFieldCount(); ++i)
            GridCellSetup(i, m_bRecordsInRows ? record : i, m_bRecordsInRows ? i : record, pCell);
    }
}

// Reacts to two kinds of hint: the reload number, and a request passed as the hint object. Any
// other object, or none, fails the cast and is ignored. Changes keep the grid and refresh its
// records, while additions, deletions and restores load the level anew.
void CDbGridView::OnUpdate(CView*, LPARAM lHint, CObject* pHint)
{
    if (lHint == static_cast<LPARAM>(kReloadHint)) {
        // Read from the database again: a pending edit is written first, the level's records
        // selected again (the list may have failed or be out of date), then shown.
        CommitPendingEdit();
        SetCurrentLevel();
        LoadData();
        Redraw();
        return;
    }
    auto* pRequest = dynamic_cast<CRequest*>(pHint);
    if (!pRequest)
        return;
    for (int i = 0; i < pRequest->GetCount(); ++i) {
        switch (pRequest->GetType(i)) {
        case REQITEM_CHANGE:
            // The list is read again, so that a record shows (and compares with) what was
            // written; its order by the layout's sort or the record id keeps the positions.
            if (GetDocument())
                GetDocument()->Refresh();
            UpdateOnlyModifiedRows(pRequest);
            break;
        case REQITEM_ADD:
        case REQITEM_DELETE:
        case REQITEM_RESTORE:
            // The edit is written before the reload, because afterwards the current cell may stand
            // for another record.
            CommitPendingEdit();
            SetCurrentLevel();
            LoadData();
            Redraw();
            break;
        default:
            break;
        }
        // Whoever caches a merchandise level's members reads them again.
        if (m_nLevel >= HL_MERCH1 && m_nLevel <= static_cast<HL_TYPE>(19))
            if (auto* pMain = dynamic_cast<CMainFrame*>(AfxGetMainWnd()); pMain && pMain->GetAccess())
                pMain->GetAccess()->SetCMastChanged(m_nLevel);
    }
}

// Returns FALSE only when the user declines. Row numbers serve just to collect the ids, and from
// then on each record is looked up again, since a deletion shifts the numbers behind it.
BOOL CDbGridView::DeleteSelectedRecords()
{
    CRowColArray records;
    if (m_bRecordsInRows)
        GetSelectedRows(records, TRUE, FALSE);
    else
        GetSelectedCols(records, TRUE, FALSE);
    if (AfxMessageBox(kDeleteMasterPrompt, MB_YESNO) != IDYES)
        return FALSE;
    // The records are found again by their ids: each deletion selects the level anew.
    const WORD idField = RecordIdField();
    std::vector<long> ids;
    for (INT_PTR i = 0; i < records.GetSize(); ++i) {
        const ROWCOL record = records[i];
        const CCubeCell* pCell = GoToRecord(m_bRecordsInRows ? record : 1, m_bRecordsInRows ? 1 : record);
        CDV value;
        long id = 0;
        if (pCell && pCell->GetValue(idField, &value) && value.GetNum(&id))
            ids.push_back(id);
    }
    CRequest request(GetDocument());
    for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
        const int record = WhichRow(*it);
        const CCubeCell* pCell = record > 0 ? GetDocument()->GetCurrentCell() : nullptr;
        // A record that is no longer listed, for example because an earlier deletion took it
        // along, is passed over.
        if (!pCell)
            continue;
        request.AppendDeleteItem(pCell);
        CWaitCursor wait;
        // A refused item is removed from the request, otherwise it would be sent again with the
        // next record.
        if (!GetDocument()->RequestApply(request))
            request.ClearItems();
    }
    const BOOL wasLocked = LockUpdate(TRUE);
    const BOOL wasReadOnly = LockReadOnly(FALSE);
    // The grid is emptied and loaded again under one update lock, so the intermediate states are
    // not drawn. The read-only protection is lifted because it would otherwise stop rows and
    // columns from being removed.
    SetRowCount(0);
    SetColCount(0);
    LockReadOnly(wasReadOnly);
    SetCurrentLevel();
    LoadData();
    LockUpdate(wasLocked);
    Redraw();
    return TRUE;
}

// The order of the cases matters: arrows in a header line first, then Delete, then Enter and Tab,
// and what is left goes to the base grid. TRUE means the key is used up.
BOOL CDbGridView::ProcessKeys(CWnd* pSender, UINT nMessage, UINT nChar, UINT nRepCnt, UINT flags)
{
    if (nMessage != WM_KEYDOWN)
        return CTsyViewGrid::ProcessKeys(pSender, nMessage, nChar, nRepCnt, flags);
    ROWCOL row = 0, col = 0;
    const BOOL hasCurrent = GetCurrentCell(row, col);
    const ROWCOL rows = GetRowCount(), cols = GetColCount();
    CRowColArray wholeRows, wholeCols;
    // Only whole rows and columns are asked for, and the current cell does not count as a
    // selection. Otherwise Delete in a single cell could be taken for deleting its record.
    const BOOL rowsSelected = GetSelectedRows(wholeRows, TRUE, FALSE) > 0;
    const BOOL colsSelected = GetSelectedCols(wholeCols, TRUE, FALSE) > 0;
    const BOOL recordsSelected = m_bRecordsInRows ? rowsSelected : colsSelected;
    const BOOL fieldsSelected = m_bRecordsInRows ? colsSelected : rowsSelected;
    if (hasCurrent && (col == 0 || row == 0) && !(row == 0 && col == 0)) {
        // In a header line the arrows walk whole rows (columns) as a selection.
        const bool headerColumn = col == 0;
        const ROWCOL current = headerColumn ? row : col, last = headerColumn ? rows : cols;
        const UINT forward = headerColumn ? VK_DOWN : VK_RIGHT, back = headerColumn ? VK_UP : VK_LEFT;
        const UINT across1 = headerColumn ? VK_LEFT : VK_UP, across2 = headerColumn ? VK_RIGHT : VK_DOWN;
        // Arrows across the header line are swallowed while whole lines are selected, so the
        // current cell stays in the header.
        if ((nChar == across1 || nChar == across2) && (headerColumn ? rowsSelected : colsSelected) && current != 0)
            return TRUE;
        if ((nChar == forward || nChar == back) && !ShiftDown() && last > 0) {
            const bool control = GetKeyState(VK_CONTROL) < 0;
            ROWCOL target = current;
            if (nChar == forward)
                target = control ? last : std::min(current + 1, last);
            else
                target = control ? 1 : (current > 1 ? current - 1 : current);
            SetCurrentCell(headerColumn ? target : 0, headerColumn ? 0 : target);
            // The old selection is cleared first, so exactly one line is selected after each step.
            SetSelection(0);
            SelectRange(headerColumn ? CGXRange().SetRows(target) : CGXRange().SetCols(target));
            return TRUE;
        }
    }

    if (nChar == VK_DELETE) {
        if (recordsSelected) {
            // Whole records can be deleted only in a writable grid and on levels up to 10.
            if (IsReadOnly() || m_bReadOnlyGrid || m_nLevel > 10)
                return FALSE;
            return DeleteSelectedRecords();
        }
        CGXRangeList ranges;
        // With nothing selected the key goes to the base grid, which treats it as an ordinary key
        // for the current cell.
        if (!CopyRangeList(ranges, FALSE))
            return CTsyViewGrid::ProcessKeys(pSender, nMessage, nChar, nRepCnt, flags);
        // A selection of whole fields is refused, as it would clear that field in every record
        // listed.
        if (IsReadOnly() || m_bReadOnlyGrid || fieldsSelected)
            return FALSE;
        for (POSITION pos = ranges.GetHeadPosition(); pos;) {
            CGXRange range = *ranges.GetNext(pos);
            range.ExpandRange(1, 1, rows, cols);
            for (ROWCOL r = range.top; r <= range.bottom; ++r) {
                for (ROWCOL c = range.left; c <= range.right; ++c) {
                    if (IsCellReadOnly(r, c))
                        continue;
                    const BOOL wasReadOnly = LockReadOnly(FALSE);
                    // The cell is emptied first because DoPaste sends whatever text the grid
                    // holds. Each cell becomes a request of its own, and a value that cannot be
                    // empty is put back by WriteCell.
                    SetValueRange(CGXRange(r, c), "");
                    LockReadOnly(wasReadOnly);
                    DoPaste(r, c);
                }
            }
        }
        return TRUE;
    }
    if ((nChar == VK_RETURN || nChar == VK_TAB) && hasCurrent && rows > 0 && cols > 0) {
        // Ends the edit in the current cell before moving on; row and col were read earlier and
        // still name that cell.
        TransferCurrentCell();
        // The walk goes along the rows and wraps. In a grid of 3 rows and 5 columns, Tab leads
        // from (1, 5) to (2, 1) and from (3, 5) to (1, 1), and Shift+Tab from (1, 1) to (3, 5).
        // Enter moves forward even with Shift held.
        if (nChar == VK_TAB && ShiftDown()) {
            if (col > 1)
                --col;
            else if (row > 1)
                --row, col = cols;
            else
                row = rows, col = cols;
        } else if (col < cols) {
            ++col;
        } else if (row < rows) {
            ++row, col = 1;
        } else {
            row = 1, col = 1;
        }
        SetCurrentCell(row, col);
        return TRUE;
    }
    return CTsyViewGrid::ProcessKeys(pSender, nMessage, nChar, nRepCnt, flags);
}
