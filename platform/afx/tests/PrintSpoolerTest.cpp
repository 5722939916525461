// Printing through the print spooler: a private CUPS scheduler on a temporary folder and a port
// of its own, with one queue whose device writes each job to a file, read back with poppler.
#include "afxwin.h"
#include "print/Printers.h"

#include "PdfTools.h"
#include "PrintScheduler.h"
#include "QtApp.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace {

const char* const kQueue = "OxelSpool";
// The call runs while statics are initialised, so it happens before any test builds its scheduler.
[[maybe_unused]] const int kPort = testsupport::PrintSchedulerPort();

class PrintSpoolerTest : public ::testing::Test {
protected:
    // A scheduler that cannot start skips the test and gives the reason, because the machine may
    // lack what it needs. A queue that cannot be added to a running scheduler is a failure.
    void SetUp() override
    {
        testsupport::QtApp();
        std::string why;
        if (!m_scheduler.Start(&why))
            GTEST_SKIP() << why;
        ASSERT_TRUE(m_scheduler.AddQueue(kQueue, &why)) << why;
    }

    testsupport::PrintScheduler m_scheduler;
};

// Draws the pages of a document the caller has already started and will end. A failed ASSERT
// returns from this function alone, so the caller still goes on to its EndDoc.
void PrintPages(CDC& dc, const char* what, int pages)
{
    for (int page = 1; page <= pages; ++page) {
        ASSERT_GT(dc.StartPage(), 0);
        // In MM_LOENGLISH a unit is a hundredth of an inch and y grows upwards, so going down the
        // page takes negative values: the square starts one inch down and the text three inches
        // down.
        dc.SetMapMode(MM_LOENGLISH);
        dc.Rectangle(100, -100, 200, -200);
        CString text;
        text.Format("%s page %d", what, page);
        dc.TextOut(100, -300, text);
        ASSERT_GT(dc.EndPage(), 0);
    }
}

}  // namespace

TEST_F(PrintSpoolerTest, DocumentPrintedToAQueueReachesItsDeviceAsDrawn)
{
    afx::print::PrinterEntry entry;
    ASSERT_TRUE(afx::print::FindPrinter(kQueue, &entry));
    EXPECT_EQ(entry.port, kQueue);

    CDC dc;
    ASSERT_TRUE(dc.CreateDC(nullptr, kQueue, nullptr, nullptr));
    EXPECT_TRUE(dc.IsPrinting());
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSY), 600);
    DOCINFO info{};
    info.cbSize = sizeof info;
    info.lpszDocName = "Spooled plan";
    ASSERT_GT(dc.StartDoc(&info), 0);
    PrintPages(dc, "Spooled", 2);
    ASSERT_EQ(dc.EndDoc(), 1);
    dc.DeleteDC();

    // The scheduler works on its own time after EndDoc, so the job is polled for up to 30 seconds
    // instead of being expected at once.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return m_scheduler.Jobs(kQueue).size() == 1; }, std::chrono::seconds(30)))
        << m_scheduler.JobList();
    const fs::path output = m_scheduler.Jobs(kQueue).front().document;
    EXPECT_EQ(testsupport::PdfPageCount(output), 2);
    const std::string text = testsupport::PdfText(output);
    EXPECT_NE(text.find("Spooled page 1"), std::string::npos) << text;
    EXPECT_LT(text.find("Spooled page 1"), text.find("Spooled page 2"));
}

// Documents of several DCs printed while a gathering of their queue is open become files, and
// the whole goes to the queue as one job of the title; after it, documents spool one by one.
TEST_F(PrintSpoolerTest, DocumentsGatheredForAQueueGoAsOneJobOfTheirTitle)
{
    // The process id keeps runs going on at the same time out of each other's folder.
    const fs::path folder = fs::temp_directory_path() / ("oxel-gathering-" + std::to_string(::getpid()));
    ASSERT_TRUE(afx::print::BeginJobGathering(kQueue, folder.string()));
    EXPECT_FALSE(afx::print::BeginJobGathering(kQueue, folder.string())) << "one gathering at a time";
    // Created while the gathering is open and kept beyond it. Its first document becomes a file
    // and its last one is spooled, so the route has to be decided for each document and not when
    // the DC is made.
    CDC reused;
    ASSERT_TRUE(reused.CreateDC(nullptr, kQueue, nullptr, nullptr));
    for (const char* what : {"First", "Second"}) {
        CDC dc;
        // "First" goes through the long-lived DC and "Second" through a DC of its own, so one
        // gathering collects from two DCs.
        CDC& printer = std::string(what) == "First" ? reused : dc;
        if (&printer == &dc)
            ASSERT_TRUE(dc.CreateDC(nullptr, kQueue, nullptr, nullptr));
        ASSERT_GT(printer.StartDoc(what), 0);
        PrintPages(printer, what, 1);
        ASSERT_EQ(printer.EndDoc(), 1);
    }
    // The files come back in printing order: files[0] holds "First" and files[1] holds "Second".
    const std::vector<std::string> files = afx::print::EndJobGathering();
    ASSERT_EQ(files.size(), 2u);
    EXPECT_NE(testsupport::PdfText(files[0]).find("First page 1"), std::string::npos);
    EXPECT_NE(testsupport::PdfText(files[1]).find("Second page 1"), std::string::npos);
    // The absence of a job cannot be waited for, so a stray one is given half a second to turn up.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_TRUE(m_scheduler.Jobs(kQueue).empty()) << "nothing spooled while gathering";

    std::string reason;
    ASSERT_TRUE(afx::print::SpoolPdfFile(kQueue, "-S001 : Package", files[1], &reason)) << reason;
    ASSERT_TRUE(testsupport::WaitUntil([&] { return m_scheduler.Jobs(kQueue).size() == 1; }, std::chrono::seconds(30)))
        << m_scheduler.JobList();
    EXPECT_EQ(m_scheduler.Jobs(kQueue).front().title, "-S001 : Package") << "a title like an option is only a title";

    // The same DC's next document spools by itself again.
    ASSERT_GT(reused.StartDoc("Third"), 0);
    PrintPages(reused, "Third", 1);
    ASSERT_EQ(reused.EndDoc(), 1);
    reused.DeleteDC();
    ASSERT_TRUE(testsupport::WaitUntil([&] { return m_scheduler.Jobs(kQueue).size() == 2; }, std::chrono::seconds(30)))
        << m_scheduler.JobList();
    // The package was job one and "Third" is job two, so the newest job is expected at the back.
    EXPECT_NE(testsupport::PdfText(m_scheduler.Jobs(kQueue).back().document).find("Third page 1"), std::string::npos);

    EXPECT_FALSE(afx::print::SpoolPdfFile("NoSuchQueue", "x", files[1], &reason));
    EXPECT_FALSE(reason.empty());
    std::error_code ec;
    fs::remove_all(folder, ec);
}

TEST_F(PrintSpoolerTest, QueueNotOnTheSpoolerMakesNoPrinterDC)
{
    CDC dc;
    // A refused CreateDC must leave the DC without a handle, so that a caller testing either the
    // result or the handle sees the failure.
    EXPECT_FALSE(dc.CreateDC(nullptr, "NoSuchQueue", nullptr, nullptr));
    EXPECT_EQ(dc.GetSafeHdc(), nullptr);
    EXPECT_FALSE(afx::print::BeginJobGathering("NoSuchQueue", "/tmp/never"));
}
