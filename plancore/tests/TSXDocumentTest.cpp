// The automation document "Tessary.Document" through its dispatch interface: the id array and
// the id walk of a level's table, the answers without rows or with a bad entity, and no
// answer before a user has logged on.
#include "shell/RivletApp.h"
#include "shell/TSXDocument.h"

#include "AppOptions.h"
#include "TsyLogon.h"

#include "AppLogon.h"
#include "QtApp.h"
#include "SchemaDatabase.h"
#include "SessionBus.h"

#include "afxdb.h"
#include "afxdisp.h"
#include "win32/Errors.h"
#include "win32/Registry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// The tests reach the document only through IDispatch, by ProgID and dispatch ids, so a changed id
// breaks them just as it would break an outside program. The calls share the walk's position, so
// their order within a test matters.
class TSXDocument : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Registering the class object offers it on the bus: never on the user's own.
        ASSERT_TRUE(testsupport::UsePrivateSessionBus());
        testsupport::QtApp();
        // The ids have gaps, so an id cannot be mistaken for a row number. TearDown deletes
        // exactly these three rows, because other tests use the same database.
        testsupport::SchemaDatabase().Execute(
            "INSERT INTO tsydata.lv10mast (lv10mast_id, name) VALUES (5, 'a'), (7, 'b'), (9, 'c')");
        testsupport::LogOnTo(testsupport::SchemaDatabase(), "oxel_plancore");
        m_app = std::make_unique<CRivletApp>();
        ASSERT_NE(m_app->GetLorvantiDb(), nullptr);
        CAppOptions::SetUser(1);
        // The order counts: CreateDispatch looks the ProgID up in the registry and then asks for
        // the class object, so both must be registered before it runs.
        COleObjectFactory::UpdateRegistryAll(TRUE);
        CTSXDocument::factory.Register();
        COleException error;
        ASSERT_TRUE(m_doc.CreateDispatch("Tessary.Document", &error)) << error.m_sc;
    }
    void TearDown() override
    {
        // The driver's reference goes first, while the class object and the application behind the
        // document still exist.
        m_doc.ReleaseDispatch();
        CTSXDocument::factory.Revoke();
        CTSXDocument::DeleteSharedCursor();
        CAppOptions::SetUser(0);
        m_app.reset();
        testsupport::LogOff();
        testsupport::SchemaDatabase().Execute("DELETE FROM tsydata.lv10mast WHERE lv10mast_id IN (5, 7, 9)");
    }

    std::vector<long> GetIDs(short level, short entity, SCODE* pResult = nullptr)
    {
        COleVariant list;
        // Starts at -1 so that a call which never fills the result is not read as success, which
        // is 0.
        SCODE result = -1;
        static const BYTE params[] = VTS_I2 VTS_I2 VTS_PVARIANT;
        m_doc.InvokeHelper(3, DISPATCH_METHOD, VT_ERROR, &result, params, level, entity, &list);
        if (pResult)
            *pResult = result;
        std::vector<long> ids;
        // A function that returns a value cannot use ASSERT, so the check is followed by an early
        // return. The array functions below need a variant that really holds an array.
        EXPECT_EQ(list.vt, VT_ARRAY | VT_I4);
        if (list.vt != (VT_ARRAY | VT_I4))
            return ids;
        // The bound is inclusive, so -1 stands for an empty array: the loop then runs no round and
        // the result is an empty vector.
        LONG upper = -1;
        SafeArrayGetUBound(list.parray, 1, &upper);
        for (LONG i = 0; i <= upper; ++i) {
            LONG id = 0;
            SafeArrayGetElement(list.parray, &i, &id);
            ids.push_back(id);
        }
        return ids;
    }
    // Dispatch id 4 starts a walk and 5 continues it. The answer is in two parts: the id returned,
    // and pos, which is 1 on a row, -1 at the end and 0 after a failed start.
    long Walk(DISPID id, short level, short entity, COleVariant& pos)
    {
        long result = 0;
        static const BYTE params[] = VTS_I2 VTS_I2 VTS_PVARIANT;
        m_doc.InvokeHelper(id, DISPATCH_METHOD, VT_I4, &result, params, level, entity, &pos);
        return result;
    }

    // The product ids as the statement gives them, other tests' rows included.
    std::vector<long> ProductIds()
    {
        std::vector<long> ids;
        CRecordset rows(m_app->GetLorvantiDb());
        // The statement has no order clause, so the expected order is the one the database gives
        // for a plain select.
        rows.Open(CRecordset::forwardOnly, "select lv10mast_id from tsydata.lv10mast", CRecordset::readOnly);
        for (; !rows.IsEOF(); rows.MoveNext()) {
            CString id;
            rows.GetFieldValue(static_cast<short>(0), id);
            ids.push_back(std::atol(id));
        }
        return ids;
    }

    std::unique_ptr<CRivletApp> m_app;
    COleDispatchDriver m_doc;
};

}  // namespace

