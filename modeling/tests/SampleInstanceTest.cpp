// The sample database's location-independent modeling instance, loaded by the wizard and
// walked through its pages as a planner reopens it: the master assortment, the model
// planogram of its group and the segment template's ratios at their positions. And what the
// sample offers a new instance: the merchandise page's members at the modeled level 5, and
// the segment template chooser's list, read from the sample's templates by the manager the
// main window makes on the application's connection.
#include "ModelingWizardSheet.h"

#include "MDataExtractor.h"
#include "MastAsstSelPage.h"
#include "MerchLocSel.h"

#include "SelectSegTmplPage.h"
#include "SelectTargetPlgPage.h"

#include "AssignSegmentTemplateDlg.h"
#include "SegmentTemplateMgr.h"

#include "AppOptions.h"
#include "LorvantiDb.h"
#include "Preference.h"
#include "SchemaMapping.h"
#include "TessGridWnd.h"

#include "afxres.h"
#include "resources/Resource.h"
#include "win32/Module.h"

#include "DialogHooks.h"
#include "ListGrid.h"
#include "MerchLocClicks.h"
#include "PgTestDatabase.h"
#include "QtApp.h"
#include "SchemaDatabase.h"
#include "TreeClicks.h"
#include "WindowPictures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr UINT kSampleOptionsStandIn = 489;

class SampleInstanceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        testsupport::QtApp();
        s_resources = GetModuleHandle("oxel.DLL");
        AfxAddResourceModule(s_resources, s_resources);
        s_database = std::make_unique<testsupport::PgTestDatabase>(testsupport::PgServer::FromEnvironment(),
                                                                   testsupport::SchemaTemplate());
        testsupport::RunSqlScript(s_database->Server(), s_database->Name(), OXEL_SAMPLE_SQL,
                                  {{"images_path", "/nonexistent"}});
        // The sample's master assortments are defined at level 4: its instance is modeled there.
        s_database->Execute("INSERT INTO tsyapp.userpref (tsy_user_id, key_1, value_1) VALUES (2, 'AUTO_MERCH_LEVEL_LOW', '4')");
        s_db = std::make_unique<CLorvantiDb>();
        s_db->OpenEx(s_database->ConnectString().c_str(), CDatabase::noOdbcDialog);
    }
    static void TearDownTestSuite()
    {
        s_db.reset();
        s_database.reset();
        AfxRemoveResourceModule(s_resources, s_resources);
    }
    void SetUp() override
    {
        CAppOptions::SetUser(2);
        ASSERT_TRUE(CPreference::Initialize());
    }
    void TearDown() override
    {
        CPreference::Cleanup();
        CAppOptions::SetUser(0);
    }

    static inline HINSTANCE s_resources = nullptr;
    static inline std::unique_ptr<testsupport::PgTestDatabase> s_database;
    static inline std::unique_ptr<CLorvantiDb> s_db;
};

std::string SampleCell(CTessGridWnd& grid, ROWCOL row, ROWCOL col)
{
    CString value = grid.GetValueRowCol(row, col);
    value.Trim();
    return testsupport::Str(value);
}

}  // namespace

TEST_F(SampleInstanceTest, TheBreakfastRunLoadsWithItsCombinationsSectionAndAssortments)
{
    CModelingWizardSheet sheet(s_db.get(), "Modeling");
    ASSERT_TRUE(sheet.Load(2));
    EXPECT_EQ(sheet.m_nInstanceType, kLocationIndependent);
    EXPECT_EQ(testsupport::Str(sheet.m_pInstanceHeader->strName), "Breakfast Model Run");
    ASSERT_EQ(sheet.m_lstSelMerchLoc.size(), 2u);
    EXPECT_EQ(sheet.m_lstSelMerchLoc.front()->lMerchId, 31);
    EXPECT_EQ(sheet.m_lstSelMerchLoc.back()->lMerchId, 32);
    EXPECT_EQ(sheet.m_lstSelMerchLoc.back()->lMerchSeq, 2);
    EXPECT_EQ(sheet.m_pCycleSettings->lPeriodLkupId, 51);
    EXPECT_EQ(sheet.m_pCycleSettings->lLayerId, 0);
    ASSERT_EQ(sheet.m_vecSections.size(), 1u);
    EXPECT_EQ(sheet.m_vecSections[0].lTargetPogId, 90001);
    EXPECT_EQ(sheet.m_vecSections[0].lGroupId, 1);
    EXPECT_EQ(sheet.m_vecSections[0].lSegMastId, 1);
    // Both rows name the cereal plan, whose every version row is read.
    EXPECT_EQ(sheet.m_lstInstanceMastAsstIds, (std::list<long>{1, 1}));
    ASSERT_FALSE(sheet.m_lstMastAsst.empty());
    EXPECT_EQ(testsupport::Str(sheet.m_lstMastAsst.front()->strUserId), "AS-CER-26");
    // The cereal plan covers the first store's cereal; nothing covers its snacks.
    EXPECT_EQ(sheet.m_mapSelectedMastAssts.count("AS-CER-26"), 1u);
    EXPECT_EQ(sheet.m_mapSelectedMastAssts.size(), 1u);
}

