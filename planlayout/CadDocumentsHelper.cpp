/*
 * Connects to a CAD program through COM and leaves the helper holding that program's documents
 * collection. The factory picks a subclass, which supplies just the ProgID and the dispatch id of
 * Open; the attaching itself is shared. Open may be called only after a successful attach, and COM
 * must already be initialised on the thread.
 */
#include "CadDocumentsHelper.h"

#include "afxwin.h"
#include "cad/CadLink.h"

std::unique_ptr<CCadDocumentsHelper> CCadDocumentsHelper::AttachToChosenServer()
{
    const bool planmoor = CCadLink::PlanmoorChosen();
    std::unique_ptr<CCadDocumentsHelper> pDocuments;
    if (planmoor)
        pDocuments = std::make_unique<IPlanmoorDocumentsHelper>();
    else
        pDocuments = std::make_unique<IAcadDocumentsHelper>();
    if (pDocuments->AttachToServer())
        return pDocuments;
    AfxMessageBox(planmoor ? "Error connecting to Planmoor Plus." : "Error connecting to AutoCAD.");
    return nullptr;
}

int CCadDocumentsHelper::AttachToServer()
{
    CWaitCursor wait;
    CLSID clsid = GUID_NULL;
    // A program that is not registered on the machine fails here, before anything is started.
    if (FAILED(CLSIDFromProgID(m_lpszProgId, &clsid)))
        return 0;
    IUnknown* pUnknown = nullptr;
    if (FAILED(GetActiveObject(clsid, nullptr, &pUnknown)) || !pUnknown) {
        pUnknown = nullptr;
        // Reached when no running instance is registered; this starts the program as a separate
        // process.
        if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER, IID_IUnknown,
                                    reinterpret_cast<void**>(&pUnknown))) ||
            !pUnknown)
            return 0;
    }
    LPDISPATCH pApplication = nullptr;
    const HRESULT hr = pUnknown->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&pApplication));
    // A successful QueryInterface holds its own reference, so this one is released whatever the
    // result.
    pUnknown->Release();
    if (FAILED(hr) || !pApplication)
        return 0;
    try {
        // The driver takes over the application reference and releases it when the block is left,
        // also by an exception. The collection has a reference of its own, which this helper
        // keeps.
        COleDispatchDriver application(pApplication);
        application.SetProperty(1, VT_BOOL, TRUE);
        LPDISPATCH pDocuments = nullptr;
        application.GetProperty(0x20, VT_DISPATCH, &pDocuments);
        if (!pDocuments)
            return 0;
        AttachDispatch(pDocuments);
    } catch (COleException* e) {
        // MFC exceptions are caught by pointer and freed with Delete. The two classes are not
        // derived from each other, so each needs its handler.
        e->Delete();
        return 0;
    } catch (COleDispatchException* e) {
        e->Delete();
        return 0;
    }
    return 1;
}

LPDISPATCH CCadDocumentsHelper::Open(LPCTSTR lpszFileName, const VARIANT& readOnly)
{
    LPDISPATCH pDocument = nullptr;
    // A failing call throws from InvokeHelper, and nothing here catches it, so the caller must.
    InvokeHelper(m_openId, DISPATCH_METHOD, VT_DISPATCH, &pDocument, VTS_BSTR VTS_VARIANT, lpszFileName, &readOnly);
    return pDocument;
}
