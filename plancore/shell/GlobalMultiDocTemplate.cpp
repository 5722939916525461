/*
 * Hands out the document the template already has, so that repeated requests for a new document
 * share one, and leaves the shared menu alone on destruction.
 */
#include "shell/GlobalMultiDocTemplate.h"

IMPLEMENT_DYNAMIC(CGlobalMultiDocTemplate, CMultiDocTemplate)

CGlobalMultiDocTemplate::CGlobalMultiDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                                                 CRuntimeClass* pViewClass)
    : CMultiDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass)
{
}

// The base destructor destroys a menu handle that is not null.
CGlobalMultiDocTemplate::~CGlobalMultiDocTemplate() { m_hMenuShared = nullptr; }

CDocument* CGlobalMultiDocTemplate::CreateNewDocument()
{
    POSITION pos = GetFirstDocPosition();
    if (pos)
        return GetNextDoc(pos);
    return CMultiDocTemplate::CreateNewDocument();
}
