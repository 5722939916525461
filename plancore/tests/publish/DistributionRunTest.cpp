// The distribution run on the sample database under the offscreen platform: the package's
// views printed through the integration library, one PDF document per store read back with
// poppler, the request's end, the calls made at the library's boundary, and the failures that
// fail a store without stopping the others.
#include "run/BatchData.h"
#include "run/PrintDriver.h"
#include "run/PrintStoreViews.h"
#include "run/PrintViewsNow.h"
#include "run/StoreQueue.h"
#include "run/Unattended.h"

#include "helpers/GlobalViews.h"
#include "helpers/ShellTestApp.h"
#include "tests/helpers/RunConnect.h"

#include "AppOptions.h"
#include "TsyIntApi.h"

#include "CadDrawing.h"

#include "BoxRecorder.h"
#include "DialogHooks.h"
#include "PdfTools.h"
#include "PrintScheduler.h"
#include "SessionBus.h"
#include "SmtpServer.h"

#include "afxdb.h"
#include "afxdisp.h"
#include "afxwin.h"
#include "print/Printers.h"
#include "win32/Profile.h"
#include "win32/UserProfile.h"
#include "win32/Registry.h"

#include "gdiplus/ImageCodec.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QProcess>

#include <algorithm>
#include <cmath>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The print spooler of these tests is a private one, started by the test that prints to a queue.
[[maybe_unused]] const int kSpoolerPort = testsupport::PrintSchedulerPort();

// What Python's mail parser, in its strict compat32 policy, reads of a message: one
// "key=value" line each for the decoded subject, the message id, the date, the MIME version,
// every leaf part's transfer encoding and the text part's decoded body; "error=..." for a
// defect, a byte outside seven bits or a line over 998 characters.
const char kStrictMailReader[] = R"(
import email, email.header, email.policy, email.utils, re, sys
data = open(sys.argv[1], 'rb').read()
out = []
try:
    bad = [b for b in data if b > 127]
    if bad:
        raise ValueError('8-bit data without 8BITMIME')
    if any(len(line) > 998 for line in data.split(b'\r\n')):
        raise ValueError('line over 998 characters')
    msg = email.message_from_bytes(data, policy=email.policy.compat32.clone(raise_on_defect=True))
    out.append('subject=' + str(email.header.make_header(email.header.decode_header(msg['Subject']))))
    out.append('messageid=' + msg['Message-ID'].strip())
    out.append('date=' + ('ok' if re.fullmatch(r'(Mon|Tue|Wed|Thu|Fri|Sat|Sun), \d{2} '
                                                r'(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) '
                                                r'\d{4} \d{2}:\d{2}:\d{2} [+-]\d{4}', msg['Date'])
                           and email.utils.parsedate_to_datetime(msg['Date']) else msg['Date']))
    out.append('mime=' + (msg['MIME-Version'] or ''))
    for part in msg.walk():
        if part.defects:
            raise ValueError(str(part.defects))
        if part.is_multipart():
            continue
        out.append('encoding=' + part.get('Content-Transfer-Encoding', '7bit').lower())
        if part.get_content_type() == 'text/plain':
            out.append('body=' + part.get_payload(decode=True).decode(part.get_content_charset()))
except Exception as error:
    out.append('error=' + type(error).__name__ + ': ' + str(error))
sys.stdout.buffer.write('\n'.join(out).encode('utf-8'))
)";

// Writes the message to a file, runs the reader above on it with python3 and returns the lines it
// prints, in their order. When python3 is missing or gives no output, the split of an empty array
// still yields one empty line, so a caller must check the size before it indexes the result.
std::vector<std::string> StrictlyParsedMail(const std::string& data, const fs::path& folder)
{
    const fs::path file = folder / "message.eml";
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the reader opens it. Binary mode keeps the CR LF pairs that the reader splits on.
    std::ofstream(file, std::ios::binary) << data;
    QProcess python;
    python.start(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromUtf8(kStrictMailReader),
                                              QString::fromStdString(file.string())});
    python.waitForFinished(20000);
    std::vector<std::string> lines;
    for (const QByteArray& line : python.readAllStandardOutput().split('\n'))
        lines.push_back(line.toStdString());
    return lines;
}

// One database serves the whole suite, while the folders, the profile entries and the call trace
// are set up anew for each test. TearDown clears the request, log and job tables and the
// destination sets from 5 up. A test that changes another table has to put it back itself, or the
// tests after it see the change.
class DistributionRun : public shelltest::GlobalViewsTest<shelltest::CTemplatesApp> {
protected:
    static void SetUpTestSuite()
    {
        // Both updates below last for the whole suite. The code with its blank and slash becomes
        // S01_A in file names, so store 2's document is expected as S01_A_2.pdf, while its pages
        // and titles still show "S 01/A".
        s_database = MakeSampleDatabase();
        // Sets of their own: 5 a PDF folder, 6 an unwritable folder, 7 a printer that is not
        // installed; store 2's codes hold a blank and a slash.
        s_database->Execute("UPDATE tsydata.lv4loc SET lv4loc_userid = 'S 01/A' WHERE lv4loc_id = 2");
        // The store level's views alone: the sample's sections stand on layer 1, where the
        // package's section level would print their planograms too.
        s_database->Execute("UPDATE tsydata.lv7loc SET layer = 0");
    }
    static void TearDownTestSuite() { s_database.reset(); }

    void SetUp() override
    {
        // The process id keeps test processes that run at the same time apart. Tests within one
        // process share the name, so what an earlier one left is removed first.
        m_root = fs::temp_directory_path() / ("oxel-distribution-" + std::to_string(::getpid()));
        fs::remove_all(m_root);
        fs::create_directories(m_root / "machine");
        fs::create_directories(m_root / "out");
        // Set before the application opens, so that the machine's registry is already redirected
        // into this test's folder when the application starts.
        setenv("OXEL_MACHINE_REGISTRY_DIR", (m_root / "machine").c_str(), 1);
        OpenApp(*s_database, "oxel_distribution", "planner pw 1 1 dsn u p");
        // The run is handed a connect text of its own, with a name that differs from the
        // application's.
        m_connect = publishtest::RunConnectText(*s_database, "oxel_distribution_run");
        // Set after OpenApp, so the calls made while the application starts are not recorded. The
        // callback holds this fixture's pointer and must be cleared before the fixture goes.
        CTsyIntApi::SetCallTrace([this](const CString& call) { m_calls.emplace_back(call.GetString()); });
        // The planner's default printer, a known value that tests read back after a run to see
        // that it was kept.
        WriteProfileString("windows", "device", "Office Laser,winspool,LPT1:");
    }
    void TearDown() override
    {
        // Cleared first: the callback appends to m_calls, which dies with this fixture, and
        // closing the application should add nothing to it.
        CTsyIntApi::SetCallTrace({});
        CloseApp();
        // A null value removes the entry rather than storing an empty one.
        WriteProfileString("windows", "device", nullptr);
        for (const char* key : {"MAPI", "SMTPServer", "From", "DistributionShare"})
            WriteProfileString("MAIL", key, nullptr);
        // The overload with an error code does not throw, so a test that made no mail folder tears
        // down in the same way.
        std::error_code gone;
        fs::remove_all(MailFolder(), gone);
        // The destination sets below 5 belong to the sample database and stay. A store's
        // destination_set_id is not reset here, so a test that changes it restores it.
        s_database->Execute("DELETE FROM tsydata.request; DELETE FROM tsydata.notify_log;"
                            " DELETE FROM tsydata.distrib_store_job; DELETE FROM tsyapp.destination WHERE"
                            " destination_set_id >= 5");
        unsetenv("OXEL_MACHINE_REGISTRY_DIR");
        std::error_code error;
        fs::remove_all(m_root, error);
    }

