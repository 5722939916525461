// The rows of the planogram lists: grid lines mapped back to the document's records, the
// record accessors of the list commands, the totals line, summary-only display, frozen
// fields and the view's updates.
#include "managers/PogBaseView.h"

#include "dbviews/DatabaseDoc.h"
#include "GridCommands.h"
#include "GridSummaryData.h"

#include "CubeCell.h"
#include "FieldIdConv.h"
#include "Request.h"
#include "RequestItem.h"

#include "GridCfg.h"

#include "FldList.h"

#include "GXRange.h"
#include "GXResourceIds.h"
#include "GXStyle.h"

#include "RequestItemType.h"

#include <vector>

namespace {
const LPARAM kReloadHint = 1017;
const LPARAM kRequestHint = 51824;

}  // namespace

int CPogBaseView::IsSummaryRow(ROWCOL line) const
{
    if (line == 0 || m_subTotals.IsSubTotalLine(line))
        return 1;
    if (m_bShowTotals && line == (m_bFieldsAcross ? m_nRowCount : m_nColCount))
        return 1;
    return 0;
}

// The index is zero-based and leaves the subtotal lines out of the count; -1 stands for a line
// without a record.
int CPogBaseView::GetRecordIndex(ROWCOL line) const
{
    if (IsSummaryRow(line))
        return -1;
    return m_subTotals.RecordIndex(line);
}

// Moves the document's current position as a side effect, so a loop that walks the document must
// not call it midway. Returns null for summary lines and for indexes beyond the document's count.
const CCubeCell* CPogBaseView::GetCubeCell(ROWCOL line)
{
    if (!m_pDoc)
        return nullptr;
    const int index = GetRecordIndex(line);
    if (index < 0 || index >= m_pDoc->GetCount())
        return nullptr;
    // SetAbsolutePosition counts from 1: record index 0 is position 1.
    if (!m_pDoc->SetAbsolutePosition(index + 1))
        return nullptr;
    return m_pDoc->GetCurrentCell();
}

// Walks the document from the top and returns the one-based position of the first record whose key
// equals the given one, or -1. The current position is left on the match, or wherever the walk
// ended. Records with a null or non-numeric key still count: if the second of three has no key,
// the third is position 3.
int CPogBaseView::FindRecordLine(long key)
{
    if (!m_pDoc || !m_pDoc->GoTop())
        return -1;
    int position = 0;
    do {
        ++position;
        CDV value;
        long number = 0;
        GetRecordKey(m_pDoc->GetCurrentCell(), value);
        if (!value.IsNull() && value.GetNum(&number) && number == key)
            return position;
    } while (m_pDoc->GoNext());
    return -1;
}

// The value is set to null first, so without a cell the caller gets a null key and not what the
// variable held before.
void CPogBaseView::GetRecordKey(const CCubeCell* pCell, CDV& value) const
{
    value.SetNull();
    if (pCell)
        pCell->GetValue(CFieldIdConv::AppField2MapField(3, m_level, 1), &value);
}

// Here -1 means "no planogram", for summary lines as well as for a missing or non-numeric id.
// Callers compare with -1 before they use the result.
int CPogBaseView::GetPogId(ROWCOL line)
{
    const CCubeCell* pCell = IsSummaryRow(line) ? nullptr : GetCubeCell(line);
    CDV value;
    long id = 0;
    if (!pCell || !pCell->GetValue(CFieldIdConv::AppField2MapField(1, HL_SECTION, 2), &value) || value.IsNull() ||
        !value.GetNum(&id))
        return -1;
    return static_cast<int>(id);
}

CString CPogBaseView::GetPogIdText(ROWCOL line)
{
    const CCubeCell* pCell = GetCubeCell(line);
    return pCell ? pCell->GetStringValue(CFieldIdConv::AppField2MapField(67, HL_SECTION, 2)) : CString();
}

