// CMDILayoutWnd: the document frame of the layout and database views; it carries the opening
// parameters (levels, drill planes, saved filter, planogram cell) from the opener to the
// view's initial update.
#pragma once

#include "HierarchyLevel.h"

#include "afxtempl.h"
#include "afxwin.h"

class CCubeCell;
class CDrillPlane;
class CLayout;
class CSavedFilter;
class CView;

// What a view takes from its frame in its initial update; the drill planes are deep copies
// the view owns (DeleteDrillPlanes).
struct CLayoutFrameParams {
    HL_TYPE rootLevel = HL_NONE;
    HL_TYPE level = HL_NONE;
    CCubeCell* pPlanogramCell = nullptr;
    int openValue = 0;
    CSavedFilter* pSavedFilter = nullptr;
    CArray<CDrillPlane*, CDrillPlane*> drillPlanes;

    CLayoutFrameParams() = default;
    CLayoutFrameParams(const CLayoutFrameParams&) = delete;
    CLayoutFrameParams& operator=(const CLayoutFrameParams&) = delete;
    ~CLayoutFrameParams() { DeleteDrillPlanes(); }
    void DeleteDrillPlanes();
    // The last drill step's cell, or null.
    CCubeCell* LastDrillCell() const;
    // What a comparison of the last drill step compares, for its saved views: its one
    // location, else the cell it drilled into (null when there is neither); non-zero when it
    // compares several locations; the id (field 1) of its first merchandise node, 0 for none.
    CCubeCell* ComparedLocation() const;
    int ComparesSeveralLocations() const;
    long ComparedTreeId() const;
};

class CMDILayoutWnd;

// What a view shown in a layout frame does when the frame sizes or closes. The view classes
// that care derive from it beside their framework class; the frame asks its active view.
class CLayoutFrameView {
public:
    // After the framework's sizing of the frame to cx by cy.
    virtual void OnLayoutFrameSize(CMDILayoutWnd* pFrame, int cx, int cy) { (void)pFrame, (void)cx, (void)cy; }
    // Before the frame closes; FALSE keeps the frame open.
    virtual BOOL OnLayoutFrameClose() { return TRUE; }

protected:
    ~CLayoutFrameView() = default;
};

class CMDILayoutWnd : public CMDIChildWnd {
    DECLARE_DYNCREATE(CMDILayoutWnd)
public:
    CMDILayoutWnd();
    // Frees the drill planes handed to it.
    ~CMDILayoutWnd() override;

    // One drill plane of the cell at the level, in a new array in m_pDrillPlanes, which the
    // frame owns and frees when it goes; returns 1.
    BOOL InitDrillPlanes(const CCubeCell* pCell, HL_TYPE level);
    // The view's frame's parameters into params; FALSE (params untouched) when the view's
    // frame is not a layout frame.
    static BOOL ReadParams(const CView* pView, CLayoutFrameParams& params);
    // Lends an array the opener owns (null: none); the frame never frees it. The opener takes
    // it back (null) after the initial update.
    void LendDrillPlanes(CArray<CDrillPlane*, CDrillPlane*>* pPlanes);

    HL_TYPE m_nRootLevel;                                     // level of the container the view starts from
    HL_TYPE m_nLevel;                                         // level the view shows
    CArray<CDrillPlane*, CDrillPlane*>* m_pDrillPlanes = nullptr;  // drill planes the view reads
    CCubeCell* m_pPlanogramCell = nullptr;                    // the section cell a layout view shows
    int m_nOpenValue = 0;                                     // the opener's extra value
    CSavedFilter* m_pSavedFilter = nullptr;                   // the opener's saved filter; not owned
    CLayout* m_pMainLayout = nullptr;                         // the frame's main layout view
    CLayout* m_pSideView1 = nullptr;                          // side layout views of the layout view
    CLayout* m_pSideView2 = nullptr;

    // Loads the frame without the document title style.
    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext) override;

protected:
    // Without the document title, clipping its children.
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // The frame keeps the title its view gives it.
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
    // After the framework's sizing, the active view has its say (a layout view with side
    // views divides the new client area among them).
    afx_msg void OnSize(UINT nType, int cx, int cy);
    // The active view's close handling runs before the framework's close.
    afx_msg void OnClose();
    DECLARE_MESSAGE_MAP()

private:
    void FreeDrillPlanes();
    bool m_bOwnsDrillPlanes = false;  // the array is InitDrillPlanes's
};
