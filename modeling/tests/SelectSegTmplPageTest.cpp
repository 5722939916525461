// The segment template page in a real wizard on a real database: the members of the
// combinations with their ratios and positions, the checks before the chooser opens, the
// template chosen (or not) in the chooser, the page skipped for one combination, and what
// reaches the sheet on Next.
#include "SelectSegTmplPage.h"

#include "ModelingWizardSheet.h"

#include "AssignSegmentTemplateDlg.h"
#include "SegmentTemplateMgr.h"
#include "TessGridWnd.h"

#include "GXRange.h"

#include "afxres.h"
#include "resources/Resource.h"
#include "win32/Module.h"

#include "DialogHooks.h"
#include "MouseClicks.h"
#include "QtApp.h"
#include "SchemaFixture.h"
#include "WindowPictures.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr UINT kSegBeforePage = 489;
constexpr UINT kSegAfterPage = 490;

// Model planogram 90001 (1.2 m) with four attached shelves (one pegboard and one loose shelf
// not counted); members Hot Cereal (31) and Cold Cereal (32) at level 4; template 4 gives
// sequence 1 30 % and sequence 2 70 %.
const char kSegTmplData[] =
    "INSERT INTO tsydata.lv7loc (lv7loc_id, record_type, width, group_master_id) VALUES (90001, 'M', 1.2, 1),"
    " (90002, 'M', 2.4, 1);"
    "INSERT INTO tsydata.lv9mast (lv9mast_id, phys_type) VALUES (1, 2), (2, 4);"
    "INSERT INTO tsydata.lv9loc (lv9loc_id, lv7loc_id, lv9mast_id, facet1_attach) VALUES"
    " (1, 90001, 1, 1), (2, 90001, 1, 1), (3, 90001, 1, 1), (4, 90001, 1, 1), (5, 90001, 2, 1), (6, 90001, 1, 0);"
    "INSERT INTO tsydata.lv4cmast (lv4cmast_id, name, lv4cmast_userid) VALUES (301, 'Hot Cereal', 'HC'),"
    " (302, 'Cold Cereal', 'CC');"
    "INSERT INTO tsydata.lv4ctree (lv4ctree_id, lv4cmast_id) VALUES (31, 301), (32, 302);"
    "INSERT INTO tsydata.seg_temp_mast (seg_mast_id, seg_temp_desc) VALUES (4, 'Thirty Seventy');"
    "INSERT INTO tsydata.seg_temp_elem (seg_mast_id, seg_elem_sequence, seg_elem_ratio) VALUES (4, 1, 0.3), (4, 2, 0.7);";

class SelectSegTmplPageTest : public SchemaFixture {
protected:
    static void SetUpTestSuite()
    {
        testsupport::QtApp();
        s_resources = GetModuleHandle("oxel.DLL");
        AfxAddResourceModule(s_resources, s_resources);
        OpenDatabase(kSegTmplData);
    }
    static void TearDownTestSuite()
    {
        CloseDatabase();
        AfxRemoveResourceModule(s_resources, s_resources);
    }
    void SetUp() override
    {
        // Templates of the model planogram's four shelves for 60/40: 7 side by side, 8 bands.
        CSegmentTemplateMgr& mgr = *CSegmentTemplateMgr::GetSTMgr();
        mgr.DefineTemplate({7, 4, AUTO_ORIENT_VERTICAL, false, {0.6, 0.4}, 0, 0});
        mgr.DefineTemplate({8, 4, AUTO_ORIENT_HORIZONTAL, false, {0.6, 0.4}, 0, 0});
        m_sheet = std::make_unique<CModelingWizardSheet>(s_db.get(), "Modeling");
        m_sheet->m_pInstanceHeader->nType = kLocationIndependent;
        m_sheet->m_vecSections.push_back({1, 90001, -1, -1, -1});
    }
    void TearDown() override { CSegmentTemplateMgr::GetSTMgr()->ForgetTemplates(); }

    void AddCombination(long merch, long sequence)
    {
        auto combination = std::make_unique<stSelMerchLoc>();
        combination->lMerchId = merch;
        combination->lMerchLevel = 4;
        combination->lLv4LocId = 1;
        combination->lMerchSeq = sequence;
        m_sheet->m_lstSelMerchLoc.push_back(std::move(combination));
    }

