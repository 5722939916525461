/*
 * Carries COM automation calls between processes of one user over the D-Bus session bus. On the
 * calling side a BusProxy stands for a foreign object and turns IDispatch calls into blocking bus
 * calls; on the serving side OleBus receives them below one root path, finds the exported object
 * and calls its IDispatch. ToWire and FromWire translate VARIANTs both ways. Exporting an object
 * counts one reference for the receiving peer, given back when its proxy is released or when the
 * peer leaves the bus. The functions at the end claim bus names and fetch a first object from
 * another process.
 */
#include "BusTransport.h"

#include "DualInterface.h"

#include "ComRuntime.h"
#include "OleException.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QHash>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <climits>
#include <map>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace oleimpl {

// One automation value: its VARTYPE and the value as the D-Bus type that fits it
// (n, i, d, b, s; (so) for an object, (iai) for an array of VT_I4, (iad) for an array of
// VT_R8, (qv) inside a by-reference variant, y for an empty one).
struct WireValue {
    // The tag travels beside the value because the D-Bus type alone does not tell them apart:
    // VT_I4 and VT_ERROR both travel as i, VT_DISPATCH and VT_UNKNOWN both as (so).
    quint16 vt = VT_EMPTY;
    QDBusVariant value;
};
// Names an object by its owner's unique bus name and its path there. A null pointer travels as an
// empty service with the path "/", because D-Bus allows no empty object path.
struct WireObject {
    QString service;
    QDBusObjectPath path;
};
// The lower bound goes along, so an array indexed from 1 is indexed from 1 again on the other
// side.
struct WireArray {
    qint32 lbound = 0;
    QList<qint32> items;
};
struct WireRealArray {
    qint32 lbound = 0;
    QList<double> items;
};
// The parts of an EXCEPINFO that can leave the process. The order of the fields gives the
// signature (qisssu) that appears in kInvokeOut and kErrorOut.
struct WireExcep {
    quint16 wCode = 0;
    qint32 scode = 0;
    QString source;
    QString description;
    QString helpFile;
    quint32 helpContext = 0;
};

}  // namespace oleimpl

// The macro specialises a global template, so these lines stand outside the namespace.
Q_DECLARE_METATYPE(oleimpl::WireValue)
Q_DECLARE_METATYPE(oleimpl::WireObject)
Q_DECLARE_METATYPE(oleimpl::WireArray)
Q_DECLARE_METATYPE(oleimpl::WireRealArray)
Q_DECLARE_METATYPE(oleimpl::WireExcep)

namespace oleimpl {

// Each pair of operators must write and read the same fields in the same order. That order is the
// type's D-Bus signature, here (qv), and the receiving side compares it with the literal
// signatures further down before it unpacks anything.
QDBusArgument& operator<<(QDBusArgument& arg, const WireValue& v)
{
    arg.beginStructure();
    arg << v.vt << v.value;
    arg.endStructure();
    return arg;
}
const QDBusArgument& operator>>(const QDBusArgument& arg, WireValue& v)
{
    arg.beginStructure();
    arg >> v.vt >> v.value;
    arg.endStructure();
    return arg;
}
QDBusArgument& operator<<(QDBusArgument& arg, const WireObject& v)
{
    arg.beginStructure();
    arg << v.service << v.path;
    arg.endStructure();
    return arg;
}
const QDBusArgument& operator>>(const QDBusArgument& arg, WireObject& v)
{
    arg.beginStructure();
    arg >> v.service >> v.path;
    arg.endStructure();
    return arg;
}
QDBusArgument& operator<<(QDBusArgument& arg, const WireArray& v)
{
    arg.beginStructure();
    arg << v.lbound << v.items;
    arg.endStructure();
    return arg;
}
const QDBusArgument& operator>>(const QDBusArgument& arg, WireArray& v)
{
    arg.beginStructure();
    arg >> v.lbound >> v.items;
    arg.endStructure();
    return arg;
}
QDBusArgument& operator<<(QDBusArgument& arg, const WireRealArray& v)
{
    arg.beginStructure();
    arg << v.lbound << v.items;
    arg.endStructure();
    return arg;
}
const QDBusArgument& operator>>(const QDBusArgument& arg, WireRealArray& v)
{
    arg.beginStructure();
    arg >> v.lbound >> v.items;
    arg.endStructure();
    return arg;
}
// A field added here changes the signature, and Call refuses every Invoke reply until kInvokeOut
// and kErrorOut are changed with it.
QDBusArgument& operator<<(QDBusArgument& arg, const WireExcep& v)
{
    arg.beginStructure();
    arg << v.wCode << v.scode << v.source << v.description << v.helpFile << v.helpContext;
    arg.endStructure();
    return arg;
}
const QDBusArgument& operator>>(const QDBusArgument& arg, WireExcep& v)
{
    arg.beginStructure();
    arg >> v.wCode >> v.scode >> v.source >> v.description >> v.helpFile >> v.helpContext;
    arg.endStructure();
    return arg;
}

const char* const kRunningPrefix = "org.oxel.ole.Running.";
const char* const kClassPrefix = "org.oxel.ole.Class.";
const char* const kLaunchPrefix = "org.oxel.ole.Launch.";

namespace {

const QString kInterface = QStringLiteral("org.oxel.ole.Dispatch");
const QString kRoot = QStringLiteral("/org/oxel/ole");
const QString kObjectPath = QStringLiteral("/org/oxel/ole/object/");
const QString kRunningPath = QStringLiteral("/org/oxel/ole/running/");
const QString kClassPath = QStringLiteral("/org/oxel/ole/class/");

// A length of -1 reads up to the terminating null; null text gives an empty string.
QString Utf16(const OLECHAR* text, int length = -1)
{
    return text ? QString::fromUtf16(text, length) : QString();
}

// The length comes from the BSTR itself, so embedded nulls survive the trip.
QString BstrText(BSTR bstr) { return bstr ? QString::fromUtf16(bstr, SysStringLen(bstr)) : QString(); }

// Passes the length explicitly for the same reason. The caller owns the BSTR; null means there was
// no memory for it.
BSTR ToBstr(const QString& text)
{
    return SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.utf16()), static_cast<UINT>(text.size()));
}

QString GuidText(REFGUID guid)
{
    // Room for 38 characters, braces and hyphens included, and the terminating null.
    TCHAR text[39];
    AfxGuidToText(guid, text);
    return QString::fromLatin1(text);
}

// The HRESULT a failed call stands for.
HRESULT ErrorResult(const QDBusMessage& reply)
{
    const QString name = reply.errorName();
    // The bus daemon's answer for a peer that went before it answered.
    if (name == QLatin1String("org.freedesktop.DBus.Error.NoReply") &&
        reply.errorMessage().contains(QLatin1String("disconnected"), Qt::CaseInsensitive))
        return RPC_E_DISCONNECTED;
    // NoReply has two meanings, so the narrower test above must come first: with "disconnected" in
    // its message the peer has gone, without it the peer was too slow and the call timed out.
    if (name == QLatin1String("org.freedesktop.DBus.Error.NoReply") ||
        name == QLatin1String("org.freedesktop.DBus.Error.Timeout") ||
        name == QLatin1String("org.freedesktop.DBus.Error.TimedOut"))
        return RPC_E_TIMEOUT;
    if (name == QLatin1String("org.freedesktop.DBus.Error.AccessDenied"))
        return E_ACCESSDENIED;
    if (name == QLatin1String("org.freedesktop.DBus.Error.InvalidArgs"))
        return E_INVALIDARG;
    // These all say that the object or its process cannot be reached any more. AcquireRunning
    // relies on the single code to report that nothing is running.
    if (name == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown") ||
        name == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner") ||
        name == QLatin1String("org.freedesktop.DBus.Error.UnknownObject") ||
        name == QLatin1String("org.freedesktop.DBus.Error.Disconnected"))
        return RPC_E_DISCONNECTED;
    // Errors not named above, such as UnknownMethod, end as a general server fault.
    return RPC_E_SERVERFAULT;
}

