/*
 * Fills a read-only grid with the stores and master keys of one item analysis request. The static
 * setters park a request id and approval switch for the next view; OnInitialUpdate copies both
 * into the view, so views already open keep their own. ShowRequest builds the lines in memory,
 * then writes them to the grid, and runs again after a saved view's states are taken. The request
 * is looked up on each run, not held.
 */
#include "SkuReviewGridView.h"

#include "SkuReviewServer.h"

#include "BookmarkFields.h"

#include "GXGridParam.h"
#include "GXRange.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

IMPLEMENT_DYNCREATE(CSkuReviewGridView, CGXGridView)

CString CSkuReviewGridView::s_strRequestId;
bool CSkuReviewGridView::s_bApprovalAllowed = false;

namespace {

CString SkuNumber(long value)
{
    CString text;
    text.Format("%ld", value);
    return text;
}

// The columns: their titles, and the names of the fields they show.
const char* const kSkuTitles[] = {"Request", "Approval", "Kind", "Store", "Master Key", "Date"};
const char* const kSkuFieldNames[] = {"REQUEST_ID", "APPROVAL", "REQUEST_KIND", "STORE_ID", "MASTER_KEY", "REQUEST_DATE"};
constexpr ROWCOL kSkuColumns = 6;

}  // namespace


CSkuReviewGridView::CSkuReviewGridView() = default;
CSkuReviewGridView::~CSkuReviewGridView() = default;

void CSkuReviewGridView::SetRequestID(const CString& requestId) { s_strRequestId = requestId; }

void CSkuReviewGridView::SetApprovalAllowed(bool allowed) { s_bApprovalAllowed = allowed; }

void CSkuReviewGridView::OnInitialUpdate()
{
    // Copied before the base call and shown after it, since ShowRequest needs the grid the base
    // class sets up.
    m_strRequestId = s_strRequestId;
    m_bApprovalAllowed = s_bApprovalAllowed;
    CGXGridView::OnInitialUpdate();
    ShowRequest();
}

void CSkuReviewGridView::ApplyBookMark(const CBookmarkState* pMark)
{
    if (!pMark)
        return;
    TakeSavedView(GetDocument(), pMark->m_GRIDSETS_ID, pMark->m_HIGHSETS_ID, pMark->m_FILTERSET_ID,
                  pMark->m_SHOW_TOTALS, pMark->m_SHOW_SUB_TOTALS, pMark->m_SUMMARY, pMark->m_DRAW_GRIDLINES,
                  pMark->m_DISPLAY_FIELD_NAME);
    ShowRequest();
}

void CSkuReviewGridView::ShowRequest()
{
    // The request as the server keeps it: one line per store and master key it names.
    const SkuReviewRequest* pRequest =
        m_strRequestId.IsEmpty() ? nullptr : CSkuReviewRequests::Find(std::atol(m_strRequestId));
    struct Line {
        CString title;
        CString values[kSkuColumns];
    };
    std::vector<Line> lines;
    // At least one line is made: a request without stores, such as a section's, or an id the
    // server does not know still shows its id and approval.
    const size_t count = pRequest ? std::max<size_t>(1, pRequest->stores.size()) : 1;
    size_t storeLines = 0;
    // Closes a store's run with its line count. Stores 12, 12, 15 give "SubTotal 12: 2" after the
    // second line and "SubTotal 15: 1" after the third. Only neighbouring lines are grouped, so a
    // store that returns later gets another sub-total.
    const auto subTotal = [&](long store) {
        if (!m_bSubTotals || storeLines == 0)
            return;
        Line line{"SubTotal", {}};
        line.values[3] = SkuNumber(store);
        line.values[4] = SkuNumber(static_cast<long>(storeLines));
        lines.push_back(line);
        storeLines = 0;
    };
    for (size_t i = 0; i < count; ++i) {
        Line line;
        line.values[0] = m_strRequestId;
        line.values[1] = m_bApprovalAllowed ? "Allowed" : "Not allowed";
        long store = 0;
        if (pRequest) {
            line.values[2] = SkuNumber(pRequest->kind);
            if (i < pRequest->stores.size())
                line.values[3] = SkuNumber(store = pRequest->stores[i]);
            if (i < pRequest->masterKeys.size())
                line.values[4] = SkuNumber(pRequest->masterKeys[i]);
            if (pRequest->date != 0)
                line.values[5] = COleDateTime(pRequest->date).Format("%Y-%m-%d");
        }
        // Summary-only drops the detail line, but the line is still counted below so that
        // sub-totals stay right.
        if (!m_bSummaryOnly)
            lines.push_back(line);
        ++storeLines;
        // A store's lines end where the next line names another store.
        const bool last = !pRequest || i + 1 >= pRequest->stores.size() || pRequest->stores[i + 1] != store;
        if (last)
            subTotal(store);
    }
    if (m_bShowTotals || m_bSummaryOnly) {
        // The totals: how many stores and master keys the request names.
        Line line{"Totals", {}};
        // These count entries, not distinct values: stores 12, 12, 15 total 3.
        line.values[3] = SkuNumber(pRequest ? static_cast<long>(pRequest->stores.size()) : 0);
        line.values[4] = SkuNumber(pRequest ? static_cast<long>(pRequest->masterKeys.size()) : 0);
        lines.push_back(line);
    }
    // A read-only grid refuses cell changes, so the lock is lifted while filling and set again at
    // the end.
    SetReadOnly(FALSE);
    SetRowCount(static_cast<ROWCOL>(lines.size()));
    SetColCount(kSkuColumns);
    // Row 0 holds the column titles and column 0 the line titles, hence the offsets of one into
    // the arrays.
    for (ROWCOL col = 1; col <= kSkuColumns; ++col)
        SetValueRange(CGXRange(0, col), m_bDisplayFieldName ? kSkuFieldNames[col - 1] : kSkuTitles[col - 1]);
    for (size_t r = 0; r < lines.size(); ++r) {
        const ROWCOL row = static_cast<ROWCOL>(r + 1);
        SetValueRange(CGXRange(row, 0), lines[r].title);
        for (ROWCOL col = 1; col <= kSkuColumns; ++col)
            SetValueRange(CGXRange(row, col), lines[r].values[col - 1]);
    }
    SetColWidth(1, kSkuColumns, 100);
    GetParam()->GetProperties()->SetDisplayVertLines(m_bGridLines);
    GetParam()->GetProperties()->SetDisplayHorzLines(m_bGridLines);
    SetReadOnly(TRUE);
    // The window may not exist yet or any more; only a live one can be repainted.
    if (::IsWindow(GetSafeHwnd()))
        Invalidate();
}
