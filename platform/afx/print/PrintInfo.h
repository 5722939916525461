// CPrintInfo: one print or preview job of a view: its print dialog (and printer DC), the
// pages, the page being printed and its drawing rectangle.
#pragma once

#include "core/Geometry.h"
#include "core/String.h"

class CPrintDialog;

class CPrintInfo {
public:
    CPrintInfo();
    ~CPrintInfo();
    CPrintInfo(const CPrintInfo&) = delete;
    CPrintInfo& operator=(const CPrintInfo&) = delete;

    CPrintDialog* m_pPD;              // owned; its printer DC is deleted with the job
    BOOL m_bDocObject = FALSE;
    BOOL m_bPreview = FALSE;          // a print preview rather than a printout
    BOOL m_bDirect = FALSE;           // printed without the print dialog
    BOOL m_bContinuePrinting = TRUE;  // OnPrepareDC clears it to end the job before this page
    UINT m_nCurPage = 1;
    UINT m_nNumPreviewPages = 0;      // pages the preview shows at once (1 or 2; 0: the app's)
    CString m_strPageDesc;            // "Page %u\nPages %u-%u\n"
    LPVOID m_lpUserData = nullptr;
    CRect m_rectDraw;                 // the page's printable area in logical units
    int m_nJobNumber = -1;
    UINT m_nOffsetPage = 0;

    void SetMinPage(UINT nMinPage);
    void SetMaxPage(UINT nMaxPage);
    UINT GetMinPage() const;
    UINT GetMaxPage() const;
    UINT GetOffsetPage() const { return m_nOffsetPage; }
    // The pages to print: the dialog's range, or every page.
    UINT GetFromPage() const;
    UINT GetToPage() const;
};
