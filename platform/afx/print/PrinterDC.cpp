// CDC as a printer DC: documents and pages on QPrinter (a PDF file or a spooler queue).
#include "gdi/DC.h"

#include "gdi/DeviceContext.h"
#include "print/PrintTypes.h"
#include "gdiplus/ImageCodec.h"
#include "print/PrinterSettings.h"
#include "print/Printers.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

#include <atomic>
#include <cstring>
#include <filesystem>

using namespace afx::gdi;

namespace {

// The length is bounded by the array because a name that fills all of its bytes has no terminating
// zero.
std::string text(const BYTE* bytes, size_t size)
{
    return std::string(reinterpret_cast<const char*>(bytes), strnlen(reinterpret_cast<const char*>(bytes), size));
}

// An explicit size wins over the paper code: width 2100 and length 2970 give 210 x 297 mm whatever
// dmPaperSize says. The result is always the upright sheet; orientation is applied apart from it.
QPageSize pageSizeOf(const DEVMODE& dm)
{
    if ((dm.dmFields & (DM_PAPERLENGTH | DM_PAPERWIDTH)) == (DM_PAPERLENGTH | DM_PAPERWIDTH) && dm.dmPaperLength > 0 &&
        dm.dmPaperWidth > 0)
        return QPageSize(QSizeF(dm.dmPaperWidth / 10.0, dm.dmPaperLength / 10.0), QPageSize::Millimeter);
    switch (dm.dmPaperSize) {
    case DMPAPER_LETTER: return QPageSize(QPageSize::Letter);
    case DMPAPER_LEGAL: return QPageSize(QPageSize::Legal);
    case DMPAPER_TABLOID: return QPageSize(QPageSize::Tabloid);
    case DMPAPER_LEDGER: return QPageSize(QPageSize::Ledger);
    case DMPAPER_EXECUTIVE: return QPageSize(QPageSize::Executive);
    case DMPAPER_A3: return QPageSize(QPageSize::A3);
    case DMPAPER_A4: return QPageSize(QPageSize::A4);
    case DMPAPER_A5: return QPageSize(QPageSize::A5);
    case DMPAPER_B4: return QPageSize(QPageSize::B4);
    case DMPAPER_B5: return QPageSize(QPageSize::B5);
    // An invalid size tells applyDevMode to leave the printer's paper alone.
    default: return QPageSize();
    }
}

// A port that names a file rather than a device ("LPT1:", "FILE:" and queue names are not).
bool namesFile(const std::string& output)
{
    if (output.empty() || output.back() == ':')
        return false;
    if (output.find('/') != std::string::npos)
        return true;
    // A bare name needs something before its extension: "a.pdf" is a file, ".pdf" is not. Only the
    // all-lower and all-upper spellings match, while any name with a slash was accepted above.
    return output.size() > 4 && (output.compare(output.size() - 4, 4, ".pdf") == 0 ||
                                 output.compare(output.size() - 4, 4, ".PDF") == 0);
}

}  // namespace

// Changes only the settings whose bits are set, so a partial DEVMODE can be laid over what the
// printer already has. Without a printer or a DEVMODE it does nothing.
void HDC__::applyDevMode(const void* devMode)
{
    if (!printer || !devMode)
        return;
    DEVMODE dm;
    // The caller's pointer must have sizeof(DEVMODE) readable bytes; copying them also avoids
    // relying on the alignment of the source.
    std::memcpy(&dm, devMode, sizeof(DEVMODE));
    if (dm.dmFields & (DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH)) {
        QPageSize size = pageSizeOf(dm);
        if (size.isValid())
            printer->setPageSize(size);
    }
    if (dm.dmFields & DM_ORIENTATION)
        printer->setPageOrientation(dm.dmOrientation == DMORIENT_LANDSCAPE ? QPageLayout::Landscape : QPageLayout::Portrait);
    if ((dm.dmFields & DM_COPIES) && dm.dmCopies > 0)
        printer->setCopyCount(dm.dmCopies);
    if (dm.dmFields & DM_COLLATE)
        printer->setCollateCopies(dm.dmCollate != 0);
    if (dm.dmFields & DM_COLOR)
        printer->setColorMode(dm.dmColor == DMCOLOR_MONOCHROME ? QPrinter::GrayScale : QPrinter::Color);
    if (dm.dmFields & DM_DUPLEX)
        printer->setDuplex(dm.dmDuplex == DMDUP_VERTICAL ? QPrinter::DuplexLongSide
                           : dm.dmDuplex == DMDUP_HORIZONTAL ? QPrinter::DuplexShortSide
                                                             : QPrinter::DuplexNone);
    // Paper and orientation move the printable area, so the DC's size and paperRect must be read
    // again or drawing would use the old sheet.
    takePrinterMetrics();
}

