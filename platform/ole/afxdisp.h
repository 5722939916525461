// The framework's automation header: dispatch maps, interface maps, class factories,
// dispatch drivers, COleVariant and the OLE start-up functions.
//
// A dispatch map lists a command target's automation members in order. Members without an
// explicit id get their place in the map (1, 2, ...; a base class's map its place in the
// high word's level), their names answer GetIDsOfNames without regard to letter case.
//
//   BEGIN_DISPATCH_MAP(CDoc, CCmdTarget)
//       DISP_FUNCTION(CDoc, "Open", Open, VT_I4, VTS_BSTR VTS_PVARIANT)
//       DISP_PROPERTY_EX(CDoc, "Name", GetName, SetNotSupported, VT_BSTR)
//   END_DISPATCH_MAP()
//
// A member's parameters are converted from the call's arguments by their C++ types: short
// (VT_I2), long (VT_I4 or, with VTS_SCODE, VT_ERROR), BOOL (VT_BOOL), LPCTSTR (VT_BSTR as
// UTF-8), LPDISPATCH, const VARIANT& (any value) and VARIANT* (VTS_PVARIANT: the caller's
// by-reference variant, which the member may change). Results: void, short, long, BOOL,
// BSTR or CString (VT_BSTR), LPDISPATCH (a reference the caller owns), VARIANT (moved to
// the caller) and SCODE (a long with VT_ERROR). A member that raises COleDispatchException
// (AfxThrowOleDispatchException) gives its caller DISP_E_EXCEPTION with the text.
#pragma once

#include "ComRuntime.h"
#include "OleDispatchDriver.h"
#include "OleException.h"
#include "OleInit.h"
#include "OleObjectFactory.h"
#include "OleVariant.h"
#include "Variant.h"
#include "window/CmdTarget.h"

#include <tuple>
#include <type_traits>
#include <utility>

// Parameter type strings of dispatch maps and InvokeHelper: one byte per parameter.
#define VTS_NONE ""
#define VTS_I2 "\x02"
#define VTS_I4 "\x03"
#define VTS_R8 "\x05"
#define VTS_SCODE "\x0A"
#define VTS_BSTR "\x08"
#define VTS_DISPATCH "\x09"
#define VTS_BOOL "\x0B"
#define VTS_VARIANT "\x0C"
#define VTS_UNKNOWN "\x0D"
#define VTS_PI2 "\x42"
#define VTS_PI4 "\x43"
#define VTS_PR8 "\x45"
#define VTS_PBSTR "\x48"
#define VTS_PBOOL "\x4B"
#define VTS_PVARIANT "\x4C"

