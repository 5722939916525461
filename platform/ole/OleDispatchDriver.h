// COleDispatchDriver: calls an automation object through its IDispatch by dispatch id.
// InvokeHelper takes the arguments as the parameter types say (VTS_...):
//   VTS_I2 short, VTS_I4 long, VTS_BOOL BOOL, VTS_BSTR LPCTSTR, VTS_DISPATCH LPDISPATCH,
//   VTS_VARIANT const VARIANT*, VTS_SCODE SCODE, VTS_PVARIANT VARIANT* (by reference: the
//   object may change it), VTS_PI2 short*, VTS_PI4 long*, VTS_PBOOL BOOL*, VTS_PBSTR BSTR*;
// and the result into pvRet as vtRet says: VT_EMPTY none, VT_I2 short*, VT_I4 long*,
// VT_BOOL BOOL*, VT_BSTR CString*, VT_DISPATCH LPDISPATCH* (a reference the caller owns),
// VT_VARIANT VARIANT*, VT_ERROR SCODE*.
// A failed call throws COleDispatchException (the object raised: its text) or COleException.
#pragma once

#include "ComRuntime.h"
#include "OleException.h"

#include <cstdarg>

class COleDispatchDriver {
public:
    COleDispatchDriver();
    explicit COleDispatchDriver(LPDISPATCH lpDispatch, BOOL bAutoRelease = TRUE);
    COleDispatchDriver(const COleDispatchDriver& dispatchSrc);
    virtual ~COleDispatchDriver();
    const COleDispatchDriver& operator=(const COleDispatchDriver& dispatchSrc);

    // Creates an object of the class (any context) and attaches its IDispatch; FALSE, with
    // the code in pError, when it cannot.
    BOOL CreateDispatch(REFCLSID clsid, COleException* pError = nullptr);
    BOOL CreateDispatch(LPCTSTR lpszProgID, COleException* pError = nullptr);
    void AttachDispatch(LPDISPATCH lpDispatch, BOOL bAutoRelease = TRUE);
    LPDISPATCH DetachDispatch();
    void ReleaseDispatch();

    void InvokeHelper(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet, const BYTE* pbParamInfo, ...);
    void InvokeHelper(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet, const char* pbParamInfo, ...);
    void InvokeHelperV(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet, const BYTE* pbParamInfo,
                       va_list argList);
    // One argument of the property's type, as InvokeHelper takes it.
    void SetProperty(DISPID dwDispID, UINT vtProp, ...);   // vtProp: a VT_ type
    void GetProperty(DISPID dwDispID, VARTYPE vtProp, void* pvProp) const;

    operator LPDISPATCH() { return m_lpDispatch; }

    LPDISPATCH m_lpDispatch;
    BOOL m_bAutoRelease;
};

// The #import form of a dispatch call: as InvokeHelper, with the parameter types as text
// of VT_ codes; a failure comes back as its HRESULT and the thread's error info (from the
// object's exception), which _com_issue_errorex turns into _com_error.
HRESULT _com_dispatch_method(IDispatch* pDispatch, DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet,
                             const char* pbParamInfo, ...);
