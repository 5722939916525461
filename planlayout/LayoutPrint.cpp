// The layout view's print cycle: its print dialog, prepare, begin, one call a page, end; the
// preview, the batch printing with a lent dialog and the report pane's hooks.
#include "Layout.h"

#include "LayoutShell.h"
#include "PrintLayoutDlg.h"
#include "PrintProgress.h"
#include "SegmentSetSource.h"
#include "ModelServices.h"
#include "TableMessageBox.h"

#include "CubeCell.h"
#include "EntityBits.h"

#include "AppOptions.h"
#include "DV.h"

#include "Preference.h"

#include "MBounding.h"
#include "VViewport.h"

#include "afxres.h"
#include "print/PrintInfo.h"
#include "print/PreviewView.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// A section is cut into segments in one of two ways: equal widths from this field, or the list of
// widths of the segment set whose id is in the next field. The methods below try the equal width
// first.
const WORD kSegmentWidth = 69;
const WORD kSegmentSet = 70;
const WORD kWidth = 17;
const DWORD kUseDevModeCopiesAndCollate = 0x40000;
const UINT kPrintTemplate = 438;
const UINT kPreviewToolBar = 517;
const DWORD kNoHeaderFooterSet = 0x8EF20020;
const UINT kPrintViewFillPattern = 4;

// SEGMENTS_SECTION prints the whole root on one page, SEGMENTS_CHOSEN one page a segment,
// SEGMENTS_BOTH the whole root first and then the segments. With no segment picked in the dialog,
// the last two print all of them.
enum SegmentsOption : UINT { SEGMENTS_SECTION = 0, SEGMENTS_CHOSEN = 1, SEGMENTS_BOTH = 2 };

// A number of the cell, null or missing as not there.
bool CellNumber(const CCubeCell* pCell, WORD field, double& value, FMT_TYPE* pFormat = nullptr)
{
    // pFormat is written only on success, so a caller's preset format survives a missing field.
    // Callers also preset value to 0 and rely on the result to tell a stored 0 from no value.
    CDV dv(DV_DOUBLE);
    if (!pCell || !pCell->GetValue(field, &dv) || dv.IsNull() || !dv.GetNum(&value))
        return false;
    if (pFormat)
        *pFormat = dv.GetFormatType();
    return true;
}

// The length in the field's display unit.
double InDisplayUnit(double meters, FMT_TYPE format) { return CDV::ConvertFromMeters(meters, format); }

// The default segment width, in the display unit.
double DefaultSegmentWidth()
{
    const CString text = CPreference::GetSetting("DEFAULTSEGWIDTH", "1.0");
    return std::atof(text);
}

void ReportNoHeaderFooterSet()
{
    TableMessageBoxV(GetModuleHandle("planlayout.DLL"), kNoHeaderFooterSet, nullptr);
}

// The segments option a new dialog starts with: Both in preview, the package's choice in a
// distribution run, else the section alone.
UINT InitialSegmentsOption(const CPrintInfo* pInfo)
{
    // Preview is tested first, so it gets SEGMENTS_BOTH even during a distribution run.
    if (pInfo && pInfo->m_bPreview)
        return SEGMENTS_BOTH;
    // A distribution DC held by the shell is what marks a distribution run, here and in the rest
    // of the print cycle.
    CLayoutShell* pShell = CLayoutShell::FromApp();
    if (!pShell || !pShell->GetDistributionDC())
        return SEGMENTS_SECTION;
    switch (pShell->GetDistributionSegments()) {
    case 1:
        return SEGMENTS_CHOSEN;
    case 2:
        return SEGMENTS_BOTH;
    default:
        return SEGMENTS_SECTION;
    }
}

}  // namespace

// Builds the job's dialog on the heap and presets it from the view and its root cell.
// OnPreparePrinting puts it in the CPrintInfo, through which the framework deletes it.
// OnBeginPrinting reads the planner's choices back from it.
CPrintLayoutDlg* CLayout::CreatePrintDialog(CPrintInfo* pInfo)
{
    auto* pDlg = new CPrintLayoutDlg(FALSE, kUseDevModeCopiesAndCollate, nullptr);
    // The flag makes the common dialog load the custom template, and it needs the template name
    // and the resource module set below.
    pDlg->m_pd.Flags |= PD_ENABLEPRINTTEMPLATE;
    pDlg->m_pd.lpPrintTemplateName = MAKEINTRESOURCE(kPrintTemplate);
    pDlg->m_pd.hInstance = AfxGetResourceHandle();
    // Both options start equal. OnBeginPrinting switches the view only when the print option has
    // come to differ, and OnEndPrinting goes back to the screen option. Opened in mode 0 and
    // printed in mode 1, the view goes 0, 1, 0.
    if (m_nViewMode >= 0 && m_nViewMode <= 4) {
        pDlg->SetPrintViewOption(static_cast<UINT>(m_nViewMode));
        pDlg->SetScreenViewOption(static_cast<UINT>(m_nViewMode));
    }

    const CCubeCell* pRoot = GetRootCell();
    double segmentWidth = 0.0;
    double segmentSet = 0.0;
    FMT_TYPE format = FMT_M;
    const bool hasWidth = CellNumber(pRoot, kSegmentWidth, segmentWidth, &format);
    const bool hasSet = CellNumber(pRoot, kSegmentSet, segmentSet);
    // A stored width of 0 rules segments out even when a set is given; the set counts only when
    // the width is missing. Width 1.2 offers segments, width 0 with a set does not, no width with
    // a set does.
    const bool possible = (hasWidth && segmentWidth != 0.0) || (!hasWidth && hasSet);
    if (pRoot && pRoot->GetHierarchyLevel() == HL_SECTION && possible) {
        pDlg->AllowSegments(1);
        pDlg->SetSegmentsOption(InitialSegmentsOption(pInfo));
        const long setId = static_cast<long>(segmentSet);
        // Given the test above, a missing width implies a set, so this branch is the one for equal
        // widths and the other the one for a set.
        if (hasWidth || !hasSet) {
            double width = InDisplayUnit(segmentWidth, format);
            if (width == 0.0)
                width = DefaultSegmentWidth();
            // The section's width may carry another display format than the segment's, so each is
            // converted with its own before the segments are counted. Unread, it stays 0.
            double sectionWidth = 0.0;
            FMT_TYPE widthFormat = format;
            CellNumber(pRoot, kWidth, sectionWidth, &widthFormat);
            sectionWidth = InDisplayUnit(sectionWidth, widthFormat);
            pDlg->m_SegmentPrint.SetParm(setId, format, 0, static_cast<float>(width), SegmentCount(sectionWidth, width),
                                         static_cast<float>(sectionWidth));
        } else {
            // For a set the dialog gets just the id and the flag 1; widths and count are passed as
            // 0.
            pDlg->m_SegmentPrint.SetParm(setId, format, 1, 0.0f, 0, 0.0f);
        }
    } else {
        // This also decides the mode later: OnBeginPrinting clears the segments mode whenever the
        // dialog does not allow segments, whatever option it holds.
        pDlg->AllowSegments(0);
    }
    if (GetCurrentLevel() == HL_PRODUCT)
        pDlg->m_bShowFillPage = 1;
    pDlg->m_bFillPage = CAppOptions::FillPageOn();
    pDlg->m_bPrintSideView = m_bPrintSideView;
    return pDlg;
}

