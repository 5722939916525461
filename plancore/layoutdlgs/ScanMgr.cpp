/*
 * Turns characters from a serial barcode scanner into product positions in a layout. A reader
 * thread gathers one batch of characters and posts a message; the window thread joins batches into
 * a line, looks the code up, fills a request and has the item editor apply it. The request, its
 * item index, the last code and the facing count outlive each code, so a repeated scan widens the
 * same block instead of starting another. ToggleScanMode starts and ends a session, and the reader
 * has to be joined before its port is closed or its shared state is reused.
 */
#include "layoutdlgs/ScanMgr.h"

#include "layoutdlgs/ScanSelectProductDlg.h"
#include "managers/IEAddDlg.h"
#include "managers/IEGridWnd.h"
#include "managers/ItemEditor.h"
#include "shell/GlobalDoc.h"
#include "shell/RivletApp.h"

#include "Layout.h"

#include "AppOptions.h"
#include "CellCursor.h"
#include "CubeCell.h"
#include "EntityBits.h"
#include "FieldIdConv.h"
#include "FilterExp.h"
#include "Hierarchy.h"
#include "MapField.h"
#include "PObject.h"
#include "Preference.h"
#include "ProductList.h"
#include "Request.h"
#include "SQLOperator.h"
#include "SqlLiteral.h"
#include "ViewCfg.h"

#include "afxdb.h"
#include "win32/Comm.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <map>
#include <vector>

namespace {

constexpr UINT kPortNotOpened = 4011;      // "Unable to open COM port:\n %1"
constexpr UINT kApplyRecentChanges = 155;  // "Do you wish to apply recent changes?"
// Size of one batch, not of a code: a longer line arrives in several batches, which OnCommNotify
// joins in m_strPendingCode.
constexpr int kReceiveBuffer = 64;
// The longest line taken as a code; a longer one is no barcode and is dropped whole.
constexpr int kMaxCodeLength = 128;
// Milliseconds a read waits on a silent port. It also bounds how long JoinReader waits there,
// since the stop flag is tested between reads.
constexpr DWORD kReadTimeout = 1000;
constexpr DWORD kMerchEntity = 0x800000;
// Doubles as a marker: ProcessScanCode sets it before the lookup, and finding it unchanged
// afterwards means that no row matched.
const char* const kUnknownProduct = "UNKNOWN PRODUCT";
const char* const kUndelimitedWarning =
    "Warning. Scanner activity detected but not processed.\r\nPossible cause: no delimiter suffix defined by "
    "scanner.\r\nConsult your scanner documentation.";

WORD ScanField(int app, DWORD entity = 0, HL_TYPE level = HL_PRODUCT)
{
    return CFieldIdConv::AppField2MapField(static_cast<WORD>(app), level, entity);
}

CRivletApp* ScanApp() { return dynamic_cast<CRivletApp*>(AfxGetApp()); }

CCubeDoc* ScanDocument()
{
    CRivletApp* pApp = ScanApp();
    return pApp ? pApp->GetGlobalDocument() : nullptr;
}

void SetFloat(CRequest& request, int item, int app, float number)
{
    CDV value(DV_FLOAT);
    value.SetNum(number);
    request.SetNewValue(item, ScanField(app, ENTITY_LOCATION), &value);
}

// A size of the product's master row (its field of entity 1): the lookup's cells are master
// cells, whose plain field 17 would name the position's block width.
float MasterSize(const CCubeCell& product, int app)
{
    // Zero stands for a size that is missing or not numeric; the placing code then leaves the
    // corresponding field of the position unset.
    CDV value;
    double number = 0;
    if (!product.GetValue(ScanField(app, ENTITY_MASTER), &value) || !value.GetNum(&number))
        return 0.0f;
    return static_cast<float>(number);
}

void SetLong(CRequest& request, int item, int app, long number)
{
    CDV value(DV_LONG);
    value.SetNum(number);
    request.SetNewValue(item, ScanField(app, ENTITY_LOCATION), &value);
}

}  // namespace

BEGIN_MESSAGE_MAP(CScanMgr, CWnd)
    ON_MESSAGE(WM_COMMNOTIFY, OnCommNotify)
END_MESSAGE_MAP()

CScanMgr::CScanMgr(const CScanSettings* pSettings, CLayout* pLayout) : m_pLayout(pLayout)
{
    // Settings passed here last until scan mode is switched on, when the application's current
    // ones replace them.
    if (pSettings)
        m_Settings = *pSettings;
    else if (CRivletApp* pApp = ScanApp())
        m_Settings = pApp->GetScanSettings();
}

