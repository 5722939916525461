// CTsyLogon: what the logon knows of the logged-on user. Here: the user's initial location,
// the branch of the location hierarchy the user works in, kept with the user's row
// (tsyapp.tsy_user: init_loc_level, init_loc_id) and read once after the logon, with its
// ancestors' ids from the location tables.
#pragma once

#include "core/String.h"
#include "core/Types.h"

class CLorvantiDb;

class CTsyLogon {
public:
    // Takes the logon of a command line: seven tokens separated by single blanks (user,
    // password, user id, group id, data source, database login user and password; a missing
    // token is empty), optionally followed by "-WebLaunch" for a start from the web
    // application. The data source and database login become the connection's logon.
    // Returns FALSE when the text holds more than that.
    static BOOL InitUserInfo(LPCTSTR lpszCmdLine);
    static const CString& GetUser() { return s_tokens[0]; }
    static const CString& GetPWD() { return s_tokens[1]; }
    static const CString& GetUserId() { return s_tokens[2]; }
    static const CString& GetGroupId() { return s_tokens[3]; }
    static const CString& GetDSN() { return s_tokens[4]; }
    static const CString& GetLogUser() { return s_tokens[5]; }
    static const CString& GetLogPass() { return s_tokens[6]; }
    // Whether the command line ended in "-WebLaunch".
    static BOOL IsLaunchedFromWeb() { return s_bLaunchedFromWeb; }
    // Whether the program runs inside the hosted web application, which has no desktop of
    // its own: the host says so with SetASPApp. A desktop start never does.
    static BOOL IsASPApp() { return s_bASPApp; }
    static void SetASPApp(BOOL bHosted) { s_bASPApp = bHosted; }
    // The module a web launch asks for: the token after "-WebLaunch", or the empty text.
    static const CString& GetInitialContext() { return s_initialContext; }
    // Reads the initial location of the command line's user on the connection
    // (ReadInitialLocation) and the user's configuration rights; without a user id nothing restricts the user and the answer is
    // TRUE. FALSE when the location cannot be used or there is no connection.
    static BOOL IsInitialLocationValid(CLorvantiDb* pDb);
    // Overwrites and forgets the command line's logon.
    static void ClearUserInfo();
    // Whether the command line's user is an administrator: the user's row on the connection
    // (the current one when null) has the identity type "A". FALSE without a row.
    static BOOL IsAdministrator(CLorvantiDb* pDb = nullptr);

    // Reads the initial location of the user on the connection: its level, its id and the
    // ids of its ancestors. A user without one (level 0, or no row) has none. FALSE, and no
    // initial location, when the row cannot be read, the level is not 1 to 7 or the location
    // does not exist at its level. Raises nothing.
    static BOOL ReadInitialLocation(CLorvantiDb* pDb, long lUserId);
    // Forgets the initial location (no restriction).
    static void ClearInitialLocation();

    // The level of the user's initial location (1 to 7); 0 when there is none.
    static int GetInitialLocationLevel() { return m_locationLevel; }
    // The id of the initial location at its own level, or of its ancestor at a level above;
    // 0 below it, outside 1 to 7, or without an initial location.
    static long GetInitialLocationID(int nLevel);

    // Reads the user's configuration rights (tsyapp.tsy_user: group_config, global_config);
    // none without a row, a connection or on a database error.
    static void ReadConfigRights(CLorvantiDb* pDb, long lUserId);
    // "Y" when the user may change the group's, or everybody's, configuration sets.
    static const CString& GetGroupConfigRights() { return s_groupConfigRights; }
    static const CString& GetGlobalConfigRights() { return s_globalConfigRights; }

    // The level of the user's initial location; 0 when there is none.
    static int m_locationLevel;

private:
    static long s_locationIds[8];  // by level 1 to 7
    static CString s_tokens[7];
    static BOOL s_bLaunchedFromWeb;
    static BOOL s_bASPApp;
    static CString s_initialContext;
    static CString s_groupConfigRights;
    static CString s_globalConfigRights;
};
