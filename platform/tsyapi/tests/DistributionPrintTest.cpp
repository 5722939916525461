// The distribution's operations of the integration library: the printer device context of a
// print, the texts and entry handed to the application's printer, the views it keeps open,
// and the calls heard in their order.
#include "TsyIntApi.h"

#include "PdfTools.h"
#include "QtApp.h"

#include "afxwin.h"
#include "print/Printers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// CView leaves OnDraw pure virtual, so the empty body makes the class instantiable. The tests use
// these views by address alone and keep them on the stack, so a closer must not delete them.
class CPrintedView : public CView {
public:
    void OnDraw(CDC*) override {}
};

class TsyDistributionPrint : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::QtApp();
        // The process id keeps test programs running at the same time out of each other's folder;
        // the removal below clears what an earlier process with the same id left.
        m_folder = fs::temp_directory_path() / ("tsyapi-print-" + std::to_string(::getpid()));
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        afx::print::SetPdfOutputFolder(m_folder.string());
        CTsyIntApi::SetCallTrace([this](const CString& call) { m_calls.emplace_back(call.GetString()); });
    }
    void TearDown() override
    {
        // The trace captures the fixture and a test's printer captures that test's locals by
        // reference. Both settings are static and outlive the test, so they must go here, or the
        // next CTsyIntApi would call into objects that are gone.
        CTsyIntApi::SetCallTrace({});
        CTsyIntApi::SetDistributionPrinter({}, {});
        afx::print::SetPdfOutputFolder("");
        fs::remove_all(m_folder);
    }

    fs::path m_folder;
    std::vector<std::string> m_calls;
};

TEST_F(TsyDistributionPrint, AFilePrintWritesTheDistributionFileInTheCaptureFolderInItsPageLayout)
{
    struct Case {
        int layout;
        bool landscape;
    };
    for (const Case& c : {Case{0, false}, Case{1, true}}) {
        SCOPED_TRACE(c.layout);
        CTsyIntApi api;
        api.SetPublish(1);
        // Each layout gets its own file name, file3 for 0 and file4 for 1, so the second pass
        // cannot succeed on the first pass's file.
        api.SetDistribFileName(("file" + std::to_string(3 + c.layout)).c_str());
        api.SetDistribFileExt("PDF");
        HDC hDC = nullptr;
        ASSERT_TRUE(api.SetPrinterDC(afx::print::PdfDriverName, afx::print::PdfPrinterName, c.layout, hDC));
        ASSERT_NE(hDC, nullptr);
        CDC dc;
        dc.Attach(hDC);
        EXPECT_EQ(dc.GetDeviceCaps(HORZRES) > dc.GetDeviceCaps(VERTRES), c.landscape);
        DOCINFO info{};
        info.cbSize = sizeof info;
        info.lpszDocName = "Section";
        ASSERT_GT(dc.StartDoc(&info), 0);
        dc.StartPage();
        dc.TextOut(100, 100, "printed view");
        dc.EndPage();
        dc.EndDoc();
        // CDC's destructor deletes a context that is still attached, so the handle is detached
        // before DeletePrinterDC takes it.
        dc.Detach();
        api.SetPublish(0);
        api.DeletePrinterDC(hDC);
        // The extension was handed over as PDF but the file is expected as .pdf, a difference that
        // counts on a case-sensitive file system.
        const fs::path file = m_folder / ("file" + std::to_string(3 + c.layout) + ".pdf");
        ASSERT_TRUE(fs::exists(file)) << "named by the distribution file, not the document";
        EXPECT_NE(testsupport::PdfText(file).find("printed view"), std::string::npos);
    }
}

TEST_F(TsyDistributionPrint, APrinterThatIsNotInstalledGivesNoDeviceContext)
{
    CTsyIntApi api;
    // A non-null start value makes the later check prove that the failing call itself sets the
    // handle to null.
    HDC hDC = reinterpret_cast<HDC>(1);
    EXPECT_FALSE(api.SetPrinterDC("winspool", "No Such Printer", 0, hDC));
    EXPECT_EQ(hDC, nullptr);
}

