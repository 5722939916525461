// The plan scope form beside the plan list on the sample data set, driven as a planner does:
// its lists and captions, a read-only plan, the checks when the planner leaves the first
// step, the save of the scope tables read back, a business view's rows, and the cluster
// selection dialog with clusters that share stores; and the read-only list box.
#include "PlanWindowFixture.h"

#include "cluster/ClusterSelection.h"
#include "cluster/SpxList.h"
#include "workflow/AssortHints.h"
#include "workflow/ClusterSetup.h"

#include "CellCursor.h"
#include "Hierarchy.h"

#include "DialogHooks.h"
#include "WindowPictures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testsupport::ClickButton;
using testsupport::DialogScript;
using testsupport::MessageBoxScript;

// Opens the scope form on a plan of the sample and drives it by clicks or by the hints the plan
// list sends. The tests share the sample's rows, so those that insert or change rows put them back
// at their end; a new test has to do the same.
class ScopeForm : public plantest::PlanWindowTest {
protected:
    void SetUp() override
    {
        // Forgets the last plan used, so that LAST_ASSORTMENT, read back after a passed
        // ValidateStep, can only come from the run itself.
        Execute("DELETE FROM tsyapp.module_status; DELETE FROM tsyapp.userpref WHERE key_1 LIKE 'LAST_%'");
        PlanWindowTest::SetUp();
    }
    // The scope form of a new plan window with the plan of the id text chosen.
    CClusterSetup* OpenScope(const char* id)
    {
        CClusterSplitterFrame* pFrame = OpenPlanList(id);
        return ScopeOf(pFrame);
    }
    // Keeps the order of the list box, so a position in the result is also the entry's index in
    // the list. IndexOf depends on this.
    static std::vector<std::string> Entries(CClusterSetup& scope)
    {
        std::vector<std::string> entries;
        CListBox& list = scope.GetScopeList();
        for (int i = 0; i < list.GetCount(); ++i) {
            CString text;
            list.GetText(i, text);
            entries.push_back(testsupport::Str(text));
        }
        return entries;
    }
    // Takes the first entry that contains the text, so the text must be distinctive enough. When
    // nothing matches, the test is marked as failed but goes on with -1.
    static int IndexOf(CClusterSetup& scope, const std::string& text)
    {
        const std::vector<std::string> entries = Entries(scope);
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i].find(text) != std::string::npos)
                return static_cast<int>(i);
        ADD_FAILURE() << text << " not listed";
        return -1;
    }
    // Sends the form the hint with a new list of the ids, as the plan list does.
    static void Tell(CAssortmentDoc& doc, int hint, std::initializer_list<long> ids)
    {
        auto* pList = new CPtrList;
        for (long id : ids)
            pList->AddTail(new long(id));
        // The update runs to its end inside this call and the list is freed right after it, so a
        // view has to copy the ids it wants to keep.
        doc.UpdateAllViews(nullptr, hint, reinterpret_cast<CObject*>(pList));
        // The longs are released before the list, as deleting a CPtrList does not delete what its
        // entries point to.
        CAssortmentDoc::ClearList(pList);
        delete pList;
    }
    // Reads the level's name from the hierarchy, so the expected captions and messages follow its
    // naming. Product levels are passed as 10 plus the merchandise level: 14 for level 4.
    static std::string Name(int type, int level)
    {
        CString name;
        CHierarchy(type).GetName(static_cast<HL_TYPE>(level), name);
        return testsupport::Str(name);
    }
};

}  // namespace

