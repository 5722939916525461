// The layout view's print cycle: its print dialog, the page with its margin, the pages of a
// section printed segment by segment, and the batch printing with a lent dialog.
#include "Layout.h"

#include "PrintLayoutDlg.h"
#include "ModelServices.h"

#include "CubeCell.h"
#include "EntityBits.h"

#include "AppOptions.h"
#include "DV.h"
#include "LorvantiDb.h"
#include "SqlLiteral.h"

#include "Preference.h"

#include "afxdb.h"
#include "afxres.h"
#include "print/PrintInfo.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

const WORD kSegmentWidth = 69;
const WORD kSegmentSet = 70;
const WORD kWidth = 17;
const DWORD kUseDevModeCopiesAndCollate = 0x40000;
const UINT kPrintTemplate = 438;

enum SegmentsOption : UINT { SEGMENTS_SECTION = 0, SEGMENTS_CHOSEN = 1, SEGMENTS_BOTH = 2 };

// A number of the cell, null or missing as not there.
bool CellNumber(const CCubeCell* pCell, WORD field, double& value, FMT_TYPE* pFormat = nullptr)
{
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

}  // namespace

CPrintLayoutDlg* CLayout::CreatePrintDialog(CPrintInfo* pInfo)
{
    auto* pDlg = new CPrintLayoutDlg(FALSE, kUseDevModeCopiesAndCollate, nullptr);
    pDlg->m_pd.Flags |= PD_ENABLEPRINTTEMPLATE;
    pDlg->m_pd.lpPrintTemplateName = MAKEINTRESOURCE(kPrintTemplate);
    pDlg->m_pd.hInstance = AfxGetResourceHandle();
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
    const bool possible = (hasWidth && segmentWidth != 0.0) || (!hasWidth && hasSet);
    if (pRoot && pRoot->GetHierarchyLevel() == HL_SECTION && possible) {
        pDlg->AllowSegments(1);
        pDlg->SetSegmentsOption(pInfo && pInfo->m_bPreview ? SEGMENTS_BOTH : SEGMENTS_SECTION);
        const long setId = static_cast<long>(segmentSet);
        if (hasWidth || !hasSet) {
            double width = InDisplayUnit(segmentWidth, format);
            if (width == 0.0)
                width = DefaultSegmentWidth();
            double sectionWidth = 0.0;
            FMT_TYPE widthFormat = format;
            CellNumber(pRoot, kWidth, sectionWidth, &widthFormat);
            sectionWidth = InDisplayUnit(sectionWidth, widthFormat);
            const int count = width > 0.0 ? static_cast<int>(std::ceil(sectionWidth / width)) : 0;
            pDlg->m_SegmentPrint.SetParm(setId, format, 0, static_cast<float>(width), count,
                                         static_cast<float>(sectionWidth));
        } else {
            pDlg->m_SegmentPrint.SetParm(setId, format, 1, 0.0f, 0, 0.0f);
        }
    } else {
        pDlg->AllowSegments(0);
    }
    if (GetCurrentLevel() == HL_PRODUCT)
        pDlg->m_bShowFillPage = 1;
    pDlg->m_bFillPage = CAppOptions::FillPageOn();
    pDlg->m_bPrintSideView = m_bPrintSideView;
    return pDlg;
}

void CLayout::OnFilePrint()
{
    if (CDocument* pDoc = GetDocument())
        pDoc->SetTitle(GetTitle());
    m_bFilePrintRunning = 1;
    BackupOverlayItems();
    CView::OnFilePrint();
    RestoreOverlayItems();
    m_bFilePrintRunning = 0;
}

void CLayout::OnPrintSegments()
{
    const int segmentsMode = m_bSegmentsMode;
    m_bSegmentsMode = 1;
    OnFilePrint();
    m_bSegmentsMode = segmentsMode;
}

void CLayout::BatchPrint(CPrintLayoutDlg* pDlg)
{
    m_pLentPrintDlg = pDlg;
    OnFilePrint();
    m_pLentPrintDlg = nullptr;
}

BOOL CLayout::OnPreparePrinting(CPrintInfo* pInfo)
{
    delete pInfo->m_pPD;
    m_pPrintDlg = m_pLentPrintDlg ? m_pLentPrintDlg : CreatePrintDialog(pInfo);
    pInfo->m_pPD = m_pPrintDlg;
    pInfo->SetMinPage(1);
    pInfo->SetMaxPage(0xFFFF);
    m_bPrintingPrepared = 1;
    if (DoPreparePrinting(pInfo))
        return TRUE;
    // The job ends here, before end-printing: a lent dialog stays its lender's.
    if (m_pLentPrintDlg)
        pInfo->m_pPD = nullptr;
    m_pPrintDlg = nullptr;
    return FALSE;
}

