// The bookmark store on a real database: a layout and a layout grid saved as bookmarks of
// their objects, a save under an existing name and owner updating that row in place, long
// names cut at their colon, quotes kept, the owner scopes of the listing, and loading; the
// View menu's Bookmark and Goto Bookmark commands with the save-as dialog and the picker.
#include "viewcfg/Bookmark.h"
#include "viewcfg/BookmarkDlg.h"

#include "CfgSetSaveAsDlg.h"

#include "AppOptions.h"
#include "CubeCell.h"

#include "TsyIntApi.h"
#include "TsyLogon.h"

#include "LEGridView.h"
#include "Layout.h"

#include "DialogHooks.h"
#include "SchemaDatabase.h"
#include "WindowPictures.h"
#include "helpers/GlobalViews.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// A view of a kind that keeps no bookmarks.
class CNoBookmarkView : public CView {
public:
    // CView declares OnDraw pure virtual, so this empty override is needed before an object of the
    // class can be made at all.
    void OnDraw(CDC*) override {}
};

// The suite shares one database, made once, while the application is opened and closed around each
// test. TearDown empties the bookmark table, which is why tests can count the whole table instead
// of filtering for their own rows. The seeded layouts 9201 and 9202 stay for the whole suite, so a
// test must not change them.
class BookmarkStore : public shelltest::GlobalViewsTest<> {
protected:
    static void SetUpTestSuite()
    {
        // The database has to stand before the first SetUp, which hands it to OpenApp by
        // reference.
        s_database = std::make_unique<testsupport::PgTestDatabase>(testsupport::PgServer::FromEnvironment(),
                                                                   testsupport::SchemaTemplate());
        s_database->Execute(
            // The layout editor is made with the everybody's grid set of its type.
            "INSERT INTO tsyapp.cfg_sets (cfg_set_id, cfg_set_name, cfgmgr_type, owner_scope, owner_id, default_flag) "
            "VALUES (1, 'Layout Editor', 1, 3, 0, 1);"
            "INSERT INTO tsydata.lv7mast (lv7mast_id) VALUES (1);"
            "INSERT INTO tsydata.lv7loc (lv7loc_id, lv7mast_id, lv7loc_userid, lv7loc_name, version_id, record_type) "
            "VALUES (9201, 1, 'POG-A', 'Cereal', 1, 'M'), (9202, 1, 'POG-B', 'Soup', 1, 'M');"
            // The planner may keep bookmarks for the group and everybody.
            "INSERT INTO tsyapp.tsy_user (tsy_user_id, userident, group_config, global_config) VALUES"
            " (11, 'PLANNER11', 'Y', 'Y')");
    }
    // The last TearDown has already closed the application by now, so the database is dropped
    // after its user.
    static void TearDownTestSuite() { s_database.reset(); }

    void SetUp() override
    {
        // The 11 and 3 in the logon string are the user and group ids that the tests' rows are
        // written and looked up with. Changing one here means changing the seeded user and the
        // expected rows too.
        OpenApp(*s_database, "oxel_bookmarks", "planner pw 11 3 dsn u p");
        // The rights are read through the application's own database, so this must follow OpenApp.
        // They are held outside the fixture, and TearDown resets them for whatever test runs next.
        CTsyLogon::ReadConfigRights(m_app->GetLorvantiDb(), 11);
        // Layering is a process-wide option that tests of other suites turn on; these layouts
        // are saved without layers, so no active layer (-1).
        m_bLayering = CAppOptions::LayeringOn();
        CAppOptions::SetLayering(FALSE);
    }
    void TearDown() override
    {
        CAppOptions::SetLayering(m_bLayering);
        CTsyLogon::ReadConfigRights(nullptr, 0);
        // The user row is inserted once for the suite, so a test that takes the rights away would
        // leave later tests without them. Their SetUp reads this row again.
        s_database->Execute("UPDATE tsyapp.tsy_user SET group_config = 'Y', global_config = 'Y' WHERE tsy_user_id = 11");
        CloseApp();
        s_database->Execute("DELETE FROM tsyapp.bookmark");
    }

    // A view of the section opened as the integration library opens one.
    static CView* OpenView(long section, int viewType) { return CTsyIntApi().OpenTsyView(section, 7, viewType, 0, 0); }

    // Saves a bookmark of the view under the name for the scope.
    static BOOL Save(CView* pView, const CString& name, int scope)
    {
        // A fresh object is built for each save, so a second save of a name can find the earlier
        // row only through the database and not through a key remembered in memory.
        CBookmark bookmark(pView, 0);
        bookmark.SetName(name);
        // Scope 0 leaves the owner as the constructor set it, which is how a bookmark whose owner
        // was never chosen gets saved.
        if (scope)
            bookmark.SetLogOnInfo(scope);
        return bookmark.SaveBookmark();
    }

