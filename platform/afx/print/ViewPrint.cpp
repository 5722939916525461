// The view's print loop: preparing the job, the printer's document and its pages.
#include "window/View.h"

#include "afxres.h"
#include "gdi/DC.h"
#include "print/PrintDialog.h"
#include "print/PrintInfo.h"
#include "print/PrintLoop.h"
#include "print/Printers.h"
#include "dialog/FileDialog.h"
#include "window/Document.h"
#include "window/FrameWnd.h"
#include "window/MessageBox.h"
#include "window/WinApp.h"

#include <QDir>
#include <QStandardPaths>

#include <string>

namespace {

// Set by the printing window's Cancel; the abort procedure reports it to the printer DC,
// which then abandons the document.
bool g_bUserAbort = false;

// The window shown while a job prints: document, printer, port and the page being printed.
class CPrintingDialog : public CDialog {
public:
    explicit CPrintingDialog(CWnd* pParent)
    {
        Create(AFX_IDD_PRINTDLG, pParent);
        g_bUserAbort = false;
    }
    ~CPrintingDialog() override
    {
        if (m_hWnd)
            DestroyWindow();
    }

protected:
    BOOL OnInitDialog() override
    {
        CenterWindow();
        return CDialog::OnInitDialog();
    }
    void OnCancel() override
    {
        g_bUserAbort = true;
        CDialog::OnCancel();
    }
};

// Keeps the windows (the printing window's Cancel among them) answering between pages. A
// request to quit waits in the queue until the job is done: it does not cut a document short.
BOOL CALLBACK printAbortProc(HDC, int)
{
    MSG msg;
    while (!g_bUserAbort && ::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE) && msg.message != WM_QUIT) {
        if (!::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            break;
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
    return !g_bUserAbort;
}

}  // namespace

void CView::OnPrepareDC(CDC*, CPrintInfo* pInfo) { AfxDefaultPrepareDC(pInfo); }

BOOL CView::OnPreparePrinting(CPrintInfo*) { return FALSE; }

void CView::OnBeginPrinting(CDC*, CPrintInfo*) {}

void CView::OnPrint(CDC* pDC, CPrintInfo*) { OnDraw(pDC); }

void CView::OnEndPrinting(CDC*, CPrintInfo*) {}

void AfxDefaultPrepareDC(CPrintInfo* pInfo)
{
    if (pInfo)
        pInfo->m_bContinuePrinting = pInfo->GetMaxPage() != 0xFFFF || pInfo->m_nCurPage == 1;
}

BOOL CView::DoPreparePrinting(CPrintInfo* pInfo) { return AfxDoPreparePrinting(pInfo); }

BOOL AfxDoPreparePrinting(CPrintInfo* pInfo)
{
    CWinApp* pApp = AfxGetApp();
    CPrintDialog* pPD = pInfo->m_pPD;
    if (pInfo->m_bPreview || pInfo->m_bDirect) {
        if (!pPD->m_pd.hDC) {
            if (!pApp || !pApp->GetPrinterDeviceDefaults(&pPD->m_pd)) {
                if (!pApp || pApp->DoPrintDialog(pPD) != IDOK)
                    return FALSE;
            }
            if (!pPD->m_pd.hDC && !pPD->CreatePrinterDC())
                return FALSE;
        }
        pPD->m_pd.nFromPage = WORD(pInfo->GetMinPage());
        pPD->m_pd.nToPage = WORD(pInfo->GetMaxPage());
    } else {
        pPD->m_pd.nFromPage = WORD(pInfo->GetMinPage());
        pPD->m_pd.nToPage = WORD(pInfo->GetMaxPage());
        if (!pApp || pApp->DoPrintDialog(pPD) != IDOK)
            return FALSE;
    }
    if (!pPD->m_pd.hDC)
        return FALSE;
    pInfo->m_nNumPreviewPages = pApp ? UINT(pApp->m_nNumPreviewPages) : 0;
    pInfo->m_strPageDesc.LoadString(AFX_IDS_PREVIEWPAGEDESC);
    return TRUE;
}

void CView::OnFilePrint()
{
    CPrintInfo printInfo;
    if (const MSG* msg = GetCurrentMessage(); msg && LOWORD(msg->wParam) == ID_FILE_PRINT_DIRECT)
        printInfo.m_bDirect = TRUE;
    if (!OnPreparePrinting(&printInfo))
        return;

    CString title = m_pDocument ? m_pDocument->GetTitle() : CString();
    if (title.IsEmpty())
        GetWindowText(title);
    CPrintLoopStepsOf<CView> steps(this);
    AfxRunPrintLoop(steps, printInfo, title);
}

void AfxRunPrintLoop(CPrintLoopSteps& steps, CPrintInfo& printInfo, LPCTSTR lpszDocName)
{
    // Printing to a file: the port the dialog named (a file) receives the document.
    CString output;
    if (printInfo.m_pPD->PrintToFile()) {
        CString port = printInfo.m_pPD->GetPortName();
        if (!port.IsEmpty() && port != "FILE:")
            output = port;
    }
    // The PDF file printer asks for the file, as printing to a file does, proposing the
    // document's title in the user's documents folder; cancelling prints nothing. A program
    // that set the printer's output folder (an unattended run) is not asked.
    const bool pdfPrinter = printInfo.m_pPD->GetDeviceName() == afx::print::PdfPrinterName;
    if (output.IsEmpty() && pdfPrinter && !afx::print::PdfOutputFolderSet()) {
        std::string base = lpszDocName && *lpszDocName ? lpszDocName : "document";
        for (char& c : base)
            if (c == '/' || c == '\\' || c == ':')
                c = '_';
        QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (folder.isEmpty() || !QDir(folder).exists())
            folder = QDir::homePath();
        const std::string proposed = (QDir(folder).filePath(QString::fromStdString(base)) + ".pdf").toStdString();
        CFileDialog ask(FALSE, "pdf", proposed.c_str(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                        "PDF Files (*.pdf)|*.pdf|All Files (*.*)|*.*||", AfxGetMainWnd());
        ask.m_ofn.lpstrTitle = "Print to File";
        if (ask.DoModal() != IDOK)
            return;  // the DC is the print dialog's, which deletes it
        output = ask.GetPathName();
    }
    DOCINFO docInfo{};
    docInfo.cbSize = sizeof(DOCINFO);
    docInfo.lpszDocName = lpszDocName;
    docInfo.lpszOutput = output.IsEmpty() ? nullptr : static_cast<LPCTSTR>(output);

    CDC dcPrint;
    dcPrint.Attach(printInfo.m_pPD->m_pd.hDC);
    dcPrint.m_bPrinting = TRUE;
    steps.BeginPrinting(&dcPrint, &printInfo);
    if (dcPrint.StartDoc(&docInfo) == SP_ERROR) {
        steps.EndPrinting(&dcPrint, &printInfo);
        dcPrint.Detach();
        AfxMessageBox(AFX_IDP_FAILED_TO_START_PRINT);
        return;
    }
    printInfo.m_nJobNumber = 1;

    // The main window waits while the printing window offers Cancel.
    CWnd* pMain = AfxGetMainWnd();
    const bool enableMain = pMain && pMain->GetSafeHwnd() && pMain->IsWindowEnabled();
    CPrintingDialog dlgPrinting(pMain);
    dlgPrinting.SetDlgItemText(AFX_IDC_PRINT_DOCNAME, lpszDocName);
    dlgPrinting.SetDlgItemText(AFX_IDC_PRINT_PRINTERNAME, printInfo.m_pPD->GetDeviceName());
    CString onPort;
    onPort.LoadString(AFX_IDS_PRINTONPORT);
    CString port = output.IsEmpty() ? printInfo.m_pPD->GetPortName() : output;
    onPort.Replace("%1", port);
    dlgPrinting.SetDlgItemText(AFX_IDC_PRINT_PORTNAME, onPort);
    dlgPrinting.ShowWindow(SW_SHOW);
    dlgPrinting.UpdateWindow();
    if (enableMain)
        pMain->EnableWindow(FALSE);
    dcPrint.SetAbortProc(printAbortProc);
    CString pageFormat;
    pageFormat.LoadString(AFX_IDS_PRINTPAGENUM);

    UINT nStartPage = printInfo.GetFromPage();
    UINT nEndPage = printInfo.GetToPage();
    nStartPage = std::max(nStartPage, printInfo.GetMinPage());
    nEndPage = std::min(std::max(nEndPage, printInfo.GetMinPage()), printInfo.GetMaxPage());
    nStartPage = std::min(nStartPage, printInfo.GetMaxPage());
    const int nStep = nEndPage >= nStartPage ? 1 : -1;
    nEndPage = nEndPage == 0xFFFF ? 0xFFFF : nEndPage + nStep;

    bool error = false;
    for (printInfo.m_nCurPage = nStartPage; printInfo.m_nCurPage != nEndPage; printInfo.m_nCurPage += nStep) {
        steps.PrepareDC(&dcPrint, &printInfo);
        if (!printInfo.m_bContinuePrinting)
            break;
        CString page;
        page.Format(pageFormat, printInfo.m_nCurPage);
        dlgPrinting.SetDlgItemText(AFX_IDC_PRINT_PAGENUM, page);
        printInfo.m_rectDraw.SetRect(0, 0, dcPrint.GetDeviceCaps(HORZRES), dcPrint.GetDeviceCaps(VERTRES));
        dcPrint.DPtoLP(&printInfo.m_rectDraw);
        if (dcPrint.StartPage() < 0) {
            error = true;
            break;
        }
        steps.PrepareDC(&dcPrint, &printInfo);
        steps.Print(&dcPrint, &printInfo);
        if (dcPrint.EndPage() < 0) {
            error = true;
            break;
        }
    }
    if (error || g_bUserAbort)
        dcPrint.AbortDoc();
    else
        dcPrint.EndDoc();
    dcPrint.SetAbortProc(nullptr);
    if (enableMain)
        pMain->EnableWindow(TRUE);
    steps.EndPrinting(&dcPrint, &printInfo);
    dlgPrinting.DestroyWindow();
    // The DC belongs to the print dialog, which deletes it with the job.
    dcPrint.Detach();
}
