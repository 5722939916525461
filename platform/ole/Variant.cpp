/*
 * Implements automation strings, variants and one-dimensional arrays on the C heap. A variant's vt
 * decides which union member is valid and whether the variant owns it, and the copy, clear and
 * conversion code all branch on it. Conversions first take an owned copy with references resolved,
 * go through a wide integer or a double, and replace the destination once they have succeeded.
 * Strings and arrays must be released by the matching functions here, because a string pointer
 * does not point to the start of its allocation and an array has a separate data block.
 */
#include "Variant.h"

#include <QString>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

// BSTR

BSTR SysAllocStringLen(const OLECHAR* strIn, UINT ui)
{
    // The block holds a DWORD byte count, the characters and a terminating null. The returned
    // pointer is to the characters, so the count lies just before it: "abc" stores 6. Widening ui
    // first keeps the + 1 from wrapping.
    auto* block = static_cast<char*>(std::malloc(sizeof(DWORD) + (std::size_t(ui) + 1) * sizeof(OLECHAR)));
    if (!block)
        return nullptr;
    DWORD bytes = static_cast<DWORD>(ui * sizeof(OLECHAR));
    std::memcpy(block, &bytes, sizeof bytes);
    auto* text = reinterpret_cast<OLECHAR*>(block + sizeof(DWORD));
    if (strIn)
        std::memcpy(text, strIn, ui * sizeof(OLECHAR));
    else
        std::memset(text, 0, ui * sizeof(OLECHAR));
    text[ui] = 0;
    return text;
}

// Null gives null, while an empty text gives a real string of length 0.
BSTR SysAllocString(const OLECHAR* psz)
{
    if (!psz)
        return nullptr;
    UINT n = 0;
    while (psz[n])
        ++n;
    return SysAllocStringLen(psz, n);
}

void SysFreeString(BSTR bstrString)
{
    // The allocation starts at the length prefix, so step back to it before freeing.
    if (bstrString)
        std::free(reinterpret_cast<char*>(bstrString) - sizeof(DWORD));
}

UINT SysStringByteLen(BSTR bstr)
{
    if (!bstr)
        return 0;
    DWORD bytes;
    std::memcpy(&bytes, reinterpret_cast<char*>(bstr) - sizeof(DWORD), sizeof bytes);
    return bytes;
}

// The length comes from the prefix, so nulls inside the text count and a null string has length 0.
UINT SysStringLen(BSTR pbstr) { return SysStringByteLen(pbstr) / sizeof(OLECHAR); }

BSTR AfxAllocBstr(LPCTSTR text)
{
    // Null text becomes an empty string, not a null one. The length counts UTF-16 units, so a
    // character outside the basic plane counts as two.
    QString s = QString::fromUtf8(text ? text : "");
    return SysAllocStringLen(reinterpret_cast<const OLECHAR*>(s.utf16()), static_cast<UINT>(s.size()));
}

CString AfxBstrToText(BSTR bstr)
{
    if (!bstr)
        return CString();
    QString s = QString::fromUtf16(reinterpret_cast<const char16_t*>(bstr), SysStringLen(bstr));
    return CString(s.toUtf8().toStdString());
}

// VARIANT

void VariantInit(VARIANTARG* pvarg)
{
    if (pvarg)
        std::memset(pvarg, 0, sizeof *pvarg);
}

// Frees what the variant owns and leaves it empty. The variant must have been initialised, as vt
// decides what is freed.
HRESULT VariantClear(VARIANTARG* pvarg)
{
    if (!pvarg)
        return E_INVALIDARG;
    // A by-reference variant points at storage of someone else, so nothing is freed for it.
    if (!(pvarg->vt & VT_BYREF)) {
        if (pvarg->vt & VT_ARRAY)
            SafeArrayDestroy(pvarg->parray);
        else if (pvarg->vt == VT_BSTR)
            SysFreeString(pvarg->bstrVal);
        else if ((pvarg->vt == VT_DISPATCH || pvarg->vt == VT_UNKNOWN) && pvarg->punkVal)
            pvarg->punkVal->Release();
    }
    VariantInit(pvarg);
    return S_OK;
}

