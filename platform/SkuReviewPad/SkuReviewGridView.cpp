#include "SkuReviewGridView.h"

#include "SkuReviewServer.h"

#include "GXRange.h"

#include <algorithm>
#include <cstdlib>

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

}  // namespace

CSkuReviewGridView::CSkuReviewGridView() = default;
CSkuReviewGridView::~CSkuReviewGridView() = default;

void CSkuReviewGridView::SetRequestID(const CString& requestId) { s_strRequestId = requestId; }

void CSkuReviewGridView::SetApprovalAllowed(bool allowed) { s_bApprovalAllowed = allowed; }

void CSkuReviewGridView::OnInitialUpdate()
{
    m_strRequestId = s_strRequestId;
    m_bApprovalAllowed = s_bApprovalAllowed;
    CGXGridView::OnInitialUpdate();
    // The request as the server keeps it: one line per store and master key it names.
    const SkuReviewRequest* pRequest =
        m_strRequestId.IsEmpty() ? nullptr : CSkuReviewRequests::Find(std::atol(m_strRequestId));
    const size_t lines = pRequest ? std::max<size_t>(1, pRequest->stores.size()) : 1;
    SetRowCount(static_cast<ROWCOL>(lines));
    SetColCount(6);
    const char* const titles[] = {"Request", "Approval", "Kind", "Store", "Master Key", "Date"};
    for (ROWCOL col = 1; col <= 6; ++col)
        SetValueRange(CGXRange(0, col), titles[col - 1]);
    for (ROWCOL row = 1; row <= lines; ++row) {
        SetValueRange(CGXRange(row, 1), m_strRequestId);
        SetValueRange(CGXRange(row, 2), m_bApprovalAllowed ? "Allowed" : "Not allowed");
        if (!pRequest)
            continue;
        const size_t i = row - 1;
        SetValueRange(CGXRange(row, 3), SkuNumber(pRequest->kind));
        if (i < pRequest->stores.size())
            SetValueRange(CGXRange(row, 4), SkuNumber(pRequest->stores[i]));
        if (i < pRequest->masterKeys.size())
            SetValueRange(CGXRange(row, 5), SkuNumber(pRequest->masterKeys[i]));
        if (pRequest->date != 0)
            SetValueRange(CGXRange(row, 6), COleDateTime(pRequest->date).Format("%Y-%m-%d"));
    }
    SetColWidth(1, 6, 100);
    SetReadOnly(TRUE);
}
