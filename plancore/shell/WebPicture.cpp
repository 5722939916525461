/*
 * Prints one bookmarked view of a batch entry into files for a web page: PNG pictures or a PDF for
 * a layout, a PNG for a report page, an HTML table for a grid. PrintWebPicture checks its input,
 * opens the view and picks the path by bookmark type and view class. A layout is printed onto a
 * device context that hands back each page as an image, while the shared XML manager collects the
 * image map, picture sizes, segments and report names. Application and layout settings are changed
 * only for the length of a print. On success the view is returned still open; on failure it is
 * closed and null comes back.
 */
#include "shell/WebPicture.h"

#include "shell/RivletApp.h"

#include "viewcfg/Bookmark.h"

#include "run/BatchData.h"

#include "PrintLayoutDlg.h"
#include "TsyViewGrid.h"
#include "XMLMgr.h"

#include "Layout.h"

#include "afxwin.h"
#include "print/Printers.h"

#include <QImage>

#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Web pictures are drawn at screen resolution: the drawer's points are the picture's pixels.
constexpr int kWebPictureDpi = 96;

// The temporary lies beside its target, so the rename stays on one file system, and the process id
// keeps two processes apart: process 412 writes a.png as a.png.412.tmp.
std::string AsideOf(const fs::path& path)
{
    return path.string() + "." + std::to_string(::getpid()) + ".tmp";
}

// Written aside and renamed into place: a browser never sees half a picture.
bool SavePicture(const QImage& image, const fs::path& path)
{
    const std::string temporary = AsideOf(path);
    // The format is named because the .tmp ending would tell QImage nothing.
    if (!image.save(QString::fromStdString(temporary), "PNG"))
        return false;
    std::error_code error;
    fs::rename(temporary, path, error);
    if (error)
        fs::remove(temporary, error);
    return !error;
}

// dmFields has to name the orientation, or the driver ignores dmOrientation. A page layout of 1 is
// landscape, anything else portrait.
DEVMODE PageMode(int pageLayout)
{
    DEVMODE mode{};
    mode.dmSize = sizeof mode;
    mode.dmFields = DM_ORIENTATION;
    mode.dmOrientation = pageLayout == 1 ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    return mode;
}

// The pages a print on the page-picture DC drew.
struct PagePictures {
    // Declared before the DC and still alive while the destructor body runs, so a page delivered
    // as the DC is deleted still finds its vector.
    std::vector<QImage> pages;
    CDC dc;

    explicit PagePictures(int pageLayout)
    {
        const DEVMODE mode = PageMode(pageLayout);
        // The callback keeps a pointer to this object, so the object must stay where it was built:
        // a copied or moved one would still fill the old vector.
        dc.Attach(afx::print::CreatePageImageDC(kWebPictureDpi, &mode,
                                                [this](const QImage& page) { pages.push_back(page); }));
    }
    ~PagePictures()
    {
        // The handle is detached first, so the CDC's own destructor does not delete it a second
        // time.
        if (HDC hdc = dc.Detach())
            DeleteDC(hdc);
    }
};

// What a print of the run's entry lends the application for the time of one print: the entry
// and the device context, so that the layout takes the package's segment choice.
class DistributionScope {
public:
    DistributionScope(CRivletApp* pApp, const CBatchData* pEntry, CDC* pDC) : m_pApp(pApp)
    {
        if (!m_pApp)
            return;
        // The old values are saved before the new ones go in, and the destructor puts them back
        // however the print ends. The entry and the DC are only pointed to, so they must outlive
        // the scope.
        m_pBatchData = m_pApp->m_pBatchData;
        m_pDC = m_pApp->m_pDistrPrinterDC;
        m_pApp->m_pBatchData = pEntry;
        m_pApp->m_pDistrPrinterDC = pDC;
    }
    ~DistributionScope()
    {
        if (!m_pApp)
            return;
        m_pApp->m_pBatchData = m_pBatchData;
        m_pApp->m_pDistrPrinterDC = m_pDC;
    }
    // A copy would restore the old values a second time, perhaps in the middle of another print.
    DistributionScope(const DistributionScope&) = delete;
    DistributionScope& operator=(const DistributionScope&) = delete;

private:
    CRivletApp* m_pApp;
    const CBatchData* m_pBatchData = nullptr;
    CDC* m_pDC = nullptr;
};

