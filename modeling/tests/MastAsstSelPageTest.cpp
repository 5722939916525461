// The master assortment page in a real wizard on a real database: the offer in the combo box,
// the versions and their plan periods in the list, the chosen versions in the grid, with and
// without the business cycle, and what reaches the sheet on Next.
#include "MastAsstSelPage.h"

#include "ModelingWizardSheet.h"

#include "AppOptions.h"
#include "Preference.h"
#include "TessGridWnd.h"

#include "GXRange.h"

#include "afxres.h"
#include "core/OleDateTime.h"
#include "resources/Resource.h"
#include "win32/Module.h"

#include "DialogHooks.h"
#include "QtApp.h"
#include "SchemaFixture.h"
#include "WindowPictures.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The sheet needs a page after the tested one, or Next would have nowhere to go; the script in
// RunPage is registered under this same number.
constexpr UINT kNextPage = 489;

// MA10 (Hot Cereal Plan, version 2) runs over three plan periods, MA11 (version 3) over one.
const char kAssortments[] =
    "INSERT INTO tsydata.lv9spx_mast (assortment_id, assort_user_id, assort_name, version_id) VALUES"
    " (10, 'MA10', 'Hot Cereal Plan', 2), (11, 'MA11', 'Cold Cereal Plan', 3);"
    "INSERT INTO tsyapp.period_lkup (period_lkup_id, period_name, period_start_date, period_end_date) VALUES"
    " (51, 'Spring', DATE '2026-03-01', DATE '2026-05-31'), (52, 'Summer', DATE '2026-06-01', DATE '2026-08-31'),"
    " (53, 'Autumn', DATE '2026-09-01', DATE '2026-11-30');"
    "INSERT INTO tsydata.spx_periods (spx_periods_id, assortment_id, period_lkup_id, record_type) VALUES"
    " (1, 10, 51, 'P'), (2, 10, 53, 'P'), (3, 10, 52, 'P'), (4, 11, 51, 'P'), (5, 11, 52, 'X');";

// The database is opened once for the suite with kAssortments, while the preferences are emptied
// and loaded anew for each test. A test that changes rows outside tsyapp.userpref would leave them
// to the tests after it.
class MastAsstSelPageTest : public SchemaFixture {
protected:
    static void SetUpTestSuite()
    {
        testsupport::QtApp();
        s_resources = GetModuleHandle("oxel.DLL");
        // Dialog templates are looked up in the registered resource modules, so this has to happen
        // before a page is shown. The handle is kept because TearDownTestSuite must remove the
        // same module.
        AfxAddResourceModule(s_resources, s_resources);
        OpenDatabase(kAssortments);
    }
    static void TearDownTestSuite()
    {
        CloseDatabase();
        AfxRemoveResourceModule(s_resources, s_resources);
    }
    void SetUp() override
    {
        // Clears the row that WithoutBusinessCycle may have left; otherwise a test of the business
        // cycle would depend on which test ran before it. It comes before Initialize, so the
        // preferences load from an empty table.
        Execute("DELETE FROM tsyapp.userpref");
        CAppOptions::SetUser(2);
        // A fatal failure here makes gtest skip the test body, but TearDown still runs.
        ASSERT_TRUE(CPreference::Initialize());
    }
    void TearDown() override
    {
        CPreference::Cleanup();
        CAppOptions::SetUser(0);
    }
    // Has to be called before RunPage, so that the page is created with the changed preference.
    static void WithoutBusinessCycle()
    {
        Execute("INSERT INTO tsyapp.userpref VALUES (-1, 'AUTO_BUSINESS_CYCLE', '0')");
        // SetUp has already loaded the preferences, so they are dropped and loaded again for the
        // new row to count.
        CPreference::Cleanup();
        // An ASSERT leaves just this helper; the calling test goes on after the failure is
        // recorded.
        ASSERT_TRUE(CPreference::Initialize());
    }

