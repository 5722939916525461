// The Distribute Package dialog on a real database and a real dialog window: its package and
// destination set lists by scope and location, the planogram status list of web and other
// sets, the checks of OK, the request row it writes, and the changed-plans procedure.
#include "dialogs/PublishDlg.h"

#include "PackageDialogsFixture.h"

#include "shell/RivletApp.h"

#include "LorvantiDb.h"

#include "SchemaMapping.h"

#include "AppOptions.h"
#include "Preference.h"
#include "TsyLogon.h"

#include "PlanmodelModule.h"

#include "AppLogon.h"
#include "DialogHooks.h"
#include "QtApp.h"
#include "SchemaDatabase.h"
#include "WindowPictures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Opens the dialog modally with a scripted action that picks entries, sets dates and presses
// buttons, then compares the controls and the rows in tsydata.request with what is expected. The
// suite creates and seeds one database; each test logs on in SetUp, and CloseApp deletes the
// requests and preferences it left. Run() sets the location before the dialog opens and keeps the
// dialog object, so its job id can be read and Printviews() called after it has closed. Settings
// have to be stored before Run(), because the lists are filled from them at opening.
int IndexOf(CWnd& dlg, int id, const std::string& text)
{
    const std::vector<std::string> entries = publishtest::ComboEntries(dlg, id);
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i] == text)
            return static_cast<int>(i);
    ADD_FAILURE() << "no entry " << text;
    return -1;
}

// Entries are picked by text because their positions shift with the scope boxes, the location and
// the settings.
void Choose(CWnd& dlg, int id, const std::string& text) { testsupport::ChooseEntry(dlg, id, IndexOf(dlg, id, text)); }

