// What lets file, e-mail and web distributions print unattended through a capture printer:
// the destination reader, the installed printers, and the work folders where the capture
// printer writes its page files and the e-mail documents stay.
#pragma once

#include "afx.h"

class CDatabase;
class CDestinationSet;

// The capture printers: the PDF printer writes each document as a PDF file; no document
// image writer (MDI) is installed on this system, so its names find no printer.
extern const char* const kPdfPrinterName;
extern const char* const kPdfDriverName;
extern const char* const kMdiPrinterName;
extern const char* const kMdiDriverName;
// The stem of the page files ("file3.pdf").
extern const char* const kPageFileStem;

// The work folders: below the Windows folder, "_printdriver_" and "_email_". The print driver
// folder is the runner's own below "_printdriver_", so that runners on one machine keep each
// other's page files.
CString PrintDriverFolder();
CString PrintDriverFolderOf(const CString& runnerId);
CString EmailFolder();

// One run's reader of a destination set's rows, in ascending destination type.
class CDestinationCursor {
public:
    explicit CDestinationCursor(CDatabase* pDatabase);
    ~CDestinationCursor();
    CDestinationCursor(const CDestinationCursor&) = delete;
    CDestinationCursor& operator=(const CDestinationCursor&) = delete;

    // Reads the set's first destination; what Read returns.
    BOOL Open(long lDestinationSetId);
    // FALSE at the end, else moves on and reads.
    BOOL MoveNext();
    // Takes the current row's values: FALSE at the end or for an unknown type.
    BOOL Read();
    // Type -1 and every text empty.
    void Clear();

    int m_nType = -1;
    CString m_strFileType;
    CString m_strFolder;      // the folder (files, web) or the recipient (e-mail): param1
    CString m_strParam2;
    CString m_strDriverName;
    CString m_strPrinterName;
    CString m_strMailAddress;
    CString m_strMailText;

private:
    CDestinationSet* m_pSet;
    BOOL m_bOpen = FALSE;
};

// Appends the names and driver names of every printer; FALSE, after saying so, when there
// is none.
BOOL ListPrinters(CStringArray& names, CStringArray& drivers);
// Whether the capture printer of the file type ("PDF", "MDI"), or else the printer of that
// name with the file type as driver name, is installed (names and drivers compared exactly).
BOOL IsPrinterInstalled(LPCTSTR lpszFileType, LPCTSTR lpszPrinterName);

// Creates the folders of an absolute path one by one; FALSE for a relative path, a path that
// climbs ("..") or a component that cannot be made.
BOOL CreateFolderPath(LPCTSTR lpszPath);
// Removes the folder and everything in it (links are removed, not followed).
void RemoveFolderTree(LPCTSTR lpszPath);
BOOL PreparePrintDriverFolder();
BOOL PrepareEmailFolder();
