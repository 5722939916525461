// CMainFrame: the application's main window.
#pragma once

#include "afxwin.h"

#include "SectionContext.h"

class CCubeCell;
class CTSAccess;
class CTsyIntApi;

class CMainFrame : public CMDIFrameWnd, public CSectionContext {
    DECLARE_DYNCREATE(CMainFrame)
public:
    CMainFrame();
    ~CMainFrame() override;

    // The planogram-section cell (level 7) that the cells' value lookup takes as its last
    // section context; null when none. Not owned.
    CCubeCell* m_pCurrentSectionCell = nullptr;
    // How products attach by default: 2 on pegboards (FORCED_ATTACH_CHOICE "PEGBOARD"), else 1.
    int m_nAttachType = 1;
    // The user's module rights (tsconfig); owned.
    CTSAccess* m_pAccess = nullptr;
    // The integration library's object: user exits and custom commands (tsyapi); owned.
    CTsyIntApi* m_pIntApi = nullptr;

    // The last section context of the value lookup.
    CCubeCell* GetContextCell() const override { return m_pCurrentSectionCell; }
};