    fs::path Out() const { return m_root / "out"; }

    void AddDestination(int id, int set, int type, const std::string& fileType, const std::string& param1,
                        const std::string& param2 = "")
    {
        // The type decides what the parameters mean in these tests: 1 takes a folder in param1, 0
        // takes "winspool" with the printer's name in param2, and 2 takes a mail address in
        // param1. An empty file type or param2 is stored as NULL, not as an empty string. The
        // values go into the statement as they are, so they must hold no single quote.
        s_database->Execute("INSERT INTO tsyapp.destination (destination_id, destination_set_id, destination_type,"
                            " destination_name, file_type, param1, param2) VALUES (" +
                            std::to_string(id) + ", " + std::to_string(set) + ", " + std::to_string(type) +
                            ", 'Test', " + (fileType.empty() ? "NULL" : "'" + fileType + "'") + ", '" + param1 +
                            "', " + (param2.empty() ? "NULL" : "'" + param2 + "'") + ")");
    }
    // A request of the package for the location, to the destination set (-1: the stores' own).
    void AddRequest(int requestId, int code, const char* status, int package, int set, int level, long location)
    {
        // The job id is ten times the request id, and it is the job id that PrintViewsNow takes:
        // request 61 is run with 610. The status is SQL text, so "NULL" stores a null and "3" a
        // number. The location goes to num_parm5 and the level to num_parm6, the reverse of the
        // argument order.
        s_database->Execute("INSERT INTO tsydata.request (request_id, job_id, code, status, num_parm1, num_parm2,"
                            " num_parm4, num_parm5, num_parm6, bigchar_parm9) VALUES (" +
                            std::to_string(requestId) + ", " + std::to_string(requestId * 10) + ", " +
                            std::to_string(code) + ", " + status + ", " + std::to_string(package) + ", " +
                            std::to_string(set) + ", 0, " + std::to_string(location) + ", " + std::to_string(level) +
                            ", 'planner')");
    }
    std::string Status(int requestId) const
    {
        // A null status is read as the text 'null', which keeps a request that was never ended
        // apart from one with a number.
        return s_database->QueryValue("SELECT coalesce(status::text, 'null') FROM tsydata.request WHERE request_id = " +
                                      std::to_string(requestId));
    }
    std::string Notifications(int requestId) const
    {
        // Joins the request's log entries in the order they were written, as in
        // "1:first|2:second". A comparison with the whole string therefore also proves that there
        // is no further entry.
        return s_database->QueryValue("SELECT string_agg(status || ':' || description, '|' ORDER BY notify_log_id)"
                                      " FROM tsydata.notify_log WHERE request_id = " +
                                      std::to_string(requestId));
    }
    std::vector<std::string> Files(const fs::path& folder) const
    {
        // A folder that does not exist gives an empty list, because the iterator reports through
        // the error code and starts at its end. The names are sorted since a directory has no
        // order of its own.
        std::vector<std::string> names;
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(folder, error))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // The calls from the print of the entry's page file on.
    std::vector<std::string> CallsOfEntry(const std::string& fileName) const
    {
        // The trace holds each call as text, so the entry is found by the exact spelling of its
        // SetDistribFileName call. The result starts one call earlier, at SetPublish(1), and runs
        // to the twelfth call after the match: 14 calls, the length of the list that the first
        // test expects.
        auto at = std::find(m_calls.begin(), m_calls.end(), "SetDistribFileName(\"" + fileName + "\")");
        // A match on the very first call has no call before it to start from, so it counts as not
        // found and the caller's check for an empty list fails.
        if (at == m_calls.begin() || at == m_calls.end())
            return {};
        return std::vector<std::string>(at - 1, std::min(m_calls.end(), at + 13));
    }
    static fs::path MailFolder()
    {
        // Asks for the Windows directory in the same way as the application would, so the tests
        // look below the directory that the profile functions' platform layer reports.
        char folder[512] = {};
        GetWindowsDirectory(folder, sizeof folder);
        return fs::path(folder) / "_email_";
    }
    // Mail is installed and goes to the server.
    static void InstallMail(const testsupport::SmtpServer& server)
    {
        // Three entries make mail usable: without the MAPI entry the run reports a logon failure,
        // as the last test's first case shows. TearDown removes all three.
        WriteProfileString("MAIL", "MAPI", "1");
        WriteProfileString("MAIL", "SMTPServer", server.Url().c_str());
        WriteProfileString("MAIL", "From", "distribution@oxel.test");
    }
    fs::path DriverRoot() const
    {
        char folder[512] = {};
        GetWindowsDirectory(folder, sizeof folder);
        return fs::path(folder) / "_printdriver_";
    }

    // Inline, so the static member needs no definition outside the class. It is created once for
    // the suite and is shared by all its tests.
    static inline std::unique_ptr<testsupport::PgTestDatabase> s_database;
    fs::path m_root;
    std::string m_connect;
    // Starts empty in each test, because GoogleTest makes a new fixture object for each one.
    std::vector<std::string> m_calls;
};

TEST_F(DistributionRun, TheSamplePackageNowMakesOneDocumentPerStoreAndEndsDone)
{
    // Set 5 has a single destination here, so each store yields one file.
    AddDestination(501, 5, 1, "PDF", Out().string());
    AddRequest(61, 500, "NULL", 1, 5, 3, 1);
    // Returns once the run is over, so everything below can be checked at once without waiting.
    PrintViewsNow(610, m_connect.c_str());

    EXPECT_EQ(Status(61), "2");
    EXPECT_EQ(Notifications(61), "2:Distribution Package") << "one entry: the run's end";
    EXPECT_EQ(Files(Out()), (std::vector<std::string>{"S001_1.pdf", "S01_A_2.pdf"}));
    // Each group reads sequence, location, status and attempt: "1:1:2:1" is the first store,
    // location 1, ended with status 2 at its first attempt. A store that was tried again would
    // show a higher last number.
    EXPECT_EQ(s_database->QueryValue("SELECT string_agg(store_seq || ':' || lv4loc_id || ':' || status || ':' ||"
                                     " attempt, ' ' ORDER BY store_seq) FROM tsydata.distrib_store_job"),
              "1:1:2:1 2:2:2:1");
    // Store 1: cover, contents, then the store's layout and its grid.
    const fs::path document = Out() / "S001_1.pdf";
    // An assertion that ends the test, since the checks below read pages 1 to 3 of this document.
    ASSERT_EQ(testsupport::PdfPageCount(document), 4) << "cover, contents, layout and grid";
    const std::string cover = testsupport::PdfText(document, 1);
    for (const char* part : {"S001", "User Name: planner", "Package Name: Global Store Package"})
        EXPECT_NE(cover.find(part), std::string::npos) << part << " in " << cover;
    const std::string contents = testsupport::PdfText(document, 2, true);
    EXPECT_NE(contents.find("PACKAGE CONTENTS"), std::string::npos) << contents;
    EXPECT_NE(contents.find("Ashby Store S001 : Store Layout, Store Grid"), std::string::npos) << contents;
    EXPECT_NE(contents.find(" i\n"), std::string::npos) << "the contents page's roman number: " << contents;
    EXPECT_FALSE(testsupport::PdfPageImage(document, 3, 40, m_root).isNull()) << "the store layout's page";
    EXPECT_NE(testsupport::PdfText(Out() / "S01_A_2.pdf", 1).find("S 01/A"), std::string::npos);

    // The store's view went through the library in this order.
    const std::vector<std::string> calls = CallsOfEntry("file1");
    // An empty list means the page file's name was never set. Stopping here gives a clearer
    // failure than the comparison of two long lists.
    ASSERT_FALSE(calls.empty());
    // What the view needs (publish mode, page file, printer, batch entry, store name, page count)
    // is set before OpenTsyView, because the view prints while it opens. The calls after it take
    // the settings back, so a window opened later does not behave like one of the run:
    // SetPublish(1) is undone by SetPublish(0), SetPrinterDC by DeletePrinterDC, and the batch
    // entry and store name by null and empty values.
    const std::vector<std::string> expected = {"SetPublish(1)",
                                               "SetDistribFileName(\"file1\")",
                                               "SetDistribFileExt(\"PDF\")",
                                               "SetPrinterDC(\"PDF\", \"Print to PDF\", 0)",
                                               "SetLiveSection(0)",
                                               "SetBatchData(entry)",
                                               "SetStoreName(\"S001 - Ashby Store\")",
                                               "SetPageCount(0)",
                                               "OpenTsyView(1, 0, 4, 3, -1, 0, 2)",
                                               "SetPublish(0)",
                                               "DeletePrinterDC()",
                                               "SetBatchData(null)",
                                               "SetStoreName(\"\")",
                                               "SetLiveSection(0)"};
    EXPECT_EQ(calls, expected);
    // Nothing of the run is left behind, and the planner's default printer is kept.
    EXPECT_FALSE(fs::exists(DriverRoot()));
    char printer[256] = {};
    // The view was printed with "Print to PDF", yet the default must read exactly as SetUp wrote
    // it.
    GetProfileString("windows", "device", "", printer, sizeof printer);
    EXPECT_STREQ(printer, "Office Laser,winspool,LPT1:");
}

