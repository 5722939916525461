/*
 * Checks the archive format byte for byte: objects, numbers, strings and collections are stored
 * into a memory file and compared with bytes written out by hand, then loaded back by calls in the
 * same order. Stored and LoadFrom run a lambda on an archive over a CMemFile, and ArchiveFailure
 * turns a raised CArchiveException into its cause number. The serialisable classes declared here
 * put their names and schema numbers into the expected bytes, so renaming one or changing its
 * schema breaks the comparisons. Later tests feed in damaged data and use static object counters
 * to see what a failed load leaves behind.
 */
#include "afx.h"
#include "afxtempl.h"

#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

// Expected archive bytes, written out piece by piece.
struct ByteWriter {
    Bytes bytes;
    // Returns itself so that calls chain with Text. The values are int, which lets 0xFF and 'c'
    // stand in one list without casts; each is cut to its low byte.
    ByteWriter& operator()(std::initializer_list<int> values)
    {
        for (int value : values)
            bytes.push_back(static_cast<BYTE>(value));
        return *this;
    }
    // Appends the characters alone, with no length and no terminator. The caller writes the length
    // first, as in ({0x06}).Text("layout").
    ByteWriter& Text(const std::string& text)
    {
        bytes.insert(bytes.end(), text.begin(), text.end());
        return *this;
    }
};

// Reads the whole file whatever its current position, and leaves the position at the end. An
// archive still open on the file may hold bytes in its buffer, so it has to be closed first.
Bytes Contents(CFile& file)
{
    Bytes bytes(static_cast<std::size_t>(file.GetLength()));
    file.SeekToBegin();
    EXPECT_EQ(file.Read(bytes.data(), static_cast<UINT>(bytes.size())), bytes.size());
    return bytes;
}

template <class Store>
Bytes Stored(Store store)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        store(ar);
        // Flushes the archive's buffer into the file; Contents would otherwise miss what is still
        // buffered. The inner block also ends the archive before the file is read.
        ar.Close();
    }
    return Contents(file);
}

template <class Load>
void LoadFrom(const Bytes& bytes, Load load)
{
    CMemFile file;
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    // Write left the position at the end, where the archive would find nothing to load.
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    load(ar);
}

// The cause of the CArchiveException f raises, -1 when it raises none.
template <class F>
int ArchiveFailure(F f)
{
    // Catches archive exceptions only. Any other exception passes through and fails the test, so a
    // memory or not-supported exception cannot be taken for one of the expected causes.
    try {
        f();
    } catch (CArchiveException* e) {
        // The cause is copied out first, because Delete frees the exception object.
        const int cause = e->m_cause;
        e->Delete();
        return cause;
    }
    return -1;
}

}  // namespace

// A small object graph: a group holds nodes, nodes point at each other.
class CTestNode : public CObject {
    DECLARE_SERIAL(CTestNode)
public:
    LONG m_lId = 0;
    CString m_strName;
    // Not owned: a node has no destructor of its own, and peers may point at each other in a
    // circle. The group that lists the nodes frees them.
    CTestNode* m_pPeer = nullptr;

    void Serialize(CArchive& ar) override
    {
        // Both branches must name the fields in the same order, as the stream holds no field names
        // or types. Storing the peer stores the whole object at its first meeting and only its
        // index later, which is what ends the recursion in a circle.
        if (ar.IsStoring()) {
            ar << m_lId << m_strName << m_pPeer;
        } else {
            ar >> m_lId >> m_strName >> m_pPeer;
        }
    }
};
IMPLEMENT_SERIAL(CTestNode, CObject, 1)

class CTestGroup : public CObject {
    DECLARE_SERIAL(CTestGroup)
public:
    CString m_strName;
    CObArray m_nodes;  // owned

    ~CTestGroup() override
    {
        // Null slots do no harm here, as deleting a null pointer does nothing.
        std::set<CObject*> nodes;  // each once, though listed twice
        for (INT_PTR i = 0; i < m_nodes.GetSize(); ++i)
            nodes.insert(m_nodes[i]);
        for (CObject* node : nodes)
            delete node;
    }

    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << m_strName;
        else
            ar >> m_strName;
        // Called directly and not through <<, so the array gets no class tag or object index of
        // its own. Its count follows the name at once, and its elements share the archive's index
        // table with the group.
        m_nodes.Serialize(ar);
    }
};
IMPLEMENT_SERIAL(CTestGroup, CObject, 2)

// A class that reads older schemas itself.
class CTestVersioned : public CObject {
    DECLARE_SERIAL(CTestVersioned)
public:
    UINT m_nLoadedSchema = 0;
    // Stores no content. On loading it keeps the schema number found in the file, which the
    // archive knows while it is reading the object.
    void Serialize(CArchive& ar) override
    {
        if (ar.IsLoading())
            m_nLoadedSchema = ar.GetObjectSchema();
    }
};
// The flag makes the archive accept a stored schema other than 3 and hand it to Serialize. Without
// it a different number raises badSchema, as CTestNode shows when the file says 7.
IMPLEMENT_SERIAL(CTestVersioned, CObject, VERSIONABLE_SCHEMA | 3)