// Runs a whole print job: CView::OnFilePrint calls prepare, begin, the pages and end before it
// returns. The title is set first because MFC names the print job after the document;
// OnEndPrinting empties it again.
void CLayout::OnFilePrint()
{
    if (CDocument* pDoc = GetDocument())
        pDoc->SetTitle(GetTitle());
    // While this is set, OnEndPrinting leaves the overlay alone and the restore below does it.
    // That covers a cancelled job too, which does not get as far as OnEndPrinting.
    m_bFilePrintRunning = 1;
    // OnBeginPrinting calls this a second time within the same job, with a single restore to
    // follow, so a repeated backup has to keep the first one's items.
    BackupOverlayItems();
    CView::OnFilePrint();
    RestoreOverlayItems();
    m_bFilePrintRunning = 0;
}

void CLayout::OnPrintSegments()
{
    // Saved and put back by hand, because OnEndPrinting sets the mode to 0 and a cancelled job
    // leaves it at 1.
    const int segmentsMode = m_bSegmentsMode;
    m_bSegmentsMode = 1;
    OnFilePrint();
    m_bSegmentsMode = segmentsMode;
}

// Prints with the caller's dialog and shows none. The dialog remains the caller's: the pointer is
// lent for this one job, and prepare and end-printing take it out of the CPrintInfo so that the
// framework does not delete it.
void CLayout::BatchPrint(CPrintLayoutDlg* pDlg)
{
    m_pLentPrintDlg = pDlg;
    OnFilePrint();
    m_pLentPrintDlg = nullptr;
}

void CLayout::OnPrintPreview()
{
    if (!m_pViewport)
        return;
    // Remembers the screen's renderer for the last line. The preview window stays open after this
    // method returns, so OnPrint chooses the print renderer again for each page.
    const int scene = ChoosePrintRenderer();
    CLayoutShell* pShell = CLayoutShell::FromApp();
    CRuntimeClass* pPreviewClass = pShell ? pShell->GetHeaderFooterPreviewClass() : nullptr;
    // On the heap because the preview outlives this call. Once DoPrintPreview succeeds the state
    // belongs to the framework, so it is deleted here only on failure.
    auto* pState = new CPrintPreviewState;
    // Without a preview class from the shell, the framework's own preview view is used.
    if (!DoPrintPreview(kPreviewToolBar, this, pPreviewClass ? pPreviewClass : RUNTIME_CLASS(CPreviewView), pState)) {
        delete pState;
        // A preview refused for want of a header/footer set has said why already.
        if (!m_bHFSetFailed)
            AfxMessageBox(AFX_IDP_COMMAND_FAILURE);
        m_bHFSetFailed = 0;
    }
    m_pViewport->SetUseTalu(scene);
}

void CLayout::WebDistributionPrintPreview()
{
    // Stays set after the call, since the preview is still open, until OnEndPrinting clears it.
    // Meanwhile it gives the preview one page, keeps the shell from printing its header and footer
    // and makes OnPrint record where the page lies on screen.
    m_bWebDistribution = 1;
    OnPrintPreview();
}

// Settles the header/footer set first, then the dialog, then the printer. Returning FALSE cancels
// the job, and neither OnBeginPrinting nor a page follows.
BOOL CLayout::OnPreparePrinting(CPrintInfo* pInfo)
{
    if (!GetHeaderFooterConfigSet()) {
        // The Part cancels silently; a planner is told why nothing printed. Batch printing
        // reports each planogram it skips itself.
        if (pInfo->m_bPreview)
            m_bHFSetFailed = 1;
        m_bNoHFSetForJob = 1;
        if (!m_pLentPrintDlg)
            ReportNoHeaderFooterSet();
        return FALSE;
    }
    m_bNoHFSetForJob = 0;
    // CPrintInfo comes with a stock dialog of its own; it is freed before the pointer is replaced,
    // or it would leak.
    delete pInfo->m_pPD;
    m_pPrintDlg = m_pLentPrintDlg ? m_pLentPrintDlg : CreatePrintDialog(pInfo);
    pInfo->m_pPD = m_pPrintDlg;
    pInfo->SetMinPage(1);
    // The page count is known only after OnBeginPrinting has built the segments, so the range is
    // left open at 65535 and OnPrepareDC ends the job after the last page.
    pInfo->SetMaxPage(0xFFFF);
    m_bPrintingPrepared = 1;
    if (DoPreparePrinting(pInfo))
        return TRUE;
    // The job ends here, before end-printing: a lent dialog stays its lender's.
    if (m_pLentPrintDlg)
        pInfo->m_pPD = nullptr;
    // A dialog made here stays in pInfo for the framework to delete, so this second pointer must
    // not outlive the job.
    m_pPrintDlg = nullptr;
    return FALSE;
}

