// Two processes on one session bus: the peer registers a document, the test finds it and
// drives it by dispatch id.
#include "OleTestSupport.h"
#include "TestClasses.h"

#include "BusTransport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <cstring>
#include <map>
#include <regex>
#include <sstream>

using namespace oletest;

namespace {

// Runs a peer process on the session bus and checks that calls, values, errors and object
// lifetimes survive the trip between processes. Most tests start a Peer in the "rot" role, wait
// for its ready line, look up the running object and call it through COleDispatchDriver or
// straight through IDispatch::Invoke. One test turns the roles round, with the object living here
// and the peer holding it, and the last two add programs that speak D-Bus without this library.
// Waiting for the peer's line comes before each first lookup, because the object is registered
// only by then.
class BusTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { SetUpOle(); }
    // The silent-peer test shortens the call timeout to 300. Setting it back here rather than in
    // that test also covers a test left early by a failed ASSERT.
    void TearDown() override { AfxOleSetCallTimeout(30000); }
};

// Calls a method with the arguments given last first, as DISPPARAMS holds them.
HRESULT CallMethod(LPDISPATCH pDispatch, DISPID id, std::vector<VARIANT> args, VARIANT* pResult, EXCEPINFO* pExcep,
                   UINT* pArgErr)
{
    // An empty list is passed as a null pointer with count 0. The vector holds plain bitwise
    // copies of the VARIANTs, so a BSTR or array in one still belongs to the caller, who clears it
    // after the call.
    DISPPARAMS params = {args.empty() ? nullptr : args.data(), nullptr, static_cast<UINT>(args.size()), 0};
    return pDispatch->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, pResult, pExcep, pArgErr);
}

}  // namespace

