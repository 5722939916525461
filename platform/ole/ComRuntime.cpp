/*
 * Finds, creates and registers COM objects by class id: in this process's tables, in libraries,
 * and in other processes over the bus. Creation runs from CoCreateInstance to a class object and
 * its IClassFactory; for another process a bus name leads to the owner, and a server is started
 * when there is none. The tables behind State() are shared by all threads and by the callbacks
 * that EnsureBus hands to the bus, under one mutex. References are taken under that mutex, but
 * revocation gives them back after unlocking, since Release may run an object's destructor. A
 * registration lasts until it is revoked with its cookie.
 */
#include "ComRuntime.h"

#include "BusTransport.h"
#include "win32/Errors.h"
#include "win32/Module.h"
#include "win32/Registry.h"

#include <QProcess>
#include <QStringList>
#include <QThread>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Milliseconds; StartLocalServer waits at most about this long for a server to appear. Atomic
// because threads may set and read it without the tables' lock.
std::atomic<DWORD> g_callTimeout{30000};
thread_local int t_initCount = 0;

// One CoRegisterClassObject call. The entry owns a reference to punk. An empty busName means that
// CreateForPeer refuses the class to other processes, while FindClassLocal still finds it.
struct ClassEntry {
    DWORD cookie;
    CLSID clsid;
    IUnknown* punk;
    DWORD context;
    DWORD flags;
    CString busName;   // claimed for other programs, or empty
};

// One RegisterActiveObject call. Only a strong entry owns a reference; a weak one must be revoked
// before its object dies, because FindRunningLocal calls AddRef on whatever is listed.
struct RunningEntry {
    DWORD cookie;
    CLSID clsid;
    IUnknown* punk;
    bool strong;
};

struct Tables {
    // Recursive, so that an object's AddRef, called with the lock held, may come back into these
    // functions on the same thread.
    std::recursive_mutex mutex;
    std::vector<ClassEntry> classes;
    std::vector<RunningEntry> running;
    // Class and running registrations draw from the same counter. It starts at 1, which leaves 0
    // for the "not registered" value the register functions store first.
    DWORD nextCookie = 1;
    bool servicesSet = false;
};

Tables& State()
{
    static Tables* tables = new Tables;   // never destroyed: objects may revoke at exit
    return *tables;
}

CString RunningName(REFCLSID clsid) { return CString(oleimpl::kRunningPrefix) + oleimpl::ClassKey(clsid); }
CString ClassName(REFCLSID clsid) { return CString(oleimpl::kClassPrefix) + oleimpl::ClassKey(clsid); }

// Compares text keys because the bus asks by key. With several registrations of a class the oldest
// one answers. AddRef happens under the lock, so a revocation on another thread cannot release the
// object first.
IUnknown* FindRunningLocal(const CString& key)
{
    Tables& t = State();
    std::lock_guard lock(t.mutex);
    for (const RunningEntry& e : t.running) {
        if (oleimpl::ClassKey(e.clsid) == key) {
            e.punk->AddRef();
            return e.punk;
        }
    }
    return nullptr;
}

// The class object registered in this process, AddRef'ed; localOnly asks for one offered
// as local server.
IUnknown* FindClassLocal(REFCLSID clsid, bool localServerOnly)
{
    Tables& t = State();
    std::lock_guard lock(t.mutex);
    for (const ClassEntry& e : t.classes) {
        if (e.clsid != clsid || (localServerOnly && !(e.context & CLSCTX_LOCAL_SERVER)))
            continue;
        e.punk->AddRef();
        return e.punk;
    }
    return nullptr;
}

// Takes over the caller's reference to pClassObject and releases it on success and failure alike,
// so callers must not use the pointer afterwards.
HRESULT CreateFromClassObject(IUnknown* pClassObject, REFIID riid, void** ppv)
{
    IClassFactory* pFactory = nullptr;
    HRESULT hr = pClassObject->QueryInterface(IID_IClassFactory, reinterpret_cast<void**>(&pFactory));
    pClassObject->Release();
    if (FAILED(hr))
        return hr;
    hr = pFactory->CreateInstance(nullptr, riid, ppv);
    pFactory->Release();
    return hr;
}

// A class object serving a single use leaves the bus once it has made its object.
void ClassObjectUsed(const CString& key)
{
    Tables& t = State();
    std::lock_guard lock(t.mutex);
    // Only the bus name goes. The entry stays, so its cookie can still be revoked and this process
    // can still create from it.
    for (ClassEntry& e : t.classes) {
        if (oleimpl::ClassKey(e.clsid) != key || e.flags != REGCLS_SINGLEUSE || e.busName.IsEmpty())
            continue;
        oleimpl::ReleaseName(e.busName);
        e.busName.Empty();
    }
}