    // Runs before-page, the page and after-page; the sheet starts on the before-page and goes
    // on with Next. Each action runs when the page becomes active, in order; after the last
    // one the sheet is cancelled.
    void RunPage(std::vector<std::function<void(CPropertySheet&, CSelectSegTmplPage&)>> actions, bool reachesAfter = false)
    {
        CPropertyPage before(kSegBeforePage);
        CSelectSegTmplPage page(s_db.get());
        CPropertyPage after(kSegAfterPage);
        m_sheet->AddPage(&before);
        m_sheet->AddPage(&page);
        m_sheet->AddPage(&after);
        testsupport::SheetScript script;
        script.OnPage(kSegBeforePage, [](CPropertySheet& sheet, CPropertyPage&) {
            testsupport::ClickButton(sheet, ID_WIZNEXT);
        });
        for (size_t i = 0; i < actions.size(); ++i) {
            script.OnPage(CSelectSegTmplPage::IDD, [&, i](CPropertySheet& sheet, CPropertyPage& shown) {
                actions[i](sheet, dynamic_cast<CSelectSegTmplPage&>(shown));
                if (AfxIsModalPropertySheet(&sheet) && sheet.GetActiveIndex() == 1 && i + 1 == actions.size())
                    sheet.EndDialog(IDCANCEL);
            });
            if (i + 1 < actions.size())
                script.OnPage(kSegAfterPage,
                              [](CPropertySheet& sheet, CPropertyPage&) { testsupport::ClickButton(sheet, ID_WIZBACK); });
        }
        if (reachesAfter)
            script.OnPage(kSegAfterPage, [](CPropertySheet& sheet, CPropertyPage&) { sheet.EndDialog(IDCANCEL); });
        m_sheet->DoModal();
    }

    std::unique_ptr<CModelingWizardSheet> m_sheet;
    static inline HINSTANCE s_resources = nullptr;
};

// "name level ratio position" of every row.
std::vector<std::string> SegRows(CTessGridWnd& grid)
{
    std::vector<std::string> rows;
    for (ROWCOL row = 1; row <= grid.GetRowCount(); ++row) {
        std::string text;
        for (ROWCOL col = 1; col <= 4; ++col) {
            CString value = grid.GetValueRowCol(row, col);
            value.Trim();
            text += (col > 1 ? "|" : "") + testsupport::Str(value);
        }
        rows.push_back(text);
    }
    return rows;
}

void EnterRatiosAndPositions(CSelectSegTmplPage& page, const std::vector<std::pair<const char*, const char*>>& rows)
{
    ROWCOL row = 0;
    for (const auto& [ratio, position] : rows) {
        ++row;
        page.m_pGrid->SetValueRange(CGXRange(row, 3), ratio);
        page.m_pGrid->SetValueRange(CGXRange(row, 4), position);
    }
}

}  // namespace

TEST_F(SelectSegTmplPageTest, WrongRatiosOrPositionsAreRefusedBeforeTheChooserOpens)
{
    AddCombination(31, 1);
    AddCombination(32, 2);
    m_sheet->m_bMerchLocChanged = 1;
    RunPage({[&](CPropertySheet& sheet, CSelectSegTmplPage& page) {
        ASSERT_NE(page.m_pGrid, nullptr);
        EXPECT_EQ(SegRows(*page.m_pGrid), (std::vector<std::string>{"Hot Cereal|4||1", "Cold Cereal|4||2"}));
        EXPECT_EQ(m_sheet->m_bOptionsReload, 1);
        EXPECT_EQ(m_sheet->m_bMerchLocChanged, 0);
        EXPECT_TRUE(testsupport::IsEnabled(page, 598));
        // A ratio typed as a planner does: a click on its cell, the digits, a click elsewhere.
        const CPoint ratioCell = page.m_pGrid->CalcRectFromRowColEx(1, 3).CenterPoint();
        testsupport::ClickAt(*page.m_pGrid, ratioCell.x, ratioCell.y);
        ROWCOL currentRow = 0, currentCol = 0;
        ASSERT_TRUE(page.m_pGrid->GetCurrentCell(currentRow, currentCol));
        EXPECT_EQ(currentRow, 1u);
        EXPECT_EQ(currentCol, 3u);
        testsupport::PressKey('7');
        testsupport::PressKey('5');
        const CPoint positionCell = page.m_pGrid->CalcRectFromRowColEx(2, 4).CenterPoint();
        testsupport::ClickAt(*page.m_pGrid, positionCell.x, positionCell.y);
        CString typed = page.m_pGrid->GetValueRowCol(1, 3);
        typed.Trim();
        EXPECT_EQ(testsupport::Str(typed), "75");
        struct Case {
            const char* name;
            std::vector<std::pair<const char*, const char*>> rows;
            const char* message;
        } cases[] = {
            {"ratios 50 and 40", {{"50", "1"}, {"40", "2"}}, "as sum should be 100"},
            {"positions 1 and 1", {{"60", "1"}, {"40", "1"}}, "duplicated 'Position with Fixture'"},
            {"position 3 of two rows", {{"60", "1"}, {"40", "3"}}, "Please correct the 'Position within Fixture'"},
            {"position 0", {{"60", "0"}, {"40", "1"}}, "Please correct the 'Position within Fixture'"},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            EnterRatiosAndPositions(page, c.rows);
            testsupport::MessageBoxScript boxes;
            boxes.Expect(c.message, IDOK);
            testsupport::ClickButton(page, 598);
            ASSERT_EQ(boxes.Seen().size(), 1u);
            EXPECT_EQ(boxes.Seen()[0].icon, static_cast<unsigned>(MB_ICONINFORMATION));
        }
        EXPECT_EQ(page.m_lSegMastId, -1) << "no chooser, no change";
    }});
}

