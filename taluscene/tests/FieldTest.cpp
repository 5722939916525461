/*
 * Exercises the value and node fields of a scene without building one: tokens and defaults, values
 * read from text, array growth and bounds, and the reference counts of held nodes. Single-value
 * fields replace what they hold, while array fields append, grow or shrink. The node tests use
 * Held, whose destructor bumps a counter owned by the test, so releasing a node too early, too
 * late or twice shows up as a wrong number. Rejected indexes arrive as exceptions thrown by
 * pointer, which ThrowsInvalidArg turns into a bool.
 */
#include "core/MFields.h"
#include "core/NodeFields.h"
#include "core/SFields.h"

#include "core/Exception.h"

#include <gtest/gtest.h>

#include <clocale>
#include <functional>

namespace {

// A reference-counted stand-in for the nodes a field holds.
class Held : public CVRefCount {
public:
    // The counter is optional: null suits a test that reads only the reference count. A counter
    // that is passed must outlive the object, because the destructor writes through it.
    explicit Held(int* deleted = nullptr) : m_deleted(deleted) {}
    ~Held() override
    {
        if (m_deleted)
            ++*m_deleted;
    }

private:
    int* m_deleted;
};

// Returns false when the call completes normally. An exception of another type is not caught here
// and fails the calling test.
bool ThrowsInvalidArg(const std::function<void()>& call)
{
    try {
        call();
    } catch (CInvalidArgException* e) {
        // The exception is a heap object caught by pointer, so the catcher has to free it through
        // its own Delete.
        e->Delete();
        return true;
    }
    return false;
}

}  // namespace

TEST(Fields, TypeTokensAndDefaults)
{
    struct Case {
        // Held by reference to the base class, so one loop can ask fields of different classes for
        // their tokens; the fields must therefore outlive the table.
        const CVField& field;
        int token;
    };
    CVSFBool b;
    CVSFColor color;
    CVSFFloat f;
    CVSFInt32 i;
    CVSFNode<Held> node;
    CVSFRotation rotation;
    CVSFString s;
    CVSFVec2f v2;
    CVSFVec3f v3;
    CVMFColor mc;
    CVMFFloat mf;
    CVMFInt32 mi;
    CVMFRotation mr;
    CVMFString ms;
    CVMFVec2f m2;
    CVMFVec3f m3;
    CVMFNode<Held*> mn;
    // The tokens are not contiguous: 274 and 279 have no row, so a token cannot be worked out from
    // a row's position.
    const Case cases[] = {{b, 271},  {color, 272}, {f, 273},  {i, 275},  {node, 276}, {rotation, 277},
                          {s, 278},  {v2, 280},    {v3, 281}, {mc, 282}, {mf, 283},   {mi, 284},
                          {mr, 285}, {ms, 286},    {m2, 287}, {m3, 288}, {mn, 289}};
    for (const Case& c : cases)
        EXPECT_EQ(c.field.GetType(), c.token);
    EXPECT_EQ(CVField::GetSFNodeTokenType(), 276);
    EXPECT_EQ(CVField::GetMFNodeTokenType(), 289);
    EXPECT_FLOAT_EQ(color.GetValue().green, 0.8f);
    EXPECT_EQ(rotation.GetValue().y, 1);
    EXPECT_EQ(b.GetValue(), 0);
    EXPECT_EQ(mc.GetNum(), 0);
    EXPECT_EQ(node.GetValue(), nullptr);
    EXPECT_EQ(b.GetContainer(), nullptr);
    EXPECT_EQ(b.GetRuntimeClass(), RUNTIME_CLASS(CVBase));  // fields have no record of their own
}

TEST(Fields, SingleValueTextForms)
{
    struct BoolCase {
        const char* text;
        int value;
    };
    for (const BoolCase& c : {BoolCase{"TRUE", 1}, {"true", 0}, {"1", 0}, {"TRUE ", 0}, {"", 0}}) {
        CVSFBool b;
        // Starting from 1 makes a result of 0 meaningful: the text was taken as false, not
        // ignored. SetValue returns 1 even for text it does not recognise.
        b.SetValue(1);
        EXPECT_EQ(b.SetValue(c.text), 1);
        EXPECT_EQ(b.GetValue(), c.value) << c.text;
    }
    CVSFFloat f;
    f.SetValue(" 2.5e1");
    EXPECT_FLOAT_EQ(f.GetValue(), 25);
    CVSFInt32 i;
    // Parsing stops after the first number, so the 7 is dropped.
    i.Set("-42 7");
    EXPECT_EQ(i.GetValue(), -42);
    CVSFVec3f v;
    v.SetValue("1 2\t3");
    EXPECT_EQ(v.GetValue().z, 3);
    // The field still holds 1 2 3 here, so a z of 0 shows that the old 3 was overwritten.
    v.SetValue("4 5");  // a missing component becomes 0
    EXPECT_EQ(v.GetValue().x, 4);
    EXPECT_EQ(v.GetValue().z, 0);
    CVSFColor color;
    color.SetValue("0.1 0.2 0.3");
    EXPECT_FLOAT_EQ(color.GetValue().blue, 0.3f);
    CVSFVec2f v2;
    v2.SetValue("7 8");
    EXPECT_EQ(v2.GetValue().y, 8);
    CVSFRotation r;
    r.SetValue("0 0 1 1.5");
    EXPECT_EQ(r.GetValue().z, 1);
    EXPECT_FLOAT_EQ(r.GetValue().angle, 1.5f);
    CVSFRotation copy;
    copy.Clone(r);
    EXPECT_FLOAT_EQ(copy.GetValue().angle, 1.5f);
    CVSFTime t;
    t.SetValue("12.25");
    EXPECT_DOUBLE_EQ(t.GetValue(), 12.25);
    CVSFString s;
    s.SetValue("any text");
    EXPECT_EQ(s.GetValue(), "any text");
}

