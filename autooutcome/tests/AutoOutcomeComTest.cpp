// The results COM server as an outside program meets it: registered from its library,
// created by ProgID and class id, called by dispatch id.
#include "ApprovalFixture.h"

#include "QtApp.h"

#include "afxdisp.h"
#include "win32/Module.h"
#include "win32/Registry.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

// The same id as the text in kClassKey. The two must change together: one test compares the
// registry with the text, another compares what the ProgID leads to with this value.
const CLSID CLSID_ExportAutoOutcome = {0x33F34694, 0x7A22, 0x11D5, {0x80, 0x6E, 0x00, 0x01, 0x02, 0x41, 0x72, 0x50}};
const IID IID_IExportAutoOutcome = {0x33F34691, 0x7A22, 0x11D5, {0x80, 0x6E, 0x00, 0x01, 0x02, 0x41, 0x72, 0x50}};
const char* const kClassKey = "CLSID\\{33F34694-7A22-11D5-806E-000102417250}";
const char* const kTypeLibKey = "TypeLib\\{A8030ED1-7A21-11D5-806E-000102417250}";

// DllRegisterServer, DllUnregisterServer and DllCanUnloadNow take no arguments and return an
// HRESULT, so one pointer type serves for the three.
typedef HRESULT (*EntryPoint)();

// A key's default value, or "<none>" when the key is missing.
std::string Default(const std::string& key)
{
    char value[1024] = {};
    LONG size = sizeof value;
    if (RegQueryValue(HKEY_CLASSES_ROOT, key.c_str(), value, &size) != ERROR_SUCCESS)
        return "<none>";
    return value;
}

