// View Scorecard in a layout on the sample: a composite's scorecard found through its results
// row or its profile step and shown in the modeless details, which keep it; none found; and a
// model planogram's member summary without scores.
#include "LayoutTools.h"

#include "scorecard/ScorecardDialogs.h"

#include <gtest/gtest.h>

#include <string>

namespace layouttools {

class CompositeScorecards : public LayoutTools {
protected:
    // The suite's own database, under a logon of its own.
    void SetUp() override { OpenApp(*s_sample, "oxel_compositescorecards", "ADMIN pw 1 1 dsn u p"); }
    // POG-CER-4 made a composite of the kind with the rows; View Scorecard shows the details of
    // the scorecard with the profile name given, modeless and kept when closed, or 51823.
    void ExpectScorecard(const char* kind, const std::string& rows, const char* shown)
    {
        const std::string before = s_sample->QueryValue("SELECT record_type FROM tsydata.lv7loc WHERE lv7loc_id = 90001");
        s_sample->Execute("INSERT INTO tsydata.ga_scorecard (scorecard_id, auto_results_id, profile_id, profile_name,"
                          " best_score_pog) VALUES (801, 0, 1, 'From the results row', 88), (802, 0, 1, 'Profile step', 70);"
                          "UPDATE tsydata.lv7loc SET record_type = '" + std::string(kind) + "' WHERE lv7loc_id = 90001;" +
                          rows);
        CLayout* pLayout = OpenGdi(layouttest::kCereal);
        ASSERT_NE(pLayout, nullptr);
        {
            testsupport::MessageBoxScript boxes;
            if (!shown)
                boxes.Expect("No scorecard is available for this Composite Planogram.", IDOK);
            pLayout->SendMessage(WM_COMMAND, 33179);
            testsupport::ProcessPendingEvents();
            auto* pDetails = dynamic_cast<CScorecardDetailsDlg*>(CWnd::FindWindow(nullptr, "Scorecard Details"));
            if (shown) {
                ASSERT_NE(pDetails, nullptr) << "the details, modeless";
                CString name;
                pDetails->GetDlgItemText(2029, name);
                EXPECT_EQ(std::string(name), shown);
                EXPECT_TRUE(pLayout->IsWindowEnabled()) << "modeless";
                testsupport::SaveScreenshot(*pDetails, "layout-composite-scorecard");
                pDetails->SendMessage(WM_COMMAND, IDCANCEL);
                testsupport::ProcessPendingEvents();
            } else {
                EXPECT_EQ(pDetails, nullptr);
                EXPECT_EQ(boxes.Seen().size(), 1u);
            }
        }
        EXPECT_EQ(s_sample->QueryValue("SELECT count(*) FROM tsydata.ga_scorecard WHERE scorecard_id IN (801, 802)"), "2")
            << "the scorecard is kept";
        s_sample->Execute("DELETE FROM tsydata.auto_results WHERE auto_results_id = 8801;"
                          "DELETE FROM tsydata.sc_profile_step WHERE lv7loc_id = 90001;"
                          "DELETE FROM tsydata.ga_scorecard WHERE scorecard_id IN (801, 802);"
                          "UPDATE tsydata.lv7loc SET record_type = '" + before + "' WHERE lv7loc_id = 90001");
    }
};

TEST_F(CompositeScorecards, AnAutomationCompositeShowsItsResultsRowsScorecard)
{
    ExpectScorecard("C",
                    "INSERT INTO tsydata.auto_results (auto_results_id, lv4loc_id, merch_id, merch_level, plan_type_id,"
                    " lv7loc_id, score_id) VALUES (8801, 1, 1, 1, 0, 90001, 801);"
                    "INSERT INTO tsydata.sc_profile_step (scorecard_id, step_no, lv7loc_id) VALUES (802, 1, 90001)",
                    "From the results row");
}

TEST_F(CompositeScorecards, AnAutomationCompositeWithoutResultsRowShowsItsProfileStepsScorecard)
{
    ExpectScorecard("C", "INSERT INTO tsydata.sc_profile_step (scorecard_id, step_no, lv7loc_id) VALUES (802, 1, 90001)",
                    "Profile step");
}

TEST_F(CompositeScorecards, AModelingCompositeWithNeitherRowSaysThereIsNoScorecard)
{
    ExpectScorecard("D", "", nullptr);
}

TEST_F(CompositeScorecards, AModelPlanogramsMemberSummaryWithoutScoresSaysThereAreNone)
{
    CLayout* pLayout = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    pLayout->SetScorecard(1);
    testsupport::MessageBoxScript boxes;
    boxes.Expect("No scores are available for merchandise members in this planogram.", IDOK);
    testsupport::DialogScript dialogs;
    pLayout->SendMessage(WM_COMMAND, 33179);
    EXPECT_EQ(boxes.Seen().size(), 1u);
    EXPECT_TRUE(dialogs.Seen().empty()) << "no summary";
}

}  // namespace layouttools
