// The main frame's commands that open the database and global views, their level items, the
// freeze-columns item of the grid views, and File, Save.
#include "shell/MainFrame.h"

#include "shell/RivletApp.h"

#include "CubeDoc.h"

#include "TabgridView.h"
#include "TsyViewGrid.h"

namespace {
CRivletApp* ViewsApp() { return dynamic_cast<CRivletApp*>(AfxGetApp()); }

// A database view at the level, which becomes the view's default level when it is not 0.
void OpenDbViewAt(DWORD CRivletApp::*defaultLevel, DBDOC_VIEW_TYPE type, HL_TYPE level)
{
    CRivletApp* pApp = ViewsApp();
    if (!pApp)
        return;
    // Level 3 is stored and then opened; HL_NONE leaves the stored level alone, so the view opens
    // where it was last set. The member pointer lets the list and the editor share this code while
    // each keeps its own level.
    if (level != HL_NONE)
        pApp->*defaultLevel = level;
    pApp->OnDbDocOpen(nullptr, type, static_cast<HL_TYPE>(pApp->*defaultLevel), 0, nullptr);
}

// Marks the item whose level equals the remembered one, so the check moves after OpenDbViewAt has
// stored another level. Without the application the item is unchecked.
void CheckDefaultLevel(CCmdUI* pCmdUI, DWORD CRivletApp::*defaultLevel, HL_TYPE level)
{
    CRivletApp* pApp = ViewsApp();
    pCmdUI->SetCheck(pApp && pApp->*defaultLevel == static_cast<DWORD>(level));
}
}  // namespace

void CMainFrame::OnOpenDbList(HL_TYPE level) { OpenDbViewAt(&CRivletApp::m_DbListLevel, DBDOC_CATALOG, level); }

void CMainFrame::OnUpdateDbListLevels(CCmdUI* pCmdUI, HL_TYPE level)
{
    CheckDefaultLevel(pCmdUI, &CRivletApp::m_DbListLevel, level);
}

// HL_NONE asks for the remembered level instead of choosing a new one.
void CMainFrame::OnOpenDbCatalog() { OnOpenDbList(HL_NONE); }

// Command ids run in step with the levels: kDbListFirst gives level 1 and kDbListFirst + 2 gives
// level 3. The first id must not map to 0, which would mean the remembered level.
void CMainFrame::OnDbListLevel(UINT nID) { OnOpenDbList(static_cast<HL_TYPE>(nID - (kDbListFirst - 1))); }

void CMainFrame::OnUpdateDbListLevel(CCmdUI* pCmdUI)
{
    // Has to use the same arithmetic as OnDbListLevel, or the check would appear beside a
    // different level from the one the item opens.
    OnUpdateDbListLevels(pCmdUI, static_cast<HL_TYPE>(pCmdUI->m_nID - (kDbListFirst - 1)));
}

void CMainFrame::OnOpenDbEdit(HL_TYPE level) { OpenDbViewAt(&CRivletApp::m_DbEditLevel, DBDOC_EDITOR, level); }

void CMainFrame::OnUpdateDbEditLevels(CCmdUI* pCmdUI, HL_TYPE level)
{
    CheckDefaultLevel(pCmdUI, &CRivletApp::m_DbEditLevel, level);
}

void CMainFrame::OnOpenDbEditor() { OnOpenDbEdit(HL_NONE); }

// The same mapping as for the list, counted from kDbEditFirst, so the ids of each range must stay
// consecutive and in level order.
void CMainFrame::OnDbEditLevel(UINT nID) { OnOpenDbEdit(static_cast<HL_TYPE>(nID - (kDbEditFirst - 1))); }

void CMainFrame::OnUpdateDbEditLevel(CCmdUI* pCmdUI)
{
    OnUpdateDbEditLevels(pCmdUI, static_cast<HL_TYPE>(pCmdUI->m_nID - (kDbEditFirst - 1)));
}

void CMainFrame::OnUpdateFreezeCols(CCmdUI* pCmdUI)
{
    CMDIChildWnd* pChild = MDIGetActive();
    // A null view passes through both casts as null, so having no open child needs no separate
    // test.
    CView* pView = pChild ? pChild->GetActiveView() : nullptr;
    // The two grid classes are tried in turn because the frozen flag is read from each class's own
    // member.
    if (auto* pGrid = dynamic_cast<CTsyViewGrid*>(pView)) {
        pCmdUI->Enable(TRUE);
        pCmdUI->SetCheck(pGrid->m_bFrozen);
    } else if (auto* pTabGrid = dynamic_cast<CTabgridView*>(pView)) {
        pCmdUI->Enable(TRUE);
        pCmdUI->SetCheck(pTabGrid->m_bFrozen);
    }
}

void CMainFrame::OnOpenStoredir()
{
    CRivletApp* pApp = ViewsApp();
    CFrameWnd* pFrame = pApp ? pApp->OnGlobalViewOpen(nullptr, TSWA_STORE_DIRECTORY, 0, 0, nullptr) : nullptr;
    if (!pFrame)
        return;
    // The frame is shown and raised first; UpdateWindow then paints the invalidated area at once
    // instead of waiting for the message queue, and maximizing comes last.
    pFrame->ShowWindow(SW_SHOW);
    pFrame->BringWindowToTop();
    pFrame->Invalidate();
    pFrame->UpdateWindow();
    MDIMaximize(pFrame);
}

void CMainFrame::OnOpenNotification()
{
    // The returned frame is not used, so unlike the two directory views this one is not maximized
    // here.
    if (CRivletApp* pApp = ViewsApp())
        pApp->OnGlobalViewOpen(nullptr, TSWA_NOTIFICATION, 0, 0, nullptr);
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
    // Set before Save so that the document already has this frame's status bar while it saves.
    pDoc->SetStatusBar(&m_wndStatusBar);
    pDoc->Save(0);
}

void CMainFrame::OnUpdateFileSave(CCmdUI* pCmdUI)
{
    CRivletApp* pApp = ViewsApp();
    // The document is asked for only while a database is open; otherwise the item is greyed,
    // whatever the pending flag says.
    CCubeDoc* pDoc = pApp && pApp->IsDatabaseOpen() ? pApp->GetCurrentGlobalDoc() : nullptr;
    // Either unsaved changes in the document or the frame's own pending flag is enough, but both
    // count only when there is a document.
    pCmdUI->Enable(pDoc && (pDoc->IsModified() || m_bPendingSave));
}
