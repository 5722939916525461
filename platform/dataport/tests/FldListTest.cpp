// Field lists of the schema map, and the sortable list they are made of.
#include "FldList.h"

#include "MapField.h"

#include "SchemaFixture.h"

#include <string>
#include <vector>

namespace {

class FieldLists : public SchemaFixture {
protected:
    // The walk relies on GetNext returning the current element and moving pos on, so the loop ends
    // when pos turns null after the last one.
    static std::vector<WORD> Ids(const CFldList& list)
    {
        std::vector<WORD> ids;
        for (POSITION pos = list.GetHeadPosition(); pos;)
            ids.push_back(static_cast<CMapField*>(list.GetNext(pos))->GetId());
        return ids;
    }
    static std::vector<std::string> Names(const CFldList& list)
    {
        std::vector<std::string> names;
        for (POSITION pos = list.GetHeadPosition(); pos;)
            names.push_back(AsText(static_cast<CMapField*>(list.GetNext(pos))->GetName()));
        return names;
    }
};

TEST_F(FieldLists, LevelListHoldsEveryFieldOfTheLevelAndEntityListsTheirShare)
{
    CFldList all(s_db.get(), HL_SECTION, 0);
    // The DWORD cast picks the constructor that takes an entity mask. The plain 0 above and
    // withoutCalculated further down go in as options instead.
    CFldList master(s_db.get(), HL_SECTION, DWORD(0x1));
    CFldList location(s_db.get(), HL_SECTION, DWORD(0x2));
    ASSERT_GT(master.GetCount(), 0);
    ASSERT_GT(location.GetCount(), 0);
    // At least, not equal, because fields with other entity bits may belong to the level too.
    EXPECT_GE(all.GetCount(), master.GetCount() + location.GetCount());
    for (POSITION pos = location.GetHeadPosition(); pos;) {
        auto* field = static_cast<CMapField*>(location.GetNext(pos));
        EXPECT_EQ(field->GetLevel(), HL_SECTION);
        EXPECT_TRUE(field->GetEntity() & 0x2);
        // Pointers are compared, not ids: both lists must refer to the same field object of the
        // map.
        EXPECT_EQ(all.GetField(field->GetId()), field);
    }
    EXPECT_EQ(location.GetField(Fid(3, 7, 1)), nullptr);

    CFldList stored(s_db.get(), HL_LOCATION1, CFldList::withoutCalculated);
    CFldList every(s_db.get(), HL_LOCATION1, 0);
    ASSERT_NE(every.GetField(25226), nullptr);  // a calculated field of the plans
    EXPECT_EQ(stored.GetField(25226), nullptr);
}

TEST_F(FieldLists, TwoLevelListHoldsBothLevels)
{
    CFldList both(s_db.get(), HL_STORE, HL_SECTION, 0);
    CFldList stores(s_db.get(), HL_STORE, 0);
    CFldList sections(s_db.get(), HL_SECTION, 0);
    // Equal counts show that joining the levels neither drops a field nor holds one twice.
    EXPECT_EQ(both.GetCount(), stores.GetCount() + sections.GetCount());
    EXPECT_EQ(Ids(both).front(), Ids(stores).front());
}

TEST_F(FieldLists, FieldsAreAddedOnceAndListsAppendWhatTheyLack)
{
    CFldList list(s_db.get());
    const WORD name = Fid(73, 7, 2), code = Fid(67, 7, 2);
    EXPECT_TRUE(list.AddField(name));
    EXPECT_FALSE(list.AddField(name));
    // 65000 fits a WORD but names no field, so the add is refused. The exact list of ids checked
    // below shows that no refused call left an element behind.
    EXPECT_FALSE(list.AddField(WORD(65000)));
    EXPECT_FALSE(list.AddField(static_cast<CMapField*>(nullptr)));
    CFldList other(s_db.get());
    other.AddField(code);
    // The other list holds code, then name. Since name is already in the target, appending adds
    // just code at the tail and the result is name, code.
    other.AddField(name);
    list.AddToList(&other);
    EXPECT_EQ(Ids(list), (std::vector<WORD>{name, code}));
    ASSERT_NE(list.GetField(code), nullptr);
    EXPECT_EQ(list.GetField(code)->GetId(), code);
}

TEST_F(FieldLists, SortOrdersByNameInEitherDirection)
{
    CFldList list(s_db.get(), HL_POGMASTER, DWORD(0x1000));
    ASSERT_GT(list.GetCount(), 3);
    EXPECT_TRUE(list.Sort(SORT_ASCENDING));
    std::vector<std::string> names = Names(list);
    // Neighbours are compared without regard to case, as the sort does it, and equal names may
    // stand side by side.
    for (size_t i = 1; i < names.size(); ++i)
        EXPECT_LE(CString(names[i - 1].c_str()).CompareNoCase(names[i].c_str()), 0) << names[i - 1] << " " << names[i];
    list.Sort(SORT_DESCENDING);
    std::vector<std::string> reversed = Names(list);
    EXPECT_EQ(reversed.front(), names.back());
    EXPECT_EQ(reversed.back(), names.front());
    CFldList empty(s_db.get());
    // An empty list has nothing to order, and Sort reports that with false.
    EXPECT_FALSE(empty.Sort(SORT_ASCENDING));
}

// A list that orders whole numbers: the base keeps equal elements in their order.
class CNumberList : public CSortObList {
protected:
    // A nonzero answer lets first stay ahead of second. Ties answer true in both directions, which
    // is what keeps the sort stable. Dividing by ten creates the ties: 31, 32 and 33 all compare
    // as 3.
    int CompareNodes(SORT_TYPE type, CObList::CNode* first, CObList::CNode* second, void* context) override
    {
        // The context is dereferenced on each comparison, so Sort on this list must be given the
        // address of an int.
        ++*static_cast<int*>(context);
        auto a = reinterpret_cast<std::intptr_t>(first->data) / 10;
        auto b = reinterpret_cast<std::intptr_t>(second->data) / 10;
        return type == SORT_ASCENDING ? a <= b : a >= b;
    }
};

TEST(SortObList, SortIsStableAndPassesItsContext)
{
    CNumberList list;
    // The numbers themselves are stored as the pointers. No objects stand behind them, so nothing
    // may dereference or delete the elements.
    for (std::intptr_t n : {31, 10, 32, 20, 11, 33})
        list.AddTail(reinterpret_cast<CObject*>(n));
    int comparisons = 0;
    EXPECT_TRUE(list.Sort(SORT_ASCENDING, &comparisons));
    EXPECT_GT(comparisons, 0);
    std::vector<std::intptr_t> order;
    for (POSITION pos = list.GetHeadPosition(); pos;)
        order.push_back(reinterpret_cast<std::intptr_t>(list.GetNext(pos)));
    // The compared values are 3, 1, 3, 2, 1, 3. The tens come first with 10 before 11, then 20,
    // then 31, 32, 33, each group in the order it was added.
    EXPECT_EQ(order, (std::vector<std::intptr_t>{10, 11, 20, 31, 32, 33}));
}

}  // namespace
