// The bookmark store on a real database: a layout and a layout grid saved as bookmarks of
// their objects, a save under an existing name and owner updating that row in place, long
// names cut at their colon, quotes kept, the owner scopes of the listing, and loading.
#include "viewcfg/Bookmark.h"

#include "CubeCell.h"

#include "TsyIntApi.h"
#include "TsyLogon.h"

#include "LEGridView.h"
#include "Layout.h"

#include "SchemaDatabase.h"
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
    void OnDraw(CDC*) override {}
};

class BookmarkStore : public shelltest::GlobalViewsTest<> {
protected:
    static void SetUpTestSuite()
    {
        s_database = std::make_unique<testsupport::PgTestDatabase>(testsupport::PgServer::FromEnvironment(),
                                                                   testsupport::SchemaTemplate());
        s_database->Execute(
            "INSERT INTO tsydata.lv7mast (lv7mast_id) VALUES (1);"
            "INSERT INTO tsydata.lv7loc (lv7loc_id, lv7mast_id, lv7loc_userid, lv7loc_name, version_id, record_type) "
            "VALUES (9201, 1, 'POG-A', 'Cereal', 1, 'M'), (9202, 1, 'POG-B', 'Soup', 1, 'M')");
    }
    static void TearDownTestSuite() { s_database.reset(); }

    void SetUp() override { OpenApp(*s_database, "oxel_bookmarks", "planner pw 11 3 dsn u p"); }
    void TearDown() override
    {
        CloseApp();
        s_database->Execute("DELETE FROM tsyapp.bookmark");
    }

    // A view of the section opened as the integration library opens one.
    static CView* OpenView(long section, int viewType) { return CTsyIntApi().OpenTsyView(section, 7, viewType, 0, 0); }

    // Saves a bookmark of the view under the name for the scope.
    static BOOL Save(CView* pView, const CString& name, int scope)
    {
        CBookmark bookmark(pView, 0);
        bookmark.SetName(name);
        if (scope)
            bookmark.SetLogOnInfo(scope);
        return bookmark.SaveBookmark();
    }

    // The names listed for the scope and view type, in the order they come.
    static std::vector<std::string> Names(int scope, TSVFVIEW_TYPE type = TSVFVIEW_NONE, BOOL include = TRUE)
    {
        CObList list;
        const int count = CBookmark(nullptr, 0).GetAllBookmarks(list, scope, type, include);
        std::vector<std::string> names;
        while (!list.IsEmpty()) {
            auto* pEntry = static_cast<CSavedBookmarks*>(list.RemoveHead());
            names.push_back(pEntry->GetName());
            delete pEntry;
        }
        EXPECT_EQ(count, static_cast<int>(names.size()));
        return names;
    }

    static std::string Row(const std::string& columns, const std::string& name)
    {
        return s_database->QueryValue("SELECT concat_ws(',', " + columns +
                                      ") FROM tsyapp.bookmark WHERE mark_name = '" + name + "'");
    }

    static inline std::unique_ptr<testsupport::PgTestDatabase> s_database;
};

}  // namespace

TEST_F(BookmarkStore, ALayoutIsSavedAsItsObjectAndLevelAndASecondSaveOfTheNameUpdatesThatRow)
{
    CView* pLayout = OpenView(9201, 0);
    ASSERT_NE(dynamic_cast<CLayout*>(pLayout), nullptr);
    ASSERT_TRUE(Save(pLayout, "Cereal aisle", 1));
    EXPECT_EQ(Row("mod_type_lkup_id, key_id, key_level, child_layer, tsy_user_id, coalesce(tsy_group_id, -1), "
                  "leftsideview, active_layer",
                  "Cereal aisle"),
              "0,9201,7,8,11,-1,0,-1");  // the section shows its fixtures (level 8)
    const std::string id = Row("bookmark_id", "Cereal aisle");
    ASSERT_FALSE(id.empty());

    CView* pGrid = OpenView(9202, 1);
    ASSERT_NE(dynamic_cast<CLEGridView*>(pGrid), nullptr);
    ASSERT_TRUE(Save(pGrid, "Cereal aisle", 1));
    EXPECT_EQ(s_database->QueryValue("SELECT count(*) FROM tsyapp.bookmark"), "1");
    EXPECT_EQ(Row("bookmark_id, mod_type_lkup_id, key_id", "Cereal aisle"), id + ",1,9202");

    // The same name for the group is a bookmark of its own, with a new key.
    ASSERT_TRUE(Save(pGrid, "Cereal aisle", 2));
    EXPECT_EQ(s_database->QueryValue("SELECT count(DISTINCT bookmark_id) FROM tsyapp.bookmark"), "2");
}

TEST_F(BookmarkStore, AViewOfNoBookmarkKindWritesNothing)
{
    CNoBookmarkView other;
    EXPECT_FALSE(Save(&other, "Other", 1));
    EXPECT_FALSE(Save(nullptr, "None", 1));
    EXPECT_EQ(s_database->QueryValue("SELECT count(*) FROM tsyapp.bookmark"), "0");
}

TEST_F(BookmarkStore, LongNamesAreCutBeforeTheirLastColonAndQuotesAreKept)
{
    CView* pLayout = OpenView(9201, 0);
    const CString letters29 = "abcdefghijklmnopqrstuvwxyzabc";
    ASSERT_TRUE(Save(pLayout, letters29 + ":0123456789", 1));
    EXPECT_EQ(Row("length(mark_name)", "abcdefghijklmnopqrs:0123456789"), "30");
    const CString noColon = letters29 + letters29;
    ASSERT_TRUE(Save(pLayout, noColon, 1));
    EXPECT_EQ(Row("length(mark_name)", std::string(noColon)), "58");
    ASSERT_TRUE(Save(pLayout, "Bob's aisle", 1));
    ASSERT_TRUE(Save(pLayout, "Bob's aisle", 1));
    EXPECT_EQ(s_database->QueryValue("SELECT count(*) FROM tsyapp.bookmark WHERE mark_name = 'Bob''s aisle'"), "1");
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
    s_database->Execute(
        "INSERT INTO tsyapp.bookmark (bookmark_id, mod_type_lkup_id, mark_name, tsy_user_id) VALUES "
        "(900, 14, 'Report page', 11), (901, 0, 'Colleague''s', 12)");

    using Names_ = std::vector<std::string>;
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
        Names_ names = Names(c.scope, TSVFVIEW_REPORT_PAGE, FALSE);
        std::sort(names.begin(), names.end());
        Names_ expected = c.names;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(names, expected) << "scope " << c.scope;
    }
    EXPECT_EQ(Names(1, TSVFVIEW_REPORT_PAGE, TRUE), Names_{"Report page"});
    EXPECT_EQ(Names(1).size(), 2u) << "no view-type condition";

    // The colleague of the same group sees the group's bookmark, not the planner's own.
    CTsyLogon::InitUserInfo("colleague pw 12 3 dsn u p");
    Names_ colleague = Names(5, TSVFVIEW_REPORT_PAGE, FALSE);
    std::sort(colleague.begin(), colleague.end());
    EXPECT_EQ(colleague, (Names_{"Colleague's", "Group's"}));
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
    EXPECT_EQ(loaded.m_TSY_USER_ID, AFX_RFX_LONG_PSEUDO_NULL);
    EXPECT_EQ(loaded.m_TSY_GROUP_ID, AFX_RFX_LONG_PSEUDO_NULL);
    CBookmark none;
    EXPECT_FALSE(none.LoadBookmark(0));
    EXPECT_FALSE(none.LoadBookmark(id + 1000));
    EXPECT_EQ(none.m_BOOKMARK_ID, 0);
}
