// CSkuReviewGridView: the item analysis grid, a grid view of the item analysis request that
// the layout's item analysis commands handed over (SetRequestID) and of whether its results
// may be approved there (SetApprovalAllowed). Each view keeps the request it opened on, and
// what a saved view of it holds (grid set, highlight set, saved filter and the five grid
// states), which it takes back from one.
#pragma once

#include "GridViewSets.h"

#include "GXGridView.h"

struct CBookmarkState;

class CSkuReviewGridView : public CGXGridView, public CGridViewSets {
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

    // Saved views: the sets and grid states (CGridViewSets); sub-totals follow each store's
    // lines. The request's lines are no cells: the highlight colours and the filter selects
    // none of them, the view keeps them for the next saved view. A saved view's grid set, highlight set (highlighting on) and saved filter by their ids
    // (an id of 0, or one the configuration manager does not know, keeps the view's) and its
    // five grid states; the lines are shown again.
    void ApplyBookMark(const CBookmarkState* pMark);
    // The request's lines, with the summary lines the states ask for.
    void ShowRequest();

private:
    static CString s_strRequestId;
    static bool s_bApprovalAllowed;
    CString m_strRequestId;
    bool m_bApprovalAllowed = false;
};
