// The bookmark commands of the View menu: the active view saved as a bookmark, and a saved
// bookmark's view opened again. And the distribution's prints through the integration
// library: a package's saved view opened for the entry's location and printed on the device
// context the run set, without a dialog; the view stays open until the library closes it.
#include "shell/RivletApp.h"
#include "shell/PublishServicesImpl.h"
#include "shell/ShellGridServices.h"
#include "shell/WebPicture.h"

#include "dbviews/AssortmentGridViews.h"
#include "lifecycle/PogMaster.h"
#include "reportpages/MultiPaneView.h"
#include "viewcfg/Bookmark.h"
#include "viewcfg/BookmarkDlg.h"

#include "run/BatchData.h"
#include "run/PrintStoreViews.h"

#include "CfgSetSaveAsDlg.h"
#include "PrintLayoutDlg.h"
#include "TsyIntApi.h"

#include "LEGridView.h"
#include "Layout.h"
#include "QAGraphView.h"
#include "QEGridView.h"
#include "SkuReviewGridView.h"

#include "AppOptions.h"
#include "CubeCell.h"

#include "print/PrintDialog.h"
#include "print/PrintInfo.h"
#include "print/PrintLoop.h"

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
    return dynamic_cast<const CLayout*>(pView) || dynamic_cast<const CLEGridView*>(pView) ||
           dynamic_cast<const CAssortmentGridBase*>(pView) || dynamic_cast<const CQAGraphView*>(pView) ||
           dynamic_cast<const CQEGridView*>(pView) || dynamic_cast<const CSkuReviewGridView*>(pView);
}

// An item analysis bookmark's view: the grid of its analysis (the key) at its level, opened as
// the layout's item analysis commands open it.
CView* OpenItemAnalysis(const CBookmark& bookmark)
{
    auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp());
    if (!pApp)
        return nullptr;
    CString request;
    request.Format("%ld", bookmark.m_KEY_ID);
    CSkuReviewGridView::SetRequestID(request);
    CDocument* pDoc = pApp->OnDbDocOpen(nullptr, DBDOC_ITEM_ANALYSIS, static_cast<HL_TYPE>(bookmark.m_KEY_LEVEL), 0,
                                        nullptr);
    POSITION pos = pDoc ? pDoc->GetFirstViewPosition() : nullptr;
    return pos ? pDoc->GetNextView(pos) : nullptr;
}

// A bookmark opened through the integration library: its object's view of its type, in the
// state the bookmark saved.
CView* OpenBookmarkView(long bookmarkId, int, int)
{
    CBookmark bookmark;
    if (!bookmark.LoadBookmark(bookmarkId))
        return nullptr;
    CView* pView = bookmark.m_MOD_TYPE_LKUP_ID == TSVFVIEW_ITEM_ANALYSIS
                       ? OpenItemAnalysis(bookmark)
                       : CTsyIntApi().OpenTsyView(bookmark.m_KEY_ID, static_cast<short>(bookmark.m_KEY_LEVEL),
                                                  static_cast<int>(bookmark.m_MOD_TYPE_LKUP_ID), 0, 0);
    if (!pView)
        return nullptr;
    bookmark.m_pView = pView;
    bookmark.ApplyBookmark(bookmarkId);
    return pView;
}

// The layout prints through its own print dialog, lent with the run's device context.
// FALSE when the layout printed nothing for want of a header/footer set.
bool PrintLayoutOn(CLayout& layout, HDC hDC)
{
    CPrintLayoutDlg* pDlg = layout.CreatePrintDialog(nullptr);
    pDlg->m_pd.hDC = hDC;
    layout.BatchPrint(pDlg);
    pDlg->m_pd.hDC = nullptr;
    delete pDlg;
    return !layout.GetNoHeaderFooterSet();
}

// Any other view prints directly: the job's printer is the run's device context. FALSE when
// the view prints nothing.
bool PrintViewOn(CView& view, HDC hDC)
{
    CPrintInfo info;
    info.m_bDirect = TRUE;
    info.m_pPD->m_pd.hDC = hDC;
    const bool prepared = view.OnPreparePrinting(&info);
    if (prepared) {
        CString title;
        if (CDocument* pDoc = view.GetDocument())
            title = pDoc->GetTitle();
        if (title.IsEmpty())
            view.GetWindowText(title);
        CPrintLoopStepsOf<CView> steps(&view);
        AfxRunPrintLoop(steps, info, title);
    }
    // The context is the run's: the job must not delete it.
    if (info.m_pPD)
        info.m_pPD->m_pd.hDC = nullptr;
    return prepared;
}

