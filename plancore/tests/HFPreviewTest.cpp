// The header/footer print preview of a layout view of the global document on a real database
// under the offscreen platform: "&Print..." has the focus, a set chosen through the
// header/footer manager is printed once and then the type's default again, closing the
// preview (also by closing its frame) drops the choice and keeps the frame.
#include "MDILayoutWnd.h"
#include "shell/MainFrame.h"
#include "shell/RivletApp.h"

#include "viewcfg/HFPreviewView.h"

#include "OverlaySet.h"

#include "Layout.h"

#include "DialogHooks.h"
#include "QtApp.h"
#include "SchemaDatabase.h"
#include "WindowPictures.h"
#include "helpers/GlobalViews.h"

#include "afxdlgs.h"
#include "afxext.h"
#include "afxres.h"
#include "dialog/CommonDialogIds.h"
#include "print/Printers.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr unsigned kHFPreviewPrintDialog = 438;
constexpr UINT kPrintButton = 823;
constexpr UINT kChooseSet = 33188;

// The database is made once for the suite and shared by its tests, while the application, the
// loaded layout and the output folder are new for each test. The tests therefore choose sets but
// store nothing: a stored change would be seen by the tests that run later.
class HFPreview : public shelltest::GlobalViewsTest<> {
protected:
    static void SetUpTestSuite()
    {
        s_database = std::make_unique<testsupport::PgTestDatabase>(testsupport::PgServer::FromEnvironment(),
                                                                   testsupport::SchemaTemplate());
        // The lv7loc row 9401 refers to lv7mast row 1, so the master row goes in first. Both sets
        // have type 78 and the same owner values and differ in name and default_flag, which lets
        // the tests tell the default from a chosen set by its name alone.
        s_database->Execute("INSERT INTO tsydata.lv7mast (lv7mast_id) VALUES (1);"
                            "INSERT INTO tsydata.lv7loc (lv7loc_id, lv7mast_id, lv7loc_userid, version_id, record_type) "
                            "VALUES (9401, 1, 'POG-HF', 1, 'M');"
                            "INSERT INTO tsyapp.cfg_sets (cfg_set_name, cfgmgr_type, owner_scope, owner_id, default_flag) "
                            "VALUES ('Default pages', 78, 3, 0, 1), ('Promo pages', 78, 3, 0, 0)");
    }
    // Without the reset the static pointer would keep the database until the destructors of static
    // objects run at process exit.
    static void TearDownTestSuite() { s_database.reset(); }

    void SetUp() override
    {
        OpenApp(*s_database, "oxel_hfpreview", "planner pw 1 1 dsn u p");
        // The process id keeps parallel runs apart. PdfCount() counts what lies in this folder, so
        // a folder left by an earlier run with the same id is removed before the new one is made.
        m_folder = fs::temp_directory_path() / ("oxel-hfpreview-" + std::to_string(::getpid()));
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        afx::print::SetPdfOutputFolder(m_folder.string());
        m_pLayout = m_app->LoadPlanogramAuto(9401, 0, TSWA_LAYOUT);
        // A fatal failure here ends SetUp() before the next line uses the pointer. GoogleTest then
        // skips the test body but still calls TearDown().
        ASSERT_NE(m_pLayout, nullptr);
        m_pFrame = m_pLayout->GetParentFrame();
    }
    void TearDown() override
    {
        CloseApp();
        std::error_code ec;
        // The overload with an error code reports a failed removal in ec instead of throwing out
        // of TearDown().
        fs::remove_all(m_folder, ec);
    }

