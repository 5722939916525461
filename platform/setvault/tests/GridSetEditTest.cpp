// Editing grid sets on a real database: copies saved in place or as sets of their own, one
// level saved alone, dirty levels, the editor's copy taking the original's place, and the
// sets of a basic type found, renamed away from and deleted with their layouts.
#include "CfgMgr.h"
#include "GridCfg.h"

#include "ConfigRights.h"
#include "KilledSaver.h"
#include "SchemaFixture.h"
#include "TsyLogon.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Each test starts from set 911 of type 51, stored for owner 77 with one column on level 7 and one
// on level 10. A test loads it through CCfgMgr, changes the object in memory, saves, and then
// checks the tables with plain SQL, so a wrong write cannot hide behind the reading code. The name
// decides where a save goes: an unchanged name rewrites 911, a changed one adds a row with a new
// id. GridSetSaving builds on this fixture with a longer level 7, for saves that break off half
// way.
class GridSetEditing : public SchemaFixture {
protected:
    void SetUp() override
    {
        // The logon must be in place before the rights are granted and before a save, because a
        // saved set takes its owner from it: 8 comes back as owner_id for user type 2.
        CTsyLogon::InitUserInfo("editor pw 77 8 dsn u p");
        // Copies are saved for the editor's group here: that takes the right.
        setvaulttest::GrantBothConfigRights(*s_database, s_db.get());
        m_code = Fid(67, 7, 0x2);
        m_version = Fid(2, 7, 0x2);
        Execute("INSERT INTO tsyapp.cfg_sets (cfg_set_id, cfg_set_name, cfgmgr_type, owner_scope, owner_id,"
                " default_flag) VALUES (911, 'Planograms', 51, 1, 77, 1)");
        // Both levels show the same field under different titles, so a title alone tells which
        // level a row belongs to.
        Execute("INSERT INTO tsyapp.cfg_grid_fields (cfg_set_id, level_id, field_pos, field_id, field_title) VALUES "
                "(911, 7, 1, " + std::to_string(m_code) + ", 'Code'), (911, 10, 1, " + std::to_string(m_code) +
                ", 'Section')");
    }
    void TearDown() override
    {
        setvaulttest::RevokeConfigRights(*s_database);
        // The tables are emptied whole rather than by id, since copies are stored under ids the
        // tests do not know beforehand.
        Execute("DELETE FROM tsyapp.cfg_grid_fields; DELETE FROM tsyapp.cfg_sets");
        CTsyLogon::ClearUserInfo();
    }
    // ASSERT_TRUE returns from this helper only, so after a missing level the calling test runs on
    // with the failure recorded. The layout takes over the new definition and puts it behind those
    // it has.
    static void AddField(CGridSet& set, int level, WORD id, const char* title)
    {
        CGridCfg* pCfg = nullptr;
        ASSERT_TRUE(set.GetGridCfg(level, pCfg));
        auto pDef = std::make_unique<CFieldDef>();
        pDef->SetFieldId(id);
        pDef->SetFieldTitle(title);
        pCfg->AddFieldDef(std::move(pDef));
    }
    // Gives the stored titles of one level in column order, such as "Code,Version". string_agg
    // yields NULL when there are no rows, which coalesce turns into an empty text, so a level
    // without rows compares as "".
    static std::string Titles(long setId, int level)
    {
        return Query("SELECT coalesce(string_agg(field_title, ',' ORDER BY field_pos), '') FROM tsyapp.cfg_grid_fields"
                     " WHERE cfg_set_id = " + std::to_string(setId) + " AND level_id = " + std::to_string(level));
    }

    WORD m_code = 0;
    WORD m_version = 0;
};

}  // namespace

TEST_F(GridSetEditing, ACopySavedUnderItsNameRewritesTheSetAndLeavesTheOriginalUntouched)
{
    CCfgMgr mgr(s_db.get());
    CGridSet* pSet = mgr.GetGridSet(911);
    ASSERT_NE(pSet, nullptr);
    // Both sets are plain pointers because SetCopyAsOriginal disposes of the original at the end;
    // a unique_ptr on pSet would delete it a second time.
    auto* pCopy = new CGridSet(*pSet);
    AddField(*pCopy, 7, m_version, "Version");
    CGridCfg* pOriginal = nullptr;
    ASSERT_TRUE(pSet->GetGridCfg(7, pOriginal));
    // The count includes the header at index 0: 2 is the header and Code, while the copy by now
    // has 3.
    EXPECT_EQ(pOriginal->GetFieldCount(), 2) << "the copy's layouts are its own";
    pCopy->MarkLevelAsDirty(7, 1);
    EXPECT_TRUE(pCopy->IsDirty(0));
    EXPECT_FALSE(pSet->IsDirty(0));
    // The copy still has the name and id of 911, so its level 7 rows are replaced in place. Level
    // 10 and the number of sets must stay as they were.
    ASSERT_TRUE(pCopy->SaveLevel(7, 1));
    EXPECT_FALSE(pCopy->IsDirty(0));
    EXPECT_EQ(Titles(911, 7), "Code,Version");
    EXPECT_EQ(Titles(911, 10), "Section");
    EXPECT_EQ(Query("SELECT count(*) FROM tsyapp.cfg_sets"), "1");
    // The copy takes the original's place; the original is gone with its reference.
    pSet->SetCopyAsOriginal(pCopy);
    pCopy->Discard();
}