// Gets a printer DC into the dialog by one of four ways: preview, lent dialog, distribution run,
// or asking the planner. The lent dialog goes before the distribution run. FALSE means there is no
// DC or the planner cancelled.
BOOL CLayout::DoPreparePrinting(CPrintInfo* pInfo)
{
    CWinApp* pApp = AfxGetApp();
    CPrintDialog* pPD = pInfo->m_pPD;
    if (pInfo->m_bPreview) {
        // A preview takes the default printer without asking; the dialog comes up only when there
        // is none.
        if (!pApp || !pApp->GetPrinterDeviceDefaults(&pPD->m_pd)) {
            if (!pApp || pApp->DoPrintDialog(pPD) != IDOK)
                return FALSE;
        }
        // The defaults bring a device but no DC, and even a preview needs one to measure the page.
        if (!pPD->m_pd.hDC && !pPD->CreatePrinterDC())
            return FALSE;
        // Set after the possible dialog, so a preview covers the full range whatever was entered
        // there.
        pPD->m_pd.nFromPage = static_cast<WORD>(pInfo->GetMinPage());
        pPD->m_pd.nToPage = static_cast<WORD>(pInfo->GetMaxPage());
    } else {
        // Set before the dialog comes up, which shows the range and may narrow it.
        pPD->m_pd.nFromPage = static_cast<WORD>(pInfo->GetMinPage());
        pPD->m_pd.nToPage = static_cast<WORD>(pInfo->GetMaxPage());
        CLayoutShell* pShell = CLayoutShell::FromApp();
        CDC* pDistribution = pShell ? pShell->GetDistributionDC() : nullptr;
        if (m_pLentPrintDlg) {
            if (!pPD->m_pd.hDC && !pPD->CreatePrinterDC())
                return FALSE;
        } else if (pDistribution) {
            // A distribution run asks nothing, even without printer defaults (nobody may be
            // there to answer): the defaults when there are any, and the run's printer.
            if (pApp)
                pApp->GetPrinterDeviceDefaults(&pPD->m_pd);
            // The run's DC is only borrowed. Its handle is noted so that OnEndPrinting can take it
            // out of the dialog before the dialog is deleted.
            if (!pPD->m_pd.hDC && pDistribution->GetSafeHdc()) {
                pPD->m_pd.hDC = pDistribution->GetSafeHdc();
                m_hDistributionDC = pPD->m_pd.hDC;
            }
            if (!pPD->m_pd.hDC && !pPD->CreatePrinterDC())
                return FALSE;
        } else {
            if (!pApp || pApp->DoPrintDialog(pPD) != IDOK)
                return FALSE;
            if (!pPD->m_pd.hDC && !pPD->CreatePrinterDC())
                return FALSE;
        }
    }
    // A web distribution previews one page at a time; otherwise the application's setting decides,
    // or 0 without an application.
    pInfo->m_nNumPreviewPages = m_bWebDistribution ? 1 : (pApp ? static_cast<UINT>(pApp->m_nNumPreviewPages) : 0);
    pInfo->m_strPageDesc.LoadString(AFX_IDS_PREVIEWPAGEDESC);
    return TRUE;
}

// Puts the view into its printing state: titles, fonts, view mode, segments, page count and page
// rectangle. OnEndPrinting undoes it. The order matters: the options come before the segments, the
// segments before the page count.
void CLayout::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    if (CDocument* pDoc = GetDocument())
        pDoc->SetTitle(GetTitle());
    // Again here: the header/footer preview begins anew with the set it lets the planner choose.
    GetHeaderFooterConfigSet();
    // A preview keeps the overlay aside as a file print does; end-printing puts it back.
    BackupOverlayItems();
    if (CanMergeOverlayWithHF() && m_bPrintHeaderFooter)
        MergeHeaderFooterForPrint();
    {
        // Fonts go from screen to printer resolution here and back in OnEndPrinting, with the two
        // DCs swapped.
        CClientDC screen(this);
        RescalePrintFonts(&screen, pDC);
    }
    ResetHFSlots();
    const CCubeCell* pRoot = GetRootCell();
    // Taken before SetViewMode below can change the mode.
    m_nScreenViewMode = m_nViewMode;
    if (pInfo->m_bPreview) {
        m_bFillPage = CAppOptions::FillPageOn();
        // A preview shows segments when this is the main view and its root is a section, or there
        // is no root. The dialog can still veto it further down.
        m_bSegmentsMode = m_nSideViewPos == 0 && (!pRoot || pRoot->GetHierarchyLevel() == HL_SECTION);
    } else if (m_pPrintDlg) {
        if (m_pPrintDlg->GetPrintViewOption() != m_pPrintDlg->GetScreenViewOption())
            SetViewMode(static_cast<int>(m_pPrintDlg->GetPrintViewOption()));
        const UINT option = m_pPrintDlg->GetSegmentsOption();
        m_bSegmentsMode = option == SEGMENTS_CHOSEN || option == SEGMENTS_BOTH;
        m_bFillPage = m_pPrintDlg->GetFillPage();
    }
    // The main view hands its fill-page choice to the side views; a side view changes no other.
    if (m_nSideViewPos == 0) {
        if (auto* pFrame = dynamic_cast<CMDILayoutWnd*>(GetParentFrame())) {
            for (CLayout* pSide : {pFrame->m_pSideView1, pFrame->m_pSideView2})
                if (pSide && pSide != this)
                    pSide->m_bFillPage = m_bFillPage;
        }
    }
    // Comes after both branches above, so it overrules the preview's choice as well as the
    // dialog's option.
    if (m_pPrintDlg && !m_pPrintDlg->GetAllowSegments())
        m_bSegmentsMode = 0;
    if (!m_pViewport)
        return;

    m_pViewport->GetDC() = pDC;
    m_bPrintSideView = m_pPrintDlg ? m_pPrintDlg->GetPrintSideView() : m_bPrintSideView;

    // Drops the description of an earlier job before a new one is built, and sets the viewport
    // back to equal segments.
    FreeSegmentDescription();
    m_dSavedXScale = m_pViewport->GetXScale();
    // The visible part is kept in world coordinates because pixels differ between window and page.
    // OnPrint zooms a preview or a printed selection to it, and OnEndPrinting brings the screen
    // back to it. It must be read before SetPage changes the mapping.
    if (m_bZoomed) {
        CRect client;
        GetClientRect(&client);
        const MBoundingRect world = m_pViewport->Converter().Convert(client);
        m_VisibleWorld[0] = world.MinX();
        m_VisibleWorld[1] = world.MinY();
        m_VisibleWorld[2] = world.MaxX();
        m_VisibleWorld[3] = world.MaxY();
    }
    if (m_bSegmentsMode)
        BuildSegmentDescription();
    // Needs the viewport's segment total, which BuildSegmentDescription has just had calculated.
    m_nPrintPages = PrintPageCount();

    // The printable area less a margin of a twentieth of the page height on every side.
    m_rectPage.SetRect(0, 0, pDC->GetDeviceCaps(HORZRES), pDC->GetDeviceCaps(VERTRES));
    // On a printable area 4800 wide and 6600 high the margin is 330, which leaves 330 to 4470
    // across and 330 to 6270 down.
    const int margin = static_cast<int>(m_rectPage.Height() * 0.05);
    m_rectPage.DeflateRect(margin, margin);
    m_pViewport->SetPage(m_rectPage);
    if (CLayoutOverlayLink* pLink = CLayoutOverlayLink::Get())
        pLink->SetPrintPageRect(m_rectPage);
}