namespace afxdisp {

// Converts one argument (by value, by-reference variants followed) to a member's parameter.
template <typename T>
struct Param;

// The argument as vt in `to` (which the caller clears): DISP_E_TYPEMISMATCH or
// DISP_E_OVERFLOW when it cannot be.
HRESULT CoerceArg(const VARIANT& arg, VARTYPE vt, VARIANT& to);

struct CoercedParam {
    VARIANT coerced;
    CoercedParam() { VariantInit(&coerced); }
    ~CoercedParam() { VariantClear(&coerced); }
    CoercedParam(const CoercedParam&) = delete;
    CoercedParam& operator=(const CoercedParam&) = delete;
};

template <>
struct Param<short> : CoercedParam {
    HRESULT Set(const VARIANT& arg) { return CoerceArg(arg, VT_I2, coerced); }
    short Get() { return coerced.iVal; }
};
template <>
struct Param<long> : CoercedParam {
    HRESULT Set(const VARIANT& arg) { return CoerceArg(arg, VT_I4, coerced); }
    long Get() { return coerced.lVal; }
};
template <>
struct Param<double> : CoercedParam {
    HRESULT Set(const VARIANT& arg) { return CoerceArg(arg, VT_R8, coerced); }
    double Get() { return coerced.dblVal; }
};
template <>
struct Param<int> : CoercedParam {   // BOOL
    HRESULT Set(const VARIANT& arg) { return CoerceArg(arg, VT_BOOL, coerced); }
    int Get() { return coerced.boolVal ? TRUE : FALSE; }
};
template <>
struct Param<LPCTSTR> : CoercedParam {
    CString text;
    HRESULT Set(const VARIANT& arg)
    {
        HRESULT hr = CoerceArg(arg, VT_BSTR, coerced);
        text = AfxBstrToText(coerced.bstrVal);
        return hr;
    }
    LPCTSTR Get() { return text; }
};
template <>
struct Param<IDispatch*> : CoercedParam {
    HRESULT Set(const VARIANT& arg) { return CoerceArg(arg, VT_DISPATCH, coerced); }
    IDispatch* Get() { return coerced.pdispVal; }
};
template <>
struct Param<const VARIANT&> {
    VARIANT* value = nullptr;
    HRESULT Set(VARIANT& arg)
    {
        value = (arg.vt == (VT_BYREF | VT_VARIANT)) ? arg.pvarVal : &arg;
        return S_OK;
    }
    const VARIANT& Get() { return *value; }
};
template <>
struct Param<VARIANT*> {
    VARIANT* value = nullptr;
    HRESULT Set(VARIANT& arg)
    {
        value = (arg.vt == (VT_BYREF | VT_VARIANT)) ? arg.pvarVal : &arg;
        return S_OK;
    }
    VARIANT* Get() { return value; }
};

// Stores a member's result in the call's result variant (which may be null).
void StoreResult(VARIANT* pResult, VARTYPE vt, long value);
void StoreResult(VARIANT* pResult, short value);
void StoreBoolResult(VARIANT* pResult, BOOL value);
void StoreResult(VARIANT* pResult, BSTR value);
void StoreResult(VARIANT* pResult, const CString& value);
void StoreResult(VARIANT* pResult, IDispatch* value);
void StoreResult(VARIANT* pResult, VARIANT& value);

template <typename R>
void Store(VARIANT* pResult, VARTYPE vt, R&& value)
{
    using T = std::decay_t<R>;
    if constexpr (std::is_same_v<T, long>)
        StoreResult(pResult, vt, value);
    else if constexpr (std::is_same_v<T, int>)
        StoreBoolResult(pResult, value);
    else if constexpr (std::is_same_v<T, short>)
        StoreResult(pResult, value);
    else if constexpr (std::is_same_v<T, BSTR> || std::is_same_v<T, CString> || std::is_same_v<T, IDispatch*>)
        StoreResult(pResult, value);
    else if constexpr (std::is_same_v<T, VARIANT> || std::is_same_v<T, COleVariant>) {
        VARIANT v = value;
        StoreResult(pResult, v);
        if constexpr (std::is_same_v<T, COleVariant>)
            VariantInit(&value);   // moved out
    } else
        static_assert(sizeof(T) == 0, "unsupported automation result type");
}

template <typename... A>
struct TypeList {};

template <typename T>
struct MemberTraits;
template <typename C, typename R, typename... A>
struct MemberTraits<R (C::*)(A...)> {
    using Class = C;
    using Result = R;
    using Args = TypeList<A...>;
    static constexpr std::size_t arity = sizeof...(A);
};

template <typename L, std::size_t I>
struct ArgAt;
template <typename A0, typename... A>
struct ArgAt<TypeList<A0, A...>, 0> {
    using type = A0;
};
template <typename A0, typename... A, std::size_t I>
struct ArgAt<TypeList<A0, A...>, I> : ArgAt<TypeList<A...>, I - 1> {};

// The arguments of a call, converted in order (DISPPARAMS holds them last first).
template <std::size_t I = 0, typename Tuple>
HRESULT ConvertArgs(Tuple& params, DISPPARAMS* p, UINT* puArgErr)
{
    if constexpr (I == std::tuple_size_v<Tuple>) {
        (void)params;
        (void)p;
        (void)puArgErr;
        return S_OK;
    } else {
        UINT pos = p->cArgs - 1 - static_cast<UINT>(I);
        HRESULT hr = std::get<I>(params).Set(p->rgvarg[pos]);
        if (FAILED(hr)) {
            if (puArgErr)
                *puArgErr = pos;
            return hr;
        }
        return ConvertArgs<I + 1>(params, p, puArgErr);
    }
}

HRESULT CheckMethodCall(WORD wFlags, DISPPARAMS* p, std::size_t arity);

template <auto Member, typename... A>
HRESULT CallMember(CCmdTarget* pTarget, const AFX_DISPMAP_ENTRY* pEntry, DISPPARAMS* p, VARIANT* pResult,
                   UINT* puArgErr, TypeList<A...>)
{
    using Traits = MemberTraits<decltype(Member)>;
    std::tuple<Param<A>...> params;
    HRESULT hr = ConvertArgs(params, p, puArgErr);
    if (FAILED(hr))
        return hr;
    auto* self = static_cast<typename Traits::Class*>(pTarget);
    if constexpr (std::is_void_v<typename Traits::Result>) {
        std::apply([&](auto&... a) { (self->*Member)(a.Get()...); }, params);
        (void)pEntry;
        (void)pResult;
    } else {
        auto result = std::apply([&](auto&... a) { return (self->*Member)(a.Get()...); }, params);
        Store(pResult, pEntry->vt, result);
    }
    return S_OK;
}

template <auto Member>
HRESULT Method(CCmdTarget* t, const AFX_DISPMAP_ENTRY* e, WORD f, DISPPARAMS* p, VARIANT* r, UINT* a)
{
    using Traits = MemberTraits<decltype(Member)>;
    HRESULT hr = CheckMethodCall(f, p, Traits::arity);
    return FAILED(hr) ? hr : CallMember<Member>(t, e, p, r, a, typename Traits::Args{});
}

// A property: a get without arguments, a put with the one named argument DISPID_PROPERTYPUT.
HRESULT CheckPropertyCall(WORD wFlags, DISPPARAMS* p, bool& bPut);

template <typename T>
struct PropertyValue;   // the parameter type a property of member type T is set through
template <>
struct PropertyValue<short> {
    using type = short;
};
template <>
struct PropertyValue<long> {
    using type = long;
};
template <>
struct PropertyValue<int> {
    using type = int;
};
template <>
struct PropertyValue<CString> {
    using type = LPCTSTR;
};

template <auto Getter, auto Setter>
HRESULT PropertyEx(CCmdTarget* t, const AFX_DISPMAP_ENTRY* e, WORD f, DISPPARAMS* p, VARIANT* r, UINT* a)
{
    bool bPut = false;
    HRESULT hr = CheckPropertyCall(f, p, bPut);
    if (FAILED(hr))
        return hr;
    if (!bPut) {
        if constexpr (MemberTraits<decltype(Getter)>::arity == 0 &&
                      std::is_void_v<typename MemberTraits<decltype(Getter)>::Result>)
            return DISP_E_MEMBERNOTFOUND;   // GetNotSupported
        else
            return CallMember<Getter>(t, e, p, r, a, TypeList<>{});
    }
    if constexpr (MemberTraits<decltype(Setter)>::arity == 0)
        return DISP_E_MEMBERNOTFOUND;   // SetNotSupported
    else {
        using V = typename ArgAt<typename MemberTraits<decltype(Setter)>::Args, 0>::type;
        return CallMember<Setter>(t, e, p, nullptr, a, TypeList<V>{});
    }
}

template <typename C, typename T>
C ClassOf(T C::*);

template <auto Field>
HRESULT Property(CCmdTarget* t, const AFX_DISPMAP_ENTRY* e, WORD f, DISPPARAMS* p, VARIANT* r, UINT* a)
{
    bool bPut = false;
    HRESULT hr = CheckPropertyCall(f, p, bPut);
    if (FAILED(hr))
        return hr;
    using C = decltype(ClassOf(Field));
    auto* self = static_cast<C*>(t);
    using T = std::decay_t<decltype(self->*Field)>;
    if (!bPut) {
        Store(r, e->vt, self->*Field);
        return S_OK;
    }
    Param<typename PropertyValue<T>::type> value;
    hr = value.Set(p->rgvarg[0]);
    if (FAILED(hr)) {
        if (a)
            *a = 0;
        return hr;
    }
    self->*Field = value.Get();
    return S_OK;
}

// The interface parts an interface map can name.
template <typename Class>
struct InterfacePart {
    static IUnknown* Dispatch(CCmdTarget* p);
};
template <typename Class>
IUnknown* InterfacePart<Class>::Dispatch(CCmdTarget* p)
{
    return reinterpret_cast<IUnknown*>(p->GetIDispatch(FALSE));
}

}  // namespace afxdisp

