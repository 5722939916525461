// The planogram maintenance wizard on the sample database, its pages driven as a planner does:
// the options page's enabling and dates, the products found through the condition grid and
// paired, the planograms that hold them, their store assignments, the summary's dates and run
// option, and Finish writing the job's rows in one transaction (or none); New in the
// Planogram Maintenance Manager running a job at once.
#include "lifecycle/MaintenanceGrids.h"
#include "lifecycle/POGMaintenancePages.h"
#include "lifecycle/POGMaintenanceWizard.h"
#include "lifecycle/PogMaintenanceView.h"

#include "FilterGrid.h"
#include "TessGridWnd.h"

#include "Calendar.h"

#include "SQLOperator.h"

#include "GridCfg.h"
#include "SavedFilter.h"

#include "FieldIdConv.h"
#include "Preference.h"

#include "EntityBits.h"

#include "GXRange.h"

#include "DialogHooks.h"
#include "SqlTrace.h"
#include "WindowPictures.h"
#include "helpers/GlobalViews.h"
#include "helpers/ShellTestApp.h"

#include "afxres.h"
#include "window/WindowRecord.h"

#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using testsupport::ClickButton;
using testsupport::MessageBoxScript;
using testsupport::SheetScript;
using testsupport::TypeText;

namespace {

// Run by SetUp before each test, because the whole suite shares one sample database: counts such
// as "0" jobs, or the highest pm_job_id, then speak for the running test alone. Tables outside
// this list keep what a test did to them, so a test that adds planograms or closes stores has to
// put those rows back itself.
const char* const kNoJobs = "DELETE FROM tsydata.pm_job_item; DELETE FROM tsydata.pm_job; DELETE FROM tsydata.pm_assignment;"
                            " DELETE FROM tsydata.pm_product; DELETE FROM tsydata.request; DELETE FROM tsydata.notify_log;";

// True when the button exists, is shown and is enabled. A hidden button and a disabled one both
// give false, which suits the wizard's buttons: on the last page Finish is usable and Next is not,
// whichever way the sheet withholds it.
bool Usable(CWnd& sheet, int id)
{
    HWND h = ::GetDlgItem(sheet.GetSafeHwnd(), id);
    return h && ::IsWindowVisible(h) && ::IsWindowEnabled(h);
}

// Looks at the enabled state alone, unlike Usable; whether the control is shown is checked
// separately where it matters, as for the note on the locations page.
bool Enabled(CWnd& page, int id)
{
    CWnd* pControl = page.GetDlgItem(id);
    return pControl && pControl->IsWindowEnabled();
}

// Returns a std::string so that EXPECT_EQ compares the characters and not two pointers.
std::string Text(CWnd& page, int id)
{
    CString text;
    page.GetDlgItemText(id, text);
    return static_cast<LPCTSTR>(text);
}

// The displayed text of one column from top to bottom. Data rows count from 1 (row 0 is the
// header), so element 0 of the result is row 1; an empty grid gives an empty vector. Two columns
// read from the same grid line up by index.
std::vector<std::string> Column(CTessGridWnd& grid, ROWCOL col)
{
    std::vector<std::string> values;
    for (ROWCOL row = 1; row <= grid.GetRowCount(); ++row)
        values.push_back(static_cast<LPCTSTR>(grid.GetValueRowCol(row, col)));
    return values;
}

// Drops the earlier selection first, so that Remove, Exclude and Include act on exactly the rows
// named here. The rows need not be adjacent, as in {2, 4, 5, 6, 7}.
void SelectRows(CTessGridWnd& grid, std::initializer_list<ROWCOL> rows)
{
    grid.SetSelection(nullptr);
    for (ROWCOL row : rows)
        grid.SelectRange(CGXRange().SetRows(row), TRUE);
}

// Picks the day on the page's open calendar; OK closes it unless the pick closed it.
void PickDay(CPOGMaintenanceOptions& page, int daysFromToday)
{
    // A failed ASSERT leaves only this helper; the handler that called it runs on.
    ASSERT_NE(page.m_pCalendar, nullptr);
    // The offset is added to the full date and time, so month and year ends come out right; the
    // next line then keeps only the day, at midnight. -1 is yesterday, 0 today.
    const COleDateTime now = COleDateTime::GetCurrentTime() + COleDateTimeSpan(daysFromToday, 0, 0, 0);
    page.m_pCalendar->PickDay(CTime(now.GetYear(), now.GetMonth(), now.GetDay(), 0, 0, 0));
    testsupport::PumpMessages();
    // The page's pointer is read again after the messages have run, because picking a day may
    // already have closed the calendar and set it to null.
    if (!page.m_pCalendar)
        return;
    // The OK button has no id to go by here, so it is found by its caption among the calendar's Qt
    // children.
    for (QPushButton* button : AfxGetWidget(page.m_pCalendar->m_hWnd)->findChildren<QPushButton*>())
        if (button->text() == "OK") {
            // The click may close the calendar and take its buttons with it, so the loop ends at
            // once and touches no other pointer of the list.
            button->click();
            break;
        }
    testsupport::PumpMessages();
}

// Fixture for driving the wizard. A test registers one handler for each page visit, in the order
// the sheet will show the pages, and only then calls DoModal, which runs them; a page visited
// twice has two handlers. The database lives as long as the suite, the application as long as one
// test.
class MaintenanceWizard : public shelltest::GlobalViewsTest<shelltest::CTemplatesApp> {
protected:
    // Called once for each suite, so a class derived from this one gets a newly made sample
    // database even though it inherits the same static member.
    static void SetUpTestSuite() { s_sample = MakeSampleDatabase(); }
    static void TearDownTestSuite() { s_sample.reset(); }
    // A data source of each database's own: the driver manager keeps what it read of one.
    virtual const char* DataSource() const { return "oxel_maintenance_wizard"; }

    void SetUp() override
    {
        // Before OpenApp, so the application never starts on jobs or requests left by the test
        // before.
        s_sample->Execute(kNoJobs);
        OpenApp(*s_sample, DataSource(), "PLANNER pw 2 3 dsn u p");
        // The pages' grids, as the program registers them when it starts.
        CTessGridWnd::RegisterClass();
        // The condition grids of the products and planograms pages are of this class;
        // TypeCondition finds them by it.
        CFilterGrid::RegisterClass();
        CSQLOperator::Initialize();
        // Set for each test anew, since TearDown writes it back to 0.
        CPreference::WriteSetting("PM_ACCESS_ALLOWED", 1);
    }
    void TearDown() override
    {
        // Every preference that a test here writes is in this list, so a value set by a test that
        // stopped halfway does not reach the next one. Add a key here when a test starts to write
        // it. Several tests count on the 0: it gives "limit 0 planograms" and keeps new versions
        // disabled.
        for (const char* key : {"PROHIBIT_BACKDATE_POGASSIGN", "PM_MAX_POGS_FOR_RUN_NOW", "OPTIONS_MAXROWS",
                                "PM_NEW_VERSION_EDITABLE", "PM_ACCESS_ALLOWED"})
            CPreference::WriteSetting(key, 0);
        // The reverse of SetUp: the application closes while the SQL operators still exist.
        CloseApp();
        CSQLOperator::Terminate();
    }

