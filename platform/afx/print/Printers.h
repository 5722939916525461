// The printers this machine can print to: the print spooler's (CUPS) queues and the PDF file
// printer, which writes each document to a PDF file. Any printer may print to a file instead
// (DOCINFO.lpszOutput, or a file name as the DC's output).
#pragma once

#include <functional>
#include <string>
#include <vector>

class QImage;
struct HDC__;

namespace afx::print {

struct PrinterEntry {
    std::string name;    // the device name a DC is created for
    std::string driver;  // the driver name reported beside it
    std::string port;    // the output port ("FILE:" for the PDF file printer)
};

// The name and driver of the PDF file printer.
extern const char* const PdfPrinterName;
extern const char* const PdfDriverName;
// The name and driver of the document image writer, which rasterises each page of a document
// into one multi-page TIFF file.
extern const char* const ImageWriterName;
extern const char* const ImageWriterDriverName;
// The image writer's resolution in dots per inch.
constexpr int ImageWriterDpi = 150;

// A printer DC whose pages are pictures: each page is drawn into an image of the whole sheet
// at the resolution (the DC's device units are the image's pixels) and handed to onPage when
// it ends; nothing is written anywhere. devMode (a DEVMODE, or null) sets paper and
// orientation. The caller deletes the DC.
HDC__* CreatePageImageDC(int dpi, const void* devMode, std::function<void(const QImage& page)> onPage);

// Every printer, spooler queues first (in the spooler's order), then the PDF file printer and
// the document image writer. A machine whose registry says "PDF File Printer" 0 (a DWORD under
// HKEY_LOCAL_MACHINE "Software\Tessary Inc\Oxel\Printers") has no PDF file printer.
std::vector<PrinterEntry> Printers();
// The default printer: the spooler's default queue, else the PDF file printer (the image
// writer on a machine without it).
PrinterEntry DefaultPrinter();
bool FindPrinter(const std::string& name, PrinterEntry* entry);
// The file a PDF file printer writes when a document names no output: "<name>.pdf" in the
// folder set here (the working folder until set). Like a print driver's settings, the folder
// is the user's: a program that set none (a CAD program printing for the one that did) takes
// the one another running program set last, kept in the user's registry while that program
// lives and has it set.
void SetPdfOutputFolder(const std::string& folder);
std::string PdfOutputFolder();
// Whether a folder was set: then the PDF printer writes there without asking for the file.
bool PdfOutputFolderSet();

// One print job of many documents. While a gathering is open, every document that a printer
// DC of its queue prints without a file of its own is written as a PDF file into the
// gathering's folder (numbered in the order the documents start) instead of going to the
// spooler as a job of its own; the opener joins the files and spools the whole with
// SpoolPdfFile. False when the queue is not on the spooler or a gathering is open already.
bool BeginJobGathering(const std::string& queue, const std::string& folder);
// Ends the gathering: the files of the documents printed meanwhile, in order.
std::vector<std::string> EndJobGathering();
// The file the next document of the queue is written to while a gathering of it is open.
bool GatheredDocumentFile(const std::string& queue, std::string* file);
// Hands a PDF file to a spooler queue as one job of the title (the spooler's own client, with
// the queue, title and file as its arguments, never through a shell). False with the
// spooler's reason.
bool SpoolPdfFile(const std::string& queue, const std::string& title, const std::string& file,
                  std::string* reason);

// The pages every printer DC of the process has ended so far: work that watches another for
// progress compares the count over time.
unsigned long PagesEndedInProcess();

}  // namespace afx::print
