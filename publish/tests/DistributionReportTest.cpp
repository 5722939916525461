// A web run's store report: the store folder emptied for status 8 (inside the web root only,
// links not followed), the earlier run's future planograms kept or replaced, the two report
// files written escaped and read back by xmllint.
#include "run/DistributionReport.h"

#include "afxwin.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Gives each test a fresh web root with one store folder. The report keeps its state in static
// members, which outlive a test, so the fixture resets the messages and the date itself.
class StoreReport : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_strings = GetModuleHandle("oxel.DLL");
        AfxAddResourceModule(m_strings, m_strings);
        // The process id keeps test programs running side by side apart. Tests within one process
        // share the path, hence the removal before the folders are made.
        m_root = fs::temp_directory_path() / ("oxel-store-report-" + std::to_string(::getpid()));
        fs::remove_all(m_root);
        fs::create_directories(m_root / "lv4_S001_1");
        CDistributionReport::m_vErrorMessages.clear();
        // A fixed date makes the comparison with planogram start dates independent of the day the
        // test runs.
        CDistributionReport::SetCurrentDate("2026-12-30");
    }
    void TearDown() override
    {
        CDistributionReport::m_vErrorMessages.clear();
        fs::remove_all(m_root);
        AfxRemoveResourceModule(m_strings, m_strings);
    }
    // Begins a store's run in the order the tests rely on: status and root, then the store and its
    // folder, then the look at what an earlier run left. That last call works on the values set
    // before it; it empties the folder for status 8 and reads the earlier list for status 9.
    void Start(TSY_INT_API::POG_STATUS_TYPE type, const char* folder = "lv4_S001_1")
    {
        CDistributionReport::SetDistribModeAndWebRootFolder(type, m_root.c_str());
        CDistributionReport::SetStoreIdNameAndFolder("S001", "Ashby Store", folder);
        CDistributionReport::SetNoPogs(0);
        CDistributionReport::OpenPreviousStoreLocations();
    }
    // A file that cannot be opened yields an empty string, so a missing report shows up as a
    // failed comparison.
    static std::string Read(const fs::path& path)
    {
        std::ifstream file(path);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    // True when xmllint exits with 0; a missing file or a missing xmllint counts as not well
    // formed.
    static bool WellFormed(const fs::path& path)
    {
        const std::string command = "xmllint --noout '" + path.string() + "' 2>/dev/null";
        return std::system(command.c_str()) == 0;
    }
    fs::path Store() const { return m_root / "lv4_S001_1"; }
    // Returns a copy as std::string, so results can be compared directly and stay put when the
    // report's list is cleared.
    std::vector<std::string> Errors() const
    {
        return {CDistributionReport::ErrorMessages().begin(), CDistributionReport::ErrorMessages().end()};
    }

    HINSTANCE m_strings = nullptr;
    fs::path m_root;
};

TEST_F(StoreReport, StatusEightEmptiesTheStoreFolderWithoutFollowingLinks)
{
    fs::create_directories(m_root / "outside");
    std::ofstream(m_root / "outside" / "kept.txt") << "kept";
    std::ofstream(Store() / "planted.txt") << "gone";
    fs::create_directories(Store() / "lv5_11");
    // The link sits one folder down, so the test covers the recursive part of the deletion and not
    // just the store folder's own entries.
    fs::create_directory_symlink(m_root / "outside", Store() / "lv5_11" / "link");
    Start(TSY_INT_API::CURRENT_AND_NEXT);
    EXPECT_FALSE(fs::exists(Store() / "planted.txt"));
    // symlink_status looks at the link itself. A plain exists would follow it and report false for
    // a link left dangling.
    EXPECT_FALSE(fs::exists(fs::symlink_status(Store() / "lv5_11" / "link")));
    EXPECT_TRUE(fs::exists(m_root / "outside" / "kept.txt")) << "a link's target is kept";
    EXPECT_FALSE(CDistributionReport::IsSameFolder());
    EXPECT_TRUE(Errors().empty());
}

