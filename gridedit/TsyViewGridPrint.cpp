// The grid views' output: the header and footer texts of their header/footer set, the HTML
// table and printing with the header, the footer and the highlight legend, and the printing
// of a distribution run.
#include "TsyViewGrid.h"

#include "GridHtml.h"
#include "GridServices.h"
#include "GridShell.h"

#include "CfgMgr.h"
#include "OverlaySet.h"

#include "Preference.h"

#include "PrintProgress.h"

#include "GXGridParam.h"
#include "GXProperties.h"
#include "GXRange.h"
#include "GXStyle.h"

#include "afxdlgs.h"
#include "afxwin.h"
#include "dialog/Dialog.h"
#include "print/PrintDialog.h"
#include "print/PrintInfo.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

const int kHeaderFooterRows = 10;  // the kit's print header and footer have ten rows
// Added to the measured header and footer heights when OnBeginPrinting sets the top and bottom
// margins: a header 34 high gives a top margin of 34 + 36 = 70.
const int kPrintMarginExtra = 36;
const int kPrintDistance = 12;

// The lines of a text cut at line feeds.
std::vector<CString> PrintLines(const CString& text)
{
    // An empty text still yields one empty line, and a trailing line feed yields an empty last
    // one: "a\nb\n" becomes "a", "b" and "". A caller that wants nothing for an empty text has to
    // test for it first, as PutPrintLines does.
    std::vector<CString> lines;
    int start = 0;
    for (;;) {
        const int at = text.Find('\n', start);
        if (at < 0) {
            lines.push_back(text.Mid(start));
            break;
        }
        lines.push_back(text.Mid(start, at - start));
        start = at + 1;
    }
    return lines;
}

// The sign is dropped because a LOGFONT height may be negative, which means character height
// instead of cell height; the sums of line heights need the plain size.
int FontHeight(const CGXFont& font)
{
    LOGFONT logFont{};
    font.GetLogFont(logFont);
    return std::abs(static_cast<int>(logFont.lfHeight));
}

// A text into a cell of the kit's print header or footer, in a font.
void PutPrintText(CGXData& table, int row, int col, const CString& text, const CGXFont& font)
{
    CGXStyle style;
    style.SetValue(text).SetFont(font);
    table.StoreStyleRowCol(static_cast<ROWCOL>(row), static_cast<ROWCOL>(col), &style, gxOverride);
}

// The lines of a text down a column from the row on, up to row 10; the row after the last.
int PutPrintLines(CGXData& table, int row, int col, const CString& text, const CGXFont& font, int& height)
{
    // An empty text takes no row, so the next text in the same column moves up into its place.
    if (text.IsEmpty())
        return row;
    for (const CString& line : PrintLines(text)) {
        // Lines past row 10 are dropped and add nothing to the height. Three lines from row 9 on
        // fill rows 9 and 10, lose the third and return 11, and a further call with row 11 writes
        // nothing.
        if (row > kHeaderFooterRows)
            break;
        PutPrintText(table, row++, col, line, font);
        height += FontHeight(font);
    }
    return row;
}

}  // namespace

// --- Header and footer texts --------------------------------------------------------------

COverlaySet* CTsyViewGrid::GetHeaderFooterConfigSet(CFGMGR_TYPES type)
{
    // Loads the set for the view's root container level and keeps it in the view. The returned
    // pointer is owned by m_pOwnHeaderFooterSet and lasts until the next call, which replaces the
    // set. Without a shell, a configuration manager or a type, both members end up null and the
    // callers stop their output.
    CGridShell* pShell = CGridShell::FromApp();
    CCfgMgr* pCfgMgr = pShell ? pShell->GetCfgMgr() : nullptr;
    m_pOwnHeaderFooterSet.reset(pCfgMgr && type ? pCfgMgr->GetHeaderFooterConfigSet(type, GetRootContainerLevel())
                                                : nullptr);
    m_pHeaderFooterSet = m_pOwnHeaderFooterSet.get();
    return m_pHeaderFooterSet;
}

