// Record locks on a real database: one user takes a record's lock, another sees who holds it
// and cannot take it nor give it back, and the holder gives it back.
#include "ModuleStatus.h"

#include "LorvantiDb.h"

#include "SchemaDatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Each test starts with an empty lock table and a connection of its own. Setup and the checks of
// the table go through the schema database helper instead of the class under test.
class ModuleStatusTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // TearDown removes only the locks, so users 141 and 142 are still there for the next test
        // and their second insert must be ignored.
        testsupport::SchemaDatabase().Execute(
            "DELETE FROM tsyapp.module_status;"
            "INSERT INTO tsyapp.tsy_user (tsy_user_id, userident) VALUES (141, 'LOCKER'), (142, 'OTHER')"
            " ON CONFLICT DO NOTHING");
        m_db = std::make_unique<CLorvantiDb>();
        m_db->OpenEx(testsupport::SchemaDatabase().ConnectString().c_str(), CDatabase::noOdbcDialog);
    }
    void TearDown() override
    {
        m_db->Close();
        testsupport::SchemaDatabase().Execute("DELETE FROM tsyapp.module_status");
    }
    static std::string Rows()
    {
        // Gives each lock as module/sub-module/record:user, in record order. string_agg over no
        // rows is null, which coalesce turns into the empty text the tests compare with.
        return testsupport::SchemaDatabase().QueryValue(
            "SELECT coalesce(string_agg(module_id || '/' || sub_module || '/' || record_id || ':' || tsy_user_id, ','"
            " ORDER BY record_id), '') FROM tsyapp.module_status");
    }
    std::unique_ptr<CLorvantiDb> m_db;
};

}  // namespace

TEST_F(ModuleStatusTest, TheFirstUserHoldsTheLockAndTheOtherIsToldWho)
{
    const CModuleStatus locker(m_db.get(), 141);
    const CModuleStatus other(m_db.get(), 142);
    // Starts filled, so that the check below proves a free lock empties the name.
    CString holder = "stale";
    EXPECT_EQ(locker.CheckIfExists(9, 0, 3, holder), CModuleStatus::lockFree);
    EXPECT_TRUE(holder.IsEmpty());
    ASSERT_TRUE(locker.UpdateModuleStatus(9, 0, 3, 1));
    EXPECT_EQ(Rows(), "9/0/3:141");
    EXPECT_TRUE(locker.UpdateModuleStatus(9, 0, 3, 1)) << "taking one's own lock again keeps it";
    EXPECT_EQ(locker.CheckIfExists(9, 0, 3, holder), CModuleStatus::lockFree) << "one's own lock";

    EXPECT_EQ(other.CheckIfExists(9, 0, 3, holder), CModuleStatus::lockHeld);
    EXPECT_EQ(holder, "LOCKER");
    EXPECT_FALSE(other.UpdateModuleStatus(9, 0, 3, 1)) << "the insert is refused while the row is there";
    // The call succeeds although it removes nothing, so only the table's content shows that the
    // lock of user 141 survived.
    EXPECT_TRUE(other.DeleteModuleStatus(9, 0, 3));
    EXPECT_EQ(Rows(), "9/0/3:141") << "nobody gives back another user's lock";
    EXPECT_EQ(other.CheckIfExists(9, 1, 3, holder), CModuleStatus::lockFree) << "another sub-module";
    EXPECT_EQ(other.CheckIfExists(10, 0, 3, holder), CModuleStatus::lockFree) << "another module";

    ASSERT_TRUE(locker.DeleteModuleStatus(9, 0, 3));
    EXPECT_EQ(Rows(), "");
    EXPECT_TRUE(other.UpdateModuleStatus(9, 0, 3, 1));
    EXPECT_EQ(Rows(), "9/0/3:142");
    EXPECT_TRUE(other.UpdateModuleStatus(9, 0, 3, 0)) << "status 0 gives it back";
    EXPECT_EQ(Rows(), "");
}

TEST_F(ModuleStatusTest, AHolderWithoutAUserRowIsNamedByIdAndAClosedConnectionAnswersAnError)
{
    // Written directly to the table, because the holder 777 has no user row to take a name from.
    testsupport::SchemaDatabase().Execute(
        "INSERT INTO tsyapp.module_status (module_id, sub_module, record_id, tsy_user_id) VALUES (9, 0, 8, 777)");
    const CModuleStatus locker(m_db.get(), 141);
    CString holder;
    EXPECT_EQ(locker.CheckIfExists(9, 0, 8, holder), CModuleStatus::lockHeld);
    EXPECT_EQ(holder, "777");
    // Record 9 has no lock and deleting another user's lock otherwise succeeds, so the two FALSE
    // answers below can only come from the closed connection.
    m_db->Close();
    EXPECT_EQ(locker.CheckIfExists(9, 0, 8, holder), CModuleStatus::lockError);
    EXPECT_FALSE(locker.UpdateModuleStatus(9, 0, 9, 1));
    EXPECT_FALSE(locker.DeleteModuleStatus(9, 0, 8));
}