// Describes the root's segments to the viewport, from the equal width, else the segment set, else
// the default width setting. FreeSegmentDescription must have run before, since the pointer is
// overwritten.
void CLayout::BuildSegmentDescription()
{
    const CCubeCell* pRoot = GetRootCell();
    m_pSegmentDesc = new SegmentDescription;
    double segmentWidth = 0.0;
    double segmentSet = 0.0;
    FMT_TYPE format = FMT_M;
    if (CellNumber(pRoot, kSegmentWidth, segmentWidth, &format)) {
        m_pSegmentDesc->width = static_cast<float>(segmentWidth);
    } else if (CellNumber(pRoot, kSegmentSet, segmentSet)) {
        m_pSegmentDesc->fixedWidth = 0;
        m_pSegmentDesc->pWidths = new CObArray;
        const std::vector<double> edges = SegmentEdges();
        // Widths are the differences of neighbouring edges: edges 0, 1.2 and 2.1 give 1.2 and 0.9.
        // With no edges the array stays empty.
        for (size_t i = 1; i < edges.size(); ++i) {
            auto* pWidth = new CDV(DV_DOUBLE);
            pWidth->SetNum(edges[i] - edges[i - 1]);
            m_pSegmentDesc->pWidths->Add(pWidth);
        }
        m_pViewport->UseFixedSegments(0);
        m_pViewport->SetVariableSegmentWidths(m_pSegmentDesc->pWidths);
    } else {
        m_pSegmentDesc->width = static_cast<float>(CDV::ConvertToMeters(DefaultSegmentWidth(), format));
    }
    // Of the three branches, only the set's clears fixedWidth, having already given the viewport
    // its own widths.
    if (m_pSegmentDesc->fixedWidth) {
        m_pViewport->UseFixedSegments(1);
        m_pViewport->SetFixedSegmentWidth(m_pSegmentDesc->width);
    }
    // Has to follow the choice of widths above: PrintPageCount and PrintPageContent work from this
    // total.
    m_pViewport->CalculateTotalSegments();
}

// Sets the viewport back to equal segments before the widths are deleted, so it is not left with
// the freed array. Without a description only that reset happens.
void CLayout::FreeSegmentDescription()
{
    if (m_pViewport) {
        m_pViewport->UseFixedSegments(1);
        m_pViewport->SetVariableSegmentWidths(nullptr);
    }
    if (!m_pSegmentDesc)
        return;
    if (CObArray* pWidths = m_pSegmentDesc->pWidths) {
        for (INT_PTR i = 0; i < pWidths->GetSize(); ++i)
            delete pWidths->GetAt(i);
        delete pWidths;
    }
    delete m_pSegmentDesc;
    m_pSegmentDesc = nullptr;
}

void CLayout::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    // Qt writes the PDF itself, so no printer progress window shows; the call stays for
    // printers that open one.
    if (pDC && pDC->IsPrinting())
        HideAdobeProgressWindow();
    CView::OnPrepareDC(pDC, pInfo);
    // Must follow the base call, which for an open page range lets only page 1 print. With 4
    // pages, page 5 gets FALSE here and the job ends before it is drawn.
    if (pInfo && pDC && pDC->IsPrinting())
        pInfo->m_bContinuePrinting = pInfo->m_nCurPage <= m_nPrintPages;
}

// Takes the bands of header, footer and legends off the page and returns what is left for the
// drawing. The slots must be recorded and m_bPatternLegend set for this page beforehand.
CRect CLayout::ModifiyPrintPageRect(CDC* pDC)
{
    CRect reduced = m_rectPage;
    // The bands of the header and footer texts and of the sub-footer.
    auto tallest = [this](int first, int last) {
        // The rectangle of four -1 marks an unused slot, and a result of -1 means that none of the
        // slots is in use. The tallest text sets the whole band: heights 40, 65 and 50 take 65.
        int height = -1;
        for (int slot = first; slot <= last; ++slot)
            if (m_rectHFSlots[slot] != CRect(-1, -1, -1, -1))
                height = std::max(height, m_rectHFSlots[slot].Height());
        return height;
    };
    if (const int header = tallest(1, 3); header >= 0)
        reduced.top += header;
    if (const int footer = tallest(4, 6); footer >= 0)
        reduced.bottom -= footer;
    if (m_rectHFSlots[7] != CRect(-1, -1, -1, -1))
        reduced.bottom -= m_rectHFSlots[7].Height();
    int patternBand = 0;
    if (m_bPatternLegend) {
        // A seventh of what the header and footer left: 1400 high gives a band of 200.
        patternBand = reduced.Height() / 7;
        reduced.bottom -= patternBand;
    }
    // The highlight legend's rows below the drawing; beside the pattern legend they share its band.
    CLayoutShell* pShell = CLayoutShell::FromApp();
    if (m_pLegendBox && pShell) {
        // Only the part the pattern band does not cover is taken. With a band of 200, a legend of
        // 260 takes 60 more and one of 150 nothing.
        const int legend = pShell->PrintedLegendBoxHeight(m_pLegendBox, pDC) - patternBand;
        if (legend > 0)
            reduced.bottom -= legend;
    }
    // OnPrint puts the full rectangle back from here after the page. Without that, each page would
    // lose the bands again and shrink.
    m_rectPageSaved = m_rectPage;
    m_rectLastPrintedPage = m_rectPage;
    m_rectLastPrintedDrawing = reduced;
    m_rectPage = reduced;
    return reduced;
}

