/*
 * Serves two COM classes inside the process, one that creates and reads review requests and one
 * that records item approvals. Their objects hold no data of their own: requests, open batches and
 * approvals sit in one static ServerState, whose mutex is taken wherever these change. A create
 * method or SubmitBatch builds a SkuReviewRequest, CSkuReviewRequests::Add files it under a new
 * id, and the GetRequest methods look it up by that id. RegisterSkuReviewServers must run before
 * COM can create the objects through these factories, and RevokeSkuReviewServers withdraws them.
 * Nothing is written to disk, so the state ends with the process.
 */
#include "SkuReviewServer.h"

#include "ComRuntime.h"

#include "afxdb.h"

#include <atomic>
#include <type_traits>
#include <map>
#include <mutex>

namespace {

struct ServerState {
    // Not recursive: code that holds it must not call Add, Find or Clear, which lock it
    // themselves.
    std::mutex mutex;
    std::map<long, SkuReviewRequest> requests;
    long nextRequest = 1;
    // Open batches: their assignments, kind of the first.
    std::map<long, SkuReviewRequest> batches;
    long nextBatch = 1;
    std::vector<ItemApprovalCall> approvals;
    // For both cookies, 0 means that the class is not registered.
    DWORD reviewCookie = 0;
    DWORD approvalCookie = 0;
};

// The state is built on first use, and the language runs that initialisation once even when
// several threads arrive together.
ServerState& State()
{
    static ServerState state;
    return state;
}

HRESULT Out(long* p, long value)
{
    if (!p)
        return E_POINTER;
    *p = value;
    return S_OK;
}

// A reference-counted COM object of one interface beside IUnknown (and IDispatch for a dual
// one, whose automation side this server does not offer: it is called by position).
template <class Interface, const IID& iid>
class CRefObject : public Interface {
public:
    // Virtual because Release deletes through this base class, and the derived object's destructor
    // has to run.
    virtual ~CRefObject() = default;
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        if (!ppv)
            return E_POINTER;
        // IDispatch is granted only when the interface derives from it, so a class factory answers
        // E_NOINTERFACE to that request.
        if (riid == IID_IUnknown || riid == iid || (std::is_base_of_v<IDispatch, Interface> && riid == IID_IDispatch)) {
            *ppv = static_cast<Interface*>(this);
            // The pointer handed out carries a reference of its own, which the caller releases.
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++m_refs; }
    ULONG Release() override
    {
        // The count is copied to a local because m_refs no longer exists once the object has
        // deleted itself.
        const ULONG left = --m_refs;
        if (left == 0)
            delete this;
        return left;
    }

private:
    // A new object starts with one reference, owned by whoever called new, who must Release it
    // after passing the object on.
    std::atomic<ULONG> m_refs{1};
};

class CSkuReviewObject final : public CRefObject<ISkuReview, IID_ISkuReview> {
public:
    HRESULT GetTypeInfoCount(UINT* pctinfo) override
    {
        if (pctinfo)
            *pctinfo = 0;
        return S_OK;
    }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override { return E_NOTIMPL; }

