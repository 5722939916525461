// CScanMgr: fills a layout with products by scanning their barcodes on a serial reader. The
// layout's scanning tool makes one manager per layout (a hidden child window of the view);
// its click fixes the container and the first insertion point. A reader thread collects the
// characters of the port and posts each piece of text to the window, so that every code is
// looked up and placed on the user-interface thread: a new code adds the product found at the
// insertion point, which then moves on by its width; the same code again adds a facing to the
// product just placed. Codes typed into the manager's "Add Product" item editor are taken as
// scanned.
#pragma once

#include "afxwin.h"

#include "LayoutDialogs.h"
#include "layoutdlgs/ScanSettings.h"

#include <atomic>
#include <map>
#include <memory>
#include <thread>

class CCubeCell;
class CFilterExp;
class CIEFrameWnd;
class CItemEditor;
class CLayout;
class CProductList;
class CRequest;
class CViewCfg;

// Which field a code is looked up in (SCAN_BARCODE_TYPES): 0 the UPC (application field
// 438), 1 the order code (437).
enum SCAN_BARCODE_TYPES : int { SCAN_UPC = 0, SCAN_ORDER_CODE = 1 };

class CScanMgr : public CWnd, public CLayoutScanner {
public:
    // A copy of the settings (the application's when null) for the layout (may be null).
    CScanMgr(const CScanSettings* pSettings, CLayout* pLayout);
    // Closes the port (the reader joined first); warns when characters came without a
    // delimiter; destroys the item editor's window.
    ~CScanMgr() override;
    CScanMgr(const CScanMgr&) = delete;
    CScanMgr& operator=(const CScanMgr&) = delete;

    // CLayoutScanner.
    void ToggleScanMode(const CCubeCell* pContainer, float x, float y, float z) override;
    void SetInsertionPoint(float x, float y, float z) override;
    void ClearChanges(int bAsk) override;
    void TerminateScanMode(int bResetPalette) override;
    CWnd* GetWindow() override { return this; }

    // Opens the setting's port (string 4011 when it cannot be) and starts the reader.
    void OpenPort();
    // Stops and joins the reader, then closes the port.
    void ClosePort();
    // WM_COMMNOTIFY from the reader: its text is added to the pending code; a delimiter
    // (tab, line feed or carriage return) ends the code, which is processed. The next reader
    // starts. 0.
    LRESULT OnCommNotify(WPARAM wParam, LPARAM lParam);
    // A code typed into the item editor, processed as if scanned with the barcode type.
    void OnNewScanCode(const CString& code, int barcodeType);
    // One code through ProcessScanCode; a database error is reported in a box and ends only
    // that code, so that scanning goes on.
    int ProcessOneCode(const CString& code);
    // Adjusts, looks up and places the code, or adds a facing when it repeats the last one.
    // 1 when processed; 0 for an empty code or a new product record not made.
    int ProcessScanCode(CString code, CString& productText, int& facings);
    // The item editor applies the pending product.
    void AddCurrentProduct();
    // The container's level name and its name (application field 29).
    void GetContainerText(CString& text) const;
    void GetContainerName(CString& name) const;
    // The document's update of an applied request: the product of the current item becomes
    // the last placed product.
    void OnUpdateRequest(const CRequest* pRequest, int item);
    // After an apply: the insertion point moves past the product just placed and the request
    // holds a change item of it (for a repeated code).
    void UpdateInsertionPointAndRequest();

    // The code as the settings want it: a compressed UPC expanded, then the part from the
    // start digit of the code length.
    void AdjustScanCode(CString& code) const;
    // A compressed (UPC-E) code of six or seven characters to its twelve-digit form; 0 for a
    // code shorter than six characters, left as it is.
    static int ExpandUPC(CString& code);

