/*
 * Keeps a list of affinity group records in step with the grid rows that show them, through
 * editing, checking and saving. The row number ties a record to its row, so once rows are deleted
 * ReSequence must run before rows are looked up again. Typed names and flags reach the records
 * only through MergeData, which has to come before Validate, since that looks at the records
 * alone. SaveInTransaction runs the caller's statements, and MarkSaved settles the states after a
 * commit.
 */
#include "AffinityGroup.h"

#include "AutomationModule.h"
#include "scorecard/AutoSetGrid.h"

#include "ColorCellControl.h"
#include "LorvantiDb.h"

#include "GXGridParam.h"
#include "GXRange.h"
#include "GXResourceIds.h"
#include "GXStyle.h"

#include "afxdlgs.h"

#include <algorithm>
#include <cstdlib>

namespace {

const WORD kAffinityTooltipAttribute = 51022;
const WORD kAffinityCheckBox = 1;     // the set-up grid's three-dimensional check box
const UINT kAffinitySelection = 0x51;  // whole rows, several, by keyboard

CString ColorValueText(COLORREF color)
{
    CString text;
    text.Format("%u", static_cast<unsigned>(color));
    return text;
}

void ShowRecordColor(CAutoSetGrid& grid, ROWCOL row, COLORREF color)
{
    grid.SetStyleRange(CGXRange(row, kAffinityColorCol),
                       CGXStyle().SetControl(IDS_CTRL_COLORCELL).SetInterior(color).SetValue(ColorValueText(color)));
}

}  // namespace

