// The outside servers the system calls, driven as their callers drive them: the
// connection-sharing server, the CAD program and the application's helper objects.
#include "OleTestSupport.h"

#include "TestEnvironment.h"

#include <QProcess>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace oletest;

namespace {

// Prepares the bus and OLE once for the suite. Each test then installs the programs it needs and
// drives them through COM calls, as a client would.
class StandInServersTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { SetUpOle(); }

    // What an installer writes: the programs' own registration.
    static void Install(const char* program, const QStringList& args)
    {
        // A fatal assertion in a helper returns from the helper only, so the calling test goes on
        // after a failed installation.
        ASSERT_EQ(QProcess::execute(QString::fromUtf8(program), args), 0) << program;
    }

    // Looks the class up through the registry, so it works only after Install has registered the
    // program. On failure it records the error and returns whatever the lookup left, GUID_NULL to
    // begin with.
    static CLSID ClassOf(const char* progId)
    {
        CLSID clsid = GUID_NULL;
        EXPECT_EQ(CLSIDFromProgID(progId, &clsid), S_OK) << progId;
        return clsid;
    }

    static LPDISPATCH Active(REFCLSID clsid, HRESULT* phr = nullptr) { return ActiveDispatch(clsid, phr); }

    // Polls until the running object table reports the class as unavailable. An object still found
    // is released at once, so that the polling does not itself keep the server alive. Other errors
    // do not count as gone.
    static bool GoneFromTable(REFCLSID clsid)
    {
        return WaitUntil([&] {
            HRESULT hr = S_OK;
            if (LPDISPATCH p = Active(clsid, &hr))
                p->Release();
            return hr == MK_E_UNAVAILABLE;
        });
    }
};

// Searches the files below a directory for a text, byte by byte as stored. It reads each file
// whole, which is fine for the small trees of a test.
bool TreeHolds(const std::filesystem::path& dir, const std::string& secret)
{
    std::error_code ec;
    // The error_code overloads keep a file that vanishes during the walk from throwing.
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec); it != std::filesystem::end(it);
         it.increment(ec)) {
        if (!it->is_regular_file(ec))
            continue;
        std::ifstream in(it->path(), std::ios::binary);
        std::stringstream content;
        content << in.rdbuf();
        if (content.str().find(secret) != std::string::npos)
            return true;
    }
    return false;
}

}  // namespace

TEST_F(StandInServersTest, ConnectionServerSharesTheLogonUntilItIsClosed)
{
    Install(OLE_TSXCON, {QStringLiteral("-RegServer")});
    const CLSID clsid = ClassOf("TSXCon.Document");
    const char logon[] = "planner s3cret-Pw 17 4 oxel dbuser db-Pa55";

    // The program that logs on finds no server, starts one and publishes its logon.
    HRESULT hr = S_OK;
    // Checks that no server is left over from elsewhere; otherwise the steps below could talk to
    // the wrong one.
    EXPECT_EQ(Active(clsid, &hr), nullptr);
    EXPECT_EQ(hr, MK_E_UNAVAILABLE);
    {
        // The driver lives in this block only. When it ends, the creator's reference is gone, and
        // the server must still be running with the logon for the next client.
        COleDispatchDriver server;
        ASSERT_TRUE(server.CreateDispatch(clsid));
        server.SetProperty(1, VT_BSTR, logon);
        server.InvokeHelper(6, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_I2, static_cast<short>(7));
        server.InvokeHelper(3, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_NONE);
    }
    // A program started later reads it from the running server.
    COleDispatchDriver running(Active(clsid, &hr));
    // The driver has taken over the reference that Active returned and releases it later.
    ASSERT_EQ(hr, S_OK);
    CString read;
    running.GetProperty(1, VT_BSTR, &read);
    EXPECT_EQ(read, logon);
    // Starts at -1 so that the 0 expected below can only have come from the server.
    short web = -1;
    running.InvokeHelper(7, DISPATCH_METHOD, VT_I2, &web, VTS_NONE);
    EXPECT_EQ(web, 0);
    // The logon may pass between processes but must not be found as plain text in a file under the
    // process directory.
    EXPECT_FALSE(TreeHolds(testsupport::ProcessDir(), "s3cret-Pw"));

    // Closing: the server forgets the logon, leaves the table and ends with its last client.
    running.InvokeHelper(4, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_NONE);
    // The client still holds its reference after the close call, so the server can still answer,
    // now with an empty logon.
    running.GetProperty(1, VT_BSTR, &read);
    EXPECT_EQ(read, "");
    // This gives up the last client reference. Only after it can the wait for the server's end
    // succeed.
    running.ReleaseDispatch();
    EXPECT_TRUE(GoneFromTable(clsid));
}

