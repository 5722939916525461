// What lets a print run unattended when a printer on a file port asks "Print to File": a
// temporary file name for the answer and the watcher thread that gives it; the program's
// default printer, switched for a print and put back; and a listing of files.
#pragma once

#include "afx.h"

// A fresh name in the temporary folder (made by mkstemp, its file removed at once), kept as
// the answer the watcher gives; the name.
CString MakeTempFileName();
// Removes the answer's file, if a print wrote it.
void DeleteTempFile();
// Forgets the answer after the watcher stopped, removing its file.
void FreeTempFileName();
const CString& TempFileName();

// The watcher: every 500 ms, while armed, it looks for this process's "Print to File" window
// (a dialog with an empty edit box and an OK button), types the answer into the edit box,
// clicks OK and disarms. Started before a run's first print and stopped after its last.
void StartPrintToFileWatcher();
void StopPrintToFileWatcher();
// Lets the watcher answer one prompt (before each printed view).
void ArmPrintToFileWatcher();
bool IsPrintToFileWatcherArmed();
// The thread's function.
void PrintToFileWatcher();

// The "device" entry of the "windows" section of the program's profile ("default" when none).
CString GetDefaultPrinter();
// Writes that entry.
void SetDefaultPrinterEntry(LPCTSTR lpszEntry);
// Makes the printer the default: "<name>,winspool,<port>" unless the entry already names it
// (letter case aside). FALSE when there is no such printer or its name is too long.
BOOL SetDefaultPrinter(LPCTSTR lpszPrinterName);

// Appends the name of each file the pattern matches ('*' and '?' in its last part); when none
// does, says "No files in current directory!" on the standard output.
void ListFiles(LPCTSTR lpszPattern, CStringArray& names);

// Keeps the program's default printer for a scope: whatever a print switches it to, the entry
// is back when the scope ends.
class CDefaultPrinterKeeper {
public:
    CDefaultPrinterKeeper();
    ~CDefaultPrinterKeeper();
    CDefaultPrinterKeeper(const CDefaultPrinterKeeper&) = delete;
    CDefaultPrinterKeeper& operator=(const CDefaultPrinterKeeper&) = delete;

private:
    CString m_strEntry;  // empty: the profile had no entry
};

// The watcher for a run: the answer made and the watcher started; stopped and the answer
// freed when the run ends, on every path. A run inside a run (a batch runner's request) shares
// the outer run's watcher.
class CPrintToFileWatch {
public:
    CPrintToFileWatch()
    {
        if (s_nDepth++ == 0) {
            MakeTempFileName();
            StartPrintToFileWatcher();
        }
    }
    ~CPrintToFileWatch()
    {
        if (--s_nDepth == 0) {
            StopPrintToFileWatcher();
            FreeTempFileName();
        }
    }
    CPrintToFileWatch(const CPrintToFileWatch&) = delete;
    CPrintToFileWatch& operator=(const CPrintToFileWatch&) = delete;

private:
    static inline int s_nDepth = 0;
};