HRESULT CreateForPeer(const CString& key, REFIID riid, IUnknown** ppunk)
{
    // The class object is picked under the lock, but the new object is made after unlocking, so a
    // slow factory does not hold up other users of the tables.
    IUnknown* pClassObject = nullptr;
    {
        Tables& t = State();
        std::lock_guard lock(t.mutex);
        for (const ClassEntry& e : t.classes) {
            if (oleimpl::ClassKey(e.clsid) == key && (e.context & CLSCTX_LOCAL_SERVER) && !e.busName.IsEmpty()) {
                pClassObject = e.punk;
                pClassObject->AddRef();
                break;
            }
        }
    }
    // Also the answer for a class suspended or used up; CreateLocalServer in the calling process
    // takes this code as a cue to start a server.
    if (!pClassObject)
        return CO_E_OBJNOTREG;
    HRESULT hr = CreateFromClassObject(pClassObject, riid, reinterpret_cast<void**>(ppunk));
    if (SUCCEEDED(hr))
        ClassObjectUsed(key);
    return hr;
}

// Must succeed before a name is claimed, so that the callbacks are in place when other processes
// call. They are installed once, under the lock; without a bus nothing is set and a later call
// tries again.
bool EnsureBus()
{
    if (!oleimpl::BusAvailable())
        return false;
    Tables& t = State();
    std::lock_guard lock(t.mutex);
    if (!t.servicesSet) {
        oleimpl::SetLocalServices({&FindRunningLocal, &CreateForPeer});
        t.servicesSet = true;
    }
    return true;
}

// The default value of HKEY_CLASSES_ROOT\<subKey>, or "".
CString ClassesRootText(const CString& subKey)
{
    char buffer[2048];
    LONG size = sizeof buffer;
    // Any failure reads as empty text, so callers treat a missing key and an empty value alike.
    if (RegQueryValue(HKEY_CLASSES_ROOT, subKey, buffer, &size) != ERROR_SUCCESS)
        return CString();
    return CString(buffer);
}

// For example CLSID\{68722CE3-D2C4-11D4-805F-0050DA2062EF}\LocalServer32.
CString ClassKeyPath(REFCLSID clsid, LPCTSTR server)
{
    TCHAR text[39];
    AfxGuidToText(clsid, text);
    return CString("CLSID\\") + text + "\\" + server;
}

// REGDB_E_CLASSNOTREG tells CoCreateInstance to go on to a local server, so a missing path,
// library or entry point gives that code. Another failure from the library is final.
HRESULT CreateInprocFromLibrary(REFCLSID rclsid, REFIID riid, void** ppv)
{
    CString file = ClassesRootText(ClassKeyPath(rclsid, "InprocServer32"));
    if (file.IsEmpty())
        return REGDB_E_CLASSNOTREG;
    // The library stays loaded: its objects' code lives in it.
    HMODULE module = LoadLibrary(file);
    if (!module)
        return REGDB_E_CLASSNOTREG;
    typedef HRESULT (*GetClassObjectFn)(REFCLSID, REFIID, LPVOID*);
    auto getClassObject = reinterpret_cast<GetClassObjectFn>(GetProcAddress(module, "DllGetClassObject"));
    if (!getClassObject)
        return REGDB_E_CLASSNOTREG;
    IUnknown* pClassObject = nullptr;
    HRESULT hr = getClassObject(rclsid, IID_IClassFactory, reinterpret_cast<LPVOID*>(&pClassObject));
    if (FAILED(hr))
        return hr;
    return CreateFromClassObject(pClassObject, riid, ppv);
}

// Signal 0 delivers nothing and only tests for the process. Just ESRCH means it is gone; EPERM,
// for one, means it exists under another user. A pid of 0 stands for a server that this call did
// not start, and counts as alive so that the wait runs to its deadline.
bool ProcessAlive(qint64 pid) { return pid <= 0 || ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH; }