TEST_F(ScopeForm, ItsListsShowTheLevelsAndPeriodsTheirCaptionsNameAndADeeperLevelFollowsTheHigher)
{
    // A week of 2004 that is easy to find in the period list, and a store whose chain is -2, which
    // has to stay out of the store list. Both are in place before the form opens.
    Execute("INSERT INTO tsyapp.period_lkup (period_lkup_id, period_type, period_name, period_year, period_id,"
            " period_label) VALUES (9201, 'Week', 'March', 2004, 3, 'M');"
            "INSERT INTO tsydata.lv4mast (lv4mast_id, name) VALUES (99, 'Ghost');"
            "INSERT INTO tsydata.lv4loc (lv4loc_id, lv4loc_userid, lv4mast_id, lv1loc_id) VALUES (99, 'S099', 99, -2)");
    CClusterSetup* pScope = OpenScope("AS-CER-27");
    ASSERT_NE(pScope, nullptr);
    CAssortmentDoc* pDoc = dynamic_cast<CAssortmentDoc*>(pScope->GetDocument());
    EXPECT_EQ(pDoc->m_MerchLevel, 4);
    // The ten level controls have consecutive ids, so k leads to its control by adding k - 1. Only
    // the first four show, as the plan's level is 4.
    for (int k = 1; k <= 10; ++k)
        EXPECT_EQ(pScope->GetDlgItem(CClusterSetup::IDC_MERCH_1 + k - 1)->IsWindowVisible(), k <= 4) << k;
    CString caption;
    pScope->GetDlgItemText(CClusterSetup::IDC_MERCH_1 + 3, caption);
    EXPECT_EQ(testsupport::Str(caption), Name(CHierarchy::Product, 14));
    pScope->GetDlgItemText(CClusterSetup::IDC_LOCATION_4, caption);
    EXPECT_EQ(testsupport::Str(caption), Name(CHierarchy::Location, 4));
    pScope->GetDlgItemText(CClusterSetup::IDC_PERIODS_GROUP, caption);
    EXPECT_EQ(testsupport::Str(caption), "Week");
    EXPECT_TRUE(pScope->GetDlgItem(CClusterSetup::IDC_BUSINESS_VIEWS)->IsWindowVisible());
    pScope->GetDlgItemText(CClusterSetup::IDC_VIEW_LABEL, caption);
    EXPECT_EQ(testsupport::Str(caption), "Cluster Business Views");

    ClickButton(*pScope, CClusterSetup::IDC_PLAN_PERIODS);
    EXPECT_EQ(pScope->GetCurrentList(), 11);
    // The period's number 3 is padded to two digits, and the label stands in the brackets.
    EXPECT_GE(IndexOf(*pScope, "2004 - 03 - March( M )"), 0);

    ClickButton(*pScope, CClusterSetup::IDC_LOCATION_4);
    EXPECT_EQ(Entries(*pScope).size(), 4u) << "the stores of the plan's region";
    testsupport::SaveScreenshot(*NewestFrame(), "assortplan_scope_stores");
    // Without a chain or region chosen every store is listed, but never one of chain -2.
    Tell(*pDoc, 1, {});
    Tell(*pDoc, 2, {});
    // The button is clicked again after the hints, so that the stores are listed under the emptied
    // choice.
    ClickButton(*pScope, CClusterSetup::IDC_LOCATION_4);
    const std::vector<std::string> stores = Entries(*pScope);
    // S099 was inserted above; had it been listed, the count would be ten.
    EXPECT_EQ(stores.size(), 9u);
    EXPECT_EQ(std::count(stores.begin(), stores.end(), "S099"), 0) << "a store of chain -2";

    // A choice at level 12 empties the deeper levels and keeps level 11.
    Tell(*pDoc, 11, {1});
    // A hint for level 1 leaves the choice at level 3 standing. Only a choice made by hand in the
    // list, as below, empties the levels under it.
    ASSERT_EQ(plantest::IdsOf(pScope->GetSelection(3)), "21");
    ClickButton(*pScope, CClusterSetup::IDC_MERCH_1 + 1);
    EXPECT_EQ(Entries(*pScope).size(), 2u) << "the groups of the division chosen";
    testsupport::ChooseEntry(*pScope, CClusterSetup::IDC_SCOPE_LIST, IndexOf(*pScope, "DRY"));
    EXPECT_EQ(plantest::IdsOf(pScope->GetSelection(2)), "11");
    EXPECT_EQ(plantest::IdsOf(pScope->GetSelection(1)), "1");
    // Level 2 was chosen, so the lists from 3 up to 10 must be empty, including those whose
    // controls are hidden at this plan level.
    for (int list = 3; list <= 10; ++list)
        EXPECT_EQ(plantest::IdsOf(pScope->GetSelection(list)), "") << list;
    EXPECT_TRUE(pDoc->IsModified());
    EXPECT_EQ(NewestFrame()->m_bRecordsPrompt, 1);
    // The choice was never saved. Clearing the flag keeps the document from counting as modified,
    // for which MFC would ask about saving when it closes.
    pDoc->SetDocModifiedFlag(FALSE);
    // The store goes before its master row, which it refers to.
    Execute("DELETE FROM tsyapp.period_lkup WHERE period_lkup_id = 9201; DELETE FROM tsydata.lv4loc WHERE"
            " lv4loc_id = 99; DELETE FROM tsydata.lv4mast WHERE lv4mast_id = 99");
}

