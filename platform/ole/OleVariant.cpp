/*
 * Implements value wrappers that own automation data: COleVariant over a VARIANT, _bstr_t over a
 * shared BSTR, and _com_error over an HRESULT and its error object. COleVariant's constructors
 * make the VARIANT empty before filling it, because assignment and VariantCopy first release what
 * the target holds. _bstr_t keeps the BSTR and its narrow text in one shared Data; attaching or
 * appending installs a new Data, so other holders keep the old string. _com_error counts its
 * reference to the error object and asks it for texts on demand.
 */
#include "OleVariant.h"

#include "OleException.h"

#include <cstring>

// COleVariant

COleVariant::COleVariant(const VARIANT& varSrc)
{
    VariantInit(this);
    // Any failure of the copy, whatever its code, is thrown as a memory exception.
    if (FAILED(VariantCopy(this, &varSrc)))
        AfxThrowMemoryException();
}

COleVariant::COleVariant(LPCVARIANT pSrc) : COleVariant(*pSrc) {}

COleVariant::COleVariant(const COleVariant& varSrc) : COleVariant(static_cast<const VARIANT&>(varSrc)) {}

COleVariant::COleVariant(LPCTSTR lpszSrc)
{
    VariantInit(this);
    *this = lpszSrc;
}

COleVariant::COleVariant(LPCTSTR lpszSrc, VARTYPE vtSrc)
{
    if (vtSrc != VT_BSTR)
        AfxThrowInvalidArgException();
    VariantInit(this);
    *this = lpszSrc;
}

COleVariant::COleVariant(const CString& strSrc) : COleVariant(static_cast<LPCTSTR>(strSrc)) {}

COleVariant::COleVariant(short nSrc, VARTYPE vtSrc)
{
    VariantInit(this);
    if (vtSrc == VT_BOOL) {
        vt = VT_BOOL;
        // Any nonzero number becomes VARIANT_TRUE, which is -1: a source of 5 is stored as -1, not
        // as 5.
        boolVal = nSrc ? VARIANT_TRUE : VARIANT_FALSE;
    } else if (vtSrc == VT_I2) {
        vt = VT_I2;
        iVal = nSrc;
    } else {
        AfxThrowInvalidArgException();
    }
}

COleVariant::COleVariant(long lSrc, VARTYPE vtSrc)
{
    VariantInit(this);
    if (vtSrc == VT_BOOL) {
        vt = VT_BOOL;
        boolVal = lSrc ? VARIANT_TRUE : VARIANT_FALSE;
    } else if (vtSrc == VT_ERROR) {
        vt = VT_ERROR;
        scode = static_cast<SCODE>(lSrc);
    } else if (vtSrc == VT_I4) {
        vt = VT_I4;
        lVal = lSrc;
    } else {
        AfxThrowInvalidArgException();
    }
}

COleVariant::COleVariant(int nSrc, VARTYPE vtSrc) : COleVariant(static_cast<long>(nSrc), vtSrc) {}

const COleVariant& COleVariant::operator=(const VARIANT& varSrc)
{
    if (FAILED(VariantCopy(this, &varSrc)))
        AfxThrowMemoryException();
    return *this;
}

const COleVariant& COleVariant::operator=(const COleVariant& varSrc)
{
    return *this = static_cast<const VARIANT&>(varSrc);
}

const COleVariant& COleVariant::operator=(LPCTSTR lpszSrc)
{
    // Clearing leaves VT_EMPTY, and the type becomes VT_BSTR only once the allocation has
    // succeeded. If it throws, the variant is a valid empty one.
    VariantClear(this);
    bstrVal = AfxAllocBstr(lpszSrc);
    if (!bstrVal)
        AfxThrowMemoryException();
    vt = VT_BSTR;
    return *this;
}

const COleVariant& COleVariant::operator=(short nSrc)
{
    VariantClear(this);
    vt = VT_I2;
    iVal = nSrc;
    return *this;
}

const COleVariant& COleVariant::operator=(long lSrc)
{
    VariantClear(this);
    vt = VT_I4;
    lVal = lSrc;
    return *this;
}