TEST_F(BusTest, ObjectRegisteredByOneProcessIsReadWrittenAndCalledFromAnother)
{
    Peer peer("rot");
    // The text after "ready " is the peer's process id. Comparing it with what PEER_PID returns
    // shows that the member ran in the peer and not in this process.
    long peerPid = std::stol(peer.WaitFor("ready "));
    HRESULT hr = E_FAIL;
    COleDispatchDriver doc(ActivePeerDocument(&hr));
    ASSERT_EQ(hr, S_OK);

    long pid = 0;
    doc.InvokeHelper(PEER_PID, DISPATCH_METHOD, VT_I4, &pid, VTS_NONE);
    EXPECT_EQ(pid, peerPid);

    CString name;
    doc.GetProperty(PEER_NAME, VT_BSTR, &name);
    EXPECT_EQ(name, "peer");
    // Letters outside ASCII take more bytes in UTF-8 than they take 16-bit units in a BSTR, so a
    // length counted in the wrong unit on either leg would cut or pad this name.
    doc.SetProperty(PEER_NAME, VT_BSTR, "Größe 7");
    doc.GetProperty(PEER_NAME, VT_BSTR, &name);
    EXPECT_EQ(name, "Größe 7");

    long count = 0;
    doc.SetProperty(PEER_COUNT, VT_I4, 41L);
    doc.GetProperty(PEER_COUNT, VT_I4, &count);
    EXPECT_EQ(count, 41);
    BOOL flag = FALSE;
    doc.SetProperty(PEER_FLAG, VT_BOOL, TRUE);
    doc.GetProperty(PEER_FLAG, VT_BOOL, &flag);
    EXPECT_TRUE(flag);

    long sum = 0;
    // The two literals join into one type string with a byte per parameter, and the values that
    // follow must match it in order and C++ type: 40 as long, then 2 as short. The order here is
    // first to last, unlike in CallMethod.
    doc.InvokeHelper(PEER_ADD, DISPATCH_METHOD, VT_I4, &sum, VTS_I4 VTS_I2, 40L, static_cast<short>(2));
    EXPECT_EQ(sum, 42);
    short half = 0;
    doc.InvokeHelper(PEER_HALF, DISPATCH_METHOD, VT_I2, &half, VTS_I2, static_cast<short>(9));
    EXPECT_EQ(half, 4);

    // A result by reference: an array of 32-bit integers.
    COleVariant list;
    SCODE sc = E_FAIL;
    // The member returns its status as an SCODE and hands the array back through the second
    // argument. For a count of 3 the array has bounds 0 to 2 and holds 0, 10 and 20.
    doc.InvokeHelper(PEER_GETIDS, DISPATCH_METHOD, VT_ERROR, &sc, VTS_I2 VTS_PVARIANT, static_cast<short>(3),
                     static_cast<VARIANT*>(&list));
    EXPECT_EQ(sc, S_OK);
    ASSERT_EQ(list.vt, VT_ARRAY | VT_I4);
    LONG lower = -1, upper = -1;
    SafeArrayGetLBound(list.parray, 1, &lower);
    SafeArrayGetUBound(list.parray, 1, &upper);
    EXPECT_EQ(lower, 0);
    ASSERT_EQ(upper, 2);
    for (LONG i = 0; i <= upper; ++i) {
        LONG value = -1;
        SafeArrayGetElement(list.parray, &i, &value);
        EXPECT_EQ(value, i * 10);
    }
    // In and out by reference.
    COleVariant pos(1L);
    doc.InvokeHelper(PEER_NEXT, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_PVARIANT, static_cast<VARIANT*>(&pos));
    EXPECT_EQ(pos.vt, VT_I4);
    EXPECT_EQ(pos.lVal, 2);
    long byRef = 5;
    // The same member gets a reference to a plain number here instead of a reference to a VARIANT,
    // and the changed value has to be written back into the caller's own variable: 5 becomes 6.
    doc.InvokeHelper(PEER_NEXT, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_PI4, &byRef);
    EXPECT_EQ(byRef, 6);

    // A returned dispatch is a proxy of the peer's new object; handed back, it is the
    // peer's own object again.
    LPDISPATCH pChild = nullptr;
    doc.InvokeHelper(PEER_CHILD, DISPATCH_METHOD, VT_DISPATCH, &pChild, VTS_BSTR, "box");
    ASSERT_NE(pChild, nullptr);
    {
        // The driver takes over the reference returned in pChild and releases it at the end of
        // this block, so the PEER_NAMEOF call that passes pChild has to stay inside.
        COleDispatchDriver child(pChild);
        CString childName;
        long value = 0;
        child.GetProperty(1, VT_BSTR, &childName);
        child.GetProperty(2, VT_I4, &value);
        EXPECT_EQ(childName, "box");
        EXPECT_EQ(value, 7);
        CString seen;
        doc.InvokeHelper(PEER_NAMEOF, DISPATCH_METHOD, VT_BSTR, &seen, VTS_DISPATCH, pChild);
        EXPECT_EQ(seen, "box");
    }

    // The proxy answers the document's dispatch interface, which the peer's map names.
    void* pv = nullptr;
    ASSERT_EQ(doc.m_lpDispatch->QueryInterface(IID_IPeerDocument, &pv), S_OK);
    EXPECT_EQ(pv, static_cast<void*>(doc.m_lpDispatch));
    // A successful QueryInterface adds a reference, which is given back here; the driver still
    // holds its own, so the proxy stays usable below.
    static_cast<IUnknown*>(pv)->Release();
    EXPECT_EQ(doc.m_lpDispatch->QueryInterface(IID_IClassFactory, &pv), E_NOINTERFACE);

    // Names answer without regard to letter case.
    LPOLESTR names[] = {const_cast<LPOLESTR>(u"count")};
    DISPID id = 0;
    EXPECT_EQ(doc.m_lpDispatch->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id), S_OK);
    EXPECT_EQ(id, PEER_COUNT);
    LPOLESTR unknown[] = {const_cast<LPOLESTR>(u"NoSuchMember")};
    // id still holds PEER_COUNT from the lookup above, so the next check proves that a failed
    // lookup writes DISPID_UNKNOWN instead of leaving the old value.
    EXPECT_EQ(doc.m_lpDispatch->GetIDsOfNames(IID_NULL, unknown, 1, LOCALE_USER_DEFAULT, &id), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(id, DISPID_UNKNOWN);
}

