// The kit's dialogs from its resources run as modal dialogs, and a print-support dialog prints
// its grid through the framework's print loop into a PDF read back with poppler's tools.
#include "GXGridWnd.h"
#include "GXInit.h"
#include "GXPrintSupportDialog.h"
#include "GXResourceIds.h"
#include "GXResources.h"
#include "afxres.h"
#include "afxwin.h"
#include "dialog/Dialog.h"
#include "gdi/DC.h"
#include "print/PrintDialog.h"
#include "print/PrintInfo.h"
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
#include <vector>

namespace fs = std::filesystem;

namespace {

// The setup command sent to the frame window reaches the application object through the
// framework's command routing. The framework does not map this command by itself, so the
// application's own map has to list it.
class CPrintApp : public CWinApp {
protected:
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CPrintApp, CWinApp)
    ON_COMMAND(ID_FILE_PRINT_SETUP, CWinApp::OnFilePrintSetup)
END_MESSAGE_MAP()

// A dialog that prints the grid it holds, with its title over the grid on each page; it
// notes the steps of the print loop in the order they come.
class CShelfPrintDialog : public CGXPrintSupportDialog {
public:
    // Borrows the template of the Based On dialog just to have a dialog to open. Its id is also
    // what the test's dialog script waits for.
    CShelfPrintDialog() : CGXPrintSupportDialog(GX_IDD_BASEDON) {}
    CGXGridWnd m_grid;
    std::vector<std::string> m_steps;

    BOOL OnInitDialog() override
    {
        CGXPrintSupportDialog::OnInitDialog();
        // The caption is printed on each page and also becomes the name of the PDF file that the
        // test looks for.
        SetWindowText("Facings by shelf");
        m_grid.Create(WS_VISIBLE, CRect(0, 0, 200, 100), this, 700);
        m_grid.Initialize();
        m_grid.SetRowCount(150);
        m_grid.SetColCount(2);
        m_grid.SetColWidth(1, 1, 160);
        // The closing "x" makes the texts distinct: "Shelf1" alone would also be found in
        // "Shelf10" or "Shelf150". The 150 rows are meant to need more than one page.
        for (ROWCOL row = 1; row <= 150; ++row)
            m_grid.SetValueRange(CGXRange(row, 1), CString(("Shelf" + std::to_string(row) + "x").c_str()));
        return TRUE;
    }
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override
    {
        m_steps.push_back("prepare");
        // The number of pages is not known before the grid is laid out on the printer, so the
        // limit is set very high and the loop has to end by other means than the page count.
        pInfo->SetMaxPage(0xFFFF);
        return CGXPrintSupportDialog::OnPreparePrinting(pInfo);
    }
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override
    {
        m_steps.push_back("begin");
        m_grid.OnGridBeginPrinting(pDC, pInfo);
    }
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) override
    {
        // Repeated calls in a row are noted once, so the order of steps does not depend on how
        // often this one is called. back() needs an entry in the list, and OnPreparePrinting has
        // put the first one there.
        if (m_steps.back() != "preparedc")
            m_steps.push_back("preparedc");
        CGXPrintSupportDialog::OnPrepareDC(pDC, pInfo);
    }
    // The grid prints into m_rectDraw, so the title is drawn first and the rectangle is shrunk
    // before the grid gets it.
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override
    {
        m_steps.push_back("print");
        CString title;
        GetWindowText(title);
        TEXTMETRIC tm{};
        pDC->GetTextMetrics(&tm);
        // A copy of the full page rectangle, so the title is centred on the page while the
        // original is cut down for the grid.
        CRect page = pInfo->m_rectDraw;
        pDC->DrawText(title, page, DT_CENTER | DT_TOP | DT_SINGLELINE);
        // Leaves two text lines at the top and four at the bottom: with a text height of 50, the
        // top moves down by 100 and the bottom up by 200.
        pInfo->m_rectDraw.top += 2 * tm.tmHeight;
        pInfo->m_rectDraw.bottom -= 4 * tm.tmHeight;
        m_grid.OnGridPrint(pDC, pInfo);
    }
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override
    {
        m_steps.push_back("end");
        m_grid.OnGridEndPrinting(pDC, pInfo);
    }
};

class GridDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::QtApp();
        GXInit();
    }
};

}  // namespace

TEST_F(GridDialogsTest, KitDialogsOpenFromTheirTemplatesWithTheirCaptions)
{
    struct Case {
        UINT id;
        const char* caption;
    } cases[] = {{GX_IDD_STYLES, "Styles"},
                 {GX_IDD_FONT, "Font"},
                 {GX_IDD_COLOR, "Color"},
                 {GX_IDD_BORDERS, "Borders"},
                 {GX_IDD_DISPLAYSETTINGS, "Display Settings"},
                 {GX_IDD_PAGESETUP, "Page Setup"},
                 {GX_IDD_HEADERFOOTER, "Header / Footer"},
                 {GX_IDD_ALIGN, "Align"},
                 {GX_IDD_CONTROL, "Control"},
                 {GX_IDD_BASEDON, "Based On"},
                 {GX_IDD_USER, "User"},
                 {GX_IDD_MERGECELLS, "Merge Cells"},
                 {GX_IDD_FLOATCELLS, "Floating Cells"},
                 {GX_IDD_FORMAT, "Format"}};
    for (const Case& c : cases) {
        CString caption;
        testsupport::DialogScript script;
        // DoModal blocks until the dialog ends, so the handler is installed beforehand. It reads
        // the caption while the window still exists and then presses OK, which gives the IDOK
        // checked below.
        script.OnDialog(c.id, [&](CDialog& dialog) {
            dialog.GetWindowText(caption);
            testsupport::ClickButton(dialog, IDOK);
        });
        // A plain CDialog is enough, as the test is about the templates and not about the classes
        // that use them.
        CDialog dialog(c.id);
        EXPECT_EQ(dialog.DoModal(), IDOK) << c.id;
        EXPECT_STREQ(caption, c.caption);
    }
}