TEST_F(StandInServersTest, CadProgramIsAttachedOnceAndOpensTheDrawingWithTheDesktopHandler)
{
    Install(OLE_CADAPP, {QStringLiteral("-RegServer")});
    testsupport::TempDir dir;
    // The desktop's handler: records what it was asked to open.
    std::filesystem::path handler = dir / "xdg-open";
    std::filesystem::path opened = dir / "opened";
    std::ofstream(handler) << "#!/bin/sh\necho \"$1\" >> '" << opened.string() << "'\n";
    std::filesystem::permissions(handler, std::filesystem::perms::owner_all);
    // The test's directory goes in front, so a search of PATH finds this xdg-open before the
    // desktop's own. It has to be set before the programs are started.
    std::string path = dir.str() + ":" + std::getenv("PATH");
    setenv("PATH", path.c_str(), 1);
    // The space in the name is deliberate: the handler records only its first argument, so a path
    // split at the space would end in "store".
    std::filesystem::path drawing = dir / "store 12.dwg";
    // An empty drawing, as the CAD program reads it before it hands the file on.
    std::ofstream(drawing) << "0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n";

    // Both programs go through the same steps. They differ in their names and in the dispatch id
    // of the call that opens a drawing; the lookup name must lead to the same class as the first.
    struct Program {
        const char* progId;
        const char* lookupProgId;
        DISPID open;
    } programs[] = {{"AutoCAD.Application", "AutoCAD.Application.15", 0x60020005},
                    {"PlanmoorApp.PlanmoorApp", "PlanmoorApp.PlanmoorApp", 0x60020004}};
    for (const Program& program : programs) {
        SCOPED_TRACE(program.progId);
        const CLSID clsid = ClassOf(program.progId);
        EXPECT_EQ(ClassOf(program.lookupProgId), clsid);
        // The attach: no running program, so one is started as local server.
        HRESULT hr = S_OK;
        EXPECT_EQ(Active(clsid, &hr), nullptr);
        IUnknown* punk = nullptr;
        ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER, IID_IUnknown, reinterpret_cast<void**>(&punk)),
                  S_OK);
        LPDISPATCH pApp = nullptr;
        ASSERT_EQ(punk->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&pApp)), S_OK);
        punk->Release();
        // Declared outside the block so that it outlives the application driver. From the end of
        // the block, the documents object is the test's hold on the program.
        COleDispatchDriver documents;
        {
            COleDispatchDriver app(pApp);
            app.SetProperty(1, VT_BOOL, TRUE);
            LPDISPATCH pDocuments = nullptr;
            app.GetProperty(0x20, VT_DISPATCH, &pDocuments);
            documents.AttachDispatch(pDocuments);
        }
        // A second attach finds the running program.
        LPDISPATCH pSecond = Active(clsid, &hr);
        // Finding the program here shows that it entered itself in the table when it started. The
        // extra reference is given back at once, or the program could not end later.
        EXPECT_EQ(hr, S_OK);
        if (pSecond)
            pSecond->Release();

        COleVariant readOnly(static_cast<short>(FALSE), VT_BOOL);
        LPDISPATCH pDocument = nullptr;
        documents.InvokeHelper(program.open, DISPATCH_METHOD, VT_DISPATCH, &pDocument, VTS_BSTR VTS_VARIANT,
                               drawing.c_str(), static_cast<const VARIANT*>(&readOnly));
        ASSERT_NE(pDocument, nullptr);
        COleDispatchDriver document(pDocument);
        CString name;
        document.GetProperty(0x22, VT_BSTR, &name);
        EXPECT_EQ(name, drawing.string().c_str());
        // The handler may run after the call has returned, so its output file is awaited instead
        // of being read at once.
        EXPECT_TRUE(WaitUntil([&] { return std::filesystem::exists(opened); }));
        std::ifstream in(opened);
        std::string line;
        std::getline(in, line);
        EXPECT_EQ(line, drawing.string());
        // Without the removal, the wait after the next opening would be satisfied by this old
        // file.
        std::filesystem::remove(opened);

        // InvokeHelper turns an error raised by the server into a COleDispatchException with the
        // server's text. The exception is on the heap, and the handler must delete it.
        try {
            documents.InvokeHelper(program.open, DISPATCH_METHOD, VT_DISPATCH, &pDocument, VTS_BSTR VTS_VARIANT,
                                   "/no/such/drawing.dwg", static_cast<const VARIANT*>(&readOnly));
            ADD_FAILURE() << "a missing drawing opened";
        } catch (COleDispatchException* e) {
            EXPECT_EQ(e->m_strDescription, "Cannot open the drawing /no/such/drawing.dwg: no such file");
            e->Delete();
        }
        // A damaged drawing is refused with its reason, and the program opens the next one.
        const std::filesystem::path damaged = dir / "damaged.dwg";
        // The text breaks off after two lines, without the EOF entry that ends the good drawing
        // above.
        std::ofstream(damaged, std::ios::binary) << "999\ndxflib";
        try {
            documents.InvokeHelper(program.open, DISPATCH_METHOD, VT_DISPATCH, &pDocument, VTS_BSTR VTS_VARIANT,
                                   damaged.c_str(), static_cast<const VARIANT*>(&readOnly));
            ADD_FAILURE() << "a damaged drawing opened";
        } catch (COleDispatchException* e) {
            EXPECT_EQ(e->m_strDescription, CString("Cannot open the drawing ") + damaged.c_str() +
                                               ": the file is damaged or is not a DXF drawing");
            e->Delete();
        }
        // Opening the good drawing again shows that the same process survived the refusal.
        LPDISPATCH pNext = nullptr;
        documents.InvokeHelper(program.open, DISPATCH_METHOD, VT_DISPATCH, &pNext, VTS_BSTR VTS_VARIANT,
                               drawing.c_str(), static_cast<const VARIANT*>(&readOnly));
        ASSERT_NE(pNext, nullptr) << "the program went with the damaged drawing";
        pNext->Release();
        EXPECT_TRUE(WaitUntil([&] { return std::filesystem::exists(opened); }));
        std::filesystem::remove(opened);
        // Both drivers hold references into the program. They are released before the wait, since
        // the program leaves the table only when its clients have let go.
        document.ReleaseDispatch();
        documents.ReleaseDispatch();
        EXPECT_TRUE(GoneFromTable(clsid));
    }
}

