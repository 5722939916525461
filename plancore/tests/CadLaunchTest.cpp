// The store CAD launch against the CAD program's stand-in on a private bus: the registry's
// "OEM Flag" chooses Planmoor Plus or AutoCAD, a program that cannot be reached says so, and
// the command is enabled while the product's key exists.
#include "shell/RegistryKey.h"
#include "shell/RivletApp.h"

#include "afxdisp.h"

#include "TsyLogon.h"

#include "DialogHooks.h"
#include "QtApp.h"
#include "SessionBus.h"
#include "TestEnvironment.h"

#include <QProcess>
#include <QString>
#include <QThread>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

class CadLaunch : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(testsupport::UsePrivateSessionBus());
        testsupport::QtApp();
        AfxOleInit();
    }
    void SetUp() override
    {
        m_machine = std::make_unique<testsupport::TempDir>();
        setenv("OXEL_MACHINE_REGISTRY_DIR", m_machine->str().c_str(), 1);
    }
    void TearDown() override
    {
        unsetenv("OXEL_MACHINE_REGISTRY_DIR");
        m_machine.reset();
    }
    static void SetOemFlag(DWORD flag)
    {
        CRegistryKey key;
        key.Open(HKEY_LOCAL_MACHINE, "Software\\Tessary Planmoor Plus", TRUE);
        key.WriteDWORD("OEM Flag", flag);
    }
    static bool Enabled(CRivletApp& app)
    {
        CTestCmdUI state;
        state.m_nID = 33171;
        state.DoUpdate(&app, TRUE);
        return state.m_bEnabled;
    }

    std::unique_ptr<testsupport::TempDir> m_machine;
};

}  // namespace

TEST_F(CadLaunch, TheRegistryChoosesTheProgramAndAFailedAttachSaysWhich)
{
    CRivletApp app;
    EXPECT_FALSE(Enabled(app)) << "no CAD product installed";
    {
        // Neither program is registered yet.
        testsupport::MessageBoxScript boxes;
        boxes.Expect("Error connecting to AutoCAD.", IDOK);
        app.OnCmdMsg(33171, CN_COMMAND, nullptr, nullptr);
    }
    SetOemFlag(0);
    EXPECT_TRUE(Enabled(app));
    {
        testsupport::MessageBoxScript boxes;
        boxes.Expect("Error connecting to AutoCAD.", IDOK);
        app.OnCmdMsg(33171, CN_COMMAND, nullptr, nullptr);
    }
    SetOemFlag(1);
    {
        testsupport::MessageBoxScript boxes;
        boxes.Expect("Error connecting to Planmoor Plus.", IDOK);
        app.OnCmdMsg(33171, CN_COMMAND, nullptr, nullptr);
    }

    // Inside the hosted web application the command is greyed and does nothing.
    CTsyLogon::SetASPApp(TRUE);
    EXPECT_FALSE(Enabled(app));
    {
        testsupport::MessageBoxScript none;
        app.OnCmdMsg(33171, CN_COMMAND, nullptr, nullptr);
        EXPECT_TRUE(none.Seen().empty());
    }
    CTsyLogon::SetASPApp(FALSE);

    // What an installer writes: the CAD program's registration; both attaches then succeed.
    ASSERT_EQ(QProcess::execute(QStringLiteral(PLANCORE_CADAPP), {QStringLiteral("-RegServer")}), 0);
    const struct {
        DWORD flag;
        const char* progId;
    } programs[] = {{1, "PlanmoorApp.PlanmoorApp"}, {0, "AutoCAD.Application"}};
    for (const auto& program : programs) {
        SCOPED_TRACE(program.progId);
        SetOemFlag(program.flag);
        {
            testsupport::MessageBoxScript none;
            app.OnCmdMsg(33171, CN_COMMAND, nullptr, nullptr);
            EXPECT_TRUE(none.Seen().empty());
        }
        // The launch lets go of the program, which ends with its last object: wait for that,
        // so that the next attach starts a program of its own.
        CLSID clsid = GUID_NULL;
        ASSERT_EQ(CLSIDFromProgID(program.progId, &clsid), S_OK);
        bool gone = false;
        for (int i = 0; i < 200 && !gone; ++i) {
            IUnknown* pRunning = nullptr;
            gone = FAILED(GetActiveObject(clsid, nullptr, &pRunning)) || !pRunning;
            if (pRunning)
                pRunning->Release();
            if (!gone)
                QThread::msleep(50);
        }
        EXPECT_TRUE(gone);
    }
}
