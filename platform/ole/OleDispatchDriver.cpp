/*
 * Calls automation objects from C++: a list of type bytes and matching variable arguments become a
 * DISPPARAMS for IDispatch::Invoke, and the result is converted to the type the caller asked for.
 * InvokeHelper, SetProperty, GetProperty and _com_dispatch_method all end in InvokeHelperV, which
 * builds the arguments, makes the call, copies by-reference values back and stores the return
 * value. Failures leave it as exceptions; _com_dispatch_method turns OLE exceptions into an
 * HRESULT and error info. A driver holds one dispatch pointer, and m_bAutoRelease says whether it
 * releases it.
 */
#include "OleDispatchDriver.h"

#include "OleVariant.h"

#include <cstring>
#include <vector>

namespace {

// The arguments of a call built from the parameter types and the variable arguments;
// by-reference arguments keep pointers to the caller's values.
struct CallArgs {
    std::vector<VARIANT> args;   // in call order
    std::vector<VARIANT> boxes;  // the values behind VTS_PI2, VTS_PI4, VTS_PR8, VTS_PBOOL
    // By-reference arguments are skipped because they point to the caller's variants or to the
    // boxes, which InvokeHelperV clears after copying them back.
    ~CallArgs()
    {
        for (VARIANT& v : args)
            if (!(v.vt & VT_BYREF))
                VariantClear(&v);
    }
};

// Reads one type byte per argument up to the zero byte. By-reference types are marked with 0x40,
// since VT_BYREF (0x4000) does not fit in a byte. Each byte decides how the next variable argument
// is read, so the list must match what the caller passed in order and type.
HRESULT BuildArgs(const BYTE* pbParamInfo, va_list argList, CallArgs& call)
{
    // A null list means no arguments, as GetProperty uses it.
    std::size_t count = pbParamInfo ? std::strlen(reinterpret_cast<const char*>(pbParamInfo)) : 0;
    call.args.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        VARIANT v;
        VariantInit(&v);
        switch (pbParamInfo[i]) {
        case VT_I2:
            v.vt = VT_I2;
            // A short passed through variable arguments arrives as an int, so it is read as one
            // and narrowed.
            v.iVal = static_cast<SHORT>(va_arg(argList, int));
            break;
        case VT_I4:
            v.vt = VT_I4;
            v.lVal = va_arg(argList, long);
            break;
        case VT_R8:
            v.vt = VT_R8;
            v.dblVal = va_arg(argList, double);
            break;
        case VT_ERROR:
            v.vt = VT_ERROR;
            v.scode = static_cast<SCODE>(va_arg(argList, long));
            break;
        case VT_BOOL:
            v.vt = VT_BOOL;
            v.boolVal = va_arg(argList, int) ? VARIANT_TRUE : VARIANT_FALSE;
            break;
        case VT_BSTR:
            v.vt = VT_BSTR;
            // The variant gets its own copy of the text, which the CallArgs destructor frees.
            v.bstrVal = AfxAllocBstr(va_arg(argList, LPCTSTR));
            break;
        case VT_DISPATCH:
            v.vt = VT_DISPATCH;
            v.pdispVal = va_arg(argList, LPDISPATCH);
            // Balances the release that the destructor's VariantClear makes; the caller keeps its
            // own reference.
            if (v.pdispVal)
                v.pdispVal->AddRef();
            break;
        case VT_VARIANT: {
            const VARIANT* p = va_arg(argList, const VARIANT*);
            // A null pointer leaves the argument VT_EMPTY.
            if (p && FAILED(VariantCopy(&v, p)))
                return E_OUTOFMEMORY;
            break;
        }
        case 0x40 | VT_VARIANT:
            // The caller's own variant is passed, so the server writes straight into it and no box
            // or copying back is needed.
            v.vt = VT_BYREF | VT_VARIANT;
            v.pvarVal = va_arg(argList, VARIANT*);
            break;
        case 0x40 | VT_I2:
        case 0x40 | VT_I4:
        case 0x40 | VT_R8:
        case 0x40 | VT_BOOL:
        case 0x40 | VT_BSTR: {
            // Sent as a by-reference variant holding the value; copied back after the call.
            void* p = va_arg(argList, void*);
            VARIANT box;
            VariantInit(&box);
            // Removing the mark gives the plain type: 0x42 becomes 2, VT_I2.
            VARTYPE vt = static_cast<VARTYPE>(pbParamInfo[i] & ~0x40);
            box.vt = vt;
            // The present value is read and sent along, so the caller's variable must be
            // initialised even when it only receives a value. A string is copied, which lets the
            // box own its text.
            if (vt == VT_I2)
                box.iVal = *static_cast<short*>(p);
            else if (vt == VT_I4)
                box.lVal = *static_cast<long*>(p);
            else if (vt == VT_R8)
                box.dblVal = *static_cast<double*>(p);
            else if (vt == VT_BOOL)
                box.boolVal = *static_cast<BOOL*>(p) ? VARIANT_TRUE : VARIANT_FALSE;
            else
                box.bstrVal = *static_cast<BSTR*>(p) ? SysAllocString(*static_cast<BSTR*>(p)) : nullptr;
            // Parks the type in a reserved field until InvokeHelperV reads it and sets the field
            // back to 0. It needs the original type because the server may put another one in the
            // box.
            box.wReserved1 = static_cast<WORD>(vt);
            call.boxes.push_back(box);
            v.vt = VT_BYREF | VT_VARIANT;
            v.byref = p;   // replaced once the boxes stop moving
            break;
        }
        default:
            return DISP_E_BADVARTYPE;
        }
        call.args.push_back(v);
    }
    return S_OK;
}