TEST_F(StoreReport, AStoreFolderThatIsALinkOutOfTheRootIsLeftAndReported)
{
    // Appending to the string makes a sibling of the root, not a child, so the target lies outside
    // the web root.
    const fs::path elsewhere = m_root.string() + "-elsewhere";
    fs::create_directories(elsewhere);
    std::ofstream(elsewhere / "theirs.txt") << "theirs";
    fs::create_directory_symlink(elsewhere, m_root / "lv4_S002_2");
    Start(TSY_INT_API::CURRENT_AND_NEXT, "lv4_S002_2");
    EXPECT_TRUE(fs::exists(elsewhere / "theirs.txt"));
    ASSERT_EQ(Errors().size(), 1u);
    // The message names the link inside the root, not the folder it points to.
    EXPECT_EQ(Errors()[0], "Error deleting '" + (m_root / "lv4_S002_2").string() +
                               "', the store folder may contain orphans");
    // TearDown removes just the root, so this sibling has to be removed here.
    fs::remove_all(elsewhere);
}

TEST_F(StoreReport, StatusNineWithoutAnEarlierListNotesIt)
{
    // SetUp made the store folder but no StoreLocations.xml, so there is no earlier list to
    // compare with.
    Start(TSY_INT_API::CHANGED_CURRENT_AND_NEXT);
    EXPECT_FALSE(CDistributionReport::IsSameFolder());
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Errors()[0], "Store folder not the same as previous, changes only will be distributed");
    // Messages add up from one Start to the next; without this the note from status 9 would fail
    // the check for status 10.
    CDistributionReport::m_vErrorMessages.clear();
    Start(TSY_INT_API::NEXT_ONLY);
    EXPECT_TRUE(Errors().empty()) << "status 10 says nothing";
}

// Follows one store through three runs: the first writes the list, the second keeps one entry and
// replaces the other, the third drops an entry whose date has come.
TEST_F(StoreReport, FuturePlanogramsAreListedKeptAndReplaced)
{
    Start(TSY_INT_API::CURRENT_AND_NEXT);
    // The pages make the folder again.
    fs::create_directories(Store());
    // Started today or earlier: not listed.
    EXPECT_FALSE(CDistributionReport::PogDistributedBefore(1011, "1011", "A&B <1>", "lv4_S001_1\\lv5_11\\lv6_101\\lv7_1011",
                                                          90001, "2026-12-30"));
    // 2027-01-29 lies after the run date 2026-12-30, so the planogram goes on the list. The answer
    // is still false, because no earlier run had distributed it.
    EXPECT_FALSE(CDistributionReport::PogDistributedBefore(1011, "1011", "A&B <1>", "lv4_S001_1\\lv5_11\\lv6_101\\lv7_1011",
                                                          90002, "2027-01-29"));
    // Asked again for another of its views: listed once.
    EXPECT_FALSE(CDistributionReport::PogDistributedBefore(1011, "1011", "A&B <1>", "lv4_S001_1\\lv5_11\\lv6_101\\lv7_1011",
                                                          90002, "2027-01-29"));
    EXPECT_FALSE(CDistributionReport::PogDistributedBefore(1012, "1012", "Dairy \"Cold\"", "lv4_S001_1\\lv5_11\\lv6_101\\lv7_1012",
                                                          90003, "2027-02-01"));
    ASSERT_TRUE(CDistributionReport::WriteStoreLocations());
    const fs::path list = Store() / "StoreLocations.xml";
    EXPECT_TRUE(WellFormed(list)) << Read(list);
    // The reference is the path without its store folder, with slashes for backslashes and
    // index.html added: lv4_S001_1\lv5_11\lv6_101\lv7_1011 becomes
    // lv5_11/lv6_101/lv7_1011/index.html. Planogram 90001 is absent, and 90002 appears once
    // although it was passed twice.
    EXPECT_EQ(Read(list),
              "<StoreLocations>\n"
              "<Section SectionId=\"1011\" SectionUserId=\"1011\" SectionName=\"A&amp;B &lt;1&gt;\" "
              "SectionRef=\"lv5_11/lv6_101/lv7_1011/index.html\" PogId=\"90002\" PogStartDate=\"2027-01-29\" "
              "PogDistributionDate=\"2026-12-30\"/>\n"
              "<Section SectionId=\"1012\" SectionUserId=\"1012\" SectionName=\"Dairy &quot;Cold&quot;\" "
              "SectionRef=\"lv5_11/lv6_101/lv7_1012/index.html\" PogId=\"90003\" PogStartDate=\"2027-02-01\" "
              "PogDistributionDate=\"2026-12-30\"/>\n"
              "</StoreLocations>\n");

    // A later run with status 9: 90002 is skipped and kept, 1012 gets another planogram.
    CDistributionReport::SetCurrentDate("2027-01-05");
    Start(TSY_INT_API::CHANGED_CURRENT_AND_NEXT);
    EXPECT_TRUE(CDistributionReport::IsSameFolder());
    // Both entries, starting on 2027-01-29 and 2027-02-01, are still in the future on 2027-01-05,
    // so both are read back.
    EXPECT_EQ(CDistributionReport::m_vPreviousSections.size(), 2u);
    // Same section and same planogram as in the earlier list, so the answer is true.
    EXPECT_TRUE(CDistributionReport::PogDistributedBefore(1011, "1011", "A&B <1>", "lv4_S001_1\\lv5_11\\lv6_101\\lv7_1011",
                                                         90002, "2027-01-29"));
    // Section 1012 was listed with 90003; asking for 90004 gives false, and the new entry takes
    // the old one's place.
    EXPECT_FALSE(CDistributionReport::PogDistributedBefore(1012, "1012", "Dairy", "lv4_S001_1\\lv5_11\\lv6_101\\lv7_1012",
                                                          90004, "2027-03-01"));
    ASSERT_TRUE(CDistributionReport::WriteStoreLocations());
    const std::string second = Read(list);
    EXPECT_TRUE(WellFormed(list));
    EXPECT_EQ(second.find("PogId=\"90003\""), std::string::npos) << "replaced";
    EXPECT_LT(second.find("PogId=\"90004\""), second.find("PogId=\"90002\"")) << "the current lines first";

    // Once its start date has come, a listed planogram is dropped.
    CDistributionReport::SetCurrentDate("2027-01-29");
    Start(TSY_INT_API::CHANGED_CURRENT_AND_NEXT);
    // 90002 starts on the run date itself and no longer counts as future; 90004, starting on
    // 2027-03-01, is the one left.
    ASSERT_EQ(CDistributionReport::m_vPreviousSections.size(), 1u);
    EXPECT_NE(CDistributionReport::m_vPreviousSections.front().Find("90004"), -1);
}

