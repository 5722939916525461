#include "SkuReviewGridView.h"

#include "GXRange.h"

IMPLEMENT_DYNCREATE(CSkuReviewGridView, CGXGridView)

CString CSkuReviewGridView::s_strRequestId;
bool CSkuReviewGridView::s_bApprovalAllowed = false;

CSkuReviewGridView::CSkuReviewGridView() = default;
CSkuReviewGridView::~CSkuReviewGridView() = default;

void CSkuReviewGridView::SetRequestID(const CString& requestId) { s_strRequestId = requestId; }

void CSkuReviewGridView::SetApprovalAllowed(bool allowed) { s_bApprovalAllowed = allowed; }

void CSkuReviewGridView::OnInitialUpdate()
{
    m_strRequestId = s_strRequestId;
    m_bApprovalAllowed = s_bApprovalAllowed;
    CGXGridView::OnInitialUpdate();
    SetRowCount(1);
    SetColCount(2);
    SetValueRange(CGXRange(0, 1), "Request");
    SetValueRange(CGXRange(0, 2), "Approval");
    SetValueRange(CGXRange(1, 1), m_strRequestId);
    SetValueRange(CGXRange(1, 2), m_bApprovalAllowed ? "Allowed" : "Not allowed");
    SetColWidth(1, 2, 120);
    SetReadOnly(TRUE);
}
