/*
 * Lists the printers a user can choose, decides where their files go and hands finished PDF files
 * to the spooler. System queues come from Qt, and two printers that write files are added to them.
 * The output folder is shared between processes through the registry, while a job gathering
 * belongs to this process; each has its own lock. A gathering is begun for a queue, collects one
 * PDF name per document started on it, and gives back the list when it ends, ready for spooling.
 */
#include "print/Printers.h"

#include "win32/Errors.h"
#include "win32/Registry.h"

#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include <unistd.h>

namespace afx::print {

// These names are identifiers as well as labels: CreateDC compares them exactly to choose PDF or
// image output.
const char* const PdfPrinterName = "Print to PDF";
const char* const PdfDriverName = "PDF";
const char* const ImageWriterName = "Microsoft Office Document Image Writer";
const char* const ImageWriterDriverName = "Microsoft Office Document Image Writer Driver";

namespace {
std::mutex folderLock;
// Built on first use, so it is ready even for a call made during static initialization. Hold
// folderLock while using the reference.
std::string& folder()
{
    static std::string f;
    return f;
}

// The user's shared capture folder: "<process id>|<folder>" of the program that set it.
const char kSharedKey[] = "Software\\Tessary Inc\\Oxel\\Printers";
const char kSharedValue[] = "Capture Folder";

// Publishes the folder with this process's id, for example "4211|/tmp/out", so readers can tell
// when its owner has ended. An empty folder withdraws the value. A registry failure is ignored;
// the folder then holds for this process only.
void ShareFolder(const std::string& f)
{
    HKEY key = nullptr;
    if (RegCreateKeyEx(HKEY_CURRENT_USER, kSharedKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return;
    if (f.empty()) {
        RegDeleteValue(key, kSharedValue);
    } else {
        const std::string text = std::to_string(getpid()) + "|" + f;
        RegSetValueEx(key, kSharedValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                      static_cast<DWORD>(text.size() + 1));
    }
    RegCloseKey(key);
}

// The machine's printer settings: "PDF File Printer" 0 means the administrator removed the
// PDF file printer from this machine.
const char kMachineKey[] = "Software\\Tessary Inc\\Oxel\\Printers";
const char kPdfPrinterValue[] = "PDF File Printer";

// Only a readable DWORD of 0 hides the printer; a missing key, a missing value or one of another
// type counts as installed.
bool PdfPrinterInstalled()
{
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, kMachineKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return true;
    DWORD value = 1;
    DWORD size = sizeof value;
    DWORD type = 0;
    const LONG read = RegQueryValueEx(key, kPdfPrinterValue, nullptr, &type, reinterpret_cast<LPBYTE>(&value), &size);
    RegCloseKey(key);
    return read != ERROR_SUCCESS || type != REG_DWORD || value != 0;
}

// The folder another living program shares; "" when none does.
std::string SharedFolder()
{
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, kSharedKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return {};
    char text[4096] = {};
    // The last byte of the zeroed buffer is never offered to the registry, so the text is
    // terminated even if the stored value is not.
    DWORD size = sizeof text - 1;
    DWORD type = 0;
    const LONG read = RegQueryValueEx(key, kSharedValue, nullptr, &type, reinterpret_cast<LPBYTE>(text), &size);
    RegCloseKey(key);
    if (read != ERROR_SUCCESS || type != REG_SZ)
        return {};
    const std::string value(text);
    // The first bar ends the process id, so the folder itself may contain more of them. A value
    // without a bar or without an id is ignored.
    const std::size_t bar = value.find('|');
    if (bar == std::string::npos || bar == 0)
        return {};
    const long pid = std::strtol(value.substr(0, bar).c_str(), nullptr, 10);
    // Signal 0 sends nothing and only tests whether the process exists. EPERM means that it does
    // but belongs to another user, so its folder still counts.
    if (pid <= 0 || (kill(static_cast<pid_t>(pid), 0) != 0 && errno != EPERM))
        return {};   // its program has ended
    return value.substr(bar + 1);
}
}  // namespace

// A queue's port is its own name, while the printers that write files have "FILE:";
// BeginJobGathering tells them apart by this. The image writer is always listed, so the list is
// never empty.
std::vector<PrinterEntry> Printers()
{
    std::vector<PrinterEntry> list;
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters()) {
        std::string name = info.printerName().toStdString();
        // Some queues report no model; the queue name then stands in, so that the driver is not
        // blank.
        std::string driver = info.makeAndModel().isEmpty() ? name : info.makeAndModel().toStdString();
        list.push_back({name, driver, name});
    }
    if (PdfPrinterInstalled())
        list.push_back({PdfPrinterName, PdfDriverName, "FILE:"});
    list.push_back({ImageWriterName, ImageWriterDriverName, "FILE:"});
    return list;
}

// Looks the system's default up in the list to get its driver and port too. Without one it falls
// back to the PDF printer, or to the image writer where that is removed.
PrinterEntry DefaultPrinter()
{
    QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (!info.isNull()) {
        for (const PrinterEntry& p : Printers())
            if (p.name == info.printerName().toStdString())
                return p;
    }
    if (PdfPrinterInstalled())
        return {PdfPrinterName, PdfDriverName, "FILE:"};
    return {ImageWriterName, ImageWriterDriverName, "FILE:"};
}

// The name must match exactly, including case. entry may be null for a mere test and is left alone
// when nothing matches.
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
    // Setting the same folder again skips the registry write.
    if (folder() == f)
        return;
    folder() = f;
    ShareFolder(f);
}

bool PdfOutputFolderSet()
{
    std::lock_guard<std::mutex> lock(folderLock);
    return !folder().empty() || !SharedFolder().empty();
}

// This process's own folder comes first, then one shared by a living process, then the current
// directory. The error code keeps a missing current directory from throwing; the result is then
// empty.
std::string PdfOutputFolder()
{
    std::lock_guard<std::mutex> lock(folderLock);
    if (!folder().empty())
        return folder();
    const std::string shared = SharedFolder();
    if (!shared.empty())
        return shared;
    std::error_code ec;
    return std::filesystem::current_path(ec).string();
}

namespace {
// One job made of several documents on the same queue; files holds their paths in the order the
// documents were started.
struct JobGathering {
    bool open = false;
    std::string queue;
    std::string folder;
    std::vector<std::string> files;
};
std::mutex gatheringLock;
JobGathering& gathering()
{
    static JobGathering g;
    return g;
}
}  // namespace

// Needs a real queue, since printers with the port "FILE:" spool nothing. It fails if a gathering
// is already open or the folder cannot be made, and the state changes only after every check has
// passed.
bool BeginJobGathering(const std::string& queue, const std::string& folderPath)
{
    PrinterEntry entry;
    if (queue.empty() || !FindPrinter(queue, &entry) || entry.port == "FILE:")
        return false;
    std::lock_guard<std::mutex> lock(gatheringLock);
    JobGathering& g = gathering();
    if (g.open)
        return false;
    std::error_code ec;
    std::filesystem::create_directories(folderPath, ec);
    if (ec)
        return false;
    g = JobGathering{true, entry.name, folderPath, {}};
    return true;
}

// Closes the gathering and passes its file list to the caller; the files themselves stay on disk.
// With none open the list is empty.
std::vector<std::string> EndJobGathering()
{
    std::lock_guard<std::mutex> lock(gatheringLock);
    JobGathering& g = gathering();
    std::vector<std::string> files = std::move(g.files);
    g = JobGathering{};
    return files;
}

// Asking also reserves: after two documents the next call adds "document3.pdf" to the list.
// Documents of other queues get false and are printed as usual.
bool GatheredDocumentFile(const std::string& queue, std::string* file)
{
    std::lock_guard<std::mutex> lock(gatheringLock);
    JobGathering& g = gathering();
    if (!g.open || g.queue != queue)
        return false;
    const std::string name = "document" + std::to_string(g.files.size() + 1) + ".pdf";
    g.files.push_back((std::filesystem::path(g.folder) / name).string());
    if (file)
        *file = g.files.back();
    return true;
}

// Blocks the calling thread while lp takes the file, for over a minute at worst. On failure
// reason, which may be null, receives a text for the user; on success it is not touched.
bool SpoolPdfFile(const std::string& queue, const std::string& title, const std::string& file, std::string* reason)
{
    auto fail = [&](const std::string& why) {
        if (reason)
            *reason = why;
        return false;
    };
    const QString client = QStandardPaths::findExecutable("lp");
    if (client.isEmpty())
        return fail("the print spooler's client (lp) is not installed");
    // Each value is an argument of its own, so a queue or title that looks like an option is
    // still only the value it follows; the file is ours and absolute.
    const QStringList arguments{"-d", QString::fromStdString(queue), "-t", QString::fromStdString(title),
                                QString::fromStdString(std::filesystem::absolute(file).string())};
    QProcess process;
    // Keeps the error output apart from the normal output, so the message read below holds only
    // the client's complaint.
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(client, arguments);
    if (!process.waitForStarted(10000))
        return fail("the print spooler's client could not be started");
    if (!process.waitForFinished(60000)) {
        process.kill();
        // Waits for the killed client to end before process is destroyed.
        process.waitForFinished(5000);
        return fail("the print spooler did not take the job within a minute");
    }
    // A crash and a nonzero exit code both count as refusal; the client's own message is
    // preferred, with a general one when it printed nothing.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        const QString why = QString::fromUtf8(process.readAllStandardError()).trimmed();
        return fail(why.isEmpty() ? std::string("the print spooler refused the job") : why.toStdString());
    }
    return true;
}

}  // namespace afx::print
