// The Modeling Manager's New as a planner runs it: the whole wizard for a new location-specific
// instance, and after Finish the grid lists the instance's record.
#include "autofront/AutomationViews.h"
#include "shell/MainFrame.h"
#include "shell/RivletApp.h"

#include "MLPDisplayPage.h"
#include "MerchLocSel.h"
#include "ModelingOptionsPage.h"
#include "PlanogramModePage.h"

#include "Preference.h"

#include "afxdlgs.h"
#include "afxres.h"

#include "DialogHooks.h"
#include "MerchLocClicks.h"
#include "ModelingTestHierarchy.h"
#include "SchemaDatabase.h"
#include "helpers/GlobalViews.h"
#include "helpers/ModelingLayout.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Walks the wizard from the main frame's command to the stored rows, on one database shared by the
// suite. Each test opens the application on it and sets the preferences before a view exists.
// Scripted handlers answer the wizard's pages and the closing message box, so they have to be in
// place before the command that opens the wizard is sent. That command returns only when the
// wizard is over, and the test then compares the database's new rows with the record in the grid.
class ModelingNew : public shelltest::GlobalViewsTest<shelltest::CTemplatesApp> {
protected:
    static void SetUpTestSuite()
    {
        s_database = std::make_unique<testsupport::PgTestDatabase>(testsupport::PgServer::FromEnvironment(),
                                                                   testsupport::SchemaTemplate());
        // User 1042 is the id that the logon string in SetUp names.
        s_database->Execute(shelltest::ModelingLayoutSql() + kModelingHierarchy + kModelingRoadData +
                            "INSERT INTO tsyapp.tsy_user (tsy_user_id, userident) VALUES (1042, 'PLANNER42')");
    }
    static void TearDownTestSuite() { s_database.reset(); }

    void SetUp() override
    {
        OpenApp(*s_database, "oxel_modelingnew", "planner pw 1042 42 dsn u p");
        m_app->m_bPOGAutomation = 1;
        // The member is modeled at its own level, outside the business cycle.
        CPreference::WriteSetting("AUTO_MERCH_LEVEL_HIGH", 3);
        // Low equals high, so the range holds level 3 alone.
        CPreference::WriteSetting("AUTO_MERCH_LEVEL_LOW", 3);
        CPreference::WriteSetting("AUTO_BUSINESS_CYCLE", 0);
    }
    void TearDown() override { CloseApp(); }

    static inline std::unique_ptr<testsupport::PgTestDatabase> s_database;
};

}  // namespace

TEST_F(ModelingNew, NewRunsTheWholeWizardAndFinishShowsTheInstancesRecord)
{
    m_pMain->SendMessage(WM_COMMAND, 51719);
    const auto views = ViewsOf<CAutoModelingView>();
    ASSERT_EQ(views.size(), 1u);
    CAutoModelingView& view = *views.front();
    // The empty grid is the baseline: the single record counted after Finish can only come from
    // this wizard run.
    EXPECT_EQ(view.GetRecordCount(), 0);
    EXPECT_TRUE(view.ButtonStates()[0]) << "New is always there";

    testsupport::MessageBoxScript boxes;
    boxes.Expect("Modeling instance created successfully.", IDOK);
    testsupport::SheetScript script;
    script
        .OnPage(CSelectPlanogramModePage::IDD,
                [](CPropertySheet& sheet, CPropertyPage& page) {
                    // The name typed here is the key by which the stored instance is found after
                    // Finish.
                    testsupport::TypeText(page, 587, "Road Run");
                    testsupport::ClickButton(sheet, ID_WIZNEXT);
                })
        .OnPage(CMerchLocSel::IDD,
                [](CPropertySheet& sheet, CPropertyPage& page) {
                    // A reference cast throws if the page is of another class, so the clicks
                    // cannot go to a wrong page unnoticed.
                    auto& merchLoc = dynamic_cast<CMerchLocSel&>(page);
                    testsupport::ClickMerchLoc(merchLoc, 0, "Hot Cereal");
                    testsupport::ClickMerchLoc(merchLoc, 1, "S100");
                    testsupport::ClickButton(sheet, ID_WIZNEXT);
                })
        .OnPage(CMLPDisplayPage::IDD,
                [](CPropertySheet& sheet, CPropertyPage&) { testsupport::ClickButton(sheet, ID_WIZNEXT); })
        .OnPage(CSelectBPTAutoKPIProfile::IDD,
                [](CPropertySheet& sheet, CPropertyPage&) { testsupport::ClickButton(sheet, ID_WIZFINISH); });
    view.SendMessage(WM_COMMAND, 6301);

    const std::string id =
        s_database->QueryValue("SELECT mod_instance_id FROM tsydata.automod_instance WHERE mod_instance_name = 'Road Run'");
    // An empty id has to end the test here: it would leave the next query without its value, and
    // std::stol throws on empty text.
    ASSERT_FALSE(id.empty()) << "Finish stored the instance";
    const std::string result =
        s_database->QueryValue("SELECT mod_results_id FROM tsydata.automod_results WHERE mod_instance_id = " + id);
    ASSERT_EQ(view.GetRecordCount(), 1) << "the grid was read again";
    EXPECT_EQ(view.GetRecordLong(1, 141), std::stol(id));
    EXPECT_EQ(view.GetRecordLong(1, 140), std::stol(result));
    EXPECT_EQ(view.GetRecordLong(1, 142), 100);
    EXPECT_EQ(view.GetRecordLong(1, 143), 31);
}
