#include "TsyIntApi.h"

#include <map>
#include <mutex>

namespace {
struct ExternFuncs {
    std::mutex mutex;
    std::map<UINT, CTsyIntApi::ExternFunc> byId;
};

ExternFuncs& Funcs()
{
    static ExternFuncs funcs;
    return funcs;
}
}  // namespace

void CTsyIntApi::RegisterExternFunc(UINT id, ExternFunc function)
{
    std::lock_guard lock(Funcs().mutex);
    if (function)
        Funcs().byId[id] = std::move(function);
    else
        Funcs().byId.erase(id);
}

int CTsyIntApi::CallExternFunc(UINT id, WPARAM wParam, LPARAM lParam)
{
    ExternFunc function;
    {
        std::lock_guard lock(Funcs().mutex);
        auto found = Funcs().byId.find(id);
        if (found == Funcs().byId.end())
            return 0;
        function = found->second;
    }
    return function(id, wParam, lParam);
}
