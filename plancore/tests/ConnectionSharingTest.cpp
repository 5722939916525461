// The application publishes its logon to the connection-sharing server, reads it back and
// closes the server; here the server is a recording one in the test's class registry.
#include "shell/RivletApp.h"

#include "afxdisp.h"

#include "LorvantiDb.h"
#include "TsyLogon.h"

#include "AppLogon.h"
#include "BoxRecorder.h"
#include "SchemaDatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Notes every call it receives; "refuse" as logon makes its publishing raise.
class CRecordingConnection : public CCmdTarget {
    // The factory knows this class only through RUNTIME_CLASS, so the class must be creatable by
    // name.
    DECLARE_DYNCREATE(CRecordingConnection)
public:
    CRecordingConnection() { EnableAutomation(); }

    // Static because the tests never hold the object that the factory creates; the fixture clears
    // the list before each test.
    static std::vector<std::string> calls;

protected:
    // Each read is noted too, so a test that compares the whole list must clear it after reading
    // back.
    BSTR GetConnectionString()
    {
        calls.push_back("read");
        return AfxAllocBstr(m_strConnection);
    }
    void SetConnectionString(LPCTSTR text)
    {
        calls.push_back(std::string("write ") + text);
        m_strConnection = text;
    }
    // The call is noted before anything can fail, so a refused publishing still leaves its
    // "publish" in the list.
    void Publish()
    {
        calls.push_back("publish");
        // Raised before the registration below, so a refused logon leaves no running server
        // behind. The text travels through the dispatch call and ends up in the application's
        // message box.
        if (m_strConnection == "refuse")
            AfxThrowOleDispatchException(0, "the logon was refused");
        // A nonzero m_dwRegister means the object is already in the table of running objects, so
        // publishing again keeps the one registration. The strong registration holds a reference,
        // which keeps the server alive between the application's calls.
        if (!m_dwRegister)
            RegisterActiveObject(GetIDispatch(FALSE), guid, ACTIVEOBJECT_STRONG, &m_dwRegister);
    }
    void Close()
    {
        calls.push_back("close");
        // The member is cleared before the revoke, because revoking may release the last reference
        // and destroy this object; nothing here touches a member afterwards.
        if (DWORD registration = m_dwRegister) {
            m_dwRegister = 0;
            RevokeActiveObject(registration, nullptr);
        }
    }
    void SetDatabaseType(short type) { calls.push_back("type " + std::to_string(type)); }
    short IsWebLaunch() { return 0; }

    CString m_strConnection;
    DWORD m_dwRegister = 0;

    DECLARE_DISPATCH_MAP()
public:
    // One identifier serves both the factory and the table of running objects; if they differed, a
    // client looking for the running server under its class would not find it.
    static const GUID guid;
};

std::vector<std::string> CRecordingConnection::calls;

IMPLEMENT_DYNCREATE(CRecordingConnection, CCmdTarget)

// {6B0E52D4-7A0C-4C8B-9F41-2D7E3A9C1B05}
const GUID CRecordingConnection::guid = {0x6B0E52D4, 0x7A0C, 0x4C8B, {0x9F, 0x41, 0x2D, 0x7E, 0x3A, 0x9C, 0x1B, 0x05}};

// The automation names differ from the words noted: Connect arrives in Publish and is noted as
// "publish", Disconnect arrives in Close as "close".
BEGIN_DISPATCH_MAP(CRecordingConnection, CCmdTarget)
    DISP_PROPERTY_EX_ID(CRecordingConnection, "ConnectionString", 1, GetConnectionString, SetConnectionString,
                        VT_BSTR)
    DISP_FUNCTION_ID(CRecordingConnection, "Connect", 3, Publish, VT_EMPTY, VTS_NONE)
    DISP_FUNCTION_ID(CRecordingConnection, "Disconnect", 4, Close, VT_EMPTY, VTS_NONE)
    DISP_FUNCTION_ID(CRecordingConnection, "SetDatabaseType", 6, SetDatabaseType, VT_EMPTY, VTS_I2)
    DISP_FUNCTION_ID(CRecordingConnection, "IsWebLaunch", 7, IsWebLaunch, VT_I2, VTS_NONE)
END_DISPATCH_MAP()

using Calls = std::vector<std::string>;

class ConnectionSharing : public ::testing::Test {
protected:
    // A logon left from an earlier test would change the type that is written, so each test begins
    // logged off.
    void SetUp() override
    {
        testsupport::LogOff();
        CRecordingConnection::calls.clear();
    }
    // Runs after a failed assertion as well, and does nothing in a test that never called
    // Register.
    void TearDown() override { Unregister(); }

    // The server as an installer leaves it: registered, and offered by this process.
    void Register()
    {
        m_factory = std::make_unique<COleObjectFactory>(CRecordingConnection::guid, RUNTIME_CLASS(CRecordingConnection),
                                                        FALSE, "TSXCon.Document");
        // The registry entry lets the name be resolved to the class; registering the factory then
        // lets this process create the object.
        ASSERT_TRUE(m_factory->UpdateRegistry(TRUE));
        ASSERT_TRUE(m_factory->Register());
    }
    void Unregister()
    {
        if (!m_factory)
            return;
        // Reverse of Register: the class is withdrawn first, then its registry entry goes, and the
        // factory is destroyed last.
        m_factory->Revoke();
        m_factory->UpdateRegistry(FALSE);
        m_factory.reset();
    }

    // The recording server's factory lives only while its test runs: a factory of the
    // program's own for the same name would be registered by every application start.
    std::unique_ptr<COleObjectFactory> m_factory;
};

}  // namespace

