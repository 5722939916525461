// CUnwatchedApp: the application object of a program that does the system's work with nobody
// at the screen (the distribution runner, the maintenance batch host). It starts the
// program's libraries without a window: the connection as the database user (no program user,
// no passwords in the logon; the password, where the database wants one, comes from libpq's
// own sources), the schema map, the preferences, the templates and a main frame the views open
// in, never shown. It ends without saving a planner's settings: no planner ran it.
#pragma once

#include "shell/RivletApp.h"

#include <string>

class CUnwatchedApp : public CRivletApp {
public:
    CUnwatchedApp();
    int ExitInstance() override;

protected:
    // FALSE, with the reason written to standard error under the program's name, when the
    // data source cannot be opened or the libraries cannot start.
    BOOL StartWithoutWindow(const char* program, const std::string& dataSource, const std::string& user);

    int m_nExitCode = 1;
};
