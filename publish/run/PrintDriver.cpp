#include "run/PrintDriver.h"

#include "run/StoreQueue.h"
#include "tables/DestinationSet.h"

#include "afxwin.h"
#include "print/Printers.h"
#include "win32/Profile.h"

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

const char* const kPdfPrinterName = afx::print::PdfPrinterName;
const char* const kPdfDriverName = afx::print::PdfDriverName;
const char* const kMdiPrinterName = afx::print::ImageWriterName;
const char* const kMdiDriverName = afx::print::ImageWriterDriverName;
const char* const kPageFileStem = "file";

namespace {

// How often a folder path is walked again when a folder on it went while it was made.
constexpr int kFolderPathWalks = 100;
// Walks that find a folder refused where its parent stands before the path fails.
constexpr int kFolderRefusals = 5;

CString UnderWindowsFolder(const char* name)
{
    char folder[261] = {};
    GetWindowsDirectory(folder, sizeof folder);
    return (std::filesystem::path(folder) / name).string().c_str();
}

}  // namespace

CString PrintDriverFolderOf(const CString& runnerId)
{
    // The id as one folder name: letters, digits and ".-_:" kept, anything else "_".
    CString name = runnerId;
    for (int i = 0; i < name.GetLength(); ++i) {
        const char c = name[i];
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '_' && c != ':')
            name.SetAt(i, '_');
    }
    if (name.IsEmpty() || name == "." || name == "..")
        name = "_";
    return (std::filesystem::path(UnderWindowsFolder("_printdriver_").GetString()) / name.GetString()).string().c_str();
}

CString PrintDriverFolder() { return PrintDriverFolderOf(DistributionRunnerId()); }

CString EmailFolder() { return UnderWindowsFolder("_email_"); }

CDestinationCursor::CDestinationCursor(CDatabase* pDatabase) : m_pSet(new CDestinationSet(pDatabase)) {}

CDestinationCursor::~CDestinationCursor()
{
    if (m_bOpen)
        m_pSet->Close();
    delete m_pSet;
}

void CDestinationCursor::Clear()
{
    m_nType = -1;
    m_strFileType.Empty();
    m_strFolder.Empty();
    m_strParam2.Empty();
    m_strDriverName.Empty();
    m_strPrinterName.Empty();
    m_strMailAddress.Empty();
    m_strMailText.Empty();
}

BOOL CDestinationCursor::Open(long lDestinationSetId)
{
    if (m_bOpen) {
        m_pSet->Close();
        m_bOpen = FALSE;
    }
    CString sql;
    sql.Format("select * from tsyapp.destination where tsyapp.destination.destination_set_id = %d order by "
               "tsyapp.destination.destination_type asc",
               static_cast<int>(lDestinationSetId));
    m_pSet->Open(CRecordset::snapshot, sql, CRecordset::readOnly);
    m_bOpen = TRUE;
    return Read();
}

BOOL CDestinationCursor::MoveNext()
{
    if (!m_bOpen || m_pSet->IsEOF())
        return FALSE;
    m_pSet->MoveNext();
    return Read();
}

BOOL CDestinationCursor::Read()
{
    if (!m_bOpen || m_pSet->IsEOF())
        return FALSE;
    m_nType = std::atoi(m_pSet->m_DESTINATION_TYPE);
    m_strFileType = m_pSet->m_FILE_TYPE;
    m_strFolder = m_pSet->m_PARAM1;
    m_strParam2 = m_pSet->m_PARAM2;
    m_strDriverName.Empty();
    m_strPrinterName.Empty();
    m_strMailAddress.Empty();
    m_strMailText.Empty();
    switch (m_nType) {
    case 0:
        m_strDriverName = m_pSet->m_PARAM1;
        m_strPrinterName = m_pSet->m_PARAM2;
        break;
    case 1:
        CreateFolderPath(m_strFolder);
        if (m_strFileType.CompareNoCase("PDF") == 0) {
            m_strDriverName = kPdfDriverName;
            m_strPrinterName = kPdfPrinterName;
        } else if (m_strFileType.CompareNoCase("MDI") == 0) {
            m_strDriverName = kMdiDriverName;
            m_strPrinterName = kMdiPrinterName;
        }
        break;
    case 2:
        if (m_strFileType.CompareNoCase("PDF") == 0) {
            m_strDriverName = kPdfDriverName;
            m_strPrinterName = kPdfPrinterName;
        } else {
            m_strDriverName = kMdiDriverName;
            m_strPrinterName = kMdiPrinterName;
        }
        m_strMailAddress = m_pSet->m_PARAM1;
        m_strMailText = m_pSet->m_PARAM2;
        break;
    case 3:
        break;
    default:
        Clear();
        return FALSE;
    }
    return TRUE;
}

