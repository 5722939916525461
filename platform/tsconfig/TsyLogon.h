// CTsyLogon: what the logon knows of the logged-on user. Here: the user's initial location,
// the branch of the location hierarchy the user works in, kept with the user's row
// (tsyapp.tsy_user: init_loc_level, init_loc_id) and read once after the logon, with its
// ancestors' ids from the location tables.
#pragma once

#include "core/Types.h"

class CLorvantiDb;

class CTsyLogon {
public:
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

    // The level of the user's initial location; 0 when there is none.
    static int m_locationLevel;

private:
    static long s_locationIds[8];  // by level 1 to 7
};