// A run at once leaves the planner's windows open (their unsaved changes with them); only
// the views it opened to print are closed again.
TEST_F(DistributionRun, ARunNowLeavesThePlannersWindowsOpen)
{
    CView* pOpen = CTsyIntApi().OpenTsyView(1011, 7, 0, 0, 0);
    ASSERT_NE(pOpen, nullptr);
    // The window handle is kept instead of the view's pointer: IsWindow can be asked about a
    // handle whose window is gone, while the pointer to a closed view could not be used.
    const HWND frame = pOpen->GetParentFrame()->GetSafeHwnd();
    AddDestination(501, 5, 1, "PDF", Out().string());
    AddRequest(65, 500, "NULL", 1, 5, 3, 1);
    PrintViewsNow(650, m_connect.c_str());
    EXPECT_EQ(Status(65), "2");
    EXPECT_TRUE(::IsWindow(frame)) << "the planner's layout window";
}

// A view that prints nothing fails its store (10017), is not waited for, and the store's
// documents are delivered with what did print.
TEST_F(DistributionRun, AStoreLayoutThatCannotPrintFailsItsStoreIsNotWaitedForAndWhatPrintedIsDelivered)
{
    // Without a header/footer set a layout prints nothing and leaves no page file.
    s_database->Execute("UPDATE tsyapp.cfg_sets SET cfgmgr_type = -78 WHERE cfgmgr_type = 78");
    AddDestination(501, 5, 1, "PDF", Out().string());
    AddRequest(64, 500, "NULL", 1, 5, 3, 1);
    // A run at once shows what it logs: once a store.
    testsupport::MessageBoxScript boxes;
    // The request covers two stores and the same view fails in both, so two boxes are expected,
    // each answered with OK.
    boxes.Expect("Unable to open or print the view.", IDOK).Expect("Unable to open or print the view.", IDOK);
    const auto start = std::chrono::steady_clock::now();
    PrintViewsNow(640, m_connect.c_str());
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Put back before the first check, so a failing check cannot leave the shared database without
    // its header/footer set.
    s_database->Execute("UPDATE tsyapp.cfg_sets SET cfgmgr_type = 78 WHERE cfgmgr_type = -78");

    // Both stores together must take less than the wait for a single page file, which shows that
    // neither of them waited.
    EXPECT_LT(seconds, kPageFileWaitSeconds) << "no page file was waited for";
    // Proves that the layout was really attempted, so the missing page comes from the view and not
    // from a skipped entry.
    EXPECT_NE(std::find(m_calls.begin(), m_calls.end(), "OpenTsyView(1, 0, 4, 3, -1, 0, 2)"), m_calls.end());
    EXPECT_EQ(Files(Out()), (std::vector<std::string>{"S001_1.pdf", "S01_A_2.pdf"}));
    // One page fewer than the four of a complete run.
    EXPECT_EQ(testsupport::PdfPageCount(Out() / "S001_1.pdf"), 3) << "cover, contents and grid, no layout page";
    EXPECT_EQ(Status(64), "1") << "the stores whose layout printed nothing failed";
    // Both stores are marked as failed although both files exist: the status tells of the missing
    // view, the files of what could still be delivered.
    EXPECT_EQ(s_database->QueryValue("SELECT string_agg(status::text, ',' ORDER BY store_seq) FROM"
                                     " tsydata.distrib_store_job WHERE request_id = 64"),
              "1,1");
    const std::string notes = Notifications(64);
    EXPECT_NE(notes.find("1:Unable to open or print the view."), std::string::npos) << notes;
}

// Runs the package twice, first to PDF and then to images, and uses the PDF as the measure for the
// image document. Page counts and the spread of ink must agree, so no expected picture has to be
// stored.
TEST_F(DistributionRun, AnImageFolderGetsOneImageDocumentPerStoreWithThePagesOfItsPdf)
{
    AddDestination(501, 5, 1, "PDF", Out().string());
    AddRequest(61, 500, "NULL", 1, 5, 3, 1);
    PrintViewsNow(610, m_connect.c_str());
    // The PDFs are the reference for everything below, so the test ends here if they were not
    // made.
    ASSERT_EQ(Status(61), "2");
    const fs::path images = m_root / "images";
    fs::create_directories(images);
    AddDestination(502, 5, 1, "MDI", images.string());
    // Both destinations are in set 5. With the first one gone the second run writes only images
    // and leaves the reference PDFs untouched.
    s_database->Execute("DELETE FROM tsyapp.destination WHERE destination_id = 501");
    AddRequest(62, 500, "NULL", 1, 5, 3, 1);
    PrintViewsNow(620, m_connect.c_str());

    EXPECT_EQ(Status(62), "2") << Notifications(62);
    EXPECT_EQ(Files(images), (std::vector<std::string>{"S001_1.mdi", "S01_A_2.mdi"}));
    for (const char* store : {"S001_1", "S01_A_2"}) {
        SCOPED_TRACE(store);
        const fs::path pdf = Out() / (std::string(store) + ".pdf");
        const fs::path mdi = images / (std::string(store) + ".mdi");
        // tiffinfo prints one "TIFF Directory" line for each page and grep counts them. This is a
        // count by an outside program, next to the one by the project's own reader further down.
        // The quotes keep a path with blanks in one piece.
        const std::string command = "tiffinfo '" + mdi.string() + "' 2>/dev/null | grep -c '^TIFF Directory'";
        FILE* pipe = popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        char line[32] = {};
        // grep prints 0 even when nothing matches, so a missing line means that the command itself
        // did not run. A document without readable pages shows up in the comparison of the counts
        // instead.
        const bool read = std::fgets(line, sizeof line, pipe) != nullptr;
        pclose(pipe);
        ASSERT_TRUE(read);
        const int pages = testsupport::PdfPageCount(pdf);
        EXPECT_EQ(std::atoi(line), pages) << "cover, contents and every view";
        const std::vector<QImage> imagePages = afx::image::ReadTiffPages(mdi.string());
        // Ends the test on a difference, because the loop below uses the PDF's page numbers as
        // indexes into this list.
        ASSERT_EQ(static_cast<int>(imagePages.size()), pages);
        // Where the PDF's page is inked, the image's is too: band by band down the page.
        for (int page = 1; page <= pages; ++page) {
            const QImage pdfPage = testsupport::PdfPageImage(pdf, page, 40, m_root);
            // PDF pages are counted from 1 and the list from 0, so page 3 is element 2.
            const QImage& imagePage = imagePages[static_cast<size_t>(page - 1)];
            // Ten bands over the full width, each a tenth of the height: band 3 runs from 30 to 40
            // percent.
            for (int band = 0; band < 10; ++band) {
                const double pdfInk = testsupport::DarkShare(pdfPage, 0, band * 10, 100, band * 10 + 10);
                const double imageInk = testsupport::DarkShare(imagePage, 0, band * 10, 100, band * 10 + 10);
                // The two renderings differ in resolution and line weight, so the limits are
                // loose. A band with a share of 0.04 in the PDF needs more than 0.01 in the image,
                // while a band at or below 0.002 counts as blank and may hold less than 0.01. The
                // second branch catches content that slipped to another place on the page.
                if (pdfInk > 0.002)
                    EXPECT_GT(imageInk, pdfInk / 4) << "page " << page << " band " << band;
                else
                    EXPECT_LT(imageInk, 0.01) << "page " << page << " band " << band;
            }
        }
    }
}