CScanMgr::~CScanMgr()
{
    // Joins the reader first, because that thread writes into members of this object; after this
    // the activity flag can no longer change.
    ClosePort();
    if (m_bUnprocessedActivity.load())
        AfxMessageBox(kUndelimitedWarning, MB_OK);
    // A frame closing by its own close box destroys itself once its owner has let go.
    if (m_pItemEditorFrame && ::IsWindow(m_pItemEditorFrame->GetSafeHwnd()) && !m_pItemEditorFrame->IsClosing())
        m_pItemEditorFrame->DestroyWindow();
    m_pItemEditorFrame = nullptr;
    m_pItemEditor = nullptr;
    DeleteLookup();
    // Deleted after the editor frame is dealt with, as the editor was given this same request to
    // work on.
    delete m_pScanRequest;
    m_pScanRequest = nullptr;
}

void CScanMgr::DeleteLookup()
{
    // The list goes before the configuration and the filter it was set up with. The null pointers
    // make the next lookup build everything anew.
    delete m_pProductList;
    m_pProductList = nullptr;
    delete m_pViewCfg;
    m_pViewCfg = nullptr;
    delete m_pLookupFilter;
    m_pLookupFilter = nullptr;
}

// Switching. --------------------------------------------------------------------------------

void CScanMgr::ToggleScanMode(const CCubeCell* pContainer, float x, float y, float z)
{
    m_pContainer = pContainer;
    m_fInsertX = x;
    m_fInsertY = y;
    m_fInsertZ = z;
    // The handle doubles as the mode flag: null means off, a real handle means on, and
    // INVALID_HANDLE_VALUE means on without a reader.
    if (m_hPort) {
        // The product still in the request is applied while the editor and the request are in
        // place; the port and the lookup objects go afterwards.
        AddCurrentProduct();
        ShowItemEditor(0);
        ClosePort();
        DeleteLookup();
        m_pContainer = nullptr;
        if (CRivletApp* pApp = ScanApp())
            pApp->SetScanModeActive(0);
        CAppOptions::SetMultipleAdd(FALSE);
        return;
    }
    m_bFirstProduct = TRUE;
    // A coordinate of exactly -1 asks for a default. With horizontal placing 0, a container whose
    // field 17 is 47.2 gives a start of 48; with another placing, or with no container, the start
    // is 0.
    if (m_fInsertX == -1.0f)
        m_fInsertX = m_Settings.m_nHorzPlace != 0 ? 0.0f
                     : pContainer                 ? std::ceil(pContainer->GetFloatValue(17))
                                                  : 0.0f;
    // Vertical placing 2 starts at the container's field 18 rounded up; the others start at 0.01.
    if (m_fInsertY == -1.0f)
        m_fInsertY = m_Settings.m_nVertPlace == 2 && pContainer ? std::ceil(pContainer->GetFloatValue(18)) : 0.01f;
    CAppOptions::SetMultipleAdd(TRUE);
    CRivletApp* pApp = ScanApp();
    if (pApp) {
        pApp->SetScanModeActive(1);
        m_Settings = pApp->GetScanSettings();
    }
    delete m_pScanRequest;
    m_pScanRequest = new CRequest(ScanDocument());
    m_pScanRequest->SetRootContainer(m_pContainer);
    // The request takes over the layout's view, but the two sources number views differently: 3 is
    // the front as a projection and the left as a view direction. View directions count only while
    // the view angle is 0, and numbers not listed leave the request's view as it is.
    if (m_pLayout && m_pLayout->UsingTalu()) {
        switch (m_pLayout->GetProjection()) {
        case 2:
        case 3: m_pScanRequest->SetViewFront(); break;
        case 4: m_pScanRequest->SetViewLeft(); break;
        case 5: m_pScanRequest->SetViewRight(); break;
        case 6: m_pScanRequest->SetViewTop(); break;
        default: break;
        }
    } else if (m_pLayout && m_pLayout->GetViewAngle() == 0) {
        switch (m_pLayout->GetViewDirection()) {
        case 1: m_pScanRequest->SetViewTop(); break;
        case 3: m_pScanRequest->SetViewLeft(); break;
        case 4: m_pScanRequest->SetViewFront(); break;
        case 5: m_pScanRequest->SetViewRight(); break;
        default: break;
        }
    }
    // Forgetting the last code keeps the first scan of this session from counting as another
    // facing of the previous session's product.
    m_strLastCode.Empty();
    m_nItemIndex = -1;
    // A port that cannot be opened leaves scan mode on without a reader: codes typed into the
    // item editor still place products, and the next toggle ends it.
    OpenPort();
    ShowItemEditor(1);
}

void CScanMgr::SetInsertionPoint(float x, float y, float z)
{
    m_fInsertX = x;
    m_fInsertY = y;
    m_fInsertZ = z;
    // A new place starts a new run: the next product goes at the point itself.
    m_bFirstProduct = TRUE;
}