#define DECLARE_DISPATCH_MAP()                                  \
protected:                                                      \
    static const AFX_DISPMAP* PASCAL GetThisDispatchMap();      \
    const AFX_DISPMAP* GetDispatchMap() const override;         \
                                                                \
private:

#define BEGIN_DISPATCH_MAP(theClass, baseClass)                                           \
    const AFX_DISPMAP* theClass::GetDispatchMap() const { return GetThisDispatchMap(); }  \
    const AFX_DISPMAP* PASCAL theClass::GetThisDispatchMap()                              \
    {                                                                                     \
        using TheDispBaseClass = baseClass;                                               \
        static const AFX_DISPMAP_ENTRY _dispatchEntries[] = {

#define END_DISPATCH_MAP()                                                                       \
        {nullptr, -1, nullptr, 0, nullptr}};                                                     \
        static const AFX_DISPMAP dispatchMap = {&TheDispBaseClass::GetThisDispatchMap, &_dispatchEntries[0]}; \
        return &dispatchMap;                                                                     \
    }

#define DISP_FUNCTION(theClass, szExternalName, pfnMember, vtRetVal, vtsParams) \
    DISP_FUNCTION_ID(theClass, szExternalName, -1, pfnMember, vtRetVal, vtsParams)
#define DISP_FUNCTION_ID(theClass, szExternalName, dispid, pfnMember, vtRetVal, vtsParams) \
    {szExternalName, (long)(dispid), vtsParams, (WORD)(vtRetVal), &afxdisp::Method<&theClass::pfnMember>},
