// The logon dialog checks the typed password against the user's salted hash in a real
// database; the password itself is kept nowhere.
#include "Preference.h"

#include "LogonDlg.h"
#include "LogonUser.h"
#include "PasswordHash.h"

#include "AppOptions.h"
#include "LorvantiDb.h"

#include "BoxRecorder.h"
#include "DialogHooks.h"
#include "QtApp.h"
#include "SchemaDatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// All tests share one database, built once with two users: 5 with a hash for "correct horse" and
// one stored setting, 6 with no hash. Rows a test writes stay for those after it, while the
// connection and the logged-on user are renewed for each test.
class Logon : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_database = std::make_unique<testsupport::PgTestDatabase>(testsupport::PgServer::FromEnvironment(),
                                                                   testsupport::SchemaTemplate());
        const std::string hash = optionstore::MakePasswordHash("correct horse");
        s_database->Execute("INSERT INTO tsyapp.tsy_group (tsy_group_id, group_name) VALUES (1, 'G');"
                            "INSERT INTO tsyapp.tsy_user (tsy_user_id, userident, tsy_group_id, password_hash) VALUES "
                            "(5, 'Planner', 1, '" + hash + "'), (6, 'NOHASH', 1, NULL);"
                            "INSERT INTO tsyapp.userpref VALUES (5, 'HISTORY_DEPTH', '33')");
    }
    static void TearDownTestSuite() { s_database.reset(); }

    void SetUp() override
    {
        testsupport::QtApp();
        testsupport::InstallDialogHooks();
        m_db = std::make_unique<CLorvantiDb>();
        m_db->OpenEx(s_database->ConnectString().c_str(), CDatabase::noOdbcDialog);
        // User 0 stands for nobody logged on; the tests read it back after a refused or cancelled
        // attempt.
        CAppOptions::SetUser(0);
    }
    void TearDown() override
    {
        CPreference::Cleanup();
        CAppOptions::SetUser(0);
        m_db.reset();
    }

    // One logon with the typed values, OK pressed.
    static int LogOnAs(const std::string& user, const std::string& password)
    {
        // The script has to exist before LogOn, which runs the dialog and returns once it has
        // closed, so the captured references stay valid. The result is 1 for a logon, 0 for a
        // refused attempt and -1 for a cancelled dialog.
        testsupport::DialogScript script;
        script.OnDialog(CLogonDlg::IDD, [&](CDialog& dialog) {
            testsupport::TypeText(dialog, IDC_LOGON_USER, user);
            testsupport::TypeText(dialog, IDC_LOGON_PASSWORD, password);
            testsupport::ClickButton(dialog, IDOK);
        });
        return CPreference::LogOn();
    }

    static std::unique_ptr<testsupport::PgTestDatabase> s_database;
    std::unique_ptr<CLorvantiDb> m_db;
};

std::unique_ptr<testsupport::PgTestDatabase> Logon::s_database;

}  // namespace

// The accepted case stands last, so that user 5 is still logged on for the check after the loop,
// where the stored 33 has to win over the default 100. NOHASH with an empty password shows that a
// missing hash matches nothing, and the name full of quotes is looked up as plain text.
TEST_F(Logon, EachWayAnAttemptEnds)
{
    struct {
        const char* user;
        const char* password;
        int result;
    } cases[] = {
        {"Planner", "wrong", 0},
        {"Planner", "", 0},
        {"NOBODY", "correct horse", 0},
        {"NOHASH", "", 0},
        {"' OR '1'='1", "correct horse", 0},
        {"planner", "correct horse", 1},  // the user name in any case
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.user) + " / " + c.password);
        CAppOptions::SetUser(0);
        BoxRecorder boxes;
        EXPECT_EQ(LogOnAs(c.user, c.password), c.result);
        EXPECT_EQ(CAppOptions::GetUser(), c.result == 1 ? 5 : 0);
        // A refused attempt says so, the same way whether the name or the password was wrong.
        ASSERT_EQ(boxes.boxes.size(), c.result == 1 ? 0u : 1u);
        if (c.result == 0)
            EXPECT_EQ(boxes.boxes[0].text, CString("The user name or the password is not correct."));
    }
    // Logged on: the user's settings are read.
    EXPECT_EQ(CPreference::GetSetting("HISTORY_DEPTH", 100), 33);
}

TEST_F(Logon, CancellingGivesUp)
{
    testsupport::DialogScript script;
    script.OnDialog(CLogonDlg::IDD, [](CDialog& dialog) { testsupport::CancelDialog(dialog); });
    EXPECT_EQ(CPreference::LogOn(), -1);
    EXPECT_EQ(CAppOptions::GetUser(), 0);
}