void CScanMgr::TerminateScanMode(int bResetPalette)
{
    // Emptied before the toggle, so that AddCurrentProduct finds nothing to apply: ending this way
    // drops a product that is still pending.
    if (m_pScanRequest) {
        m_pScanRequest->ClearItems();
        m_pScanRequest->SetRootContainer(m_pContainer);
    }
    // Toggling with a null handle would switch scanning on, hence the test.
    if (m_hPort)
        ToggleScanMode(nullptr, -1.0f, -1.0f, 0.0f);
    // The layout deletes the manager: nothing of it may be touched after this call.
    if (m_pLayout)
        m_pLayout->TerminateScanMode(bResetPalette);
}

// The port and its reader. ------------------------------------------------------------------

void CScanMgr::OpenPort()
{
    ClosePort();
    // A port number outside 1 to 4 leaves the device name empty, which ends in the same refusal as
    // a port that does not open.
    CString device, line;
    // Port 2 at 9600 baud gives "Com2:9600,e,7,2": even parity, seven data bits and two stop bits.
    if (m_Settings.m_nComPort >= 1 && m_Settings.m_nComPort <= 4) {
        device.Format("COM%d", m_Settings.m_nComPort);
        line.Format("Com%d:%d,e,7,2", m_Settings.m_nComPort, m_Settings.m_nBaudRate);
    }
    auto refuse = [&](const CString& what) {
        CString text;
        text.LoadString(kPortNotOpened);
        text.Replace("%1", what);
        AfxMessageBox(text, MB_ICONERROR);
    };
    // Opened without sharing, as serial ports require, and without overlapped I/O, so that reads
    // block; that is why they run on a thread of their own.
    HANDLE hPort = device.IsEmpty() ? INVALID_HANDLE_VALUE
                                    : CreateFile(device, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0,
                                                 nullptr);
    if (hPort == INVALID_HANDLE_VALUE) {
        m_hPort = INVALID_HANDLE_VALUE;
        refuse(device);
        return;
    }
    // The current state is read first because BuildCommDCB changes just the members its line
    // names; the rest keep the driver's values.
    DCB dcb;
    if (!GetCommState(hPort, &dcb) || !BuildCommDCB(line, &dcb) || !SetCommState(hPort, &dcb)) {
        // A line the port does not take would read nothing sensible.
        CloseHandle(hPort);
        m_hPort = INVALID_HANDLE_VALUE;
        refuse(line);
        return;
    }
    // Stored before the reader starts, because StartReader passes this member to the thread.
    m_hPort = hPort;
    StartReader();
}

void CScanMgr::ClosePort()
{
    if (!m_hPort)
        return;
    // The reader may be inside ReadFile on this handle, so it has to end before the handle is
    // closed. On a silent port this can take about a second.
    JoinReader();
    if (m_hPort != INVALID_HANDLE_VALUE)
        CloseHandle(m_hPort);
    m_hPort = nullptr;
}

void CScanMgr::StartReader()
{
    // Assigning to a std::thread that is still joinable terminates the program, so an earlier
    // reader is collected first. The fields below are then reset while no thread uses them.
    JoinReader();
    m_reader.stop = false;
    m_reader.delivered = false;
    m_reader.count = 0;
    m_reader.thread = std::thread(ReadPort, GetSafeHwnd(), m_hPort, &m_reader, &m_bUnprocessedActivity);
}

void CScanMgr::JoinReader()
{
    // A reader that has finished but was not yet collected is still joinable and passes this test;
    // with no thread at all the call does nothing.
    if (!m_reader.thread.joinable())
        return;
    m_reader.stop = true;
    m_reader.thread.join();
    m_reader.stop = false;
}

// Runs on the reader thread and delivers at most one batch: it ends at a delimiter, at a full
// buffer or on request. The window thread takes the batch and starts a new reader for the next
// one. It touches no window state and reports through PostMessage, which does not wait for the
// window thread.
void CScanMgr::ReadPort(HWND hWnd, HANDLE hPort, Reader* pReader, std::atomic<bool>* pActivity)
{
    // This combination makes a read return at once when a byte is there, and otherwise after
    // kReadTimeout with zero bytes, which lets the loop notice a stop.
    COMMTIMEOUTS timeouts{MAXDWORD, MAXDWORD, kReadTimeout, 0, 0};
    SetCommTimeouts(hPort, &timeouts);
    std::fill(std::begin(pReader->buffer), std::end(pReader->buffer), 0);
    pReader->count = 0;
    char last = 0;
    while (last != '\t' && pReader->count < kReceiveBuffer && !pReader->stop) {
        char c = 0;
        DWORD got = 0;
        if (!ReadFile(hPort, &c, 1, &got, nullptr))
            return;  // the port went
        if (got == 0) {
            if (pReader->stop)
                return;
            continue;
        }
        // The three line ends become one delimiter. A scanner sending "123", carriage return and
        // line feed yields the batch "123" with a tab and then a batch holding just a tab; its
        // empty code is ignored by ProcessScanCode.
        if (c == '\t' || c == '\n' || c == '\r')
            c = '\t';
        else if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f)
            continue;   // not part of a barcode
        *pActivity = true;
        pReader->buffer[pReader->count++] = c;
        last = c;
    }
    // A stopped reader discards its batch: JoinReader's caller is waiting and no notice should
    // follow.
    if (pReader->stop)
        return;
    // The text is the window's from here: the reader touches it no more.
    pReader->delivered = true;
    ::PostMessage(hWnd, WM_COMMNOTIFY, 0, 0);
}