// Must agree with the way PrintPageContent maps pages to segments. With 5 segments of which 2 are
// chosen, SEGMENTS_BOTH gives 3 pages and SEGMENTS_CHOSEN 2; with none chosen, 6 and 5. The result
// is at least 1.
UINT CLayout::PrintPageCount() const
{
    if (!m_bSegmentsMode)
        return 1;
    const UINT chosen = m_pPrintDlg ? static_cast<UINT>(m_pPrintDlg->m_SegmentPrint.m_ChosenIndexes.GetSize()) : 0;
    const UINT total = m_pViewport ? m_pViewport->GetTotalSegments() : static_cast<UINT>(GetNumberOfSegments());
    const UINT segments = chosen ? chosen : total;
    const bool both = !m_pPrintDlg || m_pPrintDlg->GetSegmentsOption() == SEGMENTS_BOTH;
    const UINT pages = both ? segments + 1 : segments;
    return pages ? pages : 1;
}

// Switches the viewport to the renderer for printing and returns the one used before, which the
// caller must set again. The viewport has to exist; both callers test it first.
int CLayout::ChoosePrintRenderer()
{
    const int scene = m_pViewport->GetUseTalu();
    if (!m_bUseTaluPrinting) {
        m_pViewport->SetUseTalu(0);
        if (m_nProjection == 4)
            m_pViewport->SetCameraYaw(-90.0f);
    } else {
        m_pViewport->SetUseTalu(m_bUsingTalu);
    }
    return scene;
}

// The default layout size is a percentage: 80 gives 0.8. Without a root cell the section's size is
// used.
float CLayout::PrintSizeFactor() const
{
    const CCubeCell* pRoot = GetRootCell();
    return static_cast<float>(GetDefaultLayoutSize(pRoot ? pRoot->GetHierarchyLevel() : HL_SECTION) / 100.0);
}

// Tries Talu when the viewport uses it and there is a controller, and falls back to the viewport's
// own Render when PrintTalu reports failure. The output goes to the DC that OnPrint set in the
// viewport, so pDC is not needed.
void CLayout::RenderPrintedPage(CDC* pDC)
{
    (void)pDC;
    if (m_pViewport->GetUseTalu() && m_pController &&
        m_pViewport->PrintTalu(m_pController, m_nProjection, m_nDrawStyle, m_nFontStyle, PrintSizeFactor(), 0, 0))
        return;
    m_pViewport->Render();
}

// Same fallback as for a whole page. Segments count from 1, and m_bFillPage applies to the segment
// within the given area.
void CLayout::RenderPrintedSegment(CDC* pDC, unsigned segment, const CRect& area)
{
    if (m_pViewport->GetUseTalu() && m_pController &&
        m_pViewport->PrintTaluSegment(m_pController, segment, m_bFillPage, area, m_nProjection, m_nDrawStyle,
                                      m_nFontStyle, PrintSizeFactor(), 0))
        return;
    (void)pDC;
    m_pViewport->RenderSegment(segment, m_bFillPage, area);
}