class CTestLeaf : public CObject {
    DECLARE_SERIAL(CTestLeaf)
public:
    // With no content an object takes up just its tag in the file, so the expected bytes show the
    // tags and indexes alone.
    void Serialize(CArchive&) override {}
};
IMPLEMENT_SERIAL(CTestLeaf, CObject, 0)

// Counts the objects alive, to see what a failed load frees.
class CTestCounted : public CObject {
    DECLARE_SERIAL(CTestCounted)
public:
    static inline int s_nAlive = 0;
    CTestCounted() { ++s_nAlive; }
    ~CTestCounted() override { --s_nAlive; }
    void Serialize(CArchive&) override {}
};
IMPLEMENT_SERIAL(CTestCounted, CObject, 0)

// Creatable, but not serialisable: a file must not construct it.
class CTestCreatableOnly : public CObject {
    // Gives the class run-time creation but no schema for archives, so a loader that looked only
    // at whether the class can be created would construct it.
    DECLARE_DYNCREATE(CTestCreatableOnly)
public:
    static inline int s_nMade = 0;
    CTestCreatableOnly() { ++s_nMade; }
};
IMPLEMENT_DYNCREATE(CTestCreatableOnly, CObject)

TEST(Archive, ObjectGraphHasTheFrameworkLayoutAndReadsBack)
{
    // On the heap, because the group's destructor deletes the nodes; the group itself can stay on
    // the stack.
    auto* a = new CTestNode;
    auto* b = new CTestNode;
    a->m_lId = 1;
    a->m_strName = "a";
    a->m_pPeer = b;
    b->m_lId = 2;
    b->m_strName = "bb";
    b->m_pPeer = a;
    CTestGroup group;
    group.m_strName = "G";
    group.m_nodes.Add(a);
    group.m_nodes.Add(b);
    group.m_nodes.Add(a);

    const Bytes bytes = Stored([&](CArchive& ar) { ar << &group << static_cast<CObject*>(nullptr); });

    // A new class is written as 0xFFFF, its schema word, the length of its name as a word, and the
    // name. Classes and objects draw their indexes from one sequence: CTestGroup 1, the group 2,
    // CTestNode 3, a 4, b 5. A new object of a known class is tagged 0x8000 plus the class index,
    // so class 3 gives 03 80, low byte first; a known object is its plain index.
    ByteWriter expected;
    expected({0xFF, 0xFF, 0x02, 0x00, 0x0A, 0x00}).Text("CTestGroup");  // new class, index 1
    expected({0x01}).Text("G");                                         // group: object 2
    expected({0x03, 0x00});                                             // three elements
    expected({0xFF, 0xFF, 0x01, 0x00, 0x09, 0x00}).Text("CTestNode");   // new class, index 3
    expected({0x01, 0x00, 0x00, 0x00, 0x01}).Text("a");                 // a: object 4
    expected({0x03, 0x80});                                             // its peer: class 3 again
    expected({0x02, 0x00, 0x00, 0x00, 0x02}).Text("bb");                // b: object 5
    // This works only if a has its index before its contents are written: b is stored while a is
    // still being stored.
    expected({0x04, 0x00});                                             // b's peer: object 4
    expected({0x05, 0x00, 0x04, 0x00});                                 // b and a again
    expected({0x00, 0x00});                                             // null
    EXPECT_EQ(bytes, expected.bytes);

    LoadFrom(bytes, [](CArchive& ar) {
        CTestGroup* loaded = nullptr;
        // Starts as a non-null value, so the test can tell that loading a null tag really sets the
        // pointer.
        CObject* none = reinterpret_cast<CObject*>(1);
        ar >> loaded >> none;
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(none, nullptr);
        EXPECT_EQ(loaded->m_strName, "G");
        ASSERT_EQ(loaded->m_nodes.GetSize(), 3);
        auto* la = static_cast<CTestNode*>(loaded->m_nodes[0]);
        auto* lb = static_cast<CTestNode*>(loaded->m_nodes[1]);
        EXPECT_EQ(loaded->m_nodes[2], la);
        EXPECT_EQ(la->m_lId, 1);
        EXPECT_EQ(lb->m_strName, "bb");
        EXPECT_EQ(la->m_pPeer, lb);
        EXPECT_EQ(lb->m_pPeer, la);
        // Frees both nodes too; the first and third slots hold the same node, and the group
        // deletes it once.
        delete loaded;
    });
}

