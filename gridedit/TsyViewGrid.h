// CTsyViewGrid: the base of the system's grid views, a grid-kit view showing the records of
// one hierarchy level of a cube document. So far it holds the freeze-columns toggle the main
// frame reflects and the close handling its frame calls.
#pragma once

#include "GXGridView.h"

#include "HierarchyLevel.h"
#include "MDILayoutWnd.h"

class CCmdUI;
class CGridCfg;

class CTsyViewGrid : public CGXGridView, public CLayoutFrameView {
    DECLARE_DYNCREATE(CTsyViewGrid)
public:
    CTsyViewGrid();
    ~CTsyViewGrid() override;

    // Freezes the columns up to the first whole column selected (else the current cell's),
    // or, when they are frozen, lets them scroll again from the left column they had.
    virtual void OnFreezeCols();
    // The subclass's close handling; the layout frame calls it before it closes.
    virtual void OnClose();
    BOOL OnLayoutFrameClose() override
    {
        OnClose();
        return TRUE;
    }
    // The grid layout the view shows now; null for a view without one.
    CGridCfg* GetCurrentGridCfg() const { return m_pGridCfg; }

    BOOL m_bFrozen = FALSE;   // the freeze-columns toggle
    HL_TYPE m_nLevel;         // the hierarchy level shown
    BOOL m_bRelayoutAfterFieldEdit = FALSE;  // set while the grid reloads after a field edit
    BOOL m_bTitleChanged = FALSE;            // the last field edit changed the title
    CGridCfg* m_pGridCfg = nullptr;  // the layout shown (its grid set's); not owned

protected:
    afx_msg void OnFreezeColsCommand();
    afx_msg void OnUpdateFreezeCols(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

    ROWCOL m_nSavedLeftCol = 1;  // the left column when the columns were frozen
};
