// The COM side of CCmdTarget: its IDispatch over the dispatch map, and QueryInterface over
// the interface map.
#include "afxdisp.h"
#include "window/WinApp.h"

#include <QString>

#include <cstring>
#include <exception>
#include <new>

// The IDispatch of an automation-enabled command target. References are the target's.
class COleDispatchImpl : public CCmdTargetDispatchPart, public IDispatch {
public:
    // The pointer is not counted: the target owns this part through m_pDispatchPart, so a counted
    // reference back would keep both alive for good.
    explicit COleDispatchImpl(CCmdTarget* pOwner) : m_pOwner(pOwner) {}

    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        return static_cast<HRESULT>(m_pOwner->InternalQueryInterface(&riid, ppv));
    }
    ULONG AddRef() override { return m_pOwner->ExternalAddRef(); }
    ULONG Release() override { return m_pOwner->ExternalRelease(); }
    // Zero tells the caller that no type information exists, which agrees with GetTypeInfo's
    // E_NOTIMPL.
    HRESULT GetTypeInfoCount(UINT* pctinfo) override
    {
        if (!pctinfo)
            return E_POINTER;
        *pctinfo = 0;
        return S_OK;
    }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo** ppTInfo) override
    {
        if (ppTInfo)
            *ppTInfo = nullptr;
        return E_NOTIMPL;
    }
    HRESULT GetIDsOfNames(REFIID, LPOLESTR* rgszNames, UINT cNames, LCID, DISPID* rgDispId) override;
    HRESULT Invoke(DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags, DISPPARAMS* pDispParams,
                   VARIANT* pVarResult, EXCEPINFO* pExcepInfo, UINT* puArgErr) override;

    CCmdTarget* Owner() const { return m_pOwner; }

    // The entry of a dispatch id: its place in its map (1-based) in the low word and the
    // number of maps below the target's own in the high word, unless the entry names one.
    static const AFX_DISPMAP_ENTRY* FindEntry(const AFX_DISPMAP* map, DISPID dispid)
    {
        // Level 0 is the target's own map and each step to a base map adds one. The first match
        // wins, so an entry of a derived class hides a base entry with the same id.
        for (long level = 0; map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr, ++level) {
            // The place restarts in each map and also counts entries that name their own id, so it
            // must advance exactly as in GetIDsOfNames.
            long index = 0;
            for (const AFX_DISPMAP_ENTRY* e = map->lpEntries; e && e->lpszName; ++e, ++index)
                if (DispIdOf(e, level, index) == dispid)
                    return e;
        }
        return nullptr;
    }
    static DISPID DispIdOf(const AFX_DISPMAP_ENTRY* e, long level, long index)
    {
        // An lDispID of -1 asks for an id made from the place. The third entry (index 2) of the
        // first base map (level 1) gets (1 << 16) | 3 = 65539. Adding 1 keeps 0, which is
        // DISPID_VALUE, from being made this way. Moving or inserting entries in a map therefore
        // changes the ids of those after them.
        return e->lDispID != -1 ? e->lDispID : static_cast<DISPID>((level << 16) | (index + 1));
    }

private:
    CCmdTarget* m_pOwner;
};

