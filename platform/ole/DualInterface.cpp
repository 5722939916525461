/*
 * Keeps one process-wide list of interface descriptions and turns a call by method position into
 * an IDispatch::Invoke. Registering, revoking and finding a description each take the same mutex.
 * A call looks up its method in the description, converts the arguments to the described types,
 * invokes the dispatch id and folds the outcome into one HRESULT. Texts of a raised exception go
 * to the caller through the thread's error info.
 */
#include "DualInterface.h"

#include <algorithm>
#include <mutex>

namespace {

std::mutex g_dualMutex;

std::vector<DualInterfaceDescription>& DualDescriptions()
{
    // A function-local static is built on first use, so a registration made during another file's
    // static initialisation finds a ready list.
    static std::vector<DualInterfaceDescription> descriptions;
    return descriptions;
}

// The exception's texts as the thread's error info.
void SetDualErrorInfo(const EXCEPINFO& excep)
{
    // Failing to make the error object loses only the texts; AfxOleDualCall still returns its
    // error code.
    ICreateErrorInfo* pCreate = nullptr;
    if (FAILED(CreateErrorInfo(&pCreate)) || !pCreate)
        return;
    if (excep.bstrDescription)
        pCreate->SetDescription(excep.bstrDescription);
    if (excep.bstrSource)
        pCreate->SetSource(excep.bstrSource);
    IErrorInfo* pInfo = nullptr;
    if (SUCCEEDED(pCreate->QueryInterface(IID_IErrorInfo, reinterpret_cast<void**>(&pInfo))) && pInfo) {
        SetErrorInfo(0, pInfo);
        pInfo->Release();
    }
    pCreate->Release();
}

}  // namespace

void AfxOleRegisterDualInterface(DualInterfaceDescription description)
{
    std::lock_guard<std::mutex> lock(g_dualMutex);
    auto& descriptions = DualDescriptions();
    // Removing an earlier entry first keeps at most one description per interface id.
    descriptions.erase(std::remove_if(descriptions.begin(), descriptions.end(),
                                      [&](const DualInterfaceDescription& d) { return d.iid == description.iid; }),
                       descriptions.end());
    descriptions.push_back(std::move(description));
}

void AfxOleRevokeDualInterface(REFIID iid)
{
    std::lock_guard<std::mutex> lock(g_dualMutex);
    auto& descriptions = DualDescriptions();
    descriptions.erase(std::remove_if(descriptions.begin(), descriptions.end(),
                                      [&](const DualInterfaceDescription& d) { return d.iid == iid; }),
                       descriptions.end());
}

const DualInterfaceDescription* AfxOleFindDualInterface(REFIID iid)
{
    std::lock_guard<std::mutex> lock(g_dualMutex);
    for (const DualInterfaceDescription& d : DualDescriptions())
        if (d.iid == iid)
            return &d;
    return nullptr;
}

HRESULT AfxOleDualCall(IDispatch* pDispatch, const DualInterfaceDescription& description, int position,
                       std::vector<COleVariant> args)
{
    if (!pDispatch)
        return E_POINTER;
    // The position is compared with the stored number, not used as an index, so methods may be
    // listed in any order. The argument count must match because args and method->args are walked
    // together.
    const auto method = std::find_if(description.methods.begin(), description.methods.end(),
                                     [position](const DualMethod& m) { return m.position == position; });
    if (method == description.methods.end() || method->args.size() != args.size())
        return DISP_E_MEMBERNOTFOUND;
    // Dispatch arguments go last first.
    std::vector<VARIANTARG> reversed(args.size());
    for (size_t i = 0; i < args.size(); ++i) {
        // With three arguments, the first goes to slot 2 and the last to slot 0.
        VARIANTARG& target = reversed[args.size() - 1 - i];
        VariantInit(&target);
        if (FAILED(VariantChangeType(&target, &args[i], 0, method->args[i]))) {
            // Slots not reached yet are zero, that is VT_EMPTY, so clearing the whole array is
            // correct at any point of the loop.
            for (VARIANTARG& v : reversed)
                VariantClear(&v);
            return DISP_E_TYPEMISMATCH;
        }
    }
    DISPPARAMS params = {reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    EXCEPINFO excep = {};
    UINT argErr = 0;
    COleVariant result;
    // Drops error info left by an earlier call, so that it is not taken for this one's.
    SetErrorInfo(0, nullptr);
    HRESULT hr =
        pDispatch->Invoke(method->dispid, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, &result, &excep, &argErr);
    for (VARIANTARG& v : reversed)
        VariantClear(&v);
    if (hr == DISP_E_EXCEPTION) {
        // A server may put off filling in the texts until they are asked for, so this must run
        // before they are read.
        if (excep.pfnDeferredFillIn)
            excep.pfnDeferredFillIn(&excep);
        SetDualErrorInfo(excep);
        // An exception that carries only a wCode has scode 0, which is no failure, and so stays
        // DISP_E_EXCEPTION.
        hr = FAILED(excep.scode) ? excep.scode : DISP_E_EXCEPTION;
    } else if (SUCCEEDED(hr) && result.vt == VT_ERROR && FAILED(result.scode)) {
        // A method of the dual interface that returns its HRESULT as its value.
        hr = result.scode;
    }
    SysFreeString(excep.bstrSource);
    SysFreeString(excep.bstrDescription);
    SysFreeString(excep.bstrHelpFile);
    return hr;
}
