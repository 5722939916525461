// Auto Planogramming on POG-CER-4: the component loaded by name at the first run and kept for
// the next, its report of the document, the release that it signals when cleaned up, a
// component lacking an entry, and what a run hands over.
#include "LayoutTools.h"

#include "AppOptions.h"
#include "AuPlgmHelper.h"

#include "win32/Module.h"
#include "win32/Synchronization.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const char kDone[] = "COM DATA API Client has reported about the successful completion of the current document";

// What a run handed to the component's PublishDoc, when the test's entries stand in for it.
struct Handed {
    static inline CCubeCell* pRoot = nullptr;
    static inline int planRoots = -1;
    static inline int publishResult = 1;
    static inline int startResult = 1;
    static int Publish(InitDocstruct* pInit)
    {
        pRoot = pInit->pRootCell;
        planRoots = pInit->pPlanRoots ? static_cast<int>(pInit->pPlanRoots->GetCount()) : -1;
        return publishResult;
    }
    static int Start() { return startResult; }
};

class AutoPlanogramming : public layouttools::LayoutTools {
protected:
    void SetUp() override
    {
        Forget();
        OpenApp(*s_sample, "oxel_autoplanogramming", "ADMIN pw 1 1 dsn u p");
        m_pLayout = OpenGdi(layouttest::kCereal);
        ASSERT_NE(m_pLayout, nullptr);
        CAppOptions::SetPhysical(1);
    }
    void TearDown() override
    {
        // An accepted release, then the component's clean-up awaited: the next test starts idle.
        if (CAuPlgmHelper::m_times && CAuPlgmHelper::pFuncRelease)
            CAuPlgmHelper::OnDataAPIExit();
        if (CAuPlgmHelper::hDllExit)
            ::WaitForSingleObject(CAuPlgmHelper::hDllExit, 5000);
        Forget();
        CAppOptions::SetPhysical(1);
        LayoutTools::TearDown();
    }
    static void Forget()
    {
        // A library still held (not released: a released one's handle is stale) is given back.
        if (CAuPlgmHelper::m_hDLL && !CAuPlgmHelper::hDllExit && CAuPlgmHelper::m_hDLL != ::GetModuleHandle(nullptr))
            ::FreeLibrary(CAuPlgmHelper::m_hDLL);
        CAuPlgmHelper::SetFree();
        CAuPlgmHelper::m_hDLL = nullptr;
        if (CAuPlgmHelper::hDllExit)
            ::CloseHandle(CAuPlgmHelper::hDllExit);
        CAuPlgmHelper::hDllExit = nullptr;
    }
    void Run() { m_pMain->SendMessage(WM_COMMAND, 33151); }

    CLayout* m_pLayout = nullptr;
};

TEST_F(AutoPlanogramming, TheToolsMenuRunsTheComponentWhichReportsEachDocumentAndIsReleasedWhenTheDocumentEmpties)
{
    EXPECT_EQ(layouttools::ProgramMenuText("&Tools", 33151), "A&uto Planogramming");

    {
        testsupport::MessageBoxScript script;
        script.Expect(kDone, IDOK);
        Run();
    }
    EXPECT_EQ(CAuPlgmHelper::m_times, 1);
    ASSERT_EQ(CAuPlgmHelper::IsDataAPI(), 1);
    EXPECT_EQ(CAuPlgmHelper::m_hDLL, ::GetModuleHandle("tsdescman.dll"));
    EXPECT_EQ(CAppOptions::PhysicalOn(), 1) << "the report puts the physical rules back";

    // A second run over the same connection loads and creates nothing.
    const HMODULE library = CAuPlgmHelper::m_hDLL;
    const auto publish = CAuPlgmHelper::pFuncInitDoc;
    {
        testsupport::MessageBoxScript script;
        script.Expect(kDone, IDOK);
        Run();
    }
    EXPECT_EQ(CAuPlgmHelper::m_times, 2);
    EXPECT_EQ(CAuPlgmHelper::m_hDLL, library);
    EXPECT_EQ(CAuPlgmHelper::pFuncInitDoc, publish);

    // Emptying the global document ends the connection; the component signals when it has
    // cleaned up, and the next run loads it afresh.
    EXPECT_EQ(m_app->GetGlobalDocument()->FreeDataAPI(), 1);
    EXPECT_EQ(CAuPlgmHelper::m_times, 0);
    EXPECT_EQ(CAuPlgmHelper::pFuncStart, nullptr);
    ASSERT_NE(CAuPlgmHelper::hDllExit, nullptr);
    EXPECT_EQ(::WaitForSingleObject(CAuPlgmHelper::hDllExit, 5000), WAIT_OBJECT_0);
    {
        testsupport::MessageBoxScript script;
        script.Expect(kDone, IDOK);
        Run();
    }
    EXPECT_EQ(CAuPlgmHelper::m_times, 1);
    EXPECT_EQ(CAuPlgmHelper::hDllExit, nullptr) << "the signalled event is closed at the new load";
}

