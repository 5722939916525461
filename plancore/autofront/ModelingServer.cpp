#include "autofront/ModelingServer.h"

#include "DualInterface.h"

namespace {

// Calls by position sent as the dispatch calls of the described methods.
class CModelingServerProxy final : public CDualProxy<IModelingServer> {
public:
    explicit CModelingServerProxy(IDispatch* pDispatch) : CDualProxy(pDispatch, IID_IModelingServer) {}

    HRESULT Reserved1() override { return CallAt(kModelingReserved1, {}); }
    HRESULT Reserved2() override { return CallAt(kModelingReserved2, {}); }
    HRESULT Reserved3() override { return CallAt(kModelingReserved3, {}); }
    HRESULT Reserved4() override { return CallAt(kModelingReserved4, {}); }
    HRESULT RunModeling(LONG resultId, LONG instanceId, LONG merchId, LONG merchLevel, LONG storeId, BSTR dataSource,
                        BSTR databaseName, BSTR serverName, BSTR loginUser, BSTR loginPassword) override
    {
        return CallAt(kRunModeling, Args({resultId, instanceId, merchId, merchLevel, storeId},
                                         {dataSource, databaseName, serverName, loginUser, loginPassword}));
    }
    HRESULT Reserved6() override { return CallAt(kModelingReserved6, {}); }
    HRESULT SetExecutablePath(BSTR path) override { return CallAt(kSetExecutablePath, Args({}, {path})); }
    HRESULT SetUserLogon(BSTR user, BSTR password) override
    {
        return CallAt(kSetUserLogon, Args({}, {user, password}));
    }
    HRESULT SetWebApplication(BSTR url, BSTR server) override
    {
        return CallAt(kSetWebApplication, Args({}, {url, server}));
    }
    HRESULT SetWorkspaceServer(LONG useWorkspace, BSTR name, BSTR port, BSTR user, BSTR password) override
    {
        return CallAt(kSetWorkspaceServer, Args({useWorkspace}, {name, port, user, password}));
    }

private:
    // The numbers first, then the texts: the order of every method here.
    static std::vector<COleVariant> Args(std::initializer_list<LONG> numbers, std::initializer_list<BSTR> texts)
    {
        std::vector<COleVariant> args;
        for (LONG n : numbers)
            args.emplace_back(static_cast<long>(n));
        for (BSTR text : texts) {
            COleVariant value;
            value.vt = VT_BSTR;
            value.bstrVal = SysAllocString(text ? text : u"");
            args.push_back(value);
        }
        return args;
    }
};

}  // namespace

void RegisterModelingServerInterface()
{
    const std::vector<VARTYPE> none;
    DualInterfaceDescription description;
    description.iid = IID_IModelingServer;
    description.methods = {
        {kModelingReserved1, kModelingReserved1, none},
        {kModelingReserved2, kModelingReserved2, none},
        {kModelingReserved3, kModelingReserved3, none},
        {kModelingReserved4, kModelingReserved4, none},
        {kRunModeling, kRunModeling, {VT_I4, VT_I4, VT_I4, VT_I4, VT_I4, VT_BSTR, VT_BSTR, VT_BSTR, VT_BSTR, VT_BSTR}},
        {kModelingReserved6, kModelingReserved6, none},
        {kSetExecutablePath, kSetExecutablePath, {VT_BSTR}},
        {kSetUserLogon, kSetUserLogon, {VT_BSTR, VT_BSTR}},
        {kSetWebApplication, kSetWebApplication, {VT_BSTR, VT_BSTR}},
        {kSetWorkspaceServer, kSetWorkspaceServer, {VT_I4, VT_BSTR, VT_BSTR, VT_BSTR, VT_BSTR}},
    };
    description.makeProxy = [](IDispatch* pDispatch) -> IUnknown* { return new CModelingServerProxy(pDispatch); };
    AfxOleRegisterDualInterface(std::move(description));
}