TEST_F(SampleInstanceTest, ReopenedEveryChoiceIsShownOnItsPage)
{
    CModelingWizardSheet sheet(s_db.get(), "Modeling");
    ASSERT_TRUE(sheet.Load(2));
    sheet.SetModelingWizardMode(WizardMode_Edit);
    *sheet.m_pnNavigateForward = 1;
    CMastAsstSelPage assortments(s_db.get());
    CSelectTargetPlgPage planogram(s_db.get());
    CSelectSegTmplPage segments(s_db.get());
    CPropertyPage options(kSampleOptionsStandIn);
    for (CPropertyPage* page : std::vector<CPropertyPage*>{&assortments, &planogram, &segments, &options})
        sheet.AddPage(page);
    auto next = [](CPropertySheet& shown) { testsupport::ClickButton(shown, ID_WIZNEXT); };
    testsupport::SheetScript script;
    script.OnPage(CMastAsstSelPage::IDD, [&](CPropertySheet& shown, CPropertyPage&) {
        ASSERT_NE(assortments.m_pGrid, nullptr);
        ASSERT_GE(assortments.m_pGrid->GetRowCount(), 1u);
        EXPECT_EQ(SampleCell(*assortments.m_pGrid, 1, 1), "Cereal 2026");
        next(shown);
    });
    script.OnPage(CSelectTargetPlgPage::IDD, [&](CPropertySheet& shown, CPropertyPage&) {
        CString group;
        planogram.m_comboGroups.GetLBText(planogram.m_comboGroups.GetCurSel(), group);
        EXPECT_EQ(testsupport::Str(group), "Breakfast Planograms");
        const ROWCOL row = FirstWholeRow(planogram.m_pGrid);
        ASSERT_NE(row, 0u);
        EXPECT_EQ(SampleCell(*planogram.m_pGrid, row, 2), "POG-CER-4");
        EXPECT_TRUE(testsupport::IsEnabled(shown, ID_WIZNEXT));
        testsupport::SaveScreenshot(planogram, "sample_model_planogram_page");
        next(shown);
    });
    script.OnPage(CSelectSegTmplPage::IDD, [&](CPropertySheet& shown, CPropertyPage&) {
        ASSERT_EQ(segments.m_pGrid->GetRowCount(), 2u);
        EXPECT_EQ(SampleCell(*segments.m_pGrid, 1, 3), "50");
        EXPECT_EQ(SampleCell(*segments.m_pGrid, 2, 4), "2");
        testsupport::SaveScreenshot(segments, "sample_segment_template_page");
        next(shown);
    });
    script.OnPage(kSampleOptionsStandIn, [](CPropertySheet& shown, CPropertyPage&) { shown.EndDialog(IDCANCEL); });
    sheet.DoModal();
    EXPECT_EQ(sheet.m_vecSections[0].lSegMastId, 1) << "the stored template stays chosen";
    EXPECT_EQ(sheet.m_vecSections[0].lGroupId, 1);
}