// Starts the registered program with "-Embedding" (unless another client is starting it)
// and waits until it offers the class on the bus.
HRESULT StartLocalServer(REFCLSID rclsid, CString& owner)
{
    CString command = ClassesRootText(ClassKeyPath(rclsid, "LocalServer32"));
    if (command.IsEmpty())
        return REGDB_E_CLASSNOTREG;
    const CString className = ClassName(rclsid);
    const CString launchName = CString(oleimpl::kLaunchPrefix) + oleimpl::ClassKey(rclsid);
    // The launch name works as a lock between processes. The client that owns it may start the
    // program; others, refused because bQueue is false, only wait for the class name to appear.
    bool starting = oleimpl::ClaimName(launchName, false) == S_OK;
    qint64 pid = 0;
    if (starting) {
        owner = oleimpl::NameOwner(className);   // started meanwhile by another client
        if (owner.IsEmpty()) {
            // Quotes are honoured: "/opt/a b/srv" -x gives the program /opt/a b/srv and the
            // arguments -x and -Embedding.
            QStringList args = QProcess::splitCommand(QString::fromUtf8(command.GetString()));
            QString program = args.isEmpty() ? QString() : args.takeFirst();
            args << QStringLiteral("-Embedding");
            if (program.isEmpty() || !QProcess::startDetached(program, args, QString(), &pid)) {
                // The launch name must go on this path too, or other clients would wait for a
                // server that nobody is starting.
                oleimpl::ReleaseName(launchName);
                return CO_E_SERVER_EXEC_FAILURE;
            }
        }
    }
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(AfxOleGetCallTimeout());
    // Skipped when an owner is already known. Otherwise it looks every 10 ms until the class has
    // an owner, the started process has ended or the time is up. The owner is looked up before the
    // other two tests, so a name that appears at the last moment still counts.
    while (owner.IsEmpty()) {
        owner = oleimpl::NameOwner(className);
        if (!owner.IsEmpty() || !ProcessAlive(pid) || std::chrono::steady_clock::now() >= deadline)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Held until the wait is over, so that no second client starts the program while the first
    // copy is still registering its class.
    if (starting)
        oleimpl::ReleaseName(launchName);
    return owner.IsEmpty() ? CO_E_SERVER_EXEC_FAILURE : S_OK;
}

HRESULT CreateLocalServer(REFCLSID rclsid, REFIID riid, void** ppv)
{
    // A class object of this process serves directly, without a proxy, and needs no bus.
    if (IUnknown* pClassObject = FindClassLocal(rclsid, true))
        return CreateFromClassObject(pClassObject, riid, ppv);
    // Without a bus the registry still tells the two cases apart: a class nobody registered, and a
    // registered server that cannot be reached.
    if (!EnsureBus())
        return ClassesRootText(ClassKeyPath(rclsid, "LocalServer32")).IsEmpty() ? REGDB_E_CLASSNOTREG
                                                                               : CO_E_SERVER_EXEC_FAILURE;
    const CString key = oleimpl::ClassKey(rclsid);
    CString owner = oleimpl::NameOwner(ClassName(rclsid));
    if (owner.IsEmpty()) {
        HRESULT hr = StartLocalServer(rclsid, owner);
        if (FAILED(hr))
            return hr;
    }
    IUnknown* punk = nullptr;
    // The exported objects answer a dispatch interface, so a request for plain IUnknown is sent as
    // one for IDispatch; the QueryInterface at the end gives the caller the interface it asked
    // for.
    const IID& wanted = riid == IID_IUnknown ? IID_IDispatch : riid;
    HRESULT hr = oleimpl::CreateRemote(owner, key, wanted, &punk);
    if (hr == RPC_E_DISCONNECTED || hr == CO_E_OBJNOTREG) {
        // The server ended, or began to end (its classes withdrawn), as the request came:
        // start a new one.
        owner.Empty();
        // owner had to be emptied first: when another client holds the launch name,
        // StartLocalServer does not look the owner up again before its loop, and would return the
        // old one at once. There is one retry; a second failure goes to the caller.
        hr = StartLocalServer(rclsid, owner);
        if (SUCCEEDED(hr))
            hr = oleimpl::CreateRemote(owner, key, wanted, &punk);
    }
    if (FAILED(hr))
        return hr;
    hr = punk->QueryInterface(riid, ppv);
    // *ppv holds its own reference by now. If the query failed, this drops the last one held here.
    punk->Release();
    return hr;
}

}  // namespace

// Zero is stored as 1 ms, so the timeout is never zero.
void AfxOleSetCallTimeout(DWORD dwMilliseconds) { g_callTimeout = dwMilliseconds ? dwMilliseconds : 1; }
DWORD AfxOleGetCallTimeout() { return g_callTimeout; }

// Both results are successes, and each needs its own CoUninitialize. The count is per thread: two
// calls on one thread give S_OK, then S_FALSE.
HRESULT CoInitialize(LPVOID) { return t_initCount++ == 0 ? S_OK : S_FALSE; }
HRESULT CoInitializeEx(LPVOID pvReserved, DWORD) { return CoInitialize(pvReserved); }

