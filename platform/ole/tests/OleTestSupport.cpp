/*
 * Supports the automation tests with process-wide set-up, control of a peer process and lookups in
 * the running object table. Tests call SetUpOle first, then start a Peer and talk to it by lines
 * on its standard input and output. WaitFor polls through WaitUntil, which processes events
 * between tries, so the test's own objects can still answer calls while it waits.
 */
#include "OleTestSupport.h"

#include "QtApp.h"
#include "SessionBus.h"
#include "TestClasses.h"

#include <QElapsedTimer>

#include <csignal>
#include <fstream>
#include <sstream>

namespace oletest {

void SetUpOle()
{
    // A function-local static runs the set-up once. The private bus is chosen before the
    // application and OLE start, and its result is kept for later callers.
    static bool ready = [] {
        bool bus = testsupport::UsePrivateSessionBus();
        testsupport::QtApp();
        AfxOleInit();
        return bus;
    }();
    ASSERT_TRUE(ready) << "no dbus-daemon could be started";
}

Peer::Peer(const char* mode)
{
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.setReadChannel(QProcess::StandardOutput);
    m_process.start(QStringLiteral(OLE_PEER), {QString::fromUtf8(mode)});
    EXPECT_TRUE(m_process.waitForStarted(5000));
}

Peer::~Peer()
{
    // Closing the input lets a peer that reads commands see end of file and quit by itself. Only
    // one still running after 3 seconds is killed.
    if (m_process.state() != QProcess::NotRunning) {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(3000)) {
            m_process.kill();
            m_process.waitForFinished(3000);
        }
    }
}

std::string Peer::WaitFor(const char* word, int timeoutMs)
{
    std::string found;
    bool done = WaitUntil(
        [&] {
            while (m_process.canReadLine()) {
                std::string line = m_process.readLine().trimmed().toStdString();
                // Matches at the start of the line only: waiting for "ready" on "ready 4711" gives
                // " 4711", with the space. Lines that do not match are consumed, so a later
                // WaitFor cannot find them.
                if (line.rfind(word, 0) == 0) {
                    found = line.substr(std::string(word).size());
                    return true;
                }
            }
            m_process.waitForReadyRead(10);
            return false;
        },
        timeoutMs);
    if (!done)
        ADD_FAILURE() << "the peer did not say " << word << "; its errors: "
                      << m_process.readAllStandardError().toStdString();
    return found;
}

void Peer::Send(const char* command)
{
    m_process.write(command);
    m_process.write("\n");
    m_process.waitForBytesWritten(1000);
}

void Peer::Kill()
{
    m_process.kill();
    m_process.waitForFinished(5000);
}

LPDISPATCH ActivePeerDocument(HRESULT* phr) { return ActiveDispatch(CLSID_PeerRunning, phr); }

LPDISPATCH ActiveDispatch(REFCLSID clsid, HRESULT* phr)
{
    IUnknown* punk = nullptr;
    HRESULT hr = GetActiveObject(clsid, nullptr, &punk);
    LPDISPATCH pDispatch = nullptr;
    if (SUCCEEDED(hr)) {
        // The reference handed out here belongs to the caller. If either step fails, the result
        // stays null and phr gets that step's error.
        hr = punk->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&pDispatch));
        punk->Release();
    }
    if (phr)
        *phr = hr;
    return pDispatch;
}

bool ProcessGone(qint64 pid)
{
    // Signal 0 only tests whether the process can be signalled. Zero and negative ids are caught
    // first, because kill would take them as process groups.
    if (pid <= 0 || ::kill(static_cast<pid_t>(pid), 0) != 0)
        return true;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string content((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The program name stands in parentheses and may itself contain one, so the last is taken. In
    // "42 (a) b) Z 1" it is at 8 and the state letter at 10.
    std::size_t close = content.rfind(')');
    return close != std::string::npos && close + 2 < content.size() && content[close + 2] == 'Z';
}

bool WaitUntil(const std::function<bool()>& done, int timeoutMs)
{
    return testsupport::ProcessEventsUntil(done, timeoutMs);
}

}  // namespace oletest
