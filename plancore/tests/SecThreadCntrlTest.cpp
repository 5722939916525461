// The background configuration thread: requests handed over or kept pending, the follow-up
// load after type 20, sets kept only for types 19 and 20, its errors in the main frame's box,
// and stopping it in every state; the application's configuration manager and default sets.
#include "shell/MainFrame.h"
#include "shell/RivletApp.h"
#include "shell/SecThreadCntrl.h"

#include "CfgMgr.h"
#include "TsyLogon.h"

#include "AppLogon.h"
#include "BoxRecorder.h"
#include "QtApp.h"
#include "SchemaDatabase.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

// Runs the message loop (the thread's reports are posted messages) until done holds.
// The thread opens a connection of its own, which takes seconds on a loaded machine.
bool Until(const std::function<bool()>& done)
{
    return testsupport::ProcessEventsUntil([&] {
        MSG msg;
        while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessage(&msg);
        return done();
    }, 30000);
}

// Delivers what is posted now.
void Pump()
{
    Until([] { return true; });
}

class SecThread : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::QtApp();
        CTsyLogon::ClearUserInfo();
        m_strings = GetModuleHandle("oxel.DLL");
        AfxAddResourceModule(m_strings, m_strings);
        // Default sets of types 19, 20 and 7; type 5 has a set, but not as its default.
        testsupport::SchemaDatabase().Execute(
            "INSERT INTO tsyapp.cfg_sets (cfg_set_name, cfgmgr_type, default_flag) VALUES "
            "('Fields 19', 19, 1), ('Fields 20', 20, 1), ('Editor', 7, 1), ('Other', 5, 0)");
        testsupport::LogOnTo(testsupport::SchemaDatabase(), "oxel_plancore");
        m_app = std::make_unique<CRivletApp>();
        ASSERT_NE(m_app->GetLorvantiDb(), nullptr);
        m_pFrame = new CMainFrame;
        ASSERT_TRUE(m_pFrame->Create(nullptr, "Oxel", WS_OVERLAPPEDWINDOW, CRect(0, 0, 640, 480)));
        m_app->m_pMainWnd = m_pFrame;
    }
    void TearDown() override
    {
        if (m_app) {
            m_app->KillSecThreadCntrl();
            if (m_app->m_pMainWnd)
                m_app->m_pMainWnd->DestroyWindow();
        }
        testsupport::ProcessPendingEvents();
        m_app.reset();
        testsupport::LogOff();
        testsupport::SchemaDatabase().Execute("DELETE FROM tsyapp.cfg_sets");
        AfxRemoveResourceModule(m_strings, m_strings);
    }

    CSecThreadCntrl* Controller() { return m_app->m_pSecThreadCntrl; }
    // Runs the message loop until the thread is ready for a command again.
    bool UntilReady()
    {
        return Until([this] { return Controller()->GetFlag() != 0; });
    }

    HINSTANCE m_strings = nullptr;
    std::unique_ptr<CRivletApp> m_app;
    CMainFrame* m_pFrame = nullptr;
};

}  // namespace

TEST_F(SecThread, ARequestBeforeTheStartIsPendingAndGoesToTheThreadWhenTheStartArrives)
{
    ASSERT_TRUE(m_app->RunSecThread());
    EXPECT_TRUE(Controller()->IsBusy());
    m_app->IEditPlease(19);
    EXPECT_EQ(Controller()->GetPendingType(), 19u);
    ASSERT_TRUE(Until([this] { return Controller()->GetCfgSet(19) != nullptr; }));
    EXPECT_EQ(Controller()->GetPendingType(), 0u);
    EXPECT_TRUE(Controller()->IsStarted());
    ASSERT_TRUE(UntilReady());
    EXPECT_STREQ(Controller()->GetCfgSet(19)->GetName(), "Fields 19");
    // Nothing follows a load of type 19.
    Pump();
    EXPECT_EQ(Controller()->GetNumberOfCfgSet(), 1);
}

TEST_F(SecThread, TwoRequestsWhileBusyKeepOnlyTheSecondAndTypeTwentyIsFollowedByNineteen)
{
    ASSERT_TRUE(m_app->RunSecThread());
    ASSERT_TRUE(UntilReady());
    m_app->IEditPlease(7);    // taken at once: busy
    EXPECT_TRUE(Controller()->IsBusy());
    m_app->IEditPlease(19);   // pending ...
    m_app->IEditPlease(20);   // ... and replaced
    EXPECT_EQ(Controller()->GetPendingType(), 20u);
    ASSERT_TRUE(Until([this] { return Controller()->GetCfgSet(19) != nullptr; }));
    ASSERT_TRUE(UntilReady());
    // 7 was loaded but not kept, 20 then brought 19 along.
    EXPECT_EQ(Controller()->GetCfgSet(7), nullptr);
    ASSERT_NE(Controller()->GetCfgSet(20), nullptr);
    EXPECT_STREQ(Controller()->GetCfgSet(20)->GetName(), "Fields 20");
    EXPECT_EQ(Controller()->GetNumberOfCfgSet(), 2);
}

