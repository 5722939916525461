#include "shell/PlanMultiDocTemplate.h"

IMPLEMENT_DYNAMIC(CPlanMultiDocTemplate, CMultiDocTemplate)

CPlanMultiDocTemplate::CPlanMultiDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                                             CRuntimeClass* pViewClass)
    : CMultiDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass)
{
}

CPlanMultiDocTemplate::~CPlanMultiDocTemplate() { m_hMenuShared = nullptr; }