// Converts the result to vtRet and writes it through pvRet, which must point to the matching C++
// type. The result's contents are used up on every path: moved to the caller or cleared.
void StoreReturn(VARTYPE vtRet, void* pvRet, VARIANT& result)
{
    if (!pvRet || vtRet == VT_EMPTY) {
        VariantClear(&result);
        return;
    }
    if (vtRet == VT_VARIANT) {
        *static_cast<VARIANT*>(pvRet) = result;
        // The caller's variant now owns the contents, so the local one is reset without freeing
        // them.
        VariantInit(&result);
        return;
    }
    // The conversion works in place: a server that returns VT_I2 7 where VT_I4 was asked for gives
    // lVal 7.
    HRESULT hr = VariantChangeType(&result, &result, 0, vtRet);
    if (FAILED(hr)) {
        // A plain VARIANT has no destructor, so it must be cleared before the throw.
        VariantClear(&result);
        AfxThrowOleException(hr);
    }
    switch (vtRet) {
    case VT_I2:
        *static_cast<short*>(pvRet) = result.iVal;
        break;
    case VT_I4:
        *static_cast<long*>(pvRet) = result.lVal;
        break;
    case VT_R8:
        *static_cast<double*>(pvRet) = result.dblVal;
        break;
    case VT_ERROR:
        *static_cast<SCODE*>(pvRet) = result.scode;
        break;
    case VT_BOOL:
        *static_cast<BOOL*>(pvRet) = result.boolVal ? TRUE : FALSE;
        break;
    // The target is a CString, not a BSTR. It takes a copy of the text, and the BSTR is freed by
    // the clear at the end.
    case VT_BSTR:
        *static_cast<CString*>(pvRet) = AfxBstrToText(result.bstrVal);
        break;
    case VT_DISPATCH:
        *static_cast<LPDISPATCH*>(pvRet) = result.pdispVal;
        VariantInit(&result);   // the caller owns the reference
        return;
    default:
        break;
    }
    VariantClear(&result);
}

