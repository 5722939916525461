// Printing a view through the print loop into PDF files read back with poppler's tools, the
// print and print set-up dialogs driven as a person would, and the print preview.
#include "afxwin.h"
#include "afxres.h"
#include "bars/DialogBar.h"
#include "dialog/CommonDialogIds.h"
#include "dialog/Dialog.h"
#include "print/PreviewView.h"
#include "print/PrintDialog.h"
#include "dialog/FileDialog.h"
#include "print/PageSetupDialog.h"
#include "print/PrintInfo.h"
#include "print/Printers.h"
#include "resources/commondialogs.h"
#include "window/WindowRecord.h"

#include "DialogHooks.h"
#include "PdfTools.h"
#include "QtApp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QStandardPaths>
#include <QDir>
#include <QDoubleSpinBox>
#include <QDialog>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QRadioButton>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Two pages: a black one-inch square one inch from the printable area's corner, and the
// page's number below it.
class CTwoPageView : public CView {
public:
    // Begin and end must pair up once for a whole job, not once for each page. A preview counts as
    // a job too, so opening and closing one leaves both at 1.
    int m_nBegins = 0;
    int m_nEnds = 0;

    BOOL OnPreparePrinting(CPrintInfo* pInfo) override
    {
        // The last page is set before DoPreparePrinting so that the dialog already knows the
        // range. It is also what stops the print loop after page 2.
        pInfo->SetMaxPage(2);
        return DoPreparePrinting(pInfo);
    }
    void OnBeginPrinting(CDC*, CPrintInfo*) override { ++m_nBegins; }
    void OnEndPrinting(CDC*, CPrintInfo*) override { ++m_nEnds; }
    std::function<void(UINT)> m_onPrint;   // called as each page prints
    std::vector<UINT> m_printed;

    std::function<void(CDC*)> m_drawPage;  // draws the pages instead, when set

    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override
    {
        // Recorded before the hooks run, so a page during which the job is cancelled still counts:
        // cancelling in page 1 leaves {1}.
        m_printed.push_back(pInfo->m_nCurPage);
        if (m_onPrint)
            m_onPrint(pInfo->m_nCurPage);
        if (m_drawPage) {
            m_drawPage(pDC);
            return;
        }
        // In hundredths of an inch with y pointing up, the square spans one to two inches right
        // and down, and the text sits four inches down. The tests that measure the square rely on
        // that gap.
        pDC->SetMapMode(MM_LOENGLISH);
        CBrush black(RGB(0, 0, 0));
        CBrush* old = pDC->SelectObject(&black);
        pDC->Rectangle(100, -100, 200, -200);
        // The old brush goes back before the local one is destroyed at the end of the function,
        // since a brush should not be deleted while a DC has it selected.
        pDC->SelectObject(old);
        CString text;
        text.Format("Page %u of the plan", pInfo->m_nCurPage);
        pDC->TextOut(100, -400, text);
    }
    // CView requires this override. OnPrint draws the pages itself and never comes here, so the
    // view stays empty on screen while its printouts do not.
    void OnDraw(CDC*) override {}

    // What the view saw when its preview ended, before the frame was given back.
    struct PreviewEnd {
        // Each default is the opposite of what the preview-end test expects, so a value that was
        // never filled in would fail there.
        bool printing = false;
        bool preview = false;
        UINT maxPage = 0;
        bool previewShown = false;
        bool ownShown = true;
    };
    std::vector<PreviewEnd> m_previewEnds;
    void OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT point, CPreviewView* pView) override
    {
        // Taken before the base call, which gives the frame back to this view and would change
        // both visibility answers. A null argument is recorded as false or 0, so it fails an
        // expectation instead of crashing here.
        m_previewEnds.push_back({pDC && pDC->IsPrinting(), pInfo && pInfo->m_bPreview,
                                 pInfo ? pInfo->GetMaxPage() : 0, pView && pView->IsWindowVisible(),
                                 IsWindowVisible() != FALSE});
        CView::OnEndPrintPreview(pDC, pInfo, point, pView);
    }

protected:
    DECLARE_MESSAGE_MAP()
};

// Both print commands lead to the same handler, which has to tell them apart by the command: the
// direct one must print without showing a dialog.
BEGIN_MESSAGE_MAP(CTwoPageView, CView)
    ON_COMMAND(ID_FILE_PRINT, CView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_DIRECT, CView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, CView::OnFilePrintPreview)
END_MESSAGE_MAP()

class CPrintApp : public CWinApp {
protected:
    DECLARE_MESSAGE_MAP()
};

// Print set-up belongs to the application. The command is still sent to the frame and gets here
// through the frame's command routing.
BEGIN_MESSAGE_MAP(CPrintApp, CWinApp)
    ON_COMMAND(ID_FILE_PRINT_SETUP, CWinApp::OnFilePrintSetup)