TEST(Fields, TextFormsIgnoreTheLocale)
{
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied into a string because a later setlocale call may overwrite the buffer it returned.
    const std::string saved = previous ? previous : "C";
    // The German locale writes decimals with a comma. Where it is not installed the test falls
    // back to "C" and checks only the ordinary parse.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        std::setlocale(LC_NUMERIC, "C");
    CVSFFloat f;
    // A parser that followed the German locale would stop at the point and yield 0.
    f.SetValue("0.5");
    EXPECT_FLOAT_EQ(f.GetValue(), 0.5f);
    // The locale belongs to the whole process, so it is put back for the tests that run later.
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(Fields, MultiValueAddFromText)
{
    struct Vec3Case {
        const char* text;
        Point3fStruct value;
    };
    // Runs of commas and white space separate numbers, but a comma before the first number ends
    // the parse, leaving zeros.
    const Vec3Case vec3Cases[] = {
        {"1,2\t3", {1, 2, 3}},
        {"1 2 3 4 5 6", {1, 2, 3}},   // exactly one element
        {"1 , \r\n2,,3", {1, 2, 3}},
        {",1 2 3", {0, 0, 0}},          // no number first
        {"1 2", {1, 2, 0}},
    };
    for (const Vec3Case& c : vec3Cases) {
        CVMFVec3f field;
        EXPECT_EQ(field.Add(c.text), 1);
        // Stops the test on an empty array, since the reads below would throw.
        ASSERT_EQ(field.GetNum(), 1) << c.text;
        EXPECT_EQ(field[0].x, c.value.x) << c.text;
        EXPECT_EQ(field[0].y, c.value.y) << c.text;
        EXPECT_EQ(field[0].z, c.value.z) << c.text;
    }
    CVMFColor colors;
    colors.Add("0.5, 1 0 0");  // alpha first
    EXPECT_EQ(colors[0].red, 1);
    EXPECT_EQ(colors[0].green, 0);
    EXPECT_EQ(colors[0].blue, 0);
    EXPECT_EQ(colors[0].alpha, 0.5f);
    CVMFRotation rotations;
    rotations.Add("0,1,0, 2");
    EXPECT_EQ(rotations[0].y, 1);
    EXPECT_EQ(rotations[0].angle, 2);
    CVMFVec2f v2;
    v2.Add("3,4");
    EXPECT_EQ(v2[0].y, 4);
    CVMFInt32 ints;
    ints.Add("17");
    EXPECT_EQ(ints[0], 17);
    CVMFString strings;
    // A string element takes the text whole; the comma does not separate here.
    strings.Add("a, b");
    EXPECT_EQ(strings[0], "a, b");
    CVMFFloat floats;
    floats.Add("2.5");
    EXPECT_EQ(floats[0], 2.5f);
}

TEST(Fields, SetAtGrowsAndNegativeIndexesThrow)
{
    CVMFFloat floats;
    // Writing at index 5 of an empty array gives six elements, with 0 to 4 filled by the default
    // value.
    floats.SetAt(5, 9);
    ASSERT_EQ(floats.GetNum(), 6);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(floats[i], 0);
    EXPECT_EQ(floats[5], 9);
    CVMFRotation rotations;
    rotations.SetAt(5, CVRotation(CVVector(1, 0, 0), 1));
    ASSERT_EQ(rotations.GetNum(), 6);
    EXPECT_EQ(rotations[2].angle, 0);
    EXPECT_EQ(rotations[2].y, 1);  // default rotations
    CVMFString strings;
    // Inserting past the end pads in the same way. The later insertion at 0 moves "c" from index 2
    // to 3.
    strings.InsertAt(2, CString("c"));
    EXPECT_EQ(strings.GetNum(), 3);
    EXPECT_TRUE(strings[0].IsEmpty());
    strings.InsertAt(0, CString("a"));
    EXPECT_EQ(strings[1], "");
    EXPECT_EQ(strings[3], "c");
    EXPECT_TRUE(ThrowsInvalidArg([&] { floats.SetAt(-1, 1); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { floats.InsertAt(-1, 1); }));
    // Reading never grows the array: index 6 equals the size and throws, although SetAt would
    // accept it.
    EXPECT_TRUE(ThrowsInvalidArg([&] { (void)floats[6]; }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { (void)floats[-1]; }));
    CVMFInt32 ints;
    EXPECT_TRUE(ThrowsInvalidArg([&] { (void)ints[0]; }));
    CVMFFloat copy;
    copy.Clone(floats);
    EXPECT_EQ(copy.GetNum(), 6);
    copy.RemoveAll();
    EXPECT_EQ(copy.GetNum(), 0);
    floats.SetSize(2);
    EXPECT_EQ(floats.GetNum(), 2);
}

TEST(NodeFields, SingleNodeReferencesBeforeReleasing)
{
    int deleted = 0;
    Held* a = new Held(&deleted);
    {
        CVSFNode<Held> field;
        field.SetValue(a);
        EXPECT_EQ(a->GetRef(), 1);
        // The field holds the only reference. Releasing the old node before referencing the new
        // one would delete it here.
        field.SetValue(a);  // the same node again
        EXPECT_EQ(a->GetRef(), 1);
        field.SetValue(nullptr);
        EXPECT_EQ(deleted, 1);
        // The first node is gone, so the pointer needs a new object before it is used again.
        a = new Held(&deleted);
        field.SetValue(a);
    }
    EXPECT_EQ(deleted, 2);  // the destructor released it
}

TEST(NodeFields, NodeArraysCountTheirReferences)
{
    // The steps run in order on one field, so refs and num are running totals, and moving a row
    // changes the ones after it.
    struct Step {
        const char* what;
        std::function<void(CVMFNode<Held*>&, Held*)> act;
        int refs;
        int num;
    };
    // SetAt at 3 grows two elements to four and leaves index 2 null. Add and InsertAt ignore null,
    // whereas SetAt stores it and releases the node that was there.
    const Step steps[] = {
        {"Add twice", [](CVMFNode<Held*>& f, Held* n) { f.Add(n); f.Add(n); }, 2, 2},
        {"Add null", [](CVMFNode<Held*>& f, Held*) { f.Add(nullptr); }, 2, 2},
        {"SetAt same", [](CVMFNode<Held*>& f, Held* n) { f.SetAt(0, n); }, 2, 2},
        {"SetAt past end", [](CVMFNode<Held*>& f, Held* n) { f.SetAt(3, n); }, 3, 4},
        {"SetAt null", [](CVMFNode<Held*>& f, Held*) { f.SetAt(3, nullptr); }, 2, 4},
        {"InsertAt", [](CVMFNode<Held*>& f, Held* n) { f.InsertAt(0, n); }, 3, 5},
        {"InsertAt null", [](CVMFNode<Held*>& f, Held*) { f.InsertAt(0, nullptr); }, 3, 5},
        {"RemoveAt", [](CVMFNode<Held*>& f, Held*) { f.RemoveAt(0); }, 2, 4},
        {"shrink", [](CVMFNode<Held*>& f, Held*) { f.SetSize(1); }, 1, 1},
        {"RemoveAll", [](CVMFNode<Held*>& f, Held*) { f.RemoveAll(); }, 0, 0},
    };
    Held keeper;
    // Keeper is a local object, so its count must not reach zero through the field, which would
    // delete it.
    keeper.Ref();  // kept alive by the test
    CVMFNode<Held*> field;
    for (const Step& step : steps) {
        step.act(field, &keeper);
        // One is subtracted for the test's own reference.
        EXPECT_EQ(keeper.GetRef() - 1, step.refs) << step.what;
        EXPECT_EQ(field.GetNum(), step.num) << step.what;
    }
    EXPECT_TRUE(ThrowsInvalidArg([&] { field.RemoveAt(0); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { (void)field[0]; }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { field.SetAt(-1, &keeper); }));
    // Gives back the test's reference without deleting a local object.
    keeper.UnrefNoDelete();
}

TEST(NodeFields, CloneFindAndDestructor)
{
    int deleted = 0;
    Held* a = new Held(&deleted);
    Held* b = new Held(&deleted);
    {
        CVMFNode<Held*> first, second;
        first.Add(a);
        first.Add(b);
        // Gives second an old entry that Clone must release; otherwise b would count 3 instead of
        // 2.
        second.Add(b);
        second.Clone(first);
        EXPECT_EQ(a->GetRef(), 2);
        EXPECT_EQ(b->GetRef(), 2);
        EXPECT_EQ(second.Find(b), 1);
        EXPECT_EQ(second.Find(nullptr), -1);
        // Cloning a field onto itself must keep its nodes; emptying it first would lose them.
        second.Clone(second);
        EXPECT_EQ(a->GetRef(), 2);
    }
    EXPECT_EQ(deleted, 2);
}