// Makes the call with the arguments last first, as DISPPARAMS holds them.
HRESULT Call(IDispatch* pDispatch, DISPID dwDispID, WORD wFlags, CallArgs& call, VARIANT* pResult,
             EXCEPINFO* pExcep, UINT* pArgErr)
{
    // These are bitwise copies that own nothing; call.args still owns the strings and references,
    // so this array must not be cleared.
    std::vector<VARIANT> reversed(call.args.rbegin(), call.args.rend());
    DISPID put = DISPID_PROPERTYPUT;
    DISPPARAMS params = {reversed.empty() ? nullptr : reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    if (wFlags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) {
        // A put must name its new value DISPID_PROPERTYPUT. The name applies to slot 0, which
        // after the reversal is the last argument passed; any index arguments come behind it
        // unnamed.
        params.cNamedArgs = 1;
        params.rgdispidNamedArgs = &put;
    }
    return pDispatch->Invoke(dwDispID, IID_NULL, LOCALE_USER_DEFAULT, wFlags, &params, pResult, pExcep, pArgErr);
}

[[noreturn]] void ThrowCallError(HRESULT hr, EXCEPINFO& excep)
{
    // Only DISP_E_EXCEPTION comes with a filled record; other failures are thrown as a
    // COleException with the bare code.
    if (hr != DISP_E_EXCEPTION) {
        AfxClearExcepInfo(&excep);
        AfxThrowOleException(hr);
    }
    if (excep.pfnDeferredFillIn)
        excep.pfnDeferredFillIn(&excep);
    // The exception takes copies of the texts, so the record can be cleared before the throw. It
    // is made on the heap, and whoever catches it calls Delete.
    auto* e = new COleDispatchException(AfxBstrToText(excep.bstrDescription), excep.dwHelpContext, excep.wCode);
    e->m_strSource = AfxBstrToText(excep.bstrSource);
    e->m_strHelpFile = AfxBstrToText(excep.bstrHelpFile);
    e->m_scError = excep.scode;
    AfxClearExcepInfo(&excep);
    throw e;
}

}  // namespace

COleDispatchDriver::COleDispatchDriver() : m_lpDispatch(nullptr), m_bAutoRelease(TRUE) {}

// Takes the pointer as it is, without AddRef: with bAutoRelease TRUE the caller's reference passes
// to the driver, with FALSE it is only borrowed.
COleDispatchDriver::COleDispatchDriver(LPDISPATCH lpDispatch, BOOL bAutoRelease)
    : m_lpDispatch(lpDispatch), m_bAutoRelease(bAutoRelease)
{
}

// The copy counts a reference of its own and therefore always releases it, even if the source only
// borrows the pointer.
COleDispatchDriver::COleDispatchDriver(const COleDispatchDriver& dispatchSrc)
    : m_lpDispatch(dispatchSrc.m_lpDispatch), m_bAutoRelease(TRUE)
{
    if (m_lpDispatch)
        m_lpDispatch->AddRef();
}

COleDispatchDriver::~COleDispatchDriver() { ReleaseDispatch(); }

const COleDispatchDriver& COleDispatchDriver::operator=(const COleDispatchDriver& dispatchSrc)
{
    // The new object is counted before the old one is released. If both drivers hold the same
    // object, it cannot reach zero in between.
    if (this != &dispatchSrc) {
        if (dispatchSrc.m_lpDispatch)
            dispatchSrc.m_lpDispatch->AddRef();
        ReleaseDispatch();
        m_lpDispatch = dispatchSrc.m_lpDispatch;
        m_bAutoRelease = TRUE;
    }
    return *this;
}

BOOL COleDispatchDriver::CreateDispatch(REFCLSID clsid, COleException* pError)
{
    IUnknown* punk = nullptr;
    HRESULT hr = CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IID_IUnknown, reinterpret_cast<void**>(&punk));
    LPDISPATCH pDispatch = nullptr;
    if (SUCCEEDED(hr)) {
        // Creation asks for IUnknown and then for IDispatch, so a class without automation fails
        // here. The first reference is released either way.
        hr = punk->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&pDispatch));
        punk->Release();
    }
    if (FAILED(hr)) {
        if (pError)
            pError->m_sc = hr;
        return FALSE;
    }
    // The reference from QueryInterface passes to the driver. Until this point nothing was
    // changed, so a failed creation leaves the earlier object attached.
    AttachDispatch(pDispatch, TRUE);
    return TRUE;
}

BOOL COleDispatchDriver::CreateDispatch(LPCTSTR lpszProgID, COleException* pError)
{
    CLSID clsid;
    HRESULT hr = CLSIDFromProgID(lpszProgID, &clsid);
    if (FAILED(hr)) {
        if (pError)
            pError->m_sc = hr;
        return FALSE;
    }
    return CreateDispatch(clsid, pError);
}

