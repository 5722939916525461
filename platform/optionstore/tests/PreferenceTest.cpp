// User settings read from and written to the preferences table of a real database.
#include "Preference.h"

#include "AppOptions.h"
#include "LorvantiDb.h"

#include "SchemaDatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The database is shared by the suite, but SetUp refills the table, so each test starts from the
// same rows. Rows of user -1 are the global settings; user 7 is the one logged on, and user 8 has
// a setting of its own.
class Preferences : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_database = std::make_unique<testsupport::PgTestDatabase>(testsupport::PgServer::FromEnvironment(),
                                                                   testsupport::SchemaTemplate());
    }
    static void TearDownTestSuite() { s_database.reset(); }

    void SetUp() override
    {
        Execute("DELETE FROM tsyapp.userpref");
        Execute("INSERT INTO tsyapp.userpref VALUES (-1, 'product version', '6.1'), (-1, 'HISTORY_DEPTH', '40'), "
                "(-1, 'IMAGES_PATH', '/srv/images/'), (7, 'History_Depth', '12'), (7, 'NOT_A_NUMBER', '12 apples'), "
                "(8, 'HISTORY_DEPTH', '99')");
        m_db = std::make_unique<CLorvantiDb>();
        m_db->OpenEx(s_database->ConnectString().c_str(), CDatabase::noOdbcDialog);
        CAppOptions::SetUser(7);
        ASSERT_TRUE(CPreference::Initialize());
    }
    void TearDown() override
    {
        CPreference::Cleanup();
        CAppOptions::SetUser(0);
        m_db.reset();
    }

    static void Execute(const std::string& sql) { s_database->Execute(sql); }
    static std::string Query(const std::string& sql) { return s_database->QueryValue(sql); }

    static std::unique_ptr<testsupport::PgTestDatabase> s_database;
    std::unique_ptr<CLorvantiDb> m_db;
};

std::unique_ptr<testsupport::PgTestDatabase> Preferences::s_database;

TEST_F(Preferences, UsersOwnSettingWinsOverTheGlobalOneWhateverTheCaseOfTheKey)
{
    // The type of the default decides how the stored text is read: 100 asks for a whole number, ""
    // for text and 0.0f for a float. Here user 7's 12 hides the global 40.
    EXPECT_EQ(CPreference::GetSetting("HISTORY_DEPTH", 100), 12);
    EXPECT_EQ(CPreference::GetSetting("history_depth", 100), 12);
    EXPECT_EQ(std::string(CPreference::GetSetting("IMAGES_PATH", "")), "/srv/images/");
    EXPECT_FLOAT_EQ(CPreference::GetSetting("product version", 0.0f), 6.1f);
}

TEST_F(Preferences, KeyNotSetOrNotANumberGivesTheDefault)
{
    EXPECT_EQ(CPreference::GetSetting("DEADLOCK_RETRIES", 5), 5);
    EXPECT_EQ(std::string(CPreference::GetSetting("DEADLOCK_RETRIES", "none")), "none");
    // "12 apples" gives 3, not 12: a text that is only partly a number counts as none.
    EXPECT_EQ(CPreference::GetSetting("NOT_A_NUMBER", 3), 3);
    EXPECT_EQ(CPreference::GetSetting("IMAGES_PATH", 0.5f), 0.5f);
}

TEST_F(Preferences, WrittenSettingIsStoredForTheUserAndReadBack)
{
    ASSERT_TRUE(CPreference::WriteSetting("SAVE_PROMPT", 1));
    // The apostrophe would end an SQL literal early unless it is doubled, so the value must
    // survive both the write and the reading back.
    ASSERT_TRUE(CPreference::WriteSetting("LAST_STORE", "O'Hare"));
    EXPECT_EQ(CPreference::GetSetting("SAVE_PROMPT", 0), 1);
    EXPECT_EQ(Query("SELECT value_1 FROM tsyapp.userpref WHERE tsy_user_id = 7 AND key_1 = 'SAVE_PROMPT'"), "1");
    EXPECT_EQ(Query("SELECT value_1 FROM tsyapp.userpref WHERE tsy_user_id = 7 AND key_1 = 'LAST_STORE'"), "O'Hare");

    // A key the user has already set keeps its one row, in its own spelling.
    ASSERT_TRUE(CPreference::WriteSetting("HISTORY_DEPTH", 30));
    // One text checks three things: a single row, the old spelling of the key and the new value.
    EXPECT_EQ(Query("SELECT count(*) || ' ' || min(key_1) || ' ' || min(value_1) FROM tsyapp.userpref "
                    "WHERE tsy_user_id = 7 AND upper(key_1) = 'HISTORY_DEPTH'"),
              "1 History_Depth 30");
    EXPECT_EQ(Query("SELECT value_1 FROM tsyapp.userpref WHERE tsy_user_id = -1 AND key_1 = 'HISTORY_DEPTH'"), "40");

    // Dropping the settings held in memory makes the next reads come from the table.
    CPreference::Cleanup();
    ASSERT_TRUE(CPreference::Initialize());
    EXPECT_EQ(CPreference::GetSetting("HISTORY_DEPTH", 100), 30);
    EXPECT_EQ(std::string(CPreference::GetSetting("LAST_STORE", "")), "O'Hare");
}

TEST_F(Preferences, AnotherUserSeesOnlyItsOwnAndTheGlobalSettings)
{
    ASSERT_TRUE(CPreference::WriteSetting("SAVE_PROMPT", 1));
    CAppOptions::SetUser(8);
    // No Initialize follows the change of user, so a read goes by the current user id. User 9 has
    // no rows and falls through to the global 40.
    EXPECT_EQ(CPreference::GetSetting("HISTORY_DEPTH", 100), 99);
    EXPECT_EQ(CPreference::GetSetting("SAVE_PROMPT", 0), 0);
    CAppOptions::SetUser(9);
    EXPECT_EQ(CPreference::GetSetting("HISTORY_DEPTH", 100), 40);
}

TEST_F(Preferences, SettingThatCannotBeStoredIsReportedAndLastsTheSession)
{
    const std::string tooLong(300, 'x');  // the table keeps 255 characters
    // The write fails and leaves no row, yet the value is still served from memory at its full 300
    // characters.
    EXPECT_FALSE(CPreference::WriteSetting("LONG_TEXT", tooLong.c_str()));
    EXPECT_EQ(std::string(CPreference::GetSetting("LONG_TEXT", "")), tooLong);
    EXPECT_EQ(Query("SELECT count(*) FROM tsyapp.userpref WHERE key_1 = 'LONG_TEXT'"), "0");

    m_db->Close();
    EXPECT_FALSE(CPreference::WriteSetting("SAVE_PROMPT", 1));
    EXPECT_EQ(CPreference::GetSetting("SAVE_PROMPT", 0), 1);
}

TEST_F(Preferences, StoreWithoutConnectionGivesTheDefaults)
{
    // Cleanup drops what SetUp has read; with the connection closed as well, the default 100 comes
    // back although the table holds 12 for this user.
    CPreference::Cleanup();
    m_db->Close();
    EXPECT_FALSE(CPreference::Initialize());
    EXPECT_EQ(CPreference::GetSetting("HISTORY_DEPTH", 100), 100);
}

}  // namespace