void CloseDistributionView(CView* pView)
{
    CFrameWnd* pFrame = pView ? pView->GetParentFrame() : nullptr;
    if (pFrame && ::IsWindow(pFrame->GetSafeHwnd()))
        pFrame->DestroyWindow();
}

// What the application and the grid services know of a distribution while one of its views
// prints: the run's entry and its page record (the distribution header and footer), the view's
// name as the header's title, and the run's device context; as it was again when the print is
// done.
class CDistributionPrintState {
public:
    CDistributionPrintState(CRivletApp& app, const CTsyIntApi::DistributionPrint& print, const CString& title)
        : m_app(app),
          m_grids(CShellGridServices::Instance()),
          m_savedTitle(app.m_strDistrTitle),
          m_savedGridPrinting(m_grids.m_bDistributionPrinting),
          m_pSavedGridDC(m_grids.m_pDistributionDC)
    {
        m_dc.Attach(print.hDC);
        // The run's context is a printer's: whoever draws on it through the application
        // (the layout's pages, the grid's) prints, as on the job's own context.
        m_dc.m_bPrinting = TRUE;
        if (const CBatchData* pEntry = print.pBatchData) {
            m_record.level = static_cast<HL_TYPE>(pEntry->m_nLevel);
            m_record.code1 = pEntry->m_strUserId;
            m_record.code2 = pEntry->m_strName;
            m_record.setDate = pEntry->m_strDate;
            m_record.pageNumber = pEntry->m_nFileGroup;
        }
        app.m_pBatchData = print.pBatchData;
        app.m_pDistrPrinterDC = &m_dc;
        app.m_pDistrPage = print.pBatchData ? &m_record : nullptr;
        app.m_nDistrPageCount = 0;
        app.m_strDistrTitle = title;
        m_grids.m_bDistributionPrinting = TRUE;
        m_grids.m_pDistributionDC = &m_dc;
    }
    ~CDistributionPrintState()
    {
        m_grids.m_bDistributionPrinting = m_savedGridPrinting;
        m_grids.m_pDistributionDC = m_pSavedGridDC;
        m_app.m_pDistrPage = nullptr;
        m_app.m_strDistrTitle = m_savedTitle;
        m_app.m_pDistrPrinterDC = nullptr;
        m_app.m_pBatchData = nullptr;
        // The context is the run's: it deletes it.
        m_dc.Detach();
    }
    CDistributionPrintState(const CDistributionPrintState&) = delete;
    CDistributionPrintState& operator=(const CDistributionPrintState&) = delete;

private:
    CRivletApp& m_app;
    CShellGridServices& m_grids;
    CDC m_dc;
    CDistrPageRecord m_record;
    CString m_savedTitle;
    BOOL m_savedGridPrinting;
    CDC* m_pSavedGridDC;
};

// The planner's layering option, back when a distribution's print is done: a saved view
// opened for the print sets its own.
class CLayeringKept {
public:
    CLayeringKept() : m_bLayering(CAppOptions::LayeringOn()) {}
    ~CLayeringKept() { CAppOptions::SetLayering(m_bLayering); }
    CLayeringKept(const CLayeringKept&) = delete;
    CLayeringKept& operator=(const CLayeringKept&) = delete;

private:
    BOOL m_bLayering;
};

// A report page prints for the run's entry on the run's device context: the page's panes
// read and their views opened, then printed without a dialog, between the distribution's
// header and footer.
CView* PrintReportPage(CRivletApp& app, const CBookmark& page, const CTsyIntApi::DistributionPrint& print)
{
    CDocument* pDoc = app.OnMultiPaneDocOpen();
    POSITION pos = pDoc ? pDoc->GetFirstViewPosition() : nullptr;
    auto* pView = dynamic_cast<CMultiPaneView*>(pos ? pDoc->GetNextView(pos) : nullptr);
    if (!pView)
        return nullptr;
    bool read = false;
    {
        CDistributionPrintState state(app, print, page.m_MARK_NAME);
        pView->SetDrawBorders(page.m_DRAW_GRIDLINES ? 1 : 0);
        read = pView->GetPaneAttributes();
        if (read)
            pView->OnFilePrint();
    }
    if (!read) {
        CloseDistributionView(pView);
        return nullptr;
    }
    return pView;
}

