// CPlanMultiDocTemplate: the template of the plan documents (plan containers in the
// money-plan grid frame).
#pragma once

#include "afxwin.h"

class CPlanMultiDocTemplate : public CMultiDocTemplate {
    DECLARE_DYNAMIC(CPlanMultiDocTemplate)
public:
    CPlanMultiDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                          CRuntimeClass* pViewClass);
    // The shared menu is the application's: it is not destroyed here.
    ~CPlanMultiDocTemplate() override;
};
