// The maker's item analysis server (SkuReview) and item approval object, as the programs that
// create them by class id see them: a dual item analysis interface whose methods each return
// an HRESULT and a long through an out-parameter, and the approval interface. Both objects
// are served in the process once RegisterSkuReviewServers has run; every request the item
// analysis server takes is kept (CSkuReviewRequests) for the item analysis grid to show.
#pragma once

#include "ComBase.h"
#include "Variant.h"

#include "afx.h"
#include "core/OleDateTime.h"

#include <vector>

class CDatabase;

// {8748EECF-6A10-11D3-8017-005004D882DB}
inline constexpr CLSID CLSID_SkuReview = {0x8748EECF, 0x6A10, 0x11D3, {0x80, 0x17, 0x00, 0x50, 0x04, 0xD8, 0x82, 0xDB}};
// {8748EECE-6A10-11D3-8017-005004D882DB}
inline constexpr IID IID_ISkuReview = {0x8748EECE, 0x6A10, 0x11D3, {0x80, 0x17, 0x00, 0x50, 0x04, 0xD8, 0x82, 0xDB}};
// {8748EEBC-6A10-11D3-8017-005004D882DB}
inline constexpr CLSID CLSID_ItemApproval = {0x8748EEBC, 0x6A10, 0x11D3, {0x80, 0x17, 0x00, 0x50, 0x04, 0xD8, 0x82, 0xDB}};
// {8748EEBB-6A10-11D3-8017-005004D882DB}
inline constexpr IID IID_IItemApproval = {0x8748EEBB, 0x6A10, 0x11D3, {0x80, 0x17, 0x00, 0x50, 0x04, 0xD8, 0x82, 0xDB}};

// The item analysis interface, in the order of its methods after IDispatch's.
struct ISkuReview : IDispatch {
    // 1: a request for a store's items at a location level, as of the date; its id.
    virtual HRESULT CreateStoreRequest(DATE date, long level, long storeId, long* pRequestId) = 0;
    // 2: the store's or location's item approval; 1 when it was recorded.
    virtual HRESULT ApproveStore(long locationId, long* pResult) = 0;
    // 3: a request for one assignment (its planned set date, store and master key); its id.
    virtual HRESULT CreateAssignmentRequest(DATE plannedSet, long storeId, long masterKey, long* pRequestId) = 0;
    // 4: a new batch of assignments; its handle.
    virtual HRESULT BeginBatch(long* pBatch) = 0;
    // 5: an assignment added to an open batch with the request kind; 1 when added.
    virtual HRESULT AddToBatch(long batch, long storeId, long masterKey, long kind, long* pResult) = 0;
    // 6: the batch becomes one request (its assignments, the kind of the first); its id.
    virtual HRESULT SubmitBatch(long batch, long* pRequestId) = 0;
    // 7 to 11: what a request holds.
    virtual HRESULT GetRequestKind(long requestId, long* pKind) = 0;
    virtual HRESULT GetRequestCount(long requestId, long* pCount) = 0;
    virtual HRESULT GetRequestStore(long requestId, long index, long* pStoreId) = 0;
    virtual HRESULT GetRequestMasterKey(long requestId, long index, long* pMasterKey) = 0;
    virtual HRESULT GetRequestLevel(long requestId, long* pLevel) = 0;
    // 12: a request for one planogram section's items; its id.
    virtual HRESULT CreateSectionRequest(long sectionId, long* pRequestId) = 0;
};

// The item approval interface, in the order of its methods after IUnknown's.
struct IItemApproval : IUnknown {
    // 1, 2: another id for a store or a section, looked up on the database (the id itself
    // when it has no other).
    virtual HRESULT MapStoreId(long storeId, CDatabase* pDb, long* pMapped) = 0;
    virtual HRESULT MapSectionId(long sectionId, CDatabase* pDb, long* pMapped) = 0;
    // 3: how many approvals were handed over.
    virtual HRESULT GetApprovalCount(long* pCount) = 0;
    // 4: the items of the store are approved with the assignment about to be approved.
    virtual HRESULT ApproveStoreItems(long storeId, CDatabase* pDb, long* pResult) = 0;
};

// One request the item analysis server took.
struct SkuReviewRequest {
    long id = 0;
    // 1 a store, 2 a section, 3 assignments of several stores, 7 several of one store, 0 one.
    long kind = 0;
    long level = 0;          // the location level of a store request
    long locationId = 0;     // the store or section of a store or section request
    DATE date = 0;           // the date given with it (0 when none)
    std::vector<long> stores;
    std::vector<long> masterKeys;
};

// The requests of this process, by id from 1 on.
class CSkuReviewRequests {
public:
    static const SkuReviewRequest* Find(long id);
    static long Add(SkuReviewRequest request);
    // Forgets every request and batch (tests start clean).
    static void Clear();
};

// What the item approval object was handed, in order.
struct ItemApprovalCall {
    long storeId;
    CDatabase* pDb;
};
const std::vector<ItemApprovalCall>& ItemApprovalCalls();
void ClearItemApprovalCalls();

// Offers both classes to CoCreateInstance in this process; undone by the revoke (a program
// without the servers then finds none).
void RegisterSkuReviewServers();
void RevokeSkuReviewServers();