// Draws one page: chooses the output DC, prepares the header and footer texts, reduces the page by
// their bands, draws the content, then puts back the texts, the rectangle, the DC and the
// renderer. PrintPageContent decides whether another page follows.
void CLayout::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    if (!m_pViewport) {
        pInfo->m_bContinuePrinting = FALSE;
        return;
    }
    const int scene = ChoosePrintRenderer();

    const UINT option = m_pPrintDlg ? m_pPrintDlg->GetSegmentsOption() : SEGMENTS_SECTION;
    const bool both = pInfo->m_bPreview || option == SEGMENTS_BOTH;
    if (CLayoutShell* pShell = CLayoutShell::FromApp()) {
        // The first page of a section-and-segments job shows the whole root, so it is not
        // announced as a segment page.
        pShell->SetSegmentPage(both && pInfo->m_nCurPage == 1 ? 0 : m_bSegmentsMode);
        // In a distribution run everything below draws on the run's DC instead of the one the
        // framework passed.
        if (CDC* pDistribution = pShell->GetDistributionDC())
            pDC = pDistribution;
    }

    // An Image printout with SHOW_TRANSPARENCY is composed off screen on white and copied once.
    CDC memDC;
    CBitmap buffer;
    CBitmap* pOldBitmap = nullptr;
    CDC* pOutput = pDC;
    const bool transparency = !pInfo->m_bPreview && m_pPrintDlg && m_pPrintDlg->GetPrintViewOption() == 1 &&
                              CPreference::GetSetting("SHOW_TRANSPARENCY", 0) == 1;
    if (transparency) {
        const CRect& draw = pInfo->m_rectDraw;
        // The bitmap reaches to the right and bottom of the draw area rather than just its width
        // and height, so drawing and copying use the page's coordinates unshifted.
        if (memDC.CreateCompatibleDC(pDC) && buffer.CreateCompatibleBitmap(pDC, draw.right, draw.bottom)) {
            pOldBitmap = memDC.SelectObject(&buffer);
            memDC.FillSolidRect(draw, RGB(255, 255, 255));
            pOutput = &memDC;
        } else if (!m_bTransparencyReported) {
            // Reported once for the view, not for every page; pOutput is still pDC, so the page
            // prints directly.
            m_bTransparencyReported = 1;
            TableMessageBoxV(GetModuleHandle("planlayout.DLL"), 0x8EF20004, nullptr);
        }
    }

    // The renderers take their target from the viewport, so this must be set before anything is
    // drawn.
    m_pViewport->GetDC() = pOutput;
    m_SelectObjectList.UnselectObjects(false);
    m_SelectObjectList.RemoveAll();

    if (m_bPrintHeaderFooter) {
        // Clipping is lifted for the header and footer alone; RestoreDC brings the former region
        // back.
        const int saved = pOutput->SaveDC();
        pOutput->SelectClipRgn(nullptr);
        CLayoutShell* pShell = CLayoutShell::FromApp();
        if (pShell && pShell->GetDistributionDC() && !m_bWebDistribution)
            pShell->PrintHeaderFooter(pOutput, &pInfo->m_rectDraw);
        pOutput->RestoreDC(saved);
    }
    // The header and footer texts count the job's pages; their sizes make the page's bands.
    CLayoutOverlayHolder* pHolder = GetLayOver();
    const bool headersFooters = m_bPrintHeaderFooter && pHolder && pHolder->GetOverlay() &&
                                (ShouldDisplayOverlays() || m_bOverlayItemsBackedUp);
    ResetHFSlots();
    if (headersFooters) {
        // The maximum is the open 65535 while the job runs. It is swapped for the real count while
        // the texts are filled in, then put back because the framework still pages by it.
        const UINT maxPage = pInfo->GetMaxPage();
        pInfo->SetMaxPage(m_nPrintPages);
        m_bPrintingHFItems = 1;
        ModifyPrintSpecificOverlayWithDynamicText(pInfo, pOutput);
        pInfo->SetMaxPage(maxPage);
        RecordHFSlots(pOutput);
    }

    // Set before ModifiyPrintPageRect, which reserves the legend's band according to it.
    m_bPatternLegend = m_pPrintDlg && m_pPrintDlg->GetPrintViewOption() == kPrintViewFillPattern;
    m_pViewport->SetDirtyBounds();
    const CRect page = ModifiyPrintPageRect(pOutput);
    m_pViewport->SetPage(page);
    if (m_bPatternLegend)
        PrintPatternLegend(pOutput, pInfo, page);
    if (m_pLegendBox)
        if (CLayoutShell* pShell = CLayoutShell::FromApp())
            pShell->PrintLegendBox(m_pLegendBox, pOutput, page.left, page.bottom);

    // A plain print shows the whole drawing even when the screen is zoomed; a preview or a printed
    // selection keeps the visible part saved in OnBeginPrinting.
    const bool selection = pInfo->m_pPD && pInfo->m_pPD->PrintSelection();
    if ((pInfo->m_bPreview || selection) && m_bZoomed) {
        MBoundingRect world(m_VisibleWorld[0], m_VisibleWorld[1], m_VisibleWorld[2], m_VisibleWorld[3]);
        m_pViewport->ZoomToRect(m_pViewport->Converter().Convert(world), page);
    }
    // In segments mode this zoom is for page 1 only. For a segment, RenderPrintedSegment passes
    // m_bFillPage on to the renderer.
    if (m_bFillPage && (!m_bSegmentsMode || pInfo->m_nCurPage == 1)) {
        const CRect bounds = m_pViewport->Converter().Convert(m_pViewport->GetBoundingRect());
        m_pViewport->ZoomToFillPage(bounds, page);
    }

    PrintPageContent(pOutput, pInfo, page, both);
    // The overlays are drawn after the content, then get their original texts back, so that the
    // next page fills in its own number from the same text.
    if (headersFooters) {
        DoPrintSpecificOverlays(pOutput);
        ModifyPrintSpecificOverlayWithOriginalText(pOutput);
        RemoveNonPrintableElements();
        m_bPrintingHFItems = 0;
    }

    m_pViewport->SetPartialRedraw(0);
    m_pViewport->SetClipping(0);
    m_pViewport->SetUserClipping(0);
    // Once the content says that no page follows, the current page becomes the last one the
    // preview can turn to.
    if (pInfo->m_bPreview && !pInfo->m_bContinuePrinting)
        pInfo->SetMaxPage(pInfo->m_nCurPage);

    // The finished page is copied once. The old bitmap is selected back because a bitmap must not
    // be destroyed while a DC holds it, and buffer is destroyed before memDC.
    if (pOutput == &memDC) {
        const CRect& draw = pInfo->m_rectDraw;
        pDC->BitBlt(draw.left, draw.top, draw.Width(), draw.Height(), &memDC, draw.left, draw.top, SRCCOPY);
        memDC.SelectObject(pOldBitmap);
    }

    // Back to the full page, so the next page takes its own bands off an unreduced rectangle.
    m_rectPage = m_rectPageSaved;
    if (m_bWebDistribution && pInfo->m_bPreview) {
        CRect onScreen = m_rectPage;
        pDC->LPtoDP(&onScreen);
        m_PrintPreviewRect = onScreen;
    }
    // memDC ends with this call, so the viewport must not keep pointing at it.
    m_pViewport->GetDC() = pDC;
    m_pViewport->SetUseTalu(scene);
}

