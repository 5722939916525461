// The lookup list helpers of the grids: choice lists ordered by their sort prefixes and shown
// without them, and name maps rekeyed by the shown names.
#include "LookupLists.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

struct ChoiceCase {
    const char* list;
    const char* sorted;
};

std::map<std::string, std::string> Entries(const CMapStringToString& map)
{
    std::map<std::string, std::string> out;
    for (POSITION pos = map.GetStartPosition(); pos;) {
        CString key;
        CString value;
        map.GetNextAssoc(pos, key, value);
        out[static_cast<LPCTSTR>(key)] = static_cast<LPCTSTR>(value);
    }
    return out;
}

}  // namespace

TEST(SortNTrimChoiceList, OrdersByThePrefixThenDropsItAndDuplicates)
{
    const ChoiceCase cases[] = {
        // The prefix orders, then goes; the duplicate is dropped.
        {"2 Blue\n1 Red\n2 Blue\n", "Red\nBlue\n"},
        // The last entry may lack its line feed.
        {"2 Blue\n1 Red", "Red\nBlue\n"},
        // Without prefixes the texts order byte by byte: capitals before small letters.
        {"pear\nApple\nbanana\n", "Apple\nbanana\npear\n"},
        // "10" orders before "9" byte by byte.
        {"9 Nine\n10 Ten\n", "Ten\nNine\n"},
        {"", ""},
    };
    for (const ChoiceCase& c : cases) {
        CString list(c.list);
        SortNTrimChoiceList(list);
        EXPECT_STREQ(list, c.sorted) << c.list;
    }
}

TEST(TrimLkupNameToIdMap, RekeysByTheShownNamesAndKeepsTheIds)
{
    CMapStringToString names;
    names.SetAt("1 Gondola", "3");
    names.SetAt("2-Endcap", "4");
    names.SetAt("Pallet", "5");
    TrimLkupNameToIdMap(names);
    const std::map<std::string, std::string> expected = {{"Gondola", "3"}, {"Endcap", "4"}, {"Pallet", "5"}};
    EXPECT_EQ(Entries(names), expected);
}

TEST(TrimLkupNameToIdMap, NamesThatTrimAlikeKeepOneOfTheirIds)
{
    CMapStringToString names;
    names.SetAt("1 Shelf", "7");
    names.SetAt("2 Shelf", "8");
    TrimLkupNameToIdMap(names);
    const auto entries = Entries(names);
    ASSERT_EQ(entries.size(), 1u);
    ASSERT_EQ(entries.count("Shelf"), 1u);
    EXPECT_TRUE(entries.at("Shelf") == "7" || entries.at("Shelf") == "8") << entries.at("Shelf");
}

TEST(TrimLkupIdxToNameMap, DropsThePrefixesOfTheNamesAndKeepsTheKeys)
{
    CMap<int, int, CString, CString> positions;
    positions.SetAt(0, "3 Chilled");
    positions.SetAt(1, "Frozen");
    TrimLkupIdxToNameMap(&positions);
    CString name;
    ASSERT_TRUE(positions.Lookup(0, name));
    EXPECT_STREQ(name, "Chilled");
    ASSERT_TRUE(positions.Lookup(1, name));
    EXPECT_STREQ(name, "Frozen");
    EXPECT_EQ(positions.GetCount(), 2);
    TrimLkupIdxToNameMap(nullptr);
}