TEST_F(SecThread, TheDefaultSetOfTheThreadIsKeptForItsCallerAfterTheControllerWent)
{
    ASSERT_TRUE(m_app->RunSecThread());
    m_app->IEditPlease(20);
    ASSERT_TRUE(Until([this] { return Controller()->GetCfgSet(19) != nullptr; }));
    ASSERT_TRUE(UntilReady());
    CCfgSet* pSet = m_app->GetDefaultSet(20);
    ASSERT_NE(pSet, nullptr);
    EXPECT_EQ(pSet->GetRefCount(), 2);
    EXPECT_EQ(dynamic_cast<CGridSet*>(pSet)->GetDelete(), 0);
    // The manager of the thread now serves the application as well.
    CCfgMgr* pThreadMgr = Controller()->GetCfgMgr();
    ASSERT_NE(pThreadMgr, nullptr);
    EXPECT_EQ(m_app->GetCfgMgr(), pThreadMgr);
    EXPECT_NE(pThreadMgr->GetDatabase(), m_app->GetLorvantiDb());
    m_app->KillSecThreadCntrl();
    EXPECT_EQ(m_app->m_pSecThreadCntrl, nullptr);
    // The caller's reference outlives the controller's; its release frees the set.
    EXPECT_EQ(pSet->GetRefCount(), 1);
    pSet->DecrementRefCount();
    EXPECT_TRUE(pSet->Release());
    // Without a controller the application's own manager answers, on its connection.
    ASSERT_NE(m_app->GetCfgMgr(), nullptr);
    EXPECT_EQ(m_app->GetCfgMgr()->GetDatabase(), m_app->GetLorvantiDb());
    CCfgSet* pDirect = m_app->GetDefaultSet(7);
    ASSERT_NE(pDirect, nullptr);
    EXPECT_STREQ(pDirect->GetName(), "Editor");
    pDirect->DecrementRefCount();
    EXPECT_TRUE(pDirect->Release());
    EXPECT_EQ(m_app->GetDefaultSet(5), nullptr);
}

TEST_F(SecThread, ATypeWithoutDefaultSetEndsTheThreadWithErrorThreeAndStoppingStillReturns)
{
    BoxRecorder boxes;
    ASSERT_TRUE(m_app->RunSecThread());
    ASSERT_TRUE(UntilReady());
    m_app->IEditPlease(5);
    ASSERT_TRUE(Until([&] { return !boxes.boxes.empty(); }));
    EXPECT_STREQ(boxes.boxes[0].text, "An error # 3 has occurred in the secondary thread.");
    // The thread takes no more commands: a request waits, the editor is told to come back.
    EXPECT_TRUE(Controller()->IsStarted());
    m_app->IEditPlease(19);
    EXPECT_EQ(Controller()->GetPendingType(), 19u);
    EXPECT_EQ(m_app->GetDefaultSet(19), nullptr);
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_STREQ(boxes.boxes[1].text, "Try get editor later");
    m_app->KillSecThreadCntrl();
    EXPECT_EQ(m_app->m_pSecThreadCntrl, nullptr);
}

TEST_F(SecThread, WithoutAConnectionTheThreadEndsWithErrorTwo)
{
    BoxRecorder boxes;
    testsupport::LogOff();
    ASSERT_TRUE(m_app->RunSecThread());
    ASSERT_TRUE(UntilReady());
    m_app->IEditPlease(19);
    ASSERT_TRUE(Until([&] { return !boxes.boxes.empty(); }));
    EXPECT_STREQ(boxes.boxes[0].text, "An error # 2 has occurred in the secondary thread.");
    EXPECT_EQ(Controller()->GetCfgMgr(), nullptr);
}

TEST_F(SecThread, StoppingReturnsInEveryStateOfTheThread)
{
    // Not started at all, started but not yet reported, waiting for a command, and through
    // the application's exit.
    m_app->GetSecThreadCntrl();
    m_app->KillSecThreadCntrl();
    ASSERT_TRUE(m_app->RunSecThread());
    EXPECT_FALSE(Controller()->IsStarted());
    m_app->KillSecThreadCntrl();
    Pump();  // its late start report finds no controller
    ASSERT_TRUE(m_app->RunSecThread());
    ASSERT_TRUE(UntilReady());
    EXPECT_TRUE(Controller()->IsThreadRunning());
    m_app->KillSecThreadCntrl();
    ASSERT_TRUE(m_app->RunSecThread());
    ASSERT_TRUE(UntilReady());
    m_app->m_pMainWnd->DestroyWindow();
    m_app->m_pMainWnd = nullptr;
    m_app->ExitInstance();
    EXPECT_EQ(m_app->m_pSecThreadCntrl, nullptr);
}

TEST_F(SecThread, TheCommandBlockKeepsWhatIsWrittenToIt)
{
    CSecThreadCntrl* pCntrl = m_app->GetSecThreadCntrl();
    ASSERT_TRUE(pCntrl->Init());
    pCntrl->SetState(7);
    pCntrl->SetMsg(CString("loading"));
    pCntrl->SetMsg(static_cast<DWORD>(20));
    pCntrl->SetComand(101);
    EXPECT_EQ(pCntrl->GetState(), 7);
    EXPECT_STREQ(pCntrl->GetMsg(), "loading");
    EXPECT_EQ(pCntrl->GetdwMsg(), 20u);
    EXPECT_EQ(pCntrl->GetComand(), 101u);
    pCntrl->ClearComand();
    EXPECT_EQ(pCntrl->GetdwMsg(), 0u);
    EXPECT_EQ(pCntrl->GetComand(), 0u);
    // Not started: not ready, so a request waits.
    EXPECT_FALSE(pCntrl->GetFlag());
    pCntrl->RetrieveDefaultSet(20);
    EXPECT_EQ(pCntrl->GetPendingType(), 20u);
}
