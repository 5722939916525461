/*
 * Checks the framework's arrays, lists and maps: the order in which maps iterate, how contents
 * grow and move, which positions stay valid, and which calls raise CInvalidArgException. Small
 * helpers copy a collection into a std::vector through its own iteration calls, so that one
 * comparison covers contents and order together. Map order matters beyond these tests, since a map
 * is serialised in the order it iterates; the hash, the bucket count and the place of a new entry
 * in its bucket all decide it.
 */
#include "afxcoll.h"
#include "afxtempl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs f and tells whether it raised the framework exception E (which it then frees).
template <class E, class F>
bool RaisesFrameworkException(F f)
{
    // An exception of another type is not caught here and fails the test, so true means that E or
    // a class derived from it was raised.
    try {
        f();
    } catch (E* e) {
        e->Delete();
        return true;
    }
    return false;
}

// The caller names KEY and VALUE, and MAP is deduced. GetNextAssoc moves pos on as it returns an
// entry and sets it to null after the last one.
template <class KEY, class VALUE, class MAP>
std::vector<KEY> KeysInIterationOrder(const MAP& map)
{
    std::vector<KEY> keys;
    POSITION pos = map.GetStartPosition();
    while (pos != nullptr) {
        KEY key{};
        VALUE value{};
        map.GetNextAssoc(pos, key, value);
        keys.push_back(key);
    }
    return keys;
}

std::vector<std::string> StringKeys(const CMapStringToPtr& map)
{
    std::vector<std::string> keys;
    for (POSITION pos = map.GetStartPosition(); pos != nullptr;) {
        CString key;
        void* value = nullptr;
        map.GetNextAssoc(pos, key, value);
        // Copied into std::string, so the expected keys can be written as plain literals.
        keys.emplace_back(key);
    }
    return keys;
}

template <class LIST>
std::vector<int> ListValues(const LIST& list)
{
    std::vector<int> values;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        values.push_back(list.GetNext(pos));
    return values;
}

// Relies on the elements lying side by side in memory. An empty array gives a null pointer and
// size 0, which makes an empty range.
std::vector<int> ArrayValues(const CArray<int, int>& array)
{
    return std::vector<int>(array.GetData(), array.GetData() + array.GetSize());
}

}  // namespace

// Integer keys go to bucket (key >> 4) % size, newest first within a bucket; buckets are
// visited in ascending order.
struct IntKeyOrderCase {
    const char* name;
    // 0 leaves the map with its default table.
    UINT hashSize;
    std::vector<long> inserted;
    std::vector<long> expected;
};

void PrintTo(const IntKeyOrderCase& c, std::ostream* os)
{
    *os << c.name;
}

class MapIntegerKeyOrder : public ::testing::TestWithParam<IntKeyOrderCase> {};

TEST_P(MapIntegerKeyOrder, IteratesBucketsInOrderNewestFirst)
{
    const IntKeyOrderCase& c = GetParam();
    CMap<long, long, int, int> map;
    // Done before the first insertion, so the keys go straight into a table of this size.
    if (c.hashSize != 0)
        map.InitHashTable(c.hashSize);
    for (long key : c.inserted)
        map.SetAt(key, static_cast<int>(key));
    // The extra parentheses keep the comma of the template arguments from splitting the macro's
    // arguments.
    EXPECT_EQ((KeysInIterationOrder<long, int>(map)), c.expected);
}

// In the default case 16 and 32 go to buckets 1 and 2, and 1000 to 62 % 17 = 11. Bucket 0 received
// 0, 272 and 5 in that order and is read backwards, which gives 5, 272, 0 at the front.
INSTANTIATE_TEST_SUITE_P(
    Tables, MapIntegerKeyOrder,
    ::testing::Values(
        // 0, 5 and 272 (17 * 16) share bucket 0; -1 is 0xFFFFFFFF, bucket 0x0FFFFFFF % 17 = 15.
        IntKeyOrderCase{"DefaultTable", 0, {0, 16, 32, 272, 5, 1000, -1}, {5, 272, 0, 16, 32, 1000, -1}},
        IntKeyOrderCase{"SmallKeysShareBucketZero", 17, {15, 1, 3}, {3, 1, 15}},
        // With 7 buckets 16 and 128 (8 % 7 = 1) share bucket 1.
        IntKeyOrderCase{"SevenBuckets", 7, {128, 16, 48, 0}, {0, 16, 128, 48}}),
    [](const ::testing::TestParamInfo<IntKeyOrderCase>& info) { return std::string(info.param.name); });