TEST_F(ScopeForm, AReadOnlyPlansListStaysDisabledAndAClusterPlanHasNoBusinessViews)
{
    CClusterSetup* pScope = OpenScope("AS-CER-26");
    ASSERT_NE(pScope, nullptr);
    CSpxList& list = pScope->GetScopeList();
    EXPECT_TRUE(list.m_bReadOnly);
    EXPECT_FALSE(list.IsWindowEnabled());
    EXPECT_FALSE(testsupport::IsEnabled(*pScope, CClusterSetup::IDC_BUSINESS_VIEWS));
    EXPECT_FALSE(testsupport::IsEnabled(*pScope, CClusterSetup::IDC_CLUSTER_SELECTION));
    // EnableWindow reports the state before the call: TRUE means that the list was disabled. It
    // does not mean that enabling worked, which is why the next line asks the window itself.
    EXPECT_TRUE(list.EnableWindow(TRUE));
    EXPECT_FALSE(list.IsWindowEnabled()) << "read-only: asked to enable, it stays disabled";
    // Showing another level fills the list again, a moment at which it could be enabled by
    // mistake.
    ClickButton(*pScope, CClusterSetup::IDC_MERCH_1 + 3);
    EXPECT_FALSE(list.IsWindowEnabled()) << "a level shown on a read-only plan";
    list.m_bReadOnly = FALSE;
    // The flag is consulted when someone asks to enable the list; changing it does not touch the
    // window. Code that lifts the read-only state has to call EnableWindow afterwards.
    EXPECT_FALSE(list.IsWindowEnabled()) << "clearing the flag enables nothing";
    list.EnableWindow(TRUE);
    EXPECT_TRUE(list.IsWindowEnabled());

    ASSERT_EQ(assortplan::OnMessage(135), 1);
    CClusterSetup* pClusters = ScopeOf(NewestFrame());
    ASSERT_NE(pClusters, nullptr);
    // On a cluster plan the label and the combo box are hidden, while the read-only plan above
    // merely has its combo box disabled.
    EXPECT_FALSE(pClusters->GetDlgItem(CClusterSetup::IDC_VIEW_LABEL)->IsWindowVisible());
    EXPECT_FALSE(pClusters->GetDlgItem(CClusterSetup::IDC_BUSINESS_VIEWS)->IsWindowVisible());
    EXPECT_EQ(dynamic_cast<CAssortmentDoc*>(pClusters->GetDocument())->m_MerchLevel, 3) << "CLUSTER_PLAN_LEVEL";
}