// What every message and reply of the interface carries, argument by argument.
const char* const kInvokeIn = "iqa(qv)ai";
// The reply of Invoke, read by index in BusProxy::Invoke: 0 the HRESULT, 1 the result, 2 one value
// for each argument, 3 the exception, 4 the index of the argument at fault.
const char* const kInvokeOut = "i(qv)a(qv)(qisssu)u";
const char* const kGetIDsIn = "as";
const char* const kGetIDsOut = "iai";
const char* const kQueryIn = "s";
const char* const kQueryOut = "i";
const char* const kReleaseIn = "u";
const char* const kAcquireIn = "";
const char* const kCreateIn = "s";
const char* const kObjectOut = "io";
// A failed automation call: its text, HRESULT, the argument at fault, the raised exception
// and, for GetIDsOfNames, the ids of the names that were known.
const char* const kErrorOut = "siu(qisssu)ai";
// By this prefix Call tells an automation error, which carries the arguments of kErrorOut, from an
// error of the bus itself.
const QString kErrorPrefix = QStringLiteral("org.oxel.ole.Error.");

// The D-Bus type of one received value (Qt gives basic types as themselves, containers as
// QDBusArgument).
QString ValueSignature(const QVariant& value)
{
    // A received structure such as (so) is still a QDBusArgument and reports its own signature; a
    // plain quint16 is looked up by its type and gives "q". An invalid value or an unregistered
    // type gives an empty string, which equals no expected type.
    const QMetaType type = value.metaType();
    if (type == QMetaType::fromType<QDBusArgument>())
        return qvariant_cast<QDBusArgument>(value).currentSignature();
    if (type == QMetaType::fromType<QDBusVariant>())
        return QStringLiteral("v");
    if (type == QMetaType::fromType<QDBusObjectPath>())
        return QStringLiteral("o");
    if (type == QMetaType::fromType<QDBusSignature>())
        return QStringLiteral("g");
    const char* signature = type.isValid() ? QDBusMetaType::typeToSignature(type) : nullptr;
    return signature ? QString::fromLatin1(signature) : QString();
}

// The argument of a method that does not have the type the method takes, or "" when all
// do: "Invoke takes (iqa(qv)ai): argument 3 is ai".
QString SignatureFault(const QString& method, const QDBusMessage& message, const char* expected)
{
    // Comparing the whole signature settles the normal case; the rest only finds words for the
    // first argument that differs.
    const QString wanted = QString::fromLatin1(expected);
    if (message.signature() == wanted)
        return QString();
    const QList<QVariant> args = message.arguments();
    QString text = QStringLiteral("%1 takes (%2)").arg(method, wanted);
    // The expected argument types one by one, to name the first that differs.
    QStringList types;
    // A type is complete when the brackets are closed and the character is not "a", which only
    // announces the element type. "iqa(qv)ai" splits into "i", "q", "a(qv)" and "ai": at the
    // closing bracket depth is 0 again, and start still points at the "a" before it.
    for (qsizetype i = 0, depth = 0, start = 0; i < wanted.size(); ++i) {
        const QChar c = wanted[i];
        if (c == u'(' || c == u'{')
            ++depth;
        else if (c == u')' || c == u'}')
            --depth;
        if (depth == 0 && c != u'a') {
            types << wanted.mid(start, i - start + 1);
            start = i + 1;
        }
    }
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString got = ValueSignature(args[i]);
        if (i >= types.size())
            return text + QStringLiteral(": argument %1 is one too many").arg(i + 1);
        if (got != types[i])
            return text + QStringLiteral(": argument %1 is %2, not %3").arg(i + 1).arg(got, types[i]);
    }
    // Reached when every argument given was right but too few came: after two good ones, argument
    // 3 is missing.
    return text + QStringLiteral(": argument %1 is missing").arg(args.size() + 1);
}

// The D-Bus type a value of a VARTYPE travels as; null for a type that does not travel.
const char* WireSignature(quint16 vt)
{
    // ToWire has to produce exactly the types listed here, or FromWire on the other side refuses
    // the value. A new VARTYPE therefore needs an entry here as well as a case in both methods.
    // VT_EMPTY and VT_NULL are absent because FromWire does not check their value.
    switch (vt) {
    case VT_I2: return "n";
    case VT_I4:
    case VT_ERROR: return "i";
    case VT_R8: return "d";
    case VT_BOOL: return "b";
    case VT_BSTR: return "s";
    case VT_DISPATCH:
    case VT_UNKNOWN: return "(so)";
    case VT_ARRAY | VT_I4: return "(iai)";
    case VT_ARRAY | VT_R8: return "(iad)";
    case VT_BYREF | VT_VARIANT: return "(qv)";
    default: return nullptr;
    }
}

// The name of a failed call's error and its text.
struct ErrorKind {
    HRESULT hr;
    const char* name;
};
// The names are for people reading bus traffic. The exact HRESULT travels as an argument of the
// error, so two codes may share a name, as the two ClassNotRegistered entries do.
const ErrorKind kErrorKinds[] = {
    {DISP_E_EXCEPTION, "Exception"},           {DISP_E_MEMBERNOTFOUND, "MemberNotFound"},
    {DISP_E_UNKNOWNNAME, "UnknownName"},       {DISP_E_TYPEMISMATCH, "TypeMismatch"},
    {DISP_E_BADPARAMCOUNT, "BadParamCount"},   {DISP_E_PARAMNOTFOUND, "ParamNotFound"},
    {DISP_E_PARAMNOTOPTIONAL, "ParamNotOptional"}, {DISP_E_NONAMEDARGS, "NoNamedArgs"},
    {DISP_E_BADVARTYPE, "BadVarType"},         {DISP_E_OVERFLOW, "Overflow"},
    {DISP_E_BADINDEX, "BadIndex"},             {E_NOINTERFACE, "NoInterface"},
    {REGDB_E_CLASSNOTREG, "ClassNotRegistered"}, {CO_E_OBJNOTREG, "ClassNotRegistered"},
    {MK_E_UNAVAILABLE, "Unavailable"},
    {E_OUTOFMEMORY, "OutOfMemory"},            {E_INVALIDARG, "InvalidArgument"},
    {E_ACCESSDENIED, "AccessDenied"},          {RPC_E_DISCONNECTED, "Disconnected"},
};
QString ErrorName(HRESULT hr)
{
    for (const ErrorKind& kind : kErrorKinds)
        if (kind.hr == hr)
            return kErrorPrefix + QLatin1String(kind.name);
    return kErrorPrefix + QStringLiteral("Failed");
}

class BusProxy;

// The process's one endpoint on the bus. It is the virtual object behind every path below kRoot,
// keeps the table of exported objects with the peers that hold them, and sends the outgoing calls
// of the proxies.
class OleBus : public QDBusVirtualObject {
public:
    static OleBus* Instance();

    QDBusConnection& Connection() { return m_conn; }
    const QString& Unique() const { return m_unique; }
    // The hooks that find a running object or create a new one for a peer. handleMessage tests
    // each before calling it, so either may be unset.
    LocalServices services;

    // Exports an object for a peer (one more reference of that peer); returns its path.
    QString Export(IDispatch* pDispatch, const QString& peer);
    // Calls a method of a peer's object; the reply's arguments on success.
    // A failed call gives its HRESULT; when the peer answered with an automation error, out
    // holds that error's arguments (kErrorOut).
    HRESULT Call(const QString& service, const QString& path, const QString& method, const QList<QVariant>& args,
                 const char* replySignature, QList<QVariant>& out);
    void SendRelease(const QString& service, const QString& path, quint32 count);

    HRESULT ToWire(const VARIANT& value, const QString& peer, WireValue& wire);
    // A value as it came from the sender; a value whose D-Bus type is not its VARTYPE's, or an
    // object that is not the sender's or this process's, is refused with the reason in why.
    HRESULT FromWire(const WireValue& wire, const QString& sender, VARIANT& value, QString* why = nullptr);

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;
    QString introspect(const QString& path) const override;

private:
    explicit OleBus(const QDBusConnection& conn);

    // An object that peers hold. The table owns a single COM reference however many the peers
    // have: with 2 references of one peer and 1 of another, total is 3 and the object was AddRef'd
    // once. total is the sum of refs, and the entry goes when it reaches 0.
    struct Exported {
        IDispatch* pDispatch = nullptr;
        QHash<QString, int> refs;
        int total = 0;
    };

    bool PeerAllowed(const QString& peer);
    void WatchPeer(const QString& peer);
    void PeerGone(const QString& peer);
    void DropRefs(quint64 id, const QString& peer, int count);
    IDispatch* LocalObject(const QString& path);
    void HandleInvoke(IDispatch* pDispatch, const QDBusMessage& message);
    void HandleGetIDsOfNames(IDispatch* pDispatch, const QDBusMessage& message);
    void HandleQueryInterface(IDispatch* pDispatch, const QDBusMessage& message);
    void ReplyObject(const QDBusMessage& message, HRESULT hr, IUnknown* punk);
    // Answers a failed call with the interface's own error: its name from the HRESULT, the text.
    void ReplyError(const QDBusMessage& message, HRESULT hr, const QString& text, UINT argErr = 0,
                    const WireExcep& excep = WireExcep(), const QList<int>& ids = QList<int>());
    // Answers a call whose arguments are not of the method's types.
    void ReplyInvalid(const QDBusMessage& message, const QString& text);
    // Answers a call that is not the method, or whose arguments are not of its types; true
    // when it did.
    bool Refused(const QDBusMessage& message, const char* method, const char* signature);