void CoUninitialize()
{
    // Surplus calls are ignored, so the count cannot go below zero and spoil the next CoInitialize
    // result.
    if (t_initCount > 0)
        --t_initCount;
}

HRESULT CoGetClassObject(REFCLSID rclsid, DWORD dwClsContext, LPVOID, REFIID riid, LPVOID* ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    // Either flag leads to the same search of the class table and the in-process library; class
    // objects of other processes are not looked for.
    if (!(dwClsContext & (CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER)))
        return REGDB_E_CLASSNOTREG;
    if (IUnknown* pClassObject = FindClassLocal(rclsid, false)) {
        HRESULT hr = pClassObject->QueryInterface(riid, ppv);
        pClassObject->Release();
        return hr;
    }
    CString file = ClassesRootText(ClassKeyPath(rclsid, "InprocServer32"));
    HMODULE module = file.IsEmpty() ? nullptr : LoadLibrary(file);
    typedef HRESULT (*GetClassObjectFn)(REFCLSID, REFIID, LPVOID*);
    auto getClassObject =
        module ? reinterpret_cast<GetClassObjectFn>(GetProcAddress(module, "DllGetClassObject")) : nullptr;
    return getClassObject ? getClassObject(rclsid, riid, ppv) : REGDB_E_CLASSNOTREG;
}

HRESULT CoCreateInstance(REFCLSID rclsid, LPUNKNOWN pUnkOuter, DWORD dwClsContext, REFIID riid, LPVOID* ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    if (pUnkOuter)
        return CLASS_E_NOAGGREGATION;
    HRESULT hr = REGDB_E_CLASSNOTREG;
    if (dwClsContext & CLSCTX_INPROC_SERVER) {
        // A class object registered here settles the call: its failure is returned without trying
        // the library or a server.
        if (IUnknown* pClassObject = FindClassLocal(rclsid, false))
            return CreateFromClassObject(pClassObject, riid, ppv);
        hr = CreateInprocFromLibrary(rclsid, riid, ppv);
        // Only "not registered" leads on to the local server. A class that was found but failed
        // keeps its own error.
        if (hr != REGDB_E_CLASSNOTREG)
            return hr;
    }
    if (dwClsContext & CLSCTX_LOCAL_SERVER)
        hr = CreateLocalServer(rclsid, riid, ppv);
    return hr;
}

HRESULT OleRun(LPUNKNOWN pUnknown)
{
    if (!pUnknown)
        return E_INVALIDARG;
    IUnknown* pSelf = nullptr;
    // No state is changed here: the call only checks that the object answers, and gives the
    // reference back.
    const HRESULT hr = pUnknown->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&pSelf));
    if (FAILED(hr))
        return hr;
    pSelf->Release();
    return S_OK;
}

HRESULT CoRegisterClassObject(REFCLSID rclsid, LPUNKNOWN pUnk, DWORD dwClsContext, DWORD flags, LPDWORD lpdwRegister)
{
    if (!pUnk || !lpdwRegister)
        return E_INVALIDARG;
    *lpdwRegister = 0;
    ClassEntry entry{0, rclsid, pUnk, dwClsContext, flags, CString()};
    if ((dwClsContext & CLSCTX_LOCAL_SERVER) && EnsureBus()) {
        CString name = ClassName(rclsid);
        // A queued claim counts as well: MK_S_MONIKERALREADYREGISTERED is 0x000401E7, with the top
        // bit clear. The name must be remembered then too, so that revoking leaves the queue. If
        // the claim fails, the class is still registered for this process.
        if (SUCCEEDED(oleimpl::ClaimName(name, true)))
            entry.busName = name;
    }
    Tables& t = State();
    std::lock_guard lock(t.mutex);
    entry.cookie = t.nextCookie++;
    pUnk->AddRef();
    t.classes.push_back(entry);
    *lpdwRegister = entry.cookie;
    return S_OK;
}

HRESULT CoRevokeClassObject(DWORD dwRegister)
{
    IUnknown* punk = nullptr;
    {
        Tables& t = State();
        std::lock_guard lock(t.mutex);
        for (auto it = t.classes.begin(); it != t.classes.end(); ++it) {
            if (it->cookie != dwRegister)
                continue;
            if (!it->busName.IsEmpty())
                oleimpl::ReleaseName(it->busName);
            punk = it->punk;
            t.classes.erase(it);
            break;
        }
    }
    if (!punk)
        return CO_E_OBJNOTREG;
    // Outside the lock, because this may be the last reference and run the object's destructor.
    punk->Release();
    return S_OK;
}

