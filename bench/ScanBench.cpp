// Scanning into a layout: 1,000 UPCs of the cereal planogram's products, each code five times
// in a row (200 products placed, 800 facings added), written through a pseudo-terminal pair
// whose slave the settings map to COM1, read by the layout view's scan manager with the view
// open (GDI, the shell's application on the sample data set, a database of the test server
// that scripts/pg-test-server starts), in ten runs of 100 codes, each run from its own
// insertion point, the application's message loop turning as the program's does; timed from
// the first byte written to the last code placed and the view painted. Against a plain loop: the same bytes through a second pair, read back a byte at a
// time on a raw terminal, each new code looked up by one prepared statement (its product and
// the size of one facing), and the same add and facings requests applied to the document
// under the same command and unit, with no view to tell. One delete request, not timed, takes
// the products back after each turn. The two are timed in turns; the medians and their ratio
// are printed.
#include "AisleRun.h"
#include "InTurns.h"
#include "PlanWindowBench.h"

#include "layoutdlgs/ScanMgr.h"
#include "managers/IEGridWnd.h"

#include "CommandHistory.h"
#include "LorvantiDb.h"
#include "Request.h"
#include "SQLOperator.h"

#include "ScannerPty.h"
#include "TestEnvironment.h"
#include "WindowPictures.h"

#include "afxdb.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace {

const int kCodes = 1000;
const int kRepeats = 5;
const int kRuns = 10;
const int kPerRun = kCodes / kRuns;

double g_view = 0, g_plain = 0;

double Ms(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

WORD ProductField(int app, DWORD entity = ENTITY_LOCATION)
{
    return CFieldIdConv::AppField2MapField(static_cast<WORD>(app), HL_PRODUCT, entity);
}

class ScanViews : public aislerun::Views {
public:
    // The sample data set alone: the benchmark scans into one of its planograms.
    static void MakeDatabase() { s_sample = MakeSampleDatabase(); }
    // The record grid's window class and the operators' names, as the application's start-up
    // has them.
    void Start()
    {
        aislerun::Views::Start();
        CIEGridWnd::RegisterClass();
        if (CSQLOperator::GetName("=").IsEmpty()) {
            CSQLOperator::Initialize();
            m_bOperators = true;
        }
    }
    void Stop()
    {
        if (m_bOperators)
            CSQLOperator::Terminate();
        aislerun::Views::Stop();
    }
    CLayout* OpenCereal()
    {
        CLayout* pLayout = OpenPlanogramAnswering(layouttest::kCereal, IDYES);
        if (pLayout) {
            m_pMain->MDIMaximize(pLayout->GetParentFrame());
            pLayout->UpdateWindow();
            testsupport::ProcessPendingEvents();
        }
        return pLayout;
    }
    CRivletApp* App() { return m_app.get(); }
    // The products below the root.
    static std::set<const CCubeCell*> ProductsBelow(const CCubeCell* pRoot)
    {
        std::vector<const CCubeCell*> products;
        CollectProducts(pRoot, products);
        return {products.begin(), products.end()};
    }

private:
    bool m_bOperators = false;
};

// The products added since `before`, taken out by one request; the history cleared.
void RemoveAddedSince(CCubeDoc& doc, CCubeCell* pRoot, const std::set<const CCubeCell*>& before)
{
    const std::set<const CCubeCell*> now = ScanViews::ProductsBelow(pRoot);
    std::vector<const CCubeCell*> added;
    for (const CCubeCell* pCell : now)
        if (!before.count(pCell))
            added.push_back(pCell);
    aislerun::RemoveAdded(doc, pRoot, added);
}

// The run's insertion point: a run per shelf height.
void RunStart(int run, float& x, float& y)
{
    x = 0.02f;
    y = 0.05f + 0.12f * static_cast<float>(run % 8);
}

// The application's message loop, as its Run turns it (idle work while the queue is empty,
// then the messages), until done holds or the time-out passes; a thread timer wakes the wait.
bool RunMessageLoopUntil(const std::function<bool()>& done, int timeoutMs)
{
    CWinThread* pThread = AfxGetApp();
    const auto start = std::chrono::steady_clock::now();
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 200, nullptr);
    LONG idleCount = 0;
    bool idle = true;
    MSG msg;
    while (!done()) {
        if (Ms(start) > timeoutMs) {
            ::KillTimer(nullptr, timer);
            return false;
        }
        while (idle && !::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE))
            if (!pThread->OnIdle(idleCount++))
                idle = false;
        pThread->PumpMessage();
        if (pThread->IsIdleMessage(&pThread->m_msgCur)) {
            idle = true;
            idleCount = 0;
        }
    }
    ::KillTimer(nullptr, timer);
    return true;
}

// Writes the bytes to the scanner's pair on a thread of its own, as a scanner sends them while
// the program reads.
std::thread WriteOnThread(const testsupport::ScannerPty& pty, const std::string& bytes)
{
    return std::thread([&pty, bytes] { pty.Send(bytes); });
}

