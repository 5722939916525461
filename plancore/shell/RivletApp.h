// CRivletApp: the application object of the program, on the database application base. It
// keeps the switches that the libraries' statements and prompts follow: the sub-assortment
// and BPT assortment grid contexts (set and reset by those grids), select-distinct and silent
// mode.
#pragma once

#include "shell/DbWinApp.h"

#include <array>

class CRivletApp : public CDbWinApp {
    DECLARE_DYNAMIC(CRivletApp)
public:
    // type: the application type the program constructs it with (2).
    explicit CRivletApp(int type = 2);

    // The switches below, as the data model reads them.
    CModelContext GetModelContext() const override;

    int m_bSubAssortContext = 0;     // sub-assortment grid context active
    long m_lSubAssortPogLocId = 0;   // planogram location id of that context
    char m_cSubAssortKind = 0;       // kind of that context ('D' selects model results)
    long m_lModelResultsId = 0;      // model results id of kind 'D'
    int m_bBptAssortContext = 0;     // BPT assortment grid context active
    long m_lBptPogLocId = 0;         // its planogram location id
    int m_bSelectDistinct = 0;       // every cell cursor statement selects DISTINCT while set
    int m_bSilentMode = 0;           // no prompts while set
    int m_AppType;

    // Connection sharing through the server "TSXCon.Document".
    // The logon string a running server holds, or the empty text (no server is started).
    CString GetConnectionInfo();
    // Writes the text, or for an empty text the logon string of the logon library, and the
    // database type to the server, then has it publish them; starts a server when none runs.
    // Non-zero only when this call created the server. A failing call shows its error
    // unless in silent mode, and gives 0.
    BOOL SetConnectionInfo(const CString& text);
    // 1 when a running server was found and told to close; 0 starts nothing.
    BOOL CloseTSXCon();

    // The seven logon tokens: user, password, user id, group id, data source, database
    // login user and password.
    using LogonTokens = std::array<CString, 7>;
    // The tokens joined by single blanks, as they are (nothing quoted).
    static CString JoinLogonTokens(const LogonTokens& tokens);

protected:
    // The logon string of the logon library's current logon.
    CString LogonString();
    // The low half of the connection's database type, 7 without a connection.
    short SharedDatabaseType();
};
