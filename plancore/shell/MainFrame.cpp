#include "shell/MainFrame.h"

#include "TSAccess.h"
#include "TsyIntApi.h"

IMPLEMENT_DYNCREATE(CMainFrame, CMDIFrameWnd)

CMainFrame::CMainFrame() : m_pAccess(new CTSAccess), m_pIntApi(new CTsyIntApi) {}

CMainFrame::~CMainFrame()
{
    delete m_pAccess;
    delete m_pIntApi;
}