// The stream holds no type information, so the loading side must use the same types in the same
// order. The widths are 1, 2, 4, 4, 4, 2, 1, 1, 4, 8 and 8 bytes, 39 in all; LONG takes four bytes
// even where the platform's long has eight.
TEST(Archive, NumbersAreLittleEndianWithFixedWidths)
{
    const Bytes bytes = Stored([](CArchive& ar) {
        ar << static_cast<BYTE>(0x01) << static_cast<WORD>(0x0203) << static_cast<LONG>(-2)
           << static_cast<DWORD>(0x04050607) << 0x08090A0B << static_cast<short>(-3) << 'c' << true
           << 1.5f << 2.25 << static_cast<LONGLONG>(0x0102030405060708LL);
    });
    ByteWriter expected;
    // Low byte first: 0x0203 becomes 03 02, and -2 as a four-byte LONG becomes FE FF FF FF.
    expected({0x01, 0x03, 0x02, 0xFE, 0xFF, 0xFF, 0xFF, 0x07, 0x06, 0x05, 0x04, 0x0B, 0x0A, 0x09, 0x08});
    expected({0xFD, 0xFF, 'c', 0x01});
    // 1.5f has the bit pattern 0x3FC00000 and 2.25 has 0x4002000000000000, each written low byte
    // first.
    expected({0x00, 0x00, 0xC0, 0x3F});                          // 1.5f
    expected({0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x40});  // 2.25
    expected({0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01});
    EXPECT_EQ(bytes, expected.bytes);

    LoadFrom(bytes, [](CArchive& ar) {
        BYTE by = 0;
        WORD w = 0;
        LONG l = 0;
        DWORD dw = 0;
        int i = 0;
        short s = 0;
        char ch = 0;
        bool flag = false;
        float f = 0;
        double d = 0;
        LONGLONG ll = 0;
        ar >> by >> w >> l >> dw >> i >> s >> ch >> flag >> f >> d >> ll;
        EXPECT_EQ(by, 0x01);
        EXPECT_EQ(w, 0x0203);
        EXPECT_EQ(l, -2);
        EXPECT_EQ(dw, 0x04050607u);
        EXPECT_EQ(i, 0x08090A0B);
        EXPECT_EQ(s, -3);
        EXPECT_EQ(ch, 'c');
        EXPECT_TRUE(flag);
        EXPECT_EQ(f, 1.5f);
        EXPECT_EQ(d, 2.25);
        EXPECT_EQ(ll, 0x0102030405060708LL);
    });
}

struct CountedCase {
    const char* name;
    std::size_t length;
    // The length bytes expected in front of the characters.
    Bytes prefix;
};

// Found by the test framework through argument-dependent lookup, so a failure shows the case's
// name and not a dump of its bytes.
void PrintTo(const CountedCase& c, std::ostream* os)
{
    *os << c.name;
}

class ArchiveStringLength : public ::testing::TestWithParam<CountedCase> {};

TEST_P(ArchiveStringLength, UsesTheShortestPrefixAndReadsBack)
{
    const CountedCase& c = GetParam();
    const CString text(std::string(c.length, 'x'));
    const Bytes bytes = Stored([&](CArchive& ar) { ar << text; });
    // Must stop the test on a mismatch: the next line takes prefix.size() bytes from the start,
    // and a shorter result would be read past its end.
    ASSERT_EQ(bytes.size(), c.prefix.size() + c.length);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + static_cast<long>(c.prefix.size())), c.prefix);
    LoadFrom(bytes, [&](CArchive& ar) {
        CString loaded;
        ar >> loaded;
        EXPECT_EQ(loaded.GetLength(), static_cast<int>(c.length));
    });
}

