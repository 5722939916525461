// The configuration rights of a test's logon, read from a user row as a logon reads them:
// both "Y", so that the test may change group and global sets; Revoke clears them again.
#pragma once

#include "LorvantiDb.h"
#include "PgTestDatabase.h"
#include "TsyLogon.h"

namespace setvaulttest {

inline constexpr long kRightsUserId = 9001;

inline void GrantBothConfigRights(const testsupport::PgTestDatabase& database, CLorvantiDb* pDb)
{
    database.Execute("INSERT INTO tsyapp.tsy_user (tsy_user_id, userident, group_config, global_config) VALUES (" +
                     std::to_string(kRightsUserId) + ", 'RIGHTS', 'Y', 'Y') ON CONFLICT DO NOTHING");
    CTsyLogon::ReadConfigRights(pDb, kRightsUserId);
}

inline void RevokeConfigRights(const testsupport::PgTestDatabase& database)
{
    database.Execute("DELETE FROM tsyapp.tsy_user WHERE tsy_user_id = " + std::to_string(kRightsUserId));
    CTsyLogon::ReadConfigRights(nullptr, 0);
}

}  // namespace setvaulttest
