// CTsyIntApi: the integration library's object, through which a customer's own programs join
// the system at named points (user exits).
#pragma once

#include "core/String.h"
#include "core/Types.h"

class CWnd;

class CTsyIntApi {
public:
    CTsyIntApi();
    ~CTsyIntApi();

    // Runs the user exit of that name when the customer installed one: the program named by
    // the value of that name under kUserExitsKey (HKEY_CURRENT_USER) is started with the
    // exit's name, the number and the flag as its three arguments, and not waited for; the
    // window is the caller's and stays with it. TRUE when an exit was started; FALSE when
    // none is installed or it could not start.
    BOOL UserExit(LPCTSTR lpszName, long lValue, CWnd* pWnd, int nFlag);

    // Where the installed exits are kept: one text value per exit name, the program's path.
    static const char* const kUserExitsKey;
};
