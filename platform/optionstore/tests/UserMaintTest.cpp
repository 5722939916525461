// The store's user maintenance on a real database: open to administrators only, a password
// kept as a new hash only when typed twice alike, user names unique in any case, and the
// logged-on user never removed.
#include "Preference.h"

#include "PasswordHash.h"
#include "UserMaintDlg.h"

#include "AppOptions.h"
#include "LorvantiDb.h"

#include "DialogHooks.h"
#include "QtApp.h"
#include "SchemaDatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Each test gets a database of its own, because the dialog changes users at once. BOSS (5) is an
// administrator without a password hash; Planner (6) is an ordinary user whose hash the tests
// watch.
class UserMaint : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::QtApp();
        testsupport::InstallDialogHooks();
        m_database = std::make_unique<testsupport::PgTestDatabase>(testsupport::PgServer::FromEnvironment(),
                                                                   testsupport::SchemaTemplate());
        m_database->Execute("INSERT INTO tsyapp.tsy_group (tsy_group_id, group_name) VALUES (1, 'G');"
                            "INSERT INTO tsyapp.tsy_user (tsy_user_id, userident, tsy_group_id, user_type, "
                            "password_hash) VALUES (5, 'BOSS', 1, 'Admin', NULL), (6, 'Planner', 1, 'USER', '" +
                            optionstore::MakePasswordHash("first secret") + "')");
        m_db = std::make_unique<CLorvantiDb>();
        m_db->OpenEx(m_database->ConnectString().c_str(), CDatabase::noOdbcDialog);
    }
    void TearDown() override
    {
        CPreference::Cleanup();
        CAppOptions::SetUser(0);
        // The connection is closed before the database it is open on goes away.
        m_db.reset();
        m_database.reset();
    }
    void LogOnAs(long user)
    {
        // Skips the logon dialog: the id is set directly, which is why BOSS can act without a
        // hash.
        CAppOptions::SetUser(user);
        ASSERT_TRUE(CPreference::Initialize());
    }
    std::string Hash() const
    {
        return m_database->QueryValue("SELECT password_hash FROM tsyapp.tsy_user WHERE tsy_user_id = 6");
    }
    static void Select(CDialog& dialog, const char* user)
    {
        // A start of -1 searches the whole list. The entry has to equal the name, though case is
        // ignored. A failed ASSERT leaves only this helper, not the test.
        const int index = static_cast<int>(
            dialog.SendDlgItemMessage(IDC_USERS_LIST, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                      reinterpret_cast<LPARAM>(user)));
        ASSERT_GE(index, 0) << user;
        testsupport::ChooseEntry(dialog, IDC_USERS_LIST, index);
    }

    std::unique_ptr<testsupport::PgTestDatabase> m_database;
    std::unique_ptr<CLorvantiDb> m_db;
};

}  // namespace

TEST_F(UserMaint, OnlyAnAdministratorOfAnyCaseMaintainsTheUsers)
{
    LogOnAs(6);
    EXPECT_FALSE(CPreference::IsAdminUser());
    // No dialog is scripted, and Seen must stay empty: the refusal comes before any dialog opens.
    testsupport::DialogScript none;
    EXPECT_FALSE(CPreference::Maintain());
    EXPECT_TRUE(none.Seen().empty());

    LogOnAs(5);
    // The stored spelling "Admin" is returned unchanged, and the check for an administrator
    // ignores its case.
    EXPECT_STREQ(CPreference::GetUserType(), "Admin");
    EXPECT_TRUE(CPreference::IsAdminUser());
    testsupport::DialogScript script;
    script.OnDialog(CUserMaintDlg::IDD, [](CDialog& dialog) { testsupport::CancelDialog(dialog); });
    EXPECT_TRUE(CPreference::Maintain());
}

TEST_F(UserMaint, APasswordChangesOnlyWhenTypedTwiceAlikeAndNamesAndTheLogonStay)
{
    LogOnAs(5);
    const std::string before = Hash();
    testsupport::MessageBoxScript boxes;
    // The three boxes are listed in the order in which the steps below bring them up: differing
    // passwords, a taken name, removing oneself.
    boxes.Expect("The password and its confirmation differ.", IDOK)
        .Expect("A user of that name exists already.", IDOK)
        .Expect("You cannot remove the user you are logged on as.", IDOK);
    testsupport::DialogScript script;
    script.OnDialog(CUserMaintDlg::IDD, [&](CDialog& dialog) {
        Select(dialog, "Planner");
        testsupport::TypeText(dialog, IDC_USERS_PASSWORD, "second secret");
        testsupport::TypeText(dialog, IDC_USERS_CONFIRM, "second secreT");
        testsupport::ClickButton(dialog, IDC_USERS_CHANGE);
        // The database is read while the dialog is still open, since each button acts at once.
        EXPECT_EQ(Hash(), before);

        // No password typed: the names change, the hash stays.
        testsupport::TypeText(dialog, IDC_USERS_FIRST, "Pia");
        // This works only if the refused change emptied both password boxes; otherwise the
        // differing pair would be met again.
        testsupport::ClickButton(dialog, IDC_USERS_CHANGE);
        EXPECT_EQ(Hash(), before);
        EXPECT_EQ(m_database->QueryValue("SELECT fname FROM tsyapp.tsy_user WHERE tsy_user_id = 6"), "Pia");

        testsupport::TypeText(dialog, IDC_USERS_PASSWORD, "second secret");
        testsupport::TypeText(dialog, IDC_USERS_CONFIRM, "second secret");
        testsupport::ClickButton(dialog, IDC_USERS_CHANGE);

        // PLANNER differs from the existing Planner in case alone, and the two passwords agree, so
        // the name is the one reason to refuse it.
        testsupport::TypeText(dialog, IDC_USERS_NAME, "PLANNER");
        testsupport::TypeText(dialog, IDC_USERS_PASSWORD, "x");
        testsupport::TypeText(dialog, IDC_USERS_CONFIRM, "x");
        testsupport::ClickButton(dialog, IDC_USERS_ADD);

        Select(dialog, "BOSS");
        testsupport::ClickButton(dialog, IDC_USERS_REMOVE);
        testsupport::CancelDialog(dialog);
    });
    EXPECT_TRUE(CPreference::Maintain());
    EXPECT_NE(Hash(), before);
    EXPECT_TRUE(optionstore::CheckPassword("second secret", Hash()));
    // Still two users: neither the refused addition nor the refused removal touched the table.
    EXPECT_EQ(m_database->QueryValue("SELECT count(*) FROM tsyapp.tsy_user"), "2");
}
