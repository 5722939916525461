// The Business View Manager on the sample database under the offscreen platform: every page
// lists its sets grouped by type name; New, Edit and Delete of every kind of set with the rows
// read back from the database; and who may change or delete the group's and everybody's
// sets, bookmarks and saved filters.
#include "shell/MainFrame.h"
#include "shell/RivletApp.h"
#include "viewcfg/BookmarkDlg.h"
#include "viewcfg/CfgSetPage.h"
#include "viewcfg/HeaderFooterTabsDlg.h"
#include "viewcfg/HighlightEditor.h"
#include "viewcfg/LabelDlg.h"
#include "layoutdlgs/StatusBarDlg.h"

#include "dialogs/Destination.h"
#include "dialogs/PrintPkg.h"

#include "CfgMgr.h"
#include "CfgSet.h"
#include "AppOptions.h"
#include "Preference.h"
#include "GridCfg.h"
#include "HighlightSet.h"
#include "LabelSet.h"
#include "OverlaySet.h"
#include "StatusBarSet.h"
#include "TsyLogon.h"

#include "resources/SetVaultIds.h"

#include "DialogHooks.h"
#include "WindowPictures.h"
#include "helpers/GlobalViews.h"
#include "helpers/ShellTestApp.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// These numbers mean something only inside their own window: the list and the buttons belong to
// the set page, while kNewName and kNewType are controls of dialog 273. On the page itself 264 is
// the button that makes the selected set the default.
constexpr int kSetList = 261;
constexpr int kEditButton = 260;
constexpr int kSaveButton = 258;
constexpr int kDeleteButton = 268;
constexpr int kNewButton = 263;
constexpr int kNewName = 264;
constexpr int kNewType = 265;

// The complete text of the refusal. The bookmark test expects only a piece of it, so a change of
// wording has to be made in both places.
const char* const kNoRight = "You do not have the right to change a group or global set; nothing was changed.";

// The suite shares one sample database, while the app is opened and closed around every test.
// Rows, preferences and rights that a test leaves behind are seen by the tests after it, so the
// tests keep to their own set names and id ranges and put the rights of user 1 back at the end.
class BusinessViewManager : public shelltest::GlobalViewsTest<shelltest::CTemplatesApp> {
protected:
    static void SetUpTestSuite() { s_sample = MakeSampleDatabase(); }
    static void TearDownTestSuite() { s_sample.reset(); }
    void SetUp() override
    {
        OpenApp(*s_sample, "oxel_businessviews", "ADMIN pw 1 1 dsn u p");
        // The rights are read from the database of the opened app, so this has to follow OpenApp.
        // User 1 is the owner id used in the rows the tests insert and query.
        CTsyLogon::ReadConfigRights(m_app->GetLorvantiDb(), 1);
        CAppOptions::SetUser(1);
        ASSERT_TRUE(CPreference::Initialize());
    }
    void TearDown() override
    {
        CloseApp();
        // The user is set through a static call and so outlives the app; 0 keeps user 1 from being
        // carried into whatever runs next in this process.
        CAppOptions::SetUser(0);
    }

    static std::string Query(const std::string& sql) { return s_sample->QueryValue(sql); }