    QDBusConnection m_conn;
    QString m_unique;
    QDBusServiceWatcher* m_watcher = nullptr;
    // What PeerAllowed found for each unique name, refusals included, so the bus is asked once per
    // peer. PeerGone removes the entry.
    QHash<QString, bool> m_peers;
    std::map<quint64, Exported> m_exports;
    // The way back from an object to its id, so an object sent twice keeps one path and one entry.
    std::unordered_map<IDispatch*, quint64> m_byPointer;
    // Ids only count up and are not reused, so a path that a peer still keeps after its object
    // went cannot reach a different object.
    quint64 m_nextId = 1;
};

// The single endpoint, made by Instance() and kept from then on; null while there is none.
OleBus* g_bus = nullptr;
bool g_busTried = false;

// A reference to an object of another process.
class BusProxy final : public IDispatch {
public:
    BusProxy(QString service, QString path) : m_service(std::move(service)), m_path(std::move(path)) {}

    const QString& Service() const { return m_service; }
    const QString& Path() const { return m_path; }

    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        if (!ppv)
            return E_POINTER;
        *ppv = nullptr;
        // Answered here without a bus call, and always with the same pointer, so the proxy keeps
        // one identity.
        if (riid == IID_IUnknown || riid == IID_IDispatch) {
            *ppv = static_cast<IDispatch*>(this);
            AddRef();
            return S_OK;
        }
        // An interface the owner has confirmed once is answered without another trip. Refusals are
        // not remembered, so a refused interface is asked for again each time.
        if (KnownInterface(riid))
            return Answer(riid, ppv);
        OleBus* bus = OleBus::Instance();
        if (!bus)
            return RPC_E_DISCONNECTED;
        QList<QVariant> out;
        HRESULT hr = bus->Call(m_service, m_path, QStringLiteral("QueryInterface"), {GuidText(riid)}, kQueryOut, out);
        if (FAILED(hr))
            return hr;
        hr = out[0].toInt();
        if (FAILED(hr))
            return hr;
        m_interfaces.push_back(riid);
        return Answer(riid, ppv);
    }
    ULONG AddRef() override { return ++m_refs; }
    ULONG Release() override
    {
        ULONG refs = --m_refs;
        if (refs == 0) {
            // Uses g_bus and not Instance(), so a last release never tries to open the connection.
            // The count is 1 because each proxy stands for one reference that Export counted for
            // this process.
            if (OleBus* bus = g_bus)
                bus->SendRelease(m_service, m_path, 1);
            delete this;
        }
        return refs;
    }
    HRESULT GetTypeInfoCount(UINT* pctinfo) override
    {
        if (!pctinfo)
            return E_POINTER;
        *pctinfo = 0;
        return S_OK;
    }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo** ppTInfo) override
    {
        if (ppTInfo)
            *ppTInfo = nullptr;
        return E_NOTIMPL;
    }
    HRESULT GetIDsOfNames(REFIID, LPOLESTR* rgszNames, UINT cNames, LCID, DISPID* rgDispId) override
    {
        if (!rgszNames || !rgDispId)
            return E_POINTER;
        OleBus* bus = OleBus::Instance();
        if (!bus)
            return RPC_E_DISCONNECTED;
        QStringList names;
        for (UINT i = 0; i < cNames; ++i)
            names << Utf16(rgszNames[i]);
        QList<QVariant> out;
        HRESULT hr = bus->Call(m_service, m_path, QStringLiteral("GetIDsOfNames"), {names}, kGetIDsOut, out);
        // Filled before the first return after the call, so after a failed call the caller finds
        // DISPID_UNKNOWN in every place and not leftovers.
        for (UINT i = 0; i < cNames; ++i)
            rgDispId[i] = DISPID_UNKNOWN;
        // Five arguments mean that the object itself answered with an automation error. The ids
        // are then argument 4, while in a normal reply they are argument 1. Any other failure
        // happened on the way and brought no ids.
        if (FAILED(hr) && out.size() != 5)
            return hr;
        // The ids of the names the object knows, also when it does not know all of them.
        QList<int> ids = qdbus_cast<QList<int>>(out[FAILED(hr) ? 4 : 1]);
        // A list shorter than the request leaves the remaining names unknown; surplus ids are
        // ignored.
        for (UINT i = 0; i < cNames; ++i)
            rgDispId[i] = i < static_cast<UINT>(ids.size()) ? ids[i] : DISPID_UNKNOWN;
        return FAILED(hr) ? hr : static_cast<HRESULT>(out[0].toInt());
    }
    HRESULT Invoke(DISPID dispIdMember, REFIID, LCID, WORD wFlags, DISPPARAMS* pDispParams, VARIANT* pVarResult,
                   EXCEPINFO* pExcepInfo, UINT* puArgErr) override;

private:
    // Private, so that a proxy lives on the heap and ends only through Release.
    ~BusProxy() = default;
    // An interface the object answers: a described dual interface through its proxy, which
    // sends calls by position as dispatch calls; any other as this dispatch proxy.
    HRESULT Answer(REFIID riid, void** ppv)
    {
        if (const DualInterfaceDescription* pDual = AfxOleFindDualInterface(riid)) {
            *ppv = pDual->makeProxy ? pDual->makeProxy(this) : nullptr;
            return *ppv ? S_OK : E_NOINTERFACE;
        }
        *ppv = static_cast<IDispatch*>(this);
        AddRef();
        return S_OK;
    }
    bool KnownInterface(REFIID riid) const
    {
        for (const IID& iid : m_interfaces)
            if (iid == riid)
                return true;
        return false;
    }

    QString m_service;
    QString m_path;
    // Starts with the one reference that belongs to whoever created the proxy, so a new proxy is
    // handed on without AddRef.
    std::atomic<ULONG> m_refs{1};
    std::vector<IID> m_interfaces;
};

OleBus::OleBus(const QDBusConnection& conn) : m_conn(conn), m_unique(conn.baseService())
{
    // The types must be registered before one of them is marshalled or its signature is looked up,
    // so this is done before the object can receive a call.
    qDBusRegisterMetaType<WireValue>();
    qDBusRegisterMetaType<QList<WireValue>>();
    qDBusRegisterMetaType<WireObject>();
    qDBusRegisterMetaType<WireArray>();
    qDBusRegisterMetaType<WireRealArray>();
    qDBusRegisterMetaType<WireExcep>();
    // Only departures are watched. A process that ends without releasing its proxies would
    // otherwise keep the exported objects alive for the rest of the run.
    m_watcher = new QDBusServiceWatcher(this);
    m_watcher->setConnection(m_conn);
    m_watcher->setWatchMode(QDBusServiceWatcher::WatchForUnregistration);
    QObject::connect(m_watcher, &QDBusServiceWatcher::serviceUnregistered, this,
                     [this](const QString& peer) { PeerGone(peer); });
}

OleBus* OleBus::Instance()
{
    // After the one attempt this line gives the answer for the rest of the run: the endpoint, or
    // null when the attempt failed.
    if (g_bus || g_busTried)
        return g_bus;
    QCoreApplication* app = QCoreApplication::instance();
    // A call before the application object exists, or from another thread while there is no
    // endpoint yet, gives null without using up the attempt, so a later call can still succeed.
    if (!app || QThread::currentThread() != app->thread())
        return nullptr;
    g_busTried = true;
    QDBusConnection conn = QDBusConnection::sessionBus();
    if (!conn.isConnected())
        return nullptr;
    auto* bus = new OleBus(conn);
    // SubPath brings the calls for every path below kRoot to handleMessage, so exported objects
    // need no registration of their own.
    if (!conn.registerVirtualObject(kRoot, bus, QDBusConnection::SubPath)) {
        delete bus;
        return nullptr;
    }
    g_bus = bus;
    return g_bus;
}