    // Belongs to the running application, so it is to be used only between OpenApp and CloseApp.
    CLorvantiDb* Db() const { return m_app->GetLorvantiDb(); }
    // Reads through the sample database object and not through the application's Db(). The value
    // comes back as text, which is why the tests compare with "0" or "1".
    std::string Query(const std::string& sql) const { return s_sample->QueryValue(sql); }

    // The products page's condition grid lists the product name; the planograms page's the
    // planogram's section code.
    static void ConditionFields(CPOGMaintenanceWizard& wizard)
    {
        // Adds one shown field to a filter, which takes over the definition through the move.
        auto add = [](CSavedFilter* pFilter, WORD fieldId, const char* title) {
            auto pDef = std::make_unique<CFieldDef>();
            pDef->SetFieldId(fieldId);
            pDef->SetFieldTitle(title);
            pDef->SetFieldShow(1);
            pFilter->GetGridCfg()->AddFieldDef(std::move(pDef));
        };
        // Each filter gets a single field, which is therefore row 1 of its condition grid, the row
        // TypeCondition writes to. The filters hang on the wizard's page objects, so this needs a
        // constructed wizard, and it has to run before the page's grid is built.
        add(wizard.m_pProducts->GetSavedFilter(), CFieldIdConv::AppField2MapField(29, HL_PRODUCT, ENTITY_MASTER), "Product Name");
        add(wizard.m_pPlanograms->GetSavedFilter(), CFieldIdConv::AppField2MapField(67, HL_SECTION, ENTITY_LOCATION),
            "Section Code");
    }
    // The condition grid's first field's value, as typed (its cells are written unlocked, as an
    // edit does).
    static void TypeCondition(CPropertyPage& page, const char* value)
    {
        // The products page and the planograms page both have their condition grid under this id,
        // so one helper serves both. FromHandlePermanent gives null for a window without a lasting
        // C++ object, and the cast gives null for another class; both end in the assertion below.
        auto* pConditions = dynamic_cast<CFilterGrid*>(CWnd::FromHandlePermanent(::GetDlgItem(page.m_hWnd, 839)));
        ASSERT_NE(pConditions, nullptr);
        // LockReadOnly returns the state before the call, which is put back after the write, so
        // the grid is left as it was found.
        const BOOL lock = pConditions->LockReadOnly(FALSE);
        // Replaces whatever the cell held, so a second ChooseProduct on the same page searches by
        // the new name alone.
        pConditions->SetValueRange(CGXRange(1, CFilterGrid::ColValue), value);
        pConditions->LockReadOnly(lock);
    }
    // Retrieves the product of the name and moves it into the list of the side.
    static void ChooseProduct(CPropertyPage& page, const char* name, bool incoming)
    {
        // An unchecked cast: the page handed in has to be the products page, 530.
        auto& products = static_cast<CPOGMaintenanceSelectProducts&>(page);
        TypeCondition(page, name);
        ClickButton(page, CPOGMaintenanceSelectProducts::IDC_RETRIEVE);
        // Exactly one hit is required because no row is selected here before it is moved; with two
        // hits it would be unclear which product ended up in the list.
        ASSERT_EQ(products.GetRetrievedGrid()->GetRowCount(), 1u) << name;
        // The side is chosen before the select button is clicked, since that one button serves
        // both lists.
        ClickButton(page, incoming ? CPOGMaintenanceSelectProducts::IDC_FIND_INCOMING
                                   : CPOGMaintenanceSelectProducts::IDC_FIND_OUTGOING);
        ClickButton(page, CPOGMaintenanceSelectProducts::IDC_SELECT_PRODUCT);
    }
    // Pages 1 to 4 of a replace job of Bran Flakes by Porridge Oats on Cereal (POG-CER-4).
    // bFields: the condition fields are given through the sheet (the products page is made at
    // the first Next).
    void ScriptToSummary(SheetScript& script, const char* name, bool newVersion = false, bool bFields = false)
    {
        // Scripts pages 529 to 532 and stops there, so the caller adds its own handler for the
        // summary, 534. No condition is typed on the planograms page: the outgoing product alone
        // finds Cereal.
        ScriptToPlanograms(script, name, newVersion, bFields);
        script.OnPage(531, [](CPropertySheet& sheet, CPropertyPage& page) {
            ClickButton(page, CPOGMaintenanceSelectPlanograms::IDC_RETRIEVE);
            ClickButton(sheet, ID_WIZNEXT);
        });
        script.OnPage(532, [](CPropertySheet& sheet, CPropertyPage& page) {
            ClickButton(page, CPOGMaintenanceSelectLocations::IDC_RETRIEVE);
            ClickButton(sheet, ID_WIZNEXT);
        });
    }
    // The options and products pages of a replace of Bran Flakes by Porridge Oats.
    static void ScriptToPlanograms(SheetScript& script, const char* name, bool newVersion = false, bool bFields = false)
    {
        // Captured by value, because the handler runs inside DoModal, long after this function has
        // returned. Of the name only the pointer is copied, so the text has to live until then;
        // the callers pass string literals.
        script.OnPage(529, [name, newVersion, bFields](CPropertySheet& sheet, CPropertyPage& page) {
            if (bFields) {
                // The sheet a handler receives is the wizard itself. This is the way to the
                // filters when the test does not construct the wizard, as when the manager's view
                // opens it.
                auto* pWizard = dynamic_cast<CPOGMaintenanceWizard*>(&sheet);
                ASSERT_NE(pWizard, nullptr);
                ConditionFields(*pWizard);
            }
            // No job type is clicked, so the job stays a replace, the type the page starts with.
            TypeText(page, CPOGMaintenanceOptions::IDC_JOB_NAME, name);
            // The button is enabled only with PM_NEW_VERSION_EDITABLE set, so a caller passing
            // true has to write that preference before the wizard runs.
            if (newVersion)
                ClickButton(page, CPOGMaintenanceOptions::IDC_NEW_VERSION);
            ClickButton(sheet, ID_WIZNEXT);
        });
        script.OnPage(530, [](CPropertySheet& sheet, CPropertyPage& page) {
            // One product on each side, both at position 1, makes the one pair of the job.
            ChooseProduct(page, "Bran Flakes 750g", false);
            ChooseProduct(page, "Porridge Oats 1kg", true);
            ClickButton(sheet, ID_WIZNEXT);
        });
    }

    // One object for this suite and for the suite derived from it; it is filled when a suite
    // starts and released when it ends, so the two never hold a database at the same time.
    static inline std::unique_ptr<testsupport::PgTestDatabase> s_sample;
};

}  // namespace