END_MESSAGE_MAP()

template <typename T>
T* Child(QDialog* dialog, const char* name)
{
    // A null dialog or an unknown object name records a failure with that name and still returns
    // null, because EXPECT does not stop the caller.
    T* widget = dialog ? dialog->findChild<T*>(QString::fromLatin1(name)) : nullptr;
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

class PrintTest : public ::testing::Test {
protected:
    // Builds a frame titled "Plan" with the two-page view in it. The title matters: it becomes the
    // document's name and so the name of the PDF file.
    void SetUp() override
    {
        testsupport::QtApp();
        m_folder = fs::temp_directory_path() / ("oxel-print-" + std::to_string(::getpid()));
        fs::create_directories(m_folder);
        // With a folder set, the PDF printer writes there without asking for a file. The test of
        // its file dialog clears this setting first.
        afx::print::SetPdfOutputFolder(m_folder.string());
        // Frame and view are created with new and never deleted here, because MFC frames and views
        // delete themselves when their windows are destroyed.
        m_pFrame = new CFrameWnd;
        ASSERT_TRUE(m_pFrame->Create(nullptr, "Plan", WS_OVERLAPPEDWINDOW, CRect(0, 0, 640, 480)));
        m_app.m_pMainWnd = m_pFrame;
        m_pView = new CTwoPageView;
        // The pane id makes RecalcLayout stretch this child over the free client area, so the 10
        // by 10 rectangle is just a start size.
        ASSERT_TRUE(m_pView->Create(nullptr, "Plan", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), m_pFrame,
                                    AFX_IDW_PANE_FIRST, nullptr));
        // The frame routes commands to its active view, so without this the print commands sent to
        // the frame would not reach the view.
        m_pFrame->SetActiveView(m_pView);
        m_pFrame->RecalcLayout();
        m_pFrame->ShowWindow(SW_SHOW);
        testsupport::ProcessPendingEvents();
    }
    void TearDown() override
    {
        // Back to the scripted hooks the other tests of this process rely on.
        testsupport::InstallDialogHooks();
        // Destroying the frame takes its child view along. The events left over are handled before
        // the folder goes.
        if (m_app.m_pMainWnd)
            m_app.m_pMainWnd->DestroyWindow();
        testsupport::ProcessPendingEvents();
        // The error_code form keeps a failed removal from throwing out of TearDown.
        std::error_code ec;
        fs::remove_all(m_folder, ec);
    }
    // Chooses in the next print (or print set-up) dialog, then presses OK.
    void Answer(std::function<void(QDialog*)> choose)
    {
        // The hook outlives this call, so it holds its own copy of the choice. It stays in place
        // until another replaces it and accepts nothing but a CPrintDialog, which is why the file
        // and page set-up dialogs get hooks of their own.
        AfxSetModalDialogHook([choose](CDialog* pDialog) {
            auto* pd = dynamic_cast<CPrintDialog*>(pDialog);
            ASSERT_NE(pd, nullptr);
            choose(pd->GetQtDialog());
            pd->EndDialog(IDOK);
        });
    }
    // SendMessage returns after the command has been handled, dialogs and printing included. Hooks
    // must therefore be set before the call, and files can be checked right after it.
    void Command(UINT id) { m_pFrame->SendMessage(WM_COMMAND, id, 0); }

    CPrintApp m_app;
    CFrameWnd* m_pFrame = nullptr;
    CTwoPageView* m_pView = nullptr;
    fs::path m_folder;
};

}  // namespace

TEST_F(PrintTest, PrintCommandPrintsEveryPageToTheFileChosenInTheDialog)
{
    const fs::path file = m_folder / "plan.pdf";
    Answer([&](QDialog* dialog) {
        Child<QComboBox>(dialog, "printer")->setCurrentText(afx::print::PdfPrinterName);
        QComboBox* paper = Child<QComboBox>(dialog, "paper");
        // The entry is found by its DMPAPER number, not by its label, so the wording of the list
        // does not matter.
        paper->setCurrentIndex(paper->findData(DMPAPER_A4));
        Child<QCheckBox>(dialog, "toFile")->setChecked(true);
        Child<QLineEdit>(dialog, "file")->setText(QString::fromStdString(file.string()));
    });
    Command(ID_FILE_PRINT);
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(testsupport::PdfPageCount(file), 2);
    const std::string pageSize = testsupport::PdfInfo(file, "Page size");
    EXPECT_NE(pageSize.find("(A4)"), std::string::npos) << pageSize;
    std::string text = testsupport::PdfText(file);
    EXPECT_NE(text.find("Page 1 of the plan"), std::string::npos) << text;
    EXPECT_NE(text.find("Page 2 of the plan"), std::string::npos) << text;
    EXPECT_LT(text.find("Page 1 of the plan"), text.find("Page 2 of the plan"));
    // Two pages, but one begin and one end: the calls frame the job.
    EXPECT_EQ(m_pView->m_nBegins, 1);
    EXPECT_EQ(m_pView->m_nEnds, 1);
}