void COleDispatchDriver::AttachDispatch(LPDISPATCH lpDispatch, BOOL bAutoRelease)
{
    ReleaseDispatch();
    m_lpDispatch = lpDispatch;
    m_bAutoRelease = bAutoRelease;
}

// Hands the pointer and any reference that goes with it to the caller; the driver is left empty,
// so its destructor releases nothing.
LPDISPATCH COleDispatchDriver::DetachDispatch()
{
    LPDISPATCH pDispatch = m_lpDispatch;
    m_lpDispatch = nullptr;
    return pDispatch;
}

// A borrowed pointer is only forgotten. Setting it to null makes a repeated call harmless,
// including the one from the destructor.
void COleDispatchDriver::ReleaseDispatch()
{
    if (m_lpDispatch && m_bAutoRelease)
        m_lpDispatch->Release();
    m_lpDispatch = nullptr;
}

void COleDispatchDriver::InvokeHelperV(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet,
                                       const BYTE* pbParamInfo, va_list argList)
{
    if (!m_lpDispatch)
        AfxThrowOleException(E_POINTER);
    CallArgs call;
    HRESULT hr = BuildArgs(pbParamInfo, argList, call);
    if (FAILED(hr))
        AfxThrowOleException(hr);
    // By-reference scalars travel in boxes: point each argument at its box.
    std::vector<std::pair<VARTYPE, void*>> owners;
    // Counts boxes apart from arguments, since only by-reference scalars have one. For the types
    // VT_I4, 0x42, 0x40 | VT_VARIANT, 0x43, argument 1 gets box 0 and argument 3 gets box 1. This
    // must skip the same types as BuildArgs does.
    std::size_t box = 0;
    for (std::size_t i = 0; i < call.args.size(); ++i) {
        BYTE type = pbParamInfo[i];
        if (!(type & 0x40) || type == (0x40 | VT_VARIANT))
            continue;
        VARIANT& v = call.args[i];
        // The caller's address is saved first, because byref and pvarVal share storage and the
        // assignment below overwrites it.
        owners.emplace_back(static_cast<VARTYPE>(call.boxes[box].wReserved1), v.byref);
        call.boxes[box].wReserved1 = 0;
        v.pvarVal = &call.boxes[box++];
    }
    VARIANT result;
    VariantInit(&result);
    EXCEPINFO excep;
    std::memset(&excep, 0, sizeof excep);
    UINT argErr = 0;
    // Without a wanted return type the server gets a null result pointer, so it knows that the
    // value is not used.
    hr = Call(m_lpDispatch, dwDispID, wFlags, call, vtRet == VT_EMPTY ? nullptr : &result, &excep, &argErr);
    // The new values of by-reference scalars go back to the caller's variables.
    for (std::size_t i = 0; i < owners.size(); ++i) {
        // Owners were collected in box order, so the same index fits both.
        VARIANT& value = call.boxes[i];
        auto [vt, owner] = owners[i];
        // The server may have stored another type in the box, so it is converted back first. After
        // a failed call or conversion the caller's variable keeps its old value.
        if (SUCCEEDED(hr) && SUCCEEDED(VariantChangeType(&value, &value, 0, vt))) {
            if (vt == VT_I2)
                *static_cast<short*>(owner) = value.iVal;
            else if (vt == VT_I4)
                *static_cast<long*>(owner) = value.lVal;
            else if (vt == VT_R8)
                *static_cast<double*>(owner) = value.dblVal;
            else if (vt == VT_BOOL)
                *static_cast<BOOL*>(owner) = value.boolVal ? TRUE : FALSE;
            else {
                // The caller's old string is freed and the box's string moves in; resetting the
                // box keeps the clear below from freeing it.
                SysFreeString(*static_cast<BSTR*>(owner));
                *static_cast<BSTR*>(owner) = value.bstrVal;
                VariantInit(&value);
            }
        }
        VariantClear(&value);
    }
    // Tested only after the loop above, so that the boxes are cleared before the exception leaves.
    if (FAILED(hr)) {
        VariantClear(&result);
        ThrowCallError(hr, excep);
    }
    // Cleared before StoreReturn, which can throw when the result does not convert.
    AfxClearExcepInfo(&excep);
    StoreReturn(vtRet, pvRet, result);
}