namespace affinitygrid {

void SetHeadings(CAutoSetGrid& grid, std::initializer_list<UINT> captions)
{
    if (CGXGridParam* pParam = grid.GetParam())
        pParam->EnableSelection(kAffinitySelection);
    grid.SetColCount(static_cast<ROWCOL>(captions.size()));
    // An average width of 7 gives 1000 / 7 = 142, and a caption of 10 characters then gets 10 *
    // 1000 / 142 = 70. The lower bound of 1 keeps the later division valid when the average is
    // above 1000.
    const int divisor = std::max(1, 1000 / grid.AverageCharWidth());
    ROWCOL col = 1;
    for (UINT id : captions) {
        const CString caption = AutomationText(id);
        grid.SetStyleRange(CGXRange(0, col),
                           CGXStyle().SetValue(caption).SetUserAttribute(kAffinityTooltipAttribute, caption));
        grid.SetColWidth(col, col, caption.GetLength() * 1000 / divisor);
        ++col;
    }
}

void ShowRecord(CAutoSetGrid& grid, const CAffinityGroup& record)
{
    const ROWCOL row = static_cast<ROWCOL>(record.m_nRow);
    grid.SetStyleRange(CGXRange(row, kAffinityNameCol),
                       CGXStyle().SetControl(GX_IDS_CTRL_EDIT).SetValue(record.m_strName));
    ShowRecordColor(grid, row, record.m_color);
    CString flag;
    flag.Format("%ld", static_cast<long>(record.m_nKeepOnShelf));
    grid.SetStyleRange(CGXRange(row, kAffinityShelfCol), CGXStyle().SetControl(kAffinityCheckBox).SetValue(flag));
}

CAffinityGroup* RecordOfRow(const CAffinityGroupList& records, ROWCOL row)
{
    // Deleted records keep their old row number, which ReSequence may since have given to another
    // record, so they must be passed over.
    for (const auto& record : records)
        if (record->m_nState != AFF_RECORD_DELETED && static_cast<ROWCOL>(record->m_nRow) == row)
            return record.get();
    return nullptr;
}

std::vector<ROWCOL> RowsConcerned(CAutoSetGrid& grid)
{
    CRowColArray selected;
    grid.GetSelectedRows(selected, FALSE, TRUE);
    std::vector<ROWCOL> rows;
    for (INT_PTR i = 0; i < selected.GetSize(); ++i)
        if (selected[i] >= 1 && selected[i] <= grid.GetRowCount())
            rows.push_back(selected[i]);
    // ChooseRecordColor takes the front element as the topmost row and so relies on this order.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

bool OneRowAtMost(CAutoSetGrid& grid)
{
    CRowColArray rows;
    return grid.GetSelectedRows(rows, TRUE, FALSE) < 2;
}

bool WholeRowSelected(CAutoSetGrid& grid)
{
    CRowColArray rows;
    return grid.GetSelectedRows(rows, TRUE, FALSE) > 0;
}

CAffinityGroup& AppendNewRecord(CAutoSetGrid& grid, CAffinityGroupList& records)
{
    const ROWCOL row = grid.GetRowCount() + 1;
    grid.SetRowCount(row);
    auto record = std::make_unique<CAffinityGroup>();
    record->m_nRow = static_cast<int>(row);
    ShowRecord(grid, *record);
    grid.SetCurrentCell(row, kAffinityNameCol);
    grid.ScrollCellInView(row, kAffinityNameCol);
    records.push_back(std::move(record));
    // The list holds pointers, so the reference stays good while the list grows, until this record
    // is erased.
    return *records.back();
}

bool ChooseRecordColor(CAutoSetGrid& grid, CAffinityGroupList& records, CWnd* pParent)
{
    const std::vector<ROWCOL> rows = RowsConcerned(grid);
    CAffinityGroup* pRecord = rows.empty() ? nullptr : RecordOfRow(records, rows.front());
    if (!pRecord)
        return false;
    CColorDialog dialog(pRecord->m_color, 0, pParent);
    if (dialog.DoModal() != IDOK)
        return false;
    pRecord->m_color = dialog.GetColor();
    ShowRecordColor(grid, rows.front(), pRecord->m_color);
    grid.RedrawRowCol(CGXRange(rows.front(), kAffinityColorCol));
    if (pRecord->m_nState == AFF_RECORD_STORED)
        pRecord->m_bModified = 1;
    return true;
}

void DeleteRecordOfRow(CAffinityGroupList& records, ROWCOL row)
{
    CAffinityGroup* pRecord = RecordOfRow(records, row);
    if (!pRecord)
        return;
    // A stored record stays in the list so that the save can still find its id; a new one has
    // nothing in the database to delete and is freed at once.
    if (pRecord->m_nState == AFF_RECORD_STORED) {
        pRecord->m_nState = AFF_RECORD_DELETED;
        return;
    }
    records.erase(std::find_if(records.begin(), records.end(),
                               [pRecord](const auto& record) { return record.get() == pRecord; }));
}

void ReSequence(CAffinityGroupList& records)
{
    int row = 0;
    // With the second of three records deleted, the first gets row 1 and the third row 2. This
    // matches the grid only while the list order is the row order.
    for (const auto& record : records)
        if (record->m_nState != AFF_RECORD_DELETED)
            record->m_nRow = ++row;
}

void MergeData(CAutoSetGrid& grid, CAffinityGroupList& records)
{
    // Moves text still being typed in the current cell into the grid, or the reads below would
    // miss it.
    grid.TransferCurrentCell();
    for (ROWCOL row = 1; row <= grid.GetRowCount(); ++row) {
        CAffinityGroup* pRecord = RecordOfRow(records, row);
        if (!pRecord)
            break;
        const CString name = grid.GetValueRowCol(row, kAffinityNameCol);
        const int flag = std::atoi(grid.GetValueRowCol(row, kAffinityShelfCol));
        // A new record takes both values without a mark, as m_bModified tells of changes to stored
        // records only.
        if (pRecord->m_nState == AFF_RECORD_NEW) {
            pRecord->m_strName = name;
            pRecord->m_nKeepOnShelf = flag;
            continue;
        }
        // Changing Dairy to DAIRY alone leaves the stored name and the mark as they were.
        if (name.CompareNoCase(pRecord->m_strName) != 0) {
            pRecord->m_strName = name;
            pRecord->m_bModified = 1;
        }
        if (flag != pRecord->m_nKeepOnShelf) {
            pRecord->m_nKeepOnShelf = flag;
            pRecord->m_bModified = 1;
        }
    }
}

bool Validate(const CAffinityGroupList& records)
{
    std::vector<const CAffinityGroup*> live;
    for (const auto& record : records)
        if (record->m_nState != AFF_RECORD_DELETED)
            live.push_back(record.get());
    for (size_t i = 0; i < live.size(); ++i) {
        if (live[i]->m_strName.IsEmpty())
            return false;
        // Starting at i + 1 compares each pair once. Two new records both left white fail here, as
        // each holds 0xFFFFFF.
        for (size_t j = i + 1; j < live.size(); ++j)
            if (live[i]->m_strName == live[j]->m_strName || live[i]->m_color == live[j]->m_color)
                return false;
    }
    return true;
}

RecordMarks Marks(const CAffinityGroupList& records)
{
    RecordMarks marks;
    for (const auto& record : records) {
        marks.ids.push_back(record->m_nId);
        marks.states.push_back(record->m_nState);
    }
    return marks;
}

void Restore(CAffinityGroupList& records, const RecordMarks& marks)
{
    // Marks are matched by position, so the steps of a save must not add, remove or reorder
    // records.
    for (size_t i = 0; i < records.size() && i < marks.ids.size(); ++i) {
        records[i]->m_nId = marks.ids[i];
        records[i]->m_nState = marks.states[i];
    }
}

bool SaveInTransaction(CLorvantiDb* pDb, CAffinityGroupList& records, const std::function<void()>& steps)
{
    if (!pDb)
        return false;
    // Taken before the steps, which may set ids and states. m_bModified is not among the marks, so
    // the steps must leave it alone if a failed save is to be repeated in full.
    const RecordMarks marks = Marks(records);
    try {
        pDb->BeginTrans();
        steps();
        pDb->CommitTrans();
        return true;
    } catch (CException* e) {
        // BeginTrans itself may have thrown, and then there is no transaction to roll back.
        if (pDb->IsInTransaction())
            pDb->Rollback();
        Restore(records, marks);
        ReportAutomationError(e);
        return false;
    }
}

void MarkSaved(CAffinityGroupList& records)
{
    // Deleted records must go before the loop below, which would turn them back into stored ones.
    records.erase(std::remove_if(records.begin(), records.end(),
                                 [](const auto& record) { return record->m_nState == AFF_RECORD_DELETED; }),
                  records.end());
    for (const auto& record : records) {
        record->m_nState = AFF_RECORD_STORED;
        record->m_bModified = 0;
    }
}

}  // namespace affinitygrid