    // Each row of a page's list as "<tick>|<name>|<type>".
    static std::vector<std::string> Rows(CPropertyPage& page)
    {
        // The cast is unchecked, so the page must already be shown and must hold the list; Rows
        // belongs inside an OnPage action or a sheet script.
        auto& list = *static_cast<CCheckListBox*>(page.GetDlgItem(kSetList));
        std::vector<std::string> rows;
        for (int i = 0; i < list.GetCount(); ++i) {
            CString text;
            list.GetText(i, text);
            // The list text has a tab before the name and another before the type. A ticked item
            // "\tLayout Status\tLayout" therefore comes out as "1|Layout Status|Layout", the tick
            // being put directly in front of the first bar.
            text.Replace("\t", "|");
            rows.push_back(std::to_string(list.GetCheck(i)) + text.GetString());
        }
        return rows;
    }
    // The bars on both sides make the whole name match: "Fresh" does not find "Fresh : ADMIN". The
    // type is the last column with no bar after it, so a type name is not taken for a set name. Of
    // several rows with the same name the first is returned.
    static int RowOf(CPropertyPage& page, const std::string& name)
    {
        const std::vector<std::string> rows = Rows(page);
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].find("|" + name + "|") != std::string::npos)
                return static_cast<int>(i);
        // A missing name is a normal answer, which the tests use to show that a deleted or renamed
        // set has left the list. Select with -1 clears the selection, so a test that needs the set
        // must know that it is listed.
        return -1;
    }
    static void Select(CPropertyPage& page, int row)
    {
        auto& list = *static_cast<CListBox*>(page.GetDlgItem(kSetList));
        list.SetCurSel(row);
        // SetCurSel does not notify the parent, so the selection message is sent by hand. Without
        // it the page would not learn of the new selection, and its buttons would still reflect
        // the old one.
        page.SendMessage(WM_COMMAND, MAKEWPARAM(kSetList, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list.m_hWnd));
    }
    // One page of the basic type in a sheet of its own; the action runs on it while shown.
    static void OnPage(CFGMGR_BASIC_SET_TYPES basicType, const std::function<void(CPropertyPage&)>& action)
    {
        // DoModal blocks until the sheet closes, so the script has to be in place before it and
        // has to stay alive until it returns.
        testsupport::SheetScript sheet;
        sheet.OnPage(272, [&](CPropertySheet& propertySheet, CPropertyPage& page) {
            action(page);
            // Cancel ends the modal loop. A failed ASSERT inside the action returns from the
            // action alone, so this line is still reached and DoModal comes back.
            propertySheet.PressButton(PSBTN_CANCEL);
        });
        CCfgMgrDialog manager("Business View Manager");
        manager.AddPage(new CCfgSetPage(basicType, 143));
        manager.DoModal();
    }
    // New on the page: the name typed and the type of the name chosen, OK.
    static void NewSet(CPropertyPage& page, const std::string& name, const std::string& typeName)
    {
        // The dialog opens from within the button click, so its handler is registered first and
        // the click comes last.
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(273, [&](CDialog& dialog) {
            // Only the bare name is typed; the owner's suffix is added by the program. After
            // typing "Fresh" callers look for "Fresh : ADMIN", both in the list and in the
            // database.
            testsupport::TypeText(dialog, kNewName, name);
            auto& types = *static_cast<CComboBox*>(dialog.GetDlgItem(kNewType));
            // Starting at -1 searches the combo from its first entry. The text must match in full,
            // so "Layout" does not pick "Layout Editor".
            const int entry = types.FindStringExact(-1, typeName.c_str());
            ASSERT_NE(entry, CB_ERR) << typeName;
            testsupport::ChooseEntry(dialog, kNewType, entry);
            testsupport::ClickButton(dialog, IDOK);
        });
        testsupport::ClickButton(page, kNewButton);
    }
    // The arguments are SQL literals with their quotes, such as "'Y'" or "NULL", so a test can
    // also store an empty or a null right. This changes the row only: the running app goes on with
    // what it read before until ReadConfigRights is called again.
    static void SetRights(const char* group, const char* global)
    {
        s_sample->Execute("UPDATE tsyapp.tsy_user SET group_config = " + std::string(group) + ", global_config = " +
                          global + " WHERE tsy_user_id = 1");
    }

    // Held by pointer so that TearDownTestSuite drops the database at a known moment instead of
    // leaving it to the destruction of statics at program exit.
    static inline std::unique_ptr<testsupport::PgTestDatabase> s_sample;
};