TEST_F(ScopeForm, LeavingTheStepChecksTheScopeInItsOrder)
{
    // Periods 3, 5 and 3 of the same year: 9101 serves as the plan period, 9102 as a later history
    // period and 9103 as one level with the plan's.
    Execute("INSERT INTO tsyapp.period_lkup (period_lkup_id, period_type, period_name, period_year, period_id,"
            " period_label) VALUES (9101, 'Week', 'W', 2026, 3, 'A'), (9102, 'Week', 'W', 2026, 5, 'B'),"
            " (9103, 'Week', 'W', 2026, 3, 'C')");
    CClusterSetup* pScope = OpenScope("AS-CER-27");
    ASSERT_NE(pScope, nullptr);
    auto* pDoc = dynamic_cast<CAssortmentDoc*>(pScope->GetDocument());
    ASSERT_EQ(pDoc->m_AssortmentId, 3);
    {
        Tell(*pDoc, HINT_ASSORT_PLAN_PERIODS, {9101});
        Tell(*pDoc, HINT_ASSORT_HISTORY_PERIODS, {9102});
        MessageBoxScript boxes;
        boxes.Expect("Plan months are before the History months. You must correct this before proceeding to the next "
                     "screen.",
                     IDOK);
        // Plan period 3 against history period 5 is refused. With 9103 both stand at 3, and equal
        // periods pass.
        EXPECT_FALSE(pScope->ValidateStep());
    }
    Tell(*pDoc, HINT_ASSORT_HISTORY_PERIODS, {9103});
    EXPECT_TRUE(pScope->ValidateStep()) << "equal latest periods";
    EXPECT_EQ(testsupport::Str(CPreference::GetSetting("LAST_ASSORTMENT", "NONE")), "AS-CER-27-1") << "id-version";
    // The category list is read after the passed check: one entry, with the code and the name of
    // the plan's only category.
    ASSERT_NE(pDoc->m_pCategoryList, nullptr);
    ASSERT_EQ(pDoc->m_pCategoryList->GetCount(), 1);
    EXPECT_EQ(testsupport::Str(static_cast<CIdText*>(pDoc->m_pCategoryList->GetHead())->GetText()), "CER - Cereal");
    EXPECT_EQ(pDoc->m_ScopeLevel, 2);
    // Addresses are compared, not contents: the document points at the form's own list of plan
    // periods. What is done to that list is seen on both sides, and the pointer holds only as long
    // as the form does.
    EXPECT_EQ(pDoc->m_pPlanPeriods, &pScope->GetSelection(11));

    // The sample's region without stores under it.
    const long westRegion = std::stol(Query("SELECT lv2loc_id FROM tsydata.lv2loc WHERE lv2loc_userid = 'R3'"));
    // The case below needs a region without stores, so the sample is checked for it first;
    // otherwise a passed step would say nothing.
    ASSERT_EQ(Query("SELECT count(*) FROM tsydata.lv4loc WHERE lv2loc_id = " + std::to_string(westRegion)), "0");
    Tell(*pDoc, 2, {westRegion});
    // Both period lists are given again with equal periods, so the missing stores are what stops
    // the step.
    Tell(*pDoc, HINT_ASSORT_PLAN_PERIODS, {9101});
    Tell(*pDoc, HINT_ASSORT_HISTORY_PERIODS, {9103});
    {
        MessageBoxScript boxes;
        boxes.Expect("There are no stores available", IDOK);
        EXPECT_FALSE(pScope->ValidateStep());
    }
    // No location at all.
    pDoc->UpdateAllViews(nullptr, HINT_ASSORT_CLEARED, nullptr);
    // Clearing took the whole scope away, so the category and the periods are chosen again and
    // only the location is missing.
    Tell(*pDoc, 14, {31});
    Tell(*pDoc, HINT_ASSORT_PLAN_PERIODS, {9101});
    Tell(*pDoc, HINT_ASSORT_HISTORY_PERIODS, {9103});
    {
        MessageBoxScript boxes;
        boxes.Expect("You must select at least one " + Name(CHierarchy::Location, 1), IDOK);
        EXPECT_FALSE(pScope->ValidateStep());
    }
    {
        // The location is still missing here, yet the message is about the history weeks: that
        // check comes before the one on locations. Reordering the checks would change which
        // message the planner gets first.
        Tell(*pDoc, HINT_ASSORT_HISTORY_PERIODS, {});
        MessageBoxScript boxes;
        boxes.Expect("You must select at least one history week.", IDOK);
        EXPECT_FALSE(pScope->ValidateStep());
    }
    pDoc->SetDocModifiedFlag(FALSE);
    Execute("DELETE FROM tsyapp.period_lkup WHERE period_lkup_id IN (9101, 9102, 9103)");
}

