// The planogram mode page and the instance name dialog in a real wizard on a real database:
// typing a name enables Next, the mode chooses the pages behind the page and switching it
// discards the choices made for the other mode; the dialog keeps asking while the name is
// taken.
#include "PlanogramModePage.h"

#include "ModelingWizardSheet.h"

#include "AppOptions.h"
#include "Preference.h"

#include "afxres.h"
#include "resources/Resource.h"
#include "win32/VirtualKeys.h"
#include "win32/Module.h"

#include "DialogHooks.h"
#include "QtApp.h"
#include "SchemaFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Stand-ins for the pages of the two modes, made from templates of the program's.
constexpr UINT kFirstSpecificPage = 489;
constexpr UINT kFirstIndependentPage = 490;
// Shared by every page after the first of either mode. No script names it, so these pages need no
// id of their own.
constexpr UINT kOtherPage = 491;

// Each test gets a new sheet in New mode with the mode page in front. Three pages are registered
// for the location-specific mode and five for the independent one, so the two sets differ in
// length as well as in content.
class PlanogramModePageTest : public SchemaFixture {
protected:
    static void SetUpTestSuite()
    {
        testsupport::QtApp();
        s_resources = GetModuleHandle("oxel.DLL");
        AfxAddResourceModule(s_resources, s_resources);
        // The doubled quote is SQL's way to store O'Brien Run. Together the rows give one taken
        // name for each mode.
        OpenDatabase("INSERT INTO tsydata.automod_instance (mod_instance_id, tsy_user_id, mod_inst_type_id,"
                     " mod_instance_name) VALUES (1, 2, 0, 'Cereal Model Run'), (2, 2, 1, 'O''Brien Run')");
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
        m_sheet = std::make_unique<CModelingWizardSheet>(s_db.get(), "Modeling");
        m_sheet->SetModelingWizardMode(WizardMode_New);
        // Only the mode page is added here. The pages of the modes are merely registered in the
        // sheet's arrays below, and the sheet itself puts one set behind the mode page.
        m_sheet->AddPage(&m_modePage);
        for (int i = 0; i < 3; ++i)
            m_specific.push_back(std::make_unique<CPropertyPage>(i == 0 ? kFirstSpecificPage : kOtherPage));
        for (int i = 0; i < 5; ++i)
            m_independent.push_back(std::make_unique<CPropertyPage>(i == 0 ? kFirstIndependentPage : kOtherPage));
        // The sheet's arrays hold plain pointers; the fixture's vectors own the pages.
        for (auto& page : m_specific)
            m_sheet->m_arrLocSpecificPages.push_back(page.get());
        for (auto& page : m_independent)
            m_sheet->m_arrLocIndependentPages.push_back(page.get());
    }
    void TearDown() override
    {
        // The sheet must go first. Members are destroyed in reverse order of declaration, so
        // without this the pages would be destroyed while the sheet still pointed to them, and the
        // sheet would outlive the preferences.
        m_sheet.reset();
        CPreference::Cleanup();
        CAppOptions::SetUser(0);
    }

    // Reads the live window, so it means something only inside a script, while the sheet is shown.
    bool Enabled(int id) const { return ::IsWindowEnabled(::GetDlgItem(m_sheet->m_hWnd, id)) != FALSE; }
    // Pages after the mode page, as stand-in template ids.
    std::vector<CPropertyPage*> PagesBehind() const
    {
        std::vector<CPropertyPage*> pages;
        // Starts at 1 because index 0 is the mode page. The page pointers are returned in sheet
        // order and can be compared directly with the sheet's arrays.
        for (int i = 1; i < m_sheet->GetPageCount(); ++i)
            pages.push_back(m_sheet->GetPage(i));
        return pages;
    }
    // A choice of each kind, made as if by the later pages.
    void SomeChoices()
    {
        // Empty entries are enough, since the tests only look at whether the lists keep them.
        m_sheet->m_lstSelMerchLoc.push_back(std::make_unique<stSelMerchLoc>());
        m_sheet->m_lstMastAsst.push_back(std::make_unique<stMastAsstData>());
        m_sheet->m_vecSections.push_back(SectionInstance{});
    }