void SetDate(CWnd& dlg, int id, int year, int month, int day)
{
    // The structure starts out zeroed, so the time of day is midnight. Months count from 1, as
    // SYSTEMTIME wants them: 5 is May.
    SYSTEMTIME st = {};
    st.wYear = static_cast<WORD>(year);
    st.wMonth = static_cast<WORD>(month);
    st.wDay = static_cast<WORD>(day);
    ::SendMessage(::GetDlgItem(dlg.m_hWnd, id), DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
}

// The local day, in the same form in which Requests() and DateShown() give theirs, so the strings
// can be compared directly.
std::string Today() { return static_cast<LPCTSTR>(CTime::GetCurrentTime().Format("%Y-%m-%d")); }

// Can log on any user of group 51, and a test may call CloseApp() and OpenAs() midway to change
// the user.
class PublishDialog : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The rows are chosen so that each package and set behaves differently. Package 1 has
        // content for levels 4 and 7, package 2 only for 7, package 3 only for 4, and package 4
        // belongs to group 52, which the test users are not in. Among the sets, 1 is the own set
        // of store 41, 2 and 3 have no owner, 4 belongs to user 1061 and 5 to group 51. Set 5 has
        // destination id 0, the mark of a set saved without destinations.
        s_database = std::make_unique<testsupport::PgTestDatabase>(testsupport::PgServer::FromEnvironment(),
                                                                   testsupport::SchemaTemplate());
        // User 1061 (a planner) and 1062 in group 51; stores 41 (own set 1, set dates) and
        // 42 (no own set); department 51 and section 71 of store 41; packages of every scope.
        s_database->Execute(
            "INSERT INTO tsyapp.tsy_group (tsy_group_id, group_name) VALUES (51, 'Planners'), (52, 'Others');"
            "INSERT INTO tsyapp.tsy_user (tsy_user_id, userident, user_ident_type, tsy_group_id) VALUES"
            " (1061, 'O''Brien', 'P', 51), (1062, 'VIEWER', 'N', 51);"
            "INSERT INTO tsydata.lv2loc (lv2loc_id, lv2loc_userid) VALUES (21, 'R21');"
            "INSERT INTO tsydata.lv4loc (lv4loc_id, lv4loc_userid, lv2loc_id, lastsetdate, newsetdate,"
            " destination_set_id) VALUES (41, 'S41', 21, DATE '2026-03-01', DATE '2026-09-30', 1),"
            " (42, 'S42', 21, NULL, NULL, NULL);"
            "INSERT INTO tsydata.lv5loc (lv5loc_id, lv4loc_id) VALUES (51, 41);"
            "INSERT INTO tsydata.lv7loc (lv7loc_id, lv4loc_id, lv5loc_id, record_type) VALUES (71, 41, 51, 'L');"
            "INSERT INTO tsyapp.printsets (printsets_id, name, tsy_user_id, tsy_group_id) VALUES"
            " (1, 'Global Store Package', NULL, NULL), (2, 'My Section Package', 1061, NULL),"
            " (3, 'Group Package', NULL, 51), (4, 'Other Group Package', NULL, 52);"
            "INSERT INTO tsyapp.printlvls (printlvls_id, printsets_id, level_type) VALUES"
            " (11, 1, 4), (12, 1, 7), (21, 2, 7), (31, 3, 4);"
            "INSERT INTO tsyapp.printviews (printsets_id, printlvls_id, view_seq, bookmark_id) VALUES"
            " (1, 11, 1, 0), (1, 12, 1, 5), (2, 21, 1, 5), (3, 31, 1, 0);"
            "INSERT INTO tsyapp.destination (destination_id, destination_set_id, destination_type,"
            " destination_name, file_type, param1, param2, tsy_user_id, tsy_group_id, is_store_default) VALUES"
            " (101, 1, 0, 'Store 41 Printer', NULL, 'PDF', 'Print to PDF', NULL, NULL, 1),"
            " (201, 2, 0, 'Back Office Printers', NULL, 'PDF', 'Print to PDF', NULL, NULL, NULL),"
            " (301, 3, 3, 'Web Pages', NULL, '/srv/web\\\\', NULL, NULL, NULL, NULL),"
            " (401, 4, 1, 'PDF Folder', 'PDF', '/tmp/t25-pdf', NULL, 1061, NULL, NULL),"
            " (0, 5, 0, 'Unfinished Set', NULL, NULL, NULL, NULL, 51, NULL);");
    }
    static void TearDownTestSuite() { s_database.reset(); }

    void SetUp() override { OpenAs("O'Brien", 1061); }
    void TearDown() override { CloseApp(); }

    void OpenAs(const std::string& user, int userId)
    {
        testsupport::QtApp();
        m_strings = GetModuleHandle("oxel.DLL");
        AfxAddResourceModule(m_strings, m_strings);
        const std::string dsn = s_database->DataSourceName("oxel_publish");
        // One string with blanks between the parts: user name, password, user id, group id, data
        // source, database user, database password. The group is fixed at 51, so every user passed
        // in has to be seeded in that group.
        const std::string logon = user + " pw " + std::to_string(userId) + " 51 " + dsn + " " + s_database->User() +
                                  " " + s_database->Password();
        CTsyLogon::InitUserInfo(logon.c_str());
        testsupport::LogOnTo(*s_database, "oxel_publish");
        m_app = std::make_unique<publishtest::CPackageDialogsApp>();
        testsupport::LoadMap(*m_app, m_map);
        CAppOptions::SetUser(userId);
        // Preferences are held in memory, so they are dropped and loaded again once the user is
        // set; otherwise those of an earlier logon could remain.
        CPreference::Cleanup();
        CPreference::Initialize();
    }
    void CloseApp()
    {
        // The application goes first, while its logon and preferences still exist.
        m_app.reset();
        CPreference::Cleanup();
        CAppOptions::SetUser(0);
        CTsyLogon::ClearUserInfo();
        testsupport::LogOff();
        AfxRemoveResourceModule(m_strings, m_strings);
        // Runs after the log-off, so it does not depend on the application's connection. Deleting
        // the preferences also undoes Setting(), and the next test starts with the defaults.
        s_database->Execute("DELETE FROM tsydata.request; DELETE FROM tsyapp.userpref");
    }
    // Global settings, read again.
    void Setting(const std::string& key, const std::string& value)
    {
        s_database->Execute("INSERT INTO tsyapp.userpref (tsy_user_id, key_1, value_1) VALUES (-1, '" + key + "', '" +
                            value + "')");
        // The new row has no effect until the preferences held in memory are loaded again.
        CPreference::Cleanup();
        CPreference::Initialize();
    }

    // Runs the dialog with the location given and the action inside it; its result.
    INT_PTR Run(int level, long id, const char* name, std::function<void(CPublishDlg&)> action)
    {
        m_dlg = std::make_unique<CPublishDlg>(nullptr);
        // Level and location id work as a pair: level 4 with 41 is store 41, level 2 with 21 is
        // region 21. Level -1 with id 0 opens the dialog without a location. They are set before
        // DoModal because the lists and dates shown at opening depend on them.
        m_dlg->m_nLevel = level;
        m_dlg->m_lLocationId = id;
        m_dlg->m_strLocationName = name;
        testsupport::DialogScript dialogs;
        // The cast to a reference throws if the window shown under id 1001 is of another class, so
        // the action can rely on its argument. DoModal returns once the dialog has closed, which
        // is why each action ends with an accepted OK or with Cancel.
        dialogs.OnDialog(1001, [&](CDialog& shown) { action(dynamic_cast<CPublishDlg&>(shown)); });
        return m_dlg->DoModal();
    }
    std::string Requests() const
    {
        // concat_ws leaves out NULL values, which would shift the later ones to the left; the
        // columns expected to be NULL are therefore written as 'null'. With no rows string_agg
        // yields NULL, which arrives here as an empty string, and tests use that to show that
        // nothing was written.
        return s_database->QueryValue(
            "SELECT string_agg(concat_ws('|', code, coalesce(status::text, 'null'), num_parm1, num_parm2, num_parm3,"
            " num_parm4, num_parm5, num_parm6, coalesce(to_char(date_parm7, 'YYYY-MM-DD'), 'null'),"
            " coalesce(to_char(date_parm8, 'YYYY-MM-DD'), 'null'), bigchar_parm9, pogmaster_id,"
            " tsy_user_id, tsy_group_id, to_char(req_date, 'YYYY-MM-DD HH24:MI:SS')), '; ' ORDER BY request_id)"
            " FROM tsydata.request");
    }

    static inline std::unique_ptr<testsupport::PgTestDatabase> s_database;
    std::unique_ptr<publishtest::CPackageDialogsApp> m_app;
    // Kept after Run() returns, so that tests can read the job id and the location and call
    // Printviews(). The next Run() replaces it.
    std::unique_ptr<CPublishDlg> m_dlg;
    CSchemaMapping m_map;
    HINSTANCE m_strings = nullptr;
};