HRESULT COleDispatchImpl::GetIDsOfNames(REFIID, LPOLESTR* rgszNames, UINT cNames, LCID, DISPID* rgDispId)
{
    if (!rgszNames || !rgDispId || cNames == 0)
        return E_INVALIDARG;
    HRESULT hr = S_OK;
    // Every slot starts as unknown, so argument names report DISPID_UNKNOWN without further work,
    // and slot 0 doubles as the "not found yet" flag of the loop below.
    for (UINT i = 0; i < cNames; ++i)
        rgDispId[i] = DISPID_UNKNOWN;
    // Only the member's name is looked up; argument names are not known.
    QString wanted = QString::fromUtf16(rgszNames[0]);
    long level = 0;
    for (const AFX_DISPMAP* map = m_pOwner->GetDispatchMap(); map && rgDispId[0] == DISPID_UNKNOWN;
         map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr, ++level) {
        long index = 0;
        for (const AFX_DISPMAP_ENTRY* e = map->lpEntries; e && e->lpszName; ++e, ++index) {
            if (QString::fromUtf8(e->lpszName).compare(wanted, Qt::CaseInsensitive) == 0) {
                rgDispId[0] = DispIdOf(e, level, index);
                // This leaves only the inner loop; the outer one ends because slot 0 now holds an
                // id. A name in a derived map thus wins over the same name in a base map.
                break;
            }
        }
    }
    // With argument names in the request the result is a failure even if the member was found; its
    // id is still in rgDispId[0].
    if (rgDispId[0] == DISPID_UNKNOWN || cNames > 1)
        hr = DISP_E_UNKNOWNNAME;
    return hr;
}

namespace {

// Fills the caller's record from either an application code or an SCODE, never both: a nonzero
// wCode forces scode to 0, and with both zero scode becomes E_FAIL. The two strings are newly
// allocated and pass to the caller, who frees them.
void FillExcepInfo(EXCEPINFO* pInfo, WORD wCode, SCODE scode, const CString& source, const CString& description,
                   DWORD helpContext)
{
    if (!pInfo)
        return;
    // This overwrites without freeing, so strings already in the record are not released. It also
    // leaves pfnDeferredFillIn null: the texts are complete at once.
    std::memset(pInfo, 0, sizeof *pInfo);
    pInfo->wCode = wCode;
    pInfo->scode = wCode ? 0 : (scode ? scode : E_FAIL);
    pInfo->bstrSource = AfxAllocBstr(source);
    pInfo->bstrDescription = AfxAllocBstr(description);
    pInfo->dwHelpContext = helpContext;
}

}  // namespace

// Finds the map entry and lets its pfn check the flags, unpack the arguments and call the member.
// C++ exceptions end here, since they must not cross the COM boundary: each becomes
// DISP_E_EXCEPTION with its details in pExcepInfo.
HRESULT COleDispatchImpl::Invoke(DISPID dispIdMember, REFIID, LCID, WORD wFlags, DISPPARAMS* pDispParams,
                                 VARIANT* pVarResult, EXCEPINFO* pExcepInfo, UINT* puArgErr)
{
    const AFX_DISPMAP_ENTRY* entry = FindEntry(m_pOwner->GetDispatchMap(), dispIdMember);
    if (!entry)
        return DISP_E_MEMBERNOTFOUND;
    // An absent parameter block becomes an empty one, because CheckMethodCall and
    // CheckPropertyCall read its counts without testing the pointer.
    DISPPARAMS none = {nullptr, nullptr, 0, 0};
    if (!pDispParams)
        pDispParams = &none;
    // The caller may pass uninitialised memory, so it is initialised, not cleared. The StoreResult
    // functions call VariantClear on it later and depend on this.
    if (pVarResult)
        VariantInit(pVarResult);
    // The object stays alive for the call, even when the call releases it.
    m_pOwner->InternalAddRef();
    HRESULT hr;
    CString source = AfxGetAppName();
    try {
        hr = entry->pfn(m_pOwner, entry, wFlags, pDispParams, pVarResult, puArgErr);
    } catch (COleDispatchException* e) {
        // This handler stands before the CException one because COleDispatchException derives from
        // it and would otherwise lose its code, source and help context. The texts are copied
        // before Delete destroys the exception.
        FillExcepInfo(pExcepInfo, e->m_wCode, e->m_scError, e->m_strSource.IsEmpty() ? source : e->m_strSource,
                      e->m_strDescription, e->m_dwHelpContext);
        e->Delete();
        hr = DISP_E_EXCEPTION;
    } catch (CException* e) {
        FillExcepInfo(pExcepInfo, 0, COleException::Process(e), source, e->GetErrorText(), 0);
        e->Delete();
        hr = DISP_E_EXCEPTION;
    } catch (const std::bad_alloc&) {
        FillExcepInfo(pExcepInfo, 0, E_OUTOFMEMORY, source, "Out of memory.", 0);
        hr = DISP_E_EXCEPTION;
    } catch (const std::exception& e) {
        // A library under the method failed: the caller gets an automation error with its
        // text, and this program goes on serving.
        FillExcepInfo(pExcepInfo, 0, E_UNEXPECTED, source, CString("Unexpected error: ") + e.what(), 0);
        hr = DISP_E_EXCEPTION;
    } catch (...) {
        FillExcepInfo(pExcepInfo, 0, E_UNEXPECTED, source, "Unexpected error.", 0);
        hr = DISP_E_EXCEPTION;
    }
    // Normal return and every handler above meet here, so the reference is given back once. It may
    // be the last one, which is why only the local hr is used afterwards.
    m_pOwner->InternalRelease();
    return hr;
}