TEST_F(GridSetEditing, ACopyUnderANewNameIsStoredAsASetOfItsOwnForItsOwner)
{
    CCfgMgr mgr(s_db.get());
    std::unique_ptr<CGridSet> pSet(mgr.GetGridSet("Planograms", 51));
    ASSERT_NE(pSet, nullptr);
    EXPECT_EQ(pSet->GetId(), 911);
    // Nothing is written until Save; the new name is what makes it store another set instead of
    // updating 911.
    pSet->SetName("Planograms : Planners");
    pSet->SetUserType(2);
    ASSERT_TRUE(pSet->Save(0, 0));
    // Read after Save, which gives the object the id of the row it has just added.
    const long copyId = pSet->GetId();
    EXPECT_NE(copyId, 911);
    // Scope 2 is the user type set above and 8 its owner from the logon text. The flag is 0
    // although 911 has 1, so the copy does not become a second default of its type.
    EXPECT_EQ(Query("SELECT cfg_set_name || ' ' || owner_scope || ' ' || owner_id || ' ' || default_flag FROM"
                    " tsyapp.cfg_sets WHERE cfg_set_id = " + std::to_string(copyId)),
              "Planograms : Planners 2 8 0");
    EXPECT_EQ(Titles(copyId, 7), "Code");
    EXPECT_EQ(Titles(copyId, 10), "Section");
    EXPECT_EQ(Query("SELECT cfg_set_name FROM tsyapp.cfg_sets WHERE cfg_set_id = 911"), "Planograms");
    EXPECT_EQ(mgr.SetExists(0, "Planograms : Planners"), 1);
    EXPECT_EQ(mgr.SetExists(4, "Planograms : Planners"), 0) << "another basic type's sets";
    // The original's name is the beginning of the copy's name, so the last check also shows that
    // deleting matches the whole name and not a part of it.
    mgr.DeleteSet(0, "Planograms : Planners");
    EXPECT_EQ(Query("SELECT count(*) FROM tsyapp.cfg_grid_fields WHERE cfg_set_id = " + std::to_string(copyId)), "0");
    EXPECT_EQ(mgr.SetExists(0, "Planograms : Planners"), 0);
    EXPECT_EQ(mgr.SetExists(0, "Planograms"), 1);
}

TEST_F(GridSetEditing, ANameWithAQuoteIsStoredAsItStands)
{
    CCfgMgr mgr(s_db.get());
    std::unique_ptr<CGridSet> pSet(mgr.GetGridSet(911));
    ASSERT_NE(pSet, nullptr);
    // An apostrophe ends an SQL literal unless it is doubled or passed as a parameter. Saving, the
    // existence check and the search by name each have to cope with it.
    pSet->SetName("O'Brien's view");
    ASSERT_TRUE(pSet->Save(1, 1));
    EXPECT_EQ(mgr.SetExists(0, "O'Brien's view"), 1);
    std::unique_ptr<CGridSet> pAgain(mgr.GetGridSet("O'Brien's view", 51));
    ASSERT_NE(pAgain, nullptr);
    EXPECT_EQ(pAgain->GetId(), pSet->GetId());
    EXPECT_EQ(mgr.GetGridSet(99999), nullptr);
}