TEST_F(Logon, HashesAreSaltedYescryptAndCheckedWhole)
{
    const std::string first = optionstore::MakePasswordHash("secret");
    const std::string second = optionstore::MakePasswordHash("secret");
    // rfind with position 0 looks at the start only, so this asks whether the hash begins with the
    // yescrypt prefix.
    EXPECT_EQ(first.rfind("$y$", 0), 0u);
    EXPECT_NE(first, second);  // a salt of its own each time
    EXPECT_EQ(first.find("secret"), std::string::npos);
    EXPECT_TRUE(optionstore::CheckPassword("secret", first));
    EXPECT_TRUE(optionstore::CheckPassword("secret", second));
    EXPECT_FALSE(optionstore::CheckPassword("Secret", first));
    // An empty hash and a stored plain password must both fail, the second even though the texts
    // are equal. Cutting one character off the end must fail too, so a matching beginning is not
    // enough.
    EXPECT_FALSE(optionstore::CheckPassword("secret", ""));
    EXPECT_FALSE(optionstore::CheckPassword("secret", "secret"));
    EXPECT_FALSE(optionstore::CheckPassword("secret", first.substr(0, first.size() - 1)));
}

TEST_F(Logon, SettingsWrittenBeforeTheLogonReachTheUsersRowsAtTheNextUpdate)
{
    // With nothing waiting, the update succeeds even for user 0. Once a setting waits, it fails
    // until someone is logged on, and after the logon the value lands in the rows of user 5.
    EXPECT_TRUE(CPreference::UpdateUserPref(1));  // nothing to write
    EXPECT_FALSE(CPreference::WriteSetting("OPTIONS_MULTISELECT", "TOUCHED"));  // no user yet
    EXPECT_FALSE(CPreference::UpdateUserPref(1));
    ASSERT_EQ(LogOnAs("Planner", "correct horse"), 1);
    EXPECT_TRUE(CPreference::UpdateUserPref(1));
    EXPECT_EQ(s_database->QueryValue(
                  "SELECT value_1 FROM tsyapp.userpref WHERE tsy_user_id = 5 AND key_1 = 'OPTIONS_MULTISELECT'"),
              "TOUCHED");
    EXPECT_TRUE(CPreference::UpdateUserPref(0));
}

TEST_F(Logon, TheNextAttemptOffersTheUserNameTypedLast)
{
    {
        BoxRecorder boxes;
        ASSERT_EQ(LogOnAs("Planner", "wrong"), 0);
        ASSERT_EQ(boxes.boxes.size(), 1u);
    }
    // The start value shows up in the failure message if the dialog never opens. Only the password
    // is typed here, so the logon can succeed only with the name left from the refused attempt.
    CString offered = "(not asked)";
    testsupport::DialogScript script;
    script.OnDialog(CLogonDlg::IDD, [&](CDialog& dialog) {
        dialog.GetDlgItemText(IDC_LOGON_USER, offered);
        testsupport::TypeText(dialog, IDC_LOGON_PASSWORD, "correct horse");
        testsupport::ClickButton(dialog, IDOK);
    });
    EXPECT_EQ(CPreference::LogOn(), 1);
    EXPECT_EQ(offered, CString("Planner"));
}

TEST_F(Logon, TheFirstAttemptOffersTheLogonsUserInTheMiddleOfTheScreen)
{
    CString offered = "(not asked)";
    CRect placed, screen;
    ::GetWindowRect(::GetDesktopWindow(), &screen);
    testsupport::DialogScript script;
    script.OnDialog(CLogonDlg::IDD, [&](CDialog& dialog) {
        dialog.GetDlgItemText(IDC_LOGON_USER, offered);
        dialog.GetWindowRect(&placed);
        testsupport::TypeText(dialog, IDC_LOGON_PASSWORD, "correct horse");
        testsupport::ClickButton(dialog, IDOK);
    });
    optionstore::OfferLogonUser("Planner");
    EXPECT_EQ(CPreference::LogOn(), 1);
    EXPECT_EQ(offered, CString("Planner"));
    // Two pixels allow for halves lost in whole-number division: a dialog 301 wide on a 1024
    // screen starts at 361, ends at 662 and has its centre at 511, not 512.
    EXPECT_NEAR(placed.CenterPoint().x, screen.CenterPoint().x, 2);
    EXPECT_NEAR(placed.CenterPoint().y, screen.CenterPoint().y, 2);
}

TEST_F(Logon, WithoutTheDatabaseTheAttemptFailsAndSaysWhy)
{
    // Name and password are right, so the lost connection is the only cause left for the refusal.
    m_db.reset();  // the connection is gone
    BoxRecorder boxes;
    EXPECT_EQ(LogOnAs("Planner", "correct horse"), 0);
    EXPECT_EQ(CAppOptions::GetUser(), 0);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    // Find gives 0 for a text at the very start and -1 for one that is absent: the message opens
    // with the reason and shows no SQL.
    EXPECT_EQ(boxes.boxes[0].text.Find("The database cannot be reached"), 0);
    EXPECT_EQ(boxes.boxes[0].text.Find("SELECT"), -1);
}