TEST_F(PrintTest, ThePdfPrinterAsksForTheFileProposingTheTitleInTheDocumentsFolder)
{
    afx::print::SetPdfOutputFolder("");  // not an unattended run: the user is asked
    struct Run {
        bool cancel;
        fs::path chosen;
    };
    // The cancelled run comes first because it expects an empty folder, and the second run leaves
    // chosen.pdf in it.
    for (const Run& run : {Run{true, {}}, Run{false, m_folder / "chosen.pdf"}}) {
        SCOPED_TRACE(run.cancel ? "cancelled" : "chosen");
        int dialogs = 0;
        std::string proposed;
        // One hook answers two dialogs in turn: the print dialog is accepted and returns early,
        // then the file dialog is cancelled or given a path. The counter therefore ends at 2 in
        // both runs.
        AfxSetModalDialogHook([&](CDialog* pDialog) {
            ++dialogs;
            if (auto* pd = dynamic_cast<CPrintDialog*>(pDialog)) {
                Child<QComboBox>(pd->GetQtDialog(), "printer")->setCurrentText(afx::print::PdfPrinterName);
                pd->EndDialog(IDOK);
                return;
            }
            auto* ask = dynamic_cast<CFileDialog*>(pDialog);
            ASSERT_NE(ask, nullptr) << "no file dialog after the print dialog";
            // Read before the dialog is answered, because lpstrFile is also the buffer that
            // receives the chosen name.
            proposed = ask->m_ofn.lpstrFile ? ask->m_ofn.lpstrFile : "";
            if (run.cancel)
                testsupport::CancelDialog(*pDialog);
            else
                testsupport::ChooseFile(*pDialog, run.chosen.string());
        });
        Command(ID_FILE_PRINT);
        EXPECT_EQ(dialogs, 2);
        // The window's title in the documents folder (the home folder when there is none).
        QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (documents.isEmpty() || !QDir(documents).exists())
            documents = QDir::homePath();
        EXPECT_EQ(proposed, QDir(documents).filePath("Plan.pdf").toStdString());
        // The proposal is no more than a suggestion: neither run may leave a file there or in the
        // current folder.
        EXPECT_FALSE(fs::exists(proposed));
        EXPECT_FALSE(fs::exists(fs::current_path() / "Plan.pdf"));
        if (run.cancel) {
            EXPECT_TRUE(fs::is_empty(m_folder));
        } else {
            ASSERT_TRUE(fs::exists(run.chosen));
            EXPECT_EQ(testsupport::PdfPageCount(run.chosen), 2);
        }
    }
}

TEST_F(PrintTest, CancelledPrintDialogPrintsNothing)
{
    AfxSetModalDialogHook([](CDialog* pDialog) { pDialog->EndDialog(IDCANCEL); });
    Command(ID_FILE_PRINT);
    EXPECT_TRUE(fs::is_empty(m_folder));
    // The dialog comes before OnBeginPrinting, so cancelling it means the view never hears of a
    // job.
    EXPECT_EQ(m_pView->m_nBegins, 0);
}

TEST_F(PrintTest, DirectPrintUsesThePrinterAndOrientationOfPrintSetup)
{
    Answer([](QDialog* dialog) {
        Child<QComboBox>(dialog, "printer")->setCurrentText(afx::print::PdfPrinterName);
        QComboBox* paper = Child<QComboBox>(dialog, "paper");
        paper->setCurrentIndex(paper->findData(DMPAPER_LETTER));
        Child<QRadioButton>(dialog, "landscape")->setChecked(true);
    });
    Command(ID_FILE_PRINT_SETUP);
    // Replaces the answering hook, so that any dialog during the direct print is a failure. It is
    // still cancelled, or the test would hang on it.
    AfxSetModalDialogHook([](CDialog* pDialog) { ADD_FAILURE() << "a dialog was shown"; pDialog->EndDialog(IDCANCEL); });
    Command(ID_FILE_PRINT_DIRECT);

    // The document is named after the view; the PDF printer writes it to its folder.
    const fs::path file = m_folder / "Plan.pdf";
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(testsupport::PdfPageCount(file), 2);
    // Letter is 612 by 792 points, so landscape gives 792 x 612. Those are nine characters, and
    // whatever follows them is cut off.
    EXPECT_EQ(testsupport::PdfInfo(file, "Page size").substr(0, 9), "792 x 612");

    // Page 1 at 50 dpi: the square is 50 pixels wide and high, black.
    QImage page = testsupport::PdfPageImage(file, 1, 50, m_folder);
    ASSERT_FALSE(page.isNull());
    // At 50 dpi the 792 points become 792 / 72 * 50 = 550 pixels, and the 612 become 425.
    EXPECT_EQ(page.width(), 550);
    EXPECT_EQ(page.height(), 425);
    QRect dark;
    // Searches the top left three inches, 150 pixels. The square ends about two inches from the
    // printable corner, while the text starts four inches down, at 200 pixels or more, and so
    // cannot widen the box.
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 150; ++x)
            if (qGray(page.pixel(x, y)) < 64)
                dark |= QRect(x, y, 1, 1);
    // The box may be two pixels off, as the edges need not fall on whole pixels of the picture.
    EXPECT_NEAR(dark.width(), 50, 2);
    EXPECT_NEAR(dark.height(), 50, 2);
}