TEST_F(AutoPlanogramming, ALibraryStillCleaningUpOrBoundWithoutARunBlocksANewConnection)
{
    // Released, the component not yet done with its clean-up.
    CAuPlgmHelper::m_hDLL = ::GetModuleHandle(nullptr);
    CAuPlgmHelper::hDllExit = ::CreateEvent(nullptr, TRUE, FALSE, nullptr);
    {
        testsupport::MessageBoxScript script;
        script.Expect("The system is still cleaning after the previous session.\nPlease try again later.", IDOK);
        Run();
    }
    EXPECT_EQ(CAuPlgmHelper::m_times, 0);
    ::SetEvent(CAuPlgmHelper::hDllExit);
    {
        testsupport::MessageBoxScript script;
        script.Expect(kDone, IDOK);
        Run();
    }
    EXPECT_EQ(CAuPlgmHelper::m_times, 1);
    EXPECT_EQ(CAuPlgmHelper::m_hDLL, ::GetModuleHandle("tsdescman.dll"));

    // A library held by a set-up that failed after its load: no release, no new load.
    CAuPlgmHelper::SetFree();
    {
        testsupport::MessageBoxScript script;
        script.Expect("Data API has been running already", IDOK);
        Run();
    }
    EXPECT_EQ(CAuPlgmHelper::m_times, 0);
    EXPECT_EQ(CAuPlgmHelper::OnDataAPIExit(), 1) << "nothing to end without a run";
}

TEST_F(AutoPlanogramming, AComponentLackingAnEntryIsReleasedAndTriedAgainAtTheNextRun)
{
    // The partial component is the process's "tsdescman" while the test holds it.
    ASSERT_EQ(::GetModuleHandle("tsdescman.dll"), nullptr);
    const HMODULE partial = ::LoadLibrary(PLANCORE_PARTIAL_TSDESCMAN);
    ASSERT_NE(partial, nullptr);
    ASSERT_EQ(::GetModuleHandle("tsdescman.dll"), partial);
    for (int run = 0; run < 2; ++run) {
        testsupport::MessageBoxScript script;
        script.Expect("Can not locate PublishDoc function", IDOK);
        Run();
        EXPECT_EQ(script.Seen().size(), 1u);
        EXPECT_EQ(CAuPlgmHelper::m_hDLL, nullptr);
        EXPECT_EQ(CAuPlgmHelper::m_times, 0);
    }
    EXPECT_TRUE(::FreeLibrary(partial));
    EXPECT_EQ(::GetModuleHandle("tsdescman.dll"), nullptr) << "each load reference was given back";
}

TEST_F(AutoPlanogramming, ARunHandsOverTheRootWithoutPlanRootsAndReportsAFailedStep)
{
    // A running connection whose publishing and start the test's entries stand in for.
    CAuPlgmHelper::m_times = 1;
    CAuPlgmHelper::pFuncInitDoc = &Handed::Publish;
    CAuPlgmHelper::pFuncStart = &Handed::Start;
    Handed::pRoot = nullptr;
    Handed::planRoots = -1;
    Handed::publishResult = 1;
    Handed::startResult = 1;
    Run();
    EXPECT_EQ(Handed::pRoot, m_pLayout->GetRootCell());
    EXPECT_EQ(Handed::planRoots, 0) << "the cereal section has no plan root";
    EXPECT_EQ(CAuPlgmHelper::m_times, 2);
    EXPECT_EQ(CAppOptions::PhysicalOn(), 0) << "off for the run until the component reports";
    EXPECT_EQ(CAuPlgmHelper::m_bPhysSystem, 1);

    const struct {
        int publish, start;
        const char* message;
    } failures[] = {{0, 1, "Can not initialize AuPlgm Document"}, {1, 0, "Can not start AuPlgm process"}};
    for (const auto& failure : failures) {
        Handed::publishResult = failure.publish;
        Handed::startResult = failure.start;
        testsupport::MessageBoxScript script;
        script.Expect(failure.message, IDOK);
        Run();
        EXPECT_EQ(script.Seen().size(), 1u) << failure.message;
    }
    EXPECT_EQ(CAuPlgmHelper::m_times, 4);
    CAuPlgmHelper::SetFree();
}

}  // namespace