// Lengths up to 254 take one byte. From 255 on, 0xFF is followed by a word, which goes up to
// 0xFFFD because 0xFFFE marks 16-bit text and 0xFFFF announces a double word. So 70000, which is
// 0x11170, becomes FF, FF FF, 70 11 01 00. Each case sits on one side of such a boundary or well
// past it.
INSTANTIATE_TEST_SUITE_P(Lengths, ArchiveStringLength,
                         ::testing::Values(CountedCase{"Empty", 0, {0x00}}, CountedCase{"LongestByte", 254, {0xFE}},
                                           CountedCase{"FirstWord", 255, {0xFF, 0xFF, 0x00}},
                                           CountedCase{"LongestWord", 0xFFFD, {0xFF, 0xFD, 0xFF}},
                                           CountedCase{"FirstDoubleWord", 0xFFFE, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
                                           CountedCase{"Long", 70000, {0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}}),
                         [](const ::testing::TestParamInfo<CountedCase>& info) { return std::string(info.param.name); });

// Unlike string lengths, counts begin with a word, and 0xFFFE is an ordinary value. Only 0xFFFF is
// the escape, so the count 0xFFFF itself has to be written as FF FF followed by the double word FF
// FF 00 00.
TEST(Archive, CountsUseAWordUntilTheEscape)
{
    const Bytes bytes = Stored([](CArchive& ar) {
        ar.WriteCount(0);
        ar.WriteCount(0xFFFE);
        ar.WriteCount(0xFFFF);
        ar.WriteCount(0x12345678);
    });
    ByteWriter expected;
    expected({0x00, 0x00, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x78, 0x56, 0x34, 0x12});
    EXPECT_EQ(bytes, expected.bytes);
    LoadFrom(bytes, [](CArchive& ar) {
        EXPECT_EQ(ar.ReadCount(), 0u);
        EXPECT_EQ(ar.ReadCount(), 0xFFFEu);
        EXPECT_EQ(ar.ReadCount(), 0xFFFFu);
        EXPECT_EQ(ar.ReadCount(), 0x12345678u);
    });
}

TEST(Archive, ReadsSixteenBitTextAsUtf8)
{
    // 0xFF 0xFFFE marks 16-bit characters: "é!" is two of them.
    const Bytes bytes{0xFF, 0xFE, 0xFF, 0x02, 0xE9, 0x00, 0x21, 0x00};
    LoadFrom(bytes, [](CArchive& ar) {
        CString text;
        ar >> text;
        // The length 2 counts characters, so four bytes follow it. 0x00E9 becomes the two UTF-8
        // bytes C3 A9, and the loaded string is three bytes long.
        EXPECT_EQ(text, "\xC3\xA9!");
    });
}

TEST(Archive, IndexesFromTheBigObjectTagOnNeedADoubleWord)
{
    // Class index 1, objects 2 ... 0x7FFF: the last one needs the escape when met again.
    std::vector<CTestLeaf> leaves(0x7FFE);
    const Bytes bytes = Stored([&](CArchive& ar) {
        for (CTestLeaf& leaf : leaves)
            ar << &leaf;
        ar << &leaves.back() << &leaves[0];
    });
    // The last leaf has index 0x7FFF, which as a word is the escape itself: FF 7F, then the index
    // as the double word FF 7F 00 00. The first leaf has index 2 and fits the plain word 02 00.
    // Together they make the eight bytes compared here.
    const Bytes tail(bytes.end() - 8, bytes.end());
    EXPECT_EQ(tail, (Bytes{0xFF, 0x7F, 0xFF, 0x7F, 0x00, 0x00, 0x02, 0x00}));

    LoadFrom(bytes, [&](CArchive& ar) {
        std::vector<CObject*> loaded(leaves.size());
        // The loader must count past the same boundary on its own, and it creates each leaf on the
        // heap; the test frees them below.
        for (CObject*& object : loaded)
            ar >> object;
        CObject* last = nullptr;
        CObject* first = nullptr;
        ar >> last >> first;
        EXPECT_EQ(last, loaded.back());
        EXPECT_EQ(first, loaded.front());
        for (CObject* object : loaded)
            delete object;
    });
}

TEST(Archive, VersionableClassGetsTheStoredSchema)
{
    ByteWriter stored;
    // Schema 1, older than the class's own 3. The name length 0x0E is 14, the characters in
    // CTestVersioned.
    stored({0xFF, 0xFF, 0x01, 0x00, 0x0E, 0x00}).Text("CTestVersioned");
    LoadFrom(stored.bytes, [](CArchive& ar) {
        CTestVersioned* loaded = nullptr;
        ar >> loaded;
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->m_nLoadedSchema, 1u);
        delete loaded;
    });
    // Its own schema is written without the versionable flag.
    CTestVersioned object;
    const Bytes bytes = Stored([&](CArchive& ar) { ar << &object; });
    // Bytes 0 and 1 are the new-class tag, so the schema word starts at byte 2.
    EXPECT_EQ(bytes[2], 0x03);
    EXPECT_EQ(bytes[3], 0x00);
}

TEST(Archive, DamagedOrForeignDataRaisesArchiveExceptions)
{
    struct Case {
        const char* what;
        Bytes bytes;
        int cause;
    };
    ByteWriter unknown;
    unknown({0xFF, 0xFF, 0x01, 0x00, 0x08, 0x00}).Text("CUnknown");
    ByteWriter otherSchema;
    // The class is known but its schema is 1, and 7 does not match.
    otherSchema({0xFF, 0xFF, 0x07, 0x00, 0x09, 0x00}).Text("CTestNode");
    ByteWriter wrongClass;
    // Class and schema are both valid here, but the caller reads into a CTestNode pointer and a
    // CTestLeaf is not one. The type check has to come before the pointer is handed out.
    wrongClass({0xFF, 0xFF, 0x00, 0x00, 0x09, 0x00}).Text("CTestLeaf");
    const std::vector<Case> cases{
        {"unknown class", unknown.bytes, CArchiveException::badClass},
        {"other schema", otherSchema.bytes, CArchiveException::badSchema},
        {"not a node", wrongClass.bytes, CArchiveException::badClass},
        {"reference to nothing", {0x05, 0x00}, CArchiveException::badIndex},
        {"class reference to nothing", {0x01, 0x80}, CArchiveException::badIndex},
        {"cut short", {0xFF, 0xFF, 0x01}, CArchiveException::endOfFile},
        {"name cut short", {0xFF, 0xFF, 0x01, 0x00, 0x09, 0x00, 'C'}, CArchiveException::endOfFile},
    };
    // A fresh archive for each case, so the index table starts empty. That is why object index 5
    // and class index 1 refer to nothing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadFrom(c.bytes, [&](CArchive& ar) {
            EXPECT_EQ(ArchiveFailure([&] {
                          CTestNode* node = nullptr;
                          ar >> node;
                          delete node;
                      }),
                      c.cause);
        });
    }
}