// Maps the page number to the whole root or to a segment, draws it and sets m_bContinuePrinting.
// OnPrepareDC applies its own page limit besides.
void CLayout::PrintPageContent(CDC* pDC, CPrintInfo* pInfo, const CRect& page, bool both)
{
    const UINT n = pInfo->m_nCurPage;
    const unsigned total = m_pViewport->GetTotalSegments();
    const INT_PTR chosen = m_pPrintDlg ? m_pPrintDlg->m_SegmentPrint.m_ChosenIndexes.GetSize() : 0;
    // The dialog's indexes count from 0, the viewport's segments from 1. With 0 and 3 chosen, the
    // segments printed are 1 and 4.
    auto chosenSegment = [this](INT_PTR position) {
        return m_pPrintDlg->m_SegmentPrint.m_ChosenIndexes[position] + 1;
    };
    // The titles follow what the page shows: the whole root on the first page, the segment after.
    const bool titles = ShouldDisplayOverlays() || m_bOverlayItemsBackedUp;
    auto printSegment = [&](unsigned segment) {
        if (titles)
            ResetTitlePositions(m_pViewport->GetSegmentBoundingRect(segment, 1, 1), 0);
        // Saving and restoring keeps one segment's DC settings from reaching the next.
        const int saved = pDC->SaveDC();
        PrintSegment(pDC, pInfo, segment);
        pDC->RestoreDC(saved);
    };

    if (!m_bSegmentsMode) {
        // A zoomed view, or one with the camera at pitch 90 and yaw 0, is rendered directly and
        // clipped to the page; other views go through PrintFirstPage.
        const bool straightDown = m_pViewport->GetCameraPitch() == 90.0f && m_pViewport->GetCameraYaw() == 0.0f;
        if (m_bZoomed || straightDown) {
            m_pViewport->SetClippingRect(page);
            m_pViewport->SetClipping(1);
            m_pViewport->SetPartialRedraw(0);
            if (m_bZoomed && titles)
                RepositionOverlays();
            RenderPrintedPage(pDC);
        } else {
            PrintFirstPage(pDC, page);
        }
        pInfo->m_bContinuePrinting = FALSE;
        return;
    }
    if (both) {
        if (n == 1) {
            if (titles)
                if (const CCubeCell* pRoot = GetRootCell())
                    ResetTitlePositions(m_pViewport->GetBoundingRect(*pRoot), 1);
            const int saved = pDC->SaveDC();
            PrintFirstPage(pDC, page);
            pDC->RestoreDC(saved);
            // Without segments the job ends with the whole root.
            pInfo->m_bContinuePrinting = total > 0;
            return;
        }
        m_pViewport->SetPartialRedraw(0);
        m_pViewport->SetClipping(0);
        m_pViewport->SetUserClipping(0);
        // Page 1 was the whole root, so page n shows segment n - 1. With 4 segments, page 5 shows
        // the fourth and stops. With 2 chosen, pages 2 and 3 show them, and page 3 is the last.
        if (!chosen) {
            printSegment(n - 1);
            pInfo->m_bContinuePrinting = n - 1 < total;
        } else if (static_cast<INT_PTR>(n) - 2 < chosen) {
            printSegment(chosenSegment(n - 2));
            pInfo->m_bContinuePrinting = static_cast<INT_PTR>(n) < chosen + 1;
        }
        return;
    }
    // Segments alone: page n shows segment n, or the nth chosen one, clipped to the page.
    m_pViewport->SetClippingRect(page);
    m_pViewport->SetClipping(1);
    m_pViewport->SetPartialRedraw(0);
    if (!chosen) {
        printSegment(n);
        pInfo->m_bContinuePrinting = n < total;
    } else if (static_cast<INT_PTR>(n) - 1 < chosen) {
        printSegment(chosenSegment(n - 1));
        pInfo->m_bContinuePrinting = static_cast<INT_PTR>(n) < chosen;
    }
}

// Undoes OnBeginPrinting and releases the job's dialog. The steps that read m_pPrintDlg must come
// before it is cleared, and the segments are freed while m_bSegmentsMode still tells that they
// were built.
void CLayout::OnEndPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    // A preview refused for want of a header/footer set began nothing, so there is nothing to
    // undo.
    if (m_bHFSetFailed) {
        m_bHFSetFailed = 0;
        return;
    }
    if (pDC) {
        CClientDC screen(this);
        RescalePrintFonts(pDC, &screen);
    }
    if (CLayoutShell* pShell = CLayoutShell::FromApp())
        pShell->SetSegmentPage(0);
    if (CDocument* pDoc = GetDocument())
        pDoc->SetTitle("");
    if (m_pViewport) {
        CRect client;
        GetClientRect(&client);
        // The printer DC ends with the job, so the viewport lets go of it before the page is
        // fitted to the window again.
        m_pViewport->GetDC() = nullptr;
        m_pViewport->SetDirtyBounds();
        m_pViewport->SetPage(FittedPage(client));
        // Brings the zoomed screen back: the saved scale first, with Y negated because its axis
        // runs the other way, then the saved world rectangle, converted with that scale.
        if (m_dSavedXScale != 0.0 && m_bZoomed) {
            m_pViewport->SetXScale(m_dSavedXScale);
            m_pViewport->SetYScale(-m_dSavedXScale);
            MBoundingRect world(m_VisibleWorld[0], m_VisibleWorld[1], m_VisibleWorld[2], m_VisibleWorld[3]);
            m_pViewport->ZoomToRect(m_pViewport->Converter().Convert(world), client);
        }
        m_pViewport->SetOffscreenDirty(true);
    }
    if (m_pPrintDlg && m_pPrintDlg->GetPrintViewOption() != m_pPrintDlg->GetScreenViewOption())
        SetViewMode(static_cast<int>(m_pPrintDlg->GetScreenViewOption()));
    if (m_bSegmentsMode) {
        FreeSegmentDescription();
        // Back over the whole root on the screen.
        const CCubeCell* pRoot = GetRootCell();
        if (m_pViewport && pRoot && (ShouldDisplayOverlays() || m_bOverlayItemsBackedUp))
            ResetTitlePositions(m_pViewport->GetBoundingRect(*pRoot), 0);
    }
    m_bSegmentsMode = 0;
    m_bPatternLegend = 0;
    // A file print puts the overlay back itself, after the job.
    if (!m_bFilePrintRunning)
        RestoreOverlayItems();
    // The framework deletes the job's dialog, but never a lent one, nor the run's DC.
    if (m_pLentPrintDlg && pInfo->m_pPD == m_pLentPrintDlg)
        pInfo->m_pPD = nullptr;
    // Both pointers are checked because a lent dialog has just been taken out of pInfo, yet
    // m_pPrintDlg still points at it and it may hold the run's DC.
    for (CPrintDialog* pPD : {static_cast<CPrintDialog*>(pInfo->m_pPD), static_cast<CPrintDialog*>(m_pPrintDlg)})
        if (m_hDistributionDC && pPD && pPD->m_pd.hDC == m_hDistributionDC)
            pPD->m_pd.hDC = nullptr;
    m_hDistributionDC = nullptr;
    // Read before the pointer is cleared; EndSideViewsAfterPrint needs it at the very end.
    const int printSideView = m_pPrintDlg ? m_pPrintDlg->GetPrintSideView() : 0;
    m_pPrintDlg = nullptr;
    ResetHFSlots();
    if (m_pViewport)
        m_pViewport->SetTaluViewportDirty(0);
    Invalidate();
    UpdateWindow();
    m_bPrintingPrepared = 0;
    m_bWebDistribution = 0;
    if (m_nSideViewPos == 0)
        EndSideViewsAfterPrint(printSideView);
}