// Everything happens on the first page, which the test leaves with Cancel, so besides the enabling
// rules it shows that nothing is written before Finish.
TEST_F(MaintenanceWizard, TheOptionsPageNeedsANameOffersApprovalToReplaceJobsAndRefusesPastDates)
{
    // With this preference on, a day before today is refused as the effective date.
    CPreference::WriteSetting("PROHIBIT_BACKDATE_POGASSIGN", 1);
    CPOGMaintenanceWizard wizard(Db(), "Planogram Maintenance Wizard");
    SheetScript script;
    script.OnPage(529, [&](CPropertySheet& sheet, CPropertyPage& page) {
        auto& options = static_cast<CPOGMaintenanceOptions&>(page);
        // At the start there is no job name, so Next is held back.
        EXPECT_FALSE(Usable(sheet, ID_WIZNEXT));
        EXPECT_FALSE(Usable(sheet, ID_WIZBACK));
        EXPECT_FALSE(Usable(sheet, ID_HELP));
        // Spaces alone do not count as a name, while "  x " does. The field keeps the text as
        // typed; the wizard's GetName gives the trimmed "x" after the sheet has closed.
        TypeText(page, CPOGMaintenanceOptions::IDC_JOB_NAME, "   ");
        EXPECT_FALSE(Usable(sheet, ID_WIZNEXT));
        TypeText(page, CPOGMaintenanceOptions::IDC_JOB_NAME, "  x ");
        EXPECT_TRUE(Usable(sheet, ID_WIZNEXT));
        // By default: no new version, and no way to ask for one; effective tomorrow.
        EXPECT_FALSE(page.IsDlgButtonChecked(CPOGMaintenanceOptions::IDC_NEW_VERSION));
        EXPECT_FALSE(Enabled(page, CPOGMaintenanceOptions::IDC_NEW_VERSION));
        EXPECT_EQ(Text(page, CPOGMaintenanceOptions::IDC_EFFECTIVE_DATE), shelltest::DayText(1));
        EXPECT_TRUE(page.IsDlgButtonChecked(CPOGMaintenanceOptions::IDC_AUTO_APPROVE));
        // An add job clears automatic approval and disables the box. Going back to replace both
        // enables it and checks it again, so the cleared state does not stick.
        ClickButton(page, CPOGMaintenanceOptions::IDC_ADD);
        EXPECT_FALSE(page.IsDlgButtonChecked(CPOGMaintenanceOptions::IDC_AUTO_APPROVE));
        EXPECT_FALSE(Enabled(page, CPOGMaintenanceOptions::IDC_AUTO_APPROVE));
        // The wizard's type follows the click at once, without waiting for Next.
        EXPECT_EQ(wizard.GetType(), maintenance::kAddJob);
        ClickButton(page, CPOGMaintenanceOptions::IDC_REPLACE);
        EXPECT_TRUE(page.IsDlgButtonChecked(CPOGMaintenanceOptions::IDC_AUTO_APPROVE));
        EXPECT_TRUE(Enabled(page, CPOGMaintenanceOptions::IDC_AUTO_APPROVE));
        // Yesterday is refused and the date before the calendar stays; today is taken.
        {
            // The box opens inside PickDay, so its answer has to be scripted beforehand. The block
            // confines the script to the refused day; picking today below expects no box.
            MessageBoxScript boxes;
            boxes.Expect("You cannot enter a date that is prior to today's date.", IDOK);
            ClickButton(page, CPOGMaintenanceOptions::IDC_EFFECTIVE_DATE);
            PickDay(options, -1);
        }
        // The refused pick closes the calendar too, so the date button has to be clicked again for
        // the next try.
        EXPECT_EQ(options.m_pCalendar, nullptr);
        EXPECT_EQ(Text(page, CPOGMaintenanceOptions::IDC_EFFECTIVE_DATE), shelltest::DayText(1));
        ClickButton(page, CPOGMaintenanceOptions::IDC_EFFECTIVE_DATE);
        PickDay(options, 0);
        EXPECT_EQ(options.m_pCalendar, nullptr);
        EXPECT_EQ(Text(page, CPOGMaintenanceOptions::IDC_EFFECTIVE_DATE), shelltest::DayText(0));
        // Changing type and date has left the typed name alone, spaces included.
        EXPECT_EQ(Text(page, CPOGMaintenanceOptions::IDC_JOB_NAME), "  x ");
        testsupport::SaveScreenshot(sheet, "maintenance-wizard-options");
        ClickButton(sheet, IDCANCEL);
    });
    // The handler above runs in here; the wizard object outlives the sheet, so its name can still
    // be read afterwards.
    EXPECT_EQ(wizard.DoModal(), IDCANCEL);
    EXPECT_EQ(wizard.GetName(), CString("x"));
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.pm_job"), "0");
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.request"), "0");
}