namespace {

constexpr UINT kInstancePageBehind = 489;  // a stand-in for the page behind

// The sample as the program reads it: its own preferences (the merchandise modeled at level 5,
// the default of both ends of the range) and the schema map on the connection.
class SampleChoicesTest : public SampleInstanceTest {
protected:
    static void SetUpTestSuite()
    {
        SampleInstanceTest::SetUpTestSuite();
        s_database->Execute("DELETE FROM tsyapp.userpref WHERE key_1 = 'AUTO_MERCH_LEVEL_LOW' AND tsy_user_id = 2");
        s_map = std::make_unique<CSchemaMapping>();
        s_map->Load(s_db.get());
        s_db->SetMap(s_map.get());
    }
    static void TearDownTestSuite()
    {
        s_db->SetMap(nullptr);
        s_map.reset();
        SampleInstanceTest::TearDownTestSuite();
    }
    static inline std::unique_ptr<CSchemaMapping> s_map;
};

int MerchState(CMerchLocSel& page, const std::string& label)
{
    HTREEITEM hItem = testsupport::FindTreeItem(page.m_treeMerch, label);
    return hItem ? page.m_treeMerch.GetCheckState(hItem) : -1;
}

std::vector<std::string> InstanceTexts(const std::vector<CMTreeNode*>& nodes)
{
    std::vector<std::string> texts;
    for (const CMTreeNode* node : nodes)
        texts.push_back(static_cast<LPCTSTR>(node->m_strText));
    return texts;
}

}  // namespace

TEST_F(SampleChoicesTest, TheMerchandisePageOffersTheLevelFiveMembers)
{
    CModelingWizardSheet sheet(s_db.get(), "Modeling");
    sheet.m_pInstanceHeader->nType = 1;   // location independent
    *sheet.m_pnNavigateForward = 1;
    CMerchLocSel page(s_db.get());
    CPropertyPage next(kInstancePageBehind);
    sheet.AddPage(&page);
    sheet.AddPage(&next);
    testsupport::SheetScript script;
    script.OnPage(CMerchLocSel::IDD, [&](CPropertySheet& shown, CPropertyPage&) {
        // The sample leaves both ends of the modeled range at their default, level 5: a level-4
        // member checks its level-5 member, which is what the page collects.
        testsupport::ClickMerchLoc(page, 0, "Cereal");
        EXPECT_EQ(MerchState(page, "Flakes & Oats"), 1);
        EXPECT_EQ(InstanceTexts(page.m_pCheckedMerchNodes), std::vector<std::string>{"Flakes & Oats"});
        testsupport::ClickMerchLoc(page, 0, "Crisps & Savoury");
        EXPECT_EQ(MerchState(page, "Crisps & Savoury"), 1);
        EXPECT_EQ(InstanceTexts(page.m_pCheckedMerchNodes), (std::vector<std::string>{"Flakes & Oats", "Crisps & Savoury"}));
        shown.EndDialog(IDCANCEL);
    });
    sheet.DoModal();
}

TEST_F(SampleChoicesTest, TheChooserListsTheSampleTemplatesThatFitTheRatios)
{
    CSegmentTemplateMgr manager(s_db.get(), 0);
    ASSERT_TRUE(CSegmentTemplateMgr::IsEnabled()) << "the sample holds templates";
    struct Case {
        std::vector<long> percent;
        std::vector<long> listed;
    } cases[] = {
        {{50, 50}, {1}},   // "Two Equal Segments"
        {{60, 40}, {2}},   // "Sixty Forty"
        {{40, 60}, {}},
        {{50, 25, 25}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.percent.front()) + " % first of " + std::to_string(c.percent.size()));
        CArray<CString, CString> names;
        CArray<long, long> ratios;
        for (long percent : c.percent) {
            names.Add("Member " + std::to_string(names.GetSize() + 1));
            ratios.Add(percent);
        }
        double width = 1.2;
        CAssignSegmentTemplateDlg dialog(names, 4, ratios, width, nullptr);
        EXPECT_EQ(dialog.m_vecTemplateIds, c.listed);
        testsupport::MessageBoxScript boxes;
        if (c.listed.empty())
            boxes.Expect("There is no Segment Template that meets the", IDOK);
        // The chooser shows a preview for each template listed; with none it only says so.
        size_t previews = 0;
        std::unique_ptr<testsupport::DialogScript> script;
        if (!c.listed.empty()) {
            script = std::make_unique<testsupport::DialogScript>();
            script->OnDialog(CAssignSegmentTemplateDlg::IDD, [&](CDialog& shown) {
                previews = dynamic_cast<CAssignSegmentTemplateDlg&>(shown).m_arrTemplateBoxes.size();
                shown.EndDialog(IDCANCEL);
            });
        }
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_EQ(previews, c.listed.size());
        EXPECT_EQ(boxes.Seen().size(), c.listed.empty() ? 1u : 0u);
    }
}
