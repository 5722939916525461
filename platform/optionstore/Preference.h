// CPreference: the user's settings (preferences), kept per user in the database
// (tsyapp.userpref). A key the user has not set falls back to the global settings (the rows of
// user -1) and then to the default the caller gives. Keys are compared without regard to case.
#pragma once

#include "core/String.h"
#include "core/Types.h"

class CPreference {
public:
    // Reads the settings of the logon's user (CAppOptions::GetUser) and the global ones from
    // the current connection (CLorvantiDb::GetDB). FALSE when there is no open connection or
    // the settings cannot be read; the store is then empty and every key gives its default.
    static BOOL Initialize();
    // Forgets every setting read or written; the store is empty until Initialize.
    static void Cleanup();

    // The setting of a key, or the default when it is not set (or, for the number forms, is
    // not a number).
    static int GetSetting(LPCTSTR lpszKey, int nDefault);
    static float GetSetting(LPCTSTR lpszKey, float fDefault);
    static CString GetSetting(LPCTSTR lpszKey, LPCTSTR lpszDefault);

    // Sets the user's setting of a key and writes it to the database at once. FALSE when it
    // could not be written (no user, no connection, or the database refused it); the new
    // value then lasts for the session only.
    static BOOL WriteSetting(LPCTSTR lpszKey, int nValue);
    // Written with the fewest digits that read back as the same float.
    static BOOL WriteSetting(LPCTSTR lpszKey, float fValue);
    static BOOL WriteSetting(LPCTSTR lpszKey, LPCTSTR lpszValue);

    // The barcode scanner's ten settings, in their order: port, baud rate, barcode type,
    // start digit, code length, expand UPC, place first found, add new, horizontal and
    // vertical placement.
    static constexpr int kScanSettingCount = 10;
    static const char* const kScanSettingKeys[kScanSettingCount];
    // Writes the scanner settings (in the order above) as the user's settings. FALSE when one
    // could not be written; the others are written all the same.
    static BOOL UpdatePrefFile(const int (&scanSettings)[kScanSettingCount]);

    // The user's recent planograms, slots 0 (the most recent) to 3: the text of a slot (empty
    // when unused or out of range), and writing it (settings RUPOG_0 to RUPOG_3).
    static CString GetRUPOGs(int slot);
    static BOOL SetRUPOGs(int slot, LPCTSTR lpszText);

    // Asks for the user name and password (the logon dialog) and checks the password
    // against the user's salted hash (tsyapp.tsy_user.password_hash). 1: logged on, the user
    // becomes the logon's user (CAppOptions::SetUser) and the user's settings are read;
    // 0: a failed attempt (unknown user, wrong password, no connection); -1: the user gave
    // up. The password is never written anywhere.
    static int LogOn();
    // The logged-on user's type (tsyapp.tsy_user.user_type), read with the settings; empty
    // before the store is read or without such a user.
    static CString GetUserType();
    // Whether the user's type is "ADMIN", in any case: only such a user defines the users.
    static BOOL IsAdminUser();
    // The user maintenance ("Define Users"): adds, changes and removes the users the store
    // logs on against; a password is only ever kept as its salted hash. Open to an
    // administrator only (IsAdminUser, asked again here): FALSE without the dialog otherwise.
    static BOOL Maintain();
    // The logged-on user's own type and preferences ("Set Preferences"); OK writes the
    // changed preferences at once, and the type when an administrator changed it. IDOK or
    // IDCANCEL; IDCANCEL without the dialog when no user is logged on.
    static int EditUserType();

    // Writes the settings whose writing failed (no user or connection then) to the user's
    // rows; nothing when every setting is written. TRUE when none is left unwritten. The
    // flag tells the idle pass (1) from the exit (0); both write alike.
    static BOOL UpdateUserPref(int nIdle);
};