// Walks forward, back and forward again through pages 529, 530, 531, 530, 529 and 530, each visit
// with its own handler. The lists survive going back and are dropped only when the job type has
// changed.
TEST_F(MaintenanceWizard, TheProductsPagePairsByPositionAndEmptiesItsListsWhenTheJobTypeChanges)
{
    // Started before the wizard exists, so that it holds all of the wizard's SQL; it is printed at
    // the end only if a check failed.
    SqlTrace trace;
    trace.CreateFile();
    CPOGMaintenanceWizard wizard(Db(), "Planogram Maintenance Wizard");
    ConditionFields(wizard);
    SheetScript script;
    script.OnPage(529, [](CPropertySheet& sheet, CPropertyPage& page) {
        TypeText(page, CPOGMaintenanceOptions::IDC_JOB_NAME, "Pairs");
        ClickButton(sheet, ID_WIZNEXT);
    });
    script.OnPage(530, [](CPropertySheet& sheet, CPropertyPage& page) {
        auto& products = static_cast<CPOGMaintenanceSelectProducts&>(page);
        EXPECT_TRUE(Usable(sheet, ID_WIZBACK));
        // For a replace job an outgoing product alone is not enough: Next stays disabled until the
        // incoming list has its partner.
        EXPECT_FALSE(Usable(sheet, ID_WIZNEXT));
        ChooseProduct(page, "Bran Flakes 750g", false);
        EXPECT_EQ(Column(*products.GetOutgoingGrid(), 1), (std::vector<std::string>{"500001000745"}));
        EXPECT_EQ(Column(*products.GetOutgoingGrid(), 3), (std::vector<std::string>{"Consumables"}));
        EXPECT_FALSE(Usable(sheet, ID_WIZNEXT));
        // A pair of one product cannot go on.
        ChooseProduct(page, "Bran Flakes 750g", true);
        EXPECT_TRUE(Usable(sheet, ID_WIZNEXT));
        {
            // That the two products differ is not part of enabling Next; it is checked when Next
            // is clicked, and a refusal leaves the same page active.
            MessageBoxScript boxes;
            boxes.Expect("Please select an incoming product that differs from the outgoing product.", IDOK);
            ClickButton(sheet, ID_WIZNEXT);
        }
        EXPECT_EQ(sheet.GetActivePage(), &page);
        // Remove works on the selected rows, so the one incoming product is selected first. With
        // it gone the lists no longer match and Next is disabled again.
        SelectRows(*products.GetIncomingGrid(), {1});
        ClickButton(page, CPOGMaintenanceSelectProducts::IDC_REMOVE_INCOMING);
        EXPECT_EQ(products.GetIncomingGrid()->GetRowCount(), 0u);
        EXPECT_FALSE(Usable(sheet, ID_WIZNEXT));
        ChooseProduct(page, "Porridge Oats 1kg", true);
        testsupport::SaveScreenshot(sheet, "maintenance-wizard-products");
        ClickButton(sheet, ID_WIZNEXT);
    });
    script.OnPage(531, [&wizard](CPropertySheet& sheet, CPropertyPage&) {
        // Next has carried both lists over to the wizard, where the same index on each side is a
        // pair: here product 2 goes out and product 3 comes in, the ids the Finish test finds
        // saved as "2,2,3,3".
        ASSERT_EQ(wizard.GetOutgoingProducts().size(), 1u);
        EXPECT_EQ(wizard.GetOutgoingProducts()[0].lMerchId, 2);
        EXPECT_EQ(wizard.GetIncomingProducts()[0].lMastId, 3);
        ClickButton(sheet, ID_WIZBACK);
    });
    script.OnPage(530, [](CPropertySheet& sheet, CPropertyPage& page) {
        // Back without a change of type keeps both lists.
        auto& products = static_cast<CPOGMaintenanceSelectProducts&>(page);
        EXPECT_EQ(products.GetOutgoingGrid()->GetRowCount(), 1u);
        EXPECT_EQ(products.GetIncomingGrid()->GetRowCount(), 1u);
        ClickButton(sheet, ID_WIZBACK);
    });
    script.OnPage(529, [](CPropertySheet& sheet, CPropertyPage& page) {
        // The change from replace to remove is what empties the lists at the following Next.
        ClickButton(page, CPOGMaintenanceOptions::IDC_REMOVE);
        ClickButton(sheet, ID_WIZNEXT);
    });
    script.OnPage(530, [](CPropertySheet& sheet, CPropertyPage& page) {
        auto& products = static_cast<CPOGMaintenanceSelectProducts&>(page);
        EXPECT_EQ(products.GetOutgoingGrid()->GetRowCount(), 0u);
        EXPECT_EQ(products.GetIncomingGrid()->GetRowCount(), 0u);
        EXPECT_FALSE(Enabled(page, CPOGMaintenanceSelectProducts::IDC_FIND_INCOMING));
        ChooseProduct(page, "Honey Puffs 375g", false);
        // A remove job goes on with outgoing products alone.
        EXPECT_TRUE(Usable(sheet, ID_WIZNEXT));
        ClickButton(sheet, IDCANCEL);
    });
    EXPECT_EQ(wizard.DoModal(), IDCANCEL);
    if (HasFailure())
        std::printf("%s\n", trace.Text().c_str());
}

