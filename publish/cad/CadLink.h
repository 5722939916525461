// CCadLink: the distribution run's link to the CAD drawing program over automation, AutoCAD or
// Planmoor Plus as the machine's "OEM Flag" chooses: it attaches to the running program or
// starts it, prints a store's drawing framed by the distribution's header and footer texts,
// and closes what it opened. It keeps the program's default printer entry as it found it.
#pragma once

#include "afx.h"

#include <memory>

class CBatchData;
class COleDispatchDriver;

// The registry key and value that choose the CAD program (HKEY_LOCAL_MACHINE).
extern const char* const kCadProductKey;
extern const char* const kCadOemFlagValue;

class CCadLink {
public:
    // Reads the flag, makes the chosen program's drivers and keeps the default printer entry.
    CCadLink();
    // Deletes the drivers and writes the kept default printer entry back when it changed.
    ~CCadLink();
    CCadLink(const CCadLink&) = delete;
    CCadLink& operator=(const CCadLink&) = delete;

    // The machine's choice: Planmoor Plus when the "OEM Flag" under the product's key is a
    // REG_DWORD of 4 bytes that is not 0, AutoCAD in every other case. The CAD launch and the
    // layout's store drawings take the program from it too.
    static BOOL PlanmoorChosen();

    // Attaches to the running program, else starts it; IsConnected tells which worked.
    void Connect();
    BOOL IsConnected() const { return m_bStarted || m_bAttached; }
    // Lets go of the program: the drawing it printed is closed in a program it attached to;
    // a program it started is told to end.
    void Close();
    // False only when another process holds the file; a missing file is free.
    static BOOL IsFileFree(LPCTSTR lpszPath);
    // Prints the drawing on the printer through the program (1; nothing when not connected),
    // 0 when the drawing is not open in the program and another process holds its file.
    int PrintDrawing(LPCTSTR lpszPath, LPCTSTR lpszPrinter);

    // The entry whose header and footer texts frame the drawing (the caller's; null: none).
    void SetBatchData(const CBatchData* pEntry) { m_pBatchData = pEntry; }
    // The text height and whether the plot ran, of the last PrintDrawing.
    double GetTextHeight() const { return m_dTextHeight; }
    BOOL GetPlotted() const { return m_bPlotted; }
    // Whether the link drives Planmoor Plus.
    BOOL IsPlanmoor() const { return m_bPlanmoor != 0; }

private:
    struct Ids;
    const Ids& ProgramIds() const;
    // Writes the kept default printer entry back when it changed (letter case aside).
    void RestoreDefaultPrinter();
    // Walks the documents for the path; the index of the match or -1, m_pDocument left on the
    // last document visited.
    long FindDrawing(LPCTSTR lpszPath);
    void Refresh();
    // The corner of the drawing's extents a drawing variable ("EXTMIN", "EXTMAX") holds.
    void ReadCorner(LPCTSTR lpszVariable, double& x, double& y);
    // Adds a text into the driver; the application is refreshed after it.
    void AddText(COleDispatchDriver& text, const CString& value, double x, double y, double height);
    void DeleteText(COleDispatchDriver& text);

    int m_bStarted = 0;
    int m_bAttached = 0;
    CString m_strSavedPrinter;
    unsigned int m_bPlanmoor = 0;
    int m_nLayoutSetting = 0;
    CString m_strDrawing;
    // The chosen program's drivers: application, document collection, document, plot object,
    // page setup, entity container and the four texts.
    std::unique_ptr<COleDispatchDriver> m_pApp;
    std::unique_ptr<COleDispatchDriver> m_pDocuments;
    std::unique_ptr<COleDispatchDriver> m_pDocument;
    std::unique_ptr<COleDispatchDriver> m_pPlot;
    std::unique_ptr<COleDispatchDriver> m_pPageSetup;
    std::unique_ptr<COleDispatchDriver> m_pEntities;
    std::unique_ptr<COleDispatchDriver> m_pTexts[4];

    const CBatchData* m_pBatchData = nullptr;
    double m_dTextHeight = 0;
    BOOL m_bPlotted = FALSE;
};
