/*
 * Prints a saved report page in a batch run: it reads the page's pane rows, opens a view for each
 * grid and layout pane, and draws the panes one after another into their shares of the page.
 * GetPaneAttributes has to come first, because it fills m_panes and the print callbacks work from
 * that list. MFC then prepares and begins the job, prints it page by page and ends it. The layout
 * windows set the number of pages, and their segment coordinates reach the grids through two
 * members. Database and opening errors go to the notification log.
 */
#include "reportpages/MultiPaneView.h"

#include "lifecycle/PogMaster.h"
#include "shell/RivletApp.h"
#include "viewcfg/Bookmark.h"
#include "viewcfg/HeaderFooterTabsDlg.h"

#include "run/BatchData.h"
#include "run/NotificationLog.h"

#include "Cube.h"
#include "CubeCell.h"
#include "CubeDoc.h"
#include "FieldIdConv.h"
#include "ImageCacheLink.h"
#include "LorvantiDb.h"
#include "OverlaySet.h"
#include "Preference.h"
#include "SavedOverlay.h"
#include "ViewCfg.h"

#include "LEGridView.h"
#include "Layout.h"

#include "afxdb.h"
#include "print/PrintDialog.h"
#include "print/PrintInfo.h"
#include "PrintProgress.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

IMPLEMENT_DYNCREATE(CMultiPaneView, CView)

namespace {

const UINT kPaneReadingError = 55097;

CRivletApp* PrintApp() { return dynamic_cast<CRivletApp*>(AfxGetApp()); }

int DecimalOf(const CString& text) { return text.IsEmpty() ? 0 : std::atoi(text); }

// The path split at its last separator ("/" or "\"): the folder with the separator, the name.
void SplitImagePath(const CString& path, CString& folder, CString& name)
{
    // Taking the larger position handles paths that mix both separators; ReverseFind gives -1 for
    // one that is absent. C:/img/a.png splits at 6 into C:/img/ and a.png, and a path without a
    // separator leaves both parts empty.
    const int at = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
    folder = at < 0 ? CString() : path.Left(at + 1);
    name = at < 0 ? CString() : path.Mid(at + 1);
}

// The planogram's row read again with the fields of its level that the text shows and the
// row was loaded without (a planogram is loaded with the fields its views asked for).
void ReadFieldsOfText(const CCubeCell* pCell, const CSavedOverlayItemInfo& item)
{
    CRivletApp* pApp = PrintApp();
    CCubeDoc* pDoc = pApp ? pApp->GetGlobalDocument() : nullptr;
    const HL_TYPE level = pCell->GetHierarchyLevel();
    CCube* pCube = pDoc ? pDoc->GetCube(level) : nullptr;
    if (!pCube)
        return;
    CViewCfg cfg;
    bool missing = false;
    const int runs = std::min<int>(item.m_nEncodedFields, CSavedOverlayItemInfo::kMaxEncodedFields);
    for (int i = 0; i < runs; ++i) {
        const int id = item.m_aEncodedFields[i].m_nFieldId;
        // The upper bound guards the cast to WORD, which would turn 65537 into field 1. Fields of
        // another level are passed over, as only the cell's own level is read again.
        if (id <= 0 || id > 0xFFFF || CFieldIdConv::FieldIdLevel(static_cast<WORD>(id)) != level)
            continue;
        CDV value;
        if (pCell->GetValue(static_cast<WORD>(id), &value) && !value.IsNull())
            continue;
        cfg.AddField(static_cast<WORD>(id));
        missing = true;
    }
    if (!missing)
        return;
    CWordArray ids;
    pCell->GetFieldIds(ids);
    for (INT_PTR i = 0; i < ids.GetSize(); ++i)
        cfg.AddField(ids[i]);
    pCube->AddDefaultFields(cfg);
    CCursorDef def;
    def.levels.Add(static_cast<WORD>(level));
    CCellCursor* pCursor = pCube->BuildCursor(def, &cfg, 0);
    if (!pCursor)
        return;
    pCube->AddFilterToCursor(pCursor, pCell, KEYSEARCH_PRIMARY);
    pCube->LoadCellsUsingCursor(pCell->GetPlaneType(), def, pCursor);
    // The cursor belongs to this function from BuildCursor on, so a return added before this line
    // would have to destroy it as well.
    CCube::DestroyCursor(pCursor);
}

}  // namespace

