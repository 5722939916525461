// The passes that prepare a batch list for file and web destinations: dropped entries,
// sequence numbers, output paths, store path segments and the group view counts.
#include "run/BatchData.h"
#include "run/OutputPaths.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One line of a test's batch list, holding only the values these tests vary; the list's
// constructor fills the other arguments with constants.
struct PathEntry {
    int level;
    long id;
    long bookmark;
    int sequence;
    int header;
    long section;
    const char* userId;
    const char* name;
    const char* view;
};

// Owns the entries it allocates and frees them in its destructor. Copying is deleted because two
// lists holding the same pointers would free them twice.
class OutputPathList {
public:
    explicit OutputPathList(const std::vector<PathEntry>& entries)
    {
        for (const PathEntry& e : entries) {
            auto* entry = new CBatchData;
            // The arguments go by position and many are plain numbers, so a change in their order
            // would still compile.
            entry->Set(e.level, e.id, 0, e.section, 1, e.bookmark, 0, 0, 0, e.sequence, e.userId, e.name, "", e.view,
                       0, e.header);
            m_list.AddTail(entry);
        }
    }
    ~OutputPathList() { DeleteBatchList(m_list); }
    OutputPathList(const OutputPathList&) = delete;
    OutputPathList& operator=(const OutputPathList&) = delete;

    CObList& List() { return m_list; }
    // name:sequence:path per entry.
    std::vector<std::string> Paths() const
    {
        std::vector<std::string> paths;
        // GetNext returns the current entry and moves the position on, which becomes null after
        // the last.
        for (POSITION pos = m_list.GetHeadPosition(); pos;) {
            const auto* entry = static_cast<const CBatchData*>(m_list.GetNext(pos));
            paths.push_back(std::string(entry->m_strName.GetString()) + ":" + std::to_string(entry->m_nSequence) +
                            ":" + entry->m_strPath.GetString());
        }
        return paths;
    }
    // The index counts the entries still in the list, so after a pass has dropped some it differs
    // from the place in the input. It must lie within the list.
    const CBatchData& At(int index) const { return *static_cast<const CBatchData*>(m_list.GetAt(m_list.FindIndex(index))); }

private:
    CObList m_list;
};

// Milk is the only section whose section value is 0, and Bread's view name carries a " : " suffix.
const std::vector<PathEntry> kStoreAndSections = {
    {4, 41, 7, 1, 1, 0, "S41", "Alpha", "Store Layout"},  {4, 41, 8, 2, 0, 0, "S41", "Alpha", "Store List"},
    {7, 71, 5, 3, 0, 171, "P71", "Bread", "Section Layout : front"}, {7, 72, 5, 4, 0, 0, "P72", "Milk", "Section Layout"},
    {7, 73, 5, 5, 0, 173, "P73", "Cake", "Section Layout"},
};

TEST(OutputPaths, AStoreWithStoreAndSectionViewsGetsStoreAndSectionPathsNumberedFromOne)
{
    OutputPathList list(kStoreAndSections);
    AssignOutputPaths(list.List(), 1);
    // A store segment is "lv4_" with the user id and the id, and a section adds "lv7_" with its
    // id. With Milk gone, Cake moves from number 5 to 4.
    EXPECT_EQ(list.Paths(), (std::vector<std::string>{"Alpha:1:lv4_S41_41", "Alpha:2:lv4_S41_41",
                                                      "Bread:3:lv4_S41_41\\lv7_71", "Cake:4:lv4_S41_41\\lv7_73"}))
        << "the section without a planogram prints nothing and is dropped";
    EXPECT_EQ(std::string(list.At(2).m_strViewName.GetString()), "Section Layout") << "cut at \" : \"";
    // The file group follows the new number 4, not the 5 that the entry came with.
    EXPECT_EQ(list.At(3).m_nFileGroup, 4);
}

TEST(OutputPaths, OtherDestinationsKeepTheListAsItIs)
{
    // A fresh list for each type, so that a change made under one cannot hide in the next.
    for (int type : {-1, 0, 2}) {
        OutputPathList list(kStoreAndSections);
        AssignOutputPaths(list.List(), type);
        EXPECT_EQ(list.Paths().size(), kStoreAndSections.size()) << type;
        EXPECT_TRUE(list.At(0).m_strPath.IsEmpty());
    }
}

