// oxel-batch: the batch host of planogram maintenance. It starts the program's libraries
// without a window (offscreen, a main frame never shown), connects to the data source as the
// database user (the password comes from the database's own sources, never from the command
// line) and runs maintenance jobs that the Maintenance Manager's wizard saved for later
// (requests of code 511 in status 3) through the entry plancore exports by its plain name:
//
//     oxel-batch --dsn NAME --user NAME (--drain | --serve [--while-pid PID] | REQUEST...)
//
// REQUEST... runs the requests given, in order; --drain runs every queued request and ends;
// --serve asks for queued requests every 5 s until it is told to stop (SIGTERM, SIGINT) or the
// process --while-pid names (the planner's program) has ended. It writes "ran N" for each
// request it ran. Two hosts on one database never run one request twice: each takes the
// request's lock on the server first. Nobody sees its windows: a message box is answered at
// once and its text written to the error output.
#include "UnwatchedApp.h"

#include "LorvantiDb.h"

#include "afxdb.h"
#include "window/MessageBox.h"
#include "window/WinApp.h"

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <signal.h>
#include <string>
#include <thread>
#include <vector>

namespace {

const int kBatchPollSeconds = 5;
// The server lock space of maintenance requests (the first key of the two-key advisory lock).
const int kMaintenanceLockSpace = 511;

struct BatchOptions {
    std::string dataSource;
    std::string user;
    std::vector<long> requests;
    long whilePid = 0;
    bool drain = false;
    bool serve = false;
};

BatchOptions g_batch;
volatile std::sig_atomic_t g_batchStop = 0;

void OnBatchStop(int) { g_batchStop = 1; }

int BatchUsage(const char* problem)
{
    std::fprintf(stderr,
                 "oxel-batch: %s\nusage: oxel-batch --dsn NAME --user NAME (--drain | --serve [--while-pid PID] | "
                 "REQUEST...)\n",
                 problem);
    return 2;
}

bool SingleWord(const std::string& text)
{
    return !text.empty() && text.find_first_of(" ;={}\t\n") == std::string::npos;
}

using RunBatch = void (*)(std::int32_t);

// The first column of the statement's first row; empty when it gives none.
CString FirstValue(CLorvantiDb& db, const CString& sql)
{
    CRecordset rows(&db);
    rows.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
    CString value;
    if (!rows.IsEOF())
        rows.GetFieldValue(static_cast<short>(0), value);
    rows.Close();
    return value;
}

// The maintenance requests queued for the batch host, oldest first.
std::vector<long> QueuedRequests(CLorvantiDb& db)
{
    std::vector<long> ids;
    CRecordset rows(&db);
    rows.Open(CRecordset::forwardOnly,
              "SELECT request_id FROM tsydata.request WHERE code = 511 AND status = 3 ORDER BY request_id",
              CRecordset::readOnly);
    for (; !rows.IsEOF(); rows.MoveNext()) {
        CString id;
        rows.GetFieldValue(static_cast<short>(0), id);
        ids.push_back(std::atol(id));
    }
    rows.Close();
    return ids;
}

bool StillWatched()
{
    return g_batchStop == 0 && (g_batch.whilePid <= 0 || ::kill(static_cast<pid_t>(g_batch.whilePid), 0) == 0);
}

class CBatchHostApp : public CUnwatchedApp {
public:
    BOOL InitInstance() override
    {
        AfxSetMessageBoxHook([](const AFX_MSGBOX_REQUEST& box) {
            std::fprintf(stderr, "oxel-batch: %s\n", box.text.GetString());
            return IDOK;
        });
        if (!StartWithoutWindow("oxel-batch", g_batch.dataSource, g_batch.user))
            return FALSE;
        m_run = reinterpret_cast<RunBatch>(dlsym(RTLD_DEFAULT, "RunBatchMaintenance"));
        if (!m_run) {
            std::fprintf(stderr, "oxel-batch: RunBatchMaintenance is not exported\n");
            return FALSE;
        }
        std::signal(SIGTERM, OnBatchStop);
        std::signal(SIGINT, OnBatchStop);
        try {
            if (!g_batch.requests.empty()) {
                for (long id : g_batch.requests)
                    Run(id);
            } else {
                do {
                    for (long id : QueuedRequests(*GetLorvantiDb())) {
                        if (!StillWatched())
                            break;
                        Run(id);
                    }
                    if (g_batch.drain)
                        break;
                    for (int tick = 0; tick < kBatchPollSeconds * 10 && StillWatched(); ++tick)
                        std::this_thread::sleep_for(std::chrono::milliseconds(100));
                } while (StillWatched());
            }
            m_nExitCode = 0;
        } catch (CException* e) {
            std::fprintf(stderr, "oxel-batch: %s\n", e->GetErrorText().GetString());
            e->Delete();
            m_nExitCode = 1;
        }
        return FALSE;
    }

private:
    // Runs one request under its server lock; a request another host holds is left to it.
    void Run(long id)
    {
        CLorvantiDb& db = *GetLorvantiDb();
        CString lock;
        lock.Format("SELECT pg_try_advisory_lock(%d, %ld)", kMaintenanceLockSpace, id);
        const CString taken = FirstValue(db, lock);
        if (taken != "1" && taken.CompareNoCase("t") != 0 && taken.CompareNoCase("true") != 0)
            return;
        m_run(static_cast<std::int32_t>(id));
        CString unlock;
        unlock.Format("SELECT pg_advisory_unlock(%d, %ld)", kMaintenanceLockSpace, id);
        FirstValue(db, unlock);
        std::printf("ran %ld\n", id);
        std::fflush(stdout);
    }

    RunBatch m_run = nullptr;
};

CBatchHostApp theBatchHostApp;

}  // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--dsn" && hasValue)
            g_batch.dataSource = argv[++i];
        else if (arg == "--user" && hasValue)
            g_batch.user = argv[++i];
        else if (arg == "--while-pid" && hasValue)
            g_batch.whilePid = std::atol(argv[++i]);
        else if (arg == "--drain")
            g_batch.drain = true;
        else if (arg == "--serve")
            g_batch.serve = true;
        else if (!arg.empty() && arg.find_first_not_of("0123456789") == std::string::npos)
            g_batch.requests.push_back(std::atol(arg.c_str()));
        else
            return BatchUsage(("unknown argument " + arg).c_str());
    }
    if (!SingleWord(g_batch.dataSource) || !SingleWord(g_batch.user))
        return BatchUsage("a data source and a user (single words) are needed");
    if (static_cast<int>(g_batch.drain) + static_cast<int>(g_batch.serve) + static_cast<int>(!g_batch.requests.empty()) != 1)
        return BatchUsage("either --drain, --serve or the requests to run");
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    char* qtArgs[] = {argv[0], nullptr};
    return AfxMain(1, qtArgs);
}