bool OleBus::PeerAllowed(const QString& peer)
{
    // Calls that this process makes to itself need no question to the bus.
    if (peer == m_unique)
        return true;
    auto it = m_peers.find(peer);
    if (it != m_peers.end())
        return it.value();
    // Objects are offered to the user's own programs only.
    QDBusReply<uint> uid = m_conn.interface()->serviceUid(peer);
    // An invalid answer, for example because the peer has already left, counts as a refusal.
    bool allowed = uid.isValid() && uid.value() == static_cast<uint>(geteuid());
    m_peers.insert(peer, allowed);
    // Watched even when refused, so that PeerGone can drop the remembered answer.
    WatchPeer(peer);
    return allowed;
}

void OleBus::WatchPeer(const QString& peer)
{
    // PeerAllowed and Export both ask for the same peer; it is added once.
    if (!m_watcher->watchedServices().contains(peer))
        m_watcher->addWatchedService(peer);
}

QString OleBus::Export(IDispatch* pDispatch, const QString& peer)
{
    // The first export of an object takes the next id and the table's own COM reference; later
    // ones only count. If the first object goes twice to the same peer, both sends give
    // /org/oxel/ole/object/1, and refs for that peer and total are 2.
    quint64 id;
    auto found = m_byPointer.find(pDispatch);
    if (found != m_byPointer.end()) {
        id = found->second;
    } else {
        id = m_nextId++;
        pDispatch->AddRef();
        m_exports[id].pDispatch = pDispatch;
        m_byPointer[pDispatch] = id;
    }
    Exported& e = m_exports[id];
    ++e.refs[peer];
    ++e.total;
    WatchPeer(peer);
    return kObjectPath + QString::number(id);
}

void OleBus::DropRefs(quint64 id, const QString& peer, int count)
{
    auto it = m_exports.find(id);
    if (it == m_exports.end())
        return;
    Exported& e = it->second;
    auto refs = e.refs.find(peer);
    // A peer can give back only references it holds itself; a release from any other peer changes
    // nothing.
    if (refs == e.refs.end())
        return;
    // Cut to what the peer holds: a count of 5 against 2 held drops 2, which leaves the references
    // of other peers untouched and keeps total from going negative.
    int dropped = std::min(count, refs.value());
    refs.value() -= dropped;
    e.total -= dropped;
    if (refs.value() == 0)
        e.refs.erase(refs);
    if (e.total > 0)
        return;
    // Erasing the entry destroys e, so the pointer is saved first. Both tables are already
    // consistent when Release runs.
    IDispatch* pDispatch = e.pDispatch;
    m_byPointer.erase(pDispatch);
    m_exports.erase(it);
    pDispatch->Release();   // may delete the object, which may call back into the tables
}

void OleBus::PeerGone(const QString& peer)
{
    m_peers.remove(peer);
    m_watcher->removeWatchedService(peer);
    // Collected first and dropped afterwards, because DropRefs may erase entries of m_exports and
    // would pull the element out from under the loop. DropRefs looks each id up again, so an entry
    // that has gone meanwhile does no harm.
    std::vector<std::pair<quint64, int>> held;
    for (const auto& [id, e] : m_exports) {
        auto refs = e.refs.find(peer);
        if (refs != e.refs.end())
            held.emplace_back(id, refs.value());
    }
    for (const auto& [id, count] : held)
        DropRefs(id, peer, count);
}

HRESULT OleBus::Call(const QString& service, const QString& path, const QString& method, const QList<QVariant>& args,
                     const char* replySignature, QList<QVariant>& out)
{
    // Emptied first because callers look at the size of out to tell an automation error, with its
    // five arguments, from a call that never got an answer.
    out.clear();
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, kInterface, method);
    call.setArguments(args);
    // Block waits without running the event loop, so this thread does nothing else until the reply
    // or the timeout arrives.
    QDBusMessage reply = m_conn.call(call, QDBus::Block, static_cast<int>(AfxOleGetCallTimeout()));
    if (reply.type() == QDBusMessage::ErrorMessage && reply.errorName().startsWith(kErrorPrefix)) {
        // An error with the right prefix but other argument types is not unpacked, since the
        // callers read its arguments by index.
        if (reply.signature() != QLatin1String(kErrorOut))
            return RPC_E_SERVERFAULT;
        out = reply.arguments();
        const HRESULT hr = out[1].toInt();
        // An error whose code reads as success is turned into a failure, so an error reply never
        // passes for a completed call.
        return FAILED(hr) ? hr : RPC_E_SERVERFAULT;
    }
    if (reply.type() != QDBusMessage::ReplyMessage)
        return ErrorResult(reply);
    // A reply of other types than the method's is not read.
    if (reply.signature() != QLatin1String(replySignature))
        return RPC_E_SERVERFAULT;
    out = reply.arguments();
    return S_OK;
}

void OleBus::SendRelease(const QString& service, const QString& path, quint32 count)
{
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, kInterface, QStringLiteral("Release"));
    call << count;
    // Giving back a reference must not start a program just to tell it so. NoBlock then sends the
    // message without waiting for an answer.
    call.setAutoStartService(false);
    m_conn.call(call, QDBus::NoBlock);
}

IDispatch* OleBus::LocalObject(const QString& path)
{
    if (!path.startsWith(kObjectPath))
        return nullptr;
    bool ok = false;
    // The rest of the path must be a whole number: .../object/12 finds id 12, while .../object/12x
    // fails the conversion and finds nothing. The pointer returned carries no reference of its
    // own; both callers add one.
    quint64 id = path.mid(kObjectPath.size()).toULongLong(&ok);
    auto it = ok ? m_exports.find(id) : m_exports.end();
    return it == m_exports.end() ? nullptr : it->second.pDispatch;
}

HRESULT OleBus::ToWire(const VARIANT& v, const QString& peer, WireValue& wire)
{
    wire.vt = v.vt;
    switch (v.vt) {
    case VT_EMPTY:
    case VT_NULL:
        // A D-Bus variant cannot be without a value, so a zero byte fills the place. FromWire goes
        // by the type and does not read it.
        wire.value = QDBusVariant(QVariant::fromValue<uchar>(0));
        return S_OK;
    case VT_I2:
        wire.value = QDBusVariant(QVariant::fromValue<qint16>(v.iVal));
        return S_OK;
    case VT_I4:
        wire.value = QDBusVariant(QVariant::fromValue<qint32>(static_cast<qint32>(v.lVal)));
        return S_OK;
    case VT_R8:
        wire.value = QDBusVariant(QVariant::fromValue<double>(v.dblVal));
        return S_OK;
    case VT_ERROR:
        wire.value = QDBusVariant(QVariant::fromValue<qint32>(v.scode));
        return S_OK;
    case VT_BOOL:
        // Any nonzero number becomes true and arrives as VARIANT_TRUE.
        wire.value = QDBusVariant(QVariant::fromValue<bool>(v.boolVal != 0));
        return S_OK;
    case VT_BSTR:
        wire.value = QDBusVariant(QVariant::fromValue(BstrText(v.bstrVal)));
        return S_OK;
    case VT_DISPATCH:
    case VT_UNKNOWN: {
        WireObject object{QString(), QDBusObjectPath(QStringLiteral("/"))};
        if (v.punkVal) {
            IDispatch* pDispatch = nullptr;
            if (FAILED(v.punkVal->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&pDispatch))))
                return DISP_E_BADVARTYPE;   // only automation objects cross the bus
            // A proxy for an object of the receiver goes home under the owner's own path, so the
            // owner gets its real pointer back and no reference is counted. Everything else is
            // exported from here, even a proxy for a third process: the receiver accepts an object
            // only from its owner, so such calls pass through this process.
            auto* proxy = dynamic_cast<BusProxy*>(pDispatch);
            if (proxy && proxy->Service() == peer)
                object = {proxy->Service(), QDBusObjectPath(proxy->Path())};
            else
                object = {m_unique, QDBusObjectPath(Export(pDispatch, peer))};
            // Ends the reference from QueryInterface. An exported object stays alive through the
            // reference that its table entry holds.
            pDispatch->Release();
        }
        wire.value = QDBusVariant(QVariant::fromValue(object));
        return S_OK;
    }
    case VT_ARRAY | VT_I4: {
        WireArray array;
        if (SAFEARRAY* psa = v.parray) {
            // Takes the bounds of the first dimension, so the array is treated as a plain vector.
            // A null array goes out as lower bound 0 without items and arrives as an empty array.
            array.lbound = static_cast<qint32>(psa->rgsabound[0].lLbound);
            const LONG* items = static_cast<const LONG*>(psa->pvData);
            for (ULONG i = 0; i < psa->rgsabound[0].cElements; ++i)
                array.items << static_cast<qint32>(items[i]);
        }
        wire.value = QDBusVariant(QVariant::fromValue(array));
        return S_OK;
    }
    case VT_ARRAY | VT_R8: {
        WireRealArray array;
        if (SAFEARRAY* psa = v.parray) {
            array.lbound = static_cast<qint32>(psa->rgsabound[0].lLbound);
            const double* items = static_cast<const double*>(psa->pvData);
            for (ULONG i = 0; i < psa->rgsabound[0].cElements; ++i)
                array.items << items[i];
        }
        wire.value = QDBusVariant(QVariant::fromValue(array));
        return S_OK;
    }
    case VT_BYREF | VT_VARIANT: {
        if (!v.pvarVal)
            return E_POINTER;
        WireValue inner;
        // The variant referred to is converted in full and nested as a value of its own: a
        // reference to a VT_I4 of 7 becomes the reference type around a pair of VT_I4 and 7. Its
        // new value comes back separately in the reply.
        HRESULT hr = ToWire(*v.pvarVal, peer, inner);
        if (FAILED(hr))
            return hr;
        wire.value = QDBusVariant(QVariant::fromValue(inner));
        return S_OK;
    }
    default:
        return DISP_E_BADVARTYPE;
    }
}