TEST_F(BusTest, EveryValueTypeTravelsBothWays)
{
    Peer peer("rot");
    peer.WaitFor("ready ");
    COleDispatchDriver doc(ActivePeerDocument());
    ASSERT_NE(doc.m_lpDispatch, nullptr);

    // The array starts at index 1 and has two elements, so 1 and 2 are its valid indices and -9
    // goes into the last. A lower bound other than 0 shows whether the bound travels along with
    // the elements.
    SAFEARRAY* psa = SafeArrayCreateVector(VT_I4, 1, 2);
    LONG index = 2, item = -9;
    SafeArrayPutElement(psa, &index, &item);
    VARIANT array;
    VariantInit(&array);
    array.vt = VT_ARRAY | VT_I4;
    array.parray = psa;
    struct Case {
        const char* name;
        COleVariant value;
    } cases[] = {
        {"empty", COleVariant()},
        {"short", COleVariant(static_cast<short>(-3))},
        {"long", COleVariant(123456789L)},
        {"bool", COleVariant(static_cast<short>(TRUE), VT_BOOL)},
        {"error", COleVariant(static_cast<long>(DISP_E_TYPEMISMATCH), VT_ERROR)},
        {"text", COleVariant("ünïcode ✓")},
        {"array", COleVariant(array)},
    };
    // This frees psa too, since the variant owns it. The loop below therefore relies on the
    // "array" case having its own copy.
    VariantClear(&array);
    for (Case& c : cases) {
        COleVariant echoed;
        doc.InvokeHelper(PEER_ECHO, DISPATCH_METHOD, VT_VARIANT, static_cast<VARIANT*>(&echoed), VTS_VARIANT,
                         static_cast<const VARIANT*>(&c.value));
        // Arrays are compared by lower bound and by the one element that was set, and skip the
        // operator== check used for the other types. index is still 2, the place of -9.
        if (c.value.vt == (VT_ARRAY | VT_I4)) {
            ASSERT_EQ(echoed.vt, VT_ARRAY | VT_I4) << c.name;
            LONG lower = 0, got = 0;
            SafeArrayGetLBound(echoed.parray, 1, &lower);
            SafeArrayGetElement(echoed.parray, &index, &got);
            EXPECT_EQ(lower, 1);
            EXPECT_EQ(got, -9);
            continue;
        }
        EXPECT_TRUE(echoed == c.value) << c.name;
    }
}

