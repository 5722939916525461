// The model planogram display page in a real wizard on a real database: each combination's
// sections with the latest model planogram of the automation period (or the latest of all
// without the business cycle), the segment template texts, a section listed once in the
// sheet, and two planograms of one start date stopping the page.
#include "MLPDisplayPage.h"

#include "ModelingWizardSheet.h"

#include "AppOptions.h"
#include "LorvantiDb.h"
#include "Preference.h"

#include "GXGridWnd.h"

#include "afxres.h"
#include "resources/Resource.h"
#include "win32/Module.h"

#include "DialogHooks.h"
#include "QtApp.h"
#include "SchemaFixture.h"
#include "TestEnvironment.h"
#include "WindowPictures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr UINT kMLPNextPage = 489;

// Store 4901 "Northgate" holds Hot Cereal (501) and Cold Cereal (502) on section 1011 of
// layer 3 and Porridge (503) on section 1012; Granola (504) on section 1013, whose two
// planograms share a start date. Section 1011 has planograms in spring (two, the later wins)
// and in summer; 1012 only one, with the vertical standard template.
const char kMLPData[] =
    "INSERT INTO tsydata.lv4mast (lv4mast_id, name) VALUES (1, 'Northgate');"
    "INSERT INTO tsydata.lv4loc (lv4loc_id, lv4mast_id) VALUES (4901, 1);"
    "INSERT INTO tsydata.lv5cmast (lv5cmast_id, name) VALUES (5, 'Hot Cereal'), (6, 'Cold Cereal'), (7, 'Porridge'),"
    " (8, 'Granola');"
    "INSERT INTO tsydata.lv5ctree (lv5ctree_id, lv5cmast_id) VALUES (501, 5), (502, 6), (503, 7), (504, 8);"
    "INSERT INTO tsydata.seg_temp_mast (seg_mast_id, seg_temp_desc) VALUES (4, 'Two Thirds');"
    "INSERT INTO tsydata.lv7loc (lv7loc_id, record_type, lv4loc_id, merch_id, merch_level, layer, loc_link_id,"
    " auto_merch_pct, auto_merch_seq, auto_seg_temp_id) VALUES"
    " (1011, 'L', 4901, NULL, NULL, NULL, NULL, 0, 0, -1),"
    " (1012, 'L', 4901, NULL, NULL, NULL, NULL, 0, 0, -2),"
    " (1013, 'L', 4901, NULL, NULL, NULL, NULL, 0, 0, 4),"
    " (7001, 'L', 4901, 501, 5, 3, 1011, 0.25, 2, NULL),"
    " (7002, 'L', 4901, 502, 5, 3, 1011, NULL, 1, NULL),"
    " (7003, 'L', 4901, 503, 5, 3, 1012, 0.5, 1, NULL),"
    " (7004, 'L', 4901, 504, 5, 3, 1013, 1, 1, NULL),"
    " (90001, 'M', NULL, NULL, NULL, NULL, NULL, 0, 0, NULL), (90002, 'M', NULL, NULL, NULL, NULL, NULL, 0, 0, NULL),"
    " (90003, 'M', NULL, NULL, NULL, NULL, NULL, 0, 0, NULL), (90004, 'M', NULL, NULL, NULL, NULL, NULL, 0, 0, NULL);"
    "INSERT INTO tsyapp.period_lkup (period_lkup_id, period_name, period_start_date, period_end_date) VALUES"
    " (51, 'Spring', DATE '2026-03-01', DATE '2026-05-31');"
    "INSERT INTO tsydata.pogmaster (pog_master_id, pog_model_id, pog_userid, lv7_version_id, live_lv7loc_id,"
    " pog_planned_start, pog_end_date) VALUES"
    " (1, 90001, 'POG-CER-A', 1, 1011, DATE '2026-03-02', NULL),"
    " (2, 90002, 'POG-CER-B', 4, 1011, DATE '2026-04-01', NULL),"
    " (3, 90003, 'POG-CER-C', 0, 1011, DATE '2026-07-01', NULL),"
    " (4, 90004, 'POG-POR', 2, 1012, DATE '2026-03-15', NULL),"
    " (5, 90001, 'POG-GRA-A', 0, 1013, DATE '2026-03-20', NULL),"
    " (6, 90002, 'POG-GRA-B', 0, 1013, DATE '2026-03-20', NULL);";

class MLPDisplayPageTest : public SchemaFixture {
protected:
    static void SetUpTestSuite()
    {
        testsupport::QtApp();
        s_resources = GetModuleHandle("oxel.DLL");
        AfxAddResourceModule(s_resources, s_resources);
        OpenDatabase(kMLPData);
    }
    static void TearDownTestSuite()
    {
        CloseDatabase();
        AfxRemoveResourceModule(s_resources, s_resources);
    }
    void SetUp() override
    {
        CAppOptions::SetUser(2);
        s_database->Execute("DELETE FROM tsyapp.userpref");
        ASSERT_TRUE(CPreference::Initialize());
    }
    void TearDown() override
    {
        CPreference::Cleanup();
        CAppOptions::SetUser(0);
    }