HRESULT OleBus::FromWire(const WireValue& wire, const QString& sender, VARIANT& v, QString* why)
{
    VariantInit(&v);
    const QVariant& value = wire.value.variant();
    auto refuse = [why](HRESULT hr, const QString& text) {
        if (why)
            *why = text;
        return hr;
    };
    // The value must be of the D-Bus type its VARTYPE travels as before it is read (an empty
    // or null value carries nothing that is read).
    if (wire.vt != VT_EMPTY && wire.vt != VT_NULL) {
        const char* expected = WireSignature(wire.vt);
        if (!expected)
            return refuse(DISP_E_BADVARTYPE, QStringLiteral("type 0x%1 cannot travel").arg(wire.vt, 0, 16));
        const QString got = ValueSignature(value);
        if (got != QLatin1String(expected)) {
            return refuse(DISP_E_TYPEMISMATCH, QStringLiteral("type 0x%1 travels as %2, not %3")
                                                   .arg(wire.vt, 0, 16)
                                                   .arg(QLatin1String(expected), got.isEmpty() ? QStringLiteral("nothing") : got));
        }
    }
    switch (wire.vt) {
    case VT_EMPTY:
    case VT_NULL:
        break;
    case VT_I2:
        v.iVal = static_cast<SHORT>(value.toInt());
        break;
    case VT_I4:
        v.lVal = value.toInt();
        break;
    case VT_R8:
        v.dblVal = value.toDouble();
        break;
    case VT_ERROR:
        v.scode = value.toInt();
        break;
    case VT_BOOL:
        v.boolVal = value.toBool() ? VARIANT_TRUE : VARIANT_FALSE;
        break;
    case VT_BSTR:
        if (!(v.bstrVal = ToBstr(value.toString())))
            return E_OUTOFMEMORY;
        break;
    case VT_DISPATCH:
    case VT_UNKNOWN: {
        WireObject object = qdbus_cast<WireObject>(value);
        // An empty service is how ToWire sends a null pointer.
        if (object.service.isEmpty())
            break;
        IDispatch* pDispatch = nullptr;
        // An object of this process comes home as its real pointer. The VARIANT owns a reference,
        // so one is added to the one the table keeps.
        if (object.service == m_unique) {
            pDispatch = LocalObject(object.path.path());
            if (!pDispatch)
                return refuse(RPC_E_DISCONNECTED, QStringLiteral("%1 is no object of this program").arg(object.path.path()));
            pDispatch->AddRef();
        } else {
            if (object.service != sender)   // objects come from their owner or back to it
                return refuse(RPC_E_SERVERFAULT, QStringLiteral("an object of %1 comes only from it").arg(object.service));
            // The new proxy's first reference goes to the VARIANT. Proxies are not shared: the
            // same path received twice gives two proxies, and each gives back one reference at its
            // end, as Export counted two.
            pDispatch = new BusProxy(object.service, object.path.path());
        }
        v.pdispVal = pDispatch;
        break;
    }
    case VT_ARRAY | VT_I4: {
        WireArray array = qdbus_cast<WireArray>(value);
        SAFEARRAY* psa = SafeArrayCreateVector(VT_I4, array.lbound, static_cast<ULONG>(array.items.size()));
        if (!psa)
            return E_OUTOFMEMORY;
        LONG* items = static_cast<LONG*>(psa->pvData);
        for (qsizetype i = 0; i < array.items.size(); ++i)
            items[i] = array.items[i];
        v.parray = psa;
        break;
    }
    case VT_ARRAY | VT_R8: {
        WireRealArray array = qdbus_cast<WireRealArray>(value);
        SAFEARRAY* psa = SafeArrayCreateVector(VT_R8, array.lbound, static_cast<ULONG>(array.items.size()));
        if (!psa)
            return E_OUTOFMEMORY;
        double* items = static_cast<double*>(psa->pvData);
        for (qsizetype i = 0; i < array.items.size(); ++i)
            items[i] = array.items[i];
        v.parray = psa;
        break;
    }
    case VT_BYREF | VT_VARIANT:
        // Only a call's arguments are by reference; they are unwrapped where the call is read.
        return refuse(DISP_E_BADVARTYPE, QStringLiteral("a reference cannot travel here"));
    default:
        return refuse(DISP_E_BADVARTYPE, QStringLiteral("type 0x%1 cannot travel").arg(wire.vt, 0, 16));
    }
    // Set only after everything has succeeded. On each refusal above v is still VT_EMPTY, so the
    // caller may clear it without freeing anything twice.
    v.vt = wire.vt;
    return S_OK;
}

HRESULT BusProxy::Invoke(DISPID dispIdMember, REFIID, LCID, WORD wFlags, DISPPARAMS* pDispParams, VARIANT* pVarResult,
                         EXCEPINFO* pExcepInfo, UINT* puArgErr)
{
    OleBus* bus = OleBus::Instance();
    if (!bus)
        return RPC_E_DISCONNECTED;
    // A call without parameters is treated like one with an empty parameter block, which spares
    // every later line the null test.
    DISPPARAMS none = {nullptr, nullptr, 0, 0};
    DISPPARAMS* p = pDispParams ? pDispParams : &none;
    QList<WireValue> args;
    for (UINT i = 0; i < p->cArgs; ++i) {
        WireValue wire;
        // The arguments keep the order of rgvarg, last one first, so an index means the same
        // argument on both sides and in puArgErr.
        HRESULT hr = bus->ToWire(p->rgvarg[i], m_service, wire);
        if (FAILED(hr)) {
            if (puArgErr)
                *puArgErr = i;
            return hr;
        }
        args << wire;
    }
    QList<int> named;
    for (UINT i = 0; i < p->cNamedArgs; ++i)
        named << static_cast<int>(p->rgdispidNamedArgs[i]);
    QList<QVariant> out;
    HRESULT hr = bus->Call(m_service, m_path, QStringLiteral("Invoke"),
                           {static_cast<int>(dispIdMember), QVariant::fromValue<ushort>(wFlags),
                            QVariant::fromValue(args), QVariant::fromValue(named)},
                           kInvokeOut, out);
    // Without the five arguments of kErrorOut the call failed on the way, and there is no fault
    // index or exception to unpack.
    if (FAILED(hr) && out.size() != 5)
        return hr;
    WireValue result;
    QList<WireValue> byref;
    WireExcep excep;
    if (FAILED(hr)) {
        // The object's own error: the argument at fault and what it raised.
        if (puArgErr)
            *puArgErr = out[2].toUInt();
        excep = qdbus_cast<WireExcep>(out[3]);
    } else {
        hr = out[0].toInt();
        result = qdbus_cast<WireValue>(out[1]);
        byref = qdbus_cast<QList<WireValue>>(out[2]);
        excep = qdbus_cast<WireExcep>(out[3]);
        if (puArgErr && FAILED(hr))
            *puArgErr = out[4].toUInt();
    }
    if (hr == DISP_E_EXCEPTION && pExcepInfo) {
        // The strings are allocated here for the caller, who has to free them. An empty help file
        // becomes null, while source and description are always set.
        std::memset(pExcepInfo, 0, sizeof *pExcepInfo);
        pExcepInfo->wCode = excep.wCode;
        pExcepInfo->scode = excep.scode;
        pExcepInfo->bstrSource = ToBstr(excep.source);
        pExcepInfo->bstrDescription = ToBstr(excep.description);
        pExcepInfo->bstrHelpFile = excep.helpFile.isEmpty() ? nullptr : ToBstr(excep.helpFile);
        pExcepInfo->dwHelpContext = excep.helpContext;
    }
    if (FAILED(hr))
        return hr;
    // The new values of by-reference arguments.
    for (UINT i = 0; i < p->cArgs && i < static_cast<UINT>(byref.size()); ++i) {
        // The reply holds one entry for each argument, an empty one for those passed by value, so
        // i fits both lists.
        VARIANT& arg = p->rgvarg[i];
        if (arg.vt != (VT_BYREF | VT_VARIANT) || !arg.pvarVal)
            continue;
        VARIANT value;
        HRESULT hrValue = bus->FromWire(byref[static_cast<qsizetype>(i)], m_service, value);
        if (FAILED(hrValue))
            return hrValue;
        // The old content goes only after the new value has been converted, so a refused value
        // leaves the caller's variant as it was.
        VariantClear(arg.pvarVal);
        *arg.pvarVal = value;
    }
    VARIANT value;
    // Converted even when the caller wants no result. An object in it was already counted as held
    // by this process, and making a proxy and clearing it is what gives that reference back.
    HRESULT hrValue = bus->FromWire(result, m_service, value);
    if (FAILED(hrValue))
        return hrValue;
    if (pVarResult) {
        VariantClear(pVarResult);
        *pVarResult = value;
    } else {
        VariantClear(&value);
    }
    return hr;
}