TEST_F(BusinessViewManager, EveryPageListsItsSetsGroupedByTypeName)
{
    std::vector<std::vector<std::string>> pages;
    testsupport::SheetScript script;
    // Seven handlers are queued for the same page template and used up in order. Each records its
    // page and then activates the next, which brings the next handler into play; the seventh
    // cancels the sheet. The index is captured by value because the handlers run after the loop
    // has ended.
    for (int i = 0; i < 7; ++i)
        script.OnPage(272, [&, i](CPropertySheet& sheet, CPropertyPage& page) {
            pages.push_back(Rows(page));
            testsupport::SaveScreenshot(sheet, ("business-views-page-" + std::to_string(i + 1)).c_str());
            if (i < 6)
                sheet.SetActivePage(i + 1);
            else
                sheet.PressButton(PSBTN_CANCEL);
        });
    // The command returns only when the sheet has been closed, so the rows of the seven pages are
    // complete here.
    m_pMain->SendMessage(WM_COMMAND, 32972);
    // This has to stop the test on a wrong count, because the checks below index the pages
    // directly.
    ASSERT_EQ(pages.size(), 7u);
    // Compares the whole row, tick included, so the leading 1 or 0 of an expected row also checks
    // whether the set is a default.
    auto has = [&](int page, const std::string& row) {
        for (const std::string& shown : pages[static_cast<size_t>(page)])
            if (shown == row)
                return true;
        return false;
    };
    EXPECT_TRUE(has(0, "1|Database Catalog|Database Catalog"));
    EXPECT_TRUE(has(0, "1|Model Products|Model Products Editor"));
    EXPECT_TRUE(has(0, "1|BPT Assortment|BPT Assortment Layout Plan"));
    EXPECT_TRUE(has(0, "1|Sub-Assortment|Assortment Layout Plan"));
    EXPECT_TRUE(has(0, "1|Planogram Manager|Planogram Manager"));
    EXPECT_TRUE(has(1, "1|Store Bubbles|Assortment Layout"));
    EXPECT_TRUE(has(2, "1|Layout Editor|Layout Editor"));
    EXPECT_TRUE(has(2, "1|Store Highlights|Cluster Grid"));
    EXPECT_TRUE(has(2, "1|Sub-Assortment|Assortment Layout Plan"));
    // The index is the position of the tab, not the basic type given to OnPage. Status bar sets
    // are on the fourth tab, index 3, but have basic type 7.
    EXPECT_TRUE(has(3, "1|Layout Status|Layout"));
    EXPECT_TRUE(has(4, "1|Financial Targets Pages|Financial Targets"));
    EXPECT_TRUE(has(5, "0|Global Store Package|Distribution Package"));
    EXPECT_FALSE(has(5, "0|Planner's Sections|Distribution Package")) << "another user's own package";
    EXPECT_TRUE(has(6, "1|Store Printers|Destination Set")) << "the default of the user's settings";
    EXPECT_TRUE(has(6, "0|Store Manager E-Mail|Destination Set"));
    // Grouped by type name, in order.
    for (const auto& rows : pages)
        for (size_t i = 1; i < rows.size(); ++i)
            EXPECT_LE(rows[i - 1].substr(rows[i - 1].rfind('|')), rows[i].substr(rows[i].rfind('|')));
}

