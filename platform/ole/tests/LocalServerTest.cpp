// Local servers: a registered program started with "-Embedding" on the first request.
#include "OleTestSupport.h"
#include "TestClasses.h"

#include "TestEnvironment.h"
#include "win32/Registry.h"

#include <fstream>

using namespace oletest;

namespace {

// The call timeout outlives a test, so TearDown puts back 30000 after the test that shortens it to
// 2000.
class LocalServerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { SetUpOle(); }
    void TearDown() override { AfxOleSetCallTimeout(30000); }

    // Writes the two steps a client follows: from the ProgID to the class id, and from the class
    // id to the command that starts the server. A later call replaces the command, so each test
    // registers its own.
    static void RegisterPeer(const CString& command)
    {
        TCHAR clsid[39];
        AfxGuidToText(CLSID_PeerLocal, clsid);
        RegSetValue(HKEY_CLASSES_ROOT, "OleTest.Peer\\CLSID", REG_SZ, clsid, 38);
        CString key = CString("CLSID\\") + clsid + "\\LocalServer32";
        RegSetValue(HKEY_CLASSES_ROOT, key, REG_SZ, command, static_cast<DWORD>(command.GetLength()));
    }
};

long PeerPid(LPDISPATCH pDispatch)
{
    // FALSE keeps the driver from releasing the pointer, whose reference stays with the caller.
    COleDispatchDriver doc(pDispatch, FALSE);
    long pid = 0;
    doc.InvokeHelper(PEER_PID, DISPATCH_METHOD, VT_I4, &pid, VTS_NONE);
    return pid;
}

}  // namespace

TEST_F(LocalServerTest, ServerStartsOnceServesTheSecondClientAndEndsWithItsLastObject)
{
    testsupport::TempDir dir;
    std::string log = (dir / "starts").string();
    // Set before the first request, because the server process inherits its environment when it
    // starts.
    setenv("OLE_PEER_LOG", log.c_str(), 1);
    RegisterPeer(OLE_PEER);
    CLSID clsid;
    ASSERT_EQ(CLSIDFromProgID("OleTest.Peer", &clsid), S_OK);

    LPDISPATCH first = nullptr, second = nullptr;
    ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch, reinterpret_cast<void**>(&first)),
              S_OK);
    ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch, reinterpret_cast<void**>(&second)),
              S_OK);
    long pid = PeerPid(first);
    EXPECT_GT(pid, 0);
    // Equal process ids show that the second request reached the running server.
    EXPECT_EQ(PeerPid(second), pid);
    std::ifstream starts(log);
    std::string line;
    int count = 0;
    while (std::getline(starts, line))
        ++count;
    EXPECT_EQ(count, 1);

    first->Release();
    // The second object still keeps the server running.
    EXPECT_FALSE(ProcessGone(pid));
    second->Release();
    // The process ends some time after the last Release returns, so its end is waited for.
    EXPECT_TRUE(WaitUntil([&] { return ProcessGone(pid); }));
    unsetenv("OLE_PEER_LOG");
}

TEST_F(LocalServerTest, ProgramThatCannotStartGivesServerExecutionFailure)
{
    RegisterPeer("/nonexistent/program");
    // Shortens the wait for a server that will never appear.
    AfxOleSetCallTimeout(2000);
    IUnknown* punk = nullptr;
    EXPECT_EQ(CoCreateInstance(CLSID_PeerLocal, nullptr, CLSCTX_LOCAL_SERVER, IID_IUnknown,
                               reinterpret_cast<void**>(&punk)),
              CO_E_SERVER_EXEC_FAILURE);
    EXPECT_EQ(AfxOleErrorText(CO_E_SERVER_EXEC_FAILURE), "Server execution failed");
}