    // The names listed for the scope and view type, in the order they come.
    static std::vector<std::string> Names(int scope, TSVFVIEW_TYPE type = TSVFVIEW_NONE, BOOL include = TRUE)
    {
        // GetAllBookmarks fills the list with heap objects that belong to the caller. Each entry
        // is taken off the list, read and deleted, because CObList frees its nodes but not the
        // objects they point to.
        CObList list;
        const int count = CBookmark(nullptr, 0).GetAllBookmarks(list, scope, type, include);
        std::vector<std::string> names;
        while (!list.IsEmpty()) {
            auto* pEntry = static_cast<CSavedBookmarks*>(list.RemoveHead());
            names.push_back(pEntry->GetName());
            delete pEntry;
        }
        // The returned count is checked against the entries actually delivered, so every listing
        // made through this helper tests both.
        EXPECT_EQ(count, static_cast<int>(names.size()));
        return names;
    }

    // Reads columns of the named bookmark as one comma-separated string. concat_ws skips NULLs
    // altogether, so a NULL column leaves no gap and shifts the later ones; wrap it in coalesce
    // where its place matters. The name is pasted into a quoted literal, so one with an apostrophe
    // would need it doubled.
    static std::string Row(const std::string& columns, const std::string& name)
    {
        return s_database->QueryValue("SELECT concat_ws(',', " + columns +
                                      ") FROM tsyapp.bookmark WHERE mark_name = '" + name + "'");
    }

    static inline std::unique_ptr<testsupport::PgTestDatabase> s_database;
    BOOL m_bLayering = FALSE;
};

}  // namespace

TEST_F(BookmarkStore, ALayoutIsSavedAsItsObjectAndLevelAndASecondSaveOfTheNameUpdatesThatRow)
{
    CView* pLayout = OpenView(9201, 0);
    ASSERT_NE(dynamic_cast<CLayout*>(pLayout), nullptr);
    ASSERT_TRUE(Save(pLayout, "Cereal aisle", 1));
    // The scope was 1, so the row carries user 11 and a NULL group, shown as -1. The key 9201 and
    // level 7 are the section and level that OpenView passed.
    EXPECT_EQ(Row("mod_type_lkup_id, key_id, key_level, child_layer, tsy_user_id, coalesce(tsy_group_id, -1), "
                  "leftsideview, active_layer",
                  "Cereal aisle"),
              "0,9201,7,10,11,-1,0,-1");  // the planogram shows its products (level 10)
    // The key is remembered so that the next save can be told apart from a delete followed by an
    // insert, which would also leave one row.
    const std::string id = Row("bookmark_id", "Cereal aisle");
    ASSERT_FALSE(id.empty());

    CView* pGrid = OpenView(9202, 1);
    ASSERT_NE(dynamic_cast<CLEGridView*>(pGrid), nullptr);
    ASSERT_TRUE(Save(pGrid, "Cereal aisle", 1));
    EXPECT_EQ(s_database->QueryValue("SELECT count(*) FROM tsyapp.bookmark"), "1");
    // The key is unchanged while type and object have moved from layout 9201 to grid 9202. The
    // view's kind is therefore not part of what identifies a bookmark: saving a grid under a
    // layout's name replaces the layout.
    EXPECT_EQ(Row("bookmark_id, mod_type_lkup_id, key_id", "Cereal aisle"), id + ",1,9202");

    // The same name for the group is a bookmark of its own, with a new key.
    ASSERT_TRUE(Save(pGrid, "Cereal aisle", 2));
    EXPECT_EQ(s_database->QueryValue("SELECT count(DISTINCT bookmark_id) FROM tsyapp.bookmark"), "2");
}

TEST_F(BookmarkStore, AViewOfNoBookmarkKindWritesNothing)
{
    CNoBookmarkView other;
    // Both calls must return FALSE without writing: a view of an unsupported class, and no view at
    // all. The null case also means the constructor has to accept a null pointer.
    EXPECT_FALSE(Save(&other, "Other", 1));
    EXPECT_FALSE(Save(nullptr, "None", 1));
    EXPECT_EQ(s_database->QueryValue("SELECT count(*) FROM tsyapp.bookmark"), "0");
}