// Makes a deep copy of strings and arrays and adds a reference to objects. A by-reference variant
// is copied as the pointer alone.
HRESULT VariantCopy(VARIANTARG* pvargDest, const VARIANTARG* pvargSrc)
{
    if (!pvargDest || !pvargSrc)
        return E_INVALIDARG;
    if (pvargDest == pvargSrc)
        return S_OK;
    VARIANT copy = *pvargSrc;
    if (!(copy.vt & VT_BYREF)) {
        if (copy.vt & VT_ARRAY) {
            if (copy.parray) {
                HRESULT hr = SafeArrayCopy(pvargSrc->parray, &copy.parray);
                if (FAILED(hr))
                    return hr;
            }
        } else if (copy.vt == VT_BSTR) {
            // A null string stays null; the assignment inside the condition replaces the shared
            // pointer with a new string.
            if (copy.bstrVal && !(copy.bstrVal = SysAllocStringLen(pvargSrc->bstrVal, SysStringLen(pvargSrc->bstrVal))))
                return E_OUTOFMEMORY;
        } else if ((copy.vt == VT_DISPATCH || copy.vt == VT_UNKNOWN) && copy.punkVal) {
            copy.punkVal->AddRef();
        }
    }
    // The destination is cleared last. A failed copy leaves it as it was, and an object held by
    // both sides already has its new reference before the old one is released.
    VariantClear(pvargDest);
    *pvargDest = copy;
    return S_OK;
}

// Like VariantCopy, but follows a reference to the value behind it, repeatedly where a reference
// leads to another variant.
HRESULT VariantCopyInd(VARIANT* pvarDest, const VARIANTARG* pvargSrc)
{
    if (!pvarDest || !pvargSrc)
        return E_INVALIDARG;
    if (!(pvargSrc->vt & VT_BYREF))
        return VariantCopy(pvarDest, pvargSrc);
    VARIANT value;
    VariantInit(&value);
    VARTYPE vt = static_cast<VARTYPE>(pvargSrc->vt & ~VT_BYREF);
    switch (vt) {
    case VT_VARIANT:
        return VariantCopyInd(pvarDest, pvargSrc->pvarVal);
    case VT_I2:
        value.iVal = *pvargSrc->piVal;
        break;
    case VT_I4:
        value.lVal = *pvargSrc->plVal;
        break;
    case VT_R8:
        value.dblVal = *pvargSrc->pdblVal;
        break;
    case VT_BOOL:
        value.boolVal = *pvargSrc->pboolVal;
        break;
    case VT_BSTR:
        value.bstrVal = *pvargSrc->pbstrVal;
        break;
    case VT_DISPATCH:
        value.pdispVal = *pvargSrc->ppdispVal;
        break;
    default:
        return DISP_E_BADVARTYPE;
    }
    value.vt = vt;
    // value merely borrows the string or object, so it must not be cleared; VariantCopy makes the
    // copy that the destination owns.
    return VariantCopy(pvarDest, &value);
}