// New on every kind's page: a set of the chosen type for the owner, with the owner's suffix;
// the same name again is refused with 147 and the dialog comes back with the name.
TEST_F(BusinessViewManager, NewMakesASetOfTheChosenTypeOnEveryPage)
{
    // One type name can stand for different stored types, depending on the page. "Layout" is
    // stored as cfgmgr_type 10 from basic type 1, as 78 from type 4 and as 74 from type 7, so each
    // case carries its own query.
    struct Case {
        CFGMGR_BASIC_SET_TYPES basicType;
        const char* typeName;
        std::string stored;  // counts 1 once the set "Fresh : ADMIN" is stored
    };
    const std::vector<Case> cases = {
        {0, "Database Catalog", "SELECT count(*) FROM tsyapp.cfg_sets WHERE cfg_set_name = 'Fresh : ADMIN' AND"
                                " cfgmgr_type = 8 AND owner_scope = 1 AND owner_id = 1"},
        {1, "Layout", "SELECT count(*) FROM tsyapp.cfg_sets WHERE cfg_set_name = 'Fresh : ADMIN' AND cfgmgr_type = 10"},
        {2, "Database Grid", "SELECT count(*) FROM tsyapp.cfg_sets WHERE cfg_set_name = 'Fresh : ADMIN' AND"
                             " cfgmgr_type = 15 AND owner_scope = 1"},
        {4, "Layout", "SELECT count(*) FROM tsyapp.cfg_sets WHERE cfg_set_name = 'Fresh : ADMIN' AND cfgmgr_type = 78"},
        {7, "Layout", "SELECT count(*) FROM tsyapp.cfg_sets WHERE cfg_set_name = 'Fresh : ADMIN' AND cfgmgr_type = 74"},
        {5, "Distribution Package",
         "SELECT count(*) FROM tsyapp.printsets WHERE name = 'Fresh : ADMIN' AND tsy_user_id = 1"},
        {6, "Destination Set",
         "SELECT count(*) FROM tsyapp.destination WHERE destination_name = 'Fresh : ADMIN' AND tsy_user_id = 1"},
    };
    // A package with a higher id than any the new one gets.
    s_sample->Execute("INSERT INTO tsyapp.printsets (printsets_id, name) VALUES (99999, 'Far Package')");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typeName);
        OnPage(c.basicType, [&](CPropertyPage& page) {
            NewSet(page, "Fresh", c.typeName);
            // Read while the sheet is still open: the set is in the database as soon as the New
            // dialog has closed, and the Cancel that later ends the sheet does not take it back.
            EXPECT_EQ(Query(c.stored), "1");
            EXPECT_GE(RowOf(page, "Fresh : ADMIN"), 0);
            // Again: 147, and the dialog is back with the name typed.
            testsupport::MessageBoxScript boxes;
            // The two handlers below serve the same template and are used in turn. OK in the first
            // dialog brings up this message, and once it is answered the dialog opens a second
            // time and meets the second handler.
            boxes.Expect("A set by that name already exists.  Please enter a new name.", IDOK);
            testsupport::DialogScript dialogs;
            dialogs.OnDialog(273, [&](CDialog& dialog) {
                testsupport::TypeText(dialog, kNewName, "Fresh");
                testsupport::ClickButton(dialog, IDOK);
            });
            dialogs.OnDialog(273, [&](CDialog& dialog) {
                CString name;
                dialog.GetDlgItemText(kNewName, name);
                // The name comes back as it was typed, without the owner's suffix, so the user can
                // correct it directly.
                EXPECT_STREQ(name, "Fresh");
                testsupport::ClickButton(dialog, IDCANCEL);
            });
            testsupport::ClickButton(page, kNewButton);
            // Still exactly one row, so the refused attempt has neither stored a second set nor
            // removed the first.
            EXPECT_EQ(Query(c.stored), "1");
        });
    }
    // The new package's four levels are its own, not the package of the highest id.
    const std::string package = Query("SELECT printsets_id FROM tsyapp.printsets WHERE name = 'Fresh : ADMIN'");
    EXPECT_EQ(Query("SELECT string_agg(level_type::text, ',' ORDER BY level_type) FROM tsyapp.printlvls WHERE"
                    " printsets_id = " + package),
              "4,5,6,7");
    EXPECT_EQ(Query("SELECT count(*) FROM tsyapp.printlvls WHERE printsets_id = 99999"), "0");
    // A new destination set keeps its name and owner in its placeholder row.
    EXPECT_EQ(Query("SELECT destination_id - destination_set_id * 100 || ':' || destination_type FROM"
                    " tsyapp.destination WHERE destination_name = 'Fresh : ADMIN'"),
              "0:0");
}

TEST_F(BusinessViewManager, EditOpensEachKindsEditorOnTheSelectedSet)
{
    // A new label set opens in the label editor with its defaults.
    OnPage(1, [&](CPropertyPage& page) {
        NewSet(page, "Shelf Talk", "Layout");
        // The row is looked up after New, since the new set takes its place among the grouped rows
        // and shifts those behind it.
        Select(page, RowOf(page, "Shelf Talk : ADMIN"));
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(101, [&](CDialog& dialog) {
            CString caption;
            dialog.GetWindowText(caption);
            EXPECT_STREQ(caption, "Customize Labels:Shelf Talk : ADMIN");
            EXPECT_TRUE(dialog.IsDlgButtonChecked(1012)) << "horizontal";
            EXPECT_EQ(static_cast<CListBox*>(dialog.GetDlgItem(212))->GetCount(), 0);
            testsupport::ClickButton(dialog, IDCANCEL);
        });
        testsupport::ClickButton(page, kEditButton);
    });
    // A distribution set opens the package dialog on its package, level type 1, its tick.
    const std::string package = Query("SELECT printsets_id FROM tsyapp.printsets WHERE name = 'Global Store Package'");
    OnPage(5, [&](CPropertyPage& page) {
        Select(page, RowOf(page, "Global Store Package"));
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(2001, [&](CDialog& dialog) {
            // The cast to a reference throws if the dialog is of another class, so it also checks
            // that Edit opened the package dialog and not just something with the same template
            // number.
            auto& pkg = dynamic_cast<CPrintPkg&>(dialog);
            EXPECT_EQ(std::string(pkg.m_strPrintsetId), package);
            EXPECT_EQ(pkg.m_nLevelType, 7) << "level type 1 opens the section level";
            // This holds only while the package is not the user's default. The test that makes it
            // the default changes the shared database and therefore stands further down.
            EXPECT_EQ(pkg.m_bDefault, 0);
            testsupport::ClickButton(dialog, IDCANCEL);
        });
        testsupport::ClickButton(page, kEditButton);
    });
    // A destination set the destination dialog on its set id, opened from the configuration.
    OnPage(6, [&](CPropertyPage& page) {
        Select(page, RowOf(page, "Store Manager E-Mail"));
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(2017, [&](CDialog& dialog) {
            auto& destination = dynamic_cast<CDestination&>(dialog);
            EXPECT_EQ(std::string(destination.m_strDestSetId), "2");
            EXPECT_EQ(destination.m_bCfgMode, 1);
            testsupport::ClickButton(dialog, IDCANCEL);
        });
        testsupport::ClickButton(page, kEditButton);
    });
    // A status bar set its editor.
    OnPage(7, [&](CPropertyPage& page) {
        Select(page, RowOf(page, "Layout Status"));
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(999, [&](CDialog& dialog) { testsupport::ClickButton(dialog, IDCANCEL); });
        testsupport::ClickButton(page, kEditButton);
    });
}

