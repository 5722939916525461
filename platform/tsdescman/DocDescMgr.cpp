// The auto-planogramming component: a document manager that takes over the document of a run,
// a client that runs it and reports its end to the document, and the release that cleans up
// on a thread of its own and then signals the caller's exit event. Every entry answers
// nonzero for success.
#include "AuPlgmHelper.h"
#include "CubeDoc.h"

#include "win32/Synchronization.h"

#include <mutex>
#include <thread>
#include <vector>

namespace {

struct Component {
    std::mutex mutex;
    CCubeDoc* pDoc = nullptr;       // the document the manager reports to
    bool managerReady = false;
    bool comReady = false;
    bool clientReady = false;
    CCubeCell* pRoot = nullptr;     // the published document: its root and plan roots
    std::vector<CCubeCell*> planRoots;
    std::thread cleaner;

    ~Component()
    {
        if (cleaner.joinable())
            cleaner.join();
    }

    // A new connection waits for the clean-up of the last one.
    void AwaitCleaner()
    {
        if (cleaner.joinable() && cleaner.get_id() != std::this_thread::get_id())
            cleaner.join();
    }
};

Component& TheComponent()
{
    static Component component;
    return component;
}

}  // namespace

extern "C" {

int CreateDocDescMgr(int mode, CCubeDoc* pDoc)
{
    Component& c = TheComponent();
    c.AwaitCleaner();
    if (mode != 1 || !pDoc)
        return 0;
    std::lock_guard lock(c.mutex);
    c.pDoc = pDoc;
    c.managerReady = true;
    return 1;
}

int InitMgr(InitDDMstruct* pInit)
{
    Component& c = TheComponent();
    std::lock_guard lock(c.mutex);
    return pInit && c.managerReady ? 1 : 0;
}

int CreateComInterface()
{
    Component& c = TheComponent();
    std::lock_guard lock(c.mutex);
    c.comReady = true;
    return 1;
}

int CreateDataAPIClient()
{
    Component& c = TheComponent();
    std::lock_guard lock(c.mutex);
    c.clientReady = c.comReady;
    return c.clientReady ? 1 : 0;
}

int PublishDoc(InitDocstruct* pInit)
{
    Component& c = TheComponent();
    std::lock_guard lock(c.mutex);
    if (!pInit || !pInit->pRootCell || !c.managerReady || !c.clientReady)
        return 0;
    // Copied now: the caller's list goes when the command returns.
    c.pRoot = pInit->pRootCell;
    c.planRoots.clear();
    if (pInit->pPlanRoots)
        for (POSITION pos = pInit->pPlanRoots->GetHeadPosition(); pos;)
            c.planRoots.push_back(static_cast<CCubeCell*>(pInit->pPlanRoots->GetNext(pos)));
    return 1;
}

int StartClient()
{
    Component& c = TheComponent();
    CCubeDoc* pDoc = nullptr;
    {
        std::lock_guard lock(c.mutex);
        if (!c.pRoot || !c.pDoc)
            return 0;
        pDoc = c.pDoc;
        c.pRoot = nullptr;
        c.planRoots.clear();
    }
    // The run has taken the document over; its end is reported on the caller's thread.
    pDoc->DocDescAPIClientDone(0);
    return 1;
}

int OnRelease(HANDLE exitEvent)
{
    Component& c = TheComponent();
    if (!exitEvent)
        return 0;
    c.AwaitCleaner();
    c.cleaner = std::thread([&c, exitEvent] {
        {
            std::lock_guard lock(c.mutex);
            c.pDoc = nullptr;
            c.managerReady = c.comReady = c.clientReady = false;
            c.pRoot = nullptr;
            c.planRoots.clear();
        }
        ::SetEvent(exitEvent);
    });
    return 1;
}

}  // extern "C"
