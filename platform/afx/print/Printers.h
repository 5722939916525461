// The printers this machine can print to: the print spooler's (CUPS) queues and the PDF file
// printer, which writes each document to a PDF file. Any printer may print to a file instead
// (DOCINFO.lpszOutput, or a file name as the DC's output).
#pragma once

#include <string>
#include <vector>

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

// Every printer, spooler queues first (in the spooler's order), then the PDF file printer and
// the document image writer.
std::vector<PrinterEntry> Printers();
// The default printer: the spooler's default queue, else the PDF file printer.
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

// The pages every printer DC of the process has ended so far: work that watches another for
// progress compares the count over time.
unsigned long PagesEndedInProcess();

}  // namespace afx::print
