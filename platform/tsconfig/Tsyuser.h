// CTsyuser: one user's row of tsyapp.tsy_user as the rights checks read it: the logon name
// and the identity type ("P" a planner, "A" an administrator).
#pragma once

#include "core/String.h"
#include "core/Types.h"

class CLorvantiDb;

class CTsyuser {
public:
    // The user rows of the connection (the current one when null).
    explicit CTsyuser(CLorvantiDb* pDb = nullptr);

    // Reads the row of the user id. FALSE, with the values emptied, when there is no such row,
    // no connection, or the query failed (the error is not shown: a rights check then denies).
    BOOL GetUserIdent(long lUserId);

    const CString& GetUserName() const { return m_strUserName; }
    // The identity type; empty when no row was read.
    const CString& GetIdentType() const { return m_strIdentType; }
    BOOL IsPlanner() const { return m_strIdentType == "P"; }
    BOOL IsAdministrator() const { return m_strIdentType == "A"; }

private:
    CLorvantiDb* m_pDb;
    CString m_strUserName;
    CString m_strIdentType;
};