// The share of the page's pixels near the colour (the scene graph's light brightens a face
// seen square on by a few steps).
double ColourShare(const QImage& page, QColor colour)
{
    // A page that could not be rendered has no size. Returning 0 avoids the division by zero and
    // lets the caller's minimum fail.
    if (page.isNull())
        return 0.0;
    long hits = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor pixel = page.pixelColor(x, y);
            // Each channel may differ by 12 either way, so a red of 144 accepts 132 to 156. All
            // three channels must fit.
            if (std::abs(pixel.red() - colour.red()) <= 12 && std::abs(pixel.green() - colour.green()) <= 12 &&
                std::abs(pixel.blue() - colour.blue()) <= 12)
                ++hits;
        }
    // The width is made a double first, so neither the product nor the division is done in
    // integers: 800 hits on a page of 80 by 100 pixels give 0.1.
    return static_cast<double>(hits) / (static_cast<double>(page.width()) * page.height());
}

// The store's layout page, as a PDF page and as a page of the image document: the saved view
// drawn with each department in its colour, between the distribution's header and footer.
TEST_F(DistributionRun, TheStoreLayoutPageHoldsItsDrawingInItsColoursUnderTheDistributionHeaderInPdfAndImage)
{
    const fs::path images = m_root / "images";
    fs::create_directories(images);
    // Both destinations are in the same set, so a single run has to deliver the PDF and the image
    // document.
    AddDestination(501, 5, 1, "PDF", Out().string());
    AddDestination(502, 5, 1, "MDI", images.string());
    // Level 4 with location 1 covers that store alone, where level 3 with location 1 covers two
    // stores in the other tests. This is why one file per folder is expected below.
    AddRequest(67, 500, "NULL", 1, 5, 4, 1);
    // The planner works with layers; the saved views printed have none active.
    const BOOL layering = CAppOptions::LayeringOn();
    // Turned on so that the run has a state to restore. If the option were off already, the check
    // after the run could not tell restoring from switching off.
    CAppOptions::SetLayering(TRUE);
    PrintViewsNow(670, m_connect.c_str());
    EXPECT_TRUE(CAppOptions::LayeringOn()) << "the planner's layering option is back after the run";
    // Returns to the value found at the start, before the assertions that could end the test,
    // because the option is global.
    CAppOptions::SetLayering(layering);
    ASSERT_EQ(Status(67), "2") << Notifications(67);
    ASSERT_EQ(Files(Out()), (std::vector<std::string>{"S001_1.pdf"}));
    ASSERT_EQ(Files(images), (std::vector<std::string>{"S001_1.mdi"}));

    const fs::path pdf = Out() / "S001_1.pdf";
    ASSERT_EQ(testsupport::PdfPageCount(pdf), 4) << "cover, contents, layout and grid";
    const std::string text = testsupport::PdfText(pdf, 3, true);
    for (const char* part : {"Store Layout", "Store-S001-Ashby Store", "Page 1"})
        EXPECT_NE(text.find(part), std::string::npos) << part << " in " << text;
    const std::vector<QImage> imagePages = afx::image::ReadTiffPages((images / "S001_1.mdi").string());
    // The loop below takes element 2, the third page, so the count must be certain first.
    ASSERT_EQ(imagePages.size(), 4u);
    const QImage pdfPage = testsupport::PdfPageImage(pdf, 3, 40, m_root);
    // The same colour checks run on the rendered PDF page and on the image page, and the trace
    // names the one that failed.
    for (const QImage* page : {&pdfPage, &imagePages[2]}) {
        SCOPED_TRACE(page == &pdfPage ? "the PDF's page" : "the image's page");
        // Each department must fill more than a tenth of the whole page, so a drawing that is only
        // outlined, far too small or in other colours fails.
        EXPECT_GT(ColourShare(*page, QColor(144, 200, 144)), 0.1) << "the first department";
        EXPECT_GT(ColourShare(*page, QColor(150, 170, 220)), 0.1) << "the second department";
    }
}

// The store's layout editor grid prints after its layout: its pages hold the grid's cells
// (the store's departments by code and name) under the distribution's header titled with the
// view's name, and the contents list both views on the store's line.
TEST_F(DistributionRun, TheStoreGridPagesFollowTheLayoutWithTheGridsCellsUnderTheDistributionHeader)
{
    AddDestination(501, 5, 1, "PDF", Out().string());
    AddRequest(68, 500, "NULL", 1, 5, 4, 1);
    PrintViewsNow(680, m_connect.c_str());
    ASSERT_EQ(Status(68), "2") << Notifications(68);
    const fs::path pdf = Out() / "S001_1.pdf";
    ASSERT_TRUE(fs::exists(pdf));
    const int pages = testsupport::PdfPageCount(pdf);
    // At least four pages, since the grid takes as many as its rows need.
    ASSERT_GE(pages, 4) << "cover, contents, layout and the grid";
    EXPECT_NE(testsupport::PdfText(pdf, 2).find("Store Layout, Store Grid"), std::string::npos)
        << testsupport::PdfText(pdf, 2);
    // Shows that the grid's title first appears after the layout, so the text gathered from page 4
    // on is the grid's own.
    EXPECT_EQ(testsupport::PdfText(pdf, 3).find("Store Grid"), std::string::npos) << "page 3 is the layout's";
    std::string grid;
    // The text of all the grid's pages is joined, so a cell is found whichever page it falls on.
    for (int page = 4; page <= pages; ++page)
        grid += testsupport::PdfText(pdf, page, true);
    EXPECT_NE(grid.find("Store Grid"), std::string::npos) << "the view's name in the header: " << grid;
    EXPECT_NE(grid.find("Store-S001-Ashby Store"), std::string::npos) << grid;
    EXPECT_NE(grid.find("Page 1 of 1"), std::string::npos) << "the grid's own footer: " << grid;
    // The expected cells are read from the database, as "code|name" pairs joined with commas, so
    // the test follows the sample data. It relies on codes and names that hold neither of the two
    // separators.
    const std::string departments = s_database->QueryValue(
        "SELECT string_agg(l.lv5loc_userid || '|' || m.name, ',' ORDER BY l.lv5loc_id) FROM tsydata.lv5loc l JOIN"
        " tsydata.lv5mast m ON m.lv5mast_id = l.lv5mast_id WHERE l.lv4loc_id = 1");
    // With no departments the split below would give one empty piece without a second part, and
    // parts[1] would be out of range.
    ASSERT_FALSE(departments.empty());
    for (const QString& department : QString::fromStdString(departments).split(',')) {
        const QStringList parts = department.split('|');
        EXPECT_NE(grid.find(parts[0].toStdString()), std::string::npos) << parts[0].toStdString() << " in " << grid;
        EXPECT_NE(grid.find(parts[1].toStdString()), std::string::npos) << parts[1].toStdString() << " in " << grid;
    }
}