    std::unique_ptr<CModelingWizardSheet> m_sheet;
    CSelectPlanogramModePage m_modePage;
    std::vector<std::unique_ptr<CPropertyPage>> m_specific;
    std::vector<std::unique_ptr<CPropertyPage>> m_independent;
    static inline HINSTANCE s_resources = nullptr;
};


}  // namespace

TEST_F(PlanogramModePageTest, TheFirstCharacterEnablesNextAndABlankNameDoesNot)
{
    // Each step is recorded under a label and the whole sequence is compared at the end, so a
    // failure shows every state at once.
    std::vector<std::pair<std::string, bool>> seen;
    testsupport::SheetScript script;
    script.OnPage(CSelectPlanogramModePage::IDD, [&](CPropertySheet& sheet, CPropertyPage& page) {
        seen.emplace_back("shown", Enabled(ID_WIZNEXT));
        // Back is switched on by hand so that the next step can show typing switches it off again,
        // there being no page before this one.
        m_sheet->EnableBackButton(1);
        testsupport::TypeText(page, 587, "R");
        seen.emplace_back("R", Enabled(ID_WIZNEXT) && !Enabled(ID_WIZBACK));
        testsupport::PressKey(VK_BACK);
        seen.emplace_back("deleted", Enabled(ID_WIZNEXT));
        testsupport::TypeText(page, 587, "   ");
        seen.emplace_back("blanks", Enabled(ID_WIZNEXT));
        // Blanks around a name do not count against it; only a name made up of nothing else leaves
        // Next disabled.
        testsupport::TypeText(page, 587, "  Run  ");
        seen.emplace_back("Run", Enabled(ID_WIZNEXT));
        sheet.EndDialog(IDCANCEL);
    });
    m_sheet->DoModal();
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, bool>>{
                        {"shown", false}, {"R", true}, {"deleted", false}, {"blanks", false}, {"Run", true}}));
    EXPECT_TRUE(m_sheet->m_pInstanceHeader->strName.IsEmpty()) << "the header changes only on Next";
}

TEST_F(PlanogramModePageTest, NextWithTheModeUnchangedKeepsThePagesAndEveryChoice)
{
    // The choices have to exist before the wizard runs, so that Next has something it could
    // wrongly discard.
    SomeChoices();
    std::vector<CPropertyPage*> behind;
    testsupport::SheetScript script;
    script.OnPage(CSelectPlanogramModePage::IDD, [&](CPropertySheet& sheet, CPropertyPage& page) {
        // Taken before Next is pressed; the same list is read again after the run to show that
        // Next left the pages alone.
        behind = PagesBehind();
        testsupport::TypeText(page, 587, "  Spring Run ");
        testsupport::ClickButton(sheet, ID_WIZNEXT);
    });
    script.OnPage(kFirstSpecificPage, [&](CPropertySheet& sheet, CPropertyPage&) {
        EXPECT_TRUE(Enabled(ID_WIZBACK));
        sheet.EndDialog(IDCANCEL);
    });
    m_sheet->DoModal();
    EXPECT_EQ(behind, m_sheet->m_arrLocSpecificPages) << "the default mode's pages stand behind from the start";
    EXPECT_EQ(PagesBehind(), m_sheet->m_arrLocSpecificPages);
    // The blanks typed around the name are gone: Next stores the trimmed text.
    EXPECT_EQ(testsupport::Str(m_sheet->m_pInstanceHeader->strName), "Spring Run");
    EXPECT_EQ(m_sheet->m_pInstanceHeader->nType, kLocationSpecific);
    EXPECT_EQ(*m_sheet->m_pnNavigateForward, 1);
    EXPECT_EQ(m_sheet->GetUserChangedModelingMode(), 0);
    EXPECT_EQ(m_sheet->m_lstSelMerchLoc.size(), 1u);
    EXPECT_EQ(m_sheet->m_lstMastAsst.size(), 1u);
    EXPECT_EQ(m_sheet->m_vecSections.size(), 1u);
}

