// The web layout distribution on the sample database under the offscreen platform: a store's
// folder of pages, pictures, HTML and reports written through the integration library's web
// pictures, read back with xmllint (RELAX NG schemas of the two page formats), and the
// failures that fail a store.
#include "run/PrintViewsNow.h"

#include "helpers/GlobalViews.h"
#include "helpers/ShellTestApp.h"
#include "tests/helpers/RunConnect.h"

#include "TsyIntApi.h"

#include "afxdb.h"
#include "afxwin.h"
#include "win32/Profile.h"
#include "win32/Registry.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The two page formats, as a reader of the pages relies on them.
const char* const kLocationSchema = R"RNG(<element name="WebLayoutDistribution" xmlns="http://relaxng.org/ns/structure/1.0">
  <element name="LayoutWindow">
    <attribute name="Level"/><attribute name="Type"/><attribute name="LocId"/><attribute name="UserId"/>
    <attribute name="Name"/><attribute name="ImgSrc"/><attribute name="ImgHeight"/><attribute name="ImgWidth"/>
    <element name="Predecessors">
      <zeroOrMore><element name="Predecessor">
        <attribute name="Level"/><attribute name="Type"/><attribute name="UserId"/><attribute name="Name"/>
      </element></zeroOrMore>
    </element>
    <element name="Child">
      <attribute name="Level"/><attribute name="Type"/>
      <zeroOrMore><element name="CCell">
        <attribute name="HRef"/><attribute name="Shape"><choice><value>rect</value><value>polygon</value></choice></attribute>
        <attribute name="Coords"/><attribute name="Level"/><attribute name="LocId"/>
        <zeroOrMore><attribute><anyName><except><name>HRef</name><name>Shape</name><name>Coords</name>
          <name>Level</name><name>LocId</name></except></anyName></attribute></zeroOrMore>
      </element></zeroOrMore>
    </element>
    <optional><element name="Reports">
      <zeroOrMore><element name="Report"><attribute name="Name"/><attribute name="HRef"/></element></zeroOrMore>
    </element></optional>
  </element>
</element>)RNG";

// Differs from the location page in what the window may hold: its Type must be the word Section,
// it carries no picture attributes of its own, and planograms take the place of the Child areas.
// Reports belong to a planogram here, not to the page. RELAX NG reads child elements in the order
// given, so Views has to come before Reports, while attributes may come in any order. A Segments
// element that is present needs at least one Segment, so a view without segments has to leave it
// out.
const char* const kSectionSchema = R"RNG(<element name="WebLayoutDistribution" xmlns="http://relaxng.org/ns/structure/1.0">
  <element name="LayoutWindow">
    <attribute name="Level"/><attribute name="Type"><value>Section</value></attribute><attribute name="LocId"/>
    <attribute name="UserId"/><attribute name="Name"/>
    <element name="Predecessors">
      <zeroOrMore><element name="Predecessor">
        <attribute name="Level"/><attribute name="Type"/><attribute name="UserId"/><attribute name="Name"/>
      </element></zeroOrMore>
    </element>
    <zeroOrMore><element name="Planogram">
      <attribute name="Level"/><attribute name="Type"/><attribute name="LocId"/><attribute name="UserId"/>
      <attribute name="Name"/><attribute name="ActiveDate"/><attribute name="EndDate"/><attribute name="VersionId"/>
      <attribute name="FileFormat"/>
      <element name="Views">
        <zeroOrMore><element name="View">
          <attribute name="Name"/>
          <optional><element name="PogView">
            <attribute name="ImgSrc"/><attribute name="ImgHeight"/><attribute name="ImgWidth"/>
          </element></optional>
          <optional><element name="Segments">
            <oneOrMore><element name="Segment">
              <attribute name="Name"/><attribute name="ImgSrc"/><attribute name="ImgHeight"/><attribute name="ImgWidth"/>
            </element></oneOrMore>
          </element></optional>
        </element></zeroOrMore>
      </element>
      <optional><element name="Reports">
        <zeroOrMore><element name="Report"><attribute name="Name"/><attribute name="HRef"/></element></zeroOrMore>
      </element></optional>
    </element></zeroOrMore>
  </element>
</element>)RNG";

// The sample database is made once for the suite, while the folder, the application and the call
// trace are new for each test. TearDown clears just the rows a run leaves behind, so a test that
// changes other sample rows has to put them back itself. The web set's root is the exception: it
// stays as the last test left it, and every test sets it before its first run.
class WebDistribution : public shelltest::GlobalViewsTest<shelltest::CTemplatesApp> {
protected:
    // The sample's "Web Store Pages" package to its "Store Web Pages" set, whose folder each
    // test points at its own.
    static constexpr int kWebPackage = 3;
    static constexpr int kWebSet = 3;

    // Shared by all tests of the suite, so a change to the sample made in one test is seen by the
    // next.
    static void SetUpTestSuite() { s_database = MakeSampleDatabase(); }
    static void TearDownTestSuite() { s_database.reset(); }

