// A user's row read by id on a real database: the logon name and the identity type, and no
// values for a user without a row or without a connection.
#include "Tsyuser.h"

#include "LorvantiDb.h"

#include "SchemaDatabase.h"

#include <gtest/gtest.h>

#include <memory>

TEST(TsyuserTest, ReadsTheIdentityTypeOfTheUsersRowAndNothingWithoutOne)
{
    testsupport::SchemaDatabase().Execute(
        "INSERT INTO tsyapp.tsy_user (tsy_user_id, userident, user_ident_type) VALUES (131, 'LAYERMAN', 'P'), "
        "(132, 'VIEWER2', 'N');"
        "INSERT INTO tsyapp.tsy_user (tsy_user_id, userident) VALUES (133, 'DEFAULTED')");
    auto db = std::make_unique<CLorvantiDb>();
    db->OpenEx(testsupport::SchemaDatabase().ConnectString().c_str(), CDatabase::noOdbcDialog);
    CTsyuser user(db.get());
    ASSERT_TRUE(user.GetUserIdent(131));
    EXPECT_EQ(user.GetUserName(), "LAYERMAN");
    EXPECT_EQ(user.GetIdentType(), "P");
    EXPECT_TRUE(user.IsPlanner());
    ASSERT_TRUE(user.GetUserIdent(132));
    EXPECT_FALSE(user.IsPlanner());
    ASSERT_TRUE(user.GetUserIdent(133));
    EXPECT_EQ(user.GetIdentType(), "N") << "the column's default";
    EXPECT_FALSE(user.GetUserIdent(139));
    EXPECT_TRUE(user.GetUserName().IsEmpty());
    EXPECT_TRUE(user.GetIdentType().IsEmpty());
    db->Close();
    EXPECT_FALSE(user.GetUserIdent(131)) << "a closed connection reads nothing";
    EXPECT_FALSE(user.IsPlanner());
    testsupport::SchemaDatabase().Execute("DELETE FROM tsyapp.tsy_user WHERE tsy_user_id IN (131, 132, 133)");
}