TEST_F(SelectSegTmplPageTest, TheChosenTemplateAndThePositionsReachTheSheetOnNext)
{
    AddCombination(31, 1);
    AddCombination(32, 2);
    m_sheet->m_bMerchLocChanged = 1;
    RunPage({[&](CPropertySheet& sheet, CSelectSegTmplPage& page) {
                 // Cold cereal first: 60 % at position 1, hot cereal 40 % at position 2.
                 EnterRatiosAndPositions(page, {{"40", "2"}, {"60", "1"}});
                 testsupport::SaveScreenshot(page, "segment_template_page");
                 std::vector<long> offered;
                 std::vector<std::string> labels;
                 testsupport::DialogScript chooser;
                 chooser.OnDialog(CAssignSegmentTemplateDlg::IDD, [&](CDialog& shown) {
                     auto& dialog = dynamic_cast<CAssignSegmentTemplateDlg&>(shown);
                     offered = dialog.m_vecTemplateIds;
                     for (const CDialogRectangle& drawn : dialog.m_arrRectangles)
                         labels.push_back(testsupport::Str(drawn.label));
                     testsupport::SaveScreenshot(dialog, "segment_template_page_chooser");
                     dialog.m_nSelectedIndex = 1;
                     dialog.EndDialog(IDOK);
                 });
                 testsupport::ClickButton(page, 598);
                 EXPECT_EQ(offered, (std::vector<long>{7, 8})) << "four shelves, 1.2 m, 60/40";
                 ASSERT_EQ(labels.size(), 4u);
                 EXPECT_EQ(labels[0], "Cold Cereal") << "the names in position order";
                 EXPECT_EQ(labels[1], "Hot Cereal");
                 EXPECT_EQ(page.m_lSegMastId, 8);
                 EXPECT_TRUE(testsupport::IsEnabled(sheet, ID_WIZNEXT));
                 testsupport::ClickButton(sheet, ID_WIZNEXT);
             }},
             true);
    EXPECT_EQ(m_sheet->m_vecSections[0].lSegMastId, 8);
    EXPECT_EQ(m_sheet->m_lstSelMerchLoc.front()->lMerchSeq, 2);
    EXPECT_EQ(m_sheet->m_lstSelMerchLoc.back()->lMerchSeq, 1);
    EXPECT_EQ(*m_sheet->m_pnNavigateForward, 1);
}

TEST_F(SelectSegTmplPageTest, CancellingTheChooserLeavesATemplateToBeFound)
{
    AddCombination(31, 1);
    AddCombination(32, 2);
    m_sheet->m_bMerchLocChanged = 1;
    RunPage({[&](CPropertySheet& sheet, CSelectSegTmplPage& page) {
                 EnterRatiosAndPositions(page, {{"60", "1"}, {"40", "2"}});
                 testsupport::DialogScript chooser;
                 chooser.OnDialog(CAssignSegmentTemplateDlg::IDD, [](CDialog& shown) { shown.EndDialog(IDCANCEL); });
                 testsupport::ClickButton(page, 598);
                 EXPECT_EQ(page.m_lSegMastId, -10);
                 testsupport::ClickButton(sheet, ID_WIZNEXT);
             }},
             true);
    EXPECT_EQ(m_sheet->m_vecSections[0].lSegMastId, -10) << "the save finds the section incomplete";
}