TEST_F(TsyDistributionPrint, TheApplicationsPrinterGetsTheViewTheTextsAndTheEntryAndItsViewsAreClosedLater)
{
    std::vector<CTsyIntApi::DistributionPrint> prints;
    std::vector<CView*> closed;
    CPrintedView first, second;
    CView* next = &first;
    CTsyIntApi::SetDistributionPrinter(
        [&](const CTsyIntApi::DistributionPrint& print) -> CView* {
            // Copied, since the texts and numbers change between prints. The first call answers
            // with first, and each later one with second.
            prints.push_back(print);
            CView* pView = next;
            next = &second;
            return pView;
        },
        [&](CView* pView) { closed.push_back(pView); });
    // Only the address is compared, so any non-null pointer serves; the object behind it is not a
    // CBatchData and must not be read.
    const auto* entry = reinterpret_cast<const CBatchData*>(&prints);
    {
        CTsyIntApi api;
        api.SetPublish(1);
        api.SetDistribFileName("file7");
        api.SetDistribFileExt("PDF");
        HDC hDC = nullptr;
        ASSERT_TRUE(api.SetPrinterDC(afx::print::PdfDriverName, afx::print::PdfPrinterName, 0, hDC));
        api.SetLiveSection(9201);
        api.SetBatchData(entry);
        api.SetStoreName("S 01/A - Alpha");
        api.SetPageCount(0);
        EXPECT_EQ(api.OpenTsyView(1011, 55, 7, 1, -1, 0, 2), &first);
        EXPECT_TRUE(closed.empty()) << "the printed view stays open";
        EXPECT_EQ(api.OpenTsyView(12, 0, 4, 2, 0, 0, 1), &second);
        EXPECT_EQ(closed, std::vector<CView*>{&first}) << "a next print closes the views left open";
        api.SetPublish(0);
        api.DeletePrinterDC(hDC);
        // This refused call does not reach the printer, which is why prints holds three records
        // after four calls and index 2 is the web picture.
        EXPECT_EQ(api.OpenTsyView(12, 0, 4, 2, 0, 0, 1), nullptr) << "no device context: nothing prints";
        // A web picture needs none: it is drawn on a context of its own, captured as the
        // SetPDF values say.
        api.SetPDFOutputFolderKey("Software\\Converter\\Folders");
        api.SetPDFFolderNumber(3);
        api.SetPDFPrinterDriver("Print to PDF", "PDF");
        EXPECT_EQ(api.OpenTsyView(1011, 55, 7, 1, -1, 0, 4), &second);
    }
    EXPECT_EQ(closed, (std::vector<CView*>{&first, &second, &second})) << "the library closes what it kept when it goes";
    ASSERT_EQ(prints.size(), 3u);
    EXPECT_EQ(prints[2].nMode, 4);
    EXPECT_EQ(prints[2].hDC, nullptr);
    EXPECT_EQ(prints[2].nPdfFolderNumber, 3);
    EXPECT_EQ(std::string(prints[2].strPdfOutputFolderKey.GetString()), "Software\\Converter\\Folders");
    EXPECT_EQ(std::string(prints[2].strPdfPrinterName.GetString()), "Print to PDF");
    EXPECT_EQ(std::string(prints[2].strPdfDriverName.GetString()), "PDF");
    const CTsyIntApi::DistributionPrint& print = prints[0];
    EXPECT_EQ(print.lLocationId, 1011);
    EXPECT_EQ(print.lPogMasterId, 55);
    EXPECT_EQ(print.nLevel, 7);
    EXPECT_EQ(print.lBookmarkId, 1);
    EXPECT_EQ(print.lOverlaySetId, -1);
    EXPECT_EQ(print.nMode, 2);
    EXPECT_NE(print.hDC, nullptr);
    EXPECT_EQ(std::string(print.strFileName.GetString()), "file7");
    EXPECT_EQ(std::string(print.strFileExt.GetString()), "PDF");
    EXPECT_EQ(print.pBatchData, entry);
    EXPECT_EQ(std::string(print.strStoreName.GetString()), "S 01/A - Alpha");
    EXPECT_EQ(print.lLiveSection, 9201);
    EXPECT_TRUE(print.bPublish);
    EXPECT_EQ(prints[1].nMode, 1);
    EXPECT_EQ(m_calls.front(), "SetPublish(1)");
    // Each operation is one trace entry: 0 SetPublish, 1 and 2 the file texts, 3 SetPrinterDC, 4
    // to 7 the section, entry, store and page count, 8 the first OpenTsyView. A call added or
    // moved above shifts these indexes.
    EXPECT_EQ(m_calls[3], "SetPrinterDC(\"PDF\", \"Print to PDF\", 0)");
    EXPECT_EQ(m_calls[8], "OpenTsyView(1011, 55, 7, 1, -1, 0, 2)");
}

TEST_F(TsyDistributionPrint, APrintToAPrinterAfterAFilePrintWritesNoFile)
{
    CTsyIntApi api;
    api.SetPublish(1);
    api.SetDistribFileName("file1");
    api.SetDistribFileExt("PDF");
    // Publishing ends with the file texts set but no context opened on them; the SetPrinterDC that
    // follows must not pick them up.
    api.SetPublish(0);
    HDC hDC = nullptr;
    ASSERT_TRUE(api.SetPrinterDC(afx::print::PdfDriverName, afx::print::PdfPrinterName, 0, hDC));
    CDC dc;
    dc.Attach(hDC);
    DOCINFO info{};
    info.cbSize = sizeof info;
    // Without a distribution file the capture printer names its output after the document, here
    // Plain.pdf.
    info.lpszDocName = "Plain";
    ASSERT_GT(dc.StartDoc(&info), 0);
    dc.StartPage();
    dc.EndPage();
    dc.EndDoc();
    dc.Detach();
    api.DeletePrinterDC(hDC);
    EXPECT_FALSE(fs::exists(m_folder / "file1.pdf")) << "the file texts lasted for one print";
    EXPECT_TRUE(fs::exists(m_folder / "Plain.pdf"));
}

}  // namespace
