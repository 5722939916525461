// Printing grid views through the framework's print loop into PDF files read back with
// poppler's tools, and the edit commands on the clipboard.
#include "GXGridView.h"
#include "GXInit.h"
#include "afxres.h"
#include "afxwin.h"
#include "dialog/Dialog.h"
#include "print/PrintDialog.h"
#include "print/Printers.h"

#include "DialogHooks.h"
#include "PdfTools.h"
#include "QtApp.h"

#include <QComboBox>
#include <QDialog>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class CGridPrintApp : public CWinApp {
protected:
    // Print setup is the one command mapped here. A WM_COMMAND sent to the frame that neither view
    // nor frame handles is routed on to the application, so the tests can send it to the frame.
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CGridPrintApp, CWinApp)
    ON_COMMAND(ID_FILE_PRINT_SETUP, CWinApp::OnFilePrintSetup)
END_MESSAGE_MAP()

class GridPrintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::QtApp();
        GXInit();
        // The process id keeps test processes that run at the same time out of each other's output
        // folder.
        m_folder = fs::temp_directory_path() / ("oxel-gridprint-" + std::to_string(::getpid()));
        fs::create_directories(m_folder);
        afx::print::SetPdfOutputFolder(m_folder.string());
        // Frame and view come from new because the framework deletes such objects when their
        // windows are destroyed. TearDown therefore destroys the window and deletes nothing
        // itself.
        m_pFrame = new CFrameWnd;
        ASSERT_TRUE(m_pFrame->Create(nullptr, "Shelf list", WS_OVERLAPPEDWINDOW, CRect(0, 0, 500, 400)));
        m_app.m_pMainWnd = m_pFrame;
        m_pView = new CGXGridView;
        // The 10 by 10 rectangle is provisional: RecalcLayout stretches the pane with id
        // AFX_IDW_PANE_FIRST over the frame's client area.
        ASSERT_TRUE(m_pView->Create(nullptr, "Shelf list", AFX_WS_DEFAULT_VIEW, CRect(0, 0, 10, 10), m_pFrame,
                                    AFX_IDW_PANE_FIRST, nullptr));
        // Commands sent to the frame are offered to its active view first; without this the print
        // and edit commands would not reach the grid.
        m_pFrame->SetActiveView(m_pView);
        m_pFrame->RecalcLayout();
        m_pFrame->ShowWindow(SW_SHOW);
        // No document template opens this frame, so the initial update that a template would
        // trigger is sent by hand.
        m_pView->SendMessage(WM_INITIALUPDATE);
        testsupport::ProcessPendingEvents();
    }
    void TearDown() override
    {
        // Back to the scripted hooks the other tests of this process rely on.
        testsupport::InstallDialogHooks();
        // The main window is set only once the frame has been created, so a SetUp that stopped
        // earlier leaves nothing to destroy here.
        if (m_app.m_pMainWnd)
            m_app.m_pMainWnd->DestroyWindow();
        testsupport::ProcessPendingEvents();
        std::error_code ec;
        // The error_code overload reports a failed removal without throwing, so leftover files
        // cannot fail a test.
        fs::remove_all(m_folder, ec);
    }
    void ChoosePdfPrinter()
    {
        // This hook answers the setup dialog. SendMessage below returns after the command has been
        // handled, so the hook can be replaced right afterwards.
        AfxSetModalDialogHook([](CDialog* pDialog) {
            auto* pd = dynamic_cast<CPrintDialog*>(pDialog);
            ASSERT_NE(pd, nullptr);
            pd->GetQtDialog()->findChild<QComboBox*>("printer")->setCurrentText(afx::print::PdfPrinterName);
            pd->EndDialog(IDOK);
        });
        m_pFrame->SendMessage(WM_COMMAND, ID_FILE_PRINT_SETUP);
        // From here on a dialog is a test failure. It is still cancelled, so that the run goes on
        // instead of waiting for an answer.
        AfxSetModalDialogHook([](CDialog* pDialog) {
            ADD_FAILURE() << "a dialog was shown";
            pDialog->EndDialog(IDCANCEL);
        });
    }

    CGridPrintApp m_app;
    CFrameWnd* m_pFrame = nullptr;
    CGXGridView* m_pView = nullptr;
    fs::path m_folder;
};

}  // namespace