BOOL ListPrinters(CStringArray& names, CStringArray& drivers)
{
    const std::vector<afx::print::PrinterEntry> printers = afx::print::Printers();
    if (printers.empty()) {
        AfxMessageBox("There are No printers installed in the system.\nPlease Install atleast one !");
        return FALSE;
    }
    for (const afx::print::PrinterEntry& printer : printers)
        names.Add(printer.name.c_str());
    for (const afx::print::PrinterEntry& printer : printers)
        drivers.Add(printer.driver.c_str());
    return TRUE;
}

BOOL IsPrinterInstalled(LPCTSTR lpszFileType, LPCTSTR lpszPrinterName)
{
    const CString fileType = lpszFileType ? lpszFileType : "";
    CString printer = lpszPrinterName ? lpszPrinterName : "";
    CString driver = fileType;
    if (fileType == "PDF") {
        printer = kPdfPrinterName;
        driver = kPdfDriverName;
    } else if (fileType == "MDI") {
        printer = kMdiPrinterName;
        driver = kMdiDriverName;
    }
    CStringArray names, drivers;
    if (!ListPrinters(names, drivers))
        return FALSE;
    for (INT_PTR i = 0; i < names.GetSize() && i < drivers.GetSize(); ++i)
        if (names[i] == printer && drivers[i] == driver)
            return TRUE;
    return FALSE;
}

BOOL CreateFolderPath(LPCTSTR lpszPath)
{
    const std::filesystem::path path(lpszPath ? lpszPath : "");
    if (!path.is_absolute())
        return FALSE;
    for (const std::filesystem::path& part : path.relative_path())
        if (part == "..")
            return FALSE;
    // A folder made on the way can be gone before the next is made in it: runners of one
    // machine remove their shared "_printdriver_" when they find it empty. The walk then
    // starts again.
    int refusals = 0;
    for (int walk = 0; walk < kFolderPathWalks; ++walk) {
        std::filesystem::path built = path.root_path();
        bool walkAgain = false;
        for (const std::filesystem::path& part : path.relative_path()) {
            if (part.empty() || part == ".")
                continue;
            built /= part;
            std::error_code error;
            if (std::filesystem::is_directory(built, error) || std::filesystem::create_directory(built, error))
                continue;
            // Made by another meanwhile; or gone again, or its parent gone: walk again. Only
            // something else in the way is a failure.
            if (std::filesystem::is_directory(built, error))
                continue;
            if (std::filesystem::exists(built, error))
                return FALSE;
            // A folder that cannot be made where its parent stands (no right, a read-only or
            // special file system) fails after a few walks, not a hundred growing pauses.
            // (The parent may have gone and come back just between the two looks, hence more
            // than one walk.)
            if (std::filesystem::is_directory(built.parent_path(), error) && ++refusals >= kFolderRefusals)
                return FALSE;
            walkAgain = true;
            break;
        }
        if (!walkAgain)
            return TRUE;
        // A pause, longer each time, before walking again: two runners in step would
        // otherwise keep removing the shared folder between each other's two steps.
        std::this_thread::sleep_for(std::chrono::microseconds(100 * (walk + 1)));
    }
    return FALSE;
}

void RemoveFolderTree(LPCTSTR lpszPath)
{
    const std::filesystem::path path(lpszPath ? lpszPath : "");
    if (!path.is_absolute() || path == path.root_path())
        return;
    std::error_code error;
    std::filesystem::remove_all(path, error);
}

BOOL PreparePrintDriverFolder() { return CreateFolderPath(PrintDriverFolder()); }

BOOL PrepareEmailFolder() { return CreateFolderPath(EmailFolder()); }