TEST(Archive, DamagedArrayCountEndsAtTheEndOfTheFile)
{
    // A count of 0x7FFFFFFF double words, followed by only one.
    const Bytes bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0x01, 0x00, 0x00, 0x00};
    LoadFrom(bytes, [](CArchive& ar) {
        CDWordArray numbers;
        // The count claims about 8 GB of elements. Expecting endOfFile means that the array has to
        // run out of data before it tries to find room for all of them; a memory exception would
        // pass through ArchiveFailure and fail the test.
        EXPECT_EQ(ArchiveFailure([&] { numbers.Serialize(ar); }), CArchiveException::endOfFile);
    });
}

TEST(Archive, WrongDirectionRaisesReadOnlyOrWriteOnly)
{
    CMemFile file;
    CArchive storing(&file, CArchive::store);
    EXPECT_EQ(ArchiveFailure([&] {
                  int value = 0;
                  storing >> value;
              }),
              CArchiveException::writeOnly);
    // Ends the storing archive without raising, before a second archive is opened on the same
    // file.
    storing.Abort();

    CArchive loading(&file, CArchive::load);
    EXPECT_EQ(ArchiveFailure([&] { loading << 1; }), CArchiveException::readOnly);
    // A refused operation leaves the archive as it was, with its direction and its file unchanged.
    EXPECT_TRUE(loading.IsLoading());
    EXPECT_EQ(loading.GetFile(), &file);
}

TEST(Archive, ClassesAloneAndMappedObjects)
{
    CTestLeaf mapped;
    // The first call writes the class in full as index 1, and the second writes only the reference
    // 01 80. MapObject writes nothing but takes index 2 for the object, so the final << finds it
    // known and writes 02 00.
    const Bytes bytes = Stored([&](CArchive& ar) {
        ar.SerializeClass(RUNTIME_CLASS(CTestLeaf));
        ar.WriteClass(RUNTIME_CLASS(CTestLeaf));
        ar.MapObject(&mapped);
        ar << &mapped;
    });
    ByteWriter expected;
    expected({0xFF, 0xFF, 0x00, 0x00, 0x09, 0x00}).Text("CTestLeaf");
    expected({0x01, 0x80, 0x02, 0x00});
    EXPECT_EQ(bytes, expected.bytes);

    LoadFrom(bytes, [&](CArchive& ar) {
        // Loading has to repeat the class and MapObject calls in the storing order, or index 2
        // would not stand for the mapped object. Asking for CObject accepts the class derived from
        // it.
        EXPECT_EQ(ar.ReadClass(RUNTIME_CLASS(CObject)), RUNTIME_CLASS(CTestLeaf));
        ar.SerializeClass(RUNTIME_CLASS(CTestLeaf));
        ar.MapObject(&mapped);
        CObject* object = nullptr;
        ar >> object;
        // The very object that was mapped comes back and no copy is made, so there is nothing to
        // delete.
        EXPECT_EQ(object, &mapped);
    });
}

