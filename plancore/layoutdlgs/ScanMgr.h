// CScanMgr: the barcode scanning manager of a layout view. While scanning it keeps the
// request of the product being added, the last product placed and the insertion point the
// next product goes to; the item editor in scan mode reports to it what it applied and the
// codes typed into it.
#pragma once

#include "afx.h"

class CCubeCell;
class CRequest;
class CWnd;

class CScanMgr {
public:
    // The layout view the scanning serves (none for a scanning manager alone).
    explicit CScanMgr(CWnd* pLayout = nullptr);
    virtual ~CScanMgr();
    CScanMgr(const CScanMgr&) = delete;
    CScanMgr& operator=(const CScanMgr&) = delete;

    // Starts scanning with the request of the product to add (borrowed).
    void BeginScanMode(CRequest* pRequest);
    // Clears the scan request (bClear 1), ends scanning and tells the layout view, which
    // repaints.
    void TerminateScanMode(int bClear);
    // The product cell of the request's item becomes the last placed product.
    void OnUpdateRequest(const CRequest* pRequest, int item);
    // A code typed or scanned: code type 0 a UPC, 1 a product code. Counted as a scan.
    void OnNewScanCode(const CString& code, int codeType);
    // The insertion point moves past the last placed product (by its width, application
    // field 17) and the request is emptied for the next product, its container kept.
    void UpdateInsertionPointAndRequest();

    BOOL IsScanning() const { return m_bScanning; }
    CRequest* GetRequest() const { return m_pRequest; }
    const CCubeCell* GetLastProduct() const { return m_pLastProduct; }
    const CString& GetLastCode() const { return m_strLastCode; }
    int GetLastCodeType() const { return m_nLastCodeType; }
    int GetScanCount() const { return m_nScans; }
    float GetInsertionX() const { return m_fInsertX; }

private:
    CWnd* m_pLayout = nullptr;
    CRequest* m_pRequest = nullptr;
    BOOL m_bScanning = FALSE;
    const CCubeCell* m_pLastProduct = nullptr;
    CString m_strLastCode;
    int m_nLastCodeType = -1;
    int m_nScans = 0;
    float m_fInsertX = 0.0f;
};
