// The ids of a level's table of 100,000 rows read by another process from the application's
// automation document (GetIDs, one call across the session bus that returns the id array),
// against a plain recordset read of the same statement on a connection of the reader's own,
// in one run; prints the ratio of their times. The program fills a database of its own on the
// test server and starts a copy of itself as the application, on a session bus of the run's
// own when none is set.
#include "shell/RivletApp.h"
#include "shell/TSXDocument.h"

#include "AppOptions.h"
#include "LorvantiDb.h"

#include "OwnSessionBus.h"
#include "RatioReporter.h"

#include "PgTestDatabase.h"
#include "SchemaDatabase.h"
#include "TestEnvironment.h"

#include "afxdb.h"
#include "afxdisp.h"

#include <QApplication>
#include <QProcess>
#include <QSocketNotifier>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

const long kRows = 100000;
const char* const kDataSource = "oxel_bench_ids";

// The application on the database's data source, serving the document until its input closes.
int Serve()
{
    const testsupport::PgServer server = testsupport::PgServer::FromEnvironment();
    CLorvantiDb::SetLogon(kDataSource, server.user.c_str(), server.password.c_str());
    CoInitialize(nullptr);
    CRivletApp app;
    if (!app.GetLorvantiDb())
        return 1;
    CAppOptions::SetUser(1);
    COleObjectFactory::UpdateRegistryAll(TRUE);
    if (!CTSXDocument::factory.Register())
        return 1;
    std::printf("ready\n");
    std::fflush(stdout);
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[64];
        if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0)
            QApplication::quit();
    });
    QApplication::exec();
    CTSXDocument::factory.Revoke();
    return 0;
}

COleDispatchDriver g_document;
std::unique_ptr<CLorvantiDb> g_db;

void GetIDsAcrossTheBus(benchmark::State& state)
{
    static const BYTE params[] = VTS_I2 VTS_I2 VTS_PVARIANT;
    LONG count = 0;
    for (auto _ : state) {
        COleVariant list;
        SCODE result = -1;
        g_document.InvokeHelper(3, DISPATCH_METHOD, VT_ERROR, &result, params, static_cast<short>(10),
                                static_cast<short>(1), &list);
        LONG upper = -1;
        if (result == 0 && list.vt == (VT_ARRAY | VT_I4))
            SafeArrayGetUBound(list.parray, 1, &upper);
        count = upper + 1;
        benchmark::DoNotOptimize(count);
    }
    if (count != kRows)
        state.SkipWithError("wrong number of ids");
}
BENCHMARK(GetIDsAcrossTheBus)->UseRealTime()->Unit(benchmark::kMillisecond);

// The same statement on a plain recordset, each id read as text and converted, into a list.
void PlainRecordsetRead(benchmark::State& state)
{
    long count = 0;
    for (auto _ : state) {
        std::vector<long> ids;
        CRecordset rows(g_db.get());
        rows.Open(CRecordset::forwardOnly, "select lv10mast_id from tsydata.lv10mast", CRecordset::none);
        for (; !rows.IsEOF(); rows.MoveNext()) {
            CString text;
            rows.GetFieldValue(static_cast<short>(0), text);
            ids.push_back(std::atol(text));
        }
        rows.Close();
        count = static_cast<long>(ids.size());
        benchmark::DoNotOptimize(ids);
    }
    if (count != kRows)
        state.SkipWithError("wrong number of ids");
}
BENCHMARK(PlainRecordsetRead)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (!RunOnOwnSessionBus(argc, argv))
        return 1;
    const bool serving = argc > 1 && std::string(argv[1]) == "--serve";
    // The run's own registry, data source file and offscreen windows; the application
    // inherits them.
    if (!serving)
        testsupport::SetUpProcessEnvironment();
    QApplication qt(argc, argv);
    if (serving)
        return Serve();

    testsupport::PgTestDatabase database(testsupport::PgServer::FromEnvironment(), testsupport::SchemaTemplate());
    database.Execute("INSERT INTO tsydata.lv10mast (lv10mast_id, name) SELECT i, 'Product ' || i FROM "
                     "generate_series(1, " + std::to_string(kRows) + ") AS i");
    database.DataSourceName(kDataSource);
    g_db = std::make_unique<CLorvantiDb>();
    g_db->OpenEx(database.ConnectString().c_str(), CDatabase::noOdbcDialog);

    QProcess server;
    server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    server.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--serve")});
    if (!server.waitForStarted(5000) || !server.waitForReadyRead(30000) || !server.readLine().startsWith("ready")) {
        std::fprintf(stderr, "the application did not start\n");
        return 1;
    }
    AfxOleInit();
    COleException error;
    if (!g_document.CreateDispatch("Tessary.Document", &error)) {
        std::fprintf(stderr, "no document: %ld\n", static_cast<long>(error.m_sc));
        return 1;
    }

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    g_document.ReleaseDispatch();
    const double bus = reporter.times["GetIDsAcrossTheBus/real_time"];
    const double plain = reporter.times["PlainRecordsetRead/real_time"];
    if (bus > 0 && plain > 0)
        std::printf("ratio GetIDs across the bus / plain recordset read: %.2f\n", bus / plain);
    server.closeWriteChannel();
    server.waitForFinished(10000);
    g_db.reset();
    return 0;
}