TEST_F(PrintTest, ThePreviewOfAPictureStretchedOntoThePageKeepsItsThinLines)
{
    // A picture of the page's width with a line two printer pixels wide every tenth of it, as
    // a rendered layout is laid onto the page.
    const int lines = 10;
    m_pView->m_drawPage = [&](CDC* pDC) {
        // A quarter of the page's height is enough, since the lines are counted along a single row
        // near the top.
        const int width = pDC->GetDeviceCaps(HORZRES), height = pDC->GetDeviceCaps(VERTRES) / 4;
        CDC memory;
        memory.CreateCompatibleDC(pDC);
        CBitmap bitmap;
        bitmap.CreateCompatibleBitmap(pDC, width, height);
        CBitmap* old = memory.SelectObject(&bitmap);
        memory.FillSolidRect(0, 0, width, height, RGB(255, 255, 255));
        // Each line stands in the middle of its tenth. With a width of 4000 they start at 200, 600
        // and so on up to 3800, well away from the page's edges.
        for (int i = 0; i < lines; ++i)
            memory.FillSolidRect(width * i / lines + width / 20, 0, 2, height, RGB(0, 0, 0));
        // COLORONCOLOR normally drops the rows and columns that do not fit when a picture shrinks,
        // which is how a two-pixel line would vanish in a small preview.
        pDC->SetStretchBltMode(COLORONCOLOR);
        pDC->StretchBlt(0, 0, width, height, &memory, 0, 0, width, height, SRCCOPY);
        memory.SelectObject(old);
    };
    Command(ID_FILE_PRINT_PREVIEW);
    auto* preview = dynamic_cast<CPreviewView*>(m_pFrame->GetActiveView());
    ASSERT_NE(preview, nullptr);
    // Forces the paint, so that the page is on the screen before its rectangle is asked for and
    // grabbed.
    preview->UpdateWindow();
    testsupport::ProcessPendingEvents();
    const std::vector<CRect> pages = preview->GetPageRects();
    ASSERT_EQ(pages.size(), 1u);
    const CRect page = pages[0];
    QWidget* client = AfxGetClientWidget(preview->m_hWnd);
    QWidget* top = client->window();
    // The page rectangle counts from the preview's client area, but the grab counts from the
    // top-level window, so the corner is mapped across first.
    const QPoint at = client->mapTo(top, QPoint(page.left, page.top));
    const QImage shot =
        QGuiApplication::primaryScreen()->grabWindow(top->winId(), at.x(), at.y(), page.Width(), page.Height()).toImage();
    shot.save(QDir::temp().filePath("afx_preview_lines.png"));
    // The lines along a row through the picture: each a column darker than the paper.
    const int y = shot.height() / 10;
    int shown = 0;
    bool inLine = false;
    // Three pixels are left out at each side so that the page's own outline is not taken for a
    // line.
    for (int x = 3; x < shot.width() - 3; ++x) {
        // The limit is close to white because a line squeezed into less than one screen pixel may
        // come out as a light grey.
        const bool dark = qGray(shot.pixel(x, y)) < 235;
        // Counts where dark begins, not dark pixels: light, dark, dark, light adds 0, 1, 0, 0, so
        // a line smeared over two columns still counts once.
        shown += dark && !inLine;
        inLine = dark;
    }
    EXPECT_EQ(shown, lines) << "every thin line shows in the preview";
}