BOOL CLayout::DoPreparePrinting(CPrintInfo* pInfo)
{
    CWinApp* pApp = AfxGetApp();
    CPrintDialog* pPD = pInfo->m_pPD;
    if (pInfo->m_bPreview) {
        if (!pApp || !pApp->GetPrinterDeviceDefaults(&pPD->m_pd)) {
            if (!pApp || pApp->DoPrintDialog(pPD) != IDOK)
                return FALSE;
        }
        if (!pPD->m_pd.hDC && !pPD->CreatePrinterDC())
            return FALSE;
        pPD->m_pd.nFromPage = static_cast<WORD>(pInfo->GetMinPage());
        pPD->m_pd.nToPage = static_cast<WORD>(pInfo->GetMaxPage());
    } else {
        pPD->m_pd.nFromPage = static_cast<WORD>(pInfo->GetMinPage());
        pPD->m_pd.nToPage = static_cast<WORD>(pInfo->GetMaxPage());
        if (!m_pLentPrintDlg && (!pApp || pApp->DoPrintDialog(pPD) != IDOK))
            return FALSE;
        if (!pPD->m_pd.hDC && !pPD->CreatePrinterDC())
            return FALSE;
    }
    pInfo->m_nNumPreviewPages = pApp ? static_cast<UINT>(pApp->m_nNumPreviewPages) : 0;
    pInfo->m_strPageDesc.LoadString(AFX_IDS_PREVIEWPAGEDESC);
    return TRUE;
}

void CLayout::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    if (CDocument* pDoc = GetDocument())
        pDoc->SetTitle(GetTitle());
    GetHeaderFooterConfigSet();
    // A preview keeps the overlay aside as a file print does; end-printing puts it back.
    BackupOverlayItems();
    if (CanMergeOverlayWithHF() && m_bPrintHeaderFooter)
        MergeHeaderFooterForPrint();
    {
        CClientDC screen(this);
        RescaleOverlayFonts(&screen, pDC);
    }
    ResetHFSlots();
    const CCubeCell* pRoot = GetRootCell();
    m_nScreenViewMode = m_nViewMode;
    if (pInfo->m_bPreview) {
        m_bFillPage = CAppOptions::FillPageOn();
        m_bSegmentsMode = m_nSideViewPos == 0 && (!pRoot || pRoot->GetHierarchyLevel() == HL_SECTION);
    } else if (m_pPrintDlg) {
        if (m_pPrintDlg->GetPrintViewOption() != m_pPrintDlg->GetScreenViewOption())
            SetViewMode(static_cast<int>(m_pPrintDlg->GetPrintViewOption()));
        const UINT option = m_pPrintDlg->GetSegmentsOption();
        m_bSegmentsMode = option == SEGMENTS_CHOSEN || option == SEGMENTS_BOTH;
        m_bFillPage = m_pPrintDlg->GetFillPage();
    }
    if (m_nSideViewPos == 0) {
        if (auto* pFrame = dynamic_cast<CMDILayoutWnd*>(GetParentFrame())) {
            for (CLayout* pSide : {pFrame->m_pSideView1, pFrame->m_pSideView2})
                if (pSide && pSide != this)
                    pSide->m_bFillPage = m_bFillPage;
        }
    }
    if (m_pPrintDlg && !m_pPrintDlg->GetAllowSegments())
        m_bSegmentsMode = 0;

    m_nPrintPages = PrintPageCount();

    // The printable area less a margin of a twentieth of the page height on every side.
    m_rectPage.SetRect(0, 0, pDC->GetDeviceCaps(HORZRES), pDC->GetDeviceCaps(VERTRES));
    const int margin = static_cast<int>(m_rectPage.Height() * 0.05);
    m_rectPage.DeflateRect(margin, margin);
    if (CLayoutOverlayLink* pLink = CLayoutOverlayLink::Get())
        pLink->SetPrintPageRect(m_rectPage);
}

void CLayout::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    CView::OnPrepareDC(pDC, pInfo);
    if (pInfo && pDC && pDC->IsPrinting())
        pInfo->m_bContinuePrinting = pInfo->m_nCurPage <= m_nPrintPages;
}