TEST(Archive, CollectionsStoreCountsThenElements)
{
    CStringArray strings;
    strings.Add("ab");
    strings.Add("");
    CDWordArray numbers;
    numbers.Add(0x01020304);
    CList<short, short> shorts;
    shorts.AddTail(-1);
    shorts.AddTail(2);
    CMapStringToString names;
    names.SetAt("B", "2");  // bucket 15
    names.SetAt("A", "1");  // bucket 14, so first
    CMapWordToOb objects;
    CTestLeaf leaf;
    objects.SetAt(7, &leaf);

    const Bytes bytes = Stored([&](CArchive& ar) {
        strings.Serialize(ar);
        numbers.Serialize(ar);
        shorts.Serialize(ar);
        names.Serialize(ar);
        objects.Serialize(ar);
    });
    ByteWriter expected;
    // Each collection is a count word and then its elements; maps write each key followed by its
    // value. The collections themselves write no tag, so CTestLeaf is the first class in the file
    // and appears in full after key 7.
    expected({0x02, 0x00, 0x02}).Text("ab")({0x00});
    expected({0x01, 0x00, 0x04, 0x03, 0x02, 0x01});
    expected({0x02, 0x00, 0xFF, 0xFF, 0x02, 0x00});
    expected({0x02, 0x00, 0x01}).Text("A")({0x01}).Text("1")({0x01}).Text("B")({0x01}).Text("2");
    expected({0x01, 0x00, 0x07, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x09, 0x00}).Text("CTestLeaf");
    EXPECT_EQ(bytes, expected.bytes);

    LoadFrom(bytes, [](CArchive& ar) {
        CStringArray strings;
        CDWordArray numbers;
        CList<short, short> shorts;
        CMapStringToString names;
        CMapWordToOb objects;
        // Nothing in the file tells one collection from the next, so they must be read in the
        // order in which they were written.
        strings.Serialize(ar);
        numbers.Serialize(ar);
        shorts.Serialize(ar);
        names.Serialize(ar);
        objects.Serialize(ar);
        ASSERT_EQ(strings.GetSize(), 2);
        EXPECT_EQ(strings[0], "ab");
        EXPECT_EQ(numbers[0], 0x01020304u);
        EXPECT_EQ(shorts.GetHead(), -1);
        EXPECT_EQ(shorts.GetTail(), 2);
        CString value;
        EXPECT_TRUE(names.Lookup("B", value));
        EXPECT_EQ(value, "2");
        CObject* object = nullptr;
        ASSERT_TRUE(objects.Lookup(7, object));
        EXPECT_TRUE(object->IsKindOf(RUNTIME_CLASS(CTestLeaf)));
        // The map holds the pointer but does not own the object that loading created.
        delete object;
    });
}

TEST(Archive, ElementsWithoutAStoredFormAreRefused)
{
    struct Labelled {
        CString label;
        bool operator==(const Labelled&) const = default;
    };
    // Labelled contains a CString, so it is not plain data like the shorts of the collections
    // test, and it has no archive operator either. The array has to refuse it and not write its
    // raw memory.
    CArray<Labelled, const Labelled&> array;
    array.Add(Labelled{"x"});
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    bool refused = false;
    // ArchiveFailure does not serve here, since it catches only archive exceptions.
    try {
        array.Serialize(ar);
    } catch (CNotSupportedException* e) {
        e->Delete();
        refused = true;
    }
    EXPECT_TRUE(refused);
    // Ends the archive without raising after the store that failed.
    ar.Abort();
}

TEST(Archive, StoresIntoARealFileAndStopsAfterWhatItRead)
{
    testsupport::TempDir dir;
    const std::string path = (dir / "config.dat").string();
    {
        CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store);
        ar << CString("layout") << static_cast<WORD>(7);
    }  // the archive flushes when it goes, before the file closes
    // Reads through the standard library, so the check of the bytes on disk does not depend on
    // CFile or CArchive.
    std::ifstream in(path, std::ios::binary);
    const Bytes onDisk{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ByteWriter expected;
    expected({0x06}).Text("layout")({0x07, 0x00});
    EXPECT_EQ(onDisk, expected.bytes);

    CFile file(path.c_str(), CFile::modeRead);
    {
        CArchive ar(&file, CArchive::load);
        CString text;
        ar >> text;
        EXPECT_EQ(text, "layout");
        ar.Close();
    }
    // The text takes one length byte and six characters, while the file has nine bytes. However
    // much the archive had buffered, closing it must put the file back to position 7, so that the
    // caller can go on with the word that follows.
    EXPECT_EQ(file.GetPosition(), 7u);
}

TEST(Archive, SixteenBitLengthNoFileCanHoldRaisesInsteadOfWrapping)
{
    // 0xFF 0xFFFE announces 16-bit text; its length escapes to 64 bits: 2^63 characters.
    const Bytes bytes{0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 'x'};
    // Guards the hand count: three bytes for the marker, then 1, 2 and 4 bytes of escapes, the
    // eight-byte length and one character.
    ASSERT_EQ(bytes.size(), 19u);
    LoadFrom(bytes, [](CArchive& ar) {
        CString text;
        // At two bytes a character the size is 2^64, which is 0 in 64-bit arithmetic. A wrapped
        // size would read nothing and succeed with an empty text.
        EXPECT_EQ(ArchiveFailure([&] { ar >> text; }), CArchiveException::endOfFile);
    });
}