    void SetUp() override
    {
        // The process id keeps test processes running side by side out of each other's folders.
        // The tests of one process reuse the same name, which is why the folder is emptied before
        // it is made again.
        m_root = fs::temp_directory_path() / ("oxel-web-" + std::to_string(::getpid()));
        fs::remove_all(m_root);
        fs::create_directories(m_root / "machine");
        fs::create_directories(m_root / "web");
        // Set before OpenApp, so that the machine's registry is already the test's own, empty
        // folder when the application starts. The last argument replaces a value inherited from
        // the environment.
        setenv("OXEL_MACHINE_REGISTRY_DIR", (m_root / "machine").c_str(), 1);
        OpenApp(*s_database, "oxel_web", "planner pw 1 1 dsn u p");
        m_connect = publishtest::RunConnectText(*s_database, "oxel_web_run");
        // The trace records the text of each call in the order it is made, for example
        // "OpenTsyView(1011, 8043, 7,". The function holds this fixture's address, so it must not
        // outlive the test.
        CTsyIntApi::SetCallTrace([this](const CString& call) { m_calls.emplace_back(call.GetString()); });
    }
    void TearDown() override
    {
        // Taken off first: the calls made while closing are not recorded, and no function pointing
        // at this fixture stays behind in the static trace.
        CTsyIntApi::SetCallTrace({});
        CloseApp();
        // Request numbers are used again across tests: 74 is inserted by two of them. Rows left
        // over would mix the earlier test's status and messages into the later one's.
        s_database->Execute("DELETE FROM tsydata.request; DELETE FROM tsydata.notify_log;"
                            " DELETE FROM tsydata.distrib_store_job");
        unsetenv("OXEL_MACHINE_REGISTRY_DIR");
        // With an error code the removal reports a failure instead of throwing, so a file that
        // cannot be removed does not fail a test that has passed.
        std::error_code error;
        fs::remove_all(m_root, error);
    }