// The full path of a replace job without new versions, put off to the batch. Each page is checked
// on the way, then the SQL that was sent, then the rows it left behind.
TEST_F(MaintenanceWizard, FinishWritesTheJobItsPairItsPlanogramItsDatedAssignmentsAndABatchRequest)
{
    // Dunmore (4) closes on the effective date (tomorrow): left out; Hollins (8) a day later: listed.
    s_sample->Execute("UPDATE tsydata.lv4loc SET close_date = current_date + 1 WHERE lv4loc_id = 4;"
                      "UPDATE tsydata.lv4loc SET close_date = current_date + 2 WHERE lv4loc_id = 8;"
                      "UPDATE tsydata.pogmaster SET pog_actual_start = NULL WHERE pog_master_id = 2011;");
    // Here the trace is part of the test: the condition's text and the order of the inserts can be
    // seen only in the SQL.
    SqlTrace trace;
    trace.CreateFile();
    CPOGMaintenanceWizard wizard(Db(), "Planogram Maintenance Wizard");
    ConditionFields(wizard);
    SheetScript script;
    script.OnPage(529, [](CPropertySheet& sheet, CPropertyPage& page) {
        // The apostrophe is deliberate: it has to be doubled in the SQL and come back single from
        // the table.
        TypeText(page, CPOGMaintenanceOptions::IDC_JOB_NAME, "Bran's swap");
        ClickButton(sheet, ID_WIZNEXT);
    });
    script.OnPage(530, [](CPropertySheet& sheet, CPropertyPage& page) {
        ChooseProduct(page, "Bran Flakes 750g", false);
        ChooseProduct(page, "Porridge Oats 1kg", true);
        ClickButton(sheet, ID_WIZNEXT);
    });
    script.OnPage(531, [](CPropertySheet& sheet, CPropertyPage& page) {
        auto& planograms = static_cast<CPOGMaintenanceSelectPlanograms&>(page);
        EXPECT_FALSE(Usable(sheet, ID_WIZNEXT));
        TypeCondition(page, "POG-CER-4");
        ClickButton(page, CPOGMaintenanceSelectPlanograms::IDC_RETRIEVE);
        EXPECT_EQ(Column(*planograms.GetPlanogramsGrid(), 1), (std::vector<std::string>{"POG-CER-4"}));
        EXPECT_TRUE(Usable(sheet, ID_WIZNEXT));
        // Excluded, the planogram keeps Next disabled.
        SelectRows(*planograms.GetPlanogramsGrid(), {1});
        ClickButton(page, CPOGMaintenanceSelectPlanograms::IDC_EXCLUDE);
        EXPECT_FALSE(Usable(sheet, ID_WIZNEXT));
        // An excluded planogram stays in the grid, greyed, so that Include can bring it back.
        EXPECT_EQ(planograms.GetPlanogramsGrid()->LookupStyleRowCol(1, 1).GetInterior().GetColor(), RGB(192, 192, 192));
        ClickButton(page, CPOGMaintenanceSelectPlanograms::IDC_INCLUDE);
        EXPECT_TRUE(Usable(sheet, ID_WIZNEXT));
        testsupport::SaveScreenshot(sheet, "maintenance-wizard-planograms");
        ClickButton(sheet, ID_WIZNEXT);
    });
    script.OnPage(532, [](CPropertySheet& sheet, CPropertyPage& page) {
        auto& locations = static_cast<CPOGMaintenanceSelectLocations&>(page);
        EXPECT_EQ(Column(*locations.GetPlanogramsGrid(), 1), (std::vector<std::string>{"POG-CER-4"}));
        EXPECT_FALSE(Usable(sheet, ID_WIZNEXT));
        ClickButton(page, CPOGMaintenanceSelectLocations::IDC_RETRIEVE);
        // The effective date is tomorrow. Store 4 closes that very day and is left out; store 8
        // closes one day later and stays, with both of its assignments.
        const std::vector<std::string> stores = Column(*locations.GetAssignmentsGrid(), 1);
        EXPECT_EQ(std::count(stores.begin(), stores.end(), "S004"), 0);
        EXPECT_EQ(std::count(stores.begin(), stores.end(), "S008"), 2);
        // S002's two assignments of the planogram have one start date and one without.
        const std::vector<std::string> starts = Column(*locations.GetAssignmentsGrid(), 5);
        // Both vectors come from the same grid, so starts[i] belongs to the store stores[i].
        std::vector<std::string> s002Starts;
        for (size_t i = 0; i < stores.size(); ++i)
            if (stores[i] == "S002")
                s002Starts.push_back(starts[i]);
        // An assignment without a start date is still listed, with this text in the cell.
        EXPECT_EQ(std::count(s002Starts.begin(), s002Starts.end(), "<NULL>"), 1);
        // Without new versions nothing is excluded, and the note says why.
        EXPECT_TRUE(page.GetDlgItem(CPOGMaintenanceSelectLocations::IDC_NOTE)->IsWindowVisible());
        // A row is selected first, so that the disabled Exclude cannot be put down to an empty
        // selection.
        SelectRows(*locations.GetAssignmentsGrid(), {1});
        EXPECT_FALSE(Enabled(page, CPOGMaintenanceSelectLocations::IDC_EXCLUDE));
        testsupport::SaveScreenshot(sheet, "maintenance-wizard-locations");
        ClickButton(sheet, ID_WIZNEXT);
    });
    script.OnPage(534, [](CPropertySheet& sheet, CPropertyPage& page) {
        auto& summary = static_cast<CPOGMaintenanceSummary&>(page);
        EXPECT_TRUE(Usable(sheet, ID_WIZFINISH));
        EXPECT_FALSE(Usable(sheet, ID_WIZNEXT));
        // With the limit at 0 the run-now button says so, and the batch is chosen.
        EXPECT_EQ(Text(page, CPOGMaintenanceSummary::IDC_RUN_NOW), "Now (limit 0 planograms)");
        // With PM_MAX_POGS_FOR_RUN_NOW at 0 even a single planogram is over the limit, which
        // leaves only the later run.
        EXPECT_FALSE(Enabled(page, CPOGMaintenanceSummary::IDC_RUN_NOW));
        EXPECT_TRUE(page.IsDlgButtonChecked(CPOGMaintenanceSummary::IDC_RUN_LATER));
        // Without new versions the effective dates are hidden.
        EXPECT_EQ(summary.GetAssignmentsGrid()->GetColWidth(6), 0);
        testsupport::SaveScreenshot(sheet, "maintenance-wizard-summary");
        ClickButton(sheet, ID_WIZFINISH);
    });
    EXPECT_EQ(wizard.DoModal(), ID_WIZFINISH);
    // The id the wizard gave the job on saving; all queries below go by it.
    const std::string job = std::to_string(wizard.GetJobID());
    // The planograms' condition over the statement's alias; the five tables in Save's order.
    const std::string sql = trace.Text();
    EXPECT_NE(sql.find(" AND  (lv7.lv7loc_userid = 'POG-CER-4' )"), std::string::npos) << sql;
    // Each search starts where the last one hit, so the loop proves the order and not just the
    // presence of the inserts. If a table is not found, the position stays put and the others are
    // still looked for. The " (" after pm_job keeps the first search from hitting pm_job_item.
    size_t at = 0;
    for (const char* table : {"insert into tsydata.pm_job (", "insert into tsydata.pm_product", "insert into tsydata.pm_job_item",
                              "insert into tsydata.pm_assignment", "insert into tsydata.request"}) {
        const size_t found = sql.find(table, at);
        EXPECT_NE(found, std::string::npos) << table;
        at = found == std::string::npos ? at : found;
    }
    EXPECT_NE(sql.find("'Bran''s swap'"), std::string::npos);
    // Name, user 2, type 0 for replace, approval on, no new version. The user is the 2 of the
    // command line in SetUp.
    EXPECT_EQ(Query("SELECT pm_job_name || '|' || tsy_user_id || '|' || pm_type_id || '|' || auto_approve || '|' ||"
                    " create_new_version FROM tsydata.pm_job WHERE pm_job_id = " + job),
              "Bran's swap|2|0|1|0");
    EXPECT_EQ(Query("SELECT string_agg(concat_ws(',', out_lv10merch_id, out_lv10mast_id, in_lv10merch_id, in_lv10mast_id),"
                    " ';') FROM tsydata.pm_product WHERE pm_job_id = " + job),
              "2,2,3,3");
    // Without a new version the job works on the planogram itself, so both ids are 90001. With
    // one, the first id is that of the copy, as the manager's test shows.
    EXPECT_EQ(Query("SELECT string_agg(lv7loc_id || ',' || orig_lv7loc_id || ',' || pm_status_id || ',' || approval_status,"
                    " ';') FROM tsydata.pm_job_item WHERE pm_job_id = " + job),
              "90001,90001,0,0");
    // The expected number is counted from the sample data, so it holds when the sample gains
    // assignments: all of Cereal's except those of store 4, which closes too soon.
    const std::string open = Query("SELECT count(*) FROM tsydata.pogmaster pm JOIN tsydata.lv4loc l ON l.lv4loc_id ="
                                   " pm.pog_lv4loc_id WHERE pm.pog_model_id = 90001 AND l.lv4loc_id <> 4");
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.pm_assignment WHERE pm_job_id = " + job +
                    " AND lv7loc_id = 90001 AND effective_date = current_date + 1"),
              open);
    // The request carries the job's own number, both as its id and as job_id. A job left for the
    // batch has code 511 and status 3; one run at once ends with 510 and 2.
    EXPECT_EQ(Query("SELECT concat_ws(',', job_id, tsy_user_id, tsy_group_id, code, status, req_date::date = current_date)"
                    " FROM tsydata.request WHERE request_id = " + job),
              job + ",2,3,511,3,t");
    // SetUp does not touch the stores, so their close dates are put back here for the tests that
    // follow.
    s_sample->Execute("UPDATE tsydata.lv4loc SET close_date = NULL WHERE lv4loc_id = 4;"
                      "UPDATE tsydata.lv4loc SET close_date = DATE '2027-01-31' WHERE lv4loc_id = 8;");
}

// The product is on planograms, but the condition names a section code that none of them has; the
// retrieval then ends in a message, an empty grid and no way forward.
TEST_F(MaintenanceWizard, ARetrievalWithoutPlanogramsOfTheOutgoingProductSaysSoAndKeepsNextDisabled)
{
    CPOGMaintenanceWizard wizard(Db(), "Planogram Maintenance Wizard");
    ConditionFields(wizard);
    SheetScript script;
    // Stops before page 531, so the test can give that page its own condition.
    ScriptToPlanograms(script, "Nowhere");
    script.OnPage(531, [](CPropertySheet& sheet, CPropertyPage& page) {
        auto& planograms = static_cast<CPOGMaintenanceSelectPlanograms&>(page);
        TypeCondition(page, "POG-NONE-9");
        {
            MessageBoxScript boxes;
            boxes.Expect("There are no planograms that contain the outgoing product(s).", IDOK);
            ClickButton(page, CPOGMaintenanceSelectPlanograms::IDC_RETRIEVE);
            // Exactly one box: a silent empty result would fail here, as would a message shown
            // twice.
            EXPECT_EQ(boxes.Seen().size(), 1u);
        }
        EXPECT_EQ(planograms.GetPlanogramsGrid()->GetRowCount(), 0u);
        EXPECT_FALSE(Usable(sheet, ID_WIZNEXT));
        ClickButton(sheet, IDCANCEL);
    });
    EXPECT_EQ(wizard.DoModal(), IDCANCEL);
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.pm_job"), "0");
}

