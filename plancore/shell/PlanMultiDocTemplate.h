// CPlanMultiDocTemplate: the template of the plan documents (plan containers in the
// money-plan grid frame).
#pragma once

#include "afxwin.h"

class CPlanContainer;
class CWorkingPlanDef;
enum MLP_GRIDVIEW_TYPE : int;

class CPlanMultiDocTemplate : public CMultiDocTemplate {
    DECLARE_DYNAMIC(CPlanMultiDocTemplate)
public:
    CPlanMultiDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                          CRuntimeClass* pViewClass);
    // The shared menu is the application's: it is not destroyed here.
    ~CPlanMultiDocTemplate() override;

    // A new plan container of the working plan in a new frame, holding the grid view type;
    // in type 0 a layout view asking is handed to the frame. Shown, and returned, once the
    // container is initialised from the plan. Null, with the framework's cannot-create message,
    // when the document or the frame cannot be made (a made document is deleted); null when
    // the new-document initialisation fails or the plan cannot be initialised (the frame is
    // destroyed with its document).
    CPlanContainer* OpenPlanDocument(const CWorkingPlanDef& plan, const CView* pView, MLP_GRIDVIEW_TYPE type);
};