// The same ids are looked up twice, through the kit's own loader and through the framework's. The
// second shows that the kit's strings can be found along the framework's resource chain.
TEST_F(GridDialogsTest, KitTextsComeFromItsStringTable)
{
    struct Case {
        UINT id;
        const char* text;
    } cases[] = {{GX_IDS_CTRL_STATIC, "Static Text"},
                 {GX_IDS_CTRL_DATETIME, "Date Time Control with popup calendar"},
                 {GX_IDS_UA_TOOLTIPTEXT, "Tooltip-Text"},
                 {GX_IDS_UA_DATEMIN, "DateTime: Minimum allowed date"},
                 {GX_IDS_UA_DATEVALIDMODE, "DateTime: Validation mode"},
                 {GX_IDS_STYLE_STANDARD, "Standard"},
                 {GX_IDS_WARN_NOTADATE, "Please enter a valid date."},
                 {20053, ""}};
    for (const Case& c : cases) {
        EXPECT_STREQ(GXLoadString(c.id), c.text) << c.id;
        char text[256] = {};
        AfxLoadString(c.id, text, sizeof text);
        // The id with an empty text is checked through the kit's loader only.
        if (c.text[0] != '\0') {
            EXPECT_STREQ(text, c.text) << "along the resource chain: " << c.id;
        }
    }
}

// The printer is chosen through the setup dialog first, then the dialog prints directly. The
// recorded steps and the text of the PDF are checked after the windows are closed.
TEST_F(GridDialogsTest, PrintSupportDialogPrintsItsGridPageByPageUnderItsTitle)
{
    // The process id in the name keeps test runs at the same time out of each other's folder.
    fs::path folder = fs::temp_directory_path() / ("oxel-gridprintdlg-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    afx::print::SetPdfOutputFolder(folder.string());
    CPrintApp app;
    // A frame window deletes itself when its window is destroyed, so it is made with new and ended
    // with DestroyWindow, not delete.
    CFrameWnd* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, "Assortment", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300)));
    app.m_pMainWnd = frame;

    {
        testsupport::DialogScript script;
        script.OnDialog(0, [](CDialog& dialog) {
            auto* pd = dynamic_cast<CPrintDialog*>(&dialog);
            ASSERT_NE(pd, nullptr);
            pd->GetQtDialog()->findChild<QComboBox*>("printer")->setCurrentText(afx::print::PdfPrinterName);
            pd->EndDialog(IDOK);
        });
        // SendMessage returns after the setup dialog has closed, so the PDF printer is chosen
        // before the print dialog below is opened.
        frame->SendMessage(WM_COMMAND, ID_FILE_PRINT_SETUP);
    }
    CShelfPrintDialog dialog;
    std::vector<std::string> steps;
    {
        testsupport::DialogScript script;
        script.OnDialog(GX_IDD_BASEDON, [&](CDialog& d) {
            // The command is handled before SendMessage returns, so the steps copied on the next
            // line cover the whole print job.
            d.SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
            steps = dialog.m_steps;
            testsupport::ClickButton(d, IDCANCEL);
        });
        dialog.DoModal();
    }
    // Destroyed before the checks, since a failing ASSERT returns from the test at once.
    frame->DestroyWindow();

    const fs::path file = folder / "Facings by shelf.pdf";
    ASSERT_TRUE(fs::exists(file));
    int pages = testsupport::PdfPageCount(file);
    EXPECT_GE(pages, 2);
    std::string all;
    for (int page = 1; page <= pages; ++page) {
        // Pages count from 1. The title has to be on each of them, while the grid's rows are
        // searched in the joined text because the page breaks depend on the layout.
        std::string text = testsupport::PdfText(file, page, true);
        EXPECT_NE(text.find("Facings by shelf"), std::string::npos) << page;
        all += text;
    }
    EXPECT_NE(all.find("Shelf1x"), std::string::npos);
    // Finding the last row as well as the first shows that printing went on to the end of the
    // grid.
    EXPECT_NE(all.find("Shelf150x"), std::string::npos);
    // Guards the fixed indexes below. The order is checked for the start of the job and for its
    // last step, as the middle depends on the number of pages.
    ASSERT_GE(steps.size(), 4u);
    EXPECT_EQ(steps.front(), "prepare");
    EXPECT_EQ(steps[1], "begin");
    EXPECT_EQ(steps[2], "preparedc");
    EXPECT_EQ(steps[3], "print");
    EXPECT_EQ(steps.back(), "end");
    // With an error code, remove_all reports a failed cleanup there and does not throw, so it
    // cannot fail the test.
    std::error_code ec;
    fs::remove_all(folder, ec);
}
