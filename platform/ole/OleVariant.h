// Value classes of automation: COleVariant (a VARIANT that frees itself), _bstr_t (a shared
// BSTR that also gives UTF-8 text) and _com_error (an HRESULT with its error info).
#pragma once

#include "Variant.h"
#include "core/String.h"

#include <memory>

class COleVariant : public tagVARIANT {
public:
    COleVariant() { VariantInit(this); }
    COleVariant(const VARIANT& varSrc);
    COleVariant(LPCVARIANT pSrc);
    COleVariant(const COleVariant& varSrc);
    COleVariant(LPCTSTR lpszSrc);                  // VT_BSTR
    COleVariant(LPCTSTR lpszSrc, VARTYPE vtSrc);   // VT_BSTR only
    COleVariant(const CString& strSrc);
    COleVariant(short nSrc, VARTYPE vtSrc = VT_I2);   // VT_I2 or VT_BOOL
    COleVariant(long lSrc, VARTYPE vtSrc = VT_I4);    // VT_I4, VT_ERROR or VT_BOOL
    COleVariant(int nSrc, VARTYPE vtSrc = VT_I4);
    ~COleVariant() { VariantClear(this); }

    const COleVariant& operator=(const VARIANT& varSrc);
    const COleVariant& operator=(const COleVariant& varSrc);
    const COleVariant& operator=(LPCTSTR lpszSrc);
    const COleVariant& operator=(short nSrc);
    const COleVariant& operator=(long lSrc);
    bool operator==(const VARIANT& var) const;
    bool operator==(const COleVariant& var) const { return *this == static_cast<const VARIANT&>(var); }
    bool operator!=(const VARIANT& var) const { return !(*this == var); }

    void Clear() { VariantClear(this); }
    // Converts in place (or from pSrc); throws COleException when it cannot.
    void ChangeType(VARTYPE vartype, LPVARIANT pSrc = nullptr);
    // Takes over the value of varSrc, which becomes empty.
    void Attach(VARIANT& varSrc);
    // Hands the value over; this becomes empty.
    VARIANT Detach();

    operator LPVARIANT() { return this; }
    operator LPCVARIANT() const { return this; }
};

class _bstr_t {
public:
    _bstr_t() = default;
    _bstr_t(const char* s);
    _bstr_t(const OLECHAR* s);
    _bstr_t(const CString& s) : _bstr_t(static_cast<LPCTSTR>(s)) {}
    // Takes the string over (fCopy false) or copies it.
    _bstr_t(BSTR bstr, bool fCopy);
    _bstr_t(const _bstr_t&) = default;
    _bstr_t& operator=(const _bstr_t&) = default;
    _bstr_t& operator=(const char* s);
    ~_bstr_t() = default;

    // The text as UTF-8 ("" for an empty string).
    operator const char*() const;
    operator const OLECHAR*() const;
    operator OLECHAR*() const;
    BSTR GetBSTR() const;
    unsigned int length() const;
    BSTR copy(bool fCopy = true) const;
    void Attach(BSTR s);
    BSTR Detach();
    bool operator!() const { return !m_data || !m_data->bstr; }
    bool operator==(const _bstr_t& other) const;
    bool operator!=(const _bstr_t& other) const { return !(*this == other); }
    _bstr_t& operator+=(const _bstr_t& other);
    _bstr_t operator+(const _bstr_t& other) const;

private:
    struct Data {
        BSTR bstr = nullptr;
        mutable std::unique_ptr<std::string> narrow;
        ~Data() { SysFreeString(bstr); }
    };
    std::shared_ptr<Data> m_data;
};

class _com_error {
public:
    // Takes the error info's reference over unless fAddRef asks for one of its own.
    explicit _com_error(HRESULT hr, IErrorInfo* perrinfo = nullptr, bool fAddRef = false);
    _com_error(const _com_error& that);
    _com_error& operator=(const _com_error& that);
    virtual ~_com_error();

    HRESULT Error() const { return m_hresult; }
    WORD WCode() const;
    IErrorInfo* ErrorInfo() const;   // with a reference for the caller
    _bstr_t Description() const;     // the server's text; empty without error info
    _bstr_t Source() const;
    _bstr_t HelpFile() const;
    DWORD HelpContext() const;
    // The system's text for the code.
    const TCHAR* ErrorMessage() const;
    static HRESULT WCodeToHRESULT(WORD wCode) { return wCode >= 0xFE00 ? 0x80040201 : 0x80040200 + wCode; }

private:
    HRESULT m_hresult;
    IErrorInfo* m_perrinfo;
    mutable std::unique_ptr<CString> m_message;
};

[[noreturn]] void _com_issue_error(HRESULT hr);
// With the thread's current error info.
[[noreturn]] void _com_issue_errorex(HRESULT hr, IUnknown* punk, REFIID riid);