void OleBus::ReplyError(const QDBusMessage& message, HRESULT hr, const QString& text, UINT argErr,
                        const WireExcep& excep, const QList<int>& ids)
{
    // createErrorReply puts the text in as the first argument; the four added next complete the
    // signature of kErrorOut, which Call insists on.
    QDBusMessage reply = message.createErrorReply(ErrorName(hr), text);
    reply << static_cast<int>(hr) << static_cast<uint>(argErr) << QVariant::fromValue(excep) << QVariant::fromValue(ids);
    m_conn.send(reply);
}

void OleBus::ReplyInvalid(const QDBusMessage& message, const QString& text)
{
    // A standard D-Bus error without the automation prefix, so a calling proxy does not unpack it
    // and returns E_INVALIDARG through ErrorResult.
    m_conn.send(message.createErrorReply(QDBusError::InvalidArgs, text));
}

bool OleBus::Refused(const QDBusMessage& message, const char* method, const char* signature)
{
    // An object path sends every unknown member to HandleInvoke, so a call of "Foo" is refused
    // here with UnknownMethod before its arguments are looked at.
    if (message.member() != QLatin1String(method)) {
        m_conn.send(message.createErrorReply(QDBusError::UnknownMethod,
                                             QStringLiteral("No method %1 here").arg(message.member())));
        return true;
    }
    const QString fault = SignatureFault(message.member(), message, signature);
    if (fault.isEmpty())
        return false;
    ReplyInvalid(message, fault);
    return true;
}

void OleBus::HandleInvoke(IDispatch* pDispatch, const QDBusMessage& message)
{
    if (Refused(message, "Invoke", kInvokeIn))
        return;
    const QList<QVariant> in = message.arguments();
    // The sender's unique name. Objects in the arguments are checked against it, and objects in
    // the answer are exported to it.
    const QString peer = message.service();
    DISPID dispid = in[0].toInt();
    WORD wFlags = static_cast<WORD>(in[1].toUInt());
    QList<WireValue> wireArgs = qdbus_cast<QList<WireValue>>(in[2]);
    QList<int> named = qdbus_cast<QList<int>>(in[3]);

    const UINT count = static_cast<UINT>(wireArgs.size());
    // Named arguments are the first elements of the argument array, so there cannot be more names
    // than arguments; the object would otherwise read past the array.
    if (static_cast<UINT>(named.size()) > count) {
        ReplyInvalid(message, QStringLiteral("Invoke: argument 4 names %1 arguments of %2").arg(named.size()).arg(count));
        return;
    }
    std::vector<VARIANT> args(count);
    // Both vectors get their final size here, because args[i] will point into referenced and a
    // reallocation would leave that pointer dangling.
    std::vector<VARIANT> referenced(count);
    std::vector<DISPID> namedIds(named.begin(), named.end());
    HRESULT hr = S_OK;
    UINT argErr = 0;
    QString why;
    // All elements are initialised before the first conversion, since a refusal clears every one
    // of them, including those not reached.
    for (UINT i = 0; i < count; ++i) {
        VariantInit(&args[i]);
        VariantInit(&referenced[i]);
    }
    for (UINT i = 0; i < count && SUCCEEDED(hr); ++i) {
        const WireValue& wire = wireArgs[static_cast<qsizetype>(i)];
        if (wire.vt == (VT_BYREF | VT_VARIANT)) {
            const QVariant& inner = wire.value.variant();
            if (ValueSignature(inner) != QLatin1String(WireSignature(wire.vt))) {
                hr = DISP_E_TYPEMISMATCH;
                why = QStringLiteral("a reference travels as (qv), not %1").arg(ValueSignature(inner));
            } else {
                hr = FromWire(qdbus_cast<WireValue>(inner), peer, referenced[i], &why);
            }
            // Set even when the conversion failed, so the cleanup knows the element is only a
            // pointer and clears the value once, through referenced.
            args[i].vt = VT_BYREF | VT_VARIANT;
            args[i].pvarVal = &referenced[i];
        } else {
            hr = FromWire(wire, peer, args[i], &why);
        }
        if (FAILED(hr))
            argErr = i;
    }
    if (FAILED(hr)) {
        for (UINT i = 0; i < count; ++i) {
            if (args[i].vt != (VT_BYREF | VT_VARIANT))
                VariantClear(&args[i]);
            VariantClear(&referenced[i]);
        }
        // Arguments are numbered as the caller wrote them: the array holds them last first.
        ReplyInvalid(message, QStringLiteral("Invoke: argument %1 of the call (element %2 of argument 3): %3")
                                  .arg(count - argErr)
                                  .arg(argErr + 1)
                                  .arg(why));
        return;
    }
    VARIANT result;
    VariantInit(&result);
    EXCEPINFO excep;
    std::memset(&excep, 0, sizeof excep);
    DISPPARAMS params = {count ? args.data() : nullptr, namedIds.empty() ? nullptr : namedIds.data(), count,
                         static_cast<UINT>(namedIds.size())};
    hr = pDispatch->Invoke(dispid, IID_NULL, LOCALE_USER_DEFAULT, wFlags, &params, &result, &excep, &argErr);
    // An object may leave the exception texts to be filled in later by this callback. It has to
    // run here, as a function pointer means nothing in the caller's process.
    if (hr == DISP_E_EXCEPTION && excep.pfnDeferredFillIn)
        excep.pfnDeferredFillIn(&excep);
    WireValue wireResult;
    QList<WireValue> wireRefs;
    // An object returned is exported here, before the local result is cleared below, so it
    // outlives this method. A result type that cannot travel turns the whole call into an error
    // reply.
    if (SUCCEEDED(hr))
        hr = ToWire(result, peer, wireResult);
    for (UINT i = 0; i < count; ++i) {
        // Every argument gets an entry, so positions match the caller's array. Those passed by
        // value, and all of them after a failure, go as VT_EMPTY.
        WireValue out;
        if (SUCCEEDED(hr) && args[i].vt == (VT_BYREF | VT_VARIANT))
            hr = ToWire(referenced[i], peer, out);
        else
            ToWire(VARIANT{}, peer, out);
        wireRefs << out;
    }
    WireExcep wireExcep;
    if (hr == DISP_E_EXCEPTION) {
        wireExcep.wCode = excep.wCode;
        wireExcep.scode = excep.scode;
        wireExcep.source = BstrText(excep.bstrSource);
        wireExcep.description = BstrText(excep.bstrDescription);
        wireExcep.helpFile = BstrText(excep.bstrHelpFile);
        wireExcep.helpContext = excep.dwHelpContext;
    }
    // The texts were copied into wireExcep above, so the object's strings can be freed now.
    AfxClearExcepInfo(&excep);
    VariantClear(&result);
    for (UINT i = 0; i < count; ++i) {
        if (args[i].vt != (VT_BYREF | VT_VARIANT))
            VariantClear(&args[i]);
        VariantClear(&referenced[i]);
    }
    if (FAILED(hr)) {
        // The object's own description comes first; the general text of the HRESULT serves when
        // there is none.
        QString text = hr == DISP_E_EXCEPTION && !wireExcep.description.isEmpty()
                           ? wireExcep.description
                           : QString::fromUtf8(AfxOleErrorText(hr).GetString());
        // The text counts from the first argument as written, argErr from the last: of 3
        // arguments, argErr 0 is argument 3 and argErr 2 is argument 1. An index outside the array
        // is only raised by one, because the unsigned subtraction would wrap.
        if (hr == DISP_E_TYPEMISMATCH || hr == DISP_E_PARAMNOTFOUND || hr == DISP_E_OVERFLOW)
            text += QStringLiteral(" (argument %1 of the call)").arg(argErr < count ? count - argErr : argErr + 1);
        ReplyError(message, hr, text, argErr, wireExcep);
        return;
    }
    m_conn.send(message.createReply({static_cast<int>(hr), QVariant::fromValue(wireResult),
                                     QVariant::fromValue(wireRefs), QVariant::fromValue(wireExcep),
                                     QVariant::fromValue<uint>(argErr)}));
}

