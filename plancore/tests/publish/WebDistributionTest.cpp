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

class WebDistribution : public shelltest::GlobalViewsTest<shelltest::CTemplatesApp> {
protected:
    static void SetUpTestSuite()
    {
        s_database = MakeSampleDatabase();
        // A package of the store's layout and grid, the department and aisle layouts, the
        // section's front view in both forms and the report page.
        s_database->Execute(
            "INSERT INTO tsyapp.bookmark (bookmark_id, mod_type_lkup_id, mark_name, status, key_id, key_level,"
            " print_view, page_layout) VALUES (61, 0, 'Department Layout', 0, 11, 5, 0, 0),"
            " (62, 0, 'Aisle Layout', 0, 101, 6, 0, 0);"
            "INSERT INTO tsyapp.printsets (printsets_id, name) VALUES (60, 'Web Test Pages');"
            "INSERT INTO tsyapp.printlvls (printlvls_id, printsets_id, level_type) VALUES (601, 60, 4), (602, 60, 5),"
            " (603, 60, 6), (604, 60, 7);"
            "INSERT INTO tsyapp.printviews (printsets_id, printlvls_id, view_seq, bookmark_id, mod_type_lkup_id,"
            " page_layout, print_segments, oversets_id) VALUES (60, 601, 1, 3, 0, 0, 0, -1), (60, 601, 2, 4, 1, 1, 0, -1),"
            " (60, 602, 1, 61, 0, 0, 0, -1), (60, 603, 1, 62, 0, 0, 0, -1), (60, 604, 1, 1, 0, 0, 2, -1);"
            // A second planogram of section 1011 starting in 30 days.
            "INSERT INTO tsydata.pogmaster (pog_master_id, pog_model_id, pog_userid, lv7_version_id, live_lv7loc_id,"
            " pog_lv4loc_id, pog_planned_start, pog_actual_start, approval_status) SELECT 9011, lv7loc_id,"
            " lv7loc_userid, 1, 1011, 1, current_date + 30, current_date + 30, 1 FROM tsydata.lv7loc"
            " WHERE record_type = 'M' AND lv7loc_id <> 90001 ORDER BY lv7loc_id LIMIT 1");
    }
    static void TearDownTestSuite() { s_database.reset(); }

    void SetUp() override
    {
        m_root = fs::temp_directory_path() / ("oxel-web-" + std::to_string(::getpid()));
        fs::remove_all(m_root);
        fs::create_directories(m_root / "machine");
        fs::create_directories(m_root / "web");
        setenv("OXEL_MACHINE_REGISTRY_DIR", (m_root / "machine").c_str(), 1);
        OpenApp(*s_database, "oxel_web", "planner pw 1 1 dsn u p");
        m_connect = publishtest::RunConnectText(*s_database, "oxel_web_run");
        CTsyIntApi::SetCallTrace([this](const CString& call) { m_calls.emplace_back(call.GetString()); });
    }
    void TearDown() override
    {
        CTsyIntApi::SetCallTrace({});
        CloseApp();
        s_database->Execute("DELETE FROM tsydata.request; DELETE FROM tsydata.notify_log;"
                            " DELETE FROM tsydata.distrib_store_job; DELETE FROM tsyapp.destination WHERE"
                            " destination_set_id >= 60");
        unsetenv("OXEL_MACHINE_REGISTRY_DIR");
        std::error_code error;
        fs::remove_all(m_root, error);
    }

