// The main frame's commands that open the database and global views, and File, Save.
#include "shell/MainFrame.h"

#include "shell/RivletApp.h"

#include "CubeDoc.h"

namespace {
CRivletApp* ViewsApp() { return dynamic_cast<CRivletApp*>(AfxGetApp()); }
}  // namespace

void CMainFrame::OnOpenDbList(HL_TYPE level)
{
    CRivletApp* pApp = ViewsApp();
    if (!pApp)
        return;
    if (level != HL_NONE)
        pApp->m_DbListLevel = level;
    pApp->OnDbDocOpen(nullptr, DBDOC_CATALOG, static_cast<HL_TYPE>(pApp->m_DbListLevel), 0, nullptr);
}

void CMainFrame::OnUpdateDbListLevels(CCmdUI* pCmdUI, HL_TYPE level)
{
    CRivletApp* pApp = ViewsApp();
    pCmdUI->SetCheck(pApp && pApp->m_DbListLevel == static_cast<DWORD>(level));
}

void CMainFrame::OnOpenDbCatalog() { OnOpenDbList(HL_NONE); }

void CMainFrame::OnDbListLevel(UINT nID) { OnOpenDbList(static_cast<HL_TYPE>(nID - (kDbListFirst - 1))); }

void CMainFrame::OnUpdateDbListLevel(CCmdUI* pCmdUI)
{
    OnUpdateDbListLevels(pCmdUI, static_cast<HL_TYPE>(pCmdUI->m_nID - (kDbListFirst - 1)));
}

void CMainFrame::OnOpenStoredir()
{
    CRivletApp* pApp = ViewsApp();
    CFrameWnd* pFrame = pApp ? pApp->OnGlobalViewOpen(nullptr, TSWA_STORE_DIRECTORY, 0, 0, nullptr) : nullptr;
    if (!pFrame)
        return;
    pFrame->ShowWindow(SW_SHOW);
    pFrame->BringWindowToTop();
    pFrame->Invalidate();
    pFrame->UpdateWindow();
    MDIMaximize(pFrame);
}

void CMainFrame::OnOpenCatdir()
{
    CRivletApp* pApp = ViewsApp();
    if (CFrameWnd* pFrame = pApp ? pApp->OnGlobalViewOpen(nullptr, TSWA_AS_BEFORE, 0, 0, nullptr) : nullptr)
        MDIMaximize(pFrame);
}

void CMainFrame::OnFileSave()
{
    CRivletApp* pApp = ViewsApp();
    CCubeDoc* pDoc = pApp ? pApp->GetGlobalDocument() : nullptr;
    if (!pDoc)
        return;
    pDoc->SetStatusBar(&m_wndStatusBar);
    pDoc->Save(0);
}

void CMainFrame::OnUpdateFileSave(CCmdUI* pCmdUI)
{
    CRivletApp* pApp = ViewsApp();
    CCubeDoc* pDoc = pApp && pApp->IsDatabaseOpen() ? pApp->GetCurrentGlobalDoc() : nullptr;
    pCmdUI->Enable(pDoc && (pDoc->IsModified() || m_bPendingSave));
}
