#include "workflow/AssortplanModule.h"

#include "workflow/AssortDialogs.h"
#include "workflow/SetupDialogs.h"
#include "workflow/TsyDlgGrid.h"

#include "AssortmentDoc.h"
#include "ClusterSplitterFrame.h"
#include "cluster/Clustman.h"

#include "shell/DbWinApp.h"
#include "shell/SPXMultiDocTemplate.h"

#include "LorvantiDb.h"

#include "GridServices.h"

#include "GXExtensionLibrary.h"
#include "TessGridWnd.h"

#include "resources/Resource.h"
#include "win32/Module.h"

namespace {

GXExtensionLibrary& Library()
{
    static GXExtensionLibrary library;
    return library;
}

HINSTANCE OwnInstance() { return GetModuleHandle("assortplan.DLL"); }

// The header and footer texts of a grid view of an assortment document take its current
// assortment record.
class CAssortmentRecordFinder : public CGridRecordFinder {
public:
    CCubeCell* FindHeaderFooterRecord(CDocument* pDoc) override
    {
        auto* pAssortment = dynamic_cast<CAssortmentDoc*>(pDoc);
        return pAssortment ? pAssortment->FindAssortmentRecord() : nullptr;
    }
};

CAssortmentRecordFinder& RecordFinder()
{
    static CAssortmentRecordFinder finder;
    return finder;
}

// A new plan document in a new frame of the assortment planning template (113) or of the
// standalone clustering template (458), shown.
int OpenPlanWindow(BOOL bCluster)
{
    auto* pApp = dynamic_cast<CDbWinApp*>(AfxGetApp());
    CSPXMultiDocTemplate* pTemplate = !pApp ? nullptr : bCluster ? pApp->m_pClusterTemplate : pApp->m_pSPXTemplate;
    if (!pTemplate)
        return 0;
    auto* pDoc = new CAssortmentDoc;
    if (bCluster)
        pDoc->m_bCluster = 1;
    CFrameWnd* pFrame = pTemplate->CreateNewFrame(pDoc, nullptr);
    if (!pFrame) {
        // Nobody else owns the document of a frame that could not be made.
        delete pDoc;
        return 0;
    }
    // The document is initialised before its views load anything into its cubes, which the
    // initialisation makes anew.
    const BOOL bInitialised = bCluster || pDoc->OnNewDocument();
    pTemplate->InitialUpdateFrame(pFrame, pDoc, TRUE);
    return bInitialised ? 1 : 0;
}

}  // namespace

BOOL AssortplanDllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        if (Library().IsAttached())
            return TRUE;
        if (!Library().Attach(instance, "assortplan"))
            return FALSE;
        CTessGridWnd::RegisterClass(instance);
        CTsyDlgGrid::RegisterClassA(instance);
        CAssortDialogs::RegisterDefault(&SetupDialogs());
        CGridRecordFinder::Register(&RecordFinder());
        return TRUE;
    }
    if (reason == DLL_PROCESS_DETACH && Library().IsAttached()) {
        CTessGridWnd::UnregisterClass(instance);
        CTsyDlgGrid::UnregisterClassA(instance);
        if (CGridRecordFinder::Get() == &RecordFinder())
            CGridRecordFinder::Register(nullptr);
        Library().Detach();
    }
    return TRUE;
}

BOOL EnsureAssortplanLoaded()
{
    if (!Library().IsAttached())
        AssortplanDllMain(OwnInstance(), DLL_PROCESS_ATTACH, nullptr);
    return Library().IsAttached();
}

HINSTANCE AssortplanInstance() { return Library().Instance(); }

CString AssortplanText(UINT id)
{
    EnsureAssortplanLoaded();
    CString text;
    text.LoadString(id);
    return text;
}

extern "C" __attribute__((visibility("default"))) int AssortplanOnMessage(int nCommand)
{
    return assortplan::OnMessage(nCommand);
}

int assortplan::OnMessage(int nCommand)
{
    EnsureAssortplanLoaded();
    switch (nCommand) {
    case 114: {
        CClustman dialog(CLorvantiDb::GetDB(), nullptr);
        dialog.DoModal();
        return 1;
    }
    case 118:
        return OpenPlanWindow(FALSE);
    case 135:
        return OpenPlanWindow(TRUE);
    default:
        return 0;
    }
}
