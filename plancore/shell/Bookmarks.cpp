// The bookmark commands of the View menu: the active view saved as a bookmark, and a saved
// bookmark's view opened again.
#include "shell/RivletApp.h"

#include "viewcfg/Bookmark.h"
#include "viewcfg/BookmarkDlg.h"

#include "CfgSetSaveAsDlg.h"
#include "TsyIntApi.h"

#include "LEGridView.h"
#include "Layout.h"

#include <memory>

namespace {

// The active view of the main window's active frame, or null.
CView* ActiveFrameView(CWinApp& app)
{
    auto* pMain = dynamic_cast<CFrameWnd*>(app.m_pMainWnd);
    CFrameWnd* pFrame = pMain ? pMain->GetActiveFrame() : nullptr;
    return pFrame ? pFrame->GetActiveView() : nullptr;
}

// The views a bookmark can be saved of.
BOOL KeepsBookmarks(const CView* pView)
{
    return dynamic_cast<const CLayout*>(pView) || dynamic_cast<const CLEGridView*>(pView);
}

// A bookmark opened through the integration library: its object's view of its type.
CView* OpenBookmarkView(long bookmarkId, int, int)
{
    CBookmark bookmark;
    if (!bookmark.LoadBookmark(bookmarkId))
        return nullptr;
    return CTsyIntApi().OpenTsyView(bookmark.m_KEY_ID, static_cast<short>(bookmark.m_KEY_LEVEL),
                                    static_cast<int>(bookmark.m_MOD_TYPE_LKUP_ID), 0, 0);
}

[[maybe_unused]] const bool g_bookmarkOpenerInstalled = [] {
    CTsyIntApi::SetBookmarkOpener(OpenBookmarkView);
    return true;
}();

}  // namespace

void CRivletApp::OnBookmark()
{
    CView* pView = ActiveFrameView(*this);
    if (!KeepsBookmarks(pView))
        return;
    CObList saved;
    CBookmark(nullptr, 0).GetAllBookmarks(saved, 7, TSVFVIEW_REPORT_PAGE, FALSE);
    CStringList names;
    while (!saved.IsEmpty()) {
        std::unique_ptr<CSavedBookmarks> pEntry(static_cast<CSavedBookmarks*>(saved.RemoveHead()));
        names.AddTail(pEntry->GetName());
    }
    CString caption;
    caption.LoadString(51707);
    CCfgSetSaveAsDlg dialog("", names, caption);
    if (dialog.DoModal() != IDOK)
        return;
    auto pBookmark = std::make_unique<CBookmark>(pView, 0);
    pBookmark->SetLogOnInfo(dialog.GetPrivs());
    pBookmark->SetName(dialog.GetName());
    pBookmark->SaveBookmark();
}

void CRivletApp::OnUpdateBookmark(CCmdUI* pCmdUI) { pCmdUI->Enable(KeepsBookmarks(ActiveFrameView(*this))); }

void CRivletApp::OnGotoBookmark()
{
    CBookmarkDlg dialog(nullptr);
    if (dialog.DoModal() != IDOK)
        return;
    CTsyIntApi().OpenTsyView(dialog.GetSelectedTemplateID(), 0, 1);
}

void CRivletApp::OnUpdateGotoBookmark(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }
