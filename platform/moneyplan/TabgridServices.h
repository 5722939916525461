// CTabgridServices: what the plan views ask of the application, which registers it at
// start-up: the Find window of a tab grid view, made modeless and shown (null when none is
// made); a worksheet opened in the application's plan template; and the layout view a
// merchandise layout plan is linked to, which the plan views know only as a view.
#pragma once

#include "HierarchyLevel.h"

class CCubeCell;
class CDialog;
class CPlanContainer;
class CTabgridView;
class CView;
class CWnd;
class CWorkingPlanDef;
enum MLP_GRIDVIEW_TYPE : int;

class CTabgridServices {
public:
    virtual CDialog* OpenTabgridFind(CTabgridView* pView, HL_TYPE level) = 0;
    // The application's plan opener: the container, or null when it could not be opened.
    virtual CPlanContainer* OpenPlanDocument(const CWorkingPlanDef& plan, CView* pLayoutView,
                                             MLP_GRIDVIEW_TYPE mode) = 0;
    // True for a layout view of the application.
    virtual bool IsLayoutView(const CView* pView) = 0;
    // The layout view's root cell (null for none or another view).
    virtual CCubeCell* GetLayoutRoot(CView* pLayoutView) = 0;
    // Tells the layout view the plan grid linked to it (null: none any more).
    virtual void SetLayoutPlanGrid(CView* pLayoutView, CWnd* pGrid) = 0;
    // Hands the layout view the flag it raises while it approves its plan (null: none).
    virtual void SetPartnerApprovalFlag(CView* pLayoutView, int* pFlag) = 0;

    // The registered services (null: none); Register(null) takes them away.
    static void Register(CTabgridServices* pServices);
    static CTabgridServices* Get();

protected:
    ~CTabgridServices() = default;
};