TEST_F(DistributionRun, AnUnwritableFolderFailsOnlyItsStore)
{
    // A folder below a file: nobody can write there, whatever the rights.
    std::ofstream(m_root / "locked") << "a file";
    AddDestination(601, 6, 1, "PDF", Out().string());
    // Store 2 gets set 7, the folder nobody can write, while store 1 gets set 6 further down. The
    // two stores of one request thus have different destinations.
    s_database->Execute("UPDATE tsydata.lv4loc SET destination_set_id = 7 WHERE lv4loc_id = 2");
    AddDestination(701, 7, 1, "PDF", (m_root / "locked" / "out").string());
    // The set is -1, so the run takes each store's own set. A set named here would send both
    // stores to the same place.
    AddRequest(62, 501, "3", 1, -1, 3, 1);
    s_database->Execute("UPDATE tsydata.lv4loc SET destination_set_id = 6 WHERE lv4loc_id = 1");
    PrintViewsNow(620, m_connect.c_str());
    // Puts both stores back to set 1 before the checks, since TearDown does not reset this column.
    s_database->Execute("UPDATE tsydata.lv4loc SET destination_set_id = 1 WHERE lv4loc_id IN (1, 2)");

    // One failed store is enough to end the whole request as failed, even though the other one was
    // delivered.
    EXPECT_EQ(Status(62), "1");
    EXPECT_EQ(Files(Out()), std::vector<std::string>{"S001_1.pdf"}) << "the other store's document is there";
    // In store order: the first ended with status 2, the second with status 1.
    EXPECT_EQ(s_database->QueryValue("SELECT string_agg(status::text, ' ' ORDER BY store_seq) FROM"
                                     " tsydata.distrib_store_job"),
              "2 1");
    EXPECT_NE(s_database->QueryValue("SELECT message FROM tsydata.distrib_store_job WHERE store_seq = 2")
                  .find("could not be written"),
              std::string::npos);
}

TEST_F(DistributionRun, APrinterThatIsNotInstalledFailsTheStoreWithoutMergeAndPutsTheRegistryBack)
{
    AddDestination(701, 7, 0, "", "winspool", "No Such Printer");
    // Level 4 limits the request to one store, so the log below must hold exactly one entry.
    AddRequest(63, 501, "3", 1, 7, 4, 1);
    PrintViewsNow(630, m_connect.c_str());
    EXPECT_EQ(Status(63), "1");
    EXPECT_EQ(Notifications(63), "1:Print driver cannot be initialized.");
    EXPECT_TRUE(Files(Out()).empty());
    // The driver folder must go on the failing path as well, not only after a run that delivered.
    EXPECT_FALSE(fs::exists(DriverRoot()));
}

// A store printed on a queue is one print job, titled with the store and the package: the
// cover, the contents and the store's views, in that order.
TEST_F(DistributionRun, APrinterSetPrintsEachStoreAsOneJobTitledWithTheStoreAndPackage)
{
    testsupport::PrintScheduler spooler;
    std::string why;
    // Where no spooler can be started the test is skipped with the reason instead of failing.
    if (!spooler.Start(&why))
        GTEST_SKIP() << why;
    ASSERT_TRUE(spooler.AddQueue("StoreLaser", &why)) << why;
    AddDestination(501, 5, 0, "", "winspool", "StoreLaser");
    AddRequest(66, 500, "NULL", 1, 5, 3, 1);
    PrintViewsNow(660, m_connect.c_str());
    EXPECT_EQ(Status(66), "2") << Notifications(66);

    // Jobs reach the spooler on their own time after the run has ended. The wait stops as soon as
    // two are there, and its result is not checked here because the count below reports a
    // shortfall along with the job list.
    testsupport::WaitUntil([&] { return spooler.Jobs("StoreLaser").size() >= 2; }, std::chrono::seconds(30));
    // A third job would come by now.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const std::vector<testsupport::SpooledJob> jobs = spooler.Jobs("StoreLaser");
    ASSERT_EQ(jobs.size(), 2u) << spooler.JobList();
    EXPECT_EQ(jobs[0].title, "S001 - Ashby Store : Global Store Package");
    // rfind with position 0 looks at the start only, so this is a test for a prefix. The title
    // shows the store's code with its blank and slash, unlike the file names.
    EXPECT_EQ(jobs[1].title.rfind("S 01/A - ", 0), 0u) << jobs[1].title;
    EXPECT_NE(jobs[1].title.find(" : Global Store Package"), std::string::npos) << jobs[1].title;
    for (const testsupport::SpooledJob& job : jobs) {
        ASSERT_EQ(testsupport::PdfPageCount(job.document), 4) << job.title;
        EXPECT_NE(testsupport::PdfText(job.document, 1).find("Package Name: Global Store Package"), std::string::npos);
        EXPECT_NE(testsupport::PdfText(job.document, 2, true).find("PACKAGE CONTENTS"), std::string::npos);
        EXPECT_FALSE(testsupport::PdfPageImage(job.document, 3, 40, m_root).isNull()) << "the store layout's page";
    }
    EXPECT_NE(testsupport::PdfText(jobs[0].document, 1).find("S001"), std::string::npos);
    // The spooled documents were inspected above, and the set has no folder, so a file here would
    // mean that a store was delivered twice.
    EXPECT_TRUE(Files(Out()).empty()) << "a printer set files nothing";
    EXPECT_FALSE(fs::exists(DriverRoot())) << "the job's documents are not left behind";
}

// Nobody answers a runner's boxes: the run at once's notice box of a printer that is not
// there is answered at once and fails the store, its text in the store's message.
TEST_F(DistributionRun, UnattendedABoxOfTheStoresWorkIsAnsweredAndFailsTheStoreWithItsText)
{
    AddDestination(701, 7, 0, "", "winspool", "No Such Printer");
    AddRequest(75, 500, "NULL", 1, 7, 4, 1);
    {
        // Unattended mode lasts as long as this object. The inner block ends it before the checks,
        // and Active is tested on both sides of that end. No box is scripted here, so an
        // unanswered one would hold up the run.
        CUnattendedRun nobodyWatches;
        EXPECT_TRUE(CUnattendedRun::Active());
        PrintViewsNow(750, m_connect.c_str());
    }
    EXPECT_FALSE(CUnattendedRun::Active());
    EXPECT_EQ(Status(75), "1");
    // The store's row holds the text that the box would have shown, so the cause can be read
    // without anybody having seen the box.
    EXPECT_EQ(s_database->QueryValue("SELECT status || ':' || message FROM tsydata.distrib_store_job WHERE"
                                     " request_id = 75"),
              "1:Print driver cannot be initialized.");
    EXPECT_TRUE(Files(Out()).empty());
}

