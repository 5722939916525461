// The sort keys of grid layouts on a real database: read in key order with the layouts,
// written back and read again, copied with a layout, and the keys that cannot be kept.
#include "CfgMgr.h"
#include "GridCfg.h"
#include "SortDef.h"

#include "ConfigRights.h"
#include "SchemaFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using SortKeys = std::vector<std::pair<int, int>>;  // field id, descending

SortKeys KeysOf(const CGridCfg& cfg)
{
    SortKeys keys;
    for (INT_PTR i = 0; i < cfg.GetSortDefs().GetSize(); ++i) {
        const auto* pDef = static_cast<const CSortDef*>(cfg.GetSortDefs().GetAt(i));
        keys.emplace_back(pDef->m_wFieldId, pDef->m_nDescending);
    }
    return keys;
}

class GridSortKeys : public SchemaFixture {
protected:
    void SetUp() override
    {
        // The sets stored here are everybody's: changing them takes the right.
        setvaulttest::GrantBothConfigRights(*s_database, s_db.get());
        m_name = Fid(67, 7, 0x2);
        m_version = Fid(2, 7, 0x2);
        m_upc = Fid(438, 10, 0x1);
        Execute("INSERT INTO tsyapp.cfg_sets (cfg_set_id, cfg_set_name, cfgmgr_type, default_flag) VALUES "
                "(911, 'Sorted', 30, 1), (912, 'Other', 31, 1)");
        Execute("INSERT INTO tsyapp.cfg_grid_fields (cfg_set_id, level_id, field_pos, field_id) VALUES "
                "(911, 7, 1, " + std::to_string(m_name) + "), (911, 7, 2, " + std::to_string(m_version) + "), "
                "(911, 10, 1, " + std::to_string(m_upc) + "), (912, 7, 1, " + std::to_string(m_name) + ")");
        // Stored out of order; a key of a field the map does not know, one of a level
        // without layout, and one of another set.
        Execute("INSERT INTO tsyapp.cfg_grid_sorts (cfg_set_id, level_id, sort_pos, field_id, descending) VALUES "
                "(911, 7, 2, " + std::to_string(m_name) + ", 0), (911, 7, 1, " + std::to_string(m_version) + ", 1), "
                "(911, 7, 3, 64999, 0), (911, 5, 1, " + std::to_string(m_name) + ", 0), "
                "(912, 7, 1, " + std::to_string(m_name) + ", 1)");
    }
    void TearDown() override
    {
        setvaulttest::RevokeConfigRights(*s_database);
        Execute("DELETE FROM tsyapp.cfg_grid_sorts");
        Execute("DELETE FROM tsyapp.cfg_grid_fields");
        Execute("DELETE FROM tsyapp.cfg_sets");
    }

    WORD m_name = 0;
    WORD m_version = 0;
    WORD m_upc = 0;
};

TEST_F(GridSortKeys, ALayoutReadsItsKeysInPriorityOrderWithoutThoseItCannotKeep)
{
    CCfgMgr mgr(s_db.get());
    std::unique_ptr<CGridSet> pSet(mgr.GetDefaultGridSet(30));
    ASSERT_NE(pSet, nullptr);
    CGridCfg* pCfg = nullptr;
    ASSERT_TRUE(pSet->GetGridCfg(7, pCfg));
    EXPECT_EQ(KeysOf(*pCfg), (SortKeys{{m_version, 1}, {m_name, 0}}));
    ASSERT_TRUE(pSet->GetGridCfg(10, pCfg));
    EXPECT_EQ(pCfg->GetSortCount(), 0);
}

TEST_F(GridSortKeys, SavedKeysReadBackAndReplaceTheStoredOnes)
{
    CCfgMgr mgr(s_db.get());
    std::unique_ptr<CGridSet> pSet(mgr.GetDefaultGridSet(30));
    ASSERT_NE(pSet, nullptr);
    CGridCfg* pCfg = nullptr;
    ASSERT_TRUE(pSet->GetGridCfg(7, pCfg));
    pCfg->RemoveAllSortDefs();
    pCfg->GetSortDefs().Add(new CSortDef(m_name, 1));
    ASSERT_TRUE(pSet->GetGridCfg(10, pCfg));
    pCfg->GetSortDefs().Add(new CSortDef(m_upc, 0));
    ASSERT_TRUE(mgr.SaveGridSorts(*pSet, 0));

    std::unique_ptr<CGridSet> pRead(mgr.GetDefaultGridSet(30));
    ASSERT_NE(pRead, nullptr);
    ASSERT_TRUE(pRead->GetGridCfg(7, pCfg));
    EXPECT_EQ(KeysOf(*pCfg), (SortKeys{{m_name, 1}}));
    ASSERT_TRUE(pRead->GetGridCfg(10, pCfg));
    EXPECT_EQ(KeysOf(*pCfg), (SortKeys{{m_upc, 0}}));
    // The other set's keys are untouched, and the level without layout lost its stray key.
    EXPECT_EQ(Query("SELECT count(*) FROM tsyapp.cfg_grid_sorts WHERE cfg_set_id = 912"), "1");
    EXPECT_EQ(Query("SELECT count(*) FROM tsyapp.cfg_grid_sorts WHERE cfg_set_id = 911"), "2");
}

