// The ORDER BY texts of the hierarchy trees, from the user's tree sort settings.
#include "TreeSortPref.h"

#include "AppOptions.h"
#include "LorvantiDb.h"
#include "Preference.h"

#include "SchemaDatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class TreeSortPrefTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::SchemaDatabase().Execute("DELETE FROM tsyapp.userpref");
        m_db = std::make_unique<CLorvantiDb>();
        m_db->OpenEx(testsupport::SchemaDatabase().ConnectString().c_str(), CDatabase::noOdbcDialog);
        CAppOptions::SetUser(5);
        ASSERT_TRUE(CPreference::Initialize());
    }
    void TearDown() override
    {
        CPreference::Cleanup();
        CAppOptions::SetUser(0);
        m_db.reset();
    }
    static void Set(const char* key, const char* value)
    {
        // Adds a row for user 5 and then reads the settings afresh, since those read in SetUp do
        // not have it. Key and value go between the quotes as they are, so they must hold none.
        testsupport::SchemaDatabase().Execute(std::string("INSERT INTO tsyapp.userpref VALUES (5, '") + key + "', '" +
                                              value + "')");
        CPreference::Cleanup();
        ASSERT_TRUE(CPreference::Initialize());
    }
    static std::string S(const CString& s) { return static_cast<LPCTSTR>(s); }

    std::unique_ptr<CLorvantiDb> m_db;
};

TEST_F(TreeSortPrefTest, LocationsListByCodeAndMerchandiseByNameUnlessTheUserSaysOtherwise)
{
    CTreeSortPref locations(CTreeSortPref::LocationTree), merchandise(CTreeSortPref::MerchandiseTree);
    // By code, the column comes from the level and the first alias; an empty or null alias leaves
    // out the dot as well.
    EXPECT_EQ(S(locations.GetLocOrderBy(4, "A", "B")), " ORDER BY A.lv4loc_userid");
    EXPECT_EQ(S(locations.GetLocOrderBy(1, "", "")), " ORDER BY lv1loc_userid");
    EXPECT_EQ(S(merchandise.GetMerchOrderBy(13, "C")), " ORDER BY C.name");
    EXPECT_EQ(S(merchandise.GetMerchOrderBy(11, nullptr)), " ORDER BY name");

    Set("LOC_TREE_SORT", "Name");
    Set("MERCH_TREE_SORT", "CODE");
    // The objects made before the change follow the new settings. Sorting by name takes the second
    // alias, and merchandise level 13 yields an lv3 column.
    EXPECT_EQ(S(locations.GetLocOrderBy(4, "loc", "mst")), " ORDER BY mst.name");
    EXPECT_EQ(S(merchandise.GetMerchOrderBy(13, "C")), " ORDER BY C.lv3cmast_userid");
}

TEST_F(TreeSortPrefTest, LevelsOutsideTheTreeOrTheWrongTreeGiveNoOrder)
{
    // 8, 0 and 21 lie outside the tree asked; 12 and 3 would fit, but each is asked of the other
    // tree's object. All five give an empty text and so no clause.
    CTreeSortPref locations(CTreeSortPref::LocationTree), merchandise(CTreeSortPref::MerchandiseTree);
    EXPECT_EQ(S(locations.GetLocOrderBy(8, "A", "B")), "");
    EXPECT_EQ(S(locations.GetLocOrderBy(0, "A", "B")), "");
    EXPECT_EQ(S(locations.GetMerchOrderBy(12, "A")), "");
    EXPECT_EQ(S(merchandise.GetMerchOrderBy(21, "A")), "");
    EXPECT_EQ(S(merchandise.GetLocOrderBy(3, "A", "B")), "");
}

}  // namespace

// MerchChildRows is static and gets by without a connection, hence no fixture. The 2 is the
// parent's level and 11 its id: level 3 supplies the tree table, both masters are joined, and the
// closing space counts in the comparison.
TEST(TreeSortPrefRows, TheMerchandiseRowsBelowAMemberJoinTheNextLevelsTreeToBothMasters)
{
    EXPECT_EQ(std::string(CTreeSortPref::MerchChildRows(2, 11).GetString()),
              "FROM TSYDATA.LV3CTREE AS A, TSYDATA.LV2CMAST AS B, TSYDATA.LV3CMAST AS C "
              "WHERE A.lv2cmast_id = B.lv2cmast_id AND A.lv3cmast_id = C.lv3cmast_id AND A.lv2cmast_id = 11 ");
}
