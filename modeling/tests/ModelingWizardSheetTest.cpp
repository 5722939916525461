// The modeling wizard's sheet on a real database: built with the configuration's cycle
// settings, shown as a wizard, and a stored instance loaded into its selections (rows, member
// BPTs, header, sections, master assortment versions with aggregates replaced by their
// components, combinations), or refused when its automation result is gone.
#include "ModelingWizardSheet.h"

#include "AppOptions.h"
#include "Preference.h"

#include "afxdlgs.h"
#include "afxres.h"
#include "core/OleDateTime.h"
#include "resources/Resource.h"
#include "win32/Module.h"

#include "DialogHooks.h"
#include "QtApp.h"
#include "SchemaFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// Instance 1 (location-specific): store 1, merchandise 31 at level 4 on assortment 1, whose
// automation result names assortment 1 and sub-assortment 7; assortment 1 is an aggregate of
// the cycle's assortments 10 (node 501) and 11 (node 502). Instance 2 (location-specific)
// lost its automation result. Instance 3 (location-independent): a row at level 5 on plain
// assortment 10 and one at level 4 on aggregate 20 (nodes 501 and 502), one model planogram
// of group 12 with template 4. Instance 4 has no rows.
const char kModelingData[] =
    "INSERT INTO tsyapp.tess_config (config_id, auto_cycle_layer, auto_cycle_period) VALUES (1, 3, 51);"
    "INSERT INTO tsydata.lv4ctree (lv4ctree_id) VALUES (41), (31);"
    "INSERT INTO tsydata.lv5ctree (lv5ctree_id, lv4ctree_id) VALUES (501, 41), (502, 41);"
    "INSERT INTO tsydata.lv9spx_mast (assortment_id, assort_user_id, assort_name, version_id, aggregate_flag) VALUES"
    " (1, 'AG1', 'Cereal Total', 0, 1), (10, 'MA10', 'Hot Cereal Plan', 2, 0), (11, 'MA11', 'Cold Cereal Plan', 3, 0),"
    " (20, 'AG20', 'Cereal Aggregate', 0, 1);"
    "INSERT INTO tsydata.spx_cat (spx_cat_id, assortment_id, category_level, ctree_id) VALUES"
    " (1, 1, 5, 501), (2, 1, 5, 502), (3, 10, 5, 501), (4, 11, 5, 502), (5, 20, 5, 501), (6, 20, 5, 502);"
    "INSERT INTO tsydata.auto_cycle_asst (curr_assortment_id) VALUES (10), (11);"
    "INSERT INTO tsydata.lv10spx_store (lv10spx_store_id, spx_mast_id, lv4loc_id, assortment_id) VALUES"
    " (1, 7, 1, 1), (2, 70, 1, 10), (3, 71, 1, 11);"
    "INSERT INTO tsyapp.period_lkup (period_lkup_id, period_name, period_start_date, period_end_date) VALUES"
    " (51, 'Spring', DATE '2026-03-01', DATE '2026-05-31');"
    "INSERT INTO tsydata.spx_periods (spx_periods_id, assortment_id, period_lkup_id, record_type) VALUES"
    " (1, 10, 51, 'P'), (2, 11, 51, 'P');"
    "INSERT INTO tsydata.auto_results (auto_results_id, lv4loc_id, merch_id, merch_level, plan_type_id, curr_assortment_id)"
    " VALUES (1, 1, 31, 4, 0, 1);"
    "INSERT INTO tsydata.lv7loc (lv7loc_id, record_type, group_master_id) VALUES (90005, 'M', 12);"
    "INSERT INTO tsydata.automod_instance (mod_instance_id, tsy_user_id, mod_inst_type_id, mod_instance_name) VALUES"
    " (1, 2, 0, 'Cereal Model Run'), (2, 2, 0, 'Lost Run'), (3, 2, 1, 'Independent Run'), (4, 2, 1, 'Empty Run');"
    "INSERT INTO tsydata.automod_results (mod_results_id, mod_instance_id, lv4loc_id, merch_id, merch_level, merch_seq,"
    " assortment_id, spx_mast_id, bpt_id, period_lkup_id, layer_id, profile_id, kpi_profile_id, auto_prod_fill_mode,"
    " auto_gap_mode, auto_min_gap_width) VALUES"
    " (1, 1, 1, 31, 4, 1, 1, NULL, 92001, 51, 0, 1, 6, 1, 2, 0.025),"
    " (2, 2, 2, 31, 4, 1, 1, NULL, 92001, 51, 0, 1, 6, 0, 0, 0),"
    " (3, 3, 1, 501, 5, 1, 10, 70, 92002, 52, 3, 2, 0, 0, 0, 0),"
    " (4, 3, 1, 41, 4, 2, 20, NULL, 92003, 52, 3, 2, 0, 0, 0, 0);"
    "INSERT INTO tsydata.map_bpt_results (mod_results_id, lv4loc_id, merch_id, merch_level, bpt_id, bpt_sequence,"
    " bpt_merch_id) VALUES (4, 1, 41, 4, 92010, 1, 501), (4, 1, 41, 4, 92011, 2, 502);"
    "INSERT INTO tsydata.automod_target_pog (mod_instance_id, section_id, target_pog_id, seg_mast_id) VALUES"
    " (1, 1011, 90001, NULL), (3, -1, 90005, 4);";

