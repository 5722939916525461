/*
 * Builds, reads and updates the global memory blocks that describe a printer and its settings, and
 * makes a printer DC from such a pair. Blocks are locked only while a function works on them,
 * except in LockDevMode, which hands the lock to its caller. Sizes and offsets are checked on
 * reading, because a block may come from elsewhere. The paper table ties Windows paper codes to Qt
 * sizes for both the starting settings and the measurements in millimetres.
 */
#include "print/PrinterSettings.h"

#include "gdi/DC.h"
#include "print/Printers.h"
#include "win32/GlobalMemory.h"

#include <QLocale>
#include <QPageSize>
#include <QPrinterInfo>

#include <algorithm>
#include <cstring>

namespace afx::print {

namespace {

struct PaperEntry {
    short code;
    QPageSize::PageSizeId id;
};

// Searched in both directions, by code and by Qt size. pageSizeOf in PrinterDC.cpp lists the same
// pairs, and a paper added to only one of them would be measured and printed differently.
const PaperEntry kPapers[] = {
    {DMPAPER_LETTER, QPageSize::Letter}, {DMPAPER_LEGAL, QPageSize::Legal},   {DMPAPER_TABLOID, QPageSize::Tabloid},
    {DMPAPER_LEDGER, QPageSize::Ledger}, {DMPAPER_EXECUTIVE, QPageSize::Executive}, {DMPAPER_A3, QPageSize::A3},
    {DMPAPER_A4, QPageSize::A4},         {DMPAPER_A5, QPageSize::A5},         {DMPAPER_B4, QPageSize::B4},
    {DMPAPER_B5, QPageSize::B5},
};

// Takes the queue's default paper when the system knows the printer and its size is valid; the PDF
// and image printers, which are not queues, normally fall through to the locale's paper.
QPageSize::PageSizeId defaultPaper(const std::string& device)
{
    QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(device));
    if (!info.isNull() && info.defaultPageSize().isValid())
        return info.defaultPageSize().id();
    return QLocale::system().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter : QPageSize::A4;
}

}  // namespace

int DefaultPaperId(const std::string& device) { return defaultPaper(device); }

short PaperCode(int qtPageSizeId)
{
    for (const PaperEntry& e : kPapers)
        if (e.id == qtPageSizeId)
            return e.code;
    return DMPAPER_USER;
}

// Starts from A4, which stays the answer for a code not in the table. An explicit length and width
// come first: width 2159 gives 215.9 mm. Orientation is ignored.
void PaperSizeMM(const DEVMODE& dm, double* width, double* height)
{
    QSizeF size = QPageSize(QPageSize::A4).size(QPageSize::Millimeter);
    if ((dm.dmFields & (DM_PAPERLENGTH | DM_PAPERWIDTH)) == (DM_PAPERLENGTH | DM_PAPERWIDTH) && dm.dmPaperLength > 0 &&
        dm.dmPaperWidth > 0) {
        size = QSizeF(dm.dmPaperWidth / 10.0, dm.dmPaperLength / 10.0);
    } else {
        for (const PaperEntry& e : kPapers)
            if (e.code == dm.dmPaperSize)
                size = QPageSize(e.id).size(QPageSize::Millimeter);
    }
    *width = size.width();
    *height = size.height();
}

// Packs the header and three zero-terminated strings into one block owned by the caller. For
// "PDF", "Print to PDF" and "FILE:" that is 8 + 3 + 12 + 5 + 3 = 31 bytes, with the strings at 8,
// 12 and 25.
HGLOBAL MakeDevNames(const DeviceNames& names)
{
    const size_t header = sizeof(DEVNAMES);
    const size_t bytes = header + names.driver.size() + names.device.size() + names.port.size() + 3;
    HGLOBAL block = GlobalAlloc(GHND, bytes);
    auto* p = static_cast<char*>(GlobalLock(block));
    if (!p)
        return nullptr;
    auto* dn = reinterpret_cast<DEVNAMES*>(p);
    size_t at = header;
    // Returns where the string begins and moves past its terminating zero. Offsets are WORDs, so
    // the whole block has to stay below 64 KB.
    auto put = [&](const std::string& text) {
        std::memcpy(p + at, text.c_str(), text.size() + 1);
        WORD offset = WORD(at);
        at += text.size() + 1;
        return offset;
    };
    dn->wDriverOffset = put(names.driver);
    dn->wDeviceOffset = put(names.device);
    dn->wOutputOffset = put(names.port);
    dn->wDefault = names.isDefault ? DN_DEFAULTPRN : 0;
    GlobalUnlock(block);
    return block;
}

