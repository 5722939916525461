// CPositionPage: the "Position" format page (template 4): orientation, rotation and slope in
// whole degrees, with quarter-turn and reset buttons, beside CSample3d, a small drawing of the
// object in its container that turns as the angles change, on a request of its own that never
// reaches the document.
#pragma once

#include "layoutdlgs/FormatPage.h"

#include "afxext.h"

#include <memory>

class VViewport;

class CSample3d : public CWnd {
public:
    CSample3d();
    ~CSample3d() override;

    // Shows the cell: a change item of the private request copies it (with its colour), and a
    // new viewport draws the copy in the cell's parent.
    void SetCubeCell(const CCubeCell* pCell);
    void SetObjectOrientation(long angle);
    void SetObjectRotation(long angle);
    void SetObjectSlope(long angle);
    void ResetObjectPos(long orientation, long rotation, long slope);
    // Fits the sample cell into the page rectangle and redraws at once.
    void ZoomOnCubeCell();

    const CCubeCell* GetSampleCell() const { return m_pSampleCell; }
    VViewport* GetViewport() const { return m_pViewport.get(); }
    CRequest* GetRequest() const { return m_pRequest.get(); }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

private:
    // Stores the angle of the application field and redraws the sample.
    void SetAngle(int appField, long angle);
    void Redraw();

    std::unique_ptr<VViewport> m_pViewport;
    std::unique_ptr<CRequest> m_pRequest;
    int m_nItem = -1;
    const CCubeCell* m_pSampleCell = nullptr;  // the item's new cell
    const CCubeCell* m_pContainer = nullptr;
    CRect m_page;
};

class CPositionPage : public CFormatPage {
public:
    enum { IDD = 4 };
    explicit CPositionPage(const CCubeCell* pCell);
    ~CPositionPage() override;
    int InitializeData() override;
    int GetChanges(CRequest& request, int item) override;
    // (angle / 90) * 90, truncating.
    static long NormalizeAngle(long angle);

    long m_lOrientation = 0, m_lRotation = 0, m_lSlope = 0;
    CSample3d* GetSample() const { return m_pSample.get(); }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnKillfocusOrientation();
    afx_msg void OnKillfocusRotation();
    afx_msg void OnKillfocusSlope();
    afx_msg void OnOrient();
    afx_msg void OnRotate();
    afx_msg void OnPitch();
    afx_msg void OnResetButton();
    // The sheet's Cancel and the reset button: the angles read at opening come back.
    void OnReset() override;
    DECLARE_MESSAGE_MAP()

private:
    void LoadButtons();
    // Takes the controls; when the edit was typed into, the sample gets its angle.
    bool EditModified(int id);
    // A quarter turn of the angle.
    static long QuarterTurn(long angle);

    long m_lInitialOrientation = 0, m_lInitialRotation = 0, m_lInitialSlope = 0;
    CEditNoEnter m_editOrientation, m_editRotation, m_editSlope;
    CBitmapButton m_btnOrient, m_btnRotate, m_btnPitch, m_btnReset;
    std::unique_ptr<CSample3d> m_pSample;
};
