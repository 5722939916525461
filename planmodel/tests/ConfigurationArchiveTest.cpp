// View and plane configurations, plane selections and rows, and the two-key object maps: their
// rules and their archive forms, compared byte for byte with the stored forms in tests/data and
// read back; and the seed corpus of the archive fuzz target.
#include "MapDWordDWordToOb.h"
#include "MapWordWordToOb.h"
#include "PlaneCfg.h"
#include "PlaneRow.h"
#include "PlaneSel.h"
#include "ViewCfg.h"

#include "ArchiveReaders.h"

#include "CellFixture.h"

#include "EntityBits.h"

#include "afx.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// Runs the callable on a storing archive over a memory file and returns what it wrote. The
// callable decides the form: Serialize writes the contents alone, while ar << pointer also writes
// the object's class, which a reader needs to create the object.
template <class Store>
Bytes Stored(Store store)
{
    CMemFile file;
    {
        // The archive buffers its output, so it is closed and gone before the file's length is
        // taken; a length read earlier could miss bytes still in the buffer.
        CArchive ar(&file, CArchive::store);
        store(ar);
        ar.Close();
    }
    Bytes bytes(static_cast<std::size_t>(file.GetLength()));
    // Storing leaves the file position at the end, and Read starts from the position, so it has to
    // go back first.
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

// The reverse of Stored: puts the bytes in a memory file and runs the callable on a loading
// archive. An exception from the callable passes through to the caller, and bytes the callable
// leaves unread are not reported.
template <class Load>
void LoadFrom(const Bytes& bytes, Load load)
{
    CMemFile file;
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    // Write has moved the position to the end; without this step the archive would find nothing to
    // read.
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    load(ar);
}

// A stored form: hexadecimal bytes separated by blanks; "#" starts a comment to the line's end.
Bytes Golden(const std::string& name)
{
    // The name is relative to the test data directory, which the build passes in as
    // PLANMODEL_TEST_DATA.
    std::ifstream in(std::string(PLANMODEL_TEST_DATA) + "/" + name);
    // This check does not end the test. A file that cannot be opened gives an empty result, and
    // the comparison in the caller then fails as well.
    EXPECT_TRUE(in) << name;
    Bytes bytes;
    std::string line;
    while (std::getline(in, line)) {
        // Without a "#" find gives npos and substr keeps the whole line. A line such as "01 FF #
        // two" leaves "01 FF " and gives two bytes; a line that starts with "#" gives none.
        std::istringstream words(line.substr(0, line.find('#')));
        std::string word;
        // Each word stands for one byte. A word that does not start as a hexadecimal number makes
        // stoul throw, which ends the test with a failure.
        while (words >> word)
            bytes.push_back(static_cast<unsigned char>(std::stoul(word, nullptr, 16)));
    }
    return bytes;
}

// The bytes as the stored forms write them, so that a difference reads as one.
std::string Hex(const Bytes& bytes)
{
    std::string text;
    // Room for exactly two digits, the blank and the terminating null; a wider format needs a
    // larger buffer.
    char byte[4];
    for (unsigned char b : bytes) {
        std::snprintf(byte, sizeof byte, "%02X ", b);
        text += byte;
    }
    return text;
}

// Collects the field ids by the configuration's own walk. Id 0 marks the end, which works because
// AddField refuses 0 as a field. The result is a set, so the tests that compare it do not depend
// on the order of the walk.
std::set<WORD> Fields(const CViewCfg& cfg)
{
    std::set<WORD> fields;
    POSITION pos = nullptr;
    for (WORD id = cfg.FirstFieldId(pos); id; id = cfg.NextFieldId(pos))
        fields.insert(id);
    return fields;
}

TEST(ViewCfg, FieldsAreASetAndZeroIsRefused)
{
    CViewCfg cfg;
    EXPECT_FALSE(cfg.AddField(0));
    EXPECT_TRUE(cfg.AddField(2701));
    // Adding a field that is already there also answers true, yet the count stays at 1. Deleting
    // differs: it answers false when the field is no longer there.
    EXPECT_TRUE(cfg.AddField(2701));
    EXPECT_EQ(cfg.GetNumFields(), 1);
    EXPECT_TRUE(cfg.HasField(2701));
    EXPECT_TRUE(cfg.DelField(2701));
    EXPECT_FALSE(cfg.DelField(2701));
    POSITION pos = nullptr;
    // With no fields left the first id is 0, so a loop like the one in Fields runs no times.
    EXPECT_EQ(cfg.FirstFieldId(pos), 0);
}

// The table tests equality, the code after it merging, copying and assignment. Apart from its
// first row, each row departs from equality in a single respect.
TEST(ViewCfg, EqualityAndMergingFollowFieldsEntitiesAndPlaneType)
{
    struct Case {
        std::vector<WORD> a, b;
        DWORD entitiesA, entitiesB;
        PLANE_TYPE typeA, typeB;
        bool equal;
    };
    // The first row is equal although the fields were added in another order. The last two differ
    // in the fields alone: one in their number, the other in one member at the same number, so
    // comparing counts would not be enough.
    const Case cases[] = {
        {{1, 2, 3}, {3, 1, 2}, 2, 2, PLANE_LOCATION, PLANE_LOCATION, true},
        {{1, 2, 3}, {1, 2, 3}, 2, 3, PLANE_LOCATION, PLANE_LOCATION, false},
        {{1, 2, 3}, {1, 2, 3}, 2, 2, PLANE_LOCATION, PLANE_MASTER, false},
        {{1, 2, 3}, {1, 2}, 2, 2, PLANE_LOCATION, PLANE_LOCATION, false},
        {{1, 2}, {1, 4}, 2, 2, PLANE_LOCATION, PLANE_LOCATION, false},
    };
    for (const Case& c : cases) {
        CViewCfg a, b;
        for (WORD f : c.a)
            a.AddField(f);
        for (WORD f : c.b)
            b.AddField(f);
        a.SetEntities(c.entitiesA);
        b.SetEntities(c.entitiesB);
        a.SetPlaneType(c.typeA);
        b.SetPlaneType(c.typeB);
        EXPECT_EQ(a == b, c.equal) << c.a.size() << "/" << c.b.size();
    }

    CViewCfg a, b;
    a.AddField(1);
    a.SetEntities(3);
    a.SetPlaneType(PLANE_MASTER);
    b.AddField(2);
    b.SetEntities(6);
    b.SetPlaneType(PLANE_LOCATION);
    // Each property merges in its own way. The fields are united, {1} and {2} giving {1, 2}. The
    // entities keep the bits both sides have: 3 is binary 011 and 6 is 110, which leaves 010, or
    // 2. The plane type stays that of the left side.
    a += b;
    EXPECT_EQ(Fields(a), (std::set<WORD>{1, 2}));
    EXPECT_EQ(a.GetEntities(), 2u);
    EXPECT_EQ(a.GetPlaneType(), PLANE_MASTER);
    CViewCfg copy(a);
    EXPECT_TRUE(copy == a);
    CViewCfg assigned;
    // The target starts with a field that b lacks, so the equality below holds only if assignment
    // replaces the old fields instead of adding to them.
    assigned.AddField(9);
    assigned = b;
    EXPECT_TRUE(assigned == b);
}

TEST(ViewCfg, ThePlaneConfigurationOfThreeFieldsIsTwentyTwoBytes)
{
    CPlaneCfg cfg;
    for (WORD field : {2701, 2704, 2705})
        cfg.AddField(field);
    cfg.SetEntities(ENTITY_LOCATION);
    cfg.SetPlaneType(PLANE_LOCATION);
    // Serialize is called directly, so the 22 bytes are the contents alone, with no class
    // information before them.
    Bytes bytes = Stored([&](CArchive& ar) { cfg.Serialize(ar); });
    EXPECT_EQ(bytes.size(), 22u);
    EXPECT_EQ(Hex(bytes), Hex(Golden("PlaneCfg3Fields.hex")));

    CPlaneCfg read;
    // The target is filled before loading to show what loading does to old contents: field 17 and
    // the total on 18 must go, while the entities must stay.
    read.AddField(17);
    read.SetTotal(18, 0);
    read.SetEntities(ENTITY_MASTER);
    LoadFrom(bytes, [&](CArchive& ar) { read.Serialize(ar); });
    EXPECT_EQ(Fields(read), (std::set<WORD>{2701, 2704, 2705}));
    EXPECT_FALSE(read.HasTotal(18));
    EXPECT_EQ(read.GetEntities(), ENTITY_MASTER);  // not part of the stored form
    // The stored configuration had PLANE_LOCATION, and the one read never had a type set, so the
    // plane type is not carried by the stored form either.
    EXPECT_EQ(read.GetPlaneType(), PLANE_NONE);
}

TEST(ViewCfg, SummaryMarksAreStoredAfterTheFieldsAndAddTheirFields)
{
    CPlaneCfg cfg;
    cfg.AddField(2701);
    // Only 2701 is added as a field; the other three come in through their marks. 2704 gets both a
    // minimum and a maximum but counts as one field, which gives four fields in all.
    cfg.SetTotal(2718, 0);
    cfg.SetMin(2704, 0);
    cfg.SetMax(2704, 0);
    cfg.SetAvg(2705, 0);
    EXPECT_EQ(Fields(cfg), (std::set<WORD>{2701, 2704, 2705, 2718}));
    Bytes bytes = Stored([&](CArchive& ar) { cfg.Serialize(ar); });
    EXPECT_EQ(Hex(bytes), Hex(Golden("PlaneCfgSummaries.hex")));

    CPlaneCfg read;
    LoadFrom(bytes, [&](CArchive& ar) { read.Serialize(ar); });
    EXPECT_EQ(Fields(read), Fields(cfg));
    EXPECT_TRUE(read.HasTotal(2718));
    EXPECT_TRUE(read.HasMin(2704));
    EXPECT_TRUE(read.HasMax(2704));
    EXPECT_TRUE(read.HasAvg(2705));
    // The marks are kept apart by kind: 2704 has a minimum and a maximum, and that does not make
    // it a total.
    EXPECT_FALSE(read.HasTotal(2704));
    // The copy takes over the fields, also those that came in through marks, but not the marks
    // themselves.
    CPlaneCfg copy(cfg);
    EXPECT_EQ(Fields(copy), Fields(cfg));
    EXPECT_FALSE(copy.HasTotal(2718));  // a copy starts without summary marks

    // A short archive raises the framework's archive exception.
    Bytes shortForm(bytes.begin(), bytes.begin() + 5);
    // The load ends in the middle of the contents. The exception passes out of LoadFrom, whose
    // archive and file are destroyed on the way, and what read holds afterwards is not tested.
    EXPECT_TRUE(Raises<CArchiveException>([&] { LoadFrom(shortForm, [&](CArchive& ar) { read.Serialize(ar); }); }));
}

TEST(ViewCfg, AStoredPlaneConfigurationReadsAsAViewConfiguration)
{
    CPlaneCfg cfg;
    cfg.AddField(2701);
    cfg.SetTotal(2718, 0);
    // The insertion operator writes the class along with the contents, so that the reading side
    // can create an object of the right class.
    Bytes bytes = Stored([&](CArchive& ar) { ar << &cfg; });
    CViewCfg* pRead = nullptr;
    // Extraction creates a CPlaneCfg although the pointer is declared for the base class CViewCfg;
    // the stored class decides, not the type of the pointer.
    LoadFrom(bytes, [&](CArchive& ar) { ar >> pRead; });
    ASSERT_NE(pRead, nullptr);
    // This ends the test if the class is wrong, so the static_cast below is reached only with a
    // real CPlaneCfg.
    ASSERT_TRUE(pRead->IsKindOf(RUNTIME_CLASS(CPlaneCfg)));
    EXPECT_TRUE(static_cast<CPlaneCfg*>(pRead)->HasTotal(2718));
    EXPECT_EQ(Fields(*pRead), Fields(cfg));
    // The object was created by the archive for the reader, so the reader deletes it.
    delete pRead;
}

// A selection is a sequence, not a set: it keeps duplicates, and its order counts in comparisons.
TEST(PlaneSel, SelectionsKeepTheirCellsInOrder)
{
    EntityCell a(ENTITY_LOCATION, 0), b(ENTITY_LOCATION, 0);
    a.SetLevel(HL_STORE);
    CPlaneSel sel;
    EXPECT_EQ(sel.GetHierarchyLevel(), HL_NONE);
    POSITION pos = nullptr;
    // The pointer starts out set, so the null found below shows that GetFirst clears it when the
    // selection is empty.
    const CCubeCell* pCell = &a;
    EXPECT_FALSE(sel.GetFirst(pos, pCell));
    EXPECT_EQ(pCell, nullptr);
    sel.AddSelection(&a);
    sel.AddSelection(&b);
    sel.AddSelection(&a);
    EXPECT_EQ(sel.GetCount(), 3);
    // Only a was given HL_STORE, and it was added first.
    EXPECT_EQ(sel.GetHierarchyLevel(), HL_STORE);
    std::vector<const CCubeCell*> walked;
    // GetFirst and GetNext both hand over a cell and tell whether there was one, so the loop body
    // runs once for each cell and not at all for an empty selection.
    for (BOOL more = sel.GetFirst(pos, pCell); more; more = sel.GetNext(pos, pCell))
        walked.push_back(pCell);
    EXPECT_EQ(walked, (std::vector<const CCubeCell*>{&a, &b, &a}));
    CPlaneSel copy(sel);
    EXPECT_TRUE(copy == sel);
    // Holds the same cells in the same numbers, a twice and b once, but begins with b; so it is
    // the order alone that makes it unequal.
    CPlaneSel other;
    other.AddSelection(&b);
    other.AddSelection(&a);
    other.AddSelection(&a);
    EXPECT_FALSE(other == sel);
    EXPECT_TRUE(sel.HasSelection(&b));
    sel.RemoveAll();
    EXPECT_TRUE(sel.IsEmpty());
}

TEST(PlaneRow, RowsCompareByPlaneAndPositionOrByCell)
{
    EntityCell cell(ENTITY_LOCATION, 0);
    // Two variables whose addresses stand in for planes and a position. They are not planes, so
    // they may be compared but not used as objects.
    int planeA = 0, planeB = 0;
    auto* pA = reinterpret_cast<const CPlane*>(&planeA);
    auto* pB = reinterpret_cast<const CPlane*>(&planeB);
    auto* pos1 = reinterpret_cast<POSITION>(&planeA);
    CPlaneRow x, y;
    x.Set(pA, pos1);
    y.Set(pA, pos1);
    EXPECT_TRUE(x == y);
    // The position is the same and only the plane differs, which is enough to make the rows
    // unequal.
    y.Set(pB, pos1);
    EXPECT_FALSE(x == y);
    CPlaneRow c1, c2;
    c1.Set(&cell);
    c2.Set(&cell);
    EXPECT_TRUE(c1 == c2);
    CPlaneRow copy(c1);
    // Set beforehand, so that the null below must have been written by Get.
    const CCubeCell* pCell = &cell;
    copy.Get(pCell);
    EXPECT_EQ(pCell, nullptr);  // a copy names plane and position only
}

// The objects stored in the maps: configurations, which the archive writes with their class.
struct Stock {
    // The maps under test hold plain pointers to these two members. They are not heap objects, so
    // a map must not delete them, and each test declares its stock before the map so that it
    // outlives it.
    CViewCfg first, second;
    Stock()
    {
        first.AddField(2701);
        second.AddField(2704);
        second.AddField(2705);
    }
};

// Collects a map's entries as first key, second key and the fields of the object. The objects are
// compared by their fields because loading creates new ones at other addresses. Each object in the
// map must be a CViewCfg and not null, since it is cast and read without a check.
template <class Map, class Key>
std::set<std::tuple<Key, Key, std::set<WORD>>> Entries(const Map& map)
{
    std::set<std::tuple<Key, Key, std::set<WORD>>> entries;
    POSITION outer = nullptr, inner = nullptr;
    map.GetStartPositions(outer, inner);
    while (outer) {
        Key k1 = 0, k2 = 0;
        CObject* pObject = nullptr;
        // One call hands over one entry and moves both positions on, going to the next first key
        // when the second keys of one run out. The outer position becomes null after the last
        // entry, so it alone ends the loop.
        map.GetNextAssoc(outer, inner, k1, k2, pObject);
        entries.insert({k1, k2, Fields(*static_cast<CViewCfg*>(pObject))});
    }
    return entries;
}

TEST(CellMaps, TheWordMapIsStoredWithItsCountsKeysAndObjects)
{
    Stock stock;
    CMapWordWordToOb map;
    // Both positions start as non-null values, so the nulls below show that an empty map resets
    // them.
    POSITION outer = reinterpret_cast<POSITION>(&stock), inner = reinterpret_cast<POSITION>(&stock);
    map.GetStartPositions(outer, inner);
    EXPECT_EQ(outer, nullptr);
    EXPECT_EQ(inner, nullptr);
    // Three key pairs come out of four calls, because the last one meets an existing pair. The
    // second object ends up under (1, 11) and (2, 10), which the sharing test below relies on.
    map.SetAt(1, 10, &stock.first);
    map.SetAt(1, 11, &stock.second);
    map.SetAt(2, 10, &stock.first);
    map.SetAt(2, 10, &stock.second);  // replaces
    CObject* pFound = nullptr;
    ASSERT_TRUE(map.Lookup(2, 10, pFound));
    EXPECT_EQ(pFound, &stock.second);
    // The two failures take different paths: here the first key exists and the second does not; in
    // the next line the first key is missing already.
    EXPECT_FALSE(map.Lookup(2, 11, pFound));
    EXPECT_FALSE(map.Lookup(3, 10, pFound));

    Bytes bytes = Stored([&](CArchive& ar) { map.Serialize(ar); });
    EXPECT_EQ(Hex(bytes), Hex(Golden("MapWordWordToOb.hex")));
    CMapWordWordToOb read;
    LoadFrom(bytes, [&](CArchive& ar) { read.Serialize(ar); });
    using E = std::set<std::tuple<WORD, WORD, std::set<WORD>>>;
    EXPECT_EQ((Entries<CMapWordWordToOb, WORD>(read)),
              (E{{1, 10, {2701}}, {1, 11, {2704, 2705}}, {2, 10, {2704, 2705}}}));
    ASSERT_TRUE(read.Lookup(1, 11, pFound));
    CObject* pShared = nullptr;
    ASSERT_TRUE(read.Lookup(2, 10, pShared));
    // The archive writes an object in full the first time and a reference to it afterwards. The
    // three entries therefore share two objects.
    EXPECT_EQ(pFound, pShared);  // one object stored twice is read back as one
    CObject* pFirst = nullptr;
    read.Lookup(1, 10, pFirst);
    // One delete for each object, not for each entry. pFound is the same object as pShared, so
    // deleting it too would free it twice.
    delete pFirst;
    delete pShared;
}

TEST(CellMaps, TheDWordMapOfThreeFirstKeysGivesBackItsSixEntries)
{
    Stock stock;
    CMapDWordDWordToOb map;
    // Two of the first keys, and the second key 0x20000, need more than 16 bits. Cut to a WORD,
    // 0x10000 and 0x20000 would both become 0, so a map that narrowed its keys would not give back
    // the expected entries.
    const DWORD firstKeys[] = {0x10000, 7, 0xFFFFFFF0};
    for (DWORD k1 : firstKeys) {
        map.SetAt(k1, 1, &stock.first);
        map.SetAt(k1, 0x20000, &stock.second);
    }
    Bytes bytes = Stored([&](CArchive& ar) { map.Serialize(ar); });
    EXPECT_EQ(Hex(bytes), Hex(Golden("MapDWordDWordToOb.hex")));
    CMapDWordDWordToOb read;
    read.SetAt(5, 5, &stock.first);  // emptied by loading
    LoadFrom(bytes, [&](CArchive& ar) { read.Serialize(ar); });
    auto entries = Entries<CMapDWordDWordToOb, DWORD>(read);
    using E = std::set<std::tuple<DWORD, DWORD, std::set<WORD>>>;
    E expected;
    for (DWORD k1 : firstKeys) {
        expected.insert({k1, 1, {2701}});
        expected.insert({k1, 0x20000, {2704, 2705}});
    }
    EXPECT_EQ(entries, expected);
    CObject* pFirst = nullptr;
    CObject* pSecond = nullptr;
    // The six entries share two objects, stored once and referred to afterwards. Looking under one
    // first key is enough to reach both and delete each once.
    read.Lookup(7, 1, pFirst);
    read.Lookup(7, 0x20000, pSecond);
    delete pFirst;
    delete pSecond;
}

// The seed corpus of the archive fuzz target: real archives as the model and the framework
// write them, each behind the number of the reader that reads it (fuzz/ArchiveReaders.h). The
// committed seeds must be what the code writes now; OXEL_WRITE_ARCHIVE_SEEDS=1 writes them
// afresh. Every complete seed reads back; every seed cut short raises the archive's exception
// and leaves nothing behind.
struct Seed {
    // The name is also the file name in the corpus, and its ending sets what is expected: seeds
    // ending in "-cut" or "-deep" must be refused, the others must read back.
    std::string name;
    ArchiveReader reader;
    // The archive alone; the reader's number is put in front when the file is made up.
    Bytes bytes;
};

// Builds the objects and stores each in its own archive. The collections hold pointers to locals,
// which is enough because the seeds returned hold bytes and no pointers.
std::vector<Seed> WrittenSeeds()
{
    CViewCfg view;
    view.AddField(2701);
    view.AddField(2718);
    CPlaneCfg plane;
    plane.AddField(2704);
    plane.SetTotal(2718, 0);
    plane.SetAvg(2705, 0);
    // The view comes twice and the last entry is null, so a reader meets a new object, a second
    // class, a reference to an earlier object and a null pointer.
    CObject* holders[] = {&view, &plane, &view, nullptr};

    CObArray array;
    CObList list;
    CMapWordToOb words;
    CMapStringToOb names;
    CMapWordWordToOb wordWord;
    CMapDWordDWordToOb dwordDWord;
    for (WORD i = 0; i < 4; ++i) {
        array.Add(holders[i]);
        list.AddTail(holders[i]);
        words.SetAt(static_cast<WORD>(100 + i), holders[i]);
        names.SetAt(CString(std::string("field") + std::to_string(i)), holders[i]);
        // The first keys run 1, 2, 1, 2 against second keys 10 to 13, so each first key holds two
        // entries: 10 and 12 under 1, 11 and 13 under 2. The next map does the same with keys
        // beyond 16 bits.
        wordWord.SetAt(static_cast<WORD>(i % 2 + 1), static_cast<WORD>(10 + i), holders[i]);
        dwordDWord.SetAt(0x10000u + i % 2, 0x20000u + i, holders[i]);
    }
    CObArray nested;  // a collection of collections: the word maps hold the configurations
    nested.Add(&wordWord);
    nested.Add(&words);
    // The maps before it have already written the view, so here it is stored as a reference to an
    // object inside another collection.
    nested.Add(&view);

    // Arrays each holding the next, 300 deep: more than a file may nest.
    std::vector<std::unique_ptr<CObArray>> deep(300);
    for (auto& level : deep)
        level = std::make_unique<CObArray>();
    // Each array points to the next and the last stays empty. The vector owns all of them; the
    // arrays hold plain pointers.
    for (size_t i = 0; i + 1 < deep.size(); ++i)
        deep[i]->Add(deep[i + 1].get());

    CStringArray strings;
    strings.Add("Shelf");
    strings.Add("");
    // With 300 characters the length does not fit in one byte, unlike that of the two strings
    // before it.
    strings.Add(CString(std::string(300, 'x')));
    CStringList stringList;
    stringList.AddTail("Bay");
    stringList.AddTail("it's");
    CMapStringToString texts;
    texts.SetAt("A", "1");
    texts.SetAt("B", "two");
    CByteArray bytes;
    bytes.Add(0);
    bytes.Add(255);
    CWordArray wordArray;
    wordArray.Add(0xFFFF);
    CDWordArray dwordArray;
    dwordArray.Add(0x01020304);
    dwordArray.Add(0);

    std::vector<Seed> seeds{
        {"viewcfg-object", readViewCfgObject, Stored([&](CArchive& ar) { ar << &view; })},
        {"planecfg-object", readViewCfgObject, Stored([&](CArchive& ar) { ar << &plane; })},
        {"viewcfg", readViewCfg, Stored([&](CArchive& ar) { view.Serialize(ar); })},
        {"planecfg", readPlaneCfg, Stored([&](CArchive& ar) { plane.Serialize(ar); })},
        {"wordword-map", readWordWordMap, Stored([&](CArchive& ar) { wordWord.Serialize(ar); })},
        {"dworddword-map", readDWordDWordMap, Stored([&](CArchive& ar) { dwordDWord.Serialize(ar); })},
        {"obarray", readObArray, Stored([&](CArchive& ar) { array.Serialize(ar); })},
        {"oblist", readObList, Stored([&](CArchive& ar) { list.Serialize(ar); })},
        {"wordtoob-map", readWordToObMap, Stored([&](CArchive& ar) { words.Serialize(ar); })},
        {"stringtoob-map", readStringToObMap, Stored([&](CArchive& ar) { names.Serialize(ar); })},
        {"strings", readStringCollections, Stored([&](CArchive& ar) {
             // Three collections follow one another in one archive with nothing to name them, so
             // their order here must match the order in which the reader loads them.
             strings.Serialize(ar);
             stringList.Serialize(ar);
             texts.Serialize(ar);
         })},
        {"numbers", readNumberArrays, Stored([&](CArchive& ar) {
             // As with the strings, the order of the three arrays is part of the format the reader
             // expects.
             bytes.Serialize(ar);
             wordArray.Serialize(ar);
             dwordArray.Serialize(ar);
         })},
        {"nested-object", readAnyObject, Stored([&](CArchive& ar) { ar << &nested; })},
        {"obarray-300-deep", readAnyObject, Stored([&](CArchive& ar) { ar << deep.front().get(); })},
    };
    // The object holders cut inside their last element: what they read before must go.
    for (const char* name : {"wordword-map", "dworddword-map", "obarray", "oblist", "wordtoob-map",
                             "stringtoob-map", "nested-object"}) {
        // The loop walks a copy because push_back may move the elements of seeds. The new name
        // ends in "-cut", so it matches none of the names and no seed is cut twice.
        for (const Seed& seed : std::vector<Seed>(seeds)) {
            if (seed.name != name)
                continue;
            Seed cut = seed;
            cut.name += "-cut";
            // One byte less is enough: the reader gets through everything before it and then finds
            // the archive too short.
            cut.bytes.pop_back();
            seeds.push_back(cut);
        }
    }
    return seeds;
}

// What reading the seed raised: true for the archive's exception.
bool ReadRaises(const Seed& seed)
{
    // Only the archive's exception is caught. Any other passes through and fails the test, so a
    // refusal for another reason does not count as the expected one.
    bool raised = false;
    LoadFrom(seed.bytes, [&](CArchive& ar) {
        try {
            ReadWith(seed.reader, ar);
        } catch (CArchiveException* e) {
            // The framework throws this exception by pointer, so whoever catches it has to free it
            // with Delete.
            e->Delete();
            raised = true;
        }
    });
    return raised;
}

TEST(ArchiveSeeds, TheCommittedSeedsAreWhatTheCodeWritesAndReadBack)
{
    const std::filesystem::path corpus = PLANMODEL_ARCHIVE_CORPUS;
    // Only the presence of the variable counts; its value is not looked at.
    const bool write = std::getenv("OXEL_WRITE_ARCHIVE_SEEDS") != nullptr;
    for (const Seed& seed : WrittenSeeds()) {
        SCOPED_TRACE(seed.name);
        // The braces make a vector of one byte with the reader's number as its value; parentheses
        // would make a vector of that many zero bytes.
        Bytes file{static_cast<unsigned char>(seed.reader)};
        file.insert(file.end(), seed.bytes.begin(), seed.bytes.end());
        const std::filesystem::path path = corpus / seed.name;
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete when it is opened for reading just below. After writing, the comparison checks
        // the new file.
        if (write)
            std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()),
                                                        static_cast<std::streamsize>(file.size()));
        std::ifstream in(path, std::ios::binary);
        // A missing file reads as empty and fails here, since the expected bytes hold at least the
        // reader's number.
        EXPECT_EQ(Bytes(std::istreambuf_iterator<char>(in), {}), file);
        const bool refused = seed.name.ends_with("-cut") || seed.name.ends_with("-deep");
        // Reads the seed's own bytes, without the number in front. The comparison above has tied
        // them to the file.
        EXPECT_EQ(ReadRaises(seed), refused);
    }
}

}  // namespace