// Until this has run, GetIDispatch returns null and the target does not answer for IDispatch
// through its dispatch part. A second call keeps the existing part, so pointers already handed out
// stay valid.
void CCmdTarget::EnableAutomation()
{
    if (!m_pDispatchPart)
        m_pDispatchPart = std::make_unique<COleDispatchImpl>(this);
}

IDispatch* CCmdTarget::GetIDispatch(BOOL bAddRef)
{
    auto* part = static_cast<COleDispatchImpl*>(m_pDispatchPart.get());
    if (!part)
        return nullptr;
    if (bAddRef)
        InternalAddRef();
    return part;
}

CCmdTarget* PASCAL CCmdTarget::FromIDispatch(IDispatch* lpDispatch)
{
    // The cast fails for an IDispatch that is not one of these parts, such as another process's
    // proxy, and for null; both give null. No reference is added to the target returned.
    auto* part = dynamic_cast<COleDispatchImpl*>(lpDispatch);
    return part ? part->Owner() : nullptr;
}

// Looks for the interface first in the dispatch part, then in the interface maps from the derived
// class to its bases. The HRESULT travels as a DWORD, and COleDispatchImpl::QueryInterface casts
// it back.
DWORD CCmdTarget::InternalQueryInterface(const void* piid, void** ppvObj)
{
    if (!ppvObj)
        return static_cast<DWORD>(E_POINTER);
    *ppvObj = nullptr;
    const IID& iid = *static_cast<const IID*>(piid);
    IUnknown* part = nullptr;
    // The dispatch part also answers for IUnknown, so an automation-enabled target gives the same
    // IUnknown pointer on every request, whatever its interface maps hold.
    if (m_pDispatchPart && (iid == IID_IUnknown || iid == IID_IDispatch))
        part = GetIDispatch(FALSE);
    for (const AFX_INTERFACEMAP* map = GetInterfaceMap(); map && !part;
         map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_INTERFACEMAP_ENTRY* e = map->pEntry; e && e->piid; ++e) {
            if (*static_cast<const IID*>(e->piid) == iid) {
                part = e->pfnGetPart(this);
                break;
            }
        }
    }
    if (!part)
        return static_cast<DWORD>(E_NOINTERFACE);
    // One reference is counted here for either way of finding the part; GetIDispatch(FALSE) above
    // took none.
    InternalAddRef();
    *ppvObj = part;
    return S_OK;
}