TEST_F(BookmarkStore, LongNamesAreCutBeforeTheirLastColonAndQuotesAreKept)
{
    CView* pLayout = OpenView(9201, 0);
    const CString letters29 = "abcdefghijklmnopqrstuvwxyzabc";
    ASSERT_TRUE(Save(pLayout, letters29 + ":0123456789", 1));
    // The name is 29 letters plus an 11-character tail from the colon on, 40 in all. The tail is
    // kept whole and the letters are cut to 19, a to s, which gives 19 + 11 = 30.
    EXPECT_EQ(Row("length(mark_name)", "abcdefghijklmnopqrs:0123456789"), "30");
    const CString noColon = letters29 + letters29;
    ASSERT_TRUE(Save(pLayout, noColon, 1));
    // Without a colon there is no place to cut, so all 58 characters are stored.
    EXPECT_EQ(Row("length(mark_name)", std::string(noColon)), "58");
    ASSERT_TRUE(Save(pLayout, "Bob's aisle", 1));
    // The second save has to find the first row by a name holding an apostrophe. If the quote were
    // mishandled in the lookup, the count below would be 2 or the save would fail.
    ASSERT_TRUE(Save(pLayout, "Bob's aisle", 1));
    EXPECT_EQ(s_database->QueryValue("SELECT count(*) FROM tsyapp.bookmark WHERE mark_name = 'Bob''s aisle'"), "1");
    // With the colon in first place nothing stands before it that could be cut, so the name of 59
    // characters comes back unchanged.
    EXPECT_STREQ(CBookmark::PrepareName(":" + letters29 + letters29), ":" + letters29 + letters29);
}

TEST_F(BookmarkStore, TheListingShowsEachOwnerScopeAndViewType)
{
    CView* pLayout = OpenView(9201, 0);
    ASSERT_TRUE(Save(pLayout, "Mine", 1));
    ASSERT_TRUE(Save(pLayout, "Group's", 2));
    ASSERT_TRUE(Save(pLayout, "Everyone's", 3));
    ASSERT_TRUE(Save(pLayout, "Unowned", 0));
    EXPECT_EQ(Row("tsy_user_id, tsy_group_id", "Unowned"), "0,0") << "a scope never set stores 0 and 0";
    // These rows are written directly because the tests' views cannot produce them: one is of type
    // 14, the report page, and the other belongs to user 12. The first tests the type condition,
    // the second that another user's bookmark stays out.
    s_database->Execute(
        "INSERT INTO tsyapp.bookmark (bookmark_id, mod_type_lkup_id, mark_name, tsy_user_id) VALUES "
        "(900, 14, 'Report page', 11), (901, 0, 'Colleague''s', 12)");

    using Names_ = std::vector<std::string>;
    // Scopes 1, 2 and 3 are the user, the group and everybody; 4 to 7 are their combinations, for
    // example 5 for user and group. Scope 0 lists the same as 1. The row stored with 0 and 0 turns
    // up in none of them, since neither id matches and neither is NULL.
    const struct {
        int scope;
        Names_ names;
    } cases[] = {
        {1, {"Mine"}},
        {0, {"Mine"}},
        {2, {"Group's"}},
        {3, {"Everyone's"}},
        {4, {"Group's", "Everyone's"}},
        {5, {"Mine", "Group's"}},
        {6, {"Mine", "Everyone's"}},
        {7, {"Mine", "Group's", "Everyone's"}},
    };
    for (const auto& c : cases) {
        // With FALSE as the last argument the type is an exclusion: everything but report pages.
        // With TRUE, as further down, it is the only type listed.
        Names_ names = Names(c.scope, TSVFVIEW_REPORT_PAGE, FALSE);
        // Both sides are sorted, so the test fixes which names a scope returns and not their
        // order.
        std::sort(names.begin(), names.end());
        Names_ expected = c.names;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(names, expected) << "scope " << c.scope;
    }
    EXPECT_EQ(Names(1, TSVFVIEW_REPORT_PAGE, TRUE), Names_{"Report page"});
    // The default type sets no condition, so the user's layout and report page are both counted.
    EXPECT_EQ(Names(1).size(), 2u) << "no view-type condition";

    // The colleague of the same group sees the group's bookmark, not the planner's own.
    CTsyLogon::InitUserInfo("colleague pw 12 3 dsn u p");
    // The listing follows whoever is logged on at the time of the call. User 12 in group 3 now
    // gets its own row and the group's, and 'Mine' of user 11 drops out.
    Names_ colleague = Names(5, TSVFVIEW_REPORT_PAGE, FALSE);
    std::sort(colleague.begin(), colleague.end());
    EXPECT_EQ(colleague, (Names_{"Colleague's", "Group's"}));
}