    // Builds a sheet of two pages and blocks in DoModal; the action runs inside that loop once the
    // page is shown. A test whose action moves on to the second page must pass bNext, because the
    // first script ends the sheet only while page 0 is active.
    void RunPage(bool offer, const std::function<void(CPropertySheet&, CMastAsstSelPage&)>& action, bool bNext = false)
    {
        // The sheet is a member, not a local, so that a test can read what the page stored in it
        // after DoModal has returned.
        m_sheet = std::make_unique<CModelingWizardSheet>(s_db.get(), "Modeling");
        m_sheet->m_pInstanceHeader->nType = kLocationIndependent;
        *m_sheet->m_pnNavigateForward = 1;
        // The first number of each entry is the assortment_id in kAssortments. MA11 is entered
        // before MA10, yet the tests expect MA10 first, so the expected order is not that of
        // insertion.
        if (offer) {
            m_sheet->m_mapSelectedMastAssts["MA11"] = {11, 71, 502};
            m_sheet->m_mapSelectedMastAssts["MA10"] = {10, 70, 501};
        }
        // Both pages live on the stack and are gone when RunPage returns, while the sheet lives
        // on. After RunPage a test may use the sheet's own data but not its pages.
        CMastAsstSelPage page(s_db.get());
        CPropertyPage next(kNextPage);
        m_sheet->AddPage(&page);
        m_sheet->AddPage(&next);
        testsupport::SheetScript script;
        script.OnPage(CMastAsstSelPage::IDD, [&](CPropertySheet& sheet, CPropertyPage& shown) {
            action(sheet, dynamic_cast<CMastAsstSelPage&>(shown));
            // The action may have pressed Next. Then page 0 is no longer active and the script of
            // the second page ends the sheet instead.
            if (AfxIsModalPropertySheet(&sheet) && sheet.GetActiveIndex() == 0)
                sheet.EndDialog(IDCANCEL);
        });
        if (bNext)
            script.OnPage(kNextPage, [&](CPropertySheet& sheet, CPropertyPage&) { sheet.EndDialog(IDCANCEL); });
        m_sheet->DoModal();
    }

    std::unique_ptr<CModelingWizardSheet> m_sheet;
    static inline HINSTANCE s_resources = nullptr;
};

// Compiles only where TCHAR is char, since std::string is built straight from the LPCTSTR.
std::string Text(const CString& text) { return static_cast<LPCTSTR>(text); }

// Keeps the order of the list, so the prompt entry, where there is one, comes first and the
// assortments start at index 1.
std::vector<std::string> ComboTexts(CComboBox& combo)
{
    std::vector<std::string> texts;
    for (int i = 0; i < combo.GetCount(); ++i) {
        CString text;
        combo.GetLBText(i, text);
        texts.push_back(Text(text));
    }
    return texts;
}

// "name start end" of each grid row.
std::vector<std::string> GridRows(CTessGridWnd& grid)
{
    std::vector<std::string> rows;
    // Row 0 holds the grid's column headers, so the data runs from 1 up to and including
    // GetRowCount.
    for (ROWCOL row = 1; row <= grid.GetRowCount(); ++row)
        rows.push_back(Text(grid.GetValueRowCol(row, 1)) + " " + Text(grid.GetValueRowCol(row, 2)) + " " +
                       Text(grid.GetValueRowCol(row, 3)));
    return rows;
}

// Formats the expected date through COleDateTime rather than spelling it out, so the comparison
// does not depend on the date format of the machine's locale.
std::string Date(int year, int month, int day)
{
    return Text(COleDateTime(year, month, day, 0, 0, 0).Format(VAR_DATEVALUEONLY));
}

// A control that does not exist reads as disabled, because IsWindowEnabled returns FALSE for a
// null handle.
bool Enabled(CWnd& wnd, int id) { return ::IsWindowEnabled(::GetDlgItem(wnd.m_hWnd, id)) != FALSE; }

}  // namespace

TEST_F(MastAsstSelPageTest, WithoutAnOfferNothingCanBeChosen)
{
    RunPage(false, [&](CPropertySheet& sheet, CMastAsstSelPage& page) {
        // Without an offer even the prompt entry is absent: the count is 0, not 1.
        EXPECT_EQ(page.m_cbMastAsst.GetCount(), 0);
        EXPECT_EQ(page.m_lbVersions.GetCount(), 0);
        EXPECT_FALSE(Enabled(sheet, ID_WIZNEXT));
        EXPECT_FALSE(Enabled(page, 557));
    });
}

TEST_F(MastAsstSelPageTest, WithoutTheBusinessCycleTheNewestVersionsArriveChosen)
{
    WithoutBusinessCycle();
    RunPage(true, [&](CPropertySheet& sheet, CMastAsstSelPage& page) {
        ASSERT_NE(page.m_pGrid, nullptr);
        // One row an assortment, with its latest period. MA10 has starts in March, June and
        // September and shows September. MA11 shows March, although its June period starts later,
        // because that one has record type 'X' instead of 'P'.
        EXPECT_EQ(GridRows(*page.m_pGrid),
                  (std::vector<std::string>{"Hot Cereal Plan " + Date(2026, 9, 1) + " " + Date(2026, 11, 30),
                                            "Cold Cereal Plan " + Date(2026, 3, 1) + " " + Date(2026, 5, 31)}));
        // Both assortments are in the grid already, so the combo box has nothing left to offer but
        // its prompt.
        EXPECT_EQ(ComboTexts(page.m_cbMastAsst), std::vector<std::string>{"<Select an Assortment>"});
        EXPECT_TRUE(Enabled(sheet, ID_WIZNEXT));
        testsupport::SaveScreenshot(page, "mast_asst_page");
        testsupport::ClickButton(sheet, ID_WIZNEXT);
    }, true);
    // Fatal on purpose: front() on an empty list below would be undefined.
    ASSERT_EQ(m_sheet->m_lstMastAsst.size(), 2u);
    EXPECT_EQ(m_sheet->m_lstMastAsst.front()->lAssortmentId, 10);
    EXPECT_EQ(m_sheet->m_lstMastAsst.front()->lVersionId, 2);
    EXPECT_EQ(m_sheet->GetMastAsstChangedFlag(), 1) << "the versions changed";
    EXPECT_EQ(m_sheet->m_bOptionsReload, 1);
}

