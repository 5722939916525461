// CDialogBar: a control bar made from a dialog template (buttons and other controls laid out
// as in the template), docked along a side of its frame; its controls' commands go to the
// frame and are enabled through the frame's update handlers.
#pragma once

#include "bars/ControlBar.h"

class CDialogBar : public CControlBar {
    DECLARE_DYNAMIC(CDialogBar)
public:
    CDialogBar();
    ~CDialogBar() override;

    // Makes the bar from the template (a WS_CHILD dialog) in the frame pParentWnd with the
    // CBRS_ side of nStyle and the child id nID; FALSE when the template is missing.
    BOOL Create(CWnd* pParentWnd, LPCTSTR lpszTemplateName, UINT nStyle, UINT nID);
    BOOL Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID);
    using CControlBar::Create;

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    // Controls whose ids have no handler on the frame's route are disabled (buttons only).
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    // The frames' accelerators first, then the dialog keys among the bar's controls.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    CSize m_sizeDefault;   // the template's size in pixels
};
