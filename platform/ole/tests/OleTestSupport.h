// Shared set-up of the automation tests: a private session bus, the Qt application, COM,
// and peer processes.
#pragma once

#include "afxdisp.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace oletest {

// Once per process, before anything uses the bus.
void SetUpOle();

// A peer program (helpers/PeerMain.cpp) started in a mode; it ends with the test.
class Peer {
public:
    explicit Peer(const char* mode);
    ~Peer();
    // Waits (serving the test process's own objects meanwhile) for a line starting with
    // `word` on the peer's output; the rest of the line, or "" when none came in time.
    std::string WaitFor(const char* word, int timeoutMs = 10000);
    void Send(const char* command);
    void Kill();
    qint64 Pid() const { return m_process.processId(); }

private:
    QProcess m_process;
};

// The dispatch of the running object of a class (GetActiveObject), with the result in phr.
LPDISPATCH ActiveDispatch(REFCLSID clsid, HRESULT* phr = nullptr);
// The peer's registered document.
LPDISPATCH ActivePeerDocument(HRESULT* phr = nullptr);

// True when the process has ended (also as a zombie no one reaps).
bool ProcessGone(qint64 pid);

// Processes events until done() or the time is up.
bool WaitUntil(const std::function<bool()>& done, int timeoutMs = 5000);

}  // namespace oletest