// Copies the printer's resolution and page layout into the DC. Call it after each change of
// printer, paper, orientation or resolution, since the page code reads these copies and not the
// QPrinter.
void HDC__::takePrinterMetrics()
{
    if (!printer)
        return;
    dpiX = dpiY = printer->resolution();
    QPageLayout layout = printer->pageLayout();
    QRect paint = layout.paintRectPixels(dpiX);
    QRect full = layout.fullRectPixels(dpiX);
    size = paint.size();
    // The sheet is held relative to the printable area, whose corner is the drawing's origin. A
    // 5100 x 6600 sheet with 150 pixel margins gives a size of 4800 x 6300 and a paperRect at
    // (-150, -150), 5100 x 6600.
    paperRect = QRect(full.left() - paint.left(), full.top() - paint.top(), full.width(), full.height());
}

// Makes a DC whose pages are handed to onPage as pictures, one at each EndPage, and never written
// to a file. The caller owns the returned handle. An empty onPage is allowed; the pages are then
// dropped.
HDC afx::print::CreatePageImageDC(int dpi, const void* devMode, std::function<void(const QImage& page)> onPage)
{
    auto record = std::make_unique<HDC__>(HDC__::Kind::Printer);
    record->printing = true;
    // imageWriter makes StartPage paint on a QImage, and pagesOnly makes EndDoc skip the TIFF
    // file. The QPrinter serves only for resolution and page layout.
    record->imageWriter = true;
    record->pagesOnly = true;
    record->printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrinter& printer = *record->printer;
    printer.setResolution(dpi);
    // The whole sheet is the drawing area: device units are the picture's pixels.
    printer.setFullPage(true);
    printer.setOutputFormat(QPrinter::PdfFormat);
    // Letter is the paper when devMode is null or names no usable size.
    printer.setPageSize(QPageSize(QPageSize::Letter));
    if (devMode)
        record->applyDevMode(devMode);
    record->takePrinterMetrics();
    // Runs after EndPage has stored the finished picture, so the last entry is this page. Clearing
    // the list keeps a long document from holding all its pages in memory.
    record->onPageEnd = [onPage = std::move(onPage)](HDC hdc) {
        if (onPage && !hdc->imagePages.empty())
            onPage(hdc->imagePages.back());
        hdc->imagePages.clear();
    };
    return record.release();
}

// Picks one of four targets: the screen for "DISPLAY", a named file, a printer that writes files,
// or a spooler queue. An unknown printer is accepted only when the output names a file. The record
// is attached last, so each earlier return frees it and leaves this CDC empty.
BOOL CDC::CreateDC(LPCTSTR driver, LPCTSTR device, LPCTSTR output, const void* initData)
{
    // Attaching over a DC already held would lose its handle.
    if (m_hDC)
        return FALSE;
    std::string deviceName = device ? device : "";
    std::string outputName = output ? output : "";
    std::string driverName = driver ? driver : "";
    if (driverName == "DISPLAY" && deviceName.empty())
        return CreateCompatibleDC(nullptr);
    afx::print::PrinterEntry entry;
    bool known = !deviceName.empty() && afx::print::FindPrinter(deviceName, &entry);
    // The PDF printer counts as a file target even without a file name; StartDoc then makes a name
    // from the document's.
    bool toFile = namesFile(outputName) || (known && entry.name == afx::print::PdfPrinterName);
    if (!known && !namesFile(outputName))
        return FALSE;

    auto record = std::make_unique<HDC__>(HDC__::Kind::Printer);
    record->printing = true;
    record->imageWriter = known && entry.name == afx::print::ImageWriterName;
    toFile = toFile || record->imageWriter;
    record->printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrinter& printer = *record->printer;
    printer.setResolution(record->imageWriter ? afx::print::ImageWriterDpi : 600);
    printer.setFullPage(false);
    // Without settings a DC starts on the paper the print dialog offers for the printer.
    printer.setPageSize(QPageSize(static_cast<QPageSize::PageSizeId>(afx::print::DefaultPaperId(deviceName))));
    if (toFile) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        // dcOutputFile keeps the DC's own file, because StartDoc may give outputFile another name
        // for a single document and goes back to this one for the next.
        if (namesFile(outputName))
            record->outputFile = record->dcOutputFile = outputName;
    } else {
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setPrinterName(QString::fromStdString(entry.name));
        QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(entry.name));
        if (info.isNull())
            return FALSE;
        // The queue's own default replaces the paper set above; a DEVMODE, applied later, can
        // still override it.
        printer.setPageSize(info.defaultPageSize());
        record->queue = entry.name;
    }
    if (initData) {
        DEVMODE dm;
        std::memcpy(&dm, initData, sizeof(DEVMODE));
        (void)text(dm.dmDeviceName, CCHDEVICENAME);
        record->applyDevMode(initData);
    }
    // applyDevMode has done this already when there were settings; without them this call is what
    // fills in the size and resolution.
    record->takePrinterMetrics();
    HDC hdc = record.release();
    Attach(hdc);
    m_bPrinting = TRUE;
    return TRUE;
}

