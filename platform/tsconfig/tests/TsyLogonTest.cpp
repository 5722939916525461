// The logged-on user's initial location, read from the user's row and the location tables of
// a real database.
#include "TsyLogon.h"

#include "LorvantiDb.h"

#include "SchemaDatabase.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The rows are inserted once for the suite, while each test opens its own connection. CTsyLogon is
// reached through static members, so what one test reads into it would still be there for the
// next.
class TsyLogonTest : public ::testing::Test {
protected:
    // Users 1 to 4 cover the cases. User 2 starts at level 3, location 300, whose parents are 20
    // and 1. User 1 has level 0. User 3 names location 999, which has no row in lv3loc, and user 4
    // has level 9, for which there is no location table here.
    static void SetUpTestSuite()
    {
        auto& database = testsupport::SchemaDatabase();
        database.Execute(
            "INSERT INTO tsydata.lv1loc (lv1loc_id, lv1loc_userid) VALUES (1, 'CHAIN');"
            "INSERT INTO tsydata.lv2loc (lv2loc_id, lv2loc_userid, lv1loc_id) VALUES (20, 'NORTH', 1);"
            "INSERT INTO tsydata.lv3loc (lv3loc_id, lv3loc_userid, lv2loc_id, lv1loc_id) VALUES (300, 'D300', 20, 1);"
            "INSERT INTO tsyapp.tsy_group (tsy_group_id, group_name) VALUES (1, 'G');"
            "INSERT INTO tsyapp.tsy_user (tsy_user_id, userident, tsy_group_id, init_loc_level, init_loc_id) VALUES "
            "(1, 'EVERYWHERE', 1, 0, 0), (2, 'DISTRICT', 1, 3, 300), (3, 'NOWHERE', 1, 3, 999), (4, 'ODD', 1, 9, 1)");
    }
    void SetUp() override
    {
        m_db = std::make_unique<CLorvantiDb>();
        // noOdbcDialog keeps the driver from prompting, so a bad connection string fails the test
        // instead of waiting for input.
        m_db->OpenEx(testsupport::SchemaDatabase().ConnectString().c_str(), CDatabase::noOdbcDialog);
    }
    void TearDown() override { CTsyLogon::ClearInitialLocation(); }

    std::unique_ptr<CLorvantiDb> m_db;
};

TEST_F(TsyLogonTest, InitialDistrictGivesItsOwnIdAndItsAncestorsIds)
{
    // Row 300 of lv3loc carries lv2loc_id 20 and lv1loc_id 1. The ids expected below for levels 2
    // and 1 come from there, as the user's row holds only level 3 and id 300.
    ASSERT_TRUE(CTsyLogon::ReadInitialLocation(m_db.get(), 2));
    EXPECT_EQ(CTsyLogon::GetInitialLocationLevel(), 3);
    EXPECT_EQ(CTsyLogon::m_locationLevel, 3);
    EXPECT_EQ(CTsyLogon::GetInitialLocationID(3), 300);
    EXPECT_EQ(CTsyLogon::GetInitialLocationID(2), 20);
    EXPECT_EQ(CTsyLogon::GetInitialLocationID(1), 1);
    EXPECT_EQ(CTsyLogon::GetInitialLocationID(4), 0);  // below the initial location
    EXPECT_EQ(CTsyLogon::GetInitialLocationID(0), 0);
}

TEST_F(TsyLogonTest, UserWithoutInitialLocationOrRowIsNotRestricted)
{
    // User 1 has a row with level 0, user 42 has no row; both count as a successful read that
    // restricts nothing.
    for (long user : {1L, 42L}) {
        EXPECT_TRUE(CTsyLogon::ReadInitialLocation(m_db.get(), user)) << user;
        EXPECT_EQ(CTsyLogon::GetInitialLocationLevel(), 0) << user;
        EXPECT_EQ(CTsyLogon::GetInitialLocationID(1), 0) << user;
    }
}

TEST_F(TsyLogonTest, MissingLocationOrLevelOutsideTheHierarchyIsRefusedAndLeavesNoRestriction)
{
    // A good read comes first, so level 3 and id 300 are in place. The loop then shows that a
    // refused read clears them and does not keep the previous user's location.
    ASSERT_TRUE(CTsyLogon::ReadInitialLocation(m_db.get(), 2));
    for (long user : {3L, 4L}) {
        EXPECT_FALSE(CTsyLogon::ReadInitialLocation(m_db.get(), user)) << user;
        EXPECT_EQ(CTsyLogon::GetInitialLocationLevel(), 0) << user;
        EXPECT_EQ(CTsyLogon::GetInitialLocationID(3), 0) << user;
    }
    EXPECT_FALSE(CTsyLogon::ReadInitialLocation(nullptr, 2));
}

}  // namespace

