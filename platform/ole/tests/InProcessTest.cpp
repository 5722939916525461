// Automation inside one process: values, class ids, dispatch maps, class factories and the
// running object table, and a library's class made through DllGetClassObject.
#include "OleTestSupport.h"
#include "TestClasses.h"

#include "win32/Module.h"

#include <cstring>
#include <filesystem>

using namespace oletest;

namespace {

// SetUpOle runs once, before the first test of the suite, and the fixture resets nothing between
// tests. A test that registers a factory or an active object therefore has to take it back itself.
class InProcessTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { SetUpOle(); }
};

// A class of the test program, made by its factory; ids 1 to 4 by place, 10 named.
class CShelf : public CCmdTarget {
    DECLARE_DYNCREATE(CShelf)
public:
    // Without EnableAutomation the object has no IDispatch to hand out, and NewShelf would get no
    // pointer.
    CShelf() { EnableAutomation(); }
    CString m_strLabel = "top";

protected:
    // Protected, because the reference count decides the lifetime: the last Release destroys the
    // object, and outside code can neither delete it nor put it on the stack.
    ~CShelf() override = default;
    short GetDepth() { return m_nDepth; }
    void SetDepth(short n) { m_nDepth = n; }
    CString Describe(LPCTSTR prefix, BOOL bLong) { return CString(prefix) + (bLong ? " long" : " short"); }
    // Serves two members of the dispatch map: it is the getter of the property ReadOnly, id 4, and
    // the method Slots, id 10.
    long Slots() { return 12; }
    short m_nDepth = 3;

    DECLARE_DISPATCH_MAP()
    DECLARE_INTERFACE_MAP()
    DECLARE_OLECREATE(CShelf)
};

// {9A8B7C6D-5E4F-4031-8A2B-1C0D9E8F7A6B}
constexpr IID IID_IShelf = {0x9A8B7C6D, 0x5E4F, 0x4031, {0x8A, 0x2B, 0x1C, 0x0D, 0x9E, 0x8F, 0x7A, 0x6B}};

BEGIN_INTERFACE_MAP(CShelf, CCmdTarget)
    INTERFACE_PART(CShelf, IID_IShelf, Dispatch)
END_INTERFACE_MAP()

IMPLEMENT_DYNCREATE(CShelf, CCmdTarget)
// {2F3D55B1-8B9A-4C6E-9D1F-6A7B8C9D0E1F}
IMPLEMENT_OLECREATE(CShelf, "OleTest.Shelf", 0x2F3D55B1, 0x8B9A, 0x4C6E, 0x9D, 0x1F, 0x6A, 0x7B, 0x8C, 0x9D, 0x0E,
                    0x1F)

BEGIN_DISPATCH_MAP(CShelf, CCmdTarget)
    DISP_PROPERTY(CShelf, "Label", m_strLabel, VT_BSTR)
    DISP_PROPERTY_EX(CShelf, "Depth", GetDepth, SetDepth, VT_I2)
    DISP_FUNCTION(CShelf, "Describe", Describe, VT_BSTR, VTS_BSTR VTS_BOOL)
    DISP_PROPERTY_EX(CShelf, "ReadOnly", Slots, SetNotSupported, VT_I4)
    DISP_FUNCTION_ID(CShelf, "Slots", 10, Slots, VT_I4, VTS_NONE)
END_DISPATCH_MAP()

LPDISPATCH NewShelf()
{
    LPDISPATCH pDispatch = nullptr;
    // Goes straight to the factory object, so it works without Register having been called. The
    // expectation doesn't stop the test on failure, so the pointer may come back null and the
    // caller has to check it.
    EXPECT_EQ(CShelf::factory.GetClassFactory()->CreateInstance(nullptr, IID_IDispatch,
                                                                 reinterpret_cast<void**>(&pDispatch)),
              S_OK);
    // The caller owns the one reference returned here; a COleDispatchDriver built on it releases
    // it.
    return pDispatch;
}

}  // namespace