CString CPogBaseView::GetPogName(ROWCOL line)
{
    const CCubeCell* pCell = GetCubeCell(line);
    return pCell ? pCell->GetStringValue(CFieldIdConv::AppField2MapField(73, HL_SECTION, 2)) : CString();
}

// Returns the number as text. A line without a record gives an empty string, whereas version 0
// gives "0".
CString CPogBaseView::GetPogVersion(ROWCOL line)
{
    const CCubeCell* pCell = GetCubeCell(line);
    if (!pCell)
        return CString();
    CString text;
    text.Format("%d", static_cast<int>(pCell->GetLongValue(CFieldIdConv::AppField2MapField(2, HL_SECTION, 2))));
    return text;
}

// The text is emptied before the checks, so a field without a matching summary item shows blank
// instead of a leftover value.
int CPogBaseView::GetSummaryText(const SummaryArray& items, int field, CString& text) const
{
    text.Empty();
    if (!m_pGridCfg || field < 0 || static_cast<size_t>(field) >= items.size())
        return 1;
    GetGridSummaryText(*m_pGridCfg, field, items[static_cast<size_t>(field)].get(), text);
    return 1;
}

// Appends one line at the end of the grid, a row or a column depending on the direction of the
// fields. A nonzero totals labels it "Totals" and leaves the group name out. Because the line is
// always added last, the caller can read its number from the grid's count afterwards.
void CPogBaseView::AddSummaryLine(const SummaryArray& items, int totals, const CString& group)
{
    if (!m_pGrid || !m_pGridCfg)
        return;
    // The grid refuses changes to read-only cells while the lock is on. It is lifted for the
    // writes, and the previous state is put back at the end, not simply TRUE.
    const BOOL lock = m_pGrid->LockReadOnly(FALSE);
    ROWCOL line = 0;
    if (m_bFieldsAcross) {
        line = m_pGrid->GetRowCount() + 1;
        m_pGrid->SetRowCount(line);
        // The cached count has to follow the grid, since IsSummaryRow finds the totals line by it.
        m_nRowCount = line;
    } else {
        line = m_pGrid->GetColCount() + 1;
        m_pGrid->SetColCount(line);
        m_nColCount = line;
    }
    const ROWCOL crossLast = m_bFieldsAcross ? m_pGrid->GetColCount() : m_pGrid->GetRowCount();
    // Every shown field gets its cell: the group's name in its field, a summary where asked.
    WriteGridSummaryLine(Layout(), line, crossLast, totals ? "Totals" : "SubTotal", m_logFont,
                         [&](int i, CString& text) {
                             if (!totals && i == GroupFieldLine())
                                 text = group;
                             if (m_pGridCfg->GetFieldDef(i)->GetFieldShowSummary() != 0)
                                 GetSummaryText(items, i, text);
                             return TRUE;
                         });
    const CGXRange whole = m_bFieldsAcross ? CGXRange().SetRows(line) : CGXRange().SetCols(line);
    m_pGrid->SetStyleRange(whole, CGXStyle().SetControl(GX_IDS_CTRL_STATIC).SetReadOnly(TRUE), gxOverride, 0,
                           GX_INVALIDATE);
    const CGXRange cells = m_bFieldsAcross ? CGXRange(line, 0, line, crossLast) : CGXRange(0, line, crossLast, line);
    m_pGrid->SetStyleRange(cells, CGXStyle().SetReadOnly(TRUE), gxOverride, 0, GX_INVALIDATE);
    m_pGrid->LockReadOnly(lock);
}

// A nonzero reset shows all lines again whatever m_bSummaryOnly says, without changing that flag.
void CPogBaseView::ShowSummaryOnly(int reset)
{
    if (!m_pGrid)
        return;
    ShowGridSummaryOnly(*m_pGrid, m_bFieldsAcross, reset ? FALSE : m_bSummaryOnly,
                        [this](ROWCOL line) { return IsSummaryRow(line); });
}

void CPogBaseView::FreeSubTotals() { m_subTotals.Clear(); }