LRESULT CScanMgr::OnCommNotify(WPARAM, LPARAM)
{
    // A notice of a reader stopped meanwhile (or already taken) has nothing to hand over.
    if (!m_hPort || !m_reader.delivered)
        return 0;
    // The wait is short, since a reader that has set the flag has just its notice left to post.
    // After the join the buffer and count belong to this thread alone.
    m_reader.thread.join();
    m_reader.delivered = false;
    // The length is passed because a full buffer has no terminating zero.
    const CString received(m_reader.buffer, std::min(m_reader.count, kReceiveBuffer));
    m_reader.count = 0;
    // Cleared once a batch arrives. Characters that never lead to a delivery leave the flag set,
    // and the destructor then shows the delimiter warning.
    m_bUnprocessedActivity = false;
    // A line of 70 characters comes as 64 without a tab, kept as pending text, and then 6 with the
    // tab, which completes the code.
    const int tab = received.Find('\t');
    if (!m_bOverlongLine)
        m_strPendingCode += tab >= 0 ? received.Left(tab) : received;
    // Past the limit the collected text is dropped and the flag makes later batches of the same
    // line be skipped, until its tab clears the flag.
    if (m_strPendingCode.GetLength() > kMaxCodeLength) {
        m_bOverlongLine = true;
        m_strPendingCode.Empty();
    }
    if (tab >= 0) {
        // Text and flag are reset before processing, so the next line starts clean whatever
        // happens there. No reader runs meanwhile, even while processing shows a dialog; it is
        // restarted below.
        CString code = m_strPendingCode;
        m_strPendingCode.Empty();
        const bool overlong = m_bOverlongLine;
        m_bOverlongLine = false;
        if (!overlong)
            ProcessOneCode(code);
    }
    // Processing may have ended scanning.
    if (m_hPort && ::IsWindow(GetSafeHwnd()))
        StartReader();
    return 0;
}

// Codes. ------------------------------------------------------------------------------------

void CScanMgr::OnNewScanCode(const CString& code, int barcodeType)
{
    // The type is swapped in the settings because both the adjusting and the lookup read it there.
    // ProcessOneCode handles database exceptions itself, so the old type is put back after a
    // failed lookup too.
    const int type = m_Settings.m_nBarcodeType;
    m_Settings.m_nBarcodeType = barcodeType;
    ProcessOneCode(code);
    m_Settings.m_nBarcodeType = type;
}

int CScanMgr::ProcessOneCode(const CString& code)
{
    try {
        return ProcessScanCode(code, m_strProductText, m_nFacings);
    } catch (CDBException* e) {
        // The code was not looked up: the next one, the same or another, is a new lookup.
        m_strLastCode.Empty();
        e->ReportError(MB_ICONEXCLAMATION);
        e->Delete();
    }
    return 0;
}

// Handles one complete code and returns 1, or 0 when it is empty or adding the unknown product was
// cancelled. The code is taken by value because it is adjusted here, and repeats are recognised by
// the adjusted form.
int CScanMgr::ProcessScanCode(CString code, CString& productText, int& facings)
{
    if (code.IsEmpty())
        return 0;
    // Optional so that the hourglass can end early, before the dialog for a new product opens.
    std::optional<CWaitCursor> wait(std::in_place);
    AdjustScanCode(code);
    if (code == m_strLastCode && m_pScanRequest && m_pScanRequest->GetCount() > 0) {
        // With a unit width of 5, a third scan of the same code sets field 403 to 3 and the block
        // width to 15.
        ++facings;
        if (m_nItemIndex >= 0) {
            SetLong(*m_pScanRequest, m_nItemIndex, 403, facings);
            SetBlockWidth(*m_pScanRequest, m_nItemIndex, facings);
        }
    } else {
        // The previous product has to be applied now, because SetupNewRequest clears the request
        // that holds it.
        AddCurrentProduct();
        facings = 1;
        // Set before the lookup because AddNewProduct takes the code of the new product from this
        // member.
        m_strLastCode = code;
        productText = kUnknownProduct;
        const CCubeCell* pProduct = nullptr;
        PrepareProductListForLookup(code);
        FindProductInfo(pProduct, productText);
        if (!pProduct && productText == kUnknownProduct && m_Settings.m_bAddNew) {
            wait.reset();
            if (!AddNewProduct()) {
                ShowItemEditor(1);
                ClearChanges(0);
                return 0;
            }
            // The product now exists, so the same lookup is run again to get its cell with the
            // name and sizes that placing needs.
            PrepareProductListForLookup(code);
            FindProductInfo(pProduct, productText);
        }
        SetupNewRequest(pProduct, facings, 1);
    }
    // Comes before the pointer test, since showing may create the editor and set m_pItemEditor.
    ShowItemEditor(1);
    if (m_pItemEditor && m_pScanRequest)
        m_pItemEditor->SetRequest(m_pScanRequest, HL_PRODUCT);
    AddCurrentProduct();
    ++m_nProcessed;
    return 1;
}

