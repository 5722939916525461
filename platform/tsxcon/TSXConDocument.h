// CTSXConDocument: the connection-sharing server's document ("TSXCon.Document"). The program
// that logs on writes its logon string and database type here and publishes them; programs
// started later on the same desktop read the string back. The string is kept in memory only.
#pragma once

#include "afxdisp.h"

class CTSXConDocument : public CCmdTarget {
    DECLARE_DYNCREATE(CTSXConDocument)
public:
    CTSXConDocument();
    ~CTSXConDocument() override;

    // Set once by the program from its command line ("-WebLaunch").
    static BOOL s_bWebLaunch;

protected:
    // 1: the logon string.
    BSTR GetConnectionString();
    void SetConnectionString(LPCTSTR lpszConnection);
    // 3: publishes the string and type: the document enters the running object table, so
    // that other programs find it.
    void Connect();
    // 4: forgets the string and leaves the running object table.
    void Disconnect();
    // 6: the database type of the connection.
    void SetDatabaseType(short nType);
    // 7: whether the server was started from the web.
    short IsWebLaunch();

    void OnFinalRelease() override;

private:
    void Forget();

    CString m_strConnection;
    short m_nDatabaseType = 0;
    DWORD m_dwRegister = 0;

    DECLARE_DISPATCH_MAP()
    DECLARE_OLECREATE(CTSXConDocument)
};
