/*
 * Turns GUIDs into text and back, makes new ones, and keeps one current error object for each
 * thread. Text is read through ParseGuid and written through AfxGuidToText, so the narrow and wide
 * entry points share one layout. An error is made by CreateErrorInfo, filled through
 * ICreateErrorInfo, stored by SetErrorInfo, which takes a reference of its own, and fetched by
 * GetErrorInfo, which passes that reference on.
 */
#include "ComBase.h"

#include "Variant.h"

#include <atomic>
#include <cctype>
#include <cstdio>
#include <random>

const GUID GUID_NULL = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};
const IID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID IID_IClassFactory = {0x00000001, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID IID_IDispatch = {0x00020400, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID IID_IErrorInfo = {0x1CF2B120, 0x547D, 0x101B, {0x8E, 0x65, 0x08, 0x00, 0x2B, 0x2B, 0xD1, 0x19}};
const IID IID_ICreateErrorInfo = {0x22F03340, 0x547D, 0x101B, {0x8E, 0x65, 0x08, 0x00, 0x2B, 0x2B, 0xD1, 0x19}};

namespace {

int HexDigit(int c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    c = std::tolower(c);
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}", each x one hex digit.
template <typename Char>
bool ParseGuid(const Char* text, GUID& guid)
{
    static const char pattern[] = "{........-....-....-....-............}";
    BYTE bytes[16];
    int n = 0;
    // The loop leaves at the first character that does not fit, so a short text is not read past
    // its terminator.
    for (int i = 0; pattern[i]; ++i) {
        int c = static_cast<int>(text[i]);
        if (c == 0)
            return false;
        if (pattern[i] != '.') {
            if (c != pattern[i])
                return false;
            continue;
        }
        int d = c < 128 ? HexDigit(c) : -1;
        if (d < 0)
            return false;
        // Two digits make a byte, high half first: "68" gives 0x60, then 0x68. The first digit
        // assigns rather than ors, because bytes starts uninitialised.
        if (n % 2 == 0)
            bytes[n / 2] = static_cast<BYTE>(d << 4);
        else
            bytes[n / 2] |= static_cast<BYTE>(d);
        ++n;
    }
    // The pattern has 38 characters, so index 38 must hold the terminator; a longer text is
    // refused.
    if (text[sizeof(pattern) - 1] != 0)
        return false;
    // The shifts make the value independent of the machine's byte order: "68722CE3" gives
    // 0x68722CE3. guid is written only from here on, so a failed parse leaves it untouched.
    guid.Data1 = (DWORD(bytes[0]) << 24) | (DWORD(bytes[1]) << 16) | (DWORD(bytes[2]) << 8) | bytes[3];
    guid.Data2 = static_cast<WORD>((bytes[4] << 8) | bytes[5]);
    guid.Data3 = static_cast<WORD>((bytes[6] << 8) | bytes[7]);
    for (int i = 0; i < 8; ++i)
        guid.Data4[i] = bytes[8 + i];
    return true;
}

// The current error info of each thread, released when the thread ends.
struct ThreadErrorInfo {
    IErrorInfo* p = nullptr;
    ~ThreadErrorInfo()
    {
        if (p)
            p->Release();
    }
};
thread_local ThreadErrorInfo t_error;

// One object with a writing and a reading interface over the same fields. The private destructor
// leaves Release as the way to end it.
class CErrorInfo final : public IErrorInfo, public ICreateErrorInfo {
public:
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        if (!ppv)
            return E_POINTER;
        // IUnknown goes through the IErrorInfo base each time, so callers can compare the pointers
        // for identity; with two IUnknown bases a direct cast would be ambiguous.
        if (riid == IID_IUnknown || riid == IID_IErrorInfo)
            *ppv = static_cast<IErrorInfo*>(this);
        else if (riid == IID_ICreateErrorInfo)
            *ppv = static_cast<ICreateErrorInfo*>(this);
        else {
            *ppv = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++m_refs; }
    ULONG Release() override
    {
        // The count is kept in a local because m_refs no longer exists after the delete.
        ULONG refs = --m_refs;
        if (refs == 0)
            delete this;
        return refs;
    }
    HRESULT GetGUID(GUID* pGUID) override { return pGUID ? (*pGUID = m_guid, S_OK) : E_POINTER; }
    HRESULT GetSource(BSTR* p) override { return Copy(m_source, p); }
    HRESULT GetDescription(BSTR* p) override { return Copy(m_description, p); }
    HRESULT GetHelpFile(BSTR* p) override { return Copy(m_helpFile, p); }
    HRESULT GetHelpContext(DWORD* p) override { return p ? (*p = m_helpContext, S_OK) : E_POINTER; }
    HRESULT SetGUID(REFGUID rguid) override { return m_guid = rguid, S_OK; }
    HRESULT SetSource(LPOLESTR s) override { return Store(m_source, s); }
    HRESULT SetDescription(LPOLESTR s) override { return Store(m_description, s); }
    HRESULT SetHelpFile(LPOLESTR s) override { return Store(m_helpFile, s); }
    HRESULT SetHelpContext(DWORD c) override { return m_helpContext = c, S_OK; }

private:
    ~CErrorInfo()
    {
        SysFreeString(m_source);
        SysFreeString(m_description);
        SysFreeString(m_helpFile);
    }
    // The caller gets a string of its own to free; the member stays with the object.
    static HRESULT Copy(BSTR from, BSTR* to)
    {
        if (!to)
            return E_POINTER;
        *to = SysAllocStringLen(from, SysStringLen(from));
        return S_OK;
    }
    static HRESULT Store(BSTR& to, LPOLESTR from)
    {
        SysFreeString(to);
        to = SysAllocString(from);
        return S_OK;
    }

    std::atomic<ULONG> m_refs{1};
    GUID m_guid = GUID_NULL;
    BSTR m_source = nullptr;
    BSTR m_description = nullptr;
    BSTR m_helpFile = nullptr;
    DWORD m_helpContext = 0;
};

}  // namespace

HRESULT SetErrorInfo(DWORD, IErrorInfo* perrinfo)
{
    // The new object gets its reference before the old one loses its own, so setting the current
    // object again cannot destroy it in between.
    if (perrinfo)
        perrinfo->AddRef();
    if (t_error.p)
        t_error.p->Release();
    t_error.p = perrinfo;
    return S_OK;
}

HRESULT GetErrorInfo(DWORD, IErrorInfo** pperrinfo)
{
    if (!pperrinfo)
        return E_POINTER;
    *pperrinfo = t_error.p;
    // The slot's reference moves to the caller without an AddRef. Clearing the slot keeps a later
    // SetErrorInfo or the thread's end from releasing it again.
    t_error.p = nullptr;
    return *pperrinfo ? S_OK : S_FALSE;
}

// The count of 1 that a new CErrorInfo starts with is the caller's reference.
HRESULT CreateErrorInfo(ICreateErrorInfo** pperrinfo)
{
    if (!pperrinfo)
        return E_POINTER;
    *pperrinfo = new CErrorInfo;
    return S_OK;
}

bool AfxGuidFromText(LPCTSTR text, GUID& guid) { return text && ParseGuid(text, guid); }

void AfxGuidToText(REFGUID g, TCHAR text[39])
{
    std::snprintf(text, 39, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", static_cast<unsigned>(g.Data1),
                  g.Data2, g.Data3, g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3], g.Data4[4], g.Data4[5],
                  g.Data4[6], g.Data4[7]);
}

HRESULT CLSIDFromString(LPCOLESTR lpsz, LPCLSID pclsid)
{
    if (!pclsid)
        return E_INVALIDARG;
    if (!lpsz || !ParseGuid(lpsz, *pclsid)) {
        *pclsid = GUID_NULL;
        return CO_E_CLASSSTRING;
    }
    return S_OK;
}

HRESULT IIDFromString(LPCOLESTR lpsz, IID* lpiid)
{
    // A malformed text is reported as E_INVALIDARG here; *lpiid has still been set to GUID_NULL.
    HRESULT hr = CLSIDFromString(lpsz, lpiid);
    return hr == CO_E_CLASSSTRING ? E_INVALIDARG : hr;
}

int StringFromGUID2(REFGUID rguid, LPOLESTR lpsz, int cchMax)
{
    if (!lpsz || cchMax < 39)
        return 0;
    TCHAR text[39];
    AfxGuidToText(rguid, text);
    // The text is plain ASCII, so widening each character is enough; the 39th is the terminator.
    for (int i = 0; i < 39; ++i)
        lpsz[i] = static_cast<OLECHAR>(text[i]);
    return 39;
}

HRESULT CoCreateGuid(GUID* pguid)
{
    if (!pguid)
        return E_POINTER;
    std::random_device random;
    DWORD words[4];
    for (DWORD& w : words)
        w = random();
    std::memcpy(pguid, words, sizeof(GUID));
    // Version 4, variant 1 (RFC 4122).
    pguid->Data3 = static_cast<WORD>((pguid->Data3 & 0x0FFF) | 0x4000);
    // Sets the top two bits to 10 and keeps the other six random: 0x12 becomes 0x92, 0xFF becomes
    // 0xBF.
    pguid->Data4[0] = static_cast<BYTE>((pguid->Data4[0] & 0x3F) | 0x80);
    return S_OK;
}
