// The content type and saved-view recordsets of the package dialogs: columns bound in order,
// read back through the statements their users open them with.
#include "tables/BookMarkRS.h"
#include "tables/ContentTypes.h"

#include "PackageDialogsFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace publishtest;

// Checks the SQL that the two recordset classes build by running it against seeded rows and
// comparing what comes back, order included. The suite's database is filled once and the tests
// only read it, so they do not depend on each other's order. Types and Bookmarks open a recordset
// on a statement and flatten each row to text joined by bars, which lets one comparison cover both
// the columns and the choice of rows.
class ContentTables : public PackageDialogsFixture {
protected:
    static void SetUpTestSuite()
    {
        // The content types are deleted first so that the exact lists hold these rows alone. For
        // user 1071 of group 61 at view type 0 and level 4, saved views 301 to 303 fit, and each
        // of 304 to 307 fails in one respect: user, group, level or view type. View 301 has mostly
        // different values, so that columns bound in the wrong order show up.
        MakeDatabase(
            "INSERT INTO tsyapp.tsy_group (tsy_group_id, group_name) VALUES (61, 'Buyers'), (62, 'Others');"
            "INSERT INTO tsyapp.tsy_user (tsy_user_id, userident, user_ident_type, tsy_group_id) VALUES"
            " (1071, 'O''Hara', 'P', 61), (1072, 'Lee', 'P', 62);"
            "DELETE FROM tsyapp.mod_type_lkup;"
            "INSERT INTO tsyapp.mod_type_lkup (mod_type_lkup_id, mod_type_name, viewtype_id) VALUES"
            " (3, 'Store Layout', 0), (12, 'Catalogue', 5), (9, 'Store Floor Plan', 1), (7, 'Hidden', -1),"
            " (14, 'Report Page', 14), (15, 'O''Brien''s Grid', 5);"
            "INSERT INTO tsyapp.bookmark (bookmark_id, mod_type_lkup_id, mark_name, status, key_id, key_level,"
            " oversets_id, page_layout, print_segments, print_view, camera_orient, display_field_name,"
            " active_layer, tsy_user_id, tsy_group_id, x_rotation, child_layer) VALUES"
            " (301, 0, 'Mine', 2, 44, 4, 17, 1, 2, 1, 3, 5, 6, 1071, NULL, 9.5, 8),"
            " (302, 0, 'Group''s', 0, 0, 4, NULL, 0, 0, 0, 0, 0, 0, NULL, 61, 0, 0),"
            " (303, 0, 'Global', 0, 0, 4, NULL, 0, 0, 0, 0, 0, 0, NULL, NULL, 0, 0),"
            " (304, 0, 'Other user', 0, 0, 4, NULL, 0, 0, 0, 0, 0, 0, 1072, NULL, 0, 0),"
            " (305, 0, 'Other group', 0, 0, 4, NULL, 0, 0, 0, 0, 0, 0, NULL, 62, 0, 0),"
            " (306, 0, 'Level 7', 0, 0, 7, NULL, 0, 0, 0, 0, 0, 0, 1071, NULL, 0, 0),"
            " (307, 1, 'Grid', 0, 0, 4, NULL, 0, 0, 0, 0, 0, 0, 1071, NULL, 0, 0)");
    }
    void SetUp() override { OpenApp("oxel_content_tables"); }

    // The end is tested before the first row is read, so a statement that finds nothing gives an
    // empty list, not an error.
    std::vector<std::string> Types(const CString& sql)
    {
        CModTypelkup types(m_app->GetLorvantiDb());
        types.Open(CRecordset::snapshot, sql);
        std::vector<std::string> rows;
        for (; !types.IsEOF(); types.MoveNext())
            rows.push_back(std::string(types.m_MOD_TYPE_LKUP_ID) + "|" + std::string(types.m_MOD_TYPE_NAME) + "|" +
                           std::string(types.m_VIEWTYPE_ID));
        return rows;
    }
    std::vector<std::string> Bookmarks(const CString& sql)
    {
        CBookMarkRS marks(m_app->GetLorvantiDb());
        marks.Open(CRecordset::snapshot, sql);
        std::vector<std::string> rows;
        for (; !marks.IsEOF(); marks.MoveNext())
            rows.push_back(std::string(marks.m_BOOKMARK_ID) + "|" + std::string(marks.m_MARK_NAME));
        return rows;
    }
};

