// A call by dispatch id to an object of another process, against a plain Qt D-Bus call with
// the same arguments (a 32-bit and a 16-bit integer, a 32-bit result), in one run; prints
// the ratio of their times. The program starts a copy of itself as the server, on the
// session bus (its own one, through dbus-run-session, when none is set).
#include "afxdisp.h"

#include "OwnSessionBus.h"
#include "RatioReporter.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QProcess>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

// {5A1C2E3F-4B5D-4E6F-8A9B-0C1D2E3F4A5B}
constexpr GUID CLSID_BenchAdder = {0x5A1C2E3F, 0x4B5D, 0x4E6F, {0x8A, 0x9B, 0x0C, 0x1D, 0x2E, 0x3F, 0x4A, 0x5B}};
// Serves as bus name here and, spelled out again, as the interface name in the call. PlainAdder
// looks at neither interface nor method name.
const char* const kPlainService = "org.oxel.bench.Plain";

class CAdder : public CCmdTarget {
public:
    // Without this the object has no IDispatch for Serve to register.
    CAdder() { EnableAutomation(); }

protected:
    long Add(long a, short b) { return a + b; }
    DECLARE_DISPATCH_MAP()
};

// The client calls by number: Add is the first entry and so has dispatch id 1. An entry put before
// it would shift that id. The parameter types must match both Add's signature and the list given
// to InvokeHelper.
BEGIN_DISPATCH_MAP(CAdder, CCmdTarget)
    DISP_FUNCTION(CAdder, "Add", Add, VT_I4, VTS_I4 VTS_I2)
END_DISPATCH_MAP()

// The same job as a plain Qt D-Bus object.
class PlainAdder : public QDBusVirtualObject {
public:
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        // A missing argument reads as 0. Returning true tells Qt the message was handled;
        // otherwise Qt would answer with an error of its own.
        const QList<QVariant> args = message.arguments();
        int sum = args.value(0).toInt() + args.value(1).toInt();
        connection.send(message.createReply(QList<QVariant>{sum}));
        return true;
    }
    QString introspect(const QString&) const override { return QString(); }
};

int Serve()
{
    AfxOleInit();
    auto* adder = new CAdder;
    DWORD cookie = 0;
    // The strong registration holds a reference of its own, so the InternalRelease below gives up
    // the one from new and leaves the object alive.
    if (FAILED(RegisterActiveObject(adder->GetIDispatch(FALSE), CLSID_BenchAdder, ACTIVEOBJECT_STRONG, &cookie)))
        return 1;
    adder->InternalRelease();
    QDBusConnection conn = QDBusConnection::sessionBus();
    auto* plain = new PlainAdder;
    // The object is in place before the name appears on the bus, so a caller that finds the name
    // also finds the object.
    if (!conn.registerVirtualObject(QStringLiteral("/plain"), plain) || !conn.registerService(kPlainService))
        return 1;
    // Printed only after both registrations, as the parent waits for this line. Standard output is
    // a pipe here and buffered, hence the flush.
    std::printf("ready\n");
    std::fflush(stdout);
    // Ends when the benchmark closes its input.
    std::thread([] {
        char c;
        while (read(0, &c, 1) > 0) {
        }
        // Leaves at once from this thread, without running destructors while the main thread is
        // still in its event loop.
        std::_Exit(0);
    }).detach();
    return QCoreApplication::exec();
}

// Attached in main before the benchmarks run and released after them, so connecting is not timed.
COleDispatchDriver g_adder;

void DispatchCallAcrossTheBus(benchmark::State& state)
{
    long sum = 0;
    for (auto _ : state) {
        g_adder.InvokeHelper(1, DISPATCH_METHOD, VT_I4, &sum, VTS_I4 VTS_I2, 40L, static_cast<short>(2));
        benchmark::DoNotOptimize(sum);
    }
    // Each call overwrites sum, so this checks the last one: 40 + 2.
    if (sum != 42)
        state.SkipWithError("wrong sum");
}
// Most of a call is spent waiting for the other process, which CPU time would not show. This also
// adds "/real_time" to the name main looks up.
BENCHMARK(DispatchCallAcrossTheBus)->UseRealTime();

void PlainQtDBusCall(benchmark::State& state)
{
    QDBusConnection conn = QDBusConnection::sessionBus();
    int sum = 0;
    for (auto _ : state) {
        QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(kPlainService), QStringLiteral("/plain"),
                                                           QStringLiteral("org.oxel.bench.Plain"), QStringLiteral("Add"));
        // The cast keeps the second argument a 16-bit integer on the bus, as in the dispatch call.
        call << 40 << static_cast<qint16>(2);
        // Blocks for up to 30 seconds. An error or timeout yields no number, so sum becomes 0 and
        // the check below fails.
        QDBusMessage reply = conn.call(call, QDBus::Block, 30000);
        sum = reply.arguments().value(0).toInt();
        benchmark::DoNotOptimize(sum);
    }
    if (sum != 42)
        state.SkipWithError("wrong sum");
}
BENCHMARK(PlainQtDBusCall)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    if (!RunOnOwnSessionBus(argc, argv))
        return 1;
    QCoreApplication app(argc, argv);
    if (argc > 1 && std::string(argv[1]) == "--serve")
        return Serve();

    QProcess server;
    server.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--serve")});
    // If a registration fails, the server exits without its line and this test stops the program.
    if (!server.waitForStarted(5000) || !server.waitForReadyRead(10000) || !server.readLine().startsWith("ready")) {
        std::fprintf(stderr, "the server did not start\n");
        return 1;
    }
    AfxOleInit();
    IUnknown* punk = nullptr;
    if (FAILED(GetActiveObject(CLSID_BenchAdder, nullptr, &punk)))
        return 1;
    LPDISPATCH pDispatch = nullptr;
    // QueryInterface adds a reference, so the first pointer can be released; g_adder takes over
    // the second until ReleaseDispatch.
    punk->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&pDispatch));
    punk->Release();
    g_adder.AttachDispatch(pDispatch);

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    g_adder.ReleaseDispatch();
    double dispatch = reporter.times["DispatchCallAcrossTheBus/real_time"];
    double plain = reporter.times["PlainQtDBusCall/real_time"];
    if (dispatch > 0 && plain > 0)
        std::printf("ratio dispatch call / plain Qt D-Bus call: %.2f\n", dispatch / plain);
    // Ends the server: its read returns 0 and the process exits.
    server.closeWriteChannel();
    server.waitForFinished(5000);
    return 0;
}
