// CGlobalMultiDocTemplate: the template of the global layout document; it never holds more
// than one document.
#pragma once

#include "afxwin.h"

class CGlobalMultiDocTemplate : public CMultiDocTemplate {
    DECLARE_DYNAMIC(CGlobalMultiDocTemplate)
public:
    CGlobalMultiDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                            CRuntimeClass* pViewClass);
    // The shared menu is the application's: it is not destroyed here.
    ~CGlobalMultiDocTemplate() override;
    // The template's document when it has one; a new one only when it has none.
    CDocument* CreateNewDocument() override;
};