namespace {

// Common integer step of the conversions. The result is wider than any integer target, so callers
// do their own range checks.
HRESULT ToLong(const VARIANT& v, long long& n)
{
    switch (v.vt) {
    case VT_EMPTY:
        n = 0;
        return S_OK;
    case VT_I2:
        n = v.iVal;
        return S_OK;
    case VT_I4:
        n = v.lVal;
        return S_OK;
    case VT_R8:
        // The limit lies just below 2^63 (about 9.22e18), beyond which the cast would be
        // undefined.
        if (!std::isfinite(v.dblVal) || std::fabs(v.dblVal) > 9.2e18)
            return DISP_E_OVERFLOW;
        // Halves go to the even neighbour in the default rounding mode: 2.5 gives 2 and 3.5 gives
        // 4.
        n = static_cast<long long>(std::nearbyint(v.dblVal));
        return S_OK;
    case VT_ERROR:
        n = v.scode;
        return S_OK;
    case VT_BOOL:
        // True is -1 in automation, all bits set.
        n = v.boolVal ? -1 : 0;
        return S_OK;
    case VT_BSTR: {
        std::string text = AfxBstrToText(v.bstrVal).str();
        std::size_t start = text.find_first_not_of(" \t");
        std::size_t end = text.find_last_not_of(" \t");
        if (start == std::string::npos)
            return DISP_E_TYPEMISMATCH;
        text = text.substr(start, end - start + 1);
        char* rest = nullptr;
        // strtoll sets errno on overflow but does not reset it on success, so an old ERANGE has to
        // be cleared first.
        errno = 0;
        long long value = std::strtoll(text.c_str(), &rest, 10);
        // The whole trimmed text must be an integer: " 42 " gives 42, but "12.5" stops at the
        // point and is a type mismatch.
        if (rest == text.c_str() || *rest)
            return DISP_E_TYPEMISMATCH;
        if (errno == ERANGE)
            return DISP_E_OVERFLOW;
        n = value;
        return S_OK;
    }
    default:
        return DISP_E_TYPEMISMATCH;
    }
}

HRESULT ToDouble(const VARIANT& v, double& d)
{
    if (v.vt == VT_R8) {
        d = v.dblVal;
        return S_OK;
    }
    if (v.vt == VT_BSTR) {
        std::string text = AfxBstrToText(v.bstrVal).str();
        char* rest = nullptr;
        const double value = std::strtod(text.c_str(), &rest);
        while (rest && (*rest == ' ' || *rest == '\t'))
            ++rest;
        if (rest == text.c_str() || (rest && *rest))
            return DISP_E_TYPEMISMATCH;
        d = value;
        return S_OK;
    }
    // Other types go through the integer step, so a true VT_BOOL becomes -1.0.
    long long n = 0;
    HRESULT hr = ToLong(v, n);
    d = static_cast<double>(n);
    return hr;
}

}  // namespace

// Converts by way of a private copy, so source and destination may be the same variant. On failure
// the destination keeps its value.
HRESULT VariantChangeType(VARIANTARG* pvargDest, const VARIANTARG* pvarSrc, USHORT, VARTYPE vt)
{
    if (!pvargDest || !pvarSrc)
        return E_INVALIDARG;
    VARIANT source;
    VariantInit(&source);
    HRESULT hr = VariantCopyInd(&source, pvarSrc);
    if (FAILED(hr))
        return hr;
    VARIANT result;
    VariantInit(&result);
    if (source.vt == vt) {
        result = source;
        // result has taken over the contents; emptying source keeps the VariantClear below from
        // freeing them a second time.
        VariantInit(&source);
    } else if (vt == VT_BSTR) {
        long long n = 0;
        if (source.vt == VT_BOOL)
            result.bstrVal = AfxAllocBstr(source.boolVal ? "True" : "False");
        else if (source.vt == VT_R8) {
            char text[32];
            // Fifteen significant digits hide binary rounding noise, so 0.1 gives "0.1".
            std::snprintf(text, sizeof text, "%.15g", source.dblVal);
            result.bstrVal = AfxAllocBstr(text);
        } else if (SUCCEEDED(hr = ToLong(source, n)))
            result.bstrVal = AfxAllocBstr(std::to_string(n).c_str());
    } else if (vt == VT_I2 || vt == VT_I4 || vt == VT_BOOL || vt == VT_ERROR) {
        long long n = 0;
        hr = ToLong(source, n);
        // The bounds are checked before narrowing: 40000 fits VT_I4 but overflows VT_I2.
        if (SUCCEEDED(hr) && vt == VT_I2 && (n < SHRT_MIN || n > SHRT_MAX))
            hr = DISP_E_OVERFLOW;
        if (SUCCEEDED(hr) && vt == VT_I4 && (n < INT_MIN || n > INT_MAX))
            hr = DISP_E_OVERFLOW;
        if (vt == VT_I2)
            result.iVal = static_cast<SHORT>(n);
        else if (vt == VT_I4)
            result.lVal = static_cast<LONG>(n);
        else if (vt == VT_ERROR)
            result.scode = static_cast<SCODE>(n);
        else
            result.boolVal = n ? VARIANT_TRUE : VARIANT_FALSE;
    } else if (vt == VT_R8) {
        hr = ToDouble(source, result.dblVal);
    } else if (vt == VT_EMPTY) {
        hr = S_OK;
    } else {
        hr = DISP_E_TYPEMISMATCH;
    }
    VariantClear(&source);
    if (FAILED(hr)) {
        VariantClear(&result);
        return hr;
    }
    // The type is set after all failure exits; until then a converted result counts as empty.
    result.vt = vt;
    VariantClear(pvargDest);
    *pvargDest = result;
    return S_OK;
}