TEST_F(PublishDialog, OpenedWithoutLocationListsTheUsersScopesAndWantsALocation)
{
    testsupport::MessageBoxScript boxes;
    // Expected boxes are registered before the dialog runs, since they appear inside DoModal.
    boxes.Expect("Select a location Name or Cancel the Operation !", IDOK);
    const INT_PTR result = Run(-1, 0, "", [&](CPublishDlg& dlg) {
        testsupport::SaveScreenshot(dlg, "t25-publish-dialog");
        EXPECT_EQ(publishtest::ComboEntries(dlg, 1000),
                  (std::vector<std::string>{"Global Store Package", "Group Package", "My Section Package"}));
        EXPECT_EQ(publishtest::TextOf(dlg, 1000), "Global Store Package");
        EXPECT_EQ(publishtest::ComboEntries(dlg, 1002), (std::vector<std::string>{"Back Office Printers", "PDF Folder", "Unfinished Set",
                                                                "Web Pages"}))
            << "no store default entry without a location, no store's own set";
        EXPECT_EQ(publishtest::ComboEntries(dlg, 1037), (std::vector<std::string>{"Approved", "Assigned", "Current"}));
        EXPECT_EQ(dlg.m_strPogStatusType, "2");
        EXPECT_EQ(publishtest::TextOf(dlg, 1064), "");
        // This OK is refused with the message above and leaves the dialog open, so the Cancel that
        // follows still has a window to act on and decides the result.
        testsupport::ClickButton(dlg, IDOK);
        testsupport::ClickButton(dlg, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(Requests(), "");
}

std::string DateShown(CWnd& dlg, int id)
{
    SYSTEMTIME st = {};
    ::SendMessage(::GetDlgItem(dlg.m_hWnd, id), DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st));
    // Large enough for any values of the three 16-bit fields: at most five digits each, two
    // hyphens and the terminator make 18 characters.
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", st.wYear, st.wMonth, st.wDay);
    return text;
}

TEST_F(PublishDialog, APickedStoreShowsItsOwnSetAndItsSetDates)
{
    // Built by hand rather than through Run(), because the location picker opens on top of the
    // dialog and needs scripts of its own.
    m_dlg = std::make_unique<CPublishDlg>(nullptr);
    testsupport::DialogScript dialogs;
    dialogs.OnDialog(1001, [&](CDialog& dlg) {
        testsupport::ClickButton(dlg, 1012);
        EXPECT_EQ(publishtest::TextOf(dlg, 1064), "Store:  S41");
        EXPECT_EQ(publishtest::TextOf(dlg, 1002), "Store 41 Printer") << "the store's own set stays chosen";
        // Store 41 has the last set date 2026-03-01 and the new set date 2026-09-30. The period
        // starts one day after the first and ends on the second.
        EXPECT_EQ(DateShown(dlg, 1049), "2026-03-02") << "the day after the last set date";
        EXPECT_EQ(DateShown(dlg, 1050), "2026-09-30");
        testsupport::ClickButton(dlg, 1012);
        EXPECT_EQ(publishtest::TextOf(dlg, 1064), "Region:  R21");
        EXPECT_EQ(publishtest::TextOf(dlg, 1002), "Store Default Destination");
        // A region has no set dates, so the start goes back to today instead of keeping the
        // store's date.
        EXPECT_EQ(DateShown(dlg, 1049), Today());
        testsupport::ClickButton(dlg, IDCANCEL);
    });
    // The two scripts for dialog 29300 are used in the order they are registered: the first press
    // of button 1012 picks the store, the second the region. Both must be in place before DoModal
    // below.
    dialogs.OnDialog(29300, [&](CDialog& picker) {
        Choose(picker, 29301, "Store");
        EXPECT_EQ(publishtest::ComboEntries(picker, 29301).size(), 7u) << "levels down to the section";
        testsupport::ChooseEntry(picker, 29302, 0);
        testsupport::ClickButton(picker, IDOK);
    });
    dialogs.OnDialog(29300, [&](CDialog& picker) {
        Choose(picker, 29301, "Region");
        testsupport::ChooseEntry(picker, 29302, 0);
        testsupport::ClickButton(picker, IDOK);
    });
    m_dlg->DoModal();
    // The picked location stays in the object although the dialog was cancelled; it is the last
    // one picked, region 21.
    EXPECT_EQ(m_dlg->m_nLevel, 2);
    EXPECT_EQ(m_dlg->m_lLocationId, 21);
}

TEST_F(PublishDialog, ScopeBoxesNarrowThePackageListAndKeepTheChosenPackage)
{
    Run(-1, 0, "", [&](CPublishDlg& dlg) {
        // Picks a package that the next click removes from the list, to see what is chosen in its
        // place.
        Choose(dlg, 1000, "Group Package");
        testsupport::ClickButton(dlg, 1039);  // Group off: user and global
        // The clicks build on each other, and the state is one code for the whole combination: 6
        // for user and global, 3 for global alone, 0 when no box is ticked.
        EXPECT_EQ(dlg.GetButtonState(), 6);
        EXPECT_EQ(publishtest::ComboEntries(dlg, 1000), (std::vector<std::string>{"Global Store Package", "My Section Package"}));
        EXPECT_EQ(publishtest::TextOf(dlg, 1000), "Global Store Package") << "the chosen package is gone: the first entry";
        testsupport::ClickButton(dlg, 1038);  // User off: global only
        EXPECT_EQ(dlg.GetButtonState(), 3);
        EXPECT_EQ(publishtest::ComboEntries(dlg, 1000), (std::vector<std::string>{"Global Store Package"}));
        testsupport::ClickButton(dlg, 1040);  // none: as all three
        EXPECT_EQ(dlg.GetButtonState(), 0);
        EXPECT_EQ(publishtest::ComboEntries(dlg, 1000).size(), 3u);
        testsupport::ClickButton(dlg, IDCANCEL);
    });
}

TEST_F(PublishDialog, ARegionOffersTheStoreDefaultAndABatchRequestWaits)
{
    testsupport::MessageBoxScript boxes;
    boxes.Expect("Distribution Package Package \"Global Store Package\" will be distributed to the \"Store Default "
                 "Destination\". \nDo you want to continue?",
                 IDYES);
    const INT_PTR result = Run(2, 21, "R21", [&](CPublishDlg& dlg) {
        EXPECT_EQ(publishtest::ComboEntries(dlg, 1002).front(), "Store Default Destination");
        EXPECT_EQ(publishtest::TextOf(dlg, 1002), "Store Default Destination");
        Choose(dlg, 1002, "Back Office Printers");
        EXPECT_TRUE(publishtest::IsEnabled(dlg, 1010));
        Choose(dlg, 1002, "Store Default Destination");
        EXPECT_FALSE(publishtest::IsEnabled(dlg, 1010)) << "no properties for the store default";
        EXPECT_EQ(publishtest::TextOf(dlg, 1064), "Region:  R21");
        // Turns the request into a batch run; without this click OK would ask for a run at once.
        testsupport::ClickButton(dlg, 1011);
        testsupport::ClickButton(dlg, IDOK);
    });
    ASSERT_EQ(result, IDOK);
    // From the left: code 501 and status 3 for a batch run, package 1, set -1 for the store
    // default, then 2, status type 2, location 21 and level 2. Both dates are today, since a
    // region has no set dates. The last values are user 1061, group 51 and the request day at
    // midnight.
    EXPECT_EQ(Requests(), "501|3|1|-1|2|2|21|2|" + Today() + "|" + Today() + "|O'Brien|0|1061|51|" + Today() +
                              " 00:00:00");
    EXPECT_EQ(std::to_string(m_dlg->m_nJobId),
              s_database->QueryValue("SELECT job_id FROM tsydata.request"));
    m_dlg->Printviews();
    EXPECT_EQ(s_database->QueryValue("SELECT status FROM tsydata.request"), "3") << "a batch request is left to wait";
}

TEST_F(PublishDialog, AStoreListsItsOwnSetLastAndAfterAScopeChangeFirst)
{
    Run(5, 51, "D51", [&](CPublishDlg& dlg) {
        // Department 51 lies in store 41, so that store's own set is offered here as well.
        EXPECT_EQ(publishtest::ComboEntries(dlg, 1002), (std::vector<std::string>{"Back Office Printers", "PDF Folder", "Unfinished Set",
                                                                "Web Pages", "Store 41 Printer"}));
        testsupport::ClickButton(dlg, 1043);
        // Switching button 1043 off drops the two sets without an owner, 'Back Office Printers'
        // and 'Web Pages'. The user's and the group's set stay, and the store's own set is not
        // subject to the scope boxes.
        EXPECT_EQ(publishtest::ComboEntries(dlg, 1002), (std::vector<std::string>{"Store 41 Printer", "PDF Folder", "Unfinished Set"}));
        testsupport::ClickButton(dlg, IDCANCEL);
    });
}

TEST_F(PublishDialog, TheUsersDefaultSetIsChosenAtOpening)
{
    // The stored texts are beginnings of names in lower case: 'web' has to find 'Web Pages' and
    // 'my sec' 'My Section Package'. They are added after the logon without a reload of the
    // preferences, and the dialog must still see them.
    s_database->Execute("INSERT INTO tsyapp.userpref (tsy_user_id, key_1, value_1) VALUES"
                        " (1061, 'DESTINATION_SET_NAME', 'web'), (1061, 'PRINT_SET_NAME', 'my sec')");
    // Store 42 has no own set, which would otherwise be the one chosen at opening.
    Run(4, 42, "S42", [&](CPublishDlg& dlg) {
        EXPECT_EQ(publishtest::TextOf(dlg, 1002), "Web Pages");
        EXPECT_EQ(publishtest::TextOf(dlg, 1000), "My Section Package");
        testsupport::ClickButton(dlg, IDCANCEL);
    });
}

TEST_F(PublishDialog, AWebSetSwitchesTheStatusListAndItsRequestHasNoDates)
{
    testsupport::MessageBoxScript boxes;
    boxes.Expect("Distribution Package \"Global Store Package\" will be distributed to \"Web Pages\" Destination Set.",
                 IDYES);
    const INT_PTR result = Run(4, 41, "S41", [&](CPublishDlg& dlg) {
        Choose(dlg, 1002, "Web Pages");
        EXPECT_EQ(publishtest::ComboEntries(dlg, 1037), (std::vector<std::string>{"Current and next planograms",
                                                                "Only changed current and next planograms",
                                                                "Next planograms only"}));
        EXPECT_EQ(dlg.m_strPogStatusType, "8");
        // A web set takes no period, so both date fields are switched off, while the status list
        // stays in use with its own entries.
        for (int id : {1049, 1050, 1046})
            EXPECT_FALSE(publishtest::IsEnabled(dlg, id)) << id;
        EXPECT_TRUE(publishtest::IsEnabled(dlg, 1037));
        testsupport::SaveScreenshot(dlg, "t25-publish-web");
        Choose(dlg, 1002, "Back Office Printers");
        EXPECT_EQ(publishtest::ComboEntries(dlg, 1037).size(), 3u);
        EXPECT_TRUE(publishtest::IsEnabled(dlg, 1050));
        // Changes the status away from the default first, so that a reset on the next change of
        // set would be noticed.
        Choose(dlg, 1037, "Assigned");
        Choose(dlg, 1002, "PDF Folder");
        EXPECT_EQ(publishtest::TextOf(dlg, 1037), "Assigned") << "between two sets that are not web the status stays";
        Choose(dlg, 1002, "Web Pages");
        Choose(dlg, 1037, "Next planograms only");
        EXPECT_EQ(dlg.m_strPogStatusType, "10");
        testsupport::ClickButton(dlg, IDOK);
    });
    ASSERT_EQ(result, IDOK);
    // Code 500 with a NULL status is a request to be run at once. It holds package 1, set 3,
    // status type 10, store 41 at level 4, and no dates.
    EXPECT_EQ(Requests(), "500|null|1|3|1|10|41|4|null|null|O'Brien|0|1061|51|" + Today() + " 00:00:00");
}

TEST_F(PublishDialog, CurrentSetsBothDatesToTheDefaultToDate)
{
    // Has to come before Run(): with this setting the one entry 'Approved' becomes three, and the
    // default status type is 6 instead of 2.
    Setting("DISTRIB_POG_USER_MODIFY", "1");
    testsupport::MessageBoxScript boxes;
    boxes.Expect("Do you want to continue?", IDYES);
    const INT_PTR result = Run(4, 41, "S41", [&](CPublishDlg& dlg) {
        EXPECT_EQ(publishtest::ComboEntries(dlg, 1037), (std::vector<std::string>{"Approved-Changed", "Approved-UnChanged",
                                                                "Approved-All", "Assigned", "Current"}));
        EXPECT_EQ(dlg.m_strPogStatusType, "6");
        Choose(dlg, 1037, "Approved-UnChanged");
        EXPECT_EQ(dlg.m_strPogStatusType, "7");
        Choose(dlg, 1037, "Current");
        EXPECT_EQ(dlg.m_strPogStatusType, "4");
        EXPECT_FALSE(publishtest::IsEnabled(dlg, 1050));
        // With 'Current' the To field is switched off and follows the From date. The request below
        // therefore has 2026-05-04 twice, not the store's 2026-09-30 as its end.
        SetDate(dlg, 1049, 2026, 5, 4);
        Choose(dlg, 1002, "Back Office Printers");
        testsupport::ClickButton(dlg, IDOK);
    });
    ASSERT_EQ(result, IDOK);
    EXPECT_EQ(Requests(), "500|null|1|2|1|4|41|4|2026-05-04|2026-05-04|O'Brien|0|1061|51|" + Today() + " 00:00:00");
    m_dlg->Printviews();
    EXPECT_EQ(s_database->QueryValue("SELECT status FROM tsydata.request"), "2")
        << "run at once on the logon's connection, to its end";
}

// Each case: what makes OK refuse, and the message it shows; the dialog stays open and
// nothing is written.
TEST_F(PublishDialog, OkRefusesAnIncompleteChoiceAndKeepsTheDialogOpen)
{
    struct Case {
        const char* name;
        int level;
        long id;
        const char* package;
        const char* destination;
        // Runs before the dialog opens, for a different logon or setting. The change function
        // below runs inside the dialog, after package and set are chosen. Either may be null.
        std::function<void()> prepare;
        std::function<void(CPublishDlg&)> change;
        const char* message;
    };
    // Each case breaks one rule. 'Group Package' has content for level 4 only, so it has none for
    // section 71 and lacks the level 7 templates a file set needs once the setting asks for them.
    // A department is level 5, below the stores. VIEWER is not a planner and may not print from a
    // region.
    const Case cases[] = {
        {"package without content from the level", 7, 71, "Group Package", "Back Office Printers", nullptr, nullptr,
         "Package Templates are not defined for this Distribution Package."},
        {"set saved without destinations", 4, 41, "Global Store Package", "Unfinished Set", nullptr, nullptr,
         "Destination method is not defined for the selected Destination Set."},
        {"web set below stores", 5, 51, "Global Store Package", "Web Pages", nullptr, nullptr,
         "Choose a location at store level or above to distribute a planogram via the web."},
        {"no print privilege above stores", 2, 21, "Global Store Package", "Back Office Printers",
         [this] {
             // The fixture holds one application and one logon at a time, so the current one is
             // closed before the other user logs on.
             CloseApp();
             OpenAs("VIEWER", 1062);
         },
         nullptr, "User does not have privileges to print views from this level."},
        {"file set without the file level's templates", 4, 41, "Group Package", "PDF Folder",
         [this] { Setting("DISTRIB_FILE_LOC_LEVEL", "7"); }, nullptr,
         "The PDF or MDI file cannot be created because a package template is not defined for the Section level."},
        {"to day before from day", 4, 41, "Global Store Package", "Back Office Printers", nullptr,
         [](CPublishDlg& dlg) {
             SetDate(dlg, 1049, 2026, 5, 4);
             SetDate(dlg, 1050, 2026, 5, 3);
         },
         "To Date cannot be less than From Date !"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.prepare)
            c.prepare();
        testsupport::MessageBoxScript boxes;
        boxes.Expect(c.message, IDOK);
        const INT_PTR result = Run(c.level, c.id, "here", [&](CPublishDlg& dlg) {
            Choose(dlg, 1000, c.package);
            Choose(dlg, 1002, c.destination);
            if (c.change)
                c.change(dlg);
            testsupport::ClickButton(dlg, IDOK);
            EXPECT_TRUE(::IsWindowVisible(dlg.m_hWnd));
            EXPECT_EQ(publishtest::TextOf(dlg, 1002), c.destination) << "the choice is kept";
            testsupport::ClickButton(dlg, IDCANCEL);
        });
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_EQ(Requests(), "");
        // The box list is checked for being empty before front() is called, so a message that
        // never came gives a failed test and not a crash.
        if (std::string(c.message).find("PDF or MDI") != std::string::npos && !boxes.Seen().empty()) {
            EXPECT_EQ(boxes.Seen().front().icon, static_cast<unsigned>(MB_ICONSTOP)) << "an error box";
        }
        // Some cases change the user or a setting. Logging on afresh clears both, so the next case
        // starts from O'Brien with default settings.
        CloseApp();
        OpenAs("O'Brien", 1061);
    }
}

// A run now needs its printer: the printer of a printer set, the capture printer of a file or
// mail set's file type (both capture printers are installed: a printer of the set whose
// destination names a printer that is not). A batch run does not.
TEST_F(PublishDialog, ARunNowToAPrinterThatIsNotInstalledIsRefusedByItsName)
{
    s_database->Execute(
        "INSERT INTO tsyapp.destination (destination_id, destination_set_id, destination_type, destination_name,"
        " file_type, param1, param2) VALUES (601, 6, 0, 'Missing Printer', NULL, 'winspool', 'No Such Printer'),"
        " (701, 7, 1, 'MDI Folder', 'MDI', '/tmp/t25-mdi', NULL), (801, 8, 2, 'MDI Mail', 'MDI', 'x@store.test', NULL)");
    struct Case {
        const char* destination;
        bool later;
        const char* message;
    };
    const Case cases[] = {
        {"Missing Printer", false, "Print driver not found for the No Such Printer destination."},
        {"Missing Printer", true, "Do you want to continue?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.destination) + (c.later ? " later" : " now"));
        testsupport::MessageBoxScript boxes;
        // The run now gets an error box that can only be acknowledged; the batch run gets the
        // usual question, answered with Yes.
        boxes.Expect(c.message, c.later ? IDYES : IDOK);
        const INT_PTR result = Run(4, 41, "S41", [&](CPublishDlg& dlg) {
            Choose(dlg, 1000, "Global Store Package");
            Choose(dlg, 1002, c.destination);
            if (c.later)
                testsupport::ClickButton(dlg, 1011);
            testsupport::ClickButton(dlg, IDOK);
            // After a refusal the dialog is still open and has to be cancelled. After an accepted
            // batch run it has closed itself, and there is no window left to click.
            if (!c.later) {
                EXPECT_TRUE(::IsWindowVisible(dlg.m_hWnd));
                testsupport::ClickButton(dlg, IDCANCEL);
            }
        });
        // Exactly one box per case: the refusal comes instead of the question, not after it. The
        // check also has to stop the test before front() is used below.
        ASSERT_EQ(boxes.Seen().size(), 1u);
        if (!c.later) {
            EXPECT_EQ(result, IDCANCEL);
            EXPECT_EQ(boxes.Seen().front().icon, static_cast<unsigned>(MB_ICONSTOP));
            EXPECT_EQ(Requests(), "") << "no request row";
        } else {
            EXPECT_EQ(result, IDOK);
            EXPECT_EQ(s_database->QueryValue("SELECT code || '|' || status FROM tsydata.request"), "501|3");
            // Both cases share one logon, so CloseApp does not clear the table between them.
            s_database->Execute("DELETE FROM tsydata.request");
        }
    }
    // CloseApp leaves destinations alone; without this the added sets would turn up in the lists
    // that other tests compare.
    s_database->Execute("DELETE FROM tsyapp.destination WHERE destination_set_id IN (6, 7, 8)");
}

TEST_F(PublishDialog, AnsweringNoWritesNothing)
{
    testsupport::MessageBoxScript boxes;
    boxes.Expect("Do you want to continue?", IDNO);
    Run(4, 41, "S41", [&](CPublishDlg& dlg) {
        testsupport::ClickButton(dlg, IDOK);
        EXPECT_TRUE(::IsWindowVisible(dlg.m_hWnd));
        testsupport::ClickButton(dlg, IDCANCEL);
    });
    EXPECT_EQ(Requests(), "");
    // -1 is the job id as long as no request has been written.
    EXPECT_EQ(m_dlg->m_nJobId, -1);
}

TEST_F(PublishDialog, ARequestTheDatabaseRefusesKeepsTheDialogOpenWithNoJob)
{
    // The trigger makes the insert fail inside the database, after the user has already said Yes.
    // Two boxes follow in this order: the question, then the database's own text.
    s_database->Execute(
        "CREATE FUNCTION tsydata.t25_refuse() RETURNS trigger LANGUAGE plpgsql AS"
        " $$ BEGIN RAISE EXCEPTION 'requests are closed'; END $$;"
        "CREATE TRIGGER t25_refuse BEFORE INSERT ON tsydata.request FOR EACH ROW EXECUTE FUNCTION tsydata.t25_refuse()");
    testsupport::MessageBoxScript boxes;
    boxes.Expect("Do you want to continue?", IDYES);
    boxes.Expect("requests are closed", IDOK);
    const INT_PTR result = Run(4, 41, "S41", [&](CPublishDlg& dlg) {
        testsupport::ClickButton(dlg, IDOK);
        EXPECT_TRUE(::IsWindowVisible(dlg.m_hWnd));
        EXPECT_EQ(dlg.m_nJobId, -1);
        testsupport::ClickButton(dlg, IDCANCEL);
    });
    // The trigger uses the function and so is dropped first. Both have to go before the next test,
    // or its requests would be refused too.
    s_database->Execute("DROP TRIGGER t25_refuse ON tsydata.request; DROP FUNCTION tsydata.t25_refuse()");
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(Requests(), "");
    // PostgreSQL rejects further statements in a transaction after an error until it is rolled
    // back, so one left open would block the application's later statements.
    EXPECT_FALSE(CLorvantiDb::GetDB()->IsInTransaction()) << "the transaction was rolled back";
}

TEST_F(PublishDialog, ChangedPlansAreFlaggedForThePeriodAndLocationWhenAsked)
{
    Setting("RUN_P_FLAG_CHANGED_PLANS", "1");
    // The section starts unflagged and was last updated on 2026-05-04, the final day of the period
    // set below, so the test also shows that the To day is included.
    s_database->Execute("UPDATE tsydata.lv7loc SET auto_dirty_flag = 0, pog_status = 2, last_update = DATE '2026-05-04'");
    testsupport::MessageBoxScript boxes;
    boxes.Expect("Do you want to continue?", IDYES);
    const INT_PTR result = Run(4, 41, "S41", [&](CPublishDlg& dlg) {
        SetDate(dlg, 1049, 2026, 5, 1);
        SetDate(dlg, 1050, 2026, 5, 4);
        testsupport::ClickButton(dlg, IDOK);
    });
    ASSERT_EQ(result, IDOK);
    // Section 71 belongs to store 41, the location of the request, so its flag goes from 0 to 1.
    EXPECT_EQ(s_database->QueryValue("SELECT auto_dirty_flag FROM tsydata.lv7loc WHERE lv7loc_id = 71"), "1");
    EXPECT_EQ(s_database->QueryValue("SELECT count(*) FROM tsydata.request"), "1");
}

// A plain test without the fixture: both functions are static and need neither a database nor a
// window.
TEST(PublishDialogDays, MonthsHaveTheirDaysAndMasksTenCharacters)
{
    struct Case {
        int month, year, days;
    };
    // February has 28 days in 2026 and 29 in the leap year 2028. The months 0 and 13 do not exist
    // and give 30 instead of an error.
    for (const Case& c : {Case{1, 2026, 31}, Case{2, 2026, 28}, Case{2, 2028, 29}, Case{4, 2026, 30},
                          Case{11, 2026, 30}, Case{12, 2026, 31}, Case{0, 2026, 30}, Case{13, 2026, 30}})
        EXPECT_EQ(CPublishDlg::GetNoDaysInMth(c.month, c.year), c.days) << c.month << "/" << c.year;
    EXPECT_TRUE(CPublishDlg::ValidateFormatMask("2026-05-04"));
    // Without the leading zeros the text has eight characters instead of ten and is refused.
    EXPECT_FALSE(CPublishDlg::ValidateFormatMask("2026-5-4"));
}

}  // namespace