TEST(Archive, ObjectThatFailsHalfWayIsForgottenUnderItsOwnIndex)
{
    // A node (class 1, object 2) whose peer is of a class that is not a node; then a
    // reference to the node.
    ByteWriter bytes;
    bytes({0xFF, 0xFF, 0x01, 0x00, 0x09, 0x00}).Text("CTestNode")({0x05, 0x00, 0x00, 0x00, 0x00});
    bytes({0xFF, 0xFF, 0x00, 0x00, 0x09, 0x00}).Text("CTestLeaf")({0x02, 0x00});
    LoadFrom(bytes.bytes, [](CArchive& ar) {
        // The node's number 5 and empty name load, then its peer turns out to be a CTestLeaf. The
        // archive has read exactly up to the end of that class name, so the next two bytes are the
        // reference to object 2.
        EXPECT_EQ(ArchiveFailure([&] {
                      CTestNode* node = nullptr;
                      ar >> node;
                  }),
                  CArchiveException::badClass);
        // Index 2 stays in use but yields null: neither the address of the failed node nor
        // badIndex.
        EXPECT_EQ(ar.ReadObject(nullptr), nullptr);
    });
}

TEST(Archive, ClassesThatAreNotSerialisableAreNeverConstructed)
{
    for (const char* name : {"CTestCreatableOnly", "CFrameWnd", "CDocument", "CMenu"}) {
        SCOPED_TRACE(name);
        ByteWriter bytes;
        // The schema word is 0xFFFF, the value the framework gives classes without a schema, so
        // comparing schemas alone would let them pass. The length goes into one low byte, which is
        // enough for these short names.
        bytes({0xFF, 0xFF, 0xFF, 0xFF, static_cast<int>(std::strlen(name)), 0x00}).Text(name);
        LoadFrom(bytes.bytes, [](CArchive& ar) {
            CObject* object = nullptr;
            // A null class asks for no particular type, so no type check can be what refuses the
            // object.
            EXPECT_EQ(ArchiveFailure([&] { object = ar.ReadObject(nullptr); }), CArchiveException::badClass);
            EXPECT_EQ(object, nullptr);
        });
    }
    // The counter is shared by the whole test program, so this holds only while no other test
    // constructs the class.
    EXPECT_EQ(CTestCreatableOnly::s_nMade, 0);
}

TEST(Archive, CollectionThatFailsHalfWayFreesTheObjectsItRead)
{
    // Each collection holds an object of the caller's (mapped on both sides), two new ones and
    // a second reference to the first new one; the file ends inside the last element.
    CTestCounted shared;
    CTestCounted* first = new CTestCounted;
    CTestCounted* second = new CTestCounted;
    CObArray array;
    CObList list;
    CMapWordToOb words;
    CMapStringToOb names;
    // The element from the caller must survive the failure, and first, listed twice, must be freed
    // once. Either mistake would show in the counter.
    CObject* elements[] = {&shared, first, second, first};
    for (WORD i = 0; i < 4; ++i) {
        array.Add(elements[i]);
        list.AddTail(elements[i]);
        words.SetAt(i, elements[i]);
        names.SetAt(CString(std::string(1, static_cast<char>('a' + i))), elements[i]);
    }
    // Each entry works in both directions: it stores the filled collection or loads into a local
    // one. The local collection is gone before the counter is checked, so objects it left behind
    // could no longer be reached.
    std::vector<std::pair<const char*, std::function<void(CArchive&)>>> kinds{
        {"object array", [&](CArchive& ar) { CObArray loaded; ar.IsStoring() ? array.Serialize(ar) : loaded.Serialize(ar); }},
        {"object list", [&](CArchive& ar) { CObList loaded; ar.IsStoring() ? list.Serialize(ar) : loaded.Serialize(ar); }},
        {"word map", [&](CArchive& ar) { CMapWordToOb loaded; ar.IsStoring() ? words.Serialize(ar) : loaded.Serialize(ar); }},
        {"string map", [&](CArchive& ar) { CMapStringToOb loaded; ar.IsStoring() ? names.Serialize(ar) : loaded.Serialize(ar); }},
    };
    // Taken as the baseline because shared, first and second are alive throughout.
    const int nAliveBefore = CTestCounted::s_nAlive;
    // The lambdas capture the kind's parts, so they are named plainly (clang 14 cannot capture
    // structured bindings).
    for (auto& kind : kinds) {
        const char* what = kind.first;
        auto& serialize = kind.second;
        SCOPED_TRACE(what);
        Bytes bytes = Stored([&](CArchive& ar) {
            // Gives shared the first index on both sides, so its element is stored as a reference
            // and loading creates no second copy.
            ar.MapObject(&shared);
            serialize(ar);
        });
        // In each kind the last element stored refers to an object already met, a two-byte index,
        // so dropping one byte cuts it in half.
        bytes.pop_back();
        LoadFrom(bytes, [&](CArchive& ar) {
            ar.MapObject(&shared);
            EXPECT_EQ(ArchiveFailure([&] { serialize(ar); }), CArchiveException::endOfFile);
        });
        EXPECT_EQ(CTestCounted::s_nAlive, nAliveBefore);
    }
    delete first;
    delete second;
}

