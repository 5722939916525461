// CHFPreviewView: the print preview of the layout view and the layout editor grid, in which
// the user may choose another header/footer set for the printout; the choice is dropped again
// when the preview prints or closes.
#pragma once

#include "MDILayoutWnd.h"

#include "print/PreviewView.h"

class CHFPreviewView : public CPreviewView, public CLayoutFrameView {
    DECLARE_DYNCREATE(CHFPreviewView)
public:
    CHFPreviewView() = default;

    // The preview becomes active: "&Print..." takes the focus unless it lies in the tool bar.
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;

    // Ends the preview; the previewed view prints its own header/footer set again. Its frame
    // calls it too when it is closed during the preview.
    afx_msg void OnPreviewClose();
    // Closing its frame only ends the preview; the frame stays with the view it previewed.
    BOOL OnLayoutFrameClose() override
    {
        OnPreviewClose();
        return FALSE;
    }

protected:
    afx_msg void OnPreviewHFSet();
    afx_msg void OnUpdatePreviewHFSet(CCmdUI* pCmdUI);
    afx_msg void OnPreviewPrint();
    afx_msg void OnUpdatePreviewPrint(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()
};