// An add job has only incoming products, so its planograms are not found through an outgoing one.
// The extra planogram has no store assignment, and the row limit is set below the number found.
TEST_F(MaintenanceWizard, AnAddJobCountsAssignedAndUnassignedPlanogramsAndAsksBeforeReadingPastTheLimit)
{
    s_sample->Execute("INSERT INTO tsydata.lv7loc (lv7loc_id, lv7loc_userid, lv7mast_id, version_id, record_type, pog_name)"
                      " VALUES (90099, 'POG-AAA-1', 90001, 1, 'M', 'Aisle End')");
    // Seven planograms meet the filter, so a limit of 4 leaves 7 - 4 = 3 extra rows to ask about.
    CPreference::WriteSetting("OPTIONS_MAXROWS", 4);
    CPOGMaintenanceWizard wizard(Db(), "Planogram Maintenance Wizard");
    ConditionFields(wizard);
    SheetScript script;
    script.OnPage(529, [](CPropertySheet& sheet, CPropertyPage& page) {
        TypeText(page, CPOGMaintenanceOptions::IDC_JOB_NAME, "Header cards");
        ClickButton(page, CPOGMaintenanceOptions::IDC_ADD);
        ClickButton(sheet, ID_WIZNEXT);
    });
    script.OnPage(530, [](CPropertySheet& sheet, CPropertyPage& page) {
        ChooseProduct(page, "Porridge Oats 1kg", true);
        ClickButton(sheet, ID_WIZNEXT);
    });
    script.OnPage(531, [](CPropertySheet& sheet, CPropertyPage& page) {
        auto& planograms = static_cast<CPOGMaintenanceSelectPlanograms&>(page);
        // With no outgoing products there is nothing to match by any or all, and both choices are
        // disabled.
        EXPECT_FALSE(Enabled(page, CPOGMaintenanceSelectPlanograms::IDC_MATCH_ANY));
        EXPECT_FALSE(Enabled(page, CPOGMaintenanceSelectPlanograms::IDC_MATCH_ALL));
        // Adds the planograms without assignments to the ones with: six assigned and one
        // unassigned make the seven.
        ClickButton(page, CPOGMaintenanceSelectPlanograms::IDC_UNASSIGNED);
        {
            MessageBoxScript boxes;
            boxes.Expect("Number of rows meeting filter criteria is 7. The display maximum is set at 4.\nDo you want to"
                         " retrieve the extra 3 rows?",
                         IDNO);
            ClickButton(page, CPOGMaintenanceSelectPlanograms::IDC_RETRIEVE);
            ASSERT_EQ(boxes.Seen().size(), 1u);
            // No is the default button, so pressing Enter without reading keeps to the limit.
            EXPECT_EQ(boxes.Seen()[0].defaultButton, IDNO);
        }
        // After No the first four by section code are listed, the unassigned one at the top.
        EXPECT_EQ(Column(*planograms.GetPlanogramsGrid(), 1),
                  (std::vector<std::string>{"POG-AAA-1", "POG-BAT-4", "POG-CER-4", "POG-LDY-4"}));
        {
            MessageBoxScript boxes;
            // A piece of the message is enough for the script. After Yes the same retrieval fills
            // all seven rows.
            boxes.Expect("Do you want to retrieve the extra 3 rows?", IDYES);
            ClickButton(page, CPOGMaintenanceSelectPlanograms::IDC_RETRIEVE);
        }
        CTessGridWnd& grid = *planograms.GetPlanogramsGrid();
        ASSERT_EQ(grid.GetRowCount(), 7u);
        // The flag is read from the record behind the row. Only row 1, POG-AAA-1, is unassigned.
        for (ROWCOL row = 1; row <= grid.GetRowCount(); ++row)
            EXPECT_EQ(maintenancegrid::RecordOf<stPlanogram>(grid, row)->bUnassigned, row == 1 ? 1 : 0) << row;
        // Cereal and the unassigned one stay.
        SelectRows(grid, {2, 4, 5, 6, 7});
        // Rows 1 and 3 remain, that is POG-AAA-1 and POG-CER-4, with the ids 90099 and 90001.
        ClickButton(page, CPOGMaintenanceSelectPlanograms::IDC_EXCLUDE);
        ClickButton(sheet, ID_WIZNEXT);
    });
    script.OnPage(532, [](CPropertySheet& sheet, CPropertyPage& page) {
        // The unassigned planogram has no stores to list here, yet it goes on into the job, as the
        // job items below show.
        ClickButton(page, CPOGMaintenanceSelectLocations::IDC_RETRIEVE);
        ClickButton(sheet, ID_WIZNEXT);
    });
    script.OnPage(534, [](CPropertySheet& sheet, CPropertyPage&) { ClickButton(sheet, ID_WIZFINISH); });
    EXPECT_EQ(wizard.DoModal(), ID_WIZFINISH);
    const std::string job = std::to_string(wizard.GetJobID());
    // concat_ws skips nulls, so without coalesce the row would read "3,3" and the empty outgoing
    // side would not show.
    EXPECT_EQ(Query("SELECT string_agg(concat_ws(',', coalesce(out_lv10merch_id::text, 'NULL'), coalesce(out_lv10mast_id::text,"
                    " 'NULL'), in_lv10merch_id, in_lv10mast_id), ';') FROM tsydata.pm_product WHERE pm_job_id = " + job),
              "NULL,NULL,3,3");
    // Sorted by id, which puts 90001 first although the grid had the other one on top.
    EXPECT_EQ(Query("SELECT string_agg(lv7loc_id::text, ',' ORDER BY lv7loc_id) FROM tsydata.pm_job_item WHERE pm_job_id = " +
                    job),
              "90001,90099");
    EXPECT_EQ(Query("SELECT auto_approve FROM tsydata.pm_job WHERE pm_job_id = " + job), "0");
    // SetUp does not clean lv7loc; left in place, this planogram would turn up in the retrievals
    // of later tests.
    s_sample->Execute("DELETE FROM tsydata.lv7loc WHERE lv7loc_id = 90099");
}