CMultiPaneView::CMultiPaneView() = default;

// The list owns its pane records; the frames, views and cells they point to are not deleted here.
CMultiPaneView::~CMultiPaneView()
{
    for (INT_PTR i = 0; i < m_panes.GetSize(); ++i)
        delete m_panes[i];
}

void CMultiPaneView::OnDraw(CDC*) {}

void CMultiPaneView::LogPaneError(const CString& text)
{
    CRivletApp* pApp = PrintApp();
    if (!pApp)
        return;
    LogNotification(pApp->GetLorvantiDb(), static_cast<int>(pApp->GetDistrRequestID()), kNotifyError, kPaneReadingError,
                    text.Left(255));
}

bool CMultiPaneView::GetPaneAttributes()
{
    CRivletApp* pApp = PrintApp();
    CLorvantiDb* pDb = pApp ? pApp->GetLorvantiDb() : nullptr;
    if (!pDb || !pApp->m_pBatchData)
        return false;
    CString sql;
    // The order by content type is also the drawing order, which puts texts and images first, then
    // grids, then layouts.
    sql.Format("SELECT A.content_type,A.bookmark_id,A.overflds_id,A.image_filepath,A.left_margin,A.right_margin,"
               "A.top_margin,A.bottom_margin FROM tsyapp.printpanes A WHERE A.report_id = %d ORDER BY "
               "A.content_type ASC",
               static_cast<int>(pApp->m_pBatchData->m_lBookmarkId));
    CRecordset set(pDb);
    try {
        set.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
        for (; !set.IsEOF(); set.MoveNext()) {
            CString values[8];
            for (short column = 0; column < 8; ++column)
                set.GetFieldValue(column, values[column]);
            auto* pPane = new CPaneAttributes;
            pPane->nContentType = DecimalOf(values[0]);
            pPane->lBookmarkId = DecimalOf(values[1]);
            pPane->lTextId = DecimalOf(values[2]);
            pPane->strImagePath = values[3];
            pPane->nLeft = DecimalOf(values[4]);
            pPane->nRight = DecimalOf(values[5]);
            pPane->nTop = DecimalOf(values[6]);
            pPane->nBottom = DecimalOf(values[7]);
            m_panes.Add(pPane);
        }
        set.Close();
    } catch (CDBException* e) {
        const CString text = e->m_strError;
        e->Delete();
        if (set.IsOpen())
            set.Close();
        LogPaneError(text);
        return false;
    }
    OpenViewsForPanes();
    return true;
}