bool COleVariant::operator==(const VARIANT& var) const
{
    // No conversion takes place: a VT_I2 of 5 and a VT_I4 of 5 are unequal.
    if (vt != var.vt)
        return false;
    switch (vt) {
    case VT_EMPTY:
    case VT_NULL:
        return true;
    case VT_I2:
        return iVal == var.iVal;
    case VT_I4:
        return lVal == var.lVal;
    case VT_ERROR:
        return scode == var.scode;
    case VT_BOOL:
        return boolVal == var.boolVal;
    case VT_BSTR:
        // Lengths come first, then the bytes, so strings with embedded nulls compare in full. A
        // null BSTR has length 0 and equals an empty one.
        return SysStringByteLen(bstrVal) == SysStringByteLen(var.bstrVal) &&
               std::memcmp(bstrVal ? bstrVal : u"", var.bstrVal ? var.bstrVal : u"", SysStringByteLen(bstrVal)) == 0;
    case VT_DISPATCH:
    case VT_UNKNOWN:
        // Compares the pointers only: two interfaces of one object may differ here.
        return punkVal == var.punkVal;
    default:
        // Types not listed, such as arrays and dates, compare unequal even to themselves.
        return false;
    }
}

void COleVariant::ChangeType(VARTYPE vartype, LPVARIANT pSrc)
{
    // Without a source the variant is converted in place. Unlike the copies, a failure here throws
    // the actual code.
    HRESULT hr = VariantChangeType(this, pSrc ? pSrc : this, 0, vartype);
    if (FAILED(hr))
        AfxThrowOleException(hr);
}

void COleVariant::Attach(VARIANT& varSrc)
{
    VariantClear(this);
    static_cast<VARIANT&>(*this) = varSrc;
    // The contents were moved bit by bit, so the source must be emptied or both variants would
    // free the same string or interface.
    VariantInit(&varSrc);
}

VARIANT COleVariant::Detach()
{
    // The caller now owns the contents and has to clear them; emptying this variant keeps it from
    // releasing them too.
    VARIANT result = *this;
    VariantInit(this);
    return result;
}

// _bstr_t

_bstr_t::_bstr_t(const char* s) : m_data(std::make_shared<Data>())
{
    m_data->bstr = AfxAllocBstr(s);
}

_bstr_t::_bstr_t(const OLECHAR* s) : m_data(std::make_shared<Data>())
{
    m_data->bstr = SysAllocString(s);
}

_bstr_t::_bstr_t(BSTR bstr, bool fCopy) : m_data(std::make_shared<Data>())
{
    // Copying by stored length keeps embedded nulls. Without fCopy the object takes over the
    // caller's BSTR.
    m_data->bstr = fCopy ? SysAllocStringLen(bstr, SysStringLen(bstr)) : bstr;
}

_bstr_t& _bstr_t::operator=(const char* s) { return *this = _bstr_t(s); }

_bstr_t::operator const char*() const
{
    if (!m_data)
        return "";
    // The narrow text is made on the first request and kept in the shared data, so the returned
    // pointer stays valid after this call.
    if (!m_data->narrow)
        m_data->narrow = std::make_unique<std::string>(AfxBstrToText(m_data->bstr).str());
    return m_data->narrow->c_str();
}

_bstr_t::operator const OLECHAR*() const { return m_data ? m_data->bstr : nullptr; }
_bstr_t::operator OLECHAR*() const { return m_data ? m_data->bstr : nullptr; }
BSTR _bstr_t::GetBSTR() const { return m_data ? m_data->bstr : nullptr; }
unsigned int _bstr_t::length() const { return m_data ? SysStringLen(m_data->bstr) : 0; }

BSTR _bstr_t::copy(bool fCopy) const
{
    BSTR bstr = GetBSTR();
    return fCopy ? (bstr ? SysAllocStringLen(bstr, SysStringLen(bstr)) : nullptr) : bstr;
}

void _bstr_t::Attach(BSTR s)
{
    m_data = std::make_shared<Data>();
    m_data->bstr = s;
}

BSTR _bstr_t::Detach()
{
    if (!m_data)
        return nullptr;
    BSTR bstr = m_data->bstr;
    // While others share the data they keep the BSTR and the caller receives a copy. A sole holder
    // gives up the BSTR itself, and the field is nulled so that it has one owner.
    if (m_data.use_count() > 1)
        bstr = SysAllocStringLen(bstr, SysStringLen(bstr));
    else
        m_data->bstr = nullptr;
    m_data.reset();
    return bstr;
}

bool _bstr_t::operator==(const _bstr_t& other) const
{
    unsigned int n = length();
    // The n == 0 test keeps null pointers away from memcmp and makes a null string equal to an
    // empty one.
    return n == other.length() && (n == 0 || std::memcmp(GetBSTR(), other.GetBSTR(), n * sizeof(OLECHAR)) == 0);
}