// Returns false for a block that cannot be locked, is smaller than the header or has an offset
// outside it. The names may then be partly filled, which is why NamesOf returns fresh ones.
bool ReadDevNames(HGLOBAL hDevNames, DeviceNames* names)
{
    const size_t size = GlobalSize(hDevNames);
    auto* p = static_cast<const char*>(GlobalLock(hDevNames));
    if (!p)
        return false;
    bool ok = size >= sizeof(DEVNAMES);
    // The string is cut at the block's end if no zero comes before it; an offset at or past the
    // end clears ok.
    auto text = [&](WORD offset) {
        if (offset >= size)
            return (ok = false), std::string();
        return std::string(p + offset, strnlen(p + offset, size - offset));
    };
    if (ok) {
        const auto* dn = reinterpret_cast<const DEVNAMES*>(p);
        names->driver = text(dn->wDriverOffset);
        names->device = text(dn->wDeviceOffset);
        names->port = text(dn->wOutputOffset);
        names->isDefault = (dn->wDefault & DN_DEFAULTPRN) != 0;
    }
    GlobalUnlock(hDevNames);
    return ok;
}

DeviceNames NamesOf(HGLOBAL hDevNames)
{
    DeviceNames names;
    if (!ReadDevNames(hDevNames, &names))
        return DeviceNames();
    return names;
}

// A non-null result leaves the block locked, and the caller must call GlobalUnlock when done with
// it.
DEVMODE* LockDevMode(HGLOBAL hDevMode)
{
    if (!hDevMode || GlobalSize(hDevMode) < sizeof(DEVMODE))
        return nullptr;
    return static_cast<DEVMODE*>(GlobalLock(hDevMode));
}

HGLOBAL MakeDevMode(const std::string& device)
{
    HGLOBAL block = GlobalAlloc(GHND, sizeof(DEVMODE));
    auto* dm = static_cast<DEVMODE*>(GlobalLock(block));
    if (!dm)
        return nullptr;
    // GHND zeroes the block, so copying at most 31 characters leaves the name terminated; a longer
    // device name is cut.
    std::strncpy(reinterpret_cast<char*>(dm->dmDeviceName), device.c_str(), CCHDEVICENAME - 1);
    dm->dmSize = sizeof(DEVMODE);
    // Only members named here count when the block is read back, so a setting added below needs
    // its bit here too.
    dm->dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES | DM_COLLATE | DM_COLOR | DM_DUPLEX | DM_PRINTQUALITY |
                   DM_YRESOLUTION | DM_SCALE;
    dm->dmOrientation = DMORIENT_PORTRAIT;
    dm->dmPaperSize = PaperCode(defaultPaper(device));
    dm->dmScale = 100;
    dm->dmCopies = 1;
    dm->dmCollate = 0;
    dm->dmColor = DMCOLOR_COLOR;
    dm->dmDuplex = DMDUP_SIMPLEX;
    dm->dmPrintQuality = 600;
    dm->dmYResolution = 600;
    GlobalUnlock(block);
    return block;
}

// Copies the settings out and unlocks, so the caller holds no lock; devMode is untouched on
// failure.
bool ReadDevMode(HGLOBAL hDevMode, DEVMODE* devMode)
{
    if (GlobalSize(hDevMode) < sizeof(DEVMODE))
        return false;
    const void* p = GlobalLock(hDevMode);
    if (!p)
        return false;
    std::memcpy(devMode, p, sizeof(DEVMODE));
    GlobalUnlock(hDevMode);
    return true;
}

// A block too small for a DEVMODE is left as it is, without an error.
void WriteDevMode(HGLOBAL hDevMode, const DEVMODE& devMode)
{
    if (GlobalSize(hDevMode) < sizeof(DEVMODE))
        return;
    if (void* p = GlobalLock(hDevMode)) {
        std::memcpy(p, &devMode, sizeof(DEVMODE));
        GlobalUnlock(hDevMode);
    }
}

// The names are required, the settings optional: without a usable DEVMODE the DC starts with the
// printer's defaults.
HDC CreatePrinterDC(HGLOBAL hDevNames, HGLOBAL hDevMode)
{
    DeviceNames names;
    if (!ReadDevNames(hDevNames, &names))
        return nullptr;
    DEVMODE dm;
    const bool haveMode = ReadDevMode(hDevMode, &dm);
    CDC dc;
    if (!dc.CreateDC(names.driver.c_str(), names.device.c_str(), names.port.c_str(), haveMode ? &dm : nullptr))
        return nullptr;
    // Detaching gives the DC to the caller; otherwise the local CDC would still own it when it
    // goes out of scope.
    return dc.Detach();
}

// Clears the caller's handle as well, so a second call on it does nothing.
void FreeBlock(HGLOBAL& block)
{
    if (block)
        GlobalFree(block);
    block = nullptr;
}

}  // namespace afx::print