void CScanMgr::AdjustScanCode(CString& code) const
{
    // Expansion applies to type 0 alone. Eight characters with a leading 0 lose it, so "04252614"
    // becomes "4252614" and is expanded; eight characters starting otherwise stay as they are.
    if (m_Settings.m_nBarcodeType == 0 && m_Settings.m_bExpandUPC && code.GetLength() <= 8) {
        if (code.GetLength() == 8 && code[0] == '0')
            code = code.Mid(1);
        if (code.GetLength() <= 7)
            ExpandUPC(code);
    }
    // Cuts the code after any expansion. Positions count from 1, and 0 turns the cut off: start 2
    // with length 11 makes "42100005264" of "042100005264". A length of 0 keeps everything from
    // the start position on.
    if (m_Settings.m_nStartDigit > 0) {
        const int start = m_Settings.m_nStartDigit - 1;
        if (start >= code.GetLength())
            code.Empty();
        else if (m_Settings.m_nCodeLength > 0)
            code = code.Mid(start, m_Settings.m_nCodeLength);
        else
            code = code.Mid(start);
    }
}

// Expands a short UPC-E code to the twelve digits of UPC-A. For "4252614" the sixth digit, 1,
// gives "42" + "1" + "0000" + "526"; the seventh digit, 4, is appended and one zero is put in
// front: "042100005264". Fewer than six characters are left unchanged and return 0.
int CScanMgr::ExpandUPC(CString& code)
{
    const int length = code.GetLength();
    if (length < 6)
        return 0;
    const CString c = code.Left(6);
    CString expanded;
    // The sixth digit tells where the zeros were left out. Each digit case yields ten digits;
    // "123457", for example, becomes "1234500007".
    switch (c[5]) {
    case '0':
    case '1':
    case '2': expanded = c.Mid(0, 2) + c[5] + "0000" + c.Mid(2, 3); break;
    case '3': expanded = c.Mid(0, 3) + "00000" + c.Mid(3, 2); break;
    case '4': expanded = c.Mid(0, 4) + "00000" + c.Mid(4, 1); break;
    case '5':
    case '6':
    case '7':
    case '8':
    case '9': expanded = c.Mid(0, 5) + "0000" + c[5]; break;
    default: break;
    }
    expanded += code.Mid(6);
    // Ten digits plus those after the sixth need two leading zeros for a six-character code and
    // one for seven, which makes twelve in both cases.
    for (int i = length; i < 8; ++i)
        expanded = "0" + expanded;
    code = expanded;
    return 1;
}

// Looking up. -------------------------------------------------------------------------------

void CScanMgr::PrepareProductListForLookup(const CString& code)
{
    // AddNewProduct chooses the code field by the same rule, so a product added there is found
    // when the lookup is repeated.
    const int codeApp = m_Settings.m_nBarcodeType != 0 ? 437 : 438;
    if (!m_pViewCfg)
        m_pViewCfg = new CViewCfg;
    // The fields read later must be listed here: 29 and 926 for the choice among several products,
    // 17 to 19 for the size of the new position.
    m_pViewCfg->ClearFields();
    m_pViewCfg->AddField(ScanField(29, ENTITY_MASTER));
    m_pViewCfg->AddField(ScanField(3, ENTITY_MASTER));
    m_pViewCfg->AddField(ScanField(926, kMerchEntity));
    m_pViewCfg->AddField(ScanField(958, 4));
    // The product's own size, which its new position takes for each facing.
    for (int app : {17, 18, 19})
        m_pViewCfg->AddField(ScanField(app, ENTITY_MASTER));
    if (!m_pProductList) {
        CRivletApp* pApp = ScanApp();
        m_pProductList = new CProductList(pApp ? pApp->GetLorvantiDb() : nullptr);
        // The rows found are read anyway: no separate count statement per code.
        m_pProductList->SetCountFromRows(1);
    }
    // The list is reused from code to code, so it is closed before its filter is replaced. A fresh
    // filter carries no condition over from the previous code.
    m_pProductList->Close();
    delete m_pLookupFilter;
    m_pLookupFilter = new CFilterExp;
    // The code is a literal of its own: a quote in it is doubled, never ends the text.
    m_pLookupFilter->AddFieldExpression(static_cast<WORD>(codeApp), HL_PRODUCT, CSqlLiteral::Text(code),
                                        CSQLOperator::GetName("="));
    m_pProductList->SetLevel(HL_PRODUCT);
    // The configuration first, so that the filter's condition names the list's tables.
    m_pProductList->SetConfig(*m_pViewCfg, 0, 0);
    m_pProductList->SetFilter(*m_pLookupFilter);
    m_pProductList->SetConfig(*m_pViewCfg, 0, 0);
    m_pProductList->SortBy(ScanField(codeApp), TRUE);
}