// Makes each helper object, enters it in the table, finds it there and takes it out again. A
// strong registration holds its own reference, so the object outlives the release of the creator's
// pointer.
TEST_F(StandInServersTest, HelperObjectsAreMadeInProcessAndKeptInTheRunningObjectTable)
{
    Install(OLE_REGSVR, {QStringLiteral(OLE_COMPANIONS)});
    const CLSID classes[] = {{0x0555A221, 0x990D, 0x11D3, {0x80, 0x2D, 0x00, 0x50, 0xDA, 0x1A, 0x8E, 0x8C}},
                             {0x503B9177, 0xB217, 0x45D1, {0x9F, 0xE3, 0x4F, 0x80, 0xED, 0x75, 0x31, 0x25}},
                             {0x68722CE3, 0xD2C4, 0x11D4, {0x80, 0x5F, 0x00, 0x50, 0xDA, 0x20, 0x62, 0xEF}}};
    for (const CLSID& clsid : classes) {
        IUnknown* punk = nullptr;
        ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IID_IUnknown, reinterpret_cast<void**>(&punk)), S_OK);
        DWORD cookie = 0;
        ASSERT_EQ(RegisterActiveObject(punk, clsid, ACTIVEOBJECT_STRONG, &cookie), S_OK);
        punk->Release();   // the table keeps it
        LPDISPATCH pFound = Active(clsid);
        ASSERT_NE(pFound, nullptr);
        DISPPARAMS none = {nullptr, nullptr, 0, 0};
        // The objects offer IDispatch but have no member with id 1, and they must say so with the
        // proper error instead of failing in some other way.
        EXPECT_EQ(pFound->Invoke(1, IID_NULL, 0, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr),
                  DISP_E_MEMBERNOTFOUND);
        pFound->Release();
        // Revoking drops the table's reference, and the lookup after it must come back empty.
        EXPECT_EQ(RevokeActiveObject(cookie, nullptr), S_OK);
        EXPECT_EQ(Active(clsid), nullptr);
    }
}