TEST_F(BusTest, UnknownMembersBadArgumentsAndRaisingCallsGiveTheirCodesAndTexts)
{
    Peer peer("rot");
    peer.WaitFor("ready ");
    COleDispatchDriver doc(ActivePeerDocument());
    ASSERT_NE(doc.m_lpDispatch, nullptr);

    // Straight through IDispatch.
    VARIANT text;
    VariantInit(&text);
    text.vt = VT_BSTR;
    text.bstrVal = AfxAllocBstr("abc");
    VARIANT two;
    VariantInit(&two);
    two.vt = VT_I2;
    two.iVal = 2;
    // 99 is no possible position in the short argument lists below, so a later 1 can only have
    // been written by the call.
    UINT argErr = 99;
    EXCEPINFO excep{};
    EXPECT_EQ(CallMethod(doc, 99, {}, nullptr, &excep, &argErr), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(CallMethod(doc, PEER_ADD, {two}, nullptr, &excep, &argErr), DISP_E_BADPARAMCOUNT);
    // The array is last first, so text at position 1 is the first parameter and two at position 0
    // the second. Conversion starts with the first parameter, at position 2 - 1 - 0 = 1, where
    // "abc" is no number; that position is what argErr reports.
    EXPECT_EQ(CallMethod(doc, PEER_ADD, {two, text}, nullptr, &excep, &argErr), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(argErr, 1u);   // the first argument, last in the array
    VariantClear(&text);
    EXPECT_EQ(CallMethod(doc, PEER_FAIL, {}, nullptr, &excep, &argErr), DISP_E_EXCEPTION);
    EXPECT_EQ(excep.wCode, 1001);
    EXPECT_EQ(AfxBstrToText(excep.bstrDescription), "The peer refuses this call");
    EXPECT_EQ(AfxBstrToText(excep.bstrSource), "ole_peer");
    // The strings the failed call put into excep belong to the caller, so they are freed here once
    // they have been compared.
    AfxClearExcepInfo(&excep);

    // Through the driver, as the framework's exceptions.
    try {
        // A member that raises reaches the caller as COleDispatchException with the code and text
        // the peer gave. The line after this call runs only if nothing was thrown.
        doc.InvokeHelper(PEER_FAIL, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_NONE);
        ADD_FAILURE() << "no exception";
    } catch (COleDispatchException* e) {
        EXPECT_EQ(e->m_wCode, 1001);
        EXPECT_EQ(e->GetErrorText(), "The peer refuses this call");
        e->Delete();
    }
    try {
        doc.InvokeHelper(99, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_NONE);
        ADD_FAILURE() << "no exception";
    } catch (COleException* e) {
        // A failure that is not raised by a member has no EXCEPINFO text, so it arrives as
        // COleException and its text follows from the code in m_sc.
        EXPECT_EQ(e->m_sc, DISP_E_MEMBERNOTFOUND);
        EXPECT_EQ(e->GetErrorText(), "Member not found.");
        e->Delete();
    }

    // The #import form: the text arrives as the thread's error info, then as _com_error.
    HRESULT hr = _com_dispatch_method(doc, PEER_FAIL, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_NONE);
    // This form returns the failure instead of throwing. The peer's 1001 is folded into an
    // HRESULT, and WCode() below gets 1001 out of it again.
    EXPECT_EQ(hr, _com_error::WCodeToHRESULT(1001));
    try {
        _com_issue_errorex(hr, doc, IID_IDispatch);
    } catch (const _com_error& e) {
        EXPECT_EQ(std::string(static_cast<const char*>(e.Description())), "The peer refuses this call");
        EXPECT_EQ(e.WCode(), 1001);
    }
}

TEST_F(BusTest, RevokedObjectIsNoLongerFound)
{
    Peer peer("rot");
    peer.WaitFor("ready ");
    LPDISPATCH pDispatch = ActivePeerDocument();
    ASSERT_NE(pDispatch, nullptr);
    peer.Send("revoke");
    // Without waiting for this answer the lookup below could overtake the revocation and still
    // find the object.
    peer.WaitFor("revoked");
    HRESULT hr = S_OK;
    EXPECT_EQ(ActivePeerDocument(&hr), nullptr);
    EXPECT_EQ(hr, MK_E_UNAVAILABLE);
    // A client that holds the object may still use it.
    COleDispatchDriver doc(pDispatch);
    long pid = 0;
    doc.InvokeHelper(PEER_PID, DISPATCH_METHOD, VT_I4, &pid, VTS_NONE);
    EXPECT_EQ(pid, peer.Pid());
}

TEST_F(BusTest, KilledPeerIsNotFoundAndItsProxyFailsAtOnce)
{
    Peer peer("rot");
    peer.WaitFor("ready ");
    COleDispatchDriver doc(ActivePeerDocument());
    ASSERT_NE(doc.m_lpDispatch, nullptr);
    peer.Kill();
    HRESULT hr = S_OK;
    // The bus learns of the peer's death some time after Kill, so the lookup is repeated until it
    // reports MK_E_UNAVAILABLE. An object found in the meantime is released, so that polling
    // leaves no references behind.
    EXPECT_TRUE(WaitUntil([&] {
        LPDISPATCH pFound = ActivePeerDocument(&hr);
        if (pFound)
            pFound->Release();
        return hr == MK_E_UNAVAILABLE;
    }));
    QElapsedTimer timer;
    // Started after the wait, the timer measures the failing call alone. The limit of 2000 is far
    // below the 30000 that TearDown sets, so a call that merely ran into such a timeout would not
    // pass.
    timer.start();
    long pid = 0;
    try {
        doc.InvokeHelper(PEER_PID, DISPATCH_METHOD, VT_I4, &pid, VTS_NONE);
        ADD_FAILURE() << "no exception";
    } catch (COleException* e) {
        EXPECT_EQ(e->m_sc, RPC_E_DISCONNECTED);
        EXPECT_EQ(e->GetErrorText(), "The object invoked has disconnected from its clients.");
        e->Delete();
    }
    EXPECT_LT(timer.elapsed(), 2000);
}

TEST_F(BusTest, SilentPeerGivesTimeoutInsteadOfHanging)
{
    Peer peer("rot");
    peer.WaitFor("ready ");
    COleDispatchDriver doc(ActivePeerDocument());
    ASSERT_NE(doc.m_lpDispatch, nullptr);
    // Shortened only after the peer is ready and its object found, so that starting up and looking
    // up are not held to 300.
    AfxOleSetCallTimeout(300);
    QElapsedTimer timer;
    timer.start();
    VARIANT ms;
    VariantInit(&ms);
    ms.vt = VT_I4;
    ms.lVal = 1500;
    // The peer is told to stall for 1500 against a limit of 300. A call that waited for the answer
    // would also end within 2000, so it is the returned code that proves the timeout took effect.
    EXPECT_EQ(CallMethod(doc, PEER_STALL, {ms}, nullptr, nullptr, nullptr), RPC_E_TIMEOUT);
    EXPECT_LT(timer.elapsed(), 2000);
}

namespace {

// An object of the test process that records its final release.
class CTracked : public CCmdTarget {
public:
    CTracked() { EnableAutomation(); }
    // Static because it is read after the object has been destroyed.
    static bool s_bReleased;
    DWORD m_dwRegister = 0;
    // Runs when the last reference goes. The registration is weak and holds no reference, so it
    // has to be revoked here or it would outlive the object. The base class call destroys the
    // object, so it comes last and no member may be touched after it.
    void OnFinalRelease() override
    {
        if (m_dwRegister)
            RevokeActiveObject(m_dwRegister, nullptr);
        s_bReleased = true;
        CCmdTarget::OnFinalRelease();
    }
};
bool CTracked::s_bReleased = false;

}  // namespace

TEST_F(BusTest, ReferencesOfAClientThatGoesAreGivenBack)
{
    auto* tracked = new CTracked;
    // Neither the weak registration nor GetIDispatch(FALSE) adds a reference, so the one from
    // construction is the only one until the peer takes its own. The registration number is kept
    // in the object for its final release.
    ASSERT_EQ(RegisterActiveObject(tracked->GetIDispatch(FALSE), CLSID_PeerRunning, ACTIVEOBJECT_WEAK,
                                   &tracked->m_dwRegister),
              S_OK);
    Peer holder("hold");
    holder.WaitFor("holding");
    // If the peer's hold did not count as a reference, this would destroy the object and the next
    // check would fail. From here on tracked must not be used, as its life depends on another
    // process.
    tracked->InternalRelease();   // only the peer's reference keeps it now
    EXPECT_FALSE(CTracked::s_bReleased);
    // A killed peer sends no Release, so its reference can come back only because this side
    // notices that the client has left the bus.
    holder.Kill();
    EXPECT_TRUE(WaitUntil([] { return CTracked::s_bReleased; }));
}

// A client of another toolkit sends the peer's objects calls of every wrong shape: each gets a
// D-Bus error naming what is wrong, and the peer goes on answering.
TEST_F(BusTest, MalformedCallsFromAnotherToolkitGetErrorsAndThePeerGoesOn)
{
    Peer peer("rot");
    peer.WaitFor("ready ");
    QProcess client;
    // The script's error output goes straight to the test's own, which leaves standard output
    // holding only the lines parsed below.
    client.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    client.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral(OLE_BUS_CLIENT), QString::fromUtf8(oleimpl::ClassKey(CLSID_PeerRunning).GetString())});
    ASSERT_TRUE(client.waitForFinished(60000));
    ASSERT_EQ(client.exitCode(), 0);
    std::map<std::string, std::string> answers;
    std::istringstream lines(client.readAllStandardOutput().toStdString());
    for (std::string line; std::getline(lines, line);) {
        // Only the first ": " separates label from answer, because answers contain colons of their
        // own: "sum: 42" gives label "sum" and answer "42". Lines without the separator are
        // ignored.
        const std::size_t colon = line.find(": ");
        if (colon != std::string::npos)
            answers[line.substr(0, colon)] = line.substr(colon + 2);
    }
    const char* const invalid = "org.freedesktop.DBus.Error.InvalidArgs ";
    // Errors about a value carry two numbers, since arguments travel last first: in "short as
    // text", element 1 of the array is argument 2 of the call. Types appear as VARTYPE values, so
    // 0x2 is VT_I2 and 0x2003 is VT_ARRAY | VT_I4, beside the D-Bus signature expected for them.
    const struct {
        const char* label;
        std::string answer;   // how it starts
    } expected[] = {
        {"acquire", "ok "},
        {"byref as (qy)", std::string(invalid) + "Invoke: argument 1 of the call (element 1 of argument 3): a reference travels as (qv), not (qy)"},
        {"args as ai", std::string(invalid) + "Invoke takes (iqa(qv)ai): argument 3 is ai, not a(qv)"},
        {"one argument missing", std::string(invalid) + "Invoke takes (iqa(qv)ai): argument 4 is missing"},
        {"dispid as text", std::string(invalid) + "Invoke takes (iqa(qv)ai): argument 1 is s, not i"},
        {"short as text", std::string(invalid) + "Invoke: argument 2 of the call (element 1 of argument 3): type 0x2 travels as n, not s"},
        {"array as number", std::string(invalid) + "Invoke: argument 1 of the call (element 1 of argument 3): type 0x2003 travels as (iai), not i"},
        {"reference in a reference", std::string(invalid) + "Invoke: argument 1 of the call (element 1 of argument 3): a reference cannot travel here"},
        {"object of a stranger", std::string(invalid) + "Invoke: argument 1 of the call (element 1 of argument 3): an object of :1.9999 comes only from it"},
        {"unknown type", std::string(invalid) + "Invoke: argument 1 of the call (element 1 of argument 3): type 0x4011 cannot travel"},
        {"more names than arguments", std::string(invalid) + "Invoke: argument 4 names 2 arguments of 0"},
        {"unknown member", "org.oxel.ole.Error.MemberNotFound Member not found."},
        {"raising member", "org.oxel.ole.Error.Exception The peer refuses this call"},
        {"names as text", std::string(invalid) + "GetIDsOfNames takes (as): argument 1 is s, not as"},
        {"unknown name", "org.oxel.ole.Error.UnknownName Unknown name: NoSuchName"},
        {"interface as number", std::string(invalid) + "QueryInterface takes (s): argument 1 is i, not s"},
        {"interface not an id", std::string(invalid) + "QueryInterface: argument 1 is no interface id"},
        {"interface not offered", "org.oxel.ole.Error.NoInterface The object does not offer interface"},
        {"release as text", std::string(invalid) + "Release takes (u): argument 1 is s, not u"},
        {"acquire with an argument", std::string(invalid) + "Acquire takes (): argument 1 is one too many"},
        {"create as number", std::string(invalid) + "Create takes (s): argument 1 is u, not s"},
        {"create unknown class", "org.oxel.ole.Error.ClassNotRegistered Object is not registered"},
        {"unknown path", "org.freedesktop.DBus.Error.UnknownObject No object at /org/oxel/ole/nothing"},
        {"unknown object", "org.freedesktop.DBus.Error.UnknownObject The object is gone"},
        {"child", "ok "},
        {"release child", "ok "},
        {"released object", "org.freedesktop.DBus.Error.UnknownObject The object is gone"},
        {"add", "ok "},
        {"sum", "42"},
        {"introspect running", "Acquire"},
        {"introspect class", "Create"},
        {"introspect object", "Invoke GetIDsOfNames QueryInterface Release"},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.label);
        // Checked before the lookup below, since operator[] would insert an empty answer for a
        // missing label and hide that the client never reported it.
        ASSERT_TRUE(answers.count(e.label)) << "no answer";
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. It lets entries such as "ok " leave out the part that varies.
        EXPECT_EQ(answers[e.label].rfind(e.answer, 0), 0u) << answers[e.label];
    }

    // The peer is alive and this process's own proxies still work.
    EXPECT_FALSE(ProcessGone(peer.Pid()));
    COleDispatchDriver doc(ActivePeerDocument());
    ASSERT_NE(doc.m_lpDispatch, nullptr);
    long sum = 0;
    doc.InvokeHelper(PEER_ADD, DISPATCH_METHOD, VT_I4, &sum, VTS_I4 VTS_I2, 40L, static_cast<short>(2));
    EXPECT_EQ(sum, 42);
    // Errors reach a client of this toolkit with their codes: an unknown name by its id.
    OLECHAR add[] = u"Add";
    OLECHAR unknown[] = u"NoSuchName";
    LPOLESTR names[] = {add, unknown};
    DISPID ids[2] = {0, 0};
    // One unknown name fails the whole call, yet each id is still filled in: the known name gets
    // its number and the other DISPID_UNKNOWN.
    EXPECT_EQ(doc.m_lpDispatch->GetIDsOfNames(IID_NULL, names, 2, 0, ids), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(ids[0], PEER_ADD);
    EXPECT_EQ(ids[1], DISPID_UNKNOWN);
    void* pv = nullptr;
    EXPECT_EQ(doc.m_lpDispatch->QueryInterface(GUID{1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}}, &pv), E_NOINTERFACE);
}