// All tests share one database, filled once for the suite, so a test that changes a row has to put
// it back before it ends. The signed-in user and the preferences are set up afresh for each test.
class ModelingWizardSheetTest : public SchemaFixture {
protected:
    static void SetUpTestSuite()
    {
        // The resource module is registered before any sheet is built, because pages are made from
        // template ids such as 494 that are looked up there.
        testsupport::QtApp();
        s_resources = GetModuleHandle("oxel.DLL");
        AfxAddResourceModule(s_resources, s_resources);
        OpenDatabase(kModelingData);
    }
    static void TearDownTestSuite()
    {
        CloseDatabase();
        AfxRemoveResourceModule(s_resources, s_resources);
    }
    void SetUp() override
    {
        // The user is set first so that the preferences are initialized for user 2, who owns every
        // seeded instance. TearDown goes the other way round and cleans up the preferences while
        // that user is still set.
        CAppOptions::SetUser(2);
        ASSERT_TRUE(CPreference::Initialize());
    }
    void TearDown() override
    {
        CPreference::Cleanup();
        CAppOptions::SetUser(0);
    }

    // Kept for the whole suite so that TearDownTestSuite takes off the same handle that was
    // registered.
    static inline HINSTANCE s_resources = nullptr;
};


// The expected text goes through COleDateTime's own formatting, so a comparison holds whatever
// date order the locale uses. VAR_DATEVALUEONLY leaves the midnight time out of the text.
std::string DateText(int year, int month, int day)
{
    return testsupport::Str(COleDateTime(year, month, day, 0, 0, 0).Format(VAR_DATEVALUEONLY));
}

}  // namespace

// The first half reads the state the constructor leaves, before any window exists; the second half
// shows the sheet, because the caption and the buttons belong to the live window.
TEST_F(ModelingWizardSheetTest, ANewSheetIsAWizardCaptionedModelingWithTheCyclesSettings)
{
    CModelingWizardSheet sheet(s_db.get(), "Modeling");
    EXPECT_TRUE(sheet.IsWizard());
    EXPECT_TRUE(sheet.m_psh.dwFlags & PSH_NOAPPLYNOW);
    // Both numbers come from the seeded tess_config row: auto_cycle_layer 3 and auto_cycle_period
    // 51.
    EXPECT_EQ(sheet.m_pCycleSettings->lLayerId, 3);
    EXPECT_EQ(sheet.m_pCycleSettings->lPeriodLkupId, 51);
    EXPECT_EQ(*sheet.m_pnNavigateForward, 0);
    EXPECT_EQ(sheet.m_pInstanceHeader->nType, kLocationSpecific);
    EXPECT_TRUE(sheet.m_pInstanceHeader->strName.IsEmpty());
    EXPECT_EQ(sheet.m_lEditInstanceId, 0);
    EXPECT_STREQ(sheet.m_psh.pszCaption, "Modeling");

    CPropertyPage page(494);
    sheet.AddPage(&page);
    std::string caption;  // a wizard shows its page's title
    // nextOff starts as the opposite of what is expected, so the test fails if the script never
    // reaches the page.
    bool nextOn = true, nextOff = true;
    testsupport::SheetScript script;
    // The script runs inside DoModal, once page 494 is up. It stores what it sees in the captured
    // locals, and the checks follow after the sheet has closed.
    script.OnPage(494, [&](CPropertySheet& shown, CPropertyPage&) {
        CString text;
        shown.GetWindowText(text);
        caption = testsupport::Str(text);
        auto& wizard = dynamic_cast<CModelingWizardSheet&>(shown);
        // Next is switched off before it is switched on, so the second reading shows a real change
        // and not the state the wizard happened to start in.
        wizard.EnableNextButton(0);
        nextOff = ::IsWindowEnabled(::GetDlgItem(shown.m_hWnd, ID_WIZNEXT)) != FALSE;
        wizard.EnableNextButton(1);
        nextOn = ::IsWindowEnabled(::GetDlgItem(shown.m_hWnd, ID_WIZNEXT)) != FALSE;
        // Without this the modal loop would go on waiting for input and DoModal would not return.
        shown.EndDialog(IDCANCEL);
    });
    sheet.DoModal();
    EXPECT_EQ(caption, "Select Planogram Mode");
    EXPECT_FALSE(nextOff);
    EXPECT_TRUE(nextOn);
}