std::map<long, CString> CScanMgr::MethodTexts()
{
    std::map<long, CString> methods;
    CRivletApp* pApp = ScanApp();
    // Without a lookup defined for the field the map stays empty, and the choice dialog then shows
    // "0.0000" for each method.
    const CMapField* pMethod = pApp ? pApp->GetMapField(ScanField(926, kMerchEntity)) : nullptr;
    if (!pMethod || !pMethod->GetLookupFieldId())
        return methods;
    CMapWordToOb read;
    CCellCursor cursor(pApp->GetLorvantiDb(), HL_PRODUCT);
    cursor.DBLookupValues(pMethod->GetLookupFieldId(), pMethod->GetReturnFieldId(), read);
    for (POSITION at = read.GetStartPosition(); at;) {
        WORD key = 0;
        CObject* pObject = nullptr;
        read.GetNextAssoc(at, key, pObject);
        if (pObject)
            methods[key] = static_cast<CDV*>(pObject)->GetText();
        // The map holds bare pointers, so each value is deleted here once its text has been taken.
        delete pObject;
    }
    return methods;
}

// Reports three outcomes. A match gives its cell and name; no match gives null and leaves the text
// untouched; a choice that was cancelled gives null and an empty text. The caller relies on that
// difference to offer a new product just when nothing matched.
void CScanMgr::FindProductInfo(const CCubeCell*& pProduct, CString& text)
{
    pProduct = nullptr;
    if (!m_pProductList)
        return;
    if (!m_pProductList->Open() || !m_pProductList->GoTop() || m_pProductList->GetRecordCount() < 1)
        return;
    const CCubeCell* pFound = m_pProductList->GetCurrentCell();
    if (!m_Settings.m_bPlaceFirstFound && m_pProductList->GetRecordCount() > 1) {
        // The methods' texts are wanted only for the choice.
        const std::map<long, CString> methods = MethodTexts();
        CStringArray names, methodTexts;
        // The row of each entry offered: rows without a name or method are not offered.
        std::vector<long> rows;
        // Counts skipped rows too, because continue still runs the loop's increment. If row 1 of 0
        // to 2 has no name, the offered rows are 0 and 2, and choosing the second entry steps
        // forward twice from the top.
        long row = 0;
        for (BOOL more = TRUE; more; more = m_pProductList->GoNext(), ++row) {
            const CCubeCell* pCell = m_pProductList->GetCurrentCell();
            CDV name, method;
            if (!pCell || !pCell->GetValue(29, &name) || !pCell->GetValue(926, &method))
                continue;
            long code = 0;
            method.GetNum(&code);
            const auto found = methods.find(code);
            names.Add(name.GetText());
            methodTexts.Add(found != methods.end() ? found->second : CString("0.0000"));
            rows.push_back(row);
        }
        // Cleared so that cancelling, or having no row to offer, ends without a product rather
        // than with the first one.
        pFound = nullptr;
        CScanSelectProductDlg dialog(&names, &methodTexts, this);
        if (!rows.empty() && dialog.DoModal() == IDOK) {
            const int chosen = dialog.GetChosenIndex();
            m_pProductList->GoTop();
            for (long i = 0; chosen >= 0 && chosen < static_cast<int>(rows.size()) && i < rows[chosen]; ++i)
                m_pProductList->GoNext();
            pFound = m_pProductList->GetCurrentCell();
        }
    }
    pProduct = pFound;
    text = pFound ? pFound->GetStringValue(29) : CString();
}