// What the plain loop's lookup gives for a code: the product and the size of one facing.
struct Found {
    long id = 0;
    double width = 0, height = 0, depth = 0;
};

// The plain loop's lookup: one prepared statement, the code bound as a parameter.
class PlainLookup {
public:
    explicit PlainLookup(CLorvantiDb* pDb)
    {
        SQLAllocHandle(SQL_HANDLE_STMT, pDb->m_hdbc, &m_stmt);
        SQLCHAR sql[] = "SELECT lv10mast_id, width, height, depth FROM tsydata.lv10mast WHERE upc = ?";
        SQLPrepare(m_stmt, sql, SQL_NTS);
        SQLBindParameter(m_stmt, 1, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, sizeof m_code, 0, m_code, sizeof m_code,
                         &m_length);
    }
    ~PlainLookup() { SQLFreeHandle(SQL_HANDLE_STMT, m_stmt); }
    PlainLookup(const PlainLookup&) = delete;
    PlainLookup& operator=(const PlainLookup&) = delete;
    Found Find(const std::string& code)
    {
        std::strncpy(m_code, code.c_str(), sizeof m_code - 1);
        m_length = SQL_NTS;
        Found found;
        if (SQL_SUCCEEDED(SQLExecute(m_stmt)) && SQL_SUCCEEDED(SQLFetch(m_stmt))) {
            SQLLEN indicator = 0;
            SQLINTEGER id = 0;
            SQLGetData(m_stmt, 1, SQL_C_SLONG, &id, 0, &indicator);
            found.id = id;
            SQLGetData(m_stmt, 2, SQL_C_DOUBLE, &found.width, 0, &indicator);
            SQLGetData(m_stmt, 3, SQL_C_DOUBLE, &found.height, 0, &indicator);
            SQLGetData(m_stmt, 4, SQL_C_DOUBLE, &found.depth, 0, &indicator);
        }
        SQLCloseCursor(m_stmt);
        return found;
    }

private:
    SQLHSTMT m_stmt = SQL_NULL_HSTMT;
    char m_code[32] = {};
    SQLLEN m_length = SQL_NTS;
};

void SetNumber(CRequest& request, int item, int app, double number)
{
    CDV value(DV_FLOAT);
    value.SetNum(static_cast<float>(number));
    request.SetNewValue(item, ProductField(app), &value);
}

void SetCount(CRequest& request, int item, int app, long count)
{
    CDV value(DV_LONG);
    value.SetNum(count);
    request.SetNewValue(item, ProductField(app), &value);
}

// The request applied as the scan manager's item editor applies it.
void ApplyAsItemEdit(CCubeDoc& doc, CRequest& request)
{
    auto* pCommand = new CUserCommand("Item Edit", &doc);
    doc.RequestApply(request, new CUnitCommandItem("Field Change", pCommand));
    if (!pCommand->IsInHistory())
        delete pCommand;
}