void CPogBaseView::ApplyFrozenFields()
{
    if (!m_pGrid || !m_pGridCfg)
        return;
    const BOOL lock = m_pGrid->LockReadOnly(FALSE);
    // The last marked field decides: with fields 1 and 3 marked, frozen is 3 and field 2 is held
    // in place along with them. Without a marked field the grid's freezing is not touched.
    ROWCOL frozen = 0;
    for (int i = 1; i < m_pGridCfg->GetFieldCount(); ++i)
        if (m_pGridCfg->GetFieldDef(i)->GetFreezeField())
            frozen = static_cast<ROWCOL>(i);
    if (frozen) {
        if (m_bFieldsAcross)
            m_pGrid->SetFrozenCols(frozen, 0);
        else
            m_pGrid->SetFrozenRows(frozen, 0);
    }
    m_pGrid->LockReadOnly(lock);
}

// Takes three kinds of update: the reload hint, a number without a request, and a request with
// changed cells. A number is first offered to ReloadHighlightSet, and goes to the base class when
// that does not take it. A plain update with hint 0 and no request changes nothing, so the list is
// not read again for it.
void CPogBaseView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint)
{
    if (lHint == kReloadHint) {
        // Read from the database again: the list may have failed or be out of date.
        OnViewRefresh();
        return;
    }
    auto* pRequest = dynamic_cast<CRequest*>(pHint);
    if (!pRequest && lHint != 0 && lHint != kRequestHint && ReloadHighlightSet(static_cast<long>(lHint)))
        return;
    if (!pRequest && lHint != 0 && lHint != kRequestHint)
        CGridFormView::OnUpdate(pSender, lHint, pHint);
    if (!pRequest)
        return;
    for (int i = 0; i < pRequest->GetCount(); ++i) {
        switch (pRequest->GetType(i)) {
        case REQITEM_CHANGE:
            RefreshChangedRecords(*pRequest);
            break;
        // Added, deleted or restored records change the number and order of lines, so the list is
        // read again instead of patching cells.
        case REQITEM_ADD:
        case REQITEM_DELETE:
        case REQITEM_RESTORE:
            OnViewRefresh();
            break;
        default:
            break;
        }
    }
}

// Finds the changed records by key, then rewrites their cells in the grid. Positions are collected
// first, because both the search and GetCubeCell move the document's current position.
void CPogBaseView::RefreshChangedRecords(CRequest& request)
{
    if (!m_pGridCfg || request.GetCount() == 0)
        return;
    std::vector<int> positions;
    int firstFields = 0;
    for (int i = request.GetCount() - 1; i >= 0; --i) {
        CRequestItem* pItem = request.GetItem(i);
        CDV key;
        // The key comes from the cell as it was before the change, and a request item without one
        // adds no position.
        GetRecordKey(pItem ? pItem->GetOldCell() : nullptr, key);
        long number = 0;
        if (!key.IsNull() && key.GetNum(&number))
            positions.push_back(FindRecordLine(number));
        CFldList fields;
        const int count = pItem ? pItem->GetNewFields(fields) : 0;
        // The loop runs downwards, so item 0 comes last; its field count alone decides below
        // whether the grid is written. With one new field the method returns, with two or more
        // every found record is loaded again.
        if (i == 0)
            firstFields = count;
    }
    // A single edited value is in the grid already.
    if (firstFields <= 1)
        return;
    for (int position : positions) {
        // FindRecordLine gives -1 for a record that is not in this list.
        if (position < 1)
            continue;
        const auto line = static_cast<ROWCOL>(position);
        const CCubeCell* pCell = GetCubeCell(line);
        for (int field = 1; pCell && field < m_pGridCfg->GetFieldCount(); ++field)
            LoadCell(field, m_bFieldsAcross ? line : static_cast<ROWCOL>(field),
                     m_bFieldsAcross ? static_cast<ROWCOL>(field) : line, pCell);
    }
}