    CHFPreviewView* OpenPreview()
    {
        // The state is on the heap because DoPrintPreview() returns while the preview is still
        // open and goes on using it. When the call fails, the state still belongs to the caller
        // and is deleted here.
        auto* pState = new CPrintPreviewState;
        if (!m_pLayout->DoPrintPreview(517, m_pLayout, RUNTIME_CLASS(CHFPreviewView), pState)) {
            delete pState;
            return nullptr;
        }
        testsupport::ProcessPendingEvents();
        // The result is null both when the preview failed to open and when another kind of view is
        // active, so callers assert on it before use.
        return dynamic_cast<CHFPreviewView*>(m_pFrame->GetActiveView());
    }
    // Chooses the set of the name on the header/footer manager's page, from the preview.
    static void ChooseSet(CHFPreviewView& preview, const char* name)
    {
        testsupport::SheetScript script;
        // The handler is registered before the command is sent, since the sheet opens and is
        // answered while SendMessage() below is still running. It captures by reference, so the
        // script and the name must live until then.
        script.OnPage(272, [&](CPropertySheet& sheet, CPropertyPage& page) {
            auto& sets = *static_cast<CListBox*>(page.GetDlgItem(261));
            for (int i = 0; i < sets.GetCount(); ++i) {
                CString row;
                sets.GetText(i, row);
                // A row holds more than the set's name, hence the search for a part of the text
                // instead of a comparison of the whole.
                if (row.Find(name) >= 0)
                    sets.SetCurSel(i);
            }
            // SetCurSel() sends no notification, so the page is told of the new selection by hand
            // before OK is clicked.
            page.SendMessage(WM_COMMAND, MAKEWPARAM(261, LBN_SELCHANGE), reinterpret_cast<LPARAM>(sets.m_hWnd));
            testsupport::ClickButton(sheet, IDOK);
        });
        preview.SendMessage(WM_COMMAND, kChooseSet);
    }
    static void PrintToPdf(CDialog& dialog)
    {
        // A start index of -1 searches the whole list. A printer that isn't found gives CB_ERR,
        // which is -1 and fails the check below.
        const int pdf = static_cast<int>(dialog.SendDlgItemMessage(
            cmb4, CB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(afx::print::PdfPrinterName)));
        ASSERT_GE(pdf, 0);
        testsupport::ChooseEntry(dialog, cmb4, pdf);
        testsupport::ClickButton(dialog, IDOK);
    }
    // A null set gets a readable name, so a failed comparison prints "(none)" instead of crashing
    // the test.
    static std::string NameOf(const COverlaySet* pSet) { return pSet ? pSet->GetName().GetString() : "(none)"; }
    size_t PdfCount() const
    {
        size_t count = 0;
        for (const auto& entry : fs::directory_iterator(m_folder))
            count += entry.path().extension() == ".pdf";
        return count;
    }

    CLayout* m_pLayout = nullptr;
    CFrameWnd* m_pFrame = nullptr;
    fs::path m_folder;
    static inline std::unique_ptr<testsupport::PgTestDatabase> s_database;
};

}  // namespace

