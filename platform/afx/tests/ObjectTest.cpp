/*
 * Exercises the run-time class information of CObject: the recorded facts, kind checks and
 * downcasts, creation by name, and dumping to text. The classes form a small tree in which
 * CTestCrate derives from CTestBox and that from CTestShape, with CTestSphere as a second branch.
 * They use the dynamic, creatable and serial macros in turn, so the tests can show what each level
 * adds.
 */
#include "afx.h"

#include <gtest/gtest.h>

#include <memory>

// Test classes stay outside an anonymous namespace: their run-time classes are registered
// by name for the whole program.
class CTestShape : public CObject {
    DECLARE_DYNAMIC(CTestShape)
public:
    int m_nSides = 0;
};

class CTestBox : public CTestShape {
    DECLARE_DYNCREATE(CTestBox)
public:
    // The count of sides proves later that creation by name ran this constructor.
    CTestBox() { m_nSides = 4; }
};

class CTestCrate : public CTestBox {
    DECLARE_SERIAL(CTestCrate)
public:
    void Dump(CDumpContext& dc) const override { dc << "crate of " << m_nSides << " sides\n"; }
};

class CTestSphere : public CTestShape {
    DECLARE_DYNAMIC(CTestSphere)
};

// The second argument must be the direct base, because IsKindOf climbs the chain recorded here.
IMPLEMENT_DYNAMIC(CTestShape, CObject)
IMPLEMENT_DYNCREATE(CTestBox, CTestShape)
IMPLEMENT_SERIAL(CTestCrate, CTestBox, VERSIONABLE_SCHEMA | 2)
IMPLEMENT_DYNAMIC(CTestSphere, CTestShape)

TEST(Object, RuntimeClassRecordsNameSizeSchemaAndBase)
{
    CRuntimeClass* crate = RUNTIME_CLASS(CTestCrate);
    EXPECT_STREQ(crate->m_lpszClassName, "CTestCrate");
    EXPECT_EQ(crate->m_nObjectSize, static_cast<int>(sizeof(CTestCrate)));
    EXPECT_EQ(crate->m_wSchema, VERSIONABLE_SCHEMA | 2);
    EXPECT_EQ(crate->m_pBaseClass, RUNTIME_CLASS(CTestBox));
    // 0xFFFF is recorded for a class that was given no schema.
    EXPECT_EQ(RUNTIME_CLASS(CTestShape)->m_wSchema, 0xFFFFu);
    EXPECT_EQ(RUNTIME_CLASS(CTestShape)->m_pBaseClass, RUNTIME_CLASS(CObject));
}

TEST(Object, IsKindOfFollowsTheBaseChain)
{
    CTestCrate crate;
    EXPECT_EQ(crate.GetRuntimeClass(), RUNTIME_CLASS(CTestCrate));
    EXPECT_TRUE(crate.IsKindOf(RUNTIME_CLASS(CTestCrate)));
    EXPECT_TRUE(crate.IsKindOf(RUNTIME_CLASS(CTestBox)));
    EXPECT_TRUE(crate.IsKindOf(RUNTIME_CLASS(CTestShape)));
    EXPECT_TRUE(crate.IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(crate.IsKindOf(RUNTIME_CLASS(CTestSphere)));
    CTestBox box;
    EXPECT_FALSE(box.IsKindOf(RUNTIME_CLASS(CTestCrate)));
    EXPECT_TRUE(crate.IsSerializable());
    EXPECT_FALSE(box.IsSerializable());

    // Seen through a CObject pointer the static type says nothing, so the casts must decide by the
    // run-time class.
    CObject* object = &crate;
    EXPECT_EQ(DYNAMIC_DOWNCAST(CTestBox, object), &crate);
    EXPECT_EQ(DYNAMIC_DOWNCAST(CTestSphere, object), nullptr);
}

TEST(Object, CreatesObjectsByClassName)
{
    // The caller owns the new object.
    std::unique_ptr<CObject> created(CRuntimeClass::CreateObject("CTestCrate"));
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->GetRuntimeClass(), RUNTIME_CLASS(CTestCrate));
    EXPECT_EQ(static_cast<CTestCrate*>(created.get())->m_nSides, 4);

    EXPECT_EQ(CRuntimeClass::FromName("CTestBox"), RUNTIME_CLASS(CTestBox));
    EXPECT_EQ(CRuntimeClass::FromName("CObject"), RUNTIME_CLASS(CObject));
    EXPECT_EQ(CRuntimeClass::FromName("CFileException"), RUNTIME_CLASS(CFileException));
    // Names are matched with their case.
    EXPECT_EQ(CRuntimeClass::FromName("ctestbox"), nullptr);
    EXPECT_EQ(CRuntimeClass::FromName("CNoSuchClass"), nullptr);
    // Classes without dynamic creation give nothing.
    EXPECT_EQ(CRuntimeClass::CreateObject("CTestShape"), nullptr);
    EXPECT_EQ(CRuntimeClass::CreateObject("CNoSuchClass"), nullptr);
}

TEST(Object, DumpWritesToTheContextsText)
{
    std::string text;
    CDumpContext dc(&text);
    CTestCrate crate;
    CTestBox box;
    dc << &crate << "count " << 3 << ' ' << 2.5 << "\n";
    dc << box;
    // The two full lines take 17 characters each with their line breaks, and "a CTestBox" takes
    // 10, which makes 44. CTestBox has no Dump of its own, so the inherited one writes its class
    // name; what may follow that name isn't checked.
    EXPECT_EQ(text.substr(0, 44), "crate of 4 sides\ncount 3 2.500000\na CTestBox");
}
