// The model planogram page in a real wizard on a real database: the planogram groups, the
// model planograms of a group or of every group, Next only with a row picked by its header,
// the stored choice shown again, and the section the page writes on Next.
#include "SelectTargetPlgPage.h"

#include "ModelingWizardSheet.h"

#include "ListGrid.h"
#include "TessGridWnd.h"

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

constexpr UINT kTargetPlgNextPage = 489;

// Groups 1 Breakfast and 2 Household; model planograms of both (names out of id order), a
// live section and a BPT that are not model planograms.
const char kTargetPlgData[] =
    "INSERT INTO tsydata.groupmaster (group_master_id, group_desc) VALUES (1, 'Breakfast'), (2, 'Household');"
    "INSERT INTO tsydata.lv7loc (lv7loc_id, lv7loc_userid, pog_name, record_type, group_master_id) VALUES"
    " (90001, 'POG-CER-4', 'Cereal 4ft', 'M', 1), (90002, 'POG-BRD-4', 'Bread 4ft', 'M', 1),"
    " (90003, 'POG-CLN-4', 'Cleaning 4ft', 'M', 2), (1011, 'S001-11', 'Apple 4ft', 'L', 1),"
    " (92001, 'BPT-CER-4', 'Almond 4ft', 'T', 1);";

class SelectTargetPlgPageTest : public SchemaFixture {
protected:
    static void SetUpTestSuite()
    {
        testsupport::QtApp();
        s_resources = GetModuleHandle("oxel.DLL");
        AfxAddResourceModule(s_resources, s_resources);
        OpenDatabase(kTargetPlgData);
    }
    static void TearDownTestSuite()
    {
        CloseDatabase();
        AfxRemoveResourceModule(s_resources, s_resources);
    }

    // Runs the page (and a page behind it) in a new location-independent sheet; each action
    // runs when its page becomes active, in order.
    void RunPage(std::vector<std::function<void(CPropertySheet&, CSelectTargetPlgPage&)>> actions)
    {
        m_sheet = std::make_unique<CModelingWizardSheet>(s_db.get(), "Modeling");
        m_sheet->m_pInstanceHeader->nType = kLocationIndependent;
        CSelectTargetPlgPage page(s_db.get());
        CPropertyPage next(kTargetPlgNextPage);
        m_sheet->AddPage(&page);
        m_sheet->AddPage(&next);
        testsupport::SheetScript script;
        for (size_t i = 0; i < actions.size(); ++i) {
            script.OnPage(CSelectTargetPlgPage::IDD, [&, i](CPropertySheet& sheet, CPropertyPage& shown) {
                actions[i](sheet, dynamic_cast<CSelectTargetPlgPage&>(shown));
                if (AfxIsModalPropertySheet(&sheet) && sheet.GetActiveIndex() == 0 && i + 1 == actions.size())
                    sheet.EndDialog(IDCANCEL);
            });
            if (i + 1 < actions.size())
                script.OnPage(kTargetPlgNextPage,
                              [](CPropertySheet& sheet, CPropertyPage&) { testsupport::ClickButton(sheet, ID_WIZBACK); });
        }
        m_sheet->DoModal();
    }

    std::unique_ptr<CModelingWizardSheet> m_sheet;
    static inline HINSTANCE s_resources = nullptr;
};

void ClickPlgCell(CTessGridWnd& grid, ROWCOL row, ROWCOL col)
{
    const CPoint at = grid.CalcRectFromRowColEx(row, col).CenterPoint();
    testsupport::ClickAt(grid, at.x, at.y);
}

// "code name" of every row.
std::vector<std::string> PlgRows(CTessGridWnd& grid)
{
    std::vector<std::string> rows;
    for (ROWCOL row = 1; row <= grid.GetRowCount(); ++row)
        rows.push_back(testsupport::Str(grid.GetValueRowCol(row, 2)) + " " + testsupport::Str(grid.GetValueRowCol(row, 3)));
    return rows;
}

std::string SelectedGroup(CComboBox& combo)
{
    CString text;
    if (combo.GetCurSel() >= 0)
        combo.GetLBText(combo.GetCurSel(), text);
    return testsupport::Str(text);
}

}  // namespace