int CScanMgr::AddNewProduct()
{
    CCubeDoc* pDoc = ScanDocument();
    if (!pDoc)
        return 0;
    // A request of its own, so the one that holds the scanned position is not disturbed by adding
    // the master data.
    CRequest request(pDoc);
    const DWORD entity = CPreference::GetSetting("SEPARATE_MERCH_TABLE", 0) ? kMerchEntity : ENTITY_MASTER;
    request.AppendAddItem(PLANE_NONE, HL_PRODUCT, entity, nullptr);
    CDV code(DV_TEXT);
    code.SetText(m_strLastCode);
    request.SetNewValue(0, ScanField(m_Settings.m_nBarcodeType != 0 ? 437 : 438, entity), &code);
    int added = 0;
    {
        CIEAddDlg dialog(nullptr, &request, IEADD_SCAN, HL_PRODUCT, pDoc, 1, ENTITY_MASTER, nullptr, 0, 0);
        // The command is made when the dialog applies the add: Cancel leaves no trace in the
        // history.
        dialog.SetCommandName("Add Product by scanner");
        if (!dialog.Cancelled())
            added = dialog.DoModal() == IDOK && dialog.GetNewCell();
    }
    return added ? 1 : 0;
}

// Placing. ----------------------------------------------------------------------------------

int CScanMgr::CurrentAttachType()
{
    CRivletApp* pApp = ScanApp();
    return pApp ? pApp->GetCurrentLayoutAttachType() : 0;
}

// Refills the shared request with one item: an added position when bAdd is set, otherwise a change
// to the existing one. Without a product or a request nothing changes.
void CScanMgr::SetupNewRequest(const CCubeCell* pProduct, int facings, int bAdd)
{
    if (!pProduct || !m_pScanRequest)
        return;
    m_pScanRequest->ClearItems();
    m_pScanRequest->SetRootContainer(m_pContainer);
    // An existing position keeps its place and size, so the steps below are skipped and the stored
    // unit sizes stay as they were.
    if (!bAdd) {
        m_nItemIndex = m_pScanRequest->AppendChangeItem(pProduct);
        return;
    }
    m_nItemIndex = m_pScanRequest->AppendAddItem(HL_PRODUCT, ENTITY_LOCATION, pProduct, 0);
    // Kept in members because a repeated scan recalculates the block width without having the
    // product at hand.
    m_fUnitWidth = MasterSize(*pProduct, 17);
    m_fUnitHeight = MasterSize(*pProduct, 18);
    m_fUnitDepth = MasterSize(*pProduct, 19);
    // Placing 1 runs leftwards: the first product goes at the point itself, and each later one
    // moves left by its own width. From 100, a first product stays at 100 and a second of width 8
    // goes to 92, or 91.99 with attach type 2.
    if (m_Settings.m_nHorzPlace == 1) {
        if (m_bFirstProduct) {
            m_bFirstProduct = FALSE;
        } else {
            m_fInsertX -= m_fUnitWidth;
            if (CurrentAttachType() == 2)
                m_fInsertX -= 0.01f;
        }
    }
    if (m_nItemIndex < 0)
        return;
    SetFloat(*m_pScanRequest, m_nItemIndex, 14, m_fInsertX);
    SetFloat(*m_pScanRequest, m_nItemIndex, 15, m_fInsertY);
    SetFloat(*m_pScanRequest, m_nItemIndex, 16, m_fInsertZ);
    SetLong(*m_pScanRequest, m_nItemIndex, 403, facings);
    // A new position holds its block: one facing high and deep, the facings wide.
    if (m_fUnitHeight > 0.0f)
        SetFloat(*m_pScanRequest, m_nItemIndex, 18, m_fUnitHeight);
    if (m_fUnitDepth > 0.0f)
        SetFloat(*m_pScanRequest, m_nItemIndex, 19, m_fUnitDepth);
    SetBlockWidth(*m_pScanRequest, m_nItemIndex, facings);
}

void CScanMgr::SetBlockWidth(CRequest& request, int item, int facings) const
{
    // An unknown width leaves the field alone instead of giving the block a width of 0.
    if (m_fUnitWidth > 0.0f)
        SetFloat(request, item, 17, m_fUnitWidth * static_cast<float>(facings));
}

void CScanMgr::AddCurrentProduct()
{
    // Having nothing to apply is normal here, for instance at the first code of a session, so
    // callers need not check.
    if (!m_pScanRequest || m_pScanRequest->GetCount() == 0 || !m_pItemEditor)
        return;
    m_pItemEditor->ApplyChanges(dynamic_cast<CGlobalDoc*>(ScanDocument()));
}

void CScanMgr::OnUpdateRequest(const CRequest* pRequest, int item)
{
    if (!pRequest || m_nItemIndex < 0 || item < 0 || item >= pRequest->GetCount())
        return;
    // The cell from before the change is preferred; an added item has none and falls back to the
    // new cell. Cells of other levels are ignored, so m_pLastProduct is a product when it is set.
    const CCubeCell* pCell = pRequest->GetOldCell(item);
    if (!pCell)
        pCell = pRequest->GetNewCell(item);
    if (pCell && pCell->GetHierarchyLevel() == HL_PRODUCT)
        m_pLastProduct = pCell;
}