// Gives each pane what its content needs: a text pane the planogram's cell, a grid or layout pane
// that cell and an open view, an image nothing. A step that fails skips that pane and the loop
// goes on, so the page still prints with the rest.
void CMultiPaneView::OpenViewsForPanes()
{
    CRivletApp* pApp = PrintApp();
    CCubeDoc* pDoc = pApp ? pApp->GetGlobalDocument() : nullptr;
    const CBatchData* pRecord = pApp ? pApp->m_pBatchData : nullptr;
    // Each pane has a view of its own: no question about a view of the same planogram that
    // is open already (a batch run has nobody to answer it).
    const int silent = pApp ? pApp->m_bSilentMode : 0;
    if (pApp)
        pApp->m_bSilentMode = 1;
    for (INT_PTR i = 0; i < m_panes.GetSize(); ++i) {
        CPaneAttributes* pPane = m_panes[i];
        // Cleared before the first skip, so a pane that gets no view is left with null pointers,
        // which the drawing methods test for.
        pPane->pFrame = nullptr;
        pPane->pView = nullptr;
        pPane->nCameraOrient = 0;
        pPane->pMasterCell = nullptr;
        pPane->lPogMasterId = 0;
        if (pPane->nContentType != 0 && pPane->nContentType != 2 && pPane->nContentType != 3)
            continue;
        if (!pDoc || !pRecord)
            continue;
        CString location;
        location.Format("%ld", pRecord->m_lLocationId);
        pDoc->SetCurrentPogKey(location);
        pDoc->SetPogMasterId(pRecord->m_lPogMasterId);
        long pogId = pRecord->m_lLocationId;
        long sectionId = 0;
        if (pRecord->m_lPogMasterId != 0) {
            CPogMaster master;
            pogId = master.GetPogId(pRecord->m_lPogMasterId);
            sectionId = master.GetSectionId(pRecord->m_lPogMasterId);
        }
        // The planogram id is the key when the setting is on or the master gives no section;
        // otherwise the section id is. With planogram 70 and section 9, setting 0 loads cell 9 and
        // setting 1 loads cell 70. Without a master id the location id is used, as the section is
        // then 0.
        const long key = CPreference::GetSetting("DISTRIB_POG_LV7LOC_RECTYPE", 0) != 0 || sectionId == 0 ? pogId : sectionId;
        CString keyText;
        keyText.Format("%ld", key);
        CCube* pCube = pDoc->GetCube(HL_SECTION);
        const CCubeCell* pCell = pCube ? pCube->LoadMasterCell(2, keyText, KEYSEARCH_PRIMARY) : nullptr;
        if (!pCell) {
            // A text pane may do without a planogram: it keeps a null cell, still prints, and logs
            // nothing.
            if (pPane->nContentType != 0) {
                CString text;
                text.Format("the planogram %ld of a pane was not found", key);
                LogPaneError(text);
            }
            continue;
        }
        pPane->pMasterCell = pCell;
        pPane->lPogMasterId = pRecord->m_lPogMasterId;
        if (pPane->nContentType == 0)
            continue;
        CBookmark bookmark;
        if (!bookmark.LoadBookmark(pPane->lBookmarkId)) {
            CString text;
            text.Format("the saved view %ld of a pane could not be loaded", pPane->lBookmarkId);
            LogPaneError(text);
            continue;
        }
        CObList cells;
        cells.AddTail(const_cast<CCubeCell*>(pCell));
        CFrameWnd* pFrame = pApp->OnGlobalViewOpen(&cells, static_cast<TSWA_VIEW_TYPE>(bookmark.m_MOD_TYPE_LKUP_ID), 1,
                                                   0, const_cast<CCubeCell*>(pCell));
        CView* pView = pFrame ? pFrame->GetActiveView() : nullptr;
        if (!pView) {
            CString text;
            text.Format("the saved view %ld of a pane could not be opened", pPane->lBookmarkId);
            LogPaneError(text);
            continue;
        }
        // A layout opens in the state of its saved view (the page names no header/footer set
        // of its own); the grid prints without a header/footer set.
        if (auto* pLayout = dynamic_cast<CLayout*>(pView))
            pLayout->ApplyBookMark(bookmark, 0);
        if (auto* pGrid = dynamic_cast<CLEGridView*>(pView)) {
            pGrid->SetNonDefaultHFSet(nullptr);
            pGrid->UseNonDefaultHFSet(1);
        }
        pPane->pFrame = pFrame;
        pPane->pView = pView;
        pPane->nCameraOrient = static_cast<int>(bookmark.m_CAMERA_ORIENT);
        ++m_nOpenViews;
    }
    // A return inside the loop would leave the application silent, which is why failed panes use
    // continue.
    if (pApp)
        pApp->m_bSilentMode = silent;
    // A layout window seen from camera orientation 4 prints after the others.
    for (INT_PTR at = 0; at < m_panes.GetSize(); ++at) {
        CPaneAttributes* pPane = m_panes[at];
        if (pPane->nContentType == 3 && pPane->nCameraOrient == 4 && at != m_panes.GetSize() - 1) {
            m_panes.RemoveAt(at);
            m_panes.Add(pPane);
        }
    }
}