TEST_F(BusinessViewManager, MakeDefaultOfAPackageIsTheUsersDefaultPackage)
{
    OnPage(5, [&](CPropertyPage& page) {
        Select(page, RowOf(page, "Global Store Package"));
        // On the page 264 is the button that makes the selected set the default; the equal value
        // of kNewName belongs to the New dialog.
        testsupport::ClickButton(page, 264);
        EXPECT_EQ(Rows(page)[static_cast<size_t>(RowOf(page, "Global Store Package"))],
                  "1|Global Store Package|Distribution Package");
    });
    // A package's default is kept as a user preference that holds the package's name. Sets in
    // cfg_sets carry a default_flag in their own row instead, as the next test reads it.
    EXPECT_EQ(Query("SELECT value_1 FROM tsyapp.userpref WHERE tsy_user_id = 1 AND key_1 = 'PRINT_SET_NAME'"),
              "Global Store Package");
}

// Ticking Default in the editor of a set that was not the default rebuilds the list with it
// ticked; renaming a package renames its row and lists it under the new name.
TEST_F(BusinessViewManager, DefaultTickedInAnEditorAndARenamedPackageShowInTheList)
{
    OnPage(1, [&](CPropertyPage& page) {
        NewSet(page, "Aisle Ends", "Layout");
        Select(page, RowOf(page, "Aisle Ends : ADMIN"));
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(101, [&](CDialog& dialog) {
            // Ticks Default in the label editor. The OK that follows must both store the flag and
            // bring the tick to the page behind the editor.
            testsupport::ClickButton(dialog, 315);
            testsupport::ClickButton(dialog, IDOK);
        });
        testsupport::ClickButton(page, kEditButton);
        EXPECT_EQ(Rows(page)[static_cast<size_t>(RowOf(page, "Aisle Ends : ADMIN"))], "1|Aisle Ends : ADMIN|Layout");
    });
    EXPECT_EQ(Query("SELECT default_flag FROM tsyapp.cfg_sets WHERE cfg_set_name = 'Aisle Ends : ADMIN'"), "1");
    // Inserted before the page is opened, so that the list is filled with it. The name has no
    // owner's suffix because the row does not come from the New dialog.
    s_sample->Execute("INSERT INTO tsyapp.printsets (printsets_id, name, tsy_user_id) VALUES (7101, 'Old Name', 1)");
    OnPage(5, [&](CPropertyPage& page) {
        Select(page, RowOf(page, "Old Name"));
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(IDD_CFGSET_SAVEAS, [&](CDialog& dialog) {
            // The apostrophe checks the quoting in the update: the name must reach the row with a
            // single apostrophe and must not break the statement.
            testsupport::TypeText(dialog, IDC_CFGSET_NAME, "New O'Name");
            testsupport::ClickButton(dialog, IDOK);
        });
        testsupport::ClickButton(page, 344);
        EXPECT_EQ(RowOf(page, "Old Name"), -1);
        EXPECT_GE(RowOf(page, "New O'Name"), 0);
    });
    EXPECT_EQ(Query("SELECT name FROM tsyapp.printsets WHERE printsets_id = 7101"), "New O'Name");
}

