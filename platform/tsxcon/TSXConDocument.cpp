/*
 * Holds a logon string that other programs read over automation, and offers itself to them through
 * the running object table. A client sets the string and then connects; disconnecting, replacing
 * the string or the last release wipes the old text in memory. Each document also keeps the
 * program locked open from its construction to its destruction.
 */
#include "TSXConDocument.h"

#include <cstring>

IMPLEMENT_DYNCREATE(CTSXConDocument, CCmdTarget)

// "TSXCon.Document": {478597AA-F4FB-41FF-9A4A-45746AAF3F9B}
IMPLEMENT_OLECREATE(CTSXConDocument, "TSXCon.Document", 0x478597AA, 0xF4FB, 0x41FF, 0x9A, 0x4A, 0x45, 0x74, 0x6A,
                    0xAF, 0x3F, 0x9B)

BEGIN_DISPATCH_MAP(CTSXConDocument, CCmdTarget)
    DISP_PROPERTY_EX_ID(CTSXConDocument, "ConnectionString", 1, GetConnectionString, SetConnectionString, VT_BSTR)
    DISP_FUNCTION_ID(CTSXConDocument, "Connect", 3, Connect, VT_EMPTY, VTS_NONE)
    DISP_FUNCTION_ID(CTSXConDocument, "Disconnect", 4, Disconnect, VT_EMPTY, VTS_NONE)
    DISP_FUNCTION_ID(CTSXConDocument, "SetDatabaseType", 6, SetDatabaseType, VT_EMPTY, VTS_I2)
    DISP_FUNCTION_ID(CTSXConDocument, "IsWebLaunch", 7, IsWebLaunch, VT_I2, VTS_NONE)
END_DISPATCH_MAP()

BOOL CTSXConDocument::s_bWebLaunch = FALSE;

CTSXConDocument::CTSXConDocument()
{
    EnableAutomation();
    AfxOleLockApp();
}

CTSXConDocument::~CTSXConDocument()
{
    Forget();
    AfxOleUnlockApp();
}

BSTR CTSXConDocument::GetConnectionString() { return AfxAllocBstr(m_strConnection); }

void CTSXConDocument::SetConnectionString(LPCTSTR lpszConnection)
{
    Forget();
    m_strConnection = lpszConnection;
}

void CTSXConDocument::Connect()
{
    // A second registration would overwrite the first one's token, which could then no longer be
    // revoked.
    if (m_dwRegister)
        return;
    // A strong registration: the document stays for later programs after its writer let go.
    HRESULT hr = RegisterActiveObject(GetIDispatch(FALSE), factory.GetClassID(), ACTIVEOBJECT_STRONG, &m_dwRegister);
    if (FAILED(hr)) {
        m_dwRegister = 0;
        AfxThrowOleDispatchException(0, "The connection could not be published");
    }
}

void CTSXConDocument::Disconnect()
{
    Forget();
    m_nDatabaseType = 0;
    // The token is copied and cleared first: the revoke can release the last reference and destroy
    // the document, so no member may be touched after it.
    if (DWORD dwRegister = m_dwRegister) {
        m_dwRegister = 0;
        RevokeActiveObject(dwRegister, nullptr);   // may drop the table's reference
    }
}

void CTSXConDocument::SetDatabaseType(short nType) { m_nDatabaseType = nType; }

short CTSXConDocument::IsWebLaunch() { return s_bWebLaunch ? 1 : 0; }

void CTSXConDocument::OnFinalRelease()
{
    Forget();
    CCmdTarget::OnFinalRelease();
}

// The logon string holds passwords: its bytes are overwritten before the text goes.
void CTSXConDocument::Forget()
{
    if (m_strConnection.IsEmpty())
        return;
    // The text is overwritten in the string's own buffer, as wiping a copy would leave the
    // original behind.
    std::string& text = const_cast<std::string&>(m_strConnection.str());
    // volatile keeps the compiler from dropping writes to text that is about to be discarded.
    volatile char* p = text.data();
    for (std::size_t i = 0; i < text.size(); ++i)
        p[i] = 0;
    m_strConnection.Empty();
}
