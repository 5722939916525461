/*
 * Points the PDF converter at the print driver folder for one print and back again, through the
 * registry and the capture printer's own folder setting. FindDistillerVersion must succeed first,
 * because it puts the version digit into the output folder key that PrepareDriverOutput and
 * RestoreDriverOutput open. Those two form a pair: the caller carries the saved index and value
 * number from one to the other, while the capture printer's earlier folder waits in a static
 * variable. RegisterCaptureConverter supplies the printer key the version search looks for.
 */
#include "run/DriverOutput.h"

#include "run/NotificationLog.h"
#include "run/PrintDriver.h"

#include "print/Printers.h"
#include "win32/Errors.h"
#include "win32/Registry.h"

#include <cstring>

namespace {

// Writable arrays, not constants: the x is overwritten in place with the version digit, and the
// pointers handed out by PdfPrinterKey and PdfOutputFolderKey see the change.
char s_printerKey[] = "Software\\Adobe\\Acrobat Distiller\\x.0\\PrinterName";
char s_outputFolderKey[] = "Software\\Adobe\\Acrobat Distiller\\x.0\\AdobePDFOutputFolder";
// Both keys share the same 33 characters before the x, so one index serves both.
constexpr int kVersionIndex = 33;

// The capture printer's folder before a print was redirected; empty when none was set.
std::string s_previousPdfFolder;

void LogRegistryError(CDatabase* pDatabase, long lRequestId)
{
    LogNotification(pDatabase, static_cast<int>(lRequestId), kNotifyError, 10014, "");
}

bool ValueExists(HKEY key, const CString& name)
{
    DWORD type = 0;
    DWORD size = 0;
    // Without a data buffer the call only asks about the value, so its type and length do not
    // matter.
    const LONG result = RegQueryValueEx(key, name, nullptr, &type, nullptr, &size);
    return result == ERROR_SUCCESS || result == ERROR_MORE_DATA;
}

bool ReadDefault(HKEY key, DWORD& value)
{
    // The empty name stands for the key's default value. Callers start from 0, which serves as the
    // selection when no default is stored.
    DWORD type = 0;
    DWORD size = sizeof value;
    return RegQueryValueEx(key, "", nullptr, &type, reinterpret_cast<LPBYTE>(&value), &size) == ERROR_SUCCESS &&
           type == REG_DWORD;
}

bool WriteDefault(HKEY key, DWORD value)
{
    return RegSetValueEx(key, "", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value) == ERROR_SUCCESS;
}

}  // namespace

const char* PdfPrinterKey() { return s_printerKey; }

const char* PdfOutputFolderKey() { return s_outputFolderKey; }

BOOL FindDistillerVersion(CDatabase* pDatabase, long lRequestId)
{
    for (char digit : {'9', '8', '7'}) {
        s_printerKey[kVersionIndex] = digit;
        HKEY key = nullptr;
        if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, s_printerKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
            continue;
        char name[256] = {};
        // Holds back the last byte of the zeroed buffer, so the name stays terminated. A longer
        // value fails the read and the next version is tried.
        DWORD size = sizeof name - 1;
        DWORD type = 0;
        const LONG read = RegQueryValueEx(key, "", nullptr, &type, reinterpret_cast<LPBYTE>(name), &size);
        RegCloseKey(key);
        if (read != ERROR_SUCCESS)
            continue;
        // The value as stored, up to its own length (without its terminating NUL).
        const std::size_t length = strnlen(name, size);
        if (length == std::strlen(kPdfPrinterName) && std::memcmp(name, kPdfPrinterName, length) == 0) {
            // Set only on a match, so the output folder key never takes the digit of a version
            // that belongs to another printer.
            s_outputFolderKey[kVersionIndex] = digit;
            return TRUE;
        }
    }
    LogRegistryError(pDatabase, lRequestId);
    return FALSE;
}