TEST_F(GridSortKeys, ALayoutWithoutKeysSavesNoneAndAFailedSaveKeepsTheStoredKeys)
{
    CCfgMgr mgr(s_db.get());
    std::unique_ptr<CGridSet> pSet(mgr.GetDefaultGridSet(30));
    ASSERT_NE(pSet, nullptr);
    CGridCfg* pCfg = nullptr;
    ASSERT_TRUE(pSet->GetGridCfg(7, pCfg));
    pCfg->RemoveAllSortDefs();
    // Without the table the write fails: the stored keys stay.
    Execute("ALTER TABLE tsyapp.cfg_grid_sorts RENAME TO cfg_grid_sorts_away");
    EXPECT_FALSE(mgr.SaveGridSorts(*pSet, 0));
    Execute("ALTER TABLE tsyapp.cfg_grid_sorts_away RENAME TO cfg_grid_sorts");
    EXPECT_EQ(Query("SELECT count(*) FROM tsyapp.cfg_grid_sorts WHERE cfg_set_id = 911"), "4");

    ASSERT_TRUE(mgr.SaveGridSorts(*pSet, 0));
    EXPECT_EQ(Query("SELECT count(*) FROM tsyapp.cfg_grid_sorts WHERE cfg_set_id = 911"), "0");
}

TEST_F(GridSortKeys, SavingTheSetOrALevelStoresTheKeysWithTheLayouts)
{
    CCfgMgr mgr(s_db.get());
    std::unique_ptr<CGridSet> pSet(mgr.GetGridSet(911));
    ASSERT_NE(pSet, nullptr);
    CGridCfg* pCfg = nullptr;
    ASSERT_TRUE(pSet->GetGridCfg(10, pCfg));
    pCfg->GetSortDefs().Add(new CSortDef(m_upc, 1));
    ASSERT_TRUE(pSet->GetGridCfg(7, pCfg));
    pCfg->RemoveAllSortDefs();
    pCfg->GetSortDefs().Add(new CSortDef(m_name, 0));
    pCfg->GetSortDefs().Add(new CSortDef(m_version, 1));
    // A level saved alone: its keys only; the other level keeps what was stored.
    ASSERT_TRUE(pSet->SaveLevel(7, 0));
    {
        std::unique_ptr<CGridSet> pRead(mgr.GetGridSet(911));
        ASSERT_NE(pRead, nullptr);
        ASSERT_TRUE(pRead->GetGridCfg(7, pCfg));
        EXPECT_EQ(KeysOf(*pCfg), (SortKeys{{m_name, 0}, {m_version, 1}}));
        ASSERT_TRUE(pRead->GetGridCfg(10, pCfg));
        EXPECT_EQ(pCfg->GetSortCount(), 0);
    }
    EXPECT_EQ(Query("SELECT count(*) FROM tsyapp.cfg_grid_sorts WHERE cfg_set_id = 911 AND level_id = 5"), "1");

    // The whole set: every layout's keys, nothing left of a level without layout.
    ASSERT_TRUE(pSet->Save(0, 0));
    std::unique_ptr<CGridSet> pRead(mgr.GetGridSet(911));
    ASSERT_NE(pRead, nullptr);
    ASSERT_TRUE(pRead->GetGridCfg(7, pCfg));
    EXPECT_EQ(KeysOf(*pCfg), (SortKeys{{m_name, 0}, {m_version, 1}}));
    ASSERT_TRUE(pRead->GetGridCfg(10, pCfg));
    EXPECT_EQ(KeysOf(*pCfg), (SortKeys{{m_upc, 1}}));
    EXPECT_EQ(Query("SELECT count(*) FROM tsyapp.cfg_grid_sorts WHERE cfg_set_id = 911"), "3");
    EXPECT_EQ(Query("SELECT count(*) FROM tsyapp.cfg_grid_sorts WHERE cfg_set_id = 912"), "1");
}

TEST(GridCfgSortKeys, ACopiedLayoutOwnsCopiesOfItsKeys)
{
    CGridCfg cfg(7, 30);
    cfg.GetSortDefs().Add(new CSortDef(1201, 0));
    cfg.GetSortDefs().Add(new CSortDef(1202, 1));
    CGridCfg copy(cfg);
    EXPECT_EQ(KeysOf(copy), KeysOf(cfg));
    EXPECT_NE(copy.GetSortDefs().GetAt(0), cfg.GetSortDefs().GetAt(0));
    static_cast<CSortDef*>(copy.GetSortDefs().GetAt(0))->m_nDescending = 1;
    copy.RemoveAllSortDefs();
    EXPECT_EQ(copy.GetSortCount(), 0);
    EXPECT_EQ(KeysOf(cfg), (SortKeys{{1201, 0}, {1202, 1}}));
}

}  // namespace
