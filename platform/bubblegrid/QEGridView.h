// CQEGridView: the comparative spreadsheet of the global document, the quadrant analysis in
// rows. It starts from the drill planes its layout frame hands over: the last plane's
// location expressions are the stores it compares.
#pragma once

#include "MDILayoutWnd.h"

#include "GXGridView.h"

class CQEGridView : public CGXGridView {
    DECLARE_DYNCREATE(CQEGridView)
public:
    CQEGridView();
    ~CQEGridView() override;

    // Copies its frame's levels and drill planes.
    void OnInitialUpdate() override;

    // The drill planes the view starts from; the last one shows.
    const CArray<CDrillPlane*, CDrillPlane*>* GetDrillPlaneArray() const { return &m_frame.drillPlanes; }
    HL_TYPE GetCurrentLocLevel() const { return m_frame.level; }

protected:
    CLayoutFrameParams m_frame;  // what the frame handed over (the view's own copies)
};