TEST_F(PrintTest, PreviewShowsBothPagesAndMovesBetweenThem)
{
    Command(ID_FILE_PRINT_PREVIEW);
    auto* preview = dynamic_cast<CPreviewView*>(m_pFrame->GetActiveView());
    ASSERT_NE(preview, nullptr);
    // The preview takes the view's place in the frame, so the view must be hidden but not
    // destroyed.
    EXPECT_FALSE(m_pView->IsWindowVisible());
    ASSERT_NE(preview->m_pToolBar, nullptr);
    EXPECT_NE(preview->m_pToolBar->GetDlgItem(AFX_ID_PREVIEW_NEXT), nullptr);
    // Repaints before asking, so that the rectangles and the pixels on the screen belong to the
    // same state.
    auto shown = [&] {
        preview->UpdateWindow();
        testsupport::ProcessPendingEvents();
        return preview->GetPageRects();
    };
    // Each page shows its square: dark pixels inside the page's rectangle on the screen.
    auto darkIn = [&](const CRect& r) {
        QWidget* client = AfxGetClientWidget(preview->m_hWnd);
        QWidget* top = client->window();
        QPoint at = client->mapTo(top, QPoint(r.left, r.top));
        QImage shot = QGuiApplication::primaryScreen()->grabWindow(top->winId(), at.x(), at.y(), r.Width(), r.Height()).toImage();
        int dark = 0;
        // Only nearly black pixels count, so grey shades and the white paper add nothing.
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                dark += qGray(shot.pixel(x, y)) < 64;
        return dark;
    };
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(preview->GetCurrentPage(), 1u);

    // The command toggles between one and two pages. It is sent again further down to return to
    // one page before moving about.
    Command(AFX_ID_PREVIEW_NUMPAGE);
    preview->Invalidate();
    std::vector<CRect> pages = shown();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_LT(pages[0].right, pages[1].left);
    // The limit of 20 is low on purpose: even at ten pixels an inch the square would cover about
    // 100.
    EXPECT_GT(darkIn(pages[0]), 20);
    EXPECT_GT(darkIn(pages[1]), 20);

    Command(AFX_ID_PREVIEW_NUMPAGE);
    Command(AFX_ID_PREVIEW_NEXT);
    EXPECT_EQ(preview->GetCurrentPage(), 2u);
    EXPECT_EQ(shown().size(), 1u);
    // Page 2 is the last, so a further step must stay there and not run past the document.
    Command(AFX_ID_PREVIEW_NEXT);
    EXPECT_EQ(preview->GetCurrentPage(), 2u);
    Command(AFX_ID_PREVIEW_PREV);
    EXPECT_EQ(preview->GetCurrentPage(), 1u);

    Command(AFX_ID_PREVIEW_ZOOMIN);
    // One step in from the whole page is the middle zoom, not the closest one.
    EXPECT_EQ(preview->GetZoomState(), UINT(CPreviewView::ZOOM_MIDDLE));
    pages = shown();
    ASSERT_EQ(pages.size(), 1u);
    // The whole frame is 480 pixels high, so a taller page can no longer be fitted to the window.
    EXPECT_GT(pages[0].Height(), 480);

    Command(AFX_ID_PREVIEW_CLOSE);
    testsupport::ProcessPendingEvents();
    EXPECT_EQ(m_pFrame->GetActiveView(), m_pView);
    EXPECT_TRUE(m_pView->IsWindowVisible());
    // Changing pages, page count and zoom all happened within one job, so they must not have begun
    // another.
    EXPECT_EQ(m_pView->m_nBegins, 1);
    EXPECT_EQ(m_pView->m_nEnds, 1);
    EXPECT_EQ(m_pFrame->GetDlgItem(AFX_IDW_PREVIEW_BAR), nullptr);
}

TEST_F(PrintTest, PrintFromPreviewClosesItAndPrints)
{
    Command(ID_FILE_PRINT_PREVIEW);
    ASSERT_NE(dynamic_cast<CPreviewView*>(m_pFrame->GetActiveView()), nullptr);
    const fs::path file = m_folder / "from-preview.pdf";
    // The answer is set up after the preview opens but before the print command, which shows its
    // dialog before it returns.
    Answer([&](QDialog* dialog) {
        Child<QComboBox>(dialog, "printer")->setCurrentText(afx::print::PdfPrinterName);
        Child<QCheckBox>(dialog, "toFile")->setChecked(true);
        Child<QLineEdit>(dialog, "file")->setText(QString::fromStdString(file.string()));
    });
    Command(AFX_ID_PREVIEW_PRINT);
    // Printing goes through the view again, so the preview has to be gone and the view active once
    // the command is done.
    EXPECT_EQ(m_pFrame->GetActiveView(), m_pView);
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(testsupport::PdfPageCount(file), 2);
}