BOOL CMultiPaneView::OnPreparePrinting(CPrintInfo* pInfo)
{
    // Every layout window prepares its own print, its pages included, asking nothing: the
    // first on the job's print info (its print dialog becomes the job's), the others on print
    // dialogs of their own, kept until the job ends. The job has the pages of the longest.
    m_extraDialogs.clear();
    bool layouts = false;
    for (INT_PTR i = 0; i < m_panes.GetSize(); ++i) {
        auto* pLayout = m_panes[i]->nContentType == 3 ? dynamic_cast<CLayout*>(m_panes[i]->pView) : nullptr;
        if (!pLayout)
            continue;
        if (!layouts) {
            layouts = pLayout->PreparePrintingForMultipane(pInfo) != FALSE;
            continue;
        }
        CPrintInfo own;
        own.m_bDirect = pInfo->m_bDirect;
        const bool prepared = pLayout->PreparePrintingForMultipane(&own) != FALSE;
        if (prepared)
            m_extraDialogs.emplace_back(own.m_pPD);
        else
            delete own.m_pPD;
        // The CPrintInfo destructor deletes m_pPD. Clearing the pointer keeps it from freeing a
        // dialog that m_extraDialogs now owns or that was deleted just above.
        own.m_pPD = nullptr;
    }
    if (layouts)
        return TRUE;
    pInfo->SetMinPage(1);
    pInfo->SetMaxPage(1);
    DoPreparePrinting(pInfo);
    return TRUE;
}

// Hides CView's version and shows no dialog. The device context is looked for in three places, in
// order: one already on the print dialog, the run's own printer context, and the default printer.
bool CMultiPaneView::DoPreparePrinting(CPrintInfo* pInfo)
{
    CPrintDialog* pPD = pInfo->m_pPD;
    pPD->m_pd.nFromPage = static_cast<WORD>(pInfo->GetMinPage());
    pPD->m_pd.nToPage = static_cast<WORD>(pInfo->GetMaxPage());
    if (pPD->m_pd.hDC)
        return true;
    CRivletApp* pApp = PrintApp();
    if (pApp && pApp->m_pDistrPrinterDC && pApp->m_pDistrPrinterDC->GetSafeHdc()) {
        pPD->m_pd.hDC = pApp->m_pDistrPrinterDC->GetSafeHdc();
        return true;
    }
    return pPD->GetDefaults() && (pPD->m_pd.hDC || pPD->CreatePrinterDC());
}

void CMultiPaneView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    m_nLayoutPages = 0;
    for (INT_PTR i = 0; i < m_panes.GetSize(); ++i)
        if (auto* pLayout = m_panes[i]->nContentType == 3 ? dynamic_cast<CLayout*>(m_panes[i]->pView) : nullptr) {
            pLayout->BeginPrintingForMultipane(pDC, pInfo);
            // The page count is read after the layout has begun its print. Layouts of 3 and 5
            // pages give a job of 5, and the shorter one leaves its pane empty on pages 4 and 5.
            m_nLayoutPages = std::max(m_nLayoutPages, pLayout->GetPrintPages());
        }
}

void CMultiPaneView::OnEndPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    // The layouts end their print before the extra dialogs are destroyed, since they were prepared
    // on them.
    for (INT_PTR i = 0; i < m_panes.GetSize(); ++i)
        if (auto* pLayout = m_panes[i]->nContentType == 3 ? dynamic_cast<CLayout*>(m_panes[i]->pView) : nullptr)
            pLayout->EndPrintingForMultipane(pDC, pInfo);
    m_extraDialogs.clear();
    m_nLayoutPages = 0;
    // The run's device context is the run's: the job must not delete it.
    CRivletApp* pApp = PrintApp();
    // Only the run's own handle is taken out; one obtained from the default printer stays with the
    // dialog.
    if (pApp && pApp->m_pDistrPrinterDC && pInfo->m_pPD &&
        pInfo->m_pPD->m_pd.hDC == pApp->m_pDistrPrinterDC->GetSafeHdc())
        pInfo->m_pPD->m_pd.hDC = nullptr;
}

void CMultiPaneView::OnPrepareDC(CDC*, CPrintInfo* pInfo)
{
    if (pInfo)
        m_nCurrentPage = static_cast<int>(pInfo->m_nCurPage);
    // With layout windows the job has the pages of the longest of them.
    if (pInfo && m_nLayoutPages > 0)
        pInfo->m_bContinuePrinting = pInfo->m_nCurPage <= m_nLayoutPages;
    HideAdobeProgressWindow();
}