    // What the manager holds (for the item editor and the tests).
    BOOL IsScanModeOn() const { return m_hPort != nullptr; }
    BOOL IsReaderRunning() const { return m_reader.thread.joinable(); }
    BOOL HasUnprocessedActivity() const { return m_bUnprocessedActivity.load(); }
    CRequest* GetRequest() const { return m_pScanRequest; }
    const CCubeCell* GetContainer() const { return m_pContainer; }
    const CCubeCell* GetLastProduct() const { return m_pLastProduct; }
    const CString& GetLastCode() const { return m_strLastCode; }
    const CString& GetPendingCode() const { return m_strPendingCode; }
    const CString& GetProductText() const { return m_strProductText; }
    int GetFacingsCount() const { return m_nFacings; }
    // The codes processed since the manager was made.
    int GetProcessedCount() const { return m_nProcessed; }
    float GetInsertX() const { return m_fInsertX; }
    float GetInsertY() const { return m_fInsertY; }
    float GetInsertZ() const { return m_fInsertZ; }
    const CScanSettings& GetSettings() const { return m_Settings; }
    CItemEditor* GetItemEditor() const { return m_pItemEditor; }
    CIEFrameWnd* GetItemEditorFrame() const { return m_pItemEditorFrame; }

protected:
    DECLARE_MESSAGE_MAP()

private:
    void PrepareProductListForLookup(const CString& code);
    // The product the lookup found (the user's pick among several), and its name; null
    // when none.
    void FindProductInfo(const CCubeCell*& pProduct, CString& text);
    // The merchandise methods' texts by code (the lookup of field 926).
    static std::map<long, CString> MethodTexts();
    // A new product record of the last code through the add dialog; 1 when it was added.
    int AddNewProduct();
    // The scan request for the product: an add item at the insertion point with the facings
    // (bAdd), or a change item.
    void SetupNewRequest(const CCubeCell* pProduct, int facings, int bAdd);
    // The block width (field 17) of the facings of the product last looked up.
    void SetBlockWidth(CRequest& request, int item, int facings) const;
    CItemEditor* CreateItemEditor();
    void ShowItemEditor(int bShow);
    // Starts a reader on the open port.
    void StartReader();
    // Waits for the reader to end (it sees the stop flag within its read time-out).
    void JoinReader();
    void DeleteLookup();
    // The attach choice of the layout being edited (2 pegboard).
    static int CurrentAttachType();

    // The reader's state: the thread, the text it collects and whether it has posted it.
    struct Reader {
        std::thread thread;
        std::atomic<bool> stop{false};
        std::atomic<bool> delivered{false};
        char buffer[64] = {};
        int count = 0;
    };
    // The reader thread: reads the port a character at a time until a delimiter, 64
    // characters or the stop flag, then posts WM_COMMNOTIFY. A barcode is printable: other
    // bytes (NUL, control bytes, the bytes of non-ASCII text) are dropped as they come.
    static void ReadPort(HWND hWnd, HANDLE hPort, Reader* pReader, std::atomic<bool>* pActivity);

    CLayout* m_pLayout = nullptr;
    CIEFrameWnd* m_pItemEditorFrame = nullptr;
    CItemEditor* m_pItemEditor = nullptr;
    CProductList* m_pProductList = nullptr;
    CViewCfg* m_pViewCfg = nullptr;
    CFilterExp* m_pLookupFilter = nullptr;
    const CCubeCell* m_pContainer = nullptr;
    const CCubeCell* m_pLastProduct = nullptr;
    CRequest* m_pScanRequest = nullptr;
    CScanSettings m_Settings;
    int m_nItemIndex = -1;
    HANDLE m_hPort = nullptr;
    CString m_strPendingCode;
    // The line being received grew longer than a barcode: the rest of it up to its delimiter
    // is dropped.
    bool m_bOverlongLine = false;
    CString m_strLastCode;
    CString m_strProductText;
    int m_nFacings = 0;
    int m_nProcessed = 0;
    float m_fInsertX = 0.0f;
    float m_fInsertY = 0.0f;
    float m_fInsertZ = 0.0f;
    // The size of one facing of the product last looked up (its master's width, height and
    // depth); 0 when it has none.
    float m_fUnitWidth = 0.0f;
    float m_fUnitHeight = 0.0f;
    float m_fUnitDepth = 0.0f;
    BOOL m_bFirstProduct = TRUE;
    // Characters were received that no delimiter has ended yet.
    std::atomic<bool> m_bUnprocessedActivity{false};
    Reader m_reader;
};