TEST_F(ScopeForm, ALowerSavedPlanLevelIsAskedAboutAndDeletedWithTheSaveAndTheSoftLevelIsChecked)
{
    // A plan saved with categories at levels 4, 5 and 6 while its plan level is 4, so two of the
    // three rows lie too deep.
    Execute("INSERT INTO tsydata.lv9spx_mast (assortment_id, assort_user_id, version_id, spx_status, assort_desc,"
            " assort_type, merchant_id) VALUES (77, 'LVL', 1, 'P', 'Levels', 0, 1);"
            "INSERT INTO tsydata.spx_cat (spx_cat_id, assortment_id, category_level, ctree_id) VALUES"
            " (7701, 77, 4, 31), (7702, 77, 5, 501), (7703, 77, 6, 601)");
    CClusterSetup* pScope = OpenScope("LVL");
    ASSERT_NE(pScope, nullptr);
    auto* pDoc = dynamic_cast<CAssortmentDoc*>(pScope->GetDocument());
    ASSERT_EQ(pDoc->m_AssortmentId, 77);
    {
        MessageBoxScript boxes;
        // The question names the deepest level saved: 6, which is product level 16.
        boxes.Expect("The Assortment Plan was already saved at a lower Plan level ('" + Name(CHierarchy::Product, 16) +
                         "') \n Do you wish to proceed by deleting the records at the lower Plan level.",
                     IDYES);
        EXPECT_TRUE(pScope->CheckPlanLevel());
    }
    // Yes lets the check pass but only notes the deletion. The rows of levels 5 and 6 go with the
    // document's save, and the row at 4 stays.
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.spx_cat WHERE assortment_id = 77"), "3") << "nothing deleted yet";
    EXPECT_EQ(pDoc->OnSaveDocument(""), 1);
    EXPECT_EQ(Query("SELECT string_agg(category_level::text, ',' ORDER BY category_level) FROM tsydata.spx_cat WHERE"
                    " assortment_id = 77"),
              "4")
        << "Delete from tsydata.spx_cat where assortment_id = '77' and category_level > '4'";
    Execute("DELETE FROM tsydata.spx_cat WHERE assortment_id = 77");

    // A softline plan with the softline level 5: its plan level must lie above it.
    Execute("UPDATE tsyapp.tess_config SET soft_level = 5");
    // The type is set on the open document only, not in the plan's row. The soft level was changed
    // after the form opened, so the check must read the current setting.
    pDoc->m_AssortmentType = 1;
    pDoc->m_TypeName = "SOFTLINE";
    // A smaller number is a higher level. With the soft level at 5, level 5 itself is refused as
    // well as 6, and 4 passes; equal is not high enough.
    for (auto [level, passes] : std::vector<std::pair<long, bool>>{{5, false}, {6, false}, {4, true}}) {
        pDoc->m_MerchLevel = level;
        MessageBoxScript boxes;
        // A box is expected only for the refused levels; at 4 the check must pass without one.
        if (!passes)
            boxes.Expect("'SOFTLINE' Planning Level is Set to '" + Name(CHierarchy::Product, 15) +
                             ".'\nYour Merchandise Plan Level ('" + Name(CHierarchy::Product, 10 + level) +
                             "') must be at a higher level than the 'SOFTLINE' Planning Level. \n Please contact your "
                             "System Administrator",
                         IDOK);
        EXPECT_EQ(pScope->CheckPlanLevel(), passes ? TRUE : FALSE) << level;
    }
    // Sets back the document's level before the configuration and the test plan are put right, as
    // the last pass of the loop is not a dependable place for it.
    pDoc->m_MerchLevel = 4;
    Execute("UPDATE tsyapp.tess_config SET soft_level = 4; DELETE FROM tsydata.lv9spx_mast WHERE assortment_id = 77");
}