void CMultiPaneView::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    // m_rectDraw is overwritten with each pane's rectangle below, so the whole area is kept here
    // and put back at the end.
    CRect area = pInfo->m_rectDraw;
    if (CRivletApp* pApp = PrintApp()) {
        pApp->PrintHeaderFooter(pDC, &area);
        pApp->PrintSubFooter(pDC, &area);
    }
    const long width = area.right - area.left;
    const long height = area.bottom - area.top;
    for (INT_PTR i = 0; i < m_panes.GetSize(); ++i) {
        CPaneAttributes* pPane = m_panes[i];
        // Multiplying before dividing matters in whole numbers: 250 / 1000 alone would be 0. With
        // area.left 100 and width 4800, a pane from 250 to 500 runs from 1300 to 2500.
        pInfo->m_rectDraw.SetRect(static_cast<int>(area.left + width * pPane->nLeft / 1000),
                                  static_cast<int>(area.top + height * pPane->nTop / 1000),
                                  static_cast<int>(area.left + width * pPane->nRight / 1000),
                                  static_cast<int>(area.top + height * pPane->nBottom / 1000));
        // Needed even when no borders are drawn, because it also shrinks m_rectDraw to the space
        // the content may use.
        DrawPaneBorders(pDC, pInfo);
        switch (pPane->nContentType) {
        case 0: RenderHeaderFooterInPane(pPane, pDC, pInfo); break;
        case 1: RenderImageInPane(pPane, pDC, pInfo); break;
        case 2: RenderGridInPane(pPane, pDC, pInfo); break;
        case 3:
            RenderLayoutInPane(pPane, pDC, pInfo);
            // The coordinates stay in the two members until the grids read them. Grids are drawn
            // ahead of layouts, so they use them on the following page.
            if (pInfo->m_bContinuePrinting)
                GetSegmentCoords(pPane, m_nCurrentPage, m_fSegmentStart, m_fSegmentEnd);
            break;
        default: break;
        }
    }
    pInfo->m_rectDraw = area;
}

void CMultiPaneView::DrawPaneBorders(CDC* pDC, CPrintInfo* pInfo)
{
    // A reference, so the shrinking at the end changes m_rectDraw itself: 1200 by 800 loses 12 at
    // the left and right and 8 at the top and bottom, leaving 1176 by 784.
    CRect& rect = pInfo->m_rectDraw;
    if (m_bDrawBorders) {
        CPen pen(PS_SOLID, 2, RGB(0, 0, 0));
        CPen* pOldPen = pDC->SelectObject(&pen);
        pDC->MoveTo(rect.left, rect.top);
        pDC->LineTo(rect.right, rect.top);
        pDC->LineTo(rect.right, rect.bottom);
        pDC->LineTo(rect.left, rect.bottom);
        pDC->LineTo(rect.left, rect.top);
        pDC->SelectObject(pOldPen);
    }
    const int dx = static_cast<int>(rect.Width() * 0.01);
    const int dy = static_cast<int>(rect.Height() * 0.01);
    rect.DeflateRect(dx, dy);
}

