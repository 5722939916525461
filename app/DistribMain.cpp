// oxel-distrib: the batch runner of distributions. It starts the program's libraries without
// a window (offscreen), connects to the data source as the database user (the password comes
// from the database's own sources, never from the command line), and works through the
// distribution queue: stores of batch requests and waiting batch requests.
//
//     oxel-distrib --dsn NAME --user NAME (--drain | --serve) [--runner-id ID] [--lease-seconds N]
//                  [--watchdog-seconds N]
//
// --drain stops when the queue is empty; --serve goes on waiting for work, woken by the
// server's notices and asking at the latest every 5 s, until it is told to stop (SIGTERM,
// SIGINT). Nobody sees the runner's windows: its message boxes and dialogs are answered at
// once and fail the store they came from. A store without progress (no page printed, no entry
// begun) for the watchdog's seconds (600) has its lease let go. A database that goes away is
// asked again with growing pauses; the runner goes on once it is back.
#include "UnwatchedApp.h"

#include "run/RunDistribution.h"
#include "run/StoreQueue.h"
#include "run/Unattended.h"

#include "afxdb.h"
#include "window/WinApp.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

const int kServePollSeconds = 5;

struct DistribOptions {
    std::string dataSource;
    std::string user;
    std::string runnerId;
    int leaseSeconds = 60;
    int watchdogSeconds = 600;
    bool drain = false;
    bool serve = false;
};

DistribOptions g_options;
volatile std::sig_atomic_t g_stop = 0;

void OnStopSignal(int) { g_stop = 1; }

int Usage(const char* problem)
{
    std::fprintf(stderr,
                 "oxel-distrib: %s\nusage: oxel-distrib --dsn NAME --user NAME (--drain | --serve) [--runner-id ID] "
                 "[--lease-seconds N] [--watchdog-seconds N]\n",
                 problem);
    return 2;
}

// The connection text of the run: data source and user; no password.
std::string ConnectText() { return "DSN=" + g_options.dataSource + ";UID=" + g_options.user + ";"; }

bool PlainToken(const std::string& text)
{
    return !text.empty() && text.find_first_of(" ;={}\t\n") == std::string::npos;
}

class CDistribApp : public CUnwatchedApp {
public:
    BOOL InitInstance() override
    {
        CUnattendedRun nobodyWatches;
        if (!StartWithoutWindow("oxel-distrib", g_options.dataSource, g_options.user)) {
            m_nExitCode = 1;
            return FALSE;
        }
        SetDistributionRunner(g_options.runnerId.c_str(), g_options.leaseSeconds);
        SetDistributionWatchdog(g_options.watchdogSeconds);
        std::signal(SIGTERM, OnStopSignal);
        std::signal(SIGINT, OnStopSignal);
        try {
            const int stores = ServeDistributionQueue(ConnectText().c_str(), g_options.drain, kServePollSeconds,
                                                      [] { return g_stop == 0; });
            std::printf("oxel-distrib %s: %d stores\n", static_cast<LPCTSTR>(DistributionRunnerId()), stores);
            m_nExitCode = 0;
        } catch (CException* e) {
            std::fprintf(stderr, "oxel-distrib: %s\n", e->GetErrorText().GetString());
            e->Delete();
            m_nExitCode = 1;
        }
        return FALSE;
    }
};

CDistribApp theApp;

}  // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--dsn" && hasValue)
            g_options.dataSource = argv[++i];
        else if (arg == "--user" && hasValue)
            g_options.user = argv[++i];
        else if (arg == "--runner-id" && hasValue)
            g_options.runnerId = argv[++i];
        else if (arg == "--lease-seconds" && hasValue)
            g_options.leaseSeconds = std::atoi(argv[++i]);
        else if (arg == "--watchdog-seconds" && hasValue)
            g_options.watchdogSeconds = std::atoi(argv[++i]);
        else if (arg == "--drain")
            g_options.drain = true;
        else if (arg == "--serve")
            g_options.serve = true;
        else
            return Usage(("unknown argument " + arg).c_str());
    }
    if (!PlainToken(g_options.dataSource) || !PlainToken(g_options.user))
        return Usage("a data source and a user (single words) are needed");
    if (g_options.drain == g_options.serve)
        return Usage("either --drain or --serve");
    if (g_options.leaseSeconds <= 0)
        return Usage("the lease is a number of seconds");
    if (g_options.watchdogSeconds <= 0)
        return Usage("the watchdog is a number of seconds");
    // No window is shown: the views print offscreen.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    char* qtArgs[] = {argv[0], nullptr};
    return AfxMain(1, qtArgs);
}