TEST_F(BusinessViewManager, DeletingADistributionSetRemovesItsLevelsAndViewsFirst)
{
    // The package, a level under it and a view that refers to both: three tables that the delete
    // has to clear together.
    s_sample->Execute("INSERT INTO tsyapp.printsets (printsets_id, name, tsy_user_id) VALUES (7001, 'Doomed', 1);"
                      "INSERT INTO tsyapp.printlvls (printlvls_id, printsets_id, level_type) VALUES (70011, 7001, 7);"
                      "INSERT INTO tsyapp.printviews (printsets_id, printlvls_id, view_seq, bookmark_id) VALUES"
                      " (7001, 70011, 1, 1)");
    OnPage(5, [&](CPropertyPage& page) {
        Select(page, RowOf(page, "Doomed"));
        testsupport::ClickButton(page, kDeleteButton);
        EXPECT_EQ(RowOf(page, "Doomed"), -1);
    });
    // The three counts are added up. None can be negative, so 0 means that package, level and view
    // are all gone.
    EXPECT_EQ(Query("SELECT (SELECT count(*) FROM tsyapp.printsets WHERE printsets_id = 7001) + (SELECT count(*) FROM"
                    " tsyapp.printlvls WHERE printsets_id = 7001) + (SELECT count(*) FROM tsyapp.printviews WHERE"
                    " printsets_id = 7001)"),
              "0");
}