TEST_F(SelectTargetPlgPageTest, EveryGroupListsEveryModelPlanogramByNameAndNextWaitsForARowHeader)
{
    RunPage({[&](CPropertySheet& sheet, CSelectTargetPlgPage& page) {
        ASSERT_NE(page.m_pGrid, nullptr);
        EXPECT_EQ(SelectedGroup(page.m_comboGroups), "<Select Group Name>");
        EXPECT_EQ(page.m_comboGroups.GetCount(), 3);
        EXPECT_EQ(page.m_pGrid->GetRowCount(), 0u) << "nothing before the first retrieval";
        EXPECT_FALSE(testsupport::IsEnabled(sheet, ID_WIZNEXT));
        EXPECT_EQ(page.m_pGrid->GetColWidth(1), 0) << "the planogram id is hidden";

        testsupport::ClickButton(page, 596);
        EXPECT_EQ(PlgRows(*page.m_pGrid), (std::vector<std::string>{"POG-BRD-4 Bread 4ft", "POG-CER-4 Cereal 4ft",
                                                                     "POG-CLN-4 Cleaning 4ft"}));
        EXPECT_FALSE(testsupport::IsEnabled(sheet, ID_WIZNEXT));
        ClickPlgCell(*page.m_pGrid, 3, 2);
        EXPECT_FALSE(testsupport::IsEnabled(sheet, ID_WIZNEXT)) << "an ordinary cell picks nothing";
        ClickPlgCell(*page.m_pGrid, 3, 0);
        EXPECT_TRUE(testsupport::IsEnabled(sheet, ID_WIZNEXT));
        EXPECT_EQ(page.m_lTargetPogId, 90003);
        ClickPlgCell(*page.m_pGrid, 1, 3);
        EXPECT_FALSE(testsupport::IsEnabled(sheet, ID_WIZNEXT)) << "a click on a cell clears the choice";
        ClickPlgCell(*page.m_pGrid, 3, 0);
        testsupport::SaveScreenshot(page, "model_planogram_page");
        testsupport::ClickButton(sheet, ID_WIZNEXT);
    },
             [&](CPropertySheet& sheet, CSelectTargetPlgPage& page) {
                 // Back again: another planogram of the same retrieval of every group.
                 ASSERT_EQ(m_sheet->m_vecSections.size(), 1u);
                 EXPECT_EQ(m_sheet->m_vecSections[0].lGroupId, 2) << "the planogram's own group, looked up";
                 EXPECT_TRUE(testsupport::IsEnabled(sheet, ID_WIZNEXT));
                 ClickPlgCell(*page.m_pGrid, 1, 0);
                 testsupport::ClickButton(sheet, ID_WIZNEXT);
             },
             [&](CPropertySheet&, CSelectTargetPlgPage&) {}});
    ASSERT_EQ(m_sheet->m_vecSections.size(), 1u);
    const SectionInstance& section = m_sheet->m_vecSections[0];
    EXPECT_EQ(section.lTargetPogId, 90002);
    EXPECT_EQ(section.lGroupId, 1) << "the second planogram's group, not the first one's";
    EXPECT_EQ(section.lSectionId, -1);
    EXPECT_EQ(section.lSegMastId, -1);
    EXPECT_EQ(*m_sheet->m_pnNavigateForward, 1) << "the page was last left with Next";
}

TEST_F(SelectTargetPlgPageTest, AGroupListsItsOwnModelPlanogramsAndKeepsTheSectionsTemplate)
{
    RunPage({[&](CPropertySheet& sheet, CSelectTargetPlgPage& page) {
                 m_sheet->m_vecSections.push_back({-1, 90001, -1, -1, 7});
                 const int household = page.m_comboGroups.FindStringExact(-1, "Household");
                 ASSERT_GE(household, 0);
                 testsupport::ChooseEntry(page, 595, household);
                 testsupport::ClickButton(page, 596);
                 EXPECT_EQ(PlgRows(*page.m_pGrid), std::vector<std::string>{"POG-CLN-4 Cleaning 4ft"});
                 ClickPlgCell(*page.m_pGrid, 1, 0);
                 testsupport::ClickButton(sheet, ID_WIZNEXT);
             },
             [&](CPropertySheet&, CSelectTargetPlgPage&) {}});
    ASSERT_EQ(m_sheet->m_vecSections.size(), 1u);
    EXPECT_EQ(m_sheet->m_vecSections[0].lTargetPogId, 90003);
    EXPECT_EQ(m_sheet->m_vecSections[0].lGroupId, 2);
    EXPECT_EQ(m_sheet->m_vecSections[0].lSegMastId, 7) << "the template stays as it was";
}

TEST_F(SelectTargetPlgPageTest, AStoredSectionShowsItsGroupAndPlanogramSelected)
{
    m_sheet = std::make_unique<CModelingWizardSheet>(s_db.get(), "Modeling");
    m_sheet->m_pInstanceHeader->nType = kLocationIndependent;
    m_sheet->m_vecSections.push_back({1, 90001, -1, -1, 4});
    CSelectTargetPlgPage page(s_db.get());
    m_sheet->AddPage(&page);
    testsupport::SheetScript script;
    script.OnPage(CSelectTargetPlgPage::IDD, [&](CPropertySheet& sheet, CPropertyPage&) {
        EXPECT_EQ(SelectedGroup(page.m_comboGroups), "Breakfast");
        EXPECT_EQ(PlgRows(*page.m_pGrid), (std::vector<std::string>{"POG-BRD-4 Bread 4ft", "POG-CER-4 Cereal 4ft"}));
        EXPECT_EQ(FirstWholeRow(page.m_pGrid), 2u);
        EXPECT_TRUE(testsupport::IsEnabled(sheet, ID_WIZNEXT));
        sheet.EndDialog(IDCANCEL);
    });
    m_sheet->DoModal();
}
