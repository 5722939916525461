// The whole modeling wizard as a planner runs it for a new location-specific instance: the
// name and mode, one member and one store, the model planogram of the store's section, the
// proposed options, and Finish, which stores the instance; its rows read back.
#include "MLPDisplayPage.h"
#include "MerchLocSel.h"
#include "ModelingOptionsPage.h"
#include "ModelingWizardSheet.h"
#include "PlanogramModePage.h"

#include "AppOptions.h"
#include "GXGridWnd.h"
#include "Preference.h"
#include "TessGridWnd.h"
#include "TsyLogon.h"

#include "afxres.h"
#include "resources/Resource.h"
#include "win32/Module.h"

#include "DialogHooks.h"
#include "MerchLocClicks.h"
#include "ModelingTestHierarchy.h"
#include "QtApp.h"
#include "SchemaFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class WizardRunTest : public SchemaFixture {
protected:
    static void SetUpTestSuite()
    {
        testsupport::QtApp();
        s_resources = GetModuleHandle("oxel.DLL");
        AfxAddResourceModule(s_resources, s_resources);
        OpenDatabase(std::string(kModelingHierarchy) + kModelingRoadData);
        s_database->Execute("INSERT INTO tsyapp.userpref VALUES (-1, 'AUTO_MERCH_LEVEL_HIGH', '3'),"
                            " (-1, 'AUTO_MERCH_LEVEL_LOW', '3'), (-1, 'AUTO_BUSINESS_CYCLE', '0')");
    }
    static void TearDownTestSuite()
    {
        CloseDatabase();
        AfxRemoveResourceModule(s_resources, s_resources);
    }
    void SetUp() override
    {
        CAppOptions::SetUser(2);
        ASSERT_TRUE(CPreference::Initialize());
        ASSERT_TRUE(CTsyLogon::InitUserInfo("planner pw 1042 42 dsn u p"));
    }
    void TearDown() override
    {
        CTsyLogon::ClearUserInfo();
        CPreference::Cleanup();
        CAppOptions::SetUser(0);
    }


    static inline HINSTANCE s_resources = nullptr;
};

}  // namespace

TEST_F(WizardRunTest, ANewLocationSpecificInstanceGoesThroughEveryPageAndFinishStoresIt)
{
    CModelingWizardSheet sheet(s_db.get(), "Modeling");
    CSelectPlanogramModePage modePage(s_db.get());
    CMerchLocSel merchLocPage(s_db.get());
    CMLPDisplayPage modelPage(s_db.get());
    CSelectBPTAutoKPIProfile optionsPage(s_db.get());
    sheet.SetModelingWizardMode(WizardMode_New);
    sheet.AddPage(&modePage);
    sheet.m_arrLocSpecificPages = {&merchLocPage, &modelPage, &optionsPage};
    sheet.SetWizardMode();

    testsupport::MessageBoxScript boxes;
    boxes.Expect("Modeling instance created successfully.", IDOK);
    testsupport::SheetScript script;
    script
        .OnPage(CSelectPlanogramModePage::IDD,
                [](CPropertySheet& shown, CPropertyPage& page) {
                    testsupport::TypeText(page, 587, "Road Run");
                    testsupport::ClickButton(shown, ID_WIZNEXT);
                })
        .OnPage(CMerchLocSel::IDD,
                [](CPropertySheet& shown, CPropertyPage& page) {
                    auto& merchLoc = dynamic_cast<CMerchLocSel&>(page);
                    testsupport::ClickMerchLoc(merchLoc, 0, "Hot Cereal");
                    testsupport::ClickMerchLoc(merchLoc, 1, "S100");
                    testsupport::ClickButton(shown, ID_WIZNEXT);
                })
        .OnPage(CMLPDisplayPage::IDD,
                [](CPropertySheet& shown, CPropertyPage& page) {
                    auto& model = dynamic_cast<CMLPDisplayPage&>(page);
                    EXPECT_EQ(model.m_gridMLP->GetRowCount(), 1u);
                    EXPECT_EQ(testsupport::Str(model.m_gridMLP->GetValueRowCol(1, 4)), "POG-HC");
                    testsupport::ClickButton(shown, ID_WIZNEXT);
                })
        .OnPage(CSelectBPTAutoKPIProfile::IDD, [](CPropertySheet& shown, CPropertyPage& page) {
            auto& options = dynamic_cast<CSelectBPTAutoKPIProfile&>(page);
            EXPECT_EQ(options.m_pGrid->GetRowCount(), 1u);
            EXPECT_EQ(testsupport::Str(options.m_pGrid->GetControlTextRowCol(1, 4)), "Hot Cereal BPT");
            EXPECT_EQ(testsupport::Str(options.m_pGrid->GetControlTextRowCol(1, 5)), "Balanced");
            testsupport::ClickButton(shown, ID_WIZFINISH);
        });
    EXPECT_EQ(sheet.DoModal(), ID_WIZFINISH);

    const std::string id =
        s_database->QueryValue("SELECT mod_instance_id FROM tsydata.automod_instance WHERE mod_instance_name = 'Road Run'");
    ASSERT_FALSE(id.empty());
    EXPECT_EQ(s_database->QueryValue("SELECT concat_ws('|', tsy_user_id, mod_inst_type_id) FROM tsydata.automod_instance"
                                     " WHERE mod_instance_id = " + id),
              "1042|0");
    EXPECT_EQ(s_database->QueryValue("SELECT concat_ws('|', lv4loc_id, merch_id, merch_level, merch_seq, assortment_id,"
                                     " spx_mast_id, bpt_id, profile_id, auto_gap_mode, merch_name, p1_merch_name)"
                                     " FROM tsydata.automod_results WHERE mod_instance_id = " + id),
              "100|31|3|1|7|70|92001|1|1|Hot Cereal|Cereal");
    EXPECT_EQ(s_database->QueryValue("SELECT concat_ws('|', section_id, target_pog_id, seg_mast_id) FROM"
                                     " tsydata.automod_target_pog WHERE mod_instance_id = " + id),
              "1011|90001|-1");
    // The section copy made the instance's composite in the store.
    EXPECT_EQ(s_database->QueryValue("SELECT s.record_type || '|' || s.lv4loc_id FROM tsydata.automod_results r,"
                                     " tsydata.lv7loc s WHERE s.lv7loc_id = r.composite_id AND r.mod_instance_id = " + id),
              "D|100");
}