std::string Named(const std::string& key, const char* name)
{
    HKEY handle = nullptr;
    if (RegOpenKeyEx(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS)
        return "<none>";
    char value[1024] = {};
    DWORD size = sizeof value;
    DWORD type = 0;
    LONG result = RegQueryValueEx(handle, name, nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
    // Closed before the result is looked at, so the handle is released on both outcomes.
    RegCloseKey(handle);
    return result == ERROR_SUCCESS ? std::string(value) : "<none>";
}

// Tells only whether the key opens. It serves keys whose presence matters and not their value,
// such as Programmable.
bool KeyExists(const std::string& key)
{
    HKEY handle = nullptr;
    if (RegOpenKeyEx(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS)
        return false;
    RegCloseKey(handle);
    return true;
}

VARIANT Int(long value)
{
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = value;
    return v;
}

// The value goes in as given, not turned into -1 for true, so a test can send 1 and see how the
// server treats it.
VARIANT Bool(short value)
{
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_BOOL;
    v.boolVal = value;
    return v;
}

// Widens char by char, which is right for ASCII text only. The BSTR belongs to the returned
// VARIANT, and Invoke frees it after the call.
VARIANT Text(const std::string& text)
{
    std::u16string wide(text.begin(), text.end());
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_BSTR;
    v.bstrVal = SysAllocString(wide.c_str());
    return v;
}

// Loads the server library before each test and reaches it as a foreign program would: through its
// exports and through IDispatch.
class AutoOutcomeCom : public ApprovalFixture {
protected:
    static void SetUpTestSuite()
    {
        // This static function hides the one of the base class, and googletest calls just the one
        // it finds here, so the base's must be called by hand. AfxOleInit comes before the tests
        // because they create COM objects.
        ApprovalFixture::SetUpTestSuite();
        testsupport::QtApp();
        AfxOleInit();
    }

    void SetUp() override
    {
        ApprovalFixture::SetUp();
        m_library = LoadLibrary(AUTOOUTCOME_COM);
        // A fatal failure in SetUp keeps the test body from running, so Call does not meet a null
        // library.
        ASSERT_NE(m_library, nullptr);
    }

    // A missing export gives E_FAIL, so the test fails on its S_OK check instead of jumping
    // through a null pointer.
    HRESULT Call(const char* entry)
    {
        auto function = reinterpret_cast<EntryPoint>(GetProcAddress(m_library, entry));
        return function ? function() : E_FAIL;
    }

    // Invokes a method by dispatch id with the arguments in order; the result in *result.
    static HRESULT Invoke(IDispatch* object, DISPID id, std::vector<VARIANT> arguments, VARIANT* result)
    {
        // DISPPARAMS holds the arguments last first: {10, 500, 12, approved, 7} is sent as {7,
        // approved, 12, 500, 10}.
        std::vector<VARIANT> reversed(arguments.rbegin(), arguments.rend());
        DISPPARAMS params{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
        // Initialised, not cleared, so callers may pass a VARIANT they have not set up.
        VariantInit(result);
        HRESULT hr = object->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &params, result, nullptr, nullptr);
        // Copying a VARIANT copies its BSTR pointer, so both vectors point to one string. Clearing
        // one side frees it once, and the caller must not use its arguments again.
        for (VARIANT& argument : reversed)
            VariantClear(&argument);
        return hr;
    }

    // ApprovePOG (2) or SetApproval (3) of row (10, 500, 12) by user 7: bStatus, or -99 when
    // the call failed or gave no VT_BOOL.
    static int Approve(IDispatch* object, DISPID id, short approved)
    {
        VARIANT status;
        HRESULT hr = Invoke(object, id, {Int(10), Int(500), Int(12), Bool(approved), Int(7)}, &status);
        // -99 differs from the statuses 0 and 1, so a broken call cannot pass for a refused
        // approval.
        if (hr != S_OK || status.vt != VT_BOOL)
            return -99;
        return status.boolVal;
    }

    HMODULE m_library = nullptr;
};

TEST_F(AutoOutcomeCom, RegistrationWritesTheScriptsKeysAndUnregistrationRemovesAllButTheClassRoot)
{
    ASSERT_EQ(Call("DllRegisterServer"), S_OK);
    // The registry is expected to hold the resolved path, so relative parts or symbolic links in
    // AUTOOUTCOME_COM must be resolved before comparing.
    const std::string module = std::filesystem::canonical(AUTOOUTCOME_COM).string();
    EXPECT_EQ(Default("AutoOutcomeCOM.ExportAutoOutcome.1"), "ExportAutoOutcome Class");
    EXPECT_EQ(Default("AutoOutcomeCOM.ExportAutoOutcome.1\\CLSID"), "{33F34694-7A22-11D5-806E-000102417250}");
    EXPECT_EQ(Default("AutoOutcomeCOM.ExportAutoOutcome"), "ExportAutoOutcome Class");
    EXPECT_EQ(Default("AutoOutcomeCOM.ExportAutoOutcome\\CLSID"), "{33F34694-7A22-11D5-806E-000102417250}");
    EXPECT_EQ(Default("AutoOutcomeCOM.ExportAutoOutcome\\CurVer"), "AutoOutcomeCOM.ExportAutoOutcome.1");
    EXPECT_EQ(Default(kClassKey), "ExportAutoOutcome Class");
    EXPECT_EQ(Default(std::string(kClassKey) + "\\ProgID"), "AutoOutcomeCOM.ExportAutoOutcome.1");
    EXPECT_EQ(Default(std::string(kClassKey) + "\\VersionIndependentProgID"), "AutoOutcomeCOM.ExportAutoOutcome");
    EXPECT_TRUE(KeyExists(std::string(kClassKey) + "\\Programmable"));
    EXPECT_EQ(Default(std::string(kClassKey) + "\\InprocServer32"), module);
    EXPECT_EQ(Named(std::string(kClassKey) + "\\InprocServer32", "ThreadingModel"), "Apartment");
    EXPECT_EQ(Default(std::string(kClassKey) + "\\TypeLib"), "{A8030ED1-7A21-11D5-806E-000102417250}");
    EXPECT_EQ(Default(std::string(kTypeLibKey) + "\\1.0"), "AutoOutcomeCOM 1.0 Type Library");
    EXPECT_EQ(Default(std::string(kTypeLibKey) + "\\1.0\\409\\linux"), module);
    EXPECT_EQ(Default("Interface\\{33F34691-7A22-11D5-806E-000102417250}"), "IExportAutoOutcome");
    EXPECT_EQ(Default("Interface\\{33F34691-7A22-11D5-806E-000102417250}\\TypeLib"),
              "{A8030ED1-7A21-11D5-806E-000102417250}");

    ASSERT_EQ(Call("DllUnregisterServer"), S_OK);
    // The CLSID key is shared with other classes, so unregistering may remove the subkey of this
    // class but not the root.
    EXPECT_TRUE(KeyExists("CLSID"));
    for (const std::string& key : {std::string(kClassKey), std::string("AutoOutcomeCOM.ExportAutoOutcome.1"),
                                  std::string("AutoOutcomeCOM.ExportAutoOutcome"), std::string(kTypeLibKey),
                                  std::string("Interface\\{33F34691-7A22-11D5-806E-000102417250}")})
        EXPECT_FALSE(KeyExists(key)) << key;
}

TEST_F(AutoOutcomeCom, AnOutsideProgramApprovesThroughTheObjectOnceItIsConnected)
{
    ASSERT_EQ(Call("DllRegisterServer"), S_OK);
    // Later counts are compared with this one, so connections that are open already do not matter.
    const int before = Connections();
    CLSID clsid;
    ASSERT_EQ(CLSIDFromProgID("AutoOutcomeCOM.ExportAutoOutcome", &clsid), S_OK);
    EXPECT_EQ(clsid, CLSID_ExportAutoOutcome);
    IDispatch* object = nullptr;
    ASSERT_EQ(CoCreateInstance(CLSID_ExportAutoOutcome, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                               reinterpret_cast<void**>(&object)),
              S_OK);
    IUnknown* typed = nullptr;
    ASSERT_EQ(object->QueryInterface(IID_IExportAutoOutcome, reinterpret_cast<void**>(&typed)), S_OK);
    // Asking for the interface's own id was the whole point. Releasing it here leaves `object`
    // with the last reference.
    typed->Release();
    EXPECT_EQ(Call("DllCanUnloadNow"), S_FALSE);

    // Without a connection both approvals fail, with S_OK.
    EXPECT_EQ(Approve(object, 2, -1), 0);
    EXPECT_EQ(Approve(object, 3, -1), 0);

    VARIANT nothing;
    // Method 1 connects the object. The approvals below depend on it, hence the ASSERT.
    ASSERT_EQ(Invoke(object, 1, {Text(s_database->ConnectString()), Int(12)}, &nothing), S_OK);
    EXPECT_EQ(Connections(), before + 1);

    // Any value but 0 approves; the status is 1.
    Execute("UPDATE tsydata.auto_results SET approval_status = 0 WHERE auto_results_id = 1");
    EXPECT_EQ(Approve(object, 3, 1), 1);
    EXPECT_EQ(Column(1, "approval_status || ',' || status_id"), "1,12");
    EXPECT_EQ(Query("SELECT approval_status || ',' || approved_by FROM tsydata.pogmaster WHERE pog_master_id = 1000"),
              "1,7");
    // Withdrawing also reports 1: the status tells that the change was made, not which way it
    // went. Row 1 goes from "1,12" to "0,8".
    EXPECT_EQ(Approve(object, 3, 0), 1);
    EXPECT_EQ(Column(1, "approval_status || ',' || status_id"), "0,8");
    EXPECT_EQ(Query("SELECT approval_status FROM tsydata.pogmaster WHERE pog_master_id = 1000"), "0");
    // Method 2 changes plan 1003 and leaves row 1 at "0,8", where method 3 changed both row 1 and
    // plan 1000.
    EXPECT_EQ(Approve(object, 2, -1), 1);
    EXPECT_EQ(Column(1, "approval_status || ',' || status_id"), "0,8");
    EXPECT_EQ(Query("SELECT approval_status FROM tsydata.pogmaster WHERE pog_master_id = 1003"), "1");
    EXPECT_EQ(Approve(object, 2, 0), 1);
    EXPECT_EQ(Query("SELECT approval_status FROM tsydata.pogmaster WHERE pog_master_id = 1003"), "0");

    // A row that is not there fails.
    VARIANT status;
    // Invoked directly because Approve would fold a failed call and a wrong type into -99. Here
    // the call must succeed and carry a VT_BOOL of 0.
    ASSERT_EQ(Invoke(object, 3, {Int(10), Int(500), Int(14), Bool(1), Int(7)}, &status), S_OK);
    EXPECT_EQ(status.vt, VT_BOOL);
    EXPECT_EQ(status.boolVal, 0);

    // The last reference goes, and with it the connection the object opened.
    object->Release();
    EXPECT_EQ(Connections(), before);
}

TEST_F(AutoOutcomeCom, TheObjectIsMadeByItsCurrentProgIdAndReportsErrorsOnStandardOutput)
{
    ASSERT_EQ(Call("DllRegisterServer"), S_OK);
    COleDispatchDriver driver;
    ASSERT_TRUE(driver.CreateDispatch("AutoOutcomeCOM.ExportAutoOutcome.1"));
    std::string connect = s_database->ConnectString();
    const size_t password = connect.find("PWD=");
    ASSERT_NE(password, std::string::npos);
    // Replaces up to the next semicolon and keeps it. In "UID=u;PWD=ab;" the match is at 6 and the
    // semicolon at 12, so 6 characters go.
    connect.replace(password, connect.find(';', password) - password, "PWD=Wr0ngSecret");
    testing::internal::CaptureStdout();
    VARIANT nothing;
    HRESULT hr = Invoke(driver.m_lpDispatch, 1, {Text(connect), Int(12)}, &nothing);
    int status = Approve(driver.m_lpDispatch, 3, -1);
    std::string out = testing::internal::GetCapturedStdout();
    // A failed connection still gives S_OK. The caller learns of it from the text on standard
    // output and from the approval's status 0.
    EXPECT_EQ(hr, S_OK);
    EXPECT_EQ(status, 0);
    EXPECT_NE(out.find("password authentication failed"), std::string::npos) << out;
    EXPECT_EQ(out.find("Wr0ngSecret"), std::string::npos);
}

}  // namespace