TEST_F(HFPreview, TheChosenSetIsPrintedOnceFromThePreviewAndThenTheDefaultAgain)
{
    CHFPreviewView* pPreview = OpenPreview();
    ASSERT_NE(pPreview, nullptr);
    ASSERT_NE(pPreview->m_pToolBar, nullptr);
    EXPECT_EQ(CWnd::GetFocus(), pPreview->m_pToolBar->GetDlgItem(kPrintButton)) << "Print has the focus";
    EXPECT_EQ(NameOf(m_pLayout->GetPrintHFSet()), "Default pages") << "the preview began with the default";
    // The toolbar normally gets this message when the message loop is idle. Sending it directly
    // brings the button states up to date before they are checked.
    pPreview->m_pToolBar->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_TRUE(pPreview->m_pToolBar->GetDlgItem(kChooseSet)->IsWindowEnabled()) << "a layout that may merge sets";
    EXPECT_TRUE(m_pLayout->CanMergeOverlayWithHF());

    ChooseSet(*pPreview, "Promo pages");
    EXPECT_EQ(NameOf(m_pLayout->GetNonDefaultHFSet()), "Promo pages");
    EXPECT_EQ(m_pLayout->IsUsingNonDefaultHFSet(), 1);
    EXPECT_EQ(NameOf(m_pLayout->GetPrintHFSet()), "Promo pages") << "the preview began again with it";
    EXPECT_EQ(m_pLayout->GetDontRescaleLogFont(), 0);
    testsupport::SaveScreenshot(*m_pFrame, "header-footer-preview");

    testsupport::DialogScript dialogs;
    dialogs.OnDialog(kHFPreviewPrintDialog, PrintToPdf);
    pPreview->SendMessage(WM_COMMAND, kPrintButton);
    testsupport::ProcessPendingEvents();
    EXPECT_EQ(PdfCount(), 1u);
    EXPECT_EQ(NameOf(m_pLayout->GetPrintHFSet()), "Promo pages") << "the printout used the chosen set";
    // The two getters answer different questions after the printout: GetPrintHFSet() still names
    // the set last used, while the pending choice is already gone.
    EXPECT_EQ(m_pLayout->GetNonDefaultHFSet(), nullptr);
    EXPECT_EQ(m_pLayout->IsUsingNonDefaultHFSet(), 0);
    EXPECT_EQ(m_pFrame->GetActiveView(), m_pLayout);

    // This printout starts from the layout itself with no choice pending, so GetPrintHFSet() must
    // change back from "Promo pages".
    dialogs.OnDialog(kHFPreviewPrintDialog, PrintToPdf);
    m_pLayout->SendMessage(WM_COMMAND, ID_FILE_PRINT);
    testsupport::ProcessPendingEvents();
    EXPECT_EQ(NameOf(m_pLayout->GetPrintHFSet()), "Default pages") << "the next printout";
}

TEST_F(HFPreview, ClosingThePreviewOrItsFrameDropsTheChosenSetAndKeepsTheFrame)
{
    // The second pass also shows that a preview can be opened again on the same layout after the
    // first was closed.
    for (bool byFrame : {false, true}) {
        CHFPreviewView* pPreview = OpenPreview();
        ASSERT_NE(pPreview, nullptr);
        ChooseSet(*pPreview, "Promo pages");
        ASSERT_EQ(m_pLayout->IsUsingNonDefaultHFSet(), 1);
        if (byFrame)
            m_pFrame->SendMessage(WM_CLOSE);
        else
            pPreview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE);
        testsupport::ProcessPendingEvents();
        EXPECT_EQ(m_pLayout->GetNonDefaultHFSet(), nullptr) << byFrame;
        EXPECT_EQ(m_pLayout->IsUsingNonDefaultHFSet(), 0) << byFrame;
        ASSERT_EQ(Frames().size(), 1u) << byFrame;
        EXPECT_EQ(m_pFrame->GetActiveView(), m_pLayout) << byFrame;
        EXPECT_TRUE(m_pLayout->IsWindowVisible()) << byFrame;
    }
    // Without a preview the frame closes.
    m_pFrame->SendMessage(WM_CLOSE);
    testsupport::ProcessPendingEvents();
    // The frame object deletes itself when its window is destroyed, so the list of frames is asked
    // and m_pFrame is not touched again.
    EXPECT_TRUE(Frames().empty());
}

TEST_F(HFPreview, CancellingTheManagerLeavesThePreviewAsItWas)
{
    CHFPreviewView* pPreview = OpenPreview();
    ASSERT_NE(pPreview, nullptr);
    testsupport::SheetScript script;
    script.OnPage(272, [&](CPropertySheet& sheet, CPropertyPage&) { testsupport::ClickButton(sheet, IDCANCEL); });
    pPreview->SendMessage(WM_COMMAND, kChooseSet);
    EXPECT_EQ(m_pLayout->GetNonDefaultHFSet(), nullptr);
    EXPECT_EQ(NameOf(m_pLayout->GetPrintHFSet()), "Default pages");
    // The cancelled manager leaves the preview open, so it is closed here before TearDown() closes
    // the application.
    pPreview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE);
}