TEST(MapOrder, StringKeysFollowTheStringHash)
{
    // Hashes (h = h * 33 + c): "" 0, "A" 65, "B" 66, "R" 82, "AB" 2211, "BA" 2243.
    CMapStringToPtr map17;
    CMapStringToPtr map51;
    map51.InitHashTable(51);
    for (const char* key : {"A", "B", "AB", "R", "BA", ""}) {
        map17.SetAt(key, nullptr);
        map51.SetAt(key, nullptr);
    }
    // With 17 buckets "AB" falls into 1, "A" and "R" both into 14, "B" into 15 and "BA" into 16;
    // "R" was added later and so comes before "A". With 51 buckets they are spread over 14, 15,
    // 18, 31 and 50, and the order changes.
    EXPECT_EQ(StringKeys(map17), (std::vector<std::string>{"", "AB", "R", "A", "B", "BA"}));
    EXPECT_EQ(StringKeys(map51), (std::vector<std::string>{"", "A", "B", "AB", "R", "BA"}));
    EXPECT_EQ(map51.GetHashTableSize(), 51u);
}

TEST(MapOrder, StringHashTakesCharactersAsSigned)
{
    EXPECT_EQ(HashKey<LPCTSTR>("Width"), 107061344u);
    EXPECT_EQ(HashKey<LPCTSTR>("Height"), 2941415417u);
    // -61 * 33 - 87 is -2100, which is 4294965196 as an unsigned 32-bit number. Unsigned
    // characters would give 6604, another bucket and so another order for keys outside ASCII.
    EXPECT_EQ(HashKey<LPCTSTR>("\xC3\xA9"), 4294965196u);  // bytes -61, -87
    EXPECT_EQ(HashKey<const CString&>(CString("Depth")), 84398165u);
}

TEST(MapOrder, SetAtOfAnExistingKeyKeepsItsPlace)
{
    CMapWordToPtr map;
    int a = 0, b = 0;
    map.SetAt(1, &a);
    map.SetAt(2, &a);  // same bucket 0, now first
    map.SetAt(1, &b);
    // Storing under an existing key changes the value in place. Removing and adding it again would
    // have moved 1 to the front of the bucket.
    EXPECT_EQ((KeysInIterationOrder<WORD, void*>(map)), (std::vector<WORD>{2, 1}));
    void* value = nullptr;
    ASSERT_TRUE(map.Lookup(1, value));
    EXPECT_EQ(value, &b);
}

TEST(Map, RemovingTheEntryJustReturnedDuringAWalkIsSafe)
{
    CMap<int, int, CString, const CString&> map;
    for (int key = 0; key < 100; key += 3)
        map[key] = "v";
    int visited = 0;
    // GetNextAssoc has already moved pos to the following entry when the current one is removed,
    // so the walk does not touch freed memory. The keys 0, 3 ... 99 make 34 visits.
    for (POSITION pos = map.GetStartPosition(); pos != nullptr; ++visited) {
        int key = 0;
        CString value;
        map.GetNextAssoc(pos, key, value);
        EXPECT_TRUE(map.RemoveKey(key));
    }
    EXPECT_EQ(visited, 34);
    EXPECT_TRUE(map.IsEmpty());
    EXPECT_EQ(map.GetStartPosition(), nullptr);
}

TEST(Map, LookupOperatorAndRemove)
{
    CMapStringToString map;
    CString value = "unchanged";
    EXPECT_FALSE(map.Lookup("missing", value));
    // A failed lookup leaves the caller's variable as it was.
    EXPECT_EQ(value, "unchanged");

    CMap<CString, LPCTSTR, int, int> counts;
    // The index operator adds a missing key, so even this read creates the entry. The second use
    // finds it again, and the count stays at 1.
    EXPECT_EQ(counts["new"], 0);  // a new entry starts at zero
    counts["new"] += 2;
    int count = 0;
    ASSERT_TRUE(counts.Lookup("new", count));
    EXPECT_EQ(count, 2);
    EXPECT_EQ(counts.GetCount(), 1);

    map.SetAt("k", "v");
    EXPECT_TRUE(map.RemoveKey("k"));
    EXPECT_FALSE(map.RemoveKey("k"));
}

TEST(Map, RemoveAllKeepsTheTableSize)
{
    CMapPtrToPtr map;
    map.InitHashTable(97);
    int anchor = 0;
    map.SetAt(&anchor, &anchor);
    map.RemoveAll();
    EXPECT_EQ(map.GetCount(), 0);
    EXPECT_EQ(map.GetHashTableSize(), 97u);
}

