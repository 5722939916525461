// Dual interfaces across processes. An object of another process answers only IDispatch on
// the bus, so a caller that holds a dual interface and calls its methods by position needs a
// proxy whose methods send each call as the method's dispatch call. An interface is described
// once (its methods' positions, dispatch ids and argument types, and how to make its proxy);
// asked for a described interface, a proxy of another process's object hands out that proxy.
#pragma once

#include "OleVariant.h"

#include <atomic>
#include <functional>
#include <vector>

// One method of the interface's own, by position from 1 (after IDispatch's seven).
struct DualMethod {
    int position;
    DISPID dispid;
    std::vector<VARTYPE> args;  // in order; VT_BSTR and VT_I4
};

struct DualInterfaceDescription {
    IID iid;
    std::vector<DualMethod> methods;
    // The interface's proxy over the dispatch object (which it keeps a reference of), with
    // one reference for the caller.
    std::function<IUnknown*(IDispatch*)> makeProxy;
};

// Describes the interface (again: the later description holds); Revoke forgets it, so that
// its proxies' next requests for it get the plain dispatch proxy again.
void AfxOleRegisterDualInterface(DualInterfaceDescription description);
void AfxOleRevokeDualInterface(REFIID iid);
// The description of the interface; null when it has none.
const DualInterfaceDescription* AfxOleFindDualInterface(REFIID iid);

// Calls the method at the position as its dispatch call with the arguments (converted to the
// described types). A raised exception gives its scode (DISP_E_EXCEPTION without one) and becomes the
// thread's error info (description and source); a method the description lacks gives
// DISP_E_MEMBERNOTFOUND; an argument that does not convert DISP_E_TYPEMISMATCH.
HRESULT AfxOleDualCall(IDispatch* pDispatch, const DualInterfaceDescription& description, int position,
                       std::vector<COleVariant> args);

// The base of a described interface's proxy: IUnknown and IDispatch forwarded to the dispatch
// object; the interface's methods call CallAt with their position.
template <class Interface>
class CDualProxy : public Interface {
public:
    CDualProxy(IDispatch* pDispatch, REFIID iid) : m_pDispatch(pDispatch), m_iid(iid) { m_pDispatch->AddRef(); }
    CDualProxy(const CDualProxy&) = delete;
    CDualProxy& operator=(const CDualProxy&) = delete;

    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        if (!ppv)
            return E_POINTER;
        if (riid == IID_IUnknown || riid == IID_IDispatch || riid == m_iid) {
            *ppv = static_cast<Interface*>(this);
            AddRef();
            return S_OK;
        }
        return m_pDispatch->QueryInterface(riid, ppv);
    }
    ULONG AddRef() override { return ++m_refs; }
    ULONG Release() override
    {
        const ULONG refs = --m_refs;
        if (refs == 0)
            delete this;
        return refs;
    }
    HRESULT GetTypeInfoCount(UINT* pctinfo) override { return m_pDispatch->GetTypeInfoCount(pctinfo); }
    HRESULT GetTypeInfo(UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo) override
    {
        return m_pDispatch->GetTypeInfo(iTInfo, lcid, ppTInfo);
    }
    HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid, DISPID* rgDispId) override
    {
        return m_pDispatch->GetIDsOfNames(riid, rgszNames, cNames, lcid, rgDispId);
    }
    HRESULT Invoke(DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags, DISPPARAMS* pDispParams,
                   VARIANT* pVarResult, EXCEPINFO* pExcepInfo, UINT* puArgErr) override
    {
        return m_pDispatch->Invoke(dispIdMember, riid, lcid, wFlags, pDispParams, pVarResult, pExcepInfo, puArgErr);
    }

protected:
    virtual ~CDualProxy() { m_pDispatch->Release(); }

    HRESULT CallAt(int position, std::vector<COleVariant> args)
    {
        const DualInterfaceDescription* pDescription = AfxOleFindDualInterface(m_iid);
        return pDescription ? AfxOleDualCall(m_pDispatch, *pDescription, position, std::move(args)) : E_NOINTERFACE;
    }

private:
    IDispatch* m_pDispatch;
    IID m_iid;
    std::atomic<ULONG> m_refs{1};
};