HRESULT CoSuspendClassObjects()
{
    Tables& t = State();
    std::lock_guard lock(t.mutex);
    // Other processes can no longer create these classes, but the entries remain: this process can
    // still use them, and each cookie still has to be revoked.
    for (ClassEntry& e : t.classes) {
        if (e.busName.IsEmpty())
            continue;
        oleimpl::ReleaseName(e.busName);
        e.busName.Empty();
    }
    return S_OK;
}

HRESULT CLSIDFromProgID(LPCTSTR lpszProgID, LPCLSID lpclsid)
{
    if (!lpclsid)
        return E_INVALIDARG;
    *lpclsid = GUID_NULL;
    if (!lpszProgID || !*lpszProgID)
        return CO_E_CLASSSTRING;
    CString text = ClassesRootText(CString(lpszProgID) + "\\CLSID");
    // AfxGuidFromText writes only on success, so *lpclsid stays GUID_NULL when the text is
    // malformed.
    if (text.IsEmpty() || !AfxGuidFromText(text, *lpclsid))
        return CO_E_CLASSSTRING;
    return S_OK;
}

HRESULT CLSIDFromProgID(LPCOLESTR lpszProgID, LPCLSID lpclsid)
{
    // The cast selects the narrow overload; the temporary CString lives until that call returns.
    return CLSIDFromProgID(static_cast<LPCTSTR>(CString(lpszProgID)), lpclsid);
}

HRESULT GetActiveObject(REFCLSID rclsid, LPVOID, LPUNKNOWN* ppunk)
{
    if (!ppunk)
        return E_POINTER;
    *ppunk = nullptr;
    const CString key = oleimpl::ClassKey(rclsid);
    // An object of this process is returned directly; only after that is the bus asked for another
    // program's.
    if ((*ppunk = FindRunningLocal(key)))
        return S_OK;
    if (!EnsureBus())
        return MK_E_UNAVAILABLE;
    CString owner = oleimpl::NameOwner(RunningName(rclsid));
    if (owner.IsEmpty())
        return MK_E_UNAVAILABLE;
    return oleimpl::AcquireRunning(owner, key, ppunk);
}

HRESULT RegisterActiveObject(LPUNKNOWN punk, REFCLSID rclsid, DWORD dwFlags, LPDWORD pdwRegister)
{
    if (!punk || !pdwRegister)
        return E_INVALIDARG;
    *pdwRegister = 0;
    Tables& t = State();
    // hr ends as one of two success codes, and both come with a valid cookie. A failed claim or a
    // missing bus still gives S_OK, since the object is registered in this process.
    HRESULT hr = S_OK;
    {
        std::lock_guard lock(t.mutex);
        for (const RunningEntry& e : t.running)
            if (e.clsid == rclsid)
                hr = MK_S_MONIKERALREADYREGISTERED;
    }
    // The first registration of a class takes its bus name; another program's registration
    // waits in the bus's queue and takes over when that program goes.
    if (hr == S_OK && EnsureBus())
        hr = oleimpl::ClaimName(RunningName(rclsid), true) == MK_S_MONIKERALREADYREGISTERED ? MK_S_MONIKERALREADYREGISTERED
                                                                                          : S_OK;
    std::lock_guard lock(t.mutex);
    bool strong = !(dwFlags & ACTIVEOBJECT_WEAK);
    if (strong)
        punk->AddRef();
    RunningEntry entry{t.nextCookie++, rclsid, punk, strong};
    t.running.push_back(entry);
    *pdwRegister = entry.cookie;
    return hr;
}

HRESULT RevokeActiveObject(DWORD dwRegister, LPVOID)
{
    RunningEntry gone{};
    bool found = false;
    bool lastOfClass = true;
    {
        Tables& t = State();
        std::lock_guard lock(t.mutex);
        for (auto it = t.running.begin(); it != t.running.end(); ++it) {
            if (it->cookie == dwRegister) {
                gone = *it;
                found = true;
                t.running.erase(it);
                break;
            }
        }
        if (!found)
            return E_INVALIDARG;
        // The bus name belongs to the class, not to one registration. With cookies 5 and 6 on the
        // same class, revoking 5 keeps the name and revoking 6 gives it back.
        for (const RunningEntry& e : t.running)
            if (e.clsid == gone.clsid)
                lastOfClass = false;
    }
    if (lastOfClass && oleimpl::BusAvailable())
        oleimpl::ReleaseName(RunningName(gone.clsid));
    // A weak entry's object is not touched, so an object may revoke its own weak registration from
    // its destructor.
    if (gone.strong)
        gone.punk->Release();
    return S_OK;
}