// A view a distribution opens shows the planogram as it stands: nothing of it may change.
void MakeReadOnly(CView& view)
{
    if (auto* pLayout = dynamic_cast<CLayout*>(&view)) {
        const CCubeCell* pRoot = pLayout->GetRootCell();
        if (pRoot && pRoot->GetHierarchyLevel() == HL_SECTION)
            pLayout->SetToBeReadOnlyPlanogram();
    } else if (auto* pGrid = dynamic_cast<CLEGridView*>(&view)) {
        pGrid->SetToBeReadOnlyPlanogram();
    }
}

// The saved view's state on the view opened for it: a layout takes the entry's header/footer
// overlay set with it, as a report page's layout pane does.
void ApplySavedView(CView& view, CBookmark& bookmark, long overlaySetId)
{
    if (auto* pLayout = dynamic_cast<CLayout*>(&view)) {
        pLayout->ApplyBookMark(bookmark, overlaySetId);
        return;
    }
    bookmark.m_pView = &view;
    bookmark.ApplyBookmark(bookmark.m_BOOKMARK_ID);
    bookmark.m_pView = nullptr;
}

// Every view a distribution prints, printer (mode 1) or file (mode 2): the saved view opened
// read-only for the entry's location in the state it was saved in, and printed on the run's
// device context between the distribution's header and footer, titled with the view's name.
CView* PrintDistributionView(const CTsyIntApi::DistributionPrint& print)
{
    // A web page's picture is drawn on a context of its own.
    if (print.nMode == 4)
        return PrintWebPicture(print, PrintDistributionView);
    CBookmark bookmark;
    if (!print.hDC || !bookmark.LoadBookmark(print.lBookmarkId))
        return nullptr;
    auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp());
    if (!pApp)
        return nullptr;
    CRivletApp::CBatchModeScope batch(*pApp);
    // A layout opens with layering as its saved view has it, not as the planner works.
    CLayeringKept layering;
    if (bookmark.m_MOD_TYPE_LKUP_ID == TSVFVIEW_LAYOUT)
        CAppOptions::SetLayering(bookmark.m_ACTIVE_LAYER >= 0 ? TRUE : FALSE);
    if (bookmark.m_MOD_TYPE_LKUP_ID == TSVFVIEW_REPORT_PAGE)
        return PrintReportPage(*pApp, bookmark, print);
    // A section entry shows the planogram placed in it.
    const long id = print.nLevel == 7 && print.lLiveSection > 0 ? print.lLiveSection : print.lLocationId;
    CView* pView = CTsyIntApi().OpenTsyView(id, static_cast<short>(print.nLevel),
                                            static_cast<int>(bookmark.m_MOD_TYPE_LKUP_ID), 0, 0);
    if (!pView)
        return nullptr;
    MakeReadOnly(*pView);
    bool printed = false;
    {
        CDistributionPrintState state(*pApp, print, bookmark.m_MARK_NAME);
        ApplySavedView(*pView, bookmark, print.lOverlaySetId);
        if (auto* pLayout = dynamic_cast<CLayout*>(pView)) {
            if (!print.strStoreName.IsEmpty())
                pLayout->SetFileDistributionTitle(print.strStoreName + ": " + pLayout->GetTitle());
            printed = PrintLayoutOn(*pLayout, print.hDC);
        } else {
            printed = PrintViewOn(*pView, print.hDC);
        }
    }
    // A view that prints nothing (a view without a header/footer set) has failed: no page
    // file is to be waited for.
    if (!printed) {
        CloseDistributionView(pView);
        return nullptr;
    }
    return pView;
}


[[maybe_unused]] const bool g_bookmarkOpenerInstalled = [] {
    CTsyIntApi::SetBookmarkOpener(OpenBookmarkView);
    CTsyIntApi::SetDistributionPrinter(PrintDistributionView, CloseDistributionView);
    CDistributionServices services;
    services.setRequestId = [](long requestId) {
        if (auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp()))
            pApp->SetDistrRequestID(requestId);
    };
    services.masterPogId = [](long masterId) { return CPogMaster().GetPogId(masterId); };
    SetDistributionServices(std::move(services));
    InstallPublishServices();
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