// With side views open, painting is held off in all the views while the base class closes the
// preview, and the frame's layouts are sized again afterwards. Without side views only the base
// call runs.
void CLayout::OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT point, CPreviewView* pView)
{
    auto* pFrame = dynamic_cast<CMDILayoutWnd*>(GetParentFrame());
    CLayout* sides[] = {pFrame ? pFrame->m_pSideView2 : nullptr, pFrame ? pFrame->m_pSideView1 : nullptr};
    const bool anySide = sides[0] || sides[1];
    if (anySide) {
        DisableOnPaint();
        for (CLayout* pSide : sides)
            if (pSide && pSide->AllowOnPaint())
                pSide->DisableOnPaint();
    }
    CView::OnEndPrintPreview(pDC, pInfo, point, pView);
    if (anySide) {
        EnableOnPaint();
        for (CLayout* pSide : sides)
            if (pSide)
                pSide->EnableOnPaint();
        ResizeLayouts(0, 0);
    }
}

// Draws one page into a rectangle given by the report pane, which takes the place of the page area
// OnBeginPrinting works out. Headers and footers are off for this call, and the view's own setting
// is put back afterwards.
void CLayout::RenderLayoutInPane(CDC* pDC, CPrintInfo* pInfo)
{
    m_rectPage = pInfo->m_rectDraw;
    const int printHeaderFooter = m_bPrintHeaderFooter;
    m_bPrintHeaderFooter = 0;
    OnPrint(pDC, pInfo);
    m_bPrintHeaderFooter = printHeaderFooter;
}

// Counts equal segments when there is a non-zero width and a section width, else the widths in the
// segment set. The result is 0 when neither can be read. PrintPageCount falls back on it when
// there is no viewport.
long CLayout::GetNumberOfSegments() const
{
    const CCubeCell* pRoot = GetRootCell();
    double segmentWidth = 0.0;
    double width = 0.0;
    if (CellNumber(pRoot, kSegmentWidth, segmentWidth) && segmentWidth != 0.0 && CellNumber(pRoot, kWidth, width))
        return SegmentCount(width, segmentWidth);
    std::vector<double> widths;
    return ReadSegmentWidths(widths) ? static_cast<long>(widths.size()) : 0;
}

// Appends to widths without clearing it, so callers pass an empty vector. False means no set id,
// no source or a failed load.
bool CLayout::ReadSegmentWidths(std::vector<double>& widths) const
{
    double segmentSet = 0.0;
    CSegmentSetSource* pSource = CSegmentSetSource::FromApp();
    if (!CellNumber(GetRootCell(), kSegmentSet, segmentSet) || !pSource)
        return false;
    // Widths in metres, as the set stores them.
    std::vector<CSegmentSetSource::Segment> segments;
    const int loaded = pSource->LoadSegmentSet(static_cast<long>(segmentSet), FMT_GENERAL, segments);
    for (const CSegmentSetSource::Segment& segment : segments)
        widths.push_back(segment.width);
    return loaded != 0;
}

// Names come from a segment set, so equal segments give an empty list, as does a set that cannot
// be loaded.
std::vector<CString> CLayout::GetSegmentNames() const
{
    std::vector<CString> names;
    const CCubeCell* pRoot = GetRootCell();
    double segmentWidth = 0.0;
    double width = 0.0;
    if (CellNumber(pRoot, kSegmentWidth, segmentWidth) && segmentWidth > 0.0 && CellNumber(pRoot, kWidth, width))
        return names;
    double segmentSet = 0.0;
    CSegmentSetSource* pSource = CSegmentSetSource::FromApp();
    if (!CellNumber(pRoot, kSegmentSet, segmentSet) || !pSource)
        return names;
    std::vector<CSegmentSetSource::Segment> segments;
    if (!pSource->LoadSegmentSet(static_cast<long>(segmentSet), FMT_GENERAL, segments))
        return names;
    for (const CSegmentSetSource::Segment& segment : segments)
        names.push_back(segment.name);
    return names;
}

// Gives the segment borders from the section's left end, one more than there are segments, or an
// empty list when there are none.
std::vector<double> CLayout::SegmentEdges() const
{
    std::vector<double> edges;
    const CCubeCell* pRoot = GetRootCell();
    double segmentWidth = 0.0;
    double width = 0.0;
    if (CellNumber(pRoot, kSegmentWidth, segmentWidth) && segmentWidth > 0.0 && CellNumber(pRoot, kWidth, width)) {
        const long count = SegmentCount(width, segmentWidth);
        // The last border is held to the section's width: 3.0 wide with three segments of 1.2
        // gives 0, 1.2, 2.4 and 3.0, so the last segment is 0.6.
        for (long i = 0; i <= count; ++i)
            edges.push_back(std::min(i * segmentWidth, width));
        return edges.size() < 2 ? std::vector<double>() : edges;
    }
    std::vector<double> widths;
    if (!ReadSegmentWidths(widths) || widths.empty())
        return edges;
    // A set's widths are added up as they are, not held to the section's width: 1.2 and 0.9 give
    // 0, 1.2 and 2.1.
    double x = 0.0;
    edges.push_back(x);
    for (double segment : widths) {
        x += segment;
        edges.push_back(x);
    }
    return edges;
}

// Pages count from 1 here. With edges 0, 1.2 and 2.1, page 2 runs from 1.2 to 2.1, while page 0 or
// 3 leaves both values at 0.
void CLayout::GetSegmentCoords(int page, float& start, float& end)
{
    start = 0;
    end = 0;
    const std::vector<double> edges = SegmentEdges();
    if (page < 1 || page >= static_cast<int>(edges.size()))
        return;
    start = static_cast<float>(edges[page - 1]);
    end = static_cast<float>(edges[page]);
}
