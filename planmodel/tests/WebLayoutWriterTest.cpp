// The web layout page writer without a location model: file and picture titles, folders,
// the image map's shapes and coordinates, planogram view copies, report names, the page file
// writer and the reading of an earlier run's level-6 page.
#include "WebDistributionLink.h"
#include "XMLLocData.h"
#include "XMLMgr.h"

#include "afx.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The run's side: errors kept in order, message texts as the run's string table has them.
class RecordingLink : public CWebDistributionLink {
public:
    void ReportError(const CString& text) override { errors.push_back(text.GetString()); }
    int GetDistributionType() override { return type; }
    bool IsSameFolder() override { return sameFolder; }
    CString MessageText(UINT id) override
    {
        switch (id) {
        case 10024: return "Error while opening/reading the %s file";
        case 10026: return "Error while writing the %s file";
        default: return CString();
        }
    }
    bool ReadBatchEntry(const CObject*, BatchEntry&) override { return false; }

    std::vector<std::string> errors;
    int type = 8;
    bool sameFolder = false;
};

class WebLayoutWriter : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_root = fs::temp_directory_path() / ("oxel-weblayout-" + std::to_string(::getpid()));
        fs::remove_all(m_root);
        fs::create_directories(m_root);
        CWebDistributionLink::Register(&m_link);
        ASSERT_TRUE(CXMLMgr::Initialize());
        CXMLMgr::SetApexDirectory(m_root.c_str());
        m_manager = CXMLMgr::GetXMLMgr();
        ASSERT_NE(m_manager, nullptr);
    }
    void TearDown() override
    {
        CXMLMgr::Terminate();
        CWebDistributionLink::Register(nullptr);
        fs::remove_all(m_root);
    }
    static std::string Read(const fs::path& path)
    {
        std::ifstream file(path);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    fs::path m_root;
    RecordingLink m_link;
    CXMLMgr* m_manager = nullptr;
};

TEST_F(WebLayoutWriter, TheManagerExistsOnlyWhileEnabled)
{
    EXPECT_EQ(CXMLMgr::GetXMLMgr(), m_manager);
    CXMLMgr::Terminate();
    EXPECT_EQ(CXMLMgr::GetXMLMgr(), nullptr);
    EXPECT_FALSE(CXMLMgr::IsEnabled());
    ASSERT_TRUE(CXMLMgr::Initialize());
    m_manager = CXMLMgr::GetXMLMgr();
    EXPECT_NE(m_manager, nullptr);
}