TEST(Map, InitHashTableOnAFilledMapKeepsEveryEntry)
{
    CMap<int, int, int, int> map;
    for (int key = 0; key < 50; ++key)
        map[key * 16] = key;
    // The entries have to be linked again for the new table. Key 80, for example, moves from
    // bucket 5 of 17 to bucket 0 of 5, and a lookup would miss it in its old place.
    map.InitHashTable(5);
    EXPECT_EQ(map.GetCount(), 50);
    for (int key = 0; key < 50; ++key) {
        int value = -1;
        ASSERT_TRUE(map.Lookup(key * 16, value));
        EXPECT_EQ(value, key);
    }
}

TEST(Array, SetSizeGrowsWithDefaultsAndShrinks)
{
    CArray<int, int> array;
    // The second argument is the growth step and does not affect the size; the new elements start
    // at zero.
    array.SetSize(3, 10);
    EXPECT_EQ(ArrayValues(array), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(array.GetUpperBound(), 2);
    array[1] = 7;
    array.SetSize(2);
    EXPECT_EQ(ArrayValues(array), (std::vector<int>{0, 7}));
    array.SetSize(0);
    EXPECT_TRUE(array.IsEmpty());
    // Size 0 also gives up the storage, which is why the data pointer is null.
    EXPECT_EQ(array.GetData(), nullptr);
}

TEST(Array, InsertRemoveAndGrow)
{
    CArray<int, int> array;
    array.Add(1);
    array.Add(4);
    // The arguments are index, value and number of copies.
    array.InsertAt(1, 2, 2);  // 1 2 2 4
    EXPECT_EQ(ArrayValues(array), (std::vector<int>{1, 2, 2, 4}));
    array.RemoveAt(2);
    EXPECT_EQ(ArrayValues(array), (std::vector<int>{1, 2, 4}));
    array.InsertAt(5, 9);  // past the end: defaults up to the index
    EXPECT_EQ(ArrayValues(array), (std::vector<int>{1, 2, 4, 0, 0, 9}));
    // The array has six elements, so index 6 is filled with zero before 8 goes to index 7.
    array.SetAtGrow(7, 8);
    EXPECT_EQ(ArrayValues(array), (std::vector<int>{1, 2, 4, 0, 0, 9, 0, 8}));

    CArray<int, int> other;
    other.Add(-1);
    other.Add(-2);
    array.InsertAt(0, &other);
    // After the insertion the array is -1 -2 1 2 4 0 0 9 0 8; removing six from index 3 on leaves
    // the first three and the 8.
    array.RemoveAt(3, 6);
    EXPECT_EQ(ArrayValues(array), (std::vector<int>{-1, -2, 1, 8}));
}

TEST(Array, AppendAndCopyIncludingItself)
{
    CArray<int, int> array;
    array.Add(1);
    array.Add(2);
    // Returns the index of the first appended element, here the old size. With itself as the
    // source, the number to copy has to be fixed before the array grows, and the elements may move
    // while it does.
    EXPECT_EQ(array.Append(array), 2);
    EXPECT_EQ(ArrayValues(array), (std::vector<int>{1, 2, 1, 2}));

    CArray<int, int> copy;
    copy.Add(99);
    copy.Copy(array);
    EXPECT_EQ(ArrayValues(copy), ArrayValues(array));
}

TEST(Array, AddOfItsOwnElementSurvivesGrowth)
{
    CStringArray array;
    array.Add("first");
    // Add receives a reference into the array's own storage. When the array grows, that storage is
    // replaced, so the value must be copied before the old block goes; forty rounds make growth
    // certain to happen.
    for (int i = 0; i < 40; ++i)
        array.Add(array[0]);
    EXPECT_EQ(array.GetSize(), 41);
    EXPECT_EQ(array[40], "first");
}

TEST(Array, IndexOutsideRaisesInvalidArgument)
{
    CDWordArray array;
    array.Add(5);
    // With one element, index 1 is already outside.
    EXPECT_TRUE(RaisesFrameworkException<CInvalidArgException>([&] { (void)array.GetAt(1); }));
    EXPECT_TRUE(RaisesFrameworkException<CInvalidArgException>([&] { array[-1] = 0; }));
    EXPECT_TRUE(RaisesFrameworkException<CInvalidArgException>([&] { array.RemoveAt(0, 2); }));
    EXPECT_TRUE(RaisesFrameworkException<CInvalidArgException>([&] { array.SetAtGrow(-1, 0); }));
    // None of the refused calls changed the array, not even the removal whose range began at a
    // valid index.
    EXPECT_EQ(array.GetSize(), 1);
}

TEST(List, PositionsWalkBothWaysAndSurviveOtherChanges)
{
    CList<int, int> list;
    POSITION two = list.AddTail(2);
    list.AddHead(1);
    list.AddTail(4);
    list.InsertAfter(two, 3);
    list.InsertBefore(nullptr, 0);  // NULL: at the head
    list.InsertAfter(nullptr, 5);   // NULL: at the tail
    EXPECT_EQ(ListValues(list), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    // The position obtained before the other insertions still refers to the same element.
    EXPECT_EQ(list.GetAt(two), 2);

    std::vector<int> backwards;
    for (POSITION pos = list.GetTailPosition(); pos != nullptr;)
        backwards.push_back(list.GetPrev(pos));
    EXPECT_EQ(backwards, (std::vector<int>{5, 4, 3, 2, 1, 0}));

    // Index 1 holds the value 1. With both ends removed as well, 2, 3 and 4 remain.
    list.RemoveAt(list.FindIndex(1));
    EXPECT_EQ(list.RemoveHead(), 0);
    EXPECT_EQ(list.RemoveTail(), 5);
    EXPECT_EQ(ListValues(list), (std::vector<int>{2, 3, 4}));
    // An index past the end gives null and does not raise, unlike the arrays.
    EXPECT_EQ(list.FindIndex(3), nullptr);
    EXPECT_EQ(list.GetCount(), 3);
}

TEST(List, FindStartsAfterTheGivenPosition)
{
    CStringList list;
    list.AddTail("a");
    list.AddTail("b");
    list.AddTail("a");
    POSITION first = list.Find("a");
    POSITION second = list.Find("a", first);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    // GetNext returns the element at the position and then moves it on, so first now stands at
    // "b".
    EXPECT_EQ(list.GetNext(first), "a");
    EXPECT_EQ(first, list.Find("b"));
    EXPECT_EQ(list.Find("a", second), nullptr);
    EXPECT_EQ(list.Find("c"), nullptr);
}

TEST(List, AddingAListKeepsItsOrderAtEitherEnd)
{
    CList<int, int> list;
    list.AddTail(5);
    CList<int, int> other;
    other.AddTail(1);
    other.AddTail(2);
    // The added list goes in as a block, 1 2 before the 5, and is not reversed as adding its
    // elements to the head one by one would do.
    list.AddHead(&other);
    list.AddTail(&other);
    EXPECT_EQ(ListValues(list), (std::vector<int>{1, 2, 5, 1, 2}));
    // Adding a list to itself must stop at the elements it had at the start, or it would go on for
    // ever. The count doubles each time, from 5 to 10 and then 20.
    list.AddTail(&list);
    EXPECT_EQ(list.GetCount(), 10);
    list.AddHead(&list);
    EXPECT_EQ(list.GetCount(), 20);
    EXPECT_EQ(list.GetHead(), 1);
    EXPECT_EQ(list.GetTail(), 2);
}

TEST(List, NullPositionAndEmptyListRaiseInvalidArgument)
{
    CObList list;
    POSITION none = nullptr;
    // GetNext takes the position by reference, so it needs a variable and not a literal null.
    EXPECT_TRUE(RaisesFrameworkException<CInvalidArgException>([&] { list.GetNext(none); }));
    EXPECT_TRUE(RaisesFrameworkException<CInvalidArgException>([&] { list.GetHead(); }));
    EXPECT_TRUE(RaisesFrameworkException<CInvalidArgException>([&] { list.RemoveTail(); }));
    EXPECT_TRUE(RaisesFrameworkException<CInvalidArgException>([&] { list.RemoveAt(none); }));
}

TEST(TypedCollections, HaveTheirRunTimeClasses)
{
    CObArray obArray;
    CObList obList;
    CMapStringToOb stringToOb;
    CPtrArray ptrArray;
    EXPECT_TRUE(obArray.IsKindOf(RUNTIME_CLASS(CObArray)));
    EXPECT_TRUE(obList.IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_STREQ(stringToOb.GetRuntimeClass()->m_lpszClassName, "CMapStringToOb");
    EXPECT_TRUE(obList.IsSerializable());
    // A CPtrArray holds untyped pointers, which have no meaning in a file.
    EXPECT_FALSE(ptrArray.IsSerializable());

    // Finds the class by its name at run time and returns a new object, which the caller must
    // delete.
    CObject* created = CRuntimeClass::CreateObject("CMapWordToOb");
    ASSERT_NE(created, nullptr);
    EXPECT_TRUE(created->IsKindOf(RUNTIME_CLASS(CMapWordToOb)));
    delete created;
}

TEST(TypedCollections, ObjectArrayHoldsPointersItDoesNotOwn)
{
    CObArray array;
    CObArray element;
    array.Add(&element);
    array.Add(nullptr);
    EXPECT_EQ(array.GetAt(0), &element);
    EXPECT_EQ(array[1], nullptr);
    // The element lives on the stack, so deleting it here would be an error. That it can still be
    // used afterwards shows that the array dropped only the pointer.
    array.RemoveAll();
    EXPECT_TRUE(element.IsEmpty());
}
