// CSkuReviewGridView: the item analysis grid, a grid view of the item analysis request that
// the layout's item analysis commands handed over (SetRequestID) and of whether its results
// may be approved there (SetApprovalAllowed). Each view keeps the request it opened on.
#pragma once

#include "GXGridView.h"

class CSkuReviewGridView : public CGXGridView {
    DECLARE_DYNCREATE(CSkuReviewGridView)
public:
    CSkuReviewGridView();
    ~CSkuReviewGridView() override;

    // The request and approval switch the next view opens on.
    static void SetRequestID(const CString& requestId);
    static void SetApprovalAllowed(bool allowed);

    const CString& GetRequestID() const { return m_strRequestId; }
    bool IsApprovalAllowed() const { return m_bApprovalAllowed; }

    // Takes the request and shows it: the request id, whether approval is allowed, and the
    // stores and master keys the item analysis server keeps for it.
    void OnInitialUpdate() override;

private:
    static CString s_strRequestId;
    static bool s_bApprovalAllowed;
    CString m_strRequestId;
    bool m_bApprovalAllowed = false;
};