// The layout's web print on the DC: GDI, the image map collected while it draws.
bool PrintLayoutWeb(CLayout& layout, CDC& dc, const CBatchData* pEntry, bool collectMap)
{
    auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp());
    CXMLMgr* manager = CXMLMgr::GetXMLMgr();
    DistributionScope scope(pApp, pEntry, &dc);
    // The layout's scene printing setting is kept and put back at the end, so a layout that stays
    // open prints as before. It is off during this print, which has to go through GDI to reach the
    // DC.
    const int scenePrinting = layout.UsingTaluPrinting();
    layout.SetUseTaluPrinting(0);
    layout.SetWebDistribution(true);
    CPrintLayoutDlg* pDlg = layout.CreatePrintDialog(nullptr);
    // The dialog is never shown; it only carries the DC's handle into BatchPrint. The handle is
    // cleared again before the dialog is deleted, since it belongs to the caller's DC.
    pDlg->m_pd.hDC = dc.GetSafeHdc();
    // The manager is unlocked only for the print that is to fill the image map and locked again
    // afterwards. With collectMap false, a second print of the same layout adds nothing to the
    // map.
    if (manager && collectMap)
        manager->Lock(false);
    layout.BatchPrint(pDlg);
    if (manager)
        manager->Lock(true);
    pDlg->m_pd.hDC = nullptr;
    delete pDlg;
    layout.SetWebDistribution(false);
    layout.SetUseTaluPrinting(scenePrinting);
    return !layout.GetNoHeaderFooterSet();
}

// A section's view as a PDF file through the PDF printer.
bool PrintLayoutPdf(CLayout& layout, const CTsyIntApi::DistributionPrint& print, const fs::path& path)
{
    DEVMODE mode = PageMode(print.pBatchData->m_nPageLayout);
    const std::string temporary = AsideOf(path) + ".pdf";
    // An entry that names no PDF printer or driver gets the built-in one, each chosen separately.
    const CString printer = print.strPdfPrinterName.IsEmpty() ? CString(afx::print::PdfPrinterName) : print.strPdfPrinterName;
    const CString driver = print.strPdfDriverName.IsEmpty() ? CString(afx::print::PdfDriverName) : print.strPdfDriverName;
    CDC dc;
    if (!dc.CreateDC(driver, printer, temporary.c_str(), &mode))
        return false;
    const bool printed = PrintLayoutWeb(layout, dc, print.pBatchData, true);
    // The DC is closed before the file is looked for, so the printer is finished with it when it
    // is renamed.
    dc.DeleteDC();
    std::error_code error;
    // A failed print or a missing file is turned into an error, so that both end in the same
    // clean-up of the temporary.
    if (printed && fs::exists(temporary, error))
        fs::rename(temporary, path, error);
    else
        error = std::make_error_code(std::errc::io_error);
    if (error)
        fs::remove(temporary, error);
    return printed && fs::exists(path);
}

// The entry's layout as the page's picture and, for a view that prints segments, one picture
// per segment.
bool WriteLayoutPictures(CLayout& layout, const CTsyIntApi::DistributionPrint& print, CXMLMgr& manager)
{
    const CBatchData& entry = *print.pBatchData;
    // The entry's page files are used by position: 0 is the folder, 1 the title that starts each
    // file name, 2 the file type.
    const fs::path folder(entry.m_strPageFiles[0].GetString());
    const CString title = entry.m_strPageFiles[1];
    CString type = entry.m_strPageFiles[2];
    type.MakeLower();
    const bool section = entry.m_nLevel == 7;
    // Segments and PDF apply to sections only. At other levels segments is 0 and one picture is
    // written whatever m_nPrintSegments holds.
    const int segments = section ? entry.m_nPrintSegments : 0;
    const bool pdf = section && type == "pdf";
    if (pdf && !PrintLayoutPdf(layout, print, folder / (title + ".pdf").GetString()))
        return false;

    PagePictures pictures(entry.m_nPageLayout);
    // A PDF entry is printed a second time here, because the picture size and the segment pictures
    // come from these pages. Its image map was already collected during the PDF print, hence !pdf.
    if (!PrintLayoutWeb(layout, pictures.dc, &entry, !pdf) || pictures.pages.empty())
        return false;
    // Segments alone (1) print no whole view; Both (2) print it first.
    const size_t firstSegment = segments == 1 ? 0 : 1;
    const QImage& whole = pictures.pages.front();
    // With a PDF, that file already stands for the whole view. With segments alone there is no
    // whole view, and the first page is a segment saved in the loop below.
    if (!pdf && segments != 1 && !SavePicture(whole, folder / (title + "." + type).GetString()))
        return false;
    manager.SetImageSize(CSize(whole.width(), whole.height()));
    if (segments != 1 && segments != 2)
        return true;
    // A segment set names its segments; segments of a fixed width go by their number.
    const std::vector<CString> names = layout.GetSegmentNames();
    // The page index and the segment number run separately. With both asked for, title T and three
    // pages, page 0 is the whole view, page 1 becomes T_s1.png and page 2 T_s2.png; with segments
    // alone, page 0 is T_s1.png.
    for (size_t page = firstSegment, number = 1; page < pictures.pages.size(); ++page, ++number) {
        CString name;
        name.Format("%s_s%u.png", title.GetString(), static_cast<unsigned>(number));
        const QImage& picture = pictures.pages[page];
        if (!SavePicture(picture, folder / name.GetString()))
            return false;
        // Names count from 0 and segments from 1. A missing or blank name falls back to the
        // number, such as "Segment 2".
        CString segmentName = number <= names.size() ? names[number - 1] : CString();
        segmentName.Trim();
        if (segmentName.IsEmpty())
            segmentName.Format("Segment %u", static_cast<unsigned>(number));
        manager.AddSegment(segmentName, name, CSize(picture.width(), picture.height()));
    }
    return true;
}