TEST_F(ScopeForm, SavingRewritesOnlyWhatChanged)
{
    CClusterSetup* pScope = OpenScope("AS-CER-27");
    ASSERT_NE(pScope, nullptr);
    auto* pDoc = dynamic_cast<CAssortmentDoc*>(pScope->GetDocument());
    // The text includes each row's own key. Rows deleted and written again with the same periods
    // would get other keys, so equal texts mean that the rows were left alone.
    const std::string rows = "SELECT string_agg(spx_periods_id || record_type || period_lkup_id, ',' ORDER BY"
                             " record_type, period_lkup_id) FROM tsydata.spx_periods WHERE assortment_id = 3 AND"
                             " record_type = '%'";
    // Works on a copy of the query and puts the record type where the percent sign stands, so the
    // template can serve for both types.
    auto rowsOf = [&](const char* kind) {
        std::string sql = rows;
        sql.replace(sql.find('%'), 1, kind);
        return Query(sql);
    };
    const std::string planRows = rowsOf("P");
    const std::string historyRows = rowsOf("H");
    ClickButton(*pScope, CClusterSetup::IDC_HISTORY_PERIODS);
    testsupport::ChooseEntry(*pScope, CClusterSetup::IDC_SCOPE_LIST, IndexOf(*pScope, "2026 - 01 - "));
    EXPECT_EQ(plantest::IdsOf(pScope->GetSelection(12)), "1");
    ASSERT_EQ(pDoc->OnSaveDocument(""), 1);
    // Only the history was changed, so the plan rows must keep their keys.
    EXPECT_EQ(rowsOf("P"), planRows) << "the plan periods' rows kept";
    // The single choice replaced all the former history rows: one row is left, for period 1.
    EXPECT_EQ(Query("SELECT count(*) || ' ' || min(period_lkup_id) FROM tsydata.spx_periods WHERE assortment_id = 3"
                    " AND record_type = 'H'"),
              "1 1");
    EXPECT_NE(rowsOf("H"), historyRows);
    // A changed history leaves the generation state at 0. A change of the plan periods, as below,
    // sets it to 5.
    EXPECT_EQ(Query("SELECT generation_state FROM tsydata.lv9spx_mast WHERE assortment_id = 3"), "0");

    ClickButton(*pScope, CClusterSetup::IDC_PLAN_PERIODS);
    testsupport::ChooseEntry(*pScope, CClusterSetup::IDC_SCOPE_LIST, IndexOf(*pScope, "2026 - 02 - "));
    ASSERT_EQ(pDoc->OnSaveDocument(""), 1);
    // The history row of the first save is still there beside the new plan row.
    EXPECT_EQ(Query("SELECT string_agg(record_type || period_lkup_id, ',' ORDER BY record_type) FROM"
                    " tsydata.spx_periods WHERE assortment_id = 3"),
              "H1,P2");
    EXPECT_EQ(Query("SELECT generation_state FROM tsydata.lv9spx_mast WHERE assortment_id = 3"), "5");

    // Locations: the chosen ones only, at their levels.
    ClickButton(*pScope, CClusterSetup::IDC_LOCATION_4);
    testsupport::ChooseEntry(*pScope, CClusterSetup::IDC_SCOPE_LIST, IndexOf(*pScope, "S002"));
    ASSERT_EQ(pDoc->OnSaveDocument(""), 1);
    // Level, then id: chain 1, region 1 and store 2. No row appears for level 3, because the save
    // does not fill in the district of a store chosen directly.
    EXPECT_EQ(Query("SELECT string_agg(loc_level || ':' || loc_id, ',' ORDER BY loc_level) FROM tsydata.spx_location"
                    " WHERE assortment_id = 3"),
              "1:1,2:1,4:2");
    // Restore the sample's scope of the plan.
    Execute("DELETE FROM tsydata.spx_periods WHERE assortment_id = 3;"
            "INSERT INTO tsydata.spx_periods (spx_periods_id, assortment_id, period_lkup_id, record_type) SELECT"
            " 8000 + w, 3, w, CASE WHEN w <= 13 THEN 'H' ELSE 'P' END FROM generate_series(1, 26) w;"
            "DELETE FROM tsydata.spx_location WHERE assortment_id = 3 AND loc_level = 4;"
            "UPDATE tsydata.lv9spx_mast SET generation_state = 0 WHERE assortment_id = 3");
}