BOOL PrepareDriverOutput(LPCTSTR lpszFileType, CDatabase* pDatabase, long lRequestId, int& nSavedIndex,
                         int& nValueNumber)
{
    if (CString(lpszFileType).CompareNoCase("PDF") != 0)
        return TRUE;
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, s_outputFolderKey, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) {
        DWORD disposition = 0;
        // A key that cannot be opened is created with default 0, so that there is a selection to
        // save and restore.
        if (RegCreateKeyEx(HKEY_CURRENT_USER, s_outputFolderKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                           nullptr, &key, &disposition) != ERROR_SUCCESS ||
            !WriteDefault(key, 0)) {
            if (key)
                RegCloseKey(key);
            LogRegistryError(pDatabase, lRequestId);
            return FALSE;
        }
    }
    CString name;
    do {
        // Counts up from the caller's number past values already there: starting at 0 with 1 and 2
        // taken, it stops at 3, and the caller gets 3 back for the restore.
        ++nValueNumber;
        name.Format("%d", nValueNumber);
    } while (ValueExists(key, name));
    const CString folder = PrintDriverFolder();
    bool written = RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.GetString()),
                                 static_cast<DWORD>(folder.GetLength() + 1)) == ERROR_SUCCESS;
    DWORD selected = 0;
    if (written) {
        ReadDefault(key, selected);
        nSavedIndex = static_cast<int>(selected & 0xFF);
        // Replaces the low byte and keeps the rest: default 0x103 with value number 4 saves index
        // 3 and becomes 0x104.
        selected = (selected & ~0xFFu) | (static_cast<DWORD>(nValueNumber) & 0xFF);
        written = WriteDefault(key, selected);
    }
    RegCloseKey(key);
    if (!written) {
        LogRegistryError(pDatabase, lRequestId);
        return FALSE;
    }
    // The capture printer of this system writes where the converter's selected folder points.
    s_previousPdfFolder = afx::print::PdfOutputFolderSet() ? afx::print::PdfOutputFolder() : std::string();
    afx::print::SetPdfOutputFolder(folder.GetString());
    return TRUE;
}

BOOL RestoreDriverOutput(LPCTSTR lpszFileType, CDatabase* pDatabase, long lRequestId, int nSavedIndex,
                         int nValueNumber)
{
    if (CString(lpszFileType).CompareNoCase("PDF") != 0)
        return TRUE;
    // Done before the registry is opened, so the capture printer gets its folder back even when
    // the key cannot be opened.
    afx::print::SetPdfOutputFolder(s_previousPdfFolder);
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, s_outputFolderKey, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) {
        LogRegistryError(pDatabase, lRequestId);
        return FALSE;
    }
    DWORD selected = 0;
    ReadDefault(key, selected);
    selected = (selected & ~0xFFu) | (static_cast<DWORD>(nSavedIndex) & 0xFF);
    WriteDefault(key, selected);
    CString name;
    name.Format("%d", nValueNumber);
    // Removed only after the default has been moved back, so the selection does not point at a
    // deleted value in between.
    RegDeleteValue(key, name);
    RegCloseKey(key);
    return TRUE;
}

void RegisterCaptureConverter()
{
    // The converter comes with the capture printer: a machine without it has none.
    if (!IsPrinterInstalled("PDF", ""))
        return;
    for (char digit : {'9', '8', '7'}) {
        s_printerKey[kVersionIndex] = digit;
        HKEY key = nullptr;
        // A key of any of the three versions is enough to leave the registry alone, whatever
        // printer name it holds.
        if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, s_printerKey, 0, KEY_READ, &key) == ERROR_SUCCESS) {
            RegCloseKey(key);
            return;
        }
    }
    // The loop has left the digit at 7, so it is set again before the key is created.
    s_printerKey[kVersionIndex] = '9';
    HKEY key = nullptr;
    DWORD disposition = 0;
    if (RegCreateKeyEx(HKEY_LOCAL_MACHINE, s_printerKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                       &key, &disposition) != ERROR_SUCCESS)
        return;
    RegSetValueEx(key, "", 0, REG_SZ, reinterpret_cast<const BYTE*>(kPdfPrinterName),
                  static_cast<DWORD>(std::strlen(kPdfPrinterName) + 1));
    RegCloseKey(key);
}