TEST_F(WebLayoutWriter, AncestorIdsAreReadFromThePageFolder)
{
    m_manager->SetParentSubDirectory("lv4_S01_12\\lv5_7\\lv6_31");
    const struct {
        int level;
        long id;
    } cases[] = {{4, 12}, {5, 7}, {6, 31}, {3, 0}, {7, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(m_manager->ExtractLocIdFromParentSubDir(c.level), c.id) << c.level;
    // Disk paths take "/" between their parts.
    EXPECT_EQ(m_manager->GetSubDirectory(), "lv4_S01_12/lv5_7/lv6_31");
    EXPECT_EQ(m_manager->GetFullPath(), CString(m_root.c_str()) + "/lv4_S01_12/lv5_7/lv6_31");
    m_manager->SetParentSubDirectory("");
    EXPECT_EQ(m_manager->GetFullPath(), CString(m_root.c_str()));
}

TEST_F(WebLayoutWriter, PictureTitlesNumberThePlanogramsViews)
{
    m_manager->SetFileType("PDF");
    m_manager->StartBuildXML(HL_TYPE(5), 1203, 0, "Aisle", 0);
    EXPECT_EQ(m_manager->GetFileTitle(), "lv5_1203");
    EXPECT_EQ(m_manager->GetFileTitleImage(), "lv5_1203");
    EXPECT_FALSE(m_manager->CopyPlanogramXML()) << "a location view keeps no copy";

    // Views of planograms 88, 90, 88 in section 40.
    m_manager->SetParentSubDirectory("lv4_S01_12/lv5_7/lv6_31/lv7_40");
    std::vector<std::string> pictures;
    for (long planogram : {88L, 90L, 88L}) {
        m_manager->StartBuildXML(HL_SECTION, 40, planogram, "Front", 2);
        pictures.push_back(m_manager->GetFileTitleImage().GetString());
        if (planogram == 88 && pictures.size() == 1)
            m_manager->AddSegment("Segment 1", "lv7_88_v0_s1.png", CSize(100, 50));
        ASSERT_TRUE(m_manager->CopyPlanogramXML());
    }
    EXPECT_EQ(pictures, (std::vector<std::string>{"lv7_88_v0", "lv7_90_v0", "lv7_88_v1"}));
    m_manager->StartBuildXML(HL_SECTION, 40, 88, "Front", 2);
    EXPECT_EQ(m_manager->GetFileTitleImage(), "lv7_88_v2");
    // The segment of the first view stays with its copy: the planogram's page data is clean.
    CXMLLocData* planogram = m_manager->GetLocDataObject(HL_SECTION, 88);
    ASSERT_NE(planogram, nullptr);
    EXPECT_EQ(planogram->GetSegmentCount(), 0u);
    CString source;
    planogram->GetAttribute("ImgSrc", source);
    EXPECT_EQ(source, "lv7_88_v1.pdf");
}

TEST_F(WebLayoutWriter, OutlinesBecomeRectanglesOrPolygons)
{
    CXMLLocData segment(HL_TYPE(5), 1);
    segment.AddPoint(CPoint(10, 20));
    segment.AddPoint(CPoint(30, 40));
    EXPECT_EQ(segment.GetShape(), "rect");
    EXPECT_EQ(segment.GetCoords(), "10,20,30,40");
    CXMLLocData polygon(HL_TYPE(5), 2);
    for (const CPoint& point : {CPoint(10, 20), CPoint(30, 20), CPoint(30, 40)})
        polygon.AddPoint(point);
    EXPECT_EQ(polygon.GetShape(), "polygon");
    EXPECT_EQ(polygon.GetCoords(), "10,20,30,20,30,40");
    CXMLLocData none(HL_TYPE(5), 3);
    EXPECT_EQ(none.GetShape(), "polygon");
    EXPECT_EQ(none.GetCoords(), "");
    // Frozen: no more points, no attribute changes; segments still taken.
    polygon.SetLocked(true);
    polygon.AddPoint(CPoint(1, 1));
    polygon.SetAttribute("Name", "x");
    EXPECT_EQ(polygon.GetPoints().size(), 3u);
    EXPECT_FALSE(polygon.HasAttributes());
}

TEST_F(WebLayoutWriter, TheImageSizeReachesFrozenObjectsAndLeavesThemFrozen)
{
    m_manager->Lock(HL_TYPE(5), 7);
    m_manager->SetImageSize(CSize(640, 480));
    CXMLLocData* object = m_manager->GetLocDataObject(HL_TYPE(5), 7);
    CString height, width;
    EXPECT_TRUE(object->GetAttribute("ImgHeight", height));
    EXPECT_TRUE(object->GetAttribute("ImgWidth", width));
    EXPECT_EQ(height, "480");
    EXPECT_EQ(width, "640");
    EXPECT_TRUE(object->IsLocked());
    EXPECT_TRUE(m_manager->IsLocked(HL_TYPE(8), 1)) << "nothing below sections";
    EXPECT_EQ(m_manager->GetLocDataObject(HL_TYPE(8), 1), nullptr);
}

TEST_F(WebLayoutWriter, ReportNamesCountPerBaseName)
{
    std::vector<std::string> names;
    for (const char* base : {"Report", "Report", "", "", "Grid"}) {
        CString name = base;
        m_manager->GetNextRptName(name);
        names.push_back(name.GetString());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Report1", "Report2", "1", "2", "Grid1"}));
}

TEST_F(WebLayoutWriter, PageFilesGoBelowTheRootAndReplaceAnEarlierOne)
{
    ASSERT_TRUE(CXMLMgr::SaveXMLToFile("", "lv4_12.xml", "<a/>"));
    EXPECT_EQ(Read(m_root / "lv4_12.xml"), "<a/>");
    fs::create_directories(m_root / "lv4_S_1");
    ASSERT_TRUE(CXMLMgr::SaveXMLToFile("lv4_S_1", "lv4_1.xml", "<b/>"));
    ASSERT_TRUE(CXMLMgr::SaveXMLToFile("lv4_S_1", "lv4_1.xml", "<c/>"));
    EXPECT_EQ(Read(m_root / "lv4_S_1" / "lv4_1.xml"), "<c/>");
    EXPECT_EQ(std::distance(fs::directory_iterator(m_root / "lv4_S_1"), fs::directory_iterator()), 1)
        << "no temporary file left";
    EXPECT_FALSE(CXMLMgr::SaveXMLToFile("missing", "lv4_2.xml", "<d/>"));
}

// The level-6 page an earlier run left: only a link to a section page below it is taken over.
TEST_F(WebLayoutWriter, AnEarlierAislePageGivesItsSectionLinks)
{
    const fs::path folder = m_root / "lv4_S01_12" / "lv5_7" / "lv6_31";
    fs::create_directories(folder);
    m_manager->SetParentSubDirectory("lv4_S01_12\\lv5_7\\lv6_31");
    CString link;
    EXPECT_EQ(m_manager->ChildExistInPreviousLev6XML(31, 12, link), 0) << "no earlier page";
    EXPECT_TRUE(m_link.errors.empty());
    std::ofstream(folder / "lv6_31.xml")
        << "<?xml version=\"1.0\"?><WebLayoutDistribution><LayoutWindow><Predecessors/><Child>"
           "<CCell HRef=\"./lv7_12/index.html\" LocId=\"12\"/><CCell HRef=\"#\" LocId=\"13\"/>"
           "<CCell HRef=\"http://elsewhere/x\" LocId=\"14\"/><CCell HRef=\"./lv7_15/../../x.html\" LocId=\"15\"/>"
           "<CCell HRef=\"./lv7_120/index.html\" LocId=\"120\"/></Child></LayoutWindow></WebLayoutDistribution>";
    const struct {
        long child;
        int found;
        const char* link;
    } cases[] = {
        {12, 1, "./lv7_12/index.html"}, {13, 0, "#"}, {14, 0, "#"}, {15, 0, "#"}, {1, 0, ""}, {120, 1, "./lv7_120/index.html"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(m_manager->ChildExistInPreviousLev6XML(31, c.child, link), c.found) << c.child;
        EXPECT_EQ(link, c.link) << c.child;
    }
    // A page that cannot be read is reported and gives no link.
    std::ofstream(folder / "lv6_31.xml") << "<WebLayoutDistribution><CCell LocId=\"12\"";
    EXPECT_EQ(m_manager->ChildExistInPreviousLev6XML(31, 12, link), 0);
    ASSERT_EQ(m_link.errors.size(), 1u);
    EXPECT_EQ(m_link.errors[0], "Error while opening/reading the " + (folder / "lv6_31.xml").string() + " file");
}

}  // namespace
