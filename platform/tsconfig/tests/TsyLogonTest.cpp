// The logged-on user's initial location, read from the user's row and the location tables of
// a real database.
#include "TsyLogon.h"

#include "LorvantiDb.h"

#include "SchemaDatabase.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class TsyLogonTest : public ::testing::Test {
protected:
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
        m_db->OpenEx(testsupport::SchemaDatabase().ConnectString().c_str(), CDatabase::noOdbcDialog);
    }
    void TearDown() override { CTsyLogon::ClearInitialLocation(); }

    std::unique_ptr<CLorvantiDb> m_db;
};

TEST_F(TsyLogonTest, InitialDistrictGivesItsOwnIdAndItsAncestorsIds)
{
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
    for (long user : {1L, 42L}) {
        EXPECT_TRUE(CTsyLogon::ReadInitialLocation(m_db.get(), user)) << user;
        EXPECT_EQ(CTsyLogon::GetInitialLocationLevel(), 0) << user;
        EXPECT_EQ(CTsyLogon::GetInitialLocationID(1), 0) << user;
    }
}

TEST_F(TsyLogonTest, MissingLocationOrLevelOutsideTheHierarchyIsRefusedAndLeavesNoRestriction)
{
    ASSERT_TRUE(CTsyLogon::ReadInitialLocation(m_db.get(), 2));
    for (long user : {3L, 4L}) {
        EXPECT_FALSE(CTsyLogon::ReadInitialLocation(m_db.get(), user)) << user;
        EXPECT_EQ(CTsyLogon::GetInitialLocationLevel(), 0) << user;
        EXPECT_EQ(CTsyLogon::GetInitialLocationID(3), 0) << user;
    }
    EXPECT_FALSE(CTsyLogon::ReadInitialLocation(nullptr, 2));
}

}  // namespace