// Tokens are split at single spaces, so the double space in the second case stands for an empty
// password and "12" stays the third token. Missing tokens come out empty. With an eighth token
// other than the web switch the result is FALSE, yet the first seven are still stored.
TEST(TsyLogonCommandLine, TheSevenTokensAreTakenAsTheyStand)
{
    struct {
        const char* line;
        const char* tokens[7];
        BOOL web;
        BOOL fits;
        const char* context;  // the module a web launch asks for
    } cases[] = {
        {"planner s3cret 12 3 oxel_data oxel dbpw", {"planner", "s3cret", "12", "3", "oxel_data", "oxel", "dbpw"}, FALSE,
         TRUE, ""},
        {"planner  12 3 oxel_data oxel dbpw", {"planner", "", "12", "3", "oxel_data", "oxel", "dbpw"}, FALSE, TRUE, ""},
        {"planner s3cret 12 3 oxel_data oxel dbpw -WebLaunch",
         {"planner", "s3cret", "12", "3", "oxel_data", "oxel", "dbpw"}, TRUE, TRUE, ""},
        {"planner s3cret 12 3 oxel_data oxel dbpw -WebLaunch 2",
         {"planner", "s3cret", "12", "3", "oxel_data", "oxel", "dbpw"}, TRUE, TRUE, "2"},
        {"planner s3cret 12", {"planner", "s3cret", "12", "", "", "", ""}, FALSE, TRUE, ""},
        {"a b c d e f g h", {"a", "b", "c", "d", "e", "f", "g"}, FALSE, FALSE, ""},
        {"a b c d e f g h 2", {"a", "b", "c", "d", "e", "f", "g"}, FALSE, FALSE, ""},
        {"", {"", "", "", "", "", "", ""}, FALSE, TRUE, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(CTsyLogon::InitUserInfo(c.line), c.fits);
        // The getters are listed in the order of the tokens on the line, so the index printed on a
        // failure is the token's position.
        const CString* got[7] = {&CTsyLogon::GetUser(),  &CTsyLogon::GetPWD(),     &CTsyLogon::GetUserId(),
                                 &CTsyLogon::GetGroupId(), &CTsyLogon::GetDSN(),   &CTsyLogon::GetLogUser(),
                                 &CTsyLogon::GetLogPass()};
        for (int i = 0; i < 7; ++i)
            EXPECT_STREQ(*got[i], c.tokens[i]) << i;
        EXPECT_EQ(CTsyLogon::IsLaunchedFromWeb(), c.web);
        EXPECT_STREQ(CTsyLogon::GetInitialContext(), c.context);
    }
    CTsyLogon::ClearUserInfo();
    EXPECT_STREQ(CTsyLogon::GetPWD(), "");
    EXPECT_STREQ(CTsyLogon::GetInitialContext(), "");
}

TEST_F(TsyLogonTest, TheCommandLinesUserHasAValidInitialLocationOrNone)
{
    // The third token is the user id that selects the row: "DISTRICT pw 2 1 dsn u p" leads to user
    // 2 and so to level 3.
    struct {
        const char* line;
        BOOL valid;
        int level;
    } cases[] = {
        {"DISTRICT pw 2 1 dsn u p", TRUE, 3},
        {"EVERYWHERE pw 1 1 dsn u p", TRUE, 0},
        {"NOWHERE pw 3 1 dsn u p", FALSE, 0},
        {"", TRUE, 0},  // no user yet: nothing restricts
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        CTsyLogon::InitUserInfo(c.line);
        EXPECT_EQ(CTsyLogon::IsInitialLocationValid(m_db.get()), c.valid);
        EXPECT_EQ(CTsyLogon::GetInitialLocationLevel(), c.level);
    }
    // The user is a valid one again, so only the null database can account for the FALSE.
    CTsyLogon::InitUserInfo("DISTRICT pw 2 1 dsn u p");
    EXPECT_FALSE(CTsyLogon::IsInitialLocationValid(nullptr));
    CTsyLogon::ClearUserInfo();
}

TEST_F(TsyLogonTest, TheConfigurationRightsComeFromTheUsersRowWithTheLogon)
{
    testsupport::SchemaDatabase().Execute(
        "UPDATE tsyapp.tsy_user SET group_config = 'Y', global_config = 'N' WHERE tsy_user_id = 2");
    CTsyLogon::InitUserInfo("DISTRICT pw 2 1 dsn u p");
    // Reading the command line brings no rights; they arrive with the initial location check that
    // follows, called here for that effect and not for its result.
    EXPECT_STREQ(CTsyLogon::GetGroupConfigRights(), "");
    CTsyLogon::IsInitialLocationValid(m_db.get());
    EXPECT_STREQ(CTsyLogon::GetGroupConfigRights(), "Y");
    EXPECT_STREQ(CTsyLogon::GetGlobalConfigRights(), "N");
    // User 77 has no row. The read must empty the 'Y' left by user 2, or rights would pass from
    // one user to another.
    CTsyLogon::ReadConfigRights(m_db.get(), 77);
    EXPECT_STREQ(CTsyLogon::GetGroupConfigRights(), "") << "no row, no rights";
    // Fills the rights again, so that ClearUserInfo has something to remove.
    CTsyLogon::ReadConfigRights(m_db.get(), 2);
    CTsyLogon::ClearUserInfo();
    EXPECT_STREQ(CTsyLogon::GetGlobalConfigRights(), "") << "gone with the logon";
    // The row is shared by the suite, so the 'Y' is taken out again. A failed EXPECT does not end
    // the test, so this still runs.
    testsupport::SchemaDatabase().Execute(
        "UPDATE tsyapp.tsy_user SET group_config = 'N', global_config = 'N' WHERE tsy_user_id = 2");
}
