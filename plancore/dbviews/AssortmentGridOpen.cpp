// The layout's View Assortment: the definition of a planogram location's assortment built
// from its cell, stored for the grid, and the grid of that assortment reloaded when one is
// open, else opened with the layout's product filter.
#include "dbviews/AssortmentGridViews.h"
#include "dbviews/OpenViewForward.h"

#include "shell/RivletApp.h"

#include "CubeCell.h"

#include "Preference.h"
#include "SavedFilter.h"

#include "DV.h"

#include "afxwin.h"

#include <memory>

namespace {

// A field that is missing, null or not a number reads as 0, which callers take as no value.
long OpenReadNumber(const CCubeCell& cell, WORD field)
{
    CDV value(DV_LONG, FMT_GENERAL);
    long number = 0;
    if (cell.GetValue(field, &value) && !value.IsNull())
        value.GetNum(&number);
    return number;
}

// The first open view of the class for which the test holds, brought forward and reloaded.
template <class View, class Test>
View* ReloadOpenGrid(CWinApp& app, Test test)
{
    // The same test guards the reload, so the reference cast in the second function meets only
    // views already known to be of the class.
    CView* pView = BringOpenViewForward(
        app, [&](CView& view) { auto* pGrid = dynamic_cast<View*>(&view); return pGrid && test(*pGrid); },
        [](CView& view) { dynamic_cast<View&>(view).ReInitialize(); });
    return dynamic_cast<View*>(pView);
}

}  // namespace

// Takes ownership of pFilter, which is freed on every return, so the caller must not use it
// afterwards. TRUE means that a grid was reloaded or opened; a missing section or an assortment of
// 0 gives FALSE.
BOOL CRivletApp::ViewSubAssortment(const CCubeCell* pSection, int bptLayout, long autoModResultId,
                                   CSavedFilter* pFilter)
{
    // A new grid copies the filter; a reloaded one keeps its own.
    const std::unique_ptr<CSavedFilter> filter(pFilter);
    if (!pSection)
        return FALSE;
    const long assortment = OpenReadNumber(*pSection, 961);
    if (assortment == 0)
        return FALSE;
    const long section = OpenReadNumber(*pSection, 1);
    if (bptLayout) {
        // The ids are stored on the class before any grid is reloaded or opened, because neither
        // call below passes them on.
        CBptAssortmentGridView::SetBptAssortmentId({assortment, section});
        // Assortment and location must both match: the same assortment at another location gets a
        // grid of its own.
        auto same = [&](CBptAssortmentGridView& view) {
            return view.GetSubAssortmentID() == assortment && view.GetPlanogramLocationID() == section;
        };
        if (ReloadOpenGrid<CBptAssortmentGridView>(*this, same))
            return TRUE;
        return OnDbDocOpen(nullptr, DBDOC_BPT_ASSORTMENT, HL_SECTION, 0, nullptr) != nullptr;
    }
    SubAssortDef def;
    def.SubAssortmentID = assortment;
    def.PlanogramLocationID = section;
    // With the setting missing the default of 0 fails the test, and the merchandising, time and
    // location fields keep the values def was created with.
    if (CPreference::GetSetting("product version", 0.0f) >= 5.2f) {
        long merch = OpenReadNumber(*pSection, 22786);
        // Values 11 to 20 are folded onto 1 to 10: 13 becomes 3, while 10 and 21 stay as they are.
        if (merch >= 11 && merch <= 20)
            merch -= 10;
        def.MerchLevel = merch;
        def.TimeID = OpenReadNumber(*pSection, 22787);
        def.TimeLevel = OpenReadNumber(*pSection, 22788);
        def.LocationID = OpenReadNumber(*pSection, 22789);
        def.LocationLevel = OpenReadNumber(*pSection, 22797);
    }
    CDV kind;
    CString text;
    if (pSection->GetValue(903, &kind) && !kind.IsNull())
        kind.GetString(text);
    text.MakeUpper();
    text.Trim();
    // Only the first character counts, after trimming and upper-casing: " new" gives 'N', stored
    // as 78. The cast keeps characters above 127 from turning negative.
    def.ProductType = text.IsEmpty() ? 0 : static_cast<unsigned char>(text[0]);
    def.AutoModResultID = autoModResultId;
    CSubAssortmentGridView::SetSubAssortmentId(def);
    // A layout of automatic-modeling results reads distinct rows while its grid opens.
    const int distinct = m_bSelectDistinct;
    // The flag belongs to the application and affects more than this grid, so its old value is
    // saved here and put back once the grid has been reloaded or opened.
    if (autoModResultId)
        m_bSelectDistinct = 1;
    auto same = [&](CSubAssortmentGridView& view) {
        return view.GetSubAssortmentID() == assortment && view.GetPlanogramLocationID() == section;
    };
    BOOL opened = TRUE;
    if (!ReloadOpenGrid<CSubAssortmentGridView>(*this, same))
        opened = OnDbDocOpen(nullptr, DBDOC_SUB_ASSORTMENT, HL_SECTION, 0, filter.get()) != nullptr;
    m_bSelectDistinct = distinct;
    return opened;
}

// Searches the views of every document of every template and stops at the first that passes the
// test; further matches are neither activated nor reloaded. Null tells the caller that nothing was
// open.
CView* BringOpenViewForward(CWinApp& app, const std::function<bool(CView&)>& test,
                            const std::function<void(CView&)>& reload)
{
    for (POSITION tpos = app.GetFirstDocTemplatePosition(); tpos;) {
        CDocTemplate* pTemplate = app.GetNextDocTemplate(tpos);
        for (POSITION dpos = pTemplate ? pTemplate->GetFirstDocPosition() : nullptr; dpos;) {
            CDocument* pDoc = pTemplate->GetNextDoc(dpos);
            for (POSITION vpos = pDoc ? pDoc->GetFirstViewPosition() : nullptr; vpos;) {
                CView* pView = pDoc->GetNextView(vpos);
                if (!pView || !test(*pView))
                    continue;
                CFrameWnd* pFrame = pView->GetParentFrame();
                if (pFrame) {
                    // A minimized frame is restored first, as activation alone would leave it an
                    // icon.
                    if (pFrame->IsIconic())
                        pFrame->ShowWindow(SW_RESTORE);
                    // An MDI child is activated through its MDI parent; any other frame is a
                    // top-level window and is activated directly.
                    if (auto* pChild = dynamic_cast<CMDIChildWnd*>(pFrame))
                        pChild->MDIActivate();
                    else
                        pFrame->ActivateFrame();
                }
                reload(*pView);
                // Skipped when the view sits directly in the main window, which was activated
                // above.
                if (pFrame && app.m_pMainWnd && pFrame != app.m_pMainWnd)
                    app.m_pMainWnd->SetForegroundWindow();
                return pView;
            }
        }
    }
    return nullptr;
}