// The location a report of the entry belongs to: the section's planogram for a section.
void RecordReport(CXMLMgr& manager, const CTsyIntApi::DistributionPrint& print, const CString& name,
                  const CString& file)
{
    // A section entry without a live section falls back to the entry's own level and location id.
    const CBatchData& entry = *print.pBatchData;
    if (entry.m_nLevel == 7 && print.lLiveSection > 0)
        manager.CopyReportName(HL_SECTION, print.lLiveSection, name, file);
    else
        manager.CopyReportName(static_cast<HL_TYPE>(entry.m_nLevel), entry.m_lLocationId, name, file);
}

CString ViewName(const CTsyIntApi::DistributionPrint& print, const CBookmark& bookmark)
{
    // A name set on the entry wins over the bookmark's.
    return print.pBatchData->m_strViewName.IsEmpty() ? CString(bookmark.m_MARK_NAME) : print.pBatchData->m_strViewName;
}

// Destroys the view's whole frame, so the pointer must not be used afterwards. Null is accepted,
// which lets the callers pass on a view that failed to open.
void CloseWebView(CView* pView)
{
    CFrameWnd* pFrame = pView ? pView->GetParentFrame() : nullptr;
    if (pFrame && ::IsWindow(pFrame->GetSafeHwnd()))
        pFrame->DestroyWindow();
}

}  // namespace

// The caller gets an open view to close after success and null after failure. onDC is used for
// report pages only; the other views are opened and printed here.
CView* PrintWebPicture(const CTsyIntApi::DistributionPrint& print,
                       const std::function<CView*(const CTsyIntApi::DistributionPrint&)>& onDC)
{
    CXMLMgr* manager = CXMLMgr::GetXMLMgr();
    CBookmark bookmark;
    if (!manager || !print.pBatchData || !bookmark.LoadBookmark(print.lBookmarkId))
        return nullptr;
    const CBatchData& entry = *print.pBatchData;
    const fs::path folder(entry.m_strPageFiles[0].GetString());
    std::error_code error;
    // The folder has to exist already; it is not created.
    if (!fs::is_directory(folder, error))
        return nullptr;
    auto* pRivlet = dynamic_cast<CRivletApp*>(AfxGetApp());
    // Batch mode lasts until the function returns, by whichever path, so it covers both opening
    // and printing.
    std::optional<CRivletApp::CBatchModeScope> batch;
    if (pRivlet)
        batch.emplace(*pRivlet);

    if (bookmark.m_MOD_TYPE_LKUP_ID == TSVFVIEW_REPORT_PAGE) {
        // A report page is printed as the distribution prints it, onto a page picture.
        PagePictures pictures(entry.m_nPageLayout);
        // A copy is changed, so the caller's print keeps its own DC and mode.
        CTsyIntApi::DistributionPrint onPicture = print;
        onPicture.hDC = pictures.dc.GetSafeHdc();
        onPicture.nMode = 1;
        CView* pView = onDC(onPicture);
        if (!pView || pictures.pages.empty()) {
            CloseWebView(pView);
            return nullptr;
        }
        CString name = "Report";
        manager->GetNextRptName(name);
        // Only the first page of a report is kept. Its name is recorded after the file has been
        // saved, so a failed save leaves no entry for it.
        if (!SavePicture(pictures.pages.front(), folder / (name + ".png").GetString())) {
            CloseWebView(pView);
            return nullptr;
        }
        RecordReport(*manager, print, ViewName(print, bookmark), name + ".png");
        return pView;
    }

    // A section entry shows the planogram placed in it.
    const long id = print.nLevel == 7 && print.lLiveSection > 0 ? print.lLiveSection : print.lLocationId;
    CView* pView = CTsyIntApi().OpenTsyView(id, static_cast<short>(print.nLevel),
                                            static_cast<int>(bookmark.m_MOD_TYPE_LKUP_ID), 0, 0);
    if (!pView)
        return nullptr;
    bool written = false;
    // A view that is neither a layout nor a grid leaves written false, so it is closed and null is
    // returned.
    if (auto* pLayout = dynamic_cast<CLayout*>(pView)) {
        written = WriteLayoutPictures(*pLayout, print, *manager);
    } else if (auto* pGrid = dynamic_cast<CTsyViewGrid*>(pView)) {
        CString name = "Report";
        manager->GetNextRptName(name);
        const fs::path file = folder / (name + ".html").GetString();
        written = pGrid->OnCreateHTMLTable(file.c_str(), 0) != 0;
        if (written)
            RecordReport(*manager, print, ViewName(print, bookmark), name + ".html");
    }
    if (!written) {
        CloseWebView(pView);
        return nullptr;
    }
    return pView;
}