namespace {

// Set 911's level 7 with 20 columns titled T1 ... T20.
class GridSetSaving : public GridSetEditing {
protected:
    void SetUp() override
    {
        // The base goes first: it stores set 911 and fills m_code, which the insert below puts
        // into its text.
        GridSetEditing::SetUp();
        Execute("DELETE FROM tsyapp.cfg_grid_fields WHERE cfg_set_id = 911 AND level_id = 7;"
                "INSERT INTO tsyapp.cfg_grid_fields (cfg_set_id, level_id, field_pos, field_id, field_title)"
                " SELECT 911, 7, n, " + std::to_string(m_code) + ", 'T' || n FROM generate_series(1, 20) n");
        // Taken once the 20 rows are stored; the tests compare the table with this text after a
        // broken save.
        m_before = Titles(911, 7);
    }
    // The set with every title of level 7 changed; the 11th holds a NUL, which the
    // database refuses.
    std::unique_ptr<CGridSet> EditedSet(CCfgMgr& mgr)
    {
        std::unique_ptr<CGridSet> pSet(mgr.GetGridSet(911));
        CGridCfg* pCfg = nullptr;
        // 21 is the header plus 20 columns. A null result stops the test at its ASSERT_NE before
        // anything is saved.
        if (!pSet || !pSet->GetGridCfg(7, pCfg) || pCfg->GetFieldCount() != 21)
            return nullptr;
        // Index 0 is the header, so columns start at 1. The length 9 is needed to keep the NUL and
        // what follows it (3 + 1 + 5 characters); without it the text would end at "Bad", which
        // the database accepts.
        for (int i = 1; i <= 20; ++i)
            pCfg->GetFieldDef(i)->SetFieldTitle(i == 11 ? CString("Bad\0title", 9) : CString("New"));
        return pSet;
    }

    std::string m_before;
};

}  // namespace

TEST_F(GridSetSaving, ASaveWhoseEleventhInsertFailsLeavesTheStoredSetWhole)
{
    // Checks the starting point itself, since comparing with an empty m_before would prove nothing
    // if the rows had never been stored.
    ASSERT_EQ(m_before, "T1,T2,T3,T4,T5,T6,T7,T8,T9,T10,T11,T12,T13,T14,T15,T16,T17,T18,T19,T20");
    CCfgMgr mgr(s_db.get());
    std::unique_ptr<CGridSet> pSet = EditedSet(mgr);
    ASSERT_NE(pSet, nullptr);
    // Ten inserts have gone through when the eleventh is refused, so the old titles can only come
    // back if the removal of the old rows and the inserts share one transaction. SaveLevel has to
    // keep the same rule.
    EXPECT_FALSE(pSet->Save(0, 0));
    EXPECT_EQ(Titles(911, 7), m_before);
    EXPECT_FALSE(pSet->SaveLevel(7, 0));
    EXPECT_EQ(Titles(911, 7), m_before);
    EXPECT_EQ(pSet->GetId(), 911);
}

// The saving process dies between two inserts (a trigger pauses it after the tenth): the
// server rolls its transaction back and the stored set still has its 20 columns.
TEST_F(GridSetSaving, ASaverKilledBetweenTwoInsertsLeavesTheStoredSetWhole)
{
    // Created after SetUp, whose own insert of position 10 would otherwise sleep too. Level 10 has
    // a single column, so only level 7 reaches the pause.
    Execute("CREATE FUNCTION pause_after_tenth_field() RETURNS trigger LANGUAGE plpgsql AS"
            " $$BEGIN IF NEW.field_pos = 10 THEN PERFORM pg_sleep(2); END IF; RETURN NEW; END$$;"
            "CREATE TRIGGER pause_after_tenth_field AFTER INSERT ON tsyapp.cfg_grid_fields FOR EACH ROW"
            " EXECUTE FUNCTION pause_after_tenth_field()");
    CCfgMgr mgr(s_db.get());
    std::unique_ptr<CGridSet> pSet(mgr.GetGridSet(911));
    ASSERT_NE(pSet, nullptr);
    CGridCfg* pCfg = nullptr;
    ASSERT_TRUE(pSet->GetGridCfg(7, pCfg));
    for (int i = 1; i < pCfg->GetFieldCount(); ++i)
        pCfg->GetFieldDef(i)->SetFieldTitle("New");
    // The lambda runs in the forked child, which has its own copy of the edited set. It must
    // switch to the child's connection before saving, because the set was loaded over the
    // parent's. LIKE is case-sensitive, so the prefix has to be spelled as the saver's statement
    // is.
    setvaulttest::KillSaverInItsPause(*s_database, [&](CDatabase& db) {
        pSet->SetDatabase(&db);
        pSet->Save(0, 0);
    }, "insert into tsyapp.cfg_grid_fields");
    // TearDown removes rows only, so the trigger has to go here or it would slow later tests. It
    // is dropped before the function it depends on.
    Execute("DROP TRIGGER pause_after_tenth_field ON tsyapp.cfg_grid_fields; DROP FUNCTION pause_after_tenth_field()");
    EXPECT_EQ(Titles(911, 7), m_before);
}