    fs::path Web() const { return m_root / "web"; }
    void AddWebSet(int set, const std::string& root)
    {
        s_database->Execute("INSERT INTO tsyapp.destination (destination_id, destination_set_id, destination_type,"
                            " destination_name, file_type, param1) VALUES (" +
                            std::to_string(set * 100 + 1) + ", " + std::to_string(set) + ", 3, 'Web', 'PDF', '" + root +
                            "')");
    }
    // A request run at once (500), or one a batch runner takes up (501, which shows no message).
    void Run(int requestId, int set, int status, int level = 4, long location = 1, int code = 501)
    {
        s_database->Execute("INSERT INTO tsydata.request (request_id, job_id, code, status, num_parm1, num_parm2,"
                            " num_parm4, num_parm5, num_parm6, bigchar_parm9) VALUES (" +
                            std::to_string(requestId) + ", " + std::to_string(requestId * 10) + ", " +
                            std::to_string(code) + ", " + (code == 500 ? "NULL" : "3") + ", 60, " +
                            std::to_string(set) + ", " + std::to_string(status) + ", " + std::to_string(location) +
                            ", " + std::to_string(level) + ", 'planner')");
        PrintViewsNow(requestId * 10, m_connect.c_str());
    }
    std::string Status(int requestId) const
    {
        return s_database->QueryValue("SELECT coalesce(status::text, 'null') FROM tsydata.request WHERE request_id = " +
                                      std::to_string(requestId));
    }
    std::string Notifications(int requestId) const
    {
        return s_database->QueryValue("SELECT string_agg(status || ':' || description, '|' ORDER BY notify_log_id)"
                                      " FROM tsydata.notify_log WHERE request_id = " +
                                      std::to_string(requestId));
    }
    static std::vector<std::string> Files(const fs::path& folder)
    {
        std::vector<std::string> names;
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(folder, error))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    static std::string Read(const fs::path& path)
    {
        std::ifstream file(path);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    static std::string Shell(const std::string& command)
    {
        std::string out;
        if (FILE* pipe = popen(command.c_str(), "r")) {
            char buffer[512];
            while (size_t n = fread(buffer, 1, sizeof buffer, pipe))
                out.append(buffer, n);
            pclose(pipe);
        }
        while (!out.empty() && out.back() == '\n')
            out.pop_back();
        return out;
    }
    static std::string XPath(const fs::path& file, const std::string& path)
    {
        return Shell("xmllint --xpath '" + path + "' '" + file.string() + "' 2>/dev/null");
    }
    bool Valid(const fs::path& file, const char* schema) const
    {
        const fs::path rng = m_root / "schema.rng";
        std::ofstream(rng, std::ios::trunc) << schema;
        const std::string command = "xmllint --noout --relaxng '" + rng.string() + "' '" + file.string() + "' 2>&1";
        const std::string out = Shell(command);
        const bool valid = out.find(" validates") != std::string::npos;
        if (!valid)
            std::cerr << out << "\n";
        return valid;
    }
    static bool WellFormed(const fs::path& file)
    {
        return std::system(("xmllint --noout '" + file.string() + "' 2>/dev/null").c_str()) == 0;
    }

    static inline std::unique_ptr<testsupport::PgTestDatabase> s_database;
    fs::path m_root;
    std::string m_connect;
    std::vector<std::string> m_calls;
};

TEST_F(WebDistribution, AStoreGetsAFolderOfPagesPicturesAndReports)
{
    AddWebSet(60, Web().string() + "/");
    Run(71, 60, 8, 4, 1, 500);
    EXPECT_EQ(Status(71), "2") << Notifications(71);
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
    const QImage picture(QString::fromStdString((store / "lv4_1.png").string()));
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(XPath(page, "string(//LayoutWindow/@ImgWidth)"), std::to_string(picture.width()));
    EXPECT_EQ(XPath(page, "string(//LayoutWindow/@ImgHeight)"), std::to_string(picture.height()));
    // Each area lies on its location's own colour in the picture: the image map's points are
    // the picture's pixels.
    ASSERT_EQ(XPath(page, "count(//CCell)"), "2");
    std::vector<QRgb> colours;
    for (int cell = 1; cell <= 2; ++cell) {
        std::istringstream coords(XPath(page, "string(//CCell[" + std::to_string(cell) + "]/@Coords)"));
        std::vector<int> numbers;
        for (std::string number; std::getline(coords, number, ',');)
            numbers.push_back(std::stoi(number));
        ASSERT_EQ(numbers.size(), 8u);
        const int x = (numbers[0] + numbers[2]) / 2;
        const int y = (numbers[1] + numbers[5]) / 2;
        colours.push_back(picture.pixel(x, y));
        EXPECT_NE(colours.back(), qRgb(255, 255, 255)) << "area " << cell;
    }
    EXPECT_NE(colours[0], colours[1]) << "two departments, two colours";
    EXPECT_EQ(XPath(page, "count(//Predecessors/*)"), "0");
    EXPECT_EQ(XPath(page, "string(//Child/@Type)"), "Department");
    EXPECT_EQ(XPath(page, "string(//CCell[@LocId=\"11\"]/@HRef)"), "./lv5_11/index.html");
    EXPECT_EQ(XPath(page, "string(//Report/@Name)"), "Store Grid");
    EXPECT_EQ(XPath(page, "string(//Report/@HRef)"), "Report1.html");

    // The aisle's way up, and the section page.
    const fs::path aisle = store / "lv5_11" / "lv6_101" / "lv6_101.xml";
    EXPECT_TRUE(Valid(aisle, kLocationSchema)) << Read(aisle);
    EXPECT_EQ(XPath(aisle, "string(//Predecessor[1]/@Level)"), "5");
    EXPECT_EQ(XPath(aisle, "string(//Predecessor[2]/@Level)"), "4");
    const fs::path sectionPage = section / "lv7_1011.xml";
    EXPECT_TRUE(Valid(sectionPage, kSectionSchema)) << Read(sectionPage);
    EXPECT_EQ(XPath(sectionPage, "string(//LayoutWindow/@Type)"), "Section");

    const fs::path statistics = store / "StoreStatistics.xml";
    EXPECT_TRUE(WellFormed(statistics));
    EXPECT_TRUE(WellFormed(store / "StoreLocations.xml"));
    // Kept for a look when asked.
    if (const char* keep = std::getenv("OXEL_WEB_TEST_KEEP"))
        fs::copy(Web(), keep, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

// Status 9 after a full run: the future planogram the store has is passed over (its views
// closed, its line kept) and the aisle keeps the section's link; without an earlier run
// status 9 says so first in the store's errors.
TEST_F(WebDistribution, ChangedOnlyKeepsWhatTheStoreHas)
{
    AddWebSet(61, Web().string());
    Run(72, 61, 9);
    const fs::path store = Web() / "lv4_S001_1";
    const std::string first = XPath(store / "StoreStatistics.xml", "string(//@Errors)");
    EXPECT_EQ(first.rfind("(1) Store folder not the same as previous, changes only will be distributed ", 0), 0u)
        << first;
    const fs::path list = store / "StoreLocations.xml";
    ASSERT_EQ(XPath(list, "string(//Section[@SectionId=\"1011\"]/@PogId)"), "90002") << Read(list);
    EXPECT_EQ(XPath(list, "string(//Section[@SectionId=\"1011\"]/@SectionRef)"), "lv5_11/lv6_101/lv7_1011/index.html");

    m_calls.clear();
    Run(73, 61, 9);
    EXPECT_EQ(Status(73), "2") << Notifications(73);
    EXPECT_EQ(XPath(store / "StoreStatistics.xml", "string(//@Errors)"), "") << "the same folder";
    for (const std::string& call : m_calls)
        EXPECT_EQ(call.find("OpenTsyView(1011, 9011,"), std::string::npos) << call;
    EXPECT_NE(std::find_if(m_calls.begin(), m_calls.end(), [](const std::string& c) { return c.rfind("CloseViews", 0) == 0; }),
              m_calls.end())
        << "the views kept for it are closed";
    EXPECT_EQ(XPath(list, "string(//Section[@SectionId=\"1011\"]/@PogId)"), "90002") << "its line is kept";
    const fs::path aisle = store / "lv5_11" / "lv6_101" / "lv6_101.xml";
    EXPECT_EQ(XPath(aisle, "string(//CCell[@LocId=\"1011\"]/@HRef)"), "./lv7_1011/index.html") << Read(aisle);
}

// A root that cannot be made fails the store with its messages; an empty or relative one is
// refused before anything is written.
TEST_F(WebDistribution, ARootThatCannotBeWrittenFailsTheStore)
{
    const struct {
        int set;
        const char* root;
    } cases[] = {{62, "/proc/oxel-no-web"}, {63, "web-relative"}};
    int request = 74;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.root);
        AddWebSet(c.set, c.root);
        Run(request, c.set, 8);
        EXPECT_EQ(Status(request), "1");
        const std::string logged = Notifications(request);
        EXPECT_NE(logged.find("1:Error while opening/writing the StoreStatistics.xml files"), std::string::npos) << logged;
        EXPECT_FALSE(fs::exists(fs::path(c.root) / "lv4_S001_1"));
        ++request;
    }
    EXPECT_FALSE(fs::exists("web-relative"));
}

}  // namespace