TEST_F(StoreReport, StatisticsNumberTheErrorsOnOneEscapedLine)
{
    // Each error becomes its number in brackets, a space, the text and another space, so the
    // expected values end in a space. No errors give an empty attribute.
    const struct {
        std::vector<const char*> errors;
        const char* value;
    } cases[] = {
        {{}, ""},
        {{"first", "second"}, "(1) first (2) second "},
        {{"Cannot create target directory /x&y <z>"}, "(1) Cannot create target directory /x&amp;y &lt;z&gt; "},
    };
    Start(TSY_INT_API::CURRENT_AND_NEXT);
    // Start has just emptied the store folder under status 8, and the file needs the folder to
    // exist.
    fs::create_directories(Store());
    for (const auto& c : cases) {
        for (const char* error : c.errors)
            CDistributionReport::ReportError(error);
        CDistributionReport::SetStartTime("10:00:00");
        CDistributionReport::SetEndTime("10:00:05");
        CDistributionReport::SetNoPogs(9);
        ASSERT_TRUE(CDistributionReport::WriteStoreStatistics());
        const fs::path file = Store() / "StoreStatistics.xml";
        EXPECT_TRUE(WellFormed(file));
        EXPECT_EQ(Read(file), std::string("<StoreStatistics StoreId=\"S001\" DistribDate=\"2026-12-30\" StartTime=\"10:00:00\" "
                                          "EndTime=\"10:00:05\" NoPogs=\"9\" Errors=\"") +
                                  c.value + "\"/>");
        // Writing clears the messages, which is why the next case counts from (1) again.
        EXPECT_TRUE(Errors().empty()) << "the list is emptied";
    }
    // An unwritable folder: false.
    CDistributionReport::SetStoreIdNameAndFolder("S009", "Gone", "lv4_S009_9");
    // This folder was not created under the root; the writer does not make it but returns false.
    EXPECT_FALSE(CDistributionReport::WriteStoreStatistics());
}

}  // namespace
