// CSPXMultiDocTemplate and CClusterMultiDocTemplate: the templates of assortment planning and of
// standalone clustering. Their document is the assortment library's, which builds on this one:
// the templates take its classes by their run-time names and tell a clustering document through
// CClusterOpened.
#pragma once

#include "afxwin.h"

// What a document opened by the clustering template is told, before its frame is made.
class CClusterOpened {
public:
    virtual void SetOpenedByCluster() = 0;

protected:
    ~CClusterOpened() = default;
};

class CSPXMultiDocTemplate : public CMultiDocTemplate {
    DECLARE_DYNAMIC(CSPXMultiDocTemplate)
public:
    CSPXMultiDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                         CRuntimeClass* pViewClass);
    // The shared menu is the application's: it is not destroyed here.
    ~CSPXMultiDocTemplate() override;

    // A new assortment document in a new frame, initially updated and shown. Null, with the
    // framework's cannot-create message, when the document or the frame cannot be made (a
    // made document is deleted); null when its initialisation fails (the frame is destroyed).
    CDocument* OpenAssortmentDocument();

protected:
    CDocument* OpenInNewFrame(BOOL bCluster);
};

class CClusterMultiDocTemplate : public CSPXMultiDocTemplate {
    DECLARE_DYNAMIC(CClusterMultiDocTemplate)
public:
    CClusterMultiDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                             CRuntimeClass* pViewClass);

    // As OpenAssortmentDocument, the document marked as opened by the clustering template.
    CDocument* OpenClusterDocument();
};