    fs::path Web() const { return m_root / "web"; }
    // The sample's web set writes below root.
    void SetWebRoot(const std::string& root)
    {
        // Sets the root on every destination row of the set. A root is given with a closing slash
        // in one test and without it in the others, and both are expected to lead to the same
        // store folder.
        s_database->Execute("UPDATE tsyapp.destination SET param1 = '" + root +
                            "' WHERE destination_set_id = " + std::to_string(kWebSet));
    }
    // A request run at once (500), or one a batch runner takes up (501, which shows no message).
    void Run(int requestId, int status, int level = 4, long location = 1, int code = 501)
    {
        // The status argument goes into num_parm4 and selects the planograms (8, 9 or 10); it is
        // not the request's own status column, which starts as NULL for code 500 and as 3 for 501.
        // The defaults, level 4 and location 1, name the store whose folder is lv4_S001_1.
        s_database->Execute("INSERT INTO tsydata.request (request_id, job_id, code, status, num_parm1, num_parm2,"
                            " num_parm4, num_parm5, num_parm6, bigchar_parm9) VALUES (" +
                            std::to_string(requestId) + ", " + std::to_string(requestId * 10) + ", " +
                            std::to_string(code) + ", " + (code == 500 ? "NULL" : "3") + ", " +
                            std::to_string(kWebPackage) + ", " + std::to_string(kWebSet) + ", " + std::to_string(status) + ", " + std::to_string(location) +
                            ", " + std::to_string(level) + ", 'planner')");
        // The run is started by job number, not request number: request 71 has job 710. The tests
        // read the folder and the tables as soon as this returns, without waiting, so the work has
        // to be finished by then.
        PrintViewsNow(requestId * 10, m_connect.c_str());
    }
    std::string Status(int requestId) const
    {
        // A request still without a status reads as the text "null", which keeps it apart from
        // "2", expected after a run that went well, and "1", expected after one that failed.
        return s_database->QueryValue("SELECT coalesce(status::text, 'null') FROM tsydata.request WHERE request_id = " +
                                      std::to_string(requestId));
    }
    std::string Notifications(int requestId) const
    {
        // Gives one text such as "1:first message|1:second message", in the order of the log's
        // ids. An entry whose status or description is NULL drops out, because joining with NULL
        // gives NULL and string_agg skips it.
        return s_database->QueryValue("SELECT string_agg(status || ':' || description, '|' ORDER BY notify_log_id)"
                                      " FROM tsydata.notify_log WHERE request_id = " +
                                      std::to_string(requestId));
    }
    static std::vector<std::string> Files(const fs::path& folder)
    {
        // Used in failure messages, so a folder that does not exist gives an empty list instead of
        // throwing. The names are sorted because a directory is read in no fixed order.
        std::vector<std::string> names;
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(folder, error))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    static std::string Read(const fs::path& path)
    {
        // A file that cannot be opened reads as an empty text.
        std::ifstream file(path);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    static std::string Shell(const std::string& command)
    {
        // Returns what the command writes to its standard output; its exit code is dropped, and
        // error output is caught just where the command itself adds 2>&1. A command that cannot be
        // started gives "".
        std::string out;
        if (FILE* pipe = popen(command.c_str(), "r")) {
            char buffer[512];
            while (size_t n = fread(buffer, 1, sizeof buffer, pipe))
                out.append(buffer, n);
            pclose(pipe);
        }
        // xmllint ends its result with a line break, which would spoil the exact comparisons in
        // the tests.
        while (!out.empty() && out.back() == '\n')
            out.pop_back();
        return out;
    }
    static std::string XPath(const fs::path& file, const std::string& path)
    {
        // The expression stands between single quotes for the shell, so text inside it must use
        // double quotes, as in //CCell[@LocId="11"]. With the error output thrown away, a missing
        // file, an expression that finds no node and an empty attribute all come back as "".
        return Shell("xmllint --xpath '" + path + "' '" + file.string() + "' 2>/dev/null");
    }
    bool Valid(const fs::path& file, const char* schema) const
    {
        // Kept beside the web folder, not in it, so that it does not turn up among the distributed
        // files. Each call writes it anew with the schema asked for.
        const fs::path rng = m_root / "schema.rng";
        // The unnamed stream is closed at the end of this statement, so the schema is complete on
        // disk before xmllint starts.
        std::ofstream(rng, std::ios::trunc) << schema;
        const std::string command = "xmllint --noout --relaxng '" + rng.string() + "' '" + file.string() + "' 2>&1";
        const std::string out = Shell(command);
        // xmllint reports "validates" or "fails to validate" on its error output, hence the 2>&1
        // above; the second wording does not contain the text looked for. If xmllint cannot run,
        // the page counts as not valid and the shell's message is printed.
        const bool valid = out.find(" validates") != std::string::npos;
        if (!valid)
            std::cerr << out << "\n";
        return valid;
    }
    static bool WellFormed(const fs::path& file)
    {
        // Checks just that the file parses, by xmllint's exit code; a missing file fails too.
        return std::system(("xmllint --noout '" + file.string() + "' 2>/dev/null").c_str()) == 0;
    }
    // Every XML file below the folder, read by xmllint at once: its complaints, or "".
    static std::string XmlComplaints(const fs::path& folder, int& files)
    {
        // One command line takes all the files, which saves starting xmllint once for each page.
        std::string command = "xmllint --noout";
        files = 0;
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            if (entry.path().extension() == ".xml") {
                command += " '" + entry.path().string() + "'";
                ++files;
            }
        // A folder without XML gives "" as well, so a caller has to look at the count in files
        // before taking "" as good news.
        return files ? Shell(command + " 2>&1") : std::string();
    }
    // The store's errors as its statistics list them.
    std::string Errors() const { return XPath(Web() / "lv4_S001_1" / "StoreStatistics.xml", "string(//@Errors)"); }
    static int Count(const std::vector<std::string>& calls, const std::string& prefix)
    {
        // Searching backwards from position 0 matches just at the start of the call. Prefixes end
        // in a comma where a number closes them: "OpenTsyView(1011, 1011," does not match a call
        // for 10110.
        return static_cast<int>(
            std::count_if(calls.begin(), calls.end(), [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
    }

    static inline std::unique_ptr<testsupport::PgTestDatabase> s_database;
    fs::path m_root;
    std::string m_connect;
    std::vector<std::string> m_calls;
};

TEST_F(WebDistribution, AStoreGetsAFolderOfPagesPicturesAndReports)
{
    // The closing slash is on purpose: the other tests that write to this folder give the root
    // without it.
    SetWebRoot(Web().string() + "/");
    Run(71, 8, 4, 1, 500);
    EXPECT_EQ(Status(71), "2") << Notifications(71);
    // The folder name is made of the level, the store's user id and its location id: lv4, S001, 1.
    // The folders below it have just level and location id, such as lv5_11.
    const fs::path store = Web() / "lv4_S001_1";
    for (const char* name : {"lv4_1.xml", "lv4_1.png", "index.html", "Report1.html", "StoreLocations.xml",
                             "StoreStatistics.xml", "StoreDistributionReport.html"})
        EXPECT_TRUE(fs::exists(store / name)) << name << " in " << ::testing::PrintToString(Files(store));
    const fs::path section = store / "lv5_11" / "lv6_101" / "lv7_1011";
    EXPECT_TRUE(fs::exists(section / "lv7_1011.xml")) << ::testing::PrintToString(Files(section));
    EXPECT_TRUE(fs::exists(section / "index.html"));

    // The store page.
    const fs::path page = store / "lv4_1.xml";
    EXPECT_TRUE(Valid(page, kLocationSchema)) << Read(page);
    EXPECT_EQ(XPath(page, "string(//LayoutWindow/@Level)"), "4");
    EXPECT_EQ(XPath(page, "string(//LayoutWindow/@Type)"), "Store");
    EXPECT_EQ(XPath(page, "string(//LayoutWindow/@UserId)"), "S001");
    EXPECT_EQ(XPath(page, "string(//LayoutWindow/@Name)"), "Ashby Store");
    EXPECT_EQ(XPath(page, "string(//LayoutWindow/@ImgSrc)"), "lv4_1.png");
    // The page's width and height are compared with the real picture, since the areas' coordinates
    // are given in its pixels. The picture must load before pixels are read from it below.
    const QImage picture(QString::fromStdString((store / "lv4_1.png").string()));
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(XPath(page, "string(//LayoutWindow/@ImgWidth)"), std::to_string(picture.width()));
    EXPECT_EQ(XPath(page, "string(//LayoutWindow/@ImgHeight)"), std::to_string(picture.height()));
    // Each area lies on its location's own colour in the picture: the image map's points are
    // the picture's pixels.
    ASSERT_EQ(XPath(page, "count(//CCell)"), "2");
    std::vector<QRgb> colours;
    for (int cell = 1; cell <= 2; ++cell) {
        // An area is a polygon of four points written x,y,x,y and so on. The middle is taken from
        // the first two x values and the first and third y values: 10,20,110,20,110,60,10,60 gives
        // x = (10 + 110) / 2 = 60 and y = (20 + 60) / 2 = 40. This needs the first side to run
        // across the picture.
        std::istringstream coords(XPath(page, "string(//CCell[" + std::to_string(cell) + "]/@Coords)"));
        std::vector<int> numbers;
        for (std::string number; std::getline(coords, number, ',');)
            numbers.push_back(std::stoi(number));
        // Stops the test before the indexes below could run past the end; a rect area, with its
        // four numbers, would stop here too.
        ASSERT_EQ(numbers.size(), 8u);
        const int x = (numbers[0] + numbers[2]) / 2;
        const int y = (numbers[1] + numbers[5]) / 2;
        colours.push_back(picture.pixel(x, y));
        EXPECT_NE(colours.back(), qRgb(255, 255, 255)) << "area " << cell;
    }
    EXPECT_NE(colours[0], colours[1]) << "two departments, two colours";
    EXPECT_EQ(XPath(page, "count(//Predecessors/*)"), "0");
    EXPECT_EQ(XPath(page, "string(//Child/@Type)"), "Department");
    // The link is relative to the folder of the page that holds it, so the store's folder can be
    // moved as a whole.
    EXPECT_EQ(XPath(page, "string(//CCell[@LocId=\"11\"]/@HRef)"), "./lv5_11/index.html");
    EXPECT_EQ(XPath(page, "string(//Report/@Name)"), "Store Grid");
    EXPECT_EQ(XPath(page, "string(//Report/@HRef)"), "Report1.html");

    // The aisle's way up, and the section page.
    const fs::path aisle = store / "lv5_11" / "lv6_101" / "lv6_101.xml";
    EXPECT_TRUE(Valid(aisle, kLocationSchema)) << Read(aisle);
    // The way up starts with the nearest level: for an aisle, level 6, first 5 and then 4. The
    // store page above has no predecessors.
    EXPECT_EQ(XPath(aisle, "string(//Predecessor[1]/@Level)"), "5");
    EXPECT_EQ(XPath(aisle, "string(//Predecessor[2]/@Level)"), "4");
    const fs::path sectionPage = section / "lv7_1011.xml";
    EXPECT_TRUE(Valid(sectionPage, kSectionSchema)) << Read(sectionPage);
    EXPECT_EQ(XPath(sectionPage, "string(//LayoutWindow/@Type)"), "Section");
    // The section's current planogram and the one that follows it, each its front view as PDF
    // and a picture a segment, and its report page.
    const std::string current = "//Planogram[@LocId=\"90001\"]";
    EXPECT_EQ(XPath(sectionPage, "string(" + current + "/@VersionId)"), "1");
    EXPECT_EQ(XPath(sectionPage, "string(" + current + "/@ActiveDate)"), "03/09/2026");
    // The schema requires the attribute, so a planogram without an end date is expected to carry
    // the word Null instead of leaving it out.
    EXPECT_EQ(XPath(sectionPage, "string(" + current + "/@EndDate)"), "Null");
    EXPECT_EQ(XPath(sectionPage, "string(" + current + "/@FileFormat)"), "pdf");
    EXPECT_EQ(XPath(sectionPage, "string(" + current + "//View/@Name)"), "Section Front View");
    // The file is named after the planogram's LocId, not the section's, so the current planogram
    // and the next one can lie in the same folder.
    EXPECT_EQ(XPath(sectionPage, "string(" + current + "//PogView/@ImgSrc)"), "lv7_90001_v0.pdf");
    EXPECT_EQ(XPath(sectionPage, "string(//Planogram[@LocId=\"90002\"]//PogView/@ImgSrc)"), "lv7_90002_v0.pdf");
    for (const char* name : {"lv7_90001_v0.pdf", "lv7_90002_v0.pdf"})
        EXPECT_TRUE(fs::exists(section / name)) << name << " in " << ::testing::PrintToString(Files(section));
    // The leading "0" keeps stoi from throwing when the query gives nothing: "" becomes "0", which
    // fails the check below with a plain message, and "2" becomes "02", still 2.
    const int segments = std::stoi("0" + XPath(sectionPage, "count(" + current + "//Segment)"));
    EXPECT_GE(segments, 1);
    for (int segment = 1; segment <= segments; ++segment) {
        // The parentheses number the segments over the whole planogram. Without them [1] would
        // mean the first Segment within each parent element.
        const std::string picture =
            XPath(sectionPage, "string((" + current + "//Segment)[" + std::to_string(segment) + "]/@ImgSrc)");
        EXPECT_FALSE(QImage(QString::fromStdString((section / picture).string())).isNull()) << picture;
    }
    const std::string report = XPath(sectionPage, "string(" + current + "//Report/@HRef)");
    // Checked apart from the file below, because joining an empty name to the folder gives the
    // folder itself, which exists.
    EXPECT_FALSE(report.empty()) << Read(sectionPage);
    EXPECT_TRUE(fs::exists(section / report)) << report;

    const fs::path statistics = store / "StoreStatistics.xml";
    EXPECT_TRUE(WellFormed(statistics));
    EXPECT_EQ(XPath(statistics, "string(//@NoPogs)"), "9") << "eight current planograms and one to come";
    EXPECT_TRUE(WellFormed(store / "StoreLocations.xml"));
    // Kept for a look when asked.
    if (const char* keep = std::getenv("OXEL_WEB_TEST_KEEP"))
        fs::copy(Web(), keep, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

// Status 9 prints the planograms to come and those standing now that changed since their
// approval; after a run the future planogram the store has is passed over (its views closed,
// its line kept) and the aisle keeps the section's link; without an earlier run status 9 says
// so first in the store's errors.
TEST_F(WebDistribution, ChangedOnlyKeepsWhatTheStoreHas)
{
    SetWebRoot(Web().string());
    // Of store 1's planograms standing now only the first section's changed since approved.
    const char* const others = "(1012, 1021, 1022, 1031, 1032, 1041, 1042)";
    // An approval date later than the sample's changes makes these seven count as unchanged.
    // Section 1011's planogram is left out of the list and so stays changed.
    s_database->Execute(std::string("UPDATE tsydata.pogmaster SET approval_date = DATE '2026-12-01' WHERE"
                                    " pog_master_id IN ") + others);
    Run(72, 9);
    // Copied because the trace keeps growing and is emptied before the second run.
    const std::vector<std::string> firstCalls = m_calls;
    const fs::path store = Web() / "lv4_S001_1";
    EXPECT_EQ(Status(72), "2") << Notifications(72);
    for (const std::string& call : firstCalls) {
        long location = 0, master = 0;
        int level = 0;
        // Just a call that opens a view yields all three numbers; other calls are passed over.
        // Store, department and aisle views are opened as well, so the check is limited to level
        // 7. There 1011 is the changed planogram and 8043 the one to come, whose model is 90002.
        if (std::sscanf(call.c_str(), "OpenTsyView(%ld, %ld, %d,", &location, &master, &level) == 3 && level == 7)
            EXPECT_TRUE(master == 1011 || master == 8043) << call;
    }
    EXPECT_EQ(Count(firstCalls, "OpenTsyView(1011, 1011,"), 2) << "the changed one: its front view and report";
    // The changed planogram and the one to come, against nine when status 8 prints everything.
    EXPECT_EQ(XPath(store / "StoreStatistics.xml", "string(//@NoPogs)"), "2");
    // Just the beginning is compared, so further errors may follow the first.
    const std::string first = XPath(store / "StoreStatistics.xml", "string(//@Errors)");
    EXPECT_EQ(first.rfind("(1) Store folder not the same as previous, changes only will be distributed ", 0), 0u)
        << first;
    const fs::path list = store / "StoreLocations.xml";
    // The list names the planogram to come, not the current one. The next run is expected to find
    // 90002 as already there, so the test stops here if the line is wrong.
    ASSERT_EQ(XPath(list, "string(//Section[@SectionId=\"1011\"]/@PogId)"), "90002") << Read(list);
    EXPECT_EQ(XPath(list, "string(//Section[@SectionId=\"1011\"]/@SectionRef)"), "lv5_11/lv6_101/lv7_1011/index.html");

    // From here the trace holds the second run's calls alone. The store folder of the first run
    // stays in place, which is what makes this run find nothing new to report about it.
    m_calls.clear();
    Run(73, 9);
    EXPECT_EQ(Status(73), "2") << Notifications(73);
    EXPECT_EQ(XPath(store / "StoreStatistics.xml", "string(//@Errors)"), "") << "the same folder";
    // The planogram to come must not be opened at any level, neither for its view nor for its
    // report.
    for (const std::string& call : m_calls)
        EXPECT_EQ(call.find("OpenTsyView(1011, 8043,"), std::string::npos) << call;
    EXPECT_GE(Count(m_calls, "CloseViews"), 1) << "the views kept for it are closed";
    EXPECT_EQ(XPath(list, "string(//Section[@SectionId=\"1011\"]/@PogId)"), "90002") << "its line is kept";
    const fs::path aisle = store / "lv5_11" / "lv6_101" / "lv6_101.xml";
    EXPECT_EQ(XPath(aisle, "string(//CCell[@LocId=\"1011\"]/@HRef)"), "./lv7_1011/index.html") << Read(aisle);

    // Another planogram to come replaces the line; next planograms only prints it alone.
    s_database->Execute("UPDATE tsydata.pogmaster SET pog_model_id = 90003 WHERE pog_master_id = 8043");
    // The store's list still names 90002 while the master now points to 90003, so the planogram to
    // come no longer counts as one the store has.
    m_calls.clear();
    Run(74, 10);
    // The database outlives this test, so the model and the approval dates go back as soon as the
    // run is over. The checks below read the folder, the recorded calls and the request's own
    // rows, which this does not touch.
    s_database->Execute(std::string("UPDATE tsydata.pogmaster SET pog_model_id = 90002 WHERE pog_master_id = 8043;"
                                    "UPDATE tsydata.pogmaster SET approval_date = DATE '2026-02-16' WHERE"
                                    " pog_master_id IN ") + others);
    EXPECT_EQ(Status(74), "2") << Notifications(74);
    EXPECT_EQ(XPath(list, "string(//Section[@SectionId=\"1011\"]/@PogId)"), "90003") << Read(list);
    // Sections without a planogram to come have no line after such a run.
    EXPECT_EQ(XPath(list, "count(//Section)"), "1") << Read(list);
    EXPECT_TRUE(fs::exists(store / "lv5_11" / "lv6_101" / "lv7_1011" / "lv7_90003_v0.pdf"));
    EXPECT_EQ(Count(m_calls, "OpenTsyView(1011, 8043,"), 2) << "its front view and its report page";
    EXPECT_EQ(XPath(store / "StoreStatistics.xml", "string(//@NoPogs)"), "1");
    for (const std::string& call : m_calls) {
        long location = 0, master = 0;
        int level = 0;
        // Location and master are joined into one number, so a single comparison covers both: 1011
        // and 8043 give 10118043. With masters below 10000 two different pairs cannot give the
        // same number.
        if (std::sscanf(call.c_str(), "OpenTsyView(%ld, %ld, %d,", &location, &master, &level) == 3 && level == 7)
            EXPECT_EQ(location * 10000 + master, 1011L * 10000 + 8043) << call;
    }
}

// A root that cannot be made fails the store with its messages; an empty or relative one is
// refused before anything is written.
TEST_F(WebDistribution, ARootThatCannotBeWrittenFailsTheStore)
{
    // The first is an absolute path under /proc, where the kernel lets no folder be made; the
    // second has no leading slash.
    const char* const roots[] = {"/proc/oxel-no-web", "web-relative"};
    int request = 74;
    for (const char* root : roots) {
        SCOPED_TRACE(root);
        SetWebRoot(root);
        Run(request, 8);
        EXPECT_EQ(Status(request), "1");
        // The log puts the status before the text, so the "1:" searched for below also shows that
        // the message was logged as a failure.
        const std::string logged = Notifications(request);
        EXPECT_NE(logged.find("1:Error while opening/writing the StoreStatistics.xml files"), std::string::npos) << logged;
        EXPECT_FALSE(fs::exists(fs::path(root) / "lv4_S001_1"));
        ++request;
    }
    // The relative root itself must not have been made either, here in the test's working folder.
    EXPECT_FALSE(fs::exists("web-relative"));
}

// A view that cannot be printed ends the store's pages with its picture's name; a site whose
// stylesheet is broken and whose store report is no file still gets what can be written, and
// the store's errors say what went wrong, in order.
TEST_F(WebDistribution, WhatCannotBeWrittenIsInTheStoresErrors)
{
    SetWebRoot(Web().string());
    // A folder takes the place of the report file, so the name exists but cannot be copied as a
    // file.
    fs::create_directories(Web() / "Resources" / "StoreDistributionReport.html");
    // The tag is never closed, so the stylesheet does not parse and the pages cannot be turned
    // into HTML. The stream closes with the statement, before the run reads the file.
    std::ofstream(Web() / "Resources" / "LocationPage.xsl") << "<xsl:stylesheet version=\"1.0\"";
    // The aisle's view is gone.
    s_database->Execute("UPDATE tsyapp.printviews SET bookmark_id = 99 WHERE printsets_id = 3 AND printlvls_id = 11");
    Run(81, 8);
    // Put back before any check, since the next tests use the same views.
    s_database->Execute("UPDATE tsyapp.printviews SET bookmark_id = 7 WHERE printsets_id = 3 AND printlvls_id = 11");
    EXPECT_EQ(Status(81), "1");
    const std::string errors = Errors();
    // Three messages, the first written as two joined strings. The number in brackets is the
    // message's place in the store's errors, and the first ends with the name of the aisle's
    // picture.
    const char* const expected[] = {
        "(1) Unable to open or print the view. Check to make sure that the package template is defined, that the view"
        " exists, and that the display setting for the color quality of your monitor is Highest (32 bit). lv6_101.png ",
        "(2) Unable to copy StoreDistributionReport.html file to store folder ",
        "(3) Error Transforming XML to HTML "};
    size_t at = 0;
    for (const char* text : expected) {
        const size_t found = errors.find(text, at);
        EXPECT_NE(found, std::string::npos) << text << "\nin " << errors;
        // The search goes on from the last message found, so the texts must come in this order.
        // One that is missing leaves the place unchanged, and the rest are still checked.
        at = found == std::string::npos ? at : found;
    }
    const std::string logged = Notifications(81);
    EXPECT_NE(logged.find("1:Unable to open or print the view."), std::string::npos) << logged;
    EXPECT_NE(logged.find("1:Error Transforming XML to HTML"), std::string::npos) << logged;
    const fs::path store = Web() / "lv4_S001_1";
    // Pages are written from the store downwards, so the department's is there when the aisle's
    // view fails, and the section below the aisle is not reached.
    EXPECT_TRUE(fs::exists(store / "lv5_11" / "lv5_11.xml")) << "the pages before it are written";
    EXPECT_FALSE(fs::exists(store / "lv5_11" / "lv6_101" / "lv7_1011")) << "nothing after it";
    EXPECT_FALSE(fs::exists(store / "index.html"));
    EXPECT_TRUE(fs::is_directory(Web() / "Resources" / "StoreDistributionReport.html")) << "the site's own is kept";
}

// Names with marks, quotes and markup characters come through as typed in every page, and a
// section divided by a segment set names its segment pictures after the set's segments.
TEST_F(WebDistribution, NamesComeThroughAsTypedAndASegmentSetNamesItsSegments)
{
    SetWebRoot(Web().string());
    // Letters of more than one byte, a long dash, an ampersand and angle brackets: each goes wrong
    // in its own way if a page is encoded or escaped badly. It has no single quote, so it can
    // stand in the SQL below as it is.
    const std::string name = "Äsby Störe – Zürich & Co <1>";
    // The update below writes this name out again with its single quotes doubled for SQL; the two
    // have to be changed together.
    const std::string aisleName = "Aisle \"1\" & 'more'";
    // The sample's names are read before they are overwritten, joined by "|" so that one query
    // fetches all four. This relies on no name containing that sign.
    const std::string kept = s_database->QueryValue(
        "SELECT (SELECT name FROM tsydata.lv4mast WHERE lv4mast_id = 1) || '|' ||"
        " (SELECT name FROM tsydata.lv7mast WHERE lv7mast_id = 1011) || '|' ||"
        " (SELECT lv7loc_name FROM tsydata.lv7loc WHERE lv7loc_id = 1011) || '|' ||"
        " (SELECT name FROM tsydata.lv6mast WHERE lv6mast_id = 101)");
    s_database->Execute(
        "UPDATE tsydata.lv4mast SET name = '" + name + "' WHERE lv4mast_id = 1;"
        "UPDATE tsydata.lv7mast SET name = '" + name + "' WHERE lv7mast_id = 1011;"
        "UPDATE tsydata.lv7loc SET lv7loc_name = '" + name + "' WHERE lv7loc_id = 1011;"
        "UPDATE tsydata.lv6mast SET name = 'Aisle \"1\" & ''more''' WHERE lv6mast_id = 101;"
        // The cereal planogram divided by a segment set of its own.
        "INSERT INTO tsyapp.segmentsets (segment_set_id, segment_order, name, width) VALUES"
        " (2, 0, 'Left Bay', 0.61), (2, 1, 'Right Bay', 0.61);"
        "UPDATE tsydata.lv7loc SET seg_set_id = 2, seg_fixed_width = NULL WHERE lv7loc_id = 90001");
    Run(82, 8);
    {
        std::vector<std::string> names;
        std::stringstream split(kept);
        for (std::string part; std::getline(split, part, '|');)
            names.push_back(part);
        // If the split did not give four names, restoring by position would put them in the wrong
        // tables.
        ASSERT_EQ(names.size(), 4u) << kept;
        const auto literal = [](std::string text) {
            // Doubles each single quote for SQL. In O'Neil the quote is at 1, a second one goes in
            // before it, and the search goes on at 3, behind both; going on at 2 would find the
            // same quote again without end.
            for (size_t at = text.find('\''); at != std::string::npos; at = text.find('\'', at + 2))
                text.insert(at, "'");
            return "'" + text + "'";
        };
        // The sample is restored before the results are checked, and the planogram goes back to
        // set 1 before set 2 is deleted.
        s_database->Execute("UPDATE tsydata.lv4mast SET name = " + literal(names[0]) + " WHERE lv4mast_id = 1;"
                            "UPDATE tsydata.lv7mast SET name = " + literal(names[1]) + " WHERE lv7mast_id = 1011;"
                            "UPDATE tsydata.lv7loc SET lv7loc_name = " + literal(names[2]) + " WHERE lv7loc_id = 1011;"
                            "UPDATE tsydata.lv6mast SET name = " + literal(names[3]) + " WHERE lv6mast_id = 101;"
                            "UPDATE tsydata.lv7loc SET seg_set_id = 1, seg_fixed_width = 1.22 WHERE lv7loc_id = 90001;"
                            "DELETE FROM tsyapp.segmentsets WHERE segment_set_id = 2");
    }
    EXPECT_EQ(Status(82), "2") << Notifications(82);

    const fs::path store = Web() / "lv4_S001_1";
    const fs::path section = store / "lv5_11" / "lv6_101" / "lv7_1011";
    int files = 0;
    // A name written without escaping its & or < would make its page unreadable as XML, and
    // xmllint would complain here.
    EXPECT_EQ(XmlComplaints(Web(), files), "");
    // Shows that the check above really had pages to read.
    EXPECT_GE(files, 15);
    const fs::path sectionPage = section / "lv7_1011.xml";
    const std::string current = "//Planogram[@LocId=\"90001\"]";
    for (int segment = 1; segment <= 2; ++segment)
        EXPECT_FALSE(QImage(QString::fromStdString(
                                (section / XPath(sectionPage, "string((" + current + "//Segment)[" +
                                                                  std::to_string(segment) + "]/@ImgSrc)"))
                                    .string()))
                         .isNull())
            << segment;
    EXPECT_EQ(XPath(sectionPage, "string((" + current + "//Segment)[1]/@Name)"), "Left Bay") << Read(sectionPage);
    EXPECT_EQ(XPath(sectionPage, "string((" + current + "//Segment)[2]/@Name)"), "Right Bay");
    EXPECT_EQ(XPath(sectionPage, "string((//Planogram[@LocId=\"90002\"]//Segment)[1]/@Name)"), "Segment 1")
        << "segments of a fixed width go by their number";

    EXPECT_EQ(XPath(store / "lv4_1.xml", "string(//LayoutWindow/@Name)"), name);
    EXPECT_EQ(XPath(sectionPage, "string(//LayoutWindow/@Name)"), name);
    EXPECT_EQ(XPath(section.parent_path() / "lv6_101.xml", "string(//LayoutWindow/@Name)"), aisleName);
    EXPECT_EQ(XPath(store / "StoreLocations.xml", "string(//Section[@SectionId=\"1011\"]/@SectionName)"), name);
    // The pages as a browser reads them.
    const auto text = [](const fs::path& page) {
        // Reads the page as HTML and returns its text with the entities resolved, so an & written
        // as &amp; compares equal to the name as typed.
        return Shell("xmllint --html --xpath 'string(/)' '" + page.string() + "' 2>/dev/null");
    };
    EXPECT_NE(text(store / "index.html").find(name), std::string::npos) << Read(store / "index.html");
    EXPECT_NE(text(section / "index.html").find(name), std::string::npos) << Read(section / "index.html");
    EXPECT_NE(text(section.parent_path() / "index.html").find(aisleName), std::string::npos);
}

// On a machine without the PDF printer every picture is a PNG, sections' views too, and the
// converter's registry is neither registered nor redirected.
TEST_F(WebDistribution, WithoutThePdfPrinterEveryPictureIsAPngAndTheConverterIsLeftAlone)
{
    SetWebRoot(Web().string());
    HKEY key = nullptr;
    // The key is made in the test's own machine folder, which the next SetUp empties, so nothing
    // has to be put back. It must be there before the run starts.
    ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, "Software\\Tessary Inc\\Oxel\\Printers", 0, nullptr, 0,
                             KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    // Zero stands for a printer that is not installed.
    const DWORD removed = 0;
    RegSetValueEx(key, "PDF File Printer", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&removed), sizeof removed);
    RegCloseKey(key);
    // The converter's output folders as an earlier run left them: none.
    const char* const folders = "Software\\Adobe\\Acrobat Distiller\\9.0\\AdobePDFOutputFolder";
    // The result is ignored, as the key may not exist. Once it is gone, finding it after the run
    // could only mean that the run had made it.
    RegDeleteKey(HKEY_CURRENT_USER, folders);
    const fs::path machine = m_root / "machine" / "HKEY_LOCAL_MACHINE.ini";
    // Read after the printer's value is written, so a difference after the run comes from the run
    // and not from this preparation.
    const std::string machineBefore = Read(machine);

    Run(83, 8);
    EXPECT_EQ(Status(83), "2") << Notifications(83);
    EXPECT_EQ(Read(machine), machineBefore) << "no converter registered";
    EXPECT_NE(RegOpenKeyEx(HKEY_CURRENT_USER, folders, 0, KEY_READ, &key), ERROR_SUCCESS)
        << "no output folder redirected";
    const fs::path store = Web() / "lv4_S001_1";
    // Goes through all levels of the store's folder, so a PDF in any section is found.
    for (const auto& entry : fs::recursive_directory_iterator(store))
        EXPECT_NE(entry.path().extension(), ".pdf") << entry.path();
    const fs::path section = store / "lv5_11" / "lv6_101" / "lv7_1011";
    const fs::path sectionPage = section / "lv7_1011.xml";
    EXPECT_TRUE(Valid(sectionPage, kSectionSchema)) << Read(sectionPage);
    for (const char* planogram : {"90001", "90002"}) {
        SCOPED_TRACE(planogram);
        const std::string at = std::string("//Planogram[@LocId=\"") + planogram + "\"]";
        EXPECT_EQ(XPath(sectionPage, "string(" + at + "/@FileFormat)"), "png");
        const std::string view = XPath(sectionPage, "string(" + at + "//PogView/@ImgSrc)");
        EXPECT_EQ(view, std::string("lv7_") + planogram + "_v0.png");
        const QImage picture(QString::fromStdString((section / view).string()));
        ASSERT_FALSE(picture.isNull()) << view;
        // As a PNG the view can be loaded, so the size in the page is compared with the picture
        // itself, which the first test does just for the store's page.
        EXPECT_EQ(XPath(sectionPage, "string(" + at + "//PogView/@ImgWidth)"), std::to_string(picture.width()));
        EXPECT_EQ(XPath(sectionPage, "string(" + at + "//PogView/@ImgHeight)"), std::to_string(picture.height()));
        EXPECT_GE(std::stoi("0" + XPath(sectionPage, "count(" + at + "//Segment)")), 1);
    }
    // The HTML page has to refer to the PNG by the same name as the XML page does.
    EXPECT_NE(Read(section / "index.html").find("src=\"lv7_90001_v0.png\""), std::string::npos)
        << "the view shown in the page";
    // The same count as with PDF views: the format changes the files, not the number of planograms
    // distributed.
    EXPECT_EQ(XPath(store / "StoreStatistics.xml", "string(//@NoPogs)"), "9");
}

}  // namespace