// Derives the next insertion point from the last product and makes that product the current item
// again, as a change. A further scan of its code then widens the existing position instead of
// adding another.
void CScanMgr::UpdateInsertionPointAndRequest()
{
    if (!m_pLastProduct || !m_pItemEditor)
        return;
    float x = m_pLastProduct->GetFloatValue(14);
    float y = m_pLastProduct->GetFloatValue(15);
    // With a drawn object, placing 0 continues at the product's right edge and the height comes
    // from the object; without one the cell's own coordinates are used.
    if (const PObject* pObject = m_pLastProduct->GetPObject()) {
        if (m_Settings.m_nHorzPlace == 0)
            x += static_cast<float>(pObject->GetWidth());
        y = pObject->GetFloat(PObject::posY);
    }
    // Adds the offsets of the parents below the container's level, which makes the point relative
    // to the container. A product at 10 with width 5, in a parent at 40, gives 55.
    for (auto* pCell = dynamic_cast<const CCubeCell*>(m_pLastProduct->GetParent());
         pCell && m_pContainer && m_pContainer->GetHierarchyLevel() < pCell->GetHierarchyLevel();
         pCell = dynamic_cast<const CCubeCell*>(pCell->GetParent())) {
        x += pCell->GetFloatValue(14);
        y += pCell->GetFloatValue(15);
    }
    m_fInsertX = x;
    m_fInsertY = y;
    // Counting goes on from the position's own facings: if it has 3, the next scan of the same
    // code makes 4.
    m_nFacings = m_pLastProduct->GetIntValue(403);
    SetupNewRequest(m_pLastProduct, m_nFacings, 0);
    m_pItemEditor->SetRequest(m_pScanRequest, HL_PRODUCT);
}

void CScanMgr::ClearChanges(int bAsk)
{
    // The question is the last condition, so it appears just when something is pending. After Yes
    // the product is applied before the grid is cleared; after No it is discarded with the grid's
    // changes.
    if (bAsk && m_pScanRequest && m_pScanRequest->GetCount() > 0 && m_pItemEditor &&
        AfxMessageBox(kApplyRecentChanges, MB_YESNO) == IDYES)
        AddCurrentProduct();
    if (m_pItemEditor && m_pItemEditor->GetGrid())
        m_pItemEditor->GetGrid()->ClearChanges();
}

// The item editor. --------------------------------------------------------------------------

void CScanMgr::GetContainerText(CString& text) const
{
    text.Empty();
    if (m_pContainer)
        CLocationHierarchy().GetName(m_pContainer->GetHierarchyLevel(), text);
}

void CScanMgr::GetContainerName(CString& name) const
{
    name.Empty();
    if (!m_pContainer)
        return;
    // A location's name is its master row's: the plain field 29 of a location cell names its
    // own row's, which has none.
    CDV value;
    if (m_pContainer->GetValue(ScanField(29, ENTITY_MASTER, m_pContainer->GetHierarchyLevel()), &value) &&
        !value.IsNull())
        name = value.GetText();
    // The plain field serves as a fallback when the master row gives no name.
    if (name.IsEmpty())
        name = m_pContainer->GetStringValue(29);
}

CItemEditor* CScanMgr::CreateItemEditor()
{
    CString level, name;
    GetContainerText(level);
    GetContainerName(name);
    const CString title = "Add Product - " + level + " : " + name;
    auto* pEditor = new CItemEditor(HL_PRODUCT, HL_NONE, 0, &title, this);
    CRivletApp* pApp = ScanApp();
    m_pItemEditorFrame = CIEFrameWnd::HostEditor(this, "Add Product", CRect(1, 1, 300, 400), HL_PRODUCT, pEditor,
                                                 pApp ? pApp->GetGlobalDocument() : nullptr, FALSE);
    // Set just when hosting succeeded, so the tests of this pointer elsewhere stand for an editor
    // that has a frame.
    m_pItemEditor = m_pItemEditorFrame ? pEditor : nullptr;
    return m_pItemEditor;
}

void CScanMgr::ShowItemEditor(int bShow)
{
    // The handle is tested as well as the pointer, because the frame can be closed from its own
    // close box. Hiding does nothing without a live window, while showing creates a new editor.
    const bool present = m_pItemEditorFrame && ::IsWindow(m_pItemEditorFrame->GetSafeHwnd());
    if (!bShow) {
        if (present)
            m_pItemEditorFrame->ShowWindow(SW_HIDE);
        return;
    }
    if (!present) {
        CreateItemEditor();
        return;
    }
    m_pItemEditorFrame->ShowWindow(SW_SHOW);
    m_pItemEditorFrame->BringWindowToTop();
    m_pItemEditorFrame->UpdateWindow();
}