void OleBus::HandleGetIDsOfNames(IDispatch* pDispatch, const QDBusMessage& message)
{
    if (Refused(message, "GetIDsOfNames", kGetIDsIn))
        return;
    QStringList names = message.arguments().value(0).toStringList();
    // GetIDsOfNames takes pointers to writable text, so each name gets a buffer of its own.
    std::vector<std::u16string> texts;
    std::vector<LPOLESTR> pointers;
    for (const QString& name : names)
        texts.emplace_back(reinterpret_cast<const char16_t*>(name.utf16()), static_cast<std::size_t>(name.size()));
    // The pointers are gathered in a second loop because a growing vector moves its strings, and
    // short ones keep their characters inside the string object.
    for (std::u16string& text : texts)
        pointers.push_back(text.data());
    std::vector<DISPID> ids(texts.size(), DISPID_UNKNOWN);
    // A request without names succeeds without troubling the object.
    HRESULT hr = texts.empty() ? S_OK
                               : pDispatch->GetIDsOfNames(IID_NULL, pointers.data(), static_cast<UINT>(pointers.size()),
                                                          LOCALE_USER_DEFAULT, ids.data());
    QList<int> out(ids.begin(), ids.end());
    if (FAILED(hr)) {
        QStringList unknown;
        for (qsizetype i = 0; i < names.size(); ++i)
            if (out[i] == DISPID_UNKNOWN)
                unknown << names[i];
        QString text = QString::fromUtf8(AfxOleErrorText(hr).GetString());
        // The names still unknown are appended to the text: "X." with Foo and Bar becomes "X: Foo,
        // Bar". The ids go along in the error reply, so the caller still gets those that were
        // found.
        if (!unknown.isEmpty()) {
            if (text.endsWith(u'.'))
                text.chop(1);
            text += QStringLiteral(": ") + unknown.join(QStringLiteral(", "));
        }
        ReplyError(message, hr, text, 0, WireExcep(), out);
        return;
    }
    m_conn.send(message.createReply({static_cast<int>(hr), QVariant::fromValue(out)}));
}

void OleBus::HandleQueryInterface(IDispatch* pDispatch, const QDBusMessage& message)
{
    if (Refused(message, "QueryInterface", kQueryIn))
        return;
    GUID iid;
    const QString text = message.arguments().value(0).toString();
    const QByteArray latin = text.toLatin1();
    // A bracketed id has 38 characters; longer text is refused before it is parsed.
    if (text.size() > 38 || !AfxGuidFromText(latin.constData(), iid)) {
        ReplyInvalid(message, QStringLiteral("QueryInterface: argument 1 is no interface id"));
        return;
    }
    void* pv = nullptr;
    // Only asks the question. The reference is released again at once, and the peer goes on
    // calling through the path and the references it already has.
    HRESULT hr = pDispatch->QueryInterface(iid, &pv);
    if (SUCCEEDED(hr)) {
        // Only interfaces answered by the object's IDispatch itself can be proxied.
        if (pv != static_cast<void*>(pDispatch))
            hr = E_NOINTERFACE;
        static_cast<IUnknown*>(pv)->Release();
    }
    if (FAILED(hr)) {
        ReplyError(message, hr, QStringLiteral("The object does not offer interface %1").arg(text));
        return;
    }
    m_conn.send(message.createReply(QList<QVariant>{static_cast<int>(hr)}));
}

void OleBus::ReplyObject(const QDBusMessage& message, HRESULT hr, IUnknown* punk)
{
    // Takes over the caller's reference to punk and releases it whether the answer is a path or an
    // error. Once exported, the object lives on through the table's reference for the peer.
    QString path = QStringLiteral("/");
    if (SUCCEEDED(hr) && punk) {
        IDispatch* pDispatch = nullptr;
        // An object without IDispatch fails here, and the peer gets that failure as an error reply
        // instead of a path it could not use.
        hr = punk->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&pDispatch));
        if (SUCCEEDED(hr)) {
            path = Export(pDispatch, message.service());
            pDispatch->Release();
        }
    }
    if (punk)
        punk->Release();
    if (FAILED(hr)) {
        ReplyError(message, hr,
                   hr == MK_E_UNAVAILABLE ? QStringLiteral("No object of that class is running")
                                          : QString::fromUtf8(AfxOleErrorText(hr).GetString()));
        return;
    }
    m_conn.send(message.createReply({static_cast<int>(hr), QVariant::fromValue(QDBusObjectPath(path))}));
}

bool OleBus::handleMessage(const QDBusMessage& message, const QDBusConnection&)
{
    // False leaves the message to Qt, which answers introspection requests itself with the text
    // from introspect.
    if (message.type() != QDBusMessage::MethodCallMessage || message.interface() != kInterface)
        return false;
    // Tested ahead of everything else, so no object is looked up or created for a refused peer.
    if (!PeerAllowed(message.service())) {
        m_conn.send(message.createErrorReply(QDBusError::AccessDenied, QStringLiteral("Not a peer of this user")));
        return true;
    }
    const QString path = message.path();
    const QString member = message.member();
    if (path.startsWith(kObjectPath)) {
        bool ok = false;
        const quint64 id = path.mid(kObjectPath.size()).toULongLong(&ok);
        // Handled before the object is looked up: a release that arrives after the object went is
        // accepted quietly, while any other method is told that the object is gone.
        if (member == QLatin1String("Release")) {
            if (Refused(message, "Release", kReleaseIn))
                return true;
            // The cap keeps a large unsigned count from turning negative as an int: 4294967295
            // becomes 2147483647, which DropRefs then cuts to what the peer holds.
            if (ok)
                DropRefs(id, message.service(), static_cast<int>(std::min<uint>(message.arguments().value(0).toUInt(), INT_MAX)));
            if (message.isReplyRequired())
                m_conn.send(message.createReply());
            return true;
        }
        IDispatch* pDispatch = LocalObject(path);
        if (!pDispatch) {
            m_conn.send(message.createErrorReply(QDBusError::UnknownObject, QStringLiteral("The object is gone")));
            return true;
        }
        pDispatch->AddRef();   // the call keeps it alive even if a release arrives meanwhile
        if (member == QLatin1String("GetIDsOfNames"))
            HandleGetIDsOfNames(pDispatch, message);
        else if (member == QLatin1String("QueryInterface"))
            HandleQueryInterface(pDispatch, message);
        else
            HandleInvoke(pDispatch, message);   // also answers a method the object does not have
        pDispatch->Release();
        return true;
    }
    if (path.startsWith(kRunningPath)) {
        if (Refused(message, "Acquire", kAcquireIn))
            return true;
        // The rest of the path is the class key. The object found comes with a reference that
        // ReplyObject releases.
        IUnknown* punk = services.findRunning ? services.findRunning(CString(path.mid(kRunningPath.size()).toStdString()))
                                              : nullptr;
        ReplyObject(message, punk ? S_OK : MK_E_UNAVAILABLE, punk);
        return true;
    }
    if (path.startsWith(kClassPath)) {
        if (Refused(message, "Create", kCreateIn))
            return true;
        // An empty id leaves this default in place, so the caller gets the object's IDispatch.
        GUID iid = IID_IDispatch;
        const QString text = message.arguments().value(0).toString();
        const QByteArray latin = text.toLatin1();
        if (!text.isEmpty() && (text.size() > 38 || !AfxGuidFromText(latin.constData(), iid))) {
            ReplyInvalid(message, QStringLiteral("Create: argument 1 is no interface id"));
            return true;
        }
        IUnknown* punk = nullptr;
        HRESULT hr = services.createInstance
                         ? services.createInstance(CString(path.mid(kClassPath.size()).toStdString()), iid, &punk)
                         : REGDB_E_CLASSNOTREG;
        // After a failure nothing is handed on, so ReplyObject has no reference to release and
        // sends only the error.
        ReplyObject(message, hr, SUCCEEDED(hr) ? punk : nullptr);
        return true;
    }
    m_conn.send(message.createErrorReply(QDBusError::UnknownObject, QStringLiteral("No object at %1").arg(path)));
    return true;
}