TEST_F(PrintTest, CancelInThePrintingWindowAbandonsTheJobAndLeavesNoFile)
{
    const fs::path file = m_folder / "cancelled.pdf";
    Answer([&](QDialog* dialog) {
        Child<QComboBox>(dialog, "printer")->setCurrentText(afx::print::PdfPrinterName);
        Child<QCheckBox>(dialog, "toFile")->setChecked(true);
        Child<QLineEdit>(dialog, "file")->setText(QString::fromStdString(file.string()));
    });
    // Runs inside OnPrint, while the progress window is up. It already names the page being
    // printed, and pressing its Cancel must stop the loop before page 2.
    m_pView->m_onPrint = [](UINT page) {
        CWnd* pPrinting = CWnd::FindWindow(nullptr, "Printing");
        ASSERT_NE(pPrinting, nullptr);
        CString text;
        pPrinting->GetDlgItemText(AFX_IDC_PRINT_PAGENUM, text);
        EXPECT_EQ(std::string(text), "Page " + std::to_string(page));
        pPrinting->GetDlgItemText(AFX_IDC_PRINT_DOCNAME, text);
        EXPECT_EQ(std::string(text), "Plan");
        testsupport::ClickButton(*pPrinting, IDCANCEL);
    };
    Command(ID_FILE_PRINT);
    EXPECT_EQ(m_pView->m_printed, (std::vector<UINT>{1}));
    EXPECT_FALSE(fs::exists(file));
    // The whole folder is checked, not just the chosen name, so a partly written file under
    // another name would fail as well.
    EXPECT_TRUE(fs::is_empty(m_folder));
    // An abandoned job must still reach OnEndPrinting, or whatever a view sets up in
    // OnBeginPrinting would be left behind.
    EXPECT_EQ(m_pView->m_nEnds, 1);
    EXPECT_EQ(CWnd::FindWindow(nullptr, "Printing"), nullptr);
    // The owner window is normally disabled while printing and has to accept input again even when
    // the job was cancelled.
    EXPECT_TRUE(m_pFrame->IsWindowEnabled());
}

TEST_F(PrintTest, PageSetupReachesTheNextPrint)
{
    PRINTDLG pd{};
    // These handles belong to the application. The set-up dialog works on the same ones, which is
    // how its choices get to the next print without being copied back.
    ASSERT_TRUE(m_app.GetPrinterDeviceDefaults(&pd));
    CPageSetupDialog setup(PSD_MARGINS | PSD_INHUNDREDTHSOFMILLIMETERS);
    setup.m_psd.hDevNames = pd.hDevNames;
    setup.m_psd.hDevMode = pd.hDevMode;
    // In hundredths of a millimetre, 1000 is 10 mm. The dialog shows millimetres, so it must start
    // at 10.0, and the 25.0 entered comes back as 2500.
    setup.m_psd.rtMargin = {1000, 1000, 1000, 1000};
    AfxSetModalDialogHook([](CDialog* pDialog) {
        // The cast is to a reference, so a dialog of another kind throws here instead of going on
        // with a null pointer.
        QDialog* dialog = dynamic_cast<CCommonDialog&>(*pDialog).GetQtDialog();
        QComboBox* paper = Child<QComboBox>(dialog, "paper");
        paper->setCurrentIndex(paper->findData(DMPAPER_A5));
        Child<QRadioButton>(dialog, "landscape")->setChecked(true);
        EXPECT_DOUBLE_EQ(Child<QDoubleSpinBox>(dialog, "left")->value(), 10.0);
        Child<QDoubleSpinBox>(dialog, "left")->setValue(25.0);
        pDialog->EndDialog(IDOK);
    });
    ASSERT_EQ(setup.DoModal(), IDOK);
    // A5 is 148 by 210 mm, and landscape puts the longer side first.
    EXPECT_EQ(setup.GetPaperSize(), CSize(21000, 14800));
    CRect margins;
    setup.GetMargins(&margins, nullptr);
    // The rectangle holds four margins in the order left, top, right, bottom. Just the left one
    // was edited, so the others stay at 1000.
    EXPECT_EQ(margins, CRect(2500, 1000, 1000, 1000));
    // The handle must still be the application's own, or the print below would not see the new
    // paper.
    EXPECT_EQ(setup.m_psd.hDevMode, m_app.m_hDevMode);

    const fs::path file = m_folder / "a5.pdf";
    // Paper and orientation are left alone here on purpose: they have to come from the page set-up
    // and survive the choice of printer.
    Answer([&](QDialog* dialog) {
        Child<QComboBox>(dialog, "printer")->setCurrentText(afx::print::PdfPrinterName);
        Child<QCheckBox>(dialog, "toFile")->setChecked(true);
        Child<QLineEdit>(dialog, "file")->setText(QString::fromStdString(file.string()));
    });
    Command(ID_FILE_PRINT);
    ASSERT_TRUE(fs::exists(file));
    std::string size = testsupport::PdfInfo(file, "Page size");
    // 210 mm is 595 points and 148 mm rounds to 420, so this is A5 lying on its side.
    EXPECT_EQ(size.substr(0, 9), "595 x 420") << size;
}