// The zeroed structure has no output name, so the document goes where the DC itself points.
int CDC::StartDoc(LPCTSTR docName)
{
    DOCINFO info{};
    info.cbSize = sizeof(DOCINFO);
    info.lpszDocName = docName;
    return StartDoc(&info);
}

// Settles where this one document goes, in order: the output file of docInfo, the open gathering
// of the DC's queue, or the DC's own target. Returns a positive job number, or SP_ERROR when there
// is no printer or a document is already running.
int CDC::StartDoc(LPDOCINFO docInfo)
{
    HDC hdc = Validate(m_hDC);
    if (!hdc || !hdc->printer || hdc->docStarted)
        return SP_ERROR;
    QPrinter& printer = *hdc->printer;
    std::string docName = docInfo && docInfo->lpszDocName ? docInfo->lpszDocName : "";
    printer.setDocName(QString::fromStdString(docName));
    std::string output = docInfo && docInfo->lpszOutput ? docInfo->lpszOutput : "";
    // A document's file is its own: the next document of the DC is named anew.
    hdc->outputFile = hdc->dcOutputFile;
    std::string gathered;
    // "FILE:" names no file, so it is treated like an absent output name.
    if (!output.empty() && output != "FILE:") {
        // Printing to a file: every printer but the image writer writes the document as PDF.
        if (!hdc->imageWriter)
            printer.setOutputFormat(QPrinter::PdfFormat);
        hdc->outputFile = output;
    } else if (!hdc->queue.empty() && afx::print::GatheredDocumentFile(hdc->queue, &gathered)) {
        // A part of one job of many documents: kept for the gathering's opener to spool whole.
        printer.setOutputFormat(QPrinter::PdfFormat);
        hdc->outputFile = gathered;
    } else if (!hdc->queue.empty() && printer.outputFormat() == QPrinter::PdfFormat) {
        // A queue's DC whose last document went to a file spools the next one again, on a
        // printer of the queue made anew with the settings the DC had.
        auto queuePrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
        queuePrinter->setOutputFormat(QPrinter::NativeFormat);
        queuePrinter->setPrinterName(QString::fromStdString(hdc->queue));
        queuePrinter->setResolution(printer.resolution());
        queuePrinter->setFullPage(printer.fullPage());
        queuePrinter->setPageLayout(printer.pageLayout());
        queuePrinter->setColorMode(printer.colorMode());
        queuePrinter->setDuplex(printer.duplex());
        queuePrinter->setCopyCount(printer.copyCount());
        queuePrinter->setCollateCopies(printer.collateCopies());
        queuePrinter->setDocName(printer.docName());
        // The assignment destroys the QPrinter that the reference printer stands for; code after
        // this must use current.
        hdc->printer = std::move(queuePrinter);
    }
    QPrinter& current = *hdc->printer;
    // The image writer touches no file yet: its pages gather in memory and EndDoc writes them
    // together.
    if (hdc->imageWriter) {
        if (hdc->outputFile.empty())
            hdc->outputFile = (std::filesystem::path(afx::print::PdfOutputFolder()) /
                               ((docName.empty() ? std::string("document") : docName) + ".mdi"))
                                  .string();
        hdc->imagePages.clear();
    } else if (current.outputFormat() == QPrinter::PdfFormat) {
        if (hdc->outputFile.empty()) {
            std::string base = docName.empty() ? std::string("document") : docName;
            // Path separators and colons would turn the name into a path: "C:\Docs\Plan.doc"
            // becomes "C__Docs_Plan.doc.pdf".
            for (char& c : base)
                if (c == '/' || c == '\\' || c == ':')
                    c = '_';
            hdc->outputFile = (std::filesystem::path(afx::print::PdfOutputFolder()) / (base + ".pdf")).string();
        }
        current.setOutputFileName(QString::fromStdString(hdc->outputFile));
        current.setPdfVersion(QPagedPaintDevice::PdfVersion_1_6);
    }
    // The QPrinter may have been replaced or switched to another format, so its resolution and
    // printable area are read again.
    hdc->takePrinterMetrics();
    hdc->docStarted = true;
    hdc->pagesPrinted = 0;
    static int jobs = 0;
    // Numbers count up from 1 in this process, so the first job too passes the r > 0 test in
    // Escape.
    return ++jobs;
}