TEST_F(TSXDocument, GetIDsGivesEveryRowOfTheLevelsTableInResultOrder)
{
    SCODE result = -1;
    const std::vector<long> expected = ProductIds();
    ASSERT_GE(expected.size(), 3u);
    EXPECT_EQ(GetIDs(10, 1, &result), expected);
    EXPECT_EQ(result, 0);
    // A level without a table of the entity, and an entity without a table: the query
    // fails, and the caller gets an automation error with the database's text and no list.
    for (const auto& [level, entity] : {std::pair<short, short>{99, 1}, {10, 3}}) {
        // Names the failing pair in the output as one number: 9901 for level 99 with entity 1,
        // 1003 for level 10 with entity 3.
        SCOPED_TRACE(level * 100 + entity);
        // The list goes in as the number 7, so a list left alone can be told from one replaced by
        // an empty array.
        COleVariant list(7L);
        SCODE failed = -1;
        static const BYTE params[] = VTS_I2 VTS_I2 VTS_PVARIANT;
        try {
            m_doc.InvokeHelper(3, DISPATCH_METHOD, VT_ERROR, &failed, params, level, entity, &list);
            ADD_FAILURE() << "a failed query gave a list";
        } catch (COleDispatchException* e) {
            // rfind with position 0 finds the text only at the very start, so this is a "begins
            // with" check.
            EXPECT_EQ(std::string(e->m_strDescription).rfind("The ids cannot be read: ", 0), 0u)
                << e->m_strDescription;
            // The fixed prefix is 24 characters long; anything longer carries text from the
            // database after it.
            EXPECT_GT(e->m_strDescription.GetLength(), 24);
            e->Delete();
        }
        EXPECT_EQ(list.vt, VT_I4) << "the list is left as it was";
    }
}

TEST_F(TSXDocument, TheIdWalkStartsWithTheFirstRowAndEndsWithPosMinusOne)
{
    const std::vector<long> expected = ProductIds();
    ASSERT_GE(expected.size(), 3u);
    COleVariant pos;
    EXPECT_EQ(Walk(4, 10, 1, pos), expected[0]);
    EXPECT_EQ(pos.vt, VT_I4);
    // pos is a state and not a row index: it is 1 after the first row and still 1 after the
    // second.
    EXPECT_EQ(pos.lVal, 1);
    EXPECT_EQ(Walk(5, 10, 1, pos), expected[1]);
    EXPECT_EQ(pos.lVal, 1);
    // A second start walks from the beginning again, to the end.
    std::vector<long> walked{Walk(4, 10, 1, pos)};
    while (pos.lVal == 1) {
        // Level and entity are 0 here because a running walk keeps to the table it was started on.
        // With rows 5, 7 and 9 the calls give 7/1, 9/1 and then 0/-1, and that last 0 is not an
        // id.
        const long id = Walk(5, 0, 0, pos);
        if (pos.lVal == 1)
            walked.push_back(id);
        else
            EXPECT_EQ(id, 0);
    }
    EXPECT_EQ(walked, expected);
    EXPECT_EQ(pos.lVal, -1);
    EXPECT_EQ(Walk(5, 0, 0, pos), -1);
    // A table that does not exist, and a bad entity, give 0 with pos 0.
    EXPECT_EQ(Walk(4, 99, 1, pos), 0);
    EXPECT_EQ(pos.lVal, 0);
    EXPECT_EQ(Walk(4, 10, 7, pos), 0);
    EXPECT_EQ(pos.lVal, 0);
    // The failed start above left no walk to continue, so even a good level and entity give -1.
    EXPECT_EQ(Walk(5, 10, 1, pos), -1);
}

TEST_F(TSXDocument, NothingIsAnsweredBeforeAUserHasLoggedOn)
{
    // The document was created while a user was set, so the refusal comes from the call itself and
    // not from CreateDispatch.
    CAppOptions::SetUser(0);
    COleVariant pos;
    long result = 0;
    static const BYTE params[] = VTS_I2 VTS_I2 VTS_PVARIANT;
    try {
        m_doc.InvokeHelper(4, DISPATCH_METHOD, VT_I4, &result, params, short(10), short(1), &pos);
        ADD_FAILURE() << "answered";
    } catch (COleDispatchException* e) {
        EXPECT_STREQ(e->m_strDescription, "No user is logged on to Oxel.");
        e->Delete();
    }
}

TEST(TSXDocumentTypeLibrary, TheCoreLibrarysTypeLibraryRegistersTheDocumentsInterface)
{
    const auto value = [](const std::string& key) -> std::string {
        char text[512] = {};
        LONG size = sizeof text;
        return RegQueryValue(HKEY_CLASSES_ROOT, key.c_str(), text, &size) == ERROR_SUCCESS ? text : "<none>";
    };
    const std::string library = "TypeLib\\{0392520F-1A03-11D1-AB9F-444553540000}\\1.0";
    const std::string itf = "Interface\\{03925201-1A03-11D1-AB9F-444553540000}";
    ASSERT_EQ(CTSXDocument::RegisterTypeLibrary(TRUE), S_OK);
    EXPECT_EQ(value(library), "Plancore");
    // Below the version come the language id, 0 for neutral, and the platform; the value there is
    // the file that holds the type library.
    EXPECT_EQ(value(library + "\\0\\linux"), std::string(AfxOleModuleFileName()));
    EXPECT_EQ(value(itf), "ITSXDocument");
    EXPECT_EQ(value(itf + "\\TypeLib"), "{0392520F-1A03-11D1-AB9F-444553540000}");
    ASSERT_EQ(CTSXDocument::RegisterTypeLibrary(FALSE), S_OK);
    EXPECT_EQ(value(library), "<none>");
    EXPECT_EQ(value(itf), "<none>");
}