// What the library's README tells another program: busctl finds the running object's method
// and its arguments, and the README's python3-dbus example calls a method with it.
TEST_F(BusTest, AnotherProgramFindsTheRunningObjectsMethodsAndCallsOneAsTheReadmeShows)
{
    Peer peer("rot");
    peer.WaitFor("ready ");
    const QString key = QString::fromUtf8(oleimpl::ClassKey(CLSID_PeerRunning).GetString());

    QProcess busctl;
    // The bus name and the object path end in the same class key, so both change together if the
    // key's form changes.
    busctl.start(QStringLiteral("busctl"), {QStringLiteral("--user"), QStringLiteral("introspect"),
                                            QStringLiteral("org.oxel.ole.Running.") + key,
                                            QStringLiteral("/org/oxel/ole/running/") + key});
    ASSERT_TRUE(busctl.waitForFinished(20000));
    const std::string listing = busctl.readAllStandardOutput().toStdString();
    EXPECT_EQ(busctl.exitCode(), 0) << busctl.readAllStandardError().toStdString();
    EXPECT_NE(listing.find("org.oxel.ole.Dispatch"), std::string::npos) << listing;
    // In busctl's listing "-" means that the method takes no arguments, and "io" that it returns a
    // 32-bit integer and an object path.
    EXPECT_TRUE(std::regex_search(listing, std::regex(R"(\.Acquire\s+method\s+-\s+io\s)"))) << listing;

    // The README's example, as a reader would copy it.
    QFile readme(QStringLiteral(OLE_README));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(readme.readAll());
    const qsizetype section = text.indexOf(QStringLiteral("## Calling the automation objects"));
    ASSERT_GE(section, 0);
    const qsizetype start = text.indexOf(QStringLiteral("```python\n"), section);
    ASSERT_GE(start, 0);
    const qsizetype end = text.indexOf(QStringLiteral("\n```"), start);
    // The opening marker with its line break is 10 characters long. With start at 100 and end at
    // 400 this takes 290 characters from 110, which leaves out the line break before the closing
    // fence.
    const QString example = text.mid(start + 10, end - start - 10);
    QProcess client;
    // With -c the script sees the key, the member name and the arguments from sys.argv[1] on, so
    // 40 and 2 reach it as text.
    client.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"), example, key, QStringLiteral("Add"), QStringLiteral("40"), QStringLiteral("2")});
    ASSERT_TRUE(client.waitForFinished(30000));
    EXPECT_EQ(client.exitCode(), 0) << client.readAllStandardError().toStdString();
    EXPECT_EQ(client.readAllStandardOutput().toStdString(), "Add(40, 2) = 42\n");

    // A name the object does not know is said so, not answered with a number.
    client.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), example, key, QStringLiteral("Nothing")});
    ASSERT_TRUE(client.waitForFinished(30000));
    EXPECT_EQ(client.exitCode(), 1);
    // The whole error output is compared, so the README's example must catch the D-Bus error and
    // print just its name and message; a Python traceback would fail here.
    EXPECT_EQ(client.readAllStandardError().toStdString(), "org.oxel.ole.Error.UnknownName Unknown name: Nothing\n");
    EXPECT_FALSE(ProcessGone(peer.Pid()));
}