CRect CLayout::ModifiyPrintPageRect(CDC*)
{
    CRect reduced = m_rectPage;
    // The bands of the header and footer texts and of the sub-footer.
    auto tallest = [this](int first, int last) {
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
    if (m_bPatternLegend)
        reduced.bottom -= reduced.Height() / 7;
    m_rectPageSaved = m_rectPage;
    m_rectPage = reduced;
    return reduced;
}

UINT CLayout::PrintPageCount() const
{
    if (!m_bSegmentsMode)
        return 1;
    const UINT chosen = m_pPrintDlg ? static_cast<UINT>(m_pPrintDlg->m_SegmentPrint.m_ChosenIndexes.GetSize()) : 0;
    const UINT segments = chosen ? chosen : static_cast<UINT>(GetNumberOfSegments());
    const bool both = !m_pPrintDlg || m_pPrintDlg->GetSegmentsOption() == SEGMENTS_BOTH;
    const UINT pages = both ? segments + 1 : segments;
    return pages ? pages : 1;
}

void CLayout::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    CLayoutOverlayHolder* pHolder = GetLayOver();
    const bool headersFooters = m_bPrintHeaderFooter && pHolder && pHolder->GetOverlay() &&
                                (ShouldDisplayOverlays() || m_bOverlayItemsBackedUp);
    if (headersFooters) {
        // The texts count the job's pages.
        const UINT maxPage = pInfo->GetMaxPage();
        pInfo->SetMaxPage(m_nPrintPages);
        m_bPrintingHFItems = 1;
        ModifyPrintSpecificOverlayWithDynamicText(pInfo, pDC);
        pInfo->SetMaxPage(maxPage);
        RecordHFSlots(pDC);
    }
    m_bPatternLegend = m_pPrintDlg && m_pPrintDlg->GetPrintViewOption() == 4;
    const CRect page = ModifiyPrintPageRect(pDC);
    const int saved = pDC->SaveDC();
    pDC->IntersectClipRect(&page);
    // The page's drawing: the whole section, or one of its segments.
    OnDraw(pDC);
    pDC->RestoreDC(saved);
    if (headersFooters) {
        DoPrintSpecificOverlays(pDC);
        ModifyPrintSpecificOverlayWithOriginalText(pDC);
        RemoveNonPrintableElements();
        m_bPrintingHFItems = 0;
    }
    if (pInfo->m_bPreview && pInfo->m_nCurPage >= m_nPrintPages)
        pInfo->SetMaxPage(pInfo->m_nCurPage);
    m_rectPage = m_rectPageSaved;
}

void CLayout::OnEndPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    if (pDC) {
        CClientDC screen(this);
        RescaleOverlayFonts(pDC, &screen);
    }
    if (CDocument* pDoc = GetDocument())
        pDoc->SetTitle("");
    if (m_pPrintDlg && m_pPrintDlg->GetPrintViewOption() != m_pPrintDlg->GetScreenViewOption())
        SetViewMode(static_cast<int>(m_pPrintDlg->GetScreenViewOption()));
    m_bSegmentsMode = 0;
    ResetHFSlots();
    // A file print puts the overlay back itself, after the job.
    if (!m_bFilePrintRunning)
        RestoreOverlayItems();
    // The framework deletes the job's dialog, but never a lent one.
    if (m_pLentPrintDlg && pInfo->m_pPD == m_pLentPrintDlg)
        pInfo->m_pPD = nullptr;
    m_pPrintDlg = nullptr;
    Invalidate();
    UpdateWindow();
    m_bPrintingPrepared = 0;
    if (m_nSideViewPos == 0) {
        auto* pFrame = dynamic_cast<CMDILayoutWnd*>(GetParentFrame());
        if (pFrame && (pFrame->m_pSideView1 || pFrame->m_pSideView2))
            ResizeLayouts(0, 0);
    }
}

long CLayout::GetNumberOfSegments() const
{
    const std::vector<double> edges = SegmentEdges();
    return edges.empty() ? 0 : static_cast<long>(edges.size()) - 1;
}

std::vector<double> CLayout::SegmentEdges() const
{
    std::vector<double> edges;
    const CCubeCell* pRoot = GetRootCell();
    double segmentWidth = 0.0;
    double width = 0.0;
    if (CellNumber(pRoot, kSegmentWidth, segmentWidth) && segmentWidth > 0.0 && CellNumber(pRoot, kWidth, width)) {
        const long count = static_cast<long>(std::ceil(width / segmentWidth));
        for (long i = 0; i <= count; ++i)
            edges.push_back(std::min(i * segmentWidth, width));
        return edges;
    }
    double segmentSet = 0.0;
    if (!CellNumber(pRoot, kSegmentSet, segmentSet))
        return edges;
    CModelServices* pServices = CModelServices::FromApp();
    CLorvantiDb* pDb = pServices ? pServices->GetLorvantiDb() : nullptr;
    if (!pDb || !pDb->IsOpen())
        return edges;
    const CString sql = "Select width from tsyapp.segmentsets where segment_set_id = " +
                        CSqlLiteral::Number(static_cast<long>(segmentSet)) + " order by segment_order";
    try {
        CRecordset rows(pDb);
        rows.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
        double x = 0.0;
        edges.push_back(x);
        for (; !rows.IsEOF(); rows.MoveNext()) {
            CString text;
            rows.GetFieldValue(static_cast<short>(0), text);
            x += std::atof(text);
            edges.push_back(x);
        }
        rows.Close();
    } catch (CDBException* e) {
        e->ReportError();
        e->Delete();
        edges.clear();
    }
    if (edges.size() < 2)
        edges.clear();
    return edges;
}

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
