/*
 * Builds a database document and its frame by hand instead of through the framework's own open
 * call, so that the frame can be given its level, value, filter and drill planes in between. The
 * order is fixed: document, frame, frame settings, OnNewDocument, then InitialUpdateFrame, whose
 * first view update can already rely on those settings. Both openers follow it; the multi-pane one
 * stays silent on failure and leaves its frame hidden.
 */
#include "shell/DbMultiDocTemplate.h"

#include "MDILayoutWnd.h"

#include "dbviews/DatabaseDoc.h"

IMPLEMENT_DYNAMIC(CDbMultiDocTemplate, CMultiDocTemplate)

namespace {
// The framework's prompt when a template cannot make a document.
const UINT kCannotCreateDbDocument = 61700;
}  // namespace

CDbMultiDocTemplate::CDbMultiDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                                         CRuntimeClass* pViewClass)
    : CMultiDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass)
{
}

// The base destructor destroys whatever menu m_hMenuShared still holds, so the handle is cleared
// first.
CDbMultiDocTemplate::~CDbMultiDocTemplate() { m_hMenuShared = nullptr; }

CDocument* CDbMultiDocTemplate::OpenDbDocument(const CCubeCell* pCell, HL_TYPE level, int value,
                                               CSavedFilter* pSavedFilter)
{
    CDocument* pDoc = CreateNewDocument();
    if (!pDoc) {
        AfxMessageBox(kCannotCreateDbDocument);
        return nullptr;
    }
    CFrameWnd* pFrame = CreateNewFrame(pDoc, nullptr);
    if (!pFrame) {
        AfxMessageBox(kCannotCreateDbDocument);
        delete pDoc;
        return nullptr;
    }
    if (auto* pLayoutFrame = dynamic_cast<CMDILayoutWnd*>(pFrame)) {
        pLayoutFrame->m_nOpenValue = value;
        pLayoutFrame->m_pSavedFilter = pSavedFilter;
        if (pCell)
            pLayoutFrame->InitDrillPlanes(pCell, level);
        pLayoutFrame->m_nLevel = level;
    }
    if (pDoc->OnNewDocument()) {
        InitialUpdateFrame(pFrame, pDoc, TRUE);
        auto* pDbDoc = dynamic_cast<CDatabaseDoc*>(pDoc);
        // A cancelled selection shows only after the initial update, so the frame already exists
        // and is taken down below.
        if (!pDbDoc || !pDbDoc->m_bOpenCancelled)
            return pDoc;
    }
    pFrame->DestroyWindow();
    return nullptr;
}

CDocument* CDbMultiDocTemplate::OpenMultiPaneDocument()
{
    CDocument* pDoc = CreateNewDocument();
    if (!pDoc)
        return nullptr;
    CFrameWnd* pFrame = CreateNewFrame(pDoc, nullptr);
    if (!pFrame) {
        delete pDoc;
        return nullptr;
    }
    if (auto* pLayoutFrame = dynamic_cast<CMDILayoutWnd*>(pFrame))
        pLayoutFrame->m_nLevel = HL_SECTION;
    // The page's panes print from the global document's cubes: a page, printed once for each
    // planogram of a distribution, builds no row definitions of its own.
    if (auto* pDbDoc = dynamic_cast<CDatabaseDoc*>(pDoc))
        pDbDoc->m_bWithoutCubes = 1;
    if (!pDoc->OnNewDocument()) {
        pFrame->DestroyWindow();
        return nullptr;
    }
    InitialUpdateFrame(pFrame, pDoc, FALSE);
    return pDoc;
}