void Scan(benchmark::State& state, ScanViews& views)
{
    using Clock = std::chrono::steady_clock;
    CLayout* pLayout = views.OpenCereal();
    if (!pLayout) {
        state.SkipWithError("the planogram did not open");
        return;
    }
    CCubeDoc* pDoc = views.Document();
    CCubeCell* pRoot = pLayout->GetRootCell();
    const std::set<const CCubeCell*> before = ScanViews::ProductsBelow(pRoot);
    // The codes: the planogram's products, each five times in a row; their masters are the
    // plain loop's templates, as the lookup's master cells are the scan manager's.
    std::map<long, const CCubeCell*> masters;
    std::vector<std::string> upcs;
    for (const CCubeCell* pCell : before) {
        const CCubeCell* pMaster = pCell->GetSingleLink(ENTITY_MASTER);
        const std::string code = pCell->GetStringValue(438).GetString();
        if (!pMaster || code.empty() || !masters.emplace(pCell->GetLongValue(3), pMaster).second)
            continue;
        upcs.push_back(code);
    }
    if (upcs.size() < 2) {
        state.SkipWithError("the planogram has too few products");
        return;
    }
    std::vector<std::string> runBytes(kRuns);
    for (int i = 0; i < kCodes; ++i)
        runBytes[static_cast<size_t>(i / kPerRun)] += upcs[static_cast<size_t>(i / kRepeats) % upcs.size()] + "\r";

    CScanSettings& settings = views.App()->GetScanSettings();
    settings = CScanSettings();
    settings.m_nComPort = 1;
    settings.m_bAddNew = 0;
    settings.m_bPlaceFirstFound = 1;
    PlainLookup lookup(views.App()->GetLorvantiDb());
    std::vector<double> viewTimes, plainTimes;
    aislerun::Placeholder placeholder;
    pDoc->AddView(&placeholder);
    bool viewFirst = true;
    for (auto _ : state) {
        const auto viewTurn = [&] {
            testsupport::ScannerPty pty("COM1");
            auto* pScan = dynamic_cast<CScanMgr*>(pLayout->NewScanMgr());
            float x = 0, y = 0;
            RunStart(0, x, y);
            if (pScan)
                pScan->ToggleScanMode(pRoot, x, y, 0.0f);
            if (!pScan || !pScan->IsScanModeOn()) {
                state.SkipWithError("scanning did not start");
                return;
            }
            double total = 0;
            for (int run = 0; run < kRuns; ++run) {
                RunStart(run, x, y);
                pScan->SetInsertionPoint(x, y, 0.0f);
                const int target = pScan->GetProcessedCount() + kPerRun;
                const auto begin = Clock::now();
                std::thread writer = WriteOnThread(pty, runBytes[static_cast<size_t>(run)]);
                const bool done =
                    RunMessageLoopUntil([&] { return pScan->GetProcessedCount() >= target; }, 120000);
                pLayout->UpdateWindow();
                total += Ms(begin);
                writer.join();
                if (!done)
                    state.SkipWithError("the codes were not all processed");
            }
            viewTimes.push_back(total);
            pScan->TerminateScanMode(0);
            if (ScanViews::ProductsBelow(pRoot).size() != before.size() + size_t(kCodes / kRepeats))
                state.SkipWithError("the view did not place a product per new code");
            RemoveAddedSince(*pDoc, pRoot, before);
            testsupport::ProcessPendingEvents();
        };
        const auto plainTurn = [&] {
            testsupport::ScannerPty pty("COM1");
            const int slave = ::open(pty.Device().c_str(), O_RDWR | O_NOCTTY);
            termios raw;
            ::tcgetattr(slave, &raw);
            ::cfmakeraw(&raw);
            ::tcsetattr(slave, TCSANOW, &raw);
            pDoc->RemoveView(pLayout);
            double total = 0;
            for (int run = 0; run < kRuns; ++run) {
                float x = 0, y = 0;
                RunStart(run, x, y);
                const auto begin = Clock::now();
                std::thread writer = WriteOnThread(pty, runBytes[static_cast<size_t>(run)]);
                std::string code, last;
                const CCubeCell* pPlaced = nullptr;
                Found found;
                int facings = 0;
                for (int taken = 0; taken < kPerRun;) {
                    char c = 0;
                    if (::read(slave, &c, 1) != 1)
                        break;
                    if (c != '\r') {
                        code += c;
                        continue;
                    }
                    ++taken;
                    CRequest request(pDoc);
                    request.SetRootContainer(pRoot);
                    if (code == last && pPlaced) {
                        const int item = request.AppendChangeItem(pPlaced);
                        SetCount(request, item, 403, ++facings);
                        SetNumber(request, item, 17, found.width * facings);
                        ApplyAsItemEdit(*pDoc, request);
                    } else {
                        found = lookup.Find(code);
                        const auto master = masters.find(found.id);
                        if (master == masters.end()) {
                            state.SkipWithError("a plain lookup found nothing");
                            break;
                        }
                        if (pPlaced)
                            x += pPlaced->GetFloatValue(17);
                        const int item = request.AppendAddItem(HL_PRODUCT, ENTITY_LOCATION, master->second, 0);
                        facings = 1;
                        SetNumber(request, item, 14, x);
                        SetNumber(request, item, 15, y);
                        SetNumber(request, item, 16, 0);
                        SetCount(request, item, 403, facings);
                        SetNumber(request, item, 18, found.height);
                        SetNumber(request, item, 19, found.depth);
                        SetNumber(request, item, 17, found.width);
                        const CCubeCell* pNew = request.GetNewCell(item);
                        ApplyAsItemEdit(*pDoc, request);
                        pPlaced = pNew;
                    }
                    last = code;
                    code.clear();
                }
                total += Ms(begin);
                writer.join();
            }
            plainTimes.push_back(total);
            ::close(slave);
            if (ScanViews::ProductsBelow(pRoot).size() != before.size() + size_t(kCodes / kRepeats))
                state.SkipWithError("the plain loop did not place a product per new code");
            RemoveAddedSince(*pDoc, pRoot, before);
            pDoc->AddView(pLayout);
        };
        TakeTurns(viewFirst, viewTurn, plainTurn);
    }
    pDoc->RemoveView(&placeholder);
    CountMedians(state, "view", viewTimes, plainTimes, g_view, g_plain);
    views.CloseView(*pLayout);
}

}  // namespace

int main(int argc, char** argv)
{
    return RunPlanWindowBench<ScanViews>(argc, argv, "scan 1,000 UPCs into the cereal planogram", Scan, "scan ms",
                                         "1,000 codes, 200 products placed, GDI view", g_view, g_plain, 6);
}