TEST_F(PrintTest, CancelledPageSetupChangesNothing)
{
    PRINTDLG pd{};
    ASSERT_TRUE(m_app.GetPrinterDeviceDefaults(&pd));
    // Copied by value, because the locked pointer must not be used after the unlock and the dialog
    // works on the same memory.
    DEVMODE before = *static_cast<DEVMODE*>(GlobalLock(pd.hDevMode));
    GlobalUnlock(pd.hDevMode);
    CPageSetupDialog setup;
    setup.m_psd.hDevNames = pd.hDevNames;
    setup.m_psd.hDevMode = pd.hDevMode;
    AfxSetModalDialogHook([](CDialog* pDialog) {
        QDialog* dialog = dynamic_cast<CCommonDialog&>(*pDialog).GetQtDialog();
        Child<QRadioButton>(dialog, "landscape")->setChecked(true);
        testsupport::CancelDialog(*pDialog);
    });
    EXPECT_EQ(setup.DoModal(), IDCANCEL);
    DEVMODE after = *static_cast<DEVMODE*>(GlobalLock(pd.hDevMode));
    GlobalUnlock(pd.hDevMode);
    // Landscape was picked before cancelling, so the shared settings would differ here if the
    // dialog wrote them before OK.
    EXPECT_EQ(after.dmOrientation, before.dmOrientation);
    EXPECT_EQ(after.dmPaperSize, before.dmPaperSize);
}

namespace {

// A command that ends the preview: the view hears of it once, while the preview still shows.
struct PreviewEndCase {
    // Becomes the last part of the test's name, so it has to be unique and made of letters and
    // digits.
    const char* name;
    UINT command;
};

// Takes over the frame, view and folder of PrintTest, so each command starts from a fresh window.
class PreviewEnd : public PrintTest, public ::testing::WithParamInterface<PreviewEndCase> {};

}  // namespace

TEST_P(PreviewEnd, ViewHearsTheEndWhileThePreviewShowsThenGetsItsFrameBack)
{
    Command(ID_FILE_PRINT_PREVIEW);
    ASSERT_NE(dynamic_cast<CPreviewView*>(m_pFrame->GetActiveView()), nullptr);
    // Printing from the preview asks for the printer afterwards; no printout is wanted here.
    AfxSetModalDialogHook([](CDialog* pDialog) { pDialog->EndDialog(IDCANCEL); });
    Command(GetParam().command);
    testsupport::ProcessPendingEvents();

    // Exactly one call: closing the preview as part of printing must not announce the end a second
    // time.
    ASSERT_EQ(m_pView->m_previewEnds.size(), 1u);
    // The qualified name is needed, as PreviewEnd alone means the test class here.
    const CTwoPageView::PreviewEnd& end = m_pView->m_previewEnds[0];
    EXPECT_TRUE(end.printing);
    EXPECT_TRUE(end.preview);
    EXPECT_EQ(end.maxPage, 2u);
    EXPECT_TRUE(end.previewShown);
    // At that moment the preview is still shown and the view still hidden. The checks further down
    // find the reverse.
    EXPECT_FALSE(end.ownShown);

    EXPECT_EQ(m_pFrame->GetActiveView(), m_pView);
    EXPECT_TRUE(m_pView->IsWindowVisible());
    // The layout finds the main pane by this id, so a view returned without it would no longer
    // fill the frame.
    EXPECT_EQ(m_pView->GetDlgCtrlID(), AFX_IDW_PANE_FIRST);
    EXPECT_EQ(m_pFrame->GetDlgItem(AFX_IDW_PREVIEW_BAR), nullptr);
    // After PrintFromPreview the cancelled dialog starts no second job, so the preview's own end
    // is the only one.
    EXPECT_EQ(m_pView->m_nEnds, 1);
    EXPECT_TRUE(fs::is_empty(m_folder));
}

INSTANTIATE_TEST_SUITE_P(Commands, PreviewEnd,
                         ::testing::Values(PreviewEndCase{"Close", AFX_ID_PREVIEW_CLOSE},
                                           PreviewEndCase{"PrintFromPreview", AFX_ID_PREVIEW_PRINT}),
                         [](const ::testing::TestParamInfo<PreviewEndCase>& info) {
                             return std::string(info.param.name);
                         });