// Opens a page inside a started document; a second call without EndPage between them fails. Pages
// on a QPrinter share one painter that stays active until the document ends, while each image page
// gets a fresh picture.
int CDC::StartPage()
{
    HDC hdc = Validate(m_hDC);
    if (!hdc || !hdc->printer || !hdc->docStarted || hdc->pageStarted)
        return SP_ERROR;
    if (!hdc->printerPainter)
        hdc->printerPainter = std::make_unique<QPainter>();
    if (hdc->imageWriter) {
        // The whole sheet in white; the drawing's origin is the printable area's, as on paper.
        hdc->pageImage = QImage(hdc->paperRect.size(), QImage::Format_RGB32);
        hdc->pageImage.fill(Qt::white);
        // Qt wants dots per metre: 600 dpi / 0.0254 rounds to 23622.
        hdc->pageImage.setDotsPerMeterX(qRound(hdc->dpiX / 0.0254));
        hdc->pageImage.setDotsPerMeterY(qRound(hdc->dpiY / 0.0254));
        if (!hdc->printerPainter->begin(&hdc->pageImage))
            return SP_ERROR;
        hdc->printerPainter->setRenderHint(QPainter::Antialiasing);
        // With paperRect at (-150, -150) the origin moves to pixel (150, 150), which leaves the
        // margins white around the drawing.
        hdc->printerPainter->translate(-hdc->paperRect.left(), -hdc->paperRect.top());
    } else if (!hdc->printerPainter->isActive()) {
        if (!hdc->printerPainter->begin(hdc->printer.get()))
            return SP_ERROR;
    } else if (!hdc->printer->newPage()) {
        return SP_ERROR;
    }
    hdc->pageStarted = true;
    return 1;
}

namespace {
// One count for all DCs of the process; it is atomic because pages may end on several threads. It
// never goes down, not even for an aborted document.
std::atomic<unsigned long> g_pagesEnded{0};
}  // namespace

unsigned long afx::print::PagesEndedInProcess() { return g_pagesEnded.load(); }

// Closes the page in a fixed order: counts, then the stored picture, then onPageEnd, then the
// abort procedure. A page on a QPrinter stays in the painter until StartPage asks for a new one or
// EndDoc ends the document.
int CDC::EndPage()
{
    HDC hdc = Validate(m_hDC);
    if (!hdc || !hdc->pageStarted)
        return SP_ERROR;
    hdc->pageStarted = false;
    ++hdc->pagesPrinted;
    ++g_pagesEnded;
    if (hdc->imageWriter) {
        // The painter must let go of the picture before it is stored, and it must be inactive for
        // the next StartPage to begin on a new one.
        hdc->printerPainter->end();
        hdc->imagePages.push_back(hdc->pageImage);
        hdc->pageImage = QImage();
    }
    if (hdc->onPageEnd)
        hdc->onPageEnd(hdc);
    // A zero result from the abort procedure cancels the whole document, not just this page.
    if (hdc->abortProc && !hdc->abortProc(hdc, 0)) {
        AbortDoc();
        return SP_APPABORT;
    }
    return 1;
}

