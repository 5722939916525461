// CMFGridView: the market and money grid of the global document. Like the comparative
// spreadsheet it starts from the drill planes its layout frame hands over; the last plane's
// location expressions are the markets it shows.
#pragma once

#include "MDILayoutWnd.h"

#include "GXGridView.h"

class CMFGridView : public CGXGridView {
    DECLARE_DYNCREATE(CMFGridView)
public:
    CMFGridView();
    ~CMFGridView() override;

    // Copies its frame's levels and drill planes.
    void OnInitialUpdate() override;

    const CArray<CDrillPlane*, CDrillPlane*>* GetDrillPlaneArray() const { return &m_frame.drillPlanes; }
    HL_TYPE GetCurrentLevel() const { return m_frame.level; }

protected:
    CLayoutFrameParams m_frame;  // what the frame handed over (the view's own copies)
};
