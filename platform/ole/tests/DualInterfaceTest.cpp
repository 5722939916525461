// A dual interface of an object in another process, called by position: the described
// interface's proxy sends each call as the method's dispatch call, with the server's
// exception as the call's error info and the bus's time limit as its failure.
#include "OleTestSupport.h"
#include "TestClasses.h"

#include "DualInterface.h"

#include <memory>

using namespace oletest;

namespace {

// The peer's document seen as a dual interface of two methods of its own.
struct IPeerDual : IDispatch {
    virtual HRESULT Fail() = 0;             // position 1: PEER_FAIL
    virtual HRESULT Stall(LONG ms) = 0;     // position 2: PEER_STALL
    virtual HRESULT Missing() = 0;          // position 3: not described
    virtual HRESULT StallText(BSTR ms) = 0; // position 4: PEER_STALL, given text
};

class CPeerDualProxy final : public CDualProxy<IPeerDual> {
public:
    explicit CPeerDualProxy(IDispatch* pDispatch) : CDualProxy(pDispatch, IID_IPeerDocument) {}
    HRESULT Fail() override { return CallAt(1, {}); }
    HRESULT Stall(LONG ms) override
    {
        std::vector<COleVariant> args;
        args.emplace_back(static_cast<long>(ms));
        return CallAt(2, std::move(args));
    }
    HRESULT Missing() override { return CallAt(3, {}); }
    HRESULT StallText(BSTR ms) override
    {
        std::vector<COleVariant> args;
        args.emplace_back(static_cast<const char*>(_bstr_t(ms, true)));
        return CallAt(4, std::move(args));
    }
};

class DualInterfaceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { SetUpOle(); }
    void SetUp() override
    {
        DualInterfaceDescription description;
        description.iid = IID_IPeerDocument;
        description.methods = {{1, PEER_FAIL, {}}, {2, PEER_STALL, {VT_I4}}, {4, PEER_STALL, {VT_I4}}};
        description.makeProxy = [](IDispatch* pDispatch) -> IUnknown* { return new CPeerDualProxy(pDispatch); };
        AfxOleRegisterDualInterface(std::move(description));
    }
    void TearDown() override
    {
        AfxOleRevokeDualInterface(IID_IPeerDocument);
        AfxOleSetCallTimeout(30000);
    }
};

CString ErrorDescription()
{
    IErrorInfo* pInfo = nullptr;
    CString text;
    if (GetErrorInfo(0, &pInfo) == S_OK && pInfo) {
        BSTR description = nullptr;
        if (SUCCEEDED(pInfo->GetDescription(&description)) && description)
            text = static_cast<const char*>(_bstr_t(description, false));
        pInfo->Release();
    }
    return text;
}

}  // namespace

TEST_F(DualInterfaceTest, CallsByPositionTravelAsTheirDispatchCalls)
{
    Peer peer("rot");
    peer.WaitFor("ready ");
    COleDispatchDriver doc(ActivePeerDocument());
    ASSERT_NE(doc.m_lpDispatch, nullptr);
    IPeerDual* pDual = nullptr;
    ASSERT_EQ(doc.m_lpDispatch->QueryInterface(IID_IPeerDocument, reinterpret_cast<void**>(&pDual)), S_OK);
    ASSERT_NE(pDual, nullptr);
    EXPECT_NE(static_cast<void*>(pDual), static_cast<void*>(doc.m_lpDispatch)) << "the described proxy";

    EXPECT_EQ(pDual->Stall(10), S_OK);
    // Strings of the interface's own kind: their length stands before their text.
    BSTR twenty = SysAllocString(u"20");
    BSTR soon = SysAllocString(u"soon");
    EXPECT_EQ(pDual->StallText(twenty), S_OK) << "text converted to the described type";
    EXPECT_EQ(pDual->StallText(soon), DISP_E_TYPEMISMATCH);
    SysFreeString(twenty);
    SysFreeString(soon);
    EXPECT_EQ(pDual->Missing(), DISP_E_MEMBERNOTFOUND);

    EXPECT_TRUE(FAILED(pDual->Fail()));
    EXPECT_EQ(ErrorDescription(), "The peer refuses this call") << "the server's text as error info";
    EXPECT_EQ(pDual->Stall(1), S_OK);
    EXPECT_EQ(ErrorDescription(), "") << "a call that succeeds leaves none";

    AfxOleSetCallTimeout(300);
    EXPECT_EQ(pDual->Stall(1500), RPC_E_TIMEOUT);
    pDual->Release();

    // Forgotten, the interface is the dispatch proxy again.
    AfxOleRevokeDualInterface(IID_IPeerDocument);
    void* pv = nullptr;
    ASSERT_EQ(doc.m_lpDispatch->QueryInterface(IID_IPeerDocument, &pv), S_OK);
    EXPECT_EQ(pv, static_cast<void*>(doc.m_lpDispatch));
    static_cast<IUnknown*>(pv)->Release();
}