// Supplies the record whose values fill the header and footer items. Only pRecord can come back
// set, and it is null when there is no finder; the id, the master record and the data definition
// are cleared so that the caller never reads stale values.
void CTsyViewGrid::GetHeaderFooterRecord(const CCubeCell*& pRecord, long& id, const CData*& pMasterRec,
                                         const CDataDef*& pDataDef)
{
    CGridRecordFinder* pFinder = CGridRecordFinder::Get();
    pRecord = pFinder ? pFinder->FindHeaderFooterRecord(GetDocument()) : nullptr;
    id = 0;
    pMasterRec = nullptr;
    pDataDef = nullptr;
}

CString CTsyViewGrid::FillFieldValues(CSavedOverlayItemInfo* pItem)
{
    CString text;
    if (!pItem)
        return text;
    const CCubeCell* pRecord = nullptr;
    long id = 0;
    const CData* pMasterRec = nullptr;
    const CDataDef* pDataDef = nullptr;
    GetHeaderFooterRecord(pRecord, id, pMasterRec, pDataDef);
    pItem->FillFieldValues(text, pRecord, id, pMasterRec, pDataDef);
    return text;
}

LOGFONT CTsyViewGrid::GetFontForPrinting(CSavedOverlayItemInfo* pItem)
{
    LOGFONT font{};
    if (!pItem)
        return font;
    // The height is taken over with its sign, so whoever adds heights up has to use the absolute
    // value, as FillupHeaderFooter and FontHeight do.
    font.lfHeight = pItem->m_lHeight;
    font.lfWidth = 0;
    font.lfWeight = pItem->m_lWeight;
    font.lfItalic = pItem->m_bItalic;
    font.lfUnderline = pItem->m_bUnderline;
    font.lfStrikeOut = 0;
    font.lfCharSet = ANSI_CHARSET;
    font.lfOutPrecision = OUT_STROKE_PRECIS;
    font.lfClipPrecision = CLIP_STROKE_PRECIS;
    font.lfQuality = DRAFT_QUALITY;
    font.lfPitchAndFamily = pItem->m_nPitchAndFamily;
    // The face name is cut to one character less than the array holds. The structure started
    // zeroed, so the character after the copied ones is the terminator.
    const CString face = pItem->m_strFaceName.Left(LF_FACESIZE - 1);
    std::copy_n(static_cast<LPCTSTR>(face), face.GetLength(), font.lfFaceName);
    return font;
}

// Collects the texts and fonts for the six places, left, centre and right of header and footer,
// from the set loaded last. GetHeaderFooterConfigSet must therefore run first, as it does for HTML
// and for printing; without a set only the sub-footer is filled. The texts are emptied up front so
// that a place without an item does not keep its earlier text.
void CTsyViewGrid::FillupHeaderFooter()
{
    for (int i = 0; i < 3; ++i) {
        m_strHeader[i].Empty();
        m_strFooter[i].Empty();
    }
    m_strSubFooter.Empty();
    CGridServices* pServices = CGridServices::Get();
    if (pServices) {
        m_strSubFooter = pServices->GetSubFooterText();
        LOGFONT subFooter{};
        pServices->GetSubFooterFont(subFooter);
        // The member font is kept when the services give neither a height nor a face name.
        if (subFooter.lfHeight != 0 || subFooter.lfFaceName[0])
            m_fontSubFooter = CGXFont(subFooter);
    }
    if (!m_pHeaderFooterSet)
        return;
    const int rootLevel = static_cast<int>(GetRootContainerLevel());
    for (INT_PTR i = 0; i < m_pHeaderFooterSet->m_aItems.GetSize(); ++i) {
        auto* pItem = static_cast<CSavedOverlayItemInfo*>(m_pHeaderFooterSet->m_aItems.GetAt(i));
        // Level 0 on either side matches everything: an item of level 2 is skipped under root
        // level 3, but taken under root level 2 or 0.
        if (!pItem || (pItem->m_nLevel != 0 && rootLevel != 0 && pItem->m_nLevel != rootLevel))
            continue;
        const int place = pItem->m_nHorzPlacement;
        // Horizontal places 0 to 2 index the arrays below, so other values must not get through.
        // Vertically 0 is the header and 2 the footer; items placed elsewhere are not printed.
        if (place < 0 || place > 2 || (pItem->m_nVertPlacement != 0 && pItem->m_nVertPlacement != 2))
            continue;
        const bool header = pItem->m_nVertPlacement == 0;
        const CGXFont font(GetFontForPrinting(pItem));
        (header ? m_strHeader : m_strFooter)[place] = FillFieldValues(pItem);
        (header ? m_fontHeader : m_fontFooter)[place] = font;
        // Heights 0 to 2 belong to the header and 3 to 5 to the footer, so the right footer is 3 +
        // 2 = 5. If two items share a place, the later one replaces the text, font and height of
        // the earlier.
        m_nHeaderHeight[(header ? 0 : 3) + place] = std::abs(static_cast<int>(pItem->m_lHeight));
    }
}