TEST_F(ScopeForm, ABusinessViewBringsItsStoresAndGroupsWithTheSave)
{
    // Plan 80 is the view, with two stores in crossed groups (1 and 2, then 2 and 1), so exchanged
    // axes would show after the copy. It also has a group name on each axis and a chain and a
    // region of its own.
    Execute("INSERT INTO tsydata.lv9spx_mast (assortment_id, assort_user_id, version_id, spx_status, assort_desc,"
            " assort_kind, merchant_id) VALUES (80, 'VIEW', 2, 'A', 'Large stores view', 1, 1);"
            "INSERT INTO tsydata.lv10spx_store (lv10spx_store_id, spx_mast_id, lv4loc_id, assortment_id, included,"
            " x_group, y_group) VALUES (8001, 0, 1, 80, 1, 1, 2), (8002, 0, 2, 80, 1, 2, 1);"
            "INSERT INTO tsydata.spx_groups (spx_groups_id, assortment_id, axis, group_no, name) VALUES"
            " (8003, 80, 'X', 1, 'Big'), (8004, 80, 'Y', 1, 'Busy');"
            "INSERT INTO tsydata.spx_location (spx_location_id, assortment_id, loc_id, loc_level) VALUES"
            " (8005, 80, 1, 1), (8006, 80, 1, 2)");
    CClusterSetup* pScope = OpenScope("AS-CER-27");
    ASSERT_NE(pScope, nullptr);
    auto* pDoc = dynamic_cast<CAssortmentDoc*>(pScope->GetDocument());
    auto* pViews = static_cast<CComboBox*>(pScope->GetDlgItem(CClusterSetup::IDC_BUSINESS_VIEWS));
    // An entry reads id, version and description. FindStringExact gives -1 when the view is not
    // listed, which the next line catches.
    const int view = pViews->FindStringExact(-1, "VIEW - 2 - Large stores view");
    ASSERT_GE(view, 0);
    testsupport::ChooseEntry(*pScope, CClusterSetup::IDC_BUSINESS_VIEWS, view);
    // Choosing the view changes the document and the form's selections at once; the plan's tables
    // follow only with the save.
    EXPECT_EQ(pDoc->m_ClusterId, 80);
    EXPECT_EQ(plantest::IdsOf(pScope->GetSelection(14)), "1") << "the view's locations";
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.spx_groups WHERE assortment_id = 3"), "0") << "nothing before the save";
    ASSERT_EQ(pDoc->OnSaveDocument(""), 1);
    // Store, then its X and Y group: "1:12" is store 1 in X group 1 and Y group 2. The rows now
    // belong to plan 3 as copies of the view's.
    EXPECT_EQ(Query("SELECT string_agg(lv4loc_id || ':' || x_group || y_group, ',' ORDER BY lv4loc_id) FROM"
                    " tsydata.lv10spx_store WHERE assortment_id = 3"),
              "1:12,2:21");
    EXPECT_EQ(Query("SELECT string_agg(axis || name, ',' ORDER BY axis) FROM tsydata.spx_groups WHERE assortment_id = 3"),
              "XBig,YBusy");
    EXPECT_EQ(Query("SELECT business_view FROM tsydata.lv9spx_mast WHERE assortment_id = 3"), "80");
    // The save gave plan 3 stores and groups of its own, so both plans are cleared, and plan 3
    // lets go of the view before the view's row is deleted.
    Execute("DELETE FROM tsydata.lv10spx_store WHERE assortment_id IN (3, 80); DELETE FROM tsydata.spx_groups WHERE"
            " assortment_id IN (3, 80); DELETE FROM tsydata.spx_location WHERE assortment_id = 80;"
            "UPDATE tsydata.lv9spx_mast SET business_view = 0 WHERE assortment_id = 3;"
            "DELETE FROM tsydata.lv9spx_mast WHERE assortment_id = 80");
}