// Two ways for Finish to be refused on the same open summary: first by the database in the middle
// of saving, then by the wizard's own check for planograms in use.
TEST_F(MaintenanceWizard, AFailedSaveWritesNothingAndKeepsTheSummaryAndABusyPlanogramIsNamed)
{
    // The request is the last of the five tables to be written, so when the trigger raises its
    // error the rows of the other four have already been sent and the rollback has to take them
    // all back.
    s_sample->Execute("CREATE OR REPLACE FUNCTION tsydata.refuse_request() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION"
                      " 'request refused'; END $$ LANGUAGE plpgsql;"
                      "CREATE TRIGGER refuse_request BEFORE INSERT ON tsydata.request FOR EACH ROW EXECUTE FUNCTION"
                      " tsydata.refuse_request();");
    CPOGMaintenanceWizard wizard(Db(), "Planogram Maintenance Wizard");
    ConditionFields(wizard);
    SheetScript script;
    ScriptToSummary(script, "Refused");
    script.OnPage(534, [this](CPropertySheet& sheet, CPropertyPage& page) {
        {
            MessageBoxScript boxes;
            boxes.Expect("request refused", IDOK);
            ClickButton(sheet, ID_WIZFINISH);
        }
        // A failed save leaves the sheet open on the summary, so the planner can try again or
        // cancel.
        EXPECT_EQ(sheet.GetActivePage(), &page);
        // Counts cannot be negative, so a sum of 0 proves all four tables empty.
        EXPECT_EQ(Query("SELECT (SELECT count(*) FROM tsydata.pm_job) + (SELECT count(*) FROM tsydata.pm_product) +"
                        " (SELECT count(*) FROM tsydata.pm_job_item) + (SELECT count(*) FROM tsydata.pm_assignment)"),
                  "0");
        // Another job on Cereal, not yet run, makes it busy.
        s_sample->Execute("DROP TRIGGER refuse_request ON tsydata.request;"
                          "INSERT INTO tsydata.pm_job_item (pm_job_item_id, pm_job_id, lv7loc_id, orig_lv7loc_id,"
                          " pm_status_id, approval_status) VALUES (900, 900, 90002, 90001, 0, 0)");
        {
            // The other job's item has 90002 as its planogram and 90001 as its original. Cereal is
            // 90001, so it is the original id that makes it busy, and the message names Cereal.
            // With the trigger gone, this check is all that stops Finish now.
            MessageBoxScript boxes;
            boxes.Expect("planograms are part of another maintenance job:\n\n'POG-CER-4  v1'", IDOK);
            ClickButton(sheet, ID_WIZFINISH);
        }
        EXPECT_EQ(sheet.GetActivePage(), &page);
        ClickButton(sheet, IDCANCEL);
    });
    EXPECT_EQ(wizard.DoModal(), IDCANCEL);
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.pm_job"), "0");
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.request"), "0");
}

// Calls the check directly, without opening the sheet, and then measures the lines of the message
// it showed.
TEST_F(MaintenanceWizard, TheBusyListBreaksItsLineAfterTheEntryThatTakesItPastSixtyCharacters)
{
    // Five planograms in another job not yet run: four entries of 15 and 18 characters take
    // the first line past 60, the fifth starts the next.
    std::string sql;
    // Only the id and the included flag are filled in; the names in the message come from the
    // database.
    std::vector<stPlanogram> planograms;
    for (long id = 90001; id <= 90005; ++id) {
        sql += "INSERT INTO tsydata.pm_job_item (pm_job_item_id, pm_job_id, lv7loc_id, orig_lv7loc_id, pm_status_id,"
               " approval_status) VALUES (" + std::to_string(id - 89000) + ", 900, " + std::to_string(id) + ", " +
               std::to_string(id) + ", 0, 0);";
        stPlanogram planogram;
        planogram.lPogId = id;
        planogram.bIncluded = 1;
        planograms.push_back(planogram);
    }
    s_sample->Execute(sql);
    CPOGMaintenanceWizard wizard(Db(), "Planogram Maintenance Wizard");
    std::string text;
    {
        MessageBoxScript boxes;
        boxes.Expect("planograms are part of another maintenance job:", IDOK);
        EXPECT_TRUE(wizard.PlanogramInExistingJob(planograms));
        ASSERT_EQ(boxes.Seen().size(), 1u);
        text = boxes.Seen()[0].text;
    }
    s_sample->Execute("DELETE FROM tsydata.pm_job_item WHERE pm_job_id = 900");
    // The list of planograms starts after the blank line that ends the sentence.
    const size_t list = text.find("\n\n");
    ASSERT_NE(list, std::string::npos) << text;
    std::vector<std::string> lines;
    // Splits the rest at line breaks. At the last line find gives npos, so min takes the end of
    // the text, and the next start lies beyond it and ends the loop. "ab\nc" gives "ab" from 0 to
    // 2 and "c" from 3 to 4, then stops at 5.
    for (size_t at = list + 2; at <= text.size();) {
        const size_t end = std::min(text.find('\n', at), text.size());
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    ASSERT_GE(lines.size(), 2u) << text;
    // The first entry takes 15 characters and each further one 18 with its separator: 15, 33, 51,
    // 69. The fourth is the first to pass 60.
    EXPECT_GT(lines[0].size(), 60u) << text;
    // The last entry on the line, with its separator, is 69 - 51 = 18 characters long. It starts
    // at 51, not past 60, so the break came right after the entry that crossed the limit and not
    // one later.
    EXPECT_LE(lines[0].size() - lines[0].rfind(",  '"), 18u) << text;
    EXPECT_LE(lines[0].rfind(",  '"), 60u) << text;
    // Each name is looked for on its own, so the order of the entries is left open.
    for (const char* id : {"'POG-CER-4  v1'", "'POG-SNK-4  v1'", "'POG-PET-4  v1'", "'POG-LDY-4  v1'", "'POG-BAT-4  v1'"})
        EXPECT_NE(text.find(id), std::string::npos) << id;
    // Only planograms the planner keeps count.
    planograms.resize(1);
    planograms[0].bIncluded = 0;
    EXPECT_FALSE(wizard.PlanogramInExistingJob(planograms));
}

// Leaves one assignment out and gives another its own date, then goes back and forth once before
// saving, to show that both choices last until they are written.
TEST_F(MaintenanceWizard, WithNewVersionsAssignmentsCanBeLeftOutAndTheirTypedEffectiveDatesAreKept)
{
    // Has to be set before the options page runs, since the script clicks the new version box
    // there.
    CPreference::WriteSetting("PM_NEW_VERSION_EDITABLE", 1);
    CPreference::WriteSetting("PM_MAX_POGS_FOR_RUN_NOW", 10);
    CPOGMaintenanceWizard wizard(Db(), "Planogram Maintenance Wizard");
    ConditionFields(wizard);
    SheetScript script;
    ScriptToPlanograms(script, "Dated", true);
    script.OnPage(531, [](CPropertySheet& sheet, CPropertyPage& page) {
        TypeCondition(page, "POG-CER-4");
        ClickButton(page, CPOGMaintenanceSelectPlanograms::IDC_RETRIEVE);
        ClickButton(sheet, ID_WIZNEXT);
    });
    // Declared outside the handlers and captured by reference: filled while DoModal runs, read by
    // the queries after it.
    std::string leftOut;
    script.OnPage(532, [&](CPropertySheet& sheet, CPropertyPage& page) {
        auto& locations = static_cast<CPOGMaintenanceSelectLocations&>(page);
        ClickButton(page, CPOGMaintenanceSelectLocations::IDC_RETRIEVE);
        // Three are needed: one is excluded here, and the summary must still have a second row to
        // date.
        ASSERT_GE(locations.GetAssignmentsGrid()->GetRowCount(), 3u);
        // With new versions an assignment can be left out.
        EXPECT_FALSE(page.GetDlgItem(CPOGMaintenanceSelectLocations::IDC_NOTE)->IsWindowVisible());
        SelectRows(*locations.GetAssignmentsGrid(), {1});
        ASSERT_TRUE(Enabled(page, CPOGMaintenanceSelectLocations::IDC_EXCLUDE));
        // Taken from the record behind the row, because the grid's text does not carry the id the
        // saved rows are checked by.
        leftOut = std::to_string(maintenancegrid::RecordOf<stAssignment>(*locations.GetAssignmentsGrid(), 1)->lPogMasterId);
        ClickButton(page, CPOGMaintenanceSelectLocations::IDC_EXCLUDE);
        ClickButton(sheet, ID_WIZNEXT);
    });
    std::string dated;
    script.OnPage(534, [&](CPropertySheet& sheet, CPropertyPage& page) {
        CTessGridWnd& grid = *static_cast<CPOGMaintenanceSummary&>(page).GetAssignmentsGrid();
        EXPECT_GT(grid.GetColWidth(6), 0);
        // One planogram within the limit of 10: it may run now.
        EXPECT_TRUE(Enabled(page, CPOGMaintenanceSummary::IDC_RUN_NOW));
        ASSERT_GE(grid.GetRowCount(), 2u);
        // Each assignment starts out with the job's effective date, tomorrow by default.
        EXPECT_EQ(static_cast<LPCTSTR>(grid.GetValueRowCol(2, 6)), shelltest::DayText(1));
        // Unlocked for the write and locked again afterwards, as in TypeCondition.
        const BOOL lock = grid.LockReadOnly(FALSE);
        grid.SetValueRange(CGXRange(2, 6), shelltest::DayText(14).c_str());
        grid.LockReadOnly(lock);
        dated = std::to_string(maintenancegrid::RecordOf<stAssignment>(grid, 2)->lPogMasterId);
        ClickButton(sheet, ID_WIZBACK);
    });
    // Goes on without retrieving again, so the summary is filled from what the wizard has kept.
    script.OnPage(532, [](CPropertySheet& sheet, CPropertyPage&) { ClickButton(sheet, ID_WIZNEXT); });
    script.OnPage(534, [](CPropertySheet& sheet, CPropertyPage& page) {
        // Back and Next again: the typed date stays.
        CTessGridWnd& grid = *static_cast<CPOGMaintenanceSummary&>(page).GetAssignmentsGrid();
        EXPECT_EQ(static_cast<LPCTSTR>(grid.GetValueRowCol(2, 6)), shelltest::DayText(14));
        ClickButton(sheet, ID_WIZFINISH);
    });
    EXPECT_EQ(wizard.DoModal(), ID_WIZFINISH);
    const std::string job = std::to_string(wizard.GetJobID());
    // The excluded assignment is not saved at all, rather than saved with a mark.
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.pm_assignment WHERE pm_job_id = " + job + " AND pog_master_id = " + leftOut),
              "0");
    EXPECT_EQ(Query("SELECT effective_date - current_date FROM tsydata.pm_assignment WHERE pm_job_id = " + job +
                    " AND pog_master_id = " + dated),
              "14");
    // DISTINCT folds equal offsets into one, so "1" means that every other assignment kept
    // tomorrow; a date that had spread would show as "1,14".
    EXPECT_EQ(Query("SELECT string_agg(DISTINCT (effective_date - current_date)::text, ',') FROM tsydata.pm_assignment"
                    " WHERE pm_job_id = " + job + " AND pog_master_id <> " + dated),
              "1");
    EXPECT_EQ(Query("SELECT create_new_version FROM tsydata.pm_job WHERE pm_job_id = " + job), "1");
    CPreference::WriteSetting("PM_NEW_VERSION_EDITABLE", 0);
    CPreference::WriteSetting("PM_MAX_POGS_FOR_RUN_NOW", 0);
}