// Ends a page still open, then the painter, which completes the PDF or the spooler job. Image
// pages have ended their painter already, so their result comes from writing the TIFF.
int CDC::EndDoc()
{
    HDC hdc = Validate(m_hDC);
    if (!hdc || !hdc->docStarted)
        return SP_ERROR;
    if (hdc->pageStarted)
        EndPage();
    bool ok = true;
    if (hdc->printerPainter && hdc->printerPainter->isActive())
        ok = hdc->printerPainter->end();
    if (hdc->imageWriter) {
        ok = hdc->pagesOnly || afx::image::WriteTiffPages(hdc->outputFile, hdc->imagePages, hdc->dpiX);
        hdc->imagePages.clear();
    }
    hdc->docStarted = false;
    return ok ? 1 : SP_ERROR;
}

// Drops the document and clears both state flags, so the DC can start another. It also succeeds
// when no document is running.
int CDC::AbortDoc()
{
    HDC hdc = Validate(m_hDC);
    if (!hdc || !hdc->printer)
        return SP_ERROR;
    const bool pdf = hdc->printer->outputFormat() == QPrinter::PdfFormat && !hdc->imageWriter;
    hdc->imagePages.clear();
    // A spooler job is aborted while its painter is still active; ending the painter first would
    // complete the job.
    if (!pdf && !hdc->imageWriter)
        hdc->printer->abort();
    if (hdc->printerPainter && hdc->printerPainter->isActive())
        hdc->printerPainter->end();
    // An abandoned document leaves no file behind.
    if (pdf && !hdc->outputFile.empty() && hdc->docStarted) {
        std::error_code ec;
        std::filesystem::remove(hdc->outputFile, ec);
    }
    hdc->docStarted = false;
    hdc->pageStarted = false;
    return 1;
}

// The procedure is asked once after each page; null removes it.
int CDC::SetAbortProc(BOOL(CALLBACK* abortProc)(HDC, int))
{
    HDC hdc = Validate(m_hDC);
    if (!hdc || !hdc->printer)
        return SP_ERROR;
    hdc->abortProc = abortProc;
    return 1;
}

// Serves callers that print through escape codes by passing the codes on to the methods above. An
// unknown code or unusable arguments give 0, which is distinct from the negative SP_ errors.
int CDC::Escape(int escape, int inputCount, LPCSTR input, LPVOID output)
{
    HDC hdc = Validate(m_hDC);
    if (!hdc)
        return 0;
    switch (escape) {
    case QUERYESCSUPPORT: {
        if (!input || inputCount < int(sizeof(int)))
            return 0;
        int asked;
        std::memcpy(&asked, input, sizeof(int));
        // The two page measures are reported as supported on every DC, the job escapes only on one
        // with a printer.
        return asked == QUERYESCSUPPORT || asked == GETPHYSPAGESIZE || asked == GETPRINTINGOFFSET ||
               ((asked == NEWFRAME || asked == ABORTDOC || asked == STARTDOC || asked == ENDDOC) && hdc->printer);
    }
    case GETPHYSPAGESIZE:
    case GETPRINTINGOFFSET: {
        if (!output || !hdc->printing)
            return 0;
        // With a 5100 x 6600 sheet and 150 pixel margins, the page size is (5100, 6600) and the
        // offset (150, 150); the sign is turned because paperRect starts at (-150, -150).
        POINT p = escape == GETPHYSPAGESIZE ? POINT{hdc->paperRect.width(), hdc->paperRect.height()}
                                            : POINT{-hdc->paperRect.left(), -hdc->paperRect.top()};
        std::memcpy(output, &p, sizeof(POINT));
        return 1;
    }
    // Ends the current page and opens the next at once, as users of this escape make no StartPage
    // call. The page left open at the end is closed by EndDoc.
    case NEWFRAME: {
        int r = EndPage();
        return r > 0 ? StartPage() : r;
    }
    case STARTDOC: {
        // The name need not end in a zero, so inputCount bounds it; a negative count is taken as
        // 0.
        std::string name = input ? std::string(input, strnlen(input, size_t(std::max(inputCount, 0)))) : std::string();
        int r = StartDoc(name.c_str());
        return r > 0 ? StartPage() : r;
    }
    case ENDDOC: return EndDoc();
    case ABORTDOC: return AbortDoc();
    default: return 0;
    }
}

// New settings can be applied between pages but not while one is open, where it returns null. A
// null devMode changes nothing and still returns this DC.
CDC* CDC::ResetDC(const void* devMode)
{
    HDC hdc = Validate(m_hDC);
    if (!hdc || !hdc->printer || hdc->pageStarted)
        return nullptr;
    hdc->applyDevMode(devMode);
    return this;
}