    // The page of a new location-specific instance over the members, entered forward.
    void RunPage(const std::vector<long>& members, std::function<void(CPropertySheet&, CMLPDisplayPage&)> action,
                 bool expectShown = true)
    {
        m_sheet = std::make_unique<CModelingWizardSheet>(s_db.get(), "Modeling");
        m_sheet->m_pCycleSettings->lLayerId = 3;
        m_sheet->m_pCycleSettings->lPeriodLkupId = 51;
        for (long member : members) {
            auto combination = std::make_unique<stSelMerchLoc>();
            combination->lLv4LocId = 4901;
            combination->lMerchId = member;
            combination->lMerchLevel = 5;
            m_sheet->m_lstSelMerchLoc.push_back(std::move(combination));
        }
        m_sheet->m_bMerchLocChanged = 1;
        CMLPDisplayPage page(s_db.get());
        CPropertyPage next(kMLPNextPage);
        m_sheet->AddPage(&page);
        m_sheet->AddPage(&next);
        testsupport::SheetScript script;
        if (expectShown)
            script.OnPage(CMLPDisplayPage::IDD, [&](CPropertySheet& sheet, CPropertyPage& shown) {
                action(sheet, dynamic_cast<CMLPDisplayPage&>(shown));
                sheet.EndDialog(IDCANCEL);
            });
        else
            script.OnPage(kMLPNextPage, [&](CPropertySheet& sheet, CPropertyPage&) {
                action(sheet, page);
                sheet.EndDialog(IDCANCEL);
            });
        m_sheet->DoModal();
    }

    static std::vector<std::string> Rows(CGXGridWnd& grid)
    {
        std::vector<std::string> rows;
        for (ROWCOL row = 1; row <= grid.GetRowCount(); ++row) {
            std::string text;
            for (ROWCOL col = 1; col <= 7; ++col)
                text += (col > 1 ? "|" : "") + testsupport::Str(grid.GetValueRowCol(row, col));
            rows.push_back(text);
        }
        return rows;
    }

    std::unique_ptr<CModelingWizardSheet> m_sheet;
    static inline HINSTANCE s_resources = nullptr;
};

}  // namespace

TEST_F(MLPDisplayPageTest, EachSectionShowsItsLatestPlanogramOfThePeriodAndIsHeldOnce)
{
    RunPage({501, 502, 503}, [&](CPropertySheet& sheet, CMLPDisplayPage& page) {
        ASSERT_TRUE(page.m_gridMLP);
        std::vector<std::string> captions;
        for (ROWCOL col = 1; col <= page.m_gridMLP->GetColCount(); ++col)
            captions.push_back(testsupport::Str(page.m_gridMLP->GetValueRowCol(0, col)));
        EXPECT_EQ(captions, (std::vector<std::string>{"Store Name", "Merch Name", "Level", "Model", "Percent", "Sequence",
                                                       "Seg. Template"}));
        EXPECT_TRUE(page.m_gridMLP->IsReadOnly());
        EXPECT_EQ(Rows(*page.m_gridMLP),
                  (std::vector<std::string>{"Northgate|Hot Cereal|5|POG-CER-B|25|2|Horiz SST",
                                            "Northgate|Cold Cereal|5|POG-CER-B||1|Horiz SST",
                                            "Northgate|Porridge|5|POG-POR|50|1|Vert SST"}));
        ASSERT_EQ(m_sheet->m_vecSections.size(), 2u) << "section 1011 holds two members, once";
        EXPECT_EQ(m_sheet->m_vecSections[0].lSectionId, 1011);
        EXPECT_EQ(m_sheet->m_vecSections[0].lTargetPogId, 90002);
        EXPECT_EQ(m_sheet->m_vecSections[0].lVersion, 6) << "the version shown is one above the stored plus one";
        EXPECT_EQ(m_sheet->m_vecSections[0].lSegMastId, -1);
        EXPECT_EQ(m_sheet->m_vecSections[0].lGroupId, -1);
        EXPECT_EQ(m_sheet->m_vecSections[1].lSectionId, 1012);
        EXPECT_EQ(m_sheet->m_vecSections[1].lSegMastId, -2);
        EXPECT_EQ(m_sheet->m_lstSelMerchLoc.front()->lMerchSeq, 2);
        EXPECT_EQ(m_sheet->m_bOptionsReload, 1);
        EXPECT_TRUE(testsupport::IsEnabled(sheet, ID_WIZNEXT));
        testsupport::SaveScreenshot(page, "model_planogram_display_page");
    });
}