TEST_F(MastAsstSelPageTest, InTheBusinessCycleEveryPeriodIsListedAndChosenByHand)
{
    RunPage(true, [&](CPropertySheet& sheet, CMastAsstSelPage& page) {
        EXPECT_EQ(ComboTexts(page.m_cbMastAsst), (std::vector<std::string>{"<Select an Assortment>", "MA10", "MA11"}));
        EXPECT_EQ(page.m_pGrid->GetRowCount(), 0u);
        // Index 1 is MA10, as index 0 is the prompt.
        testsupport::ChooseEntry(page, 577, 1);
        ASSERT_EQ(page.m_lbVersions.GetCount(), 3) << "one entry a plan period";
        std::vector<std::string> starts;
        // The list entries carry pointers to their stMastAsstData, and the order is checked on
        // that data. The periods were inserted as Spring, Autumn, Summer, so the expected
        // latest-first order must come from sorting by date.
        for (int i = 0; i < 3; ++i)
            starts.push_back(Text(static_cast<stMastAsstData*>(page.m_lbVersions.GetItemDataPtr(i))->strStartDate));
        EXPECT_EQ(starts, (std::vector<std::string>{Date(2026, 9, 1), Date(2026, 6, 1), Date(2026, 3, 1)}));
        EXPECT_EQ(page.m_pGrid->GetRowCount(), 0u) << "nothing before Select Version";
        EXPECT_FALSE(Enabled(page, 557));
        // The second entry is the Summer period, which is neither the newest nor the oldest, so
        // the row checked below can come only from this choice.
        testsupport::ChooseEntry(page, 578, 1);
        EXPECT_TRUE(Enabled(page, 557));
        testsupport::ClickButton(page, 557);
        EXPECT_EQ(GridRows(*page.m_pGrid),
                  std::vector<std::string>{"Hot Cereal Plan " + Date(2026, 6, 1) + " " + Date(2026, 8, 31)});
        // A chosen assortment leaves the combo box, so it cannot be chosen a second time, and the
        // version list is emptied with it.
        EXPECT_EQ(ComboTexts(page.m_cbMastAsst), (std::vector<std::string>{"<Select an Assortment>", "MA11"}));
        EXPECT_EQ(page.m_lbVersions.GetCount(), 0);
        EXPECT_TRUE(Enabled(sheet, ID_WIZNEXT));

        // Removing the last row gives the assortment back to the combo box and disables Next.
        page.m_pGrid->SelectRange(CGXRange().SetRows(1));
        // The selection above was made in code, so the notification a user's selection would bring
        // is sent to the page by hand; the Remove button is expected to follow it.
        page.SendMessage(WM_DLGGRID_SELSTART, 1, 0);
        EXPECT_TRUE(Enabled(page, 581));
        testsupport::ClickButton(page, 581);
        EXPECT_EQ(page.m_pGrid->GetRowCount(), 0u);
        EXPECT_FALSE(Enabled(sheet, ID_WIZNEXT));
        EXPECT_EQ(ComboTexts(page.m_cbMastAsst), (std::vector<std::string>{"<Select an Assortment>", "MA10", "MA11"}));
    });
}

TEST_F(MastAsstSelPageTest, NextWithoutAChangeLeavesTheOptionsAsTheyWere)
{
    WithoutBusinessCycle();
    RunPage(true, [&](CPropertySheet& sheet, CMastAsstSelPage& page) {
        // The sheet already holds what the page shows.
        for (const auto& version : page.m_lstVersions)
            m_sheet->m_lstMastAsst.push_back(std::make_unique<stMastAsstData>(*version));
        // Zeroed after the copies are in place, so that a 1 after Next could come only from the
        // page. The copies above are the sheet's own objects, so they outlast the page's
        // m_lstVersions.
        m_sheet->m_bOptionsReload = 0;
        testsupport::ClickButton(sheet, ID_WIZNEXT);
    }, true);
    EXPECT_EQ(m_sheet->GetMastAsstChangedFlag(), 0);
    EXPECT_EQ(m_sheet->m_bOptionsReload, 0);
    // Still two: Next neither appended the shown versions to those held already nor dropped any.
    EXPECT_EQ(m_sheet->m_lstMastAsst.size(), 2u);
}