// A run changes the sample's planograms: a database of its own.
class MaintenanceManagerNew : public MaintenanceWizard {
protected:
    const char* DataSource() const override { return "oxel_maintenance_new"; }
};

// Starts from the manager's New button, so the view and not the test creates the wizard, runs the
// job and reports the outcome.
TEST_F(MaintenanceManagerNew, RunsAJobAtOnceAndShowsItsOutcome)
{
    CPreference::WriteSetting("PM_MAX_POGS_FOR_RUN_NOW", 10);
    // Silent mode is on only while the command opens the manager; it is off again before the
    // wizard and the closing message.
    m_app->m_bSilentMode = 1;
    m_pMain->SendMessage(WM_COMMAND, 33101);
    m_app->m_bSilentMode = 0;
    auto views = ViewsOf<CPogMaintenanceView>();
    ASSERT_FALSE(views.empty());
    CPogMaintenanceView* pView = views.back();
    ASSERT_TRUE(pView->GetCommandButton(0)->IsWindowEnabled());
    CPreference::WriteSetting("PM_NEW_VERSION_EDITABLE", 1);
    SheetScript script;
    // The last argument hands the condition fields over from inside the options page, as there is
    // no wizard object to prepare beforehand. The one before it asks for a new version, allowed by
    // the preference just written.
    ScriptToSummary(script, "Run at once", true, true);
    script.OnPage(534, [](CPropertySheet& sheet, CPropertyPage& page) {
        EXPECT_EQ(Text(page, CPOGMaintenanceSummary::IDC_RUN_NOW), "Now (limit 10 planograms)");
        ASSERT_TRUE(Enabled(page, CPOGMaintenanceSummary::IDC_RUN_NOW));
        ClickButton(page, CPOGMaintenanceSummary::IDC_RUN_NOW);
        ClickButton(sheet, ID_WIZFINISH);
    });
    {
        // The click returns only after the wizard, the run and the closing message are done, so
        // both scripts have to be ready before it.
        MessageBoxScript boxes;
        boxes.Expect("Planogram Maintenance was successful.", IDOK);
        ClickButton(*pView, 6301);
    }
    // The wizard is out of reach here, so the job is found as the highest id; SetUp emptied the
    // table, which makes it this test's job.
    const std::string job = Query("SELECT max(pm_job_id) FROM tsydata.pm_job");
    EXPECT_EQ(Query("SELECT code || ',' || status FROM tsydata.request WHERE request_id = " + job), "510,2");
    // A single entry with status 2; a second notification would make the text "2,2".
    EXPECT_EQ(Query("SELECT string_agg(status::text, ',') FROM tsydata.notify_log WHERE request_id = " + job), "2");
    // The copy was maintained: the job item points at it with its status.
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.pm_job_item WHERE pm_job_id = " + job +
                    " AND orig_lv7loc_id = 90001 AND lv7loc_id <> 90001 AND pm_status_id IN (2, 3, 4)"),
              "1");
}