TEST_F(ConnectionSharing, WithoutTheServerRegisteredNothingIsStartedOrShown)
{
    CRivletApp app;
    BoxRecorder boxes;
    EXPECT_EQ(std::string(app.GetConnectionInfo()), "");
    EXPECT_FALSE(app.SetConnectionInfo("planner secret 12 3 oxel_data oxel pw"));
    EXPECT_FALSE(app.CloseTSXCon());
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_TRUE(CRecordingConnection::calls.empty());
}

TEST_F(ConnectionSharing, TheLogonIsPublishedReadBackAndTheServerClosed)
{
    Register();
    CRivletApp app;
    // Nothing runs yet: nothing to read or close, and no server is started for it.
    EXPECT_EQ(std::string(app.GetConnectionInfo()), "");
    EXPECT_FALSE(app.CloseTSXCon());
    EXPECT_TRUE(CRecordingConnection::calls.empty());

    // The first publishing starts the server; without a connection the type is 7.
    EXPECT_TRUE(app.SetConnectionInfo("planner secret 12 3 oxel_data oxel pw"));
    // The order matters: Publish looks at the text already written, so the text has to arrive
    // before the publishing.
    EXPECT_EQ(CRecordingConnection::calls,
              (Calls{"write planner secret 12 3 oxel_data oxel pw", "type 7", "publish"}));
    // This read adds "read" to the list, hence the clear before the next comparison.
    EXPECT_EQ(std::string(app.GetConnectionInfo()), "planner secret 12 3 oxel_data oxel pw");

    // The running server is used again: the result is 0.
    CRecordingConnection::calls.clear();
    // The two blanks after "buyer" stand around an empty second token, and the text has to arrive
    // with both of them.
    EXPECT_FALSE(app.SetConnectionInfo("buyer  7 1 oxel_data oxel pw"));
    EXPECT_EQ(CRecordingConnection::calls, (Calls{"write buyer  7 1 oxel_data oxel pw", "type 7", "publish"}));

    CRecordingConnection::calls.clear();
    EXPECT_TRUE(app.CloseTSXCon());
    EXPECT_EQ(CRecordingConnection::calls, (Calls{"close"}));
    // Close revoked the registration, so there is again no running server to read from or to
    // close.
    EXPECT_EQ(std::string(app.GetConnectionInfo()), "");
    EXPECT_FALSE(app.CloseTSXCon());
}

TEST_F(ConnectionSharing, WithAConnectionItsDatabaseTypeIsWritten)
{
    Register();
    testsupport::LogOnTo(testsupport::SchemaDatabase(), "oxel_plancore");
    CRivletApp app;
    ASSERT_NE(app.GetLorvantiDb(), nullptr);
    EXPECT_TRUE(app.SetConnectionInfo("planner secret 12 3 oxel_data oxel pw"));
    ASSERT_EQ(CRecordingConnection::calls.size(), 3u);
    // The type passes through a short on its way to the server, so the expected number is cast in
    // the same way.
    EXPECT_EQ(CRecordingConnection::calls[1], "type " + std::to_string(static_cast<short>(CLorvantiDb::m_DatabaseType)));
    // Makes sure that the value compared above is not just the 7 written without a connection.
    EXPECT_NE(CRecordingConnection::calls[1], "type 7");
    // Ends the strong registration; a server still running would make the first publishing of a
    // later test return 0.
    app.CloseTSXCon();
}

TEST_F(ConnectionSharing, AFailingCallIsShownUnlessSilent)
{
    Register();
    CRivletApp app;
    {
        BoxRecorder boxes;
        // The text and the type are accepted and only the publishing raises, which is enough to
        // make the whole call fail.
        EXPECT_FALSE(app.SetConnectionInfo("refuse"));
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_STREQ(boxes.boxes[0].text, "Error in TSXCon.Document: the logon was refused");
        EXPECT_EQ(boxes.boxes[0].buttonIds, std::vector<int>{IDOK});
    }
    // Silent mode takes away only the box; the result still reports the failure.
    app.m_bSilentMode = 1;
    BoxRecorder boxes;
    EXPECT_FALSE(app.SetConnectionInfo("refuse"));
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(ConnectionSharing, AnEmptyTextPublishesTheLogonOfTheCommandLine)
{
    Register();
    CTsyLogon::InitUserInfo("planner s3cret 12 3 oxel_data oxel dbpw");
    // Logging off here leaves the text from InitUserInfo in place, as the expected write shows,
    // and without a connection the type is 7.
    testsupport::LogOff();
    CRivletApp app;
    EXPECT_TRUE(app.SetConnectionInfo(""));
    EXPECT_EQ(CRecordingConnection::calls,
              (Calls{"write planner s3cret 12 3 oxel_data oxel dbpw", "type 7", "publish"}));
    // The logon text is kept outside the application object, so it is cleared by hand for the
    // tests that follow.
    CTsyLogon::ClearUserInfo();
    app.CloseTSXCon();
}

TEST(LogonString, TheSevenTokensAreJoinedBySingleBlanksAsTheyAre)
{
    // Empty tokens keep their separators: seven empty tokens give six blanks, and an empty second
    // token gives two blanks in a row. Quotation marks pass through without being escaped.
    struct {
        CRivletApp::LogonTokens tokens;
        const char* logon;
    } cases[] = {
        {{"planner", "s3cret", "12", "3", "oxel_data", "oxel", "dbpw"}, "planner s3cret 12 3 oxel_data oxel dbpw"},
        {{"planner", "", "12", "3", "oxel_data", "oxel", "dbpw"}, "planner  12 3 oxel_data oxel dbpw"},
        {{"", "", "", "", "", "", ""}, "      "},
        {{"o'neil", "a\"b", "1", "2", "dsn", "u", "p"}, "o'neil a\"b 1 2 dsn u p"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::string(CRivletApp::JoinLogonTokens(c.tokens)), c.logon);
}
