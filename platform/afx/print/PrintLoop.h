// The print loop shared by views and by dialogs that print: the printer taken for a job, then
// the job's document printed page by page through the printing object's steps.
#pragma once

#include "core/Types.h"

class CDC;
class CPrintInfo;

// The steps a print job calls on what it prints, in the order of the loop.
class CPrintLoopSteps {
public:
    virtual ~CPrintLoopSteps() = default;
    virtual void BeginPrinting(CDC* pDC, CPrintInfo* pInfo) = 0;
    // Before each page (twice: once to learn whether printing goes on, once on the page).
    virtual void PrepareDC(CDC* pDC, CPrintInfo* pInfo) = 0;
    virtual void Print(CDC* pDC, CPrintInfo* pInfo) = 0;
    virtual void EndPrinting(CDC* pDC, CPrintInfo* pInfo) = 0;
};

// The steps of a printing object with the framework's names (OnBeginPrinting, OnPrepareDC,
// OnPrint, OnEndPrinting): views and dialogs that print.
template <class TPrinting>
class CPrintLoopStepsOf : public CPrintLoopSteps {
public:
    explicit CPrintLoopStepsOf(TPrinting* pPrinting) : m_pPrinting(pPrinting) {}
    void BeginPrinting(CDC* pDC, CPrintInfo* pInfo) override { m_pPrinting->OnBeginPrinting(pDC, pInfo); }
    void PrepareDC(CDC* pDC, CPrintInfo* pInfo) override { m_pPrinting->OnPrepareDC(pDC, pInfo); }
    void Print(CDC* pDC, CPrintInfo* pInfo) override { m_pPrinting->OnPrint(pDC, pInfo); }
    void EndPrinting(CDC* pDC, CPrintInfo* pInfo) override { m_pPrinting->OnEndPrinting(pDC, pInfo); }

private:
    TPrinting* m_pPrinting;
};

// Takes the printer for the job (the print dialog, or the printer defaults when previewing or
// printing directly) and makes its DC; FALSE when the user cancels or no DC can be made.
BOOL AfxDoPreparePrinting(CPrintInfo* pInfo);

// Prints the prepared job as the document lpszDocName: the pages from the job's first to its
// last, or until PrepareDC stops it. A document that cannot start is reported in a message box.
void AfxRunPrintLoop(CPrintLoopSteps& steps, CPrintInfo& info, LPCTSTR lpszDocName);

// A job that does not know its last page prints the first one only (the default PrepareDC).
void AfxDefaultPrepareDC(CPrintInfo* pInfo);