TEST_F(ContentTables, ContentTypesAreReadOfferedByNameAndByViewType)
{
    using Rows = std::vector<std::string>;
    // The rows were inserted out of order and come back by number, 9 before 12, which a comparison
    // as text would reverse. The type with view type -1 is not offered.
    EXPECT_EQ(Types(CModTypelkup::OfferedSql(true)),
              (Rows{"3|Store Layout|0", "9|Store Floor Plan|1", "12|Catalogue|5", "14|Report Page|14",
                    "15|O'Brien's Grid|5"}));
    // With false only 12 drops out. Type 15 has the same view type 5 and stays, so the view type
    // is not what decides.
    EXPECT_EQ(Types(CModTypelkup::OfferedSql(false)),
              (Rows{"3|Store Layout|0", "9|Store Floor Plan|1", "14|Report Page|14", "15|O'Brien's Grid|5"}));
    // The apostrophe must be escaped in the statement. By name, the type that is never offered is
    // found as well, while another letter case finds nothing.
    EXPECT_EQ(Types(CModTypelkup::ByNameSql("O'Brien's Grid")), (Rows{"15|O'Brien's Grid|5"}));
    EXPECT_EQ(Types(CModTypelkup::ByNameSql("Hidden")), (Rows{"7|Hidden|-1"}));
    EXPECT_EQ(Types(CModTypelkup::ByNameSql("store layout")), Rows{});
    EXPECT_EQ(Types(CModTypelkup::ByViewTypeSql(5)), (Rows{"12|Catalogue|5", "15|O'Brien's Grid|5"}));
}

TEST_F(ContentTables, SavedViewsBindTwentySevenColumnsInOrder)
{
    CBookMarkRS marks(m_app->GetLorvantiDb());
    marks.Open(CRecordset::snapshot, CBookMarkRS::ByIdSql(301));
    ASSERT_FALSE(marks.IsEOF());
    const std::vector<std::string> got = {
        std::string(marks.m_BOOKMARK_ID),        std::string(marks.m_MOD_TYPE_LKUP_ID), std::string(marks.m_MARK_NAME),
        std::string(marks.m_STATUS),             std::string(marks.m_KEY_ID),           std::string(marks.m_KEY_LEVEL),
        std::string(marks.m_OVERSETS_ID),        std::string(marks.m_PAGE_LAYOUT),      std::string(marks.m_PRINT_SEGMENTS),
        std::string(marks.m_PRINT_VIEW),         std::string(marks.m_CAMERA_ORIENT),
        std::string(marks.m_DISPLAY_FIELD_NAME), std::string(marks.m_ACTIVE_LAYER),     std::string(marks.m_TSY_USER_ID),
        std::string(marks.m_TSY_GROUP_ID)};
    // The empty last text is the view's group, NULL in the table and read as an empty string.
    EXPECT_EQ(got, (std::vector<std::string>{"301", "0", "Mine", "2", "44", "4", "17", "1", "2", "1", "3", "5", "6",
                                             "1071", ""}));
    // The id picks a single row, so one step must reach the end.
    marks.MoveNext();
    EXPECT_TRUE(marks.IsEOF());
}

TEST_F(ContentTables, SavedViewsAreReadByNameAndByViewTypeLevelAndScope)
{
    using Rows = std::vector<std::string>;
    EXPECT_EQ(Bookmarks(CBookMarkRS::ByNameSql("Group's")), (Rows{"302|Group's"}));
    EXPECT_EQ(Bookmarks(CBookMarkRS::ByNameSql("group's")), Rows{});
    // The user's own, the group's and nobody's; not another user's or group's, level or view type.
    EXPECT_EQ(Bookmarks(CBookMarkRS::ByViewTypeSql(0, 4, 1071, 61)), (Rows{"301|Mine", "302|Group's", "303|Global"}));
    // The same statement for the other user turns the choice round: 304 and 305 come in, 301 and
    // 302 drop out, and only 303, which has neither user nor group, is in both lists.
    EXPECT_EQ(Bookmarks(CBookMarkRS::ByViewTypeSql(0, 4, 1072, 62)),
              (Rows{"303|Global", "304|Other user", "305|Other group"}));
    EXPECT_EQ(Bookmarks(CBookMarkRS::ByViewTypeSql(0, 7, 1071, 61)), (Rows{"306|Level 7"}));
    EXPECT_EQ(Bookmarks(CBookMarkRS::ByViewTypeSql(1, 4, 1071, 61)), (Rows{"307|Grid"}));
}

}  // namespace