// The argument types in these texts repeat kInvokeIn, kInvokeOut and their neighbours by hand, so
// a changed signature has to be changed here too.
QString OleBus::introspect(const QString& path) const
{
    // The interface's methods with their arguments' names, for each kind of path.
    if (path.startsWith(kObjectPath))
        return QStringLiteral(
            "<interface name=\"org.oxel.ole.Dispatch\">"
            "<method name=\"Invoke\"><arg name=\"dispid\" direction=\"in\" type=\"i\"/>"
            "<arg name=\"flags\" direction=\"in\" type=\"q\"/>"
            "<arg name=\"args\" direction=\"in\" type=\"a(qv)\"/><arg name=\"named\" direction=\"in\" type=\"ai\"/>"
            "<arg name=\"result\" direction=\"out\" type=\"i\"/><arg name=\"value\" direction=\"out\" type=\"(qv)\"/>"
            "<arg name=\"byref\" direction=\"out\" type=\"a(qv)\"/><arg name=\"excep\" direction=\"out\" type=\"(qisssu)\"/>"
            "<arg name=\"argerr\" direction=\"out\" type=\"u\"/></method>"
            "<method name=\"GetIDsOfNames\"><arg name=\"names\" direction=\"in\" type=\"as\"/>"
            "<arg name=\"result\" direction=\"out\" type=\"i\"/><arg name=\"ids\" direction=\"out\" type=\"ai\"/></method>"
            "<method name=\"QueryInterface\"><arg name=\"iid\" direction=\"in\" type=\"s\"/>"
            "<arg name=\"result\" direction=\"out\" type=\"i\"/></method>"
            "<method name=\"Release\"><arg name=\"count\" direction=\"in\" type=\"u\"/></method>"
            "</interface>");
    if (path.startsWith(kRunningPath))
        return QStringLiteral("<interface name=\"org.oxel.ole.Dispatch\">"
                              "<method name=\"Acquire\"><arg name=\"result\" direction=\"out\" type=\"i\"/>"
                              "<arg name=\"object\" direction=\"out\" type=\"o\"/></method>"
                              "</interface>");
    if (path.startsWith(kClassPath))
        return QStringLiteral("<interface name=\"org.oxel.ole.Dispatch\">"
                              "<method name=\"Create\"><arg name=\"iid\" direction=\"in\" type=\"s\"/>"
                              "<arg name=\"result\" direction=\"out\" type=\"i\"/>"
                              "<arg name=\"object\" direction=\"out\" type=\"o\"/></method>"
                              "</interface>");
    if (path == kRoot)
        return QStringLiteral("<node name=\"object\"/><node name=\"running\"/><node name=\"class\"/>");
    // Asked about the path without its trailing slash, this lists the exported ids as child nodes,
    // so a bus browser can walk down to each object.
    if (path + QLatin1Char('/') == kObjectPath) {
        QString nodes;
        for (const auto& [id, e] : m_exports)
            nodes += QStringLiteral("<node name=\"%1\"/>").arg(id);
        return nodes;
    }
    return QString();
}

HRESULT ObjectReply(OleBus* bus, const QString& owner, const QList<QVariant>& out, IUnknown** ppunk)
{
    // The reply brings only a path, so owner is added as the service and also serves as the
    // sender; FromWire then applies its usual ownership rule. On success *ppunk holds one
    // reference, which belongs to the caller.
    HRESULT hr = out[0].toInt();
    if (FAILED(hr))
        return hr;
    WireValue wire{VT_DISPATCH, QDBusVariant(QVariant::fromValue(WireObject{owner, qdbus_cast<QDBusObjectPath>(out[1])}))};
    VARIANT value;
    hr = bus->FromWire(wire, owner, value);
    if (FAILED(hr))
        return hr;
    *ppunk = value.punkVal;
    return *ppunk ? S_OK : E_NOINTERFACE;
}

}  // namespace

CString ClassKey(REFCLSID clsid)
{
    // Keeps just the hexadecimal digits behind a leading "C", which turns 38 characters into 33.
    // Braces and hyphens may not stand in a D-Bus object path, and an element of a well-known bus
    // name may not begin with a digit.
    TCHAR text[39];
    AfxGuidToText(clsid, text);
    std::string key = "C";
    for (const char* p = text; *p; ++p)
        if (std::isxdigit(static_cast<unsigned char>(*p)))
            key += *p;
    return CString(key);
}

// Asking may open the connection, since Instance() connects on first use.
bool BusAvailable() { return OleBus::Instance() != nullptr; }

CString BusUniqueName()
{
    OleBus* bus = OleBus::Instance();
    return bus ? CString(bus->Unique().toStdString()) : CString();
}

HRESULT ClaimName(const CString& name, bool bQueue)
{
    OleBus* bus = OleBus::Instance();
    if (!bus)
        return E_FAIL;
    // Being queued behind the present owner is reported as MK_S_MONIKERALREADYREGISTERED, a
    // success code, so a caller that must know whether it owns the name has to compare with S_OK.
    // Without bQueue a name already taken gives E_FAIL.
    QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply = bus->Connection().interface()->registerService(
        QString::fromUtf8(name.GetString()), bQueue ? QDBusConnectionInterface::QueueService : QDBusConnectionInterface::DontQueueService,
        QDBusConnectionInterface::DontAllowReplacement);
    if (!reply.isValid())
        return E_FAIL;
    if (reply.value() == QDBusConnectionInterface::ServiceRegistered)
        return S_OK;
    return reply.value() == QDBusConnectionInterface::ServiceQueued ? MK_S_MONIKERALREADYREGISTERED : E_FAIL;
}

void ReleaseName(const CString& name)
{
    if (OleBus* bus = OleBus::Instance())
        bus->Connection().interface()->unregisterService(QString::fromUtf8(name.GetString()));
}

CString NameOwner(const CString& name)
{
    OleBus* bus = OleBus::Instance();
    if (!bus)
        return CString();
    // Gives the owner's unique name, or an empty string when nobody owns the name or the bus does
    // not answer.
    QDBusReply<QString> reply = bus->Connection().interface()->serviceOwner(QString::fromUtf8(name.GetString()));
    return reply.isValid() ? CString(reply.value().toStdString()) : CString();
}

void SetLocalServices(LocalServices services)
{
    // Without a bus the hooks are not kept, and nobody could call them.
    if (OleBus* bus = OleBus::Instance())
        bus->services = std::move(services);
}

HRESULT AcquireRunning(const CString& owner, const CString& classKey, IUnknown** ppunk)
{
    OleBus* bus = OleBus::Instance();
    if (!bus)
        return MK_E_UNAVAILABLE;
    // owner has to be the unique name, as NameOwner returns it. The proxy keeps it as its service,
    // and objects in later replies carry the sender's unique name, which FromWire compares with
    // it.
    QString service = QString::fromUtf8(owner.GetString());
    QList<QVariant> out;
    HRESULT hr = bus->Call(service, kRunningPath + QString::fromUtf8(classKey.GetString()), QStringLiteral("Acquire"), {}, kObjectOut, out);
    // An owner that left between the name lookup and this call means the same to the caller as no
    // running object.
    if (hr == RPC_E_DISCONNECTED)
        return MK_E_UNAVAILABLE;
    return FAILED(hr) ? hr : ObjectReply(bus, service, out, ppunk);
}

HRESULT CreateRemote(const CString& owner, const CString& classKey, REFIID riid, IUnknown** ppunk)
{
    OleBus* bus = OleBus::Instance();
    if (!bus)
        return REGDB_E_CLASSNOTREG;
    QString service = QString::fromUtf8(owner.GetString());
    QList<QVariant> out;
    // The interface id goes to the creating side, but what comes back is a dispatch proxy as
    // IUnknown; the caller queries it for the interface it wants.
    HRESULT hr = bus->Call(service, kClassPath + QString::fromUtf8(classKey.GetString()), QStringLiteral("Create"),
                           {GuidText(riid)}, kObjectOut, out);
    return FAILED(hr) ? hr : ObjectReply(bus, service, out, ppunk);
}

}  // namespace oleimpl