// The lease is renewed while the store moves on and let go once it stands still for the
// watchdog's time: a store whose work hangs goes to another runner.
TEST_F(DistributionRun, AStoreWithoutProgressForTheWatchdogsTimeHasItsLeaseLetGo)
{
    // The request and its store row are written by hand and PrintViewsNow is not called, so the
    // test itself plays the runner and decides when the store makes progress.
    AddRequest(76, 501, "10", 1, 5, 4, 1);
    s_database->Execute("INSERT INTO tsydata.distrib_store_job (request_id, store_seq, lv4loc_id, status, attempt)"
                        " VALUES (76, 1, 1, 3, 0)");
    // The name is recorded with the job that is taken next, so it is set before TakeStoreJob. A
    // lease of one second and a watchdog of two keep the test short. Both settings outlive the
    // test and are put back at its end.
    SetDistributionRunner("test:watchdog", 1);
    SetDistributionWatchdog(2);
    CDatabase db;
    db.OpenEx(m_connect.c_str(), CDatabase::noOdbcDialog);
    CStoreJob job;
    ASSERT_TRUE(TakeStoreJob(db, job, 76));
    // Reads as 1 while the lease reaches into the future and as 0 once it has run out, by the
    // database's own clock.
    const std::string leaseLeft =
        "SELECT extract(epoch FROM lease_until - now()) > 0 FROM tsydata.distrib_store_job WHERE request_id = 76";
    {
        // The heartbeat works on the job while this thread sleeps. The inner block ends it before
        // the job is destroyed and before another runner tries to take the store.
        CLeaseHeartbeat heartbeat(m_connect.c_str(), job);
        // 35 steps of 100 ms make 3.5 seconds, longer than the watchdog's two seconds, with never
        // much more than 100 ms between two signs of progress.
        for (int step = 0; step < 35; ++step) {
            job.NoteProgress();
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        EXPECT_FALSE(job.LeaseLost()) << "moving on for longer than the watchdog's time";
        // The lease lasts one second and 3.5 have passed, so time can be left only if the
        // heartbeat renewed it.
        EXPECT_EQ(s_database->QueryValue(leaseLeft), "1") << "renewed";
        const auto still = std::chrono::steady_clock::now();
        // Polls until the watchdog gives up the lease, with ten seconds as the limit so that a
        // broken watchdog fails the test instead of hanging it.
        while (!job.LeaseLost() && std::chrono::steady_clock::now() - still < std::chrono::seconds(10))
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_TRUE(job.LeaseLost());
        const auto waited = std::chrono::steady_clock::now() - still;
        // The last progress came about 100 ms before this clock started, so a wait of a little
        // under two seconds is normal. The bound of 1500 ms leaves room for that and still catches
        // a lease given up too early.
        EXPECT_GE(std::chrono::duration_cast<std::chrono::milliseconds>(waited).count(), 1500);
        // Longer than the one-second lease, so even a renewal made just before the watchdog acted
        // has run out by now.
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        EXPECT_EQ(s_database->QueryValue(leaseLeft), "0") << "no longer renewed: the lease ran out";
    }
    CStoreJob again;
    // A second name, so that the next holder differs from the first and the row can tell which
    // runner had the store before.
    SetDistributionRunner("test:another", 1);
    EXPECT_TRUE(TakeStoreJob(db, again, 76)) << "another runner takes it";
    EXPECT_EQ(again.m_strPreviousRunner, "test:watchdog");
    db.Close();
    // The name, lease and watchdog times are shared by the whole process. Left short, they would
    // affect later tests.
    SetDistributionRunner("", 60);
    SetDistributionWatchdog(600);
}

// The folders a killed runner of this machine left go; a running one's, another machine's and
// a runner's of its own name stay.
TEST_F(DistributionRun, TheFoldersOfEndedRunnersOfThisMachineAreRemoved)
{
    char host[256] = {};
    // The buffer is zeroed and its last byte is kept out of reach, so the name is terminated even
    // if it was cut.
    gethostname(host, sizeof host - 1);
    // A runner's folder is named after its host and process id. The test takes 999999 for a
    // process that is not running, while the test's own id below is certain to be running.
    const std::string ended = std::string(host) + ":999999";
    const std::string running = std::string(host) + ":" + std::to_string(::getpid());
    // Five folders: the ended runner's two are expected to go, and the other three each have a
    // different reason to stay. Each gets a subfolder, so removal has to work on folders that are
    // not empty.
    for (const std::string& name : {ended, ended + ".documents", running, std::string("test:second"),
                                    std::string("elsewhere:999999")})
        fs::create_directories(DriverRoot() / name / "pages");
    RemoveEndedRunnersDriverFolders();
    EXPECT_FALSE(fs::exists(DriverRoot() / ended));
    EXPECT_FALSE(fs::exists(DriverRoot() / (ended + ".documents")));
    for (const std::string& name : {running, std::string("test:second"), std::string("elsewhere:999999")})
        EXPECT_TRUE(fs::exists(DriverRoot() / name)) << name;
    // Starts over with nothing but an ended runner's folder, since the three that stay above would
    // keep the parent in place.
    fs::remove_all(DriverRoot());
    fs::create_directories(DriverRoot() / ended);
    RemoveEndedRunnersDriverFolders();
    EXPECT_FALSE(fs::exists(DriverRoot())) << "the emptied parent goes too";
}

TEST_F(DistributionRun, AFloorPlanPrintsThroughTheCadProgramInItsPlaceAndFailsItsStoreWithoutOne)
{
    // The private bus is in place before AfxOleInit, so OLE starts with it and not with the bus of
    // the user's session.
    ASSERT_TRUE(testsupport::UsePrivateSessionBus());
    AfxOleInit();
    // The sample package for district 1: store 1's floor plan, then its layout.
    const fs::path drawing = m_root / "store1.dwg";
    cadfile::Drawing plan;
    plan.paperWidth = plan.paperHeight = 10;
    // Four sides of a 500 by 250 rectangle and its two diagonals, which cross at (250, 125), the
    // middle. That crossing is what the check for ink at the centre of the page looks for.
    plan.lines = {{{0, 0}, {500, 0}}, {{500, 0}, {500, 250}}, {{500, 250}, {0, 250}}, {{0, 250}, {0, 0}},
                  {{0, 0}, {500, 250}}, {{0, 250}, {500, 0}}};
    // A word to search for in the page's text, which proves that the drawing's content was printed
    // and not just its frame.
    plan.AddText("Grocery", {20, 200}, 12);
    ASSERT_TRUE(cadfile::WriteDrawing(drawing.string(), plan));
    // Only store 1 gets a real drawing. The column is put back after the second run, before the
    // checks on it.
    s_database->Execute("UPDATE tsydata.lv4loc SET qvr_root_filename = '" + drawing.string() +
                        "' WHERE lv4loc_id = 1");
    AddDestination(501, 5, 1, "PDF", Out().string());

    // No CAD program: the entry is logged and the store fails.
    ASSERT_EQ(QProcess::execute(QStringLiteral(PLANCORE_CADAPP), {QStringLiteral("-UnregServer")}), 0);
    AddRequest(64, 501, "3", 1, 5, 3, 1);
    PrintViewsNow(640, m_connect.c_str());
    EXPECT_EQ(Status(64), "1");
    EXPECT_NE(Notifications(64).find("1:Unable to open or print the view."), std::string::npos) << Notifications(64);
    // Store 1 has no document at all here, while store 2 is delivered as usual.
    EXPECT_EQ(Files(Out()), std::vector<std::string>{"S01_A_2.pdf"}) << "the other store's document";
    // Removed so that what the second run writes cannot be confused with the first run's output.
    fs::remove(Out() / "S01_A_2.pdf");

    // The CAD program registers itself, and the same package is then run again under a new
    // request. Registration is the only difference between the two runs.
    ASSERT_EQ(QProcess::execute(QStringLiteral(PLANCORE_CADAPP), {QStringLiteral("-RegServer")}), 0);
    AddRequest(65, 501, "3", 1, 5, 3, 1);
    PrintViewsNow(650, m_connect.c_str());
    s_database->Execute("UPDATE tsydata.lv4loc SET qvr_root_filename = 'S001.dwg' WHERE lv4loc_id = 1");
    // Unregistered again before the assertions that may end the test, so later tests start without
    // the CAD program.
    EXPECT_EQ(QProcess::execute(QStringLiteral(PLANCORE_CADAPP), {QStringLiteral("-UnregServer")}), 0);
    ASSERT_EQ(Status(65), "2") << Notifications(65);
    const fs::path document = Out() / "S001_1.pdf";
    ASSERT_EQ(testsupport::PdfPageCount(document), 5) << "cover, contents, floor plan, layout and grid";
    const std::string contents = testsupport::PdfText(document, 2, true);
    // The store's group opens with its floor plan: the first page after the contents. The
    // store is one line, naming each of its views.
    EXPECT_NE(contents.find("Ashby Store S001 : Store Floor Plan, Store Layout"), std::string::npos) << contents;
    // The line must list all three views and end in page number 1, so the group starts at the
    // first page after the contents. Together with the count below it shows that the store has a
    // single line.
    EXPECT_TRUE(std::regex_search(contents, std::regex("Store Floor Plan, Store Layout, Store Grid +1\n"))) << contents;
    EXPECT_EQ(testsupport::Occurrences(contents, "Ashby Store S001"), 1) << contents;
    // That page is the drawing, framed by the store's header and footer.
    const std::string page = testsupport::PdfText(document, 3);
    for (const char* part : {"Store Floor Plan", "S001-Ashby Store", "Grocery"})
        EXPECT_NE(page.find(part), std::string::npos) << part << " in " << page;
    const QImage image = testsupport::PdfPageImage(document, 3, 50, m_root);
    // A window of 6 by 6 percent around the middle of the page, where the two diagonals cross.
    EXPECT_GT(testsupport::DarkShare(image, 47, 47, 53, 53), 0.01) << "the drawing's diagonals";
    // The floor plan takes exactly one page: the next one no longer carries its title.
    EXPECT_EQ(testsupport::PdfText(document, 4).find("Store Floor Plan"), std::string::npos);
    EXPECT_FALSE(fs::exists(DriverRoot()));
    char printer[256] = {};
    GetProfileString("windows", "device", "", printer, sizeof printer);
    EXPECT_STREQ(printer, "Office Laser,winspool,LPT1:");
}

TEST_F(DistributionRun, AnImageFolderGetsTheFloorPlanAsAPageOfTheStoresImageDocument)
{
    ASSERT_TRUE(testsupport::UsePrivateSessionBus());
    AfxOleInit();
    ASSERT_EQ(QProcess::execute(QStringLiteral(PLANCORE_CADAPP), {QStringLiteral("-RegServer")}), 0);
    const fs::path drawing = m_root / "store1.dwg";
    cadfile::Drawing plan;
    plan.paperWidth = plan.paperHeight = 10;
    // Only the diagonals this time, with no border and no text, so that the rest of the drawing is
    // blank and can be checked as blank.
    plan.lines = {{{0, 0}, {500, 250}}, {{0, 250}, {500, 0}}};
    ASSERT_TRUE(cadfile::WriteDrawing(drawing.string(), plan));
    s_database->Execute("UPDATE tsydata.lv4loc SET qvr_root_filename = '" + drawing.string() +
                        "' WHERE lv4loc_id = 1");
    AddDestination(502, 5, 1, "MDI", Out().string());
    AddRequest(66, 501, "3", 1, 5, 3, 1);
    PrintViewsNow(660, m_connect.c_str());
    // The sample's file name is put back before the checks, as the database is shared.
    s_database->Execute("UPDATE tsydata.lv4loc SET qvr_root_filename = 'S001.dwg' WHERE lv4loc_id = 1");
    EXPECT_EQ(QProcess::execute(QStringLiteral(PLANCORE_CADAPP), {QStringLiteral("-UnregServer")}), 0);
    ASSERT_EQ(Status(66), "2") << Notifications(66);
    EXPECT_EQ(Files(Out()), (std::vector<std::string>{"S001_1.mdi", "S01_A_2.mdi"}));
    // Cover, contents, floor plan, layout and grid; the other store has no drawing.
    const std::vector<QImage> pages = afx::image::ReadTiffPages((Out() / "S001_1.mdi").string());
    // Ends the test if the count is wrong, since element 2 is read below.
    ASSERT_EQ(pages.size(), 5u);
    EXPECT_EQ(afx::image::ReadTiffPages((Out() / "S01_A_2.mdi").string()).size(), 4u);
    EXPECT_GT(testsupport::DarkShare(pages[2], 47, 47, 53, 53), 0.01) << "the drawing's diagonals";
    // At a quarter of the drawing's width the diagonals lie at a quarter and three quarters of its
    // height, so a window near the top misses both. Ink there would mean a page that is filled or
    // smeared.
    EXPECT_LT(testsupport::DarkShare(pages[2], 20, 5, 30, 15), 0.01) << "nothing but the diagonals there";
    EXPECT_FALSE(fs::exists(DriverRoot()));
}

TEST_F(DistributionRun, AnEmptyPackageEndsTheRequestAsFailedWithItsNotification)
{
    // A print set with a name and no views. It is deleted right after the run, before the checks,
    // since TearDown leaves this table alone.
    s_database->Execute("INSERT INTO tsyapp.printsets (printsets_id, name) VALUES (8, 'Empty')");
    AddDestination(501, 5, 1, "PDF", Out().string());
    AddRequest(65, 501, "3", 8, 5, 4, 1);
    PrintViewsNow(650, m_connect.c_str());
    s_database->Execute("DELETE FROM tsyapp.printsets WHERE printsets_id = 8");
    EXPECT_EQ(Status(65), "1") << "no request is left claimed";
    // The log entry carries status 5 while the request itself ends with 1, so the two numbers are
    // not interchangeable.
    EXPECT_EQ(Notifications(65), "5:Distribution Package : Empty Print Set !");
    // The run stops before it queues any store.
    EXPECT_EQ(s_database->QueryValue("SELECT count(*) FROM tsydata.distrib_store_job"), "0");
}

// Both stores' documents lie in the mail folder; each store's note goes to the set's address.
TEST_F(DistributionRun, AnEmailSetPrintsIntoTheMailFolderAndSendsEachStoreANote)
{
    testsupport::SmtpServer server;
    // A port above 0 shows that the server is listening before its address is written into the
    // profile.
    ASSERT_GT(server.Port(), 0);
    InstallMail(server);
    // The query builds the SQL that will restore the dates, one UPDATE for each store. A missing
    // date comes out as the word NULL, as in "SET newsetdate = NULL WHERE lv4loc_id = 2". The text
    // is executed as it stands after the run.
    const std::string dates = s_database->QueryValue(
        "SELECT string_agg('UPDATE tsydata.lv4loc SET newsetdate = ' || coalesce(quote_literal(newsetdate), 'NULL') ||"
        " ' WHERE lv4loc_id = ' || lv4loc_id, ';') FROM tsydata.lv4loc WHERE lv4loc_id IN (1, 2)");
    s_database->Execute("UPDATE tsydata.lv4loc SET newsetdate = TIMESTAMP '2026-03-04 00:00:00' WHERE lv4loc_id = 1;"
                        "UPDATE tsydata.lv4loc SET newsetdate = NULL WHERE lv4loc_id = 2");
    // A store whose name is more than ASCII, and a share the recipients can open.
    const std::string name1 = s_database->QueryValue(
        "SELECT b.name FROM tsydata.lv4loc a JOIN tsydata.lv4mast b USING (lv4mast_id) WHERE a.lv4loc_id = 1");
    // The escapes give two umlauts, an en dash and another umlaut. The name goes into the subject,
    // so the message has to encode it to stay within seven bits.
    s_database->Execute("UPDATE tsydata.lv4mast SET name = U&'\\00C4sby St\\00F6re \\2013 Z\\00FCrich' WHERE lv4mast_id ="
                        " (SELECT lv4mast_id FROM tsydata.lv4loc WHERE lv4loc_id = 1)");
    // The note has to name this share, not the local folder in which the files were written.
    WriteProfileString("MAIL", "DistributionShare", "\\\\fileserver\\planograms");
    AddDestination(501, 5, 2, "PDF", "manager@store.test");
    AddRequest(66, 500, "NULL", 1, 5, 3, 1);
    PrintViewsNow(660, m_connect.c_str());
    s_database->Execute(dates);
    // Read back while the changed name is still stored, as the expected subjects are built from
    // it.
    const std::string store1 = s_database->QueryValue(
        "SELECT b.name FROM tsydata.lv4loc a JOIN tsydata.lv4mast b USING (lv4mast_id) WHERE a.lv4loc_id = 1");
    // The name goes into a quoted SQL literal, so each single quote in it is doubled: O'Hara
    // becomes O''Hara.
    s_database->Execute("UPDATE tsydata.lv4mast SET name = '" + std::regex_replace(name1, std::regex("'"), "''") + "' WHERE lv4mast_id ="
                        " (SELECT lv4mast_id FROM tsydata.lv4loc WHERE lv4loc_id = 1)");
    // Compares the UTF-8 bytes, to be sure that the name survived the database before the mail is
    // judged by it.
    ASSERT_EQ(store1, "\xC3\x84sby St\xC3\xB6re \xE2\x80\x93 Z\xC3\xBCrich");

    EXPECT_EQ(Status(66), "2");
    EXPECT_EQ(Notifications(66), "2:Distribution Package");
    EXPECT_EQ(Files(MailFolder()), (std::vector<std::string>{"S001_1.pdf", "S01_A_2.pdf"}));
    EXPECT_GE(testsupport::PdfPageCount(MailFolder() / "S001_1.pdf"), 3);
    EXPECT_FALSE(fs::exists(DriverRoot())) << "only the print driver folder goes";

    const std::vector<testsupport::SmtpMessage> messages = server.Messages();
    ASSERT_EQ(messages.size(), 2u);
    std::vector<std::string> subjects, notes, ids;
    for (const testsupport::SmtpMessage& message : messages) {
        // The recipient given to the server is checked here and the one in the message's header
        // below. They are separate values and could differ.
        EXPECT_EQ(message.to, std::vector<std::string>{"manager@store.test"});
        EXPECT_EQ(message.from, "distribution@oxel.test");
        const testsupport::ParsedMail mail = testsupport::ParseMail(message.data);
        EXPECT_EQ(mail.to, "manager@store.test");
        EXPECT_TRUE(mail.attachments.empty()) << "the note says where the files lie";
        subjects.push_back(mail.subject);
        notes.push_back(mail.body);
        // The strict reader finds a seven-bit message, its subject decoded, an id and a date.
        const std::vector<std::string> strict = StrictlyParsedMail(message.data, m_root);
        // A message with a single text part gives six lines in a fixed order: subject, id, date,
        // MIME version, encoding and body. The checks below index them in that order, and a body
        // with line breaks would add further lines.
        ASSERT_GE(strict.size(), 6u) << message.data;
        EXPECT_EQ(strict[0], "subject=" + mail.subject) << message.data;
        // The id must be one token in angle brackets, with the domain of the sender's address.
        EXPECT_TRUE(std::regex_match(strict[1], std::regex("messageid=<[^<>@ ]+@oxel\\.test>"))) << strict[1];
        ids.push_back(strict[1]);
        EXPECT_EQ(strict[2], "date=ok");
        EXPECT_EQ(strict[3], "mime=1.0");
        EXPECT_EQ(strict[4], "encoding=quoted-printable");
        // Two independent readers must decode the same body.
        EXPECT_EQ(strict[5], "body=" + mail.body);
    }
    EXPECT_NE(ids[0], ids[1]) << "each message has an id of its own";
    // Notes and subjects are sorted before they are compared, so the test does not depend on the
    // order in which the stores' messages arrive.
    std::sort(notes.begin(), notes.end());
    EXPECT_EQ(notes, (std::vector<std::string>{"Find the distribution file S001_1.pdf in \\\\fileserver\\planograms",
                                              "Find the distribution file S01_A_2.pdf in \\\\fileserver\\planograms"}));
    std::sort(subjects.begin(), subjects.end());
    const std::string store2 = s_database->QueryValue(
        "SELECT b.name FROM tsydata.lv4loc a JOIN tsydata.lv4mast b USING (lv4mast_id) WHERE a.lv4loc_id = 2");
    // The set date as the store's header entry holds it.
    std::vector<std::string> expected = {store1 + "-S001-3/4/2026", store2 + "-S 01/A"};
    std::sort(expected.begin(), expected.end());
    // The date 2026-03-04 appears as 3/4/2026, month first and without leading zeros. For the
    // store without a date the hyphen before it is left out as well.
    EXPECT_EQ(subjects, expected) << "a store without a set date has no date in its subject";
}

TEST_F(DistributionRun, WithoutMailOrWithARefusedAddressTheStoreFailsAndNothingIsSent)
{
    // The notification is the text that the log entry must begin with. The three flags choose
    // whether mail is set up, whether the server refuses the address, and whether it stops
    // answering during the dialogue.
    struct Case {
        const char* what;
        bool installed;
        bool refused;
        bool silent;
        const char* notification;
    };
    const Case cases[] = {
        {"no MAPI entry", false, false, false, "1:Distribution Package : Mail Logon Failure !"},
        {"refused recipient", true, true, false,
         "1:Distribution Package : Mail Logon Failure ! 550 5.1.1 <nobody@store.test>: Recipient address rejected"},
        {"a server silent after MAIL FROM", true, false, true, "1:Distribution Package : Mail Logon Failure ! "},
    };
    // Each case gets its own request number, 67 to 69, so its status and log entries are not mixed
    // with those of an earlier case.
    int request = 67;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new server for each case, so its list of messages covers that case alone. In the first
        // case it runs but is not entered in the profile.
        testsupport::SmtpServer server;
        if (c.installed)
            InstallMail(server);
        if (c.refused)
            server.Refuse("nobody@store.test");
        // The send timeout is lowered to 3 so that the silent server does not hold up the test.
        if (c.silent) {
            server.GoSilentAfterMailFrom();
            WriteProfileString("MAIL", "SendTimeout", "3");
        }
        AddDestination(501, 5, 2, "PDF", "nobody@store.test");
        AddRequest(request, 501, "3", 1, 5, 4, 1);
        const auto started = std::chrono::steady_clock::now();
        PrintViewsNow(request * 10, m_connect.c_str());
        const auto took = std::chrono::steady_clock::now() - started;
        EXPECT_EQ(Status(request), "1");
        // Only the beginning is compared, so text that follows the expected words, such as the
        // wording for a silent server, does not matter.
        EXPECT_EQ(Notifications(request).substr(0, std::strlen(c.notification)), c.notification);
        EXPECT_TRUE(server.Messages().empty());
        // The document is printed before the note is sent, so a failed send has to remove it from
        // the mail folder again.
        EXPECT_TRUE(Files(MailFolder()).empty()) << "no document is left without its note";
        if (c.silent) {
            // Well above the configured timeout, to allow for the printing, and still low enough
            // to catch a send that waits without end.
            EXPECT_LT(std::chrono::duration_cast<std::chrono::seconds>(took).count(), 30)
                << "the send gives up within its time";
        }
        EXPECT_FALSE(fs::exists(DriverRoot()));
        // The next case adds destination 501 again, so the old row has to go first.
        s_database->Execute("DELETE FROM tsyapp.destination WHERE destination_set_id = 5");
        // SendTimeout is not among the entries that TearDown clears, so it has to be removed here.
        // Clearing the others keeps one case's mail setup out of the next.
        for (const char* key : {"MAPI", "SMTPServer", "From", "SendTimeout"})
            WriteProfileString("MAIL", key, nullptr);
        ++request;
    }
}

}  // namespace
