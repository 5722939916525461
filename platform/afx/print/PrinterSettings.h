// Printer settings in global memory blocks, as the print dialogs and the application keep
// them: DEVNAMES (driver, device, port) and DEVMODE (paper, orientation, copies ...).
#pragma once

#include "print/PrintTypes.h"

#include <string>

namespace afx::print {

struct DeviceNames {
    std::string driver;
    std::string device;
    std::string port;   // "FILE:", a queue name, or a file the document is written to
    bool isDefault = false;
};

HGLOBAL MakeDevNames(const DeviceNames& names);
bool ReadDevNames(HGLOBAL hDevNames, DeviceNames* names);
// The names of a block (empty ones for a missing or broken block).
DeviceNames NamesOf(HGLOBAL hDevNames);
// The DEVMODE of a block, locked (null for a block too small to hold one).
DEVMODE* LockDevMode(HGLOBAL hDevMode);
// The settings a printer starts with: its default paper, portrait, one copy.
HGLOBAL MakeDevMode(const std::string& device);
// A copy of the DEVMODE of a block (false for a block too small to hold one).
bool ReadDevMode(HGLOBAL hDevMode, DEVMODE* devMode);
void WriteDevMode(HGLOBAL hDevMode, const DEVMODE& devMode);
// A printer DC for the printer and settings of the two blocks, or null.
HDC CreatePrinterDC(HGLOBAL hDevNames, HGLOBAL hDevMode);
// The paper of a DEVMODE in millimetres (portrait), and the DMPAPER code of a Qt page size.
void PaperSizeMM(const DEVMODE& devMode, double* width, double* height);
short PaperCode(int qtPageSizeId);
// The paper a printer starts with (a QPageSize::PageSizeId): the queue's default, else the
// locale's (Letter in the US, A4 elsewhere); the print dialog offers the same.
int DefaultPaperId(const std::string& device);
void FreeBlock(HGLOBAL& block);

}  // namespace afx::print