    // Files a request of kind 1 with one store and no master keys, so its count is 1 while
    // GetRequestMasterKey refuses every index.
    HRESULT CreateStoreRequest(DATE date, long level, long storeId, long* pRequestId) override
    {
        SkuReviewRequest request;
        request.kind = 1;
        request.level = level;
        request.locationId = storeId;
        request.date = date;
        request.stores = {storeId};
        return Out(pRequestId, CSkuReviewRequests::Add(std::move(request)));
    }
    HRESULT ApproveStore(long locationId, long* pResult) override
    {
        ServerState& s = State();
        std::lock_guard lock(s.mutex);
        // Goes into the same list as the approvals of CItemApprovalObject, with a null database
        // because none is passed here.
        s.approvals.push_back({locationId, nullptr});
        return Out(pResult, 1);
    }
    HRESULT CreateAssignmentRequest(DATE plannedSet, long storeId, long masterKey, long* pRequestId) override
    {
        if (storeId <= 0 || masterKey <= 0)
            return E_INVALIDARG;
        SkuReviewRequest request;
        request.kind = 0;
        request.date = plannedSet;
        request.stores = {storeId};
        request.masterKeys = {masterKey};
        return Out(pRequestId, CSkuReviewRequests::Add(std::move(request)));
    }
    HRESULT BeginBatch(long* pBatch) override
    {
        ServerState& s = State();
        std::lock_guard lock(s.mutex);
        // Batches are numbered apart from requests, so batch 1 and request 1 can both exist;
        // SubmitBatch returns a request id.
        const long batch = s.nextBatch++;
        s.batches[batch] = SkuReviewRequest{};
        return Out(pBatch, batch);
    }
    HRESULT AddToBatch(long batch, long storeId, long masterKey, long kind, long* pResult) override
    {
        ServerState& s = State();
        std::lock_guard lock(s.mutex);
        auto it = s.batches.find(batch);
        if (it == s.batches.end() || storeId <= 0 || masterKey <= 0)
            return E_INVALIDARG;
        // The first assignment sets the kind and later ones are ignored: kinds 0 and then 3 leave
        // the batch at 0.
        if (it->second.masterKeys.empty())
            it->second.kind = kind;
        // Both lists grow together, so the same index gives the store and the master key of one
        // assignment.
        it->second.stores.push_back(storeId);
        it->second.masterKeys.push_back(masterKey);
        return Out(pResult, 1);
    }
    // Turns a batch into a request and closes it, so submitting the same batch again gives
    // E_INVALIDARG. An empty batch is refused too but stays open for more assignments.
    HRESULT SubmitBatch(long batch, long* pRequestId) override
    {
        SkuReviewRequest request;
        {
            // This block ends the lock before Add is called; Add takes the same mutex and would
            // deadlock otherwise.
            ServerState& s = State();
            std::lock_guard lock(s.mutex);
            auto it = s.batches.find(batch);
            if (it == s.batches.end() || it->second.masterKeys.empty())
                return E_INVALIDARG;
            request = std::move(it->second);
            s.batches.erase(it);
        }
        return Out(pRequestId, CSkuReviewRequests::Add(std::move(request)));
    }
    HRESULT GetRequestKind(long requestId, long* pKind) override
    {
        const SkuReviewRequest* p = CSkuReviewRequests::Find(requestId);
        return p ? Out(pKind, p->kind) : E_INVALIDARG;
    }
    HRESULT GetRequestCount(long requestId, long* pCount) override
    {
        const SkuReviewRequest* p = CSkuReviewRequests::Find(requestId);
        // Counts stores, so a section request, which has none, reports 0.
        return p ? Out(pCount, static_cast<long>(p->stores.size())) : E_INVALIDARG;
    }
    HRESULT GetRequestStore(long requestId, long index, long* pStoreId) override
    {
        const SkuReviewRequest* p = CSkuReviewRequests::Find(requestId);
        // Indexes run from 0 to the count less 1, and negative ones are refused before the
        // conversion to an unsigned type.
        if (!p || index < 0 || static_cast<size_t>(index) >= p->stores.size())
            return E_INVALIDARG;
        return Out(pStoreId, p->stores[static_cast<size_t>(index)]);
    }
    HRESULT GetRequestMasterKey(long requestId, long index, long* pMasterKey) override
    {
        const SkuReviewRequest* p = CSkuReviewRequests::Find(requestId);
        if (!p || index < 0 || static_cast<size_t>(index) >= p->masterKeys.size())
            return E_INVALIDARG;
        return Out(pMasterKey, p->masterKeys[static_cast<size_t>(index)]);
    }
    HRESULT GetRequestLevel(long requestId, long* pLevel) override
    {
        const SkuReviewRequest* p = CSkuReviewRequests::Find(requestId);
        return p ? Out(pLevel, p->level) : E_INVALIDARG;
    }
    // Keeps the section id as the location and lists no stores or master keys; the kind and level
    // are fixed.
    HRESULT CreateSectionRequest(long sectionId, long* pRequestId) override
    {
        SkuReviewRequest request;
        request.kind = 2;
        request.level = 7;
        request.locationId = sectionId;
        return Out(pRequestId, CSkuReviewRequests::Add(std::move(request)));
    }
};

class CItemApprovalObject final : public CRefObject<IItemApproval, IID_IItemApproval> {
public:
    // Both Map methods return the id unchanged and do not use the database.
    HRESULT MapStoreId(long storeId, CDatabase*, long* pMapped) override { return Out(pMapped, storeId); }
    HRESULT MapSectionId(long sectionId, CDatabase*, long* pMapped) override { return Out(pMapped, sectionId); }
    HRESULT GetApprovalCount(long* pCount) override
    {
        ServerState& s = State();
        std::lock_guard lock(s.mutex);
        return Out(pCount, static_cast<long>(s.approvals.size()));
    }
    // Records the call whatever the connection is like. The result is 1 only for an open database,
    // and 0 for a null or closed one still comes with S_OK.
    HRESULT ApproveStoreItems(long storeId, CDatabase* pDb, long* pResult) override
    {
        ServerState& s = State();
        std::lock_guard lock(s.mutex);
        s.approvals.push_back({storeId, pDb});
        return Out(pResult, pDb && pDb->IsOpen() ? 1 : 0);
    }
};

template <class Object>
class CFactory final : public CRefObject<IClassFactory, IID_IClassFactory> {
public:
    HRESULT CreateInstance(IUnknown* pOuter, REFIID riid, void** ppv) override
    {
        if (pOuter)
            return CLASS_E_NOAGGREGATION;
        // The object starts at one reference and a successful QueryInterface makes it two, so the
        // Release leaves the caller's one. If the interface is refused, the same Release deletes
        // the object.
        auto* pObject = new Object;
        const HRESULT hr = pObject->QueryInterface(riid, ppv);
        pObject->Release();
        return hr;
    }
    HRESULT LockServer(BOOL) override { return S_OK; }
};

template <class Object>
void Offer(REFCLSID clsid, DWORD& cookie)
{
    // A cookie that is already set makes a repeated registration do nothing.
    if (cookie)
        return;
    auto* pFactory = new CFactory<Object>;
    // COM takes its own reference to the factory, so the Release that follows leaves it alive
    // until the class is revoked.
    CoRegisterClassObject(clsid, pFactory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie);
    pFactory->Release();
}

}  // namespace