TEST(OutputPaths, DefaultLocationsInAnyCaseAndNumberlessEntriesAreDropped)
{
    // Seven entries, three kept. Names starting with "default" in any case go, even "defaulted",
    // and so does the entry with sequence and bookmark 0. "Defaul" is one letter short and stays,
    // moving from number 5 to 2.
    OutputPathList list({{4, 41, 7, 1, 1, 0, "S41", "Alpha", "Store"},
                         {5, 51, 9, 2, 0, 0, "D51", "Default Dept", "Dept"},
                         {5, 52, 9, 3, 0, 0, "D52", "DEFAULT", "Dept"},
                         {5, 53, 9, 4, 0, 0, "D53", "defaulted", "Dept"},
                         {5, 54, 0, 0, 0, 0, "D54", "Header Only", ""},
                         {5, 55, 9, 5, 0, 0, "D55", "Defaul", "Dept : x"},
                         {6, 61, 6, 6, 0, 0, "A61", "Aisle", " : kept"}});
    AssignOutputPaths(list.List(), 3);
    EXPECT_EQ(list.Paths(), (std::vector<std::string>{"Alpha:1:lv4_S41_41", "Defaul:2:lv4_S41_41\\lv5_55",
                                                      "Aisle:3:lv4_S41_41\\lv5_55\\lv6_61"}));
    EXPECT_EQ(std::string(list.At(2).m_strViewName.GetString()), " : kept") << "a separator at the start stays";
}

TEST(OutputPaths, StoreSegmentsLoseBlanksAndSlashesAndForTheWebUnderscores)
{
    struct Case {
        int type;
        const char* path;
    };
    // The blank and both slashes go for either type, turning "S 4\1/A_B" into "S41A_B", and type 3
    // also takes out the underscore. The id -41 appears without its sign.
    for (const Case& c : {Case{1, "lv4_S41A_B_41"}, Case{3, "lv4_S41AB_41"}}) {
        OutputPathList list({{4, -41, 7, 1, 1, 0, "S 4\\1/A_B", "Alpha", "Store"}});
        AssignOutputPaths(list.List(), c.type);
        EXPECT_EQ(std::string(list.At(0).m_strPath.GetString()), c.path) << c.type;
    }
}

TEST(OutputPaths, GoingUpCutsThePathAtTheLevelAndANewStoreStartsAgain)
{
    // The list goes down to an aisle, back up to a second department and on to another store.
    // Dairy must replace "lv5_51" and lose "lv6_61", and Beta must keep nothing of Alpha's path.
    OutputPathList list({{4, 41, 7, 1, 1, 0, "S41", "Alpha", "Store"},
                         {5, 51, 9, 2, 0, 0, "D51", "Bakery", "Dept"},
                         {6, 61, 6, 3, 0, 0, "A61", "Aisle", "Aisle"},
                         {5, 52, 9, 4, 0, 0, "D52", "Dairy", "Dept"},
                         {4, 42, 7, 1, 1, 0, "S42", "Beta", "Store"},
                         {5, 53, 9, 2, 0, 0, "D53", "Frozen", "Dept"}});
    AssignOutputPaths(list.List(), 1);
    // Numbering starts again at 1 with the second store.
    EXPECT_EQ(list.Paths(), (std::vector<std::string>{"Alpha:1:lv4_S41_41", "Bakery:2:lv4_S41_41\\lv5_51",
                                                      "Aisle:3:lv4_S41_41\\lv5_51\\lv6_61",
                                                      "Dairy:4:lv4_S41_41\\lv5_52", "Beta:1:lv4_S42_42",
                                                      "Frozen:2:lv4_S42_42\\lv5_53"}))
        << "the views of each location are kept when the walk moves on";
}

TEST(OutputPaths, TheLastEntryOfAGroupCountsTheEntriesOfItsGroup)
{
    // One store with two views and one section with two views, so the last entry closes the
    // section's group and the store's together.
    OutputPathList single({{4, 41, 7, 1, 1, 0, "S41", "Alpha", "Store"},
                           {4, 41, 8, 2, 0, 0, "S41", "Alpha", "List"},
                           {7, 71, 5, 3, 0, 171, "P71", "Bread", "Layout"},
                           {7, 71, 6, 4, 0, 171, "P71", "Bread", "Fixtures"}});
    AssignOutputPaths(single.List(), 3);
    EXPECT_EQ(single.At(3).m_nViewCount, 4) << "the section's two entries and the store's two";
    EXPECT_EQ(single.At(1).m_nViewCount, 0) << "not the end of a group";

    // Here section 71 ends because section 72 follows it, not because the store ends, so its last
    // entry counts 2 and leaves the store's view out.
    OutputPathList two({{4, 41, 7, 1, 1, 0, "S41", "Alpha", "Store"},
                        {7, 71, 5, 2, 0, 171, "P71", "Bread", "Layout"},
                        {7, 71, 6, 3, 0, 171, "P71", "Bread", "Fixtures"},
                        {7, 72, 5, 4, 0, 172, "P72", "Milk", "Layout"}});
    AssignOutputPaths(two.List(), 3);
    EXPECT_EQ(two.At(2).m_nViewCount, 2) << "a section followed by its sibling counts its own entries";
}

}  // namespace