TEST_F(ModelingWizardSheetTest, WithoutAConfigurationRowTheCycleKeepsItsDefaults)
{
    // The row has to be gone before the constructor runs, since that is where the cycle settings
    // are read.
    Execute("DELETE FROM tsyapp.tess_config");
    CModelingWizardSheet sheet(s_db.get(), "Modeling");
    // Put back before the checks, so that the other tests find their row whatever the checks say.
    // The sheet keeps -1 and 0 although the row exists again, so it does not read the
    // configuration a second time.
    Execute("INSERT INTO tsyapp.tess_config (config_id, auto_cycle_layer, auto_cycle_period) VALUES (1, 3, 51)");
    EXPECT_EQ(sheet.m_pCycleSettings->lLayerId, -1);
    EXPECT_EQ(sheet.m_pCycleSettings->lPeriodLkupId, 0);
}

TEST_F(ModelingWizardSheetTest, ALocationSpecificInstanceLoadsWithItsAutomationResult)
{
    CModelingWizardSheet sheet(s_db.get(), "Modeling");
    ASSERT_TRUE(sheet.Load(1));
    EXPECT_EQ(sheet.m_lEditInstanceId, 1);
    EXPECT_EQ(sheet.m_nInstanceType, kLocationSpecific);
    EXPECT_EQ(testsupport::Str(sheet.m_pInstanceHeader->strName), "Cereal Model Run");
    ASSERT_EQ(sheet.m_vecInstanceItems.size(), 1u);
    const InstanceItems& item = sheet.m_vecInstanceItems.front();
    EXPECT_EQ(item.lBptId, 92001);
    EXPECT_EQ(item.lKpiProfileId, 6);
    EXPECT_EQ(item.nFillMode, 1);
    EXPECT_EQ(item.nGapMode, 2);
    EXPECT_DOUBLE_EQ(item.dMinGapWidth, 0.025);
    // Only the layer can show the replacement, going from 3 to 0; the period is 51 in the
    // configuration and in the instance's row alike.
    EXPECT_EQ(sheet.m_pCycleSettings->lLayerId, 0) << "the instance's cycle replaces the configuration's";
    EXPECT_EQ(sheet.m_pCycleSettings->lPeriodLkupId, 51);

    ASSERT_EQ(sheet.m_vecSections.size(), 1u);
    EXPECT_EQ(sheet.m_vecSections[0].lSectionId, 1011);
    EXPECT_EQ(sheet.m_vecSections[0].lTargetPogId, 90001);
    // The stored seg_mast_id is NULL, which loads as this constant and not as a template id of 0.
    EXPECT_EQ(sheet.m_vecSections[0].lSegMastId, kSegTmplNotChosen) << "no template stored";
    // The seed has no lv7loc row for planogram 90001 to take a group from, so the group is -1.
    EXPECT_EQ(sheet.m_vecSections[0].lGroupId, -1);

    ASSERT_EQ(sheet.m_lstSelMerchLoc.size(), 1u);
    const stSelMerchLoc& combination = *sheet.m_lstSelMerchLoc.front();
    EXPECT_EQ(combination.lAssortmentId, 1);
    // The instance's own row has a NULL spx_mast_id, so 7 has to be looked up: the automation
    // result names assortment 1, and store 1 holds that assortment in the lv10spx_store row with
    // spx_mast_id 7.
    EXPECT_EQ(combination.lSpxMastId, 7) << "the store assortment of the automation result";
    // The key is the level-5 node and the value the component that covers it. Aggregate 1 spans
    // nodes 501 and 502; of the cycle's assortments, 10 covers 501 and 11 covers 502.
    EXPECT_EQ(combination.mapAggrComponents, (std::map<long, long>{{501, 10}, {502, 11}}));
    // A location-specific instance gets no assortments to choose from, so both maps stay empty and
    // the id list keeps aggregate 1 itself. A location-independent load replaces the aggregate by
    // its components.
    EXPECT_TRUE(combination.mapMastAssts.empty());
    EXPECT_TRUE(sheet.m_mapSelectedMastAssts.empty());
    EXPECT_EQ(sheet.m_lstInstanceMastAsstIds, (std::list<long>{1}));
}