TEST_F(InProcessTest, ClassIdsReadAndWriteTheirTextForm)
{
    GUID guid;
    ASSERT_EQ(CLSIDFromString(u"{68722ce3-d2c4-11d4-805f-0050da2062ef}", &guid), S_OK);
    // Two braces, 32 hex digits and four hyphens make 38 characters, and the terminating zero
    // makes 39. StringFromGUID2 counts that zero in its result.
    OLECHAR text[39];
    ASSERT_EQ(StringFromGUID2(guid, text, 39), 39);
    EXPECT_EQ(CString(text), "{68722CE3-D2C4-11D4-805F-0050DA2062EF}");
    // One fault each: no text at all, no braces, a G where a hex digit belongs, and a character
    // after the closing brace.
    for (const char16_t* bad : {u"", u"68722CE3-D2C4-11D4-805F-0050DA2062EF", u"{68722CE3-D2C4-11D4-805F-0050DA2062EG}",
                                u"{68722CE3-D2C4-11D4-805F-0050DA2062EF}x"})
        EXPECT_EQ(CLSIDFromString(bad, &guid), CO_E_CLASSSTRING) << CString(bad);
}

TEST_F(InProcessTest, VariantsConvertAsAutomationDoes)
{
    // The number is compared only where hr is S_OK, so the 0 in the failing rows means nothing.
    // 70000 overflows because a VT_I2 ends at 32767. A true VT_BOOL is -1, not 1, which is why
    // both TRUE read as a long and 3 turned into a boolean give -1. An empty variant converts to
    // 0.
    struct Case {
        COleVariant from;
        VARTYPE to;
        HRESULT hr;
        long number;
    } cases[] = {
        {COleVariant(" 42 "), VT_I4, S_OK, 42},
        {COleVariant("4x"), VT_I4, DISP_E_TYPEMISMATCH, 0},
        {COleVariant(70000L), VT_I2, DISP_E_OVERFLOW, 0},
        {COleVariant(static_cast<short>(-5)), VT_I4, S_OK, -5},
        {COleVariant(static_cast<short>(TRUE), VT_BOOL), VT_I4, S_OK, -1},
        {COleVariant(3L), VT_BOOL, S_OK, -1},
        {COleVariant(), VT_I4, S_OK, 0},
    };
    for (Case& c : cases) {
        COleVariant to;
        EXPECT_EQ(VariantChangeType(&to, &c.from, 0, c.to), c.hr);
        if (c.hr == S_OK) {
            // A VT_BOOL result fills just the 16 bits of boolVal, so lVal would not reliably read
            // -1. The other rows that succeed all ask for VT_I4; a succeeding row of another type
            // would need its own member here.
            EXPECT_EQ(c.to == VT_BOOL ? to.boolVal : to.lVal, c.number);
        }
    }
    COleVariant text(1234L);
    text.ChangeType(VT_BSTR);
    EXPECT_EQ(AfxBstrToText(text.bstrVal), "1234");
    _bstr_t joined = _bstr_t("Größe") + _bstr_t(u" ✓");
    EXPECT_EQ(std::string(static_cast<const char*>(joined)), "Größe ✓");
    // The length counts UTF-16 units, not bytes: five for the first word and two for the space and
    // check mark. The same text takes 11 bytes as UTF-8.
    EXPECT_EQ(joined.length(), 7u);
}

TEST_F(InProcessTest, SafeArraysKeepTheirBounds)
{
    // The arguments are the lower bound 5 and the count 3, so the valid indexes are 5, 6 and 7.
    // The test uses the last valid one, then 8 just above and 4 just below.
    SAFEARRAY* psa = SafeArrayCreateVector(VT_I4, 5, 3);
    ASSERT_NE(psa, nullptr);
    LONG index = 7, value = 99, read = 0;
    EXPECT_EQ(SafeArrayPutElement(psa, &index, &value), S_OK);
    EXPECT_EQ(SafeArrayGetElement(psa, &index, &read), S_OK);
    EXPECT_EQ(read, 99);
    index = 8;
    EXPECT_EQ(SafeArrayPutElement(psa, &index, &value), DISP_E_BADINDEX);
    index = 4;
    EXPECT_EQ(SafeArrayGetElement(psa, &index, &read), DISP_E_BADINDEX);
    // A vector of strings is refused with null, which leaves nothing to destroy.
    EXPECT_EQ(SafeArrayCreateVector(VT_BSTR, 0, 1), nullptr);
    EXPECT_EQ(SafeArrayDestroy(psa), S_OK);
}