namespace afxdisp {

HRESULT CoerceArg(const VARIANT& arg, VARTYPE vt, VARIANT& to)
{
    // The target must already be a valid variant, since its old contents are released first. The
    // argument itself stays unchanged.
    VariantClear(&to);
    return VariantChangeType(&to, &arg, 0, vt);
}

HRESULT CheckMethodCall(WORD wFlags, DISPPARAMS* p, std::size_t arity)
{
    // A property-get flag is accepted as well, because automation clients may send it, alone or
    // with the method flag, when they use a call's result.
    if (!(wFlags & (DISPATCH_METHOD | DISPATCH_PROPERTYGET)))
        return DISP_E_MEMBERNOTFOUND;
    if (p->cNamedArgs)
        return DISP_E_NONAMEDARGS;
    // The count must match exactly, so there are no optional arguments: a method of arity 2 called
    // with one argument fails here.
    if (p->cArgs != arity)
        return DISP_E_BADPARAMCOUNT;
    return S_OK;
}

HRESULT CheckPropertyCall(WORD wFlags, DISPPARAMS* p, bool& bPut)
{
    // The direction is set before any check can fail, and a put flag wins if get and put flags
    // come together.
    bPut = (wFlags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0;
    if (bPut) {
        if (p->cArgs != 1)
            return DISP_E_BADPARAMCOUNT;
        // A put carries its new value as the single argument, named DISPID_PROPERTYPUT. The count
        // is tested first, so the array is read only when it has an element.
        if (p->cNamedArgs != 1 || p->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT)
            return DISP_E_PARAMNOTFOUND;
        return S_OK;
    }
    if (!(wFlags & (DISPATCH_PROPERTYGET | DISPATCH_METHOD)))
        return DISP_E_MEMBERNOTFOUND;
    if (p->cNamedArgs)
        return DISP_E_NONAMEDARGS;
    return p->cArgs == 0 ? S_OK : DISP_E_BADPARAMCOUNT;
}

// The long carries one of three kinds, chosen by vt; any type other than VT_ERROR and VT_BOOL is
// stored as VT_I4. For VT_BOOL a value of 5 becomes VARIANT_TRUE, which is -1.
void StoreResult(VARIANT* pResult, VARTYPE vt, long value)
{
    if (!pResult)
        return;
    VariantClear(pResult);
    if (vt == VT_ERROR) {
        pResult->vt = VT_ERROR;
        pResult->scode = static_cast<SCODE>(value);
    } else if (vt == VT_BOOL) {
        pResult->vt = VT_BOOL;
        pResult->boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
    } else {
        pResult->vt = VT_I4;
        pResult->lVal = value;
    }
}

void StoreResult(VARIANT* pResult, short value)
{
    if (!pResult)
        return;
    VariantClear(pResult);
    pResult->vt = VT_I2;
    pResult->iVal = value;
}

void StoreBoolResult(VARIANT* pResult, BOOL value)
{
    if (!pResult)
        return;
    VariantClear(pResult);
    pResult->vt = VT_BOOL;
    pResult->boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
}

// Takes ownership of the string: it moves into the result, or is freed when the caller wants none.
// The CString overload relies on this for the copy it allocates.
void StoreResult(VARIANT* pResult, BSTR value)
{
    if (!pResult) {
        SysFreeString(value);
        return;
    }
    VariantClear(pResult);
    pResult->vt = VT_BSTR;
    pResult->bstrVal = value;
}

void StoreResult(VARIANT* pResult, const CString& value) { StoreResult(pResult, AfxAllocBstr(value)); }

// Takes over the caller's reference, so no AddRef is made; without a result variant the reference
// is released. A null object is stored as VT_DISPATCH holding null.
void StoreResult(VARIANT* pResult, IDispatch* value)
{
    if (!pResult) {
        if (value)
            value->Release();
        return;
    }
    VariantClear(pResult);
    pResult->vt = VT_DISPATCH;
    pResult->pdispVal = value;
}

void StoreResult(VARIANT* pResult, VARIANT& value)
{
    if (!pResult) {
        VariantClear(&value);
        return;
    }
    VariantClear(pResult);
    *pResult = value;
    // The contents were moved bit by bit, so the source is reset without clearing; otherwise both
    // variants would free the same string or object.
    VariantInit(&value);
}

}  // namespace afxdisp