void COleDispatchDriver::InvokeHelper(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet,
                                      const BYTE* pbParamInfo, ...)
{
    va_list args;
    va_start(args, pbParamInfo);
    try {
        InvokeHelperV(dwDispID, wFlags, vtRet, pvRet, pbParamInfo, args);
    } catch (...) {
        // va_end must be reached on the failing path as well, so the exception is caught only to
        // run it and is then thrown on.
        va_end(args);
        throw;
    }
    va_end(args);
}

void COleDispatchDriver::InvokeHelper(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet,
                                      const char* pbParamInfo, ...)
{
    va_list args;
    va_start(args, pbParamInfo);
    try {
        InvokeHelperV(dwDispID, wFlags, vtRet, pvRet, reinterpret_cast<const BYTE*>(pbParamInfo), args);
    } catch (...) {
        va_end(args);
        throw;
    }
    va_end(args);
}

// vtProp is a UINT although it holds a VARTYPE: va_start needs a last named parameter whose type
// is not changed by promotion, and a 16-bit one would be.
void COleDispatchDriver::SetProperty(DISPID dwDispID, UINT vtProp, ...)
{
    // A list of one type with its ending zero, in the form BuildArgs reads.
    BYTE params[2] = {static_cast<BYTE>(vtProp), 0};
    va_list args;
    va_start(args, vtProp);
    // Objects are assigned by reference, all other types by value.
    WORD wFlags = vtProp == VT_DISPATCH ? DISPATCH_PROPERTYPUTREF : DISPATCH_PROPERTYPUT;
    try {
        InvokeHelperV(dwDispID, wFlags, VT_EMPTY, nullptr, params, args);
    } catch (...) {
        va_end(args);
        throw;
    }
    va_end(args);
}

void COleDispatchDriver::GetProperty(DISPID dwDispID, VARTYPE vtProp, void* pvProp) const
{
    // The cast takes away const only to reach InvokeHelper, which leaves the driver's members as
    // they are. The typed null chooses between its BYTE and char overloads.
    const_cast<COleDispatchDriver*>(this)->InvokeHelper(dwDispID, DISPATCH_PROPERTYGET, vtProp, pvProp,
                                                         static_cast<const BYTE*>(nullptr));
}

HRESULT _com_dispatch_method(IDispatch* pDispatch, DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet,
                             const char* pbParamInfo, ...)
{
    if (!pDispatch)
        return E_POINTER;
    // The driver only borrows the pointer, so its destructor does not release the caller's object.
    COleDispatchDriver driver(pDispatch, FALSE);
    va_list args;
    va_start(args, pbParamInfo);
    HRESULT hr = S_OK;
    try {
        driver.InvokeHelperV(dwDispID, wFlags, vtRet, pvRet, reinterpret_cast<const BYTE*>(pbParamInfo), args);
    } catch (COleDispatchException* e) {
        // The texts would be lost with the exception, so they become the thread's error info,
        // where a caller holding only the HRESULT can fetch them. If that object cannot be made,
        // the code is still returned.
        ICreateErrorInfo* pCreate = nullptr;
        if (SUCCEEDED(CreateErrorInfo(&pCreate))) {
            BSTR source = AfxAllocBstr(e->m_strSource);
            BSTR description = AfxAllocBstr(e->m_strDescription);
            pCreate->SetSource(source);
            pCreate->SetDescription(description);
            SysFreeString(source);
            SysFreeString(description);
            IErrorInfo* pInfo = nullptr;
            if (SUCCEEDED(pCreate->QueryInterface(IID_IErrorInfo, reinterpret_cast<void**>(&pInfo)))) {
                SetErrorInfo(0, pInfo);
                pInfo->Release();
            }
            pCreate->Release();
        }
        // The SCODE comes first, then the application code mapped to an HRESULT, and
        // DISP_E_EXCEPTION when both are zero. This is read before Delete destroys the exception.
        hr = e->m_scError ? e->m_scError
                          : (e->m_wCode ? _com_error::WCodeToHRESULT(e->m_wCode) : DISP_E_EXCEPTION);
        e->Delete();
    } catch (COleException* e) {
        hr = e->m_sc;
        e->Delete();
    }
    va_end(args);
    return hr;
}
