/*
 * Opens a document in steps of its own: document, optional cluster mark, frame, initialisation,
 * first update. Both public openers lead to OpenInNewFrame and differ only in the flag that asks
 * for the mark.
 */
#include "shell/SPXMultiDocTemplate.h"

IMPLEMENT_DYNAMIC(CSPXMultiDocTemplate, CMultiDocTemplate)
IMPLEMENT_DYNAMIC(CClusterMultiDocTemplate, CSPXMultiDocTemplate)

namespace {
// The framework's prompt when a template cannot make a document.
const UINT kCannotCreateDocument = 61700;
}  // namespace

CSPXMultiDocTemplate::CSPXMultiDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                                           CRuntimeClass* pViewClass)
    : CMultiDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass)
{
}

// The base destructor destroys whatever menu m_hMenuShared still names, so clearing it first keeps
// the menu alive.
CSPXMultiDocTemplate::~CSPXMultiDocTemplate() { m_hMenuShared = nullptr; }

CDocument* CSPXMultiDocTemplate::OpenAssortmentDocument() { return OpenInNewFrame(FALSE); }

CDocument* CSPXMultiDocTemplate::OpenInNewFrame(BOOL bCluster)
{
    CDocument* pDoc = CreateNewDocument();
    if (!pDoc) {
        AfxMessageBox(kCannotCreateDocument);
        return nullptr;
    }
    if (bCluster)
        if (auto* pOpened = dynamic_cast<CClusterOpened*>(pDoc))
            pOpened->SetOpenedByCluster();
    CFrameWnd* pFrame = CreateNewFrame(pDoc, nullptr);
    if (!pFrame) {
        AfxMessageBox(kCannotCreateDocument);
        // No frame holds the document yet, so it has to be deleted by hand.
        delete pDoc;
        return nullptr;
    }
    if (!pDoc->OnNewDocument()) {
        // No delete here: when the frame's last view goes, a document deletes itself by the
        // framework's default.
        pFrame->DestroyWindow();
        return nullptr;
    }
    InitialUpdateFrame(pFrame, pDoc, TRUE);
    return pDoc;
}

CClusterMultiDocTemplate::CClusterMultiDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass,
                                                   CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass)
    : CSPXMultiDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass)
{
}

CDocument* CClusterMultiDocTemplate::OpenClusterDocument() { return OpenInNewFrame(TRUE); }