void AfxClearExcepInfo(EXCEPINFO* pInfo)
{
    if (!pInfo)
        return;
    SysFreeString(pInfo->bstrSource);
    SysFreeString(pInfo->bstrDescription);
    SysFreeString(pInfo->bstrHelpFile);
    // Zeroing drops the freed pointers, so a second call does no harm.
    std::memset(pInfo, 0, sizeof *pInfo);
}

// SAFEARRAY

// The element type follows from the element size: LONG for VT_I4, double for VT_R8.
SAFEARRAY* SafeArrayCreate(VARTYPE vt, UINT cDims, SAFEARRAYBOUND* rgsabound)
{
    if ((vt != VT_I4 && vt != VT_R8) || cDims != 1 || !rgsabound)
        return nullptr;
    auto* psa = static_cast<SAFEARRAY*>(std::calloc(1, sizeof(SAFEARRAY)));
    if (!psa)
        return nullptr;
    psa->cDims = 1;
    psa->cbElements = vt == VT_R8 ? sizeof(double) : sizeof(LONG);
    psa->rgsabound[0] = rgsabound[0];
    if (rgsabound[0].cElements) {
        // calloc makes new elements zero. An array without elements keeps a null pvData.
        psa->pvData = std::calloc(rgsabound[0].cElements, psa->cbElements);
        if (!psa->pvData) {
            std::free(psa);
            return nullptr;
        }
    }
    return psa;
}

SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lLbound, ULONG cElements)
{
    SAFEARRAYBOUND bound = {cElements, lLbound};
    return SafeArrayCreate(vt, 1, &bound);
}

HRESULT SafeArrayDestroy(SAFEARRAY* psa)
{
    if (!psa)
        return S_OK;
    // Someone still holds the data pointer from SafeArrayAccessData, so the memory must stay.
    if (psa->cLocks)
        return ((HRESULT)0x8002000DL);   // DISP_E_ARRAYISLOCKED
    std::free(psa->pvData);
    std::free(psa);
    return S_OK;
}

HRESULT SafeArrayCopy(SAFEARRAY* psa, SAFEARRAY** ppsaOut)
{
    if (!ppsaOut)
        return E_INVALIDARG;
    *ppsaOut = nullptr;
    if (!psa)
        return S_OK;
    VARTYPE vt = VT_I4;
    SafeArrayGetVartype(psa, &vt);
    // The copy starts unlocked, whatever the lock count of the source.
    SAFEARRAY* copy = SafeArrayCreate(vt, 1, psa->rgsabound);
    if (!copy)
        return E_OUTOFMEMORY;
    if (psa->rgsabound[0].cElements)
        std::memcpy(copy->pvData, psa->pvData, psa->rgsabound[0].cElements * psa->cbElements);
    *ppsaOut = copy;
    return S_OK;
}

UINT SafeArrayGetDim(SAFEARRAY* psa) { return psa ? psa->cDims : 0; }
UINT SafeArrayGetElemsize(SAFEARRAY* psa) { return psa ? psa->cbElements : 0; }