// Instance 2's row asks for store 2 with merchandise 31, while the only automation result is for
// store 1.
TEST_F(ModelingWizardSheetTest, ALocationSpecificInstanceWithoutItsAutomationResultIsRefused)
{
    CModelingWizardSheet sheet(s_db.get(), "Modeling");
    testsupport::MessageBoxScript boxes;
    // The answer has to be in place before Load, because the message box comes up during the call.
    boxes.Expect("is no longer valid because the required\nstore/merchandise data cannot be found", IDOK);
    EXPECT_FALSE(sheet.Load(2));
}

TEST_F(ModelingWizardSheetTest, ALocationIndependentInstanceOffersTheAssortmentsOfEveryCombination)
{
    CModelingWizardSheet sheet(s_db.get(), "Modeling");
    ASSERT_TRUE(sheet.Load(3));
    EXPECT_EQ(sheet.m_nInstanceType, kLocationIndependent);
    EXPECT_EQ(sheet.m_pInstanceHeader->nType, kLocationIndependent);
    EXPECT_EQ(sheet.m_pCycleSettings->lLayerId, 3);
    // Period 52 comes from the instance's rows and replaces the configured 51; the layer is 3 in
    // both places.
    EXPECT_EQ(sheet.m_pCycleSettings->lPeriodLkupId, 52);

    // The aggregate row's member BPTs, in sequence.
    auto aggregate = std::find_if(sheet.m_vecInstanceItems.begin(), sheet.m_vecInstanceItems.end(),
                                  [](const InstanceItems& item) { return item.lModResultsId == 4; });
    // The iterator is dereferenced below, so a missing row has to stop the test here. Searching by
    // result id keeps the test independent of the order in which the rows load.
    ASSERT_NE(aggregate, sheet.m_vecInstanceItems.end());
    ASSERT_EQ(aggregate->vecBpts.size(), 2u);
    EXPECT_EQ(aggregate->vecBpts[0].lBptId, 92010);
    EXPECT_EQ(aggregate->vecBpts[1].lBptSequence, 2);
    EXPECT_EQ(aggregate->vecBpts[1].lBptMerchId, 502);

    // Aggregate 20 stands for its components 10 and 11; 10 comes once more for its own row.
    std::vector<long> ids(sheet.m_lstInstanceMastAsstIds.begin(), sheet.m_lstInstanceMastAsstIds.end());
    // Sorted because the order of the ids is not part of what is checked, only which ids occur and
    // how often.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<long>{10, 10, 11}));
    // One version for each of the three ids: the repeated 10 is not merged.
    ASSERT_EQ(sheet.m_lstMastAsst.size(), 3u);
    EXPECT_EQ(sheet.IsMasterAssortmentSelected(11), 1);
    EXPECT_EQ(sheet.IsMasterAssortmentSelected(20), 0);
    // The loop alone would pass if assortment 11 were absent; the check for 11 above makes sure
    // there is something to compare.
    for (const auto& version : sheet.m_lstMastAsst) {
        if (version->lAssortmentId != 11)
            continue;
        EXPECT_EQ(testsupport::Str(version->strUserId), "MA11");
        EXPECT_EQ(testsupport::Str(version->strName), "Cold Cereal Plan");
        EXPECT_EQ(version->lVersionId, 3);
        // The dates are those of period 51, which spx_periods ties to assortment 11. The
        // instance's own period 52 has no row in period_lkup and plays no part here.
        EXPECT_EQ(testsupport::Str(version->strStartDate), DateText(2026, 3, 1));
        EXPECT_EQ(testsupport::Str(version->strEndDate), DateText(2026, 5, 31));
    }

    ASSERT_EQ(sheet.m_vecSections.size(), 1u);
    EXPECT_EQ(sheet.m_vecSections[0].lTargetPogId, 90005);
    EXPECT_EQ(sheet.m_vecSections[0].lSegMastId, 4);
    EXPECT_EQ(sheet.m_vecSections[0].lGroupId, 12) << "the model planogram's group";

    // The node at level 4 is offered both assortments of its level-5 nodes, the node at level
    // 5 only its own; the sheet offers them all.
    ASSERT_EQ(sheet.m_lstSelMerchLoc.size(), 2u);
    // Node 41 at level 4 is the parent of 501 and 502 and so gets MA10 and MA11; node 501 gets
    // MA10 alone. The merchandise id is printed to tell which combination failed.
    for (const auto& combination : sheet.m_lstSelMerchLoc)
        EXPECT_EQ(combination->mapMastAssts.size(), combination->lMerchLevel == 4 ? 2u : 1u) << combination->lMerchId;
    // The map is keyed by the assortment's user id, so the three offers of the two combinations
    // (MA10 twice, MA11 once) leave two entries. The size is checked before the lookups below,
    // because operator[] would add an empty entry for a missing key.
    ASSERT_EQ(sheet.m_mapSelectedMastAssts.size(), 2u);
    EXPECT_EQ(sheet.m_mapSelectedMastAssts["MA10"].lAssortmentId, 10);
    EXPECT_EQ(sheet.m_mapSelectedMastAssts["MA10"].lSpxMastId, 70);
    EXPECT_EQ(sheet.m_mapSelectedMastAssts["MA11"].lCtreeId, 502);

    // Called last, since the checks above read the lists it empties.
    sheet.CleanLists();
    EXPECT_TRUE(sheet.m_lstMastAsst.empty());
    EXPECT_TRUE(sheet.m_lstSelMerchLoc.empty());
}