TEST_F(GridPrintTest, TwoHundredRowsPrintOnWholePagesWithTheHeaderOnEach)
{
    m_pView->SetRowCount(200);
    m_pView->SetColCount(3);
    // The closing "x" makes each text unique as a substring: "Item1" would also be found in
    // "Item10x", "Item1x" is not.
    for (ROWCOL row = 1; row <= 200; ++row)
        m_pView->SetValueRange(CGXRange(row, 1), CString(("Item" + std::to_string(row) + "x").c_str()));
    CGXProperties* properties = m_pView->GetParam()->GetProperties();
    properties->GetDataHeader().StoreStyleRowCol(1, 2, &CGXStyle().SetValue("Shelf report page $P of $N"),
                                                 gxOverride);
    ChoosePdfPrinter();
    m_pFrame->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);

    const fs::path file = m_folder / "Shelf list.pdf";
    ASSERT_TRUE(fs::exists(file));
    const int pages = testsupport::PdfPageCount(file);
    ASSERT_GE(pages, 2);

    // Every row prints once, in order, each page but the last as full as the first.
    int rowsOnFirst = 0;
    // Carries on across the pages: each page must hold as many consecutive items as were counted
    // on it. A row missing or printed twice shifts the sequence or the final total of 201.
    int next = 1;
    for (int page = 1; page <= pages; ++page) {
        std::string text = testsupport::PdfText(file, page, true);
        const std::string header = "Shelf report page " + std::to_string(page) + " of " + std::to_string(pages);
        EXPECT_EQ(testsupport::Occurrences(text, header), 1) << text;
        int rows = testsupport::Occurrences(text, "Item");
        if (page == 1) {
            rowsOnFirst = rows;
        } else if (page < pages) {
            EXPECT_EQ(rows, rowsOnFirst);
        }
        for (int i = 0; i < rows; ++i, ++next)
            EXPECT_NE(text.find("Item" + std::to_string(next) + "x"), std::string::npos) << next;
    }
    EXPECT_EQ(next, 201);
    ASSERT_GT(rowsOnFirst, 0);
    // Division rounded up: with 45 rows on the first page, (200 + 44) / 45 gives 5 pages, four
    // full ones and a last one with 20 rows.
    EXPECT_EQ(pages, (200 + rowsOnFirst - 1) / rowsOnFirst);
}

TEST_F(GridPrintTest, CopyAndPasteCommandsCarryCellsThroughTheClipboard)
{
    m_pView->SetRowCount(5);
    m_pView->SetColCount(3);
    m_pView->SetValueRange(CGXRange(1, 1), "Peg");
    m_pView->SetValueRange(CGXRange(1, 2), "12");
    m_pView->SelectRange(CGXRange(1, 1, 1, 2));
    m_pFrame->SendMessage(WM_COMMAND, ID_EDIT_COPY);

    // With no range selected, the current cell is the top left corner of the paste: the two copied
    // cells land in (4,2) and (4,3).
    m_pView->SetSelection(nullptr);
    m_pView->SetCurrentCell(4, 2);
    m_pFrame->SendMessage(WM_COMMAND, ID_EDIT_PASTE);
    EXPECT_STREQ(m_pView->GetValueRowCol(4, 2), "Peg");
    EXPECT_STREQ(m_pView->GetValueRowCol(4, 3), "12");

    m_pView->SetCurrentCell(1, 1);
    m_pFrame->SendMessage(WM_COMMAND, ID_EDIT_CUT);
    EXPECT_STREQ(m_pView->GetValueRowCol(1, 1), "");
    m_pView->SetReadOnly(TRUE);
    m_pView->SetCurrentCell(5, 1);
    m_pFrame->SendMessage(WM_COMMAND, ID_EDIT_PASTE);
    // The cell was empty before, so text here would mean that the paste got past the read-only
    // setting.
    EXPECT_STREQ(m_pView->GetValueRowCol(5, 1), "");
}