// Who may change and delete what another owner holds: the group's needs the group right
// exactly "Y", everybody's the global one; the user's own always.
TEST_F(BusinessViewManager, GroupAndEverybodysSetsBookmarksAndFiltersChangeOnlyWithTheRight)
{
    struct User {
        const char* group;
        const char* global;
    };
    // The first user has both rights. The second has neither, as a lower-case y does not count.
    // The third has only the global right, which shows that the two are judged separately. The
    // fourth has nulls and so neither.
    const std::vector<User> users = {{"'Y'", "'Y'"}, {"'y'", "'N'"}, {"''", "'Y'"}, {"NULL", "NULL"}};
    for (const User& user : users) {
        SCOPED_TRACE(std::string(user.group) + " " + user.global);
        // Compared with the quoted literal, because the table holds SQL text and not the bare
        // value.
        const bool groupRight = std::string(user.group) == "'Y'";
        const bool globalRight = std::string(user.global) == "'Y'";
        SetRights(user.group, user.global);
        CTsyLogon::ReadConfigRights(m_app->GetLorvantiDb(), 1);
        // Each round deletes what it could find from the round before and inserts the same rows
        // again, since what remains depends on the rights. Owner scope 2 with owner 1 makes set
        // 980 the group's. Bookmark 980 has only a group, filter 980 has neither user nor group
        // and so is everybody's, and the two rows 981 belong to user 1.
        s_sample->Execute(
            "DELETE FROM tsyapp.cfg_grid_fields WHERE cfg_set_id = 980; DELETE FROM tsyapp.cfg_sets WHERE cfg_set_id = 980;"
            "INSERT INTO tsyapp.cfg_sets (cfg_set_id, cfg_set_name, cfgmgr_type, owner_scope, owner_id, default_flag)"
            " VALUES (980, 'Group Catalog', 8, 2, 1, 0);"
            "DELETE FROM tsyapp.bookmark WHERE bookmark_id IN (980, 981);"
            "INSERT INTO tsyapp.bookmark (bookmark_id, mod_type_lkup_id, mark_name, tsy_user_id, tsy_group_id) VALUES"
            " (980, 0, 'Group Bookmark', NULL, 1), (981, 0, 'Own Bookmark', 1, NULL);"
            "DELETE FROM tsyapp.filtersets WHERE filterset_id IN (980, 981);"
            "INSERT INTO tsyapp.filtersets (filterset_id, name, view_type, tsy_user_id, tsy_group_id) VALUES"
            " (980, 'Everybody''s Filter', 1, NULL, NULL), (981, 'Own Filter', 1, 1, NULL)");

        // A changed group set: the page greys Save and refuses it; the library writes nothing.
        OnPage(0, [&](CPropertyPage& page) {
            Select(page, RowOf(page, "Group Catalog"));
            // Delete depends on the right as soon as the set is selected, whereas Save stays grey
            // even with the right until something has been changed.
            EXPECT_EQ(testsupport::IsEnabled(page, kDeleteButton), groupRight);
            EXPECT_FALSE(testsupport::IsEnabled(page, kSaveButton)) << "nothing changed yet";
        });
        CCfgMgr* pMgr = m_app->GetCfgMgr();
        CGridSet* pSet = pMgr->GetGridSet(980);
        ASSERT_NE(pSet, nullptr);
        // Gives the set a change to save, so the result of Save below turns on the right. The call
        // goes to the set directly and not through the page, which shows that the refusal does not
        // depend on a grey button.
        pSet->MarkLevelAsDirty(0, 1);
        {
            testsupport::MessageBoxScript boxes;
            if (!groupRight)
                boxes.Expect(kNoRight, IDOK);
            // Save returns a BOOL; the comparison turns it into a bool that can be set against the
            // expected right.
            EXPECT_EQ(pSet->Save(1, 1) != FALSE, groupRight);
        }
        pSet->Discard();
        // Deleting the group's set.
        {
            testsupport::MessageBoxScript boxes;
            if (!groupRight)
                boxes.Expect(kNoRight, IDOK);
            pMgr->DeleteSet(0, "Group Catalog");
        }
        // The outcome is read from the table: the row is gone with the right and untouched without
        // it.
        EXPECT_EQ(Query("SELECT count(*) FROM tsyapp.cfg_sets WHERE cfg_set_id = 980"), groupRight ? "0" : "1");

        // Everybody's saved filter, and the user's own.
        {
            testsupport::MessageBoxScript boxes;
            if (!globalRight)
                boxes.Expect(kNoRight, IDOK);
            EXPECT_EQ(pMgr->DeleteSavedFilter(980), globalRight ? 1 : 0);
        }
        // The user's own filter goes whatever the rights are, and no message is scripted for it.
        EXPECT_EQ(pMgr->DeleteSavedFilter(981), 1);
        // The own filter is deleted in every round, so the one row that may remain is everybody's
        // filter 980, kept when the global right is missing.
        EXPECT_EQ(Query("SELECT count(*) FROM tsyapp.filtersets WHERE filterset_id IN (980, 981)"),
                  globalRight ? "0" : "1");

        // The group's bookmark from the bookmark dialog, and the user's own.
        {
            testsupport::MessageBoxScript boxes;
            // The boxes are listed in the order they appear. The question comes first and is
            // answered with Yes; only then is the group's bookmark refused. The last question
            // belongs to the user's own bookmark, which follows without a refusal.
            boxes.Expect("delete the package template?", IDYES);
            if (!groupRight)
                boxes.Expect("right to change a group or global set", IDOK);
            boxes.Expect("delete the package template?", IDYES);
            testsupport::DialogScript script;
            script.OnDialog(28026, [&](CDialog& shown) {
                auto& names = *static_cast<CComboBox*>(shown.GetDlgItem(517));
                // The order matters, since the message boxes above are scripted for the group's
                // bookmark first.
                for (const char* name : {"Group Bookmark", "Own Bookmark"}) {
                    const int line = names.FindStringExact(-1, name);
                    ASSERT_NE(line, CB_ERR) << name;
                    testsupport::ChooseEntry(shown, 517, line);
                    EXPECT_EQ(testsupport::IsEnabled(shown, 530), groupRight || std::string(name) == "Own Bookmark");
                    // The command is sent straight to the dialog because the button is disabled
                    // without the right. That way the handler itself has to refuse, and not only
                    // the grey button.
                    shown.SendMessage(WM_COMMAND, MAKEWPARAM(530, BN_CLICKED),
                                      reinterpret_cast<LPARAM>(shown.GetDlgItem(530)->m_hWnd));
                }
                testsupport::ClickButton(shown, IDCANCEL);
            });
            CBookmarkDlg dialog(nullptr);
            dialog.DoModal();
        }
        EXPECT_EQ(Query("SELECT count(*) FROM tsyapp.bookmark WHERE bookmark_id IN (980, 981)"), groupRight ? "0" : "1");
    }
    // The last user of the table leaves null rights in the shared database. The next test's SetUp
    // reads the row again, so putting it back is enough.
    SetRights("'Y'", "'Y'");
}