namespace {

// A print dialog on a program's template with a setting of its own, lent to the print job.
class CPrintOptionsDialog : public CPrintDialog {
public:
    // FALSE asks for the print dialog and not the set-up one. The flags given name no page range,
    // and that means all pages, so the template opens with its first radio button checked.
    CPrintOptionsDialog() : CPrintDialog(FALSE, PD_USEDEVMODECOPIES)
    {
        // The template name is ignored unless this flag is set, so the two go together.
        m_pd.Flags |= PD_ENABLEPRINTTEMPLATE;
        m_pd.lpPrintTemplateName = MAKEINTRESOURCE(IDD_PRINTOPTIONS);
    }
    BOOL m_bFrame = FALSE;

protected:
    // Carries the check box both ways: from m_bFrame when the dialog opens, and into it when OK is
    // accepted.
    void DoDataExchange(CDataExchange* pDX) override { DDX_Check(pDX, IDC_PRINTOPTIONS_FRAME, m_bFrame); }
};

class CTemplatePrintView : public CTwoPageView {
public:
    CPrintOptionsDialog* m_pLent = nullptr;
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override
    {
        // The job takes the lent dialog in place of its own.
        delete pInfo->m_pPD;
        // On the heap because the print info deletes the dialog it holds. m_pLent is a borrowed
        // pointer and must not be used once the job has ended.
        m_pLent = new CPrintOptionsDialog;
        pInfo->m_pPD = m_pLent;
        // Must follow the exchange, since the page limit is stored in the dialog: set earlier, it
        // would go with the deleted one.
        pInfo->SetMaxPage(2);
        return DoPreparePrinting(pInfo);
    }
};

}  // namespace

TEST_F(PrintTest, PrintDialogOnAProgramTemplatePrintsThePagesChosenInIt)
{
    auto* pView = new CTemplatePrintView;
    // The fixture's view already holds the first pane id, so this one takes the next.
    ASSERT_TRUE(pView->Create(nullptr, "Plan", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), m_pFrame,
                              AFX_IDW_PANE_FIRST + 1, nullptr));
    bool frame = false;
    testsupport::DialogScript script;
    script.OnDialog(IDD_PRINTOPTIONS, [](CDialog& d) {
        EXPECT_TRUE(d.IsDlgButtonChecked(rad1));
        // A start index of -1 searches the whole list, and a missing printer gives a negative
        // result, which the next check stops on.
        int pdf = int(d.SendDlgItemMessage(cmb4, CB_FINDSTRINGEXACT, WPARAM(-1),
                                           reinterpret_cast<LPARAM>(afx::print::PdfPrinterName)));
        ASSERT_GE(pdf, 0);
        testsupport::ChooseEntry(d, cmb4, pdf);
        // Switches to a page range, then asks for pages 2 to 2 in one copy.
        testsupport::ClickButton(d, rad3);
        testsupport::TypeText(d, edt1, "2");
        testsupport::TypeText(d, edt2, "2");
        testsupport::TypeText(d, edt3, "1");
        testsupport::ClickButton(d, IDC_PRINTOPTIONS_FRAME);
        testsupport::ClickButton(d, IDOK);
    });
    // The setting is read while the page prints, because the lent dialog no longer exists when the
    // command returns.
    pView->m_onPrint = [&](UINT) { frame = pView->m_pLent && pView->m_pLent->m_bFrame; };
    // Sent straight to the view: through the frame it would go to the fixture's view, which is
    // still the active one.
    pView->SendMessage(WM_COMMAND, ID_FILE_PRINT);
    // The loop starts at the chosen page instead of printing and discarding page 1. The file has
    // one page, yet its text carries the document's page number 2.
    EXPECT_EQ(pView->m_printed, (std::vector<UINT>{2}));
    EXPECT_TRUE(frame);
    const fs::path file = m_folder / "Plan.pdf";
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(testsupport::PdfPageCount(file), 1);
    EXPECT_NE(testsupport::PdfText(file).find("Page 2 of the plan"), std::string::npos);
    pView->DestroyWindow();
}

TEST_F(PrintTest, PrintTemplateRefusesAPageOutsideTheDocument)
{
    CPrintOptionsDialog dialog;
    // No print job fills in the range here, so it is set by hand. The message expected below
    // quotes these two limits.
    dialog.m_pd.nMinPage = 1;
    dialog.m_pd.nMaxPage = 4;
    testsupport::MessageBoxScript boxes;
    boxes.Expect("Enter a number between 1 and 4.", IDOK);
    testsupport::DialogScript script;
    script.OnDialog(IDD_PRINTOPTIONS, [](CDialog& d) {
        testsupport::ClickButton(d, rad3);
        testsupport::TypeText(d, edt1, "1");
        // Page 1 lies within 1 to 4 and 9 does not, so it is the end of the range that gets
        // refused.
        testsupport::TypeText(d, edt2, "9");
        testsupport::ClickButton(d, IDOK);
        // The refused OK must leave the dialog running, so that the entry can be corrected. Cancel
        // then ends it, or DoModal would not return.
        EXPECT_TRUE(d.ContinueModal());
        testsupport::ClickButton(d, IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // The range button was pressed but never accepted, so the choice must not have reached the
    // dialog's result.
    EXPECT_FALSE(dialog.PrintRange());
}