TEST_F(ScopeForm, TheClusterSelectionListsTheStoresOfAnyOrAllChosenClustersAndHandsThemToTheForm)
{
    // The sample's four clusters share stores: S003 is in all four, S001 in three of them.
    ASSERT_EQ(Query("SELECT string_agg(c.cluster_code, ',' ORDER BY c.cluster_id) FROM tsydata.cluster c JOIN"
                    " tsydata.cluster_store s ON s.cluster_id = c.cluster_id WHERE s.lv4loc_id = 1"),
              "LARGE,FAMILY,COMMUTER");
    // The OR group of three keys, in the order the sorted list shows their clusters.
    const std::string keys = Query("SELECT string_agg('TSYDATA.CLUSTER.cluster_id = ' || cluster_id, ' OR ' ORDER BY"
                                   " cluster_code) FROM tsydata.cluster WHERE cluster_code IN ('LARGE', 'FAMILY', 'COMMUTER')");
    CClusterSetup* pScope = OpenScope("AS-CER-27");
    ASSERT_NE(pScope, nullptr);
    // Adds to what is already selected. Each code must be in the list: FindStringExact gives -1
    // for an unknown one, and SetSel takes -1 to mean every entry.
    auto select = [](CDialog& dialog, std::initializer_list<const char*> codes) {
        auto* pSet = static_cast<CListBox*>(dialog.GetDlgItem(CClusterSelection::IDC_CLUSTER_SET));
        for (const char* code : codes)
            pSet->SetSel(pSet->FindStringExact(-1, code), TRUE);
    };
    // Joins the store listing in its order with commas; an empty listing gives an empty text.
    auto listing = [](CDialog& dialog) {
        auto* pList = static_cast<CListBox*>(dialog.GetDlgItem(CClusterSelection::IDC_STORE_LISTING));
        std::string stores;
        for (int i = 0; i < pList->GetCount(); ++i) {
            CString text;
            pList->GetText(i, text);
            stores += (i ? "," : "") + testsupport::Str(text);
        }
        return stores;
    };
    {
        DialogScript dialogs;
        dialogs.OnDialog(CClusterSelection::IDD, [&](CDialog& dialog) {
            auto& selection = static_cast<CClusterSelection&>(dialog);
            {
                MessageBoxScript boxes;
                boxes.Expect("You must select at least one cluster.", IDOK);
                // Nothing is selected yet, so the search is refused with a message.
                ClickButton(dialog, CClusterSelection::IDC_AND);
            }
            select(dialog, {"LARGE", "FAMILY", "COMMUTER", "REMODEL"});
            ClickButton(dialog, CClusterSelection::IDC_OR);
            EXPECT_EQ(listing(dialog), "S001,S002,S003,S004,S005,S006") << "by OR: S001 too";
            ClickButton(dialog, CClusterSelection::IDC_AND);
            // S001 is in three of the four chosen clusters and drops out; S003 is in all four. By
            // OR a single shared cluster was enough.
            EXPECT_EQ(listing(dialog), "S003") << "by AND: not the store in three of four";
            ClickButton(dialog, CClusterSelection::IDC_CLEAR);
            EXPECT_EQ(listing(dialog), "");
            auto* pSet = static_cast<CListBox*>(dialog.GetDlgItem(CClusterSelection::IDC_CLUSTER_SET));
            // Clear emptied the store listing but not the cluster selection, so taking REMODEL
            // away leaves the other three chosen.
            pSet->SetSel(pSet->FindStringExact(-1, "REMODEL"), FALSE);
            // AND comes last on purpose: the listing checked after the loop, and the stores OK
            // hands over, are those of the last search.
            for (int button : {CClusterSelection::IDC_OR, CClusterSelection::IDC_AND}) {
                ClickButton(dialog, button);
                const std::string where = testsupport::Str(selection.m_pStoreCursor->GetWhereClause());
                // Both buttons search with the same bracketed OR group of keys, so AND must narrow
                // the result by a further condition. The brackets keep the ORs apart from the rest
                // of the clause.
                EXPECT_NE(where.find("(" + keys + ")"), std::string::npos) << where;
            }
            EXPECT_EQ(listing(dialog), "S001,S003") << "by AND of the three";
            testsupport::SaveScreenshot(dialog, "assortplan_cluster_selection");
            ClickButton(dialog, IDOK);
        });
        // The click returns only after the dialog has closed, so the form's selections can be read
        // directly below.
        ClickButton(*pScope, CClusterSetup::IDC_CLUSTER_SELECTION);
    }
    EXPECT_EQ(plantest::IdsOf(pScope->GetSelection(16)), "1,3") << "the stores";
    // The form gets the levels above the stores as well: stores 1 and 3 lie in districts 1 and 2,
    // and their shared region and chain appear once each.
    EXPECT_EQ(plantest::IdsOf(pScope->GetSelection(15)), "1,2") << "their districts";
    EXPECT_EQ(plantest::IdsOf(pScope->GetSelection(14)), "1");
    EXPECT_EQ(plantest::IdsOf(pScope->GetSelection(13)), "1");
    EXPECT_EQ(pScope->m_bLocationsChanged, 1);

    // OK before any search: an empty list and no cursor.
    CClusterSelection dialog(nullptr, nullptr, nullptr);
    DialogScript dialogs;
    dialogs.OnDialog(CClusterSelection::IDD, [](CDialog& d) { ClickButton(d, IDOK); });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // OK always leaves a list here, even without a search, so a caller can walk it without asking
    // for null. The cursor is made by a search and is still null.
    ASSERT_NE(dialog.m_pStoreIds, nullptr);
    EXPECT_TRUE(dialog.m_pStoreIds->IsEmpty());
    EXPECT_EQ(dialog.m_pStoreCursor, nullptr);
    dynamic_cast<CAssortmentDoc*>(pScope->GetDocument())->SetDocModifiedFlag(FALSE);
}