// Returns null for an unknown id. A std::map does not move its elements when others are added, so
// the pointer stays good until Clear removes the request.
const SkuReviewRequest* CSkuReviewRequests::Find(long id)
{
    ServerState& s = State();
    std::lock_guard lock(s.mutex);
    auto it = s.requests.find(id);
    return it == s.requests.end() ? nullptr : &it->second;
}

long CSkuReviewRequests::Add(SkuReviewRequest request)
{
    ServerState& s = State();
    std::lock_guard lock(s.mutex);
    // Replaces any id the caller had set, then copies it out before the request is moved into the
    // map.
    request.id = s.nextRequest++;
    const long id = request.id;
    s.requests[id] = std::move(request);
    return id;
}

// Restarts both numberings at 1, so an id handed out earlier may later name another request.
// Approvals are kept; ClearItemApprovalCalls empties those.
void CSkuReviewRequests::Clear()
{
    ServerState& s = State();
    std::lock_guard lock(s.mutex);
    s.requests.clear();
    s.batches.clear();
    s.nextRequest = 1;
    s.nextBatch = 1;
}

// Returns the live list and not a copy, so later approvals and ClearItemApprovalCalls show through
// the reference.
const std::vector<ItemApprovalCall>& ItemApprovalCalls() { return State().approvals; }

void ClearItemApprovalCalls()
{
    ServerState& s = State();
    std::lock_guard lock(s.mutex);
    s.approvals.clear();
}

void RegisterSkuReviewServers()
{
    ServerState& s = State();
    Offer<CSkuReviewObject>(CLSID_SkuReview, s.reviewCookie);
    Offer<CItemApprovalObject>(CLSID_ItemApproval, s.approvalCookie);
}

void RevokeSkuReviewServers()
{
    ServerState& s = State();
    // Setting each cookie back to 0 is what lets RegisterSkuReviewServers offer the class again; a
    // class that is not registered is passed over.
    for (DWORD* pCookie : {&s.reviewCookie, &s.approvalCookie}) {
        if (*pCookie)
            CoRevokeClassObject(*pCookie);
        *pCookie = 0;
    }
}
