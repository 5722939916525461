// The PDF converter's output folder, redirected in the registry to the print driver folder
// for the time of one store's print to one destination, and put back afterwards. The
// converter keeps its folders as numbered values of its output folder key; the low byte of
// the key's default value selects the one it writes to.
#pragma once

#include "afx.h"

class CDatabase;

// The converter's keys; the version digit (the 34th character) is set by FindDistillerVersion.
const char* PdfPrinterKey();
const char* PdfOutputFolderKey();

// Finds the converter's version (9, then 8, then 7) whose printer name (HKEY_LOCAL_MACHINE)
// is the PDF printer's, and aims the output folder key at it. FALSE, logged as 10014, when
// none is.
BOOL FindDistillerVersion(CDatabase* pDatabase, long lRequestId);
// File type "PDF": writes the print driver folder as the next free numbered value from
// nValueNumber + 1 on, selects it, and hands back the index selected before. Other types
// change nothing. FALSE, logged as 10014, when the registry cannot be written.
BOOL PrepareDriverOutput(LPCTSTR lpszFileType, CDatabase* pDatabase, long lRequestId, int& nSavedIndex,
                         int& nValueNumber);
// Selects the saved index again and removes the numbered value.
BOOL RestoreDriverOutput(LPCTSTR lpszFileType, CDatabase* pDatabase, long lRequestId, int nSavedIndex,
                         int nValueNumber);

// The capture printer of this system stands in for the converter: on a machine where no
// converter version is installed (no printer key of version 9, 8 or 7), it is registered as
// version 9 with the PDF printer's name. Nothing when the machine's registry is read-only or
// the machine has no PDF printer.
void RegisterCaptureConverter();