HRESULT SafeArrayGetVartype(SAFEARRAY* psa, VARTYPE* pvt)
{
    if (!psa || !pvt)
        return E_INVALIDARG;
    *pvt = psa->cbElements == sizeof(double) ? VT_R8 : VT_I4;
    return S_OK;
}

HRESULT SafeArrayGetLBound(SAFEARRAY* psa, UINT nDim, LONG* plLbound)
{
    if (!psa || !plLbound)
        return E_INVALIDARG;
    if (nDim != 1)
        return DISP_E_BADINDEX;
    *plLbound = psa->rgsabound[0].lLbound;
    return S_OK;
}

HRESULT SafeArrayGetUBound(SAFEARRAY* psa, UINT nDim, LONG* plUbound)
{
    if (!psa || !plUbound)
        return E_INVALIDARG;
    if (nDim != 1)
        return DISP_E_BADINDEX;
    *plUbound = psa->rgsabound[0].lLbound + static_cast<LONG>(psa->rgsabound[0].cElements) - 1;
    return S_OK;
}

namespace {

// Finds the address of an element, or null for an index outside the bounds. With lower bound 1,
// index 3 of a double array is offset 2, which is byte 16.
BYTE* Element(SAFEARRAY* psa, LONG* rgIndices)
{
    if (!psa || !rgIndices)
        return nullptr;
    // Computed in long long, since the difference of two LONGs can overflow.
    long long offset = static_cast<long long>(rgIndices[0]) - psa->rgsabound[0].lLbound;
    if (offset < 0 || offset >= static_cast<long long>(psa->rgsabound[0].cElements))
        return nullptr;
    return static_cast<BYTE*>(psa->pvData) + offset * psa->cbElements;
}

}  // namespace

// pv must have room for one element, a LONG or a double. A null index pointer is reported as a bad
// index.
HRESULT SafeArrayGetElement(SAFEARRAY* psa, LONG* rgIndices, void* pv)
{
    if (!psa || !pv)
        return E_INVALIDARG;
    BYTE* element = Element(psa, rgIndices);
    if (!element)
        return DISP_E_BADINDEX;
    std::memcpy(pv, element, psa->cbElements);
    return S_OK;
}

HRESULT SafeArrayPutElement(SAFEARRAY* psa, LONG* rgIndices, void* pv)
{
    if (!psa || !pv)
        return E_INVALIDARG;
    BYTE* element = Element(psa, rgIndices);
    if (!element)
        return DISP_E_BADINDEX;
    std::memcpy(element, pv, psa->cbElements);
    return S_OK;
}

HRESULT SafeArrayAccessData(SAFEARRAY* psa, void** ppvData)
{
    if (!psa || !ppvData)
        return E_INVALIDARG;
    // Locks are counted, and each call needs its own SafeArrayUnaccessData before the array can be
    // destroyed.
    ++psa->cLocks;
    *ppvData = psa->pvData;
    return S_OK;
}

HRESULT SafeArrayUnaccessData(SAFEARRAY* psa)
{
    if (!psa)
        return E_INVALIDARG;
    // Keeps an unmatched call from taking the count below zero.
    if (!psa->cLocks)
        return E_UNEXPECTED;
    --psa->cLocks;
    return S_OK;
}

HRESULT InitVariantFromDoubleArray(const double* prgn, ULONG cElems, VARIANT* pvar)
{
    if (!pvar || (!prgn && cElems))
        return E_INVALIDARG;
    // Initialises without clearing, so pvar may be raw memory; anything it owned before must have
    // been released by the caller.
    VariantInit(pvar);
    SAFEARRAY* psa = SafeArrayCreateVector(VT_R8, 0, cElems);
    if (!psa)
        return E_OUTOFMEMORY;
    if (cElems)
        std::memcpy(psa->pvData, prgn, cElems * sizeof(double));
    // From here the variant owns the array, and VariantClear destroys it.
    pvar->vt = VT_ARRAY | VT_R8;
    pvar->parray = psa;
    return S_OK;
}