TEST_F(InProcessTest, DispatchMapGivesIdsByPlaceAndNamesWithoutCase)
{
    COleDispatchDriver shelf(NewShelf());
    ASSERT_NE(shelf.m_lpDispatch, nullptr);
    // Entries without an id of their own are numbered from 1 in map order, so moving a line of the
    // dispatch map changes these ids. Slots keeps 10 wherever it stands.
    struct {
        const char16_t* name;
        DISPID id;
    } names[] = {{u"label", 1}, {u"DEPTH", 2}, {u"Describe", 3}, {u"ReadOnly", 4}, {u"slots", 10}};
    for (auto& n : names) {
        LPOLESTR name = const_cast<LPOLESTR>(n.name);
        DISPID id = 0;
        EXPECT_EQ(shelf.m_lpDispatch->GetIDsOfNames(IID_NULL, &name, 1, 0, &id), S_OK);
        EXPECT_EQ(id, n.id) << CString(n.name);
    }
    CString label;
    shelf.GetProperty(1, VT_BSTR, &label);
    EXPECT_EQ(label, "top");
    short depth = 0;
    shelf.SetProperty(2, VT_I2, 8);
    shelf.GetProperty(2, VT_I2, &depth);
    EXPECT_EQ(depth, 8);
    CString description;
    // The VTS string tells InvokeHelper how to read the variable arguments, so it has to match
    // them in number, type and order.
    shelf.InvokeHelper(3, DISPATCH_METHOD, VT_BSTR, &description, VTS_BSTR VTS_BOOL, "shelf", TRUE);
    EXPECT_EQ(description, "shelf long");
    long slotCount = 0;
    shelf.InvokeHelper(10, DISPATCH_METHOD, VT_I4, &slotCount, VTS_NONE);
    EXPECT_EQ(slotCount, 12);
    // The setter entry of ReadOnly is SetNotSupported, and the driver turns the failing call into
    // a thrown COleException. ADD_FAILURE catches the case where nothing is thrown.
    try {
        shelf.SetProperty(4, VT_I4, 1L);
        ADD_FAILURE() << "a read-only property took a value";
    } catch (COleException* e) {
        EXPECT_EQ(e->m_sc, DISP_E_MEMBERNOTFOUND);
        // The exception is thrown by pointer, so the handler has to free it.
        e->Delete();
    }
    // The interface map answers the dispatch interface with the object's IDispatch.
    void* pv = nullptr;
    ASSERT_EQ(shelf.m_lpDispatch->QueryInterface(IID_IShelf, &pv), S_OK);
    EXPECT_EQ(pv, static_cast<void*>(shelf.m_lpDispatch));
    static_cast<IUnknown*>(pv)->Release();
    EXPECT_EQ(shelf.m_lpDispatch->QueryInterface(IID_IClassFactory, &pv), E_NOINTERFACE);
    // pv still held the pointer of the successful query above, so this shows that a failed query
    // clears it.
    EXPECT_EQ(pv, nullptr);
    // The object behind the dispatch is the target itself.
    EXPECT_NE(CCmdTarget::FromIDispatch(shelf.m_lpDispatch), nullptr);
}