TEST(Archive, CollectionThatFailsHalfWayFreesWhatItsCollectionsReadAndLeavesOwnersTheirs)
{
    // An array holding an array of two new objects and a group that owns its nodes, the file
    // ending inside the group's last node.
    CTestCounted* first = new CTestCounted;
    CTestCounted* second = new CTestCounted;
    auto* inner = new CObArray;
    inner->Add(first);
    inner->Add(second);
    auto* group = new CTestGroup;
    auto* node = new CTestNode;
    node->m_strName = "last";
    group->m_nodes.Add(node);
    CObArray outer;
    outer.Add(inner);
    outer.Add(group);
    Bytes bytes = Stored([&](CArchive& ar) { outer.Serialize(ar); });
    // Deleting inner leaves first and second alive, as a CObArray does not own its elements;
    // deleting group takes its node along.
    delete inner;
    delete group;
    // The node ends with the two-byte null tag of its peer, so the load fails inside the node,
    // inside the group, inside the outer array.
    bytes.pop_back();

    const int nAliveBefore = CTestCounted::s_nAlive;
    LoadFrom(bytes, [&](CArchive& ar) {
        CObArray loaded;
        // The two counted objects belong to no owner but the failed load, so it must free them
        // along with the inner array. The group's destructor frees its own nodes, so freeing those
        // separately would delete them twice.
        EXPECT_EQ(ArchiveFailure([&] { loaded.Serialize(ar); }), CArchiveException::endOfFile);
        // The failed array is left empty, so it keeps no pointers to objects already freed.
        EXPECT_EQ(loaded.GetSize(), 0);
    });
    EXPECT_EQ(CTestCounted::s_nAlive, nAliveBefore);
    delete first;
    delete second;
}

TEST(Archive, MapOfObjectsWithAKeyStoredTwiceIsDamaged)
{
    // Key 7 with a new object, then key 7 again with a second object of the class.
    ByteWriter bytes;
    bytes({0x02, 0x00, 0x07, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x0C, 0x00}).Text("CTestCounted");
    // The tag 01 80 makes a new object of class 1. Putting it under key 7 would replace the first
    // pointer and leave that object without a holder, so both have to be freed and the map
    // emptied.
    bytes({0x07, 0x00, 0x01, 0x80});
    const int nAliveBefore = CTestCounted::s_nAlive;
    LoadFrom(bytes.bytes, [](CArchive& ar) {
        CMapWordToOb map;
        EXPECT_EQ(ArchiveFailure([&] { map.Serialize(ar); }), CArchiveException::genericException);
        EXPECT_TRUE(map.IsEmpty());
    });
    EXPECT_EQ(CTestCounted::s_nAlive, nAliveBefore);
}

namespace {

// An object array holding one object array, and so on `depth` levels down, the innermost
// empty: the class once, then four bytes a level (a count of 1 and a tag of the class).
Bytes NestedArrays(int depth)
{
    CObArray empty;
    Bytes bytes = Stored([&](CArchive& ar) { ar << &empty; });
    // The class part is 14 bytes: the tag, schema and length words and the eight letters of
    // CObArray. A depth of 3 then adds two levels of four bytes and the innermost count, 24 bytes
    // in all. The class keeps index 1 however many objects follow.
    bytes.resize(bytes.size() - 2);  // the class, without the empty array's count
    for (int level = 1; level < depth; ++level)
        bytes.insert(bytes.end(), {0x01, 0x00, 0x01, 0x80});
    bytes.insert(bytes.end(), {0x00, 0x00});
    return bytes;
}

// How deep the chain of single-element arrays goes; frees it on the way.
int FreeNestedArrays(CObject* pOb)
{
    int depth = 0;
    while (auto* pArray = dynamic_cast<CObArray*>(pOb)) {
        ++depth;
        // The next level is fetched before the current array is deleted. A null pointer or an
        // empty array ends the walk, so a null argument gives depth 0.
        pOb = pArray->GetSize() > 0 ? pArray->GetAt(0) : nullptr;
        delete pArray;
    }
    return depth;
}

}  // namespace

TEST(Archive, ObjectsNestedDeeperThanTheLimitRaiseInsteadOfExhaustingTheStack)
{
    // The limit lies between 256 and 257. The case of 50000 is far beyond it and must be refused
    // in the same way, without recursing that deep.
    struct Case {
        int depth;
        int cause;
    } cases[] = {{1, -1}, {256, -1}, {257, CArchiveException::badIndex}, {50000, CArchiveException::badIndex}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depth);
        LoadFrom(NestedArrays(c.depth), [&](CArchive& ar) {
            CObject* pOb = nullptr;
            EXPECT_EQ(ArchiveFailure([&] { pOb = ar.ReadObject(nullptr); }), c.cause);
            // When the load raises, pOb is not assigned and the depth is 0; otherwise the chain
            // must be complete.
            EXPECT_EQ(FreeNestedArrays(pOb), c.cause == -1 ? c.depth : 0);
        });
    }
}