TEST_F(MLPDisplayPageTest, WithoutTheBusinessCycleTheLatestPlanogramOfAllOnTheSingleLayer)
{
    ASSERT_TRUE(CPreference::WriteSetting("AUTO_BUSINESS_CYCLE", 0));
    ASSERT_TRUE(CPreference::WriteSetting("AUTO_MERCH_SINGLE_LAYER", 3));
    RunPage({501}, [&](CPropertySheet&, CMLPDisplayPage& page) {
        EXPECT_EQ(Rows(*page.m_gridMLP), (std::vector<std::string>{"Northgate|Hot Cereal|5|POG-CER-C|25|2|Horiz SST"}));
        ASSERT_EQ(m_sheet->m_vecSections.size(), 1u);
        EXPECT_EQ(m_sheet->m_vecSections[0].lTargetPogId, 90003);
    });
}

TEST_F(MLPDisplayPageTest, TheStatementsReadAsWrittenWithAndWithoutTheBusinessCycle)
{
    struct Case {
        int businessCycle;
        std::vector<std::string> parts;  // in order, each in the model planogram statement
    };
    const Case cases[] = {
        {1,
         {"SELECT MODPLG.lv4loc_id, MODPLG.name, MODPLG.merch_id,", "tsyapp.period_lkup PER",
          "tsydata.lv5cmast lvcm , tsydata.lv5ctree lvct WHERE MLP.lv4loc_id = 4901 AND  MLP.merch_id = 501 AND  "
          "MLP.merch_level = 5 AND  MLP.record_type = 'L' AND  MLP.layer = 3 AND ",
          "lvcm.lv5cmast_id = lvct.lv5cmast_id AND lvct.lv5ctree_id = MLP.merch_id AND ",
          "where PM.pog_planned_start >= PER.period_start_date AND PM.pog_planned_start <= PER.period_end_date AND "
          "LIVE.lv7loc_id = PM.live_lv7loc_id) AND PER.period_lkup_id = 51 ) MODPLG  ",
          "ORDER BY MODPLG.lv4loc_id, MODPLG.merch_id, MODPLG.merch_level, MODPLG.auto_merch_seq  "}},
        {0,
         {"SELECT MODPLG.lv4loc_id", "MLP.layer = 7 AND ",
          "(select max(PM.pog_planned_start) from tsydata.pogmaster PM  where LIVE.lv7loc_id = PM.live_lv7loc_id) ) "
          "MODPLG  "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.businessCycle);
        ASSERT_TRUE(CPreference::WriteSetting("AUTO_BUSINESS_CYCLE", c.businessCycle));
        ASSERT_TRUE(CPreference::WriteSetting("AUTO_MERCH_SINGLE_LAYER", 7));
        testsupport::TempDir folder;
        const auto previous = std::filesystem::current_path();
        std::filesystem::current_path(folder.path());
        std::ofstream("tessary.sql").close();
        CAppOptions::SetSaveSQL(TRUE);
        RunPage({501}, [](CPropertySheet&, CMLPDisplayPage&) {});
        CAppOptions::SetSaveSQL(FALSE);
        std::filesystem::current_path(previous);
        std::ifstream in(folder.path() / "tessary.sql");
        std::string line, statement;
        while (std::getline(in, line))
            if (line.find("MODPLG") != std::string::npos)
                statement = line;
        ASSERT_FALSE(statement.empty());
        EXPECT_EQ(statement.find("PER") == std::string::npos, c.businessCycle == 0);
        size_t at = 0;
        for (const std::string& part : c.parts) {
            const size_t found = statement.find(part, at);
            EXPECT_NE(found, std::string::npos) << part << "\nin: " << statement;
            if (found != std::string::npos)
                at = found + part.size();
        }
    }
}

TEST_F(MLPDisplayPageTest, TwoPlanogramsOfOneStartDateStopThePageWithTheOverlapText)
{
    testsupport::MessageBoxScript boxes;
    boxes.Expect("Unable to select the Model Target Planogram.\nMultiple POGs with the same start date assigned to "
                 "\nthe section(s) containing the merchandise member. \nThe Modeling Instance will be incomplete.",
                 IDOK);
    RunPage(
        {501, 504, 503},
        [&](CPropertySheet&, CMLPDisplayPage& page) {
            // The page passed on: the combinations before the failing one keep their sections.
            EXPECT_EQ(page.m_gridMLP->GetRowCount(), 1u);
            ASSERT_EQ(m_sheet->m_vecSections.size(), 1u);
            EXPECT_EQ(m_sheet->m_vecSections[0].lSectionId, 1011);
        },
        false);
    ASSERT_EQ(boxes.Seen().size(), 1u);
    EXPECT_EQ(boxes.Seen()[0].buttons, static_cast<unsigned>(MB_OK));
}