// The library checks the right where the row is written: without the configuration rights a
// planner keeps its own bookmarks only, and a colleague's bookmark loaded and saved again is
// refused, its row left as it was.
TEST_F(BookmarkStore, AGroupGlobalOrOtherUsersBookmarkIsNotSavedWithoutTheRight)
{
    // Changing the row alone has no effect, because SetUp has already read the rights; they must
    // be read again after the update.
    s_database->Execute("UPDATE tsyapp.tsy_user SET group_config = 'N', global_config = 'N' WHERE tsy_user_id = 11");
    CTsyLogon::ReadConfigRights(m_app->GetLorvantiDb(), 11);
    s_database->Execute("INSERT INTO tsyapp.bookmark (bookmark_id, mod_type_lkup_id, mark_name, key_id, key_level,"
                        " tsy_user_id, tsy_group_id) VALUES (910, 0, 'Shared aisle', 9202, 7, NULL, 3),"
                        " (911, 0, 'Colleague''s aisle', 9202, 7, 12, NULL)");
    // The view shows 9201 while both seeded rows hold 9202, so a save that wrongly went through
    // would show as a changed key_id.
    CView* pLayout = OpenView(9201, 0);
    ASSERT_NE(pLayout, nullptr);
    // One string holds all rows in key order. Comparing it after the loop catches changed, added
    // and lost rows together.
    const std::string before = s_database->QueryValue(
        "SELECT string_agg(concat_ws(',', bookmark_id, mark_name, key_id, tsy_user_id, tsy_group_id), '; '"
        " ORDER BY bookmark_id) FROM tsyapp.bookmark");
    struct Case {
        const char* name;
        int scope;     // the owner set before saving; 0 for a bookmark loaded by its id
        long loaded;
        bool saved;
    };
    const Case cases[] = {
        {"Shared aisle", 2, 0, false},
        {"Everyone's aisle", 3, 0, false},
        {"Colleague's aisle", 0, 911, false},
        {"Own aisle", 1, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The script lives for one case only, so the count of boxes seen starts again from zero
        // each time.
        testsupport::MessageBoxScript boxes;
        if (!c.saved)
            boxes.Expect("You do not have the right to change a group or global set; nothing was changed.", IDOK);
        CBookmark bookmark(pLayout, 0);
        // A loaded bookmark keeps the owner from its row, here user 12, and SetLogOnInfo is not
        // called, as it would replace that owner with the logged-on user's ids.
        if (c.loaded)
            ASSERT_TRUE(bookmark.LoadBookmark(c.loaded));
        else
            bookmark.SetLogOnInfo(c.scope);
        bookmark.SetName(c.name);
        EXPECT_EQ(bookmark.SaveBookmark(), c.saved ? TRUE : FALSE);
        EXPECT_EQ(boxes.Seen().size(), c.saved ? 0u : 1u);
    }
    // The one permitted save is filtered out, so everything else must equal the snapshot. A row
    // for "Everyone's aisle" would make the strings differ.
    EXPECT_EQ(s_database->QueryValue(
                  "SELECT string_agg(concat_ws(',', bookmark_id, mark_name, key_id, tsy_user_id, tsy_group_id), '; '"
                  " ORDER BY bookmark_id) FROM tsyapp.bookmark WHERE mark_name <> 'Own aisle'"),
              before);
    EXPECT_EQ(Row("key_id, tsy_user_id", "Own aisle"), "9201,11");
}

TEST_F(BookmarkStore, ALoadedBookmarkHoldsItsRowAndABadIdLoadsNothing)
{
    ASSERT_TRUE(Save(OpenView(9202, 1), "Soup grid", 3));
    const long id = std::stol(Row("bookmark_id", "Soup grid"));
    CBookmark loaded;
    ASSERT_TRUE(loaded.LoadBookmark(id));
    EXPECT_EQ(loaded.m_BOOKMARK_ID, id);
    EXPECT_STREQ(loaded.m_MARK_NAME, "Soup grid");
    EXPECT_EQ(loaded.m_MOD_TYPE_LKUP_ID, TSVFVIEW_LAYOUT_GRID);
    EXPECT_EQ(loaded.m_KEY_ID, 9202);
    EXPECT_EQ(loaded.m_KEY_LEVEL, 7);
    // Scope 3 stores NULL for both user and group. In the loaded object a NULL long appears as
    // MFC's pseudo-null value, not as 0, which matters because 0 and 0 is what an owner never set
    // looks like.
    EXPECT_EQ(loaded.m_TSY_USER_ID, AFX_RFX_LONG_PSEUDO_NULL);
    EXPECT_EQ(loaded.m_TSY_GROUP_ID, AFX_RFX_LONG_PSEUDO_NULL);
    CBookmark none;
    EXPECT_FALSE(none.LoadBookmark(0));
    // The table holds just the one row saved above, so this id cannot exist. Together with 0 it
    // covers a key that is no key and one that is merely absent.
    EXPECT_FALSE(none.LoadBookmark(id + 1000));
    EXPECT_EQ(none.m_BOOKMARK_ID, 0);
}

namespace {

// The application with all its templates, as the program makes them.
class CBookmarkCommandsApp : public CRivletApp {
public:
    CBookmarkCommandsApp()
    {
        // A function-local static is initialised once per process, so constructing the application
        // again does not run the library's initialisation a second time. It is done before the
        // templates are created.
        static const bool modelResources = __InitPlanmodelDll() != nullptr;
        EXPECT_TRUE(modelResources);
        CreateTemplates();
    }
};

// Unlike the store tests, these run on a database shared through SchemaDatabase(), so the fixture
// clears its tables and ids both before and after each test.
class BookmarkCommands : public shelltest::GlobalViewsTest<CBookmarkCommandsApp> {
protected:
    void SetUp() override
    {
        // The deletes come first so that rows left behind by an interrupted run cannot collide
        // with the inserts. The lv7mast row may already be there for other tests, hence ON
        // CONFLICT DO NOTHING.
        testsupport::SchemaDatabase().Execute(
            "DELETE FROM tsyapp.bookmark; DELETE FROM tsyapp.printviews; DELETE FROM tsyapp.printsets; "
            "DELETE FROM tsyapp.printpanes; DELETE FROM tsydata.lv7loc WHERE lv7loc_id IN (9301, 9302);"
            "INSERT INTO tsydata.lv7mast (lv7mast_id) VALUES (1) ON CONFLICT DO NOTHING;"
            "INSERT INTO tsydata.lv7loc (lv7loc_id, lv7mast_id, lv7loc_userid, lv7loc_name, version_id, record_type) "
            "VALUES (9301, 1, 'POG-T', 'Tea', 1, 'M'), (9302, 1, 'POG-C', 'Coffee', 1, 'M');"
            // The layout editor is made with the everybody's grid set of its type.
            "DELETE FROM tsyapp.cfg_sets WHERE cfg_set_id = 9301;"
            "INSERT INTO tsyapp.cfg_sets (cfg_set_id, cfg_set_name, cfgmgr_type, owner_scope, owner_id, default_flag) "
            "VALUES (9301, 'Layout Editor', 1, 3, 0, 1);"
            // The planner may keep bookmarks for the group and everybody.
            "DELETE FROM tsyapp.tsy_user WHERE tsy_user_id = 21;"
            "INSERT INTO tsyapp.tsy_user (tsy_user_id, userident, group_config, global_config) VALUES"
            " (21, 'PLANNER21', 'Y', 'Y')");
        OpenApp(testsupport::SchemaDatabase(), "oxel_bookmark_commands", "planner pw 21 4 dsn u p");
        CTsyLogon::ReadConfigRights(m_app->GetLorvantiDb(), 21);
    }
    void TearDown() override
    {
        CTsyLogon::ReadConfigRights(nullptr, 0);
        CloseApp();
        // The layouts go before their master row, and the master is removed only when no layout is
        // left, since other rows may still refer to it.
        testsupport::SchemaDatabase().Execute(
            "DELETE FROM tsyapp.bookmark; DELETE FROM tsyapp.printviews; DELETE FROM tsyapp.printsets; "
            "DELETE FROM tsyapp.printpanes; DELETE FROM tsydata.lv7loc WHERE lv7loc_id IN (9301, 9302);"
            "DELETE FROM tsydata.lv7mast WHERE lv7mast_id = 1 AND NOT EXISTS (SELECT 1 FROM tsydata.lv7loc);"
            "DELETE FROM tsyapp.cfg_sets WHERE cfg_set_id = 9301;"
            "DELETE FROM tsyapp.tsy_user WHERE tsy_user_id = 21");
    }

    CTestCmdUI Update(UINT id)
    {
        CTestCmdUI state;
        state.m_nID = id;
        // The update is routed through the main frame as a menu would do it. TRUE makes a command
        // that no handler claims come out disabled, so a view without a handler for it counts as
        // refusing the command.
        state.DoUpdate(m_pMain, TRUE);
        return state;
    }
    static std::string Query(const std::string& sql) { return testsupport::SchemaDatabase().QueryValue(sql); }
    static void Execute(const std::string& sql) { testsupport::SchemaDatabase().Execute(sql); }
    // Returns the lines in the order shown, so comparisons with it also fix the sorting of the
    // box.
    static std::vector<std::string> Lines(CComboBox& box)
    {
        std::vector<std::string> lines;
        for (int i = 0; i < box.GetCount(); ++i) {
            CString text;
            box.GetLBText(i, text);
            lines.push_back(std::string(text));
        }
        return lines;
    }
    static CComboBox& Templates(CDialog& dialog) { return *static_cast<CComboBox*>(dialog.GetDlgItem(517)); }
};

}  // namespace

TEST_F(BookmarkCommands, TheBookmarkCommandIsEnabledForLayoutsAndGridsAndNotForADatabaseGrid)
{
    EXPECT_FALSE(Update(33159).m_bEnabled) << "no view";
    EXPECT_TRUE(Update(33160).m_bEnabled);
    ASSERT_NE(CTsyIntApi().OpenTsyView(9301, 7, 0, 0, 0), nullptr);
    EXPECT_TRUE(Update(33159).m_bEnabled) << "a layout";
    ASSERT_NE(CTsyIntApi().OpenTsyView(9302, 7, 1, 0, 0), nullptr);
    EXPECT_TRUE(Update(33159).m_bEnabled) << "a layout grid";
    ASSERT_NE(m_app->OnDbDocOpen(nullptr, DBDOC_EDITOR, HL_FIXTURE, 5, nullptr), nullptr);
    EXPECT_FALSE(Update(33159).m_bEnabled) << "a database grid";
    EXPECT_TRUE(Update(33160).m_bEnabled);
    // The command itself asks for nothing while a database grid is active.
    testsupport::DialogScript none;
    // The command is sent directly, without a menu that could grey it. An empty Seen() afterwards
    // means that no save-as dialog came up.
    m_pMain->SendMessage(WM_COMMAND, 33159);
    EXPECT_TRUE(none.Seen().empty());
}

TEST_F(BookmarkCommands, TheActiveLayoutIsSavedUnderTheChosenNameAndOwnerAndGoingToItOpensItsView)
{
    Execute("INSERT INTO tsyapp.bookmark (bookmark_id, mod_type_lkup_id, mark_name, tsy_user_id) VALUES "
            "(700, 1, 'Old grid', 21), (701, 14, 'A report page', 21)");
    ASSERT_NE(CTsyIntApi().OpenTsyView(9301, 7, 0, 0, 0), nullptr);
    testsupport::DialogScript save;
    // The dialog is modal and runs inside the SendMessage below, so its handler must be registered
    // beforehand.
    save.OnDialog(IDD_CFGSET_SAVEAS, [&](CDialog& dialog) {
        CString caption;
        dialog.GetWindowText(caption);
        EXPECT_STREQ(caption, "Set Package Template");
        auto* pNames = static_cast<CComboBox*>(dialog.GetDlgItem(IDC_CFGSET_NAME));
        EXPECT_EQ(Lines(*pNames), std::vector<std::string>{"Old grid"}) << "report pages are not offered";
        testsupport::TypeText(dialog, IDC_CFGSET_NAME, "Tea shelf");
        testsupport::ClickButton(dialog, IDC_CFGSET_GLOBAL);
        testsupport::ClickButton(dialog, IDOK);
    });
    m_pMain->SendMessage(WM_COMMAND, 33159);
    // The global button was chosen, so user and group are both NULL and appear as -1.
    EXPECT_EQ(Query("SELECT concat_ws(',', mod_type_lkup_id, key_id, key_level, coalesce(tsy_user_id, -1), "
                    "coalesce(tsy_group_id, -1)) FROM tsyapp.bookmark WHERE mark_name = 'Tea shelf'"),
              "0,9301,7,-1,-1");

    // All windows are closed first, so the single frame found after the Goto command can only be
    // one that the command opened.
    for (CFrameWnd* pFrame : Frames())
        pFrame->DestroyWindow();
    testsupport::ProcessPendingEvents();
    ASSERT_TRUE(Frames().empty());
    testsupport::DialogScript go;
    go.OnDialog(28026, [&](CDialog& dialog) {
        CString caption;
        dialog.GetWindowText(caption);
        EXPECT_STREQ(caption, "Manage Package Template");
        EXPECT_EQ(Lines(Templates(dialog)), (std::vector<std::string>{"Old grid", "Tea shelf"}));
        testsupport::ChooseEntry(dialog, 517, 1);
        testsupport::SaveScreenshot(dialog, "goto-bookmark");
        testsupport::ClickButton(dialog, IDOK);
    });
    m_pMain->SendMessage(WM_COMMAND, 33160);
    testsupport::ProcessPendingEvents();
    ASSERT_EQ(Frames().size(), 1u);
    auto* pLayout = dynamic_cast<CLayout*>(Frames()[0]->GetActiveView());
    ASSERT_NE(pLayout, nullptr);
    CString key;
    // The view's class alone would not show that the right layout was opened; the key of its root
    // cell must be the key_id stored in the bookmark.
    ASSERT_TRUE(pLayout->GetRootCell() && pLayout->GetRootCell()->CreatePrimaryKey(key));
    EXPECT_STREQ(key, "9301");
}

TEST_F(BookmarkCommands, ThePickerFollowsTheOwnerBoxesAndRefusesOKWithoutAChoice)
{
    CBookmarkDlg dialog(nullptr);
    testsupport::MessageBoxScript boxes;
    boxes.Expect("Please select a package template.", IDOK).Expect("Please select a package template.", IDOK);
    testsupport::DialogScript script;
    script.OnDialog(28026, [&](CDialog& shown) {
        EXPECT_FALSE(Templates(shown).IsWindowEnabled()) << "no bookmarks";
        testsupport::ClickButton(shown, IDOK);
        EXPECT_TRUE(shown.IsWindowVisible());
        // The rows are added while the dialog is open. They appear only because a click on an
        // owner box reads the list again.
        Execute("INSERT INTO tsyapp.bookmark (bookmark_id, mod_type_lkup_id, mark_name, tsy_user_id, tsy_group_id) "
                "VALUES (710, 0, 'Mine', 21, NULL), (711, 0, 'Group''s', NULL, 4), (712, 0, 'Everyone''s', NULL, NULL)");
        // The third case is the special one: with no box checked the user's own bookmarks are
        // listed, the same as with only the user box checked.
        const struct {
            bool user, group, global;
            std::vector<std::string> lines;
        } cases[] = {
            {false, true, true, {"Everyone's", "Group's"}},
            {false, false, true, {"Everyone's"}},
            {false, false, false, {"Mine"}},
            {true, false, false, {"Mine"}},
            {true, true, true, {"Everyone's", "Group's", "Mine"}},
        };
        for (const auto& c : cases) {
            const bool want[] = {c.user, c.group, c.global};
            // Controls 489, 490 and 491 are the user, group and global boxes. A click toggles, so
            // only those that differ from the wanted state are clicked; going from the first case
            // to the second, that is just 490.
            for (int i = 0; i < 3; ++i)
                if ((shown.IsDlgButtonChecked(489 + i) == BST_CHECKED) != want[i])
                    testsupport::ClickButton(shown, 489 + i);
            EXPECT_TRUE(Templates(shown).IsWindowEnabled());
            EXPECT_EQ(Lines(Templates(shown)), c.lines) << c.user << c.group << c.global;
        }
        Execute("DELETE FROM tsyapp.bookmark");
        // The click serves to read the list again after the delete. With nothing left the box is
        // disabled, and OK must then ask for a choice a second time, which is the second expected
        // message.
        testsupport::ClickButton(shown, 491);
        EXPECT_FALSE(Templates(shown).IsWindowEnabled());
        testsupport::ClickButton(shown, IDOK);
        testsupport::ClickButton(shown, IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.GetSelectedTemplateID(), -1);
}

TEST_F(BookmarkCommands, ThePromptLineStandsFirstUntilARealEntryIsChosen)
{
    Execute("INSERT INTO tsyapp.bookmark (bookmark_id, mod_type_lkup_id, mark_name, tsy_user_id) VALUES "
            "(720, 0, 'Alpha', 21), (721, 0, 'Beta', 21)");
    const struct {
        const char* selected;
        const char* initial;
        int prompt;
        std::vector<std::string> lines;
        int current;
    } cases[] = {
        {"", "", 1, {"<Select a Template>", "Alpha", "Beta"}, 0},
        {"Beta", "Alpha", 1, {"Alpha", "Beta"}, 1},
        {"Gamma", "Beta", 0, {"Alpha", "Beta"}, 1},
        {"Gamma", "", 0, {"Alpha", "Beta"}, 0},
    };
    for (const auto& c : cases) {
        CBookmarkDlg dialog(nullptr);
        dialog.SetSelectedTemplateName(c.selected);
        dialog.SetInitialTemplateName(c.initial);
        dialog.SetUsePrompt(c.prompt);
        dialog.SetUseDelete(SW_HIDE);
        testsupport::DialogScript script;
        script.OnDialog(28026, [&](CDialog& shown) {
            EXPECT_EQ(Lines(Templates(shown)), c.lines) << c.selected;
            EXPECT_EQ(Templates(shown).GetCurSel(), c.current) << c.selected;
            EXPECT_FALSE(shown.GetDlgItem(530)->IsWindowVisible());
            // Choosing Beta at index 2 removes the prompt line, which moves Beta to index 1. The
            // selection has to move with it, or the box would point past its end.
            if (c.prompt && c.lines.size() == 3) {
                testsupport::ChooseEntry(shown, 517, 2);
                EXPECT_EQ(Lines(Templates(shown)), (std::vector<std::string>{"Alpha", "Beta"}));
                EXPECT_EQ(Templates(shown).GetCurSel(), 1) << "the chosen entry stays chosen";
            }
            testsupport::ClickButton(shown, IDOK);
        });
        ASSERT_EQ(dialog.DoModal(), IDOK);
        // The first case ends on Beta through the choice made in the dialog, the second and third
        // through their preselection; only the fourth returns Alpha.
        EXPECT_STREQ(dialog.GetSelectedTemplateName(), c.current == 1 || c.lines.size() == 3 ? "Beta" : "Alpha");
    }
}

TEST_F(BookmarkCommands, DeletingAsksFirstAndKeepsABookmarkThatAPackageOrAReportUses)
{
    // Bookmark 730 is used by a view of the package and 731 by a pane of report 733. That report
    // is itself a bookmark of type 14, so the refusal can name 'Page one', though the picker never
    // lists it.
    Execute("INSERT INTO tsyapp.bookmark (bookmark_id, mod_type_lkup_id, mark_name, tsy_user_id) VALUES "
            "(730, 0, 'In a package', 21), (731, 0, 'On a page', 21), (732, 0, 'Unused', 21), "
            "(733, 14, 'Page one', 21);"
            "INSERT INTO tsyapp.printsets (printsets_id, name) VALUES (1, 'Spring package');"
            "INSERT INTO tsyapp.printviews (printsets_id, printlvls_id, view_seq, bookmark_id) VALUES (1, 1, 1, 730);"
            "INSERT INTO tsyapp.printpanes (printpanes_id, report_id, bookmark_id) VALUES (1, 733, 731)");
    CBookmarkDlg dialog(nullptr);
    testsupport::MessageBoxScript boxes;
    // Four delete clicks give six boxes, in this order: question and refusal for each of the two
    // bookmarks in use, then a question answered No, then one answered Yes.
    boxes.Expect("delete the package template?", IDYES)
        .Expect("in use by the following distribution packages:\n\nSpring package", IDOK)
        .Expect("delete the package template?", IDYES)
        .Expect("in use by the following multipane reports:\n\nPage one", IDOK)
        .Expect("delete the package template?", IDNO)
        .Expect("delete the package template?", IDYES);
    testsupport::DialogScript script;
    script.OnDialog(28026, [&](CDialog& shown) {
        EXPECT_EQ(Lines(Templates(shown)), (std::vector<std::string>{"In a package", "On a page", "Unused"}));
        for (int line : {0, 1, 2, 2}) {
            testsupport::ChooseEntry(shown, 517, line);
            testsupport::ClickButton(shown, 530);
        }
        EXPECT_EQ(Lines(Templates(shown)), (std::vector<std::string>{"In a package", "On a page"}));
        testsupport::ClickButton(shown, IDCANCEL);
    });
    dialog.DoModal();
    EXPECT_EQ(Query("SELECT string_agg(bookmark_id::text, ' ' ORDER BY bookmark_id) FROM tsyapp.bookmark"),
              "730 731 733");
}

// The planner (no configuration rights) may delete its own bookmarks, not the group's or
// everybody's: the library refuses, whatever the dialog offers.
TEST_F(BookmarkCommands, AGroupOrGlobalBookmarkIsNotDeletedWithoutTheRight)
{
    Execute("UPDATE tsyapp.tsy_user SET group_config = 'N', global_config = 'N' WHERE tsy_user_id = 21");
    CTsyLogon::ReadConfigRights(m_app->GetLorvantiDb(), 21);
    Execute("INSERT INTO tsyapp.bookmark (bookmark_id, mod_type_lkup_id, mark_name, tsy_user_id, tsy_group_id) VALUES "
            "(740, 0, 'Everybody''s view', NULL, NULL), (741, 0, 'Group view', NULL, 4), (742, 0, 'Own view', 21, NULL)");
    CBookmarkDlg dialog(nullptr);
    testsupport::MessageBoxScript boxes;
    boxes.Expect("delete the package template?", IDYES)
        .Expect("right to change a group or global set", IDOK)
        .Expect("delete the package template?", IDYES)
        .Expect("right to change a group or global set", IDOK)
        .Expect("delete the package template?", IDYES);
    testsupport::DialogScript script;
    script.OnDialog(28026, [&](CDialog& shown) {
        // The lines are read once, before any delete. Their indexes hold throughout, since the
        // first two deletes are refused and 'Own view' is the last to go.
        const std::vector<std::string> before = Lines(Templates(shown));
        ASSERT_EQ(before.size(), 3u);
        for (const char* name : {"Everybody's view", "Group view", "Own view"}) {
            const auto line = std::find(before.begin(), before.end(), name) - before.begin();
            testsupport::ChooseEntry(shown, 517, static_cast<int>(line));
            // Delete is greyed for what the user may not delete; a click that still arrives is refused.
            EXPECT_EQ(testsupport::IsEnabled(shown, 530), std::string(name) == "Own view") << name;
            // A disabled button sends no click of its own, so the notification is sent to the
            // dialog by hand. That takes the request past the greyed button to the check behind
            // it.
            shown.SendMessage(WM_COMMAND, MAKEWPARAM(530, BN_CLICKED),
                              reinterpret_cast<LPARAM>(shown.GetDlgItem(530)->m_hWnd));
        }
        testsupport::ClickButton(shown, IDCANCEL);
    });
    dialog.DoModal();
    // Two boxes for each refused bookmark, the question and the refusal, and one question for the
    // user's own: 2 + 2 + 1 = 5.
    EXPECT_EQ(boxes.Seen().size(), 5u);
    EXPECT_EQ(Query("SELECT string_agg(bookmark_id::text, ' ' ORDER BY bookmark_id) FROM tsyapp.bookmark"), "740 741");
}