_bstr_t& _bstr_t::operator+=(const _bstr_t& other)
{
    unsigned int a = length(), b = other.length();
    // Allocates without contents, to be filled below: "ab" and "c" give 3 characters, copied to
    // positions 0 and 2.
    BSTR joined = SysAllocStringLen(nullptr, a + b);
    if (!joined)
        AfxThrowMemoryException();
    if (a)
        std::memcpy(joined, GetBSTR(), a * sizeof(OLECHAR));
    if (b)
        std::memcpy(joined + a, other.GetBSTR(), b * sizeof(OLECHAR));
    // Attached only after both parts were read, so appending a string to itself works.
    Attach(joined);
    return *this;
}

_bstr_t _bstr_t::operator+(const _bstr_t& other) const
{
    // False hands the copied BSTR to result without copying it again.
    _bstr_t result(copy(), false);
    result += other;
    return result;
}

// _com_error

_com_error::_com_error(HRESULT hr, IErrorInfo* perrinfo, bool fAddRef) : m_hresult(hr), m_perrinfo(perrinfo)
{
    if (m_perrinfo && fAddRef)
        m_perrinfo->AddRef();
}

_com_error::_com_error(const _com_error& that) : m_hresult(that.m_hresult), m_perrinfo(that.m_perrinfo)
{
    if (m_perrinfo)
        m_perrinfo->AddRef();
}

_com_error& _com_error::operator=(const _com_error& that)
{
    if (this != &that) {
        // The new reference is taken before the old one is released, in case both errors hold the
        // same object.
        if (that.m_perrinfo)
            that.m_perrinfo->AddRef();
        if (m_perrinfo)
            m_perrinfo->Release();
        m_hresult = that.m_hresult;
        m_perrinfo = that.m_perrinfo;
        // The cached text belonged to the old code; ErrorMessage builds it anew.
        m_message.reset();
    }
    return *this;
}

_com_error::~_com_error()
{
    if (m_perrinfo)
        m_perrinfo->Release();
}

WORD _com_error::WCode() const
{
    // Only codes from 0x80040200 to 0x8004FFFF carry a wCode: 0x80040205 gives 5, while 0x80070005
    // gives 0.
    return (m_hresult & 0xFFFF0000) == 0x80040000 && (m_hresult & 0xFFFF) >= 0x200
               ? static_cast<WORD>((m_hresult & 0xFFFF) - 0x200)
               : 0;
}

IErrorInfo* _com_error::ErrorInfo() const
{
    // The returned pointer carries a reference of its own, which the caller must release.
    if (m_perrinfo)
        m_perrinfo->AddRef();
    return m_perrinfo;
}

namespace {

_bstr_t InfoText(IErrorInfo* info, HRESULT (IErrorInfo::*get)(BSTR*))
{
    BSTR text = nullptr;
    if (!info || FAILED((info->*get)(&text)))
        return _bstr_t();
    // The getter passed ownership of the BSTR, so it is adopted rather than copied.
    return _bstr_t(text, false);
}

}  // namespace

_bstr_t _com_error::Description() const { return InfoText(m_perrinfo, &IErrorInfo::GetDescription); }
_bstr_t _com_error::Source() const { return InfoText(m_perrinfo, &IErrorInfo::GetSource); }
_bstr_t _com_error::HelpFile() const { return InfoText(m_perrinfo, &IErrorInfo::GetHelpFile); }

DWORD _com_error::HelpContext() const
{
    DWORD context = 0;
    if (m_perrinfo)
        m_perrinfo->GetHelpContext(&context);
    return context;
}

const TCHAR* _com_error::ErrorMessage() const
{
    // Built once and kept, so the returned pointer lasts until this error is assigned to or
    // destroyed.
    if (!m_message)
        m_message = std::make_unique<CString>(AfxOleErrorText(m_hresult));
    return *m_message;
}

void _com_issue_error(HRESULT hr) { throw _com_error(hr); }

void _com_issue_errorex(HRESULT hr, IUnknown*, REFIID)
{
    IErrorInfo* info = nullptr;
    // Fetching the error object also removes it from the thread. Any result but S_OK, including
    // S_FALSE for none, leaves just the code to throw.
    if (GetErrorInfo(0, &info) != S_OK)
        info = nullptr;
    throw _com_error(hr, info);
}
