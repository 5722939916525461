#include "print/Printers.h"

#include <QPrinterInfo>

#include <filesystem>
#include <mutex>

namespace afx::print {

const char* const PdfPrinterName = "Print to PDF";
const char* const PdfDriverName = "PDF";
const char* const ImageWriterName = "Microsoft Office Document Image Writer";
const char* const ImageWriterDriverName = "Microsoft Office Document Image Writer Driver";

namespace {
std::mutex folderLock;
std::string& folder()
{
    static std::string f;
    return f;
}
}  // namespace

std::vector<PrinterEntry> Printers()
{
    std::vector<PrinterEntry> list;
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters()) {
        std::string name = info.printerName().toStdString();
        std::string driver = info.makeAndModel().isEmpty() ? name : info.makeAndModel().toStdString();
        list.push_back({name, driver, name});
    }
    list.push_back({PdfPrinterName, PdfDriverName, "FILE:"});
    list.push_back({ImageWriterName, ImageWriterDriverName, "FILE:"});
    return list;
}

PrinterEntry DefaultPrinter()
{
    QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (!info.isNull()) {
        for (const PrinterEntry& p : Printers())
            if (p.name == info.printerName().toStdString())
                return p;
    }
    return {PdfPrinterName, PdfDriverName, "FILE:"};
}

bool FindPrinter(const std::string& name, PrinterEntry* entry)
{
    for (const PrinterEntry& p : Printers()) {
        if (p.name == name) {
            if (entry)
                *entry = p;
            return true;
        }
    }
    return false;
}

void SetPdfOutputFolder(const std::string& f)
{
    std::lock_guard<std::mutex> lock(folderLock);
    folder() = f;
}

bool PdfOutputFolderSet()
{
    std::lock_guard<std::mutex> lock(folderLock);
    return !folder().empty();
}

std::string PdfOutputFolder()
{
    std::lock_guard<std::mutex> lock(folderLock);
    if (!folder().empty())
        return folder();
    std::error_code ec;
    return std::filesystem::current_path(ec).string();
}

}  // namespace afx::print