#define DISP_PROPERTY(theClass, szExternalName, memberName, vtPropType) \
    DISP_PROPERTY_ID(theClass, szExternalName, -1, memberName, vtPropType)
#define DISP_PROPERTY_ID(theClass, szExternalName, dispid, memberName, vtPropType) \
    {szExternalName, (long)(dispid), nullptr, (WORD)(vtPropType), &afxdisp::Property<&theClass::memberName>},
#define DISP_PROPERTY_EX(theClass, szExternalName, pfnGet, pfnSet, vtPropType) \
    DISP_PROPERTY_EX_ID(theClass, szExternalName, -1, pfnGet, pfnSet, vtPropType)
#define DISP_PROPERTY_EX_ID(theClass, szExternalName, dispid, pfnGet, pfnSet, vtPropType) \
    {szExternalName, (long)(dispid), nullptr, (WORD)(vtPropType),                           \
     &afxdisp::PropertyEx<&theClass::pfnGet, &theClass::pfnSet>},

#define DECLARE_INTERFACE_MAP()                                   \
protected:                                                        \
    static const AFX_INTERFACEMAP* PASCAL GetThisInterfaceMap();  \
    const AFX_INTERFACEMAP* GetInterfaceMap() const override;     \
                                                                  \
private:

#define BEGIN_INTERFACE_MAP(theClass, theBase)                                                 \
    const AFX_INTERFACEMAP* theClass::GetInterfaceMap() const { return GetThisInterfaceMap(); } \
    const AFX_INTERFACEMAP* PASCAL theClass::GetThisInterfaceMap()                             \
    {                                                                                          \
        using TheInterfaceBaseClass = theBase;                                                 \
        static const AFX_INTERFACEMAP_ENTRY _interfaceEntries[] = {

// Only the Dispatch part is offered: the interface id answers with the object's IDispatch.
#define INTERFACE_PART(theClass, iid, localClass) {&(iid), &afxdisp::InterfacePart<theClass>::localClass},

#define END_INTERFACE_MAP()                                                                         \
        {nullptr, nullptr}};                                                                        \
        static const AFX_INTERFACEMAP interfaceMap = {&TheInterfaceBaseClass::GetThisInterfaceMap,  \
                                                      &_interfaceEntries[0]};                       \
        return &interfaceMap;                                                                       \
    }