TEST_F(SelectSegTmplPageTest, OneCombinationSkipsThePageWithoutATemplate)
{
    AddCombination(31, 3);
    m_sheet->m_bMerchLocChanged = 1;
    RunPage({}, true);
    EXPECT_EQ(m_sheet->m_vecSections[0].lSegMastId, 0);
    EXPECT_EQ(m_sheet->m_lstSelMerchLoc.front()->lMerchSeq, 3) << "it keeps its sequence";
}

TEST_F(SelectSegTmplPageTest, AnEditedInstanceShowsTheStoredRatiosAtTheStoredPositions)
{
    m_sheet->SetModelingWizardMode(WizardMode_Edit);
    *m_sheet->m_pnNavigateForward = 1;
    m_sheet->m_vecSections[0].lSegMastId = 4;
    AddCombination(31, 2);
    AddCombination(32, 1);
    RunPage({[&](CPropertySheet&, CSelectSegTmplPage& page) {
                 EXPECT_EQ(SegRows(*page.m_pGrid), (std::vector<std::string>{"Hot Cereal|4|70|2", "Cold Cereal|4|30|1"}));
                 EXPECT_EQ(page.m_lSegMastId, 4);
                 testsupport::ClickButton(*m_sheet, ID_WIZNEXT);
             },
             [&](CPropertySheet& sheet, CSelectSegTmplPage& page) {
                 // Back from the next page: nothing changed, nothing reloaded.
                 EXPECT_EQ(page.m_lSegMastId, 4);
                 EXPECT_TRUE(testsupport::IsEnabled(sheet, ID_WIZNEXT));
             }});
    EXPECT_EQ(m_sheet->m_vecSections[0].lSegMastId, 4);
}

TEST_F(SelectSegTmplPageTest, AnotherModelPlanogramOrOtherMembersNeedANewTemplate)
{
    AddCombination(31, 1);
    AddCombination(32, 2);
    m_sheet->m_bMerchLocChanged = 1;
    m_sheet->m_vecSections[0].lSegMastId = 4;
    CPropertyPage before(kSegBeforePage);
    CSelectSegTmplPage page(s_db.get());
    CPropertyPage after(kSegAfterPage);
    m_sheet->AddPage(&before);
    m_sheet->AddPage(&page);
    m_sheet->AddPage(&after);
    // A page before enables Next as a real one does.
    auto next = [&](CPropertySheet& sheet, CPropertyPage&) {
        m_sheet->EnableNextButton(1);
        testsupport::ClickButton(sheet, ID_WIZNEXT);
    };
    testsupport::SheetScript script;
    script.OnPage(kSegBeforePage, next);
    script.OnPage(CSelectSegTmplPage::IDD, [&](CPropertySheet& sheet, CPropertyPage&) {
        EXPECT_EQ(SegRows(*page.m_pGrid), (std::vector<std::string>{"Hot Cereal|4|30|1", "Cold Cereal|4|70|2"}));
        // The model planogram changes on the page before.
        m_sheet->m_vecSections[0].lTargetPogId = 90002;
        testsupport::ClickButton(sheet, ID_WIZNEXT);
    });
    script.OnPage(kSegAfterPage, [](CPropertySheet& sheet, CPropertyPage&) { testsupport::ClickButton(sheet, ID_WIZBACK); });
    script.OnPage(CSelectSegTmplPage::IDD, [&](CPropertySheet& sheet, CPropertyPage&) {
        EXPECT_EQ(page.m_lSegMastId, 0);
        EXPECT_EQ(page.m_lModelPogId, 90002);
        EXPECT_FALSE(testsupport::IsEnabled(sheet, ID_WIZNEXT)) << "until a template is found";
        // Other members are chosen on the pages before.
        m_sheet->m_lstSelMerchLoc.pop_back();
        m_sheet->m_lstSelMerchLoc.front()->lMerchId = 32;
        AddCombination(32, 5);
        AddCombination(31, 7);
        m_sheet->m_bMerchLocChanged = 1;
        testsupport::ClickButton(sheet, ID_WIZBACK);
    });
    script.OnPage(kSegBeforePage, next);
    script.OnPage(CSelectSegTmplPage::IDD, [&](CPropertySheet& sheet, CPropertyPage&) {
        EXPECT_EQ(page.m_lSegMastId, -10) << "a template must be found again";
        EXPECT_EQ(SegRows(*page.m_pGrid),
                  (std::vector<std::string>{"Cold Cereal|4||1", "Cold Cereal|4||2", "Hot Cereal|4||3"}));
        sheet.EndDialog(IDCANCEL);
    });
    m_sheet->DoModal();
}