TEST_F(InProcessTest, RegisteredFactoryAndRunningObjectServeThisProcessDirectly)
{
    // Registration lets CoCreateInstance find the class by its id; the Revoke at the end keeps it
    // from reaching later tests.
    ASSERT_TRUE(CShelf::factory.Register());
    LPDISPATCH pDispatch = nullptr;
    ASSERT_EQ(CoCreateInstance(CShelf::guid, nullptr, CLSCTX_ALL, IID_IDispatch, reinterpret_cast<void**>(&pDispatch)),
              S_OK);
    ASSERT_NE(CCmdTarget::FromIDispatch(pDispatch), nullptr);   // no proxy in between
    DWORD cookie = 0;
    ASSERT_EQ(RegisterActiveObject(pDispatch, CShelf::guid, ACTIVEOBJECT_STRONG, &cookie), S_OK);
    IUnknown* punk = nullptr;
    ASSERT_EQ(GetActiveObject(CShelf::guid, nullptr, &punk), S_OK);
    EXPECT_EQ(punk, static_cast<IUnknown*>(pDispatch));
    punk->Release();
    EXPECT_EQ(RevokeActiveObject(cookie, nullptr), S_OK);
    // The object is still alive through pDispatch; it is the revoked entry that makes the lookup
    // fail.
    EXPECT_EQ(GetActiveObject(CShelf::guid, nullptr, &punk), MK_E_UNAVAILABLE);
    pDispatch->Release();
    CShelf::factory.Revoke();
}

TEST_F(InProcessTest, UnknownProgIdsAndClassesGiveTheirCodesAndTexts)
{
    CLSID clsid;
    EXPECT_EQ(CLSIDFromProgID("No.Such.Program", &clsid), CO_E_CLASSSTRING);
    EXPECT_EQ(AfxOleErrorText(CO_E_CLASSSTRING), "Invalid class string");
    GUID unknown = {0x11111111, 0x2222, 0x3333, {4, 4, 5, 5, 5, 5, 5, 5}};
    IUnknown* punk = nullptr;
    EXPECT_EQ(CoCreateInstance(unknown, nullptr, CLSCTX_ALL, IID_IUnknown, reinterpret_cast<void**>(&punk)),
              REGDB_E_CLASSNOTREG);
    EXPECT_EQ(AfxOleErrorText(REGDB_E_CLASSNOTREG), "Class not registered");
    EXPECT_EQ(GetActiveObject(unknown, nullptr, &punk), MK_E_UNAVAILABLE);
    COleDispatchDriver driver;
    // Given an exception object to fill, CreateDispatch reports failure by returning FALSE and
    // storing the code there.
    COleException error;
    EXPECT_FALSE(driver.CreateDispatch("No.Such.Program", &error));
    EXPECT_EQ(error.m_sc, CO_E_CLASSSTRING);
    EXPECT_EQ(error.GetErrorText(), "Invalid class string");
}

TEST_F(InProcessTest, LibraryClassIsMadeThroughItsDllGetClassObject)
{
    HMODULE library = LoadLibrary(OLE_TESTLIB);
    ASSERT_NE(library, nullptr);
    typedef HRESULT (*RegisterFn)();
    auto registerServer = reinterpret_cast<RegisterFn>(GetProcAddress(library, "DllRegisterServer"));
    ASSERT_NE(registerServer, nullptr);
    // The registration has to come first, since the ProgID lookup and CreateDispatch below depend
    // on it.
    ASSERT_EQ(registerServer(), S_OK);

    CLSID clsid;
    ASSERT_EQ(CLSIDFromProgID("OleTest.Library", &clsid), S_OK);
    EXPECT_EQ(clsid, CLSID_TestLibrary);
    COleDispatchDriver object;
    ASSERT_TRUE(object.CreateDispatch(clsid));
    CString hello, module;
    object.InvokeHelper(1, DISPATCH_METHOD, VT_BSTR, &hello, VTS_NONE);
    object.InvokeHelper(2, DISPATCH_METHOD, VT_BSTR, &module, VTS_NONE);
    EXPECT_EQ(hello, "from the library");
    // The library reports its own path, not the test program's. Just the file name is compared, as
    // the directory depends on the build.
    EXPECT_EQ(std::filesystem::path(module.GetString()).filename(), "ole_testlib.so");
}
