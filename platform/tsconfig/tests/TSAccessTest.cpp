// The module rights of the logged-on user's group, read from the group's rows of a real
// database.
#include "TSAccess.h"

#include "LorvantiDb.h"

#include "SchemaDatabase.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class TSAccessTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        testsupport::SchemaDatabase().Execute(
            "INSERT INTO tsyapp.tsy_group (tsy_group_id, group_name) VALUES (81, 'Editors'), (82, 'Viewers');"
            "INSERT INTO tsyapp.tsy_user (tsy_user_id, userident, tsy_group_id) VALUES (81, 'EDITOR', 81), "
            "(82, 'VIEWER', 82);"
            "INSERT INTO tsyapp.tsy_group_rights VALUES (81, 7, 1, 1), (81, 7, 2, 1), (82, 7, 1, 1), (82, 7, 2, 0)");
    }
    void SetUp() override
    {
        m_db = std::make_unique<CLorvantiDb>();
        m_db->OpenEx(testsupport::SchemaDatabase().ConnectString().c_str(), CDatabase::noOdbcDialog);
    }

    std::unique_ptr<CLorvantiDb> m_db;
};

}  // namespace

TEST_F(TSAccessTest, OnlyRightsGrantedToTheUsersGroupAreOpen)
{
    struct Case {
        long user;
        int module, right;
        int restricted;
    };
    for (const Case& c : {Case{81, 7, 1, 0}, Case{81, 7, 2, 0}, Case{82, 7, 1, 0}, Case{82, 7, 2, 1},
                          Case{81, 0, 1, 1}, Case{99, 7, 1, 1}}) {
        CTSAccess access;
        ASSERT_TRUE(access.LoadRights(m_db.get(), c.user));
        EXPECT_EQ(access.GetModuleRights(c.module, c.right), c.restricted)
            << "user " << c.user << " module " << c.module << " right " << c.right;
    }
}

TEST_F(TSAccessTest, WithoutAConnectionNothingIsGranted)
{
    CTSAccess access;
    m_db->Close();
    EXPECT_FALSE(access.LoadRights(m_db.get(), 81));
    EXPECT_EQ(access.GetModuleRights(7, 1), 1);
}