// Each set editor greys Save for a group set without the group right, refuses a click that
// still arrives, and writes nothing; with the right Save is offered.
TEST_F(BusinessViewManager, TheEditorsGreyAndRefuseSaveOfASetTheUserMayNotChange)
{
    // One group set for each editor below: 990 for labels, 991 for highlights, 992 for header and
    // footer pages and 993 for the status bar.
    s_sample->Execute("INSERT INTO tsyapp.cfg_sets (cfg_set_id, cfg_set_name, cfgmgr_type, owner_scope, owner_id,"
                      " default_flag) VALUES (990, 'Group Labels', 10, 2, 1, 0), (991, 'Group Highlights', 15, 2, 1, 0),"
                      " (992, 'Group Pages', 78, 2, 1, 0), (993, 'Group Status', 74, 2, 1, 0)");
    CCfgMgr* pMgr = m_app->GetCfgMgr();
    // Pairs the template number the dialog script waits for with a function that opens the editor
    // and returns when it is closed.
    struct Editor {
        unsigned templateId;
        std::function<void()> run;
    };
    const std::vector<Editor> editors = {
        {101, [&] {
             // The set got from the manager is the caller's to delete here. It is declared before
             // the dialog that uses it, so it is destroyed after the dialog.
             std::unique_ptr<CLabelSet> pSet(pMgr->GetLabelSet(990));
             ASSERT_NE(pSet, nullptr);
             CLabelDlg dialog(pSet.get(), HL_SECTION, HL_NONE, 10, m_pMain, 0, 1, 0);
             dialog.DoModal();
         }},
        {228, [&] {
             CHighlightEditor editor(pMgr->GetHighlightSet(991), HL_SECTION, HL_NONE, 15, 0, 0, 1, 0);
             editor.DoModal();
             // The caller drops the editor's set, as the set page does.
             delete editor.GetHighlightSet();
         }},
        {25007, [&] {
             std::unique_ptr<COverlaySet> pSet(pMgr->GetOverlaySet(992));
             ASSERT_NE(pSet, nullptr);
             CHeaderFooterTabsDlg dialog(pSet.get(), HL_SECTION, HL_NONE, m_pMain, 0, 1, 0);
             dialog.DoModal();
         }},
        {999, [&] {
             std::unique_ptr<CStatusBarSet> pSet(pMgr->GetStatusBarSet(993));
             ASSERT_NE(pSet, nullptr);
             CStatusBarDlg dialog(pSet.get(), HL_SECTION, HL_NONE, 74, m_pMain, 0, 1, 0);
             dialog.DoModal();
         }},
    };
    // The global right stays 'N' in both rounds, so the group right alone decides. The round with
    // the right checks only that Save is enabled and does not press it, so the four sets stay as
    // inserted.
    for (const bool right : {false, true}) {
        SetRights(right ? "'Y'" : "'N'", "'N'");
        CTsyLogon::ReadConfigRights(m_app->GetLorvantiDb(), 1);
        for (const Editor& editor : editors) {
            SCOPED_TRACE(std::to_string(editor.templateId) + (right ? " with the right" : " without"));
            testsupport::DialogScript dialogs;
            dialogs.OnDialog(editor.templateId, [&](CDialog& dialog) {
                EXPECT_EQ(testsupport::IsEnabled(dialog, 148), right);
                if (!right) {
                    testsupport::MessageBoxScript boxes;
                    boxes.Expect(kNoRight, IDOK);
                    // Sent as a command because a disabled button takes no click; the message
                    // script has to be alive while this runs, as the refusal appears inside the
                    // call.
                    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(148, BN_CLICKED),
                                       reinterpret_cast<LPARAM>(dialog.GetDlgItem(148)->m_hWnd));
                }
                testsupport::ClickButton(dialog, IDCANCEL);
            });
            editor.run();
        }
    }
    // The four sets are still there and still the group's, so no refused Save has removed one or
    // moved it to another owner.
    EXPECT_EQ(Query("SELECT count(*) FROM tsyapp.cfg_sets WHERE cfg_set_id BETWEEN 990 AND 993 AND owner_scope = 2"),
              "4");
    // Looks for copies: a Save that stored the set under a new id would leave a row named "Group
    // ..." above 993.
    EXPECT_EQ(Query("SELECT count(*) FROM tsyapp.cfg_sets WHERE cfg_set_name LIKE 'Group %' AND cfg_set_id > 993"), "0");
    SetRights("'Y'", "'Y'");
}

}  // namespace
