// The page converter on a small site: Resources installed once and never over the site's own
// files, location and section pages turned into index.html beside them (read back by xmllint's
// HTML parser), and a broken stylesheet failing the store.
#include "PageRender.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class PageRender : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_root = fs::temp_directory_path() / ("oxel-pagerender-" + std::to_string(::getpid()));
        fs::remove_all(m_root);
        fs::create_directories(m_root / "lv4_S001_1" / "lv5_11" / "lv6_101" / "lv7_1011");
    }
    void TearDown() override { fs::remove_all(m_root); }
    static std::string Read(const fs::path& path)
    {
        std::ifstream file(path);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    // What xmllint's HTML parser finds at the XPath.
    static std::string HtmlQuery(const fs::path& page, const std::string& xpath)
    {
        const std::string command = "xmllint --html --xpath '" + xpath + "' '" + page.string() + "' 2>/dev/null";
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
    fs::path Store() const { return m_root / "lv4_S001_1"; }
    void WritePages()
    {
        std::ofstream(Store() / "lv4_1.xml")
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><WebLayoutDistribution><LayoutWindow Level=\"4\" Type=\"Store\""
               " LocId=\"1\" UserId=\"S001\" Name=\"\xC3\x84sby St\xC3\xB6re &amp; Co &lt;1&gt;\" ImgSrc=\"lv4_1.png\""
               " ImgHeight=\"600\" ImgWidth=\"800\"><Predecessors/><Child Level=\"5\" Type=\"Department\">"
               "<CCell HRef=\"./lv5_11/index.html\" LocId=\"11\" Name=\"Grocery\" UserId=\"11\" Shape=\"rect\""
               " Coords=\"10,20,110,220\"/><CCell HRef=\"#\" LocId=\"12\" Name=\"Dairy\" UserId=\"12\""
               " Shape=\"polygon\" Coords=\"200,20,300,20,300,220\"/></Child><Reports>"
               "<Report Name=\"Store Grid\" HRef=\"Report1.html\"/></Reports></LayoutWindow></WebLayoutDistribution>";
        std::ofstream(Store() / "lv5_11" / "lv6_101" / "lv6_101.xml")
            << "<?xml version=\"1.0\"?><WebLayoutDistribution><LayoutWindow Level=\"6\" Type=\"Aisle\" LocId=\"101\""
               " UserId=\"101\" Name=\"Aisle 1\" ImgSrc=\"lv6_101.png\"><Predecessors>"
               "<Predecessor Level=\"5\" Type=\"Department\" UserId=\"11\" Name=\"Grocery\"/>"
               "<Predecessor Level=\"4\" Type=\"Store\" UserId=\"S001\" Name=\"Ashby Store\"/></Predecessors>"
               "<Child Level=\"7\" Type=\"Section\"/></LayoutWindow></WebLayoutDistribution>";
        std::ofstream(Store() / "lv5_11" / "lv6_101" / "lv7_1011" / "lv7_1011.xml")
            << "<?xml version=\"1.0\"?><WebLayoutDistribution><LayoutWindow Level=\"7\" Type=\"Section\" LocId=\"1011\""
               " UserId=\"1011\" Name=\"Cereal\"><Predecessors><Predecessor Level=\"6\" Type=\"Aisle\" UserId=\"101\""
               " Name=\"Aisle 1\"/></Predecessors><Planogram Level=\"7\" Type=\"Section\" LocId=\"90001\" UserId=\"P1\""
               " Name=\"Cereal Pog\" VersionId=\"1\" ActiveDate=\"03/09/2026\" EndDate=\"Null\" FileFormat=\"pdf\">"
               "<Views><View Name=\"Section Front View\"><PogView ImgSrc=\"lv7_90001_v0.pdf\" ImgHeight=\"\""
               " ImgWidth=\"\"/><Segments><Segment Name=\"Segment 1\" ImgSrc=\"lv7_90001_v0_s1.png\" ImgHeight=\"50\""
               " ImgWidth=\"40\"/></Segments></View></Views></Planogram></LayoutWindow></WebLayoutDistribution>";
    }

    fs::path m_root;
};

TEST_F(PageRender, ResourcesAreInstalledOnlyWhereMissing)
{
    fs::create_directories(m_root / "Resources");
    std::ofstream(m_root / "Resources" / "StoreDistributionReport.html") << "the site's own";
    CPageRender render;
    ASSERT_TRUE(render.Initialize(m_root.c_str()));
    EXPECT_EQ(Read(m_root / "Resources" / "StoreDistributionReport.html"), "the site's own");
    for (const char* name : {"LocationPage.xsl", "SectionPage.xsl", "Common.xsl"})
        EXPECT_TRUE(fs::is_regular_file(m_root / "Resources" / name)) << name;
    // Again, as a second runner would: nothing changes, no temporary file stays.
    ASSERT_TRUE(CPageRender().Initialize(m_root.c_str()));
    EXPECT_EQ(std::distance(fs::directory_iterator(m_root / "Resources"), fs::directory_iterator()), 4);
}

TEST_F(PageRender, PagesBecomeIndexPagesWithTheirMapsAndLinks)
{
    WritePages();
    CPageRender render;
    ASSERT_TRUE(render.Initialize(m_root.c_str()));
    ASSERT_TRUE(render.Process(Store().c_str()));
    const fs::path store = Store() / "index.html";
    ASSERT_TRUE(fs::exists(store));
    EXPECT_EQ(HtmlQuery(store, "string(//img[@id=\"picture\"]/@usemap)"), "#locations");
    EXPECT_EQ(HtmlQuery(store, "string(//img[@id=\"picture\"]/@width)"), "800");
    EXPECT_EQ(HtmlQuery(store, "string(//area[1]/@href)"), "./lv5_11/index.html");
    EXPECT_EQ(HtmlQuery(store, "string(//area[1]/@coords)"), "10,20,110,220");
    EXPECT_EQ(HtmlQuery(store, "count(//area[2]/@href)"), "0") << "no link where the child has no page";
    EXPECT_EQ(HtmlQuery(store, "string(//a[@class=\"report\"]/@href)"), "Report1.html");
    EXPECT_EQ(HtmlQuery(store, "string(//a[@class=\"store-report\"]/@href)"), "StoreDistributionReport.html");
    EXPECT_EQ(HtmlQuery(store, "string(//h1)"), "Store S001 \xC3\x84sby St\xC3\xB6re & Co <1>");

    const fs::path aisle = Store() / "lv5_11" / "lv6_101" / "index.html";
    EXPECT_EQ(HtmlQuery(aisle, "string(//a[@class=\"predecessor\"][1]/@href)"), "../index.html");
    EXPECT_EQ(HtmlQuery(aisle, "string(//a[@class=\"predecessor\"][2]/@href)"), "../../index.html");

    const fs::path section = Store() / "lv5_11" / "lv6_101" / "lv7_1011" / "index.html";
    EXPECT_EQ(HtmlQuery(section, "string(//a[@class=\"pogview\"]/@href)"), "lv7_90001_v0.pdf");
    EXPECT_EQ(HtmlQuery(section, "string(//figure[@class=\"segment\"]/img/@src)"), "lv7_90001_v0_s1.png");
    EXPECT_EQ(HtmlQuery(section, "string(//td[@class=\"end\"])"), "Null");
}

TEST_F(PageRender, ABrokenStylesheetFailsTheStore)
{
    WritePages();
    CPageRender render;
    ASSERT_TRUE(render.Initialize(m_root.c_str()));
    std::ofstream(m_root / "Resources" / "SectionPage.xsl", std::ios::trunc) << "<xsl:stylesheet";
    EXPECT_FALSE(render.Process(Store().c_str()));
    EXPECT_FALSE(fs::exists(Store() / "index.html"));
}

}  // namespace
