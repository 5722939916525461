// The tests' peer program.
//   ole_peer rot      registers a document in the running object table, says "ready" on its
//                     output; reads "revoke" (answers "revoked") and "quit" on its input
//   ole_peer hold     takes the registered object of CLSID_PeerRunning, says "holding", and
//                     keeps it until it ends
//   ole_peer -Embedding   serves "OleTest.Peer" as local server until its last object goes;
//                     appends its process id to $OLE_PEER_LOG when set
#include "PeerObjects.h"
#include "TestClasses.h"

#include "window/WinApp.h"

#include <QSocketNotifier>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

class CPeerApp : public CWinApp {
public:
    BOOL InitInstance() override
    {
        if (!AfxOleInit())
            return FALSE;
        std::string mode = m_lpCmdLine;
        if (mode == "-Embedding")
            return StartServer();
        if (mode == "rot")
            return StartRunning();
        if (mode == "hold")
            return StartHolding();
        return FALSE;
    }
    // A server has no main window: it runs until it is told to quit.
    int Run() override { return CWinThread::Run(); }

private:
    BOOL StartServer()
    {
        AfxOleSetUserCtrl(FALSE);
        if (const char* log = std::getenv("OLE_PEER_LOG"))
            std::ofstream(log, std::ios::app) << getpid() << "\n";
        return COleObjectFactory::RegisterAll();
    }

    BOOL StartRunning()
    {
        m_pDocument = new CPeerDocument;
        if (FAILED(RegisterActiveObject(m_pDocument->GetIDispatch(FALSE), CLSID_PeerRunning, ACTIVEOBJECT_STRONG,
                                        &m_dwRegister)))
            return FALSE;
        m_pDocument->InternalRelease();   // the table keeps it
        WatchInput();
        std::printf("ready %d\n", static_cast<int>(getpid()));
        std::fflush(stdout);
        return TRUE;
    }

    BOOL StartHolding()
    {
        if (FAILED(GetActiveObject(CLSID_PeerRunning, nullptr, &m_pHeld)))
            return FALSE;
        WatchInput();
        std::printf("holding\n");
        std::fflush(stdout);
        return TRUE;
    }

    void WatchInput()
    {
        m_pInput = new QSocketNotifier(0, QSocketNotifier::Read);
        QObject::connect(m_pInput, &QSocketNotifier::activated, [this] { ReadCommand(); });
    }

    void ReadCommand()
    {
        char line[64];
        ssize_t n = read(0, line, sizeof line - 1);
        if (n <= 0) {
            m_pInput->setEnabled(false);
            ::PostQuitMessage(0);
            return;
        }
        line[n] = 0;
        std::string command(line);
        if (command.find("revoke") != std::string::npos && m_dwRegister) {
            RevokeActiveObject(m_dwRegister, nullptr);
            m_dwRegister = 0;
            std::printf("revoked\n");
            std::fflush(stdout);
        }
        if (command.find("quit") != std::string::npos)
            ::PostQuitMessage(0);
    }

    CPeerDocument* m_pDocument = nullptr;
    DWORD m_dwRegister = 0;
    QSocketNotifier* m_pInput = nullptr;
    IUnknown* m_pHeld = nullptr;
};

CPeerApp theApp;

int main(int argc, char** argv) { return AfxMain(argc, argv); }