// Reads the text row afresh for each page, builds a font from its saved attributes, fills in the
// planogram's field values and page numbers, and draws. With no text id, no row or a database
// error the pane stays empty.
void CMultiPaneView::RenderHeaderFooterInPane(CPaneAttributes* pPane, CDC* pDC, CPrintInfo* pInfo)
{
    if (pPane->lTextId < 1)
        return;
    CRivletApp* pApp = PrintApp();
    COverlayFieldRecordSet record(pApp ? pApp->GetLorvantiDb() : nullptr);
    record.m_strFilter = "overflds_id = ?";
    record.m_lParamId = pPane->lTextId;
    try {
        if (!record.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly))
            return;
        const bool found = !record.IsEOF();
        record.Close();
        if (!found)
            return;
    } catch (CDBException* e) {
        LogPaneError(e->m_strError);
        e->Delete();
        return;
    }
    CSavedOverlayItemInfo item;
    CSavedOverlay::CopyDataFromFieldRecordSet(&record, &item);

    HDC screen = ::GetDC(nullptr);
    const int screenDpi = screen ? ::GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen)
        ::ReleaseDC(nullptr, screen);
    // The saved height is taken as a negative character height in screen pixels; -16 at 96 dpi
    // becomes 12 points. CreatePointFontIndirect wants tenths of a point, so lfHeight gets 120,
    // which it converts for the printer's resolution.
    const int points = ::MulDiv(-item.m_lHeight, 72, screenDpi > 0 ? screenDpi : 96);
    LOGFONT logFont{};
    logFont.lfHeight = points * 10;
    logFont.lfWeight = item.m_lWeight;
    logFont.lfItalic = item.m_bItalic;
    logFont.lfUnderline = item.m_bUnderline;
    logFont.lfPitchAndFamily = item.m_nPitchAndFamily;
    // At most 31 bytes are copied; logFont was zeroed, so the name always ends in a null.
    const int bytes = std::min(item.m_strFaceName.GetLength(), LF_FACESIZE - 1);
    std::memcpy(logFont.lfFaceName, item.m_strFaceName.GetString(), static_cast<size_t>(bytes));
    CFont font;
    if (!font.CreatePointFontIndirect(&logFont, pDC))
        return;
    CString text;
    if (pPane->pMasterCell)
        ReadFieldsOfText(pPane->pMasterCell, item);
    item.FillFieldValues(text, pPane->pMasterCell, pPane->lPogMasterId, nullptr, nullptr);
    CHeaderFooterTabsDlg::ExpandHeaderFooterSpecialMarkup(text, pInfo->m_nCurPage, pInfo->GetMaxPage());
    CRect box = pInfo->m_rectDraw;
    box.left += 2;
    box.top += 2;
    CFont* pOldFont = pDC->SelectObject(&font);
    pDC->DrawText(text, &box, DT_WORDBREAK);
    pDC->SelectObject(pOldFont);
}

void CMultiPaneView::RenderImageInPane(CPaneAttributes* pPane, CDC* pDC, CPrintInfo* pInfo)
{
    CString folder, name;
    SplitImagePath(pPane->strImagePath, folder, name);
    CImageCacheLink* pCache = CImageCacheLink::Get();
    if (!pCache || name.IsEmpty())
        return;
    pCache->DrawImage(this, pDC, folder, name, pInfo->m_rectDraw, true, 1, 0.0f);
}

void CMultiPaneView::RenderGridInPane(CPaneAttributes* pPane, CDC* pDC, CPrintInfo* pInfo)
{
    // The cast also fails on the null view of a pane that could not be opened, which then stays
    // empty.
    if (auto* pGrid = dynamic_cast<CLEGridView*>(pPane->pView))
        pGrid->RenderGridInPane(pDC, pInfo, m_fSegmentStart, m_fSegmentEnd);
}

void CMultiPaneView::RenderLayoutInPane(CPaneAttributes* pPane, CDC* pDC, CPrintInfo* pInfo)
{
    auto* pLayout = dynamic_cast<CLayout*>(pPane->pView);
    // A layout with fewer pages than the job leaves its pane empty on the later ones.
    if (!pLayout || pInfo->m_nCurPage > pLayout->GetPrintPages())
        return;
    // A visible frame is hidden just while its layout draws; one that was hidden before is not
    // shown afterwards.
    const bool shown = pPane->pFrame && ::IsWindow(pPane->pFrame->GetSafeHwnd()) && pPane->pFrame->IsWindowVisible();
    if (shown)
        pPane->pFrame->ShowWindow(SW_HIDE);
    pLayout->RenderLayoutInPane(pDC, pInfo);
    if (shown)
        pPane->pFrame->ShowWindow(SW_SHOW);
}

void CMultiPaneView::GetSegmentCoords(CPaneAttributes* pPane, int page, float& start, float& end)
{
    // Zeroed first, so a pane without a layout view reports an empty segment instead of the one
    // from an earlier page.
    start = 0;
    end = 0;
    if (auto* pLayout = dynamic_cast<CLayout*>(pPane->pView))
        pLayout->GetSegmentCoords(page, start, end);
}