void CTsyViewGrid::ParseHeaderFooterSpecialMarkup(CString& text)
{
    // The order matters: markup is expanded first so that the text it brings in is escaped too,
    // and the break tags come last because escaping would turn them into visible text.
    if (CGridServices* pServices = CGridServices::Get())
        pServices->ExpandHeaderFooterMarkup(text, 1, 1);
    text = GridHtmlEscaped(text).c_str();
    text.Replace("\n", "<BR>");
}

void CTsyViewGrid::ParseHeaderFooterLines(CString& text)
{
    // Each line is expanded on its own and the breaks are set between lines only, so n lines give
    // n - 1 breaks and an empty line in the middle keeps its place.
    CString joined;
    bool first = true;
    for (CString line : PrintLines(text)) {
        ParseHeaderFooterSpecialMarkup(line);
        if (!first)
            joined += "<BR>";
        joined += line;
        first = false;
    }
    text = joined;
}

// --- HTML table ---------------------------------------------------------------------------

void CTsyViewGrid::OnGridHTML()
{
    CFileDialog dialog(FALSE, ".html", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "HTML Files (*.html)|*.html||",
                       this);
    if (dialog.DoModal() != IDOK)
        return;
    // The set is tested here, ahead of the writing, so that a missing set and an unwritable file
    // get different messages. OnCreateHTMLTable loads the set again for itself.
    if (!GetHeaderFooterConfigSet(GetHeaderFooterType())) {
        AfxMessageBox("No HTML table was written: the view has no header/footer set.", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (!OnCreateHTMLTable(dialog.GetPathName(), 0))
        AfxMessageBox("No HTML table was written: the file " + dialog.GetPathName() + " could not be written.",
                      MB_OK | MB_ICONEXCLAMATION);
}

// Returns 1 when the table was written and 0 for an empty path, a missing set or a failed write.
// It shows no message; OnGridHTML does that. The unnamed second argument is not used.
int CTsyViewGrid::OnCreateHTMLTable(const char* pszPath, int)
{
    if (!pszPath || !*pszPath || !GetHeaderFooterConfigSet(GetHeaderFooterType()))
        return 0;
    FillupHeaderFooter();
    CGridHtmlTable table;
    table.layout = Layout();
    table.bHeaderFooter = TRUE;
    table.bGridViewForm = TRUE;
    table.columnWidth = [this](ROWCOL col) { return GetColWidth(col); };
    for (int i = 0; i < 3; ++i) {
        table.header[i] = m_strHeader[i];
        if (!table.header[i].IsEmpty())
            ParseHeaderFooterLines(table.header[i]);
    }
    // The sub-footer follows the left footer, or takes its place.
    CString left = m_strFooter[0];
    // The sub-footer is escaped but not expanded for markup, unlike the footer texts. A left
    // footer "A" with sub-footer "B" gives "A<BR>B", and without a left footer just "B".
    if (!left.IsEmpty()) {
        ParseHeaderFooterLines(left);
        if (!m_strSubFooter.IsEmpty())
            left += "<BR>" + CString(GridHtmlEscaped(m_strSubFooter).c_str());
    } else {
        left = GridHtmlEscaped(m_strSubFooter).c_str();
    }
    table.footer[0] = left;
    for (int i = 1; i < 3; ++i) {
        table.footer[i] = m_strFooter[i];
        if (!table.footer[i].IsEmpty())
            ParseHeaderFooterLines(table.footer[i]);
    }
    table.pLegend = dynamic_cast<CGridLegend*>(m_pLegendBox);
    return WriteGridHtmlTable(pszPath, table) ? 1 : 0;
}

// --- Printing -------------------------------------------------------------------------------

BOOL CTsyViewGrid::OnPreparePrinting(CPrintInfo* pInfo)
{
    // MFC names the print job after the document's title, so an untitled document takes over the
    // frame window's text before the job starts.
    if (CDocument* pDoc = GetDocument(); pDoc && pDoc->GetTitle().IsEmpty())
        if (CFrameWnd* pFrame = GetParentFrame()) {
            CString title;
            pFrame->GetWindowText(title);
            pDoc->SetTitle(title);
        }
    CGridServices* pServices = CGridServices::Get();
    const bool distribution = pServices && pServices->IsDistributionPrinting();
    // Loading the set here also serves OnBeginPrinting, whose FillupHeaderFooter reads the set
    // this call leaves in the view.
    if (!GetHeaderFooterConfigSet(GetHeaderFooterType())) {
        // Nothing is printed without a set; the planner is told, as Save as HTML tells (a
        // distribution run has no one to answer a message and reports its own result).
        if (!distribution)
            AfxMessageBox("Nothing was printed: the view has no header/footer set.", MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    if (!distribution)
        return CGXGridView::OnPreparePrinting(pInfo);
    // A distribution run prints on the printer's defaults without asking, on its own DC when
    // there is no printer DC.
    pInfo->m_bDirect = TRUE;
    // The DC is only lent to the print dialog structure; OnEndPrinting takes it back out.
    if (pInfo->m_pPD && !pInfo->m_pPD->m_pd.hDC)
        if (CDC* pDC = pServices->GetDistributionDC())
            pInfo->m_pPD->m_pd.hDC = pDC->GetSafeHdc();
    if (!DoPreparePrinting(pInfo))
        return FALSE;
    pInfo->SetMinPage(1);
    // Keeps the page range from being empty: with a first page of 1, a maximum of 0 is raised to
    // 1.
    pInfo->SetMaxPage(std::max(pInfo->GetMinPage(), pInfo->GetMaxPage()));
    return TRUE;
}

// Chooses the DC that the begin, print and end steps work on: the run's own DC during a
// distribution run, if it has one, and otherwise the DC passed in. These steps must choose alike,
// or the columns would be measured for another device than the one printed on.
CDC* CTsyViewGrid::PrintingDC(CDC* pDC)
{
    CGridServices* pServices = CGridServices::Get();
    CDC* pDistribution = pServices && pServices->IsDistributionPrinting() ? pServices->GetDistributionDC() : nullptr;
    return pDistribution ? pDistribution : pDC;
}

// Fills the kit's header and footer tables, derives the margins from the tallest columns, measures
// the print column widths and then hands over to the grid. The margins and widths have to be in
// place before the base class starts its own preparation, and the legend page is added after it,
// to the page count it leaves.
void CTsyViewGrid::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    pDC = PrintingDC(pDC);
    if (!pDC)
        return;
    CGXProperties* pProperties = GetParam() ? GetParam()->GetProperties() : nullptr;
    if (!pProperties) {
        GetParam()->SetProperties(new CGXProperties);
        pProperties = GetParam()->GetProperties();
    }
    const int colours = pDC->GetDeviceCaps(NUMCOLORS);
    // A device with more than 8 bits per pixel reports -1 colours, so -1 must not count as black
    // and white; a count of 2 or less does.
    pProperties->SetBlackWhite(colours != -1 && colours <= 2);
    FillupHeaderFooter();
    CString distribution[4];
    CGridServices* pServices = CGridServices::Get();
    const BOOL distributing = pServices && pServices->IsDistributionPrinting();
    if (distributing)
        pServices->GetDistributionPageTexts(distribution[0], distribution[1], distribution[2], distribution[3]);
    const int h = FontHeight(m_fontDefault);

    CGXData& header = pProperties->GetDataHeader();
    CGXData& footer = pProperties->GetDataFooter();
    // The tables live in the grid's properties and outlast a job, so they are emptied first;
    // otherwise a shorter text would leave lines of the previous job below it.
    for (CGXData* pTable : {&header, &footer}) {
        pTable->DeleteContents();
        pTable->StoreRowCount(kHeaderFooterRows);
        pTable->StoreColCount(3);
    }
    // One height per column, 0 to 2 for the header and 3 to 5 for the footer. PutPrintLines adds
    // to them line by line.
    int heights[6] = {};
    int firstRow = 1;
    if (!distribution[0].IsEmpty())
        PutPrintText(header, 1, 1, distribution[0], m_fontDefault);
    if (!distribution[1].IsEmpty())
        PutPrintText(header, 1, 3, distribution[1], m_fontDefault);
    if (!distribution[0].IsEmpty() || !distribution[1].IsEmpty()) {
        PutPrintText(header, 1, 2, "  ", m_fontDefault);
        // The run's texts take row 1 at the left and right, so the view's own header moves down to
        // row 2 in all three columns.
        firstRow = 2;
    }
    for (int i = 0; i < 3; ++i) {
        PutPrintLines(header, firstRow, i + 1, m_strHeader[i], m_fontHeader[i], heights[i]);
        // The left and right columns carry the extra row of run text. With two header lines of 12
        // and a default font of 10, such a column is 24 + 10 = 34 high.
        if (i != 1 && firstRow == 2)
            heights[i] += h;
    }
    // Three texts are stacked in the left footer column, each starting at the row the one before
    // returned, and all add to the same height.
    int row = PutPrintLines(footer, 1, 1, m_strFooter[0], m_fontFooter[0], heights[3]);
    row = PutPrintLines(footer, row, 1, m_strSubFooter, m_fontSubFooter, heights[3]);
    PutPrintLines(footer, row, 1, distribution[2], m_fontDefault, heights[3]);
    PutPrintLines(footer, 1, 2, m_strFooter[1], m_fontFooter[1], heights[4]);
    row = PutPrintLines(footer, 1, 3, m_strFooter[2], m_fontFooter[2], heights[5]);
    // Remembers the footer row of the run's right-hand text, at most 10, because OnPrint rewrites
    // that cell for each following page.
    m_nPrintState = std::min(row, kHeaderFooterRows);
    PutPrintLines(footer, row, 3, distribution[3], m_fontDefault, heights[5]);

    m_nPrintHeaderHeight = *std::max_element(heights, heights + 3);
    m_nPrintFooterHeight = *std::max_element(heights + 3, heights + 6);
    int top = 0, left = 0, bottom = 0, right = 0;
    pProperties->GetMargins(top, left, bottom, right);
    // Top and bottom are replaced by the computed values; left and right stay as the properties
    // had them.
    pProperties->SetMargins(m_nPrintHeaderHeight + kPrintMarginExtra, left, m_nPrintFooterHeight + kPrintMarginExtra,
                            right);
    pProperties->SetDistances(kPrintDistance, kPrintDistance);

    MeasurePrintColumns(pDC);
    CGXGridView::OnBeginPrinting(pDC, pInfo);
    if (m_pLegendBox)
        UpdatePrintInfoMaxPages(pDC, pInfo);
}

void CTsyViewGrid::MeasurePrintColumns(CDC* pDC)
{
    // The old widths and their flag are dropped before measuring, and the flag goes up again only
    // when the new widths are stored.
    m_printColWidths.clear();
    m_bPrintColWidths = FALSE;
    // The page is laid out in screen pixels (96 to the inch) and scaled to the printer, whose
    // font is wider than the screen's: a column is as wide as its widest value there, and as
    // its title's widest word, so that neither a UPC nor an id nor a word is split.
    const int saved = pDC->SaveDC();
    // The extents can only be set in a mode such as this one; fixed modes ignore them. 96 logical
    // units then cover one inch, so at 600 dots per inch a unit is 6.25 dots.
    pDC->SetMapMode(MM_ANISOTROPIC);
    pDC->SetWindowOrg(0, 0);
    pDC->SetWindowExt(96, 96);
    pDC->SetViewportOrg(0, 0);
    pDC->SetViewportExt(pDC->GetDeviceCaps(LOGPIXELSX), pDC->GetDeviceCaps(LOGPIXELSY));
    m_printColWidths = MeasureGridColumnNeeds(*this, pDC, true);
    pDC->RestoreDC(saved);
    m_bPrintColWidths = TRUE;
}

void CTsyViewGrid::FitColumnsToScreen()
{
    // The old widths go even when there is no window yet; measuring needs a window for its DC.
    m_screenColWidths.clear();
    if (!m_hWnd)
        return;
    CClientDC dc(this);
    m_screenColWidths = MeasureGridColumnNeeds(*this, &dc, false);
}

void CTsyViewGrid::UpdatePrintInfoMaxPages(CDC* pDC, CPrintInfo* pInfo)
{
    AddGridLegendPage(*this, dynamic_cast<CGridLegend*>(m_pLegendBox), pDC, pInfo);
}


void CTsyViewGrid::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    pDC = PrintingDC(pDC);
    if (!pDC || !pInfo)
        return;
    CGXGridView::OnPrint(pDC, pInfo);
    auto* pLegend = dynamic_cast<CGridLegend*>(m_pLegendBox);
    // The legend belongs on the last page, the one UpdatePrintInfoMaxPages added, and ends the job
    // there. On other pages, or without a legend, printing goes on and the page range sets the
    // end.
    if (pLegend && pInfo->m_nCurPage == pInfo->GetMaxPage()) {
        PrintGridLegend(pLegend, pDC, pInfo);
        pInfo->m_bContinuePrinting = FALSE;
    } else {
        pInfo->m_bContinuePrinting = TRUE;
    }
    CGridServices* pServices = CGridServices::Get();
    if (!pServices || !pServices->IsDistributionPrinting())
        return;
    // The page text of the next page.
    CString texts[4];
    // This page is already drawn, so changing the footer cell now affects only the next one. The
    // first page's text came from OnBeginPrinting.
    pServices->GetDistributionPageTexts(texts[0], texts[1], texts[2], texts[3]);
    CGXProperties* pProperties = GetParam()->GetProperties();
    if (!texts[3].IsEmpty() && pProperties && m_nPrintState >= 1)
        PutPrintText(pProperties->GetDataFooter(), m_nPrintState, 3, texts[3], m_fontDefault);
}

void CTsyViewGrid::OnEndPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    // The base class finishes while the print widths are still valid; only then are they dropped
    // and the screen widths apply again.
    CGXGridView::OnEndPrinting(PrintingDC(pDC), pInfo);
    m_bPrintColWidths = FALSE;
    m_printColWidths.clear();
    // A distribution run's DC stays the run's: the job does not delete it.
    CGridServices* pServices = CGridServices::Get();
    CDC* pDistribution = pServices && pServices->IsDistributionPrinting() ? pServices->GetDistributionDC() : nullptr;
    // The handles are compared so that only the lent DC is withdrawn; a real printer DC stays in
    // the structure for MFC to delete.
    if (pDistribution && pInfo && pInfo->m_pPD && pInfo->m_pPD->m_pd.hDC == pDistribution->GetSafeHdc())
        pInfo->m_pPD->m_pd.hDC = nullptr;
}

void CTsyViewGrid::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    // There is print information only while printing; screen painting passes null and skips this
    // call.
    if (pInfo)
        HideAdobeProgressWindow();
    CGXGridView::OnPrepareDC(pDC, pInfo);
}