// An instance that exists but has no rows is a successful load with empty lists; only an id with
// no instance at all makes Load fail.
TEST_F(ModelingWizardSheetTest, AnInstanceWithoutRowsLoadsEmptyAndAMissingOneFails)
{
    CModelingWizardSheet sheet(s_db.get(), "Modeling");
    ASSERT_TRUE(sheet.Load(4));
    EXPECT_EQ(testsupport::Str(sheet.m_strInstanceName), "Empty Run");
    EXPECT_TRUE(sheet.m_lstSelMerchLoc.empty());
    EXPECT_TRUE(sheet.m_lstMastAsst.empty());
    EXPECT_EQ(sheet.m_pCycleSettings->lLayerId, 3) << "no row: the configuration's cycle stays";

    // A second sheet, so that nothing loaded from instance 4 is present when the missing id is
    // tried.
    CModelingWizardSheet missing(s_db.get(), "Modeling");
    EXPECT_FALSE(missing.Load(99));
}

TEST_F(ModelingWizardSheetTest, SettingTheAssortmentFlagMakesTheOptionsReload)
{
    CModelingWizardSheet sheet(s_db.get(), "Modeling");
    // Clearing the flag comes first and leaves the reload mark at 0, which shows that it is the
    // value 1, and not just any call, that asks for the reload.
    sheet.SetMastAsstChangedFlag(0);
    EXPECT_EQ(sheet.m_bOptionsReload, 0);
    sheet.SetMastAsstChangedFlag(1);
    EXPECT_EQ(sheet.GetMastAsstChangedFlag(), 1);
    EXPECT_EQ(sheet.m_bOptionsReload, 1);
}