TEST_F(PlanogramModePageTest, SwitchingTheModeReplacesThePagesAndDiscardsTheChoices)
{
    SomeChoices();
    bool backShowsStored = false;
    testsupport::SheetScript script;
    script.OnPage(CSelectPlanogramModePage::IDD, [&](CPropertySheet& sheet, CPropertyPage& page) {
        testsupport::TypeText(page, 587, "Independent");
        // Chooses the location-independent mode, whose button is then found checked when the page
        // comes back.
        testsupport::ClickButton(page, 589);
        testsupport::ClickButton(sheet, ID_WIZNEXT);
    });
    script.OnPage(kFirstIndependentPage, [&](CPropertySheet& sheet, CPropertyPage&) {
        // Read on the page after Next, because the switch is carried out when the mode page is
        // left.
        EXPECT_EQ(m_sheet->GetUserChangedModelingMode(), 1);
        testsupport::ClickButton(sheet, ID_WIZBACK);
    });
    // A second script for the same page, for the visit that Back brings about.
    script.OnPage(CSelectPlanogramModePage::IDD, [&](CPropertySheet& sheet, CPropertyPage& page) {
        CString name;
        page.GetDlgItem(587)->GetWindowText(name);
        backShowsStored = testsupport::Str(name) == "Independent" && page.IsDlgButtonChecked(589) && !Enabled(ID_WIZBACK);
        sheet.EndDialog(IDCANCEL);
    });
    m_sheet->DoModal();
    EXPECT_TRUE(backShowsStored) << "Back shows the stored name and mode";
    // Going back does not undo the switch: the five independent pages stay in place of the three
    // specific ones.
    EXPECT_EQ(PagesBehind(), m_sheet->m_arrLocIndependentPages);
    EXPECT_EQ(m_sheet->m_pInstanceHeader->nType, kLocationIndependent);
    EXPECT_TRUE(m_sheet->m_lstSelMerchLoc.empty());
    EXPECT_TRUE(m_sheet->m_lstMastAsst.empty());
    EXPECT_TRUE(m_sheet->m_vecSections.empty());
}

TEST_F(PlanogramModePageTest, TheNameDialogStaysOpenWhileTheNameIsTaken)
{
    struct Case {
        std::string typed;
        bool taken;
    };
    // The quote in O'Brien Run checks that a typed name may contain one and still be found. The
    // third name is not stored, with or without its blanks.
    for (const Case& c : std::vector<Case>{{"Cereal Model Run", true}, {"O'Brien Run", true}, {"  Fresh Run ", false}}) {
        // The dialog writes its result into this variable, so the variable has to outlive it. It
        // starts as a taken name, which makes an unchanged value after Cancel easy to tell from an
        // accepted one.
        CString name = "Cereal Model Run";
        CAddInstanceName dialog(name, s_db.get());
        bool okAtFirst = true, okForBlanks = true, stayedOpen = false;
        testsupport::MessageBoxScript boxes;
        // The box is expected only for a taken name; the free one has to be accepted without a
        // message.
        if (c.taken)
            boxes.Expect("Instance Name Already Exists", IDOK);
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(CAddInstanceName::IDD, [&](CDialog& shown) {
            okAtFirst = ::IsWindowEnabled(::GetDlgItem(shown.m_hWnd, IDOK)) != FALSE;
            testsupport::TypeText(shown, 780, "   ");
            okForBlanks = ::IsWindowEnabled(::GetDlgItem(shown.m_hWnd, IDOK)) != FALSE;
            testsupport::TypeText(shown, 780, c.typed);
            testsupport::ClickButton(shown, IDOK);
            // ContinueModal turns false once the dialog has been told to end, so right after the
            // click on OK it tells whether the name was refused.
            stayedOpen = shown.ContinueModal() != FALSE;
            // A refused name leaves the dialog running, and it has to be cancelled here for
            // DoModal to return.
            if (stayedOpen)
                testsupport::ClickButton(shown, IDCANCEL);
        });
        const INT_PTR result = dialog.DoModal();
        EXPECT_FALSE(okAtFirst) << c.typed;
        EXPECT_FALSE(okForBlanks) << c.typed;
        EXPECT_EQ(stayedOpen, c.taken) << c.typed;
        EXPECT_EQ(result, c.taken ? IDCANCEL : IDOK) << c.typed;
        // Cancel leaves the caller's text as it was, while OK stores the trimmed name: "  Fresh
        // Run " comes back as "Fresh Run".
        EXPECT_EQ(testsupport::Str(name), c.taken ? "Cereal Model Run" : "Fresh Run") << c.typed;
    }
}
